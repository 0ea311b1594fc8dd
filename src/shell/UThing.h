// The display list: everything the front end shows in one frame.
//
// A thing (TThing) is one positioned picture with an identity (its UID), a
// layer (Z) and a list of slave draw commands (TSlaveThing) drawn relative
// to it: further pictures, texts, rectangles, lines, textured triangle
// lists, segment lists, pie charts and a map-view command. Game elements
// (TGameElt) stand for stacks, units, regions and widgets; front-end
// elements (TFrontEndElt) for the screens of the front-end files. The data
// parser gathers a fresh list each frame, sorts it and hands it to the
// renderer; freeing the list frees its things and their slaves.
//
// Colours are 32-bit with red in the lowest byte (MakeColor).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/UGeometry.h"
#include "foundation/UGlobProcColours.h"

class TListThings;

// A coordinate or width that was not given. It stays marked as such: the
// renderer skips it (added to a position it would wrap into view).
inline constexpr int32_t UnsetCoord = INT32_MIN;

inline constexpr const char* NothingBitmap = "NothingBitmap.bmp";
inline constexpr const char* InvalidBitmap = "InvalidBitmap.bmp";

// Layers: below MapLayerLimit a thing lives on the map (scaled by the zoom,
// moved with the scroll); DragLayer is the dragged thing's; other values
// are screen layers drawn at 100 %.
inline constexpr int32_t MapLayerLimit = 88;
inline constexpr int32_t DragLayer = 199;

// Colours of the display list.
inline constexpr uint32_t ThingOpaqueWhite = MakeColor(255, 255, 255, 255);
inline constexpr uint32_t ThingOpaqueBlack = MakeColor(0, 0, 0, 255);
inline constexpr uint32_t ThingTranslucentWhite = MakeColor(255, 255, 255, 150);
inline constexpr uint32_t ThingNoTint = MakeColor(0, 0, 0, 0);

// The creation record of a thing.
struct TThingStruc {
    TListThings* Owner = nullptr;  // must be set
    int32_t X = 0;
    int32_t Y = 0;
    int32_t UID = -1;  // -2 asks for a new system UID, -1 means none
    int32_t FrontEndUID = -1;
    int32_t SubspaceUID = -1;
    int32_t Heading = 0;  // degrees: the direction frame of directional pictures
    std::string Bitmap;
    int32_t Z = 0;
    int32_t AnimPhase = -1;  // -1: the renderer derives it
    bool Clickable = false;
    uint32_t Color = ThingOpaqueWhite;
    int32_t Scale = 100;
};

TThingStruc MakeThingStruc(TListThings* owner, int32_t x, int32_t y, int32_t uid,
                           int32_t frontEndUID, int32_t subspaceUID, int32_t heading,
                           const std::string& bitmap, int32_t z, int32_t animPhase, bool clickable,
                           uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);

// The draw-command kind of a slave's name.
enum class TSlaveKind : uint8_t {
    Picture,
    Text,
    Texture,
    Rectangle,
    LineTo,
    PieChart,
    SegmentList,
    CmdMapView,
    CooList,
    SlavesBatch,
    Unknown,  // begins with "&" but names no kind
};
// A kind is recognised by its text occurring in the name, except "&LineTo&",
// which must be the whole name; a name not beginning with "&" is a picture.
TSlaveKind SlaveKindOf(const std::string& name);

inline constexpr int SlaveParamCount = 32;
inline constexpr int PieChartMaxSlices = 32;
// Triangles per full circle of a pie: fewer than 3 draw no circle and take
// the default; more than the cap add nothing a person could see.
inline constexpr int32_t PieDefaultTriangles = 32;
inline constexpr int32_t PieMaxTriangles = 720;
int32_t PieTrianglesPerCircle(int32_t asked);
// The point of a pie's rim at a fraction of the full turn, from its centre.
void PiePoint(double fraction, double radius, double& dx, double& dy);

// The string parameters S0 .. S31 of a slave: empty until set. Only those
// up to the highest one set are held, as most kinds use one or two.
class TSlaveStrings {
public:
    // Empty outside 0 .. 31 and while not set.
    const std::string& operator[](int i) const;
    // Ignored outside 0 .. 31.
    void Set(int i, std::string value);

private:
    std::vector<std::string> items_;
};

// One draw command of a thing, drawn at its offset from the thing.
class TSlaveThing {
public:
    TSlaveThing(int32_t frontEndUID, const std::string& name, int32_t x, int32_t y, bool clickable,
                int32_t uid, bool filtered);

