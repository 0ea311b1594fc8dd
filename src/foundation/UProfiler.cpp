#include "foundation/UProfiler.h"

#include <sys/uio.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/ULogBatch.h"
#include "foundation/UOrbMessageDlg.h"
#include "platform/App.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/SysInfo.h"
#include "platform/Text.h"
#include "settings/USettings.h"

TLogValue::TLogValue(double v) : text(plat::floatToStr(v)) {}

namespace {

const char* const SeverityLabels[4] = {"(Reporting)", "[Warning  ]", "[Error    ]", "[Critical ]"};

bool validChannel(int c) {
    return c >= 0 && c < LogChannelCount;
}

void closeFile(TLogService& s, int c) {
    if (s.Files[c]) {
        std::fclose(s.Files[c]);
        s.Files[c] = nullptr;
    }
    s.OpenNames[c].clear();
}

[[noreturn]] void accessFailure() {
    plat::Dialogs().ShowMessage(Localize("strAccessErrorPart1") + "\r\n\r\n\r\n" +
                                Localize("strAccessErrorPart2"));
    plat::HaltNow(1);
    // A test's halt handler may return; a log that cannot be written
    // cannot go on either way.
    throw std::runtime_error("log channel cannot be written");
}

struct ProfilerState {
    int64_t stamps[1000] = {};
    int64_t frequency = 1000000000LL;
    int64_t overhead = 0;
    // The account: its rows, a row's index by name, and the rows open now
    // (innermost last), each with its start and the time of the rows
    // opened inside it so far.
    struct OpenRow {
        size_t index;
        int64_t start;
        int64_t inner;
    };
    std::vector<TProfilerAccount> rows;
    std::unordered_map<std::string, size_t> rowIndex;
    std::vector<OpenRow> open;
};
ProfilerState& profiler() {
    return plat::Global<ProfilerState>();
}

}  // namespace

namespace {

// Writes the lines still waiting in each channel's buffer to its open file,
// with the descriptor's own writes only: it runs in a signal handler, and
// at exit while the service is being freed. Lines of a channel whose file
// is not open yet (a batch opens none) stay where they are.
void writeWaitingLines(TLogService& s) noexcept {
    static const char lineEnd[2] = {'\r', '\n'};
    for (int c = 0; c < LogChannelCount; ++c) {
        std::FILE* file = s.Files[c];
        if (!file || s.OpenNames[c] != s.LogFileNames[c]) continue;
        const int fd = ::fileno_unlocked(file);
        const auto& buf = s.LogBuffers[c];
        const size_t size = buf.size();
        size_t next = s.SignalWritten[c].load(std::memory_order_relaxed);
        while (next < size) {
            // Up to 32 lines a write, each with its line end.
            iovec parts[64];
            int used = 0;
            for (; next < size && used < 64; ++next) {
                parts[used++] = {const_cast<char*>(buf[next].data()), buf[next].size()};
                parts[used++] = {const_cast<char*>(lineEnd), sizeof lineEnd};
            }
            if (::writev(fd, parts, used) < 0) break;
        }
        s.SignalWritten[c].store(std::max(next, size), std::memory_order_relaxed);
    }
}

void writeWaitingLinesOnSignal() noexcept {
    if (TLogService* s = plat::GlobalIfPresent<TLogService>()) writeWaitingLines(*s);
}

}  // namespace

// Per thread, so that a line written on a worker thread never races the
// main thread's text.
struct TLogService::TClockTexts {
    struct TText {
        std::time_t Second = -1;
        std::string Text;
    };
    std::mutex Lock;
    std::unordered_map<std::thread::id, TText> Threads;
};

TLogService::TLogService() : ClockTexts(std::make_unique<TClockTexts>()) {}

TLogService::~TLogService() {
    // A run that ends with lines waiting (std::exit inside a batch) keeps
    // them.
    writeWaitingLines(*this);
    for (int c = 0; c < LogChannelCount; ++c)
        if (Files[c]) std::fclose(Files[c]);
}

TLogService& LogService() {
    return plat::Global<TLogService>();
}

plat::FolderShare& LogFolderShare() {
    return plat::Global<plat::FolderShare>();
}

std::string LogTimeText() {
    TLogService& s = LogService();
    if (s.TimeSource) return s.TimeSource();
    // Every line asks: a thread's text is made again only when the second
    // turns.
    const std::time_t t = std::time(nullptr);
    TLogService::TClockTexts& clocks = *s.ClockTexts;
    const std::lock_guard<std::mutex> guard(clocks.Lock);
    TLogService::TClockTexts::TText& clock = clocks.Threads[std::this_thread::get_id()];
    if (t == clock.Second) return clock.Text;
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    clock.Second = t;
    clock.Text = buf;
    return clock.Text;
}

