// The widget tree of a program on the virtual display, clicks on widgets,
// and the program's own off-screen frame. Apart from XScreen.cpp, whose X
// headers' macros would clash with the program's own.
#include "shell/WidgetRun.h"

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/Files.h"
#include "scengen/DemoMedia.h"
#include "shell/ModuleOverlay.h"
#include "shell/UGameStates.h"
#include "support/ModuleCopy.h"
#include "support/PlaceProgram.h"
#include "support/TestSupport.h"

namespace xscreen {

namespace {

// Changes A to Z alone and leaves bytes from 0x80 up as they are, so the lookups by name below
// don't depend on the locale.
std::string lowered(std::string s) {
    for (char& c : s) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

// Splits a dump line at its tabs and keeps empty fields: "a", tab, tab, "b" gives three. The
// result holds at least one field, so ParseWidgetTree may read f[0] before it checks the count.
std::vector<std::string> tabFields(const std::string& line) {
    std::vector<std::string> fields;
    for (size_t from = 0;;) {
        const size_t tab = line.find('\t', from);
        // Without a further tab, tab is npos and the length asked for is huge; substr cuts it at
        // the end of the line, which gives the last field.
        fields.push_back(line.substr(from, tab - from));
        if (tab == std::string::npos) return fields;
        from = tab + 1;
    }
}

// The whole text must be one number: "12x" is refused because stoi used two of its three
// characters. Empty text and a value outside 32 bits make stoi throw, which is a refusal here too.
bool toInt(const std::string& text, int32_t& v) {
    try {
        size_t used = 0;
        v = std::stoi(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

}  // namespace

// Case is ignored and the first match wins. The pointer leads into Widgets, so it ends with the
// next parse or request into the same tree; copy what must outlast that.
const TDumpedWidget* TWidgetTree::Find(const std::string& name) const {
    const std::string sought = lowered(name);
    for (const TDumpedWidget& w : Widgets)
        if (lowered(w.Name) == sought) return &w;
    return nullptr;
}

// Copies in the order of the dump, so unlike the result of Find they stay valid when the tree is
// read anew.
std::vector<TDumpedRun> TWidgetTree::RunsOf(const std::string& name) const {
    std::vector<TDumpedRun> runs;
    for (const TDumpedRun& r : Runs)
        if (lowered(r.Widget) == lowered(name)) runs.push_back(r);
    return runs;
}

// An empty result means that the dump had no value line for the widget, as a value line with no
// number is refused by the parser. RawTexts relies on this to tell labels with values from the
// others.
std::vector<int32_t> TWidgetTree::ValuesOf(const std::string& name) const {
    const std::string sought = lowered(name);
    for (const auto& [widget, values] : Values)
        if (lowered(widget) == sought) return values;
    return {};
}

bool TWidgetTree::StateActive(int32_t state) const {
    for (int32_t s : States)
        if (s == state) return true;
    return false;
}

// Reads one record a line, its kind in the first field. The parser is strict: an unknown kind, a
// wrong number of fields or a bad number refuses the whole text, so a change of the dump's layout
// fails at once instead of giving shifted values. On false, out keeps the records read up to
// there. Kinds that don't occur leave their members at the defaults.
bool ParseWidgetTree(const std::string& text, TWidgetTree& out) {
    out = TWidgetTree{};
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::vector<std::string> f = tabFields(line);
        // The fifth field, the mouse buttons, may be absent; Buttons then keeps its default.
        // buttonShown needs it to see a press arrive.
        if (f[0] == "cursor" && (f.size() == 4 || f.size() == 5)) {
            if (!toInt(f[1], out.CursorX) || !toInt(f[2], out.CursorY) ||
                !toInt(f[3], out.PickedUID) || (f.size() == 5 && !toInt(f[4], out.Buttons)))
                return false;
        } else if (f[0] == "states" && f.size() == 2) {
            // Numbers with one blank between them: "3 7" gives 3, then from is 2 and gives 7. A
            // blank at the end does no harm, but two in a row make an empty number, which is
            // refused. An empty field adds no state.
            for (size_t from = 0; from < f[1].size();) {
                size_t blank = f[1].find(' ', from);
                if (blank == std::string::npos) blank = f[1].size();
                int32_t s = 0;
                if (!toInt(f[1].substr(from, blank - from), s)) return false;
                out.States.push_back(s);
                from = blank + 1;
            }
        } else if (f[0] == "widget" && f.size() == 13) {
            TDumpedWidget w;
            w.Name = f[1];
            if (!toInt(f[2], w.X) || !toInt(f[3], w.Y) || !toInt(f[4], w.Width) ||
                !toInt(f[5], w.Height) || !toInt(f[7], w.State) || !toInt(f[11], w.Slot))
                return false;
            // The flags are compared with "1" and any other text counts as false, so unlike the
            // numbers around them they can't refuse the line.
            w.Visible = f[6] == "1";
            w.Active = f[8] == "1";
            w.Kind = f[9];
            w.Checked = f[10] == "1";
            w.Caption = f[12];
            out.Widgets.push_back(std::move(w));
        } else if (f[0] == "run" && f.size() == 6) {
            TDumpedRun r;
            r.Widget = f[1];
            // Eight hexadecimal digits fill 32 bits exactly, so the length is checked before the
            // conversion. The lowest byte is the one RawTexts takes for the opacity: FF800000 is a
            // text in a clear colour.
            if (!toInt(f[2], r.X) || !toInt(f[3], r.Y) || f[4].size() != 8) return false;
            r.Colour = uint32_t(std::stoul(f[4], nullptr, 16));
            r.Text = f[5];
            out.Runs.push_back(std::move(r));
        } else if (f[0] == "player" && f.size() == 2) {
            out.Player = f[1];
        } else if (f[0] == "text" && f.size() == 8) {
            TDumpedText t;
            t.Owner = f[1];
            if (!toInt(f[2], t.X) || !toInt(f[3], t.Y) || !toInt(f[4], t.Width) ||
                !toInt(f[5], t.Height))
                return false;
            t.Font = f[6];
            t.Text = f[7];
            out.Texts.push_back(std::move(t));
        } else if (f[0] == "value" && f.size() >= 3) {
            std::vector<int32_t>& values = out.Values[f[1]];
            // The first two fields are the kind and the widget's name, so a line of four fields
            // holds two values. assign also drops what an earlier line for the same widget left.
            values.assign(f.size() - 2, 0);
            for (size_t i = 2; i < f.size(); ++i)
                if (!toInt(f[i], values[i - 2])) return false;
        } else if (f[0] == "slot" && f.size() == 3) {
            int32_t slot = 0;
            if (!toInt(f[1], slot)) return false;
            // A later line for the same slot replaces the earlier one.
            out.Slots[slot] = f[2];
        } else if (f[0] == "focus" && f.size() == 2) {
            out.Focused = f[1];
        } else if (f[0] == "game" && f.size() == 5) {
            if (!toInt(f[1], out.Frame) || !toInt(f[2], out.Day) || !toInt(f[3], out.Turn))
                return false;
            out.Status = f[4];
        } else if (f[0] == "view" && f.size() == 6) {
            if (!toInt(f[1], out.ViewX) || !toInt(f[2], out.ViewY) || !toInt(f[3], out.Zoom) ||
                !toInt(f[4], out.ViewWidth) || !toInt(f[5], out.ViewHeight))
                return false;
        } else if (f[0] == "replay" && f.size() == 5) {
            int32_t shown = 0;
            if (!toInt(f[1], shown) || !toInt(f[2], out.ReplayDay) ||
                !toInt(f[3], out.ReplayFrame) || !toInt(f[4], out.ReplayMode))
                return false;
            // Taken as a number, so any value but 0 counts as shown, where the other flags ask for
            // "1".
            out.ReplayShown = shown != 0;
        } else if (f[0] == "stack" && f.size() == 10) {
            TDumpedStack st;
            if (!toInt(f[1], st.UID) || !toInt(f[2], st.X) || !toInt(f[3], st.Y) ||
                !toInt(f[4], st.Width) || !toInt(f[5], st.Height))
                return false;
            st.Own = f[6] == "1";
            st.Selected = f[7] == "1";
            st.Picture = f[8];
            st.Name = f[9];
            out.Stacks.push_back(std::move(st));
        } else if (f[0] == "map" && f.size() == 2) {
            if (!toInt(f[1], out.MapRegions)) return false;
        } else if (f[0] == "tip" && f.size() == 8) {
            TDumpedTip& tip = out.Tip;
            if (!toInt(f[2], tip.X) || !toInt(f[3], tip.Y) || !toInt(f[4], tip.Width) ||
                !toInt(f[5], tip.Height) || !toInt(f[6], tip.Picked))
                return false;
            // A dump without a tip line leaves Tip as the reset at the start made it, which is how
            // the waits see that no tooltip is up.
            tip.Shown = true;
            tip.Window = f[1] == "1";
            tip.Text = f[7];
        } else if (f[0] == "filter" && f.size() == 2) {
            if (!toInt(f[1], out.Filter)) return false;
        } else if (f[0] == "region" && f.size() == 11) {
            TDumpedRegion r;
            if (!toInt(f[1], r.Index) || !toInt(f[2], r.X) || !toInt(f[3], r.Y) ||
                !toInt(f[4], r.Width) || !toInt(f[5], r.Height) || !toInt(f[6], r.Terrain) ||
                !toInt(f[7], r.Mode) || f[8].size() != 8 || f[9].size() != 8)
                return false;
            r.Colour = uint32_t(std::stoul(f[8], nullptr, 16));
            r.Colour2 = uint32_t(std::stoul(f[9], nullptr, 16));
            r.Name = f[10];
            out.Regions.push_back(std::move(r));
        } else if (f[0] == "element" && f.size() == 8) {
            TDumpedElement e;
            e.Type = f[1];
            if (!toInt(f[2], e.UID) || !toInt(f[3], e.X) || !toInt(f[4], e.Y) ||
                !toInt(f[5], e.Width) || !toInt(f[6], e.Height))
                return false;
            e.Picture = f[7];
            out.Elements.push_back(std::move(e));
        } else if (f[0] == "screen" && f.size() == 8) {
            TDumpedScreen sc;
            if (!toInt(f[1], sc.UID) || !toInt(f[2], sc.X) || !toInt(f[3], sc.Y) ||
                !toInt(f[4], sc.Width) || !toInt(f[5], sc.Height))
                return false;
            sc.Picture = f[6];
            sc.Name = f[7];
            out.Screens.push_back(std::move(sc));
        } else if (f[0] == "part" && f.size() == 8) {
            TDumpedPart p;
            if (!toInt(f[1], p.Screen) || !toInt(f[2], p.UID) || !toInt(f[3], p.X) ||
                !toInt(f[4], p.Y) || !toInt(f[5], p.Width) || !toInt(f[6], p.Height))
                return false;
            p.Picture = f[7];
            out.Parts.push_back(std::move(p));
        } else if (f[0] == "structure" && f.size() == 9) {
            TDumpedStructure st;
            if (!toInt(f[1], st.UID) || !toInt(f[2], st.X) || !toInt(f[3], st.Y) ||
                !toInt(f[4], st.Width) || !toInt(f[5], st.Height) || !toInt(f[7], st.Region))
                return false;
            st.Picture = f[6];
            st.Name = f[8];
            out.Structures.push_back(std::move(st));
        } else {
            // Also reached by a known kind with the wrong number of fields, for instance when a
            // caption holds a tab and so splits in two.
            return false;
        }
    }
    return true;
}

// Looks for the Index written in the dump; a region's place in Regions may differ from it. Null
// when the dump doesn't hold that region.
const TDumpedRegion* TWidgetTree::Region(int32_t index) const {
    for (const TDumpedRegion& r : Regions)
        if (r.Index == index) return &r;
    return nullptr;
}

const TDumpedScreen* TWidgetTree::Screen(const std::string& name) const {
    for (const TDumpedScreen& sc : Screens)
        if (lowered(sc.Name) == lowered(name)) return &sc;
    return nullptr;
}

// Both the type and the UID must match, and the type's case counts here, unlike the names in Find
// and Screen.
const TDumpedElement* TWidgetTree::Element(const std::string& type, int32_t uid) const {
    for (const TDumpedElement& e : Elements)
        if (e.Type == type && e.UID == uid) return &e;
    return nullptr;
}

// An entry for the program's environment. The folder must be the one later handed to
// RequestWidgetTree, which leaves its request there and waits there for the answer.
std::string WidgetDumpEnv(const std::string& folder) {
    return "ORB_WIDGET_DUMP=" + folder;
}

// Asks the running program for its tree through two files: widgets.request goes in, and the answer
// is awaited in widgets.txt. The commands follow the word "tree" in the request, one a line. On
// false the reason is in run.Why, and out may be unchanged or partly filled.
bool RequestWidgetTree(TWindowRun& run, const std::string& folder, TWidgetTree& out,
                       std::chrono::milliseconds limit, const std::vector<std::string>& commands) {
    // The old dump is removed before the request is put down; otherwise the wait below could take
    // an earlier answer for the new one.
    const std::string request = folder + "/widgets.request", dump = folder + "/widgets.txt";
    ::unlink(dump.c_str());
    {
        // Written whole under another name first: the program may read the
        // request between two writes.
        std::ofstream lines(request + ".new", std::ios::binary | std::ios::trunc);
        lines << "tree\n";
        for (const std::string& command : commands) lines << command << "\n";
    }
    // The inner block has closed the stream by now, so the file is complete. A rename within one
    // folder swaps the name in one step, and the program finds either no request or a whole one.
    std::filesystem::rename(request + ".new", request);
    const auto end = std::chrono::steady_clock::now() + limit;
    // Both signs are needed: the request gone shows that it was taken up, and the dump there shows
    // that it was answered. Waiting for just one of them could end the loop too early.
    while (std::filesystem::exists(request) || !std::filesystem::exists(dump)) {
        // This is also the loop's pause of up to 50 ms. A result of 0 or more is an exit code, and
        // a program that has ended will write no tree, so there is no point in waiting out the
        // limit.
        if (run.WaitExit(std::chrono::milliseconds(50)) >= 0) {
            run.Why = "orb ended before it wrote its widget tree";
            return false;
        }
        if (run.BoxInTheWay()) return false;
        if (std::chrono::steady_clock::now() >= end) {
            run.Why = "no widget tree in " + folder;
            return false;
        }
    }
    std::string text;
    if (!plat::readFile(dump, text) || !ParseWidgetTree(text, out)) {
        run.Why = "the widget tree cannot be read";
        return false;
    }
    run.FrameSeen();
    return true;
}

// Asks for trees until one meets the condition, and leaves that one in tree. The 60 seconds are
// looked at between requests and a request has 60 seconds of its own, so a failing wait can last
// about two minutes. After a timeout tree holds the last answer, which is useful with TreeState in
// a message.
bool WaitForTree(TWindowRun& run, const std::string& folder, TWidgetTree& tree,
                 const std::function<bool(const TWidgetTree&)>& condition) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        if (!RequestWidgetTree(run, folder, tree, std::chrono::seconds(60))) return false;
        if (condition(tree)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    run.Why = "the widget tree never showed the expected state";
    return false;
}

namespace {

// What a screenshot shows of the tree's state that differs between the
// two trees (the map's view and regions, the stack counters, the
// tooltip); empty when nothing does.
std::string screenStateChange(const TWidgetTree& a, const TWidgetTree& b) {
    if (a.ViewX != b.ViewX || a.ViewY != b.ViewY || a.Zoom != b.Zoom) return "the view";
    if (a.MapRegions != b.MapRegions) return "the regions drawn";
    if (!(a.Tip == b.Tip)) return "the tooltip";
    // The sizes are compared first so that one index serves both lists below. Counters are
    // compared place by place, so the same stacks in another order count as a change.
    if (a.Stacks.size() != b.Stacks.size()) return "the number of counters";
    for (size_t i = 0; i < a.Stacks.size(); ++i) {
        const TDumpedStack &s = a.Stacks[i], &t = b.Stacks[i];
        // Name, Own and Picture are left out of the comparison; a change in one of them alone
        // doesn't cost WaitForSteadyScreen a round.
        if (s.UID != t.UID || s.X != t.X || s.Y != t.Y || s.Width != t.Width ||
            s.Height != t.Height || s.Selected != t.Selected)
            return "the counter of stack " + std::to_string(s.UID);
    }
    return std::string();
}

// The stack's element of the tree that shows the same picture (a counter
// may be drawn as several elements of the stack's UID).
const TDumpedStack* stackOf(const TWidgetTree& tree, const TDumpedStack& stack) {
    for (const TDumpedStack& s : tree.Stacks)
        if (s.UID == stack.UID && s.Picture == stack.Picture) return &s;
    return nullptr;
}

}  // namespace

// The pixels two shots of a steady screen may differ in: the selected
// counter's pulse and a scrolling label change a few thousand pixels from
// frame to frame, and two shots match only when the frame rate happens to
// bring their phase round in the half second between them (a loaded
// machine's does not). The trees taken before and after the shots confirm
// the state itself held.
constexpr int64_t steadyTolerated = 6000;

// Takes a tree, then the shot, then a second tree, and accepts the shot when the condition still
// holds and screenStateChange finds nothing between the two trees. On true, shot and tree
// therefore describe the same state. A wait that fails ends the call at once; a new round is used
// just for a state that moved on.
bool WaitForSteadyScreen(TWindowRun& run, const std::string& folder, TWidgetTree& tree, TShot& shot,
                         const std::function<bool(const TWidgetTree&)>& condition,
                         const std::function<bool(const TShot&, const TWidgetTree&)>& shown) {
    // Each wait has its own ceiling; a state that changed while the
    // screen was taken is awaited again, three times at most.
    for (int round = 0; round < 3; ++round) {
        if (!WaitForTree(run, folder, tree, condition)) return false;
        const TWidgetTree before = tree;
        // The picture test gets the tree from before the shot, the only one there is at that time.
        // An empty shown accepts any picture that is steady within steadyTolerated.
        if (!run.WaitForScreen(
                shot, std::chrono::seconds(60),
                [&](const TShot& s) { return !shown || shown(s, before); }, steadyTolerated))
            return false;
        if (!RequestWidgetTree(run, folder, tree, std::chrono::seconds(60))) return false;
        const std::string change = screenStateChange(before, tree);
        if (condition(tree) && change.empty()) return true;
        // Kept for the message after the last round. When the condition failed and something
        // visible changed as well, the change is named, as it says more.
        run.Why = change.empty() ? "the state went" : change + " changed";
    }
    run.Why = "the screen never held the awaited state: " + run.Why;
    return false;
}

// Points at a stack and waits until its tooltip stands steadily on the screen. Each of the four
// rounds asks for a fresh tree and calls choose again, because stacks may move or leave between
// the tree and the pointer's arrival. On true, tree, shot and stack belong together.
bool HoverStackHint(TWindowRun& run, const std::string& folder, const TPlace& window,
                    const std::function<std::vector<TDumpedStack>(const TWidgetTree&)>& choose,
                    const std::function<bool(const TShot&, const TWidgetTree&)>& shown,
                    TWidgetTree& tree, TShot& shot, TDumpedStack& stack) {
    int32_t uid = -1;
    std::string why;
    for (int round = 0; round < 4; ++round) {
        if (!RequestWidgetTree(run, folder, tree, std::chrono::seconds(60))) return false;
        const std::vector<TDumpedStack> chosen = choose(tree);
        // An empty choice uses up a round after a second's pause, which gives stacks that are
        // still to appear some time without waiting forever.
        if (chosen.empty()) {
            why = "no stack to hover";
            std::this_thread::sleep_for(std::chrono::seconds(1));
            continue;
        }
        // Stays with the stack of the round before as long as choose still offers it, so the
        // rounds don't hop between stacks. In the first round uid is -1 and the first stack
        // offered is normally taken.
        const auto kept = std::find_if(chosen.begin(), chosen.end(),
                                       [uid](const TDumpedStack& s) { return s.UID == uid; });
        stack = kept != chosen.end() ? *kept : chosen.front();
        uid = stack.UID;
        // Aimed at the stack's centre as the last frame drew it; a stack
        // that moved meanwhile is aimed at again in the next round.
        const int32_t x = stack.X + stack.Width / 2, y = stack.Y + stack.Height / 2;
        if (!PointerTo(run.Display(), window.X + x, window.Y + y)) {
            run.Why = "the pointer could not be moved";
            return false;
        }
        // A frame showed this stack's hint: shown while it was picked,
        // naming it, the stack still where it was aimed at.
        const auto hinted = [&](const TWidgetTree& t) {
            const TDumpedStack* s = stackOf(t, stack);
            // The name must not be empty, because find reports an empty text as found in any
            // tooltip. Tip.Picked is compared as well as PickedUID: the tooltip may still be that
            // of the thing the pointer rested on before.
            return t.CursorX == x && t.CursorY == y && t.PickedUID == uid && s && s->X == stack.X &&
                   s->Y == stack.Y && t.Tip.Shown && t.Tip.Picked == uid && !stack.Name.empty() &&
                   t.Tip.Text.find(stack.Name) != std::string::npos;
        };
        // A failed wait isn't the end yet: the reason is kept and the next round aims again at
        // where the stack is then.
        if (WaitForSteadyScreen(run, folder, tree, shot, hinted, shown)) return true;
        why = "stack " + std::to_string(uid) + " (" + stack.Name + "): " + run.Why;
    }
    run.Why = "the stack's hint never held on the screen: " + why;
    return false;
}

namespace {

// The pointer at a point of the window, once the program has drawn a frame
// with it there (so the thing under it is picked).
bool pointerShown(TWindowRun& run, const std::string& folder, const TPlace& window, int32_t x,
                  int32_t y, TWidgetTree& tree) {
    // PointerTo wants a place on the display, while the tree gives the pointer within the window:
    // with the window at 100, point 20 is sent as 120 and awaited as 20.
    if (!PointerTo(run.Display(), window.X + x, window.Y + y)) {
        run.Why = "the pointer could not be moved";
        return false;
    }
    return WaitForTree(run, folder, tree,
                       [x, y](const TWidgetTree& t) { return t.CursorX == x && t.CursorY == y; });
}

// Sends the button down or up and waits for a tree that shows it so, together with the condition
// if one is given. Without this wait a quick press and release could both fall between two frames.
bool buttonShown(TWindowRun& run, const std::string& folder, bool down,
                 const std::function<bool(const TWidgetTree&)>& condition, TWidgetTree& tree) {
    if (!ButtonTo(run.Display(), down)) {
        run.Why = "the button could not be sent";
        return false;
    }
    return WaitForTree(run, folder, tree, [down, &condition](const TWidgetTree& t) {
        // Bit 0 of Buttons is the button sent here; the comparison with down serves both the press
        // and the release.
        return ((t.Buttons & 1) != 0) == down && (!condition || condition(t));
    });
}

}  // namespace

// Moves, presses and releases, and waits after each step until the program has seen it. took is
// asked while the button is still down; it may be empty when the press alone is enough.
bool PressAt(TWindowRun& run, const std::string& folder, const TPlace& window, int32_t x, int32_t y,
             const std::function<bool(const TWidgetTree&)>& took) {
    TWidgetTree tree;
    if (!pointerShown(run, folder, window, x, y, tree)) return false;
    const bool pressed = buttonShown(run, folder, true, took, tree);
    const std::string why = run.Why;
    // Released even when the press did not take, or the button would stay down for whatever the
    // check does next. The reason is saved before this line because the release has its own wait,
    // which may write run.Why.
    const bool released = buttonShown(run, folder, false, nullptr, tree);
    if (!pressed) run.Why = "the press did not take: " + why;
    return pressed && released;
}

// Lays a path of steps of at most 4 pixels on each axis and hands it to DragThrough. From (10, 10)
// to (20, 13) the points are (10, 10), (14, 13), (18, 13) and (20, 13). With start and target
// equal there is one point, and the drag is a press and a release in place.
bool DragWith(TWindowRun& run, const std::string& folder, const TPlace& window, int32_t x,
              int32_t y, int32_t toX, int32_t toY,
              const std::function<bool(const TWidgetTree&)>& held) {
    std::vector<TWindowPoint> points{{x, y}};
    while (x != toX || y != toY) {
        x += std::clamp(toX - x, -4, 4);
        y += std::clamp(toY - y, -4, 4);
        points.push_back({x, y});
    }
    return DragThrough(run, folder, window, points, held);
}

// Presses at the first point, visits the others in order and releases at the last. A frame with
// the pointer at each point is awaited before the next move, so the program sees the whole path
// and not just its ends. held must be true of a tree with the button down before the pointer moves
// on.
bool DragThrough(TWindowRun& run, const std::string& folder, const TPlace& window,
                 const std::vector<TWindowPoint>& points,
                 const std::function<bool(const TWidgetTree&)>& held) {
    if (points.empty()) return run.Why = "a drag needs a point", false;
    TWidgetTree tree;
    if (!pointerShown(run, folder, window, points[0].X, points[0].Y, tree)) return false;
    if (!buttonShown(run, folder, true, held, tree)) {
        run.Why = "the drag did not start: " + run.Why;
        // The press may have arrived although held was not met, so the button goes up before the
        // call gives up.
        buttonShown(run, folder, false, nullptr, tree);
        return false;
    }
    bool moved = true;
    // The first point that isn't reached ends the path, but not the call: the release below is
    // still needed.
    for (size_t i = 1; i < points.size() && moved; ++i)
        moved = pointerShown(run, folder, window, points[i].X, points[i].Y, tree);
    const std::string why = run.Why;
    const bool released = buttonShown(run, folder, false, nullptr, tree);
    if (!moved) run.Why = "the drag stopped: " + why;
    return moved && released;
}

namespace {

// The centre of the widget's rectangle in the window, from a fresh tree.
bool widgetCentre(TWindowRun& run, const std::string& folder, const std::string& name, int32_t& x,
                  int32_t& y) {
    TWidgetTree tree;
    if (!RequestWidgetTree(run, folder, tree, std::chrono::seconds(60))) return false;
    const TDumpedWidget* w = tree.Find(name);
    if (!w) {
        run.Why = name + " is not in the widget tree";
        return false;
    }
    // A hidden, inactive or empty widget may still be listed with a rectangle; a click at its
    // centre would go to whatever else lies there.
    if (!w->Visible || !w->Active || w->Width <= 0 || w->Height <= 0) {
        run.Why = name + " is not shown";
        return false;
    }
    x = w->X + w->Width / 2;
    y = w->Y + w->Height / 2;
    return true;
}

}  // namespace

bool DragWidgetOnto(TWindowRun& run, const std::string& folder, const TPlace& window,
                    const std::string& name, TWindowPoint target) {
    int32_t x = 0, y = 0;
    if (!widgetCentre(run, folder, name, x, y)) return false;
    std::vector<TWindowPoint> path;
    // Seven points from the widget's centre to the target. Multiplying before dividing makes the
    // last step exact: from 100 to 200 the points are 100, 116, 133, 150, 166, 183 and 200, where
    // adding a rounded sixth each time would end at 196.
    for (int32_t k = 0; k <= 6; ++k)
        path.push_back({x + (target.X - x) * k / 6, y + (target.Y - y) * k / 6});
    return DragThrough(run, folder, window, path,
                       [](const TWidgetTree& t) { return (t.Buttons & 1) != 0; });
}

// The place comes from a tree asked for right here, so a form that moved since the caller's last
// tree is still hit.
bool PressWidget(TWindowRun& run, const std::string& folder, const TPlace& window,
                 const std::string& name, const std::function<bool(const TWidgetTree&)>& took) {
    int32_t x = 0, y = 0;
    return widgetCentre(run, folder, name, x, y) && PressAt(run, folder, window, x, y, took);
}

// Runs a separate copy of the program without a display, lets it quit by itself after the given
// number of frames and reads back the picture it saved. prepare must set up this copy just as it
// did the window's, or the two pictures differ for that reason. False without a reason when a step
// fails.
bool RenderProgramFrame(const std::function<void(const std::string&)>& prepare, TShot& out,
                        int32_t frames, const std::vector<std::string>& env) {
    namespace fs = std::filesystem;
    orbtest::TempDir tmp;
    orbtest::CopyModules(tmp.path());
    orbtest::PlaceProgram(tmp / "orb");
    // The copies come first, since prepare changes files of the module's copy and would otherwise
    // find none.
    if (prepare) prepare(tmp.path());
    const std::string file = tmp / "reference.bmp";
    std::vector<std::string> entries{"DISPLAY=",
                                     UnattendedEnv,
                                     "SDL_VIDEODRIVER=offscreen",
                                     "SDL_RENDER_DRIVER=software",
                                     "SDL_FRAMEBUFFER_ACCELERATION=0",
                                     "SDL_AUDIODRIVER=dummy",
                                     "ORB_QUIT_AFTER_FRAMES=" + std::to_string(frames),
                                     "ORB_FRAME_SHOT=" + file,
                                     WidgetDumpEnv(tmp.path())};
    entries.insert(entries.end(), env.begin(), env.end());
    const pid_t pid = Spawn({tmp / "orb"}, entries, tmp / "orb-output.txt");
    if (pid <= 0) return false;
    // A game loaded first takes longer, the more under the sanitizers on a
    // loaded machine (a plain frame there took more than a minute).
    const int code = WaitExit(pid, std::chrono::seconds(env.empty() ? 180 : 300));
    // A negative code is taken for a program still running. It is killed and then waited for, so
    // that no process is left over; code stays negative and the next test returns false.
    if (code < 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    if (code != 0) return false;
    SDL_Surface* loaded = SDL_LoadBMP(file.c_str());
    if (!loaded) return false;
    // Brings the bitmap to 32 bits a pixel whatever its depth in the file, so the rows below can
    // be read as whole numbers. SDL returns a new surface, which is why the loaded one is freed
    // apart.
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!pixels) return false;
    out.Width = pixels->w;
    out.Height = pixels->h;
    out.Pixels.resize(size_t(out.Width) * size_t(out.Height));
    for (int32_t y = 0; y < out.Height; ++y) {
        // Rows are found by the surface's pitch, as SDL may pad a row beyond its width times four
        // bytes. The mask clears the unused top byte, which would otherwise spoil the comparison
        // of whole values in PixelsDifferingFrom.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(pixels->pixels) + size_t(y) * size_t(pixels->pitch));
        for (int32_t x = 0; x < out.Width; ++x)
            out.Pixels[size_t(y) * size_t(out.Width) + size_t(x)] = row[x] & 0xFFFFFF;
    }
    SDL_FreeSurface(pixels);
    return true;
}

// Gives a prepare function for the starts here and for RenderProgramFrame; using one and the same
// for both keeps window and reference alike. The values are captured by copy because the function
// is called after this one has returned.
std::function<void(const std::string&)> WidgetFixturePrepare(
    int32_t width, int32_t height, const std::vector<std::string>& forms) {
    return [width, height, forms](const std::string& folder) {
        // The names are joined to folder directly, so folder must end with a slash. A failed
        // overlay is recorded as a test failure, but the preparation goes on.
        std::string why;
        EXPECT_TRUE(orbtest::LayModuleOverlay(folder + "Zyv", orbtest::fixture("widgets/module"),
                                              why, forms))
            << why;
        // Written after the overlay, whose Settings folder may bring a Display.opt too: the size
        // asked for must win. The file is replaced whole, so options not named here are gone from
        // it.
        std::ofstream(folder + "Zyv/Settings/Display.opt", std::ios::binary | std::ios::trunc)
            << "ScreenWidth = " << width << "\r\nScreenHeight = " << height
            << "\r\nWindowed = 1\r\nBorderless = 1\r\nFullScreen = 0\r\nCursor = "
               "Hardware\r\n";
    };
}

// True once the log holds the line that ends the loading. That doesn't mean that a frame has been
// drawn, so the callers ask for a tree before they look at the screen.
bool StartWidgetWindow(TWindowRun& run, const std::string& dumpFolder,
                       const std::function<void(const std::string&)>& prepare) {
    return run.Start(1920, 1080, 24, {},
                     {"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0",
                      "SDL_AUDIODRIVER=dummy", WidgetDumpEnv(dumpFolder)},
                     prepare) &&
           run.WaitForLog("Global Load Time:", std::chrono::seconds(180));
}

::testing::AssertionResult LooksLikeProgramFrame(
    const TShot& shot, const TPlace& window,
    const std::function<void(const std::string& folder)>& prepare, TShot* reference) {
    TShot frame;
    if (!RenderProgramFrame(prepare, frame))
        return ::testing::AssertionFailure() << "the off-screen frame could not be drawn";
    // PixelsDifferingFrom walks over the reference's size, so other sizes would compare the wrong
    // area; they are reported apart for a clearer message.
    if (frame.Width != window.Width || frame.Height != window.Height)
        return ::testing::AssertionFailure()
               << "the off-screen frame is " << frame.Width << " x " << frame.Height
               << ", the window " << window.Width << " x " << window.Height;
    const int64_t differing = PixelsDifferingFrom(shot, window, frame);
    // Handed over after the count, since the move empties frame, and before the verdict, so the
    // caller can save the reference of a failed comparison too.
    if (reference) *reference = std::move(frame);
    // Up to 5 pixels in a thousand may differ. A window of 1280 x 720 has 921600 pixels, so 4608
    // still pass and 4609 fail. Multiplying both sides avoids a rounded division.
    if (differing * 1000 > int64_t{window.Width} * window.Height * 5)
        return ::testing::AssertionFailure()
               << differing << " pixels differ from the off-screen frame";
    return ::testing::AssertionSuccess();
}

// The manifest is read on the first call and kept for the rest of the process, so the reference
// stays valid between calls. An unknown picture gives the empty entry, not an error.
const scengen::TManifestPicture& FixturePicture(const std::string& picture) {
    static const scengen::TPictureManifest manifest = [] {
        scengen::TPictureManifest m;
        std::string why;
        scengen::LoadPictureManifest(
            orbtest::fixture("widgets/module/") + scengen::PictureManifestFile, m, why);
        return m;
    }();
    static const scengen::TManifestPicture none;
    const scengen::TManifestPicture* p = scengen::FindManifestPicture(manifest, picture);
    return p ? *p : none;
}

uint32_t FixturePictureColour(const std::string& picture) {
    // The value for a picture without colours has its top byte set, so it equals no 0xRRGGBB pixel
    // and a comparison with it fails instead of matching by chance.
    const scengen::TManifestPicture& p = FixturePicture(picture);
    return p.Colours.empty() ? 0xFFFFFFFFu : p.Colours[0];
}

// dx and dy count from the widget's top left corner. The tree places widgets within the window and
// the shot covers the display, hence the window's place is added.
uint32_t WidgetPixel(const TShot& shot, const TPlace& window, const TDumpedWidget& widget,
                     int32_t dx, int32_t dy) {
    return shot.At(window.X + widget.X + dx, window.Y + widget.Y + dy);
}

bool StartWidgetRun(TWindowRun& run, const std::function<void(const std::string&)>& prepare,
                    const std::string& dumpFolder, TShot& shot) {
    // A black screen before the first frame is settled too: the tree is
    // written only after a frame drew the widgets, so the shot waits for it.
    TWidgetTree drawn;
    return StartWidgetWindow(run, dumpFolder, prepare) &&
           RequestWidgetTree(run, dumpFolder, drawn, std::chrono::seconds(60)) &&
           run.WaitForScreen(shot, std::chrono::seconds(60));
}

// Starts the program and clicks the main menu's continue button, with a wait for each stage. On
// true the log has reported the turn file as loaded; the game's own screen may still be on its
// way, so follow this with WaitForTree or a similar wait.
bool ContinueLastGame(TWindowRun& run, const std::string& dumpFolder,
                      const std::function<void(const std::string&)>& prepare, TPlace& place) {
    // The main menu drawn (a tree is answered only after a frame), then a
    // settled screen: a loaded machine may keep the loading splash, still,
    // on the screen for seconds after the start-up's last line, and a click
    // there finds no button to press.
    TShot shot;
    TWidgetTree menu;
    if (!StartWidgetWindow(run, dumpFolder, prepare) ||
        !WaitForTree(run, dumpFolder, menu,
                     [](const TWidgetTree& t) { return t.StateActive(stMainMenu); }) ||
        !run.WaitForScreen(shot, std::chrono::seconds(60)))
        return false;
    place = run.Window("ORB");
    int32_t x = 0, y = 0;
    if (!place.Found) return run.Why = "no window of the program", false;
    // The button's place is worked out from the form file in the run's own folder, so changes that
    // prepare made to that file are followed. The result is used directly as the point to click in
    // place.
    if (!ScreenButtonCentre(run.Folder(), "MainMenu@1280.fte", "ContinueGame", place, x, y))
        return run.Why = "no continue button in the main menu", false;
    return run.Click(place, x, y) && run.WaitForLog("Turn file loaded", std::chrono::seconds(180));
}

bool ContinueScreenFileGame(TWindowRun& run, const std::string& dumpFolder, const std::string& game,
                            TPlace& place) {
    // The last played game is set in prepare, before the program starts, because the continue
    // button offers no choice. The function holds game by reference, so it must not be kept beyond
    // this call.
    return ContinueLastGame(
        run, dumpFolder,
        [&game](const std::string& folder) {
            WriteScreenFileOptions(folder);
            SetLastPlayedGame(folder, game);
        },
        place);
}

// Counts the pixels that are not exactly equal, without a tolerance for near colours. The
// reference sets the size, and its corner is laid on the window's corner in the shot.
int64_t PixelsDifferingFrom(const TShot& shot, const TPlace& window, const TShot& reference) {
    int64_t differing = 0;
    for (int32_t y = 0; y < reference.Height; ++y)
        for (int32_t x = 0; x < reference.Width; ++x)
            differing += shot.At(window.X + x, window.Y + y) != reference.At(x, y);
    return differing;
}

// On false the reason is in Run.Why. The window is looked up after the first settled shot, and
// Place is needed by every later click or pixel test, so nothing else should be used before this
// returned true.
bool TWidgetCheck::Start(const std::function<void(const std::string&)>& prepare) {
    if (!StartWidgetRun(Run, prepare, Folder(), Shot)) return false;
    Place = Run.Window("ORB");
    if (!Place.Found) Run.Why = "the window ORB is not on the display";
    return Place.Found;
}

// name comes without its extension. The folder lies beside the program under test and is made when
// needed; an existing picture of that name is meant to be the older run's.
void TWidgetCheck::SaveShot(const std::string& name) const {
    const std::filesystem::path folder =
        std::filesystem::path(orbtest::OrbProgram()).parent_path() / "window-xvfb";
    std::filesystem::create_directories(folder);
    Shot.SavePng((folder / (name + ".png")).string());
}

::testing::AssertionResult TWidgetCheck::Stop() {
    // Asks the program to end by itself rather than killing it, so its orderly shutdown is tested
    // too. Any code but 0 is a failure, which includes the negative one of a program still running
    // after the wait.
    if (!Run.Signal(SIGTERM)) return ::testing::AssertionFailure() << "orb cannot be signalled";
    // Generous: under the sanitizers on a loaded machine the exit (leak
    // check included) takes well over ten seconds.
    const int code = Run.WaitExit(std::chrono::seconds(60));
    if (code != 0) return ::testing::AssertionFailure() << "orb ended with " << code;
    return ::testing::AssertionSuccess();
}

// The pointer leads into tree.Stacks and ends with the next request into that tree. Null when
// nothing is selected; the callers below that use it without a test run after viewAtRest, which
// requires a selection.
const TDumpedStack* SelectedStack(const TWidgetTree& tree) {
    for (const TDumpedStack& s : tree.Stacks)
        if (s.Selected) return &s;
    return nullptr;
}

// One line for a failure's message, to tell what the program showed when a wait gave up.
std::string TreeState(const TWidgetTree& tree) {
    std::string out = "status \"" + tree.Status + "\", picked " + std::to_string(tree.PickedUID) +
                      ", pointer " + std::to_string(tree.CursorX) + "," +
                      std::to_string(tree.CursorY);
    if (const TDumpedStack* s = SelectedStack(tree)) out += ", selected " + s->Name;
    return out;
}

namespace {

// Waits until the map's view has come to rest on the selected stack: two
// trees at least a few frames apart showing the same view and selection.
// A loaded machine draws the new selection a frame or more before the view
// has moved to it, so what is in view is judged only once it rests; a key
// the display repeats while the machine is slow may choose another stack
// meanwhile, which the wait then follows. False with the reason in run.Why.
bool viewAtRest(TWindowRun& run, const std::string& folder, TWidgetTree& tree) {
    constexpr int32_t apart = 3;
    const auto selected = [](const TWidgetTree& t) {
        const TDumpedStack* s = SelectedStack(t);
        // -1 stands for no selection, so two trees without one compare as equal; the test for 0 or
        // more further down keeps that from counting as rest.
        return s ? s->UID : -1;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    TWidgetTree last = tree;
    while (std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!RequestWidgetTree(run, folder, tree, std::chrono::seconds(60))) return false;
        // last stays as it is while too few frames have passed, so the distance adds up: with last
        // at frame 100, trees of frames 101 and 102 are skipped and that of 103 is compared. A
        // changed selection isn't skipped but becomes the new starting point at once.
        if (tree.Frame < last.Frame + apart && selected(tree) == selected(last)) continue;
        if (selected(tree) >= 0 && selected(tree) == selected(last) && tree.ViewX == last.ViewX &&
            tree.ViewY == last.ViewY && tree.Zoom == last.Zoom &&
            tree.MapRegions == last.MapRegions)
            return true;
        // Something still moved, so the comparison starts again from this tree; a view that moves
        // slowly is thus measured against its latest place, not its first.
        last = tree;
    }
    run.Why = "the map's view never came to rest";
    return false;
}

}  // namespace

// Presses "r" to go from stack to stack until done accepts the tree. done is called with a
// selection present and the view at rest, so it may use SelectedStack without a test for null. On
// false tree holds the last answer and run.Why the reason.
bool SelectLandStackUntil(TWindowRun& run, const std::string& folder, const TPlace& window,
                          const std::function<bool(const TWidgetTree&)>& done, TWidgetTree& tree,
                          int32_t presses) {
    int32_t previous = -1;
    for (int32_t press = 0; press < presses; ++press) {
        if (!run.Key(window, window.Width / 2, window.Height / 2, "r")) return false;
        // The selection must differ from that of the press before, or a tree drawn before the key
        // arrived would be judged twice. The first press accepts any selection, as previous is -1.
        // If a press can't change the selection, this wait runs out and the search fails.
        if (!WaitForTree(run, folder, tree, [&](const TWidgetTree& t) {
                const TDumpedStack* s = SelectedStack(t);
                return s && s->UID != previous;
            }))
            return false;
        if (!viewAtRest(run, folder, tree)) return false;
        // Read after the view rests, not from the wait above: a repeated key may have moved the
        // selection on, and the next press must be compared with where it really stands.
        previous = SelectedStack(tree)->UID;
        if (done(tree)) return true;
    }
    run.Why = "the stack sought was never selected";
    return false;
}

bool SelectLandStackNamed(TWindowRun& run, const std::string& folder, const TPlace& window,
                          const std::string& name, TWidgetTree& tree) {
    if (SelectLandStackUntil(
            run, folder, window,
            [&name](const TWidgetTree& t) { return SelectedStack(t)->Name == name; }, tree, 60))
        return true;
    // Rewords just the reason for having run out of presses, recognised by its exact text in
    // SelectLandStackUntil; change the two together. Other reasons, such as a program that ended,
    // pass through as they are.
    if (run.Why == "the stack sought was never selected") run.Why = name + " was never selected";
    return false;
}

// Offers points of the region's rectangle with nothing else of the tree on them, the nearest to
// its middle first. That the region itself lies under a point is not known here; PointNamingRegion
// finds out by the tooltip. Empty when everything is covered or out of view.
std::vector<TWindowPoint> BareRegionPoints(const TWidgetTree& tree, const TDumpedRegion& region,
                                           const TPlace& window) {
    const auto inside = [](int32_t x, int32_t y, int32_t left, int32_t top, int32_t width,
                           int32_t height) {
        return x >= left && y >= top && x < left + width && y < top + height;
    };
    // Most rectangles are widened by a margin, so a point beside a counter or window isn't taken
    // for bare: a stack at 100 with width 20 covers from 92 up to 127.
    const auto covered = [&](int32_t x, int32_t y) {
        for (const auto& sc : tree.Screens)
            if (sc.Width > 0 && inside(x, y, sc.X - 4, sc.Y - 4, sc.Width + 8, sc.Height + 8))
                return true;
        for (const auto& s : tree.Stacks)
            if (inside(x, y, s.X - 8, s.Y - 8, s.Width + 16, s.Height + 16)) return true;
        for (const auto& s : tree.Structures)
            if (inside(x, y, s.X - 8, s.Y - 8, s.Width + 16, s.Height + 16)) return true;
        for (const auto& p : tree.Parts)
            if (inside(x, y, p.X, p.Y, p.Width, p.Height)) return true;
        // A window's entries may reach past its backdrop.
        for (const auto& e : tree.Elements)
            if (inside(x, y, e.X - 4, e.Y - 4, e.Width + 8, e.Height + 8)) return true;
        return false;
    };
    std::vector<TWindowPoint> points;
    for (int32_t i = 1; i < 8; ++i)
        for (int32_t j = 1; j < 8; ++j) {
            // A grid of seven by seven points that leaves out the rectangle's edges: a region at
            // 100 with width 80 is tried at 110, 120 and so on up to 170.
            const int32_t x = region.X + region.Width * i / 8, y = region.Y + region.Height * j / 8;
            // Keeps 8 pixels from the sides and the bottom and 50 from the top of the window. A
            // region partly out of view still gives its points within these limits.
            if (x < 8 || y < 50 || x >= window.Width - 8 || y >= window.Height - 8) continue;
            if (!covered(x, y)) points.push_back({x, y});
        }
    const int32_t cx = region.X + region.Width / 2, cy = region.Y + region.Height / 2;
    // Sorted by the sum of the distances across and down. Points equally far from the middle come
    // in no fixed order.
    std::sort(points.begin(), points.end(), [&](const auto& a, const auto& b) {
        return std::abs(a.X - cx) + std::abs(a.Y - cy) < std::abs(b.X - cx) + std::abs(b.Y - cy);
    });
    return points;
}

// Tries the bare points one after another until the tooltip holds the region's name. tree must be
// current on entry, as the points are worked out from it once, and it is then overwritten: region
// must therefore be a copy and not an entry of that same tree.
bool PointNamingRegion(TWindowRun& run, const std::string& folder, const TPlace& window,
                       const TDumpedRegion& region, TWidgetTree& tree, TWindowPoint& point) {
    const auto names = [&region](const TWidgetTree& t) {
        return t.Tip.Shown && t.Tip.Text.find(region.Name) != std::string::npos;
    };
    for (const TWindowPoint& p : BareRegionPoints(tree, region, window)) {
        if (!PointerTo(run.Display(), window.X + p.X, window.Y + p.Y)) return false;
        // Any tooltip will do at this stage; whether it is the region's is judged below. If none
        // appears at a point, the search ends there with the wait's reason.
        const auto here = [&p](const TWidgetTree& t) {
            return t.CursorX == p.X && t.CursorY == p.Y && t.Tip.Shown;
        };
        if (!WaitForTree(run, folder, tree, here)) return false;
        // The tooltip of what the pointer rested on before may still show
        // for a few slow frames: give the region's a moment to replace it,
        // 8 s and 60 frames at least (a loaded machine draws few frames in
        // 8 s), 60 s at most.
        const auto start = std::chrono::steady_clock::now();
        const int32_t startFrame = tree.Frame;
        const auto waiting = [&] {
            const auto now = std::chrono::steady_clock::now();
            if (now >= start + std::chrono::seconds(60)) return false;
            // Goes on until both 8 seconds and 60 frames are over. At 5 frames a second, 8 seconds
            // bring just 40 frames, so the wait lasts about 12 seconds; at 60 frames a second it
            // ends after 8.
            return now < start + std::chrono::seconds(8) || tree.Frame < startFrame + 60;
        };
        while (!names(tree) && waiting()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (!RequestWidgetTree(run, folder, tree, std::chrono::seconds(60))) return false;
        }
        if (names(tree) && tree.CursorX == p.X && tree.CursorY == p.Y) {
            point = p;
            return true;
        }
    }
    run.Why = "no bare point of " + region.Name + " shows its tooltip";
    return false;
}

// Searches the folders below as well and compares the name with its case. With several files of
// that name the first one met counts, in no fixed order. An empty text means not found, or a
// folder that can't be opened.
std::string FindProgramFile(const std::string& programFolder, const std::string& name) {
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(programFolder, ec))
        if (e.path().filename() == name) return e.path().string();
    return std::string();
}

// Polls every 200 ms for up to a minute, looking for the file anew each time as it may not exist
// yet. The closing "{/Faction}" is taken as the sign that the file is written to its end. On false
// text may hold an unfinished file.
bool ReadSavedOrderFile(const std::string& programFolder, const std::string& name,
                        std::string& text) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        const std::string path = FindProgramFile(programFolder, name);
        if (!path.empty() && plat::readFile(path, text) &&
            text.find("{/Faction}") != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

// Gives one entry for each outermost group block; a group nested in another counts as lines of the
// outer one. The line numbers used below count from 0, the "{Group}" line itself.
std::vector<TSavedGroup> SavedGroups(const std::string& orderFile) {
    // Each group block's lines, trimmed: its integers first (line 4 the
    // region it stands in, line 10 the one it goes to), then its texts
    // (line 36 the name, 39 the special orders).
    std::vector<TSavedGroup> groups;
    std::vector<std::string> block;
    int32_t depth = 0;
    bool open = false;
    for (size_t at = 0; at < orderFile.size();) {
        size_t end = orderFile.find('\n', at);
        if (end == std::string::npos) end = orderFile.size();
        std::string line = orderFile.substr(at, end - at);
        at = end + 1;
        const size_t first = line.find_first_not_of(" \t\r");
        const size_t last = line.find_last_not_of(" \t\r");
        // A blank line becomes an empty text but stays in the block, because the fields are found
        // by their line number.
        line = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
        if (line == "{Group}" && !open) {
            open = true;
            depth = 0;
            block.clear();
        }
        if (!open) continue;
        block.push_back(line);
        if (line == "{Group}") ++depth;
        // The depth goes down just on a closing line, as the first test ends the expression
        // otherwise. An outer and an inner opening bring it to 2, the inner close to 1, and the
        // outer close to 0, which completes the block.
        if (line != "{/Group}" || --depth != 0) continue;
        open = false;
        if (block.size() < 41) continue;
        TSavedGroup g;
        // atoi gives 0 for a text that is no number, so a region of 0 may also mean a line that
        // held something else.
        g.Region = std::atoi(block[4].c_str());
        g.Destination = std::atoi(block[10].c_str());
        g.Name = block[36];
        g.Orders = block[39];
        // Counts the lines that read exactly "{Unit}" anywhere in the block, so the units of a
        // nested group are included.
        g.Units = static_cast<int32_t>(std::count(block.begin(), block.end(), "{Unit}"));
        groups.push_back(g);
    }
    return groups;
}

}  // namespace xscreen
