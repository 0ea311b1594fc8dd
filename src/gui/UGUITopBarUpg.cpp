/*
 * Fills the game screen's top bar with values for the active map mode and turns bookmark clicks
 * into ledger page changes. The constructor looks up the form's buttons, tags them from zero and
 * records how many exist; Update relies on the indicator count and does no wiring of its own.
 * Update picks one of four builder functions by the current state, lets it fill a local array of
 * three records, and copies that array into the widgets. The array is dropped afterwards, so what
 * the player sees dates from the last Update that found a matching mode.
 */
#include "gui/UGUITopBarUpg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "factionmods/UColonialModule.h"
#include "factionmods/UDiplomacy.h"
#include "factions/UFaction.h"
#include "foundation/UAssetRecords.h"
#include "foundation/ULocalize.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "gui/UGUIControls.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

constexpr const char* topBarForm = "GUITopBarUpg";
// The last "btnF" button looked for past the bookmarks.
constexpr int32_t topBarMaxButtons = 1000;
// Regions listed in the colonial lever from this revolt risk on.
constexpr int32_t topBarRevoltThreshold = 40;

// Widget names count from 1, while the Tag stored on the button counts from 0.
std::string topBarBookmarkName(int32_t i) {
    return "GUITopBarUpg.btnF" + std::to_string(i);
}
std::string topBarIndicatorName(int32_t j) {
    return "GUITopBarUpg.btnMultiModeIndic" + std::to_string(j);
}
std::string topBarLabelName(int32_t j) {
    return "GUITopBarUpg.lbMMI" + std::to_string(j);
}

// One indicator's content for a lever.
struct TTopBarIndicator {
    // Empty until one of the four builders fills them; Update copies them to the widgets just when
    // a builder has run.
    std::string Picture, Caption, Hint;
};

// An unknown region gives an empty name, so a hint line is still built, with a gap where the name
// would be.
std::string topBarRegionName(int32_t regionUID) {
    const TRegionDef* def = RegionDefs().At(regionUID);
    return def ? def->Name : std::string();
}

// Joins supply and ammunition in one caption and puts the free rail and river pools in the other
// two, for example "120/35", "14" and "6". The parameter is a reference to an array of exactly
// three records, so another size does not compile.
void topBarMilitary(TFaction& f, TTopBarIndicator (&ind)[3]) {
    const TAssetMercs& m = AssetMercs();
    // A negative index means that no merchandise carries the asset; it reads as 0 instead of
    // reaching GetResource.
    const auto resource = [&](int32_t merc) { return merc < 0 ? 0 : f.GetResource(merc); };
    ind[0].Caption =
        std::to_string(resource(m.SupplyAsset)) + "/" + std::to_string(resource(m.AmmoAsset));
    ind[1].Caption = std::to_string(f.GetFreeRailPool(false));
    ind[2].Caption = std::to_string(f.GetFreeRiverPool(false));
    for (int k = 0; k < 3; ++k) {
        ind[k].Picture = "milit" + std::to_string(k + 1) + ".png";
        ind[k].Hint = Localize("strIcon" + std::to_string(k + 1) + "MilitaryHint");
    }
}

// Lists the structures of sub-kinds 1 to 3 twice, once in total and once active, and shows the
// total with the inactive number in brackets: 12 sites with 9 active give "12 (3)".
void topBarEconomy(TFaction& f, TTopBarIndicator (&ind)[3]) {
    std::vector<TStructure*> all, active;
    for (int k = 0; k < 3; ++k) {
        const int32_t c = f.ListStructuresBySubKind(all, k + 1, false);
        const int32_t a = f.ListStructuresBySubKind(active, k + 1, true);
        ind[k].Picture = "indus" + std::to_string(k + 1) + ".png";
        ind[k].Caption = std::to_string(c) + " (" + std::to_string(c - a) + ")";
        ind[k].Hint = Localize("strIcon" + std::to_string(k + 1) + "EconomyHint");
        // With nothing inactive the hint keeps its general text and the search below is skipped.
        if (a == c) continue;
        ind[k].Hint += Localize("strEcoMMIHintNotActiveHeader");
        for (TStructure* s : all) {
            // Inactive sites are those in all but not in active, matched by pointer.
            if (std::find(active.begin(), active.end(), s) != active.end()) continue;
            const int32_t region = s->GetRegionUID();
            // If no area is found for the region, the last part of the line stays empty.
            const TArea* mid = Areas().GetMidAreaOfRegion(region);
            ind[k].Hint += s->Name + ", " + topBarRegionName(region) + ", " +
                           (mid ? mid->Name : std::string()) + "\xA7";
        }
    }
}

