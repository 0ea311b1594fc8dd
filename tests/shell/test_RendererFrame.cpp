#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/UGlobProcColours.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UOrbFonts.h"
#include "shell/URenderer.h"
#include "shell/UThing.h"
#include "support/TestSupport.h"

namespace {

// A picture of the recording canvas: tile size, drawing offset, and the
// points of its tile that let picking through.
struct FramePicture {
    int32_t W = 40, H = 20, OX = 0, OY = 0;
    bool HollowLeftHalf = false;
    bool Animated = false;
};

// The pictures every frame test knows; thing and slave names are checked
// against them when made.
std::map<std::string, FramePicture>& framePictures() {
    return plat::Global<std::map<std::string, FramePicture>>();
}

void installFrameCatalogue() {
    framePictures() = {{"NothingBitmap.bmp", {}},
                       {"flag", {}},
                       {"btn", {}},
                       {"dot", {8, 8}},
                       {"tex", {}},
                       {"shifted", {40, 20, 2, 1}},
                       {"hollow", {40, 20, 0, 0, true}},
                       {"spinner", {8, 8, 0, 0, false, true}}};
    MediaService().GetMediaInfo = [](const std::string& name, bool) -> const TMediaInfo* {
        return framePictures().count(name) ? reinterpret_cast<const TMediaInfo*>(&framePictures())
                                           : nullptr;
    };
}

// Records every drawing call as a line of text, in order.
class RecordingCanvas : public TRenderCanvas {
public:
    explicit RecordingCanvas(std::vector<std::string>& calls) : calls_(calls) {}

    bool ThrowOnPicture = false;
    // Keeps a kept picture (recorded as "keep", "kept ..." and "copy").
    bool Keeps = false;
    // Keeps the under and patch pictures too ("under", "keep over under",
    // "patch RECTS", "patched").
    bool Patches = false;

    bool Ready() override { return true; }
    void BeginFrame() override { calls_.push_back("begin"); }
    void Present() override { calls_.push_back("present"); }
    void SetFiltering(bool on) override { calls_.push_back(on ? "filter on" : "filter off"); }
    bool CreateDeviceFont(int32_t slot, const std::string& face, uint8_t style,
                          int32_t size) override {
        calls_.push_back("font " + std::to_string(slot) + " " + face + " " + std::to_string(size) +
                         " style " + std::to_string(style));
        return true;
    }
    void DrawPicture(const std::string& name, int32_t x, int32_t y, uint32_t color, int32_t anim,
                     int32_t direction, int32_t scale, bool) override {
        if (ThrowOnPicture) throw std::runtime_error("device lost");
        (void)color;
        (void)anim;
        calls_.push_back("picture " + name + " " + at(x, y) + " scale " + std::to_string(scale) +
                         " dir " + std::to_string(direction));
    }
    void DrawText(int32_t slot, int32_t x, int32_t y, uint32_t color,
                  const std::string& text) override {
        calls_.push_back("text " + text + " " + at(x, y) + " font " + std::to_string(slot) +
                         " colour " + hex(color));
    }
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color) override {
        calls_.push_back("line " + at(x1, y1) + " " + at(x2, y2) + " colour " + hex(color));
    }
    void DrawRect(int32_t x, int32_t y, int32_t w, bool filled, uint32_t color,
                  int32_t h) override {
        calls_.push_back(std::string(filled ? "fill " : "outline ") + at(x, y) + " " +
                         std::to_string(w) + "x" + std::to_string(h) + " colour " + hex(color));
    }
    void DrawTriangles(const TTriangles& t, uint32_t color, double du, double dv, double u0,
                       double v0, const std::string& texture) override {
        const TTriangle* first = t.Get(0);
        calls_.push_back("triangles " + std::to_string(t.Count()) + " first " +
                         at(int32_t(first->X1), int32_t(first->Y1)) + " " +
                         at(int32_t(first->X3), int32_t(first->Y3)) + " uv " +
                         at(int32_t(u0), int32_t(v0)) + " extent " + at(int32_t(du), int32_t(dv)) +
                         " " + texture + " colour " + hex(color));
    }
    void DrawSegments(const TSegments& s, int32_t thickness, bool firstStyle) override {
        calls_.push_back("segments " + std::to_string(s.Count()) + " thickness " +
                         std::to_string(thickness) + (firstStyle ? " first style" : ""));
    }
    void DrawPoly(const std::string& texture, const TListCoo& coords, int32_t scale, uint32_t,
                  int32_t thickness, int32_t offsetX, int32_t offsetY) override {
        calls_.push_back("poly " + texture + " " + std::to_string(coords.Count()) + " scale " +
                         std::to_string(scale) + " thickness " + std::to_string(thickness) +
                         " offsets " + at(offsetX, offsetY));
    }
    void GetOffset(const std::string& name, int32_t& x, int32_t& y) override {
        const FramePicture* p = find(name);
        x = p ? p->OX : 0;
        y = p ? p->OY : 0;
    }
    int32_t ImageWidth(const std::string& name) override {
        const FramePicture* p = find(name);
        return p ? p->W : 0;
    }
    int32_t ImageHeight(const std::string& name) override {
        const FramePicture* p = find(name);
        return p ? p->H : 0;
    }
    bool IsTransparentAt(const std::string& name, int32_t x, int32_t, int32_t, int32_t) override {
        const FramePicture* p = find(name);
        return !p || (p->HollowLeftHalf && x < p->W / 2);
    }

