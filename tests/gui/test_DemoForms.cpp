// The demo module's forms, read as the game reads them at each width the
// demo has variants for: no two forms share a UID (a form is bound to the
// front end and found by its UID, so a second form of the same UID is
// never reached), and no widget name is read twice.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "gui/GuiWorld.h"
#include "widgets/UOrbMainForm.h"

namespace {

TEST(DemoForms, EachFormHasAUidOfItsOwnAndEachWidgetANameOfItsOwn) {
    for (const int32_t width : {1024, 1600}) {
        SCOPED_TRACE(width);
        guitest::GuiWorld world(width, 768);
        std::map<int32_t, std::string> byUid;
        int32_t forms = 0;
        for (const auto& w : FrontEnd()->Components->AllComponents()) {
            const auto* form = dynamic_cast<const TOrbMainForm*>(w.get());
            if (!form || form->FormUID < 0) continue;  // a form without a UID is never bound
            ++forms;
            const auto [at, added] = byUid.emplace(form->FormUID, form->Name);
            EXPECT_TRUE(added) << form->Name << " has the UID " << form->FormUID << " of "
                               << at->second;
        }
        EXPECT_GT(forms, 40);
        EXPECT_EQ(world.log.count("Duplicate component name:"), 0);
    }
}

}  // namespace
