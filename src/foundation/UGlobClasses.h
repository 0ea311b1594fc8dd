// The shared classes the game model is made of: identified objects and their
// owning lists, integer lists, pair lists, weighted random bags, symmetric
// matrices keyed by UID and a set of small records passed between the
// subsystems.
//
// Several of these classes are written into saved games, order files and
// caches as one line of text: values each followed by "|", records by "&",
// rows of a list matrix by "\xA7" (the section sign), "NULL" for an empty
// pair list. Those text forms are part of the stored formats and must not
// change.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/UProfiler.h"
#include "platform/StringList.h"

// ---------------------------------------------------------------------------
// Identified objects

// An object with a UID, a kind, a name and a text. The base leaves every
// field zero or empty; definition classes set UID -1 and the name
// "InvalidString" before reading a definition.
class TUIDObject {
public:
    virtual ~TUIDObject() = default;

    int32_t UID = 0;
    int32_t Kind = 0;
    std::string Name;
    std::string Text;
    int32_t Data = 0;
};

// An owning list of identified objects: deleting an item, clearing or
// destroying the list frees the items.
class TUIDObjectList {
public:
    TUIDObjectList() = default;
    virtual ~TUIDObjectList() = default;
    TUIDObjectList(const TUIDObjectList&) = delete;
    TUIDObjectList& operator=(const TUIDObjectList&) = delete;
    TUIDObjectList(TUIDObjectList&&) = default;
    TUIDObjectList& operator=(TUIDObjectList&&) = default;

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // The object at index; std::out_of_range ("List index out of bounds")
    // outside 0..Count-1.
    TUIDObject* Items(int32_t index) const;
    // Appends the object and takes it over; returns its index.
    int32_t Add(std::unique_ptr<TUIDObject> object);
    template <class T, class... Args>
    T* AddNew(Args&&... args) {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = object.get();
        Add(std::move(object));
        return raw;
    }
    void Insert(int32_t index, std::unique_ptr<TUIDObject> object);
    // Frees the object at index (index errors as Items).
    void Delete(int32_t index);
    // Takes the object at index out of the list without freeing it.
    std::unique_ptr<TUIDObject> Extract(int32_t index);
    void Clear() { items_.clear(); }
    int32_t IndexOf(const TUIDObject* object) const;
    void Exchange(int32_t i, int32_t j);
    // Sorts with a "goes before" predicate over two objects.
    template <class Less>
    void Sort(Less less) {
        std::sort(items_.begin(), items_.end(),
                  [&](const std::unique_ptr<TUIDObject>& a, const std::unique_ptr<TUIDObject>& b) {
                      return less(*a, *b);
                  });
    }

    // True, and logged, when an item already carries the UID.
    bool IsRedundant(int32_t uid, const std::string& text) const;

    const std::vector<std::unique_ptr<TUIDObject>>& Objects() const { return items_; }

protected:
    std::vector<std::unique_ptr<TUIDObject>> items_;
};

// ---------------------------------------------------------------------------
// Integer lists

// A pair of integers, the element the pair sorts build.
struct TIntObject {
    int32_t First = 0;
    int32_t Second = 0;
};

// The everyday list of integers (UIDs mostly). It behaves as a string list
// of decimal texts: the text forms, the strict conversion of Items, and in
// sorted mode the order of the decimal texts ("10" before "9", "-1" before
// "0") with binary search and the duplicates rule. The values themselves
// are kept as 32-bit integers, so look-ups compare integers.
class TIntList {
public:
    TIntList() = default;
    virtual ~TIntList() = default;
    TIntList(const TIntList&) = default;
    TIntList& operator=(const TIntList&) = default;

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    // Appends (or, in sorted mode, inserts at its place) and returns the
    // index. In sorted mode a value already present is handled by the
    // duplicates rule: ignored (the existing index is returned), accepted,
    // or refused with std::runtime_error.
    int32_t Add(int32_t value);
    // Inserts at index (0..Count). Not allowed on a sorted list.
    void Insert(int32_t index, int32_t value);
    // The value at index; std::out_of_range outside 0..Count-1.
    int32_t Items(int32_t index) const;
    // Replaces the value at index. Not allowed on a sorted list.
    void Put(int32_t index, int32_t value);
    // The decimal text of the value at index (index errors as Items).
    std::string Strings(int32_t index) const;
    void Delete(int32_t index);
    void Clear() {
        items_.clear();
        keys_.clear();
    }
    void Exchange(int32_t i, int32_t j);

