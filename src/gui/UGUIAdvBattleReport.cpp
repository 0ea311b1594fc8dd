/*
 * Fills the advanced battle report in one of three views: the result, the start, or a single
 * round. Update does the work: it reads the summary, finds the last round, rebuilds the unit lists
 * and then fills background, totals, rows, indicators and plans. Scrolling or choosing a view
 * changes the view state and runs it again. Its order matters, because LastRound, roundCounts_ and
 * the lists feed the later stages. Slots 1 to RowsPerSide show the first side, which is side 1 in
 * the log; the slots after them show side 0.
 */
#include "gui/UGUIAdvBattleReport.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "factionmods/UGameEvent.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UBattlePlanDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "gui/UGUIControls.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"

namespace {

constexpr const char* abrForm = "GUIAdvBattleReport";
constexpr const char* abrNothing = "NothingBitmap.bmp";
constexpr const char* abrHits = "abi_Beloved.png";
constexpr const char* abrCohesion = "abi_CohesionBonus.png";
// Puts the form's name and a dot before a control's name. An index, when given, is added at the
// end, so ("btn_State", 0) names the same control as "btn_State0".
constexpr TGUIControlNames abrName{abrForm};

constexpr uint32_t abrBlack = MakeColor(0, 0, 0, 255);
constexpr uint32_t abrRed = MakeColor(255, 0, 0, 255);
constexpr uint32_t abrTooltipText = MakeColor(244, 226, 171, 255);

// A storage value's integer field (1 from the left); 0 when empty.
int32_t abrField(const TOrbMainForm* form, int32_t storage, int32_t field) {
    return ExtractFieldInt(GUIStorageText(form, storage), field, '|', false, 0);
}
std::string abrTwoDigits(int32_t n) {
    // 7 becomes "07" and 12 stays "12", which is how the event pictures and their texts are
    // numbered.
    return (n < 10 ? "0" : "") + std::to_string(n);
}
// "GUIAdvBattleReport.img" + j + "Flag" + s.
std::string abrEventName(int32_t place, int32_t slot) {
    return abrName("img" + std::to_string(place) + "Flag" + std::to_string(slot));
}
// "GUIAdvBattleReport.imgEltPortrait" + s + k: the slot and the index
// joined without a separator.
std::string abrPortraitName(int32_t slot, int32_t k) {
    return abrName("imgEltPortrait" + std::to_string(slot) + std::to_string(k));
}
void abrCaption(const std::string& name, const std::string& text) {
    if (TOrbLabel* l = GUILabel(name)) l->SetCaption(text);
}
void abrImage(const std::string& name, const std::string& picture, bool required = true) {
    if (TOrbImage* i = GUIImage(name, required)) i->SetImage(picture);
}
// The image emptied, without a hint.
void abrBlank(const std::string& name) {
    if (TOrbImage* i = GUIImage(name)) {
        i->SetImage(abrNothing);
        i->SetHint("");
    }
}

// The picture of a model's element: "Army" (land kind) or "Fleet" and the
// model's portrait from its first "_" on.
std::string abrElementPicture(const TModel& m) {
    const std::string portrait = m.GetPortrait();
    // For a land model, a portrait "Unit_FRA" gives "Army_FRA". A portrait without an underscore
    // is added whole after the prefix.
    const size_t cut = portrait.find('_');
    return std::string(m.Kind == 0 ? "Army" : "Fleet") +
           (cut == std::string::npos ? portrait : portrait.substr(cut));
}
std::string abrRatings(const TBattleLogUnitInfo& e) {
    // Ratings of 3, 2 and 1 read " (3-2-1)", in the order strategic, offensive, defensive.
    return " (" + std::to_string(e.LeaderStrategic) + "-" + std::to_string(e.LeaderOffensive) +
           "-" + std::to_string(e.LeaderDefensive) + ")";
}
bool abrLoneLeader(const TBattleLogUnitInfo& e) {
    // With more than one element the leader belongs to a real unit, which keeps its row.
    // BtlReportCalcResultActivity applies the same test to the result totals, so the two have to
    // stay alike.
    return e.LeaderModel != -1 && e.ElementCount <= 1;
}

std::string abrTooltipTag() {
    return ColorTag(abrTooltipText);
}
std::string abrFavourableTag() {
    // The colour name is a text key: Localize looks up the colour text, and the tag is made from
    // that.
    return ColorTextTag(Localize("$colAlmondGreen2"));
}
std::string abrUnfavourableTag() {
    return ColorTextTag(Localize("$colTomato"));
}
std::string abrVerdict(bool good) {
    return good ? abrFavourableTag() : abrUnfavourableTag();
}

// A unit's tooltip of what it inflicted and suffered, coloured from the
// unit's point of view.
std::string abrUnitTooltip(int32_t hi, int32_t ci, int32_t hs, int32_t cs) {
    const std::string t = abrTooltipTag();
    // One verdict colours both the inflicted and the suffered line of a pair, and a tie counts as
    // favourable. With 12 hits inflicted and 9 suffered, both hit lines get the favourable colour.
    const std::string hits = abrVerdict(hi >= hs), coh = abrVerdict(ci >= cs);
    return t + Localize("strGUIBRD_TTSumUnit_DoneHits") + hits + std::to_string(hi) + "\xA7" + t +
           Localize("strGUIBRD_TTSumUnit_DoneCoh") + coh + std::to_string(ci) + "\xA7" + t +
           Localize("strGUIBRD_TTSumUnit_RecHits") + hits + std::to_string(hs) + "\xA7" + t +
           Localize("strGUIBRD_TTSumUnit_RecCoh") + coh + std::to_string(cs) + "\xA7\xA7";
}

int32_t abrSumCounts(const TBattleDoubleList& list) {
    int32_t sum = 0;
    // The counts are added over all models of the list, and the sum stops at the integer limit
    // instead of wrapping.
    for (const auto& [model, count] : list) sum = SaturatingAdd(sum, count);
    return sum;
}

// The eighteen combat indicators: the two images' control names, the
// pictures and hints when on and when off.
struct TAbrIndicator {
    const char* Own;
    const char* Enm;
    const char* OnImage;
    const char* OffImage;
    const char* OnHint;
    const char* OffHint;
};
constexpr TAbrIndicator abrSupply{"imgSupplyOwn",
                                  "imgSupplyEnm",
                                  "BR-supply_on.png",
                                  "BR-supply_off.png",
                                  "strGUI_ABR_CbtIndicSupply",
                                  "strGUI_ABR_CbtIndicSupplyFail"};
constexpr TAbrIndicator abrAmmo{"imgAmmoOwn",
                                "imgAmmoEnm",
                                "BR-ammo_on.png",
                                "BR-ammo_off.png",
                                "strGUI_ABR_CbtIndicAmmo",
                                "strGUI_ABR_CbtIndicAmmoFail"};
constexpr TAbrIndicator abrSurpriseLand{"imgSurpriseOwn",
                                        "imgSurpriseEnm",
                                        "BR-ambush_on.png",
                                        "BR-ambush_off.png",
                                        "strGUI_ABR_CbtIndicSurprise",
                                        "strGUI_ABR_CbtIndicSurpriseFail"};
// Uses the same two images as abrSurpriseLand, so one battle can show the land or the sea form,
// not both.
constexpr TAbrIndicator abrSurpriseSea{"imgSurpriseOwn",
                                       "imgSurpriseEnm",
                                       "BR-navalsurprise_on.png",
                                       "BR-navalsurprise_off.png",
                                       "strGUI_ABR_CbtIndicSurprise",
                                       "strGUI_ABR_CbtIndicSurpriseFail"};
constexpr TAbrIndicator abrCityscape{"imgCityscapeOwn",       "imgCityscapeEnm",
                                     "BR-city_on.png",        "BR-city_off.png",
                                     "strGUI_ABR_CbtIndicCs", "strGUI_ABR_CbtIndicCsFail"};
// Shares its images with abrCityscape: at sea the wind stands where the city is shown on land.
constexpr TAbrIndicator abrWind{"imgCityscapeOwn",         "imgCityscapeEnm",
                                "BR-navalweather_on.png",  "BR-navalweather_off.png",
                                "strGUI_ABR_CbtIndicWind", "strGUI_ABR_CbtIndicWindFail"};
constexpr TAbrIndicator abrTrench{"imgEntrenchOwn",
                                  "imgEntrenchEnm",
                                  "BR-entranch_on.png",
                                  "BR-entranch_off.png",
                                  "strGUI_ABR_CbtIndicTrench",
                                  "strGUI_ABR_CbtIndicTrenchFail"};
constexpr TAbrIndicator abrMarch{"imgMarchOwn",
                                 "imgMarchEnm",
                                 "BR-march_on.png",
                                 "BR-march_off.png",
                                 "strGUI_ABR_CbtIndicRetreat",
                                 "strGUI_ABR_CbtIndicRetreatNone"};
constexpr TAbrIndicator abrPrisoners{"imgPrisonerOwn",
                                     "imgPrisonerEnm",
                                     "BR-prisoners_on.png",
                                     "BR-prisoners_off.png",
                                     "strGUI_ABR_CbtIndicPrisoners",
                                     "strGUI_ABR_CbtIndicPrisonersFail"};
constexpr TAbrIndicator abrRout{"imgRoutOwn",
                                "imgRoutEnm",
                                "BR-rout_on.png",
                                "BR-rout_off.png",
                                "strGUI_ABR_CbtIndicRouted",
                                "strGUI_ABR_CbtIndicRoutedFail"};
constexpr TAbrIndicator abrCapture{"imgWSUOwn",
                                   "imgWSUEnm",
                                   "BR-capture_on.png",
                                   "BR-capture_off.png",
                                   "strGUI_ABR_CbtIndicWSUCapt",
                                   "strGUI_ABR_CbtIndicWSUCaptFail"};
// One entry for each pair of images is enough for clearing. abrSurpriseSea and abrWind are left
// out because their images are reached through abrSurpriseLand and abrCityscape.
constexpr const TAbrIndicator* abrAllIndicators[] = {&abrSupply,    &abrAmmo,   &abrSurpriseLand,
                                                     &abrCityscape, &abrTrench, &abrMarch,
                                                     &abrPrisoners, &abrRout,   &abrCapture};

// One side's indicator image: on or off, the hint's markers filled.
void abrShowIndicator(const char* control, bool on, const TAbrIndicator& ind,
                      const std::vector<std::string>& values) {
    TOrbImage* i = GUIImage(abrName(control));
    if (!i) return;
    i->SetImage(on ? ind.OnImage : ind.OffImage);
    // The values go into the "on" hint alone; the "off" hint is shown as it stands.
    i->SetHint(on ? ReplaceMarkers(Localize(ind.OnHint), values) : Localize(ind.OffHint));
}
void abrShowPair(const TAbrIndicator& ind, int32_t first, int32_t second) {
    // A count above zero switches the image on and also fills the hint's marker. Zero and negative
    // counts show the "off" picture.
    abrShowIndicator(ind.Own, first > 0, ind, {std::to_string(first)});
    abrShowIndicator(ind.Enm, second > 0, ind, {std::to_string(second)});
}
void abrShowSumPair(const TAbrIndicator& ind, int32_t first1, int32_t first2, int32_t second1,
                    int32_t second2) {
    // The sum decides whether the image is on, but the hint gets the two counts separately. Counts
    // of 2 and 0 light the image and fill the markers with 2 and 0.
    abrShowIndicator(ind.Own, SaturatingAdd(first1, first2) > 0, ind,
                     {std::to_string(first1), std::to_string(first2)});
    abrShowIndicator(ind.Enm, SaturatingAdd(second1, second2) > 0, ind,
                     {std::to_string(second1), std::to_string(second2)});
}

}  // namespace

