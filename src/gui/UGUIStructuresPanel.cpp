/*
 * Fills the scrolled row of plates for one region and answers the clicks on it. Update takes the
 * selected region from the game object and passes it through SetRegion to UpdatePanel, which
 * initialises when needed and has UpdateStructures redraw the row. That method empties the slots
 * first, collects the region's structures into StructureUIDs, then fills slots from the form's
 * scroll position. The arrow and plate handlers share this state: they change the scroll position
 * or SelectedUID first and refill afterwards, because changing either draws nothing by itself.
 */
#include "gui/UGUIStructuresPanel.h"

#include <algorithm>
#include <string>

#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIStackPanel.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

constexpr const char* strucPanelForm = "GUIStructuresPanel";
constexpr const char* strucPanelValueColour = "@color=114|172|086|255@";

constexpr TGUIControlNames strucPanelName{strucPanelForm};
std::string strucPanelSlot(const char* control, int32_t slot) {
    return strucPanelName(control + std::to_string(slot));
}
// Selector images are numbered with two digits, unlike the controls named by strucPanelSlot: slot
// 3 is "imgSelector03", slot 12 is "imgSelector12".
std::string strucPanelSelector(int32_t slot) {
    return strucPanelName("imgSelector" + std::string(slot < 10 ? "0" : "") + std::to_string(slot));
}

// The region's UID serves as its index, so it is checked against the count before Get. Without a
// game, or for a UID such as -1, the result is null and callers must test it.
TRegionCmn* strucPanelRecord(int32_t regionUID) {
    TGameSim* game = GameSim();
    if (!game || !game->RegionCmns || regionUID < 0 || regionUID >= game->RegionCmns->Count())
        return nullptr;
    return game->RegionCmns->Get(regionUID);
}

std::string strucPanelRegionName(int32_t regionUID) {
    TGameSim* game = GameSim();
    std::string name;
    // The name held by the player's faction comes first. The region's definition serves when that
    // faction has no such region or its name is empty; with neither, the result is an empty
    // string.
    if (const TRegion* r =
            game && game->PlayerFaction ? game->PlayerFaction->Regions.Find(regionUID) : nullptr)
        r->GetName(name);
    if (name.empty())
        if (const TRegionDef* def = RegionDefs().At(regionUID)) name = def->Name;
    return name;
}

// Each merchandise of the list: a line break, its name as stored, ": " and
// the amount in the value colour.
std::string strucPanelGoods(const TDoubleList& list) {
    const TMerchandises* mercs = GameDB().Merchandises.get();
    std::string out;
    for (int32_t i = 0; i < list.Count(); ++i) {
        // A key without a merchandise still gets its line, with an empty name before the amount.
        const TMerchandise* m = mercs ? mercs->At(list.Keys.Items(i)) : nullptr;
        out += "\xA7" + (m ? m->Name : std::string()) + ": " + strucPanelValueColour +
               std::to_string(list.Values.Items(i)) + ToolTipColorTag();
    }
    return out;
}

// A production scaled by an efficiency in percent, rounded.
int32_t strucPanelScaled(int64_t production, int32_t efficiency) {
    // The product is formed in 64 bits, so a large production cannot overflow before the division.
    // A production of 40 at 75 percent gives 3000 / 100 = 30.
    return RoundHalfEven(production * efficiency, int64_t{100});
}

// "DayCost" of 0 (a module may leave it out) would divide by zero: such a
// structure is shown as finished. The tenths are kept within "00" to "10".
std::string strucPanelPlate(const TStructure& s) {
    const TStrucDef* def = s.GetDefinition();
    const int32_t days = def ? def->Cost.Day : 0;
    if (days <= 0 || !(s.IsUnderConstruction() || s.IsNotStarted())) return "rgd_name_bgd.png";
    // With 10 days in all and 3 left, percent is 70 and the plate is "rgd_name_bgd_07.png". The
    // division by 10 drops the remainder, so 69 percent still shows step 06, and step 10 needs the
    // full 100.
    const int32_t percent = RoundHalfEven(int64_t{days - s.DaysLeft} * 100, int64_t{days});
    const int32_t p = std::clamp(percent / 10, 0, 10);
    return std::string("rgd_name_bgd_") + (p < 10 ? "0" : "") + std::to_string(p) + ".png";
}

}  // namespace

TGUIStructuresPanel::TGUIStructuresPanel()
    : Form(GUIScrolledRowForm(
          strucPanelForm, [this] { OnLeftClick(); }, [this] { OnRightClick(); },
          [this] { OnScrollChanged(); })) {}

