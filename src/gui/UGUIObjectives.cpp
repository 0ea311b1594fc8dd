/*
 * Fills the objectives window from the current game and the player's faction: scenario and time
 * left, capital, points and morale, prisoners, objectives with their holders, and a comparison
 * with the other powers. The constructor counts the numbered widgets of the form, and those counts
 * limit every list. Show refills the whole window through UpdateObjectives, whose lists share one
 * pattern: fill rows from 1, then blank the rest. The click handlers get their page or region from
 * the Tag set during the fill, so tags and handlers must be kept together. The score and rank
 * texts at the top are also callable from outside this window.
 */
#include "gui/UGUIObjectives.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gui/UGUIControls.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "shell/UThingState.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// Builds the widget names of this window; given a number as well, it names one widget of a
// numbered series such as btnPage.
constexpr TGUIControlNames obName{"GUIObjectives"};

// Black is the name colour of a power that is not an enemy. The reds and greens grade strength
// against the player, from bright red for the strongest to dark green for the weakest.
constexpr uint32_t obBlack = MakeColor(0, 0, 0, 255);
constexpr uint32_t obRed = MakeColor(255, 0, 0, 255);
constexpr uint32_t obDarkRed = MakeColor(128, 0, 0, 255);
constexpr uint32_t obGreen = MakeColor(0, 128, 0, 255);
constexpr uint32_t obDarkGreen = MakeColor(0, 92, 0, 255);

// Turns left above which the form's second turns icon shows.
constexpr int32_t obFewTurns = 6;

void obCaption(const char* control, const std::string& text, bool required = true) {
    // A label that is not found is skipped whatever the value of required, so a form may lack some
    // of them.
    if (TOrbLabel* l = GUILabel(obName(control), required)) l->SetCaption(text);
}

int32_t obCount(const char* control) {
    // Counts upwards from 1 and stops at the first missing widget, so the numbering must have no
    // gap: with 1, 2 and 4 on the form the count is 2.
    int32_t n = 0;
    while (GUIFindWidget(obName(control, n + 1), false)) ++n;
    return n;
}

std::string obMarked(const char* key, const std::vector<std::string>& values) {
    return ReplaceMarkers(Localize(key), values);
}

// A region of the map, or nil after one log line for the value (an
// objective or capital of the saved game naming no region).
const TRegionDef* obRegion(int32_t region, const char* where) {
    if (const TRegionDef* def = RegionDefs().At(region)) return def;
    LogThingOnce({where, "Region out of the map:", region}, lsError);
    return nullptr;
}

// The name an objective is listed under: its city's, else its main
// structure's when that stands in the city, else the region's.
std::string obPlaceName(const TRegionCmns& cmns, const TRegionDef& def) {
    TStructure* city = nullptr;
    // Called for its second argument, the city structure; the owner it returns is not used here.
    cmns.GetCityOwner(def.UID, &city);
    if (city) return city->Name;
    if (const TStructure* main = cmns.GetMainStructure(def.UID); main && main->IsInCityScape())
        return main->Name;
    return def.Name;
}

// The holder's picture in the form's banner style (5th storage value: 2
// counter, 1 bottom-left banner, else the mini flag), for the faction or
// definition the holder shows in that region.
std::string obHolderImage(TFaction& holder, int32_t region, int32_t style) {
    // The region may show another definition than the holder's own. Its pictures are used only
    // when the UID differs and the definition is found; otherwise the faction supplies its own.
    const int32_t shown = holder.GetRegionDisplayFaction(region);
    const TFactionDef* def =
        shown != holder.GetDefUID() ? FactionDefs().GetFactionByUID(shown, false) : nullptr;
    if (def)
        return style == 2   ? def->GetCounterImage()
               : style == 1 ? def->GetBannerImage()
                            : def->GetMiniFlagImage();
    return style == 2   ? holder.GetCounterImage()
           : style == 1 ? holder.GetBottomLeftBannerImage()
                        : holder.GetMiniFlagImage();
}

