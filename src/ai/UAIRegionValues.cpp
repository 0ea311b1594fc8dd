// What a land region is worth to the faction playing and to its owner,
// and the pick values that rank a theater's own regions as targets. Both
// run for each land theater while the faction's theaters are evaluated;
// their weights are the faction guide's tuning values, which scripts may
// change per faction.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "ai/UAIEngine.h"
#include "ai/UAIValueSupport.h"
#include "factions/UFaction.h"
#include "forces/UAIPathContext.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

using aivalues::Tune;

// The objective bonus of a region for a faction: the plain bonus until the
// last turns of the scenario, then the objective's VP level times a bonus
// growing each turn.
double objectiveBonus(const TFaction& holder, const TAIFactionGuide& guide, int32_t region) {
    const TGameSim* game = GameSim();
    const int32_t turn = game ? game->Turn : 0;
    const int32_t last = game ? game->LastTurn : 0;
    const int64_t start = Tune(guide, aivalues::VPTurnBonusStart);
    const int64_t objValue = Tune(guide, aivalues::ObjValue);
    // With LastTurn 20 and a start of 5, turn 14 still gets the plain bonus and turn 15 the first
    // end-phase one, with k = 100.
    if (turn + start < last) return static_cast<double>(objValue);
    const int64_t k = (turn + start - last) * Tune(guide, aivalues::VPEndBonus) + 100;
    // In the end phase the level multiplies the bonus, so level 0 yields nothing. Level 2,
    // ObjValue 50 and VPEndBonus 10, two turns in: k = 120 and 2 * 50 * 120 / 100 = 120.
    const int64_t level = TRegionCmns::GetVPLevel(holder.GetObjectiveValue(region));
    return RoundHalfEven(static_cast<double>(level) * static_cast<double>(objValue) *
                         static_cast<double>(k) / 100.0);
}

// round(value / ControlVal): a ControlVal below 1 (a script may set any
// value) counts as 1 instead of dividing by nothing.
int32_t perControl(const TAIFactionGuide& guide, int32_t value) {
    const int32_t cv = std::max<int32_t>(1, Tune(guide, aivalues::ControlVal));
    return RoundHalfEven(static_cast<double>(value) / cv);
}

}  // namespace

