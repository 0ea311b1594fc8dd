/*
 * Shows the unit types the player's faction can raise as a scrolling row of plates and places
 * orders for the selected one. Data runs from the faction's force pool, sorted by strength into
 * ForcePool, through the arm and theater or nation filters into Shown, and from there one page at
 * a time into the numbered slots. Clicks, scrolling and filter choices change a little state and
 * then run the same refill. The selection is held twice, in Selection and in the game's
 * SelUnitDef, and orders read the latter. An order starts at the chosen rally point and goes to
 * the first region in RecruitRegions.
 */
#include "gui/UGUIRecruitPanel.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "game/UGameSimRecruit.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIStackPanel.h"
#include "settings/USettings.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

constexpr const char* recruitForm = "GUIRecruitPanel";
// A pool of this size has no limit: its plate shows "--".
constexpr int32_t recruitUnlimited = 999;
// Rally points offered at most.
constexpr int32_t recruitMaxRallyPoints = 6;

constexpr TGUIControlNames recruitName{recruitForm};
// Slot numbers of the selector frames are written in two digits.
std::string recruitName2(const std::string& control, int32_t i) {
    // Slot 3 of "imgSelector" becomes "imgSelector03", slot 12 "imgSelector12".
    return recruitName(control + (i < 10 ? "0" : "") + std::to_string(i));
}

// Field n (from 1) of a "|" list; 0 when it is missing or no number.
int32_t recruitField(const TOrbMainForm* form, int32_t storage, int32_t n) {
    return StrToIntSafe(ExtractField(GUIStorageText(form, storage), n, '|', false), true, 0);
}
std::string recruitFieldText(const TOrbMainForm* form, int32_t storage, int32_t n) {
    return ExtractField(GUIStorageText(form, storage), n, '|', false);
}

// The slot number at the end of a control's name ("...btnFilter3": 3); -1
// when the name does not begin with the prefix.
int32_t recruitSlotOf(const TOrbDxComponent& sender, const std::string& prefix) {
    const std::string full = recruitName(prefix);
    // Searching backwards from position 0 can match at the start of the name only. A remainder
    // that is no number also gives -1: "btnFilterMenu" begins with "btnFilter" but leaves "Menu".
    if (sender.Name.rfind(full, 0) != 0) return -1;
    return StrToIntSafe(sender.Name.substr(full.size()), true, -1);
}

// The arm filter buttons by position: hint key and filter code.
struct TRecruitArmFilter {
    const char* Hint;
    int32_t Code;
};
// Indexed by the number in the button's name, so the order here is the order of the buttons:
// btnFilter3 carries code 7. A code needs a case in MatchesFilter, whose default rejects the type.
constexpr TRecruitArmFilter recruitArmFilters[] = {
    {"strRecFilterAll", 1},       {"strRecFilterInfantry", 5}, {"strRecFilterCavalry", 6},
    {"strRecFilterArtillery", 7}, {"strRecFilterStatic", 10},  {"strRecFilterOther", 8},
    {"strRecFilterShip", 9},
};
// On a form with PlanesFilter set, button 4 takes this code in place of the table's static entry,
// code 10.
constexpr int32_t recruitPlanesButton = 4, recruitPlanesCode = 11;

// A UID without a definition gives an empty name, so that a message can still be built, for
// instance by orderHint when no rally point applies.
std::string recruitRegionName(int32_t uid) {
    const TRegionDef* def = RegionDefs().At(uid);
    return def ? def->Name : std::string();
}

// The map-view request on the region's map position.
void recruitCentreOn(TGameSim& game, int32_t region) {
    // Nothing moves here: the target is left in the game's jump fields. A region without a
    // definition leaves an earlier request as it was.
    const TRegionDef* def = RegionDefs().At(region);
    if (!def) return;
    game.MapJumpX = def->X;
    game.MapJumpY = def->Y;
}

// The four looks of a menu button from a base name.
void recruitMenuLooks(TOrbGraphicButton& b, const std::string& base) {
    GUISetLooks(b, base + "_off", base + "_hl", base + "_on", base + "_dis");
}

// The first line of a plate's tooltip: the name with its nation's
// adjective where a faction of that tag exists.
std::string recruitTitle(const TUnitDef& def) {
    // With the name "Hussars" and the adjective "Prussian", languages 1, 2 and 5 give "Hussars
    // [Prussian]" and the others "Prussian Hussars". A tag without a faction gives the bare name.
    const TFactionDef* nation = FactionDefs().GetFactionByTag(def.NationTag);
    if (!nation) return def.Name;
    const int32_t language = Settings().Language;
    return language == 1 || language == 2 || language == 5
               ? def.Name + " [" + nation->AdjectiveM + "]"
               : nation->AdjectiveM + " " + def.Name;
}

// The cursor pushed for an order, popped on every way out.
struct TRecruitCursor {
    TGameSim* Game;
    // A null game is accepted, because OnClickRallyPoint creates the cursor before it has tested
    // the game; push and pop are then both skipped.
    explicit TRecruitCursor(TGameSim* game) : Game(game) {
        if (Game) Game->PushCursor("curSupply");
    }
    ~TRecruitCursor() {
        if (Game) Game->PopCursor(false);
    }
    // A copy would run the destructor a second time and pop a cursor that it had not pushed.
    TRecruitCursor(const TRecruitCursor&) = delete;
    TRecruitCursor& operator=(const TRecruitCursor&) = delete;
};

}  // namespace

// Gives null when there is no component manager or when its window is not of this class, so
// callers must test the result. The manager keeps ownership.
TGUIRecruitPanel* GUIRecruitPanelWindow() {
    TOrbComponentManager* reg = OrbComponents();
    return reg ? dynamic_cast<TGUIRecruitPanel*>(reg->GUIRecruitPanel.get()) : nullptr;
}

// ---- Creation and life cycle --------------------------------------------------------

