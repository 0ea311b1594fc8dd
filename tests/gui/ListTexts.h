// The demo module's texts of the sortable lists, put into the parse
// variables as the start-up's string table would (English column), so that
// the windows' titles and column names read as a player reads them.
#pragma once

#include <fstream>
#include <string>

#include "foundation/UFileParser.h"
#include "support/TestPaths.h"

namespace guitest {

inline void LoadListTexts(const std::string& file = "LocalStringsLists.csv") {
    std::ifstream in(std::string(ORB_MODULES_DIR) + "/Zyv/Settings/" + file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t a = line.find(';');
        const size_t b = a == std::string::npos ? a : line.find(';', a + 1);
        if (b == std::string::npos) continue;
        TFileParser::AddParseVar(line.substr(0, a), line.substr(a + 1, b - a - 1));
    }
}

}  // namespace guitest
