/*
 * Builds the things a frame is drawn from and the list that holds them. A TThing owns slaves, the
 * pictures and shapes added by its Add methods; a shape is a slave whose name starts with '&' and
 * whose arguments lie in the numbered slots of P, F and S, so writer and reader must agree on the
 * slots. TListThings owns the things, sorts them and finds them by UID through an index it builds
 * when lookups become frequent. Picture names pass through one check against the catalogue, and
 * repeated complaints are held back by process-wide state, as frames are made over and over.
 */
#include "shell/UThing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

#include "foundation/UGlobProc.h"
#include "foundation/UMediaService.h"
#include "foundation/UProfiler.h"
#include "platform/Global.h"
#include "shell/UThingState.h"

// ---- Process-wide state -------------------------------------------------------

TThingState& ThingState() {
    return plat::Global<TThingState>();
}

bool LogThingOnce(const TLogValues& values, int severity) {
    // The joined text is the key and the severity is no part of it. The count starts at 0 for the
    // line that is logged and grows with each one held back, so after three calls it is 2.
    const auto [at, first] = ThingState().LoggedLines.try_emplace(JoinLogValues(values), 0);
    if (!first) {
        ++at->second;
        return false;
    }
    AddToLog(values, severity, loPadFirst, MainChannel);
    return true;
}

// Forgets the line together with its count: the next LogThingOnce with these values logs again and
// counts from 0.
void RearmThingLog(const TLogValues& values) {
    ThingState().LoggedLines.erase(JoinLogValues(values));
}

int64_t ThingLogRepeats(const TLogValues& values) {
    const auto& lines = ThingState().LoggedLines;
    const auto at = lines.find(JoinLogValues(values));
    // 0 stands both for a line never logged and for one logged once without a repeat.
    return at == lines.end() ? 0 : at->second;
}

void SetBitmapCheckSuspended(bool suspended) {
    ThingState().CheckSuspended = suspended;
}

bool BitmapCheckSuspended() {
    return ThingState().CheckSuspended;
}

TThingLookups& ThingLookups() {
    return plat::Global<TThingLookups>();
}

namespace {

// The picture check of things and slaves: "." is no picture, a name the
// catalogue lacks is reported once per run and drawn as no picture.
std::string checkedBitmap(const std::string& name, const char* tag) {
    // Tested before the suspension, so "." becomes no picture even while the check is off.
    if (name == ".") return NothingBitmap;
    TThingState& state = ThingState();
    // The name is kept unchecked and stays so in the thing or slave; resuming the check does not
    // go back over it. An empty name passes through as it is.
    if (state.CheckSuspended || name.empty()) return name;
    // Names with a leading '&' stand for drawn shapes, which are not looked up in the catalogue.
    if (name[0] == '&' || GetMediaInfo(name, true)) return name;
    // Things and slaves share the set of reported names, so a name missing in both is logged once,
    // under the tag of whichever came first.
    if (state.ReportedNames.insert(name).second)
        AddToLog({tag, "Unable to find MediaInfo for image: ", name}, lsInfo, loPadFirst,
                 MainChannel);
    return NothingBitmap;
}

// The tile size of a picture the catalogue knows; 0, reported once per run,
// for one it does not.
int32_t pictureSize(const std::string& name, bool width, const char* tag) {
    if (!GetMediaInfo(name, true)) {
        // The line holds the tag but not the picture's name, so one line covers the unknown
        // pictures asked for through the same getter.
        LogThingOnce({tag, "Can't retrieve bitmap infos"}, lsError);
        return 0;
    }
    return width ? GetImageWidth(name) : GetImageHeight(name);
}

// Spreads a colour over four slots in a row, red first and alpha last. The caller must leave first
// to first + 3 free for it.
void setColorParams(TSlaveThing& slave, int first, uint32_t color) {
    uint8_t r, g, b, a;
    SplitColor(color, r, g, b, a);
    slave.P[first] = r;
    slave.P[first + 1] = g;
    slave.P[first + 2] = b;
    slave.P[first + 3] = a;
}

}  // namespace

