// Selecting forces: a group or unit by UID or bind name, a random unit of
// an area, the most numerous group, and the elements (sub-units) gathered
// over regions under some thirty options.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobClasses.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

using scriptact::Fail;
using scriptact::HasOption;

namespace {
// A parameter read as a UID, else as a bind name's first value.
int32_t uidOrBind(const TScriptEngine& e, const std::string& param) {
    // A number is trimmed and converted directly, with -1 as the fallback; any other text goes to
    // BindUID. SelectGroups and SelectUnits use this on each parameter, so a script may mix "12"
    // and a bind name in one list.
    if (IsNumeric(param)) return StrToIntSafe(plat::trim(param), true, -1);
    return e.BindUID(param);
}

// The faction's record of the region where the group stands; none off the
// main map (no record is made there).
TRegion* groupRegion(TGroup& group) {
    TFaction* f = group.GetFaction();
    const int32_t uid = group.StartSubSpace;
    // The bounds are tested before Fetch, so a group without a faction, or one standing below 0 or
    // at RegionCount and beyond, gets no record. Callers must take nullptr as an ordinary result.
    if (!f || uid < 0 || uid >= TMap::RegionCount()) return nullptr;
    return f->Regions.Fetch(uid, true);
}
}  // namespace

// Makes the unit current and derives the rest from it: its group, the group's faction and the
// record of the region where that group stands. A unit without a group supplies its own faction
// and clears the selected region, since SetSelectedRegion then gets nullptr. The region joins
// RegionList only when withList is set; SelectSubUnits passes false because it rebuilds that list
// itself.
void TScriptEngine::SelectForce(TUnit& unit, bool withList) {
    CurrentUnit = &unit;
    CurrentGroup = unit.GetGroup();
    CurrentFaction = CurrentGroup ? CurrentGroup->GetFaction() : unit.GetFaction();
    TRegion* record = CurrentGroup ? groupRegion(*CurrentGroup) : nullptr;
    SetSelectedRegion(record);
    if (withList && record) RegionList.Add(record->UID);
}

// Resolves the parameters one after another, each look-up replacing CurrentGroup, so the last one
// decides: with "5" and "9" the look-up of 9 stands, and if it gives no group, the one found for 5
// is lost too. The result is the number of errors, 0 meaning success.
int32_t TScriptEngine::SelectGroups(const plat::TStringList& params) {
    if (!CurrentFaction)
        return Fail(*this, {"=> SelectGroups, at least one faction must be selected"});
    int32_t uid = 0;
    for (const std::string& p : params.Lines()) {
        uid = uidOrBind(*this, p);
        CurrentGroup = CurrentFaction->GetGroupByUID(uid, true);
    }
    int32_t errors = 0;
    if (CurrentGroup)
        Report({"SelectGroups, 1 Group selected:", CurrentGroup->GetName()});
    else
        errors += Fail(*this, {"=> SelectGroups, no groups selected, criteria: ", uid});
    if (params.Empty()) errors += Fail(*this, {"=> SelectGroups, no valid parameter"});
    return errors;
}

// Works like SelectGroups one level down: units are sought only inside CurrentGroup, so a group
// has to be selected first. Each parameter overwrites CurrentUnit and the last one stands.
// CurrentFaction and the selected region are left as they were.
int32_t TScriptEngine::SelectUnits(const plat::TStringList& params) {
    if (!CurrentGroup) return Fail(*this, {"=> SelectUnits, at least one group must be selected"});
    int32_t uid = 0;
    for (const std::string& p : params.Lines()) {
        uid = uidOrBind(*this, p);
        CurrentUnit = CurrentGroup->GetUnitByUID(uid, false);
    }
    int32_t errors = 0;
    if (CurrentUnit)
        Report({"SelectUnits, 1 Unit selected:", CurrentUnit->GetName()});
    else
        errors += Fail(*this, {"=> SelectUnits, no units selected, criteria: ", uid});
    if (params.Empty()) errors += Fail(*this, {"=> SelectUnits, no valid parameter"});
    return errors;
}

