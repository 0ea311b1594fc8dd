/*
 * Builds the display elements that carry text over the map, and from them the hover tooltip.
 * AddTextBlock has TextBlockLines split and wrap the texts, measures the lines in the font, then
 * adds text commands to one element, going through TextBlockRuns when figures need their own
 * colour. ShowToolTip waits out the idle delay, then either fills the tooltip window or draws a
 * box, measuring the text first because its size decides on which side of the mouse the box goes.
 * Elements belong to the frame's list; the pointers handed back are only borrowed.
 */
#include "shell/UGameSimDisplay.h"

#include <algorithm>
#include <memory>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFrontEndVars.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "gui/UGUITooltip.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/Global.h"
#include "platform/SysInfo.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UOrbFonts.h"
#include "widgets/UOrbLabelText.h"
#include "widgets/UOrbMainForm.h"

// MakeThingStruc takes its arguments in another order than this function: screen, subspace,
// heading and picture come before layer and phase. Most are plain integers, so a swapped pair
// would still compile. The tag and the parents are set before Adopt takes ownership, after which
// the list holds the element and the caller has a bare pointer.
TGameElt* AddGME(TListThings& things, int32_t x, int32_t y, int32_t uid, uint8_t red, uint8_t green,
                 uint8_t blue, uint8_t alpha, bool clickable, int32_t animPhase,
                 int32_t frontEndUID, int32_t z, int32_t subspaceUID, int32_t heading,
                 const std::string& bitmap, const std::string& tag, int32_t parentUID,
                 int32_t superParentUID) {
    auto elt = std::make_unique<TGameElt>(MakeThingStruc(&things, x, y, uid, frontEndUID,
                                                         subspaceUID, heading, bitmap, z, animPhase,
                                                         clickable, red, green, blue, alpha));
    elt->ElementType = tag;
    elt->ParentUID = parentUID;
    elt->SuperParentUID = superParentUID;
    return things.Adopt(std::move(elt));
}

TGameElt* AddPlainGME(TListThings& things, int32_t x, int32_t y, uint8_t red, uint8_t green,
                      uint8_t blue, uint8_t alpha, int32_t frontEndUID, int32_t animPhase,
                      int32_t z, const std::string& bitmap) {
    // The animation phase goes before the screen here, the reverse of this function's own
    // parameters. The first -1 is the UID, the next two are the subspace and heading, the last two
    // the parents.
    return AddGME(things, x, y, -1, red, green, blue, alpha, false, animPhase, frontEndUID, z, -1,
                  -1, bitmap, "{None}", -1, -1);
}

namespace {

constexpr char LineEnd = '\xA7';
// Positions before the maximum searched for a break.
constexpr int32_t BreakSearch = 20;

bool isBreakChar(char c) {
    return c == ' ' || c == '!' || c == ',' || c == '.' || c == ':' || c == ';' || c == '?';
}

bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

}  // namespace

// True for a break character anywhere in the text, even the last position, so it tells that
// wrapping may be tried, not that a break lies within the limit.
bool CanBreakAfter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), isBreakChar);
}

