/*
 * Wraps captions to a width and turns lines into positioned text and picture runs, which can then
 * be drawn repeatedly without measuring. WrapCaption works on the caption and adjusts the box;
 * LayoutTextBlock feeds each line to one TBlockBuilder, as plain or rich text; DrawTextBlockLayout
 * replays the runs on a thing. StripControlCodes and ControlCodeImagesWidth split a line's width
 * into text and pictures for both wrapping and alignment. Colours stay symbolic until drawing, so
 * one layout can serve several colours.
 */
#include "widgets/UOrbLabelText.h"

#include <algorithm>
#include <utility>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "shell/UOrbFonts.h"
#include "shell/UThing.h"

namespace {

constexpr char SectionMark = '\xA7';

// The dot counts as a figure so that "3.5" stays in one run.
bool isFigure(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

// The text's lines: "\xA7" and line breaks end a line.
std::vector<std::string> splitLines(const std::string& text) {
    // There is at least one line in the result, and a break at the end adds an empty one. "\r\n"
    // counts as a single break: "a\r\nb" gives two lines.
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == SectionMark || c == '\n' || c == '\r') {
            lines.push_back(std::move(line));
            line.clear();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
        }
    }
    lines.push_back(std::move(line));
    return lines;
}

// Empty parts are kept, so two blanks in a row give an empty word between them, and text without
// the separator comes back as one part.
std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

std::string joinWords(const std::vector<std::string>& words, size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i < to; ++i) {
        if (i > from) text += ' ';
        text += words[i];
    }
    return text;
}

// The width a line takes: its text without codes, plus its pictures.
int32_t lineWidth(const std::string& line, const TOrbFont& font) {
    return font.TextWidth(StripControlCodes(line)) + ControlCodeImagesWidth(line);
}

std::string fontText(int32_t index) {
    return std::to_string(index);
}

}  // namespace

// Codes are read as pairs of "@": "a@shadow=on@b" becomes "ab". An "@" with no partner drops the
// rest of the text.
std::string StripControlCodes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t at = text.find('@', i);
        if (at == std::string::npos) {
            out.append(text, i, std::string::npos);
            break;
        }
        out.append(text, i, at - i);
        const size_t close = text.find('@', at + 1);
        if (close == std::string::npos) break;
        i = close + 1;
    }
    return out;
}

// Pairs the "@" signs just as StripControlCodes does; the two must agree, or a code would be
// measured as text or a picture missed.
int32_t ControlCodeImagesWidth(const std::string& text) {
    int32_t width = 0;
    size_t at = text.find('@');
    while (at != std::string::npos) {
        const size_t close = text.find('@', at + 1);
        if (close == std::string::npos) break;
        const std::string code = text.substr(at + 1, close - at - 1);
        const size_t eq = code.find('=');
        if (plat::asciiLower(code.substr(0, eq)) == "image" && eq != std::string::npos)
            width += GetImageWidth(plat::asciiLower(code.substr(eq + 1)));
        at = text.find('@', close + 1);
    }
    return width;
}

int32_t LabelFontIndex(const std::string& fontId) {
    TOrbFonts* fonts = OrbFonts();
    return fonts ? fonts->Resolve(fontId) : 0;
}

// The list grows while it is walked: the rest of a wrapped line goes in right behind it and is
// measured on the next turn. A missing font or blank caption returns no lines and leaves the box
// untouched.
std::vector<std::string> WrapCaption(const std::string& caption, const TOrbFont* font,
                                     TWrapBox& box) {
    if (!font || plat::trim(caption).empty()) return {};
    std::vector<std::string> lines = splitLines(caption);
    int32_t available = box.Width;
    int32_t widest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        lines[i] = plat::trim(lines[i]);
        const std::string& line = lines[i];
        const int32_t width = lineWidth(line, *font);
        widest = std::max(widest, width);
        // Widening comes before wrapping. With Width 100 and MaxWidth 180, a line of 150 widens
        // the box to 150 and fits; a line of 220 widens it to 180 and still has to wrap.
        if (width > available && available < box.MaxWidth) {
            const int32_t grow = std::min(width, box.MaxWidth) - available;
            available += grow;
            box.Width += grow;
        }
        if (width <= available) continue;

        // A picture name may contain "-" or "_", and cutting there would tear the code apart, so a
        // line with a picture breaks only at blanks.
        const bool hasImage = plat::asciiLower(line).find("@image=") != std::string::npos;
        char separator = 0;
        if (line.find(' ') != std::string::npos)
            separator = ' ';
        else if (!hasImage && line.find('-') != std::string::npos)
            separator = '-';
        else if (!hasImage && line.find('_') != std::string::npos)
            separator = '_';
        if (!separator) continue;  // one word: it stays, too wide
        const std::vector<std::string> words = splitAt(line, separator);
        // Tries the longest head first. If "one two three" is too wide but "one two" fits, k goes
        // from 3 to 2 and "three" becomes the next line. If not even the first word fits, the line
        // stays as it is.
        for (size_t k = words.size(); k >= 1; --k) {
            std::string head = plat::trim(joinWords(words, 0, k));
            if (lineWidth(head, *font) > available) continue;
            std::string tail = joinWords(words, k, words.size());
            // From here on the reference line no longer holds the old text, and the insert may
            // leave it dangling; only the break may follow.
            lines[i] = std::move(head);
            // The whole line re-joined may fit once its doubled blanks are
            // gone: then there is no rest to carry.
            if (!plat::trim(tail).empty())
                lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
            break;
        }
    }
    // Shrinks to the widest line but not below DefinedWidth: with Width 200 and a widest line of
    // 120, a DefinedWidth of 150 gives 150, and 0 gives 120.
    if (box.Width > widest) box.Width = std::max(box.DefinedWidth, widest);
    return lines;
}

