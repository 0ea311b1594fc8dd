#include "world/UWorldText.h"

#include <cmath>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "platform/Text.h"

namespace worldtext {

namespace {

std::string upperKey(std::string_view key) {
    return plat::asciiUpper(plat::trim(key));
}

bool beginsWithTag(const std::string& line, const std::string& upperTag) {
    const std::string t = plat::trim(line);
    return t.size() >= upperTag.size() &&
           plat::asciiUpper(t.substr(0, upperTag.size())) == upperTag;
}

}  // namespace

void TKeyLines::Assign(const std::vector<std::string>& lines) {
    values_.clear();
    values_.reserve(lines.size() * 2);
    for (const std::string& line : lines) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = upperKey(std::string_view(line).substr(0, eq));
        if (key.empty()) continue;
        values_.try_emplace(std::move(key), plat::trim(std::string_view(line).substr(eq + 1)));
    }
}

const std::string* TKeyLines::Find(std::string_view key) const {
    auto it = values_.find(upperKey(key));
    return it == values_.end() ? nullptr : &it->second;
}

const std::string* TKeyLines::FindNumbered(std::string_view base, int32_t number) const {
    std::string key = plat::asciiUpper(base);
    key += std::to_string(number);
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool TKeyLines::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

std::string TKeyLines::Value(std::string_view key, const std::string& defaultValue) const {
    const std::string* v = Find(key);
    return v ? *v : defaultValue;
}

std::vector<std::vector<std::string>> TaggedRecords(const std::vector<std::string>& lines,
                                                    const std::string& startTag,
                                                    const std::string& endTag) {
    const std::string s = plat::asciiUpper(startTag), e = plat::asciiUpper(endTag);
    std::vector<std::vector<std::string>> records;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!beginsWithTag(lines[i], s)) continue;
        std::vector<std::string> record;
        bool closed = false;
        for (size_t j = i; j < lines.size(); ++j) {
            record.push_back(lines[j]);
            if (beginsWithTag(lines[j], e)) {
                closed = true;
                break;
            }
        }
        if (!closed) break;
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<std::string> Words(std::string_view text, char separator) {
    std::vector<std::string> out;
    for (const std::string& f : SplitFieldsMerged(text, separator)) {
        std::string t = plat::trim(f);
        if (!t.empty()) out.push_back(std::move(t));
    }
    return out;
}

int32_t IntOf(const std::string& text, int32_t defaultValue) {
    return StrToIntSafe(text, true, defaultValue);
}

int32_t Scaled(int32_t v, int32_t percent) {
    if (percent == 100) return v;
    const int32_t product =
        static_cast<int32_t>(static_cast<uint32_t>(v) * static_cast<uint32_t>(percent));
    return RoundHalfEven(static_cast<double>(product) / 100.0);
}

}  // namespace worldtext
