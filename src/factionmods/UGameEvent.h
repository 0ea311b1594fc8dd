// Game events: the entries of a faction's message log. An event stores
// numbers, names and keys only; its text is composed each time it is asked
// for, from the localised template of its kind, so that it follows the
// player's language and the current names of regions and factions.
//
// Events travel inside the faction block as "{Event}" blocks of 35 lines;
// a line break inside a text is written escaped so that the block keeps its
// shape (see EscapeEventText).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/StringList.h"

class TLoss;

// Message categories of the kinds; UnknownEventCategory for a kind outside
// the table (a saved game may carry any number).
inline constexpr int32_t EventKindCount = 226;
inline constexpr int32_t UnknownEventCategory = -1;

// The record an event is made from. Its four values are in the order 1 to
// 4, the event holds them as 4, 1, 2, 3; the copy maps them by name.
struct TGameEventStruc {
    int32_t UID = -1;
    int32_t SubType = 0;
    int32_t Kind = -1;
    int32_t RegionUID = -1;
    int32_t Extra1 = -1;
    int32_t FactionUID = -1;
    int32_t OtherFactionUID = -1;
    int32_t Extra2 = 0;
    int32_t Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0;
    int32_t DisplayType = 1;
    int32_t SoundID = -1;
    std::string Title, FlavorText, Name1, Name2, Name3, Text5, Text6, Text7;
    std::string Marker1, Marker2, Marker3, Marker4;

    // Back to the values above.
    void Reset() { *this = TGameEventStruc(); }
};

class TGameEvent {
public:
    // An empty event (all numbers 0, all texts empty), as a block fills it.
    TGameEvent() = default;
    explicit TGameEvent(const TGameEventStruc& r);

    // The saved fields, in the order of the block.
    int32_t UID = 0;
    int32_t SubType = 0;  // forced category; 0 = the kind's
    int32_t Kind = 0;
    int32_t RegionUID = 0;
    int32_t Extra1 = 0;
    int32_t FactionUID = 0;
    int32_t OtherFactionUID = 0;
    int32_t Extra2 = 0;
    int32_t Value4 = 0;
    int32_t Value1 = 0;
    int32_t Value2 = 0;
    int32_t DisplayType = 0;
    int32_t SoundID = 0;
    int32_t Value3 = 0;
    int32_t Extra3 = 0;
    std::string Title, FlavorText, Name1, Name2, Name3, Text5, Text6, Text7;
    std::string Marker1, Marker2, Marker3, Marker4;
    std::string Detail;
    std::string Text13, Text14, Text15, Text16, Text17;

    // Display state, not saved.
    std::string CachedText;
    std::string CachedFontID;
    bool Shown = false;

    // Appends the 35 lines of the block (not indented).
    bool Serialize(plat::TStringList& list) const;
    // Reads a list holding exactly one block; false (logged) when the block
    // is malformed, the event then unchanged.
    bool UnSerialize(const plat::TStringList& list);
    // The event of a block, nullptr when the block does not read.
    static std::unique_ptr<TGameEvent> FromBlock(const plat::TStringList& list);

    // SubType when set, else the kind's category capped at 5;
    // UnknownEventCategory for a kind outside the table.
    int32_t GetCategory() const;
    // The category of a kind (0..7) or UnknownEventCategory.
    static int32_t KindCategory(int32_t kind);

    // The display text of the event.
    std::string GetText() const;
    std::string GetRegionName() const;
    // The map position of the event's region (its definition's centre); -1
    // when the event names no region.
    int32_t GetMapX() const;
    int32_t GetMapY() const;
    std::string GetStructureName() const;
    std::string GetOtherFactionName() const;
    std::string GetThirdFactionName() const;
    // Reinforcements: region UIDs, each followed by its unit texts, and a
    // last empty string; the result is the number of units. Other kinds log
    // and give an empty list and 0.
    int32_t GetRenforcementList(std::vector<std::string>& out) const;
};

// The block form of an event text: CR and LF become the escape byte (7F)
// followed by "r" or "n"; everything else stays as it is.
std::string EscapeEventText(const std::string& text);
std::string UnescapeEventText(const std::string& text);

// The loss message kinds by loss cause (0..5): naval, light, land; -1 none.
struct TLossEventKinds {
    int32_t Naval, Light, Land;
};
TLossEventKinds LossEventKinds(int32_t cause);

