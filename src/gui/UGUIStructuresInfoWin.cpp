/*
 * Lists the player faction's production sites page by page, filtered by the merchandise they take
 * in or put out. Update does the main work: it builds the filter on first use, collects the sites
 * that pass, clamps the scroll position and refills the rows of controls, which are found by name.
 * The handlers change filter, scroll or structure state and then call Update, so the rows are
 * redrawn from that state. Controls carry a merchandise index or a structure UID in Tag, and a
 * handler looks its target up again from it instead of keeping a pointer.
 */
#include "gui/UGUIStructuresInfoWin.h"

#include <algorithm>
#include <string>
#include <vector>

#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIStackPanel.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

constexpr TGUIControlNames siName{"GUIStructuresInfoWin"};

const TMerchandise* siMerchandise(int32_t index) {
    const TMerchandises* list = GameDB().Merchandises.get();
    return list ? list->At(index) : nullptr;
}

int32_t siMerchandiseCount() {
    const TMerchandises* list = GameDB().Merchandises.get();
    return list ? list->Count() : 0;
}

// Merchandise that can't be traded still gets a filter icon when its definition carries the
// attribute.
bool siHasIcon(const TMerchandise& m) {
    return m.CanTrade || m.HasAttribute("*AddToGUIStructures*");
}

// "Name.png" unselected: "Name_grey.png".
std::string siGrey(const std::string& name) {
    // Splits at the last dot, so "a.b.png" becomes "a.b_grey.png"; a name without a dot gets the
    // suffix at its end.
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name + "_grey"
                                    : name.substr(0, dot) + "_grey" + name.substr(dot);
}

// The economy module's price wins; without a game or module the definition's own Price stands in,
// and an unknown merchandise counts as 0.
int32_t siWorldPrice(int32_t merchandise) {
    const TGameSim* game = GameSim();
    if (game && game->EcoModule) return game->EcoModule->GetWorldPrice(merchandise);
    const TMerchandise* m = siMerchandise(merchandise);
    return m ? m->Price : 0;
}

// Clears Tag and OnClick as well as hiding, so that a row which showed a structure earlier keeps
// no link to it.
void siHideRow(int32_t i) {
    for (const char* name :
         {"imgStructure_Image", "butStructure_ActiveButton", "butStructure_ActiveSwitcher"})
        if (TOrbGraphicButton* b = GUIButton(siName(name, i))) {
            b->Hide();
            b->Tag = -1;
            b->OnClick = nullptr;
        }
    // Controls inside a row are numbered row * 10 + column: the second upgrade button of row 3 is
    // 32.
    for (int32_t c = 1; c <= 2; ++c)
        if (TOrbGraphicButton* b = GUIButton(siName("butStructure_Upgrade", i * 10 + c))) {
            b->Hide();
            b->Tag = -1;
            b->OnClick = nullptr;
        }
    for (const char* name : {"lbStructure_Name", "lbStructure_Family", "lbStructure_Location",
                             "lbStructure_TotMargin"})
        if (TOrbLabel* l = GUILabel(siName(name, i))) {
            l->Hide();
            l->SetCaption("");
        }
    // The same numbering holds for the icons, so a row can have 10 at most: column 11 of row 1
    // would be 21, which is column 1 of row 2.
    for (int32_t j = 1; j <= TGUIStructuresInfoWin::IconsPerRow; ++j)
        for (const char* name : {"imgStructure_MerInput", "imgStructure_MerOutput"})
            if (TOrbImage* img = GUIImage(siName(name, i * 10 + j))) img->Hide();
}

}  // namespace

TGUIStructuresInfoWin::TGUIStructuresInfoWin() {
    Form = GUIForm("GUIStructuresInfoWin");
    if (Form) {
        // The handlers below capture a bare this, so the window must stay alive and at its address
        // for as long as the controls can call them.
        Form->ScrollVisibleRows = PageRows;
        Form->OnScrollUp = [this](TOrbDxComponent&) { OnWheelUp(); };
        Form->OnScrollDown = [this](TOrbDxComponent&) { OnWheelDown(); };
        Form->OnScrollChange = [this](TOrbDxComponent&) { OnScroll(); };
    }
    // Both buttons share one handler that flips the side, whichever of them was clicked.
    for (const char* name : {"butFilterInput", "butFilterOutput"})
        if (TOrbGraphicButton* b = GUIButton(siName(name)))
            b->OnClick = [this](TOrbDxComponent&) { OnFilterSideClick(); };
    if (TOrbGraphicButton* b = GUIButton(siName("butSelectAll")))
        b->OnClick = [this](TOrbDxComponent&) { OnSelectAllClick(); };
    if (TOrbGraphicButton* b = GUIButton(siName("butSelectNone")))
        b->OnClick = [this](TOrbDxComponent&) { OnSelectNoneClick(); };
}

