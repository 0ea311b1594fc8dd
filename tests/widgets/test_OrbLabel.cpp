/*
 * Checks how a label turns its caption into drawn runs of text: where lines are cut, which colour
 * and font a run gets, and where it lands. Tests build a label from the property lines of a form
 * file, draw frames through LabelWorld and compare the texts the world recorded. The form draws
 * before the label, because the label puts its runs on the form's thing. Later tests cover what
 * lasts between frames: the kept layout, messages logged once, and the data set whose slots
 * replace a caption. The last ones load whole form files through the component list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/UFileParser.h"
#include "settings/USettings.h"
#include "support/TestPaths.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"
#include "widgets/WidgetWorld.h"

namespace {

using widgettest::DrawnText;
using widgettest::WidgetWorld;

// The widget world with a form "Gazette" at the screen's top left that
// labels draw into.
struct LabelWorld : WidgetWorld {
    // Labels keep a pointer to this form as their parent, so the world has to outlive them. The
    // tests declare the world first and the label after it, which destroys them in the right
    // order.
    TOrbMainForm form{"Gazette"};

    LabelWorld() {
        form.SetWidth(600);
        form.Height = 400;
        form.SetGameState(stMainMenu);
    }

    // A label of the form from the property lines of its object.
    std::unique_ptr<TOrbLabel> label(const std::vector<std::string>& props) {
        TDfmLines lines{"object lbNews: TOrbLabelD"};
        lines.insert(lines.end(), props.begin(), props.end());
        TDfmReader reader(lines, 0);
        std::unique_ptr<TOrbDxComponent> made = TOrbLabel::CreateFromDefinition(reader);
        // The factory returns the base type. release() hands ownership over to the new pointer,
        // and the unchecked cast relies on this factory making a TOrbLabel.
        std::unique_ptr<TOrbLabel> l(static_cast<TOrbLabel*>(made.release()));
        l->SetParent(&form);
        l->SetGameState(stMainMenu);
        return l;
    }

    // One frame of the form and the label; the texts drawn.
    std::vector<DrawnText> frame(TOrbLabel& l) {
        // The order matters: the new frame first, then the form, whose thing the label draws on,
        // then the label.
        newFrame();
        form.Draw(*things);
        l.Draw(*things);
        // The counter rises after the drawing, so a test that sets FrameCount before calling
        // frame() gets exactly that number in the label's draw.
        ++view.FrameCount;
        return drawnTexts();
    }
};

// Ink and InkText are the same colour in two notations and must be changed together. The alpha is
// the top byte of the packed value, which the pulse test relies on.
constexpr uint32_t Ink = MakeColor(10, 20, 30, 255);
const std::string InkText = "fontcolor = 10|20|30|255";
// The colour of a figure marked with an at sign in plain text, and of the code colTooltipNb in
// rich text.
const uint32_t Highlight = MakeColor(255, 129, 45, 255);

TEST(OrbLabel, PlainCaptionsAreWrappedAndDrawn) {
    // In plain mode a figure is a run of its own even when unmarked. "Send 12 riders @ dawn" gives
    // three runs, all in ink, and the lone at sign is dropped, which leaves two blanks before
    // "dawn". Characters are 6 pixels wide in font 0, so "alpha beta" takes 60 and just fits a
    // width of 60, while "gamma" goes to the next line. A dash at which a line is cut isn't drawn:
    // "north-south" would need 66 of 40 pixels.
    struct Case {
        const char* name;
        std::vector<std::string> props;
        std::vector<std::string> texts;
        std::vector<uint32_t> colours;
    } cases[] = {
        {"a section mark without MultiLines keeps the first line",
         {"caption = North\xA7South"},
         {"North"},
         {Ink}},
        {"with MultiLines each line is drawn",
         {"caption = North\xA7South", "multilines = True"},
         {"North", "South"},
         {Ink, Ink}},
        {"a figure after an at sign is highlighted",
         {"caption = Send @12 riders"},
         {"Send ", "12", " riders"},
         {Ink, Highlight, Ink}},
        {"a figure without an at sign is not",
         {"caption = Send 12 riders @ dawn"},
         {"Send ", "12", " riders  dawn"},
         {Ink, Ink, Ink}},
        {"a line may start with the marked figure",
         {"caption = @7 days"},
         {"7", " days"},
         {Highlight, Ink}},
        {"an over-long word stays on its line",
         {"width = 30", "multilines = True", "caption = Unquenchable"},
         {"Unquenchable"},
         {Ink}},
        {"lines are cut at blanks to fit",
         {"width = 60", "multilines = True", "caption = alpha beta gamma"},
         {"alpha beta", "gamma"},
         {Ink, Ink}},
        {"words joined by dashes are cut there",
         {"width = 40", "multilines = True", "caption = north-south-east"},
         {"north", "south", "east"},
         {Ink, Ink, Ink}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelWorld w;
        // The case's lines come after these defaults and win over them: with the width of 200
        // still in force, "alpha beta gamma" at 96 pixels would stay on one line.
        std::vector<std::string> props = {"width = 200", InkText, "fontid = 0"};
        props.insert(props.end(), c.props.begin(), c.props.end());
        auto l = w.label(props);
        const auto drawn = w.frame(*l);
        EXPECT_EQ(WidgetWorld::texts(drawn), c.texts);
        // This has to stop the test on a mismatch, since the loop below indexes both lists with
        // the same number.
        ASSERT_EQ(drawn.size(), c.colours.size());
        for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i].Colour, c.colours[i]) << i;
    }
}

// Font 1 has size 20, so the second line starts at 7 + 23 = 30 and the two lines together are 46
// high.
TEST(OrbLabel, LinesStepByTheFontSizePlusThree) {
    LabelWorld w;
    // The caption is split into two literals because a hex escape takes in all hex digits that
    // follow it: the "D" of "Dusk" would otherwise become part of \xA7.
    auto l = w.label({"width = 200", "fontid = 1", "multilines = True", "left = 5", "top = 7",
                      "caption = Dawn\xA7"
                      "Dusk"});
    const auto drawn = w.frame(*l);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].X, 5);
    EXPECT_EQ(drawn[0].Y, 7);
    EXPECT_EQ(drawn[1].Y, 7 + 20 + 3);
    EXPECT_EQ(drawn[0].Font, "1");
    EXPECT_EQ(l->TextHeight, 2 * l->LineHeight);
}

TEST(OrbLabel, LiteralAtDrawsTheAtSignAsText) {
    LabelWorld w;
    auto l = w.label({"width = 200", InkText, "fontid = 0", "caption = Send @12 riders"});
    // With the flag set the figure isn't split off either: the caption comes out as one run in the
    // label's colour, where the same text gives three runs without it.
    l->LiteralAt = true;
    const auto drawn = w.frame(*l);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].Text, "Send @12 riders");
    EXPECT_EQ(drawn[0].Colour, Ink);
}

TEST(OrbLabel, MaxWidthWidensTheLabelBeforeItWraps) {
    LabelWorld w;
    // "riverbank" is 54 pixels: the label grows from 30 to 54 and no more.
    auto l = w.label({"width = 30", "fontid = 0", "multilines = True", "caption = x"});
    // MaxWidth is set after the definition was read, so the width of 30 stays the lower bound. The
    // width changes within SetCaption itself; no frame is drawn here.
    l->MaxWidth = 512;
    l->SetCaption("riverbank");
    EXPECT_EQ(l->Width, 54);
    // Shrinking stops at the width of the definition.
    l->SetCaption("ox");
    EXPECT_EQ(l->Width, 30);
}

TEST(OrbLabel, AlignmentAndLayoutPlaceTheBlockInItsBox) {
    // Centring halves the box and the line separately: 20 - 6 = 14, where (40 - 13) / 2 would give
    // 13. A name in the wrong case falls back to left and top, so that row expects 0, 0.
    struct Case {
        const char* alignment;
        const char* layout;
        int32_t x, y;
    } cases[] = {
        // "Oak" is 18 pixels wide in a box of 100 x 40; a line is 13 high.
        {"taLeftJustify", "tlTop", 0, 0},         {"taRightJustify", "tlTop", 100 - 18, 0},
        {"taCenter", "tlCenter", 50 - 9, 20 - 6}, {"taCenter", "tlBottom", 50 - 9, 40 - 13},
        {"tacenter", "tlbottom", 0, 0},  // names are matched with case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.alignment) + " " + c.layout);
        LabelWorld w;
        auto l = w.label({"width = 100", "height = 40", "fontid = 0",
                          std::string("alignment = ") + c.alignment,
                          std::string("layout = ") + c.layout, "caption = Oak"});
        const auto drawn = w.frame(*l);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].X, c.x);
        EXPECT_EQ(drawn[0].Y, c.y);
    }
}

// In rich mode a code stands between two at signs, and its name is matched without case, as
// "@COLOR=" shows. The pair "@@" draws nothing but still ends the run, so "end" and "!" come out
// as two texts. On the second line "still green " takes 72 pixels, "ink " 24 and the picture 16,
// which puts "end" at 112.
TEST(OrbLabel, RichColourCodesLastAcrossLinesAndPicturesTakeTheirWidth) {
    const uint32_t green = MakeColor(114, 172, 86, 255);
    LabelWorld w;
    // The world's catalogue knows sizes only: keep picture names as given.
    SetBitmapCheckSuspended(true);
    auto l = w.label({"width = 300", "fontid = 0", InkText, "advtext = True", "multilines = True",
                      "caption = Fields @color=114|172|086|255@green\xA7still green "
                      "@COLOR=colTooltip@ink @image=seal.png@end@@!"});
    const auto drawn = w.frame(*l);
    EXPECT_EQ(WidgetWorld::texts(drawn),
              (std::vector<std::string>{"Fields ", "green", "still green ", "ink ", "end", "!"}));
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[0].Colour, Ink);
    EXPECT_EQ(drawn[1].Colour, green);
    EXPECT_EQ(drawn[1].X, 7 * 6);
    EXPECT_EQ(drawn[2].Colour, green);  // into the next line
    EXPECT_EQ(drawn[2].Y, 13);
    EXPECT_EQ(drawn[3].Colour, Ink);  // "coltooltip": the label's own colour
    // The picture sits after "ink " and the text goes on after it.
    EXPECT_EQ(drawn[4].X, 12 * 6 + 4 * 6 + 16);
    // Pictures don't appear among the drawn texts, so they are counted among the slaves of the
    // things. One is expected: a picture laid down twice would fail here.
    int pictures = 0;
    for (int i = 0; i < w.things->Count(); ++i)
        for (int s = 0; s < w.things->GetThing(i)->Slaves.Count(); ++s)
            if (w.things->GetThing(i)->Slaves.Get(s)->Name == "seal.png") ++pictures;
    EXPECT_EQ(pictures, 1);
    SetBitmapCheckSuspended(false);
}

TEST(OrbLabel, RichShadowFontAndAliasCodesApplyToTheRunsAfterThem) {
    LabelWorld w;
    // The alias is registered before the label exists, and its name includes the dollar sign, just
    // as the caption writes it.
    TFileParser::AddAlias("$colMeadow", "40|160|60|255");
    auto l = w.label({"width = 400", "fontid = 0", InkText, "advtext = True",
                      "caption = plain @shadow=on@dark @fontid=1@large @shadow=off@light "
                      "@color=colTooltipNb@hot @color=$colMeadow@meadow"});
    const auto drawn = w.frame(*l);
    // A dark shadow is a black copy drawn one pixel right and down first.
    EXPECT_EQ(WidgetWorld::texts(drawn),
              (std::vector<std::string>{"plain ", "dark ", "dark ", "large ", "large ", "light ",
                                        "hot ", "meadow"}));
    ASSERT_EQ(drawn.size(), 8u);
    // Each shadowed run appears twice, the black copy first. Entries 1 and 2 are "dark " in font
    // 0, 3 and 4 "large " in font 1. "light " has a single entry because the shadow is off again,
    // but it keeps font 1: a code changes its own attribute and leaves the others standing.
    EXPECT_EQ(drawn[1].Colour, ThingOpaqueBlack);
    EXPECT_EQ(drawn[2].Font, "0");
    EXPECT_EQ(drawn[4].Font, "1");
    EXPECT_EQ(drawn[5].Font, "1");
    EXPECT_EQ(drawn[6].Colour, Highlight);
    EXPECT_EQ(drawn[7].Colour, MakeColor(40, 160, 60, 255));
}

TEST(OrbLabel, AnUnfinishedCodeIsLoggedOnceAndTheTextBeforeItDrawn) {
    LabelWorld w;
    auto l = w.label(
        {"width = 300", "fontid = 0", "advtext = True", "caption = Harvest is in @shadow=on"});
    std::vector<DrawnText> drawn;
    // Drawing a hundred frames shows that the message belongs to the text and isn't repeated per
    // draw. The caption has no closing at sign after "shadow=on", so that part is not drawn.
    for (int f = 0; f < 100; ++f) drawn = w.frame(*l);
    EXPECT_EQ(WidgetWorld::texts(drawn), (std::vector<std::string>{"Harvest is in "}));
    EXPECT_EQ(w.countLines("Unfinished control code in text"), 1);

    // A single "@" at the end is dropped silently.
    l->SetCaption("Harvest is in@");
    EXPECT_EQ(WidgetWorld::texts(w.frame(*l)), (std::vector<std::string>{"Harvest is in"}));
    EXPECT_EQ(w.countLines("Unfinished control code in text"), 1);
}

// The bad number comes in by two ways, the fontid property and a code within the text. Both fall
// back to font 0, and neither may log again over five frames.
TEST(OrbLabel, UnknownFontIdsDrawWithEntryZeroAndAreLoggedOnce) {
    LabelWorld w;
    auto keyed = w.label({"width = 300", "fontid = 99", "caption = Ferry"});
    auto rich =
        w.label({"width = 300", "fontid = 0", "advtext = True", "caption = @fontid=-5@Ferry"});
    for (int f = 0; f < 5; ++f) {
        const auto a = w.frame(*keyed);
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0].Font, "0");
        const auto b = w.frame(*rich);
        ASSERT_EQ(b.size(), 1u);
        EXPECT_EQ(b[0].Font, "0");
    }
    EXPECT_EQ(w.countLines("Font id 99"), 1);
    EXPECT_EQ(w.countLines("Font id -5"), 1);
}

TEST(OrbLabel, ColourPulseFadesTheChosenByte) {
    LabelWorld w;
    auto l = w.label({"width = 300", "fontid = 0", InkText, "caption = Beacon"});
    // The value 4 picks the alpha, the top byte of the packed colour; the other three bytes stay
    // as they are in Ink.
    l->ColourPulse = 4;
    // Pairs of a frame number and the alpha expected there: it climbs from 0 to 255 over twelve
    // frames, is 127 halfway (127.5 cut down), and is back at 0 by frame 25.
    const std::pair<int32_t, uint32_t> frames[] = {{0, 0}, {6, 127}, {12, 255}, {25, 0}};
    for (const auto& [frame, alpha] : frames) {
        // Set anew for each pair because frame() raises the counter after drawing.
        w.view.FrameCount = frame;
        const auto drawn = w.frame(*l);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].Colour, (Ink & 0x00FFFFFFu) | (alpha << 24)) << frame;
    }
}

// Two runs in all mean that the emboss adds none when both flags are set. The shadow lies one
// pixel right and down, and its lower depth keeps it behind the text.
TEST(OrbLabel, ShadowWinsOverEmbossAndSitsOneDepthLower) {
    LabelWorld w;
    auto l = w.label(
        {"width = 300", "fontid = 0", InkText, "shadow = True", "emboss = True", "caption = Keep"});
    const auto drawn = w.frame(*l);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].Colour, ThingOpaqueBlack);
    EXPECT_EQ(drawn[0].X, drawn[1].X + 1);
    EXPECT_EQ(drawn[0].Y, drawn[1].Y + 1);
    EXPECT_EQ(drawn[0].Depth, drawn[1].Depth - 1);
    EXPECT_EQ(drawn[1].Colour, Ink);
}

TEST(OrbLabel, OwnFontKeysMakeAFontTableEntryInItsCodePage) {
    LabelWorld w;
    // Entries are numbered from 0, so the count before the label is made is the index its new
    // entry gets.
    const int before = OrbFonts()->Count();
    auto l = w.label({"width = 300", "caption = \xC4\xEE\xEC", "font.charset = RUSSIAN_CHARSET",
                      "font.name = Tahoma", "font.height = -12", "font.style = [fsBold]"});
    ASSERT_EQ(OrbFonts()->Count(), before + 1);
    EXPECT_EQ(l->FontId, std::to_string(before));
    // The font lives in the table alone; the label refers to it by the number in FontId.
    EXPECT_EQ(l->OwnFont, nullptr);
    const TOrbFont& entry = *OrbFonts()->Get(before);
    EXPECT_EQ(entry.FontName, "Tahoma");
    EXPECT_TRUE(entry.Bold);
    EXPECT_EQ(entry.Charset, RussianCharset);
    // Code page 1251.
    EXPECT_EQ(entry.Utf8Text(l->Caption), "\xD0\x94\xD0\xBE\xD0\xBC");
    const auto drawn = w.frame(*l);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].Font, l->FontId);

    // A label that names an entry of the table adds none.
    w.label({"fontid = 1", "font.name = Tahoma", "caption = x"});
    EXPECT_EQ(OrbFonts()->Count(), before + 1);

    // Without a character set the font takes the language's.
    Settings().Language = 4;
    auto plain = w.label({"font.name = Tahoma", "caption = x"});
    EXPECT_EQ(OrbFonts()->Get(std::stoi(plain->FontId))->Charset, RussianCharset);
}

TEST(OrbLabel, SteadyFramesMeasureNoText) {
    LabelWorld w;
    auto plain = w.label({"width = 200", "fontid = 0", "multilines = True", "shadow = True",
                          "caption = Send @12 riders\xA7to the ford"});
    auto rich = w.label({"width = 200", "fontid = 0", "advtext = True", "alignment = taCenter",
                         "caption = @color=1|2|3|255@Tolls @image=seal.png@paid"});
    // A pulsing colour changes from frame to frame, so this also shows that a new colour needs no
    // new measuring.
    plain->ColourPulse = 2;
    // The first frame of each label does the laying out; the count is taken after both, so that
    // the twenty frames below should add nothing to it.
    w.frame(*plain);
    w.frame(*rich);
    const int64_t calls = WidgetWorld::measureCalls();
    for (int f = 0; f < 20; ++f) {
        w.frame(*plain);
        w.frame(*rich);
    }
    EXPECT_EQ(WidgetWorld::measureCalls(), calls);

    // Each input of the kept layout, written directly, lays it out again.
    struct Change {
        const char* name;
        void (*apply)(TOrbLabel&);
    } changes[] = {
        {"caption", [](TOrbLabel& l) { l.SetCaption("Send @13 riders"); }},
        {"width", [](TOrbLabel& l) { l.Width += 40; }},
        {"font", [](TOrbLabel& l) { l.FontId = "1"; }},
        {"alignment", [](TOrbLabel& l) { l.Alignment = 1; }},
        {"mode", [](TOrbLabel& l) { l.AdvText = !l.AdvText; }},
        {"literal at", [](TOrbLabel& l) { l.LiteralAt = !l.LiteralAt; }},
        {"raised font", [](TOrbLabel& l) { l.RaisedFontId = 0; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // This frame settles the layout first, so that the difference measured below comes from
        // the one change alone.
        w.frame(*plain);
        const int64_t layouts = plain->Layouts();
        c.apply(*plain);
        w.frame(*plain);
        EXPECT_EQ(plain->Layouts(), layouts + 1);
    }
}

// An index outside the range is kept in DataSetIdx as given, but the label goes on showing its own
// caption. -1 and 0 pass without a word, while 2048 is logged once over three frames.
TEST(OrbLabel, DataSetSlotsBindOnlyOneTo2047) {
    struct Case {
        const char* idx;
        int32_t kept;
        const char* shown;
        int logged;
    } cases[] = {
        {"-1", -1, "Idle", 0},
        {"0", 0, "Idle", 0},
        {"2047", 2047, "Granary full", 0},
        {"2048", 2048, "Idle", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idx);
        LabelWorld w;
        DataSet().Set(2047, "Granary full");
        // Writes outside the slots are dropped, and reading such a number gives an empty text.
        DataSet().Set(2048, "never stored");
        DataSet().Set(-1, "never stored");
        EXPECT_EQ(DataSet().Get(2048), "");
        EXPECT_EQ(DataSet().Get(-1), "");
        auto l = w.label(
            {"width = 200", "fontid = 0", "caption = Idle", std::string("datasetidx = ") + c.idx});
        EXPECT_EQ(l->DataSetIdx, c.kept);
        for (int f = 0; f < 3; ++f)
            EXPECT_EQ(WidgetWorld::texts(w.frame(*l)), (std::vector<std::string>{c.shown}));
        EXPECT_EQ(w.countLines("Data set index"), c.logged);
    }
}

TEST(OrbLabel, ASlotHoldingAKeyIsLocalisedAndLaidOutOnce) {
    LabelWorld w;
    auto l = w.label({"width = 200", "fontid = 0", "datasetidx = 12"});
    DataSet().Set(12, "$strNoSuchKey");
    w.frame(*l);
    // Taken after the first frame, which has already brought in the slot's text and localised it.
    // Taking the text over again in each frame would raise the count.
    const int64_t layouts = l->Layouts();
    for (int f = 0; f < 5; ++f) w.frame(*l);
    EXPECT_EQ(l->Layouts(), layouts);
    DataSet().Set(12, "Toll paid");
    EXPECT_EQ(WidgetWorld::texts(w.frame(*l)), (std::vector<std::string>{"Toll paid"}));
}

TEST(OrbLabel, TheSlotsChangeStampRisesOnlyWhenItsTextChanges) {
    LabelWorld w;
    TOrbDataSet& ds = DataSet();
    // A slot nobody has written has the stamp 0. The check needs a data set without text from
    // earlier tests.
    EXPECT_EQ(ds.Changes(30), 0u);
    ds.Set(30, "Weir closed");
    const uint64_t first = ds.Changes(30);
    EXPECT_GT(first, 0u);
    ds.Set(30, "Weir closed");
    EXPECT_EQ(ds.Changes(30), first);
    // Slot 31 is written before the new text of slot 30, so the later change has to carry the
    // higher stamp.
    ds.Set(31, "Weir closed");
    ds.Set(30, "Weir open");
    EXPECT_GT(ds.Changes(30), ds.Changes(31));
    // Numbers that bind nothing have no stamp.
    ds.Set(0, "x");
    ds.Set(2048, "x");
    EXPECT_EQ(ds.Changes(0), 0u);
    EXPECT_EQ(ds.Changes(2048), 0u);

    // The label follows a direct write of its slot, and lays out nothing
    // while the slot is written with the same text.
    auto l = w.label({"width = 200", "fontid = 0", "datasetidx = 30"});
    EXPECT_EQ(WidgetWorld::texts(w.frame(*l)), (std::vector<std::string>{"Weir open"}));
    const int64_t layouts = l->Layouts();
    ds.Set(30, "Weir open");
    w.frame(*l);
    EXPECT_EQ(l->Layouts(), layouts);
    ds.Set(30, "Weir shut");
    EXPECT_EQ(WidgetWorld::texts(w.frame(*l)), (std::vector<std::string>{"Weir shut"}));
}

// The FormData object stands after the label in the file, yet the label ends up with its UID and
// game state, so these are handed out once the whole form is read.
TEST(OrbLabel, AFormFileDrawsItsLabelsInTheFormsPlace) {
    WidgetWorld w;
    orbtest::TempDir tmp;
    tmp.write("GUIGazette.dfm",
              "object MainForm1: TMainForm\r\n"
              "  Caption = 'GUIGazette'\r\n  ClientWidth = 400\r\n  ClientHeight = 300\r\n"
              "  object lbTitle: TOrbLabelD\r\n    Left = 20\r\n    Top = 10\r\n"
              "    Width = 200\r\n    FontId = 0\r\n    FontColor = 10|20|30|255\r\n"
              "    AdvText = True\r\n"
              "    Caption = 'Turn: 5 @color=114|172|086|255@green'\r\n  end\r\n"
              "  object FormData: TOrbDxFormDataD\r\n    uid = 50600\r\n"
              "    gamestate = stMainMenu\r\n    offsetx = 100\r\n    offsety = 50\r\n"
              "    layer = 120\r\n  end\r\nend\r\n");
    TOrbDxComponentList list(FrontEnd(), 1280, 1024, tmp.path());
    // A component is found by its form's caption, a dot and its own name, here written in a case
    // other than the file's.
    auto* label = dynamic_cast<TOrbLabel*>(list.GetComponentByName("guigazette.LBTITLE", true));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->FormUID, 50600);
    EXPECT_EQ(label->GameState(), stMainMenu);
    ASSERT_NE(list.GetMainFormByUID(50600), nullptr);

    list.DrawAll(*w.things);
    const auto drawn = w.drawnTexts();
    // In rich text a figure isn't a run of its own: "Turn: 5 " stays whole. Its 8 characters put
    // "green" 48 pixels further right, at 168.
    EXPECT_EQ(WidgetWorld::texts(drawn), (std::vector<std::string>{"Turn: 5 ", "green"}));
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].X, 100 + 20);
    EXPECT_EQ(drawn[0].Y, 50 + 10);
    EXPECT_EQ(drawn[0].Depth, 122);
    EXPECT_EQ(drawn[0].Colour, Ink);
    EXPECT_EQ(drawn[1].X, 100 + 20 + 8 * 6);
    EXPECT_EQ(drawn[1].Colour, MakeColor(114, 172, 86, 255));
    EXPECT_TRUE(w.log.problems().empty());
}

// Damaged form files are each said once, naming the file: one cut short
// (objects without their "end"), one with a number no integer holds. A
// font number the table lacks is said as the table says it, with the
// widget and the file, when the form loads, and not again when it draws.
TEST(OrbLabel, DamagedFormsAndUnknownFontNumbersAreSaidOnceWithTheirFile) {
    WidgetWorld w;
    const std::string folder = orbtest::fixture("damaged/module/FrontEnd");
    TOrbDxComponentList list(FrontEnd(), 1280, 1024, folder);
    EXPECT_EQ(w.countLines("The file is damaged:"), 2);
    EXPECT_EQ(w.countLines("GUINoEnds.dfm first bad line 1 (\"object GUINoEnds: TMainForm\"), 2 "
                           "bad lines: block tags that do not pair"),
              1);
    EXPECT_EQ(w.countLines("GUIBigTop.dfm first bad line 6 (\"Top = 99999999999999999999\"), 1 "
                           "bad line: lines outside the format"),
              1);
    EXPECT_EQ(w.countLines("Object index -77 too high component: lbMoot file: " + folder +
                           "\\GUINegFont.dfm"),
              1);
    // (The file has no form data: its widgets keep their own names.)
    auto* label = dynamic_cast<TOrbLabel*>(list.GetComponentByName("lbMoot", true));
    ASSERT_NE(label, nullptr);
    list.DrawAll(*w.things);
    // The search is for the bare number, so a second message in other words would be counted as
    // well.
    EXPECT_EQ(w.countLines("-77"), 1);
}

// No world is made here: the data set is used directly, and ResetAll by itself has to empty it.
TEST(OrbLabel, TheDataSetIsFreedWithEveryOtherGlobal) {
    DataSet().Set(5, "Ferry toll");
    ResetAll();
    EXPECT_EQ(DataSet().Get(5), "");
}

}  // namespace
