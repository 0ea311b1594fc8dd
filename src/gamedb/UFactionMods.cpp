/*
 * Loads faction modifier sets, one per file, and words them for display. A set holds pairs of
 * modifier index and value plus a scope, a list of numbers whose meaning depends on the set's
 * Kind. Group codes in a scope are expanded while loading, so the stored list already names the
 * single families. Faulty entries are reported to the log as the file is read, and the description
 * is assembled from localized texts on each call.
 */
#include "gamedb/UFactionMods.h"

#include "foundation/OrbProcUtils.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"

namespace {

// Index ranges (inclusive) of the modifiers that accept a scope.
struct TRange {
    int32_t Low, High;
};
// Both ends count: 86 accepts a scope, 87 does not, and 163 does again. A modifier index that
// gains or loses scope support has to be changed here, or readSet's report on scopes will be wrong
// for it.
constexpr TRange ScopeSupportRanges[] = {
    {15, 86},   {163, 163}, {165, 167}, {184, 185}, {198, 201}, {207, 207}, {215, 218}, {224, 225},
    {227, 227}, {229, 240}, {242, 242}, {248, 250}, {252, 257}, {260, 261}, {264, 267},
};

// The order of these tables is the order in which an expanded scope is listed in the description.
constexpr int32_t AllLandFamilies[] = {0,  11, 12, 21, 22, 23, 31, 32, 33, 34, 41,
                                       42, 51, 54, 55, 56, 57, 52, 53, 61, 62, 63,
                                       64, 65, 66, 71, 72, 73, 74, 75, 76};
constexpr int32_t AllNavalFamilies[] = {91, 98, 92, 93, 94, 96, 97, 99, 100, 95};
constexpr int32_t AllAirFamilies[] = {111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121};

// A single byte, the Latin-1 form of the sign; UTF-8 would need two. It ends each part of a
// description.
constexpr const char* SectionSign = "\xA7";

}  // namespace

bool FMScopeSupport(int32_t index) {
    for (const TRange& r : ScopeSupportRanges)
        if (index >= r.Low && index <= r.High) return true;
    return false;
}

// A group code never enters the scope itself: FMScopeAllAir adds the eleven families 111 to 121 in
// its place.
void AddScopeItem(TIntList& scope, int32_t value) {
    switch (value) {
        case FMScopeAllLand:
            for (int32_t f : AllLandFamilies) scope.Add(f);
            break;
        case FMScopeAllNaval:
            for (int32_t f : AllNavalFamilies) scope.Add(f);
            break;
        case FMScopeAllAir:
            for (int32_t f : AllAirFamilies) scope.Add(f);
            break;
        default:
            scope.Add(value);
            break;
    }
}

// ---------------------------------------------------------------------------
// TFactionMod

TFactionMod::TFactionMod() {
    UID = -1;
    Kind = -1;
}

// The scope text is built first because every modifier line may insert it. Kind selects how a
// scope number is named: as a unit family, a structure family or a position in the merchandise
// list.
std::string TFactionMod::GetDescription() const {
    std::string scopeTitle, scopeText;
    bool first = true;
    auto join = [&](const std::string& name) {
        // Uses a flag rather than testing for an empty text, since a name can itself be empty. A
        // missing merchandise between two others gives "Coal, , Steel", which keeps the places
        // aligned.
        if (!first) scopeText += ", ";
        scopeText += name;
        first = false;
    };
    switch (Kind) {
        case fmsMilitary:
            scopeTitle = Localize("strFMScopeMilitary");
            for (int32_t item : Scope) join(FamilyToText(item));
            break;
        case fmsIndustrial:
            scopeTitle = Localize("strFMScopeIndustrial");
            for (int32_t item : Scope) join(StructureFamilyToText(item));
            break;
        case fmsCommercial: {
            scopeTitle = Localize("strFMScopeCommercial");
            // The merchandise list may not exist yet; each item then adds an empty name.
            const TMerchandises* mercs = GameDB().Merchandises.get();
            for (int32_t item : Scope) {
                // The list's own Get reports a position it does not hold.
                const TMerchandise* m = mercs ? mercs->Get(item) : nullptr;
                join(m ? Localize(m->Name) : std::string());
            }
            break;
        }
        default:
            break;
    }

    std::string text = Name + SectionSign + Localize("strFMEffectFacMods") + SectionSign;
    // A set whose one modifier is the text-only index shows its own Text alone, without the name
    // and the heading. Next to other modifiers that index gets an ordinary line.
    if (Modifiers.Count() == 1 && Modifiers.Keys.Items(0) == FMTextOnlyIndex) {
        text = Text;
    } else {
        for (int32_t i = 0; i < Modifiers.Count(); ++i) {
            const int32_t index = Modifiers.Keys.Items(i);
            // The modifier index selects the text and two values fill its markers, first the
            // number, then the scope. Index 15 with value 10 looks up "strFMText15" and passes
            // "10".
            const std::string line =
                ReplaceMarkers(Localize("strFMText" + std::to_string(index)),
                               {std::to_string(Modifiers.Values.Items(i)), scopeTitle + scopeText});
            text += line + SectionSign;
        }
    }
    if (text == SectionSign) return Localize("strFMEffectNoModifiers");
    return text;
}

