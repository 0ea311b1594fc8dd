#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/Global.h"
#include "platform/Text.h"

namespace plat {
namespace {

struct FaultPlan {
    bool read = false;
    int64_t at = 0;  // 0: none
    bool fail = false;
    // From the K-th on every operation fails, as on a disk that filled up.
    bool full = false;
    int64_t count = 0;
};
// Armed from the environment at the first operation of the process (or
// after a reset).
FaultPlan& faultPlan() {
    FaultPlan& plan = Global<FaultPlan>();
    if (!plan.read) {
        plan.read = true;
        if (const char* v = std::getenv("ORB_FILE_FAULT")) {
            char* end = nullptr;
            const long long k = std::strtoll(v, &end, 10);
            if (k > 0) plan.at = k;
            plan.fail = end && std::string(end) == ":fail";
            plan.full = end && std::string(end) == ":full";
        }
    }
    return plan;
}

struct TLastWriteError {
    int Errno = 0;
};
// Keeps the reason of a failed write (errno as it stands).
void noteWriteFailure() {
    if (errno != 0) Global<TLastWriteError>().Errno = errno;
}

struct Overrides {
    std::string executable, documents, state;
};
Overrides& overrides() {
    return Global<Overrides>();
}

std::string withSlash(std::string p) {
    if (p.empty() || p.back() != '/') p += '/';
    return p;
}

// Splits into components; a leading separator marks an absolute path.
std::vector<std::string> components(const std::string& path, bool& absolute) {
    std::vector<std::string> out;
    absolute = !path.empty() && isSeparator(path[0]);
    std::string cur;
    for (char c : path) {
        if (isSeparator(c)) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// The folders read this run, and what the file layer asked of the system.
// A folder is read once: names, even those that differ in case only from
// the name asked for, are found in its kept listing, not by a stat per
// candidate. The layer's own writes (create, rename, remove, a temporary
// sibling put in place) update the listing of their folder here, so that
// look-ups follow them. A name the listing lacks makes the layer look at
// the folder itself (one stat): when it changed since it was read (a file
// made by another program meanwhile), it is read afresh and the name
// sought again.
struct TFolderListing {
    bool readable = false;
    // The folder's times tell a later change apart: not so when it changed
    // just before it was read (a file system stamps times by the clock's
    // tick), and then a missing name reads it again.
    bool sure = false;
    struct timespec mtime {};
    struct timespec ctime {};
    ino_t ino = 0;
    std::unordered_map<std::string, unsigned char> names;  // name -> d_type
    // By upper-cased name, the first of its names in byte order.
    std::unordered_map<std::string, std::string> byUpper;

    void add(const std::string& name, unsigned char type) {
        names[name] = type;
        auto [it, added] = byUpper.try_emplace(asciiUpper(name), name);
        if (!added && name < it->second) it->second = name;
    }
    void remove(const std::string& name) {
        if (names.erase(name) == 0) return;
        const std::string upper = asciiUpper(name);
        auto it = byUpper.find(upper);
        if (it == byUpper.end() || it->second != name) return;
        byUpper.erase(it);
        for (const auto& [other, type] : names)
            if (asciiUpper(other) == upper) add(other, type);
    }
};

struct TFolderCache {
    std::mutex lock;
    std::unordered_map<std::string, TFolderListing> folders;
    std::atomic<int64_t> listings{0}, opens{0}, stats{0};
};
TFolderCache& folderCache() {
    return Global<TFolderCache>();
}

bool countedStat(const std::string& p, struct stat& st, bool follow = true) {
    ++folderCache().stats;
    return (follow ? ::stat(p.c_str(), &st) : ::lstat(p.c_str(), &st)) == 0;
}

bool statOk(const std::string& p, struct stat& st) {
    return countedStat(p, st);
}

bool sameStamp(const TFolderListing& l, const struct stat& st) {
    return l.ino == st.st_ino && l.mtime.tv_sec == st.st_mtim.tv_sec &&
           l.mtime.tv_nsec == st.st_mtim.tv_nsec && l.ctime.tv_sec == st.st_ctim.tv_sec &&
           l.ctime.tv_nsec == st.st_ctim.tv_nsec;
}

// Reads the folder into the listing (the cache's lock held).
void readListing(TFolderCache& cache, const std::string& dir, TFolderListing& l) {
    l = TFolderListing();
    ++cache.listings;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    struct stat st;
    ++cache.stats;
    struct timespec now {};
    if (::fstat(::dirfd(d), &st) == 0 && ::clock_gettime(CLOCK_REALTIME, &now) == 0) {
        l.mtime = st.st_mtim;
        l.ctime = st.st_ctim;
        l.ino = st.st_ino;
        auto ns = [](const struct timespec& t) {
            return static_cast<int64_t>(t.tv_sec) * 1000000000LL + t.tv_nsec;
        };
        constexpr int64_t TickMargin = 100'000'000;  // far above a tick
        l.sure = ns(now) - ns(st.st_mtim) > TickMargin;
    }
    l.readable = true;
    while (dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
        l.add(n, e->d_type);
    }
    ::closedir(d);
}

// The folder's kept listing, read now when it is not kept yet; with
// `check`, read again when the folder changed since (the lock held).
TFolderListing& listingOf(TFolderCache& cache, const std::string& dir, bool check) {
    auto [it, added] = cache.folders.try_emplace(dir);
    TFolderListing& l = it->second;
    if (added) {
        readListing(cache, dir, l);
    } else if (check && !l.sure) {
        readListing(cache, dir, l);
    } else if (check) {
        struct stat st;
        ++cache.stats;
        if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            l = TFolderListing();
        else if (!sameStamp(l, st))
            readListing(cache, dir, l);
    }
    return l;
}

enum class TLookUp { Found, Missing, Unlisted };

// The name as the folder holds it: the same bytes when it has them, else
// the first in byte order of those that differ in case only.
TLookUp lookUpName(const std::string& dir, const std::string& name, std::string& found) {
    TFolderCache& cache = folderCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    auto seek = [&](const TFolderListing& l) {
        if (l.names.count(name)) {
            found = name;
            return true;
        }
        const auto it = l.byUpper.find(asciiUpper(name));
        if (it == l.byUpper.end()) return false;
        found = it->second;
        return true;
    };
    const bool kept = cache.folders.count(dir) != 0;
    TFolderListing* l = &listingOf(cache, dir, false);
    if (seek(*l)) return TLookUp::Found;
    if (kept) {
        l = &listingOf(cache, dir, true);
        if (seek(*l)) return TLookUp::Found;
    }
    return l->readable ? TLookUp::Missing : TLookUp::Unlisted;
}

// The folder part of a path resolvePath gave, and its last name.
bool splitReal(const std::string& real, std::string& dir, std::string& name) {
    std::string p = real;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    const size_t slash = p.rfind('/');
    if (slash == std::string::npos) {
        dir = ".";
        name = p;
    } else {
        dir = slash == 0 ? "/" : p.substr(0, slash);
        name = p.substr(slash + 1);
    }
    return !name.empty() && name != "." && name != "..";
}

// The layer made (or replaced) the name: its folder's kept listing has it.
void noteAdded(const std::string& real, unsigned char type) {
    std::string dir, name;
    if (!splitReal(real, dir, name)) return;
    TFolderCache& cache = folderCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    const auto it = cache.folders.find(dir);
    if (it != cache.folders.end() && it->second.readable) it->second.add(name, type);
}

// The layer removed the name (a file, or a folder with everything under
// it): the listings kept of it and below it go, its folder's loses it.
void noteRemoved(const std::string& real) {
    std::string dir, name;
    if (!splitReal(real, dir, name)) return;
    TFolderCache& cache = folderCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    const std::string self = dir == "/" ? "/" + name : dir + "/" + name;
    for (auto it = cache.folders.begin(); it != cache.folders.end();) {
        const std::string& key = it->first;
        const bool below = key.size() > self.size() && key[self.size()] == '/' &&
                           key.compare(0, self.size(), self) == 0;
        it = key == self || below ? cache.folders.erase(it) : std::next(it);
    }
    const auto it = cache.folders.find(dir);
    if (it != cache.folders.end()) it->second.remove(name);
}

}  // namespace

FileCallCounts fileCallCounts() {
    const TFolderCache& cache = folderCache();
    return {cache.listings.load(), cache.opens.load(), cache.stats.load()};
}

std::string resolvePath(const std::string& input) {
    if (input.empty()) return input;
    std::string path = input;
    // Drive letters: "c:\temp\..." goes to the temporary folder, other
    // drive paths are read from the root.
    if (path.size() >= 2 && path[1] == ':' && isAsciiAlpha(path[0])) {
        std::string rest = path.substr(2);
        bool abs = false;
        auto comps = components(rest, abs);
        std::string base = "/";
        size_t first = 0;
        if (!comps.empty() && asciiUpper(comps[0]) == "TEMP") {
            base = tempFolder();
            first = 1;
        }
        std::string joined = base;
        for (size_t i = first; i < comps.size(); ++i) {
            joined = withSlash(joined) + comps[i];
        }
        path = joined;
    }
    bool absolute = false;
    auto comps = components(path, absolute);
    std::string cur = absolute ? "/" : "";
    bool exists = true;
    for (size_t i = 0; i < comps.size(); ++i) {
        const std::string& c = comps[i];
        std::string candidate = cur.empty() ? c : withSlash(cur) + c;
        if (!exists || c == "." || c == "..") {
            cur = candidate;
            continue;
        }
        std::string found;
        switch (lookUpName(cur.empty() ? "." : cur, c, found)) {
            case TLookUp::Found:
                cur = cur.empty() ? found : withSlash(cur) + found;
                break;
            case TLookUp::Missing:
                exists = false;
                cur = candidate;
                break;
            case TLookUp::Unlisted: {
                // A folder that may be passed but not read: the name is
                // taken as written when it is there.
                struct stat st;
                exists = countedStat(candidate, st, false);
                cur = candidate;
                break;
            }
        }
    }
    if (cur.empty()) cur = absolute ? "/" : ".";
    if (hasTrailingSeparator(input) && cur.back() != '/') cur += '/';
    return cur;
}

bool fileExists(const std::string& path) {
    struct stat st;
    return statOk(resolvePath(path), st) && S_ISREG(st.st_mode);
}

bool directoryExists(const std::string& path) {
    struct stat st;
    return statOk(resolvePath(path), st) && S_ISDIR(st.st_mode);
}

bool fileOperationAllowed(bool takesRoom) {
    FaultPlan& plan = faultPlan();
    ++plan.count;
    if (plan.at == 0 || plan.count < plan.at || (plan.count > plan.at && !plan.full)) return true;
    if (plan.full) {
        if (!takesRoom) return true;
        errno = ENOSPC;
        noteWriteFailure();
        return false;
    }
    if (!plan.fail) ::_exit(FileFaultExitCode);
    errno = EIO;
    return false;
}

int64_t fileOperationCount() {
    return faultPlan().count;
}

bool forceDirectories(const std::string& path, unsigned mode) {
    std::string real = resolvePath(path);
    if (real.empty()) return false;
    struct stat st;
    if (statOk(real, st)) return S_ISDIR(st.st_mode);  // one look when it is there
    std::string cur;
    size_t i = 0;
    if (real[0] == '/') {
        cur = "/";
        i = 1;
    }
    while (i <= real.size()) {
        size_t j = real.find('/', i);
        if (j == std::string::npos) j = real.size();
        std::string comp = real.substr(i, j - i);
        if (!comp.empty()) {
            cur = cur.empty() || cur.back() == '/' ? cur + comp : cur + "/" + comp;
            if (!statOk(cur, st)) {
                if (!fileOperationAllowed() || (::mkdir(cur.c_str(), mode) != 0 && errno != EEXIST))
                    return false;
                noteAdded(cur, DT_DIR);
            } else if (!S_ISDIR(st.st_mode)) {
                return false;
            }
        }
        i = j + 1;
    }
    return directoryExists(real);
}

std::vector<DirEntry> listFolder(const std::string& folder) {
    std::vector<DirEntry> out;
    std::string real = resolvePath(folder);
    if (real.empty()) real = ".";
    while (real.size() > 1 && real.back() == '/') real.pop_back();
    std::vector<std::pair<std::string, unsigned char>> names;
    {
        TFolderCache& cache = folderCache();
        std::lock_guard<std::mutex> guard(cache.lock);
        const TFolderListing& l = listingOf(cache, real, true);
        names.assign(l.names.begin(), l.names.end());
    }
    out.reserve(names.size());
    for (const auto& [name, type] : names) {
        // The listing gives each entry's own kind; a file system that does
        // not is asked once (lstat: the entry itself, not where it leads).
        unsigned char own = type;
        struct stat st;
        if (own == DT_UNKNOWN && ::lstat((withSlash(real) + name).c_str(), &st) == 0)
            own = S_ISREG(st.st_mode)    ? DT_REG
                  : S_ISDIR(st.st_mode)  ? DT_DIR
                  : S_ISLNK(st.st_mode)  ? DT_LNK
                  : S_ISFIFO(st.st_mode) ? DT_FIFO
                                         : DT_UNKNOWN;
        const EntryKind kind = own == DT_REG    ? EntryKind::File
                               : own == DT_DIR  ? EntryKind::Folder
                               : own == DT_LNK  ? EntryKind::Link
                               : own == DT_FIFO ? EntryKind::Fifo
                                                : EntryKind::Other;
        // A link to a folder lists as a folder, as it always did.
        bool isDir = own == DT_DIR;
        if (own == DT_LNK) isDir = statOk(withSlash(real) + name, st) && S_ISDIR(st.st_mode);
        out.push_back({name, isDir, kind});
    }
    std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
        std::string ua = asciiUpper(a.name), ub = asciiUpper(b.name);
        if (ua != ub) return ua < ub;
        return a.name < b.name;
    });
    return out;
}

const char* entryKindName(EntryKind kind) {
    switch (kind) {
        case EntryKind::File:
            return "file";
        case EntryKind::Folder:
            return "folder";
        case EntryKind::Link:
            return "symbolic link";
        case EntryKind::Fifo:
            return "FIFO";
        case EntryKind::Other:
            break;
    }
    return "special file";
}

bool regularFileExists(const std::string& path) {
    struct stat st;
    return ::lstat(resolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool matchesMask(const std::string& name, const std::string& mask) {
    // Iterative wildcard match with backtracking on the last "*".
    size_t n = 0, m = 0, starM = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() &&
            (mask[m] == '?' || asciiUpperChar(mask[m]) == asciiUpperChar(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starM = m++;
            starN = n;
        } else if (starM != std::string::npos) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

bool readFile(const std::string& path, std::string& out) {
    return readFileHead(path, SIZE_MAX, out);
}

namespace {
struct TDescriptorLimit {
    TDescriptorLimitHook Hook = nullptr;
};
// An open that failed for want of descriptors goes to the hook.
void noteOpenFailure(const std::string& path) {
    const int why = errno;
    if (why != EMFILE && why != ENFILE) return;
    if (TDescriptorLimit* limit = GlobalIfPresent<TDescriptorLimit>(); limit && limit->Hook)
        limit->Hook(path);
    errno = why;
}
}  // namespace

int LastWriteError() {
    const TLastWriteError* e = GlobalIfPresent<TLastWriteError>();
    return e ? e->Errno : 0;
}

void ClearLastWriteError() {
    if (TLastWriteError* e = GlobalIfPresent<TLastWriteError>()) e->Errno = 0;
}

void SetDescriptorLimitHook(TDescriptorLimitHook hook) {
    Global<TDescriptorLimit>().Hook = hook;
}

// The file opened for reading, its stat taken: false (and -1) when it is
// missing or no regular file, which is never read (a pipe would wait).
static bool openRegularFile(const std::string& path, int& fd, struct stat& st) {
    std::string real = resolvePath(path);
    ++folderCache().opens;
    fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        noteOpenFailure(path);
        return false;
    }
    ++folderCache().stats;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return true;
    ::close(fd);
    fd = -1;
    return false;
}

bool readFileHead(const std::string& path, size_t maxBytes, std::string& out) {
    out.clear();
    int fd = -1;
    struct stat st;
    bool ok = openRegularFile(path, fd, st);
    if (ok) {
        // The file may have grown since the stat: read on to its end.
        out.resize(std::min(static_cast<size_t>(st.st_size) + 1, maxBytes));
        size_t got = 0;
        for (;;) {
            if (got == maxBytes) break;
            if (got == out.size()) out.resize(std::min(out.size() * 2, maxBytes));
            const ssize_t r = ::read(fd, out.data() + got, out.size() - got);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) {
                ok = r == 0;
                break;
            }
            got += static_cast<size_t>(r);
        }
        out.resize(ok ? got : 0);
        ::close(fd);
    }
    return ok;
}

bool readFileChunks(const std::string& path, size_t chunkSize,
                    const std::function<void(std::string_view)>& take) {
    int fd = -1;
    struct stat st;
    if (!openRegularFile(path, fd, st)) return false;
    std::string buffer(std::max<size_t>(chunkSize, 1), '\0');
    bool ok = true;
    for (;;) {
        const ssize_t r = ::read(fd, buffer.data(), buffer.size());
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            ok = r == 0;
            break;
        }
        take(std::string_view(buffer.data(), static_cast<size_t>(r)));
    }
    ::close(fd);
    return ok;
}

static bool writeFd(int fd, const char* p, size_t left) {
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            noteWriteFailure();
            return false;
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    return true;
}

bool appendWhole(std::FILE* stream, std::string_view data) {
    // Nothing is ever left in the stream's buffer: the bytes go to its
    // descriptor (opened with O_APPEND) in one write, which the kernel
    // places whole at the end of the file.
    return stream && std::fflush(stream) == 0 &&
           writeFd(::fileno(stream), data.data(), data.size());
}

bool TFileSink::Open(const std::string& path, bool atomic) {
    Abandon();
    failed_ = false;
    const std::string real = resolvePath(path);
    written_ = atomic ? real + ".tmp~" + std::to_string(::getpid()) : real;
    target_ = atomic ? real : std::string();
    if (fileOperationAllowed())
        fd_ = ::open(written_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        noteWriteFailure();
        noteOpenFailure(written_);
        failed_ = true;
        written_.clear();
        target_.clear();
        return false;
    }
    noteAdded(written_, DT_REG);
    return true;
}

bool TFileSink::Write(std::string_view bytes) {
    if (fd_ < 0 || failed_) {
        failed_ = true;
        return false;
    }
    if (!writeFd(fd_, bytes.data(), bytes.size())) failed_ = true;
    return !failed_;
}

bool TFileSink::WriteParts(const std::string_view* parts, size_t count) {
    if (fd_ < 0 || failed_) {
        failed_ = true;
        return false;
    }
    // writev takes at most IOV_MAX parts a call and may write less than
    // asked: the parts left are sent again from where it stopped.
    constexpr size_t MaxParts = 1024;
    iovec iov[MaxParts];
    size_t next = 0;  // the first part not yet in iov
    size_t skip = 0;  // bytes of parts[next] already written
    while (next < count) {
        size_t n = 0;
        for (size_t i = next; i < count && n < MaxParts; ++i) {
            const size_t from = i == next ? skip : 0;
            if (parts[i].size() == from) continue;
            iov[n].iov_base = const_cast<char*>(parts[i].data() + from);
            iov[n].iov_len = parts[i].size() - from;
            ++n;
        }
        if (n == 0) break;
        const ssize_t w = ::writev(fd_, iov, static_cast<int>(n));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {  // nothing taken of a part that is not empty: no progress
            if (w < 0) noteWriteFailure();
            failed_ = true;
            return false;
        }
        size_t left = static_cast<size_t>(w);
        while (next < count && left >= parts[next].size() - skip) {
            left -= parts[next].size() - skip;
            skip = 0;
            ++next;
        }
        skip += left;
    }
    return true;
}

bool TFileSink::FinishInto(TSyncBatch& batch) {
    if (fd_ < 0) return false;
    if (failed_ || !target_.empty()) return Finish(true);
    const int fd = fd_;
    fd_ = -1;
    target_.clear();
    return batch.add(fd, std::move(written_));
}

bool TSyncBatch::add(int fd, std::string path) {
#ifdef SYNC_FILE_RANGE_WRITE
    // Started now, the write-back runs while the caller makes the next
    // file; the fsync in Sync then waits for what is left of it.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    files_.push_back({fd, std::move(path)});
    // Open files are a limited resource: past a few dozen the oldest is
    // synced at once.
    constexpr size_t MaxOpen = 64;
    if (files_.size() <= MaxOpen) return true;
    TOpen oldest = files_.front();
    files_.erase(files_.begin());
    const bool ok = ::fsync(oldest.Fd) == 0;
    if (::close(oldest.Fd) != 0 || !ok) {
        ::unlink(oldest.Path.c_str());
        noteRemoved(oldest.Path);
        failed_ = true;
        return false;
    }
    return true;
}

bool TSyncBatch::Sync() {
    bool ok = !failed_;
    for (TOpen& f : files_) {
        const bool synced = ::fsync(f.Fd) == 0;
        if (!synced) noteWriteFailure();
        if (::close(f.Fd) != 0 || !synced) {
            if (synced) noteWriteFailure();
            ::unlink(f.Path.c_str());
            noteRemoved(f.Path);
            ok = false;
        }
    }
    files_.clear();
    failed_ = false;
    return ok;
}

void TSyncBatch::Drop() {
    for (TOpen& f : files_) {
        ::close(f.Fd);
        ::unlink(f.Path.c_str());
        noteRemoved(f.Path);
    }
    files_.clear();
    failed_ = false;
}

bool TFileSink::Finish(bool sync) {
    if (fd_ < 0) return false;
    bool ok = !failed_;
    if (ok && sync && ::fsync(fd_) != 0) {
        noteWriteFailure();
        ok = false;
    }
    if (::close(fd_) != 0) {
        if (ok) noteWriteFailure();
        ok = false;
    }
    fd_ = -1;
    if (ok && !target_.empty())
        ok = fileOperationAllowed(false) && ::rename(written_.c_str(), target_.c_str()) == 0;
    if (!ok) ::unlink(written_.c_str());
    if (!ok || !target_.empty()) noteRemoved(written_);
    if (ok && !target_.empty()) noteAdded(target_, DT_REG);
    failed_ = !ok;
    written_.clear();
    target_.clear();
    return ok;
}

void TFileSink::Abandon() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(written_.c_str());
    noteRemoved(written_);
    written_.clear();
    target_.clear();
}

// Writes the pieces (each followed by eol) into a new file; a failed write
// leaves no file behind.
static bool writeAllPieces(const std::string& path, const std::string* pieces, size_t count,
                           const std::string& eol, bool sync) {
    TFileSink sink;
    if (!sink.Open(path, false)) return false;
    std::string buffer;
    buffer.reserve(1 << 16);
    for (size_t i = 0; i < count; ++i) {
        if (buffer.size() + pieces[i].size() + eol.size() > (1 << 16)) {
            sink.Write(buffer);
            buffer.clear();
        }
        if (pieces[i].size() >= (1 << 16))
            sink.Write(pieces[i]);
        else
            buffer += pieces[i];
        buffer += eol;
    }
    sink.Write(buffer);
    return sink.Finish(sync);
}

static bool writeAll(const std::string& path, const std::string& data, bool sync) {
    return writeAllPieces(path, &data, 1, std::string(), sync);
}

bool appendFile(const std::string& path, const std::string& data) {
    return appendResolvedFile(resolvePath(path), data);
}

static int openForAppend(const std::string& realPath) {
    const int fd = ::open(realPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) noteOpenFailure(realPath);
    if (fd >= 0) noteAdded(realPath, DT_REG);
    return fd;
}

bool appendResolvedFile(const std::string& realPath, std::string_view data) {
    // A few bytes more at the end of a file mostly fit in its last block:
    // a disk that fills up still takes them (the fault plan's "full").
    if (!fileOperationAllowed(false)) return false;
    int fd = openForAppend(realPath);
    if (fd < 0) return false;
    const bool ok = writeFd(fd, data.data(), data.size());
    return ::close(fd) == 0 && ok;
}

bool TAppendFile::Append(const std::string& realPath, std::string_view data) {
    if (!fileOperationAllowed(false)) return false;
    if (fd_ >= 0) {
        // A file removed, or replaced by a rename, has no link left.
        struct stat st;
        if (path_ != realPath || ::fstat(fd_, &st) != 0 || st.st_nlink == 0) Close();
    }
    if (fd_ < 0) {
        fd_ = openForAppend(realPath);
        if (fd_ < 0) return false;
        path_ = realPath;
    }
    if (writeFd(fd_, data.data(), data.size())) return true;
    Close();
    return false;
}

void TAppendFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    path_.clear();
}

