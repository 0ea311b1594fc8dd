#include "foundation/UOrbZip.h"

#include <cstdio>
#include <cstring>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProcGame.h"
#include "foundation/UProfiler.h"
#include "platform/Files.h"
#include "platform/Zip.h"

int32_t DetectArchiveType(const std::string& fileName) {
    if (!plat::fileExists(fileName)) return ArchiveNotTested;
    std::FILE* f = std::fopen(plat::resolvePath(fileName).c_str(), "rb");
    if (!f) return ArchiveNotTested;
    unsigned char head[14] = {};
    size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    auto has = [&](size_t offset, const char* signature, size_t len) {
        return n >= offset + len && std::memcmp(head + offset, signature, len) == 0;
    };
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
    if (!keepFiles && !plat::deleteFile(fileSpec))
        AddToLog({"AddToZip", "Unable to delete added file", fileSpec}, lsWarning, loPadFirst,
                 MainChannel);
    return true;
}

namespace UOrbZip {

bool ExtractFromZip(const std::string& archiveName, const std::string& password) {
    std::string folder = ExtractFilePath(archiveName);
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
        plat::deleteFile(extracted);
        return false;
    }
    return true;
}

}  // namespace UOrbZip

bool LoadTextFromArchive(const std::string& fileName, std::string& target) {
    target.clear();
    if (!plat::fileExists(fileName)) return false;
    bool isArchive = false;
    auto corrupted = [&](const std::string& reason) {
        AddToLog({"LoadFromArchive", fileName,
                  "seems corrupted (error message only in IDE, otherwise reporting)", reason},
                 RunningUnderDebugger() ? 2 : 0, loPadFirst, MainChannel);
    };
    // The private copy of an archive's member goes whatever happens.
    struct TempFile {
        std::string path;
        ~TempFile() {
            if (!path.empty()) plat::deleteFile(path);
        }
    } extracted;
    try {
        isArchive = DetectArchiveType(fileName) == ArchiveZip;
        std::string source = fileName;
        if (isArchive) {
            plat::ZipStatus status =
                plat::zipExtractSingle(fileName, ArchivePassword, std::string(), extracted.path);
            if (status != plat::ZipStatus::Ok) {
                // Nothing of a damaged archive is used: the text is emptied
                // rather than left holding another file's bytes.
                target.clear();
                corrupted(plat::zipStatusText(status));
                return true;
            }
            source = extracted.path;
        }
        if (!plat::readFile(source, target)) {
            target.clear();
            corrupted(plat::zipStatusText(plat::ZipStatus::ReadFailed));
        }
    } catch (const std::exception& e) {
        corrupted(e.what());
    }
    return isArchive;
}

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
    if (n > 0 && text.back() != '\n' && text.back() != '\r') ++lines;
    return lines;
}

bool LoadFromArchive(const std::string& fileName, plat::TStringList& target) {
    if (!plat::fileExists(fileName)) return false;
    std::string text;
    const bool isArchive = LoadTextFromArchive(fileName, text);
    target.SetText(text);
    return isArchive;
}

bool ReadPlayerFile(const std::string& fileName, std::string& data, bool& zipped,
                    std::string& reason) {
    data.clear();
    zipped = false;
    if (!plat::regularFileExists(fileName)) {
        reason = plat::zipStatusText(plat::ZipStatus::Missing);
        return false;
    }
    const int64_t size = plat::fileSize(fileName);
    if (size < 0 || size > MaxPlayerFileBytes) {
        reason = "larger than " + std::to_string(MaxPlayerFileBytes) + " bytes";
        return false;
    }
    if (DetectArchiveType(fileName) != ArchiveZip) {
        if (plat::readFile(fileName, data)) return true;
        reason = plat::zipStatusText(plat::ZipStatus::ReadFailed);
        return false;
    }
    zipped = true;
    std::string folder = ExtractFilePath(fileName);
    if (folder.empty()) folder = "./";
    std::string extracted;
    const plat::ZipStatus status =
        plat::zipExtractSingle(fileName, ArchivePassword, folder, extracted, MaxPlayerFileBytes);
    if (status != plat::ZipStatus::Ok) {
        reason = status == plat::ZipStatus::TooLarge
                     ? "its member is larger than " + std::to_string(MaxPlayerFileBytes) + " bytes"
                     : plat::zipStatusText(status);
        return false;
    }
    const bool read = plat::readFile(extracted, data);
    plat::deleteFile(extracted);
    if (!read) reason = plat::zipStatusText(plat::ZipStatus::ReadFailed);
    return read;
}
