#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "WidgetWorld.h"
#include "foundation/UFileParser.h"
#include "foundation/UFrontEndVars.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UMediaService.h"
#include "platform/Files.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "support/TestSupport.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbMainForm.h"

namespace {

// Kinds of the tests' own, so that the loader is checked apart from the
// real widgets: a form, its form data, a widget keeping its caption and
// position, and a list widget keeping its items.
std::unique_ptr<TOrbDxComponent> makeForm(TDfmReader& r) {
    auto form = std::make_unique<TOrbMainForm>();
    std::string key, value;
    while (r.NextProperty(key, value)) {
        if (key == "caption") form->SetName(value);
        if (key == "clientwidth") form->SetWidth(DfmInt(value));
        if (key == "clientheight") form->Height = DfmInt(value);
    }
    return form;
}

void readFormData(TOrbMainForm& form, TDfmReader& r) {
    std::string key, value;
    while (r.NextProperty(key, value)) {
        if (key == "uid") form.FormUID = DfmInt(value);
        if (key == "gamestate") form.SetGameState(static_cast<uint8_t>(DfmInt(value)));
        if (key == "layer") form.SetLayer(DfmInt(value));
    }
}

// A widget of the test kind: it shows its "caption" key.
struct CaptionedWidget : TOrbDxComponent {
    std::string Caption;
    const std::string& GetCaption() const override { return Caption; }
};

std::unique_ptr<TOrbDxComponent> makeWidget(TDfmReader& r) {
    auto w = std::make_unique<CaptionedWidget>();
    w->SetName(r.ObjectName());
    std::string key, value;
    while (r.NextProperty(key, value)) {
        if (key == "caption") w->Caption = value;
        if (key == "left") w->Left = DfmInt(value);
        if (key == "visible") w->Visible = DfmBool(value);
    }
    return w;
}

std::unique_ptr<TOrbDxComponent> makeListWidget(TDfmReader& r) {
    auto w = std::make_unique<TOrbDxComponent>();
    w->SetName(r.ObjectName());
    std::string key, value;
    while (r.NextProperty(key, value))
        if (key == "items.strings")
            for (const std::string& item : r.ReadStrings()) w->TagString += item + ";";
    return w;
}

void registerTestKinds(TOrbDxComponentList& list) {
    list.RegisterKind({"tmainform", true, "ORB MAIN FORM", makeForm, nullptr});
    list.RegisterKind({"torbdxformdatad", false, "ORB DX FORM DATA", nullptr, readFormData});
    list.RegisterKind({"torblabeld", false, "ORB LABEL", makeWidget, nullptr});
    list.RegisterKind({"torbradiogroupd", false, "ORB RADIO GROUP", makeListWidget, nullptr});
}

using TFiles = std::map<std::string, std::string>;

// A form file: a main form named caption, the widgets' object lines and
// properties given whole, then the form data.
std::string formFile(const std::string& caption, const std::string& body, int32_t uid = 7) {
    return "object MainForm1: TMainForm\r\n  Caption = '" + caption +
           "'\r\n  ClientWidth = 400\r\n" + body +
           "  object FD: TOrbDxFormDataD\r\n    uid = " + std::to_string(uid) +
           "\r\n    gamestate = 2\r\n    layer = 120\r\n  end\r\nend\r\n";
}

std::string label(const std::string& name, const std::string& caption) {
    return "  object " + name + ": TOrbLabelD\r\n    Caption = '" + caption + "'\r\n  end\r\n";
}

struct WidgetList : ::testing::Test {
    orbtest::LogCapture log;
    orbtest::TempDir dir;
    std::unique_ptr<TOrbDxComponentList> list;
    int loads = 0;