    bool IsAnimated(const std::string& name) override {
        const FramePicture* p = find(name);
        return p && p->Animated;
    }
    bool BeginKept() override {
        if (Keeps) calls_.push_back("keep");
        return Keeps;
    }
    void EndKept() override { calls_.push_back("kept, copy"); }
    bool DrawKept() override {
        if (Keeps) calls_.push_back("copy");
        return Keeps;
    }
    bool BeginUnder() override {
        if (Patches) calls_.push_back("under");
        return Patches;
    }
    bool BeginKeptOverUnder() override {
        calls_.push_back("keep over under");
        return Patches;
    }
    bool BeginPatch(const std::vector<TScreenRect>& rects) override {
        std::string line = "patch";
        for (const TScreenRect& r : rects)
            line += " " + at(r.X, r.Y) + " " + std::to_string(r.W) + "x" + std::to_string(r.H);
        calls_.push_back(line);
        return Patches;
    }
    void EndPatch(const std::vector<TScreenRect>&) override { calls_.push_back("patched"); }

private:
    static std::string at(int32_t x, int32_t y) {
        return std::to_string(x) + "," + std::to_string(y);
    }
    static std::string hex(uint32_t c) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%08X", c);
        return buf;
    }
    static const FramePicture* find(const std::string& name) {
        const auto it = framePictures().find(name);
        return it == framePictures().end() ? nullptr : &it->second;
    }
    std::vector<std::string>& calls_;
};

// A renderer of 800 x 600 drawing through the recording canvas, and a list
// of things to show.
struct Frame : ::testing::Test {
    orbtest::LogCapture log;
    std::vector<std::string> calls;
    RecordingCanvas* canvas = nullptr;
    std::unique_ptr<TRenderer> r;
    TListThings list{"frame"};

    Frame() {
        installFrameCatalogue();
        makeRenderer();
    }
    void makeRenderer() {
        auto c = std::make_unique<RecordingCanvas>(calls);
        canvas = c.get();
        r = std::make_unique<TRenderer>(800, 600, std::move(c));
        r->Things = &list;
        r->RenderInfos.OffsetX = r->RenderInfos.OffsetY = 0;
        calls.clear();
    }
    TThing* add(int32_t uid, const std::string& bitmap, int32_t x, int32_t y, int32_t z,
                bool clickable = true) {
        return list.Adopt(std::make_unique<TThing>(MakeThingStruc(
            &list, x, y, uid, 7, 8, 0, bitmap, z, -1, clickable, 255, 255, 255, 255)));
    }
    // The drawing calls of one frame, without its start and end.
    std::vector<std::string> frame() {
        calls.clear();
        EXPECT_TRUE(r->DrawThings());
        std::vector<std::string> drawn;
        for (const std::string& c : calls)
            if (c != "begin" && c != "present") drawn.push_back(c);
        return drawn;
    }
    int32_t pick(int32_t x, int32_t y, std::string* bitmap = nullptr) {
        std::string b;
        const int32_t uid = r->GetThingUIDAtPos(x, y, false, true, b);
        if (bitmap) *bitmap = b;
        return uid;
    }
    int countLines(const std::string& text) const { return log.count(text); }
};

using Lines = std::vector<std::string>;

TEST_F(Frame, LayersPlaceAndScaleThingsAndTheirSlaves) {
    TRenderInfos& v = r->RenderInfos;
    v.Zoom = 200;
    v.OffsetX = 5;
    // A map thing at Z 87 with Scale 50 is drawn at 100 %, at its map
    // point plus its picture's offset, scrolled and zoomed; its slaves'
    // offsets follow the zoom, not the thing's Scale.
    TThing* map = add(1, "shifted", 10, 20, 87);
    map->Scale = 50;
    map->AddSlaveAt(3, 4, "dot");
    EXPECT_EQ(frame(), (Lines{"filter on", "picture shifted 34,42 scale 100 dir 0", "filter off",
                              "picture dot 40,50 scale 200 dir 0"}));
    list.GetThing(0)->Z = 100;  // a screen layer: where it stands, at 100 %
    EXPECT_EQ(frame(), (Lines{"picture shifted 12,21 scale 100 dir 0",
                              "picture dot 15,25 scale 100 dir 0"}));
    list.GetThing(0)->Z = DragLayer;  // dragged: screen position, zoomed
    list.GetThing(0)->Heading = 90;
    EXPECT_EQ(frame(), (Lines{"filter on", "picture shifted 12,21 scale 200 dir 2", "filter off",
                              "picture dot 18,29 scale 200 dir 2"}));
}

