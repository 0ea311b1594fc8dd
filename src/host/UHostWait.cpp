#include "host/UHostWait.h"

#include <chrono>
#include <thread>

#include "foundation/UGlobVar.h"
#include "game/UViewService.h"
#include "host/UHost.h"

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
