// One output buffer for a saved text: each line is written straight into
// it with the writer's current indentation and a CR LF, numbers formatted
// without streams. Nested blocks raise the indentation instead of
// re-nesting their finished lines. With a sink, the buffer goes to the file
// whenever it has grown past a threshold, so a long text is never held
// whole; a block that stays in place until then (Shared) goes to the file
// from where it lies, between the buffer's bytes, without a copy.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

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
        // The indentation, the text and the line end appended as they are:
        // nothing is written twice. The buffer grows by doubling, never by
        // the line.
        const size_t at = out_.size();
        const size_t indent = static_cast<size_t>(indent_);
        const size_t need = indent + s.size() + 2;
        if (out_.capacity() - at < need) out_.reserve(std::max(out_.capacity() * 2, at + need));
        if (indent <= BlankRun)
            out_.append(Blanks, indent);
        else
            out_.append(indent, ' ');
        out_.append(s);
        out_.append("\r\n", 2);
        if (sink_ && out_.size() >= flushAt_) Flush();
    }
    void Int(int64_t v) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        Line(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
    }
    // One integer line per value (the values, or pointers to them), made
    // in a block on the stack and appended at once: a saved block's
    // numbers are most of a game text, and most of them are small.
    template <class Range>
    void Ints(const Range& values) {
        const size_t indent = static_cast<size_t>(indent_);
        // The longest line: the blanks (a run of them is stored whole),
        // "-2147483648" and the line end.
        const size_t most = std::max(indent, BlankStore) + 13;
        char chunk[ChunkSize];
        if (most > ChunkSize) {
            for (const auto& v : values) Int(intOf(v));
            return;
        }
        char* p = chunk;
        char* const last = chunk + ChunkSize - most;  // room for one more line up to here
        for (const auto& v : values) {
            if (p > last) {
                out_.append(chunk, static_cast<size_t>(p - chunk));
                p = chunk;
            }
            if (indent <= BlankStore)
                std::memcpy(p, Blanks, BlankStore);
            else
                std::memset(p, ' ', indent);
            p = putInt(p + indent, intOf(v));
            p[0] = '\r';
            p[1] = '\n';
            p += 2;
        }
        out_.append(chunk, static_cast<size_t>(p - chunk));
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

    // Text already indented and ended by CR LF that stays where it is, and
    // unchanged, until the writer has flushed (a block kept for all the
    // files of a turn). With a sink a long one is not copied: the sink
    // takes it from where it lies.
    void Shared(std::string_view s) {
        if (!sink_ || s.size() < SharedMinSize) {
            Raw(s);
            return;
        }
        shared_.push_back({out_.size(), s});
        sharedBytes_ += s.size();
        if (out_.size() >= flushAt_ || shared_.size() >= SharedMaxParts) Flush();
    }

    // The buffer, which holds the text after what went to the sink (less
    // the shared blocks that wait for it).
    std::string& Buffer() { return out_; }
    // Every byte written, those gone to the sink included: a mark for
    // RollBack.
    size_t Written() const { return flushed_ + out_.size() + sharedBytes_; }
    // Drops what was written after the mark; false when some of it has
    // already gone to the sink (the file is then not the text).
    bool RollBack(size_t mark) {
        if (mark < flushed_) return false;
        size_t at = flushed_;  // the text's position at `own` in the buffer
        size_t own = 0;
        for (size_t i = 0; i < shared_.size(); ++i) {
            TSharedPart& p = shared_[i];
            if (mark <= at + (p.At - own)) {
                out_.resize(own + (mark - at));
                dropSharedFrom(i);
                return true;
            }
            at += p.At - own;
            own = p.At;
            if (mark < at + p.Text.size()) {
                sharedBytes_ -= p.Text.size() - (mark - at);
                p.Text = p.Text.substr(0, mark - at);
                out_.resize(own);
                dropSharedFrom(i + 1);
                return true;
            }
            at += p.Text.size();
        }
        if (mark - at < out_.size() - own) out_.resize(own + (mark - at));
        return true;
    }
    // The buffer (with the shared blocks in their places) to the sink;
    // false when the sink failed (also before).
    bool Flush() {
        if (!sink_) return true;
        bool ok = true;
        if (shared_.empty()) {
            ok = out_.empty() || sink_->Write(out_);
        } else {
            std::vector<std::string_view>& parts = parts_;
            parts.clear();
            size_t own = 0;
            const std::string_view buffer(out_);
            for (const TSharedPart& p : shared_) {
                if (p.At > own) parts.push_back(buffer.substr(own, p.At - own));
                parts.push_back(p.Text);
                own = p.At;
            }
            if (own < buffer.size()) parts.push_back(buffer.substr(own));
            ok = sink_->WriteParts(parts.data(), parts.size());
        }
        flushed_ += out_.size() + sharedBytes_;
        out_.clear();
        dropSharedFrom(0);
        return ok && !sink_->Failed();
    }

private:
    // Blanks to copy the indentation from: a run of BlankStore is stored
    // whole (one store), whatever the indentation below it.
    static constexpr size_t BlankRun = 64;
    static constexpr size_t BlankStore = 16;
    static constexpr char Blanks[BlankRun + 1] =
        "                                                                ";
    static constexpr size_t ChunkSize = 2048;
    // The decimal digits of the value; those below 100 without a division.
    static char* putInt(char* p, int32_t v) {
        uint32_t u = static_cast<uint32_t>(v);
        if (v < 0) {
            *p++ = '-';
            u = 0u - u;
        }
        if (u < 10u) {
            *p = static_cast<char>('0' + u);
            return p + 1;
        }
        if (u < 100u) {
            p[0] = static_cast<char>('0' + u / 10u);
            p[1] = static_cast<char>('0' + u % 10u);
            return p + 2;
        }
        return std::to_chars(p, p + 10, u).ptr;
    }
    // Below this a shared block is copied: a part of its own costs the
    // kernel about as much as copying a few kilobytes.
    static constexpr size_t SharedMinSize = 4096;
    // Shared blocks waiting at most, so that one flush is a few writev calls.
    static constexpr size_t SharedMaxParts = 1000;
    struct TSharedPart {
        size_t At;  // where in the buffer it goes
        std::string_view Text;
    };
    void dropSharedFrom(size_t i) {
        for (size_t k = i; k < shared_.size(); ++k) sharedBytes_ -= shared_[k].Text.size();
        shared_.resize(i);
    }
    static int32_t intOf(int32_t v) { return v; }
    static int32_t intOf(const int32_t* v) { return *v; }

    std::string& out_;
    int indent_ = 0;
    TFileSink* sink_ = nullptr;
    size_t flushAt_ = 0;
    size_t flushed_ = 0;
    std::vector<TSharedPart> shared_;
    size_t sharedBytes_ = 0;
    std::vector<std::string_view> parts_;
};

}  // namespace plat