    // A fresh folder of the files, read into a fresh list for the width.
    TOrbDxComponentList& load(const TFiles& files, int32_t width = 1024) {
        const std::string folder = dir.path() + "forms" + std::to_string(++loads) + "/";
        std::filesystem::create_directories(folder);
        for (const auto& [name, text] : files) plat::writeFile(folder + name, text);
        list = std::make_unique<TOrbDxComponentList>(nullptr);
        registerTestKinds(*list);
        list->LoadFolder(folder, width, 768);
        return *list;
    }
    TOrbDxComponent* find(const std::string& name) { return list->GetComponentByName(name, false); }
    int linesWith(const std::string& text) { return log.count(text); }
};

// ---------------------------------------------------------------------------
// The loader

TEST_F(WidgetList, ReadsTheWidthVariantOfEachFile) {
    const TFiles all = {{"Hist.dfm", formFile("Hist", label("lbFrom", "base"))},
                        {"Hist@1024.dfm", formFile("Hist", label("lbFrom", "1024"))},
                        {"Hist@1440.dfm", formFile("Hist", label("lbFrom", "1440"))},
                        {"Hist@1600.dfm", formFile("Hist", label("lbFrom", "1600"))}};
    TFiles only1280 = {{"Hist.dfm", all.at("Hist.dfm")},
                       {"Hist@1280.dfm", formFile("Hist", label("lbFrom", "1280"))}};
    struct Case {
        int32_t width;
        const TFiles& files;
        const char* shown;
    } cases[] = {{1920, all, "1600"},      {1600, all, "1600"}, {1599, all, "1440"},
                 {1440, only1280, "base"}, {900, all, "1024"},  {1152, all, "base"}};
    for (const Case& c : cases) {
        load(c.files, c.width);
        ASSERT_NE(find("Hist.lbFrom"), nullptr) << c.width;
        EXPECT_EQ(find("Hist.lbFrom")->GetCaption(), c.shown) << c.width;
        // The variants are read in place of their base, never beside it.
        EXPECT_EQ(list->Count(), 2) << c.width;
    }
    EXPECT_TRUE(log.contains(
        "TOrbDxComponentList.Create            1  frontend definitions loaded, from 2  "
        "frontend files."));
}

TEST_F(WidgetList, ReadsObjectsAsTheFormatSays) {
    struct Case {
        const char* what;
        std::string file;
        std::function<void(WidgetList&)> check;
    } cases[] = {
        {"blanks and quotes around the name and the class",
         formFile("F",
                  "object   lbA  :   TOrbLabelD  \r\n\tCaption = x\r\n"
                  "object 'lbB': \"TOrbLabelD\"\r\nobject lbC: 'TOrbLabelD'\r\n"),
         [](WidgetList& t) {
             for (const char* name : {"F.lbA", "F.lbB", "F.lbC"})
                 EXPECT_NE(t.find(name), nullptr) << name;
         }},
        {"a class key that only begins with the main form's",
         "object X: TMainForm2\r\n Caption = 'Second'\r\nobject FD: TOrbDxFormDataD\r\n uid = "
         "4\r\n",
         [](WidgetList& t) {
             ASSERT_NE(t.list->FindMainForm("Second"), nullptr);
             EXPECT_EQ(t.list->GetMainFormByUID(4), t.list->FindMainForm("second"));
         }},
        {"a value holding \":\" keeps the rest of the object",
         formFile("F", "object lbTurn: TOrbLabelD\r\n Caption = 'Turn: 5'\r\n Left = 7\r\n"),
         [](WidgetList& t) {
             TOrbDxComponent* w = t.find("F.lbTurn");
             ASSERT_NE(w, nullptr);
             EXPECT_EQ(w->GetCaption(), "Turn: 5");
             EXPECT_EQ(w->Left, 7);
         }},
        {"quotes are removed, not read as escapes",
         formFile("F", "object lbQ: TOrbLabelD\r\n Caption = 'it''s'\r\n"),
         [](WidgetList& t) { EXPECT_EQ(t.find("F.lbQ")->GetCaption(), "its"); }},
        {"an object line as the file's last line makes its widget once",
         formFile("F", "") + "object lbLast: TOrbLabelD",
         [](WidgetList& t) {
             EXPECT_NE(t.find("lbLast"), nullptr);
             EXPECT_EQ(t.list->Count(), 2);
         }},
        {"a list without \")\" stops at the next object",
         formFile("F",
                  "object rgA: TOrbRadioGroupD\r\n Items.Strings = (\r\n 'North'\r\n 'South'\r\n" +
                      label("lbAfter", "kept")),
         [](WidgetList& t) {
             EXPECT_EQ(t.find("F.rgA")->TagString, "North;South;");
             ASSERT_NE(t.find("F.lbAfter"), nullptr);
             EXPECT_EQ(t.find("F.lbAfter")->GetCaption(), "kept");
         }},
        {"a list's \")\" ends it and its line's rest is an item",
         formFile("F",
                  "object rgB: TOrbRadioGroupD\r\n Items.Strings = (\r\n 'Up'\r\n 'Down')\r\n"
                  " Left = 3\r\n"),
         [](WidgetList& t) { EXPECT_EQ(t.find("F.rgB")->TagString, "Up;Down;"); }},
        {"widgets after the form data keep no form",
         "object M: TMainForm\r\n Caption = 'F'\r\n" + label("lbIn", "a") +
             "object FD: TOrbDxFormDataD\r\n uid = 9\r\n gamestate = 2\r\n layer = 130\r\n" +
             label("lbOut", "b"),
         [](WidgetList& t) {
             TOrbDxComponent* in = t.find("F.lbIn");
             ASSERT_NE(in, nullptr);
             EXPECT_EQ(in->FormUID, 9);
             EXPECT_EQ(in->GameState(), 2);
             EXPECT_EQ(in->Layer, 130);
             EXPECT_EQ(in->ParentForm, t.list->FindMainForm("F"));
             TOrbDxComponent* out = t.find("lbOut");
             ASSERT_NE(out, nullptr);
             EXPECT_EQ(out->FormUID, -1);
             EXPECT_EQ(out->ParentForm, nullptr);
             EXPECT_EQ(out->Layer, 90);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        load({{"F.dfm", c.file}});
        c.check(*this);
        // The cases leave out the objects' "end" lines, which the reader
        // does not need: the file is said to be damaged, and that is all.
        for (const std::string& p : log.problems())
            EXPECT_NE(p.find("block tags that do not pair; what reads of it is used"),
                      std::string::npos)
                << p;
    }
}

TEST_F(WidgetList, AFileWithoutAFormKeepsItsWidgetsToItself) {
    // "A" is read first: "B" has no main form, and its form data object
    // must not fill A's form.
    load({{"A.dfm", formFile("Alpha", label("lbA", "a"), 31)},
          {"B.dfm", label("lbLoose", "b") + "object FD: TOrbDxFormDataD\r\n uid = 99\r\n"}});
    TOrbMainForm* alpha = list->FindMainForm("Alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->FormUID, 31);
    TOrbDxComponent* loose = find("lbLoose");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->ParentForm, nullptr);
    EXPECT_EQ(loose->FormUID, -1);
    EXPECT_EQ(linesWith("Components read before any main form keep no form"), 1);
}

TEST_F(WidgetList, EachFormBindsItsNameToTheFrontEnd) {
    TFrontEnd& fe = CreateFrontEnd(dir.path(), 1024, 768);
    const std::string folder = dir.path() + "bound/";
    std::filesystem::create_directories(folder);
    plat::writeFile(folder + "Map.dfm", formFile("MainMap", label("lbA", "a"), 77));
    TOrbDxComponentList widgets(&fe);
    registerTestKinds(widgets);
    widgets.LoadFolder(folder, 1024, 768);
    EXPECT_EQ(fe.BoundUID(fnMainMap), 77);
}

TEST_F(WidgetList, AnEmptyFileIsReportedAndLoadingGoesOn) {
    load({{"A.dfm", ""}, {"B.dfm", formFile("Beta", label("lbB", "b"))}});
    EXPECT_EQ(linesWith("Incorrect File:"), 1);
    EXPECT_NE(find("Beta.lbB"), nullptr);
}

TEST_F(WidgetList, DuplicatesKeepFileOrderAndAreLoggedOnce) {
    // Three files define the same widget: the lookup finds the first file's.
    load({{"A.dfm", formFile("Same", label("lbX", "first"))},
          {"B.dfm", formFile("Same", label("lbX", "second"))},
          {"C.dfm", formFile("Same", label("lbX", "third"))}});
    EXPECT_EQ(find("same.LBX")->GetCaption(), "first");
    EXPECT_EQ(linesWith("Duplicate component name:"), 2);  // "Same" and "Same.lbX"
    EXPECT_EQ(linesWith("Duplicate component name: Same.lbX"), 1);
}

TEST_F(WidgetList, LooksNamesUpWithoutCase) {
    load({{"H.dfm", formFile("GUIHistory", label("lbTitle", "t"))}});
    for (const char* name : {"GUIHistory.lbTitle", "guihistory.lbtitle", "GUIHISTORY.LBTITLE"})
        EXPECT_EQ(find(name), list->FastFind("GUIHistory.lbTitle")) << name;
    EXPECT_NE(find("GUIHistory.lbTitle"), nullptr);
    // A missing name: nil; logged only when asked, and then once.
    log.clear();
    EXPECT_EQ(list->GetComponentByName("GUIHistory.lbNone", false), nullptr);
    EXPECT_TRUE(log.lines().empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list->GetComponentByName("GUIHistory.lbNone", true), nullptr);
    EXPECT_EQ(linesWith("GUIHistory.lbNone is missing."), 1);
}

// ---------------------------------------------------------------------------
// Widgets added and removed at run time

TEST_F(WidgetList, RunTimeWidgetsAreFoundSortedOrNot) {
    TOrbDxComponentList widgets(nullptr);
    for (const char* name : {"W.c", "W.a", "W.b"})
        widgets.AddComponent(std::make_unique<TOrbDxComponent>(name), false);
    widgets.AddComponent(std::make_unique<TOrbDxComponent>("W.aa"), true);
    for (const char* name : {"w.c", "w.a", "w.b", "w.aa"})
        EXPECT_NE(widgets.FastFind(name), nullptr);
    widgets.SortByName();
    std::vector<std::string> names;
    for (const auto& w : widgets.AllComponents()) names.push_back(w->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"W.a", "W.aa", "W.b", "W.c"}));
    // A renamed widget is found by its new name only.
    widgets.FastFind("W.b")->SetName("W.z");
    EXPECT_EQ(widgets.FastFind("W.b"), nullptr);
    EXPECT_NE(widgets.FastFind("w.Z"), nullptr);
    EXPECT_THROW(widgets.GetItem(4), std::out_of_range);
}

TEST_F(WidgetList, ARenamedWidgetTakesItsListPlaceAmongItsNamesakes) {
    TOrbDxComponentList widgets(nullptr);
    auto add = [&](const char* name, bool sort) -> TOrbDxComponent& {
        return widgets.GetItem(widgets.AddComponent(std::make_unique<TOrbDxComponent>(name), sort));
    };
    TOrbDxComponent& first = add("W.a", false);
    TOrbDxComponent& second = add("W.b", false);
    TOrbDxComponent& third = add("W.c", false);
    // Renamed from the back and from the middle: the first in list order
    // answers, whatever the order of the renames.
    third.SetName("W.x");
    first.SetName("W.x");
    EXPECT_EQ(widgets.FastFind("w.x"), &first);
    second.SetName("W.x");
    EXPECT_EQ(widgets.FastFind("W.X"), &first);
    EXPECT_EQ(widgets.FindMainForm("W.x"), nullptr);
    // A sorted add puts a namesake before a later name: it is found first
    // when it stands first in the list.
    TOrbDxComponent& early = add("V.y", false);
    early.SetName("A.n");
    TOrbDxComponent& late = add("A.n", true);
    ASSERT_EQ(&widgets.GetItem(0), &late);
    EXPECT_EQ(widgets.FastFind("a.n"), &late);
    // The list sorted afterwards agrees with what was answered before.
    widgets.SortByName();
    EXPECT_EQ(widgets.FastFind("a.n"), &late);
    EXPECT_EQ(widgets.FastFind("w.x"), &first);
}

// A widget whose draw runs the given handler, as a click handler runs
// inside the widget pass.
struct HandlerWidget : TOrbDxComponent {
    using TOrbDxComponent::TOrbDxComponent;
    std::function<void(HandlerWidget&)> OnDraw;
    int Draws = 0;

protected:
    void DrawKind(TListThings&) override {
        ++Draws;
        if (OnDraw) OnDraw(*this);
    }
};

struct Pass : ::testing::Test {
    orbtest::LogCapture log;
    TOrbDxComponentList widgets{nullptr};
    TListThings things{"widgets"};

