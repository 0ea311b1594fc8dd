/*
 * Lets the player pick a deployment and a follow-up plan for one land battle, picks the enemy's
 * pair, and hands both to the battle engine's plan store. The state is four plan UIDs, where -1
 * means not chosen yet. The choice handlers change that state and call Update, which looks the
 * leaders up again, clears the widgets and rebuilds the window. Init must run first for each
 * battle, as it reads the region and faction from the engine; Hide drops the flag, so the next
 * Update runs it again. Plan lists are fetched into the shared PlanList, so one is good only until
 * the next fetch.
 */
#include "gui/UGUIBattlePlanner.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "battle/UBattleEngine.h"
#include "battle/UBattlePlannerChoice.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFrontEndVars.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UGlobProcGame.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UBattlePlanDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "gui/UGUIControls.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace {

constexpr const char* bpForm = "GUIBattlePlanner";
// The colour of the "Description" heading in a plan's text.
constexpr uint32_t bpHeading = MakeColor(114, 172, 86, 255);
constexpr const char* bpUnknownImage = "Right_bpl_medium_Unknown.png";
// Stands between a name and its text in the hints, and between the parts of the label captions. It
// is a single byte, not a UTF-8 sequence.
constexpr const char* bpBreak = "\xA7";

constexpr TGUIControlNames bpName{bpForm};

// The definition of a plan UID; none outside the list (a UID from a saved
// battle or a stale choice is not trusted).
const TBattlePlanDef* bpDef(int32_t uid) {
    // The range check also covers -1, the "not chosen" value, so callers may pass a choice without
    // testing it first. With 40 definitions, UIDs 0 to 39 are looked up, while -1 and 40 give nil.
    const TBattlePlanDefs* defs = BattlePlanDefsOrNull();
    return defs && uid >= 0 && uid < defs->Count() ? defs->Get(uid) : nullptr;
}

TRegionCmns* bpRegions() {
    TGameSim* game = GameSim();
    return game ? game->RegionCmns.get() : nullptr;
}

// A clickable slot button of a plan: colour, tag, handler, hint, shown.
void bpFillButton(TOrbGraphicButton* b, int32_t uid, const std::string& hint, bool rawHint,
                  const TOrbDxComponent::TNotifyEvent& click) {
    // A form may lack a slot: callers pass on whatever GUIButton returned, nil included.
    if (!b) return;
    // The tag is how the choice travels: OnDeployClick and OnPlanClick read the plan UID back from
    // the sender's Tag. The background and the picture of a slot get the same tag and handler, so
    // a click on either one counts.
    b->Tag = uid;
    b->OnClick = click;
    // Set ahead of SetHint, so the flag already applies when the text arrives. It must be true for
    // text with colour tags, whose "|" would otherwise be taken as a split point.
    b->RawHint = rawHint;
    b->SetHint(hint);
    b->Show();
}

}  // namespace

// ---- Creation and life cycle --------------------------------------------------------

TGUIBattlePlanner::TGUIBattlePlanner() {
    Form = GUIForm(bpForm);
    struct TBpCommand {
        const char* Control;
        const char* Hint;
        void (TGUIBattlePlanner::*Handler)();
    };
    // Only control names, hint keys and member pointers are held here, so a further command button
    // needs just one more row.
    const TBpCommand commands[] = {
        {"btnCommitSelection", "strGUI_BP_CommitSel", &TGUIBattlePlanner::OnCommitClick},
        {"btnCancelSelection", "strGUI_BP_CancelSel", &TGUIBattlePlanner::OnCancelSelectionClick},
        {"btnHelper", "strGUI_BP_AIHelper", &TGUIBattlePlanner::OnHelperClick},
        {"btnCancelDeploy", "strGUI_BP_CancelDeploy", &TGUIBattlePlanner::OnCancelDeployClick},
        {"btnCancelPlan", "strGUI_BP_CancelBP", &TGUIBattlePlanner::OnCancelPlanClick},
    };
    for (const TBpCommand& c : commands) {
        TOrbGraphicButton* b = GUIButton(bpName(c.Control), true);
        if (!b) continue;
        // Copied out of the table because the table dies with the constructor, while the click
        // handler lives on in the button. The handler also keeps this, so the window must outlive
        // the button's use of it.
        const auto handler = c.Handler;
        b->OnClick = [this, handler](TOrbDxComponent&) { (this->*handler)(); };
        b->SetHint(Localize(c.Hint));
    }
    if (TOrbLabel* help = GUILabel(bpName("lbHelpText"), true))
        help->SetCaption(Localize("strGUI_BP_HelpText"));
}

