/*
 * Reads game files that are either plain or packed as the single member of a zip, and packs and
 * unpacks such zips. LoadFromArchive goes through LoadTextFromArchive and ReadGameFile to
 * readHeldFile, which tests sizes and picks the plain or the zip path by the file's first bytes;
 * ReadPlayerFile enters the same reader with the caller's limit. A failure comes back as a reason
 * text, which the Load functions log and the Read functions only return. A member is unpacked to a
 * file on disk first, so each path that extracts also has to remove or rename that file.
 */
#include "foundation/UOrbZip.h"

#include <cstdio>
#include <cstring>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProcGame.h"
#include "foundation/UProfiler.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/Zip.h"

int32_t DetectArchiveType(const std::string& fileName) {
    if (!plat::fileExists(fileName)) return ArchiveNotTested;
    std::FILE* f = std::fopen(plat::resolvePath(fileName).c_str(), "rb");
    if (!f) return ArchiveNotTested;
    // Fourteen bytes reach exactly to the end of the farthest signature, seven bytes at offset 7.
    // A shorter file is no error: n holds what was read, and a signature reaching past it does not
    // match.
    unsigned char head[14] = {};
    size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    auto has = [&](size_t offset, const char* signature, size_t len) {
        return n >= offset + len && std::memcmp(head + offset, signature, len) == 0;
    };
    // Only the start of the file counts, so a zip with other bytes in front, such as a
    // self-extracting one, is answered as ArchiveNone.
    if (has(0, "PK\x03\x04", 4)) return ArchiveZip;
    if (has(0, "Rar!\x1A\x07", 6)) return ArchiveRar;
    if (has(7, "**ACE**", 7)) return ArchiveAce;
    return ArchiveNone;
}

