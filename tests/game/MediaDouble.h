// A media catalogue for the engine's tests: a few sound numbers and music
// tracks, with every sound and music call recorded in order ("Sound 7",
// "PauseMusic", "StopMusics", "PlayMusic 2 70").
#pragma once

#include <set>
#include <string>
#include <vector>

#include "foundation/UMediaService.h"
#include "platform/Global.h"

namespace orbtest {

struct MediaDouble {
    std::set<int32_t> Sounds;
    // Track names by number; tracks whose name begins with "CMN" or the tag
    // asked for qualify, the first of them is picked.
    std::vector<std::string> Tracks;
    bool Playing = false;
    std::vector<std::string> Calls;

    // Installs the double into the media service (both live in the
    // process registry, so each test starts with none).
    static MediaDouble& Install() {
        MediaDouble& d = plat::Global<MediaDouble>();
        TMediaService& s = MediaService();
        s.HasSound = [](int32_t i) { return plat::Global<MediaDouble>().Sounds.count(i) > 0; };
        s.PlaySoundByIndex = [](int32_t i) { log("Sound " + std::to_string(i)); };
        s.IsMusicPlaying = [] { return plat::Global<MediaDouble>().Playing; };
        s.PauseMusic = [] { log("PauseMusic"); };
        s.StopMusics = [] {
            plat::Global<MediaDouble>().Playing = false;
            log("StopMusics");
        };
        s.PickMusic = [](const std::string& tag) {
            const auto& tracks = plat::Global<MediaDouble>().Tracks;
            for (size_t i = 0; i < tracks.size(); ++i)
                if (tag.empty() || tracks[i].rfind("CMN", 0) == 0 || tracks[i].rfind(tag, 0) == 0)
                    return static_cast<int32_t>(i);
            return -1;
        };
        s.PlayMusic = [](int32_t i, int32_t volume) {
            plat::Global<MediaDouble>().Playing = true;
            log("PlayMusic " + std::to_string(i) + " " + std::to_string(volume));
        };
        s.GetMusicName = [](int32_t i) {
            const auto& tracks = plat::Global<MediaDouble>().Tracks;
            return i >= 0 && size_t(i) < tracks.size() ? tracks[size_t(i)] : std::string();
        };
        return d;
    }

private:
    static void log(const std::string& call) { plat::Global<MediaDouble>().Calls.push_back(call); }
};

}  // namespace orbtest
