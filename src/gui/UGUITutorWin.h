// The tutorial window: one page of a tutorial, which is a tutorial message
// of the player's faction (the selected message): its title, its text, an
// optional extra picture (an arrow or a frame) placed anywhere on the
// screen or on the map, and the place round the screen where the page
// wants the window. Two buttons page through consecutive tutorial messages;
// four arrows move the window to another side until the next page.
#pragma once

#include <cstdint>
#include <string>

#include "shell/UGUIWindow.h"
#include "widgets/UOrbDxComponents.h"

class TGameEvent;
class TOrbMainForm;

// The message kind of a tutorial page.
inline constexpr int32_t TutorPageKind = 67;

// The form's anchor for a page's position code: the eight places round the
// screen clockwise from the top left corner (2 top centre ... 8 centre
// left); any other code the top left corner.
TOrbAnchor TutorAnchorOfCode(int32_t code);

// Where a page's extra picture stands on the screen, from the message's
// third text "picture x y [MAP]"; false when the page has none (empty,
// "NULL", or two fields or fewer). With exactly three fields a negative x
// counts from the screen's right edge and a negative y from its bottom;
// with a fourth field "MAP" the point is a map point taken to the screen
// through the view's offsets and zoom. mouse, when given, replaces the
// text's point (the conversions still apply).
struct TTutorPicture {
    std::string Name;
    int32_t X = 0, Y = 0;
};
bool TutorExtraPicture(const std::string& text, int32_t screenWidth, int32_t screenHeight,
                       int32_t offsetX, int32_t offsetY, int32_t zoom, const TPoint* mouse,
                       TTutorPicture& out);

class TGUITutorWin : public TGUIWindow {
public:
    TGUITutorWin();

    // Places the window where the shown page asks.
    void Init() override;
    // Leaving the state: the next showing places the window again.
    void Hide() override;
    void UnInit(bool reset = false) override;
    // Shows the selected message: nothing without one.
    void Update() override;
    void ApplyMessageAnchor();
    void UpdateExtraImage();

    void OnClickPrevious();
    void OnClickNext();
    void OnClickArrow(TOrbDxComponent& sender);
    void OnFormDrag();

    bool Initialised = false;

private:
    // The selected message's place in the player's list; -1 when none.
    int32_t selectedPosition() const;
    void turnPage(int32_t step);
    // The form's anchor becomes that of the code; a change puts the window
    // at the anchor itself.
    void setAnchor(int32_t code);

    TOrbMainForm* Form = nullptr;  // not owned
};