std::string FitToWidth(const std::string& text, int width, char fill) {
    if (width < 1) return std::string();
    size_t w = static_cast<size_t>(width);
    if (text.size() < w) return text + std::string(w - text.size(), fill);
    return text.substr(0, w);
}

std::string JoinLogValues(const TLogValues& values) {
    std::string out;
    for (const auto& v : values) {
        out += ' ';
        out += v.text;
    }
    return out;
}

void FlushLogChannel(int channel) {
    if (!validChannel(channel)) return;
    TLogService& s = LogService();
    auto& buf = s.LogBuffers[channel];
    if (buf.empty()) return;
    const std::string& name = s.LogFileNames[channel];
    // Before the channels are named the lines wait in the buffer, so that
    // nothing logged during the folder set-up is lost.
    if (name.empty()) return;
    if (!s.Files[channel] || s.OpenNames[channel] != name) {
        closeFile(s, channel);
        std::string real = plat::resolvePath(name);
        s.Files[channel] = std::fopen(real.c_str(), "ab");
        if (!s.Files[channel]) accessFailure();
        s.OpenNames[channel] = name;
    }
    // Other runs of the program may append to the same file at once: the
    // lines go in one write, so that each reaches the file whole and none
    // is lost between another run's. Lines a signal's handler wrote already
    // (the program went on after it) are not written twice; from here on
    // the handler takes every waiting line as written.
    const size_t from = std::min(buf.size(), s.SignalWritten[channel].exchange(buf.size()));
    std::string batch;
    size_t size = 0;
    for (size_t i = from; i < buf.size(); ++i) size += buf[i].size() + 2;
    batch.reserve(size);
    for (size_t i = from; i < buf.size(); ++i) {
        batch += buf[i];
        batch += "\r\n";
    }
    buf.clear();
    s.SignalWritten[channel].store(0);
    if (!plat::appendWhole(s.Files[channel], batch)) {
        closeFile(s, channel);
        accessFailure();
    }
}

TLogBatch::TLogBatch(int32_t lines) : kept_(LogService().FlushThreshold) {
    // What the batch holds back still reaches the files if the run dies.
    plat::SetFatalSignalHook(writeWaitingLinesOnSignal);
    TLogService& s = LogService();
    s.FlushThreshold = std::max(kept_, lines);
    ++s.BatchDepth;
}

TLogBatch::~TLogBatch() {
    TLogService& s = LogService();
    s.FlushThreshold = kept_;
    s.BatchDepth = std::max(0, s.BatchDepth - 1);
    // A channel that cannot be written ends the program here as it would
    // have on the line itself (the halt has been asked for and the user
    // told); a destructor does not raise it further.
    try {
        for (int c = 0; c < LogChannelCount; ++c) FlushLogChannel(c);
    } catch (...) {
    }
}

