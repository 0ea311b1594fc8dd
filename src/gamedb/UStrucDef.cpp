/*
 * Builds structure definitions from files and answers lookups on them. For one file, readStructure
 * fills a fresh TStrucDefStruc, Build turns that record into the definition's flags, kind and
 * attribute-driven lists, and readInputsOutputs then adds assets and goods to the definition
 * directly. Once the files are read, the list is sorted by UID and its numbering checked, because
 * Get looks structures up by position. The list in use lives in the GameDB slot, which StrucDefs
 * fills on first use and CreateStrucDefs replaces.
 */
#include "gamedb/UStrucDef.h"

#include <memory>

#include "foundation/OrbProcUtils.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UFileParser.h"
#include "foundation/UProfiler.h"
#include "gamedb/UGameDB.h"
#include "platform/Text.h"
#include "settings/USettings.h"

namespace {

// Doubles as a marker: readStructure uses it where a file names no picture, and Build recognises
// it in Bitmap to report an incomplete definition. Both sides have to use this same constant.
constexpr const char* NothingBitmap = "NothingBitmap.bmp";

// The blank-separated words of an attribute entry (the first is its name).
std::vector<std::string> entryWords(const std::string& entry) {
    plat::TStringList words;
    SplitToList(entry, words, ' ', true);
    return words.Lines();
}

// Nothing is cached, so an attribute query splits the string anew. A loop that asks for many
// attributes pays for that at each call.
std::vector<std::string> attributeEntries(const std::string& attributes) {
    plat::TStringList entries;
    SplitToList(attributes, entries, '|', true);
    return entries.Lines();
}

// An integer key of a structure file: the default when absent; a value that
// is no whole number is logged and also gives the default, so that no
// later sum starts from the no-value marker.
int32_t intKey(const TDefFile& f, const char* key, int32_t defaultValue) {
    // An absent key is normal and stays silent, while a malformed one is logged; both end in the
    // default. With a default of 0, "Steel" missing and "Steel" set to "abc" both give 0, but the
    // second leaves a message.
    if (!f.Has(key)) return defaultValue;
    int32_t value = NoValue;
    if (!StrToIntChecked(f.Text(key), value, NoValue)) {
        f.LogBadValue(key);
        return defaultValue;
    }
    return value;
}

// Has neither a default nor a log, unlike intKey: what StrToBoolean makes of the text stands.
bool flagKey(const TDefFile& f, const char* key) {
    return StrToBoolean(f.Text(key));
}

// One row serves both sides, as Field indexes Inputs and Outputs alike. A Twin row has to stand
// after the row it replaces, since the later write wins.
struct TIOKey {
    const char* Input;
    const char* Output;
    int32_t Field;
    bool Twin = false;  // a second name, applied only when present
};
// In reading order; index 14 has a second pair of names, applied when
// present.
constexpr TIOKey IOKeys[] = {
    {"Inp_Money", "Out_Money", afMoney},
    {"Inp_Capital", "Out_Capital", afCapital},
    {"Inp_Steel", "Out_Steel", afSteel},
    {"Inp_Coal", "Out_Coal", afCoal},
    {"Inp_Mfg", "Out_Mfg", afGoods},
    {"Inp_Minerals", "Out_Minerals", afMinerals},
    {"Inp_Rare", "Out_Rare", afRare},
    {"Inp_Oil", "Out_Oil", afOil},
    {"Inp_Inflation", "Out_Inflation", afInflation},
    {"Inp_Diplomat", "Out_Diplomat", afDiplomat},
    {"Inp_Morale", "Out_Morale", afMorale},
    {"Inp_Prestige", "Out_Prestige", afVP},
    {"Inp_Conscript", "Out_Conscript", afConscript},
    {"Inp_Officer", "Out_Officer", afOfficer},
    {"Inp_WarSupply", "Out_WarSupply", afWarSupply},
    {"Inp_WSU", "Out_WSU", afWarSupply, true},
    {"Inp_EngagementPts", "Out_EngagementPts", afEngagementPts},
    {"Inp_ForeignEntry", "Out_ForeignEntry", afForeignEntry},
    {"Inp_PHAsset1", "Out_PHAsset1", afPHAsset1},
    {"Inp_PHAsset2", "Out_PHAsset2", afPHAsset2},
    {"Inp_PHAsset3", "Out_PHAsset3", afPHAsset3},
    {"Inp_PHAsset4", "Out_PHAsset4", afPHAsset4},
};

// Returns the owning pointer by reference, so that callers can fill or replace the list in place.
std::unique_ptr<TStrucDefs>& strucSlot() {
    return GameDB().StrucDefs;
}

}  // namespace

