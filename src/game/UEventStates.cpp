#include "game/UEventStates.h"

#include "foundation/OrbProcUtils.h"
#include "foundation/UProfiler.h"
#include "platform/Global.h"
#include "platform/Text.h"

namespace {

// The buffer the look-up by name builds its key in, kept in the global
// home so that ResetAll frees it with the rest of the process's state.
struct EventStateKeyBuffer {
    std::string Key;
};

// The value after the first "=" when the trimmed key before it is the
// key (without regard to case); empty otherwise.
std::string eventStateValue(const std::string& line, const char* key) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos || !plat::sameText(plat::trim(line.substr(0, eq)), key))
        return std::string();
    return line.substr(eq + 1);
}

int32_t eventStateInt(const std::string& line, const char* key) {
    return StrToIntSafe(plat::trim(eventStateValue(line, key)), true, 0);
}

}  // namespace

bool TEventState::Serialize(plat::TStringList& list) const {
    list.Clear();
    list.Add("{EventState}");
    list.Add("Name=" + Name);
    list.Add("Occurences=" + std::to_string(Occurences));
    list.Add("MaxOccurs=" + std::to_string(MaxOccurs));
    list.Add("{/EventState}");
    return true;
}

bool TEventState::UnSerialize(const plat::TStringList& list) {
    const int n = list.Count();
    if (n < 2) {
        AddToLog({"TEventState.UnSerialize", "Too few entries", n}, lsWarning, loPadFirst,
                 MainChannel);
        return false;
    }
    if (plat::trim(list[0]) != "{EventState}") {
        AddToLog({"TEventState.UnSerialize", "Wrong start tag, found:", list[0],
                  "expected:", "{EventState}"},
                 lsWarning, loPadFirst, MainChannel);
        return false;
    }
    if (plat::trim(list[n - 1]) != "{/EventState}") {
        AddToLog({"TEventState.UnSerialize", "Wrong end tag, found:", list[n - 1],
                  "expected:", "{/EventState}"},
                 lsWarning, loPadFirst, MainChannel);
        return false;
    }
    // A short block reads the lines it has; a field whose line is missing
    // or is the end tag stays empty or 0.
    auto line = [&](int i) { return i < n - 1 ? list[i] : std::string(); };
    Name = eventStateValue(line(1), "Name");
    Occurences = eventStateInt(line(2), "Occurences");
    MaxOccurs = eventStateInt(line(3), "MaxOccurs");
    return true;
}

TEventState* TEventStates::Get(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<size_t>(index)].get();
}

namespace {
std::string eventStateKey(const std::string& name) {
    return plat::asciiUpper(plat::trim(name));
}
}  // namespace

TEventState* TEventStates::Add(std::unique_ptr<TEventState> state) {
    if (!state) return nullptr;
    items_.push_back(std::move(state));
    TEventState* added = items_.back().get();
    byName_.try_emplace(eventStateKey(added->Name), added);
    return added;
}

TEventState* TEventStates::FindByName(const std::string& name) const {
    // Every event a script runs is looked up here, some twice: the key is
    // built in a buffer kept for it rather than in a new string.
    std::string& key = plat::Global<EventStateKeyBuffer>().Key;
    key.assign(plat::trimView(name));
    for (char& c : key) c = plat::asciiUpperChar(c);
    const auto it = byName_.find(key);
    return it == byName_.end() ? nullptr : it->second;
}
