// The file picker's lines: what each mode lists, the order marks, the
// player's order files kept whatever they hold, and a steady picker that
// reads no file.
#include <chrono>
#include <filesystem>

#include "export/ScreenWorld.h"
#include "foundation/UGlobVar.h"
#include "foundation/UOrbZip.h"
#include "game/RecordingFront.h"
#include "game/UGameFileCache.h"
#include "host/UReplay.h"
#include "platform/Files.h"
#include "shell/UGameSimFlows.h"
#include "shell/UGameStates.h"

namespace {

using namespace TGameSimExport;

constexpr int32_t filePickUID = 50110;

// A game or scenario text of 120 lines: the faction UID on line 1, the
// current and last turns on lines 2 and 3, the title on line 5, the start
// turn on line 18.
std::string gameText(const std::string& title, int32_t turn, const std::string& side1 = "0",
                     const std::string& side2 = "0") {
    std::string text;
    for (int i = 0; i < 120; ++i) {
        std::string line = "0";
        if (i == 2) line = std::to_string(turn);
        if (i == 3) line = "40";
        if (i == 5) line = title;
        if (i == 6) line = "A march through the reeds";
        if (i == 7) line = side1;
        if (i == 8) line = side2;
        if (i == 18) line = "1";
        text += line + "\r\n";
    }
    return text;
}

std::string orderText(int lines, int32_t turn) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += (i == 16 ? std::to_string(turn) : "1") + "\r\n";
    return text;
}

struct FilePicker : exporttest::ScreenWorld {
    orbtest::TempDir tmp;
    TFrontEndDef* def = nullptr;
    int32_t frameCount = 0;

    FilePicker() {
        GlobVar().SavesPath = tmp / "Saves";
        GlobVar().ScensPath = tmp / "Scens";
        sim.BindSysObjects();
        sim.SeeAIFiles = 1;
        def = &screen("FILEPICK", filePickUID, 100, 100,
                      {{0, 0}, {0, 20}, {0, 40}, {0, 60}, {0, 80}, {0, 100}},
                      {{500, 100}, {40, 20}, {10, 10}, {600, 300}});
        def->Capacity = 6;
        GameStates().ToState(stFilePick);
    }
    void pick(const char* mode, int32_t fileMode) {
        def->CallerFlow = mode;
        sim.FileMode = fileMode;
    }
    // One frame of the step, the frame counter moving on.
    void step() {
        view.FrameCount = frameCount++;
        things.Clear();
        ExportFilesList(frame);
    }
    std::string save(const std::string& rel, const std::string& title, int32_t turn) {
        return tmp.write("Saves/" + rel, gameText(title, turn));
    }
    const TGameSim::TFileRow& row(int i) const { return sim.FileRows[static_cast<size_t>(i)]; }
};

TEST_F(FilePicker, SavedGamesAreListedWithTheirOrderMarksAndNoOrderFileIsDeleted) {
    const std::string alpha = save("Alpha/Alpha~KSH.trn", "Alpha", 3);
    tmp.write("Saves/Alpha/Alpha~KSH.ord", orderText(17, 3));
    save("Alpha/Backup1/Alpha~KSH.trn", "Old alpha", 2);
    save("Beta/Beta~ORV.trn", "Beta", 5);
    const std::string betaOrders = tmp.write("Saves/Beta/Beta~ORV.ord", orderText(16, 5));
    save("Gamma/Gamma~TAM.trn", "Gamma", 7);
    // A zipped order file cut in half.
    const std::string plain = tmp.write("orders.txt", orderText(20, 7));
    const std::string gammaOrders = tmp / "Saves/Gamma/Gamma~TAM.ord";
    ASSERT_TRUE(AddToZip(plain, gammaOrders, ArchivePassword, false));
    std::string zipped;
    plat::readFile(gammaOrders, zipped);
    plat::writeFile(gammaOrders, zipped.substr(0, zipped.size() / 2));
    save("Zeta/Zeta~KSH.trn", "Zeta", 9);
    tmp.write("Saves/Zeta/Short~KSH.trn", "too short\r\n");

    pick("LoadGame", 1);
    step();
    ASSERT_EQ(def->ItemCount, 4);
    const char* names[] = {"Alpha", "Beta", "Gamma", "Zeta"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(row(i).Text.find(std::string(" - ") + names[i] + " - ("), std::string::npos)
            << row(i).Text;
        EXPECT_EQ(row(i).Flag1, i == 0) << names[i];
    }
    EXPECT_EQ(plat::canonicalPath(row(0).Path), plat::canonicalPath(alpha));
    EXPECT_EQ(row(0).Text.rfind("KSH - Alpha", 0), 0u) << row(0).Text;
    EXPECT_TRUE(row(4).Path.empty());
    // The bad order files are kept, and nothing is unpacked beside them.
    EXPECT_TRUE(plat::fileExists(betaOrders));
    EXPECT_TRUE(plat::fileExists(gammaOrders));
    EXPECT_FALSE(plat::fileExists(tmp / "Saves/Gamma/Gamma~TAM.tmp"));
    // The marked line draws the attach picture, its text 8 pixels right.
    bool attach = false;
    for (int i = 0; i < things.Count(); ++i)
        if (things.GetThing(i)->GetUID() == sim.FileRowUIDs[0])
            attach = things.GetThing(i)->GetBitmap() == "FilePicker Line attach.bmp";
    EXPECT_TRUE(attach);

    // Steady frames, through two re-lists: no file is opened.
    const int64_t opens = plat::fileCallCounts().Opens;
    for (int i = 0; i < 45; ++i) step();
    EXPECT_EQ(plat::fileCallCounts().Opens, opens);

    // The orders of Beta's turn arrive: the next re-list marks its line.
    plat::writeFile(betaOrders, orderText(17, 5));
    while (frameCount % 20 != 0) step();
    step();
    EXPECT_TRUE(row(1).Flag1);
    EXPECT_FALSE(row(2).Flag1);
}

