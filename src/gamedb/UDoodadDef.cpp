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

int32_t readInt(const std::string& file, const std::string& key, int32_t defaultValue) {
    int32_t value = defaultValue;
    StrToIntChecked(TFileParser::ReadValue(file, key, "", false), value, defaultValue);
    return value;
}

}  // namespace

// ---------------------------------------------------------------------------
// TDoodadDefs

TDoodadDefs::TDoodadDefs(const std::string& folder) {
    load(folder);
}

void TDoodadDefs::load(const std::string& folder) {
    TStringList files;
    SplitToListBySet(GetFileList(folder + "\\*.dod", true), files, "\r\n", true);
    int32_t read = 0;
    std::string current;
    try {
        for (int32_t i = 0; i < files.Count(); ++i) {
            current = files[i];
            // Each file is read from disk afresh.
            TFileParser::ForgetCache();
            auto def = std::make_unique<TDoodadDef>();
            def->UID = readInt(current, "UID", -1);
            def->z = readInt(current, "z", -1);
            def->Name =
                TFileParser::ReadValue(current, "Name", "Doodad" + std::to_string(i), false);
            def->ImageID = TFileParser::ReadValue(current, "ImageID", InvalidImage, false);
            def->AltImageID = TFileParser::ReadValue(current, "AltImageID", def->ImageID, false);
            if (def->UID == -1)
                AddToLog({"TDoodadDefs.Create", "Invalid UID for DoodadDef ", def->Name}, 2, true,
                         false, MainChannel);
            if (def->z == -1)
                AddToLog({"TDoodadDefs.Create", "no layer specified for DoodadDef ", def->Name}, 2,
                         true, false, MainChannel);
            if (def->ImageID == InvalidImage)
                AddToLog({"TDoodadDefs.Create", "Invalid image for DoodadDef ", def->Name}, 2, true,
                         false, MainChannel);
            Add(std::move(def));
            ++read;
        }
    } catch (const std::exception& e) {
        AddToLog({"TDoodadDefs.Create", "Exception caught:", e.what(), current}, 2, true, false,
                 MainChannel);
    }
    std::stable_sort(items_.begin(), items_.end(),
                     [](const std::unique_ptr<TUIDObject>& a,
                        const std::unique_ptr<TUIDObject>& b) { return a->UID < b->UID; });
    AddToLog({"TDoodadDefs.Create ", read, " doodads definitions loaded, out of ", files.Count(),
              " files."},
             0, true, false, MainChannel);
}

TDoodadDef* TDoodadDefs::Fetch(int32_t uid) const {
    if (uid < 0) {
        AddToLog({"TDoodadDefs.Fetch", "Undefined doodad"}, 3, true, false, MainChannel);
        return nullptr;
    }
    const int32_t index = FastFind(*this, uid);
    if (index < 0) {
        AddToLog({"TDoodadDefs.Fetch", "DoodadDef UID", uid, "not found"}, 3, true, false,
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
        AddToLog({"TDoodad.Create ", "DoodadDefs is not initialized"}, 2, true, false, MainChannel);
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

std::unique_ptr<TDoodadDefs>& doodadSlot() {
    return GameDB().DoodadDefs;
}

}  // namespace

TDoodadDefs* DoodadDefs() {
    return doodadSlot().get();
}

TDoodadDefs& CreateDoodadDefs(const std::string& folder) {
    auto& slot = doodadSlot();
    slot.reset();
    slot = std::make_unique<TDoodadDefs>(folder);
    return *slot;
}
