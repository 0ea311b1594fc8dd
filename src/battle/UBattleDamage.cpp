// One battle action after its set-up: the value chains (fire, assault,
// troop quality, the receiver's square), the choice of the target element,
// the hit rolls, the damage of a hit with every modifier, the rout test and
// the receiver's counter-assault; and the small operations they share (the
// naval hit quality, the morale transfer, the battle sounds).
#include <algorithm>
#include <cmath>

#include "battle/UBattleEngine.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "gamedb/UBattlePlanDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "host/UHostWait.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// value x p %, to two decimals.
double timesPercent(double value, double p) {
    // 7.35 at 115 percent is 8.4525 and becomes 8.45. The chains below call this factor by factor,
    // so each step works on a rounded value and a changed order can shift the last decimal.
    return RoundTwoDecimals(value * p / 100);
}

// Null while there is no game, so callers test the table before they use it.
TRegionCmns* regionTable() {
    TGameSim* game = GameSim();
    return game ? game->RegionCmns.get() : nullptr;
}

// A group of the faction in the region, other than this one, holds an HQ
// unit.
bool friendHoldsHQ(const TGroup& group) {
    // The group itself is left out because ComputeFireValue has already asked for its own HQ
    // count. Without a faction or a record of the region the answer is no.
    TFaction* f = group.GetFaction();
    const TRegion* record = f ? f->Regions.Fetch(group.StartSubSpace, false) : nullptr;
    if (!record) return false;
    for (int32_t i = 0; i < record->Groups.Count(); ++i)
        if (const TGroup* g = record->Groups.Get(i); g != &group && g->GetHQUnitCount() > 0)
            return true;
    return false;
}

}  // namespace

// ---- Value chains -------------------------------------------------------------

void TBattleEngine::ComputeFireValue(TBattleAction& a) {
    // Cleared first, so that the early return for a missing group or unit leaves a fire value of
    // 0. After that a single running value passes through all factors, with 100 as the neutral
    // percentage, and is stored only at the end.
    a.FireValue = 0;
    TSubUnit& A = *a.Attacker;
    TSubUnit& B = *a.Receiver;
    TGroup* ga = A.GetGroup();
    TGroup* gb = B.GetGroup();
    TUnit* ua = A.GetUnit();
    if (!ga || !gb || !ua) return;
    const TSettings& s = Settings();
    const bool debug = s.FullDebug;
    const TFaction* fa = A.GetFaction();
    double v = a.AttackerAttacking ? A.OffFire(a.Range) : A.DefFire(a.Range);
    if (debug) BattleLog({"Firer base fire: ", v});
    const auto step = [&](const char* label) {
        if (debug) BattleLog({label + plat::formatFixed(v, 2)});
    };
    const auto times = [&](double p, const char* label) {
        v = timesPercent(v, p);
        step(label);
    };
    times(a.AttackerAttacking ? a.AttackerFireAtk : a.AttackerFireDef,
          "Firer value with terrain: ");
    const double effect = GetLeaderBattleEffect(A, B, a.Range);
    times(effect, "Firer value with leader tactical rating: ");
    // The second argument files the flag under the attacker when true and under the receiver when
    // false. The flag gets a rounded copy; the value itself was scaled with the unrounded effect.
    RecordCbtFlag(a, true, 14, RoundHalfEven(effect));
    const int32_t firePct = a.AttackerAttacking ? a.AttackerBonus.Off() : a.AttackerBonus.Def();
    if (firePct != 100) times(firePct, "Firer value with leader battle ability: ");
    RecordCbtFlag(a, true, 16, firePct);
    // A quality of 5 is neutral and each point is worth 5 percent: 8 gives 115 percent, 3 gives
    // 90.
    const int32_t t = A.TQ() + a.AttackerBonus.Disc() +
                      (ga->Posture == 0 ? a.AttackerTerrainTQAtk : a.AttackerTerrainTQDef);
    times(100 + (t - 5) * 5, "Firer value with TQ correction: ");
    // The terrain points go into the cohesion coefficient times ten, the same scale strike uses
    // for its rout test.
    const int32_t tqColumn = a.AttackerAttacking ? a.AttackerTerrainTQAtk : a.AttackerTerrainTQDef;
    if (s.rulCohesion)
        times(A.GetCohesionCombatCoeff(a.Range, tqColumn * 10), "Firer value with cohesion: ");
    const bool unsupplied = !ua->IsSupplied();
    if (unsupplied) {
        times(100 - A.GetSupplyCombatPenalty(), "Lacking general supplies, Firer value: ");
        NoteHighlight(17, a.Round, fa, A.GetName());
    }
    RecordCbtFlag(a, true, 18, unsupplied ? 1 : 0);
    // Adds to the supply penalty instead of replacing it: with a penalty of 25, a value of 10
    // falls to 7.5 and then, without ammunition, to 3.75.
    if (!A.AmmoPaid) {
        times(50, "Lacking Ammos, Firer value: ");
        NoteHighlight(18, a.Round, fa, A.GetName());
    }
    RecordCbtFlag(a, true, 19, A.AmmoPaid ? 0 : 1);
    const TRegionCmns* table = regionTable();
    // One bonus of 10 percent at most, as the depot is asked for only when the HQ test fails. The
    // HQ may be in the stack itself or, for a stack inside a structure, in another stack of its
    // faction in the region. The depot test doesn't look at the stack's kind.
    if (ga->GetKind() == 0 &&
        (ga->GetHQUnitCount() > 0 || (ga->InStructure == 1 && friendHoldsHQ(*ga)))) {
        times(110, "Firer value with Supply Unit presence: ");
        NoteHighlight(19, a.Round, fa, A.GetName());
        RecordCbtFlag(a, true, 20, 1);
    } else if (table && table->GetDepot(ga->StartSubSpace)) {
        times(110, "Firer value with Depot presence: ");
        NoteHighlight(19, a.Round, fa, A.GetName());
        RecordCbtFlag(a, true, 20, 1);
    }
    const bool forcedMarch = ga->HasSpecOrder(7);
    if (forcedMarch) {
        times(80, "Force Marching, Firer value: ");
        NoteHighlight(20, a.Round, fa, A.GetName());
    }
    RecordCbtFlag(a, true, 21, forcedMarch ? 1 : 0);
    // Only a coefficient above 100 is applied; at 100 or below the value stays as it is.
    if (a.WindGaugeCoeff > 100) {
        v = timesPercent(v, a.WindGaugeCoeff);
        if (debug)
            BattleLog({"NAVAL:", "Wind Gauge bonus, Firer value: " + plat::formatFixed(v, 2)});
        NoteHighlight(13, a.Round, fa, A.GetName());
    }
    RecordCbtFlag(a, true, 6, a.WindGaugeCoeff > 100 ? 1 : 0);
    // The bonus compounds per trench level. With cbtProtCoef at 90 each level gives 110 percent,
    // so a value of 10 at level 2 becomes 11 and then 12.1. A stack in posture 0 gets none,
    // however deep its trench.
    if (A.GetSubType() == 4 && ga->Posture != 0) {
        // One product over the levels, rounded once.
        for (int32_t level = 0; level < ga->Trench; ++level) v = v * (200 - s.cbtProtCoef) / 100;
        v = RoundTwoDecimals(v);
        step("Artillery trench bonus, Firer value: ");
        if (ga->Trench > 2) NoteHighlight(21, a.Round, fa, A.GetName());
        RecordCbtFlag(a, true, 22, 1);
    }
    // The receiver's stack goes in first: the question is whether it ambushes the firer's. Fire is
    // halved by it, while ComputeAssaultValues cuts an assault to a quarter.
    const bool ambush = Ambushes(*gb, *ga);
    if (ambush) {
        times(50, "Defenser is ambushing us, Firer value: ");
        NoteHighlight(22, a.Round, B.GetFaction(), gb->GetName());
    }
    RecordCbtFlag(a, true, 23, ambush ? 1 : 0);
    times(A.GetLossesCoeff(), "Firer value with penalty from losses: ");
    const bool passive = gb->Posture == 2 || B.Routing;
    if (passive) times(115, "Firer value with bonus from firing on passive posture target: ");
    RecordCbtFlag(a, true, 24, passive ? 1 : 0);
    // One of the two at most. A firer inside the structure takes the penalty for its own crowding,
    // and only when it is outside does a target inside give the bonus.
    if (ga->InStructure == 1)
        times(TRegionCmns::GetOvercrowdingCoeff(a.Occupancy, a.Structure, true, false),
              "Firer value with penalty from being overcrowded ");
    else if (gb->InStructure == 1)
        times(TRegionCmns::GetOvercrowdingCoeff(a.Occupancy, a.Structure, false, false),
              "Firer value with bonus from firing against overcrowded ");
    // Plan modifiers are offsets from 100: -20 scales the value by 80 percent, and 0 means the
    // plan has no say.
    if (const TBattlePlanDef* p = a.AttackerPlan; p && p->ModRangedToHit != 0) {
        times(100 + p->ModRangedToHit, "Firer value with modifier from Battleplan ");
        if (debug) BattleLog({"Battleplan and value", p->UID, p->PlanText, p->ModRangedToHit});
    }
    if (gb->HasSpecOrder(21) && B.IsLandDomain() &&
        RegionDefs().IsNavigable(gb->StartSubSpace, a.Weather)) {
        // Points added to the value, not a percentage, so the river modifier weighs more on a weak
        // firer than on a strong one.
        v += s.cbtHitModifierRiverMove;
        step("Firer value with modifier coming from defender under River Move ");
    }
    if (ga->ToHitCoeff != 100) {
        times(ga->ToHitCoeff, "Firer value with modifier from Regional Decision To Hit Coeff. ");
        if (debug) BattleLog({"To Hit Coeff used:", ga->ToHitCoeff});
    }
    a.FireValue = v;
    step("Firer final fire value: ");
}