TGUIRecruitPanel::TGUIRecruitPanel() {
    Form = GUIForm(recruitForm);
    // The first definition clicked is never a second click.
    LastClicked = -1;
    if (!Form) return;
    // The three switches are on for exactly the text "1"; anything else, a missing value included,
    // leaves them off. NationMode decides whether the second menu lists nations or theaters.
    NationMode = GUIStorageText(Form, 10) == "1";
    RoundelImages = GUIStorageText(Form, 11) == "1";
    PlanesFilter = GUIStorageText(Form, 12) == "1";
    Form->DesignWidth = Form->Width;
    Form->DesignHeight = Form->Height;
    // The form's vertical scroll events drive a horizontal row: up moves towards the start of the
    // list, down towards its end.
    Form->OnScrollUp = [this](TOrbDxComponent&) { OnLeftClick(); };
    Form->OnScrollDown = [this](TOrbDxComponent&) { OnRightClick(); };
    Form->OnScrollChange = [this](TOrbDxComponent&) { OnScrollChanged(); };
    if (TOrbGraphicButton* b = GUIButton(recruitName("btnArrowLeft"), true)) {
        b->OnClick = [this](TOrbDxComponent&) { OnLeftClick(); };
        b->SetHint(Localize("$ScrollLeft"));
    }
    if (TOrbGraphicButton* b = GUIButton(recruitName("btnArrowRight"), true)) {
        b->OnClick = [this](TOrbDxComponent&) { OnRightClick(); };
        b->SetHint(Localize("$ScrollRight"));
    }
}

// Runs from UpdatePanel whenever Initialized is false, so on the first refill and again after each
// UnInit. It puts buttons and handlers in place and starts with no selection; the refill that
// follows selects the first type it puts in a slot.
void TGUIRecruitPanel::Init() {
    TGUIWindow::Init();
    Initialized = true;
    // The width class picks a field in the form's storage lists, so one form serves several screen
    // widths with its own page size and menu position for each.
    const int32_t w = GUIScreenWidthClass();
    if (Form) Form->ScrollVisibleRows = recruitField(Form, 1, w);
    // ClearSlots empties slots 0 to HighestSlot inclusive. The value must therefore reach at least
    // the page size minus one, or plates written by an earlier refill would stay on screen.
    HighestSlot = recruitField(Form, 1, 5);
    ClearSelUnitDefs();

    TOrbGraphicButton* menu = GUIButton(recruitName("btnFilterMenu"), true);
    if (menu) {
        menu->Left = recruitField(Form, 4, 1);
        menu->Top = recruitField(Form, 4, 2);
        menu->OnClick = [this](TOrbDxComponent&) { OnClickFilterMenu(); };
    }
    // The loop ends at the first number without a button, so the buttons must be numbered from 0
    // without a gap. The other button loops rely on the same numbering.
    for (int32_t c = 0;; ++c) {
        TOrbGraphicButton* b = GUIButton(recruitName("btnFilter", c), false);
        if (!b) break;
        // Entry c lies c steps away from the menu button: with the menu at 100 and a step of 40,
        // button 3 stands at 100 + 3 * 40 = 220. Without a menu button the steps count from 0.
        b->Left = c * recruitField(Form, 7, 1) + (menu ? menu->Left : 0);
        b->Top = c * recruitField(Form, 7, 2) + (menu ? menu->Top : 0);
        b->OnClick = [this](TOrbDxComponent& s) { OnClickFilter(s); };
        // This test has to come before the table lookup, because the table has an entry for button
        // 4 too and would win.
        if (c == recruitPlanesButton && PlanesFilter) {
            b->SetHint(Localize("strRecFilterPlanes"));
            b->Tag = recruitPlanesCode;
        } else if (c < static_cast<int32_t>(std::size(recruitArmFilters))) {
            b->SetHint(Localize(recruitArmFilters[c].Hint));
            b->Tag = recruitArmFilters[c].Code;
        } else {
            b->SetHint("ERROR");
            b->Tag = 0;
        }
    }
    TOrbGraphicButton* sec = GUIButton(recruitName("btnSecFilterMenu"), true);
    if (sec) {
        // The left edge depends on the screen's width class, while the top is the value the arm
        // menu uses, which keeps both menus on one line.
        sec->Left = recruitField(Form, 8, w);
        sec->Top = recruitField(Form, 4, 2);
        sec->OnClick = [this](TOrbDxComponent&) { OnClickSecFilterMenu(); };
        sec->SetHint(Localize("strGUI_RP_TheaterFilter"));
    }
    for (int32_t c = 0;; ++c) {
        TOrbGraphicButton* b = GUIButton(recruitName("btnSecFilter", c), false);
        if (!b) break;
        // The steps are subtracted here, so this list grows the opposite way from the arm list:
        // with the menu at 900 and a step of 40, button 2 stands at 820.
        b->Left = (sec ? sec->Left : 0) - c * recruitField(Form, 9, 1);
        b->Top = (sec ? sec->Top : 0) - c * recruitField(Form, 9, 2);
        b->OnClick = [this](TOrbDxComponent& s) { OnClickSecFilter(s); };
    }
    // Menus that were open stay open over a new Init; otherwise both lists are hidden, whatever
    // visibility the form gave them.
    if (!MenusOpen) {
        armFilterButtons(false);
        secFilterButtons(false);
    }
    // Comes after the button loops, since a menu copies its looks and title from the chosen entry,
    // which must have been set up by then.
    UpdateFilterMenu();
    UpdateSecFilterMenu();
    if (TOrbGraphicButton* order = GUIButton(recruitName("btnOrderUnit"), false)) {
        order->OnClick = [this](TOrbDxComponent&) { OnClickOrderUnit(); };
        order->SetHint(Localize("strGUI_RP_GatherUnits"));
    }
    // Opening the panel anew goes back to the first rally point.
    RallyIndex = 0;
}

void TGUIRecruitPanel::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    // The unloading of a game resets the filters also when the panel was
    // closed before (closing already cleared the initialised flag): they
    // never carry over into the next game.
    if (reset) {
        ArmFilter = 1;
        ArmFilterButton = 0;
        SecFilterButton = 0;
        TheaterFilter = -1;
        NationFilter.clear();
    }
    // Makes the next UpdatePanel run Init again. Without a reset the filters survive, so a panel
    // that is closed and reopened shows the same kind of list.
    Initialized = false;
}

// The full refresh: the pool is reset first so that the refill asks the faction again. Scrolling
// and filter clicks call UpdatePanel directly and go on using the pool that is already sorted.
void TGUIRecruitPanel::Update() {
    ResetForcePool();
    UpdatePanel();
}

// Initialises on demand and then refills. Standard exceptions end here in the log, so callers such
// as orderUnit carry on after a failed refill.
void TGUIRecruitPanel::UpdatePanel() {
    TGUIWindow::Update();
    try {
        if (!Initialized) Init();
        UpdateUnits();
    } catch (const std::exception& e) {
        AddToLog({"TGUIRecruitPanel.Update", "Exception caught:", e.what()}, lsError, loPadFirst,
                 MainChannel);
    }
}