TEST_F(Frame, EqualLayersDrawByAscendingUIDAndPickTheLarger) {
    add(7, "flag", 100, 100, 100);
    add(5, "btn", 100, 100, 100);
    // Unnumbered things of one layer keep the order they came in.
    add(-1, "dot", 0, 0, 100, false);
    add(-1, "tex", 0, 0, 100, false);
    list.Sort();
    EXPECT_EQ(frame(), (Lines{"picture dot 0,0 scale 100 dir 0", "picture tex 0,0 scale 100 dir 0",
                              "picture btn 100,100 scale 100 dir 0",
                              "picture flag 100,100 scale 100 dir 0"}));
    std::string bitmap;
    EXPECT_EQ(pick(110, 110, &bitmap), 7);
    EXPECT_EQ(bitmap, "flag");
    // Picking sorts nothing: the list stays in drawing order.
    EXPECT_EQ(list.GetThing(2)->GetUID(), 5);
    EXPECT_EQ(list.GetThing(3)->GetUID(), 7);
}

TEST_F(Frame, PickingBoxesAndWhatAHitReports) {
    TRenderInfos& v = r->RenderInfos;
    TThing* t = add(10, "flag", 100, 100, 100);  // 40 x 20
    TSlaveThing* s = t->AddBitmap("btn", 0, 50, true, 11, false, 100, false, -1);
    (void)s;
    add(20, "hollow", 300, 100, 100);  // its left half lets picking through
    add(21, "flag", 300, 100, 90);     // to this one below it
    list.Sort();
    struct Case {
        int32_t x, y, uid;
        const char* pickText;
        int32_t hoverThing, hoverSlave;
    };
    for (const Case c : {
             Case{139, 119, 10, "Thing: flag 10", 10, -1},  // a thing's last pixel
             Case{140, 110, MainMapScreenUID, "On main map", -1, -1},
             Case{139, 120, MainMapScreenUID, "On main map", -1, -1},
             Case{140, 170, 11, "Slave: btn 11", 10, 11},  // a slave's box takes its edge
             Case{141, 170, MainMapScreenUID, "On main map", -1, -1},
             Case{330, 110, 20, "Thing: hollow 20", 20, -1},
             Case{305, 110, 21, "Thing: flag 21", 21, -1},
         }) {
        v.HoverThingUID = v.HoverSlaveUID = -1;
        std::string bitmap;
        EXPECT_EQ(pick(c.x, c.y, &bitmap), c.uid) << c.x << "," << c.y;
        EXPECT_EQ(r->PickText, c.pickText) << c.x << "," << c.y;
        EXPECT_EQ(v.HoverThingUID, c.hoverThing) << c.x << "," << c.y;
        EXPECT_EQ(v.HoverSlaveUID, c.hoverSlave) << c.x << "," << c.y;
        if (c.uid == MainMapScreenUID) {
            EXPECT_EQ(bitmap, "NothingBitmap.bmp");
        }
    }
    // The dragged thing and game elements are passed over when asked.
    list.GetThing(list.Count() - 1)->Dragged = true;  // UID 20, the top one
    std::string bitmap;
    EXPECT_EQ(r->GetThingUIDAtPos(330, 110, false, true, bitmap), 21);
    EXPECT_EQ(r->GetThingUIDAtPos(330, 110, false, false, bitmap), 20);
    auto elt = std::make_unique<TGameElt>(
        MakeThingStruc(&list, 500, 100, 30, 7, 8, 0, "flag", 100, -1, true, 255, 255, 255, 255));
    list.Add(std::move(elt));
    EXPECT_EQ(r->GetThingUIDAtPos(510, 110, false, true, bitmap), 30);
    EXPECT_EQ(r->GetThingUIDAtPos(510, 110, true, true, bitmap), MainMapScreenUID);
}

TEST_F(Frame, AMapThingIsPickedInMapUnits) {
    TRenderInfos& v = r->RenderInfos;
    v.Zoom = 50;
    v.OffsetX = -100;
    add(3, "flag", 200, 0, 10);
    // Screen x 60 is map x 60 * 100 / 50 + 100 = 220, inside 200 .. 239.
    EXPECT_EQ(pick(60, 5), 3);
    EXPECT_EQ(pick(70, 5), MainMapScreenUID);  // map x 240
}

TEST_F(Frame, AMapViewCommandCentresTheAxesItGives) {
    TRenderInfos& v = r->RenderInfos;
    v.Zoom = 200;
    v.OffsetY = 77;
    TThing* t = add(1, "NothingBitmap.bmp", 0, 0, 100, false);
    t->AddSlaveAt(0, 0, "&CmdMapView&|100|-1|0|0");
    EXPECT_EQ(frame(), Lines{});
    EXPECT_EQ(v.OffsetX, 400 * 100 / 200 - 100);
    EXPECT_EQ(v.OffsetY, 77);
    EXPECT_TRUE(v.OffsetsChanged);
}

