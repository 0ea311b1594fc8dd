/*
 * Makes two stacked buttons for each qualifying area and keeps their pictures in step with the
 * player's list of regional decisions. An area's UID travels in the button's Tag; wrRegionOf turns
 * it into the region a decision applies to, and ActiveDecision looks that region up in the
 * player's entries. Show makes the buttons on first use and then redraws the sprites, while
 * ShowAreaDetails fills the labels. The enter and click handlers call both. No decision is stored
 * in the window: the player's entries are read afresh each time.
 */
#include "gui/UGUIWMReqs.h"

#include <memory>
#include <string>

#include "factions/UFaction.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "gui/UGUIControls.h"
#include "shell/UFrontEnd.h"
#include "widgets/UOrbFrontEndRules.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

constexpr const char* wrForm = "GUIWMReqs";
// The labels that follow the hovered area. OnAreaLeave blanks them; lbTitle is not among them,
// because Init sets it once and it stays.
constexpr const char* wrDetailLabels[] = {"lbAreaName", "lbAvgLoyalty", "lbtext",
                                          "lbDecNameDuration"};

std::string wrName(const std::string& control) {
    return std::string(wrForm) + "." + control;
}

void wrCaption(const char* control, const std::string& text) {
    if (TOrbLabel* l = GUILabel(wrName(control))) l->SetCaption(text);
}

TFaction* wrPlayer() {
    TGameSim* sim = GameSim();
    return sim ? sim->PlayerFaction : nullptr;
}

// The area's most valuable region, -1 when it has none.
int32_t wrRegionOf(int32_t areaUID) {
    TGameSim* sim = GameSim();
    // Each missing piece, from the sim to an unknown area UID, gives the same -1, so callers need
    // a single test before they use the region.
    if (!sim || !sim->RegionCmns || !Areas().At(areaUID)) return -1;
    return sim->RegionCmns->GetMostValuableRegion(areaUID);
}

// The decision of an index read from the player's entries; nil, logged
// once, for an index the list lacks (F2).
const TRgnDecisionDef* wrDecision(int32_t index) {
    const TRgnDecisionDefs* defs = GameDB().RgnDecisionDefs.get();
    const TRgnDecisionDef* def = defs ? defs->At(index) : nullptr;
    if (!def) LogThingOnce({"TGUIWMReqs", "active decision index out of range:", index}, lsError);
    return def;
}

}  // namespace

TGUIWMReqs::TGUIWMReqs() {
    Form = GUIForm(wrForm);
}

bool TGUIWMReqs::Qualifies(const TArea& area) {
    if (area.Hierarchy != 0 || area.OutlineImg.empty()) return false;
    const TFaction* player = wrPlayer();
    // Without a player there is no exclusion list to ask, so an area that passed the first test
    // qualifies.
    return !player || player->NoDecisionAreas.IndexOf(area.UID) < 0;
}

bool TGUIWMReqs::ActiveDecision(int32_t region, int32_t& decision, int32_t& turn) {
    decision = -1;
    turn = 0;
    const TFaction* player = wrPlayer();
    if (!player) return false;
    for (int32_t i = 0; i < player->RgnDecisionActs.Count(); ++i) {
        int32_t d = -1, t = 0;
        // The call returns the entry's region and fills d and t. The locals keep the values of
        // other regions out of the caller's results, so a miss still leaves -1 and 0. The first
        // matching entry wins.
        if (player->GetRgnDecisionActAt(i, d, t) != region) continue;
        decision = d;
        turn = t;
        return true;
    }
    return false;
}

