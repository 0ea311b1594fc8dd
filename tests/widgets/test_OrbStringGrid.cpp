#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/UThingState.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbMainForm.h"
#include "widgets/UOrbStringGrid.h"
#include "widgets/WidgetWorld.h"

namespace {

using widgettest::WidgetWorld;

// Pictures of the grid checks: a cell tile of 80 x 30, a header tile of
// 70 x 20 and a cell picture of 20 x 10.
int32_t gridPictureWidth(const std::string& name) {
    if (name == "reed.png") return 80;
    if (name == "reedhead.png") return 70;
    if (name == "eel.png") return 20;
    return 0;
}

int32_t gridPictureHeight(const std::string& name) {
    if (name == "reed.png") return 30;
    if (name == "reedhead.png") return 20;
    if (name == "eel.png") return 10;
    return 0;
}

// A form "Tally" at (100, 50) of the screen, in the main menu's state.
struct GridWorld : WidgetWorld {
    TOrbMainForm form{"Tally"};

    GridWorld() {
        MediaService().GetImageWidth = gridPictureWidth;
        MediaService().GetImageHeight = gridPictureHeight;
        // The checks name pictures by the sizes above; no catalogue holds them.
        ThingState().CheckSuspended = true;
        form.SetWidth(800);
        form.Height = 600;
        form.Left = 100;
        form.Top = 50;
        form.SetGameState(stMainMenu);
    }

    std::unique_ptr<TOrbStringGrid> grid(const std::vector<std::string>& props) {
        TDfmLines lines{"object sgTally: TOrbStringGridD"};
        lines.insert(lines.end(), props.begin(), props.end());
        TDfmReader reader(lines, 0);
        std::unique_ptr<TOrbDxComponent> made = TOrbStringGrid::Create(reader);
        std::unique_ptr<TOrbStringGrid> g(static_cast<TOrbStringGrid*>(made.release()));
        g->SetParent(&form);
        g->SetGameState(stMainMenu);
        return g;
    }

    void frame(TOrbStringGrid& g) {
        newFrame();
        form.Draw(*things);
        g.Draw(*things);
    }

    // The slaves of a kind on the form's thing.
    int slaves(TSlaveKind kind) const {
        int n = 0;
        for (int s = 0; s < form.Thing->Slaves.Count(); ++s)
            if (form.Thing->Slaves.Get(s)->Kind() == kind) ++n;
        return n;
    }

