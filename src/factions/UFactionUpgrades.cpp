// Obsolete model generations and the model upgrades that follow from them,
// the unit upgrade test, the one-turn modifiers (forced march), the
// scorched-earth settings and counts of elements over the whole army.
#include <algorithm>
#include <charconv>
#include <string>
#include <unordered_set>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UProfiler.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"

namespace {

// Separators of the stored records: obsolete generations and one-turn
// entries are ended by '|', the fields of an entry joined by '&'.
constexpr char GenerationSeparator = '|';
constexpr char OneTurnEntrySeparator = '|';
constexpr char OneTurnFieldSeparator = '&';
// Faction tags of one entry are listed with any of these characters; a tag
// matches a whole item only.
constexpr const char* OneTurnTagSeparators = ",; ";
// The amount that asks for the removal of an entry; it is never stored.
constexpr int32_t OneTurnRemoval = -9999;
constexpr const char* ForcedMarchID = "*forcedmarchmod*";
constexpr int32_t ScorchedFieldCount = 5;

// The whole trimmed text must be a number. For "12a" the result is false although value has
// already become 12, so a caller must not use value after a failure.
bool upgradesParseInt(const std::string& text, int32_t& value) {
    const std::string t = plat::trim(text);
    if (t.empty()) return false;
    const char* b = t.data();
    const char* e = b + t.size();
    auto [ptr, ec] = std::from_chars(b, e, value);
    return ec == std::errc() && ptr == e;
}

// Compares whole items: in "|G1|G12" the token "G1" matches and "G" does not. Leading or doubled
// separators yield empty items, which only an empty token could match, and that is refused first.
bool upgradesHasToken(const std::string& list, const std::string& token, const char* separators) {
    if (token.empty()) return false;
    size_t pos = 0;
    while (pos <= list.size()) {
        size_t next = list.find_first_of(separators, pos);
        if (next == std::string::npos) next = list.size();
        if (list.compare(pos, next - pos, token) == 0) return true;
        pos = next + 1;
    }
    return false;
}

// One stored modifier; GetForcedMarchMod takes an Area of -1 as every area.
struct TOneTurnEntry {
    std::string ID, Tags;
    int32_t Area = -1;
    int32_t Amount = 0;
};

// The entries of the text; an entry that does not read (wrong field count,
// no numbers) is dropped.
std::vector<TOneTurnEntry> upgradesReadOneTurn(const std::string& text) {
    std::vector<TOneTurnEntry> entries;
    for (const std::string& item : SplitFieldsMerged(text, OneTurnEntrySeparator)) {
        const auto fields = SplitFieldsEach(item, OneTurnFieldSeparator);
        if (fields.size() != 4) continue;
        TOneTurnEntry e;
        e.ID = std::string(fields[0]);
        e.Tags = std::string(fields[1]);
        if (!upgradesParseInt(std::string(fields[2]), e.Area) ||
            !upgradesParseInt(std::string(fields[3]), e.Amount))
            continue;
        entries.push_back(std::move(e));
    }
    return entries;
}

// Writes the four fields in the order upgradesReadOneTurn expects, for example
// "*forcedmarchmod*&AAA,BBB&-1&20".
std::string upgradesEntryText(const TOneTurnEntry& e) {
    return e.ID + OneTurnFieldSeparator + e.Tags + OneTurnFieldSeparator + std::to_string(e.Area) +
           OneTurnFieldSeparator + std::to_string(e.Amount);
}

bool upgradesHoldsSeparator(const std::string& text, const char* separators) {
    return text.find_first_of(separators) != std::string::npos;
}

}  // namespace

int32_t TFaction::GetRulersDiplomacy() const {
    return Rulers.GetDiplomacy();
}

// ---------------------------------------------------------------------------
// Obsolete generations and upgrades

void TFaction::AddObsoleteModelGen(const std::string& tag) {
    if (tag.empty()) return;
    // A tag holding the separator would be looked up as two items, so it is refused.
    if (tag.find(GenerationSeparator) != std::string::npos) {
        AddToLog({"TFaction.AddObsoleteModelGen", "Refused generation tag:", tag}, lsError,
                 loPadFirst, MainChannel);
        return;
    }
    if (IsObsoleteModelGen(tag)) return;
    // The separator goes in front of the tag: adding G1 and then G2 to an empty text gives
    // "|G1|G2".
    texts_[ftObsoleteModelGens] += GenerationSeparator + tag;
}

bool TFaction::IsObsoleteModelGen(const std::string& tag) const {
    const char separators[] = {GenerationSeparator, '\0'};
    return upgradesHasToken(texts_[ftObsoleteModelGens], tag, separators);
}

bool TFaction::IsModelObsolete(const TModel& model) const {
    return IsObsoleteModelGen(model.Generation);
}

