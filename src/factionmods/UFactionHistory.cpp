/*
 * Keeps two parallel series of numbers for a faction, one slot a turn and one a year, beside
 * tallies of combat hits by family and by attribute name. SetOverTurnsData turns the turn into
 * offsets, grows both series, frees entries past their keep time and writes the amount to both;
 * the getters give 0 where nothing is held. Freed slots stay as null pointers, so an offset keeps
 * its meaning after a purge and in saved text. UnSerialize must read the parts in the order in
 * which Serialize writes them.
 */
#include "factionmods/UFactionHistory.h"

#include <algorithm>

#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "platform/Text.h"

namespace {

constexpr const char* HistoryTag = "#FacHis#";

// Each attribute gets the full hits, not a share: 5 hits for two attributes add 5 to both names.
// Names keep the order in which they first appeared.
void addAttribHits(std::vector<TFactionHistory::TAttribHits>& tally, const std::string& attributes,
                   int32_t hits) {
    for (std::string_view item : SplitFieldsEach(attributes, '|')) {
        const std::string name = ExtractField(plat::trim(item), 1, ' ', true);
        if (name.empty()) continue;
        bool found = false;
        for (auto& t : tally)
            if (plat::sameText(t.Name, name)) {
                t.Hits = SaturatingAdd(t.Hits, hits);
                found = true;
                break;
            }
        if (!found) tally.push_back({hits, name});
    }
}

// Two attributes give a text such as "5|Heavy|3|Light|". The "NULL" for an empty tally keeps its
// place among the "&" fields of Serialize.
std::string writeAttribHits(const std::vector<TFactionHistory::TAttribHits>& tally) {
    if (tally.empty()) return "NULL";
    std::string out;
    for (const auto& t : tally) out += std::to_string(t.Hits) + "|" + t.Name + "|";
    return out;
}

void readAttribHits(std::vector<TFactionHistory::TAttribHits>& tally, const std::string& text) {
    tally.clear();
    const std::string t = plat::trim(text);
    if (t.empty() || t == "NULL") return;
    const std::vector<std::string_view> f = SplitFieldsEach(t, '|');
    // Reads in pairs; a field without a partner, such as the empty one after the closing "|", is
    // passed over.
    for (size_t i = 0; i + 1 < f.size(); i += 2)
        tally.push_back({StrToIntSafe(std::string(f[i]), true, 0), std::string(f[i + 1])});
}

}  // namespace

// With a first turn of 10, turn 12 has offset 2. Without a faction or a game the turn itself is
// the offset.
int32_t TFactionHistory::turnOffset(int32_t turn) const {
    const TGameSim* game = Faction ? Faction->Game : nullptr;
    return turn - (game ? game->FirstTurn : 0);
}

// With 12 turns a year, turn offset 25 falls in year 2. The lower bound of 1 keeps a calendar of
// zero turns from dividing by zero.
int32_t TFactionHistory::yearOffset(int32_t turn) const {
    return turnOffset(turn) / std::max(1, Calendar().TurnsPerYear);
}

// Only grows the series; the new slots are null until something is recorded. A negative offset
// adds nothing.
void TFactionHistory::EnsureTurn(int32_t turn) {
    const int32_t o = turnOffset(turn), y = yearOffset(turn);
    if (o >= 0 && static_cast<size_t>(o) >= perTurn_.size())
        perTurn_.resize(static_cast<size_t>(o) + 1);
    if (y >= 0 && static_cast<size_t>(y) >= perYear_.size())
        perYear_.resize(static_cast<size_t>(y) + 1);
}

void TFactionHistory::FreeSeries() {
    perTurn_.clear();
    perYear_.clear();
}

bool TFactionHistory::HasTurnEntry(int32_t offset) const {
    return offset >= 0 && offset < TurnCount() && perTurn_[static_cast<size_t>(offset)] != nullptr;
}

// Frees the entries but keeps their slots. For kind 0 at offset 130 the loop frees 0 to 10 and
// keeps 11 to 130, which is 120 turns. Every keep count is at least 1, so the entry of the given
// turn itself stays.
void TFactionHistory::PurgeData(int32_t turn, int32_t factionKind) {
    int step = 0;
    GuardedVoid("TFactionHistory.PurgeData", step, [&] {
        int32_t keepTurns = 1, keepYears = 10;
        if (factionKind == 0) {
            keepTurns = 120;
            keepYears = 100;
        } else if (factionKind == 1 || factionKind == 2) {
            keepTurns = 24;
            keepYears = 20;
        }
        const int32_t o = turnOffset(turn), y = yearOffset(turn);
        for (int32_t i = 0; i <= o - keepTurns && i < TurnCount(); ++i)
            perTurn_[static_cast<size_t>(i)].reset();
        for (int32_t i = 0; i <= y - keepYears && i < static_cast<int32_t>(perYear_.size()); ++i)
            perYear_[static_cast<size_t>(i)].reset();
    });
}

