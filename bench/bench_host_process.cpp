// The whole `orb host` process on the large generated games, as a user
// runs it: start-up, load, AI, phases, writes and exit, in processor time.
//
// Two games, each written by gen_scenario as a program folder in a
// RAM-backed folder (/dev/shm, or $TMPDIR when that is a tmpfs), `orb`
// copied beside its module: the large preset, whose first turn is hosted,
// and the campaign on the same map (its own areas and theaters, colonial
// and trade areas, two blocs at war, the advanced rules), whose first two
// turns are hosted once, untimed, so that the measured turn opens a year
// (as bench_host_turn's "campaign" does). The large game's first, untimed
// run writes the module's caches (the campaign's first turn does); then
// each run hosts the turn from a fresh copy of the game folder, as a child process whose processor
// time (user and kernel) and peak resident size come from wait4. In the same run and folder the
// floor is measured, in this process's processor time: reading the turn's input files once (the
// module's files the start-up reads, the host file, the hosted player's turn file and the order
// files) and writing as many bytes as the turn left in the game folder, in as many files, plainly.
// Printed: medians of the runs (at least 5) of the process, the floor and their ratio (target 10x
// for the large game, 12x for the campaign);
// the peak resident size beside the input files' size (target under 3x); then the process's own
// account (ORB_PROFILE_ROWS, see TProfilerRow): named rows of processor
// time that add up to the whole, the phases summed by family, and what no
// row explains (the whole less the rows; a row of it over 5 % is a
// finding).
//
// A program of its own rather than a mode of bench_host_turn: it loads no
// module and links nothing of the engine's game, it only runs programs, so
// its figures are the child's alone.
//
//   bench_host_process [RUNS] [large] [campaign]
//   (at least 5 runs, default 5; both games unless one is named;
//   ORB_BENCH_KEEP=1 keeps the program folders; a smoke run hosts the
//   small preset's second turn once)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "HostPhaseFamilies.h"

namespace fs = std::filesystem;

namespace {

constexpr long TmpfsMagic = 0x01021994;

double cpuMsSelf() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}
double ms(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
}
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

bool onTmpfs(const std::string& folder) {
    struct statfs s {};
    return !folder.empty() && statfs(folder.c_str(), &s) == 0 &&
           static_cast<long>(s.f_type) == TmpfsMagic;
}

// A RAM-backed folder of this run's own; empty when none is found.
std::string ramFolder() {
    std::string base;
    if (onTmpfs("/dev/shm"))
        base = "/dev/shm";
    else if (const char* t = std::getenv("TMPDIR"); t && onTmpfs(t))
        base = t;
    if (base.empty()) return base;
    return orbbench::RunPath(base, "orb_bench_process_");
}

struct TChild {
    int Status = -1;
    double UserMs = 0, KernelMs = 0;
    long MaxRssKb = 0;
    bool Ok() const { return WIFEXITED(Status) && WEXITSTATUS(Status) == 0; }
};

