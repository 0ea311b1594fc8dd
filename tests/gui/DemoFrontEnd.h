// The demo module's forms in a front end of a size, with the fonts and the
// empty window registry the in-process window tests fill, and the look-ups
// of their widgets by name.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "game/UFrontService.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UOrbFonts.h"
#include "support/TestPaths.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"

namespace guitest {

// Makes the front end with the demo's forms at the size, the new windows
// switched on, fonts "0" to fonts - 1 (each 6 pixels a character), the
// recording front-end seam and an empty registry; view must outlive it.
inline TOrbComponentManager& MakeDemoFrontEnd(TRenderInfos& view, int32_t width, int32_t height,
                                              int32_t fonts = 1) {
    plat::GlobalSlot<TFrontEnd>() = std::make_unique<TFrontEnd>(width, height);
    view.Width = width;
    view.Height = height;
    FrontEnd()->View = &view;
    CreateOrbFonts("", "");
    for (int32_t f = 0; f < fonts; ++f) OrbFonts()->Add(std::make_unique<TOrbFont>());
    FrontEnd()->Components->LoadFolder(std::string(ORB_MODULES_DIR) + "/Zyv/FrontEnd", width,
                                       height);
    Settings().inoUseNewWindowsCW = true;
    TOrbComponentManager& windows = CreateOrbComponents();
    InstallFrontService(nullptr);
    return windows;
}

// The windows first, the front end last.
inline void FreeDemoFrontEnd() {
    FreeOrbComponents();
    FreeOrbFonts();
    plat::GlobalSlot<TFrontEnd>().reset();
}

// The widgets of the loaded forms by name; a missing one fails the test.
struct DemoWidgets {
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
};

}  // namespace guitest
