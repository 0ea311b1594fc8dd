// Game events: the entries of a faction's message log. An event stores
// numbers, names and keys only; its text is composed when it is shown.
//
// Provisional: the makers the game database uses (plain text messages and
// loss messages) and the fields they fill. The other kinds, the saved
// "{Event}" block and the display text come with the faction modules.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TLoss;

class TGameEvent {
public:
    int32_t UID = -1;
    int32_t SubType = 0;
    int32_t Kind = -1;
    int32_t RegionUID = -1;
    int32_t FactionUID = -1;
    int32_t OtherFactionUID = -1;
    int32_t Value1 = 0;
    int32_t DisplayType = 1;
    int32_t SoundID = -1;
    std::string Title;
    std::string Name1;
    std::string Name2;
    std::string Marker1, Marker2, Marker3, Marker4;
    std::string Detail;
};

// The loss message kinds by loss cause (0..5): naval, light, land; -1 none.
struct TLossEventKinds {
    int32_t Naval, Light, Land;
};
TLossEventKinds LossEventKinds(int32_t cause);

class TGameEvents {
public:
    // The faction whose log this is.
    int32_t FactionUID = -1;

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // The event at index; nullptr outside the list.
    TGameEvent* Get(int32_t index) const;
    void Clear() { items_.clear(); }

    // A plain text message: kind 191 for category 0, 191 + category for 1
    // to 7 (191 for any other); the title is a localisation key, the
    // markers fill its marks in order.
    TGameEvent* MakeTextEvent(const std::string& title, int32_t regionUID, int32_t category,
                              const std::string& marker1, const std::string& marker2,
                              const std::string& marker3, const std::string& marker4);
    TGameEvent* MakeLossEvent(int32_t kind, int32_t regionUID, const std::string& name1,
                              const std::string& name2, int32_t value1);
    // The messages of one loss record, by its cause: one per naval element
    // lost, else one for the light elements, else one per land element.
    void MakeLossEvents(const TLoss& loss);

private:
    TGameEvent* append(std::unique_ptr<TGameEvent> event);
    std::vector<std::unique_ptr<TGameEvent>> items_;
};