TFaction* TGUIRecruitPanel::player() {
    TGameSim* game = GameSim();
    return game ? game->PlayerFaction : nullptr;
}

// ---- The selection ------------------------------------------------------------------

void TGUIRecruitPanel::SelectUnitDef(const TUnitDef& def) {
    // The list is replaced, not extended, so it holds one UID at most. The game keeps the address
    // of def, which must therefore be a definition that outlives the selection and not a local
    // copy.
    Selection.assign(1, def.UID);
    if (TGameSim* game = GameSim()) game->SelUnitDef = &def;
}

// Clears both halves of the selection together; were SelUnitDef left behind, orderUnit could still
// order a type that the panel no longer marks.
void TGUIRecruitPanel::ClearSelUnitDefs() {
    Selection.clear();
    if (TGameSim* game = GameSim()) game->SelUnitDef = nullptr;
}

int32_t TGUIRecruitPanel::GetSelUnitDefsUID(int32_t index) const {
    // An index beyond the selection is a caller's question, not a fault.
    if (index < 0 || index >= GetSelUnitDefsCount()) return -1;
    // The -1 for an empty selection lets the scroll handlers compare the result with a UID without
    // testing the count first.
    return Selection[static_cast<size_t>(index)];
}

int32_t TGUIRecruitPanel::IndexOfSelUnitDef(const TUnitDef& def) const {
    const auto it = std::find(Selection.begin(), Selection.end(), def.UID);
    return it == Selection.end() ? -1 : static_cast<int32_t>(it - Selection.begin());
}

// ---- Filters --------------------------------------------------------------------------

bool TGUIRecruitPanel::MatchesFilter(const TUnitDef& def, int32_t code) const {
    switch (code) {
        case 1:
        case 5:
        case 6:
        case 7:
        case 9:
        case 10:
        case 11:
            return PassRecruitKindFilter(def, code);
        case 8: {
            // "Other" leaves the planes to their own filter.
            const TModel* second = def.GetSecondModel();
            return PassRecruitKindFilter(def, 8) && !(second && second->Domain == 1);
        }
        // An unknown code matches nothing. That includes the Tag 0 which Init gives to filter
        // buttons beyond the table.
        default:
            return false;
    }
}

// An area counts for the theater of its first region alone, even if its other regions lie
// elsewhere. No area, an unknown or empty area and a region outside the theaters all give -1.
int32_t TGUIRecruitPanel::GetAreaTheater(int32_t areaUID) {
    if (areaUID == -1) return -1;
    const TArea* area = Areas().FindByUID(areaUID);
    if (!area || area->Count() == 0) return -1;
    const TArea* theater = Areas().GetGrandAreaOfRegion(area->Items(0));
    return theater ? theater->UID : -1;
}

bool TGUIRecruitPanel::MatchesTheaterFilter(const TUnitDef& def) const {
    // Either area is enough: a type with areas in theaters 3 and 7 is listed under both.
    // FilterUnitDefs calls this with a theater chosen, so one missing area, which gives -1, does
    // not match by accident.
    const int32_t a = GetAreaTheater(def.Area), b = GetAreaTheater(def.AltArea);
    // A type whose areas lie in no theater is listed under every one.
    return a == TheaterFilter || b == TheaterFilter || (a == -1 && b == -1);
}

void TGUIRecruitPanel::FilterUnitDefs(const TDoubleList& source, TDoubleList& target) const {
    // The target is emptied before the source is read, so the two must be different lists.
    target.Clear();
    for (int32_t i = 0; i < source.Count(); ++i) {
        const TUnitDef* def = UnitDefs().At(source.Keys.Items(i));
        if (!def || !MatchesFilter(*def, ArmFilter)) continue;
        // A nation filter takes precedence, and the theater is looked at only when no nation is
        // set.
        if (!NationFilter.empty()) {
            if (def->NationTag != NationFilter) continue;
        } else if (TheaterFilter != -1 && !MatchesTheaterFilter(*def)) {
            continue;
        }
        // The source's order is kept, so the pool is sorted once and Shown needs no sorting of its
        // own.
        target.Add(source.Keys.Items(i), source.Values.Items(i));
    }
}

// Built from the whole pool and not from the filtered list, so choosing one theater does not
// remove the others from the menu. Theaters stand in order of first appearance, which puts that of
// the strongest type with a theater in front.
void TGUIRecruitPanel::BuildTheaterList(const TDoubleList& pool) {
    Theaters.clear();
    for (int32_t i = 0; i < pool.Count(); ++i) {
        const TUnitDef* def = UnitDefs().At(pool.Keys.Items(i));
        if (!def) continue;
        // Both areas count, as they do in MatchesTheaterFilter; otherwise a type could match a
        // theater that the menu does not offer.
        for (const int32_t area : {def->Area, def->AltArea}) {
            if (area == -1) continue;
            const int32_t t = GetAreaTheater(area);
            if (t != -1 && !HasTheater(t)) Theaters.push_back(t);
        }
    }
}

bool TGUIRecruitPanel::HasTheater(int32_t uid) const {
    return uid != -1 && std::find(Theaters.begin(), Theaters.end(), uid) != Theaters.end();
}

// Collects each nation tag once, in pool order. ShowSecFilters maps button k to entry k - 1 of
// this list.
void TGUIRecruitPanel::BuildNationList(const TDoubleList& pool) {
    Nations.clear();
    for (int32_t i = 0; i < pool.Count(); ++i) {
        const TUnitDef* def = UnitDefs().At(pool.Keys.Items(i));
        if (def && std::find(Nations.begin(), Nations.end(), def->NationTag) == Nations.end())
            Nations.push_back(def->NationTag);
    }
}

// ---- Filling -------------------------------------------------------------------------

void TGUIRecruitPanel::ClearSlots() {
    // The upper bound is inclusive. Slots are emptied before a refill because the new list may be
    // shorter than the last one and would not overwrite them all.
    for (int32_t i = 0; i <= HighestSlot; ++i) {
        for (const char* control :
             {"btnBack", "btnUnit", "btnUnitPlate", "btnUnitPlateDbl", "btnNato"}) {
            TOrbGraphicButton* b = GUIButton(recruitName(control, i), false);
            if (!b) continue;
            b->Clear();
            // Tag carries the UID of the slot's type, with -1 for none. Dropping the mouse handler
            // keeps an emptied portrait from reacting to a passing mouse.
            b->Tag = -1;
            b->OnMouseEnter = nullptr;
        }
        if (TOrbGraphicButton* unit = GUIButton(recruitName("btnUnit", i), false))
            unit->SetGameElement(MakeSystemUID(-2), "{None}", -1, -1);
        for (const char* control : {"lbUnit", "lbUnit_FP", "lbUnit_Combat"})
            if (TOrbLabel* l = GUILabel(recruitName(control, i), false)) l->SetCaption(" ");
        if (TOrbImage* img = GUIImage(recruitName2("imgSelector", i), false)) img->Clear();
        for (const char* control : {"imgUnitback_FP", "imgUnitback_Combat"})
            if (TOrbImage* img = GUIImage(recruitName(control, i), false)) img->Clear();
    }
}

