/*
 * Reads integer coordinates from "|" and "&" texts and writes a single one back as text, then
 * turns lists of them into the points and float segments used for drawing. A coordinate list is
 * filled from text, scaled on the way in, and handed on through ToSegments or ToPointArray.
 * Triangles and segments are copied by value into new objects, so that each list owns its own
 * items, and are then moved and scaled in place. The copy methods take a source that may be the
 * target list itself, which decides the order in which they copy and clear.
 */
#include "foundation/UGeometry.h"

#include <cmath>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "platform/Text.h"

namespace {

// percent × value / 100, the product in 32 bits as stored outlines expect,
// rounded to the nearest integer with halves to even.
int32_t scaleValue(int32_t value, int32_t percent) {
    int32_t product = percent * value;
    // Halves go to the even neighbour: 5 at 50 percent is 2.5 and gives 2, while 7 at 50 percent
    // is 3.5 and gives 4.
    return RoundHalfEven(static_cast<double>(product) / 100.0);
}

// The offset is added before the scaling, so it is given in unscaled units: x = 10 with dx = 5 at
// 200 percent becomes 30, not 25.
void moveAndScalePoint(float& x, float& y, double dx, double dy, double percent) {
    if (percent == 100.0) {
        x = static_cast<float>(x + dx);
        y = static_cast<float>(y + dy);
    } else {
        x = static_cast<float>((x + dx) * percent / 100.0);
        y = static_cast<float>((y + dy) * percent / 100.0);
    }
}

}  // namespace

// ---- TCoo

void TCoo::SetXYZ(int32_t x, int32_t y, int32_t z) {
    X = x;
    Y = y;
    Z = z;
}

// The last number is closed by "|" too, so (1, 2, 3) gives "1|2|3|".
std::string TCoo::ToText() const {
    return std::to_string(X) + "|" + std::to_string(Y) + "|" + std::to_string(Z) + "|";
}

// Field numbers start at 1. As runs of "|" are merged, an empty field does not hold its place:
// "5||7|" gives X = 5, Y = 7 and Z = 0.
void TCoo::FromText(const std::string& text) {
    X = ExtractFieldInt(text, 1, '|', true, 0);
    Y = ExtractFieldInt(text, 2, '|', true, 0);
    Z = ExtractFieldInt(text, 3, '|', true, 0);
}

void TCoo::ListFromText(const std::string& text, TListCoo* list, int32_t percent, bool clear) {
    if (!list) return;
    if (clear) list->Clear();
    plat::TStringList items;
    SplitToList(text, items, '&', true);
    for (int i = 0; i < items.Count(); ++i) {
        const std::string& item = items[i];
        // An item with missing fields still adds a coordinate, with 0 in their place. "10|20" at
        // 50 percent adds (5, 10, 0).
        list->AddXYZ(scaleValue(ExtractFieldInt(item, 1, '|', true, 0), percent),
                     scaleValue(ExtractFieldInt(item, 2, '|', true, 0), percent),
                     scaleValue(ExtractFieldInt(item, 3, '|', true, 0), percent));
    }
}

// ---- TListCoo

void TListCoo::AddXYZ(int32_t x, int32_t y, int32_t z) {
    Add(std::make_unique<TCoo>(x, y, z));
}

void TListCoo::CopyFrom(const TListCoo& other, bool clear) {
    if (&other == this) {
        if (clear) return;  // copying a list onto itself after clearing it leaves it as it was
        // The count is taken before the first append; tested against the growing list, the loop
        // would not end.
        const int n = Count();
        for (int i = 0; i < n; ++i) AddXYZ(Get(i)->X, Get(i)->Y, Get(i)->Z);
        return;
    }
    if (clear) Clear();
    for (int i = 0; i < other.Count(); ++i) {
        const TCoo* c = other.Get(i);
        AddXYZ(c->X, c->Y, c->Z);
    }
}

void TListCoo::FromTriples(const std::string& text, int32_t percent) {
    Clear();
    std::vector<std::string> f = SplitFieldsMerged(text, '|');
    // Seven fields give two coordinates and the seventh is dropped. Writing the test as i + 2
    // keeps it right for an empty list, where size() - 2 would wrap around.
    for (size_t i = 0; i + 2 < f.size(); i += 3)
        AddXYZ(scaleValue(StrToIntSafe(f[i], true, 0), percent),
               scaleValue(StrToIntSafe(f[i + 1], true, 0), percent),
               scaleValue(StrToIntSafe(f[i + 2], true, 0), percent));
}