// ---------------------------------------------------------------------------
// TStrucDef

TStrucDef::TStrucDef() {
    UID = -1;
    Kind = skVarious;
}

// Runs the default constructor first, so Build starts from an object whose UID and Kind are
// already set.
TStrucDef::TStrucDef(const TStrucDefStruc& values) : TStrucDef() {
    Build(values);
}

// May be run again on the same object: the four lists are emptied first, so goods and output
// changes of an earlier build do not pile up. Problems are logged and never stop the build, so the
// caller gets a filled definition in any case.
void TStrucDef::Build(const TStrucDefStruc& v) {
    ChangeOutputs.Clear();
    ChangeOutputExtras.Clear();
    InputGoods.Clear();
    OutputGoods.Clear();

    if (v.Kind == -1) {
        // With kind -1 the separate flags decide, and exactly one should be set: a fort that is
        // also a depot sums to 2 and is logged. The cast on the first term makes the whole
        // addition 64-bit, so large file values cannot overflow it.
        const int64_t sum = static_cast<int64_t>(v.IsHarbor) + v.IsFort + v.IsDepot + v.IsCity +
                            v.IsProdSite + v.IsVarious;
        if (sum != 1)
            AddToLog({"TStrucDef.Create",
                      "StrucDef kind definition is erroneous for: (UID/Name):", v.UID, v.Name},
                     lsError, loPadFirst, MainChannel);
    }

    UID = v.UID;
    Name = v.Name;
    Kind = v.Kind;
    SubKind = v.SubKind;
    // At most one of these seven flags is true. A SubKind outside 1 to 7, such as the -1 used when
    // the key is absent, leaves them all false.
    IsAgricultural = SubKind == 1;
    IsMine = SubKind == 2;
    IsIndustry = SubKind == 3;
    IsColonial = SubKind == 4;
    IsMilitary = SubKind == 5;
    IsSubKind6 = SubKind == 6;
    IsSubKind7 = SubKind == 7;
    // Only the value 1 switches these on; a 2 in the file counts as off.
    InCityScape = v.InCityScape == 1;
    InCountrySide = v.InCountrySide == 1;
    IsExclusive = v.IsExclusive == 1;
    CanDuplicate = v.CanDuplicate == 1;

    // Cleared before the switch because most cases set a single flag and rely on the others being
    // false, also after an earlier build.
    IsHarbor = IsFort = IsCity = IsDepot = IsProdSite = IsVarious = false;
    switch (v.Kind) {
        case skHarbor:
            IsHarbor = true;
            break;
        case skFort:
            IsFort = true;
            break;
        case skCity:
            IsCity = true;
            break;
        case skDepot:
            IsDepot = true;
            break;
        case skProdSite:
            IsProdSite = true;
            break;
        // The one case that listens to the file's separate flags. Several may stay true here; Kind
        // is settled further down.
        case -1:
            IsHarbor = v.IsHarbor == 1;
            IsFort = v.IsFort == 1;
            IsCity = v.IsCity == 1;
            IsDepot = v.IsDepot == 1;
            IsProdSite = v.IsProdSite == 1;
            IsVarious = v.IsVarious == 1;
            break;
        // Takes in skVarious and kind numbers that no case names.
        default:
            IsVarious = true;
            break;
    }

    // These four kinds are exclusive whatever the file says, and this must come before the
    // duplicate rule below. A fort with IsExclusive 0 and CanDuplicate 1 thus ends up exclusive
    // and without duplicates.
    if (IsFort || IsDepot || IsCity || IsHarbor) IsExclusive = true;
    if (IsExclusive) CanDuplicate = false;

    // Copies the whole TStrucDefValues part in one step, so a value forced in that part has to be
    // set after this line or it would be overwritten. Attributes arrives here too, and the
    // ChangeOutput loop below depends on it.
    static_cast<TStrucDefValues&>(*this) = v;
    Text = v.Text;
    // The record holds a number and the definition a flag, hence the separate conversion; only 1
    // means true.
    RecovUseLevel = v.RecovUseLevel == 1;
    // A structure that is not exclusive gets this flag even when its file switches it off.
    if (!IsExclusive) PillagerCanCapture = true;

    // Derives Kind back from the flags, so that it is one of the six named kinds even when the
    // file gave -1 or an unknown number. If several flags are set the first in this order wins:
    // fort and depot together give skFort.
    if (IsHarbor)
        Kind = skHarbor;
    else if (IsFort)
        Kind = skFort;
    else if (IsCity)
        Kind = skCity;
    else if (IsDepot)
        Kind = skDepot;
    else if (IsProdSite)
        Kind = skProdSite;
    else
        Kind = skVarious;

    // The entry "*ChangeOutput2* 5 20 1" adds the pair 5, 20 to ChangeOutputs and 1 to
    // ChangeOutputExtras. Both lists get one Add per attribute found, which keeps them in the same
    // order. A missing number is skipped, so 1 and 3 may exist without 2.
    for (int i = 1; i <= 6; ++i) {
        const std::string name = "*ChangeOutput" + std::to_string(i) + "*";
        if (!HasAttribute(name)) continue;
        ChangeOutputs.Add(GetAttributeInt(name, 1), GetAttributeInt(name, 2));
        ChangeOutputExtras.Add(GetAttributeInt(name, 3));
    }

    if (Name.empty())
        AddToLog(
            {"TStrucDef.Create", "StrucDef definition is not complete, (UID/Name):", UID, Name},
            lsError, loPadFirst, MainChannel);
    // Only the main bitmap is checked; the panel and sprite pictures may keep the placeholder
    // without a message.
    if (Bitmap == NothingBitmap)
        AddToLog(
            {"TStrucDef.Create", "StrucDef definition is not complete, (UID/Bitmap):", UID, Bitmap},
            lsError, loPadFirst, MainChannel);
}

