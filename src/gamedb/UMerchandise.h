// Merchandises: the goods and resources of the economy (money, capital,
// steel, coal, manufactured goods, supply, ammunition ...) with their base
// price and usage and trade rules.
//
// The game object creates the list once per game; loading it also sets the
// asset merchandise indexes of foundation/UAssetRecords.h, which are
// module-wide: AssetMercs().
#pragma once

#include <cstdint>
#include <string>

#include "foundation/UAssetRecords.h"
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

// The name of the game's merchandise at the index; empty when the list or
// the index is missing.
std::string MerchandiseName(int32_t index);
