// The renderer's frame: the drawing of the display list with every slave
// kind, the debug box, the device fonts and picking.
#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UOrbMessageDlg.h"
#include "foundation/UProfiler.h"
#include "foundation/UTrigo.h"
#include "game/UGameSim.h"
#include "platform/App.h"
#include "platform/SysInfo.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "shell/UDrawRoutines.h"
#include "shell/URenderer.h"
#include "shell/UThing.h"

namespace {

// Screen positions are computed in 64 bits (module data can place a thing
// anywhere) and brought back into the 32-bit range of the drawing calls.
int32_t toScreen(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int64_t scaled(int64_t value, int32_t percent) {
    return value * percent / 100;
}

// The colour of four consecutive parameters, red first.
uint32_t paramColor(const TSlaveThing& slave, int first) {
    const auto byte = [&](int i) { return static_cast<uint8_t>(slave.P[first + i]); };
    return MakeColor(byte(0), byte(1), byte(2), byte(3));
}

bool unsetAt(int32_t x, int32_t y) {
    return x == UnsetCoord || y == UnsetCoord;
}

// What a part of a thing may touch beyond its exact extent: rounding,
// linear filtering and a turned strip's corners.
constexpr double reachMargin = 2.0;

// Whether the extent (left, top) to (right, bottom), widened by the
// margin, meets one of the rectangles.
bool touches(const std::vector<TScreenRect>& rects, double left, double top, double right,
             double bottom) {
    left -= reachMargin;
    top -= reachMargin;
    right += reachMargin;
    bottom += reachMargin;
    for (const TScreenRect& r : rects)
        if (left < r.X + r.W && right >= r.X && top < r.Y + r.H && bottom >= r.Y) return true;
    return false;
}

// The extent widened by the margin and cut to the screen; nothing when
// none of it is on the screen.
void addRect(std::vector<TScreenRect>& rects, double left, double top, double right, double bottom,
             int32_t width, int32_t height) {
    const auto x0 = static_cast<int64_t>(std::max(0.0, std::floor(left - reachMargin)));
    const auto y0 = static_cast<int64_t>(std::max(0.0, std::floor(top - reachMargin)));
    const auto x1 = static_cast<int64_t>(
        std::min(static_cast<double>(width), std::ceil(right + reachMargin) + 1));
    const auto y1 = static_cast<int64_t>(
        std::min(static_cast<double>(height), std::ceil(bottom + reachMargin) + 1));
    if (x1 <= x0 || y1 <= y0) return;
    rects.push_back({static_cast<int32_t>(x0), static_cast<int32_t>(y0),
                     static_cast<int32_t>(x1 - x0), static_cast<int32_t>(y1 - y0)});
}

// The corners of a shape in map units, placed on the screen.
bool shapeExtent(const TTriangles& triangles, const TRenderInfos& v, double& left, double& top,
                 double& right, double& bottom) {
    if (triangles.Count() == 0 || v.Zoom <= 0) return false;
    float x0 = triangles.Get(0)->X1, y0 = triangles.Get(0)->Y1, x1 = x0, y1 = y0;
    for (int i = 0; i < triangles.Count(); ++i) {
        const TTriangle* t = triangles.Get(i);
        for (const float x : {t->X1, t->X2, t->X3}) x0 = std::min(x0, x), x1 = std::max(x1, x);
        for (const float y : {t->Y1, t->Y2, t->Y3}) y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    const double zoom = v.Zoom / 100.0;
    left = (x0 + v.OffsetX) * zoom;
    right = (x1 + v.OffsetX) * zoom;
    top = (y0 + v.OffsetY) * zoom;
    bottom = (y1 + v.OffsetY) * zoom;
    return true;
}

// The patch is worth its copies while its rectangles are few and cover
// at most half the screen.
constexpr size_t patchMaxRects = 256;
bool patchSmall(const std::vector<TScreenRect>& rects, int32_t width, int32_t height) {
    if (rects.size() > patchMaxRects) return false;
    int64_t area = 0;
    for (const TScreenRect& r : rects) area += int64_t{r.W} * r.H;
    return area * 2 <= int64_t{width} * height;
}

// Field n (from 1) of a "|"-separated name as a whole number; -1 when it
// is missing or not a number.
int32_t commandField(const std::string& name, int n) {
    size_t start = 0;
    for (int i = 1; i < n; ++i) {
        start = name.find('|', start);
        if (start == std::string::npos) return -1;
        ++start;
    }
    const size_t end = name.find('|', start);
    const std::string field = plat::trim(name.substr(start, end - start));
    int32_t value = -1;
    return StrToIntChecked(field, value, -1) ? value : -1;
}

// Whether the text is a whole number, with its value (0 past the 32-bit
// range, which names no font either).
bool fontNumber(const std::string& text, int64_t& value) {
    const std::string t = plat::trim(text);
    if (t.empty()) return false;
    const char* first = t.data();
    if (*first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, t.data() + t.size(), value);
    if (end != t.data() + t.size()) return false;
    if (ec == std::errc::result_out_of_range) value = INT64_MAX;
    return ec == std::errc() || ec == std::errc::result_out_of_range;
}

}  // namespace

bool TRenderer::CreateDeviceFont(int32_t slot, const std::string& face, uint8_t styleFlags,
                                 int32_t size) {
    return canvas_->CreateDeviceFont(slot, face, styleFlags & 0x0F, size);
}

int32_t TRenderer::GetDeviceFont(const std::string& fontID) {
    if (deviceFonts_ == 0) return -1;
    int64_t n = 0;
    if (!fontNumber(fontID, n)) return 0;
    if (n >= 0 && n < deviceFonts_) return LanguageFont(static_cast<int32_t>(n));
    // A font id comes from module data every frame: reported once, and the
    // text goes on in the first font.
    if (reportedFontIDs_.insert(fontID).second)
        AddToLog(
            {"TRenderer.GetDeviceFont", "No device font for the font id", fontID, "font 0 is used"},
            lsError, loPadFirst, MainChannel);
    return 0;
}

void TRenderer::DrawText(int32_t x, int32_t y, const std::string& fontID, uint32_t color,
                         const std::string& text) {
    const int32_t slot = GetDeviceFont(fontID);
    if (slot < 0) return;
    canvas_->DrawText(slot, x, y, AdjustColor(color, Settings().BrigthnessLevel, 0, false, 255),
                      text);
}

bool TRenderer::DrawThings() {
    if (!canvas_->Ready()) return false;
    try {
        const auto start = std::chrono::steady_clock::now();
        TRenderInfos& v = RenderInfos;
        FrameStartTick = static_cast<int64_t>(plat::tickCount());
        canvas_->BeginFrame();
        const int32_t zoom = std::max(v.Zoom, 1);
        v.CenterMapX = toScreen(int64_t{Width / 2} * 100 / zoom - v.OffsetX);
        v.CenterMapY = toScreen(int64_t{Height / 2} * 100 / zoom - v.OffsetY);
        if (FrameCount % 50 == 0) BurstCount = std::max(0, BurstCount - 1);
        drawList();
        v.RenderMs = static_cast<int32_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                              std::chrono::steady_clock::now() - start)
                                              .count() /
                                          1000);
        if (Settings().FullDebug) drawDebugBox();
        const int64_t presentFrom = plat::threadCpuNanos();
        canvas_->Present();
        PresentCpuNanos += plat::threadCpuNanos() - presentFrom;
    } catch (const std::exception& e) {
        drawFailed(e.what());
        return false;
    } catch (...) {
        drawFailed("unknown exception");
        return false;
    }
    EdgeScroll();
    return true;
}

