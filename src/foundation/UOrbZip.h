// Game files that may be stored as password-protected zip archives.
//
// An archived game file keeps the game file's own name and extension (a
// host, turn, order or replay file) and holds exactly one member: the game
// file's text under its base name with the extension ".tmp", without
// folder names, encrypted under ArchivePassword. Readers never assume the
// format: they test the file's first bytes first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/StringList.h"

// Archive-type codes of DetectArchiveType.
constexpr int32_t ArchiveNotTested = 99;  // missing or unreadable file
constexpr int32_t ArchiveNone = 0;
constexpr int32_t ArchiveZip = 1;
constexpr int32_t ArchiveRar = 2;
constexpr int32_t ArchiveAce = 3;

// The one key that every writer and reader of archived game files passes.
inline constexpr char ArchivePassword[] =
    "VLfB3r9lJ3yFJtxi64z3Ch68AcyZD0KgWu2oajj8DrGgi6uR8C5DukGB2Qhj4jf";

// By the file's signature: "PK\3\4" zip, "Rar!\x1A\x07" rar, "**ACE**" at
// offset 7 ace; 0 for any other file.
int32_t DetectArchiveType(const std::string& fileName);

// Adds the file to the archive (created when missing), encrypted when a
// password is given. Unless keepFiles, the file is deleted, but only once
// the archive has been written and read back complete. True when the file
// was added. The member is named memberName, or after the file when empty.
bool AddToZip(const std::string& fileSpec, const std::string& archiveName,
              const std::string& password, bool keepFiles,
              const std::string& memberName = std::string());

namespace UOrbZip {
// Extracts the archive's one member beside it, as the archive's name with
// the extension ".tmp" (replacing whatever had that name). True only when
// the whole archive checked out and the file is in place; otherwise logged,
// and every existing file is left as it was.
bool ExtractFromZip(const std::string& archiveName, const std::string& password);
}  // namespace UOrbZip

// The largest file a player may send: an order, turn or replay file (for
// an archive, its unpacked member). Every reader of a player's file holds
// to it.
constexpr int64_t MaxPlayerFileBytes = 64ll * 1024 * 1024;
// The largest host file (and scenario, a whole game as well) read: 256 MiB,
// nine times the host file of the largest game bench/ generates (the
// campaign's, 28 MB), room for a long game's history.
constexpr int64_t MaxHostFileBytes = 256ll * 1024 * 1024;
// The limit of a game file by its extension: a host file or a scenario
// MaxHostFileBytes, every other MaxPlayerFileBytes.
int64_t GameFileLimit(const std::string& fileName);

// Reads a file a player sent, plain or archived, into data; zipped tells
// which it was. The size is tested before a byte is read: a plain file by
// its length, an archive by its member's unpacked size in the archive's
// directory (and again as the bytes come). The member is extracted into
// the file's own folder, so that a run killed meanwhile leaves only a
// ".orbzip-" file there, which the next run removes. False, with the
// reason, when the file is refused or does not read; nothing is logged.
bool ReadPlayerFile(const std::string& fileName, std::string& data, bool& zipped,
                    std::string& reason, int64_t limit = MaxPlayerFileBytes);

// Reads a game file of any kind (a symbolic link to one too), held to its
// kind's limit (GameFileLimit); the same answers as ReadPlayerFile, and
// tooLarge tells that the refusal was for the size. The archive's member
// goes through a private temporary file.
bool ReadGameFile(const std::string& fileName, std::string& data, bool& zipped, std::string& reason,
                  bool& tooLarge);

// The error a refused game file is logged with: the file, its size and
// the limit, once, at error level (a player's file must not raise the
// several-errors question).
void LogGameFileTooLarge(const std::string& where, const std::string& fileName,
                         const std::string& reason);

// Loads a game file that may be archived into target; true when it was an
// archive. An archive is read through a private temporary file, never
// through the game folder. A file above its kind's limit is not read (the
// target stays empty) and is logged as an error; refusal, when given,
// receives why a file was not read (empty when it was).
bool LoadFromArchive(const std::string& fileName, plat::TStringList& target,
                     std::string* refusal = nullptr);
// The same into a text's bytes (target keeps its room for the next read).
bool LoadTextFromArchive(const std::string& fileName, std::string& target,
                         std::string* refusal = nullptr);
// How many lines a string list made from the text would hold (a line ends
// at CR LF, LF or a lone CR; a final line end starts no line), counted
// without making them.
size_t TextLineCount(std::string_view text);