    // Position of the value (binary search in sorted mode, the first of
    // equal values); -1 when absent.
    int32_t IndexOf(int32_t value) const;
    // Position of a text: only the exact decimal text of a value matches.
    int32_t IndexOf(const std::string& text) const;
    // Sorted mode: true and the position when present, else false and the
    // place where the value would go.
    bool Find(int32_t value, int32_t& index) const;

    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    plat::Duplicates DuplicatesRule() const { return duplicates_; }
    void SetDuplicates(plat::Duplicates rule) { duplicates_ = rule; }
    // Sorts in the order of the decimal texts.
    void Sort();

    // Linear scan; with sorted, stops at the first value greater than the
    // one sought (for lists kept in ascending numeric order).
    bool Contains(int32_t value, bool sorted = false) const;
    bool Remove(int32_t value);

    // Every value followed by "|"; empty text for an empty list.
    std::string ToText() const;
    std::string ToTextSep(char separator) const;
    // Replaces the contents by the values of a text form; never fails.
    void FromText(const std::string& text);
    // Adds the values of a "|"-separated text; a field of digits and minus
    // signs that is no 32-bit integer stops the reading with a warning.
    void ReadFrmStr(const std::string& text, bool clear);

    void SortValues(bool descending);
    void SortWith(TIntList& other, bool descending, bool byOther);
    void ScaleToMax(int32_t top);
    virtual void AssignIntList(const TIntList& source);

    // Read-only access for fast loops.
    const std::vector<int32_t>& Values() const { return items_; }
    std::vector<int32_t>::const_iterator begin() const { return items_.begin(); }
    std::vector<int32_t>::const_iterator end() const { return items_.end(); }

    // The order of the decimal texts of two values: <0, 0, >0.
    static int CompareAsText(int32_t a, int32_t b);

private:
    void checkIndex(int32_t index) const;
    void rebuildKeys();
    std::vector<int32_t> items_;
    // In sorted mode, the text-order key of each value, for the searches.
    std::vector<uint64_t> keys_;
    bool sorted_ = false;
    plat::Duplicates duplicates_ = plat::Duplicates::Ignore;
};

// An integer list asked far more often whether it holds a value than it
// is written (a theater's regions, asked of every stack in every phase).
// Contains answers from an index kept beside the values: a bit per value
// over the span they cover, or the values sorted when that span is huge.
// Every writer is a method of this class and drops the index, so the next
// question builds it again from the values as they are. Reads as a const
// TIntList wherever one is expected.
class TIndexedIntList {
public:
    const TIntList& List() const { return list_; }
    operator const TIntList&() const { return list_; }

    int32_t Count() const { return list_.Count(); }
    bool Empty() const { return list_.Empty(); }
    int32_t Items(int32_t index) const { return list_.Items(index); }
    int32_t IndexOf(int32_t value) const { return list_.IndexOf(value); }
    std::string ToText() const { return list_.ToText(); }
    const std::vector<int32_t>& Values() const { return list_.Values(); }
    std::vector<int32_t>::const_iterator begin() const { return list_.begin(); }
    std::vector<int32_t>::const_iterator end() const { return list_.end(); }
    // TIntList::Contains of the values, answered from the index.
    bool Contains(int32_t value) const;

    // The writers.
    int32_t Add(int32_t value);
    void Clear();
    void AssignIntList(const TIntList& source);

private:
    void buildIndex() const;
    TIntList list_;
    // The index: built is false until a question after the last write.
    mutable bool built_ = false;
    mutable bool bitwise_ = false;
    mutable int64_t low_ = 0;
    mutable std::vector<uint64_t> bits_;
    mutable std::vector<int32_t> sorted_;
};

// A fixed number of integer lists.
class TIntListArray {
public:
    explicit TIntListArray(int32_t n);

    std::vector<TIntList> Lists;

