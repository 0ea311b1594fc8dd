// Conditions on the colonial game: a faction's colonial status in a region
// or in a colonial area's capital, its sphere-of-influence value in a
// colonial area and the colonial penetration in a region. Without a
// selected faction the status and penetration tests take the best value of
// the factions present in the region.
#include <cstdint>
#include <string>

#include "factionmods/UColonialModule.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGameValueTexts.h"
#include "game/UGameSim.h"
#include "scripts/UScriptCondShared.h"
#include "scripts/UScriptEngine.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// Gives a borrowed pointer that stays with the owner. It is null both without an owner and without
// a module, so callers need just one test.
const TColonialModule* colonialModule(const TScriptEngine& e) {
    return e.Owner ? e.Owner->ColonialModule.get() : nullptr;
}

const TRegionCmns* colRegionCmns(const TScriptEngine& e) {
    return e.Owner ? e.Owner->RegionCmns.get() : nullptr;
}

// Used for report texts only, where an unknown UID yields an empty name instead of an error.
std::string colRegionName(int32_t uid) {
    const TRegionDef* def = RegionDefs().At(uid);
    return def ? def->Name : std::string();
}

std::string colAreaName(int32_t uid) {
    const TArea* a = Areas().At(uid);
    return a ? a->Name : std::string();
}

// The selected faction's record of the region, made when it has none.
TRegion* colOwnRecord(TScriptEngine& e, int32_t regionUID) {
    // Asking for a status can therefore add a record to the faction. The callers check that the
    // region exists on the map before they get here.
    return e.CurrentFaction ? e.CurrentFaction->Regions.Fetch(regionUID, true) : nullptr;
}

// The status test of a region, shared by the region and area forms: the
// selected faction's status there, or the best of the factions present.
void testColStatus(TScriptEngine& e, const std::string& keyword, int32_t regionUID,
                   int32_t shownUID, const std::string& shownName, const std::string& op,
                   int32_t value) {
    // With a faction selected the test is about that faction alone, and the other factions in the
    // region play no part.
    if (e.CurrentFaction) {
        const TRegion* record = colOwnRecord(e, regionUID);
        // A missing record counts as -1, while the test without a faction falls back to -2 when
        // there are no region commons.
        const int32_t model = record ? record->ColStatus : -1;
        e.OperatorTest(op, model, value, TDiceRule::None);
        // The UID shown may differ from the one tested. For an area 12 whose capital is region
        // 340, the status is read in 340 and the report names 12.
        e.Report({keyword, shownUID, shownName, "for", e.CurrentFaction->GetName(),
                  "Test done:", ColonialTypeToText(model), op, ColonialTypeToText(value), ":",
                  scriptcond::ResultWord(e)});
        return;
    }
    const TRegionCmns* c = colRegionCmns(e);
    const int32_t model = c ? c->GetTopColStatus(regionUID) : -2;
    // The leading faction only serves the report. The test rests on model, which comes from a call
    // of its own, so a null top does not prevent it.
    const TFaction* top = c ? c->GetTopColStatusFaction(regionUID) : nullptr;
    e.OperatorTest(op, model, value, TDiceRule::None);
    // Each branch is a single Report without braces; a second statement in either would need them.
    if (top)
        e.Report({keyword, shownUID, shownName,
                  "Highest status found in the region:", ColonialTypeToText(model), "from faction",
                  top->GetUID(), top->GetName(), "Test done:", ColonialTypeToText(model), op,
                  ColonialTypeToText(value), ":", scriptcond::ResultWord(e)});
    else
        e.Report({keyword, shownUID, shownName,
                  "Highest status found in the region:", ColonialTypeToText(model),
                  "no faction found, Test done:", ColonialTypeToText(model), op,
                  ColonialTypeToText(value), ":", scriptcond::ResultWord(e)});
}

