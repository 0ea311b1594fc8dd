// The widget tree of a program on the virtual display, clicks on widgets,
// and the program's own off-screen frame. Apart from XScreen.cpp, whose X
// headers' macros would clash with the program's own.
#include "shell/WidgetRun.h"

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/Files.h"
#include "shell/ModuleOverlay.h"
#include "support/PlaceProgram.h"
#include "support/TestSupport.h"

namespace xscreen {

namespace {

std::string lowered(std::string s) {
    for (char& c : s) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

std::vector<std::string> tabFields(const std::string& line) {
    std::vector<std::string> fields;
    for (size_t from = 0;;) {
        const size_t tab = line.find('\t', from);
        fields.push_back(line.substr(from, tab - from));
        if (tab == std::string::npos) return fields;
        from = tab + 1;
    }
}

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

const TDumpedWidget* TWidgetTree::Find(const std::string& name) const {
    const std::string sought = lowered(name);
    for (const TDumpedWidget& w : Widgets)
        if (lowered(w.Name) == sought) return &w;
    return nullptr;
}

std::vector<TDumpedRun> TWidgetTree::RunsOf(const std::string& name) const {
    std::vector<TDumpedRun> runs;
    for (const TDumpedRun& r : Runs)
        if (lowered(r.Widget) == lowered(name)) runs.push_back(r);
    return runs;
}

bool TWidgetTree::StateActive(int32_t state) const {
    for (int32_t s : States)
        if (s == state) return true;
    return false;
}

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
        if (f[0] == "cursor" && f.size() == 4) {
            if (!toInt(f[1], out.CursorX) || !toInt(f[2], out.CursorY) ||
                !toInt(f[3], out.PickedUID))
                return false;
        } else if (f[0] == "states" && f.size() == 2) {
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
            w.Visible = f[6] == "1";
            w.Active = f[8] == "1";
            w.Kind = f[9];
            w.Checked = f[10] == "1";
            w.Caption = f[12];
            out.Widgets.push_back(std::move(w));
        } else if (f[0] == "run" && f.size() == 6) {
            TDumpedRun r;
            r.Widget = f[1];
            if (!toInt(f[2], r.X) || !toInt(f[3], r.Y) || f[4].size() != 8) return false;
            r.Colour = uint32_t(std::stoul(f[4], nullptr, 16));
            r.Text = f[5];
            out.Runs.push_back(std::move(r));
        } else if (f[0] == "slot" && f.size() == 3) {
            int32_t slot = 0;
            if (!toInt(f[1], slot)) return false;
            out.Slots[slot] = f[2];
        } else if (f[0] == "focus" && f.size() == 2) {
            out.Focused = f[1];
        } else if (f[0] == "game" && f.size() == 5) {
            if (!toInt(f[1], out.Frame) || !toInt(f[2], out.Day) || !toInt(f[3], out.Turn))
                return false;
            out.Status = f[4];
        } else if (f[0] == "stack" && f.size() == 9) {
            TDumpedStack st;
            if (!toInt(f[1], st.UID) || !toInt(f[2], st.X) || !toInt(f[3], st.Y) ||
                !toInt(f[4], st.Width) || !toInt(f[5], st.Height))
                return false;
            st.Own = f[6] == "1";
            st.Selected = f[7] == "1";
            st.Picture = f[8];
            out.Stacks.push_back(std::move(st));
        } else {
            return false;
        }
    }
    return true;
}

std::string WidgetDumpEnv(const std::string& folder) {
    return "ORB_WIDGET_DUMP=" + folder;
}

bool RequestWidgetTree(TWindowRun& run, const std::string& folder, TWidgetTree& out,
                       std::chrono::milliseconds limit) {
    const std::string request = folder + "/widgets.request", dump = folder + "/widgets.txt";
    ::unlink(dump.c_str());
    std::ofstream(request) << "tree\n";
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::filesystem::exists(request) || !std::filesystem::exists(dump)) {
        if (run.WaitExit(std::chrono::milliseconds(50)) >= 0) {
            run.Why = "orb ended before it wrote its widget tree";
            return false;
        }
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
    return true;
}

bool ClickWidget(TWindowRun& run, const std::string& folder, const TPlace& window,
                 const std::string& name) {
    TWidgetTree tree;
    if (!RequestWidgetTree(run, folder, tree)) return false;
    const TDumpedWidget* w = tree.Find(name);
    if (!w) {
        run.Why = name + " is not in the widget tree";
        return false;
    }
    if (!w->Visible || !w->Active || w->Width <= 0 || w->Height <= 0) {
        run.Why = name + " is not shown";
        return false;
    }
    if (!run.Click(window, w->X + w->Width / 2, w->Y + w->Height / 2)) {
        run.Why = "the click on " + name + " could not be sent";
        return false;
    }
    return true;
}

bool RenderProgramFrame(const std::function<void(const std::string&)>& prepare, TShot& out,
                        int32_t frames) {
    namespace fs = std::filesystem;
    orbtest::TempDir tmp;
    fs::copy(ORB_MODULES_DIR, tmp.path(), fs::copy_options::recursive);
    orbtest::PlaceProgram(tmp / "orb");
    if (prepare) prepare(tmp.path());
    const std::string file = tmp / "reference.bmp";
    const pid_t pid =
        Spawn({tmp / "orb"},
              {"DISPLAY=", "SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software",
               "SDL_FRAMEBUFFER_ACCELERATION=0", "SDL_AUDIODRIVER=dummy",
               "ORB_QUIT_AFTER_FRAMES=" + std::to_string(frames), "ORB_FRAME_SHOT=" + file},
              tmp / "orb-output.txt");
    if (pid <= 0) return false;
    const int code = WaitExit(pid, std::chrono::seconds(60));
    if (code < 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    if (code != 0) return false;
    SDL_Surface* loaded = SDL_LoadBMP(file.c_str());
    if (!loaded) return false;
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!pixels) return false;
    out.Width = pixels->w;
    out.Height = pixels->h;
    out.Pixels.resize(size_t(out.Width) * size_t(out.Height));
    for (int32_t y = 0; y < out.Height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(pixels->pixels) + size_t(y) * size_t(pixels->pitch));
        for (int32_t x = 0; x < out.Width; ++x)
            out.Pixels[size_t(y) * size_t(out.Width) + size_t(x)] = row[x] & 0xFFFFFF;
    }
    SDL_FreeSurface(pixels);
    return true;
}

