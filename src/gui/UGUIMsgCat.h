// The message list of the game screen: the player's messages of the turn
// under one category filter (or all), a page of rows with the category's
// icon and the text, region and faction names highlighted. A click on a row
// centres the map on the message's region and, for a message with a detail,
// opens the window that shows it (ShowMessageDetail, which the message
// icons use too).
#pragma once

#include <cstdint>
#include <string>

#include "shell/UGUIWindow.h"

class TGameEvent;
class TOrbDxComponent;
class TOrbMainForm;

class TGUIMsgCat : public TGUIWindow {
public:
    TGUIMsgCat();

    void Init() override;
    // Leaving the list's state: the bar forgets its open button.
    void Hide() override;
    void Update() override;
    void UpdateCategories();

    void OnScrollBack();
    void OnScrollForward();
    void OnScrollChanged() { Update(); }
    void OnClickCategory(TOrbDxComponent& sender);
    void OnClickMessage(TOrbDxComponent& sender);
    void OnClickClose();
    // Opens the window of a message with a detail (the message of the
    // player's event list, whose read flag it sets).
    void ShowMessageDetail(TGameEvent& message);
    // Brings the list back unless the player closed it, it is shown, or
    // the ledger is open.
    void Reopen();
    // The first shown message (the host sets it to 0 after each turn).
    void SetScrollPos(int32_t pos);
    int32_t ScrollPos() const;

    bool Initialised = false;
    int32_t PageSize = 0;
    int32_t CategoryCount = 1;
    uint32_t NormalColour = 0, DetailColour = 0, HighlightColour = 0;

private:
    // False when a row control is missing (logged by the widget list).
    bool fillRow(int32_t row, int32_t shownIndex, int32_t shownCount, int32_t position,
                 const TGameEvent& event);
    void clearRow(int32_t row);

    TOrbMainForm* Form = nullptr;  // not owned
};
