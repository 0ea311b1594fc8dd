/*
 * Fills research definitions from text files and answers lookups on the finished list. The list's
 * constructor starts the load when the rule is on; the load hands files to readDefinition, which
 * leaves each kind of key to one of the small readers above it. A bad entry is logged, skipped or
 * replaced by a default, and the definition stays in the list with what could be read. The sort by
 * UID follows the scan, and GetByUID profits from that order. Dependent items are searched in the
 * game's global list, not in the list a definition happens to stand in.
 */
#include "gamedb/UResearchDef.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/OrbProcUtils.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "platform/Text.h"
#include "settings/USettings.h"

namespace {

// Names the source in the reader's log lines. Rules.LoadTag in the class holds the same text, so a
// rename has to touch both.
constexpr const char* LoadTag = "TResearchDefs.LoadFromFile";

// Indexed by slot, in the order of the codes: code 10 is slot 0, code 120 is slot 11. GetValue
// cuts three characters off an entry to build a getter's name, so the "fat" prefix has to stay.
constexpr const char* AttributeNames[TResearchFacAttMod::AttributeCount] = {
    "fatTech",      "fatTrade",       "fatGovernment",  "fatSocial",
    "fatReligion",  "fatEconomy",     "fatMilitary",    "fatProjection",
    "fatEducation", "fatNationIdent", "fatBureaucracy", "fatOrganization"};

// Same slot order as AttributeNames; an entry moved in one table has to move in the other.
constexpr const char* ShortNames[TResearchFacAttMod::AttributeCount] = {
    "Tech",     "Trade",      "Government", "Social",      "Religion",    "Economy",
    "Military", "Projection", "Education",  "NationIdent", "Bureaucracy", "Organization"};

// A check of a definition file: the tag, the message, the value where one
// is named, the file.
void logCheck(const TDefFile& f, const std::string& message, const std::string* value = nullptr) {
    TLogValues values{LoadTag, message};
    if (value) values.emplace_back(*value);
    values.emplace_back(f.Path());
    AddToLog(values, DefCheckSeverity(), loPadFirst, MainChannel);
}

// A whole number, and whether the text was one.
bool researchInt(std::string_view text, int32_t& out) {
    // The fallback handed over is NoValue, so after a false the caller sets its own value or drops
    // the record, as readFacMod and readFactorLines do.
    return StrToIntChecked(text, out, NoValue);
}

// "a|b|c" of integers: -1 entries are dropped; an entry that is not a
// number is logged and stays as the no-value integer, which no UID or kind
// matches.
std::vector<int32_t> readIntList(const TDefFile& f, const std::string& key, const char* message) {
    std::vector<int32_t> out;
    // An absent key reads as "-1", which the loop drops, so the list ends empty. "3|-1|x|7" gives
    // 3, NoValue, 7 and one log line.
    const std::string text = f.Text(key, "-1");
    for (std::string_view piece : SplitFieldsEach(text, '|')) {
        int32_t v = 0;
        if (!researchInt(piece, v)) {
            logCheck(f, message);
            // Kept rather than dropped: a list whose one entry is bad stays non-empty and so does
            // not look like a key that was left out.
            out.push_back(NoValue);
            continue;
        }
        if (v != -1) out.push_back(v);
    }
    return out;
}

std::vector<std::string> readTagList(const TDefFile& f, const std::string& key) {
    std::vector<std::string> out;
    // Leaving here keeps the list empty for an absent key, whatever the split makes of an empty
    // text. The tags of a present key are stored as written, without a trim: "a| b" gives "a" and
    // " b".
    if (!f.Has(key)) return out;
    const std::string text = f.Text(key);
    for (std::string_view piece : SplitFieldsEach(text, '|')) out.emplace_back(piece);
    return out;
}

// A date key: a value of the wrong length is logged and the key's default
// kept (an empty date would read as the first turn and open or give the
// item to everyone at once).
std::string readDate(const TDefFile& f, const std::string& key, const std::string& defaultValue) {
    std::string v = f.Text(key, defaultValue);
    // An empty value takes the default without a log line.
    if (v.empty()) return defaultValue;
    // Ten is the length of "0000/00/00". The digits and slashes are not looked at: "1850/1/1" has
    // eight characters and falls back to the default, while ten other characters pass.
    if (v.size() != 10) {
        logCheck(f, key + ": Wrong date length (expected 10)", &v);
        return defaultValue;
    }
    return v;
}

// Reads "value|cap". The key is expected in the file: when it is absent, the same line is logged
// as for a wrong count and both numbers stay 0. A part that is no whole number reads 0 and the
// other part is kept, so "5|x" gives Value 5 and Cap 0.
TResearchFacMod readFacMod(const TDefFile& f, const std::string& key) {
    TResearchFacMod mod;
    const std::string text = f.Text(key);
    const std::vector<std::string_view> pieces = SplitFieldsEach(text, '|');
    if (!f.Has(key) || pieces.size() != 2) {
        logCheck(f, "Incorrect number of parameters (" + key + ") in file");
        return mod;
    }
    if (!researchInt(pieces[0], mod.Value)) mod.Value = 0;
    if (!researchInt(pieces[1], mod.Cap)) mod.Cap = 0;
    return mod;
}

// Calls line(text) for key1, key2 ... up to the first missing number.
template <class Line>
void forNumbered(const TDefFile& f, const std::string& key, Line&& line) {
    for (int32_t n = 1;; ++n) {
        const std::string k = key + std::to_string(n);
        if (!f.Has(k)) break;
        line(f.Text(k));
    }
}

// A "key|factor" family line: the key a number, or with byAttribute an
// attribute name.
void readFactorLines(const TDefFile& f, const std::string& key, bool byAttribute,
                     const std::string& badNumber, const std::string& badCount,
                     std::vector<TResearchFactor>& out) {
    // Each line stands alone: a bad one is logged and left out, and the next number is still
    // tried. The record is pushed only after both parts were read, so no half-filled pair gets
    // into the list. "4|15" gives Key 4 and Factor 15; with byAttribute the first part goes
    // trimmed into Attribute and Key stays 0.
    forNumbered(f, key, [&](const std::string& text) {
        const std::vector<std::string_view> p = SplitFieldsEach(text, '|');
        if (p.size() != 2) return logCheck(f, badCount);
        TResearchFactor r;
        if (byAttribute)
            r.Attribute = plat::trim(std::string(p[0]));
        else if (!researchInt(p[0], r.Key))
            return logCheck(f, badNumber);
        if (!researchInt(p[1], r.Factor)) return logCheck(f, badNumber);
        out.push_back(r);
    });
}

void readPairs(const TDefFile& f, const std::string& key, const std::string& badNumber,
               const std::string& badCount, std::vector<TResearchFactor>& out) {
    readFactorLines(f, key, false, badNumber, badCount, out);
}

// The attribute name is not compared with any list, so a misspelt one loads without a log line.
void readAttributePairs(const TDefFile& f, const std::string& key, const std::string& badNumber,
                        const std::string& badCount, std::vector<TResearchFactor>& out) {
    readFactorLines(f, key, true, badNumber, badCount, out);
}

// A line is the code followed by one value per level: "20|5|10|15" is slot 1, which has three
// levels, so four parts are expected. A code that is no number or has no slot is passed over
// without a log line. When two lines carry the same code, the later one overwrites the earlier.
void readFacAttribute(const TDefFile& f, TResearchFacAttMod& mod) {
    forNumbered(f, "ModByFacAttribute", [&](const std::string& text) {
        const std::vector<std::string_view> p = SplitFieldsEach(text, '|');
        int32_t code = 0;
        if (p.empty() || !researchInt(p[0], code)) return;
        const int32_t slot = TResearchFacAttMod::SlotOfCode(code);
        if (slot < 0) return;
        const int32_t levels = TResearchFacAttMod::LevelCount(slot);
        if (static_cast<int32_t>(p.size()) != levels + 1)
            return logCheck(f,
                            std::string("Incorrect number of parameters for ModByFacAttribute (") +
                                TResearchFacAttMod::AttributeName(slot) + ") in file");
        for (int32_t k = 0; k < levels; ++k) {
            int32_t v = 0;
            // A bad level is logged and keeps what it had, 0 unless an earlier line set it; the
            // other levels of the line are still stored.
            if (!researchInt(p[static_cast<size_t>(k + 1)], v)) {
                logCheck(f, "ModByFacAttribute contains non-numerical parameter in file");
                continue;
            }
            mod.SetValue(slot, k, v);
        }
    });
}

// "name|2|10|3" gives X 2, Y 10 and Z 3. One bad number drops the whole line, unlike the faction
// attribute lines, where only the bad level is lost.
void readStrucLevel(const TDefFile& f, std::vector<TResearchStrucLevel>& out) {
    forNumbered(f, "ModByStrucLevel", [&](const std::string& text) {
        const std::vector<std::string_view> p = SplitFieldsEach(text, '|');
        if (p.size() != 4)
            return logCheck(f, "ModByStrucLevel: Incorrect number of parameters in file");
        TResearchStrucLevel r;
        r.Attribute = plat::trim(std::string(p[0]));
        if (!researchInt(p[1], r.X) || !researchInt(p[2], r.Y) || !researchInt(p[3], r.Z))
            return logCheck(f, "ModByStrucLevel: non-numerical parameter in file");
        out.push_back(r);
    });
}

// "merchandise amount|merchandise amount": only the money and capital
// merchandises count.
void readBoostCost(const TDefFile& f, TAssets& cost) {
    // Reset before the early returns, so an absent or blank key leaves no cost behind.
    cost = TAssets{};
    if (!f.Has("BoostCost")) return;
    const std::string text = f.Text("BoostCost");
    if (plat::trim(text).empty()) return;
    // The numbers are compared with what AssetMercs() gives during the load; a later change of
    // them does not reach costs already read.
    const TAssetMercs& marks = AssetMercs();
    for (std::string_view piece : SplitFieldsEach(text, '|')) {
        const std::vector<std::string> words =
            SplitFieldsMerged(plat::trim(std::string(piece)), ' ');
        int32_t merc = 0, amount = 0;
        if (words.size() != 2 || !researchInt(words[0], merc) || !researchInt(words[1], amount)) {
            // logCheck wants a pointer to a std::string, so the view is copied first.
            const std::string shown(piece);
            logCheck(f, "BoostCost: Incorrect number of parameters, must be paired: Asset Value ",
                     &shown);
            continue;
        }
        // The test for -1 keeps a pair such as "-1 50" from matching a marker that is itself -1. A
        // number equal to neither marker is dropped without a log line, and a repeated one
        // overwrites the earlier amount.
        if (merc == marks.MoneyAsset && merc != -1)
            cost.Money = amount;
        else if (merc == marks.CapitalAsset && merc != -1)
            cost.Capital = amount;
    }
}

// Returns true in every case, after a caught exception too; fields the read did not reach then
// keep what they held on entry. The UID is not read here.
bool readDefinition(TResearchDef& d, const TDefFile& f) {
    // Raised before each group of keys and used only by the catch, where it tells in which group
    // the read broke off: 30, for instance, stands for the percentages and the progress values.
    int step = 10;
    try {
        int32_t kind = 0;
        if (!StrToIntChecked(f.Text("Kind"), kind, NoValue)) {
            logCheck(f, "Incorrect Value for database object (Kind) in file");
            // Set again because the failed conversion was given NoValue as its fallback.
            kind = 0;
        }
        d.Kind = kind;
        d.Name = f.Text("Name");
        if (d.Name.size() <= 3)
            logCheck(f, "Incorrect entry for database object (Name): Length < 3");
        d.ShortName = f.Text("ShortName");
        d.Text = f.Text("Text");
        d.IconImage = f.Text("IconImage");
        d.ImageRI = f.Text("ImageRI");
        d.ImageLarge = f.Text("ImageLarge");
        d.Category = f.Int("Category", 0);
        step = 20;
        d.MinDate = readDate(f, "MinDate", "0000/00/00");
        d.MaxDate = readDate(f, "MaxDate", "9999/00/00");
        d.FactionKindMustBe =
            readIntList(f, "FactionKindMustBe",
                        "FactionKindMustBe: non-numerical parameter found (Alias correct?). File");
        d.FactionKindMustNotBe = readIntList(
            f, "FactionKindMustNotBe",
            "FactionKindMustNotBe: non-numerical parameter found (Alias correct?). File");
        d.FactionTagMustBe = readTagList(f, "FactionTagMustBe");
        d.FactionTagMustNotBe = readTagList(f, "FactionTagMustNotBe");
        d.RIMustMaster =
            readIntList(f, "RIMustMaster",
                        "RIMustMaster: non-numerical parameter found (Alias correct?). File");
        d.RIMustNotMaster =
            readIntList(f, "RIMustNotMaster",
                        "RIMustNotMaster: non-numerical parameter found (Alias correct?). File");
        d.RIMustNotKnow =
            readIntList(f, "RIMustNotKnow",
                        "RIMustNotKnow: non-numerical parameter found (Alias correct?). File");
        step = 30;
        // A value that is no number takes the key's default: the no-value
        // integer would make every later sum meaningless.
        d.BasePerc = f.Int("BasePerc", 0);
        // Any positive number switches it on; 0, a negative number or a text that is no number
        // leaves it off.
        d.Progressive = f.Int("Progressive", 0) > 0;
        d.MinPerc = f.Int("MinPerc", 0);
        // Stored as read: the lower and upper bound are not compared with each other here.
        d.MaxPerc = f.Int("MaxPerc", 100);
        d.BaseProg = f.Int("BaseProg", 0);
        d.MinProg = f.Int("MinProg", 0);
        step = 40;
        // These seven keys have no silent default: a file that leaves one out gets a log line for
        // it and a modifier of 0 with cap 0.
        d.ModByFriendlyFaction = readFacMod(f, "ModByFriendlyFaction");
        d.ModByCooperativeFaction = readFacMod(f, "ModByCooperativeFaction");
        d.ModByFriendlyMonopol = readFacMod(f, "ModByFriendlyMonopol");
        d.ModByHostileFactionOnly = readFacMod(f, "ModByHostileFactionOnly");
        d.ModByHostileMonopol = readFacMod(f, "ModByHostileMonopol");
        d.ModByNeutralMonopol = readFacMod(f, "ModByNeutralMonopol");
        d.ModByNeutralFaction = readFacMod(f, "ModByNeutralFaction");
        readFacAttribute(f, d.ModByFacAttribute);
        // A negative value is stored as 0.
        d.ModByEducation = std::max(0, f.Int("ModByEducation", 0));
        step = 50;
        // The numbered families append to their vectors without clearing them, so they rely on d
        // arriving with empty lists.
        readPairs(f, "ModBySocialClass", "ModBySocialClass: non-numerical parameter in file",
                  "ModBySocialClass: Incorrect number of parameters (ModBySocialClass1 = "
                  "SocialClassUID|x)",
                  d.ModBySocialClass);
        readPairs(f, "ModByEthnic", "ModByEthnic: non-numerical parameter in file",
                  "ModByEthnic: Incorrect number of parameters (ModByEthnic1 = EthnicUID|x)",
                  d.ModByEthnic);
        readPairs(f, "ModByReligion", "ModByReligion: non-numerical parameter in file",
                  "ModByReligion: Incorrect number of parameters (ModByReligion1 = ReligionUID|x)",
                  d.ModByReligion);
        readStrucLevel(f, d.ModByStrucLevel);
        readAttributePairs(
            f, "ModByMaxStruc",
            "ModByMaxStruc: non-numerical for x: ModByMaxStruc1 = StructureAttribute|x",
            "ModByMaxStruc: Incorrect number of parameters ModByMaxStruc1 = StructureAttribute|x)",
            d.ModByMaxStruc);
        readPairs(f, "ModBySUFamilyNb", "ModBySUFamilyNb: non-numerical parameter in file",
                  "ModBySUFamilyNb: Incorrect number of parameters (ModBySUFamilyNb1 = "
                  "SUFamilyNbUID|x)",
                  d.ModBySUFamilyNb);
        readAttributePairs(
            f, "ModBySUAttrNb",
            "ModBySUAttrNb: non-numerical parameter for x: ModBySUAttrNb1 = "
            "Attribute|x",
            "ModBySUAttrNb: Incorrect number of parameters ModBySUAttrNb1 = Attribute|x)",
            d.ModBySUAttrNb);
        readAttributePairs(
            f, "ModBySUAttribCbt",
            "ModBySUAttribCbt: non-numerical parameter for x: ModBySUAttribCbt1 = Attribute|x",
            "ModBySUAttribCbt: Incorrect number of parameters ModBySUAttribCbt1 = Attribute|x)",
            d.ModBySUAttribCbt);
        readPairs(f, "ModBySUFamilyCbt", "ModBySUFamilyCbt: non-numerical parameter in file",
                  "ModBySUFamilyCbt: Incorrect number of parameters (ModBySUFamilyCbt1 = "
                  "FamilyAlias|x)",
                  d.ModBySUFamilyCbt);
        step = 60;
        d.AutoGiveDate = readDate(f, "AutoGiveDate", "9999/01/01");
        d.BoostBonus = f.Int("BoostBonus", 0);
        readBoostCost(f, d.BoostCost);
        d.Triggers = f.Text("Triggers");
        d.TemplateFile = f.Text("TemplateFile");
        d.FacModAdd = readIntList(
            f, "FacModAdd", "FacModAdd: non-numerical parameter found (Alias correct?). File");
        d.FacModRem = readIntList(
            f, "FacModRem", "FacModRem: non-numerical parameter found (Alias correct?). File");
    } catch (const std::exception& e) {
        // A file that cannot be read to its end keeps what it gave; the
        // module's other files still load.
        AddToLog({LoadTag, "Exception caught:", e.what(), "DebugStep:", f.Path(), step}, lsError,
                 loPadFirst, MainChannel);
    }
    return true;
}

}  // namespace

