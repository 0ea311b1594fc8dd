#include "host/UHostWait.h"

#include <chrono>
#include <thread>

#include "foundation/UGlobVar.h"
#include "game/UViewService.h"
#include "host/UHost.h"
#include "platform/Global.h"

namespace {

// The waits on a window under way (a wait's frames may open another).
struct THostWindowWaits {
    int32_t Depth = 0;
};

}  // namespace

bool HostWaitingOnWindow() {
    return plat::Global<THostWindowWaits>().Depth > 0;
}

bool HostHasWindow() {
    return ViewService().RenderFrame != nullptr && !IsBackgroundHosting();
}

bool HostWaitWhile(THost* host, const std::function<bool()>& open) {
    if (!host || !HostHasWindow()) return true;
    const auto closing = [] {
        const auto ask = ViewService().Closing;
        return ask && ask();
    };
    THoldGuard hold(host);
    struct TWaitDepth {
        int32_t& Depth;
        explicit TWaitDepth(int32_t& d) : Depth(d) { ++Depth; }
        ~TWaitDepth() { --Depth; }
    } depth(plat::Global<THostWindowWaits>().Depth);
    host->Refresh(-1);
    while (open()) {
        if (closing()) return false;
        host->Refresh(40);
        host->ProcessMessages();
        // The frame or the events may have ended the program.
        if (closing()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
