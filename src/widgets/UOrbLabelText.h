// The text engine of labels: wrapping a caption to a width, and laying a
// block of lines out into text runs and inline pictures, in plain mode
// ("@" before a figure highlights it) or rich mode (codes between two "@"
// switch colour, shadow, emboss and font, and place pictures).
//
// A laid-out block keeps positions and colour roles, not colours: a label
// lays its lines out once and replays the block every frame in the colour
// of that frame (a pulsing colour, the black of a shadow copy), so a steady
// frame measures no text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TOrbFont;
class TThing;

// The text without its control codes: every span from an "@" to the next
// "@" is removed, and an "@" without a closing one removes the rest.
std::string StripControlCodes(const std::string& text);
// The summed picture width of the text's "image" codes.
int32_t ControlCodeImagesWidth(const std::string& text);

// The font number a font text names, for drawing: a number of the font
// table, or entry 0 for a negative, unknown or non-numeric one (each such
// text is logged once).
int32_t LabelFontIndex(const std::string& fontId);

// What a label's wrapping may change of the label.
struct TWrapBox {
    int32_t Width = 0;         // grows up to MaxWidth, shrinks back to DefinedWidth
    int32_t MaxWidth = 0;      // the label widens itself up to this width first
    int32_t DefinedWidth = 0;  // the narrowest width that shrinking keeps
};
// The caption cut into lines that fit the box's width in the font ("\xA7"
// and line breaks end lines; long lines are cut at blanks, else at "-" or
// "_"; a word wider than the width stays whole). No lines for a blank
// caption or without a font.
std::vector<std::string> WrapCaption(const std::string& caption, const TOrbFont* font,
                                     TWrapBox& box);

// Where a run takes its colour from when the block is drawn.
enum class TRunColour : uint8_t {
    Given,      // the colour the block is drawn in
    Highlight,  // "colToolTipNb" with its alpha lowered to the given colour's
    Setting,    // "colToolTipNb" as set
    Fixed,      // the run's own colour (a colour code)
};

struct TTextRunCmd {
    bool Image = false;  // a picture named Text, else a text
    std::string Text;
    std::string Font;  // font number as text
    int32_t X = 0, Y = 0;
    TRunColour Colour = TRunColour::Given;
    uint32_t Fixed = 0;
    bool DarkShadow = false;
    bool LightShadow = false;
};

struct TTextBlockLayout {
    std::vector<TTextRunCmd> Runs;
    int32_t LineCount = 0;  // lines after the "\xA7" split
};

// What a block is laid out with.
struct TTextBlockStyle {
    int32_t Width = 0;  // across which right and centred lines are aligned
    std::string Font;   // font number as text
    bool Right = false;
    bool Centred = false;
    bool LightShadow = false;  // the first copy flag (emboss in rich mode)
    bool DarkShadow = false;
    bool Rich = false;
    bool LiteralAt = false;     // plain mode: "@" is text
    int32_t RaisedFontId = -1;  // rich mode: runs of this font go 2 pixels up
};

// Told of each line that ends inside a rich code (the line's text).
using TUnfinishedCodeReport = std::function<void(const std::string& line)>;

// Lays the lines out (each split again at "\xA7"), measuring through the
// font table.
TTextBlockLayout LayoutTextBlock(const std::vector<std::string>& lines,
                                 const TTextBlockStyle& style, const TUnfinishedCodeReport& report);

// Adds the block's runs to the thing in the colour.
void DrawTextBlockLayout(TThing& thing, const TTextBlockLayout& layout, uint32_t colour);