namespace {

// One line of a block being laid out.
class TBlockBuilder {
public:
    // Style and output are held by reference, so both must outlive the builder.
    TBlockBuilder(const TTextBlockStyle& style, TTextBlockLayout& out)
        : style_(style),
          out_(out),
          font_(style.Font),
          dark_(style.DarkShadow),
          light_(style.LightShadow) {}

    void PlainLine(const std::string& line, int32_t y, bool figures) {
        int32_t x = alignedStart(GetTextWidth(line, font_), 0);
        if (!figures) {
            text(line, x, y, TRunColour::Given);
            return;
        }
        // Runs: a figure after an "@" is drawn in the highlight colour.
        std::string pending;
        // In "Cost @12 gold" the "@" only sets marked. The "1" flushes "Cost " in the given
        // colour, the blank after "12" flushes it highlighted and clears the mark, and " gold"
        // goes out at the end. Figures without a mark also form runs, but keep the given colour.
        bool number = false;
        bool marked = false;
        const auto flush = [&](TRunColour colour) {
            text(pending, x, y, colour);
            x += GetTextWidth(pending, font_);
            pending.clear();
        };
        for (size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (i == 0) number = isFigure(c);
            // With "@5 men" nothing is pending when the figure arrives, so the switch below cannot
            // fire; number has to be set here or the 5 would lose its highlight.
            if (i == 1) number = line[0] == '@' && isFigure(c);
            if (c == '@') {
                marked = true;
                continue;
            }
            if (isFigure(c) && !number && !pending.empty()) {
                flush(TRunColour::Given);
                number = true;
            } else if (!isFigure(c) && number && !pending.empty()) {
                flush(marked ? TRunColour::Highlight : TRunColour::Given);
                number = false;
                marked = false;
            }
            pending += c;
        }
        if (!pending.empty()) flush(number && marked ? TRunColour::Highlight : TRunColour::Given);
    }

    void RichLine(const std::string& line, int32_t y, const TUnfinishedCodeReport& report) {
        const std::string stripped = StripControlCodes(line);
        x_ = alignedStart(GetTextWidth(stripped, font_), ControlCodeImagesWidth(line));
        y_ = y;
        std::string pending;
        size_t i = 0;
        while (i < line.size()) {
            const char c = line[i];
            if (c != '@') {
                pending += c;
                ++i;
                continue;
            }
            // Text gathered so far goes out before the code is applied, so a code changes only
            // what follows it.
            richText(pending);
            pending.clear();
            const size_t close = line.find('@', i + 1);
            if (close != std::string::npos) {
                apply(line.substr(i + 1, close - i - 1));
                i = close + 1;
                continue;
            }
            // A lone "@" at the end is dropped; a code cut off by the end
            // of the line is reported and applied as far as it goes.
            if (i + 1 < line.size()) {
                if (report) report(line);
                const std::string code = line.substr(i);
                apply(code.substr(1, code.size() - 2));
            }
            i = line.size();
        }
        richText(pending);
    }

    const std::string& Font() const { return font_; }

private:
    // With Width 200, text 50 and pictures 10, right alignment starts at 140 and centring at 100 -
    // 25 - 5 = 70. Content wider than the box gives a negative start.
    int32_t alignedStart(int32_t textWidth, int32_t imagesWidth) const {
        if (style_.Right) return style_.Width - textWidth - imagesWidth;
        if (style_.Centred) return style_.Width / 2 - textWidth / 2 - imagesWidth / 2;
        return 0;
    }

    void text(const std::string& s, int32_t x, int32_t y, TRunColour colour) {
        TTextRunCmd cmd;
        cmd.Text = s;
        cmd.Font = font_;
        cmd.X = x;
        cmd.Y = y;
        cmd.Colour = colour;
        cmd.DarkShadow = dark_;
        cmd.LightShadow = light_;
        out_.Runs.push_back(std::move(cmd));
    }