TBattleEngine* TGUIBattlePlanner::engine() {
    THost* host = GameHost();
    return host ? host->BattleEngine.get() : nullptr;
}

TFaction* TGUIBattlePlanner::faction() const {
    const TGameSim* game = GameSim();
    return game && game->Factions ? game->Factions->GetFactionByUID(FactionUID, false) : nullptr;
}

// The enemy has no UID of its own here; its faction is reached through EnemyLeader. For the enemy
// side findLeaders must therefore have run in the same operation, and without an enemy leader the
// result is nil.
TFaction* TGUIBattlePlanner::sideFaction(bool playerSide) const {
    if (playerSide) return faction();
    return EnemyLeader ? EnemyLeader->GetFaction() : nullptr;
}

void TGUIBattlePlanner::findLeaders() {
    // Cleared before the checks, so an early return leaves nil rather than leaders from an earlier
    // operation.
    PlayerLeader = EnemyLeader = nullptr;
    const TRegionCmns* table = bpRegions();
    TFaction* f = faction();
    if (!table || !f) return;
    // Both lookups are made with the player's faction and the same region; only the last argument
    // tells the player's own side (0) from the enemy's (3).
    PlayerLeader = table->GetPrevailingLeader(f, RegionID, 0);
    EnemyLeader = table->GetPrevailingLeader(f, RegionID, 3);
}

void TGUIBattlePlanner::Init() {
    TGUIWindow::Init();
    Initialized = true;
    // The -1 in the enemy's pair is what makes the next Update choose for the computer, so
    // resetting it here gives each battle a new enemy choice.
    PlayerDeployment = AIDeployment = PlayerPlan = AIPlan = -1;
    PlayerLeader = EnemyLeader = nullptr;
    TBattleEngine* e = engine();
    // Read before CentreMapView, which looks up RegionID. Without an engine both fall back to -1.
    RegionID = e ? e->PlannerRegionID : -1;
    FactionUID = e ? e->PlannerFactionUID : -1;
    if (e) {
        // CommitBattlePlans only adds entries, so both lists have to be empty before a battle's
        // choices go in.
        e->Plans.ClearPlayerSide();
        e->Plans.ClearOtherSide();
    }
    CentreMapView();
}

void TGUIBattlePlanner::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    // Only the flag falls here. The old choices stay in their fields until the Init that the next
    // Update triggers resets them.
    Initialized = false;
}

void TGUIBattlePlanner::Hide() {
    TGUIWindow::Hide();
    // Hiding ends the planning of this battle: a window shown again does not resume the earlier
    // choices but starts from Init.
    UnInit(false);
}

void TGUIBattlePlanner::leaveState() {
    GameStates().SetGUIBattlePlanner(false);
}

void TGUIBattlePlanner::CentreMapView() {
    TGameSim* game = GameSim();
    const TRegionDef* def = RegionDefs().At(RegionID);
    if (!game || !def) return;
    // The map is not moved here; only the target is stored in the game object. Without a game or a
    // region definition the previous target stays.
    game->MapJumpX = def->X;
    game->MapJumpY = def->Y;
}

// ---- Update ------------------------------------------------------------------------------

