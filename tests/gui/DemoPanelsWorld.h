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

class DemoPanelsWorld : public gametest::GameWorld {
protected:
    DemoPanelsWorld() {
        EXPECT_TRUE(load(demoSave()));
        player = game->PlayerFaction;
        EXPECT_NE(player, nullptr);
        plat::GlobalSlot<TFrontEnd>() = std::make_unique<TFrontEnd>(1920, 1080);
        view.Width = 1920;
        view.Height = 1080;
        FrontEnd()->View = &view;
        CreateOrbFonts("", "");
        OrbFonts()->Add(std::make_unique<TOrbFont>());
        FrontEnd()->Components->LoadFolder(std::string(ORB_MODULES_DIR) + "/Zyv/FrontEnd", 1920,
                                           1080);
        Settings().inoUseNewWindowsCW = true;
        windows = &CreateOrbComponents();
        InstallFrontService(nullptr);
        log.clear();
    }
    ~DemoPanelsWorld() override {
        FreeOrbComponents();
        FreeOrbFonts();
        plat::GlobalSlot<TFrontEnd>().reset();
    }

    // The window of the class, made the way the registry makes it.
    template <class T>
    T& window(std::unique_ptr<TGUIWindow> TOrbComponentManager::*field) {
        if (!(windows->*field)) windows->*field = std::make_unique<T>();
        return static_cast<T&>(*(windows->*field));
    }

    template <class T = TOrbDxComponent>
    static T& widget(const std::string& name) {
        auto* w = dynamic_cast<T*>(FrontEnd()->Components->FastFind(name));
        if (!w) throw std::runtime_error("no widget " + name);
        return *w;
    }
    static TOrbGraphicButton& button(const std::string& name) {
        return widget<TOrbGraphicButton>(name);
    }
    static TOrbLabel& label(const std::string& name) { return widget<TOrbLabel>(name); }
    static TOrbImage& image(const std::string& name) { return widget<TOrbImage>(name); }
    static TOrbMainForm& form(const std::string& name) { return widget<TOrbMainForm>(name); }
    // Removes a control, as a form file without it would.
    static void drop(const std::string& name) {
        FrontEnd()->Components->RemoveComponent(widget(name));
    }
    int lines(const std::string& text) const {
        int n = 0;
        for (const auto& l : log.lines()) n += l.find(text) != std::string::npos;
        return n;
    }

    TRenderInfos view;
    TOrbComponentManager* windows = nullptr;
    TFaction* player = nullptr;
};

}  // namespace guitest