// Copies its arguments without checking them; the TThing constructor does the checks.
TThingStruc MakeThingStruc(TListThings* owner, int32_t x, int32_t y, int32_t uid,
                           int32_t frontEndUID, int32_t subspaceUID, int32_t heading,
                           const std::string& bitmap, int32_t z, int32_t animPhase, bool clickable,
                           uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    TThingStruc s;
    s.Owner = owner;
    s.X = x;
    s.Y = y;
    s.UID = uid;
    s.FrontEndUID = frontEndUID;
    s.SubspaceUID = subspaceUID;
    s.Heading = heading;
    s.Bitmap = bitmap;
    s.Z = z;
    s.AnimPhase = animPhase;
    s.Clickable = clickable;
    s.Color = MakeColor(red, green, blue, alpha);
    // There is no argument for the scale, so a caller that wants another value sets it on the
    // result.
    s.Scale = 100;
    return s;
}

// A name without a leading '&' is a picture. "&LineTo&" must match exactly, while the other marks
// may stand anywhere in the name: "&Text&abc" is Text, but "&LineTo&abc" is Unknown. "&Texture&"
// does not match "&Text&", because of the closing '&'.
TSlaveKind SlaveKindOf(const std::string& name) {
    if (name.empty() || name[0] != '&') return TSlaveKind::Picture;
    if (name == "&LineTo&") return TSlaveKind::LineTo;
    static constexpr std::pair<const char*, TSlaveKind> kinds[] = {
        {"&Text&", TSlaveKind::Text},
        {"&Texture&", TSlaveKind::Texture},
        {"&Rectangle&", TSlaveKind::Rectangle},
        {"&PieChart&", TSlaveKind::PieChart},
        {"&SegmentList&", TSlaveKind::SegmentList},
        {"&CmdMapView&", TSlaveKind::CmdMapView},
        {"&CooList&", TSlaveKind::CooList},
        {"&SlavesBatch&", TSlaveKind::SlavesBatch},
    };
    for (const auto& [text, kind] : kinds)
        if (name.find(text) != std::string::npos) return kind;
    return TSlaveKind::Unknown;
}

// ---- Slaves ---------------------------------------------------------------------

const std::string& TSlaveStrings::operator[](int i) const {
    // One shared empty string answers for slots never set, so readers need not test the index. A
    // reference to a real slot ends when Set makes the list grow.
    static const std::string empty;
    return (i >= 0 && i < static_cast<int>(items_.size())) ? items_[static_cast<size_t>(i)] : empty;
}

// Grows the list just far enough: setting slot 1 of an empty list makes two items, with slot 0
// empty. An index outside 0 to SlaveParamCount - 1 is ignored without a word.
void TSlaveStrings::Set(int i, std::string value) {
    if (i < 0 || i >= SlaveParamCount) return;
    if (i >= static_cast<int>(items_.size())) items_.resize(static_cast<size_t>(i) + 1);
    items_[static_cast<size_t>(i)] = std::move(value);
}

TSlaveThing::TSlaveThing(int32_t frontEndUID, const std::string& name, int32_t x, int32_t y,
                         bool clickable, int32_t uid, bool filtered)
    : UID(uid), FrontEndUID(frontEndUID), X(x), Y(y), Clickable(clickable), Filtered(filtered) {
    // Goes through the setter rather than the initialiser list so that the name is checked. The
    // complaint after it only logs: the slave is built all the same.
    SetBitmap(name);
    if (uid >= 0 && !clickable)
        AddToLog({"TSlaveThing.Create", "Slave have a staticUID but no event handler"}, lsCritical,
                 loPadFirst, MainChannel);
}

// Complains but still returns the negative value. Code that expects slaves without a UID reads the
// field instead, as FindSlaveByUID does.
int32_t TSlaveThing::GetUID() const {
    if (UID < 0)
        AddToLog({"TSlaveThing.GetUID", "no UID for this slave"}, lsCritical, loPadFirst,
                 MainChannel);
    return UID;
}

