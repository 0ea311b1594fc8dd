/*
 * Loads the decoration definitions into a process-wide slot of the game database and links placed
 * decorations to them by UID. A decoration looks up its definition once, when constructed, and
 * keeps a plain pointer. The definitions must therefore be created before the decorations and
 * outlive their use of that pointer.
 */
#include "gamedb/UDoodadDef.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "gamedb/UGameDB.h"

namespace {

constexpr const char* InvalidImage = "InvalidBitmap.bmp";

}  // namespace

// ---------------------------------------------------------------------------
// TDoodadDefs

TDoodadDefs::TDoodadDefs(const std::string& folder) : TDefList(Rules) {
    load(folder);
}

void TDoodadDefs::load(const std::string& folder) {
    LoadFolder(folder, [](TDoodadDef& def, const TDefFile& f) {
        // The UID is read here because the list's rules switch off the common UID step.
        def.UID = f.Int("UID", -1);
        def.z = f.Int("z", -1);
        def.Name = f.Text("Name", "Doodad" + std::to_string(f.Index()));
        def.ImageID = f.Text("ImageID", InvalidImage);
        // Must follow ImageID: without a winter picture of its own, the decoration uses the normal
        // one.
        def.AltImageID = f.Text("AltImageID", def.ImageID);
        // These three checks only log; the definition stays in the list with its default values.
        if (def.UID == -1)
            AddToLog({"TDoodadDefs.Create", "Invalid UID for DoodadDef ", def.Name}, lsError,
                     loPadFirst, MainChannel);
        if (def.z == -1)
            AddToLog({"TDoodadDefs.Create", "no layer specified for DoodadDef ", def.Name}, lsError,
                     loPadFirst, MainChannel);
        if (def.ImageID == InvalidImage)
            AddToLog({"TDoodadDefs.Create", "Invalid image for DoodadDef ", def.Name}, lsError,
                     loPadFirst, MainChannel);
        return true;
    });
}

TDoodadDef* TDoodadDefs::Fetch(int32_t uid) const {
    if (uid < 0) {
        AddToLog({"TDoodadDefs.Fetch", "Undefined doodad"}, lsCritical, loPadFirst, MainChannel);
        return nullptr;
    }
    // A binary search, so it relies on the list being sorted by UID.
    const int32_t index = FastFind(*this, uid);
    if (index < 0) {
        AddToLog({"TDoodadDefs.Fetch", "DoodadDef UID", uid, "not found"}, lsCritical, loPadFirst,
                 MainChannel);
        return nullptr;
    }
    return Items(index);
}

// ---------------------------------------------------------------------------
// TDoodad, TDoodads

TDoodad::TDoodad(int32_t defUID, int32_t x, int32_t y) : DefUID(defUID), X(x), Y(y) {
    if (TDoodadDefs* defs = DoodadDefs())
        Def = defs->Fetch(defUID);
    else
        AddToLog({"TDoodad.Create ", "DoodadDefs is not initialized"}, lsError, loPadFirst,
                 MainChannel);
}

int32_t TDoodads::Add(std::unique_ptr<TDoodad> doodad) {
    items_.push_back(std::move(doodad));
    return Count() - 1;
}

TDoodad* TDoodads::Get(int32_t index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<size_t>(index)].get();
}

// ---------------------------------------------------------------------------
// The process-wide definitions

namespace {

// Returns the slot by reference so that creating and freeing act on the database's own pointer.
std::unique_ptr<TDoodadDefs>& doodadSlot() {
    return GameDB().DoodadDefs;
}

}  // namespace

TDoodadDefs* DoodadDefs() {
    return doodadSlot().get();
}

void FreeDoodadDefs() {
    doodadSlot().reset();
}

TDoodadDefs& CreateDoodadDefs(const std::string& folder) {
    auto& slot = doodadSlot();
    // The old list is freed before the new one loads, so DoodadDefs() gives nullptr during
    // loading.
    slot.reset();
    slot = std::make_unique<TDoodadDefs>(folder);
    return *slot;
}
