// The look of each screen button by its action, over screens read from
// files as the window reads them.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>

#include "foundation/UFileParser.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "shell/UButtonDef.h"
#include "shell/UFrontEnd.h"
#include "support/TestSupport.h"

namespace {

// A screen with a button place for each of its buttons and no element
// places (a capacity needs one per item; the test sets it after reading).
std::string stateScreen(int32_t uid, int32_t buttons) {
    std::string text = "UID = " + std::to_string(uid) +
                       "\r\nBitmap = Back.png\r\nx = 0\r\ny = 0\r\nz = 100\r\nCapacity = 0\r\n";
    for (int32_t i = 1; i <= buttons; ++i) text += "Btn" + std::to_string(i) + " = b|0|0\r\n";
    return text;
}

std::string stateButton(const std::string& action) {
    return "{ButtonDef}\r\nImage = BtnA.png\r\nUpAction = " + action + "\r\n{/ButtonDef}\r\n";
}

const char* const actions[] = {
    "ScrollLeft",   "ScrollRight",      "SeeAIFiles",       "ToFilter3",
    "ToFilter4",    "InternetGame",     "PolMiniMapClick",  "MiniMapClick",
    "SeeTutoFiles", "ChangeOptionTab2", "XChangeOptionTab", "QuitGame",
};

struct ButtonStates : ::testing::Test {
    orbtest::LogCapture log;
    orbtest::TempDir dir;
    TGameSim& sim = CreateGameSim();
    TFrontEnd* fe = nullptr;
    TFrontEndDef* ledger = nullptr;
    TFrontEndDef* picker = nullptr;
    std::map<std::string, int32_t> uid;  // by action, on the ledger screen