void TRenderer::drawFailed(const std::string& message) {
    if (BurstCount >= 100 &&
        LocalMessageDlg("DirectX to Renderer invalid call (Burst Mode) [ " + Debug + " ] " +
                            "\n\rWould you like to terminate the application?",
                        ldkError, ldbYes | ldbNo, ldrNo) == ldrYes) {
        FlushLogChannel(MainChannel);
        plat::HaltNow(1);
        return;
    }
    AddToLog({"Renderer unexpected exception", message, "try:", BurstCount, Debug}, lsInfo,
             loFlushNow, MainChannel);
    ++BurstCount;
}

void TRenderer::drawList() {
    keptDrawn_ = 0;
    if (!Things) return;
    int32_t from = 0;
    if (KeepUnchanged) {
        from = drawKeptPart();
    } else if (kept_ > 0) {
        canvas_->DropKept();
        kept_ = 0;
    }
    for (int i = from; i < Things->Count(); ++i) drawThing(*Things->GetThing(i));
}

void TRenderer::TScreenTriangles::CopyValues(const TTriangles& from) {
    const auto n = static_cast<size_t>(from.Count());
    Resize(n);
    for (size_t i = 0; i < n; ++i) *items_[i] = *from.Get(static_cast<int>(i));
}

void TRenderer::TScreenTriangles::Resize(size_t n) {
    while (items_.size() > n) {
        spare_.push_back(std::move(items_.back()));
        items_.pop_back();
    }
    while (items_.size() < n) {
        if (spare_.empty()) {
            items_.push_back(std::make_unique<TTriangle>());
        } else {
            items_.push_back(std::move(spare_.back()));
            spare_.pop_back();
        }
    }
}

void TRenderer::TScreenTriangles::Set(size_t i, double x1, double y1, double x2, double y2,
                                      double x3, double y3) {
    TTriangle& t = *items_[i];
    t.X1 = static_cast<float>(x1), t.Y1 = static_cast<float>(y1);
    t.X2 = static_cast<float>(x2), t.Y2 = static_cast<float>(y2);
    t.X3 = static_cast<float>(x3), t.Y3 = static_cast<float>(y3);
}

// ---- The kept picture ---------------------------------------------------------------

namespace {

// Appends values to a frame's words.
class TInputWriter {
public:
    explicit TInputWriter(std::vector<uint32_t>& words) : words_(words) {}
    void U(uint32_t v) { words_.push_back(v); }
    void I(int32_t v) { words_.push_back(static_cast<uint32_t>(v)); }
    void F(float v) { words_.push_back(std::bit_cast<uint32_t>(v)); }
    void S(const std::string& text) {
        U(static_cast<uint32_t>(text.size()));
        for (size_t i = 0; i < text.size(); i += 4) {
            uint32_t w = 0;
            for (size_t k = 0; k < 4 && i + k < text.size(); ++k)
                w |= uint32_t{static_cast<uint8_t>(text[i + k])} << (8 * k);
            U(w);
        }
    }
    void Coos(const TListCoo* coos) {
        U(coos ? static_cast<uint32_t>(coos->Count()) + 1 : 0);
        if (coos)
            for (int i = 0; i < coos->Count(); ++i) {
                I(coos->Get(i)->X);
                I(coos->Get(i)->Y);
            }
    }

private:
    std::vector<uint32_t>& words_;
};

}  // namespace

