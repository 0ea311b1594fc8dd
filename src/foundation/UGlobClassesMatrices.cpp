// Symmetric matrices keyed by UID.
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UProfiler.h"

namespace {

constexpr char RowSeparator = '\xA7';  // the section sign

void logCritical(const TLogValues& values) {
    AddToLog(values, lsCritical, loNone, MainChannel);
}

// A matrix read from a saved game may be malformed; that must not stop the
// game, so it is reported as an error and the shape is repaired.
void logBadShape(const char* where) {
    AddToLog({where, "Invalid matrix shape."}, lsError, loNone, MainChannel);
}

// Repairing a shape fills in every missing cell. A text naming many UIDs
// but holding few cells (60 KB of "1|" names 30,000 UIDs: 450 million
// cells) would claim memory out of all proportion to it; no matrix this
// program writes looks like that, since a whole one holds every cell as
// text. A million cells are always repaired (a truncated save of any real
// matrix); beyond, only as many as the text could have held.
bool repairAffordable(size_t uidCount, size_t textSize) {
    constexpr uint64_t alwaysRepaired = uint64_t(1) << 20;
    const uint64_t n = uidCount;
    const uint64_t cells = n * (n + 1) / 2;
    return cells <= alwaysRepaired || cells <= 2 * static_cast<uint64_t>(textSize);
}

void logUnrepairable(const char* where, size_t uidCount) {
    AddToLog({where, "Invalid matrix shape.",
              "Too many UIDs for the rows given, matrix emptied:", static_cast<uint64_t>(uidCount)},
             lsError, loNone, MainChannel);
}

// The field that runs of separators counting as one make the first.
std::string_view firstRun(std::string_view text, char sep) {
    size_t p = text.find_first_not_of(sep);
    if (p == std::string_view::npos) return {};
    size_t e = text.find(sep, p);
    return text.substr(p, e == std::string_view::npos ? std::string_view::npos : e - p);
}

}  // namespace

// ---------------------------------------------------------------------------
// TIntSymMatrix

bool TIntSymMatrix::ShapeIsValid() const {
    if (Rows.size() != UIDs.List.size()) return false;
    for (size_t r = 0; r < Rows.size(); ++r)
        if (Rows[r].List.size() != r + 1) return false;
    return true;
}

void TIntSymMatrix::repairShape() {
    // One row per UID, row r with r + 1 cells; cells that were missing
    // answer the no-value marker, as reading them answered before.
    Rows.resize(UIDs.List.size());
    for (size_t r = 0; r < Rows.size(); ++r) Rows[r].List.resize(r + 1, NoValue);
}

void TIntSymMatrix::AddColumn(int32_t uid, int32_t initialValue) {
    try {
        if (AllowDuplicates || UIDs.IndexOf(uid) < 0) {
            TIntegerList row;
            row.List.assign(Rows.size() + 1, initialValue);
            Rows.push_back(std::move(row));
            UIDs.Add(uid);
            if (!ShapeIsValid()) {
                logCritical({"TIntSymMatrix.AddColumn", "Invalid matrix shape."});
                repairShape();
            }
        } else if (LogDuplicates) {
            // The UIDs come from the game's faction list, which a saved game
            // supplies: an error, not the end of the program.
            AddToLog({"TIntSymMatrix.AddColumn", "Unexpected duplicate of UID."}, lsError, loNone,
                     MainChannel);
        }
    } catch (const std::exception& e) {
        logCritical({"TIntSymMatrix.AddColumn", "Exception caught:", e.what()});
    }
}

void TIntSymMatrix::Clear() {
    Rows.clear();
    UIDs.Clear();
}

int32_t TIntSymMatrix::GetValue(int32_t i, int32_t j) const {
    const int32_t row = std::max(i, j), col = std::min(i, j);
    if (col < 0 || row >= static_cast<int32_t>(Rows.size()) ||
        col >= Rows[static_cast<size_t>(row)].Count()) {
        logCritical({"TIntSymMatrix.GetValue", "Exception caught:",
                     "List index out of bounds (" + std::to_string(row) + ", " +
                         std::to_string(col) + ")"});
        return NoValue;
    }
    return Rows[static_cast<size_t>(row)].List[static_cast<size_t>(col)];
}

int32_t TIntSymMatrix::GetValueByUIDs(int32_t uid1, int32_t uid2, int32_t defaultValue) const {
    int32_t i = UIDs.IndexOf(uid1), j = UIDs.IndexOf(uid2);
    if (i < 0 || j < 0) return defaultValue;
    return GetValue(i, j);
}

void TIntSymMatrix::SetValue(int32_t value, int32_t i, int32_t j) {
    const int32_t row = std::max(i, j), col = std::min(i, j);
    if (col < 0 || row >= static_cast<int32_t>(Rows.size()) ||
        col >= Rows[static_cast<size_t>(row)].Count()) {
        logCritical({"TIntSymMatrix.SetValue", "Exception caught:",
                     "List index out of bounds (" + std::to_string(row) + ", " +
                         std::to_string(col) + ")"});
        return;
    }
    Rows[static_cast<size_t>(row)].List[static_cast<size_t>(col)] = value;
}

