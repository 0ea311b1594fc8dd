/*
 * Fills a scrolled row of card slots with the decisions of one kind that the player's faction can
 * still play. Both ways to a refresh end in UpdateRGDs, which blanks the slots, rebuilds the list
 * of definition indexes, filters it, clamps the scroll position and draws the visible part. A
 * card, an arrow or a chosen filter changes the selection, the scroll position or the filter and
 * then asks for a new fill. Init has to run before the first fill, as it finds the number of
 * slots; Update sees to that, and Hide makes the next Update start afresh.
 */
#include "gui/UGUIDecisionsPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "export/UExportRegionIndics.h"
#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIStackPanel.h"
#include "settings/USettings.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"

namespace {

constexpr const char* rgdPanelForm = "GUIDecisionsPanel";
// The kind of the decisions this panel lists.
constexpr int32_t rgdPanelKind = 3;
// Plays left from this many on are unlimited.
constexpr int32_t rgdPanelUnlimited = 999;

constexpr TGUIControlNames rgdPanelName{rgdPanelForm};
// The slot number follows the control name directly, so "btnBack" and slot 2 ask for "btnBack2" on
// this form. Slots count from 0.
std::string rgdPanelSlot(const char* control, int32_t slot) {
    return rgdPanelName(control + std::to_string(slot));
}
std::string rgdPanelSelector(int32_t slot) {
    return GUISlotName2(rgdPanelForm, "imgSelector", slot);
}

// The filter buttons in order: hint key and filter value.
struct TRgdPanelFilter {
    const char* Hint;
    // Goes into the button's Tag, which OnClickFilter copies to Filter and MatchesFilter
    // interprets.
    int32_t Value;
};
// The position in this table is the number in the button's name: entry 2, the economy filter,
// belongs to btnFilter2 and carries the value 3.
constexpr TRgdPanelFilter rgdPanelFilters[] = {
    {"strGUI_RGDP_FilterAll", 1},      {"strGUI_RGDP_FilterLoyalty", 2},
    {"strGUI_RGDP_FilterEconomy", 3},  {"strGUI_RGDP_FilterDevelopment", 4},
    {"strGUI_RGDP_FilterMControl", 5}, {"strGUI_RGDP_FilterMAction", 6},
    {"strGUI_RGDP_FilterVarious", 7},
};
constexpr int32_t rgdPanelFilterCount =
    static_cast<int32_t>(sizeof(rgdPanelFilters) / sizeof(rgdPanelFilters[0]));

const TRgnDecisionDefs* rgdPanelDefs() {
    return GameDB().RgnDecisionDefs.get();
}
// Null without a game or without a player faction; the fill then shows an empty panel.
TFaction* rgdPanelFaction() {
    TGameSim* game = GameSim();
    return game ? game->PlayerFaction : nullptr;
}
int32_t rgdPanelPlays(const TFaction& faction, int32_t uid) {
    return faction.GetRgnDecisionPlaysLeft(uid, false);
}

// The card's hint: the decision's name in the faction's colour, then its
// text with the headings coloured.
std::string rgdPanelHint(const TRgnDecisionDef& d, const TFaction& faction) {
    const uint32_t normal = Settings().colToolTip;
    const uint32_t green = MakeColor(114, 172, 86, 255);
    const std::pair<const char*, uint32_t> headings[] = {
        {"strAT_Effects", green},
        {"strAT_Desc", green},
        {"strAT_Background", green},
        {"strAT_Costs", ParseColor(Localize("$colTomato"))},
        {"strAT_Various", ParseColor(Localize("$colCyan4"))},
    };
    std::string text = d.Text;
    // Each pass takes the text the one before returned, so the colours add up. What is looked for
    // is the localised heading, not its key.
    for (const auto& [key, colour] : headings)
        text = HighlightText(text, Localize(key), colour, normal);
    // The tooltip colour tag after the name ends the faction's colour, so the text starts in the
    // normal one.
    return ColorTag(faction.GetTooltipColor()) + d.Name + TGUIDecisionsPanel::TooltipColorTag() +
           "\xA7\xA7" + text;
}

}  // namespace

// The callbacks capture this panel, so it has to stay at its address for as long as the form may
// call them.
TGUIDecisionsPanel::TGUIDecisionsPanel()
    : Form(GUIScrolledRowForm(
          rgdPanelForm, [this] { OnLeftClick(); }, [this] { OnRightClick(); },
          [this] { OnScrollChanged(); })) {}

