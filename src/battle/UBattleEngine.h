// The battle engine of a host: fights the day's battle of a region. It owns
// the sides' chosen plans and writes the battle log; the round sub-lists
// decide which elements fight a round, how often and how early, and the
// leader effect gives the better-led element its edge.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "battle/UBattleAction.h"
#include "factionmods/UBattlePlans.h"
#include "foundation/UProfiler.h"

class THost;
class TIntList;
class TFaction;
class TGroup;
class TStructure;
class TSubUnit;
class TTerrainDef;
class TUnit;

// The round values of one element selected for a round.
struct TSUBattleInfos {
    // Actions the element may take in the round (0 or below: none at range).
    int32_t RoundROF = 0;
    // How early it acts, 3..15.
    int32_t RoundInitiative = 3;
};

class TBattleEngine {
public:
    explicit TBattleEngine(THost* host) : Host(host) {}
    // Virtual so that a test can stand an engine in that fails.
    virtual ~TBattleEngine() = default;

    THost* Host = nullptr;
    // The sides' chosen plans; cleared by the host around each battle.
    TBattlePlans Plans;
    // Actions of the battle day.
    int32_t ActionCount = 0;
    // Until the run's first battle-log line: that line first deletes the
    // previous "!BattleLog.txt".
    bool BattleLogPending = true;

    // Fights the region's battle of the day (UBattleLoop.cpp): the set-up,
    // then each round's targets, retreats, reserves and air support, and the
    // range steps from the farthest range down to the assault, one element
    // acting at a time; then the closing block of the day, on every path.
    // Lists the UIDs of the factions that took part; false when an error
    // escaped before the closing block (it stops the day's battles). The
    // day is the host's (1 .. days per turn) as it is.
    virtual bool CheckBattles(int32_t regionUID, int32_t day, TIntList& factions);
    // The working sets of the day's battle (UBattleLoop.cpp).
    // The stacks of the region that have a target faction, in region order.
    static void GetGroupsWithTarget(int32_t regionUID, std::vector<TGroup*>& groups);
    // Every element of the stacks, flat lists rebuilt; the round reset
    // clears the actions counted, the first round also the ammunition paid
    // and the routing marks (each stack's retreat test is cleared when the
    // battle day is set up, before round 0's retreat tests).
    static void GatherSubUnits(const std::vector<TGroup*>& groups, std::vector<TSubUnit*>& elements,
                               bool firstRound, bool roundReset);
    // Each stack's ground for the round (beach when landing, the fort or
    // the city when it or its target stands inside) and crossing; the
    // round's ground is the special one only when every stack fights on
    // one.
    static const TTerrainDef* SetGroupsBattleTerrain(int32_t regionUID,
                                                     const std::vector<TGroup*>& groups);
    // Every faction with units in the region starts the battle day afresh
    // (summary cleared, battle fields reset, start values stored) and the
    // engaged ones that attack nobody fire their rules on attack. The
    // second run of the first round keeps what the round has counted so
    // far (retreats, air support) and refreshes only the start values; the
    // rules fire in the first run only.
    void PrepareFactionsForBattle(int32_t regionUID, bool refreshOnly);
    // A commander of the stacks skips the first assault round.
    static bool HasSkipAssaultFirstRound(const std::vector<TGroup*>& groups);
    // Whether the element can pay the fire at the range: always in an
    // assault or once paid; ships and (with "rulArtAmmoEachRound") the
    // artillery classes need their ammunition, other elements fire anyway.
    static bool CanFireWithAmmo(const TSubUnit& element, int32_t range);
    // The player's battle planner, before round 0 of a battle of his: when
    // the faction may use the planner in the region and its own commander
    // has a deployment to choose, the planner opens and the battle waits
    // until the player closes it. Never without a window.
    void CallBattlePlanner(int32_t regionUID);
    // After a battle the player watched: while a battle report window is
    // open (the older screen, the advanced report or its summary) the turn
    // waits, the battle's place kept for the view, its frames drawn by the
    // wait. Never without a window. Returns whether it waited at all.
    bool WaitForBattleReport(int32_t regionUID);
    // The battle the planner window shows, set before it opens: the window
    // reads them through the host and commits into Plans.
    int32_t PlannerRegionID = -1;
    int32_t PlannerFactionUID = -1;
    // Draw the acting element from a bag rebuilt before every action (the
    // plain rule, slower); off, a kept tree of the same weights gives the
    // same draws.
    bool PlainActingDraw = false;
    // The target unit of the attacker's unit (kept while it lives, else
    // drawn from the target stack by battle signature under its side's
    // plan); -1 when the unit has none this action (logged).
    int32_t PickTargetUnit(TUnit& unit, TGroup& stack, int32_t round, int32_t terrainUID);
    // Elements drawn to act during the last battle day, in order (kept for
    // the comparison of the two draws and the benchmark).
    std::vector<int32_t> ActedElements;

