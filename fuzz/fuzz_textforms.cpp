// The one-line text forms that saved games, order files and caches hold:
// integer lists, pair lists, keyed string lists (records), symmetric
// matrices, coordinates and coordinate lists, colours and the small value
// lists of data files. Each is read, written and read again; a text that
// reads must write a text that reads back the same.
//
// Input: the first byte chooses the form (low four bits) and a mode (high
// four bits); the rest is the text.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGeometry.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UGlobProcGame.h"

namespace {

// A written form must read back to itself: the text forms are stored and
// read again turn after turn.
void mustRoundTrip(const std::string& first, const std::string& second) {
    // Compared byte for byte, so a difference only in spacing or number format counts as a failure
    // too. The abort is what the fuzzer reports as a finding.
    if (first != second) std::abort();
}

// Mode bits are independent switches: mode 6 (binary 0110) leaves the first list unsorted, sets
// Unique on the plain list and splits its text at '&' instead of '|'.
void intList(const std::string& text, uint8_t mode) {
    TIntList list;
    if (mode & 1) list.SetSorted(true);
    list.FromText(text);
    TIntList again;
    again.FromText(list.ToText());
    // In sorted mode the list is still written and read back, but the two texts are not compared.
    if (!(mode & 1)) mustRoundTrip(list.ToText(), again.ToText());
    list.ReadFrmStr(text, false);
    list.IndexOf(text);
    TIntegerList plain;
    plain.Unique = mode & 2;
    plain.Unserialize(text, true, (mode & 4) ? '&' : '|');
    plain.ToTextSep('|');
}

void doubleList(const std::string& text, uint8_t mode) {
    TDoubleList list;
    list.UnSerialize(text, mode & 1);
    const std::string written = list.Serialize();
    // The comparison starts from the list's own writing, not from the input, so an input may be
    // normalised on its first reading. The flag is fixed here, whatever the mode chose above.
    TDoubleList again;
    again.UnSerialize(written, true);
    mustRoundTrip(written, again.Serialize());
    // This changes the list, so it comes after the round trip.
    list.AddEltFromString(text, mode & 2, "fuzz");
    list.Sort(mode & 4, mode & 8);
}

void mixedList(const std::string& text, uint8_t mode) {
    TMixedDoubleList list;
    list.UnSerialize(text, mode & 1);
    const std::string written = list.Serialize(mode & 2);
    TMixedDoubleList again;
    again.UnSerialize(written, false);
    // Both writings take the same mode bit; with different flags the texts could differ for no
    // fault of the reading.
    mustRoundTrip(written, again.Serialize(mode & 2));
    // Runs from one before the first entry to one past the last: three entries give indexes -1 to
    // 3, an empty list -1 and 0.
    for (int32_t i = -1; i <= list.Count(); ++i) list.GetIntValue(i);
}

void orbStringList(const std::string& text, uint8_t) {
    TORBStringList list;
    list.Unserialize(text);
    const std::string written = list.Serialize();
    TORBStringList again;
    again.Unserialize(written);
    mustRoundTrip(written, again.Serialize());
    // At most eight keys are looked up, which bounds the work on a long record.
    for (int32_t i = 0; i < list.Count() && i < 8; ++i) {
        const std::string key = list.GetKeyFromIndex(i);
        list.GetIntValue(key, 1, -1);
        list.GetIntValue(key, 100, -1);
        list.GetStrValue(key, 0, "none");
        list.GetStrValues(key);
        list.GetValuesByIndex(i);
    }
}

void intMatrix(const std::string& text, uint8_t) {
    TIntSymMatrix m;
    m.Unserialize(text);
    // The shape must hold after any text, even one that did not read well, since the look-ups
    // below rely on it.
    if (!m.ShapeIsValid()) std::abort();
    const std::string written = m.Serialize();
    TIntSymMatrix again;
    again.Unserialize(written);
    mustRoundTrip(written, again.Serialize());
    // Rows run in full but columns stop at 3, so the cost grows with the row count and not its
    // square: ten UIDs give 12 rows by 5 columns, 60 look-ups.
    for (int32_t i = -1; i <= m.UIDs.Count(); ++i)
        for (int32_t j = -1; j <= m.UIDs.Count() && j < 4; ++j) m.GetValue(i, j);
    // An empty matrix has no first or last UID to ask for.
    if (m.UIDs.Count() > 0) {
        m.GetValueByUIDs(m.UIDs.Get(0), m.UIDs.Last(), -1);
        m.SetValueByUIDs(5, m.UIDs.Last(), m.UIDs.Get(0));
    }
    m.AddColumn(123456, 0);
}

void listMatrix(const std::string& text, uint8_t) {
    TIntListSymMatrix m;
    m.Unserialize(text);
    if (!m.ShapeIsValid()) std::abort();
    const std::string written = m.Serialize();
    TIntListSymMatrix again;
    again.Unserialize(written);
    mustRoundTrip(written, again.Serialize());
    // Both indexes stop at 5, so there are at most 7 by 7 look-ups.
    for (int32_t i = -1; i <= m.UIDs.Count() && i < 6; ++i)
        for (int32_t j = -1; j <= m.UIDs.Count() && j < 6; ++j) m.Cell(i, j);
    m.AddColumn(7);
}

void coordinates(const std::string& text, uint8_t mode) {
    TCoo c(text);
    TCoo again(c.ToText());
    mustRoundTrip(c.ToText(), again.ToText());
    static const int32_t percents[] = {100, 50, 0, -100, 150, 2147483647, -2147483647 - 1, 33};
    // The mask keeps the index within the eight entries. Mode 13 picks entry 5, the largest 32-bit
    // value, and its high bit sets the flag given to ToSegments.
    const int32_t percent = percents[mode & 7];
    TListCoo list;
    TCoo::ListFromText(text, &list, percent, true);
    // The same text again with no list to fill.
    TCoo::ListFromText(text, nullptr, percent, true);
    TListCoo triples;
    triples.FromTriples(text, percent);
    TSegments segments;
    list.ToSegments(segments, mode & 8);
    std::vector<TPoint> points;
    triples.ToPointArray(points);
    TSegments copy;
    plat::TStringList dups;
    dups.SetSorted(true);
    copy.Assign(segments, &dups, false, true);
    copy.MoveAndScale(1.5, -2.0, percent);
}

void smallForms(const std::string& text, uint8_t mode) {
    const uint32_t colour = ParseColor(text);
    // Colours are compared, not texts, so several spellings of one colour are accepted.
    if (ParseColor(ColorToText(colour)) != colour) std::abort();
    TByteSet set;
    TextToByteSet(text, set);
    TIntList list;
    TextToIntList(text, list, (mode & 1) ? NoValue : -1, (mode & 2) ? ';' : '|');
    int32_t a = 0, b = 0, c = 0, d = 0;
    ParseMapViewCommand(text, a, b, c, d);
    IsMapViewCommand(text);
    IsCooListCommand(text);
    IsSlaveCommand(text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Without a first byte there is no form to choose, and size - 1 would wrap round.
    if (size == 0) return 0;
    fuzzsup::QuietLog();
    // A first byte of 0x35 gives mode 3 and form 5, the list matrix.
    const uint8_t mode = data[0] >> 4;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] & 15) {
        case 0:
            intList(text, mode);
            break;
        case 1:
            doubleList(text, mode);
            break;
        case 2:
            mixedList(text, mode);
            break;
        case 3:
            orbStringList(text, mode);
            break;
        case 4:
            intMatrix(text, mode);
            break;
        case 5:
            listMatrix(text, mode);
            break;
        case 6:
            coordinates(text, mode);
            break;
        // Values 7 to 15 all land here, so every first byte runs some form.
        default:
            smallForms(text, mode);
            break;
    }
    return 0;
}
