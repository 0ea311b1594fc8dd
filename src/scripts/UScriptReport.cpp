#include "scripts/UScriptReport.h"

namespace {

constexpr std::string_view reportLineBreak = "\r\n";

}  // namespace

std::string_view TScriptReportLines::operator[](int32_t i) const {
    if (i < 0 || i >= Count()) return {};
    const size_t start = starts_[static_cast<size_t>(i)];
    const size_t end = i + 1 < Count() ? starts_[static_cast<size_t>(i) + 1] : text_.size();
    return std::string_view(text_).substr(start, end - start - reportLineBreak.size());
}

std::string_view TScriptReportLines::closeLine(size_t start) {
    text_ += reportLineBreak;
    starts_.push_back(start);
    return std::string_view(text_).substr(start, text_.size() - start - reportLineBreak.size());
}

void TScriptReportLines::Add(std::string_view line) {
    Build([&](std::string& out) { out += line; });
}

void TScriptReportLines::Reserve(size_t lines, size_t bytes) {
    starts_.reserve(starts_.size() + lines);
    text_.reserve(text_.size() + bytes + lines * reportLineBreak.size());
}

void TScriptReportLines::InsertFront(std::initializer_list<std::string_view> lines) {
    std::string head;
    std::vector<size_t> starts;
    starts.reserve(lines.size() + starts_.size());
    for (std::string_view line : lines) {
        starts.push_back(head.size());
        head += line;
        head += reportLineBreak;
    }
    for (size_t s : starts_) starts.push_back(s + head.size());
    text_.insert(0, head);
    starts_ = std::move(starts);
}

void TScriptReportLines::Clear() {
    text_.clear();
    starts_.clear();
}

std::string_view TScriptReportLines::TextFrom(int32_t first) const {
    if (first >= Count()) return {};
    const size_t start = first <= 0 ? 0 : starts_[static_cast<size_t>(first)];
    return std::string_view(text_).substr(start);
}

std::vector<std::string> TScriptReportLines::Lines() const {
    std::vector<std::string> out;
    out.reserve(starts_.size());
    for (int32_t i = 0; i < Count(); ++i) out.emplace_back((*this)[i]);
    return out;
}
