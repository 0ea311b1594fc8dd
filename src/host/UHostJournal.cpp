/*
 * Puts a turn's staged files into the game folder through a list of renames that can be finished
 * or reversed after an interruption. The list is written to a journal before the first rename,
 * each step is noted there once made, and the journal is deleted last. CommitRenames starts this
 * work, and RecoverGameFolder picks it up from the journal in a later run; both drive the same
 * forward, backward and finishing steps. A process-wide lock on one folder stands beside them, to
 * be taken first, because the removal of leftovers counts on no other run writing there.
 */
#include "host/UHostJournal.h"

#include <cctype>

#include "foundation/UGlobProc.h"
#include "platform/Files.h"
#include "platform/Global.h"

namespace hostjournal {
namespace {

// Must match the journal's first line exactly; with any other text the journal is refused as
// unreadable.
constexpr const char* JournalHeader = "ORB turn journal 1";

// The lock this process holds, and on which folder.
struct TFolderLock {
    plat::FileLock Lock;
    // The canonical path, so that two spellings of one folder compare equal. Empty while no lock
    // is held.
    std::string Folder;
};

std::string inFolder(const std::string& folder, const std::string& rel) {
    return folder + "\\" + rel;
}

bool pathExists(const std::string& path) {
    // Folders count as well as files, since a rename may move either.
    return plat::fileExists(path) || plat::directoryExists(path);
}

void journalLog(const TLogValues& values, int severity) {
    AddToLog(values, severity, loFlushNow, HostChannel);
    // Severity 0 stays in the host's own log; anything higher is repeated on the main channel.
    if (severity >= 1) AddToLog(values, severity, loPadFirst, MainChannel);
}

struct TJournal {
    std::vector<TRename> Renames;
    // Runs parallel to Renames: Done[i] is true while the target of rename i is in place.
    std::vector<bool> Done;
    // Once set, the journal is only ever worked backward, in this run and in later ones.
    bool RollingBack = false;
};

// A final line break adds no empty line, and a last line without one is still returned: "a\nb\n"
// and "a\nb" both give two lines. Empty lines in between are kept, and a carriage return at the
// end is dropped.
std::vector<std::string> splitLines(const std::string& data) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        if (end == std::string::npos) end = data.size();
        std::string line = data.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
        start = end + 1;
    }
    return out;
}

// Reads the journal: its renames up to "end", then the progress lines
// appended as the renames ran ("done I", "undo", "undone I").
bool readJournal(const std::string& path, TJournal& j) {
    std::string data;
    if (!plat::readFile(path, data)) return false;
    const std::vector<std::string> lines = splitLines(data);
    if (lines.empty() || lines[0] != JournalHeader) return false;
    size_t i = 1;
    for (; i < lines.size() && lines[i] != "end"; ++i) {
        const std::string& l = lines[i];
        // For "R", tab, "ab", tab, "cd" the tabs are at 1 and 4, so the source is the two
        // characters from 2 and the target is all from 5.
        const size_t a = l.find('\t');
        const size_t b = a == std::string::npos ? a : l.find('\t', a + 1);
        if (l.rfind("R\t", 0) != 0 || b == std::string::npos) return false;
        j.Renames.push_back({l.substr(a + 1, b - a - 1), l.substr(b + 1)});
    }
    if (i == lines.size()) return false;  // no "end": not a journal this program wrote
    j.Done.assign(j.Renames.size(), false);
    // Steps over "end", then replays the progress in order, so that a later "undone 1" cancels an
    // earlier "done 1".
    for (++i; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        // Gives the number after the keyword, or -1 if it is empty, not all digits, or beyond the
        // list: with three renames "done 2" is accepted and "done 3" isn't. The limit of nine
        // digits keeps stoll from throwing.
        auto index = [&](size_t from) -> int64_t {
            const std::string n = l.substr(from);
            if (n.empty() || n.size() > 9) return -1;
            for (char c : n)
                if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
            const int64_t v = std::stoll(n);
            return v < static_cast<int64_t>(j.Done.size()) ? v : -1;
        };
        if (l == "undo") {
            j.RollingBack = true;
        } else if (l.rfind("done ", 0) == 0 && index(5) >= 0) {
            j.Done[static_cast<size_t>(index(5))] = true;
        } else if (l.rfind("undone ", 0) == 0 && index(7) >= 0) {
            j.Done[static_cast<size_t>(index(7))] = false;
        } else if (!l.empty()) {
            // A line that isn't understood rejects the whole journal, since the state of the
            // folder can't be derived from part of its progress.
            return false;
        }
    }
    return true;
}