// ---- Life cycle ---------------------------------------------------------------------------

TGUIAdvBattleReport::TGUIAdvBattleReport() {
    Form = GUIForm(abrForm);
    // Created before the check for the form, so Data exists even when the module has no such form.
    Data = std::make_unique<TBtlReportData>();
    ShowSummary = true;
    if (!Form) return;
    Form->ScrollVisibleRows = RowsPerSide;
    Form->OnScrollUp = [this](TOrbDxComponent&) { OnScrollUp(); };
    Form->OnScrollDown = [this](TOrbDxComponent&) { OnScrollDown(); };
    Form->OnScrollChange = [this](TOrbDxComponent&) { OnScrollChange(); };
    // A negative number in the form counts as no element images at all.
    ElementsPerRow = std::max(0, abrField(Form, 4, 1));
    MaxRounds = BtlReportMaxRounds(nullptr);
    // Each background falls back to the form's own back image.
    const std::string& backgrounds = GUIStorageText(Form, 14);
    // The order of these pointers matches the fields of the storage text: field 1 is land, field 2
    // naval, field 3 entrenched.
    std::string* fields[] = {&LandBackground, &NavalBackground, &EntrenchedBackground};
    for (int32_t n = 0; n < 3; ++n) {
        *fields[n] = ExtractField(backgrounds, n + 1, '|', false);
        if (fields[n]->empty()) *fields[n] = Form->BackImage;
    }
    TOrbGraphicButton* menu = GUIButton(abrName("btn_StateMenu"));
    if (menu) {
        menu->Left = abrField(Form, 8, 1);
        menu->Top = abrField(Form, 8, 2);
        menu->OnClick = [this](TOrbDxComponent&) { OnClickStateMenu(); };
    }
    // The buttons are looked up by number until one is missing, so their numbers must run from 0
    // without a gap.
    for (int32_t k = 0;; ++k) {
        TOrbGraphicButton* b = GUIButton(abrName("btn_State", k), false);
        if (!b) break;
        if (menu) {
            // The sub-buttons are laid out from the menu button in steps taken from the form. With
            // the menu at 100 and a step of 30, button 2 lands at 160.
            b->Left = k * abrField(Form, 9, 1) + menu->Left;
            b->Top = k * abrField(Form, 9, 2) + menu->Top;
        }
        b->Tag = k;
        b->OnClick = [this, k](TOrbDxComponent&) { OnClickStateSubButton(k); };
        // Hint texts are asked for only up to 7, the same limit that OnClickStateSubButton sets
        // for a valid choice.
        b->SetHint(k <= 7 ? Localize("strGUI_ABR_Round" + std::to_string(k)) : "ERROR");
    }
    // The combat-event images of every slot, as far as the form has them.
    for (int32_t s = 1; s <= SlotCount; ++s)
        for (int32_t j = 1; j <= EventCount; ++j) {
            TOrbImage* i = GUIImage(abrEventName(j, s), false);
            // Leaves the inner loop only, so a slot with fewer images does not stop the slots
            // after it from being placed.
            if (!i) break;
            const bool first = s <= RowsPerSide;
            // Field 1 is the spacing, and field 2 or 3 is the left edge of the side. With a
            // spacing of 20 and an edge of 300, the third image stands at 340.
            i->Left = abrField(Form, 10, first ? 2 : 3) + (j - 1) * abrField(Form, 10, 1);
            // Both sides share the same row heights: slot RowsPerSide + 1 reads field 1 again.
            i->Top = abrField(Form, 11, first ? s : s - RowsPerSide);
        }
    if (TOrbGraphicButton* b = GUIButton(abrName("btnSwitch"), false)) {
        b->OnClick = [this](TOrbDxComponent&) { OnSwitchClick(); };
        b->SetHint(Localize("strSwitchToBtlSummaryHint"));
    }
}