// ---------------------------------------------------------------------------
// TFactionMods

TFactionMods::TFactionMods(TGameSim* owner) : TFactionMods(owner, GlobVar().FacModsPath) {}

TFactionMods::TFactionMods(TGameSim* owner, const std::string& folder) : TDefList(Rules) {
    // A null owner is logged and the load goes on, as the reading does not use the owner.
    if (!owner)
        AddToLog({"TFactionMods.Create", "Owner is not a Gamesim"}, lsCritical, loPadFirst,
                 MainChannel);
    LoadFromFile(folder);
    Title = "Faction modifiers Definitions";
}

void TFactionMods::LoadFromFile(const std::string& folder) {
    // Pairs with the ProfilerStop inside the log call below, so the reported time covers the
    // folder scan but not the sort and the numbering check.
    ProfilerStart(psDefinitionLoad);
    ScanFolder(folder, [this](TFactionMod& set, const TDefFile& f) { return readSet(set, f); });
    AddToLog({std::string(Rules.LoadTag) + " ", LoadStats().LoadedCount,
              " Faction Modifiers loaded, from ", LoadStats().FileCount, " files, in",
              ProfilerStop(psDefinitionLoad, "", false) / 1000, "ms"},
             lsInfo, loPadFirst, MainChannel);
    SortByUID();
    CheckNumbering();
}

bool TFactionMods::readSet(TFactionMod& set, const TDefFile& f) const {
    set.Name = f.Text("Name");
    set.Text = f.Text("Text");
    set.Kind = -1;
    // A file without a Kind key keeps -1 and nothing is logged for it.
    if (f.Has("Kind")) StrToIntChecked(f.Text("Kind"), set.Kind, NoValue);
    set.DisplayKind = f.Text("DisplayKind");
    set.ImageSmall = f.Text("ImageSmall");
    set.ImageMedium = f.Text("ImageMedium");
    set.Attributes = f.Text("Attributes");

    // Fields are taken one separator each, as they are counted.
    const std::string scope = f.Text("Scope");
    const int fields = CountFields(scope, '|');
    // Field positions start at 1. A scope of "11||12" counts three fields, and the empty middle
    // one is reported as incorrect.
    for (int i = 1; i <= fields; ++i) {
        int32_t value = -1;
        StrToIntChecked(ExtractField(scope, i, '|', false), value, -1);
        if (value == -1)
            AddToLog({Rules.LoadTag, "Incorrect Value for Scope in file", f.Path()},
                     DefCheckSeverity(), loPadFirst, MainChannel);
        AddScopeItem(set.Scope, value);
    }

    // The numbering must have no gaps: the first missing or empty key ends the set, and later ones
    // are not read.
    for (int32_t n = 0;; ++n) {
        const std::string line = f.Text("Modifier" + std::to_string(n));
        if (line.empty()) break;
        // Each line reads index|value, so "27|5" gives modifier 27 the value 5.
        int32_t index = -1;
        StrToIntChecked(ExtractField(line, 1, '|', true), index, -1);
        int32_t value = NoValue;
        const bool valueOK = StrToIntChecked(ExtractField(line, 2, '|', true), value, NoValue);
        // Reports only. None of the checks below drops the entry, and one line can cause more than
        // one message.
        auto report = [&](const char* before, const char* after) {
            AddToLog({Rules.LoadTag, "While defining Faction Modifier Set (FMS):", set.UID,
                      set.Name, before, index, after},
                     DefCheckSeverity(), loPadFirst, MainChannel);
        };
        if (index < 0 || index > FMMaxIndex)
            report("this Faction Modifier (FM):", "is not a correct value");
        if (!valueOK)
            report("this Faction Modifier (FM):", "is valid, but has an improper value attached");
        // Relies on the scope having been read above. Index 87 in a set with a scope is reported,
        // 86 is not, and an index outside the range gets only the first message.
        if (index >= 1 && index <= FMMaxIndex && !FMScopeSupport(index) && set.Scope.Count() > 0)
            report("a scope has been found, but Faction Modifier (FM):", "don't support one.");
        // A value that is no number counts as none: the faction adds the
        // values of its sets together.
        set.Modifiers.Add(index, valueOK ? value : 0);
    }
    return true;
}
