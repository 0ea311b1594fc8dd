// The demo's factions and eight regions with a front end holding the demo
// module's forms, for the message windows in process: the Keshan play,
// each test writes their messages, and the windows sit in an empty
// registry as the registry would make them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StackPanelWorld.h"
#include "factionmods/UGameEvent.h"
#include "gui/UGUIMsgBar.h"
#include "gui/UGUIMsgCat.h"
#include "shell/UGameStates.h"

namespace guitest {

class MsgWorld : public StackPanelWorld {
protected:
    MsgWorld() {
        Settings().inoUseNewMsgWindows = true;
        keshan = faction(forcestest::Keshan);
        for (int32_t r = 0; r < RegionCount; ++r) {
            RegionDefs().At(r)->XC = 100 + 10 * r;
            RegionDefs().At(r)->YC = 200 + 10 * r;
        }
    }

    TGUIMsgBar& bar() { return made<TGUIMsgBar>(windows->GUIMsgBar); }
    TGUIMsgCat& list() { return made<TGUIMsgCat>(windows->GUIMsgCat); }

    // A message of the player: kind, region (-1 none), forced category (0:
    // the kind's), detail flag (2 opens a window).
    TGameEvent& msg(int32_t kind, int32_t region = -1, int32_t category = 0, int32_t detail = 1,
                    const std::string& title = "A message") {
        TGameEventStruc r;
        r.Kind = kind;
        r.RegionUID = region;
        r.SubType = category;
        r.DisplayType = detail;
        r.FactionUID = keshan->GetUID();
        r.Title = title;
        auto e = std::make_unique<TGameEvent>(r);
        TGameEvent& made = *e;
        keshan->Events.Add(std::move(e));
        return made;
    }
    // n plain messages of category 0 (kind 191), titled "Message 1" on.
    void messages(int32_t n) {
        for (int32_t i = 1; i <= n; ++i) msg(191, -1, 0, 1, "Message " + std::to_string(i));
    }

    static std::string caption(const std::string& name) { return widget(name).GetCaption(); }

    TFaction* keshan = nullptr;

private:
    template <class T>
    T& made(std::unique_ptr<TGUIWindow>& field) {
        if (!field) field = std::make_unique<T>();
        return static_cast<T&>(*field);
    }
};

}  // namespace guitest
