// The battle report of the older screens ("BATTLEREPORT"): where and when,
// who won, the leaders, the forces engaged and lost on each side, the
// conditions and indicators of both sides, the balance of power and hits,
// and a tooltip for every icon.
//
// The battle is read from the selected message into a summary of the
// report's own (the player faction's summary is the battle engine's while a
// turn is resolved), and only when the message changes: the report holds
// no other state between frames.
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "export/UExportBattleReport.h"
#include "export/UExportSteps.h"
#include "factionmods/UBattleSummary.h"
#include "factionmods/UGameEvent.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "gui/UBtlReportData.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "host/UReplay.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "world/URegionDef.h"

namespace TGameSimExport {
namespace {

// Stands at the head of the log lines here. Telling a message once and rearming it must use the
// same text, so both take it from this constant.
constexpr const char* brsWhere = "TGameSim.ExportBattleReport";

constexpr uint32_t brsInk = MakeColor(48, 48, 48, 255);
constexpr uint32_t brsOrange = MakeColor(243, 141, 29, 255);
constexpr uint32_t brsGreen = MakeColor(145, 185, 104, 255);
constexpr uint32_t brsRed = MakeColor(255, 74, 7, 255);
constexpr uint32_t brsBlue = MakeColor(108, 145, 219, 255);

// The game object's single report slots after the twelve condition icons.
constexpr int32_t brsPowerSlot = 12, brsHitsSlot = 13, brsFireSlot = 14, brsCloseSlot = 15;
// The abilities take the UID slots 12 to 23 of a side, after the eleven indicators and the
// posture, so each side's UID run must reach that far.
constexpr int32_t brsMaxAbilities = 12;
// Counts the leaders looked at, the main leader among them, and not the pictures drawn.
constexpr int32_t brsMaxLeaders = 8;
// Model rows of the game object: the six count lists, then the leaders.
constexpr int32_t brsOwnLeaderRow = 6, brsOppLeaderRow = 7;

// The report's memory: the battle read from the message last shown (kept
// with the message, whose address no other can take while it is held),
// and the failure line of its guard.
struct TScreenReportState {
    std::shared_ptr<const TGameEvent> Message;
    TBattleSummary Copy;
    // A failed reading is kept too, so a battle text that does not read is not tried again at each
    // frame.
    bool Readable = false;
    std::string Failure;
};
TScreenReportState& brsState() {
    return plat::Global<TScreenReportState>();
}

// ---- The comparative indicators --------------------------------------------

enum class TBrsTint : uint8_t { OrangeAbove, RedBelow, RedAbove, OrangeBelow };

// One icon of the comparison row. An optional one appears only when the side's own value is above
// zero. The tint rule names the colour and when it applies: OrangeAbove turns orange when the
// side's value is above the other's, and is green otherwise.
struct TBrsIndicator {
    const char* Picture;
    bool Optional;
    TBrsTint Tint;
    const char* OwnKey;  // the tooltip of the own side's
    const char* OppKey;  // and of the enemy's
};

// In the summary's row order, from the side's withdrawals on.
constexpr std::array<TBrsIndicator, 11> brsIndicators{{
    {"BR-indic_retreat.png", true, TBrsTint::OrangeAbove, "strCbtIndicRetreatOwn",
     "strCbtIndicRetreatOpp"},
    {"BR-indic_range.png", false, TBrsTint::RedBelow, "strCbtIndicMaxRngOwn",
     "strCbtIndicMaxRngOpp"},
    {"BR-indic_SUnumber.png", false, TBrsTint::RedBelow, "strCbtIndicSUNumberOwn",
     "strCbtIndicSUNumberOpp"},
    {"BR-indic_underCom.png", true, TBrsTint::RedAbove, "strCbtIndicUnderCmdOwn",
     "strCbtIndicUnderCmdOpp"},
    {"BR-indic_MissedCheck.png", false, TBrsTint::RedAbove, "strCbtIndicTQFailedOwn",
     "strCbtIndicTQFailedOpp"},
    {"BR-indic_capture.png", true, TBrsTint::RedBelow, "strCbtIndicCapturedOwn",
     "strCbtIndicCapturedOpp"},
    {"BR-indic_terrain.png", false, TBrsTint::OrangeBelow, "strCbtIndicTerrainOwn",
     "strCbtIndicTerrainOpp"},
    {"BR-indic_cross.png", true, TBrsTint::OrangeAbove, "strCbtIndicCrossingOwn",
     "strCbtIndicCrossingOpp"},
    {"BR-indic_beach.png", true, TBrsTint::OrangeAbove, "strCbtIndicLandingOwn",
     "strCbtIndicLandingOpp"},
    {"BR-indic_luck.png", false, TBrsTint::RedBelow, "strCbtIndicLuckOwn", "strCbtIndicLuckOpp"},
    {"BR-indic_surround.png", true, TBrsTint::OrangeAbove, "strCbtIndicSurroundOwn",
     "strCbtIndicSurroundOpp"},
}};
// Equal to the size of the table above: an indicator added there would run into the posture's slot
// and the abilities' slots after it.
constexpr int32_t brsPostureSlot = 11;

// The value of indicator k of a side (own: the summary's own side).
int32_t brsIndicatorValue(const TBattleSummary& s, int32_t k, bool own) {
    // The rows alternate between own and opposing, so the table's order must match the summary's.
    // For k = 2 the own value is 4 rows after the first and the opposing one 5 rows after it.
    return s.Rows[static_cast<size_t>(bsrOwnStanceRetreats + 2 * k + (own ? 0 : 1))];
}

}  // namespace

// On equal values an indicator gets its calm colour: 3 against 3 is green under OrangeAbove and
// blue under RedBelow. The posture depends on the side's own value alone, and its default takes in
// -1, the assault.
uint32_t BattleReportIndicatorTint(int32_t slot, int32_t mine, int32_t theirs) {
    if (slot == brsPostureSlot) {
        switch (mine) {
            case 0:
                return brsOrange;
            case 1:
                return brsGreen;
            case 2:
                return brsBlue;
            default:
                return brsRed;
        }
    }
    // Checked before the table is indexed; a slot outside it is simply blue.
    if (slot < 0 || slot >= static_cast<int32_t>(brsIndicators.size())) return brsBlue;
    switch (brsIndicators[static_cast<size_t>(slot)].Tint) {
        case TBrsTint::OrangeAbove:
            return mine > theirs ? brsOrange : brsGreen;
        case TBrsTint::OrangeBelow:
            return mine < theirs ? brsOrange : brsGreen;
        case TBrsTint::RedAbove:
            return mine > theirs ? brsRed : brsBlue;
        case TBrsTint::RedBelow:
            return mine < theirs ? brsRed : brsBlue;
    }
    // Reached only by a tint that is none of the four; it gives the function a result on every
    // path.
    return brsBlue;
}

// For model 12 the text "12|3|4|2|5|1" gives 3, 4, 2, 5, 1. If the text ends early the values that
// are left out become 0, so "12|3|4" gives 3, 4, 0, 0, 0.
std::array<int32_t, 5> BattleReportLeaderValues(const std::string& text, int32_t modelUID) {
    const std::vector<std::string> fields = SplitFieldsMerged(text, '|');
    for (size_t i = 0; i < fields.size(); ++i) {
        if (StrToIntSafe(fields[i], true, -1) != modelUID) continue;
        std::array<int32_t, 5> values{};
        for (size_t k = 0; k < 5; ++k)
            values[k] = i + 1 + k < fields.size() ? StrToIntSafe(fields[i + 1 + k], true, 0) : 0;
        return values;
    }
    // The rank of a leader who is not found is 1, not 0, since the leader row picks a picture by
    // it.
    return {0, 0, 0, 1, 0};
}

int32_t BattleReportLossEstimate(int32_t engaged, int32_t lost) {
    return BtlReportBlurredLoss(engaged, lost, 20);
}

namespace {

// ---- Drawing ---------------------------------------------------------------

struct TScreenReport {
    // The references below must outlive the object, which is built and drawn within one frame. The
    // summary is either the report's own copy or the replay's, and is only read.
    TExportFrame& Frame;
    TThing& Thing;
    const TFrontEndDef& Def;
    const TBattleSummary& S;
    int32_t Day;
    // Refers to the counter of the outermost caller, so the guard still knows how far the drawing
    // came when something throws.
    int32_t& Step;

