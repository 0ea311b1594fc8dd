// Units handed from one faction to another and taken back: the units of
// the sub-unit selection, or nearly all units of another faction. Every
// unit that changes hands remembers the faction it came from; the way back
// reads that origin. Moved units always form new groups, and no transfer
// leaves an empty group behind.
//
// A transfer frees the groups it empties, so no group is held across a
// move: each candidate's unit and group are looked up afresh through its
// element, which moves with its unit and is never freed here.
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "game/UGameSim.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

using scriptact::Fail;
using scriptact::HasOption;
using scriptact::TDeferredRegionUpdates;

namespace {

// The new group of the receiver, or nullptr; `made` is cleared when the
// group received nothing and was removed again.
void dropIfEmpty(TFaction& owner, TGroup*& made) {
    if (made && made->Count() == 0) {
        owner.KillGroup(made, true);
        made = nullptr;
    }
}

void reportFiltered(TScriptEngine& e) {
    e.Report({"[WARNING]", static_cast<int32_t>(e.SelectedSubUnits.size()),
              "SubUnits in initial selection, but 0 remaining after filtering, exiting."});
}

}  // namespace

int32_t TScriptEngine::TakeOverUnits(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 1)
        errors += Fail(*this,
                       {"=> Syntax needs 1 parameters TakeOverUnits = <ByStackLeader_or_PerUnit>"});
    if (!CurrentFaction) errors += Fail(*this, {"=> TakeOverUnits: No faction selected"});
    if (!SelectedRegion()) errors += Fail(*this, {"=> TakeOverUnits: No region selected"});
    if (errors > 0) return errors;
    if (SelectedSubUnits.empty()) {
        Report({"[WARNING] No subunits in selection, exiting."});
        return 0;
    }
    const bool byLeader = HasOption("ByStackLeader", params);
    std::vector<TSubUnit*> candidates;
    for (TSubUnit* s : SelectedSubUnits) {
        if (byLeader) {
            TGroup* g = s->GetGroup();
            if (g && g->GetLeader() == s) candidates.push_back(s);
        } else {
            TUnit* u = s->GetUnit();
            if (u && u->Get(0) == s) candidates.push_back(s);
        }
    }
    if (candidates.empty()) {
        reportFiltered(*this);
        return 0;
    }
    TFaction& receiver = *CurrentFaction;
    const int32_t region = SelectedRegionUID();
    TDeferredRegionUpdates updates(Owner);
    TGroup* made = receiver.CreateGroup(region, -2, "_genName");
    if (!made) return 0;
    for (TSubUnit* s : candidates) {
        if (byLeader) {
            TGroup* source = s->GetGroup();
            // A stack already merged in through another of its leaders.
            if (!source || source == made) continue;
            updates.Update(source->StartSubSpace);
            made->AddGroup(source, true, true);
        } else {
            TUnit* u = s->GetUnit();
            if (!u || u->GetGroup() == made) continue;
            if (const TGroup* g = u->GetGroup()) updates.Update(g->StartSubSpace);
            made->BorrowUnit(u, true, true, true);
        }
    }
    dropIfEmpty(receiver, made);
    if (made) {
        made->Update(4);
        Report({"TakeOverUnits", made->GetName(), "in", ScriptRegionName(SelectedRegion()),
                "created with", made->Count(), "units taken away"});
    }
    updates.Update(region);
    return 0;
}