    HandlerWidget& add(const std::string& name, uint8_t state = stMainMenu) {
        auto w = std::make_unique<HandlerWidget>(name);
        w->SetGameState(state);
        HandlerWidget& ref = *w;
        widgets.AddComponent(std::move(w));
        return ref;
    }
};

TEST_F(Pass, RemovalsDuringThePassWaitForItsEnd) {
    HandlerWidget& a = add("M.a");
    HandlerWidget& b = add("M.b");
    add("M.c");
    // The first widget removes itself and the next one from its handler.
    a.OnDraw = [&](HandlerWidget& self) {
        widgets.RemoveComponent(b);
        widgets.RemoveComponent(self);
    };
    widgets.DrawAll(things);
    EXPECT_EQ(widgets.Count(), 1);
    EXPECT_EQ(widgets.FastFind("M.a"), nullptr);
    EXPECT_EQ(widgets.FastFind("M.b"), nullptr);
    EXPECT_NE(widgets.FastFind("M.c"), nullptr);
    widgets.DrawAll(things);
    EXPECT_EQ(static_cast<HandlerWidget*>(widgets.FastFind("M.c"))->Draws, 2);
}

// A widget that draws nothing in a frame (an image whose picture went)
// keeps no pointer to the thing it drew into the frame before: that thing
// is freed with its frame, and a new one may take its place.
TEST_F(Pass, AWidgetThatDrawsNothingHoldsNoThingOfTheLastFrame) {
    HandlerWidget& image = add("M.img");
    TThingStruc struc;
    struc.Owner = &things;
    TThing drawn(struc);
    image.OnDraw = [&](HandlerWidget& self) { self.Thing = &drawn; };
    widgets.DrawAll(things);
    EXPECT_EQ(image.Thing, &drawn);
    image.OnDraw = nullptr;
    widgets.DrawAll(things);
    EXPECT_EQ(image.Thing, nullptr);
}

// A window that drops its markers from a marker's click and lays them out
// again in the same pass: the look-up never hands back a widget waiting to
// go (it makes a fresh one), the clicked widget stays whole until the pass
// ends, and a later sort does not bring the waiting one back.
TEST_F(Pass, ARemovedWidgetLeavesTheNameIndexAtOnce) {
    HandlerWidget& marker = add("Map.Img1");
    HandlerWidget* fresh = nullptr;
    bool foundDuring = true;
    marker.OnDraw = [&](HandlerWidget& self) {
        widgets.RemoveComponent(self);
        foundDuring = widgets.FastFind("map.img1") != nullptr;
        auto w = std::make_unique<HandlerWidget>("Map.Img1");
        fresh = w.get();
        w->SetGameState(stMainMenu);
        widgets.AddComponent(std::move(w), false);
        widgets.SortByName();
        // The clicked widget is still readable after its own removal.
        self.Tag = 7;
    };
    widgets.DrawAll(things);
    EXPECT_FALSE(foundDuring);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(widgets.FastFind("Map.Img1"), fresh);
    EXPECT_EQ(widgets.Count(), 1);
    // A form's widgets leave the index at once too.
    auto formPtr = std::make_unique<TOrbMainForm>("Win");
    TOrbMainForm& form = *formPtr;
    widgets.AddComponent(std::move(formPtr));
    HandlerWidget& child = add("x");
    child.SetParent(&form);
    fresh->OnDraw = [&](HandlerWidget&) {
        widgets.RemoveFormComponents(form);
        foundDuring = widgets.FastFind("Win.x") || widgets.FastFind("Win");
    };
    widgets.DrawAll(things);
    EXPECT_FALSE(foundDuring);
    EXPECT_EQ(widgets.Count(), 1);
}

TEST_F(Pass, RemovingAFormLeavesNoLinkToIt) {
    auto formPtr = std::make_unique<TOrbMainForm>("Win");
    TOrbMainForm& form = *formPtr;
    form.FormUID = 3;
    widgets.AddComponent(std::move(formPtr));
    EXPECT_EQ(widgets.GetMainFormByUID(3), &form);
    HandlerWidget& a = add("a");
    HandlerWidget& b = add("b");
    a.SetParent(&form);
    b.SetParent(&form);
    // The form goes alone: its widget keeps no link to it.
    b.OnDraw = [&](HandlerWidget&) { widgets.RemoveComponent(form); };
    widgets.DrawAll(things);
    EXPECT_EQ(widgets.FastFind("Win"), nullptr);
    EXPECT_EQ(widgets.GetMainFormByUID(3), nullptr);
    EXPECT_EQ(a.ParentForm, nullptr);
    EXPECT_EQ(b.ParentForm, nullptr);
    // A form with its widgets.
    auto secondPtr = std::make_unique<TOrbMainForm>("Other");
    TOrbMainForm& second = *secondPtr;
    widgets.AddComponent(std::move(secondPtr));
    a.SetParent(&second);
    widgets.RemoveFormComponents(second);
    EXPECT_EQ(widgets.Count(), 1);
    EXPECT_NE(widgets.FastFind("Win.b"), nullptr);
}

TEST_F(Pass, DrawsOnlyActiveStatesInListOrder) {
    GameStates().LeaveMainMenu();
    GameStates().EnterMilitary();
    GameStates().SetModelDetail(true);
    std::vector<std::string> order;
    // Forms and widgets of two states interleaved by name, and one of a
    // state not entered.
    for (const auto& [name, state] :
         std::vector<std::pair<const char*, uint8_t>>{{"B", stMilitary},
                                                      {"A.x", stModelDetail},
                                                      {"A", stModelDetail},
                                                      {"B.y", stMilitary},
                                                      {"C", stMainMenu},
                                                      {"A.z", stMilitary},
                                                      {"D", stNone}})
        add(name, state).OnDraw = [&](HandlerWidget& w) { order.push_back(w.Name); };
    widgets.DrawAll(things);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "A.x", "A.z", "B", "B.y"}));
    // A widget whose state changes joins its new state's widgets.
    order.clear();
    static_cast<HandlerWidget*>(widgets.FastFind("C"))->SetGameState(stModelDetail);
    widgets.FastFind("B.y")->Hide();
    widgets.DrawAll(things);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "A.x", "A.z", "B", "C"}));
}

