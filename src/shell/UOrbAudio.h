// The game's audio service: a list of sounds and a list of musics, each
// addressed by its number and loaded from a file of the module's Sounds
// folder. Sounds are decoded once when they are listed (while "LoadSounds"
// is on); a music is loaded when it starts and freed when it stops. Every
// failure is logged, none stops the game; without an audio device the
// service logs that once and stays silent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/front/SoundSystem.h"

struct TOrbSound {
    std::string Name;      // file name without folder and extension
    std::string FullPath;  // folder and file
    int32_t Number = -1;
    plat::front::TSoundManager* Manager = nullptr;  // owned by the sound system
    plat::front::TSound* Sound = nullptr;           // owned by the sound system
};

struct TOrbMusic {
    std::string Folder;
    std::string Name;
    int32_t Number = -1;
    plat::front::TSound* Current = nullptr;  // owned by the sound system
};

class TOrbAudio {
public:
    TOrbAudio();
    ~TOrbAudio();
    TOrbAudio(const TOrbAudio&) = delete;
    TOrbAudio& operator=(const TOrbAudio&) = delete;

    bool LoadSound(const std::string& folder, const std::string& file, int32_t number);
    bool LoadMusic(const std::string& folder, const std::string& file, int32_t number);
    // Plays the sound at volume (0..100) at the position; false when
    // nothing played.
    bool PlaySound(int32_t number, int32_t volume, const plat::front::TSoundVector& position);
    bool PlayMusic(int32_t number, int32_t volume);
    void StopMusic(int32_t number);
    bool IsMusicPlaying(int32_t number);
    // True while the sound still sounds on a channel of its player, and
    // for a number without entry.
    bool IsSoundPlaying(int32_t number);
    std::string GetMusicName(int32_t number);
    void PauseMusics();
    void ResumeMusics();
    void StopAllMusics();

    int32_t SoundCount() const { return static_cast<int32_t>(sounds_.size()); }
    int32_t MusicCount() const { return static_cast<int32_t>(musics_.size()); }
    const TOrbSound* FindSound(int32_t number) const;
    const TOrbMusic* FindMusic(int32_t number) const;
    plat::front::TSoundSystem& System() { return *system_; }

    bool PreloadMusics = false;
    int32_t LastMusic = -1;

private:
    TOrbSound* sound(int32_t number);
    TOrbMusic* music(int32_t number);
    void outOfBound(const char* where, int32_t number) const;
    void report(const std::string& text);

    std::unique_ptr<plat::front::TSoundSystem> system_;
    std::vector<TOrbSound> sounds_;
    std::vector<TOrbMusic> musics_;
    // The library's first report while the device opens.
    bool opening_ = true;
    std::string openError_;
};
