// The shipped demo played from its first screen to the quit, as a person
// plays it with the mouse, at the smallest and the largest width the demo
// is made for: a new game on a chosen side, its capital found, a stack
// selected, moved and split, a unit raised, the orders saved by the top
// bar's button, the turn ended by its button and what it brought seen, the
// game saved again, loaded from the saved-game browser with its orders,
// and the program left through its quit question. Every step keeps a
// screenshot in the build folder and is read back from the widget dump: no
// raw key, unfilled marker or placeholder is drawn, no text runs out of its
// box or over another, and the whole session logs no error. The planted
// demo shows that each of the three checks fails.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "shell/DemoShots.h"
#include "shell/ModuleOverlay.h"
#include "shell/PlayChecks.h"
#include "shell/UGameStates.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/DemoTexts.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The generations of the demo's interface: the widget set's forms, which
// the demo ships, and the older screen files (a variant of the module).
enum class TGeneration { Widgets, Screens };

struct TPlayCase {
    int32_t Width, Height;
    TGeneration Generation;
};

std::string playName(const TPlayCase& c) {
    return std::to_string(c.Width) + "x" + std::to_string(c.Height) +
           (c.Generation == TGeneration::Widgets ? "Widgets" : "Screens");
}

// The scenario and the side the new game plays: the advanced demo, whose
// powers each hold a capital, on the riders' side (its portrait).
constexpr const char* ptScenario = "Demo (advanced)";
constexpr const char* ptSide = "KSH";
constexpr const char* ptSideName = "Keshan";
constexpr const char* ptSideButton = "btnSide1";
constexpr const char* ptCapital = "Yurtfield";

// The window's options: the size of the case, as a person's Display.opt
// says it (no border: the display has no window manager to draw one).
void writeDisplay(const std::string& folder, const TPlayCase& c) {
    std::ofstream(folder + "Zyv/Settings/Display.opt", std::ios::binary | std::ios::trunc)
        << "ScreenWidth = " << c.Width << "\r\nScreenHeight = " << c.Height
        << "\r\nWindowed = 1\r\nBorderless = 1\r\nFullScreen = 0\r\nCursor = Hardware\r\n";
}

std::string caption(const xscreen::TWidgetTree& t, const std::string& name) {
    const xscreen::TDumpedWidget* w = t.Find(name);
    return w ? w->Caption : std::string();
}

// A widget a person can click: in the tree, visible, drawn in its state,
// inside the window.
bool clickable(const xscreen::TWidgetTree& t, const std::string& name, const xscreen::TPlace& w) {
    const xscreen::TDumpedWidget* b = t.Find(name);
    return b && b->Visible && b->Active && b->X >= 0 && b->Y >= 0 && b->X + b->Width <= w.Width &&
           b->Y + b->Height <= w.Height;
}

bool lineInLog(const std::string& log, const std::string& what) {
    return log.find(what) != std::string::npos;
}

// The error lines of the main log.
std::vector<std::string> errorLines(const std::string& log) {
    std::vector<std::string> found;
    for (const std::string& line : plat::splitLines(log))
        if (line.find("[Error") != std::string::npos || line.find("[Critical") != std::string::npos)
            found.push_back(line);
    return found;
}

// One playthrough: the program on its virtual display, the steps' shots
// and findings, the checks each step runs.
class TPlay {
public:
    TPlay(const TPlayCase& c, std::function<void(const std::string&)> plant = {},
          const std::string& shots = {})
        : case_(c), plant_(std::move(plant)) {
        shots_ = fs::path(orbtest::OrbProgram()).parent_path() / "playthrough" /
                 (shots.empty() ? playName(c) : shots);
        fs::remove_all(shots_);
        fs::create_directories(shots_);
        placeholders_ = orbtest::PlaceholderTexts(std::string(ORB_MODULES_DIR) + "/Zyv");
        rows_ = orbtest::TableRows(std::string(ORB_MODULES_DIR) + "/Zyv");
    }

    // The session's main log beside its shots, for a person to read.
    ~TPlay() { std::ofstream(shots_ / "main-log.txt", std::ios::binary) << run.MainLog(); }