TEST_F(Pass, AFailingDrawIsLoggedOnceWhileItRepeats) {
    bool failing = true;
    HandlerWidget& w = add("GUIBroken.lbTitle");
    w.OnDraw = [&](HandlerWidget&) {
        if (failing) throw std::runtime_error("no font");
    };
    const std::string line =
        "TOrbDxComponent.Draw                  Exception caught: no font Class: TOrbDxComponent "
        "Component: GUIBroken.lbTitle";
    const auto count = [&] {
        int n = 0;
        for (const std::string& l : log.lines()) n += l.find(line) != std::string::npos;
        return n;
    };
    for (int frame = 0; frame < 100; ++frame) widgets.DrawAll(things);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(w.Draws, 100);
    EXPECT_EQ(ThingLogRepeats({"TOrbDxComponent.Draw", "Exception caught:", "no font",
                               "Class:", "TOrbDxComponent", "Component:", "GUIBroken.lbTitle"}),
              99);
    // Drawn well once, a new failure is written again.
    failing = false;
    widgets.DrawAll(things);
    failing = true;
    widgets.DrawAll(things);
    EXPECT_EQ(count(), 2);
}

// A graphic button's hover step, as the button kind takes it.
struct HoverButton : TOrbDxComponent {
    using TOrbDxComponent::TOrbDxComponent;
    int32_t ButtonTag = 0;
    bool Hot = false;
    TOrbWidgetKind Kind() const override { return TOrbWidgetKind::GraphicButton; }

protected:
    void DrawKind(TListThings&) override {
        if (Hot) SetOuterHoveredTag(ButtonTag);
    }
};