bool AddToZip(const std::string& fileSpec, const std::string& archiveName,
              const std::string& password, bool keepFiles, const std::string& memberName) {
    plat::ZipStatus status =
        plat::zipAddFile(archiveName, fileSpec,
                         memberName.empty() ? ExtractFileName(fileSpec) : memberName, password);
    if (status != plat::ZipStatus::Ok) {
        AddToLog({"AddToZip", "Unable to add file", fileSpec, "to archive", archiveName,
                  plat::zipStatusText(status)},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    // The source is removed only once the archive holds it. A source that cannot be deleted gives
    // a warning, yet the answer stays true because the member was added.
    if (!keepFiles && !plat::deleteFile(fileSpec))
        AddToLog({"AddToZip", "Unable to delete added file", fileSpec}, lsWarning, loPadFirst,
                 MainChannel);
    return true;
}

namespace UOrbZip {

bool ExtractFromZip(const std::string& archiveName, const std::string& password) {
    std::string folder = ExtractFilePath(archiveName);
    // An archive name without a folder gives an empty path, which is turned into the current
    // folder for the extraction.
    if (folder.empty()) folder = "./";
    std::string extracted;
    plat::ZipStatus status = plat::zipExtractSingle(archiveName, password, folder, extracted);
    if (status != plat::ZipStatus::Ok) {
        AddToLog({"UOrbZip.ExtractFromZip", "None or more than one extracted file", archiveName,
                  plat::zipStatusText(status)},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    // The private file goes to its place in one rename, over any stale
    // ".tmp" file; a target that cannot be replaced (a folder of that name,
    // a read-only folder) leaves everything as it was.
    std::string target = RemoveExtension(archiveName) + ".tmp";
    if (!plat::renamePath(extracted, target)) {
        AddToLog({"UOrbZip.ExtractFromZip", "Unable to rename file", extracted}, lsError,
                 loPadFirst, MainChannel);
        // The extracted file would otherwise stay behind under its private name.
        plat::deleteFile(extracted);
        return false;
    }
    return true;
}

}  // namespace UOrbZip

// The answer tells whether the file is a zip, not whether it was read: a zip refused for its size
// answers true with an empty target. When the reader refuses the file, the reason goes to refusal
// if the caller passed one. A file that does not exist answers false with no reason and no log
// line.
bool LoadTextFromArchive(const std::string& fileName, std::string& target, std::string* refusal) {
    target.clear();
    if (refusal) refusal->clear();
    if (!plat::fileExists(fileName)) return false;
    bool isArchive = false;
    try {
        std::string reason;
        bool tooLarge = false;
        if (!ReadGameFile(fileName, target, isArchive, reason, tooLarge)) {
            // Nothing of a file that does not read is used: the text is
            // emptied rather than left holding part of it.
            target.clear();
            if (refusal) *refusal = reason;
            if (tooLarge)
                LogGameFileTooLarge("LoadFromArchive", fileName, reason);
            else
                AddToLog(
                    {"LoadFromArchive", fileName,
                     "seems corrupted (error message only in IDE, otherwise reporting)", reason},
                    RunningUnderDebugger() ? 2 : 0, loPadFirst, MainChannel);
        }
    } catch (const std::exception& e) {
        AddToLog({"LoadFromArchive", fileName,
                  "seems corrupted (error message only in IDE, otherwise reporting)", e.what()},
                 RunningUnderDebugger() ? 2 : 0, loPadFirst, MainChannel);
    }
    return isArchive;
}

// Counts in two memchr passes, one per line-end character, without splitting the text. For
// "a\r\nb\nc" the first pass skips the LF after the CR and counts the other (1), the second counts
// the CR (2), and the unended "c" makes 3.
size_t TextLineCount(std::string_view text) {
    // Every LF and every CR ends a line, but the LF of a CR LF (its CR
    // ended it); a last line without its end counts too.
    const char* base = text.data();
    const size_t n = text.size();
    size_t lines = 0;
    for (size_t at = 0; at < n;) {
        const void* lf = std::memchr(base + at, '\n', n - at);
        if (!lf) break;
        const size_t i = static_cast<size_t>(static_cast<const char*>(lf) - base);
        if (i == 0 || base[i - 1] != '\r') ++lines;
        at = i + 1;
    }
    for (size_t at = 0; at < n;) {
        const void* cr = std::memchr(base + at, '\r', n - at);
        if (!cr) break;
        ++lines;
        at = static_cast<size_t>(static_cast<const char*>(cr) - base) + 1;
    }
    // The size test comes first because back() must not be called on an empty text, which has 0
    // lines.
    if (n > 0 && text.back() != '\n' && text.back() != '\r') ++lines;
    return lines;
}

bool LoadFromArchive(const std::string& fileName, plat::TStringList& target, std::string* refusal) {
    if (refusal) refusal->clear();
    // A missing file leaves target as it was, whereas a refused one replaces its content with the
    // emptied text.
    if (!plat::fileExists(fileName)) return false;
    std::string text;
    const bool isArchive = LoadTextFromArchive(fileName, text, refusal);
    target.SetText(text);
    return isArchive;
}

namespace {
// The file name's extension with its dot, lower case ("" without one).
std::string extensionOf(const std::string& fileName) {
    // The folder is cut off first, so that a dot in a folder's name is not taken for the start of
    // an extension.
    const std::string name = ExtractFileName(fileName);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : plat::asciiLower(name.substr(dot));
}
}  // namespace

// Goes by the name alone, in any letter case: "Game.HST" gets the host limit, while another
// extension or none gets the player limit.
int64_t GameFileLimit(const std::string& fileName) {
    const std::string ext = extensionOf(fileName);
    return ext == ".hst" || ext == ".scn" ? MaxHostFileBytes : MaxPlayerFileBytes;
}

namespace {

// What a game file is called in a refusal, by its extension.
const char* kindOfGameFile(const std::string& fileName) {
    const std::string ext = extensionOf(fileName);
    if (ext == ".hst") return "a host file";
    if (ext == ".trn") return "a turn file";
    if (ext == ".ord") return "an order file";
    if (ext == ".rpl") return "a replay";
    if (ext == ".scn") return "a scenario";
    return "a game file";
}

// The size comes as text because an extraction stopped at the limit knows only "more than" that
// many bytes. A size of 1500 against a limit of 1000 in a ".trn" file reads "1500 bytes, more than
// the 1000 bytes a turn file may hold".
std::string tooLargeReason(const std::string& fileName, const std::string& size, int64_t limit) {
    return size + " bytes, more than the " + std::to_string(limit) + " bytes " +
           kindOfGameFile(fileName) + " may hold";
}

// The one reader under both: the file's bytes, its size tested first.
bool readHeldFile(const std::string& fileName, std::string& data, bool& zipped, std::string& reason,
                  int64_t limit, bool& tooLarge) {
    tooLarge = false;
    const int64_t size = plat::fileSize(fileName);
    // Only a zip is unpacked; a file recognised as RAR or ACE is read as plain bytes like any
    // other. A negative size counts as a failed read and not as too large.
    if (DetectArchiveType(fileName) != ArchiveZip) {
        if (size < 0 || size > limit) {
            tooLarge = size > limit;
            reason = size < 0 ? plat::zipStatusText(plat::ZipStatus::ReadFailed)
                              : "it holds " + tooLargeReason(fileName, std::to_string(size), limit);
            return false;
        }
        if (plat::readFile(fileName, data)) return true;
        reason = plat::zipStatusText(plat::ZipStatus::ReadFailed);
        return false;
    }
    // Set before the checks that can refuse the file, so the caller learns that it is a zip even
    // when nothing is read.
    zipped = true;
    // The archive itself is a few bytes for each of its member's: one far
    // above the limit is not opened at all.
    if (size < 0 || size > limit) {
        tooLarge = size > limit;
        reason = size < 0
                     ? plat::zipStatusText(plat::ZipStatus::ReadFailed)
                     : "the archive holds " + tooLargeReason(fileName, std::to_string(size), limit);
        return false;
    }
    // The size the archive states for its member is tested before anything is written to disk. If
    // it cannot be had, the code goes on and lets the extraction report the trouble.
    int64_t member = -1;
    if (plat::zipMemberSize(fileName, member) == plat::ZipStatus::Ok && member > limit) {
        tooLarge = true;
        reason = "its member unpacks to " + tooLargeReason(fileName, std::to_string(member), limit);
        return false;
    }
    std::string folder = ExtractFilePath(fileName);
    if (folder.empty()) folder = "./";
    std::string extracted;
    // The limit is passed on as well, so that the extraction can answer TooLarge for a member that
    // got past the test above.
    const plat::ZipStatus status =
        plat::zipExtractSingle(fileName, ArchivePassword, folder, extracted, limit);
    if (status != plat::ZipStatus::Ok) {
        tooLarge = status == plat::ZipStatus::TooLarge;
        reason = tooLarge
                     ? "its member unpacks to " +
                           tooLargeReason(fileName, "more than " + std::to_string(limit), limit)
                     : plat::zipStatusText(status);
        return false;
    }
    const bool read = plat::readFile(extracted, data);
    // The extracted copy is deleted whether or not it could be read.
    plat::deleteFile(extracted);
    if (!read) reason = plat::zipStatusText(plat::ZipStatus::ReadFailed);
    return read;
}

}  // namespace

// Takes regular files only, where ReadGameFile asks just for fileExists. The tooLarge flag is
// dropped, so a caller sees an excess of size only in the reason, and reason is written only on
// failure.
bool ReadPlayerFile(const std::string& fileName, std::string& data, bool& zipped,
                    std::string& reason, int64_t limit) {
    data.clear();
    zipped = false;
    if (!plat::regularFileExists(fileName)) {
        reason = plat::zipStatusText(plat::ZipStatus::Missing);
        return false;
    }
    bool tooLarge = false;
    return readHeldFile(fileName, data, zipped, reason, limit, tooLarge);
}

bool ReadGameFile(const std::string& fileName, std::string& data, bool& zipped, std::string& reason,
                  bool& tooLarge) {
    data.clear();
    zipped = false;
    tooLarge = false;
    if (!plat::fileExists(fileName)) {
        reason = plat::zipStatusText(plat::ZipStatus::Missing);
        return false;
    }
    // The limit follows from the file's name, so renaming a file can change whether it is
    // accepted.
    return readHeldFile(fileName, data, zipped, reason, GameFileLimit(fileName), tooLarge);
}

void LogGameFileTooLarge(const std::string& where, const std::string& fileName,
                         const std::string& reason) {
    AddToLog({where, "The file is not read:", fileName, reason}, lsError, loPadFirst, MainChannel);
}
