// The bottom command panel of the selected stack: a title line, a row of
// tabs for the stacks standing in the same region, a scrolled row of unit
// plates, the posture and rules-of-engagement buttons with their rows of
// choices, three order categories opening a row of special orders, seven
// status buttons, the arrows to the previous and next stack, sentry and
// split.
//
// The panel keeps no pointer into the model between calls: the stack shown
// is the game's selected stack, kept as its faction's and its own UID and
// looked up again by every handler, so that a stack removed meanwhile is
// simply not found. Every click that gives an order goes through the game
// object, which the host checks again; while the host resolves a turn the
// clicks change nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/UGUIControls.h"
#include "shell/UGUIWindow.h"

class TAbiDef;
class TFaction;
class TModel;
class TGroup;
class TOrbDxComponent;
class TOrbGraphicButton;
class TOrbMainForm;
class TUnit;
class TUnitDef;

// The seven status figures of a stack (activation and command, supply,
// ammunition, concealment, detection, entrenchment, operational mobility),
// computed once for the panel's status buttons and the inspector's gauges.
struct TStackStatus {
    struct TGauge {
        std::string Image, Hint, Caption;
        // Tinted picture (operational mobility), else opaque white.
        uint32_t Tint = 0xFFFFFFFFu;
    };
    TGauge Gauges[7];
    int32_t CmdUsed = 0, CmdCapacity = 0, CmdPenalty = 0;
    int32_t SupplyPercent = 0, AmmoPercent = 0;
    // pulse: 0..100, the wave of the frame counter.
    static TStackStatus Of(TGroup& group, int32_t pulse);
};

class TGUIStackPanel : public TGUIWindow {
public:
    // Finds the form, reads its values, wires the controls and lays the
    // buttons out.
    TGUIStackPanel();

    void Init() override;
    // Leaving the panel's state or unloading a game.
    void UnInit(bool reset = false) override;
    void Hide() override {
        TGUIWindow::Hide();
        UnInit();
    }
    void Update() override;
    void Refresh() override { Update(); }

    // Title, tabs, postures.
    void UpdateTitle();
    void PlaceTitle();
    void UpdateTabs();
    void CloseSubPostures();
    void OpenSubPostures();
    void CloseSubROEs();
    void OpenSubROEs();

    // Plates.
    void ClearPlates();
    void ExportUnit();
    void UpdateSelectors();

    // Orders and status.
    void UpdateOrders();
    void HideOrders(bool force);
    void ShowOrders();
    void UpdateStatus();

    // Handlers.
    void OnClickPosture();
    void OnClickSubPosture(TOrbDxComponent& sender);
    void OnClickROE();
    void OnClickSubROE(TOrbDxComponent& sender);
    void OnClickTab(TOrbDxComponent& sender);
    void OnClickPrevGroup();
    void OnClickNextGroup();
    void OnClickScrollLeft() { OnWheelUp(); }
    void OnClickScrollRight() { OnWheelDown(); }
    void OnWheelUp();
    void OnWheelDown();
    void OnScrollChanged() { Update(); }
    void OnClickSentry();
    void OnClickSplit();
    void OnClickUnit(TOrbDxComponent& sender);
    void OnClickNatoSymbol(TOrbDxComponent& sender);
    void OnEnterNatoSymbol(TOrbDxComponent& sender);
    void OnLeaveNatoSymbol();
    void OnClickOrderCategory(TOrbDxComponent& sender);
    void OnClickOrder(TOrbDxComponent& sender);

    // The shown stack, looked up from its UIDs; none when it is gone.
    TGroup* GetGroup() const;
    TFaction* GetFaction() const;

    // Set by a plate click and by the game's selection of a unit element,
    // cleared by a tab click and when the panel is shown; the inspector
    // reads it. It is the base window's ClickedUnit flag, which the state
    // set clears.
    bool& Inspecting = ClickedUnit;

    bool Initialized = false;
    int32_t GroupUID = -1, FactionUID = -1;
    int32_t AbilitySlots = 0, TabCount = 0, PlateSlots = 0;
    std::string TabTops, TabLabelTops;
    int32_t TitleLeft = 0;
    uint32_t LandTabColor, NavalTabColor, SelectedTabColor;
    bool ShowTOE = false;
    int32_t OrderCategory = 0;
    // Down and default images of the three category buttons.
    std::string CategoryDown[3], CategoryDefault[3];
    bool TitleMoved = false;
    int32_t OrderCount = 0;
    TOrbMainForm* Form = nullptr;

private:
    void fillUnit(TUnit& unit, int32_t slot, int32_t symbolHeight, int& step, bool& advance);
    void postureButtons();
    void roeChoices(bool flat);
    bool subRowOpen(const char* prefix) const;
    void forceRow(const char* prefix, bool disabled);
    // The unit of the shown stack a plate control stands for; logs the
    // handler's warning when there is none.
    TUnit* plateUnit(const TOrbDxComponent& sender, const char* where) const;
    // Both controls of order slot i exist.
    bool orderSlot(int32_t i, TOrbGraphicButton*& order, TOrbGraphicButton*& frame) const;
};

// The abilities of a model a plate shows, by position up to the slots:
// with more abilities than slots only those of kind 21; the abilities a
// kind-21 ability names in its parameters never (a hidden one is nil).
std::vector<const TAbiDef*> GUIModelAbilitiesShown(const TModel& model, int32_t slots);
// The model of a unit type's first entry; none, quietly, for a type
// without models.
const TModel* GUIFirstModel(const TUnitDef* def);
// The name plate of a unit: its build progress in tenths ("00" to "10")
// while built, the headquarters plate, the combined plate, the plain one.
std::string GUIUnitPlateImage(const TUnit& unit, bool combined);
// A name cut one character at a time while wider than the label less a
// margin of 6; the empty text at the end, never a loop.
std::string GUIShortenCaption(std::string text, const std::string& font, int32_t width);

// The panel of the registry; none while it is not created.
TGUIStackPanel* GUIStackPanelWindow();
// The screen's width in pixels and its class (1 below 1280, 2 from 1280,
// 3 from 1440, 4 from 1600, 5 from 1920) as the front end's view gives it.
int32_t GUIScreenWidth();
int32_t GUIScreenWidthClass();
// The view's pulse wave (0..100, period 25 frames).
int32_t GUIPulse();
