#include "factions/UFaction.h"

#include <algorithm>

#include "foundation/UProfiler.h"
#include "world/URegionCommon.h"

TFaction::TFaction(int32_t uid, const std::string& tag) : UID(uid), Tag(tag) {
    Events.FactionUID = uid;
}

TFaction::~TFaction() = default;

TGroup* TFaction::GetGroup(int32_t index) const {
    if (index < 0 || index >= GroupCount()) return nullptr;
    return groups_[static_cast<size_t>(index)].get();
}

bool TFaction::HasGroup(const TGroup* group) const {
    return std::any_of(groups_.begin(), groups_.end(),
                       [group](const std::unique_ptr<TGroup>& g) { return g.get() == group; });
}

TGroup* TFaction::CreateGroup(int32_t regionUID, int32_t uid, const std::string& name) {
    auto group = std::make_unique<TGroup>(uid, name);
    group->SetFaction(this);
    group->pStartRegion = regionUID;
    TGroup* raw = group.get();
    groups_.push_back(std::move(group));
    if (Owner && Owner->RegionCmns)
        if (TRegionCmn* record = Owner->RegionCmns->Get(regionUID)) record->Groups.Add(raw);
    return raw;
}

bool TFaction::KillGroup(TGroup*& group, bool checkEmpty) {
    if (!group) return false;
    if (checkEmpty && group->Count() > 0) {
        AddToLog({"TFaction.KillGroup", "Group is not empty (UID/Name/Count)", group->UID,
                  group->GetName(), group->Count()},
                 2, true, false, MainChannel);
        return false;
    }
    auto it = std::find_if(groups_.begin(), groups_.end(),
                           [group](const std::unique_ptr<TGroup>& g) { return g.get() == group; });
    if (it == groups_.end()) return false;
    if (Owner && Owner->RegionCmns) {
        // The group stands in its region's list; should it not be there, no
        // other region may keep it once it is freed.
        TRegionCmns& regions = *Owner->RegionCmns;
        const int32_t r = group->pStartRegion;
        if (r < 0 || r >= regions.Count() || !regions.Get(r)->Groups.Remove(group))
            for (int32_t i = 0; i < regions.Count(); ++i) regions.Get(i)->Groups.Remove(group);
    }
    groups_.erase(it);
    group = nullptr;
    return true;
}

void TFaction::ReportLosses() {
    for (int32_t i = Losses.Count() - 1; i >= 0; --i) Events.MakeLossEvents(*Losses.Get(i));
    Losses.Clear();
}

TFaction* TFactions::Get(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<size_t>(index)].get();
}

TFaction* TFactions::Add(std::unique_ptr<TFaction> faction) {
    faction->Owner = this;
    items_.push_back(std::move(faction));
    return items_.back().get();
}

TFaction* TFactions::GetFactionByTag(const std::string& tag, bool report) const {
    for (const auto& f : items_)
        if (f->Tag == tag) return f.get();
    if (report)
        AddToLog({"TFactions.GetFactionByTag", "The faction with Tag ", tag, "was not found"}, 3,
                 true, false, MainChannel);
    return nullptr;
}