// Puts all merchandise with an icon into one state and wires the icon buttons. It relies on Init
// having sized Selected and IconIndex alike.
void TGUIStructuresInfoWin::setIcons(bool selected) {
    for (size_t m = 0; m < IconIndex.size(); ++m) {
        // Icon numbers start at 1, so 0 means no icon; such an entry keeps the false that Init
        // gave it.
        if (IconIndex[m] == 0) continue;
        // Set ahead of the control check, so the filter state doesn't depend on the button being
        // present.
        Selected[m] = selected;
        const TMerchandise* def = siMerchandise(static_cast<int32_t>(m));
        TOrbGraphicButton* b = GUIButton(siName("botMer", IconIndex[m]));
        if (!def || !b) continue;
        b->Show();
        b->SetAllImages(selected ? def->ImageMedium : siGrey(def->ImageMedium));
        b->SetHint(ReplaceMarkers(Localize("strStructuresInfoFilterIcons"), {def->Name}));
        // Tag holds the merchandise index, not the icon number, because ToggleMerchandise expects
        // the index.
        b->Tag = static_cast<int32_t>(m);
        b->ButtonTag = static_cast<int32_t>(m);
        b->OnClick = [this](TOrbDxComponent& s) { OnMerchandiseIconClick(s); };
        b->LevelOffset = 1;
    }
}

void TGUIStructuresInfoWin::Init() {
    TGUIWindow::Init();
    // The filter holds one entry per merchandise of the module, however
    // many it has; only the icons are limited.
    const int32_t count = siMerchandiseCount();
    // Both lists are indexed by merchandise and must keep the same length; ToggleMerchandise
    // checks its range against one and writes to the other.
    Selected.assign(static_cast<size_t>(count), false);
    IconIndex.assign(static_cast<size_t>(count), 0);
    int32_t k = 0;
    for (int32_t m = 0; m < count; ++m) {
        const TMerchandise* def = siMerchandise(m);
        if (!def || !siHasIcon(*def)) continue;
        // Tested before the next number is given out, so exactly MaxIcons candidates fit without a
        // log entry. The first one beyond logs once per window object and ends the loop, leaving
        // the rest at 0.
        if (k == MaxIcons) {
            if (!overflowLogged_)
                AddToLog({"TGUIStructuresInfoWin.Init", "More merchandises to filter than",
                          MaxIcons, "icons: from", def->Name, "on they have none"},
                         lsError, loPadFirst, MainChannel);
            overflowLogged_ = true;
            break;
        }
        // If merchandise 0 and 2 qualify but 1 does not, IconIndex becomes 1, 0, 2.
        IconIndex[static_cast<size_t>(m)] = ++k;
    }
    // Needs the finished IconIndex. The window therefore starts with all icons selected, and the
    // buttons past the last number used are hidden next.
    setIcons(true);
    for (int32_t n = k + 1; n <= MaxIcons; ++n)
        if (TOrbGraphicButton* b = GUIButton(siName("botMer", n))) b->Hide();
    Initialized = true;
}

// Clearing Initialized makes the next Update run Init again, which discards the player's choice of
// icons. With Faction null, the switch and upgrade handlers find no structure until then.
void TGUIStructuresInfoWin::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    if (!Initialized) return;
    Initialized = false;
    Faction = nullptr;
}

// Ignores an index out of range or without an icon. It flips only the flag; the icon's image
// follows in the next Update.
void TGUIStructuresInfoWin::ToggleMerchandise(int32_t merchandise) {
    if (merchandise < 0 || merchandise >= static_cast<int32_t>(IconIndex.size())) return;
    if (IconIndex[static_cast<size_t>(merchandise)] == 0 || !siMerchandise(merchandise)) return;
    Selected[static_cast<size_t>(merchandise)] = !Selected[static_cast<size_t>(merchandise)];
}

