// Zip archives over libzip: one file added to an archive with an optional
// password (traditional PKWARE encryption, which standard zip tools read),
// and extraction into a private temporary file or folder. An archive is
// checked whole before anything of it is used: its structure, every member
// name (absolute names and ".." are refused, so nothing can be written
// outside the target) and every member's checksum.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

enum class ZipStatus {
    Ok,
    Missing,        // the archive (or the file to add) does not exist
    ReadFailed,     // it exists but cannot be read
    NotAnArchive,   // no zip, or one too damaged to open (truncated, inconsistent)
    Damaged,        // a member fails its check (checksum, compressed data)
    WrongPassword,  // an encrypted member without or with the wrong password
    HostileName,    // a member whose name is absolute or contains ".."
    MemberCount,    // not exactly one file member where one is expected
    TooLarge,       // a member larger than ZipMemberLimit
    WriteFailed,    // a file or folder could not be written
};

const char* zipStatusText(ZipStatus status);

// The largest member extracted (1 GiB): a hostile archive cannot fill the disk.
constexpr int64_t ZipMemberLimit = int64_t(1) << 30;

// A member name that stays inside its target: not empty, not absolute ("/",
// "\" or a drive letter first) and without a ".." component.
bool isSafeMemberName(const std::string& name);

// Adds the file's bytes to the archive under memberName (replacing a member
// of that name), creating the archive when missing; with a password the
// member is encrypted. The new archive is written beside the old one, read
// back and compared with the file, and only then put in its place: on any
// failure the previous archive (or its absence) stays as it was.
ZipStatus zipAddFile(const std::string& archive, const std::string& file,
                     const std::string& memberName, const std::string& password);
// The same with the member's bytes given, compressed from the buffer.
ZipStatus zipAddBytes(const std::string& archive, const std::string& data,
                      const std::string& memberName, const std::string& password);

// Checks the whole archive; fileMembers receives its number of file
// members (folder entries left out).
ZipStatus zipCheck(const std::string& archive, const std::string& password,
                   int* fileMembers = nullptr);

// Extracts the archive's one file member into a new private file (mode 0600)
// in folder, or in the temporary folder when folder is empty; outPath then
// names it and the caller deletes it. Member names play no part in where
// the bytes go. Nothing is left behind on failure. A member larger than
// limit (as the archive's directory gives it, before anything is written,
// or as its bytes turn out) is refused with TooLarge.
ZipStatus zipExtractSingle(const std::string& archive, const std::string& password,
                           const std::string& folder, std::string& outPath,
                           int64_t limit = ZipMemberLimit);

// The unpacked size of the archive's one file member as its directory
// gives it, read without unpacking anything (the bytes themselves may
// still turn out larger: zipExtractSingle holds them to its limit).
ZipStatus zipMemberSize(const std::string& archive, int64_t& size);

// Extracts every member into a new private folder under the temporary
// folder, keeping their relative paths; outFolder (with a trailing "/")
// names it and the caller removes it. Removed again on failure.
ZipStatus zipExtractAll(const std::string& archive, const std::string& password,
                        std::string& outFolder);

}  // namespace plat
