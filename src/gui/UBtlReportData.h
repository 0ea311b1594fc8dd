// What the two battle-report windows (the advanced report and its short
// summary) share: the totals of a battle, the battle's last round and its
// result totals, the sides' faction definitions, the title, the
// commanders, the landscape, the postures and the order of battle with its
// blurred losses.
//
// Every routine only reads the battle summary it is given: a copy read
// from the message, never the faction's own summary, which the battle
// engine fills while a battle is fought.
#pragma once

#include <cstdint>
#include <string>

class TBattleLog;
class TBattleSummary;
class TFactionDef;
class TGameSim;
class TReplayItem;
class TOrbMainForm;

// The totals of the view shown.
struct TBtlReportData {
    int32_t FirstCommitted = 0, SecondCommitted = 0;
    int32_t HitsInflicted = 0, CohesionInflicted = 0;
    int32_t HitsSuffered = 0, CohesionSuffered = 0;
};

// The report's form ("GUIAdvBattleReport"), nil when the module has none.
TOrbMainForm* BtlReportForm();
// Rounds a battle can have: field 14 of the report form's
// "zd_storageval4" (else of the fallback form's), 6 when empty.
int32_t BtlReportMaxRounds(const TOrbMainForm* fallback);
// The weather picture of a weather 0 to 4: its field of the report form's
// "zm_storageval13" (else of the fallback form's); empty for any other
// weather.
std::string BtlReportWeatherImage(int32_t weather, const TOrbMainForm* fallback);

// The index of the battle's last round: the one before the lowest round
// below maxRounds with no entry on either side (-1 when round 0 is empty).
int32_t BtlReportLastRound(const TBattleLog& log, int32_t maxRounds);
// The result totals over rounds 0 to lastRound, first side before second
// side: what each unit lost from its start to its end of each round, the
// end raised to the unit's start of the next round; a leader alone counts
// for nothing. The log is only read.
void BtlReportCalcResultActivity(const TBattleLog& log, int32_t lastRound, TBtlReportData& data);

// The battle shown by the report windows: the replay's summary while a
// replay is shown, else the selected battle message's text read into the
// caller's copy. Nil when there is none or its text does not read (the
// copy as it was). The day of the battle too.
const TBattleSummary* BtlReportReadShown(TBattleSummary& copy, int32_t& day);
// The replay item of the day shown: item day - 1, the replay's current item
// on day 0 (and before it); none without a replay shown.
const TReplayItem* BtlReportReplayItem(const TGameSim& game);
// A battle message's kinds (23 to 25).
inline bool BtlReportIsBattleKind(int32_t kind) {
    return kind >= 23 && kind <= 25;
}

// A side's faction definition: the one tagged with the nation of the
// side's leader model, else the definition of the faction UID.
const TFactionDef* BtlReportSideDef(int32_t leaderModel, int32_t factionUID);
// Both sides' faction definitions; when either is missing, "One faction
// was not found" is written under `where` once (`logged` keeps that; severity
// 2 with "FullDebug", else 0) and the answer is false.
bool BtlReportSideDefs(const TBattleSummary& s, const char* where, bool& logged,
                       const TFactionDef*& left, const TFactionDef*& right);
// The battle's place: the region's main structure by its name (not a
// harbour), else the region's name; empty for a region out of range.
std::string BtlReportPlace(int32_t region);
// The result text ("strResultVictory", "...Defeat", "...Draw" with the
// left side's adjective) + ", " + the battle text (place, date, day).
std::string BtlReportTitle(const TBattleSummary& s, const TFactionDef* left, int32_t day);
// True when the battle's region counts as land under its weather.
bool BtlReportOnLand(const TBattleSummary& s);

// A side's commander on a portrait image and a name label (either may be
// missing): without a leader model the faction's unknown portrait and
// "strNoGeneral".
void BtlReportShowCommander(const std::string& portrait, const std::string& name,
                            int32_t leaderModel, const TFactionDef* side);
// The landscape and weather pictures and the terrain labels of the form
// named ("GUIBattleSummary"), each when the form has it.
void BtlReportShowLandscape(const std::string& form, const TBattleSummary& s,
                            const TOrbMainForm* fallback);
// A posture (-1 to 2) on a posture image with its hint; any other value
// leaves the image as it was. The image is made visible.
void BtlReportShowPosture(const std::string& image, int32_t posture, bool first);

// The shown loss of a category: min(start, loss + loss div (2 D) - r),
// r one draw of SeededRandom(loss div D).
int32_t BtlReportBlurredLoss(int32_t start, int32_t loss, int32_t divisor);
// Ships' hundredths shown as ships, rounded halves to even.
int32_t BtlReportShipLoss(int32_t hundredths);
// Seeds the blur of the losses from the battle itself (the men of both
// sides at the start), so that every update of one battle shows the same
// losses.
void BtlReportSeedBlur(const TBattleSummary& s);
// A side's order of battle as rich text: three lines of "silhouette, start
// count, (-loss)" parts. Draws the blur of categories 1 to 6 in order.
std::string BtlReportOrderOfBattle(const TBattleSummary& s, bool first);

// The colour tags of the start counts and of the losses.
std::string BtlReportStartCountColorTag();
std::string BtlReportLossColorTag();
