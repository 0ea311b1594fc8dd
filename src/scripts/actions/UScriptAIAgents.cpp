// AI agents put on a leader of the selected faction and taken off again.
#include <vector>

#include "factions/UAIAgents.h"
#include "factions/UAIFactionGuide.h"
#include "factions/UFaction.h"
#include "forces/USubUnit.h"
#include "foundation/UFileParser.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UAIAgentDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/UMap.h"

using namespace scriptact;
using P = plat::TStringList;

namespace {

// The limit counts the UIDs only, without the option name in front of them.
constexpr int32_t MaxListedWords = 127;

int32_t agentDefCount() {
    const TAIAgentDefs* defs = GameDB().AIAgentDefs.get();
    // Without a definition table the count is 0, so both commands refuse every agent UID.
    return defs ? defs->Count() : 0;
}

std::string agentDefName(int32_t uid) {
    const TAIAgentDefs* defs = GameDB().AIAgentDefs.get();
    const TAIAgentDef* def = defs ? defs->At(uid) : nullptr;
    return def ? def->Name : std::string();
}

// The words after the option name of the parameter holding the option:
// each with its "$" aliases replaced must be the UID of something valid.
// -1 when the list is too long (reported), else the word errors.
int32_t readUIDWords(TScriptEngine& e, const P& params, const std::string& option,
                     const std::string& badWord, const std::string& tooMany, bool (*valid)(int32_t),
                     std::vector<int32_t>& out) {
    const std::string param = TScriptEngine::FindParam(option, params);
    // A missing option is no error; the output list simply stays empty.
    if (param.empty()) return 0;
    e.SplitWords(param);
    // Word 0 is the option name, so 127 UIDs fill words 1 to 127 and a non-empty word 128 means
    // too many. The list is then refused as a whole, before anything is added to the output.
    if (!e.Word(MaxListedWords + 1).empty()) {
        Fail(e, {"=> AI.AddLeaderAgent: Too many " + tooMany + " listed, max is", MaxListedWords});
        return -1;
    }
    int32_t errors = 0;
    for (int32_t n = 1; n <= MaxListedWords && !e.Word(n).empty(); ++n) {
        // The word as written is kept for the error message, while the copy has its aliases
        // replaced.
        const std::string word = e.Word(n);
        std::string resolved = word;
        TFileParser::ReplaceAliasesInLine(resolved);
        // A number that names nothing would be kept and steer the agent
        // nowhere: it is a bad word like any other.
        if (IsNumeric(resolved)) {
            const int32_t uid = StrToIntSafe(plat::trim(resolved), true, -1);
            if (valid(uid)) {
                out.push_back(uid);
                continue;
            }
        }
        // A bad word adds to the errors but doesn't end the reading. Of three words with one bad,
        // the two good UIDs are in the list and 1 is returned.
        errors += Fail(e, {"=> AI.AddLeaderAgent", word, badWord});
    }
    return errors;
}

bool isRegionUID(int32_t uid) {
    return uid >= 0 && uid < TMap::RegionCount();
}
bool isAreaUID(int32_t uid) {
    return Areas().At(uid) != nullptr;
}

TSubUnit* findOf(const TFaction& f, int32_t model, int32_t region) {
    // A negative model finds nothing, so findLeader can pass on the -1 of a missing upgrade
    // without testing it.
    return model >= 0 ? f.GetSubUnitByUIDFiltered(model, true, region) : nullptr;
}

int32_t techUpg(int32_t model) {
    const TModel* m = Models().At(model);
    // An unknown model gives -1, the same value that findLeader takes as the end of an upgrade
    // chain.
    return m ? m->TechUpg : -1;
}
int32_t trainUpg(int32_t model) {
    const TModel* m = Models().At(model);
    return m ? m->TrainUpg : -1;
}

// The faction's first element of the model, else of the model's upgrades
// one and two levels on: its TechUpg, its TrainUpg, the TechUpg of its
// TechUpg (and once more from there), the TrainUpg of its TrainUpg.
TSubUnit* findLeader(const TFaction& f, int32_t model, int32_t region) {
    // The order is the preference: an element of the requested model wins over one of any upgrade,
    // and the first tech upgrade over the first training upgrade.
    if (TSubUnit* e = findOf(f, model, region)) return e;
    if (TSubUnit* e = findOf(f, techUpg(model), region)) return e;
    if (TSubUnit* e = findOf(f, trainUpg(model), region)) return e;
    int32_t reached = model;
    // Each pass moves two tech upgrades on. With the chain 10, 11, 12, 13, 14 and model 10, the
    // search above has tried 11; the first pass goes through 11 to look for 12, the second through
    // 13 to look for 14. The loop ends as soon as either link is missing.
    for (int level = 0; level < 2; ++level) {
        const int32_t next = techUpg(reached);
        if (next == -1 || techUpg(next) == -1) break;
        reached = techUpg(next);
        if (TSubUnit* e = findOf(f, reached, region)) return e;
    }
    const int32_t train = trainUpg(model);
    // The first training upgrade was tried above, so only the second is looked for here, and only
    // if both links exist.
    if (train != -1 && trainUpg(train) != -1) return findOf(f, trainUpg(train), region);
    return nullptr;
}

}  // namespace