// Collects the UIDs of the faction's units over the area's regions, narrows them to one subtype if
// asked, and draws one from a random bag. On success only CurrentUnit changes; the current group,
// faction and region stay. Finding no candidate is not an error: the call returns 0 and the
// earlier unit remains selected.
int32_t TScriptEngine::SelectUnitInArea(const plat::TStringList& params) {
    if (!CurrentFaction)
        return Fail(*this, {"=> SelectUnitInArea, at least one faction must be selected"});
    if (params.Count() != 3)
        return Fail(*this, {"=> SelectUnitInArea, erroneous number of params", params.Count(),
                            "Syntax: SelUnitsInArea AreaUID [; SubTypeUID][; HomeAreaUID]"});
    int32_t areaUID = -1;
    if (IsNumeric(params[0])) areaUID = StrToIntSafe(plat::trim(params[0]), true, -1);
    if (areaUID < 0)
        return Fail(*this, {"=> SelectUnitInArea, First parameter must be an area UID"});
    if (Settings().FullDebug)
        return Fail(*this, {"=> SelectUnitInArea, This command is deprecated, use PickUnit"});
    const TArea* area = Areas().At(areaUID);
    if (!area) return Fail(*this, {"=> SelectUnitInArea, Unknown Area, UID:", areaUID});
    const int32_t subType = scriptact::IntOr(plat::trim(params[1]), -1);
    std::vector<int32_t> uids;
    for (int32_t i = 0; i < area->Count(); ++i) {
        const TRegion* record = CurrentFaction->Regions.Fetch(area->Items(i), false);
        if (!record) continue;
        TIntList units;
        record->GetUnitList(units, true);
        for (int32_t k = 0; k < units.Count(); ++k) uids.push_back(units.Items(k));
    }
    if (subType != -1)
        std::erase_if(uids, [&](int32_t uid) {
            // The UIDs are resolved to units here, and one that gives no unit is removed together
            // with those of another subtype.
            TUnit* u = CurrentFaction->GetUnitByUID(uid, true);
            return !u || u->GetCachedSubType() != subType;
        });
    if (uids.empty()) return 0;
    TRandomBag bag;
    for (int32_t uid : uids) bag.Add(uid, 1, false);
    TUnit* unit = CurrentFaction->GetUnitByUID(bag.Draw(false, false), true);
    if (!unit) return 0;
    CurrentUnit = unit;
    Report({"SelectUnitInArea,", unit->GetName(), "selected"});
    return 0;
}

