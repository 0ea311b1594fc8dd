#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "foundation/ULocalize.h"
#include "foundation/ULogBatch.h"
#include "foundation/UOrbMessageDlg.h"
#include "foundation/UProfiler.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace {

std::vector<std::string> fileLines(const std::string& path) {
    std::string data;
    plat::readFile(path, data);
    return plat::splitLines(data);
}

std::string rawFile(const std::string& path) {
    std::string data;
    plat::readFile(path, data);
    return data;
}

struct LogFiles {
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    LogFiles() {
        for (int c = 0; c < 4; ++c) SetLogFileName(c, tmp / ("chan" + std::to_string(c) + ".txt"));
    }
    std::string file(int c) const { return tmp / ("chan" + std::to_string(c) + ".txt"); }
};

TEST(Log, LineLayoutAndPadding) {
    LogFiles f;
    AddToLog({"TFaction.Serialize", "Exception caught:", 20}, lsError, loPadFirst, 0);
    AddToLog({std::string(60, 'x'), "tail"}, lsError, loPadFirst, 0);
    AddToLog({"Loaded", 12, 2.5, true}, lsInfo, loNone, 0);
    WriteLogLine({"Bare", "line"}, 0, false, false, 0);
    AddToLog({}, lsWarning, loPadFirst, 0);
    WriteLogLine({}, 0, true, false, 0);
    WriteLogLine({"Padded", "too"}, 0, true, false, 0);
    AddToLog({std::string(37, 'y'), "exactly"}, lsInfo, loPadFirst, 0);
    auto lines = fileLines(f.file(0));
    ASSERT_EQ(lines.size(), 8u);
    // label + two blanks + first value take exactly 50 characters
    EXPECT_EQ(lines[0], "00:00:00  [Error    ]  TFaction.Serialize" +
                            std::string(50 - 13 - 18, ' ') + " Exception caught: 20");
    EXPECT_EQ(lines[1], "00:00:00  [Error    ]  " + std::string(37, 'x') + " tail");
    EXPECT_EQ(lines[2], "00:00:00  (Reporting)  Loaded 12 2.5 True");
    EXPECT_EQ(lines[3], "00:00:00  Bare line");
    // No values: the label alone, padded; without a label the time alone.
    EXPECT_EQ(lines[4], "00:00:00  [Warning  ]  " + std::string(37, ' '));
    EXPECT_EQ(lines[5], "00:00:00 ");
    EXPECT_EQ(lines[6], "00:00:00  Padded" + std::string(44, ' ') + " too");
    EXPECT_EQ(lines[7], "00:00:00  (Reporting)  " + std::string(37, 'y') + " exactly");
    // Lines end with CR LF.
    EXPECT_NE(rawFile(f.file(0)).find("True\r\n00:00:00  Bare"), std::string::npos);
}

// The program's texts are bytes of the language's code page; the file a
// person reads is UTF-8, so the profiler's micro sign and a Western or a
// Cyrillic name read as letters there. What the program keeps (the
// capture) stays in the code page.
TEST(Log, TheFilesAreUTF8OfTheLanguagesCodePage) {
    LogFiles f;
    WriteLogLine({"Stage", "12.5", "\xB5s"}, 0, false, true, 0);
    AddToLog({"Region", "Ymp\xE9kten"}, lsInfo, loFlushNow, 0);
    Settings().Language = 4;
    AddToLog({"Region", "\xC4\xEE\xED"}, lsInfo, loFlushNow, 0);
    const auto lines = fileLines(f.file(0));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "00:00:00  Stage 12.5 \xC2\xB5s");
    EXPECT_EQ(lines[1], "00:00:00  (Reporting)  Region Ymp\xC3\xA9kten");
    EXPECT_EQ(lines[2], "00:00:00  (Reporting)  Region \xD0\x94\xD0\xBE\xD0\xBD");
    EXPECT_EQ(f.log.lines(0).front(), "00:00:00  Stage 12.5 \xB5s");
}

