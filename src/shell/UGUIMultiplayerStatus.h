// The online game's status panel (screen "GUIMULTIPSTATUS"): the host and
// up to seven other online factions, each with a light that tells whether
// its player's orders have arrived in the service's database. It slides
// away and back by its move button. Built only under the registry's
// multiplayer switch, which is off.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TOrbDxComponentList;
class TOrbSqlInterface;

// One faction played online, in faction-list order.
struct TOnlineFaction {
    // The host's faction takes the first row and is never asked about.
    bool Host = false;
    bool OrdersArrived = false;
    // The player's key in the service's orders table.
    std::string UserKey;
    // The two texts of its row.
    std::string Name, Player;
};

class TGUIMultiplayerStatus {
public:
    // Over the front end's widget list (not owned; it outlives the panel).
    explicit TGUIMultiplayerStatus(TOrbDxComponentList* widgets);
    ~TGUIMultiplayerStatus();
    TGUIMultiplayerStatus(const TGUIMultiplayerStatus&) = delete;
    TGUIMultiplayerStatus& operator=(const TGUIMultiplayerStatus&) = delete;

    // Fills the panel, or leaves its state when the game is no online game.
    void Init();
    // The move button: starts sliding away, or back when slid away.
    void ToggleSlide();
    // One frame of the slide: the position moves by the step until the
    // panel is shown (0) or slid away (below -184).
    void Slide();
    // Asks the database whether each player's orders arrived, then fills
    // the panel again. No link: no orders.
    void Refresh(TOrbSqlInterface* sql);

    int32_t Moving = 0;
    int32_t Position = 0;
    int32_t Step = 0;
    bool Collapsed = false;
    // The online factions of the game.
    std::vector<TOnlineFaction> Factions;

private:
    TOrbDxComponentList* widgets_;
};