// The region checks of the status and penetration tests: the errors, or -1
// (not an error) when the region lies in no colonial area.
int32_t checkColonialRegion(TScriptEngine& e, const std::string& keyword, int32_t uid,
                            const std::string& param) {
    // The map check comes first, so a wrong alias is an error, while a real region outside the
    // colonial game is merely a warning.
    if (!RegionDefs().At(uid)) {
        e.Report({"=> " + keyword + ": Region alias is not correct:", param});
        return 1;
    }
    const TColonialModule* m = colonialModule(e);
    // The null test must stay on the left, as the look-up goes through m. Without a colonial
    // module every region counts as non-colonial.
    if (!m || !m->GetAreaOfRegion(uid)) {
        e.Report({"[Warning] " + keyword + ": The region is not in a colonial area", uid});
        // Callers must not add this to their error count: with one error already found, 1 + -1
        // would hide it.
        return -1;
    }
    return 0;
}

// The area checks of the area forms: each failing check one error line.
int32_t checkColonialArea(TScriptEngine& e, const std::string& keyword, int32_t uid,
                          const std::string& param) {
    // Both checks run, so an alias that is neither an area nor a colonial area counts as 2 errors.
    int32_t errors = 0;
    if (!Areas().At(uid)) {
        e.Report({"=> " + keyword + ": Area alias is not correct:", param});
        ++errors;
    }
    const TColonialModule* m = colonialModule(e);
    // A missing module is an error too. A result of 0 thus promises that the module exists and
    // knows the area, and EvalColStatusArea relies on that.
    if (!m || !m->GetByAreaUID(uid)) {
        e.Report({"=> " + keyword +
                      ": The Area alias is not colonial area, see the file ColonialAreas.ini",
                  param});
        ++errors;
    }
    return errors;
}

}  // namespace

int32_t TScriptEngine::EvalColStatus(const plat::TStringList& params) {
    int32_t errors = 0;
    // Kept for later because a line with too many parameters still has its region checked before
    // it is given up.
    const bool countOk = params.Count() == 3;
    if (!countOk) {
        Report(
            {"=> EvalColStatus command, syntax is: EvalColStatus = "
             "<RgnUID>;<Operator>;<Status>"});
        ++errors;
        // Fewer than three parameters end the line here, since params[0] and params[2] are read
        // next.
        if (params.Count() < 3) return errors;
    }
    if (!CurrentFaction) Report({"EvalColStatus: No faction, this will be an absolute test"});
    const int32_t uid = condkit::IntOf(params[0], -1);
    const int32_t value = condkit::IntOf(params[2], 0);
    const int32_t region = checkColonialRegion(*this, "EvalColStatus", uid, params[0]);
    // Any result but 0 ends the line, and only a positive one adds to the errors. With one error
    // so far, a bad alias gives 2 and a non-colonial region leaves 1. In the latter case the flag
    // stays untouched.
    if (region != 0) return errors + (region > 0 ? region : 0);
    if (!countOk) return errors;
    // The region is both what is tested and what is shown, hence the UID given twice.
    testColStatus(*this, "EvalColStatus", uid, uid, colRegionName(uid), params[1], value);
    return 0;
}

int32_t TScriptEngine::EvalColStatusArea(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 3) {
        Report(
            {"=> EvalColStatusArea command, syntax is: EvalColStatusArea = "
             "<ColAreaUID>;<Operator>;<Status>"});
        ++errors;
        // A line with too many parameters goes on to the area checks, so their errors are reported
        // as well; the total then ends it before any test.
        if (params.Count() < 3) return errors;
    }
    if (!CurrentFaction) Report({"EvalColStatusArea: No faction, this will be an absolute test"});
    const int32_t uid = condkit::IntOf(params[0], -1);
    errors += checkColonialArea(*this, "EvalColStatusArea", uid, params[0]);
    if (errors > 0) return errors;
    // Neither the module nor the area can be null here, because checkColonialArea has just found
    // both.
    const TColonialArea* area = colonialModule(*this)->GetByAreaUID(uid);
    // A capital that the colonial file names outside the map has no record
    // to test.
    if (!RegionDefs().At(area->CapitalRegionUID)) {
        Report({"=> EvalColStatusArea: The colonial area has no capital region on the map:",
                area->CapitalRegionUID});
        return 1;
    }
    // An area is judged by its capital region alone: the capital's UID goes in for the test, the
    // area's UID and name for the report.
    testColStatus(*this, "EvalColStatusArea", area->CapitalRegionUID, uid, colAreaName(uid),
                  params[1], condkit::IntOf(params[2], 0));
    return 0;
}

