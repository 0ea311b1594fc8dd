// The sound, music and voice catalogues of the media catalogue: read once
// from the module's Sounds folder, played through the audio service.
// Every random choice here (music, voices, noises) draws from the
// presentation's generator, so playing sounds changes no game state.
#include <cmath>
#include <exception>

#include "foundation/OrbProcUtils.h"
#include "foundation/UBattleSoundPicks.h"
#include "foundation/UFileParser.h"
#include "foundation/UMediaService.h"
#include "foundation/UPresentationRandom.h"
#include "foundation/UProfiler.h"
#include "foundation/UTextDamage.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbAudio.h"

namespace {

void soundLine(const TLogValues& values, int severity) {
    AddToLog(values, severity, loPadFirst, MainChannel);
}

// A count line ("12 sounds loaded."): the number is not a column.
void countLine(int32_t count, const char* text) {
    AddToLog({count, text}, 0, loNone, MainChannel);
}

// A folder that already ends in a separator is joined as it stands, "Sounds" gives
// "Sounds\Sounds.ini", and an empty folder leaves the bare file name.
std::string iniPath(const std::string& folder, const std::string& file) {
    if (folder.empty()) return file;
    return plat::isSeparator(folder.back()) ? folder + file : folder + "\\" + file;
}

// The length test comes first, so a text shorter than the prefix never matches. An empty prefix
// matches every text, which makes an empty mood in ChooseMusic accept every track by name.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           plat::asciiLower(text.substr(0, prefix.size())) == plat::asciiLower(prefix);
}

// A catalogue file that reads as nothing is said once: bytes that are no
// text, or no entry at all (the first key missing).
void reportUnreadable(const char* where, const std::string& file, int32_t count,
                      const char* firstKey) {
    // The parser's cache holds the lines of one file, so its name is compared before those lines
    // are tested; otherwise the damage of another file could be reported under this name. A damage
    // report replaces the "no entry" line, so a file gets one message at most.
    if (TFileParser::CachedFileName() == file &&
        ReportTextDamage(where, file, ControlDamage(TFileParser::GetCache().Lines()), lsWarning))
        return;
    if (count == 0)
        soundLine({where, "The file holds no entry (no key " + std::string(firstKey) + "):", file},
                  1);
}

// The three positions of 3-D playback (x, y, z).
constexpr float sideDistance = 500;

}  // namespace

// The audio object has to exist before the lists are read, since each entry is loaded through it.
// The first music comes last because PlayMusic looks number 0 up among the entries just loaded.
// The voice list is read only for settings above 1, as PlayBattleSound needs no voice table for
// setting 1.
void TMediaLibrarian::InitializeAudio(const std::string& SoundsFolder,
                                      const std::string& MusicsFolder) {
    audio_ = std::make_unique<TOrbAudio>();
    InitializeSounds(SoundsFolder);
    if (musicsAvailable_) InitializeMusics(MusicsFolder);
    if (Settings().inoCombatVoices > 1) InitializeVoices(SoundsFolder);
    if (Settings().MusicDelay != 0) PlayMusic(0, 100);
}

// A module may come without its sound, music or voice lists (the sound
// can be switched off with "LoadSounds"): a missing list is an error in the
// log, never the critical one that would end the program at start-up.
bool TMediaLibrarian::InitializeSounds(const std::string& Folder) {
    const std::string file = iniPath(Folder, "Sounds.ini");
    if (!plat::fileExists(file)) {
        soundLine({"TMediaLibrarian.InitializeSounds", "Failed to find ini file for sounds"},
                  lsError);
        return false;
    }
    // Declared outside the try block so that the handler can log the entry that was being read
    // when the exception came.
    std::string value;
    try {
        int32_t n = 0;
        // Keys are read from 0 upwards until the first one missing: with Sound0, Sound1 and Sound3
        // in the file, n ends at 2 and Sound3 is not read. A "NULL" entry or a missing sound file
        // still uses up its number, so the later sounds keep theirs.
        for (;; ++n) {
            const std::string key = "Sound" + std::to_string(n);
            if (!TFileParser::KeyExists(file, key)) break;
            value = TFileParser::ReadValue(file, key);
            // "NULL" leaves the number empty.
            if (value != "NULL" && audio_) audio_->LoadSound(Folder, value, n);
        }
        countLine(n, "sounds loaded.");
        reportUnreadable("TMediaLibrarian.InitializeSounds", file, n, "Sound0");
        return true;
    } catch (const std::exception& e) {
        soundLine({"TMediaLibrarian.InitializeSounds", "Failed to init sounds:", e.what(), value},
                  2);
        // With this setting off, PlaySoundByIndex, PlaySoundAt and PlayBattleSound return at once,
        // so a list that broke halfway is not played from.
        Settings().LoadSounds = false;
        return false;
    }
}

