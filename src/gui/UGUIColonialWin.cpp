/*
 * Refills the window from the player's faction at each Update: first the page of option pictures,
 * then the rows of areas with two rivals each. The constructor reads the row counts from the form
 * and ties buttons and scroll events to handlers that move FirstOption or FirstAlert and then call
 * Update. OptionIndexes links drawing and clicking: Update stores a position of that list in a
 * button's Tag, and OnOptionClick reads the option back through it. Widgets are looked up by name,
 * and one that is not found is skipped.
 */
#include "gui/UGUIColonialWin.h"

#include <algorithm>
#include <string>

#include "factionmods/UColonialModule.h"
#include "factions/UFaction.h"
#include "foundation/UGlobClasses.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIOptionPages.h"
#include "widgets/UOrbDataSet.h"
#include "world/UArea.h"

namespace {

constexpr TGUIControlNames cwName{"GUIColonialWin"};
constexpr const char* cwNoRival = "LineSupport16.bmp";
constexpr const char* cwLine = "\xA7";

TFaction* cwPlayer() {
    TGameSim* sim = GameSim();
    return sim ? sim->PlayerFaction : nullptr;
}

void cwCaption(const std::string& name, const std::string& text) {
    if (TOrbLabel* l = GUILabel(name)) l->SetCaption(text);
}

// A rival's flag button and influence label of an alert row: the flag of
// the faction, or the empty look without one.
void cwRival(int32_t row, int32_t flagColumn, const TDoubleList& rivals, int32_t g) {
    // The flag's column also gives the label's: flag column 3 goes with label column 4, and 5 with
    // 6.
    TOrbGraphicButton* flag = GUIButton(
        cwName("btn_Col_Alert" + std::to_string(flagColumn) + "_Row" + std::to_string(row)));
    const std::string label =
        cwName("lb_Col_Alert" + std::to_string(flagColumn + 1) + "_Row" + std::to_string(row));
    if (flag) {
        // The row may still show another faction from the last refresh, so the flag loses its
        // pictures and hint before the early return below.
        flag->SetDefaultImage(cwNoRival);
        flag->SetOverImage(cwNoRival);
        flag->SetDownImage(cwNoRival);
        flag->HintTitle.clear();
        flag->HintText.clear();
    }
    // A caller asks for the empty look by passing a g equal to the list's count.
    if (g >= rivals.Count()) {
        cwCaption(label, "");
        return;
    }
    TGameSim* sim = GameSim();
    const int32_t uid = rivals.Keys.Items(g);
    const TFaction* f =
        uid != -1 && sim && sim->Factions ? sim->Factions->GetFactionByUID(uid, false) : nullptr;
    if (f && flag) {
        const std::string mini = f->GetMiniFlagImage();
        flag->SetDefaultImage(mini);
        flag->SetOverImage(mini);
        flag->SetDownImage(mini);
        flag->SetHint(f->GetName());
    }
    // The influence is written even when no faction was found for the UID; then only the flag
    // stays neutral.
    cwCaption(label, std::to_string(rivals.Values.Items(g)));
}

}  // namespace

TGUIColonialWin::TGUIColonialWin() {
    Form = GUIForm(cwName.Form);
    if (Form) {
        Form->OnScrollUp = [this](TOrbDxComponent&) { OnAlertsScrollUp(); };
        Form->OnScrollDown = [this](TOrbDxComponent&) { OnAlertsScrollDown(); };
        Form->OnScrollChange = [this](TOrbDxComponent&) { Update(); };
    }
    // Rows from the form; a value that is no number gives none.
    OptionRows = std::max(0, GUIStorageInt(Form, 1));
    AlertRows = std::max(0, GUIStorageInt(Form, 2));
    // The right arrow is looked up only when the left one exists, so a form without the left arrow
    // gets no paging buttons wired.
    if (TOrbGraphicButton* left = GUIButton(cwName("btnProdOptionLeft"), false)) {
        left->OnClick = [this](TOrbDxComponent&) { OnProdOptionLeftClick(); };
        if (TOrbGraphicButton* right = GUIButton(cwName("btnProdOptionRight")))
            right->OnClick = [this](TOrbDxComponent&) { OnProdOptionRightClick(); };
    }
    for (int32_t n = 1; n <= StatModes; ++n)
        if (TOrbGraphicButton* b = GUIButton(cwName("btn_Col_Stat", n), false)) {
            // The handler keeps its own copy of n, since the loop variable is gone by the time of
            // a click.
            b->OnClick = [this, n](TOrbDxComponent&) { SelectStatMode(n); };
            b->SetHint(Localize("btn_Col_StatHint" + std::to_string(n)));
        }
}

void TGUIColonialWin::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    // The positions belong to the game that built them.
    OptionIndexes.clear();
    OptionCount = 0;
}

