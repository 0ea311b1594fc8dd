// The audio service on SDL's dummy audio driver: a sound's channels (the
// ninth play stops the oldest, the mixer grows its channels), musics with
// and without ".mp3", "LoadSounds" off, no audio device, and the demo's
// Sounds folder.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/UGlobVar.h"
#include "settings/USettings.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbAudio.h"
#include "support/TestSupport.h"

using plat::front::TSoundManager;
using plat::front::TSoundSystem;
using plat::front::TSoundVector;

namespace {

// An 8-bit mono WAV of the given length: long enough to still sound while
// a test looks at its channels.
std::string wavBytes(double seconds) {
    // A length of 2.0 gives 16000 samples of one byte each, so the header and the data make 16044
    // bytes.
    const uint32_t rate = 8000;
    const uint32_t n = uint32_t(rate * seconds);
    std::string data(n, '\0');
    // Unsigned 8-bit samples are silent at 128. The value flips between 88 and 168 every 10
    // samples, so a full wave takes 20 samples, which is 400 Hz at this rate.
    for (uint32_t i = 0; i < n; ++i) data[i] = char(128 + ((i / 10) % 2 ? 40 : -40));
    // WAV numbers are little-endian, so the low byte goes first whatever the host's byte order.
    auto u32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make the 36. The byte rate equals the sample rate because a mono 8-bit frame
    // is one byte.
    return "RIFF" + u32(36 + n) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) +
           u32(rate) + u16(1) + u16(8) + "data" + u32(n) + data;
}

// SDL reads the variable when its audio starts, so this must exist before the sound system under
// test is built. The destructor removes the variable; it does not put back an earlier value.
struct EnvAudioDriver {
    explicit EnvAudioDriver(const char* driver) { ::setenv("SDL_AUDIODRIVER", driver, 1); }
    ~EnvAudioDriver() { ::unsetenv("SDL_AUDIODRIVER"); }
};

// Each test declares this first, so audio objects local to the test are destroyed before the
// driver setting and the temporary folder go.
struct AudioFolder {
    orbtest::FreshProcess fresh;
    orbtest::LogCapture log;
    orbtest::TempDir tmp;
    EnvAudioDriver driver;
    explicit AudioFolder(const char* audioDriver = "dummy") : driver(audioDriver) {
        tmp.write("Sounds/Long.wav", wavBytes(2.0));
        // copy_file creates no directories, so the write above has to come first to make the
        // Sounds folder.
        std::filesystem::copy_file(
            std::string(ORB_MODULES_DIR) + "/Zyv/Sounds/CMN_ALL_Campfire.mp3",
            tmp / "Sounds/Tune.mp3");
    }
    std::string Folder() const { return tmp / "Sounds"; }
    int Count(const std::string& text) const { return log.count(text); }
};

}  // namespace