void TGUIAdvBattleReport::Init() {
    TGUIWindow::Init();
    // Hiding does not depend on LastRound, so it is correct here although LastRound is reset
    // further down.
    setStateButtonsVisible(false);
    RowOffset = 0;
    if (Form) Form->SetScrollPos(0);
    // -1 means that no round is chosen; Update then sets both round counts to 0.
    ShownRound = -1;
    LastRound = 0;
    State = vwResult;
    ChosenStateButton = 0;
    clearHeader();
    for (int32_t i = 1; i <= IndicatorRows; ++i) {
        abrImage(abrName("img" + std::to_string(i) + "FlagOwn"), abrNothing);
        abrImage(abrName("img" + std::to_string(i) + "FlagEnm"), abrNothing);
    }
    // Update calls Init only while this is false. The chosen view and the scroll position
    // therefore survive later updates, until UnInit clears the flag.
    Initialized = true;
}

void TGUIAdvBattleReport::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    Initialized = false;
    // Forgetting what has been logged lets the next opening report the same trouble once more.
    factionLogged_ = false;
    dataLogged_.clear();
}

void TGUIAdvBattleReport::logDataOnce(const std::string& what, int32_t value) {
    // The value is part of the key, so the same message with another value gets its own line.
    // Update runs again on scrolling and on each change of view, and would otherwise repeat the
    // line every time.
    const std::string key = what + "|" + std::to_string(value);
    if (std::find(dataLogged_.begin(), dataLogged_.end(), key) != dataLogged_.end()) return;
    dataLogged_.push_back(key);
    AddToLog({"TGUIAdvBattleReport.Update", what, value}, lsError, loPadFirst, MainChannel);
}

void TGUIAdvBattleReport::clearHeader() {
    for (const char* c :
         {"lbBattleLogTitle", "lbWeatherType", "lbLeftLeaderName", "lbRightLeaderName"})
        abrCaption(abrName(c), "");
    for (const char* c : {"imgLeftPortrait", "imgRightPortrait"})
        if (TOrbImage* i = GUIImage(abrName(c))) i->Clear();
}

void TGUIAdvBattleReport::setStateButtonsVisible(bool visible) {
    // Showing offers the result, the start and each round fought.
    for (int32_t k = 0;; ++k) {
        TOrbGraphicButton* b = GUIButton(abrName("btn_State", k), false);
        if (!b) break;
        // Button 0 is the result, button 1 the start, and button k from 2 on is round k - 2. With
        // LastRound 2, buttons 0 to 4 appear; with LastRound -1, only the first two do.
        b->Visible = visible && k <= LastRound + 2;
    }
}

// ---- Handlers ------------------------------------------------------------------------------

void TGUIAdvBattleReport::OnScrollUp() {
    RowOffset = std::max(0, RowOffset - RowsPerSide);
    if (Form) Form->SetScrollPos(RowOffset);
    GUIPlaySound("$sndTick");
    Update();
}

void TGUIAdvBattleReport::OnScrollDown() {
    // The furthest offset is the one that fills the page for the longer side. With six rows a side
    // and lists of 15 and 8 entries that is 9, so a step down from 6 stops at 9 and not at 12. The
    // outer max keeps short lists at 0.
    const int32_t last = std::max(CountShown(true) - RowsPerSide, CountShown(false) - RowsPerSide);
    RowOffset = std::max(0, std::min(RowOffset + RowsPerSide, last));
    if (Form) Form->SetScrollPos(RowOffset);
    GUIPlaySound("$sndTick");
    Update();
}

void TGUIAdvBattleReport::OnScrollChange() {
    Update();
}

void TGUIAdvBattleReport::OnClickStateMenu() {
    GUIPlaySound("$sndGUIObjSmallClick");
    // Whether button 0 is visible tells whether the menu is open, so no separate flag has to be
    // kept in step. Without that button a click always opens the menu.
    TOrbGraphicButton* first = GUIButton(abrName("btn_State0"));
    setStateButtonsVisible(!(first && first->Visible));
}

void TGUIAdvBattleReport::OnClickStateSubButton(int32_t tag) {
    GUIPlaySound("$sndGUIObjSmallClick");
    setStateButtonsVisible(false);
    // A refused tag changes neither the view nor the round; Update then draws the same view again.
    if (tag < 0 || tag > 7) {
        AddToLog({"TGUIAdvBattleReport.OnClickStateSubButton", "Invalid value for state", tag},
                 lsWarning, loPadFirst, MainChannel);
    } else {
        ChosenStateButton = tag;
        // Tag 2 is round 0 and tag 7 is round 5. The other two views set ShownRound to -1.
        State = tag == 0 ? vwResult : tag == 1 ? vwStart : vwRound;
        ShownRound = tag >= 2 ? tag - 2 : -1;
    }
    Update();
}

void TGUIAdvBattleReport::OnSwitchClick() {
    ShowSummary = true;
    GameStates().SetGUIAdvBattleReport(true);
}

// ---- Lists ---------------------------------------------------------------------------------