int32_t TScriptEngine::AIAddLeaderAgent(const P& params) {
    if (params.Count() < 2)
        return Fail(*this, {"=> AI.AddLeaderAgent: Syntax is AI.AddLeaderAgent = <AgentUID>; "
                            "<LeaderUID_or_cuSubUnit> [;<Regions UID1 UID2 UID3 ...>] "
                            "[;<SelRegion>] [;<UnitRef>] [; <Areas UID1 UID2 UID3 ...>]"});
    if (!CurrentFaction) return Fail(*this, {"=> AI.AddLeaderAgent: No Defined faction."});
    std::vector<int32_t> regions, areas;
    int32_t errors = readUIDWords(*this, params, "Regions", "is not a valid region alias",
                                  "regions", isRegionUID, regions);
    // The -1 for an overlong list must not be added to the error count, so it is turned into one
    // error here and for the areas below.
    if (errors < 0) return 1;
    const int32_t areaErrors = readUIDWords(*this, params, "Areas", "is not a valid Area alias",
                                            "Areas", isAreaUID, areas);
    if (areaErrors < 0) return errors + 1;
    errors += areaErrors;

    const int32_t defUID = StrToIntSafe(Localize(params[0]), true, 0);
    // With five definitions the highest UID is 4. With none it is -1, so even 0 is too high.
    const int32_t maxDef = agentDefCount() - 1;
    if (defUID > maxDef)
        return errors + Fail(*this, {"=> AI.AddLeaderAgent: Agent UID is too high, value", defUID,
                                     "Max Value", maxDef});
    if (defUID < 0)
        return errors + Fail(*this, {"=> AI.AddLeaderAgent: Agent UID is below 0, value", defUID});

    TFaction& faction = *CurrentFaction;
    TSubUnit* leader = nullptr;
    if (plat::asciiLower(params[1]) == "cusubunit" && CurrentSubUnit) {
        // The agent is added to the current faction's AIGuide, so the selected element must be a
        // leader and belong to that same faction.
        if (!CurrentSubUnit->IsLeader() || CurrentSubUnit->GetFaction() != &faction)
            return errors + Fail(*this, {"=> AI.AddLeaderAgent: cusubunit specified but this is "
                                         "not a valid leader."});
        leader = CurrentSubUnit;
    }
    if (!leader) {
        const int32_t uid = StrToIntSafe(Localize(params[1]), true, 0);
        // Zero is refused only while sysErroneousZero is set; otherwise it is looked up like any
        // other UID.
        if (uid < 0 || (uid == 0 && Settings().sysErroneousZero))
            return errors +
                   Fail(*this, {"=> AI.AddLeaderAgent: Leader UID is too low, value", uid});
        const TModel* model = nullptr;
        // With UnitRef the UID names a unit definition, and the search uses its first model. An
        // unknown definition and one without a model end in the same error.
        if (HasOption("UnitRef", params)) {
            const TUnitDef* def = UnitDefs().At(uid);
            model = def ? def->GetFirstModel() : nullptr;
            if (!model)
                return errors + Fail(*this, {"=> AI.AddLeaderAgent: Leader UID names no unit "
                                             "definition with a model, value",
                                             uid});
            Report({"Search is by Unit Definition", uid, def->Name, "Model found is", model->UID,
                    model->Name});
        } else {
            model = Models().At(uid);
            if (!model)
                return errors +
                       Fail(*this, {"=> AI.AddLeaderAgent: Leader UID names no model, value", uid});
            Report({"Search is by Model Definition", model->UID, model->Name});
        }
        // -1 means no restriction by region. It also stays when SelRegion is given but no region
        // is selected.
        int32_t region = -1;
        if (HasOption("SelRegion", params) && SelectedRegion()) {
            region = SelectedRegionUID();
            Report({"Search restricted to", region, ScriptRegionName(SelectedRegion())});
        }
        leader = findLeader(faction, model->UID, region);
        if (!leader) {
            Report({"[WARNING] AI.AddLeaderAgent: Leader not found, searching", model->UID,
                    model->Name, "Tech & Train Upg searched too on 2 levels deep search."});
            // A leader that isn't found is only a warning; the result holds just the errors from
            // the word lists.
            return errors;
        }
    }
    TAIAgent* agent = faction.AIGuide.AddLeaderAgent(leader, defUID, Owner ? Owner->Turn : 0);
    if (!agent) {
        Report({"AI.AddLeaderAgent", "Failed to add Agent", defUID, agentDefName(defUID),
                "on leader", leader->UID, leader->GetName()});
        return errors;
    }
    agent->Priority = 500;
    // The lists are assigned rather than moved, because the report below still takes their sizes.
    // They contain only the UIDs that passed their check.
    agent->ObjectiveRegions = regions;
    agent->RestrictionAreas = areas;
    Report({"AI.AddLeaderAgent", "Added successfully Agent", defUID, agentDefName(defUID),
            "on leader", leader->UID, leader->GetName(), "with",
            static_cast<int32_t>(regions.size()), "regions in objectives list.",
            static_cast<int32_t>(areas.size()), "areas in restriction list."});
    // Bad words are still returned as errors although the agent was added: one unknown region
    // among three gives an agent with two objectives and a result of 1.
    return errors;
}

