// The loading screen's work list: when a game whose map limit leaves part
// of the map out is read with "TexAtStart" on, the flow lists the regions
// inside the limit, and the loading screen of the older screens prepares
// their pictures a few a frame, showing a picture it picks once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TGameLoading {
    // The regions whose pictures are prepared, in region order.
    std::vector<int32_t> TexRegions;
    // How many are done.
    int32_t TexPos = 0;
    // The picture shown, kept once chosen.
    std::string LoadingPicture;
    bool LoadingDone = false;
};

// The process-wide list (emptied by ResetAll).
TGameLoading& GameLoading();
