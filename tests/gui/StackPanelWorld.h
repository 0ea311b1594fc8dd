// The demo's forces with a front end whose widget list holds the demo
// module's forms, for the stack panel, the inspector and the
// combined-units window in process: stacks are built by each test, the
// windows put in an empty registry.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "forces/ForcesWorld.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "game/UFrontService.h"
#include "gui/DemoFrontEnd.h"
#include "gui/UGUICombiUnits.h"
#include "gui/UGUIInspector.h"
#include "gui/UGUIStackPanel.h"
#include "platform/Global.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UOrbFonts.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"

namespace guitest {

class StackPanelWorld : public forcestest::ForcesWorld, protected DemoWidgets {
protected:
    explicit StackPanelWorld(int32_t width = 1920, int32_t height = 1080) {
        windows = &MakeDemoFrontEnd(view, width, height);
        game().PlayerFaction = faction(forcestest::Keshan);
        log.clear();
    }
    ~StackPanelWorld() override { FreeDemoFrontEnd(); }

    // The windows, made the way the registry makes them.
    TGUIStackPanel& panel() {
        if (!windows->GUIStackPanel) windows->GUIStackPanel = std::make_unique<TGUIStackPanel>();
        return static_cast<TGUIStackPanel&>(*windows->GUIStackPanel);
    }
    TGUIInspector& inspector() {
        if (!windows->GUIInspector) windows->GUIInspector = std::make_unique<TGUIInspector>();
        return static_cast<TGUIInspector&>(*windows->GUIInspector);
    }
    TGUICombiUnits& combi() {
        if (!windows->GUICombiUnits) windows->GUICombiUnits = std::make_unique<TGUICombiUnits>();
        return static_cast<TGUICombiUnits&>(*windows->GUICombiUnits);
    }

    // A Keshan stack of n line infantry units in the region, selected.
    TGroup* stack(int32_t units, int32_t region = 3, const std::string& name = "Horde") {
        TGroup* g = group(forcestest::Keshan, region, name);
        for (int32_t i = 0; i < units; ++i) {
            TUnit* u = unitOf(g, {forcestest::LineInfantry});
            u->Name = "Unit " + std::to_string(i);
        }
        return g;
    }
    void select(TGroup* g) {
        game().SetSelGroup(g);
        log.clear();
    }

    static int calls(const std::string& prefix) {
        int n = 0;
        for (const std::string& c : HeadlessFrontService()->Calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }
    int lines(const std::string& text) const { return log.count(text); }

    TRenderInfos view;
    TOrbComponentManager* windows = nullptr;
};

}  // namespace guitest
