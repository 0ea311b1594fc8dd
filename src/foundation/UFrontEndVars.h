// The front-end palette: named colours and text styles.
//
// The entries that an option key can change ("colRiver" .. "colMoor", the
// tooltip, turn and file-list colours, fog of war, borders, overlays, the
// splash text colour ...) are fields of the settings store, whose defaults
// are the palette's; the entries here have no key and never change.
#pragma once

#include <cstdint>

#include "foundation/UGlobProcColours.h"

// A text style: a colour and the font number (as text) of the font table.
struct TTextStyle {
    uint32_t Color;
    const char* FontID;
};

// ---- Fixed palette ---------------------------------------------------------
// Magenta with alpha 0, the transparent colour key of windows and widgets.
inline constexpr uint32_t ColorKey = 0x00FF00FFu;
inline constexpr uint32_t ClrClear = MakeColor(0, 0, 0, 0);
inline constexpr uint32_t ClrWhite = MakeColor(255, 255, 255, 255);
inline constexpr uint32_t ClrBlack = MakeColor(0, 0, 0, 255);
inline constexpr uint32_t ClrBlue = MakeColor(0, 0, 255, 255);
inline constexpr uint32_t ClrRed = MakeColor(255, 0, 0, 255);
inline constexpr uint32_t ClrDarkRed = MakeColor(128, 0, 0, 255);
inline constexpr uint32_t ClrParchment = MakeColor(244, 226, 171, 255);
inline constexpr uint32_t ClrTan = MakeColor(213, 172, 99, 255);
inline constexpr uint32_t ClrSkyBlue = MakeColor(0, 128, 255, 255);
inline constexpr uint32_t ClrDarkGrey = MakeColor(48, 48, 48, 255);
inline constexpr uint32_t ClrGrey64 = MakeColor(64, 64, 64, 255);
inline constexpr uint32_t ClrGrey = MakeColor(128, 128, 128, 255);
inline constexpr uint32_t ClrSilver = MakeColor(192, 192, 192, 255);
inline constexpr uint32_t ClrLightGrey = MakeColor(230, 230, 230, 255);
inline constexpr uint32_t ClrGreen = MakeColor(0, 128, 0, 255);
inline constexpr uint32_t ClrDarkGreen = MakeColor(0, 92, 0, 255);
inline constexpr uint32_t ClrBrown = MakeColor(128, 64, 0, 255);
inline constexpr uint32_t ClrDarkBrown = MakeColor(74, 47, 30, 255);
inline constexpr uint32_t ClrTextBlock = MakeColor(0, 0, 0, 255);        // rich-text blocks
inline constexpr uint32_t ClrThingText = MakeColor(255, 255, 255, 150);  // display-list texts
inline constexpr uint32_t ClrRegionWash = MakeColor(122, 176, 79, 90);
inline constexpr uint32_t ClrDialogText = ClrBlack;
inline constexpr uint32_t ClrDialogBack = ClrParchment;
inline constexpr uint32_t ClrRosePale = MakeColor(255, 128, 128, 196);

// ---- Fixed colours and text styles of the view export ------------------------
inline constexpr uint32_t ClrBattleReport[4] = {
    MakeColor(243, 141, 29, 255), MakeColor(108, 145, 219, 255), MakeColor(145, 185, 104, 255),
    MakeColor(255, 74, 7, 255)};
inline constexpr TTextStyle StyleBattleReport[4] = {
    {ClrDarkGrey, "2"}, {ClrDarkGrey, "4"}, {ClrDarkGrey, "6"}, {ClrBlack, "0"}};
inline constexpr uint32_t ClrRegionOverlay[5] = {
    MakeColor(250, 216, 143, 255), MakeColor(249, 244, 232, 255), MakeColor(145, 185, 104, 255),
    MakeColor(255, 107, 57, 255), MakeColor(255, 74, 7, 255)};
inline constexpr uint32_t ClrStackExport = MakeColor(219, 95, 84, 180);
inline constexpr uint32_t ClrStackExportStrong = MakeColor(219, 95, 84, 210);
inline constexpr uint32_t ClrSelectionRed = MakeColor(255, 0, 0, 125);
inline constexpr uint32_t ClrSelectionBlue = MakeColor(0, 0, 255, 125);
inline constexpr uint32_t ClrHalfWhite = MakeColor(255, 255, 255, 160);
inline constexpr TTextStyle StyleRecruit[2] = {{ClrWhite, "0"}, {ClrWhite, "6"}};
// Event, tutorial and multiple-choice windows.
inline constexpr TTextStyle StyleEventWindow[2] = {{ClrBlack, "2"}, {ClrBlack, "0"}};
inline constexpr TTextStyle StyleOptionsExport = {MakeColor(182, 138, 98, 255), "1"};
inline constexpr const char* TurnDisplayFontID = "4";  // with the "colTurn" colour
inline constexpr const char* ToolTipFontID = "0";      // with the "colToolTip" colour
inline constexpr uint32_t ClrProgressBar = ClrBlack;