void TGUIRecruitPanel::UpdateUnits() {
    // Marks how far the refill has come and is written to the log with an exception. fillSlot
    // advances it through its reference parameter, so 55, for example, points at the costs and the
    // tooltip of a plate.
    int step = 5;
    try {
        ClearSlots();
        step = 10;
        TFaction* faction = player();
        if (faction) {
            // An empty pool means it has yet to be fetched. A faction with nothing to raise is
            // therefore asked again on every refill, while a filled pool is reused until it is
            // reset.
            if (ForcePool.Count() == 0) {
                faction->BuildUnitList(2, -1);
                faction->GetUnitsCurrentForcePool(ForcePool, false);
                step = 11;
                // Strongest first; equal powers by the higher UID.
                std::vector<int32_t> power(static_cast<size_t>(ForcePool.Count()));
                // Powers are worked out once per entry, not in each comparison. An entry without a
                // definition counts as 0.
                for (int32_t i = 0; i < ForcePool.Count(); ++i) {
                    const TUnitDef* d = UnitDefs().At(ForcePool.Keys.Items(i));
                    power[static_cast<size_t>(i)] = d ? d->GetCombatPower() : 0;
                }
                std::vector<int32_t> idx(static_cast<size_t>(ForcePool.Count()));
                // Positions are sorted instead of the pool itself, so that each UID stays with its
                // number left. UIDs 10, 20 and 30 with powers 5, 8 and 5 give the positions 1, 2,
                // 0 and so the order 20, 30, 10.
                for (int32_t i = 0; i < ForcePool.Count(); ++i) idx[static_cast<size_t>(i)] = i;
                std::stable_sort(idx.begin(), idx.end(), [&](int32_t a, int32_t b) {
                    const int32_t pa = power[static_cast<size_t>(a)],
                                  pb = power[static_cast<size_t>(b)];
                    if (pa != pb) return pa > pb;
                    return ForcePool.Keys.Items(a) > ForcePool.Keys.Items(b);
                });
                TDoubleList sorted;
                for (const int32_t i : idx)
                    sorted.Add(ForcePool.Keys.Items(i), ForcePool.Values.Items(i));
                ForcePool = std::move(sorted);
            }
            step = 12;
            // Both menu lists are taken from the pool before the filters are applied to it.
            BuildTheaterList(ForcePool);
            BuildNationList(ForcePool);
            step = 15;
            FilterUnitDefs(ForcePool, Shown);
        } else {
            Shown.Clear();
        }
        step = 35;
        UpdateFilterMenu();
        step = 38;
        const int32_t n = Shown.Count();
        const int32_t page = Form ? Form->ScrollVisibleRows : 0;
        if (Form) {
            Form->ScrollRowCount = n;
            // Keeps the page inside the list after a filter or an order has shortened it: 12 types
            // on a page of 5 allow positions up to 7, and with 3 types the upper limit of -2 is
            // raised to 0.
            Form->ScrollPos = std::max(0, std::min(Form->ScrollPos, n - page));
        }
        if (TOrbLabel* title = GUILabel(recruitName("lbPanelTitle"), true))
            title->SetCaption(Localize("strListAvailableUnits") + " (@" + std::to_string(n) + ")");
        if (n == 0) {
            // The selection lives on only while its type is in the filtered list with at least one
            // unit left. Once it is cleared, the first slot filled below selects its own type.
            ClearSelUnitDefs();
        } else if (!Selection.empty()) {
            int32_t left = 0;
            Shown.TryGetValue(Selection.front(), left, 0);
            if (left < 1) ClearSelUnitDefs();
        }
        step = 40;
        int32_t s = 0;
        // j walks through the types and s through the slots. They part when a type has no
        // definition or its slot could not be completed: j moves on while s stays, and the next
        // type is tried in the same slot.
        for (int32_t j = Form ? Form->ScrollPos : 0; j < n && s < page; ++j) {
            step = 50;
            TUnitDef* def = UnitDefs().At(Shown.Keys.Items(j));
            if (!def || !faction) continue;
            bool advance = true;
            fillSlot(*def, Shown.Values.Items(j), s, step, advance);
            if (advance) ++s;
        }
        fillRallyButtons();
    } catch (const std::exception& e) {
        AddToLog({"TGUIRecruitPanel.UpdateUnits", "Exception caught, ExportStep:", step, e.what()},
                 lsError, loPadFirst, MainChannel);
    }
    // The inspector shows the selected type and the top bar the balance.
    if (TOrbComponentManager* reg = OrbComponents()) {
        // Stands outside the try block, so the inspector is brought up to date even when filling
        // the slots has failed half way.
        if (reg->GUIInspector) reg->GUIInspector->Update();
        if (Settings().inoUseNewWindowsCW && reg->GUITopLeft) reg->GUITopLeft->Update();
    }
}