// A rename the process ended in before it could record it: the first one
// not recorded whose source is gone and whose target is there.
void noteRenameInFlight(const std::string& folder, TJournal& j) {
    // One candidate is enough: renames run in order and each is recorded before the next begins,
    // so at most one can be made but not noted.
    size_t d = 0;
    while (d < j.Done.size() && j.Done[d]) ++d;
    if (d == j.Done.size()) return;
    const TRename& r = j.Renames[d];
    if (!pathExists(inFolder(folder, r.From)) && pathExists(inFolder(folder, r.To)))
        j.Done[d] = true;
}

// Runs the renames not done yet, in order; false at the first that cannot
// be made (the folder is then between the two states).
bool runForward(const std::string& folder, const std::string& journal, TJournal& j) {
    for (size_t i = 0; i < j.Renames.size(); ++i) {
        if (j.Done[i]) continue;
        const std::string from = inFolder(folder, j.Renames[i].From);
        const std::string to = inFolder(folder, j.Renames[i].To);
        // The rename was already made without being recorded, so it only needs noting.
        const bool there = !pathExists(from) && pathExists(to);
        // An occupied target is a failure, never overwritten. A plan that replaces a file must
        // therefore move the old one away in an earlier rename.
        if (!there && (pathExists(to) || !plat::renamePath(from, to))) {
            journalLog({"THost.CommitTurn", "Unable to rename", j.Renames[i].From, j.Renames[i].To},
                       2);
            return false;
        }
        // Set before the journal is written: if the append fails, runBack in this same process
        // still knows that this rename has to be undone.
        j.Done[i] = true;
        if (!plat::appendFile(journal, "done " + std::to_string(i) + "\n")) return false;
    }
    return true;
}

// Undoes the renames done, newest first; false when one cannot be undone.
bool runBack(const std::string& folder, const std::string& journal, TJournal& j) {
    // The "undo" line goes in before the first reversal. Without it, a run that found the folder
    // partly reversed would start moving files forward again.
    if (!j.RollingBack) {
        if (!plat::appendFile(journal, "undo\n")) return false;
        j.RollingBack = true;
    }
    // Newest first, because a later rename may occupy a name that an earlier one vacated. If 0
    // moved the old file out and 1 moved the new one in, 1 has to go back before 0 can. The test
    // and decrement in one also end the unsigned count at 0.
    for (size_t k = j.Renames.size(); k-- > 0;) {
        if (!j.Done[k]) continue;
        const std::string from = inFolder(folder, j.Renames[k].From);
        const std::string to = inFolder(folder, j.Renames[k].To);
        // Already reversed but not recorded, the counterpart of the check in runForward.
        const bool undone = pathExists(from) && !pathExists(to);
        if (!undone && (pathExists(from) || !plat::renamePath(to, from))) {
            journalLog({"THost.CommitTurn", "Unable to undo the rename", j.Renames[k].From,
                        j.Renames[k].To},
                       2);
            return false;
        }
        j.Done[k] = false;
        if (!plat::appendFile(journal, "undone " + std::to_string(k) + "\n")) return false;
    }
    return true;
}