void TFactionHistory::SetOverTurnsData(int32_t dataUID, int32_t turn, bool replace,
                                       int32_t amount) {
    const int32_t o = turnOffset(turn), y = yearOffset(turn);
    // Both are tested because the division rounds towards zero: turn offset -3 with 12 turns a
    // year gives year 0, which alone would look valid.
    if (o < 0 || y < 0) {
        // A turn before the game's first has no entry to hold it.
        AddToLog({"THost.TFactionHistory.SetOverTurnsData", "Turn before the first turn",
                  "DataUID:", dataUID, "Turn:", turn, "Amount:", amount},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    EnsureTurn(turn);
    PurgeData(turn, Faction ? Faction->GetKind() : 0);
    // Runs once for the turn and once for the year. Adding 10 in one turn and 5 in the next leaves
    // 10 and 5 by turn and 15 for the year; with replace the year holds just the latest amount, 5.
    auto record = [&](std::unique_ptr<TDoubleList>& entry) {
        if (!entry) entry = std::make_unique<TDoubleList>();
        int32_t old = 0;
        if (!replace && entry->TryGetValue(dataUID, old, 0))
            entry->SetValue(dataUID, SaturatingAdd(old, amount), false, false);
        else
            entry->SetValue(dataUID, amount, false, false);
    };
    record(perTurn_[static_cast<size_t>(o)]);
    record(perYear_[static_cast<size_t>(y)]);
}

int32_t TFactionHistory::GetOverTurnsData(int32_t dataUID, int32_t turn) const {
    const int32_t o = turnOffset(turn);
    if (!HasTurnEntry(o)) return 0;
    int32_t v = 0;
    perTurn_[static_cast<size_t>(o)]->TryGetValue(dataUID, v, 0);
    return v;
}

// Takes an offset counted from the first year, where GetOverTurnsData takes a turn number.
int32_t TFactionHistory::GetOverYearsData(int32_t dataUID, int32_t y) const {
    if (y < 0 || static_cast<size_t>(y) >= perYear_.size() || !perYear_[static_cast<size_t>(y)])
        return 0;
    int32_t v = 0;
    perYear_[static_cast<size_t>(y)]->TryGetValue(dataUID, v, 0);
    return v;
}

void TFactionHistory::AddHitsDealtByFamily(int32_t family, int32_t hits) {
    HitsDealtByFamily.SetValue(family, hits, true, false);
}
void TFactionHistory::AddHitsTakenByFamily(int32_t family, int32_t hits) {
    HitsTakenByFamily.SetValue(family, hits, true, false);
}
void TFactionHistory::AddHitsDealtByAttribute(const std::string& attributes, int32_t hits) {
    addAttribHits(HitsDealtByAttribute, attributes, hits);
}
void TFactionHistory::AddHitsTakenByAttribute(const std::string& attributes, int32_t hits) {
    addAttribHits(HitsTakenByAttribute, attributes, hits);
}
int32_t TFactionHistory::GetHitsDealtByFamily(int32_t family) const {
    int32_t v = 0;
    HitsDealtByFamily.TryGetValue(family, v, 0);
    return v;
}
int32_t TFactionHistory::GetHitsDealtByAttribute(const std::string& name) const {
    for (const auto& t : HitsDealtByAttribute)
        if (plat::sameText(t.Name, name)) return t.Hits;
    return 0;
}
void TFactionHistory::ClearCombatTallies() {
    HitsDealtByFamily.Clear();
    HitsTakenByFamily.Clear();
    HitsDealtByAttribute.clear();
    HitsTakenByAttribute.clear();
}

// A null slot is written as "NULL" so that the entries after it keep their offsets when read back.
std::string TFactionHistory::writeSeries(const TSeries& series) {
    std::string out;
    for (const auto& e : series) out += (e ? e->Serialize() : std::string("NULL")) + "&";
    return out;
}

void TFactionHistory::readSeries(const std::string& text, TSeries& series) {
    series.clear();
    for (std::string_view f : SplitFieldsEach(text, '&')) {
        const std::string field = plat::trim(f);
        if (field.empty() || field == "NULL") {
            series.emplace_back();
            continue;
        }
        auto list = std::make_unique<TDoubleList>();
        list->UnSerialize(field, false);
        series.push_back(std::move(list));
    }
    // The text ends with "&": the field after it is no entry.
    if (!series.empty() && !series.back() && !text.empty() && text.back() == '&') series.pop_back();
}

std::string TFactionHistory::Serialize() const {
    std::string out = HitsDealtByFamily.Serialize() + "&" + HitsTakenByFamily.Serialize() + "&" +
                      writeAttribHits(HitsDealtByAttribute) + "&" +
                      writeAttribHits(HitsTakenByAttribute) + "&";
    if (!perTurn_.empty())
        out += std::string(HistoryTag) + writeSeries(perYear_) + HistoryTag +
               writeSeries(perTurn_) + HistoryTag;
    return out;
}

// Without a tag the whole text is the head. Fewer than four fields leave the tallies as they were,
// but the series are emptied in either case.
bool TFactionHistory::UnSerialize(const std::string& text) {
    const std::string head = text.substr(0, text.find(HistoryTag));
    const std::vector<std::string_view> f = SplitFieldsEach(head, '&');
    if (f.size() > 3) {
        HitsDealtByFamily.UnSerialize(std::string(f[0]), false);
        HitsTakenByFamily.UnSerialize(std::string(f[1]), false);
        readAttribHits(HitsDealtByAttribute, std::string(f[2]));
        readAttribHits(HitsTakenByAttribute, std::string(f[3]));
    }
    FreeSeries();
    if (text.find(HistoryTag) != std::string::npos) {
        // Years stand before turns, as in Serialize.
        readSeries(ExtractFieldStr(text, HistoryTag, 1), perYear_);
        readSeries(ExtractFieldStr(text, HistoryTag, 2), perTurn_);
    }
    return true;
}
