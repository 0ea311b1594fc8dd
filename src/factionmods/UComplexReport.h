// The report of an air battle as every faction of it reads it: numbered
// slots of integers and texts, with the sub-units seen before, during and
// after the fight kept as marked lists in some of the texts, and its one
// text form ("#CoRe#" between the fields) that travels in the message
// event. The air module writes it; the air battle window reads it back.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"

class TSubUnit;

// A sub-unit seen in the battle.
struct TCRSUInfo {
    int32_t ModelUID = 0;
    std::string Name;
    int32_t XPLevel = 0, Hits = 0, Cohesion = 0, LeaderRank = 0, FactionDefUID = 0;

    // "model|name|xp level|hits|cohesion|leader rank|faction definition|PH1|PH2";
    // a "|" or "#" of the name is written as "/" or "_", so no name can
    // cut the record or close its list.
    static std::string SubUnitToText(const TSubUnit& element);
    void FromText(const std::string& entry);
};

// A leader entry: an integer, two texts, seven integers.
struct TCRLdrInfo {
    int32_t Value0 = 0;
    std::string Text1, Text2;
    std::array<int32_t, 7> Values{};
    void FromText(const std::string& entry);
};

class TComplexReport {
public:
    std::array<int32_t, 32> Values{};
    std::array<int32_t, 64> MoreValues{};
    std::array<std::string, 32> Texts;
    std::array<std::string, 64> MoreTexts;
    std::vector<std::unique_ptr<TCRLdrInfo>> OwnLeaders, OppLeaders;
    std::vector<std::unique_ptr<TCRSUInfo>> OwnStart, OppStart, OwnFinal, OppFinal, OwnEnd, OppEnd;
    TMixedDoubleList CombatTexts;

    // The sub-unit's entry appended to its side's list: before the fight
    // (texts 2 and 3), after the combat rounds (4, 5), after the aborting
    // planes left (6, 7).
    void AddStartSubUnit(const TSubUnit& element, bool ownSide);
    void AddFinalSubUnit(const TSubUnit& element, bool ownSide);
    void AddEndSubUnit(const TSubUnit& element, bool ownSide);
    // The "#CoRe#" text; empty texts become "NULL" in the record itself.
    // A text holding the field marker has it written as "#CoRe_".
    std::string Serialize();
    // Refills the record and its lists from the text. A list text that
    // does not begin with its marker, or whose last entry is not closed,
    // ends the list there.
    void UnSerialize(const std::string& text);
    // A "key|text" combat entry; one holding "NULL" anywhere is dropped.
    void AddCombatText(const std::string& entry);

private:
    static void appendEntry(std::string& list, const TSubUnit& element);
};