void TGUIDecisionsPanel::Init() {
    TGUIWindow::Init();
    // Set before the form is tested, so that without a form Update does not run Init again each
    // time.
    Initialised = true;
    if (!Form) return;
    // The index of the last slot, not the number of slots, hence the loops up to and including
    // HighestSlot.
    HighestSlot = GUIScrolledRowPages(*Form);
    SelectedUID = -1;
    for (int32_t i = 0; i <= HighestSlot; ++i) {
        if (TOrbGraphicButton* b = GUIButton(rgdPanelSlot("btnDecision", i), false))
            b->RawHint = true;
        if (TOrbImage* img = GUIImage(rgdPanelSlot("imgRGDback_FP", i), false))
            img->RawHint = false;
    }
    TOrbGraphicButton* menu = GUIButton(rgdPanelName("btnFilterMenu"));
    if (menu) {
        // Storage text 4 of the form holds the menu button's place: "10|20" puts it at 10, 20.
        const std::string& place = GUIStorageText(Form, 4);
        menu->Left = ExtractFieldInt(place, 1, '|', false, 0);
        menu->Top = ExtractFieldInt(place, 2, '|', false, 0);
        menu->OnClick = [this](TOrbDxComponent&) { OnClickFilterMenu(); };
    }
    // Storage text 7 holds the offset from one filter button to the next. With "0|30" and the menu
    // at 10, 20, button 0 lies on the menu's own place, button 1 at 10, 50 and button 2 at 10, 80.
    const std::string& stepText = GUIStorageText(Form, 7);
    const int32_t dx = ExtractFieldInt(stepText, 1, '|', false, 0);
    const int32_t dy = ExtractFieldInt(stepText, 2, '|', false, 0);
    // The first number without a button ends the loop, so the filter buttons must be numbered from
    // 0 without a gap. HideFilters and ShowFilters count the same way.
    for (int32_t c = 0;; ++c) {
        TOrbGraphicButton* b = GUIButton(rgdPanelSlot("btnFilter", c), false);
        if (!b) break;
        b->Left = c * dx + (menu ? menu->Left : 0);
        b->Top = c * dy + (menu ? menu->Top : 0);
        b->OnClick = [this](TOrbDxComponent& s) { OnClickFilter(s); };
        if (c < rgdPanelFilterCount) {
            b->Tag = rgdPanelFilters[c].Value;
            b->SetHint(Localize(rgdPanelFilters[c].Hint));
        } else {
            // The value 0 makes MatchesFilter refuse every decision, so a button beyond the table
            // empties the row.
            b->Tag = 0;
            b->SetHint("ERROR");
        }
        // Tag and ButtonTag are both needed: the filter value selects decisions, the number finds
        // the button whose look the menu takes over.
        b->ButtonTag = c;
    }
    HideFilters();
    // Filter and FilterButton have to name the same table entry; value 1 stands in entry 0.
    Filter = 1;
    FilterButton = 0;
}

void TGUIDecisionsPanel::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    Initialised = false;
}

void TGUIDecisionsPanel::Hide() {
    TGUIWindow::Hide();
    UnInit();
}

void TGUIDecisionsPanel::Update() {
    TGUIWindow::Update();
    int step = 0;
    GuardedVoid("TGUIDecisionsPanel.Update", step, [&] {
        if (!Initialised) Init();
        UpdateRGDs();
    });
}

// Blanks all slots, as a fill may not reach the last ones: with 7 slots and 3 decisions, slots 3
// to 6 would otherwise keep old cards.
void TGUIDecisionsPanel::ClearSlots() {
    for (int32_t i = 0; i <= HighestSlot; ++i) {
        for (const char* c : {"btnBack", "btnDecisionPlate"})
            if (TOrbGraphicButton* b = GUIButton(rgdPanelSlot(c, i), false)) b->Clear();
        if (TOrbGraphicButton* b = GUIButton(rgdPanelSlot("btnDecision", i), false)) {
            b->Clear();
            // The game element is overwritten too, so an emptied picture no longer stands for the
            // decision it showed.
            b->SetGameElement(MakeSystemUID(-2), "{None}", -1, -1);
        }
        for (const char* c : {"lbDecision", "lbRGD_FP"})
            if (TOrbLabel* l = GUILabel(rgdPanelSlot(c, i), false)) l->SetCaption(" ");
        if (TOrbImage* img = GUIImage(rgdPanelSlot("imgRGDback_FP", i), false)) img->Clear();
        if (TOrbImage* img = GUIImage(rgdPanelSelector(i), false)) img->Clear();
    }
}

