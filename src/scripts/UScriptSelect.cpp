// Selecting a faction and a region: SelectFaction, SelectRegion and the
// weighted area draw SelectRegInArea, which the host's phases and a
// faction raising a force also call directly as a region chooser.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProcGame.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UTerrainDef.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/URegionMapFacts.h"

namespace {

// A text that is not numeric leaves uid untouched, while a negative number is stored and then
// refused, so uid counts only after a true result.
bool readsAsUID(const std::string& text, int32_t& uid) {
    if (!IsNumeric(text)) return false;
    uid = StrToIntSafe(text, true, 0);
    return uid >= 0;
}

}  // namespace

// Goes through the parameters in order, each replacing the choice of the one before, so the last
// one decides. A UID that finds no faction ends the call with an error and keeps what earlier
// parameters selected; a tag that finds none is accepted and leads at most to the warning at the
// end.
int32_t TScriptEngine::SelectFaction(const plat::TStringList& params) {
    if (params.Empty()) {
        Report({"=> SelectFaction, no valid parameter"});
        return 1;
    }
    int32_t lastUID = 0;
    for (const std::string& p : params.Lines()) {
        TFaction* found = nullptr;
        const bool isUID = IsNumeric(p);
        if (isUID) {
            lastUID = StrToIntSafe(p, true, 0);
            found = Owner && Owner->Factions ? Owner->Factions->GetFactionByUID(lastUID, true)
                                             : nullptr;
            if (!found) {
                Report({"=> SelectFaction, no faction selected, criteria: ", lastUID});
                return 1;
            }
        } else {
            found = FactionByTag(p);
        }
        const bool common = plat::asciiUpper(p) == "CMN";
        // Set anew for each parameter. It marks having no faction as intended, which holds back
        // the warning below.
        NoFactionSelection = common;
        // The selected region is a record belonging to one faction, so it cannot stay as it is
        // when the faction changes. Naming the current faction again leaves region, group, unit
        // and stack selected.
        if (found != CurrentFaction) {
            // A triggered run keeps its preset region across a change of
            // faction, as the new faction's record of it; a tag naming no
            // faction leaves no record to keep.
            const int32_t uid = SelectedRegionUID();
            if (TriggeredMode && !common && uid >= 0 && found)
                SetSelectedRegion(found->Regions.Fetch(uid, true));
            else
                SetSelectedRegion(nullptr);
            CurrentGroup = nullptr;
            CurrentUnit = nullptr;
            GHQStack = nullptr;
        }
        CurrentFaction = found;
    }
    if (!CurrentFaction && !NoFactionSelection)
        Report({"[WARNING] SelectFaction, no faction selected, criteria: ", lastUID});
    else if (CurrentFaction)
        Report({"SelectFaction, selected:", CurrentFaction->GetName()});
    return 0;
}

// Selects the named region, or under NotEnemy, if the enemy controls it, one of its land
// neighbours drawn at random. What gets selected is also added to the region list. Without a
// current faction the first one is selected, and it stays selected afterwards.
int32_t TScriptEngine::SelectRegion(const plat::TStringList& params) {
    if (!CurrentFaction) {
        TFaction* first = Owner && Owner->Factions && Owner->Factions->Count() > 0
                              ? Owner->Factions->Get(0)
                              : nullptr;
        // A generation script may run before any faction exists.
        if (!first) {
            Report({"=> SelectRegion, the game has no faction to select"});
            return 1;
        }
        Report({"SelectRegion, at least one faction must be selected, selecting first faction"});
        CurrentFaction = first;
    }
    if (params.Count() < 1 || params.Count() > 4) {
        Report({"=> SelectRegion, erroneous number of params", params.Count(),
                "Syntax: SelectRegion RgnUID[;NotEnemy][;NotAdj][;CondSkip]"});
        return 1;
    }
    int32_t uid = -1;
    // A UID beyond the map would make the faction a saved record of a
    // region that does not exist.
    if (!readsAsUID(params[0], uid) || uid >= RegionDefs().Count()) {
        Report(
            {"=> SelectRegion, First parameter must be a region UID (check if the alias was "
             "translated correctly):",
             params[0]});
        return 1;
    }
    // Comes after the check of the UID, so a bad UID is an error even when the list already has
    // entries and the call would be skipped.
    if (!FindParam("CondSkip", params).empty() && RegionList.Count() > 0) return 0;
    TRegion* record = CurrentFaction->Regions.Fetch(uid, true);
    if (!record) {
        Report({"=> SelectRegion, Internal Error, no region found, criteria: ", uid});
        return 1;
    }
    const bool notEnemy = !FindParam("NotEnemy", params).empty();
    // Shared by the two ways in which the named region itself is taken, so that selection, list
    // and report stay in step.
    auto select = [&](const char* how) {
        SetSelectedRegion(record);
        RegionList.Add(uid);
        Report({"SelectRegion,", uid, ScriptRegionName(record), how});
    };
    if (!notEnemy) {
        select("selected (simple mode)");
        return 0;
    }
    if (!record->IsEnemyControlled(true, false)) {
        select("selected (NotEnemy mode but region is friendly)");
        return 0;
    }
    // NotAdj rules out the neighbours, so the selection is emptied; the region list keeps its
    // entries.
    if (!FindParam("NotAdj", params).empty()) {
        SetSelectedRegion(nullptr);
        Report({"SelectRegion, no valid selection, Selection is now empty."});
        return 0;
    }
    // AdjacentRegions is read right after this and needs to be filled first.
    record->FillAdjacentRegions(true);
    TRandomBag bag;
    for (TRegion* n : record->AdjacentRegions)
        if (n && mapfacts::IsLand(n->UID) && !n->IsEnemyControlled(true, false))
            bag.Add(n->UID, 1, false);
    if (bag.Count() == 0) return 0;
    const int32_t drawn = bag.Draw(false, false);
    TRegion* chosen = CurrentFaction->Regions.Fetch(drawn, true);
    if (!chosen) return 0;
    SetSelectedRegion(chosen);
    // The drawn neighbour goes on the list, not the region named in the parameter.
    RegionList.Add(drawn);
    Report({"SelectRegion,", ScriptRegionName(chosen), "selected"});
    return 0;
}

