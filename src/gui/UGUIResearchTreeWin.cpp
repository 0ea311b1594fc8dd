/*
 * Draws one research definition, picked by UID, into the technology detail window. SelectResearch
 * changes just the selection and Update does the drawing, so a selection made from outside appears
 * at the next Update. The slots for required and dependent researches keep their UID in the
 * widget's Tag, and OnTechClick passes it through both steps. The texts and pictures come from the
 * definitions, the known or mastered state from the player faction's research list. Both are
 * looked up again at each fill, so no pointer to them outlives a call.
 */
#include "gui/UGUIResearchTreeWin.h"

#include <string>
#include <vector>

#include "factionmods/UResearch.h"
#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UResearchDef.h"
#include "gui/UGUIControls.h"
#include "shell/UThingState.h"

namespace {

constexpr TGUIControlNames rtName{"GUIResearchTreeWin"};
constexpr const char* rtWhere = "TGUIResearchTreeWin.Update";
constexpr const char* rtEmptySlot = "AttributeBack_OFF_48.png";

// One picture for all three button states: hovering or pressing changes nothing, and no state
// keeps the picture of the research shown before.
void rtLooks(TOrbGraphicButton& b, const std::string& picture) {
    b.SetDefaultImage(picture);
    b.SetOverImage(picture);
    b.SetDownImage(picture);
}

void rtCaption(const char* control, const std::string& text) {
    if (TOrbLabel* l = GUILabel(rtName(control))) l->SetCaption(text);
}

}  // namespace

void TGUIResearchTreeWin::Init() {
    TGUIWindow::Init();
    Initialized = true;
}

// Clearing the flag makes the next Update run Init again before it fills anything.
void TGUIResearchTreeWin::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    Initialized = false;
}

void TGUIResearchTreeWin::SelectResearch(int32_t uid) {
    const TResearchDefs* defs = ResearchDefsOrNull();
    if (defs && defs->GetByUID(uid)) SelectedUID = uid;
}

void TGUIResearchTreeWin::OnTechClick(TOrbDxComponent& sender) {
    SelectResearch(sender.Tag);
    Update();
}

void TGUIResearchTreeWin::Update() {
    ++Updates;
    Shown = true;
    int step = 0;
    // step marks the part of the fill under way; raise it before each new group of widgets so that
    // a failure can be placed.
    GuardedVoid(rtWhere, step, [&] {
        if (!Initialized) Init();
        TGameSim* sim = GameSim();
        const TFaction* f = sim ? sim->PlayerFaction : nullptr;
        const TResearchDefs* defs = ResearchDefsOrNull();
        const TResearchDef* d = defs ? defs->GetByUID(SelectedUID) : nullptr;
        // Returning here leaves the widgets as they were. A missing faction passes silently, a
        // missing definition is logged.
        if (!f || !d) {
            // A module without the first research asked for (20) says so
            // once, not at every opening.
            if (!d)
                LogThingOnce(
                    {rtWhere, "Exception caught:", "Research definition not found:", SelectedUID},
                    lsError);
            return;
        }
        // Null when the faction's list has no entry for this research; mastered is then false and
        // the level below reads as unknown.
        const TResearchItem* item = f->Research.GetByUID(SelectedUID);
        const bool mastered = item && item->IsMastered();
        step = 20;
        if (TOrbGraphicButton* b = GUIButton(rtName("imgTechSelected"))) {
            rtLooks(*b, d->IconImage + (mastered ? "_ON" : "_OFF") + ".png");
            b->Show();
        }
        step = 30;
        rtCaption("lbTechName", Localize(d->Name));
        rtCaption("lbTechMinDate",
                  ReplaceMarkers(Localize("strResearchTechTreeMinDate"), {d->MinDate}));
        rtCaption("lbHasFacMods",
                  Localize(d->FacModAdd.empty() ? "strResearchTechTree_NoFacMods"
                                                : "strResearchTechTree_HasFacMods"));
        rtCaption("lbHasEevents", Localize(d->Triggers.empty() ? "strResearchTechTree_NoEvents"
                                                               : "strResearchTechTree_HasEvents"));
        // The null test has to come first: mastered is false for a missing item too, which would
        // otherwise be shown as known.
        rtCaption("lbDiscoveryLevel", Localize(!item      ? "strResearchTechTreeRIUnknown"
                                               : mastered ? "strResearchTechTreeRIMastered"
                                                          : "strResearchTechTreeRIKnown"));
        step = 80;
        // Researches the module no longer has are left out, so the line
        // never keeps another research's names.
        std::string mustNot;
        if (!d->RIMustNotMaster.empty()) {
            mustNot = Localize("strResearchTechTreeMustNot");
            for (int32_t uid : d->RIMustNotMaster)
                if (const TResearchDef* e = defs->GetByUID(uid))
                    mustNot += "-" + Localize(e->Name) + "\xA7";
        }
        // Set even when empty, which wipes the line of the research shown before.
        rtCaption("lbTechMustNot", mustNot);
        step = 90;
        const std::vector<int32_t> inputs = d->GetRequiredItems();
        const std::vector<int32_t> outputs = d->GetDependentItems();
        const auto fill = [&](const char* control, const std::vector<int32_t>& uids) {
            // Slot numbers start at 1, list places at 0: slot 3 reads uids[2]. With two entries
            // slots 3 to 6 become empty, and entries past the sixth are not shown.
            for (int32_t n = 1; n <= Slots; ++n) {
                TOrbGraphicButton* b = GUIButton(rtName(control, n));
                if (!b) continue;
                const size_t k = static_cast<size_t>(n - 1);
                const TResearchDef* e = k < uids.size() ? defs->GetByUID(uids[k]) : nullptr;
                // Also reached for a UID without a definition: its slot stays empty and the later
                // entries do not move up.
                if (!e) {
                    // Keeps whether it is shown.
                    rtLooks(*b, rtEmptySlot);
                    b->SetHint("");
                    b->OnClick = nullptr;
                    continue;
                }
                b->Show();
                rtLooks(*b, e->IconImage + (f->Research.IsMastered(e->UID) ? "_ON" : "_OFF") +
                                "_48.png");
                b->SetHint(Localize(e->Name));
                // OnTechClick reads the research from this Tag, so it must be set together with
                // the handler.
                b->Tag = e->UID;
                b->OnClick = [this](TOrbDxComponent& s) { OnTechClick(s); };
            }
        };
        fill("imgTechInput", inputs);
        fill("imgTechOutput", outputs);
    });
}
