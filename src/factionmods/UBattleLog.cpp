/*
 * Keeps one record per unit, round and side of a battle and turns the collection into
 * marker-delimited text and back. AddUnit takes the start snapshot; the update methods then find
 * that record again by side, UID and round and write into it. CloseRound fills in the end state
 * and condenses the collected flag samples into bits. The text is positional, so unitText and
 * UnSerialize must list the same words in the same order. The faction UID and the flag samples are
 * not written, so a log that was read back has neither.
 */
#include "factionmods/UBattleLog.h"

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"

namespace {

// Opens the text and closes each of its four sections, which makes five markers in all.
// UnSerialize finds a section by counting them, which is why SafeName takes the marker out of
// names.
constexpr const char* LogMarker = "#BtlLog#";

// The shift is done on an unsigned 1 so that bit 31 is valid; bit must lie in 0..31.
void setBit(uint32_t& flags, int bit) {
    flags |= (1u << bit);
}

}  // namespace

// A malformed number does not stop a read: that value becomes 0 and the words after it keep their
// places.
int32_t TBattleLog::TextInt(const std::string& word) {
    int32_t v = 0;
    return StrToIntChecked(plat::trim(word), v, 0) ? v : 0;
}

// Each forbidden character becomes one underscore, so "A|B{C" gives "A_B_C". The replacement is
// one way: reading the text back yields the altered name.
std::string TBattleLog::SafeName(const std::string& name) {
    std::string out = ReplaceAll(name, LogMarker, "_BtlLog_");
    for (char& c : out)
        if (c == '|' || c == '{' || c == '\xA4') c = '_';
    // An empty name still gets a visible word in the text.
    return out.empty() ? "_" : out;
}

// Averages the samples of each flag index (total / count) and compares the average with the limits
// of that index. The index is not the bit number: index 7, for instance, owns bits 6 and 7. Bits
// are added and not cleared, so bits already merged through UpdateValueByUID survive, and a second
// call after more samples can leave two bits of one index set. An index without a case sets
// nothing.
void TBattleLogUnitInfo::SetFlagBits() {
    for (int k = 1; k <= 32; ++k) {
        const int32_t n = FlagCounts[static_cast<size_t>(k)];
        // Skips indexes without samples. This avoids a division by zero and keeps the cases
        // without a lower limit, such as 1, 20 and 22, from setting a bit for something that was
        // not sampled.
        if (n <= 0) continue;
        const double a = static_cast<double>(FlagTotals[static_cast<size_t>(k)]) / n;
        uint32_t& f = CbtFlags;
        switch (k) {
            case 1:
                // Exactly one of three bits is set: an average of 30 gives bit 0, 25 gives bit 1
                // and 10 gives bit 2.
                setBit(f, a > 25 ? 0 : a > 10 ? 1 : 2);
                break;
            case 4:
                // An average of 20 sets bit 3, 35 sets bit 4, and anything above 35 sets neither.
                if (a <= 20)
                    setBit(f, 3);
                else if (a <= 35)
                    setBit(f, 4);
                break;
            case 6:
                if (a >= 0.5) setBit(f, 5);
                break;
            case 7:
                // Two samples with a total of 5 average 2.5 and set bit 7; an average of exactly 2
                // sets bit 6, and 0 or less sets none.
                if (a > 2)
                    setBit(f, 7);
                else if (a > 0)
                    setBit(f, 6);
                break;
            case 9:
                // With samples of 0 and 1, this limit means that at least half of them were 1.
                if (a >= 0.5) setBit(f, 8);
                break;
            case 10:
                if (a > 3)
                    setBit(f, 10);
                else if (a > 0)
                    setBit(f, 9);
                break;
            case 12:
                if (a >= 0.5) setBit(f, 11);
                break;
            case 13:
                if (a >= 0.5) setBit(f, 12);
                break;
            case 14:
                // The higher limit is tested first, otherwise 125 would already be caught by the
                // 110 branch. 124 sets bit 13, and 109 sets nothing.
                if (a >= 125)
                    setBit(f, 14);
                else if (a >= 110)
                    setBit(f, 13);
                break;
            case 16:
                if (a >= 125)
                    setBit(f, 16);
                else if (a >= 110)
                    setBit(f, 15);
                break;
            case 18:
                if (a >= 0.5) setBit(f, 17);
                break;
            case 19:
                if (a >= 0.5) setBit(f, 18);
                break;
            case 20:
                // There is no limit here: a single sample of whatever value sets the bit.
                setBit(f, 19);
                break;
            case 21:
                if (a >= 0.5) setBit(f, 20);
                break;
            case 22:
                setBit(f, 21);
                break;
            case 23:
                // The limit sits just under a third, so one sample of 1 among three (0.333)
                // passes, while one among four (0.25) does not.
                if (a >= 0.33) setBit(f, 22);
                break;
            case 24:
                if (a >= 0.33) setBit(f, 23);
                break;
            case 25:
                if (a >= 0.33) setBit(f, 24);
                break;
            case 26:
                if (a >= 0.5) setBit(f, 25);
                break;
            case 27:
                // The two bits mark opposite ends: up to 35 sets bit 26, from 65 sets bit 27, and
                // the range between leaves both unset.
                if (a <= 35)
                    setBit(f, 26);
                else if (a >= 65)
                    setBit(f, 27);
                break;
            case 29:
                if (a >= 0.2) setBit(f, 28);
                break;
            case 31:
                if (a >= 2) setBit(f, 30);
                break;
            case 32:
                if (a >= 1) setBit(f, 31);
                break;
            default:
                break;
        }
    }
}