void TGUIColonialWin::Update() {
    ++Updates;
    Shown = true;
    TFaction* f = cwPlayer();
    // Without a player faction the widgets and positions keep what the last refresh gave them.
    if (!f) return;
    // 1. The option page, clamped so that it is full where it can be.
    TIntList indexes;
    f->GetActorPoolIndexes(OptionsActor, indexes, true);
    // The indexes are copied out of the local list because OnOptionClick needs them after this
    // call has returned.
    OptionIndexes.clear();
    for (int32_t i = 0; i < indexes.Count(); ++i) OptionIndexes.push_back(indexes.Items(i));
    OptionCount = indexes.Count();
    // With 10 options, 4 rows and FirstOption 8, 10 is below 12 and the page moves back to 6. With
    // 3 options the result is -1, which the next line raises to 0.
    if (OptionCount < FirstOption + OptionRows) FirstOption = OptionCount - OptionRows;
    FirstOption = std::max(0, FirstOption);
    TOrbDataSet& data = DataSet();
    int32_t k = 0;
    for (; FirstOption + k < OptionCount && k < OptionRows; ++k) {
        const int32_t j = FirstOption + k;
        TGUIOption o;
        // An option that can't be read ends the page here. As k is not advanced, the loop below
        // blanks this row and those after it.
        if (!GUIReadOptionAt(*f, OptionIndexes, j, o)) break;
        data.Set(
            SlotOptions + k,
            GUIOptionImage(o.ImageName(), GUIOptionBuilt(*f, OptionsActor, o.ActorName()) != 0));
        if (TOrbGraphicButton* b = GUIButton(cwName("img_Col_Option", k + 1))) {
            b->SetHint(Localize(o.TitleKey()) + cwLine + Localize(o.TextKey()) + cwLine +
                       Localize(o.DescKey()));
            b->OnClick = [this](TOrbDxComponent& s) { OnOptionClick(s); };
            // The tag is the position in OptionIndexes, not the row, so a click finds the right
            // option on later pages too.
            b->Tag = j;
        }
    }
    for (; k < OptionRows; ++k) {
        data.Set(SlotOptions + k, "blank");
        if (TOrbGraphicButton* b = GUIButton(cwName("img_Col_Option", k + 1))) {
            b->HintTitle.clear();
            b->HintText.clear();
            // The handler goes as well, or an empty row would still act on the option it showed
            // before.
            b->OnClick = nullptr;
        }
    }
    f->UpdateOverallBalance();

    // 2. The alerts: the areas of the player's sphere, strongest first.
    TGameSim* sim = GameSim();
    TColonialModule* module = sim ? sim->ColonialModule.get() : nullptr;
    TDoubleList own, first, second;
    if (module) module->GetColonialRanking(f, own, first, second);
    AlertCount = own.Count();
    FirstAlert = std::max(0, std::min(FirstAlert, AlertRows));
    for (int32_t i = 1; i <= AlertRows; ++i) {
        const int32_t g = FirstAlert + i - 1;
        std::string area, sphere, influence;
        if (g < AlertCount) {
            const int32_t uid = own.Keys.Items(g);
            const TArea* a = Areas().FindByUID(uid);
            area = a ? a->Name : std::string();
            // The list own is filled only through module, so a g below AlertCount implies that
            // module is set.
            const TColonialArea* c = module->GetByAreaUID(uid);
            sphere = std::to_string(c ? c->GetSOIWeight(f) : 0);
            influence = std::to_string(own.Values.Items(g));
        }
        const std::string row = std::to_string(i);
        if (TOrbLabel* l = GUILabel(cwName("lb_Col_AlertArea_Row" + row))) {
            l->SetCaption(area);
            l->OnClick = [](TOrbDxComponent&) { GUIPlaySound("$sndGUIObjSmallClick"); };
        }
        cwCaption(cwName("lb_Col_Alert1_Row" + row), sphere);
        cwCaption(cwName("lb_Col_Alert2_Row" + row), influence);
        // Past the last area the list's own count is passed as the index, which makes cwRival
        // clear the flag and the label.
        cwRival(i, 3, first, g < AlertCount ? g : first.Count());
        cwRival(i, 5, second, g < AlertCount ? g : second.Count());
    }
}

void TGUIColonialWin::OnOptionClick(TOrbDxComponent& sender) {
    TFaction* f = cwPlayer();
    const int32_t j = sender.Tag;
    TGUIOption o;
    // The sound and the refresh follow only when GUIOptionClick reports success; a refused click
    // leaves the page as it was.
    if (!f || !GUIReadOptionAt(*f, OptionIndexes, j, o) ||
        !GUIOptionClick(*f, OptionsActor, o, false))
        return;
    GUIPlaySound("$sndTick");
    Update();
}

void TGUIColonialWin::OnProdOptionLeftClick() {
    // This may give -1; Update raises it to 0 before the rows are read.
    --FirstOption;
    Update();
}

void TGUIColonialWin::OnProdOptionRightClick() {
    // There is no upper bound here: with 10 options and 4 rows a step from 6 to 7 is pulled back
    // to 6 by Update.
    ++FirstOption;
    Update();
}

void TGUIColonialWin::OnAlertsScrollUp() {
    FirstAlert = std::max(0, FirstAlert - 1);
    GUIPlaySound("$sndGUIObjSmallClick");
    Update();
}

void TGUIColonialWin::OnAlertsScrollDown() {
    FirstAlert = std::min(FirstAlert + 1, AlertRows);
    GUIPlaySound("$sndGUIObjSmallClick");
    Update();
}

void TGUIColonialWin::SelectStatMode(int32_t mode) {
    // StatMode starts at 0, while the constructor wires buttons 1 to 6, so the first choice has no
    // wired button to release. Later the old button must be released before StatMode changes,
    // because its name is built from the old value.
    if (mode == StatMode) return;
    if (TOrbGraphicButton* b = GUIButton(cwName("btn_Col_Stat", StatMode), false))
        b->ForcedState = 0;
    StatMode = mode;
    // The modes would act on map markers, which nothing creates.
    if (TOrbGraphicButton* b = GUIButton(cwName("btn_Col_Stat", StatMode), false))
        b->ForcedState = 2;
}