    // The thing drawing a picture, nil when none does.
    const TThing* pictureThing(const std::string& name) const {
        for (int i = 0; i < things->Count(); ++i)
            if (things->GetThing(i)->GetBitmap() == name) return things->GetThing(i);
        return nullptr;
    }
};

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

TEST(OrbStringGrid, LinesFillTheCellsInRowOrderOnlyWhenThereAreEnough) {
    GridWorld w;
    auto g = w.grid({"colcount = 3", "rowcount = 2", "fontid = 0", "datasetidx = 40"});
    DataSet().Set(40, joined({"a", "b", "c", "d", "e", "f"}));
    w.frame(*g);
    const auto drawn = w.drawnTexts();
    ASSERT_EQ(WidgetWorld::texts(drawn), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
    // Cells of 64 x 24 from the form's place; labels one pixel below their
    // row line.
    EXPECT_EQ(drawn[1].X, 100 + 64);
    EXPECT_EQ(drawn[1].Y, 50 + 1);
    EXPECT_EQ(drawn[5].X, 100 + 128);
    EXPECT_EQ(drawn[5].Y, 50 + 24 + 1);

    // Five lines for six cells: the cells keep what they showed.
    DataSet().Set(40, joined({"v", "w", "x", "y", "z"}));
    w.frame(*g);
    EXPECT_EQ(WidgetWorld::texts(w.drawnTexts()),
              (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
}

TEST(OrbStringGrid, APictureLineShowsThePictureWithItsHint) {
    GridWorld w;
    auto g = w.grid({"colcount = 2", "rowcount = 1", "fontid = 0", "layer = 0"});
    g->Text = joined({"@e@el.png|Eel trap", "Weir"});
    g->BuildCells();
    w.frame(*g);
    const TOrbImage* image = g->Cells[0][0].Image.get();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->ImageName, "eel.png");
    EXPECT_EQ(image->HintTitle, "Eel trap");
    EXPECT_EQ(g->Cells[0][0].Label, nullptr);
    EXPECT_EQ(WidgetWorld::texts(w.drawnTexts()), (std::vector<std::string>{"Weir"}));
    const TThing* eel = w.pictureThing("eel.png");
    ASSERT_NE(eel, nullptr);
    EXPECT_EQ(eel->X, 100);
    EXPECT_EQ(eel->Y, 50);
}

TEST(OrbStringGrid, PicturesAreAlignedInTheirCell) {
    struct Case {
        const char* align;
        const char* layout;
        int32_t x, y;
    } cases[] = {
        {"taLeftJustify", "tlTop", 0, 0},
        {"taCenter", "tlBottom", 22, 14},
        {"taRightJustify", "tlCenter", 44, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.align);
        GridWorld w;
        auto g = w.grid({"colcount = 2", "rowcount = 2", std::string("cellalign = ") + c.align,
                         std::string("celllayout = ") + c.layout});
        g->Text = joined({"x", "x", "x", "@eel.png"});
        g->BuildCells();
        w.frame(*g);
        const TThing* eel = w.pictureThing("eel.png");
        ASSERT_NE(eel, nullptr);
        EXPECT_EQ(eel->X, 100 + 64 + c.x);
        EXPECT_EQ(eel->Y, 50 + 24 + c.y);
    }
}

TEST(OrbStringGrid, TexturesSizeTheCellsAndShowOnlyWhenComplete) {
    struct Case {
        const char* name;
        std::vector<std::string> props;
        bool shown;
        int32_t colWidth, rowHeight;
        int sizeMessages;
    } cases[] = {
        {"cell texture alone with headers", {"bgtexture = reed.png"}, false, 80, 30, 0},
        {"cell texture alone without headers",
         {"headers = False", "bgtexture = reed.png", "bgheadtexture = reedhead.png"},
         true,
         80,
         30,
         0},
        {"both, second of another size",
         {"bgtexture = reed.png", "bgheadtexture = reedhead.png"},
         true,
         80,
         30,
         1},
        {"unknown texture is stored unchecked", {"bgtexture = fog.png"}, false, 64, 24, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridWorld w;
        std::vector<std::string> props{"colcount = 2", "rowcount = 2"};
        props.insert(props.end(), c.props.begin(), c.props.end());
        auto g = w.grid(props);
        EXPECT_EQ(g->ShowBackground, c.shown);
        EXPECT_EQ(g->DefaultColWidth, c.colWidth);
        EXPECT_EQ(g->DefaultRowHeight, c.rowHeight);
        EXPECT_EQ(w.countLines("Incorrect Image Size !"), c.sizeMessages);
        w.frame(*g);
        EXPECT_EQ(w.slaves(TSlaveKind::Picture), c.shown ? 4 : 0);
    }
    // The head texture comes first: its size rules, and the cell texture
    // that differs is stored all the same.
    GridWorld w;
    auto g = w.grid({"bgheadtexture = reedhead.png", "bgtexture = reed.png"});
    EXPECT_EQ(g->DefaultColWidth, 70);
    EXPECT_EQ(g->BgTexture, "reed.png");
    EXPECT_EQ(w.countLines("TOrbStringGrid.SetBgTexture"), 1);
}

TEST(OrbStringGrid, GridLinesFrameEveryColumnAndRow) {
    for (const char* width : {"1", "0"}) {
        SCOPED_TRACE(width);
        GridWorld w;
        auto g = w.grid({"colcount = 3", "rowcount = 2", "width = 192", "height = 48",
                         std::string("gridlinewidth = ") + width});
        w.frame(*g);
        EXPECT_EQ(w.slaves(TSlaveKind::LineTo), width[0] == '1' ? 4 + 3 : 0);
    }
}

TEST(OrbStringGrid, AGridWithoutCellsDrawsNothingAndIsToldOnce) {
    for (const char* props : {"colcount = 0", "rowcount = -2"}) {
        SCOPED_TRACE(props);
        GridWorld w;
        auto g = w.grid({props, "datasetidx = 41"});
        DataSet().Set(41, joined({"a", "b"}));
        for (int f = 0; f < 3; ++f) w.frame(*g);
        EXPECT_TRUE(g->Cells.empty());
        EXPECT_EQ(w.slaves(TSlaveKind::LineTo), 0);
        EXPECT_EQ(w.countLines("Grid without cells"), 1);
    }
}

TEST(OrbStringGrid, CellsDrawAboveTheGridsOwnDepth) {
    GridWorld w;
    auto g = w.grid({"colcount = 1", "rowcount = 1", "fontid = 0"});
    g->SetLayer(300);
    g->Text = "Sluice";
    g->BuildCells();
    w.frame(*g);
    const auto drawn = w.drawnTexts();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_GT(drawn[0].Depth, 300);
}

// A list window writes every row of its list into the slot at once: one
// changed line lays out one cell, and the same text again none.
TEST(OrbStringGrid, ASlotWrittenWithOneLineChangedSetsOneCaption) {
    GridWorld w;
    auto g = w.grid({"colcount = 29", "rowcount = 100", "fontid = 0", "datasetidx = 42"});
    std::vector<std::string> lines;
    for (int i = 0; i < 29 * 100; ++i) lines.push_back("c" + std::to_string(i));
    DataSet().Set(42, joined(lines));
    w.frame(*g);
    const int64_t captions = g->CaptionsSet();
    EXPECT_EQ(captions, 29 * 100);
    const int32_t uid = g->Cells[7][3].UID;
    auto layouts = [&] {
        int64_t n = 0;
        for (const auto& row : g->Cells)
            for (const auto& cell : row) n += cell.Label->Layouts();
        return n;
    };
    const int64_t laidOut = layouts();

    lines[7 * 29 + 3] = "changed";
    DataSet().Set(42, joined(lines));
    w.frame(*g);
    EXPECT_EQ(g->CaptionsSet(), captions + 1);
    EXPECT_EQ(layouts(), laidOut + 1);
    EXPECT_EQ(g->Cells[7][3].Label->Caption, "changed");
    EXPECT_EQ(g->Cells[7][3].UID, uid);

    DataSet().Set(42, joined(lines));
    w.frame(*g);
    EXPECT_EQ(g->CaptionsSet(), captions + 1);
    EXPECT_EQ(layouts(), laidOut + 1);
}

// Outside a form's thing the grid draws on a thing of its own, placed
// where the grid is: its lines start at that thing's origin, not a second
// time at the grid's place.
TEST(OrbStringGrid, AGridWithoutAFormThingDrawsOnItsOwnPickableThing) {
    GridWorld w;
    auto g = w.grid(
        {"colcount = 2", "rowcount = 1", "left = 30", "top = 40", "width = 128", "height = 24"});
    g->ParentForm = nullptr;
    g->FormUID = 50700;
    w.newFrame();
    g->Draw(*w.things);
    ASSERT_NE(g->Thing, nullptr);
    EXPECT_EQ(g->Thing->GetUID(), g->UID);
    EXPECT_TRUE(g->Thing->Clickable);
    EXPECT_EQ(g->Thing->X, 30);
    EXPECT_EQ(g->Thing->Y, 40);
    const TSlaveThing& first = *g->Thing->Slaves.Get(0);
    EXPECT_EQ(first.P[0], 0);
    EXPECT_EQ(first.P[1], 0);
}

}  // namespace
