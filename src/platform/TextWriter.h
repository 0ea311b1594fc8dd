// One output buffer for a saved text: each line is written straight into
// it with the writer's current indentation and a CR LF, numbers formatted
// without streams. Nested blocks raise the indentation instead of
// re-nesting their finished lines.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/StringList.h"

namespace plat {

class TTextWriter {
public:
    explicit TTextWriter(std::string& out, int indent = 0) : out_(out), indent_(indent) {}

    int Indent() const { return indent_; }
    // Two blanks more (or fewer) in front of every following line.
    void Nest() { indent_ += 2; }
    void Unnest() { indent_ = indent_ >= 2 ? indent_ - 2 : 0; }
    void SetIndent(int indent) { indent_ = indent; }

    void Line(std::string_view s) {
        out_.append(static_cast<size_t>(indent_), ' ');
        out_.append(s);
        out_.append("\r\n", 2);
    }
    void Int(int64_t v) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        Line(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
    }
    // Every line of the list at the current indentation.
    void Lines(const TStringList& lines) {
        size_t total = 0;
        for (const std::string& l : lines.Lines()) total += l.size() + 2 + size_t(indent_);
        out_.reserve(out_.size() + total);
        for (const std::string& l : lines.Lines()) Line(l);
    }
    // Text already indented and ended by CR LF.
    void Raw(std::string_view s) { out_.append(s); }

    std::string& Buffer() { return out_; }

private:
    std::string& out_;
    int indent_ = 0;
};

}  // namespace plat
