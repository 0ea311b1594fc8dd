// The special-order buttons of the stack window. Each order of the kind's
// tables is judged every frame into one of three states; the button of
// the state carries the UID of its slot (order, 36 + order, 72 + order),
// so that a click gives, withdraws or does nothing, and its text waits in
// the same slot for the tooltip.
#include "export/UExportSpecialOrders.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "export/UExportSteps.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UPresentationRandom.h"
#include "game/UGameSim.h"
#include "game/UGameSimPanelSlots.h"
#include "gamedb/UStrucDef.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UThing.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace TGameSimExport {
namespace {

// The values double as the block of the slot: an order's slot is the order plus 36 times its
// state.
enum TSpecState : int32_t { spoAvailable = 0, spoActive = 1, spoUnavailable = 2 };

constexpr int32_t spoOrders = 36;
// Slots run through three blocks of 36, and the highest order drawn here is 34, so its unavailable
// slot 34 + 72 = 106 still fits.
constexpr int32_t spoSlots = 111;
// The button places in drawing order; the ninth and later buttons take
// the last one again.
constexpr std::array<int32_t, 8> spoPlaces{7, 8, 9, 10, 11, 12, 22, 23};
// Days the texts give for razing a fort, and a depot or city.
constexpr int32_t spoFortRazeDays = 15, spoDepotRazeDays = 5;
// The leader rank of an army commander.
constexpr int32_t spoArmyRank = 3;

// The slot texts, kept between frames only to spare their allocation:
// every frame sets them all again.
struct TSpecOrderTexts {
    // Indexed by slot, like SpecOrderBtnUIDs, so the slot found under the mouse leads straight to
    // its text.
    std::array<std::string, spoSlots> Text;
};

std::string spoNum(int32_t value) {
    return std::to_string(value);
}

// The values fill the markers of the localized text by position, so their order in each call must
// match the text of that key.
std::string spoText(const char* key, const std::vector<std::string>& values = {}) {
    return ReplaceMarkers(Localize(key), values);
}

std::string spoRegionName(int32_t uid) {
    const TRegionDef* def = RegionDefs().At(uid);
    return def ? def->Name : std::string();
}

std::string spoName(const TSubUnit* element) {
    return element ? element->GetName() : std::string();
}

// Accepts null, for a place with no structure, and gives an empty string then, as it does for a
// structure without a definition.
std::string spoNoRazeLevel(const TStructure* s) {
    const TStrucDef* def = s ? s->GetDefinition() : nullptr;
    return def ? spoNum(def->NoRazeLevel) : std::string();
}

// Looks the structure up by the order that builds it (3 and 4 here), so the days in the text
// follow the structure's own cost data.
std::string spoBuildDays(int32_t order) {
    const TStrucDef* def = StrucDefs().GetSpecOpStruc(order);
    return def ? spoNum(def->Cost.Day) : std::string();
}

// One frame's panel.
struct TSpecPanel {
    // The first five members are filled by position in ExportSpecialOrders, so a new one among
    // them must be added there too. The references are valid for one frame's call only.
    TExportFrame& Frame;
    TGroup& G;
    TThing& Thing;
    const TFrontEndDef& Def;
    std::array<std::string, spoSlots>& Texts;
    int32_t Tab = 0;
    // Buttons placed so far on the current tab, counted from 1 and held at 8; the next button's
    // place follows from it, so the order of the row calls is the order on screen.
    int32_t Place = 0;
    // May be null; the rows test it before asking for costs, allowances or leaders.
    TFaction* Faction = nullptr;
    // The structures of the stack's region, null where there is none or where the region data is
    // missing. They decide whether a row offers building or razing.
    TStructure* Fort = nullptr;
    TStructure* Depot = nullptr;
    TStructure* City = nullptr;
    TStructure* Main = nullptr;
    // The region's TransportLvl, left at 0 when the region is not found; spoLand then shows the
    // rail row as unavailable.
    int32_t Rail = 0;
};

// An order beyond the settings table, or a negative one, falls to tab 0 instead of being read out
// of range.
int32_t spoTabOf(int32_t order) {
    const std::vector<int32_t>& tabs = GlobVar().SpecOrderSettings;
    return order >= 0 && order < static_cast<int32_t>(tabs.size())
               ? tabs[static_cast<size_t>(order)]
               : 0;
}

// The picture of a state: the base, "_ON" when active, "_OFF" when not
// available, then the extension.
std::string spoPicture(const std::string& base, TSpecState state, const char* ext = ".bmp") {
    // For example "SO_Ambush" gives "SO_Ambush_ON.bmp" when active, "SO_Ambush_OFF.bmp" when
    // unavailable and plain "SO_Ambush.bmp" when available.
    return base + (state == spoActive ? "_ON" : state == spoUnavailable ? "_OFF" : "") + ext;
}

// Draws the button of `order` in its state, when the tab of `tabOrder`
// (the first order of a row that covers two) is the current one.
void spoButton(TSpecPanel& p, int32_t tabOrder, int32_t order, TSpecState state,
               const std::string& picture, const std::string& text) {
    // Leaving here, before the count moves, keeps the buttons of other tabs from using up places,
    // setting toggles or filling slot texts.
    if (spoTabOf(tabOrder) != p.Tab) return;
    // The first button gets Place 1 and so spoPlaces[0], point 7. A ninth would count to 9 but is
    // held at 8, which is point 23 again.
    p.Place = std::min(p.Place + 1, static_cast<int32_t>(spoPlaces.size()));
    // Order 12, for example, uses slot 12 when available, 48 when active and 84 when unavailable.
    const int32_t slot = order + spoOrders * (state == spoActive        ? 1
                                              : state == spoUnavailable ? 2
                                                                        : 0);
    TGameSim& sim = p.Frame.Sim;
    // Indexed by order and not by slot, and set for an available order only. This comes before the
    // point is looked up, so a missing point costs the picture but not the toggle or the text.
    if (state == spoAvailable) PanelSlots().SpecOrderToggles[static_cast<size_t>(order)] = true;
    // An empty text leaves the "strUnknown" filler in the slot, and the tooltip step skips a slot
    // that still holds it.
    if (!text.empty()) p.Texts[static_cast<size_t>(slot)] = text;
    int32_t x = 0, y = 0;
    if (!StepPoint("TGameSim.ExportSpecialOrders", p.Def,
                   spoPlaces[static_cast<size_t>(p.Place - 1)], x, y))
        return;
    // A slot past the reserved table draws without a UID.
    const int32_t uid = sim.SpecOrderBtnUIDs[slot];
    // Without a UID the picture is still drawn but is not made clickable.
    p.Thing.AddBitmap(picture, x, y, uid != -1, uid, false, 100, false, -1);
}

// The common rule: active on Has(n), else available on Can(n), else not.
TSpecState spoDefault(TGroup& g, int32_t order) {
    // The given order is tested first, so it still shows as active when the stack could no longer
    // be given it. Several rows below need another rule and work out their own state.
    if (g.HasSpecOrder(order)) return spoActive;
    return g.CanUseSpecOrder(order) ? spoAvailable : spoUnavailable;
}

// A row of three texts by state.
struct TSpecTexts {
    // The brace lists of the callers fill these by position: active, available, unavailable. That
    // is not the order of TSpecState, where available comes first.
    std::string Active, Available, Unavailable;
    const std::string& Of(TSpecState s) const {
        return s == spoActive ? Active : s == spoAvailable ? Available : Unavailable;
    }
};

// For rows where one order sets both the tab and the slot. The callers build all three texts
// beforehand, even when the row turns out to be on another tab, so making a text must not change
// the game.
void spoPlain(TSpecPanel& p, int32_t order, const std::string& base, TSpecState state,
              const TSpecTexts& texts, const char* ext = ".bmp") {
    spoButton(p, order, order, state, spoPicture(base, state, ext), texts.Of(state));
}

void spoDefaultRow(TSpecPanel& p, int32_t order, const std::string& base, const TSpecTexts& texts,
                   const char* ext = ".bmp") {
    spoPlain(p, order, base, spoDefault(p.G, order), texts, ext);
}

// Order 3 where no fort stands (both kinds).
void spoBuildFort(TSpecPanel& p) {
    TGroup& g = p.G;
    const bool can = g.CanUseSpecOrder(3), has = g.HasSpecOrder(3);
    // Unlike spoDefault, an order already given shows as unavailable once the stack can no longer
    // use it.
    const TSpecState s = can && !has ? spoAvailable : can && has ? spoActive : spoUnavailable;
    spoPlain(p, 3, "SO_BuildFort", s,
             {spoText("strSpecFort", {spoBuildDays(3)}), spoText("strSpecToFort"),
              spoText("strSpecFortNo")});
}

// The text takes the victory points first and the morale second. The callers share one such text
// between the active and the available state.
std::string spoPoliticalCost(TGroup& g, const char* key) {
    const TAssets cost = g.GetPoliticalCost();
    return spoText(key, {spoNum(cost.VP), spoNum(cost.Morale)});
}

void spoNaval(TSpecPanel& p) {
    TGroup& g = p.G;
    spoDefaultRow(
        p, 12, "SO_NavalBomb",
        {spoText("strSpecBombard"), spoText("strSpecToBombard"), spoText("strSpecBombardNo")});
    const bool can4 = g.CanUseSpecOrder(4), has4 = g.HasSpecOrder(4);
    // A given depot order stays active only while the depot can still be built; otherwise the
    // button drops to unavailable. Being usable is asked only for an order not yet given.
    const TSpecState depot = can4 && !has4                       ? spoAvailable
                             : has4 && g.CanBuildStruc(4, false) ? spoActive
                                                                 : spoUnavailable;
    spoPlain(p, 4, "SO_BuildDepot", depot,
             {spoText("strSpecDepot", {spoBuildDays(4)}), spoText("strSpecToDepot"),
              spoText("strSpecDepotNo")});
    // Called directly and not through spoFortRow, so a naval stack gets the building row even
    // where a fort stands and is not offered razing.
    spoBuildFort(p);
    spoDefaultRow(
        p, 32, "SO_NavIntercept",
        {spoText("strNavIntercept"), spoText("strToNavIntercept"), spoText("strNavInterceptNo")},
        ".png");
    const std::string destruct = spoPoliticalCost(g, "strSpecDestruct");
    spoDefaultRow(p, 33, "SO_Destruct", {destruct, destruct, spoText("strSpecDestructNo")});
    // The active text names the target region. With no region set it is empty, so the active
    // button then has no tooltip.
    spoDefaultRow(
        p, 14, "SO_DistantUnload",
        {g.RedeployRegion >= 0 ? spoText("strSpecDistUnloadON", {spoRegionName(g.RedeployRegion)})
                               : std::string(),
         spoText("strSpecDistUnload"), spoText("strSpecDistUnloadNo")});
}

void spoFortRow(TSpecPanel& p) {
    TGroup& g = p.G;
    // One place serves two orders: building (3) while the region has no fort, razing (9) once it
    // has one.
    if (!p.Fort) {
        spoBuildFort(p);
        return;
    }
    const bool razable = p.Fort->CanBeRazed();
    const bool has = g.HasSpecOrder(9);
    // Both live states need a fort that can be razed, so order 9 already given on one that cannot
    // be razed shows as unavailable.
    const TSpecState s = razable && has                            ? spoActive
                         : razable && !has && g.CanUseSpecOrder(9) ? spoAvailable
                                                                   : spoUnavailable;
    // When razing is not possible the place shows the greyed building picture, while the text
    // still explains the raze level the fort is held to.
    const std::string picture =
        s == spoUnavailable ? std::string("SO_BuildFort_OFF.bmp") : spoPicture("SO_DesFort", s);
    // The tab is that of order 3, so the row stays on the same tab whichever order it carries. The
    // slot is that of order 9: 9, 45 or 81.
    spoButton(p, 3, 9, s, picture,
              TSpecTexts{spoText("strSpecDesFort", {spoNum(spoFortRazeDays)}),
                         spoText("strSpecToDesFort"),
                         spoText("strSpecDesFortNo", {spoNoRazeLevel(p.Fort)})}
                  .Of(s));
}

void spoDepotRow(TSpecPanel& p) {
    TGroup& g = p.G;
    // Building is offered when there is neither depot nor city, and also beside an existing one if
    // the stack can still build. Past this block at least one of the two pointers is set.
    if ((!p.Depot && !p.City) || g.CanBuildStruc(4, false)) {
        const bool can = g.CanUseSpecOrder(4), has = g.HasSpecOrder(4);
        const TSpecState s = can && !has ? spoAvailable : can && has ? spoActive : spoUnavailable;
        spoPlain(p, 4, "SO_BuildDepot", s,
                 {spoText("strSpecDepot", {spoBuildDays(4)}), spoText("strSpecToDepot"),
                  spoText("strSpecDepotNo")});
        return;
    }
    const bool has = g.HasSpecOrder(10), can = g.CanUseSpecOrder(10);
    TSpecState s = spoUnavailable;
    std::string text;
    // The depot is tried before the city. If it cannot be razed the chain goes on to the city, so
    // a city that can be razed is still offered beside it.
    const bool depot = p.Depot && p.Depot->CanBeRazed();
    const bool city = p.City && p.City->CanBeRazed();
    if (depot && has) {
        s = spoActive;
        text = spoText("strSpecDesDepot", {spoNum(spoDepotRazeDays)});
    } else if (depot && can) {
        s = spoAvailable;
        text = spoText("strSpecToDesDepot");
    } else if (city && has) {
        s = spoActive;
        text = spoText("strSpecDesStruc", {spoNum(spoDepotRazeDays)});
    } else if (city && can) {
        s = spoAvailable;
        text = spoText("strSpecToDesStruc");
    } else if (p.Depot) {
        // With nothing to raze or no right to, the depot's raze level is named before the city's.
        text = spoText("strSpecDesDepotNo", {spoNoRazeLevel(p.Depot)});
    } else if (p.City) {
        text = spoText("strSpecDesCityNo", {spoNoRazeLevel(p.City)});
    } else {
        text = spoText("strSpecDesStrucNo");
    }
    const std::string picture =
        s == spoUnavailable ? std::string("SO_BuildDepot_OFF.bmp") : spoPicture("SO_DesStruc", s);
    // Drawn on the tab of order 4, like the building row, but with the slots of order 10: 10, 46
    // or 82.
    spoButton(p, 4, 10, s, picture, text);
}

// Order 16's candidate in a GHQ stack: the leader of one of the units led
// by an army commander, drawn from the presentation's generator (the
// button shows every frame: the game's dice must not depend on it).
TSubUnit* spoCandidate(TGroup& g) {
    // Collected first so that each qualifying leader has the same chance. Empty places and units
    // without a leader are passed over.
    std::vector<TSubUnit*> leaders;
    for (int32_t i = 0; i < g.Count(); ++i)
        if (TSubUnit* l = g.Get(i) ? g.Get(i)->GetLeader() : nullptr;
            l && l->GetLeaderRank() == spoArmyRank)
            leaders.push_back(l);
    if (leaders.empty()) return nullptr;
    // The dice count from 1, so one is taken off for the index: three leaders give rolls 1 to 3
    // and indexes 0 to 2.
    return leaders[static_cast<size_t>(PresentationDice(static_cast<int32_t>(leaders.size())) - 1)];
}

std::string spoFormGHQText(TSpecPanel& p) {
    TGroup& g = p.G;
    TFaction* f = p.Faction;
    const int32_t kind = g.GetKind();
    TSubUnit* commander = g.GetLeader();
    // In a GHQ stack the text is about swapping the commander for a drawn candidate; in any other
    // it is about the stack's own leader forming an army.
    if (g.IsGHQStack()) {
        TSubUnit* candidate = spoCandidate(g);
        // A cost is named only when the faction finds a prevalent leader over the candidate.
        // Without a candidate, a faction or such a leader, the text says it costs nothing.
        if (candidate && f && f->FindPrevalentLeader(candidate, kind, true, true)) {
            const TSubUnit* ghq = g.GetGHQLeader();
            const int32_t pol = ghq ? ghq->POLValue() : 0;
            return spoText("strSwapGHQComWillCost", {spoName(candidate), g.GetName(), spoName(ghq),
                                                     spoNum(pol / 5), spoNum(f->ScaleByVP(pol))});
        }
        return spoText("strFormGHQNoCost", {spoName(commander)});
    }
    const TSubUnit* prevalent =
        commander && f ? f->FindPrevalentLeader(commander, kind, true, true) : nullptr;
    // Past this test both the commander and the faction are known to be set, since the prevalent
    // leader is looked up only with both. The use of f below relies on that.
    if (!prevalent) return spoText("strFormGHQNoCost", {spoName(commander)});
    // The first cost is a fifth of this value in whole numbers, so 12 gives 2; the second scales
    // the full 12 by the faction's victory points.
    const int32_t pol = prevalent->POLValue();
    const TGroup* home = prevalent->GetGroup();
    return spoText(
        "strFormGHQWillCost",
        {spoName(commander), spoName(prevalent), home ? home->GetStartRegionName() : std::string(),
         spoName(commander), spoNum(pol / 5), spoNum(f->ScaleByVP(pol))});
}

// Orders 16 to 19 have no active state here: each button is either available or unavailable, which
// is why the active texts are empty.
void spoCommandRows(TSpecPanel& p) {
    TGroup& g = p.G;
    TFaction* f = p.Faction;
    if (g.CanUseSpecOrder(16))
        spoButton(p, 16, 16, spoAvailable,
                  g.IsGHQStack() ? "SO_SwapLeader.bmp" : "SO_CreateArmy.bmp", spoFormGHQText(p));
    else
        spoButton(p, 16, 16, spoUnavailable, "SO_CreateArmy_OFF.bmp", spoText("strFormGHQNo"));

    std::string dismiss;
    // Without a GHQ leader the text stays empty, and an available button would then have no
    // tooltip.
    if (const TSubUnit* l = g.GetGHQLeader()) {
        const int32_t pol = l->POLValue();
        dismiss = spoText("strDismissArmyCost", {spoName(l), g.GetName(), spoNum(pol / 5),
                                                 f ? spoNum(f->ScaleByVP(pol)) : std::string()});
    }
    const TSpecState s17 = g.CanUseSpecOrder(17) ? spoAvailable : spoUnavailable;
    spoPlain(p, 17, "SO_DismissArmy", s17, {"", dismiss, spoText("strDismissGHQNo")});

    const TSpecState s18 = g.CanUseSpecOrder(18) ? spoAvailable : spoUnavailable;
    std::string attach;
    // The nearest headquarters is searched for only when its name will be shown, as this runs
    // every frame.
    if (s18 == spoAvailable) {
        const TSubUnit* l = g.GetLeader();
        const TGroup* hq =
            f ? f->FindNearestHQStack(g.StartSubSpace, l ? l->GetNationTag(true) : "", false)
              : nullptr;
        attach = spoText("strAttachHQ", {hq ? hq->GetName() : std::string(),
                                         hq ? hq->GetStartRegionName() : std::string()});
    }
    spoPlain(p, 18, "SO_Attach", s18, {"", attach, spoText("strAttachHQNo")});

    const TSpecState s19 = g.CanUseSpecOrder(19) ? spoAvailable : spoUnavailable;
    // Asked for only when detaching is possible. The text below is built either way, but with no
    // parent it is not the one picked.
    const TGroup* parent = s19 == spoAvailable ? g.GetParentGHQ() : nullptr;
    spoPlain(p, 19, "SO_Detach", s19,
             {"", spoText("strDetachHQ", {g.GetName(), parent ? parent->GetName() : std::string()}),
              spoText("strDetachHQNo")});
}

void spoUnitRows(TSpecPanel& p) {
    TGameSim& sim = p.Frame.Sim;
    const TSettings& s = Settings();
    TFaction* f = p.Faction;
    // Combining and splitting are judged on the player's selected units, through the game object,
    // and not on the stack as a whole.
    const bool combine = sim.CanCombineSelUnits();
    spoPlain(p, 23, "SO_Combine", combine ? spoAvailable : spoUnavailable,
             {"", spoText("strCombineUnit"), combine ? std::string() : sim.GetCombineRefusal()});

    // Order 30 asks the first selected unit; the game's own test of it is
    // the one its button's click applies.
    const TUnit* first = sim.SelUnits.empty() ? nullptr : sim.SelUnits.front();
    // Receives the hint that the test writes out; only its yes or no is used here.
    std::string scratch;
    const bool mayCombine = first && sim.GetSpecOrderHint(&p.G, 30, scratch);
    // A lone leader with a formation level of 1 to 3 counts as already combined, and the active
    // button offers to remove that.
    const bool combined =
        first && first->IsLoneLeader() && first->FormationLevel >= 1 && first->FormationLevel <= 3;
    // Available wins over active here, the reverse of spoDefault.
    const TSpecState s30 = mayCombine ? spoAvailable : combined ? spoActive : spoUnavailable;
    const int32_t allowance = f ? f->GetCombiAllowance(3) : 0;
    const int32_t free = f ? f->GetFreeCombis(3) : 0;
    const int32_t formations = f ? f->CountFormationUnits() : 0;
    // Allowance less free is the number in use: an allowance of 5 with 2 free shows 3 of 5. When
    // free ones remain the refusal text gives other causes, otherwise it names the allowance. No
    // faction counts as an allowance of 0.
    spoPlain(p, 30, "SO_Recruit", s30,
             {spoText("strRemovePrivCombination"),
              spoText("strDoPrivCombination",
                      {spoNum(s.combCostMoney), spoNum(s.combCostWSU), spoNum(s.combCostConsc),
                       spoNum(allowance - free), spoNum(allowance), spoNum(formations)}),
              free > 0 ? spoText("strCantDoPrivCombOthersCauses", {spoNum(formations)})
                       : spoText("strCantDoPrivCombNotEnough", {spoNum(allowance)})});

    const bool split = sim.CanDetachSelUnit();
    spoPlain(p, 24, "SO_Split", split ? spoAvailable : spoUnavailable,
             {"", spoText("strDetachFromUnit"), spoText("strDetachFromUnitNo")});
}

// Order 31 for the first selected unit ("rulStratRedeploy" 1).
void spoUnitRedeploy(TSpecPanel& p) {
    TGameSim& sim = p.Frame.Sim;
    TFaction* f = p.Faction;
    const TUnit* u = sim.SelUnits.empty() ? nullptr : sim.SelUnits.front();
    const std::string name = u ? u->GetName() : std::string();
    const bool redeployed = u && u->RedeployFrom >= 0;
    // The button is active when the unit is already redeployed or while a pending click of kind 1
    // is open. All else ends in this block, so the code after it can rely on u being set.
    if (!u || (!redeployed && sim.PendingClickKind != 1)) {
        if (u && p.G.CanUseSpecOrder(31) && f && f->IsUnitRedeployable(*u)) {
            spoButton(p, 31, 31, spoAvailable, "SO_RelocateUnit.bmp",
                      spoText("strUnitCanRedeploy", {name, spoNum(f->GetRedeploymentsLeft())}));
        } else {
            // The refusal names the limit and the number used: a limit of 3 with 1 left shows 3
            // and 2.
            const int32_t max = f ? f->GetMaxRedeployments() : 0;
            const int32_t left = f ? f->GetRedeploymentsLeft() : 0;
            spoButton(
                p, 31, 31, spoUnavailable, "SO_RelocateUnit_OFF.bmp",
                spoText("strUnitCantRedeployReasons", {name, spoNum(max), spoNum(max - left)}));
        }
        return;
    }
    const TGroup* at = u->GetGroup();
    // While only the click is pending there is no region to name yet, so the text is empty and the
    // tooltip stays away.
    spoButton(p, 31, 31, spoActive, "SO_RelocateUnit_ON.bmp",
              redeployed ? spoText("strUnitRedeployed",
                                   {name, at ? spoRegionName(at->StartSubSpace) : std::string()})
                         : std::string());
}

// Order 31 for the whole stack ("rulStratRedeploy" 2).
void spoStackRedeploy(TSpecPanel& p) {
    TGroup& g = p.G;
    // A pending click of kind 1 also counts as active, before the stack's right to the order is
    // asked.
    if (g.RedeployRegion > 0 || p.Frame.Sim.PendingClickKind == 1) {
        spoButton(p, 31, 31, spoActive, "SO_RelocateUnit_ON.bmp",
                  g.RedeployRegion > 0
                      ? spoText("strUnitRedeployed", {g.GetName(), spoRegionName(g.RedeployRegion)})
                      : std::string());
    } else if (g.CanUseSpecOrder(31)) {
        spoButton(p, 31, 31, spoAvailable, "SO_RelocateUnit.bmp",
                  spoText("strUnitCanRedeploy", {g.GetName()}));
    } else {
        spoButton(p, 31, 31, spoUnavailable, "SO_RelocateUnit_OFF.bmp",
                  spoText("strUnitCantRedeployReasons", {g.GetName(), "0"}));
    }
}

void spoLand(TSpecPanel& p) {
    TGroup& g = p.G;
    const TSettings& s = Settings();
    // The calls from here down set the places on each tab. Moving one shifts the later buttons of
    // its tab.
    spoFortRow(p);
    spoDepotRow(p);
    // Leaving (order 5) and entering (order 1) exclude each other and share the row. Entering has
    // no unavailable state, hence its empty third text.
    if (g.InStructure == 1) {
        const std::string main = p.Main ? p.Main->Name : std::string();
        spoDefaultRow(p, 5, "SO_OutCS",
                      {spoText("strSpecOutCity", {main}), spoText("strSpecToOut", {main}),
                       spoText("strSpecToOutNo", {main})});
    } else {
        spoPlain(p, 1, "SO_InCS", g.HasSpecOrder(1) ? spoActive : spoAvailable,
                 {spoText("strSpecInCity"), spoText("strSpecToIn"), ""});
    }
    // A stack that is not activated counts as having no chance. The button is then unavailable,
    // even if the order is set.
    const int32_t ambush = g.IsActivated() ? g.GetAmbushChance() : 0;
    spoPlain(p, 8, "SO_Ambush",
             ambush > 0 ? (g.HasSpecOrder(8) ? spoActive : spoAvailable) : spoUnavailable,
             {spoText("strSpecAmbush", {spoNum(ambush)}),
              spoText("strSpecToAmbush", {spoNum(ambush)}), spoText("strSpecAmbushNo")});
    const int32_t march = g.GetForcedMarchChance();
    // Here the given order is tested before the chance, so a forced march stays active at a chance
    // of 0, unlike the ambush above.
    spoPlain(p, 7, "SO_ForceMarch",
             g.HasSpecOrder(7)              ? spoActive
             : g.IsActivated() && march > 0 ? spoAvailable
                                            : spoUnavailable,
             {spoText("strSpecForcedMarch", {spoNum(march)}),
              spoText("strSpecToForcedMarch", {spoNum(march)}), spoText("strSpecForcedMarchNo")});
    const std::string rail = spoText("strSpecRailMove");
    spoDefaultRow(p, 20, "SO_MoveRail", {rail, rail, spoText("strSpecRailMoveNo")});
    const std::string river = spoText("strSpecRiverMove");
    spoDefaultRow(p, 21, "SO_MoveRiver", {river, river, spoText("strSpecRiverMoveNo")});
    spoCommandRows(p);
    spoUnitRows(p);
    const std::string synch = spoText("strSpecSynchMove");
    spoDefaultRow(p, 13, "SO_SynchMove", {synch, synch, spoText("strSpecSynchMoveNo")});
    // The rail level picks the order: 3 and 4 offer destroying (27), 131 and 132 rebuilding (22),
    // any other a greyed rebuild button. All three use the tab of order 22, so the row keeps its
    // position.
    if (p.Rail == 3 || p.Rail == 4) {
        const std::string des = spoText("strSpecDesRail");
        const TSpecState st = spoDefault(g, 27);
        spoButton(p, 22, 27, st, spoPicture("SO_DesRail", st),
                  TSpecTexts{des, des, spoText("strSpecDesRailNo")}.Of(st));
    } else if (p.Rail == 131 || p.Rail == 132) {
        const std::string rebuild = spoText("strSpecRebuildRail");
        spoDefaultRow(p, 22, "SO_BuildRail", {rebuild, rebuild, spoText("strSpecRebuildRailNo")});
    } else {
        spoButton(p, 22, 22, spoUnavailable, "SO_BuildRail_OFF.bmp",
                  spoText("strSpecRebuildRailNo"));
    }
    // When the rule is off or the order can be neither given nor withdrawn, the row is left out
    // instead of greyed, and the next button moves up into its place.
    if (s.rulExtFortFiring && (g.HasSpecOrder(12) || g.CanUseSpecOrder(12)))
        spoPlain(p, 12, "SO_NavalBomb", g.HasSpecOrder(12) ? spoActive : spoAvailable,
                 {spoText("strSpeclandBombard"), spoText("strSpecToLandBombard"), ""});
    // Value 1 redeploys single units and is handled here for land stacks; value 2 redeploys whole
    // stacks and is handled in spoEveryKind for either kind.
    if (s.rulStratRedeploy == 1) spoUnitRedeploy(p);
    // A besieged stack gets the surrender order (34) in place of the destruct order (33).
    if (!g.IsBesieged()) {
        const std::string destruct = spoPoliticalCost(g, "strSpecDestruct");
        spoDefaultRow(p, 33, "SO_Destruct", {destruct, destruct, spoText("strSpecDestructNo")});
    } else {
        const std::string surrender = spoPoliticalCost(g, "strSpecSurrender");
        spoDefaultRow(p, 34, "SO_Surrender", {surrender, surrender, spoText("strSpecSurrenderNo")});
    }
}

std::string spoPromotionText(TSpecPanel& p, bool active) {
    TSubUnit* leader = p.G.GetLeader();
    // Looks for a leader of the same nation, rank and kind of force who might be passed over by
    // the promotion.
    const TSubUnit* passed = leader && p.Faction ? p.Faction->FindLeader(leader->GetNationTag(true),
                                                                         leader->GetLeaderRank(),
                                                                         nullptr, -1, p.G.GetKind())
                                                 : nullptr;
    // A cost arises only when the leader's number is more than 4 above the other's: against 3, a
    // leader at 7 costs nothing and one at 8 does. Past this test the leader and the faction are
    // both set.
    if (!passed || passed->GetSeniority() + 4 >= leader->GetSeniority())
        return spoText("strPromotionOkHint", {spoName(leader)});
    const int32_t pol = passed->POLValue();
    // Given, the whole cost; only offered, half of it, rounded.
    const int32_t cost = active ? pol / 5 : RoundHalfEven(int64_t{pol} * 50, int64_t{500});
    return spoText("strPOLCostLowerSenNewRankHint",
                   {spoName(leader), spoName(passed), spoNum(cost),
                    spoNum(p.Faction->ScaleByVP(pol)), spoName(passed)});
}

void spoEveryKind(TSpecPanel& p) {
    TGroup& g = p.G;
    const TSpecState promote = spoDefault(g, 26);
    // Each promotion text is built only for the state it belongs to, which spares the leader
    // search when it would not be shown.
    spoPlain(p, 26, "SO_PromoteLeader", promote,
             {promote == spoActive ? spoPromotionText(p, true) : std::string(),
              promote == spoAvailable ? spoPromotionText(p, false) : std::string(),
              spoText("strPromotionNoHint")});
    // Kind 0 takes the land picture and texts; any other kind takes the naval ones.
    const bool land = g.GetKind() == 0;
    const std::string evade = spoText(land ? "strSpecEvadeFightLand" : "strSpecEvadeFightNav");
    spoDefaultRow(
        p, 29, land ? "SO_Evade" : "SO_EvadeNav",
        {evade, evade, spoText(land ? "strSpecEvadeFightLandNo" : "strSpecEvadeFightNavNo")});
    if (Settings().rulStratRedeploy == 2) spoStackRedeploy(p);
}

// Without a host object only the game's own HostRunning flag counts.
bool spoHostBusy(const TGameSim& sim) {
    const THost* host = GameHost();
    return sim.HostRunning || (host && host->Busy());
}

}  // namespace

