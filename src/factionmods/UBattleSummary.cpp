/*
 * Gathers the figures of one battle and converts them to and from a single line of 95 fields.
 * During the battle the add methods fill six model-count lists, the numbered rows and the loss
 * records, while the log and the plans keep their own data and text. Writer and reader share
 * fieldRows for the order of the number fields. Reading fills a fresh summary, then moves leader
 * models out of the lists into vectors of their own, and replaces the current summary at the very
 * end.
 */
#include "factionmods/UBattleSummary.h"

#include <algorithm>
#include <exception>

#include "forces/USubUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UModel.h"
#include "platform/Text.h"

namespace {

// TBattleLog::SafeName replaces this byte in logged names, so they cannot split the line.
constexpr char FieldSep = '\xA4';

// Rows written as fields 7 to 82, in field order.
std::vector<int32_t> numberFieldRows() {
    // This order is the line format: field 7 carries row 8, field 14 row 23, field 44 row 9 and
    // field 54 row 66. Moving a row shifts the meaning of existing lines. Rows that are not
    // listed, such as 53, are not written and have their Reset value after a read.
    std::vector<int32_t> rows{8, 10, 12, 14, 16, 18, 20};
    for (int32_t r = 23; r <= 52; ++r) rows.push_back(r);
    for (int32_t r : {9, 11, 13, 15, 17, 19, 21, 22, 64, 65}) rows.push_back(r);
    for (int32_t r = 66; r <= 94; ++r) rows.push_back(r);
    return rows;
}

const std::vector<int32_t>& fieldRows() {
    static const std::vector<int32_t> rows = numberFieldRows();
    return rows;
}

const char* const OddListMessages[6] = {"First double-list don't have even number of words",
                                        "Second double-list don't have even number of words",
                                        "Third double-list don't have even number of words",
                                        "Fourth double-list don't have even number of words",
                                        "Fifth double-list don't have even number of words",
                                        "Sixth double-list don't have even number of words"};

// A UID without a model counts as no leader, so its pair stays in the list.
bool isLeaderModel(int32_t uid) {
    const TModel* m = Models().At(uid);
    return m && m->IsLeader();
}

}  // namespace

TBattleSummary::TBattleSummary() {
    Reset();
}

void TBattleSummary::Reset() {
    for (auto& l : Lists) l.clear();
    for (auto* l : {&OwnLeaders, &OppLeaders, &OwnLeadersLost, &OppLeadersLost, &OwnLeaderAbilities,
                    &OppLeaderAbilities})
        l->clear();
    Rows.fill(0);
    TakenByEnemy.fill(0);
    CapturedFromEnemy.fill(0);
    MoraleLost = 0;
    // Has to follow the fill with 0. These rows start at -1, which keeps "not set" apart from a
    // real 0.
    for (int32_t r : {20, 21, 22, 53, 89, 90, 91}) Rows[static_cast<size_t>(r)] = -1;
    Rows[bsrOwnPosture] = 2;
    Rows[bsrOppPosture] = 2;
    OwnCommanderElement = OppCommanderElement = nullptr;
    OwnStart.fill(0);
    OppStart.fill(0);
    OwnLoss.fill(0);
    OppLoss.fill(0);
    OwnLeadersText.clear();
    OppLeadersText.clear();
    Plans.Clear();
    OwnStartText = OppStartText = "Start";
    OwnLossText = OppLossText = "Losses";
    Reserved = {"PH6", "PH7", "PH8", "PH9", "PH10"};
    BattleLog.Clear();
}

// Keeps one pair per model: adding model 5 three times gives (5, 3). The search is linear, and new
// models go to the end.
void TBattleSummary::addTo(TBattleDoubleList& list, int32_t modelUID) {
    for (auto& [key, count] : list)
        if (key == modelUID) {
            count = SaturatingAdd(count, 1);
            return;
        }
    list.emplace_back(modelUID, 1);
}

// An element without a model is not counted.
void TBattleSummary::AddOwnElement(const TSubUnit& element) {
    const TModel* m = element.GetModel();
    if (m) addTo(Lists[0], m->UID);
}

void TBattleSummary::AddOppElement(const TSubUnit& element) {
    const TModel* m = element.GetModel();
    if (m) addTo(Lists[1], m->UID);
}

// The lists are used by index: 0 and 1 hold the elements of the own and opposing side, 2 and 3 the
// opposing losses with and without fire, 4 and 5 the own losses likewise.
void TBattleSummary::AddOppLoss(int32_t modelUID, bool fire) {
    addTo(Lists[fire ? 2 : 3], modelUID);
}

void TBattleSummary::AddOwnLoss(int32_t modelUID, bool fire) {
    addTo(Lists[fire ? 4 : 5], modelUID);
}