void TGUIAdvBattleReport::rebuildLists(const TBattleLog& log) {
    for (const bool first : {true, false}) {
        const int32_t side = first ? 1 : 0;
        auto& start = first ? FirstStartList : SecondStartList;
        auto& result = first ? FirstResultList : SecondResultList;
        start.clear();
        result.clear();
        const auto listed = [](const auto& list, int32_t uid) -> TBattleLogUnitInfo* {
            // Units are matched by UID within one side. The returned pointer stays good while the
            // list grows, because the list holds pointers to the entries and not the entries
            // themselves.
            for (const auto& e : list)
                if (e->UnitUID == uid) return e.get();
            return nullptr;
        };
        // Going upwards keeps the first entry found for a unit. One that joins in round 2 is
        // listed with its figures from that round.
        for (int32_t q = 0; q <= LastRound; ++q)
            for (int32_t n = 0, count = log.CountRoundEntries(q, side); n < count; ++n)
                if (const TBattleLogUnitInfo* e = log.GetRoundEntry(n, q, side))
                    if (!listed(start, e->UnitUID))
                        start.push_back(std::make_unique<TBattleLogUnitInfo>(*e));
        // Each unit's aggregate is built on its latest round's entry.
        for (int32_t q = LastRound; q >= 0; --q)
            for (int32_t n = 0, count = log.CountRoundEntries(q, side); n < count; ++n) {
                const TBattleLogUnitInfo* e = log.GetRoundEntry(n, q, side);
                if (!e) continue;
                TBattleLogUnitInfo* a = listed(result, e->UnitUID);
                if (!a) {
                    // The entry is copied because the sums below are written into it; the log
                    // stays as it was.
                    result.push_back(std::make_unique<TBattleLogUnitInfo>(*e));
                    continue;
                }
                // End values take the lowest of the rounds, while inflicted and received values
                // are added up. Ends of 4 and 7 give 4, and 3 and 5 hits inflicted give 8.
                a->EndHits = std::min(a->EndHits, e->EndHits);
                a->EndCohesion = std::min(a->EndCohesion, e->EndCohesion);
                a->HitsInflicted = SaturatingAdd(a->HitsInflicted, e->HitsInflicted);
                a->CohInflicted = SaturatingAdd(a->CohInflicted, e->CohInflicted);
                a->HitsReceived = SaturatingAdd(a->HitsReceived, e->HitsReceived);
                a->CohReceived = SaturatingAdd(a->CohReceived, e->CohReceived);
            }
    }
}

int32_t TGUIAdvBattleReport::CountShown(bool first) const {
    switch (State) {
        case vwRound:
            // These counts were taken by the last Update and belong to ShownRound, so anything
            // that changes the round has to run Update before relying on them.
            return roundCounts_[first ? 0 : 1];
        case vwStart:
            return static_cast<int32_t>((first ? FirstStartList : SecondStartList).size());
        default:
            return static_cast<int32_t>((first ? FirstResultList : SecondResultList).size());
    }
}

const TBattleLogUnitInfo* TGUIAdvBattleReport::shownEntry(const TBattleLog& log, bool first,
                                                          int32_t index) const {
    if (index < 0) return nullptr;
    // In the round view the entry comes straight from the log, with the first side as side 1. In
    // the other views it comes from the lists and is gone after the next rebuildLists.
    if (State == vwRound) return log.GetRoundEntry(index, ShownRound, first ? 1 : 0);
    const auto& list = State == vwStart ? (first ? FirstStartList : SecondStartList)
                                        : (first ? FirstResultList : SecondResultList);
    return index < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(index)].get()
                                                     : nullptr;
}

// ---- Update --------------------------------------------------------------------------------

void TGUIAdvBattleReport::Update() {
    TGUIWindow::Update();
    if (!Form) return;
    // Holds the number of the stage under way. It is written before that stage's work begins and
    // is handed to GUIGuardedFill together with the fill.
    int step = 1;
    GUIGuardedFill("TGUIAdvBattleReport.Update", step, [&] {
        if (!Initialized) Init();
        step = 2;
        int32_t day = 0;
        // The result may point to Summary or to the replay's summary, so everything below works on
        // s and not on Summary.
        const TBattleSummary* shown = BtlReportReadShown(Summary, day);
        // With no battle to show, the controls keep what they held.
        if (!shown) return;
        const TBattleSummary& s = *shown;
        step = 3;
        const TGameSim* game = GameSim();
        Message = game && !GameStates().IsReplay() ? game->SelMessage : nullptr;
        const TBattleLog& log = s.BattleLog;
        step = 4;
        // Must come before rebuildLists, the totals and the state menu, which all run over rounds
        // 0 to LastRound.
        LastRound = BtlReportLastRound(log, MaxRounds);
        // Index 0 is the first side, log side 1, and index 1 is the second side, log side 0.
        roundCounts_ = {ShownRound >= 0 ? log.CountRoundEntries(ShownRound, 1) : 0,
                        ShownRound >= 0 ? log.CountRoundEntries(ShownRound, 0) : 0};
        step = 6;
        rebuildLists(log);
        step = 10;
        // Comes before the check of the factions, so the background fits the battle even when the
        // fill stops there.
        showBackground(s);
        step = 20;
        if (!BtlReportSideDefs(s, "TGUIAdvBattleReport.Update", factionLogged_, LeftFactionDef,
                               RightFactionDef))
            return;
        step = 40;
        // The totals are added onto Data, so without this clearing each update would add the
        // battle once more.
        clearTotals();
        CalculateUnitsActivity(log);
        step = 50;
        updateStateMenu();
        step = 60;
        abrCaption(abrName("lbTitle"), BtlReportTitle(s, LeftFactionDef, day));
        step = 90;
        BtlReportShowLandscape(abrForm, s, nullptr);
        step = 100;
        if (State == vwResult) {
            BtlReportShowPosture(abrName("imgLeftPosture"), s.Rows[bsrOwnPosture], true);
            BtlReportShowPosture(abrName("imgRightPosture"), s.Rows[bsrOppPosture], false);
        } else {
            // The summary holds a single posture for each side, shown with the result and hidden
            // in the other views.
            for (const char* c : {"imgLeftPosture", "imgRightPosture"})
                if (TOrbImage* i = GUIImage(abrName(c))) i->Hide();
        }
        step = 150;
        BtlReportShowCommander(abrName("imgLeftPortrait"), abrName("lbLeftLeaderName"),
                               s.Rows[bsrOwnCommander], LeftFactionDef);
        BtlReportShowCommander(abrName("imgRightPortrait"), abrName("lbRightLeaderName"),
                               s.Rows[bsrOppCommander], RightFactionDef);
        step = 170;
        // Rounds count from 0 inside and from 1 on the screen, so round 0 is titled as round 1.
        abrCaption(abrName("lbRoundNumberTitle"),
                   State == vwStart   ? Localize("strGUI_ABR_DisplayingStart")
                   : State == vwRound ? Localize("strGUIBRD_DisplayingRound") + " " +
                                            std::to_string(ShownRound + 1)
                                      : Localize("strGUI_ABR_DisplayingResult"));
        if (State == vwRound) {
            step = 180;
            // The first number is the side's entries in this round; the one in brackets is the sum
            // of their commitments. clearTotals has already emptied these labels for the other two
            // views.
            abrCaption(abrName("lbOwnUnitsCommited"),
                       Localize("strGUIBRD_FriendlyCommitTotal") + " " +
                           std::to_string(roundCounts_[0]) + " (" +
                           std::to_string(Data->FirstCommitted) + ")");
            abrCaption(abrName("lbOppUnitsCommited"), Localize("strGUIBRD_EnemyCommitTotal") + " " +
                                                          std::to_string(roundCounts_[1]) + " (" +
                                                          std::to_string(Data->SecondCommitted) +
                                                          ")");
        }
        step = 190;
        updateScrollRange();
        step = 200;
        fillSlots(s);
        if (State != vwStart) {
            step = 190;
            showTotals(s);
        }
        step = 550;
        // All images are blanked first, because showIndicators passes over some of them depending
        // on terrain and rules, and those would keep the picture of an earlier battle.
        clearIndicators();
        if (State == vwResult) showIndicators(s);
        step = 570;
        hidePlanButtons();
        if (State == vwRound || State == vwResult) showPlans(s.Plans);
        step = 600;
        for (const char* c : {"lbLeftTOE", "lbRightTOE"})
            if (TOrbLabel* l = GUILabel(abrName(c), false)) l->SetCaption("");
        if (State == vwResult) {
            // The same battle shows the same blurred losses at every update.
            BtlReportSeedBlur(s);
            // Both sides draw from the one sequence seeded just above, so the first side has to be
            // built first. Swapping the two would change the losses shown.
            for (const bool first : {true, false})
                if (TOrbLabel* l = GUILabel(abrName(first ? "lbLeftTOE" : "lbRightTOE"), false))
                    l->SetCaption(BtlReportOrderOfBattle(s, first));
        }
    });
}