void TGUIStructuresPanel::Init() {
    TGUIWindow::Init();
    Initialised = true;
    // HighestSlot is the last slot ClearSlots empties, so this has to run before the first fill.
    if (Form) HighestSlot = GUIScrolledRowPages(*Form);
    // Hide ends in UnInit, so the next refresh comes through here again: a selection does not
    // outlast the closing of the panel, while Region does.
    SelectedUID = -1;
}

void TGUIStructuresPanel::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    // Only the flag is dropped. The region, the UID list and Filled keep their values until the
    // next fill.
    Initialised = false;
}

void TGUIStructuresPanel::Hide() {
    TGUIWindow::Hide();
    UnInit();
}

void TGUIStructuresPanel::Update() {
    TGUIWindow::Update();
    const TGameSim* game = GameSim();
    const TRegionCmn* selected = game ? game->GetSelRegion() : nullptr;
    // Without a game or a selected region, -1 is passed and the panel goes on showing the region
    // it had.
    SetRegion(selected ? selected->UID : -1);
}

void TGUIStructuresPanel::SetRegion(int32_t regionUID) {
    // PreviousRegion changes only on a real move. From region 5, SetRegion(9) stores 5 as
    // previous; a second SetRegion(9) leaves it at 5 instead of overwriting it with 9.
    if (regionUID != -1 && regionUID != Region) {
        PreviousRegion = Region;
        Region = regionUID;
    }
    UpdatePanel();
}

void TGUIStructuresPanel::UpdatePanel() {
    int step = 0;
    GuardedVoid("TGUIStructuresPanel.Update", step, [&] {
        if (!Initialised) Init();
        if (Region != -1) UpdateStructures();
    });
}

void TGUIStructuresPanel::ClearSlots() {
    // The bound is inclusive: a HighestSlot of 9 empties ten slots. Every slot is emptied because
    // the coming fill may use fewer than the last one, and old plates would otherwise stay
    // visible. Controls that are not found are passed over.
    for (int32_t i = 0; i <= HighestSlot; ++i) {
        for (const char* c : {"btnBack", "btnStructure", "btnStructurePlate"})
            if (TOrbGraphicButton* b = GUIButton(strucPanelSlot(c, i), false)) b->Clear();
        if (TOrbLabel* l = GUILabel(strucPanelSlot("lbStructure", i), false)) l->SetCaption(" ");
        if (TOrbImage* img = GUIImage(strucPanelSelector(i), false)) img->Clear();
    }
}

std::string TGUIStructuresPanel::GetSeparator() {
    return "\xA7@image=line_separator.png@\xA7";
}

// Builds the text from top to bottom: name and type, the deletion line, inputs, outputs, supply
// and ammunition, the region's production, build weights. Being static, it takes nothing from the
// panel and finds the region through the structure.
std::string TGUIStructuresPanel::StructureHint(TStructure& s, bool first) {
    const TStrucDef* def = s.GetDefinition();
    const TGameSim* game = GameSim();
    const TSettings& settings = Settings();
    const std::string value = strucPanelValueColour;
    const std::string plain = ToolTipColorTag();
    const std::string sep = GetSeparator();
    const int32_t level = s.Level;
    std::string h = plain + s.Name + " (" + (def ? def->Name : std::string()) + ")";
    // The deletion line appears only on the player's own structures, and only in the economy
    // state.
    if (game && game->PlayerFaction && s.Faction == game->PlayerFaction && s.CanDeleteFromUI() &&
        GameStates().IsState(stEconomy))
        h += "\xA7" + Localize("strStrucCanDeleteFromUI");
    // Economy mode 2 asks for both goods lists with false, every other mode with true.
    const bool full = settings.rulEconomyMode != 2;
    if (const TDoubleList& in = s.GetInputs(full); in.Count() > 0)
        h += sep + Localize("strInputRes") + ": " + strucPanelGoods(in);
    const int32_t supply = def ? def->SupplyProd : 0;
    const int32_t ammo = def ? def->AmmoProd : 0;
    if (const TDoubleList& out = s.GetOutputs(full); out.Count() > 0)
        h += "\xA7" + sep + value + Localize("strOutputRes") + ": " + plain + strucPanelGoods(out);
    else if (supply > 0 || int64_t{ammo} * level > 0)
        h += "\xA7" + value + sep + Localize("strOutputRes") + ": " + plain;
    // One efficiency scales supply, ammunition and the region's own production below. A SupplyProd
    // of 20 at level 3 and 50 percent shows 20 * 3 * 50 / 100 = 30.
    const int32_t e = s.GetOutputEfficiency();
    if (supply > 0)
        h += "\xA7" + Localize("strGenSupply") + " " + value +
             std::to_string(strucPanelScaled(int64_t{supply} * level, e)) + plain;
    if (ammo > 0)
        h += "\xA7" + Localize("strAmmoSupply") + " " + value +
             std::to_string(strucPanelScaled(int64_t{ammo} * level, e)) + plain;
    if (first)
        if (const TRegionCmn* r = strucPanelRecord(s.GetRegionUID())) {
            // These amounts belong to the region, so no structure level multiplies them; those of
            // zero get no line.
            const std::pair<const char*, int32_t> innate[] = {
                {"strInnateSupplyProd", r->SupplyProd},
                {"strInnateAmmoProd", r->AmmoProd},
                {"strInnatePowerProd", r->PowerProd}};
            for (const auto& [key, production] : innate)
                if (production > 0)
                    h += "\xA7" + Localize(key) + " " + value +
                         std::to_string(strucPanelScaled(production, e)) + plain;
        }
    // The number is the kind GetBuildWeight expects. The lines appear in the order land, nav, air,
    // which asks for kinds 0, 2 and 1; a weight of zero is left out.
    const std::pair<const char*, int32_t> weights[] = {
        {"strBuildWeightLand", 0}, {"strBuildWeightNav", 2}, {"strBuildWeightAir", 1}};
    for (const auto& [key, kind] : weights)
        if (const int32_t w = s.GetBuildWeight(kind); w > 0)
            h += "\xA7" + Localize(key) + ": " + value + std::to_string(w) + plain;
    return h;
}

