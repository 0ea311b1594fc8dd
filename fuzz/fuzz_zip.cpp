// Archived game files (libzip): a file that may be a password-protected
// zip archive is detected, checked, extracted one member or all, and loaded
// as a game file's lines; then a file is added to it.
//
// Input: the bytes of the file.
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "foundation/UOrbZip.h"
#include "platform/Zip.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsup::QuietLog();
    fuzzsup::ClearDir();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string archive = fuzzsup::Write("Game.hst", bytes);

    DetectArchiveType(archive);
    int members = 0;
    for (const char* password : {ArchivePassword, ""}) {
        plat::zipCheck(archive, password, &members);
        std::string single;
        if (plat::zipExtractSingle(archive, password, fuzzsup::Dir(), single) ==
            plat::ZipStatus::Ok)
            plat::deleteFile(single);
        std::string all;
        if (plat::zipExtractAll(archive, password, all) == plat::ZipStatus::Ok) {
            std::error_code ec;
            std::filesystem::remove_all(all, ec);
        }
    }
    plat::TStringList lines;
    LoadFromArchive(archive, lines);
    UOrbZip::ExtractFromZip(archive, ArchivePassword);

    // A file added to what the input holds: refused or written whole.
    const std::string added = fuzzsup::Write("Turn.trn", "Turn = 1\r\n");
    AddToZip(added, archive, ArchivePassword, true);
    return 0;
}