    bool Start() {
        const auto prepare = [this](const std::string& folder) {
            writeDisplay(folder, case_);
            if (case_.Generation == TGeneration::Screens) {
                std::string why;
                if (!orbtest::LayModuleOverlay(folder + "Zyv", orbtest::fixture("screenfile"), why))
                    ADD_FAILURE() << why;
            }
            if (plant_) plant_(folder);
        };
        if (!run.Start(case_.Width, case_.Height, 24, {},
                       {"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0",
                        "SDL_AUDIODRIVER=dummy", xscreen::WidgetDumpEnv(dump.path())},
                       prepare))
            return false;
        // The first screen, while the module loads.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(180);
        bool kept = false;
        while (!lineInLog(run.MainLog(), "Global Load Time:")) {
            if (std::chrono::steady_clock::now() > until) return run.Why = "no start-up", false;
            xscreen::TShot s;
            if (!kept && xscreen::GrabRoot(run.Display(), s) && !(s == run.Before())) {
                s.SavePng((shots_ / "00-first-screen.png").string());
                kept = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        place = run.Window("ORB");
        if (!place.Found) return run.Why = "no window of the program", false;
        return true;
    }

    // The tree once it meets the condition, then its steady screen kept as
    // the step's shot, and the step's checks on what that frame shows.
    bool Step(const std::string& name,
              const std::function<bool(const xscreen::TWidgetTree&)>& done) {
        if (!xscreen::WaitForSteadyScreen(run, dump.path(), tree, shot, done)) {
            // What the screen showed instead, for a person to look at.
            const std::string why = run.Why;
            xscreen::TShot now;
            if (xscreen::GrabRoot(run.Display(), now))
                now.SavePng(
                    (shots_ / (twoDigits(steps_ + 1) + "-" + name + "-failed.png")).string());
            if (xscreen::RequestWidgetTree(run, dump.path(), tree))
                fs::copy_file(dump.path() + "/widgets.txt",
                              shots_ / (twoDigits(steps_ + 1) + "-" + name + "-failed.txt"),
                              fs::copy_options::overwrite_existing);
            return failed(name, why + "; " + xscreen::TreeState(tree));
        }
        shot.SavePng((shots_ / (twoDigits(++steps_) + "-" + name + ".png")).string());
        fs::copy_file(dump.path() + "/widgets.txt",
                      shots_ / (twoDigits(steps_) + "-" + name + ".txt"),
                      fs::copy_options::overwrite_existing);
        for (const std::string& f : playcheck::RawTexts(tree, placeholders_))
            raw.push_back(name + ": " + f);
        for (const std::string& f : playcheck::OverflowingTexts(tree, place.Width, place.Height))
            overflowing.push_back(name + ": " + f);
        return true;
    }

    bool Press(const std::string& widget,
               const std::function<bool(const xscreen::TWidgetTree&)>& then) {
        if (!xscreen::WaitForTree(run, dump.path(), tree, [&](const xscreen::TWidgetTree& t) {
                return clickable(t, widget, place);
            }))
            return failed(widget, "is not drawn where a person can click it: " + run.Why);
        const auto held = [](const xscreen::TWidgetTree& t) { return (t.Buttons & 1) != 0; };
        if (!xscreen::PressWidget(run, dump.path(), place, widget, held))
            return failed(widget, run.Why);
        if (!xscreen::WaitForTree(run, dump.path(), tree, then)) {
            const std::string why = run.Why;
            xscreen::TShot now;
            if (xscreen::GrabRoot(run.Display(), now))
                now.SavePng(
                    (shots_ / (twoDigits(steps_ + 1) + "-" + widget + "-failed.png")).string());
            return failed(widget, "did not do its work: " + why + "; " + xscreen::TreeState(tree) +
                                      "; tooltip " + tree.Tip.Text);
        }
        return true;
    }

    bool failed(const std::string& step, const std::string& why) {
        run.Why = step + ": " + why;
        return false;
    }

    static std::string twoDigits(int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

    // The first language's text of a key of the demo's tables.
    std::string text(const std::string& key) const {
        for (const orbtest::TTableRow& r : rows_)
            if (r.Key == key) return r.Text;
        return key;
    }

    TPlayCase case_;
    std::function<void(const std::string&)> plant_;
    orbtest::TempDir dump;
    xscreen::TWindowRun run;
    xscreen::TPlace place;
    xscreen::TWidgetTree tree;
    xscreen::TShot shot;
    fs::path shots_;
    std::set<std::string> placeholders_;
    std::vector<orbtest::TTableRow> rows_;
    int32_t steps_ = 0;
    std::vector<std::string> raw, overflowing;
};

const auto inState = [](int32_t s) {
    return [s](const xscreen::TWidgetTree& t) { return t.StateActive(s); };
};

// The first rows of a list form whose label holds the text; 0 when none.
int32_t ptRowHolding(const xscreen::TWidgetTree& t, const std::string& form,
                     const std::string& text) {
    for (int32_t n = 1; n <= 10; ++n)
        if (caption(t, form + ".lbFile" + std::to_string(n)).find(text) != std::string::npos)
            return n;
    return 0;
}

// Main menu to the map of a new game of the demo scenario on the chosen
// side: its details and sides shown, GO waiting for a side.
bool newGame(TPlay& p) {
    if (!p.Step("main-menu", [](const xscreen::TWidgetTree& t) {
            const xscreen::TDumpedWidget* menu = t.Find("GUIMainMenu");
            return t.StateActive(stMainMenu) && menu && menu->Visible && menu->Active;
        }))
        return false;
    if (!p.Press("GUIMainMenu.btnNewGame", inState(stGUINewScen))) return false;
    if (!p.Step("chooser", [](const xscreen::TWidgetTree& t) {
            return ptRowHolding(t, "GUINewScen", ptScenario) > 0;
        }))
        return false;
    const std::string row =
        "GUINewScen.btnFile" + std::to_string(ptRowHolding(p.tree, "GUINewScen", ptScenario));
    const auto detailed = [](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedWidget* side = t.Find("GUINewScen.lbSelectSide");
        return caption(t, "GUINewScen.lbScenChoosen").find(ptScenario) != std::string::npos &&
               caption(t, "GUINewScen.lbDesc").size() > 10 && side && side->Visible;
    };
    if (!p.Press(row, detailed) || !p.Step("chooser-details", detailed)) return false;
    // GO waits for a side: it shows its greyed picture until one is chosen.
    const auto shows = [&p](const std::string& widget, const std::string& picture) {
        const xscreen::TDumpedWidget* w = p.tree.Find(widget);
        return w && xscreen::ShowsDemoPicture(p.shot, p.place, w->X, w->Y, picture);
    };
    if (!shows("GUINewScen.btnGO", "ChooserGOOff.png"))
        return p.failed("chooser", "GO starts a game before a side is chosen");
    const auto chosen = [](const xscreen::TWidgetTree& t) {
        return caption(t, "GUINewScen.lbSelectSide").find(ptSideName) != std::string::npos;
    };
    if (!p.Press(std::string("GUINewScen.") + ptSideButton, chosen) ||
        !p.Step("chooser-side", chosen))
        return false;
    if (!shows("GUINewScen.btnGO", "ChooserGO.png"))
        return p.failed("chooser", "GO is not offered once a side is chosen");
    if (!p.Press("GUINewScen.btnGO", inState(stMilitary))) return false;
    return p.Step("new-game", [](const xscreen::TWidgetTree& t) {
        return t.StateActive(stMilitary) && !t.StateActive(stGUINewScen) && !t.Player.empty();
    });
}

// The capital: the top left bar's banner brings the map to it; the view
// then shows the capital's region and the player's stacks there.
bool findCapital(TPlay& p, const std::string& capital) {
    const auto shown = [&capital](const xscreen::TWidgetTree& t) {
        for (const xscreen::TDumpedRegion& r : t.Regions)
            if (r.Name == capital) return true;
        return false;
    };
    if (!p.Press("GUITopLeft.btn_Flag", shown))
        return p.failed("capital", capital + " does not come into view: " + p.run.Why);
    return p.Step("capital", shown);
}

const xscreen::TDumpedRegion* regionNamed(const xscreen::TWidgetTree& t, const std::string& name) {
    for (const xscreen::TDumpedRegion& r : t.Regions)
        if (r.Name == name) return &r;
    return nullptr;
}

std::string statesOf(const xscreen::TWidgetTree& t) {
    std::string text;
    for (const int32_t s : t.States) text += std::to_string(s) + " ";
    return text;
}

// A point of the window that no screen file's window and no form covers.
bool bare(const xscreen::TWidgetTree& t, const xscreen::TPlace& w, int32_t x, int32_t y) {
    const auto inside = [x, y](int32_t left, int32_t top, int32_t width, int32_t height) {
        return x >= left && y >= top && x < left + width && y < top + height;
    };
    if (!inside(0, 0, w.Width, w.Height)) return false;
    for (const xscreen::TDumpedScreen& s : t.Screens)
        if (s.Width > 8 && inside(s.X, s.Y, s.Width, s.Height)) return false;
    for (const xscreen::TDumpedWidget& f : t.Widgets)
        if (f.Kind == "TOrbMainForm" && f.Visible && f.Active &&
            inside(f.X, f.Y, f.Width, f.Height))
            return false;
    return true;
}

// The number of units the stack panel's title counts ("Arban (3 Units, ...").
int32_t titleUnits(const xscreen::TWidgetTree& t) {
    const std::string title = caption(t, "GUIStackPanel.lbArmyTitle");
    const size_t open = title.find(" (");
    return open == std::string::npos ? 0 : std::atoi(title.c_str() + open + 2);
}

// The region the stack panel's title names the stack in: after its " - ".
std::string titleRegion(const xscreen::TWidgetTree& t) {
    const std::string title = caption(t, "GUIStackPanel.lbArmyTitle");
    const size_t dash = title.rfind(" - ");
    return dash == std::string::npos ? std::string() : title.substr(dash + 3);
}

// A stack of the player's in view by a press on its counter (clear of the
// bars and of the panels it opens at the bottom): the stack panel opens on
// it; then the panel's tabs of the stacks there, until one of two units at
// least is selected (one of them is split off later). Its tab is kept: a
// tab is dragged as its stack is.
bool selectStack(TPlay& p, int32_t& tab, std::string& region) {
    // The list of messages a turn may open with lies over the map: a person
    // closes it before looking for a stack.
    if (p.tree.StateActive(stGUIMsgCat) &&
        !p.Press("GUIMsgCat.btnClose",
                 [](const xscreen::TWidgetTree& t) { return !t.StateActive(stGUIMsgCat); }))
        return false;
    std::vector<xscreen::TDumpedStack> candidates;
    for (const xscreen::TDumpedStack& s : p.tree.Stacks) {
        const int32_t x = s.X + s.Width / 2, y = s.Y + s.Height / 2;
        if (!s.Own || !bare(p.tree, p.place, x, y)) continue;
        bool known = false;
        for (const xscreen::TDumpedStack& c : candidates)
            known = known || (c.X == s.X && c.Y == s.Y);
        if (!known) candidates.push_back(s);
    }
    const auto held = [](const xscreen::TWidgetTree& t) { return (t.Buttons & 1) != 0; };
    std::string seen;
    for (const xscreen::TDumpedStack& own : candidates) {
        const auto opened = [](const xscreen::TWidgetTree& t) {
            return t.StateActive(stGUIStackPanel) && titleUnits(t) > 0;
        };
        if (!xscreen::PressAt(p.run, p.dump.path(), p.place, own.X + own.Width / 2,
                              own.Y + own.Height / 2, held) ||
            !xscreen::WaitForTree(p.run, p.dump.path(), p.tree, opened))
            return p.failed("select", p.run.Why + "; " + xscreen::TreeState(p.tree) + "; states " +
                                          statesOf(p.tree));
        for (int32_t k = 0; k < 12; ++k) {
            const std::string name = "GUIStackPanel.btnTab" + std::to_string(k);
            if (!clickable(p.tree, name, p.place) ||
                caption(p.tree, "GUIStackPanel.lbTab" + std::to_string(k)).find_first_not_of(' ') ==
                    std::string::npos)
                break;
            // Stacks of one place may share a title: the panel is read
            // once the press has settled.
            if (!p.Press(name, opened) ||
                !xscreen::WaitForSteadyScreen(p.run, p.dump.path(), p.tree, p.shot, opened))
                return false;
            seen += "\n  " + std::to_string(own.X) + "," + std::to_string(own.Y) + " tab " +
                    std::to_string(k) + ": " + caption(p.tree, "GUIStackPanel.lbArmyTitle");
            if (titleUnits(p.tree) >= 2 && clickable(p.tree, "GUIStackPanel.btnUnit1", p.place)) {
                tab = k;
                region = titleRegion(p.tree);
                const std::string title = caption(p.tree, "GUIStackPanel.lbArmyTitle");
                return p.Step("select", [&title](const xscreen::TWidgetTree& t) {
                    return t.StateActive(stGUIStackPanel) &&
                           caption(t, "GUIStackPanel.lbArmyTitle") == title;
                });
            }
        }
    }
    return p.failed("select", "no stack of the player's in view holds two units:" + seen);
}

// A region in view other than the one given, with a bare point its tooltip
// names.
bool bareRegionPoint(TPlay& p, const std::string& avoid, xscreen::TDumpedRegion& region,
                     xscreen::TWindowPoint& point) {
    // The demo's waters (GameData/Terrains/Water): a land stack marches on land.
    const std::set<int32_t> waters = {1, 2, 3, 4, 13, 22};
    const std::vector<xscreen::TDumpedRegion> regions = p.tree.Regions;
    for (const xscreen::TDumpedRegion& r : regions) {
        if (r.Name == avoid || r.Name.empty() || waters.count(r.Terrain)) continue;
        // A land the selected stack can reach: its tooltip counts the days.
        const bool named =
            xscreen::PointNamingRegion(p.run, p.dump.path(), p.place, r, p.tree, point);
        if (named && (!p.tree.StateActive(stGUIStackPanel) ||
                      p.tree.Tip.Text.find(p.text("strCostForThisRegion")) != std::string::npos)) {
            region = r;
            return true;
        }
    }
    return p.failed("target", "no region in view the stack can reach: " + p.run.Why);
}

// The selected stack's tab dragged onto another region: the panel's title
// names where it marches.
bool moveStack(TPlay& p, int32_t tab, const std::string& from, std::string& to) {
    xscreen::TDumpedRegion target;
    xscreen::TWindowPoint point;
    if (!bareRegionPoint(p, from, target, point)) return false;
    to = target.Name;
    if (!xscreen::DragWidgetOnto(p.run, p.dump.path(), p.place,
                                 "GUIStackPanel.btnTab" + std::to_string(tab), point))
        return p.failed("move", p.run.Why);
    const std::string dest = " > " + to;
    return p.Step("move", [&dest](const xscreen::TWidgetTree& t) {
        return t.StateActive(stGUIStackPanel) &&
               caption(t, "GUIStackPanel.lbArmyTitle").find(dest) != std::string::npos;
    });
}

// The second unit's portrait of the stack panel dragged onto a region: the
// unit leaves as a stack of its own, selected, marching there.
bool splitStack(TPlay& p, const std::string& from, std::string& to) {
    if (!clickable(p.tree, "GUIStackPanel.btnUnit1", p.place) || titleUnits(p.tree) < 2)
        return p.failed("split", "the stack panel shows no second unit to split off");
    xscreen::TDumpedRegion target;
    xscreen::TWindowPoint point;
    if (!bareRegionPoint(p, from, target, point)) return false;
    to = target.Name;
    if (!xscreen::DragWidgetOnto(p.run, p.dump.path(), p.place, "GUIStackPanel.btnUnit1", point))
        return p.failed("split", p.run.Why);
    const std::string dest = " > " + to;
    return p.Step("split", [&dest](const xscreen::TWidgetTree& t) {
        return t.StateActive(stGUIStackPanel) && titleUnits(t) == 1 &&
               caption(t, "GUIStackPanel.lbArmyTitle").find(dest) != std::string::npos;
    });
}

// The top left bar's production button, then the first card of the
// recruitment panel that the treasury pays for (its plate white, not red)
// dragged onto the capital: its pool holds one unit fewer, and the new unit
// (its own stack) is in the saved orders.
bool recruit(TPlay& p, const std::string& capital) {
    const auto open = [](const xscreen::TWidgetTree& t) {
        return t.StateActive(stGUIRecruitPanel) &&
               caption(t, "GUIRecruitPanel.lbPanelTitle").find("(@") != std::string::npos;
    };
    if (!p.Press("GUITopLeft.btn_act_ToProduction", open) || !p.Step("recruit-panel", open))
        return false;
    int32_t card = -1;
    for (int32_t c = 0; c < 10 && card < 0; ++c) {
        const xscreen::TDumpedWidget* plate =
            p.tree.Find("GUIRecruitPanel.btnUnitPlate" + std::to_string(c));
        if (plate && plate->Visible &&
            std::atoi(caption(p.tree, "GUIRecruitPanel.lbUnit_FP" + std::to_string(c)).c_str()) >
                0 &&
            xscreen::ShowsDemoPicture(p.shot, p.place, plate->X, plate->Y,
                                      "single_unit_back_white.png"))
            card = c;
    }
    if (card < 0) return p.failed("recruit", "the treasury pays for no card of the panel");
    const std::string fp = "GUIRecruitPanel.lbUnit_FP" + std::to_string(card);
    const std::string name = caption(p.tree, "GUIRecruitPanel.lbUnit" + std::to_string(card));
    const int32_t before = std::atoi(caption(p.tree, fp).c_str());
    const xscreen::TDumpedRegion* region = regionNamed(p.tree, capital);
    if (!region) return p.failed("recruit", capital + " is not in view");
    const xscreen::TDumpedRegion city = *region;
    xscreen::TWindowPoint point;
    if (!xscreen::PointNamingRegion(p.run, p.dump.path(), p.place, city, p.tree, point))
        return p.failed("recruit", "no bare point of " + capital + ": " + p.run.Why);
    if (!xscreen::DragWidgetOnto(p.run, p.dump.path(), p.place,
                                 "GUIRecruitPanel.btnUnit" + std::to_string(card), point))
        return p.failed("recruit", p.run.Why);
    // One unit fewer in the pool, or the card gone with the pool's last.
    return p.Step("recruit", [&](const xscreen::TWidgetTree& t) {
        return t.StateActive(stGUIRecruitPanel) &&
               (std::atoi(caption(t, fp).c_str()) == before - 1 ||
                caption(t, "GUIRecruitPanel.lbUnit" + std::to_string(card)) != name);
    });
}

// The top right bar's save button: the status line says where the orders
// went, and the file is there.
bool save(TPlay& p, const std::string& name, std::string& orderFile) {
    const auto said = [](const xscreen::TWidgetTree& t) {
        return t.StateActive(stGUIStatusMsg) && t.Status.find(".ord") != std::string::npos;
    };
    if (!p.Press("GUITopRight.btn_act_SaveTurn", said) || !p.Step(name, said)) return false;
    // The line names the file below the user's folder.
    const size_t at = p.tree.Status.find("Zyv/Saves/");
    if (at == std::string::npos)
        return p.failed(name, "the status line names no saved file: " + p.tree.Status);
    std::string shown = p.tree.Status.substr(at);
    shown = shown.substr(0, shown.find(".ord") + 4);
    orderFile = p.run.Folder() + shown;
    if (!fs::exists(orderFile)) return p.failed(name, "no file " + orderFile);
    return true;
}

// The top right bar's end-turn button, the recruitment panel closed first
// (its button again) so that the bar of the messages shows: the turn is
// resolved, day by day, and the next one begins with its date and the
// turn's messages.
bool endTurn(TPlay& p) {
    if (p.tree.StateActive(stGUIRecruitPanel) &&
        !p.Press("GUITopLeft.btn_act_ToProduction",
                 [](const xscreen::TWidgetTree& t) { return !t.StateActive(stGUIRecruitPanel); }))
        return false;
    const int32_t turn = p.tree.Turn;
    const auto resolving = [turn](const xscreen::TWidgetTree& t) {
        return t.Day > 0 || t.Turn > turn;
    };
    if (!p.Press("GUITopRight.btn_act_EndTurn", resolving)) return false;
    // The days of the turn move the counters: a shot of one of them, not
    // of a steady screen.
    if (p.tree.Turn == turn) {
        xscreen::TShot now;
        if (xscreen::GrabRoot(p.run.Display(), now))
            now.SavePng(
                (p.shots_ / (TPlay::twoDigits(++p.steps_) + "-turn-resolving.png")).string());
    }
    return p.Step("turn-ended", [turn](const xscreen::TWidgetTree& t) {
        return t.Turn == turn + 1 && t.Day == 0 && t.StateActive(stMilitary) &&
               (t.StateActive(stGUIMsgBar) || t.StateActive(stGUIMsgCat));
    });
}

// What the turn brought: the message bar's first category that holds
// messages opens the list of the turn's messages; the first icon of the
// messages that wait to be read opens its report, closed again by a press
// on its close button.
bool turnMessages(TPlay& p) {
    const auto listed = [](const xscreen::TWidgetTree& t) {
        return t.StateActive(stGUIMsgCat) &&
               caption(t, "GUIMsgCat.lbMsg1").find_first_not_of(' ') != std::string::npos;
    };
    if (!p.tree.StateActive(stGUIMsgCat)) {
        int32_t category = 0;
        for (int32_t n = 1; n <= 6 && category == 0; ++n)
            if (std::atoi(caption(p.tree, "GUIMsgBar.btnNumMsg" + std::to_string(n)).c_str()) > 0)
                category = n;
        if (category == 0) return p.failed("messages", "the bar counts no message of the turn");
        if (!p.Press("GUIMsgBar.btnMsgCat" + std::to_string(category), listed)) return false;
    }
    if (!p.Step("messages", listed)) return false;
    const std::vector<int32_t> before = p.tree.States;
    const auto opened = [&before](const xscreen::TWidgetTree& t) {
        for (const int32_t s : t.States)
            if (std::find(before.begin(), before.end(), s) == before.end() && s != stGUITooltip &&
                s != stGUIStatusMsg)
                return true;
        return false;
    };
    // An icon of a message without a report only brings its place into
    // view and goes: the icons after it close up, and the next is tried.
    // The icons drawn: those the window placed (the others wait at its corner).
    int32_t icons = 0;
    if (const xscreen::TDumpedWidget* form = p.tree.Find("GUIMsgIcons"))
        for (int32_t n = 1; n <= 8; ++n) {
            const std::string name = "GUIMsgIcons.btnMsg" + std::to_string(n);
            const xscreen::TDumpedWidget* icon = p.tree.Find(name);
            if (clickable(p.tree, name, p.place) && (icon->X != form->X || icon->Y != form->Y))
                ++icons;
        }
    const std::string first = "GUIMsgIcons.btnMsg1";
    for (int32_t tries = 0; tries < icons && clickable(p.tree, first, p.place); ++tries) {
        const int32_t x = p.tree.Find(first)->X;
        const auto done = [&](const xscreen::TWidgetTree& t) {
            const xscreen::TDumpedWidget* icon = t.Find(first);
            return opened(t) || !icon || icon->X != x || !clickable(t, first, p.place);
        };
        if (!p.Press(first, done)) return false;
        if (opened(p.tree)) return p.Step("message-report", opened);
    }
    return true;
}

// The top right bar's menu button, then the saved-game browser: the game
// just saved (the newest, last in the list) on the player's side, GO.
bool load(TPlay& p) {
    if (!p.Press("GUITopRight.btn_act_MainMenu", inState(stMainMenu))) return false;
    if (!p.Press("GUIMainMenu.btnLoadGame", inState(stGUILoadGame))) return false;
    int32_t last = 0;
    if (!xscreen::WaitForTree(p.run, p.dump.path(), p.tree, [&last](const xscreen::TWidgetTree& t) {
            last = 0;
            for (int32_t n = 1; n <= 10; ++n)
                if (caption(t, "GUILoadGame.lbFile" + std::to_string(n)).find_first_not_of(' ') !=
                    std::string::npos)
                    last = n;
            return last > 0;
        }))
        return p.failed("load", "the browser lists no game");
    if (!p.Step("browser", inState(stGUILoadGame))) return false;
    const auto detailed = [](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedWidget* side = t.Find("GUILoadGame.lbSelectSide");
        return side && side->Visible;
    };
    if (!p.Press("GUILoadGame.btnFile" + std::to_string(last), detailed)) return false;
    const auto chosen = [](const xscreen::TWidgetTree& t) {
        return caption(t, "GUILoadGame.lbSelectSide").find(ptSideName) != std::string::npos;
    };
    if (!p.Press(std::string("GUILoadGame.") + ptSideButton, chosen) ||
        !p.Step("browser-side", chosen))
        return false;
    if (!p.Press("GUILoadGame.btnGO", inState(stMilitary))) return false;
    return p.Step("loaded", [](const xscreen::TWidgetTree& t) {
        return t.StateActive(stMilitary) && !t.StateActive(stGUILoadGame) && !t.Player.empty();
    });
}

// The menu, its quit button, the question answered yes: the program ends.
bool quit(TPlay& p) {
    if (!p.Press("GUITopRight.btn_act_MainMenu", inState(stMainMenu))) return false;
    if (!p.Press("GUIMainMenu.btnQuit", inState(stGUIQuitDialog))) return false;
    if (!p.Step("quit-question", inState(stGUIQuitDialog))) return false;
    const xscreen::TDumpedWidget* yes = p.tree.Find("GUIQuitDialog.btnYes");
    if (!yes) return p.failed("quit", "the question has no yes");
    if (!xscreen::ClickAt(p.run.Display(), p.place.X + yes->X + yes->Width / 2,
                          p.place.Y + yes->Y + yes->Height / 2))
        return p.failed("quit", "no click");
    if (p.run.WaitExit(std::chrono::seconds(60)) != 0)
        return p.failed("quit", "the program did not end well after the question");
    return true;
}

TEST(PlaythroughChecks, RawTextsNameKeysMarkersAndPlaceholders) {
    xscreen::TWidgetTree t;
    for (const auto& [owner, text] : std::vector<std::pair<std::string, std::string>>{
             {"A.lb1", "strZyvBuildModeHint"},
             {"A.lb2", "News from \xA4"},
             {"A.lb3", "$strAlmanacMoot"},
             {"A.lb4", "EvtChronFord Tarsk Ford"},
             {"A.lb5", "X.Y.Z"},
             {"A.lb6", "Battle lost singular"},
             {"A.lb7", "The riders ride at dawn (Ctrl+F9)."},
             {"A.lb8", "Saved to Zyv/Saves/DemoAdvanced0/DemoAdvanced~KSH.ord."}})
        t.Texts.push_back({owner, 0, 0, 10, 10, "0", text});
    // Runs as the dump gives their colours (RRGGBBAA): one clear, one seen,
    // one of a pulsing label (its pulse among the values) at its clearest.
    t.Runs.push_back({"GUITooltip.lb1", 0, 0, 0x00000000u, "Development Settled land"});
    t.Runs.push_back({"GUITooltip.lb1", 0, 12, 0xFAECC4FFu, "Stores"});
    t.Runs.push_back({"GUIStackPanel.lbTab0", 0, 40, 0x00000000u, "Arban"});
    t.Values["GUIStackPanel.lbTab0"] = {4};
    const std::vector<std::string> found = playcheck::RawTexts(t, {"Battle lost singular"});
    ASSERT_EQ(found.size(), 7u) << playcheck::Listed(found);
    EXPECT_NE(found[0].find("strZyvBuildModeHint"), std::string::npos);
    EXPECT_NE(found[1].find("marker"), std::string::npos);
    EXPECT_NE(found[5].find("placeholder"), std::string::npos);
    EXPECT_NE(found[6].find("GUITooltip.lb1 draws a text in a clear colour"), std::string::npos);
}

// A label whose text runs out of its box, one that shows only the start of
// its caption, a text over another of its form, a screen's text over a
// button it does not caption; neither a shadow nor a button's own caption
// is a finding.
TEST(PlaythroughChecks, OverflowsAndOverlapsAreFound) {
    xscreen::TWidgetTree t;
    const auto label = [&t](const std::string& name, int32_t x, int32_t width, int32_t textWidth,
                            const std::string& text) {
        t.Widgets.push_back({name, "TOrbLabel", text, x, 10, width, 16, true, true, false, 0, 0});
        t.Texts.push_back({name, x, 10, textWidth, 15, "0", text});
    };
    label("A.lbTitle", 10, 40, 70, "813, Marchary");
    label("A.lbClock", 200, 40, 30, "19:10");
    label("A.lbClockShadow", 201, 40, 30, "19:10");
    label("A.lbDay", 300, 60, 30, "May");
    label("A.lbMonth", 320, 60, 30, "June");
    t.Screens.push_back({7, 400, 0, 200, 40, "MapMenu.png", "MAPMENU"});
    t.Parts.push_back({7, 8, 480, 4, 30, 20, "BtnR.png"});
    t.Texts.push_back({"@7", 440, 6, 45, 15, "4", "813, May"});
    t.Texts.push_back({"@7", 495, 6, 10, 12, "0", "R"});
    // A one-line label drops the rest of its caption; a rich one that
    // draws it all in colour runs is whole.
    t.Widgets.push_back({"B.lbStatus", "TOrbLabel", "New unit ordered: Horde Riders (Crowns 40)",
                         10, 300, 200, 16, true, true, false, 0, 0});
    t.Texts.push_back({"B.lbStatus", 10, 300, 190, 15, "0", "New unit ordered: Horde Riders"});
    t.Widgets.push_back({"B.lbRow", "TOrbLabel", "@color=1|2|3|255@1/5@color=0|0|0|255@ Demo", 10,
                         400, 200, 16, true, true, false, 0, 0});
    t.Texts.push_back({"B.lbRow", 10, 400, 20, 15, "0", "1/5"});
    t.Texts.push_back({"B.lbRow", 30, 400, 30, 15, "0", " Demo"});
    // A panel's title under the next panel's; the tooltip over both.
    label("C.lbTitle", 600, 300, 280, "Arban (3 Units, strength 379) - Yurtfield");
    label("D.lbName", 724, 150, 100, "Arban of the steppe");
    label("GUITooltip.lb1", 590, 300, 280, "Arban (3 Units, strength 379)");
    const std::vector<std::string> found = playcheck::OverflowingTexts(t, 1024, 768);
    ASSERT_EQ(found.size(), 5u) << playcheck::Listed(found);
    EXPECT_NE(found[0].find("\"813, Marchary\" of A.lbTitle"), std::string::npos) << found[0];
    EXPECT_NE(found[0].find("runs out of its box"), std::string::npos) << found[0];
    EXPECT_NE(found[1].find("of B.lbStatus shows only \"New unit ordered: Horde Riders\""),
              std::string::npos)
        << found[1];
    EXPECT_NE(found[2].find("lies over the button BtnR.png"), std::string::npos) << found[2];
    EXPECT_NE(found[3].find("\"May\" of A.lbDay (300, 10, 30 x 15) lies over \"June\""),
              std::string::npos)
        << found[3];
    EXPECT_NE(found[4].find("of C.lbTitle (600, 10, 280 x 15) lies over \"Arban of the steppe\" of "
                            "D.lbName (724, 10, 100 x 15), a form shown with it"),
              std::string::npos)
        << found[4];
}

// One line of a module file replaced (the first that starts with the
// given text), or dropped when the new line is empty.
void ptReplaceLine(const std::string& file, const std::string& start, const std::string& line) {
    std::string text;
    if (!plat::readFile(file, text)) return ADD_FAILURE() << "no " << file, void();
    const size_t at = text.find("\n" + start);
    if (at == std::string::npos) return ADD_FAILURE() << file << " has no " << start, void();
    const size_t end = text.find('\n', at + 1);
    text.replace(at + 1, end - at, line.empty() ? std::string() : line + "\r\n");
    if (!plat::writeFile(file, text)) ADD_FAILURE() << file << " is not written";
}

// The demo with a fault planted for each check: the gathering's caption
// has lost its text, the storytellers' caption no longer fits its button,
// and the end-turn button lies off the window. The string check names the
// raw name, the fit check the long caption, and the play stops where no
// person can end the turn.
TEST(PlaythroughXvfbPlanted, EachCheckFailsOnItsFault) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    const std::string long_ =
        "The storytellers of the seven clans, of the reed lakes and of the long steppe";
    const auto plant = [&long_](const std::string& folder) {
        const std::string aliases = folder + "Zyv/Aliases/08_FrontEnd.ini";
        ptReplaceLine(aliases, "$strZyvMenuCommunity ", "");
        ptReplaceLine(aliases, "$btnCommunity ", "");
        ptReplaceLine(aliases, "$strZyvMenuCredits ", "$strZyvMenuCredits = " + long_);
        ptReplaceLine(aliases, "$btnCredits ",
                      "$btnCredits = " + long_ + "|Those who told this tale");
        const std::string bar = folder + "Zyv/FrontEnd/GUITopRight.dfm";
        std::string form;
        const std::string button = "object btn_act_EndTurn: TOrbButtonD\r\n    Left = ";
        if (!plat::readFile(bar, form) || form.find(button) == std::string::npos ||
            !plat::writeFile(bar, form.replace(form.find(button) + button.size(), 3, "4000")))
            ADD_FAILURE() << "the end-turn button is not moved in " << bar;
    };
    TPlay p(TPlayCase{1024, 768, TGeneration::Widgets}, plant, "planted");
    ASSERT_TRUE(p.Start()) << p.run.Why;
    // The gathering's hint names its lost key: the pointer rests on its
    // button (a pointer the window has not yet seen move has nothing under
    // it, so it is moved there).
    const std::string community = "GUIMainMenu.btnCommunity";
    ASSERT_TRUE(xscreen::WaitForTree(p.run, p.dump.path(), p.tree,
                                     [&](const xscreen::TWidgetTree& t) {
                                         const xscreen::TDumpedWidget* w = t.Find(community);
                                         return w && w->Visible && w->Width > 0;
                                     }))
        << p.run.Why;
    const xscreen::TDumpedWidget* button = p.tree.Find(community);
    ASSERT_TRUE(xscreen::PointerTo(p.run.Display(), p.place.X + button->X + button->Width / 2,
                                   p.place.Y + button->Y + button->Height / 2));
    ASSERT_TRUE(p.Step("main-menu-hint", [](const xscreen::TWidgetTree& t) { return t.Tip.Shown; }))
        << p.run.Why;
    ASSERT_TRUE(newGame(p)) << p.run.Why;
    EXPECT_FALSE(endTurn(p));
    EXPECT_NE(p.run.Why.find("btn_act_EndTurn: is not drawn where a person can click it"),
              std::string::npos)
        << p.run.Why;
    const auto names = [](const std::vector<std::string>& found, const std::string& what) {
        for (const std::string& f : found)
            if (f.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(names(p.raw, "shows the key $btnCommunity")) << playcheck::Listed(p.raw);
    EXPECT_TRUE(names(p.overflowing, "main-menu: \"" + long_ + "\" of @"))
        << playcheck::Listed(p.overflowing);
}

class PlaythroughXvfb : public ::testing::TestWithParam<TPlayCase> {};

// The whole play at each size: every step reaches the quit with no raw
// text, no text out of its box or over another, and no error line.
TEST_P(PlaythroughXvfb, FromTheFirstScreenToTheQuit) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    TPlay p(GetParam());
    ASSERT_TRUE(p.Start()) << p.run.Why;
    ASSERT_TRUE(newGame(p)) << p.run.Why;
    EXPECT_EQ(p.tree.Player, ptSide) << "the new game does not play the side chosen";
    ASSERT_TRUE(findCapital(p, ptCapital)) << p.run.Why;
    int32_t tab = -1;
    std::string from, moved, split;
    // The orders on the map: each failure is told, the play goes on.
    const bool selected = selectStack(p, tab, from);
    EXPECT_TRUE(selected) << p.run.Why;
    if (selected) {
        EXPECT_TRUE(moveStack(p, tab, from, moved)) << p.run.Why;
        EXPECT_TRUE(splitStack(p, from, split)) << p.run.Why;
    }
    EXPECT_TRUE(recruit(p, ptCapital)) << p.run.Why;
    std::string orders;
    ASSERT_TRUE(save(p, "saved", orders)) << p.run.Why;
    // The saved orders: the stack marching, the split-off unit on its way,
    // the raised unit in the capital.
    std::string text;
    ASSERT_TRUE(
        xscreen::ReadSavedOrderFile(p.run.Folder(), fs::path(orders).filename().string(), text));
    const std::vector<xscreen::TSavedGroup> groups = xscreen::SavedGroups(text);
    EXPECT_GE(groups.size(), 3u);
    ASSERT_TRUE(endTurn(p)) << p.run.Why;
    EXPECT_TRUE(turnMessages(p)) << p.run.Why;
    ASSERT_TRUE(save(p, "saved-again", orders)) << p.run.Why;
    ASSERT_TRUE(load(p)) << p.run.Why;
    EXPECT_EQ(p.tree.Player, ptSide) << "the loaded game does not play the side chosen";
    ASSERT_TRUE(quit(p)) << p.run.Why;

    EXPECT_TRUE(p.raw.empty()) << "raw texts drawn:" << playcheck::Listed(p.raw);
    EXPECT_TRUE(p.overflowing.empty())
        << "texts that do not fit:" << playcheck::Listed(p.overflowing);
    const std::vector<std::string> errors = errorLines(p.run.MainLog());
    EXPECT_TRUE(errors.empty()) << "errors in the main log:" << playcheck::Listed(errors);
}

INSTANTIATE_TEST_SUITE_P(Demo, PlaythroughXvfb,
                         ::testing::Values(TPlayCase{1024, 768, TGeneration::Widgets},
                                           TPlayCase{1600, 900, TGeneration::Widgets},
                                           TPlayCase{1920, 1080, TGeneration::Widgets}),
                         [](const auto& info) { return playName(info.param); });

}  // namespace