// Writes one type into slot s. The player's faction and the definition are dereferenced without a
// test, so the caller must have checked both, as UpdateUnits does just before the call.
void TGUIRecruitPanel::fillSlot(const TUnitDef& cdef, int32_t left, int32_t s, int& step,
                                bool& advance) {
    // The portrait name is worked out once and kept by the definition.
    TUnitDef& def = *UnitDefs().At(cdef.UID);
    TFaction& faction = *player();
    // The tooltip's available count is the difference of these two: a pool of 6 with 4 on the map
    // shows 2. The number on the plate is the parameter left, which comes from the pool list.
    const int32_t onMap = faction.GetUnitDefCount(def.UID);
    const int32_t pool = faction.GetForcePool(def, false);
    // Gives the panel a selection as soon as it shows a type. It has to come before the selector
    // frame is drawn at the end, or the first plate would be selected without being marked.
    if (Selection.empty()) SelectUnitDef(def);
    step = 55;
    TDoubleList costs;
    faction.GetUnitDefCostList(def, costs);
    const int32_t power = def.GetCombatPower();
    std::string tip = recruitTitle(def) + "\xA7\xA7" + Localize("strRecOnMap") + " @" +
                      std::to_string(onMap) + "\xA7" + Localize("strRecAvailable") + " @" +
                      std::to_string(pool - onMap) + "\xA7" + Localize("strOverallStrength") +
                      " @" + std::to_string(power) + "\xA7\xA7" +
                      Localize("strRecConstructionCosts") + "\xA7";
    const TMerchandises* mercs = GameDB().Merchandises.get();
    for (int32_t k = 0; k < costs.Count(); ++k) {
        const TMerchandise* m = mercs ? mercs->At(costs.Keys.Items(k)) : nullptr;
        // Goods that cannot be looked up leave the name empty, but their amount is still listed.
        tip += "  " + (m ? Localize(m->Name) : std::string()) + ": @" +
               std::to_string(costs.Values.Items(k));
    }
    tip += "\xA7\xA7" + Localize("strGUI_RP_FocusProcedure");

    // A slot lacking one of its controls takes the next type instead.
    advance = false;
    step = 60;
    TOrbGraphicButton* back = GUIButton(recruitName("btnBack", s), false);
    // From here to the end, each early return leaves advance false. What was already written into
    // the slot is overwritten if another type follows.
    if (!back) return;
    back->SetAllImages("Unit_Back.png");
    back->OnClick = [this](TOrbDxComponent& b) { OnClickUnitDef(b); };
    back->Tag = def.UID;
    // Types of the faction's own nations wear their own colour, the others the faction's tooltip
    // colour.
    back->SetImageColor(faction.IsNativeTag(def.NationTag) ? def.Color : faction.GetTooltipColor());
    step = 70;
    TOrbGraphicButton* unit = GUIButton(recruitName("btnUnit", s), false);
    if (!unit) return;
    unit->SetAllImages(def.GetUnitPortraitName());
    unit->OnClick = [this](TOrbDxComponent& b) { OnClickUnitDef(b); };
    unit->OnMouseEnter = [this](TOrbDxComponent& b) { OnEnterUnitDef(b); };
    // The click and mouse handlers find the type through this Tag, so each control with such a
    // handler must carry the UID.
    unit->Tag = def.UID;
    unit->SetGameElement(def.UID, "{UnitDef}", faction.GetUID(), faction.GetUID());
    unit->SetHint(tip);
    step = 80;
    // 999 left shows "--", while 998 still shows as a number.
    const std::string available = left == recruitUnlimited ? "--" : std::to_string(left);
    TOrbLabel* fp = GUILabel(recruitName("lbUnit_FP", s), false);
    if (!fp) return;
    fp->SetCaption(available);
    fp->FontColor = MakeColor(255, 255, 255, 255);
    fp->SetHint(Localize("strRecAvailable") + " @" + available);
    step = 82;
    TOrbImage* fpBack = GUIImage(recruitName("imgUnitback_FP", s), false);
    if (!fpBack) return;
    fpBack->SetImage("unit_back_fp.png");
    fpBack->SetHint(Localize("strMilProdInFP") + available);
    step = 85;
    const std::string powerHint = Localize("strMilProdPower") + std::to_string(power);
    TOrbLabel* combat = GUILabel(recruitName("lbUnit_Combat", s), false);
    if (!combat) return;
    combat->SetCaption(std::to_string(power));
    combat->FontColor = MakeColor(0, 0, 0, 255);
    combat->SetHint(powerHint);
    step = 87;
    TOrbImage* combatBack = GUIImage(recruitName("imgUnitback_Combat", s), false);
    if (!combatBack) return;
    combatBack->SetImage("unit_back_combat.png");
    combatBack->SetHint(powerHint);
    step = 90;
    TAssets cost;
    faction.GetUnitDefCost(def, cost);
    // Only colours the plate. A type that is too dear can still be selected, and orderUnit checks
    // the balance again when the order is given.
    const bool affordable = faction.CanAffordFromBalance(cost);
    // A form may have either plate, both or neither: a missing one is skipped here and does not
    // give up the slot.
    for (const char* control : {"btnUnitPlate", "btnUnitPlateDbl"})
        if (TOrbGraphicButton* plate = GUIButton(recruitName(control, s), false)) {
            plate->SetAllImages(affordable ? "single_unit_back_white.png"
                                           : "single_unit_back_red.png");
            plate->OnClick = [this](TOrbDxComponent& b) { OnClickUnitDef(b); };
            plate->Tag = def.UID;
        }
    step = 100;
    TOrbLabel* name = GUILabel(recruitName("lbUnit", s), false);
    if (!name) return;
    // The card's one line: a name wider than the card is cut with a dot
    // (the portrait's hint names the type).
    name->SetCaption(FitTextToWidth(def.ShortName, name->FontId, name->Width + 1));
    TOrbGraphicButton* nato = GUIButton(recruitName("btnNato", s), false);
    if (!nato) return;
    // The definition's own symbol comes first; its first model's picture stands in when that is
    // empty.
    std::string symbol = def.SymbolID;
    if (symbol.empty())
        if (const TModel* first = GUIFirstModel(&def)) symbol = first->GetImageID();
    nato->SetAllImages(symbol);
    nato->OnClick = [this](TOrbDxComponent& b) { OnClickUnitDef(b); };
    nato->Tag = def.UID;
    step = 150;
    // Frames from the last refill are already gone, so only the selected type needs one. The
    // frame's control is required for that type alone.
    if (IndexOfSelUnitDef(def) >= 0) {
        TOrbImage* selector = GUIImage(recruitName2("imgSelector", s), false);
        if (!selector) return;
        selector->SetImage("Unit_Selector.png");
    }
    // Reached only when the required controls were found, which lets the caller move on to the
    // next slot.
    advance = true;
}

void TGUIRecruitPanel::fillRallyButtons() {
    // Without the setting, or on a form that has no first rally button, RallyPoints is not fetched
    // here and keeps its content.
    if (!Settings().inoRallyPoints || !GUIButton(recruitName("btnRally1"), false)) return;
    TFaction* faction = player();
    if (faction) faction->GetRallyPoints(RallyPoints, recruitMaxRallyPoints);
    for (int32_t r = 1;; ++r) {
        TOrbGraphicButton* b = GUIButton(recruitName("btnRally", r), false);
        if (!b) break;
        // Buttons beyond the list are hidden, and the loop goes on to the last one, because the
        // list may have been longer before.
        if (r > RallyPoints.Count()) {
            b->Hide();
            continue;
        }
        b->Show();
        // Button r stands for list entry r - 1. The third button gets Tag -3, and
        // OnClickRallyPoint turns it back with 3 - 1 = 2.
        b->Tag = -r;
        b->SetHint(ReplaceMarkers(Localize("strGUI_RP_RallyPointDef"),
                                  {recruitRegionName(RallyPoints.Items(r - 1))}));
        b->OnClick = [this](TOrbDxComponent& s) { OnClickRallyPoint(s); };
    }
}