void TSlaveThing::SetBitmap(const std::string& name) {
    Name = checkedBitmap(name, "TSlaveThing.SetBitmap:");
}

// ---- Things -----------------------------------------------------------------------

TThing::TThing(const TThingStruc& struc)
    : FrontEndUID(struc.FrontEndUID),
      SubspaceUID(struc.SubspaceUID),
      Owner(struc.Owner),
      Z(struc.Z),
      AnimPhase(struc.AnimPhase),
      X(struc.X),
      Y(struc.Y),
      Heading(struc.Heading),
      Clickable(struc.Clickable),
      Scale(struc.Scale) {
    // Stores the checked name, which may differ from the one asked for; the test for the invalid
    // picture further down therefore looks at struc.Bitmap and not at the stored name.
    SetBitmap(struc.Bitmap);
    SetColor(struc.Color);
    // Set directly and not through SetUID, as the thing is not in its owner's list yet and no
    // index has to hear of it. The checks that follow log and do not stop the creation.
    uid_ = MakeSystemUID(struc.UID);
    // Only the first check that applies is reported. A thing drawn with
    // the invalid picture (a button without one) comes from module data
    // and is made every frame: reported once per run, as an error.
    if (!struc.Owner)
        AddToLog({"TThing.Create", "Thing creation: Owner not initialized"}, lsCritical, loPadFirst,
                 MainChannel);
    else if (struc.Bitmap == InvalidBitmap)
        LogThingOnce({"TThing.Create", "Thing creation: bitmap not initialized"}, lsError);
    else if (Clickable && uid_ < 0)
        AddToLog({"TThing.Create", "Thing creation: UID not initialized"}, lsCritical, loPadFirst,
                 MainChannel);
    else if (Clickable && SubspaceUID == -1)
        AddToLog({"TThing.Create", "Thing creation: Subspace not initialized"}, lsCritical,
                 loPadFirst, MainChannel);
}

void TThing::SetUID(int32_t value) {
    // Leaving early for an equal value spares the owner the notice. A real change has to reach it,
    // since its index is keyed by UID and would go on finding the thing under the old one.
    if (value == uid_) return;
    uid_ = value;
    if (Owner) Owner->UIDChanged();
}

void TThing::SetBitmap(const std::string& name) {
    bitmap_ = checkedBitmap(name, "TThing.SetBitmap:");
}

void TThing::SetRed(uint8_t value) {
    // Red is the lowest byte and green the next. SetGreen(0x80) on 0xFF332211 clears 0x2200 and
    // gives 0xFF338011; the other bytes, alpha included, stay.
    Color = (Color & ~0xFFu) | value;
}

void TThing::SetGreen(uint8_t value) {
    Color = (Color & ~0xFF00u) | (uint32_t(value) << 8);
}

int32_t TThing::GetWidth() const {
    return pictureSize(bitmap_, true, "TThing.GetWidth");
}

int32_t TThing::GetHeight() const {
    return pictureSize(bitmap_, false, "TThing.GetHeight");
}

// Add takes the slave over and answers its index, which Get turns into a pointer. The thing
// remains the owner, so callers must not delete what they get. With UID -1 and no click the slave
// passes the constructor's check and is never found by FindSlaveByUID.
TSlaveThing* TThing::AddSlaveAt(int32_t x, int32_t y, const std::string& name) {
    return Slaves.Get(
        Slaves.Add(std::make_unique<TSlaveThing>(FrontEndUID, name, x, y, false, -1, false)));
}

TSlaveThing* TThing::AddSlaveAtColor(int32_t x, int32_t y, const std::string& name,
                                     uint32_t color) {
    TSlaveThing* slave = AddSlaveAt(x, y, name);
    slave->Color = color;
    return slave;
}

