#include "game/UMapAleas.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UStackCohesion.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMapAleaDef.h"
#include "gamedb/UModel.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"
#include "world/UWeather.h"

namespace {

constexpr char EntrySeparator = '\xA7';
constexpr const char* Placeholders =
    "MAPlaceholder1|MAPlaceholder2|MAPlaceholder3|MAPlaceholder4|MAPlaceholder5|MAPlaceholder6|";
constexpr int EntryFieldCount = 10;

// A region UID the hazards may act on: within the region definitions, and
// above 0 while "sysErroneousZero" says that region 0 stands for an error.
bool validRegion(int32_t region) {
    const int32_t lowest = Settings().sysErroneousZero ? 1 : 0;
    return region >= lowest && region <= TMap::RegionCount() - 1;
}

// The loss factor (percent) of a faction's AI level.
int32_t aiLossFactor(const TFaction* faction) {
    switch (faction ? faction->GetAILevel() : 0) {
        case 2:
            return 50;
        case 3:
            return 30;
        case 4:
            return 15;
        default:
            return 100;
    }
}

// RandomRound(0): its die drawn all the same, with none of the arithmetic
// (nothing lost is the common case of an element struck).
int32_t nothingRounded() {
    Dice(100, false);
    return 0;
}

void appendInt(std::string& out, int32_t value) {
    char digits[12];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// "Group <UID> <name>", written over the text's room: the context of an
// error, set for every stack struck, costs no allocation of its own.
void setGroupContext(std::string& context, const TGroup& g) {
    context.assign("Group ");
    appendInt(context, g.UID);
    context += ' ';
    context += g.GetName();
}

// Builds the stack's flat list of elements (as later readers expect it,
// built again only when its units changed since it was last built) and asks
// the memory at once for what the strike reads of the stack's units and
// elements. Reached through the stack's lists one after another, each of
// those lines would wait for the one before: a stack's elements lie tens
// of lines apart, and the hazards of a large game strike thousands of
// stacks. (Large scripted game, hazards' row: 144 -> 116 ms at best, -20 %.)
void fetchStruckStack(TGroup& g) {
    const std::vector<TSubUnit*>& elements = g.CurrentSubUnitList();
    for (int32_t u = 0; u < g.Count(); ++u) {
        const TUnit* unit = g.Get(u);
        __builtin_prefetch(unit);
        __builtin_prefetch(&unit->Fixing);
    }
    for (const TSubUnit* su : elements) {
        __builtin_prefetch(su);
        __builtin_prefetch(&su->Cohesion);
        __builtin_prefetch(&su->Supply);
    }
    // What the walk reads through each unit (its list of elements, its
    // group link), read while the elements' lines are on their way.
    for (int32_t u = 0; u < g.Count(); ++u) {
        const TUnit* unit = g.Get(u);
        __builtin_prefetch(unit->Get(0));
        __builtin_prefetch(unit->GetGroup());
    }
}

}  // namespace

// One attribute's value per model, read once in a hazard pass. An
// element's attributes are its model's (no per-element state enters
// them) and the model definitions do not change during a game, so each
// model's text is searched once instead of once per element.
class TModelAttributeMemo {
public:
    explicit TModelAttributeMemo(std::string name) : name_(std::move(name)) {}

    // Looks through every model once: when none names the attribute, every
    // value is 0 and no element needs to be read. Worth it for a pass over
    // many regions, not for one group's step.
    void ScanModels() {
        const TModels& models = Models();
        noCarrier_ = true;
        for (int32_t i = 0; i < models.Count() && noCarrier_; ++i)
            if (const TModel* m = models.At(i);
                m && plat::findText(m->Attributes, name_) != std::string::npos)
                noCarrier_ = false;
    }

    int32_t Of(const TSubUnit& su) {
        if (noCarrier_) return 0;
        // A model UID outside the list reads model 0 (TSubUnit::GetModel):
        // those share slot 0, the others take their UID's slot.
        const int32_t uid = su.ModelUID;
        const size_t slot =
            uid >= 0 && uid < Models().Count() ? static_cast<size_t>(uid) + 1 : size_t{0};
        if (slot >= known_.size()) {
            known_.resize(slot + 1, false);
            values_.resize(slot + 1, 0);
        }
        if (!known_[slot]) {
            values_[slot] = su.GetAttributeValue(name_);
            known_[slot] = true;
        }
        return values_[slot];
    }

