#include "shell/UFrameBench.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/UExportSteps.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "game/UGameSim.h"
#include "platform/Files.h"
#include "platform/SysInfo.h"
#include "platform/front/Window.h"
#include "settings/USettings.h"
#include "shell/UDataParser.h"
#include "shell/UFrameBenchTable.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "shell/UMain.h"
#include "shell/UMediaLibrarian.h"
#include "shell/URenderer.h"
#include "shell/UThing.h"
#include "widgets/UOrbDataSet.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// Processor time of this process so far (every thread, user and system),
// microseconds.
int64_t processCpuUs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (int64_t{u.ru_utime.tv_sec} + u.ru_stime.tv_sec) * 1000000 + u.ru_utime.tv_usec +
           u.ru_stime.tv_usec;
}

// Processor time of another process so far (all its threads),
// microseconds; 0 without one.
int64_t otherCpuUs(int64_t pid) {
    if (pid <= 0) return 0;
    int64_t sum = 0;
    std::error_code ec;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& e : std::filesystem::directory_iterator(tasks, ec)) {
        std::ifstream in(e.path() / "schedstat");
        int64_t ns = 0;
        if (in >> ns) sum += ns;
    }
    return sum / 1000;
}

// The benchmark's figures go to the file ORB_FRAME_BENCH_OUT, appended, or
// to the standard output; nothing when there are none.
void writeBenchOut(const std::string& text) {
    if (text.empty()) return;
    if (const char* out = std::getenv("ORB_FRAME_BENCH_OUT"); out && *out)
        std::ofstream(out, std::ios::app) << text;
    else
        std::fputs(text.c_str(), stdout);
}

int32_t envInt(const char* name, int32_t fallback) {
    const char* v = std::getenv(name);
    return v && *v ? StrToIntSafe(v, true, fallback) : fallback;
}

void addThing(TListThings& list, int32_t uid, const std::string& picture, int32_t x, int32_t y,
              int32_t z, bool clickable) {
    list.Adopt(
        std::make_unique<TThing>(MakeThingStruc(&list, x, y, uid, -1, clickable ? 1 : -1, 0,
                                                picture, z, -1, clickable, 255, 255, 255, 255)));
}

// The frame of one variant; true when it was presented.
class TBenchFrame {
public:
    virtual ~TBenchFrame() = default;
    virtual void Draw() = 0;
};

class TListFrame final : public TBenchFrame {
public:
    explicit TListFrame(TRenderer& renderer) : renderer_(renderer) {
        saved_ = renderer.OnMouseMove;
        // Picking runs every frame; what it finds goes nowhere.
        renderer.OnMouseMove = [](const TParamsGen&) {};
        // Over the background between the buttons: picking walks the list.
        renderer.MouseX = renderer.Width - 8;
        renderer.MouseY = renderer.Height - 8;
    }
    ~TListFrame() override {
        renderer_.Things = nullptr;
        renderer_.OnMouseMove = saved_;
    }
    void Draw() override {
        // Gathered afresh as the data parser gathers each frame.
        auto list = std::make_unique<TListThings>("bench");
        FillBenchThings(*list, renderer_.Width, renderer_.Height);
        list->Sort();
        renderer_.Things = list.get();
        renderer_.RenderFrame();
        renderer_.Things = nullptr;
    }

private:
    TRenderer& renderer_;
    TRendererCallback saved_;
};

class TFloorFrame final : public TBenchFrame {
public:
    TFloorFrame(plat::front::TWindow& window, int32_t width, int32_t height) : window_(window) {
        SDL_Renderer* r = window.Renderer();
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (s) {
            // A pattern, so that nothing can be skipped as uniform.
            auto* pixels = static_cast<uint32_t*>(s->pixels);
            for (int32_t y = 0; y < height; ++y)
                for (int32_t x = 0; x < width; ++x)
                    pixels[y * (s->pitch / 4) + x] = 0xFF000000u | uint32_t(x * 7 + y * 13);
            texture_ = SDL_CreateTextureFromSurface(r, s);
            SDL_FreeSurface(s);
            // Copied, not blended: the cheapest frame there is.
            if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        }
    }
    ~TFloorFrame() override {
        if (texture_) SDL_DestroyTexture(texture_);
    }
    void Draw() override {
        SDL_RenderCopy(window_.Renderer(), texture_, nullptr, nullptr);
        window_.Present();
    }

private:
    plat::front::TWindow& window_;
    SDL_Texture* texture_ = nullptr;
};