// Whether the file holds exactly these bytes (read, never changed).
static bool holdsExactly(const std::string& path, const std::string& data) {
    ++folderCache().opens;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    ++folderCache().stats;
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                static_cast<uint64_t>(st.st_size) == data.size();
    std::string bytes(same ? data.size() : 0, '\0');
    size_t got = 0;
    while (same && got < bytes.size()) {
        const ssize_t r = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0)
            same = false;
        else
            got += static_cast<size_t>(r);
    }
    ::close(fd);
    return same && bytes == data;
}

bool isTemporarySibling(const std::string& name, int64_t& pid) {
    const size_t mark = name.rfind(".tmp~");
    if (mark == std::string::npos || mark == 0 || mark + 5 >= name.size() ||
        name.size() - mark - 5 > 9 ||
        name.find_first_not_of("0123456789", mark + 5) != std::string::npos)
        return false;
    pid = std::stoll(name.substr(mark + 5));
    return true;
}

void removeStaleTemporaries(const std::string& folder, std::vector<std::string>* removed) {
    const std::string real = withSlash(resolvePath(folder));
    for (const DirEntry& e : listFolder(real)) {
        int64_t pid = 0;
        if (e.kind != EntryKind::File || !isTemporarySibling(e.name, pid)) continue;
        // A process that still runs under the number may be writing it (or
        // be another program that took the number over: its file goes at a
        // later start).
        if (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) continue;
        if (deleteFile(real + e.name) && removed) removed->push_back(e.name);
    }
}

