/*
 * Loads two lists from text files, one record per file: attribute levels with the modifier sets
 * they grant, and overrides that force a level. Each constructor takes a folder, or falls back on
 * the path held in GlobVar(), and loads at once, so those paths must be set before construction.
 * The folder walk calls back a reader that fills one record. Bad values are logged against the
 * file's path and replaced or skipped, and the readers return true whatever they logged.
 */
#include "gamedb/UFacAttribs.h"

#include <algorithm>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "foundation/UProfiler.h"

namespace {

// One per-key line: the tag, the message, the file.
void logKey(const char* tag, const char* message, const TDefFile& f) {
    AddToLog({tag, message, f.Path()}, DefCheckSeverity(), loPadFirst, MainChannel);
}

// An integer key without a default: the no-value marker, logged, when the
// file holds no whole number.
int32_t checkedInt(const char* tag, const char* key, const char* message, const TDefFile& f) {
    int32_t value = NoValue;
    if (!StrToIntChecked(f.Text(key), value, NoValue)) logKey(tag, message, f);
    return value;
}

constexpr const char* ShortNameMessage = "Incorrect entry for database object (Name): Length < 3";

}  // namespace

// ---------------------------------------------------------------------------
// Attribute definitions

TFacAttribDef::TFacAttribDef() {
    UID = -1;
}

TFacAttribDefs::TFacAttribDefs(TGameSim* owner) : TFacAttribDefs(owner, GlobVar().FacAttribsPath) {}

TFacAttribDefs::TFacAttribDefs(TGameSim* owner, const std::string& folder)
    : TDefList(Rules), Owner(owner) {
    LoadFromFile(folder);
    Title = "Faction Attributes Definitions";
}

void TFacAttribDefs::LoadFromFile(const std::string& folder) {
    LoadFolder(folder,
               [this](TFacAttribDef& def, const TDefFile& f) { return readDefinition(def, f); });
}

bool TFacAttribDefs::readDefinition(TFacAttribDef& def, const TDefFile& f) const {
    const char* tag = Rules.LoadTag;
    def.Kind = checkedInt(tag, "Kind", "Incorrect Value for database object (Kind) in file", f);
    def.SubType =
        checkedInt(tag, "SubType", "Incorrect Value for database object (SubType) in file", f);
    def.Name = f.Text("Name");
    // A short name is only reported: "Ab" is logged and still stored. The length is in bytes, so
    // an accented letter in UTF-8 counts as two.
    if (def.Name.size() < 3) logKey(tag, ShortNameMessage, f);
    def.Text = f.Text("Text");
    def.ImageSmall = f.Text("ImageSmall");
    def.ImageMedium = f.Text("ImageMedium");
    def.ImageLarge = f.Text("ImageLarge");
    def.ElectionRuler = f.Int("ElectionRuler", 0);
    def.ElectionCabinet = f.Int("ElectionCabinet", 0);
    // Keys count up from Modifier0 and the first absent or empty one ends the list. With
    // Modifier0, Modifier1 and Modifier3 in a file, Modifier3 is never read.
    for (int32_t n = 0;; ++n) {
        const std::string value = f.Text("Modifier" + std::to_string(n));
        if (value.empty()) break;
        const int32_t uid = StrToIntSafe(value, true, NoValue);
        if (uid == NoValue) {
            // Typically an alias the parser did not know.
            AddToLog({tag, "Alias not parsed correctly", value, f.Path(), 60}, lsError, loPadFirst,
                     MainChannel);
            // Only this entry is dropped; the keys after it are still read, so a bad Modifier1
            // leaves the values of Modifier0 and Modifier2 next to each other.
            continue;
        }
        def.Modifiers.Add(uid);
    }
    return true;
}

// Scans in list order, so of two definitions with the same pair the earlier one wins. Callers must
// handle a null result.
TFacAttribDef* TFacAttribDefs::GetByKindAndSubType(int32_t kind, int32_t subType) const {
    for (int32_t i = 0; i < Count(); ++i) {
        TFacAttribDef* d = At(i);
        if (d->Kind == kind && d->SubType == subType) return d;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Attribute overrides

TFacAttribsOverride::TFacAttribsOverride() {
    UID = -1;
}

TFacAttribsOverrides::TFacAttribsOverrides(TGameSim* owner)
    : TFacAttribsOverrides(owner, GlobVar().FacAttOverridePath) {}

TFacAttribsOverrides::TFacAttribsOverrides(TGameSim* owner, const std::string& folder)
    : TDefList(Rules), Owner(owner) {
    LoadFromFile(folder);
    Title = "Faction Attributes Override Definitions";
}

void TFacAttribsOverrides::LoadFromFile(const std::string& folder) {
    // Scan, summary, sort and numbering check are separate steps here so that the numbering
    // message can carry NumberingTag instead of the load tag.
    ScanFolder(folder, [this](TFacAttribsOverride& item, const TDefFile& f) {
        return readOverride(item, f);
    });
    LogSummary();
    // The numbering rule is UIDs in sequence from zero, so the list has to be in UID order before
    // it is checked.
    SortByUID();
    // The numbering message goes under the list's own tag.
    CheckNumbering([](int32_t index, const TUIDObject&) {
        AddToLog({NumberingTag, "Index", index, DiscrepancyText}, lsCritical, loPadFirst,
                 MainChannel);
        return false;
    });
}

bool TFacAttribsOverrides::readOverride(TFacAttribsOverride& item, const TDefFile& f) const {
    const char* tag = Rules.LoadTag;
    item.Kind = checkedInt(tag, "Kind", "Incorrect entry for Kind in DB file", f);
    // The forced level and the priority are applied and compared by the
    // factions: one that is no number reads 0, never the no-value marker
    // (a Kind that is no number keeps it and so matches no attribute).
    const int32_t value = checkedInt(tag, "Value", "Incorrect entry for Value in DB file", f);
    item.Value = value == NoValue ? 0 : value;
    const int32_t priority =
        checkedInt(tag, "Priority", "Incorrect entry for Priority in DB file", f);
    if (priority < 0)
        logKey(tag, "Incorrect entry for Priority in DB file, must be a positive value", f);
    // Caps the priority from above only: 25 becomes 10, 7 stays 7.
    item.Priority = priority == NoValue ? 0 : std::min(10, priority);
    item.Name = f.Text("Name");
    if (item.Name.size() < 3) logKey(tag, ShortNameMessage, f);
    item.Text = f.Text("Text");
    return true;
}
