// Files and folders as the system sees them: paths may use "\" or "/",
// names match without regard to ASCII case, folder listings come in
// case-folded name order, and saved files are replaced atomically.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Maps a path of module or user data to the path on this file system:
// "\" and "/" both separate, each existing component is matched without
// regard to case, a drive-letter path such as "c:\temp\X" maps into the
// system temporary folder. Missing components are kept as written.
std::string resolvePath(const std::string& path);

bool fileExists(const std::string& path);       // a regular file (or a link to one)
bool directoryExists(const std::string& path);  // a folder (or a link to one)

// Creates the folder with every missing parent; true when it exists afterwards.
bool forceDirectories(const std::string& path, unsigned mode = 0755);

struct DirEntry {
    std::string name;
    bool isDir = false;
};
// The entries of a folder ("." and ".." left out), sorted by case-folded name.
std::vector<DirEntry> listFolder(const std::string& folder);

// File-mask matching with "*" and "?", without regard to case.
bool matchesMask(const std::string& name, const std::string& mask);

bool readFile(const std::string& path, std::string& out);
// Writes through a temporary sibling and a rename, so that a crash never
// leaves half a file in place of the old one.
bool writeFileAtomic(const std::string& path, const std::string& data);
bool writeFile(const std::string& path, const std::string& data);
bool deleteFile(const std::string& path);
bool removeFolder(const std::string& path);  // an empty folder
bool renamePath(const std::string& from, const std::string& to);
bool copyFile(const std::string& from, const std::string& to, bool overwrite);
int64_t fileSize(const std::string& path);    // -1 when missing
int64_t fileTimeNs(const std::string& path);  // modification time, -1 when missing
bool isSymlink(const std::string& path);
// The canonical form of an existing path (links followed); empty when missing.
std::string canonicalPath(const std::string& path);

// Well-known folders, each with a trailing "/". Tests may override them.
std::string executableFolder();
std::string documentsFolder();
std::string tempFolder();
std::string stateFolder();  // per-user state folder (XDG_STATE_HOME)
void setFolderOverrides(const std::string& executable, const std::string& documents,
                        const std::string& state);
void resetFolderOverrides();

// True when the path is "/" or "\" terminated.
bool hasTrailingSeparator(const std::string& path);
inline bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

}  // namespace plat
