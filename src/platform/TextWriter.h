// One output buffer for a saved text: each line is written straight into
// it with the writer's current indentation and a CR LF, numbers formatted
// without streams. Nested blocks raise the indentation instead of
// re-nesting their finished lines. With a sink, the buffer goes to the file
// whenever it has grown past a threshold, so a long text is never held
// whole.
#pragma once

#include <charconv>
#include <cstdint>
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
        out_.append(static_cast<size_t>(indent_), ' ');
        out_.append(s);
        out_.append("\r\n", 2);
        if (sink_ && out_.size() >= flushAt_) Flush();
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
    std::string& out_;
    int indent_ = 0;
    TFileSink* sink_ = nullptr;
    size_t flushAt_ = 0;
    size_t flushed_ = 0;
};

}  // namespace plat