// Looks at the first word alone and ignores case, so an entry with values after its name counts as
// well.
bool TStrucDef::HasAttribute(const std::string& name) const {
    for (const std::string& entry : attributeEntries(Attributes)) {
        std::vector<std::string> words = entryWords(entry);
        if (!words.empty() && plat::sameText(words[0], name)) return true;
    }
    return false;
}

// Positions count from 0, the name being at 0. For "Road 5 8", n = 1 gives "5", n = 2 gives "8"
// and n = 3 gives an empty string. The first entry with the exact name decides, even if it is too
// short and a later one is longer.
std::string TStrucDef::GetAttributeWord(const std::string& name, int32_t n) const {
    for (const std::string& entry : attributeEntries(Attributes)) {
        std::vector<std::string> words = entryWords(entry);
        if (words.empty() || words[0] != name) continue;
        // Word 1 is the name itself.
        if (words.size() < 2 || n < 0 || static_cast<size_t>(n) >= words.size()) return "";
        return words[static_cast<size_t>(n)];
    }
    return "";
}

// Uses 0 as the fallback, so a missing attribute looks like one with the value 0. Where that
// matters, ask HasAttribute first, as Build does.
int32_t TStrucDef::GetAttributeInt(const std::string& name, int32_t n) const {
    return ExtractFieldInt(GetAttributeWord(name, n), 1, '|', true, 0);
}

// A negative model type marks an unused slot; 0 is a valid type.
bool TStrucDef::HasUnitElements() const {
    for (int32_t type : ModelType)
        if (type >= 0) return true;
    return false;
}

// Amounts of unused slots must be left out, because a file that gives none leaves 999 in them.
// Types 3 and -1 with amounts 2 and 999 count as 2, not 1001.
int32_t TStrucDef::GetUnitElementCount() const {
    int32_t n = 0;
    for (int i = 0; i < StrucUnitEltCount; ++i)
        if (ModelType[static_cast<size_t>(i)] >= 0) n += UnitCost[static_cast<size_t>(i)];
    return n;
}

