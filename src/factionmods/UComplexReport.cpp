/*
 * Turns an air battle record into one marked text and back. During the battle the Add methods
 * append sub-units as text to fixed slots of Texts, and Serialize then joins the integers and text
 * slots in a fixed order. UnSerialize takes the fields off in that same order, refills the slots
 * and parses some of them into the entry lists. Serialize writes the slots, not the parsed lists,
 * so a change to a list alone does not travel. Slot numbers and field order must stay the same on
 * both sides.
 */
#include "factionmods/UComplexReport.h"

#include "factions/UFaction.h"
#include "forces/USubUnit.h"
#include "foundation/OrbProcUtils.h"

namespace {

const std::string CoRe = "#CoRe#";
const std::string SUMark = "#SU#";

// Empty fields are kept, so positions hold: "5||7" gives "5", "" and "7", a trailing bar adds an
// empty last field, and an empty text gives one empty field.
std::vector<std::string> reportFields(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find('|', start);
        out.push_back(
            text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

// A field beyond the end reads as 0, so a short record still fills its reader.
int32_t reportInt(const std::vector<std::string>& f, size_t i) {
    return i < f.size() ? StrToIntSafe(f[i], true, 0) : 0;
}

// Takes the field between the first two markers out of the text, which
// then starts at the second; when only the marker is left the text
// empties. False (the text as it was) without a second marker.
bool takeReportField(std::string& text, const std::string& marker, std::string& field) {
    const size_t first = text.find(marker);
    // Cleared before any return, so a caller that ignores the result gets an empty field and not
    // the previous one.
    field.clear();
    if (first == std::string::npos) return false;
    const size_t second = text.find(marker, first + marker.size());
    if (second == std::string::npos) {
        if (text == marker) text.clear();
        return false;
    }
    // The second marker stays in the text because it also opens the next field: "#SU#a#SU#b#SU#"
    // gives "a" and leaves "#SU#b#SU#".
    field = text.substr(first + marker.size(), second - first - marker.size());
    text.erase(0, second);
    if (text == marker) text.clear();
    return true;
}

// The entries of a marked list: while the rest begins with the marker and
// closes an entry. A list that does not begin with its marker ends there.
template <class T>
void readReportList(std::string text, const std::string& marker,
                    std::vector<std::unique_ptr<T>>& list) {
    std::string field;
    // The text is a copy, so the slot it came from keeps its list. Each pass removes at least one
    // marker, which ends the loop.
    while (text.compare(0, marker.size(), marker) == 0 && takeReportField(text, marker, field)) {
        auto e = std::make_unique<T>();
        e->FromText(field);
        list.push_back(std::move(e));
    }
}

// The replacement is one-way: a name "A|B" reads back as "A/B".
std::string reportSafeName(std::string name) {
    for (char& c : name)
        if (c == '|')
            c = '/';
        else if (c == '#')
            c = '_';
    return name;
}

std::string reportSafeText(std::string text) {
    // Changing the last character breaks the marker at this position, so searching again from the
    // same place moves on. Overlapping markers are handled too: "#CoRe#CoRe#" becomes
    // "#CoRe_CoRe#", which holds none.
    for (size_t at = text.find(CoRe); at != std::string::npos; at = text.find(CoRe, at))
        text[at + CoRe.size() - 1] = '_';
    return text;
}

}  // namespace

std::string TCRSUInfo::SubUnitToText(const TSubUnit& e) {
    // A sub-unit without a faction is written with -1.
    const TFaction* f = e.GetFaction();
    return IntToText(e.ModelUID) + "|" + reportSafeName(e.GetName()) + "|" +
           IntToText(e.GetXPLevel()) + "|" + IntToText(e.Hits) + "|" + IntToText(e.GetCohesion()) +
           "|" + IntToText(e.GetLeaderRank()) + "|" + IntToText(f ? f->GetDefUID() : -1) +
           "|PH1|PH2";
}

// Reads by position, so the order must match SubUnitToText; the two closing fields PH1 and PH2 are
// ignored.
void TCRSUInfo::FromText(const std::string& entry) {
    const std::vector<std::string> f = reportFields(entry);
    ModelUID = reportInt(f, 0);
    Name = f.size() > 1 ? f[1] : std::string();
    XPLevel = reportInt(f, 2);
    Hits = reportInt(f, 3);
    Cohesion = reportInt(f, 4);
    LeaderRank = reportInt(f, 5);
    FactionDefUID = reportInt(f, 6);
}

void TCRLdrInfo::FromText(const std::string& entry) {
    const std::vector<std::string> f = reportFields(entry);
    Value0 = reportInt(f, 0);
    Text1 = f.size() > 1 ? f[1] : std::string();
    Text2 = f.size() > 2 ? f[2] : std::string();
    // The seven integers are fields 3 to 9 of the entry.
    for (size_t i = 0; i < Values.size(); ++i) Values[i] = reportInt(f, 3 + i);
}

void TComplexReport::appendEntry(std::string& list, const TSubUnit& element) {
    // Only the first entry adds an opening marker; after that each entry's closing marker opens
    // the next, as in "#SU#A#SU#B#SU#".
    if (list.empty()) list = SUMark;
    list += TCRSUInfo::SubUnitToText(element) + SUMark;
}

// Call the Add methods before Serialize, which puts "NULL" in an empty slot: an entry appended
// after that word leaves a list that no longer begins with its marker.
void TComplexReport::AddStartSubUnit(const TSubUnit& e, bool own) {
    appendEntry(Texts[own ? 2 : 3], e);
}
void TComplexReport::AddFinalSubUnit(const TSubUnit& e, bool own) {
    appendEntry(Texts[own ? 4 : 5], e);
}
void TComplexReport::AddEndSubUnit(const TSubUnit& e, bool own) {
    appendEntry(Texts[own ? 6 : 7], e);
}

std::string TComplexReport::Serialize() {
    for (std::string& t : Texts)
        if (t.empty()) t = "NULL";
    for (std::string& t : MoreTexts)
        if (t.empty()) t = "NULL";
    std::string out = CoRe;
    for (int32_t v : Values) out += IntToText(v) + "|";
    out += CoRe;
    for (int32_t v : MoreValues) out += IntToText(v) + "|";
    out += CoRe;
    // With the two integer blocks this makes 2 + 32 + 64 = 98 fields between 99 markers.
    for (const std::string& t : Texts) out += reportSafeText(t) + CoRe;
    for (const std::string& t : MoreTexts) out += reportSafeText(t) + CoRe;
    return out;
}

void TComplexReport::AddCombatText(const std::string& entry) {
    if (entry.find("NULL") != std::string::npos) return;
    const size_t bar = entry.find('|');
    // Only the first bar splits, so "7|a|b" gives key 7 and text "a|b"; without a bar the whole
    // entry is read as the key and the text is empty.
    CombatTexts.Add(StrToIntSafe(entry.substr(0, bar), true, 0),
                    bar == std::string::npos ? std::string() : entry.substr(bar + 1));
}

void TComplexReport::UnSerialize(const std::string& text) {
    // The lists are emptied first because the readers below only append; a second read would
    // otherwise double the entries.
    for (auto* l : {&OwnLeaders, &OppLeaders}) l->clear();
    for (auto* l : {&OwnStart, &OppStart, &OwnFinal, &OppFinal, &OwnEnd, &OppEnd}) l->clear();
    CombatTexts.Clear();
    std::string rest = text, field;
    // The results of these calls are not checked: once the text runs out the field comes back
    // empty, and the remaining text slots are emptied.
    takeReportField(rest, CoRe, field);
    std::vector<std::string> f = reportFields(field);
    // Serialize ends each integer with a bar, so the split gives one extra empty field, which this
    // bound leaves out.
    for (size_t i = 0; i < Values.size(); ++i) Values[i] = reportInt(f, i);
    takeReportField(rest, CoRe, field);
    f = reportFields(field);
    for (size_t i = 0; i < MoreValues.size(); ++i) MoreValues[i] = reportInt(f, i);
    for (std::string& t : Texts) {
        takeReportField(rest, CoRe, field);
        t = field == "NULL" ? std::string() : field;
    }
    for (std::string& t : MoreTexts) {
        takeReportField(rest, CoRe, field);
        t = field == "NULL" ? std::string() : field;
    }
    // Slots 0 and 1 hold the leaders; slots 2 to 7 match those the Add methods fill, even for the
    // own side and odd for the other.
    readReportList(Texts[0], "#LDR#", OwnLeaders);
    readReportList(Texts[1], "#LDR#", OppLeaders);
    readReportList(Texts[2], SUMark, OwnStart);
    readReportList(Texts[3], SUMark, OppStart);
    readReportList(Texts[4], SUMark, OwnFinal);
    readReportList(Texts[5], SUMark, OppFinal);
    readReportList(Texts[6], SUMark, OwnEnd);
    readReportList(Texts[7], SUMark, OppEnd);
    std::string combat = Texts[15];
    while (combat.compare(0, 5, "#CBT#") == 0 && takeReportField(combat, "#CBT#", field))
        AddCombatText(field);
}