// The banner of an objective nobody holds: the first contest banner the
// catalogue has at a usable width.
std::string obContestImage() {
    constexpr int32_t usable = 11;
    // Both banners must pass the width test in turn; the last name is returned without one.
    if (GetImageWidth("BottomLeft_Banner_CTT") >= usable) return "BottomLeft_Banner_CTT.png";
    if (GetImageWidth("BottomLeft_Banner_Contest") >= usable)
        return "BottomLeft_Banner_Contest.png";
    return "flag_contest.bmp";
}

int32_t obPower(const TFaction& f, bool landAir, bool naval) {
    // The sum is kept in 64 bits and then saturated, so three large values cannot overflow. Power
    // kinds 0 and 1 make up the land and air part, kind 2 the naval part.
    int64_t p = 0;
    if (landAir) p += int64_t{FactionPower(f, 0)} + FactionPower(f, 1);
    if (naval) p += FactionPower(f, 2);
    return Saturate32(p);
}

// min(999, part x 100 div max(floor, whole)).
int32_t obRatio(int32_t part, int32_t whole, int32_t floor) {
    // The floor keeps a tiny or zero whole from giving a wild ratio or a division by zero, so it
    // must be positive. With floor 50, 300 against 120 gives 250, while 30 against 0 is measured
    // against 50 and gives 60. The product is taken in 64 bits before the cap of 999 applies.
    return static_cast<int32_t>(
        std::min<int64_t>(999, int64_t{part} * 100 / std::max<int64_t>(floor, whole)));
}

// Clears the hint, handler and tag along with the picture, so that a row used by an earlier fill
// does not go on answering clicks for its old entry.
void obBlankPicture(const std::string& name) {
    if (TOrbImage* i = GUIImage(name, false)) {
        GUISetPicture(*i, "blank");
        i->HintTitle.clear();
        i->HintText.clear();
        i->OnClick = nullptr;
        i->Tag = -1;
    }
}

}  // namespace

// One of the four modes at 2 is enough; the window then adds the score texts to the hints of the
// capital and of the other powers' flags.
bool GUIScoreRulesOn() {
    const TSettings& s = Settings();
    return s.rulEconomyMode == 2 || s.rulCommerceMode == 2 || s.rulColonialMode == 2 ||
           s.rulSocialMode == 2;
}

std::string GUIRankScoreText(TFaction& faction) {
    std::array<int32_t, 16> s{};
    faction.CalcScores(s);
    std::vector<std::string> values;
    // Each pass adds a pair, the value from the upper half of the array and then its partner from
    // the lower half with an @ in front: s[8] and s[0] first, s[15] and s[7] last. The text
    // therefore receives 16 values in that order.
    for (size_t c = 0; c < 8; ++c) {
        values.push_back(std::to_string(s[8 + c]));
        values.push_back("@" + std::to_string(s[c]));
    }
    return ReplaceMarkers(Localize("strGUIObj_RankScore"), values);
}

int32_t GUIVictoryProgress(TFaction& faction) {
    // A threshold of zero or less gives 0 instead of a division by it. Halves round to the even
    // number, so 25 points of 200, or 12.5 percent, show as 12. The result is not capped: 150
    // points of 100 give 150.
    const int32_t target = faction.GetVictoryVPThreshold();
    return target > 0 ? RoundHalfEven(static_cast<double>(faction.GetVP()) * 100.0 / target) : 0;
}

std::string GUINationRanksText(TGameSim& game) {
    std::string text = "\xA7";
    // The list is tested in the loop condition, so without factions the result is just the leading
    // mark. Only factions of kind 0 are listed.
    for (int32_t i = 0; game.Factions && i < game.Factions->Count(); ++i) {
        TFaction* f = game.Factions->Get(i);
        if (!f || f->GetKind() != 0) continue;
        text += f->GetName() + " " +
                obMarked("strNationRankExplain",
                         {std::to_string(f->VPRankMajors), std::to_string(f->GetVP()),
                          std::to_string(GUIVictoryProgress(*f))});
    }
    return text;
}

