// Mouse cursors: the module's "Cursors.ini" read into the cursor slots, and
// the cursor files it names (each read alone as well), without a display.
//
// Input: "Cursors.ini", then (each after a line "%%") the files
// "Cursors/1.cur", "Cursors/2.cur" ... of the Graphics folder.
#include <string>

#include "FuzzSupport.h"
#include "foundation/UFileParser.h"
#include "platform/front/CursorFile.h"
#include "platform/front/Window.h"
#include "shell/UCursors.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzzsup::FreshInput(data, size);
    fuzzsup::Write("Graphics/Cursors/Cursors.ini", parts[0]);
    for (size_t i = 1; i < parts.size() && i <= 16; ++i) {
        fuzzsup::Write("Graphics/Cursors/" + std::to_string(i) + ".cur", parts[i]);
        plat::front::TCursorImage image;
        std::string why;
        if (plat::front::DecodeCursorFile(parts[i], image, why) &&
            (image.Pixels.size() != static_cast<size_t>(image.Width) * image.Height ||
             image.HotX >= image.Width || image.HotY >= image.Height))
            __builtin_trap();  // a picture that is not what it says
    }
    LoadCursors(fuzzsup::Dir() + "Graphics/Cursors", 0);
    plat::front::FreeCursors();
    FreeFileParser();
    return 0;
}