TEST(Log, BatchedReportsAndImmediateWarnings) {
    LogFiles f;
    LogService().FlushThreshold = 5;
    for (int i = 1; i <= 4; ++i) AddToLog({"report", i}, lsInfo, loNone, 0);
    EXPECT_EQ(fileLines(f.file(0)).size(), 0u);
    AddToLog({"report", 5}, lsInfo, loNone, 0);
    EXPECT_EQ(fileLines(f.file(0)).size(), 5u);

    AddToLog({"report", 6}, lsInfo, loNone, 0);
    AddToLog({"careful"}, lsWarning, loNone, 0);  // flushes what waits, in order
    auto lines = fileLines(f.file(0));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_NE(lines[5].find("report 6"), std::string::npos);
    EXPECT_NE(lines[6].find("[Warning  ]  careful"), std::string::npos);

    AddToLog({"held"}, lsInfo, loNone, 0);
    AddToLog({"now"}, lsInfo, loFlushNow, 0);  // flush-now
    EXPECT_EQ(fileLines(f.file(0)).size(), 9u);
}

TEST(Log, BatchScopeHoldsReportsAndWritesThemAtItsEnd) {
    LogFiles f;
    LogService().FlushThreshold = 1;
    {
        const TLogBatch batch(5);
        AddToLog({"report", 1}, lsInfo, loNone, 0);
        AddToLog({"report", 2}, lsInfo, loNone, 1);
        AddToLog({"report", 3}, lsInfo, loNone, 0);
        // Inside a batch warnings, errors and lines asked out at once wait
        // too.
        AddToLog({"careful"}, lsWarning, loNone, 0);
        AddToLog({"now"}, lsError, loFlushNow, 0);
        EXPECT_EQ(fileLines(f.file(0)).size(), 0u);
        EXPECT_EQ(fileLines(f.file(1)).size(), 0u);
        AddToLog({"report", 4}, lsInfo, loNone, 0);  // the channel's fifth waiting line
        EXPECT_EQ(fileLines(f.file(0)).size(), 5u);
        AddToLog({"report", 6}, lsInfo, loNone, 0);
        AddToLog({"grave"}, lsCritical, loNone, 0);  // at once, after what waited
        EXPECT_EQ(fileLines(f.file(0)).size(), 7u);
        AddToLog({"report", 7}, lsInfo, loNone, 0);
        {
            const TLogBatch smaller(2);  // a larger threshold is kept
            AddToLog({"report", 8}, lsInfo, loNone, 0);
        }
        // The inner scope's end wrote every channel's waiting lines.
        EXPECT_EQ(fileLines(f.file(0)).size(), 9u);
        EXPECT_EQ(fileLines(f.file(1)).size(), 1u);
        EXPECT_EQ(LogService().FlushThreshold, 5);
        AddToLog({"report", 9}, lsInfo, loNone, 0);
        EXPECT_EQ(fileLines(f.file(0)).size(), 9u);
    }
    EXPECT_EQ(LogService().FlushThreshold, 1);
    const auto lines = fileLines(f.file(0));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_NE(lines[2].find("[Warning  ]  careful"), std::string::npos);
    EXPECT_NE(lines[3].find("[Error    ]  now"), std::string::npos);
    EXPECT_NE(lines[6].find("[Critical ]  grave"), std::string::npos);
    EXPECT_NE(lines[9].find("report 9"), std::string::npos);
    // Outside a batch a warning goes out at once again.
    LogService().FlushThreshold = 10;
    AddToLog({"report", 10}, lsInfo, loNone, 0);
    AddToLog({"after"}, lsWarning, loNone, 0);
    EXPECT_EQ(fileLines(f.file(0)).size(), 12u);
}