// What a leader's promotion message records of the leader element.
struct TLeaderRecord {
    std::string Name;
    int32_t UnitUID = -1;
    std::string NationTag;
    int32_t Strategic = 0, Offensive = 0, Defensive = 0;
    int32_t Rank = 0, Seniority = 0;
    bool LandLeader = false, NavalLeader = false;
};

class TFactions;

// A faction's message log: owns its events, newest last unless a maker puts
// one first.
class TGameEvents {
public:
    explicit TGameEvents(int32_t factionUID = -1) : FactionUID(factionUID) {}

    // The faction whose log this is; every event made carries it.
    int32_t FactionUID = -1;

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // The event at index; nullptr outside the list.
    TGameEvent* Get(int32_t index) const;
    int32_t Add(std::unique_ptr<TGameEvent> event);
    void Clear() { items_.clear(); }
    // Reads one "{Event}" block and appends its event; a block that does not
    // read is dropped with a log line and the answer is false.
    bool AddFromBlock(const plat::TStringList& block);
    // Takes the last event out and inserts it at index, capped at the count
    // after the removal minus one; a negative index appends it again.
    void MoveLastTo(int32_t index);

    // Makers: each fills a record (UID -1, the list's faction) and appends
    // the new event, or inserts it first where said.
    void MakeStrucStartedEvent(int32_t regionUID, const std::string& name1);
    void MakeStrucFinishedEvent(int32_t regionUID, const std::string& name1, int32_t value1);
    void MakeUnitCapturedEvent(const std::string& name1, int32_t otherFactionUID,
                               int32_t regionUID);
    void MakeFleetCapturedEvent(int32_t otherFactionUID, int32_t regionUID);
    void MakeGroupArrivedEvent(const std::string& name1, int32_t regionUID, int32_t value1);
    void MakeContReducedEvent(int32_t regionUID, int32_t value2, int32_t value1);
    void MakeContIncreasedEvent(int32_t regionUID, int32_t value2, int32_t value1);
    void MakeStrucGainedEvent(int32_t regionUID, int32_t otherFactionUID, int32_t value1,
                              const std::string& name1);
    void MakeStrucExchangedEvent(int32_t regionUID, int32_t otherFactionUID, int32_t value1,
                                 const std::string& name1);
    void MakeStrucNoNeedEvent(int32_t regionUID, int32_t otherFactionUID, int32_t value1,
                              const std::string& name1);
    void MakeStrucLostEvent(int32_t regionUID, int32_t otherFactionUID, int32_t value1,
                            const std::string& name1);
    void MakeJoiningFightEvent(int32_t regionUID, const std::string& name1, int32_t otherFactionUID,
                               int32_t value1);
    void MakeStartingFightEvent(int32_t regionUID, const std::string& name1,
                                int32_t otherFactionUID, int32_t value1, int32_t value2);
    // count: the number shown as Value2, NoValue for none.
    void MakeBattleWonEvent(int32_t regionUID, int32_t otherFactionUID, int32_t extra2,
                            int32_t value1, const std::string& detail, int32_t count);
    void MakeBattleLostEvent(int32_t regionUID, int32_t otherFactionUID, int32_t extra2,
                             int32_t value1, const std::string& detail, int32_t count);
    void MakeBattleDrawEvent(int32_t regionUID, int32_t otherFactionUID, int32_t extra2,
                             int32_t value1, const std::string& detail);
    // subType -1 stands for 0.
    TGameEvent* MakeFlavorMsgEvent(const std::string& title, const std::string& flavorText,
                                   const std::string& name1, int32_t displayType, int32_t regionUID,
                                   int32_t soundID, bool first, const std::string& marker1,
                                   const std::string& marker2, const std::string& marker3,
                                   const std::string& marker4, int32_t subType);
    void MakeRenforcementEvent(const std::vector<int32_t>& regions,
                               const std::vector<std::string>& unitTexts);
    void MakeOwnRetreatDoneEvent(int32_t regionUID, int32_t value3, int32_t value1, int32_t value2);
    void MakeOwnRetreatFailEvent(int32_t regionUID, int32_t value1, int32_t value2);
    void MakeOppRetreatDoneEvent(int32_t otherFactionUID, int32_t regionUID, int32_t value3,
                                 int32_t value1, int32_t value2);
    void MakeOppRetreatFailEvent(int32_t otherFactionUID, int32_t regionUID, int32_t value1,
                                 int32_t value2);
    void MakePartialSupplyEvent(const std::string& name1, int32_t regionUID);
    void MakeOutOfSupplyEvent(const std::string& name1, int32_t regionUID);
    void MakeDeadNoSupplyEvent(const std::string& name1, int32_t regionUID);
    void MakeRplReceivedEvent(const std::string& name1, const std::string& name2,
                              int32_t regionUID);
    void MakeGroupsMergedEvent(const std::string& name1, const std::string& name2,
                               int32_t regionUID, int32_t value1);
    void MakeOrderDelayedEvent(const std::string& name1, int32_t regionUID, int32_t value1);
    void MakeSiegeEvent(int32_t kind, const std::string& name1, const std::string& name2,
                        int32_t regionUID, int32_t value2, int32_t value4, int32_t value3);
    void MakeLeaderLostEvent(const std::string& name1, int32_t regionUID);
    void MakeOffClearedEvent(const std::string& name1, const std::string& name2, int32_t regionUID);
    void MakeGroupUnFixedEvent(const std::string& name1, int32_t regionUID);
    void MakeGroupBlockByFrontEvent(const std::string& name1, int32_t regionUID);
    void MakeUnitDismissedEvent(const std::string& name1, int32_t regionUID);
    void MakeFleetDestroyedEvent(const std::string& name1, int32_t regionUID);
    void MakeFleetDisplacedEvent(const std::string& name1, int32_t regionUID);
    void MakeArmyDisplacedEvent(const std::string& name1, int32_t regionUID);
    void MakeUnitDrownEvent(const std::string& name1, int32_t regionUID);
    void MakeLeaderRecoverEvent(const std::string& name1, int32_t regionUID);
    // The message: title|display type|flavour text|picture|sound; anything
    // else adds nothing. Empty fields read as empty.
    void MakeVictoryMsgEvent(const std::string& message);
    void MakeDefeatMsgEvent(const std::string& message);
    TGameEvent* MakePopUpTextEvent(const std::string& title, const std::string& name3,
                                   const std::string& unused, const std::string& flavorText,
                                   const std::string& name1, int32_t soundID, bool first);
    void MakeOwnRetBeforeDoneEvent(int32_t regionUID, int32_t value1);
    void MakeOppRetBeforeDoneEvent(int32_t otherFactionUID, int32_t regionUID, int32_t value1);
    void MakeSpecForcedEvent(const std::string& name1, int32_t regionUID, bool success,
                             bool damage);
    void MakeSpecAmbushEvent(const std::string& name1, int32_t regionUID, bool success);
    void MakeWeatherDamagesEvent(const std::string& name1, int32_t regionUID, int32_t value2);
    void MakeStrucDestroyedEvent(int32_t regionUID, const std::string& name2, int32_t value1,
                                 const std::string& name1);
    void MakeBombardingEvent(const std::string& name1, const std::string& name2, int32_t value2,
                             int32_t value3, int32_t regionUID);
    void MakeBombardedEvent(const std::string& name1, const std::string& name2, int32_t value2,
                            int32_t value3, int32_t regionUID);
    void MakeUnitUpgradedEvent(const std::string& name1, int32_t regionUID);
    void MakeLeaderPromotedEvent(const std::string& name1, const std::string& name2,
                                 int32_t regionUID);
    // A passed-over leader (name1) angered by the promotion of name2 (title
    // name3): the victory points and morale the faction lost.
    void MakeLeaderAngeredEvent(const std::string& name1, const std::string& name2,
                                const std::string& name3, int32_t regionUID, int32_t vpLoss,
                                int32_t moraleLoss);
    void MakeOwnRoutingEvent(int32_t regionUID, int32_t value2, int32_t value1);
    void MakeOppRoutingEvent(int32_t regionUID, int32_t value2, int32_t value1);
    void MakeEvadeOwnEvent(const std::string& name1, int32_t regionUID, int32_t value2, bool naval);
    void MakeEvadeOppEvent(const std::string& name1, int32_t regionUID, int32_t value2, bool naval);
    void MakePOLCostDismissedArmyEvent(const std::string& name1, int32_t value2, int32_t value3,
                                       int32_t regionUID);
    void MakePOLCostLowerSeniorityEvent(const std::string& name1, const std::string& name2,
                                        int32_t value2, int32_t value3, int32_t regionUID,
                                        bool newCommand);
    void MakePOLCostLowerSenNewRankEvent(const std::string& name1, const std::string& name2,
                                         const std::string& name3, int32_t value2, int32_t value3,
                                         int32_t regionUID);
    void MakeLeaderSeniorityEvent(const std::string& name1, int32_t value2, int32_t regionUID,
                                  bool gain);
    void MakeLeaderSeniorityGainPromEvent(const TLeaderRecord& leader, int32_t regionUID);
    void MakeMoraleObjEvent(const std::string& name1, const std::string& name2, int32_t regionUID,
                            bool gain, int32_t level);
    void MakeSupplyCapturedEvent(const std::string& name1, int32_t value2, int32_t value3,
                                 int32_t regionUID);
    void MakeSupplyBurnedEvent(const std::string& name1, int32_t value2, int32_t value3,
                               int32_t regionUID);
    void MakeCaptureEquipmentsEvent(int32_t value2, int32_t regionUID);
    void MakeCapturePrisonersEvent(int32_t value2, int32_t regionUID, bool surrender);
    // A faction's control of a region fell to 0 / rose to 100 during the
    // turn (kinds 11 and 12): the control and the day.
    void MakeControlReducedEvent(int32_t regionUID, int32_t control, int32_t day);
    void MakeControlIncreasedEvent(int32_t regionUID, int32_t control, int32_t day);
    void MakeOwnRevoltersEvent(const std::string& name1, const std::string& name2,
                               int32_t regionUID);
    void MakeOppRevoltersEvent(const std::string& name1, const std::string& name2,
                               int32_t regionUID);
    void MakeEcoImpactEvent(const std::string& name1, int32_t value2, int32_t value3,
                            int32_t value4, int32_t extra1, int32_t regionUID);
    void MakeUnitTrainedEvent(const std::string& name1, int32_t regionUID);
    void MakeUnitBuiltEvent(const std::string& name1, int32_t regionUID);
    void MakeDefenceRunningEvent(const std::string& name1, const std::string& name2,
                                 int32_t regionUID);
    void MakeSeaExchangeEvent(const std::string& name1, const std::string& name2, int32_t value2,
                              int32_t value3, int32_t regionUID);
    void MakeOMWRunnersIncomeEvent(int32_t value2, int32_t value3, int32_t regionUID);
    void MakeOMWMerchantIncomeEvent(int32_t value2, int32_t value3, int32_t value4,
                                    int32_t regionUID);
    void MakeOMWMerIncRaidersFeedbackEvent(int32_t value2, int32_t value3, int32_t regionUID);
    void MakeCombiUnfinishedEvent(const std::string& name1, int32_t regionUID);
    TGameEvent* MakePopUpAdvTextEvent(const std::string& title, const std::string& name3,
                                      const std::string& unused, const std::string& flavorText,
                                      const std::string& name1, int32_t soundID, bool first);
    void MakeEngagementPtsLossEvent(int32_t value2);
    void MakeEngagementPtsGainEvent(int32_t value2);
    void MakeEPtsGainCorsairsEvent(int32_t value2, int32_t regionUID, int32_t value3);
    void MakeEPtsLossCorsairsEvent(int32_t value2, int32_t regionUID, int32_t value3);
    void MakeEPtsGainRunnerEvent(int32_t regionUID, int32_t value2);
    void MakeEPtsGainMerchantEvent(int32_t regionUID, int32_t value2);
    void MakeShipsScuttledEvent(const std::string& name1, int32_t regionUID);
    void MakeGunsSpikedEvent(const std::string& name1, int32_t regionUID);
    void MakeUnitDisbandedEvent(const std::string& name1, int32_t regionUID);
    void MakeGeneralDismissedEvent(const std::string& name1, int32_t regionUID);
    void MakeSurrenderEvent(const std::string& name1, int32_t regionUID);
    void MakeAcceptSurrenderEvent(const std::string& name1, int32_t regionUID);
    void MakeAcceptSurrenderAssetsEvent(int32_t regionUID, int32_t value2, int32_t value3);
    void MakeTechKnownEvent(const std::string& flavorText);
    void MakeTechMasteredEvent(const std::string& flavorText);
    void MakeLinkInterdictedEvent(const std::string& name1, int32_t regionUID);
    void MakeNoCPForProdSiteEvent(const std::string& name1, int32_t regionUID);
    void MakeNoUpkeepProdSiteEvent(const std::string& name1, int32_t regionUID,
                                   int32_t merchandiseUID);
    void MakeIsolatedProdSiteEvent(const std::string& name1, int32_t regionUID);
    TGameEvent* MakeLossEvent(int32_t kind, int32_t regionUID, const std::string& name1,
                              const std::string& name2, int32_t value1);
    // The messages of one loss record, by its cause.
    void MakeLossEvents(const TLoss& loss);
    void MakeResourcesSoldEvent(int32_t otherFactionUID, int32_t merchandiseUID, int32_t value2,
                                int32_t value4);
    void MakeResourcesBoughtEvent(int32_t otherFactionUID, int32_t merchandiseUID, int32_t value2,
                                  int32_t value4);
    void MakeAbortPositionEvent(const std::string& name1, int32_t regionUID, bool landCohesion,
                                bool navalCohesion);
    void MakeCityEvent(int32_t regionUID, const std::string& name1, int32_t value2, bool growth,
                       bool shrink, bool unused);
    void MakeOnStrikeProdSiteEvent(const std::string& name1, int32_t regionUID);
    void MakeStockpilePlunderedEvent(int32_t regionUID, int32_t value2);
    void MakeSocialUprisingEvent(int32_t regionUID, int32_t value2);
    void MakeNationalMarketEvent(int32_t value3, int32_t unused, int32_t value2,
                                 const std::string& marker4);
    void MakeColonialMarketEvent(int32_t value3, int32_t value4, int32_t value2);
    TGameEvent* MakeChoiceEvent(const std::string& title, const std::string& name1);
    // A plain text message: kind 191 + category for 1..7, else 191.
    TGameEvent* MakeTextEvent(const std::string& title, int32_t regionUID, int32_t category,
                              const std::string& marker1, const std::string& marker2,
                              const std::string& marker3, const std::string& marker4);
    // The same message in the log of every faction of the list, in list
    // order (the list it is called on plays no part).
    void MakeTextEventForAll(const TFactions& factions, const std::string& title, int32_t regionUID,
                             int32_t category, const std::string& marker1,
                             const std::string& marker2, const std::string& marker3,
                             const std::string& marker4);
    // ... of every faction but the two UIDs given; first puts each new entry
    // at the front of its log.
    void MakeTextEventForOthers(const TFactions& factions, const std::string& title,
                                int32_t regionUID, int32_t category, int32_t leftOut1,
                                int32_t leftOut2, const std::string& marker1,
                                const std::string& marker2, const std::string& marker3,
                                const std::string& marker4, bool first);
    void MakeAirBattleEvent(int32_t regionUID, int32_t otherFactionUID, int32_t value1,
                            const std::string& detail, int32_t mission, bool interceptor,
                            int32_t value2, int32_t value3);
    void MakeCrisisInitiatorPlanningRegionEvent(int32_t otherFactionUID, int32_t regionUID);
    void MakeCrisisTargetPlanningRegionEvent(int32_t otherFactionUID, int32_t regionUID);
    void MakeCrisisThirdPartyPlanningRegionEvent(int32_t otherFactionUID, int32_t thirdFaction,
                                                 int32_t regionUID);
    void MakeCrisisInitiatorPlanningEvent(int32_t otherFactionUID, int32_t move);
    void MakeCrisisTargetPlanningEvent(int32_t otherFactionUID, int32_t move);
    void MakeCrisisThirdPartyPlanningEvent(int32_t otherFactionUID, int32_t thirdFaction,
                                           int32_t move);
    void MakeArmyHierarchySummaryEvent(int32_t value2, int32_t value3, int32_t value4);
    void MakeFacModSummaryEvent(int32_t value2);

private:
    // The shared maker step: a fresh record with UID -1 and the list's
    // faction, filled by fill, made into an event and appended (or put
    // first).
    template <class Fill>
    TGameEvent* make(int32_t kind, bool first, Fill&& fill);
    TGameEvent* simple(int32_t kind, const std::string& name1, int32_t regionUID);
    void victoryOrDefeat(const std::string& message, int32_t kind);

    std::vector<std::unique_ptr<TGameEvent>> items_;
};

// The sound index of a "$snd" name, -1 while no sound catalogue is
// installed (background hosting, tests).
int32_t EventSoundIndex(const std::string& soundName);
