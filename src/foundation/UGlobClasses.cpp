// Identified objects, integer lists and pair lists.
#include "foundation/UGlobClasses.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClassesErrors.h"
#include "foundation/UProfiler.h"
#include "platform/Text.h"
#include "settings/USettings.h"

// The bounds checks call this and then index without a further test, so it must not return.
void orblist::listIndexError(int64_t index) {
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

namespace {

// In a sorted list the value decides the position, so the calls that place a value at a chosen
// index end here.
[[noreturn]] void sortedListError() {
    throw std::runtime_error("Operation not allowed on sorted list");
}

// The longest value, "-2147483648", takes 11 characters, so the buffer is large enough.
// std::to_chars writes no closing zero; r.ptr marks the end.
inline void appendInt(std::string& out, int32_t v) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// A plain decimal: an optional "-" and 1 to 10 digits within 32 bits. Every
// reader below converts these identically, so it is their shared fast path.
inline bool parsePlainDecimal(std::string_view s, int32_t& out) {
    size_t i = 0, n = s.size();
    bool neg = false;
    if (i < n && s[i] == '-') {
        neg = true;
        ++i;
    }
    // Ten digits at most keep v far inside 64 bits, so the loop cannot overflow. Leading zeros
    // pass: "007" gives 7.
    if (i >= n || n - i > 10) return false;
    int64_t v = 0;
    for (; i < n; ++i) {
        char c = s[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // The sign is applied before the range test, so that -2147483648 is accepted although
    // 2147483648 is not.
    if (neg) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}

// A field converted as the field routines do (blanks trimmed, sign,
// hexadecimal forms); false when it is not an integer.
inline bool fieldToInt(std::string_view field, int32_t& out) {
    if (parsePlainDecimal(field, out)) return true;
    // The local v keeps out untouched when the conversion fails; callers rely on their preset
    // value surviving.
    int32_t v;
    if (!StrToIntChecked(std::string(field), v, NoValue)) return false;
    out = v;
    return true;
}

// A field converted strictly as StrToIntSafe does (raises on digits and
// minus signs that do not make a 32-bit integer; anything else gives the
// default).
inline int32_t fieldToIntSafe(std::string_view field, int32_t defaultValue) {
    int32_t v;
    if (parsePlainDecimal(field, v)) return v;
    return StrToIntSafe(std::string(field), false, defaultValue);
}

// Calls f(field) for every field of the text with runs of separators
// counting as one (the non-empty runs); f returns false to stop.
template <class F>
void forEachRun(std::string_view text, char sep, F&& f) {
    // "||5||7|" gives "5" and then "7"; f never receives an empty field.
    size_t p = 0, n = text.size();
    while (p < n) {
        while (p < n && text[p] == sep) ++p;
        if (p >= n) break;
        size_t e = p;
        while (e < n && text[e] != sep) ++e;
        if (!f(text.substr(p, e - p))) return;
        p = e;
    }
}

// The views point into text, which must outlive the result.
std::vector<std::string_view> splitRuns(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    forEachRun(text, sep, [&](std::string_view f) {
        out.push_back(f);
        return true;
    });
    return out;
}

bool fullDebug() {
    return Settings().FullDebug;
}

// A key in the order of its decimal text: negatives (led by "-") before
// the others, then the digits compared as texts, a shorter text before a
// longer one that starts with it. Sorted lists compare these keys, so it
// must stay cheap: no loop, no division.
constexpr uint64_t Pow10[] = {1ULL,         10ULL,         100ULL,        1000ULL,
                              10000ULL,     100000ULL,     1000000ULL,    10000000ULL,
                              100000000ULL, 1000000000ULL, 10000000000ULL};

// Texts are compared by padding the digits to ten places. 12 and 120 both become 1200000000 and
// the digit count (2 against 3) puts 12 first; 9 becomes 9000000000 and follows both.
inline uint64_t textOrderKey(int32_t v) {
    // The subtraction is done unsigned because -2147483648 has no positive counterpart in 32 bits.
    const uint32_t mag = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    // Decimal digits of mag (1..10) from its bit width.
    const uint32_t t = (static_cast<uint32_t>(std::bit_width(mag | 1u)) * 1233u) >> 12;
    // The estimate t is corrected by one comparison: 120 has 7 bits, t is 2, and 120 >= 100 makes
    // 3 digits; 64 has 7 bits as well but stays at 2. Zero reaches no power of ten and needs the
    // last term to count as one digit.
    const uint32_t digits = t + (mag >= Pow10[t] ? 1u : 0u) + (mag == 0 ? 1u : 0u);
    const uint64_t padded = static_cast<uint64_t>(mag) * Pow10[10 - digits];
    // The padded number is below 10^10 and so fits in 34 bits. Shifted by 4 it leaves room for the
    // digit count (1 to 10) below and stays clear of bit 40, which is set for values from 0 up.
    return (static_cast<uint64_t>(v >= 0) << 40) | (padded << 4) | digits;
}

}  // namespace

// ---------------------------------------------------------------------------
// TUIDObjectList

TUIDObject* TUIDObjectList::Items(int32_t index) const {
    if (index < 0 || index >= Count()) orblist::listIndexError(index);
    return items_[static_cast<size_t>(index)].get();
}

// The list takes the object over and returns its index.
int32_t TUIDObjectList::Add(std::unique_ptr<TUIDObject> object) {
    items_.push_back(std::move(object));
    return Count() - 1;
}

// An index equal to Count() is allowed and appends.
void TUIDObjectList::Insert(int32_t index, std::unique_ptr<TUIDObject> object) {
    if (index < 0 || index > Count()) orblist::listIndexError(index);
    items_.insert(items_.begin() + index, std::move(object));
}

// The object is destroyed with its entry; Extract removes the entry and keeps the object alive.
void TUIDObjectList::Delete(int32_t index) {
    if (index < 0 || index >= Count()) orblist::listIndexError(index);
    items_.erase(items_.begin() + index);
}

std::unique_ptr<TUIDObject> TUIDObjectList::Extract(int32_t index) {
    if (index < 0 || index >= Count()) orblist::listIndexError(index);
    // Ownership is moved out first, so erasing the entry destroys an empty pointer and the caller
    // gets the object.
    auto object = std::move(items_[static_cast<size_t>(index)]);
    items_.erase(items_.begin() + index);
    return object;
}

// Compares addresses, not UIDs: another object with the same UID is not found.
int32_t TUIDObjectList::IndexOf(const TUIDObject* object) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == object) return static_cast<int32_t>(i);
    return -1;
}

void TUIDObjectList::Exchange(int32_t i, int32_t j) {
    if (i < 0 || i >= Count()) orblist::listIndexError(i);
    // Both indexes are checked before the swap, so a bad one leaves the list unchanged.
    if (j < 0 || j >= Count()) orblist::listIndexError(j);
    std::swap(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]);
}

