// What every fuzz target shares: a private temporary folder, a quiet log
// that starts empty for each input, and the split of one input into the
// several files a reader takes.
//
// An input that stands for several files holds them one after the other,
// separated by a line "%%" ("\n%%\n"), as the seeds in fuzz/corpus are.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/UProfiler.h"
#include "platform/App.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "scengen/ScenarioGen.h"
#include "support/TestPaths.h"

namespace fuzzsup {

// The checkout's folder, compiled into the tests' TestPaths.cpp alone so
// that the targets compile the same wherever the checkout is.
inline const char* SourceDir() {
    return orbtest::SourceDir();
}

// The separator of the files of one input.
inline constexpr std::string_view PartSeparator = "\n%%\n";

// Thrown by the halt handler: a reader that halts the program on bad input
// is a finding, and the target lets it escape so that libFuzzer reports it.
struct HaltCalled {
    int code;
};

// The target's private folder (trailing "/"), made once per process and
// removed when the process ends.
inline const std::string& Dir() {
    static const std::string dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "orbfuzz-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (!::mkdtemp(buf.data())) std::abort();
        std::string made = std::string(buf.data()) + "/";
        static std::string toRemove;
        toRemove = made;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(toRemove, ec);
        });
        return made;
    }();
    return dir;
}

// What a target prepares once and keeps for every input: the sub-folder
// "keep" of the private folder, which ClearDir spares.
inline std::string KeepDir() {
    return Dir() + "keep/";
}

// Empties the private folder (the files of the previous input), all but
// the kept folder.
inline void ClearDir() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(Dir(), ec))
        if (e.path().filename() != "keep") std::filesystem::remove_all(e.path(), ec);
}

// Copies a folder of the demo module ("GameData/Models") into the kept
// folder under the name given; returns the copy's path.
inline std::string KeepModuleFolder(const std::string& moduleRel, const std::string& name) {
    const std::string to = KeepDir() + name;
    std::error_code ec;
    std::filesystem::create_directories(to, ec);
    std::filesystem::copy(std::string(SourceDir()) + "/modules/Zyv/" + moduleRel, to,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing,
                          ec);
    if (ec) std::abort();
    return to;
}

// A copy of the program's modules in the kept folder, its folders made the
// program's and the demo module loaded as background hosting loads it;
// returns the copy's folder (trailing "/"). Aborts when any step fails.
inline std::string LoadDemoProgram() {
    const std::string root = KeepDir() + "program/";
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    std::filesystem::copy(std::string(SourceDir()) + "/modules", root,
                          std::filesystem::copy_options::recursive, ec);
    if (ec) std::abort();
    plat::setFolderOverrides(root, root + "docs/", root + "state/");
    plat::SetCommandLine({"orb"});
    if (!scengen::LoadModule()) std::abort();
    return root;
}

// Writes a file below the private folder (parents made) and returns its path.
inline std::string Write(const std::string& rel, std::string_view content) {
    std::string full = Dir() + rel;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(full).parent_path(), ec);
    plat::writeFile(full, std::string(content));
    return full;
}

// A fresh log for the input: nothing written to disk (no channel is named,
// the lines wait in memory and go with the next reset), no dialog shown,
// and a halt turned into HaltCalled.
// With ORB_FUZZ_LOG set in the environment (to look at what one input
// does), the lines are printed to standard error instead.
inline void QuietLog() {
    static const bool show = std::getenv("ORB_FUZZ_LOG") != nullptr;
    if (show)
        for (const auto& channel : LogService().Captured)
            for (const auto& line : channel) std::fprintf(stderr, "%s\n", line.c_str());
    plat::GlobalSlot<TLogService>().reset();
    LogService().Capture = show;
    TLogService& log = LogService();
    log.FullDebugLevel = 3;  // errors do not open a dialog
    log.CriticalEndsProgram = false;
    log.FlushThreshold = 1 << 30;
    plat::SetDialogs(nullptr);
    plat::HeadlessDialogs() = plat::THeadlessDialogs();
    plat::SetDialogSink([](const std::string&) {});
    plat::ClearTerminateRequest();
    plat::SetHaltHandler([](int code) { throw HaltCalled{code}; });
}

// A fresh process for the input: the previous input's lines shown (when
// asked for), every process-wide object freed, then a quiet log.
inline void FreshProcess() {
    QuietLog();
    ResetAll();
    QuietLog();
}

// Called once from LLVMFuzzerInitialize: headless dialogs write nowhere.
inline void InitProcess() {
    plat::SetDialogSink([](const std::string&) {});
    Dir();
    QuietLog();
    std::atexit([] { QuietLog(); });  // the last input's lines, when shown
}

// The input's files, split at PartSeparator; always at least one part.
inline std::vector<std::string_view> SplitParts(const uint8_t* data, size_t size) {
    std::string_view all(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    for (;;) {
        size_t p = all.find(PartSeparator);
        if (p == std::string_view::npos) break;
        parts.push_back(all.substr(0, p));
        all.remove_prefix(p + PartSeparator.size());
    }
    parts.push_back(all);
    return parts;
}

// The start of an input whose files are parts: a fresh process, an empty
// folder, and the input split into its parts.
inline std::vector<std::string_view> FreshInput(const uint8_t* data, size_t size) {
    FreshProcess();
    ClearDir();
    return SplitParts(data, size);
}

// The lines of a part that look like "key = value": their keys, for
// look-ups that hit what the input holds.
inline std::vector<std::string> KeysOf(std::string_view text, size_t most = 64) {
    std::vector<std::string> keys;
    size_t p = 0;
    while (p < text.size() && keys.size() < most) {
        size_t e = text.find('\n', p);
        if (e == std::string_view::npos) e = text.size();
        std::string_view line = text.substr(p, e - p);
        size_t eq = line.find('=');
        if (eq != std::string_view::npos && eq > 0) keys.emplace_back(line.substr(0, eq));
        p = e + 1;
    }
    return keys;
}

}  // namespace fuzzsup
