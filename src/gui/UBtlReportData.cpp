/*
 * Turns a battle summary and its round log into the figures, texts and pictures that two report
 * windows have in common. BtlReportReadShown supplies the summary, and the other routines take
 * their values from its Rows, start and loss records or log. The form named GUIAdvBattleReport
 * also acts as a settings store, with a caller's fallback form read when its text is empty. The
 * blurred losses draw on one shared random state, so BtlReportSeedBlur has to run before
 * BtlReportOrderOfBattle, and the order of the draws decides the figures shown.
 */
#include "gui/UBtlReportData.h"

#include <algorithm>
#include <array>
#include <string>

#include "factionmods/UBattleSummary.h"
#include "factionmods/UGameEvent.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "gui/UGUIControls.h"
#include "host/UReplayShown.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

constexpr const char* brNothing = "NothingBitmap.bmp";

// The storage value of the report's form, else of the fallback form.
const std::string& brStorage(int32_t index, const TOrbMainForm* fallback) {
    const TOrbMainForm* report = BtlReportForm();
    const std::string& own = GUIStorageText(report, index);
    if (!own.empty() || !fallback) return own;
    return GUIStorageText(fallback, index);
}

// The seven categories of the order of battle: silhouette and blur divisor
// (ships are not blurred).
struct TBrCategory {
    const char* Silhouette;
    int32_t Divisor;
};
// The position here is also the index into the start and loss records, so the rows cannot be
// reordered on their own. Index 6, ships, has its loss worked out by BtlReportShipLoss and does
// not use its divisor.
constexpr std::array<TBrCategory, 7> brCategories{{
    {"@image=Soldier_Silhouette@ ", 20},
    {"@image=Horse_Silhouette@ ", 30},
    {"@image=Gun_Silhouette.png@ ", 40},
    {"@image=Airplane_Silhouette@ ", 60},
    {"@image=Armor_Silhouette.png@ ", 60},
    {"@image=Truck_Silhouette@ ", 40},
    {"@image=Ship_Silhouette.png@ ", 0},
}};

}  // namespace

TOrbMainForm* BtlReportForm() {
    return GUIFind<TOrbMainForm>("GUIAdvBattleReport", false, TOrbWidgetKind::MainForm);
}

int32_t BtlReportMaxRounds(const TOrbMainForm* fallback) {
    // An empty field reads as 0, and both 0 and a negative number then become 6.
    const int32_t rounds = ExtractFieldInt(brStorage(4, fallback), 14, '|', false, 0);
    // A battle has at least its first round; the log keeps no more than a
    // day's worth of rounds that anyone fights, but a form may ask for more.
    return rounds > 0 ? rounds : 6;
}

std::string BtlReportWeatherImage(int32_t weather, const TOrbMainForm* fallback) {
    if (weather < 0 || weather > 4) return {};
    // Fields count from 1, so weather 0 takes field 1 and weather 4 takes field 5.
    return ExtractField(brStorage(13, fallback), weather + 1, '|', false);
}

int32_t BtlReportLastRound(const TBattleLog& log, int32_t maxRounds) {
    int32_t last = maxRounds - 1;
    // Walking downwards lets the lowest empty round have the last word. With maxRounds 6 and
    // rounds 0 to 2 fought, last goes 4, 3, 2. A gap ends the battle too: if round 1 is empty, the
    // result is 0 even when round 2 has entries.
    for (int32_t q = maxRounds - 1; q >= 0; --q)
        if (log.CountRoundEntries(q, 1) == 0 && log.CountRoundEntries(q, 0) == 0) last = q - 1;
    return last;
}

