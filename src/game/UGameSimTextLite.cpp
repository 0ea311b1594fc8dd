// Provisional game text until the game file text is built: the calendar
// line and every faction's block, read back into the factions of the same
// UIDs. Enough for the host to write and read its files.
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "platform/StringList.h"

// Writes the game as tagged text lines and reads them back. The calendar line's field order must
// match between writer and reader. Reading creates no game from nothing: Factions must exist, and
// each block goes to the faction its UID finds, failing if there is none.
bool TGameSim::Serialize(plat::TStringList& list, TFaction*) {
    list.Clear();
    list.Add("{Game}");
    list.Add(std::to_string(Turn) + "|" + std::to_string(FirstTurn) + "|" +
             std::to_string(TurnsPerYear) + "|" + std::to_string(GameSeed));
    for (int32_t i = 0; Factions && i < Factions->Count(); ++i) {
        plat::TStringList block;
        if (!Factions->Get(i)->Serialize(block)) return false;
        for (const std::string& l : block.Lines()) list.Add(l);
    }
    list.Add("{/Game}");
    return true;
}

bool TGameSim::UnSerialize(plat::TStringList& list, const std::string&) {
    if (list.Count() < 3 || list[0] != "{Game}" || !Factions) return false;
    std::vector<std::string> head;
    // The <= keeps an empty last field: "5|1|12|" splits into four fields, the last one empty, and
    // so passes the count check below.
    for (size_t start = 0, bar; start <= list[1].size(); start = bar + 1) {
        bar = list[1].find('|', start);
        if (bar == std::string::npos) bar = list[1].size();
        head.push_back(list[1].substr(start, bar - start));
    }
    if (head.size() < 4) return false;
    Turn = StrToIntSafe(head[0], true, 1);
    FirstTurn = StrToIntSafe(head[1], true, 1);
    TurnsPerYear = StrToIntSafe(head[2], true, 12);
    GameSeed = StrToIntSafe(head[3], true, 0);
    for (int32_t i = 2; i < list.Count(); ++i) {
        if (list[i] != "{Faction}") continue;
        plat::TStringList block;
        // Shares i with the outer loop, which therefore resumes after {/Faction}; without that
        // closing tag the block takes every remaining line.
        for (; i < list.Count(); ++i) {
            block.Add(list[i]);
            if (list[i] == "{/Faction}") break;
        }
        TFaction* f = Factions->GetFactionByUID(TFaction::PeekUID(block), false);
        if (!f || !f->UnSerialize(block)) return false;
    }
    GameLoaded = true;
    return true;
}

void TGameSim::Flush() {
    // Dropped before the list is cleared, so the link never outlasts the entries.
    PlayerFaction = nullptr;
    if (Factions) Factions->Clear();
    GameLoaded = false;
    ResetGameUIDs();
}
