// Structure definitions: every kind of building that can stand in a region
// (harbour, fort, city, depot, production site, anything else) with its
// price and build time, where and when it may be built, what it consumes
// and produces each turn, the population it needs, its colonial effects,
// its garrison, the AI's interest in it and its pictures.
//
// The one structure list of the process is created at start-up, after the
// abilities, and lives until the program ends: StrucDefs(). Structures on
// the map refer to their definition by UID, which is also its index.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UDefList.h"

// Structure kinds (TStrucDef::Kind once built).
enum TStrucKind : int32_t {
    skHarbor = 0,
    skFort = 1,
    skCity = 2,
    skDepot = 3,
    skProdSite = 4,
    skVarious = 5,
};

inline constexpr int32_t StrucUnitEltCount = 3;

// The values a structure file gives and the definition takes over as they
// stand. Defaults are the file defaults.
struct TStrucDefValues {
    int32_t Layer = 1;  // key "z"
    std::string Bitmap = "NothingBitmap.bmp";
    std::string Sprite = "NothingBitmap.bmp";
    std::string SpriteAlone = "NothingBitmap.bmp";
    std::string PanelImage = "NothingBitmap.bmp";
    TAssets Cost;  // price and build days (index 20)
    // Unit elements needed to build: type (-1 none; 0..49 unit sub-types,
    // 50 money, 51 conscripts, 52 war supply) and amount.
    std::array<int32_t, StrucUnitEltCount> ModelType{-1, -1, -1};
    std::array<int32_t, StrucUnitEltCount> UnitCost{999, 999, 999};
    int32_t MinControl = 0;
    int32_t LoseControl = 100;
    int32_t Supply = 0;
    int32_t RecoverRate = 0;
    int32_t RecovKind = 0;
    bool FillAmmo = false;
    bool FillPower = false;
    int32_t RplMinLevel = 99;
    int32_t NoRazeLevel = 0;
    bool PillagerCanCapture = false;
    int32_t MaxLevel = 10;
    std::string Generation;
    int32_t BuildLevel = 1;
    int32_t MinCityLvl = 0;
    int32_t MinCP = 0;
    int32_t MaxCP = 101;
    int32_t MinDev = 0;
    int32_t MaxDev = 100;
    std::string Attributes;
    int32_t ResourceNeed = -1;
    // Population needs, then the replacement shares.
    int32_t Serviles = 0, Peasants = 0, Workers = 0, MiddleClass = 0, UpperClass = 0,
            Aristocrats = 0;
    int32_t ReplServiles = 50, ReplPeasants = 50, ReplWorkers = 50, MinEffMiddleClass = 50,
            ReplUpperClass = 50, ReplAristocrats = 50;
    int32_t Family = 0;
    int32_t UpgradeTo1 = -1;
    int32_t UpgradeTo2 = -1;
    bool AllowEnemyPresence = false;
    int32_t BuildWeightLand = 0, BuildWeightAir = 0, BuildWeightNaval = 0;
    int32_t AIBuildCoeff = 100;
    std::string ScriptFileName;
    std::string ScriptName;
    // Colonial system.
    bool ColonialStructure = false;
    bool ColonialCapitalOnly = false;
    int32_t ColCPChgTurn = 0;
    int32_t ColCPChgCap = 100;
    int32_t ColRRChgTurn = 0, ColRRChgTurnMin = 0, ColRRChange = 0;
    int32_t OnBuildColCPChgSelf = 0, OnBuildColCPChgOther = 0;
    int32_t OnBuildColCPChgSelfArea = 0, OnBuildColCPChgOtherArea = 0;
    bool AllowUnorganized = false;
    int32_t MinAvgCPColArea = 0;
    int32_t ColTradePost = 0;
    int32_t ExcludeColAreaStatusOther = -1;
    int32_t ColonialProductionChange = 0, ColonialProductionChangeArea = 0;
    int32_t CPLossOnStcLost = 0;
    // Garrison.
    int32_t Garrison = 0;
    int32_t GarrisonLossChance = 0;
    int32_t ChanceLoseLvlModPerLevel = 0;
    bool DestroyedNoFP = false;
    std::string RequireOtherAttribs, ExcludeOtherAttribs;
    std::string OnBuildRemTheseAttribsSelf, OnBuildRemTheseAttribsOther;
    std::string OnBuildRemTheseAttribsSelfArea, OnBuildRemTheseAttribsOtherArea;
    int32_t VPGainOnStcBuilt = 0, VPLossOnStcLost = 0;
    int32_t OnBuildChangeColStatusTo = -1;
    int32_t CostChangeCoastal = 0, CostChangeInland = 0, CostIncreaseTerrainPerc = 0;
    // Depot logistics.
    int32_t SupplyProd = 0, AmmoProd = 0, PowerProd = 0;
    int32_t SupplyWant = 0, AmmoWant = 0, PowerWant = 0;
    int32_t MinLevelSend = 1, MinLevelWant = 1;
    bool AltPlateNameOffs = false;
};