// Two values grow side by side, s as the playing faction sees the region and o as its owner does,
// first as sums, then through percentage multipliers; moving a sum below a multiplier changes its
// weight. The references are written only on success: after an exception they keep what the caller
// had and the result is false.
bool TAIEngine::CalcLandRegionValues(TArea& theater, TFaction& faction, TRegion& region,
                                     double& selfValue, double& ownerValue) {
    const int32_t uid = region.UID;
    try {
        const TRegionCmns* table = GameSim ? GameSim->RegionCmns.get() : nullptr;
        const TRegionCmn* common = table ? table->Get(uid) : nullptr;
        if (!common) throw std::runtime_error("no run-time record of the region");
        // A blocked region, or one the path context rules out, is worth 0 to both. This is the
        // only way a successful call gives a selfValue of 0, since the end raises the others to at
        // least 1.
        if (common->BlockState == 1 || common->BlockState == 2 ||
            !TAIPathContext::allowed(AIPathContext().LandAllowed, uid)) {
            selfValue = 0;
            ownerValue = 0;
            return true;
        }
        const TAIFactionGuide& g = faction.AIGuide;
        const TSettings& st = Settings();
        // Mean of the region's own ratio and the theater's: 1.5 and 0.9 give 1.2. Above 1 the
        // faction counts as strong here.
        const double ratio = (region.AIValues().LocalRatio + theater.LandCoreRatio) / 2.0;
        double s = Tune(g, aivalues::RegionBaseVal);
        double o = s;
        TFaction* controller = table->GetMilitaryController(uid, nullptr);
        TFaction* owner = table->GetOwner(uid);
        TRegion* ownerRecord = owner ? owner->Regions.Fetch(uid, true) : nullptr;

        // Structures: an own structure is worth more than another's; forts,
        // harbours and depots weigh by their coefficients, own ones less
        // where the faction is weak.
        const int32_t maxLevel = Tune(g, aivalues::MaxLevel);
        for (const TStructure* structure : common->Structures) {
            if (!structure) continue;
            const double level = std::min(maxLevel, structure->Level);
            double h = level * Tune(g, aivalues::OwnStrucVal);
            double m = level * Tune(g, aivalues::OppStrucVal);
            // -1 marks a structure without a coefficient of its own, which keeps its plain worth,
            // while a coefficient of 0 wipes that worth out.
            int32_t k = -1;
            if (structure->IsFort())
                k = Tune(g, aivalues::FortValCoef);
            else if (structure->IsHarbor())
                k = Tune(g, aivalues::HarborValCoef);
            else if (structure->IsDepot())
                k = Tune(g, aivalues::DepotValCoef);
            if (k >= 0) {
                // Level 3 at OwnStrucVal 10 is 30; a coefficient of 150 makes 45, and a core ratio
                // of 0.8 brings that to 36. The value m takes the coefficient but not the ratio.
                h = k * h / 100.0;
                if (theater.LandCoreRatio < 1) h = theater.LandCoreRatio * h;
                m = k * m / 100.0;
            }
            // The same structure can be foreign for s and own for o, so the two are tested
            // separately. Without an owner, o takes no structures.
            s += structure->FactionUID == faction.GetUID() ? h : m;
            if (owner) o += structure->FactionUID == owner->GetUID() ? h : m;
        }
        if (st.rulSupply >= 2) {
            const double stocks = (static_cast<double>(common->SupplyStock) + common->AmmoStock +
                                   common->PowerStock) *
                                  Tune(g, aivalues::ValSupply) / 100.0;
            s += stocks;
            o += stocks;
        }
        if (ownerRecord) {
            TAssets production;
            ownerRecord->GetAssetsProduction(false, production);
            const double t =
                static_cast<double>(Tune(g, aivalues::Conscript)) * production.Conscript +
                static_cast<double>(Tune(g, aivalues::Money)) * production.Money +
                static_cast<double>(Tune(g, aivalues::WSU)) * production.WarSupply;
            s += t;
            o += t;
        }
        s += RoundHalfEven(static_cast<double>(region.GetControlledPopulation()) *
                           Tune(g, aivalues::OwnPopVal) / 1000.0);
        if (ownerRecord)
            o += RoundHalfEven(static_cast<double>(ownerRecord->GetControlledPopulation()) *
                               Tune(g, aivalues::OppPopVal) / 1000.0);
        int32_t transport = 0;
        switch (common->TransportLvl) {
            case 1:
                transport = Tune(g, aivalues::TrackVal);
                break;
            case 2:
                transport = Tune(g, aivalues::RoadVal);
                break;
            case 5:
                transport = Tune(g, aivalues::MRoadVal);
                break;
            case 3:
            case 4:
                transport = Tune(g, aivalues::RailVal);
                break;
            case 131:
            case 132:
                transport = Tune(g, aivalues::DestRailVal);
                break;
            default:
                break;
        }
        s += transport;
        o += transport;
        const double vp = static_cast<double>(common->VP) * Tune(g, aivalues::VPValue);
        s += vp;
        if (faction.IsObjective(uid)) s += objectiveBonus(faction, g, uid);
        if (owner) {
            o += vp;
            // The owner's objectives are weighed with the playing faction's guide, not with the
            // owner's.
            if (owner->IsObjective(uid)) o += objectiveBonus(*owner, g, uid);
        }

        // Control, then loyalty under the loyalty rule: the more the
        // faction (or the owner) holds, the more the region is worth.
        const bool hostileToOwner = owner && faction.IsHostile(owner);
        // The last sub-step reads the owner's own control (its loyalty in
        // the loyalty step, which gives no bonus for the controller there).
        const auto holdStep = [&](int32_t own, int32_t ownersShare, int32_t ownersOwn,
                                  bool highInLast) {
            // Both are percentages starting at 100. A hold of 100 at ControlVal 5 adds 20, and
            // FullControl 20 with HighControl 10 adds 30 more, so u = 150 turns an s of 200 into
            // 300.
            int32_t u = 100, v = 100;
            u += perControl(g, own);
            if (own == 100) u += Tune(g, aivalues::FullControl);
            if (controller == &faction) u += Tune(g, aivalues::HighControl);
            if (owner) {
                v += perControl(g, ownersShare);
                if (ownersShare == 100) v += Tune(g, aivalues::FullControl);
                if (controller == owner) v += Tune(g, aivalues::HighControl);
                // Where it is strong against a hostile owner, the faction also counts the owner's
                // hold, which makes a firmly held enemy region a dearer prize.
                if (ratio > 1 && hostileToOwner) {
                    u += perControl(g, ownersOwn);
                    if (ownersShare == 100) u += Tune(g, aivalues::FullControl);
                    if (highInLast && controller == owner) u += Tune(g, aivalues::HighControl);
                }
            }
            s = u * s / 100.0;
            o = v * o / 100.0;
        };
        holdStep(region.GetAlliedControl(), ownerRecord ? ownerRecord->GetAlliedControl() : 0,
                 ownerRecord ? ownerRecord->Control : 0, true);
        if (GameSim->LoyaltyRule != 0) {
            const int32_t loyalty = ownerRecord ? ownerRecord->GetLoyaltyValue() : 0;
            holdStep(region.GetLoyaltyValue(), loyalty, loyalty, false);
        }

        // Neighbours held: each one the faction (the owner) controls adds
        // a little; none owned at all costs a share.
        bool ownsNeighbour = false, ownerOwnsNeighbour = false;
        {
            int32_t u = 100, v = 100;
            // Military control of a neighbour earns the bonus, while ownership alone settles
            // whether the region counts as isolated further down.
            for (int32_t n : neighbours(uid)) {
                const TFaction* c = table->GetMilitaryController(n, nullptr);
                const TFaction* w = table->GetOwner(n);
                if (c == &faction) u += Tune(g, aivalues::AdjBonusVal);
                if (w == &faction) ownsNeighbour = true;
                if (owner) {
                    if (c == owner) v += Tune(g, aivalues::AdjBonusVal);
                    if (w == owner) ownerOwnsNeighbour = true;
                }
            }
            s = u * s / 100.0;
            o = v * o / 100.0;
        }
        const bool owned = owner == &faction;
        const bool contested = table->HasHostileGroups(uid, false);
        // Hostile groups cut s only in the faction's own region, but o in any owned one. At
        // OppControlPerc 50, 200 becomes 100.
        if (owned && contested) s = Tune(g, aivalues::OppControlPerc) * s / 100.0;
        if (owner && contested) o = Tune(g, aivalues::OppControlPerc) * o / 100.0;
        if (!ownsNeighbour) s = Tune(g, aivalues::NoAdjPerc) * s / 100.0;
        if (owner && !ownerOwnsNeighbour) o = Tune(g, aivalues::NoAdjPerc) * o / 100.0;

        // The local odds: where the faction is strong its own regions need
        // it less and an enemy's draw it more, and the other way round.
        const double before = s;
        // From s = 200, an own uncontested region falls to 160 at ratio 1.25 and rises to 250 at
        // 0.8; a hostile owner's rises to 200 * 1.2 = 240 at 1.44 and falls to 160 at 0.8. A ratio
        // of exactly 1 changes nothing. The root softens the pull of a large lead.
        if (ratio > 1 && owned && !contested)
            s = s / ratio;
        else if (ratio < 1 && owned)
            s = s / ratio;
        else if (ratio > 1 && hostileToOwner)
            s = s * std::sqrt(ratio);
        else if (ratio < 1 && hostileToOwner)
            s = s * ratio;
        // With PrevalMaxReducPerc 80 and 200 before the odds, a region of strategic value does not
        // drop below 160 in this step.
        if (table->GetStrategicValue(&faction, uid, false) > 0)
            s = std::max(Tune(g, aivalues::PrevalMaxReducPerc) * before / 100.0, s);
        s = RoundHalfEven(static_cast<double>(g.GetInterest(uid)) * s / 100.0);
        // An enemy region away from the front keeps a tenth, 200 becoming 20; the interest
        // percentage is applied first.
        if (!IsNearFrontRegion(faction, uid) && owner && faction.IsEnemy(owner))
            s = RoundHalfEven(s * 10.0 / 100.0);
        s = std::max(s, 1.0);
        if (owner) o = std::max(o, 1.0);
        // The playing faction is the owner here, so both views must agree; this replaces all that
        // o gathered.
        if (owned) o = s;
        selfValue = s;
        ownerValue = o;
        return true;
    } catch (const std::exception& e) {
        std::string name;
        region.GetName(name);
        // Game data can raise it: the turn goes on.
        AddToLog({"TAIEngine.CalcLandRegionValues", "Exception caught:", e.what(),
                  faction.GetName(), uid, name},
                 lsError, loPadFirst, MainChannel);
    }
    return false;
}

