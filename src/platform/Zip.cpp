/*
 * Reads, checks, unpacks and extends zip archives, with libzip doing the reading and the changes
 * to existing archives, while a new archive is laid out byte by byte here. The reading functions
 * share one path: openChecked opens the file, listMembers refuses the archive if a name is unsafe,
 * and readMember streams a member to a callback that discards, writes or compares the bytes.
 * Adding a member works on a private copy that is read back through the same functions before a
 * rename puts it in place. Failures travel as ZipStatus values, and files made along the way are
 * removed before such a value is returned.
 */
#include "platform/Zip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/Files.h"

namespace plat {
namespace {

// Discards rather than closes, so leaving a function early never writes pending changes to the
// archive.
struct ZipDiscard {
    void operator()(zip_t* z) const {
        if (z) zip_discard(z);
    }
};
using ZipPtr = std::unique_ptr<zip_t, ZipDiscard>;

// Only a missing file and trouble with reading or memory get their own status; other libzip codes,
// such as a failed consistency check, say that the content is no usable archive.
ZipStatus openFailure(int err) {
    switch (err) {
        case ZIP_ER_NOENT:
            return ZipStatus::Missing;
        case ZIP_ER_OPEN:
        case ZIP_ER_READ:
        case ZIP_ER_SEEK:
        case ZIP_ER_MEMORY:
            return ZipStatus::ReadFailed;
        default:
            return ZipStatus::NotAnArchive;
    }
}

// Sets status on every path, and a null result goes with a status other than Ok. ZIP_CHECKCONS
// makes libzip compare the archive's headers with each other while opening, which plain opening
// does not do.
ZipPtr openChecked(const std::string& real, int flags, ZipStatus& status) {
    if (!fileExists(real)) {
        status = ZipStatus::Missing;
        return nullptr;
    }
    int err = 0;
    zip_t* z = zip_open(real.c_str(), flags | ZIP_CHECKCONS, &err);
    status = z ? ZipStatus::Ok : openFailure(err);
    return ZipPtr(z);
}

// Members are read by index rather than by name, so two entries with the same name stay distinct.
struct Member {
    zip_uint64_t index;
    std::string name;
    bool isFolder;
};

// Every member with its name checked.
ZipStatus listMembers(zip_t* z, std::vector<Member>& out) {
    out.clear();
    zip_int64_t n = zip_get_num_entries(z, 0);
    if (n < 0) return ZipStatus::Damaged;
    for (zip_int64_t i = 0; i < n; ++i) {
        // The raw flag returns the name's bytes as stored, with no conversion to UTF-8, so the
        // check below sees the same bytes that extraction later uses.
        const char* name = zip_get_name(z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!name) return ZipStatus::Damaged;
        std::string s(name);
        if (!isSafeMemberName(s)) return ZipStatus::HostileName;
        // back() needs a name that is not empty, which the check above has ensured. Either slash
        // at the end marks a folder entry.
        bool folder = s.back() == '/' || s.back() == '\\';
        out.push_back({static_cast<zip_uint64_t>(i), s, folder});
    }
    return ZipStatus::Ok;
}

// Traditional encryption checks a password against one byte only, so about
// one wrong password in 256 opens the member and fails later as bad data:
// for an encrypted member that failure is reported as the wrong password.
ZipStatus readFailure(int code, bool encrypted = false) {
    if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD) return ZipStatus::WrongPassword;
    if (encrypted && (code == ZIP_ER_CRC || code == ZIP_ER_ZLIB || code == ZIP_ER_COMPRESSED_DATA))
        return ZipStatus::WrongPassword;
    return ZipStatus::Damaged;
}

// Reads a member through to its end (which checks its checksum), handing
// each block to sink; sink returns false when it cannot take the bytes.
// The member's unpacked size as the archive's directory gives it.
ZipStatus memberSizeCheck(zip_t* z, zip_uint64_t index, int64_t limit) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, index, 0, &st) != 0) return ZipStatus::Damaged;
    // A size the directory does not give passes here; readMember's running total then holds the
    // member to the limit.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > static_cast<zip_uint64_t>(limit))
        return ZipStatus::TooLarge;
    return ZipStatus::Ok;
}