// The program's own frame of whatever is on screen (the main menu after
// the start-up): the frame the tick draws, step by step as TMain::
// RenderFrame takes them, called directly so that the window's focus,
// which may pause the tick, plays no part. The drawing thread's processor
// time of each step is summed: gathering (the data parser's export of the
// screens, the game object's view and the widgets), sorting (the list's
// hand-over: the dragged thing placed and the sort), drawing (the
// renderer's frame and picking, less presenting) and presenting.
class TProgramFrame : public TBenchFrame {
public:
    explicit TProgramFrame(TMain::TMainForm& form) : form_(form) {}
    void Draw() override {
        if (!form_.DataParser || !form_.Renderer) return;
        const int64_t t0 = plat::threadCpuNanos();
        const int64_t widgets0 = form_.DataParser->WidgetPassCpuNanos;
        form_.DataParser->GSExport();
        widgets_ += form_.DataParser->WidgetPassCpuNanos - widgets0;
        const int64_t t1 = plat::threadCpuNanos();
        form_.DataParser->ExportData(form_.Renderer->Things);
        const int64_t t2 = plat::threadCpuNanos();
        const int64_t present0 = form_.Renderer->PresentCpuNanos;
        form_.Renderer->RenderFrame();
        const int64_t t3 = plat::threadCpuNanos();
        const int64_t present = form_.Renderer->PresentCpuNanos - present0;
        steps_[0] += t1 - t0;
        steps_[1] += t2 - t1;
        steps_[2] += t3 - t2 - present;
        steps_[3] += present;
    }
    void ResetSteps() {
        steps_ = {};
        widgets_ = 0;
    }
    // Gathering, sorting, drawing, presenting: nanoseconds since the reset.
    const std::array<int64_t, 4>& Steps() const { return steps_; }
    // The widget pass, a part of gathering: nanoseconds since the reset.
    int64_t WidgetPass() const { return widgets_; }

protected:
    TMain::TMainForm& form_;

private:
    std::array<int64_t, 4> steps_{};
    int64_t widgets_ = 0;
};

// The main map of a game: the game ORB_FRAME_BENCH_GAME (a path below the
// module's Saves folder) loaded through the game object's own load, the
// military lever entered so that "MAINMAP" shows, every region explored
// ("sysIsPrototype"), borders on, the view at ORB_FRAME_BENCH_ZOOM (30)
// with the map point (ORB_FRAME_BENCH_X, ORB_FRAME_BENCH_Y) ((200, 200))
// at the window's top left corner. So that the railways and dynamic
// graphics of the map show, every region's record gets the railway
// transport level (the lanes' traffic is worked out again) and every
// tenth land region a dynamic graphic, one in three of them clickable.
class TMapFrame final : public TProgramFrame {
public:
    explicit TMapFrame(TMain::TMainForm& form) : TProgramFrame(form) {}

    bool Open(std::string& why) {
        TGameSim* sim = GameSim();
        if (!FrameBenchLoadGame(why)) return false;
        TSettings& settings = Settings();
        settings.sysIsPrototype = true;
        settings.RegionsBorders = true;
        if (TRegionCmns* records = sim->RegionCmns.get()) {
            const TRegionDefs& defs = RegionDefs();
            for (int32_t r = 0; r < records->Count(); ++r) {
                TRegionCmn* record = records->Get(r);
                if (!record) continue;
                record->TransportLvl = 3;
                if (r % 10 == 5 && defs.IsLand(r) && defs.At(r))
                    record->AddDynGraphic("KurganMound.png", "KurganMoundSnow.png", 0,
                                          r % 30 == 5 ? "strBenchMound" : "NULL", 12, 12, -1);
            }
            records->OrbLanesUpdates();
        }
        GameStates().EnterMilitary();
        TRenderInfos& view = form_.Renderer->RenderInfos;
        view.Zoom = envInt("ORB_FRAME_BENCH_ZOOM", 30);
        view.OffsetX = -envInt("ORB_FRAME_BENCH_X", 200);
        view.OffsetY = -envInt("ORB_FRAME_BENCH_Y", 200);
        view.ZoomChanged = view.OffsetsChanged = view.ViewChanged = 1;
        view.MapActive = 1;
        // The mouse rests near the map's corner, outside the band along the
        // window's edges where it would scroll the map.
        form_.Renderer->MouseX = form_.Renderer->Width - 8;
        form_.Renderer->MouseY = form_.Renderer->Height - 8;
        return true;
    }
    int32_t RegionsInView() const {
        const TGameSim* sim = GameSim();
        return sim ? static_cast<int32_t>(sim->VisibleRegions.size()) : 0;
    }
};

// The demo's map scrolled as a person scrolls it with a held arrow key:
// the game ORB_FRAME_BENCH_GAME loaded, the military lever entered, the
// view at zoom 100 at the map's left; the right arrow is held, so every
// frame moves the view one step (the renderer's own held-key scrolling),
// and where the view stops at the map's edge the other arrow is held
// instead. The pointer is out of the window: no edge scrolls, nothing is
// hovered.
class TScrollFrame final : public TProgramFrame {
public:
    explicit TScrollFrame(TMain::TMainForm& form) : TProgramFrame(form) {}

    bool Open(std::string& why) {
        if (!FrameBenchLoadGame(why)) return false;
        GameStates().EnterMilitary();
        TRenderer& r = *form_.Renderer;
        TRenderInfos& view = r.RenderInfos;
        view.Zoom = 100;
        view.OffsetX = 0;
        view.OffsetY = -envInt("ORB_FRAME_BENCH_Y", 1000);
        view.ZoomChanged = view.OffsetsChanged = view.ViewChanged = 1;
        view.MapActive = 1;
        r.SetPointer(false, 0, 0);
        r.KeyDown(key_, 0);
        return true;
    }
    void Draw() override {
        const int32_t before = form_.Renderer->RenderInfos.OffsetX;
        TProgramFrame::Draw();
        if (form_.Renderer->RenderInfos.OffsetX != before || ++still_ < 2) return;
        // At the map's edge: the other arrow.
        still_ = 0;
        form_.Renderer->KeyReleased(key_);
        key_ = key_ == plat::front::vkRight ? plat::front::vkLeft : plat::front::vkRight;
        form_.Renderer->KeyDown(key_, 0);
    }
    int32_t RegionsInView() const {
        const TGameSim* sim = GameSim();
        return sim ? static_cast<int32_t>(sim->VisibleRegions.size()) : 0;
    }

private:
    int32_t key_ = plat::front::vkRight;
    int32_t still_ = 0;
};