void TGUIWMReqs::Init() {
    ++Inits;
    wrCaption("lbTitle", Localize("strGUIWMR_Title"));
    const TOrbImage* picture = GUIImage(wrName("imgWarmap"));
    TFrontEnd* fe = FrontEnd();
    TOrbDxComponentList* widgets = fe ? fe->Components.get() : nullptr;
    // The first ++LastButton below turns -1 into 0. Areas that do not qualify use up no number: if
    // areas 0, 3 and 5 qualify, they get pairs 0, 1 and 2, and loops up to LastButton meet no gap.
    LastButton = -1;
    if (picture && widgets) {
        const TAreas& areas = Areas();
        for (int32_t i = 0; i < areas.Count(); ++i) {
            const TArea* area = areas.At(i);
            if (!area || !Qualifies(*area)) continue;
            const int32_t n = ++LastButton;
            const auto make = [&](const std::string& name, int32_t x, int32_t y,
                                  const std::string& look, int32_t level) {
                auto button = std::make_unique<TOrbGraphicButton>(name);
                if (Form) {
                    button->SetParent(Form);
                    button->FormUID = Form->FormUID;
                    button->SetGameState(Form->GameState());
                    button->Layer = Form->Layer;
                }
                button->Left = x + picture->Left;
                button->Top = y + picture->Top;
                button->SetDefaultImage(look);
                button->SetHint(area->Name);
                button->LevelOffset = level;
                button->OnClick = [this](TOrbDxComponent& b) { OnAreaClick(b); };
                button->OnMouseEnter = [this](TOrbDxComponent& b) { OnAreaEnter(b); };
                button->Tag = area->UID;
                // Taken before the move: the list owns the button from the next line on, but the
                // object itself stays where it is, so the caller can still finish setting it up.
                TOrbGraphicButton& ref = *button;
                widgets->AddComponent(std::move(button));
                return &ref;
            };
            TOrbGraphicButton* outline =
                make("imgArea" + std::to_string(n), area->CooX, area->CooY, area->OutlineImg, 1);
            outline->SetImageColor(area->Color);
            TOrbGraphicButton* sprite =
                make("imgAreaSprite" + std::to_string(n), area->Coo3X, area->Coo3Y, "blank", 2);
            // The outline has no leave handler; leaving the sprite, one level above it, is what
            // blanks the labels.
            sprite->OnMouseLeave = [this](TOrbDxComponent&) { OnAreaLeave(); };
        }
    }
    OnAreaLeave();
}

void TGUIWMReqs::UnInit(bool) {
    ++UnInits;
    // A call before the first Show, or a second one in a row, changes nothing but the counter.
    if (!Initialised) return;
    TFrontEnd* fe = FrontEnd();
    if (TOrbDxComponentList* widgets = fe ? fe->Components.get() : nullptr) {
        std::vector<TOrbDxComponent*> buttons;
        for (int32_t n = 0; n <= LastButton; ++n)
            for (const char* control : {"imgArea", "imgAreaSprite"})
                if (TOrbDxComponent* w = widgets->FastFind(wrName(control + std::to_string(n))))
                    buttons.push_back(w);
        widgets->RemoveComponents(buttons);
    }
    // With -1 the loops over the pairs run zero times until Init has made new ones.
    LastButton = -1;
    Initialised = false;
}

void TGUIWMReqs::Show() {
    ++Updates;
    Shown = true;
    if (!Initialised) {
        Initialised = true;
        Init();
    }
    TFaction* player = wrPlayer();
    for (int32_t n = 0; n <= LastButton; ++n) {
        TOrbGraphicButton* sprite = GUIButton(wrName("imgAreaSprite" + std::to_string(n)));
        if (!sprite) continue;
        // Blanked first, so each early continue below leaves the sprite without a decision
        // picture. This is also how the picture of a decision just removed disappears.
        sprite->SetDefaultImage("blank");
        sprite->SetOverImage("blank");
        sprite->SetDownImage("blank");
        const int32_t region = wrRegionOf(sprite->Tag);
        if (region == -1) continue;
        int32_t decision = -1, turn = 0;
        if (!ActiveDecision(region, decision, turn)) {
            // The hint has to go as well, or it would still give the cost of a decision that is no
            // longer active.
            sprite->HintTitle.clear();
            sprite->HintText.clear();
            continue;
        }
        const TRgnDecisionDef* def = wrDecision(decision);
        if (!def || !player) continue;
        // All three looks get the same picture, so the decision stays visible while the sprite is
        // hovered or pressed.
        sprite->SetDefaultImage(def->ImageMap);
        sprite->SetOverImage(def->ImageMap);
        sprite->SetDownImage(def->ImageMap);
        TAssets cost;
        player->GetRgnDecisionCost(region, decision, cost);
        sprite->SetHint(AssetsToText(cost, false, false));
    }
}