    // Set by place() together with the region, and read by the labels, conditions and picture
    // rows, so place() has to run first.
    bool Land = false;
    int32_t Region = 0;
    // Set by sides(). Either side may stay null, and the drawing then leaves out its flag,
    // adjective or colour.
    const TFactionDef* Own = nullptr;
    const TFactionDef* Opp = nullptr;

    TGameSim& g() const { return Frame.Sim; }
    bool point(int32_t index, int32_t& x, int32_t& y) const {
        // The coordinates count only when this returns true; callers leave out the element
        // otherwise.
        return StepPoint(brsWhere, Def, index, x, y);
    }
    std::string str(int32_t index) const { return StepStrParam(brsWhere, Def, index); }
    TSlaveThing* picture(const std::string& name, int32_t x, int32_t y, int32_t uid = -1) {
        // Without a UID the hover flag is off as well, so tooltips() has nothing to match the
        // picture by.
        return Thing.AddBitmap(name, x, y, uid != -1, uid, false, 100, false, -1);
    }
    void pictureAt(int32_t index, const std::string& name, int32_t uid = -1) {
        int32_t x = 0, y = 0;
        if (point(index, x, y)) picture(name, x, y, uid);
    }
    void text(int32_t index, const std::string& value, const char* font, uint32_t color, bool halo,
              bool rightAligned = false, int32_t dx = 0, int32_t dy = 0) {
        int32_t x = 0, y = 0;
        // The coordinates themselves are not needed, as the text is placed by its index; the call
        // only checks that the point is there.
        if (!point(index, x, y)) return;
        Thing.AddFEEText(index, value, font, color, false, false, 0, 100, halo, rightAligned, dx,
                         dy);
    }
    void label(int32_t index, const std::string& value, bool rightAligned = false) {
        text(index, value, "4", brsInk, false, rightAligned);
    }
    // A model named by the battle text; none, told once, when the module
    // has no such model.
    const TModel* model(int32_t uid) const {
        if (const TModel* m = Models().Find(uid)) return m;
        LogThingOnce({brsWhere, "Model out of range", uid}, lsError);
        return nullptr;
    }