    // The group's elements summed as TGroup::GetAttributeValueSum does.
    int32_t SumOf(const TGroup& group) {
        int32_t sum = 0;
        if (noCarrier_) return sum;
        for (int32_t u = 0; u < group.Count(); ++u) {
            const TUnit* unit = group.Get(u);
            for (int32_t i = 0; i < unit->Count(); ++i) sum = SaturatingAdd(sum, Of(*unit->Get(i)));
        }
        return sum;
    }

private:
    std::string name_;
    bool noCarrier_ = false;
    std::vector<bool> known_;
    std::vector<int32_t> values_;
};

// ---------------------------------------------------------------------------
// TMapAlea

TMapAlea::TMapAlea(TMapAleas* owner, bool active, int32_t areaUID, int32_t typeUID)
    : Owner(owner), TypeUID(typeUID), Active(active), AreaUID(areaUID) {
    if (typeUID != -1)
        if (const TMapAleaDef* def = GetDef()) Name = def->Name;
}

TGameSim* TMapAlea::game() const {
    return Owner ? Owner->Sim : nullptr;
}

TMapAleaDef* TMapAlea::GetDef() const {
    const TGameSim* sim = game();
    const TMapAleaDefs* defs = sim ? GameDB().MapAleaDefs.get() : nullptr;
    if (defs && TypeUID >= 0 && TypeUID < defs->Count()) return defs->At(TypeUID);
    // The type comes from a saved game or a script: reported as an error,
    // never as a stop of the program.
    AddToLog({TMapAleaDefs::Rules.GetTag, TMapAleaDefs::Rules.RangeMessage, TypeUID,
              defs ? defs->Count() - 1 : -1},
             lsError, loPadFirst, MainChannel);
    return nullptr;
}

TFaction* TMapAlea::GetOwnFaction() const {
    const TMapAleaDef* def = GetDef();
    if (!def || def->Effect_OwnFaction.empty()) return nullptr;
    const TGameSim* sim = game();
    if (!sim || !sim->Factions) return nullptr;
    return sim->Factions->GetFactionByTag(def->Effect_OwnFaction, false);
}

bool TMapAlea::IsActiveIn(int32_t regionUID) const {
    return !DisabledRegions.Contains(regionUID);
}

void TMapAlea::SetActiveIn(int32_t regionUID, bool active) {
    if (IsActiveIn(regionUID) == active) return;
    if (active)
        DisabledRegions.Remove(regionUID);
    else
        DisabledRegions.Add(regionUID);
}

std::string TMapAlea::Serialize() const {
    if (AreaUID == -1) {
        WriteLogLine({"TMapAlea.Serialize", "AreaUID is not initialized."}, 2, false, false,
                     MainChannel);
        return std::string();
    }
    if (TypeUID == -1) {
        WriteLogLine({"TMapAlea.Serialize", "TypeUID is not initialized."}, 2, false, false,
                     MainChannel);
        return std::string();
    }
    std::string text =
        std::to_string(AreaUID) + "|" + std::to_string(TypeUID) + "|" + (Active ? "1" : "0") + "|";
    if (DisabledRegions.Empty()) {
        text += "NULL";
    } else {
        for (int32_t region : DisabledRegions) text += std::to_string(region) + " ";
    }
    return text + "|" + Placeholders;
}

bool TMapAlea::UnSerialize(const std::string& text) {
    const int count = CountFields(text, '|');
    if (count != EntryFieldCount) {
        WriteLogLine({"TMapAlea.UnSerialize", "Expected count is", EntryFieldCount, "found", count,
                      "in", text},
                     2, false, false, MainChannel);
        return false;
    }
    AreaUID = ExtractFieldInt(text, 1, '|', true, 0);
    TypeUID = ExtractFieldInt(text, 2, '|', true, 0);
    Active = ExtractFieldInt(text, 3, '|', true, 0) == 1;
    DisabledRegions.Clear();
    const std::string regions = ExtractField(text, 4, '|', true);
    if (regions != "NULL") {
        TStringList parts;
        SplitToList(regions, parts, ' ', true);
        for (const std::string& part : parts.Lines())
            if (!part.empty()) DisabledRegions.Add(StrToIntSafe(part, true, 0));
    }
    // An entry of a type the game does not define could never act: GetDef
    // has reported it, and the entry is dropped.
    const TMapAleaDef* def = GetDef();
    if (!def) return false;
    Name = def->Name;
    return true;
}

void TMapAlea::ApplyEffects(int32_t regionUID, TGroup* group) {
    TModelAttributeMemo elementAttr("*MapAlea" + std::to_string(TypeUID) + "*");
    TModelAttributeMemo protectAttr("*ProtectMapAlea" + std::to_string(TypeUID) + "*");
    if (regionUID == -1) {
        elementAttr.ScanModels();
        protectAttr.ScanModels();
        if (AreaUID > Areas().Count() - 1) {
            AddToLog({"TMapAlea.ApplyEffects", "Erroneous Area UID", AreaUID}, lsError, loPadFirst,
                     MainChannel);
            return;
        }
        if (AreaUID < 0) {
            const int32_t last = TMap::RegionCount() - 1;
            for (int32_t r = Settings().sysErroneousZero ? 1 : 0; r <= last; ++r)
                ApplyEffectsSingle(r, group, elementAttr, protectAttr);
            return;
        }
        // The area's list comes from a data file: each region is checked
        // before it is used, and a bad one is reported and passed over.
        const TArea* area = Areas().Get(AreaUID);
        if (!area) return;
        const std::vector<int32_t> regions = area->Values();
        for (size_t k = 0; k < regions.size(); ++k) {
            const int32_t r = regions[k];
            if (!validRegion(r)) {
                AddToLog({"TMapAlea.ApplyEffects", "Erroneous Region UID", r}, lsError, loPadFirst,
                         MainChannel);
                continue;
            }
            ApplyEffectsSingle(r, group, elementAttr, protectAttr);
        }
        return;
    }
    if (!validRegion(regionUID)) {
        AddToLog({"TMapAlea.ApplyEffects", "Erroneous Region UID", regionUID}, lsError, loPadFirst,
                 MainChannel);
        return;
    }
    ApplyEffectsSingle(regionUID, group, elementAttr, protectAttr);
}

void TMapAlea::ApplyEffectsSingle(int32_t regionUID, TGroup* group,
                                  TModelAttributeMemo& elementAttr,
                                  TModelAttributeMemo& protectAttr) {
    std::string context = "init";
    // The stack being struck, named in the context only if a failure is
    // logged: reading each struck stack's name would cost a trip to memory
    // per stack. Its faction's list tells whether it still stands then.
    const TGroup* struckGroup = nullptr;
    const TFaction* struckFaction = nullptr;
    int32_t struckUID = -1;
    try {
        if (!validRegion(regionUID)) {
            AddToLog({"TMapAlea.ApplyEffectsSingle", "Erroneous Region UID", regionUID}, lsError,
                     loPadFirst, MainChannel);
            return;
        }
        TGameSim* sim = game();
        const TMapAleaDef* d = GetDef();
        if (!sim || !d || !sim->RegionCmns) return;
        const TRegionCmns& regions = *sim->RegionCmns;

        // 1. Weather.
        const int32_t weather = sim->Weather ? sim->Weather->GetWeather(regionUID) : 0;
        if (d->MinWeather != -1 && weather < d->MinWeather) return;
        if (d->MaxWeather != -1 && weather > d->MaxWeather) return;
        // 2. Switched off here.
        if (!IsActiveIn(regionUID)) return;
        // 3. Elements standing in the region.
        auto countElements = [&] {
            return regions.GetGroupsNb(-1, nullptr, true, TRegionCmns::SkipLoneLeaders, 0,
                                       TRegionCmns::AnyRelation, regionUID);
        };
        int32_t elements = -1;
        if (d->MinSUTrigger > 0) {
            elements = countElements();
            if (elements < d->MinSUTrigger) return;
        }
        TRegionCmn* record = regions.Get(regionUID);
        if (!record) return;

        // 4. At most Effect_MaxOccurs elements are struck in one pass.
        int32_t struck = 0;
        // 5. The groups, last first. A script run for one group may remove
        // others from the list: the list is read again at each step, the
        // index kept within it and a group met again is not struck twice.
        // Few groups stand in one region: a list, searched, costs no
        // allocation per group as a hash set would.
        std::vector<const TGroup*> met;
        met.reserve(static_cast<size_t>(record->Groups.Count()));
        for (int32_t i = record->Groups.Count() - 1; i >= 0; --i) {
            if (i >= record->Groups.Count()) {
                i = record->Groups.Count();
                continue;
            }
            TGroup* g = record->Groups.Get(i);
            // The next stack's own lines, on their way while this one is
            // struck.
            if (i > 0) __builtin_prefetch(record->Groups.Get(i - 1));
            if (std::find(met.begin(), met.end(), g) != met.end()) continue;
            met.push_back(g);
            if (struck >= d->Effect_MaxOccurs) return;
            TFaction* faction = g->GetFaction();
            if (Settings().aiLocalInterestMoveCost && faction && faction->GetAILevel() > 1 &&
                faction->AIGuide.GetInterest(regionUID) <= 1) {
                AddToLog({"TMapAlea.ApplyEffectsSingle", g->UID, g->GetName(),
                          "is spared any effect, as the region is forbidden for AI."},
                         lsInfo, loPadFirst, MainChannel);
                continue;
            }
            bool reported = false;
            if (group && g != group) continue;
            struckGroup = g;
            struckFaction = faction;
            struckUID = g->UID;

            const int32_t protection = protectAttr.SumOf(*g);
            if (d->RgnProbaChgPerSU != 0 && elements == -1) elements = countElements();
            const int32_t roll = Dice(100);
            const int64_t chance =
                static_cast<int64_t>(d->RegionProba) +
                RoundHalfEven(
                    static_cast<double>(static_cast<int64_t>(d->RgnProbaChgPerSU) * elements) /
                    100.0) -
                protection;
            if (chance < roll) continue;

            // The group's flat list, as later readers expect it: built again
            // only when its units changed since it was last built.
            fetchStruckStack(*g);
            const int32_t factor = aiLossFactor(faction);
            // The leaders' maxima, each worked out once for the stack: the
            // strike changes nothing they read.
            std::optional<TStackMaxCohesion> maxima;
            // The elements in unit order, walked through the group's own
            // units: nothing below adds or removes one, and each element's
            // unit is the one holding it (no search through the faction).
            for (int32_t u = 0; u < g->Count() && struck < d->Effect_MaxOccurs; ++u) {
                TUnit* holder = g->Get(u);
                for (int32_t e = 0; e < holder->Count(); ++e) {
                    TSubUnit* su = holder->Get(e);
                    if (struck >= d->Effect_MaxOccurs) break;
                    const int32_t own = elementAttr.Of(*su);
                    if ((d->Effect_OnlyIfAttrib && own == 0) || own >= 100) continue;
                    const int64_t exposure = std::max<int64_t>(0, 100 - int64_t{own});  // percent
                    TUnit* unit = su->ParentUnitUID == -1 ? nullptr : holder;
                    // The cohesion the rules read is worked out once here: the
                    // state summed before the strike reuses it.
                    const int32_t cohesion = su->GetCohesion();
                    auto stateSum = [&](int64_t cohesionNow) {
                        return cohesionNow + su->Hits + su->Supply + (unit ? unit->Fixing : 0);
                    };
                    const int64_t before = stateSum(cohesion);
                    auto loss = [&](int64_t base, int32_t percent) {
                        const int64_t hundredths = base * percent;
                        if (hundredths == 0) return nothingRounded();
                        return RandomRound(static_cast<double>(hundredths) / 100.0 *
                                           static_cast<double>(exposure) / 100.0 * factor / 100.0);
                    };
                    const bool leader = su->IsLeader();
                    const int32_t cohesionLost = loss(cohesion, d->Effect_CohLossPerc);
                    // A leader's cohesion is always its most.
                    if (leader) {
                        if (!maxima) maxima.emplace(*g);
                        su->SetCohesion(cohesion, maxima->Facts());
                    } else if (const int32_t kept = std::max(0, cohesion - cohesionLost);
                               kept != su->Cohesion) {
                        // Nothing lost leaves the stack's settled cohesion
                        // as it was.
                        su->StoreCohesion(kept);
                    }
                    // No share of the most hits is lost without a percentage
                    // (the die is drawn all the same).
                    const int64_t maxHits = d->Effect_HitLossPerc == 0 ? 0 : su->MaxHits();
                    su->SetHits(su->Hits - loss(maxHits, d->Effect_HitLossPerc));
                    if (leader || !d->Effect_CanKill) su->SetHits(std::max(1, su->Hits));
                    // Supply never falls below nothing.
                    su->Supply = std::max(0, su->Supply - loss(su->Supply, d->Effect_SupLossPerc));
                    if (unit && unit->Fixing >= 0)
                        unit->Fixing = std::max(
                            unit->Fixing, d->Effect_LockDuration * exposure == 0
                                              ? nothingRounded()
                                              : RandomRound(static_cast<double>(
                                                                d->Effect_LockDuration * exposure) /
                                                            100.0));
                    ++struck;
                    if (!d->Effect_UnitDesc.empty() && stateSum(su->GetCohesion()) != before &&
                        !reported && faction) {
                        reported = true;
                        faction->Events.MakeTextEvent(d->Effect_UnitDesc, regionUID, 2,
                                                      g->GetName(), g->GetStartRegionName(), "",
                                                      "");
                    }
                }
            }

            if (g->Count() > 0 && !d->Effect_ScriptFileName.empty()) {
                const int32_t uid = g->UID;
                const uint64_t removedBefore = faction ? faction->GroupsRemoved() : 0;
                d->TriggerScript(sim, g->StartSubSpace, g);
                // The script may have removed the group itself: the list is
                // searched only when a group has left it.
                if (!faction ||
                    (faction->GroupsRemoved() != removedBefore && !faction->HasGroup(g)) ||
                    g->UID != uid)
                    continue;
            }

            // Clean-up: destroyed elements are recorded as losses.
            if (faction) faction->LossCause = 0;
            for (int32_t u = g->Count() - 1; u >= 0; --u) {
                TUnit* unit = g->Get(u);
                if (unit->PurgeDestroyedSubUnits(false) != 1) continue;
                struckGroup = nullptr;
                setGroupContext(context, *g);
                context += " Cleanup ";
                appendInt(context, UID);
                context += ' ';
                context += unit->GetName();
                g->DeleteUnit(unit, true);
            }
            if (faction) {
                if (g->Count() == 0) {
                    TGroup* dead = g;
                    faction->KillGroup(dead, true);
                }
                faction->LossCause = 6;
                faction->ReportLosses();
            }
        }
    } catch (const std::exception& e) {
        if (struckGroup) {
            // Named only while its faction still holds it.
            context.assign("Group ");
            appendInt(context, struckUID);
            context += ' ';
            if (struckFaction && struckFaction->HasGroup(struckGroup) &&
                struckGroup->UID == struckUID)
                context += struckGroup->GetName();
        }
        AddToLog({"TMapAlea.ApplyEffectsSingle", "Exception caught:", e.what(), context}, lsError,
                 loPadFirst, MainChannel);
    }
}

// ---------------------------------------------------------------------------
// TMapAleas

TMapAleas::TMapAleas(TGameSim* owner) : Sim(owner) {
    if (!owner)
        AddToLog({"TMapAleas.Create", "Owner is not TGameSim"}, lsCritical, loPadFirst,
                 MainChannel);
}

TMapAlea* TMapAleas::Get(int32_t index) const {
    if (index >= 0 && index < Count()) return static_cast<TMapAlea*>(Items(index));
    AddToLog({"TMapAleas.Get", "MapAleas Index out of range (Index/MaxIndex):", index, Count() - 1},
             lsCritical, loPadFirst, MainChannel);
    return Count() > 0 ? static_cast<TMapAlea*>(Items(0)) : nullptr;
}

bool TMapAleas::Exists(int32_t areaUID, int32_t typeUID) const {
    return Find(areaUID, typeUID) != nullptr;
}

TMapAlea* TMapAleas::Find(int32_t areaUID, int32_t typeUID) const {
    for (const auto& item : items_) {
        auto* entry = static_cast<TMapAlea*>(item.get());
        if (entry->AreaUID == areaUID && entry->TypeUID == typeUID) return entry;
    }
    return nullptr;
}

bool TMapAleas::Remove(int32_t areaUID, int32_t typeUID) {
    TMapAlea* entry = Find(areaUID, typeUID);
    if (!entry) return false;
    Delete(IndexOf(entry));
    return true;
}

std::string TMapAleas::Serialize() const {
    if (Count() == 0) return "NULL";
    std::string text;
    for (const auto& item : items_)
        text += static_cast<const TMapAlea*>(item.get())->Serialize() + EntrySeparator;
    return text;
}

void TMapAleas::UnSerialize(const std::string& text) {
    Clear();
    if (text == "NULL") return;
    // Field i of the text with runs of separators counted as one, for i up
    // to the number of fields; fields past the last run are empty (and
    // dropped, logged, by the entry). Split in one pass: a saved text of
    // many entries must not cost the square of its length.
    const int count = CountFields(text, EntrySeparator);
    const std::vector<std::string> fields = SplitFieldsMerged(text, EntrySeparator);
    for (int i = 1; i <= count; ++i) {
        auto entry = std::make_unique<TMapAlea>(this, false, -1, -1);
        const size_t at = static_cast<size_t>(i - 1);
        if (entry->UnSerialize(at < fields.size() ? fields[at] : std::string()))
            Add(std::move(entry));
    }
}