// Destroys the entries, so entry pointers handed out earlier must not be used after this.
void TBattleLog::Clear() {
    OwnSUs.clear();
    OppSUs.clear();
    OwnUnits.clear();
    OppUnits.clear();
}

// The pointer stays valid while further entries are added, because the list holds owning pointers
// and not the entries themselves. It is null when AddUnit was not called for that unit, round and
// side.
TBattleLogUnitInfo* TBattleLog::FindEntryByUID(int32_t side, int32_t unitUID, int32_t round) const {
    // A round's entries are added after the earlier rounds': the current
    // round is found from the end. A unit has one entry a round.
    const auto& list = units(side);
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->Round == round && (*it)->UnitUID == unitUID) return it->get();
    return nullptr;
}

TBattleLogUnitInfo* TBattleLog::FindUnitEntry(const TUnit& unit, int32_t round,
                                              int32_t side) const {
    return FindEntryByUID(side, unit.UID, round);
}

bool TBattleLog::HasUnitEntry(const TUnit& unit, int32_t round, int32_t side) const {
    return FindUnitEntry(unit, round, side) != nullptr;
}

// Must run before values or flags are reported for the unit in this round, since the update
// methods do not create entries. A second call for the same round returns false and keeps the
// first snapshot, so the start values stay those from the first call.
bool TBattleLog::AddUnit(const TUnit& unit, int32_t round, int32_t side) {
    if (HasUnitEntry(unit, round, side)) return false;
    auto e = std::make_unique<TBattleLogUnitInfo>();
    e->UnitUID = unit.UID;
    e->FactionUID = unit.FactionUID;
    e->Round = round;
    e->UnitName = SafeName(unit.GetName());
    TGroup* g = unit.GetGroup();
    e->GroupName = g ? SafeName(g->GetName()) : "_";
    // Two different leaders are recorded: the group's leader supplies the short name here, while
    // the unit's own leader supplies the model and ratings further down.
    TSubUnit* commander = g ? g->GetLeader() : nullptr;
    const TModel* cm = commander ? commander->GetModel() : nullptr;
    e->LeaderShortName = cm && !cm->ShortName.empty() ? SafeName(cm->ShortName) : "NULL";
    const TUnitDef* def = unit.GetUnitDef();
    e->UnitDef = def ? def->UID : -1;
    e->StartHits = unit.GetTotalHits(false);
    e->StartCohesion = unit.SumCohesion();
    e->StartExperience = const_cast<TUnit&>(unit).GetAverageXPLevel();
    // Until CloseRound runs, the entry reads as unchanged and not as a unit reduced to zero.
    e->EndHits = e->StartHits;
    e->EndCohesion = e->StartCohesion;
    e->EndExperience = e->StartExperience;
    // Without a leader the defaults stand: model -1 and ratings 0.
    if (TSubUnit* l = unit.GetLeader()) {
        const TModel* lm = l->GetModel();
        e->LeaderModel = lm ? lm->UID : -1;
        e->LeaderStrategic = l->Strategic();
        e->LeaderOffensive = l->Offensive();
        e->LeaderDefensive = l->Defensive();
    }
    e->ElementCount = unit.Count();
    // Builds "name{model{" pairs in element order, such as "Guard{12{Foot{7{". No bar occurs in
    // them, so the whole list remains one word of the unit's text. A null element still writes a
    // pair, "_{-1{", which keeps the number of pairs equal to ElementCount.
    for (int32_t i = 0; i < unit.Count(); ++i) {
        const TSubUnit* s = unit.Get(i);
        const TModel* m = s ? s->GetModel() : nullptr;
        e->ElementsText +=
            SafeName(s ? s->GetName() : "") + "{" + std::to_string(m ? m->UID : -1) + "{";
    }
    units(side).push_back(std::move(e));
    return true;
}