bool TListCoo::ToSegments(TSegments& segments, bool closed) const {
    segments.Clear();
    const int n = Count();
    for (int i = 0; i + 1 < n; ++i) segments.Add(std::make_unique<TSegment>(*Get(i), *Get(i + 1)));
    // Four corners give three segments above and the closing one here. Two points give the same
    // line twice, once in each direction; a single point gives none.
    if (closed && n >= 2) segments.Add(std::make_unique<TSegment>(*Get(n - 1), *Get(0)));
    return true;
}

// Z is dropped, and points loses whatever it held before.
bool TListCoo::ToPointArray(std::vector<TPoint>& points) const {
    points.clear();
    points.reserve(static_cast<size_t>(Count()));
    for (const auto& c : items_) points.push_back(TPoint{c->X, c->Y});
    return true;
}

// ---- TTriangles

void TTriangles::CopyFrom(const TTriangles& other, bool clear) {
    // The copies are made before the clearing, because other may be this list. Without clear,
    // copying a list onto itself doubles it.
    std::vector<TTriangle> copies;
    copies.reserve(static_cast<size_t>(other.Count()));
    for (int i = 0; i < other.Count(); ++i) copies.push_back(*other.Get(i));
    if (clear) Clear();
    for (const TTriangle& t : copies) Add(std::make_unique<TTriangle>(t));
}

void TTriangles::MoveAndScale(double dx, double dy, double percent) {
    for (auto& t : items_) {
        moveAndScalePoint(t->X1, t->Y1, dx, dy, percent);
        moveAndScalePoint(t->X2, t->Y2, dx, dy, percent);
        moveAndScalePoint(t->X3, t->Y3, dx, dy, percent);
    }
}

// ---- TSegment

TSegment::TSegment(const TPoint3F& start, const TPoint3F& end)
    : X1(start.X), Y1(start.Y), Z1(start.Z), X2(end.X), Y2(end.Y), Z2(end.Z) {}

// A float holds whole numbers exactly up to 16,777,216; larger coordinates are rounded to the
// nearest float.
TSegment::TSegment(const TCoo& start, const TCoo& end)
    : X1(static_cast<float>(start.X)),
      Y1(static_cast<float>(start.Y)),
      Z1(static_cast<float>(start.Z)),
      X2(static_cast<float>(end.X)),
      Y2(static_cast<float>(end.Y)),
      Z2(static_cast<float>(end.Z)) {}

// Copies field by field, so a field added to TSegment must be added here as well.
void TSegment::Assign(const TSegment& other) {
    X1 = other.X1;
    Y1 = other.Y1;
    Z1 = other.Z1;
    X2 = other.X2;
    Y2 = other.Y2;
    Z2 = other.Z2;
    Image = other.Image;
    Color = other.Color;
}

// ---- TSegments

void TSegments::Assign(const TSegments& source, plat::TStringList* duplicates, bool clear,
                       bool removeDuplicates) {
    // Copies first: the source may be this very list.
    std::vector<TSegment> copies;
    copies.reserve(static_cast<size_t>(source.Count()));
    for (int i = 0; i < source.Count(); ++i) copies.push_back(*source.Get(i));
    if (clear) Clear();
    // The clearing is already done at this point, so a call with clear but no duplicates list
    // leaves this list empty.
    if (removeDuplicates && !duplicates) {
        AddToLog({"TSegments.Assign",
                  "An external stringlist must be provided when removing duplicates"},
                 lsCritical, loPadFirst | loFlushNow, MainChannel);
        return;
    }
    if (removeDuplicates) {
        // The count test below relies on a repeated key leaving the list's size as it was.
        duplicates->SetDuplicates(plat::Duplicates::Ignore);
        duplicates->SetSorted(true);
    }
    for (const TSegment& s : copies) {
        bool isNew = true;
        if (removeDuplicates) {
            // Each value is closed by "|": written side by side without a
            // separator, (1, 23) and (12, 3) would share a key and a real
            // border would be dropped.
            auto f = [](float v) { return plat::floatToStr(static_cast<double>(v)) + "|"; };
            std::string a = f(s.X1) + f(s.Y1) + f(s.Z1);
            std::string b = f(s.X2) + f(s.Y2) + f(s.Z2);
            int before = duplicates->Count();
            duplicates->Add(a + b);
            duplicates->Add(b + a);
            // A segment seen before, in either direction, has both keys in the list, so the count
            // stands still. A segment of zero length has two equal keys but still adds one the
            // first time, and so counts as new.
            isNew = duplicates->Count() > before;
        }
        if (isNew) Add(std::make_unique<TSegment>(s));
    }
}

void TSegments::MoveAndScale(double dx, double dy, double percent) {
    for (auto& s : items_) {
        moveAndScalePoint(s->X1, s->Y1, dx, dy, percent);
        moveAndScalePoint(s->X2, s->Y2, dx, dy, percent);
    }
}
