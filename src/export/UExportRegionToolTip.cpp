/*
 * Writes the text shown for the region of the main map under the mouse. ExportRegionToolTip keeps
 * the last built lines under a hover key and calls BuildRegionToolTip only when that key has gone
 * stale. The builder settles the short cases itself (unexplored, dragging, out of play) and hands
 * the rest to rttFullTooltip, which calls the rtt helpers section by section. They append to one
 * shared vector, so the order of the calls is the order on screen. The result code then decides
 * between showing nothing, showing the lines, and showing them while also moving the bottom-left
 * panel to the region.
 */
#include "export/UExportRegionToolTip.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "export/UExportHoverKey.h"
#include "export/UExportSteps.h"
#include "factionmods/UColonialModule.h"
#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UGlobProcGame.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UEthnics.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/UTerrainDef.h"
#include "gamedb/UUnitDef.h"
#include "gui/UGUIBottomLeft.h"
#include "host/UHostConsole.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UThingState.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace TGameSimExport {
namespace {

constexpr uint32_t rttRed = MakeColor(255, 0, 0, 255);
constexpr uint32_t rttGreen = MakeColor(0, 128, 0, 255);
// A move cost that no stack pays: the region is impassable.
constexpr int32_t rttImpassable = 3000;
// Below this many factions the access ban is not shown without a stack.
constexpr int32_t rttBanFactions = 20;
// The highest ethnic index the table may name.
constexpr int32_t rttMaxEthnic = 255;

// Takes a plain key; where the text holds markers, the caller passes the result on to
// ReplaceMarkers.
std::string T(const char* key) {
    return Localize(key);
}
// Takes 64 bits because some callers pass sums that were widened on purpose; 32-bit figures
// convert without loss.
std::string rttNum(int64_t v) {
    return std::to_string(v);
}

// The colour marks of the lines: codes of the tooltip window while
// "inoUseNewWindowsCW" is on, else the old box's "@" before a figure.
struct TRttTags {
    // Read once at construction. The objects are locals of a build, so a changed setting takes
    // effect with the next build, which rttSettingsKey brings about.
    bool On = false;
    // hl opens a figure and nm goes back to the normal text colour. nm is empty in the old style,
    // so callers append it after a figure without asking which style is on.
    std::string hl, nm;

