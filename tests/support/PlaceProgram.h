// Puts a built program into a test's folder. The programs carry their debug
// information and weigh tens of megabytes, and many tests each want their
// own folder beside a module copy: a hard link costs nothing, a copy is
// made only where the folder is on another file system.
#pragma once

#include <filesystem>
#include <system_error>

#include "support/TestPaths.h"

namespace orbtest {

// Places `from` (the orb program by default) at `to`; throws as
// std::filesystem::copy_file does when neither works.
inline void PlaceProgram(const std::filesystem::path& to,
                         const std::filesystem::path& from = OrbProgram()) {
    std::error_code linkFailed;
    std::filesystem::create_hard_link(from, to, linkFailed);
    if (linkFailed) std::filesystem::copy_file(from, to);
}

}  // namespace orbtest