void TGUIWMReqs::ShowAreaDetails(int32_t areaUID) {
    const int32_t region = wrRegionOf(areaUID);
    const TArea* area = Areas().At(areaUID);
    // The labels keep their earlier text in this case.
    if (region == -1 || !area) return;
    int32_t decision = -1, turn = 0;
    const bool active = ActiveDecision(region, decision, turn);
    const TRegionDef* regionDef = RegionDefs().At(region);
    wrCaption("lbAreaName", Localize("strGUIWMR_AreaName") + " " + area->Name + " (" +
                                (regionDef ? regionDef->Name : std::string()) + ")");
    // Only the average is shown; the other four are needed to make the call. Without a game or
    // player it stays 0 and the label reads "0 %".
    int32_t high = -1, low = -1, average = 0, highest = 0, lowest = 0;
    TGameSim* sim = GameSim();
    const TFaction* player = wrPlayer();
    if (sim && sim->RegionCmns && player)
        sim->RegionCmns->GetLoyaltyInfos(player->GetUID(), areaUID, high, low, average, highest,
                                         lowest);
    wrCaption("lbAvgLoyalty",
              Localize("strGUIWMR_AvgLoyalty") + " " + std::to_string(average) + " %");
    // An active entry whose index is unknown ends up like no decision at all: the label explains
    // the requirements.
    const TRgnDecisionDef* def = active ? wrDecision(decision) : nullptr;
    if (!def) {
        wrCaption("lbtext", Localize("strGUIWMR_ExplainReqs"));
        wrCaption("lbDecNameDuration", " ");
        return;
    }
    wrCaption("lbtext", def->Text);
    wrCaption("lbDecNameDuration", def->Name + ", " + TurnToDateText(turn, true));
}

void TGUIWMReqs::OnAreaEnter(TOrbDxComponent& button) {
    ShowAreaDetails(button.Tag);
    Show();
}

void TGUIWMReqs::OnAreaLeave() {
    for (const char* control : wrDetailLabels) wrCaption(control, " ");
}

void TGUIWMReqs::OnAreaClick(TOrbDxComponent& button) {
    const int32_t areaUID = button.Tag;
    const int32_t region = wrRegionOf(areaUID);
    TGameSim* sim = GameSim();
    TFaction* player = wrPlayer();
    // A decision is an order for the coming turn.
    if (region == -1 || !sim || !player || GUIHostBusy()) return;
    int32_t decision = -1, turn = 0;
    const bool active = ActiveDecision(region, decision, turn);
    // A decision taken in an earlier turn cannot be changed here.
    if (active && turn != sim->Turn) return;
    // Removed before the search, so the checks below run with the old decision already off the
    // player's list, and a search that finds nothing leaves the region with none.
    if (active) player->RemRgnDecisionAct(region, decision);
    const TRgnDecisionDefs* defs = GameDB().RgnDecisionDefs.get();
    const int32_t count = defs ? defs->Count() : 0;
    // The search starts after the old decision and does not wrap round. With four decisions and 1
    // active it tries 2 and 3; if neither passes, nothing is added and the next click starts at 0.
    // With 3 active, k starts at 4 and the loop does not run. A result of 0 from
    // CanPlayRegionDecision is the one that lets a decision through.
    for (int32_t k = active ? decision + 1 : 0; k >= 0 && k < count; ++k)
        if (player->CanPlayRegionDecision(region, k, true, sim->Turn) == 0 &&
            player->GetRgnDecisionPlaysLeft(k, false) > 0) {
            player->AddRgnDecisionAct(region, k, sim->Turn);
            break;
        }
    // Runs even when nothing was added, so the labels fall back to the requirements text after the
    // last decision.
    ShowAreaDetails(areaUID);
    Show();
}