// Everything drawThing and drawSlave read is written here: a value they
// come to read is added here too, or a frame that changes only it would
// be copied from the kept picture.
void TRenderer::recordInputs(TDrawnInputs& into) {
    const TRenderInfos& v = RenderInfos;
    into.View = {Width, Height, v.Zoom, v.OffsetX, v.OffsetY, Settings().BrigthnessLevel};
    into.Words.clear();
    into.Ends.clear();
    into.Still.clear();
    TInputWriter w(into.Words);
    const auto animated = [&](const std::string& name, int32_t phase) {
        return phase == -1 && name != NothingBitmap && canvas_->IsAnimated(name);
    };
    for (int i = 0; i < Things->Count(); ++i) {
        const TThing& t = *Things->GetThing(i);
        const std::string& picture = t.GetBitmap();
        bool still = !animated(picture, t.AnimPhase);
        w.S(picture);
        for (const int32_t value : {t.X, t.Y, t.Z, t.Scale, t.Heading, t.AnimPhase}) w.I(value);
        w.U(t.Color);
        w.U(static_cast<uint32_t>(t.Slaves.Count()));
        for (int j = 0; j < t.Slaves.Count(); ++j) {
            const TSlaveThing& s = *t.Slaves.Get(j);
            w.S(s.Name);
            for (const int32_t value : {s.X, s.Y, s.Scale, s.AnimPhase}) w.I(value);
            w.U(s.Color);
            w.U((s.Filtered ? 1u : 0u) | (s.DrawFlag ? 2u : 0u));
            for (const int32_t p : s.P) w.I(p);
            w.S(s.S[0]);
            w.S(s.S[1]);
            switch (s.Kind()) {
                case TSlaveKind::Picture:
                    if (animated(s.Name, s.AnimPhase)) still = false;
                    break;
                case TSlaveKind::CmdMapView:
                    still = false;
                    break;
                case TSlaveKind::Texture:
                    w.U(s.Triangles ? static_cast<uint32_t>(s.Triangles->Count()) + 1 : 0);
                    if (s.Triangles)
                        for (int k = 0; k < s.Triangles->Count(); ++k) {
                            const TTriangle* c = s.Triangles->Get(k);
                            for (const float f : {c->X1, c->Y1, c->X2, c->Y2, c->X3, c->Y3}) w.F(f);
                        }
                    break;
                case TSlaveKind::SegmentList:
                    w.U(s.Segments ? static_cast<uint32_t>(s.Segments->Count()) + 1 : 0);
                    if (s.Segments)
                        for (int k = 0; k < s.Segments->Count(); ++k) {
                            const TSegment* c = s.Segments->Get(k);
                            for (const float f : {c->X1, c->Y1, c->X2, c->Y2}) w.F(f);
                            w.S(c->Image);
                            w.U(c->Color);
                        }
                    break;
                case TSlaveKind::CooList:
                    w.Coos(s.Coos);
                    break;
                case TSlaveKind::SlavesBatch:
                    w.Coos(s.Coos);
                    if (s.Coos && s.Coos->Count() > 0 && animated(s.S[0], -1)) still = false;
                    break;
                default:
                    break;
            }
        }
        into.Ends.push_back(into.Words.size());
        into.Still.push_back(still ? 1 : 0);
    }
}

bool TRenderer::sameThing(const TDrawnInputs& a, const TDrawnInputs& b, size_t i) const {
    const size_t aFrom = i == 0 ? 0 : a.Ends[i - 1], bFrom = i == 0 ? 0 : b.Ends[i - 1];
    const size_t n = a.Ends[i] - aFrom;
    return n == b.Ends[i] - bFrom && std::equal(a.Words.begin() + static_cast<ptrdiff_t>(aFrom),
                                                a.Words.begin() + static_cast<ptrdiff_t>(aFrom + n),
                                                b.Words.begin() + static_cast<ptrdiff_t>(bFrom));
}