std::function<void(const std::string&)> WidgetFixturePrepare(
    int32_t width, int32_t height, const std::vector<std::string>& forms) {
    return [width, height, forms](const std::string& folder) {
        std::string why;
        EXPECT_TRUE(orbtest::LayModuleOverlay(folder + "Zyv", orbtest::fixture("widgets/module"),
                                              why, forms))
            << why;
        std::ofstream(folder + "Zyv/Settings/Display.opt", std::ios::binary | std::ios::trunc)
            << "ScreenWidth = " << width << "\r\nScreenHeight = " << height
            << "\r\nWindowed = 1\r\nBorderless = 1\r\nFullScreen = 0\r\nCursor = "
               "Hardware\r\n";
    };
}

bool StartWidgetWindow(TWindowRun& run, const std::string& dumpFolder,
                       const std::function<void(const std::string&)>& prepare) {
    return run.Start(1920, 1080, 24, {},
                     {"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0",
                      "SDL_AUDIODRIVER=dummy", WidgetDumpEnv(dumpFolder)},
                     prepare) &&
           run.WaitForLog("Global Load Time:", std::chrono::seconds(60));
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

int64_t PixelsDifferingFrom(const TShot& shot, const TPlace& window, const TShot& reference) {
    int64_t differing = 0;
    for (int32_t y = 0; y < reference.Height; ++y)
        for (int32_t x = 0; x < reference.Width; ++x)
            differing += shot.At(window.X + x, window.Y + y) != reference.At(x, y);
    return differing;
}

}  // namespace xscreen