bool TMediaLibrarian::InitializeMusics(const std::string& Folder) {
    if (!musicsAvailable_) return false;
    const std::string file = iniPath(Folder, "Musics.ini");
    if (!plat::fileExists(file)) {
        soundLine({"TMediaLibrarian.InitializeMusics", "Failed to find ini file for musics"},
                  lsError);
        return false;
    }
    try {
        int32_t n = 0;
        for (;; ++n) {
            const std::string key = "Music" + std::to_string(n);
            if (!TFileParser::KeyExists(file, key)) break;
            const std::string value = TFileParser::ReadValue(file, key);
            if (audio_) audio_->LoadMusic(Folder, value, n);
        }
        countLine(n, "Musics loaded.");
        reportUnreadable("TMediaLibrarian.InitializeMusics", file, n, "Music0");
        // The order lists every number from 0 to n - 1, also those whose file LoadMusic did not
        // find. Code that walks it must therefore ask FindMusic before using a number. Clearing
        // first keeps a repeated call from listing numbers twice.
        musicOrder_.clear();
        for (int32_t i = 0; i < n; ++i) musicOrder_.push_back(i);
        return true;
    } catch (const std::exception& e) {
        soundLine({"TMediaLibrarian.InitializeMusics", "Failed to init musics:", e.what()}, 2);
        // From here on ChooseMusic and PickMusic answer -1 and PlayMusic does nothing.
        musicsAvailable_ = false;
        return false;
    }
}

// Here the keys are language names that are not known beforehand, so the file is walked line by
// line instead of being asked for numbered keys. Lines without "=" or with an empty key are passed
// over.
bool TMediaLibrarian::InitializeVoices(const std::string& Folder) {
    const std::string file = iniPath(Folder, "Voices.ini");
    if (!plat::fileExists(file)) {
        soundLine({"TMediaLibrarian.InitializeVoices", "Failed to find ini file for voices"},
                  lsError);
        return false;
    }
    try {
        plat::TStringList lines;
        lines.LoadFromFile(file);
        for (int32_t i = 0; i < lines.Count(); ++i) {
            const std::string& line = lines[i];
            if (line.find('=') == std::string::npos) continue;
            const std::string key = TFileParser::KeyOfLine(line);
            if (key.empty()) continue;
            std::string value = TFileParser::ValueOfLine(line);
            // The two lists are parallel: a language's position in one is the position of its
            // first sound number in the other, so both must grow together. An empty value counts
            // as 0.
            voiceLanguages_.push_back(key);
            voiceBases_.push_back(StrToIntSafe(value.empty() ? "0" : value, true, 0));
        }
        countLine(lines.Count(), "Voice Languages loaded.");
        return true;
    } catch (const std::exception& e) {
        soundLine({"TMediaLibrarian.InitializeVoices", "Failed to init voices:", e.what()}, 2);
        return false;
    }
}

// PlayMusic raises the same counter, so three failed sounds and two failed musics also make 5, and
// the one line names whichever call failed fifth.
void TMediaLibrarian::soundFailure(const char* where) {
    // Logged when the count reaches 5, never again: a game that cannot
    // play its sounds is not flooded with lines.
    if (++failures_ == 5) soundLine({where, "Error while playing sound", failures_}, 2);
}

bool TMediaLibrarian::playAt(int32_t index, int32_t volume, float x, float y, float z) {
    // The probe runs before the device is checked, so it sees the index and the side even when no
    // sound can be heard.
    if (indexProbe_) indexProbe_(index, x);
    // Having no device is not a failure: it returns before the counter is touched.
    if (!audio_ || !audio_->System().Ready()) return false;
    if (audio_->PlaySound(index, volume, plat::front::TSoundVector{x, y, z})) return true;
    soundFailure("TMediaLibrarian.PlaySound");
    return false;
}

int32_t TMediaLibrarian::GetSoundIndex(const std::string& Alias) const {
    return SoundIndexOfAlias(Alias);
}

