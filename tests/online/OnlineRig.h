// What the online service's tests share: the log-in form's and the
// status panel's widgets read from the fixture forms, and the factions of
// an online game.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "support/TestSupport.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbDxComponents.h"

namespace orbtest {

// A check box as the log-in reads it: its checked state only.
struct TickBox : TOrbDxComponent {
    using TOrbDxComponent::TOrbDxComponent;
    bool Ticked = false;
    bool IsChecked() const override { return Ticked; }
};

// Every "object" of a fixture form of tests/fixtures/online becomes a
// widget "Form.name": buttons and check boxes of their kinds.
inline void LoadOnlineForm(TOrbDxComponentList& widgets, const std::string& file) {
    plat::TStringList lines;
    lines.LoadFromFile(fixture("online/" + file));
    std::string form;
    for (int32_t i = 0; i < lines.Count(); ++i) {
        const std::string line = plat::trim(lines[i]);
        if (line.rfind("object ", 0) != 0) continue;
        const std::string name = line.substr(7, line.find(':') - 7);
        const std::string kind = plat::trim(line.substr(line.find(':') + 1));
        if (form.empty())
            form = name;
        else if (kind == "TOrbButton")
            widgets.AddComponent(std::make_unique<TOrbGraphicButton>(form + "." + name));
        else if (kind == "TOrbCheckBox")
            widgets.AddComponent(std::make_unique<TickBox>(form + "." + name));
        else
            widgets.AddComponent(std::make_unique<TOrbDxComponent>(form + "." + name));
    }
}

// "ftp.log" of the Logs folder without the date and time before each line.
inline std::vector<std::string> FtpLogLines() {
    plat::TStringList lines;
    lines.LoadFromFile(GlobVar().LogsPath + "/ftp.log");
    std::vector<std::string> out;
    for (int32_t i = 0; i < lines.Count(); ++i) {
        const size_t at = lines[i].find(": ");
        out.push_back(at == std::string::npos ? lines[i] : lines[i].substr(at + 2));
    }
    return out;
}

// A faction of the game with a definition of its tag and name, the online
// marker in its block's text (unless offline) and its player's key in the
// service's orders table.

inline TFaction& AddOnlineFaction(TGameSim& game, const std::string& tag, const std::string& name,
                                  const std::string& userKey, bool host = false,
                                  bool online = true) {
    auto def = std::make_unique<TFactionDef>();
    def->UID = FactionDefs().Count();
    def->FactionTag = tag;
    def->Name = name;
    const int32_t uid = def->UID;
    FactionDefs().Add(std::move(def));
    // A bare game object has no faction list yet.
    if (!game.Factions) game.Factions = std::make_unique<TFactions>(&game);
    std::unique_ptr<TFaction> made = TFaction::Create(game.Factions.get(), uid);
    if (!made) throw std::runtime_error("The faction " + tag + " could not be made");
    TFaction& f = *game.Factions->Add(std::move(made));
    if (online) f.SetText(ftInternetGame, "1");
    f.HostFlag = host ? 1 : 0;
    f.UserKey = userKey;
    return f;
}

}  // namespace orbtest