TEST_F(FilePicker, AModeSwitchRebuildsAtOnceAndSysNFSListsHostFiles) {
    tmp.write("Scens/Reed Marsh.scn", gameText("Reed Marsh", 1));
    save("Alpha/Alpha~KSH.trn", "Alpha", 3);
    save("Alpha/Alpha.hst", "Alpha host", 3);
    pick("LoadGame", 1);
    step();
    ASSERT_EQ(def->ItemCount, 1);
    // Frame 1: not a re-list frame, yet the new mode lists at once.
    pick("NewGame", 0);
    step();
    ASSERT_EQ(def->ItemCount, 1);
    EXPECT_EQ(row(0).Text, "1. Reed Marsh");
    Settings().sysNFS = true;
    pick("LoadGame", 1);
    step();
    ASSERT_EQ(def->ItemCount, 1);
    EXPECT_EQ(row(0).Text.rfind("1. Alpha host, ", 0), 0u) << row(0).Text;
}

// The picker's two file toggles, pressed as its buttons: the lines are
// there again at the next frame, whether the toggle changes the list or not.
TEST_F(FilePicker, TheFileTogglesKeepTheLinesShown) {
    struct TToggleFront final : orbtest::RecordingFront {
        std::string Action;
        std::string ButtonAction(int32_t) override { return Action; }
    };
    auto owned = std::make_unique<TToggleFront>();
    TToggleFront& front = *owned;
    InstallFrontService(std::move(owned));
    GlobVar().SettingsPath = tmp / "Settings/";
    save("Alpha/Alpha~KSH.trn", "Alpha", 3);
    pick("LoadGame", 1);
    step();
    ASSERT_EQ(def->ItemCount, 1);
    // The fixture's game reads as the computer's: it is listed while the
    // computer's files are shown.
    for (const char* action : {"SeeTutoFiles", "SeeAIFiles", "SeeAIFiles", "SeeTutoFiles"}) {
        SCOPED_TRACE(action);
        front.Action = action;
        DispatchEvent(sim, 1900000);
        step();
        const bool listed = sim.SeeAIFiles != 0;
        EXPECT_EQ(def->ItemCount, listed ? 1 : 0);
        EXPECT_EQ(row(0).Text.find(" - Alpha - (") != std::string::npos, listed) << row(0).Text;
        EXPECT_EQ(row(0).Path.empty(), !listed);
    }
    InstallFrontService(nullptr);
}

TEST_F(FilePicker, TheLineUnderTheMouseIsDescribed) {
    tmp.write("Scens/A Two Sides.scn", gameText("Two sides", 1, "KSH|ORV", "TAM"));
    tmp.write("Scens/B One Picture.scn", gameText("One picture", 1, "", "scen_side.png"));
    pick("NewGame", 0);
    step();
    ASSERT_EQ(def->ItemCount, 2);
    struct Case {
        int row;
        const char* title;
        bool pictureAtPoint3;
    };
    for (const Case& c : {Case{0, "Two sides", false}, Case{1, "One picture", true}}) {
        sim.MouseOverUID = sim.FileRowUIDs[c.row];
        step();
        const TThing& picker = *shown(filePickUID);
        bool title = false, picture = false;
        for (const exporttest::TextSeen& t : texts(picker)) title = title || t.Text == c.title;
        for (int i = 0; i < picker.Slaves.Count(); ++i) {
            const TSlaveThing& slave = *picker.Slaves.Get(i);
            picture = picture || (slave.Name == "scen_side.png" && slave.X == 600);
        }
        EXPECT_TRUE(title) << c.title;
        EXPECT_EQ(picture, c.pictureAtPoint3) << c.title;
        EXPECT_TRUE(frameShows("A march through the reeds")) << c.title;
        // The hovered line is red.
        for (int i = 0; i < things.Count(); ++i)
            if (things.GetThing(i)->GetUID() == sim.FileRowUIDs[c.row]) {
                EXPECT_EQ(texts(*things.GetThing(i)).back().Color, MakeColor(255, 0, 0, 255));
            }
    }
}

TEST_F(FilePicker, ReplayHeadersAreReadAgainWithoutGrowing) {
    for (const char* name : {"One", "Two", "Three"}) {
        TReplay replay(nullptr);
        replay.Infos.Valid = true;
        replay.Infos.Scenario = std::string("Scenario ") + name;
        replay.Infos.Turn = 4;
        std::filesystem::create_directories(tmp / "Saves/Game");
        ASSERT_TRUE(replay.Save(tmp / ("Saves/Game/" + std::string(name) + ".rpl")));
    }
    tmp.write("Saves/Game/Broken.rpl", "no replay");
    pick("Replay", 1);
    for (int i = 0; i < 61; ++i) step();
    ASSERT_EQ(def->ItemCount, 3);
    // Listed in name order: One, Three, Two.
    EXPECT_NE(row(0).Text.find("Scenario One"), std::string::npos) << row(0).Text;
    EXPECT_NE(row(1).Text.find("Scenario Three"), std::string::npos);
    EXPECT_NE(row(2).Text.find("Scenario Two"), std::string::npos);
    EXPECT_TRUE(row(3).Path.empty());
}

TEST_F(FilePicker, WithoutItsScreenThePickerLogsOnceAndGoesOn) {
    screens.Clear();
    for (int i = 0; i < 5; ++i) step();
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_NE(log.problems()[0].find("Target front end definition not found"), std::string::npos);
    EXPECT_EQ(log.problems()[0].find("[Critical ]"), std::string::npos);
}

}  // namespace