// Values the outputs minus the inputs at world prices. With 10 units in at price 3 and 4 units out
// at price 12, the margin is -30 + 48 = 18.
int32_t TGUIStructuresInfoWin::Margin(TStructure& site) {
    int64_t margin = 0;
    const TDoubleList& inputs = site.GetInputs(true);
    // One factor is widened to 64 bits before multiplying, since the product of two 32-bit numbers
    // may not fit in 32 bits.
    for (int32_t k = 0; k < inputs.Count(); ++k)
        margin -= int64_t{inputs.Values.Items(k)} * siWorldPrice(inputs.Keys.Items(k));
    const TDoubleList& outputs = site.GetOutputs(true);
    for (int32_t k = 0; k < outputs.Count(); ++k)
        margin += int64_t{outputs.Values.Items(k)} * siWorldPrice(outputs.Keys.Items(k));
    return Saturate32(margin);
}

void TGUIStructuresInfoWin::Update() {
    TGUIWindow::Update();
    // Moved on ahead of each stage below, so its value tells how far the body got.
    int step = 0;
    GuardedVoid("TGUIStructuresInfoWin.Update", step, [&] {
        if (!Initialized) Init();
        TGameSim* game = GameSim();
        // Fetched anew on each update; without a game it is null, the list stays empty and all
        // rows get hidden.
        Faction = game ? game->PlayerFaction : nullptr;
        Sites.clear();
        step = 10;
        // Needed because ToggleMerchandise leaves the images alone.
        for (size_t m = 0; m < IconIndex.size(); ++m) {
            const TMerchandise* def = siMerchandise(static_cast<int32_t>(m));
            TOrbGraphicButton* b =
                IconIndex[m] ? GUIButton(siName("botMer", IconIndex[m])) : nullptr;
            if (def && b)
                b->SetAllImages(Selected[m] ? def->ImageMedium : siGrey(def->ImageMedium));
        }
        if (TOrbGraphicButton* b = GUIButton(siName("butFilterInput")))
            b->SetAllImages(FilterInputs ? "structure_filter_tick_ON.png"
                                         : "structure_filter_tick_OFF.png");
        if (TOrbGraphicButton* b = GUIButton(siName("butFilterOutput")))
            b->SetAllImages(FilterInputs ? "structure_filter_tick_OFF.png"
                                         : "structure_filter_tick_ON.png");

        step = 20;
        std::vector<TStructure*> sites;
        if (Faction) Faction->GetAllStructures(sites);
        // A production site stays if at least one entry on the chosen side is selected; with
        // nothing selected the list is empty. Indices outside Selected are skipped rather than
        // read.
        std::erase_if(sites, [this](TStructure* s) {
            const TStrucDef* def = s->GetDefinition();
            if (!def || !def->IsProdSite) return true;
            const TDoubleList& list = FilterInputs ? s->GetInputs(true) : s->GetOutputs(true);
            for (int32_t k = 0; k < list.Count(); ++k) {
                const int32_t m = list.Keys.Items(k);
                if (m >= 0 && m < static_cast<int32_t>(Selected.size()) &&
                    Selected[static_cast<size_t>(m)])
                    return false;
            }
            return true;
        });
        // Holds the UIDs of the whole filtered list, not just of the visible page.
        for (TStructure* s : sites) Sites.push_back(s->UID);

        step = 30;
        const int32_t count = static_cast<int32_t>(sites.size());
        int32_t first = 0;
        if (Form) {
            // The list may have shrunk since the last update. If PageRows were 10, position 8 with
            // 12 sites would go back to 2; with 4 sites the subtraction gives -6, so the clamp to
            // 0 has to come last.
            Form->ScrollRowCount = count;
            if (count < Form->ScrollPos + PageRows) Form->ScrollPos = count - PageRows;
            Form->ScrollPos = std::max(0, Form->ScrollPos);
            first = Form->ScrollPos;
        }
        if (TOrbLabel* l = GUILabel(siName("lbStructuresList")))
            l->SetCaption(Localize(ReplaceMarkers(
                Localize("strStructuresInfoStructuresListTitle"),
                {std::to_string(first), std::to_string(std::min(first + PageRows, count)),
                 std::to_string(count)})));

        step = 40;
        const TGameSim* g = GameSim();
        int32_t i = 1;
        // The index at walks the filtered list while i counts rows from 1. Declared outside the
        // loop, i afterwards stands at the first unused row.
        for (int32_t at = first; at < count && i <= PageRows; ++at, ++i) {
            TStructure& s = *sites[static_cast<size_t>(at)];
            const TStrucDef* def = s.GetDefinition();
            // Without a region record the picture falls back to city style 0.
            const TRegionCmn* record =
                g && g->RegionCmns ? g->RegionCmns->Get(s.GetRegionUID()) : nullptr;
            const bool active = s.IsActive();
            if (TOrbGraphicButton* b = GUIButton(siName("imgStructure_Image", i))) {
                b->Show();
                b->SetAllImages(s.GetBitmapName(record ? record->CityStyle : 0));
            }
            if (TOrbGraphicButton* b = GUIButton(siName("butStructure_ActiveButton", i))) {
                b->Show();
                b->LevelOffset = 1;
                b->SetAllImages(active ? "button_struct_ON.png" : "button_struct_OFF.png");
                b->SetHint(Localize(active ? "strStructuresInfoActiveOpen"
                                           : "strStructuresInfoActiveClosed"));
            }
            if (TOrbGraphicButton* b = GUIButton(siName("butStructure_ActiveSwitcher", i))) {
                b->Show();
                b->LevelOffset = 1;
                b->SetAllImages(active ? "switch_struct_ON.png" : "switch_struct_OFF.png");
                b->SetHint(Localize(active ? "strStructuresInfoSwitcherClose"
                                           : "strStructuresInfoSwitcherOpen"));
                // The handler finds the structure by this UID, so it doesn't matter which row
                // showed it.
                b->Tag = s.UID;
                b->OnClick = [this](TOrbDxComponent& w) { OnActiveSwitchClick(w); };
            }
            const TRegionDef* region = RegionDefs().At(s.GetRegionUID());
            const std::pair<const char*, std::string> labels[] = {
                {"lbStructure_Name", s.Name},
                {"lbStructure_Family", def ? StructureFamilyToText(def->Family) : std::string()},
                {"lbStructure_Location", region ? region->Name : std::string()}};
            for (const auto& [name, text] : labels)
                if (TOrbLabel* l = GUILabel(siName(name, i))) {
                    l->Show();
                    l->SetCaption(text);
                }
            // One button for each possible upgrade target; a negative target means there is none.
            for (int32_t c = 1; c <= 2; ++c) {
                TOrbGraphicButton* b = GUIButton(siName("butStructure_Upgrade", i * 10 + c));
                if (!b) continue;
                const int32_t target =
                    c == 1 ? (def ? def->UpgradeTo1 : -1) : (def ? def->UpgradeTo2 : -1);
                const TStrucDef* to = target >= 0 ? StrucDefs().At(target) : nullptr;
                // An upgrade is offered only for a finished structure that is obsolete for the
                // faction and whose target definition exists. Rows are reused while scrolling, so
                // a hidden button must also drop the previous structure's UID and handler.
                if (!s.IsBuilt() || !def || !Faction || !Faction->IsStrucObsolete(*def) || !to) {
                    b->Hide();
                    b->Tag = -1;
                    b->OnClick = nullptr;
                    continue;
                }
                b->Show();
                // UpgradeOrder holds the number of the ordered upgrade, 1 or 2, and 0 for none, so
                // at most one of the two buttons is lit.
                b->SetAllImages(s.UpgradeOrder == c ? "button_upgrade_ON.png"
                                                    : "button_upgrade_OFF.png");
                b->Tag = s.UID;
                // Tag is taken by the UID, so the upgrade number travels as text.
                b->TagString = std::to_string(c);
                b->OnClick = [this](TOrbDxComponent& w) { OnUpgradeClick(w); };
                b->SetHint(Localize("strStrucUpgrade") + " " + to->Name);
                b->LevelOffset = 1;
            }
            // Both loops share j: the first fills one icon per list entry up to IconsPerRow, the
            // second hides those left over from an earlier, longer list. Controls count from 1 and
            // list entries from 0, hence j - 1. Entries beyond the limit get no icon but still
            // count in the margin.
            const auto icons = [&](const TDoubleList& list, const char* control, const char* key) {
                int32_t j = 1;
                for (; j <= std::min(list.Count(), IconsPerRow); ++j) {
                    TOrbImage* img = GUIImage(siName(control, i * 10 + j));
                    const TMerchandise* m = siMerchandise(list.Keys.Items(j - 1));
                    if (!img) continue;
                    img->Show();
                    img->SetImage(m ? m->ImageSmall : std::string());
                    img->SetHint(Localize(ReplaceMarkers(
                        Localize(key),
                        {std::to_string(list.Values.Items(j - 1)), m ? m->Name : std::string()})));
                    img->LevelOffset = 1;
                }
                for (; j <= IconsPerRow; ++j)
                    if (TOrbImage* img = GUIImage(siName(control, i * 10 + j))) img->Hide();
            };
            icons(s.GetInputs(true), "imgStructure_MerInput", "strStructuresInfoMerInput");
            icons(s.GetOutputs(true), "imgStructure_MerOutput", "strStructuresInfoMerOutput");
            const int32_t margin = Margin(s);
            if (TOrbLabel* l = GUILabel(siName("lbStructure_TotMargin", i))) {
                l->Show();
                l->SetCaption(
                    ReplaceMarkers(Localize("strStructuresInfoMargin"), {std::to_string(margin)}));
                // Red marks a loss only; a margin of exactly 0 stays white. The colour is set both
                // ways because the label is reused.
                l->FontColor =
                    margin < 0 ? MakeColor(255, 0, 0, 255) : MakeColor(255, 255, 255, 255);
            }
        }
        step = 50;
        // Carries on from where the fill loop stopped, so a short last page shows no rows of the
        // page before.
        for (; i <= PageRows; ++i) siHideRow(i);
    });
}

