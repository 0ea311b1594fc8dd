// The gtest fixture of the region tests: the small world of
// RegionWorldState with its log captured from the start.
#pragma once

#include <gtest/gtest.h>

#include "RegionWorldState.h"
#include "support/TestSupport.h"

namespace regiontest {

// Holds the captured log, so that it exists before the world is built.
struct LogHolder {
    orbtest::LogCapture log;
};

class RegionWorld : public ::testing::Test, protected LogHolder, public RegionWorldState {
protected:
    RegionWorld() { log.clear(); }
};

}  // namespace regiontest