// One entry of the window table (UFrameBenchTable.h): the program's own
// frame after the entry entered its state, with the entry's input before
// each frame after the opening one.
class TWindowEntryFrame final : public TProgramFrame {
public:
    TWindowEntryFrame(TMain::TMainForm& form, const TFrameBenchEntry& entry)
        : TProgramFrame(form), entry_(entry), scene_{form} {}
    bool Open(std::string& why) {
        scene_.Frame = 0;
        return entry_.Open(scene_, why);
    }
    bool Holds(std::string& why) { return !entry_.Holds || entry_.Holds(scene_, why); }
    bool CanLeave() const { return entry_.Leave != nullptr; }
    // Untimed: the base view before the first opening, drawn until it
    // rests.
    bool RestBase(std::string& why) {
        scene_.DrawUntimed = drawUntimed;
        const bool ok = FrameBenchRestBase(entry_, scene_, why);
        scene_.DrawUntimed = nullptr;
        return ok;
    }
    // Untimed: the state left and `frames` frames of the base view drawn.
    bool LeaveFor(int32_t frames, std::string& why) {
        if (!entry_.Leave(scene_, why)) return false;
        for (int32_t i = 0; i < frames; ++i) drawUntimed(form_);
        return true;
    }
    static void drawUntimed(TMain::TMainForm& form) {
        TMain::ProcessMessages();
        TProgramFrame(form).Draw();
    }
    void Draw() override {
        if (scene_.Frame > 0 && entry_.BeforeFrame) entry_.BeforeFrame(scene_);
        TProgramFrame::Draw();
        ++scene_.Frame;
    }

private:
    const TFrameBenchEntry& entry_;
    TFrameBenchScene scene_;
};

// The stack counters of the last frame: the map's "{Group}" elements that
// show a picture.
int32_t countersDrawn(const TMain::TMainForm& f) {
    const TListThings* list = f.Renderer ? f.Renderer->Things : nullptr;
    int32_t n = 0;
    for (int i = 0; list && i < list->Count(); ++i)
        if (const auto* e = dynamic_cast<const TGameElt*>(list->GetThing(i));
            e && e->ElementType == "{Group}" && e->GetBitmap() != NothingBitmap)
            ++n;
    return n;
}

// The value below which the share of the samples lies (nearest rank).
int64_t percentile(std::vector<int64_t> samples, int32_t percent) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const size_t rank = (samples.size() * static_cast<size_t>(percent) + 99) / 100;
    return samples[std::clamp<size_t>(rank, 1, samples.size()) - 1];
}

