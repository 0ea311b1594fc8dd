// Merchandises: the goods and resources of the economy (money, capital,
// steel, coal, manufactured goods, supply, ammunition ...) with their base
// price and usage and trade rules; and the 22 asset merchandise indexes that
// tie each field of the 27-integer asset record to the merchandise carrying
// its marker ("*MoneyAsset*" ...).
//
// The game object creates the list once per game; loading it also sets the
// asset indexes, which are module-wide: AssetMercs().
#pragma once

#include <cstdint>
#include <string>

#include "gamedb/UDefList.h"

class TMerchandise : public TUIDObject {
public:
    std::string RawName;  // "Name" once more, as read
    int32_t PercentUse = 0;
    int32_t Contentment = 0;
    std::string ImageSmall;
    std::string ImageMedium;
    int32_t Price = 0;  // the base price when the market has none
    std::string Attributes;
    bool CanTrade = false;
    bool Immaterial = false;
    int32_t IntrinsicProdCoeff = 0;
    int32_t DisplayTab = 0;
    int32_t MilitaryUsage = 0;
    // A new merchandise is all zeros; the loader gives the file defaults.
    int32_t ConvertToMerc = 0;  // the UID it converts into, -1 none
    int32_t MaxConversionPerc = 0;
    int32_t AIStockpileCoeff = 0;
    int32_t AIMaintainCoeff = 0;
    int32_t GenericDisplayID = 0;

    // The marker (with its asterisks) occurs in Attributes, case-sensitive.
    bool HasAttribute(const std::string& text) const;
    // "ASSET" occurs in the upper-cased Attributes: any asset marker.
    bool IsAsset() const;
};

// The asset merchandise indexes: the index of the merchandise carrying each
// marker, -1 when none does.
struct TAssetMercs {
    int32_t MoneyAsset = -1, CapitalAsset = -1, SteelAsset = -1, CoalAsset = -1, SupplyAsset = -1,
            AmmoAsset = -1, InflationAsset = -1, VPAsset = -1, RailAsset = -1, TrsptAsset = -1,
            MoraleAsset = -1, ConscriptAsset = -1, WSUAsset = -1, FEAsset = -1, RareAsset = -1,
            DiplomatAsset = -1, OfficerAsset = -1, EPAsset = -1, MineralAsset = -1, MfgAsset = -1,
            OilAsset = -1, DayAsset = -1;
};

// One asset marker: the index it sets, the asset record field it stands for
// and the message when no merchandise carries it (nullptr: not tested).
struct TAssetMarkerRow {
    const char* Marker;
    int32_t TAssetMercs::*Index;
    int32_t AssetField;
    const char* MissingMessage;
};
inline constexpr int AssetMarkerCount = 22;
// In the order in which markers are searched and tested.
extern const TAssetMarkerRow AssetMarkerRows[AssetMarkerCount];

// The module-wide indexes, set by the last merchandise list loaded.
TAssetMercs& AssetMercs();
void ResetAssetMercs();
// The merchandise index standing for an asset record field (0..26); -1 for
// Power and the four placeholder fields, and for a marker no merchandise
// carries.
int32_t AssetMercOfField(int32_t assetField);

class TMerchandises : public TDefList<TMerchandise> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "mer",
        .LoadTag = "TMerchandises.LoadFromFile",
        .LoadedText = " Merchandises loaded, from ",
        .FilesText = " Merchandises files.",
        .DiscrepancyMessage =
            "Merchandises definitions structure has some discrepancies, make sure that 1 - the "
            "UID are numbered in sequence, 2 - Start from zero",
        .GetTag = "TMerchandises.Get",
        .RangeMessage = "Merchandises Index out of range (Index/MaxIndex):",
    };

    // An empty list.
    TMerchandises() : TDefList(Rules) {}
    // Resets the asset indexes to -1, loads the folder, sets the title.
    explicit TMerchandises(const std::string& folder);

    std::string Title;

    void LoadFromFile(const std::string& folder);

    TMerchandise* GetMoneyMerc() const { return Get(AssetMercs().MoneyAsset); }
    TMerchandise* GetCapitalMerc() const { return Get(AssetMercs().CapitalAsset); }
    TMerchandise* GetSteelMerc() const { return Get(AssetMercs().SteelAsset); }
    TMerchandise* GetCoalMerc() const { return Get(AssetMercs().CoalAsset); }
    TMerchandise* GetSupplyMerc() const { return Get(AssetMercs().SupplyAsset); }
    TMerchandise* GetAmmoMerc() const { return Get(AssetMercs().AmmoAsset); }
    TMerchandise* GetMoraleMerc() const { return Get(AssetMercs().MoraleAsset); }
    TMerchandise* GetRareMerc() const { return Get(AssetMercs().RareAsset); }
    TMerchandise* GetDiplomatMerc() const { return Get(AssetMercs().DiplomatAsset); }
    TMerchandise* GetOfficerMerc() const { return Get(AssetMercs().OfficerAsset); }
    TMerchandise* GetMfgMerc() const { return Get(AssetMercs().MfgAsset); }
    TMerchandise* GetOilMerc() const { return Get(AssetMercs().OilAsset); }

    // The first merchandise in index order carrying the marker; none when
    // no one does.
    TMerchandise* GetByAttribute(const std::string& text) const;
    // The first merchandise in index order with that display id; none when
    // no one has it.
    TMerchandise* GetByDisplayID(int32_t id) const;

private:
    void setAssetMarkers() const;
};