void ExportSpecialOrders(TExportFrame& frame, TGroup& group, TThing& thing,
                         const TFrontEndDef& def) {
    TGameSim& sim = frame.Sim;
    // Cleared before any button is judged, so that an order available last frame does not stay
    // marked when its button is now in another state or on another tab.
    PanelSlots().SpecOrderToggles.fill(false);
    std::array<std::string, spoSlots>& texts = plat::Global<TSpecOrderTexts>().Text;
    const std::string unknown = Localize("strUnknown");
    // The filler marks a slot as having no text this frame. It must be set before the rows run, as
    // the tooltip step compares against it.
    for (std::string& t : texts) t = unknown;
    TSpecPanel p{frame, group, thing, def, texts};
    p.Tab = sim.StrucViewIndex;
    p.Faction = group.GetFaction();

    // The tabs: the current one without a UID, the others to click.
    struct TSpecTab {
        // Point is the position in the step's table; Current and Other are the string parameters
        // that name the picture for the current and for a clickable tab.
        int32_t Point, Current, Other;
    };
    constexpr std::array<TSpecTab, 3> tabs{{{26, 4, 8}, {25, 3, 7}, {27, 5, 9}}};
    for (int32_t t = 0; t < 3; ++t) {
        const TSpecTab& tab = tabs[static_cast<size_t>(t)];
        int32_t x = 0, y = 0;
        // A tab without a point is skipped by itself; the remaining ones are still drawn.
        if (!StepPoint("TGameSim.ExportSpecialOrders", def, tab.Point, x, y)) continue;
        if (t == p.Tab) {
            thing.AddBitmap(def.GetStrParam(tab.Current), x, y, false, -1, false, 100, false, -1);
        } else {
            const int32_t uid = sim.StrucViewBtnUIDs[t];
            thing.AddBitmap(def.GetStrParam(tab.Other), x, y, uid != -1, uid, false, 100, false,
                            -1);
        }
    }

    const int32_t region = group.StartSubSpace;
    // Without region data the structures stay null and Rail 0, so the land rows fall back to their
    // building and unavailable forms.
    if (TRegionCmns* cmns = sim.RegionCmns.get()) {
        p.Fort = cmns->GetFort(region);
        p.Depot = cmns->GetDepot(region);
        p.City = cmns->GetCity(region);
        p.Main = cmns->GetMainStructure(region);
        if (const TRegionCmn* r = cmns->Get(region)) p.Rail = r->TransportLvl;
    }
    // An ambush the stack can no longer lay is withdrawn before its button
    // is judged; never while the host resolves a turn.
    if (!spoHostBusy(sim)) sim.WithdrawLapsedAmbush(&group);

    // A stack of any other kind gets just the rows of spoEveryKind.
    const int32_t kind = group.GetKind();
    if (kind == 2)
        spoNaval(p);
    else if (kind == 0)
        spoLand(p);
    // Runs last, so its buttons take the places left after the rows of the kind.
    spoEveryKind(p);

    // Must follow the rows, which fill the texts. A UID that belongs to none of the slots, or a
    // slot not filled this frame, shows no tooltip.
    const int32_t over = sim.IndexOfSpecOrderBtnUID(sim.MouseOverUID);
    if (over >= 0 && over < spoSlots && texts[static_cast<size_t>(over)] != unknown)
        ShowToolTip(frame.Things, {texts[static_cast<size_t>(over)]}, false, frame.View);
}

}  // namespace TGameSimExport