void TGUIBattlePlanner::Update() {
    TGUIWindow::Update();
    // Raised before each stage inside the guarded lambda, so its value tells which stage was last
    // entered. A new stage should keep the numbers rising.
    int step = 0;
    GUIGuardedFill("TGUIBattlePlanner.Update", step, [&] {
        step = 1;
        // Covers a first showing as well as one after Hide. The stages below rely on the region
        // and faction that Init reads.
        if (!Initialized) Init();
        step = 2;
        TSettings& s = Settings();
        if (!s.rulUseBattlePlanner) return;
        step = 3;
        // This changes the shared settings through the reference, not a local copy, so the effect
        // reaches beyond this window.
        if (s.sysIsPrototype) s.RetreatRule = false;
        // Only the commit button ends the engine's wait (Escape keeps the
        // planner open): without it the turn would never go on.
        if (!Form || !GUIButton(bpName("btnCommitSelection"), true)) {
            leaveState();
            return;
        }
        step = 4;
        findLeaders();
        step = 5;
        // Only the enemy's leader is required. A missing player leader lets the fill go on, and
        // CanSeeEnemyPlan then answers false.
        if (!EnemyLeader || !EnemyLeader->GetFaction()) {
            leaveState();
            return;
        }
        step = 6;
        if (TOrbLabel* title = GUILabel(bpName("lbTitle"), true)) {
            std::string region;
            TFaction* f = faction();
            // The name in the faction's own record of the region comes first; the definition's
            // name serves only when there is no such record. With neither, the title gets an empty
            // name.
            if (TRegion* record = f ? f->Regions.Fetch(RegionID, false) : nullptr)
                record->GetName(region);
            else if (const TRegionDef* def = RegionDefs().At(RegionID))
                region = def->Name;
            const THost* host = GameHost();
            title->SetCaption(ReplaceMarkers(Localize("strGUI_BP_Title"),
                                             {region, std::to_string(host ? host->Day : 0)},
                                             "\xA4"));
        }
        step = 7;
        // Update runs again after every choice click, so the enemy's pair is chosen only while one
        // of the two is missing. Choosing afresh each time could change the enemy's answer in
        // reaction to the player's clicks.
        if (AIDeployment == -1 || AIPlan == -1) ChooseAIPlans();
        step = 8;
        // Has to come before all the Show calls, since it hides and blanks what they fill. It also
        // removes slots left from a longer list: if the last list had five plans and the new one
        // has three, the last two stay hidden.
        ClearWidgets();
        ShowRegion();
        ShowBattleAnalysis();
        step = 9;
        if (CanSeeEnemyPlan())
            ShowEnemyPlans();
        else
            HideEnemyPlans();
        step = 10;
        // Plans depend on the deployment, so the second column appears only once there is one.
        // ShowPlans draws the deployments too, which keeps them open to a change of mind.
        if (PlayerDeployment == -1)
            ShowDeployments();
        else
            ShowPlans();
        step = 11;
        if (PlayerDeployment != -1 && PlayerPlan != -1)
            ShowCommit();
        else
            HideCommit();
        step = 12;
        ShowSelection();
    });
}

// ---- The choices -------------------------------------------------------------------------

void TGUIBattlePlanner::FilterDeployments(std::vector<int32_t>& list, bool playerSide) {
    TFaction* f = sideFaction(playerSide);
    if (!f) {
        // Without a faction nothing can be checked, so no deployment is offered, whereas
        // SortByFitness leaves its list untouched in that case.
        list.clear();
        return;
    }
    FilterBattleDeployments(*f, RegionID, playerSide ? PlayerLeader : EnemyLeader, list);
}

void TGUIBattlePlanner::SortByFitness(std::vector<int32_t>& list, bool playerSide) {
    TFaction* f = sideFaction(playerSide);
    if (!f) return;
    TSubUnit* leader = playerSide ? PlayerLeader : EnemyLeader;
    std::vector<std::pair<int32_t, int32_t>> pairs;  // UID, fitness
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        pairs.emplace_back(*it, f->CalcBattlePlanFitness(*it, RegionID, leader));
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
        // The UID as second key settles equal fitness, so distinct plans come out in the same
        // order each time. UIDs 3, 7 and 5 with fitness 10, 20 and 10 become 7, 5, 3.
        return a.second != b.second ? a.second > b.second : a.first > b.first;
    });
    const std::string name = f->GetName();
    list.clear();
    for (const auto& [uid, fitness] : pairs) {
        AddToLog({name, "BP ID:", uid, "with fitness: ", fitness}, lsInfo, loNone, HostChannel);
        list.push_back(uid);
    }
}

