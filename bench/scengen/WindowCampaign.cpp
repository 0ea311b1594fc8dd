/*
 * Appends the replay option to the current module's General.opt by reading the whole text and
 * writing it back, so a second call adds the block again.
 */
#include "scengen/WindowCampaign.h"

#include <filesystem>

#include "foundation/UGlobVar.h"
#include "platform/Files.h"

namespace scengen {

bool WriteWindowCampaignOptions(const std::string& folder) {
    std::string name = GlobVar().ModuleFolder;
    while (!name.empty() && plat::isSeparator(name.back())) name.pop_back();
    const std::filesystem::path file =
        std::filesystem::path(folder) / name / "Settings" / "General.opt";
    std::string text;
    if (!plat::readFile(file.string(), text)) return false;
    // Ends an unfinished last line, so that the block's own leading break leaves a blank line.
    if (!text.empty() && text.back() != '\n') text += "\r\n";
    // Read after the module's own lines, so that it wins over them.
    text +=
        "\r\n// The frame benchmark's campaign: each hosted turn records the player's "
        "replay\r\ninoReplay = 1\r\n";
    return plat::writeFile(file.string(), text);
}

}  // namespace scengen