TSlaveThing* TThing::AddSlave(int32_t variousIndex, const std::string& name, uint32_t color) {
    TThingScreen screen;
    const auto& find = ThingLookups().Screen;
    // The place comes from a lookup installed from outside, by this thing's UID and the index.
    // With no lookup, or no place found, nothing is added and the result is null, which callers
    // must expect.
    if (!find || !find(uid_, variousIndex, screen)) {
        LogThingOnce({"TThing.AddSlave",
                      " Target front end definition not found, seeking front end UID:", uid_},
                     lsError);
        return nullptr;
    }
    return AddSlaveAtColor(screen.X, screen.Y, name, color);
}

TSlaveThing* TThing::AddBitmap(const std::string& name, int32_t x, int32_t y, bool clickable,
                               int32_t uid, bool centred, int32_t scale, bool drawFlag,
                               int32_t animPhase) {
    // Moves the given point from the centre to the top left corner, using the picture's own size
    // before the scale. Halves are cut: a width of 33 at x = 100 puts the left edge at 84.
    if (centred) {
        x -= GetImageWidth(name) / 2;
        y -= GetImageHeight(name) / 2;
    }
    TSlaveThing* slave = Slaves.Get(
        Slaves.Add(std::make_unique<TSlaveThing>(FrontEndUID, name, x, y, clickable, uid, false)));
    slave->Scale = scale;
    slave->DrawFlag = drawFlag;
    slave->AnimPhase = animPhase;
    return slave;
}

// The slave carries the button's UID and is clickable, which makes it findable by FindSlaveByUID.
// The result is null for state 4, for a button the lookup does not know and when no lookup is
// installed.
TSlaveThing* TThing::AddButton(int32_t buttonUID, int32_t x, int32_t y, int32_t state) {
    if (state == 4) return nullptr;
    TThingButton button;
    const auto& find = ThingLookups().Button;
    if (!find || !find(buttonUID, state, button)) return nullptr;
    TSlaveThing* slave = Slaves.Get(Slaves.Add(
        std::make_unique<TSlaveThing>(FrontEndUID, button.Image, x, y, true, buttonUID, false)));
    // In state 2 the mask is added after the button, as a second slave that takes no clicks. The
    // caller still gets the button, not the mask.
    if (state == 2 && button.OverMask != NothingBitmap) AddSlaveAt(x, y, button.OverMask);
    return slave;
}

// Slots of P: 0 and 1 the size, 2 to 5 the outline colour, 6 to 9 the fill colour.
TSlaveThing* TThing::AddRectangle(int32_t x, int32_t y, int32_t width, int32_t height,
                                  uint32_t outlineColor, uint32_t fillColor, int32_t fillAlpha) {
    TSlaveThing* slave = AddSlaveAt(x, y, "&Rectangle&");
    slave->P[0] = width;
    slave->P[1] = height;
    setColorParams(*slave, 2, outlineColor);
    setColorParams(*slave, 6, fillColor);
    // Slot 9 is the alpha just written from fillColor; -1 keeps it, another value replaces it.
    if (fillAlpha != -1) slave->P[9] = fillAlpha;
    return slave;
}

TSlaveThing* TThing::AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color,
                             int32_t width, const std::string& pattern, float patternScale) {
    // A pattern of the wrong length is reported once but still stored and passed on with the line.
    if (!pattern.empty() && pattern.size() != 32)
        LogThingOnce(
            {"TThing.AddLine", "Pattern must be either not defined or 32 chars in length", pattern},
            lsError);
    // The slave itself sits at (0, 0), as both end points are in P. Slots 4 to 7 hold the colour
    // and slot 8 the width.
    TSlaveThing* slave = AddSlaveAt(0, 0, "&LineTo&");
    slave->P[0] = x1;
    slave->P[1] = y1;
    slave->P[2] = x2;
    slave->P[3] = y2;
    setColorParams(*slave, 4, color);
    slave->P[8] = width;
    slave->S.Set(0, pattern);
    slave->F[0] = patternScale;
    return slave;
}