namespace {

// The options of SelectSubUnits, read once per call.
struct SubUnitFilter {
    // At most one of families and models is filled, as byModels says, since SelectSubUnits refuses
    // both options together. For domains, tags, attributes and generations an empty list means no
    // restriction; for families and models anyKind says so instead.
    std::vector<int32_t> families, models, domains;
    bool anyKind = true;  // neither families nor models, or -1 among them
    bool byModels = false;
    std::vector<std::string> tags, attributes, generations;
    bool preserveCMN = false, onlyFixed = false, onlyNotFixed = false, onlyPerm = false,
         onlyNotPerm = false;
    bool everyOne = false, enemy = false, enemyNeutral = false, friendOnly = false,
         friendAndSelf = false;
    std::string uniqueName;
    bool besieged = false, besieging = false, ghqCommand = false, hqCommand = false;
    bool useHealth = false;
    int32_t hitsMin = 0, hitsMax = 100, cohMin = 0, cohMax = 100;
    bool useTrench = false, useSupply = false, useAmmo = false;
    int32_t trenchMin = 0, trenchMax = 999, supplyMin = 0, supplyMax = 999, ammoMin = 0,
            ammoMax = 999;
    bool readsModel = true;
};

// The words of the option's parameter after the option word; "$" aliases
// replaced when asked.
std::vector<std::string> optionWords(TScriptEngine& e, const std::string& param, bool aliases) {
    // SplitWords fills the engine's shared word slots, so the words are copied out before another
    // line is split. Counting starts at 1, past the option word, and ends at the first empty slot
    // or after WordSlots words: "Family 3 7" gives "3" and "7".
    std::vector<std::string> out;
    e.SplitWords(param);
    for (int32_t n = 1; n <= TScriptEngine::WordSlots && !e.Word(n).empty(); ++n) {
        std::string w = e.Word(n);
        if (aliases) TFileParser::ReplaceAliasesInLine(w);
        out.push_back(w);
    }
    return out;
}

int32_t wordInt(const std::string& w, int32_t def) {
    return StrToIntSafe(plat::trim(w), true, def);
}

// The first parameter containing any of the words.
std::string findAny(const plat::TStringList& params, std::initializer_list<const char*> words) {
    // The words are tried in the order given, so an earlier word beats an earlier parameter: a
    // parameter found by "Families" is returned even if one that holds only "Family" stands before
    // it.
    for (const char* w : words)
        if (std::string p = TScriptEngine::FindParam(w, params); !p.empty()) return p;
    return "";
}

// A "Region" option: the trimmed parameter begins with the word and the
// next character is no letter ("Regions" is another word).
std::string regionParam(const plat::TStringList& params) {
    for (const std::string& raw : params.Lines()) {
        const std::string p = plat::trim(raw);
        if (p.size() < 6 || !plat::sameText(p.substr(0, 6), "Region")) continue;
        // The cast keeps std::isalpha defined for characters above 127, which are negative where
        // char is signed. "Region 12" and a bare "Region" pass; "RegionList" does not.
        if (p.size() > 6 && std::isalpha(static_cast<unsigned char>(p[6]))) continue;
        return p;
    }
    return "";
}

bool passesGroup(const SubUnitFilter& f, const TFaction& selected, TGroup& g) {
    // Every faction's groups, without a relation to test: the owner is not
    // needed (a whole-map selection spares a read of every group).
    if (f.everyOne && !f.enemy && !f.enemyNeutral && !f.friendOnly && !f.friendAndSelf) return true;
    const TFaction* owner = g.GetFaction();
    const int32_t uid = owner ? owner->GetUID() : -1;
    const bool self = owner == &selected;
    // With neither EveryOne nor a relation option, only the selecting faction's own groups pass.
    // The tests after this one can only narrow further, so EveryOne with Enemy leaves just the
    // enemies.
    if (!f.everyOne && !f.enemy && !f.friendOnly && !f.friendAndSelf && !self) return false;
    if (f.enemy && !selected.IsEnemyByUID(uid)) return false;
    if (f.enemyNeutral && selected.IsFriendByUID(uid)) return false;
    if (f.friendOnly && (self || !selected.IsFriendByUID(uid))) return false;
    if (f.friendAndSelf && !self && !selected.IsFriendByUID(uid)) return false;
    return true;
}

// Both ends are included and the value is not rounded: 37.5 passes 30 to 40 but fails 38 to 50.
bool within(double v, int32_t lo, int32_t hi) {
    return v >= lo && v <= hi;
}

// Runs the tests on one element in turn and stops at the first that fails. m stays nullptr when
// readsModel is false, and the family, attribute, generation and domain tests dereference it
// unchecked; they rely on SelectSubUnits setting readsModel whenever one of those lists is in use.
// A new test that reads the model has to be added to that condition as well.
bool passesElement(const SubUnitFilter& f, TGroup& g, TSubUnit& e) {
    // The model is looked up only where an option reads it, or where it
    // may be missing (no model 0 to fall back on).
    const TModel* m = nullptr;
    if (f.readsModel) {
        m = e.GetModel();
        if (!m) return false;
    }
    TUnit* u = e.GetUnit();
    if (!u) return false;
    if (!f.anyKind) {
        const std::vector<int32_t>& list = f.byModels ? f.models : f.families;
        const int32_t v = f.byModels ? e.ModelUID : m->Family;
        if (std::find(list.begin(), list.end(), v) == list.end()) return false;
    }
    if (!f.tags.empty()) {
        const std::string tag = e.GetNationTag(f.preserveCMN);
        if (std::none_of(f.tags.begin(), f.tags.end(),
                         [&](const std::string& t) { return plat::sameText(t, tag); }))
            return false;
    }
    if (!f.attributes.empty() &&
        std::none_of(f.attributes.begin(), f.attributes.end(), [&](const std::string& a) {
            // The word is searched for inside the model's Attributes text, so a short word also
            // matches within a longer one; a generation, by contrast, must be equal as a whole.
            return plat::findText(m->Attributes, a) != std::string::npos;
        }))
        return false;
    if (!f.generations.empty() &&
        std::find(f.generations.begin(), f.generations.end(), m->Generation) == f.generations.end())
        return false;
    if (!f.domains.empty() &&
        std::find(f.domains.begin(), f.domains.end(), m->Domain) == f.domains.end())
        return false;
    if (f.onlyFixed || f.onlyNotFixed || f.onlyPerm || f.onlyNotPerm) {
        // The unit's fixing is read only when asked for: it lies on a line
        // of the unit nothing else here reads.
        const int32_t fix = u->Fixing;
        const bool perm = fix == 999 || fix == -999;
        // onlyFixed accepts any value but 0, the permanent ones included. Combined with
        // onlyNotPerm it leaves units that are fixed but not permanently: 3 passes, 0 fails the
        // first test and 999 the last.
        if ((f.onlyFixed && fix == 0) || (f.onlyNotFixed && fix != 0) || (f.onlyPerm && !perm) ||
            (f.onlyNotPerm && perm))
            return false;
    }
    if (!f.uniqueName.empty() && !plat::sameText(e.GetName(), f.uniqueName)) return false;
    // The siege tests ask about the group, so all its elements share the answer. The two command
    // tests below compare addresses and each let at most one element of a group through.
    if (f.besieged && !g.IsBesieged()) return false;
    if (f.besieging && !g.IsBesiegingUnopposed()) return false;
    if (f.ghqCommand && g.GetGHQLeader() != &e) return false;
    if (f.hqCommand && g.GetHQLeader() != &e) return false;
    if (f.useHealth && (!within(e.GetHitsPercent(), f.hitsMin, f.hitsMax) ||
                        !within(e.GetCohesionPercent(), f.cohMin, f.cohMax)))
        return false;
    if (f.useTrench && !within(g.Trench, f.trenchMin, f.trenchMax)) return false;
    // The percentage is computed in double, and the store is raised to at least 1 so that an
    // element without one causes no division by zero: 3 of 8 gives 37.5, 0 of 0 gives 0. A stock
    // above its store exceeds 100, which the default upper bound of 999 still admits.
    if (f.useSupply &&
        !within(e.Supply * 100.0 / std::max(1, e.SupplyStore()), f.supplyMin, f.supplyMax))
        return false;
    if (f.useAmmo && !within(e.Ammo * 100.0 / std::max(1, e.AmmoStore()), f.ammoMin, f.ammoMax))
        return false;
    return true;
}

}  // namespace

