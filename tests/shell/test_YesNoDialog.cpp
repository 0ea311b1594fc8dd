// The yes/no dialog's OK by the question it was opened for: the states
// without a question, the quit, the restore of a saved game, the
// computer's take-over and the information without buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UGlobVar.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "platform/Files.h"
#include "platform/Trash.h"
#include "settings/USettings.h"
#include "shell/UGameSimFlows.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The question's purpose kept as the state set keeps it; every call as
// one line.
struct TQuestionFront final : TFrontService {
    uint8_t Purpose = 0;
    std::vector<std::string> Calls;
    bool IsState(int32_t) override { return false; }
    void ToState(int32_t state) override { Calls.push_back("ToState " + std::to_string(state)); }
    void OutState(int32_t state) override { Calls.push_back("OutState " + std::to_string(state)); }
    void SetYesNoPurpose(uint8_t purpose) override { Purpose = purpose; }
    uint8_t YesNoPurpose() override { return Purpose; }
    int32_t ScreenUID(const std::string&) override { return -1; }
    int32_t ButtonUID(const std::string&, const std::string&) override { return -1; }
    std::string ButtonHint(const std::string&, const std::string&) override { return ""; }
    void PlaySound(const std::string&) override {}
    void StatusLine(const std::string&, int32_t) override {}
    bool RefreshWindow(const std::string&) override { return false; }
    std::string ButtonAction(int32_t) override { return ""; }
    bool CancelScreenOf(int32_t) override { return false; }
    void ResetScrollPositions() override {}
    void ThreadTimerEnabled(bool, int32_t) override {}
    void EndProgram() override { Calls.push_back("EndProgram"); }
};

void putFile(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::string fileText(const std::string& path) {
    std::string data;
    plat::readFile(path, data);
    return data;
}

struct Question {
    orbtest::LogCapture log;
    orbtest::TempDir tmp;
    TGameSim& game = CreateGameSim();
    TQuestionFront* front = nullptr;
    Question() {
        auto owned = std::make_unique<TQuestionFront>();
        front = owned.get();
        InstallFrontService(std::move(owned));
    }
    ~Question() { InstallFrontService(nullptr); }
    std::vector<std::string> answer(uint8_t purpose) {
        front->Calls.clear();
        front->Purpose = purpose;
        OnYesNoDialogValidate(game);
        return front->Calls;
    }
};

using Calls = std::vector<std::string>;

TEST(YesNoDialog, EachPurposeDoesItsOwnWork) {
    Question q;
    // Without a question the dialog only closes, logged.
    EXPECT_EQ(q.answer(0), Calls{"OutState 18"});
    EXPECT_TRUE(q.log.contains("YesNo Dialog visible, but in uninvoked state"));
    EXPECT_EQ(q.answer(1), Calls{"OutState 18"});
    EXPECT_TRUE(q.log.contains("YesNo Dialog visible, but in unknown state"));
    EXPECT_EQ(q.answer(2), Calls{"EndProgram"});
    // Information: its OK does nothing.
    EXPECT_TRUE(q.answer(12).empty());
    // The take-over agreed and the question closed; with no game loaded
    // the turn cannot end.
    EXPECT_EQ(q.answer(7), Calls{"OutState 18"});
    EXPECT_TRUE(q.game.AITakeOverAgreed);
}

TEST(YesNoDialog, TheRestoreQuestionRestoresTheRowsGameOnly) {
    Question q;
    GlobVar().SavesPath = q.tmp / "Saves";
    GlobVar().MPSavesPath = q.tmp / "MPSaves";
    GlobVar().BackupFolderName = "\\Backup";
    GlobVar().ProgramPath = q.tmp / "prog/";
    plat::setHomeTrashFolder(q.tmp / "Trash");
    const std::string fen = q.tmp / "Saves/Fen/";
    putFile(fen + "Fen.hst", "host of turn 4");
    putFile(fen + "Backup1/Fen.hst", "host of turn 3");
    q.game.FileRowPaths[3] = fen + "Fen.hst";
    q.game.FileMode = 2;

    q.game.EditTarget = -1;
    EXPECT_EQ(q.answer(6), Calls{"OutState 18"});
    EXPECT_EQ(fileText(fen + "Fen.hst"), "host of turn 4");
    q.game.EditTarget = 3;
    // The folder tool closes the name entry as it ends.
    EXPECT_EQ(q.answer(6), (Calls{"OutState 19", "OutState 18"}));
    EXPECT_EQ(fileText(fen + "Fen.hst"), "host of turn 3");
    EXPECT_FALSE(fs::exists(fen + "Backup1"));
}

}  // namespace
