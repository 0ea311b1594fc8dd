// One action once its attacker and target unit are known: the capture of a
// support unit, or the exchange (the attack, then the damage) and what it
// leaves behind: killed leaders, lost units and stacks, control, victory
// points and morale. Units, stacks and factions are looked up again by UID
// after every step that can remove them.
#include "battle/UBattleEngine.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

// The one ground an action is fought on, for two stacks that may stand on different ones. Fort
// comes before city and city before beach, and one stack standing there is enough: a stack landing
// on a beach against a target in a fort fights on fort ground. A terrain the database lacks is
// null and never matches. Callers test the result for null.
const TTerrainDef* TBattleEngine::GetPairBattleTerrain(const TGroup& attacker,
                                                       const TGroup& target) {
    const TTerrainDefs& defs = TerrainDefs();
    const auto is = [&](const TTerrainDef* ground) {
        return ground &&
               (attacker.BattleTerrain == ground->UID || target.BattleTerrain == ground->UID);
    };
    if (is(defs.FortTerrain)) return defs.FortTerrain;
    if (is(defs.CityTerrain)) return defs.CityTerrain;
    if (is(defs.BeachTerrain)) return defs.BeachTerrain;
    // A stack whose ground was never set fights on its region's terrain.
    if (target.BattleTerrain < 0) return RegionDefs().GetTerrainDef(target.StartSubSpace);
    // Neither stack is on special ground here, so the target's own terrain decides and the
    // attacker's is not consulted.
    return defs.Get(target.BattleTerrain);
}

// Returns true only when the target has changed hands, and MakeExchange then stops without an
// attack or damage. Every other outcome, a refused transfer included, returns false and the normal
// attack follows.
bool TBattleEngine::TryCapture(TSubUnit& attacker, TUnit& target, int32_t regionUID,
                               int32_t round) {
    const TModel* own = attacker.GetModel();
    const TSubUnit* first = target.Get(0);
    const TModel* theirs = first ? first->GetModel() : nullptr;
    const TUnitDef* def = target.GetUnitDef();
    const TModel* defFirst = def ? def->GetFirstModel() : nullptr;
    // The attacker's model must have a CapturePerc of exactly 0, so elements that can themselves
    // be captured capture nothing. The target is judged by its first element alone.
    if (!own || own->CapturePerc != 0 || !theirs || theirs->CapturePerc <= 0) return false;
    // One element of this family anywhere in the unit rules the capture out, whatever the first
    // element is.
    TByteSet family75;
    family75.set(75);
    if (target.CountSubUnitsInFamilies(family75) > 0) return false;
    if (!defFirst || !defFirst->IsSupport) return false;
    // The die comes after the fixed conditions, so a target that cannot be captured uses up no
    // random number. With a CapturePerc of 30, a throw of 30 captures and 31 does not.
    if (Dice(100) > theirs->CapturePerc) return false;

    TGroup* captorGroup = attacker.GetGroup();
    TFaction* captor = attacker.GetFaction();
    TGroup* loserGroup = target.GetGroup();
    TFaction* loser = loserGroup ? loserGroup->GetFaction() : nullptr;
    if (!captorGroup || !captor || !loserGroup) return false;
    // Taken before the transfer, because the emptied stack is looked up again by these numbers
    // once the unit has left it. A loser of -1 means the stack had no faction.
    const int32_t loserGroupUID = loserGroup->UID;
    const int32_t loserUID = loser ? loser->GetUID() : -1;
    for (int32_t i = 0; i < target.Count(); ++i) target.Get(i)->SetXP(0);
    // A unit of model type 0 taken on land gets a stack of its own. In any other case this stays
    // null and the unit joins the captor's stack.
    TGroup* into = nullptr;
    if (target.GetModelType() == 0 && RegionDefs().IsLand(regionUID))
        into = captor->CreateGroup(captorGroup->StartSubSpace, -2, "_genName", 1, 0);
    const std::string unitName = target.GetName();
    const int32_t elements = target.Count();
    TGroup* receiver = into ? into : captorGroup;
    // When the transfer is refused, the stack raised for the unit is removed again, otherwise the
    // captor would keep an empty one.
    if (!receiver->BorrowUnit(&target, false, true, false)) {
        if (into) captor->KillGroup(into, false);
        return false;
    }
    BattleLog({attacker.GetUnit() ? attacker.GetUnit()->GetName() : attacker.GetName(), "captured",
               unitName});
    NoteHighlight(12, round, loser, unitName);
    captor->Events.MakeUnitCapturedEvent(unitName, loserUID, regionUID);
    captor->BattleSummary.UnitsCaptured() =
        SaturatingAdd(captor->BattleSummary.UnitsCaptured(), elements);
    if (TFaction* fought = captorGroup->GetFightAgainstFaction())
        fought->BattleSummary.UnitsLostToCapture() =
            SaturatingAdd(fought->BattleSummary.UnitsLostToCapture(), elements);
    if (loser)
        if (TGroup* left = loser->GetGroupByUID(loserGroupUID); left && left->Count() == 0) {
            BattleLog({"The group", left->UID, left->GetName(), "has been destroyed"});
            KillGroup(left);
        }
    return true;
}

