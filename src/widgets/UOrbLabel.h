// The label: a caption laid out into lines for its width and font, aligned
// and placed in its box, with an optional one-pixel shadow or light copy and
// an optional pulsing colour. Plain mode: "\xA7" breaks lines and an "@"
// before a figure draws the figure in the highlight colour. Rich mode
// ("advtext"): codes between two "@" switch colour, shadow, emboss and font
// in mid-line and place pictures (see UOrbLabelText.h).
//
// A label keeps its laid-out lines, and the runs measured from them, until
// its caption, width, font, mode or alignment change: a steady frame only
// replays them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbLabelText.h"

class TOrbFont;

class TOrbLabel : public TOrbDxComponent {
public:
    // A label made by code: the defaults below and its own font ("Verdana",
    // size 10).
    TOrbLabel();
    ~TOrbLabel() override;
    // The label of a form file's object.
    static std::unique_ptr<TOrbDxComponent> CreateFromDefinition(TDfmReader& reader);
    TOrbWidgetKind Kind() const override { return TOrbWidgetKind::Label; }
    const std::string& GetCaption() const override { return Caption; }

    // Caption := text, laid out at once. Callers localise first.
    void SetCaption(const std::string& text);
    // Lines, CharWidth and LineHeight again from the caption.
    void LayoutCaption();
    // Draws the lines as one block (a thing of its own at (x, y) on the
    // depth), plain or rich by AdvText; lineCount gets the lines drawn.
    // width is the width lines are aligned across.
    TThing* AddTextBlock(TListThings& things, int32_t& width, const std::vector<std::string>& lines,
                         int32_t x, int32_t y, int32_t depth, const std::string& fontId,
                         uint32_t colour, bool right, bool centred, bool firstCopy, bool shadow,
                         int32_t& lineCount);

    // The caption laid out into lines.
    std::vector<std::string> Lines;
    std::string Caption;
    // The font the form file gives ("font.*" keys); handed to the font table
    // after loading, or dropped when the label names a font of the table.
    std::unique_ptr<TOrbFont> OwnFont;
    uint8_t Alignment = 0;   // 0 left, 1 right, 2 centre
    uint8_t TextLayout = 0;  // 0 top, 1 centre, 2 bottom
    // The font table entry as text; empty: the own font lays out, entry 0
    // draws.
    std::string FontId;
    // Keeps every laid-out line; otherwise only the first.
    bool MultiLines = false;
    // Width of "o" in the font; a label with 0 draws nothing.
    int32_t CharWidth = 0;
    bool Shadow = false;  // a black copy one pixel right and down
    bool Emboss = false;  // a white copy there (when Shadow is off)
    bool AdvText = false;
    int32_t LineHeight = 0;  // height of "M" in the layout font
    // Plain mode draws "@" as text (no figure highlighting).
    bool LiteralAt = false;
    // After each draw: the block's height and the width it was laid out in.
    int32_t TextHeight = 0;
    int32_t TextWidth = 0;
    // Added per line to TextHeight only.
    int32_t LineSpacing = 0;
    // The label widens itself up to this width before it wraps.
    int32_t MaxWidth = 0;
    uint32_t FontColor = 0;
    // The width from the definition: the narrowest that shrinking keeps.
    int32_t DefinedWidth = 0;
    // 1 to 4: the red, green, blue or alpha byte of the colour pulses.
    uint8_t ColourPulse = 0;
    // Rich mode draws runs of this font 2 pixels higher.
    int32_t RaisedFontId = -1;

    // Block layouts made so far (each one measures text): tests see a steady
    // frame make none.
    int64_t Layouts() const { return layouts_; }

protected:
    void DrawKind(TListThings& things) override;

private:
    // What the kept block was laid out from.
    struct TBlockKey {
        uint64_t Lines = 0;  // the layout generation of Lines
        int32_t Width = 0;
        std::string Font;
        bool Right = false, Centred = false, Rich = false, LiteralAt = false;
        int32_t RaisedFontId = -1;
        int32_t Coeff = 0;
        int32_t FontCount = 0;
        bool operator==(const TBlockKey&) const = default;
    };
    TTextBlockStyle blockStyle(int32_t width, const std::string& fontId, bool right, bool centred,
                               bool firstCopy, bool shadow) const;
    const TTextBlockLayout& keptBlock(int32_t width, bool right, bool centred);
    const TOrbFont* layoutFont() const;

    uint64_t linesGeneration_ = 0;
    bool blockKept_ = false;
    TBlockKey blockKey_;
    TTextBlockLayout block_;
    int64_t layouts_ = 0;
    // The change stamp of the data set slot shown last: a steady frame
    // compares one number, and a slot holding a "$" key is laid out once.
    uint64_t shownStamp_ = 0;
    bool slotShown_ = false;
};