int32_t TBattleEngine::GetSquareValue(const TSubUnit& B, const TBattleBonusAbiDesc& bonus) {
    const TUnit* unit = B.GetUnit();
    TGroup* group = B.GetGroup();
    // Quality, leadership and the ability bonus are added, then cut by cohesion. Quality 6, a unit
    // leader worth 4 and a bonus of 2 make 12; at 75 percent cohesion 9 are left, and TrySquare
    // then needs a roll of 9 or less on 20. Only if the unit has no leader does the stack's
    // commander count, at half his value.
    int64_t value = B.TQ();
    if (const TSubUnit* leader = unit ? unit->GetLeader() : nullptr)
        value += leader->Defensive();
    else if (TSubUnit* commander = group ? group->GetLeader() : nullptr)
        value += RoundHalfEven(commander->Defensive() * 50 / 100.0);
    value += bonus.CChargeMod();
    // A shaken line forms a square as far as its cohesion holds.
    const int32_t cohesion = std::clamp(const_cast<TSubUnit&>(B).GetCohesionPercent(), 0, 100);
    value = value * cohesion / 100;
    const TFaction* f = B.GetFaction();
    // Rounded to a whole number before it multiplies: a faction modifier of 40 gives factor 1, one
    // of 60 gives 2.
    const int32_t factor = RoundHalfEven(((f ? f->FM_GetFacModValue(251, -1) : 0) + 100) / 100.0);
    // The 64-bit product is held between 0 and 1000 before it is narrowed, so a negative sum ends
    // as 0.
    return static_cast<int32_t>(std::clamp<int64_t>(value * factor, 0, 1000));
}

bool TBattleEngine::TrySquare(TBattleAction& a) {
    TSubUnit& A = *a.Attacker;
    TSubUnit& B = *a.Receiver;
    // Charging has to be settled by now, which MakeAttack does when it picks the target. If the
    // attacker isn't charging or the receiver has no countercharge, no die is rolled and no flag
    // is recorded.
    if (!A.Charging || !B.HasAttribute("*countercharge*")) {
        B.FormedSquare = false;
        return false;
    }
    const bool formed = Dice(20) <= GetSquareValue(B, a.ReceiverBonus);
    const bool debug = Settings().FullDebug;
    if (formed) {
        B.FormedSquare = true;
        if (const TGroup* gb = B.GetGroup()) PlayCombatSound(gb->StartSubSpace, B, 30, {7, 15});
        if (debug) BattleLog({"Countercharge", B.UID, B.GetName(), "is forming square."});
    } else if (debug) {
        BattleLog({"Countercharge", B.UID, B.GetName(), "failed forming square."});
    }
    RecordCbtFlag(a, false, 25, formed ? 1 : 0);
    return formed;
}

