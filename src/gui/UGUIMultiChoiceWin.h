// The pop-up in which the player picks one of two to four options of a game
// actor of his faction: an event with choices (actor 5049, opened from the
// message windows) or an option of the economy, colonial, population or
// game options windows. The pick is kept in the faction's complex actors:
// the record of the actor named after the pool entry's pick name, whose
// count is the chosen option (1 to 4); no record, no pick. A click on the
// current pick takes it back. The window keeps nothing between openings
// but the actor and the entry it shows.
#pragma once

#include <cstdint>
#include <string>

#include "game/UFrontService.h"  // MultiChoiceEventActor
#include "shell/UGUIWindow.h"

class TFaction;
class TOrbDxComponent;
struct TActorPoolRec;
class TOrbMainForm;

// The data-set slots the form binds its widgets to: the title, the picture,
// and per choice 1..4 its background, its text and its button's looks.
inline constexpr int32_t MultiChoiceTitleSlot = 735;
inline constexpr int32_t MultiChoicePictureSlot = 736;
inline constexpr int32_t MultiChoiceBackSlot = 736;    // + choice
inline constexpr int32_t MultiChoiceTextSlot = 740;    // + choice
inline constexpr int32_t MultiChoiceButtonSlot = 744;  // + choice
inline constexpr int32_t MultiChoiceMaxChoices = 4;

class TGUIMultiChoiceWin : public TGUIWindow {
public:
    TGUIMultiChoiceWin();

    // Shows the entry of the actor: remembers both, enters the window's
    // state and fills it.
    void Open(int32_t actorUID, const std::string& actorName);
    // Fills the window from the pool entry and the current pick; an entry
    // of fewer than two choices closes it.
    void Update() override;
    // A choice button: records its option, or takes the pick back when it
    // is the current one; nothing while a turn is being resolved.
    void OnClickChoice(TOrbDxComponent* sender);

    int32_t ActorUID = -1;
    std::string ActorName;
    // The looks of a choice that is not the current pick (the form's first
    // storage value).
    std::string DefaultChoiceImage;

private:
    TOrbMainForm* Form = nullptr;  // not owned
};

// The click on an option of the actor's pool that every window of options
// shares: an entry of two choices or more opens the multi-choice window on
// it; any other is requested (its count raised by 1) while the faction may
// request it, else revoked (lowered by 1). The tick sounds either way;
// while a turn is being resolved nothing happens (false).
bool GUIActorOptionClick(TFaction& faction, int32_t actorUID, const TActorPoolRec& entry);

// The registry's multi-choice window opened on the actor's entry; false,
// with nothing done, while the registry has no such window.
bool OpenMultiChoiceWindow(int32_t actorUID, const std::string& actorName);
