// The region list by hand: regions and areas appended, and one region of
// the list drawn with weights that favour the earlier entries and, on
// request, better-placed regions.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "game/UGameSim.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

using scriptact::Fail;
using scriptact::HasOption;

// Takes the parameters one by one: a word that is not a number is skipped without an error, a
// number outside the map is refused, and the rest go on the list. A refused UID does not stop the
// loop, so in "5;99999999;7" both 5 and 7 are still added. The result is the sum of what Fail
// returned, 0 when nothing was refused.
int32_t TScriptEngine::AddToRegList(const plat::TStringList& params) {
    if (params.Empty())
        return Fail(*this, {"=> Add to Region List: need to have a list of regions UID as an "
                            "argument (alias allowed): AddToRegList UID1;UID2;UID3"});
    int32_t errors = 0;
    for (const std::string& p : params.Lines()) {
        if (!IsNumeric(p)) continue;
        // The fallback of -1 sends a number that cannot be read into the range test below, where
        // it is refused like a UID outside the map.
        const int32_t uid = StrToIntSafe(plat::trim(p), true, -1);
        // A UID beyond the map would later become a saved region record.
        if (uid < 0 || uid >= TMap::RegionCount()) {
            errors += Fail(*this, {"=> Add to Region List: region UID outside the map:", uid});
            continue;
        }
        RegionList.Add(uid);
    }
    Report({"Add to Region List: Added", params.Count(),
            "in the current regions list, for a total of", RegionList.Count()});
    return errors;
}

// Unlike AddToRegList, this stops at the first unknown area. Regions already added from the areas
// before it stay on the list, so a failed call can still have lengthened it.
int32_t TScriptEngine::AddToRegListFromAreas(const plat::TStringList& params) {
    if (params.Empty())
        return Fail(*this, {"=> AddToRegListFromAreas: need to have a list of Area UID as an "
                            "argument (alias allowed): AddToRegListFromAreas = "
                            "AreaUID1;AreaUID2;AreaUID3[;<AreaCapitalOnly>]"});
    const bool capitals = HasOption("AreaCapitalOnly", params);
    // The option word is itself a parameter and has to stand last, since it is left out by
    // shortening the count. "3;7;AreaCapitalOnly" has three parameters, so the loop reads 3 and 7.
    // Placed earlier, the word would be read as an area and refused.
    const int32_t areas = capitals ? params.Count() - 1 : params.Count();
    TRegionCmns* commons = Owner ? Owner->RegionCmns.get() : nullptr;
    for (int32_t i = 0; i < areas; ++i) {
        // Read quietly: a misplaced "-" is an unknown area like any other.
        const int32_t uid = StrToIntSafe(plat::trim(params[i]), true, -1);
        const TArea* area = Areas().At(uid);
        if (uid < 0 || !area)
            return Fail(*this, {"=> AddToRegListFromAreas:", "Unknown area alias", params[i]});
        if (capitals) {
            // Without the common region data, or for an area with no such region, the value is -1
            // and the area adds nothing; that is not an error.
            const int32_t capital = commons ? commons->GetMostValuableRegion(uid) : -1;
            if (capital >= 0) RegionList.Add(capital);
        } else {
            for (int32_t k = 0; k < area->Count(); ++k) RegionList.Add(area->Items(k));
        }
    }
    Report({"Add to Region List: Added", params.Count(),
            "in the current regions list, for a total of", RegionList.Count()});
    return 0;
}

namespace {
// Falls by 2 per place towards the end and is capped at 100. In a list of 10 the first entry gets
// 20 and the last 2; in a list of 60 the indexes 0 to 10 share the cap of 100 and index 11 gets
// 98. For any index inside the list the result is at least 2.
int32_t basicBias(int32_t index, int32_t count) {
    return std::min(2 * (count - index), 100);
}

// Keeps the running weight in the 32-bit range after each factor, so the next product with another
// 32-bit factor still fits in 64 bits. It also makes the final narrowing of the scaled weight and
// the multiplication by 100 fit.
int64_t clampWeight(int64_t w) {
    return std::clamp<int64_t>(w, INT32_MIN, INT32_MAX);
}

// The product is brought back to a whole number at once, so fractions do not carry into the next
// factor: 20 times 0.33 is 6.6 and goes on as 7.
int64_t roundedTimes(int64_t w, double factor) {
    return clampWeight(static_cast<int64_t>(RoundHalfEven(static_cast<double>(w) * factor)));
}
}  // namespace