void TMediaLibrarian::PlaySound(const std::string& Alias) {
    if (soundProbe_) soundProbe_(Alias);
    if (Settings().FullDebug && Settings().Verbosity_Sounds)
        soundLine({"TMediaLibrarian.PlaySound", Alias}, 0);
    int32_t index = GetSoundIndex(Alias);
    if (index == -1) {
        if (Settings().FullDebug)
            soundLine(
                {"TMediaLibrarian.PlaySound", "This sound alias is not set but was used", Alias},
                2);
        // An alias that is not set falls back to sound 0, because PlaySoundByIndex would drop -1
        // without playing anything.
        index = 0;
    }
    PlaySoundByIndex(index);
}

void TMediaLibrarian::PlaySoundByIndex(int32_t Index) {
    if (!Settings().LoadSounds) return;
    if (Index == -1) {
        if (Settings().FullDebug) soundLine({"TMediaLibrarian.PlaySound", "Index at -1"}, 0);
        return;
    }
    playAt(Index, 100, 0, 0, 0);
}

void TMediaLibrarian::PlaySoundAt(int32_t Index, float X, float Y, float Z) {
    if (!Settings().LoadSounds || Index == -1) return;
    playAt(Index, 100, X, Y, Z);
}

// Returns the number of a random track whose name starts with "CMN" or with the mood, or -1 when
// music is off or nothing fits. With neither flag set the time is not looked at; with both set
// only "all" passes.
int32_t TMediaLibrarian::ChooseMusic(const std::string& Mood, bool AtWar, bool AtPeace) {
    if (Settings().MusicDelay == 0 || !musicsAvailable_ || !audio_) return -1;
    std::vector<int32_t> candidates;
    for (int32_t number : musicOrder_) {
        const TOrbMusic* music = audio_->FindMusic(number);
        if (!music) continue;
        const std::string& name = music->Name;
        if (!startsWithNoCase(name, "CMN") && !startsWithNoCase(name, Mood)) continue;
        // A three-letter mood, one separator, then the time of the music.
        const std::string time = name.size() >= 7 ? plat::asciiLower(name.substr(4, 3)) : "";
        // For "CMN_war_1" the characters 4 to 6 give "war", which passes AtWar and fails AtPeace.
        // A name shorter than 7 characters has an empty time and fails either test.
        if (AtWar && time != "war" && time != "all") continue;
        if (AtPeace && time != "pce" && time != "all") continue;
        candidates.push_back(number);
    }
    if (candidates.empty()) return -1;
    // The dice counts from 1, so with three candidates a roll of 1 to 3 becomes position 0 to 2.
    // The check for an empty list above keeps the dice from being asked for zero sides.
    return candidates[size_t(PresentationDice(int32_t(candidates.size())) - 1)];
}

// A tag is used as a mood with no regard to war or peace. Without one the draw is over all loaded
// tracks whatever their names, and the MusicDelay setting is not consulted.
int32_t TMediaLibrarian::PickMusic(const std::string& Tag) {
    if (!Tag.empty()) return ChooseMusic(Tag, false, false);
    if (!musicsAvailable_ || !audio_) return -1;
    std::vector<int32_t> tracks;
    for (int32_t number : musicOrder_)
        if (audio_->FindMusic(number)) tracks.push_back(number);
    if (tracks.empty()) return -1;
    return tracks[size_t(PresentationDice(int32_t(tracks.size())) - 1)];
}

// True means that the number has an entry, not that it can be heard: entries are listed without a
// device too. A "NULL" number or one whose file was not found gives false.
bool TMediaLibrarian::HasSound(int32_t Index) const {
    return audio_ && audio_->FindSound(Index) != nullptr;
}

void TMediaLibrarian::PlayMusic(int32_t Index, int32_t Volume) {
    if (Settings().MusicDelay == 0 || !musicsAvailable_ || !audio_) return;
    audio_->StopAllMusics();
    // The failure is counted only when a device is ready, since without one every call would fail.
    if (!audio_->PlayMusic(Index, Volume) && audio_->System().Ready()) {
        if (++failures_ == 5)
            soundLine({"TMediaLibrarian.PlayMusic", "Error while playing sound", failures_}, 2);
    }
}

std::string TMediaLibrarian::GetMusicName(int32_t Index) {
    return audio_ ? audio_->GetMusicName(Index) : std::string();
}

