// The demo game loaded in-process with the entry menus' forms in a widget
// list of their own (no screens), the shell's state set and front service,
// a sound probe, the window classes registered and the registry made:
// the entry menus' windows as the program makes them, driven by calls.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIWindows.h"
#include "host/DemoHostGame.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UFrontServiceShell.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbComponentManager.h"
#include "support/TestSupport.h"

namespace orbtest {

struct EntryMenusRig {
    DemoHostGame g;
    TGameSim& game = g.game();
    std::vector<std::string> sounds;
    // What the desktop's opener was handed: "web <url>", "folder <path>".
    std::vector<std::string> opened;

    explicit EntryMenusRig(bool replay = true) {
        Settings().inoUseNewEntryMenus = true;
        Settings().inoCanUseReplay = replay;
        namespace fs = std::filesystem;
        const std::string forms = g.tmp / "MenuForms";
        fs::create_directories(forms);
        for (const auto& e : fs::directory_iterator(fixture("entrymenus/FrontEnd")))
            fs::copy_file(e.path(), fs::path(forms) / e.path().filename());
        CreateFrontEnd(forms, 1280, 720);
        fs::create_directories(g.tmp / "MenuGraphics");
        CreateMediaLibrarian(nullptr, g.tmp / "MenuGraphics")
            ->SetSoundProbe([this](const std::string& a) { sounds.push_back(a); });
        InstallShellFrontService();
        RegisterGUIWindows();
        CreateOrbComponents(game);
        SetGUIShellOpener({[this](const std::string& url) {
                               opened.push_back("web " + url);
                               return true;
                           },
                           [this](const std::string& folder) {
                               opened.push_back("folder " + folder);
                               return true;
                           }});
        GameStates().ToState(1);  // the main menu
        g.log.clear();
    }
    ~EntryMenusRig() { SetGUIShellOpener({}); }

    TOrbComponentManager& reg() const { return *OrbComponents(); }
    static TOrbGraphicButton& button(const std::string& name) {
        TOrbGraphicButton* b = GUIButton(name);
        if (!b) throw std::runtime_error("no button " + name);
        return *b;
    }
    static std::string caption(const std::string& name) {
        TOrbLabel* l = GUILabel(name);
        return l ? l->Caption : "<missing>";
    }
    static void click(const std::string& name) {
        TOrbGraphicButton& b = button(name);
        if (b.OnClick) b.OnClick(b);
    }
    // A copy of the demo scenario with header lines replaced (line number
    // from 0, the "{Gamesim}" line), written into the Scens folder.
    std::string scenario(const std::string& name,
                         const std::vector<std::pair<int, std::string>>& lines) const {
        plat::TStringList text;
        // The checkout's copy: a test may have emptied the Scens folder.
        if (!text.LoadFromFile(std::string(ORB_MODULES_DIR) + "/Zyv/Scens/Demo.scn") ||
            text.Count() < 40)
            throw std::runtime_error("the demo scenario does not read");
        for (const auto& [n, line] : lines) text[n] = line;
        const std::string path = g.tmp / ("Zyv/Scens/" + name + ".scn");
        text.SaveToFile(path);
        return path;
    }
};

}  // namespace orbtest