// Reads the options into a filter, gathers the groups of the wanted regions, tests their elements
// and then moves the engine's current selection to the last element found. RegionList plays two
// parts: during the call it holds the regions to search, and afterwards, unless noSelectorUpd is
// given, the regions where something was found. Past the faction check the old element list is
// emptied before any option is read, so a failing call leaves no elements selected. Returns the
// number of errors.
int32_t TScriptEngine::SelectSubUnits(const plat::TStringList& params) {
    if (!CurrentFaction) return Fail(*this, {"=> SelectSubUnits, no faction selected"});
    SelectedSubUnits.clear();
    RegionList.Clear();
    const bool noUpdate = HasOption("noSelectorUpd", params);
    int32_t errors = 0;
    TGroup* onlyGroup = nullptr;
    // Each region once: a whole-map selection holds tens of thousands of
    // elements over a few thousand regions.
    std::vector<int32_t> selectedRegions;
    std::vector<bool> listed(static_cast<size_t>(std::max(0, TMap::RegionCount())), false);
    auto noteRegion = [&](int32_t uid) {
        if (uid >= 0 && uid < static_cast<int32_t>(listed.size())) {
            if (listed[static_cast<size_t>(uid)]) return;
            listed[static_cast<size_t>(uid)] = true;
        } else if (std::find(selectedRegions.begin(), selectedRegions.end(), uid) !=
                   selectedRegions.end()) {
            return;
        }
        selectedRegions.push_back(uid);
    };
    // Every check that fails goes to the end, which still updates the
    // selection (an empty one).
    [&] {
        // An Area option takes precedence over a Region one. Without either, RegionList stays
        // empty, which further down means the current group or the whole map.
        const std::string areaParam = FindParam("Area", params);
        const std::string regionText = regionParam(params);
        if (!areaParam.empty()) {
            const std::vector<std::string> w = optionWords(*this, areaParam, false);
            if (w.empty()) {
                errors += Fail(*this, {"=> SelectSubUnits, Area specified but no Area UID"});
                return;
            }
            std::string value = w[0];
            if (value.size() > 1) TFileParser::ReplaceAliasesInLine(value);
            const TArea* area = Areas().At(wordInt(value, -1));
            if (!area) {
                errors += Fail(*this, {"=> SelectSubUnits, Area names no area:", value});
                return;
            }
            for (int32_t i = 0; i < area->Count(); ++i) RegionList.Add(area->Items(i));
        } else if (!regionText.empty()) {
            // The text after the six letters is the UID: "Region 12" gives 12. A bare "Region"
            // stands for the selected region, if there is one.
            std::string value = plat::trim(regionText.substr(6));
            if (value.size() > 1) TFileParser::ReplaceAliasesInLine(value);
            const int32_t uid =
                value.empty() && SelectedRegion() ? SelectedRegionUID() : wordInt(value, 0);
            if (uid < 0 || uid >= TMap::RegionCount()) {
                errors += Fail(*this, {"=> SelectSubUnits, Region outside the map:", uid});
                return;
            }
            RegionList.Add(uid);
        }
        SubUnitFilter f;
        const std::string famParam = findAny(params, {"Families", "Family"});
        const std::string modParam = FindParam("Model", params);
        if (!famParam.empty() && !modParam.empty()) {
            errors += Fail(*this,
                           {"=> SelectSubUnits, You must select either by Families or by Models."});
            return;
        }
        if (!famParam.empty() || !modParam.empty()) {
            f.byModels = !modParam.empty();
            std::vector<int32_t>& list = f.byModels ? f.models : f.families;
            f.anyKind = false;
            for (const std::string& w :
                 optionWords(*this, f.byModels ? modParam : famParam, true)) {
                const int32_t v = wordInt(w, 0);
                // A -1 lifts the restriction whatever else is listed: with "Family 3 -1" the list
                // already holds 3, but anyKind is true and passesElement does not look at it.
                if (v == -1) {
                    f.anyKind = true;
                    break;
                }
                list.push_back(v);
            }
        }
        if (std::string p = FindParam("FactionTag", params); !p.empty())
            f.tags = optionWords(*this, p, false);
        f.preserveCMN = HasOption("PreserveCMN", params);
        if (std::string p = FindParam("Attribute", params); !p.empty())
            f.attributes = optionWords(*this, p, false);
        if (std::string p = FindParam("Generation", params); !p.empty())
            f.generations = optionWords(*this, p, false);
        if (std::string p = FindParam("Domain", params); !p.empty())
            for (const std::string& w : optionWords(*this, p, true))
                if (const int32_t d = wordInt(w, -1); d >= 0 && d <= 2) f.domains.push_back(d);
        f.onlyFixed = HasOption("OnlyFixed", params);
        f.onlyNotFixed = HasOption("OnlyNotFixed", params);
        f.onlyPerm = HasOption("OnlyPermFixed", params);
        f.onlyNotPerm = HasOption("OnlyNPermFixed", params);
        f.everyOne = HasOption("EveryOne", params);
        f.enemy = HasOption("Enemy", params);
        f.enemyNeutral = HasOption("EnemyNeutral", params);
        f.friendOnly = HasOption("FriendOnly", params);
        f.friendAndSelf = HasOption("FriendAndSelf", params);
        if (std::string p = FindParam("UniqueName", params); !p.empty()) {
            // optionWords has cut the name at its blanks, so it is joined again with one space
            // between words: "UniqueName Old Guard" becomes "Old Guard".
            for (const std::string& w : optionWords(*this, p, false))
                f.uniqueName += (f.uniqueName.empty() ? "" : " ") + w;
        }
        f.besieged = HasOption("OnlyBesieged", params);
        f.besieging = HasOption("OnlyBesieging", params);
        f.ghqCommand = HasOption("OnlyGHQCommand", params);
        f.hqCommand = HasOption("OnlyHQCommand", params);
        if (std::string p = FindParam("HealthCohPerc", params); !p.empty()) {
            const std::vector<std::string> w = optionWords(*this, p, false);
            // A bare option keeps the full ranges, while a partial one gets 0 for the rest:
            // "HealthCohPerc 0 50" sets both cohesion bounds to 0. Four numbers such as "0 50 0
            // 100" keep the elements with at most half their hits.
            auto at = [&](size_t i, int32_t def) { return i < w.size() ? wordInt(w[i], 0) : def; };
            // A number left out reads 0, as a written one that is no number.
            f.hitsMin = at(0, 0);
            f.hitsMax = at(1, w.empty() ? 100 : 0);
            f.cohMin = at(2, w.empty() ? 0 : 0);
            f.cohMax = at(3, w.empty() ? 100 : 0);
            f.useHealth = f.hitsMin != 0 || f.hitsMax != 100 || f.cohMin != 0 || f.cohMax != 100;
        }
        // Unlike the health option, a missing upper bound means 999 here: "SupplyLevel 50" keeps
        // 50 to 999 percent. Bounds of 0 and 999 leave the test switched off.
        auto bounds = [&](const char* word, int32_t& lo, int32_t& hi, bool& use) {
            const std::string p = FindParam(word, params);
            if (p.empty()) return;
            const std::vector<std::string> w = optionWords(*this, p, false);
            lo = w.size() > 0 ? wordInt(w[0], 0) : 0;
            hi = w.size() > 1 ? wordInt(w[1], 0) : 999;
            use = lo != 0 || hi != 999;
        };
        bounds("TrenchLevel", f.trenchMin, f.trenchMax, f.useTrench);
        bounds("SupplyLevel", f.supplyMin, f.supplyMax, f.useSupply);
        bounds("AmmoLevel", f.ammoMin, f.ammoMax, f.useAmmo);
        // Set only after the options above are read, because it sums them up. With model 0 present
        // and none of these options in use, passesElement does not call GetModel at all, which
        // saves a look-up for each element of the map.
        f.readsModel = !f.anyKind || !f.tags.empty() || !f.attributes.empty() ||
                       !f.generations.empty() || !f.domains.empty() || !Models().At(0);
        if (f.onlyFixed && f.onlyNotFixed) {
            errors += Fail(*this, {"=> SelectSubUnits, OnlyFixed/OnlyNotFixed: Please select "
                                   "something remotely possible."});
            return;
        }
        if ((f.enemy && f.friendOnly) || (f.enemy && f.friendAndSelf) ||
            (f.friendOnly && f.friendAndSelf)) {
            errors += Fail(*this, {"=> SelectSubUnits, Enemy/FriendOnly/FriendAndSelf: Please "
                                   "select something not absurd."});
            return;
        }
        // Group is honoured only when no Area or Region option has filled the list. It restricts
        // the walk to CurrentGroup itself, not to all groups of its region.
        if (RegionList.Count() == 0) {
            if (HasOption("Group", params)) {
                if (!CurrentGroup) {
                    errors += Fail(*this, {"=> SelectSubUnits, Group specified but no group "
                                           "selected"});
                    return;
                }
                onlyGroup = CurrentGroup;
                RegionList.Add(CurrentGroup->StartSubSpace);
            } else {
                for (int32_t r = 0; r < TMap::RegionCount(); ++r) RegionList.Add(r);
            }
        }
        TRegionCmns* commons = Owner ? Owner->RegionCmns.get() : nullptr;
        // One line per element of what may be the whole map: each written
        // straight into the report's text, numbers by to_chars.
        const std::string start = reportLineStart() + " SelectSubUnits ";
        const size_t textStart = reportLineStart().size();
        static constexpr std::string_view added = " added, List Count now at: ";
        const TGroup* lastGroup = nullptr;
        // The elements of the groups that pass, in order, walked as one
        // list.
        std::vector<std::pair<TGroup*, TSubUnit*>>& walk = subUnitWalk_;
        walk.clear();
        auto gather = [&](TGroup& g) {
            if (!passesGroup(f, *CurrentFaction, g)) return;
            for (TSubUnit* e : g.CurrentSubUnitList()) walk.emplace_back(&g, e);
        };
        auto visit = [&] {
            SelectedSubUnits.reserve(walk.size());
            // A line holds the opening, two numbers, a name and a text.
            ReportLines.Reserve(walk.size(), walk.size() * (start.size() + added.size() + 40));
            for (size_t i = 0; i < walk.size(); ++i) {
                TGroup& g = *walk[i].first;
                TSubUnit* e = walk[i].second;
                if (!passesElement(f, g, *e)) continue;
                SelectedSubUnits.push_back(e);
                const std::string& name = e->GetName();
                const size_t count = SelectedSubUnits.size();
                const std::string_view line = ReportLines.Build([&](std::string& out) {
                    char number[16];
                    out += start;
                    // to_chars writes no terminator; the pointer it returns marks the end for
                    // append. Sixteen characters hold any int32_t, whose longest form has eleven
                    // with the sign.
                    out.append(number, std::to_chars(number, number + sizeof number, e->UID).ptr);
                    out += ' ';
                    out += name;
                    out += added;
                    out.append(number, std::to_chars(number, number + sizeof number, count).ptr);
                });
                // Only the name can hold an error's "=>".
                if (name.find("=>") != std::string::npos) noteReportLine(line, textStart);
                // The regions of the selection, in the order the update
                // lists them: the group's, noted at its first element that
                // passes (the walk lists the elements of the group's own
                // units, which are bound to it).
                if (&g == lastGroup) continue;
                lastGroup = &g;
                noteRegion(g.StartSubSpace);
            }
            walk.clear();
        };
        if (onlyGroup) {
            gather(*onlyGroup);
            visit();
            return;
        }
        // Gathered before any element is read, so nothing the filters do can
        // change the order.
        std::vector<TGroup*> groups;
        for (int32_t i = 0; i < RegionList.Count(); ++i) {
            const TRegionCmn* common = commons ? commons->Fetch(RegionList.Items(i)) : nullptr;
            if (!common) continue;
            for (int32_t k = 0; k < common->Groups.Count(); ++k)
                if (TGroup* g = common->Groups.Get(k)) groups.push_back(g);
        }
        for (TGroup* g : groups) gather(*g);
        visit();
    }();
    if (!noUpdate) {
        if (!SelectedSubUnits.empty()) {
            // The last element found becomes current, and SelectForce pulls its unit, group and
            // region along. It also replaces CurrentFaction by the group's owner, so after
            // EveryOne or Enemy another faction may be selected than the one the call began with.
            TSubUnit* last = SelectedSubUnits.back();
            CurrentSubUnit = last;
            if (TUnit* u = last->GetUnit()) {
                SelectForce(*u, false);
                if (!CurrentFaction) CurrentFaction = last->GetFaction();
            }
        } else {
            // An empty result clears the element, unit and group but leaves CurrentFaction and the
            // selected region alone.
            CurrentSubUnit = nullptr;
            CurrentUnit = nullptr;
            CurrentGroup = nullptr;
        }
        // With noSelectorUpd this is skipped, so RegionList still holds the regions searched and
        // the count reported below refers to them.
        RegionList.Clear();
        for (int32_t uid : selectedRegions) RegionList.Add(uid);
    }
    AddToActiveRegistry("SelectSubUnits", static_cast<int32_t>(SelectedSubUnits.size()));
    Report({"SelectSubUnits finished", "Regions Selected:", RegionList.Count(),
            "SubUnits Selected:", static_cast<int32_t>(SelectedSubUnits.size())});
    return errors;
}