// A run that dies inside a batch (a fault, an abort, an exit) leaves every
// line it logged, in order, and still dies as it would have.
TEST(Log, BatchLinesSurviveTheRunsEnd) {
    struct TEnd {
        const char* Name;
        void (*End)();
        int Signal;  // 0: exits with code 3
    };
    const TEnd ends[] = {
        {"abort", [] { std::abort(); }, SIGABRT},
        {"fault", [] { ::raise(SIGSEGV); }, SIGSEGV},
        {"exit", [] { std::exit(3); }, 0},
    };
    for (const TEnd& end : ends) {
        SCOPED_TRACE(end.Name);
        LogFiles f;
        LogService().FlushThreshold = 1;
        const pid_t run = ::fork();
        ASSERT_GE(run, 0);
        if (run == 0) {
            LogService().Capture = false;
            AddToLog({"opened"}, lsInfo, loNone, 0);
            AddToLog({"opened"}, lsInfo, loNone, 1);
            const TLogBatch batch(100);
            AddToLog({"report", 1}, lsInfo, loNone, 0);
            AddToLog({"careful"}, lsWarning, loNone, 0);
            AddToLog({"host", 2}, lsError, loNone, 1);
            AddToLog({"report", 3}, lsInfo, loNone, 0);
            end.End();
            ::_exit(9);
        }
        int status = 0;
        ::waitpid(run, &status, 0);
        if (end.Signal) {
            // The handler set before ours ends the run: the default kills
            // it by the signal, a sanitizer's reports and exits.
            const bool byOwnHandler = end.Signal == SIGSEGV && WIFEXITED(status) &&
                                      WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 9;
            EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == end.Signal) || byOwnHandler);
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
        }
        const auto main = fileLines(f.file(0));
        ASSERT_EQ(main.size(), 4u);
        EXPECT_NE(main[1].find("report 1"), std::string::npos);
        EXPECT_NE(main[2].find("careful"), std::string::npos);
        EXPECT_NE(main[3].find("report 3"), std::string::npos);
        const auto host = fileLines(f.file(1));
        ASSERT_EQ(host.size(), 2u);
        EXPECT_NE(host[1].find("host 2"), std::string::npos);
    }
}

TEST(Log, BatchScopeWritesItsLinesWhenTheWorkRaises) {
    LogFiles f;
    LogService().FlushThreshold = 1;
    try {
        const TLogBatch batch(100);
        AddToLog({"before the fault"}, lsInfo, loNone, 0);
        throw std::runtime_error("fault");
    } catch (const std::runtime_error&) {
    }
    ASSERT_EQ(fileLines(f.file(0)).size(), 1u);
    EXPECT_EQ(LogService().FlushThreshold, 1);
}

TEST(Log, EndLinesOnlyForChannelsWithPendingLines) {
    LogFiles f;
    LogService().FlushThreshold = 10;
    AddToLog({"pending"}, lsInfo, loNone, 1);
    AddToLog({"written"}, lsWarning, loNone, 2);
    CloseLogChannels();
    auto host = fileLines(f.file(1));
    ASSERT_EQ(host.size(), 2u);
    EXPECT_EQ(host[1], "00:00:00  --- End of Log --- " + std::string(31, ' '));
    EXPECT_EQ(fileLines(f.file(2)).size(), 1u);
    EXPECT_FALSE(plat::fileExists(f.file(0)));
}

TEST(Log, SpareChannelsHaveNoFileUntilNamed) {
    orbtest::LogCapture log;
    // Lines logged before the channels are named wait in the buffer.
    AddToLog({"early"}, lsError, loPadFirst, 0);
    orbtest::TempDir tmp;
    SetLogFileName(0, tmp / "main.txt");
    AddToLog({"later"}, lsInfo, loNone, 0);
    auto lines = fileLines(tmp / "main.txt");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("early"), std::string::npos);
}

TEST(Log, DeleteLogFilesAndUnwritableChannel) {
    LogFiles f;
    AddToLog({"x"}, lsInfo, loNone, 3);
    ASSERT_TRUE(plat::fileExists(f.file(3)));
    DeleteLogFiles(3);
    EXPECT_FALSE(plat::fileExists(f.file(3)));
    // A channel whose file cannot be created shows the access error and halts.
    SetLogFileName(1, f.tmp / "no/such/folder/log.txt");
    EXPECT_THROW(AddToLog({"lost"}, lsWarning, loNone, 1), orbtest::HaltCalled);
    ASSERT_FALSE(plat::HeadlessDialogs().Shown().empty());
    EXPECT_NE(plat::HeadlessDialogs().Shown().back().find(
                  "strAccessErrorPart1\r\n\r\n\r\nstrAccessErrorPart2"),
              std::string::npos);
}