void TGUIAdvBattleReport::showBackground(const TBattleSummary& s) {
    // The two sides' trench values are added together: 150 and 150 reach the entrenched picture,
    // 299 in all does not. A battle not on land takes the naval picture whatever the sum.
    const int32_t trench = SaturatingAdd(s.Rows[bsrOwnTrench], s.Rows[bsrOppTrench]);
    if (!BtlReportOnLand(s))
        Form->BackImage = NavalBackground;
    else
        Form->BackImage = trench >= 300 ? EntrenchedBackground : LandBackground;
}

void TGUIAdvBattleReport::updateStateMenu() {
    TOrbGraphicButton* menu = GUIButton(abrName("btn_StateMenu"));
    TOrbGraphicButton* chosen = GUIButton(abrName("btn_State", ChosenStateButton), false);
    if (!menu || !chosen) return;
    // The menu button takes over the looks and hint of the chosen view's button, so the closed
    // menu still tells which view is shown.
    menu->SetDefaultImage(chosen->DefaultImage);
    menu->SetDisaImage(chosen->DisaImage);
    menu->SetOverImage(chosen->OverImage);
    menu->SetDownImage(chosen->DownImage);
    menu->HintTitle = chosen->HintTitle;
    menu->HintText = chosen->HintText;
}

void TGUIAdvBattleReport::updateScrollRange() {
    // One scroll bar serves both sides, so its range follows the longer list. With 15 rows of
    // which 6 are visible the position can reach 9; with fewer rows than fit it is held at 0.
    Form->ScrollRowCount = std::max(CountShown(true), CountShown(false));
    Form->ScrollPos =
        std::max(0, std::min(Form->ScrollPos, Form->ScrollRowCount - Form->ScrollVisibleRows));
}

// ---- Rows ----------------------------------------------------------------------------------

void TGUIAdvBattleReport::ResetSlot(int32_t slot) {
    for (int32_t k = 0; k < ElementsPerRow; ++k) {
        TOrbImage* i = GUIImage(abrPortraitName(slot, k), false);
        // ElementsPerRow comes from the form's storage text and can ask for more images than the
        // form holds. The missing one is logged and the rest of the slot is still cleared.
        if (!i) {
            AddToLog({"TGUIAdvBattleReport.ResetSlot", "Cannot find the requested image",
                      abrPortraitName(slot, k)},
                     lsError, loPadFirst, MainChannel);
            continue;
        }
        i->SetImage(abrNothing);
        i->SetHint("");
    }
    for (const char* c : {"lbUnitName", "lbStartHits", "lbStartCoh"})
        abrCaption(abrName(c, slot), "");
    for (int32_t j = 1; j <= EventPlaces; ++j) abrBlank(abrEventName(j, slot));
    for (const char* c : {"imgStartHits", "imgStartCoh", "imgBlackRibbon"})
        abrBlank(abrName(c, slot));
}

void TGUIAdvBattleReport::fillSlots(const TBattleSummary& s) {
    const TBattleLog& log = s.BattleLog;
    // One commander on either side is enough to give both sides a command row, which keeps their
    // rows level.
    const bool hasCommander = s.Rows[bsrOwnCommander] != -1 || s.Rows[bsrOppCommander] != -1;
    // Counts the entries of the current side that got no row. It carries over from slot to slot,
    // so a later slot does not meet a skipped entry again.
    int32_t skip = 0;
    std::array<int32_t, 2> leaders{};
    for (int32_t slot = 1; slot <= SlotCount; ++slot) {
        const bool first = slot <= RowsPerSide;
        const int32_t row = first ? slot : slot - RowsPerSide;
        // The second side starts its own list here, so the skips of the first side must not shift
        // it.
        if (slot == RowsPerSide + 1) skip = 0;
        ResetSlot(slot);
        // The command row stands only on the first page. Its portraits are added by the slots that
        // follow, which works because the slots run upwards and this one has already been reset.
        if (row == 1 && RowOffset == 0 && hasCommander) {
            if (TOrbLabel* l = GUILabel(abrName("lbUnitName", slot))) {
                l->SetCaption(Localize(first ? "strGUIBRD_OwnCmdTitle" : "strGUIBRD_OppCmdTitle"));
                l->FontColor = abrBlack;
            }
            continue;
        }
        const int32_t n = CountShown(first);
        // Each skipped entry lets the same slot take the next one.
        for (;;) {
            // With a command row and no skips, row 2 shows entry 0 and row 6 entry 4. Scrolled
            // down by 6, row 1 has no title and goes on with entry 5. Each skip moves the index on
            // by one.
            const int32_t i = row - 1 - (hasCommander ? 1 : 0) + RowOffset + skip;
            if (i > n - 1) break;
            const TBattleLogUnitInfo* e = shownEntry(log, first, i);
            if (!e) break;
            // Kept for each side across its slots, so that each leader gets the next free place in
            // the command row.
            int32_t& leaderCount = leaders[first ? 0 : 1];
            // Leaders go to the command row, as many as it has places.
            if (e->LeaderModel != -1 && RowOffset == 0 && hasCommander) {
                const int32_t k = leaderCount++;
                if (k >= ElementsPerRow) {
                    ++skip;
                    continue;
                }
                // Slots 1 and 7 are the command rows of the two sides, so the 7 has to stay equal
                // to RowsPerSide + 1.
                if (TOrbImage* img = GUIImage(abrPortraitName(first ? 1 : 7, k))) {
                    img->Left = abrField(Form, 1, first ? 1 : 2) + k * abrField(Form, 3, 1);
                    img->Top = abrField(Form, 2, 1);
                    const TModel* m = Models().Find(e->LeaderModel);
                    if (m) {
                        img->SetImage(abrElementPicture(*m));
                        img->SetHint(m->Name + abrRatings(*e));
                    } else {
                        logDataOnce("Leader model out of range", e->LeaderModel);
                    }
                }
            }
            // A leader alone has no row of its own.
            if (abrLoneLeader(*e)) {
                ++skip;
                continue;
            }
            // A unit of support models alone shows only when it counts.
            const TUnitDef* def = UnitDefs().At(e->UnitDef);
            // An unknown definition is logged, but the unit still gets its row, since the support
            // test below needs a definition.
            if (!def) logDataOnce("Unit definition out of range", e->UnitDef);
            if (def && def->IsSupportOnly()) {
                // A support unit keeps its row when it is the side's only entry and has no leader,
                // when a leader has other elements with him, or when it dealt or took any hits or
                // cohesion loss.
                const bool keep = (e->LeaderModel == -1 && n <= 1) ||
                                  (e->LeaderModel != -1 && e->ElementCount > 1) ||
                                  e->HitsReceived != 0 || e->CohReceived != 0 ||
                                  e->HitsInflicted != 0 || e->CohInflicted != 0;
                if (!keep) {
                    ++skip;
                    continue;
                }
            }
            fillRow(s.BattleLog, slot, *e);
            // The slot is filled, so the search ends; the next slot goes on from its own row
            // number plus the skips so far.
            break;
        }
    }
}

