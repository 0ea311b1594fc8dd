// The demo game loaded in process for the Keshan player, with a front end
// of 1920 x 1080 whose widget list holds the demo module's forms, a font
// table of one measured entry, the new windows switched on, the recording
// front-end seam and an empty window registry the test fills.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "game/GameWorld.h"
#include "game/UFrontService.h"
#include "gui/DemoFrontEnd.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UOrbFonts.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"

namespace guitest {

class DemoPanelsWorld : public gametest::GameWorld, protected DemoWidgets {
protected:
    DemoPanelsWorld() {
        EXPECT_TRUE(load(demoSave()));
        player = game->PlayerFaction;
        EXPECT_NE(player, nullptr);
        windows = &MakeDemoFrontEnd(view, 1920, 1080);
        log.clear();
    }
    ~DemoPanelsWorld() override { FreeDemoFrontEnd(); }

    // The window of the class, made the way the registry makes it.
    template <class T>
    T& window(std::unique_ptr<TGUIWindow> TOrbComponentManager::*field) {
        if (!(windows->*field)) windows->*field = std::make_unique<T>();
        return static_cast<T&>(*(windows->*field));
    }

    int lines(const std::string& text) const { return log.count(text); }

    TRenderInfos view;
    TOrbComponentManager* windows = nullptr;
    TFaction* player = nullptr;
};

}  // namespace guitest