void TGUIStructuresInfoWin::OnMerchandiseIconClick(TOrbDxComponent& sender) {
    ToggleMerchandise(sender.Tag);
    Update();
}

void TGUIStructuresInfoWin::OnFilterSideClick() {
    FilterInputs = !FilterInputs;
    Update();
}

// Moves two rows, using the row count stored by the last Update. If PageRows were 10, position 14
// of 25 rows would go to 15, not 16; a list shorter than a page gives a negative limit, which the
// outer max turns into 0.
void TGUIStructuresInfoWin::OnWheelDown() {
    if (Form)
        Form->ScrollPos =
            std::max(0, std::min(Form->ScrollPos + 2, Form->ScrollRowCount - PageRows));
    Update();
}

// Only the lower end needs a limit here, as moving up can't pass the end of the list.
void TGUIStructuresInfoWin::OnWheelUp() {
    if (Form) Form->ScrollPos = std::max(0, Form->ScrollPos - 2);
    Update();
}

// Nothing to work out here, since Update reads the position from Form.
void TGUIStructuresInfoWin::OnScroll() {
    Update();
}

void TGUIStructuresInfoWin::OnActiveSwitchClick(TOrbDxComponent& sender) {
    // The host checks every switch again; while it resolves a turn none is
    // taken. Through SetActive: a structure that is always active stays on.
    TStructure* s = Faction && !GUIHostBusy() ? Faction->FindStructure(sender.Tag) : nullptr;
    // Nothing is switched when no structure is found for the tag; the update still runs, so the
    // row shows the actual state.
    if (s) s->SetActive(!s->IsActive());
    Update();
}

void TGUIStructuresInfoWin::OnUpgradeClick(TOrbDxComponent& sender) {
    TStructure* s = Faction && !GUIHostBusy() ? Faction->FindStructure(sender.Tag) : nullptr;
    // With an order pending, a click on either button cancels it. If upgrade 1 is ordered,
    // clicking button 2 gives 0, and only a second click orders 2.
    if (s) s->UpgradeOrder = s->UpgradeOrder != 0 ? 0 : (sender.TagString == "2" ? 2 : 1);
    Update();
}

// setIcons changes the flags first, since Update filters the sites by them.
void TGUIStructuresInfoWin::OnSelectAllClick() {
    setIcons(true);
    Update();
}

void TGUIStructuresInfoWin::OnSelectNoneClick() {
    setIcons(false);
    Update();
}