void TGUIStructuresPanel::UpdateStructures() {
    int step = 5;
    GUIGuardedFill("TGameSim.UpdateStructures", step, [&] {
        ClearSlots();
        TRegionCmn* record = strucPanelRecord(Region);
        StructureUIDs.clear();
        // A region without a record leaves the list empty, so the title shows a count of 0 and no
        // plate is filled.
        if (record)
            for (const TStructure* s : record->Structures)
                if (s) StructureUIDs.push_back(s->UID);
        // Set before the title and form are looked up: the arrow handlers need only the UID list,
        // which is complete here.
        Filled = true;
        const auto n = static_cast<int32_t>(StructureUIDs.size());
        TOrbLabel* title = GUILabel(strucPanelName("lbRegionTitle"));
        if (!title) return;
        title->SetCaption(Localize("strStructureinRgnTitle") + " " + strucPanelRegionName(Region) +
                          " (@" + std::to_string(n) + ")");
        if (!Form) return;
        const int32_t page = Form->ScrollVisibleRows;
        Form->ScrollRowCount = n;
        // Keeps the last page full after the list shrinks or the region changes. With 12
        // structures and 5 visible, a position of 9 becomes 7; with 3 structures the bound is -2
        // and the outer max makes it 0.
        Form->ScrollPos = std::max(0, std::min(Form->ScrollPos, n - page));
        const int32_t q = Form->ScrollPos;
        const TGameSim* game = GameSim();
        const TFactions* factions = game ? game->Factions.get() : nullptr;
        const int32_t cityStyle = record ? record->CityStyle : 0;
        auto click = [this](TOrbDxComponent& w) { OnClickStructure(w); };
        step = 10;
        int32_t s = 0;
        // j walks the list and s the slots. A skipped structure leaves s unchanged, so the next
        // one takes the same slot and no gap appears in the row.
        for (int32_t j = q; j < n && s < page; ++j) {
            step = 20;
            TStructure* st = findStructure(StructureUIDs[static_cast<size_t>(j)]);
            if (!st) continue;
            // The region's production goes to the first plate in view, not the first in the list,
            // so it moves along with scrolling.
            const std::string hint = StructureHint(*st, j == q);
            step = 30;
            TOrbGraphicButton* back = GUIButton(strucPanelSlot("btnBack", s), false);
            if (!back) continue;
            back->SetAllImages("Unit_Back.png");
            back->OnClick = click;
            // The tag carries the UID, which lets one handler serve all the slots:
            // OnClickStructure looks the structure up from it.
            back->Tag = st->UID;
            const TFaction* owner =
                factions ? factions->GetFactionByUID(st->FactionUID, false) : nullptr;
            const TFactionDef* ownerDef = owner ? owner->GetDefinition() : nullptr;
            // The backing is tinted in the owner's colour, or left white when no owner or
            // definition is found.
            back->SetImageColor(ownerDef ? ownerDef->Color : MakeColor(255, 255, 255, 255));
            back->RawHint = true;
            back->SetHint(hint);
            step = 40;
            TOrbGraphicButton* picture = GUIButton(strucPanelSlot("btnStructure", s), false);
            if (!picture) continue;
            picture->SetAllImages(st->GetBitmapName(cityStyle));
            picture->OnClick = click;
            picture->Tag = st->UID;
            picture->RawHint = true;
            picture->SetHint(hint);
            step = 70;
            TOrbGraphicButton* plate = GUIButton(strucPanelSlot("btnStructurePlate", s), false);
            if (!plate) continue;
            plate->SetAllImages(strucPanelPlate(*st));
            plate->OnClick = click;
            plate->Tag = st->UID;
            step = 80;
            TOrbLabel* name = GUILabel(strucPanelSlot("lbStructure", s), false);
            if (!name) continue;
            name->SetCaption(st->Name);
            step = 150;
            // The selector is drawn on the selected structure unless it is being dragged.
            // ClearSlots has already emptied the others, so they need no reset here.
            if (!game || game->DraggedEltUID != st->UID) {
                if (st->UID == SelectedUID) {
                    TOrbImage* selector = GUIImage(strucPanelSelector(s), false);
                    if (!selector) continue;
                    selector->SetImage("Unit_Selector.png");
                }
            }
            ++s;
        }
    });
}