void TGUIAdvBattleReport::showElements(int32_t slot, int32_t row, const TBattleLogUnitInfo& e,
                                       bool first) {
    // The text is a flat list of pairs, name and then model UID, so element k uses fields 2k and
    // 2k + 1. Element 1 reads fields 2 and 3.
    const std::vector<std::string_view> fields = SplitFieldsEach(e.ElementsText, '{');
    for (int32_t k = 0; k < e.ElementCount && k < ElementsPerRow; ++k) {
        TOrbImage* img = GUIImage(abrPortraitName(slot, k));
        if (!img) continue;
        img->Left = abrField(Form, 1, first ? 1 : 2) + k * abrField(Form, 3, 1);
        img->Top = abrField(Form, 2, row);
        const auto at = [&](size_t f) {
            // A text shorter than ElementCount promises gives empty strings here instead of
            // reading past the end.
            return f < fields.size() ? std::string(fields[f]) : std::string();
        };
        const std::string name = at(2 * static_cast<size_t>(k));
        const std::string uidText = at(2 * static_cast<size_t>(k) + 1);
        // An empty UID becomes -1, which is not looked up. The image then stays blank from
        // ResetSlot, and the value is logged once.
        const int32_t uid = uidText.empty() ? -1 : TBattleLog::TextInt(uidText);
        const TModel* m = uid >= 0 ? Models().Find(uid) : nullptr;
        if (!m) {
            logDataOnce("Element model out of range", uid);
            continue;
        }
        img->SetImage(abrElementPicture(*m));
        img->SetHint(name + ", " + m->Name + ", " + Localize("strPowerAbr") + " @" +
                     std::to_string(RoundHalfEven(m->GetCombatPower())));
    }
}

void TGUIAdvBattleReport::showEvents(const TBattleLog& log, int32_t slot,
                                     const TBattleLogUnitInfo& e) {
    // Event b is held in bit b - 1, so the value 18 means events 2 and 5.
    uint32_t events = 0;
    if (State == vwRound) {
        events = e.CbtFlags;
    } else if (State == vwResult) {
        // Every round of the unit (found by its UID, so that each row
        // counts its own unit's events) adds its events.
        FlagCounts.fill(0);
        const int32_t side = slot <= RowsPerSide ? 1 : 0;
        for (int32_t q = 0; q <= LastRound; ++q)
            if (const TBattleLogUnitInfo* f = log.FindEntryByUID(side, e.UnitUID, q))
                for (int32_t b = 1; b <= EventCount; ++b)
                    if (f->CbtFlags & (uint32_t{1} << (b - 1))) ++FlagCounts[b];
        // An event seen in several rounds becomes one bit, so it takes a single place in the row.
        for (int32_t b = 1; b <= EventCount; ++b)
            if (FlagCounts[b] > 0) events |= uint32_t{1} << (b - 1);
    }
    // Places are filled from the left without gaps: events 2 and 5 go to places 1 and 2. Once the
    // places run out, the higher events are left off.
    int32_t place = 1;
    for (int32_t b = 1; b <= EventCount && place <= EventPlaces; ++b) {
        if ((events & (uint32_t{1} << (b - 1))) == 0) continue;
        TOrbImage* i = GUIImage(abrEventName(place, slot), false);
        if (!i) break;
        i->SetImage("CbtFlag" + abrTwoDigits(b) + ".png");
        i->SetHint(Localize("strGUIBRD_CbtFlag" + abrTwoDigits(b)));
        ++place;
    }
}