// Turns hits into losses with the model's per-hit rates and adds them both to the three running
// totals and to the side's record. Products are formed in 64 bits and then saturated. The result
// is the ship share of this call alone, not the total.
int32_t TBattleSummary::addCasualties(int32_t hits, const TModel& m, TBattleRecord& rec,
                                      int32_t* menHorsesGuns) {
    auto mul = [hits](int32_t perHit) { return Saturate32(static_cast<int64_t>(hits) * perHit); };
    menHorsesGuns[0] = SaturatingAdd(menHorsesGuns[0], mul(m.MenPerHit));
    menHorsesGuns[1] = SaturatingAdd(menHorsesGuns[1], mul(m.HorsesPerHit));
    menHorsesGuns[2] = SaturatingAdd(menHorsesGuns[2], mul(m.GunsPerHit));
    const int32_t perHit[6] = {m.MenPerHit,    m.HorsesPerHit,   m.GunsPerHit,
                               m.PlanesPerHit, m.ArmouredPerHit, m.VehiclesPerHit};
    for (size_t i = 0; i < 6; ++i) rec[i] = SaturatingAdd(rec[i], mul(perHit[i]));
    // A land model has no hits per ship: its hits sink no ship.
    const int32_t ships =
        m.HitsPerShip < 1 ? 0 : RoundHalfEven(static_cast<double>(hits) * 100.0 / m.HitsPerShip);
    // Ships are counted in hundredths: 30 hits at 20 hits per ship add 150, one and a half ships.
    rec[6] = SaturatingAdd(rec[6], ships);
    return ships;
}

// The one flag picks both the rows and the record, so the two cannot end up on different sides.
int32_t TBattleSummary::addSideCasualties(int32_t hits, const TModel& model, bool own) {
    // Men, horses and guns lost stand in three rows in a row.
    const size_t first = own ? bsrOwnMenLost : bsrOppMenLost;
    int32_t mhg[3] = {Rows[first], Rows[first + 1], Rows[first + 2]};
    const int32_t ships = addCasualties(hits, model, own ? OwnLoss : OppLoss, mhg);
    for (size_t i = 0; i < 3; ++i) Rows[first + i] = mhg[i];
    return ships;
}

int32_t TBattleSummary::AddOwnCasualties(int32_t hits, const TModel& model) {
    return addSideCasualties(hits, model, true);
}

int32_t TBattleSummary::AddOppCasualties(int32_t hits, const TModel& model) {
    return addSideCasualties(hits, model, false);
}

// Ten values give nine bars and no trailing one; the reader accepts a record field just when it
// counts ten words.
std::string TBattleSummary::RecordText(const TBattleRecord& record) {
    std::string t;
    for (size_t i = 0; i < record.size(); ++i) {
        if (i) t += '|';
        t += std::to_string(record[i]);
    }
    return t;
}

// Not a const method: it sorts the lists, fills empty leader texts and refreshes the four record
// texts.
std::string TBattleSummary::Serialize() {
    std::vector<std::string> fields;
    fields.reserve(95);
    for (auto& list : Lists) {
        // Sorting by falling model UID makes the text independent of the order in which elements
        // were added.
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second > b.second;
        });
        std::string f;
        for (const auto& [key, count] : list)
            f += std::to_string(key) + "|" + std::to_string(count) + "|";
        fields.push_back(f.empty() ? " | |" : f);
    }
    for (int32_t r : fieldRows()) {
        // A copy, so averaging leaves the sum in the row. A sum of 250 over 4 gives 62.5, written
        // as 62; a count of 0 divides by 1.
        int32_t v = Rows[static_cast<size_t>(r)];
        // The random shares are written as averages; the rows keep sums.
        if (r == bsrOwnRandomShare)
            v = RoundHalfEven(static_cast<double>(v) / std::max(1, Rows[bsrOwnRandomCount]));
        else if (r == bsrOppRandomShare)
            v = RoundHalfEven(static_cast<double>(v) / std::max(1, Rows[bsrOppRandomCount]));
        fields.push_back(std::to_string(v));
    }
    if (OwnLeadersText.empty()) OwnLeadersText = "NoLeader";
    if (OppLeadersText.empty()) OppLeadersText = "NoLeader";
    fields.push_back(OwnLeadersText);
    fields.push_back(OppLeadersText);
    fields.push_back(BattleLog.Serialize());
    fields.push_back(Plans.Serialize());
    auto recordField = [](const TBattleRecord& rec, std::string& text) {
        text = RecordText(rec);
        return text;
    };
    fields.push_back(recordField(OwnLoss, OwnLossText));
    fields.push_back(recordField(OppLoss, OppLossText));
    fields.push_back(recordField(OwnStart, OwnStartText));
    fields.push_back(recordField(OppStart, OppStartText));
    for (const auto& r : Reserved) fields.push_back(r.empty() ? "NULL" : r);
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) line += FieldSep;
        line += fields[i];
    }
    return line;
}

