#include "shell/PlayChecks.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <map>

namespace playcheck {

namespace {

struct TPcBox {
    int32_t X = 0, Y = 0, Width = 0, Height = 0;
    int32_t Right() const { return X + Width; }
    int32_t Bottom() const { return Y + Height; }
};

// A text's box may pass its owner's by a pixel of anti-aliasing to the
// right and by the descent of a font that sits a line's gap lower.
constexpr int32_t pcSlackX = 1, pcSlackY = 2;
// Two boxes that share less than this across, or less than a font's
// leading down, only touch: a font's box holds the gap between its lines.
constexpr int32_t pcTouchX = 2, pcTouchY = 4;

std::string pcBoxText(const TPcBox& b) {
    return "(" + std::to_string(b.X) + ", " + std::to_string(b.Y) + ", " + std::to_string(b.Width) +
           " x " + std::to_string(b.Height) + ")";
}

bool pcOverlap(const TPcBox& a, const TPcBox& b) {
    return std::min(a.Right(), b.Right()) - std::max(a.X, b.X) >= pcTouchX &&
           std::min(a.Bottom(), b.Bottom()) - std::max(a.Y, b.Y) >= pcTouchY;
}

bool pcInside(const TPcBox& inner, const TPcBox& outer) {
    return inner.X >= outer.X - pcSlackX && inner.Y >= outer.Y - pcSlackY &&
           inner.Right() <= outer.Right() + pcSlackX && inner.Bottom() <= outer.Bottom() + pcSlackY;
}

bool pcBlank(const std::string& text) {
    return text.find_first_not_of(" ") == std::string::npos;
}

// A word that reads as a name of the program's own: "$" and a name, a
// "str" key, or a word that changes to a capital inside it ("NextTurn").
bool pcKeyWord(const std::string& word) {
    if (word.size() > 1 && word[0] == '$' && std::isalpha(static_cast<unsigned char>(word[1])))
        return true;
    if (word.size() > 3 && word.compare(0, 3, "str") == 0 &&
        (std::isupper(static_cast<unsigned char>(word[3])) || word[3] == '_'))
        return true;
    for (size_t i = 1; i < word.size(); ++i)
        if (std::islower(static_cast<unsigned char>(word[i - 1])) &&
            std::isupper(static_cast<unsigned char>(word[i])))
            return true;
    return false;
}

// The words of a text, without those of a path ("Zyv/Saves/Demo0"): a
// folder is named as it is on the disk.
std::vector<std::string> pcWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool path = false;
    const auto end = [&] {
        if (!word.empty() && !path) words.push_back(word);
        word.clear();
    };
    for (size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if (c == ' ') {
            end();
            path = false;
        } else if (c == '/' || c == '\\') {
            path = true;
            word.clear();
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$') {
            word += c;
        } else {
            end();
        }
    }
    return words;
}

// What a person reads of a text: its letters and figures, without the
// colour, font and picture codes ("@color=...@") of a rich caption, its
// blanks, line breaks and marks.
std::string pcReadable(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '@') {
            const size_t end = text.find('@', i + 1);
            if (end != std::string::npos && text.find('=', i) < end) i = end;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isalnum(c) || (c >= 0x80 && c != 0xA7 && c != 0xA4)) out += text[i];
    }
    return out;
}

// The tooltip's form: drawn over whatever lies under the pointer.
constexpr const char* pcTooltipForm = "GUITooltip";

// The window a text belongs to: a widget's form, or the screen or element.
std::string pcWindowOf(const std::string& owner) {
    if (!owner.empty() && owner[0] == '@') return owner;
    const size_t dot = owner.find('.');
    return dot == std::string::npos ? owner : owner.substr(0, dot);
}

}  // namespace

std::vector<std::string> RawTexts(const xscreen::TWidgetTree& tree,
                                  const std::set<std::string>& placeholders) {
    std::vector<std::string> found;
    const auto look = [&](const std::string& where, const std::string& text) {
        if (pcBlank(text)) return;
        std::string why;
        if (text.find('\xA4') != std::string::npos) why = "an unfilled marker";
        for (const char* design : {"X.Y.Z", "Version...", "InvalidString"})
            if (why.empty() && text.find(design) != std::string::npos) why = "a design caption";
        for (const std::string& word : pcWords(text))
            if (why.empty() && pcKeyWord(word)) why = "the key " + word;
        for (const std::string& p : placeholders)
            if (why.empty() && text.find(p) != std::string::npos) why = "the placeholder " + p;
        if (!why.empty()) found.push_back(where + " shows " + why + ": \"" + text + "\"");
    };
    for (const xscreen::TDumpedText& t : tree.Texts) look(t.Owner, t.Text);
    // A text drawn with no opacity is there for no one; a pulsing label
    // passes through its clearest colour on purpose.
    for (const xscreen::TDumpedRun& r : tree.Runs)
        if (!pcBlank(r.Text) && (r.Colour & 0xFFu) == 0 && tree.ValuesOf(r.Widget).empty())
            found.push_back(r.Widget + " draws a text in a clear colour: \"" + r.Text + "\"");
    if (tree.Tip.Shown) look("the tooltip", tree.Tip.Text);
    look("the status line", tree.Status);
    return found;
}

