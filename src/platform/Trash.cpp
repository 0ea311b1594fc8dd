/*
 * Moves an item into a trash folder by claiming a free name with an info file and then renaming
 * the item to that name. moveToTrash tidies the path and hands it to trashInto, first with the
 * home trash and, if that returns false, with the fallback. trashInto leaves the claim to
 * claimInfo and takes the info file away again when the rename fails. The home trash comes from an
 * override kept in a Global slot, then from the environment, then from the user database.
 */
#include "platform/Trash.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/Files.h"
#include "platform/Global.h"

namespace plat {
namespace {

struct TTrashOverride {
    std::string Folder;
};

std::string homeDir() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return std::string();
}

// Uses lstat, so a link counts as an entry even when what it points to is gone.
bool entryExists(const std::string& real) {
    struct stat st;
    return ::lstat(real.c_str(), &st) == 0;
}

// The Path= value: the absolute path with every byte outside the
// unreserved set and "/" written as "%XX".
std::string escapedPath(const std::string& path) {
    static constexpr const char* hex = "0123456789ABCDEF";
    std::string out;
    // The byte is taken as unsigned so that the shifts below give table indexes from 0 to 15: a
    // space (0x20) becomes "%20" and the byte 0xC3 becomes "%C3".
    for (unsigned char c : path) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                          c == '/';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string deletionDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// Writes the info file under a name no other item holds (created
// exclusively, so two programs trashing at once never share one).
bool claimInfo(const std::string& info, const std::string& body) {
    if (!fileOperationAllowed()) return false;
    const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < body.size()) {
        // A write may take only part of the body, so the next one starts at done; an interrupted
        // call is repeated from the same place.
        const ssize_t n = ::write(fd, body.data() + done, body.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    // close stands first in the expression so that the descriptor is released even after a failed
    // write.
    ok = ::close(fd) == 0 && ok;
    if (!ok) ::unlink(info.c_str());
    return ok;
}

bool trashInto(const std::string& trash, const std::string& real, const std::string& absolute,
               std::string* trashedAs) {
    if (trash.empty()) return false;
    const std::string files = trash + "/files", info = trash + "/info";
    if (!forceDirectories(files, 0700) || !forceDirectories(info, 0700)) return false;
    const std::string name = std::filesystem::path(absolute).filename().string();
    if (name.empty()) return false;
    const std::string body =
        "[Trash Info]\nPath=" + escapedPath(absolute) + "\nDeletionDate=" + deletionDate() + "\n";
    for (int n = 1; n < 10000; ++n) {
        const std::string item = n == 1 ? name : name + "." + std::to_string(n);
        const std::string infoPath = info + "/" + item + ".trashinfo";
        const std::string target = files + "/" + item;
        // The item and its info file share one name, so both must be free: a second "song.mp3"
        // becomes "song.mp3.2" with "song.mp3.2.trashinfo".
        if (entryExists(target) || entryExists(infoPath)) continue;
        if (!claimInfo(infoPath, body)) {
            if (errno == EEXIST) continue;
            return false;
        }
        if (entryExists(target) || !renamePath(real, target)) {
            // Another file system (or a disk error): the info goes, the
            // item stays where it was.
            ::unlink(infoPath.c_str());
            return false;
        }
        if (trashedAs) *trashedAs = target;
        return true;
    }
    return false;
}

}  // namespace

std::string homeTrashFolder() {
    const std::string& set = Global<TTrashOverride>().Folder;
    if (!set.empty()) return set;
    // A relative value is ignored and the home folder is used instead.
    if (const char* d = std::getenv("XDG_DATA_HOME"); d && *d == '/')
        return std::string(d) + "/Trash";
    const std::string home = homeDir();
    return home.empty() ? std::string() : home + "/.local/share/Trash";
}

void setHomeTrashFolder(const std::string& folder) {
    std::string f = folder;
    while (f.size() > 1 && isSeparator(f.back())) f.pop_back();
    Global<TTrashOverride>().Folder = f;
}

bool moveToTrash(const std::string& path, const std::string& fallbackTrash,
                 std::string* trashedAs) {
    // Trailing slashes go because lstat would follow a link written with one, and the last path
    // component, which names the item in the trash, would come out empty.
    std::string real = resolvePath(path);
    while (real.size() > 1 && real.back() == '/') real.pop_back();
    if (real.empty() || !entryExists(real)) return false;
    std::error_code ec;
    const std::string absolute = std::filesystem::absolute(real, ec).lexically_normal().string();
    if (ec || absolute.empty()) return false;
    if (trashInto(homeTrashFolder(), real, absolute, trashedAs)) return true;
    // Without a fallback the string stays empty, which trashInto refuses.
    std::string fallback = fallbackTrash.empty() ? std::string() : resolvePath(fallbackTrash);
    while (fallback.size() > 1 && fallback.back() == '/') fallback.pop_back();
    return trashInto(fallback, real, absolute, trashedAs);
}

}  // namespace plat