// Two runs of the program log into one file at once, in batches larger
// than any stream buffer: every line of each reaches the file whole.
TEST(Log, TwoRunsAppendingAtOnceKeepEveryLineWhole) {
    LogFiles f;
    constexpr int Lines = 20000;
    const std::string body(150, '.');
    // Both start writing when the pipe closes.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t runs[2];
    for (int r = 0; r < 2; ++r) {
        runs[r] = ::fork();
        ASSERT_GE(runs[r], 0);
        if (runs[r] == 0) {
            ::close(start[1]);
            char c;
            while (::read(start[0], &c, 1) > 0) {
            }
            LogService().Capture = false;
            LogService().FlushThreshold = 40;
            const std::string tag = r == 0 ? "first" : "second";
            for (int i = 0; i < Lines; ++i) AddToLog({tag, i, body}, lsInfo, loNone, 0);
            FlushLogChannel(0);
            ::_exit(0);
        }
    }
    ::close(start[0]);
    ::close(start[1]);
    for (pid_t run : runs) {
        int status = 0;
        ::waitpid(run, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    int next[2] = {0, 0};
    for (const std::string& line : fileLines(f.file(0))) {
        const int r = line.find("  first ") != std::string::npos ? 0 : 1;
        const std::string want = "00:00:00  (Reporting)  " +
                                 std::string(r == 0 ? "first " : "second ") +
                                 std::to_string(next[r]) + " " + body;
        ASSERT_EQ(line, want);
        ++next[r];
    }
    EXPECT_EQ(next[0], Lines);
    EXPECT_EQ(next[1], Lines);
}

struct PolicyRun : LogFiles {
    uint32_t now = 100000;
    PolicyRun() {
        plat::SetTickSource([this] { return now; });
        LogService().FullDebugLevel = 3;
    }
    ~PolicyRun() { plat::SetTickSource(nullptr); }
};

TEST(ErrorPolicy, FourErrorsWithinTheWindowAskWhetherToStop) {
    PolicyRun p;
    auto& dlg = plat::HeadlessDialogs();
    AddToLog({"e1"}, lsError, loPadFirst, 0);  // first call after a quiet spell clears the count
    EXPECT_EQ(LogService().ErrorCount, 0);
    for (int i = 0; i < 3; ++i) AddToLog({"e"}, lsError, loPadFirst, 0);
    EXPECT_EQ(LogService().ErrorCount, 3);
    EXPECT_TRUE(dlg.Shown().empty());
    dlg.QueueAnswer(plat::ModalResult::No);
    AddToLog({"e4"}, lsError, loPadFirst, 0);
    ASSERT_EQ(dlg.Shown().size(), 1u);
    EXPECT_EQ(dlg.Shown()[0], "strStallingErrorPart1\r\nstrStallingErrorPart2");
    EXPECT_EQ(LogService().ErrorCount, 0);  // No clears the count
    EXPECT_FALSE(plat::TerminateRequested());

    for (int i = 0; i < 3; ++i) AddToLog({"e"}, lsError, loPadFirst, 0);
    dlg.QueueAnswer(plat::ModalResult::Yes);
    AddToLog({"e"}, lsError, loPadFirst, 0);
    EXPECT_TRUE(plat::TerminateRequested());
}

TEST(ErrorPolicy, QuietSpellClearsTheCount) {
    PolicyRun p;
    AddToLog({"e"}, lsError, loPadFirst, 0);
    AddToLog({"e"}, lsError, loPadFirst, 0);
    AddToLog({"e"}, lsError, loPadFirst, 0);
    EXPECT_EQ(LogService().ErrorCount, 2);
    p.now += 10001;
    AddToLog({"report"}, lsInfo, loNone, 0);
    EXPECT_EQ(LogService().ErrorCount, 0);
    // An unattended run answers the default, No: it never stops on a question.
    for (int i = 0; i < 4; ++i) AddToLog({"e"}, lsError, loPadFirst, 0);
    EXPECT_EQ(plat::HeadlessDialogs().Shown().size(), 1u);
    EXPECT_FALSE(plat::TerminateRequested());
}

TEST(ErrorPolicy, CriticalEndsTheProgramWhenArmed) {
    PolicyRun p;
    LogService().CriticalEndsProgram = true;
    AddToLog({"TX.Load", "broken"}, lsCritical, loPadFirst, 0);
    ASSERT_EQ(plat::HeadlessDialogs().Shown().size(), 1u);
    EXPECT_EQ(plat::HeadlessDialogs().Shown()[0],
              "strCriticalErrorPart1\r\n\r\nstrCriticalErrorPart2\r\n" + p.file(0) +
                  "\r\nstrCriticalErrorPart3");
    EXPECT_TRUE(plat::TerminateRequested());
    EXPECT_TRUE(p.log.contains("[Critical ]  TX.Load"));
}

TEST(ErrorPolicy, FullDebugShowsErrorsAndAsksOnCriticalAfterAnotherError) {
    PolicyRun p;
    LogService().FullDebugLevel = 1;
    auto& dlg = plat::HeadlessDialogs();
    AddToLog({"first"}, lsInfo, loNone, 0);  // clears the window
    AddToLog({"TX.A", "bad", 3}, lsError, loPadFirst, 0);
    ASSERT_EQ(dlg.Shown().size(), 1u);
    EXPECT_EQ(dlg.Shown()[0], " TX.A bad 3");
    dlg.QueueAnswer(plat::ModalResult::Yes);
    EXPECT_THROW(AddToLog({"TX.B"}, lsCritical, loPadFirst, 0), orbtest::HaltCalled);
    ASSERT_EQ(dlg.Shown().size(), 3u);
    EXPECT_EQ(dlg.Shown()[2].rfind("FULLDEBUG:\n\rstrCriticalErrorFDBPart1\r\n", 0), 0u);
}

// The stop questions go through the localised box: a window installed
// there receives them with the confirmation caption and its answer counts.
std::vector<TLocalDlgRequest> asked;
int32_t profilerWindowAnswer = ldrNo;
int32_t profilerRecordingWindow(const TLocalDlgRequest& r) {
    asked.push_back(r);
    return profilerWindowAnswer;
}

TEST(ErrorPolicy, StopQuestionsUseTheLocalisedBox) {
    PolicyRun p;
    LocStrings()[TLocStrings::strDlgConfirmationCaption] = "Confirm";
    LocStrings()[TLocStrings::strBtnYesCaption] = "Aye";
    asked.clear();
    SetLocalDialogWindow(profilerRecordingWindow);

    // Stall question, answered No: the count is cleared, the run goes on.
    profilerWindowAnswer = ldrNo;
    for (int i = 0; i < 5; ++i) AddToLog({"e"}, lsError, loPadFirst, 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Caption, "Confirm");
    EXPECT_EQ(asked[0].Message, "strStallingErrorPart1\r\nstrStallingErrorPart2");
    ASSERT_EQ(asked[0].Buttons.size(), 3u);
    EXPECT_EQ(asked[0].Buttons[0].Caption, "Aye");
    EXPECT_EQ(asked[0].DefaultResult, ldrNo);  // unattended, a run never stops
    EXPECT_FALSE(plat::TerminateRequested());
    EXPECT_FALSE(TerminationPending("Next stage"));

    // The critical question of FullDebug, answered No: the run goes on.
    LogService().FullDebugLevel = 1;
    AddToLog({"TX.A"}, lsError, loPadFirst, 0);
    AddToLog({"TX.B"}, lsCritical, loPadFirst, 0);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].Message.rfind("FULLDEBUG:\n\r", 0), 0u);
    EXPECT_EQ(asked[1].Caption, "Confirm");
    EXPECT_FALSE(plat::TerminateRequested());

    // Yes to the stall question asks the program to end; a driver then
    // starts nothing more and says so.
    LogService().FullDebugLevel = 3;
    profilerWindowAnswer = ldrYes;
    for (int i = 0; i < 4; ++i) AddToLog({"e"}, lsError, loPadFirst, 0);
    EXPECT_TRUE(plat::TerminateRequested());
    EXPECT_TRUE(TerminationPending("Next stage"));
    EXPECT_EQ(p.log.lines().back(), "00:00:00  (Reporting)  Termination requested" +
                                        std::string(50 - 13 - 21, ' ') +
                                        " not started: Next stage");
}

