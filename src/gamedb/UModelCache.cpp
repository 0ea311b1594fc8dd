// The cache files of the unit models and unit types: their common layer
// (header, fingerprint, checksum, escaped texts) and the model lines.
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <type_traits>

#include "foundation/OrbProcUtils.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "foundation/UProfiler.h"
#include "gamedb/UModel.h"
#include "gamedb/UModelCacheFields.h"
#include "platform/Files.h"
#include "settings/USettings.h"

namespace modelcache {

namespace {

// Fields of a model line: the 124 of the original layout, the whole cost
// record and the abilities with their own values.
constexpr size_t ModelFieldCount = 126;
// Entries of the ability UID field (padded with -1).
constexpr int32_t AbilityUIDSlots = 25;

// The value passed as h lets a hash be continued: feeding the result of one call into the next
// gives the same value as hashing both pieces as one string. recordsChecksum relies on this to run
// through many lines without joining them.
uint64_t fnv1a(std::string_view s, uint64_t h = 1469598103934665603ull) {
    // Reading the bytes as unsigned char keeps those above 127 from being sign-extended, so
    // accented texts hash alike whether char is signed or not.
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The result has 16 digits, padded with zeros, and the buffer holds one more byte for the
// terminator. The fixed width and lower case matter because ReadCache compares checksums as text,
// not as numbers.
std::string hex64(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// A line break is hashed after each record, so the checksum covers where records end as well as
// their bytes: "ab", "c" and "a", "bc" give different hash input. The order of the records counts
// too.
uint64_t recordsChecksum(const plat::TStringList& records) {
    uint64_t h = fnv1a("records");
    for (const std::string& line : records.Lines()) {
        h = fnv1a(line, h);
        h = fnv1a("\n", h);
    }
    return h;
}

// Returns -1 for anything that is not a hex digit. Lower case is accepted as well, although
// EncodeText writes upper case.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// Escapes the characters that structure a cache file, so that a text can stand inside a field, a
// bar-separated list or a line without ending it. '%' itself is escaped to keep decoding
// unambiguous. "A&B" becomes "A%26B": '&' is 0x26, so the high half gives '2' and the low half
// '6'. Other bytes pass unchanged.
std::string EncodeText(const std::string& text) {
    if (text.empty()) return "NULL";
    // The bare word NULL stands for an empty text, so a text that really reads NULL gets its first
    // letter escaped (0x4E is 'N'). Without this it would come back empty.
    if (text == "NULL") return "%4EULL";
    std::string out;
    out.reserve(text.size() + 8);
    static constexpr const char* digits = "0123456789ABCDEF";
    for (char c : text) {
        if (c == '%' || c == '&' || c == '|' || c == '\r' || c == '\n') {
            const auto u = static_cast<unsigned char>(c);
            out += '%';
            out += digits[u >> 4];
            out += digits[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

// The inverse of EncodeText. An empty field is refused, since an empty text is written as NULL,
// and so is a raw separator or line break, which the encoder would have escaped. On false, out may
// hold the part decoded so far.
bool DecodeText(std::string_view field, std::string& out) {
    out.clear();
    if (field.empty()) return false;
    if (field == "NULL") return true;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '&' || c == '|' || c == '\r' || c == '\n') return false;
        if (c != '%') {
            out += c;
            continue;
        }
        // Both digits must lie inside the field. In "%4" the '%' is at 0 and the size is 2, so 0 +
        // 2 >= 2 refuses it; "%41" has size 3 and passes.
        if (i + 2 >= field.size()) return false;
        const int hi = hexValue(field[i + 1]), lo = hexValue(field[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        // Skips the two digits; the loop's own increment then steps past the '%'.
        i += 2;
    }
    return true;
}

// The whole text must be one number: blanks, a leading '+', trailing characters and values beyond
// 32 bits all give false. For "12x" the conversion stops at 'x', so p differs from e, yet out has
// already been set to 12; use out only after true.
bool ParseInt(std::string_view text, int32_t& out) {
    if (text.empty()) return false;
    const char* b = text.data();
    const char* e = b + text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

// Each number is closed by a bar, so "1|2|" gives 1 and 2, while "1|2" and "1||2|" are refused.
// NULL is the empty list. On false, out may keep the numbers read before the bad one.
bool ParseIntList(std::string_view text, std::vector<int32_t>& out) {
    out.clear();
    if (text == "NULL") return true;
    // The closing bar guarantees that the find in the loop succeeds, so bar + 1 never starts from
    // npos.
    if (text.empty() || text.back() != '|') return false;
    size_t start = 0;
    while (start < text.size()) {
        const size_t bar = text.find('|', start);
        int32_t v;
        if (!ParseInt(text.substr(start, bar - start), v)) return false;
        out.push_back(v);
        start = bar + 1;
    }
    return true;
}

// Cuts a line into fields that each end in '&'; "a&&" gives "a" and an empty field. The fields are
// views into line, so the caller must keep that string alive and unchanged while using them.
bool SplitLine(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    if (line.empty() || line.back() != '&') return false;
    size_t start = 0;
    while (start < line.size()) {
        const size_t amp = line.find('&', start);
        fields.push_back(line.substr(start, amp - start));
        start = amp + 1;
    }
    return true;
}

// Builds a text that names everything the cache depends on and hashes it, so a change in any
// listed size, time, name, count or setting gives another fingerprint and ReadCache calls the
// cache stale. The text follows the order of files, so saving and loading must list them in the
// same order.
std::string Fingerprint(const std::string& kind, const std::string& folder,
                        const std::vector<std::string>& files, const std::string& extra) {
    std::string text = "ORB " + kind + " cache v" + std::to_string(FormatVersion) + "\n";
    // The listed names are the names on disk: below the folder, resolved
    // once, each file is looked at directly.
    auto addFile = [&](const std::string& path, const std::string& base,
                       const std::filesystem::path& resolvedBase) {
        // A name below the base enters the text without the base, so the folder's own location
        // does not affect the fingerprint. Other names enter in full.
        const bool below = path.compare(0, base.size(), base) == 0;
        std::string rel = below ? path.substr(base.size()) : path;
        int64_t size = -1, time = -1;
        if (below && !resolvedBase.empty()) {
            // The separators are turned and the leading ones dropped because joining a filesystem
            // path with an absolute one discards the left side: the base would be lost.
            std::string native = rel;
            std::replace(native.begin(), native.end(), '\\', '/');
            while (!native.empty() && native.front() == '/') native.erase(0, 1);
            // One look at the file; its time counted as the file clock
            // counts it, as the cache files have always recorded it.
            int64_t ns = -1;
            if (plat::fileSizeAndTime((resolvedBase / native).string(), size, ns)) {
                using namespace std::chrono;
                // The system time is converted to the epoch and tick of the file clock; recording
                // the nanoseconds directly would change the text and so the fingerprint of
                // unchanged files.
                time = static_cast<int64_t>(
                    file_clock::from_sys(sys_time<nanoseconds>(nanoseconds(ns)))
                        .time_since_epoch()
                        .count());
            }
        }
        // Size still at -1 means that the direct look was skipped or found nothing, so the path is
        // tried as given.
        if (size < 0) plat::fileSizeAndTime(path, size, time);
        text += rel + "|" + std::to_string(size) + "|" + std::to_string(time) + "\n";
    };
    // An empty path for a folder that does not exist makes addFile skip the direct look and go
    // straight to the path as given.
    auto resolved = [](const std::string& folder) {
        const std::string r = plat::resolvePath(folder);
        return plat::directoryExists(r) ? std::filesystem::path(r) : std::filesystem::path();
    };
    text += "files " + std::to_string(files.size()) + "\n";
    const std::filesystem::path base = resolved(folder);
    for (const std::string& f : files) addFile(f, folder, base);
    // The aliases replaced in the values.
    const std::string aliases = GlobVar().AliasesPath;
    plat::TStringList aliasFiles;
    // With no alias folder set, the pattern would begin at the root; the list stays empty instead.
    if (!aliases.empty())
        SplitToListBySet(ListFiles(aliases + "\\*.ini", false), aliasFiles, "\r\n", true);
    // The number of loaded aliases is taken at the moment of the call, so the aliases must be in
    // the same state when a cache is stored and when it is looked up, or the fingerprints differ.
    text += "aliases " + std::to_string(aliasFiles.Count()) + " " +
            std::to_string(TFileParser::AliasCount()) + "\n";
    const std::filesystem::path aliasBase =
        aliases.empty() ? std::filesystem::path() : resolved(aliases);
    for (const std::string& f : aliasFiles.Lines()) addFile(f, aliases, aliasBase);
    text += extra;
    // The form is 16 hex digits, a dash and the file count. It holds no '&' and can therefore be a
    // header field as it is.
    return hex64(fnv1a(text)) + "-" + std::to_string(files.size());
}

// Checks run from the header to the contents, and the first failure sets both the state and the
// reason. Stale means a well-formed header of another format or fingerprint; Damaged means
// contents that cannot be used. Records are left filled only when the result is Valid; Missing
// gives no reason.
TCacheState ReadCache(const std::string& path, const std::string& magic,
                      const std::string& fingerprint, plat::TStringList& records,
                      std::string& reason) {
    records.Clear();
    reason.clear();
    if (!plat::fileExists(path)) return TCacheState::Missing;
    std::string data;
    if (!plat::readFile(path, data)) {
        reason = "it cannot be read";
        return TCacheState::Damaged;
    }
    std::vector<std::string> lines = plat::splitLines(data);
    std::vector<std::string_view> header;
    // The five fields are magic, version, record count, fingerprint and checksum, in the order
    // WriteCache puts them.
    if (lines.empty() || !SplitLine(lines[0], header) || header.size() != 5 || header[0] != magic) {
        reason = "it is not a cache of this program";
        return TCacheState::Damaged;
    }
    int32_t version = 0, count = 0;
    if (!ParseInt(header[1], version) || version != FormatVersion) {
        reason = "it has another format";
        return TCacheState::Stale;
    }
    // Tested before the count and the checksum, so an outdated file is reported as stale even if
    // its records are damaged too.
    if (header[3] != fingerprint) {
        reason = "its sources or settings have changed";
        return TCacheState::Stale;
    }
    if (!ParseInt(header[2], count) || count <= 0) {
        reason = "it holds no records";
        return TCacheState::Damaged;
    }
    // WriteCache closes every record with a line break, so any other ending means the file was cut
    // inside its last line. A cut exactly between two lines passes here and is caught by the count
    // below.
    if (data.size() < 2 || data.compare(data.size() - 2, 2, "\r\n") != 0) {
        reason = "it is truncated";
        return TCacheState::Damaged;
    }
    // The header is one of the lines: 3 records make 4 lines. The cast is sound because count is
    // already known to be positive.
    if (static_cast<size_t>(count) != lines.size() - 1) {
        reason = "its record count does not match its header";
        return TCacheState::Damaged;
    }
    // The records are moved out from the second line on. The header line must stay in place,
    // because the header fields are views into it and the checksum is compared with one of them
    // next.
    records.Lines().assign(std::make_move_iterator(lines.begin() + 1),
                           std::make_move_iterator(lines.end()));
    if (hex64(recordsChecksum(records)) != header[4]) {
        records.Clear();
        reason = "its records do not match their checksum";
        return TCacheState::Damaged;
    }
    return TCacheState::Valid;
}

// An empty list is refused, as ReadCache would reject a count of 0. The records must hold no line
// breaks, since each would be read back as an extra line; EncodeText escapes them in texts.
bool WriteCache(const std::string& path, const std::string& magic, const std::string& fingerprint,
                const plat::TStringList& records) {
    if (records.Count() == 0) return false;
    std::string data = magic + "&" + std::to_string(FormatVersion) + "&" +
                       std::to_string(records.Count()) + "&" + fingerprint + "&" +
                       hex64(recordsChecksum(records)) + "&\r\n";
    // Adds up the final length, two bytes per line for the break, so that the string is allocated
    // once.
    size_t size = data.size();
    for (const std::string& line : records.Lines()) size += line.size() + 2;
    data.reserve(size);
    for (const std::string& line : records.Lines()) {
        data += line;
        data += "\r\n";
    }
    return plat::writeFileAtomic(path, data);
}

// A missing cache is no event worth a message, so it is passed over in silence, as is a valid one.
void LogCacheIgnored(const char* tag, const std::string& cacheName, TCacheState state,
                     const std::string& reason) {
    if (state == TCacheState::Missing || state == TCacheState::Valid) return;
    AddToLog({tag, cacheName + " ignored, rebuilt from the definition files:", reason},
             state == TCacheState::Damaged ? 1 : 0, loPadFirst, MainChannel);
}

// Returns the number of record lines, or -1 when the caller has to get its data elsewhere, which
// includes a missing file. Zero does not occur, because ReadCache accepts no empty cache.
int32_t LoadRecords(
    const char* tag, const std::string& folder, const std::string& cacheName,
    const std::string& magic, const std::string& fingerprint,
    const std::function<bool(const plat::TStringList&, std::string*)>& unserialize) {
    plat::TStringList records;
    std::string reason;
    const TCacheState state =
        ReadCache(folder + "\\" + cacheName, magic, fingerprint, records, reason);
    if (state != TCacheState::Valid) {
        LogCacheIgnored(tag, cacheName, state, reason);
        return -1;
    }
    // Records can match their checksum and still not fit the field table; that is logged as
    // damage, with the reason unserialize gives.
    if (!unserialize(records, &reason)) {
        LogCacheIgnored(tag, cacheName, TCacheState::Damaged, reason);
        return -1;
    }
    return records.Count();
}

// An empty record list also ends in the warning, because WriteCache returns false for it.
bool StoreRecords(const char* tag, const char* what, const std::string& folder,
                  const std::string& cacheName, const std::string& magic,
                  const std::string& fingerprint, const plat::TStringList& records) {
    const std::string path = folder + "\\" + cacheName;
    if (WriteCache(path, magic, fingerprint, records)) return true;
    AddToLog({tag, std::string("The ") + what + " cache could not be written:", path}, lsWarning,
             loPadFirst, MainChannel);
    return false;
}

std::string ResolveDisplayText(const std::string& text, int32_t language) {
    // Text without a '$' is returned as it is, before the language test, so its accents stay even
    // for languages 4 and 6.
    if (text.find('$') == std::string::npos) return text;
    std::string resolved = TFileParser::GetAlias(text, false);
    return language == 4 || language == 6 ? StripAccents(resolved) : resolved;
}

// Lists the settings and ability values that must match for a stored model cache to be used. The
// ability definitions have to be loaded before this is called, and in the same order each time. An
// ability with UID 7, level 1, rate 0 and 3 uses adds "7|1|0|3".
std::string ModelsFingerprintExtra() {
    const TSettings& s = Settings();
    std::string extra = "Language " + std::to_string(s.Language) + "\nAdvCbt " +
                        (s.mdlAdvCbtDataSet ? "1" : "0") + "\nAbilities " +
                        std::to_string(AbiDefs().Count()) + "\n";
    for (int32_t i = 0; i < AbiDefs().Count(); ++i) {
        const TAbiDef* d = AbiDefs().At(i);
        extra += std::to_string(d->UID) + "|" + std::to_string(d->Level) + "|" +
                 std::to_string(d->ProgRate) + "|" + std::to_string(d->MaxUse) + "\n";
    }
    return extra;
}

}  // namespace modelcache

namespace {

using modelcache::TFieldReader;
using modelcache::TFieldWriter;

// The index order here is the order in the file, and modelFields reads it back by the same index.
// If AssetCount changes, older lines fail the reader's length check.
std::array<int32_t, AssetCount> assetsToArray(const TAssets& a) {
    std::array<int32_t, AssetCount> out{};
    for (int32_t i = 0; i < AssetCount; ++i) out[static_cast<size_t>(i)] = a[i];
    return out;
}

// Band after band: value k of band i lands at i * BandValueCount + k. The reading branch of
// modelFields uses the same formula, so both must change together.
std::array<int32_t, BandCount * BandValueCount> bandsToArray(const TCombatBands& b) {
    std::array<int32_t, BandCount * BandValueCount> out{};
    for (int32_t i = 0; i < BandCount; ++i)
        for (int32_t k = 0; k < BandValueCount; ++k)
            out[static_cast<size_t>(i * BandValueCount + k)] = b[i][k];
    return out;
}

// The abilities with their own values: UID|Level|ProgRate|MaxUse| each.
std::string abilitiesText(const TModel& m) {
    // NULL is needed here because ParseIntList refuses an empty field.
    if (m.Abilities.empty()) return "NULL";
    std::string out;
    for (const auto& a : m.Abilities)
        out += std::to_string(a->AbilityUID) + "|" + std::to_string(a->Level) + "|" +
               std::to_string(a->ProgRate) + "|" + std::to_string(a->MaxUse) + "|";
    return out;
}

bool abilitiesFromText(std::string_view text, TModel& m) {
    std::vector<int32_t> v;
    // Four numbers make one ability, so 8 give two and 6 are refused. NULL gives none and passes.
    // The model's abilities are touched only after this test.
    if (!modelcache::ParseIntList(text, v) || v.size() % 4 != 0) return false;
    m.Abilities.clear();
    for (size_t i = 0; i < v.size(); i += 4) {
        auto a = std::make_unique<TAbiModel>();
        a->AbilityUID = v[i];
        a->Level = v[i + 1];
        a->ProgRate = v[i + 2];
        a->MaxUse = v[i + 3];
        m.Abilities.push_back(std::move(a));
    }
    return true;
}

// The first 25 ability UIDs, "-1" filling the rest (the original field 95).
std::string abilityUIDsText(const TModel& m) {
    std::string out;
    int32_t n = 0;
    for (const auto& a : m.Abilities) {
        out += std::to_string(a->AbilityUID) + "|";
        ++n;
    }
    // A model with 3 abilities gets 22 fillers here.
    for (; n < modelcache::AbilityUIDSlots; ++n) out += "-1|";
    return out;
}

// The fields of a model line, in their order. M is TModel (reading) or
// const TModel (writing); V is the reader or the writer.
template <class M, class V>
void modelFields(M& m, V& v) {
    // This order is the file format. Adding or removing a field must go with ModelFieldCount, and
    // any change of order or meaning with FormatVersion: two swapped integer fields would still
    // parse, and old files would load with the values exchanged.
    v.Int(m.UID);
    v.Int(m.Kind);
    v.Text(m.Name);
    v.Text(m.Text);
    v.Int(m.Domain);
    v.Text(m.ImageID);
    v.Text(m.Portrait);
    v.Text(m.ShortName);
    // One call covers four fields, the lowest byte first: 0x00112233 is written as 51, 34, 17 and
    // 0. The reader refuses a byte outside 0 to 255.
    v.Color(m.Color);  // 9 .. 12
    v.Text(m.NationTag);
    v.Text(m.Sound_FactionTag);
    v.Text(m.Attributes);
    v.Int(m.OffFire);
    v.Int(m.DefFire);
    v.Int(m.Initiative);
    v.Int(m.Range);
    v.Int(m.ROF);
    v.Int(m.Protection);
    v.Int(m.TQ);
    v.Int(m.Assault);
    v.Int(m.Police);
    v.Int(m.Patrol);
    v.Int(m.Evasion);
    v.Int(m.Hits);
    v.Int(m.MenPerHit);
    v.Int(m.GunsPerHit);
    v.Int(m.HorsesPerHit);
    v.Int(m.PlanesPerHit);
    v.Int(m.ArmouredPerHit);
    v.Int(m.VehiclesPerHit);
    v.Int(m.HitsPerShip);
    v.Int(m.Cohesion);
    v.Int(m.CohMove);
    v.Int(m.AtrMove);
    v.Int(m.DmgDone);
    v.Int(m.AsltDmgDone);
    v.Int(m.CohDone);
    v.Int(m.AsltCohDone);
    v.Int(m.TargetType);
    v.Int(m.Blockade);
    v.Int(m.HomeArea);
    v.Int(m.CbtSignature);
    v.Int(m.BaseCohLoss);
    v.Int(m.BaseAttrition);
    v.Flag(m.WindGauge);
    v.Int(m.MoveType);
    v.Int(m.MoveRatio);
    v.Int(m.DetectLand);
    v.Int(m.DetectSea);
    v.Int(m.HideValue);
    v.Flag(m.IsSupport);
    v.Int(m.Weight);
    v.Int(m.ProgRate);
    v.Flag(m.SpareFlag);
    v.Int(m.TechUpg);
    v.Int(m.TrainUpg);
    v.Int(m.SubType);
    v.Int(m.Family);
    v.Int(m.VPValue);
    v.Int(m.POLValue);
    v.Int(m.CapturePerc);
    v.Int(m.LeaderRank);
    v.Int(m.Seniority);
    v.Int(m.CombatDeathChance);
    v.Int(m.DeathChance);
    v.Int(m.DeathChanceInc);
    v.Int(m.DeathBySicknessThresold);
    v.Flag(m.LandLeader);
    v.Flag(m.NavalLeader);
    // Holds the place so that later fields keep their numbers; the reader steps over it without
    // checking the value.
    v.Constant("0");  // 73: a flag no model sets
    v.Int(m.Strategic);
    v.Int(m.Offensive);
    v.Int(m.Defensive);
    v.Text(m.Title);
    v.Int(m.GenPromotable);
    v.Flag(m.CanBeGHQStack);
    v.Flag(m.CanBeHQStack);
    v.Int(m.SupplyUsage);
    v.Int(m.PowerUsage);
    v.Int(m.AmmoUsage);
    v.Int(m.SupplyStore);
    v.Int(m.PowerStore);
    v.Int(m.AmmoStore);
    v.Flag(m.ShareSupply);
    v.Int(m.SupHitPen);
    v.Int(m.SupMovePen);
    v.Int(m.SupCbtPen);
    v.Int(m.AIRole_Raider);
    v.Int(m.AIRole_Skirmisher);
    v.Int(m.SpareValue);
    // 94, 95: the cost list and the ability UIDs, rebuilt from 125 and 126.
    v.Informative([&] { return m.CostList.Serialize(); });
    // The reader skips this field and never calls the lambda, so editing it in a file does not
    // alter the model's abilities.
    v.Informative([&] { return abilityUIDsText(m); });
    // 96: the bands; 97: the custom names.
    if constexpr (std::is_const_v<M>) {
        v.Ints(bandsToArray(m.CombatBands));
    } else {
        // The reader needs an array to fill. If the field is malformed the zeros are copied into
        // the model, but the reader is then marked as failed and ReadLines discards the model.
        std::array<int32_t, BandCount * BandValueCount> bands{};
        v.Ints(bands);
        for (int32_t i = 0; i < BandCount; ++i)
            for (int32_t k = 0; k < BandValueCount; ++k)
                m.CombatBands[i][k] = bands[static_cast<size_t>(i * BandValueCount + k)];
    }
    v.Names(m.CustomNames);
    v.Text(m.Generation);
    v.Text(m.TechUpgCost);
    v.Int(m.TechLevel);
    v.Int(m.AirCombat);
    v.Int(m.AirRecon);
    v.Int(m.AirSpotting);
    v.Int(m.AirBombing);
    v.Int(m.AirTacRange);
    v.Int(m.AirStratRange);
    v.Int(m.AirMissionNb);
    v.Int(m.AIAffinity);
    v.Text(m.DateIn);
    v.Text(m.DateOut);
    v.Int(m.natoSize);
    v.Text(m.ProvLeaderTag);
    v.Int(m.SoundRangedRare);
    v.Int(m.SoundRangedCmn);
    v.Int(m.SoundCloseRare);
    v.Int(m.SoundCloseCmn);
    v.Int(m.SoundDamaged);
    v.Int(m.SoundDestroyed);
    v.Int(m.FirstShockCoeff);
    v.Int(m.UpkeepCoeff);
    v.Int(m.Penetration);
    v.Text(m.CounterName);
    v.Flag(m.NoPortraitUsage);
    v.Int(m.RplUsage);
    // 125: the whole cost record (Supply, Ammo and Power included);
    // 126: the abilities with their own level, rate and uses.
    if constexpr (std::is_const_v<M>) {
        v.Ints(assetsToArray(m.Cost));
        // The writer has no Parse, so Informative writes the field that the other branch reads
        // with Parse. Both take exactly one field, which keeps the two directions in step.
        v.Informative([&] { return abilitiesText(m); });
    } else {
        std::array<int32_t, AssetCount> cost{};
        v.Ints(cost);
        for (int32_t i = 0; i < AssetCount; ++i) m.Cost[i] = cost[static_cast<size_t>(i)];
        v.Parse([&](std::string_view text) { return abilitiesFromText(text, m); });
    }
}

}  // namespace

void TModels::Serialize(plat::TStringList& lines) const {
    modelcache::WriteLines(*this, lines, [](const TModel& m, TFieldWriter& w) {
        // The error is only logged; the model is still written, so the record count equals the
        // number of models.
        if (m.GetImageID() == "InvalidBitmap.bmp")
            AddToLog({"Model", m.UID, m.Name, "has an invalid bitmap"}, lsError, loPadFirst,
                     MainChannel);
        modelFields(m, w);
    });
}

bool TModels::Unserialize(const plat::TStringList& lines, std::string* reason) {
    // Cleared before ReadLines starts adding models, so it is already off for the first one.
    VerifyUIDs = false;
    // On failure the list is left empty. The line number in the reason counts records from 1, so
    // record 1 is the second line of the file, after the header.
    return modelcache::ReadLines(*this, lines, modelcache::ModelFieldCount, "model", reason,
                                 [](TModel& m, TFieldReader& r) { modelFields(m, r); });
}
