// The data-file parser: a data file read through the line cache with the
// aliases of an alias file, its keys, records and include lines, and the
// single-key write-back.
//
// Input: the data file, then (each after a line "%%") an alias file and up
// to six include files, named "Inc2.inc" .. "Inc7.inc" below the include
// folder ("Sub/Inc5.inc" and deeper for the later ones).
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/UFileParser.h"
#include "settings/USettings.h"

namespace {

std::vector<std::string> recordTags(const TStringList& lines) {
    std::vector<std::string> tags;
    for (const std::string& l : lines.Lines()) {
        if (tags.size() >= 4) break;
        if (l.size() < 3 || l.size() > 40 || l[0] != '{' || l[1] == '/') continue;
        size_t close = l.find('}');
        if (close == std::string::npos) continue;
        tags.push_back(l.substr(1, close - 1));
    }
    return tags;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzzsup::FreshInput(data, size);
    const std::string dir = fuzzsup::Dir();
    const std::string file = fuzzsup::Write("Data.txt", parts[0]);
    fuzzsup::Write("Aliases/A.ini", parts.size() > 1 ? parts[1] : std::string_view());
    for (size_t i = 2; i < parts.size() && i < 8; ++i) {
        std::string sub = i < 5 ? "" : i < 7 ? "Sub/" : "Sub/Deeper/";
        fuzzsup::Write("Includes/" + sub + "Inc" + std::to_string(i) + ".inc", parts[i]);
    }
    const bool lastByteOdd = size > 0 && (data[size - 1] & 1);
    Settings().MultipleAliasCheck = lastByteOdd ? 1 : 0;
    TFileParser::AliasIgnoresBlank() = !lastByteOdd;

    TFileParser::MakeAliases(dir + "Aliases");

    // Keys and values through the cache.
    const auto keys = fuzzsup::KeysOf(parts[0]);
    for (const std::string& key : keys) {
        TFileParser::KeyExists(file, key);
        TFileParser::ReadValue(file, key, "InvalidString", false);
        TFileParser::ReadValue(file, key, "", true);
        std::string target;
        TFileParser::ReadStringVar(file, key, true, target);
        TFileParser::GetParseVar(key);
        TFileParser::ResolveAlias(key);
    }
    TFileParser::PreLoad(file);
    TStringList lines;
    lines.Assign(TFileParser::GetCache());

    // Records, by number and one after the other.
    for (const std::string& tag : recordTags(lines)) {
        TStringList record;
        for (int n = 0; n < 3; ++n)
            TFileParser::ReadRecord(lines, "{" + tag + "}", "{/" + tag + "}", n, record);
        int at = 0;
        for (int guard = 0; guard < 64 && at < lines.Count(); ++guard) {
            if (!TFileParser::ReadNextRecord(lines, "{" + tag + "}", "{/" + tag + "}", at, record))
                break;
            ++at;
        }
        TFileParser::ReadFileRecord(file, "{" + tag + "}", "{/" + tag + "}", 0, record);
    }

    // The file as written, its includes expanded, then its aliases
    // replaced; and the look-up in a caller's list.
    TStringList expanded;
    expanded.LoadFromFile(file);
    TFileParser::ParseForIncludes(expanded, dir + "Includes", ".inc", lastByteOdd);
    TFileParser::ReplaceAliasesInList(expanded);
    for (size_t k = 0; k < keys.size() && k < 8; ++k)
        TFileParser::ReadListValue(expanded, keys[k], "none");

    // Write-back of a key read from the input, then the file read again.
    if (!keys.empty()) {
        TFileParser::WriteValue(file, keys.front(), keys.back(), lastByteOdd);
        TFileParser::ReadValue(file, keys.front(), "", false);
        TFileParser::WriteValue(file, "FuzzAddedKey", keys.front(), false);
    }
    return 0;
}