// ---- Clicks on plates --------------------------------------------------------------------

void TGUIRecruitPanel::orderHint(const TUnitDef& def) {
    TOrbGraphicButton* order = GUIButton(recruitName("btnOrderUnit"), false);
    // The hint names the first region in RecruitRegions. With no such region it is left as it
    // stands.
    if (!order || RecruitRegions.Count() == 0) return;
    const int32_t r = RecruitRegions.Keys.Items(0);
    // The index is tested against the current list, which may have become shorter since it was
    // chosen; -1 then stands for no rally point.
    const int32_t rally =
        RallyIndex >= 0 && RallyIndex < RallyPoints.Count() ? RallyPoints.Items(RallyIndex) : -1;
    // When the unit is raised at the rally point itself, a text with one region takes the place of
    // the one with two.
    if (r == rally)
        order->SetHint(ReplaceMarkers(Localize("strGUI_RP_NotifyUnitChangeSame"),
                                      {def.Name, recruitRegionName(r)}));
    else
        order->SetHint(ReplaceMarkers(Localize("strGUI_RP_NotifyUnitChange"),
                                      {def.Name, recruitRegionName(r), recruitRegionName(rally)}));
}

void TGUIRecruitPanel::OnClickUnitDef(TOrbDxComponent& sender) {
    const TUnitDef* def = UnitDefs().At(sender.Tag);
    if (!def) {
        AddToLog({"TGUIRecruitPanel.OnClickUnitDef", "Unable to fetch unit definition"}, lsWarning,
                 loPadFirst, MainChannel);
        return;
    }
    FrontService().PlaySound("$sndGUIObjSmallClick");
    SelectUnitDef(*def);
    orderHint(*def);
    TGameSim* game = GameSim();
    TFaction* faction = player();
    // A second click means the same type twice in a row, however much time lies between. A click
    // on another type starts again.
    if (def->UID == LastClicked && game && faction) {
        // A second click shows where the type may be raised.
        const int32_t areaUID = def->Area != -1 ? def->Area : def->AltArea;
        const TArea* area = areaUID != -1 ? Areas().FindByUID(areaUID) : nullptr;
        if (area && area->Count() > 0) {
            // The first region is the fallback. If it refuses and the second returns 0, the map
            // goes to the second; if all refuse, it goes to the first.
            int32_t target = area->Items(0);
            for (int32_t i = 0; i < area->Count(); ++i)
                if (faction->CanRecruitInRegion(area->Items(i), *def) == 0) {
                    target = area->Items(i);
                    break;
                }
            recruitCentreOn(*game, target);
        }
    }
    LastClicked = def->UID;
    // Refills the slots so that the selector frame and the inspector follow the new selection. The
    // pool is reused as long as it is filled.
    UpdateUnits();
}

void TGUIRecruitPanel::OnEnterUnitDef(TOrbDxComponent& sender) {
    const TUnitDef* def = UnitDefs().At(sender.Tag);
    if (!def) {
        AddToLog({"TGUIRecruitPanel.OnEnterUnitDef", "Unable to fetch unit definition"}, lsWarning,
                 loPadFirst, MainChannel);
        return;
    }
    // With rally points a plate is chosen by a click only: the order
    // button's hint must not change under a passing mouse.
    if (!Settings().inoRallyPoints) SelectUnitDef(*def);
    UpdateUnits();
}

// ---- Orders ------------------------------------------------------------------------------

void TGUIRecruitPanel::OnClickOrderUnit() {
    // No order is taken while the host is busy.
    if (GUIHostBusy()) return;
    TGameSim* game = GameSim();
    if (!game) return;
    TRecruitCursor cursor(game);
    try {
        orderUnit();
    } catch (const std::exception& e) {
        // A failed order is the player's order lost, never the program.
        AddToLog({"TGameSim.DropUnitAdvGUI", "Exception caught:", e.what()}, lsError, loPadFirst,
                 MainChannel);
    }
}

void TGUIRecruitPanel::orderUnit() {
    // Dereferenced without a test: OnClickOrderUnit has made sure that a game exists.
    TGameSim& game = *GameSim();
    TFaction* faction = player();
    if (!faction) return;
    if (RallyPoints.Count() == 0) {
        // No rally point to start the search from: nothing is ordered.
        game.SetStatusMessage(Localize("strGUI_RP_NoRallyPoint"), 3000);
        return;
    }
    // The list may have shrunk since the button was clicked: index 5 with 4 points left becomes 3.
    // As an empty list has returned above, the index ends within the list.
    if (RallyIndex >= RallyPoints.Count()) RallyIndex = RallyPoints.Count() - 1;
    if (RallyIndex < 0) RallyIndex = 0;
    const int32_t rallyUID = RallyPoints.Items(RallyIndex);
    TRegion* rally = faction->Regions.Fetch(rallyUID, true);
    const TUnitDef* def = game.SelUnitDef;
    if (!rally || !def) return;
    // Fills RecruitRegions for this type and rally point, and the first entry is taken as the
    // place to raise the unit. With no entry the order ends without a message.
    if (faction->CalcListRecruitRegions(*def, rallyUID, RecruitRegions, false) == 0) return;
    const int32_t regionUID = RecruitRegions.Keys.Items(0);
    TRegion* record = faction->Regions.Fetch(regionUID, true);
    if (!record) return;
    // 0 allows the recruitment. Code 8 gets a message with numbers, and the other codes one chosen
    // by the code alone.
    const int32_t code = faction->CanRecruitInRegion(regionUID, *def);
    if (code == 0) {
        TAssets cost;
        faction->GetUnitDefCost(*def, cost);
        if (faction->CanAffordFromBalance(cost)) {
            TGroup* group = RecordRecruit(*faction, *def, regionUID);
            const int32_t groupUID = group ? group->UID : -1;
            // The order has changed what is left, so the pool must be reset before UpdatePanel;
            // otherwise the refill would show the old numbers.
            ResetForcePool();
            game.SetStatusMessage(ReplaceMarkers(Localize("strGUI_RP_SendingUnit"),
                                                 {def->Name, recruitRegionName(regionUID),
                                                  recruitRegionName(rallyUID)}),
                                  6000);
            UpdatePanel();
            // The panel's refill may have moved the selection: the new
            // group is looked up again by its UID.
            if (TGroup* made = groupUID != -1 ? faction->GetGroupByUID(groupUID, false) : nullptr)
                made->GatherRegion = rallyUID;
        } else {
            game.SetStatusMessage(Localize("strNotEnoughAssetsUnits"), 0);
        }
        // The map turns to the region whether or not the unit could be paid for; the other
        // refusals leave it where it is.
        recruitCentreOn(game, regionUID);
        if (game.RegionCmns) game.RegionCmns->Update(regionUID, TRegionCmns::UpdOther);
    } else if (code == 8) {
        const int32_t domain = def->GetFirstModelDomain();
        game.SetStatusMessage(
            TGameSim::GetRecruitRefusalText(
                8,
                record->GetBuildWeight(domain) - faction->GetBuildCapacityUsed(regionUID, domain),
                def->BuildWeight),
            3000);
    } else {
        game.SetStatusMessage(TGameSim::GetRecruitRefusalText(code), 3000);
    }
}

