// Small records shared between the subsystems.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/UGlobClasses.h"
#include "foundation/UGlobClassesErrors.h"
#include "foundation/UProfiler.h"
#include "settings/USettings.h"

namespace {

// A zoom of 0 would divide by zero; the renderer never sets it, and the
// views then act as at 100 %.
int32_t safeZoom(int32_t zoom) {
    return zoom == 0 ? 100 : zoom;
}

// C++ leaves the conversion of an out-of-range double undefined, so NaN and the limits are handled
// before the cast, which drops the fraction (-1.5 gives -1).
int32_t truncToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

}  // namespace

// ---------------------------------------------------------------------------
// Losses

TLoss::TLoss(int32_t groupUID, const std::string& groupName, int32_t regionUID, int32_t stamp,
             uint8_t cause)
    : GroupUID(groupUID), GroupName(groupName), RegionUID(regionUID), Stamp(stamp), Cause(cause) {}

// A bad index is logged and answered with the first loss, so the result is null only when the list
// is empty. Delete and the other lists' Get go to listIndexError instead.
TLoss* TLossList::Get(int32_t index) const {
    if (index >= 0 && index < Count()) return items_[static_cast<size_t>(index)].get();
    AddToLog(
        {"TLossList.Get", "TLossList Index out of range (Index/MaxIndex):", index, Count() - 1},
        lsCritical, loNone, MainChannel);
    return items_.empty() ? nullptr : items_.front().get();
}

void TLossList::Delete(int32_t index) {
    if (index < 0 || index >= Count()) orblist::listIndexError(index);
    items_.erase(items_.begin() + index);
}

// ---------------------------------------------------------------------------
// TRenderInfos

TViewRect TRenderInfos::GetViewRect() const {
    const int32_t zoom = safeZoom(Zoom);
    TViewRect r;
    // The offsets enter negated: with OffsetX -300, Width 800 and Zoom 200 the view runs from 300
    // to 300 + 800 * 100 / 200 = 700.
    r.Left = -OffsetX;
    r.Top = -OffsetY;
    r.Right = r.Left + truncToInt(static_cast<double>(Width * 100) / zoom);
    r.Bottom = r.Top + truncToInt(static_cast<double>(Height * 100) / zoom);
    return r;
}

bool TRenderInfos::IsRectOutside(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
    const TViewRect v = GetViewRect();
    // The platform's rectangle intersection: empty when either rectangle is
    // empty or they only touch.
    if (right <= left || bottom <= top || v.Right <= v.Left || v.Bottom <= v.Top) return true;
    const int32_t l = std::max(left, v.Left), t = std::max(top, v.Top);
    const int32_t r = std::min(right, v.Right), b = std::min(bottom, v.Bottom);
    return r <= l || b <= t;
}

// Unlike in IsRectOutside, the edges count as inside: for a view of 300..700, x = 700 is still in
// view, while a rectangle starting at 700 is outside.
bool TRenderInfos::IsPointOutside(int32_t x, int32_t y) const {
    const TViewRect v = GetViewRect();
    return x < v.Left || x > v.Right || y < v.Top || y > v.Bottom;
}

// Each call without constant raises the stored speed by ScrollIncrease, with amount as the floor:
// speed 10, increase 5 and amount 12 give 15. With constant set, the stored speed is used as it is
// and amount plays no part. The zoom scales only the result, so 15 is returned as 30 at 50 %.
int32_t TRenderInfos::ScrollStep(int32_t amount, bool constant) {
    if (!constant) ScrollSpeed = std::max(ScrollSpeed + Settings().ScrollIncrease, amount);
    return truncToInt(static_cast<double>(ScrollSpeed) * 100 / safeZoom(Zoom));
}

std::array<int32_t, 4> TRenderInfos::KeptView() const {
    // The renderer centres a request's point with the same division, so the
    // view comes back to these very offsets at the same zoom.
    const int64_t zoom = std::max(Zoom, 1);
    // For size 800, zoom 200 and offset -300 this gives 400 * 100 / 200 + 300 = 500, the middle of
    // the view 300..700. The 64-bit product and the clamp keep the narrowing in range at very low
    // zooms.
    const auto centre = [&](int32_t size, int32_t offset) {
        return static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{size / 2} * 100 / zoom - offset, INT32_MIN, INT32_MAX));
    };
    return {centre(Width, OffsetX), centre(Height, OffsetY), Zoom, -1};
}