// Follows TechUpg from model to model while the current one is obsolete: with A and B obsolete, A
// leads through B to C. A model that is not obsolete comes back itself, even if it has a
// successor.
const TModel& TFaction::GetUpgradedModel(const TModel& model) const {
    const TModel* current = &model;
    std::unordered_set<int32_t> visited{model.UID};
    while (current->TechUpg != -1 && IsModelObsolete(*current)) {
        const TModel* next = Models().Find(current->TechUpg);
        // A successor that is missing or already visited ends the walk with the last model
        // reached, so a ring of upgrades cannot loop for ever.
        if (!next || !visited.insert(next->UID).second) break;
        current = next;
    }
    return *current;
}

TDoubleList TFaction::GetUpgradedModelList(const TUnitDef& definition) const {
    TDoubleList result;
    const TDoubleList& models = definition.ModelCounts;
    for (int32_t i = 0; i < models.Count(); ++i) {
        int32_t uid = models.Keys.Items(i);
        // A UID without a model is kept as it is. Two models can lead to the same successor, so
        // one key may come up more than once.
        if (const TModel* m = Models().Find(uid)) uid = GetUpgradedModel(*m).UID;
        result.SetValue(uid, models.Values.Items(i), true, false);
    }
    return result;
}

// Counts by family the elements whose model has a newer one to go to, then checks each count
// against the replacements. A unit with nothing to upgrade passes.
bool TFaction::CanUpgradeUnit(const TUnit& unit) const {
    // A unit without a definition or without elements has nothing to
    // upgrade.
    if (!unit.GetUnitDef() || unit.Count() == 0) return true;
    std::array<int32_t, 200> perClass{};
    std::string family;
    bool any = false;
    for (int32_t i = 0; i < unit.Count(); ++i) {
        const TSubUnit* e = unit.Get(i);
        const TModel* m = e ? e->GetModel() : nullptr;
        if (!m || GetUpgradedModel(*m).UID == m->UID) continue;
        if (m->Family < 0 || m->Family >= 200) continue;
        ++perClass[static_cast<size_t>(m->Family)];
        family = m->NationTag;
        any = true;
    }
    if (!any) return true;
    for (int32_t c = 0; c < 200; ++c) {
        const int32_t wanted = perClass[static_cast<size_t>(c)];
        if (wanted > 0 && GetRemplNumber(family, c, true) <= wanted) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// One-turn modifiers

void TFaction::ChangeOneTurnMod(const std::string& modifierID, const std::string& factionTags,
                                int32_t amount, int32_t area) {
    const char recordSeparators[] = {OneTurnEntrySeparator, OneTurnFieldSeparator, '\r', '\n',
                                     '\0'};
    // A separator or line break inside the ID or the tags would break the record when it is read
    // back, so the call is refused and nothing changes.
    if (modifierID.empty() || upgradesHoldsSeparator(modifierID, recordSeparators) ||
        upgradesHoldsSeparator(factionTags, recordSeparators)) {
        AddToLog({"TFaction.ChangeOneTurnMod", "Refused modifier:", modifierID, factionTags},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    // The text is read, changed and written back whole, so an entry that does not read is gone
    // after this call.
    std::vector<TOneTurnEntry> entries = upgradesReadOneTurn(texts_[ftOneTurnMods]);
    // ID, tags and area together identify an entry. The tags are compared as plain text, so "A,B"
    // and "B,A" make two entries.
    auto same = std::find_if(entries.begin(), entries.end(), [&](const TOneTurnEntry& e) {
        return e.ID == modifierID && e.Tags == factionTags && e.Area == area;
    });
    if (same != entries.end()) {
        // The removal amount drops the entry whatever it holds; any other is added to it, so 10
        // and then 5 give 15.
        if (amount == OneTurnRemoval)
            entries.erase(same);
        else
            same->Amount = SaturatingAdd(same->Amount, amount);
    } else if (amount != OneTurnRemoval) {
        // New entries go to the end, where GetForcedMarchMod starts its search.
        entries.push_back({modifierID, factionTags, area, amount});
    }
    std::string text;
    for (const TOneTurnEntry& e : entries) text += upgradesEntryText(e) + OneTurnEntrySeparator;
    texts_[ftOneTurnMods] = text;
}

// Searches the forced march entries from the last stored to the first and returns the first that
// fits both area and tag. Matches are not summed: 20 for every area, followed by 10 for area 5,
// gives 10 in area 5 and 20 elsewhere.
int32_t TFaction::GetForcedMarchMod(const std::string& factionTag, int32_t area) const {
    const std::string& text = texts_[ftOneTurnMods];
    if (text.empty()) return 0;
    // The cache is compared with the text it was read from, so a change by ChangeOneTurnMod is
    // noticed here without a reset there.
    if (!forcedMarchParsed_ || forcedMarchSource_ != text) {
        forcedMarchCache_.clear();
        for (const TOneTurnEntry& e : upgradesReadOneTurn(text))
            if (e.ID == ForcedMarchID) forcedMarchCache_.push_back({e.Tags, e.Area, e.Amount});
        forcedMarchSource_ = text;
        forcedMarchParsed_ = true;
    }
    for (auto it = forcedMarchCache_.rbegin(); it != forcedMarchCache_.rend(); ++it)
        if ((it->Area == -1 || it->Area == area) &&
            upgradesHasToken(it->Tags, factionTag, OneTurnTagSeparators))
            return it->Amount;
    return 0;
}

void TFaction::ClearOneTurnMods() {
    texts_[ftOneTurnMods].clear();
    forcedMarchCache_.clear();
    forcedMarchSource_.clear();
    forcedMarchParsed_ = false;
}

// ---------------------------------------------------------------------------
// Scorched earth: supply loss, pillage, depot, fort and village burn, then
// four fixed words.

void TFaction::SetScorchEarthInfos(int32_t supplyLoss, int32_t pillage, int32_t villageBurn,
                                   int32_t fortBurn, int32_t depotBurn) {
    // The parameters end with village, fort, depot but the text holds depot, fort, village: the
    // values 1, 2, 3, 4, 5 are stored as "1|2|5|4|3" before the fixed words.
    texts_[ftScorchedEarth] = std::to_string(supplyLoss) + "|" + std::to_string(pillage) + "|" +
                              std::to_string(depotBurn) + "|" + std::to_string(fortBurn) + "|" +
                              std::to_string(villageBurn) +
                              "|Scorched1|Scorched2|Scorched3|Scorched4";
}

// Gives the values back in the parameter order of SetScorchEarthInfos, so "1|2|5|4|3" returns 1,
// 2, 3, 4, 5. With fewer than five fields the result is false and all values are 0.
bool TFaction::GetScorchEarthInfos(std::array<int32_t, 5>& values) const {
    values.fill(0);
    const auto fields = SplitFieldsEach(texts_[ftScorchedEarth], '|');
    if (fields.size() < static_cast<size_t>(ScorchedFieldCount)) return false;
    std::array<int32_t, 5> text{};
    // A field that is no number counts as 0 without failing the call. The reset is needed because
    // a failed parse can leave leading digits behind.
    for (size_t i = 0; i < text.size(); ++i)
        if (!upgradesParseInt(std::string(fields[i]), text[i])) text[i] = 0;
    // Text order: supply, pillage, depot, fort, village.
    values = {text[0], text[1], text[4], text[3], text[2]};
    return true;
}

// ---------------------------------------------------------------------------
// Element counts over the whole army

namespace {
// Walks groups, units and elements for the counts below. Elements without a model are passed over,
// so pred always gets a real one.
template <typename Pred>
int32_t upgradesCountElements(const std::vector<std::unique_ptr<TGroup>>& groups, Pred pred) {
    int32_t n = 0;
    for (const auto& g : groups)
        for (int32_t u = 0; u < g->Count(); ++u) {
            const TUnit* unit = g->Get(u);
            for (int32_t e = 0; e < unit->Count(); ++e) {
                const TSubUnit* element = unit->Get(e);
                const TModel* m = element ? element->GetModel() : nullptr;
                if (m && pred(*m)) ++n;
            }
        }
    return n;
}
}  // namespace

int32_t TFaction::CountLandElements(bool withoutLeaders) const {
    return upgradesCountElements(groups_, [&](const TModel& m) {
        // Domain 0 is counted here and domain 2 in CountNavalElements; an element of another
        // domain is in neither count.
        return m.Domain == 0 && !(withoutLeaders && m.IsLeader());
    });
}

int32_t TFaction::CountNavalElements(bool withoutLeaders) const {
    return upgradesCountElements(groups_, [&](const TModel& m) {
        return m.Domain == 2 && !(withoutLeaders && m.IsLeader());
    });
}

int32_t TFaction::CountElementsInFamilies(const TByteSet& families) const {
    return upgradesCountElements(groups_, [&](const TModel& m) {
        // The range test must come first, as the cast would turn a negative family into a huge
        // index.
        return m.Family >= 0 && m.Family < 256 && families.test(static_cast<size_t>(m.Family));
    });
}

int32_t TFaction::GetNumOfSubUnitsAttrib(const std::string& attribute) const {
    return upgradesCountElements(groups_,
                                 [&](const TModel& m) { return m.HasAttribute(attribute); });
}

void TFaction::SetMapOffset(int32_t value) {
    if (ints_[fiMapOffsetX] != value) ints_[fiMapOffsetX] = value;
}