// The window table's run of one entry (ORB_FRAME_BENCH window): the game
// the entry needs is loaded and the entry's preparation runs (both
// untimed), the base view rests (FrameBenchRestBase), the entry enters its
// state and the first frame after it is the opening frame, timed apart (an
// entry that can leave its state: ORB_FRAME_BENCH_OPENINGS openings, 20 by
// default, each after 10 frames of the base view; their median); then the
// warm-up and the timed frames,
// each frame's processor time (user plus system, the event pump included)
// a sample. Writes
//   frame-bench window NAME frames N openings K open_us O median_us M p95_us P
//     max_us X xserver_us S gather_us G sort_us S draw_us D present_us P
//     widgets_us W counters C open_gather_us OG open_draw_us OD regions R zoom Z
// (microseconds a frame but the opening frame's; OG and OD its gathering
// and its drawing with presenting, a mean over the openings), then per
// export step that took time
// "step<TAB>LABEL<TAB>NS", nanoseconds a frame, and per export step of the
// opening frame "openstep<TAB>LABEL<TAB>NS".
std::string runWindowEntry(TMain::TMainForm& f, int32_t warmup, int32_t frames, int64_t server) {
    const char* wanted = std::getenv("ORB_FRAME_BENCH_ENTRY");
    const TFrameBenchEntry* entry = FindFrameBenchEntry(wanted ? wanted : "");
    if (!entry) {
        std::fprintf(stderr, "frame-bench window: no entry \"%s\" in the table\n",
                     wanted ? wanted : "");
        return std::string();
    }
    std::string why;
    if (entry->Game != TFrameBenchGame::None && !FrameBenchLoadGame(why)) {
        std::fprintf(stderr, "frame-bench window %s: %s\n", entry->Name, why.c_str());
        return std::string();
    }
    if (entry->Prepare) {
        TFrameBenchScene prepared{f};
        prepared.DrawUntimed = TWindowEntryFrame::drawUntimed;
        if (!entry->Prepare(prepared, why)) {
            std::fprintf(stderr, "frame-bench window %s: %s\n", entry->Name, why.c_str());
            return std::string();
        }
    }
    TWindowEntryFrame frame(f, *entry);
    if (!frame.RestBase(why)) {
        std::fprintf(stderr, "frame-bench window %s: %s\n", entry->Name, why.c_str());
        return std::string();
    }
    // The openings: the state entered and its first frame timed, then for
    // an entry that can leave it, left, 10 frames of the base view and
    // entered again. Their split is summed over the openings.
    constexpr int32_t framesBetween = 10;
    const int32_t openings =
        frame.CanLeave() ? std::max(envInt("ORB_FRAME_BENCH_OPENINGS", 20), 1) : 1;
    std::vector<int64_t> openUs;
    frame.ResetSteps();
    ResetExportStepCpuNanos();
    for (int32_t k = 0; k < openings; ++k) {
        if (k > 0 && !frame.LeaveFor(framesBetween, why)) {
            std::fprintf(stderr, "frame-bench window %s: %s\n", entry->Name, why.c_str());
            return std::string();
        }
        SetExportStepTiming(true);
        const int64_t open0 = processCpuUs();
        if (!frame.Open(why)) {
            SetExportStepTiming(false);
            std::fprintf(stderr, "frame-bench window %s: %s\n", entry->Name, why.c_str());
            return std::string();
        }
        frame.Draw();
        openUs.push_back(processCpuUs() - open0);
        SetExportStepTiming(false);
    }
    const int64_t opening = percentile(openUs, 50);
    // The openings' split, apart from the steady frames': what the state's
    // first frame costs and where (a mean over the openings).
    std::array<int64_t, 4> openSteps = frame.Steps();
    for (int64_t& step : openSteps) step /= openings;
    const std::span<const int64_t> openNanos = ExportStepCpuNanos();
    std::vector<int64_t> openStepNanos(openNanos.begin(), openNanos.end());
    for (int64_t& step : openStepNanos) step /= openings;
    SetExportStepTiming(true);
    for (int32_t i = 0; i < warmup; ++i) {
        TMain::ProcessMessages();
        frame.Draw();
    }
    frame.ResetSteps();
    ResetExportStepCpuNanos();
    std::vector<int64_t> samples;
    samples.reserve(static_cast<size_t>(std::max(frames, 0)));
    const int64_t x0 = otherCpuUs(server);
    for (int32_t i = 0; i < frames; ++i) {
        const int64_t c0 = processCpuUs();
        TMain::ProcessMessages();
        frame.Draw();
        samples.push_back(processCpuUs() - c0);
    }
    const int64_t xs = otherCpuUs(server) - x0;
    SetExportStepTiming(false);
    // The last frame stays for the frame shot (ORB_FRAME_SHOT), for a
    // person to look at.
    if (!SaveFrameShotHook())
        std::fprintf(stderr, "frame-bench window %s: the frame shot could not be written\n",
                     entry->Name);
    if (!frame.Holds(why)) {
        std::fprintf(stderr, "frame-bench window %s: %s\n", entry->Name, why.c_str());
        return std::string();
    }
    const int64_t n = std::max<int64_t>(frames, 1);
    const auto us = [n](int64_t nanos) { return std::to_string(nanos / 1000 / n); };
    std::string out =
        std::string("frame-bench window ") + entry->Name + " frames " + std::to_string(frames) +
        " openings " + std::to_string(openings) + " open_us " + std::to_string(opening) +
        " median_us " + std::to_string(percentile(samples, 50)) + " p95_us " +
        std::to_string(percentile(samples, 95)) + " max_us " +
        std::to_string(percentile(samples, 100)) + " xserver_us " + std::to_string(xs / n) +
        " gather_us " + us(frame.Steps()[0]) + " sort_us " + us(frame.Steps()[1]) + " draw_us " +
        us(frame.Steps()[2]) + " present_us " + us(frame.Steps()[3]) + " widgets_us " +
        us(frame.WidgetPass()) + " counters " + std::to_string(countersDrawn(f)) +
        " open_gather_us " + std::to_string(openSteps[0] / 1000) + " open_draw_us " +
        std::to_string((openSteps[2] + openSteps[3]) / 1000);
    const TGameSim* sim = GameSim();
    out += " regions " + std::to_string(sim ? sim->VisibleRegions.size() : 0) + " zoom " +
           std::to_string(f.Renderer->RenderInfos.Zoom) + "\n";
    const std::span<const TExportStep> table = ExportStepTable();
    const std::span<const int64_t> nanos = ExportStepCpuNanos();
    for (size_t i = 0; i < table.size() && i < nanos.size(); ++i)
        if (nanos[i] > 0)
            out +=
                std::string("step\t") + table[i].Label + "\t" + std::to_string(nanos[i] / n) + "\n";
    for (size_t i = 0; i < table.size() && i < openStepNanos.size(); ++i)
        if (openStepNanos[i] > 0)
            out += std::string("openstep\t") + table[i].Label + "\t" +
                   std::to_string(openStepNanos[i]) + "\n";
    return out;
}

// ---- Probes of the map frame -------------------------------------------------------

// A frame's pixels as 0xRRGGBB.
struct TProbeShot {
    int32_t Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;
    bool Has(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    uint32_t At(int32_t x, int32_t y) const {
        return Pixels[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)];
    }
};