bool TMediaLibrarian::IsAnyMusicPlaying() {
    if (!audio_) return false;
    // FindMusic is asked first because IsMusicPlaying writes a log line for a number that has no
    // entry.
    for (int32_t number : musicOrder_)
        if (audio_->FindMusic(number) && audio_->IsMusicPlaying(number)) return true;
    return false;
}

void TMediaLibrarian::PauseMusic(bool Pause) {
    if (!audio_) return;
    if (Pause)
        audio_->PauseMusics();
    else
        audio_->ResumeMusics();
}

void TMediaLibrarian::StopAllMusics() {
    if (audio_) audio_->StopAllMusics();
}

void TMediaLibrarian::PlayBattleSound(int32_t ActionType, const std::string& Language, bool Left) {
    if (!Settings().LoadSounds) return;
    // Setting 1 plays one of nine common aliases, "$sndBattleSound1" to "$sndBattleSound9", and
    // ignores the action, language and side. Setting 2 uses the voice table below; any other value
    // is silent.
    if (Settings().inoCombatVoices == 1) {
        PlaySound("$sndBattleSound" + std::to_string(PresentationDice(9)));
        return;
    }
    if (Settings().inoCombatVoices != 2) return;
    // The language's first battle sound; nothing for a language not listed.
    size_t language = 0;
    // Case is ignored, and the first entry wins when a language is listed twice.
    while (language < voiceLanguages_.size() &&
           plat::asciiLower(voiceLanguages_[language]) != plat::asciiLower(Language))
        ++language;
    if (language == voiceLanguages_.size()) return;
    const int32_t base = voiceBases_[language];
    // Two variants for each odd action type 1..15.
    if (ActionType < 1 || ActionType > 15 || ActionType % 2 == 0) return;
    // With a base of 200, action type 5 gives 204 or 205 and type 15 gives 214 or 215. A language
    // thus takes the 16 numbers from its base to base + 15, and bases closer together than that
    // would share sounds.
    const int32_t index = base + ActionType - 1 + (PresentationDice(2) - 1);
    // A voice still sounding is not started again. A number with no entry also leaves here, so it
    // never counts as a failure.
    if (audio_ && audio_->IsSoundPlaying(index)) return;
    playAt(index, 100, Left ? -sideDistance : sideDistance, 0, 0);
}

// Under steam the ten rolls split 2, 5, 2 and 1 over the four aliases; otherwise they split 6 to
// 4. The result is an index for the caller to play, -1 if the alias is not set, which PlaySoundAt
// ignores.
int32_t TMediaLibrarian::ToHarborSound(bool Steam) {
    const int32_t d = PresentationDice(10);
    if (Steam) {
        if (d <= 2) return GetSoundIndex("$sndToHarbor2");
        if (d <= 7) return GetSoundIndex("$sndToHarbor3");
        if (d <= 9) return GetSoundIndex("$sndToHarbor4");
        return GetSoundIndex("$sndToHarbor");
    }
    return GetSoundIndex(d <= 6 ? "$sndToHarbor2" : "$sndToHarbor");
}

// AtSea matters only under steam, where no dice is thrown; otherwise the two aliases have even
// chances.
int32_t TMediaLibrarian::ToSeaSound(bool Steam, bool AtSea) {
    if (Steam) return GetSoundIndex(AtSea ? "$sndSteamSea" : "$sndSteamRiver");
    return GetSoundIndex(PresentationDice(10) <= 5 ? "$sndToSea2" : "$sndToSea");
}

// The roll is made here and handed to the alias function along with N. The four methods below work
// the same way with 3, 2, 5 and 6 sides, and an alias that is not set ends as sound 0 in
// PlaySound.
void TMediaLibrarian::PlayArtillery(int32_t N) {
    PlaySound(ArtillerySoundAlias(N, PresentationDice(25)));
}

void TMediaLibrarian::PlayNavalFire(int32_t N) {
    PlaySound(NavalFireSoundAlias(N, PresentationDice(3)));
}

void TMediaLibrarian::PlayNavalArmor(int32_t N) {
    PlaySound(NavalArmourSoundAlias(N, PresentationDice(2)));
}

void TMediaLibrarian::PlayCloseQuarters(bool Natives) {
    PlaySound(CloseQuarterSoundAlias(Natives, PresentationDice(5)));
}

void TMediaLibrarian::PlayGunfire() {
    PlaySound(MusketrySoundAlias(PresentationDice(6)));
}
