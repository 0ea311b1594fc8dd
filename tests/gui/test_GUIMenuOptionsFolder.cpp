// The options window names the folder the games are kept in as the system
// names it.
#include <gtest/gtest.h>

#include <string>

#include "EntryMenusRig.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "gui/UGUIMenuOptions.h"
#include "platform/Files.h"

namespace {

TEST(GUIMenuOptions, TheSavesFolderIsNamedAsTheSystemNamesIt) {
    orbtest::EntryMenusRig rig(true);
    GameStates().SetGUIMenuOptions(true);
    rig.reg().GUIMenuOptions->Update();
    const std::string shown = rig.caption("GUIMenuOptions.lbUserPath");
    EXPECT_EQ(shown, Localize("strGUIMenuSavePath") + " " + plat::resolvePath(GlobVar().SavesPath));
    // The program's own form of the path mixes "\" into it; the caption
    // has none.
    EXPECT_NE(GlobVar().SavesPath.find('\\'), std::string::npos);
    EXPECT_EQ(shown.find('\\'), std::string::npos) << shown;
}

}  // namespace