// The order of the tests matters: a harbor, city or fort counts as non-producing even if it has
// outputs, and a depot never does. Other structures are judged by their assets and goods, so the
// answer is valid only once readInputsOutputs has run.
bool TStrucDef::IsNonProducing() const {
    if (IsHarbor || IsCity || IsFort) return true;
    if (IsDepot) return false;
    return AssetsAreZero(Outputs) && OutputGoods.Count() == 0;
}

// The caller's list is emptied first, so one list can be reused for many structures. Assets go in
// before goods.
void TStrucDef::GetInputs(TDoubleList& list) const {
    list.Clear();
    AssetsToDoubleList(Inputs, list, false);
    list.CopyFrom(InputGoods, false);
}

void TStrucDef::GetOutputs(TDoubleList& list) const {
    list.Clear();
    AssetsToDoubleList(Outputs, list, false);
    list.CopyFrom(OutputGoods, false);
}

// The name is fitted once and then kept: the font and width of the first call decide the text, and
// later calls with other values get the same result.
const std::string& TStrucDef::GetShortName(const std::string& font, int32_t width) {
    if (!shortNameDone_) {
        ShortName = FitTextToWidth(Name, font, width);
        shortNameDone_ = true;
    }
    return ShortName;
}

// ---------------------------------------------------------------------------
// TStrucDefs

TStrucDefs::TStrucDefs(const std::string& folder) : TDefList(Rules) {
    LoadFromFile(folder);
}

void TStrucDefs::LoadFromFile(const std::string& folder) {
    // A blank ends a "$" alias token in structure files.
    TFileParser::AliasIgnoresBlank() = false;
    // The callback fills one definition per file.
    ScanFolder(folder, [this](TStrucDef& def, const TDefFile& f) { return readStructure(def, f); });
    LogSummary();
    // The setting is shared through TFileParser, so it is put back as soon as the files are read.
    // It is set to true, not to the value it had before the load.
    TFileParser::AliasIgnoresBlank() = true;
    // Has to come before the numbering check, which compares a structure's position with its UID.
    SortByUID();
    // The structure list's message adds the index and the UID found there.
    const bool numbered = CheckNumbering([](int32_t index, const TUIDObject& def) {
        AddToLog({Rules.LoadTag, std::string(DiscrepancyText) + "\n\rItem", index, "UID:", def.UID},
                 lsCritical, loPadFirst, MainChannel);
        return false;
    });
    // With the numbering broken, the lookups below and their messages are skipped.
    if (!numbered) return;
    // For their messages only.
    GetSpecOpStruc(3);
    GetSpecOpStruc(4);
    GetCity();
}

