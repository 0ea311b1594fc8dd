// The game object's display-element services: the display things that
// stand for game elements. They belong with the game object's services but
// make the front end's things, so they live here, over the frame's list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Whether a text holds a blank or one of "!", ",", ".", ":", ";", "?",
// after which a line may be broken.
bool CanBreakAfter(std::string_view text);

// The lines of a text block: every "\xA7" ends a line, an empty line is one
// blank, and a line that can be broken is cut while longer than maxLength
// characters, after the last blank or punctuation among the last 21
// positions up to maxLength (else at maxLength - 20), the rest trimmed.
// A maximum below 2 keeps lines whole. numberMode is set when a text
// holds "@".
std::vector<std::string> TextBlockLines(const std::vector<std::string>& texts, int32_t maxLength,
                                        bool& numberMode);

// A run of a number-mode line: digits and "." make a number, anything else
// text; a number after "@" is marked (drawn in the highlight colour). The
// "@" is not part of any run.
struct TTextRun {
    std::string Text;
    bool Number = false;
    bool Marked = false;
};
std::vector<TTextRun> TextBlockRuns(const std::string& line);

struct TTextBlock {
    TGameElt* Element = nullptr;  // carries the text commands
    int32_t Width = 0;            // the widest line in pixels
    int32_t Lines = 0;
};
// Lays the texts out as a block at (x, y) on layer z: lines font size + 3
// pixels apart, left-aligned, right-aligned or centred (centring wins).
// Raw texts are drawn as they are: an "@" stays and marks no figure.
TTextBlock AddTextBlock(TListThings& things, const std::vector<std::string>& texts, int32_t x,
                        int32_t y, int32_t z, const std::string& font, uint32_t color,
                        int32_t maxLength, bool rightAligned, bool centred, bool darkShadow,
                        bool lightShadow, bool raw = false);

class TRenderInfos;

// The hover tooltip: the lines in a box beside the mouse of the frame's
// view, once "ToolTipDelay" x "ToolTipDelayInc" ms have passed since the
// last input. With newStyle, "inoUseNewWindowsCW" on and the new
// interface's tooltip window made, the lines go to that window (not while a
// turn is resolved, unless a battle report or the planner is open);
// otherwise the old box is drawn: depth 200 for the box, 201 for its text,
// moved left of the mouse near the window's right edge and above it near
// the bottom edge. Raw lines (a widget's raw hint) are rich text, drawn
// with their colour, font and picture codes as the widgets' labels draw it.
// The font every tooltip of the program is written in: "0" until the
// tooltip window takes its label's (with its colour, "colToolTip").
std::string& ToolTipFont();
void ShowToolTip(TListThings& things, const std::vector<std::string>& lines, bool newStyle,
                 TRenderInfos& view, bool raw = false);

// The label font of a zoom in per cent ("6" below 80, "1" above 120, else
// "0") and the vertical offset of labels in pixels.
void GetZoomFont(int32_t zoom, std::string& font, int32_t& offset);