TEST(Profiler, StopMeasuresFromTheSameStartAndWritesMicroseconds) {
    LogFiles f;
    InitProfiler();
    ProfilerStart(450);
    int64_t a = ProfilerStop(450, "Stage", true);
    int64_t b = ProfilerStop(450, "Stage", false);
    EXPECT_LT(a, 1000);
    EXPECT_GE(b, a);
    auto lines = fileLines(f.file(0));
    ASSERT_EQ(lines.size(), 1u);
    // The micro sign as the file holds it: UTF-8.
    EXPECT_EQ(lines[0], "00:00:00  Stage " + std::to_string(a) + ".0 \xC2\xB5s");
}

TEST(Profiler, AShortRunNeverReadsNegative) {
    // The profiler's own cost is the cheapest of its calibration tries, so
    // a slow first reading of the clock is not taken for it; and a run
    // shorter than that cost reads 0, never less.
    InitProfiler();
    const int64_t overhead = ProfilerOverhead();
    EXPECT_GE(overhead, 0);
    int64_t least = INT64_MAX;
    for (int i = 0; i < 20000; ++i) {
        ProfilerStart(460);
        const int64_t us = ProfilerStop(460, "", false);
        ASSERT_GE(us, 0) << "run " << i;
        least = std::min(least, us);
    }
    EXPECT_EQ(least, 0);
}

