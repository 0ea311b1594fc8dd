// Naval pools, blockades and morale levels; transport assets, revolters,
// uprisings and scorched earth. Each command stores values that the turn's
// sea trade, blockade, victory and revolt rules read later; none computes
// anything itself.
#include <string>

#include "factions/UFaction.h"
#include "foundation/UGlobClasses.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UUnitDef.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

using namespace scriptact;

namespace {

// Turns script lines into stored settings, mostly on the selected faction. Four region commands
// share setRegionValues, each passing a pointer to the faction list it edits, and the two morale
// commands share moraleLevels. Distant blockades differ: they need no faction and go as pending
// pairs to the owner's region table. The unit commands check each UID against the definitions
// before one call stores the whole set, so a refused line changes nothing there, whereas the pair
// commands apply as they go. The name helpers serve report lines and give an empty text for an
// unknown UID.
std::string navalRegionName(int32_t uid) {
    const TRegionDef* def = RegionDefs().At(uid);
    return def ? def->Name : std::string();
}

std::string navalUnitDefName(int32_t uid) {
    const TUnitDef* def = UnitDefs().At(uid);
    return def ? def->Name : std::string();
}

// The upper bound is exclusive, as UIDs index the definitions from 0. Callers pass 1 as lowest
// where 0 must be refused.
bool navalUnitDefInRange(int32_t uid, int32_t lowest) {
    return uid >= lowest && uid < UnitDefs().Count();
}

// The texts of one region-value command.
struct TRegionValueCmd {
    const char* Name;      // "SetNavalPools", as its messages spell it
    const char* PairWord;  // "value" or "modifier"
    const char* SetText;   // the success line's words before the value
};

// Replaces the region's value in the list, pair by pair: the pairs before
// a bad region stay applied, as their report lines say.
int32_t setRegionValues(TScriptEngine& e, const plat::TStringList& p, TDoubleList TFaction::*list,
                        const TRegionValueCmd& cmd) {
    const std::string name = cmd.Name;
    // A missing faction is only a warning here and returns 0, while the other faction commands
    // below go through Fail.
    if (!e.CurrentFaction) {
        e.Report({"[Warning] " + name + ": No faction selected"});
        return 0;
    }
    // An odd count is refused before any pair is applied. An empty line passes, the loop does not
    // run, and the lists stay as they are.
    if (p.Count() % 2 != 0)
        return Fail(e,
                    {"=> " + name + ": Need to give pairs of Region UID & " + cmd.PairWord + "."});
    TFaction& f = *e.CurrentFaction;
    for (int32_t i = 0; i + 1 < p.Count(); i += 2) {
        const int32_t region = IntOr(p[i]);
        // Region 0 is accepted here, unlike in SetDistantBlockades.
        if (region < 0 || region >= TMap::RegionCount())
            return Fail(e, {"=> " + name + ": The Region UID is not valid."});
        const int32_t value = IntOr(p[i + 1]);
        // The member pointer selects which of the faction's lists to edit; binding a reference
        // makes the changes below reach the faction and not a copy.
        TDoubleList& values = f.*list;
        // Removing the old entry first keeps a repeated region from being listed twice. For the
        // pairs 12;3;12;0 region 12 is added with 3, then deleted.
        if (const int32_t at = values.IndexOfKey(region); at >= 0) values.Delete(at);
        // Zero is never stored: giving a region 0 is the way to take it off the list.
        if (value != 0) values.Add(region, value);
        e.Report({name + ":", f.GetName(), navalRegionName(region), cmd.SetText, value});
    }
    return 0;
}

// Shared body of the set and change commands; change decides both the wording and whether the
// parameters are new levels or differences.
int32_t moraleLevels(TScriptEngine& e, const plat::TStringList& p, bool change) {
    const std::string head = change ? "Change Morale Levels" : "Set Morale Levels";
    const std::string keyword = change ? "ChgMoraleLevels" : "SetMoraleLevels";
    if (p.Count() != 2)
        return Fail(e, {"=> " + head + " , Syntax is " + keyword + " = Lose_Level;Win_Level"});
    if (!e.CurrentFaction) return Fail(e, {"=> " + head + ": No faction selected"});
    TFaction& f = *e.CurrentFaction;
    int32_t lose = IntOr(p[0]), win = IntOr(p[1]);
    if (change) {
        // Both new levels are worked out from the stored ones before either is written back. A
        // lose level of 40 and a parameter of -10 give 30.
        lose = ScriptAdd(f.GetInt(fiLoseMoraleLevel), lose);
        win = ScriptAdd(f.GetInt(fiWinMoraleLevel), win);
    }
    f.SetInt(fiLoseMoraleLevel, lose);
    f.SetInt(fiWinMoraleLevel, win);
    e.Report({head + ":", f.GetName(), "Lose = ", lose, "Win = ", win});
    return 0;
}

}  // namespace

int32_t TScriptEngine::SetNavalPool(const plat::TStringList& params) {
    return setRegionValues(*this, params, &TFaction::NavalPoolRegions,
                           {"SetNavalPools", "value", "Naval Pools set to:"});
}