void TGUIRecruitPanel::OnClickRallyPoint(TOrbDxComponent& sender) {
    TGameSim* game = GameSim();
    TRecruitCursor cursor(game);
    for (int32_t r = 1;; ++r) {
        TOrbGraphicButton* b = GUIButton(recruitName("btnRally", r), false);
        if (!b) break;
        // Every rally button is released before the clicked one is marked, so that one at most
        // appears chosen.
        b->Checked = false;
    }
    // The cast below is valid for graphic buttons alone, so the widget's kind is tested first.
    if (sender.Kind() == TOrbWidgetKind::GraphicButton)
        static_cast<TOrbGraphicButton&>(sender).Checked = true;
    const int32_t k = -sender.Tag - 1;
    if (k < 0 || k >= RallyPoints.Count() || !game) return;
    RallyIndex = k;
    const int32_t rally = RallyPoints.Items(k);
    game->SetStatusMessage(
        ReplaceMarkers(Localize("strGUI_RP_RallyPointChange"), {recruitRegionName(rally)}), 0);
    recruitCentreOn(*game, rally);
    TFaction* faction = player();
    const TUnitDef* def = game->SelUnitDef;
    if (!faction || !def || !GUIButton(recruitName("btnOrderUnit"), false)) return;
    // The recruiting regions depend on the rally point, so the list is worked out again before
    // orderHint reads its first entry.
    if (faction->CalcListRecruitRegions(*def, rally, RecruitRegions, false) > 0) orderHint(*def);
}

// ---- Scrolling -----------------------------------------------------------------------------

void TGUIRecruitPanel::OnLeftClick() {
    if (!Form || !Initialized) {
        AddToLog({"TGUIRecruitPanel.OnLeftClick",
                  "Filtered Unit List not properly initialized, cannot advance to the left"},
                 lsWarning, loPadFirst, MainChannel);
        return;
    }
    const int32_t q = Form->ScrollPos, page = Form->ScrollVisibleRows;
    if (q <= 0) return;
    // The page is about to move one step back, so its last type drops out. If that type is
    // selected, the one before it takes over: at position 4 with 5 slots, entry 8 leaves and entry
    // 7 becomes the selection.
    const int32_t last = q + page - 1;
    if (last >= 0 && last < Shown.Count() && GetSelUnitDefsUID(0) == Shown.Keys.Items(last) &&
        last - 1 >= 0)
        if (const TUnitDef* before = UnitDefs().At(Shown.Keys.Items(last - 1)))
            SelectUnitDef(*before);
    Form->ScrollPos = q - 1;
    FrontService().PlaySound("$sndGUIObjSmallClick");
    UpdatePanel();
}

void TGUIRecruitPanel::OnRightClick() {
    if (!Form || !Initialized) {
        AddToLog({"TGUIRecruitPanel.OnRightClick",
                  "Filtered Unit List not properly initialized, cannot advance to the right"},
                 lsWarning, loPadFirst, MainChannel);
        return;
    }
    const int32_t q = Form->ScrollPos, page = Form->ScrollVisibleRows;
    if (q > Shown.Count() - page) return;
    // The first type on the page is the one that drops out here. If it was selected, the selection
    // is cleared and the refill selects the type that moves into the first slot.
    if (q < Shown.Count() && GetSelUnitDefsUID(0) == Shown.Keys.Items(q)) ClearSelUnitDefs();
    Form->ScrollPos = q + 1;
    FrontService().PlaySound("$sndGUIObjSmallClick");
    UpdatePanel();
}

// ---- Filter menus --------------------------------------------------------------------------

void TGUIRecruitPanel::armFilterButtons(bool visible) {
    for (int32_t c = 0;; ++c) {
        TOrbGraphicButton* b = GUIButton(recruitName("btnFilter", c), false);
        if (!b) break;
        b->Visible = visible;
    }
}

void TGUIRecruitPanel::secFilterButtons(bool visible) {
    for (int32_t c = 0;; ++c) {
        TOrbGraphicButton* b = GUIButton(recruitName("btnSecFilter", c), false);
        if (!b) break;
        b->Visible = visible;
    }
}

void TGUIRecruitPanel::OnClickFilterMenu() {
    FrontService().PlaySound("$sndGUIObjSmallClick");
    const TOrbGraphicButton* first = GUIButton(recruitName("btnFilter0"), true);
    if (!first) return;
    // The state is read from the first entry and not from MenusOpen, because that flag is shared
    // by both menus.
    MenusOpen = !first->Visible;
    armFilterButtons(MenusOpen);
}

void TGUIRecruitPanel::OnClickFilter(TOrbDxComponent& sender) {
    FrontService().PlaySound("$sndGUIObjSmallClick");
    armFilterButtons(false);
    // The slot number decides which entry the menu copies its looks from, while the Tag holds the
    // filter code: btnFilter3 gives slot 3 and code 7. A name without a number falls back to slot
    // 0, the "all" entry.
    ArmFilterButton = std::max(0, recruitSlotOf(sender, "btnFilter"));
    ArmFilter = sender.Tag;
    UpdatePanel();
}

