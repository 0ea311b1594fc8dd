// The economy of the faction modules. For now only the two conversions
// between the 27-integer asset record and a pair list keyed by merchandise
// index, which the unit models (cost lists and their cache) and the
// structures (inputs and outputs) use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"

// The asset fields that have a merchandise of their own and travel in
// merchandise-keyed lists: Money to WarSupply (0..14) and RailPool to
// ForeignEntry (18..22). Supply, Ammo, Power and the four placeholders
// never do.
inline constexpr int32_t CarriedAssetFieldCount = 20;
extern const int32_t CarriedAssetFields[CarriedAssetFieldCount];

// Adds each carried asset field that is not 0 to the pair of its
// merchandise (TDoubleList::SetValue with add and remove: a missing pair is
// added only for a positive value, a sum below 1 drops the pair). With
// clearFirst the list is emptied first. A field whose merchandise is
// unknown (no merchandise carries its marker) is left out rather than
// filed under key -1, where it would mix with other unknown fields.
void AssetsToDoubleList(const TAssets& assets, TDoubleList& list, bool clearFirst);

// Sets every asset field to 0, then, for each pair in list order whose key
// is the merchandise of a carried field, sets that field to the pair's
// value (a later pair of the same key wins).
void DoubleListToAssets(const TDoubleList& list, TAssets& assets);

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
