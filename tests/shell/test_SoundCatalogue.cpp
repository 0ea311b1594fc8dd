// The sound, music and voice catalogues of the media catalogue: the three
// lists, aliases, the music choice by mood, battle voices and noises, the
// failure counter, and the sound hooks installed for the engine. Sounds
// play on SDL's dummy audio driver; a probe sees the indexes played.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/UFileParser.h"
#include "foundation/UMediaService.h"
#include "foundation/UPresentationRandom.h"
#include "settings/USettings.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbAudio.h"
#include "support/TestSupport.h"

namespace {

// Builds a whole WAV file in memory: a 44-byte header and 800 samples of mono, unsigned 8-bit PCM
// at 8000 Hz. That is 0.1 second of silence, since 128 is the middle level of unsigned samples. A
// sound is thus still playing right after it starts, which the battle voice test relies on.
std::string shortWav() {
    const uint32_t n = 800;
    // WAV numbers are little-endian, so the low byte comes first whatever the host's byte order.
    auto u32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The RIFF size leaves out its own 8-byte chunk header: 36 remaining header bytes plus 800 of
    // data give 836.
    return "RIFF" + u32(36 + n) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(8000) +
           u32(8000) + u16(1) + u16(8) + "data" + u32(n) + std::string(n, char(128));
}

// A catalogue over a Sounds folder of the test's own lists.
struct Catalogue {
    orbtest::FreshProcess fresh;
    orbtest::LogCapture log;
    orbtest::TempDir tmp;
    // Created by CreateMediaLibrarian and released by FreeMediaLibrarian in the destructor; never
    // delete it here.
    TMediaLibrarian* media = nullptr;
    // Grows in step with playedX: the same position in both describes one play.
    std::vector<int32_t> played;
    std::vector<float> playedX;
    // The aliases asked for, as the sound probe reports them, before any thought of which number
    // they stand for.
    std::vector<std::string> aliases;

    // An empty text leaves that list file out altogether instead of writing an empty one. Loading
    // then logs a problem for it, so a test that expects a clean log must pass all three lists.
    Catalogue(const std::string& sounds, const std::string& musics, const std::string& voices) {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        Settings().MusicDelay = 0;  // no music at start
        if (!sounds.empty()) tmp.write("Sounds/Sounds.ini", sounds);
        if (!musics.empty()) tmp.write("Sounds/Musics.ini", musics);
        if (!voices.empty()) tmp.write("Sounds/Voices.ini", voices);
        for (const char* name : {"A.wav", "B.wav", "C.wav"})
            tmp.write(std::string("Sounds/") + name, shortWav());
        // Only the names matter: the first part is the owner and the second the mood, and
        // ChooseMusic is tested on these. The contents are no audio, which is harmless while no
        // music starts.
        for (const char* name : {"CMN_ALL_A.mp3", "ZYV_PCE_B.mp3", "ZYV_WAR_C.mp3", "ZYV_ALL_D.mp3",
                                 "OTH_WAR_E.mp3", "CMN_WAR_F.mp3"})
            tmp.write(std::string("Sounds/") + name, "not played here");
        media = CreateMediaLibrarian(nullptr, tmp / "Graphics");
        // Both probes capture this, so a Catalogue must stay where it was built; a copy would
        // leave them writing to the first object.
        media->SetIndexProbe([this](int32_t index, float x) {
            played.push_back(index);
            playedX.push_back(x);
        });
        media->SetSoundProbe([this](const std::string& a) { aliases.push_back(a); });
        // Drops what the creation logged, so that the tests count only lines from InitializeAudio
        // onwards.
        log.clear();
        media->InitializeAudio(tmp / "Sounds", tmp / "Sounds");
    }
    // The body runs before the members are destroyed, so the librarian goes while its folder, the
    // log and the vectors the probes write to still exist.
    ~Catalogue() {
        FreeMediaLibrarian();
        ::unsetenv("SDL_AUDIODRIVER");
    }
    int Count(const std::string& text) const { return log.count(text); }
};

const char* const threeSounds = "Sound0 = A.wav\r\nSound1 = B.wav\r\nSound2 = C.wav\r\n";

}  // namespace