// Walks the current faction's groups, drops those the options exclude and keeps the one with the
// highest measure: GetCmdUsed with CPCount, otherwise the number of elements over its units. The
// group and region selection is cleared before the search, so an invalid area or a search without
// a match leaves neither selected; the second still returns 0.
int32_t TScriptEngine::SelMostNumGroup(const plat::TStringList& params) {
    if (!CurrentFaction) return Fail(*this, {"=> Select Most Numerous Group: No faction selected"});
    if (HasOption("NoSelGroup", params) && CurrentGroup) {
        Report(
            {"[Warning] Select Most Numerous Group: Evaluation skipped, NoSelGroup parameter & "
             "a group is already selected"});
        return 0;
    }
    CurrentGroup = nullptr;
    SetSelectedRegion(nullptr);
    const TArea* area = nullptr;
    if (std::string p = FindParam("Area", params); !p.empty()) {
        SplitWords(p);
        std::string value = Word(1);
        TFileParser::ReplaceAliasesInLine(value);
        const int32_t uid = IsNumeric(value) ? StrToIntSafe(plat::trim(value), true, -1) : -1;
        if (!IsNumeric(value))
            return Fail(*this, {"=> Select Most Numerous Group: Area parameter but invalid Area "
                                "UID (check alias)."});
        area = Areas().At(uid);
        if (!area) return Fail(*this, {"=> Select Most Numerous Group: Area names no area:", uid});
    }
    const bool cpCount = HasOption("CPCount", params);
    const bool evenFixed = HasOption("EvenFixed", params);
    std::string tag;
    if (std::string p = FindParam("RestrictToThisTag", params); !p.empty()) {
        SplitWords(p);
        tag = Word(1);
    }
    const bool restrictTag = !FindParam("RestrictToThisTag", params).empty();
    int32_t kind = -1;
    const bool restrictKind = !FindParam("RestrictToThisKind", params).empty();
    if (restrictKind) {
        SplitWords(FindParam("RestrictToThisKind", params));
        kind = wordInt(Word(1), 0);
    }
    TGroup* best = nullptr;
    int32_t bestMeasure = -1;
    for (int32_t i = 0; i < CurrentFaction->GroupCount(); ++i) {
        TGroup* g = CurrentFaction->GetGroup(i);
        if (!g) continue;
        if (area && !area->Contains(g->StartSubSpace)) continue;
        if (!evenFixed && g->IsFixed(false, 0)) continue;
        if (restrictTag) {
            const auto& list = g->CurrentSubUnitList();
            const int32_t carrying = static_cast<int32_t>(
                std::count_if(list.begin(), list.end(),
                              [&](const TSubUnit* e) { return e->GetNationTag(false) == tag; }));
            // Integer division rounds half the list down: of 5 elements 2 must carry the tag, and
            // of 4 also 2. The tag is compared exactly, letter case included, unlike the
            // FactionTag option of SelectSubUnits.
            if (carrying < static_cast<int32_t>(list.size()) / 2) continue;
        }
        if (restrictKind && g->GetKind() == kind) continue;
        int32_t measure = 0;
        if (cpCount) {
            measure = g->GetCmdUsed();
        } else {
            for (int32_t u = 0; u < g->Count(); ++u) measure += g->Get(u)->Count();
        }
        // Only a strictly larger measure replaces the best, so on a tie the earlier group stays:
        // measures 4, 7 and 7 select the second group. Starting at -1 lets a group measuring 0 win
        // when none is larger.
        if (measure > bestMeasure) {
            best = g;
            bestMeasure = measure;
        }
    }
    if (!best) return 0;
    CurrentGroup = best;
    TRegion* record = groupRegion(*best);
    SetSelectedRegion(record);
    // The region is added to what RegionList already holds, whereas SelectedSubUnits is replaced
    // by the group's full element list, without any filter.
    if (record) RegionList.Add(record->UID);
    SelectedSubUnits = best->CurrentSubUnitList();
    Report({"Select Most Numerous Group:", best->UID, best->GetName(), "in", best->StartSubSpace,
            ScriptRegionName(record)});
    return 0;
}