// The surface's pixels, converted; false without one.
bool shotOf(SDL_Surface* surface, TProbeShot& shot) {
    if (!surface) return false;
    SDL_Surface* x = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_FreeSurface(surface);
    if (!x) return false;
    shot.Width = x->w;
    shot.Height = x->h;
    shot.Pixels.assign(static_cast<size_t>(x->w) * static_cast<size_t>(x->h), 0);
    for (int32_t y = 0; y < x->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(x->pixels) +
                                                            static_cast<size_t>(y) * x->pitch);
        for (int32_t c = 0; c < x->w; ++c)
            shot.Pixels[static_cast<size_t>(y) * static_cast<size_t>(x->w) +
                        static_cast<size_t>(c)] = row[c] & 0xFFFFFF;
    }
    SDL_FreeSurface(x);
    return true;
}

// The presented frame, read back.
bool presentedShot(TMain::TMainForm& f, TProbeShot& shot) {
    SDL_Renderer* renderer = f.Window ? f.Window->Renderer() : nullptr;
    if (!renderer) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, f.Renderer->Width, f.Renderer->Height, 32,
                                                    SDL_PIXELFORMAT_XRGB8888);
    if (!s) return false;
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_XRGB8888, s->pixels, s->pitch) !=
        0) {
        SDL_FreeSurface(s);
        return false;
    }
    return shotOf(s, shot);
}

// The catalogue's picture, decoded from its file.
bool pictureShot(const std::string& name, TProbeShot& shot) {
    TMediaLibrarian* m = MediaLibrarian();
    const TMediaInfo* info = m ? m->GetMediaInfo(name, true) : nullptr;
    std::string bytes;
    if (!info || info->SourcePath.empty() || !plat::readFile(info->SourcePath, bytes)) return false;
    return shotOf(DecodePicture(bytes, 0), shot);
}

int32_t channel(uint32_t c, int shift) {
    return static_cast<int32_t>((c >> shift) & 0xFF);
}

// Whether two colours are within the tolerance on every channel.
bool near(uint32_t a, uint32_t b, int32_t tolerance) {
    for (const int shift : {0, 8, 16})
        if (std::abs(channel(a, shift) - channel(b, shift)) > tolerance) return false;
    return true;
}

// Whether a pixel of the 3 x 3 around (x, y) is within the tolerance of a
// colour of the picture.
bool showsPicture(const TProbeShot& frame, int32_t x, int32_t y, const TProbeShot& picture,
                  int32_t tolerance) {
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) {
            if (!frame.Has(x + dx, y + dy)) continue;
            const uint32_t p = frame.At(x + dx, y + dy);
            for (const uint32_t c : picture.Pixels)
                if (near(p, c, tolerance)) return true;
        }
    return false;
}

// Whether a segment of the list (in screen units) passes within 4 pixels
// of the point: a border or a railway drawn over it.
bool nearSegment(const TSegments& segments, int32_t x, int32_t y) {
    for (int i = 0; i < segments.Count(); ++i) {
        const TSegment* s = segments.Get(i);
        const double dx = s->X2 - s->X1, dy = s->Y2 - s->Y1, length = dx * dx + dy * dy;
        const double t =
            length > 0 ? std::clamp(((x - s->X1) * dx + (y - s->Y1) * dy) / length, 0.0, 1.0) : 0;
        const double ex = s->X1 + t * dx - x, ey = s->Y1 + t * dy - y;
        if (ex * ex + ey * ey <= 16) return true;
    }
    return false;
}

// A colour tinted as the renderer tints a picture (red in the lowest byte
// of the tint, as in the display list).
uint32_t tinted(uint32_t rgb, uint32_t tint) {
    const auto mod = [&](int shift, int tintShift) {
        return static_cast<uint32_t>(channel(rgb, shift) * channel(tint, tintShift) / 255) << shift;
    };
    return mod(16, 0) | mod(8, 8) | mod(0, 16);
}