void TGUIBattlePlanner::chooseFor(bool playerSide, int32_t& deployment, int32_t& plan) {
    TFaction* f = sideFaction(playerSide);
    if (!f) return;
    TSubUnit* leader = playerSide ? PlayerLeader : EnemyLeader;
    // The -1 stands for "no deployment yet" and yields the deployments themselves; passing a
    // deployment's UID, as below, yields the plans that can follow it.
    f->GetValidBattlePlans(RegionID, -1, PlanList);
    FilterDeployments(PlanList, playerSide);
    // 0 when nothing is left: the side then opens with the plan of UID 0.
    deployment = f->SelectBattlePlan(RegionID, PlanList, leader);
    // PlanList is fetched again because it still holds the deployments. The new list depends on
    // the deployment just selected, so the two selections cannot change places.
    f->GetValidBattlePlans(RegionID, deployment, PlanList);
    plan = f->SelectBattlePlan(RegionID, PlanList, leader);
}

void TGUIBattlePlanner::ChooseAIPlans() {
    chooseFor(false, AIDeployment, AIPlan);
}

bool TGUIBattlePlanner::CanSeeEnemyPlan() {
    // Under a debugger the enemy's column is open whatever the leaders' ratings are.
    if (RunningUnderDebugger() || !EnemyLeader) return true;
    if (!PlayerLeader) return false;
    // Adds the strategic rating to the one that fits the group's posture: offensive for posture 0,
    // defensive for other postures and for a leader without a group.
    const auto score = [](const TSubUnit& leader) {
        const TGroup* g = leader.GetGroup();
        return leader.Strategic() +
               (g && g->Posture == 0 ? leader.Offensive() : leader.Defensive());
    };
    int32_t enemy = score(*EnemyLeader);
    // The computer's hardest levels lift its leaders' strategic rating;
    // that bonus does not make them harder to read.
    const TFaction* e = EnemyLeader->GetFaction();
    const int32_t level = e ? e->GetAILevel() : 0;
    if (level == 3) enemy -= 1;
    if (level == 4) enemy -= 2;
    // The player must be strictly better; a tie hides the plans. An enemy with strategic 5 and
    // defensive 3 scores 8, and at AI level 4 that counts as 6: a player score of 7 sees the
    // plans, a score of 6 does not.
    return enemy < score(*PlayerLeader);
}

uint32_t TGUIBattlePlanner::EnemyPlanColour(int32_t enemyPlanUID) const {
    const TBattlePlanDef* player = bpDef(PlayerPlan);
    const TBattlePlanDef* enemy = bpDef(enemyPlanUID);
    if (PlayerPlan == -1 || !player || !enemy) return ClrGrey;
    // A plan's HasCounter names the plans that beat it, so a hit on the player's plan means the
    // enemy's plan has the upper hand. This test comes first and decides if each plan counters the
    // other.
    if (player->HasCounter(enemy->UID)) return ClrRed;
    if (enemy->HasCounter(player->UID)) return ClrDarkGreen;
    return ClrGrey;
}

std::string TGUIBattlePlanner::highlighted(const std::string& text) {
    const uint32_t normal = Settings().colToolTip;
    // Each pass works on the output of the one before, so the three headings gather their colours
    // in one string. The tooltip colour is passed along as the colour of the ordinary text.
    std::string out = HighlightText(text, Localize("strAT_Desc"), bpHeading, normal);
    out = HighlightText(out, Localize("strAT_Effects"), ParseColor(Localize("$colTomato")), normal);
    return HighlightText(out, Localize("strAT_Advice"), ParseColor(Localize("$colCyan4")), normal);
}

// ---- The columns -------------------------------------------------------------------------

void TGUIBattlePlanner::ShowDeployments() {
    TFaction* f = faction();
    if (!f) return;
    f->GetValidBattlePlans(RegionID, -1, PlanList);
    FilterDeployments(PlanList, true);
    // Sorted before the cut to SlotCount, so with eight deployments left the player sees the five
    // fittest, the best in slot 0.
    SortByFitness(PlanList, true);
    const auto click = [this](TOrbDxComponent& s) { OnDeployClick(s); };
    const int32_t n = std::min<int32_t>(SlotCount, static_cast<int32_t>(PlanList.size()));
    for (int32_t i = 0; i < n; ++i) {
        const TBattlePlanDef* d = bpDef(PlanList[static_cast<size_t>(i)]);
        // The slot of an unknown UID is skipped, not closed up: it stays hidden as ClearWidgets
        // left it, and later entries keep their own positions.
        if (!d) continue;
        const std::string hint = d->Name + bpBreak + d->PlanText;
        TOrbGraphicButton* back = GUIButton(bpName("btnOurDeploy_back", i), true);
        if (back) back->SetImageColor(d->Background);
        bpFillButton(back, d->UID, hint, false, click);
        TOrbGraphicButton* img = GUIButton(bpName("btnOurDeploy", i), true);
        if (img) img->SetAllImages("Left_" + d->ImageMedium);
        bpFillButton(img, d->UID, hint, false, click);
    }
}