// 10 gives 0, 70 gives 6, 120 gives 11; 15 gives -1. Without the upper bound 130 would give 12,
// one past the end of the tables.
int32_t TResearchFacAttMod::SlotOfCode(int32_t code) {
    return code >= 10 && code <= 120 && code % 10 == 0 ? code / 10 - 1 : -1;
}

// Slots 1, 6 and 8 are Trade, Military and Education. The slot itself is not checked, and -1 or 12
// gives 4 as well, so test it before using the count, as GetValue and SetValue do.
int32_t TResearchFacAttMod::LevelCount(int32_t slot) {
    return slot == 1 || slot == 6 || slot == 8 ? 3 : 4;
}

// A slot outside the table gives an empty text and not null, so the result can go straight into a
// std::string.
const char* TResearchFacAttMod::AttributeName(int32_t slot) {
    return slot >= 0 && slot < AttributeCount ? AttributeNames[slot] : "";
}

const char* TResearchFacAttMod::ShortName(int32_t slot) {
    return slot >= 0 && slot < AttributeCount ? ShortNames[slot] : "";
}

int32_t TResearchFacAttMod::GetValue(int32_t slot, int32_t level) const {
    // The slot has to be tested before the level, since the log line below indexes AttributeNames
    // with it. A bad slot gives 0 without a log line.
    if (slot < 0 || slot >= AttributeCount || level == -1) return 0;
    // Level 3 of Trade is refused here although the array has a fourth cell for it.
    if (level < 0 || level >= LevelCount(slot)) {
        if (Settings().FullDebug) {
            // For slot 1, "fatTrade" is cut to "Trade", and the line names getModFatTrade.
            std::string getter =
                std::string("TResearchFacAttMod.getModFat") + (AttributeNames[slot] + 3) + ":";
            AddToLog({getter, "Index out of bounds,", level}, lsError, loNone, HostChannel);
        }
        return 0;
    }
    return values_[static_cast<size_t>(slot)][static_cast<size_t>(level)];
}