int32_t TScriptEngine::GetBackUnits(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 1)
        errors += Fail(*this, {"=> Syntax needs 1 parameter GetBackUnits = <SamePlace_or_Region>"});
    if (!CurrentFaction) errors += Fail(*this, {"=> GetBackUnits: No faction selected"});
    const bool samePlace = HasOption("SamePlace", params);
    if (!samePlace && !SelectedRegion())
        errors += Fail(*this, {"=> GetBackUnits: No region selected and SamePlace not specified"});
    if (errors > 0) return errors;
    if (SelectedSubUnits.empty()) {
        Report({"[WARNING] No subunits in selection, exiting."});
        return 0;
    }
    TFaction& receiver = *CurrentFaction;
    std::vector<TSubUnit*> candidates;
    for (TSubUnit* s : SelectedSubUnits) {
        TUnit* u = s->GetUnit();
        if (u && u->Get(0) == s && u->GetLenderFactionUID() == receiver.GetUID())
            candidates.push_back(s);
    }
    if (candidates.empty()) {
        reportFiltered(*this);
        return 0;
    }
    int32_t place = SelectedRegionUID();
    if (samePlace) {
        const TGroup* g = candidates.front()->GetGroup();
        place = g ? g->StartSubSpace : -1;
        // A group off the main map has no region for the new group.
        if (!scriptact::OnMainMap(place)) {
            Report(
                {"[WARNING] GetBackUnits: the first unit to take back stands off the main "
                 "map, no group created, nothing moved."});
            return 0;
        }
    }
    TDeferredRegionUpdates updates(Owner);
    TGroup* made = receiver.CreateGroup(place, -2, "_genName");
    if (!made) return 0;
    for (TSubUnit* s : candidates) {
        TUnit* u = s->GetUnit();
        if (!u || u->GetGroup() == made) continue;
        const TGroup* from = u->GetGroup();
        const int32_t fromRegion = from ? from->StartSubSpace : -1;
        if (!made->BorrowUnit(u, true, true, false)) continue;
        updates.Update(fromRegion);
        Report({"GetBackUnits", s->UID, s->GetName(), "added back to its original nation."});
    }
    dropIfEmpty(receiver, made);
    if (made) {
        made->Update(4);
        made->UpdateName();
        Report({"GetBackUnits", made->GetName(), "in", scriptact::RegionDefName(place),
                "created with", made->Count(), "units taken back"});
    }
    updates.Update(place);
    return 0;
}

namespace {

// The shared checks of the two whole-faction transfers; the other faction,
// or nullptr with the errors counted.
TFaction* otherFaction(TScriptEngine& e, const plat::TStringList& params,
                       const std::string& command, int32_t& errors) {
    errors = 0;
    if (params.Count() != 1) {
        errors += Fail(e, {"=> Syntax needs 1 parameters " + command + " = <FromFaction>"});
        if (params.Empty()) return nullptr;
    }
    if (!e.CurrentFaction) errors += Fail(e, {"=> " + command + ": No faction selected"});
    TFaction* other = e.FactionByTag(params[0]);
    if (!other) errors += Fail(e, {"=> " + command + ": No From faction selected"});
    // Giving a faction its own units would only make every group anew.
    if (other && other == e.CurrentFaction)
        errors += Fail(e, {"=> " + command + ": the From faction is the selected faction"});
    return errors > 0 ? nullptr : other;
}

}  // namespace

int32_t TScriptEngine::TakeOverAllUnits(const plat::TStringList& params) {
    int32_t errors = 0;
    TFaction* giver = otherFaction(*this, params, "TakeOverAllUnits", errors);
    if (!giver) return errors;
    // Fixed groups, groups led by a seniority-1 leader and groups in the
    // giver's capital stay.
    const int32_t moved = giver->LeaseUnits(CurrentFaction, -1, 32768 | 65536);
    Report({"TakeOverAllUnits", CurrentFaction->GetName(), "taking units from", giver->GetName(),
            "number borrowed:", moved});
    return 0;
}

int32_t TScriptEngine::GetBackAllUnits(const plat::TStringList& params) {
    int32_t errors = 0;
    TFaction* holder = otherFaction(*this, params, "GetBackAllUnits", errors);
    if (!holder) return errors;
    const int32_t moved = CurrentFaction->GetBackUnits(holder, -1);
    Report({"GetBackAllUnits", CurrentFaction->GetName(), "getting back units from",
            holder->GetName(), "number taken back:", moved});
    return 0;
}
