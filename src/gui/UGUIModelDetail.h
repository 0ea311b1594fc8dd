// The model detail: every characteristic of one element (of a unit) or of
// one unit model (one offered for recruitment, say). "inoModelDetailsStyle"
// picks the form: 3 the tabbed form "GUIModelDetail" (name and title,
// equipment, experience, hits and cohesion, symbol and nation, four tabs
// of numbered line pairs, abilities, portrait); 1 and 2 the older sheet
// "ModelDetail", whose labels and pictures read data-set slots (2 adds a
// slide button, a close button and the per-range combat table).
//
// The view export drives the window every frame while "stModelDetail" is
// set: it advances the slide, and fills the window only when the element
// or model asked for changes, or after the window was closed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "shell/UGUIWindow.h"

class TModel;
class TOrbDxComponent;
class TOrbMainForm;
class TSubUnit;

class TGUIModelDetail : public TGUIWindow {
public:
    // Finds the form of the style and, with "inoUseNewWindowsCW", captions
    // the four tabs.
    TGUIModelDetail();

    // The view export's operations.
    void ShowElement(TSubUnit* element) override { UpdateElementSheet(element); }
    void ShowModel(const TModel* model) override { UpdateModelSheet(model); }
    void UpdateDetailViewCombo(TSubUnit* element, const TModel* model) override;
    void Slide() override { UpdateSlide(); }
    // A game was loaded: its once-per-game warning may come again.
    void UnInit(bool reset = false) override;

    void OnDataTabClick(TOrbDxComponent& sender);
    // The older sheet.
    void UpdateElementSheet(TSubUnit* element);
    void UpdateModelSheet(const TModel* model);
    void UpdateSlide();
    void OnBtnMoveClick(TOrbDxComponent& sender);

    // The tabbed form's line writers: header label, data label and the
    // optional hint image of line n.
    void SetDetailLine(int32_t n, const std::string& header, const std::string& text,
                       const std::string& hint);
    void SetDetailLineInt(int32_t n, const std::string& header, int32_t value,
                          const std::string& hint);
    void SetDetailLinePair(int32_t n, const std::string& header, int32_t a, const std::string& hint,
                           int32_t b);
    int32_t NextDetailLine() { return line_++; }

    // 0 Overview, 1 Combat, 2 Mobility, 3 Various.
    int32_t CurrentTab = 0;
    bool Sliding = false;
    int32_t SlidePos = 0;
    int32_t SlideStep = 0;
    static constexpr int32_t SlideEnd = 350;
    // The form of the style (owned by the widget list).
    TOrbMainForm* Form = nullptr;

    // Runs at the start of every fill; nil in the game. Tests make a fill
    // fail through it.
    std::function<void()> FillProbe;

private:
    void fillCombo(TSubUnit* element, const TModel* model);
    void fillSheet(TSubUnit* element, const TModel* model);
    // Runs a fill; a failure is logged and the fill counts as done, so the
    // view export does not retry it every frame.
    void guardedFill(const char* where, const std::function<void()>& body);
    void comboTabLines(TSubUnit* e, const TModel& m);

    int32_t line_ = 0;
    // The warning of the per-range table, written once a game.
    bool advWarned_ = false;
};