void TGUIBattlePlanner::ShowPlans() {
    // Must run before the fetch below, because it fills PlanList with deployments and would
    // overwrite the plans.
    ShowDeployments();
    TFaction* f = faction();
    if (!f) return;
    f->GetValidBattlePlans(RegionID, PlayerDeployment, PlanList);
    const auto click = [this](TOrbDxComponent& s) { OnPlanClick(s); };
    // Unlike the deployments, the plans are neither filtered nor sorted here: the first five
    // appear in the order the faction gave them.
    const int32_t n = std::min<int32_t>(SlotCount, static_cast<int32_t>(PlanList.size()));
    for (int32_t i = 0; i < n; ++i) {
        const TBattlePlanDef* p = bpDef(PlanList[static_cast<size_t>(i)]);
        if (!p) continue;
        const std::string hint = p->Name + bpBreak + highlighted(p->PlanText);
        TOrbGraphicButton* back = GUIButton(bpName("btnOurPlan_back", i), true);
        if (back) back->SetImageColor(ClrGrey);
        bpFillButton(back, p->UID, hint, true, click);
        TOrbGraphicButton* img = GUIButton(bpName("btnOurPlan", i), true);
        if (img) img->SetAllImages("Left_" + p->ImageMedium);
        // The raw flag is true here and false for deployments, because only the plan text has gone
        // through highlighted and carries colour tags.
        bpFillButton(img, p->UID, hint, true, click);
    }
}

void TGUIBattlePlanner::ShowEnemyPlans() {
    std::string text = Localize("strGUI_BP_EnemySelected") + bpBreak;
    if (const TBattlePlanDef* d = bpDef(AIDeployment)) {
        const std::string hint = d->Name + bpBreak + d->PlanText;
        TOrbGraphicButton* back = GUIButton(bpName("btnEnmDeploy_back0"), true);
        if (back) {
            back->SetImageColor(d->Background);
            back->SetHint(hint);
            back->Show();
        }
        TOrbGraphicButton* img = GUIButton(bpName("btnEnmDeploy0"), true);
        if (img) img->SetAllImages("Right_" + d->ImageMedium);
        // The enemy's buttons get an empty click handler: they show hints but choose nothing.
        bpFillButton(img, d->UID, hint, false, nullptr);
        text += Localize("strGUI_BP_DeploySelected") + d->Name + bpBreak;
    }
    TFaction* enemy = sideFaction(false);
    if (enemy)
        enemy->GetValidBattlePlans(RegionID, AIDeployment, PlanList);
    else
        PlanList.clear();
    const TBattlePlanDef* player = bpDef(PlayerPlan);
    const int32_t n = std::min<int32_t>(SlotCount, static_cast<int32_t>(PlanList.size()));
    for (int32_t i = 0; i < n; ++i) {
        const TBattlePlanDef* e = bpDef(PlanList[static_cast<size_t>(i)]);
        if (!e) continue;
        std::string description = highlighted(e->PlanText);
        // Before the player has picked a plan, bpDef gave nil for -1 and the descriptions carry no
        // line on counters. Each pick runs Update, which builds these hints and colours anew.
        if (player) {
            if (e->HasCounter(player->UID))
                description += bpBreak + Localize("strGUI_BP_PlayerCountersAI");
            else if (player->HasCounter(e->UID))
                description += bpBreak + Localize("strGUI_BP_AICountersPlayer");
        }
        // The description carries colour tags ("r|g|b|a"): the hint is
        // taken whole, never split at its first "|".
        const std::string hint = e->Name + bpBreak + description;
        TOrbGraphicButton* back = GUIButton(bpName("btnEnmPlan_back", i), true);
        if (back) back->SetImageColor(EnemyPlanColour(e->UID));
        bpFillButton(back, e->UID, hint, true, nullptr);
        TOrbGraphicButton* img = GUIButton(bpName("btnEnmPlan", i), true);
        if (img) img->SetAllImages("Right_" + e->ImageMedium);
        bpFillButton(img, e->UID, hint, true, nullptr);
    }
    // Counts the whole list, not just the slots drawn: with seven plans five are shown, but the
    // text says 7.
    text += ReplaceMarkers(Localize("strGUI_BP_EnemyChoice"), {std::to_string(PlanList.size())},
                           "\xA4");
    if (TOrbLabel* l = GUILabel(bpName("lbEnmPlanText"), true)) l->SetCaption(text);
}

