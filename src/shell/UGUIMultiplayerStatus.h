// The online game's status panel (screen "GUIMULTIPSTATUS"): the host and
// up to seven other online factions, each with a light that tells whether
// its player's orders have arrived in the service's database. It slides
// away and back by its move button. Built only under the registry's
// multiplayer switch, which is off.
#pragma once

#include <cstdint>

class TOrbDxComponentList;
class TOrbSqlInterface;

class TGUIMultiplayerStatus {
public:
    // Over the front end's widget list (not owned; it outlives the panel).
    explicit TGUIMultiplayerStatus(TOrbDxComponentList* widgets);
    ~TGUIMultiplayerStatus();
    TGUIMultiplayerStatus(const TGUIMultiplayerStatus&) = delete;
    TGUIMultiplayerStatus& operator=(const TGUIMultiplayerStatus&) = delete;

    // Fills the panel from the game's factions, or leaves its state when
    // the game is no online game: the host's faction (host flag 1) in the
    // first row, the other online factions in the next seven, in list
    // order, each row the faction's name and tag and, but the host's, the
    // light of its orders.
    void Init();
    // The move button: starts sliding away, or back when slid away.
    void ToggleSlide();
    // One frame of the slide: the position moves by the step until the
    // panel is shown (0) or slid away (below -184).
    void Slide();
    // Asks the database whether the orders of each online faction but the
    // host's arrived, then fills the panel again. No link: no orders.
    void Refresh(TOrbSqlInterface* sql);

    int32_t Moving = 0;
    int32_t Position = 0;
    int32_t Step = 0;
    bool Collapsed = false;

private:
    TOrbDxComponentList* widgets_;
};