    ButtonStates() {
        TFileParser::ForceReload() = true;
        MediaService().GetMediaInfo = [](const std::string&, bool) {
            static const int entry = 0;
            return reinterpret_cast<const TMediaInfo*>(&entry);
        };
        // A screen takes its background picture's size.
        MediaService().GetImageWidth = [](const std::string&) { return 200; };
        MediaService().GetImageHeight = [](const std::string&) { return 100; };
        std::string buttons;
        for (const char* a : actions) buttons += stateButton(a);
        dir.write("FrontEnd/Ledger.fte",
                  stateScreen(50020, static_cast<int32_t>(std::size(actions))) + buttons);
        dir.write("FrontEnd/FilePick.fte", stateScreen(50021, 0));
        TListButtons& list = CreateListButtons(dir / "FrontEnd", 1024, 768);
        fe = &CreateFrontEnd(dir / "FrontEnd", 1024, 768);
        ledger = fe->GetFEDByUID(50020, false);
        picker = fe->GetFEDByUID(50021, false);
        if (ledger) ledger->Capacity = 8;  // 8 items shown at a time
        for (int32_t i = 0; i < list.Count(); ++i)
            uid[list.Items(i)->UpAction] = list.Items(i)->UID;
        log.clear();
        // The ledger's scroll buttons show on the forces list only.
        sim.LedgerPage = Settings().ledForcesList;
    }
    ~ButtonStates() override {
        TFileParser::ForceReload() = false;
        FreeFrontEnd();
        FreeListButtons();
        MediaService() = TMediaService{};
    }
    int32_t state(const std::string& action) { return GetButtonState(uid.at(action)); }
};

TEST_F(ButtonStates, EachActionsRule) {
    ASSERT_TRUE(ledger && picker);
    ASSERT_EQ(uid.size(), std::size(actions));
    sim.MapFilter = 3;
    sim.OptionsTab = 2;
    picker->CallerFlow = "LoadGame";
    ledger->ItemCount = 20;
    ledger->ScrollPos = 4;
    struct Case {
        const char* action;
        int32_t expected;
    };
    const Case cases[] = {
        {"ScrollLeft", bsNormal},       {"ScrollRight", bsNormal},
        {"SeeAIFiles", bsNormal},       {"ToFilter3", bsPressed},
        {"ToFilter4", bsNormal},        {"InternetGame", bsHidden},
        {"PolMiniMapClick", bsHidden},  {"MiniMapClick", bsNormal},
        {"SeeTutoFiles", bsPressed},    {"ChangeOptionTab2", bsPressed},
        {"XChangeOptionTab", bsNormal}, {"QuitGame", bsNormal},
    };
    for (const Case& c : cases) EXPECT_EQ(state(c.action), c.expected) << c.action;

    // Filters 5 and 6 swap the two minimap buttons; pickers and option
    // tabs follow their fields.
    sim.MapFilter = 5;
    EXPECT_EQ(state("PolMiniMapClick"), bsNormal);
    EXPECT_EQ(state("MiniMapClick"), bsHidden);
    EXPECT_EQ(state("ToFilter3"), bsNormal);
    sim.SeeAIFiles = 1;
    EXPECT_EQ(state("SeeAIFiles"), bsPressed);
    picker->CallerFlow = "NewGame";
    EXPECT_EQ(state("SeeAIFiles"), bsHidden);
    ledger->CallerFlow = "Replay";
    EXPECT_EQ(state("SeeTutoFiles"), bsHidden);
    sim.OptionsTab = 1;
    EXPECT_EQ(state("ChangeOptionTab2"), bsNormal);

    // Another page of the ledger hides its scroll buttons.
    sim.LedgerPage = Settings().ledForcesList + 1;
    EXPECT_EQ(state("ScrollLeft"), bsHidden);
    EXPECT_EQ(state("ScrollRight"), bsHidden);
    sim.LedgerPage = Settings().ledForcesList;

    // A modal screen of another disables the rest, not the filter shown.
    sim.ModalFrontEndUID = 50021;
    sim.MapFilter = 3;
    EXPECT_EQ(state("QuitGame"), bsDisabled);
    EXPECT_EQ(state("ToFilter3"), bsPressed);
    sim.ModalFrontEndUID = 50020;
    EXPECT_EQ(state("QuitGame"), bsNormal);

    // Under the mouse, and pressed.
    sim.MouseOverUID = uid["QuitGame"];
    EXPECT_EQ(state("QuitGame"), bsHover);
    sim.PressedUID = uid["QuitGame"];
    EXPECT_EQ(state("QuitGame"), bsPressed);
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(ButtonStates, ScrollButtonsDisableAtEitherEnd) {
    ASSERT_NE(ledger, nullptr);
    ledger->ItemCount = 10;  // 8 shown at a time
    struct Case {
        int32_t pos;
        int32_t left, right;
    };
    const Case cases[] = {{0, bsDisabled, bsNormal},
                          {1, bsNormal, bsNormal},
                          {2, bsNormal, bsDisabled},
                          {3, bsNormal, bsDisabled}};
    for (const Case& c : cases) {
        ledger->ScrollPos = c.pos;
        EXPECT_EQ(state("ScrollLeft"), c.left) << c.pos;
        EXPECT_EQ(state("ScrollRight"), c.right) << c.pos;
    }
    // A disabled button stays disabled under the mouse.
    sim.MouseOverUID = uid["ScrollRight"];
    EXPECT_EQ(state("ScrollRight"), bsDisabled);
    // Fewer items than places: nothing to scroll to.
    ledger->ScrollPos = 0;
    ledger->ItemCount = 3;
    EXPECT_EQ(state("ScrollRight"), bsDisabled);
}

TEST_F(ButtonStates, AUIDThatIsNoButtonIsDisabledAndLoggedOnce) {
    for (int frame = 0; frame < 50; ++frame) {
        EXPECT_EQ(GetButtonState(-4), bsDisabled);
        EXPECT_EQ(GetButtonState(uid["QuitGame"] + 1000), bsDisabled);
    }
    const auto problems = log.problems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("Erroneous Button UID"), std::string::npos);
    EXPECT_NE(problems[1].find("Not a Button (UID):"), std::string::npos);
    for (const auto& l : problems) EXPECT_NE(l.find("[Error    ]"), std::string::npos) << l;
}

}  // namespace
