// The yes to the computer's take-over, in each place it is asked: the
// yes/no form only records the agreement and closes; the older yes/no
// screen and the take-over window end the turn again with it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "export/UExportSteps.h"
#include "export/UGameSimExport.h"
#include "gamedb/UFactionDef.h"
#include "gui/DemoFrontEnd.h"
#include "gui/UGUIAITakeOver.h"
#include "host/MiniGame.h"
#include "settings/USettings.h"
#include "shell/UFrontServiceShell.h"
#include "shell/UGameSimFlows.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"

namespace {

// Two factions played by persons; the player is the first, the second sent
// no orders, so the end of the turn asks.
struct TakeOverQuestion {
    orbtest::MiniGame g;
    TRenderInfos view;
    TOrbComponentManager& windows = guitest::MakeDemoFrontEnd(view, 1280, 720);
    TakeOverQuestion() {
        for (int i : {0, 1}) {
            FactionDefs().Get(i)->IsMajor = true;
            g.faction(i)->SetAILevel(0);
        }
        g.game.FileMode = 2;
        g.game.GameFile = g.folder + "/Mini~ORV.trn";
        g.game.PlayerFaction = g.faction(0);
        InstallShellFrontService();
    }
    ~TakeOverQuestion() {
        InstallFrontService(nullptr);
        guitest::FreeDemoFrontEnd();
    }
    TakeOverQuestion(const TakeOverQuestion&) = delete;
    TakeOverQuestion& operator=(const TakeOverQuestion&) = delete;

    void ask() {
        GameStates().SetYesNoDialog(true);
        GameStates().YesNoPurpose = 7;
    }
    // The yes of the yes/no form, as the frame binds it.
    // Without the new windows the end of the turn asks on the yes/no.
    void formYes() {
        Settings().inoUseNewWindowsCW = false;
        Settings().inoNewYesNoDialog = 1;
        TOrbDxComponentList& list = *FrontEnd()->Components;
        list.AddComponent(std::make_unique<TOrbMainForm>("YesNoDialog"));
        auto title = std::make_unique<TOrbLabel>();
        title->Name = "YesNoDialog.Title";
        list.AddComponent(std::move(title));
        list.AddComponent(std::make_unique<TOrbGraphicButton>("YesNoDialog.BtnOk"));
        list.AddComponent(std::make_unique<TOrbGraphicButton>("YesNoDialog.BtnCancel"));
        ask();
        TListThings things("frame");
        TExportFrame frame{g.game, view, things};
        TGameSimExport::ExportYesNoDialog(frame);
        TOrbDxComponent* ok = list.GetComponentByName("YesNoDialog.BtnOk", false);
        ASSERT_TRUE(ok && ok->OnClick);
        ok->OnClick(*ok);
    }
    void screenYes() {
        Settings().inoUseNewWindowsCW = false;
        Settings().inoNewYesNoDialog = 0;
        ask();
        OnYesNoDialogValidate(g.game);
    }
    void windowYes() {
        windows.GUIAITakeOver = std::make_unique<TGUIAITakeOver>();
        GameStates().SetGUIAITakeOver(true);
        static_cast<TGUIAITakeOver&>(*windows.GUIAITakeOver).OnClickAccept();
    }
};

TEST(AITakeOverAnswers, TheFormRecordsTheAgreementTheScreenAndTheWindowEndTheTurnAgain) {
    const struct {
        const char* where;
        void (TakeOverQuestion::*yes)();
        bool endsTheTurn;
    } cases[] = {
        {"the yes/no form", &TakeOverQuestion::formYes, false},
        {"the older yes/no screen", &TakeOverQuestion::screenYes, true},
        {"the take-over window", &TakeOverQuestion::windowYes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        TakeOverQuestion q;
        (q.*c.yes)();
        EXPECT_FALSE(GameStates().IsYesNoDialog());
        EXPECT_FALSE(GameStates().IsGUIAITakeOver());
        EXPECT_EQ(q.g.host->Busy(), c.endsTheTurn);
        // The agreement holds until a turn starts with it.
        EXPECT_EQ(q.g.game.AITakeOverAgreed, !c.endsTheTurn);
    }
}

}  // namespace
