/*
 * Steers AI agents, which choose the region a leader's stack should head for from a list of
 * objectives. CalcAllHosts has to run before the rest: it ties active agents to living leaders
 * through the Hosted flag, which the host lookup, the achievement checks and the search by group
 * all trust. PickNextObj then applies the definition's rule and asks the planner about threats and
 * path costs, while CheckAchievedObjectives trims the lists and can put an agent to sleep. Host
 * and definition are kept as UIDs and looked up anew, so a leader that died gives null and no
 * stale pointer. Loading leaves Hosted false, so hosts must be computed again after it.
 */
#include "factions/UAIAgents.h"

#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UAIAgentDef.h"
#include "gamedb/UGameDB.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

constexpr const char* ListMarker = "#AiA#";
// Has to equal the length of ListMarker, because the reader skips this many characters to reach an
// agent's text.
constexpr size_t ListMarkerSize = 5;

// Each value followed by "|".
std::string listText(const std::vector<int32_t>& values) {
    // The values 12 and 40 give "12|40|", and no values give an empty text.
    std::string out;
    for (int32_t v : values) out += std::to_string(v) + "|";
    return out;
}

// The "|"-separated UIDs that pass the test; the others are logged and
// left out (the text comes from a saved game or an order file).
template <class Valid>
std::vector<int32_t> readAgentUIDs(const std::string& text, const char* what, Valid valid) {
    // Order and repeats are kept as they stand in the text. The order matters, since the FIFO and
    // track rules walk the objectives from front to back.
    std::vector<int32_t> out;
    for (const std::string& f : SplitFieldsMerged(text, '|')) {
        int32_t uid = 0;
        if (StrToIntChecked(f, uid, NoValue) && valid(uid)) {
            out.push_back(uid);
            continue;
        }
        AddToLog({"TAIAgent.UnSerialize", what, f}, lsError, loPadFirst, MainChannel);
    }
    return out;
}

// A text field of at most one character is saved as "NULL".
std::string textField(const std::string& text) {
    return text.size() <= 1 ? std::string("NULL") : text;
}

// The quiet lookup: a UID out of range gives null without an error line, unlike
// TAIAgent::GetDefinition. It serves callers that meet such agents routinely or are asked often.
const TAIAgentDef* agentDef(int32_t defUID) {
    const TAIAgentDefs* defs = GameDB().AIAgentDefs.get();
    return defs && defUID >= 0 && defUID < defs->Count() ? defs->At(defUID) : nullptr;
}

const TRegionCmns* agentRegionTable(const TFaction& faction) {
    return faction.Game ? faction.Game->RegionCmns.get() : nullptr;
}

const TFaction* agentRegionOwner(const TFaction& faction, int32_t regionUID) {
    const TRegionCmns* table = agentRegionTable(faction);
    return table ? table->GetOwner(regionUID) : nullptr;
}

std::string agentRegionName(int32_t regionUID) {
    const TRegionDef* def =
        regionUID >= 0 && regionUID < RegionDefs().Count() ? RegionDefs().Get(regionUID) : nullptr;
    // A region without a definition is shown by its number, so a report line can be built for
    // whatever UID an agent holds.
    return def ? def->Name : std::to_string(regionUID);
}

bool isObjective(const std::vector<int32_t>& objectives, int32_t regionUID) {
    return std::find(objectives.begin(), objectives.end(), regionUID) != objectives.end();
}

// The host's stack has achieved the region: nobody owns it, or a friend of
// the stack's faction does and no enemy of the stack's kind stands in it.
bool stackAchieved(const TFaction& faction, TGroup& stack, int32_t regionUID) {
    const TRegionCmns* table = agentRegionTable(faction);
    const TFaction* owner = table ? table->GetOwner(regionUID) : nullptr;
    // A missing region table ends here too, as it leaves the owner null. Past this line the table
    // is known to exist, which the strength query below relies on.
    if (!owner) return true;
    const TFaction* side = stack.GetFaction();
    if (!side || !side->IsFriend(owner)) return false;
    return table->GetEnemyStrength(side, regionUID, false, 0, stack.GetKind()) == 0;
}

// A report line: the values joined by blanks.
std::string agentReportLine(const TLogValues& values) {
    // The first character of the joined text is the blank before the first value, and it is cut
    // off for the report.
    const std::string joined = JoinLogValues(values);
    return joined.empty() ? joined : joined.substr(1);
}