TEST_F(Frame, SlaveKindsDrawTheirCommands) {
    TRenderInfos& v = r->RenderInfos;
    v.Zoom = 200;
    v.OffsetX = 5;
    v.OffsetY = 5;
    Settings().BrigthnessLevel = -50;
    TThing* t = add(1, "NothingBitmap.bmp", 10, 10, 50, false);  // screen (30, 30)
    t->AddRectangle(2, 3, 20, 10, MakeColor(255, 255, 255, 128), MakeColor(0, 0, 0, 128), -1);
    t->AddLine(1, 1, 4, 2, MakeColor(200, 100, 50, 255), 1, "", 1.0f);
    t->AddSimpleText("Ostrava", "abc", 5, 6, MakeColor(200, 100, 50, 255));
    // Triangles in map units: the thing's place and the slave's offset
    // play no part.
    TTriangles triangles;
    auto tri = std::make_unique<TTriangle>();
    tri->X1 = 10, tri->Y1 = 20, tri->X2 = 30, tri->Y2 = 20, tri->X3 = 10, tri->Y3 = 40;
    triangles.Add(std::move(tri));
    t->AddTexture(7, 9, ThingOpaqueWhite, triangles, 10, 20, 30, 40, "tex", 0, 0);
    t->AddPieChart(40, 10, 5, 5, ThingOpaqueWhite, {{ThingOpaqueWhite, 1.0f}}, 1, 8);
    t->AddSlaveAt(0, 0, "&Shimmer&");  // a kind nobody draws
    TListCoo coords;
    coords.AddXYZ(1, 1, 0);
    coords.AddXYZ(3, 1, 0);
    TSlaveThing* batch = t->AddSlaveAt(2, 0, "&SlavesBatch&");
    batch->S.Set(0, "dot");
    batch->Coos = &coords;
    TSlaveThing* poly = t->AddSlaveAt(0, 0, "&CooList&");
    poly->S.Set(0, "tex");
    poly->P[4] = 3;
    poly->Coos = &coords;
    // The thing has no picture; the filtering of its scale is switched
    // on and off all the same.
    const Lines expected{
        "filter on",
        "filter off",
        "fill 34,36 20x10 colour 80000000",
        "outline 34,36 20x10 colour 80FFFFFF",
        "line 32,32 38,34 colour FF3264C8",  // the colour's brightness is the drawing routine's
        "text Ostrava 40,42 font 0 colour FF193264",
        "triangles 1 first 30,50 30,90 uv 30,50 extent 40,40 tex colour FFFFFFFF",
        // The pie at (40, 40), radius 20 at this zoom: a fan of 8 from the
        // centre, then its edge, a ring of 16 outside the circle.
        "triangles 8 first 40,40 25,25 uv 0,0 extent 1,1 NothingBitmap.bmp colour FFFFFFFF",
        "triangles 16 first 20,40 25,25 uv 0,0 extent 1,1 NothingBitmap.bmp colour FFFFFFFF",
        "picture dot 36,32 scale 200 dir 0",
        "picture dot 40,32 scale 200 dir 0",
        "poly tex 2 scale 200 thickness 3 offsets 5,5",
    };
    // Without device fonts a text has no font to be drawn with.
    EXPECT_EQ(r->DeviceFonts(), 0);
    Lines withoutText = expected;
    withoutText.erase(withoutText.begin() + 5);
    EXPECT_EQ(frame(), withoutText);
    orbtest::TempDir tmp;
    CreateOrbFonts(
        tmp.write("Fonts.ini", "{Font}\r\nDejaVu Sans\r\n\r\n10\r\n0\r\n0\r\n{/Font}\r\n"),
        tmp.path());
    makeRenderer();
    r->RenderInfos.Zoom = 200;
    r->RenderInfos.OffsetX = r->RenderInfos.OffsetY = 5;
    EXPECT_EQ(frame(), expected);
    FreeOrbFonts();
}

TEST_F(Frame, APieDrawsAFanPerSliceAndIsPickedInsideItsCircle) {
    const uint32_t red = MakeColor(255, 0, 0, 255), blue = MakeColor(0, 0, 255, 255);
    struct Case {
        int32_t perCircle;
        Lines drawn;
    };
    // A slice keeps the fan's step and ends at its edge: 40 % of 8 is 4
    // triangles, 60 % is 5; fewer than 3 a circle take 32. The first slice
    // starts left of the centre (100, 100) and turns clockwise.
    for (const Case& c : {Case{8,
                               {"triangles 4 first 100,100 59,70 uv 0,0 extent 1,1 "
                                "NothingBitmap.bmp colour FF0000FF",
                                "triangles 5 first 100,100 149,106 uv 0,0 extent 1,1 "
                                "NothingBitmap.bmp colour FFFF0000"}},
                          Case{2,
                               {"triangles 13 first 100,100 50,90 uv 0,0 extent 1,1 "
                                "NothingBitmap.bmp colour FF0000FF",
                                "triangles 20 first 100,100 145,78 uv 0,0 extent 1,1 "
                                "NothingBitmap.bmp colour FFFF0000"}}}) {
        SCOPED_TRACE(c.perCircle);
        list.Clear();
        TThing* t = add(61, NothingBitmap, 50, 50, 120);
        t->AddPieChart(60, 50, 50, 50, ThingOpaqueWhite, {{red, 0.4f}, {blue, 0.6f}}, 0,
                       c.perCircle);
        EXPECT_EQ(frame(), c.drawn);
    }
    // Inside the circle (its rim included) the pie is picked; its box's
    // corners are not. (Its thing has a UID of its own here.)
    EXPECT_EQ(pick(100, 100), 60);
    EXPECT_EQ(pick(100, 150), 60);
    EXPECT_EQ(pick(55, 100), 60);
    EXPECT_NE(pick(56, 56), 60);
    EXPECT_NE(pick(100, 151), 60);
}