// ScrollSpeed is left alone, so the speed that ScrollStep builds up carries over from frame to
// frame.
void TRenderInfos::NewFrame() {
    OffsetsChanged = ZoomChanged = ViewChanged = 0;
    WheelDelta = 0;
    HoverThingUID = HoverSlaveUID = -1;
}

// ---------------------------------------------------------------------------
// Region links

TRegionLink* TRegionLinks::Get(int32_t index) const {
    if (index < 0 || index >= Count()) orblist::listIndexError(index);
    return items_[static_cast<size_t>(index)].get();
}

// Duplicates are not looked for; Find stops at the earliest link to a target and would never
// return a second one.
TRegionLink* TRegionLinks::AddLink(int32_t targetUID) {
    items_.push_back(std::make_unique<TRegionLink>(targetUID));
    return items_.back().get();
}

TRegionLink* TRegionLinks::Find(int32_t targetUID) const {
    for (const auto& l : items_)
        if (l->TargetUID == targetUID) return l.get();
    return nullptr;
}

// ---------------------------------------------------------------------------
// Generic records

TClassGen::TClassGen(int32_t strCount, int32_t intCount, int32_t int64Count, int32_t ptrCount)
    : Ptrs(static_cast<size_t>(std::max(0, ptrCount)), nullptr),
      Int64s(static_cast<size_t>(std::max(0, int64Count)), 0),
      Ints(static_cast<size_t>(std::max(0, intCount)), 0),
      Strs(static_cast<size_t>(std::max(0, strCount))) {}

TClassGen* TListGen::Get(int32_t index) const {
    if (index < 0 || index >= Count()) orblist::listIndexError(index);
    return items_[static_cast<size_t>(index)].get();
}

// Returns the position to pass to Get, not the record. A negative count gives no slots of that
// kind.
int32_t TListGen::AddNew(int32_t strCount, int32_t intCount, int32_t int64Count, int32_t ptrCount) {
    items_.push_back(std::make_unique<TClassGen>(strCount, intCount, int64Count, ptrCount));
    return Count() - 1;
}

// ---------------------------------------------------------------------------
// Supply information

TSupplyInfo* TSupplyInfos::Get(int32_t index) const {
    if (index < 0 || index >= Count()) orblist::listIndexError(index);
    return items_[static_cast<size_t>(index)].get();
}

// Adds without looking for the uid; going through Find with create set keeps one record per uid.
TSupplyInfo* TSupplyInfos::AddNew(int32_t uid) {
    auto info = std::make_unique<TSupplyInfo>();
    info->UID = uid;
    items_.push_back(std::move(info));
    return items_.back().get();
}

TSupplyInfo* TSupplyInfos::Find(int32_t uid, bool create) {
    for (const auto& i : items_)
        if (i->UID == uid) return i.get();
    return create ? AddNew(uid) : nullptr;
}

// ---------------------------------------------------------------------------
// Counters and bonuses

bool TRempls::IsEmpty() const {
    for (int32_t c : Counts)
        if (c != 0) return false;
    return true;
}

// 100 and 0 are the neutral values that IsModified tests against, so a new factor or addend has to
// appear in both methods.
void TBattleBonusAbiDesc::Reset() {
    Factor1 = Factor2 = Factor3 = Factor4 = Factor5 = 100;
    Add1 = Add2 = Add3 = Add4 = Add5 = Add6 = 0;
    Source = nullptr;
    SourceIndex = -1;
}

// Source and SourceIndex are not compared: a record with only a source set counts as unmodified.
bool TBattleBonusAbiDesc::IsModified() const {
    return Factor1 != 100 || Factor2 != 100 || Factor3 != 100 || Factor4 != 100 || Factor5 != 100 ||
           Add1 != 0 || Add2 != 0 || Add3 != 0 || Add4 != 0 || Add5 != 0 || Add6 != 0;
}