void logNotLeaderHosted(const char* where) {
    AddToLog({where, "Is not hosted by leader."}, lsError, loPadFirst, MainChannel);
}

}  // namespace

TAIAgent::TAIAgent() {
    Reset();
}

// The new agent has no host yet: Hosted stays false until CalcAllHosts finds a leader with this
// UID.
TAIAgent::TAIAgent(int32_t hostUID, int32_t defUID) {
    Reset();
    HostUID = hostUID;
    DefUID = defUID;
}

void TAIAgent::Reset() {
    DefUID = HostUID = State = Priority = StartTurn = 0;
    Reserved.fill(0);
    ObjectivesText.clear();
    RestrictionsText.clear();
    Spare1.clear();
    Spare2.clear();
    ObjectiveRegions.clear();
    RestrictionAreas.clear();
    Hosted = false;
    // Drawn on every Reset, also the one at the start of UnSerialize, and not among the saved
    // fields. Don't store an agent's UID expecting it to hold after a reload.
    UID = MakeGameUID(-2, false);
}

std::string TAIAgent::Serialize() {
    // The two vectors are what the agent works with. Their texts are rebuilt from them at this
    // point, so a change made to a text alone is lost.
    ObjectivesText = listText(ObjectiveRegions);
    RestrictionsText = listText(RestrictionAreas);
    std::string out;
    // Fields are known by place alone: this order must match the pointer arrays in UnSerialize,
    // and a new field also changes the count expected there.
    for (int32_t v : {DefUID, HostUID, State, Priority, StartTurn}) out += std::to_string(v) + "&";
    for (int32_t v : Reserved) out += std::to_string(v) + "&";
    for (const std::string* t : {&ObjectivesText, &RestrictionsText, &Spare1, &Spare2})
        out += textField(*t) + "&";
    return out;
}