TGUIObjectives::TGUIObjectives() {
    Form = GUIForm(obName.Form);
    // The form sets how many rows there are, so its widgets must exist before this object is made.
    // Each series is counted through one widget of its row, and the counts are not taken again
    // later in this code.
    PageCount = obCount("btnPage");
    PrisonerRows = obCount("imgPriso");
    ObjectiveRows = obCount("imgObj");
    PowerRows = obCount("imgEnemyFlag");
}

void TGUIObjectives::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    Initialised = false;
}

// Initialised is false while the fill runs and true only once it has returned, so it marks a
// completed fill. Updates goes up on every call, including the refill after the objectives switch.
void TGUIObjectives::Show() {
    ++Updates;
    Shown = true;
    Initialised = false;
    UpdateObjectives();
    Initialised = true;
}

uint32_t TGUIObjectives::EnemyNameColour(bool enemy, int32_t ratio) {
    if (!enemy) return obBlack;
    // The limit is exclusive: an enemy at exactly 200 percent is still dark red.
    return ratio > 200 ? obRed : obDarkRed;
}

// The total is the land and air ratio plus the naval one, not their average. A power shown as
// 60/55 totals 115 and is dark red; exactly 100 is green, 50 is still green and 49 is dark green.
uint32_t TGUIObjectives::PowerRatioColour(int32_t total) {
    if (total > 200) return obRed;
    if (total > 100) return obDarkRed;
    return total >= 50 ? obGreen : obDarkGreen;
}

void TGUIObjectives::PowerRatios(const TFaction& power, const TFaction& player, int32_t& landAir,
                                 int32_t& naval) {
    // Each ratio is the power's strength as a percentage of the player's, where a player's
    // strength below 50 counts as 50. A fleet of 40 against a player's 20 thus gives 80, not 200.
    landAir = obRatio(obPower(power, true, false), obPower(player, true, false), 50);
    naval = obRatio(obPower(power, false, true), obPower(player, false, true), 50);
}