void replaceFilesIn(const std::string& folder,
                    const std::vector<std::pair<std::string, std::string>>& files,
                    std::vector<std::string>& failed) {
    std::string real = resolvePath(folder);
    while (real.size() > 1 && real.back() == '/') real.pop_back();
    // The folder is looked at once for all the names (a file written here
    // meets a later name through its kept listing).
    TFolderListing names;
    {
        TFolderCache& cache = folderCache();
        std::lock_guard<std::mutex> guard(cache.lock);
        names = listingOf(cache, real, true);
    }
    real = withSlash(real);
    for (const auto& [name, data] : files) {
        std::string onDisk = name;
        if (!names.names.count(name))
            if (const auto it = names.byUpper.find(asciiUpper(name)); it != names.byUpper.end())
                onDisk = it->second;
        const std::string path = real + onDisk;
        const bool present = names.names.count(onDisk) != 0;
        if (present && holdsExactly(path, data)) continue;
        // The old file is removed rather than truncated (a truncated file is
        // flushed on close); a name the folder does not hold has none.
        if (present && fileOperationAllowed(false) && ::unlink(path.c_str()) == 0)
            noteRemoved(path);
        const bool allowed = fileOperationAllowed();
        const int fd =
            allowed ? ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
        if (fd < 0 && allowed) noteOpenFailure(path);
        bool ok = fd >= 0 && writeFd(fd, data.data(), data.size());
        if (fd >= 0) {
            ok = ::close(fd) == 0 && ok;
            // A failed write leaves no file behind.
            if (!ok) ::unlink(path.c_str());
        }
        if (ok) {
            names.add(onDisk, DT_REG);
            noteAdded(path, DT_REG);
        } else {
            failed.push_back(name);
        }
    }
}

