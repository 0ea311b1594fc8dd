// The phases of the computer player: one row each, and the fixed runs of
// them that the driver walks. A row without an operation is a phase not
// built yet; the issue that builds a phase gives its row the operation.
#include <array>

#include "ai/UAIEngine.h"
#include "world/UArea.h"

namespace {

using P = TAIPhaseId;

// Count stands for the number of phases, not for a phase itself. The table has one slot for each
// value below it, so a new id needs to sit before Count in the enumeration.
constexpr size_t PhaseCount = static_cast<size_t>(P::Count);

// The slot is chosen by the phase id, so the order of the rows below has no effect on lookup or on
// the order of the run. An id without a row would keep the value-initialised entry.
const std::array<TAIPhase, PhaseCount>& phaseTable() {
    // Built by the lambda on the first call and constant afterwards. The language guarantees that
    // this happens once, even if several threads make the first call together.
    static const std::array<TAIPhase, PhaseCount> table = [] {
        std::array<TAIPhase, PhaseCount> t{};
        // Without a third argument the faction operation is null. That is the form used for the
        // phases that work on one theater at a time, whose operation is set in a separate
        // statement.
        const auto row = [&t](P id, const char* name,
                              bool (TAIEngine::*faction)(TFaction&) = nullptr) {
            // Replaces the whole entry, the Theater operation included, so setting Theater before
            // calling this for the same id would lose it.
            t[static_cast<size_t>(id)] = TAIPhase{id, name, faction};
        };
        row(P::CreateFrontsLists, "CreateFrontsLists", &TAIEngine::CreateFrontsLists);
        row(P::InitAndDumpData, "InitAndDumpData", &TAIEngine::InitAndDumpData);
        row(P::BuildReplacements, "BuildReplacements", &TAIEngine::BuildReplacements);
        row(P::HandleAdvancedFinances, "HandleAdvancedFinances",
            &TAIEngine::HandleAdvancedFinances);
        row(P::HandleAdvancedCommerce, "HandleAdvancedCommerce",
            &TAIEngine::HandleAdvancedCommerce);
        row(P::HandleAdvancedDiplomacy, "HandleAdvancedDiplomacy",
            &TAIEngine::HandleAdvancedDiplomacy);
        row(P::HandleAdvancedStructures, "HandleAdvancedStructures",
            &TAIEngine::HandleAdvancedStructures);
        row(P::HandleRegionsDecisions, "HandleRegionsDecisions",
            &TAIEngine::HandleRegionsDecisions);
        row(P::BuildNewUnitsRegional, "BuildNewUnitsRegional", &TAIEngine::BuildNewUnitsRegional);
        row(P::BuildNewUnits, "BuildNewUnits", &TAIEngine::BuildNewUnits);
        row(P::ManageFleetsComposition, "ManageFleetsComposition",
            &TAIEngine::ManageFleetsComposition);
        row(P::CallFleet, "CallFleet", &TAIEngine::CallFleet);
        row(P::LockFixedGroups, "LockFixedGroups", &TAIEngine::LockFixedGroups);
        row(P::SplitStaticUnits, "SplitStaticUnits", &TAIEngine::SplitStaticUnits);
        row(P::GarrisonBorders, "GarrisonBorders", &TAIEngine::GarrisonBorders);
        row(P::CalcPlannedLandingRegions, "CalcPlannedLandingRegions",
            &TAIEngine::CalcPlannedLandingRegions);
        row(P::EnableStagingRegions, "EnableStagingRegions", &TAIEngine::EnableStagingRegions);
        row(P::ProcessAgents, "ProcessAgents", &TAIEngine::ProcessAgents);
        row(P::PrepStratRedeployment, "PrepStratRedeployment");
        // Comes after the row call for the same id, which would otherwise overwrite it. The pairs
        // below follow the same order, and a new theater phase must do so too.
        t[static_cast<size_t>(P::PrepStratRedeployment)].Theater =
            &TAIEngine::PrepStratRedeployment;
        row(P::ExecStratRedeployment, "ExecStratRedeployment");
        t[static_cast<size_t>(P::ExecStratRedeployment)].Theater =
            &TAIEngine::ExecStratRedeployment;
        row(P::PoolToGHQStack, "PoolToGHQStack");
        t[static_cast<size_t>(P::PoolToGHQStack)].Theater = &TAIEngine::PoolToGHQStack;
        row(P::ManageGHQ, "ManageGHQ");
        // The method here is ManageGHQPhase; in the other rows the method carries the same name as
        // the phase id, so a search by id alone does not lead to it.
        t[static_cast<size_t>(P::ManageGHQ)].Theater = &TAIEngine::ManageGHQPhase;
        row(P::CombineUnitsHQ, "CombineUnitsHQ");
        t[static_cast<size_t>(P::CombineUnitsHQ)].Theater = &TAIEngine::CombineUnitsHQ;
        row(P::PrivilegedCombine, "PrivilegedCombine");
        t[static_cast<size_t>(P::PrivilegedCombine)].Theater = &TAIEngine::PrivilegedCombine;
        row(P::DefendCapitalRegion, "DefendCapitalRegion");
        t[static_cast<size_t>(P::DefendCapitalRegion)].Theater = &TAIEngine::DefendCapitalRegion;
        row(P::ReconAndRaids, "ReconAndRaids");
        t[static_cast<size_t>(P::ReconAndRaids)].Theater = &TAIEngine::ReconAndRaids;
        row(P::SplitGroups, "SplitGroups");
        t[static_cast<size_t>(P::SplitGroups)].Theater = &TAIEngine::SplitGroups;
        row(P::CheckBesiegedGroups, "CheckBesiegedGroups");
        t[static_cast<size_t>(P::CheckBesiegedGroups)].Theater = &TAIEngine::CheckBesiegedGroups;
        row(P::DetachDamagedUnits, "DetachDamagedUnits");
        t[static_cast<size_t>(P::DetachDamagedUnits)].Theater = &TAIEngine::DetachDamagedUnits;
        row(P::GarrisonObjectives, "GarrisonObjectives");
        t[static_cast<size_t>(P::GarrisonObjectives)].Theater = &TAIEngine::GarrisonObjectives;
        row(P::RepairRailNetwork, "RepairRailNetwork");
        t[static_cast<size_t>(P::RepairRailNetwork)].Theater = &TAIEngine::RepairRailNetwork;
        row(P::CheckBesieging, "CheckBesieging");
        t[static_cast<size_t>(P::CheckBesieging)].Theater = &TAIEngine::CheckBesieging;
        row(P::EvacuateForce, "EvacuateForce");
        t[static_cast<size_t>(P::EvacuateForce)].Theater = &TAIEngine::EvacuateForce;
        row(P::CheckSimpleLanding, "CheckSimpleLanding");
        t[static_cast<size_t>(P::CheckSimpleLanding)].Theater = &TAIEngine::CheckSimpleLanding;
        row(P::CheckLeaders, "CheckLeaders");
        t[static_cast<size_t>(P::CheckLeaders)].Theater = &TAIEngine::CheckLeaders;
        row(P::MakeSuperiorGroup, "MakeSuperiorGroup");
        t[static_cast<size_t>(P::MakeSuperiorGroup)].Theater = &TAIEngine::MakeSuperiorGroup;
        row(P::AmpibiousStaging, "AmpibiousStaging");
        t[static_cast<size_t>(P::AmpibiousStaging)].Theater = &TAIEngine::AmpibiousStaging;
        row(P::AmphibiousLaunching, "AmphibiousLaunching");
        t[static_cast<size_t>(P::AmphibiousLaunching)].Theater = &TAIEngine::AmphibiousLaunching;
        row(P::AssignFleetsOperations, "AssignFleetsOperations");
        t[static_cast<size_t>(P::AssignFleetsOperations)].Theater =
            &TAIEngine::AssignFleetsOperations;
        row(P::BuildAssets, "BuildAssets");
        t[static_cast<size_t>(P::BuildAssets)].Theater = &TAIEngine::BuildAssets;
        row(P::SplitSupports, "SplitSupports");
        t[static_cast<size_t>(P::SplitSupports)].Theater = &TAIEngine::SplitSupports;
        row(P::CheckForLandResupply, "CheckForLandResupply");
        t[static_cast<size_t>(P::CheckForLandResupply)].Theater = &TAIEngine::CheckForLandResupply;
        row(P::KeepPosition, "KeepPosition");
        t[static_cast<size_t>(P::KeepPosition)].Theater = &TAIEngine::KeepPosition;
        row(P::ReinforceFront, "ReinforceFront");
        t[static_cast<size_t>(P::ReinforceFront)].Theater = &TAIEngine::ReinforceFront;
        row(P::ConcentrateStacks, "ConcentrateStacks");
        t[static_cast<size_t>(P::ConcentrateStacks)].Theater = &TAIEngine::ConcentrateStacks;
        // This phase and the next have an operation but stand in none of the step lists below, so
        // walking those lists does not run them.
        row(P::DistantGarrison, "DistantGarrison");
        t[static_cast<size_t>(P::DistantGarrison)].Theater = &TAIEngine::DistantGarrison;
        row(P::CheckLocalOpportunities, "CheckLocalOpportunities");
        t[static_cast<size_t>(P::CheckLocalOpportunities)].Theater =
            &TAIEngine::CheckLocalOpportunities;
        // The last two rows go back to faction operations, passed straight to row. They too are
        // absent from the step lists below.
        row(P::ApplyAgenda, "ApplyAgenda", &TAIEngine::ApplyAgenda);
        row(P::CalcTribalBehavior, "CalcTribalBehavior", &TAIEngine::CalcTribalBehavior);
        return t;
    }();
    return table;
}

}  // namespace