void BtlReportCalcResultActivity(const TBattleLog& log, int32_t lastRound, TBtlReportData& data) {
    for (int32_t q = 0; q <= lastRound; ++q)
        for (int32_t side : {1, 0}) {
            const int32_t count = log.CountRoundEntries(q, side);
            for (int32_t n = 0; n < count; ++n) {
                const TBattleLogUnitInfo* e = log.GetRoundEntry(n, q, side);
                if (!e) continue;
                // A unit's end of a round is no lower than its start of the
                // next one.
                int32_t endHits = e->EndHits, endCoh = e->EndCohesion;
                // The last round has no next one to compare with. Elsewhere a unit going from 10
                // to 5 hits that starts the next round with 8 counts as having lost 2, not 5.
                if (q < lastRound)
                    if (const TBattleLogUnitInfo* f = log.FindEntryByUID(side, e->UnitUID, q + 1)) {
                        endHits = std::max(endHits, f->StartHits);
                        endCoh = std::max(endCoh, f->StartCohesion);
                    }
                // A leader alone is no force of its own.
                if (e->LeaderModel != -1 && e->ElementCount <= 1) continue;
                // The subtraction runs in 64 bits, so extreme values are clamped rather than
                // overflowing. An end above the start gives a negative loss, which lowers the
                // total.
                const int32_t lostHits = Saturate32(int64_t{e->StartHits} - endHits);
                const int32_t lostCoh = Saturate32(int64_t{e->StartCohesion} - endCoh);
                // Side 1 is the first side: its losses are what it suffered, and the losses of
                // side 0 are what it inflicted.
                if (side == 1) {
                    data.HitsSuffered = SaturatingAdd(data.HitsSuffered, lostHits);
                    data.CohesionSuffered = SaturatingAdd(data.CohesionSuffered, lostCoh);
                } else {
                    data.HitsInflicted = SaturatingAdd(data.HitsInflicted, lostHits);
                    data.CohesionInflicted = SaturatingAdd(data.CohesionInflicted, lostCoh);
                }
            }
        }
}

const TReplayItem* BtlReportReplayItem(const TGameSim& game) {
    const TReplayShown& shown = ReplayShown();
    const TReplay* replay = shown.Active ? shown.Replay.get() : nullptr;
    if (!replay) return nullptr;
    // Replay days count from 1 and items from 0, so day 1 is item 0. The answer for a positive day
    // is passed on as it is, without falling back to the current or base item.
    if (game.ReplayDay > 0) return replay->Get(game.ReplayDay - 1);
    if (const TReplayItem* current = replay->Get(replay->CurrentItem)) return current;
    return &replay->BaseItem;
}

const TBattleSummary* BtlReportReadShown(TBattleSummary& copy, int32_t& day) {
    const TGameSim* game = GameSim();
    if (!game) return nullptr;
    if (GameStates().IsReplay()) {
        // In a replay the caller's copy stays untouched and the game's own summary is returned, so
        // callers must go on with the returned pointer. The day is written only on the paths that
        // return a summary.
        if (!game->ReplaySummary) return nullptr;
        const TReplayItem* item = BtlReportReplayItem(*game);
        day = item ? item->Day : game->ReplayDay;
        return game->ReplaySummary;
    }
    // Holding a shared pointer keeps the message alive while its text is being read.
    const std::shared_ptr<const TGameEvent> message = game->SelMessage;
    if (!message || !BtlReportIsBattleKind(message->Kind)) return nullptr;
    // UnSerialize keeps the copy as it was when the text does not read.
    if (message->Detail.empty() || !copy.UnSerialize(message->Detail)) return nullptr;
    day = message->Extra2;
    return &copy;
}

const TFactionDef* BtlReportSideDef(int32_t leaderModel, int32_t factionUID) {
    TFactionDefs& defs = FactionDefs();
    // The leader's nation goes before the faction UID. An unknown model, or a nation tag without a
    // faction, falls through to the UID.
    if (leaderModel != -1)
        if (const TModel* m = Models().Find(leaderModel))
            if (const TFactionDef* d = defs.GetFactionByTag(m->NationTag)) return d;
    return defs.GetFactionByUID(factionUID, false);
}

bool BtlReportSideDefs(const TBattleSummary& s, const char* where, bool& logged,
                       const TFactionDef*& left, const TFactionDef*& right) {
    // Both outputs are set even when the answer is false, so either one may then be null.
    left = BtlReportSideDef(s.Rows[bsrOwnCommander], s.Rows[bsrOwnFaction]);
    right = BtlReportSideDef(s.Rows[bsrOppCommander], s.Rows[bsrOppFaction]);
    if (left && right) return true;
    if (!logged)
        AddToLog({where, "One faction was not found"}, Settings().FullDebug ? lsError : lsInfo,
                 loPadFirst, MainChannel);
    logged = true;
    return false;
}