void TGUIBattlePlanner::HideEnemyPlans() {
    const std::string hint = Localize("strGUI_BP_UnknownBP");
    const auto unknown = [&](const std::string& backName, const std::string& imageName) {
        if (TOrbGraphicButton* back = GUIButton(backName, true)) {
            back->SetImageColor(ClrTan);
            back->SetHint(hint);
            back->Show();
        }
        if (TOrbGraphicButton* img = GUIButton(imageName, true)) {
            img->SetAllImages(bpUnknownImage);
            img->SetHint(hint);
            img->Show();
        }
    };
    unknown(bpName("btnEnmDeploy_back0"), bpName("btnEnmDeploy0"));
    // All the slots are filled, however many plans the enemy really has, so the column does not
    // give their number away.
    for (int32_t i = 0; i < SlotCount; ++i)
        unknown(bpName("btnEnmPlan_back", i), bpName("btnEnmPlan", i));
    if (TOrbLabel* l = GUILabel(bpName("lbEnmPlanText"), true))
        l->SetCaption(Localize("strGUI_BP_HideEnemySel"));
}

void TGUIBattlePlanner::ShowCommit() {
    if (TOrbGraphicButton* b = GUIButton(bpName("btnCommitSelection"), true)) b->Show();
}

void TGUIBattlePlanner::HideCommit() {
    if (TOrbGraphicButton* b = GUIButton(bpName("btnCommitSelection"), true)) b->Hide();
}

void TGUIBattlePlanner::ShowSelection() {
    TOrbGraphicButton* cancelDeploy = GUIButton(bpName("btnCancelDeploy"), true);
    TOrbGraphicButton* cancelPlan = GUIButton(bpName("btnCancelPlan"), true);
    std::string deployText = Localize("strGUI_BP_DeploySelect");
    const TBattlePlanDef* deployment = bpDef(PlayerDeployment);
    if (PlayerDeployment != -1) {
        // The test is on the UID, not on the definition: a chosen UID without a definition still
        // counts as chosen and shows the text with an empty name.
        deployText = Localize("strGUI_BP_DeploySelected") + (deployment ? deployment->Name : "");
        if (cancelDeploy) cancelDeploy->Show();
    } else {
        if (cancelDeploy) cancelDeploy->Hide();
        // Without a deployment there can be no plan to cancel, so both buttons go.
        if (cancelPlan) cancelPlan->Hide();
    }
    if (TOrbLabel* l = GUILabel(bpName("lbOurDeployText"), true)) l->SetCaption(deployText);
    // Stays empty while neither a plan nor a deployment is chosen, which blanks the label instead
    // of asking for a plan too early.
    std::string planText;
    if (PlayerPlan != -1) {
        const TBattlePlanDef* plan = bpDef(PlayerPlan);
        planText = Localize("strGUI_BP_BPSelected") + (plan ? plan->Name : "");
        if (cancelPlan) cancelPlan->Show();
    } else if (PlayerDeployment != -1) {
        planText = bpBreak + Localize("strGUI_BP_BPSelect");
        if (cancelPlan) cancelPlan->Hide();
    }
    if (TOrbLabel* l = GUILabel(bpName("lbOurPlanText"), true)) l->SetCaption(planText);
}