void TBattleEngine::ComputeAssaultValues(TBattleAction& a) {
    // Builds four values one after the other on a single running value: quality and strength of
    // the attacker, then of the receiver. Clearing them first means a missing group or unit leaves
    // all four at 0. The step and times helpers work on that shared value, so each block has to
    // start by assigning it anew.
    a.AssaultTQ = a.AssaultValue = a.ReceiverTQ = a.ReceiverAssault = 0;
    TSubUnit& A = *a.Attacker;
    TSubUnit& B = *a.Receiver;
    TGroup* ga = A.GetGroup();
    TGroup* gb = B.GetGroup();
    TUnit* ua = A.GetUnit();
    TUnit* ub = B.GetUnit();
    if (!ga || !gb || !ua || !ub) return;
    const TSettings& s = Settings();
    const bool debug = s.FullDebug;
    const TFaction* fa = A.GetFaction();
    double v = 0;
    const auto step = [&](const char* label) {
        if (debug) BattleLog({label + plat::formatFixed(v, 2)});
    };
    const auto times = [&](double p, const char* label) {
        v = timesPercent(v, p);
        step(label);
    };
    const int32_t aColumn = a.AttackerAttacking ? a.AttackerTerrainTQAtk : a.AttackerTerrainTQDef;
    const int32_t bColumn = a.ReceiverAttacking ? a.ReceiverTerrainTQAtk : a.ReceiverTerrainTQDef;

    // The attacker's quality.
    v = A.TQ() + a.AttackerBonus.Disc();
    step("Assaulter base  + BB-abi TQ: ");
    // The terrain points come in before the leader's percentage and are scaled by it: quality 6
    // plus 2 for terrain at 110 percent gives 8.8.
    v = RoundTwoDecimals(v + aColumn);
    step("Assaulter TQ with terrain: ");
    const double effectA = GetLeaderBattleEffect(A, B, a.Range);
    v = timesPercent(v, effectA);
    if (effectA != 100) step("Assaulter value with leader tactical rating: ");
    RecordCbtFlag(a, true, 14, RoundHalfEven(effectA));
    const bool unsuppliedA = !ua->IsSupplied();
    if (unsuppliedA) {
        times(100 - A.GetSupplyCombatPenalty(), "Lacking general supplies, Assaulter value: ");
        NoteHighlight(17, a.Round, fa, A.GetName());
    }
    RecordCbtFlag(a, true, 18, unsuppliedA ? 1 : 0);
    const bool marchA = ga->HasSpecOrder(7);
    if (marchA) {
        times(85, "Force Marching, Assaulter value: ");
        NoteHighlight(20, a.Round, fa, A.GetName());
    }
    RecordCbtFlag(a, true, 21, marchA ? 1 : 0);
    a.AssaultTQ = v;
    step("Assaulter final TQ value: ");

    // The attacker's strength.
    v = A.Assault(true);
    step("Assaulter base value : ");
    if (a.EntrenchAssaultPenalty != 0) {
        // Added to the base ahead of the percentages, so that cohesion, losses and the plan scale
        // the entrenchment penalty as well.
        v += a.EntrenchAssaultPenalty;
        step("Assaulter Assault with entrench penalty from defender: ");
    }
    if (s.rulCohesion)
        times(A.GetCohesionCombatCoeff(a.Range, aColumn * 10), "Assaulter value with cohesion: ");
    if (a.AttackerBonus.Aslt() != 100) {
        times(a.AttackerBonus.Aslt(), "Assaulter value with leader battle ability: ");
        RecordCbtFlag(a, true, 16, a.AttackerBonus.Aslt());
    }
    const bool ambush = Ambushes(*gb, *ga);
    if (ambush) {
        times(25, "Defenser is ambushing us, Assaulter value: ");
        NoteHighlight(22, a.Round, B.GetFaction(), gb->GetName());
    }
    RecordCbtFlag(a, true, 23, ambush ? 1 : 0);
    times(A.GetLossesCoeff(), "Assaulter value with penalty from losses: ");
    if (ga->InStructure == 1)
        times(TRegionCmns::GetOvercrowdingCoeff(a.Occupancy, a.Structure, true, true),
              "Assaulter value with penalty from being overcrowded ");
    else if (gb->InStructure == 1)
        times(TRegionCmns::GetOvercrowdingCoeff(a.Occupancy, a.Structure, false, true),
              "Assaulter value with bonus from assaulting against overcrowded ");
    if (const TBattlePlanDef* p = a.AttackerPlan; p && p->ModAssault != 0) {
        times(100 + p->ModAssault, "Assaulter value with modifier from Battleplan ");
        if (debug) BattleLog({"Battleplan and value", p->UID, p->PlanText, p->ModAssault});
    }
    if (ga->ToHitCoeff != 100) {
        times(ga->ToHitCoeff,
              "Assaulter value with modifier from Regional Decision To Hit Coeff. ");
        if (debug) BattleLog({"To Hit Coeff used:", ga->ToHitCoeff});
    }
    a.AssaultValue = v;
    step("Assaulter final Assault value: ");

    // The receiver's quality.
    v = B.TQ() + a.ReceiverBonus.Disc();
    step("Receiver base  + BB-abi TQ: ");
    v = RoundTwoDecimals(v + bColumn);
    step("Receiver TQ with terrain: ");
    const double effectB = GetLeaderBattleEffect(B, A, a.Range);
    v = timesPercent(v, effectB);
    if (effectB != 100) step("Receiver TQ with leader tactical rating: ");
    RecordCbtFlag(a, false, 14, RoundHalfEven(effectB));
    const bool unsuppliedB = !ub->IsSupplied();
    // The receiver's shortages and forced march lower its value and set its flags as for the
    // attacker, but post no highlight.
    if (unsuppliedB)
        times(100 - B.GetSupplyCombatPenalty(), "Lacking general supplies, Receiver value: ");
    RecordCbtFlag(a, false, 18, unsuppliedB ? 1 : 0);
    const bool marchB = gb->HasSpecOrder(7);
    if (marchB) times(85, "Force Marching, Reicever value: ");
    RecordCbtFlag(a, false, 21, marchB ? 1 : 0);
    a.ReceiverTQ = v;
    step("Receiver final TQ value: ");

    // The receiver's strength, after its square test.
    v = B.Assault(false);
    // Its result isn't used here and the running value stays unchanged. What counts is
    // FormedSquare, which strike reads later: it denies the attacker the charge bonus and gives
    // the receiver one of its own.
    TrySquare(a);
    if (s.rulCohesion)
        times(B.GetCohesionCombatCoeff(a.Range, bColumn * 10), "Receiver value with cohesion: ");
    if (a.ReceiverBonus.Aslt() != 100) {
        times(a.ReceiverBonus.Aslt(), "Receiver value with leader battle ability: ");
        RecordCbtFlag(a, false, 16, a.ReceiverBonus.Aslt());
    }
    // The receiver's chain is shorter than the attacker's: ambush, entrenchment penalty and the
    // stack's ToHitCoeff have no step in it.
    times(B.GetLossesCoeff(), "Receiver value with penalty from losses: ");
    if (gb->InStructure == 1)
        times(TRegionCmns::GetOvercrowdingCoeff(a.Occupancy, a.Structure, true, true),
              "Receiver value with penalty from being overcrowded ");
    else if (ga->InStructure == 1)
        times(TRegionCmns::GetOvercrowdingCoeff(a.Occupancy, a.Structure, false, true),
              "Receiver value with bonus from counter-assaulting against overcrowded ");
    if (const TBattlePlanDef* p = a.ReceiverPlan; p && p->ModAssault != 0) {
        times(100 + p->ModAssault, "Assaulted value with modifier from Battleplan ");
        if (debug) BattleLog({"Battleplan and value", p->UID, p->PlanText, p->ModAssault});
    }
    a.ReceiverAssault = v;
    step("Receiver final Assault value: ");
}

