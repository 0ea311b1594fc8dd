// One hosted turn changes the game folder all at once or not at all.
//
// A run holds the folder's lock (".host-lock", flock) from before it reads
// anything until it ends. Everything the run writes goes first into the
// staging folder (".turn-pending"): the computer's order files, the new
// host, turn and replay files and the new Backup1. The turn is then put in
// place by renames only, listed beforehand in the journal (".turn-journal",
// synced before the first rename); each rename done is appended to it.
// A run that finds a journal finishes those renames, or undoes the ones
// done when one cannot be made, before it does anything else.
#pragma once

#include <string>
#include <vector>

namespace hostjournal {

constexpr const char* LockFileName = ".host-lock";
constexpr const char* JournalFileName = ".turn-journal";
constexpr const char* StagingFolderName = ".turn-pending";

// The files and folders of a game folder that belong to the host's own
// machinery (the names above): never backed up, never game data.
bool IsHostOwnName(const std::string& name);

// A rename inside the game folder, both names relative to it.
struct TRename {
    std::string From;
    std::string To;
};

// The staging folder of a game folder (no trailing separator).
std::string StagingPath(const std::string& folder);

// Takes the game folder's lock for this process; true when this process
// holds it afterwards (also when it held it already). The lock is kept
// until UnlockGameFolder or the end of the process.
// When it fails, why (when given) receives 0 when another run holds the
// lock, else the reason its file could not be made (errno: EACCES, EROFS).
bool LockGameFolder(const std::string& folder, int* why = nullptr);
void UnlockGameFolder();
// True when this process holds the folder's lock.
bool HoldsGameFolder(const std::string& folder);

enum class TRecovery {
    Clean,       // no interrupted turn (leftovers, if any, removed)
    Completed,   // an interrupted turn was finished
    RolledBack,  // an interrupted turn could not be finished and was undone
    Failed,      // neither: the journal stays for the next run
};

// Before anything of the folder is read: finishes (or undoes) a turn that
// a run left half put in place, then removes what interrupted runs leave
// behind (the staging folder, temporary files named by this program's own
// patterns). Says what it did in the host log.
// On Failed, hint (when given) says what a person may do.
TRecovery RecoverGameFolder(const std::string& folder, std::string* hint = nullptr);

// Puts a turn in place: writes the journal of the renames (synced), runs
// them, and ends by removing the staging folder and the journal. When a
// rename fails, those done are undone and false is returned with the
// folder as it was.
bool CommitRenames(const std::string& folder, const std::vector<TRename>& renames);

}  // namespace hostjournal