TEST(SoundChannels, NinthPlayStopsTheOldestAndTheMixerGrowsToCoverEveryPlayer) {
    AudioFolder f;
    std::string reported;
    TSoundSystem system([&](const std::string& t) { reported += t; });
    ASSERT_TRUE(system.Ready()) << reported;
    plat::front::TSound* sound = system.LoadSound(f.Folder() + "/Long.wav", 0, 0);
    ASSERT_NE(sound, nullptr) << reported;

    TSoundManager* first = system.AddManager();
    first->SetSound(sound);
    // Looping, so the dummy driver's pace does not end a play early.
    for (int i = 0; i < 8; ++i) first->Play(TSoundVector{}, TSoundVector{}, true);
    // Fatal, because the lines below index the list and would read past the end of a shorter one.
    ASSERT_EQ(first->Channels.size(), 8u);
    // Both numbers are copied now because the ninth play changes the list they come from.
    const int16_t oldest = first->Channels.front();
    const int16_t second = first->Channels[1];
    first->Play(TSoundVector{-500, 0, 0}, TSoundVector{}, true);
    ASSERT_EQ(first->Channels.size(), 8u);
    EXPECT_EQ(first->Channels.front(), second);
    // Asks the mixer itself. It also shows that the ninth play went to another channel: had it
    // taken over the oldest one's number, this would be 1.
    EXPECT_EQ(Mix_Playing(oldest), 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(first->ChannelStatus(i), plat::front::csPlaying);

    // Five players of eight channels each: more than the mixer starts with.
    for (int p = 0; p < 4; ++p) {
        TSoundManager* m = system.AddManager();
        m->SetSound(sound);
        for (int i = 0; i < 8; ++i) m->Play(TSoundVector{}, TSoundVector{}, true);
        EXPECT_EQ(m->Channels.size(), 8u);
    }
    EXPECT_GE(system.ChannelCount(), 40);
    // With -1 the mixer counts all its playing channels. The first player's 8 and the 4 * 8
    // started here make 40, so no player took a channel from another and the stopped one is not
    // counted.
    EXPECT_EQ(Mix_Playing(-1), 40);
    EXPECT_TRUE(reported.empty()) << reported;
}

TEST(SoundChannels, UnloadingASoundSilencesItsPlayersAndAChannelReusedIsNotTheirs) {
    AudioFolder f;
    TSoundSystem system(nullptr);
    ASSERT_TRUE(system.Ready());
    plat::front::TSound* sound = system.LoadSound(f.Folder() + "/Long.wav", 0, 0);
    ASSERT_NE(sound, nullptr);
    TSoundManager* m = system.AddManager();
    m->SetSound(sound);
    m->Play(TSoundVector{}, TSoundVector{}, true);
    const int16_t channel = m->Channels.front();
    // A second sound of the same file shares its sample.
    plat::front::TSound* same = system.LoadSound(f.Folder() + "/LONG.wav", 0, 0);
    // The file on disk is "Long.wav" and the request says "LONG.wav", so the load must find it
    // whatever the case of the letters.
    ASSERT_NE(same, nullptr);
    // Frees only the first sound: the sample it shares has to outlive it, or the play at the end
    // would fail.
    system.FreeSound(sound);
    EXPECT_EQ(m->Sound(), nullptr);
    EXPECT_FALSE(m->IsBusy());
    EXPECT_EQ(Mix_Playing(channel), 0);
    // The other sound still plays on its own sample.
    EXPECT_GE(same->Play2D(true), 0);
    EXPECT_EQ(same->Status(), plat::front::csPlaying);
}

// The mixed output's loudness on the left and on the right while one
// sound loops at a position.
struct Loudness {
    double Left = 0, Right = 0;
};
// Sums the absolute sample values mixed in 300 ms. The figures mean something only relative to
// another call's, since the number of buffers mixed depends on the driver's pace.
Loudness mixedLoudness(TSoundSystem& system, plat::front::TSound* sound, TSoundVector position) {
    // Static because the mixer takes a plain function pointer, so the lambda below cannot capture
    // a local. It is cleared before the callback is installed.
    static Loudness sum;
    sum = {};
    Mix_SetPostMix(
        [](void*, Uint8* stream, int len) {
            const auto* s = reinterpret_cast<const int16_t*>(stream);
            // The length is in bytes and a sample takes two. The output is read as interleaved
            // stereo: 4096 bytes are 2048 samples, or 1024 left and right pairs.
            for (int i = 0; i + 1 < len / 2; i += 2) {
                sum.Left += std::abs(s[i]);
                sum.Right += std::abs(s[i + 1]);
            }
        },
        nullptr);
    TSoundManager* m = system.AddManager();
    m->SetSound(sound);
    m->Play(position, TSoundVector{}, true);
    SDL_Delay(300);
    // The callback runs on the audio thread, so it is removed before the sum is read.
    Mix_SetPostMix(nullptr, nullptr);
    // A sound left looping would be counted in the next measurement.
    m->StopChannel(0);
    return sum;
}

TEST(SoundChannels, ThePositionPansAndAttenuates) {
    AudioFolder f;
    TSoundSystem system(nullptr);
    ASSERT_TRUE(system.Ready());
    plat::front::TSound* sound = system.LoadSound(f.Folder() + "/Long.wav", 0, 0);
    ASSERT_NE(sound, nullptr);
    const Loudness centre = mixedLoudness(system, sound, {0, 0, 0});
    const Loudness left = mixedLoudness(system, sound, {-500, 0, 0});
    const Loudness right = mixedLoudness(system, sound, {500, 0, 0});
    const Loudness far = mixedLoudness(system, sound, {0, 0, 3600});
    // Guards the ratios below: with nothing mixed they would divide zero by zero.
    ASSERT_GT(centre.Left, 0);
    EXPECT_NEAR(centre.Left / centre.Right, 1.0, 0.05);
    EXPECT_GT(left.Left, 2 * left.Right);
    EXPECT_GT(right.Right, 2 * right.Left);
    EXPECT_LT((far.Left + far.Right) / (centre.Left + centre.Right), 0.5);
}

TEST(OrbAudio, MusicsPlayWithOrWithoutTheirMp3AndPauseAndResume) {
    AudioFolder f;
    TOrbAudio audio;
    ASSERT_TRUE(audio.System().Ready());
    EXPECT_TRUE(audio.System().CanDecodeMP3());
    EXPECT_TRUE(audio.LoadMusic(f.Folder(), "Tune", 0));      // plays Tune.mp3
    EXPECT_TRUE(audio.LoadMusic(f.Folder(), "Tune.mp3", 1));  // as named
    EXPECT_FALSE(audio.LoadMusic(f.Folder(), "Gone", 2));
    // The name was given without an extension, so the line shows the one that was added.
    EXPECT_EQ(f.Count("Gone.mp3 not found."), 1);
    EXPECT_EQ(audio.MusicCount(), 2);

    for (int32_t number : {0, 1}) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(audio.PlayMusic(number, 100));
        EXPECT_TRUE(audio.IsMusicPlaying(number));
        // In the second round music 0 is still playing from the first, so starting music 1 has to
        // end it.
        EXPECT_FALSE(audio.IsMusicPlaying(1 - number));
        audio.PauseMusics();
        EXPECT_FALSE(audio.IsMusicPlaying(number));
        // Pausing keeps the number to resume; resuming uses it up and sets it back to -1.
        EXPECT_EQ(audio.LastMusic, number);
        audio.ResumeMusics();
        EXPECT_TRUE(audio.IsMusicPlaying(number));
        EXPECT_EQ(audio.LastMusic, -1);
    }
    audio.StopAllMusics();
    EXPECT_FALSE(audio.IsMusicPlaying(1));
    EXPECT_TRUE(f.log.problems().size() == 1u);  // the missing file only
}

