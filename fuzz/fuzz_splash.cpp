// The splash screens' pictures: the first screen's ("FirstScreen.png"),
// the timed one ("TimedSplash.png") and the loading splash's own
// ("Splash.png"), each read through the splash loader, whose size test of
// the header comes before any decoding; the forms are made without a
// window, as when a picture is missing, and the timer shows the main one.
//
// Input: the bytes of "FirstScreen.png", then (after a line "%%") those of
// "TimedSplash.png" and of "Splash.png".
#include <SDL.h>

#include <string>

#include "FuzzSupport.h"
#include "foundation/UGlobVar.h"
#include "shell/USplash.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzzsup::FreshInput(data, size);
    const char* files[] = {"Graphics/FirstScreen.png", "Graphics/TimedSplash.png",
                           "Graphics/Splash.png"};
    for (size_t i = 0; i < parts.size() && i < 3; ++i) fuzzsup::Write(files[i], parts[i]);
    GlobVar().GraphicsPath = fuzzsup::Dir() + "Graphics";
    for (size_t i = 0; i < parts.size() && i < 3; ++i)
        if (SDL_Surface* s = LoadSplashPicture(fuzzsup::Dir() + files[i])) SDL_FreeSurface(s);
    {
        TFSplash first(nullptr);
        TSplash loading(nullptr);
        // Past the timed picture's three seconds at once: a key ends it.
        loading.FormKeyDown(0);
        loading.LogoTimerTimer();
        loading.LogoTimerTimer();
    }
    return 0;
}
