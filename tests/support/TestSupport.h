// Shared test helpers: temporary folders, captured logs and a halt that can
// be observed.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/UProfiler.h"
#include "platform/App.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "support/TestPaths.h"

namespace orbtest {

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
    // Writes a file (parents created) and returns its path.
    std::string write(const std::string& rel, const std::string& content) const {
        std::string full = path_ + rel;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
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

// Resets the log service, captures every line in memory with a fixed time,
// answers dialogs headless and turns a halt into HaltCalled. Restores the
// defaults on destruction.
class LogCapture {
public:
    LogCapture() {
        ResetLogService();
        LogService().Capture = true;
        LogService().TimeSource = [] { return std::string("00:00:00"); };
        plat::ResetDialogs();
        plat::SetDialogSink([](const std::string&) {});
        plat::ResetApp();
        plat::SetHaltHandler([](int code) { throw HaltCalled{code}; });
    }
    ~LogCapture() {
        ResetLogService();
        plat::ResetDialogs();
        plat::SetDialogSink(nullptr);
        plat::ResetApp();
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

inline std::string fixture(const std::string& rel) {
    return std::string(ORB_FIXTURES_DIR) + "/" + rel;
}

}  // namespace orbtest