    void ClearAll();
    // Appends to list index; nothing for an index outside the array.
    void AddAt(int32_t index, int32_t value);
    // The value at position of list index; the no-value marker outside.
    int32_t ValueAt(int32_t index, int32_t position) const;
};

// A plain list of 32-bit integers for the hot paths (matrix cells,
// diplomacy look-ups).
class TIntegerList {
public:
    TIntegerList() = default;
    virtual ~TIntegerList() = default;
    TIntegerList(const TIntegerList&) = default;
    TIntegerList& operator=(const TIntegerList&) = default;

    std::vector<int32_t> List;
    // When true, Add skips a value already present.
    bool Unique = false;

    virtual int32_t AddList(const TIntegerList& other);
    virtual int32_t Assign(const TIntegerList& other);
    virtual void Clear() { List.clear(); }
    virtual void Delete(int32_t index);
    virtual int32_t Last() const;

    int32_t Add(int32_t value);
    int32_t Get(int32_t index) const;
    void Put(int32_t index, int32_t value);
    int32_t Count() const { return static_cast<int32_t>(List.size()); }
    int32_t IndexOf(int32_t value) const;
    void SetCapacity(int32_t n);
    std::string ToTextSep(char separator) const;
    void Unserialize(const std::string& text, bool clear, char separator);
};

// ---------------------------------------------------------------------------
// Pair lists and keyed string lists

// Integer keys to integer values, two aligned lists. Keys need not be
// unique; look-ups take the first match.
class TDoubleList {
public:
    TIntList Keys;
    TIntList Values;

    void Add(int32_t key, int32_t value);
    int32_t Count() const { return Keys.Count(); }
    void Clear();
    void Delete(int32_t index);
    void DeleteLast();
    int32_t IndexOfKey(int32_t key) const { return Keys.IndexOf(key); }
    bool ContainsKey(int32_t key) const { return Keys.IndexOf(key) >= 0; }
    int32_t GetValue(int32_t key) const;
    bool TryGetValue(int32_t key, int32_t& value, int32_t defaultValue) const;
    void AddToValue(int32_t key, int32_t delta);
    void SetValue(int32_t key, int32_t value, bool add, bool remove);
    void CopyFrom(const TDoubleList& other, bool clear);
    void Sort(bool descending, bool byValue);

    // key|value|key|value| ... ; "NULL" when empty.
    std::string Serialize() const;
    void UnSerialize(const std::string& text, bool strict);
    void AddEltFromString(const std::string& text, bool strict, const std::string& context);
};

// Integer keys to texts.
class TMixedDoubleList {
public:
    TIntList Keys;
    plat::TStringList Values;

    void Add(int32_t key, const std::string& value);
    int32_t Count() const { return Keys.Count(); }
    void Clear();
    void Delete(int32_t index);
    int32_t GetIntValue(int32_t index) const;
    void AddToValue(int32_t index, int32_t delta);
    bool ContainsKey(int32_t key) const { return Keys.IndexOf(key) >= 0; }
    int32_t IndexOfValue(const std::string& text, bool caseSensitive);

    // key|value|key|value| ... ; empty text when empty. A "|" inside a
    // value is written as "/"; with ampersandToSlash every "&" of a value
    // becomes "/" in the text and in the list.
    std::string Serialize(bool ampersandToSlash);
    void UnSerialize(const std::string& text, bool strict);
};

// A string list whose entries are a key and a row of values, each followed
// by "|" ("12|3|0|"); keys compare case-sensitively.
class TORBStringList : public plat::TStringList {
public:
    int32_t GetIndexOfKey(const std::string& key) const;
    int32_t GetIntValue(const std::string& key, int32_t n, int32_t defaultValue) const;
    std::string GetStrValue(const std::string& key, int32_t n,
                            const std::string& defaultValue) const;
    std::string GetStrValues(const std::string& key) const;
    std::string GetValuesByIndex(int32_t index) const;
    std::string GetKeyFromIndex(int32_t index) const;
    void AddIntValues(const std::string& key, const std::vector<int32_t>& values,
                      bool dropNonPositive);
    void AddVariants(const TLogValues& values);
    // Every entry followed by "&" (an "&" inside an entry is written as
    // "/"); empty text when empty.
    std::string Serialize() const;
    void Unserialize(const std::string& text);

