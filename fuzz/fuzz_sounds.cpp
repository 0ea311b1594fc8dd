// The sound, music and voice lists: "Sounds.ini", "Musics.ini" and
// "Voices.ini" of a Sounds folder read by the media catalogue (no audio
// device: every entry is listed, nothing plays), then the choices made
// over what was read.
//
// Input: "Sounds.ini", then after a line "%%" "Musics.ini", then after
// another "Voices.ini". The folder also holds "A.wav" and "B.mp3", so that
// names of the lists can find a file.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "foundation/UFileParser.h"
#include "settings/USettings.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbAudio.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    // No device: the lists are read and checked without opening one.
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzzsup::FreshInput(data, size);
    fuzzsup::Write("Sounds/A.wav", "RIFF");
    fuzzsup::Write("Sounds/B.mp3", "ID3");
    fuzzsup::Write("Sounds/Sounds.ini", parts[0]);
    fuzzsup::Write("Sounds/Musics.ini", parts.size() > 1 ? parts[1] : std::string());
    fuzzsup::Write("Sounds/Voices.ini", parts.size() > 2 ? parts[2] : std::string());
    Settings().MusicDelay = 1;
    Settings().inoCombatVoices = 2;
    TMediaLibrarian* media = CreateMediaLibrarian(nullptr, fuzzsup::Dir() + "Graphics");
    media->InitializeAudio(fuzzsup::Dir() + "Sounds", fuzzsup::Dir() + "Sounds");
    const TOrbAudio* audio = media->Audio();
    if (!audio || audio->MusicCount() > static_cast<int32_t>(media->MusicOrder().size()) ||
        media->VoiceLanguages().size() != media->VoiceBases().size())
        __builtin_trap();  // lists that disagree with what was read
    for (int32_t number : media->MusicOrder()) media->GetMusicName(number);
    const int32_t chosen = media->ChooseMusic("CMN", true, false);
    if (chosen != -1 && !audio->FindMusic(chosen)) __builtin_trap();
    for (const std::string& language : media->VoiceLanguages())
        for (int32_t action = 0; action <= 16; ++action)
            media->PlayBattleSound(action, language, action % 2 == 0);
    FreeMediaLibrarian();
    FreeFileParser();
    return 0;
}