void topBarColonial(TFaction& f, TTopBarIndicator (&ind)[3]) {
    std::vector<TColonialArea*> areas;
    // The lambda reads areas by reference, so it describes whatever list was fetched last: fill
    // areas first, then call it.
    const auto areaList = [&](TTopBarIndicator& i, const char* header) {
        i.Caption = std::to_string(areas.size());
        i.Hint = Localize(header);
        if (areas.empty()) return;
        i.Hint += "\xA7";
        for (const TColonialArea* a : areas) i.Hint += a->Name + "\xA7";
    };
    f.GetInfluencedColonialAreas(areas);
    areaList(ind[0], "strColMMIHintInfluencedNumHeader");
    std::vector<TRegion*> regions;
    f.GetRevoltRiskRegions(regions, topBarRevoltThreshold);
    ind[1].Caption = std::to_string(regions.size());
    ind[1].Hint = Localize("strColMMIHintRevoltNumHeader");
    const TGameSim* game = GameSim();
    // Without a game or its colonial module the regions are still listed, with a risk of 0.
    const TColonialModule* module = game ? game->ColonialModule.get() : nullptr;
    if (!regions.empty()) ind[1].Hint += "\xA7";
    for (const TRegion* r : regions) {
        const int32_t risk = module ? module->GetRevoltRisk(r->UID) : 0;
        char percent[32];
        // The risk counts hundredths of a percent: 1205 prints as 12.05, where the two-digit
        // padding keeps the zero.
        std::snprintf(percent, sizeof percent, "%d.%02d", risk / 100, std::abs(risk % 100));
        ind[1].Hint += topBarRegionName(r->UID) + " " + percent + "%\xA7";
    }
    // Reuses areas, so this fetch must stay below the first areaList call, which still needs the
    // influenced areas.
    f.GetColonies(areas);
    areaList(ind[2], "strColMMIHintColonyNumHeader");
    for (int k = 0; k < 3; ++k) ind[k].Picture = "coloni" + std::to_string(k + 1) + ".png";
}

// The same list is refilled for enemies, allies and supporters in turn, so a block must finish its
// caption and hint before the next fetch.
void topBarDiplomacy(TFaction& f, TTopBarIndicator (&ind)[3]) {
    std::vector<TFaction*> list;
    f.GetWarEnemies(list, true, 1, true);
    ind[0].Caption = std::to_string(list.size());
    ind[0].Hint = Localize("strIcon1DiplomacyHint");
    if (!list.empty()) ind[0].Hint += "\xA7\xA7";
    // The caption counts the whole list, but an enemy without a war object gets no line here, so
    // the hint can name fewer wars than the number shown.
    for (const TFaction* enemy : list)
        if (const TDiploObject* war = f.GetWarObject(enemy))
            ind[0].Hint +=
                ReplaceMarkers(Localize("strDipMMIWar"),
                               {enemy->GetName(), std::to_string(war->GetWarScore(&f))}) +
                "\xA7";
    f.GetMilitaryAllies(list);
    ind[1].Caption = std::to_string(list.size());
    ind[1].Hint = Localize("strIcon2DiplomacyHint");
    if (!list.empty()) ind[1].Hint += "\xA7";
    for (const TFaction* ally : list) {
        std::string line = Localize("strDipMMIDefTreaty") + " " + ally->GetName();
        std::vector<TFaction*> theirEnemies;
        // An ally without enemies gets just the treaty line. Otherwise its enemies follow in
        // brackets, with a different ending for those the faction itself has a CB against.
        if (ally->GetWarEnemies(theirEnemies, true, 1, true) > 0) {
            line += "( ";
            for (const TFaction* e : theirEnemies)
                // The tables' keys lose their blanks: they stay in the code.
                line += f.HasCBAgainst(e)
                            ? " " + Localize("At war with") + " " + e->GetName() + " " +
                                  Localize(",we have CB.")
                            : " " + Localize("At war with") + " " + e->GetName() + ".";
            line += ")\xA7";
        }
        ind[1].Hint += "\xA7" + line + "\xA7";
    }
    // The second section lists the factions the player supports (the
    // receivers of its own support items), so the header says what follows.
    std::vector<TFaction*> supported;
    f.GetDipSupporters(list);
    f.GetDipSupported(supported);
    ind[2].Caption = std::to_string(list.size());
    ind[2].Hint = Localize("strIcon3DiplomacyHint");
    if (!list.empty()) {
        ind[2].Hint += "\xA7" + Localize("strDipMMIHintSupportUsNumHeader");
        for (const TFaction* s : list) ind[2].Hint += " " + s->GetName() + "\xA7";
    }
    // The caption gains a second number when the faction supports someone: 3 supporters and 2
    // supported give "3/2", while 3 and none give "3".
    if (!supported.empty()) {
        ind[2].Caption += "/" + std::to_string(supported.size());
        ind[2].Hint += "\xA7" + Localize("strDipMMIHintWeSupportNumHeader");
        for (const TFaction* s : supported) ind[2].Hint += " " + s->GetName() + "\xA7";
    }
    for (int k = 0; k < 3; ++k) ind[k].Picture = "diplo" + std::to_string(k + 1) + ".png";
}

}  // namespace