namespace {

// A log line: the time of day, then each value after a space, the first
// padded to its column when asked; the first value is given apart, so that
// a caller that labels it copies none of the others.
std::string logLine(const std::string& first, const TLogValues& values, bool padFirst) {
    std::string line = LogTimeText();
    size_t size = line.size() + 2 + std::max(first.size(), padFirst ? size_t{50} : size_t{0});
    for (size_t i = 1; i < values.size(); ++i) size += 1 + values[i].text.size();
    line.reserve(size);
    line += "  ";
    if (!padFirst)
        line += first;
    else if (first.size() < 50)
        line.append(first).append(50 - first.size(), ' ');
    else
        line.append(first, 0, 50);
    for (size_t i = 1; i < values.size(); ++i) {
        line += ' ';
        line += values[i].text;
    }
    return line;
}

// A line as the log file holds it: the program's texts are bytes of the
// language's code page (the profiler's micro sign among them), and a
// person reads the file as UTF-8.
std::string fileText(std::string line) {
    if (std::all_of(line.begin(), line.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return line;
    return plat::CodePageToUtf8Text(line, plat::CodePageOfLanguage(Settings().Language));
}

void keepLogLine(std::string line, int severity, bool flushNow, int channel) {
    TLogService& s = LogService();
    if (s.Capture) s.Captured[channel].push_back(line);
    auto& buf = s.LogBuffers[channel];
    buf.push_back(fileText(std::move(line)));
    // Outside a batch a warning, an error or a line asked to go out at once
    // is written at once; inside one it waits with the rest, since a fatal
    // signal or the exit writes what waits. A critical line may end the
    // program: it goes out at once either way.
    const bool now = severity >= lsCritical || (s.BatchDepth == 0 && (severity > 0 || flushNow));
    if (now || static_cast<int64_t>(buf.size()) >= s.FlushThreshold) FlushLogChannel(channel);
}

}  // namespace

void WriteLogLine(const TLogValues& values, int severity, bool padFirst, bool flushNow,
                  int channel) {
    if (!validChannel(channel)) return;
    // No values: the time and its space alone.
    keepLogLine(values.empty() ? LogTimeText() + ' ' : logLine(values[0].text, values, padFirst),
                severity, flushNow, channel);
}

void AddToLog(const TLogValues& values, int severity, TLogOptions options, int channel) {
    const bool padFirst = (options & loPadFirst) != 0;
    const bool flushNow = (options & loFlushNow) != 0;
    if (severity < 0) severity = 0;
    if (severity > 3) severity = 3;
    TLogService& s = LogService();
    if (s.FullDebugLevel == 1 && severity >= 2) plat::Dialogs().ShowMessage(JoinLogValues(values));
    // The severity's label goes in front of the first value.
    if (validChannel(channel)) {
        std::string label = SeverityLabels[severity];
        label += "  ";
        if (!values.empty()) label += values[0].text;
        keepLogLine(logLine(label, values, padFirst), severity, flushNow, channel);
    }
    if (severity >= 2) ++s.ErrorCount;
    if (severity == 3) {
        const std::string file = validChannel(channel) ? s.LogFileNames[channel] : std::string();
        if (s.CriticalEndsProgram) {
            plat::Dialogs().ShowMessage(Localize("strCriticalErrorPart1") + "\r\n\r\n" +
                                        Localize("strCriticalErrorPart2") + "\r\n" + file + "\r\n" +
                                        Localize("strCriticalErrorPart3"));
            plat::RequestTerminate();
        } else if (s.ErrorCount > 1) {
            std::string text = "FULLDEBUG:\n\r" + Localize("strCriticalErrorFDBPart1") + "\r\n" +
                               Localize("strCriticalErrorFDBPart2") + "\n\r" + file + "\r\n" +
                               Localize("strCriticalErrorFDBPart3") + "\n\r\n\r" +
                               Localize("strCriticalErrorFDBPart4");
            // Unattended, the answer is No: a run never stops on a question.
            if (LocalPolicyDlg(text, ldkConfirmation, ldbYes | ldbNo | ldbCancel, ldrNo) ==
                ldrYes) {
                plat::RequestTerminate();
                CloseLogChannels();
                plat::HaltNow(3);
                return;
            }
        }
    }
    uint32_t now = plat::tickCount();
    if (static_cast<uint32_t>(now - s.ErrorWindowStart) > 10000u) {
        s.ErrorWindowStart = now;
        s.ErrorCount = 0;
    }
    if (s.ErrorCount > 3) {
        if (LocalPolicyDlg(
                Localize("strStallingErrorPart1") + "\r\n" + Localize("strStallingErrorPart2"),
                ldkConfirmation, ldbYes | ldbNo | ldbCancel, ldrNo) == ldrYes)
            plat::RequestTerminate();
        else
            s.ErrorCount = 0;
    }
}

bool TerminationPending(const std::string& nextStep) {
    if (!plat::TerminateRequested()) return false;
    AddToLog({"Termination requested", "not started:", nextStep}, lsInfo, loPadFirst, MainChannel);
    return true;
}

bool DeleteLogFiles(int channel) {
    TLogService& s = LogService();
    auto deleteOne = [&](int c) {
        closeFile(s, c);
        const std::string& name = s.LogFileNames[c];
        // While another run shares the log folder, its lines are in the
        // file too: the file stays.
        bool failed = false;
        LogFolderShare().WhileAlone(
            [&] { failed = !name.empty() && plat::fileExists(name) && !plat::deleteFile(name); });
        if (failed) accessFailure();
    };
    if (channel == -1) {
        for (int c = 0; c < LogChannelCount; ++c) deleteOne(c);
    } else if (validChannel(channel)) {
        deleteOne(channel);
    }
    return true;
}

namespace {

// A file that cannot be opened for want of descriptors: said once a run,
// as what it is, so that the failures it causes next (a form, a screen
// file, an option file that "does not load") are not taken for damage.
void logDescriptorLimit(const std::string& path) {
    TLogService& s = LogService();
    if (s.DescriptorLimitLogged) return;
    s.DescriptorLimitLogged = true;
    AddToLog({"Files",
              "Too many open files: the process has no file descriptor left; the file "
              "could not be opened:",
              path},
             lsError, loPadFirst, MainChannel);
}

}  // namespace

void InitLogChannels() {
    TLogService& s = LogService();
    plat::SetDescriptorLimitHook(logDescriptorLimit);
    const std::string root = UserDataRoot();
    for (int c = 0; c < LogChannelCount; ++c) {
        closeFile(s, c);
        s.LogFileNames[c] = root + "!Profiler" + std::to_string(c) + ".txt";
    }
    // Lines logged before this point (the folder set-up's) stay buffered
    // and reach the channel's file once it is named.
    s.BuffersCreated = true;
    // A run that dies of a signal still leaves every line it logged.
    plat::SetFatalSignalHook(writeWaitingLinesOnSignal);
    DeleteLogFiles(-1);
}

void SetLogFileName(int channel, const std::string& path) {
    if (!validChannel(channel)) return;
    TLogService& s = LogService();
    if (s.LogFileNames[channel] != path) closeFile(s, channel);
    s.LogFileNames[channel] = path;
}

void CloseLogChannels() {
    TLogService& s = LogService();
    for (int c = 0; c < LogChannelCount; ++c) {
        if (!s.LogBuffers[c].empty()) WriteLogLine({"--- End of Log --- "}, 0, true, true, c);
        closeFile(s, c);
    }
}

void InitProfiler() {
    ProfilerState& p = profiler();
    p.frequency = plat::perfFrequency();
    p.overhead = 0;
    // The cost of a start and a reading, the least of several tries: the
    // first reading of the clock can be far slower than any later one (the
    // clock's set-up, a cold cache, a sanitizer's first call), and one slow
    // try taken as the overhead would make short phases read negative.
    constexpr int CalibrationTries = 16;
    int64_t least = 0;
    for (int i = 0; i < CalibrationTries; ++i) {
        ProfilerStart(psCalibration);
        const int64_t cost = plat::perfCounter() - p.stamps[psCalibration];
        if (i == 0 || cost < least) least = cost;
    }
    p.overhead = std::max<int64_t>(0, least);
}

int64_t ProfilerOverhead() {
    return profiler().overhead;
}

void ProfilerStart(int slot) {
    if (slot < 0 || slot >= 1000) return;
    profiler().stamps[slot] = plat::perfCounter();
}

int64_t ProfilerStop(int slot, const std::string& name, bool writeLine) {
    int64_t now = plat::perfCounter();
    if (slot < 0 || slot >= 1000) return 0;
    ProfilerState& p = profiler();
    // The overhead is an estimate: it never takes a reading below zero.
    const int64_t diff = std::max<int64_t>(0, now - p.stamps[slot] - p.overhead);
    double us = static_cast<double>(diff) * 1000000.0 / static_cast<double>(p.frequency);
    int64_t micro = static_cast<int64_t>(std::nearbyint(us));
    if (writeLine)
        WriteLogLine({name, plat::formatFixed(static_cast<double>(micro), 1), "\xB5s"}, 0, false,
                     false, MainChannel);
    return micro;
}

int64_t ProcessCpuNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

TProfilerRow::TProfilerRow(std::string name) {
    ProfilerState& p = profiler();
    auto [it, added] = p.rowIndex.try_emplace(std::move(name), p.rows.size());
    if (added) p.rows.push_back({it->first, 0, 0, 0});
    ++p.rows[it->second].Count;
    p.open.push_back({it->second, ProcessCpuNanoseconds(), 0});
}

TProfilerRow::~TProfilerRow() {
    ProfilerState& p = profiler();
    // ResetAll may have freed the account while the row was open (a test).
    if (p.open.empty()) return;
    const ProfilerState::OpenRow row = p.open.back();
    p.open.pop_back();
    const int64_t spent = ProcessCpuNanoseconds() - row.start;
    p.rows[row.index].Nanoseconds += spent - row.inner;
    p.rows[row.index].WithInner += spent;
    if (!p.open.empty()) p.open.back().inner += spent;
}

std::vector<TProfilerAccount> ProfilerAccounts() {
    return profiler().rows;
}