bool writePieces(const std::string& path, const std::vector<std::string>& pieces,
                 const std::string& eol, bool sync) {
    return writeAllPieces(path, pieces.data(), pieces.size(), eol, sync);
}

bool writeFile(const std::string& path, const std::string& data) {
    return writeAll(path, data, false);
}

bool writeFileAtomic(const std::string& path, const std::string& data) {
    TFileSink sink;
    return sink.Open(path, true) && sink.Write(data) && sink.Finish(true);
}

bool deleteFile(const std::string& path) {
    const std::string real = resolvePath(path);
    if (!fileOperationAllowed(false) || ::unlink(real.c_str()) != 0) return false;
    noteRemoved(real);
    return true;
}

bool removeFolder(const std::string& path) {
    const std::string real = resolvePath(path);
    if (!fileOperationAllowed(false) || ::rmdir(real.c_str()) != 0) return false;
    noteRemoved(real);
    return true;
}

bool removeTree(const std::string& path) {
    const std::string real = resolvePath(path);
    struct stat st;
    if (::lstat(real.c_str(), &st) != 0) return errno == ENOENT;
    if (!fileOperationAllowed(false)) return false;
    std::error_code ec;
    std::filesystem::remove_all(real, ec);
    noteRemoved(real);
    return !ec && ::lstat(real.c_str(), &st) != 0;
}

