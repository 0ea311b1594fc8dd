// The log service (six channels, each a file fed through a line buffer,
// under one error policy) and the profiler's stop-watch slots.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// One value of a log line: texts, integers, reals and booleans, kept as the
// text that the line shows.
struct TLogValue {
    std::string text;
    TLogValue(const std::string& s) : text(s) {}
    TLogValue(std::string&& s) : text(std::move(s)) {}
    TLogValue(const char* s) : text(s ? s : "") {}
    TLogValue(char c) : text(1, c) {}
    TLogValue(bool b) : text(b ? "True" : "False") {}
    TLogValue(int v) : text(std::to_string(v)) {}
    TLogValue(long v) : text(std::to_string(v)) {}
    TLogValue(long long v) : text(std::to_string(v)) {}
    TLogValue(unsigned v) : text(std::to_string(v)) {}
    TLogValue(unsigned long v) : text(std::to_string(v)) {}
    TLogValue(unsigned long long v) : text(std::to_string(v)) {}
    TLogValue(double v);
};
using TLogValues = std::vector<TLogValue>;

constexpr int LogChannelCount = 6;
constexpr int MainChannel = 0, HostChannel = 1, BattleChannel = 2, AIChannel = 3;

// The state of the log service and its error policy; one per process.
struct TLogService {
    std::string LogFileNames[LogChannelCount];
    std::vector<std::string> LogBuffers[LogChannelCount];
    bool BuffersCreated = false;
    int FullDebugLevel = 1;
    bool CriticalEndsProgram = false;
    int ErrorCount = 0;
    uint32_t ErrorWindowStart = 0;
    int32_t FlushThreshold = 1;
    // Open TLogBatch scopes: inside one, warnings, errors and lines asked
    // to go out at once wait with the others (a fatal signal or the exit
    // still writes them); a critical line goes out at once with all before
    // it.
    int32_t BatchDepth = 0;
    // Per channel, how many of the waiting lines a fatal signal's handler
    // has written already (the program may go on after the signal).
    std::atomic<size_t> SignalWritten[LogChannelCount] = {};
    // Open channel files, kept open between flushes.
    std::FILE* Files[LogChannelCount] = {};
    std::string OpenNames[LogChannelCount];
    // In-memory capture for tests: every line written, per channel.
    bool Capture = false;
    std::vector<std::string> Captured[LogChannelCount];
    // Whether a file failed to open for want of descriptors (said once).
    bool DescriptorLimitLogged = false;
    // Replaces the time of day in lines (tests pin it); empty: the clock.
    std::function<std::string()> TimeSource;
    // Each thread's last time of day as lines show it (see LogTimeText).
    struct TClockTexts;
    std::unique_ptr<TClockTexts> ClockTexts;

    TLogService();
    ~TLogService();
};

TLogService& LogService();

namespace plat {
class FolderShare;
}
// The log folder as this run shares it with other runs of the program
// (joined when the folder is named): a run clears log files only while it
// is the folder's one user.
plat::FolderShare& LogFolderShare();

// The severity of a log line: its number is the one the line shows and the
// error policy reads (lsCritical ends the program once armed). A severity
// computed at run time passes as its number.
enum TLogSeverity : int { lsInfo = 0, lsWarning = 1, lsError = 2, lsCritical = 3 };
// How a line is written: loPadFirst pads the first value to its column,
// loFlushNow writes the channel out at once.
enum TLogOptions : unsigned { loNone = 0, loPadFirst = 1, loFlushNow = 2 };
constexpr TLogOptions operator|(TLogOptions a, TLogOptions b) {
    return static_cast<TLogOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

void AddToLog(const TLogValues& values, int severity, TLogOptions options, int channel);
void WriteLogLine(const TLogValues& values, int severity, bool padFirst, bool flushNow,
                  int channel);
void FlushLogChannel(int channel);
// Whether the program has been asked to end (a critical error with the
// policy armed, a Yes to one of its stop questions, a failed folder
// set-up). A driver asks it before each step it runs: when it holds, the
// step named is logged as not started and the driver winds down.
bool TerminationPending(const std::string& nextStep);
bool DeleteLogFiles(int channel);
void InitLogChannels();
void CloseLogChannels();
void SetLogFileName(int channel, const std::string& path);
std::string JoinLogValues(const TLogValues& values);
std::string FitToWidth(const std::string& text, int width, char fill);
// The time of day as the log writes it: "hh:mm:ss".
std::string LogTimeText();

// Profiler: 1000 stop-watch slots over the performance counter. The slots
// the program uses, each named once here.
enum TProfilerSlot : int {
    psCalibration = 0,       // measures the profiler's own overhead
    psSpawningPhase = 0,     // the spawning phase (calibration runs only at start-up)
    psEconomyPhase = 12,     // one of the fee and tax phases
    psScripting = 16,        // one run of a script
    psGlobalLoad = 333,      // the whole background-hosting start-up
    psDefinitionLoad = 450,  // one definition list's load (the lists time themselves)
    psStartupStage = 451,    // one start-up stage, which may load several lists
    psAreas = 452,           // the areas' load
    psMap = 453,             // one map computation
    psRegionGraph = 454,     // the region graph's build
    psPathFinder = 555,      // one path search
};
void InitProfiler();
void ProfilerStart(int slot);
// The microseconds since the slot's start, less the profiler's own cost
// and never below zero; with writeLine also the main log's timing line.
int64_t ProfilerStop(int slot, const std::string& name, bool writeLine);
// The counts the profiler takes as its own cost of one reading.
int64_t ProfilerOverhead();

// The run's account: named rows of the process's processor time (user and
// kernel together, as getrusage gives it to a parent) that add up to the
// whole run. A row keeps its own time only: the time of the rows opened
// inside it is taken out of it, so that no moment counts in two rows and
// the rows can be added up. A row opened again (a phase of every day)
// adds to its total. Cheap enough for stages and phases, not for loops.
class TProfilerRow {
public:
    explicit TProfilerRow(std::string name);
    ~TProfilerRow();
    TProfilerRow(const TProfilerRow&) = delete;
    TProfilerRow& operator=(const TProfilerRow&) = delete;
};
struct TProfilerAccount {
    std::string Name;
    int64_t Nanoseconds = 0;  // the row's own processor time
    int64_t Count = 0;        // how many times it was opened
    // With the rows opened inside it: the whole stretch, from its opening
    // to its close (a row opened inside itself counts that stretch twice).
    int64_t WithInner = 0;
};
// Every row opened so far, in the order each was first opened.
std::vector<TProfilerAccount> ProfilerAccounts();
// The processor time of the whole process so far, user and kernel.
int64_t ProcessCpuNanoseconds();