void TGUIObjectives::UpdateObjectives() {
    TGameSim* sim = GameSim();
    TFaction* f = sim ? sim->PlayerFaction : nullptr;
    // Set before the early return, so it becomes -1 when there is no player faction, even though
    // the widgets are then left as they were.
    FactionUID = f ? f->GetUID() : -1;
    if (!f || !sim->Factions || !sim->RegionCmns) return;
    TFactions& factions = *sim->Factions;
    TRegionCmns& cmns = *sim->RegionCmns;
    const TSettings& s = Settings();
    const bool scores = GUIScoreRulesOn();

    // 1 to 4: the scenario, its end, the turns left, sudden death.
    obCaption("lbTitle", Localize("strGUIObj_Title"));
    obCaption("lbScenNameDesc", Localize(sim->ScenName));
    obCaption("lbGameLength", sim->LastTurn < sim->Turn ? Localize("strGameEnded")
                                                        : Localize("strScenarioEnd") + " " +
                                                              TurnToDateText(sim->LastTurn, true));
    // The second icon needs more than 6 turns: on turn 13 of 20, 7 are left and storage value 2 is
    // used; on turn 14, 6 are left and value 1 is used. The hint counts turns from 1, so the
    // scenario's first turn reads as 1.
    const int32_t left = sim->LastTurn - sim->Turn;
    if (TOrbImage* i = GUIImage(obName("imgTurnRemain"))) {
        GUISetPicture(*i, GUIStorageText(Form, left > obFewTurns ? 2 : 1));
        i->SetHint(obMarked("strHintTurnRemaining", {std::to_string(sim->Turn - sim->FirstTurn + 1),
                                                     std::to_string(left)}));
    }
    if (TOrbImage* i = GUIImage(obName("imgSuddenDeath"))) {
        const bool sudden = f->GetInt(fiSuddenDeath) == 1;
        GUISetPicture(*i, GUIStorageText(Form, sudden ? 3 : 4));
        i->SetHint(Localize(sudden ? "strSuddenDeathON" : "strSuddenDeathOFF"));
    }

    // 5: the custom report's pages.
    for (int32_t k = 1; k <= PageCount; ++k) {
        TOrbGraphicButton* b = GUIButton(obName("btnPage", k), false);
        if (!b) break;
        b->Visible = true;
        // OnPageClick takes the report kind from this tag, so it must stay equal to the page
        // number. Pages above 3 still get a button, with the unknown title.
        b->Tag = k;
        b->OnClick = [this](TOrbDxComponent& sender) { OnPageClick(sender); };
        b->SetHint(k == 1   ? Localize("strGUIcustRepLeaderTitle")
                   : k == 2 ? obMarked("strGUIcustRepHierarchyTitle", {f->GetName()})
                   : k == 3 ? Localize("strGUIcustRepFacModTitle")
                            : Localize("strUnknown"));
    }

    // 6, 7 and 13: the capital.
    TOrbImage* capital = GUIImage(obName("imgCapital"));
    if (capital) {
        // The old hint is removed first, because a new one is set only while the score rules are
        // on.
        capital->HintTitle.clear();
        capital->HintText.clear();
        if (scores) capital->SetHintRaw(GUIRankScoreText(*f));
    }
    const int32_t first = f->GetFirstCapitalRegion();
    // A negative region means no capital and is not looked up, so only a bad region number leads
    // to a log line.
    const TRegionDef* capitalDef = first >= 0 ? obRegion(first, "TGUIObjectives.Update") : nullptr;
    if (!capitalDef) {
        if (capital) GUISetPicture(*capital, "blank");
        obCaption("lbCapital", Localize("strGUIObj_NoCapital"));
    } else {
        // The faction may have no record of the region; the definition's name then fills both
        // places of the caption. With a record, the name starts as the definition's and the record
        // may replace it.
        const TRegion* record = f->Regions.Fetch(first, false);
        std::string name = capitalDef->Name;
        if (record) record->GetName(name);
        obCaption("lbCapital",
                  obMarked("strLedgerObj_Capital",
                           {record ? record->GetLocationName(true) : capitalDef->Name, name}));
        if (capital) GUISetPicture(*capital, f->GetCapitalSymbol());
    }
    // Set with or without a capital, so the picture opens the history even when it is blank.
    if (capital) capital->OnClick = [this](TOrbDxComponent&) { OnCapitalClick(); };

    // 8 to 11: morale, victory and engagement points, foreign entry.
    obCaption("lbMoraleOur",
              obMarked("strLEDCurrentMorale",
                       {std::to_string(f->GetMorale()), std::to_string(f->GetInt(fiWinMoraleLevel)),
                        std::to_string(f->GetInt(fiLoseMoraleLevel))}),
              false);
    obCaption("lbVPOur",
              obMarked("strGUIObj_VPTally",
                       {std::to_string(f->GetVP()), std::to_string(f->GetVPAccrual())}),
              false);
    obCaption("lbEngagPts", obMarked("strGUIObj_EP", {std::to_string(f->GetEP())}), false);
    {
        const int32_t kind = f->GetForeignEntryKind();
        TFaction* patron = f->GetPatron();
        std::string text = Localize("strGUIObj_NoFE");
        // An own kind of 0 beside a patron's, or kind 2 without a patron,
        // names no figures to show: such a faction has no foreign entry of
        // its own either (the label never keeps the last game's text).
        if (kind == 1)
            text = obMarked("strLedgerObj_ForeignEntry", {std::to_string(f->GetForeignEntry()),
                                                          std::to_string(f->GetMinForeignEntry()),
                                                          std::to_string(f->GetMaxForeignEntry())});
        else if (kind == 2 && patron)
            text = obMarked("strLedgerObj_ForeignHelp",
                            {patron->GetDefinition() ? patron->GetDefinition()->ShortName
                                                     : patron->GetShortName(),
                             std::to_string(patron->GetForeignEntry()),
                             std::to_string(patron->GetMinForeignEntry()),
                             std::to_string(patron->GetMaxForeignEntry())});
        obCaption("lbFE", text, false);
    }

    // 12: the nation's rank and its progress towards victory.
    {
        TOrbLabel* state = GUILabel(obName("lbWinState"), false);
        TOrbImage* stateImage = GUIImage(obName("imgWinState"), false);
        TFaction* leader = factions.VPLeader;
        // The progress needs a leader, both widgets and national morale rule 3. In other cases the
        // caption is emptied, so that an earlier percentage does not stay on screen.
        if (leader && state && stateImage && s.rulNationalMorale == 3) {
            stateImage->SetHintRaw(GUINationRanksText(*sim) +
                                   obMarked("strNationPrestigeExplain",
                                            {std::to_string(f->VPRankMajors), leader->GetName(),
                                             std::to_string(f->GetVictoryVPThreshold())}));
            state->SetCaption(Localize("strWinProgress") + std::to_string(GUIVictoryProgress(*f)) +
                              "%");
        } else if (state) {
            state->SetCaption("");
        }
    }

    // 14 and 15: losses and prisoners.
    obCaption("lbPrisonersLosses", Localize("strGUIObj_PrisonersTitle"));
    obCaption("lbLosses", std::to_string(f->GetTotalLosses()));
    // This counter runs through both loops: the fill leaves it at the first unused row and the
    // blanking starts from there.
    int32_t row = 1;
    {
        std::string tags;
        f->GetPrisonerTags(tags);
        const std::string own = f->GetDisplayTag();
        for (const std::string_view piece : SplitFieldsEach(tags, '|')) {
            if (row > PrisonerRows) break;
            const std::string tag(piece);
            // Skipped tags do not advance the row, so the flags stay packed from the top. The
            // faction's own tag is passed over, as are empty pieces and, below, tags without a
            // definition.
            if (tag.empty() || tag == own) continue;
            const TFactionDef* def = FactionDefs().GetFactionByTag(tag);
            if (!def) continue;
            TOrbImage* flag = GUIImage(obName("imgPriso", row), false);
            if (!flag) break;
            GUISetPicture(*flag, def->GetBannerImage());
            // Prisoners are kept in points and shown as men: 12 points at a setting of 1000 read
            // 12000. The product is taken in 64 bits and saturated, so a large count cannot wrap
            // round.
            obCaption(
                ("lbPrisoNum" + std::to_string(row)).c_str(),
                std::to_string(Saturate32(int64_t{f->GetPrisoners(tag)} * s.cbtMenPerConscriptPt)));
            ++row;
        }
    }
    for (; row <= PrisonerRows; ++row) {
        obBlankPicture(obName("imgPriso", row));
        obCaption(("lbPrisoNum" + std::to_string(row)).c_str(), " ");
    }

    // 16: the objectives and their holders.
    obCaption("lbObjectivesTitle", Localize("strLEDObjectivesList"));
    std::vector<int32_t> objectives;
    const auto addObjectives = [&](const TFaction& owner) {
        for (int32_t i = 0; i < owner.GetObjectiveCount(); ++i) {
            const int32_t v = owner.GetObjectiveAt(i);
            // Several enemies may want the same region; it is listed once, at the place where it
            // was first met.
            if (std::find(objectives.begin(), objectives.end(), v) == objectives.end())
                objectives.push_back(v);
        }
    };
    if (!ShowEnemyObjectives) {
        addObjectives(*f);
    } else {
        for (int32_t i = 0; i < factions.Count(); ++i)
            if (const TFaction* g = factions.Get(i); g && g->IsEnemy(f)) addObjectives(*g);
    }
    const int32_t style = GUIStorageInt(Form, 5);
    row = 1;
    for (const int32_t v : objectives) {
        // Objectives beyond the form's rows are not shown.
        if (row > ObjectiveRows) break;
        const TRegionDef* def = obRegion(v, "TGUIObjectives.Update");
        TOrbImage* img = GUIImage(obName("imgObj", row), false);
        // An unknown region takes up no row: the counter stays and the next objective is tried on
        // the same one.
        if (!def || !img) continue;
        const TRegionCmn* record = cmns.Get(v);
        // The player counts as holder only if IsHeldObjective says so. Owning the region is not
        // enough: it then has no holder here, and the contest banner appears without a value.
        // Otherwise the region's owner, if there is one, is the holder.
        TFaction* holder = cmns.IsHeldObjective(f, v, false) ? f : nullptr;
        if (!holder && record && record->Owner != f) holder = record->Owner;
        std::string name = obPlaceName(cmns, *def);
        // The larger of the two values is shown: if the objective is worth 3 to the player and 5
        // to the holder, the name ends in (5).
        if (holder)
            name +=
                " (" +
                std::to_string(std::max(f->GetObjectiveValue(v), holder->GetObjectiveValue(v))) +
                ")";
        obCaption(("lbObj" + std::to_string(row)).c_str(), name);
        GUISetPicture(*img, holder ? obHolderImage(*holder, v, style) : obContestImage());
        const TArea* area = Areas().GetMidAreaOfRegion(v);
        img->SetHintRaw(obMarked("strGUIObj_ObjBelongs", {area ? area->Name : std::string()}) +
                        "\xA7\xA7\xA7" + Localize("strLEDClickToGoObjective"));
        img->OnClick = [this](TOrbDxComponent& sender) { OnObjectiveClick(sender); };
        // The region number that OnObjectiveClick looks up to move the map; blanked rows carry -1
        // and no handler.
        img->Tag = v;
        ++row;
    }
    for (; row <= ObjectiveRows; ++row) {
        obBlankPicture(obName("imgObj", row));
        obCaption(("lbObj" + std::to_string(row)).c_str(), " ");
    }

    // 17: the other powers.
    obCaption("lbEnemiesTitle", Localize("strGUIObj_EnemyTitle"));
    obCaption("lbMoraleTitle", Localize("strGUIObj_EnemyMorale"));
    obCaption("lbVPTitle", Localize("strGUIObj_EnemyVP"));
    obCaption("lbVPGainTitle", Localize("strGUIObj_EnemyVPGain"));
    obCaption("lbRelPowerTitle", Localize("strGUIObj_EnemyCbtPower"));
    obCaption("lbKIATitle", Localize("strGUIObj_EnemyKIA"));
    // Called once ahead of the loop, whose ratios and colours are worked out from the factions'
    // power values.
    factions.LoadPowerValues();
    row = 1;
    for (int32_t i = 0; i < factions.Count() && row <= PowerRows; ++i) {
        TFaction* g = factions.Get(i);
        // Only factions of kind 0 or 2 other than the player get a row. The test comes before the
        // counter moves, so those left out make no gap.
        if (!g || g == f || (g->GetKind() != 0 && g->GetKind() != 2)) continue;
        if (TOrbImage* flag = GUIImage(obName("imgEnemyFlag", row), false)) {
            GUISetPicture(*flag, g->GetBottomLeftBannerImage());
            std::string hint = g->GetName() + ", " + Localize("strGUIObj_Relations") + " " +
                               std::to_string(f->GetRelationship(g, false));
            if (scores) hint += "\xA7" + GUIRankScoreText(*g);
            flag->SetHintRaw(hint);
        }
        const std::string n = std::to_string(row);
        if (TOrbLabel* l = GUILabel(obName("lbEnemy", row))) {
            const std::string name = g->GetName();
            // The short name is used when the full one would leave less than 10 of the label's
            // width free.
            l->SetCaption(GetTextWidth(name, l->FontId) > l->Width - 10 ? g->GetShortName() : name);
            // The name is coloured by land, air and naval strength summed into one ratio with a
            // floor of 1, unlike the two separate ratios below with their floor of 50. The two
            // colours of a row can therefore differ.
            l->FontColor = EnemyNameColour(
                g->IsEnemy(f), obRatio(obPower(*g, true, true), obPower(*f, true, true), 1));
        }
        obCaption(("lbEnemyMorale" + n).c_str(), std::to_string(g->GetMorale()));
        obCaption(("lbVPEnemy" + n).c_str(), std::to_string(g->GetVP()));
        obCaption(("lbVPTurnEnemy" + n).c_str(), std::to_string(g->GetVPAccrual()));
        if (TOrbLabel* l = GUILabel(obName("lbEnemyPower", row))) {
            int32_t a = 0, b = 0;
            PowerRatios(*g, *f, a, b);
            l->SetCaption(std::to_string(a) + "/" + std::to_string(b));
            l->FontColor = PowerRatioColour(std::min(999, a + b));
        }
        obCaption(("lbEnemyKIA" + n).c_str(), std::to_string(g->GetTotalLosses()));
        ++row;
    }
    // Every label filled in the loop above must also be named here, or it would keep the text of a
    // power no longer listed.
    for (; row <= PowerRows; ++row) {
        obBlankPicture(obName("imgEnemyFlag", row));
        for (const char* c : {"lbEnemy", "lbEnemyMorale", "lbVPEnemy", "lbVPTurnEnemy",
                              "lbEnemyPower", "lbEnemyKIA"})
            obCaption((std::string(c) + std::to_string(row)).c_str(), " ");
    }

    // 18: the switch between the player's and the enemies' objectives.
    if (TOrbGraphicButton* b = GUIButton(obName("btnSwitchObj"), false)) {
        b->OnClick = [this](TOrbDxComponent&) { OnSwitchObjClick(); };
        b->SetHint(Localize("strGUIObj_SwitchObj"));
    }
}