    void richText(const std::string& s) {
        if (s.empty()) return;
        TTextRunCmd cmd;
        cmd.Text = s;
        cmd.Font = font_;
        cmd.X = x_;
        // font_ holds a table index as text, so it is turned back into a number for the
        // comparison.
        cmd.Y = StrToIntSafe(font_, true, 0) == style_.RaisedFontId ? y_ - 2 : y_;
        cmd.Colour = colour_;
        cmd.Fixed = fixed_;
        cmd.DarkShadow = dark_;
        cmd.LightShadow = light_;
        out_.Runs.push_back(std::move(cmd));
        x_ += GetTextWidth(s, font_);
    }

    // Takes the code without its "@" signs. Unknown names are ignored, and for shadow and emboss
    // any value other than "on" switches off.
    void apply(const std::string& code) {
        const size_t eq = code.find('=');
        const std::string name = plat::asciiLower(code.substr(0, eq));
        const std::string value =
            eq == std::string::npos ? std::string() : plat::asciiLower(code.substr(eq + 1));
        if (name == "color") {
            if (value == "coltooltip") {
                colour_ = TRunColour::Given;
            } else if (value == "coltooltipnb") {
                colour_ = TRunColour::Setting;
            } else {
                colour_ = TRunColour::Fixed;
                // An alias keeps the case it was written in: the tables
                // name it so.
                const std::string raw = code.substr(eq + 1);
                fixed_ = ParseColor(Localize(raw.find('$') != std::string::npos ? raw : value));
            }
        } else if (name == "shadow") {
            dark_ = value == "on";
        } else if (name == "emboss") {
            light_ = value == "on";
        } else if (name == "fontid") {
            font_ = fontText(LabelFontIndex(value));
        } else if (name == "image") {
            TTextRunCmd cmd;
            cmd.Image = true;
            cmd.Text = value;
            cmd.X = x_;
            cmd.Y = y_;
            out_.Runs.push_back(std::move(cmd));
            // Moves on by the width ControlCodeImagesWidth counted for this picture, which keeps
            // aligned lines in place.
            x_ += GetImageWidth(value);
        }
    }

    const TTextBlockStyle& style_;
    TTextBlockLayout& out_;
    std::string font_;
    bool dark_;
    bool light_;
    // Colour, font, shadow and emboss are not reset between rich lines: a code holds until another
    // one changes it, even on later lines.
    TRunColour colour_ = TRunColour::Given;
    uint32_t fixed_ = 0;
    int32_t x_ = 0, y_ = 0;
};

}  // namespace

TTextBlockLayout LayoutTextBlock(const std::vector<std::string>& lines,
                                 const TTextBlockStyle& style,
                                 const TUnfinishedCodeReport& report) {
    std::vector<std::string> split;
    // Callers may pass lines that never went through WrapCaption, so section marks are split here
    // too and LineCount can exceed the number of lines given.
    for (const std::string& line : lines)
        for (std::string& part : splitAt(line, SectionMark)) split.push_back(std::move(part));

    TTextBlockLayout layout;
    layout.LineCount = static_cast<int32_t>(split.size());
    TTextBlockStyle resolved = style;
    resolved.Font = fontText(LabelFontIndex(style.Font));
    TBlockBuilder builder(resolved, layout);
    if (style.Rich) {
        for (size_t l = 0; l < split.size(); ++l) {
            // The step uses the font in force as the line begins, which an earlier line may have
            // changed. At font size 10 the lines start at 0, 13 and 26.
            const int32_t y = static_cast<int32_t>(l) * (GetFontSize(builder.Font()) + 3);
            builder.RichLine(split[l], y, report);
        }
        return layout;
    }
    // Decided once for the whole block: a single "@" anywhere sends every line through the run
    // splitting.
    const bool figures =
        !style.LiteralAt && std::any_of(split.begin(), split.end(), [](const std::string& s) {
            return s.find('@') != std::string::npos;
        });
    for (size_t l = 0; l < split.size(); ++l) {
        const int32_t y = static_cast<int32_t>(l) * (GetFontSize(resolved.Font) + 3);
        builder.PlainLine(split[l], y, figures);
    }
    return layout;
}

void DrawTextBlockLayout(TThing& thing, const TTextBlockLayout& layout, uint32_t colour) {
    const uint32_t number = Settings().colToolTipNb;
    // Highlighted figures take the alpha byte of the given colour into account, 128 for
    // 0x80FFFFFF, while Setting runs use the number colour unchanged.
    const uint32_t highlight = CapAlpha(number, static_cast<int32_t>(colour >> 24));
    for (const TTextRunCmd& run : layout.Runs) {
        if (run.Image) {
            thing.AddBitmap(run.Text, run.X, run.Y, false, -1, false, 100, false, -1);
            continue;
        }
        uint32_t c = colour;
        switch (run.Colour) {
            case TRunColour::Given:
                break;
            case TRunColour::Highlight:
                c = highlight;
                break;
            case TRunColour::Setting:
                c = number;
                break;
            case TRunColour::Fixed:
                c = run.Fixed;
                break;
        }
        thing.AddText(run.Text, run.Font, run.X, run.Y, c, run.DarkShadow, ThingOpaqueBlack, 0, 100,
                      run.LightShadow);
    }
}
