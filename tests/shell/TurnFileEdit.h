// A window check's set-up of the game it continues: one line of its copy of
// a turn file written anew (a value the demo game leaves empty or lower
// than the check needs), found by the line it follows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Files.h"

namespace xscreen {

// The line `after` lines below the first line that reads anchor (blanks
// around both ignored) handed to edit without its blanks; written back when
// edit returns true. False, the file untouched, when there is no such line
// or edit refused it.
inline bool EditTurnFileLine(const std::string& turnFile, const std::string& anchor, int32_t after,
                             const std::function<bool(std::string& line)>& edit) {
    std::string text;
    if (!plat::readFile(turnFile, text)) return false;
    size_t begin = 0, length = 0;
    const auto lineAt = [&](size_t at) {
        begin = text.find_first_not_of(" \t", at);
        size_t end = text.find_first_of("\r\n", at);
        if (end == std::string::npos) end = text.size();
        if (begin == std::string::npos || begin > end) begin = end;
        while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
        length = end - begin;
        return text.substr(begin, length);
    };
    const auto next = [&](size_t at) {
        at = text.find('\n', at);
        return at == std::string::npos ? text.size() : at + 1;
    };
    size_t at = 0;
    while (at < text.size() && lineAt(at) != anchor) at = next(at);
    for (int32_t n = 0; n < after && at < text.size(); ++n) at = next(at);
    if (at >= text.size()) return false;
    std::string line = lineAt(at);
    if (!edit(line)) return false;
    text.replace(begin, length, line);
    return plat::writeFile(turnFile, text);
}

// The line (as EditTurnFileLine finds it) replaced when it reads expected.
inline bool ReplaceTurnFileLine(const std::string& turnFile, const std::string& anchor,
                                int32_t after, const std::string& expected,
                                const std::string& replacement) {
    return EditTurnFileLine(turnFile, anchor, after, [&](std::string& line) {
        if (line != expected) return false;
        line = replacement;
        return true;
    });
}

}  // namespace xscreen