    int32_t UID = -1;  // -1 = none; a slave with a UID must be clickable
    std::string Name;  // a picture name, or a draw-command kind beginning with "&"
    int32_t FrontEndUID = -1;
    int32_t X = 0, Y = 0;
    bool Clickable = false;  // picking tests it
    uint32_t Color = ThingOpaqueWhite;
    bool Filtered = false;  // drawn with linear texture filtering
    int32_t Scale = 100;
    bool DrawFlag = false;  // the first drawing switch of the picture drawing
    int32_t AnimPhase = -1;
    std::array<int32_t, SlaveParamCount> P{};
    TSlaveStrings S;
    std::array<float, SlaveParamCount> F{};

    // The payload of the kinds that carry one. The triangle and coordinate
    // lists stay their producers'; a segment list is the caller's unless
    // handed over (OwnedSegments, P6 = 1), when it goes with the slave.
    const TTriangles* Triangles = nullptr;
    const TSegments* Segments = nullptr;
    std::unique_ptr<TSegments> OwnedSegments;
    const TListCoo* Coos = nullptr;

    TSlaveKind Kind() const { return SlaveKindOf(Name); }
    // The UID; logged when the slave has none.
    int32_t GetUID() const;
    const std::string& GetBitmap() const { return Name; }
    // Stores the name after the picture check (see TThing::SetBitmap).
    void SetBitmap(const std::string& name);
};

// The text layout record of the text operations.
struct TTextFormat {
    int32_t VariousIndex = 0;  // text place of the screen (AddFEETextByFormat only)
    int32_t X = UnsetCoord;    // explicit position, used when both are set
    int32_t Y = UnsetCoord;
    std::string Text = "InvalidString";
    std::string Font = "0";
    uint32_t Color = ThingOpaqueWhite;
    bool DarkShadow = false;
    uint32_t ShadowColor = ThingOpaqueBlack;  // passed on, not used
    bool BoxCentred = false;                  // AddGMEText: centred in a box RightEdge wide
    bool Centred = false;                     // centred between X and RightEdge
    int32_t ParamA = 0;
    int32_t ParamB = 100;
    bool LightShadow = false;
    bool RightAligned = false;  // the text ends at X
    // AddFEETextByFormat: the right edge, 0 for the screen's width;
    // AddGMEText with BoxCentred: the box width.
    int32_t RightEdge = 0;
    int32_t BoxWidth = UnsetCoord;  // AddFEETextByFormat: when set, RightEdge = X + BoxWidth
    std::string Hint;               // tooltip shown over the text
};
void InitTextFormat(TTextFormat& format);

// A thing of the display list.
class TThing {
public:
    explicit TThing(const TThingStruc& struc);
    virtual ~TThing() = default;
    TThing(const TThing&) = delete;
    TThing& operator=(const TThing&) = delete;

    bool Dragged = false;  // set by the data parser on the thing being dragged
    int32_t FrontEndUID = -1;
    int32_t SubspaceUID = -1;
    uint32_t Color = ThingOpaqueWhite;
    // The list that holds the thing (not owned); the list sets it on Add.
    TListThings* Owner = nullptr;
    int32_t Z = 0;
    int32_t AnimPhase = -1;
    int32_t X = 0, Y = 0;
    int32_t Heading = 0;
    bool Clickable = false;
    TOwningList<TSlaveThing> Slaves;  // drawn in the order added
    int32_t Scale = 100;              // on top of the map zoom for map things

    int32_t GetUID() const { return uid_; }
    // The list's look-up by UID follows the change.
    void SetUID(int32_t value);
    bool GetDragged() const { return Dragged; }
    void SetDragged(bool value) { Dragged = value; }
    const std::string& GetBitmap() const { return bitmap_; }
    // "." becomes "NothingBitmap.bmp"; a picture the catalogue lacks is
    // reported once per run and replaced by "NothingBitmap.bmp". Names
    // beginning with "&" are never looked up.
    void SetBitmap(const std::string& name);
    void SetColor(uint32_t color) { Color = color; }
    void SetRed(uint8_t value);
    void SetGreen(uint8_t value);
    // The tile size of the thing's picture; 0 (reported once per run) when
    // the catalogue does not know it.
    int32_t GetWidth() const;
    int32_t GetHeight() const;