// n counts from 0 within the round, in the order the units were added. Values from 0 to
// CountRoundEntries - 1 give an entry, larger ones null.
TBattleLogUnitInfo* TBattleLog::GetRoundEntry(int32_t n, int32_t round, int32_t side) const {
    int32_t seen = 0;
    for (const auto& e : units(side)) {
        if (e->Round != round) continue;
        if (seen == n) return e.get();
        ++seen;
    }
    return nullptr;
}

int32_t TBattleLog::CountRoundEntries(int32_t round, int32_t side) const {
    int32_t n = 0;
    for (const auto& e : units(side)) n += e->Round == round;
    return n;
}

// Kinds 1 to 3 replace a value, 4 to 7 and 9 add to a running total that saturates, and 8 merges
// bits. An unknown kind changes nothing but still returns the entry, so a non-null result means
// the entry was found, not that it was changed.
TBattleLogUnitInfo* TBattleLog::UpdateValueByUID(int32_t unitUID, int32_t round, int32_t value,
                                                 int32_t kind, int32_t side) {
    TBattleLogUnitInfo* e = FindEntryByUID(side, unitUID, round);
    if (!e) return nullptr;
    switch (kind) {
        case 1:
            // The end values set by kinds 1 to 3 last until CloseRound, which overwrites them for
            // its round.
            e->EndHits = value;
            break;
        case 2:
            e->EndCohesion = value;
            break;
        case 3:
            e->EndExperience = value;
            break;
        case 4:
            e->HitsInflicted = SaturatingAdd(e->HitsInflicted, value);
            break;
        case 5:
            e->CohInflicted = SaturatingAdd(e->CohInflicted, value);
            break;
        case 6:
            e->HitsReceived = SaturatingAdd(e->HitsReceived, value);
            break;
        case 7:
            e->CohReceived = SaturatingAdd(e->CohReceived, value);
            break;
        case 8:
            // The value is a mask and not a bit number: 8 sets bit 3.
            e->CbtFlags |= static_cast<uint32_t>(value);
            break;
        case 9:
            e->Commitments = SaturatingAdd(e->Commitments, value);
            break;
        default:
            break;
    }
    return e;
}

TBattleLogUnitInfo* TBattleLog::UpdateUnitValue(const TUnit& unit, int32_t round, int32_t value,
                                                int32_t kind, int32_t side) {
    return UpdateValueByUID(unit.UID, round, value, kind, side);
}

// Stores one sample for a flag. The bits of CbtFlags do not change until CloseRound calls
// SetFlagBits.
TBattleLogUnitInfo* TBattleLog::UpdateCbtFlagByUID(int32_t unitUID, int32_t round, int32_t value,
                                                   int32_t flagIndex, int32_t side) {
    TBattleLogUnitInfo* e = FindEntryByUID(side, unitUID, round);
    if (!e) return nullptr;
    // Tested while the index is still signed, before it is used on the 33-slot arrays, whose slot
    // 0 stays unused. A rejected index is logged and the entry returned unchanged.
    if (flagIndex < 1 || flagIndex > 32) {
        AddToLog({"TBattleLog.UpdateUnitCbtFlag", "Erroneous CbtFlag", flagIndex, "value", value},
                 lsError, loPadFirst, MainChannel);
        return e;
    }
    const auto k = static_cast<size_t>(flagIndex);
    // Samples of 30 and 40 leave a total of 70 and a count of 2. The average of 35 then gives bit
    // 4 for index 4, or bit 26 for index 27.
    e->FlagTotals[k] = SaturatingAdd(e->FlagTotals[k], value);
    ++e->FlagCounts[k];
    return e;
}