    void draw();
    void place(std::string& name, std::string& date);
    void sides();
    void mainLeader(bool own);
    void title(const std::string& place, const std::string& date);
    void conditions();
    void conditionIcon(int32_t slot, int32_t ownPoint, int32_t oppPoint, int32_t ownValue,
                       int32_t oppValue, int32_t onParam, int32_t offParam, bool numbers = true);
    void balance();
    void hearts();
    void losses();
    std::string forcesText(int32_t men, int32_t horses, int32_t guns) const;
    void indicators(bool own);
    void landscape();
    void pictureRow(int32_t list, int32_t row, bool own, int32_t start, int32_t count);
    void leaderRow(bool own);
    void tooltips();
    std::string indicatorTip(int32_t slot, bool own) const;
    std::string modelTip(const TModel& m) const;
};

// The order matters. The place and the sides come first because the rest reads them, and the
// tooltips come last because they look up the models that the picture rows have just stored in
// their cells.
void TScreenReport::draw() {
    std::string where, date;
    place(where, date);
    sides();
    // The steps have no effect on the drawing; they mark how far it came, for the guard around it.
    Step = 10;
    // One total for each of the six lists, in the summary's order. The sums stop at the limit of
    // the type instead of wrapping round.
    std::array<int32_t, 6> totals{};
    for (size_t k = 0; k < 6; ++k)
        for (const auto& [uid, count] : S.Lists[k]) totals[k] = SaturatingAdd(totals[k], count);
    Step = 20;
    mainLeader(true);
    mainLeader(false);
    title(where, date);
    if (Own) pictureAt(11, Own->LeftFlagImg);
    if (Opp) pictureAt(12, Opp->RightFlagImg);
    Step = 30;
    conditions();
    Step = 40;
    balance();
    hearts();
    Step = 50;
    losses();
    indicators(true);
    indicators(false);
    Step = 110;
    static constexpr std::array<std::array<const char*, 2>, 6> listLabels{{
        {"strBattleInitForces1Land", "strBattleInitForces1Nav"},
        {"strBattleInitForces2Land", "strBattleInitForces2Nav"},
        {"strBattleKillFire1Land", "strBattleKillFire1Nav"},
        {"strBattleKillFire2Land", "strBattleKillFire2Nav"},
        {"strBattleKillAssault1Land", "strBattleKillAssault1Nav"},
        {"strBattleKillAssault2Land", "strBattleKillAssault2Nav"},
    }};
    // These captions follow the order of the summary's lists, not that of the screen's rows used
    // further down.
    for (int32_t k = 0; k < 6; ++k)
        label(57 + k, Localize(listLabels[static_cast<size_t>(k)][Land ? 0 : 1]));
    landscape();
    Step = 130;
    // The summary's lists: own start, opposing start, opposing fire loss,
    // opposing assault loss, own fire loss, own assault loss; the screen's
    // rows: own engaged, own fire, own assault, then the opponent's.
    static constexpr std::array<size_t, 6> listOfRow{0, 4, 5, 1, 2, 3};
    // Screen row 1, the own fire losses, thus shows the total of list 4.
    for (int32_t r = 0; r < 6; ++r)
        label(5 + r, IntToText(totals[listOfRow[static_cast<size_t>(r)]]));
    for (int32_t r = 0; r < 6; ++r) {
        Step = 200 + 10 * r;
        // Rows 0 to 2 are the own side's, with their numbers at points 42 to 44; rows 3 to 5 are
        // the opponent's, at points 46 to 48. Row 4, for instance, draws list 2 from point 31 with
        // its numbers at point 47.
        pictureRow(static_cast<int32_t>(listOfRow[static_cast<size_t>(r)]), r, r < 3, 27 + r,
                   r < 3 ? 42 + r : 46 + (r - 3));
    }
    leaderRow(true);
    leaderRow(false);
    tooltips();
}

void TScreenReport::place(std::string& name, std::string& date) {
    // A battle without a region falls back to region 0. A region that does not exist is logged
    // once and the drawing goes on, which is why later uses test the definition again.
    Region = S.Rows[bsrRegion] == -1 ? 0 : S.Rows[bsrRegion];
    if (!RegionDefs().At(Region)) LogThingOnce({brsWhere, "Region out of range", Region}, lsError);
    name = BtlReportPlace(Region);
    date = TurnToDateText(S.Rows[bsrTurn], true);
    const int32_t weather = S.Rows[bsrWeather];
    // Weather can change what counts as land, so it is asked for when it lies between 0 and 4.
    // With other weather the plain region decides, and an unknown region counts as water.
    Land = RegionDefs().At(Region) && weather >= 0 && weather <= 4
               ? RegionDefs().IsLandUnderWeather(Region, weather)
               : RegionDefs().At(Region) && RegionDefs().IsLand(Region);
}

void TScreenReport::sides() {
    // A side without a main leader, or every side under the option, is the
    // summary's faction; otherwise the nation of its main leader.
    const bool byFaction = Settings().inoMainFactionInBattleReport;
    // Passing -1 as the leader makes the side go by its faction.
    const auto side = [&](int32_t leader, int32_t faction) {
        return BtlReportSideDef(byFaction ? -1 : leader, faction);
    };
    Own = side(S.Rows[bsrOwnCommander], S.Rows[bsrOwnFaction]);
    Opp = side(S.Rows[bsrOppCommander], S.Rows[bsrOppFaction]);
}

void TScreenReport::mainLeader(bool own) {
    const int32_t leader = own ? S.Rows[bsrOwnCommander] : S.Rows[bsrOppCommander];
    const int32_t namePoint = own ? 55 : 56;
    const TModel* m = leader == -1 ? nullptr : model(leader);
    // Covers both a side without a main leader and a leader whose model is unknown. The name line
    // is still filled, so it does not stay blank.
    if (!m) {
        label(namePoint, Localize("strNoGeneral"), !own);
        return;
    }
    // The portrait carries no hover UID: it has no tooltip.
    pictureAt(own ? 40 : 41, m->GetPortrait());
    // The ratings come from the battle's text and not from the model, so they are those of the
    // battle. A leader missing from the text shows as 0-0-0.
    const std::array<int32_t, 5> v =
        BattleReportLeaderValues(own ? S.OwnLeadersText : S.OppLeadersText, leader);
    label(namePoint,
          m->Name + " (" + IntToText(v[0]) + "-" + IntToText(v[1]) + "-" + IntToText(v[2]) + ")",
          !own);
    // The mark for a lost leader is a separate picture laid at its own point.
    const std::vector<int32_t>& lost = own ? S.OwnLeadersLost : S.OppLeadersLost;
    if (std::find(lost.begin(), lost.end(), leader) != lost.end())
        pictureAt(own ? 53 : 54, str(18));
}

void TScreenReport::title(const std::string& place, const std::string& date) {
    const int32_t result = S.Rows[bsrResult];
    // Whatever is neither 1 nor -1 reads as a draw.
    const char* key = result == 1    ? "strResultVictory"
                      : result == -1 ? "strResultDefeat"
                                     : "strResultDraw";
    // The adjective is the own side's in victory and defeat alike; without a definition for that
    // side its marker is filled with empty text.
    const std::string text =
        ReplaceMarkers(Localize("strBattleTitle"), {place, date, IntToText(Day)}) + ", " +
        ReplaceMarkers(Localize(key), {Own ? Own->AdjectiveF : std::string()});
    int32_t x = 0, y = 0;
    if (point(0, x, y))
        Thing.AddFEEText(0, text, "2", brsInk, false, true, 0, 100, true, false, 0, 0);
    // The caption is optional: a point at -1 or an x of -999 has none.
    if (const TCoo* c = Def.VariousCoo.Get(50); c && c->X != -1 && c->Y != -1 && c->X != -999)
        Thing.AddFEEText(50, Localize("strBRWindowTitle"), "2", brsInk, false, false, 0, 100, false,
                         false, 0, 0);
}

// Draws one condition for both sides. The two icons share a UID, so hovering over either brings up
// the same tooltip.
void TScreenReport::conditionIcon(int32_t slot, int32_t ownPoint, int32_t oppPoint,
                                  int32_t ownValue, int32_t oppValue, int32_t onParam,
                                  int32_t offParam, bool numbers) {
    const int32_t uid = g().ReportSlotUIDs[slot];
    int32_t nx = 0, ny = 0;
    // Point 26 is a distance from the icon to its number, not a place on the screen. It is asked
    // for only when numbers are wanted, so the wind does not need it.
    const bool offset = numbers && point(26, nx, ny);
    for (const auto& [at, value] : {std::pair{ownPoint, ownValue}, {oppPoint, oppValue}}) {
        int32_t x = 0, y = 0;
        if (!point(at, x, y)) continue;
        // A value of zero or less shows the "off" picture and gets no number.
        picture(str(value > 0 ? onParam : offParam), x, y, uid);
        if (offset && value > 0)
            Thing.AddText(IntToText(value), "6", x + nx, y + ny, brsInk, false, ThingOpaqueBlack, 0,
                          100, true);
    }
}

// The first argument is the slot by which tooltips() finds its text, so the two must be changed
// together. Slot 3 and its points serve the structure on land and the wind at sea.
void TScreenReport::conditions() {
    const auto& r = S.Rows;
    conditionIcon(0, 14, 15, r[bsrOwnSupply], r[bsrOppSupply], 0, 1);
    conditionIcon(1, 16, 17, r[bsrOwnAmmo], r[bsrOppAmmo], 14, 15);
    conditionIcon(2, 18, 19, r[bsrOwnSurprise], r[bsrOppSurprise], Land ? 10 : 4, Land ? 11 : 5);
    if (Land) {
        conditionIcon(3, 20, 21, r[bsrOwnStructure], r[bsrOppStructure], 12, 13);
        conditionIcon(4, 22, 23, r[bsrOwnTrench], r[bsrOppTrench], 8, 9);
        conditionIcon(5, 24, 25, r[bsrOwnForcedMarch], r[bsrOppForcedMarch], 6, 7);
        const TSettings& o = Settings();
        // These three icons need both a land battle and their rule. With the rule off nothing is
        // drawn at their points, not even the "off" picture.
        if (o.rulPrisoners)
            conditionIcon(6, 73, 74, r[bsrOwnPrisoners], r[bsrOppPrisoners], 28, 27);
        if (o.rulCohesion) conditionIcon(7, 75, 76, r[bsrOwnRouted], r[bsrOppRouted], 30, 29);
        if (o.rulCaptureWSU)
            conditionIcon(8, 77, 78, r[bsrOwnWarSupplyCaptured], r[bsrOppWarSupplyCaptured], 26,
                          25);
        return;
    }
    // The wind: the side that holds the gauge (the greater value) shows it;
    // no number.
    const int32_t own = r[bsrOwnWind], opp = r[bsrOppWind];
    // With 3 against 1 the own side shows the gauge; with 2 against 2 neither does.
    conditionIcon(3, 20, 21, own > opp ? 1 : 0, opp > own ? 1 : 0, 2, 3, false);
}

void TScreenReport::balance() {
    const auto& r = S.Rows;
    pictureAt(63, TGameSim::GetAdvantageScaleImage(r[bsrOwnPower], r[bsrOppPower]),
              g().ReportSlotUIDs[brsPowerSlot]);
    // Fire and assault hits are joined into one figure a side. The tooltip of this picture forms
    // the same sums, and the two have to agree.
    pictureAt(64,
              TGameSim::GetHitsScaleImage(
                  SaturatingAdd(r[bsrHitsInflictedFire], r[bsrHitsInflictedAssault]),
                  SaturatingAdd(r[bsrHitsSufferedFire], r[bsrHitsSufferedAssault])),
              g().ReportSlotUIDs[brsHitsSlot]);
}

// Turns hits into a row of hearts. With 10 hits to a heart, 23 hits give 2 hearts, and the count
// is cut off at the screen's maximum.
void TScreenReport::hearts() {
    const std::string heart = str(24);
    const int32_t w = GetImageWidth(heart);
    // At least 1, because the hits are divided by it.
    const int32_t perHeart = std::max(1, Def.GetParam(10, false));
    const int32_t most = Def.GetParam(11, false);
    const auto& r = S.Rows;
    struct Row {
        int32_t Point, Hits, Slot;
        bool Own;
    };
    // The own side's rows show the hits it inflicted, the opponent's the hits the own side
    // suffered. Both fire rows share one UID slot and both assault rows another, as their tooltip
    // names both figures.
    const Row rows[] = {{68, r[bsrHitsInflictedFire], brsFireSlot, true},
                        {69, r[bsrHitsInflictedAssault], brsCloseSlot, true},
                        {70, r[bsrHitsSufferedFire], brsFireSlot, false},
                        {71, r[bsrHitsSufferedAssault], brsCloseSlot, false}};
    for (const Row& row : rows) {
        int32_t x = 0, y = 0;
        if (!point(row.Point, x, y)) continue;
        // A negative count from the text shows no heart.
        const int32_t n = std::min(RoundHalfEven(int64_t{std::max(0, row.Hits)}, perHeart), most);
        // Counting from 1 leaves the point itself free, and the rows grow away from each other.
        // With x at 500 and a width of 20 the own hearts stand at 480 and 460, the opponent's at
        // 520 and 540.
        for (int32_t k = 1; k <= n; ++k)
            picture(heart, row.Own ? x - k * w : x + k * w, y, g().ReportSlotUIDs[row.Slot]);
    }
}

// The men are named even when there are none, horses and guns only above zero: 1200, 0 and 12 give
// the men and the guns.
std::string TScreenReport::forcesText(int32_t men, int32_t horses, int32_t guns) const {
    std::string text = IntToText(men) + " " + Localize("strMen");
    if (horses > 0) text += ", " + IntToText(horses) + " " + Localize("strHorses");
    if (guns > 0) text += ", " + IntToText(guns) + " " + Localize("strGuns");
    return text;
}

void TScreenReport::losses() {
    // The estimate is the same at every frame of one battle.
    BtlReportSeedBlur(S);
    // All six estimates are taken straight after the seeding and in a fixed order. Making them
    // inside the calls below would not do, as C++ leaves the order of function arguments open.
    std::array<std::array<int32_t, 3>, 2> shown{};
    for (size_t side = 0; side < 2; ++side) {
        const TBattleRecord& start = side == 0 ? S.OwnStart : S.OppStart;
        const TBattleRecord& lost = side == 0 ? S.OwnLoss : S.OppLoss;
        for (size_t k = 0; k < 3; ++k) shown[side][k] = BattleReportLossEstimate(start[k], lost[k]);
    }
    const std::string lost = " " + Localize("strCbtLost");
    // The engaged numbers are exact; the blur is applied to the losses alone.
    label(36, forcesText(S.OwnStart[0], S.OwnStart[1], S.OwnStart[2]), true);
    label(34, forcesText(shown[0][0], shown[0][1], shown[0][2]) + lost, true);
    label(37, forcesText(S.OppStart[0], S.OppStart[1], S.OppStart[2]));
    label(35, forcesText(shown[1][0], shown[1][1], shown[1][2]) + lost);
}

void TScreenReport::indicators(bool own) {
    int32_t x = 0, y = 0;
    if (!point(own ? 65 : 66, x, y)) return;
    const std::vector<int32_t>& abilities = own ? S.OwnLeaderAbilities : S.OppLeaderAbilities;
    // The 6 stands for the five indicators that are not optional plus the posture. With 3
    // abilities and 2 optional indicators above zero the count is 11. It must be known before the
    // first icon is placed, since the spacing depends on it.
    int32_t count = 6 + static_cast<int32_t>(abilities.size());
    for (int32_t k = 0; k < static_cast<int32_t>(brsIndicators.size()); ++k)
        if (brsIndicators[static_cast<size_t>(k)].Optional && brsIndicatorValue(S, k, own) > 0)
            ++count;
    // A crowded row takes the spacing of parameter 7 instead of 6. The sign makes the own row run
    // to the left and the opponent's to the right.
    const int32_t spacing =
        Def.GetParam(count > Def.GetParam(8, false) ? 7 : 6, false) * (own ? -1 : 1);
    const TSysUIDRun& uids = own ? g().ReportSideAUIDs : g().ReportSideBUIDs;
    // Draws a tinted background with the image on top, both under the UID of the slot, then moves
    // x on for the next icon.
    const auto one = [&](int32_t slot, const std::string& back, uint32_t tint,
                         const std::string& image) {
        picture(back, x, y, uids[slot])->Color = tint;
        picture(image, x, y, uids[slot]);
        x += spacing;
    };
    for (int32_t k = 0; k < static_cast<int32_t>(brsIndicators.size()); ++k) {
        const TBrsIndicator& ind = brsIndicators[static_cast<size_t>(k)];
        const int32_t mine = brsIndicatorValue(S, k, own), theirs = brsIndicatorValue(S, k, !own);
        // Left out before x moves, so a missing icon leaves no gap. Its slot stays reserved, and
        // the slot numbers of the others do not shift.
        if (ind.Optional && mine <= 0) continue;
        one(k, "abi_square.png", BattleReportIndicatorTint(k, mine, theirs), ind.Picture);
    }
    // The picture for assault stands for all values other than 0, 1 and 2, just as the tint falls
    // to red for them.
    const int32_t posture = own ? S.Rows[bsrOwnPosture] : S.Rows[bsrOppPosture];
    const char* posturePicture = posture == 0   ? "BR-indic_offensive.png"
                                 : posture == 1 ? "BR-indic_defensive.png"
                                 : posture == 2 ? "BR-indic_passive.png"
                                                : "BR-indic_assault.png";
    one(brsPostureSlot, "abi_square.png", BattleReportIndicatorTint(brsPostureSlot, posture, 0),
        posturePicture);
    // One empty place separates the posture from the abilities.
    x += spacing;
    const size_t shown = std::min(abilities.size(), size_t{brsMaxAbilities});
    for (size_t i = 0; i < shown; ++i) {
        const TAbiDef* a = AbiDefs().At(abilities[i]);
        // An unknown ability takes no room on the screen, but the slot is counted by list index.
        // The later abilities thus keep the slots by which indicatorTip() finds them.
        if (!a) {
            LogThingOnce({brsWhere, "Ability out of range", abilities[i]}, lsError);
            continue;
        }
        one(12 + static_cast<int32_t>(i), "abi_circle.png", a->Color, a->ImageID);
    }
}

void TScreenReport::landscape() {
    const TRegionDef* region = RegionDefs().At(Region);
    const int32_t terrainType = region ? region->GetTerrainType() : -1;
    // May be null when the region is unknown; the landscape picture is then left out and the
    // weather name empty, unless the weather itself is unknown.
    const TTerrainDef* terrain = TerrainDefs().At(terrainType);
    int32_t weather = S.Rows[bsrWeather];
    // The value -1 is allowed and means unknown weather. Anything else outside 0 to 4 is logged
    // once and treated the same way.
    if (weather < -1 || weather > 4) {
        LogThingOnce({brsWhere, "Weather out of range", weather}, lsError);
        weather = -1;
    }
    int32_t x = 0, y = 0;
    if (terrain && point(33, x, y)) {
        // The landscape is a thing of its own and not a part of the report's, so it needs absolute
        // coordinates. It is placed one Z step lower than the report.
        AddGME(Frame.Things, Thing.X + x, Thing.Y + y, Thing.GetUID(), 255, 255, 255, 255, true, -1,
               Thing.FrontEndUID, Thing.Z - 1, Thing.SubspaceUID, 225,
               terrain->GetImageName(weather), "{None}", -1, -1);
    }
    pictureAt(13, TGameSim::GetWeatherImage(weather));
    const std::string name = weather == -1 ? Localize("strUnknown")
                             : terrain     ? terrain->GetWeatherName(weather)
                                           : std::string();
    label(72, name);
}

// Draws one list as a row of model pictures broken into two lines, with a number for each. Without
// both the picture point and the number point the whole row is left out.
void TScreenReport::pictureRow(int32_t list, int32_t row, bool own, int32_t start, int32_t count) {
    int32_t px = 0, py = 0, cx = 0, cy = 0;
    if (!point(start, px, py) || !point(count, cx, cy)) return;
    // Sorted in a copy, as the summary is read again at the next frame and must keep its order.
    TBattleDoubleList sorted = S.Lists[static_cast<size_t>(list)];
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        // Greatest number first, and on equal numbers the higher UID. The pairs (12, 5), (40, 9)
        // and (17, 5) come out as 40, 17, 12.
        return a.second != b.second ? a.second > b.second : a.first > b.first;
    });
    TGameSim& game = g();
    const int32_t perRow = game.ReportModelCols;
    const TFactionDef* side = own ? Own : Opp;
    const std::string back = str(21);
    const int32_t gap = Def.GetParam(0, false), lineGap = Def.GetParam(5, false);
    int32_t dx = 0, dy = 0, slot = 0;
    for (const auto& [uid, number] : sorted) {
        // Each row has this many cells and no more; the smallest numbers are the ones dropped.
        if (slot >= perRow) break;
        const TModel* m = model(uid);
        // An unknown model uses up no cell, so the pictures close up.
        if (!m) continue;
        const std::string& image = m->GetImageID();
        const int32_t w = GetImageWidth(image), h = GetImageHeight(image);
        uint32_t tint = m->Color;
        // A model whose nation tag does not occur in the side's native tags takes the side's
        // colour; the others keep their own.
        if (side && side->NativeTag.find(m->NationTag) == std::string::npos) tint = side->Color;
        // The picture is placed by its centre. With px at 400, dx at 60 and a width of 40 the own
        // one stands at 320 and the opponent's at 480.
        const int32_t x = own ? px - dx - w / 2 : px + dx + w / 2;
        const int32_t y = py + dy - h / 2;
        // The rows lie one after the other in a single run: with 10 columns, row 3 and slot 4 make
        // cell 34. The tooltip works out the cell in the same way, so both formulas must stay
        // alike.
        const int32_t cell = row * perRow + slot;
        const int32_t cellUID = game.ReportModelUIDs[cell];
        const bool water = !Land;
        bool suits = water ? m->Kind != 0 : m->Kind != 2;
        if (water && list == 0 && m->Kind == 0 &&
            (m->HasAttribute("*CanFireWater*") || m->HasAttribute("*CanAssaultWater*")))
            suits = true;
        // The background marks models whose kind suits the battle's ground; the model's own
        // picture is drawn either way.
        if (suits) picture(back, x, y, cellUID)->Color = tint;
        picture(image, x, y, cellUID)->Color = tint;
        // Tells tooltips() which model this cell's UID stands for in this frame.
        game.ReportModelValues[static_cast<size_t>(cell)] = uid;
        Thing.AddText("x" + IntToText(number), "0", own ? cx - dx : cx + dx, cy + h + dy,
                      ThingOpaqueBlack, false, ThingOpaqueBlack, 0, 100, false);
        dx += w + gap;
        // The first half of the cells fills the upper line. With 10 columns slot 4 ends it, and
        // slots 5 to 9 start again from the side. The drop to the lower line uses the height of
        // the picture just drawn.
        if (slot == (perRow - 1) / 2) {
            dx = 0;
            dy = h + lineGap;
        }
        ++slot;
    }
}

