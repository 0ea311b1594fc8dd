/*
 * Fills the window from the detail text of the selected message. Update parses that text into
 * Report, then a table of six groups drives one loop that draws each list into its own thirty
 * slots. Control names are put together from side, moment and slot number, so the table and the
 * form must agree. Unused slots are blanked on each pass, so nothing of an earlier battle stays
 * behind. Without a selected message the fill stops before it touches a control.
 */
#include "gui/UGUIAirBattle.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "factionmods/UGameEvent.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gui/UGUIControls.h"
#include "world/URegionDef.h"

namespace {

constexpr const char* abForm = "GUIAirBattle";
constexpr const char* abBack = "symbol_Back26x15.png";
constexpr const char* abBlank = "blank";
constexpr const char* abEventPicture = "CbtEvtAirBattle.png";

constexpr TGUIControlNames abName{abForm};

// One of the six groups: its list, the controls' side and moment, and
// whether it shows the planes before the fight.
struct TAbGroup {
    // A member pointer rather than a list, so the table can be constant and still reach whatever
    // Report holds after the latest parse.
    std::vector<std::unique_ptr<TCRSUInfo>> TComplexReport::*List;
    const char* Side;
    const char* Moment;
    // Chooses between the two hint texts; the rest of the fill treats the groups alike.
    bool Start;
};
constexpr TAbGroup abGroups[] = {
    {&TComplexReport::OwnStart, "Side1", "Start", true},
    {&TComplexReport::OppStart, "Side2", "Start", true},
    {&TComplexReport::OwnFinal, "Side1", "Insert", false},
    {&TComplexReport::OppFinal, "Side2", "Insert", false},
    {&TComplexReport::OwnEnd, "Side1", "End", false},
    {&TComplexReport::OppEnd, "Side2", "End", false},
};

// The six group titles and their keys.
constexpr std::pair<const char*, const char*> abTitles[] = {
    {"lbStartSide1Title", "strGUIab_InitialOwn"}, {"lbStartSide2Title", "strGUIab_InitialOpp"},
    {"lbInsertSide1Title", "strGUIab_FinalOwn"},  {"lbInsertSide2Title", "strGUIab_FinalOpp"},
    {"lbEndSide1Title", "strGUIab_NonAbortOwn"},  {"lbEndSide2Title", "strGUIab_NonAbortOpp"},
};

// An empty slot shows nothing, whatever the module draws for "blank"
// (the demo's is a white tile of the map's).
void abBlankSlot(TOrbImage* back, TOrbImage* plane) {
    for (TOrbImage* i : {back, plane}) {
        if (!i) continue;
        i->SetImage(abBlank);
        i->ImageColor = 0;
        i->SetHint("");
        // A filled slot has to undo this: Update calls Show on the back and sets Visible on the
        // plane.
        i->Hide();
    }
}

}  // namespace

TGUIAirBattle::TGUIAirBattle() {
    Form = GUIForm(abForm);
}

void TGUIAirBattle::Update() {
    TGUIWindow::Update();
    int step = 0;
    GUIGuardedFill("TGUIAirBattle.Update", step, [&] {
        step = 1;
        const TGameSim* game = GameSim();
        // The shared pointer keeps the event alive through the fill, even if the selection changes
        // meanwhile.
        const std::shared_ptr<const TGameEvent> event = game ? game->SelMessage : nullptr;
        if (!event) return;
        // The region and the six lists below come from Report, so the parse has to come before
        // them.
        Report.UnSerialize(event->Detail);
        step = 2;
        // The region and the UIDs come from a saved text: each is checked
        // before it names anything.
        const TRegionDef* region = RegionDefs().At(Report.Values[0]);
        if (TOrbLabel* title = GUILabel(abName("lbAirBattleTitle")))
            title->SetCaption(
                ReplaceMarkers(Localize("strGUIab_AirBattleTitle"),
                               {region ? region->Name : "", std::to_string(event->Value3)}));
        step = 3;
        for (const auto& [control, key] : abTitles)
            if (TOrbLabel* l = GUILabel(abName(control))) l->SetCaption(Localize(key));
        step = 4;
        for (const TAbGroup& g : abGroups) {
            const auto& list = Report.*g.List;
            const std::string suffix = std::string(g.Side) + g.Moment;
            const std::string hintKey =
                g.Start ? "strGUIab_HintStartPlane" : "strGUIab_HintEndPlane";
            // A list of 34 planes fills the 30 slots and the last 4 are not drawn; a list of 12
            // fills slots 1 to 12 and leaves 13 to 30 to be blanked.
            const int32_t shown = std::min<int32_t>(SlotCount, static_cast<int32_t>(list.size()));
            for (int32_t n = 1; n <= SlotCount; ++n) {
                // Slot 7 of the first group gives imgBackSide1Start7 and imgSide1Start7.
                TOrbImage* back = GUIImage(abName("imgBack" + suffix + std::to_string(n)));
                TOrbImage* plane = GUIImage(abName("img" + suffix + std::to_string(n)));
                // Slots count from 1 and the list from 0. A null entry is treated like a slot past
                // the end.
                const TCRSUInfo* e = n <= shown ? list[static_cast<size_t>(n - 1)].get() : nullptr;
                if (!e) {
                    abBlankSlot(back, plane);
                    continue;
                }
                if (back) {
                    back->Show();
                    back->SetImage(abBack);
                    const TFactionDef* f = FactionDefs().GetFactionByUID(e->FactionDefUID, false);
                    back->ImageColor = f ? f->Color : 0;
                }
                if (plane) {
                    const TModel* m = e->ModelUID >= 0 ? Models().Find(e->ModelUID) : nullptr;
                    plane->SetImage(m ? m->GetImageID() : abBlank);
                    // A plane whose model is not found still takes its slot: the coloured back
                    // stays and only the picture is hidden.
                    plane->Visible = m != nullptr;
                    plane->SetHint(
                        ReplaceMarkers(Localize(hintKey),
                                       {e->Name, std::to_string(e->Hits),
                                        std::to_string(e->Cohesion), std::to_string(e->XPLevel)}));
                }
            }
        }
        step = 5;
        if (TOrbGraphicButton* b = GUIButton(abName("btDynEventReport")))
            GUISetLooks(*b, abEventPicture, abEventPicture, abEventPicture, abEventPicture);
    });
}
