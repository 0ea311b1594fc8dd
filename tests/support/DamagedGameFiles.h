// The table of damaged game files (tests/fixtures/damaged/table.txt): each
// row names a file of the demo game's folder, a damage, the line the log
// must hold and whether the turn still resolves. The damage is done to a
// copy of the game, so that the table stays a few lines.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/UOrbZip.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/Zip.h"
#include "support/TestSupport.h"

namespace orbtest {

struct TDamagedFile {
    std::string File;    // a file of the game folder ("Demo.hst")
    std::string Damage;  // "nul 1000", "drop {/Region}", "sparse N", "zipped-tail N"
    std::string Line;    // what the log line holds
    bool Resolves = false;
    bool TurnFile() const { return File.find('~') != std::string::npos; }
};

inline std::vector<TDamagedFile> DamagedFileTable() {
    std::vector<TDamagedFile> rows;
    std::string text;
    plat::readFile(fixture("damaged/table.txt"), text);
    size_t pos = 0;
    std::string_view line;
    while (plat::nextLineView(text, pos, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        size_t from = 0;
        for (size_t bar; (bar = line.find('|', from)) != std::string_view::npos; from = bar + 1)
            f.emplace_back(plat::trimView(line.substr(from, bar - from)));
        f.emplace_back(plat::trimView(line.substr(from)));
        if (f.size() == 4) rows.push_back({f[0], f[1], f[2], f[3] == "resolves"});
    }
    return rows;
}

// Does the row's damage to the file; false when it cannot.
inline bool DamageGameFile(const std::string& path, const std::string& damage) {
    std::string bytes;
    if (!plat::readFile(path, bytes)) return false;
    const size_t blank = damage.find(' ');
    const std::string how = damage.substr(0, blank);
    const std::string arg = blank == std::string::npos ? std::string() : damage.substr(blank + 1);
    if (how == "nul") {
        // Over the line of the Orvali's name in their faction block, and on.
        const size_t at = bytes.find("Orval");
        if (at == std::string::npos) return false;
        const size_t n = std::stoul(arg);
        bytes.replace(at, std::min(n, bytes.size() - at), std::string(n, '\0'));
        return plat::writeFile(path, bytes);
    }
    if (how == "drop") {
        const size_t at = bytes.find(arg);
        if (at == std::string::npos) return false;
        const size_t start = bytes.rfind('\n', at) + 1;
        const size_t end = bytes.find('\n', at);
        bytes.erase(start, end == std::string::npos ? std::string::npos : end - start + 1);
        return plat::writeFile(path, bytes);
    }
    if (how == "sparse") return ::truncate(path.c_str(), std::stoll(arg)) == 0;
    if (how == "zipped-tail") {
        const int64_t n = std::stoll(arg);
        bytes.reserve(bytes.size() + static_cast<size_t>(n) + 3);
        while (static_cast<int64_t>(bytes.size()) < n) bytes += "0\r\n";
        const std::string archive = path + ".zip";
        if (plat::zipAddBytes(archive, bytes, "member.tmp", ArchivePassword) != plat::ZipStatus::Ok)
            return false;
        return plat::renamePath(archive, path);
    }
    return false;
}

}  // namespace orbtest