// The journal's work is over (done or undone): the staging folder goes,
// then the journal, the last trace of the turn's commit.
void finish(const std::string& folder) {
    // The journal must outlive the staging folder: if the process ends between the two, the next
    // run finds the journal, has no rename left to make, and comes here again. A staging folder
    // that can't be removed is only logged, and removeLeftovers tries again once no journal
    // exists.
    if (!plat::removeTree(StagingPath(folder)))
        journalLog({"THost.CommitTurn", "Unable to remove", StagingPath(folder)}, 1);
    if (!plat::deleteFile(inFolder(folder, JournalFileName)))
        journalLog(
            {"THost.CommitTurn", "Unable to remove the journal", inFolder(folder, JournalFileName)},
            2);
    plat::syncPath(folder);
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The length is compared first, as the unsigned subtraction would wrap for a name shorter than
    // the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Temporary files that only an interrupted write of this program leaves:
// "<name>.tmp~<pid>" (a file replaced through a temporary sibling),
// ".orbzip-XXXXXX" (an archive being built), "<game file>.zip" and the
// "<base>.tmp" text of a zipped game file beside its game file.
bool isLeftover(const std::string& folder, const std::string& name) {
    // The run holds the folder's lock: no other writes here, whatever
    // process number a sibling bears.
    int64_t pid = 0;
    if (plat::isTemporarySibling(name, pid)) return true;
    // The prefix has 8 characters and the random part 6, hence 14.
    if (name.rfind(".orbzip-", 0) == 0 && name.size() == 14) return true;
    for (const char* ext : {".hst", ".trn", ".ord", ".rpl"}) {
        if (endsWith(name, std::string(ext) + ".zip")) return true;
        // "game.tmp" goes only if, say, "game.hst" exists in the same folder; a .tmp file with no
        // such neighbour is kept.
        if (endsWith(name, ".tmp") &&
            plat::fileExists(inFolder(folder, name.substr(0, name.size() - 4) + ext)))
            return true;
    }
    return false;
}

// Called only when there is no journal. While one exists, the staging folder may still hold files
// that its renames have to move.
void removeLeftovers(const std::string& folder) {
    if (plat::directoryExists(StagingPath(folder))) {
        journalLog({"THost.RecoverGameFolder", "Removing the files of an unfinished run",
                    StagingPath(folder)},
                   0);
        if (!plat::removeTree(StagingPath(folder)))
            journalLog({"THost.RecoverGameFolder", "Unable to remove", StagingPath(folder)}, 2);
    }
    for (const plat::DirEntry& e : plat::listFolder(folder)) {
        if (e.isDir || !isLeftover(folder, e.name)) continue;
        journalLog({"THost.RecoverGameFolder", "Removing a temporary file left by a run", e.name},
                   0);
        plat::deleteFile(inFolder(folder, e.name));
    }
}

}  // namespace

bool IsHostOwnName(const std::string& name) {
    return name == LockFileName || name == JournalFileName || name == StagingFolderName;
}

std::string StagingPath(const std::string& folder) {
    return inFolder(folder, StagingFolderName);
}

// Locking the folder already held succeeds at once. Asking for another releases the first before
// trying, so after a failure this process holds neither. A false result with why at 0 means that
// the path has no canonical form; otherwise why carries the lock's error.
bool LockGameFolder(const std::string& folder, int* why) {
    TFolderLock& held = plat::Global<TFolderLock>();
    if (why) *why = 0;
    const std::string key = plat::canonicalPath(folder);
    if (key.empty()) return false;
    if (held.Lock.Held() && held.Folder == key) return true;
    held.Lock.Unlock();
    held.Folder.clear();
    if (!held.Lock.TryLock(inFolder(folder, LockFileName))) {
        if (why) *why = held.Lock.LastError();
        return false;
    }
    held.Folder = key;
    return true;
}

bool HoldsGameFolder(const std::string& folder) {
    const TFolderLock& held = plat::Global<TFolderLock>();
    return held.Lock.Held() && !held.Folder.empty() && held.Folder == plat::canonicalPath(folder);
}

void UnlockGameFolder() {
    TFolderLock& held = plat::Global<TFolderLock>();
    held.Lock.Unlock();
    held.Folder.clear();
}

