// The two directions of a cache line: a writer and a reader with the same
// methods, so that one field table per kind of definition serves both and
// the two can never drift apart. Used by the model and unit-type caches
// only.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/UGlobClasses.h"
#include "gamedb/UDefList.h"
#include "gamedb/UModel.h"

namespace modelcache {

class TFieldWriter {
public:
    std::string Line;

    void Int(int32_t v) {
        Line += std::to_string(v);
        Line += '&';
    }
    void Flag(bool b) { Line += b ? "1&" : "0&"; }
    void Text(const std::string& t) {
        Line += EncodeText(t);
        Line += '&';
    }
    void Color(uint32_t c) {
        for (int shift = 0; shift < 32; shift += 8) Int(static_cast<int32_t>((c >> shift) & 0xFF));
    }
    void Constant(const char* text) {
        Line += text;
        Line += '&';
    }
    // A field kept for those who read the file; the reader rebuilds it.
    template <class F>
    void Informative(F&& make) {
        Line += make();
        Line += '&';
    }
    template <size_t N>
    void Ints(const std::array<int32_t, N>& values) {
        for (int32_t v : values) {
            Line += std::to_string(v);
            Line += '|';
        }
        Line += '&';
    }
    void Names(const TMixedDoubleList& names) {
        const int32_t n = std::min(names.Keys.Count(), names.Values.Count());
        if (n == 0) {
            Line += "NULL&";
            return;
        }
        for (int32_t i = 0; i < n; ++i) {
            Line += std::to_string(names.Keys.Items(i));
            Line += '|';
            Line += EncodeText(names.Values[i]);
            Line += '|';
        }
        Line += '&';
    }
    void Pairs(const TDoubleList& list) {
        Line += list.Serialize();  // "NULL" when empty
        Line += '&';
    }
};

class TFieldReader {
public:
    explicit TFieldReader(const std::vector<std::string_view>& fields) : f_(fields) {}

    bool Ok() const { return ok_ && i_ == f_.size(); }
    size_t Position() const { return i_; }

    void Int(int32_t& v) {
        if (!ParseInt(next(), v)) ok_ = false;
    }
    void Flag(bool& b) {
        std::string_view s = next();
        if (s == "1")
            b = true;
        else if (s == "0")
            b = false;
        else
            ok_ = false;
    }
    void Text(std::string& t) {
        if (!DecodeText(next(), t)) ok_ = false;
    }
    void Color(uint32_t& c) {
        c = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            int32_t byte = 0;
            Int(byte);
            if (byte < 0 || byte > 255) ok_ = false;
            c |= static_cast<uint32_t>(byte & 0xFF) << shift;
        }
    }
    void Constant(const char*) { next(); }
    template <class F>
    void Informative(F&&) {
        next();
    }
    template <size_t N>
    void Ints(std::array<int32_t, N>& values) {
        std::vector<int32_t> list;
        if (!ParseIntList(next(), list) || list.size() != N) {
            ok_ = false;
            return;
        }
        std::copy(list.begin(), list.end(), values.begin());
    }
    void Names(TMixedDoubleList& names) {
        names.Clear();
        std::string_view s = next();
        if (s == "NULL") return;
        if (s.empty() || s.back() != '|') {
            ok_ = false;
            return;
        }
        std::vector<std::string_view> parts;
        for (size_t start = 0; start < s.size();) {
            const size_t bar = s.find('|', start);
            parts.push_back(s.substr(start, bar - start));
            start = bar + 1;
        }
        if (parts.size() % 2 != 0) {
            ok_ = false;
            return;
        }
        for (size_t p = 0; p < parts.size(); p += 2) {
            int32_t key = 0;
            std::string name;
            if (!ParseInt(parts[p], key) || !DecodeText(parts[p + 1], name)) {
                ok_ = false;
                return;
            }
            names.Add(key, name);
        }
    }
    // A field with a layout of its own: parse returns false when malformed.
    template <class F>
    void Parse(F&& parse) {
        if (!parse(next())) ok_ = false;
    }
    void Pairs(TDoubleList& list) {
        list.Clear();
        std::vector<int32_t> values;
        if (!ParseIntList(next(), values) || values.size() % 2 != 0) {
            ok_ = false;
            return;
        }
        for (size_t p = 0; p < values.size(); p += 2) list.Add(values[p], values[p + 1]);
    }

private:
    std::string_view next() {
        if (i_ >= f_.size()) {
            ok_ = false;
            return {};
        }
        return f_[i_++];
    }
    const std::vector<std::string_view>& f_;
    size_t i_ = 0;
    bool ok_ = true;
};

// The cache lines of a list: each definition's fields, in list order.
// `fields(definition, writer)` is the list's field table.
template <class TDef, class Fields>
void WriteLines(const TDefList<TDef>& list, plat::TStringList& lines, Fields&& fields) {
    lines.Clear();
    for (int32_t i = 0; i < list.Count(); ++i) {
        TFieldWriter w;
        fields(static_cast<const TDef&>(*list.At(i)), w);
        lines.Add(w.Line);
    }
}

// Fills the list from cache lines (empty ones passed over), each read by
// the field table `fields(definition, reader)` and holding exactly
// `fieldCount` fields; false at the first line that does not, the list
// emptied and the reason "line <n> is not a <lineKind> line".
template <class TDef, class Fields>
bool ReadLines(TDefList<TDef>& list, const plat::TStringList& lines, size_t fieldCount,
               const char* lineKind, std::string* reason, Fields&& fields) {
    list.Clear();
    std::vector<std::string_view> parts;
    int32_t lineNo = 0;
    for (const std::string& line : lines.Lines()) {
        ++lineNo;
        if (line.empty()) continue;
        auto d = std::make_unique<TDef>();
        bool ok = SplitLine(line, parts) && parts.size() == fieldCount;
        if (ok) {
            TFieldReader r(parts);
            fields(*d, r);
            ok = r.Ok();
        }
        if (!ok) {
            list.Clear();
            if (reason)
                *reason = "line " + std::to_string(lineNo) + " is not a " + lineKind + " line";
            return false;
        }
        list.Add(std::move(d));
    }
    return true;
}

}  // namespace modelcache