std::string BtlReportPlace(int32_t region) {
    const TRegionDef* def = RegionDefs().At(region);
    if (!def) return "";
    const TGameSim* game = GameSim();
    if (game && game->RegionCmns)
        if (const TStructure* s = game->RegionCmns->GetMainStructure(region);
            s && !s->IsHarbor() && !s->Name.empty())
            return s->Name;
    return def->Name;
}

std::string BtlReportTitle(const TBattleSummary& s, const TFactionDef* left, int32_t day) {
    const int32_t result = s.Rows[bsrResult];
    // Any result other than 1 or -1 reads as a draw.
    const char* resultKey = result == 1    ? "strResultVictory"
                            : result == -1 ? "strResultDefeat"
                                           : "strResultDraw";
    return ReplaceMarkers(Localize(resultKey), {left ? left->AdjectiveF : ""}) + ", " +
           ReplaceMarkers(Localize("strBattleTitle"),
                          {BtlReportPlace(s.Rows[bsrRegion]), TurnToDateText(s.Rows[bsrTurn], true),
                           std::to_string(day)});
}

bool BtlReportOnLand(const TBattleSummary& s) {
    const int32_t region = s.Rows[bsrRegion];
    const int32_t weather = s.Rows[bsrWeather];
    // A region out of range counts as not land, so callers treat such a battle as one at sea.
    if (!RegionDefs().At(region)) return false;
    // A weather the summary does not know (-1 when none was recorded)
    // would make every sea impassable, and so land: the terrain decides.
    if (weather < 0 || weather > 4) return RegionDefs().IsLand(region);
    return RegionDefs().IsLandUnderWeather(region, weather);
}

void BtlReportShowCommander(const std::string& portrait, const std::string& name,
                            int32_t leaderModel, const TFactionDef* side) {
    // A model that cannot be found is handled like no leader at all. For a faction tagged FRA the
    // picture is then "Unit_FRA_unknown".
    const TModel* m = leaderModel != -1 ? Models().Find(leaderModel) : nullptr;
    if (TOrbImage* i = GUIImage(portrait)) {
        if (m)
            i->SetImage(m->GetPortrait());
        else
            i->SetImage("Unit_" + (side ? side->FactionTag : std::string()) + "_unknown");
    }
    if (TOrbLabel* l = GUILabel(name))
        l->SetCaption(m ? m->Title + " " + m->Name : Localize("strNoGeneral"));
}

void BtlReportShowLandscape(const std::string& form, const TBattleSummary& s,
                            const TOrbMainForm* fallback) {
    const int32_t region = s.Rows[bsrRegion];
    const int32_t weather = s.Rows[bsrWeather];
    const TRegionDef* def = RegionDefs().At(region);
    const int32_t terrainUID = def ? def->GetTerrainType() : -1;
    const TTerrainDef* terrain = TerrainDefs().At(terrainUID);
    if (TOrbImage* i = GUIImage(form + ".imgLandscape", false)) {
        // A weather the summary does not know shows the fair one.
        if (terrain) i->SetImage(terrain->GetImageName(weather >= 0 && weather <= 4 ? weather : 0));
        i->Show();
    }
    if (TOrbImage* i = GUIImage(form + ".imgRegion_Weather", false)) {
        i->SetImage(BtlReportWeatherImage(weather, fallback));
        i->Show();
    }
    // The shadow label repeats the text of the label it belongs to, so the two have to change
    // together.
    for (const char* control : {".lbRegion_Terrain", ".lbRegion_Terrain_Shadow"})
        if (TOrbLabel* l = GUILabel(form + control, false))
            l->SetCaption(terrain ? terrain->Name : std::string());
}