bool renamePath(const std::string& from, const std::string& to) {
    const std::string realFrom = resolvePath(from), realTo = resolvePath(to);
    if (!fileOperationAllowed(false) || ::rename(realFrom.c_str(), realTo.c_str()) != 0)
        return false;
    // A folder renamed takes its names along: what was kept under either
    // name goes.
    noteRemoved(realTo);
    noteRemoved(realFrom);
    noteAdded(realTo, DT_UNKNOWN);
    return true;
}

bool linkFile(const std::string& from, const std::string& to) {
    const std::string realTo = resolvePath(to);
    if (!fileOperationAllowed() || ::link(resolvePath(from).c_str(), realTo.c_str()) != 0)
        return false;
    noteAdded(realTo, DT_REG);
    return true;
}

bool syncPath(const std::string& path) {
    int fd = ::open(resolvePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

bool FolderShare::Join(const std::string& folder, const std::function<void()>& whileAlone) {
    Leave();
    fd_ = ::open(resolvePath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        if (whileAlone) whileAlone();
        return bool(whileAlone);
    }
    if (whileAlone) return WhileAlone(whileAlone);
    while (::flock(fd_, LOCK_SH) != 0 && errno == EINTR) {
    }
    return false;
}

bool FolderShare::WhileAlone(const std::function<void()>& work) {
    if (fd_ < 0) {
        work();
        return true;
    }
    // A failed upgrade may have let the shared hold go: it is taken again
    // (waiting only for a run that is alone with the folder right now).
    const bool alone = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    if (alone) work();
    while (::flock(fd_, LOCK_SH) != 0 && errno == EINTR) {
    }
    return alone;
}

void FolderShare::Leave() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

FileLock::~FileLock() {
    Unlock();
}

bool FileLock::TryLock(const std::string& path) {
    Unlock();
    const std::string real = resolvePath(path);
    lastError_ = 0;
    const int fd = ::open(real.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        lastError_ = errno != 0 ? errno : EIO;
        noteOpenFailure(real);
        return false;
    }
    noteAdded(real, DT_REG);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void FileLock::Unlock() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

bool copyFile(const std::string& from, const std::string& to, bool overwrite) {
    std::string data;
    if (!readFile(from, data)) return false;
    if (!overwrite && fileExists(to)) return false;
    return writeFileAtomic(to, data);
}

int64_t fileSize(const std::string& path) {
    struct stat st;
    if (!statOk(resolvePath(path), st)) return -1;
    return static_cast<int64_t>(st.st_size);
}

int64_t fileTimeNs(const std::string& path) {
    struct stat st;
    if (!statOk(resolvePath(path), st)) return -1;
    return static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

bool fileSizeAndTime(const std::string& path, int64_t& size, int64_t& timeNs) {
    struct stat st;
    if (!statOk(resolvePath(path), st)) {
        size = timeNs = -1;
        return false;
    }
    size = static_cast<int64_t>(st.st_size);
    timeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return true;
}

bool isSymlink(const std::string& path) {
    struct stat st;
    return countedStat(resolvePath(path), st, false) && S_ISLNK(st.st_mode);
}

std::string canonicalPath(const std::string& path) {
    std::error_code ec;
    auto p = std::filesystem::canonical(resolvePath(path), ec);
    return ec ? std::string() : p.string();
}

std::string executableFolder() {
    if (!overrides().executable.empty()) return withSlash(overrides().executable);
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return withSlash(std::filesystem::current_path(ec).string());
    return withSlash(exe.parent_path().string());
}

static std::string homeFolder() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

std::string documentsFolder() {
    if (!overrides().documents.empty()) return withSlash(overrides().documents);
    // The XDG user folders: XDG_DOCUMENTS_DIR in user-dirs.dirs, else ~/Documents.
    std::string home = homeFolder();
    std::string cfg;
    if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c)
        cfg = c;
    else
        cfg = home + "/.config";
    std::string text;
    if (readFile(cfg + "/user-dirs.dirs", text)) {
        size_t pos = text.find("XDG_DOCUMENTS_DIR=");
        if (pos != std::string::npos) {
            size_t end = text.find('\n', pos);
            std::string v = text.substr(
                pos + 18, end == std::string::npos ? std::string::npos : end - pos - 18);
            if (!v.empty() && v.front() == '"') v.erase(0, 1);
            if (!v.empty() && v.back() == '"') v.pop_back();
            if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
            if (!v.empty() && v[0] == '/') return withSlash(v);
        }
    }
    return withSlash(home + "/Documents");
}

std::string tempFolder() {
    if (const char* t = std::getenv("TMPDIR"); t && *t) return withSlash(t);
    return "/tmp/";
}

std::string stateFolder() {
    if (!overrides().state.empty()) return withSlash(overrides().state);
    if (const char* s = std::getenv("XDG_STATE_HOME"); s && *s && s[0] == '/') return withSlash(s);
    return withSlash(homeFolder() + "/.local/state");
}

void setFolderOverrides(const std::string& executable, const std::string& documents,
                        const std::string& state) {
    overrides() = {executable, documents, state};
}

void resetFolderOverrides() {
    overrides() = {};
}

bool hasTrailingSeparator(const std::string& path) {
    return !path.empty() && isSeparator(path.back());
}

}  // namespace plat