    TRttTags() {
        const TSettings& s = Settings();
        On = s.inoUseNewWindowsCW;
        hl = On ? ColorTag(s.colToolTipNb) : "@";
        nm = On ? ColorTag(s.colToolTip) : "";
    }
    // Used in front of words, where the old box takes no mark; hence an empty string here and not
    // the "@" that the functions below return.
    std::string colour(uint32_t c) const { return On ? ColorTag(c) : ""; }
    // A null faction yields colour 0 instead of a crash, though only the new style looks at the
    // faction at all.
    std::string faction(const TFaction* f) const {
        return On ? ColorTag(f ? f->GetTooltipColor() : 0) : "@";
    }
    // For a figure coloured after a faction definition. It differs from colour() only in the old
    // style, where the figure still needs its "@".
    std::string definition(uint32_t tooltipColour) const {
        return On ? ColorTag(tooltipColour) : "@";
    }
    // The limit itself counts as good: 99 is red, 100 is green. The old box cannot show the
    // difference.
    std::string percent(int32_t v) const {
        return On ? ColorTag(v < 100 ? rttRed : rttGreen) : "@";
    }
};

// The weather of the region (-1 none, or without weather).
int32_t rttWeather(const TGameSim& sim, int32_t region) {
    return sim.Weather ? sim.Weather->GetWeather(region) : -1;
}
// The weather whose record a value is read from: a region without weather
// reads fair weather (its figures that depend on weather show 3000).
int32_t rttTableWeather(int32_t weather) {
    // Both ends are caught: -1 and WeatherCount give 0, while WeatherCount - 1 is kept. The result
    // can therefore serve as an index into the weather records.
    return weather >= 0 && weather < WeatherCount ? weather : 0;
}

// An index out of range or an empty slot gives an empty name, so callers join the result into a
// line without testing it.
std::string rttAreaName(int32_t uid) {
    const TArea* area = uid >= 0 && uid < Areas().Count() ? Areas().Get(uid) : nullptr;
    return area ? area->Name : std::string();
}

// The relation key of faction a towards b, the first test that holds.
const char* rttRelationKey(const TFaction& a, const TFaction& b) {
    // The order decides when several tests hold: a faction that is hostile and also has a military
    // treaty reads as at war. The last key is the fallback, and rttRelation compares against its
    // exact spelling, so the two must change together.
    if (a.IsHostile(&b)) return "strRelAtWarWith";
    if (a.HasTreatyAttribWith(&b, "*Military*", true, 1)) return "strRelAllyWith";
    if (a.IsNeutral(&b)) return "strRelNeutralWith";
    if (a.IsEnemy(&b)) return "strRelPeaceBadWith";
    if (a.IsFriend(&b)) return "strRelFriendlyWith";
    return "strLegOwnedByWith";
}

// The relation text of the title: the legal owner against the owner, else
// against the player.
std::string rttRelation(const TRttTags& t, const TFaction* legal, const TFaction* owner,
                        const TFaction& player) {
    // No legal owner, no relation: the title then ends at its closing bracket.
    if (!legal) return std::string();
    const auto named = [&](const TFaction& f) { return t.faction(&f) + f.GetName() + t.nm; };
    std::string key, value;
    // Someone other than the legal owner holds the region: the relation runs from the legal owner
    // to the holder, and the text names the legal owner.
    if (legal != owner && owner) {
        key = rttRelationKey(*legal, *owner);
        value = named(*legal);
    } else if (legal != &player) {
        // Reached when the legal owner holds the region himself or nobody does. The relation is
        // then measured against the player, and the text names the player, except for the
        // fallback, which has to name the legal owner.
        key = rttRelationKey(*legal, player);
        value = key == "strLegOwnedByWith" ? named(*legal) : named(player);
    } else {
        // The player is the legal owner and no other faction holds the region, so there is nothing
        // to tell.
        return std::string();
    }
    return "\xA7" + ReplaceMarkers(Localize(key), {value});
}

std::string rttDevLevelName(int32_t level) {
    static constexpr const char* keys[] = {"strCivLevelWild", "strCivLevelCleared",
                                           "strCivLevelCivilized", "strCivLevelCivRoad"};
    // The 4 is the length of keys and must grow with it. Levels 0 to 3 pick a name, anything else
    // reads as unknown.
    return level >= 0 && level < 4 ? T(keys[level]) : T("strUnknown");
}

// The objective line of the faction's region, when it is one.
bool rttObjectiveLine(const TRttTags& t, const TRegionCmns& commons, const TFaction& f,
                      int32_t region, std::vector<std::string>& lines) {
    const std::string who = t.faction(&f) + f.GetName() + t.nm;
    // The held test comes first, so a region that passes both tests gets one line, the held one.
    // The return value tells the caller whether a line was written, which lets it try a second
    // faction only when the first gave none.
    if (commons.IsHeldObjective(&f, region, false)) {
        lines.push_back(ReplaceMarkers(T("strObjective"), {who}));
        return true;
    }
    if (f.IsObjective(region)) {
        lines.push_back(ReplaceMarkers(T("strObjectiveNotReceived"), {who}));
        return true;
    }
    return false;
}

// Works by the supply rule: 1 gives a single figure from the player's record, below 1 gives
// nothing, and above 1 gives stocks and, on one map filter, flows. The record may be null, when
// the player has none for the region.
void rttSupplyLines(const TRttTags& t, TGameSim& sim, TRegionCmn& rc, TRegion* record,
                    TFaction& player, int32_t region, std::vector<std::string>& lines) {
    const TSettings& s = Settings();
    if (s.rulSupply == 1) {
        if (record)
            lines.push_back(T("strcuSupplyLevel") + ": " + t.hl +
                            rttNum(record->GetAvailableSupply()) + t.nm);
        return;
    }
    if (s.rulSupply <= 1) return;
    // A missing record counts as no structures, which also guards the uses of record inside the
    // block.
    const bool structures = record && record->Structures.Count() > 0;
    if (structures) {
        TAssets produced;
        record->GetSupplyProduction(produced);
        // The first stock is widened so that the whole sum is done in 64 bits: three stocks of
        // 1,000,000,000 make 3,000,000,000, more than a 32-bit integer holds. The bracketed
        // figures are the production filled in just above.
        if (static_cast<int64_t>(rc.SupplyStock) + rc.AmmoStock + rc.PowerStock > 0)
            lines.push_back(
                ReplaceMarkers(T("strSupplyStocks"), {t.hl + rttNum(rc.SupplyStock) + " (+" +
                                                          rttNum(produced.Supply) + ") " + t.nm,
                                                      t.hl + rttNum(rc.AmmoStock)}) +
                " (+" + rttNum(produced.Ammo) + ") " + t.nm);
    }
    const bool groups = record && record->Groups.Count() > 0;
    // Groups alone are enough for the flow lines, while the stock line above needs structures.
    if (sim.MapFilter == 2 && (structures || groups)) {
        // Counters by kind: received then sent, by land (from 0) and by
        // sea (from 6).
        const auto flow = [&](int32_t kind, int32_t sent) {
            // Kind 0 is supply and 1 is ammo. For ammo sent, flow(1, 1), the index is 1 * 2 + 1 =
            // 3, and the result is SupplyFlow[3] by land plus SupplyFlow[9] by sea. The table thus
            // needs at least ten entries.
            const auto at = static_cast<size_t>(kind * 2 + sent);
            return static_cast<int64_t>(rc.SupplyFlow[at]) + rc.SupplyFlow[at + 6];
        };
        lines.push_back(ReplaceMarkers(T("strSupplyFlow"), {t.hl + rttNum(flow(0, 0)) + t.nm,
                                                            t.hl + rttNum(flow(0, 1)) + t.nm}));
        lines.push_back(ReplaceMarkers(T("strAmmoFlow"), {t.hl + rttNum(flow(1, 0)) + t.nm,
                                                          t.hl + rttNum(flow(1, 1)) + t.nm}));
    }
    (void)player;
    (void)region;
}

// Under the simple rule one figure is split in two; otherwise the share of each faction is joined
// into a single line, the player first.
void rttLoyaltyLine(const TRttTags& t, TRegionCmn& rc, const TRegion* record, TFaction& player,
                    std::vector<std::string>& lines) {
    if (Settings().rulSimpleLoyalty) {
        // A loyalty of 70 is written as 70 against 30. At 0 or below no line is added, unlike the
        // detailed branch, which appends its line in any case.
        const int32_t loyalty = rc.GetLoyalty();
        if (loyalty > 0)
            lines.push_back(
                T("strLoyalty") + ": " +
                ReplaceMarkers(T("strLoyaltyPerc"), {t.hl + rttNum(loyalty) + t.nm,
                                                     t.hl + rttNum(100 - loyalty) + t.nm}));
        return;
    }
    std::string line;
    // The player's share comes from his own record and the others from the control list, which is
    // why the loop below passes over the player: he would otherwise appear twice.
    const int32_t own = record ? record->GetLoyalty() : 0;
    if (own > 0)
        line = t.faction(&player) + player.GetPopName() + " " + t.hl + rttNum(own) + t.nm + "%";
    for (const auto& entry : rc.ControlList) {
        const TFaction* f = entry ? entry->Faction : nullptr;
        if (!f || f == &player || entry->Loyalty <= 0) continue;
        // The comma depends on what is already written, not on the index, so the line starts
        // cleanly when the player has no share or when entries were skipped.
        if (!line.empty()) line += ", ";
        line += t.faction(f) + f->GetPopName() + t.hl + ": " + t.faction(f) +
                rttNum(entry->Loyalty) + t.nm + "%";
    }
    // The heading is put in front last, once it is known that at least one share was written.
    if (!line.empty()) line = T("strLoyalty") + ": " + line;
    // Appended even when empty: an empty line of the tooltip.
    lines.push_back(line);
}

// Names the military controller with his percentage, then the other factions that hold some
// control. Without a controller the list is not looked at.
void rttControlLines(const TRttTags& t, const TRegionCmns& commons, const TRegionCmn& rc,
                     int32_t region, std::vector<std::string>& lines) {
    TFaction* c = commons.GetMilitaryController(region, nullptr);
    if (!c) {
        lines.push_back(T("strControlByNobody"));
        return;
    }
    const int32_t v = commons.GetControl(region, c);
    // A faction may be displayed under another definition in this region. def stays null when the
    // displayed id is its own, and also when the lookup finds nothing; both cases fall back to the
    // faction's own name and colour.
    const int32_t shown = c->GetRegionDisplayFaction(region);
    const TFactionDef* def =
        shown == c->GetDefUID() ? nullptr : FactionDefs().GetFactionByUID(shown, false);
    if (!def)
        lines.push_back(T("strControlBy") + " " + t.faction(c) + c->GetName() + t.nm + " (" +
                        t.faction(c) + rttNum(v) + t.nm + "%)");
    else
        lines.push_back(T("strControlBy") + " " + t.colour(def->TooltipColor) + def->Name + t.nm +
                        " (" + t.definition(def->TooltipColor) + rttNum(v) + t.nm + "%)");
    // The heading waits for the first entry that passes the filter, so a region controlled by one
    // faction alone does not get an empty list under it.
    bool first = true;
    for (const auto& entry : rc.ControlList) {
        const TFaction* f = entry ? entry->Faction : nullptr;
        if (!f || f == c || entry->Control <= 0) continue;
        if (first) {
            UGlobProc::WriteLast(lines, T("strDispOwner"), true);
            lines.push_back(T("strAlsoHere"));
            first = false;
        }
        lines.push_back(f->GetName() + " (" + t.faction(f) + rttNum(entry->Control) + t.nm + "%)");
    }
}

// Classes without people are left out, but the rural and urban totals are written even at 0. The
// lines holding one space separate the blocks.
void rttPopulationLines(const TRttTags& t, TRegionCmn& rc, std::vector<std::string>& lines) {
    lines.push_back(" ");
    const std::pair<const char*, int32_t> classes[] = {
        {"strAristocrats", rc.PopAristos}, {"strUpper", rc.PopUpper},
        {"strMiddle", rc.PopMiddle},       {"strWorkers", rc.PopWorkers},
        {"strPeasants", rc.PopPeasants},   {"strServiles", rc.PopServiles}};
    for (const auto& [key, count] : classes)
        if (count > 0) lines.push_back(T(key) + ": " + t.hl + rttNum(count) + t.nm);
    lines.push_back(" ");
    lines.push_back(T("strTotalCountry") + ": " + t.hl + rttNum(rc.GetRuralPopulation()) + t.nm);
    lines.push_back(T("strTotalUrban") + ": " + t.hl + rttNum(rc.GetUrbanPopulation()) + t.nm);
}

void rttEthnicLines(const TRttTags& t, const TRegionCmn& rc, std::vector<std::string>& lines) {
    const TDoubleList& shares = rc.EthnicShares;
    // Leaves before the spacer is written, so a region without shares gains no blank line.
    if (shares.Count() == 0) return;
    lines.push_back(" ");
    const TEthnics* ethnics = GameDB().Ethnics.get();
    // Without the table the count is 0, and the range test in the loop then rejects each index;
    // that keeps ethnics->Get below from being reached through a null pointer.
    const int32_t count = ethnics ? ethnics->Count() : 0;
    for (int32_t i = 0; i < shares.Count(); ++i) {
        // Keys and Values run in parallel: the same i gives the ethnic index here and its
        // percentage below.
        const int32_t uid = shares.Keys.Items(i);
        // An index the saved table holds beyond the ethnic groups is
        // passed over.
        if (uid < 0 || uid >= count || uid > rttMaxEthnic) continue;
        const TEthnic* e = ethnics->Get(uid);
        if (!e) continue;
        lines.push_back(e->Name + ": " + t.hl + rttNum(shares.Values.Items(i)) + t.nm + "%");
    }
}

// Lists the penetrating factions, then the player's own influence if it needs a line of its own,
// then the highest colonial status. The caller calls this only for a region that belongs to a
// colonial area.
void rttColonialLines(const TRttTags& t, const TRegionCmns& commons, TFaction& player,
                      int32_t region, std::vector<std::string>& lines) {
    std::vector<TFaction*> penetrating;
    commons.GetColPenList(region, &penetrating);
    if (!penetrating.empty()) {
        lines.push_back(T("strColonialPen"));
        for (TFaction* f : penetrating) {
            // A faction can be in the list without a record for the region; its penetration is
            // then shown as 0.
            const TRegion* rec = f->Regions.Find(region);
            lines.push_back(ReplaceMarkers(
                T("strSOIDesc"), {f->GetName(), t.hl + rttNum(rec ? rec->ColonialPen : 0) + t.nm,
                                  t.hl + rttNum(f->GetSOIValue(region)) + t.nm,
                                  t.hl + rttNum(f->GetSOIPoints(region)) + t.nm}));
        }
    }
    // The player gets the shorter line when nobody penetrates the region, when he has no record
    // there, or when his own penetration is 0.
    const TRegion* own = player.Regions.Find(region);
    if (penetrating.empty() || !own || own->ColonialPen == 0)
        lines.push_back(
            ReplaceMarkers(T("strSOINoCPDesc"),
                           {player.GetName(), t.hl + rttNum(player.GetSOIValue(region)) + t.nm}));
    // A negative status is written without a name. A status of 0 or more needs a holder, and
    // without one no status line appears.
    const int32_t g = commons.GetTopColStatus(region);
    const TFaction* holder = commons.GetTopColStatusFaction(region);
    if (g < 0) {
        lines.push_back(T("strColHighestStatus") + " " + ColonialTypeToText(g));
    } else if (holder) {
        lines.push_back(T("strColHighestStatus") + " " + holder->GetName() + " " +
                        ColonialTypeToText(g));
        // Without a record the player's status is -1. With a highest status of 3 held by another,
        // a player at 1 gets a second line; a player also at 3 does not, since it would repeat the
        // first.
        const int32_t mine = own ? own->ColStatus : -1;
        if (holder != &player && mine != g)
            lines.push_back(T("strColHighestStatusUs") + " " + player.GetName() + " " +
                            ColonialTypeToText(mine));
    }
}

// The frontage counts of the selected stack on the terrain (filter 7).
void rttFrontageLines(const TRttTags& t, TGroup& group, const TTerrainDef& terrain, int32_t weather,
                      std::vector<std::string>& lines) {
    // The quota and cost tables take the bounded index, whereas GetAverageFrontage is given the
    // weather as it was read, -1 included.
    const int32_t w = rttTableWeather(weather);
    // Posture 0 counts as offensive, which makes FrontageCount scale the quota by the offensive
    // cost.
    const bool offensive = group.Posture == 0;
    const int32_t front =
        FrontageCount(terrain.GetCombatUnitsQuota(w), terrain.GetCombatUnitsOffCost(w), offensive,
                      group.GetAverageFrontage(false, terrain.UID, weather));
    // Same computation as for the front line, with the support quota and cost, and true instead of
    // false to average over the support elements.
    const int32_t support =
        FrontageCount(terrain.GetSupportUnitsQuota(w), terrain.GetSupportUnitsOffCost(w), offensive,
                      group.GetAverageFrontage(true, terrain.UID, weather));
    const std::string c = t.colour(terrain.Color);
    lines.push_back(" ");
    lines.push_back(c + T("strAvgFrontageNum") + t.nm);
    lines.push_back(c + T("strFrontLineElt") + ": " + t.hl + rttNum(front) + t.nm);
    lines.push_back(c + T("strFrontSupportElt") + ": " + t.hl + rttNum(support) + t.nm);
    lines.push_back(" ");
}

// Line 7: whether the chosen unit type, structure or decision can be
// placed in the region.
void rttPlacementLine(TGameSim& sim, TFaction& player, TRegion* record, int32_t region,
                      std::vector<std::string>& lines) {
    // At most one line is written. A chosen unit type is looked at first, then a structure, then a
    // decision, and the first two return at once.
    const TGameStatesHandler& states = GameStates();
    const bool sub = states.IsMilitarySubState();
    if (states.IsMilitary() && sub && sim.SelUnitDef) {
        const TUnitDef& def = *sim.SelUnitDef;
        const int32_t code = player.CanRecruitInRegion(region, def);
        // Code 8 is the one refusal whose text needs figures. With a build weight of 10 in the
        // record and 7 in use, room is 3, shown against the weight of the unit. Without a record
        // the capacity is 0, so room can be negative.
        if (code == 8) {
            const int32_t domain = def.GetFirstModelDomain();
            const int32_t room = (record ? record->GetBuildWeight(domain) : 0) -
                                 player.GetBuildCapacityUsed(region, domain);
            lines.push_back(TGameSim::GetRecruitRefusalText(8, room, def.BuildWeight));
        } else {
            lines.push_back(TGameSim::GetRecruitRefusalText(code));
        }
        return;
    }
    if (states.IsEconomy() && sub && sim.SelStructure) {
        const int32_t code = player.CanBuildStruc(region, sim.SelStructure, false, true,
                                                  sim.SelStructure->GetDefinition());
        lines.push_back(TGameSim::GetStrucRefusalText(code));
        return;
    }
    // A decision can be chosen in two ways: in the sub-state of one of these three levers, or in
    // the decisions panel of the new windows, which needs no lever.
    const bool decisionLever = states.IsColonial() || states.IsSocial() || states.IsDiplomacy();
    if (sim.SelDecision && ((decisionLever && sub) ||
                            (Settings().inoUseNewWindowsCW && states.IsGUIDecisionsPanel()))) {
        // The code becomes part of the text key: 3 looks up "strRGDReturnCode3". Each code that
        // CanPlayRegionDecision can return therefore needs a text of that name.
        const int32_t code =
            player.CanPlayRegionDecision(region, sim.SelDecision->UID, true, sim.Turn);
        lines.push_back(
            ReplaceMarkers(Localize("strRGDReturnCode" + rttNum(code)), {sim.SelDecision->Name}));
    }
}

// The faction the open ally-request window shows; none without the window
// or a faction in it.
TFaction* rttAllyRequester(const TGameSim& sim) {
    // The state flag alone is not enough: the component manager and the window object are tested
    // too before the faction id is read, and an id of -1 means that none is set.
    if (!GameStates().IsGUIAllyRequest() || !sim.Factions) return nullptr;
    const TOrbComponentManager* windows = OrbComponents();
    if (!windows || !windows->GUIAllyRequest || windows->GUIAllyRequest->RequestFactionUID == -1)
        return nullptr;
    return sim.Factions->GetFactionByUID(windows->GUIAllyRequest->RequestFactionUID, false);
}

// Expects a region that passed the checks of BuildRegionToolTip. The player's record and the
// terrain may still be null, and each section tests them before use.
void rttFullTooltip(TGameSim& sim, TFaction& player, const TRegionDef& def, TRegionCmn& rc,
                    int32_t region, const std::string& displayTag, const std::string& ownerText,
                    std::vector<std::string>& lines) {
    const TSettings& s = Settings();
    const TRttTags t;
    const TGameStatesHandler& states = GameStates();
    const bool military = states.IsMilitary();
    const bool sub = states.IsMilitarySubState();
    const int32_t filter = sim.MapFilter;
    // Dereferenced without a test because BuildRegionToolTip has already returned when RegionCmns
    // is null.
    const TRegionCmns& commons = *sim.RegionCmns;
    TRegion* record = player.Regions.Find(region);
    const TTerrainDef* terrain = RegionDefs().GetTerrainDef(region);
    const int32_t weather = rttWeather(sim, region);
    const uint32_t terrainColour = terrain ? terrain->Color : 0;

    // 1. Title.
    std::string hide, harsh;
    // Outside the military lever both strings stay empty, so the title can join them without a
    // condition. Harshness 1 and 2 have a text each, and other values add nothing.
    if (military) {
        const int32_t bonus = weather >= 0 && sim.Weather ? sim.Weather->GetHideBonus(region) : 0;
        if (bonus != 0) hide = ", " + T("strHideBonus") + " " + t.hl + rttNum(bonus) + t.nm;
        const int32_t harshness =
            weather >= 0 && sim.Weather ? sim.Weather->GetHarshness(region) : 0;
        if (harshness == 1) harsh = ", " + t.colour(rttRed) + T("strHarshness") + t.nm;
        if (harshness == 2) harsh = ", " + t.colour(rttRed) + T("strVHarshness") + t.nm;
    }
    const std::string weatherName =
        terrain ? TerrainDefs().GetWeatherName(terrain->UID, weather) : T("strUnknown");
    // displayTag opens the colour and the nm after ownerText closes it, so the region's name and
    // its owner share one colour. The relation comes after the closing bracket.
    lines.push_back(displayTag + def.Name + ownerText + t.nm + "  (" + t.colour(terrainColour) +
                    (terrain ? terrain->Name : std::string()) + t.nm + ", " + weatherName + hide +
                    harsh + ")" + rttRelation(t, rc.LegitOwner, rc.Owner, player));
    // 2.
    if (rc.BlockState == 1) lines.push_back(T("strRegionNotPlayableTemp"));

    // Land and sea regions share only the title and the sections from 5 on; what lies between is
    // split here.
    if (RegionDefs().IsLand(region)) {
        // 3.1 Civilisation.
        if (filter != 7)
            lines.push_back(T("strCivLevel") + " " + rttDevLevelName(rc.GetDevelopmentLevel()) +
                            (s.rulRgnDevMoveSpeed
                                 ? " (" + t.hl + rttNum(rc.Development) + t.nm + ")"
                                 : std::string()) +
                            ", " + TransportNetworkToText(rc.TransportLvl));
        // 3.2 Victory points and objectives.
        if (military) {
            if (rc.VP != 0)
                lines.push_back(s.rulPrestige
                                    ? T("strPrestigeVal") + ": " + t.hl + rttNum(rc.VP) + t.nm
                                    : T("strVictoryPts") + t.nm);
            // The owner's objective is tried only when the player's gave no line, so at most one
            // objective line appears.
            if (!rttObjectiveLine(t, commons, player, region, lines) && rc.Owner)
                rttObjectiveLine(t, commons, *rc.Owner, region, lines);
        }
        // 3.3
        lines.push_back(" ");
        // 3.4 Supply.
        if (military && !sub && filter != 7)
            rttSupplyLines(t, sim, rc, record, player, region, lines);
        // 3.5
        if (rc.Forage == 1) lines.push_back(T("strPillaged"));
        // 3.6 Loyalty.
        if (sim.LoyaltyRule && (military || states.IsSocial()) && filter != 7)
            rttLoyaltyLine(t, rc, record, player, lines);
        // 3.7 Areas.
        if (filter != 7) {
            // The area numbers are a help for developers and are added only while a debugger is
            // attached.
            const bool debugger = RunningUnderDebugger();
            lines.push_back(T("strGeoArea") + " " + rttAreaName(def.MidArea) +
                            (debugger ? " #" + rttNum(def.MidArea) : std::string()) + ", " +
                            rttAreaName(def.GrandArea) +
                            (debugger ? " #" + rttNum(def.GrandArea) : std::string()));
        }
        // 3.8 Trade area.
        if ((states.IsEconomy() || states.IsCommercial() || (filter >= 9 && filter <= 11)) &&
            def.TradeArea) {
            // The cast is not checked at run time, so TradeArea must point to a TTradeAreaInfo
            // whenever it is set.
            const auto* area = static_cast<const TTradeAreaInfo*>(def.TradeArea);
            lines.push_back(T("strTradeAreaName") + " " + area->Name);
            for (int32_t i = 0; i < area->MTBRegions.Count(); ++i) {
                const TRegionDef* sea = RegionDefs().At(area->MTBRegions.Items(i));
                if (sea) lines.push_back(T("strMaritimeTradeName") + " " + sea->Name);
            }
        }
        // 3.9 Weather area.
        if (filter == 7 && !s.inoReplaceOverlaySeven && def.WeatherArea >= 0)
            lines.push_back(T("strWeatherArea") + " " + rttAreaName(def.WeatherArea));
        // 3.10 Colonial area.
        const TColonialArea* colonial = def.ColonialArea >= 0 && sim.ColonialModule
                                            ? sim.ColonialModule->GetAreaOfRegion(region)
                                            : nullptr;
        // Only this line depends on the lever or the filter. The pointer itself is looked up
        // regardless, because section 3.15 below tests nothing else.
        if ((states.IsColonial() || (filter >= 12 && filter <= 14)) && colonial) {
            const TRegionDef* capital = RegionDefs().At(colonial->CapitalRegionUID);
            lines.push_back(ReplaceMarkers(
                T("strColonialArea"), {colonial->Name, capital ? capital->Name : std::string()}));
        }
        // 3.11 Terrain block.
        if (filter == 7 && s.inoReplaceOverlaySeven && s.inoUseNewWindowsCW) {
            GetRegionTerrainInfos(lines, region);
            // The terrain block stands by itself; the counts for a stack follow only when one is
            // selected, and need the terrain as well.
            if (sim.SelGroup && terrain)
                rttFrontageLines(t, *sim.SelGroup, *terrain, weather, lines);
        }
        // 3.12 Military control.
        if ((military || states.IsSocial()) && filter != 7)
            rttControlLines(t, commons, rc, region, lines);
        // 3.13 Population.
        if (s.rulSocialMode > 1 &&
            (states.IsCommercial() || states.IsEconomy() || states.IsSocial() || filter == 9 ||
             filter == 10 || filter == 11 || filter == 16))
            rttPopulationLines(t, rc, lines);
        // 3.14 Ethnic groups.
        if (states.IsDiplomacy() || states.IsSocial() || filter == 16) rttEthnicLines(t, rc, lines);
        // 3.15 Colonial penetration.
        if (colonial) rttColonialLines(t, commons, player, region, lines);
    } else {
        // 4.1 Blockade of a harbour's waters.
        const auto listed = [region](const std::vector<int32_t>& list) {
            return std::find(list.begin(), list.end(), region) != list.end();
        };
        // The record is part of the condition because the margin is read from it.
        if (military && listed(sim.CoastalWaters) && player.IsAtWar() && filter != 7 && record) {
            // A positive margin is the number of ships still needed; 0 or less reads as a
            // sufficient blockade.
            const int32_t n = record->GetBlockadeMargin();
            lines.push_back(
                n > 0 ? ReplaceMarkers(T("strShipsNeedForBlockade"), {t.hl + rttNum(n) + t.nm})
                      : T("strShipsOKForBlockade"));
        }
        // 4.2 Trade boxes.
        if (listed(sim.OMBZonesB)) lines.push_back(T("strBlockadeBoxComment"));
        // Tested independently of the list above: a region found in both lists gets both comments.
        if (listed(sim.OMBZonesA)) lines.push_back(T("strConvoyBoxComment"));
        // 4.3 Areas.
        if (military && !s.sysIsPrototype && filter != 7)
            lines.push_back(T("strGeoArea") + " " + rttAreaName(def.MidArea) + ", " +
                            rttAreaName(def.GrandArea));
    }

    // 5. Movement.
    if (military) {
        // Worked out before the stack is looked at, since the branches with and without a stack
        // both use it.
        const bool banned = player.GetRegionAccessBan(region, false, false) != 0;
        if (TGroup* g = sim.SelGroup) {
            if (banned) {
                lines.push_back(T("strImpBlockState"));
            } else {
                // The cost runs from the sub-space where the stack starts, and is asked for only
                // once the access ban has been ruled out.
                const int32_t cost = g->GetMoveCost(g->StartSubSpace, region, 0);
                // The limit itself is impassable: 2999 is shown as a cost, while 3000 is replaced
                // by the text of the reason.
                if (cost >= rttImpassable) {
                    std::string text;
                    g->GetMoveFailText(text);
                    lines.push_back(text);
                } else {
                    lines.push_back(T("strCostForThisRegion") + " " + t.hl + rttNum(cost) + t.nm);
                }
            }
        } else if (sim.Factions && sim.Factions->Count() >= rttBanFactions && banned) {
            lines.push_back(T("strImpBlockState"));
        }
    }
    // 6. Fog and detection.
    if (military && !sub && filter != 7) {
        // A fogged region gets this line alone, so neither the detection rating nor the air
        // reconnaissance figure is given away.
        if (sim.IsRegionFogged(region)) {
            lines.push_back(T("strInFoW"));
        } else {
            // GetDetectionLevel is asked with 0 for a land region and 2 for any other.
            const int32_t kind = RegionDefs().IsLand(region) ? 0 : 2;
            std::string line = T("strDetectionRating") + " " + t.hl +
                               rttNum(commons.GetDetectionLevel(region, &player, kind)) + t.nm;
            const int32_t reco = commons.GetAirRecoMod(region, &player);
            if (reco > 0) line += " " + T("strAirRecoModifier") + " " + t.hl + rttNum(reco) + t.nm;
            lines.push_back(line);
        }
    }
    // 7. Placement.
    rttPlacementLine(sim, player, record, region, lines);
    // 8. Ally request.
    if (const TFaction* requester = rttAllyRequester(sim))
        if (std::string line = AllyRequestLine(player, *requester, region); !line.empty())
            lines.push_back(line);
}

// The settings the lines read, folded into the hover key: a change of any
// of them builds the lines again.
uint64_t rttSettingsKey(const TGameSim& sim) {
    // Packs the flags into bits 0 to 7, the supply rule from bit 16, the social mode from bit 24
    // and the text colour from bit 32, then mixes in the figure colour by XOR. A setting newly
    // read by a line has to be added here, or a change of it leaves the kept lines standing until
    // something else alters the key.
    const TSettings& s = Settings();
    // Rules compared with 0 enter only as on or off, which matches how the lines test them. The
    // order of the array fixes the bit of each flag.
    const bool flags[] = {s.inoUseNewWindowsCW,  s.inoReplaceOverlaySeven,
                          s.FullDebug,           s.rulRgnDevMoveSpeed != 0,
                          s.rulPrestige != 0,    s.rulSimpleLoyalty != 0,
                          s.sysIsPrototype != 0, sim.LoyaltyRule != 0};
    uint64_t key = 0;
    for (size_t i = 0; i < sizeof(flags) / sizeof(flags[0]); ++i)
        if (flags[i]) key |= uint64_t{1} << i;
    // The cast to 8 bits keeps a rule inside its own field: -1 becomes 255 instead of spreading
    // its sign over the bits above. A supply rule of 2 adds 2 << 16, or 131072.
    key |= static_cast<uint64_t>(static_cast<uint8_t>(s.rulSupply)) << 16;
    key |= static_cast<uint64_t>(static_cast<uint8_t>(s.rulSocialMode)) << 24;
    key |= static_cast<uint64_t>(s.colToolTip) << 32;
    return key ^ static_cast<uint64_t>(s.colToolTipNb);
}

// A type of its own, because plat::Global is addressed by type: this names the region tooltip's
// lines and no other user of THoverLines.
struct TRegionTipCache {
    THoverLines Tip;
};

}  // namespace

