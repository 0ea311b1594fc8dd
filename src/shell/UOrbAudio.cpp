/*
 * Keeps two lists of numbered entries, sounds and musics, and plays them through one sound system
 * that it owns. A sound is normally decoded when it is listed, while a music entry only records
 * its folder and name and is opened each time it is played. Music is loaded into group 1 and the
 * whole group is unloaded before the next track, so one entry at most holds a Current pointer.
 * Without a device the entries are still listed, but playing returns false.
 */
#include "shell/UOrbAudio.h"

#include <algorithm>

#include "foundation/OrbProcUtils.h"
#include "foundation/UProfiler.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "settings/USettings.h"

using plat::front::TSoundVector;

namespace {

void audioLine(const TLogValues& values, int severity) {
    AddToLog(values, severity, loPadFirst, MainChannel);
}

// Severity 2 with "FullDebug", else 0.
int debugSeverity() {
    return Settings().FullDebug ? 2 : 0;
}

std::string joinPath(const std::string& folder, const std::string& file) {
    if (folder.empty()) return file;
    return plat::isSeparator(folder.back()) ? folder + file : folder + "\\" + file;
}

// The file a music entry plays: its name with ".mp3" appended unless the
// name holds it already.
std::string musicFile(const std::string& name) {
    return plat::asciiLower(name).find(".mp3") == std::string::npos ? name + ".mp3" : name;
}

}  // namespace

TOrbAudio::TOrbAudio() {
    audioLine({"Initializing Audio Engine"}, 0);
    // The system can report while it is still being constructed. As long as opening_ is set,
    // report keeps the text for the line below instead of logging it, so the flag may be cleared
    // only after construction.
    system_ = std::make_unique<plat::front::TSoundSystem>(
        [this](const std::string& text) { report(text); });
    opening_ = false;
    // Said once; every later call is silent.
    if (!system_->Ready())
        audioLine({"TOrbAudio.Create", "No audio device, sound is off:", openError_}, 1);
}

TOrbAudio::~TOrbAudio() {
    // The sound system frees the samples and players the entries point to.
    system_.reset();
}

void TOrbAudio::report(const std::string& text) {
    if (opening_) {
        // Only the first text is kept; later ones during opening are dropped.
        if (openError_.empty()) openError_ = text;
        return;
    }
    audioLine({"OrbAudio", text}, 0);
}

void TOrbAudio::outOfBound(const char* where, int32_t number) const {
    audioLine({where, "Index out of bound", number}, debugSeverity());
}

// Searches by Number because the position in the list is not the number: "NULL" entries and
// missing files leave gaps, so Sound5 may sit at position 3.
TOrbSound* TOrbAudio::sound(int32_t number) {
    for (TOrbSound& s : sounds_)
        if (s.Number == number) return &s;
    return nullptr;
}

TOrbMusic* TOrbAudio::music(int32_t number) {
    for (TOrbMusic& m : musics_)
        if (m.Number == number) return &m;
    return nullptr;
}

// The cast only lets the const lookup share the search in sound(), which changes nothing.
const TOrbSound* TOrbAudio::FindSound(int32_t number) const {
    return const_cast<TOrbAudio*>(this)->sound(number);
}

const TOrbMusic* TOrbAudio::FindMusic(int32_t number) const {
    return const_cast<TOrbAudio*>(this)->music(number);
}

// An entry can end in three states: with player and sample, with a player only when LoadSounds is
// off, or with neither when there is no device. A missing file adds no entry at all.
bool TOrbAudio::LoadSound(const std::string& folder, const std::string& file, int32_t number) {
    const std::string path = joinPath(folder, file);
    if (!plat::fileExists(path)) {
        audioLine({"TOrbAudio.LoadSound", "File " + path + " not found."}, 2);
        return false;
    }
    TOrbSound entry;
    entry.Name = ExtractFileNameNoExt(file);
    entry.FullPath = path;
    entry.Number = number;
    if (system_->Ready()) {
        entry.Manager = system_->AddManager();
        // Decoded now, once, so that playing never waits on the disk.
        if (Settings().LoadSounds) {
            entry.Sound = system_->LoadSound(path, plat::front::skSound3D, 0);
            entry.Manager->SetSound(entry.Sound);
        }
    }
    sounds_.push_back(std::move(entry));
    return true;
}

bool TOrbAudio::LoadMusic(const std::string& folder, const std::string& file, int32_t number) {
    // The file the music will play: the name with ".mp3" when it lacks it.
    const std::string path = joinPath(folder, musicFile(file));
    if (!plat::fileExists(path)) {
        audioLine({"TOrbAudio.LoadMusic", "File " + path + " not found."}, 2);
        return false;
    }
    // The name is stored as written in the list, without the added ".mp3"; PlayMusic builds the
    // same path again from folder and name. Current stays null until then.
    musics_.push_back(TOrbMusic{folder, file, number, nullptr});
    return true;
}

