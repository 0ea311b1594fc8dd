/*
 * Turns a caption into wrapped lines, the lines into measured runs, and the runs into draw
 * commands. SetCaption and LayoutCaption do the first step and raise linesGeneration_; keptBlock
 * does the second and repeats it only when its key differs; DrawKind does the third in each frame
 * that draws. A bound data set slot feeds DrawKind, which passes changed text back through
 * SetCaption before anything is placed. Fonts come from the shared font table or, while FontId is
 * empty, from the label's own font.
 */
#include "widgets/UOrbLabel.h"

#include <utility>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UOrbFonts.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbMainForm.h"

namespace {

// Any other text, the left setting included, gives 0.
uint8_t parseLabelAlignment(const std::string& text) {
    if (text == "taRightJustify") return 1;
    if (text == "taCenter") return 2;
    return 0;
}

uint8_t parseLabelLayout(const std::string& text) {
    if (text == "tlCenter") return 1;
    if (text == "tlBottom") return 2;
    return 0;
}

// The colour of a form's font: a number, or one of the usual colour names.
int32_t parseFontColour(const std::string& text) {
    // Red sits in the lowest byte and blue in the third, as clRed = 0x0000FF and clBlue = 0xFF0000
    // show. Names must match exactly, case included.
    static const std::pair<const char*, int32_t> names[] = {
        {"clBlack", 0x000000}, {"clMaroon", 0x000080},    {"clGreen", 0x008000},
        {"clOlive", 0x008080}, {"clNavy", 0x800000},      {"clPurple", 0x800080},
        {"clTeal", 0x808000},  {"clGray", 0x808080},      {"clSilver", 0xC0C0C0},
        {"clRed", 0x0000FF},   {"clLime", 0x00FF00},      {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},  {"clFuchsia", 0xFF00FF},   {"clAqua", 0xFFFF00},
        {"clWhite", 0xFFFFFF}, {"clWindowText", 0x000000}};
    for (const auto& [name, value] : names)
        if (text == name) return value;
    return StrToIntSafe(text, true, 0);
}

// Without a front end or view the count stays 0, so a pulsing colour stands still instead of
// failing.
int32_t frameCounter() {
    const TFrontEnd* fe = FrontEnd();
    return fe && fe->View ? fe->View->FrameCount : 0;
}

void reportUnfinishedCode(const std::string& line) {
    LogThingOnce({"TOrbLabel.LabelAddAdvTextBlock", "Unfinished control code in text", line},
                 lsInfo);
}

}  // namespace

TOrbLabel::TOrbLabel() : OwnFont(std::make_unique<TOrbFont>()) {
    OwnFont->Font.Name = OwnFont->FontName;
    OwnFont->Font.Height = OwnFont->FontSize;
}

TOrbLabel::~TOrbLabel() = default;

// Keys are taken in the order the reader gives them, so the work that depends on several of them
// waits until the loop ends: the caption is localised, the font is settled, and the caption is
// laid out again.
std::unique_ptr<TOrbDxComponent> TOrbLabel::CreateFromDefinition(TDfmReader& reader) {
    auto label = std::make_unique<TOrbLabel>();
    TOrbLabel& l = *label;
    l.SetName(reader.ObjectName());
    TFontObject& font = l.OwnFont->Font;
    std::string key, value;
    while (reader.NextProperty(key, value)) {
        if (key == "top")
            l.Top = DfmInt(value);
        else if (key == "left")
            l.Left = DfmInt(value);
        else if (key == "height")
            l.Height = DfmInt(value);
        else if (key == "width") {
            l.SetWidth(DfmInt(value));
            l.DefinedWidth = l.Width;
        } else if (key == "fontid")
            l.FontId = value;
        else if (key == "fontcolor")
            l.FontColor = ParseColor(value);
        else if (key == "caption")
            l.SetCaption(value);
        else if (key == "alignment")
            l.Alignment = parseLabelAlignment(value);
        else if (key == "layout")
            l.TextLayout = parseLabelLayout(value);
        else if (key == "font.charset")
            font.Charset = CharsetFromName(value);
        else if (key == "font.color")
            font.Color = parseFontColour(value);
        else if (key == "font.height")
            font.Height = DfmInt(value);
        else if (key == "font.name")
            font.Name = value;
        else if (key == "font.style") {
            const uint8_t styles = FontStylesFromText(value);
            font.Bold = (styles & fsBold) != 0;
            font.Italic = (styles & fsItalic) != 0;
        } else if (key == "datasetidx")
            l.DataSetIdx = ReadDataSetIdx(value, l.Name);
        else if (key == "leveloffset")
            l.LevelOffset = DfmInt(value);
        else if (key == "orbanchors")
            l.Anchor = ParseAnchor(value);
        else if (key == "multilines")
            l.MultiLines = DfmBool(value);
        else if (key == "emboss")
            l.Emboss = DfmBool(value);
        else if (key == "shadow")
            l.Shadow = DfmBool(value);
        else if (key == "advtext")
            l.AdvText = DfmBool(value);
    }
    CheckFormFontId(l.FontId, reader);
    if (!l.Caption.empty() && l.Caption[0] == '$') l.SetCaption(Localize(l.Caption));
    TOrbFonts* fonts = OrbFonts();
    // A FontId that is empty or "-1" names no table entry. The own font is then moved into the
    // table and FontId becomes its index, so OwnFont is null on both branches; without a font
    // table the label keeps it.
    if (!l.FontId.empty() && l.FontId != "-1") {
        l.OwnFont.reset();
    } else if (fonts) {
        l.OwnFont->UpdateFromFont(fonts->InstalledFonts());
        l.FontId = std::to_string(fonts->Add(std::move(l.OwnFont)));
    }
    // The caption line may come before the font keys: lay out again in the
    // font the label now draws with.
    if (!l.Caption.empty()) l.LayoutCaption();
    return label;
}