// Pulls the member through in blocks of at most 64 KiB, so memory use does not grow with its size.
// The declared size is tested before opening and the real one while reading, because the directory
// may understate it. The sink may already have received bytes when a failure is returned, so
// callers have to drop what they stored.
template <class Sink>
ZipStatus readMember(zip_t* z, zip_uint64_t index, const std::string& password, Sink&& sink,
                     int64_t limit = ZipMemberLimit) {
    if (const ZipStatus sized = memberSizeCheck(z, index, limit); sized != ZipStatus::Ok)
        return sized;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, index, 0, &st) != 0) return ZipStatus::Damaged;
    // A member encrypted by a method libzip cannot decrypt is refused here:
    // opening it with a password leaks what libzip built for it.
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE &&
        !zip_encryption_method_supported(st.encryption_method, 0))
        return ZipStatus::Damaged;
    const bool encrypted =
        (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    // An empty password is passed as null, meaning none was given; an encrypted member then fails
    // to open and is reported as WrongPassword.
    zip_file_t* f =
        zip_fopen_index_encrypted(z, index, 0, password.empty() ? nullptr : password.c_str());
    if (!f) {
        // There is no member handle to ask, so the code comes from the archive handle, and it must
        // be read before it is cleared.
        int code = zip_error_code_zip(zip_get_error(z));
        zip_error_clear(z);
        return readFailure(code);
    }
    std::vector<char> buf(1 << 16);
    int64_t total = 0;
    ZipStatus result = ZipStatus::Ok;
    for (;;) {
        zip_int64_t k = zip_fread(f, buf.data(), buf.size());
        if (k < 0) {
            result = readFailure(zip_error_code_zip(zip_file_get_error(f)), encrypted);
            break;
        }
        if (k == 0) break;
        // The block is counted before the sink sees it, so the sink never gets more than limit
        // bytes. With a limit of 100000 and full blocks, the first 65536 bytes pass, and the
        // second block brings the total to 131072 and is refused.
        total += k;
        if (total > limit) {
            result = ZipStatus::TooLarge;
            break;
        }
        if (!sink(buf.data(), static_cast<size_t>(k))) {
            result = ZipStatus::WriteFailed;
            break;
        }
    }
    int closed = zip_fclose(f);
    // Closing can report an error of its own, but it must not replace an earlier, more exact
    // status.
    if (result == ZipStatus::Ok && closed != 0) result = readFailure(closed, encrypted);
    return result;
}

