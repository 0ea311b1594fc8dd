// A faction's research: the items it knows, each with a discovery
// percentage that reaches 100 when the item is mastered. The list travels
// in the faction block (text 39) as "RI" lines, so saves, turn files and
// order files carry it; the host's research phase grows and masters the
// items once a turn, and a mastered item applies its definition's faction
// modifier sets and script event.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"

class TFaction;
class TGameSim;
class TResearchDef;
class TResearchList;

class TResearchItem : public TUIDObject {
public:
    explicit TResearchItem(TResearchList* list);

    // 0 .. 100; exactly 100 means mastered.
    int32_t DiscoveryPerc = 0;
    TResearchList* Owner = nullptr;
    int32_t TurnKnown = -1;
    int32_t TurnMastered = -1;
    // The player pays the definition's boost cost this turn.
    bool ActiveBoost = false;

    bool IsMastered() const { return DiscoveryPerc == 100; }
    // Clamped to 0 .. 100.
    void SetProgress(int32_t value);
    void AddProgress(int32_t delta);
    // Research's own growth: below MaxPerc it goes to the value, at most
    // MaxPerc; then, in every case, at least MinPerc and at most 100.
    void SetProgressBounded(int32_t value);
    // The definition of the item's UID; none when the module has no longer
    // got it.
    TResearchDef* GetDefinition() const;
    TFaction* GetFaction() const;
    TGameSim* GetGameSim(bool quiet) const;
    // The descriptions of the modifier sets mastery adds.
    std::string GetFacModDescription() const;
    // Mastery's effects: the modifier sets of the definition added and
    // removed (then the faction's modifiers rebuilt), and with runScript
    // the definition's script event.
    void ApplyEffects(bool runScript);

    // "UID|Kind|Name|Perc|TurnKnown|TurnMastered|Boost|PH1|PH2|PH3|PH4".
    std::string Serialize();
    bool UnSerialize(const std::string& line);
};

class TResearchList {
public:
    explicit TResearchList(TFaction* faction) : Faction(faction) {}
    TResearchList(const TResearchList&) = delete;
    TResearchList& operator=(const TResearchList&) = delete;

    TFaction* Faction = nullptr;
    std::string Label = "Factional Research Items";

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    TResearchItem* AddNew();
    void Add(std::unique_ptr<TResearchItem> item);
    // Outside the list: an error line and none.
    TResearchItem* Get(int32_t index) const;
    TResearchItem* GetByUID(int32_t uid) const;
    bool IsKnown(int32_t uid) const { return GetByUID(uid) != nullptr; }
    bool IsMastered(int32_t uid) const;
    // Frees the item (a failed spread).
    void Remove(const TResearchItem* item);
    void Clear();
    TGameSim* GetGameSim(bool quiet) const;

    // Each item's line followed by "&"; empty for no item.
    std::string Serialize();
    // Replaces the list by the text's items. An item that does not read is
    // left out with an error line and the others kept; a second item of
    // one UID is left out too. False when some item was left out.
    bool UnSerialize(const std::string& text);

private:
    std::vector<std::unique_ptr<TResearchItem>> items_;
};

// The research phase's trace: to the host log while "Verbosity_Tech" is on.
struct TResearch {
    static bool Enabled();
    static void Log(const TLogValues& values);
};