void TScreenReport::leaderRow(bool own) {
    int32_t px = 0, py = 0;
    if (!point(own ? 51 : 52, px, py)) return;
    int32_t mx = 0, my = 0;
    const bool marks = point(own ? 45 : 49, mx, my);
    // A copy, because the own leaders are sorted in place below. The opponent's leaders stay in
    // the summary's order.
    std::vector<int32_t> leaders = own ? S.OwnLeaders : S.OppLeaders;
    if (own) {
        // Highest rank first, then the least senior, then the highest UID.
        const auto key = [](int32_t uid) {
            const TModel* m = Models().Find(uid);
            // Rank weighs in thousands, so seniority decides between equal ranks: rank 4 with
            // seniority 200 gives 4300, and with 350 gives 4150. Rank 3 with seniority 10 comes
            // after both with 3490. An unknown model counts 0.
            return m ? int64_t{m->LeaderRank} * 1000 - m->Seniority + 500 : int64_t{0};
        };
        std::stable_sort(leaders.begin(), leaders.end(), [&](int32_t a, int32_t b) {
            const int64_t ka = key(a), kb = key(b);
            return ka != kb ? ka > kb : a > b;
        });
    }
    TGameSim& game = g();
    const int32_t row = own ? brsOwnLeaderRow : brsOppLeaderRow;
    const int32_t perRow = game.ReportModelCols;
    const int32_t main = own ? S.Rows[bsrOwnCommander] : S.Rows[bsrOppCommander];
    const std::string& text = own ? S.OwnLeadersText : S.OppLeadersText;
    const std::vector<int32_t>& lost = own ? S.OwnLeadersLost : S.OppLeadersLost;
    const std::string back = str(21), mark = str(22);
    const int32_t gap = Def.GetParam(0, false), lineGap = Def.GetParam(5, false);
    int32_t dx = 0, dy = 0, slot = 0;
    // The limit applies before the main leader is skipped, so he takes up one of the eight places
    // when he is among them.
    const size_t looked = std::min(leaders.size(), size_t{brsMaxLeaders});
    for (size_t n = 0; n < looked && slot < perRow; ++n) {
        const int32_t uid = leaders[n];
        // The main leader already has his portrait and name elsewhere on the screen.
        if (uid == main) continue;
        const TModel* m = model(uid);
        if (!m) continue;
        // This is the rank at the battle. If the model's rank now differs, its own picture would
        // show the wrong one, so a symbol for the earlier rank is drawn.
        const int32_t rank = BattleReportLeaderValues(text, uid)[3];
        const std::string image = rank == m->LeaderRank
                                      ? m->GetImageID()
                                      : TGameSim::GetLeaderSymbolImage(m->LandLeader, rank);
        const int32_t w = GetImageWidth(image), h = GetImageHeight(image);
        // Kept as an offset and not a position, because the lost mark uses it again from a
        // different starting point.
        const int32_t xOff = own ? -dx - w / 2 : dx + w / 2;
        const int32_t cell = row * perRow + slot;
        const int32_t cellUID = game.ReportModelUIDs[cell];
        // The background is for leaders who can command where the battle was fought: land leaders
        // on land, naval leaders at sea.
        if ((m->LandLeader && Land) || (m->NavalLeader && !Land))
            picture(back, px + xOff, py + dy - h / 2, cellUID)->Color = m->Color;
        picture(image, px + xOff, py + dy - h / 2, cellUID)->Color = m->Color;
        game.ReportModelValues[static_cast<size_t>(cell)] = uid;
        // The mark carries the UID of the cell too, so the tooltip also appears when the mouse is
        // over the mark.
        if (marks && std::find(lost.begin(), lost.end(), uid) != lost.end())
            picture(mark, mx + xOff, my + dy - h / 2, cellUID);
        dx += w + gap;
        if (slot == (perRow - 1) / 2) {
            dx = 0;
            dy = h + lineGap;
        }
        ++slot;
    }
}

