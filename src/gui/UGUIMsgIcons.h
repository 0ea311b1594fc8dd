// The pop-up icons of the game screen: one icon for each unread message
// that has a detail window, in list order; a click centres the map on the
// message's region and opens its detail, and the icon goes. With nothing
// waiting, the first icon offers the next land (or naval) stack without
// orders.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/UGUIWindow.h"

class TOrbDxComponent;
class TOrbMainForm;

class TGUIMsgIcons : public TGUIWindow {
public:
    TGUIMsgIcons();

    void Init() override;
    void Hide() override;
    void Update() override;

    void OnClickIcon(TOrbDxComponent& sender);
    void OnNextGroup();

    bool Initialised = false;
    int32_t IconCount = 0;
    // Positions in the player's event list of the messages the icons show.
    std::vector<int32_t> Listed;

    // The tags of the next-group icons.
    static constexpr int32_t NextLandTag = -1, NextNavalTag = -2;

private:
    TOrbMainForm* Form = nullptr;  // not owned
};