TEST_F(Pass, TheFormsHoverTagIsResetThenSetByTheButtonUnderTheCursor) {
    auto formPtr = std::make_unique<TOrbMainForm>("GUIBar");
    TOrbMainForm& form = *formPtr;
    form.SetGameState(stMainMenu);
    widgets.AddComponent(std::move(formPtr));
    auto button = std::make_unique<HoverButton>("btnGo");
    HoverButton& b = *button;
    b.ButtonTag = 5;
    b.SetGameState(stMainMenu);
    b.SetParent(&form);
    widgets.AddComponent(std::move(button));
    b.Hot = true;
    widgets.DrawAll(things);
    EXPECT_EQ(form.HoveredTag, 5);
    b.Hot = false;
    widgets.DrawAll(things);
    EXPECT_EQ(form.HoveredTag, -1);
}

// ---------------------------------------------------------------------------
// The widget base

TEST(WidgetBase, ParsesAnchorsAndEditBoxTypesWithCase) {
    EXPECT_EQ(ParseAnchor("aaTopRight"), aaTopRight);
    EXPECT_EQ(ParseAnchor("aaDownRight"), aaDownRight);
    EXPECT_EQ(ParseAnchor("aatopright"), aaTopLeft);
    EXPECT_EQ(ParseAnchor(""), aaTopLeft);
    EXPECT_EQ(ParseEditBoxType("edtPassword"), 1);
    EXPECT_EQ(ParseEditBoxType("edtEmail"), 2);
    EXPECT_EQ(ParseEditBoxType("EDTEMAIL"), 0);
    EXPECT_EQ(ExtractClassKey("object lbTitle :  'TOrbLabelD' "), "TOrbLabelD");
    EXPECT_EQ(FormVariantWidth(1151), 1024);
    EXPECT_EQ(FormVariantWidth(1152), 1152);
}