// The request is read from the player's guide and the interest from the requester's. A request of
// 0 with an interest of 100 gives an empty string, which the caller leaves out; 0 with 150 ends in
// "150/0".
std::string AllyRequestLine(const TFaction& player, const TFaction& requester, int32_t region) {
    const int32_t r = player.AIGuide.GetAllyRequest(requester.GetUID(), region);
    const int32_t i = requester.AIGuide.GetInterest(region);
    if (r == 0 && i == 100) return std::string();
    return "Allied AI Interest (Current/+Request)" + rttNum(i) + "/" + rttNum(r);
}

// Divides the quota by the average frontage of an element. With a quota of 40, an offensive cost
// of 75 and an average of 1.5, the offensive case gives 40 * 75 / 100 = 30 and then 30 / 1.5 = 20;
// the defensive case skips the cost and gives 40 / 1.5, rounded to 27.
int32_t FrontageCount(int32_t quota, int32_t offCost, bool offensive, double averageFrontage) {
    // The product is taken in 64 bits, so a large quota times its percentage cannot overflow
    // before the division by 100.
    int32_t q = offensive ? RoundHalfEven(static_cast<int64_t>(quota) * offCost, 100) : quota;
    // The floor applies to the quota, not to the result: a quota of 1 over an average of 2.5 is
    // 0.4 and still comes out as 0.
    q = std::max(1, q);
    // No element of the kind: nothing to divide by, the count is 0.
    if (averageFrontage <= 0.0) return 0;
    return RoundHalfEven(q / averageFrontage);
}