// write may accept fewer bytes than asked, so the pointer and the count move on by what was taken
// until nothing is left.
bool writeAllFd(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// Keeps the trailing slash: "/a/b.zip" gives "/a/" and "b.zip" gives "./". zipAddBytes puts its
// working copy there because rename cannot cross file systems.
std::string folderOf(const std::string& realPath) {
    size_t p = realPath.find_last_of('/');
    return p == std::string::npos ? std::string("./") : realPath.substr(0, p + 1);
}

// A new file only this process can read, in folder; -1 when none can be made.
int makePrivateFile(const std::string& folder, std::string& path) {
    std::string tmpl = folder;
    if (tmpl.empty() || tmpl.back() != '/') tmpl += '/';
    tmpl += ".orbzip-XXXXXX";
    // mkostemp overwrites the X characters in place, so it needs a writable, terminated buffer;
    // the finished name is copied to path only on success.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!fileOperationAllowed()) return -1;
    int fd = ::mkostemp(buf.data(), O_CLOEXEC);
    if (fd >= 0) path.assign(buf.data());
    return fd;
}

// A new archive of one member, made here rather than by libzip so that the
// same file gives the same bytes every time: the member's time is fixed
// (1 January 1980, the first time the format can hold) and the twelve
// bytes that open a traditionally encrypted member, which libzip draws at
// random, are derived from the member's own checksum and size. Deflated.
bool buildSingleArchive(const std::string& data, const std::string& name,
                        const std::string& password, uLong crc, std::string& out) {
    // compressBound gives the worst case for deflated data, so the single deflate call below has
    // room to finish, even for data that does not shrink.
    std::string packed(compressBound(static_cast<uLong>(data.size())) + 64, '\0');
    z_stream zs{};
    // The negative window size asks for raw deflate data without zlib's header and trailer, which
    // is the form a zip member holds.
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(packed.data());
    zs.avail_out = static_cast<uInt>(packed.size());
    const int rc = deflate(&zs, Z_FINISH);
    packed.resize(zs.total_out);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) return false;
    const bool encrypt = !password.empty();
    if (encrypt) {
        const z_crc_t* table = get_crc_table();
        // The three keys start from constants fixed by the format and are then changed by every
        // byte of the password, the header and the data, in that order. A reader repeats the same
        // steps, so changing the order or a constant makes the member unreadable.
        uint32_t k0 = 0x12345678u, k1 = 0x23456789u, k2 = 0x34567890u;
        auto update = [&](uint8_t c) {
            k0 = table[(k0 ^ c) & 0xffu] ^ (k0 >> 8);
            k1 = (k1 + (k0 & 0xffu)) * 134775813u + 1u;
            k2 = table[(k2 ^ (k1 >> 24)) & 0xffu] ^ (k2 >> 8);
        };
        auto crypt = [&](uint8_t c) {
            // The mask byte comes from the keys as they stand before this byte; only then do the
            // keys take in the plain byte, not the encrypted one. Decryption depends on this
            // order.
            const uint32_t t = (k2 | 2u) & 0xffffu;
            const uint8_t out = static_cast<uint8_t>(c ^ (((t * (t ^ 1u)) >> 8) & 0xffu));
            update(c);
            return out;
        };
        for (char c : password) update(static_cast<uint8_t>(c));
        std::string head(12, '\0');
        // The filler bytes depend on nothing but the checksum and the size, which is what makes
        // the output repeatable. Unsigned arithmetic wraps here by design.
        uint32_t x =
            static_cast<uint32_t>(crc) ^ (static_cast<uint32_t>(data.size()) * 2654435761u);
        for (int i = 0; i < 11; ++i) {
            x = x * 1103515245u + 12345u;
            head[i] = static_cast<char>(x >> 16);
        }
        // The last header byte is the top byte of the checksum, against which a reader tests the
        // password: a checksum of 0xCBF43926 gives 0xCB.
        head[11] = static_cast<char>((crc >> 24) & 0xffu);
        std::string enc;
        enc.reserve(head.size() + packed.size());
        // The header must be encrypted before the data, since both run through one continuing key
        // state. The result is 12 bytes longer than the deflated data, and the compressed size
        // written below includes them.
        for (char c : head) enc.push_back(static_cast<char>(crypt(static_cast<uint8_t>(c))));
        for (char c : packed) enc.push_back(static_cast<char>(crypt(static_cast<uint8_t>(c))));
        packed.swap(enc);
    }
    // Zip numbers are stored low byte first, so 0x04034b50 comes out as 50 4B 03 04, the bytes
    // "PK" followed by 3 and 4.
    auto u16 = [&out](uint32_t v) {
        out.push_back(static_cast<char>(v & 0xffu));
        out.push_back(static_cast<char>((v >> 8) & 0xffu));
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xffffu);
        u16(v >> 16);
    };
    // Flag bit 0 marks an encrypted member. The date packs years since 1980, month and day, here
    // 0, 1 and 1, which gives 33.
    const uint32_t flags = encrypt ? 1u : 0u, dosTime = 0u, dosDate = (0u << 9) | (1u << 5) | 1u;
    // The local and the central header hold these fields in the same order, so both are written
    // from here and cannot disagree. It has to run after encryption, because it takes the final
    // size of packed.
    auto common = [&] {
        u16(20);  // version needed: deflate
        u16(flags);
        u16(8);  // deflated
        u16(dosTime);
        u16(dosDate);
        u32(static_cast<uint32_t>(crc));
        u32(static_cast<uint32_t>(packed.size()));
        u32(static_cast<uint32_t>(data.size()));
        u16(static_cast<uint32_t>(name.size()));
        u16(0);  // no extra field
    };
    out.clear();
    u32(0x04034b50u);
    common();
    out += name;
    out += packed;
    // The directory starts right after the member. With the 30-byte local header, a 5-byte name
    // and 100 packed bytes it starts at offset 135, and its single 46-byte entry plus the name
    // makes centralSize 51.
    const uint32_t central = static_cast<uint32_t>(out.size());
    u32(0x02014b50u);
    u16(20);  // made by: MS-DOS, version 2.0
    common();
    u16(0);  // comment
    u16(0);  // disk
    u16(0);  // internal attributes
    u32(0);  // external attributes
    u32(0);  // offset of the local header
    out += name;
    const uint32_t centralSize = static_cast<uint32_t>(out.size()) - central;
    // The closing record: two disk numbers, the entry count for this disk and in total, the
    // directory's size and offset, and an empty comment.
    u32(0x06054b50u);
    u16(0);
    u16(0);
    u16(1);
    u16(1);
    u32(centralSize);
    u32(central);
    u16(0);
    return true;
}

}  // namespace