void TGUIDecisionsPanel::UpdateRGDs() {
    int step = 5;
    GUIGuardedFill("TGameSim.UpdateRGDs", step, [&] {
        ClearSlots();
        TFaction* faction = rgdPanelFaction();
        const TRgnDecisionDefs* defs = rgdPanelDefs();
        Shown.clear();
        if (faction && defs) {
            TIntList byKind;
            defs->ListByKind(rgdPanelKind, &byKind);
            for (int32_t i = 0; i < byKind.Count(); ++i) {
                const TRgnDecisionDef* d = defs->At(byKind.Items(i));
                if (d && rgdPanelPlays(*faction, d->UID) >= 1) Shown.push_back(byKind.Items(i));
            }
        }
        // True after any fill, even one that found nothing; the arrows refuse to scroll before
        // that.
        Listed = true;
        UpdateFilterMenu();
        FilterRGDs(Shown);
        const auto n = static_cast<int32_t>(Shown.size());
        if (Form) {
            Form->ScrollRowCount = n;
            // The list can shrink between fills, so the position is pulled back to the last full
            // page: 9 decisions with 5 visible allow 4 at most. Fewer decisions than slots make
            // the difference negative, and the outer max gives 0.
            Form->ScrollPos = std::max(0, std::min(Form->ScrollPos, n - Form->ScrollVisibleRows));
        }
        TOrbLabel* title = GUILabel(rgdPanelName("lbPanelTitle"));
        if (!title) return;
        title->SetCaption(Localize("strDecisionsTitleDiplomacy") + " (@" + std::to_string(n) + ")");
        // Has to precede the drawing loop, which selects the first card it draws when nothing is
        // selected. A selection that is only scrolled out of view stays.
        if (n == 0 || !faction || (SelectedUID != -1 && rgdPanelPlays(*faction, SelectedUID) < 1))
            ClearSelRGDs();
        step = 10;
        const TGameSim* game = GameSim();
        const int32_t page = Form ? Form->ScrollVisibleRows : 0;
        auto click = [this](TOrbDxComponent& w) { OnClickStructure(w); };
        // s counts slots and j positions in Shown. As s moves on only after a finished card, a
        // definition that cannot be fetched leaves no gap in the row.
        int32_t s = 0;
        for (int32_t j = Form ? Form->ScrollPos : n; faction && j < n && s < page; ++j) {
            step = 20;
            const TRgnDecisionDef* d = shownAt(j);
            if (!d) continue;
            if (d->UID == 0)
                AddToLog({"TGUIDecisionsPanel.UpdateRGDs",
                          "Erroneous RGD found for faction: ", faction->GetName()},
                         lsWarning, loPadFirst, MainChannel);
            const int32_t p = rgdPanelPlays(*faction, d->UID);
            // Done before the card is drawn, so the selector test at the end of the loop already
            // sees the new selection.
            if (SelectedUID == -1) SelectRGD(*d);
            const std::string hint = rgdPanelHint(*d, *faction);
            const uint32_t colour = faction->GetTooltipColor();
            step = 30;
            TOrbGraphicButton* back = GUIButton(rgdPanelSlot("btnBack", s), false);
            if (!back) continue;
            back->SetAllImages("Unit_Back.png");
            back->OnClick = click;
            back->Tag = d->UID;
            back->SetImageColor(colour);
            back->SetHint(hint);
            step = 40;
            TOrbLabel* plays = GUILabel(rgdPanelSlot("lbRGD_FP", s), false);
            if (!plays) continue;
            // 998 plays are shown as a number, 999 and more as "--".
            plays->SetCaption(p < rgdPanelUnlimited ? std::to_string(p) : "--");
            plays->FontColor = MakeColor(255, 255, 255, 255);
            step = 50;
            TOrbGraphicButton* picture = GUIButton(rgdPanelSlot("btnDecision", s), false);
            if (!picture) continue;
            picture->SetAllImages(d->ImagePanel);
            picture->OnClick = click;
            picture->OnMouseEnter = [this](TOrbDxComponent& w) { OnEnterStructure(w); };
            picture->Tag = d->UID;
            picture->SetGameElement(d->UID, "{RegionDecision}", faction->GetUID(),
                                    faction->GetUID());
            picture->SetHint(hint);
            step = 60;
            TOrbImage* badge = GUIImage(rgdPanelSlot("imgRGDback_FP", s), false);
            if (!badge) continue;
            badge->SetImage("rgd_back_fp.png");
            badge->ImageColor = colour;
            std::string full;
            if (Settings().FullDebug) {
                d->GetDescription(full);
                full = "\xA7\xA7" + full;
            }
            badge->SetHint(
                d->Name + "\xA7" +
                ReplaceMarkers(Localize(d->Effect_RemoveFromFP ? "strRGDForcePoolNoReturn"
                                                               : "strRGDForcePoolReturn"),
                               {std::to_string(p)}) +
                full);
            step = 70;
            TOrbGraphicButton* plate = GUIButton(rgdPanelSlot("btnDecisionPlate", s), false);
            if (!plate) continue;
            plate->SetAllImages(p > 0 ? "single_rgd_back_white.png" : "single_rgd_back_red.png");
            plate->OnClick = click;
            plate->Tag = d->UID;
            step = 80;
            TOrbLabel* name = GUILabel(rgdPanelSlot("lbDecision", s), false);
            if (!name) continue;
            name->SetCaption(d->ShortName);
            step = 150;
            // The selector is left off while the selected decision is being dragged. Without a
            // game there is no drag to ask about, and the UID alone decides.
            if ((!game || game->DraggedEltUID != d->UID) && d->UID == SelectedUID) {
                TOrbImage* selector = GUIImage(rgdPanelSelector(s), false);
                if (!selector) continue;
                selector->SetImage("Unit_Selector.png");
            }
            ++s;
        }
        if (Settings().inoUseNewWindowsCW)
            if (TOrbComponentManager* reg = OrbComponents())
                if (reg->GUITopLeft) reg->GUITopLeft->Update();
    });
}

