// Text helpers shared by the readers of the world files: the key = value
// lines of one region or area record looked up without regard to case, and
// the tagged records of a file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace worldtext {

// The key = value lines of one record. Keys are the trimmed text before the
// first "=", matched without regard to ASCII case; the first line of a key
// counts. Values are the trimmed text after the "=", seen in the lines
// themselves: the lines must outlive the look-ups.
class TKeyLines {
public:
    TKeyLines() = default;
    explicit TKeyLines(const std::vector<std::string>& lines) { Assign(lines); }
    void Assign(const std::vector<std::string>& lines);

    bool Has(std::string_view key) const;
    // The value, or the default when the key is absent.
    std::string Value(std::string_view key, const std::string& defaultValue = {}) const;
    // The value, nullptr when the key is absent.
    const std::string_view* Find(std::string_view key) const;
    // The value of a numbered key: base + number in decimal.
    const std::string_view* FindNumbered(std::string_view base, int32_t number) const;

private:
    std::unordered_map<std::string, std::string_view> values_;
};

// The records of a list of lines as the tagged-record reader finds them:
// record n runs from the n-th line beginning with the start tag (trimmed,
// without regard to case) to the first line at or after it beginning with
// the end tag, both included. The records end at the first one without an
// end tag.
std::vector<std::vector<std::string>> TaggedRecords(const std::vector<std::string>& lines,
                                                    const std::string& startTag,
                                                    const std::string& endTag);

// The words of a "|"-separated text: runs of "|" count as one, each word
// trimmed.
std::vector<std::string> Words(std::string_view text, char separator = '|');
// The same as views into the text, without copying: at most max words go
// into out; returns their number.
size_t WordViews(std::string_view text, std::string_view* out, size_t max, char separator = '|');
// A word as an integer: digits and "-" only (one leading minus), else the
// default.
int32_t IntOfView(std::string_view text, int32_t defaultValue);
// A word as an integer: digits and "-" only, else the default (the shared
// tolerant reader).
int32_t IntOf(const std::string& text, int32_t defaultValue);
// v x percent / 100 rounded, halves to even (32-bit product).
int32_t Scaled(int32_t v, int32_t percent);

}  // namespace worldtext