// Returns false for a refused text and for an exception alike. On success everything is replaced,
// and the commander element pointers become null.
bool TBattleSummary::UnSerialize(const std::string& text) {
    // Read into a summary of its own and taken whole: a text refused half
    // way leaves this summary as it was, never half read under a success.
    TBattleSummary read;
    try {
        if (!read.unSerialize(text)) return false;
    } catch (const std::exception&) {
        AddToLog({"TBattleSummary.UnSerialize",
                  "Exception caught, the data format is erroneous:    ", text},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    *this = std::move(read);
    return true;
}

// The lists come first because they alone can refuse the text. Leaders are taken out after all
// fields are read, and abilities last, since they are looked up from the leader vectors.
bool TBattleSummary::unSerialize(const std::string& text) {
    Reset();
    const std::vector<std::string> f = SplitFieldsMerged(text, FieldSep);
    // Fields are numbered from 1. A missing one reads as empty, so a short line is not refused:
    // its numbers become 0.
    auto field = [&f](size_t n) { return n >= 1 && n <= f.size() ? f[n - 1] : std::string(); };
    for (size_t k = 0; k < 6; ++k) {
        const std::string t = field(k + 1);
        // "12|3|7|1|" and "12|3|7|1" both count as 4 words, which makes two pairs.
        const int words = t.empty() ? 0 : CountChar(t, '|') + (t.back() == '|' ? 0 : 1);
        if (words % 2 != 0) {
            AddToLog({"TBattleSummary.UnSerialize", OddListMessages[k]}, lsError, loPadFirst,
                     MainChannel);
            return false;
        }
        const std::vector<std::string_view> w = SplitFieldsEach(t, '|');
        for (size_t i = 0; i + 1 < w.size() && static_cast<int>(i) < words; i += 2) {
            // " | |" stands for an empty list: it adds no pair (else every
            // empty start list would read as one element of model 0).
            if (plat::trim(std::string(w[i])).empty() && plat::trim(std::string(w[i + 1])).empty())
                continue;
            const int32_t key = TBattleLog::TextInt(std::string(w[i]));
            // A pair with a negative model is dropped whole, so the keys
            // and counts stay in step.
            if (key >= 0) Lists[k].emplace_back(key, TBattleLog::TextInt(std::string(w[i + 1])));
        }
    }
    const auto& rows = fieldRows();
    for (size_t i = 0; i < rows.size(); ++i)
        Rows[static_cast<size_t>(rows[i])] = TBattleLog::TextInt(field(7 + i));
    OwnLeadersText = field(83);
    OppLeadersText = field(84);
    // Bad text in these two fields does not refuse the summary; the log or the plans just stay
    // empty.
    BattleLog.UnSerialize(field(85));
    Plans.UnSerialize(field(86));
    OwnLossText = field(87);
    OppLossText = field(88);
    OwnStartText = field(89);
    OppStartText = field(90);
    // Records read back as their values, so the same line is written again.
    auto readRecord = [](const std::string& t, TBattleRecord& rec) {
        // Other texts, such as "Losses" or "Start", leave the record at the zeros from Reset.
        if (CountFields(t, '|') != 10) return;
        const std::vector<std::string_view> w = SplitFieldsEach(t, '|');
        for (size_t i = 0; i < 10 && i < w.size(); ++i)
            rec[i] = TBattleLog::TextInt(std::string(w[i]));
    };
    readRecord(OwnLossText, OwnLoss);
    readRecord(OppLossText, OppLoss);
    readRecord(OwnStartText, OwnStart);
    readRecord(OppStartText, OppStart);
    for (size_t i = 0; i < 5; ++i) Reserved[i] = field(91 + i);

    // A loss list whose first pair has count 0, such as "0|0|", stands for no losses. The element
    // lists 0 and 1 are not treated this way.
    for (size_t k = 2; k < 6; ++k)
        if (!Lists[k].empty() && Lists[k].front().second == 0) Lists[k].clear();

    auto takeLeaders = [](TBattleDoubleList& list, std::vector<int32_t>& out) {
        // Goes backwards so that an erase does not shift the pairs still to be visited. The
        // leaders therefore come out in reverse order, once per pair, and their counts are
        // dropped.
        for (size_t i = list.size(); i-- > 0;)
            if (isLeaderModel(list[i].first)) {
                out.push_back(list[i].first);
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            }
    };
    takeLeaders(Lists[0], OwnLeaders);
    takeLeaders(Lists[4], OwnLeadersLost);
    takeLeaders(Lists[5], OwnLeadersLost);
    takeLeaders(Lists[1], OppLeaders);
    takeLeaders(Lists[2], OppLeadersLost);
    takeLeaders(Lists[3], OppLeadersLost);
    auto abilities = [](const std::vector<int32_t>& leaders, std::vector<int32_t>& out) {
        for (int32_t uid : leaders) {
            const TModel* m = Models().At(uid);
            if (!m) continue;
            for (const auto& a : m->Abilities) {
                // Uses the ability's own definition and falls back to a lookup by UID; if both are
                // null it is skipped. An ability shared by two leaders is listed twice.
                const TAbiDef* d = a->Definition ? a->Definition : AbiDefs().At(a->AbilityUID);
                if (d && (d->Kind == 0 || d->Kind == 9 || d->Kind == 10 || d->Kind == 11))
                    out.push_back(d->UID);
            }
        }
    };
    abilities(OwnLeaders, OwnLeaderAbilities);
    abilities(OppLeaders, OppLeaderAbilities);
    return true;
}