// Unlike the status and penetration tests, this one has no form without a faction: the value is
// looked up in the selected faction's own table, so a missing faction is an error.
int32_t TScriptEngine::EvalSOI(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 3) {
        Report({"=> EvalSOI command, syntax is: EvalSOI = <ColAreaUID>;<Operator>;<Value>"});
        ++errors;
    }
    if (!CurrentFaction) {
        Report({"=> EvalSOI command, no faction selected"});
        ++errors;
    }
    if (errors > 0) return errors;
    const int32_t uid = condkit::IntOf(params[0], -1);
    const int32_t value = condkit::IntOf(params[2], 0);
    // Assigning instead of adding loses nothing, as errors is known to be 0 after the return
    // above.
    errors = checkColonialArea(*this, "EvalSOI", uid, params[0]);
    if (errors > 0) return errors;
    int32_t model = 0;
    // The look-up writes into model and is handed the configured default. Its result is not
    // examined, so the comparison uses whatever model holds afterwards.
    CurrentFaction->SOIValues.TryGetValue(uid, model, Settings().colSOIValDefault);
    OperatorTest(params[1], model, value, TDiceRule::None);
    Report({"EvalSOI", uid, colAreaName(uid), "for", CurrentFaction->GetName(), "Test done:", model,
            params[1], value, ":", scriptcond::ResultWord(*this)});
    return 0;
}

int32_t TScriptEngine::EvalColPen(const plat::TStringList& params) {
    int32_t errors = 0;
    const bool countOk = params.Count() == 3 || params.Count() == 4;
    if (!countOk) {
        Report(
            {"=> EvalColPen command, syntax is: EvalColPen = "
             "<RgnUID>;<Operator>;<Status>[;<ExcludeTag>]"});
        ++errors;
        if (params.Count() < 3) return errors;
    }
    if (!CurrentFaction) Report({"EvalColPen: No faction, this will be a global test"});
    const int32_t uid = condkit::IntOf(params[0], -1);
    const int32_t value = condkit::IntOf(params[2], 0);
    // The exclusion tag is read only from a line of exactly four parameters. A tag that finds no
    // faction leaves a null pointer, the same as giving no tag.
    const TFaction* excluded = params.Count() == 4 ? FactionByTag(params[3]) : nullptr;
    const int32_t region = checkColonialRegion(*this, "EvalColPen", uid, params[0]);
    if (region != 0) return errors + (region > 0 ? region : 0);
    // Stops a line of five or more parameters, after its region errors have been added to the
    // count.
    if (!countOk) return errors;
    const std::string& op = params[1];
    const std::string name = colRegionName(uid);
    // With a faction selected its own penetration is tested and excluded is not used; the
    // exclusion matters only to the search for the highest value below.
    if (CurrentFaction) {
        const TRegion* record = colOwnRecord(*this, uid);
        // A missing record counts as a penetration of 0, not as the -1 used for a missing status.
        const int32_t model = record ? record->ColonialPen : 0;
        OperatorTest(op, model, value, TDiceRule::None);
        Report({"EvalColPen", uid, name, "for", CurrentFaction->GetName(), "Test done:", model, op,
                value, ":", scriptcond::ResultWord(*this)});
        return 0;
    }
    const TRegionCmns* c = colRegionCmns(*this);
    // The faction to leave out is handed to the search itself, so model is already the highest
    // value among the others. Without region commons it is 0, and the test still runs.
    const int32_t model = c ? c->GetTopColPenOfOthers(uid, excluded) : 0;
    OperatorTest(op, model, value, TDiceRule::None);
    if (excluded)
        Report({"EvalColPen", uid, name, "Highest CP in the region:", model, "excluding faction",
                excluded->GetUID(), excluded->GetName(), "Test done:", model, op, value, ":",
                scriptcond::ResultWord(*this)});
    else
        Report({"EvalColPen", uid, name, "Highest CP found in the region:", model,
                "no faction excluded, Test done:", model, op, value, ":",
                scriptcond::ResultWord(*this)});
    return 0;
}
