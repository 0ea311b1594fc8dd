// The options a faction bought for the turn, carried out before the days:
// money raised from the economy, minority policies, volunteers and draft,
// replacements, loyalty and economic policies for an area, reinforcements,
// rail and river assets, a new capital, an exchange of prisoners and moves
// of foreign entry; after the turn the one-turn choices are dropped.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UForcesText.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UUnitDef.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "scripts/UScriptEngine.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionMapFacts.h"
#include "world/UStructures.h"

namespace {

// Used as the guard name and as the first field of log lines, so entries from different segments
// can be found under one label.
const char* const OptWhere = "THost.CheckGameActorsTransaction";

// Narrows a 64-bit result by pinning it to the int32 limits, so an oversized sum stops at the
// limit instead of wrapping to the other sign.
int32_t optClamp(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// amount raised by the inflation percentage, in 64 bits.
int32_t optWithInflation(int64_t amount, int32_t inflation) {
    // The product is rounded to the nearest whole number, halves away from zero: 250 at inflation
    // 15 is 287.5 and becomes 288.
    return optClamp(static_cast<int64_t>(std::llround(
        static_cast<double>(amount) * (static_cast<int64_t>(inflation) + 100) / 100.0)));
}

// Copies the request so that its names still identify it, then replaces both counters with the
// change to be written.
TComplexActor optRecord(const TComplexActor& like, int32_t count, int32_t active) {
    TComplexActor r = like;
    r.Count() = count;
    r.Active() = active;
    return r;
}

// The writes a segment makes to a request.
void optCarried(TFaction& f, int32_t uid, const TComplexActor& a) {
    // Count is sent as 0 and Active as 1: what was asked stays as it was, and one more use is
    // noted for optLevelAllows to compare.
    f.ChangeComplexActorBuilt(uid, optRecord(a, 0, 1));
}
void optConsumeOne(TFaction& f, int32_t uid, const TComplexActor& a) {
    // Takes one off what was asked and leaves Active alone; replacements are bought one at a time
    // this way.
    f.ChangeComplexActorBuilt(uid, optRecord(a, -1, 0));
}
void optDrop(TFaction& f, int32_t uid, const TComplexActor& a) {
    // Sends -1000 as the change to Count, the figure this phase uses wherever a whole request is
    // to go.
    f.ChangeComplexActorBuilt(uid, optRecord(a, -1000, 0));
}

// A levelled option acts while its level is within the option's maximum
// and it has been carried out fewer times than asked.
bool optLevelAllows(const TActorPoolRec& rec, const TComplexActor& a) {
    // With a MaxUse of 3, a request of Count 2 and Active 0 acts; at Count 2 and Active 2 it
    // waits, and a Count of 4 does not act at all.
    return a.Count() <= rec.MaxUse() && a.Count() > a.Active();
}

// Tests the whole cost before paying any of it, so a false result means nothing was charged and
// the caller can leave the request waiting.
bool optCheckAndPay(TFaction& f, TAssets cost) {
    if (!f.CanChangeAssets(cost, 0)) return false;
    f.PayAssets(cost, 0, false, false);
    return true;
}

void optPayAlone(TFaction& f, const TAssets& cost) {
    // No affordability test is made here. Callers use it for the inflation and victory point
    // parts, after the part that can refuse the option has been tested and paid.
    if (!AssetsAreZero(cost)) f.PayAssets(cost, 0, true, false);
}

// Builds a cost with a single field set. The callers here pass index 0 for money, 8 for inflation,
// 10 for morale and 11 for victory points.
TAssets optOnly(int32_t field, int32_t value) {
    TAssets a;
    ClearAssets(a);
    a[field] = value;
    return a;
}

void optMessage(TFaction& f, const std::string& title, const std::string& t1, const std::string& t2,
                int32_t region = -1) {
    f.Events.MakeFlavorMsgEvent(title, "", "", 0, region, 0, false, t1, t2, "", "", 0);
}

// Tells the faction's strongest enemy which option the faction used.
void optNoticeEnemy(TFaction& f, const TActorPoolRec& rec) {
    TFaction* enemy = f.StrongestEnemy;
    // A faction without a strongest enemy has nobody to tell, so the notice is skipped.
    if (!enemy) return;
    const std::string text = ReplaceMarkers(LocStrings()[TLocStrings::strHistoricalOptionUsed],
                                            {f.GetName(), TFileParser::GetAlias(rec.Title())});
    optMessage(*enemy, text, "", "");
}

void optVPHistory(TFaction& f, int32_t turn, int32_t vpCost) {
    // Costs are stored negated: a cost of 3 is written as -3. A zero cost writes no entry.
    if (vpCost != 0) f.History.SetOverTurnsData(1063, turn, false, -vpCost);
}

// The largest n' <= n for which fits(n') holds, fits falling with n.
template <class Fits>
int32_t optLargestFitting(int32_t n, Fits&& fits) {
    // Binary search in which lo is the best value known to fit. A negative n counts as 0, and 0 is
    // returned without being tested, so callers must treat 0 as nothing affordable.
    int32_t lo = 0, hi = std::max(0, n);
    while (lo < hi) {
        // The midpoint is rounded up so that lo = mid always moves forward; rounded down, hi = lo
        // + 1 would loop forever. With n = 10 and 6 the largest that fits, the tries are 5, 8, 6
        // and 7, and the result is 6.
        const int32_t mid = lo + (hi - lo + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

}  // namespace

// One faction's pass over its requests.
struct THost::TOptionsPass {
    THost& Host;
    TFaction& F;
    TGameSim& Game;
    std::string& Step;
    // Stays zero unless the faction has a 5102 request. It is filled once before the segments run,
    // so economics() reads the stocks as they stood then.
    TAssets RegionalStocks{};
    // Set by the exchangePrisoners() segment and copied out after the pass; 0 means this faction
    // takes no part in the exchange.
    int32_t ExchangePerc = 0;
    // The faction's stock of each merchandise before the reinforcements.
    std::vector<int32_t> StockBefore{};

    int32_t turn() const { return Game.Turn; }
    TRegionCmns& table() { return *Game.RegionCmns; }

    // Logs only under FullDebug. Getting rid of the bad request is a separate step, which happens
    // whatever that setting is.
    void erroneous(const char* segment, int32_t uid) {
        if (!Settings().FullDebug) return;
        Host.HostLog({OptWhere, std::string("[") + segment + "] Erroneous request for ActorUID",
                      uid, F.GetName()},
                     false, lsError);
    }
    // Each segment walks the list from its last entry to its first, over
    // the entries there when it starts.
    template <class Visit>
    void scan(Visit&& visit) {
        // Going backwards means that removing the entry being visited does not shift those still
        // to come. The test below covers a visit that shortens the list further. A visit returns
        // false to end the whole scan, true to go on.
        for (int32_t i = F.ActorList.Count() - 1; i >= 0; --i) {
            if (i >= F.ActorList.Count()) continue;
            if (!visit(F.ActorList.Keys.Items(i), i)) return;
        }
    }
    // Gives the visitor its own decoded copy. Later changes to the request go through the faction,
    // so this copy keeps the counts seen at the start of the visit.
    TComplexActor actorAt(int32_t i) const {
        return TFaction::DecodeComplexActor(F.ActorList.Values[i]);
    }
    // A request below 1 is erroneous: logged and dropped; true when so.
    bool droppedErroneous(const char* segment, int32_t uid, const TComplexActor& a) {
        if (a.Count() > 0) return false;
        erroneous(segment, uid);
        optDrop(F, uid, a);
        return true;
    }
    // The levelled option's entry at i and its definition; true when it
    // acts this turn (an erroneous request is dropped).
    bool levelled(const char* segment, int32_t uid, int32_t i, TComplexActor& a,
                  TActorPoolRec& rec) {
        // False covers two cases: a bad request that has just been dropped, and a valid one that
        // is over its level or already used up, which stays in the list. The outputs a and rec are
        // complete only on true.
        a = actorAt(i);
        if (droppedErroneous(segment, uid, a)) return false;
        rec = F.GetActorPoolRec(uid, "NULL");
        return optLevelAllows(rec, a);
    }
    // Checks and pays the money (none for -999) and morale of the option,
    // then pays its victory points; false when it cannot be paid.
    bool payMoneyMoraleVP(const TActorPoolRec& rec) {
        // Money and morale go into one cost so that they are tested together; short of either,
        // neither is paid. Victory points are charged afterwards without a test, so they cannot
        // refuse the option.
        TAssets cost = optOnly(0, rec.Assets.Money == -999 ? 0 : rec.Assets.Money);
        cost.Morale = rec.Assets.Morale;
        if (!optCheckAndPay(F, cost)) return false;
        optPayAlone(F, optOnly(11, rec.Assets.VP));
        optVPHistory(F, turn(), rec.Assets.VP);
        return true;
    }
    // Asks for the selection with the control test switched on; callers treat a negative result as
    // no region found.
    int32_t selectRegion(int32_t areaUID, const std::string& criteria) {
        return SelectRegionFor(Game, F, areaUID, criteria, true);
    }

    void financialAssets();
    void minority();
    void volunteersAndDraft();
    void replacements();
    void loyalties();
    void reinforcements();
    void economics();
    void transportsAssets();
    void moveCapital();
    void exchangePrisoners();
    void foreignEntry();
    void upkeepAndCleanup();
};

// Handles 5008 to 5014. Morale alone decides whether the option can be used; a faction that cannot
// pay it keeps its request for a later turn. Inflation and victory points follow untested, and the
// gain is worked out after they are paid.
void THost::TOptionsPass::financialAssets() {
    scan([&](int32_t uid, int32_t i) {
        if (uid < 5008 || uid > 5014) return true;
        TComplexActor a;
        TActorPoolRec rec;
        if (!levelled("Financial assets Segment", uid, i, a, rec)) return true;
        if (!optCheckAndPay(F, optOnly(10, rec.Assets.Morale))) return true;
        optPayAlone(F, optOnly(8, rec.Assets.Inflation));
        optPayAlone(F, optOnly(11, rec.Assets.VP));
        optVPHistory(F, turn(), rec.Assets.VP);
        const int32_t gain = F.GetFinancialGain(rec.Param(1), rec.Param(2));
        // The saturating sum keeps a very large treasury at the int32 limit rather than wrapping
        // to a negative one.
        F.SetMoney(SaturatingAdd(F.GetMoney(), gain));
        optCarried(F, uid, a);
        optMessage(F, rec.MsgString(), std::to_string(gain), "");
        optNoticeEnemy(F, rec);
        return true;
    });
}

// Follows the same steps as financialAssets() but charges no victory points, because
// upkeepAndCleanup() takes those of 5006 and 5007 at the end of the pass.
void THost::TOptionsPass::minority() {
    scan([&](int32_t uid, int32_t i) {
        if (uid != 5006 && uid != 5007) return true;
        TComplexActor a;
        TActorPoolRec rec;
        if (!levelled("Minority Segment", uid, i, a, rec)) return true;
        if (!optCheckAndPay(F, optOnly(10, rec.Assets.Morale))) return true;
        optPayAlone(F, optOnly(8, rec.Assets.Inflation));
        optCarried(F, uid, a);
        optMessage(F, rec.MsgString(), "", "");
        optNoticeEnemy(F, rec);
        return true;
    });
}

// Starts from the number the option could raise, cuts it to what money and then war supply can
// cover, and charges for that number only. A shortage therefore gives fewer conscripts instead of
// refusing the option.
void THost::TOptionsPass::volunteersAndDraft() {
    scan([&](int32_t uid, int32_t i) {
        if (uid < 5000 || uid > 5005) return true;
        TComplexActor a;
        TActorPoolRec rec;
        if (!levelled("Volunteers & Draft Segment", uid, i, a, rec)) return true;
        const int32_t perMoney = rec.Assets.Money, perWSU = rec.Assets.WarSupply;
        // Read once, before this option adds its own inflation, so the price used in the search is
        // also the price charged.
        const int32_t inflation = F.GetInflation();
        int32_t n = F.GetMobilizationGain(rec.Param(1));
        // With 10 men available at 3 money each, inflation 20 and 20 money held, 5 cost 18 and 6
        // cost 22, so n becomes 5.
        n = optLargestFitting(n, [&](int32_t k) {
            return optWithInflation(int64_t{k} * perMoney, inflation) <= F.GetMoney();
        });
        // War supply is not raised by inflation. Continuing with 2 supply a man and 8 held, the 5
        // men fall to 4, whose money cost is 14.4, rounded to 14.
        n = optLargestFitting(n, [&](int32_t k) { return F.GetWSU() >= int64_t{k} * perWSU; });
        // Nobody raised costs nothing: the request waits for a turn that
        // can pay for someone.
        if (n <= 0) return true;
        // Tested after the number is known, so neither a lack of funds nor a lack of morale leaves
        // the option half paid.
        if (!optCheckAndPay(F, optOnly(10, rec.Assets.Morale))) return true;
        optPayAlone(F, optOnly(8, rec.Assets.Inflation));
        optPayAlone(F, optOnly(11, rec.Assets.VP));
        const int32_t money = optWithInflation(int64_t{n} * perMoney, inflation);
        F.SetMoney(optClamp(int64_t{F.GetMoney()} - money));
        F.SetWSU(optClamp(int64_t{F.GetWSU()} - int64_t{n} * perWSU));
        F.SetConscripts(SaturatingAdd(F.GetConscripts(), n));
        optVPHistory(F, turn(), rec.Assets.VP);
        // Series 1355 takes the men raised and 1107 the money spent, the latter as a negative
        // figure.
        F.History.SetOverTurnsData(1355, turn(), false, n);
        F.History.SetOverTurnsData(1107, turn(), false, -money);
        optCarried(F, uid, a);
        optMessage(F, rec.MsgString(), std::to_string(n), std::to_string(money));
        optNoticeEnemy(F, rec);
        return true;
    });
}

void THost::TOptionsPass::replacements() {
    // Snapshot taken before any purchase. The history at the end is the difference from these
    // values, so the whole segment is entered as one net change per asset.
    const int32_t vp = F.GetVP(), morale = F.GetMorale(), money = F.GetMoney(),
                  conscripts = F.GetConscripts(), wsu = F.GetWSU(), mfg = F.GetMfg();
    scan([&](int32_t uid, int32_t i) {
        if (uid != 5100) return true;
        const TComplexActor a = actorAt(i);
        // For this request Name1 holds the replacement tag and Name2 the class as text, read as 0
        // when it is not a number.
        const std::string& tag = a.Name1;
        const int32_t cls = StrToIntSafe(a.Name2, true, 0);
        if (droppedErroneous("Replacements Segment", uid, a)) return true;
        // Room is the maximum less the number already held; the number held is the one raised
        // further down. The maximums must have been calculated before this segment, which the
        // caller does for factions with a 5100 request.
        const int32_t room = F.GetRemplNumber(tag, cls, false) - F.GetRemplNumber(tag, cls, true);
        const int32_t n = std::min(room, a.Count());
        TAssets cost;
        if (n > 0) F.GetRemplCost(tag, cls, cost);
        // No room or a zero cost drops the request, so nothing is ever handed out free. When room
        // is merely smaller than the request, the rest stays listed: 8 asked with room for 5
        // leaves 3.
        if (n <= 0 || AssetsAreZero(cost)) {
            optDrop(F, uid, a);
            return true;
        }
        for (int32_t k = 0; k < n; ++k) {
            // Each replacement is paid for on its own. If only 3 of 5 can be paid, those 3 are
            // kept and what is left of the request is dropped.
            if (!optCheckAndPay(F, cost)) {
                optDrop(F, uid, a);
                break;
            }
            optConsumeOne(F, uid, a);
            const int32_t ai = F.GetAILevel();
            // AI levels 3 and 4 get two replacements for the price of one, on a throw of up to 40
            // or up to 80. Other levels throw no dice here.
            const bool twice = (ai == 3 && Dice(100) <= 40) || (ai == 4 && Dice(100) <= 80);
            F.ChangeRemplNumber(tag, cls, true, twice ? 2 : 1);
        }
        return true;
    });
    // The two arrays run in step: victory points, morale, money, conscripts, war supply and mfg.
    // Reordering one without the other would write changes to the wrong series.
    const int32_t series[] = {1067, 1310, 1106, 1352, 1402, 1652};
    const int32_t change[] = {F.GetVP() - vp,       F.GetMorale() - morale,
                              F.GetMoney() - money, F.GetConscripts() - conscripts,
                              F.GetWSU() - wsu,     F.GetMfg() - mfg};
    for (size_t s = 0; s < 6; ++s)
        if (change[s] != 0) F.History.SetOverTurnsData(series[s], turn(), false, change[s]);
}

// Moves loyalty towards the middle in the regions of one area that the faction controls, and
// charges victory points region by region. The request is not altered when it acts, so it remains
// listed.
void THost::TOptionsPass::loyalties() {
    scan([&](int32_t uid, int32_t i) {
        if (uid != 5101) return true;
        const TComplexActor a = actorAt(i);
        const int32_t areaUID = StrToIntSafe(a.Name1, true, -1);
        const TArea* area = Areas().Get(areaUID);
        if (!area) {
            erroneous("Loyalties Segment", uid);
            optDrop(F, uid, a);
            return true;
        }
        // An area where the faction's city levels sum to zero gives the measure nothing to work
        // on, so the request goes without any charge.
        if (table().GetCitiesLevelSumInArea(F.GetUID(), areaUID, true) == 0) {
            optDrop(F, uid, a);
            return true;
        }
        if (droppedErroneous("Loyalties Segment", uid, a)) return true;
        const int32_t level = a.Count();
        for (const int32_t region : area->Values()) {
            TRegion* r = F.Regions.Fetch(region, false);
            // Regions below 51 allied control are passed over, with neither a change nor a charge.
            if (!r || r->GetAlliedControl() < 51) continue;
            const int32_t loyalty = r->GetLoyalty();
            int32_t change = 0;
            // Level 1 moves loyalty by 1 outside 15 to 85, level 2 by 2 outside 30 to 70. Loyalty
            // 20 is left alone at level 1 and becomes 22 at level 2; loyalty 90 goes to 89 or 88.
            if (level == 1) change = loyalty < 15 ? 1 : loyalty > 85 ? -1 : 0;
            if (level == 2) change = loyalty < 30 ? 2 : loyalty > 70 ? -2 : 0;
            if (change != 0) table().ChangeLoyalty(&F, region, false, change);
            const TRegionCmn* c = table().Get(region);
            if (!c || c->VP <= 0 || (level != 1 && level != 2)) continue;
            // Level 1 costs the region's victory point value and level 2 twice that: 3 or 6 for a
            // region worth 3. It is charged even where loyalty was already inside the band and did
            // not move.
            const int32_t cost = RoundHalfEven(c->VP * (level == 1 ? 100 : 200) / 100.0);
            F.SetVP(optClamp(int64_t{F.GetVP()} - cost));
            optVPHistory(F, turn(), cost);
        }
        return true;
    });
}

// Raises the requested units one by one, choosing a region, finding or making a group, creating
// the unit and only then paying. All units raised are reported in a single event.
void THost::TOptionsPass::reinforcements() {
    // A faction asking for no unit keeps its history as it is.
    bool asked = false;
    for (int32_t i = 0; i < F.ActorList.Count() && !asked; ++i)
        asked = TFaction::IsUnitDefActor(F.ActorList.Keys.Items(i));
    if (!asked) return;
    const int32_t mercs = GameDB().Merchandises ? GameDB().Merchandises->Count() : 0;
    // Each stock is entered negated now and positive at the end, so the pair sums to the net
    // change: 40 before and 28 after give -40 and 28, a change of -12.
    for (int32_t m = 0; m < mercs; ++m)
        F.History.SetOverTurnsData(650 + m, turn(), false, -F.GetResource(m));
    // Requests are gathered first and then handled in the order drawn, not in list order, so a
    // place in the list does not decide who is served when assets run short.
    TRandomBag bag;
    scan([&](int32_t uid, int32_t i) {
        if (!TFaction::IsUnitDefActor(uid)) return true;
        const int32_t count = F.ActorList.GetIntValue(i);
        if (count > 0) {
            bag.Add(uid, count, true);
        } else {
            erroneous("Reinforcements Segment", uid);
            F.ChangeSimpleActorBuilt(uid, -1000);
        }
        return true;
    });
    std::vector<int32_t> regions;
    std::vector<std::string> texts;
    int32_t lastGroupUID = -1;
    while (bag.Count() > 0) {
        const int32_t d = bag.Draw(true, true);
        const TUnitDef* def = UnitDefs().Get(d);
        if (!def) continue;
        // Capped by what the faction may still request of this definition. With 4 asked and a cap
        // of 3, at most three are raised and one stays on request; a cap of 0 drops the request.
        const int32_t n = std::min(F.GetSimpleActorBuilt(d), F.GetUnitRequestCap(d));
        if (n == 0) {
            F.ChangeSimpleActorBuilt(d, -1000);
            continue;
        }
        TAssets cost;
        // Priced once per definition, so every unit of this batch pays the same cost, while the
        // region is chosen afresh for each.
        F.GetUnitDefCost(*def, cost);
        const int32_t kind = def->GetFirstModelKind();
        for (int32_t k = 0; k < n; ++k) {
            const int32_t region = F.ChooseBuildRegion(*def);
            // Either failure drops what is left of this definition's request, but units already
            // raised stay, and the loop goes on to the next draw.
            if (region < 0 || !F.CanChangeAssets(cost, 0)) {
                // Said aloud: a request that vanishes without a word looks
                // to whoever reads the log as one the turn forgot.
                Host.HostLog({OptWhere,
                              region < 0 ? "[Reinforcements Segment] No region can raise"
                                         : "[Reinforcements Segment] Too costly to raise",
                              def->Name, "x", n - k, F.GetName(), "request dropped"},
                             false, 0);
                F.ChangeSimpleActorBuilt(d, -1000);
                break;
            }
            // The last group is looked up again by UID and reused while region and kind match,
            // even across definitions. Units raised in a row at one place thus share a group.
            TGroup* g = F.GetGroupByUID(lastGroupUID);
            if (!g || groupfacts::Region(*g) != region || g->GetKind() != kind) {
                g = F.CreateGroup(region, -2, forcestext::GenName, 2, kind == 2 ? 2 : 0);
                if (!g) break;
                const TRegion* record = F.Regions.Find(region);
                // A new group of kind 0 is placed inside the structure when its region has a
                // cityscape.
                if (g->GetKind() == 0 && record && record->GetCityScape()) g->SetInStructure(1);
            }
            lastGroupUID = g->UID;
            TUnit* u = g->CreateUnit(d, -2, 0, forcestext::GenName);
            // A unit that cannot get its subunits is deleted again and the request dropped.
            // Payment comes later, so a failed creation costs nothing.
            if (!u || !u->CreateSubUnitsFromDef(-1, -1, 0, -1)) {
                if (u) g->DeleteUnit(u, false);
                F.ChangeSimpleActorBuilt(d, -1000);
                break;
            }
            // Paid once the unit is complete, with the same cost that was tested above, and one is
            // taken off the request.
            F.PayAssets(cost, 0, false, false);
            F.ChangeSimpleActorBuilt(d, -1);
            // Everything but a lone leader starts with cohesion and hits at 1 and with its build
            // flag set.
            if (!u->IsLoneLeader()) {
                u->SetCohesionAll(1);
                u->SetHitsAll(1);
                u->SetBuildFlag(true);
            }
            g->Update(4);
            // Raising a unit changes the faction's assets and its groups, so cached build tests
            // are cleared before the next unit is considered.
            TFaction::ClearBuildTestCaches();
            // The entry joins definition number and unit name with an ampersand and is filed under
            // its region for the event below.
            AddReinforcementEntry(regions, texts, region, std::to_string(d) + "&" + u->GetName());
            if (Settings().FullDebug)
                Host.HostLog({"Raising", F.GetName(), " - ", u->GetName(), "in region", region,
                              g->GetStartRegionName()},
                             false, 0);
        }
    }
    if (!regions.empty()) F.Events.MakeRenforcementEvent(regions, texts);
    for (int32_t m = 0; m < mercs; ++m)
        F.History.SetOverTurnsData(650 + m, turn(), false, F.GetResource(m));
}

// Pays once for an area measure, then draws regions and gives each city found a chance to raise
// supply, ammunition and war supply production. Like the loyalty measure, a request that runs
// through its draws is left in the list.
void THost::TOptionsPass::economics() {
    scan([&](int32_t uid, int32_t i) {
        if (uid != 5102) return true;
        const TComplexActor a = actorAt(i);
        const int32_t areaUID = StrToIntSafe(a.Name1, true, -1);
        if (!Areas().Get(areaUID)) {
            erroneous("Economics Segment", uid);
            optDrop(F, uid, a);
            return true;
        }
        if (table().GetCitiesLevelSumInArea(F.GetUID(), areaUID, true) == 0) {
            optDrop(F, uid, a);
            return true;
        }
        if (droppedErroneous("Economics Segment", uid, a)) return true;
        TAssets cost;
        F.GetRegionalMeasureCost(areaUID, a.Count(), cost);
        if (AssetsAreZero(cost)) {
            optDrop(F, uid, a);
            return true;
        }
        // The first region is chosen before anything is paid: an area where
        // none can be chosen drops the request unpaid.
        int32_t region = selectRegion(areaUID, "OwnedCities;NotEnemy");
        if (region < 0) {
            optDrop(F, uid, a);
            return true;
        }
        if (!F.CanChangeAssets(cost, 0)) {
            optDrop(F, uid, a);
            // Returning false ends the scan: other 5102 requests not yet visited are neither
            // tested nor dropped this turn.
            return false;
        }
        F.PayAssets(cost, 0, false, false);
        // Count 1 gives 3 draws, 2 gives 5, and 3 or more gives 7.
        const int32_t draws = a.Count() == 1 ? 3 : a.Count() == 2 ? 5 : 7;
        std::vector<const TStructure*> handled;
        for (int32_t k = 0; k < draws; ++k) {
            // The first draw uses the region chosen before payment; choosing again would waste
            // that check.
            if (k > 0) region = selectRegion(areaUID, "OwnedCities;NotEnemy");
            if (region < 0) {
                optDrop(F, uid, a);
                return true;
            }
            const TRegion* r = F.Regions.Find(region);
            const TStructure* city = r ? r->GetCity() : nullptr;
            // A city drawn twice is handled once, and the repeat still uses up a draw, so 7 draws
            // in an area of three cities change at most three.
            if (!city || std::find(handled.begin(), handled.end(), city) != handled.end()) continue;
            handled.push_back(city);
            const TStructure* harbour = r->GetHarbor();
            // A harbour adds its level only while it is operating.
            const int32_t level =
                city->Level + (harbour && r->HarborOperating ? harbour->Level : 0);
            // The chance grows with the city level and is scaled by f, which depends on how many
            // times the divisor goes into the stock: 1500 supply over 500 gives 3. With k2 = 3,
            // level 8 and f = 60 it is 14.4, rounded to 14, then lifted to the least value of 15.
            auto test = [&](int32_t k2, int64_t stock, int32_t divisor, int32_t least) {
                const int32_t f =
                    CompoundPercent(95, RoundHalfEven(static_cast<double>(stock) / divisor));
                const int32_t chance =
                    std::max(RoundHalfEven(static_cast<double>(k2) * level * f / 100.0), least);
                return chance >= Dice(100);
            };
            // A successful supply test gives 25 on a throw of 1 and 14 on a throw of 12.
            const int32_t supplyRise =
                test(3, RegionalStocks.Supply, 500, 15) ? 25 - Dice(12) + 1 : 0;
            // Ammunition gives 10 on a throw of 1 and 6 on a throw of 5.
            const int32_t ammoRise = test(2, RegionalStocks.Ammo, 300, 10) ? 10 - Dice(5) + 1 : 0;
            // War supply is tested against the faction's current stock, so what was spent earlier
            // in the pass counts, unlike the regional figures. The rise is the throw plus 1.
            const int32_t wsuRise = test(1, F.GetWSU(), 150, 5) ? Dice(3) + 1 : 0;
            // When all three tests fail the city gets no change and no event.
            if (supplyRise <= 0 && ammoRise <= 0 && wsuRise <= 0) continue;
            TRegionCmn* c = table().Get(region);
            if (!c) continue;
            c->SupplyProd = SaturatingAdd(c->SupplyProd, supplyRise);
            c->AmmoProd = SaturatingAdd(c->AmmoProd, ammoRise);
            c->SetWSUProd(SaturatingAdd(c->WSUProd, wsuRise));
            // The production-rise event: supply, ammunition, war supply.
            F.Events.MakeEcoImpactEvent(city->Name, supplyRise, ammoRise, wsuRise, areaUID, region);
        }
        return true;
    });
}

// Buys rail (5015) or river (5016) capacity one lot at a time until the count or the funds run
// out. These entries hold a plain integer, so they are read and dropped with the simple calls.
void THost::TOptionsPass::transportsAssets() {
    scan([&](int32_t uid, int32_t i) {
        if (uid != 5015 && uid != 5016) return true;
        const int32_t count = F.ActorList.GetIntValue(i);
        if (count <= 0) {
            erroneous("Transports Assets Segment", uid);
            F.ChangeSimpleActorBuilt(uid, -1000);
            return true;
        }
        TAssets cost;
        ClearAssets(cost);
        if (uid == 5015)
            F.GetRailAssetCost(cost.Money, cost.WarSupply);
        else
            F.GetRiverAssetCost(cost.Money, cost.WarSupply);
        // A free asset (or none defined) buys nothing: the count is a
        // player's number and is never looped over for free.
        if (!AssetsAreZero(cost)) {
            for (int32_t k = 0; k < count; ++k) {
                // With 4 rail lots asked and funds for 2, the pool rises by 20; the unpaid rest is
                // not carried over, since the whole request is dropped below.
                if (!optCheckAndPay(F, cost)) break;
                if (uid == 5015)
                    F.SetRailPool(F.GetRailPool() + 10);
                else
                    F.SetTransportPool(F.GetTransportPool() + 5);
            }
        }
        F.ChangeSimpleActorBuilt(uid, -1000);
        return true;
    });
}

void THost::TOptionsPass::moveCapital() {
    scan([&](int32_t uid, int32_t i) {
        if (uid < 5017 || uid > 5019) return true;
        TComplexActor a;
        TActorPoolRec rec;
        if (!levelled("Move Capital Segment", uid, i, a, rec)) return true;
        const int32_t capitals = F.GetMaxCapitalNb();
        // A maximum of 0 rules the option out. With a maximum of 2 or more it adds a capital, so a
        // full list drops the request; with exactly 1 it is a move, and an existing capital is no
        // obstacle.
        if (capitals == 0 || (capitals >= 2 && F.Capitals.Count() >= capitals)) {
            optDrop(F, uid, a);
            return true;
        }
        std::vector<TRegion*> candidates;
        F.GetCapitalCandidates(3, candidates);
        // 5017, 5018 and 5019 ask for the first, second and third candidate. With fewer candidates
        // the last one is taken: 5019 with two gives the second.
        const int32_t k = std::min(uid - 5016, static_cast<int32_t>(candidates.size()));
        if (k <= 0) {
            optDrop(F, uid, a);
            return true;
        }
        const int32_t target = candidates[static_cast<size_t>(k - 1)]->UID;
        // The target is settled before paying, so money is never spent without a place to go. If
        // the price cannot be met, the request waits.
        if (!payMoneyMoraleVP(rec)) return true;
        // One capital moves with its weight (the list emptied first); a
        // faction of one capital whose list is empty takes the weight of a
        // further capital.
        const int32_t value =
            capitals == 1 && F.Capitals.Count() > 0 ? F.Capitals.Values.Items(0) : 5;
        F.SetCapitalValue(target, value);
        optCarried(F, uid, a);
        TRegion* r = F.Regions.Fetch(target, true);
        optMessage(F, rec.MsgString(), r ? r->GetLocationName(false) : std::string(),
                   HostRegionName(target), target);
        optNoticeEnemy(F, rec);
        return true;
    });
}

// Pays and notes the percentage only. Prisoners move after every faction's pass, because the
// exchange needs to know whether the other side carried it out too. The price is paid whether or
// not an enemy did the same.
void THost::TOptionsPass::exchangePrisoners() {
    scan([&](int32_t uid, int32_t i) {
        if (uid != 5023) return true;
        TComplexActor a;
        TActorPoolRec rec;
        if (!levelled("Exchange Prisoners Segment", uid, i, a, rec)) return true;
        if (!payMoneyMoraleVP(rec)) return true;
        ExchangePerc = rec.Param(1);
        optCarried(F, uid, a);
        return true;
    });
}

void THost::TOptionsPass::foreignEntry() {
    scan([&](int32_t uid, int32_t i) {
        // 5023 lies inside this range but is the prisoner exchange, which has its own segment.
        if (uid < 5020 || uid > 5024 || uid == 5023) return true;
        TComplexActor a;
        TActorPoolRec rec;
        if (!levelled("Foreign Entry Segment", uid, i, a, rec)) return true;
        const int32_t kind = F.GetForeignEntryKind();
        TFaction* enemy = F.StrongestEnemy;
        // A faction that cannot alter foreign entry at all has its request dropped, whereas the
        // refusals below leave it in the list.
        if (kind == 0) {
            Host.HostLog({OptWhere, "[Foreign Entry Segment] The Faction can't alter Foreign Entry",
                          uid, F.GetName()},
                         false, 0);
            optDrop(F, uid, a);
            return true;
        }
        // A kind this phase cannot carry out, or a move against an enemy
        // the faction does not have, costs nothing.
        if (kind != 1 && kind != 2) {
            Host.HostLog({OptWhere, "[Foreign Entry Segment] This ForeignEntry kind is not handled",
                          kind, F.GetName()},
                         false, lsError);
            return true;
        }
        // Kind 2 changes the enemy's foreign entry, so the branch below can use the enemy pointer
        // without testing it again.
        if (kind == 2 && !enemy) return true;
        if (!payMoneyMoraleVP(rec)) return true;
        // Marked as used before the dice are thrown: a failed attempt costs the same and counts as
        // a use.
        optCarried(F, uid, a);
        const bool success = Dice(100) <= rec.Param(1);
        const int32_t r = success ? rec.Param(2) : rec.Param(3);
        const int32_t half = r / 2;
        // Gives a value from half to twice half. For r = 9, half is 4, so a throw of 1 gives 4 and
        // a throw of 5 gives 8. The test keeps a negative r from asking for a die without sides
        // and yields 0.
        const int32_t z = half + 1 > 0 ? half + Dice(half + 1) - 1 : 0;
        const std::string zt = std::to_string(z);
        if (kind == 1) {
            // Kind 1 works on the faction's own entry: success raises it by z and failure lowers
            // it by z. The enemy is told only if there is one.
            F.SetForeignEntry(F.GetForeignEntry() + (success ? z : -z));
            optMessage(F, success ? rec.MsgString() : rec.SParam(1), zt, "");
            if (enemy) optMessage(*enemy, success ? rec.SParam(2) : rec.SParam(3), zt, "");
        } else {
            optMessage(F, success ? rec.MsgString() : rec.SParam(1), zt, "");
            // Kind 2 has the opposite sign because it works on the enemy's entry: success lowers
            // it and failure raises it.
            enemy->SetForeignEntry(enemy->GetForeignEntry() + (success ? -z : z));
            optMessage(*enemy, success ? rec.SParam(2) : rec.SParam(3), zt, "");
        }
        return true;
    });
}

// Must run after the other segments, so that an option carried out in this pass can already be
// cleared by its reset period.
void THost::TOptionsPass::upkeepAndCleanup() {
    // At least 1, so the remainder below never divides by zero.
    const int32_t tpy = std::max(1, Calendar().TurnsPerYear);
    const int32_t k = turn() % tpy;
    scan([&](int32_t uid, int32_t i) {
        // 5015 and 5016 hold plain integers and must not be decoded as levelled requests.
        if (uid < 5000 || uid > 5024 || uid == 5015 || uid == 5016) return true;
        const TComplexActor a = actorAt(i);
        const TActorPoolRec rec = F.GetActorPoolRec(uid, "NULL");
        if (uid == 5006 || uid == 5007) {
            F.SetVP(optClamp(int64_t{F.GetVP()} - rec.Assets.VP));
            optVPHistory(F, turn(), rec.Assets.VP);
        }
        const int32_t period = rec.ResetFreq();
        // Clears used options on the last turn of each period: with 24 turns a year and a period
        // of 6, when k is 5, 11, 17 or 23. A period of 0 never clears, and a request not yet
        // carried out is kept.
        if (a.Active() != 0 && period != 0 && (k + 1) % period == 0) optDrop(F, uid, a);
        return true;
    });
}

int32_t THost::SelectRegionFor(TGameSim& game, TFaction& faction, int32_t areaUID,
                               const std::string& criteria, bool controlTest) {
    // An engine of its own, so no script's selection is touched.
    TScriptEngine engine(&game);
    engine.CurrentFaction = &faction;
    // Starts with nothing selected, so a region reported afterwards comes from this search.
    engine.SetSelectedRegion(nullptr);
    plat::TStringList params;
    // The area comes first and each criterion follows as its own entry: "OwnedCities;NotEnemy" for
    // area 12 gives 12, OwnedCities, NotEnemy.
    params.Add(std::to_string(areaUID));
    for (const std::string& c : SplitFieldsMerged(criteria, ';')) params.Add(c);
    engine.SelectRegInArea(params, true, controlTest);
    return engine.SelectedRegionUID();
}

bool THost::CheckGameActorsTransaction() {
    // Declared outside the guarded body and changed from inside it, so it names the segment in
    // progress.
    std::string step = "Init";
    return HostPhaseGuard(OptWhere, step, [&]() {
        HostLog({"Starting CheckGameActorsTransaction"}, false, 0);
        TFactions& factions = *Game->Factions;
        // One slot per faction in list order; exchangePrisoners() relies on the same indexes.
        std::vector<int32_t> exchange(static_cast<size_t>(factions.Count()), 0);
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction& f = *factions.Get(fi);
            // A new pass for each faction, so stocks and percentage from one never reach the next.
            TOptionsPass pass{*this, f, *Game, step};
            // The replacement maximums and the regional stocks are worked out
            // only for a faction that asks for what needs them.
            if (f.ActorList.ContainsKey(5100)) f.CalcMaxRempls();
            // Taken before the first segment, so the economics tests do not see what the earlier
            // segments change.
            if (f.ActorList.ContainsKey(5102)) f.GetRegionalStocks(-1, pass.RegionalStocks);
            // The order of this table is the order of play. Money raised first can pay for the
            // later options, replacements draw on the assets before reinforcements do, and cleanup
            // comes last.
            const std::pair<const char*, void (TOptionsPass::*)()> segments[] = {
                {"Financial assets Segment", &TOptionsPass::financialAssets},
                {"Minority Segment", &TOptionsPass::minority},
                {"Volunteers & Draft Segment", &TOptionsPass::volunteersAndDraft},
                {"Replacements Segment", &TOptionsPass::replacements},
                {"Loyalties Segment", &TOptionsPass::loyalties},
                {"Reinforcements Segment", &TOptionsPass::reinforcements},
                {"Economics Segment", &TOptionsPass::economics},
                {"Transports Assets Segment", &TOptionsPass::transportsAssets},
                {"Move Capital Segment", &TOptionsPass::moveCapital},
                {"Exchange Prisoners Segment", &TOptionsPass::exchangePrisoners},
                {"Foreign Entry Segment", &TOptionsPass::foreignEntry},
                {"Upkeep & Cleanup Segment", &TOptionsPass::upkeepAndCleanup},
            };
            for (const auto& [label, segment] : segments) {
                step = label;
                (pass.*segment)();
            }
            exchange[static_cast<size_t>(fi)] = pass.ExchangePerc;
        }
        step = "Exchange Prisoners";
        // Called once all passes are done, since each pair of factions needs both percentages.
        exchangePrisoners(exchange);
        ProcessMessages();
        HostLog({"Ending CheckGameActorsTransaction"}, false, 0);
        return true;
    });
}

// Each side that carried the exchange this turn releases its percentage of
// the prisoners it holds of the other side, which gets them back as
// conscripts.
void THost::exchangePrisoners(const std::vector<int32_t>& percents) {
    // Each ordered pair is visited, so both directions of an exchange happen, each at the
    // percentage of the side that releases.
    TFactions& factions = *Game->Factions;
    for (int32_t fi = 0; fi < factions.Count(); ++fi) {
        const int32_t pf = percents[static_cast<size_t>(fi)];
        if (pf == 0) continue;
        TFaction& f = *factions.Get(fi);
        // The texts for both sides come from the releasing faction's record of the option.
        const TActorPoolRec rec = f.GetActorPoolRec(5023, "NULL");
        for (int32_t gi = 0; gi < factions.Count(); ++gi) {
            TFaction& g = *factions.Get(gi);
            // Both factions must have carried the exchange this turn, and they must be enemies;
            // one side alone releases nobody.
            if (percents[static_cast<size_t>(gi)] == 0 || !f.IsEnemy(&g)) continue;
            // A native tag can list several tags separated by bars, and prisoners are counted and
            // released for each one separately.
            for (const std::string& tag : SplitFieldsMerged(g.GetNativeTag(), '|')) {
                const int32_t t =
                    RoundHalfEven(static_cast<double>(f.GetPrisoners(tag)) * pf / 100.0);
                if (t <= 0) continue;
                f.ChangePrisoners(tag, -t);
                g.SetConscripts(SaturatingAdd(g.GetConscripts(), t));
                optMessage(f, rec.MsgString(), std::to_string(t), g.GetShortName());
                optMessage(g, rec.SParam(1), std::to_string(t), f.GetShortName());
            }
        }
    }
}

// Removes the requests 5025 to 5050 outright, whether or not they were valid.
bool THost::ResetGenericOptionsTransaction() {
    return HostPhaseGuard("THost.ResetGenericOptionsTransaction", "", [&]() {
        HostLog({"Starting ResetGenericOptionsTransaction"}, false, 0);
        TFactions& factions = *Game->Factions;
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction& f = *factions.Get(fi);
            // Runs backwards because Delete shifts the entries after the one removed.
            for (int32_t i = f.ActorList.Count() - 1; i >= 0; --i) {
                const int32_t uid = f.ActorList.Keys.Items(i);
                if (uid < 5025 || uid > 5050) continue;
                const TComplexActor a = TFaction::DecodeComplexActor(f.ActorList.Values[i]);
                // A count below 1 only adds a log line under FullDebug; the entry is deleted
                // either way.
                if (a.Count() < 1 && Settings().FullDebug)
                    HostLog({"THost.ResetGenericOptionsTransaction",
                             "Erroneous request for ActorUID", uid, a.Name1, f.GetName()},
                            false, lsError);
                f.ActorList.Delete(i);
            }
        }
        return true;
    });
}