// Returns true for any file: bad values are logged and replaced, not used to reject the structure.
// def must already carry its UID.
bool TStrucDefs::readStructure(TStrucDef& def, const TDefFile& f) const {
    // A fresh record for every file: nothing of the previous file carries
    // over.
    TStrucDefStruc r;
    // Build copies the UID back from the record, so leaving this out would overwrite the
    // definition's UID.
    r.UID = def.UID;

    // Identity, kind and placement. A kind that is no number makes a
    // various structure, as any unknown kind does.
    if (f.Has("Kind")) {
        // Not read through intKey, because a value that is no number is logged but still handed to
        // Build instead of being replaced by a default. Without the key the record keeps its own
        // start value.
        int32_t kind = NoValue;
        if (!StrToIntChecked(f.Text("Kind"), kind, NoValue)) f.LogBadValue("Kind");
        r.Kind = kind;
    }
    r.SubKind = intKey(f, "SubKind", -1);
    if (f.Has("InCityScape")) r.InCityScape = intKey(f, "InCityScape", 0);
    // A second name for the same value, read last so that it wins: InCityScape 1 with IsCityScape
    // 0 gives 0.
    if (f.Has("IsCityScape")) r.InCityScape = intKey(f, "IsCityScape", 0);
    r.CanDuplicate = intKey(f, "CanDuplicate", 0);
    r.InCountrySide = intKey(f, "InCountrySide", 0);
    // Exclusive unless the file says otherwise, and Build denies duplicates to exclusive
    // structures. CanDuplicate 1 therefore works only together with IsExclusive 0.
    r.IsExclusive = intKey(f, "IsExclusive", 1);
    r.IsHarbor = intKey(f, "IsHarbor", 0);
    r.IsProdSite = intKey(f, "IsProdSite", 0);
    r.IsFort = intKey(f, "IsFort", 0);
    r.IsDepot = intKey(f, "IsDepot", 0);
    r.IsCity = intKey(f, "IsCity", 0);
    r.IsVarious = intKey(f, "IsVarious", 0);
    r.Attributes = f.Text("Attributes");
    r.Family = intKey(f, "Family", 0);
    r.UpgradeTo1 = intKey(f, "UpgradeTo1", -1);
    r.UpgradeTo2 = intKey(f, "UpgradeTo2", -1);
    r.AllowEnemyPresence = flagKey(f, "AllowEnemyPresence");
    r.ResourceNeed = intKey(f, "ResourceNeed", -1);
    r.AltPlateNameOffs = flagKey(f, "AltPlateNameOffs");
    r.NoRazeLevel = intKey(f, "NoRazeLevel", 0);
    r.PillagerCanCapture = flagKey(f, "PillagerCanCapture");
    r.MaxLevel = intKey(f, "MaxLevel", 10);
    r.Generation = f.Text("Generation");
    r.ScriptFileName = f.Text("ScriptFileName");
    r.ScriptName = f.Text("ScriptName");
    // The outcome is just remembered here; the message and the substitute value follow after the
    // other keys.
    int32_t layer = NoValue;
    const bool layerOK = StrToIntChecked(f.Text("z"), layer, NoValue);
    r.Name = f.Text("Name");
    r.Text = f.Text("Text");
    r.Bitmap = f.Text("Bitmap", NothingBitmap);
    r.PanelImage = f.Text("PanelImage", NothingBitmap);
    r.Sprite = f.Text("Sprite", NothingBitmap);
    r.SpriteAlone = f.Text("SpriteAlone", NothingBitmap);

    // Population classes.
    r.Serviles = intKey(f, "Serviles", 0);
    r.Peasants = intKey(f, "Peasants", 0);
    r.Workers = intKey(f, "Workers", 0);
    r.MiddleClass = intKey(f, "MiddleClass", 0);
    r.UpperClass = intKey(f, "UpperClass", 0);
    r.Aristocrats = intKey(f, "Aristocrats", 0);
    r.ReplServiles = intKey(f, "ReplServiles", 50);
    r.ReplPeasants = intKey(f, "ReplPeasants", 50);
    r.ReplWorkers = intKey(f, "ReplWorkers", 50);
    r.ReplUpperClass = intKey(f, "ReplUpperClass", 50);
    r.ReplAristocrats = intKey(f, "ReplAristocrats", 50);
    r.MinEffMiddleClass = intKey(f, "MinEffMiddleClass", 50);

    // Cost and build conditions.
    r.Cost[afMoney] = intKey(f, "StateFunds", 0);
    // MoneyCost counts only while StateFunds is 0, be it absent, malformed or written as 0.
    // StateFunds 200 with MoneyCost 300 costs 200; StateFunds 0 with MoneyCost 300 costs 300.
    if (r.Cost[afMoney] == 0) r.Cost[afMoney] = intKey(f, "MoneyCost", 0);
    r.Cost[afCapital] = intKey(f, "CapitalFunds", 0);
    r.Cost[afSteel] = intKey(f, "Steel", 0);
    r.Cost[afWarSupply] = intKey(f, "WSUCost", 0);
    r.Cost[afCoal] = intKey(f, "Coal", 0);
    r.Cost[afGoods] = intKey(f, "Goods", 0);
    r.Cost[afDay] = intKey(f, "DayCost", 15);
    for (int i = 0; i < StrucUnitEltCount; ++i) {
        const std::string n = std::to_string(i);
        auto& type = r.ModelType[static_cast<size_t>(i)];
        auto& amount = r.UnitCost[static_cast<size_t>(i)];
        type = intKey(f, ("ModelType" + n).c_str(), -1);
        // The newer value gets the older one as its default: ModelType0 4 with EltSubType0 7 gives
        // 7, while an EltSubType0 that is no number is logged and leaves 4. The amounts below work
        // the same way.
        if (f.Has("EltSubType" + n)) type = intKey(f, ("EltSubType" + n).c_str(), type);
        // A slot with a type but no amount counts as 999 units in GetUnitElementCount.
        amount = intKey(f, ("UnitCost" + n).c_str(), 999);
        if (f.Has("EltAmount" + n)) amount = intKey(f, ("EltAmount" + n).c_str(), amount);
    }
    r.MinControl = intKey(f, "MinControl", 0);
    r.LoseControl = intKey(f, "LoseControl", 100);
    r.BuildLevel = intKey(f, "BuildLevel", 1);
    r.RplMinLevel = intKey(f, "RplMinLevel", 99);
    r.MinCityLvl = intKey(f, "MinCityLvl", 0);
    r.MinCP = intKey(f, "MinCP", 0);
    r.MaxCP = intKey(f, "MaxCP", 101);
    r.MinDev = intKey(f, "MinDev", 0);
    r.MaxDev = intKey(f, "MaxDev", 100);
    r.CostChangeCoastal = intKey(f, "CostChangeCoastal", 0);
    r.CostChangeInland = intKey(f, "CostChangeInland", 0);
    r.CostIncreaseTerrainPerc = intKey(f, "CostIncreaseTerrainPerc", 0);
    r.RequireOtherAttribs = f.Text("RequireOtherAttribs");
    r.ExcludeOtherAttribs = f.Text("ExcludeOtherAttribs");

    // Supply, recovery and depot logistics.
    r.Supply = intKey(f, "Supply", 0);
    r.FillAmmo = flagKey(f, "FillAmmo");
    r.FillPower = flagKey(f, "FillPower");
    r.RecoverRate = intKey(f, "RecoverRate", 0);
    r.RecovUseLevel = intKey(f, "RecovUseLevel", 0);
    r.RecovKind = intKey(f, "RecovKind", 0);
    r.SupplyProd = intKey(f, "SupplyProd", 0);
    r.AmmoProd = intKey(f, "AmmoProd", 0);
    r.PowerProd = intKey(f, "PowerProd", 0);
    r.SupplyWant = intKey(f, "SupplyWant", 0);
    r.AmmoWant = intKey(f, "AmmoWant", 0);
    r.PowerWant = intKey(f, "PowerWant", 0);
    r.MinLevelSend = intKey(f, "MinLevelSend", 1);
    r.MinLevelWant = intKey(f, "MinLevelWant", 1);

    // Colonial system.
    r.ColonialStructure = flagKey(f, "ColonialStructure");
    r.ColonialCapitalOnly = flagKey(f, "ColonialCapitalOnly");
    r.ColCPChgTurn = intKey(f, "ColCPChgTurn", 0);
    r.ColCPChgCap = intKey(f, "ColCPChgCap", 100);
    r.ColRRChgTurn = intKey(f, "ColRRChgTurn", 0);
    r.ColRRChgTurnMin = intKey(f, "ColRRChgTurnMin", 0);
    r.ColRRChange = intKey(f, "ColRRChange", 0);
    r.OnBuildColCPChgSelf = intKey(f, "OnBuildColCPChgSelf", 0);
    r.OnBuildColCPChgOther = intKey(f, "OnBuildColCPChgOther", 0);
    r.OnBuildColCPChgSelfArea = intKey(f, "OnBuildColCPChgSelfArea", 0);
    r.OnBuildColCPChgOtherArea = intKey(f, "OnBuildColCPChgOtherArea", 0);
    r.AllowUnorganized = flagKey(f, "AllowUnorganized");
    r.MinAvgCPColArea = intKey(f, "MinAvgCPColArea", 0);
    r.ColTradePost = intKey(f, "ColTradePost", 0);
    r.ExcludeColAreaStatusOther = intKey(f, "ExcludeColAreaStatusOther", -1);
    r.ColonialProductionChange = intKey(f, "ColonialProductionChange", 0);
    r.ColonialProductionChangeArea = intKey(f, "ColonialProductionChangeArea", 0);
    r.CPLossOnStcLost = intKey(f, "CPLossOnStcLost", 0);
    r.OnBuildChangeColStatusTo = intKey(f, "OnBuildChangeColStatusTo", -1);

    // Garrison, on-build effects and victory points. The second name of the
    // loss chance decides only where the file gives it.
    r.Garrison = intKey(f, "Garrison", 0);
    // Unlike the money cost, presence and not value decides between the two names: 30 here and
    // GarrisonLossChanceDestroy 0 give 0.
    r.GarrisonLossChance = intKey(f, "OnGarrisonLossChanceLoseLvl", 0);
    if (f.Has("GarrisonLossChanceDestroy"))
        r.GarrisonLossChance = intKey(f, "GarrisonLossChanceDestroy", 0);
    r.ChanceLoseLvlModPerLevel = intKey(f, "ChanceLoseLvlModPerLevel", 0);
    r.DestroyedNoFP = flagKey(f, "DestroyedNoFP");
    r.VPGainOnStcBuilt = intKey(f, "VPGainOnStcBuilt", 0);
    r.VPLossOnStcLost = intKey(f, "VPLossOnStcLost", 0);
    r.OnBuildRemTheseAttribsSelf = f.Text("OnBuildRemTheseAttribsSelf");
    r.OnBuildRemTheseAttribsOther = f.Text("OnBuildRemTheseAttribsOther");
    r.OnBuildRemTheseAttribsSelfArea = f.Text("OnBuildRemTheseAttribsSelfArea");
    r.OnBuildRemTheseAttribsOtherArea = f.Text("OnBuildRemTheseAttribsOtherArea");

    // AI.
    r.BuildWeightLand = intKey(f, "BuildWeightLand", 0);
    r.BuildWeightAir = intKey(f, "BuildWeightAir", 0);
    r.BuildWeightNaval = intKey(f, "BuildWeightNaval", 0);
    r.AIBuildCoeff = intKey(f, "AIBuildCoeff", 100);

    // A bad layer becomes 1 and is logged with its own message in place of the one LogBadValue
    // writes.
    if (layerOK) {
        r.Layer = layer;
    } else {
        AddToLog({Rules.LoadTag, "StrucDef layer is not a numeric in file", f.Path()}, lsError,
                 loPadFirst, MainChannel);
        r.Layer = 1;
    }

    // Build must run first: it empties InputGoods and OutputGoods, which readInputsOutputs fills,
    // and it sets the name that the messages about goods show.
    def.Build(r);
    readInputsOutputs(def, f);
    return true;
}

