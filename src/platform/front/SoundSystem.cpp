/*
 * Plays samples and music through SDL_mixer for sounds and sound managers, both owned by one
 * system that opens and closes the audio device. Samples go through playChunk, which takes a free
 * channel and records who started it. The mixer reuses channel numbers, so status and stop calls
 * compare that owner before trusting a number held from earlier. Music bypasses the channels: one
 * track plays at a time, and currentMusic_ tells which.
 */
#include "platform/front/SoundSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Files.h"
#include "platform/Text.h"

namespace plat::front {

namespace {

constexpr int32_t firstChannels = 32;
// playChunk doubles a full pool up to this limit: 32, 64, 128 and so on to 1024.
constexpr int32_t mostChannels = 1024;

// Maps 0..100 to the mixer's 0..128, rounding down: 50 gives 64. The clamp also matters below
// zero, since the mixer takes a negative volume as a query and changes nothing.
int mixVolume(int32_t volume) {
    return std::clamp(volume, 0, 100) * MIX_MAX_VOLUME / 100;
}

// The direction (degrees, 0 ahead, 90 to the right) and the distance byte
// (0 near .. 255 far) of a position.
void placement(const TSoundVector& p, float minDistance, float maxDistance, int16_t& angle,
               uint8_t& distance) {
    const double d = std::sqrt(double(p.X) * p.X + double(p.Y) * p.Y + double(p.Z) * p.Z);
    angle = 0;
    distance = 0;
    // At the listener itself there is no direction, so both values stay 0.
    if (d <= 0) return;
    double deg = std::atan2(double(p.X), double(p.Z)) * 180.0 / 3.14159265358979323846;
    // atan2 gives -180..180; a position straight to the left is -90 and becomes 270.
    if (deg < 0) deg += 360;
    // The remainder brings 359.7, which rounds to 360, back to 0.
    angle = static_cast<int16_t>(std::lround(deg) % 360);
    // Within the minimum distance the sound is at its nearest but keeps its direction.
    if (d <= minDistance) return;
    // A span of at least 1 avoids dividing by zero when both distances are equal. With 10 and 110,
    // a sound at 60 gives 50 * 255 / 100 = 127.5, stored as 127.
    const double span = std::max(1.0, double(maxDistance) - double(minDistance));
    distance = static_cast<uint8_t>(std::clamp((d - minDistance) * 255.0 / span, 0.0, 255.0));
}

}  // namespace

// ---- TSound ------------------------------------------------------------------

TSound::~TSound() {
    Stop();
}

bool TSound::Load(const std::string& file, int32_t kind, int32_t key) {
    // Must come before Kind changes: Unload uses the old kind to decide whether managers have to
    // let go of this sound.
    Unload();
    Kind = kind;
    Key = key;
    FileName = plat::asciiLower(file);
    if (!system_.Ready()) return false;
    if (!plat::fileExists(file)) {
        system_.error("Sound not loaded: File \"" + file + "\" doesnt exists");
        return false;
    }
    // A file already loaded for the same kind is shared, and freed when its last holder lets go.
    // When a listed sound is reloaded the search can find the sound itself, which was just
    // emptied, hence the second test.
    if (TSound* same = system_.FindByFileName(FileName, kind); same && same != this) {
        chunk_ = same->chunk_;
        music_ = same->music_;
        if (Loaded()) return true;
    }
    const std::string path = plat::resolvePath(file);
    if (kind == skMusic) {
        if (Mix_Music* m = Mix_LoadMUS(path.c_str())) music_.reset(m, Mix_FreeMusic);
    } else if (Mix_Chunk* c = Mix_LoadWAV(path.c_str())) {
        chunk_.reset(c, Mix_FreeChunk);
    }
    if (!Loaded()) {
        system_.error("Sound not loaded: " + file + ". ErrorCode: " + Mix_GetError());
        return false;
    }
    return true;
}

int32_t TSound::Play(const TSoundVector& position, const TSoundVector& velocity, bool loop) {
    Position = position;
    Velocity = velocity;
    if (Kind != skSound3D) return Play2D(loop);
    if (!chunk_) return -1;
    Channel =
        system_.playChunk(chunk_.get(), this, loop, Volume, &Position, MinDistance, MaxDistance);
    return Channel;
}

int32_t TSound::Play2D(bool loop) {
    if (music_) {
        // Music counts plays, so once is 1; playChunk passes repeats, so once is 0 there. In both,
        // -1 loops without end.
        if (Mix_PlayMusic(music_.get(), loop ? -1 : 1) < 0) {
            system_.error("Music not played: " + FileName + ". ErrorCode: " + Mix_GetError());
            return Channel = -1;
        }
        Mix_VolumeMusic(mixVolume(Volume));
        // Starting a track replaces the one before, whose sound then reads as stopped because its
        // pointer no longer matches.
        system_.currentMusic_ = music_.get();
        return Channel = MusicChannel;
    }
    if (!chunk_) return -1;
    Channel = system_.playChunk(chunk_.get(), this, loop, Volume, nullptr, 0, 0);
    return Channel;
}

int32_t TSound::Status() const {
    if (Channel < 0 || !system_.Ready()) return csStopped;
    if (Channel == MusicChannel) {
        if (!music_ || system_.currentMusic_ != music_.get()) return csStopped;
        // Asked first because the mixer also reports paused music as playing.
        if (Mix_PausedMusic()) return csPaused;
        return Mix_PlayingMusic() ? csPlaying : csStopped;
    }
    return system_.channelStatus(Channel, this);
}

void TSound::Stop() {
    if (Channel < 0 || !system_.Ready()) return;
    if (Channel == MusicChannel) {
        if (music_ && system_.currentMusic_ == music_.get()) {
            Mix_HaltMusic();
            system_.currentMusic_ = nullptr;
        }
    } else {
        system_.stopChannel(Channel, this);
    }
    Channel = -1;
}

void TSound::Unload() {
    Stop();
    // Managers play this sample under their own owner mark, which Stop does not reach, so they are
    // halted here before the sample is released.
    if (Kind == skSound3D) system_.forgetSound(this);
    chunk_.reset();
    music_.reset();
}

void TSound::Pause(bool flag) {
    // Status also proves that the channel is still this sound's; the mixer calls below take a bare
    // number and would act on whoever holds it now.
    if (!Loaded() || Channel < 0 || Status() == csStopped) return;
    if (Channel == MusicChannel) {
        if (flag)
            Mix_PauseMusic();
        else
            Mix_ResumeMusic();
    } else if (flag) {
        Mix_Pause(Channel);
    } else {
        Mix_Resume(Channel);
    }
}

void TSound::SetVolume(int32_t volume) {
    Volume = volume;
    // A running track follows at once; a sample takes the new volume at its next play.
    if (Channel == MusicChannel && Status() != csStopped) Mix_VolumeMusic(mixVolume(volume));
}

// ---- TSoundManager -----------------------------------------------------------

void TSoundManager::SetSound(TSound* sound) {
    if (!sound || sound->Kind != skSound3D) return;
    sound_ = sound;
    // Copies, so later changes to the sound's settings do not reach the manager until it is set
    // again.
    Rate = sound->Rate;
    Volume = sound->Volume;
    MinDistance = sound->MinDistance;
    MaxDistance = sound->MaxDistance;
}

void TSoundManager::Play(const TSoundVector& position, const TSoundVector&, bool loop) {
    if (!sound_ || !sound_->chunk_) return;
    if (Exclusive)
        while (!Channels.empty()) StopChannel(0);
    Position = position;
    const int32_t channel = system_.playChunk(sound_->chunk_.get(), this, loop, Volume, &Position,
                                              MinDistance, MaxDistance);
    // New channels go to the end, so index 0 is the oldest and is stopped first: with MaxChannels
    // 3, a fourth play ends the first. The limit counts as at least 1, which spares the channel
    // just started.
    if (channel >= 0) Channels.push_back(static_cast<int16_t>(channel));
    while (static_cast<int32_t>(Channels.size()) > std::max(1, MaxChannels)) StopChannel(0);
    Prune();
}

void TSoundManager::Prune() {
    std::erase_if(Channels, [this](int16_t c) { return system_.channelStatus(c, this) == 0; });
}

void TSoundManager::StopChannel(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(Channels.size())) return;
    system_.stopChannel(Channels[size_t(index)], this);
    // Later indices move down by one, which is why loops that empty the list keep stopping index
    // 0.
    Channels.erase(Channels.begin() + index);
}