// What the loader gathers from one structure file before the definition is
// built: the values above plus the keys the definition interprets.
struct TStrucDefStruc : TStrucDefValues {
    int32_t UID = -1;
    int32_t Kind = -1;
    int32_t SubKind = -1;
    std::string Name;
    std::string Text;
    int32_t InCityScape = 0;
    int32_t InCountrySide = 0;
    int32_t IsExclusive = 1;
    int32_t CanDuplicate = 0;
    int32_t IsHarbor = 0, IsProdSite = 0, IsFort = 0, IsDepot = 0, IsCity = 0, IsVarious = 0;
    int32_t RecovUseLevel = 0;
};

class TStrucDef : public TUIDObject, public TStrucDefValues {
public:
    // An empty definition (UID -1, kind various).
    TStrucDef();
    // Builds the definition from one file's values, as Build.
    explicit TStrucDef(const TStrucDefStruc& values);
    // Takes over one file's values: kind and sub-kind flags, the forced
    // exclusivity, the output changes of the attributes. Logs an erroneous
    // kind, an empty name and a missing bitmap.
    void Build(const TStrucDefStruc& values);

    // From the "*ChangeOutput1*" .. "*ChangeOutput6*" attributes.
    TDoubleList ChangeOutputs;
    TIntList ChangeOutputExtras;
    int32_t SubKind = -1;
    bool IsHarbor = false, IsCity = false, IsFort = false, IsDepot = false, IsProdSite = false,
         IsVarious = false;
    // Sub-kinds 1 to 7.
    bool IsAgricultural = false;  // 1
    bool IsMine = false;          // 2
    bool IsIndustry = false;      // 3
    bool IsColonial = false;      // 4
    bool IsMilitary = false;      // 5
    bool IsSubKind6 = false;
    bool IsSubKind7 = false;
    bool IsExclusive = true;
    bool InCityScape = false;
    bool InCountrySide = false;
    bool CanDuplicate = false;
    bool RecovUseLevel = false;
    // The description (the inherited Text stays empty).
    std::string Text;
    // Per turn: the "Inp_" and "Out_" asset records and the goods lists
    // (merchandise UID -> amount, in file order).
    TAssets Inputs;
    TAssets Outputs;
    TDoubleList InputGoods;
    TDoubleList OutputGoods;
    // Filled by the first GetShortName.
    std::string ShortName;

    // Some "|" entry of Attributes has the name as its first word (without
    // regard to case).
    bool HasAttribute(const std::string& name) const;
    // Word n + 1 of the first entry whose first word is the name (case
    // counts); empty when that entry has one word or none matches.
    std::string GetAttributeWord(const std::string& name, int32_t n) const;
    // The same as an integer; 0 when absent or not a number.
    int32_t GetAttributeInt(const std::string& name, int32_t n) const;
    bool HasEccAttribute() const { return HasAttribute("*ECC*"); }

    bool HasUnitElements() const;
    int32_t GetUnitElementCount() const;
    // Harbours, cities and forts; not depots; the others when they produce
    // nothing.
    bool IsNonProducing() const;
    // Clear the list, then add each non-zero asset under its merchandise and
    // append the goods pairs.
    void GetInputs(TDoubleList& list) const;
    void GetOutputs(TDoubleList& list) const;
    // The name fitted to the width in the font, computed once.
    const std::string& GetShortName(const std::string& font, int32_t width);

private:
    bool shortNameDone_ = false;
};

class TStrucDefs : public TDefList<TStrucDef> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "str",
        .LoadTag = "TStrucDefs.LoadFromFile",
        .BadUIDMessage = "StrucDef UID is not a numeric in file",
        .BadValueMessage = "StrucDef value is not a numeric in file",
        .Pattern = TDefPattern::Early,
        .LoadedText = " StrucDef loaded, out of ",
        .FilesText = " StrucDef files.",
        .CheckNumbering = false,  // own message, below
        .GetTag = "TStrucDefs.Get",
        .RangeMessage = "StrucDefs Index out of range (Index/MaxIndex):",
    };
    static constexpr const char* DiscrepancyText =
        "StrucDef definitions have some discrepancies, make sure that 1 - the structures UID are "
        "numbered in sequence, 2 - Start from zero";

    // An empty list.
    TStrucDefs() : TDefList(Rules) {}
    // Loads every structure file of the folder and its sub-folders.
    explicit TStrucDefs(const std::string& folder);

    void LoadFromFile(const std::string& folder);

    // The definition of a UID; none, with a critical line, outside the list.
    TStrucDef* Get(int32_t index) const;
    // The first city definition; with "rulSocialMode" on, an error unless
    // exactly one exists.
    TStrucDef* GetCity() const;
    // The structure special order 3 (fort) or 4 (depot) builds.
    TStrucDef* GetSpecOpStruc(int32_t order) const;
    TStrucDef* GetFirstDepot() const;
    TStrucDef* GetByAttribute(const std::string& name) const;

private:
    bool readStructure(TStrucDef& def, const TDefFile& file) const;
    void readInputsOutputs(TStrucDef& def, const TDefFile& file) const;
    void readGoods(TStrucDef& def, const TDefFile& file, bool inputs) const;
};

// The process-wide structure list: empty until CreateStrucDefs.
TStrucDefs& StrucDefs();
// Loads the list from the folder, replacing the one held.
TStrucDefs& CreateStrucDefs(const std::string& folder);