TBattleLogUnitInfo* TBattleLog::UpdateUnitCbtFlag(const TUnit& unit, int32_t round, int32_t value,
                                                  int32_t flagIndex, int32_t side) {
    return UpdateCbtFlagByUID(unit.UID, round, value, flagIndex, side);
}

// Call this while the units can still be found through their factions. An entry whose faction or
// unit is not found, or any entry when there is no game, ends with 0 hits, cohesion and
// experience. Entries of other rounds are left alone.
void TBattleLog::CloseRound(int32_t round) {
    TGameSim* game = GameSim();
    for (auto* list : {&OwnUnits, &OppUnits}) {
        for (const auto& e : *list) {
            if (e->Round != round) continue;
            // The entry holds UIDs and no unit pointer, so a unit that went away during the round
            // shows up as a failed lookup.
            TFaction* f = game && game->Factions
                              ? game->Factions->GetFactionByUID(e->FactionUID, false)
                              : nullptr;
            TUnit* u = f ? f->GetUnitByUID(e->UnitUID, true) : nullptr;
            e->EndHits = u ? u->GetTotalHits(false) : 0;
            e->EndCohesion = u ? u->SumCohesion() : 0;
            e->EndExperience = u ? u->GetAverageXPLevel() : 0;
            e->SetFlagBits();
        }
    }
}

namespace {

// Writes 24 words of data and 6 fillers, the 30 words per unit that UnSerialize expects. The last
// filler has no bar; Serialize adds it.
std::string unitText(const TBattleLogUnitInfo& e) {
    std::string t;
    auto add = [&t](const std::string& w) {
        t += w;
        t += '|';
    };
    auto num = [&add](int64_t v) { add(std::to_string(v)); };
    num(e.UnitUID);
    num(e.Round);
    add(e.UnitName);
    add(e.GroupName);
    add(e.LeaderShortName);
    num(e.UnitDef);
    num(e.StartHits);
    num(e.StartCohesion);
    num(e.StartExperience);
    num(e.EndHits);
    num(e.EndCohesion);
    num(e.EndExperience);
    num(e.HitsInflicted);
    num(e.CohInflicted);
    num(e.HitsReceived);
    num(e.CohReceived);
    num(e.LeaderModel);
    num(e.LeaderStrategic);
    num(e.LeaderOffensive);
    num(e.LeaderDefensive);
    // Written as a signed number because TextInt reads an int32_t. With just bit 31 set the word
    // is -2147483648, and the cast in UnSerialize restores the same bits.
    num(static_cast<int32_t>(e.CbtFlags));
    num(e.Commitments);
    num(e.ElementCount);
    add(e.ElementsText);
    t += "PH3|PH4|PH5|PH6|PH7|PH8";
    return t;
}

// One name, four values and six fillers make the 11 words of a sub-unit entry.
std::string suText(const TBattleLogSUInfo& e) {
    std::string t = e.Name;
    for (int32_t v : e.Values) t += "|" + std::to_string(v);
    t += "|PH1|PH2|PH3|PH4|PH5|PH6";
    return t;
}

// Word count of a section: bars, plus one when it does not end with one.
int logWordCount(const std::string& s) {
    // An empty string has no last character to look at. Otherwise "a|b|" and "a|b" both count as 2
    // words.
    if (s.empty()) return 0;
    return CountChar(s, '|') + (s.back() == '|' ? 0 : 1);
}

}  // namespace

// Writes the sections in a fixed order that UnSerialize relies on: own sub-units, opposing
// sub-units, own units, opposing units. An empty list is written as "NULL", so its section still
// takes its place between two markers.
std::string TBattleLog::Serialize() const {
    std::string out = LogMarker;
    auto section = [&out](const auto& list, auto&& text) {
        if (list.empty())
            out += "NULL";
        else
            for (const auto& e : list) out += text(*e) + "|";
        out += LogMarker;
    };
    section(OwnSUs, suText);
    section(OppSUs, suText);
    section(OwnUnits, unitText);
    section(OppUnits, unitText);
    return out;
}