// A slot or level out of range is ignored without a log line. The fourth cell of a three-level
// attribute therefore stays 0, which lets Any walk the full array.
void TResearchFacAttMod::SetValue(int32_t slot, int32_t level, int32_t value) {
    if (slot < 0 || slot >= AttributeCount || level < 0 || level >= LevelCount(slot)) return;
    values_[static_cast<size_t>(slot)][static_cast<size_t>(level)] = value;
}

bool TResearchFacAttMod::Any() const {
    for (const auto& a : values_)
        for (int32_t v : a)
            if (v != 0) return true;
    return false;
}

// Only the values count, not the caps: "0|50" is not set, a negative value is.
// ModByCooperativeFaction is not among the keys tested.
bool TResearchDef::HasRelationMods() const {
    return ModByFriendlyFaction.Value != 0 || ModByFriendlyMonopol.Value != 0 ||
           ModByNeutralFaction.Value != 0 || ModByNeutralMonopol.Value != 0 ||
           ModByHostileFactionOnly.Value != 0 || ModByHostileMonopol.Value != 0;
}

// Works backwards from the RIMustMaster lists of the other definitions, walking the whole
// catalogue on each call. If item 4 requires items 1 and 2, item 1 gets 4 in its result. The
// numbers are UIDs; without a catalogue the result is empty.
std::vector<int32_t> TResearchDef::GetDependentItems() const {
    std::vector<int32_t> out;
    const TResearchDefs* defs = ResearchDefsOrNull();
    if (!defs) return out;
    // A definition that names this one twice is still listed once.
    for (int32_t i = 0; i < defs->Count(); ++i) {
        const std::vector<int32_t>& inputs = defs->At(i)->RIMustMaster;
        if (std::find(inputs.begin(), inputs.end(), UID) != inputs.end())
            out.push_back(defs->At(i)->UID);
    }
    return out;
}