// Turns a position in the filtered row into its definition. A position out of range gives null, so
// the arrow handlers can ask for a neighbour without checking the bounds themselves.
const TRgnDecisionDef* TGUIDecisionsPanel::shownAt(int32_t position) const {
    const TRgnDecisionDefs* defs = rgdPanelDefs();
    if (!defs || position < 0 || position >= static_cast<int32_t>(Shown.size())) return nullptr;
    return defs->At(Shown[static_cast<size_t>(position)]);
}

// Click and hover differ only in the sound. The refill after SelectRGD moves the selector to the
// new card.
void TGUIDecisionsPanel::onCard(TOrbDxComponent& sender, bool sound) {
    const TRgnDecisionDefs* defs = rgdPanelDefs();
    const TRgnDecisionDef* d = defs ? defs->At(sender.Tag) : nullptr;
    if (!d) {
        AddToLog({"TGUIDecisionsPanel.OnClickStructure", "Unable to fetch RGD"}, lsWarning,
                 loPadFirst, MainChannel);
        return;
    }
    if (sound) GUIPlaySound("$sndGUIObjSmallClick");
    SelectRGD(*d);
    UpdateRGDs();
}

void TGUIDecisionsPanel::OnClickStructure(TOrbDxComponent& sender) {
    onCard(sender, true);
}

void TGUIDecisionsPanel::OnEnterStructure(TOrbDxComponent& sender) {
    onCard(sender, false);
}

void TGUIDecisionsPanel::OnLeftClick() {
    if (!Listed) {
        AddToLog({"TGUIDecisionsPanel.OnLeftClick",
                  "RGD List not properly initialized, cannot advance to the left"},
                 lsWarning, loPadFirst, MainChannel);
        return;
    }
    if (!Form || Form->ScrollPos <= 0) return;
    const int32_t q = Form->ScrollPos, page = Form->ScrollVisibleRows;
    // The step pushes the last visible card out of the row. If it is selected, the selection
    // passes to the card that will be last: at position 3 with 5 visible, cards 3 to 7 become 2 to
    // 6, so 7 hands over to 6.
    const TRgnDecisionDef* last = shownAt(q + page - 1);
    if (last && last->UID == SelectedUID)
        if (const TRgnDecisionDef* before = shownAt(q + page - 2)) SelectRGD(*before);
    Form->ScrollPos = q - 1;
    GUIPlaySound("$sndGUIObjSmallClick");
    Update();
}

