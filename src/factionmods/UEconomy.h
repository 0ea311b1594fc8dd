// The economy's records: one economic entry (a production, a sell
// proposal or a buy request of one merchandise), the owning list of such
// entries, and the grading of a ratio. The conversions between the asset
// record and merchandise-keyed lists live in the core (UAssetRecords).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UAssetRecords.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UProfiler.h"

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
    // Removes the entry at the position; outside the list nothing.
    void Delete(int32_t index) {
        if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
    }
    // Out of range: logged, the first entry (nullptr for an empty list).
    TEcoResourceInfos* Get(int32_t index) const;
    TEcoResourceInfos* Find(int32_t merchandise, int32_t areaUID, int32_t factionUID) const;
    void Merge(const TEcoResources& source, bool keepSeparate);
    void Clear() { items_.clear(); }
    std::string Serialize() const;
    void UnSerialize(const std::string& text, const class TFactions* factions = nullptr);
    // A detail line of the economy on the host log, only while
    // "Verbosity_Econ" is on.
    static void EconLog(const TLogValues& values, int severity = 0);

private:
    std::vector<std::unique_ptr<TEcoResourceInfos>> items_;
};

// The breakdown of a faction's overall balance: fifteen merchandise-keyed
// lists (details 1 .. 15) and twenty-four figures (details 16 .. 39), as
// the balance fills them.
class TBalanceDetails {
public:
    static constexpr int32_t ListCount = 15, FigureCount = 24;
    // Detail n of 1 .. 15.
    TDoubleList& List(int32_t n) { return lists_[static_cast<size_t>(n - 1)]; }
    const TDoubleList& List(int32_t n) const { return lists_[static_cast<size_t>(n - 1)]; }
    // Detail n of 16 .. 39.
    int32_t& Figure(int32_t n) { return figures_[static_cast<size_t>(n - 16)]; }
    int32_t Figure(int32_t n) const { return figures_[static_cast<size_t>(n - 16)]; }
    void Clear();

private:
    std::array<TDoubleList, ListCount> lists_;
    std::array<int32_t, FigureCount> figures_{};
};

// 0 for a ratio at or below 0, 1..6 by the grades of the ratio; 6 for a
// reference at or below 0.
int32_t GetRatioLevel(double value, double reference);

class TGameSim;
class TArea;
class TEcoModule;

// One trade area of the world market: an area of the map, the sea regions
// whose commerce ships serve it (its maritime trade boxes) and the totals
// of what the factions offer and request in it.
class TTradeAreaInfo {
public:
    explicit TTradeAreaInfo(TEcoModule* market) : Market(market) {}
    TEcoModule* Market;
    std::string Name;
    int32_t AreaUID = -1;
    TArea* Area = nullptr;
    TIntList MTBRegions;
    // The other trade areas of the same area level sharing a region link.
    std::vector<TTradeAreaInfo*> AdjacentTradeAreas;
    // Merchandise -> sum of the factions' sell proposals / buy requests here.
    TDoubleList OfferedTotals, RequestedTotals;

    // Every faction, once, with commerce ships in one of the MTB regions.
    void GetShipOwners(std::vector<TFaction*>& list, bool clear) const;
    // Every non-tribal faction whose national or adjacent trade areas hold
    // this one.
    void GetMemberFactions(std::vector<TFaction*>& list, bool clear) const;
    // The faction's commerce ships over the MTB regions.
    int32_t GetCommerceShips(const TFaction& faction) const;
    bool IsAccessibleBy(TFaction& faction) const;
};

// The world market: the trade areas read from "TradeAreas.ini", the world
// prices that the game text saves, and the price coefficients of the
// market phase.
class TEcoModule {
public:
    // Reads "TradeAreas.ini" from the folder (the GameData folder when
    // empty) once a game object is given.
    explicit TEcoModule(TGameSim* game = nullptr, const std::string& folder = {});
    ~TEcoModule();
    TGameSim* Game;
    // Merchandise index -> current world price; a merchandise without a
    // pair is at its base price.
    TDoubleList WorldPrices;
    // Merchandise index -> coefficient in percent for the next update.
    TDoubleList PriceCoeffs;
    // The area UID of every trade area, in file order.
    TIntList TradeAreaUIDs;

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

    int32_t Count() const { return static_cast<int32_t>(areas_.size()); }
    // The trade area at the position; outside the list logged (severity 2)
    // and none.
    TTradeAreaInfo* Get(int32_t index) const;
    TTradeAreaInfo* GetTradeAreaOfRegion(int32_t regionUID) const;
    TTradeAreaInfo* GetTradeAreaByUID(int32_t areaUID) const;
    // Sum over the pairs of world price x amount (64 bits, saturated).
    int32_t GetListValue(const TDoubleList& merchandises) const;
    // With economy mode 2 or more: the offered and requested totals of
    // every trade area from every faction's proposals and requests.
    void CalcTradeAreaTotals();
    // Copies of the sell proposals of every faction but tribes and the
    // excluded one in the area, each capped at what its faction can deliver
    // there (its production, computed when it has none yet, and the stock
    // in its capital's trade area); those capped to 0 are left out. The
    // factions' own lists are not touched: a window that shows the offers
    // changes no other faction's orders.
    void GetOtherSellProposals(TEcoResources& list, int32_t areaUID, const TFaction* excluded,
                               bool clear) const;
    void ResetPriceCoeffs();
    // One trade area's demand and supply move the coefficients.
    void AlterNewPricesCoeffs(const TEcoResources& buyEntries, const TEcoResources& sellEntries);
    // Applies the coefficients to the world prices, reporting each move.
    void UpdateWorldPrices();
    // A price message to every faction.
    void ReportPriceChange(int32_t merchandise, int32_t newPrice, int32_t basePrice);
    // Every merchandise that converts into the given one, in index order.
    void GetConvertibleMerchandises(int32_t merchandise, TIntList& list) const;
    // A header line, then "name;value" per merchandise (only non-zero
    // values with the flag), appended to the file's lines when asked.
    void WriteResourceTable(const std::string& header, const TDoubleList& merchandises,
                            const std::string& fileName, bool nonZero, bool append) const;
    // Several tables (header, values) in one write of the file: a table
    // per faction costs one write, not one per faction.
    void WriteResourceTables(const std::vector<std::pair<std::string, const TDoubleList*>>& tables,
                             const std::string& fileName, bool nonZero, bool append) const;

    // Coefficient rules.
    static constexpr int32_t CoeffFloor = 25;
    static constexpr int32_t CoeffCeiling = CoeffFloor + 100;
    static constexpr int32_t DriftChance = 10;

private:
    void load(const std::string& folder);
    std::vector<std::unique_ptr<TTradeAreaInfo>> areas_;
};