// The leading things that draw as in the last frame come from the kept
// picture while it holds only such things; the things after it are drawn
// as usual. A change inside the kept part draws the unchanged things
// before it into the kept picture afresh (the frame after a change pays
// once). The kept part grows only over things that stayed unchanged for
// several frames: where stacks change one after another (each stack's
// position is worked out again in its own frame), the unchanged run ends
// at a different place every frame, and following it would draw the whole
// map afresh every frame. Returns the first thing left to draw.
int32_t TRenderer::drawKeptPart() {
    TDrawnInputs& now = inputs_[currentInputs_];
    const TDrawnInputs& before = inputs_[1 - currentInputs_];
    currentInputs_ = 1 - currentInputs_;
    recordInputs(now);
    size_t same = 0;
    if (now.View == before.View) {
        const size_t n = std::min(now.Ends.size(), before.Ends.size());
        while (same < n && now.Still[same] && sameThing(now, before, same)) ++same;
    }
    // Where the thing at the kept part's end changes, how far the steady
    // things after it reach.
    const size_t changing =
        patchAt_ >= 0 ? static_cast<size_t>(patchAt_) : static_cast<size_t>(kept_);
    const size_t afterNow = kept_ > 0 && same >= changing ? steadyAfter(now, before, changing) : 0;
    recentAfter_[recentAt_] = afterNow;
    recentSame_[recentAt_] = same;
    recentAt_ = (recentAt_ + 1) % recentSame_.size();
    const size_t settled = *std::min_element(recentSame_.begin(), recentSame_.end());
    const size_t settledAfter = *std::min_element(recentAfter_.begin(), recentAfter_.end());
    const auto count = static_cast<int32_t>(same);
    if (patchAt_ >= 0) {
        const auto first = static_cast<size_t>(patchAt_);
        if (settledAfter <= static_cast<size_t>(kept_) &&
            patchHolds(now, before, same, settled, rectsBoth_)) {
            keptDrawn_ = kept_;
            return kept_;
        }
        // A change among the steady things after the mark keeps those before
        // it, as a change inside the kept part does; a run after it that
        // grew and settled is taken in.
        if (now.View == before.View && same >= first && settled <= first) {
            const size_t end =
                afterNow < static_cast<size_t>(kept_) ? afterNow : std::min(settledAfter, afterNow);
            if (const int32_t from = makePatch(first, end); from >= 0) return from;
        }
        canvas_->DropKept();
        patchAt_ = -1;
        kept_ = 0;
        recentAfter_.fill(0);
    }
    if (kept_ > 0 && count >= kept_ && static_cast<size_t>(kept_) >= settled) {
        // One thing changes every frame (a pulsing mark) while the things
        // after it settled: the kept picture takes those too, and each
        // frame draws the changing thing's rectangles again.
        if (count == kept_)
            if (const int32_t from =
                    makePatch(static_cast<size_t>(kept_), std::min(settledAfter, afterNow));
                from >= 0)
                return from;
        if (canvas_->DrawKept()) {
            keptDrawn_ = kept_;
            return kept_;
        }
    }
    // Afresh: all the unchanged things when nothing was kept, else the
    // longer of the settled run and the run the change left.
    const int32_t keep =
        kept_ == 0 || count < kept_ ? count : static_cast<int32_t>(std::min(settled, same));
    if (kept_ > 0) canvas_->DropKept();
    kept_ = 0;
    recentAfter_.fill(0);
    if (keep == 0 || !canvas_->BeginKept()) return 0;
    ++keptRedraws_;
    try {
        for (int32_t i = 0; i < keep; ++i) drawThing(*Things->GetThing(i));
    } catch (...) {
        canvas_->DropKept();
        throw;
    }
    canvas_->EndKept();
    kept_ = keep;
    return keep;
}

int32_t TRenderer::makePatch(size_t first, size_t end) {
    if (end <= first + 1 || !thingRects(*Things->GetThing(static_cast<int>(first)), rectsNow_) ||
        !patchSmall(rectsNow_, Width, Height) || !canvas_->BeginUnder())
        return -1;
    ++keptRedraws_;
    try {
        for (size_t i = 0; i < first; ++i) drawThing(*Things->GetThing(static_cast<int>(i)));
        if (!canvas_->BeginKeptOverUnder()) {
            // The old kept picture is gone and nothing is on the frame yet.
            canvas_->DropKept();
            patchAt_ = -1;
            kept_ = 0;
            return 0;
        }
        for (size_t i = first; i < end; ++i) drawThing(*Things->GetThing(static_cast<int>(i)));
    } catch (...) {
        canvas_->DropKept();
        patchAt_ = -1;
        kept_ = 0;
        throw;
    }
    canvas_->EndKept();
    patchAt_ = static_cast<int32_t>(first);
    patchRects_ = rectsNow_;
    kept_ = static_cast<int32_t>(end);
    keptDrawn_ = kept_;
    return kept_;
}

size_t TRenderer::steadyAfter(const TDrawnInputs& now, const TDrawnInputs& before,
                              size_t first) const {
    const size_t n = std::min(now.Ends.size(), before.Ends.size());
    size_t i = first + 1;
    while (i < n && now.Still[i] && sameThing(now, before, i)) ++i;
    return i;
}

// The patched kept part holds while the things before the changing one
// and those after it up to the kept part's end draw as in the last frame
// (and so as when the kept picture was drawn), the changing thing's
// extent can be told, and the run has not settled past the kept part (a
// mark that stopped changing: then the whole run is kept afresh).
bool TRenderer::patchHolds(const TDrawnInputs& now, const TDrawnInputs& before, size_t same,
                           size_t settled, std::vector<TScreenRect>& rects) {
    const auto first = static_cast<size_t>(patchAt_);
    const auto end = static_cast<size_t>(kept_);
    if (now.View != before.View || same < first || settled > end ||
        steadyAfter(now, before, first) < end ||
        !thingRects(*Things->GetThing(patchAt_), rectsNow_))
        return false;
    // What the kept picture holds of the changing thing is covered too.
    rects = rectsNow_;
    if (patchRects_ != rectsNow_) rects.insert(rects.end(), patchRects_.begin(), patchRects_.end());
    if (!patchSmall(rects, Width, Height) || !canvas_->DrawKept()) return false;
    if (!canvas_->BeginPatch(rects)) {
        // The frame holds the kept picture whole: started again, the
        // caller draws it afresh.
        canvas_->BeginFrame();
        return false;
    }
    try {
        drawThing(*Things->GetThing(patchAt_));
        for (size_t i = first + 1; i < end; ++i)
            drawThing(*Things->GetThing(static_cast<int>(i)), &rects);
    } catch (...) {
        canvas_->DropKept();
        patchAt_ = -1;
        kept_ = 0;
        throw;
    }
    canvas_->EndPatch(rects);
    return true;
}