TResearchDefs::TResearchDefs(TGameSim* owner, const std::string& folder) : TDefList(Rules) {
    Owner = owner;
    // With the rule off the object exists with its Owner, but has an empty Label and no
    // definitions.
    if (!Settings().rulResearches) return;
    Label = "Research Definitions";
    LoadFromFile(folder);
}

void TResearchDefs::LoadFromFile(const std::string& folder) {
    ScanFolder(folder, readDefinition);
    LogSummary();
    // Has to come before the numbering check: a complete set read in the order 2, 0, 1 would
    // otherwise be reported as having gaps.
    SortByUID();
    // A gap in the numbering is the module's fault, found while a game is
    // set up: reported as an error, the definitions stay loaded.
    CheckNumbering([](int32_t index, const TUIDObject&) {
        AddToLog({LoadTag, "Index", index, Rules.DiscrepancyMessage}, lsError, loPadFirst,
                 MainChannel);
        return false;
    });
}

TResearchDef* TResearchDefs::Get(int32_t index) const {
    if (index >= 0 && index < Count()) return At(index);
    // An empty list, as with the rule off, answers without a log line. Otherwise the line gives
    // the index and the highest valid one: 12 and 11 for index 12 in a list of twelve.
    if (Count() == 0) return nullptr;
    AddToLog({Rules.GetTag, Rules.RangeMessage, index, Count() - 1}, lsError, loPadFirst,
             MainChannel);
    return nullptr;
}

// With UIDs 0, 2 and 3, a request for 2 first meets UID 3 at position 2, and the search then finds
// it at position 1. A miss is not logged, unlike in Get.
TResearchDef* TResearchDefs::GetByUID(int32_t uid) const {
    if (TResearchDef* d = At(uid); d && d->UID == uid) return d;
    for (int32_t i = 0; i < Count(); ++i)
        if (At(i)->UID == uid) return At(i);
    return nullptr;
}

TResearchDefs* ResearchDefsOrNull() {
    // The game database keeps ownership; the caller gets a borrowed pointer that must not be
    // deleted or outlive the list.
    return GameDB().ResearchDefs.get();
}
