// The game files a turn leaves in a saved game's folder, read whole, for
// tests that compare the files of two runs of the same turn.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <system_error>

#include "platform/Files.h"

namespace orbtest {

// The host, turn and order files (".hst", ".trn", ".ord") of the folder
// with their bytes, by file name; empty when the folder does not exist.
inline std::map<std::string, std::string> GameFilesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string ext = e.path().extension().string();
        if (ext == ".hst" || ext == ".trn" || ext == ".ord")
            plat::readFile(e.path().string(), out[e.path().filename().string()]);
    }
    return out;
}

}  // namespace orbtest