TRenderer::TPlacement TRenderer::place(const TThing& thing, const std::string& picture) {
    const TRenderInfos& v = RenderInfos;
    TPlacement at;
    canvas_->GetOffset(picture, at.OX, at.OY);
    const int64_t tx = int64_t{thing.X} + at.OX, ty = int64_t{thing.Y} + at.OY;
    // The layer gives the zoom of the slaves' offsets, the picture's scale
    // and its screen position.
    int64_t px = tx, py = ty;
    if (thing.Z == DragLayer) {
        at.ZoomPercent = at.Scale = v.Zoom;
    } else if (thing.Z < MapLayerLimit) {
        at.ZoomPercent = v.Zoom;
        at.Scale = thing.Scale == 100 ? v.Zoom : toScreen(scaled(thing.Scale, v.Zoom));
        px = scaled(tx + v.OffsetX, v.Zoom);
        py = scaled(ty + v.OffsetY, v.Zoom);
    }
    at.X = toScreen(px);
    at.Y = toScreen(py);
    return at;
}

bool TRenderer::thingRects(const TThing& thing, std::vector<TScreenRect>& rects) {
    rects.clear();
    const std::string& picture = thing.GetBitmap();
    if (picture == "." || unsetAt(thing.X, thing.Y)) return true;
    const TRenderInfos& v = RenderInfos;
    const TPlacement at = place(thing, picture);
    const int32_t zoomPercent = at.ZoomPercent, scale = at.Scale;
    const auto picture_ = [&](const std::string& name, int64_t x, int64_t y, int32_t percent) {
        const int64_t w = canvas_->ImageWidth(name), h = canvas_->ImageHeight(name);
        if (w <= 0 || h <= 0) return false;
        addRect(rects, static_cast<double>(x), static_cast<double>(y),
                static_cast<double>(x + scaled(w, std::max(percent, 0))),
                static_cast<double>(y + scaled(h, std::max(percent, 0))), Width, Height);
        return true;
    };
    const int32_t x = at.X, y = at.Y;
    if (picture != NothingBitmap && !picture_(picture, x, y, scale)) return false;
    for (int i = 0; i < thing.Slaves.Count(); ++i) {
        const TSlaveThing& slave = *thing.Slaves.Get(i);
        if (unsetAt(slave.X, slave.Y)) continue;
        switch (slave.Kind()) {
            case TSlaveKind::Picture:
                if (slave.Name != NothingBitmap &&
                    !picture_(slave.Name, toScreen(scaled(slave.X, zoomPercent) + x),
                              toScreen(scaled(slave.Y, zoomPercent) + y),
                              slave.Scale == 100 ? zoomPercent
                                                 : toScreen(scaled(slave.Scale, zoomPercent))))
                    return false;
                break;
            case TSlaveKind::Texture: {
                double left = 0, top = 0, right = 0, bottom = 0;
                if (!slave.Triangles || slave.Triangles->Count() == 0) break;
                if (!shapeExtent(*slave.Triangles, v, left, top, right, bottom)) return false;
                addRect(rects, left, top, right, bottom, Width, Height);
                break;
            }
            default:
                return false;
        }
    }
    return true;
}

void TRenderer::drawThing(const TThing& thing, const std::vector<TScreenRect>* within) {
    const std::string& picture = thing.GetBitmap();
    Debug = "Prep'ing Thing " + picture;
    // A thing placed nowhere (an unset coordinate) is not drawn: moved by
    // the scroll offsets it would wrap into view.
    if (picture == "." || unsetAt(thing.X, thing.Y)) return;
    const TPlacement at = place(thing, picture);
    const int32_t ox = at.OX, oy = at.OY, zoomPercent = at.ZoomPercent, scale = at.Scale;
    const int32_t x = at.X, y = at.Y;
    const bool filtered = zoomPercent != 100 || scale != 100;
    if (filtered) canvas_->SetFiltering(true);
    const int32_t direction = AngleToDirection(thing.Heading);
    if (picture != NothingBitmap && (!within || mayTouch(*within, picture, x, y, scale))) {
        const int32_t anim = thing.AnimPhase == -1 ? FrameCount + x : thing.AnimPhase;
        canvas_->DrawPicture(picture, x, y, thing.Color, anim, direction, scale, false);
    }
    if (filtered) canvas_->SetFiltering(false);
    for (int i = 0; i < thing.Slaves.Count(); ++i)
        drawSlave(*thing.Slaves.Get(i), zoomPercent, x, y, ox, oy, direction, within);
}