// ---- Choosing the attack ------------------------------------------------------

int32_t TBattleEngine::GetChargeValue(TSubUnit& attacker, const TUnit& target, bool charge) {
    const TSettings& s = Settings();
    TGroup* ga = attacker.GetGroup();
    const TUnit* ua = attacker.GetUnit();
    const TGroup* tg = target.GetGroup();
    // The higher the value, the likelier the charge. Quality 7 and a unit leader worth 3 make 10;
    // a target at 80 percent cohesion with a chunk of 25 takes off 3, as the division drops the
    // remainder, and 7 is left. As in GetSquareValue, the stack's commander counts at half only if
    // the unit has no leader.
    int64_t value = attacker.TQ();
    if (const TSubUnit* leader = ua ? ua->GetLeader() : nullptr)
        value += leader->Offensive();
    else if (TSubUnit* commander = ga ? ga->GetLeader() : nullptr)
        value += RoundHalfEven(commander->Offensive() * 50 / 100.0);
    if (ga) value += ga->GetBattleBonuses(-1, &attacker, nullptr).ChargerMod();
    const int32_t perLevel = charge ? s.cbtChargeTQModTrench : s.cbtDisruptTQModTrench;
    // A chunk below 1 counts as 1.
    const int32_t chunk = std::max(1, charge ? s.cbtChargePenCohChunk : s.cbtDisruptPenCohChunk);
    // The trench levels of the target's stack count with the sign the setting gives them. A target
    // without a stack counts as not entrenched.
    value += int64_t{tg ? tg->Trench : 0} * perLevel + (-target.GetCohesionPercent()) / chunk;
    return Saturate32(value);
}

// Settles whether the attacker charges and which element of the target unit it goes for. The
// target unit is passed by reference and may be replaced by another of the same stack, so the
// caller must go on with the unit it gets back. Null means there is no target.
TSubUnit* TBattleEngine::MakeAttack(TSubUnit& attacker, TUnit*& targetUnit, int32_t range,
                                    int32_t round) {
    const TSettings& s = Settings();
    const bool debug = s.FullDebug;
    // Cleared ahead of the early returns, so a charge from an earlier attack can't carry over into
    // this one.
    attacker.Charging = false;
    TGroup* ga = attacker.GetGroup();
    TUnit* ua = attacker.GetUnit();
    TGroup* tg = targetUnit ? targetUnit->GetGroup() : nullptr;

    int32_t weightPct = 100;
    const TBattlePlanDef* defending = tg ? Plans.GetPlanDefForGroup(round, *tg) : nullptr;
    if (defending && defending->ModSignature != 100)
        weightPct = RoundHalfEven(defending->ModSignature * weightPct / 100.0);
    // Up to three chances to go for the support elements: the attacker being support itself, the
    // defender's plan, the attacker's plan. Each is rolled only if those before it failed, so 20
    // and 30 percent together give 44. At range a plan counts only with BypassAlsoRanged.
    bool bypass = false;
    if (s.cbtByPassSupportToSupport > 0 && attacker.IsSupport())
        bypass = Dice(100) <= s.cbtByPassSupportToSupport;
    if (!bypass && defending && defending->OwnBypassSupport > 0 &&
        (range == 0 || defending->BypassAlsoRanged))
        bypass = Dice(100) <= defending->OwnBypassSupport;
    const TBattlePlanDef* attacking = PlanInEffect(round, attacker);
    // The two plans multiply: 80 from the defender's and 150 from the attacker's make a weight of
    // 120 percent.
    if (attacking && attacking->ModOppSignature != 100)
        weightPct = RoundHalfEven(attacking->ModOppSignature * weightPct / 100.0);
    if (!bypass && attacking && attacking->OppBypassSupport > 0 &&
        (range == 0 || attacking->BypassAlsoRanged))
        bypass = Dice(100) <= attacking->OppBypassSupport;

    // A support unit doesn't keep the unit it was given but turns on the strongest one of the
    // stack. The null test has to follow this line, as it covers this lookup too.
    if (ua && ua->IsSupportUnit() && tg) targetUnit = tg->GetStrongestUnit();
    if (!targetUnit) {
        BattleLog({"TBattleEngine.MakeAttack", "While picking DEFUnit:", "Erroneous logic"}, false,
                  lsError);
        return nullptr;
    }
    if (targetUnit->Count() == 0) {
        BattleLog({"TBattleEngine.MakeAttack", "This unit dont have SU", targetUnit->UID,
                   targetUnit->GetName()},
                  false, lsError);
        return nullptr;
    }
    // Read again, since the target unit may have been replaced above.
    tg = targetUnit->GetGroup();

    // A charge or a disruption, in an assault on a stack in the open.
    bool success = false;
    const bool charger = attacker.HasAttribute("*charge*");
    // A stack inside a structure can be neither charged nor disrupted, and without the cohesion
    // rule the test is skipped altogether.
    if (range == 0 && s.rulCohesion && tg && tg->InStructure != 1 &&
        (charger || attacker.HasAttribute("*disrupt*"))) {
        // An element with both attributes counts as a charger. The larger die makes a disruption
        // harder at the same value: 6 succeeds in 30 percent of charges but in 20 percent of
        // disruptions.
        success = Dice(charger ? 20 : 30) <= GetChargeValue(attacker, *targetUnit, charger);
        if (success) {
            if (debug) BattleLog({attacker.GetName(), charger ? "is charging!" : "is disrupting!"});
            if (charger && !s.inoNewBattleSoundSystem && ga)
                PlayCombatSound(ga->StartSubSpace, attacker, 30, {3});
            // Comes after the success roll, so the trench still counted in full against this
            // disruption. The test for a level above 0 keeps the trench from going negative.
            if (!charger && tg->Trench > 0 && Dice(100) <= s.cbtDisruptRemTrenchPerc) {
                tg->SetTrench(tg->Trench - 1);
                BattleLog({attacker.GetName(), "has removed one level of entrenchment"});
                TFaction* defender = tg->GetFaction();
                TFaction* own = attacker.GetFaction();
                const std::string where = tg->GetStartRegionName();
                if (defender)
                    defender->Events.MakeTextEvent("strOwnTrenchLostDisrupter", tg->StartSubSpace,
                                                   1, attacker.GetName(),
                                                   own ? own->GetName() : std::string(), where, "");
                if (own)
                    own->Events.MakeTextEvent("strOppTrenchLostDisrupter", tg->StartSubSpace, 1,
                                              attacker.GetName(), tg->GetName(), where, "");
            }
        }
    }
    // Set for a successful disruption too, so TrySquare and the charge bonus in strike treat both
    // alike.
    attacker.Charging = success;

    // The draw bag, tier by tier while it is still empty.
    const bool sameType = attacker.GetModelType() == targetUnit->GetModelType();
    // An element's chance to be drawn grows with its hits and signature. 12 hits at signature 150
    // make 18, and a plan weight of 120 percent turns that into 21.6, rounded to 22. The floor of
    // 1 keeps even the smallest element in the draw.
    const auto sizeWeight = [&](const TSubUnit& e) {
        const double sig = std::max(1, e.GetCbtSignature());
        return std::max(1, RoundHalfEven(e.Hits * sig / 100 * weightPct / 100));
    };
    // After a successful charge the most shaken elements draw the blow: a maximum of 80 with 30
    // left weighs 50. The weight stops at 255.
    const auto missingCohesion = [](const TSubUnit& e) {
        return std::min(255, e.MaxCohesion() - e.GetCohesion());
    };
    TRandomBag bag;
    const int32_t n = targetUnit->Count();
    // Does nothing once the bag holds an entry, so the order of the calls below is the order of
    // preference, and the first tier that finds somebody shuts out the rest.
    const auto fill = [&](auto accept, auto weight) {
        if (bag.Count() > 0) return;
        for (int32_t i = 0; i < n; ++i)
            if (const TSubUnit* e = targetUnit->Get(i); e && accept(*e))
                bag.Add(e->UID, weight(*e), false);
    };
    const auto isSupport = [](const TSubUnit& e) { return e.IsSupport(); };
    const auto notSupport = [](const TSubUnit& e) { return !e.IsSupport(); };
    // The preferences hold only between elements of the same model type. Bypassing comes first and
    // looks for support; a charge then looks for steady line elements before routing ones; after
    // that any line element will do. Against another type all elements go in by size at once.
    if (sameType) {
        if (bypass) fill(isSupport, sizeWeight);
        if (success) {
            fill([](const TSubUnit& e) { return !e.IsSupport() && !e.Routing; }, missingCohesion);
            fill(notSupport, missingCohesion);
        }
        fill(notSupport, sizeWeight);
        fill([](const TSubUnit&) { return true; }, [](const TSubUnit& e) { return e.Hits; });
    }
    fill([](const TSubUnit&) { return true; }, sizeWeight);
    if (bag.Count() == 0) {
        BattleLog({"TBattleEngine.MakeAttack", "While picking a sub unit:", "Erroneous logic"},
                  false, lsError);
        return nullptr;
    }
    // The bag was filled with element UIDs, not positions, so the draw is turned back into an
    // element by UID.
    const int32_t uid = bag.Draw(false, false);
    TSubUnit* target = targetUnit->GetByUID(uid, true);
    if (debug) {
        if (target)
            BattleLog({"Attacker targeting", target->UID, target->GetName()});
        else
            BattleLog({"Attacker has no target"});
    }
    return target;
}