struct Position : ::testing::Test {
    orbtest::LogCapture log;
    orbtest::TempDir dir;
    TFrontEnd& fe = CreateFrontEnd(dir.path(), 1280, 1024);
    TOrbMainForm form{"GUIWin"};
    TOrbDxComponent w{"w"};
    Position() {
        form.Width = 1024;
        form.Height = 768;
        w.Width = 100;
        w.Height = 50;
        w.SetParent(&form);
    }
};

TEST_F(Position, PlacesTheNineAnchorsWithAndWithoutDesignSize) {
    struct Case {
        TOrbAnchor anchor;
        int32_t x, y;              // Left 10, Top 20, no design size
        int32_t designX, designY;  // Left 700, Top 500, design 800 x 600
    } cases[] = {
        {aaTopLeft, 10, 20, 700, 500},         {aaTopCenter, 472, 20, 1162, 500},
        {aaTopRight, 914, 20, 824, 500},       {aaCenterLeft, 10, 379, 700, 859},
        {aaCenterCenter, 472, 379, 1162, 859}, {aaCenterRight, 914, 379, 824, 859},
        {aaDownLeft, 10, 698, 700, 618},       {aaDownCenter, 472, 698, 1162, 618},
        {aaDownRight, 914, 698, 824, 618},
    };
    for (const Case& c : cases) {
        w.Anchor = c.anchor;
        form.DesignWidth = form.DesignHeight = 0;
        w.Left = 10;
        w.Top = 20;
        w.UpdatePosition();
        EXPECT_EQ(w.AbsX, c.x) << int(c.anchor);
        EXPECT_EQ(w.AbsY, c.y) << int(c.anchor);
        form.DesignWidth = 800;
        form.DesignHeight = 600;
        w.Left = 700;
        w.Top = 500;
        w.UpdatePosition();
        EXPECT_EQ(w.AbsX, c.designX) << int(c.anchor);
        EXPECT_EQ(w.AbsY, c.designY) << int(c.anchor);
    }
}