int32_t TScriptEngine::SetBlockades(const plat::TStringList& params) {
    return setRegionValues(*this, params, &TFaction::BlockadeRegions,
                           {"SetBlockades", "value", "Naval Pools set to:"});
}

// Despite the "Add", a region's new modifier replaces its old one; it is not summed with it.
int32_t TScriptEngine::AddHarborNoBlock(const plat::TStringList& params) {
    return setRegionValues(*this, params, &TFaction::HarborNoBlockAdj,
                           {"AddHarborNoBlock", "modifier", "Blockade modifier set to:"});
}

// Works on its own list, separate from the one above, so a region can hold a modifier in each.
int32_t TScriptEngine::AddHarborBlockaded(const plat::TStringList& params) {
    return setRegionValues(*this, params, &TFaction::HarborBlockadedAdj,
                           {"AddHarborBlockaded", "modifier", "Blockade modifier set to:"});
}

// Each pair has a direction: the first region is the one that can blockade, the second is the one
// blockaded.
int32_t TScriptEngine::SetDistantBlockades(const plat::TStringList& params) {
    if (params.Count() % 2 != 0)
        return Fail(*this, {"=> SetDistantBlockades: Need to give pairs of blockading and "
                            "blockaded Regions UID."});
    // The whole line is joined once so that a failure can show every parameter, which helps to
    // find the alias at fault.
    std::string all;
    for (const std::string& p : params.Lines()) all += p + "\r\n";
    // Region 0 is what an alias that did not resolve reads as.
    auto valid = [](int32_t uid) { return uid >= 1 && uid < TMap::RegionCount(); };
    // Pairs are handed over as soon as they are checked. If the third pair is bad, the first two
    // have already been added and stay.
    for (int32_t i = 0; i + 1 < params.Count(); i += 2) {
        const int32_t from = IntOr(params[i]), to = IntOr(params[i + 1]);
        if (!valid(from))
            return Fail(*this, {"=> SetDistantBlockades: The Source UID is not valid (0 is always "
                                "erroneous, check aliases too).",
                                all});
        if (!valid(to))
            return Fail(*this, {"=> SetDistantBlockades: The Destination UID is not valid (0 is "
                                "always erroneous, check aliases too).",
                                all});
        if (Owner && Owner->RegionCmns) Owner->RegionCmns->AddPendingPair(from, to);
        Report({"SetDistantBlockades:", from, navalRegionName(from), "can distant blockade", to,
                navalRegionName(to)});
    }
    return 0;
}

int32_t TScriptEngine::SetMoraleLevels(const plat::TStringList& params) {
    return moraleLevels(*this, params, false);
}

int32_t TScriptEngine::ChgMoraleLevels(const plat::TStringList& params) {
    return moraleLevels(*this, params, true);
}

// Needs the rail, river and supply units; a fourth parameter for the naval unit is optional.
int32_t TScriptEngine::SetTrsAssetsInfos(const plat::TStringList& params) {
    if (params.Count() < 3)
        return Fail(*this, {"=> SetTRSAssetsInfos, need to have exactly 3 parameters: Alias of "
                            "UnitDef of the Locomotive Asset, Riverine Asset, Supply Net Unit (adv "
                            "supply only), Naval Transport asset"});
    if (!CurrentFaction) return Fail(*this, {"=> SetTRSAssetsInfos command, no faction selected"});
    const int32_t rail = IntOr(params[0]), river = IntOr(params[1]), supply = IntOr(params[2]);
    const std::string head = "=> SetTRSAssetsInfos command, the ";
    const std::string range =
        " UnitDef UID given is either negative or above the units "
        "definitions UID. ";
    const std::string zero =
        " UnitDef UID given is either equals to zero (suspicious), negative "
        "or above the units definitions UID. ";
    // Rail and river accept unit 0, while supply and naval start at 1 and have the error text that
    // mentions zero.
    if (!navalUnitDefInRange(rail, 0)) return Fail(*this, {head + "Rail Asset" + range, rail});
    if (!navalUnitDefInRange(river, 0)) return Fail(*this, {head + "River Asset" + range, river});
    if (!navalUnitDefInRange(supply, 1)) return Fail(*this, {head + "Supply Asset" + zero, supply});
    // Stays -1 when no fourth parameter is given, and that -1 is what the faction receives.
    int32_t naval = -1;
    if (params.Count() >= 4) {
        naval = IntOr(params[3]);
        if (!navalUnitDefInRange(naval, 1))
            return Fail(*this, {head + "Naval Asset" + zero, naval});
    }
    // The faction takes naval before supply, but the script gives supply before naval. All four
    // are plain integers, so the compiler would not notice a swap.
    CurrentFaction->SetTransportAssetsUnitDef(rail, river, naval, supply);
    Report({"SetTRSAssetsInfos", CurrentFaction->GetName(),
            "New UIDs for Rail, River, Supply assets are:", rail, river, supply});
    return 0;
}