void TGUIAdvBattleReport::fillRow(const TBattleLog& log, int32_t slot,
                                  const TBattleLogUnitInfo& e) {
    const bool first = slot <= RowsPerSide;
    const int32_t row = first ? slot : slot - RowsPerSide;
    showElements(slot, row, e, first);
    // Destroyed: no hits left at the end of the round shown, or at the
    // lowest end over the battle.
    const int32_t left =
        State == vwRound ? Saturate32(int64_t{e.StartHits} - e.HitsReceived) : e.EndHits;
    // The start view marks no losses, because its entries also carry the end values of the unit's
    // first round. In the round view, 10 hits at the start and 12 received leave -2, which counts
    // as destroyed.
    const bool destroyed = State != vwStart && left <= 0;
    if (TOrbLabel* l = GUILabel(abrName("lbUnitName", slot))) {
        l->SetCaption(e.UnitName + (e.LeaderModel != -1 ? abrRatings(e) : std::string()));
        // Set in both cases because ResetSlot clears the text but not the colour; the next unit in
        // this slot would otherwise inherit the red.
        l->FontColor = destroyed ? abrRed : abrBlack;
    }
    if (destroyed)
        if (TOrbImage* i = GUIImage(abrName("imgBlackRibbon", slot))) {
            i->SetImage("BR-deadunit.png");
            i->SetHint(Localize("strGUI_ABR_UnitDestroyed"));
        }
    TOrbImage* hitsImage = GUIImage(abrName("imgStartHits", slot));
    TOrbImage* cohImage = GUIImage(abrName("imgStartCoh", slot));
    for (TOrbImage* i : {hitsImage, cohImage})
        if (i) {
            i->SetImage(i == hitsImage ? abrHits : abrCohesion);
            i->RawHint = true;
        }
    std::string hits, coh, tooltip;
    // The start view shows the bare figure, such as "10"; the other two add the loss in brackets,
    // such as "10 (-6)".
    if (State == vwStart) {
        hits = std::to_string(e.StartHits);
        coh = std::to_string(e.StartCohesion);
    } else if (State == vwRound) {
        hits = std::to_string(e.StartHits) + " (-" + std::to_string(e.HitsReceived) + ")";
        coh = std::to_string(e.StartCohesion) + " (-" + std::to_string(e.CohReceived) + ")";
        tooltip = abrUnitTooltip(e.HitsInflicted, e.CohInflicted, e.HitsReceived, e.CohReceived);
    } else {
        // The unit's start is its entry of round 0, when it fought then.
        const TBattleLogUnitInfo* b = log.FindEntryByUID(first ? 1 : 0, e.UnitUID, 0);
        if (!b) b = &e;
        // Start minus lowest end: 10 hits in round 0 and a lowest end of 4 give a loss of 6.
        const int32_t lostHits = Saturate32(int64_t{b->StartHits} - e.EndHits);
        const int32_t lostCoh = Saturate32(int64_t{b->StartCohesion} - e.EndCohesion);
        hits = std::to_string(b->StartHits) + " (-" + std::to_string(lostHits) + ")";
        coh = std::to_string(b->StartCohesion) + " (-" + std::to_string(lostCoh) + ")";
        // The suffered figures are the losses just worked out, not the summed received values, so
        // the tooltip agrees with the numbers in brackets beside it.
        tooltip = abrUnitTooltip(e.HitsInflicted, e.CohInflicted, lostHits, lostCoh);
    }
    abrCaption(abrName("lbStartHits", slot), hits);
    abrCaption(abrName("lbStartCoh", slot), coh);
    // In the start view the tooltip is empty and the hints stay as ResetSlot left them.
    if (State != vwStart)
        for (TOrbImage* i : {hitsImage, cohImage})
            if (i) i->SetHint(tooltip);
    if (State != vwStart) showEvents(log, slot, e);
}

// ---- Totals --------------------------------------------------------------------------------

void TGUIAdvBattleReport::clearTotals() {
    *Data = TBtlReportData{};
    // The views fill different sets of these labels, so all are emptied first and a change of view
    // leaves no old figures behind.
    for (const char* c : {"lbOwnUnitsCommited", "lbOppUnitsCommited", "lbTotalDone", "lbTotalRec",
                          "lbTotalHitsDone", "lbTotalHitsRec", "lbTotalCohDone", "lbTotalCohRec"})
        abrCaption(abrName(c), "");
    for (const char* c :
         {"imgTotalHitsDone", "imgTotalHitsRec", "imgTotalCohDone", "imgTotalCohRec"})
        abrBlank(abrName(c));
}