// The id is used as an index without a range check, so it must be a real phase, below Count. The
// reference points into the static table and stays valid until the program ends.
const TAIPhase& AIPhase(TAIPhaseId id) {
    return phaseTable()[static_cast<size_t>(id)];
}

// The order of the entries is the order of the steps. An entry carries only the phase id and its
// extra values; the operation itself comes from the table through AIPhase. The phases named here
// all have a faction operation, and a phase added here needs one as well.
const std::vector<TAIPhaseStep>& AIFactionWideSteps() {
    // Fields left out of an entry, as for HandleRegionsDecisions, take their defaults.
    static const std::vector<TAIPhaseStep> steps = {
        {P::BuildReplacements, 1, 16},        {P::HandleAdvancedFinances, 1, 16},
        {P::HandleAdvancedCommerce, 1, 16},   {P::HandleAdvancedDiplomacy, 1, 17},
        {P::HandleAdvancedStructures, 1, 18}, {P::HandleRegionsDecisions},
    };
    return steps;
}

// These steps also rely on faction operations alone, although they deal with fleets, groups and
// borders. Moving a theater phase into this list would give a step whose faction operation is
// null.
const std::vector<TAIPhaseStep>& AIMilitarySteps() {
    // The closing text is the fourth field and is set here only for ProcessAgents, the last step.
    static const std::vector<TAIPhaseStep> steps = {
        {P::ManageFleetsComposition},     {P::CallFleet},
        {P::LockFixedGroups, 1, 19},      {P::SplitStaticUnits},
        {P::GarrisonBorders, 1, 20},      {P::CalcPlannedLandingRegions, 1, 21},
        {P::EnableStagingRegions, 2, 22}, {P::ProcessAgents, 2, 24, "_PCA_ end"},
    };
    return steps;
}