TEST_F(Position, MeasuresWithTheScreenAndTheFormsPlace) {
    // A form wider than the screen is measured with the screen.
    form.Width = 2000;
    w.Anchor = aaTopRight;
    w.Left = 10;
    w.UpdatePosition();
    EXPECT_EQ(w.AbsX, 1280 - 100 - 10);
    // A level offset makes the position absolute: the form's place is added.
    form.AbsX = 30;
    form.AbsY = 40;
    w.LevelOffset = 1;
    w.Anchor = aaTopLeft;
    w.Top = 5;
    w.UpdatePosition();
    EXPECT_EQ(w.AbsX, 40);
    EXPECT_EQ(w.AbsY, 45);
    // An anchor outside the nine stays put frame after frame.
    w.Anchor = static_cast<TOrbAnchor>(12);
    for (int frame = 0; frame < 3; ++frame) w.UpdatePosition();
    EXPECT_EQ(w.AbsX, 40);
    EXPECT_EQ(w.AbsY, 45);
    // Without a form the widget is placed on the screen.
    TOrbDxComponent alone("alone");
    alone.Anchor = aaDownRight;
    alone.Width = alone.Height = 10;
    alone.UpdatePosition();
    EXPECT_EQ(alone.AbsX, 1280 - 10);
    EXPECT_EQ(alone.AbsY, 1024 - 10);
}

