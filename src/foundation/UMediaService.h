// What the engine asks of the media catalogue: whether a picture name is
// known, a sound played. The catalogue belongs to the front end,
// which the engine never links; the front end installs its look-ups here
// when it creates the catalogue. Without them every name is unknown.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "platform/Global.h"

// A catalogue entry; its layout belongs to the front end.
struct TMediaInfo;

struct TMediaService {
    // The catalogue entry of a name, nullptr when there is none.
    const TMediaInfo* (*GetMediaInfo)(const std::string& name, bool flag) = nullptr;
    // Sounds the engine plays; none installed in background hosting and the
    // engine's tests, where every play is a no-op. A sound by alias
    // ("$sndTick"), by index at the centre, and a battle voice or noise
    // (action type, voice language, on the left or the right).
    void (*PlaySound)(const std::string& alias) = nullptr;
    void (*PlaySoundByIndex)(int32_t index) = nullptr;
    void (*PlayBattleSound)(int32_t actionType, const std::string& language, bool left) = nullptr;
    // Whether the sound catalogue holds a sound of the number.
    bool (*HasSound)(int32_t index) = nullptr;
    // The music: whether a track plays, the playing tracks paused or all
    // stopped, a track picked (among the tracks whose name begins with
    // "CMN" or the tag, or among all for an empty tag; -1 when none
    // qualifies), a track played at a volume (0 to 100) and its name.
    bool (*IsMusicPlaying)() = nullptr;
    void (*PauseMusic)() = nullptr;
    void (*StopMusics)() = nullptr;
    int32_t (*PickMusic)(const std::string& tag) = nullptr;
    void (*PlayMusic)(int32_t index, int32_t volume) = nullptr;
    std::string (*GetMusicName)(int32_t index) = nullptr;
    // The tile size of a picture; 0 when the catalogue does not hold it.
    int32_t (*GetImageWidth)(const std::string& name) = nullptr;
    int32_t (*GetImageHeight)(const std::string& name) = nullptr;
    // A picture's number in the catalogue; -1 when the catalogue does not
    // hold it.
    int32_t (*GetImageIndex)(const std::string& name) = nullptr;
    // Counts the catalogues installed and removed: what was kept of one
    // catalogue's numbers holds while this stays.
    uint32_t Catalogue = 0;
};

// The index of a sound alias ("$sndVictory"): its value in the data files'
// alias table read as a number, 0 when it is not one (a missing alias only
// loses its "$"). It needs only the alias table, which background hosting
// loads too, so an event records the same sound whether its turn ran in a
// window or was hosted.
inline int32_t SoundIndexOfAlias(const std::string& alias) {
    return StrToIntSafe(TFileParser::GetAlias(alias), true, 0);
}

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

// A picture's tile size; 0 while no catalogue is installed.
inline int32_t GetImageWidth(const std::string& name) {
    const TMediaService& s = MediaService();
    return s.GetImageWidth ? s.GetImageWidth(name) : 0;
}
inline int32_t GetImageHeight(const std::string& name) {
    const TMediaService& s = MediaService();
    return s.GetImageHeight ? s.GetImageHeight(name) : 0;
}

// Plays a sound through the catalogue; nothing while none is installed.
inline void PlayMediaSound(const std::string& alias) {
    const TMediaService& s = MediaService();
    if (s.PlaySound) s.PlaySound(alias);
}
inline void PlayMediaSoundByIndex(int32_t index) {
    const TMediaService& s = MediaService();
    if (s.PlaySoundByIndex) s.PlaySoundByIndex(index);
}
inline void PlayMediaBattleSound(int32_t actionType, const std::string& language, bool left) {
    const TMediaService& s = MediaService();
    if (s.PlayBattleSound) s.PlayBattleSound(actionType, language, left);
}
// Whether a sound number is in the catalogue; none is while no catalogue
// is installed.
inline bool MediaHasSound(int32_t index) {
    const TMediaService& s = MediaService();
    return s.HasSound && s.HasSound(index);
}

// The music, through the catalogue; silent (no track, nothing playing)
// while none is installed.
inline bool IsMediaMusicPlaying() {
    const TMediaService& s = MediaService();
    return s.IsMusicPlaying && s.IsMusicPlaying();
}
inline void PauseMediaMusic() {
    const TMediaService& s = MediaService();
    if (s.PauseMusic) s.PauseMusic();
}
inline void StopMediaMusics() {
    const TMediaService& s = MediaService();
    if (s.StopMusics) s.StopMusics();
}
inline int32_t PickMediaMusic(const std::string& tag) {
    const TMediaService& s = MediaService();
    return s.PickMusic ? s.PickMusic(tag) : -1;
}
inline void PlayMediaMusic(int32_t index, int32_t volume) {
    const TMediaService& s = MediaService();
    if (s.PlayMusic) s.PlayMusic(index, volume);
}
inline std::string MediaMusicName(int32_t index) {
    const TMediaService& s = MediaService();
    return s.GetMusicName ? s.GetMusicName(index) : std::string();
}
