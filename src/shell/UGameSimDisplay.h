// The game object's display-element services: the display things that
// stand for game elements. They belong with the game object's services but
// make the front end's things, so they live here, over the frame's list.
#pragma once

#include <cstdint>
#include <string>

#include "shell/UThing.h"

// A game element appended to the list: its UID (-2 for a new system UID),
// colour, whether it answers the mouse (it then needs a UID and a
// subspace), animation phase, screen, layer, subspace, heading, picture,
// tag ("{Group}", "{Unit}" ...) and the parent and super-parent that lead a
// click back to the game object.
TGameElt* AddGME(TListThings& things, int32_t x, int32_t y, int32_t uid, uint8_t red, uint8_t green,
                 uint8_t blue, uint8_t alpha, bool clickable, int32_t animPhase,
                 int32_t frontEndUID, int32_t z, int32_t subspaceUID, int32_t heading,
                 const std::string& bitmap, const std::string& tag, int32_t parentUID,
                 int32_t superParentUID);

// A plain element: no UID, no subspace, heading -1, not clickable, the tag
// "{None}" and no parents.
TGameElt* AddPlainGME(TListThings& things, int32_t x, int32_t y, uint8_t red, uint8_t green,
                      uint8_t blue, uint8_t alpha, int32_t frontEndUID, int32_t animPhase,
                      int32_t z, const std::string& bitmap);