namespace {

// What the after-exchange steps need of a leader killed in the action,
// taken before anything is freed.
struct TKilledLeader {
    bool Killed = false;
    int32_t ModelUID = -1;
    int32_t VPValue = 0;
    int32_t POLValue = 0;
    int32_t Reward = 0;
};

// Gives the default record, with Killed false and zero values, for anything but a destroyed
// leader. The reward is a share of the leader's combat power: a power of 40 with a coefficient of
// 50 gives 40 * 50 / 100 = 20. A leader without a model counts as killed but is worth nothing.
TKilledLeader noteKilled(const TSubUnit& e) {
    TKilledLeader k;
    if (!e.IsLeader() || !e.IsDestroyed()) return k;
    const TModel* m = e.GetModel();
    k.Killed = true;
    k.ModelUID = m ? m->UID : -1;
    k.VPValue = m ? m->VPValue : 0;
    k.POLValue = m ? m->POLValue : 0;
    k.Reward = m ? RandomRound(m->GetCombatPower() * Settings().expXpGainCoeff / 100.0) : 0;
    return k;
}

}  // namespace

// Either unit, and even its whole stack, can be gone when this returns, so the caller must not
// touch the attacker or the target afterwards. Entries of roundList that belonged to a lost unit
// are set to null, and the list keeps its length.
void TBattleEngine::MakeExchange(TSubUnit& attacker, TUnit* targetUnit, int32_t regionUID,
                                 int32_t round, int32_t range, int32_t weather, int32_t occupancy,
                                 std::vector<TSubUnit*>& roundList) {
    if (!targetUnit) return;
    if (TryCapture(attacker, *targetUnit, regionUID, round)) return;
    const TSettings& s = Settings();
    TGameSim* game = GameSim();
    TRegionCmns* table = game ? game->RegionCmns.get() : nullptr;
    TUnit* ua = attacker.GetUnit();
    TGroup* sa = attacker.GetGroup();
    TFaction* fa = attacker.GetFaction();
    TGroup* st = targetUnit->GetGroup();
    TFaction* ft = st ? st->GetFaction() : nullptr;
    if (!ua || !sa || !fa || !st || !ft) return;
    if (s.FullDebug) {
        if (ua->IsCadre()) BattleLog({ua->GetName(), "is at cadre level"});
        if (targetUnit->IsCadre()) BattleLog({targetUnit->GetName(), "is at cadre level"});
    }
    BattleLog(
        {"Target unit is: ", ft->GetName() + "\\" + st->GetName() + "\\" + targetUnit->GetName()});
    if (st->EngagedFactionUID == fa->GetUID()) BattleLog({"Defender failed to disengage."});

    // The answer is the element actually attacked; null means that none was found, and the action
    // ends without damage.
    TSubUnit* defender = MakeAttack(attacker, targetUnit, range, round);
    if (!defender) {
        BattleLog({attacker.GetName(), "failed to target any defender."});
        return;
    }
    // The attack may have turned to another unit.
    TUnit* ut = defender->GetUnit();
    st = defender->GetGroup();
    ft = defender->GetFaction();
    if (!ut || !st || !ft) return;
    if (s.FullDebug) {
        const auto health = [&](const char* label, const TSubUnit& e) {
            BattleLog({label, e.UID, e.GetName(), "health:", e.Hits,
                       " Cohesion:", s.rulCohesion ? IntToText(e.Cohesion) : std::string()});
        };
        health("Attacker", attacker);
        health("Defender", *defender);
    }
    const TTerrainDef* terrain = GetPairBattleTerrain(*sa, *st);
    const TTerrainDefs& grounds = TerrainDefs();
    // Only fort or city ground brings the region's main structure into the damage. Whether one was
    // found is also what ChangeControl is told later.
    TStructure* structure =
        table && terrain && (terrain == grounds.FortTerrain || terrain == grounds.CityTerrain)
            ? table->GetMainStructure(regionUID)
            : nullptr;
    // An attack on a leader standing alone does not by itself make the day count as one with a
    // fight.
    if (!defender->IsLoneLeader()) FightOccurred = true;
    MakeDamage(&attacker, defender, range, round, terrain, weather, structure, occupancy);

    // What the steps below need, before anything is freed.
    const TKilledLeader killedA = noteKilled(attacker);
    const TKilledLeader killedD = noteKilled(*defender);
    if (killedA.Killed) NoteHighlight(8, round, fa, attacker.GetName());
    if (killedD.Killed) NoteHighlight(8, round, ft, defender->GetName());
    const int32_t faUID = fa->GetUID(), ftUID = ft->GetUID();
    const int32_t saUID = sa->UID, stUID = st->UID;
    const int32_t uaUID = ua->UID, utUID = ut->UID;
    const int32_t attackerUID = attacker.UID, defenderUID = defender->UID;
    const bool atStructure = structure != nullptr;
    const bool fire = range > 0;

    // One side's unit after the exchange: removed when lost, with the
    // booking of its killed leader.
    const auto settleUnit = [&](int32_t ownFactionUID, int32_t groupUID, int32_t unitUID,
                                const TKilledLeader& killed, int32_t otherFactionUID,
                                int32_t otherGroupUID, int32_t killerUID) {
        TFaction* own = FactionOfUID(ownFactionUID);
        TFaction* other = FactionOfUID(otherFactionUID);
        TGroup* group = own ? own->GetGroupByUID(groupUID) : nullptr;
        TUnit* unit = group ? group->GetUnitByUID(unitUID, true) : nullptr;
        if (!own || !group || !unit) return;
        int32_t status = unit->CheckDamages(&roundList, false);
        if (status == 2) {
            status = unit->HandleLoneLeaders();
            if (killed.Killed) group->CalcLeader();
        }
        if (status != 1) return;
        // The unit must still exist for the record, the log line and the highlight, so all three
        // come before DeleteUnit.
        own->RecordDeadLeader(*unit);
        BattleLog({"The unit", unit->UID, unit->GetName(), "has been destroyed"});
        NoteHighlight(unit->GetModelType() == 2 ? 10 : 9, round, own, unit->GetName());
        // Slots are emptied and not erased, because the round loop addresses the elements, their
        // battle infos and their weights by the same index. A pointer left behind would be read at
        // the next weighing.
        for (TSubUnit*& e : roundList)
            if (e && e->GetUnit() == unit) e = nullptr;
        group->DeleteUnit(unit, true);
        if (killed.Killed) group->CalcLeader();
        // Control changes only if the other side's stack outlived the exchange and has Posture 0.
        TGroup* otherGroup = other ? other->GetGroupByUID(otherGroupUID) : nullptr;
        if (other && otherGroup && otherGroup->Posture == 0)
            ChangeControl(regionUID, other, atStructure, own);
        if (!killed.Killed || !other) return;
        // The points move from one side to the other: a leader worth 3 costs his side 3 and gives
        // the other 3. The summaries below book the same amount with mirrored signs.
        ChangeVP(*own, -killed.VPValue);
        ChangeVP(*other, killed.VPValue);
        if (TSubUnit* killer = other->GetSubUnitByUID(killerUID))
            killer->SetXP(SaturatingAdd(killer->XP, killed.Reward));
        TBattleSummary& os = own->BattleSummary;
        TBattleSummary& ts = other->BattleSummary;
        os.AddOwnLoss(killed.ModelUID, fire);
        ts.AddOppLoss(killed.ModelUID, fire);
        os.VPWon() -= killed.VPValue;
        os.VPLost() += killed.VPValue;
        ts.VPWon() += killed.VPValue;
        ts.VPLost() -= killed.VPValue;
        // The morale loss stops once the day's change has reached a tenth of the side's morale.
        // With a morale of 80 the limit is -8: at -7 a further loss of 3 is still booked and gives
        // -10, after which no more follow. A negative rulNationalMorale switches this off.
        if (s.rulNationalMorale >= 0 && os.MoraleChange() > -(own->GetMorale() * 10 / 100)) {
            const int32_t loss = RandomRound(killed.POLValue / 10.0);
            os.MoraleChange() -= loss;
            ts.OpponentMoraleChange() -= loss;
        }
    };
    const auto killIfEmpty = [&](int32_t factionUID, int32_t groupUID) {
        TFaction* f = FactionOfUID(factionUID);
        TGroup* g = f ? f->GetGroupByUID(groupUID) : nullptr;
        if (!g || g->Count() > 0) return;
        BattleLog({"The group", g->UID, g->GetName(), "has been destroyed"});
        NoteHighlight(11, round, f, g->GetName());
        KillGroup(g);
    };
    // The attacker is settled first, and his stack is removed if empty, before the defender's
    // turn. An attacker stack that died in the exchange is then no longer found, so it wins no
    // control for the defender's loss.
    settleUnit(faUID, saUID, uaUID, killedA, ftUID, stUID, defenderUID);
    killIfEmpty(faUID, saUID);
    settleUnit(ftUID, stUID, utUID, killedD, faUID, saUID, attackerUID);
    // settleUnit recalculates the leader only for some statuses, so a leader killed in a unit that
    // fights on is dealt with here. The attacker's stack may already be gone, hence the new
    // lookup.
    if (killedA.Killed)
        if (TFaction* f = FactionOfUID(faUID))
            if (TGroup* g = f->GetGroupByUID(saUID)) g->CalcLeader();
    if (killedD.Killed)
        if (TFaction* f = FactionOfUID(ftUID))
            if (TGroup* g = f->GetGroupByUID(stUID)) g->CalcLeader();
    killIfEmpty(ftUID, stUID);
}