    // Integer keys, as most callers hold them.
    int32_t GetIndexOfKey(int32_t key) const { return GetIndexOfKey(std::to_string(key)); }
    int32_t GetIntValue(int32_t key, int32_t n, int32_t defaultValue) const {
        return GetIntValue(std::to_string(key), n, defaultValue);
    }
    void AddIntValues(int32_t key, const std::vector<int32_t>& values, bool dropNonPositive) {
        AddIntValues(std::to_string(key), values, dropNonPositive);
    }
};

// A text and three integers per position, kept aligned by Add.
class TStr3IntList {
public:
    plat::TStringList Texts;
    TIntList Ints1, Ints2, Ints3;

    void Add(const std::string& text, int32_t a, int32_t b, int32_t c);
    int32_t Count() const { return Texts.Count(); }
};

// Four aligned string lists.
class TStringLists {
public:
    plat::TStringList List1, List2, List3, List4;

    void Add(const std::string& t1, const std::string& t2, const std::string& t3,
             const std::string& t4);
    void ClearAll();
};

// ---------------------------------------------------------------------------
// Random bags
//
// A candidate goes in as many times as its rounded weight and a draw picks
// one copy uniformly. Copies are kept as runs of equal values with running
// totals, which gives exactly the draws of a copy-by-copy array.

namespace orbbag {

template <class T>
class TRuns {
public:
    int32_t Count() const { return total_; }
    void Clear() {
        runs_.clear();
        ends_.clear();
        total_ = 0;
    }
    // Appends n copies; false when the bag would pass 2^31 - 1 copies.
    bool Append(T value, int32_t n) {
        if (n <= 0) return true;
        if (static_cast<int64_t>(total_) + n > INT32_MAX) return false;
        if (!runs_.empty() && runs_.back().value == value)
            runs_.back().count += n;
        else
            runs_.push_back({value, n});
        total_ += n;
        if (ends_.size() < runs_.size())
            ends_.push_back(total_);
        else
            ends_.back() = total_;
        return true;
    }
    T At(int32_t index) const {
        auto it = std::upper_bound(ends_.begin(), ends_.end(), index);
        return runs_[static_cast<size_t>(it - ends_.begin())].value;
    }
    int32_t CountOf(T value) const {
        int32_t n = 0;
        for (const auto& r : runs_)
            if (r.value == value) n += r.count;
        return n;
    }
    // Removes the first copy, or every copy, of the value.
    void Remove(T value, bool all) {
        bool changed = false;
        for (size_t r = 0; r < runs_.size(); ++r) {
            if (runs_[r].value != value) continue;
            if (all) {
                runs_[r].count = 0;
            } else {
                --runs_[r].count;
            }
            changed = true;
            if (!all) break;
        }
        if (changed) compact();
    }
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& r : runs_)
            for (int32_t i = 0; i < r.count; ++i) f(r.value);
    }

private:
    struct Run {
        T value;
        int32_t count;
    };
    // Drops empty runs, joins neighbours of equal value, rebuilds the totals.
    void compact() {
        std::vector<Run> out;
        out.reserve(runs_.size());
        for (const auto& r : runs_) {
            if (r.count <= 0) continue;
            if (!out.empty() && out.back().value == r.value)
                out.back().count += r.count;
            else
                out.push_back(r);
        }
        runs_ = std::move(out);
        ends_.resize(runs_.size());
        int32_t sum = 0;
        for (size_t i = 0; i < runs_.size(); ++i) {
            sum += runs_[i].count;
            ends_[i] = sum;
        }
        total_ = sum;
    }
    std::vector<Run> runs_;
    std::vector<int32_t> ends_;  // copies up to and including each run
    int32_t total_ = 0;
};

}  // namespace orbbag

class TRandomBag {
public:
    // When not empty, the entries are written to this file after every Add
    // and Remove (a debugging aid).
    std::string DumpFile;