TEST_F(Frame, DeviceFontsAndFontIDs) {
    orbtest::TempDir tmp;
    std::string file;
    for (int i = 0; i < 37; ++i)
        file += "{Font}\r\nFace" + std::to_string(i) + "\r\n\r\n" + std::to_string(8 + i) + "\r\n" +
                (i == 1 ? "1" : "0") + "\r\n" + (i == 2 || i == 1 ? "1" : "0") + "\r\n{/Font}\r\n";
    CreateOrbFonts(tmp.write("Fonts.ini", file), tmp.path());
    makeRenderer();
    calls.clear();
    auto again = std::make_unique<TRenderer>(800, 600, std::make_unique<RecordingCanvas>(calls));
    // The first 36 entries, with their face, size and style.
    ASSERT_EQ(calls.size(), 36u);
    EXPECT_EQ(calls[0], "font 0 Face0 8 style 0");
    EXPECT_EQ(calls[1], "font 1 Face1 9 style 3");
    EXPECT_EQ(calls[2], "font 2 Face2 10 style 2");
    EXPECT_EQ(calls[35], "font 35 Face35 43 style 0");
    EXPECT_EQ(again->DeviceFonts(), 36);
    struct Case {
        const char* id;
        int32_t slot;
        bool logged;
    };
    for (const Case c :
         {Case{"7", 7, false}, Case{"abc", 0, false}, Case{"", 0, false}, Case{"-1", 0, true},
          Case{"99", 0, true}, Case{"36", 0, true}, Case{"35", 35, false}}) {
        log.clear();
        EXPECT_EQ(r->GetDeviceFont(c.id), c.slot) << c.id;
        EXPECT_EQ(r->GetDeviceFont(c.id), c.slot) << c.id;  // the second time is not logged
        EXPECT_EQ(log.problems().size(), c.logged ? 1u : 0u) << c.id;
        if (c.logged) {
            EXPECT_NE(log.problems()[0].find("[Error    ]"), std::string::npos);
        }
    }
    // The languages with character sets of their own draw and measure the
    // fonts 3, 7 and 8 in font 2.
    for (const int32_t language : {0, 4, 6}) {
        SCOPED_TRACE(language);
        Settings().Language = language;
        const bool own = language != 0;
        for (const int32_t id : {3, 7, 8})
            EXPECT_EQ(r->GetDeviceFont(std::to_string(id)), own ? 2 : id) << id;
        EXPECT_EQ(r->GetDeviceFont("4"), 4);
        EXPECT_EQ(FontIndexOf("8"), own ? 2 : 8);
        EXPECT_EQ(FontIndexOf("9"), 9);
    }
    Settings().Language = 0;
    FreeOrbFonts();
}

// The debug box lists the frame's figures, then, each while it holds, the
// AI's flush switch, the turn's no-resupply marker and the map editor's
// status line, 12 pixels apart.
TEST_F(Frame, TheDebugBoxAddsTheFlushSwitchTheResupplyMarkerAndTheEditorLine) {
    orbtest::TempDir tmp;
    CreateOrbFonts(tmp.write("Fonts.ini", "{Font}\r\nFace0\r\n\r\n9\r\n0\r\n0\r\n{/Font}\r\n"),
                   tmp.path());
    makeRenderer();
    TGameSim& game = CreateGameSim();
    TSettings& s = Settings();
    s.FullDebug = true;
    s.sysDebugBoxPosX = 10;
    s.sysDebugBoxPosY = 20;
    const auto boxLines = [&] {
        std::vector<std::string> out;
        for (const std::string& c : frame())
            if (c.rfind("text ", 0) == 0) out.push_back(c.substr(5, c.find(" font ") - 5));
        return out;
    };
    const size_t plain = boxLines().size();
    s.aiFlushOnCalc = true;
    game.NoReSupplyMarker = true;
    game.MapEditorStatus = "Region 12: sprite 3";
    const std::vector<std::string> lines = boxLines();
    ASSERT_EQ(lines.size(), plain + 3);
    const int32_t y = 16 + 20 + 12 * 4;
    EXPECT_EQ(lines[plain], "aiFlushOnCalc_ 12," + std::to_string(y));
    EXPECT_EQ(lines[plain + 1], "sysNoReSupply_ 12," + std::to_string(y + 12));
    EXPECT_EQ(lines[plain + 2], "Region 12: sprite 3 12," + std::to_string(y + 24));
    s.FullDebug = false;
    FreeGameSim();
    FreeOrbFonts();
}

TEST_F(Frame, AClickableTextSlaveIsReportedOnceAndPassedOver) {
    TThing* t = add(10, "flag", 100, 100, 100);
    TSlaveThing* text = t->AddSimpleText("Kessel", "0", 0, 0, ThingOpaqueWhite);
    text->Clickable = true;
    text->UID = 12;
    for (int frameNo = 0; frameNo < 3; ++frameNo) EXPECT_EQ(pick(105, 105), 10);
    const std::vector<std::string> problems = log.problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("[Error    ]"), std::string::npos);
    EXPECT_NE(problems[0].find("SlaveThing, UID:"), std::string::npos);
    EXPECT_NE(problems[0].find("12"), std::string::npos);
    EXPECT_EQ(r->PickText, "Thing: flag 10");
}