void BtlReportShowPosture(const std::string& image, int32_t posture, bool first) {
    static const char* const hints[4][2] = {
        {"strCbtIndicPosAssOwn", "strCbtIndicPosAssOpp"},
        {"strCbtIndicPosOffOwn", "strCbtIndicPosOffOpp"},
        {"strCbtIndicPosDefOwn", "strCbtIndicPosDefOpp"},
        {"strCbtIndicPosPasOwn", "strCbtIndicPosPasOpp"},
    };
    TOrbImage* i = GUIImage(image);
    if (!i) return;
    i->Show();
    // Show has already run, so an unknown posture leaves the old picture and hint but makes them
    // visible.
    if (posture < -1 || posture > 2) return;
    // Posture -1 becomes index 0 and posture 2 becomes index 3, for both the picture number and
    // the hint row.
    const int32_t n = posture + 1;
    i->SetImage("StackPosture" + std::to_string(n) + ".png");
    i->SetHint(Localize(hints[n][first ? 0 : 1]));
}

int32_t BtlReportBlurredLoss(int32_t start, int32_t loss, int32_t divisor) {
    // A negative figure from the text counts as none.
    loss = std::max(0, loss);
    // With start 1000, loss 100 and divisor 20, the draw is asked for with 5 and the result is 100
    // + 2 less the draw. The final min keeps the shown loss from exceeding the start count.
    const int32_t r = SeededRandom(divisor > 0 ? loss / divisor : 0);
    const int32_t shown = divisor > 0 ? SaturatingAdd(loss, loss / (2 * divisor)) - r : loss;
    return std::min(start, shown);
}

int32_t BtlReportShipLoss(int32_t hundredths) {
    // A loss of 250 hundredths shows as 2 ships and one of 350 as 4.
    return RoundHalfEven(int64_t{hundredths}, 100);
}

void BtlReportSeedBlur(const TBattleSummary& s) {
    // Adding as unsigned values lets a large sum wrap around instead of overflowing.
    RandomState().SeededRandomSeed =
        static_cast<uint32_t>(s.OwnStart[0]) + static_cast<uint32_t>(s.OppStart[0]);
}

std::string BtlReportStartCountColorTag() {
    return ColorTag(MakeColor(0, 0, 0, 255));
}
std::string BtlReportLossColorTag() {
    return ColorTag(MakeColor(255, 0, 0, 255));
}

std::string BtlReportOrderOfBattle(const TBattleSummary& s, bool first) {
    const TBattleRecord& start = first ? s.OwnStart : s.OppStart;
    const TBattleRecord& loss = first ? s.OwnLoss : s.OppLoss;
    std::array<int32_t, 7> shown{};
    // A draw is made for each of these six categories, even one with no start count that will not
    // be shown. Skipping it would shift the draws of the categories after it.
    for (size_t k = 0; k < 6; ++k)
        shown[k] = BtlReportBlurredLoss(start[k], loss[k], brCategories[k].Divisor);
    shown[6] = BtlReportShipLoss(loss[6]);
    const auto part = [&](size_t k) {
        return std::string(brCategories[k].Silhouette) + BtlReportStartCountColorTag() +
               std::to_string(start[k]) + BtlReportLossColorTag() + " (-" +
               std::to_string(shown[k]) + ")   ";
    };
    std::array<std::string, 3> lines;
    size_t p = 0;
    // Infantry, cavalry and artillery each open a line; armour, trucks,
    // aircraft and ships follow on the lines after them, wrapping back to
    // the first.
    for (size_t k : {0u, 1u, 2u})
        if (start[k] > 0) lines[p++] = part(k);
    // With infantry and artillery alone, p is 2 here: armour opens the third line and trucks wrap
    // round to follow the infantry on the first.
    for (size_t k : {4u, 5u, 3u, 6u})
        if (start[k] > 0) {
            // Wrapping before the write keeps p within the three lines, and appending keeps what
            // already stands there.
            if (p == 3) p = 0;
            lines[p++] += part(k);
        }
    // Both separators are written even when a line is empty, so the text keeps its three lines.
    return lines[0] + "\xA7" + lines[1] + "\xA7" + lines[2];
}