    void Add(int32_t value, double weight, bool highCap);
    // One entry chosen uniformly; the no-value marker for an empty bag.
    int32_t Draw(bool remove, bool all);
    void Remove(int32_t value, bool all);
    void Clear() { runs_.Clear(); }
    int32_t Count() const { return runs_.Count(); }
    int32_t CountOf(int32_t value) const { return runs_.CountOf(value); }
    void ToStrings(plat::TStringList& list) const;
    // Every copy in entry order.
    std::vector<int32_t> Entries() const;

private:
    void dump() const;
    orbbag::TRuns<int32_t> runs_;
};

// Weighted slots whose weights change in place: a draw gives the slot that
// a TRandomBag holding the same weights, added in slot order, would give
// (same rounding, same caps, the same draw of the generator). For draws
// repeated while only a few weights change between them.
class TRandomSlots {
public:
    // A new slot at the end; its index.
    int32_t Add(double weight, bool highCap);
    // A slot's new weight; 0 takes it out of the draws.
    void Set(int32_t slot, double weight, bool highCap);
    // A slot by its share of the copies; -1 when every slot is empty.
    int32_t Draw() const;
    void Clear() {
        counts_.clear();
        total_ = 0;
    }
    int32_t Count() const { return static_cast<int32_t>(total_); }

private:
    std::vector<int32_t> counts_;
    int64_t total_ = 0;
};

// The same for object references; the bag does not own them.
class TRandomPntBag {
public:
    void Add(void* object, double weight, bool highCap);
    void* Draw(bool remove, bool all);
    template <class T>
    T* DrawAs(bool remove, bool all) {
        return static_cast<T*>(Draw(remove, all));
    }
    void Remove(void* object, bool all) { runs_.Remove(object, all); }
    void Clear() { runs_.Clear(); }
    int32_t Count() const { return runs_.Count(); }
    int32_t CountOf(void* object) const { return runs_.CountOf(object); }
    std::vector<void*> Entries() const;

private:
    orbbag::TRuns<void*> runs_;
};

// ---------------------------------------------------------------------------
// Symmetric matrices keyed by UID, stored as a lower triangle: the value of
// the positions (i, j) lives in row max(i, j) at column min(i, j).

class TIntSymMatrix {
public:
    bool AllowDuplicates = false;
    bool LogDuplicates = true;
    std::vector<TIntegerList> Rows;
    TIntegerList UIDs;

    void AddColumn(int32_t uid, int32_t initialValue);
    void Clear();
    int32_t GetValue(int32_t i, int32_t j) const;
    int32_t GetValueByUIDs(int32_t uid1, int32_t uid2, int32_t defaultValue) const;
    void SetValue(int32_t value, int32_t i, int32_t j);
    bool SetValueByUIDs(int32_t value, int32_t uid1, int32_t uid2);
    // The UIDs each followed by "|", "&", then each row's values each
    // followed by "|" and the row by "&"; empty text without UIDs.
    std::string Serialize() const;
    void Unserialize(const std::string& text);
    // Rows as many as UIDs, row r holding r + 1 values.
    bool ShapeIsValid() const;

private:
    void repairShape();
};

class TIntListSymMatrix {
public:
    bool AllowDuplicates = false;
    bool LogDuplicates = true;
    std::vector<std::vector<TIntegerList>> Rows;
    TIntegerList UIDs;

    void AddColumn(int32_t uid);
    void Clear();
    // The cell of the positions (i, j); nullptr outside the matrix.
    TIntegerList* Cell(int32_t i, int32_t j);
    std::string Serialize() const;
    void Unserialize(const std::string& text);
    bool ShapeIsValid() const;

private:
    void repairShape();
};

// ---------------------------------------------------------------------------
// Shared game records

// What one group lost in one go.
class TLoss {
public:
    TLoss(int32_t groupUID, const std::string& groupName, int32_t regionUID, int32_t stamp,
          uint8_t cause);

    int32_t GroupUID = 0;
    std::string GroupName;
    int32_t RegionUID = 0;
    int32_t Stamp = 0;
    int32_t LostCount = 0;
    int32_t LostLowCount = 0;
    plat::TStringList Names1, Names2, Names3, Names4;
    uint8_t Cause = 0;
    int32_t Extra1 = 0, Extra2 = 0, Extra3 = 0;