// ---- Hits and damage ------------------------------------------------------------

namespace {

// One record of the element's unit in both sides' battle logs: own in its
// faction's, enemy in the other's.
void recordValue(const TSubUnit& e, const TSubUnit& other, int32_t round, int32_t kind,
                 int32_t value) {
    const TUnit* unit = e.GetUnit();
    if (!unit) return;
    if (TFaction* own = e.GetFaction())
        own->BattleSummary.BattleLog.UpdateUnitValue(*unit, round, value, kind, 1);
    if (TFaction* opp = other.GetFaction())
        opp->BattleSummary.BattleLog.UpdateUnitValue(*unit, round, value, kind, 0);
}

}  // namespace

// Carries out one hit that has already been rolled, by the attacker or, with byAttacker false, by
// the receiver striking back. S is the striking element and T the struck one. The damage is
// settled in full before T is touched; the books, the cut-down test, experience, morale and the
// rout test follow, and they read T as the hit left it.
void TBattleEngine::strike(TBattleAction& a, bool byAttacker) {
    const TSettings& s = Settings();
    const bool debug = s.FullDebug;
    TSubUnit& S = byAttacker ? *a.Attacker : *a.Receiver;
    TSubUnit& T = byAttacker ? *a.Receiver : *a.Attacker;
    TFaction* fs = S.GetFaction();
    TFaction* ft = T.GetFaction();
    const TModel* ms = S.GetModel();
    const TModel* mt = T.GetModel();
    TGroup* gs = S.GetGroup();
    TGroup* gt = T.GetGroup();
    const bool assault = a.Range <= 0;
    const double chance = byAttacker ? a.HitChance : a.CounterChance;
    const int32_t roll = byAttacker ? a.HitRoll : a.CounterRoll;

    if (byAttacker && gs) PlayCombatSound(gs->StartSubSpace, S, 2, {1, 9, 5});
    int32_t damage, cohDamage;
    // Only the attacker firing at range uses the fire figures. Its assault and the receiver's
    // answer both use the assault ones.
    if (byAttacker && !assault) {
        damage = S.DmgDone(a.Range);
        cohDamage = S.CohDone(a.Range);
    } else {
        damage = S.AsltDmgDone(a.Range);
        cohDamage = S.AsltCohDone(a.Range);
    }
    // The first shock raises cohesion damage alone, and only in the first round in which assaults
    // take place: round 1 when the opening one is skipped, else round 0. A coefficient of 150
    // turns 20 into 30.
    if (byAttacker && assault && ms && ms->FirstShockCoeff != 100 &&
        a.Round == (SkipFirstAssaultRound ? 1 : 0)) {
        cohDamage = RandomRound(cohDamage * static_cast<double>(ms->FirstShockCoeff) / 100);
        if (debug)
            BattleLog({"Assaulter value first shock coefficient: " +
                       plat::formatFixed(ms->FirstShockCoeff, 2)});
    }
    // A chance beyond certainty isn't lost but goes into the damage: at 125 percent, 8 hits become
    // 10 and 20 cohesion becomes 25. At 100 or below nothing changes.
    if (chance > 100) {
        damage = RoundHalfEven(damage * chance / 100);
        cohDamage = RoundHalfEven(cohDamage * chance / 100);
    }

    // The plans' modifiers, all on the hits.
    struct TPlanMod {
        // A plan, the field to read from it and the log label, so that one loop below serves the
        // three cases of fire, assault and counter-assault. Either side may have no plan, and its
        // entries are then passed over.
        const TBattlePlanDef* Plan;
        int32_t TBattlePlanDef::*Key;
        const char* Label;
    };
    const TBattlePlanDef* own = byAttacker ? a.AttackerPlan : a.ReceiverPlan;
    const TBattlePlanDef* opp = byAttacker ? a.ReceiverPlan : a.AttackerPlan;
    TPlanMod mods[4];
    if (byAttacker && !assault) {
        mods[0] = {own, &TBattlePlanDef::ModRangedHitDmg,
                   "Attacker value with ModRangedHitDmg from Battleplan "};
        mods[1] = {opp, &TBattlePlanDef::ModOppRangedHitDmg,
                   "Attacker value with Defender ModOppRangedHitDmg from Battleplan "};
        mods[2] = {own, &TBattlePlanDef::ModRangedCohDmg,
                   "Attacker value with ModRangedCohDmg from Battleplan "};
        mods[3] = {opp, &TBattlePlanDef::ModOppRangedCohDmg,
                   "Attacker value with Defender ModOppRangedCohDmg from Battleplan "};
    } else if (byAttacker) {
        mods[0] = {own, &TBattlePlanDef::ModAssaultHitDmg,
                   "Attacker value with ModAssaultHitDmg from Battleplan "};
        mods[1] = {opp, &TBattlePlanDef::ModOppAssaultHitDmg,
                   "Attacker value with Defender ModOppAssaultHitDmg from Battleplan "};
        mods[2] = {own, &TBattlePlanDef::ModAssaultCohDmg,
                   "Attacker value with ModAssaultCohDmg from Battleplan "};
        mods[3] = {opp, &TBattlePlanDef::ModOppAssaultCohDmg,
                   "Attacker value with Defender ModOppAssaultCohDmg from Battleplan "};
    } else {
        mods[0] = {opp, &TBattlePlanDef::ModOppAssaultHitDmg,
                   "Defender value with Attacker ModOppAssaultHitDmg from Battleplan "};
        mods[1] = {own, &TBattlePlanDef::ModAssaultHitDmg,
                   "Defender value with ModAssaultHitDmg from Battleplan "};
        mods[2] = {opp, &TBattlePlanDef::ModOppAssaultCohDmg,
                   "Defender value with Attacker ModOppAssaultCohDmg from Battleplan "};
        mods[3] = {own, &TBattlePlanDef::ModAssaultCohDmg,
                   "Defender value with ModAssaultCohDmg from Battleplan "};
    }
    for (const TPlanMod& m : mods) {
        if (!m.Plan) continue;
        const int32_t value = m.Plan->*m.Key;
        if (value == 0) continue;
        // The result is rounded after each modifier, so the next one works on whole hits: -25 on
        // 12 hits gives 9.
        damage = RoundHalfEven((value + 100) * static_cast<double>(damage) / 100);
        if (debug) {
            BattleLog({m.Label, damage});
            BattleLog({"Battleplan and value", m.Plan->UID, m.Plan->PlanText, value});
        }
    }

    // May change both damage figures through its references, so it has to run before the armor
    // test and the limits below. The flag goes to the struck side.
    const bool critical = RollNavalHitQuality(a.Round, ft, cohDamage, damage, T);
    RecordCbtFlag(a, !byAttacker, 29, critical ? 1 : 0);
    // The two bonuses exclude each other, as one needs the attacker striking and the other the
    // receiver. A square formed by the target cancels the charge bonus.
    const bool chargeBonus = byAttacker && assault && S.Charging && !T.FormedSquare;
    const bool squareBonus = !byAttacker && S.FormedSquare;
    if (byAttacker && assault) {
        if (chargeBonus)
            damage = RandomRound(damage * static_cast<double>(s.cbtChargeDmgIncCoeff) / 100);
        RecordCbtFlag(a, false, 30, chargeBonus ? 1 : 0);
    } else if (squareBonus) {
        damage = RoundHalfEven(damage * static_cast<double>(s.cbtCounterChargeDmgIncCoeff) / 100);
    }
    // Penetration counts double in an assault: 10 becomes 20 and beats a protection of 18 that
    // would stop it at range. On an armored ship that isn't pierced the hits turn into cohesion
    // damage, so 6 hits and 4 cohesion become 0 and 10. A critical hit goes through regardless.
    const int32_t penetration = S.Penetration(a.Range) * (assault ? 2 : 1);
    if (!critical && T.GetAttributeValue("*ArmoredShip*") > 0 && penetration < T.Protection()) {
        cohDamage += damage;
        damage = 0;
    }

    // The hit lands.
    damage = std::min(damage, std::max(0, T.Hits));
    cohDamage = std::min(cohDamage, T.GetCohesion());
    T.SetHits(T.Hits - damage);
    if (s.rulCohesion) {
        if (chargeBonus)
            cohDamage = RandomRound(cohDamage * static_cast<double>(s.cbtChargeDmgIncCoeff) / 100);
        else if (squareBonus)
            cohDamage =
                RoundHalfEven(cohDamage * static_cast<double>(s.cbtCounterChargeDmgIncCoeff) / 100);
        // From the stored value: the faction's temporary modifier is not
        // written back into it.
        T.SetCohesion(T.Cohesion - cohDamage);
    }
    // The damage has been cut to the hits the target still had, so the summaries, the history and
    // the casualties count what was really lost, not what was rolled.
    if (fs)
        fs->BattleSummary.Rows[assault ? bsrHitsInflictedAssault : bsrHitsInflictedFire] += damage;
    if (ft)
        ft->BattleSummary.Rows[assault ? bsrHitsSufferedAssault : bsrHitsSufferedFire] += damage;
    if (ms) {
        if (fs) {
            fs->History.AddHitsDealtByFamily(ms->Family, damage);
            fs->History.AddHitsDealtByAttribute(ms->Attributes, damage);
        }
        if (ft) {
            ft->History.AddHitsTakenByFamily(ms->Family, damage);
            ft->History.AddHitsTakenByAttribute(ms->Attributes, damage);
        }
    }
    if (mt) {
        if (ft) {
            // The product is taken in 64 bits and saturated, as men per hit times damage might not
            // fit in 32.
            ft->MenLostInBattle =
                SaturatingAdd(ft->MenLostInBattle, Saturate32(int64_t{mt->MenPerHit} * damage));
            ft->BattleSummary.AddOwnCasualties(damage, *mt);
        }
        if (fs) fs->BattleSummary.AddOppCasualties(damage, *mt);
    }
    // A routing element of a routing stack, in a mostly routing unit, may
    // be cut down outright.
    const TUnit* ut = T.GetUnit();
    // Looks at the hits left after the blow: with 4 left a roll above 20 on 100 finishes the
    // element, and from 20 hits up it can't happen.
    if (gt && gt->RoutingStack && T.Routing && ut && ut->IsMostlyRouting() &&
        Dice(100) > 5 * T.Hits) {
        // Kept before SetHits(0) wipes it, since the books below need it. These hits go into the
        // men lost and the captures or casualties, not into the rows for hits dealt and suffered.
        const int32_t rest = T.Hits;
        if (mt) {
            if (ft)
                ft->MenLostInBattle =
                    SaturatingAdd(ft->MenLostInBattle, Saturate32(int64_t{mt->MenPerHit} * rest));
            if (assault && byAttacker) {
                // In the attacker's assault the remnant is taken, not killed: men, horses and guns
                // are booked as captured from one side by the other. In any other case they are
                // ordinary casualties.
                const int32_t perHit[3] = {mt->MenPerHit, mt->HorsesPerHit, mt->GunsPerHit};
                for (size_t i = 0; i < 3; ++i) {
                    const int32_t n = Saturate32(int64_t{perHit[i]} * rest);
                    if (ft)
                        ft->BattleSummary.TakenByEnemy[i] =
                            SaturatingAdd(ft->BattleSummary.TakenByEnemy[i], n);
                    if (fs)
                        fs->BattleSummary.CapturedFromEnemy[i] =
                            SaturatingAdd(fs->BattleSummary.CapturedFromEnemy[i], n);
                }
            } else {
                if (ft) ft->BattleSummary.AddOwnCasualties(rest, *mt);
                if (fs) fs->BattleSummary.AddOppCasualties(rest, *mt);
            }
        }
        T.SetHits(0);
        RecordCbtFlag(a, byAttacker, 31, 1);
    }
    // Kinds 4 and 5 book the hits and cohesion dealt under the striker's unit, 6 and 7 the same
    // amounts as taken under the struck one.
    recordValue(S, T, a.Round, 4, damage);
    recordValue(S, T, a.Round, 5, cohDamage);
    recordValue(T, S, a.Round, 6, damage);
    recordValue(T, S, a.Round, 7, cohDamage);
    S.SetXP(S.XP + RandomRound(s.expXPGainWhenHittingH / 100.0));
    TransferMorale(fs, ft, mt ? mt->VPValue : 0);

    // The rout test of the struck element.
    if (s.rulCohesion && !T.Routing && T.Hits <= T.MaxHits() / 2) {
        const int32_t column =
            a.ReceiverAttacking ? a.ReceiverTerrainTQAtk : a.ReceiverTerrainTQDef;
        const int32_t bonus =
            byAttacker ? (column + 5 * std::min(a.EntrenchLevel, 4)) * 10 : column * 10;
        // Reached only by an element at half its hits or less that isn't routing yet; with a
        // maximum of 15 the limit is 7. A struck receiver adds 5 points per entrenchment level,
        // counted up to 4: terrain 1 at level 6 gives (1 + 20) x 10 = 210.
        if (!T.PassesRoutTest(bonus)) {
            T.Routing = true;
            if (fs) ++fs->BattleSummary.Rows[bsrOppRouted];
            if (ft) ++ft->BattleSummary.Rows[bsrOwnRouted];
            const char* who = byAttacker ? "Receiver" : "Assaulter";
            if (T.HasAttribute("*guard*")) {
                if (ft) ft->TickCommitGuard(T.GetUnitStartRegion(), 0, true);
                BattleLog({std::string(who) + " is routing and is a Guard Element!"});
            } else {
                BattleLog({std::string(who) + " is routing"});
            }
            if (gt) PlayCombatSound(gt->StartSubSpace, T, byAttacker ? 10 : 20, {13});
        }
    }
    const int32_t r0 = byAttacker ? 0 : a.Range;
    BattleLog({byAttacker ? "Attacker DmgDone:" : "Defender DmgDone:", S.DmgDone(a.Range),
               "CohDone:", S.CohDone(a.Range), "AsltDmgDone", S.AsltDmgDone(r0),
               "AsltCohDone:", S.AsltCohDone(r0)});
    BattleLog(
        {(byAttacker ? "Attacker ToHit: " : "Defender ToHit: ") + plat::formatFixed(chance, 2),
         "rolled a", roll, "scoring a hit",
         byAttacker ? "Defender remaining Health&Cohesion" : "Attacker remaining Health&Cohesion",
         T.Hits, "/", T.GetCohesion()});
}