std::vector<std::string> OverflowingTexts(const xscreen::TWidgetTree& tree, int32_t width,
                                          int32_t height) {
    std::vector<std::string> found;
    std::map<int32_t, TPcBox> pictures;
    for (const xscreen::TDumpedScreen& s : tree.Screens)
        pictures[s.UID] = {s.X, s.Y, s.Width, s.Height};
    for (const xscreen::TDumpedElement& e : tree.Elements)
        pictures[e.UID] = {e.X, e.Y, e.Width, e.Height};
    struct TPlaced {
        const xscreen::TDumpedText* Text;
        TPcBox Box;
    };
    std::map<std::string, std::vector<TPlaced>> windows;
    const TPcBox screen{0, 0, width, height};
    for (const xscreen::TDumpedText& t : tree.Texts) {
        if (pcBlank(t.Text) || t.Width <= 0) continue;
        const TPcBox box{t.X, t.Y, t.Width, t.Height};
        const std::string named = "\"" + t.Text + "\" of " + t.Owner + " " + pcBoxText(box);
        TPcBox owner;
        bool known = false;
        if (t.Owner[0] == '@') {
            const auto p = pictures.find(std::atoi(t.Owner.c_str() + 1));
            known = p != pictures.end() && p->second.Width > 0 && p->second.Height > 0;
            if (known) owner = p->second;
        } else if (const xscreen::TDumpedWidget* w = tree.Find(t.Owner)) {
            if (!w->Visible) continue;
            owner = {w->X, w->Y, w->Width, w->Height};
            known = true;
        }
        if (known && !pcInside(box, owner))
            found.push_back(named + " runs out of its box " + pcBoxText(owner));
        else if (!pcInside(box, screen))
            found.push_back(named + " runs out of the window");
        windows[pcWindowOf(t.Owner)].push_back({&t, box});
    }
    // A label that draws the first of the lines its caption lays out in and
    // not the others drops the rest of its text.
    std::map<std::string, std::string> drawn;
    for (const xscreen::TDumpedText& t : tree.Texts) drawn[t.Owner] += t.Text;
    for (const xscreen::TDumpedWidget& w : tree.Widgets) {
        const auto d = drawn.find(w.Name);
        if (w.Kind != "TOrbLabel" || !w.Visible || !w.Active || d == drawn.end()) continue;
        const std::string caption = pcReadable(w.Caption), shown = pcReadable(d->second);
        if (!shown.empty() && shown.size() < caption.size() &&
            caption.compare(0, shown.size(), shown) == 0)
            found.push_back("\"" + w.Caption + "\" of " + w.Name + " shows only \"" + d->second +
                            "\"");
    }
    for (const auto& [window, texts] : windows) {
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const TPlaced& a = texts[i];
                const TPlaced& b = texts[j];
                // A text drawn twice in one place is one text, and a copy a
                // pixel or two off is its shadow.
                if (a.Text->Text == b.Text->Text && std::abs(a.Box.X - b.Box.X) <= 2 &&
                    std::abs(a.Box.Y - b.Box.Y) <= 2)
                    continue;
                if (pcOverlap(a.Box, b.Box))
                    found.push_back("\"" + a.Text->Text + "\" of " + a.Text->Owner + " " +
                                    pcBoxText(a.Box) + " lies over \"" + b.Text->Text + "\" of " +
                                    b.Text->Owner + " " + pcBoxText(b.Box));
            }
        // A screen's text over one of its buttons, other than its caption.
        if (window[0] != '@') continue;
        const int32_t uid = std::atoi(window.c_str() + 1);
        for (const xscreen::TDumpedPart& part : tree.Parts) {
            if (part.Screen != uid) continue;
            const TPcBox button{part.X, part.Y, part.Width, part.Height};
            for (const TPlaced& t : texts)
                if (pcOverlap(t.Box, button) && !pcInside(t.Box, button))
                    found.push_back("\"" + t.Text->Text + "\" of " + t.Text->Owner + " " +
                                    pcBoxText(t.Box) + " lies over the button " + part.Picture +
                                    " " + pcBoxText(button));
        }
    }
    // Forms shown together keep their texts apart (a panel's title under the
    // panel beside it); the tooltip stands in front of every form by design.
    const auto shared = [](const std::string& window) {
        return window[0] != '@' && window != pcTooltipForm;
    };
    for (auto a = windows.begin(); a != windows.end(); ++a) {
        if (!shared(a->first)) continue;
        for (auto b = std::next(a); b != windows.end(); ++b) {
            if (!shared(b->first)) continue;
            for (const TPlaced& x : a->second)
                for (const TPlaced& y : b->second)
                    if (pcOverlap(x.Box, y.Box))
                        found.push_back("\"" + x.Text->Text + "\" of " + x.Text->Owner + " " +
                                        pcBoxText(x.Box) + " lies over \"" + y.Text->Text +
                                        "\" of " + y.Text->Owner + " " + pcBoxText(y.Box) +
                                        ", a form shown with it");
        }
    }
    return found;
}

std::string Listed(const std::vector<std::string>& findings) {
    if (findings.empty()) return "none";
    std::string text;
    for (const std::string& f : findings) text += "\n  " + f;
    return text;
}

}  // namespace playcheck