    // One line of the battle channel (severity 0 unless given).
    void BattleLog(const TLogValues& values, bool flush = false, int severity = lsInfo);

    // The round's fighters: selected (cleared first) gets the chosen
    // candidates in the order drawn and infos their round values, entry i
    // belonging to entry i. Nothing but the clearing without fresh.
    void GetRoundSubList(const std::vector<TFaction*>& factions,
                         const std::vector<TSubUnit*>& candidates, std::vector<TSubUnit*>& selected,
                         std::vector<TSUBattleInfos>& infos, const TTerrainDef* battleground,
                         int32_t regionUID, int32_t round, int32_t weather, int32_t range,
                         bool fresh);

    // The element's command advantage over the opponent, a percentage of
    // 100 or more: the two groups' command coefficients, then the two
    // units' leader coefficients, only the element's excess counting.
    float GetLeaderBattleEffect(TSubUnit& element, TSubUnit& opponent, int32_t range);

    // ---- Action set-up (UBattleAction.cpp) -----------------------------------
    // The set-up of an action, in order: its header line, the plans in
    // effect (a successful plan's "smaller side" branch), the battle-state
    // checks, the sides, ammunition and cohesion spent, the leaders'
    // bonuses, the wind gauge and the ground's effects. False when the
    // action ends before its values are reckoned (logged).
    bool SetUpAction(TBattleAction& action);
    // The element's side's plan of the round after its stack's outcome;
    // none when the plan does not apply to the element's family.
    const TBattlePlanDef* PlanInEffect(int32_t round, const TSubUnit& element);
    // Whose the structure is and which column of the ground's effects each
    // side reads: a side attacks when its stack is offensive or the
    // structure is not its own (the receiver's friends' counts as its own).
    void SetUpSides(TBattleAction& action) const;
    // The wind gauge: 115 for a ship that uses it and rolled strictly
    // higher than its target's stack, else 100.
    void SetUpWindGauge(TBattleAction& action);
    // The ground's effects on both elements: the terrain's tables (the
    // fort's level repeating all but the attacker's attacking fire), a
    // breach lifting fire to 80 and holding protection and quality within
    // -1..1, the receiver's trenches, then a river crossing or a beach
    // landing outside a structure, scaled by the attacker's bonus. False
    // when the action ends: the stack crosses a river the terrain list
    // does not hold (logged).
    bool SetUpTerrainEffects(TBattleAction& action);
    // The receiver's protection at range: its own, the ground's column for
    // its side, the trenches, its leaders' points, +2 while its stack
    // ambushes, less the attacker's penetration (advanced data set) and
    // both plans' modifiers; may be negative.
    void ComputeProtection(TBattleAction& action);
    // A receiver whose retreat failed (battle state 4) keeps 80 % of its
    // protection and quality (a negative protection worsens by 1/0.8);
    // otherwise a passive one outside the structure keeps 90 %.
    void ApplyReceiverPenalties(TBattleAction& action);
    // The chances of the action from its values under both groups' rules
    // of engagement: at range the fire against the protection (each point
    // of protection keeping "cbtProtCoef" %), in an assault a quality check
    // (a d10 above the attacker's quality fails it, counted in both
    // summaries), then both sides' chances, the lower quality reduced by
    // "cbtTQModifierForAssault"; never below "cbtMinToHit" once computed.
    void ComputeChances(TBattleAction& action);
    // ---- Choosing the attack, hits and damage (UBattleDamage.cpp) ------------
    // The element the attacker strikes in the target unit (which a support
    // attacker may replace with the target group's strongest unit): the
    // plans' signature weights and support bypass, a charge or disruption
    // in an assault, then a weighted draw by tiers. None when there is no
    // target (logged at severity 2).
    TSubUnit* MakeAttack(TSubUnit& attacker, TUnit*& targetUnit, int32_t range, int32_t round);
    // What a charge (else a disruption) of the attacker against the unit
    // is worth: its quality, its unit leader's offensive rating (else half
    // its commander's), its charge points, less the target's trenches and a
    // point per chunk of the target's cohesion share (a chunk below 1
    // counting 1).
    static int32_t GetChargeValue(TSubUnit& attacker, const TUnit& target, bool charge);
    // One action: the set-up, the values and chances, the attacker's roll
    // and hit, the receiver's counter-assault, then SettleDestruction.
    // Errors are caught and logged; the action always ends with its
    // closing lines. True when it completes.
    bool MakeDamage(TSubUnit* attacker, TSubUnit* receiver, int32_t range, int32_t round,
                    const TTerrainDef* terrain, int32_t weather, TStructure* structure,
                    int32_t occupancy);
    // The consequences of both strikes of an action (destroyed elements,
    // experience, leaders' experience): the last step of MakeDamage.
    void SettleDestruction(TBattleAction& action);
    // The value chains of an action: at range the attacker's fire, in an
    // assault both sides' quality and strength (with the receiver's square
    // test).
    void ComputeFireValue(TBattleAction& action);
    void ComputeAssaultValues(TBattleAction& action);
    // The receiver's square against a charge: true when it forms one.
    bool TrySquare(TBattleAction& action);
    // The square value: troop quality, the unit leader's defensive rating
    // (else half the commander's), the square points of the bonuses, scaled
    // by the cohesion share and the faction's square modifier (251).
    static int32_t GetSquareValue(const TSubUnit& element, const TBattleBonusAbiDesc& bonus);
    // A hit on a ship may be a dumb hit (damage halved, or 1 and 1) or a
    // critical one (x2, or x4); true for a critical hit. Land targets
    // change nothing and draw no die.
    bool RollNavalHitQuality(int32_t round, const TFaction* targetFaction, int32_t& cohDamage,
                             int32_t& damage, const TSubUnit& target);
    // National morale moves from the loser to the winner: every 100 damage
    // points one morale point, while the loser's balance in this battle is
    // above -10 % of its national morale.
    static void TransferMorale(TFaction* winner, TFaction* loser, int32_t points);
    // A battle sound of the element, only in a watched battle with a
    // window: no die is drawn otherwise. The chance and the kind (one of
    // `kinds`) come from the presentation's own generator.
    void PlayCombatSound(int32_t regionUID, const TSubUnit& element, int32_t chance,
                         std::initializer_list<int32_t> kinds);
    // Whether the player watches the region's battle: a window shows the
    // game, the region is not fogged for him and he has stacks there.
    bool IsWatchedByPlayer(int32_t regionUID) const;
    // The battle skips its first assault round (an engaged commander's
    // "*SkipAssaultFirstRound*"): the first shock comes in round 1.
    bool SkipFirstAssaultRound = false;
    // A test's sound player; without one the media service plays the
    // sound (nothing headless, where no catalogue is installed).
    std::function<void(int32_t kind, const std::string& factionTag, bool variant)> SoundPlayer;

