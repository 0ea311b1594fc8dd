// The demo game with a helper that runs action lines inside an event of
// their own, the Keshan selected first.
#pragma once

#include <string>

#include "factions/UFaction.h"
#include "scripts/ScriptHarness.h"

namespace scripttest {

class ActionWorld : public ScriptWorld {
protected:
    // The body's lines in the actions of a new event (each run its own, so
    // no occurrence limit is reached), Keshan selected unless the body
    // starts with "-".
    RunResult act(const std::string& body) {
        ++events_;
        const bool bare = !body.empty() && body[0] == '-';
        return run("StartEvent = EvtAct" + std::to_string(events_) +
                   "|99|0|NULL|NULL|NULL|NULL\nActions\n" +
                   (bare ? body.substr(1) : "SelectFaction = KSH\n" + body) + "\nEndEvent\n");
    }
    TFaction& ksh() { return *engine().FactionByTag("KSH"); }

private:
    int events_ = 0;
};

}  // namespace scripttest