void TGUIBattlePlanner::ClearWidgets() {
    for (const char* control : {"lbOwnAnalysis", "lbEnmAnalysis", "lbOurPlanText", "lbEnmPlanText"})
        if (TOrbLabel* l = GUILabel(bpName(control), false)) l->SetCaption("");
    for (const char* control : {"lbRegion_Terrain", "lbRegion_Terrain_Shadow"})
        if (TOrbLabel* l = GUILabel(bpName(control), false)) l->SetCaption("No Terrain");
    for (const char* control :
         {"imgLandscape", "imgRegion_Weather", "imgLeftPortrait", "imgRightPortrait"})
        if (TOrbImage* img = GUIImage(bpName(control), false)) img->Hide();
    // The number of leader pictures is not fixed here: k counts up from 0 until no image of that
    // name is found. The numbering on the form must therefore have no gap, or the pictures after
    // it would keep their old content.
    for (const char* control : {"imgLeftLeader", "imgRightLeader"})
        for (int32_t k = 0;; ++k) {
            TOrbImage* img = GUIImage(bpName(control, k), false);
            if (!img) break;
            // A slot without a leader shows nothing, whatever the module
            // draws for "blank".
            img->SetImage("blank");
            img->Hide();
        }
    for (const char* control : {"btnOurDeploy_back", "btnOurDeploy", "btnOurPlan_back",
                                "btnOurPlan", "btnEnmPlan_back", "btnEnmPlan"})
        for (int32_t i = 0; i < SlotCount; ++i)
            if (TOrbGraphicButton* b = GUIButton(bpName(control, i), false)) b->Hide();
    for (const char* control : {"btnEnmDeploy_back0", "btnEnmDeploy0"})
        if (TOrbGraphicButton* b = GUIButton(bpName(control), false)) b->Hide();
}

void TGUIBattlePlanner::CommitBattlePlans() {
    // Both pairs are checked before anything is stored, so an incomplete choice cannot leave one
    // side with entries and the other without.
    if (PlayerDeployment == -1 || PlayerPlan == -1) {
        AddToLog({"TGUIBattlePlanner.CommitBattlePlans",
                  "Invalid values for Player Battle Plans: ", PlayerDeployment, " // ", PlayerPlan},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    if (AIDeployment == -1 || AIPlan == -1) {
        AddToLog({"TGUIBattlePlanner.CommitBattlePlans",
                  "Invalid values for AI Battle Plans: ", AIDeployment, " // ", AIPlan},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    TBattleEngine* e = engine();
    if (!e) return;
    // Round 0 follows the deployment, rounds 1 to 5 the plan.
    e->Plans.AddPlayerPlan(PlayerDeployment);
    e->Plans.AddOtherPlan(AIDeployment);
    // Together with the deployment each side receives six entries, one a round. Deployment 3 with
    // plan 12 is handed over as 3, 12, 12, 12, 12, 12.
    for (int32_t r = 1; r <= 5; ++r) {
        e->Plans.AddPlayerPlan(PlayerPlan);
        e->Plans.AddOtherPlan(AIPlan);
    }
}

// ---- Handlers ----------------------------------------------------------------------------

void TGUIBattlePlanner::OnDeployClick(TOrbDxComponent& sender) {
    PlayerDeployment = sender.Tag;
    // The earlier plan belonged to the earlier deployment and may not be open after the new one.
    // Clearing it also hides the commit button until a new plan is picked.
    PlayerPlan = -1;
    GUIPlaySound("$sndTick");
    Update();
}

void TGUIBattlePlanner::OnPlanClick(TOrbDxComponent& sender) {
    PlayerPlan = sender.Tag;
    GUIPlaySound("$sndTick");
    Update();
}

void TGUIBattlePlanner::OnCancelPlanClick() {
    PlayerPlan = -1;
    GUIPlaySound("$sndTick");
    Update();
}

void TGUIBattlePlanner::OnCancelDeployClick() {
    PlayerDeployment = PlayerPlan = -1;
    GUIPlaySound("$sndTick");
    Update();
}

void TGUIBattlePlanner::OnCancelSelectionClick() {
    OnCancelDeployClick();
}

void TGUIBattlePlanner::OnHelperClick() {
    // Leader pointers are valid only within one operation, and chooseFor reads PlayerLeader, so
    // they are looked up before the choice.
    findLeaders();
    // Uses the same rule as the enemy's choice and replaces what the player had picked. Nothing is
    // committed: the player can still change the result.
    chooseFor(true, PlayerDeployment, PlayerPlan);
    GUIPlaySound("$sndTick");
    Update();
}

void TGUIBattlePlanner::OnCommitClick() {
    // The plans go into the store before the state is left, because leaving lets the engine carry
    // on with the battle that needs them.
    CommitBattlePlans();
    GUIPlaySound("$sndTick");
    leaveState();
}