    // ---- Slaves: each appends the new slave and returns it ----------------
    TSlaveThing* AddSlaveAt(int32_t x, int32_t y, const std::string& name);
    TSlaveThing* AddSlaveAtColor(int32_t x, int32_t y, const std::string& name, uint32_t color);
    // At the text place VariousIndex of the screen whose UID is the thing's;
    // none when no screen has it. A missing place leaves the slave at the
    // unset coordinate, where nothing is seen.
    TSlaveThing* AddSlave(int32_t variousIndex, const std::string& name, uint32_t color);
    // With centred, the position is moved up and left by half the
    // picture's tile size.
    TSlaveThing* AddBitmap(const std::string& name, int32_t x, int32_t y, bool clickable,
                           int32_t uid, bool centred, int32_t scale, bool drawFlag,
                           int32_t animPhase);
    // The button's picture for the state (0 pressed, 1 normal, 2 hover, 3
    // disabled), clickable with the button's UID; on hover its over-mask
    // follows. State 4 (hidden) and an unknown button add nothing.
    TSlaveThing* AddButton(int32_t buttonUID, int32_t x, int32_t y, int32_t state);
    // fillAlpha -1 keeps the fill colour's own alpha.
    TSlaveThing* AddRectangle(int32_t x, int32_t y, int32_t width, int32_t height,
                              uint32_t outlineColor, uint32_t fillColor, int32_t fillAlpha);
    // pattern: empty or 32 characters of dash pattern.
    TSlaveThing* AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color,
                         int32_t width, const std::string& pattern, float patternScale);
    // The triangles stay the caller's and must outlive the frame's list.
    TSlaveThing* AddTexture(int32_t x, int32_t y, uint32_t color, const TTriangles& triangles,
                            int32_t left, int32_t top, int32_t right, int32_t bottom,
                            const std::string& texture, int32_t percentA, int32_t percentB);
    TSlaveThing* AddTextureEx(int32_t x, int32_t y, uint32_t color, uint32_t color2,
                              const TTriangles& triangles, int32_t left, int32_t top, int32_t right,
                              int32_t bottom, const std::string& texture,
                              const std::string& texture2, int32_t percentA, int32_t percentB,
                              int32_t valueC, int32_t valueD);
    // The segments stay the caller's and must outlive the frame's list.
    TSlaveThing* AddSegmentList(const TSegments& segments, int32_t thickness,
                                const std::string& texture, uint32_t color, bool firstStyleForAll);
    // The segments go with the slave.
    TSlaveThing* AddSegmentList(std::unique_ptr<TSegments> segments, int32_t thickness,
                                const std::string& texture, uint32_t color, bool firstStyleForAll);
    struct TPieSlice {
        uint32_t Color;
        float Share;
    };
    // Only the first 32 slices are kept.
    TSlaveThing* AddPieChart(int32_t uid, int32_t radius, int32_t centreY, int32_t centreX,
                             uint32_t edgeColor, const std::vector<TPieSlice>& slices,
                             int32_t edgeWidth, int32_t triangleCount);

    // ---- Texts -------------------------------------------------------------
    // The text in its colour at (x, y), after its shadows at (x + 1, y + 1):
    // a light one (translucent white, not for white text) and a dark one
    // (opaque black, not for black text). shadowColor is not used.
    TSlaveThing* AddText(const std::string& text, const std::string& font, int32_t x, int32_t y,
                         uint32_t color, bool darkShadow, uint32_t shadowColor, int32_t paramA,
                         int32_t paramB, bool lightShadow);
    TSlaveThing* AddSimpleText(const std::string& text, const std::string& font, int32_t x,
                               int32_t y, uint32_t color);
    // At the text place of the thing's own screen; nothing at an unset place.
    TSlaveThing* AddFEEText(int32_t variousIndex, const std::string& text, const std::string& font,
                            uint32_t color, bool darkShadow, bool centred, int32_t paramA,
                            int32_t paramB, bool lightShadow, bool rightAligned, int32_t dx,
                            int32_t dy);
    // Laid out on the thing's own screen, with a tooltip strip for a hint.
    TSlaveThing* AddFEETextByFormat(const TTextFormat& format);
    // At the format's explicit coordinates; nothing without them.
    TSlaveThing* AddGMEText(const TTextFormat& format);

private:
    int32_t uid_ = -1;
    std::string bitmap_;
};

// A game element: a stack, a unit, a region picture, a widget.
class TGameElt : public TThing {
public:
    explicit TGameElt(const TThingStruc& struc) : TThing(struc) {}

    std::string ElementType = "{None}";  // matched against drop targets
    int32_t ParentUID = -1;
    int32_t SuperParentUID = -1;
};

// An element of a front-end screen.
class TFrontEndElt : public TThing {
public:
    explicit TFrontEndElt(const TThingStruc& struc) : TThing(struc) {}

    std::string AcceptedTypes = "{Unit}";  // the element types that may be dropped on it
    int32_t Capacity = 0;                  // -1: no limit
    TListCoo ElementCoords;
    // The item count of the list the screen shows (held elsewhere); none
    // while the screen has no list.
    std::function<int32_t()> Contents;
    bool Exported = false;  // filled by the front-end manager
    std::string ScreenName;