// Finds what the mouse is over by its UID: first the single slots, then the two indicator rows,
// then the model cells. A negative UID means nothing is pointed at.
void TScreenReport::tooltips() {
    TGameSim& game = g();
    const int32_t picked = game.MouseOverUID;
    if (picked < 0) return;
    const auto& r = S.Rows;
    const auto two = [](const char* key, int32_t a, int32_t b) {
        return ReplaceMarkers(Localize(key), {IntToText(a), IntToText(b)});
    };
    std::string tip;
    const int32_t slot = game.ReportSlotUIDs.IndexOf(picked);
    if (slot == brsPowerSlot) {
        tip = two("strCbtPowBalance", r[bsrOwnPower], r[bsrOppPower]);
    } else if (slot == brsHitsSlot) {
        tip = two("strCbtHitBalance",
                  SaturatingAdd(r[bsrHitsInflictedFire], r[bsrHitsInflictedAssault]),
                  SaturatingAdd(r[bsrHitsSufferedFire], r[bsrHitsSufferedAssault]));
    } else if (slot == brsFireSlot) {
        tip = two("strCbtHeartsHitFire", r[bsrHitsInflictedFire], r[bsrHitsSufferedFire]);
    } else if (slot == brsCloseSlot) {
        tip = two("strCbtHeartsHitClose", r[bsrHitsInflictedAssault], r[bsrHitsSufferedAssault]);
    } else if (slot >= 0 && slot <= 8) {
        static constexpr std::array<const char*, 9> keys{
            "strCbtIndicSupply",    "strCbtIndicAmmo",   "strCbtIndicSurprise",
            "strCbtIndicCs",        "strCbtIndicTrench", "strCbtIndicMarch",
            "strCbtIndicPrisoners", "strCbtIndicRouted", "strCbtIndicWSUCapt"};
        // On water slot 3 holds the wind and not the structure, so its key is swapped.
        tip = Localize(slot == 3 && !Land ? "strCbtIndicWind" : keys[static_cast<size_t>(slot)]);
    } else if (const int32_t a = game.ReportSideAUIDs.IndexOf(picked); a >= 0) {
        tip = indicatorTip(a, true);
    } else if (const int32_t b = game.ReportSideBUIDs.IndexOf(picked); b >= 0) {
        tip = indicatorTip(b, false);
    } else if (int32_t row = -1, col = -1; game.FindReportModelUID(picked, row, col)) {
        const int32_t cell = row * game.ReportModelCols + col;
        const int32_t uid = game.ReportModelValues[static_cast<size_t>(cell)];
        // The cell is checked for a negative value and looked up without logging; a model that is
        // not found just gives no tooltip.
        if (const TModel* m = uid >= 0 ? Models().Find(uid) : nullptr) tip = modelTip(*m);
    }
    if (!tip.empty()) ShowToolTip(Frame.Things, {tip}, false, Frame.View);
}

