/*
 * Keeps the window's side of the view and hands it to the game through callbacks.
 * InstallViewService fills the service once; from then on the game's pushes, pops and questions
 * reach the one shared TViewState or the main form. A push or pop changes only the cursor's name:
 * the window follows at the next ShowScreenCursor, which turns the name into a slot.
 */
#include "shell/UViewState.h"

#include <algorithm>
#include <cstdint>

#include "foundation/OrbProcUtils.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UViewService.h"
#include "host/UHostWait.h"
#include "platform/Global.h"
#include "platform/front/Window.h"
#include "settings/USettings.h"
#include "shell/UMain.h"
#include "shell/UWidgetDump.h"

TViewState& ViewState() {
    return plat::Global<TViewState>();
}

int32_t CursorSlotOf(const std::string& cursor) {
    const TSettings& s = Settings();
    if (cursor == "curDefault") return s.curDefault;
    if (cursor == "curDrag") return s.curDrag;
    if (cursor == "curLoad") return s.curLoad;
    if (cursor == "curWait") return s.curWait;
    int32_t slot = 0;
    // The text "12" gives slot 12, while a text that is no number falls back to the default's
    // slot.
    return StrToIntChecked(cursor, slot, NoValue) ? slot : s.curDefault;
}

void ShowScreenCursor() {
    TViewState& v = ViewState();
    const int32_t slot = CursorSlotOf(v.ScreenCursor);
    // Slots are compared, not names, so two cursors that share a slot cause no second call to the
    // window.
    if (slot == v.ShownCursorSlot) return;
    v.ShownCursorSlot = slot;
    plat::front::ShowCursorSlot(slot);
}

// The callbacks look the state up at each call and capture nothing, so they hold no pointer that
// could go stale.
void InstallViewService() {
    TViewService& s = ViewService();
    s.PushCursor = [](const std::string& cursor) { ViewState().PushCursor(cursor); };
    s.PopCursor = [](bool first) { ViewState().PopCursor(first); };
    s.MapView = [](int32_t& x, int32_t& y, int32_t& width, int32_t& height) {
        const TViewState& v = ViewState();
        x = v.ViewX;
        y = v.ViewY;
        width = v.ViewWidth;
        height = v.ViewHeight;
        return true;
    };
    s.MouseMap = [](int32_t& x, int32_t& y) {
        x = ViewState().MouseMapX;
        y = ViewState().MouseMapY;
        return true;
    };
    s.MouseScreen = [](int32_t& x, int32_t& y) {
        x = TMain::Form().MouseX;
        y = TMain::Form().MouseY;
        return true;
    };
    s.WaitText = [](const std::string& prefix, const std::string& suffix, bool pickHint) {
        ViewState().DrawLoadingTip(prefix, suffix, pickHint);
        return ViewState().ProgressText;
    };
    // Long operations draw the window's frames and handle its events; what
    // a frame lets escape goes to the main window's exception handler.
    // The window checks' widget tree is answered from the frames of a turn
    // waiting on a window too (the battle planner: the turn draws only
    // them), its commands left to the window's own frames; a battle's
    // own frames answer nothing, so a check sees the days step as the
    // window's loop draws them.
    s.RenderFrame = [] {
        try {
            TMain::RenderFrame();
            if (HostWaitingOnWindow() && !WidgetDumpHook(true))
                AddToLog({"TMain.RenderFrame", "The widget tree could not be written"}, lsWarning,
                         loNone, MainChannel);
        } catch (const std::exception& e) {
            TMain::AppException("TMain.RenderFrame", e.what());
        } catch (...) {
            TMain::AppException("TMain.RenderFrame", "unknown exception");
        }
    };
    s.ProcessMessages = [] { TMain::ProcessMessages(); };
    s.Closing = [] {
        const TMain::TMainForm& f = TMain::Form();
        return f.Quit || f.PendingTerminate || f.PendingClose || f.Destroying;
    };
    s.ViewRecord = [](int32_t& zoom, int32_t& screenWidth) {
        const TRenderer* renderer = TMain::Form().Renderer.get();
        // Without a renderer the answer is false and both outputs keep the caller's values.
        if (!renderer) return false;
        zoom = renderer->RenderInfos.Zoom;
        screenWidth = renderer->RenderInfos.Width;
        return true;
    };
}

void TViewState::PushCursor(const std::string& cursor) {
    // The stack takes the cursor being replaced, not the new one, so its bottom entry is the one
    // shown before the first push.
    CursorStack.push_back(ScreenCursor);
    ScreenCursor = cursor;
}

// With curDefault shown, pushing curWait and then curDrag leaves curDefault and curWait on the
// stack. A plain pop then shows curWait; a pop with first shows curDefault and drops the rest. A
// pop on an empty stack changes nothing.
void TViewState::PopCursor(bool first) {
    if (CursorStack.empty()) return;
    if (first) {
        ScreenCursor = CursorStack.front();
        CursorStack.clear();
    } else {
        ScreenCursor = CursorStack.back();
        CursorStack.pop_back();
    }
}

void TViewState::DrawLoadingTip(const std::string& prefix, const std::string& suffix,
                                bool drawNew) {
    const TLocStrings& s = LocStrings();
    // The tips that can be shown: those before the first empty one.
    const int32_t limit =
        std::min<int32_t>(std::max(0, s.TipCount), static_cast<int32_t>(s.TipTexts.size()));
    // The limit keeps the scan inside TipTexts even when TipCount is negative or larger than the
    // array.
    int32_t count = 0;
    while (count < limit && !s.TipTexts[static_cast<size_t>(count)].empty()) ++count;
    std::vector<int32_t> drawable;
    for (int32_t i = 0; i < count; ++i)
        if (std::find(ShownTips.begin(), ShownTips.end(), i) == ShownTips.end())
            drawable.push_back(i);
    // Once every tip has been shown, the round starts over with all of them; with no tips at all
    // the list stays empty and nothing is drawn.
    if (drawable.empty() && count > 0) {
        ShownTips.clear();
        for (int32_t i = 0; i < count; ++i) drawable.push_back(i);
    }
    if (drawNew && !drawable.empty()) {
        // The unsigned product wraps at 32 bits, which the generator relies on; the fixed starting
        // seed makes the sequence of draws the same in every run.
        tipSeed_ = tipSeed_ * 134775813u + 1u;
        // Scales the seed to an index below the list's size, with 64 bits so that the product
        // can't overflow: a seed of 0x80000000 and 5 tips give index 2.
        const auto pick =
            static_cast<size_t>((static_cast<uint64_t>(tipSeed_) * drawable.size()) >> 32);
        const int32_t tip = drawable[pick];
        ShownTips.push_back(tip);
        LoadingTip = s.TipTexts[static_cast<size_t>(tip)];
    }
    // Without a new draw the last tip stays in the text, between the new prefix and suffix.
    ProgressText = prefix + LoadingTip + suffix;
}