// Appends the terrain figures to whatever lines already hold and clears nothing, so the caller
// decides where the block goes. A region without terrain adds no line.
void GetRegionTerrainInfos(std::vector<std::string>& lines, int32_t regionUID) {
    const TTerrainDef* terrain = RegionDefs().GetTerrainDef(regionUID);
    if (!terrain) return;
    const TGameSim* sim = GameSim();
    // Without a running simulation the weather is -1, the same as for a region that has none.
    const int32_t w = sim ? rttWeather(*sim, regionUID) : -1;
    // Two indexes are kept: w goes to the calls for day cost and for offence and defence, tw to
    // the tables of range and frontage, which need a valid record.
    const int32_t tw = rttTableWeather(w);
    const TRttTags t;
    const std::string c = t.colour(terrain->Color);
    lines.push_back(c + T("strStandardMoveCost") + t.nm);
    const std::pair<const char*, int32_t> passes[] = {
        {"strPassNimble", 1}, {"strPassAverage", 3}, {"strPassPoor", 6}};
    for (const auto& [key, moveType] : passes) {
        // One day or less takes the singular word.
        const int32_t d = terrain->GetDayCost(w, moveType);
        lines.push_back(c + T(key) + t.nm + " " + rttNum(d) + " " +
                        T(d <= 1 ? "strDay" : "strDays"));
    }
    lines.push_back(" ");
    lines.push_back(c + T("strOffDefness") + t.nm);
    // The number is the type index handed to both lookups. The rows follow the order wanted on
    // screen, not that of the indexes.
    const std::pair<const char*, int32_t> types[] = {{"strIrregularType", 1},
                                                     {"strRegularType", 0},
                                                     {"strCavalryType", 3},
                                                     {"strArtilleryType", 4}};
    for (const auto& [key, type] : types) {
        const int32_t a = terrain->GetOffensiveness(w, type);
        const int32_t d = terrain->GetDefensiveness(w, type);
        lines.push_back(c + T(key) + t.nm + " O: " + t.percent(a) + rttNum(a) + t.nm +
                        "% - D: " + t.percent(d) + rttNum(d) + t.nm + "%");
    }
    lines.push_back(" ");
    // The terrain colour c, not nm, follows the first figure, so the second label is coloured like
    // the first.
    lines.push_back(c + T("strMaxRange") + " " + t.hl + rttNum(terrain->GetMaxRange(tw)) + c +
                    " - " + T("strRangeMod") + " " + t.hl + rttNum(terrain->GetRangeMod(tw)));
    lines.push_back(" ");
    lines.push_back(c + T("strFrontageWidth") + t.nm);
    lines.push_back(c + T("strFrontLineElt") + t.nm + " O: " + t.hl +
                    rttNum(terrain->GetCombatFrontage(tw)) + t.nm + " - D: " + t.hl +
                    rttNum(terrain->GetCombatUnitsQuota(tw)) + t.nm);
    lines.push_back(c + T("strFrontSupportElt") + t.nm + " O: " + t.hl +
                    rttNum(terrain->GetSupportFrontage(tw)) + t.nm + " - D: " + t.hl +
                    rttNum(terrain->GetSupportUnitsQuota(tw)) + t.nm);
}

