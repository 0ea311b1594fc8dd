// The run records of the script events: how often each event has fired
// and how often it may. The records live with the game object, are shared
// by every engine that runs the game's events, and are saved with whole
// games (host files, saved games, scenarios) as "{EventState}" blocks.
//
// They sit with the game object rather than with the script engine: the
// game object and the factions read and write them, and the model layer
// cannot reach up into the scripts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/StringList.h"

class TEventState {
public:
    std::string Name;
    int32_t Occurences = 0;
    int32_t MaxOccurs = 0;

    // Clears the list and writes the record's five lines.
    bool Serialize(plat::TStringList& list) const;
    // Reads one block: the tags checked, the fields by position.
    bool UnSerialize(const plat::TStringList& list);
};

class TEventStates {
public:
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // nullptr outside the list.
    TEventState* Get(int32_t index) const;
    TEventState* Add(std::unique_ptr<TEventState> state);
    void Clear() {
        items_.clear();
        byName_.clear();
    }
    // The first record, in list order, whose trimmed name equals the
    // trimmed name without regard to case; nullptr when none. Names are
    // indexed when added, so a record's name stays as it was added.
    TEventState* FindByName(const std::string& name) const;

private:
    // Records keep their addresses while the list grows: an engine holds
    // the record of its event while a nested run appends.
    std::vector<std::unique_ptr<TEventState>> items_;
    // Trimmed upper-cased name -> the first record of that name.
    std::unordered_map<std::string, TEventState*> byName_;
};
