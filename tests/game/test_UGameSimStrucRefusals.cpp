// The reasons a structure may not be built or kept, against the demo
// module's strings: every reason a maintained structure can be given up
// for reads as a sentence naming the region and the structure.
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/GameDbTest.h"

TEST(StrucRefusals, EveryReasonToGiveUpAStructureHasADemoText) {
    GlobVar().LocalStringsMask = std::string(ORB_MODULES_DIR) + "/Zyv/Settings/LocalStrings*.csv";
    LoadLocalStrings();
    // 0 is no refusal; codes outside the table read as the unknown reason.
    for (int32_t code = 1; code <= 36; ++code) {
        const std::string key = TGameSim::GetStrucRefusalKey(code, true);
        const std::string text = Localize(key);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\xA4'), 2) << code << " " << key;
    }
    EXPECT_EQ(TGameSim::GetStrucRefusalKey(28, true), "stStrucLackAttribStcMaintain");
}