void TOrbLabel::SetCaption(const std::string& text) {
    Caption = text;
    LayoutCaption();
}

const TOrbFont* TOrbLabel::layoutFont() const {
    if (FontId.empty()) return OwnFont.get();
    TOrbFonts* fonts = OrbFonts();
    return fonts ? fonts->Get(fonts->Resolve(FontId)) : nullptr;
}

// Raising the generation is what makes keptBlock drop its old runs, so code that changes Lines by
// another route must raise it too. Wrapping may also change Width, which comes back through the
// box.
void TOrbLabel::LayoutCaption() {
    Lines.clear();
    ++linesGeneration_;
    const TOrbFont* font = layoutFont();
    TOrbFonts* fonts = OrbFonts();
    const TOrbFont* measure = fonts ? fonts->Get(fonts->Resolve(FontId)) : nullptr;
    CharWidth = measure ? measure->TextWidth("o") : 0;
    TWrapBox box{Width, MaxWidth, DefinedWidth};
    std::vector<std::string> wrapped = WrapCaption(Caption, font, box);
    Width = box.Width;
    LineHeight = font ? font->TextHeight("M") : 0;
    if (MultiLines)
        Lines = std::move(wrapped);
    else if (!wrapped.empty())
        Lines.push_back(std::move(wrapped.front()));
    // After this call there is at least one line, so an empty caption still counts as one line in
    // height and placement.
    if (Lines.empty()) Lines.emplace_back();
}

TTextBlockStyle TOrbLabel::blockStyle(int32_t width, const std::string& fontId, bool right,
                                      bool centred, bool firstCopy, bool shadow) const {
    TTextBlockStyle style;
    style.Width = width;
    style.Font = fontId;
    style.Right = right;
    style.Centred = centred;
    style.LightShadow = firstCopy;
    style.DarkShadow = shadow;
    style.Rich = AdvText;
    style.LiteralAt = LiteralAt;
    style.RaisedFontId = RaisedFontId;
    return style;
}

// Lays the text out afresh on every call and leaves the kept block alone, so a caller drawing each
// frame pays for the measuring each time. The width is only read here.
TThing* TOrbLabel::AddTextBlock(TListThings& things, int32_t& width,
                                const std::vector<std::string>& lines, int32_t x, int32_t y,
                                int32_t depth, const std::string& fontId, uint32_t colour,
                                bool right, bool centred, bool firstCopy, bool shadow,
                                int32_t& lineCount) {
    ++layouts_;
    const TTextBlockLayout layout = LayoutTextBlock(
        lines, blockStyle(width, fontId, right, centred, firstCopy, shadow), reportUnfinishedCode);
    TGameElt* thing = AddPlainGME(things, x, y, 255, 255, 255, 255, -1, -1, depth, NothingBitmap);
    DrawTextBlockLayout(*thing, layout, colour);
    lineCount = layout.LineCount;
    return thing;
}