void TGUIDecisionsPanel::OnRightClick() {
    if (!Listed) {
        AddToLog({"TGUIDecisionsPanel.OnRightClick",
                  "RGD List not properly initialized, cannot advance to the right"},
                 lsWarning, loPadFirst, MainChannel);
        return;
    }
    if (!Form) return;
    const int32_t q = Form->ScrollPos, page = Form->ScrollVisibleRows;
    // 9 decisions with 5 visible end at position 4. With fewer decisions than slots the limit is
    // negative and the arrow does nothing.
    if (q >= static_cast<int32_t>(Shown.size()) - page) return;
    const TRgnDecisionDef* first = shownAt(q);
    // The first card is about to leave the row. Clearing the selection is enough, since the refill
    // selects the new first card.
    if (first && first->UID == SelectedUID) ClearSelRGDs();
    Form->ScrollPos = q + 1;
    GUIPlaySound("$sndGUIObjSmallClick");
    Update();
}

void TGUIDecisionsPanel::OnClickFilterMenu() {
    GUIPlaySound("$sndGUIObjSmallClick");
    // btnFilter0 answers for all the filter buttons, as they are shown and hidden together.
    TOrbGraphicButton* first = GUIButton(rgdPanelName("btnFilter0"));
    if (first && first->Visible)
        HideFilters();
    else
        ShowFilters();
}

void TGUIDecisionsPanel::OnClickFilter(TOrbDxComponent& sender) {
    GUIPlaySound("$sndGUIObjSmallClick");
    HideFilters();
    const auto* b = dynamic_cast<const TOrbGraphicButton*>(&sender);
    FilterButton = b ? b->ButtonTag : 0;
    Filter = sender.Tag;
    Update();
}

void TGUIDecisionsPanel::HideFilters() {
    for (int32_t c = 0;; ++c) {
        TOrbGraphicButton* b = GUIButton(rgdPanelSlot("btnFilter", c), false);
        if (!b) break;
        b->Hide();
    }
}

void TGUIDecisionsPanel::ShowFilters() {
    for (int32_t c = 0;; ++c) {
        TOrbGraphicButton* b = GUIButton(rgdPanelSlot("btnFilter", c), false);
        if (!b) break;
        b->Show();
    }
}

// The menu button wears the look of the filter in force, so the choice stays visible while the
// filter buttons are hidden.
void TGUIDecisionsPanel::UpdateFilterMenu() {
    TOrbGraphicButton* menu = GUIButton(rgdPanelName("btnFilterMenu"));
    TOrbGraphicButton* chosen = GUIButton(rgdPanelSlot("btnFilter", FilterButton));
    if (!menu || !chosen) return;
    GUISetLooks(*menu, chosen->DefaultImage, chosen->OverImage, chosen->DownImage,
                chosen->DisaImage);
    menu->HintTitle = chosen->HintTitle;
}

void TGUIDecisionsPanel::SelectRGD(const TRgnDecisionDef& def) {
    SelectedUID = def.UID;
    if (TGameSim* game = GameSim()) game->SetSelDecision(&def);
    // Zeroes the top byte of each overlay colour in place and keeps the lower 24 bits: 0xFF336699
    // becomes 0x00336699.
    for (uint32_t& colour : TGameSimExport::OverlayDecisionColors()) colour &= 0x00FFFFFFu;
}

int32_t TGUIDecisionsPanel::GetSelRGDs(int32_t index) const {
    // The selection holds one decision at most, so 0 is the only index that can give a UID.
    return index == 0 ? SelectedUID : -1;
}

int32_t TGUIDecisionsPanel::IndexOfSelRGD(const TRgnDecisionDef& def) const {
    return SelectedUID != -1 && def.UID == SelectedUID ? 0 : -1;
}

void TGUIDecisionsPanel::ClearSelRGDs() {
    SelectedUID = -1;
    if (TGameSim* game = GameSim()) game->SetSelDecision(nullptr);
}

void TGUIDecisionsPanel::FilterRGDs(std::vector<int32_t>& list) const {
    const TRgnDecisionDefs* defs = rgdPanelDefs();
    // Without definitions the whole list is emptied. The decisions that stay keep their order.
    std::erase_if(list, [&](int32_t index) {
        const TRgnDecisionDef* d = defs ? defs->At(index) : nullptr;
        return !d || !MatchesFilter(*d, Filter);
    });
}

bool TGUIDecisionsPanel::MatchesFilter(const TRgnDecisionDef& def, int32_t filter) {
    if (filter == 1) return true;
    // The values run two ahead of the sub-types: filter 4 keeps SubType 2. Without the range test,
    // filter 0 would match a SubType of -2.
    return filter >= 2 && filter <= 7 && def.SubType == filter - 2;
}

std::string TGUIDecisionsPanel::TooltipColorTag() {
    return ToolTipColorTag();
}