void TStrucDefs::readInputsOutputs(TStrucDef& def, const TDefFile& f) const {
    // Assets without a row in IOKeys, such as afDay, keep what the clearing leaves.
    ClearAssets(def.Inputs);
    ClearAssets(def.Outputs);
    // "Inp_WSU" and "Out_WSU" stand in for the longer names only where the
    // file gives them.
    for (const TIOKey& k : IOKeys)
        if (!k.Twin || f.Has(k.Input)) def.Inputs[k.Field] = intKey(f, k.Input, 0);
    // The twin test looks at this side's own name, so a file with Out_WSU but no Inp_WSU changes
    // the outputs alone. Out_WarSupply 5 with Out_WSU 8 gives 8.
    for (const TIOKey& k : IOKeys)
        if (!k.Twin || f.Has(k.Output)) def.Outputs[k.Field] = intKey(f, k.Output, 0);
    readGoods(def, f, true);
    readGoods(def, f, false);
}

void TStrucDefs::readGoods(TStrucDef& def, const TDefFile& f, bool inputs) const {
    const std::string base = inputs ? "Inp_Goods" : "Out_Goods";
    const char* side = inputs ? "(Input)" : "(Output)";
    TDoubleList& list = inputs ? def.InputGoods : def.OutputGoods;
    // Keys are numbered from 0 and the first one without text ends the list: with Inp_Goods0,
    // Inp_Goods1 and Inp_Goods3 the last is not read.
    for (int32_t n = 0;; ++n) {
        const std::string value = f.Text(base + std::to_string(n));
        if (value.empty()) break;
        // "12|5" means merchandise 12, amount 5. A missing field falls back to -1, which the tests
        // below reject.
        const int32_t merc = ExtractFieldInt(value, 1, '|', true, -1);
        const int32_t amount = ExtractFieldInt(value, 2, '|', true, -1);
        // A merchandise UID is an index: none is negative.
        if (merc < 0) {
            AddToLog({Rules.LoadTag, def.UID, def.Name,
                      std::string("a merchandise ") + side +
                          " has an improper UID, check the alias used."},
                     lsError, loPadFirst, MainChannel);
            // Drops this entry alone; the next number is still read.
            continue;
        }
        // An amount of 0 is accepted and added.
        if (amount <= -1) {
            AddToLog({Rules.LoadTag, def.UID, def.Name,
                      std::string("a merchandise ") + side +
                          " has an improper amount, check the value used."},
                     lsError, loPadFirst, MainChannel);
            continue;
        }
        list.Add(merc, amount);
    }
}