int32_t TScriptEngine::AIRemAgent(const P& params) {
    if (!CurrentFaction) return Fail(*this, {"=> AI.RemAgent: No Defined faction."});
    // A missing faction is an error, but a missing element is only a warning and returns 0.
    if (!CurrentSubUnit) {
        Report({"[Warning] AI.RemAgent: No Defined subunit."});
        return 0;
    }
    if (params.Count() != 1)
        return Fail(*this, {"=> AI.RemAgent: Syntax is AI.RemAgent = <AgentUID>"});
    const int32_t defUID = IntOr(params[0]);
    // Valid UIDs run from 0 to the count minus 1, so the count itself is refused.
    if (defUID < 0 || defUID >= agentDefCount())
        return Fail(*this,
                    {"=> AI.RemAgent: Agent UID outside the agent definitions, value", defUID});
    TSubUnit& element = *CurrentSubUnit;
    // The outcome changes only the wording of the report; a failed removal also returns 0.
    const bool removed = CurrentFaction->AIGuide.RemAgent(*CurrentFaction, &element, defUID, true);
    Report({"AI.RemAgent", removed ? "Removed successfully Agent" : "Failed to remove Agent",
            defUID, agentDefName(defUID), "on subunit", element.UID, element.GetName()});
    return 0;
}