    // Notes a combat highlight of the code once per game (round, faction
    // and element names).
    static void NoteHighlight(int32_t code, int32_t round, const TFaction* faction,
                              const std::string& name);
    // The combat flag of the element's unit in both sides' battle logs.
    static void RecordCbtFlag(const TBattleAction& action, bool forAttacker, int32_t flag,
                              int32_t value);

    // ---- Losses, outcome and retreats (UBattleOutcome.cpp, UBattleRetreat.cpp)
    // Set before an action whose defender is no lone leader: only then does
    // the battle day have an outcome.
    bool FightOccurred = false;
    // Removes an empty stack through its faction (the reference cleared);
    // a stack without faction stays (logged). True when removed.
    bool KillGroup(TGroup*& group);
    // Control after a unit was lost on land: a winner below "ctlContested"
    // takes that foothold, else 1 (3 at a structure) passes from the loser
    // to the winner. Nothing at sea; always true.
    bool ChangeControl(int32_t regionUID, TFaction* winner, bool atStructure, TFaction* loser);
    // Victory points, the change applied recorded in the faction's history.
    void ChangeVP(TFaction& faction, int32_t delta);
    // The battle's morale change in the faction's history for the turn.
    static void RecordMoraleChange(TFaction& faction, int32_t value);
    // The closing block of a battle day: when a fight occurred, the winner,
    // the effects (morale, war score, booty, prisoners, control, merit and
    // victory points), the summaries and the battle events of every engaged
    // faction; then always the region's clean-up and the removal of the
    // structures marked as destroyed.
    void EndBattleDay(int32_t regionUID, int32_t day, int32_t weather,
                      const std::vector<TFaction*>& engaged);
    // The ground of one exchange: the fort, then the city, then the beach
    // battleground when either stack fights on it, else the target's.
    static const TTerrainDef* GetPairBattleTerrain(const TGroup& attacker, const TGroup& target);
    // A support unit taken whole by an attacker that captures nothing
    // itself, on a d100 within the unit's "CapturePerc": into a new stack
    // of the captor on land, else into the attacker's stack. False when no
    // capture happened (a failed move undoes the new stack).
    bool TryCapture(TSubUnit& attacker, TUnit& target, int32_t regionUID, int32_t round);
    // One action after its target unit is known: the capture test, else
    // the attack, the damage and what they leave behind (killed leaders,
    // lost units and stacks, control, victory points, morale). Destroyed
    // elements become null in the round list.
    void MakeExchange(TSubUnit& attacker, TUnit* targetUnit, int32_t regionUID, int32_t round,
                      int32_t range, int32_t weather, int32_t occupancy,
                      std::vector<TSubUnit*>& roundList);
    // Between the round's two target hand-outs: each engaged faction tidies
    // its stacks, calls off attacks, decides whether to break off and, when
    // it does, has its stacks try to retreat, with losses and one report a
    // round.
    void CheckRetreats(int32_t regionUID, int32_t weather, int32_t round, int32_t day,
                       int32_t range);

