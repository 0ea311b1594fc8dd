// A game object in a window for the screen steps of the view export: a
// front end whose screens a test makes and shows, the frame's lists, and
// readers of what the steps drew.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "export/UExportSteps.h"
#include "export/UGameSimExport.h"
#include "game/UGameSim.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "support/TestSupport.h"

namespace exporttest {

struct TextSeen {
    std::string Text;
    int32_t X, Y;
    uint32_t Color;
};

// The front end and the frame around a game object.
struct ScreenRig {
    TGameSim& sim;
    TRenderInfos view;
    TListThings screens{"screens"};
    TListThings things{"frame"};
    TExportFrame frame{sim, view, things};
    TFrontEnd* fe = nullptr;

    explicit ScreenRig(TGameSim& game) : sim(game) {
        plat::GlobalSlot<TFrontEnd>() = std::make_unique<TFrontEnd>(1024, 768);
        fe = FrontEnd();
        fe->Things = &screens;
        fe->View = &view;
        view.Width = 1024;
        view.Height = 768;
        // Tooltips show at once; pictures keep their names without a media
        // catalogue.
        Settings().ToolTipDelay = 0;
        ThingState().CheckSuspended = true;
        // Texts placed at a screen's points find the screen as the window's
        // front end lets them.
        ThingLookups().Screen = [](int32_t uid, int32_t index, TThingScreen& screen) {
            const TFrontEnd* manager = FrontEnd();
            const TFrontEndDef* def = manager ? manager->GetFEDByUID(uid, false) : nullptr;
            if (!def) return false;
            screen.Width = 1024;
            def->GetVariousCoo(index, screen.X, screen.Y);
            return true;
        };
    }
    ~ScreenRig() {
        ThingLookups().Screen = nullptr;
        plat::GlobalSlot<TFrontEnd>().reset();
    }
    ScreenRig(const ScreenRig&) = delete;
    ScreenRig& operator=(const ScreenRig&) = delete;

    // A screen bound to its name and shown this frame at (x, y), with its
    // element places and its points.
    TFrontEndDef& screen(const char* name, int32_t uid, int32_t x, int32_t y,
                         const std::vector<std::pair<int32_t, int32_t>>& places,
                         const std::vector<std::pair<int32_t, int32_t>>& points) {
        auto def = std::make_unique<TFrontEndDef>(fe);
        def->UID = uid;
        def->Name = name;
        for (const auto& [px, py] : places) def->EltCoo.AddXYZ(px, py, 0);
        for (const auto& [px, py] : points) def->VariousCoo.AddXYZ(px, py, 0);
        TFrontEndDef& d = *def;
        fe->Add(std::move(def));
        fe->BindFrontEnd(name, uid);
        screens.Add(std::make_unique<TFrontEndElt>(MakeThingStruc(
            &screens, x, y, uid, uid, uid, 0, NothingBitmap, 10, -1, true, 255, 255, 255, 255)));
        return d;
    }
    TThing* shown(int32_t uid) { return fe->GetFEEByUID(uid, true); }

    // The texts a thing carries, in order.
    static std::vector<TextSeen> texts(const TThing& thing) {
        std::vector<TextSeen> out;
        for (int i = 0; i < thing.Slaves.Count(); ++i) {
            const TSlaveThing& s = *thing.Slaves.Get(i);
            if (s.Kind() == TSlaveKind::Text)
                out.push_back({s.S[0], s.X, s.Y,
                               MakeColor(uint8_t(s.P[0]), uint8_t(s.P[1]), uint8_t(s.P[2]),
                                         uint8_t(s.P[3]))});
        }
        return out;
    }
    // Whether some thing of the frame carries a text holding the piece.
    bool frameShows(const std::string& piece) const {
        for (int i = 0; i < things.Count(); ++i)
            for (const TextSeen& t : texts(*things.GetThing(i)))
                if (t.Text.find(piece) != std::string::npos) return true;
        return false;
    }
};

struct CapturedLog {
    orbtest::LogCapture log;
};

// The rig around a fresh game object, its log captured from the start.
struct ScreenWorld : ::testing::Test, CapturedLog, ScreenRig {
    ScreenWorld() : ScreenRig(CreateGameSim()) {}
};

}  // namespace exporttest