// Plays out the two chances that ComputeChances has set, the attacker's first. A side whose chance
// is 0 doesn't roll at all, and its roll stays 0 in the record.
void TBattleEngine::ResolveStrikes(TBattleAction& a) {
    const TSettings& s = Settings();
    const bool debug = s.FullDebug;
    TSubUnit& A = *a.Attacker;
    TSubUnit& B = *a.Receiver;
    TFaction* fa = A.GetFaction();
    TFaction* fb = B.GetFaction();
    // Low rolls are good for the side that rolls, so a 30 books 70 for it and 30 for its opponent.
    // The counts kept beside the sums allow an average.
    const auto countRoll = [](TFaction* own, TFaction* opp, int32_t roll) {
        if (own) {
            own->BattleSummary.Rows[bsrOwnRandomShare] += 100 - roll;
            ++own->BattleSummary.Rows[bsrOwnRandomCount];
        }
        if (opp) {
            opp->BattleSummary.Rows[bsrOppRandomShare] += roll;
            ++opp->BattleSummary.Rows[bsrOppRandomCount];
        }
    };
    if (a.HitChance > 0) {
        // Stored in the action before strike is called, which reads it back for the log.
        a.HitRoll = Dice(100);
        countRoll(fa, fb, a.HitRoll);
        RecordCbtFlag(a, true, 1, RoundHalfEven(a.HitChance));
        RecordCbtFlag(a, true, 27, a.HitRoll);
        // The roll is compared with the unrounded chance, while the flag shows a rounded one: at
        // 37.5 the flag says 38, yet a roll of 38 misses.
        a.AttackerHit = a.HitRoll <= a.HitChance;
        if (a.AttackerHit)
            strike(a, true);
        else if (debug)
            BattleLog({"Attacker rolled a", a.HitRoll, "and failed to hit"});
    }
    // The chance was fixed before the attacker's strike, so a receiver just brought down to 0 hits
    // still gets its answer. Destruction is settled only after both.
    if (a.CounterChance > 0) {
        a.CounterRoll = Dice(100);
        // Striking back costs the receiver cohesion whether it hits or not, and the cost is taken
        // before its blow. The setting is in hundredths of a point.
        if (s.rulCohesion) B.SetCohesion(B.Cohesion - RandomRound(s.cbtCohSpentDEFAssault / 100.0));
        countRoll(fb, fa, a.CounterRoll);
        RecordCbtFlag(a, false, 1, RoundHalfEven(a.CounterChance));
        a.ReceiverHit = a.CounterRoll <= a.CounterChance;
        if (a.ReceiverHit) {
            if (const TGroup* gb = B.GetGroup()) PlayCombatSound(gb->StartSubSpace, B, 20, {11});
            strike(a, false);
        } else if (debug) {
            BattleLog({"Defender rolled a", a.CounterRoll, "and failed to hit"});
        }
    }
}