TRecovery RecoverGameFolder(const std::string& folder, std::string* hint) {
    const std::string journal = inFolder(folder, JournalFileName);
    if (hint) hint->clear();
    // Asked before the existence test, so that a link is reported even when it leads to nothing,
    // rather than taken for a missing journal.
    const bool link = plat::isSymlink(journal);
    if (!link && !plat::fileExists(journal)) {
        removeLeftovers(folder);
        return TRecovery::Clean;
    }
    // No run of the program makes a link there: what it leads to is not
    // this game's journal, and nothing of it is followed.
    if (link) {
        const std::string real = plat::resolvePath(journal);
        journalLog({"THost.RecoverGameFolder",
                    "The turn journal is a symbolic link, which no run makes; nothing is done "
                    "until it is removed:",
                    real},
                   2);
        if (hint) *hint = "the turn journal " + real + " is a symbolic link: remove it";
        return TRecovery::Failed;
    }
    TJournal j;
    // Nothing is moved or deleted in this case; journal and staging folder stay for someone to
    // look at.
    if (!readJournal(journal, j)) {
        const std::string real = plat::resolvePath(journal);
        journalLog(
            {"THost.RecoverGameFolder", "The journal of an interrupted turn does not read", real},
            2);
        if (hint)
            *hint = "the turn journal " + real +
                    " does not read: the game's files may be half of an interrupted turn; "
                    "compare them with Backup1 before removing it";
        return TRecovery::Failed;
    }
    noteRenameInFlight(folder, j);
    // A journal already marked for undoing skips the forward run. If the forward run fails, the
    // code falls through to runBack with Done as that run left it.
    if (!j.RollingBack && runForward(folder, journal, j)) {
        finish(folder);
        journalLog({"THost.RecoverGameFolder",
                    "The files of an interrupted turn were put in place from its journal"},
                   1);
        return TRecovery::Completed;
    }
    if (runBack(folder, journal, j)) {
        finish(folder);
        journalLog({"THost.RecoverGameFolder",
                    "An interrupted turn could not be put in place and was undone; the game "
                    "files are as they were before it"},
                   1);
        return TRecovery::RolledBack;
    }
    // finish isn't called, so the journal remains and the next recovery tries again from the
    // progress recorded so far.
    journalLog(
        {"THost.RecoverGameFolder",
         "An interrupted turn can be neither finished nor undone; its journal stays", journal},
        2);
    if (hint)
        *hint = "an interrupted turn can be neither finished nor undone; its journal " +
                plat::resolvePath(journal) +
                " names the files it moves: put them back from Backup1, then remove it";
    return TRecovery::Failed;
}

// Names are relative to the folder. A source name can't contain a tab, nor either name a line
// break, because the journal uses these as separators. A false result covers both a turn fully
// undone and one left half in place; in the second case the journal remains for RecoverGameFolder.
bool CommitRenames(const std::string& folder, const std::vector<TRename>& renames) {
    const std::string journal = inFolder(folder, JournalFileName);
    std::string text = std::string(JournalHeader) + "\n";
    for (const TRename& r : renames) text += "R\t" + r.From + "\t" + r.To + "\n";
    text += "end\n";
    // Written whole and synced in the staging folder, then renamed into
    // place: the game folder never holds a part of a journal.
    const std::string draft = StagingPath(folder) + "\\journal";
    if (!plat::writePieces(draft, {text}, std::string(), true) ||
        !plat::renamePath(draft, journal) || !plat::syncPath(folder)) {
        journalLog({"THost.CommitTurn", "Unable to write the journal", journal}, 2);
        // No game file has moved yet. The journal may already be in place if only the sync failed,
        // and left there it would make the next run carry out a turn reported here as failed.
        plat::deleteFile(journal);
        return false;
    }
    TJournal j;
    j.Renames = renames;
    j.Done.assign(renames.size(), false);
    if (runForward(folder, journal, j)) {
        finish(folder);
        return true;
    }
    if (runBack(folder, journal, j)) {
        finish(folder);
        journalLog({"THost.CommitTurn",
                    "The turn's files were not put in place; every game file "
                    "is as it was"},
                   2);
    } else {
        journalLog({"THost.CommitTurn",
                    "The turn's files were left half in place; the next run "
                    "finishes or undoes them from the journal",
                    journal},
                   2);
    }
    return false;
}

}  // namespace hostjournal
