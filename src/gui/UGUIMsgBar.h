// The row of message-category buttons on the game screen: each button shows
// how many messages of its category the player's faction holds this turn,
// and opens (or closes again) the message list of that category. The bar
// also names the categories for every message window: a hint and a title.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shell/UGUIWindow.h"

class TGameEvent;
class TOrbDxComponent;
class TOrbMainForm;

// At most six category buttons: a form may declare from one to six.
inline constexpr int32_t MsgBarMaxCategories = 6;
// The shown category that stands for every category.
inline constexpr int32_t MsgCategoryAll = 8;

// The player's messages counted by category for a row of `categoryCount`
// buttons (1 to 6): categories past the last button count on the last one,
// a category below 0 (an unknown kind from a saved game) on the first.
std::array<int32_t, MsgBarMaxCategories> MsgCategoryCounts(int32_t categoryCount);
// A form's category count held to 1..6; a value outside is logged once by
// the window that reads it.
int32_t MsgClampCategoryCount(int32_t value, const char* where);
// The caption of a count button: the count, at most 99.
std::string MsgCountCaption(int32_t count);
// The same message, told by its fields: the game keeps a copy of the
// message it selected, not the list's own.
bool MsgSameMessage(const TGameEvent& a, const TGameEvent& b);
// The selected message's place in the player's list; -1 without a
// selected message or when the list no longer holds it.
int32_t MsgSelectedPosition();

class TGUIMsgBar : public TGUIWindow {
public:
    TGUIMsgBar();

    void Init() override;
    // Leaving the bar's state: the button of the last opened list is
    // forgotten.
    void Hide() override;
    void Update() override;
    void UpdateCounts();

    static std::string GetCategoryHint(int32_t category);
    static std::string GetCategoryTitle(int32_t category);

    void OnClickCategory(TOrbDxComponent& sender);

    bool Initialised = false;
    int32_t CategoryCount = 1;
    // The 1-based button whose list was opened last; -1 once the bar or
    // the list was un-initialised, 0 at creation.
    int32_t OpenCategory = 0;

private:
    TOrbMainForm* Form = nullptr;  // not owned
};
