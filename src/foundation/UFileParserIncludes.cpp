// Include lines: a line naming one file below the include folder is
// replaced by that file's lines.
#include <exception>
#include <vector>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UProfiler.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

// Folder trees deeper than this (or link loops) are not followed further.
constexpr int MaxListingDepth = 32;
constexpr size_t MaxListingFiles = 200000;

struct ListedFile {
    std::vector<std::string> dirs;  // sub-folders below the include folder, upper-cased
    std::string name;               // the file's own name
    std::string path;               // the full path as the files layer takes it
};

// Every file below the folder, listed once per ParseForIncludes call: the
// walk that restarts after each include then asks no more of the disk.
void listTree(const std::string& folder, std::vector<std::string>& dirs, int depth,
              std::vector<ListedFile>& out) {
    if (depth > MaxListingDepth) return;
    for (const auto& e : plat::listFolder(folder)) {
        if (out.size() >= MaxListingFiles) return;
        if (e.kind != plat::EntryKind::File && e.kind != plat::EntryKind::Folder) {
            // A link may lead out of the module, a FIFO would hold the
            // read for ever: only the tree's own files and folders count.
            NoteIgnoredEntry("TFileParser.ParseForIncludes", folder + e.name, e.kind);
            continue;
        }
        if (e.kind == plat::EntryKind::Folder) {
            dirs.push_back(plat::asciiUpper(e.name));
            listTree(folder + e.name + "\\", dirs, depth + 1, out);
            dirs.pop_back();
        } else {
            out.push_back({dirs, e.name, folder + e.name});
        }
    }
}

// Splits an include name into its folder components and its file mask.
// False when the name leads outside the folder ("..") or names nothing.
bool splitIncludeName(const std::string& name, std::vector<std::string>& dirs, std::string& mask,
                      bool& escapes) {
    escapes = false;
    std::vector<std::string> comps;
    std::string cur;
    for (char c : name + "\\") {
        if (plat::isSeparator(c)) {
            if (cur == "..") escapes = true;
            if (!cur.empty() && cur != ".") comps.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (escapes || comps.empty()) return false;
    mask = comps.back();
    comps.pop_back();
    dirs.clear();
    for (auto& c : comps) dirs.push_back(plat::asciiUpper(c));
    return true;
}

}  // namespace

int TFileParser::ParseForIncludes(TStringList& lines, const std::string& folder,
                                  const std::string& marker, bool searchSubFolders) {
    int count = 0;
    try {
        std::string base = folder;
        if (!plat::hasTrailingSeparator(base)) base += "\\";
        std::vector<ListedFile> files;
        bool listed = false;
        std::vector<std::string> dirs;
        std::string mask;
        // Lines before an inserted file have been looked at already and
        // cannot change, so the walk goes on from the inserted lines.
        int i = 0;
        while (i < lines.Count() && count < incMaxNumber) {
            std::string& line = lines[i];
            // Trimmed in place, and only when it has blanks to lose: the
            // walk passes over every line of a large script more than once.
            const std::string_view trimmed = plat::trimView(line);
            if (trimmed.size() != line.size()) line = std::string(trimmed);
            if (line.find(marker) == std::string::npos) {
                ++i;
                continue;
            }
            bool escapes = false;
            if (!splitIncludeName(line, dirs, mask, escapes)) {
                if (escapes)
                    AddToLog(
                        {"TFileParser.ParseForIncludes",
                         "Include refused, the name leads outside its folder:", line, "in", folder},
                        lsError, loPadFirst, MainChannel);
                ++i;
                continue;
            }
            if (!listed) {
                std::vector<std::string> stack;
                listTree(base, stack, 0, files);
                listed = true;
            }
            const ListedFile* hit = nullptr;
            int hits = 0;
            for (const ListedFile& f : files) {
                if (f.dirs.size() < dirs.size() ||
                    (!searchSubFolders && f.dirs.size() != dirs.size()))
                    continue;
                bool under = true;
                for (size_t d = 0; d < dirs.size() && under; ++d) under = f.dirs[d] == dirs[d];
                if (!under || !plat::matchesMask(f.name, mask)) continue;
                hit = &f;
                if (++hits > 1) break;
            }
            TStringList included;
            if (hits != 1 || !plat::regularFileExists(hit->path) ||
                !included.LoadFromFile(hit->path)) {
                ++i;
                continue;
            }
            ++count;
            line = " ";
            auto& v = lines.Lines();
            v.insert(v.begin() + i, std::make_move_iterator(included.Lines().begin()),
                     std::make_move_iterator(included.Lines().end()));
        }
    } catch (const std::exception& e) {
        AddToLog({"TFileParser.ParseForIncludes", "Exception caught:", e.what(), folder}, lsError,
                 loPadFirst, MainChannel);
    }
    if (count == incMaxNumber)
        AddToLog({"TFileParser.ParseForIncludes", "A file located here:", folder,
                  "has reached the maximum number of includes allowed:", incMaxNumber,
                  "if you are sure there are no cyclical references involved, then increase this "
                  "variable: incMaxNumber"},
                 lsError, loPadFirst, MainChannel);
    return count;
}