// Gives one pair of UID and weight per entry that qualifies, in list order, so a region listed
// twice gives two pairs. The first options drop entries, the Favor options multiply the weight,
// and at the end the weights are scaled so that a positive largest becomes 100. Without a current
// faction the result is empty. PickFromRegList puts the pairs into its bag.
std::vector<std::pair<int32_t, int32_t>> TScriptEngine::RegListWeights(
    const plat::TStringList& params) {
    std::vector<std::pair<int32_t, int32_t>> out;
    if (!CurrentFaction) return out;
    auto has = [&](const char* word) { return HasOption(word, params); };
    const bool notEnemy = has("NotEnemy"), noLowMC = has("NoLowMC"), noBias = has("NoBasicBias"),
               allowBlocked = has("AllowBlocked");
    const bool localRatio = has("FavorLocalRatio"), lackRatio = has("FavorLackLocalRatio"),
               city = has("FavorCityLevel"), harbour = has("FavorHarborLevel"),
               fort = has("FavorFortLevel"), loyalty = has("FavorLoyalty"),
               lackLoyalty = has("FavorLackLoyalty"), vp = has("FavorVP"),
               objective = has("FavorOwnOBJ"), colPen = has("FavorColPen"),
               lackColPen = has("FavorLackColPen");
    TRegionCmns* commons = Owner ? Owner->RegionCmns.get() : nullptr;
    // The neighbourhood's power is summed once per region a call.
    std::unordered_map<int32_t, double> ratios;
    auto ratioOf = [&](int32_t uid) {
        auto it = ratios.find(uid);
        if (it != ratios.end()) return it->second;
        // A ratio of 1.0 stands in when there is no common region data, which leaves the weight
        // unchanged for both ratio options.
        const double r = commons ? commons->GetPowerRatioAround(CurrentFaction, uid, 3) : 1.0;
        ratios.emplace(uid, r);
        return r;
    };
    auto levelOf = [](const TStructure* s) { return static_cast<int64_t>(s ? s->Level : 0); };
    const int32_t n = RegionList.Count();
    std::vector<std::pair<int32_t, int64_t>> candidates;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t uid = RegionList.Items(i);
        // Entries beyond the map name no region: passed over.
        if (uid < 0 || uid >= TMap::RegionCount()) continue;
        TRegion* record = CurrentFaction->Regions.Fetch(uid, true);
        const TRegionCmn* common = commons ? commons->Fetch(uid) : nullptr;
        if (!record) continue;
        if (notEnemy && record->IsEnemyControlled(true, false)) continue;
        if (noLowMC && record->Control < 50) continue;
        if (!allowBlocked && common && common->BlockState != 0) continue;
        // The bias uses the place in the whole list, so entries dropped above still count: if the
        // first of 10 is skipped, the second still gets 18 and not 20.
        int64_t w = noBias ? 100 : basicBias(i, n);
        if (localRatio) w = roundedTimes(w, ratioOf(uid));
        if (lackRatio) w = roundedTimes(w, 1.0 / ratioOf(uid));
        // A missing structure counts as level 0. The entry then stays among the candidates with
        // weight 0, and no later factor can raise it again.
        if (city) w = clampWeight(w * levelOf(commons ? commons->GetCity(uid) : nullptr));
        if (harbour) w = clampWeight(w * levelOf(commons ? commons->GetHarbor(uid) : nullptr));
        if (fort) w = clampWeight(w * levelOf(commons ? commons->GetFort(uid) : nullptr));
        if (loyalty) w = clampWeight(w * record->GetLoyalty());
        // The "Lack" options mirror the plain ones around 100: a loyalty of 30 multiplies by 70
        // here and by 30 above.
        if (lackLoyalty) w = clampWeight(w * (100 - static_cast<int64_t>(record->GetLoyalty())));
        if (vp) w = clampWeight(w * (common ? common->VP : 0));
        if (objective) w = clampWeight(w * CurrentFaction->GetObjectiveValue(uid));
        if (colPen) w = clampWeight(w * record->ColonialPen);
        if (lackColPen) w = clampWeight(w * (100 - static_cast<int64_t>(record->ColonialPen)));
        candidates.emplace_back(uid, w);
    }
    int64_t largest = 0;
    for (const auto& c : candidates) largest = std::max(largest, c.second);
    // Avoids a division by zero when no weight is positive.
    if (largest <= 0) largest = 1;
    for (const auto& c : candidates)
        out.emplace_back(c.first, static_cast<int32_t>(c.second * 100 / largest));
    return out;
}

// Draws from the listed regions by their weights and, if none qualifies, from their neighbours
// unless NotAdj is given. A successful draw keeps the list; finding nothing clears it. Each way
// out returns 0, so a caller learns the outcome from the selected region and not from the result.
int32_t TScriptEngine::PickFromRegList(const plat::TStringList& params) {
    if (!CurrentFaction) {
        Report({"[Warning]  Pick From Region List: No faction selected"});
        return 0;
    }
    // Cleared before anything is drawn, so a call that finds nothing does not leave the former
    // region selected.
    SetSelectedRegion(nullptr);
    if (RegionList.Count() == 0) {
        Report({"[Warning] Pick From Region List: No region in the pick list."});
        return 0;
    }
    const bool notAdj = HasOption("NotAdj", params);
    const int32_t n = RegionList.Count();
    TRandomBag bag;
    for (const auto& [uid, weight] : RegListWeights(params)) bag.Add(uid, weight, false);
    if (bag.Count() == 0 && notAdj) {
        Report(
            {"PickFromRegList, no valid selection, Region Selector is now nil and Selection "
             "List is now empty.."});
        RegionList.Clear();
        return 0;
    }
    // The fallback reads the list again instead of the weights. A neighbour takes the place bias
    // of the entry it touches, and must be land and not enemy-controlled; the other filters and
    // the Favor options play no part here.
    if (bag.Count() == 0) {
        for (int32_t i = 0; i < n; ++i) {
            const int32_t uid = RegionList.Items(i);
            if (uid < 0 || uid >= TMap::RegionCount()) continue;
            TRegion* record = CurrentFaction->Regions.Fetch(uid, true);
            if (!record) continue;
            // The neighbours have to be filled in before AdjacentRegions is walked.
            record->FillAdjacentRegions(true);
            for (TRegion* nb : record->AdjacentRegions)
                if (nb && scriptact::IsLandRegion(nb->UID) && !nb->IsEnemyControlled(true, false))
                    bag.Add(nb->UID, basicBias(i, n), false);
        }
    }
    if (bag.Count() > 0) {
        const int32_t drawn = bag.Draw(false, false);
        TRegion* chosen = CurrentFaction->Regions.Fetch(drawn, true);
        SetSelectedRegion(chosen);
        Report({"Pick From Region List:", ScriptRegionName(chosen), "selected"});
        return 0;
    }
    Report(
        {"Pick From Region List: no qualified region, Region Selector is now nil and "
         "Selection List is now empty."});
    RegionList.Clear();
    return 0;
}
