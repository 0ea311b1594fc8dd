#include "shell/UCursors.h"

#include <algorithm>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UProfiler.h"
#include "platform/Files.h"
#include "platform/front/Window.h"

namespace {

// The folder above the Cursors folder: the module's Graphics folder, which
// the cursor file names continue.
std::string graphicsFolderOf(const std::string& cursorsFolder) {
    std::string folder = cursorsFolder;
    while (!folder.empty() && plat::isSeparator(folder.back())) folder.pop_back();
    const size_t cut = folder.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : folder.substr(0, cut);
}

// A name with a ".." step, or one whose file (links followed) lies outside
// the Graphics folder, would read any file of the machine as a cursor.
bool cursorNameStaysInside(const std::string& graphics, const std::string& name) {
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    const std::string root = plat::canonicalPath(plat::resolvePath(graphics));
    const std::string file = plat::canonicalPath(plat::resolvePath(graphics + name));
    if (root.empty() || file.empty()) return true;  // a missing file loads nothing anyway
    return file.size() > root.size() && file.compare(0, root.size(), root) == 0 &&
           file[root.size()] == '/';
}

void logCursors(const TLogValues& values, int severity) {
    AddToLog(values, severity, loPadFirst, MainChannel);
}

}  // namespace

void LoadCursors(const std::string& cursorsFolder, int32_t curDefault) {
    using namespace plat::front;
    ClearCursorSlot(curDefault);
    const std::string file = cursorsFolder + "\\Cursors.ini";
    if (!plat::fileExists(plat::resolvePath(file))) return;
    if (!TFileParser::KeyExists(file, "number")) return;
    const int32_t count = StrToIntSafe(TFileParser::ReadValue(file, "number", "0", true), true, 0);
    if (count < 10) {
        logCursors({"TMain.LoadCursors", "Incorrect File format Cursors.ini !"}, lsError);
        return;
    }
    // Slots run from 0 to 255: a larger count names slots that do not exist.
    const int32_t last = std::min(count, MaxCursorSlots - 1);
    if (count > last)
        logCursors(
            {"TMain.LoadCursors", "Cursors.ini: cursors above", std::to_string(last), "ignored"},
            lsWarning);
    const std::string graphics = graphicsFolderOf(cursorsFolder);
    for (int32_t k = 1; k <= last; ++k) {
        const std::string key = std::to_string(k);
        if (!TFileParser::KeyExists(file, key)) {
            // Below 10 the slot keeps what it has; from 10 on it shows the
            // default cursor.
            if (k >= 10) ClearCursorSlot(k);
            continue;
        }
        const std::string name = TFileParser::ReadValue(file, key, "", true);
        if (!cursorNameStaysInside(graphics, name)) {
            logCursors({"TMain.LoadCursors", "Cursor file outside the Graphics folder:", name},
                       lsError);
            ClearCursorSlot(k);
            continue;
        }
        const std::string path = graphics + name;
        if (name.empty() || !plat::fileExists(plat::resolvePath(path)) || !LoadCursorFile(k, path))
            ClearCursorSlot(k);
    }
}
