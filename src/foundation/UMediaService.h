// What the engine asks of the media catalogue: whether a picture name is
// known, the index of a sound. The catalogue belongs to the front end,
// which the engine never links; the front end installs its look-ups here
// when it creates the catalogue. Without them every name is unknown.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Global.h"

// A catalogue entry; its layout belongs to the front end.
struct TMediaInfo;

struct TMediaService {
    // The catalogue entry of a name, nullptr when there is none.
    const TMediaInfo* (*GetMediaInfo)(const std::string& name, bool flag) = nullptr;
    // The index of a sound name ("$sndVictory"); 0 when the name is not
    // numeric in the catalogue.
    int32_t (*GetSoundIndex)(const std::string& name) = nullptr;
};

// The process-wide service; empty until the front end installs it.
inline TMediaService& MediaService() {
    return plat::Global<TMediaService>();
}

// The media catalogue's entry for a name; nullptr ("none") while no
// catalogue is installed.
inline const TMediaInfo* GetMediaInfo(const std::string& name, bool flag) {
    const TMediaService& s = MediaService();
    return s.GetMediaInfo ? s.GetMediaInfo(name, flag) : nullptr;
}
