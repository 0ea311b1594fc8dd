// The region decisions panel of the older screens.
#include "export/UExportDecisions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "export/UExportSteps.h"
#include "factions/UFaction.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "platform/Global.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"

namespace TGameSimExport {
namespace {

// Draws one entry for each decision of the active lever that the player can still play.
// ExportRegionDecisions runs decisionsBody under a guard; the body takes kind, screen and title
// from rgdLever, rebuilds the simulation's DecisionList, then draws the rows that the scroll
// position brings into view. Hovering an entry changes SelDecision, which outlasts the call and
// decides which entry gets the selection frame. Places come partly from the lever's own screen and
// partly from the economy screen, so both must exist before anything is drawn.
constexpr const char* rgdWhere = "TGameSim.ExportRegionDecisions";
constexpr int32_t rgdUnlimited = 999;

struct TDecisionsState {
    std::string Failure;
};
TDecisionsState& rgdState() {
    return plat::Global<TDecisionsState>();
}

// The lever's decision kind, screen and title; kind 0 outside the three.
struct TDecisionLever {
    // Callers must test this before using Screen, which names the colonial screen even when no
    // lever matched.
    int32_t Kind = 0;
    TFrontEndName Screen = fnColonialWin;
    const char* Title = "";
};
TDecisionLever rgdLever(const TGameStatesHandler& states) {
    if (states.IsColonial()) return {1, fnColonialWin, "strDecisionsTitleColonial"};
    if (states.IsDiplomacy()) return {2, fnDiploWin, "strDecisionsTitleDiplomacy"};
    if (states.IsSocial()) return {3, fnSocialWin, "strDecisionsTitleSocial"};
    return {};
}

// x that centres the text over a picture's width from x0.
int32_t rgdCentred(int32_t x0, const std::string& picture, const std::string& text) {
    // The width is measured in font "6", so the text must be drawn in that font too. With x0 10, a
    // picture 100 wide and a text 40 wide, the result is 10 + 60 / 2 = 40; a text wider than the
    // picture starts left of x0.
    return x0 + (GetImageWidth(picture) - GetTextWidth(text, "6")) / 2;
}

void decisionsBody(TExportFrame& frame, int32_t& step) {
    TGameSim& g = frame.Sim;
    TGameStatesHandler& states = GameStates();
    if (!states.IsMilitarySubState()) return;
    const TDecisionLever lever = rgdLever(states);
    if (lever.Kind == 0 || !g.PlayerFaction || !GameDB().RgnDecisionDefs) return;
    const TRgnDecisionDefs& defs = *GameDB().RgnDecisionDefs;
    TThing* thing = ScreenThing(lever.Screen, true);
    TFrontEndDef* def = ScreenDef(lever.Screen);
    const TFrontEndDef* econ = ScreenDef(fnEconWin);
    TThing* detail = ScreenThing(fnDetailWin, true);
    if (!thing || !def || !econ || !detail) {
        LogThingOnce({rgdWhere, " Target front end not found, seeking Decisions Panel",
                      FrontEndNameText(lever.Screen)},
                     lsError);
        return;
    }
    // The caller owns this counter, so after a failure it still holds the last stage reached.
    step = 10;
    TIntList byKind;
    defs.ListByKind(lever.Kind, &byKind);
    // Rebuilding from empty on each call drops decisions whose plays have run out and keeps
    // entries from piling up.
    g.DecisionList.clear();
    for (int32_t i = 0; i < byKind.Count(); ++i)
        if (g.PlayerFaction->GetRgnDecisionPlaysLeft(byKind.Items(i), false) > 0)
            g.DecisionList.push_back(byKind.Items(i));
    step = 20;
    // A negative scroll position counts as 0. With position 3, capacity 5 and 6 decisions, rows 3,
    // 4 and 5 are drawn.
    const int32_t first = std::max(0, def->ScrollPos);
    int32_t x = 0, y = 0;
    if (StepPoint(rgdWhere, *econ, 0, x, y))
        thing->AddText(Localize(lever.Title), "0", x - 30, y, ThingOpaqueWhite, false,
                       ThingOpaqueBlack, 0, 100, false);
    const auto count = static_cast<int32_t>(g.DecisionList.size());
    // This is the full count, not just the rows in view.
    def->ItemCount = count;
    // If the thing is of another type, places stays 0 and the check in the loop stops before
    // element is dereferenced.
    const auto* element = dynamic_cast<const TFrontEndElt*>(thing);
    const int32_t places = element ? element->ElementCoords.Count() : 0;
    int32_t plateX = 0, plateY = 0, nameX = 0, nameY = 0, frameX = 0, frameY = 0;
    // These points are the same for each entry, so they are read once; a point that is not found
    // leaves out only its own part.
    const bool plate = StepPoint(rgdWhere, *econ, 18, plateX, plateY);
    const bool name = StepPoint(rgdWhere, *econ, 1, nameX, nameY);
    const bool selFrame = StepPoint(rgdWhere, *def, 12, frameX, frameY);
    step = 30;
    for (int32_t i = 0; i < def->Capacity && first + i < count; ++i) {
        // The row picks the decision and its UID, while i picks the place on the screen. With
        // first 4 and i 2, row 6 is drawn at place 2.
        const int32_t row = first + i;
        // Rows past the reserved entry UIDs or the screen's places are not
        // drawn: the entries' UIDs and places would otherwise repeat.
        if (row >= g.PanelRowUIDs.Count() || i >= places) {
            LogThingOnce({rgdWhere, "Front end", def->Name, "has no entry", row, "rows skipped"},
                         lsError);
            break;
        }
        const TRgnDecisionDef* d = defs.At(g.DecisionList[static_cast<size_t>(row)]);
        // A decision without a definition leaves its place empty; later rows do not move up.
        if (!d) continue;
        // With nothing selected yet, the first decision drawn becomes the selection.
        if (!g.SelDecision) g.SelDecision = d;
        const int32_t uid = g.PanelRowUIDs[row];
        const TCoo* place = element->ElementCoords.Get(i);
        const int32_t leverUID = ScreenUID(lever.Screen);
        TGameElt* entry = AddGME(frame.Things, thing->X + place->X, thing->Y + place->Y, uid, 255,
                                 255, 255, 255, true, -1, leverUID, thing->Z + 2, leverUID, 225,
                                 d->GetImagePanel(), "{RegionDecision}", thing->GetUID(), -1);
        const int32_t plays = g.PlayerFaction->GetRgnDecisionPlaysLeft(d->UID, false);
        if (plate) {
            entry->AddBitmap(StepStrParam(rgdWhere, *econ, 6), plateX, plateY, false, -1, false,
                             100, false, -1);
            // From 999 plays upwards the plate shows "--"; 998 is still shown as a number.
            const std::string text = plays >= rgdUnlimited ? "--" : std::to_string(plays);
            // Centring uses the width of the picture named here, while the one drawn comes from
            // string parameter 6, so the two need the same width.
            entry->AddText(text, "6", rgdCentred(plateX, "unit_PowerValue_Plate.png", text), plateY,
                           ThingOpaqueBlack, false, ThingOpaqueBlack, 0, 100, false);
        }
        if (name) {
            TSlaveThing* back = entry->AddBitmap(StepStrParam(rgdWhere, *econ, 1), nameX, nameY,
                                                 true, uid, false, 100, false, -1);
            if (plays <= 0) back->Color = MakeColor(255, 0, 0, 255);
            entry->AddText(d->ShortName, "6", rgdCentred(nameX, "unit_name_bgd.png", d->ShortName),
                           nameY, ThingOpaqueBlack, false, ThingOpaqueBlack, 0, 100, false);
        }
        // SelDecision changes further down, after this test, so a newly hovered entry gets its
        // frame from the next call on.
        if (d == g.SelDecision && selFrame)
            entry->AddBitmap(StepStrParam(rgdWhere, *def, 0), frameX, frameY, false, -1, false, 100,
                             false, -1);
        if (g.MouseOverUID != uid) continue;
        step = 40;
        std::string more;
        if (frame.View.ShiftDown)
            d->GetDescription(more);
        else
            more = Localize("strRGDDetailedTooltip");
        ShowToolTip(frame.Things, {d->Name, d->Text, " ", more}, false, frame.View);
        // The selection stays when the mouse moves off, whereas the hint and large picture are
        // added only while the entry is hovered.
        g.SelDecision = d;
        detail->AddBitmap(d->GetLargeImage(), 8, 6, false, -1, false, 100, false, -1);
    }
}

}  // namespace

void ExportRegionDecisions(TExportFrame& frame) {
    int32_t step = 0;
    GuardedOnce(rgdWhere, rgdState().Failure, step, [&] { decisionsBody(frame, step); });
}

}  // namespace TGameSimExport