bool TIntSymMatrix::SetValueByUIDs(int32_t value, int32_t uid1, int32_t uid2) {
    int32_t i = UIDs.IndexOf(uid1), j = UIDs.IndexOf(uid2);
    if (i < 0 || j < 0) return false;
    SetValue(value, i, j);
    return true;
}

std::string TIntSymMatrix::Serialize() const {
    if (UIDs.Count() == 0) return std::string();
    std::string out = UIDs.ToTextSep('|');
    out += '&';
    for (const auto& row : Rows) {
        out += row.ToTextSep('|');
        out += '&';
    }
    return out;
}

void TIntSymMatrix::Unserialize(const std::string& text) {
    try {
        Clear();
        if (text.empty()) return;
        UIDs.Unserialize(std::string(firstRun(text, '&')), true, '|');
        // Field k of the text, runs of "&" counting as one, for k = 2 up to
        // the number of "&" fields; missing ones are empty rows.
        const int32_t n = CountFields(text, '&');
        std::vector<std::string_view> runs;
        {
            size_t p = 0, len = text.size();
            while (p < len) {
                while (p < len && text[p] == '&') ++p;
                if (p >= len) break;
                size_t e = text.find('&', p);
                if (e == std::string::npos) e = len;
                runs.emplace_back(text.data() + p, e - p);
                p = e;
            }
        }
        for (int32_t k = 2; k <= n; ++k) {
            TIntegerList row;
            if (k <= static_cast<int32_t>(runs.size()))
                row.Unserialize(std::string(runs[static_cast<size_t>(k - 1)]), true, '|');
            Rows.push_back(std::move(row));
        }
        if (!ShapeIsValid()) {
            if (!repairAffordable(UIDs.List.size(), text.size())) {
                logUnrepairable("TIntSymMatrix.Unserialize", UIDs.List.size());
                Clear();
                return;
            }
            logBadShape("TIntSymMatrix.Unserialize");
            repairShape();
        }
    } catch (const std::exception& e) {
        logCritical({"TIntSymMatrix.Unserialize", "Exception caught:", e.what()});
    }
}

// ---------------------------------------------------------------------------
// TIntListSymMatrix

bool TIntListSymMatrix::ShapeIsValid() const {
    if (Rows.size() != UIDs.List.size()) return false;
    for (size_t r = 0; r < Rows.size(); ++r)
        if (Rows[r].size() != r + 1) return false;
    return true;
}

void TIntListSymMatrix::repairShape() {
    Rows.resize(UIDs.List.size());
    for (size_t r = 0; r < Rows.size(); ++r) Rows[r].resize(r + 1);
}

void TIntListSymMatrix::AddColumn(int32_t uid) {
    try {
        Rows.emplace_back(Rows.size() + 1);
        UIDs.Add(uid);
        if (!ShapeIsValid()) {
            logCritical({"TIntListSymMatrix.AddColumn", "Invalid matrix shape."});
            repairShape();
        }
    } catch (const std::exception& e) {
        logCritical({"TIntListSymMatrix.AddColumn", "Exception caught:", e.what()});
    }
}

void TIntListSymMatrix::Clear() {
    Rows.clear();
    UIDs.Clear();
}

TIntegerList* TIntListSymMatrix::Cell(int32_t i, int32_t j) {
    const int32_t row = std::max(i, j), col = std::min(i, j);
    if (col < 0 || row >= static_cast<int32_t>(Rows.size()) ||
        col >= static_cast<int32_t>(Rows[static_cast<size_t>(row)].size()))
        return nullptr;
    return &Rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

std::string TIntListSymMatrix::Serialize() const {
    if (UIDs.Count() == 0) return std::string();
    std::string out = UIDs.ToTextSep('|');
    out += RowSeparator;
    for (const auto& row : Rows) {
        for (const auto& cell : row) {
            out += cell.ToTextSep('|');
            out += '&';
        }
        out += RowSeparator;
    }
    return out;
}

void TIntListSymMatrix::Unserialize(const std::string& text) {
    try {
        Clear();
        if (text.empty()) return;
        UIDs.Unserialize(std::string(firstRun(text, RowSeparator)), true, '|');
        // Rows and cells with every separator counting, so that empty cells
        // stay empty and in place.
        const auto rows = SplitFieldsEach(text, RowSeparator);
        const int32_t n = CountFields(text, RowSeparator);
        for (int32_t k = 2; k <= n; ++k) {
            std::vector<TIntegerList> row;
            if (k <= static_cast<int32_t>(rows.size())) {
                for (std::string_view cellText :
                     SplitFieldsEach(rows[static_cast<size_t>(k - 1)], '&')) {
                    TIntegerList cell;
                    cell.Unserialize(std::string(cellText), true, '|');
                    row.push_back(std::move(cell));
                }
            }
            Rows.push_back(std::move(row));
        }
        if (!ShapeIsValid()) {
            if (!repairAffordable(UIDs.List.size(), text.size())) {
                logUnrepairable("TIntListSymMatrix.Unserialize", UIDs.List.size());
                Clear();
                return;
            }
            logBadShape("TIntListSymMatrix.Unserialize");
            repairShape();
        }
    } catch (const std::exception& e) {
        logCritical({"TIntListSymMatrix.Unserialize", "Exception caught:", e.what()});
    }
}