    bool IsCause0() const { return Cause == 0; }
    bool IsCause1() const { return Cause == 1; }
    bool IsCause2() const { return Cause == 2; }
    bool IsCause3() const { return Cause == 3; }
    bool IsCause4() const { return Cause == 4; }
    bool IsCause5() const { return Cause == 5; }
};

class TLossList {
public:
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    void Add(std::unique_ptr<TLoss> loss) { items_.push_back(std::move(loss)); }
    // The record at index; outside the list a critical log and the first
    // record (nullptr when the list is empty).
    TLoss* Get(int32_t index) const;
    void Delete(int32_t index);
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TLoss>> items_;
};

struct TViewRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    friend bool operator==(const TViewRect&, const TViewRect&) = default;
};

// The renderer's view state: the map view (zoom, scroll offsets), the mouse
// and key state the frame sees and the frame's figures. The renderer owns
// the one instance and lends it to the data parser and the game object.
class TRenderInfos {
public:
    // Scrolling and edge scrolling work only while a map mode is shown.
    uint8_t MapActive = 0;
    int32_t ScrollSpeed = 0;
    // The wheel zooms the map; otherwise its delta is only recorded.
    uint8_t WheelZooms = 0;
    int32_t WheelDelta = 0;
    // The client size in pixels.
    int32_t Width = 0, Height = 0;
    uint8_t CtrlDown = 0, ShiftDown = 0, AltDown = 0;
    // A mouse button has been held longer than 175 ms.
    uint8_t MouseHeld = 0;
    // The map point at the centre of the screen, recomputed each frame.
    int32_t CenterMapX = 0, CenterMapY = 0;
    int32_t Zoom = 100;
    int32_t OffsetX = -1000, OffsetY = -1000;
    // The renderer's count of rendered frames.
    int32_t FrameCount = 0;
    int32_t ExportMs = 0, RenderMs = 0, MeasuredFPS = 0;
    // The rate asked of the frame clock.
    int64_t TargetFPS = 25;
    uint16_t LastKeyUp = 0, LastKeyDown = 0;
    uint8_t LastShift = 0;
    // The picture found by the last picking.
    std::string PickedBitmap = "NothingBitmap.bmp";
    int32_t HoverThingUID = -1, HoverSlaveUID = -1;
    // The renderer's mouse position in client pixels.
    int32_t MouseX = 0, MouseY = 0;
    // The mouse pointer taken at each tick.
    int32_t CursorX = 0, CursorY = 0;
    // The tick count of the last input that counts for throttling.
    int64_t LastInputTick = 0;
    uint8_t OffsetsChanged = 0, ZoomChanged = 0, ViewChanged = 0;
    // Set by the view export each frame: the mouse is over the map while a
    // lever or a replay shows; the main map screen is the current screen.
    uint8_t MouseOverMap = 0, MapScreenShown = 0;

    TViewRect GetViewRect() const;
    // A map rectangle that does not meet the view.
    bool IsRectOutside(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
    // A map point outside the view (its edges count as inside).
    bool IsPointOutside(int32_t x, int32_t y) const;
    // With constant the speed stays; otherwise it grows by "ScrollIncrease"
    // and is at least amount. The step in map units at the current zoom.
    int32_t ScrollStep(int32_t amount, bool constant);
    // The view as a map-view request that gives it back: the map point at
    // the centre of the screen (what the renderer centres on), then the zoom.
    std::array<int32_t, 4> KeptView() const;
    // Clears the marks of the last frame.
    void NewFrame();
};

// One link from a region to a neighbouring region.
class TRegionLink {
public:
    explicit TRegionLink(int32_t targetUID) : TargetUID(targetUID) {}

    plat::TStringList Notes;
    int32_t TargetUID = 0;
    int32_t CrossingTerrain = -1;
};

class TRegionLinks {
public:
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // std::out_of_range outside the list.
    TRegionLink* Get(int32_t index) const;
    void Add(std::unique_ptr<TRegionLink> link) { items_.push_back(std::move(link)); }
    TRegionLink* AddLink(int32_t targetUID);
    // The first link to the region, nullptr when none.
    TRegionLink* Find(int32_t targetUID) const;
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TRegionLink>> items_;
};

// A generic record of four typed arrays.
class TClassGen {
public:
    TClassGen(int32_t strCount, int32_t intCount, int32_t int64Count, int32_t ptrCount);

