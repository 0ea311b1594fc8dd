// A small world for the game screen's windows in process: a front end of
// 1024 x 768 whose widget list holds the demo module's forms, a view whose
// mouse the test sets, a font table of one measured entry without a face
// (6 pixels a character, lines 13 high), the game object, the new windows
// switched on and an empty window registry the test fills.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"
#include "game/UGameSim.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UOrbFonts.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbLabel.h"
#include "world/URegionDef.h"

namespace guitest {

struct GuiWorld {
    orbtest::FreshProcess fresh;
    orbtest::LogCapture log;
    TRenderInfos view;
    TGameSim* sim = nullptr;
    TOrbComponentManager* windows = nullptr;

    explicit GuiWorld(int32_t width = 1024, int32_t height = 768) {
        plat::GlobalSlot<TFrontEnd>() = std::make_unique<TFrontEnd>(width, height);
        view.Width = width;
        view.Height = height;
        FrontEnd()->View = &view;
        CreateOrbFonts("", "");
        OrbFonts()->Add(std::make_unique<TOrbFont>());
        FrontEnd()->Components->LoadFolder(std::string(ORB_MODULES_DIR) + "/Zyv/FrontEnd", width,
                                           height);
        Settings().inoUseNewWindowsCW = true;
        sim = &CreateGameSim();
        windows = &CreateOrbComponents();
    }
    ~GuiWorld() {
        FreeOrbComponents();
        FreeGameSim();
        FreeOrbFonts();
        plat::GlobalSlot<TFrontEnd>().reset();
    }

    // The window of the class put in its registry field.
    template <class T>
    T& put(std::unique_ptr<TGUIWindow> TOrbComponentManager::*field) {
        auto made = std::make_unique<T>();
        T& window = *made;
        windows->*field = std::move(made);
        return window;
    }

    static TOrbLabel& label(const std::string& name) {
        auto* w = FrontEnd()->Components->GetComponentByName(name, true);
        EXPECT_NE(w, nullptr) << name;
        return *static_cast<TOrbLabel*>(w);
    }
    static std::string caption(const std::string& name) { return label(name).Caption; }

    // Regions of these names added to the map, region r centred at
    // (100 + 10 r, 200 + 10 r).
    static void regions(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            auto def = std::make_unique<TRegionDef>();
            def->UID = RegionDefs().Count();
            def->Name = name;
            def->XC = 100 + 10 * def->UID;
            def->YC = 200 + 10 * def->UID;
            RegionDefs().Add(std::move(def));
        }
    }

    int countLines(const std::string& text) const { return log.count(text); }
};

}  // namespace guitest
