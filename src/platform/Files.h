// Files and folders as the system sees them: paths may use "\" or "/",
// names match without regard to ASCII case, folder listings come in
// case-folded name order, and saved files are replaced atomically.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

// Maps a path of module or user data to the path on this file system:
// "\" and "/" both separate, each existing component is matched without
// regard to case, a drive-letter path such as "c:\temp\X" maps into the
// system temporary folder. Missing components are kept as written.
// Each folder on the way is read once and its listing kept for the run;
// the layer's own writes keep it up to date. A name the kept listing
// lacks costs one stat of its folder, and the folder is read afresh when
// it changed since (another program wrote in it).
std::string resolvePath(const std::string& path);

bool fileExists(const std::string& path);       // a regular file (or a link to one)
bool directoryExists(const std::string& path);  // a folder (or a link to one)

// Creates the folder with every missing parent; true when it exists afterwards.
bool forceDirectories(const std::string& path, unsigned mode = 0755);

// What an entry of a folder is itself (a link is a link, not its target).
enum class EntryKind { File, Folder, Link, Fifo, Other };
struct DirEntry {
    std::string name;
    bool isDir = false;  // a folder, or a link to one
    EntryKind kind = EntryKind::File;
};
// The entries of a folder ("." and ".." left out), sorted by case-folded name.
std::vector<DirEntry> listFolder(const std::string& folder);
// How a log line names an entry kind: "symbolic link", "FIFO", "folder",
// "special file" (devices, sockets), "file".
const char* entryKindName(EntryKind kind);
// A regular file under its own name: false for a link (wherever it leads),
// a FIFO, a device or a folder. A reader of files that others drop into a
// folder takes only these, so that nothing is read from outside the folder
// and no read blocks on a pipe.
bool regularFileExists(const std::string& path);

// Called with the path when a file cannot be opened because the process
// (or the system) has no file descriptor left, so that the failure is
// reported as what it is rather than as a missing or damaged file. One
// hook for the process (nullptr: none); it may log.
using TDescriptorLimitHook = void (*)(const std::string& path);
// The reason (errno) of the last write, sync or file creation that failed
// (ENOSPC for a full disk, EROFS, EACCES ...); 0 when none failed since the
// last clearing.
int LastWriteError();
void ClearLastWriteError();
void SetDescriptorLimitHook(TDescriptorLimitHook hook);

// File-mask matching with "*" and "?", without regard to case.
bool matchesMask(const std::string& name, const std::string& mask);

bool readFile(const std::string& path, std::string& out);
// The first maxBytes bytes of the file (all of a shorter one), as readFile
// reads them.
bool readFileHead(const std::string& path, size_t maxBytes, std::string& out);
// The file's bytes handed to `take` in order, a chunk of at most
// chunkSize bytes at a time, through one buffer of that size: a large file
// read so never needs room of its whole size. False when the file is no
// regular file or cannot be read to its end.
bool readFileChunks(const std::string& path, size_t chunkSize,
                    const std::function<void(std::string_view)>& take);
// Appends the bytes to a stream opened for appending, in one write of its
// descriptor past the stream's buffer: however many processes append to
// the file at once, the bytes land together after what the others wrote.
bool appendWhole(std::FILE* stream, std::string_view data);
// Writes through a temporary sibling and a rename, so that a crash never
// leaves half a file in place of the old one.
bool writeFileAtomic(const std::string& path, const std::string& data);
bool writeFile(const std::string& path, const std::string& data);
// Appends the bytes to the file (creating it), in one write.
bool appendFile(const std::string& path, const std::string& data);
// The same for a path resolvePath gave already (no second look-up): for a
// writer that appends to one file again and again.
bool appendResolvedFile(const std::string& realPath, std::string_view data);
// A file kept open between appends, for a writer that appends to one file
// again and again and needs each piece in the file as soon as it is
// written (so that it outlives a crash of the process): every Append goes
// straight to the system in one write, without a buffer of its own, as
// appendResolvedFile would write it, and counts as one file operation as
// that does. The file is opened again when the path changes, or when the
// open file was removed or replaced since (its bytes then go to the file
// that now has the name).
class TAppendFile {
public:
    TAppendFile() = default;
    ~TAppendFile() { Close(); }
    TAppendFile(const TAppendFile&) = delete;
    TAppendFile& operator=(const TAppendFile&) = delete;
    bool Append(const std::string& realPath, std::string_view data);
    void Close();

private:
    int fd_ = -1;
    std::string path_;
};
// The temporary sibling a file is written through ("<name>.tmp~<pid>",
// see TFileSink); pid is the writer's process.
bool isTemporarySibling(const std::string& name, int64_t& pid);
// Removes the temporary siblings of the folder (not its sub-folders) whose
// writer is no longer a running process: a run killed while it wrote
// leaves them; a live writer's file stays. The names removed go to
// `removed` when given.
void removeStaleTemporaries(const std::string& folder, std::vector<std::string>* removed = nullptr);
// Writes files of one folder, each old file removed rather than truncated
// (a truncated file is flushed on close), not synced. Names are matched
// without regard to case as resolvePath matches them, with the folder read
// once for all of them, and a later name meets a file written earlier. A
// file that holds its text already is left as it is. The names of the
// files that could not be written go to `failed`.
void replaceFilesIn(const std::string& folder,
                    const std::vector<std::pair<std::string, std::string>>& files,
                    std::vector<std::string>& failed);
// Writes the pieces one after the other into a new file (replacing any),
// each followed by eol; with sync the bytes reach the disk before it
// returns. No copy of the whole text is made.
bool writePieces(const std::string& path, const std::vector<std::string>& pieces,
                 const std::string& eol, bool sync);