    std::vector<void*> Ptrs;
    std::vector<int64_t> Int64s;
    std::vector<int32_t> Ints;
    std::vector<std::string> Strs;
};

class TListGen {
public:
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    void Add(std::unique_ptr<TClassGen> record) { items_.push_back(std::move(record)); }
    // std::out_of_range outside the list.
    TClassGen* Get(int32_t index) const;
    int32_t AddNew(int32_t strCount, int32_t intCount, int32_t int64Count, int32_t ptrCount);
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TClassGen>> items_;
};

class TSupplyInfo {
public:
    int32_t UID = -1;
    TIntList Members;
    int32_t Extra = -1;
};

class TSupplyInfos {
public:
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    void Add(std::unique_ptr<TSupplyInfo> info) { items_.push_back(std::move(info)); }
    // std::out_of_range outside the list.
    TSupplyInfo* Get(int32_t index) const;
    TSupplyInfo* AddNew(int32_t uid);
    // The first record with the UID; a new one when create is set, else nullptr.
    TSupplyInfo* Find(int32_t uid, bool create);
    void Clear() { items_.clear(); }

private:
    std::vector<std::unique_ptr<TSupplyInfo>> items_;
};

// Replacement counters per model family 0..199.
class TRempls {
public:
    static constexpr int32_t FamilyCount = 200;
    std::array<int32_t, FamilyCount> Counts{};
    bool IsEmpty() const;
};

// The combined battle bonus of a group's leaders: fire when attacking and
// defending, assault, crossing and landing scales (percent, neutral 100);
// initiative, rate of fire, protection, discipline (troop quality), charge
// and counter-charge points (added, neutral 0). The accessors name the
// positional fields.
class TBattleBonusAbiDesc {
public:
    TBattleBonusAbiDesc() { Reset(); }

    int32_t& Off() { return Factor1; }
    int32_t& Def() { return Factor2; }
    int32_t& Init() { return Add1; }
    int32_t& ROF() { return Add2; }
    int32_t& Prot() { return Add3; }
    int32_t& Disc() { return Add4; }
    int32_t& Aslt() { return Factor3; }
    int32_t& CrossingPerc() { return Factor4; }
    int32_t& LandingPerc() { return Factor5; }
    int32_t& ChargerMod() { return Add5; }
    int32_t& CChargeMod() { return Add6; }
    int32_t Off() const { return Factor1; }
    int32_t Def() const { return Factor2; }
    int32_t Init() const { return Add1; }
    int32_t ROF() const { return Add2; }
    int32_t Prot() const { return Add3; }
    int32_t Disc() const { return Add4; }
    int32_t Aslt() const { return Factor3; }
    int32_t CrossingPerc() const { return Factor4; }
    int32_t LandingPerc() const { return Factor5; }
    int32_t ChargerMod() const { return Add5; }
    int32_t CChargeMod() const { return Add6; }

    int32_t Factor1 = 100, Factor2 = 100;
    int32_t Add1 = 0, Add2 = 0, Add3 = 0, Add4 = 0;
    int32_t Factor3 = 100, Factor4 = 100, Factor5 = 100;
    int32_t Add5 = 0, Add6 = 0;
    void* Source = nullptr;
    int32_t SourceIndex = -1;

    void Reset();
    bool IsModified() const;
};

// The ability modifiers of one theater's commander-in-chief.
class TCICAbiMods {
public:
    static constexpr int32_t ModCount = 40;
    int32_t TheaterUID = -1;
    std::array<int32_t, ModCount> Mods{};
};

struct TVPInfos {
    int32_t RegionIndex = 0;
    int32_t FactionUID = 0;
    int32_t VP = 0;
};

struct TTradeAvail {
    int32_t Merchandise = 0;
    int32_t TradeArea = 0;
    uint8_t CanTrade = 0;
    int32_t Offered = 0;
    int32_t SecondAmount = 0;
    int32_t Usable = 0;
};
