// The image catalogue over a Graphics folder of two pictures with their
// settings files: the scan, then tile sizes, offsets, frames and the pixel
// test at points inside and outside each picture, and both decoders on the
// raw bytes (the general one with a small size limit).
//
// Input: "A.ini", then (each after a line "%%") the bytes of "A.png", the
// bytes of "Sub/B.bmp" and "Sub/B.ini".
#include <SDL.h>

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/UFileParser.h"
#include "platform/front/PngDecode.h"
#include "shell/UMediaLibrarian.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzzsup::FreshInput(data, size);
    const char* files[] = {"Graphics/A.ini", "Graphics/A.png", "Graphics/Sub/B.bmp",
                           "Graphics/Sub/B.ini"};
    for (size_t i = 0; i < parts.size() && i < 4; ++i) fuzzsup::Write(files[i], parts[i]);
    std::vector<uint32_t> pixels;
    for (size_t i = 1; i < parts.size() && i < 3; ++i) {
        const std::string bytes(parts[i]);
        if (SDL_Surface* s = DecodePicture(bytes, 64)) SDL_FreeSurface(s);
        int32_t w = 0, h = 0;
        if (plat::front::IsPlainRgbaPng(bytes, w, h) && w <= 64 && h <= 64)
            plat::front::DecodePlainRgbaPng(bytes, pixels);
    }
    {
        TMediaLibrarian m(nullptr, 0xFF00FF, fuzzsup::Dir() + "Graphics");
        const std::vector<std::string> names = {"a",       "A.png|0", "a|3",     "a|-1", "b",
                                                "B.bmp|7", "b|2",     "missing", ""};
        for (const std::string& name : names) {
            m.GetImageWidth(name);
            m.GetImageHeight(name);
            int32_t x = 0, y = 0;
            m.GetOffset(name, x, y);
            m.Draw(name, 0, 0, 0xFFFFFFFFu, static_cast<int32_t>(size), 3, 100, false);
            for (int32_t p : {-1, 0, 1, 15, 31, 32, 100000})
                for (int32_t counter : {0, 5, -7})
                    for (int32_t direction : {0, 3, 7, 255})
                        m.IsTransparentAt(name, p, p / 2, counter, direction);
            if (const TMediaInfo* info = m.GetMediaInfo(name, true))
                for (int32_t counter : {0, 1, 1000, -1000, 2147483647})
                    TMediaLibrarian::FrameIndex(*info, counter, 7);
        }
        m.PurgeTextures();
    }
    FreeFileParser();
    return 0;
}