int32_t TSoundManager::ChannelStatus(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(Channels.size())) return csStopped;
    return system_.channelStatus(Channels[size_t(index)], this);
}

// ---- TSoundSystem ------------------------------------------------------------

TSoundSystem::TSoundSystem(TErrorCallback onError) : onError_(std::move(onError)) {
    SetListener(0.003f, 0.032f, 1.0f);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        error("TSoundSystem: Unable init sound system. ErrorCode: " + std::string(SDL_GetError()));
        return;
    }
    const int decoders = Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    mp3_ = (decoders & MIX_INIT_MP3) != 0;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) < 0) {
        // A failure here undoes the earlier start-up steps and leaves ready_ false, so loading and
        // playing then do nothing.
        error("TSoundSystem: Unable init sound system. ErrorCode: " + std::string(Mix_GetError()));
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    ready_ = true;
    // One owner slot for each mixer channel; the size must follow every change of the pool, as in
    // playChunk.
    channelOwner_.assign(size_t(Mix_AllocateChannels(firstChannels)), nullptr);
}

TSoundSystem::~TSoundSystem() {
    if (ready_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    // Managers hold plain pointers to sounds, so they go first.
    managers_.clear();
    // The last loaded first, as the samples were shared forward.
    while (!sounds_.empty()) sounds_.pop_back();
    // The samples have been released by now, which must happen while the mixer is still open.
    if (ready_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void TSoundSystem::error(const std::string& text) const {
    if (onError_) onError_(text);
}

TSound* TSoundSystem::LoadSound(const std::string& file, int32_t kind, int32_t key) {
    if (!ready_) return nullptr;
    auto sound = std::make_unique<TSound>(*this);
    if (!sound->Load(file, kind, key)) return nullptr;
    // Only a loaded sound joins the list. The list holds pointers, so the returned address stays
    // valid as it grows.
    sounds_.push_back(std::move(sound));
    return sounds_.back().get();
}

TSoundManager* TSoundSystem::AddManager() {
    managers_.push_back(std::make_unique<TSoundManager>(*this));
    return managers_.back().get();
}

void TSoundSystem::FreeSound(TSound* sound) {
    const auto it = std::find_if(sounds_.begin(), sounds_.end(),
                                 [sound](const auto& s) { return s.get() == sound; });
    // The search compares addresses only, so a null or unknown pointer is ignored without being
    // read.
    if (it == sounds_.end()) return;
    (*it)->Unload();
    sounds_.erase(it);
}

TSound* TSoundSystem::FindByFileName(const std::string& fileName, int32_t kind) const {
    // FileName is kept in lower case and compared as it is, so the name passed in must be lowered
    // too.
    for (auto it = sounds_.rbegin(); it != sounds_.rend(); ++it)
        if ((*it)->FileName == fileName && (*it)->Kind == kind) return it->get();
    return nullptr;
}

TSound* TSoundSystem::GetSound(int32_t index) const {
    return index >= 0 && index < Count() ? sounds_[size_t(index)].get() : nullptr;
}

void TSoundSystem::SetListener(float rolloff, float distance, float doppler) {
    Rolloff = rolloff;
    Distance = distance;
    Doppler = doppler;
}

void TSoundSystem::UnloadGroup(int32_t key) {
    // Runs backwards so that erasing an entry does not shift those still to be visited. A key of
    // -1 removes every sound.
    for (size_t i = sounds_.size(); i-- > 0;) {
        if (key != -1 && sounds_[i]->Key != key) continue;
        sounds_[i]->Unload();
        sounds_.erase(sounds_.begin() + std::ptrdiff_t(i));
    }
}

int32_t TSoundSystem::playChunk(Mix_Chunk* chunk, const void* owner, bool loop, int32_t volume,
                                const TSoundVector* position, float minDistance,
                                float maxDistance) {
    if (!ready_ || !chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    while (channel < 0 && ChannelCount() < mostChannels) {
        // Every channel busy: grow the pool and try again.
        const int now = Mix_AllocateChannels(std::min(mostChannels, ChannelCount() * 2));
        channelOwner_.resize(size_t(now), nullptr);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) {
        error("Sound not played. ErrorCode: " + std::string(Mix_GetError()));
        return -1;
    }
    // Overwrites the mark of the channel's previous user, whose old number reads as stopped from
    // now on.
    channelOwner_[size_t(channel)] = owner;
    Mix_Volume(channel, mixVolume(volume));
    int16_t angle = 0;
    uint8_t distance = 0;
    if (position) placement(*position, minDistance, maxDistance, angle, distance);
    // Angle and distance 0 also clear what an earlier play left on the channel.
    Mix_SetPosition(channel, angle, distance);
    return channel;
}

int32_t TSoundSystem::channelStatus(int32_t channel, const void* owner) const {
    if (!ready_ || channel < 0 || channel >= ChannelCount()) return csStopped;
    // If channel 5 has ended and gone to another owner, the first one still holding 5 gets
    // csStopped. Paused channels count as playing for the mixer, so they are told apart below.
    if (channelOwner_[size_t(channel)] != owner || !Mix_Playing(channel)) return csStopped;
    return Mix_Paused(channel) ? csPaused : csPlaying;
}

void TSoundSystem::stopChannel(int32_t channel, const void* owner) {
    if (channelStatus(channel, owner) == csStopped) return;
    Mix_HaltChannel(channel);
    channelOwner_[size_t(channel)] = nullptr;
}

// Called from Unload while the sample is still held, so the managers' channels halt before it can
// be freed.
void TSoundSystem::forgetSound(TSound* sound) {
    for (auto& m : managers_) {
        if (m->sound_ != sound) continue;
        while (!m->Channels.empty()) m->StopChannel(0);
        m->sound_ = nullptr;
    }
}

}  // namespace plat::front