TEST(OrbAudio, WithLoadSoundsOffSoundsAreListedButPlayingLogsSoundNotLoaded) {
    AudioFolder f;
    Settings().LoadSounds = false;
    TOrbAudio audio;
    // Succeeds although nothing is decoded: the entry gets its name, without the extension, and a
    // null sound.
    ASSERT_TRUE(audio.LoadSound(f.Folder(), "Long.wav", 0));
    ASSERT_NE(audio.FindSound(0), nullptr);
    EXPECT_EQ(audio.FindSound(0)->Name, "Long");
    EXPECT_EQ(audio.FindSound(0)->Sound, nullptr);
    EXPECT_FALSE(audio.PlaySound(0, 100, TSoundVector{}));
    EXPECT_EQ(f.Count("Sound not loaded"), 1);
    // The file must exist even when sounds are not loaded.
    EXPECT_FALSE(audio.LoadSound(f.Folder(), "Gone.wav", 1));
    EXPECT_EQ(f.Count("Gone.wav not found."), 1);
}

TEST(OrbAudio, WithoutAnAudioDeviceEverythingIsSilentAfterOneLine) {
    AudioFolder f("no-such-driver");
    TOrbAudio audio;
    EXPECT_FALSE(audio.System().Ready());
    EXPECT_TRUE(audio.LoadSound(f.Folder(), "Long.wav", 0));
    EXPECT_TRUE(audio.LoadMusic(f.Folder(), "Tune", 0));
    // Number 7 was not loaded. Nine failing plays, on top of the two loads, must still leave a
    // single problem in the log.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(audio.PlaySound(0, 100, TSoundVector{}));
        EXPECT_FALSE(audio.PlaySound(7, 100, TSoundVector{}));
        EXPECT_FALSE(audio.PlayMusic(0, 100));
    }
    EXPECT_FALSE(audio.IsMusicPlaying(0));
    ASSERT_EQ(f.log.problems().size(), 1u);
    EXPECT_NE(f.log.problems()[0].find("No audio device"), std::string::npos);
}

TEST(OrbAudio, TheDemoSoundsLoadWithoutAProblemAndMusicZeroStarts) {
    AudioFolder f;
    const std::string sounds = std::string(ORB_MODULES_DIR) + "/Zyv/Sounds";
    TMediaLibrarian* media = CreateMediaLibrarian(nullptr, f.tmp / "Graphics");
    // Drops what creating the librarian logged, so the check below sees the audio's messages only.
    f.log.clear();
    media->InitializeAudio(sounds, sounds);
    // The message after << is evaluated only on failure, so the first problem is not read from an
    // empty list.
    EXPECT_TRUE(f.log.problems().empty()) << f.log.problems()[0];
    ASSERT_NE(media->Audio(), nullptr);
    EXPECT_EQ(media->Audio()->SoundCount(), 14);  // fifteen numbers, one NULL
    EXPECT_EQ(media->Audio()->MusicCount(), 7);
    EXPECT_EQ(media->VoiceLanguages().size(), 1u);
    // No play was asked for here: InitializeAudio starts the music itself.
    EXPECT_TRUE(media->Audio()->IsMusicPlaying(0));
    EXPECT_TRUE(media->IsAnyMusicPlaying());
    // Decoded once at start: playing takes the sample already there.
    const TOrbSound* tick = media->Audio()->FindSound(0);
    ASSERT_NE(tick, nullptr);
    EXPECT_NE(tick->Sound, nullptr);
    media->PlaySound("$sndTick");
    EXPECT_EQ(media->FailureCount(), 0);
    // Not tied to the scope, so it is released by hand while the folder and the driver setting
    // still exist.
    FreeMediaLibrarian();
}