// The key must name everything the runs depend on; an input left out would leave stale runs on
// screen. That is why the length setting and the number of fonts are in it. Colour is absent
// because runs store a colour role that is filled in when drawn. The returned reference shows new
// content after the next relayout.
const TTextBlockLayout& TOrbLabel::keptBlock(int32_t width, bool right, bool centred) {
    TBlockKey key;
    key.Lines = linesGeneration_;
    key.Width = width;
    key.Font = FontId;
    key.Right = right;
    key.Centred = centred;
    key.Rich = AdvText;
    key.LiteralAt = LiteralAt;
    key.RaisedFontId = RaisedFontId;
    key.Coeff = Settings().TextLengthCoeff;
    key.FontCount = OrbFonts() ? OrbFonts()->Count() : 0;
    if (!blockKept_ || !(key == blockKey_)) {
        ++layouts_;
        block_ = LayoutTextBlock(Lines, blockStyle(width, FontId, right, centred, false, false),
                                 reportUnfinishedCode);
        blockKey_ = std::move(key);
        blockKept_ = true;
    }
    return block_;
}

void TOrbLabel::DrawKind(TListThings& things) {
    if (!IsInActiveState()) return;
    TOrbMainForm* form = ParentForm;
    if (form && form->Thing) Thing = form->Thing;
    UpdatePosition();

    if (DataSetIdx > 0 && TOrbDataSet::Binds(DataSetIdx)) {
        const uint64_t stamp = DataSet().Changes(DataSetIdx);
        // The flag makes the first draw take the slot whatever its stamp is; afterwards only a
        // changed stamp costs a new layout.
        if (!slotShown_ || stamp != shownStamp_) {
            const std::string& slot = DataSet().Get(DataSetIdx);
            shownStamp_ = stamp;
            slotShown_ = true;
            SetCaption(slot.find('$') != std::string::npos ? Localize(slot) : slot);
        }
    }

    uint32_t colour = FontColor;
    if (ColourPulse >= 1 && ColourPulse <= 4) {
        // The pulse replaces one byte of the colour and keeps the other three. With ColourPulse 2
        // and 50 percent, the level is 50 * 255 / 100 = 127 and the shift 8, so 0xFF102030 becomes
        // 0xFF107F30.
        const uint32_t level = static_cast<uint32_t>(PulsePercent(frameCounter(), 25) * 255 / 100);
        const int shift = (ColourPulse - 1) * 8;
        colour = (colour & ~(0xFFu << shift)) | (level << shift);
    }
    // Tested after the slot is read, since laying out a new caption also sets CharWidth and can
    // bring the label back.
    if (CharWidth == 0) return;

    const bool right = Alignment == 1;
    const bool centred = Alignment == 2;
    TextWidth = Width;
    // The whole stack of lines is shifted inside the box. With Height 40, two lines and LineHeight
    // 12, centring adds 20 - 12 = 8 and bottom alignment adds 40 - 24 = 16.
    const int32_t n = static_cast<int32_t>(Lines.size());
    if (TextLayout == 1)
        AbsY += Height / 2 - (n * LineHeight) / 2;
    else if (TextLayout == 2)
        AbsY += Height - n * LineHeight;

    if (!form) return;
    // A form inside another form adds both forms' positions and ignores LevelOffset for the depth.
    // Otherwise a label with a LevelOffset uses its own position alone, and one without adds its
    // form's.
    int32_t x = 0, y = 0, depth = Layer + 2;
    if (const TOrbMainForm* outer = form->ParentForm) {
        x = form->AbsX + AbsX + outer->AbsX;
        y = form->AbsY + AbsY + outer->AbsY;
    } else if (LevelOffset != 0) {
        x = AbsX;
        y = AbsY;
        depth = Layer + LevelOffset + 1;
    } else {
        x = form->AbsX + AbsX;
        y = form->AbsY + AbsY;
    }

    const TTextBlockLayout& block = keptBlock(TextWidth, right, centred);
    if (Shadow || Emboss) {
        // The copy replays the same block one depth step lower, so shadow and text cannot wrap or
        // align differently.
        TGameElt* copy =
            AddPlainGME(things, x + 1, y + 1, 255, 255, 255, 255, -1, -1, depth - 1, NothingBitmap);
        DrawTextBlockLayout(*copy, block, Shadow ? ThingOpaqueBlack : ThingOpaqueWhite);
    }
    TGameElt* text = AddPlainGME(things, x, y, 255, 255, 255, 255, -1, -1, depth, NothingBitmap);
    DrawTextBlockLayout(*text, block, colour);
    Thing = text;
    // With LineHeight 12, LineSpacing 2 and three lines this gives 42.
    TextHeight = (LineHeight + LineSpacing) * block.LineCount;
}