// The phases named here have only a theater operation; their faction operation is null. Whoever
// walks the list must therefore call Theater, and must have a theater at hand. Position matters: a
// step sees the groups and agendas as the earlier steps left them, so moving an entry can change
// what later phases find.
const std::vector<TAIPhaseStep>& AITheaterSteps() {
    // Fields are filled by position, so the two zeros are needed to reach the text in entries such
    // as ManageGHQ; entries without a text can stop after the id.
    static const std::vector<TAIPhaseStep> steps = {
        {P::PoolToGHQStack},
        {P::ManageGHQ, 0, 0, "_GHQ_ end"},
        {P::CombineUnitsHQ},
        {P::PrivilegedCombine},
        {P::DefendCapitalRegion},
        {P::ReconAndRaids},
        {P::SplitGroups, 0, 0, "_SPG_ end"},
        {P::CheckBesiegedGroups},
        {P::DetachDamagedUnits},
        {P::GarrisonObjectives},
        {P::RepairRailNetwork},
        {P::CheckBesieging},
        {P::EvacuateForce},
        {P::CheckSimpleLanding},
        {P::CheckLeaders},
        {P::MakeSuperiorGroup, 0, 0, "_MSG_ end"},
        {P::AmpibiousStaging},
        {P::AmphibiousLaunching},
        {P::AssignFleetsOperations},
        {P::BuildAssets},
        {P::SplitSupports},
        {P::CheckForLandResupply},
        {P::KeepPosition},
        {P::ReinforceFront},
        {P::ConcentrateStacks, 0, 0, "_CSS_ end"},
    };
    // Each call hands out the same static list by reference, so callers need no copy and may keep
    // the reference.
    return steps;
}