// A new file written piece by piece, so that a long text need not be held
// whole: with `atomic` the bytes go to a temporary sibling that Finish
// renames over the target. A sink that failed, or is dropped before
// Finish, leaves no file behind (and the target as it was). Counted as
// writeFile (and writeFileAtomic) are: one operation to open, one to
// rename.
class TSyncBatch;
class TFileSink {
public:
    TFileSink() = default;
    ~TFileSink() { Abandon(); }
    TFileSink(const TFileSink&) = delete;
    TFileSink& operator=(const TFileSink&) = delete;
    bool Open(const std::string& path, bool atomic);
    // False once any write failed; later writes are dropped.
    bool Write(std::string_view bytes);
    // The parts one after the other, as Write of each would, from where
    // they lie (no copy into one buffer first).
    bool WriteParts(const std::string_view* parts, size_t count);
    // With sync the bytes reach the disk before the file is closed (and
    // put in place); false, and no file left, when anything failed.
    bool Finish(bool sync);
    // For a file that is not atomic: its write-back starts now and the
    // batch waits for it (Sync) with the other files of the batch; until
    // then the file is no safer than an unsynced one.
    bool FinishInto(TSyncBatch& batch);
    void Abandon();
    bool Failed() const { return failed_; }

private:
    int fd_ = -1;
    bool failed_ = false;
    std::string written_;  // the file the bytes go to
    std::string target_;   // the file it becomes (empty: the same)
};
// Files whose bytes must all reach the disk before any of them is put in
// place: the disk writes each back while the next one is made, and Sync
// waits once for all. A file that fails to sync is removed; files left
// unsynced when the batch goes are closed and removed too, so that no
// file of an unfinished batch is mistaken for a safe one.
class TSyncBatch {
public:
    TSyncBatch() = default;
    ~TSyncBatch() { Drop(); }
    TSyncBatch(const TSyncBatch&) = delete;
    TSyncBatch& operator=(const TSyncBatch&) = delete;
    // Every file's bytes on the disk (fsync), each closed; false when any
    // failed (those are removed).
    bool Sync();
    void Drop();
    size_t Size() const { return files_.size(); }

private:
    friend class TFileSink;
    // Takes the open file; with too many open, the oldest is synced now.
    bool add(int fd, std::string path);
    struct TOpen {
        int Fd;
        std::string Path;
    };
    std::vector<TOpen> files_;
    bool failed_ = false;
};
bool deleteFile(const std::string& path);
bool removeFolder(const std::string& path);  // an empty folder
// A folder with everything in it; true when nothing of it is left.
bool removeTree(const std::string& path);
bool renamePath(const std::string& from, const std::string& to);
// A second name for the same file (a hard link); false where the file
// system has none.
bool linkFile(const std::string& from, const std::string& to);
// Makes a file's bytes, or a folder's entries (names created, renamed or
// removed), durable.
bool syncPath(const std::string& path);

// An exclusive lock on a file, taken without waiting (flock on an open
// file): the kernel releases it when the holder ends, however it ends.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    // False when another open file holds it (or the file cannot be made).
    bool TryLock(const std::string& path);
    void Unlock();
    bool Held() const { return fd_ >= 0; }
    // Why the last TryLock failed: 0 when another holds the lock, else the
    // reason the lock file could not be made (errno: EACCES, EROFS ...).
    int LastError() const { return lastError_; }

private:
    int fd_ = -1;
    int lastError_ = 0;
};

// A folder that several runs of the program may use at once (their logs):
// each run holds it shared (flock on the folder) while it lives, and work
// that must not pull files from under another run (clearing the folder)
// runs only while no other run holds it.
class FolderShare {
public:
    FolderShare() = default;
    ~FolderShare() { Leave(); }
    FolderShare(const FolderShare&) = delete;
    FolderShare& operator=(const FolderShare&) = delete;
    // Joins the folder's users (leaving any other folder); `whileAlone`, if
    // given, runs first when no other run holds the folder. True when it ran.
    bool Join(const std::string& folder, const std::function<void()>& whileAlone = {});
    // Runs `work` when this run is the folder's only user (or joined none);
    // true when it ran. The share is held again afterwards either way.
    bool WhileAlone(const std::function<void()>& work);
    void Leave();

private:
    int fd_ = -1;
};

// Test seam of the file layer: every operation that changes a file or a
// folder (write, rename, link, unlink, mkdir, rmdir) counts one. With the
// environment value ORB_FILE_FAULT = "K" the process ends (exit code
// FileFaultExitCode) just before the K-th operation; with "K:fail" that
// operation fails as a disk error would; with "K:full" the K-th and every
// later operation that takes room on the disk (a file or a folder made, a
// new file's bytes; not a few bytes appended) fails with ENOSPC, as on a
// disk that filled up there. Unset, it costs one counter.
constexpr int FileFaultExitCode = 86;
// Called before each such operation; false when it must fail. takesRoom:
// the operation makes a file or folder or writes a new file's bytes (an
// unlink, a rename, a removal or an append takes none).
bool fileOperationAllowed(bool takesRoom = true);
// The operations counted so far.
int64_t fileOperationCount();
// What the layer asked of the file system so far (since ResetAll): folders
// read (each is read once and kept; see resolvePath), files opened to be
// read, and stats of a path or an open file.
struct FileCallCounts {
    int64_t Listings = 0;
    int64_t Opens = 0;
    int64_t Stats = 0;
};
FileCallCounts fileCallCounts();
bool copyFile(const std::string& from, const std::string& to, bool overwrite);
int64_t fileSize(const std::string& path);    // -1 when missing
int64_t fileTimeNs(const std::string& path);  // modification time, -1 when missing
// Both with one look at the file; false (and -1 in both) when it is missing.
bool fileSizeAndTime(const std::string& path, int64_t& size, int64_t& timeNs);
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