// The probes of the map frame as a person sees it, on the frame shot
// (the zoom-30 frame): a region's colour at its centre and a border where
// the layer put one; then at zoom 29 no border there; then with the regions
// no longer all explored, an unexplored region's dark tint. Each probe
// looks at several places and passes when nearly all of them show what
// they should (a stack or a decoration may cover one). The failures go to
// the standard error.
bool RunMapProbes(TMain::TMainForm& f, const std::string& shotPath, TProgramFrame& frame) {
    TGameSim* sim = GameSim();
    TFrontEnd* fe = FrontEnd();
    TProbeShot shot;
    if (!sim || !fe || !MediaLibrarian() || !shotOf(SDL_LoadBMP(shotPath.c_str()), shot)) {
        std::fputs("probes: no frame shot to look at\n", stderr);
        return false;
    }
    TRenderInfos& view = f.Renderer->RenderInfos;
    TRegionDefs& defs = RegionDefs();
    const auto screen = [&](double mapX, double mapY, int32_t zoom, int32_t& x, int32_t& y) {
        x = static_cast<int32_t>((mapX + view.OffsetX) * zoom / 100);
        y = static_cast<int32_t>((mapY + view.OffsetY) * zoom / 100);
    };
    bool ok = true;
    const auto judge = [&](const char* what, int32_t good, int32_t looked) {
        const bool pass = looked > 0 && good * 5 >= looked * 4;
        std::fprintf(stderr, "probes: %s: %d of %d places\n", what, good, looked);
        if (!pass) ok = false;
    };

    // A region's picture at its centre, tinted as the layer tinted it.
    {
        const TThing* element = nullptr;
        if (const TListThings* list = f.Renderer->Things)
            element = list->FindByUID(fe->BoundUID(fnMainMap), true);
        int32_t good = 0, looked = 0;
        for (const int32_t r : sim->VisibleRegions) {
            TRegionDef* def = defs.At(r);
            if (!def || !element || looked >= 20) continue;
            int slaveAt = -1;
            for (int i = 0; i < element->Slaves.Count() && slaveAt < 0; ++i) {
                const TSlaveThing* s = element->Slaves.Get(i);
                if (s->X == def->X && s->Y == def->Y && s->Name == def->GetBitmap()) slaveAt = i;
            }
            const TSlaveThing* slave = element->Slaves.Get(slaveAt);
            TProbeShot picture;
            if (!slave || (slave->Color >> 24) != 0xFF || !pictureShot(slave->Name, picture))
                continue;
            const double cx = def->X + picture.Width / 2.0, cy = def->Y + picture.Height / 2.0;
            // Regions may overlap: a centre under a region drawn later is
            // not this region's to show.
            bool covered = false;
            for (int i = slaveAt + 1; i < element->Slaves.Count() && !covered; ++i) {
                const TSlaveThing* s = element->Slaves.Get(i);
                double left = s->X, top = s->Y, right = left, bottom = top;
                if (s->Kind() == TSlaveKind::Picture) {
                    right += MediaLibrarian()->GetImageWidth(s->Name);
                    bottom += MediaLibrarian()->GetImageHeight(s->Name);
                } else if (s->Kind() == TSlaveKind::Texture) {
                    left = s->P[4], top = s->P[5], right = s->P[6], bottom = s->P[7];
                }
                covered = cx >= left && cx < right && cy >= top && cy < bottom;
            }
            int32_t x = 0, y = 0;
            screen(cx, cy, view.Zoom, x, y);
            if (covered || !shot.Has(x, y) || nearSegment(fe->BorderSegments, x, y) ||
                nearSegment(fe->RailSegments, x, y))
                continue;
            ++looked;
            const uint32_t want =
                tinted(picture.At(picture.Width / 2, picture.Height / 2), slave->Color);
            if (near(shot.At(x, y), want, 4)) ++good;
        }
        judge("region colour at its centre", good, looked);
    }

    // Borders: the middle of border segments (kept in screen units).
    TProbeShot strip;
    std::vector<std::pair<double, double>> borderPoints;
    if (pictureShot("RedAlt32.bmp", strip)) {
        int32_t good = 0;
        for (int i = 0; i < fe->BorderSegments.Count() && borderPoints.size() < 20; ++i) {
            const TSegment* s = fe->BorderSegments.Get(i);
            if (s->Image != "RedAlt32.bmp") continue;
            const auto x = static_cast<int32_t>((s->X1 + s->X2) / 2);
            const auto y = static_cast<int32_t>((s->Y1 + s->Y2) / 2);
            if (!shot.Has(x, y)) continue;
            borderPoints.emplace_back(x * 100.0 / view.Zoom - view.OffsetX,
                                      y * 100.0 / view.Zoom - view.OffsetY);
            if (showsPicture(shot, x, y, strip, 24)) ++good;
        }
        judge("a border above zoom 29", good, static_cast<int32_t>(borderPoints.size()));
    } else {
        judge("a border above zoom 29 (no border picture)", 0, 0);
    }

    // The same places at zoom 29: no border.
    const int32_t zoom = view.Zoom;
    view.Zoom = 29;
    view.ZoomChanged = view.ViewChanged = 1;
    frame.Draw();
    frame.Draw();
    TProbeShot at29;
    if (presentedShot(f, at29)) {
        int32_t good = 0, looked = 0;
        for (const auto& [mx, my] : borderPoints) {
            int32_t x = 0, y = 0;
            screen(mx, my, 29, x, y);
            if (!at29.Has(x, y)) continue;
            ++looked;
            if (!showsPicture(at29, x, y, strip, 24)) ++good;
        }
        judge("no border at zoom 29", good, looked);
    }
    view.Zoom = zoom;
    view.ZoomChanged = view.ViewChanged = 1;

    // Unexplored regions: the dark shape, the unexplored picture darkened.
    // Every fifth region in view is made unexplored for the player (and
    // explored again after), exploration on.
    TSettings& settings = Settings();
    const int32_t exploration = settings.rulExploration;
    settings.sysIsPrototype = false;
    settings.rulExploration = 1;
    TFaction* player = sim->PlayerFaction;
    std::vector<int32_t> hidden;
    if (player)
        for (size_t i = 0; i < sim->VisibleRegions.size() && hidden.size() < 20; i += 5)
            if (player->IsRegionExplored(sim->VisibleRegions[i])) {
                hidden.push_back(sim->VisibleRegions[i]);
                player->SetRegionUnexplored(hidden.back());
            }
    frame.Draw();
    frame.Draw();
    TProbeShot dark, back;
    if (player && presentedShot(f, dark) && pictureShot("MapBack.bmp", back)) {
        for (uint32_t& c : back.Pixels) c = tinted(c, MakeColor(64, 64, 64, 255));
        int32_t good = 0, looked = 0;
        for (const int32_t r : sim->VisibleRegions) {
            const TRegionDef* def = defs.At(r);
            if (!def || player->IsRegionExplored(r) || looked >= 20) continue;
            int32_t x = 0, y = 0;
            screen(def->PolyMinX + def->PolyWidth / 2.0, def->PolyMinY + def->PolyHeight / 2.0,
                   view.Zoom, x, y);
            if (!dark.Has(x, y)) continue;
            ++looked;
            if (showsPicture(dark, x, y, back, 3)) ++good;
        }
        judge("the unexplored tint", good, looked);
    } else {
        judge("the unexplored tint (no player or no picture)", 0, 0);
    }
    for (const int32_t r : hidden) player->SetRegionExplored(r);
    settings.rulExploration = exploration;
    settings.sysIsPrototype = true;
    return ok;
}

}  // namespace