TSlaveThing* TThing::AddTexture(int32_t x, int32_t y, uint32_t color, const TTriangles& triangles,
                                int32_t left, int32_t top, int32_t right, int32_t bottom,
                                const std::string& texture, int32_t percentA, int32_t percentB) {
    // One texture is the case of two with the second name empty; colour and percentages are given
    // twice, so both halves of the slots are filled.
    return AddTextureEx(x, y, color, color, triangles, left, top, right, bottom, texture, "",
                        percentA, percentB, percentA, percentB);
}

TSlaveThing* TThing::AddTextureEx(int32_t x, int32_t y, uint32_t color, uint32_t color2,
                                  const TTriangles& triangles, int32_t left, int32_t top,
                                  int32_t right, int32_t bottom, const std::string& texture,
                                  const std::string& texture2, int32_t percentA, int32_t percentB,
                                  int32_t valueC, int32_t valueD) {
    TSlaveThing* slave = AddSlaveAt(x, y, "&Texture&");
    // Only the address is kept. The caller must keep the triangles alive and in place as long as
    // the slave is in use.
    slave->Triangles = &triangles;
    setColorParams(*slave, 0, color);
    slave->P[4] = left;
    slave->P[5] = top;
    slave->P[6] = right;
    slave->P[7] = bottom;
    slave->S.Set(0, texture);
    slave->P[8] = percentA;
    slave->P[9] = percentB;
    // The second set follows the first: 10 to 13 the second colour, 14 and 15 its two values.
    setColorParams(*slave, 10, color2);
    slave->P[14] = valueC;
    slave->P[15] = valueD;
    slave->S.Set(1, texture2);
    return slave;
}

TSlaveThing* TThing::AddSegmentList(const TSegments& segments, int32_t thickness,
                                    const std::string& texture, uint32_t color,
                                    bool firstStyleForAll) {
    TSlaveThing* slave = AddSlaveAt(0, 0, "&SegmentList&");
    // Borrowed, as the triangles are in AddTextureEx: the caller's list must outlive the slave.
    // Slot 6 is 0 for a borrowed list and 1 for one the slave owns.
    slave->Segments = &segments;
    setColorParams(*slave, 0, color);
    slave->P[4] = thickness;
    slave->P[5] = firstStyleForAll ? 1 : 0;
    slave->P[6] = 0;
    slave->S.Set(0, texture);
    return slave;
}

TSlaveThing* TThing::AddSegmentList(std::unique_ptr<TSegments> segments, int32_t thickness,
                                    const std::string& texture, uint32_t color,
                                    bool firstStyleForAll) {
    // A null list is drawn as an empty one. It is static because the slave keeps its address,
    // which must stay valid after this method returns.
    static const TSegments none;
    TSlaveThing* slave =
        AddSegmentList(segments ? *segments : none, thickness, texture, color, firstStyleForAll);
    if (segments) {
        // Moving the unique_ptr does not move the list it points to; from here on the slave frees
        // it together with itself.
        slave->OwnedSegments = std::move(segments);
        slave->Segments = slave->OwnedSegments.get();
        slave->P[6] = 1;
    }
    return slave;
}