TEST_F(Frame, AnOwnedSegmentListStaysWithItsSlave) {
    auto segments = [] {
        auto s = std::make_unique<TSegments>();
        s->Add(std::make_unique<TSegment>(TCoo(0, 0, 0), TCoo(10, 0, 0)));
        s->Add(std::make_unique<TSegment>(TCoo(10, 0, 0), TCoo(10, 10, 0)));
        return s;
    };
    TThing* t = add(1, "NothingBitmap.bmp", 0, 0, 100, false);
    t->AddSegmentList(segments(), 4, "", ThingOpaqueWhite, true);
    // Drawn on two frames, the list is there both times.
    EXPECT_EQ(frame(), Lines{"segments 2 thickness 4 first style"});
    EXPECT_EQ(frame(), Lines{"segments 2 thickness 4 first style"});
    // A list never drawn goes with its thing (the leak checker of the
    // sanitizer build sees it freed).
    TListThings undrawn("undrawn");
    undrawn
        .Adopt(std::make_unique<TThing>(MakeThingStruc(&undrawn, 0, 0, -1, 7, 8, 0, "flag", 100, -1,
                                                       false, 255, 255, 255, 255)))
        ->AddSegmentList(segments(), 4, "", ThingOpaqueWhite, false);
}

TEST_F(Frame, UnsetCoordinatesAreNeverDrawnNorPicked) {
    TRenderInfos& v = r->RenderInfos;
    v.Zoom = 200;
    v.OffsetX = 1000;
    add(1, "flag", UnsetCoord, 10, 10);
    TThing* t = add(2, "flag", 10, 10, 10);
    t->AddSlaveAt(UnsetCoord, UnsetCoord, "dot");
    t->AddBitmap("btn", 5, UnsetCoord, true, 3, false, 100, false, -1);
    t->AddSlaveAt(1, 1, "dot");
    EXPECT_EQ(frame(), (Lines{"filter on", "picture flag 2020,20 scale 200 dir 0", "filter off",
                              "picture dot 2022,22 scale 200 dir 0"}));
    EXPECT_EQ(pick(2030, 25), 2);
}

TEST_F(Frame, AFailedDrawingIsCountedAndNotPresented) {
    add(1, "flag", 0, 0, 100);
    canvas->ThrowOnPicture = true;
    calls.clear();
    EXPECT_FALSE(r->DrawThings());
    EXPECT_EQ(calls, Lines{"begin"});
    EXPECT_EQ(r->BurstCount, 1);
    EXPECT_TRUE(log.contains("Renderer unexpected exception"));
    EXPECT_TRUE(log.contains("device lost"));
    EXPECT_TRUE(log.contains("Prep'ing Thing flag"));
    // Every 50th frame lowers the count again, never below 0.
    r->FrameCount = 50;
    canvas->ThrowOnPicture = false;
    EXPECT_TRUE(r->DrawThings());
    EXPECT_TRUE(r->DrawThings());
    EXPECT_EQ(r->BurstCount, 0);
}

TEST_F(Frame, TheFrameReportsTheThingUnderTheCursor) {
    add(4, "flag", 100, 100, 100);
    std::vector<TParamsGen> moves;
    r->OnMouseMove = [&](const TParamsGen& p) { moves.push_back(p); };
    r->MouseX = 110;
    r->MouseY = 105;
    r->RenderFrame();
    r->MouseX = 10;
    r->RenderFrame();
    EXPECT_EQ(moves,
              (std::vector<TParamsGen>{{110, 105, 0, 0, 4}, {10, 105, 0, 0, MainMapScreenUID}}));
    EXPECT_EQ(r->RenderInfos.HoverThingUID, MainMapScreenUID);
    EXPECT_EQ(r->RenderInfos.PickedBitmap, "NothingBitmap.bmp");
}

}  // namespace

