// One output buffer for a saved text: each line is written straight into
// it with the writer's current indentation and a CR LF, numbers formatted
// without streams. Nested blocks raise the indentation instead of
// re-nesting their finished lines. With a sink, the buffer goes to the file
// whenever it has grown past a threshold, so a long text is never held
// whole.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/Files.h"
#include "platform/StringList.h"

namespace plat {

class TTextWriter {
public:
    explicit TTextWriter(std::string& out, int indent = 0) : out_(out), indent_(indent) {}
    // The buffer passes to the sink each time it holds `flushAt` bytes or
    // more; Flush passes the rest.
    TTextWriter(std::string& out, TFileSink* sink, size_t flushAt = size_t(1) << 20)
        : out_(out), sink_(sink), flushAt_(flushAt) {}

    int Indent() const { return indent_; }
    // Two blanks more (or fewer) in front of every following line.
    void Nest() { indent_ += 2; }
    void Unnest() { indent_ = indent_ >= 2 ? indent_ - 2 : 0; }
    void SetIndent(int indent) { indent_ = indent; }

    void Line(std::string_view s) {
        // One append per line: the blanks it fills are the indentation,
        // the text and the line end are copied over the rest. The buffer
        // grows by doubling, never by the line.
        const size_t at = out_.size();
        const size_t indent = static_cast<size_t>(indent_);
        const size_t need = indent + s.size() + 2;
        if (out_.capacity() - at < need) out_.reserve(std::max(out_.capacity() * 2, at + need));
        out_.append(need, ' ');
        char* p = out_.data() + at + indent;
        if (!s.empty()) std::memcpy(p, s.data(), s.size());
        p[s.size()] = '\r';
        p[s.size() + 1] = '\n';
        if (sink_ && out_.size() >= flushAt_) Flush();
    }
    void Int(int64_t v) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        Line(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
    }
    // One integer line per value (the values, or pointers to them), in one
    // append: a saved block's numbers are most of a game text.
    template <class Range>
    void Ints(const Range& values) {
        const size_t indent = static_cast<size_t>(indent_);
        // The longest line: "-2147483648" and the line end.
        const size_t most = std::size(values) * (indent + 13);
        const size_t at = out_.size();
        if (out_.capacity() - at < most) out_.reserve(std::max(out_.capacity() * 2, at + most));
        out_.append(most, ' ');
        char* p = out_.data() + at;
        for (const auto& v : values) {
            // The blanks the append filled may lie under a longer number
            // before: each line's indentation is written.
            std::memset(p, ' ', indent);
            p = std::to_chars(p + indent, p + indent + 11, intOf(v)).ptr;
            p[0] = '\r';
            p[1] = '\n';
            p += 2;
        }
        out_.resize(static_cast<size_t>(p - out_.data()));
        if (sink_ && out_.size() >= flushAt_) Flush();
    }
    // Every line of the list at the current indentation.
    void Lines(const TStringList& lines) {
        size_t total = 0;
        for (const std::string& l : lines.Lines()) total += l.size() + 2 + size_t(indent_);
        out_.reserve(out_.size() + total);
        for (const std::string& l : lines.Lines()) Line(l);
    }
    // Text already indented and ended by CR LF.
    void Raw(std::string_view s) {
        out_.append(s);
        if (sink_ && out_.size() >= flushAt_) Flush();
    }

    // The buffer, which holds the text after what went to the sink.
    std::string& Buffer() { return out_; }
    // Every byte written, those gone to the sink included: a mark for
    // RollBack.
    size_t Written() const { return flushed_ + out_.size(); }
    // Drops what was written after the mark; false when some of it has
    // already gone to the sink (the file is then not the text).
    bool RollBack(size_t mark) {
        if (mark < flushed_) return false;
        if (mark - flushed_ < out_.size()) out_.resize(mark - flushed_);
        return true;
    }
    // The buffer to the sink; false when the sink failed (also before).
    bool Flush() {
        if (!sink_) return true;
        const bool ok = out_.empty() || sink_->Write(out_);
        flushed_ += out_.size();
        out_.clear();
        return ok && !sink_->Failed();
    }

private:
    static int32_t intOf(int32_t v) { return v; }
    static int32_t intOf(const int32_t* v) { return *v; }

    std::string& out_;
    int indent_ = 0;
    TFileSink* sink_ = nullptr;
    size_t flushAt_ = 0;
    size_t flushed_ = 0;
};

}  // namespace plat