void FillBenchThings(TListThings& list, int32_t width, int32_t height) {
    // The background: one thing whose slaves tile the screen.
    int32_t uid = 1000;
    addThing(list, -1, NothingBitmap, 0, 0, 90, false);
    TThing* background = list.GetThing(list.Count() - 1);
    for (int32_t y = 0; y < height; y += 439)
        for (int32_t x = 0; x < width; x += 640) background->AddSlaveAt(x, y, "firstscreen");
    addThing(list, -1, "seal", width / 2 - 12, 24, 95, false);  // the logo
    // Ten columns of buttons, ten captions and ten boxes, in rows from the
    // top: 298 things, 300 with the two above.
    const int32_t columnWidth = width / 10;
    for (int32_t i = 0; i < 100; ++i) {
        const int32_t x = (i % 10) * columnWidth + 2, y = 64 + (i / 10) * 60;
        addThing(list, ++uid, "banner", x, y, 100, true);
        addThing(list, -1, NothingBitmap, x, y + 34, 110, false);
        list.GetThing(list.Count() - 1)
            ->AddSimpleText("Caption " + std::to_string(i), std::to_string(i % 4), 4, 0,
                            MakeColor(240, 230, 200, 255));
        if (i < 98) {
            addThing(list, -1, NothingBitmap, x, y + 50, 105, false);
            list.GetThing(list.Count() - 1)
                ->AddRectangle(0, 0, columnWidth - 8, 6, MakeColor(255, 255, 255, 255),
                               MakeColor(40, 60, 90, 160), -1);
        }
    }
}

namespace {

// The grid row's slot: with ORB_FRAME_BENCH_GRID = "SLOT COLS ROWS" the data
// set slot is filled before the first frame with COLS x ROWS cell lines;
// with ORB_FRAME_BENCH_GRID_CHANGE=1 one line of it changes before every
// frame, as a list window writes its whole list again when one row moved.
class TGridSlotFeed {
public:
    bool Open() {
        const char* spec = std::getenv("ORB_FRAME_BENCH_GRID");
        if (!spec || !*spec) return false;
        int32_t cols = 0, rows = 0;
        if (std::sscanf(spec, "%d %d %d", &slot_, &cols, &rows) != 3 || cols < 1 || rows < 1)
            return false;
        for (int32_t i = 0; i < cols * rows; ++i)
            lines_.push_back(i % cols == 0 ? "Row " + std::to_string(i / cols)
                                           : std::to_string(i * 7 % 1000) + " bales");
        change_ = envInt("ORB_FRAME_BENCH_GRID_CHANGE", 0) == 1;
        write();
        return true;
    }
    void BeforeFrame() {
        if (!change_) return;
        ++frame_;
        lines_[static_cast<size_t>(frame_ % static_cast<int64_t>(lines_.size()))] =
            std::to_string(frame_) + " bales";
        write();
    }

private:
    void write() {
        std::string text;
        for (const std::string& line : lines_) text += line + "\r\n";
        DataSet().Set(slot_, std::move(text));
    }
    int32_t slot_ = 0;
    std::vector<std::string> lines_;
    bool change_ = false;
    int64_t frame_ = 0;
};

}  // namespace

