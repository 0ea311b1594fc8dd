// Shared set-up of the game database tests: captured log, fresh parser and
// settings, a temporary folder, and the exact text of a log line.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/UFileParser.h"
#include "foundation/UProfiler.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace gamedbtest {

// A main-channel line as the log writes it with the first value padded.
inline std::string logLine(int severity, const std::vector<std::string>& values) {
    static const char* labels[] = {"(Reporting)", "[Warning  ]", "[Error    ]", "[Critical ]"};
    std::string line = "00:00:00 ";
    for (size_t i = 0; i < values.size(); ++i) {
        line += ' ';
        if (i == 0)
            line += FitToWidth(std::string(labels[severity]) + "  " + values[0], 50, ' ');
        else
            line += values[i];
    }
    return line;
}

class GameDbTest : public ::testing::Test {
protected:
    // Lines above severity 0.
    std::vector<std::string> problems() const { return log.problems(); }

    orbtest::LogCapture log;
    orbtest::TempDir tmp;
};

inline std::string fixtureDir(const std::string& rel) {
    return orbtest::fixture("gamedb/" + rel);
}

}  // namespace gamedbtest