// Replaces the whole log. A section that is missing or has the wrong word count is skipped without
// a message and its list stays empty, while the other sections are still read.
void TBattleLog::UnSerialize(const std::string& text) {
    Clear();
    const std::string marker = LogMarker;
    for (int k = 1; k <= 4; ++k) {
        // The text between the k-th and the (k + 1)-th marker.
        size_t start = 0;
        bool found = true;
        // Walks from the start of the text past k markers, leaving start on the first character of
        // the section.
        for (int i = 0; i < k && found; ++i) {
            const size_t p = text.find(marker, start);
            if (p == std::string::npos)
                found = false;
            else
                start = p + marker.size();
        }
        const size_t end = found ? text.find(marker, start) : std::string::npos;
        if (!found || end == std::string::npos) continue;
        const std::string section = text.substr(start, end - start);
        const int words = logWordCount(section);
        const bool units = k >= 3;
        const int pack = units ? 30 : 11;
        // The "NULL" of an empty list counts as one word and is dropped by the minimum. 60 words
        // give two units; 61 fit no whole number of packs, so the entire section is dropped.
        if ((!units && words <= 10) || (units && words < 30) || words % pack != 0) continue;
        // Every bar counts, as in the word count: an empty word (the
        // elements text of a unit without elements) must not pull the
        // words after it, and the entries after it, one place forward.
        const std::vector<std::string_view> w = SplitFieldsEach(section, '|');
        // The words are views into section, which therefore has to outlive them. A place beyond
        // the last word reads as empty, and so as 0 for a number.
        auto at = [&w](size_t i) { return i < w.size() ? std::string(w[i]) : std::string(); };
        for (int p = 0; p < words / pack; ++p) {
            const size_t b = static_cast<size_t>(p * pack);
            if (!units) {
                auto e = std::make_unique<TBattleLogSUInfo>();
                e->Name = at(b);
                // The six filler words after the values are stepped over by the pack size.
                for (size_t i = 0; i < 4; ++i) e->Values[i] = TBattleLog::TextInt(at(b + 1 + i));
                (k == 1 ? OwnSUs : OppSUs).push_back(std::move(e));
                continue;
            }
            // FactionUID keeps its default of -1, as the text does not carry it.
            auto e = std::make_unique<TBattleLogUnitInfo>();
            e->UnitUID = TBattleLog::TextInt(at(b));
            e->Round = TBattleLog::TextInt(at(b + 1));
            e->UnitName = at(b + 2);
            e->GroupName = at(b + 3);
            e->LeaderShortName = at(b + 4);
            e->UnitDef = TBattleLog::TextInt(at(b + 5));
            e->StartHits = TBattleLog::TextInt(at(b + 6));
            e->StartCohesion = TBattleLog::TextInt(at(b + 7));
            e->StartExperience = TBattleLog::TextInt(at(b + 8));
            e->EndHits = TBattleLog::TextInt(at(b + 9));
            e->EndCohesion = TBattleLog::TextInt(at(b + 10));
            e->EndExperience = TBattleLog::TextInt(at(b + 11));
            e->HitsInflicted = TBattleLog::TextInt(at(b + 12));
            e->CohInflicted = TBattleLog::TextInt(at(b + 13));
            e->HitsReceived = TBattleLog::TextInt(at(b + 14));
            e->CohReceived = TBattleLog::TextInt(at(b + 15));
            e->LeaderModel = TBattleLog::TextInt(at(b + 16));
            e->LeaderStrategic = TBattleLog::TextInt(at(b + 17));
            e->LeaderOffensive = TBattleLog::TextInt(at(b + 18));
            e->LeaderDefensive = TBattleLog::TextInt(at(b + 19));
            e->CbtFlags = static_cast<uint32_t>(TBattleLog::TextInt(at(b + 20)));
            e->Commitments = TBattleLog::TextInt(at(b + 21));
            e->ElementCount = TBattleLog::TextInt(at(b + 22));
            // The last data word; places 24 to 29 of the pack are fillers.
            e->ElementsText = at(b + 23);
            (k == 3 ? OwnUnits : OppUnits).push_back(std::move(e));
        }
    }
}
