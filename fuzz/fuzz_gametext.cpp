// The game text: any input is read as a whole game into the demo module's
// game object. A text that does not read must leave the game exactly as it
// was (its written text unchanged); one that reads must write a text that
// reads again.
//
// Input: the game text.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "game/UGameSim.h"
#include "platform/StringList.h"

namespace {

std::string writtenGame() {
    std::string text;
    GameSim()->SerializeText(text, nullptr);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    const std::string root = fuzzsup::LoadDemoProgram();
    plat::TStringList demo;
    demo.LoadFromFile(root + "Zyv/Saves/Demo.hst");
    if (!GameSim()->UnSerialize(demo, "demo")) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsup::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string before = writtenGame();
    if (!GameSim()->UnSerializeText(text, "input")) {
        if (writtenGame() != before) std::abort();
        return 0;
    }
    if (!GameSim()->UnSerializeText(writtenGame(), "written")) std::abort();
    return 0;
}
