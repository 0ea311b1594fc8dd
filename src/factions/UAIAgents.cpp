#include "factions/UAIAgents.h"

#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "gamedb/UAIAgentDef.h"
#include "gamedb/UGameDB.h"
#include "platform/Text.h"

namespace {

constexpr const char* ListMarker = "#AiA#";
constexpr size_t ListMarkerSize = 5;

// Each value followed by "|".
std::string listText(const std::vector<int32_t>& values) {
    std::string out;
    for (int32_t v : values) out += std::to_string(v) + "|";
    return out;
}

std::vector<int32_t> readList(const std::string& text) {
    std::vector<int32_t> out;
    for (const std::string& f : SplitFieldsMerged(text, '|'))
        out.push_back(StrToIntSafe(plat::trim(f), true, 0));
    return out;
}

// A text field of at most one character is saved as "NULL".
std::string textField(const std::string& text) {
    return text.size() <= 1 ? std::string("NULL") : text;
}

const TAIAgentDef* agentDef(int32_t defUID) {
    const TAIAgentDefs* defs = GameDB().AIAgentDefs.get();
    return defs && defUID >= 0 && defUID < defs->Count() ? defs->At(defUID) : nullptr;
}

}  // namespace

TAIAgent::TAIAgent() {
    Reset();
}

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
    UID = MakeGameUID(-2, false);
}

std::string TAIAgent::Serialize() {
    ObjectivesText = listText(ObjectiveRegions);
    RestrictionsText = listText(RestrictionAreas);
    std::string out;
    for (int32_t v : {DefUID, HostUID, State, Priority, StartTurn}) out += std::to_string(v) + "&";
    for (int32_t v : Reserved) out += std::to_string(v) + "&";
    for (const std::string* t : {&ObjectivesText, &RestrictionsText, &Spare1, &Spare2})
        out += textField(*t) + "&";
    return out;
}

bool TAIAgent::UnSerialize(const std::string& text) {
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
    for (size_t amp = text.find('&'); amp != std::string::npos; amp = text.find('&', start)) {
        f.push_back(text.substr(start, amp - start));
        start = amp + 1;
    }
    std::array<int32_t*, IntCount> ints{&DefUID, &HostUID, &State, &Priority, &StartTurn};
    for (size_t i = 5; i < IntCount; ++i) ints[i] = &Reserved[i - 5];
    for (size_t i = 0; i < IntCount; ++i) {
        int32_t v = 0;
        if (!StrToIntChecked(f[i], v, NoValue)) break;
        *ints[i] = v;
    }
    std::array<std::string*, TextCount> texts{&ObjectivesText, &RestrictionsText, &Spare1, &Spare2};
    for (size_t i = 0; i < TextCount; ++i) {
        const std::string& t = f[IntCount + i];
        *texts[i] = t.find("NULL") != std::string::npos ? std::string() : t;
    }
    ObjectiveRegions = readList(ObjectivesText);
    RestrictionAreas = readList(RestrictionsText);
    return true;
}

TAIAgent* TAIAgents::At(int32_t index) const {
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

TAIAgent* TAIAgents::FindByUID(int32_t uid) const {
    for (const auto& a : items_)
        if (a->UID == uid) return a.get();
    return nullptr;
}

TAIAgent* TAIAgents::Add(std::unique_ptr<TAIAgent> agent) {
    items_.push_back(std::move(agent));
    return items_.back().get();
}

void TAIAgents::Delete(int32_t index) {
    if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
}

std::string TAIAgents::Serialize() const {
    if (items_.empty()) return std::string();
    std::string out = ListMarker;
    for (const auto& a : items_) out += a->Serialize() + ListMarker;
    return out;
}

void TAIAgents::UnSerialize(const std::string& text) {
    items_.clear();
    size_t pos = text.find(ListMarker);
    while (pos != std::string::npos) {
        const size_t start = pos + ListMarkerSize;
        const size_t next = text.find(ListMarker, start);
        const std::string part =
            text.substr(start, next == std::string::npos ? std::string::npos : next - start);
        if (next == std::string::npos && part.empty()) break;
        auto agent = std::make_unique<TAIAgent>();
        agent->UnSerialize(part);
        items_.push_back(std::move(agent));
        pos = next;
    }
}

bool TAIAgents::CalcAllHosts(TFaction& faction) {
    int step = 0;
    return Guarded("TAIAgents.CalcAllHosts", step, false, [&] {
        step = 10;
        std::vector<TAIAgent*> pending;
        for (int32_t i = Count() - 1; i >= 0; --i) {
            TAIAgent* a = items_[static_cast<size_t>(i)].get();
            const TAIAgentDef* def = agentDef(a->DefUID);
            if (!def) {
                items_.erase(items_.begin() + i);
                continue;
            }
            a->Name = def->Name;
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
                e->ClearHostedAgents();
                for (auto it = pending.begin(); it != pending.end();) {
                    if ((*it)->HostUID != e->UID) {
                        ++it;
                        continue;
                    }
                    (*it)->Hosted = true;
                    e->AddHostedAgent((*it)->UID);
                    it = pending.erase(it);
                }
            }
        }
        step = 30;
        for (TAIAgent* a : pending) a->State = TAIAgent::asDormant;
        return true;
    });
}
