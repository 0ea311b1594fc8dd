// The economy's records: one economic entry (a production, a sell
// proposal or a buy request of one merchandise), the owning list of such
// entries, and the grading of a ratio. The conversions between the asset
// record and merchandise-keyed lists live in the core (UAssetRecords).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UAssetRecords.h"
#include "foundation/UGlobClasses.h"

class TFaction;

// One economic entry: a produced quantity, a sell proposal or a buy
// request of one merchandise.
class TEcoResourceInfos {
public:
    // The reference price a percentage value is taken of.
    static constexpr int32_t ReferencePrice = 125;

    std::string NameCache;
    int32_t Value = 0;
    int32_t TurnsLeft = 9999;
    int32_t Merchandise = -1;
    int32_t Amount = 0;
    int32_t AreaUID = -1;
    int32_t FactionUID = -1;
    TFaction* Faction = nullptr;
    int32_t Priority = 0;
    bool PercentFlag = false;

    // The stored value, or with the percent flag max(1, round(125 x value
    // / 100)).
    int32_t GetValue() const;
    void SetTurnsLeft(int32_t count) { TurnsLeft = count; }
    // Copies the entry. A percentage stays a percentage: its stored value
    // travels with the flag, so a copy is worth what the source is.
    void Assign(const TEcoResourceInfos& source);
    // Ten fields joined by "|". With the percent flag the stored percentage
    // is written, so writing and reading leaves the entry as it was.
    std::string ToText() const;
    // The faction of a UID is looked up in `factions` when given.
    void FromText(const std::string& text, const class TFactions* factions = nullptr);
};

// An owning list of economic entries.
class TEcoResources {
public:
    std::string Caption = "Eco Resources List";

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    void Add(std::unique_ptr<TEcoResourceInfos> entry) { items_.push_back(std::move(entry)); }
    // Out of range: logged, the first entry (nullptr for an empty list).
    TEcoResourceInfos* Get(int32_t index) const;
    TEcoResourceInfos* Find(int32_t merchandise, int32_t areaUID, int32_t factionUID) const;
    void Merge(const TEcoResources& source, bool keepSeparate);
    void Clear() { items_.clear(); }
    std::string Serialize() const;
    void UnSerialize(const std::string& text, const class TFactions* factions = nullptr);

private:
    std::vector<std::unique_ptr<TEcoResourceInfos>> items_;
};

// 0 for a ratio at or below 0, 1..6 by the grades of the ratio; 6 for a
// reference at or below 0.
int32_t GetRatioLevel(double value, double reference);

class TGameSim;

// The world market. Provisional: it holds the world prices that the game
// text saves; the trade areas and the price rules come with the market's
// own work.
class TEcoModule {
public:
    explicit TEcoModule(TGameSim* game = nullptr) : Game(game) {}
    TGameSim* Game;
    // Merchandise index -> current world price; a merchandise without a
    // pair is at its base price.
    TDoubleList WorldPrices;

    // The world price of the merchandise: its pair, else its base price
    // (0 for a merchandise the game database does not hold).
    int32_t GetWorldPrice(int32_t merchandise) const;
    // Stores max(1, price).
    void SetWorldPrice(int32_t merchandise, int32_t price);
    // "merchandise|price|..." ; "NULL" when empty.
    std::string PricesToText() const;
    // Replaces the prices; a malformed text gives what its pairs hold,
    // without a message.
    void PricesFromText(const std::string& text);
};