namespace {

// A region still in the draw and its weight so far. Weights start at 1, and the options of
// SelectRegInArea replace them.
struct Candidate {
    int32_t uid;
    int64_t weight;
};

// Weights are kept in 64 bits: objective values are set by scripts without
// bound, and squaring them must not wrap.
int64_t squaredIf(bool squared, int64_t w) {
    if (!squared) return w;
    // With the weight held within 2^31 either way, the square is at most 2^62 and fits in 64 bits.
    // Squaring also drops the sign: -3 becomes 9.
    const int64_t cap = int64_t{1} << 31;
    w = std::clamp<int64_t>(w, -cap, cap);
    return w * w;
}

}  // namespace

// Starts from the unblocked regions of the area, lets each option drop candidates or set their
// weight, scales the weights and draws one region. Options run in the order of the code, not of
// the parameters, and a later one replaces an earlier weight: OwnedFort after OwnedVPCities leaves
// the level of the fort. The two flags add minimum loyalty and control. Finding no region is
// reported but returns 0; 1 is for wrong use.
int32_t TScriptEngine::SelectRegInArea(const plat::TStringList& params, bool loyaltyTest,
                                       bool controlTest) {
    if (!CurrentFaction) {
        Report({"=> SelectRegInArea, at least one faction must be selected"});
        return 1;
    }
    if (params.Empty()) {
        Report({"=> SelectRegInArea, erroneous number of params", params.Count(),
                "Syntax: SelectRegInArea "
                "AreaUID[;CondSkip][;NotEnemy][;OpenHarbor][;OwnedVPCities][;OwnedObjCities][;"
                "OwnedCities][;OwnedCitiesEmptyFirst][;Squared][;WildTerrains]"});
        return 1;
    }
    int32_t areaUID = -1;
    if (!readsAsUID(params[0], areaUID)) {
        Report({"=> SelectRegInArea, First parameter must be an area UID"});
        return 1;
    }
    auto has = [&](const char* option) { return !FindParam(option, params).empty(); };
    // Tested before the area is looked up, so with a filled list an unknown area goes unnoticed.
    if (has("CondSkip") && RegionList.Count() > 0) {
        Report({"SelectRegInArea, CondSkip and List is not empty, exiting, List count:",
                RegionList.Count()});
        return 0;
    }
    const TArea* area = Areas().Get(areaUID);
    if (!area) {
        Report({"=> SelectRegInArea, Unknown Area, UID:", areaUID});
        return 1;
    }
    TFaction& faction = *CurrentFaction;
    TRegionCmns* cmns = Owner ? Owner->RegionCmns.get() : nullptr;
    const bool land = area->IsLandArea();
    std::vector<Candidate> cands;
    for (const int32_t uid : area->Values()) {
        const TRegionCmn* c = cmns ? cmns->Get(uid) : nullptr;
        // Without the common region data no candidate gets in. The helpers below use cmns without
        // a check and rely on this, as they run for candidates only. The land test drops regions
        // that differ in kind from the area, such as a sea region in a land area.
        if (!c || c->BlockState != 0 || mapfacts::IsLand(uid) != land) continue;
        cands.push_back({uid, 1});
    }
    auto record = [&](int32_t uid) { return faction.Regions.Fetch(uid, true); };
    // Returns the city, or null if none was filled in, and passes its owner on when the caller
    // asks for it.
    auto cityOf = [&](int32_t uid, TFaction** owner) {
        TStructure* city = nullptr;
        TFaction* o = cmns->GetCityOwner(uid, &city);
        if (owner) *owner = o;
        return city;
    };
    const bool squared = has("Squared");
    // Keeps the candidates the test accepts, setting their weights; walked
    // from the last to the first.
    auto filter = [&](auto keep) {
        // Going backwards, an erase moves just the candidates already tested, so none is skipped.
        // The test k-- > 0 ends the loop at 0 without the unsigned index wrapping inside it.
        for (size_t k = cands.size(); k-- > 0;)
            if (!keep(cands[k])) cands.erase(cands.begin() + static_cast<std::ptrdiff_t>(k));
    };
    // The war-supply value of the region for the faction.
    auto supplies = [&](int32_t uid) {
        int64_t s = cmns->Get(uid)->WSUProd;
        TRegion* r = record(uid);
        // A structure of kind 4 counts as 10 on top of the production: 3 becomes 13.
        if (r && r->Structures.HasKind(4)) s += 10;
        return s;
    };
    // Doubles the weight when the count of the faction's matching units in the region is above
    // zero; their number makes no difference.
    auto harbourBoost = [&](int32_t uid, int64_t w) {
        TByteSet fleets;
        fleets.set(76);
        return cmns->GetNumOfSubUnitsFamilies(fleets, uid, 0, &faction) > 0 ? w * 2 : w;
    };
    auto operatingHarbourAndCity = [&](int32_t uid) {
        TRegion* r = record(uid);
        return r && r->GetHarbor() && r->HarborOperating != 0 && r->GetCity();
    };

    if (has("NotEnemy"))
        filter([&](Candidate& c) {
            TRegion* r = record(c.uid);
            return r && !r->IsEnemyControlled(true, false);
        });
    // Excludes the plain OpenHarbor below, which is not looked at when both are given. Supplies of
    // 12 weigh 13, or 169 with Squared, and twice that with the boost. The added 1 and the minimum
    // of 1 keep a region without supplies in the draw.
    if (has("OpenHarborWSU")) {
        filter([&](Candidate& c) {
            if (!operatingHarbourAndCity(c.uid)) return false;
            c.weight =
                harbourBoost(c.uid, std::max<int64_t>(1, squaredIf(squared, supplies(c.uid) + 1)));
            return true;
        });
    } else if (has("OpenHarbor")) {
        filter([&](Candidate& c) {
            if (!operatingHarbourAndCity(c.uid)) return false;
            // A region whose harbour operates but cannot be docked at stays a candidate with the
            // weight it had.
            if (const TStructure* h = cmns->GetDockableHarbor(c.uid, &faction))
                c.weight = harbourBoost(c.uid, squaredIf(squared, h->Level));
            return true;
        });
    }
    if (has("WarSupplies"))
        filter([&](Candidate& c) {
            const int64_t s = supplies(c.uid);
            TFaction* owner = nullptr;
            cityOf(c.uid, &owner);
            // A region without supplies stays only if its city belongs to the faction, and then
            // weighs 1. With supplies the owner does not matter: 4 weighs 5, or 25 with Squared.
            if (s == 0 && owner != &faction) return false;
            c.weight = s != 0 ? squaredIf(squared, s + 1) : 1;
            return true;
        });
    if (has("OwnedVPCities"))
        filter([&](Candidate& c) {
            if (cmns->GetOwnedVP(&faction, c.uid) == 0) return false;
            // A region with owned victory points but no city is kept, and its weight is left as it
            // was.
            if (const TStructure* city = cityOf(c.uid, nullptr))
                c.weight = squaredIf(squared, city->Level);
            return true;
        });
    if (has("OwnedFort"))
        filter([&](Candidate& c) {
            TRegion* r = record(c.uid);
            const TStructure* fort = r ? r->GetFort() : nullptr;
            if (!fort) return false;
            c.weight = squaredIf(squared, fort->Level);
            return true;
        });
    if (has("HasRR"))
        filter([&](Candidate& c) {
            const int32_t t = cmns->Get(c.uid)->TransportLvl;
            // Just a filter: the weights set by earlier options stay.
            return t == 3 || t == 4;
        });
    if (has("OwnedObjCities"))
        filter([&](Candidate& c) {
            if (!cmns->IsHeldObjective(&faction, c.uid, false)) return false;
            c.weight = squaredIf(squared, faction.GetObjectiveValue(c.uid));
            return true;
        });
    // Used for OwnedCities and again as the fallback of OwnedCitiesEmptyFirst.
    auto ownedCities = [&](Candidate& c) {
        TFaction* owner = nullptr;
        const TStructure* city = cityOf(c.uid, &owner);
        if (owner != &faction || !city) return false;
        c.weight = squaredIf(squared, city->Level);
        return true;
    };
    const TSettings& s = Settings();
    // These two tests hold nothing back unless the caller asked for them. A value equal to the
    // minimum passes.
    auto belowControl = [&](TRegion* r) {
        return controlTest && r->GetAlliedControl() < s.bldMinControlBuildUnit;
    };
    auto belowLoyalty = [&](TRegion* r) {
        return loyaltyTest && r->GetLoyaltyValue() < s.bldMinLoyaltyBuildUnit;
    };
    if (has("OwnedCitiesEmptyFirst")) {
        // The filter erases candidates and changes weights in place, so the copy is what allows
        // the fallback below to start over.
        const std::vector<Candidate> saved = cands;
        filter([&](Candidate& c) {
            TFaction* owner = nullptr;
            const TStructure* city = cityOf(c.uid, &owner);
            if (owner != &faction || !city) return false;
            TRegion* r = record(c.uid);
            if (!r) return false;
            if (r->Structures.Count() > 0) {
                for (int32_t g = 0; g < r->Groups.Count(); ++g) {
                    const TGroup* grp = r->Groups.Get(g);
                    // One group of kind 0 inside a structure is enough to drop the region; groups
                    // standing outside do not count.
                    if (grp && groupfacts::Kind(*grp) == 0 && grp->InStructure != 0) return false;
                }
            }
            if (belowControl(r) || belowLoyalty(r)) return false;
            // Each of the three tests multiplies by 10: a city of level 3 weighs 9 with Squared,
            // and 900 if the region also has a depot and a fort.
            int64_t w = squaredIf(squared, city->Level);
            if (r->GetDepot()) w *= 10;
            if (r->GetFort()) w *= 10;
            if (cmns->IsVPOrObjective(&faction, c.uid)) w *= 10;
            c.weight = w;
            return true;
        });
        // When no city passes the stricter test, the candidates from before it are filtered again
        // for plain ownership, so occupied cities come back in.
        if (cands.empty()) {
            cands = saved;
            filter(ownedCities);
        }
    } else if (has("OwnedCities")) {
        filter(ownedCities);
    }
    if (has("WildTerrains"))
        filter([&](Candidate& c) {
            // Regions with a city are out, and so are those whose region or terrain definition is
            // missing. The weights stay as they were.
            if (cityOf(c.uid, nullptr)) return false;
            const TRegionDef* def = RegionDefs().At(c.uid);
            const TTerrainDef* t = def ? TerrainDefs().Get(def->GetTerrainType()) : nullptr;
            return t && t->IsWildTerrain;
        });
    if (cands.empty()) {
        Report({"SelectRegInArea, no region selected"});
        return 0;
    }
    // Scaled so that the largest weight becomes 100; weights beyond the
    // 32-bit range count as its largest value.
    int64_t top = 0;
    for (Candidate& c : cands) {
        // Clamping before the scaling keeps the multiplication by 100 within 64 bits.
        c.weight = std::clamp<int64_t>(c.weight, INT32_MIN, INT32_MAX);
        top = std::max(top, c.weight);
    }
    // Prevents a division by zero when no weight is above 0.
    if (top == 0) top = 1;
    TRandomBag bag;
    for (const Candidate& c : cands) {
        TRegion* r = record(c.uid);
        // The minimums apply to all candidates here, whichever options were given. They come after
        // the scaling, so the region that set the top may itself drop out.
        if (!r || belowControl(r) || belowLoyalty(r)) continue;
        // Whole-number division drops the rest: weights 900, 90 and 4 become 100, 10 and 0.
        bag.Add(c.uid, static_cast<double>(c.weight * 100 / top), false);
        // Each region that reaches the bag goes on the list, not just the drawn one, so a later
        // PickFromRegList can choose among them all.
        RegionList.Add(c.uid);
    }
    if (bag.Count() == 0) {
        Report({"SelectRegInArea, no region selected"});
        return 0;
    }
    // The bag holds UIDs, so the faction's own record is fetched again for the selection.
    TRegion* chosen = record(bag.Draw(false, false));
    SetSelectedRegion(chosen);
    Report({"SelectRegInArea,", ScriptRegionName(chosen), "selected & Regions List has now ",
            RegionList.Count(), "regions."});
    return 0;
}