// Returns rtNone when nothing is to be shown, rtLines for one of the short forms and rtFull for
// the whole tooltip. The tests run from the cheapest exit to the full build, and their order
// settles which form wins: dragging, for instance, comes before a region out of play.
TRegionTip BuildRegionToolTip(TGameSim& sim, int32_t region, std::vector<std::string>& lines) {
    // The caller hands in the same vector for each build, so the lines of the previous region have
    // to go first, before any early return.
    lines.clear();
    TFaction* player = sim.PlayerFaction;
    const TRegionDef* def = RegionDefs().At(region);
    if (!player || !def || !sim.RegionCmns) return rtNone;
    const TSettings& s = Settings();
    // Appends the region's number in full debug mode. Each path that shows lines calls it last,
    // which keeps the number at the bottom.
    const auto debugLines = [&] {
        if (!s.FullDebug) return;
        lines.push_back("");
        lines.push_back("ID# " + rttNum(region));
    };
    // An unexplored region reveals nothing; full debug shows its number and no more.
    if (!player->IsRegionExplored(region)) {
        if (!s.FullDebug) return rtNone;
        debugLines();
        return rtLines;
    }
    if (def->Kind == 1) return rtNone;
    TRegionCmn* rc = sim.RegionCmns->Get(region);
    if (!rc) return rtNone;

    // 4. The faction shown as the owner.
    const TRttTags t;
    const TFaction* owner = rc->Owner;
    // The player's colour is the starting value and remains when the region has no owner;
    // ownerText then stays empty.
    uint32_t display = player->GetTooltipColor();
    std::string ownerText;
    if (owner) {
        TFaction* o = rc->Owner;
        const int32_t shown = o->GetRegionDisplayFaction(region);
        // The same fallback as in rttControlLines: the faction's own id, or an id without a
        // definition, leads back to its own name and colour.
        const TFactionDef* fd =
            shown == o->GetDefUID() ? nullptr : FactionDefs().GetFactionByUID(shown, false);
        display = fd ? fd->TooltipColor : o->GetTooltipColor();
        ownerText = ", " + (fd ? fd->Name : o->GetName());
    }
    // Used by the drag line alone. It takes the owner's GetColor, while the full title is given
    // the tooltip colour held in display.
    const std::string ownerTag = t.colour(owner ? owner->GetColor() : display);
    // 5. A thing dragged over the region.
    if (sim.DraggedEltUID != -1) {
        // The line for a dragged thing belongs to the new windows; with the old box the tooltip is
        // hidden during a drag.
        if (!t.On) return rtNone;
        lines.push_back(T("strOverRegion") + " " + ownerTag + def->Name + t.nm);
        debugLines();
        return rtLines;
    }
    // 6. A region out of play.
    if (rc->BlockState == 2) {
        lines.push_back(def->Name);
        lines.push_back(t.colour(rttRed) + T("strRegionNotPlayable") + t.nm);
        lines.push_back(" ");
        lines.push_back(rttAreaName(def->MidArea) + ", " + rttAreaName(def->GrandArea));
        debugLines();
        return rtLines;
    }
    rttFullTooltip(sim, *player, *def, *rc, region, t.colour(display), ownerText, lines);
    debugLines();
    return rtFull;
}

