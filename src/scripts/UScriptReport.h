// The lines of a script run's report, kept as the text the report file
// holds: every line followed by "\r\n" in one growing buffer, with where
// each line starts. A whole-map selection reports tens of thousands of
// lines; written straight into the buffer, a line costs no allocation of
// its own, and saving the report is writing the buffer (or its tail).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// One value of a report line, read where it stands while the line is
// written: a line of several values then costs no string per value. Takes
// the same values as TLogValue and writes them the same way. It only lives
// as the parameter of a report call, so a text it views (a temporary of the
// caller's expression among them) outlasts it.
class TReportValue {
public:
    TReportValue(const std::string& s) : kind_(Kind::Text), text_(s) {}
    TReportValue(const char* s) : kind_(Kind::Text), text_(s ? s : "") {}
    TReportValue(char c) : kind_(Kind::Text), text_(&char_, 1), char_(c) {}
    TReportValue(bool b) : kind_(Kind::Text), text_(b ? "True" : "False") {}
    TReportValue(int v) : kind_(Kind::Signed), signed_(v) {}
    TReportValue(long v) : kind_(Kind::Signed), signed_(v) {}
    TReportValue(long long v) : kind_(Kind::Signed), signed_(v) {}
    TReportValue(unsigned v) : kind_(Kind::Unsigned), unsigned_(v) {}
    TReportValue(unsigned long v) : kind_(Kind::Unsigned), unsigned_(v) {}
    TReportValue(unsigned long long v) : kind_(Kind::Unsigned), unsigned_(v) {}
    TReportValue(double v) : kind_(Kind::Float), float_(v) {}
    // A copy would view the original's character.
    TReportValue(const TReportValue&) = delete;
    TReportValue& operator=(const TReportValue&) = delete;

    void AppendTo(std::string& out) const;
    // The most characters AppendTo writes; a real's text has no fixed bound
    // and counts as more than any line buffer holds.
    size_t MaxSize() const;
    // Writes the value at `out`, which has room for MaxSize() characters;
    // returns the end of what it wrote. Not for reals.
    char* WriteTo(char* out) const;

private:
    enum class Kind : uint8_t { Text, Signed, Unsigned, Float };
    Kind kind_;
    std::string_view text_;
    char char_ = 0;
    long long signed_ = 0;
    unsigned long long unsigned_ = 0;
    double float_ = 0;
};

class TScriptReportLines {
public:
    int32_t Count() const { return static_cast<int32_t>(starts_.size()); }
    bool Empty() const { return starts_.empty(); }
    // Line i without its line break; the view lasts until the next change.
    std::string_view operator[](int32_t i) const;
    std::string_view Back() const { return (*this)[Count() - 1]; }
    void Add(std::string_view line);
    // Adds a line given with its line break ("\r\n") already at its end.
    void AddEnded(std::string_view lineAndBreak) {
        starts_.push_back(text_.size());
        text_ += lineAndBreak;
    }
    // Builds one line in place: `write` appends the line's text to the
    // buffer it is given (and nothing else); the line break follows. Returns
    // the new line, valid until the next change.
    template <class Write>
    std::string_view Build(Write&& write) {
        const size_t start = text_.size();
        write(text_);
        return closeLine(start);
    }
    // Room for `lines` more lines of `bytes` more text in all.
    void Reserve(size_t lines, size_t bytes);
    // Puts `lines` before the first line, in order.
    void InsertFront(std::initializer_list<std::string_view> lines);
    void Clear();
    // The report as its file holds it: every line followed by "\r\n".
    const std::string& Text() const { return text_; }
    // The same from line `first` on (empty past the last line).
    std::string_view TextFrom(int32_t first) const;
    // The number of lines holding `needle` without regard to case (ASCII
    // letters), found in one pass over the text rather than line by line.
    int32_t CountLinesHolding(std::string_view needle) const;
    // A copy of every line, for readers that want them one by one.
    std::vector<std::string> Lines() const;

private:
    std::string_view closeLine(size_t start);

    std::string text_;
    std::vector<size_t> starts_;
};