// Runs one action from its arguments to its outcome. The order is fixed, as each step reads what
// the one before has written into the action: values, receiver's penalties, chances, strikes,
// destruction. True means all steps were completed; false means the set-up turned the action down
// or an exception cut it short.
bool TBattleEngine::MakeDamage(TSubUnit* attacker, TSubUnit* receiver, int32_t range, int32_t round,
                               const TTerrainDef* terrain, int32_t weather, TStructure* structure,
                               int32_t occupancy) {
    TBattleAction a;
    a.Attacker = attacker;
    a.Receiver = receiver;
    a.Range = range;
    a.Round = round;
    a.Terrain = terrain;
    a.Weather = weather;
    a.Structure = structure;
    a.Occupancy = occupancy;
    bool done = false;
    try {
        if (SetUpAction(a)) {
            if (range > 0) {
                ComputeFireValue(a);
                ComputeProtection(a);
            } else {
                ComputeAssaultValues(a);
            }
            ApplyReceiverPenalties(a);
            ComputeChances(a);
            ResolveStrikes(a);
            SettleDestruction(a);
            done = true;
        }
    } catch (const std::exception& e) {
        // The exception ends here and the caller goes on with the battle. Nothing is rolled back,
        // so hits that landed before it stay. The arguments are tested for null because the
        // failure may have come from the set-up.
        AddToLog({"TBattleEngine.MakeDamage", "Exception caught:", e.what(),
                  "\n\rOpponents:", attacker ? attacker->UID : -1,
                  attacker ? attacker->GetName() : std::string(), "vs.",
                  receiver ? receiver->UID : -1, receiver ? receiver->GetName() : std::string()},
                 lsError, loPadFirst, MainChannel);
    }
    BattleLog({"*** End of action ***"});
    BattleLog({" "});
    return done;
}

