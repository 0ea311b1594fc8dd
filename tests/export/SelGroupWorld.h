// The demo's forces in a window with the stack window ("STACKWIN"), its
// detail window ("DETAILWIN") and the model sheet ("MODELDETAIL"), for the
// checks of the stack panel's detail, special orders and model detail.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "export/ScreenWorld.h"
#include "forces/ForcesWorld.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"

namespace exporttest {

constexpr int32_t detailWinUID = 51001, stackWinUID = 51002, modelDetailUID = 51003;

struct SelGroupWorld : forcestest::ForcesWorld {
    ScreenRig rig{game()};

    SelGroupWorld() { game().PlayerFaction = faction(forcestest::Keshan); }

    // A screen whose thing carries the element places the front end gives
    // it in play.
    TFrontEndDef& screen(const char* name, int32_t uid, int32_t x, int32_t y,
                         const std::vector<std::pair<int32_t, int32_t>>& places,
                         const std::vector<std::pair<int32_t, int32_t>>& points,
                         std::vector<int32_t> params = {},
                         std::vector<std::string> strParams = {}) {
        TFrontEndDef& def = rig.screen(name, uid, x, y, places, points);
        def.Params = std::move(params);
        def.StrParams = std::move(strParams);
        if (auto* thing = dynamic_cast<TFrontEndElt*>(rig.shown(uid)))
            thing->ElementCoords.CopyFrom(def.EltCoo, true);
        return def;
    }
    TFrontEndElt* thing(int32_t uid) { return dynamic_cast<TFrontEndElt*>(rig.shown(uid)); }

    // The frame's game elements of a tag, in order.
    std::vector<TGameElt*> elements(const std::string& tag) {
        std::vector<TGameElt*> out;
        for (int i = 0; i < rig.things.Count(); ++i)
            if (auto* e = dynamic_cast<TGameElt*>(rig.things.GetThing(i));
                e && e->ElementType == tag)
                out.push_back(e);
        return out;
    }
    // The pictures a thing carries, in order.
    static std::vector<std::string> pictures(const TThing& t) {
        std::vector<std::string> out;
        for (int i = 0; i < t.Slaves.Count(); ++i)
            if (t.Slaves.Get(i)->Kind() == TSlaveKind::Picture)
                out.push_back(t.Slaves.Get(i)->Name);
        return out;
    }
    // Log lines holding the text.
    int count(const std::string& text) { return log.count(text); }
    void newFrame() { rig.things.Clear(); }
};

}  // namespace exporttest
