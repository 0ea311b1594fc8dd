// Sound over SDL_mixer: the device, loaded samples and the players that
// sound one sample on several channels at once. A sample is decoded once
// when it is loaded; musics stream from their file while they play.
//
// Failures never raise: each is reported as a text through the error
// callback given at creation, and the call does nothing. When the audio
// device does not open, the system reports that once and every later call
// is silent.
//
// Positions are (x, y, z) in map units: x runs left to right, z away from
// the listener. A 3-D play turns the position into a direction (panning)
// and a distance (attenuation between the sound's minimum and maximum
// distance); a 2-D play and musics sound in the middle.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace plat::front {

struct TSoundVector {
    float X = 0, Y = 0, Z = 0;
};

// Channel status values.
enum : int32_t { csStopped = 0, csPlaying = 1, csPaused = 2 };
// Sample kinds: 3-D and 2-D sounds are decoded samples, musics stream.
enum : int32_t { skSound3D = 0, skSound2D = 1, skMusic = 2 };

class TSoundSystem;

// One loaded sample.
class TSound {
public:
    explicit TSound(TSoundSystem& system) : system_(system) {}
    ~TSound();
    TSound(const TSound&) = delete;
    TSound& operator=(const TSound&) = delete;

    // Unloads a previous sample, then loads the file (a file already loaded
    // with the same kind shares its sample). False, reported, when the file
    // is missing or does not decode.
    bool Load(const std::string& file, int32_t kind, int32_t key);
    // Plays once (or looping) and returns the channel, -1 when nothing
    // plays. Play places a 3-D sound at the position; other kinds, and
    // Play2D, sound in the middle.
    int32_t Play(const TSoundVector& position, const TSoundVector& velocity, bool loop);
    int32_t Play2D(bool loop);
    // The status of the last play's channel.
    int32_t Status() const;
    bool IsPlaying() const { return Status() == csPlaying; }
    void Stop();
    // Frees the sample (players of a 3-D sound forget it).
    void Unload();
    void Pause(bool flag);
    // 0..100.
    void SetVolume(int32_t volume);

    bool Loaded() const { return chunk_ != nullptr || music_ != nullptr; }
    int32_t Kind = skSound3D;
    int32_t Channel = -1;  // of the last play
    TSoundVector Position, Velocity;
    int32_t Rate = 0;
    float MinDistance = 400, MaxDistance = 4000;
    int32_t Volume = 80;
    std::string FileName;  // lower case
    int32_t Key = 0;       // the group: 1 for musics, 0 for sounds

private:
    friend class TSoundSystem;
    friend class TSoundManager;
    TSoundSystem& system_;
    std::shared_ptr<Mix_Chunk> chunk_;
    std::shared_ptr<Mix_Music> music_;
};

// Plays one 3-D sound on up to MaxChannels channels at once; a play beyond
// that stops the oldest.
class TSoundManager {
public:
    explicit TSoundManager(TSoundSystem& system) : system_(system) {}
    TSoundManager(const TSoundManager&) = delete;
    TSoundManager& operator=(const TSoundManager&) = delete;

    // Takes a 3-D sound (other kinds are ignored) and copies its playback
    // parameters.
    void SetSound(TSound* sound);
    TSound* Sound() const { return sound_; }
    // Plays the sound at the position: appends the channel, stops the
    // oldest beyond MaxChannels, then drops the channels that are neither
    // playing nor paused.
    void Play(const TSoundVector& position, const TSoundVector& velocity, bool loop);
    void StopChannel(int32_t index);
    int32_t ChannelStatus(int32_t index) const;
    bool IsBusy() const { return !Channels.empty(); }
    // Drops the channels that are neither playing nor paused.
    void Prune();

    std::vector<int16_t> Channels;
    int32_t MaxChannels = 8;
    bool Exclusive = false;
    TSoundVector Position;
    int32_t Rate = 0;
    int32_t Volume = 80;
    float MinDistance = 400, MaxDistance = 4000;

private:
    friend class TSoundSystem;
    TSoundSystem& system_;
    TSound* sound_ = nullptr;
};

class TSoundSystem {
public:
    using TErrorCallback = std::function<void(const std::string&)>;

    // Sets the listener factors and opens the audio device (SDL's audio
    // driver as the environment chooses it).
    explicit TSoundSystem(TErrorCallback onError);
    ~TSoundSystem();
    TSoundSystem(const TSoundSystem&) = delete;
    TSoundSystem& operator=(const TSoundSystem&) = delete;

    // Whether the device opened; without it every call is silent.
    bool Ready() const { return ready_; }
    // Whether MP3 files decode.
    bool CanDecodeMP3() const { return mp3_; }

    // A new sound loaded from the file; nullptr when it did not load.
    TSound* LoadSound(const std::string& file, int32_t kind, int32_t key);
    // A new player (freed with the system).
    TSoundManager* AddManager();
    // Frees a sound of the system (its players forget it).
    void FreeSound(TSound* sound);
    // The last loaded sound of that lower-case file name and kind.
    TSound* FindByFileName(const std::string& fileName, int32_t kind) const;
    int32_t Count() const { return static_cast<int32_t>(sounds_.size()); }
    TSound* GetSound(int32_t index) const;
    void SetListener(float rolloff, float distance, float doppler);
    // Frees every sound of the group key (-1: all).
    void UnloadGroup(int32_t key);
    // The mixer channels allocated so far.
    int32_t ChannelCount() const { return static_cast<int32_t>(channelOwner_.size()); }

    float Rolloff = 0, Distance = 0, Doppler = 0;

private:
    friend class TSound;
    friend class TSoundManager;
    void error(const std::string& text) const;
    // Plays a decoded sample for the owner; -1 when no channel is free even
    // after growing the pool.
    int32_t playChunk(Mix_Chunk* chunk, const void* owner, bool loop, int32_t volume,
                      const TSoundVector* position, float minDistance, float maxDistance);
    int32_t channelStatus(int32_t channel, const void* owner) const;
    void stopChannel(int32_t channel, const void* owner);
    void forgetSound(TSound* sound);

    TErrorCallback onError_;
    bool ready_ = false;
    bool mp3_ = false;
    // The player each mixer channel was last started for.
    std::vector<const void*> channelOwner_;
    Mix_Music* currentMusic_ = nullptr;
    std::vector<std::unique_ptr<TSound>> sounds_;
    std::vector<std::unique_ptr<TSoundManager>> managers_;
};

// The channel number a music plays on (musics have one stream of their own).
constexpr int32_t MusicChannel = 0x7FFF;

}  // namespace plat::front
