/*
 * Turns ruler files into definitions and answers lookups on them. The list's constructor decides
 * whether to load and from which folder; LoadFromFile then passes readRuler to the folder loader
 * as the callback that fills one TRulerDef from one parsed file. The number readers there log a
 * bad value and go on with a usable one, and the setters bound the ratings and the end-date
 * chance. The attribute strings are stored as written and split again at each query through
 * findEntry, so no parsed copy has to be kept in step with them.
 */
#include "gamedb/URulerDef.h"

#include <algorithm>
#include <vector>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "foundation/UProfiler.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "settings/USettings.h"

namespace {

// The words of the first "|" entry whose first word is the name (without
// regard to case); empty when none matches.
std::vector<std::string> findEntry(const std::string& entries, const std::string& name) {
    // For "Pacifist|Reformer 3" and the name "reformer" the result is the two words "Reformer" and
    // "3". The loop stops at the first match, so a later entry of the same name has no effect.
    plat::TStringList list;
    SplitToList(entries, list, '|', true);
    for (const std::string& entry : list.Lines()) {
        plat::TStringList words;
        SplitToList(entry, words, ' ', true);
        // An entry without words is passed over by the count test, which must come before words[0]
        // is read.
        if (words.Count() > 0 && plat::sameText(words[0], name)) return words.Lines();
    }
    return {};
}

}  // namespace

// ---------------------------------------------------------------------------
// TRulerDef

TRulerDef::TRulerDef() {
    // UID is inherited, so its start value is set here and not beside a declaration as for the
    // other fields.
    UID = -1;
}

// The whole first word has to match: asking for "Reform" does not find an entry "Reformer 3". An
// entry counts as present whatever follows its name, even a 0.
bool TRulerDef::HasAttribute(const std::string& name) const {
    return !findEntry(Attributes, name).empty();
}

bool TRulerDef::HasElectionAttribute(const std::string& name) const {
    return !findEntry(ElectionAttributes, name).empty();
}

// A result of 0 can mean a missing entry or one that says 0; HasElectionAttribute tells the two
// apart. "Reformer" gives 1, "Reformer 3" gives 3 and "Reformer -2" gives 0.
int32_t TRulerDef::GetElectionAttributeValue(const std::string& name) const {
    const std::vector<std::string> words = findEntry(ElectionAttributes, name);
    if (words.empty()) return 0;
    if (words.size() == 1) return 1;
    // The entries were already cut at "|", so the second word holds none and field 1 is the whole
    // word.
    return std::max(0, ExtractFieldInt(words[1], 1, '|', true, 0));
}

// Bounds the rating at the top only: 12 is stored as 9, while -3 stays -3. The field is public, so
// the limit holds just for values that come through the setter.
void TRulerDef::SetImperialism(int32_t value) {
    Imperialism = std::min(value, RulerRatingMax);
}

void TRulerDef::SetDiplomacy(int32_t value) {
    Diplomacy = std::min(value, RulerRatingMax);
}

void TRulerDef::SetAdministration(int32_t value) {
    Administration = std::min(value, RulerRatingMax);
}

// Bounded on both sides, unlike the ratings: -5 becomes 0 and 150 becomes 100.
void TRulerDef::SetRemChanceEndDate(int32_t value) {
    RemChanceEndDate = std::clamp(value, 0, 100);
}

// ---------------------------------------------------------------------------
// TRulerDefList

TRulerDefList::TRulerDefList(TGameSim* game)
    : TRulerDefList(game, GlobVar().RulersPath, GlobVar().Rulers102Path) {}

TRulerDefList::TRulerDefList(TGameSim* game, const std::string& rulersFolder,
                             const std::string& rulers102Folder)
    : TDefList(Rules) {
    // Leaving here keeps Game null and Title empty, so code using the list must not take either as
    // set when the mode is 1 or lower.
    if (Settings().rulDiplomacyMode <= 1) return;
    Game = game;
    // The choice rests on the folder's existence, not on its content: an existing first folder
    // without ruler files does not lead to the second. With neither folder the list is empty, but
    // Game and Title are still set.
    if (plat::directoryExists(rulersFolder))
        LoadFromFile(rulersFolder);
    else if (plat::directoryExists(rulers102Folder))
        LoadFromFile(rulers102Folder);
    Title = "Ruler Definitions";
}

void TRulerDefList::LoadFromFile(const std::string& folder) {
    LoadFolder(folder, [this](TRulerDef& def, const TDefFile& f) { return readRuler(def, f); });
}

