// The detail window of the stack panel: both layouts share the opening
// (screens, faction picture, the large-unit decision, the title), the
// element's game element and symbol, the lone leader's ratings and the
// element tooltip; they differ in where the rows go.
#include "export/UExportSelGroup.h"

#include <algorithm>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

#include "export/UExportSteps.h"
#include "factions/UFaction.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UFileParser.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"

namespace TGameSimExport {
namespace {

constexpr const char* sgdFont = "6";
// The value of a leader rating stands this far right of its label.
constexpr int32_t sgdRatingValueDx = 75;
// With more elements than "inoDetailPanelTwoColumns" names are cut to this.
constexpr size_t sgdTwoColumnNameLength = 7;

// The languages whose fonts lack the element's own names: the model's name
// (tooltips) or family (list names) stands for it.
bool sgdLanguageRule() {
    const int32_t language = Settings().Language;
    return language == 4 || language == 6;
}

// The last failure line written per layout, so that a failure repeating
// every frame is written once and one that comes back after a clean frame
// is written again. The exception counter of the main window is left
// alone: a frame's fault must not bring the terminate question closer.
struct TSelGroupFailures {
    // Indexed by layout: 0 is the list, 1 the table. An entry of Last means something only while
    // the same entry of Set is true.
    TLogValues Last[2];
    bool Set[2] = {false, false};
};

// Runs a layout's body and turns an exception into a logged line and false, which the caller sees
// just as it sees a layout that did not draw. What the body added to the frame before the throw is
// not taken back. step comes in by reference, so the handlers' code below still sees the last
// value the body gave it.
template <typename Body>
bool sgdGuarded(int layout, int32_t& step, Body&& body) {
    TSelGroupFailures& failures = plat::Global<TSelGroupFailures>();
    std::string message;
    try {
        const bool drawn = body();
        // Coming back without a throw counts as clean, even when the body returned false. The
        // stored line is then rearmed, so the same failure can be logged again later.
        if (failures.Set[layout]) {
            RearmThingLog(failures.Last[layout]);
            failures.Set[layout] = false;
        }
        return drawn;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown exception";
    }
    // step names the last marker passed, not the exact spot: 0 covers the screens and the faction
    // picture, 10 the size decision, 20 the title, and 30 everything after the opening, the rows
    // included.
    TLogValues line{"TGameSim.ExportSelGroup", "Exception caught, ExportStep:", step, message};
    LogThingOnce(line, lsError);
    // The line is moved away here, so it has to be logged first.
    failures.Last[layout] = std::move(line);
    failures.Set[layout] = true;
    return false;
}

// What both layouts work on.
struct TDetailWindow {
    // The references bind to objects of the caller, so this struct must not outlive the one call
    // that builds it.
    TExportFrame& Frame;
    TUnit& Unit;
    const TFrontEndDef& Def;
    TFrontEndElt& Thing;
    // May be null; the opening then takes 0 as the longest title length.
    const TFrontEndDef* StackDef = nullptr;
    // Large and Title hold their real values only after sgdOpening; the title, the row placing and
    // the table's element list all depend on that order.
    bool Large = false;
    std::string Title;
};

// False means the definition gives no such point; callers then leave out that one piece or draw it
// unshifted, and the rest of the window goes on.
bool sgdPoint(const TFrontEndDef& def, int32_t index, int32_t& x, int32_t& y) {
    return StepPoint("TGameSim.ExportSelGroup", def, index, x, y);
}

// Step 2: the two screens; a missing one is reported once (module data
// must not end the program every frame).
bool sgdScreens(const TFrontEndDef*& def, TFrontEndElt*& thing, const TFrontEndDef*& stackDef) {
    const TFrontEnd* fe = FrontEnd();
    const int32_t uid = ScreenUID(fnDetailWin);
    def = fe && uid != -1 ? fe->GetFEDByUID(uid, false) : nullptr;
    if (!def) {
        LogThingOnce({"TGameSim.ExportData", " Detail window definition not found"}, lsError);
        return false;
    }
    // The cast gives null both for a missing thing and for one of another type, so both end in the
    // same message.
    thing = dynamic_cast<TFrontEndElt*>(ScreenThing(fnDetailWin, true));
    if (!thing) {
        LogThingOnce({"TGameSim.ExportData", " Detail window element not found"}, lsError);
        return false;
    }
    // The stack window's definition is optional: it supplies just the title's length limit, so its
    // absence does not stop the window.
    const int32_t stackUID = ScreenUID(fnStackWin);
    stackDef = fe && stackUID != -1 ? fe->GetFEDByUID(stackUID, false) : nullptr;
    return true;
}

std::string sgdRatings(const TSubUnit& leader) {
    return std::to_string(leader.Strategic()) + " - " + std::to_string(leader.Offensive()) + " - " +
           std::to_string(leader.Defensive());
}

// Steps 3 to 5.
void sgdOpening(TDetailWindow& w, bool list, int32_t& step) {
    TGameSim& sim = w.Frame.Sim;
    if (sim.PlayerFaction) {
        const std::string picture = sim.PlayerFaction->GetInspectorImage();
        int32_t x = 0, y = 0;
        if (!picture.empty() && sgdPoint(w.Def, 0, x, y))
            w.Thing.AddBitmap(picture, x, y, false, -1, false, 100, false, -1);
    }
    // Each marker is set before the work it names, so that a throw inside that work reports it.
    step = 10;
    // The limit itself already counts as large: with a parameter of 8, a unit of 8 elements is
    // large and one of 7 is not.
    w.Large = w.Unit.Count() >= w.Def.GetParam(1, false);
    step = 20;
    TUnit& u = w.Unit;
    const TSubUnit* leader = u.GetLeader();
    const std::string hqTitle = u.GetHQTitle();
    // Longest full name accepted as a title. With 12, a name of 15 characters gives way to the
    // short name cut to 12 plus a full stop, so at most 13 characters. The size is compared as a
    // signed 64-bit number, and the cut is held at 0 or more, because a negative limit turned into
    // an unsigned size would become huge and cut nothing.
    const int32_t longest = w.StackDef ? w.StackDef->GetParam(0, false) : 0;
    // The ratings title belongs to the list layout and goes before the HQ title. A lone leader
    // gets it just when his unit's FormationLevel is not 0; otherwise the choice falls through to
    // the HQ title or the name.
    if (list && leader && (u.HasLeaderAndTroops() || (u.FormationLevel != 0 && u.IsLoneLeader())))
        w.Title = Localize("strCmdRatings") + " " + sgdRatings(*leader);
    else if (!hqTitle.empty())
        w.Title = hqTitle;
    else if (static_cast<int64_t>(u.GetName().size()) <= longest)
        w.Title = u.GetName();
    else
        w.Title = u.GetShortName().substr(0, static_cast<size_t>(std::max(0, longest))) + ".";
    step = 30;
}

// Draws the title chosen by sgdOpening, centred in a box of the sim's UnitNameBgdWidth. dx and dy
// carry the shift of the list's large form; the table passes 0. White text also gets a dark
// shadow.
void sgdTitle(TDetailWindow& w, int32_t dx, int32_t dy, bool white) {
    TTextFormat title;
    InitTextFormat(title);
    int32_t x = 0, y = 0;
    if (!sgdPoint(w.Def, 1, x, y)) return;
    // Relative to the window's thing, as every text it carries.
    title.X = x + dx;
    title.Y = y + dy;
    title.Text = w.Title;
    title.Font = sgdFont;
    title.Color = white ? ThingOpaqueWhite : ThingOpaqueBlack;
    title.DarkShadow = white;
    title.Centred = true;
    title.BoxWidth = w.Frame.Sim.UnitNameBgdWidth;
    w.Thing.AddFEETextByFormat(title);
}

// The element tooltip's lines.
std::vector<std::string> sgdTooltip(const TGameSim& sim, const TUnit& unit, TSubUnit& element) {
    const TModel* model = element.GetModel();
    const std::string own = element.GetName();
    const std::string modelName = model ? model->Name : std::string();
    const bool rule = sgdLanguageRule();
    // For example, an element "Guards" of model "Infantry" reads "Guards [Infantry]", while under
    // the language rule it reads just "Infantry". Troops get the combination's name, if they are
    // in one, and the unit's name after it; a leader stands alone.
    const std::string named = rule ? modelName : own + " [" + modelName + "]";
    std::string first;
    if (element.IsLeader())
        first = rule ? modelName : own;
    else if (unit.IsInCombination(element.UID))
        first = named + ", " + unit.GetCombinationNameOf(element.UID) + ", " + unit.GetName();
    else
        first = named + ", " + unit.GetName();
    std::string toe;
    sim.GetTOEFormatedString(TTOEObject(static_cast<const TSubUnit*>(&element)), true, toe, true);
    return {first,
            " ",
            toe,
            Localize("strHits") + " " + std::to_string(element.Hits) + "/" +
                std::to_string(element.MaxHits()),
            Localize("strCohesion") + ": " + std::to_string(element.GetCohesion()) + "/" +
                std::to_string(element.MaxCohesion()),
            " ",
            "",
            Localize("strClickForDetails")};
}

// List steps 8.2, 8.3, 8.5 and 8.6 at the slot; the element's game element.
TGameElt* sgdElement(TDetailWindow& w, TSubUnit& element, int32_t slotX, int32_t slotY) {
    TGameSim& sim = w.Frame.Sim;
    // Point 3 is the offset of the hits gauge from the slot. An unset point leaves a marker value
    // in ox, which must be cleared before it is used as a distance.
    int32_t ox = 0, oy = 0;
    w.Def.GetVariousCoo(3, ox, oy);
    if (ox == UnsetVariousCoo) ox = oy = 0;
    TGameElt* elt = AddGME(w.Frame.Things, slotX + ox, slotY + oy, element.UID, 255, 255, 255, 255,
                           true, -1, w.Thing.GetUID(), w.Thing.Z + 2, w.Unit.cfGetCurrSubSpace(),
                           225, TGameSim::GetGaugeImage(element.GetHitsPercent()), "{SubUnit}",
                           w.Unit.UID, w.Unit.FactionUID);
    // The gauge is the game element itself and the symbol hangs on it, so the negative offset
    // brings the symbol back to the slot. With a slot x of 100 and an offset of 30, the gauge
    // stands at 130 and the symbol at 130 - 30 = 100.
    elt->AddBitmap(element.GetSymbolImage(), -ox, -oy, true, element.UID, false, 100, false, -1);
    if (w.Unit.IsLoneLeader()) {
        struct TRating {
            int32_t Point;
            const char* Label;
            int32_t Value;
        };
        const TRating ratings[] = {{5, "strStrategic", element.Strategic()},
                                   {6, "strOffensive", element.Offensive()},
                                   {7, "strDefensive", element.Defensive()},
                                   {8, "strSeniority", element.GetSeniority()}};
        for (const TRating& r : ratings) {
            int32_t x = 0, y = 0;
            // A missing point drops its own rating, label and value together; the others are still
            // drawn.
            if (!sgdPoint(w.Def, r.Point, x, y)) continue;
            elt->AddSimpleText(Localize(r.Label), sgdFont, x, y, ThingOpaqueBlack);
            elt->AddSimpleText(std::to_string(r.Value), sgdFont, x + sgdRatingValueDx, y,
                               ThingOpaqueBlack);
        }
    }
    // The test against -1 keeps an element with that UID from matching a MouseOverUID of -1.
    if (element.UID == sim.MouseOverUID && element.UID != -1)
        ShowToolTip(w.Frame.Things, sgdTooltip(sim, w.Unit, element), false, w.Frame.View);
    return elt;
}

// Two cuts in this order: first to the pixel width of parameter 0, then, for the list, to a fixed
// number of characters once the unit has more elements than the setting. With a setting of 10, the
// eleventh element turns "Grenadier" into "Grenadi" on all rows, not just on the last one.
void sgdName(TDetailWindow& w, TGameElt& elt, std::string name, bool twoColumnCut) {
    name = FitTextToWidth(name, sgdFont, w.Def.GetParam(0, false));
    if (twoColumnCut && w.Unit.Count() > Settings().inoDetailPanelTwoColumns)
        name = name.substr(0, std::min(name.size(), sgdTwoColumnNameLength));
    int32_t x = 0, y = 0;
    if (sgdPoint(w.Def, 2, x, y)) elt.AddSimpleText(name, sgdFont, x, y, ThingOpaqueBlack);
}

// A row the window has no place for draws nothing (reported once): the
// place lookup would answer the first place and draw rows over each other.
bool sgdSlot(TDetailWindow& w, int32_t row, int32_t& x, int32_t& y) {
    // Rows count from 0, so with 8 places rows 0 to 7 are valid and row 8 is refused. On refusal x
    // and y stay as they were, so the caller must not draw with them.
    if (row < 0 || row >= w.Thing.ElementCoords.Count()) {
        LogThingOnce({"TGameSim.ExportSelGroup", "Front end", w.Def.Name, "has no place for row",
                      ">=", w.Thing.ElementCoords.Count(), "rows skipped"},
                     lsError);
        return false;
    }
    const TCoo* c = w.Thing.ElementCoords.Get(row);
    // The stored places are relative to the window's thing; the result is absolute, as sgdElement
    // expects.
    x = w.Thing.X + c->X;
    y = w.Thing.Y + c->Y;
    return true;
}

// Leaders keep their own name in all languages. For other elements under the language rule the
// family's alias is preferred, and the plain family text stands in when the alias is empty. An
// element without a model is looked up as family -1.
std::string sgdListName(const TSubUnit& element) {
    if (element.IsLeader() || !sgdLanguageRule()) return element.GetName();
    const TModel* model = element.GetModel();
    const std::string family = FamilyToText(model ? model->Family : -1);
    const std::string alias = TFileParser::GetAlias(family, true);
    return alias.empty() ? family : alias;
}

// Either sign of a running host is enough. The table asks this before it lets the unit's
// combination entries be pruned.
bool sgdHostBusy(const TGameSim& sim) {
    const THost* host = GameHost();
    return sim.HostRunning || (host && host->Busy());
}

bool sgdList(TExportFrame& frame, TUnit& unit, int32_t& step) {
    const TSettings& s = Settings();
    // With the new windows this layout draws nothing and returns false before anything is looked
    // up or logged. The table does the same.
    if (s.inoUseNewWindowsCW) return false;
    const TFrontEndDef* def = nullptr;
    const TFrontEndDef* stackDef = nullptr;
    TFrontEndElt* thing = nullptr;
    if (!sgdScreens(def, thing, stackDef)) return false;
    TDetailWindow w{frame, unit, *def, *thing, stackDef, false, {}};
    sgdOpening(w, true, step);
    TGameStatesHandler& states = GameStates();
    int32_t dx = 0, dy = 0;
    if (w.Large) {
        // A large unit's window switches the army outliner off and a smaller one switches it back
        // on, except in the ledger state, which is left as it is.
        if (s.inoArmyOutlinerDefined) states.SetArmyOutliner(false);
        int32_t x = 0, y = 0;
        if (sgdPoint(*def, 11, x, y))
            thing->AddBitmap(def->GetStrParam(0), x, y, false, -1, false, 100, false, -1);
        // Title and rows move by the same distance, so they stay aligned; without the point they
        // keep their normal places.
        if (!sgdPoint(*def, 10, dx, dy)) dx = dy = 0;
    } else if (s.inoArmyOutlinerDefined && !states.IsLedger()) {
        states.SetArmyOutliner(true);
    }
    sgdTitle(w, dx, dy, true);
    for (int32_t i = 0; i < unit.Count(); ++i) {
        TSubUnit* element = unit.Get(i);
        int32_t x = 0, y = 0;
        // Rows only grow here, so once one has no place no later one has either and the loop can
        // end. The table must go on instead, because its next column starts again at row 0.
        if (!sgdSlot(w, i, x, y)) break;
        // The row follows the index, so an empty entry leaves a gap and the elements after it keep
        // their places.
        if (!element) continue;
        TGameElt* elt = sgdElement(w, *element, x + dx, y + dy);
        sgdName(w, *elt, sgdListName(*element), true);
    }
    return true;
}

// Table step 8: the listed element UIDs and their columns.
void sgdTableList(TDetailWindow& w, bool pruneAllowed, std::vector<int32_t>& uids,
                  std::vector<int32_t>& columns) {
    // Both vectors are filled in step, so one index serves both.
    TUnit& unit = w.Unit;
    if (!w.Large) {
        for (int32_t i = 0; i < unit.Count(); ++i)
            if (const TSubUnit* e = unit.Get(i)) {
                uids.push_back(e->UID);
                columns.push_back(0);
            }
        return;
    }
    // Stale UIDs are dropped from the entries, but not while the host
    // resolves a turn (the view changes no model then).
    if (pruneAllowed) unit.PruneCombinationUIDs();
    // Entry e becomes column e. If entry 0 lists "12 15" and entry 1 lists "20", the UIDs are 12,
    // 15, 20 and the columns 0, 0, 1.
    for (int32_t e = 0; e < unit.GetCombinedCount(); ++e) {
        std::string name, elements, title;
        unit.GetCombinedUnitInfos(e, name, elements, title);
        std::istringstream in(elements);
        std::string token;
        while (in >> token) {
            uids.push_back(StrToIntSafe(token, true, -1));
            columns.push_back(e);
        }
    }
}

// The large form shows the leader's element at the head in place of the title and sets out one
// column per combination; the small form has the title, a single column and names beside the
// elements.
bool sgdTable(TExportFrame& frame, TUnit& unit, int32_t& step) {
    if (Settings().inoUseNewWindowsCW) return false;
    const TFrontEndDef* def = nullptr;
    const TFrontEndDef* stackDef = nullptr;
    TFrontEndElt* thing = nullptr;
    if (!sgdScreens(def, thing, stackDef)) return false;
    TDetailWindow w{frame, unit, *def, *thing, stackDef, false, {}};
    sgdOpening(w, false, step);
    int32_t stepX = 0, stepY = 0;
    if (w.Large) {
        int32_t x1 = 0, y1 = 0, x11 = 0, y11 = 0;
        if (TSubUnit* leader = unit.GetLeader())
            if (sgdPoint(*def, 1, x1, y1) && sgdPoint(*def, 11, x11, y11)) {
                int32_t ox = 0, oy = 0;
                def->GetVariousCoo(3, ox, oy);
                // The same rule as in sgdElement, which adds this offset again; it is subtracted
                // below so that the two cancel out.
                if (ox == UnsetVariousCoo) ox = oy = 0;
                // The leader's element stands at the point itself.
                sgdElement(w, *leader, thing->X + x1 + x11 - ox, thing->Y + y1 + y11 - oy);
            }
        if (!sgdPoint(*def, 10, stepX, stepY)) stepX = stepY = 0;
    } else {
        int32_t x = 0, y = 0;
        // The name's background is added before the title, and only when parameter 5 is 1.
        if (def->GetParam(5, false) == 1 && sgdPoint(*def, 1, x, y))
            thing->AddBitmap("unit_name_bgd.png", x, y, false, -1, false, 100, false, -1);
        sgdTitle(w, 0, 0, false);
    }
    std::vector<int32_t> uids, columns;
    // Must come before the loop below, since pruning changes the entries that the list is read
    // from.
    sgdTableList(w, !sgdHostBusy(frame.Sim), uids, columns);
    int32_t row = -1;
    for (size_t i = 0; i < uids.size(); ++i) {
        // The row starts again at 0 whenever the column changes: columns 0, 0, 1 give rows 0, 1,
        // 0. With a stepX of 60, the third element stands at the first row's place moved 60 to the
        // right.
        row = i > 0 && columns[i] != columns[i - 1] ? 0 : row + 1;
        if (!w.Large) row = static_cast<int32_t>(i);
        TSubUnit* element = unit.GetByUID(uids[i], true);
        int32_t x = 0, y = 0;
        // The row was counted already, so a UID the unit no longer knows leaves a gap and does not
        // pull the next element up.
        if (!element || !sgdSlot(w, row, x, y)) continue;
        x += columns[i] * stepX;
        y += columns[i] * stepY;
        TGameElt* elt = sgdElement(w, *element, x, y);
        if (!w.Large) {
            const TModel* model = element->GetModel();
            // A leader is listed under his model's short name; one without a model falls back to
            // his own name.
            sgdName(w, *elt, element->IsLeader() && model ? model->ShortName : element->GetName(),
                    false);
        }
    }
    return true;
}

}  // namespace

// step lives outside the guarded body, so its value survives the unwinding and can be logged. The
// first argument picks this layout's failure record and must differ from the table's, or a clean
// frame of one would rearm the other's line.
bool ExportSelGroup(TExportFrame& frame, TUnit& unit) {
    int32_t step = 0;
    return sgdGuarded(0, step, [&] { return sgdList(frame, unit, step); });
}

bool ExportSelGroupTable(TExportFrame& frame, TUnit& unit) {
    int32_t step = 0;
    return sgdGuarded(1, step, [&] { return sgdTable(frame, unit, step); });
}

}  // namespace TGameSimExport
