#include "factionmods/UGameEvent.h"

#include "foundation/UGlobClasses.h"

TLossEventKinds LossEventKinds(int32_t cause) {
    switch (cause) {
        case 0:  // weather
            return {154, 155, 153};
        case 1:  // bombardment
            return {151, 152, 150};
        case 2:  // retreat
            return {157, 158, 156};
        case 3:  // siege
            return {162, 163, 161};
        case 4:  // out of supply
            return {148, 149, 147};
        case 5:  // forced march
            return {-1, 160, 159};
        default:
            return {-1, -1, -1};
    }
}

TGameEvent* TGameEvents::Get(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<size_t>(index)].get();
}

TGameEvent* TGameEvents::append(std::unique_ptr<TGameEvent> event) {
    event->FactionUID = FactionUID;
    items_.push_back(std::move(event));
    return items_.back().get();
}

TGameEvent* TGameEvents::MakeTextEvent(const std::string& title, int32_t regionUID,
                                       int32_t category, const std::string& marker1,
                                       const std::string& marker2, const std::string& marker3,
                                       const std::string& marker4) {
    auto e = std::make_unique<TGameEvent>();
    e->Kind = category >= 1 && category <= 7 ? 191 + category : 191;
    e->Title = title;
    e->RegionUID = regionUID;
    e->Marker1 = marker1;
    e->Marker2 = marker2;
    e->Marker3 = marker3;
    e->Marker4 = marker4;
    e->DisplayType = 1;
    e->Detail = title;
    return append(std::move(e));
}

TGameEvent* TGameEvents::MakeLossEvent(int32_t kind, int32_t regionUID, const std::string& name1,
                                       const std::string& name2, int32_t value1) {
    auto e = std::make_unique<TGameEvent>();
    e->Kind = kind;
    e->RegionUID = regionUID;
    e->Name1 = name1;
    e->Name2 = name2;
    e->Value1 = value1;
    e->OtherFactionUID = -1;
    return append(std::move(e));
}

void TGameEvents::MakeLossEvents(const TLoss& loss) {
    const TLossEventKinds kinds = LossEventKinds(loss.Cause);
    // Names1 holds the naval elements lost, Names2 the land ones.
    if (!loss.Names1.Empty()) {
        if (kinds.Naval < 0) return;
        for (const std::string& name : loss.Names1.Lines())
            MakeLossEvent(kinds.Naval, loss.RegionUID, name, loss.GroupName, loss.Stamp);
    } else if (loss.LostLowCount > 0) {
        if (kinds.Light < 0) return;
        MakeLossEvent(kinds.Light, loss.RegionUID, std::to_string(loss.LostLowCount),
                      loss.GroupName, loss.Stamp);
    } else if (!loss.Names2.Empty()) {
        if (kinds.Land < 0) return;
        for (const std::string& name : loss.Names2.Lines())
            MakeLossEvent(kinds.Land, loss.RegionUID, name, loss.GroupName, loss.Stamp);
    }
}