// Splits a side's slots as indicators() filled them: 0 to 10 are the comparisons, 11 is the
// posture and from 12 on come the abilities.
std::string TScreenReport::indicatorTip(int32_t slot, bool own) const {
    if (slot < brsPostureSlot) {
        const TBrsIndicator& ind = brsIndicators[static_cast<size_t>(slot)];
        return ReplaceMarkers(Localize(own ? ind.OwnKey : ind.OppKey),
                              {IntToText(brsIndicatorValue(S, slot, own))});
    }
    if (slot == brsPostureSlot) {
        static constexpr std::array<std::array<const char*, 2>, 4> postures{{
            {"strCbtIndicPosAssOwn", "strCbtIndicPosAssOpp"},
            {"strCbtIndicPosOffOwn", "strCbtIndicPosOffOpp"},
            {"strCbtIndicPosDefOwn", "strCbtIndicPosDefOpp"},
            {"strCbtIndicPosPasOwn", "strCbtIndicPosPasOpp"},
        }};
        const int32_t posture = own ? S.Rows[bsrOwnPosture] : S.Rows[bsrOppPosture];
        // The table starts with the assault at -1, hence the shift by one below. A posture outside
        // -1 to 2 has no text, and an empty tip is not shown.
        if (posture < -1 || posture > 2) return {};
        return Localize(postures[static_cast<size_t>(posture + 1)][own ? 0 : 1]);
    }
    const std::vector<int32_t>& abilities = own ? S.OwnLeaderAbilities : S.OppLeaderAbilities;
    // Slots below 12 have been dealt with above, so the difference cannot go below zero. The list
    // may be shorter than the slots, which the next line checks.
    const auto at = static_cast<size_t>(slot - 12);
    const TAbiDef* a = at < abilities.size() ? AbiDefs().At(abilities[at]) : nullptr;
    return a ? a->Text : std::string();
}