// A plain hint marks its figures; a raw hint (the list rows' hints) is rich
// text: its codes colour its runs, never show as text, and the old box is
// as wide as what is drawn.
TEST(WidgetBase, ARawHintIsDrawnAsRichTextInTheOldTooltip) {
    widgettest::WidgetWorld world;
    Settings().ToolTipDelay = 0;
    const uint32_t red = MakeColor(200, 40, 40, 255);
    const std::string rich = "@color=200|40|40|255@Tolls@color=coltooltip@ 12 a day";
    struct Case {
        bool raw;
        std::string hint;
        std::vector<std::string> drawn;
    } cases[] = {
        {false, "Tolls @12 a day", {"Tolls ", "12", " a day"}},  // the figure in its own colour
        {true, rich, {"Tolls", " 12 a day"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        world.newFrame();
        TOrbDxComponent w("w");
        w.RawHint = c.raw;
        w.ShowHintTooltip(*world.things, c.hint);
        const auto drawn = world.drawnTexts();
        EXPECT_EQ(world.texts(drawn), c.drawn);
        if (!c.raw) continue;
        EXPECT_EQ(drawn[0].Colour, red);
        EXPECT_EQ(drawn[1].Colour, Settings().colToolTip);
        EXPECT_EQ(
            world.things->Marks.ToolTipWidth,
            GetTextWidth("Tolls", ToolTipFontID) + GetTextWidth(" 12 a day", ToolTipFontID) + 15);
    }
    // A long raw hint is wrapped at blanks, its codes kept on their runs.
    world.newFrame();
    TOrbDxComponent w("w");
    w.RawHint = true;
    std::string longHint = "@color=200|40|40|255@";
    for (int i = 0; i < 40; ++i) longHint += "toll ";
    w.ShowHintTooltip(*world.things, longHint);
    std::set<int32_t> rows;
    for (const auto& d : world.drawnTexts()) {
        rows.insert(d.Y);
        EXPECT_EQ(d.Colour, red);
        EXPECT_EQ(d.Text.find('@'), std::string::npos);
    }
    EXPECT_GT(rows.size(), 1u);
}

TEST(WidgetBase, SplitsHintsIntoTitleAndText) {
    orbtest::LogCapture log;
    TFileParser::AddParseVar("strHintDepot", "Depot|Supplies stored here");
    struct Case {
        const char* text;
        bool raw;
        const char* title;
        const char* body;
    } cases[] = {
        {"Title|Body", false, "Title", "Body"},
        {"Only a title", false, "Only a title", ""},
        {"One|Two|Three", false, "One", "Two"},
        {"$strHintDepot", false, "Depot", "Supplies stored here"},
        {"Title|Body", true, "Title|Body", "kept"},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        TOrbDxComponent w("w");
        w.HintText = "kept";
        w.RawHint = c.raw;
        w.SetHint(c.text);
        EXPECT_EQ(w.HintTitle, c.title) << c.text;
        EXPECT_EQ(w.HintText, c.body) << c.text;
    }
}

TEST(WidgetBase, SetParentPrefixesTheFormsNameOnce) {
    TOrbMainForm form("GUIHistory");
    struct Case {
        const char* name;
        const char* named;
    } cases[] = {
        {"lbTitle", "GUIHistory.lbTitle"},
        {"GUIHistory.lbTitle", "GUIHistory.lbTitle"},
        {"lbGUIHistoryTail", "lbGUIHistoryTail"},                 // holds the name anywhere
        {"guihistory.lbTitle", "GUIHistory.guihistory.lbTitle"},  // compared with case
    };
    for (const Case& c : cases) {
        TOrbDxComponent w(c.name);
        w.SetParent(&form);
        EXPECT_EQ(w.Name, c.named);
        EXPECT_EQ(w.ParentForm, &form);
    }
    TOrbDxComponent w("lbTitle");
    w.SetParent(nullptr);
    EXPECT_EQ(w.Name, "lbTitle");
    EXPECT_EQ(w.ParentForm, nullptr);
}

TEST(WidgetBase, ScriptStatesAndHiding) {
    TOrbMainForm form("F");
    TOrbDxComponent w("F.w");
    w.SetScriptHidden(true);
    EXPECT_FALSE(w.Visible);
    // Released, the widget shows again; an unchanged flag changes nothing.
    w.SetScriptHidden(false);
    EXPECT_TRUE(w.Visible);
    w.Hide();
    w.SetScriptHidden(false);
    EXPECT_FALSE(w.Visible);
    // Only graphic buttons take a script's disabled state.
    w.SetDisabled(true);
    EXPECT_FALSE(w.ScriptDisabled);
}

}  // namespace