// ---- Naval hit quality, morale, sounds ----------------------------------------

bool TBattleEngine::RollNavalHitQuality(int32_t round, const TFaction* targetFaction,
                                        int32_t& cohDamage, int32_t& damage,
                                        const TSubUnit& target) {
    // Targets of any other model type keep their damage, and no die is rolled for them.
    if (target.GetModelType() != 2) return false;
    const TSettings& s = Settings();
    int32_t code = 0;
    bool critical = false;
    // The same chance is rolled twice: at 10 percent, one hit in ten is a dud, and one dud in ten
    // falls to exactly 1 hit and 1 cohesion. The other duds are scaled by the setting. A critical
    // hit is tried for only when the dud roll fails.
    if (Dice(100) <= s.cbtChanceDumbHit) {
        if (Dice(100) <= s.cbtChanceDumbHit) {
            damage = cohDamage = 1;
            code = 24;
        } else {
            damage = RoundHalfEven(damage * static_cast<double>(s.cbtDamageDumbHit) / 100);
            cohDamage = RoundHalfEven(cohDamage * static_cast<double>(s.cbtDamageDumbHit) / 100);
            code = 26;
        }
    } else if (Dice(100) <= s.cbtChanceCriticalHit) {
        critical = true;
        const double f = s.cbtDamageCriticalHit / 100.0;
        // A second success squares the factor: at 150 percent 8 hits become 12, or 18 when doubled
        // up.
        const bool twice = Dice(100) <= s.cbtChanceCriticalHit;
        const double factor = twice ? f * f : f;
        code = twice ? 27 : 25;
        damage = RoundHalfEven(damage * factor);
        cohDamage = RoundHalfEven(cohDamage * factor);
    } else {
        return false;
    }
    // Reached by duds and critical hits alike, as an ordinary hit has already returned. The parts
    // are joined with a bar as separator, and the return value is true only for a critical hit.
    if (TGameSim* game = GameSim())
        game->CombatHighlights.Add(code, IntToText(round) + "|" +
                                             (targetFaction ? targetFaction->GetName() : "") + "|" +
                                             target.GetName());
    return critical;
}

void TBattleEngine::TransferMorale(TFaction* winner, TFaction* loser, int32_t points) {
    if (!Settings().rulNationalMorale || !winner || !loser) return;
    // The loser can lose about a tenth of its morale: at 80 the limit is -8. A fractional limit is
    // overstepped by the last whole point, so 85 gives -8.5 and the change stops at -9.
    const double cap = -(static_cast<double>(loser->GetMorale()) * 10) / 100;
    TBattleSummary& lost = loser->BattleSummary;
    TBattleSummary& won = winner->BattleSummary;
    // Once the limit is reached further points are dropped, not saved up.
    if (lost.Rows[bsrOwnMoraleChange] <= cap) return;
    loser->MoraleDamagePoints = SaturatingAdd(loser->MoraleDamagePoints, points);
    // Every full 100 points move one point of morale from loser to winner, and the rest waits for
    // the next hit: 60 stored plus 70 make 130, which moves one point and leaves 30. Reaching the
    // limit stops the loop even with 100 or more still stored.
    while (loser->MoraleDamagePoints >= 100 && lost.Rows[bsrOwnMoraleChange] > cap) {
        loser->MoraleDamagePoints -= 100;
        ++won.Rows[bsrOwnMoraleChange];
        --won.MoraleLost;
        --lost.Rows[bsrOwnMoraleChange];
        ++lost.MoraleLost;
    }
}

bool TBattleEngine::IsWatchedByPlayer(int32_t regionUID) const {
    // Without a window nobody watches (and the fog is not asked for).
    if (!HostHasWindow()) return false;
    TGameSim* game = GameSim();
    TFaction* player = game ? game->PlayerFaction : nullptr;
    // Watching takes more than an unfogged region: the player's faction must have a group there.
    if (!player || game->IsRegionFogged(regionUID)) return false;
    const TRegion* record = player->Regions.Fetch(regionUID, false);
    return record && record->Groups.Count() > 0;
}

void TBattleEngine::PlayCombatSound(int32_t regionUID, const TSubUnit& element, int32_t chance,
                                    std::initializer_list<int32_t> kinds) {
    // The empty list has to be turned away here, or the pick below would index before its first
    // entry.
    if (IsBackgroundHosting() || !IsWatchedByPlayer(regionUID) || kinds.size() == 0) return;
    // Rolled with soundDice and not with Dice, because whether this line is reached depends on the
    // window and on what the player sees, and the rolls of the battle should not.
    if (soundDice(100) > chance) return;
    const TModel* m = element.GetModel();
    if (!m || element.GetModelType() != 0) return;
    // At setting 2 only models with a sound tag of their own are heard.
    if (Settings().inoCombatVoices == 2 && m->Sound_FactionTag.empty()) return;
    const int32_t kind = kinds.begin()[soundDice(static_cast<int32_t>(kinds.size())) - 1];
    // A player installed in SoundPlayer takes the place of the media service and gets the same
    // arguments, the last of them telling whether the faction's UID is even.
    if (SoundPlayer)
        SoundPlayer(kind, m->Sound_FactionTag, element.FactionUID % 2 == 0);
    else
        PlayMediaBattleSound(kind, m->Sound_FactionTag, element.FactionUID % 2 == 0);
}