int32_t TScriptEngine::SetRevoltersInfos(const plat::TStringList& params) {
    if (params.Count() != 4)
        return Fail(*this, {"=> SetRevoltersInfos, Syntax is SetRevolterInfos = "
                            "RevolterUID|CityRaiseChance|DismissChance|ConvertChance"});
    if (!CurrentFaction) return Fail(*this, {"=> SetRevoltersInfos command, no faction selected"});
    const int32_t uid = IntOr(params[0]);
    // Only the unit is checked against the definitions; this comes before the store, so a bad UID
    // leaves the faction's earlier settings in place.
    if (!navalUnitDefInRange(uid, 0))
        return Fail(*this, {"=> SetRevoltersInfos command, the UnitDef UID given is either "
                            "negative or above the units definitions UID. ",
                            uid});
    // The last two arguments are crossed on purpose of the call's order: the script writes dismiss
    // then convert, and the faction takes convert then dismiss.
    CurrentFaction->SetRevoltersInfos(uid, IntOr(params[1]), IntOr(params[3]), IntOr(params[2]));
    Report({"SetRevoltersInfos", CurrentFaction->GetName(), "Revolter Unit (UID/Name) is", uid,
            navalUnitDefName(uid)});
    return 0;
}

int32_t TScriptEngine::SetUprisingInfos(const plat::TStringList& params) {
    if (params.Count() != 5)
        return Fail(*this, {"=> SetUprisingInfos, Syntax is SetUprisingInfos = "
                            "UnitUID_City;UnitUID_Wild;UnitUID_Other;FactionTag;PopPerUnit"});
    if (!CurrentFaction) return Fail(*this, {"=> SetUprisingInfos command, no faction selected"});
    const int32_t city = IntOr(params[0]), wild = IntOr(params[1]), other = IntOr(params[2]);
    // One test covers all three units, so the message lists them all and does not say which one
    // failed.
    if (!navalUnitDefInRange(city, 0) || !navalUnitDefInRange(wild, 0) ||
        !navalUnitDefInRange(other, 0))
        return Fail(*this, {"=> SetUprisingInfos command, One of the UnitDef UID given is either "
                            "negative or above the units definitions UID. ",
                            city, wild, other});
    // Exact, with case: the definitions' own tags.
    const TFactionDef* def = FactionDefs().GetFactionByTag(params[3]);
    // The null test must stay first, because the other two read through the pointer.
    if (!def || def->UID < 0 || def->UID >= FactionDefs().Count())
        // Without a definition there is no UID to show: the tag as written.
        return Fail(*this, {"=> SetUprisingInfos command, FactionDef UID given is either negative "
                            "or above the Factions definitions UID. ",
                            def ? TLogValue(def->UID) : TLogValue(params[3])});
    const int32_t pop = IntOr(params[4]);
    CurrentFaction->SetUprisingInfos(city, wild, pop, def->UID, other);
    Report({"SetUprisingInfos", CurrentFaction->GetName(), "Uprising Units (UID/Name) are", city,
            navalUnitDefName(city), wild, navalUnitDefName(wild), other, navalUnitDefName(other),
            "Receiving Faction", def->UID, def->Name, "Pop needed per unit", pop});
    return 0;
}

int32_t TScriptEngine::SetScorchEarthInfos(const plat::TStringList& params) {
    // Nine values or a single word are the only forms accepted. The last four of the nine are
    // required for the count but not read.
    if (params.Count() != 9 && params.Count() != 1)
        return Fail(*this, {"=> SetScorchEarthInfos, Syntax is either SetScorchEarthInfos = "
                            "SupplyLossPercent|PillageChance|DepotBurnChance|FortBurnChance|"
                            "VillageBurnChance|PlaceHolder1|PlaceHolder2|PlaceHolder3|PlaceHolder4 "
                            "OR SetScorchEarthInfos = NULL"});
    if (!CurrentFaction)
        return Fail(*this, {"=> SetScorchEarthInfos command, no faction selected"});
    // The NULL form (any single word) stores zeros and reports them.
    const bool null = params.Count() == 1;
    // In the one-word form the parameter list is not read at all; indexes 1 to 4 would lie beyond
    // its end.
    auto value = [&](int32_t i) { return null ? 0 : IntOr(params[i]); };
    // Gives the text as written in the script, not the number read from it, for use in the report.
    auto shown = [&](int32_t i) { return null ? std::string("0") : params[i]; };
    // The script lists depot, fort, village as values 2, 3 and 4, and the faction takes them in
    // reverse: village, fort, depot.
    CurrentFaction->SetScorchEarthInfos(value(0), value(1), value(4), value(3), value(2));
    Report({"SetScorchEarthInfos", CurrentFaction->GetName(), "SupplyLossPercent:", shown(0),
            "PillageChance:", shown(1), "DepotBurnChance:", shown(2), "FortBurnChance:", shown(3),
            "VillageBurnChance:", shown(4)});
    return 0;
}