bool RunFrameBenchHook() {
    const char* variant = std::getenv("ORB_FRAME_BENCH");
    if (!variant || !*variant) return false;
    TMain::TMainForm& f = TMain::Form();
    if (!f.Window || !f.Window->Renderer() || !f.Renderer) return false;
    const std::string name = variant;
    std::unique_ptr<TBenchFrame> frame;
    TProgramFrame* program = nullptr;
    TMapFrame* map = nullptr;
    TScrollFrame* scrolled = nullptr;
    if (name == "floor") {
        frame = std::make_unique<TFloorFrame>(*f.Window, f.Renderer->Width, f.Renderer->Height);
    } else if (name == "menu") {
        auto menu = std::make_unique<TProgramFrame>(f);
        program = menu.get();
        frame = std::move(menu);
    } else if (name == "entries") {
        // The window table, for bench/window: "entry NAME GAME<TAB>MEASURES".
        std::string list;
        for (const TFrameBenchEntry& e : FrameBenchEntries())
            list += std::string("entry ") + e.Name + " " +
                    (e.Game == TFrameBenchGame::Large             ? "large"
                     : e.Game == TFrameBenchGame::LargeNewWindows ? "large-newwindows"
                     : e.Game == TFrameBenchGame::LargePlayer     ? "large-player"
                     : e.Game == TFrameBenchGame::Demo            ? "demo"
                     : e.Game == TFrameBenchGame::DemoAdvanced    ? "demo-advanced"
                                                                  : "none") +
                    "\t" + e.Measures + "\n";
        writeBenchOut(list);
        return true;
    } else if (name == "window") {
        f.Renderer->KeepUnchanged = envInt("ORB_FRAME_PLAIN", 0) != 1;
        const char* xpid = std::getenv("ORB_FRAME_BENCH_XPID");
        writeBenchOut(runWindowEntry(f, envInt("ORB_FRAME_BENCH_WARMUP", 60),
                                     envInt("ORB_FRAME_BENCH_FRAMES", 600),
                                     xpid ? std::atoll(xpid) : 0));
        return true;
    } else if (name == "scroll") {
        auto scroll = std::make_unique<TScrollFrame>(f);
        std::string why;
        if (!scroll->Open(why)) {
            std::fprintf(stderr, "frame-bench scroll: %s\n", why.c_str());
            return true;
        }
        program = scroll.get();
        scrolled = scroll.get();
        frame = std::move(scroll);
    } else if (name == "mainmap") {
        auto mainMap = std::make_unique<TMapFrame>(f);
        std::string why;
        if (!mainMap->Open(why)) {
            std::fprintf(stderr, "frame-bench mainmap: %s\n", why.c_str());
            return true;
        }
        program = map = mainMap.get();
        frame = std::move(mainMap);
    } else {
        frame = std::make_unique<TListFrame>(*f.Renderer);
    }
    // ORB_FRAME_PLAIN=1: every thing drawn every frame, for comparison.
    f.Renderer->KeepUnchanged = envInt("ORB_FRAME_PLAIN", 0) != 1;
    const int32_t warmup = envInt("ORB_FRAME_BENCH_WARMUP", 60);
    const int32_t frames = envInt("ORB_FRAME_BENCH_FRAMES", 600);
    const char* xpid = std::getenv("ORB_FRAME_BENCH_XPID");
    const int64_t server = xpid ? std::atoll(xpid) : 0;
    TGridSlotFeed grid;
    const bool feedGrid = grid.Open();
    for (int32_t i = 0; i < warmup; ++i) {
        TMain::ProcessMessages();
        if (feedGrid) grid.BeforeFrame();
        frame->Draw();
    }
    if (program) program->ResetSteps();
    const int64_t cpu0 = processCpuUs(), x0 = otherCpuUs(server);
    for (int32_t i = 0; i < frames; ++i) {
        TMain::ProcessMessages();
        if (feedGrid) grid.BeforeFrame();
        frame->Draw();
    }
    const int64_t cpu = processCpuUs() - cpu0, xs = otherCpuUs(server) - x0;
    std::string line = "frame-bench " + name + " frames " + std::to_string(frames) + " cpu_us " +
                       std::to_string(cpu) + " xserver_us " + std::to_string(xs);
    if (program) {
        static constexpr const char* stepNames[4] = {"gather_us", "sort_us", "draw_us",
                                                     "present_us"};
        for (size_t k = 0; k < 4; ++k)
            line +=
                std::string(" ") + stepNames[k] + " " + std::to_string(program->Steps()[k] / 1000);
    }
    if (map)
        line += " regions " + std::to_string(map->RegionsInView()) + " zoom " +
                std::to_string(f.Renderer->RenderInfos.Zoom);
    if (scrolled)
        line += " regions " + std::to_string(scrolled->RegionsInView()) + " zoom " +
                std::to_string(f.Renderer->RenderInfos.Zoom);
    // The last frame stays for the frame shot (ORB_FRAME_SHOT), which the
    // probes look at (ORB_FRAME_PROBES=1) and a person looks at after a
    // scroll.
    if ((map || scrolled) && !SaveFrameShotHook())
        std::fprintf(stderr, "frame-bench %s: the frame shot could not be written\n", name.c_str());
    if (const char* shotPath = std::getenv("ORB_FRAME_SHOT");
        map && shotPath && *shotPath && envInt("ORB_FRAME_PROBES", 0) == 1)
        line += RunMapProbes(f, shotPath, *map) ? " probes ok" : " probes failed";
    if (program) line += " widgets_us " + std::to_string(program->WidgetPass() / 1000);
    line += "\n";
    frame.reset();
    writeBenchOut(line);
    return true;
}

bool SaveFrameShotHook() {
    const char* path = std::getenv("ORB_FRAME_SHOT");
    if (!path || !*path) return true;
    TMain::TMainForm& f = TMain::Form();
    SDL_Renderer* renderer = f.Window ? f.Window->Renderer() : nullptr;
    if (!renderer || !f.Renderer) return false;
    const int32_t width = f.Renderer->Width, height = f.Renderer->Height;
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!shot) return false;
    // Read back from what was just presented: the software renderer keeps
    // the window's surface as it was shown.
    // A ".png" name is written as PNG (the window table keeps a shot of
    // every row), any other as BMP (the map probes read that back).
    const std::string_view name(path);
    const bool png = name.size() > 4 && name.substr(name.size() - 4) == ".png";
    const bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_XRGB8888, shot->pixels,
                                         shot->pitch) == 0 &&
                    (png ? IMG_SavePNG(shot, path) : SDL_SaveBMP(shot, path)) == 0;
    SDL_FreeSurface(shot);
    return ok;
}