// Numbered lists stop at the first gap: Sound5 is missing, so Sound6 is never read, and Music2 is
// missing, so Music3 is not. In the voice list a line without an equals sign or without a name is
// skipped, names are trimmed, and an empty value reads as 0.
TEST(SoundCatalogue, ListsReadUntilTheFirstMissingKeyAndNullLeavesANumberEmpty) {
    Catalogue c(
        "Sound0 = A.wav\r\nSound1 = B.wav\r\nSound2 = C.wav\r\nSound3 = NULL\r\n"
        "Sound4 = A.wav\r\nSound6 = B.wav\r\n",
        "Music0 = CMN_ALL_A\r\nMusic1 = ZYV_PCE_B.mp3\r\nMusic3 = ZYV_WAR_C\r\n",
        "Steppe = 40\r\nno equals sign\r\n  Coast  =  \r\n= 7\r\n");
    TOrbAudio* audio = c.media->Audio();
    ASSERT_NE(audio, nullptr);
    // Sound0 to Sound4 are five entries, but the NULL one holds no sound: the count is 4 while the
    // log line below says 5. Sound 4 keeps its number despite the empty place before it.
    EXPECT_EQ(audio->SoundCount(), 4);
    EXPECT_EQ(audio->FindSound(3), nullptr);
    EXPECT_NE(audio->FindSound(4), nullptr);
    EXPECT_EQ(audio->FindSound(6), nullptr);
    EXPECT_EQ(c.Count("5 sounds loaded."), 1);
    EXPECT_EQ(audio->MusicCount(), 2);
    EXPECT_EQ(c.media->MusicOrder(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(c.Count("2 Musics loaded."), 1);
    EXPECT_EQ(c.media->VoiceLanguages(), (std::vector<std::string>{"Steppe", "Coast"}));
    EXPECT_EQ(c.media->VoiceBases(), (std::vector<int32_t>{40, 0}));
    // The streamed message is evaluated only when the expectation fails, so element 0 is never
    // taken from an empty list.
    EXPECT_TRUE(c.log.problems().empty()) << c.log.problems()[0];
}

// Sound is optional: a module without one of its three lists logs an error
// and plays without it; none is the critical error that ends the program.
TEST(SoundCatalogue, AMissingSoundMusicOrVoiceListIsAnErrorNotCritical) {
    orbtest::FreshProcess fresh;
    orbtest::LogCapture log;
    orbtest::TempDir tmp;
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Settings().MusicDelay = 0;
    TMediaLibrarian* media = CreateMediaLibrarian(nullptr, tmp / "Graphics");
    // This folder is never created, so neither list can be found in it.
    const std::string empty = tmp / "Nothing";
    const struct {
        const char* what;
        std::function<bool()> load;
    } cases[] = {
        {"Failed to find ini file for sounds",
         [&] { return media->InitializeSounds(orbtest::fixture("sounds/NoSoundsIni")); }},
        {"Failed to find ini file for musics", [&] { return media->InitializeMusics(empty); }},
        {"Failed to find ini file for voices", [&] { return media->InitializeVoices(empty); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        EXPECT_FALSE(c.load());
        ASSERT_EQ(log.problems().size(), 1u);
        // The method name is cut after "Initialize" so that one text fits all three loaders.
        EXPECT_NE(log.problems()[0].find("[Error    ]  TMediaLibrarian.Initialize"),
                  std::string::npos)
            << log.problems()[0];
        EXPECT_NE(log.problems()[0].find(c.what), std::string::npos);
    }
    FreeMediaLibrarian();
    ::unsetenv("SDL_AUDIODRIVER");
}

// A list that reads as nothing is said once, naming the file: bytes that
// are no text, or a text without its first key.
TEST(SoundCatalogue, AListThatReadsAsNothingIsSaidOnce) {
    orbtest::FreshProcess fresh;
    orbtest::LogCapture log;
    orbtest::TempDir tmp;
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Settings().MusicDelay = 0;
    TMediaLibrarian* media = CreateMediaLibrarian(nullptr, tmp / "Graphics");
    log.clear();
    const std::string folder = orbtest::fixture("damaged/module/Sounds");
    // A list that is found but yields nothing still returns true; only a missing file returns
    // false, as in the test above.
    EXPECT_TRUE(media->InitializeSounds(folder));
    EXPECT_EQ(log.count("0 sounds loaded."), 1);
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_NE(log.problems()[0].find("[Warning  ]  TMediaLibrarian.InitializeSounds"),
              std::string::npos);
    EXPECT_NE(log.problems()[0].find(folder + "\\Sounds.ini first bad line 1"), std::string::npos)
        << log.problems()[0];
    log.clear();
    // Readable text, but the key is spelt "Musik0", so the search for Music0 fails at once.
    tmp.write("Lists/Musics.ini", "// the Zyv musics\r\nMusik0 = CMN_ALL_A\r\n");
    EXPECT_TRUE(media->InitializeMusics(tmp / "Lists"));
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_NE(log.problems()[0].find("The file holds no entry (no key Music0):"),
              std::string::npos);
    FreeMediaLibrarian();
    ::unsetenv("SDL_AUDIODRIVER");
}

// GetSoundIndex and PlaySound differ for an alias defined as -1: the first returns the -1, the
// second plays sound 0 in its place.
TEST(SoundCatalogue, AliasesResolveToSoundNumbers) {
    Catalogue c(threeSounds, "", "");
    TFileParser::AddAlias("$sndTwo", "2");
    TFileParser::AddAlias("$sndUnset", "-1");
    TFileParser::AddAlias("$sndWord", "loud");
    Settings().FullDebug = true;
    const struct {
        const char* alias;
        int32_t index;
        int lines;  // "not set" lines logged
    } cases[] = {
        {"$sndTwo", 2, 0},
        {"$sndUnset", 0, 1},    // defined as -1: sound 0, logged with FullDebug
        {"$sndMissing", 0, 0},  // not in the table: sound 0 silently
        {"$sndWord", 0, 0},     // not a number
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.alias);
        c.played.clear();
        c.log.clear();
        EXPECT_EQ(c.media->GetSoundIndex(k.alias),
                  k.alias == std::string("$sndUnset") ? -1 : k.index);
        c.media->PlaySound(k.alias);
        // Played twice to show that the "not set" line comes at every use, hence 2 * k.lines
        // below.
        c.media->PlaySound(k.alias);
        EXPECT_EQ(c.played, (std::vector<int32_t>{k.index, k.index}));
        EXPECT_EQ(c.Count("This sound alias is not set but was used"), 2 * k.lines);
    }
    Settings().FullDebug = false;
    c.log.clear();
    c.media->PlaySound("$sndUnset");
    EXPECT_EQ(c.Count("This sound alias is not set but was used"), 0);
    // Sounds off: nothing plays.
    Settings().LoadSounds = false;
    c.played.clear();
    c.media->PlaySound("$sndTwo");
    EXPECT_TRUE(c.played.empty());
}

// Sounds 0 to 49, all of one file: a voice is skipped while its number
// has no sound.
std::string fiftySounds() {
    std::string list;
    for (int i = 0; i < 50; ++i) list += "Sound" + std::to_string(i) + " = A.wav\r\n";
    return list;
}

// The setting inoCombatVoices selects the kind: 2 plays voices, 1 random noises, 0 nothing. A
// voice number comes from the language's base and the action: base 40 with action 5 gives 44 or
// 45, the two variants.
TEST(SoundCatalogue, BattleVoicesByLanguageAndActionType) {
    Catalogue c(fiftySounds(), "", "Steppe = 40\r\n");
    Settings().inoCombatVoices = 2;
    // None of these three has a voice: actions 4 and 17 play nothing, and Coast is not in the
    // voice list.
    c.media->PlayBattleSound(4, "Steppe", true);
    c.media->PlayBattleSound(17, "Steppe", true);
    c.media->PlayBattleSound(5, "Coast", true);
    EXPECT_TRUE(c.played.empty());
    // A voice still sounding is skipped: at most one play of each variant.
    for (int i = 0; i < 10; ++i) c.media->PlayBattleSound(5, "Steppe", true);
    EXPECT_GE(c.played.size(), 1u);
    // Holds only while the ten calls take less than the 0.1 second a sound lasts; a longer sound
    // file would give more room, a shorter one less.
    EXPECT_LE(c.played.size(), 2u);
    // Once it has ended it plays again: both variants, on the side asked.
    c.played.clear();
    c.playedX.clear();
    for (int i = 0; i < 40; ++i) {
        // Channel -1 halts every channel, so no voice is still sounding and each of the 40 calls
        // must play. The lower-case "steppe" shows that the language is matched without regard to
        // case.
        Mix_HaltChannel(-1);
        c.media->PlayBattleSound(5, "steppe", i % 2 == 0);
    }
    EXPECT_EQ(std::set<int32_t>(c.played.begin(), c.played.end()), (std::set<int32_t>{44, 45}));
    ASSERT_EQ(c.playedX.size(), 40u);
    EXPECT_EQ(c.playedX[0], -500.0f);  // left
    EXPECT_EQ(c.playedX[1], 500.0f);   // right

    // Random battle noises: one of the nine aliases. The presentation
    // generator is seeded, and drawn often enough that every alias comes.
    Settings().inoCombatVoices = 1;
    SeedPresentationRandom(7);
    for (int i = 0; i < 300; ++i) c.media->PlayBattleSound(5, "Steppe", true);
    // The noises are told apart by alias, not by index, because the test gives these aliases no
    // numbers. The list is not cleared first, so a count of nine also means the voice calls above
    // asked for no other alias.
    const std::set<std::string> noises(c.aliases.begin(), c.aliases.end());
    EXPECT_EQ(noises.size(), 9u);
    EXPECT_TRUE(noises.count("$sndBattleSound1") && noises.count("$sndBattleSound9"));
    Settings().inoCombatVoices = 0;
    c.aliases.clear();
    c.media->PlayBattleSound(5, "Steppe", true);
    EXPECT_TRUE(c.aliases.empty());
}

// A track fits if its owner is the one asked for or CMN, and its mood is the one asked for or ALL.
// With neither war nor peace set, mood does not matter and only OTH_WAR_E drops out, for its
// owner.
TEST(SoundCatalogue, MusicChoiceByMoodAndWar) {
    Catalogue c("",
                "Music0 = CMN_ALL_A\r\nMusic1 = ZYV_PCE_B\r\nMusic2 = ZYV_WAR_C\r\n"
                "Music3 = ZYV_ALL_D\r\nMusic4 = OTH_WAR_E\r\nMusic5 = CMN_WAR_F\r\n",
                "");
    // Set after the catalogue is built, so no music starts then; at 0 ChooseMusic returns -1, as
    // the last check shows.
    Settings().MusicDelay = 1;
    const struct {
        bool war, peace;
        std::set<int32_t> expected;
    } cases[] = {
        {true, false, {0, 2, 3, 5}},  // never the "PCE" music, never another mood
        {false, true, {0, 1, 3}},
        {false, false, {0, 1, 2, 3, 5}},
    };
    for (const auto& k : cases) {
        std::set<int32_t> seen;
        // Enough draws to see every candidate: with five equally likely tracks, the chance of
        // missing a given one is 0.8 to the power 200.
        for (int i = 0; i < 200; ++i) seen.insert(c.media->ChooseMusic("ZYV", k.war, k.peace));
        EXPECT_EQ(seen, k.expected);
    }
    // An unknown owner is left with the CMN tracks, and in peace only CMN_ALL_A fits.
    EXPECT_EQ(c.media->ChooseMusic("XXX", false, true), 0);
    Settings().MusicDelay = 0;
    EXPECT_EQ(c.media->ChooseMusic("ZYV", true, false), -1);
}

// A catalogue of one track still plays it wherever it fits.
TEST(SoundCatalogue, ASingleMusicIsChosenWhereItFits) {
    Catalogue c("", "Music0 = ZYV_PCE_B\r\n", "");
    Settings().MusicDelay = 1;
    EXPECT_EQ(c.media->ChooseMusic("ZYV", false, false), 0);
    EXPECT_EQ(c.media->ChooseMusic("ZYV", false, true), 0);
    // A peace track is no fallback for war: when nothing fits, the result is -1.
    EXPECT_EQ(c.media->ChooseMusic("ZYV", true, false), -1);
}

TEST(SoundCatalogue, TheFifthFailureIsLoggedOnce) {
    Catalogue c(threeSounds, "", "");
    ASSERT_TRUE(c.media->Audio()->System().Ready());
    // Twelve failures pass both the fifth and the tenth, so a line at every fifth would be counted
    // twice.
    for (int i = 0; i < 12; ++i) c.media->PlaySoundByIndex(99);  // no such sound
    EXPECT_EQ(c.media->FailureCount(), 12);
    EXPECT_EQ(c.Count("Error while playing sound"), 1);
    c.media->PlaySoundByIndex(-1);  // plays nothing, counts nothing
    EXPECT_EQ(c.media->FailureCount(), 12);
}

TEST(SoundCatalogue, PickersDrawTheirAliases) {
    Catalogue c(threeSounds, "", "");
    // Plays 200 times and returns the distinct aliases asked for. The list is cleared first, so
    // one picker's aliases cannot leak into the next check.
    const auto drawn = [&](auto play) {
        c.aliases.clear();
        for (int i = 0; i < 200; ++i) play();
        return std::set<std::string>(c.aliases.begin(), c.aliases.end());
    };
    EXPECT_EQ(drawn([&] { c.media->PlayNavalFire(10); }), std::set<std::string>{"$sndNavalFire4"});
    EXPECT_EQ(drawn([&] { c.media->PlayNavalFire(0); }),
              (std::set<std::string>{"$sndNavalFire1", "$sndNavalFire4"}));
    EXPECT_EQ(drawn([&] { c.media->PlayNavalArmor(0); }), std::set<std::string>{"$sndNavalArmor1"});
    EXPECT_EQ(drawn([&] { c.media->PlayNavalArmor(6); }),
              (std::set<std::string>{"$sndNavalArmor2", "$sndNavalArmor3"}));
    EXPECT_EQ(drawn([&] { c.media->PlayCloseQuarters(true); }).count("$sndMuskInds"), 1u);
    EXPECT_EQ(drawn([&] { c.media->PlayCloseQuarters(false); }).count("$sndMuskInds"), 0u);
    EXPECT_EQ(drawn([&] { c.media->PlayGunfire(); }).size(), 6u);
    EXPECT_EQ(drawn([&] { c.media->PlayArtillery(0); }),
              (std::set<std::string>{"$sndArtillery1", "$sndArtillery2"}));
    // The sea and harbour pickers return a number instead of playing, so their aliases need
    // distinct values here. The 7 comes back although the catalogue has only three sounds: the
    // number is not checked against the list.
    TFileParser::AddAlias("$sndSteamSea", "7");
    TFileParser::AddAlias("$sndToHarbor2", "3");
    TFileParser::AddAlias("$sndToHarbor", "4");
    EXPECT_EQ(c.media->ToSeaSound(true, true), 7);
    std::set<int32_t> harbour;
    for (int i = 0; i < 100; ++i) harbour.insert(c.media->ToHarborSound(false));
    EXPECT_EQ(harbour, (std::set<int32_t>{3, 4}));
}

TEST(SoundCatalogue, TheEngineReachesTheSoundsOnlyThroughTheInstalledHooks) {
    {
        // The inner block ends the catalogue's life, and so frees the librarian, before the hooks
        // are checked below.
        Catalogue c(threeSounds, "", "Steppe = 1\r\n");
        TFileParser::AddAlias("$sndTwo", "2");
        Settings().inoCombatVoices = 2;
        PlayMediaBattleSound(1, "Steppe", false);
        PlayMediaSound("$sndTwo");
        PlayMediaSoundByIndex(0);
        EXPECT_EQ(SoundIndexOfAlias("$sndTwo"), 2);
        ASSERT_EQ(c.played.size(), 3u);
        // Base 1 with action 1 gives sound 1 or 2, whichever variant is drawn.
        EXPECT_TRUE(c.played[0] == 1 || c.played[0] == 2);
        EXPECT_EQ(c.played[1], 2);
        EXPECT_EQ(c.played[2], 0);
    }
    // Freed: every hook is gone and a play is a no-op.
    EXPECT_EQ(MediaService().PlaySound, nullptr);
    EXPECT_EQ(MediaService().PlaySoundByIndex, nullptr);
    EXPECT_EQ(MediaService().PlayBattleSound, nullptr);
    // Passes by returning: with the hook null, the call must not go through it.
    PlayMediaSound("$sndTwo");
}