bool TAIAgent::UnSerialize(const std::string& text) {
    // Runs before the check, so a text that is refused leaves a blank agent and not the former
    // one.
    Reset();
    const auto count = std::count(text.begin(), text.end(), '&');
    if (count != FieldCount) {
        // The text comes from a saved game or an order file.
        AddToLog({"TAIAgent.UnSerialize", "Found", static_cast<int32_t>(count),
                  "values, expected:", FieldCount, "in", text},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    std::vector<std::string> f;
    size_t start = 0;
    // Each "&" closes one field, an empty one included, so the places never shift. The count
    // checked above then fixes how many entries the indexing below can use.
    for (size_t amp = text.find('&'); amp != std::string::npos; amp = text.find('&', start)) {
        f.push_back(text.substr(start, amp - start));
        start = amp + 1;
    }
    std::array<int32_t*, IntCount> ints{&DefUID, &HostUID, &State, &Priority, &StartTurn};
    // The first five numbers have members of their own and the remaining ones fill Reserved from
    // its start, so index 5 goes to Reserved[0].
    for (size_t i = 5; i < IntCount; ++i) ints[i] = &Reserved[i - 5];
    for (size_t i = 0; i < IntCount; ++i) {
        int32_t v = 0;
        // The first number that does not read ends the loop, and it and those after it keep the 0
        // from Reset. "3&17&x&" gives DefUID 3, HostUID 17 and State 0, and the texts are still
        // read.
        if (!StrToIntChecked(f[i], v, NoValue)) break;
        *ints[i] = v;
    }
    std::array<std::string*, TextCount> texts{&ObjectivesText, &RestrictionsText, &Spare1, &Spare2};
    for (size_t i = 0; i < TextCount; ++i) {
        const std::string& t = f[IntCount + i];
        *texts[i] = t.find("NULL") != std::string::npos ? std::string() : t;
    }
    // Parsed after the texts are in place. A UID that fails its test is dropped by itself, and the
    // agent still counts as read.
    ObjectiveRegions =
        readAgentUIDs(ObjectivesText, "Objective names no region of the map:", [](int32_t uid) {
            return uid >= 0 && uid < TMap::RegionCount();
        });
    RestrictionAreas = readAgentUIDs(RestrictionsText, "Restriction names no area:",
                                     [](int32_t uid) { return Areas().At(uid) != nullptr; });
    return true;
}

const TAIAgentDef* TAIAgent::GetDefinition() const {
    const TAIAgentDef* def = agentDef(DefUID);
    if (!def)
        AddToLog({"TAIAgent.GetDefinition", "HostUID", HostUID, "Erroneous DefUID", DefUID},
                 lsError, loPadFirst, MainChannel);
    return def;
}

// With needHost the question goes on to LeaderHost, which logs an error for an agent that is not
// active. Without it the definition alone decides.
bool TAIAgent::IsLeaderKind(const TFaction& faction, bool needHost) const {
    const TAIAgentDef* def = GetDefinition();
    if (!def || def->HostKind != 0) return false;
    return !needHost || LeaderHost(faction) != nullptr;
}

TSubUnit* TAIAgent::LeaderHost(const TFaction& faction) const {
    const TAIAgentDef* def = GetDefinition();
    if (!def) return nullptr;
    if (def->HostKind != 0) {
        logNotLeaderHosted("TAIAgent.LeaderHost");
        return nullptr;
    }
    if (State != asActive) {
        AddToLog({"TAIAgent.LeaderHost", "Can't check the host of a non active Agent."}, lsError,
                 loPadFirst, MainChannel);
        return nullptr;
    }
    // The host is found again by its UID: it may have died since the hosts
    // were computed.
    return Hosted ? faction.GetSubUnitByUID(HostUID) : nullptr;
}

// Where the stack is heading comes before where it stands. With 12 and 40 as objectives, a stack
// moving from 12 to 40 gives 40, and one moving from 12 to a region off the list gives 12. The
// state is tested first, so a sleeping agent gives -1 without LeaderHost's error line.
int32_t TAIAgent::CurrentLeaderObj(const TFaction& faction) const {
    if (State != asActive || ObjectiveRegions.empty()) return -1;
    const TSubUnit* host = LeaderHost(faction);
    const TGroup* stack = host ? host->GetGroup() : nullptr;
    if (!stack) return -1;
    if (stack->IsMoving() && isObjective(ObjectiveRegions, stack->EndSubSpace))
        return stack->EndSubSpace;
    if (isObjective(ObjectiveRegions, stack->StartSubSpace)) return stack->StartSubSpace;
    return -1;
}

bool TAIAgent::IsAchievedRegion(const TFaction& faction, int32_t regionUID) const {
    const TAIAgentDef* def = GetDefinition();
    if (!def) return false;
    if (def->HostKind != 0) {
        logNotLeaderHosted("TAIAgent.IsAchievedRegion");
        return false;
    }
    // Looks the leader up directly and not through LeaderHost, so an agent that is asleep or
    // without host simply answers false with no error logged.
    const TSubUnit* host = Hosted && State == asActive ? faction.GetSubUnitByUID(HostUID) : nullptr;
    TGroup* stack = host ? host->GetGroup() : nullptr;
    return stack && stackAchieved(faction, *stack, regionUID);
}

bool TAIAgent::AllowsRegion(int32_t regionUID) const {
    // No areas means no limit. Once there are some, the region must lie in at least one, and an
    // area UID that is no longer found lets nothing through.
    if (RestrictionAreas.empty()) return true;
    for (int32_t uid : RestrictionAreas)
        if (const TArea* area = Areas().At(uid); area && area->ContainsRegion(regionUID))
            return true;
    return false;
}

namespace {

// One objective's tests in a pick: too strong for the group outside the
// reckless turns, out of the group's reach.
struct TObjectiveTests {
    // The struct keeps references and a bare group pointer, so it is built inside a single pick
    // and must not outlive it.
    const TFaction& Faction;
    TAIAgentPlanner& Planner;
    int32_t Strength;
    TGroup* Group;
    bool Reckless;

    bool TooStrong(int32_t regionUID) const {
        // Equal strength is enough: 50 against a threat of 50 passes, 49 does not. In the reckless
        // turns the planner is not even asked.
        return !Reckless && Strength < Planner.GetRegionThreat(Faction, regionUID);
    }
    bool Unreachable(int32_t regionUID, bool anyPower) const {
        // Without a group there is no place to start from, so nothing counts as out of reach.
        return Group &&
               Planner.GetPathCost(*Group, regionUID, anyPower) >= TAIAgentPlanner::UnreachableCost;
    }
};

}  // namespace

std::string TAIAgent::Describe(const TFaction& faction) const {
    // Uses the quiet lookup, as a description may be asked for an agent whose definition is gone.
    // It then shows an empty name.
    const TAIAgentDef* def = agentDef(DefUID);
    std::string out = "Agent: " + (def ? def->Name : std::string());
    // Only an active leader agent has a host to name or an objective it
    // marches to (asking another would log an error at every look).
    const bool active = State == asActive && def && def->HostKind == 0;
    if (const TSubUnit* host = active ? LeaderHost(faction) : nullptr)
        out += " on " + host->GetName();
    switch (State) {
        case asActive:
            out += " ,Active.";
            break;
        case asDormant:
            out += " ,Dormant.";
            break;
        case asDead:
            out += " ,Dead.";
            break;
        default:
            out += " ,Unknown.";
    }
    // Held in 64 bits so that the subtraction below can't overflow with a strange StartTurn from a
    // save. Turn 12 and start 5 show 7 turns.
    const int64_t turn = faction.Game ? faction.Game->Turn : 0;
    out += " Priority: " + std::to_string(Priority) +
           " Added since: " + std::to_string(turn - StartTurn) + " turns." +
           " Objectives regions " + ObjectivesText + " Restriction areas: " + RestrictionsText;
    if (const int32_t objective = active ? CurrentLeaderObj(faction) : -1; objective != -1)
        out += " Current Obj.: " + agentRegionName(objective);
    return out;
}

int32_t TAIAgent::PickNextObj(const TFaction& faction, TAIAgentPlanner& planner,
                              plat::TStringList& report, int32_t strength, TGroup* group) {
    // Returns -1 for an empty list, which also lets the track rule take the front of the list
    // without a check.
    if (State != asActive || ObjectiveRegions.empty()) return -1;
    const TAIAgentDef* def = GetDefinition();
    if (!def) return -1;
    const int32_t turn = faction.Game ? faction.Game->Turn : 0;
    // The last turn is included: a start of 10 and a duration of 3 make turns 10 to 13 reckless.
    // The sum is done in 64 bits so that a large duration can't wrap.
    const bool reckless =
        static_cast<int64_t>(turn) <= static_cast<int64_t>(StartTurn) + def->RecklessDuration;
    // The host is needed for the report lines alone. Asking just for leader agents avoids the
    // error LeaderHost logs for other kinds.
    const TSubUnit* host = def->HostKind == 0 ? LeaderHost(faction) : nullptr;
    const std::string hostName = host ? host->GetName() : std::string();
    switch (def->ObjectiveRule) {
        case 1:
            return pickRandom(faction, planner, report, strength, group, reckless);
        case 2:
            return pickFIFO(faction, planner, report, *def, strength, group, reckless, hostName);
        case 3:
            return pickTrack(faction, planner, report, strength, group, reckless, hostName);
        default:
            report.Add(
                agentReportLine({"Agent", Name, "Agent has unknown objective rule, skipped"}));
            return -1;
    }
}

int32_t TAIAgent::pickFIFO(const TFaction& faction, TAIAgentPlanner& planner,
                           plat::TStringList& report, const TAIAgentDef& def, int32_t strength,
                           TGroup* group, bool reckless, const std::string& host) {
    const TObjectiveTests test{faction, planner, strength, group, reckless};
    // Priority buys patience: 250 gives 2 and anything below 200 gives 1. The loop below runs
    // while tries is not above this, so with 2 it is the third refusal that ends the search.
    const int32_t maxTries = std::max(1, Priority / 100);
    int32_t tries = 0, depth = 1, last = -1;
    bool full = false;
    std::vector<int32_t> picked;
    for (size_t i = 0; i < ObjectiveRegions.size() && tries <= maxTries; ++i) {
        const int32_t r = ObjectiveRegions[i];
        // An achieved region is passed over for free: it uses up no try and adds nothing to the
        // depth.
        if (IsAchievedRegion(faction, r)) continue;
        // In the reckless turns the way there is costed as if no enemy
        // barred it.
        if (test.TooStrong(r) || test.Unreachable(r, reckless)) {
            ++tries;
            continue;
        }
        picked.push_back(r);
        last = r;
        report.Add(agentReportLine(
            {"Agent", Name, "Host:", host, "Adding region (FIFO)", agentRegionName(r)}));
        report.Add(agentReportLine({"SearchDepth (cu/max)", depth, def.FIFODepth}));
        // The gathering is complete at the wanted depth, or when the region just accepted is the
        // last of the list. With depth 2 and objectives 4, 9, 6, of which 4 is achieved, 9 and 6
        // are gathered and one of them is drawn.
        if (depth == def.FIFODepth || i + 1 == ObjectiveRegions.size()) {
            full = true;
            break;
        }
        ++depth;
    }
    // The search ended without completing, so there is no draw and the latest accepted region is
    // used. With depth 3 and objectives 4, 9, 6, a refused 6 gives 9. If none was accepted the
    // result is -1.
    if (!full) return last;
    const int32_t chosen =
        picked[static_cast<size_t>(RandomInt(static_cast<int32_t>(picked.size())))];
    report.Add(agentReportLine(
        {"Agent", Name, "Host:", host, "Picking region (FIFO)", agentRegionName(chosen)}));
    return chosen;
}

int32_t TAIAgent::pickTrack(const TFaction& faction, TAIAgentPlanner& planner,
                            plat::TStringList& report, int32_t strength, TGroup* group,
                            bool reckless, const std::string& host) {
    const TObjectiveTests test{faction, planner, strength, group, reckless};
    const int32_t current = CurrentLeaderObj(faction);
    int32_t candidate = -1;
    if (current < 0) {
        // The stack is neither at an objective nor on its way to one, so it joins the track at its
        // start.
        candidate = ObjectiveRegions.front();
    } else if (group && group->IsMoving()) {
        // A group under way keeps its destination, so the track does not turn it round in the
        // middle of a march.
        candidate = group->EndSubSpace;
    } else if (!IsAchievedRegion(faction, current)) {
        // It stays on the current objective until that one is achieved, and only then moves along
        // the list.
        candidate = current;
    } else {
        // The objective after the one reached, the first after the last;
        // the list alone says which, with or without the stack.
        const auto at = std::find(ObjectiveRegions.begin(), ObjectiveRegions.end(), current);
        // The track is a ring: with 4, 9, 6 the stack goes from 9 to 6 and from 6 back to 4. A
        // single objective follows itself.
        candidate = at == ObjectiveRegions.end() || at + 1 == ObjectiveRegions.end()
                        ? ObjectiveRegions.front()
                        : *(at + 1);
    }
    // There is no second choice: if the candidate fails, the pick is -1 and the track waits.
    // Reckless turns waive the strength test, but the path is still costed with enemies in the
    // way.
    if (test.TooStrong(candidate) || test.Unreachable(candidate, false)) candidate = -1;
    if (candidate >= 0)
        report.Add(agentReportLine({"Agent", Name, "Host:", host, "Follow Track",
                                    "Picked region (Follow Track)", agentRegionName(candidate)}));
    else
        report.Add(agentReportLine(
            {"Agent", Name, "Host:", host, "Follow Track",
             "No candidate region found (can be lack of path / Too much defense)"}));
    return candidate;
}

int32_t TAIAgent::pickRandom(const TFaction& faction, TAIAgentPlanner& planner,
                             plat::TStringList& report, int32_t strength, TGroup* group,
                             bool reckless) {
    const TObjectiveTests test{faction, planner, strength, group, reckless};
    const int32_t maxTries = std::max(1, Priority / 100);
    TRandomBag bag;
    // Only regions held by an enemy go in, all with the same weight, so an agent whose objectives
    // are all in friendly hands gets -1.
    for (int32_t r : ObjectiveRegions)
        if (faction.IsEnemy(agentRegionOwner(faction, r))) bag.Add(r, 1, false);
    int32_t tries = 0;
    while (bag.Count() > 0 && tries < maxTries) {
        ++tries;
        const int32_t r = bag.Draw(true, false);
        if (test.TooStrong(r)) continue;
        if (test.Unreachable(r, false)) {
            // Out of reach costs a second try on top of the one counted above, while too strong
            // costs one. With Priority 300 there are 3 tries, so one region of each sort ends the
            // search.
            ++tries;
            continue;
        }
        report.Add(agentReportLine({"Agent", Name, "Picked region (Random)", agentRegionName(r)}));
        return r;
    }
    return -1;
}

TAIAgent* TAIAgents::At(int32_t index) const {
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

TAIAgent* TAIAgents::FindByUID(int32_t uid) const {
    for (const auto& a : items_)
        if (a->UID == uid) return a.get();
    return nullptr;
}

// The returned pointer survives later additions, since the vector holds owning pointers. It ends
// with Delete, a reload, or CalcAllHosts dropping an agent without definition.
TAIAgent* TAIAgents::Add(std::unique_ptr<TAIAgent> agent) {
    items_.push_back(std::move(agent));
    return items_.back().get();
}

void TAIAgents::Delete(int32_t index) {
    if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
}

std::string TAIAgents::Serialize() const {
    if (items_.empty()) return std::string();
    // The marker stands before the first agent and after each one, so two agents give three
    // markers. An empty list gives an empty text and no marker.
    std::string out = ListMarker;
    for (const auto& a : items_) out += a->Serialize() + ListMarker;
    return out;
}

void TAIAgents::UnSerialize(const std::string& text) {
    items_.clear();
    // Anything ahead of the first marker is ignored, and a text without a marker leaves the list
    // empty.
    size_t pos = text.find(ListMarker);
    while (pos != std::string::npos) {
        const size_t start = pos + ListMarkerSize;
        const size_t next = text.find(ListMarker, start);
        const std::string part =
            text.substr(start, next == std::string::npos ? std::string::npos : next - start);
        // The closing marker leaves an empty piece at the end, which is no agent. A last agent
        // that lacks its closing marker is still read.
        if (next == std::string::npos && part.empty()) break;
        // An agent whose text does not read (logged) is left out, not kept
        // as an active agent of definition 0.
        auto agent = std::make_unique<TAIAgent>();
        if (agent->UnSerialize(part)) items_.push_back(std::move(agent));
        pos = next;
    }
}

bool TAIAgents::CalcAllHosts(TFaction& faction) {
    int step = 0;
    return Guarded("TAIAgents.CalcAllHosts", step, false, [&] {
        step = 10;
        std::vector<TAIAgent*> pending;
        // Runs backwards so that erasing an agent does not shift those still to be visited.
        // Inserting at the front of pending then restores the list's own order.
        for (int32_t i = Count() - 1; i >= 0; --i) {
            TAIAgent* a = items_[static_cast<size_t>(i)].get();
            const TAIAgentDef* def = agentDef(a->DefUID);
            if (!def) {
                // An agent without definition is deleted for good, so indexes and pointers into
                // the list taken before this call may no longer hold.
                items_.erase(items_.begin() + i);
                continue;
            }
            a->Name = def->Name;
            // Cleared before the search, so a host that has died since the last run does not
            // linger as a flag.
            a->Hosted = false;
            if (a->State != TAIAgent::asActive) continue;
            if (def->HostKind != 0)
                AddToLog({"TAIAgents.CalcAllHosts", "This kind of Agent not handled."}, lsError,
                         loPadFirst, MainChannel);
            else
                pending.insert(pending.begin(), a);
        }
        step = 20;
        for (int32_t g = 0; g < faction.GroupCount(); ++g) {
            TGroup* group = faction.GetGroup(g);
            if (!group) continue;
            // The list kept by the group is rebuilt only when an element
            // came, went or moved since it was built.
            for (TSubUnit* e : group->CurrentSubUnitList()) {
                if (!e->IsLeader()) continue;
                // Done for every leader met, even with nothing pending, so that agents gathered in
                // an earlier run don't pile up.
                e->ClearHostedAgents();
                // The loop goes on after a match, because one leader can host several agents.
                for (auto it = pending.begin(); it != pending.end();) {
                    if ((*it)->HostUID != e->UID) {
                        ++it;
                        continue;
                    }
                    (*it)->Hosted = true;
                    e->AddHostedAgent((*it)->UID);
                    // A matched agent leaves the list, so what remains after all groups is exactly
                    // the agents without a living leader in a group.
                    it = pending.erase(it);
                }
            }
        }
        step = 30;
        // No step here wakes an agent again: one put to sleep is skipped by the state test in
        // later runs.
        for (TAIAgent* a : pending) a->State = TAIAgent::asDormant;
        return true;
    });
}

bool TAIAgents::CheckAchievedObjectives(const TFaction& faction, plat::TStringList& report) {
    int step = 0;
    return Guarded("TAIAgents.CheckAchievedObjectives", step, false, [&] {
        for (const auto& item : items_) {
            TAIAgent& a = *item;
            // Relies on the flags of CalcAllHosts. The state test also keeps LeaderHost from
            // logging an error for sleeping agents.
            if (a.State != TAIAgent::asActive || !a.Hosted) continue;
            step = 10;
            const TAIAgentDef* def = a.GetDefinition();
            if (!def) continue;
            if (def->HostKind != 0) {
                AddToLog({"TAIAgents.CheckAchievedObjectives", "This kind of Agent not handled."},
                         lsError, loPadFirst, MainChannel);
                continue;
            }
            const TSubUnit* host = a.LeaderHost(faction);
            TGroup* stack = host ? host->GetGroup() : nullptr;
            if (!stack) continue;
            std::vector<int32_t>& objectives = a.ObjectiveRegions;
            step = 20;
            const int32_t here = stack->StartSubSpace;
            if (def->RemObjOnAchieve && isObjective(objectives, here) &&
                stackAchieved(faction, *stack, here)) {
                // Removes every entry of the region, so an objective listed twice disappears
                // whole.
                std::erase(objectives, here);
                report.Add(agentReportLine(
                    {"Agent", a.Name, "RemObjOnAchieve", "for region", agentRegionName(here)}));
            }
            if (!def->DormantOnAllDone && !def->RemAllControlObj) continue;
            step = 30;
            // Starts true and falls at the first enemy region that remains, so an empty list
            // counts as done.
            bool allDone = true;
            // Counts down so that an erase leaves the entries still to come in place. The
            // condition tests i and then lowers it, which lets an unsigned index stop at 0 without
            // wrapping.
            for (size_t i = objectives.size(); i-- > 0;) {
                const int32_t r = objectives[i];
                if (def->RemAllControlObj && stackAchieved(faction, *stack, r)) {
                    objectives.erase(objectives.begin() + static_cast<std::ptrdiff_t>(i));
                    report.Add(agentReportLine(
                        {"Agent", a.Name, "RemAllControlObj", "for region", agentRegionName(r)}));
                } else if (allDone && def->DormantOnAllDone &&
                           faction.IsEnemy(agentRegionOwner(faction, r))) {
                    // Just an enemy owner keeps the agent awake. If 4 belongs to an enemy and 9 to
                    // a faction that is not one, 4 alone decides, and once it changes hands the
                    // agent is done.
                    allDone = false;
                }
            }
            // Only a definition that asks for it puts the agent to sleep once
            // its list holds no enemy region: dropping the controlled
            // objectives alone leaves it pursuing the rest.
            if (allDone && def->DormantOnAllDone) {
                a.State = TAIAgent::asDormant;
                report.Add(agentReportLine(
                    {"Agent", a.Name, "No more (enemy) region in list, is now dormant."}));
            }
        }
        return true;
    });
}

// The first fitting agent in list order wins when a leader hosts several. A group without a leader
// has none, and before CalcAllHosts has set Hosted no group does.
TAIAgent* FindLeaderAgent(const TAIAgents& agents, TGroup& group) {
    const TSubUnit* leader = group.GetLeader();
    if (!leader) return nullptr;
    for (int32_t i = 0; i < agents.Count(); ++i) {
        TAIAgent* a = agents.At(i);
        if (a->State != TAIAgent::asActive || !a->Hosted || a->HostUID != leader->UID) continue;
        // The quiet lookup again, so searching for a group's agent never fills the log.
        const TAIAgentDef* def = agentDef(a->DefUID);
        if (def && def->HostKind == 0) return a;
    }
    return nullptr;
}

TAIAgent* TAIAgents::GetAgentHostedBy(TGroup& group) const {
    return FindLeaderAgent(*this, group);
}

bool HasLeaderAgent(const TAIAgents& agents, TGroup& group) {
    return FindLeaderAgent(agents, group) != nullptr;
}

bool LeaderAgentAllowsRegion(const TAIAgents& agents, TGroup& group, int32_t regionUID) {
    const TAIAgent* a = FindLeaderAgent(agents, group);
    // A group without an agent is free to go anywhere. The areas bind only a group whose leader
    // hosts an active agent.
    return !a || a->AllowsRegion(regionUID);
}