std::vector<std::string> TextBlockLines(const std::vector<std::string>& texts, int32_t maxLength,
                                        bool& numberMode) {
    numberMode = false;
    std::vector<std::string> raw;
    for (const std::string& text : texts) {
        if (text.find('@') != std::string::npos) numberMode = true;
        std::string line;
        for (char c : text) {
            if (c == LineEnd) {
                // The moved-from string has no guaranteed content, hence the clear before it
                // collects the next line.
                raw.push_back(std::move(line));
                line.clear();
            } else {
                line += c;
            }
        }
        // Only a rest with characters counts as a line: "a\xA7" gives one line, "a\xA7\xA7b" gives
        // three with a blank one between, and an empty text gives none.
        if (!line.empty()) raw.push_back(std::move(line));
    }
    std::vector<std::string> lines;
    for (std::string& line : raw) {
        if (line.empty()) line = " ";
        // A line without any break character stays whole however long it is. The test is made
        // once, so a rest that has lost its last break character is still cut by the loop.
        if (CanBreakAfter(line) && maxLength >= 2) {
            const auto limit = static_cast<size_t>(maxLength);
            while (line.size() > limit) {
                int32_t cut = 0;
                // Positions count from 1 and the search runs backwards, so the latest break wins.
                // With a maximum of 80 it looks at 80 down to 60; a blank at 72 cuts after 72
                // characters and stays at the end of the upper line.
                for (int32_t p = maxLength; p >= std::max(1, maxLength - BreakSearch); --p)
                    if (isBreakChar(line[static_cast<size_t>(p - 1)])) {
                        cut = p;
                        break;
                    }
                if (cut == 0) cut = maxLength - BreakSearch;
                // Each pass must shorten the line or the loop would not end. With a maximum of 15
                // and no break found, the cut would be -5, so the rest is kept as one long line
                // instead.
                if (cut < 2) break;
                lines.push_back(line.substr(0, static_cast<size_t>(cut)));
                line = plat::trim(std::string_view(line).substr(static_cast<size_t>(cut)));
            }
        }
        if (!line.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<TTextRun> TextBlockRuns(const std::string& line) {
    std::vector<TTextRun> runs;
    bool marked = false;
    for (char c : line) {
        // The mark waits for the next number to start, across any text between. "Pay @12 of 30"
        // gives "Pay ", a marked "12", " of " and an unmarked "30".
        if (c == '@') {
            marked = true;
            continue;
        }
        const bool number = isNumberChar(c);
        if (runs.empty() || runs.back().Number != number) {
            runs.push_back({std::string(), number, number && marked});
            if (number) marked = false;
        }
        runs.back().Text += c;
    }
    return runs;
}

TTextBlock AddTextBlock(TListThings& things, const std::vector<std::string>& texts, int32_t x,
                        int32_t y, int32_t z, const std::string& font, uint32_t color,
                        int32_t maxLength, bool rightAligned, bool centred, bool darkShadow,
                        bool lightShadow, bool raw) {
    TTextBlock block;
    block.Element = AddPlainGME(things, x, y, 255, 255, 255, 255, 225, -1, z, NothingBitmap);
    bool numberMode = false;
    const std::vector<std::string> lines = TextBlockLines(texts, maxLength, numberMode);
    if (raw) numberMode = false;
    std::vector<int32_t> widths;
    widths.reserve(lines.size());
    for (const std::string& line : lines) {
        // The runs leave the "@" out, so it must not count in the width either, or centred and
        // right-aligned lines would be shifted.
        widths.push_back(GetTextWidth(numberMode ? RemoveChar(line, "@") : line, font));
        block.Width = std::max(block.Width, widths.back());
    }
    block.Lines = static_cast<int32_t>(lines.size());
    const int32_t step = GetFontSize(font) + 3;
    uint8_t red = 0, green = 0, blue = 0, alpha = 0;
    SplitColor(color, red, green, blue, alpha);
    uint8_t nr = 0, ng = 0, nb = 0, na = 0;
    SplitColor(Settings().colToolTipNb, nr, ng, nb, na);
    // The highlight takes its hue from the settings but its alpha from the block's colour, so
    // figures fade together with the text around them.
    const uint32_t markedColor = MakeColor(nr, ng, nb, alpha);
    for (size_t n = 0; n < lines.size(); ++n) {
        // The room left beside the widest line: in a block 100 wide, a line of 60 starts at 20
        // when centred and at 40 when right-aligned.
        const int32_t free = block.Width - widths[n];
        int32_t dx = centred ? free / 2 : rightAligned ? free : 0;
        const int32_t dy = static_cast<int32_t>(n) * step;
        if (!numberMode) {
            block.Element->AddText(lines[n], font, dx, dy, color, darkShadow, ThingOpaqueBlack, 0,
                                   100, lightShadow);
            continue;
        }
        for (const TTextRun& run : TextBlockRuns(lines[n])) {
            block.Element->AddText(run.Text, font, dx, dy, run.Marked ? markedColor : color,
                                   darkShadow, ThingOpaqueBlack, 0, 100, lightShadow);
            dx += GetTextWidth(run.Text, font);
        }
    }
    return block;
}

namespace {

// The tooltip's layers: the box, and its text above it.
constexpr int32_t tooltipBoxLayer = 200;
constexpr int32_t tooltipTextLayer = 201;
// Characters a tooltip line holds before it is wrapped.
constexpr int32_t tooltipLineLength = 80;

// The frame's list tells what the tooltip showed and where.
void displayMarkToolTip(TListThings& things, bool window, int32_t x, int32_t y, int32_t width,
                        int32_t height, const std::vector<std::string>& lines) {
    // Filled in only once the tooltip has its final place, so a call of ShowToolTip that returns
    // early leaves the marks alone.
    TFrameMarks& m = things.Marks;
    m.ToolTip = true;
    m.ToolTipWindow = window;
    m.ToolTipX = x;
    m.ToolTipY = y;
    m.ToolTipWidth = width;
    m.ToolTipHeight = height;
    const TGameSim* sim = GameSim();
    m.ToolTipPicked = sim ? sim->MouseOverUID : -1;
    m.ToolTipLines = lines;
}

// A widget's raw hint in the old box: rich text, as the widgets' labels
// draw it (colour, shadow, font and picture codes), its lines wrapped to
// the box's width in the font.
TTextBlock tooltipRichBlock(TListThings& things, const std::vector<std::string>& lines, int32_t x,
                            int32_t y, const std::string& font, uint32_t colour) {
    TTextBlock block;
    block.Element =
        AddPlainGME(things, x, y, 255, 255, 255, 255, 225, -1, tooltipTextLayer, NothingBitmap);
    const TOrbFonts* fonts = OrbFonts();
    const TOrbFont* metrics =
        fonts && fonts->Count() > 0 ? fonts->Get(fonts->Resolve(font)) : nullptr;
    TWrapBox box;
    // The limit is in pixels here, 80 times the width of an "n", while AddTextBlock counts
    // characters. If an "n" is 6 pixels wide, lines wrap at 480.
    box.Width = box.MaxWidth = box.DefinedWidth = tooltipLineLength * GetTextWidth("n", font);
    std::vector<std::string> wrapped;
    for (const std::string& line : lines) {
        std::vector<std::string> cut = WrapCaption(line, metrics, box);
        // Without a font to measure by, and for a blank line, the line as
        // it is.
        if (cut.empty()) cut.push_back(line.empty() ? std::string(" ") : line);
        for (std::string& l : cut) wrapped.push_back(std::move(l));
    }
    TTextBlockStyle style;
    style.Font = font;
    style.Rich = true;
    const TTextBlockLayout layout = LayoutTextBlock(wrapped, style, nullptr);
    DrawTextBlockLayout(*block.Element, layout, colour);
    // The width is the furthest right edge of any run. Picture runs carry the picture's name as
    // their text and are measured as images.
    for (const TTextRunCmd& run : layout.Runs)
        block.Width = std::max(block.Width, run.X + (run.Image ? GetImageWidth(run.Text)
                                                               : GetTextWidth(run.Text, run.Font)));
    block.Lines = layout.LineCount;
    return block;
}

}  // namespace

namespace {
// One slot serves the whole program. ToolTipFont returns a reference into it, so assigning through
// that changes the font of later tooltips.
struct TToolTipFontSlot {
    std::string ID = ToolTipFontID;
};
}  // namespace

std::string& ToolTipFont() {
    return plat::Global<TToolTipFontSlot>().ID;
}

void ShowToolTip(TListThings& things, const std::vector<std::string>& lines, bool newStyle,
                 TRenderInfos& view, bool raw) {
    const TSettings& settings = Settings();
    const int64_t delay = int64_t{settings.ToolTipDelay} * settings.ToolTipDelayInc;
    // The tick wraps: the time since the last input is taken modulo it.
    const int64_t idle =
        static_cast<uint32_t>(plat::tickCount() - static_cast<uint32_t>(view.LastInputTick));
    // A delay of 0 or less shows the tooltip at once. Across the wrap, a last input at 4294967290
    // and a tick of 10 give 16 ms.
    if (delay > 0 && idle < delay) return;
    TOrbComponentManager* windows = OrbComponents();
    // Null when there is no manager, no tooltip window or one of another type; the old box is then
    // drawn, in black.
    auto* window = windows ? dynamic_cast<TGUITooltip*>(windows->GUITooltip.get()) : nullptr;
    if (newStyle && settings.inoUseNewWindowsCW && window) {
        const THost* host = GameHost();
        TGameStatesHandler& states = GameStates();
        // Returns without falling back to the old box, so nothing is shown while the host is busy.
        if (host && host->Busy() && !states.IsGUIAdvBattleReport() && !states.IsGUIBattlePlanner())
            return;
        states.SetGUITooltip(true);
        if (TGameSim* sim = GameSim()) sim->TooltipFrame = view.FrameCount;
        window->Show(lines);
        if (window->Form)
            displayMarkToolTip(things, true, window->Form->Left, window->Form->Top,
                               window->Form->Width, window->Form->Height, lines);
        return;
    }
    // The old box. The tooltip window, once it exists, gives the box
    // colour; until then opaque black. Every tooltip is written in the
    // tooltip font.
    const std::string font = ToolTipFont();
    const uint32_t boxColor = window ? window->BackColor : ThingOpaqueBlack;
    TGameElt* box = AddPlainGME(things, view.MouseX + 20, view.MouseY + 5, 255, 255, 255, 255, 225,
                                -1, tooltipBoxLayer, NothingBitmap);
    const TTextBlock text =
        raw ? tooltipRichBlock(things, lines, view.MouseX + 25, view.MouseY + 5, font,
                               settings.colToolTip)
            : AddTextBlock(things, lines, view.MouseX + 25, view.MouseY + 5, tooltipTextLayer, font,
                           settings.colToolTip, tooltipLineLength, false, false, false, false);
    // Matches the line step of AddTextBlock plus 4 pixels: three lines in a font of size 12 need
    // 15 x 3 + 4 = 49.
    const int32_t height = (GetFontSize(font) + 3) * text.Lines + 4;
    box->AddRectangle(0, 0, text.Width + 15, height, boxColor, boxColor, -1);
    // In a view 1000 wide with text of 200, a mouse at 700 puts the box at 735; at 900 the sum
    // 1115 passes 985 and the box goes to 690 less the picture's width.
    if (view.MouseX + text.Width + 15 < view.Width - 15)
        box->X += 15;
    else
        box->X -= text.Width + GetImageWidth(NothingBitmap) + 30;
    // The same choice vertically, except that a box too tall for the room above the mouse is held
    // at the top edge, 0.
    if (view.MouseY + height < view.Height - 15)
        box->Y += 15;
    else
        box->Y = std::max(0, box->Y - height - GetImageHeight(NothingBitmap) - 20);
    // The text was created at a provisional place; its commands are offsets from its element, so
    // moving the element carries all lines along with the box.
    text.Element->X = box->X;
    text.Element->Y = box->Y;
    displayMarkToolTip(things, false, box->X, box->Y, text.Width + 15, height, lines);
}

void GetZoomFont(int32_t zoom, std::string& font, int32_t& offset) {
    font = zoom < 80 ? "6" : zoom > 120 ? "1" : "0";
    // Integer division drops the fraction towards zero: 100 gives 0, 150 gives 2. At 60 the -2
    // becomes -4, and at 30 the -3 becomes -7.
    offset = (zoom / 10 - 10) / 2;
    if (zoom == 60) offset -= 2;
    if (zoom == 30) offset -= 4;
}