// The kept picture: the leading things that draw as in the last frame are
// drawn into it once and copied from it after; a change to anything their
// drawing reads draws them again.
TEST_F(Frame, TheKeptPictureFollowsEveryInputOfTheDrawing) {
    canvas->Keeps = true;
    TRenderInfos& v = r->RenderInfos;
    TTriangles triangles;
    auto tri = std::make_unique<TTriangle>();
    tri->X2 = 30, tri->Y3 = 20;
    triangles.Add(std::move(tri));
    TSegments segments;
    segments.Add(std::make_unique<TSegment>(TCoo(0, 0, 0), TCoo(20, 10, 0)));
    TListCoo coords;
    coords.AddXYZ(1, 1, 0);
    TThing* base = add(1, "flag", 0, 0, 10, false);
    TSlaveThing* dot = base->AddSlaveAt(3, 4, "dot");
    base->AddTexture(0, 0, ThingOpaqueWhite, triangles, 0, 0, 30, 20, "tex", 0, 0);
    base->AddSegmentList(segments, 2, "tex", ThingOpaqueWhite, false);
    TSlaveThing* poly = base->AddSlaveAt(0, 0, "&CooList&");
    poly->S.Set(0, "tex");
    poly->Coos = &coords;
    add(2, "btn", 100, 100, 100);
    list.Sort();
    const Lines copied{"copy"};
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"thing place", [&] { base->X += 1; }},
        {"thing picture", [&] { base->SetBitmap("btn"); }},
        {"thing colour", [&] { base->Color = MakeColor(1, 2, 3, 4); }},
        {"slave place", [&] { dot->Y += 1; }},
        {"slave colour", [&] { dot->Color = MakeColor(1, 2, 3, 4); }},
        {"slave picture", [&] { dot->Name = "tex"; }},
        {"slave parameter", [&] { dot->P[9] += 1; }},
        {"slave text", [&] { poly->S.Set(1, "9"); }},
        {"triangle corner", [&] { triangles.Get(0)->X2 += 1; }},
        {"segment end", [&] { segments.Get(0)->Y2 += 1; }},
        {"segment picture", [&] { segments.Get(0)->Image = "dot"; }},
        {"outline point", [&] { coords.Get(0)->X += 1; }},
        {"zoom", [&] { v.Zoom += 10; }},
        {"scroll", [&] { v.OffsetY += 3; }},
        {"brightness", [&] { Settings().BrigthnessLevel += 10; }},
    };
    // The first frame has no last frame to compare with; the second keeps.
    frame();
    EXPECT_EQ(frame().front(), "keep");
    EXPECT_EQ(frame(), copied);
    for (const Case& c : cases) {
        c.change();
        // The old picture is not copied: this frame draws everything.
        const Lines changed = frame();
        ASSERT_FALSE(changed.empty());
        EXPECT_NE(changed.front(), "copy") << c.name;
        EXPECT_NE(changed.front(), "keep") << c.name;
        EXPECT_EQ(frame().front(), "keep") << c.name;
        EXPECT_EQ(frame(), copied) << c.name;
    }

    // A change past the first things keeps those and draws the rest.
    list.GetThing(1)->Y += 1;
    const Lines tail = frame();
    ASSERT_GE(tail.size(), 3u);
    EXPECT_EQ(tail.front(), "keep");
    EXPECT_EQ(tail[tail.size() - 2], "kept, copy");
    EXPECT_EQ(tail.back(), "picture btn 100,101 scale 100 dir 0");

    // Drawing every thing every frame, as the test hook asks.
    r->KeepUnchanged = false;
    frame();
    for (const std::string& line : frame()) {
        EXPECT_NE(line, "copy");
        EXPECT_NE(line, "keep");
    }
}

// What moves by itself, or acts on the view, is drawn every frame.
TEST_F(Frame, AnimatedPicturesAndViewCommandsAreNeverKept) {
    canvas->Keeps = true;
    TListCoo coords;
    coords.AddXYZ(0, 0, 0);
    struct Case {
        const char* name;
        std::function<void(TThing&)> make;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"plain", [](TThing&) {}, true},
        {"animated slave", [](TThing& t) { t.AddSlaveAt(0, 0, "spinner"); }, false},
        {"animated slave at a fixed frame",
         [](TThing& t) { t.AddBitmap("spinner", 0, 0, false, -1, false, 100, false, 2); }, true},
        {"animated batch",
         [&](TThing& t) {
             TSlaveThing* b = t.AddSlaveAt(0, 0, "&SlavesBatch&");
             b->S.Set(0, "spinner");
             b->Coos = &coords;
         },
         false},
        {"view command", [](TThing& t) { t.AddSlaveAt(0, 0, "&CmdMapView&|10|10"); }, false},
    };
    for (const Case& c : cases) {
        list.Clear();
        c.make(*add(1, "flag", 0, 0, 100, false));
        frame();
        frame();
        const Lines third = frame();
        ASSERT_FALSE(third.empty());
        EXPECT_EQ(third.front() == "copy", c.kept) << c.name;
    }
    // An animated thing picture.
    list.Clear();
    add(1, "spinner", 0, 0, 100, false);
    frame();
    frame();
    EXPECT_NE(frame().front(), "copy");
}

