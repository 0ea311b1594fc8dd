// The process's copy of the checkout's modules and the cases' linked copies
// of it (ModuleCopy.h).
#include "support/ModuleCopy.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <system_error>
#include <vector>

#include "support/TestPaths.h"

namespace orbtest {

namespace fs = std::filesystem;

namespace {

// A file of the process's copy as it was made: what a change in place
// through one of its links alters.
struct CopiedFile {
    std::string Rel;
    bool Linked;  // a picture or a sound: the cases' copies link to it
    off_t Size;
    timespec Modified;
    mode_t Mode;
};

// Pictures and sounds: most of the module's files and bytes, and never
// written by the engine.
bool linkedKind(const fs::path& file) {
    static const char* const kinds[] = {".png", ".bmp", ".jpg", ".wav", ".mp3", ".ogg"};
    const std::string ext = file.extension().string();
    for (const char* kind : kinds)
        if (ext == kind) return true;
    return false;
}

// The process's copy: made at the first case that asks, removed when the
// process that made it ends (a child forked by a test that exits leaves it).
class ProcessCopy {
public:
    ~ProcessCopy() { Remove(); }

    // The copy's folder, made (again) when there is none.
    const fs::path& Root() {
        if (root_.empty()) Make();
        return root_;
    }
    const std::vector<std::string>& Folders() const { return folders_; }
    const std::vector<CopiedFile>& Files() const { return files_; }

    std::string Changes() {
        if (root_.empty()) return {};
        std::string what;
        int changed = 0;
        for (const CopiedFile& f : files_) {
            if (!f.Linked) continue;
            struct stat st;
            const fs::path path = root_ / f.Rel;
            const bool same = ::lstat(path.c_str(), &st) == 0 && st.st_size == f.Size &&
                              st.st_mtim.tv_sec == f.Modified.tv_sec &&
                              st.st_mtim.tv_nsec == f.Modified.tv_nsec && st.st_mode == f.Mode;
            if (same) continue;
            if (++changed <= 3) what += (what.empty() ? "" : ", ") + f.Rel;
        }
        if (changed == 0) return {};
        if (changed > 3) what += " and " + std::to_string(changed - 3) + " more";
        Remove();
        return what;
    }

private:
    void Make() {
        std::string tmpl = (fs::temp_directory_path() / "orbtest-modules-XXXXXX").string();
        std::vector<char> name(tmpl.begin(), tmpl.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data()))
            throw fs::filesystem_error("no folder for the module copy", tmpl,
                                       std::error_code(errno, std::generic_category()));
        root_ = name.data();
        owner_ = ::getpid();
        fs::copy(ModulesDir(), root_, fs::copy_options::recursive);
        for (const auto& e : fs::recursive_directory_iterator(root_)) {
            const std::string rel = fs::relative(e.path(), root_).string();
            if (e.is_directory()) {
                folders_.push_back(rel);
                continue;
            }
            struct stat st;
            if (::lstat(e.path().c_str(), &st) != 0) continue;
            files_.push_back({rel, linkedKind(e.path()), st.st_size, st.st_mtim, st.st_mode});
        }
    }
    void Remove() {
        if (!root_.empty() && owner_ == ::getpid()) {
            std::error_code ec;
            fs::remove_all(root_, ec);
        }
        root_.clear();
        folders_.clear();
        files_.clear();
    }

    fs::path root_;
    pid_t owner_ = 0;
    std::vector<std::string> folders_;
    std::vector<CopiedFile> files_;
};

std::mutex& copyLock() {
    static std::mutex lock;
    return lock;
}
ProcessCopy& processCopy() {
    static ProcessCopy copy;
    return copy;
}

}  // namespace

void CopyModules(const fs::path& to, const std::string& below) {
    std::lock_guard<std::mutex> guard(copyLock());
    ProcessCopy& copy = processCopy();
    const fs::path& from = copy.Root();
    const std::string prefix = below.empty() || below.back() == '/' ? below : below + "/";
    // The part of a name below `below`; false for a name outside it.
    auto placed = [&prefix](const std::string& rel, std::string& name) {
        if (rel.compare(0, prefix.size(), prefix) != 0) return false;
        name = rel.substr(prefix.size());
        return true;
    };
    if (!prefix.empty() && !fs::is_directory(from / prefix))
        throw fs::filesystem_error("no such folder in the modules", from / prefix,
                                   std::make_error_code(std::errc::no_such_file_or_directory));
    fs::create_directories(to);
    std::string name;
    for (const std::string& rel : copy.Folders())
        if (placed(rel, name)) fs::create_directory(to / name);
    for (const CopiedFile& f : copy.Files()) {
        if (!placed(f.Rel, name)) continue;
        std::error_code ec;
        if (f.Linked) fs::create_hard_link(from / f.Rel, to / name, ec);
        // The rest, or another file system (or a name already taken, which
        // copy_file reports as a copy would): the bytes themselves.
        if (!f.Linked || ec) fs::copy_file(from / f.Rel, to / name);
    }
}

void CopyModulesWhole(const fs::path& to) {
    fs::create_directories(to);
    fs::copy(ModulesDir(), to, fs::copy_options::recursive);
}

void OwnModuleFile(const fs::path& file) {
    fs::path own = file;
    own += ".own~";
    fs::copy_file(file, own, fs::copy_options::overwrite_existing);
    fs::rename(own, file);
}

std::string ModuleCopyChanges() {
    std::lock_guard<std::mutex> guard(copyLock());
    return processCopy().Changes();
}

}  // namespace orbtest