// The index is a position, which equals the UID only when the list is numbered from 0 without
// gaps. A bad index is logged and gives nullptr, so callers have to test the result; for an empty
// list the logged upper limit is -1.
TStrucDef* TStrucDefs::Get(int32_t index) const {
    if (index >= 0 && index < Count()) return At(index);
    AddToLog({Rules.GetTag, Rules.RangeMessage, index, Count() - 1}, lsCritical, loPadFirst,
             MainChannel);
    return nullptr;
}

// Goes on counting after the first city, so that the message can give the number found. With two
// cities the first in list order is returned; with none the result is nullptr, logged only when
// rulSocialMode is 1 or more.
TStrucDef* TStrucDefs::GetCity() const {
    TStrucDef* city = nullptr;
    int32_t count = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        if (!At(i)->IsCity) continue;
        if (!city) city = At(i);
        ++count;
    }
    if (Settings().rulSocialMode >= 1 && count != 1)
        AddToLog({"TStrucDefs.GetCity",
                  "There must be one and only one structure defined as a city. Nb found:", count},
                 lsError, loPadFirst, MainChannel);
    return city;
}

// Order 3 looks for a fort and order 4 for a depot, in both cases one with unit elements. The
// first match in list order is returned and stays owned by the list; without a match the result is
// nullptr.
TStrucDef* TStrucDefs::GetSpecOpStruc(int32_t order) const {
    auto logNone = [order] {
        AddToLog({"TStrucDefs.GetSpecOpStruc", "Spec Order", order, "has no related structure"},
                 lsError, loPadFirst, MainChannel);
    };
    if (order != 3 && order != 4) logNone();
    for (int32_t i = 0; i < Count(); ++i) {
        TStrucDef* d = At(i);
        if (!d->HasUnitElements()) continue;
        if ((order == 3 && d->IsFort) || (order == 4 && d->IsDepot)) return d;
    }
    logNone();
    return nullptr;
}

