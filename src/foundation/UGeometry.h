// Map coordinates and shapes: integer coordinates and lists of them (paths,
// outlines, point sets) with their one-line text forms, and the float
// triangles and segments that regions are drawn with. Triangles come ready
// made from the region files; here they are only stored, copied, moved and
// scaled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UTrigo.h"
#include "platform/StringList.h"

// A small owning list: items are freed with the list. Getters return null
// outside the list, so an index that comes from data never reads astray.
template <class T>
class TOwningList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    T* Get(int i) const {
        return (i >= 0 && i < Count()) ? items_[static_cast<size_t>(i)].get() : nullptr;
    }
    // Takes the item over; returns its index.
    int Add(std::unique_ptr<T> item) {
        items_.push_back(std::move(item));
        return Count() - 1;
    }
    void Delete(int i) {
        if (i >= 0 && i < Count()) items_.erase(items_.begin() + i);
    }
    void Clear() { items_.clear(); }

protected:
    std::vector<std::unique_ptr<T>> items_;
};

class TListCoo;

// One integer coordinate; text form "X|Y|Z|".
class TCoo {
public:
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Z = 0;

    TCoo() = default;
    TCoo(int32_t x, int32_t y, int32_t z) : X(x), Y(y), Z(z) {}
    explicit TCoo(const std::string& text) { TCoo::FromText(text); }
    virtual ~TCoo() = default;

    virtual void SetXYZ(int32_t x, int32_t y, int32_t z);
    virtual std::string ToText() const;
    // The three "|" fields, runs merged; a missing or non-numeric one gives 0.
    virtual void FromText(const std::string& text);

    // Appends the coordinates of a text of "&"-separated items "x|y|z",
    // each value scaled by percent / 100 and rounded (halves to even).
    // A null list reads nothing.
    static void ListFromText(const std::string& text, TListCoo* list, int32_t percent, bool clear);
};

// An ordered list of coordinates: a path, an outline or a point set.
class TSegments;
class TListCoo : public TOwningList<TCoo> {
public:
    void AddXYZ(int32_t x, int32_t y, int32_t z);
    void CopyFrom(const TListCoo& other, bool clear);
    // Reads the "|" fields three at a time (runs merged), scaled as in
    // ListFromText, up to the first incomplete triple.
    void FromTriples(const std::string& text, int32_t percent);
    // One segment per pair of consecutive coordinates, and with closed one
    // more from the last back to the first.
    bool ToSegments(TSegments& segments, bool closed) const;
    bool ToPointArray(std::vector<TPoint>& points) const;
};

// A list of coordinate lists (the map keeps one outline per entry).
class TCooCollection : public TOwningList<TListCoo> {};

struct TPoint3F {
    float X = 0, Y = 0, Z = 0;
};

class TTriangle {
public:
    float X1 = 0, Y1 = 0, Z1 = 0;
    float X2 = 0, Y2 = 0, Z2 = 0;
    float X3 = 0, Y3 = 0, Z3 = 0;
};

class TTriangles : public TOwningList<TTriangle> {
public:
    void CopyFrom(const TTriangles& other, bool clear);
    // Moves every corner by (dx, dy) and, unless percent is 100, scales it
    // by percent / 100; z stays.
    void MoveAndScale(double dx, double dy, double percent);
};

constexpr uint32_t SegmentDefaultColor = 0xFFFFFFFFu;  // opaque white

// A segment with the image and colour it is drawn with.
class TSegment {
public:
    float X1 = 0, Y1 = 0, Z1 = 0;
    float X2 = 0, Y2 = 0, Z2 = 0;
    std::string Image;
    uint32_t Color = SegmentDefaultColor;

    TSegment() = default;
    TSegment(const TPoint3F& start, const TPoint3F& end);
    TSegment(const TCoo& start, const TCoo& end);
    void Assign(const TSegment& other);
};

class TSegments : public TOwningList<TSegment> {
public:
    // Appends copies of the source's segments. With removeDuplicates, a
    // segment already added through the same duplicates list (a sorted set
    // the caller owns and may share between calls), in either direction,
    // is left out.
    void Assign(const TSegments& source, plat::TStringList* duplicates, bool clear,
                bool removeDuplicates);
    void MoveAndScale(double dx, double dy, double percent);
};