// Expects AISelfVal, AIThreat and AINeed to be set already. A first pass gives each eligible
// region a raw pick value from its worth and threat; a second scales these against the largest and
// drops the trifles. The scaled result is at most 100 and at most the region's own worth.
bool TAIEngine::CalcLandPickValues(TFaction& faction, TArea& theater, bool logIt) {
    const char* stage = " Init";
    try {
        const TRegionCmns* table = GameSim ? GameSim->RegionCmns.get() : nullptr;
        if (!table) return true;
        const TAIPathContext& context = AIPathContext();
        std::vector<TRegion*> eligible;
        for (int32_t uid : theater.CoreRegions) {
            if (!RegionDefs().IsLand(uid)) continue;
            const TRegionCmn* c = table->Get(uid);
            if (!c || c->BlockState == 1 || c->BlockState == 2) continue;
            if (!TAIPathContext::allowed(context.LandAllowed, uid)) continue;
            if (TRegion* r = faction.Regions.Fetch(uid, true)) eligible.push_back(r);
        }
        int32_t top = -1;
        for (const TRegion* r : eligible) top = std::max(top, r->AIValues().AIThreat);
        // Without any threat the roots below would be 0 and the picks with them; 100 puts 30 under
        // the root for a friend's region of threat 0 and 130 for an enemy's.
        if (top == 0) top = 100;
        stage = " PickVal";
        const double floor = top * 30.0 / 100.0;
        for (TRegion* r : eligible) {
            TRegion::TAIValues& v = r->AI();
            int32_t pick = v.AISelfVal;
            const TFaction* owner = table->GetOwner(r->UID);
            // The faction's own region that needs no force is no target; the zero keeps it out of
            // the second pass too.
            if (owner == &faction && v.AINeed == 0) {
                r->SetPickVal(0);
                continue;
            }
            // A region of a friend or of nobody draws by its own threat; an
            // enemy's as if it bore the worst threat of the theater.
            const double threat = faction.IsNotHostile(owner) ? v.AIThreat : top;
            // With a top of 200 the floor is 60, so a friend's region of threat 40 and worth 20
            // gets sqrt(100) * 20 = 200. An enemy's is multiplied by sqrt(260), about 16, instead
            // of 10.
            pick = RoundHalfEven(std::sqrt(floor + threat) * pick);
            // The power stretches differences, 200 becoming 980. It can pass the 32-bit range, so
            // the value is clamped while still a double, before the cast.
            pick = static_cast<int32_t>(
                std::clamp(std::trunc(std::pow(static_cast<double>(pick), 1.3)),
                           static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
            r->SetPickVal(pick);
        }
        stage = " Discard";
        std::vector<std::pair<TRegion*, int32_t>> picked;
        int64_t largest = 0;
        for (int32_t uid : theater.CoreRegions) {
            if (!RegionDefs().IsLand(uid)) continue;
            TRegion* r = faction.Regions.Fetch(uid, true);
            if (!r || r->AIValues().AIPickVal == 0) continue;
            picked.emplace_back(r, r->AIValues().AIPickVal);
            largest = std::max<int64_t>(largest, r->AIValues().AIPickVal);
        }
        if (largest == 0) largest = 1;
        for (auto& [r, value] : picked) {
            // Formed in 64 bits, since the value times 100 can overflow 32. A pick of 980 against
            // a largest of 2450 gives 40.
            const int64_t scaled = static_cast<int64_t>(value) * 100 / largest;
            // The region's own worth caps the scaled figure: 40 becomes 25 where AISelfVal is 25,
            // and even the theater's best target is held to it.
            int32_t pick = static_cast<int32_t>(std::min<int64_t>(r->AIValues().AISelfVal, scaled));
            if (pick <= 1) pick = 0;
            r->SetPickVal(pick);
            if (pick == 0 || !logIt || !Settings().FullDebug) continue;
            std::string name;
            r->GetName(name);
            const TFaction* owner = table->GetOwner(r->UID);
            const TRegion::TAIValues& v = r->AIValues();
            AILog({PadRight("Region: " + std::to_string(r->UID) + " " + name + " " +
                                (faction.IsNotHostile(owner) ? "(AtPeace)" : "(Enemy)") + ": ",
                            40, ' '),
                   PadRight("Pick Value: " + std::to_string(v.AIPickVal), 20, ' ') +
                       PadRight("Force Need:  " + std::to_string(v.AINeed), 20, ' '),
                   PadRight("Threat: " + std::to_string(v.AIThreat), 20, ' ')});
        }
        return true;
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.CalcLandPickValues", "Exception caught:", e.what(),
                  std::to_string(faction.GetUID()) + " " + std::to_string(theater.UID) + stage},
                 lsError, loPadFirst, MainChannel);
    }
    return false;
}