    // Whether the type occurs within AcceptedTypes and the element is not
    // full: with a Capacity other than -1 and a list, full once the list
    // holds Capacity items or more.
    bool Accepts(const std::string& elementType) const;
    // The element place Index; outside the list it is logged and place 0
    // is given, and an empty list gives the unset coordinate.
    TCoo GetCooElt(int32_t index) const;
};

// What a frame showed that a window check waits for before it reads the
// screen (the widget dump writes it): the regions the map layer drew, and
// the hover tooltip with its box on the screen, the thing under the mouse
// when it was shown and its lines.
struct TFrameMarks {
    int32_t MapRegions = 0;
    bool ToolTip = false;
    bool ToolTipWindow = false;  // the tooltip window, else the old box
    int32_t ToolTipX = 0, ToolTipY = 0, ToolTipWidth = 0, ToolTipHeight = 0;
    int32_t ToolTipPicked = -1;
    std::vector<std::string> ToolTipLines;
};

// The frame's display list; it owns its things.
class TListThings {
public:
    explicit TListThings(std::string name);
    TListThings(const TListThings&) = delete;
    TListThings& operator=(const TListThings&) = delete;

    const std::string& Name() const { return name_; }
    // Appends the thing (which then names this list as its owner) and
    // returns its index.
    int Add(std::unique_ptr<TThing> thing);
    // Appends the thing and returns it.
    template <class T>
    T* Adopt(std::unique_ptr<T> thing) {
        T* raw = thing.get();
        Add(std::move(thing));
        return raw;
    }
    int Count() const { return static_cast<int>(items_.size()); }
    // None outside the list.
    TThing* GetThing(int index) const;
    // Appends every thing of the other list in order, and its marks (the
    // other's tooltip, when it shows one, is the frame's); the other list
    // goes.
    void TakeAll(std::unique_ptr<TListThings> other);
    // Frees every thing and forgets the marks; the list stays, empty.
    void Clear();

    TFrameMarks Marks;
    // The first thing in list order with the UID that is clickable (or any,
    // with includeNonClickable); none when there is none.
    TThing* FindByUID(int32_t uid, bool includeNonClickable) const;
    // The first clickable slave with the UID, things in list order, slaves
    // in order; none when there is none.
    TSlaveThing* FindSlaveByUID(int32_t uid) const;
    // Drawing order: ascending Z, then ascending UID; things equal in both
    // keep their order.
    void Sort();

    // A thing's UID changed: the look-up by UID is made again when needed.
    void UIDChanged() { invalidateIndex(); }

    // Look-ups after a change that walk the list before the index is made:
    // a frame that asks a few times walks its list a few times, one that
    // asks more pays for the index once. On a frame of 5,000 things
    // (bench_display_list), up to 32 look-ups before and after the sort
    // cost what walks cost; 256 cost 0.40 to 0.47 of the walks' frame.
    static constexpr int32_t LinearLookups = 8;

private:
    struct TChain {
        int32_t First;
        int32_t Last;
    };
    // The one place the look-up by UID is dropped: a new order or a UID.
    void invalidateIndex();
    void indexAppend(int32_t index) const;
    void rebuildIndex() const;
    TThing* linearFind(int32_t uid, bool includeNonClickable) const;

    std::string name_;
    std::vector<std::unique_ptr<TThing>> items_;
    // The look-up by UID: the first and last position of each UID and, per
    // position, the next one with the same UID. Once made, Add and TakeAll
    // keep it up to date; Sort and a changed UID drop it.
    mutable std::unordered_map<int32_t, TChain> index_;
    mutable std::vector<int32_t> nextSameUID_;
    mutable bool indexValid_ = false;
    mutable int32_t lookupsWithoutIndex_ = 0;
};

// While suspended (the front-end manager adds the region pictures) the
// picture check of SetBitmap stores names as they are.
void SetBitmapCheckSuspended(bool suspended);
bool BitmapCheckSuspended();

// What the display list asks of the front-end screens and of the button
// definitions: filled by the front-end manager (CreateFrontEnd) and the
// button list (CreateListButtons) when they are created, emptied when they
// are freed; tests fill it themselves. Empty: no screen and no button is
// known.
struct TThingScreen {
    int32_t Width = 0;  // the screen picture's tile width
    // The text place asked for; unset when the screen has none.
    int32_t X = UnsetCoord;
    int32_t Y = UnsetCoord;
};
struct TThingButton {
    std::string Image;  // the picture of the state asked for
    std::string OverMask = NothingBitmap;
};
struct TThingLookups {
    // The screen of the UID and its text place variousIndex; false when no
    // screen has the UID.
    std::function<bool(int32_t screenUID, int32_t variousIndex, TThingScreen& screen)> Screen;
    // The button of the UID in the state; false when no button has it.
    std::function<bool(int32_t buttonUID, int32_t state, TThingButton& button)> Button;
};
TThingLookups& ThingLookups();
