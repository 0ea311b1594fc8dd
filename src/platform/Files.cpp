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
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
        }
    }
    return plan;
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

bool statOk(const std::string& p, struct stat& st) {
    return ::stat(p.c_str(), &st) == 0;
}

}  // namespace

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
        struct stat st;
        if (::lstat(candidate.c_str(), &st) == 0) {
            cur = candidate;
            continue;
        }
        // Look for the name without regard to case.
        std::string dir = cur.empty() ? "." : cur;
        std::string found;
        if (DIR* d = ::opendir(dir.c_str())) {
            std::string want = asciiUpper(c);
            std::vector<std::string> hits;
            while (dirent* e = ::readdir(d)) {
                if (asciiUpper(e->d_name) == want) hits.emplace_back(e->d_name);
            }
            ::closedir(d);
            if (!hits.empty()) found = *std::min_element(hits.begin(), hits.end());
        }
        if (found.empty()) {
            exists = false;
            cur = candidate;
        } else {
            cur = cur.empty() ? found : withSlash(cur) + found;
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

bool fileOperationAllowed() {
    FaultPlan& plan = faultPlan();
    ++plan.count;
    if (plan.at == 0 || plan.count != plan.at) return true;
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
            struct stat st;
            if (::stat(cur.c_str(), &st) != 0) {
                if (!fileOperationAllowed() || (::mkdir(cur.c_str(), mode) != 0 && errno != EEXIST))
                    return false;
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
    DIR* d = ::opendir(real.empty() ? "." : real.c_str());
    if (!d) return out;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = withSlash(real) + name;
        struct stat st;
        bool isDir = statOk(path, st) && S_ISDIR(st.st_mode);
        EntryKind kind = EntryKind::Other;
        if (::lstat(path.c_str(), &st) == 0) {
            if (S_ISREG(st.st_mode))
                kind = EntryKind::File;
            else if (S_ISDIR(st.st_mode))
                kind = EntryKind::Folder;
            else if (S_ISLNK(st.st_mode))
                kind = EntryKind::Link;
            else if (S_ISFIFO(st.st_mode))
                kind = EntryKind::Fifo;
        }
        out.push_back({name, isDir, kind});
    }
    ::closedir(d);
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
    out.clear();
    std::string real = resolvePath(path);
    struct stat st;
    if (!statOk(real, st) || !S_ISREG(st.st_mode)) return false;
    std::FILE* f = std::fopen(real.c_str(), "rb");
    if (!f) return false;
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = out.empty() ? 0 : std::fread(out.data(), 1, out.size(), f);
    out.resize(got);
    // The file may have grown since the stat.
    char buf[65536];
    size_t k;
    while ((k = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, k);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

static bool writeFd(int fd, const char* p, size_t left) {
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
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
        failed_ = true;
        written_.clear();
        target_.clear();
        return false;
    }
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
        failed_ = true;
        return false;
    }
    return true;
}

bool TSyncBatch::Sync() {
    bool ok = !failed_;
    for (TOpen& f : files_) {
        const bool synced = ::fsync(f.Fd) == 0;
        if (::close(f.Fd) != 0 || !synced) {
            ::unlink(f.Path.c_str());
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
    }
    files_.clear();
    failed_ = false;
}

bool TFileSink::Finish(bool sync) {
    if (fd_ < 0) return false;
    bool ok = !failed_;
    if (ok && sync && ::fsync(fd_) != 0) ok = false;
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    if (ok && !target_.empty())
        ok = fileOperationAllowed() && ::rename(written_.c_str(), target_.c_str()) == 0;
    if (!ok) ::unlink(written_.c_str());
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
    return ::open(realPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

bool appendResolvedFile(const std::string& realPath, std::string_view data) {
    if (!fileOperationAllowed()) return false;
    int fd = openForAppend(realPath);
    if (fd < 0) return false;
    const bool ok = writeFd(fd, data.data(), data.size());
    return ::close(fd) == 0 && ok;
}

bool TAppendFile::Append(const std::string& realPath, std::string_view data) {
    if (!fileOperationAllowed()) return false;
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
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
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
    const std::string real = withSlash(resolvePath(folder));
    // The folder's names, and by upper-cased name the first in byte order
    // (the one resolvePath takes).
    std::unordered_set<std::string> names;
    std::unordered_map<std::string, std::string> byUpper;
    auto note = [&](const std::string& name) {
        names.insert(name);
        auto [it, added] = byUpper.try_emplace(asciiUpper(name), name);
        if (!added && name < it->second) it->second = name;
    };
    if (DIR* d = ::opendir(real.c_str())) {
        while (dirent* e = ::readdir(d)) note(e->d_name);
        ::closedir(d);
    }
    for (const auto& [name, data] : files) {
        std::string onDisk = name;
        if (!names.count(name))
            if (const auto it = byUpper.find(asciiUpper(name)); it != byUpper.end())
                onDisk = it->second;
        const std::string path = real + onDisk;
        const bool present = names.count(onDisk) != 0;
        if (present && holdsExactly(path, data)) continue;
        // The old file is removed rather than truncated (a truncated file is
        // flushed on close); a name the folder does not hold has none.
        if (present && fileOperationAllowed()) ::unlink(path.c_str());
        const int fd = fileOperationAllowed()
                           ? ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)
                           : -1;
        bool ok = fd >= 0 && writeFd(fd, data.data(), data.size());
        if (fd >= 0) {
            ok = ::close(fd) == 0 && ok;
            // A failed write leaves no file behind.
            if (!ok) ::unlink(path.c_str());
        }
        if (ok)
            note(onDisk);
        else
            failed.push_back(name);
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
    return fileOperationAllowed() && ::unlink(resolvePath(path).c_str()) == 0;
}

bool removeFolder(const std::string& path) {
    return fileOperationAllowed() && ::rmdir(resolvePath(path).c_str()) == 0;
}

bool removeTree(const std::string& path) {
    const std::string real = resolvePath(path);
    struct stat st;
    if (::lstat(real.c_str(), &st) != 0) return errno == ENOENT;
    if (!fileOperationAllowed()) return false;
    std::error_code ec;
    std::filesystem::remove_all(real, ec);
    return !ec && ::lstat(real.c_str(), &st) != 0;
}

bool renamePath(const std::string& from, const std::string& to) {
    return fileOperationAllowed() &&
           ::rename(resolvePath(from).c_str(), resolvePath(to).c_str()) == 0;
}

bool linkFile(const std::string& from, const std::string& to) {
    return fileOperationAllowed() &&
           ::link(resolvePath(from).c_str(), resolvePath(to).c_str()) == 0;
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
    const int fd = ::open(resolvePath(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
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

bool isSymlink(const std::string& path) {
    struct stat st;
    return ::lstat(resolvePath(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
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