// Takes a depot with or without unit elements, so it may differ from the one GetSpecOpStruc(4)
// returns. Finding none gives nullptr without a message.
TStrucDef* TStrucDefs::GetFirstDepot() const {
    for (int32_t i = 0; i < Count(); ++i)
        if (At(i)->IsDepot) return At(i);
    return nullptr;
}

// With several carriers of the attribute the first in list order is returned, after a load the one
// with the lowest UID.
TStrucDef* TStrucDefs::GetByAttribute(const std::string& name) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (At(i)->HasAttribute(name)) return At(i);
    return nullptr;
}

TStrucDefs& StrucDefs() {
    auto& slot = strucSlot();
    // Makes a list on first use, so callers always get a reference to an existing object, even
    // before CreateStrucDefs has run.
    if (!slot) slot = std::make_unique<TStrucDefs>();
    return *slot;
}

TStrucDefs& CreateStrucDefs(const std::string& folder) {
    auto& slot = strucSlot();
    // Frees the old list before the new one loads, so references and TStrucDef pointers taken from
    // it are invalid from here on. The slot stays empty while the constructor reads the files; a
    // call to StrucDefs() during that time would create a separate list that the next line then
    // replaces.
    slot.reset();
    slot = std::make_unique<TStrucDefs>(folder);
    return *slot;
}