// Stacks changing one after another above the map (each in its own frame,
// at a different place of the list) leave the map in the kept picture:
// it is copied every frame and drawn afresh only when the map itself
// changes. Once the stacks settle the kept part takes them in, and steady
// frames draw nothing afresh.
TEST_F(Frame, ChangesAboveTheKeptPartDoNotDrawItAfresh) {
    canvas->Keeps = true;
    add(1, "flag", 0, 0, 1, false);  // the map
    std::vector<TThing*> stacks;
    for (int32_t i = 0; i < 6; ++i) stacks.push_back(add(10 + i, "dot", 20 * i, 50, 12));
    list.Sort();
    for (int n = 0; n < 3; ++n) frame();
    ASSERT_EQ(r->KeptRedraws(), 1);
    ASSERT_EQ(r->KeptThingsDrawn(), 7);

    // The first change inside the kept part keeps what lies before it;
    // the changes after it, wherever they are, leave that part alone.
    stacks[1]->Y += 1;
    frame();
    EXPECT_EQ(r->KeptRedraws(), 2);
    for (const int32_t i : {5, 1, 4, 2, 5, 3, 1}) {
        stacks[static_cast<size_t>(i)]->Y += 1;
        const Lines drawn = frame();
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.front(), "copy") << i;
    }
    EXPECT_EQ(r->KeptRedraws(), 2);
    EXPECT_EQ(r->KeptThingsDrawn(), 2);

    // Settled: the kept part grows over the stacks after some frames and
    // stays.
    for (int n = 0; n < 20; ++n) frame();
    EXPECT_EQ(r->KeptThingsDrawn(), 7);
    const int64_t redraws = r->KeptRedraws();
    for (int n = 0; n < 20; ++n) EXPECT_EQ(frame(), Lines{"copy"});
    EXPECT_EQ(r->KeptRedraws(), redraws);

    // A change of the map itself draws it afresh.
    list.GetThing(0)->X += 1;
    frame();
    frame();
    EXPECT_EQ(r->KeptRedraws(), redraws + 1);
}

// A mark that changes every frame under steady things (a pulsing overlay
// under the borders and the towns): once the things after it settle, the
// kept picture holds them too, and each frame draws again only the mark
// and what may touch its rectangle, each part whole; the rest of the
// frame is copied.
TEST_F(Frame, AMarkChangingEveryFrameIsPatchedUnderTheSteadyThings) {
    canvas->Keeps = canvas->Patches = true;
    TSegments borders;
    borders.Add(std::make_unique<TSegment>(TCoo(90, 100, 0), TCoo(120, 100, 0)));
    borders.Add(std::make_unique<TSegment>(TCoo(500, 500, 0), TCoo(520, 500, 0)));
    add(1, "flag", 0, 0, 100, false);  // the map
    TThing* pulse = add(2, "NothingBitmap.bmp", 0, 0, 100, false);
    TSlaveThing* mark = pulse->AddSlaveAt(100, 100, "dot");
    add(3, "NothingBitmap.bmp", 0, 0, 101, false)
        ->AddSegmentList(borders, 2, "tex", ThingOpaqueWhite, false);
    add(4, "dot", 104, 104, 102, false);  // a town over the mark
    add(5, "btn", 600, 400, 102, false);  // one far from it
    TThing* stack = add(6, "dot", 300, 300, 103, false);
    list.Sort();
    // The mark pulses and a stack above everything moves, every frame.
    uint8_t alpha = 0;
    const auto pulseOnce = [&] {
        alpha = static_cast<uint8_t>(alpha + 7);
        mark->Color = MakeColor(255, 0, 0, alpha);
        stack->X = 300 + alpha % 2;
        return frame();
    };
    for (int n = 0; n < 40; ++n) pulseOnce();
    const Lines patched{"copy",
                        "patch 98,98 13x13",
                        "picture dot 100,100 scale 100 dir 0",
                        "segments 1 thickness 2",
                        "picture dot 104,104 scale 100 dir 0",
                        "patched",
                        "picture dot 301,300 scale 100 dir 0"};
    EXPECT_EQ(pulseOnce(), patched);
    EXPECT_EQ(r->KeptThingsDrawn(), 5);
    const int64_t redraws = r->KeptRedraws();
    for (int n = 0; n < 5; ++n) EXPECT_EQ(pulseOnce().front(), "copy");
    EXPECT_EQ(r->KeptRedraws(), redraws);

    // A change of a steady thing above the mark draws the kept part afresh
    // up to it, still patched.
    list.GetThing(3)->X += 1;
    const Lines afresh = pulseOnce();
    ASSERT_FALSE(afresh.empty());
    EXPECT_EQ(afresh.front(), "under");
    EXPECT_EQ(r->KeptThingsDrawn(), 3);
    EXPECT_GT(r->KeptRedraws(), redraws);
    // Once the run after the mark settles again, the patch takes it in.
    for (int n = 0; n < 20; ++n) pulseOnce();
    EXPECT_EQ(r->KeptThingsDrawn(), 5);

    // The mark moved: its old and new rectangles are drawn again.
    for (int n = 0; n < 40; ++n) pulseOnce();
    mark->X += 50;
    const Lines moved = pulseOnce();
    ASSERT_GE(moved.size(), 2u);
    EXPECT_EQ(moved[1], "patch 148,98 13x13 98,98 13x13");

    // A mark that stops changing ends in the kept picture whole.
    for (int n = 0; n < 40; ++n) frame();
    EXPECT_EQ(frame(), Lines{"copy"});
    EXPECT_EQ(r->KeptThingsDrawn(), 6);

    // A canvas without the patch keeps only what lies before the mark.
    makeRenderer();
    canvas->Keeps = true;
    for (int n = 0; n < 40; ++n) pulseOnce();
    const Lines unpatched = pulseOnce();
    ASSERT_FALSE(unpatched.empty());
    EXPECT_EQ(unpatched.front(), "copy");
    EXPECT_EQ(r->KeptThingsDrawn(), 1);
    EXPECT_EQ(unpatched.size(), 6u);
}