void TRenderer::drawSlave(const TSlaveThing& slave, int32_t zoomPercent, int32_t px, int32_t py,
                          int32_t ox, int32_t oy, int32_t direction,
                          const std::vector<TScreenRect>* within) {
    Debug = "Prep'ing Slave " + slave.Name;
    if (unsetAt(slave.X, slave.Y)) return;
    const TRenderInfos& v = RenderInfos;
    if (slave.Filtered) canvas_->SetFiltering(true);
    const int32_t x = toScreen(scaled(slave.X, zoomPercent) + px);
    const int32_t y = toScreen(scaled(slave.Y, zoomPercent) + py);
    const int32_t anim = slave.AnimPhase == -1 ? FrameCount + x : slave.AnimPhase;
    switch (slave.Kind()) {
        case TSlaveKind::Picture: {
            const int32_t scale =
                slave.Scale == 100 ? zoomPercent : toScreen(scaled(slave.Scale, zoomPercent));
            if (slave.Name != NothingBitmap &&
                (!within || mayTouch(*within, slave.Name, x, y, scale)))
                canvas_->DrawPicture(slave.Name, x, y, slave.Color, anim, direction, scale,
                                     slave.DrawFlag);
            break;
        }
        case TSlaveKind::CmdMapView:
            CenterOn(commandField(slave.Name, 2), commandField(slave.Name, 3));
            break;
        case TSlaveKind::Text:
            DrawText(x, y, slave.S[1], paramColor(slave, 0), slave.S[0]);
            break;
        case TSlaveKind::CooList:
            if (slave.Coos)
                canvas_->DrawPoly(slave.S[0], *slave.Coos, zoomPercent, paramColor(slave, 0),
                                  slave.P[4], v.OffsetX, v.OffsetY);
            break;
        case TSlaveKind::SegmentList:
            // The list stays with its slave (or its producer): drawing it
            // any number of times frees nothing.
            if (!slave.Segments) break;
            if (within) {
                drawSegmentsWithin(*within, *slave.Segments, slave.P[4], slave.P[5] == 1);
                break;
            }
            canvas_->DrawSegments(*slave.Segments, slave.P[4], slave.P[5] == 1);
            break;
        case TSlaveKind::Texture:
            if (slave.Triangles && within) {
                double left = 0, top = 0, right = 0, bottom = 0;
                if (shapeExtent(*slave.Triangles, v, left, top, right, bottom) &&
                    !touches(*within, left, top, right, bottom))
                    break;
            }
            if (slave.Triangles) {
                // The triangles are in map units: placed by the scroll and
                // the zoom alone, wherever the thing is.
                // The texture rectangle (P4, P5 to P6, P7) is in map units
                // too and moves with them: a texture coordinate is the
                // corner's place in the rectangle, whatever the view. (Left
                // in map units, the coordinates of a scrolled or zoomed view
                // fall outside 0 to 1, which the software renderer does not
                // draw at all.)
                TScreenTriangles& onScreen = screenTriangles_;
                onScreen.CopyValues(*slave.Triangles);
                onScreen.MoveAndScale(v.OffsetX, v.OffsetY, v.Zoom);
                const double zoom = v.Zoom / 100.0;
                canvas_->DrawTriangles(
                    onScreen, paramColor(slave, 0), (slave.P[6] - slave.P[4]) * zoom,
                    (slave.P[7] - slave.P[5]) * zoom,
                    (static_cast<double>(slave.P[4]) + v.OffsetX) * zoom,
                    (static_cast<double>(slave.P[5]) + v.OffsetY) * zoom, slave.S[0]);
            }
            break;
        case TSlaveKind::Rectangle:
            canvas_->DrawRect(x, y, slave.P[0], true, paramColor(slave, 6), slave.P[1]);
            canvas_->DrawRect(x, y, slave.P[0], false, paramColor(slave, 2), slave.P[1]);
            break;
        case TSlaveKind::LineTo:
            canvas_->DrawLine(toScreen(scaled(slave.P[0], zoomPercent) + x),
                              toScreen(scaled(slave.P[1], zoomPercent) + y),
                              toScreen(scaled(slave.P[2], zoomPercent) + x),
                              toScreen(scaled(slave.P[3], zoomPercent) + y), paramColor(slave, 4));
            break;
        case TSlaveKind::SlavesBatch:
            if (slave.Coos)
                for (int i = 0; i < slave.Coos->Count(); ++i) {
                    const TCoo* c = slave.Coos->Get(i);
                    const int32_t bx =
                        toScreen(scaled(int64_t{c->X} + slave.X - ox, zoomPercent) + px);
                    const int32_t by =
                        toScreen(scaled(int64_t{c->Y} + slave.Y - oy, zoomPercent) + py);
                    canvas_->DrawPicture(slave.S[0], bx, by, slave.Color, FrameCount + bx,
                                         direction, zoomPercent, false);
                }
            break;
        case TSlaveKind::PieChart:
            drawPie(slave, zoomPercent, x, y);
            break;
        case TSlaveKind::Unknown:
            break;
    }
    if (slave.Filtered) canvas_->SetFiltering(false);
}

bool TRenderer::mayTouch(const std::vector<TScreenRect>& within, const std::string& name, int32_t x,
                         int32_t y, int32_t scalePercent) {
    const int64_t w = canvas_->ImageWidth(name), h = canvas_->ImageHeight(name);
    // A picture of unknown size is drawn.
    if (w <= 0 || h <= 0) return true;
    const int32_t percent = std::max(scalePercent, 0);
    return touches(within, x, y, static_cast<double>(x + scaled(w, percent)),
                   static_cast<double>(y + scaled(h, percent)));
}

