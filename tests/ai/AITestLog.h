// The AI log as the tests read it.
#pragma once

#include <string>
#include <vector>

#include "support/TestSupport.h"

// The captured AI log's texts, without their time and severity.
inline std::vector<std::string> AILogTexts(const orbtest::LogCapture& log) {
    std::vector<std::string> out;
    for (const std::string& l : log.lines(AIChannel))
        out.push_back(l.size() > 23 ? l.substr(23) : std::string());
    return out;
}