void TGUIRecruitPanel::UpdateFilterMenu() {
    menuLooks("btnFilterMenu", "btnFilter", ArmFilterButton, 1, "strRecFilterAll");
}

void TGUIRecruitPanel::menuLooks(const char* menuName, const char* list, int32_t chosen,
                                 int32_t baseField, const char* allHint) {
    TOrbGraphicButton* menu = GUIButton(recruitName(menuName), true);
    if (!menu) return;
    // Entry 0 means no restriction, so the menu then takes the looks named in the form's storage,
    // field 1 for the arm menu and field 2 for the second. If a chosen entry has no button, the
    // menu keeps its looks.
    if (chosen != 0) {
        // The menu wears the chosen entry's looks and title.
        if (const TOrbGraphicButton* entry = GUIButton(recruitName(list, chosen), true)) {
            GUISetLooks(*menu, entry->DefaultImage, entry->OverImage, entry->DownImage,
                        entry->DisaImage);
            menu->SetHint(entry->HintTitle);
        }
        return;
    }
    recruitMenuLooks(*menu, recruitFieldText(Form, 3, baseField));
    menu->SetHint(Localize(allHint));
}

void TGUIRecruitPanel::OnClickSecFilterMenu() {
    FrontService().PlaySound("$sndGUIObjSmallClick");
    const TOrbGraphicButton* first = GUIButton(recruitName("btnSecFilter0"), true);
    if (!first) return;
    if (first->Visible) {
        secFilterButtons(false);
        MenusOpen = false;
    } else {
        // The list is filled at the moment it opens, because the theaters and nations on offer
        // follow the pool of the last refill.
        ShowSecFilters();
        MenusOpen = true;
    }
}

void TGUIRecruitPanel::OnClickSecFilter(TOrbDxComponent& sender) {
    FrontService().PlaySound("$sndGUIObjSmallClick");
    secFilterButtons(false);
    SecFilterButton = std::max(0, recruitSlotOf(sender, "btnSecFilter"));
    // One list sets one of the two filters: the other is "all".
    TheaterFilter = NationMode || SecFilterButton == 0 ? -1 : sender.Tag;
    // In nation mode the tag text of the button is the filter. The "all" entry has an empty one,
    // which FilterUnitDefs takes as no nation filter.
    NationFilter = NationMode ? sender.TagString : std::string();
    UpdateSecFilterMenu();
    UpdatePanel();
}

void TGUIRecruitPanel::UpdateSecFilterMenu() {
    menuLooks("btnSecFilterMenu", "btnSecFilter", SecFilterButton, 2, "strGUI_RP_TheaterFilter");
}

void TGUIRecruitPanel::ShowSecFilters() {
    TOrbGraphicButton* all = GUIButton(recruitName("btnSecFilter0"), true);
    if (!all) return;
    // Tag -1 and an empty TagString mean neither theater nor nation, whichever mode the click is
    // read in.
    all->Tag = -1;
    all->TagString.clear();
    recruitMenuLooks(*all, recruitFieldText(Form, 3, 2));
    all->SetHint(Localize("strGUI_RP_ShowAllTheaters"));
    all->Show();
    // Counts on through the chosen list and into the last loop, which hides the buttons from the
    // first unused one onwards.
    int32_t k = 1;
    TFaction* faction = player();
    const TFactionDef* own = faction ? faction->GetDefinition() : nullptr;
    if (NationMode) {
        for (; k <= static_cast<int32_t>(Nations.size()); ++k) {
            TOrbGraphicButton* b = GUIButton(recruitName("btnSecFilter", k), false);
            if (!b) break;
            const std::string& tag = Nations[static_cast<size_t>(k - 1)];
            const TFactionDef* nation = FactionDefs().GetFactionByTag(tag);
            // A tag without a faction borrows the name of the player's faction; the tag in
            // brackets still tells such entries apart.
            const TFactionDef* titled = nation ? nation : own;
            std::string picture;
            if (nation) {
                picture = Settings().inoUseNewWindowsCW ? ReplaceMarkers("Roundel_\xA4.png", {tag})
                                                        : nation->GetBannerImage();
            } else {
                // A nation without a faction of its own flies under the
                // player's roundel, or banner where the module has none.
                const std::string ownTag = own ? own->FactionTag : std::string();
                // The two markers are filled in order: the player's tag ABC and the nation's tag
                // XYZ give "Roundel_ABC_XYZ.png".
                picture = ReplaceMarkers("Roundel_\xA4_\xA4.png", {ownTag, tag});
                TMediaLibrarian* media = MediaLibrarian();
                if (faction && (!media || !media->GetMediaInfo(picture, true)))
                    picture = faction->GetBottomLeftBannerImage();
            }
            b->TagString = tag;
            b->Tag = -1;
            // With roundels one picture serves the normal, hover and pressed looks; otherwise
            // three files are named after the tag. The disabled look stays as it is.
            if (RoundelImages)
                GUISetLooks(*b, picture, picture, picture, b->DisaImage);
            else
                GUISetLooks(*b, "Filter_" + tag + "_OFF.png", "Filter_" + tag + "_HL.png",
                            "Filter_" + tag + "_ON.png", b->DisaImage);
            b->SetHint((titled ? titled->Name : std::string()) + " (" + tag + ")");
            b->OnClick = [this](TOrbDxComponent& s) { OnClickSecFilter(s); };
            b->Show();
        }
    } else {
        for (; k <= static_cast<int32_t>(Theaters.size()); ++k) {
            TOrbGraphicButton* b = GUIButton(recruitName("btnSecFilter", k), false);
            if (!b) break;
            const int32_t uid = Theaters[static_cast<size_t>(k - 1)];
            const std::string u = std::to_string(uid);
            // OnClickSecFilter reads the theater from this Tag. Theater 12 gets the pictures
            // "12_OFF.png", "12_HL.png" and "12_ON.png".
            b->Tag = uid;
            b->TagString.clear();
            GUISetLooks(*b, u + "_OFF.png", u + "_HL.png", u + "_ON.png", b->DisaImage);
            const TArea* theater = Areas().FindByUID(uid);
            b->SetHint(theater ? theater->Name : std::string());
            b->OnClick = [this](TOrbDxComponent& s) { OnClickSecFilter(s); };
            b->Show();
        }
    }
    // Buttons beyond the list, whatever list filled them last, hide.
    for (;; ++k) {
        TOrbGraphicButton* b = GUIButton(recruitName("btnSecFilter", k), false);
        if (!b) break;
        b->Hide();
    }
}