// Meant to be called for each exported frame: the lines are built only when needed, but handed to
// ShowToolTip on each call that has something to show.
void ExportRegionToolTip(TExportFrame& frame) {
    TGameSim& sim = frame.Sim;
    const int32_t region = sim.CurRegion;
    // A reference to the kept state, not a copy, so what is built here is still there on the next
    // call.
    THoverLines& tip = plat::Global<TRegionTipCache>().Tip;
    // The id bound to the main map is preferred; when it is 0 or less, MainMapScreenUID takes its
    // place in the test below.
    const int32_t bound = ScreenUID(fnMainMap);
    if (!GameStates().IsInAnyLever() || region == -1 || Console().RegionSpriteEdit ||
        sim.MouseOverUID != (bound > 0 ? bound : MainMapScreenUID)) {
        // The mouse left the map: whatever was done meanwhile, the lines
        // are built afresh when it comes back.
        tip.Forget();
        return;
    }
    // The key combines the general hover state with the settings the lines read. While it holds,
    // the block is skipped and the kept lines and result are used again.
    if (tip.Stale(CurrentHoverKey(sim, rttSettingsKey(sim)))) {
        try {
            // Result is set only after the builder returns, so an exception leaves the old code
            // beside half-filled lines. The handler therefore resets both.
            tip.Result = BuildRegionToolTip(sim, region, tip.Lines);
        } catch (const std::exception& e) {
            // Nothing is shown while the same key holds; a failure that
            // persists is written once.
            tip.Result = rtNone;
            tip.Lines.clear();
            LogThingOnce(
                {"TGameSim.ExportRegionToolTip", "Exception caught:", e.what(), "Region:", region},
                lsError);
        }
    }
    if (tip.Result == rtNone) return;
    ShowToolTip(frame.Things, tip.Lines, true, frame.View);
    // Short forms do not move the panel: it follows only regions whose full tooltip was built.
    if (tip.Result != rtFull || !Settings().inoUseNewWindowsCW) return;
    // The bottom-left panel of the new windows follows the region; no
    // panel, no call.
    TOrbComponentManager* windows = OrbComponents();
    // The cast gives null for an empty pointer as well as for a component of another type, so one
    // test covers both.
    if (auto* panel =
            windows ? dynamic_cast<TGUIBottomLeft*>(windows->GUIBottomLeft.get()) : nullptr)
        panel->SetRegion(region);
}

}  // namespace TGameSimExport