void TGUIObjectives::OnPageClick(TOrbDxComponent& sender) {
    TGameStatesHandler& states = GameStates();
    // The report is left before its kind changes and entered again afterwards, so one that is
    // already open is reopened on the new page. The clamp keeps the tag within the byte that
    // stores the kind. The objectives window closes last.
    states.SetGUICustomReport(false);
    states.CustomReportKind = static_cast<uint8_t>(std::clamp(sender.Tag, 0, 255));
    states.SetGUICustomReport(true);
    states.SetObjectives(false);
}

void TGUIObjectives::OnCapitalClick() {
    TGameStatesHandler& states = GameStates();
    // A second click closes the history again. The objectives window stays open, unlike after a
    // click on a page or an objective.
    states.SetHistory(!states.IsHistory());
}

void TGUIObjectives::OnObjectiveClick(TOrbDxComponent& sender) {
    GUIPlaySound("$sndTick");
    TGameSim* sim = GameSim();
    const TRegionDef* def = RegionDefs().At(sender.Tag);
    // The map target changes only for a known region, but the window closes in either case.
    if (sim && def) {
        sim->MapJumpX = def->XC;
        sim->MapJumpY = def->YC;
    }
    GameStates().SetObjectives(false);
}

void TGUIObjectives::OnSwitchObjClick() {
    // The choice is kept in the window, so later openings show the same list until the next click.
    // The full refill also blanks rows that the shorter list no longer needs.
    ShowEnemyObjectives = !ShowEnemyObjectives;
    Show();
}