std::string TScreenReport::modelTip(const TModel& m) const {
    const auto rating = [&](const char* key, int32_t value) {
        return Localize(key) + " " + IntToText(value);
    };
    if (m.IsLeader()) {
        // Each rating is the better of the two sides' values for the model.
        const std::array<int32_t, 5> a = BattleReportLeaderValues(S.OwnLeadersText, m.UID);
        const std::array<int32_t, 5> b = BattleReportLeaderValues(S.OppLeadersText, m.UID);
        return m.Name + " (" + rating("strStrategic", std::max(a[0], b[0])) + ", " +
               rating("strOffensive", std::max(a[1], b[1])) + ", " +
               rating("strDefensive", std::max(a[2], b[2])) + ")";
    }
    return m.Name + ", " + FamilyToText(m.Family) + " (" + rating("strOffFire", m.OffFire) + ", " +
           rating("strDefFire", m.DefFire) + ", " + rating("strQuality", m.TQ) + ")";
}

// Chooses the battle to show, from the replay or from the selected message, and then draws it. The
// hold belongs to the caller, so it lasts beyond this function, even when the drawing throws.
void screenReportBody(TExportFrame& frame, int32_t& step, std::optional<THoldGuard>& hold) {
    TGameStatesHandler& states = GameStates();
    if (!states.IsBattleReport()) return;
    if (states.IsTutorWin()) states.OutState(stTutorWin);
    // An open battle log only suspends the drawing; the report's state stays set.
    if (states.IsBattleLog()) return;
    TGameSim& game = frame.Sim;
    TScreenReportState& memory = brsState();
    const TBattleSummary* shown = nullptr;
    int32_t day = 0;
    // A replay bypasses the remembered message and its copy, so both are still there when the
    // replay ends. It takes no hold on the host.
    if (states.IsReplay()) {
        if (!game.ReplaySummary) {
            LogThingOnce({brsWhere, "Replay Mode : No Battle found!"}, lsError);
            return;
        }
        shown = game.ReplaySummary;
        const TReplayItem* item = BtlReportReplayItem(game);
        // Without a replay item the replay's own day is shown.
        day = item ? item->Day : game.ReplayDay;
    } else {
        // Copying the pointer keeps the message alive for the whole frame, even if another one is
        // selected meanwhile.
        const std::shared_ptr<const TGameEvent> message = game.SelMessage;
        // Told once while it lasts, whatever the pointer rests on.
        if (!message) {
            LogThingOnce({brsWhere, "No message selected"}, lsError);
            states.SetBattleReport(false);
            return;
        }
        // With a message present again, the next time one is missing will be told anew.
        RearmThingLog({brsWhere, "No message selected"});
        // Tested before the text is read, so a message of another kind never reaches the summary
        // or replaces the remembered one.
        if (!BtlReportIsBattleKind(message->Kind) || message->Detail.empty()) {
            states.SetBattleReport(false);
            return;
        }
        // No day is stepped while the report is drawn during a turn.
        if (THost* host = GameHost(); host && host->Busy()) hold.emplace(host);
        // The battle is read once a message (and again when the report is
        // opened afresh), never every frame.
        if (states.NewBattleReport || memory.Message != message) {
            // Stored whether or not the reading succeeds, so the verdict below belongs to this
            // message.
            memory.Message = message;
            memory.Readable = memory.Copy.UnSerialize(message->Detail);
            states.NewBattleReport = 0;
        }
        if (!memory.Readable) {
            states.SetBattleReport(false);
            return;
        }
        shown = &memory.Copy;
        day = message->Extra2;
    }
    TThing* thing = ScreenThing(fnBattleReport, true);
    const TFrontEndDef* def = ScreenDef(fnBattleReport);
    // Without the screen's thing or its definition nothing can be placed; the state is left as it
    // is, and the next frame tries again.
    if (!thing || !def) return;
    TScreenReport report{frame, *thing, *def, *shown, day, step};
    report.draw();
}

}  // namespace

// Runs the drawing under a guard. The step counter lives out here so that it can still be read
// after the body has been left by an exception.
void ExportBattleReport(TExportFrame& frame) {
    int32_t step = 0;
    // Declared first, so that it is released after the guard has caught
    // whatever the drawing threw: the counter is back on every path.
    std::optional<THoldGuard> hold;
    GuardedOnce(brsWhere, brsState().Failure, step, [&] { screenReportBody(frame, step, hold); });
}

}  // namespace TGameSimExport
