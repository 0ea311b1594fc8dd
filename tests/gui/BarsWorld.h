// The demo game loaded in process for the player of the Keshan, with a
// front end whose widget list holds only the forms a test lays: each
// control made by code under its full name, as a form file would give it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameWorld.h"
#include "game/UFrontService.h"
#include "platform/Global.h"
#include "shell/UFrontEnd.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"

namespace guitest {

class BarsWorld : public gametest::GameWorld {
protected:
    BarsWorld() {
        EXPECT_TRUE(load(demoSave()));
        player = game->PlayerFaction;
        EXPECT_NE(player, nullptr);
        plat::GlobalSlot<TFrontEnd>() = std::make_unique<TFrontEnd>(1280, 1024);
        FrontEnd()->Components = std::make_unique<TOrbDxComponentList>(FrontEnd());
        FrontEnd()->View = &view;
        InstallFrontService(nullptr);
        log.clear();
    }
    ~BarsWorld() override { plat::GlobalSlot<TFrontEnd>().reset(); }

    TOrbMainForm& form(const std::string& name) {
        auto f = std::make_unique<TOrbMainForm>(name);
        TOrbMainForm& ref = *f;
        widgets().AddComponent(std::move(f));
        return ref;
    }
    template <class T>
    T& control(TOrbMainForm& parent, const std::string& name) {
        auto w = std::make_unique<T>();
        w->Name = name;
        w->SetParent(&parent);
        T& ref = *w;
        widgets().AddComponent(std::move(w));
        return ref;
    }
    TOrbGraphicButton& button(TOrbMainForm& f, const std::string& n) {
        return control<TOrbGraphicButton>(f, n);
    }
    TOrbLabel& label(TOrbMainForm& f, const std::string& n) { return control<TOrbLabel>(f, n); }
    TOrbImage& image(TOrbMainForm& f, const std::string& n) { return control<TOrbImage>(f, n); }

    template <class T = TOrbDxComponent>
    T& find(const std::string& name) {
        auto* w = dynamic_cast<T*>(widgets().FastFind(name));
        if (!w) throw std::runtime_error("no widget " + name);
        return *w;
    }
    static TOrbDxComponentList& widgets() { return *FrontEnd()->Components; }
    static void click(TOrbDxComponent& w) {
        ASSERT_TRUE(w.OnClick) << w.Name;
        w.OnClick(w);
    }

    // The calls the headless front end recorded that begin with the text.
    static int calls(const std::string& prefix) {
        int n = 0;
        for (const std::string& c : HeadlessFrontService()->Calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }
    int missingLines(const std::string& name) const {
        int n = 0;
        for (const auto& l : log.lines())
            n += l.find(name) != std::string::npos && l.find("is missing.") != std::string::npos;
        return n;
    }

    TRenderInfos view;
    TFaction* player = nullptr;
};

}  // namespace guitest