bool TUIDObjectList::IsRedundant(int32_t uid, const std::string& text) const {
    for (const auto& item : items_) {
        // Empty entries are skipped. The first match is logged, at a level that depends on the
        // FullDebug setting, and ends the search.
        if (item && item->UID == uid) {
            AddToLog({"TUIDObjectList.IsRedundant on UID", uid, text}, fullDebug() ? 2 : 0,
                     loPadFirst, MainChannel);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// TIntList

int TIntList::CompareAsText(int32_t a, int32_t b) {
    // The order is that of the texts, not of the numbers: 10 goes before 9, and -10 before -5.
    uint64_t ka = textOrderKey(a), kb = textOrderKey(b);
    return ka < kb ? -1 : (ka == kb ? 0 : 1);
}

void TIntList::checkIndex(int32_t index) const {
    if (index < 0 || index >= Count()) orblist::listIndexError(index);
}

// Sets index even when the value is absent; it is then the place where the value belongs. In 1,
// 10, 9 a search for 2 returns false with index 2, between 10 and 9. Among equal values it is the
// first one.
bool TIntList::Find(int32_t value, int32_t& index) const {
    // The first position whose text does not go before the value's text.
    // Distinct values have distinct keys.
    const uint64_t key = textOrderKey(value);
    if (sorted_) {
        auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
        index = static_cast<int32_t>(it - keys_.begin());
        return it != keys_.end() && *it == key;
    }
    // An unsorted list has no keys, so they are computed on the way. The answer has a meaning only
    // if the items already stand in text order.
    auto it = std::lower_bound(items_.begin(), items_.end(), key,
                               [](int32_t v, uint64_t k) { return textOrderKey(v) < k; });
    index = static_cast<int32_t>(it - items_.begin());
    return it != items_.end() && *it == value;
}

// While the list is sorted, keys_ holds the key of items_[i] at position i; otherwise it is empty.
// Whatever changes items_ must keep this true, since Find searches keys_ alone.
void TIntList::rebuildKeys() {
    keys_.clear();
    if (!sorted_) return;
    keys_.reserve(items_.size());
    for (int32_t v : items_) keys_.push_back(textOrderKey(v));
}

// An unsorted list appends without looking at duplicates_. In a sorted one the position comes from
// Find, and the returned index is where the value ended up or, with Ignore, where it already
// stood.
int32_t TIntList::Add(int32_t value) {
    if (!sorted_) {
        items_.push_back(value);
        return Count() - 1;
    }
    int32_t index = 0;
    if (Find(value, index)) {
        if (duplicates_ == plat::Duplicates::Ignore) return index;
        if (duplicates_ == plat::Duplicates::Error)
            throw std::runtime_error("String list does not allow duplicates");
    }
    // Both vectors take the new entry at the same index, which keeps them in step. An accepted
    // duplicate goes before its equals.
    items_.insert(items_.begin() + index, value);
    keys_.insert(keys_.begin() + index, textOrderKey(value));
    return index;
}

void TIntList::Insert(int32_t index, int32_t value) {
    if (sorted_) sortedListError();
    // Count() itself is a valid position and appends.
    if (index < 0 || index > Count()) orblist::listIndexError(index);
    items_.insert(items_.begin() + index, value);
}

int32_t TIntList::Items(int32_t index) const {
    checkIndex(index);
    return items_[static_cast<size_t>(index)];
}

void TIntList::Put(int32_t index, int32_t value) {
    if (sorted_) sortedListError();
    checkIndex(index);
    items_[static_cast<size_t>(index)] = value;
}

std::string TIntList::Strings(int32_t index) const {
    checkIndex(index);
    return std::to_string(items_[static_cast<size_t>(index)]);
}

void TIntList::Delete(int32_t index) {
    checkIndex(index);
    items_.erase(items_.begin() + index);
    // The key goes with its value; left behind, it would shift all later keys against their items.
    if (sorted_) keys_.erase(keys_.begin() + index);
}

void TIntList::Exchange(int32_t i, int32_t j) {
    if (sorted_) sortedListError();
    checkIndex(i);
    checkIndex(j);
    std::swap(items_[static_cast<size_t>(i)], items_[static_cast<size_t>(j)]);
}

// A sorted list is searched by halving, an unsorted one from the front. Both give the first
// position of the value, or -1.
int32_t TIntList::IndexOf(int32_t value) const {
    if (sorted_) {
        int32_t index = 0;
        return Find(value, index) ? index : -1;
    }
    auto it = std::find(items_.begin(), items_.end(), value);
    return it == items_.end() ? -1 : static_cast<int32_t>(it - items_.begin());
}

int32_t TIntList::IndexOf(const std::string& text) const {
    // The entries are the exact decimal texts of their values, so only such
    // a text can equal one of them.
    int32_t v;
    // Parsing alone would be too generous: "007" reads as 7 and "-0" as 0, but neither is the text
    // of an entry, so comparing with the text written back rejects them.
    if (!parsePlainDecimal(text, v) || std::to_string(v) != text) return -1;
    return IndexOf(v);
}

void TIntList::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    // The flag must be set before Sort, because rebuildKeys builds nothing for a list that is not
    // marked as sorted. Duplicates already in the list stay.
    sorted_ = sorted;
    if (sorted)
        Sort();
    else
        keys_.clear();
}

// May also be called on an unsorted list: the items are put in text order once, and later
// additions go to the end again.
void TIntList::Sort() {
    std::stable_sort(items_.begin(), items_.end(),
                     [](int32_t a, int32_t b) { return textOrderKey(a) < textOrderKey(b); });
    rebuildKeys();
}

// The sorted argument promises ascending numeric order, not the text order that a sorted list
// keeps. In the text order 1, 10, 9 the walk for 9 would stop at 10 and return false.
bool TIntList::Contains(int32_t value, bool sorted) const {
    if (!sorted) return std::find(items_.begin(), items_.end(), value) != items_.end();
    for (int32_t v : items_) {
        if (v == value) return true;
        if (v > value) return false;
    }
    return false;
}

bool TIndexedIntList::Contains(int32_t value) const {
    // The index is built by the first lookup after a change, so a run of additions costs one
    // build. That lookup writes to the object although the method is const.
    if (!built_) buildIndex();
    if (!bitwise_) return std::binary_search(sorted_.begin(), sorted_.end(), value);
    // The difference of two 32-bit values can need 33 bits, hence the 64-bit arithmetic.
    const int64_t at = int64_t{value} - low_;
    if (at < 0 || at >= static_cast<int64_t>(bits_.size()) * 64) return false;
    // With low_ = 100, the value 170 is at offset 70, which is bit 6 of word 1.
    return (bits_[static_cast<size_t>(at / 64)] >> (at % 64)) & 1u;
}

int32_t TIndexedIntList::Add(int32_t value) {
    // Every method that changes list_ has to drop the index like this; otherwise Contains would
    // answer from the old values.
    built_ = false;
    return list_.Add(value);
}

void TIndexedIntList::Clear() {
    built_ = false;
    list_.Clear();
}

void TIndexedIntList::AssignIntList(const TIntList& source) {
    built_ = false;
    list_.AssignIntList(source);
}

void TIndexedIntList::buildIndex() const {
    // A bit per value while the span stays within a few bits per value
    // (region and area UIDs lie close together); beyond, a sorted copy.
    constexpr int64_t BitsPerValue = 64;
    constexpr int64_t LeastSpan = 4096;
    bits_.clear();
    sorted_.clear();
    low_ = 0;
    const std::vector<int32_t>& values = list_.Values();
    // An empty list counts as bitwise with no words, so the range test in Contains answers false
    // for every value.
    bitwise_ = true;
    if (!values.empty()) {
        const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
        const int64_t span = int64_t{*hi} - *lo + 1;
        // Up to 64 values may span 4096; above that the limit grows with the count, so 100 values
        // may span 6400. The values 10, 500 and 4000 span 3991 and get bits.
        bitwise_ = span <= std::max(LeastSpan, BitsPerValue * static_cast<int64_t>(values.size()));
        if (bitwise_) {
            low_ = *lo;
            // The span is rounded up to whole words: 3991 bits take 63 words.
            bits_.assign(static_cast<size_t>((span + 63) / 64), 0);
            for (int32_t v : values) {
                const int64_t at = int64_t{v} - low_;
                bits_[static_cast<size_t>(at / 64)] |= uint64_t{1} << (at % 64);
            }
        } else {
            sorted_ = values;
            std::sort(sorted_.begin(), sorted_.end());
        }
    }
    // Set last, so that an index whose memory could not be allocated still counts as not built.
    built_ = true;
}

// Deletes the first occurrence only; further equal values stay.
bool TIntList::Remove(int32_t value) {
    int32_t index = IndexOf(value);
    if (index < 0) return false;
    Delete(index);
    return true;
}

std::string TIntList::ToText() const {
    return ToTextSep('|');
}

// The separator also follows the last value: 5 and 7 give "5|7|", and an empty list gives an empty
// text.
std::string TIntList::ToTextSep(char separator) const {
    std::string out;
    out.reserve(items_.size() * 8);
    for (int32_t v : items_) {
        appendInt(out, v);
        out += separator;
    }
    return out;
}

void TIntList::FromText(const std::string& text) {
    Clear();
    // As many values as fields (CountFields: the separators, plus one when
    // the text does not end with one); field i is the i-th run of
    // non-separators, and a field past the last run reads as 0.
    const char* p = text.data();
    const char* const end = p + text.size();
    int32_t fields = 0, runs = 0;
    items_.reserve(text.size() / 4);
    while (p < end) {
        if (*p == '|') {
            ++fields;
            ++p;
            continue;
        }
        const void* hit = std::memchr(p, '|', static_cast<size_t>(end - p));
        const char* e = hit ? static_cast<const char*>(hit) : end;
        int32_t v = 0;
        if (!fieldToInt(std::string_view(p, static_cast<size_t>(e - p)), v)) v = 0;
        // A sorted list needs Add to find the place and store the key; an unsorted one can append
        // directly.
        if (sorted_)
            Add(v);
        else
            items_.push_back(v);
        ++runs;
        p = e;
    }
    if (!text.empty() && text.back() != '|') ++fields;
    // In "5||7" there are three fields but two runs, so the list becomes 5, 7, 0: the zero comes
    // at the end, not in the place of the empty field.
    for (; runs < fields; ++runs) Add(0);
}

// Fields with runs of "|" counting as one; a field made of digits and
// minus signs must convert (else a warning, and the values read so far
// stay), any other field reads as 0. Every field is read: a long list is
// not cut short.
void TIntList::ReadFrmStr(const std::string& text, bool clear) {
    if (clear) Clear();
    if (text.empty()) return;
    try {
        // Unlike FromText, this adds nothing for empty fields: "5||7" gives 5 and 7.
        forEachRun(text, '|', [&](std::string_view field) {
            Add(fieldToIntSafe(field, 0));
            return true;
        });
    } catch (const std::invalid_argument&) {
        AddToLog({"TIntList.ReadFrmStr", "Unable to convert", text, "in a numeric"}, lsWarning,
                 loNone, MainChannel);
    }
}

namespace {

// The four orders of the pair sorts.
bool pairLess(const TIntObject& a, const TIntObject& b, bool descending, bool bySecond) {
    // The field that is not the main one breaks ties, in the same direction: (1, 3) goes before
    // (1, 5) ascending and after it descending. Equal pairs give false both ways, as std::sort
    // requires.
    int32_t a1 = bySecond ? a.Second : a.First, a2 = bySecond ? a.First : a.Second;
    int32_t b1 = bySecond ? b.Second : b.First, b2 = bySecond ? b.First : b.Second;
    if (a1 != b1) return descending ? a1 > b1 : a1 < b1;
    return descending ? a2 > b2 : a2 < b2;
}

}  // namespace

// Sorts by number, unlike Sort. The values go back through Add, so a list marked as sorted puts
// them in text order again.
void TIntList::SortValues(bool descending) {
    if (items_.empty()) return;
    std::vector<TIntObject> pairs;
    pairs.reserve(items_.size());
    for (int32_t v : items_) pairs.push_back({v, 0});
    std::sort(pairs.begin(), pairs.end(), [&](const TIntObject& a, const TIntObject& b) {
        return pairLess(a, b, descending, false);
    });
    Clear();
    for (const auto& p : pairs) Add(p.First);
}

void TIntList::SortWith(TIntList& other, bool descending, bool byOther) {
    // Lists of different length have no pairs to keep together. The same list on both sides would
    // get each value back twice.
    if (Count() == 0 || Count() != other.Count() || &other == this) return;
    std::vector<TIntObject> pairs;
    pairs.reserve(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) pairs.push_back({items_[i], other.items_[i]});
    std::sort(pairs.begin(), pairs.end(), [&](const TIntObject& a, const TIntObject& b) {
        return pairLess(a, b, descending, byOther);
    });
    Clear();
    other.Clear();
    // The pairs stay side by side only if both lists are unsorted, since a sorted one chooses the
    // place of each value itself.
    for (const auto& p : pairs) {
        Add(p.First);
        other.Add(p.Second);
    }
}

void TIntList::ScaleToMax(int32_t top) {
    if (items_.empty()) return;
    int32_t m = *std::max_element(items_.begin(), items_.end());
    // Avoids a division by zero when the largest value is 0.
    if (m == 0) m = 1;
    // The product is taken in 64 bits and the quotient is cut towards zero: 2, 3 and 8 scaled to
    // 20 become 5, 7 and 20.
    for (auto& v : items_) v = static_cast<int32_t>(static_cast<int64_t>(v) * top / m);
    if (sorted_) Sort();  // the new texts take their places
}

// The values go through Add, so this list keeps its own sorting and duplicate rules and does not
// take over those of the source.
void TIntList::AssignIntList(const TIntList& source) {
    if (&source == this) return;
    Clear();
    for (int32_t i = 0; i < source.Count(); ++i) Add(source.Items(i));
}

// ---------------------------------------------------------------------------
// TIntListArray

TIntListArray::TIntListArray(int32_t n) : Lists(static_cast<size_t>(std::max(0, n))) {}

void TIntListArray::ClearAll() {
    for (auto& l : Lists) l.Clear();
}

void TIntListArray::AddAt(int32_t index, int32_t value) {
    // An index outside the array is ignored here, where the lists themselves would throw.
    if (index < 0 || index >= static_cast<int32_t>(Lists.size())) return;
    Lists[static_cast<size_t>(index)].Add(value);
}

// Gives NoValue when either position is out of range, which looks the same as a stored NoValue.
int32_t TIntListArray::ValueAt(int32_t index, int32_t position) const {
    if (index < 0 || index >= static_cast<int32_t>(Lists.size())) return NoValue;
    const TIntList& l = Lists[static_cast<size_t>(index)];
    if (position < 0 || position >= l.Count()) return NoValue;
    return l.Items(position);
}

// ---------------------------------------------------------------------------
// TIntegerList

int32_t TIntegerList::AddList(const TIntegerList& other) {
    // The count is fixed before the loop, so a list can be appended to itself without running on.
    const int32_t n = other.Count();
    List.reserve(List.size() + static_cast<size_t>(n));
    // The result of the last Add is returned; the starting value survives only when other is
    // empty, which gives 0.
    int32_t result = n;
    for (int32_t i = 0; i < n; ++i) result = Add(other.List[static_cast<size_t>(i)]);
    return result;
}

int32_t TIntegerList::Assign(const TIntegerList& other) {
    // Without this test, Clear would empty the source before it is read.
    if (&other == this) return Count();
    Clear();
    return AddList(other);
}

void TIntegerList::Delete(int32_t index) {
    if (index < 0 || index >= Count()) orblist::listIndexError(index);
    List.erase(List.begin() + index);
}

int32_t TIntegerList::Last() const {
    // An empty list is reported as index -1.
    if (List.empty()) orblist::listIndexError(-1);
    return List.back();
}

int32_t TIntegerList::Add(int32_t value) {
    // A repeated value returns Count(), one past the last entry, and not the position of the value
    // already there. The search makes each addition to a Unique list linear in its length.
    if (Unique && IndexOf(value) >= 0) return Count();
    List.push_back(value);
    return Count() - 1;
}

int32_t TIntegerList::Get(int32_t index) const {
    if (index < 0 || index >= Count()) orblist::listIndexError(index);
    return List[static_cast<size_t>(index)];
}

void TIntegerList::Put(int32_t index, int32_t value) {
    if (index < 0 || index >= Count()) orblist::listIndexError(index);
    List[static_cast<size_t>(index)] = value;
}

int32_t TIntegerList::IndexOf(int32_t value) const {
    auto it = std::find(List.begin(), List.end(), value);
    return it == List.end() ? -1 : static_cast<int32_t>(it - List.begin());
}

// Reserves memory only: Count() stays the same, and a value of 0 or less is ignored.
void TIntegerList::SetCapacity(int32_t n) {
    if (n > 0) List.reserve(static_cast<size_t>(n));
}

std::string TIntegerList::ToTextSep(char separator) const {
    std::string out;
    out.reserve(List.size() * 8);
    for (int32_t v : List) {
        appendInt(out, v);
        out += separator;
    }
    return out;
}

void TIntegerList::Unserialize(const std::string& text, bool clear, char separator) {
    if (clear) Clear();
    if (text.empty()) return;
    try {
        // With "," as separator "4,,6" gives 4 and 6. If a field cannot be converted, the values
        // added before it stay.
        forEachRun(text, separator, [&](std::string_view field) {
            Add(fieldToIntSafe(field, 0));
            return true;
        });
    } catch (const std::invalid_argument&) {
        AddToLog({"TIntegerList.Unserialize", "Unable to convert", text, "in a numeric"}, lsWarning,
                 loNone, MainChannel);
    }
}

// ---------------------------------------------------------------------------
// TDoubleList

void TDoubleList::Add(int32_t key, int32_t value) {
    // Position i of Keys and position i of Values form one pair, so each change must reach both
    // lists. Key lookups take the first match, and a key may occur more than once.
    Keys.Add(key);
    Values.Add(value);
}

void TDoubleList::Clear() {
    Keys.Clear();
    Values.Clear();
}

void TDoubleList::Delete(int32_t index) {
    // Tested against both counts, so that an entry is not taken from one list alone. A bad index
    // is ignored, which also lets DeleteLast work on an empty list.
    if (index < 0 || index >= Count() || index >= Values.Count()) return;
    Keys.Delete(index);
    Values.Delete(index);
}

void TDoubleList::DeleteLast() {
    Delete(Count() - 1);
}

// Returns 0 for an unknown key as well as for a stored 0; TryGetValue tells the two apart.
int32_t TDoubleList::GetValue(int32_t key) const {
    int32_t i = Keys.IndexOf(key);
    return i >= 0 && i < Values.Count() ? Values.Items(i) : 0;
}

bool TDoubleList::TryGetValue(int32_t key, int32_t& value, int32_t defaultValue) const {
    int32_t i = Keys.IndexOf(key);
    if (i >= 0 && i < Values.Count()) {
        value = Values.Items(i);
        return true;
    }
    // The output is written on failure too, so the caller need not set it beforehand.
    value = defaultValue;
    return false;
}

void TDoubleList::AddToValue(int32_t key, int32_t delta) {
    int32_t i = Keys.IndexOf(key);
    // An unknown key is ignored, while SetValue with add would append it.
    if (i >= 0 && i < Values.Count()) Values.Put(i, Values.Items(i) + delta);
}

// With add the value is a change, otherwise it replaces the old one; remove drops a pair whose
// result is below 1. For a key at 3, the value -3 with add and remove gives 0 and deletes the
// pair.
void TDoubleList::SetValue(int32_t key, int32_t value, bool add, bool remove) {
    int32_t i = Keys.IndexOf(key);
    if (i >= 0 && i < Values.Count()) {
        if (add) {
            int32_t sum = Values.Items(i) + value;
            Values.Put(i, sum);
            if (remove && sum < 1) Delete(i);
        } else if (remove && value < 1) {
            Delete(i);
        } else {
            Values.Put(i, value);
        }
        return;
    }
    // For an unknown key add makes no difference, and with remove a value below 1 is not stored at
    // all.
    if (!(remove && value < 1)) Add(key, value);
}

void TDoubleList::CopyFrom(const TDoubleList& other, bool clear) {
    if (clear) Clear();
    // If the lists differ in length, the entries without a partner are left out.
    const int32_t n = std::min(other.Keys.Count(), other.Values.Count());
    for (int32_t i = 0; i < n; ++i) Add(other.Keys.Items(i), other.Values.Items(i));
}

void TDoubleList::Sort(bool descending, bool byValue) {
    // SortWith reorders both lists together, so each value stays with its key.
    if (Count() > 0) Keys.SortWith(Values, descending, byValue);
}

std::string TDoubleList::Serialize() const {
    const int32_t n = std::min(Keys.Count(), Values.Count());
    // An empty list is written as "NULL", which UnSerialize reads as empty again. The pairs (5,
    // 10) and (7, 3) give "5|10|7|3|".
    if (n == 0) return "NULL";
    std::string out;
    out.reserve(static_cast<size_t>(n) * 16);
    for (int32_t i = 0; i < n; ++i) {
        appendInt(out, Keys.Values()[static_cast<size_t>(i)]);
        out += '|';
        appendInt(out, Values.Values()[static_cast<size_t>(i)]);
        out += '|';
    }
    return out;
}

void TDoubleList::UnSerialize(const std::string& text, bool strict) {
    Clear();
    const std::string trimmed = plat::trim(text);
    // Besides "NULL", the lone texts "0" and "-1" are read as an empty list, in both modes and
    // without a message.
    if (trimmed.empty() || trimmed == "NULL" || trimmed == "0" || trimmed == "-1") return;
    const int32_t n = CountFields(text, '|');
    // The list was cleared above, so a strict call with an odd number of fields leaves it empty.
    if (n % 2 == 1 && strict) {
        AddToLog(
            {"TDoubleList.UnSerialize", "lists are not paired, Keys count", 0, "Values count", 0},
            lsError, loNone, MainChannel);
        return;
    }
    if (n < 2) return;
    // The count n includes empty fields but the runs do not, so there may be fewer runs than n.
    // "5||" counts two fields and has one run: strict reading refuses it, otherwise it gives 5
    // paired with NoValue.
    const auto runs = splitRuns(text, '|');
    auto field = [&](int32_t i, int32_t& v) -> bool {  // field i, 1-based
        if (i > static_cast<int32_t>(runs.size())) return false;
        return fieldToInt(runs[static_cast<size_t>(i - 1)], v);
    };
    for (int32_t i = 1; i <= n; i += 2) {
        int32_t key = NoValue, value = NoValue;
        bool keyOk = field(i, key);
        bool valueOk = field(i + 1, value);
        // A strict reading stops at the first bad pair; the pairs read before it stay in the list.
        if (strict && !(keyOk && valueOk)) {
            AddToLog({"TDoubleList.UnSerialize", "Invalid string", text}, lsError, loNone,
                     MainChannel);
            return;
        }
        Add(keyOk ? key : NoValue, valueOk ? value : NoValue);
    }
}

void TDoubleList::AddEltFromString(const std::string& text, bool strict,
                                   const std::string& context) {
    int32_t key = NoValue, value = NoValue;
    const auto runs = splitRuns(text, '|');
    // The first two fields are read and any further ones are ignored: "5|10|99" adds 5 with 10.
    // Without strict, a missing or unreadable part becomes NoValue and the pair is still added.
    bool keyOk = !runs.empty() && fieldToInt(runs[0], key);
    bool valueOk = runs.size() > 1 && fieldToInt(runs[1], value);
    if (strict && !(keyOk && valueOk)) {
        AddToLog({"TDoubleList.AddEltFromString", "Invalid string", text, context}, lsError, loNone,
                 MainChannel);
        return;
    }
    Add(keyOk ? key : NoValue, valueOk ? value : NoValue);
    // This only logs; the pair stays added.
    if (Keys.Count() != Values.Count())
        AddToLog({"TDoubleList.AddEltFromString", "lists are not paired, Keys count", Keys.Count(),
                  "Values count", Values.Count(), text, context},
                 lsError, loNone, MainChannel);
}

// ---------------------------------------------------------------------------
// TMixedDoubleList

void TMixedDoubleList::Add(int32_t key, const std::string& value) {
    Keys.Add(key);
    Values.Add(value);
}

void TMixedDoubleList::Clear() {
    Keys.Clear();
    Values.Clear();
}

void TMixedDoubleList::Delete(int32_t index) {
    if (index < 0 || index >= Count() || index >= Values.Count()) return;
    Keys.Delete(index);
    Values.Delete(index);
}

// Takes a position, not a key.
int32_t TMixedDoubleList::GetIntValue(int32_t index) const {
    if (index < 0 || index >= Values.Count()) return 0;
    return StrToIntSafe(Values[index], true, 0);
}

void TMixedDoubleList::AddToValue(int32_t index, int32_t delta) {
    if (index < 0 || index >= Values.Count()) return;
    // The text is read as a number and written back in decimal; one that does not convert counts
    // as 0, so it is replaced by the text of delta.
    Values[index] = std::to_string(StrToIntSafe(Values[index], true, 0) + delta);
}

int32_t TMixedDoubleList::IndexOfValue(const std::string& text, bool caseSensitive) {
    // The setting stays on Values after the call, so it also governs later searches, and for that
    // reason the method is not const.
    Values.SetCaseSensitive(caseSensitive);
    return Values.IndexOf(text);
}

std::string TMixedDoubleList::Serialize(bool ampersandToSlash) {
    std::string out;
    const int32_t n = std::min(Keys.Count(), Values.Count());
    for (int32_t i = 0; i < n; ++i) {
        // A reference, so replacing "&" changes the stored value itself, whereas "|" is replaced
        // in the output alone: "a|b" under key 5 is written as "5|a/b|".
        std::string& value = Values[i];
        if (ampersandToSlash) ReplaceChar(value, '&', '/');
        appendInt(out, Keys.Values()[static_cast<size_t>(i)]);
        out += '|';
        // A "|" would split the value into two fields of the line.
        for (char c : value) out += c == '|' ? '/' : c;
        out += '|';
    }
    return out;
}

void TMixedDoubleList::UnSerialize(const std::string& text, bool strict) {
    Clear();
    if (text.empty() || text == "NULL") return;
    const int32_t n = CountFields(text, '|');
    if (n % 2 == 1 && strict) {
        AddToLog({"TMixedDoubleList.UnSerialize", "lists are not paired, Keys count", 0,
                  "Values count", 0},
                 lsError, loNone, MainChannel);
        return;
    }
    if (n < 2) return;
    // Every "|" counts, so that an empty value ("5||") reads back in place.
    const auto fields = SplitFieldsEach(text, '|');
    auto fieldAt = [&](int32_t i) -> std::string_view {  // 1-based
        return i <= static_cast<int32_t>(fields.size()) ? fields[static_cast<size_t>(i - 1)]
                                                        : std::string_view();
    };
    // "5||7|x|" has four fields and gives 5 with an empty text and 7 with "x".
    for (int32_t i = 1; i <= n; i += 2) {
        std::string_view keyText = fieldAt(i);
        int32_t key = NoValue;
        // Only the key has to be a number; the value is taken as it stands. In strict mode a bad
        // key ends the reading, and the pairs before it stay.
        if (!fieldToInt(keyText, key)) {
            if (strict) {
                AddToLog({"TMixedDoubleList.UnSerialize", "Invalid data", "This value",
                          std::string(keyText), "should be a integer  but is not",
                          "Index of this value", i, "In string: ", text},
                         lsError, loNone, MainChannel);
                return;
            }
            key = NoValue;
        }
        Add(key, std::string(fieldAt(i + 1)));
    }
}

// ---------------------------------------------------------------------------
// TORBStringList

namespace {

// The key of an entry: its first field, runs of "|" counting as one.
std::string_view entryKey(std::string_view entry) {
    std::string_view key;
    forEachRun(entry, '|', [&](std::string_view f) {
        key = f;
        // Returning false ends the walk after the first field.
        return false;
    });
    return key;
}

}  // namespace

// Compares the whole key, with regard to case, and gives the first entry that matches.
int32_t TORBStringList::GetIndexOfKey(const std::string& key) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (entryKey((*this)[i]) == key) return i;
    return -1;
}

int32_t TORBStringList::GetIntValue(const std::string& key, int32_t n, int32_t defaultValue) const {
    int32_t i = GetIndexOfKey(key);
    if (i < 0) return defaultValue;
    if (n < 0) return 0;
    // Field 1 is the key, so value n, counted from 0, is field n + 2: in "gold|10|20|" n = 1 reads
    // 20. The default is for an unknown key; a value missing from a known entry gives 0.
    return ExtractFieldInt((*this)[i], n + 2, '|', true, 0);
}

std::string TORBStringList::GetStrValue(const std::string& key, int32_t n,
                                        const std::string& defaultValue) const {
    int32_t i = GetIndexOfKey(key);
    if (i < 0) return defaultValue;
    // As in GetIntValue, the default is kept for an unknown key; a negative n on a known one gives
    // an empty text.
    if (n < 0) return std::string();
    return ExtractField((*this)[i], n + 2, '|', true);
}

std::string TORBStringList::GetStrValues(const std::string& key) const {
    int32_t i = GetIndexOfKey(key);
    if (i < 0) return std::string();
    const std::string& entry = (*this)[i];
    size_t p = entry.find('|');
    if (p == std::string::npos) return std::string();
    std::string values = entry.substr(p + 1);
    // One closing "|" is taken off: "gold|10|20|" gives "10|20". GetValuesByIndex keeps it.
    if (!values.empty() && values.back() == '|') values.pop_back();
    return values;
}

std::string TORBStringList::GetValuesByIndex(int32_t index) const {
    if (index < 0 || index >= Count()) return std::string();
    const std::string& entry = (*this)[index];
    size_t p = entry.find('|');
    // An entry without "|" is returned whole, so its key comes back as the value.
    return p == std::string::npos ? entry : entry.substr(p + 1);
}

std::string TORBStringList::GetKeyFromIndex(int32_t index) const {
    if (index < 0 || index >= Count()) return std::string();
    return std::string(entryKey((*this)[index]));
}

void TORBStringList::AddIntValues(const std::string& key, const std::vector<int32_t>& values,
                                  bool dropNonPositive) {
    int32_t i = GetIndexOfKey(key);
    // As many values are written as the caller passes; further ones in the old entry are lost.
    // Adding 5 and -3 to "gold|10|20|" gives "gold|15|17|".
    std::vector<int32_t> sums = values;
    if (i >= 0) {
        const std::string old = GetValuesByIndex(i);
        for (size_t k = 0; k < sums.size(); ++k)
            sums[k] += ExtractFieldInt(old, static_cast<int>(k) + 1, '|', true, 0);
        // The old entry is removed and a new one added, so in an unsorted list a changed key moves
        // to the end.
        Delete(i);
        // The first sum alone decides. This applies to a key that was already there; a new key is
        // added even with values of 0 or less.
        if (dropNonPositive && !sums.empty() && sums[0] <= 0) return;
    }
    std::string entry = key;
    entry += '|';
    for (int32_t v : sums) {
        appendInt(entry, v);
        entry += '|';
    }
    Add(entry);
}

void TORBStringList::AddVariants(const TLogValues& values) {
    std::string entry;
    for (const auto& v : values) {
        // Each value is led by two blanks, the first one included.
        entry += "  ";
        entry += v.text;
    }
    Add(entry);
}

// The entries "a" and "b" give "a&b&"; the "/" written for an "&" is not turned back on reading.
std::string TORBStringList::Serialize() const {
    std::string out;
    for (const auto& entry : Lines()) {
        // An "&" inside an entry would start another entry when read back.
        for (char c : entry) out += c == '&' ? '/' : c;
        out += '&';
    }
    return out;
}

void TORBStringList::Unserialize(const std::string& text) {
    Clear();
    // A text of one character or none leaves the list empty, even a lone "&".
    if (text.size() <= 1) return;
    // Every "&" counts, so that an empty entry reads back in its place.
    for (std::string_view f : SplitFieldsEach(text, '&')) Add(std::string(f));
}

// ---------------------------------------------------------------------------
// TStr3IntList, TStringLists

void TStr3IntList::Add(const std::string& text, int32_t a, int32_t b, int32_t c) {
    // The four lists grow together, so one index addresses the text and its three numbers.
    Texts.Add(text);
    Ints1.Add(a);
    Ints2.Add(b);
    Ints3.Add(c);
}

void TStringLists::Add(const std::string& t1, const std::string& t2, const std::string& t3,
                       const std::string& t4) {
    List1.Add(t1);
    List2.Add(t2);
    List3.Add(t3);
    List4.Add(t4);
}

void TStringLists::ClearAll() {
    List1.Clear();
    List2.Clear();
    List3.Clear();
    List4.Clear();
}