void TGUIAdvBattleReport::CalculateUnitsActivity(const TBattleLog& log) {
    TBtlReportData& d = *Data;
    switch (State) {
        case vwStart:
            // The start view has no totals; Data stays at the zeros set by clearTotals.
            return;
        case vwResult:
            BtlReportCalcResultActivity(log, LastRound, d);
            return;
        case vwRound:
            break;
        default:
            AddToLog({"TGUIAdvBattleReport.CalculateUnitsActivity", "Invalid state", State},
                     lsError, loPadFirst, MainChannel);
            return;
    }
    if (ShownRound < 0 || ShownRound > MaxRounds) {
        AddToLog({"TGUIAdvBattleReport.CalculateUnitsActivity", "Invalid round", ShownRound},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    for (const int32_t side : {1, 0})
        for (int32_t n = 0, count = log.CountRoundEntries(ShownRound, side); n < count; ++n) {
            const TBattleLogUnitInfo* e = log.GetRoundEntry(n, ShownRound, side);
            if (!e) continue;
            if (side == 1) {
                d.FirstCommitted = SaturatingAdd(d.FirstCommitted, e->Commitments);
                // The round view adds the received values of the entries, unlike the result view,
                // which works from start and end values.
                d.HitsSuffered = SaturatingAdd(d.HitsSuffered, e->HitsReceived);
                d.CohesionSuffered = SaturatingAdd(d.CohesionSuffered, e->CohReceived);
            } else {
                d.SecondCommitted = SaturatingAdd(d.SecondCommitted, e->Commitments);
                // What side 0 received is what the first side inflicted, so both halves of the
                // totals come from received values.
                d.HitsInflicted = SaturatingAdd(d.HitsInflicted, e->HitsReceived);
                d.CohesionInflicted = SaturatingAdd(d.CohesionInflicted, e->CohReceived);
            }
        }
}

std::string TGUIAdvBattleReport::sumUpTooltip(const TBattleSummary& s) const {
    const std::string t = abrTooltipTag();
    const int32_t s1 = abrSumCounts(s.Lists[0]), s2 = abrSumCounts(s.Lists[1]);
    const int32_t s3 = abrSumCounts(s.Lists[2]), s4 = abrSumCounts(s.Lists[3]);
    const int32_t s5 = abrSumCounts(s.Lists[4]), s6 = abrSumCounts(s.Lists[5]);
    const int32_t r1 = s.Rows[bsrOwnMaxRange], r2 = s.Rows[bsrOppMaxRange];
    // The verdicts are seen from the first side, and the second side's line uses the same colour.
    // For range and starting count the higher first-side figure is favourable, so ranges of 5
    // against 3 colour both range lines favourably.
    const std::string range = abrVerdict(r1 >= r2), start = abrVerdict(s1 >= s2);
    // For fire and assault it is the other way round: the lower figure on the first side's line is
    // the favourable one, and a tie still counts as good.
    const std::string fire = abrVerdict(s5 <= s3), assault = abrVerdict(s6 <= s4);
    const auto title = [&](const char* key, const TFactionDef* def) {
        // A title takes its faction's colour, or the plain tooltip colour when there is no
        // definition.
        return ColorizeText(Localize(key), def ? def->Color : abrTooltipText, abrTooltipText) +
               "\xA7";
    };
    const auto line = [&](const char* key, const std::string& verdict, int32_t value,
                          const char* end) {
        return t + Localize(key) + verdict + std::to_string(value) + end;
    };
    return title("strGUIBRD_TTSumUp_OwnTitle", LeftFactionDef) +
           line("strGUIBRD_TTSumUp_OwnRange", range, r1, "\xA7") +
           line("strGUIBRD_TTSumUp_OwnStart", start, s1, "\xA7") +
           line("strGUIBRD_TTSumUp_OwnFire", fire, s5, "\xA7") +
           line("strGUIBRD_TTSumUp_OwnAssault", assault, s6, "\xA7\xA7") +
           title("strGUIBRD_TTSumUp_OppTitle", RightFactionDef) +
           line("strGUIBRD_TTSumUp_OppRange", range, r2, "\xA7") +
           line("strGUIBRD_TTSumUp_OppStart", start, s2, "\xA7") +
           line("strGUIBRD_TTSumUp_OppFire", fire, s3, "\xA7") +
           line("strGUIBRD_TTSumUp_OppAssault", assault, s4, "");
}

void TGUIAdvBattleReport::showTotals(const TBattleSummary& s) {
    abrCaption(abrName("lbTotalDone"), Localize("strGUIBRD_TotalInflicted"));
    abrCaption(abrName("lbTotalRec"), Localize("strGUIBRD_TotalSuffered"));
    const std::string tooltip = sumUpTooltip(s);
    // The third value says whether the image carries the sum-up tooltip. The two images of what
    // was inflicted do, the two of what was suffered do not.
    for (const auto& [control, picture, sumUp] : {std::tuple{"imgTotalHitsDone", abrHits, true},
                                                  {"imgTotalHitsRec", abrHits, false},
                                                  {"imgTotalCohDone", abrCohesion, true},
                                                  {"imgTotalCohRec", abrCohesion, false}})
        if (TOrbImage* i = GUIImage(abrName(control))) {
            i->SetImage(picture);
            if (sumUp) {
                i->RawHint = true;
                i->SetHint(tooltip);
            }
        }
    // Data must already have been filled by CalculateUnitsActivity for the current view; here it
    // is only written out.
    abrCaption(abrName("lbTotalHitsDone"), std::to_string(Data->HitsInflicted));
    abrCaption(abrName("lbTotalHitsRec"), std::to_string(Data->HitsSuffered));
    abrCaption(abrName("lbTotalCohDone"), std::to_string(Data->CohesionInflicted));
    abrCaption(abrName("lbTotalCohRec"), std::to_string(Data->CohesionSuffered));
}

// ---- Indicators ----------------------------------------------------------------------------

void TGUIAdvBattleReport::clearIndicators() {
    for (const TAbrIndicator* ind : abrAllIndicators)
        for (const char* c : {ind->Own, ind->Enm}) abrBlank(abrName(c));
}

void TGUIAdvBattleReport::showIndicators(const TBattleSummary& s) {
    const auto& r = s.Rows;
    const bool land = BtlReportOnLand(s);
    abrShowPair(abrSupply, r[bsrOwnSupply], r[bsrOppSupply]);
    abrShowPair(abrAmmo, r[bsrOwnAmmo], r[bsrOppAmmo]);
    // Both forms use the same two images, so the terrain decides the picture while the counts come
    // from the same rows.
    abrShowPair(land ? abrSurpriseLand : abrSurpriseSea, r[bsrOwnSurprise], r[bsrOppSurprise]);
    if (!land) {
        // The wind favours both images alike.
        const bool on = r[bsrOwnWind] < r[bsrOppWind];
        abrShowIndicator(abrWind.Own, on, abrWind, {});
        abrShowIndicator(abrWind.Enm, on, abrWind, {});
        // A battle at sea ends here, so trenches, retreats, prisoners, routs and captures stay
        // blank from clearIndicators.
        return;
    }
    const TSettings& o = Settings();
    abrShowPair(abrCityscape, r[bsrOwnStructure], r[bsrOppStructure]);
    abrShowPair(abrTrench, r[bsrOwnTrench], r[bsrOppTrench]);
    // The retreats: the posture's withdrawals and the retreats forced.
    abrShowSumPair(abrMarch, r[bsrOwnStanceRetreats], r[bsrOwnRetreated], r[bsrOppStanceRetreats],
                   r[bsrOppRetreated]);
    // A summary keeps one count a side of prisoners and of routed units.
    if (o.rulPrisoners) abrShowPair(abrPrisoners, r[bsrOwnPrisoners], r[bsrOppPrisoners]);
    if (o.rulCohesion) abrShowPair(abrRout, r[bsrOwnRouted], r[bsrOppRouted]);
    if (o.rulCaptureWSU)
        abrShowPair(abrCapture, r[bsrOwnWarSupplyCaptured], r[bsrOppWarSupplyCaptured]);
}

// ---- Plans ---------------------------------------------------------------------------------

void TGUIAdvBattleReport::hidePlanButtons() {
    for (int32_t m = 1;; ++m)
        for (const char* c : {"btnOwnBP_back", "btnOwnBP", "btnEnmBP_back", "btnEnmBP"}) {
            TOrbGraphicButton* b = GUIButton(abrName(c, m), false);
            // The first missing control ends the search, so the plan rows must be numbered from 1
            // without a gap.
            if (!b) return;
            b->Hide();
        }
}

void TGUIAdvBattleReport::showPlans(const TBattlePlans& plans) {
    if (State == vwRound) {
        // A single round uses the first row whatever its number; the result view puts round q in
        // row q + 1.
        if (ShownRound != -1) showPlanRow(plans, 1, ShownRound);
        return;
    }
    for (int32_t q = 0; q <= LastRound; ++q)
        if (!showPlanRow(plans, q + 1, q)) return;
}

bool TGUIAdvBattleReport::showPlanRow(const TBattlePlans& plans, int32_t row, int32_t round) {
    for (const bool first : {true, false}) {
        const int32_t side = first ? bpsPlayer : bpsOther;
        TOrbGraphicButton* back =
            GUIButton(abrName(first ? "btnOwnBP_back" : "btnEnmBP_back", row), false);
        TOrbGraphicButton* button = GUIButton(abrName(first ? "btnOwnBP" : "btnEnmBP", row), false);
        // False means that the form has no such row, which ends the loop in showPlans. A missing
        // plan does not, so later rounds are still shown.
        if (!back || !button) return false;
        // A battle fought without the planner stored no plan: its row
        // stays hidden rather than showing the plan of UID 0.
        const TBattlePlanDef* plan = plans.GetPlanDef(round, side);
        if (!plan) continue;
        const TBattlePlanInfo info = plans.GetPlanInfo(round, side);
        const std::string roundText = std::to_string(round + 1);
        // A failure outranks a counter: a plan with both reads as failed. The colour field below
        // follows the same order, so the two choices have to change together.
        const char* key = info.Failures != 0   ? "strGUI_ABR_BPFail"
                          : info.Counters != 0 ? "strGUI_ABR_BPCounter"
                                               : "strGUI_ABR_BPSuccess";
        // Field 1 is the colour for success, 2 for failure and 3 for a countered plan.
        const int32_t colourField = info.Failures != 0 ? 2 : info.Counters != 0 ? 3 : 1;
        const std::string text = plan->Name + "\xA7" + plan->PlanText + "\xA7\xA7" +
                                 ReplaceMarkers(Localize(key), {roundText});
        const uint32_t colour =
            ParseColor(Localize(ExtractField(GUIStorageText(Form, 12), colourField, '|', false)));
        back->SetImageColor(colour);
        back->SetHint(text);
        back->Show();
        const std::string picture = (first ? "Left_" : "Right_") + plan->ImageSmall;
        // One picture serves for all four looks, so the button appears the same in each of them.
        GUISetLooks(*button, picture, picture, picture, picture);
        button->SetHint(text);
        // Undoes the hiding by hidePlanButtons, which has to run before the plans are shown.
        button->Show();
    }
    return true;
}