TSlaveThing* TThing::AddPieChart(int32_t uid, int32_t radius, int32_t centreY, int32_t centreX,
                                 uint32_t edgeColor, const std::vector<TPieSlice>& slices,
                                 int32_t edgeWidth, int32_t triangleCount) {
    TSlaveThing* slave = Slaves.Get(Slaves.Add(
        std::make_unique<TSlaveThing>(FrontEndUID, "&PieChart&", 0, 0, true, uid, false)));
    // The centre goes into slots 0 and 8, not into the slave's own position, which is (0, 0). Note
    // that the parameters take centreY before centreX.
    slave->P[0] = centreX;
    slave->P[1] = triangleCount;
    setColorParams(*slave, 2, edgeColor);
    slave->P[6] = edgeWidth;
    slave->P[7] = radius;
    slave->P[8] = centreY;
    // Slices beyond PieChartMaxSlices are dropped. Slice i uses slot i of both S and F, so neither
    // may have fewer slots than that limit.
    const int kept = std::min(static_cast<int>(slices.size()), PieChartMaxSlices);
    for (int i = 0; i < kept; ++i) {
        uint8_t r, g, b, a;
        SplitColor(slices[static_cast<size_t>(i)].Color, r, g, b, a);
        // Packed with red above blue, the reverse of the colours elsewhere here, and stored as
        // decimal text: opaque red becomes 0xFFFF0000, that is "4294901760".
        const uint32_t packed =
            (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
        slave->S.Set(i, std::to_string(packed));
        slave->F[static_cast<size_t>(i)] = slices[static_cast<size_t>(i)].Share;
    }
    return slave;
}

int32_t PieTrianglesPerCircle(int32_t asked) {
    // Fewer than three triangles cannot close around a centre, so such values, 0 and negative ones
    // included, mean the default.
    if (asked < 3) return PieDefaultTriangles;
    return std::min(asked, PieMaxTriangles);
}

void PiePoint(double fraction, double radius, double& dx, double& dy) {
    // Turning clockwise on the screen from the left of the centre, as the
    // chart's hover measures its angle.
    const double angle = fraction * 2 * std::numbers::pi;
    // Screen y grows downwards. Fraction 0 gives (-radius, 0), the left; 0.25 gives (0, -radius),
    // the top; 0.5 gives (radius, 0), the right, up to rounding.
    dx = -radius * std::cos(angle);
    dy = -radius * std::sin(angle);
}

// ---- Front-end elements -------------------------------------------------------------

bool TFrontEndElt::Accepts(const std::string& elementType) const {
    // AcceptedTypes is one string that is searched for the type's name, so an empty type matches
    // any list.
    if (AcceptedTypes.find(elementType) == std::string::npos) return false;
    // A capacity of -1 means no limit, and without a Contents function the element never counts as
    // full.
    const bool full = Capacity != -1 && Contents && Contents() >= Capacity;
    return !full;
}

TCoo TFrontEndElt::GetCooElt(int32_t index) const {
    if (index >= 0 && index < ElementCoords.Count()) return *ElementCoords.Get(index);
    // Module data can ask for a place the screen lacks while a frame is
    // made: an error, once per place, and the first place instead.
    LogThingOnce({"TFrontEndElt.GetCooElt", "Erroneous index value of ", index,
                  "when retrieving an elt coordinate, on FrontEndElt", ScreenName},
                 lsError);
    // With no places at all there is no first one to fall back on, so the answer is a coordinate
    // marked as unset.
    if (ElementCoords.Count() == 0) return TCoo(UnsetCoord, UnsetCoord, 0);
    return *ElementCoords.Get(0);
}

// ---- The list ------------------------------------------------------------------------

TListThings::TListThings(std::string name) : name_(std::move(name)) {}

// Takes the thing over; it must not be null. Owner is overwritten, so a thing that comes from
// another list now reports its UID changes here.
int TListThings::Add(std::unique_ptr<TThing> thing) {
    thing->Owner = this;
    items_.push_back(std::move(thing));
    const int index = Count() - 1;
    // A valid index is extended in place. An invalid one is left alone, since the rebuild will
    // read the whole list anyway.
    if (indexValid_) indexAppend(index);
    return index;
}

TThing* TListThings::GetThing(int index) const {
    return (index >= 0 && index < Count()) ? items_[static_cast<size_t>(index)].get() : nullptr;
}

void TListThings::TakeAll(std::unique_ptr<TListThings> other) {
    if (!other) return;
    // Going through Add gives each thing its new owner and its entry in the index. The null
    // pointers left behind are cleared next.
    for (auto& thing : other->items_) Add(std::move(thing));
    other->items_.clear();
    // Summed before the marks may be replaced, as the move would overwrite this list's count. With
    // 2 regions here and 3 there the result is 5, whichever tool tip stays. The other marks change
    // only when the other list has a tool tip.
    const int32_t regions = Marks.MapRegions + other->Marks.MapRegions;
    if (other->Marks.ToolTip) Marks = std::move(other->Marks);
    Marks.MapRegions = regions;
    other->Marks = TFrameMarks{};
}

void TListThings::Clear() {
    items_.clear();
    invalidateIndex();
    Marks = TFrameMarks{};
}

// Things with the same UID form a chain of positions in list order, ended by -1. UIDs 7, 9, 7 give
// the chains 7: 0 to 2 and 9: 1 to 1, and the links {2, -1, -1}. Must be called once per position
// in rising order, because the link is pushed at the end and has to land at that index.
void TListThings::indexAppend(int32_t index) const {
    nextSameUID_.push_back(-1);
    const int32_t uid = items_[static_cast<size_t>(index)]->GetUID();
    auto [it, inserted] = index_.try_emplace(uid, TChain{index, index});
    if (!inserted) {
        nextSameUID_[static_cast<size_t>(it->second.Last)] = index;
        it->second.Last = index;
    }
}

void TListThings::rebuildIndex() const {
    index_.clear();
    nextSameUID_.clear();
    nextSameUID_.reserve(items_.size());
    for (int32_t i = 0; i < Count(); ++i) indexAppend(i);
    indexValid_ = true;
}

// Gives the same answer as the index would: the first match in list order.
TThing* TListThings::linearFind(int32_t uid, bool includeNonClickable) const {
    for (const auto& thing : items_)
        if (thing->GetUID() == uid && (includeNonClickable || thing->Clickable)) return thing.get();
    return nullptr;
}

TThing* TListThings::FindByUID(int32_t uid, bool includeNonClickable) const {
    if (!indexValid_) {
        // The first LinearLookups searches scan the list, so a list that is rarely asked does not
        // pay for an index. The next search builds it. These are const methods that still write
        // the counter and the index, so threads sharing a list need a lock.
        if (lookupsWithoutIndex_ < LinearLookups) {
            ++lookupsWithoutIndex_;
            return linearFind(uid, includeNonClickable);
        }
        rebuildIndex();
    }
    const auto it = index_.find(uid);
    if (it == index_.end()) return nullptr;
    // Walks the chain, as the first thing with this UID may not be clickable while a later one is.
    for (int32_t i = it->second.First; i >= 0; i = nextSameUID_[static_cast<size_t>(i)]) {
        TThing* thing = items_[static_cast<size_t>(i)].get();
        if (includeNonClickable || thing->Clickable) return thing;
    }
    return nullptr;
}

// Slaves are not indexed, so this scans all of them, thing by thing. It returns the first
// clickable match.
TSlaveThing* TListThings::FindSlaveByUID(int32_t uid) const {
    for (const auto& thing : items_)
        for (int i = 0; i < thing->Slaves.Count(); ++i) {
            TSlaveThing* slave = thing->Slaves.Get(i);
            if (slave->Clickable && slave->UID == uid) return slave;
        }
    return nullptr;
}

void TListThings::Sort() {
    // Lowest Z first, then lowest UID; full ties keep the order in which they were added. As (Z,
    // UID), the list (5, 2), (1, 9), (5, 1) becomes (1, 9), (5, 1), (5, 2).
    std::stable_sort(items_.begin(), items_.end(), [](const auto& a, const auto& b) {
        if (a->Z != b->Z) return a->Z < b->Z;
        return a->GetUID() < b->GetUID();
    });
    // The index holds positions, which the sort has just changed.
    invalidateIndex();
}

void TListThings::invalidateIndex() {
    indexValid_ = false;
    // Resetting the counter grants the changed list a new run of plain scans before an index is
    // built again.
    lookupsWithoutIndex_ = 0;
    index_.clear();
    nextSameUID_.clear();
}