    // ---- Presentation (UBattlePresentation.cpp) -------------------------------
    // Values the battle day starts afresh (ResetPresentation) and the
    // presentation reads: the last round that made its new-round noise,
    // three ambient counters that grow by one an action and sound once
    // positive, the elements of the round, the last round whose narrative
    // was written, and the elements eligible so far at the range step.
    int32_t NewRoundMark = -1;
    std::array<int32_t, 3> AmbientCounters{-50, -100, -150};
    int32_t SubUnitCount = 0;
    int32_t NarrativeMark = -1;
    int32_t EligibleCount = 0;
    // The gauge refreshes only while it is above 0; it carries from battle
    // to battle.
    int32_t GaugeCountdown = 0;
    void ResetPresentation();
    // Round 0 of a battle the player watches: the battle's place kept for
    // the view, the status line (unless the gauge window shows it) and a
    // few frames of the hosting screen showing the region, the turn held.
    void ShowWatchedBattle(int32_t regionUID, const std::string& regionName);
    // Before each action of a battle of the player's side, behind a window
    // only: the combat sounds (the model-driven system or the classic one),
    // then, every so many calls, the gauge of the round filled, the host's
    // pause screen entered and a few frames drawn under the host's hold.
    // The target is the stack attacked; picksLeft the elements still in the
    // round.
    void PlayBattleEffects(int32_t regionUID, const std::vector<TGroup*>& groups, int32_t round,
                           int32_t weather, int32_t range, TSubUnit& actor, TGroup* target,
                           int32_t picksLeft);
    // Men (kind 0) or ships (any other kind) of the stacks whose faction is
    // a friend of, or at war with, the faction of the UID.
    static int32_t GetFriendlyForceSize(int32_t factionUID, const std::vector<TGroup*>& groups,
                                        int32_t kind);
    static int32_t GetEnemyForceSize(int32_t factionUID, const std::vector<TGroup*>& groups,
                                     int32_t kind);
    // The balance from the player's side: round(own power / other power x
    // 100) div 3, at least 1; 300 when the others have none; 0 without a
    // player.
    static int32_t GetSideStrengthRatio(const std::vector<TGroup*>& groups);
    // One line of the gauge's narrative: an idle line of the land or naval
    // set, or the message of a combat highlight drawn by its weight (and
    // taken off the list).
    void MakeBattleFlavourText(const std::string& roundText, const std::string& sideName,
                               std::string& text, bool naval);
    // A test's listener of the presentation's sounds (an alias, or a sound
    // number with an empty alias); without one the media catalogue plays
    // them.
    std::function<void(const std::string& alias, int32_t index)> EffectPlayer;
    // A test's draws in place of the presentation generator's (1..n).
    std::function<int32_t(int32_t n)> PresentationDraw;

private:
    // The attacker's roll and hit, then the receiver's counter-assault.
    void ResolveStrikes(TBattleAction& action);
    // One hit of the attacker (byAttacker) or of the receiver's
    // counter-assault: damage, modifiers, the hit applied and booked, the
    // struck element's rout test.
    void strike(TBattleAction& action, bool byAttacker);
    // The presentation's own generator (sounds, gauge), never the game's
    // dice: 1..n, 0 for n below 1.
    uint32_t soundSeed_ = 0x5EED1234u;
    int32_t soundDice(int32_t n);
    // RandomRound on the presentation's generator.
    int32_t presentationRound(double x);
    void playEffect(const std::string& alias, int32_t index);
    // One frame of the window (the host's refresh when there is a host).
    void drawFrame();
    // Enters the element's unit in every engaged faction's battle log.
    void logUnit(const std::vector<TFaction*>& factions, const TSubUnit& element, int32_t round);
};