TEST(Profiler, ARowWithInnerRowsCountsTheirTimeOnlyInItsWholeStretch) {
    // Rows of this test's own names: the account is process-wide.
    const auto account = [](const std::string& name) {
        for (const TProfilerAccount& a : ProfilerAccounts())
            if (a.Name == name) return a;
        return TProfilerAccount{};
    };
    const TProfilerAccount outerBefore = account("test outer"), innerBefore = account("test inner");
    const auto spin = [] {
        const int64_t until = ProcessCpuNanoseconds() + 2'000'000;
        while (ProcessCpuNanoseconds() < until) {
        }
    };
    {
        TProfilerRow outer("test outer");
        spin();
        for (int i = 0; i < 2; ++i) {
            TProfilerRow inner("test inner");
            spin();
        }
    }
    const TProfilerAccount outer = account("test outer"), inner = account("test inner");
    const int64_t outerOwn = outer.Nanoseconds - outerBefore.Nanoseconds;
    const int64_t outerWhole = outer.WithInner - outerBefore.WithInner;
    const int64_t innerOwn = inner.Nanoseconds - innerBefore.Nanoseconds;
    EXPECT_EQ(inner.Count - innerBefore.Count, 2);
    EXPECT_GE(outerOwn, 2'000'000);
    EXPECT_GE(innerOwn, 4'000'000);
    // A row without inner rows: its whole stretch is its own time.
    EXPECT_EQ(inner.WithInner - innerBefore.WithInner, innerOwn);
    EXPECT_EQ(outerWhole, outerOwn + innerOwn);
}

TEST(Log, FitToWidthAndJoin) {
    EXPECT_EQ(FitToWidth("abc", 0, ' '), "");
    EXPECT_EQ(FitToWidth("abc", 5, '.'), "abc..");
    EXPECT_EQ(FitToWidth("abcdef", 3, ' '), "abc");
    EXPECT_EQ(JoinLogValues({"a", 1}), " a 1");
}

}  // namespace
