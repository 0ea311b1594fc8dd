// Shared test helpers: temporary folders, captured logs and a halt that can
// be observed.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "foundation/UProfiler.h"
#include "platform/App.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/StringList.h"
#include "support/ModuleCopy.h"
#include "support/TestPaths.h"

namespace orbtest {

// Every test starts and ends with a fresh process: ResetAll() before and
// after each one, whatever the order the tests run in. A test that changed
// a file of the process's module copy in place fails (ModuleCopy.h): the
// listeners' ends are told before the printer's, so the failure is the
// test's own.
class ResetAllBetweenTests : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetAll(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        ResetAll();
        const std::string changed = ModuleCopyChanges();
        if (!changed.empty())
            ADD_FAILURE() << "the test changed in place files that every module copy of the "
                             "process links to: "
                          << changed
                          << " (write a file through a new one, or copy it first: "
                             "OwnModuleFile, CopyModulesWhole)";
    }
};
// A fresh process in the middle of a test: the first member of a helper
// that a test makes more than once, so that each one starts clean.
struct FreshProcess {
    FreshProcess() { ResetAll(); }
};
// GoogleTest owns the listener it is given.
inline const bool resetAllInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAllBetweenTests);
    return true;
}();

// A fresh folder under the system temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "orbtest-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        char* made = ::mkdtemp(buf.data());
        path_ = made ? std::string(made) + "/" : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, with a trailing "/".
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& rel) const { return path_ + rel; }
    // Copies the checkout's modules here and points the folder rules at
    // this folder: the program's, with "docs/" and "state/" below it.
    void HoldModules() const {
        CopyModules(path_);
        plat::setFolderOverrides(path_, path_ + "docs/", path_ + "state/");
    }
    // Writes a file (parents created) and returns its path. A file there
    // is removed first: it may be a module copy's link (ModuleCopy.h).
    std::string write(const std::string& rel, const std::string& content) const {
        std::string full = path_ + rel;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(full, ec)))
            std::filesystem::remove(full, ec);
        plat::writeFile(full, content);
        return full;
    }

private:
    std::string path_;
};

// Thrown by the test halt handler, so that code after a halt never runs.
struct HaltCalled {
    int code;
};

// A fresh log service that captures every line in memory with a fixed
// time; dialogs answer headless and a halt becomes HaltCalled. Restores the
// defaults on destruction.
class LogCapture {
public:
    LogCapture() {
        plat::GlobalSlot<TLogService>().reset();
        LogService().Capture = true;
        LogService().TimeSource = [] { return std::string("00:00:00"); };
        plat::SetDialogSink([](const std::string&) {});
        plat::SetHaltHandler([](int code) { throw HaltCalled{code}; });
    }
    ~LogCapture() {
        plat::GlobalSlot<TLogService>().reset();
        plat::SetDialogSink(nullptr);
        plat::SetHaltHandler(nullptr);
    }
    const std::vector<std::string>& lines(int channel = 0) const {
        return LogService().Captured[channel];
    }
    // True when some captured line of the channel contains the text.
    bool contains(const std::string& text, int channel = 0) const {
        for (const auto& l : lines(channel))
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // How many captured lines of the channel contain the text.
    int count(const std::string& text, int channel = 0) const {
        int n = 0;
        for (const auto& l : lines(channel))
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }
    // Lines at severity 1 or above (warnings, errors, critical).
    std::vector<std::string> problems(int channel = 0) const {
        std::vector<std::string> out;
        for (const auto& l : lines(channel))
            if (l.find("[Warning  ]") != std::string::npos ||
                l.find("[Error    ]") != std::string::npos ||
                l.find("[Critical ]") != std::string::npos)
                out.push_back(l);
        return out;
    }
    void clear() {
        for (auto& c : LogService().Captured) c.clear();
    }
};

// A player's replay file of a hosted turn (its name, with or without a
// folder): it holds the time it was made, so two runs of one turn differ
// in it and nothing else.
inline bool IsPlayerReplay(const std::filesystem::path& name) {
    return name.filename().string().rfind("Replay_", 0) == 0;
}

// Every file under a folder and its subfolders with its bytes, by relative
// name; the run's lock file is left out (it stays, empty, and holds nothing
// of the game). Empty when the folder does not exist.
inline std::map<std::string, std::string> FilesUnder(const std::filesystem::path& folder) {
    std::map<std::string, std::string> out;
    if (!std::filesystem::exists(folder)) return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file() || e.path().filename() == ".host-lock") continue;
        plat::readFile(e.path().string(),
                       out[std::filesystem::relative(e.path(), folder).string()]);
    }
    return out;
}

inline std::string fixture(const std::string& rel) {
    return std::string(ORB_FIXTURES_DIR) + "/" + rel;
}

// The first line (from 1) where two texts differ and both lines, for a
// readable failure of a byte-for-byte check; "" when they are equal.
inline std::string FirstDifference(const std::string& expected, const std::string& actual) {
    if (expected == actual) return {};
    const auto a = plat::splitLines(expected), b = plat::splitLines(actual);
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return "differs first at line " + std::to_string(i + 1) + ": \"" +
           (i < a.size() ? a[i] : "(end)") + "\", then \"" + (i < b.size() ? b[i] : "(end)") + "\"";
}

}  // namespace orbtest