// Searches the shown region only, so a structure that has left it counts as gone. Negative UIDs
// are refused, which lets the -1 of uidAt be passed straight in.
TStructure* TGUIStructuresPanel::findStructure(int32_t uid) const {
    const TRegionCmn* record = strucPanelRecord(Region);
    if (!record || uid < 0) return nullptr;
    for (TStructure* s : record->Structures)
        if (s && s->UID == uid) return s;
    return nullptr;
}

// A position outside the list gives -1, the same value as "nothing selected"; callers must rule it
// out before comparing with SelectedUID.
int32_t TGUIStructuresPanel::uidAt(int32_t position) const {
    return position >= 0 && position < static_cast<int32_t>(StructureUIDs.size())
               ? StructureUIDs[static_cast<size_t>(position)]
               : -1;
}

void TGUIStructuresPanel::OnClickStructure(TOrbDxComponent& sender) {
    TStructure* s = findStructure(sender.Tag);
    if (!s) {
        AddToLog({"TGUIStructuresPanel.OnClickStructure", "Unable to fetch structure"}, lsWarning,
                 loPadFirst, MainChannel);
        return;
    }
    GUIPlaySound("$sndGUIObjSmallClick");
    SelectStructure(*s);
    UpdateStructures();
}

void TGUIStructuresPanel::OnLeftClick() {
    if (!Form || Form->ScrollPos <= 0) return;
    if (!Filled) {
        AddToLog({"TGUIStructuresPanel.OnLeftClick",
                  "Structures List not properly initialized, cannot advance to the left"},
                 lsWarning, loPadFirst, MainChannel);
        return;
    }
    const int32_t q = Form->ScrollPos, page = Form->ScrollVisibleRows;
    const int32_t last = uidAt(q + page - 1);
    // The last plate in view drops out on a step left, so its selection moves to the neighbour
    // that stays visible. With q = 3 and 5 visible, positions 3 to 7 become 2 to 6, and a selected
    // 7 passes to 6.
    if (last != -1 && last == SelectedUID)
        if (TStructure* before = findStructure(uidAt(q + page - 2))) SelectStructure(*before);
    Form->ScrollPos = q - 1;
    GUIPlaySound("$sndGUIObjSmallClick");
    UpdatePanel();
}

void TGUIStructuresPanel::OnRightClick() {
    if (!Form) return;
    if (!Filled) {
        AddToLog({"TGUIStructuresPanel.OnRightClick",
                  "Structures List not properly initialized, cannot advance to the right"},
                 lsWarning, loPadFirst, MainChannel);
        return;
    }
    const int32_t q = Form->ScrollPos, page = Form->ScrollVisibleRows;
    // Only while plates lie beyond the last one shown: at the end a step
    // would clear the selection and click for nothing.
    if (q >= static_cast<int32_t>(StructureUIDs.size()) - page) return;
    const int32_t first = uidAt(q);
    // The first plate in view drops out here. Its selection is cleared rather than passed on as in
    // OnLeftClick.
    if (first != -1 && first == SelectedUID) ClearSelStructures();
    Form->ScrollPos = q + 1;
    GUIPlaySound("$sndGUIObjSmallClick");
    UpdatePanel();
}

void TGUIStructuresPanel::SelectStructure(const TStructure& structure) {
    SelectedUID = structure.UID;
}

int32_t TGUIStructuresPanel::IndexOfSelStructure(const TStructure& structure) const {
    // The test for -1 keeps a structure whose UID is -1 from matching when nothing is selected.
    return SelectedUID != -1 && structure.UID == SelectedUID ? 0 : -1;
}

void TGUIStructuresPanel::ClearSelStructures() {
    SelectedUID = -1;
}