// Returns true whatever it meets: a bad key is logged and the ruler goes on with a substitute
// value. The UID is not read here.
bool TRulerDefList::readRuler(TRulerDef& def, const TDefFile& f) const {
    auto fail = [&f](const char* message) {
        AddToLog({Rules.LoadTag, message, f.Path()}, DefCheckSeverity(), loPadFirst, MainChannel);
    };
    // An integer key. A value that is no whole number, or a key without a
    // default that the file leaves out, is logged with the key's message
    // and reads 0: the ratings, places and attribute levels are added and
    // compared by the factions, and the no-value marker would pass for a
    // number there.
    auto checked = [&](const char* key, const std::string& defaultText, const char* message) {
        int32_t value = NoValue;
        // The second test refuses a conversion that succeeds but yields the marker itself, so
        // NoValue never leaves this reader.
        if (!StrToIntChecked(f.Text(key, defaultText), value, NoValue) || value == NoValue) {
            fail(message);
            return 0;
        }
        return value;
    };
    // Checks the length alone and keeps the text even when it fails: "1900/1/1" has 8 characters,
    // is logged and is still stored. Code that reads the dates cannot rely on their form.
    auto date = [&](const char* key, const std::string& defaultText, const char* message) {
        std::string text = f.Text(key, defaultText);
        if (text.size() != 10) fail(message);
        return text;
    };

    if (!f.Has("FactionTag")) fail("Incorrect Value for database object (FactionTag) in file");
    def.FactionTag = f.Text("FactionTag");
    def.Name = f.Text("Name");
    def.ShortName = f.Text("ShortName");
    def.Government = f.Text("Government");
    def.PoliticalParty = f.Text("PoliticalParty");
    def.Title = f.Text("Title");
    def.Text = f.Text("Text");
    def.ImageSmall = f.Text("ImageSmall");
    def.ImageMedium = f.Text("ImageMedium");
    def.ImageLarge = f.Text("ImageLarge");
    def.SetImperialism(
        checked("Imperialism", "", "Incorrect Value for database object (Imperialism) in file"));
    def.SetDiplomacy(
        checked("Diplomacy", "", "Incorrect Value for database object (Diplomacy) in file"));
    def.SetAdministration(checked("Administration", "",
                                  "Incorrect Value for database object (Administration) in file"));
    def.Attributes = f.Text("Attributes");
    def.ElectionAttributes = f.Text("ElectionAttributes");
    def.StartDate =
        date("StartDate", "0001/01/01",
             "Incorrect entry for database object (StartDate): Length <> 10 (yyyy/mm/dd)");
    def.EndDate = date("EndDate", "0001/01/01",
                       "Incorrect entry for database object (EndDate): Length <> 10 (yyyy/mm/dd)");
    // Read apart from the checked keys because a bad value is not logged here; the setter brings
    // whatever number results into 0..100.
    int32_t chance = 0;
    StrToIntChecked(f.Text("RemChanceEndDate", "0"), chance, NoValue);
    def.SetRemChanceEndDate(chance);
    def.AbsEndDate =
        date("AbsEndDate", "",
             "Incorrect entry for database object (AbsEndDate): Length <> 10 (yyyy/mm/dd)");
    def.Seniority =
        checked("Seniority", "", "Incorrect Value for database object (Seniority) in file");
    def.Position =
        checked("Position", "", "Incorrect Value for database object (Position) in file");
    def.IsActive =
        checked("IsActive", "", "Incorrect Value for database object (IsActive) in file");
    def.FactionSwitch = f.Text("FactionSwitch");

    // Pairs a file key with the member it fills through a pointer to member, so a new level needs
    // one more row and no new code. The message is kept apart because its wording can differ from
    // the key, as "Tech" does for TechnologicalApproach.
    struct TAttributeKey {
        const char* Key;
        int32_t TRulerDef::*Field;
        const char* Message;
    };
    static constexpr TAttributeKey attributeKeys[] = {
        {"FactionOrganization", &TRulerDef::FactionOrganization,
         "Incorrect Value for database object (Organization) in file"},
        {"TechnologicalApproach", &TRulerDef::TechnologicalApproach,
         "Incorrect Value for database object (Tech) in file"},
        {"TradeAttitude", &TRulerDef::TradeAttitude,
         "Incorrect Value for database object (Trade) in file"},
        {"GovernmentType", &TRulerDef::GovernmentType,
         "Incorrect Value for database object (Government) in file"},
        {"SocialOverture", &TRulerDef::SocialOverture,
         "Incorrect Value for database object (Social) in file"},
        {"ReligiousAttitude", &TRulerDef::ReligiousAttitude,
         "Incorrect Value for database object (Religion) in file"},
        {"EconomicModel", &TRulerDef::EconomicModel,
         "Incorrect Value for database object (Economy) in file"},
        {"MilitarySystem", &TRulerDef::MilitarySystem,
         "Incorrect Value for database object (Military) in file"},
        {"PowerProjection", &TRulerDef::PowerProjection,
         "Incorrect Value for database object (Projection) in file"},
        {"EducationLevel", &TRulerDef::EducationLevel,
         "Incorrect Value for database object (Education) in file"},
        {"Nationalidentity", &TRulerDef::Nationalidentity,
         "Incorrect Value for database object (NationIdent) in file"},
        {"Bureaucracy", &TRulerDef::Bureaucracy,
         "Incorrect Value for database object (Bureaucracy) in file"},
    };
    // The default "0" makes these keys optional: a missing one is a silent 0, while a missing
    // Imperialism or Seniority is logged.
    for (const TAttributeKey& k : attributeKeys) def.*(k.Field) = checked(k.Key, "0", k.Message);

    plat::TStringList sets;
    SplitToList(f.Text("FacModAdd"), sets, '|', true);
    // "4|7" adds 4 and then 7. The values are appended without clearing the list first, so def has
    // to arrive with FacModAdd empty.
    for (const std::string& field : sets.Lines()) def.FacModAdd.Add(StrToIntSafe(field, true, 0));
    return true;
}

// Compares the stored UIDs one by one, so it does not depend on the list being sorted or numbered
// without gaps; an empty list gives false.
bool TRulerDefList::Contains(int32_t uid) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (At(i)->UID == uid) return true;
    return false;
}