// The switch has no default, so a compiler can warn when a new status lacks a text; the last
// return catches values outside the enum.
const char* zipStatusText(ZipStatus status) {
    switch (status) {
        case ZipStatus::Ok:
            return "no error";
        case ZipStatus::Missing:
            return "file not found";
        case ZipStatus::ReadFailed:
            return "file cannot be read";
        case ZipStatus::NotAnArchive:
            return "not a zip archive or damaged archive";
        case ZipStatus::Damaged:
            return "damaged archive member";
        case ZipStatus::WrongPassword:
            return "wrong or missing password";
        case ZipStatus::HostileName:
            return "member name leads outside the target folder";
        case ZipStatus::MemberCount:
            return "archive does not hold exactly one file";
        case ZipStatus::TooLarge:
            return "archive member too large";
        case ZipStatus::WriteFailed:
            return "file cannot be written";
    }
    return "unknown error";
}

bool isSafeMemberName(const std::string& name) {
    if (name.empty() || isSeparator(name[0])) return false;
    // Any second character ":" is refused, not only after a letter, so "1:30.mp3" fails too.
    if (name.size() >= 2 && name[1] == ':') return false;  // drive letter
    size_t start = 0;
    // Walks the name one component at a time. Only a component that is exactly ".." is refused:
    // "a/../b" fails while "a..b" passes. In "a/.." the second component runs from 2 to 4, and
    // start then becomes 5, past the length, which ends the loop.
    while (start <= name.size()) {
        size_t end = start;
        while (end < name.size() && !isSeparator(name[end])) ++end;
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

// Stops at the first failing member. The count is handed out only when every file member has
// passed, and is 0 otherwise.
ZipStatus zipCheck(const std::string& archive, const std::string& password, int* fileMembers) {
    if (fileMembers) *fileMembers = 0;
    ZipStatus status;
    ZipPtr z = openChecked(resolvePath(archive), ZIP_RDONLY, status);
    if (!z) return status;
    std::vector<Member> members;
    if ((status = listMembers(z.get(), members)) != ZipStatus::Ok) return status;
    int files = 0;
    for (const Member& m : members) {
        if (m.isFolder) continue;
        // The sink throws the bytes away; reading to the end is what makes libzip verify the
        // checksum.
        status = readMember(z.get(), m.index, password, [](const char*, size_t) { return true; });
        if (status != ZipStatus::Ok) return status;
        ++files;
    }
    if (fileMembers) *fileMembers = files;
    return ZipStatus::Ok;
}

namespace {
// The archive opened and checked, and the index of its one file member
// (folder entries left out); none, with the status, otherwise.
ZipPtr openSingle(const std::string& archive, zip_uint64_t& only, ZipStatus& status) {
    // The value of only counts solely when an archive is returned: it is overwritten for each file
    // member found, before their number is checked.
    ZipPtr z = openChecked(resolvePath(archive), ZIP_RDONLY, status);
    if (!z) return z;
    std::vector<Member> members;
    if ((status = listMembers(z.get(), members)) != ZipStatus::Ok) return nullptr;
    int files = 0;
    for (const Member& m : members)
        if (!m.isFolder) {
            only = m.index;
            ++files;
        }
    if (files != 1) {
        status = ZipStatus::MemberCount;
        return nullptr;
    }
    return z;
}
}  // namespace

ZipStatus zipExtractSingle(const std::string& archive, const std::string& password,
                           const std::string& folder, std::string& outPath, int64_t limit) {
    outPath.clear();
    ZipStatus status;
    zip_uint64_t only = 0;
    ZipPtr z = openSingle(archive, only, status);
    if (!z) return status;
    // Tested before the output file is made, so a member declared too large costs no file;
    // readMember repeats the test and also counts the real bytes.
    if ((status = memberSizeCheck(z.get(), only, limit)) != ZipStatus::Ok) return status;

    std::string target = folder.empty() ? tempFolder() : resolvePath(folder);
    std::string path;
    int fd = makePrivateFile(target, path);
    if (fd < 0) return ZipStatus::WriteFailed;
    status = readMember(
        z.get(), only, password, [fd](const char* p, size_t n) { return writeAllFd(fd, p, n); },
        limit);
    // close can be the first call to report a failed write, so its result counts, unless reading
    // has already given a status.
    if (::close(fd) != 0 && status == ZipStatus::Ok) status = ZipStatus::WriteFailed;
    if (status != ZipStatus::Ok) {
        ::unlink(path.c_str());
        return status;
    }
    // Set last, so the caller never receives the path of a file that was removed.
    outPath = path;
    return ZipStatus::Ok;
}

ZipStatus zipMemberSize(const std::string& archive, int64_t& size) {
    // Stays -1 on every failure, so it cannot be mistaken for an empty member's size of 0.
    size = -1;
    ZipStatus status;
    zip_uint64_t only = 0;
    ZipPtr z = openSingle(archive, only, status);
    if (!z) return status;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z.get(), only, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return ZipStatus::Damaged;
    // libzip's size is unsigned; a value too large for int64_t is held at the maximum instead of
    // turning negative.
    size = st.size > static_cast<zip_uint64_t>(INT64_MAX) ? INT64_MAX : int64_t(st.size);
    return ZipStatus::Ok;
}

ZipStatus zipExtractAll(const std::string& archive, const std::string& password,
                        std::string& outFolder) {
    outFolder.clear();
    ZipStatus status;
    ZipPtr z = openChecked(resolvePath(archive), ZIP_RDONLY, status);
    if (!z) return status;
    std::vector<Member> members;
    if ((status = listMembers(z.get(), members)) != ZipStatus::Ok) return status;

    // The name is joined on directly, so tempFolder() has to end with a separator.
    std::string tmpl = tempFolder() + "orbzip-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) return ZipStatus::WriteFailed;
    std::string root = std::string(buf.data()) + "/";

    for (const Member& m : members) {
        std::string rel = m.name;
        // Archives may separate folders with backslashes; turning them into slashes makes real
        // folders instead of one file with backslashes in its name.
        for (char& c : rel)
            if (c == '\\') c = '/';
        std::filesystem::path target = std::filesystem::path(root) / rel;
        std::error_code ec;
        if (m.isFolder) {
            std::filesystem::create_directories(target, ec);
            if (ec) status = ZipStatus::WriteFailed;
        } else {
            // An archive need not list its folders, or may list them after their files, so the
            // parent is made for each file.
            std::filesystem::create_directories(target.parent_path(), ec);
            // O_EXCL and O_NOFOLLOW: a second member of the same name, or
            // anything already there, is refused rather than written through.
            int fd = ec ? -1
                        : ::open(target.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0) {
                status = ZipStatus::WriteFailed;
            } else {
                status = readMember(z.get(), m.index, password,
                                    [fd](const char* p, size_t n) { return writeAllFd(fd, p, n); });
                if (::close(fd) != 0 && status == ZipStatus::Ok) status = ZipStatus::WriteFailed;
            }
        }
        // One failing member gives up the whole extraction, including members already written.
        // Since this returns, status is Ok at the start of every round.
        if (status != ZipStatus::Ok) {
            std::filesystem::remove_all(root, ec);
            return status;
        }
    }
    outFolder = root;
    return ZipStatus::Ok;
}

ZipStatus zipAddFile(const std::string& archive, const std::string& file,
                     const std::string& memberName, const std::string& password) {
    // The order matters: back() is only valid once the name is known not to be empty. A name
    // ending in a slash would make a folder entry.
    if (!isSafeMemberName(memberName) || memberName.back() == '/' || memberName.back() == '\\')
        return ZipStatus::HostileName;
    if (!fileExists(file)) return ZipStatus::Missing;
    std::string data;
    if (!readFile(file, data)) return ZipStatus::ReadFailed;
    return zipAddBytes(archive, data, memberName, password);
}

// Both branches below end with a complete archive in the working file, which is then checked the
// same way whichever branch made it. The real archive is only read until the final rename.
ZipStatus zipAddBytes(const std::string& archive, const std::string& data,
                      const std::string& memberName, const std::string& password) {
    if (!isSafeMemberName(memberName) || memberName.back() == '/' || memberName.back() == '\\')
        return ZipStatus::HostileName;
    // The limit of 1073741824 bytes also keeps the size within the 32-bit casts and header fields
    // used for a new archive.
    if (static_cast<int64_t>(data.size()) > ZipMemberLimit) return ZipStatus::TooLarge;
    // Computed once over the plain bytes: it goes into a new archive's headers and is compared
    // with the directory entry when the result is read back.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.data()),
                            static_cast<uInt>(data.size()));

    const std::string real = resolvePath(archive);
    struct stat old {};
    const bool exists = ::stat(real.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return ZipStatus::WriteFailed;

    // Work on a private copy beside the archive; the archive's name only
    // ever holds a complete, checked archive.
    std::string work;
    int fd = makePrivateFile(folderOf(real), work);
    if (fd < 0) return ZipStatus::WriteFailed;
    // Every failure after this point has to go through here, or the working file would stay behind
    // beside the archive.
    auto fail = [&work](ZipStatus s) {
        ::unlink(work.c_str());
        return s;
    };
    if (!exists) {
        std::string archiveBytes;
        const bool ok = buildSingleArchive(data, memberName, password, crc, archiveBytes) &&
                        writeAllFd(fd, archiveBytes.data(), archiveBytes.size());
        // close is called first, so the descriptor is released whether or not building and writing
        // succeeded.
        if (::close(fd) != 0 || !ok) return fail(ZipStatus::WriteFailed);
    } else {
        std::string previous;
        if (!readFile(real, previous)) {
            ::close(fd);
            return fail(ZipStatus::ReadFailed);
        }
        if (!writeAllFd(fd, previous.data(), previous.size())) {
            ::close(fd);
            return fail(ZipStatus::WriteFailed);
        }
        if (::close(fd) != 0) return fail(ZipStatus::WriteFailed);
        int err = 0;
        ZipPtr z(zip_open(work.c_str(), ZIP_CHECKCONS, &err));
        if (!z) return fail(openFailure(err));
        // The last argument 0 leaves the buffer with the caller. libzip reads it only when the
        // archive is closed, so data must stay alive and unchanged until then.
        zip_source_t* src = zip_source_buffer(z.get(), data.data(), data.size(), 0);
        if (!src) return fail(ZipStatus::WriteFailed);
        // CP437: the name's bytes are stored as they are, without the UTF-8 flag.
        zip_int64_t idx =
            zip_file_add(z.get(), memberName.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_CP437);
        // Only a successful add takes over the source; after a failure it still belongs to this
        // function and must be freed.
        if (idx < 0) {
            zip_source_free(src);
            return fail(ZipStatus::WriteFailed);
        }
        if (!password.empty() && zip_file_set_encryption(z.get(), static_cast<zip_uint64_t>(idx),
                                                         ZIP_EM_TRAD_PKWARE, password.c_str()) != 0)
            return fail(ZipStatus::WriteFailed);
        // The compression and the writing happen in this call. Success also frees the handle, so
        // it is released from the pointer below to avoid freeing it twice; after a failure the
        // pointer still owns it and discards it.
        if (zip_close(z.get()) != 0) return fail(ZipStatus::WriteFailed);
        (void)z.release();  // closed
    }

    // Read the written archive back: structure, and the member's bytes
    // through the password against the file's.
    {
        ZipStatus status;
        ZipPtr z = openChecked(work, ZIP_RDONLY, status);
        if (!z) return fail(ZipStatus::WriteFailed);
        zip_int64_t idx = zip_name_locate(z.get(), memberName.c_str(), ZIP_FL_ENC_RAW);
        if (idx < 0) return fail(ZipStatus::WriteFailed);
        zip_stat_t st;
        zip_stat_init(&st);
        // The directory entry is compared first, then the unpacked bytes, so a wrong size or
        // checksum is found without unpacking.
        if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(idx), 0, &st) != 0 ||
            st.size != data.size() || st.crc != crc)
            return fail(ZipStatus::WriteFailed);
        size_t pos = 0;
        status = readMember(z.get(), static_cast<zip_uint64_t>(idx), password,
                            [&data, &pos](const char* p, size_t n) {
                                // The length test comes first because a member that unpacks to
                                // more than data would make compare start or run beyond its end.
                                if (pos + n > data.size() || data.compare(pos, n, p, n) != 0)
                                    return false;
                                pos += n;
                                return true;
                            });
        // A member that ends early passes every block comparison, so the final position must equal
        // the full size as well.
        if (status != ZipStatus::Ok || pos != data.size()) return fail(ZipStatus::WriteFailed);
    }

    ::chmod(work.c_str(), exists ? (old.st_mode & 07777) : 0644);
    // rename swaps the name over in one step, so others see either the old archive or the new one.
    // The permissions are set before it, as the working file was created for its owner only.
    if (!fileOperationAllowed(false) || ::rename(work.c_str(), real.c_str()) != 0)
        return fail(ZipStatus::WriteFailed);
    return ZipStatus::Ok;
}

}  // namespace plat