bool TOrbAudio::PlaySound(int32_t number, int32_t volume, const TSoundVector& position) {
    if (!system_->Ready()) return false;
    TOrbSound* entry = sound(number);
    if (!entry) {
        audioLine({"TOrbAudio.PlaySound", "No sound found, index:", number}, 0);
        return false;
    }
    // Covers an entry listed while LoadSounds was off: its sample is loaded at the first play
    // after the setting is turned on.
    if (!entry->Sound && Settings().LoadSounds) {
        entry->Sound = system_->LoadSound(entry->FullPath, plat::front::skSound3D, 0);
        entry->Manager->SetSound(entry->Sound);
    }
    if (!entry->Sound) {
        audioLine({"TOrbAudio.PlaySound", "Sound not loaded", entry->FullPath}, debugSeverity());
        return false;
    }
    entry->Manager->Volume = volume;
    entry->Manager->Play(position, TSoundVector{}, false);
    // Success is judged by the player being busy right after the start.
    return entry->Manager->IsBusy();
}

bool TOrbAudio::PlayMusic(int32_t number, int32_t volume) {
    // Stopping comes before the lookup, so even an unknown number silences the music that was
    // playing.
    StopAllMusics();
    TOrbMusic* entry = music(number);
    if (!entry) {
        outOfBound("TOrbAudio.IsMusicPlaying", number);
        return false;
    }
    if (!system_->Ready()) return false;
    if (entry->Current) system_->FreeSound(entry->Current);
    // StopAllMusics passes over a paused track, so the group is unloaded here to drop that one
    // too. Every Current must then be cleared, or it would point to a sound that is gone.
    system_->UnloadGroup(1);
    for (TOrbMusic& m : musics_) m.Current = nullptr;
    entry->Current = system_->LoadSound(joinPath(entry->Folder, musicFile(entry->Name)),
                                        plat::front::skMusic, 1);
    if (!entry->Current) {
        audioLine({"TOrbAudio.PlayMusic", "Error while playing music"}, 2);
        return false;
    }
    entry->Current->SetVolume(volume);
    // A negative result from Play2D counts as a failed start.
    return entry->Current->Play2D(false) >= 0;
}

// Unloads the whole group, not just this number, so afterwards no entry holds a loaded track.
void TOrbAudio::StopMusic(int32_t number) {
    TOrbMusic* entry = music(number);
    if (!entry) {
        outOfBound("TOrbAudio.IsMusicPlaying", number);
        return;
    }
    if (entry->Current) system_->FreeSound(entry->Current);
    system_->UnloadGroup(1);
    for (TOrbMusic& m : musics_) m.Current = nullptr;
}

bool TOrbAudio::IsMusicPlaying(int32_t number) {
    TOrbMusic* entry = music(number);
    if (!entry) {
        outOfBound("TOrbAudio.IsMusicPlaying", number);
        return false;
    }
    return entry->Current && entry->Current->Status() == plat::front::csPlaying;
}

bool TOrbAudio::IsSoundPlaying(int32_t number) {
    TOrbSound* entry = sound(number);
    if (!entry) {
        outOfBound("TOrbAudio.IsSoundPlaying", number);
        // An unknown number answers as busy, so a caller that plays only when the sound is idle
        // skips it.
        return true;
    }
    // Entries listed without a device have no player.
    if (!entry->Manager) return false;
    // Pruned first: a player whose channels have all ended is free again,
    // or a voice skipped while it sounds would never play a second time.
    entry->Manager->Prune();
    return entry->Manager->IsBusy();
}

std::string TOrbAudio::GetMusicName(int32_t number) {
    if (const TOrbMusic* entry = music(number)) return entry->Name;
    audioLine({"TOrbAudio.GetMusicName", "Error while getting music name"}, 2);
    return {};
}

void TOrbAudio::PauseMusics() {
    for (TOrbMusic& m : musics_) {
        if (m.Number < 0 || m.Number >= MusicCount() || !m.Current) continue;
        if (m.Current->Status() != plat::front::csPlaying) continue;
        m.Current->Pause(true);
        // Remembered so that ResumeMusics knows which track to continue; tracks that are not
        // playing leave it unchanged.
        LastMusic = m.Number;
    }
}

// A LastMusic of -1 means nothing to resume, and it is reset here so that a second call does
// nothing. If another track was started during the pause, the paused entry's Current is null and
// nothing is continued.
void TOrbAudio::ResumeMusics() {
    if (LastMusic < 0 || LastMusic > 255 || LastMusic >= MusicCount()) return;
    if (TOrbMusic* m = music(LastMusic); m && m->Current) m->Current->Pause(false);
    LastMusic = -1;
}

// StopMusic clears the Current of every entry but leaves the list itself alone, so the loop can go
// on and finds nothing more to stop.
void TOrbAudio::StopAllMusics() {
    for (TOrbMusic& m : musics_)
        if (m.Current && m.Current->Status() == plat::front::csPlaying) StopMusic(m.Number);
}
