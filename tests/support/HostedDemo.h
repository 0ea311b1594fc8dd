// The demo module copied with the program into a temporary folder, and its
// game hosted there by the program itself: what the tests of a hosted turn
// read (the script reports, the host file).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Files.h"
#include "platform/StringList.h"
#include "support/ModuleCopy.h"
#include "support/PlaceProgram.h"
#include "support/TestSupport.h"

namespace orbtest {

class HostedDemo {
public:
    // Copies the module and the program and hosts the demo game's turn.
    HostedDemo() {
        namespace fs = std::filesystem;
        orbtest::CopyModules(tmp.path());
        PlaceProgram(tmp / "orb");
        ExitStatus = Host();
    }
    // One hosted turn that every test of a program only reads.
    static const HostedDemo& Shared() {
        static const HostedDemo hosted;
        return hosted;
    }

    // Hosts the game (a file of the Saves folder) once more; the exit status.
    int Host(const std::string& game = "Demo/Demo~KSH.trn") const {
        const std::string cmd =
            "cd '" + tmp.path() + "' && ./orb host " + game + " >/dev/null 2>&1";
        return WEXITSTATUS(std::system(cmd.c_str()));
    }
    // The script report of the turn's run (empty when there is none).
    plat::TStringList ScriptReport(int turn) const {
        plat::TStringList report;
        report.LoadFromFile(tmp / ("Zyv/Scripts/ScriptReport" + std::to_string(turn) + ".txt"));
        return report;
    }
    // The demo game's host file as the last turn wrote it.
    std::string HostFile() const {
        std::string text;
        plat::readFile(tmp / "Zyv/Saves/Demo/Demo.hst", text);
        return text;
    }

    TempDir tmp;
    int ExitStatus = -1;
};

}  // namespace orbtest
