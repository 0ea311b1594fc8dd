// The buttons of the screens: each "{ButtonDef}" record of a screen file
// gives a button's four looks, its hover overlay, its caption and the
// action a click on it performs. The list of every button is read once at
// start-up, before the screens, which then take their buttons in reading
// order (TFrontEndDef::BindButtons).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProcColours.h"

// The action of a button that does nothing.
inline constexpr const char* NoActionCoded = "NoActionCoded";

// A button's look: what it draws in a frame.
enum TButtonState : int32_t {
    bsPressed = 0,
    bsNormal = 1,
    bsHover = 2,
    bsDisabled = 3,
    bsHidden = 4,
};

// One button. Of the identified object's fields, UID is the button's (a
// new system UID per record, -1 before) and Name holds the Image picture.
class TButtonDef : public TUIDObject {
public:
    TButtonDef();

    std::string Hint;
    // The screen the button is bound to; -1 while its parent name is not a
    // bound screen name.
    int32_t ParentUID = -1;
    // The file name without folder, extension and "@" suffix: the screen
    // the button belongs to.
    std::string ParentName;
    std::string Caption;
    std::string UpAction = NoActionCoded;
    std::string FontID;
    uint32_t CapColor = MakeColor(0, 0, 0, 255);
    int32_t CapX = 0, CapY = 0;
    std::string ClickSound = "-1";
    std::string OverMask = "NothingBitmap.bmp";
    std::string Image = "InvalidBitmap.bmp";
    std::string OverImage = "InvalidBitmap.bmp";
    std::string DownImage = "InvalidBitmap.bmp";
    std::string DisaImage = "NothingBitmap.bmp";

    // The picture of a look: DownImage, Image, OverImage, DisaImage and
    // "NothingBitmap.bmp" for the states 0 to 4, "InvalidBitmap.bmp" for
    // any other number.
    const std::string& GetImage(int32_t state) const;
    // Tile size of the Image picture; 0 while no catalogue is installed.
    int32_t GetWidth() const;
    int32_t GetHeight() const;

    // What GetButtonState makes of UpAction, read from the text once (-1
    // not yet), and the number that follows the action's name.
    mutable int8_t StateRule = -1;
    mutable int32_t StateNumber = 0;
};

// What GetUIDFromAction compares with its text.
enum TButtonMatch : int32_t {
    bmUpAction = 1,
    bmHint = 2,
};

// Every button definition, sorted by UID, which is the reading order.
class TListButtons {
public:
    TListButtons() = default;
    // Reads the records of every screen file of the folder: the variant of
    // the width class of width in place of its plain file when it is there
    // (height is not used).
    TListButtons(const std::string& folder, int32_t width, int32_t height);

    int32_t Add(std::unique_ptr<TButtonDef> button);
    // None outside the list.
    TButtonDef* Items(int32_t index) const;
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }

    // The button of the UID (binary search); none, logged, when missing.
    TButtonDef* Fetch(int32_t uid) const;
    // The same without a log line; for the frame's own look-ups.
    TButtonDef* Find(int32_t uid) const;
    bool IsButton(int32_t uid) const;
    // The first button in list order of the screen whose UpAction
    // (bmUpAction) or Hint (bmHint) is exactly the text; -1, logged, when
    // none.
    int32_t GetUIDFromAction(int32_t parentUID, const std::string& text, int32_t kind) const;
    // Empty when the button is missing.
    std::string GetHint(int32_t uid) const;
    // Empty when the button is missing; logged unless quiet.
    std::string GetUpAction(int32_t uid, bool quiet) const;
    // -1 when the button is missing.
    int32_t GetParent(int32_t uid) const;

    // What the reading found: the files read and the records.
    int32_t FilesRead = 0;
    // The UIDs whose state was asked but that are no button, each logged
    // once: the question comes every frame.
    mutable std::unordered_set<int32_t> StateRefusalsLogged;

private:
    // Looks up, logging a miss under the operation's name at severity.
    TButtonDef* lookup(int32_t uid, const char* operation, int severity, bool quiet) const;

    std::vector<std::unique_ptr<TButtonDef>> items_;
};

// The look of the button this frame (TButtonState): disabled or hidden by
// its action's rule (scroll ends, filters, pickers, an open modal screen),
// else pressed or under the mouse as the game's input says. A UID that is
// no button is disabled, logged once.
int32_t GetButtonState(int32_t uid);

// The process-wide button list; none until created.
TListButtons* ListButtons();
TListButtons& CreateListButtons(const std::string& folder, int32_t width, int32_t height);
void FreeListButtons();
