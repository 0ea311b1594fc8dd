// Include lines: a line naming one file below the include folder is
// replaced by that file's lines.
#include <exception>
#include <string_view>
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

// A name that does not lead from the folder at all: one that begins with a
// separator ("//" begins a comment instead) or with a drive.
bool isAbsoluteName(std::string_view name) {
    if (name.empty()) return false;
    if (name[0] == '\\') return true;
    if (name[0] == '/') return name.size() == 1 || name[1] != '/';
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

// A line that can only be a file name: no "=" (a keyword line may name an
// event file among its parameters) and no comment mark.
bool isBareName(std::string_view line) {
    if (line.empty() || line.find('=') != std::string_view::npos) return false;
    const char c = line[0];
    return c != '#' && c != '(' && c != '{' && line.substr(0, 2) != "//";
}

}  // namespace

const std::string& TIncludeTrace::FileOf(const TOrigin& at) const {
    static const std::string none;
    return at.File >= 0 && static_cast<size_t>(at.File) < Files.size()
               ? Files[static_cast<size_t>(at.File)]
               : none;
}

int TFileParser::ParseForIncludes(TStringList& lines, const std::string& folder,
                                  const std::string& marker, bool searchSubFolders,
                                  TIncludeTrace* trace) {
    int count = 0;
    // The trace follows the lines only when it was parallel to them.
    if (trace && trace->Lines.size() != static_cast<size_t>(lines.Count()))
        trace->Lines.resize(static_cast<size_t>(lines.Count()));
    try {
        std::string base = folder;
        if (!plat::hasTrailingSeparator(base)) base += "\\";
        std::vector<ListedFile> files;
        bool listed = false;
        std::vector<std::string> dirs;
        std::string mask;
        // A refused line: with a trace, a problem at its origin, and the
        // line gives way to an empty one (it is no keyword either).
        auto refuse = [&](int i, const std::string& text) {
            if (!trace) return;
            trace->Problems.push_back({trace->Lines[static_cast<size_t>(i)], text});
            lines[i] = " ";
        };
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
            const bool absolute = isAbsoluteName(line);
            if (absolute || !splitIncludeName(line, dirs, mask, escapes)) {
                if (escapes || absolute) {
                    const std::string why = absolute
                                                ? "Include refused, the name is absolute:"
                                                : "Include refused, the name leads outside its "
                                                  "folder:";
                    // A caller with a trace names the line's file and line itself.
                    if (!trace)
                        AddToLog({"TFileParser.ParseForIncludes", why, line, "in", folder}, lsError,
                                 loPadFirst, MainChannel);
                    refuse(i, why + (" " + line));
                }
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
            if (hits != 1) {
                if (isBareName(line))
                    refuse(i, (hits == 0 ? "Include file not found: "
                                         : "Include names several "
                                           "files: ") +
                                  line);
                ++i;
                continue;
            }
            // A file already being included around this line would
            // include itself again and again.
            const std::string hitPath = trace ? plat::resolvePath(hit->path) : std::string();
            if (trace) {
                const int32_t from = trace->Lines[static_cast<size_t>(i)].File;
                bool cycle = false;
                for (int32_t f = from;
                     f >= 0 && static_cast<size_t>(f) < trace->Files.size() && !cycle;
                     f = trace->Parents[static_cast<size_t>(f)])
                    cycle = plat::sameText(trace->Files[static_cast<size_t>(f)], hitPath);
                if (cycle) {
                    refuse(i, "Include cycle, the file includes itself: " + line);
                    ++i;
                    continue;
                }
            }
            TStringList included;
            if (!plat::regularFileExists(hit->path) || !included.LoadFromFile(hit->path)) {
                ++i;
                continue;
            }
            ++count;
            line = " ";
            auto& v = lines.Lines();
            const size_t n = included.Lines().size();
            v.insert(v.begin() + i, std::make_move_iterator(included.Lines().begin()),
                     std::make_move_iterator(included.Lines().end()));
            if (trace) {
                const int32_t parent = trace->Lines[static_cast<size_t>(i)].File;
                const int32_t file = static_cast<int32_t>(trace->Files.size());
                trace->Files.push_back(hitPath);
                trace->Parents.push_back(parent);
                std::vector<TIncludeTrace::TOrigin> origins(n);
                for (size_t k = 0; k < n; ++k) origins[k] = {file, static_cast<int32_t>(k)};
                trace->Lines.insert(trace->Lines.begin() + i, origins.begin(), origins.end());
            }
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