// Runs the program with its arguments in the folder, its output into the
// log file and the extra environment values set; waits for it.
TChild runChild(const std::vector<std::string>& argv, const std::string& folder,
                const std::string& log,
                const std::vector<std::pair<std::string, std::string>>& env) {
    TChild c;
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        for (const auto& [key, value] : env) setenv(key.c_str(), value.c_str(), 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    rusage u{};
    if (pid > 0 && wait4(pid, &c.Status, 0, &u) == pid) {
        c.UserMs = ms(u.ru_utime);
        c.KernelMs = ms(u.ru_stime);
        c.MaxRssKb = u.ru_maxrss;
    }
    return c;
}

// The first line a program printed into its log.
std::string firstLine(const std::string& log) {
    std::FILE* f = std::fopen(log.c_str(), "rb");
    if (!f) return {};
    char line[4096] = {};
    const bool read = std::fgets(line, sizeof line, f) != nullptr;
    std::fclose(f);
    std::string s = read ? line : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

// Identity of a file: a file the run wrote has a new inode or a new time.
struct TFileMark {
    ino_t Inode;
    int64_t TimeNs;
};
std::map<std::string, TFileMark> marks(const std::string& folder) {
    std::map<std::string, TFileMark> out;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        struct stat st {};
        if (!e.is_regular_file() || stat(e.path().c_str(), &st) != 0) continue;
        out[e.path().string()] = {
            st.st_ino, static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
    }
    return out;
}

// The sizes of the files the run left in the folder: new ones and those
// written again. A file that holds an old file's inode and time was not
// written, wherever it now lies: a backup linked to an old file, or an
// older backup moved down a place (into a path another file held).
std::vector<int64_t> writtenSizes(const std::string& folder,
                                  const std::map<std::string, TFileMark>& before) {
    std::map<ino_t, int64_t> old;
    for (const auto& [path, mark] : before) old[mark.Inode] = mark.TimeNs;
    std::vector<int64_t> out;
    for (const auto& [path, mark] : marks(folder)) {
        const auto was = old.find(mark.Inode);
        if (was != old.end() && was->second == mark.TimeNs) continue;
        out.push_back(static_cast<int64_t>(fs::file_size(path)));
    }
    return out;
}

// The floor: every input file read once, then as many files of the sizes
// written, plainly; this process's processor time.
double floorMs(const std::vector<std::string>& inputs, const std::vector<int64_t>& sizes,
               const std::string& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string buffer;
    const double c0 = cpuMsSelf();
    for (const std::string& path : inputs) {
        const int fd = open(path.c_str(), O_RDONLY);
        if (fd < 0) continue;
        struct stat st {};
        fstat(fd, &st);
        buffer.resize(static_cast<size_t>(st.st_size));
        ssize_t n = 0;
        size_t at = 0;
        while (at < buffer.size() && (n = ::read(fd, buffer.data() + at, buffer.size() - at)) > 0)
            at += static_cast<size_t>(n);
        close(fd);
    }
    for (size_t i = 0; i < sizes.size(); ++i) {
        const std::string path = folder + "/" + std::to_string(i);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) continue;
        if (buffer.size() < static_cast<size_t>(sizes[i]))
            buffer.resize(static_cast<size_t>(sizes[i]), 'x');
        size_t at = 0;
        ssize_t n = 0;
        while (at < static_cast<size_t>(sizes[i]) &&
               (n = ::write(fd, buffer.data() + at, static_cast<size_t>(sizes[i]) - at)) > 0)
            at += static_cast<size_t>(n);
        close(fd);
    }
    const double spent = cpuMsSelf() - c0;
    fs::remove_all(folder);
    return spent;
}

// The process's account of one run: row name -> milliseconds.
std::vector<std::pair<std::string, double>> readAccount(const std::string& path) {
    std::vector<std::pair<std::string, double>> rows;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return rows;
    char line[4096];
    while (std::fgets(line, sizeof line, f)) {
        std::string s = line;
        const size_t a = s.find('\t');
        if (a == std::string::npos) continue;
        rows.push_back({s.substr(0, a), std::atof(s.c_str() + a + 1) / 1e6});
    }
    std::fclose(f);
    return rows;
}

// The table's row of an account row: a phase counts in its family.
std::string tableRow(const std::string& name) {
    static const std::string phase = "phase ";
    if (name.rfind(phase, 0) != 0) return name;
    const std::string p = name.substr(phase.size());
    for (const char* merge : {"CheckStructures", "CheckRegions", "CheckGroups", "CheckUnits"})
        if (p == merge) return "merge: the orders merged (phases)";
    const orbbench::TPhaseBudget* b = orbbench::budgetOfPhase(p);
    return std::string("phases: ") + (b ? b->Owner : "the others");
}

int64_t bytesOf(const std::vector<std::string>& files) {
    int64_t n = 0;
    for (const std::string& f : files) n += static_cast<int64_t>(fs::file_size(f));
    return n;
}

// A generated game the bench hosts: gen_scenario's kind, and the turns
// hosted once in place, untimed, before the measured one.
struct TPreset {
    std::string Kind;
    int WarmTurns = 0;
    // The process's budget: this many times its floor.
    double TargetRatio = 12;
};

// Makes the preset's program folder in work, hosts its turn runs times and
// prints the figures and the account; false when a program failed.
bool measure(const TPreset& preset, int runs, const std::string& bin, const std::string& work,
             bool keep) {
    const std::string& kind = preset.Kind;
    fs::remove_all(work);
    fs::create_directories(work);
    const std::string program = work + "/prog", log = work + "/log.txt";
    if (!runChild({bin + "gen_scenario", kind, program}, bin, log, {}).Ok()) {
        std::fprintf(stderr, "gen_scenario %s failed; see %s\n", kind.c_str(), log.c_str());
        return false;
    }
    const fs::path turnFile = firstLine(log);
    fs::copy_file(bin + "orb", program + "/orb", fs::copy_options::overwrite_existing);
    const std::string gameFolder = turnFile.parent_path().string();
    const std::string module = turnFile.parent_path().parent_path().parent_path().string();
    const std::string game =
        turnFile.parent_path().filename().string() + "/" + turnFile.filename().string();
    const std::string pristine = work + "/pristine";
    const std::string orb = program + "/orb";
    const auto host = [&](const std::string& account) {
        return runChild({orb, "host", game}, program, log,
                        {{"ORB_PROFILE_ROWS", account.empty() ? "" : account}});
    };
    // The turns before the measured one, hosted where the game was made
    // (the first writes the module's caches).
    for (int turn = 0; turn < preset.WarmTurns; ++turn)
        if (!host("").Ok()) {
            std::fprintf(stderr, "%s: turn %d before the measured one was not hosted; see %s\n",
                         kind.c_str(), turn + 1, log.c_str());
            return false;
        }
    fs::rename(gameFolder, pristine);
    // The game's input files: the host file, the hosted turn file and the
    // order files; the module's: every file of it but the games, the
    // scenarios and the logs (the caches are written by the first run).
    const auto inputsOf = [&](const std::string& folder) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            if (e.is_regular_file() &&
                (e.path().extension() == ".hst" || e.path().extension() == ".ord" ||
                 name == turnFile.filename().string()))
                out.push_back(e.path().string());
        }
        return out;
    };
    const auto fresh = [&] {
        fs::remove_all(gameFolder);
        fs::copy(pristine, gameFolder, fs::copy_options::recursive);
    };
    // The untimed run: the module's caches are written.
    if (preset.WarmTurns == 0) {
        fresh();
        if (!host("").Ok()) {
            std::fprintf(stderr, "the first run did not host the turn; see %s\n", log.c_str());
            return false;
        }
    }
    std::vector<std::string> moduleFiles;
    for (const auto& e : fs::recursive_directory_iterator(module)) {
        const std::string rel = fs::relative(e.path(), module).string();
        if (e.is_regular_file() && rel.rfind("Saves", 0) != 0 && rel.rfind("Scens", 0) != 0 &&
            rel.rfind("Logs", 0) != 0)
            moduleFiles.push_back(e.path().string());
    }
    std::vector<std::string> inputs = moduleFiles;
    for (const std::string& f : inputsOf(pristine))
        inputs.push_back(gameFolder + "/" + fs::path(f).filename().string());
    const int64_t gameBytes = bytesOf(inputsOf(pristine)), moduleBytes = bytesOf(moduleFiles);

    std::vector<double> user, kernel, whole, floors, rss, unexplained;
    std::map<std::string, std::vector<double>> rowMs;
    std::vector<std::string> order;
    int64_t writtenBytes = 0;
    size_t writtenFiles = 0;
    for (int run = 0; run < runs; ++run) {
        fresh();
        const auto before = marks(gameFolder);
        const std::string account = work + "/account" + std::to_string(run) + ".txt";
        const TChild c = host(account);
        if (!c.Ok()) {
            std::fprintf(stderr, "run %d: orb host failed (status %d); see %s\n", run, c.Status,
                         log.c_str());
            return false;
        }
        user.push_back(c.UserMs);
        kernel.push_back(c.KernelMs);
        whole.push_back(c.UserMs + c.KernelMs);
        rss.push_back(static_cast<double>(c.MaxRssKb) * 1024.0);
        const std::vector<int64_t> sizes = writtenSizes(gameFolder, before);
        writtenFiles = sizes.size();
        writtenBytes = 0;
        for (int64_t s : sizes) writtenBytes += s;
        // The floor reads the inputs as they were before the turn.
        fresh();
        floors.push_back(floorMs(inputs, sizes, work + "/floor"));
        std::map<std::string, double> rows;
        double sum = 0;
        for (const auto& [name, rowMsOfRun] : readAccount(account)) {
            const std::string row = tableRow(name);
            if (!rows.count(row) && std::find(order.begin(), order.end(), row) == order.end())
                order.push_back(row);
            rows[row] += rowMsOfRun;
            sum += rowMsOfRun;
        }
        for (const std::string& row : order) {
            std::vector<double>& v = rowMs[row];
            v.resize(static_cast<size_t>(run), 0.0);
            v.push_back(rows.count(row) ? rows[row] : 0.0);
        }
        unexplained.push_back(whole.back() - sum);
    }
    const double w = median(whole), f = median(floors);
    std::printf("%s game, %d runs, in %s\n", kind.c_str(), runs, work.c_str());
    if (preset.WarmTurns > 0)
        std::printf("the measured turn is the one after %d hosted once, untimed\n",
                    preset.WarmTurns);
    std::printf(
        "the turn reads %lld bytes of the game (host file, turn file, order files) and %lld of "
        "the module (%zu files); it leaves %zu files of %lld bytes\n",
        static_cast<long long>(gameBytes), static_cast<long long>(moduleBytes), moduleFiles.size(),
        writtenFiles, static_cast<long long>(writtenBytes));
    std::printf(
        "orb host, processor time: median %.1f ms (user %.1f, kernel %.1f); the floor %.1f ms; "
        "ratio %.2fx (target %gx): %s\n",
        w, median(user), median(kernel), f, w / f, preset.TargetRatio,
        w <= preset.TargetRatio * f ? "within" : "OVER");
    const double inputBytes = static_cast<double>(gameBytes + moduleBytes);
    std::printf(
        "peak resident size: median %.1f MB; input files %.1f MB; ratio %.2fx (target under "
        "3x): %s\n",
        median(rss) / 1e6, inputBytes / 1e6, median(rss) / inputBytes,
        median(rss) < 3 * inputBytes ? "within" : "OVER");
    std::printf(
        "the process's account, medians of the runs (ms of processor time, share of the whole):\n");
    double listed = 0;
    for (const std::string& row : order) {
        std::vector<double> v = rowMs[row];
        v.resize(static_cast<size_t>(runs), 0.0);
        const double m = median(v);
        listed += m;
        std::printf("  %9.1f ms  %5.1f%%  %s\n", m, 100 * m / w, row.c_str());
    }
    const double u = median(unexplained);
    std::printf("  %9.1f ms  %5.1f%%  unexplained (the whole less the rows)%s\n", u, 100 * u / w,
                u > 0.05 * w ? "  OVER 5%" : "");
    std::printf("  %9.1f ms  100.0%%  the whole (the medians above add up to %.1f ms)\n", w,
                listed + u);
    if (keep)
        std::printf("the program folder is kept in %s\n", program.c_str());
    else
        fs::remove_all(work);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = orbbench::Size(5, 1);
    // The large game, and the campaign on the same map from the turn that
    // opens its second year (the game bench_host_turn's "campaign" hosts),
    // or those named; a smoke run hosts the small game once.
    std::vector<TPreset> presets;
    for (int a = 1; a < argc; ++a) {
        const std::string arg = argv[a];
        if (arg == "large")
            presets.push_back({"large", 0, 10});
        else if (arg == "campaign")
            presets.push_back({"campaign", 2, 12});
        else
            runs = std::max(5, std::atoi(argv[a]));
    }
    // The smoke run hosts one turn of the small game before the measured
    // one, as the campaign does, so that the path runs in CI.
    if (orbbench::SmokeRun())
        presets = {{"small", 1, 12}};
    else if (presets.empty())
        presets = {{"large", 0, 10}, {"campaign", 2, 12}};
    const char* keepVar = std::getenv("ORB_BENCH_KEEP");
    const bool keep = keepVar && std::string(keepVar) == "1";
    const std::string bin = fs::canonical("/proc/self/exe").parent_path().string() + "/";
    std::string work = ramFolder();
    if (work.empty()) {
        // Figures taken on a disk mean little: said, and taken anyway.
        std::printf(
            "no RAM-backed folder (/dev/shm or $TMPDIR on tmpfs): the figures include the "
            "disk's\n");
        work = orbbench::RunPath(fs::temp_directory_path().string(), "orb_bench_process_");
    }
    bool ok = true;
    for (const TPreset& preset : presets) {
        if (&preset != &presets.front()) std::printf("\n");
        ok = measure(preset, runs, bin, work + "/" + preset.Kind, keep) && ok;
    }
    if (!keep) fs::remove_all(work);
    return ok ? 0 : 1;
}