void TRenderer::drawSegmentsWithin(const std::vector<TScreenRect>& within,
                                   const TSegments& segments, int32_t thickness,
                                   bool firstStyleForAll) {
    // A strip reaches half its thickness beside its line.
    const double reach = std::max(thickness, 0) / 2.0 + 1.0;
    TSegments& near = segmentsWithin_;
    near.Clear();
    for (int i = 0; i < segments.Count(); ++i) {
        const TSegment* s = segments.Get(i);
        if (!touches(within, std::min(s->X1, s->X2) - reach, std::min(s->Y1, s->Y2) - reach,
                     std::max(s->X1, s->X2) + reach, std::max(s->Y1, s->Y2) + reach))
            continue;
        auto copy = std::make_unique<TSegment>();
        copy->Assign(*s);
        near.Add(std::move(copy));
    }
    if (near.Count() == 0) return;
    // The first segment's style stays the style of all.
    if (firstStyleForAll) {
        near.Get(0)->Image = segments.Get(0)->Image;
        near.Get(0)->Color = segments.Get(0)->Color;
    }
    canvas_->DrawSegments(near, thickness, firstStyleForAll);
}

void TRenderer::drawPie(const TSlaveThing& slave, int32_t zoomPercent, int32_t x, int32_t y) {
    const int32_t radius = toScreen(scaled(slave.P[7], zoomPercent));
    if (radius <= 0) return;
    const double cx = static_cast<double>(x) + static_cast<double>(scaled(slave.P[0], zoomPercent));
    const double cy = static_cast<double>(y) + static_cast<double>(scaled(slave.P[8], zoomPercent));
    const int32_t perCircle = PieTrianglesPerCircle(slave.P[1]);
    TScreenTriangles& fan = screenTriangles_;
    double from = 0;
    for (int i = 0; i < PieChartMaxSlices && from < 1; ++i) {
        const std::string& packedText = slave.S[i];
        if (packedText.empty()) break;
        const double share = slave.F[static_cast<size_t>(i)];
        if (!(share > 0)) continue;
        const double to = std::min(1.0, from + share);
        // A slice keeps the fan's step; its last triangle ends at its edge.
        const auto steps =
            static_cast<size_t>(std::max(1.0, std::ceil((to - from) * perCircle - 1e-9)));
        fan.Resize(steps);
        for (size_t k = 0; k < steps; ++k) {
            const double a = from + (to - from) * static_cast<double>(k) / steps;
            const double b = from + (to - from) * static_cast<double>(k + 1) / steps;
            double ax, ay, bx, by;
            PiePoint(a, radius, ax, ay);
            PiePoint(b, radius, bx, by);
            fan.Set(k, cx, cy, cx + ax, cy + ay, cx + bx, cy + by);
        }
        uint32_t packed = 0;
        std::from_chars(packedText.data(), packedText.data() + packedText.size(), packed);
        // Packed with alpha on top, then red, green and blue.
        const uint32_t colour =
            MakeColor(static_cast<uint8_t>(packed >> 16), static_cast<uint8_t>(packed >> 8),
                      static_cast<uint8_t>(packed), static_cast<uint8_t>(packed >> 24));
        canvas_->DrawTriangles(fan, colour, 1, 1, 0, 0, NothingBitmap);
        from = to;
    }
    // The edge: a ring outside the circle, so that it hides no slice.
    const int32_t edge = std::clamp(slave.P[6], 0, radius);
    if (edge <= 0) return;
    fan.Resize(static_cast<size_t>(perCircle) * 2);
    for (int32_t k = 0; k < perCircle; ++k) {
        double ix, iy, jx, jy, ox, oy, qx, qy;
        PiePoint(static_cast<double>(k) / perCircle, radius, ix, iy);
        PiePoint(static_cast<double>(k + 1) / perCircle, radius, jx, jy);
        PiePoint(static_cast<double>(k) / perCircle, radius + edge, ox, oy);
        PiePoint(static_cast<double>(k + 1) / perCircle, radius + edge, qx, qy);
        const auto at = static_cast<size_t>(k) * 2;
        fan.Set(at, cx + ix, cy + iy, cx + ox, cy + oy, cx + qx, cy + qy);
        fan.Set(at + 1, cx + ix, cy + iy, cx + qx, cy + qy, cx + jx, cy + jy);
    }
    canvas_->DrawTriangles(fan, paramColor(slave, 2), 1, 1, 0, 0, NothingBitmap);
}