// The click lambdas hold this, so the window must outlive the buttons' use of them. All three
// loops stop at the first missing button, so the numbering in the form must have no gaps.
TGUITopBarUpg::TGUITopBarUpg() {
    GUIForm(topBarForm);
    const int32_t bookmarks = Settings().ledBookmarkNb;
    int32_t i = 1;
    // BookmarkCount follows the buttons found. With 9 bookmarks, all present, i leaves the loop at
    // 10; with btnF5 missing it leaves at 5 and the count is 4.
    for (; i <= bookmarks; ++i) {
        TOrbGraphicButton* b = GUIButton(topBarBookmarkName(i), false);
        if (!b) break;
        b->Tag = i - 1;
        b->SetHint(Localize("strTBU_HintFuncKey" + std::to_string(i)));
        b->OnClick = [this](TOrbDxComponent& sender) { OnClickBookmark(sender); };
        BookmarkCount = i;
    }
    // Buttons past the bookmarks stand for no page.
    for (i = std::max(i, bookmarks + 1); i <= topBarMaxButtons; ++i) {
        // The search resumes past the whole bookmark range even if the first loop broke early:
        // with 9 bookmarks and btnF5 missing, it starts at 10, not at 5.
        TOrbGraphicButton* b = GUIButton(topBarBookmarkName(i), false);
        if (!b) break;
        b->SetDefaultImage("blank");
        b->SetOverImage("blank");
        b->SetDownImage("blank");
        b->SetDisaImage("blank");
        b->OnClick = nullptr;
    }
    // IndicatorCount cannot pass 3, which keeps the index into Update's three-record array in
    // range. The labels start empty until a mode supplies a value.
    for (int32_t j = 1; j <= 3; ++j) {
        TOrbGraphicButton* b = GUIButton(topBarIndicatorName(j), false);
        if (!b) break;
        b->Tag = j - 1;
        b->SetHint(Localize("strTBU_HintFuncKey" + std::to_string(j)));
        if (TOrbLabel* l = GUILabel(topBarLabelName(j), true)) l->SetCaption("");
        IndicatorCount = j;
    }
}

void TGUITopBarUpg::Init() {
    TGUIWindow::Init();
    Initialised = true;
}

void TGUITopBarUpg::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    Initialised = false;
}

// The base update runs even when the settings switch the extra refresh off; after that nothing
// more changes here, Initialised included.
void TGUITopBarUpg::Update() {
    TGUIWindow::Update();
    const TSettings& s = Settings();
    if (!s.inoTopBarGUI || !s.inoTopBarGUIExtra) return;
    Initialised = true;
    TGameSim* game = GameSim();
    TFaction* player = game ? game->PlayerFaction : nullptr;
    const TGameStatesHandler& states = GameStates();
    TTopBarIndicator ind[3];
    // Stays true when one of the four builders runs. Without a player or in another mode it ends
    // up false, and the indicators keep their last pictures, captions and hints.
    bool lever = player != nullptr;
    if (!player)
        ;
    else if (states.IsState(stMilitary))
        topBarMilitary(*player, ind);
    else if (states.IsState(stEconomy))
        topBarEconomy(*player, ind);
    else if (states.IsState(stColonial))
        topBarColonial(*player, ind);
    else if (states.IsState(stDiplomacy))
        topBarDiplomacy(*player, ind);
    else
        lever = false;
    for (int32_t j = 1; j <= IndicatorCount; ++j) {
        TOrbGraphicButton* b = GUIButton(topBarIndicatorName(j), false);
        if (!b) break;
        const TTopBarIndicator& i = ind[j - 1];
        if (lever) {
            // The default picture has to be set before the copies below, which take their picture
            // from it.
            b->SetDefaultImage(i.Picture);
            b->SetHint(i.Hint);
            if (TOrbLabel* l = GUILabel(topBarLabelName(j), true)) l->SetCaption(i.Caption);
        }
        // The indicators do not react to the mouse: every look is the same.
        b->SetDisaImage(b->DefaultImage);
        b->SetDownImage(b->DefaultImage);
        b->SetOverImage(b->DefaultImage);
    }
}

void TGUITopBarUpg::OnClickBookmark(TOrbDxComponent& sender) {
    FrontService().PlaySound("$sndTab");
    TGameSim* game = GameSim();
    // A click drops the current group selection first, whichever branch follows.
    if (game) game->SetSelGroup(nullptr);
    const int32_t bookmark = sender.Tag;
    TGameStatesHandler& states = GameStates();
    // With this setting at 2 the click is handed over whole: this function then touches neither
    // the ledger page nor the ledger state.
    if (Settings().inoHasORBComponents == 2) {
        states.TopBarAction(bookmark);
        return;
    }
    // A second click on the open page closes the ledger: with page 2 showing, Tag 2 closes it and
    // Tag 3 switches to page 3.
    if (states.IsLedger() && game && bookmark == game->LedgerPage) {
        states.SetLedger(false);
        return;
    }
    // The page is chosen before the ledger is switched on, so it is in place when the ledger
    // opens. Without a game the ledger is still opened, but no page is set.
    if (game) game->SetLedgerPage(bookmark);
    states.SetLedger(true);
}