void TRenderer::drawDebugBox() {
    const TSettings& s = Settings();
    const int32_t x = s.sysDebugBoxPosX, y = s.sysDebugBoxPosY;
    const uint32_t red = MakeColor(255, 0, 0, 255);
    DrawText(x - 3, y, "0", MakeColor(0, 0, 0, 255), "Full Debug:");
    canvas_->DrawRect(x - 3, y + 14, 250, true, MakeColor(0, 0, 0, 128), 62);
    canvas_->DrawRect(x - 3, y + 14, 250, false, MakeColor(255, 255, 255, 128), 62);
    const TRenderInfos& v = RenderInfos;
    std::vector<std::string> lines = {
        std::to_string(v.MeasuredFPS) + " FPS " + std::to_string(v.RenderMs) + " ms",
        "Map x: " + std::to_string(MouseX - v.OffsetX) +
            " Map y: " + std::to_string(MouseY - v.OffsetY),
        "Mouse x: " + std::to_string(MouseX) + " Mouse y: " + std::to_string(MouseY),
        PickText,
    };
    const TGameSim* sim = GameSim();
    if (s.aiFlushOnCalc) lines.push_back("aiFlushOnCalc_");
    if (sim && sim->NoReSupplyMarker) lines.push_back("sysNoReSupply_");
    if (sim && !sim->MapEditorStatus.empty()) lines.push_back(sim->MapEditorStatus);
    int32_t lineY = y + 16;
    for (const std::string& line : lines) {
        DrawText(x + 2, lineY, "0", red, line);
        lineY += 12;
    }
}

// ---- Picking ----------------------------------------------------------------------

int32_t TRenderer::GetThingUIDAtPos(int32_t x, int32_t y, bool skipGameElts, bool skipDragged,
                                    std::string& bitmap) {
    int32_t result = MainMapGameSpace();
    bitmap = NothingBitmap;
    TRenderInfos& v = RenderInfos;
    enum class THit { None, Thing, Slave } hit = THit::None;
    // The list is in drawing order (ascending layer, then UID): from its
    // end it is in picking order, and nothing needs sorting.
    for (int i = Things ? Things->Count() - 1 : -1; i >= 0 && hit == THit::None; --i) {
        const TThing& t = *Things->GetThing(i);
        if (!t.Clickable || (skipDragged && t.Dragged)) continue;
        if (skipGameElts && dynamic_cast<const TGameElt*>(&t)) continue;
        const std::string& picture = t.GetBitmap();
        if (picture.empty() || unsetAt(t.X, t.Y)) continue;
        int32_t ox = 0, oy = 0;
        canvas_->GetOffset(picture, ox, oy);
        const int64_t thingX = int64_t{t.X} + ox, thingY = int64_t{t.Y} + oy;
        const int64_t w = scaled(canvas_->ImageWidth(picture), t.Scale);
        const int64_t h = scaled(canvas_->ImageHeight(picture), t.Scale);
        int64_t px = x, py = y;
        if (t.Z < MapLayerLimit) {
            const int32_t zoom = std::max(v.Zoom, 1);
            px = int64_t{x} * 100 / zoom - v.OffsetX;
            py = int64_t{y} * 100 / zoom - v.OffsetY;
        }
        const int32_t direction = AngleToDirection(t.Heading);
        for (int j = 0; j < t.Slaves.Count() && hit == THit::None; ++j) {
            const TSlaveThing& slave = *t.Slaves.Get(j);
            if (!slave.Clickable || unsetAt(slave.X, slave.Y)) continue;
            if (slave.Name.find("&Text&") != std::string::npos) {
                // Module data makes such slaves every frame: reported once
                // per slave, and picking goes on past it.
                if (reportedTextSlaves_.insert(slave.UID).second)
                    AddToLog({"TRenderer.GetThingUIDAtPos", "SlaveThing, UID:", slave.UID,
                              "String Descriptor:", slave.Name,
                              "is either a text or a graphical command"},
                             lsError, loPadFirst, MainChannel);
                continue;
            }
            // A slave's box includes its right and bottom edge.
            const int64_t left = slave.X + thingX - ox, top = slave.Y + thingY - oy;
            if (slave.Kind() == TSlaveKind::PieChart) {
                // A pie is picked inside its circle (the edge included).
                const int64_t dx = px - (left + slave.P[0]), dy = py - (top + slave.P[8]);
                const int64_t r = slave.P[7];
                if (r > 0 && dx * dx + dy * dy <= r * r) {
                    hit = THit::Slave;
                    result = slave.UID;
                    bitmap = slave.Name;
                    v.HoverSlaveUID = slave.UID;
                    v.HoverThingUID = t.GetUID();
                }
                continue;
            }
            const int64_t sw = canvas_->ImageWidth(slave.Name);
            const int64_t sh = canvas_->ImageHeight(slave.Name);
            if (px >= left && px <= left + sw && py >= top && py <= top + sh &&
                !canvas_->IsTransparentAt(slave.Name, toScreen(px - left), toScreen(py - top),
                                          FrameCount, direction)) {
                hit = THit::Slave;
                result = slave.UID;
                bitmap = slave.Name;
                v.HoverSlaveUID = slave.UID;
                v.HoverThingUID = t.GetUID();
            }
        }
        if (hit != THit::None) break;
        if (px >= thingX && px <= thingX + w - 1 && py >= thingY && py <= thingY + h - 1 &&
            !canvas_->IsTransparentAt(picture, toScreen(px - thingX), toScreen(py - thingY),
                                      FrameCount, direction)) {
            hit = THit::Thing;
            result = t.GetUID();
            bitmap = picture;
            v.HoverSlaveUID = -1;
            v.HoverThingUID = t.GetUID();
        }
    }
    switch (hit) {
        case THit::Thing:
            SetPickText("Thing: " + bitmap + " " + std::to_string(result));
            break;
        case THit::Slave:
            SetPickText("Slave: " + bitmap + " " + std::to_string(result));
            break;
        case THit::None:
            SetPickText("On main map");
            break;
    }
    return result;
}
