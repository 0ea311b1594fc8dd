#include "scengen/EndedCrisis.h"

#include <memory>
#include <string>

#include "factionmods/UDiplomacy.h"
#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UGameDB.h"

namespace scengen {

namespace {

// One round's record: fifteen integers (the four cards first; prestige,
// dominance, just cause and intensity at 7 to 10) and twelve empty texts.
std::string roundRecord(const TScenCrisisRound& r) {
    int32_t ints[15] = {};
    for (size_t i = 0; i < r.Cards.size(); ++i) ints[i] = r.Cards[i];
    ints[7] = r.Prestige;
    ints[8] = r.Dominance;
    ints[9] = r.JustCause;
    ints[10] = r.Intensity;
    std::string text = "#CRS#";
    for (const int32_t v : ints) text += std::to_string(v) + "&";
    text += std::string(11, '&');
    return text + "#CRS#";
}

bool addEndedCrisis(TGameSim& game, const TScenEndedCrisis& e, int32_t turn) {
    const TScenCrisis& c = e.Crisis;
    TFaction* initiator = game.FindFactionByTag(c.From);
    TFaction* target = game.FindFactionByTag(c.To);
    TFaction* third = c.Third.empty() ? nullptr : game.FindFactionByTag(c.Third);
    const TDiplomacyDefList* defs = GameDB().DiplomacyDefs.get();
    const TDiplomacyDef* option = defs ? defs->GetByAttribute("*CrisisMain*") : nullptr;
    if (!initiator || !target || (!c.Third.empty() && !third) || !option || !game.DiploObjects ||
        (!e.Outcome.empty() && !game.FindFactionByTag(e.Outcome)))
        return false;
    // The report shows the crisis that began two turns before this one;
    // the next turn's diplomacy step lets it go.
    TDiploObjectStruc rec;
    rec.SenderUID = initiator->GetUID();
    rec.ReceiverUID = target->GetUID();
    rec.StartTurn = turn - 2;
    rec.EndTurn = turn + 1;
    rec.OptionUID = option->UID;
    rec.State = dsEndedCrisis;
    rec.StakeKind = 0;
    rec.Stake = c.Region;
    if (third) rec.PartyText = third->GetTag();
    for (const TScenCrisisRound& r : e.Rounds) rec.RoundText += roundRecord(r);
    rec.CrisisStatusText =
        std::to_string(e.Rounds.size()) + "&" + (e.Outcome.empty() ? "NULL" : e.Outcome) + "&" +
        (e.War ? "DOW" : "NO") + "&" + (e.StakeWon ? "STAKE" : "NO") + "&0&0&" + c.From + " " +
        std::to_string(e.InitiatorPrestige) + "&" + c.To + " " + std::to_string(e.TargetPrestige);
    TDiploObject* item = game.DiploObjects->AddByStruc(rec);
    if (!item) return false;
    item->Name = option->Name;
    item->SetCrisisNumbers(c.Stash, c.Intensity, c.JustCause, c.Dominance);
    // The report message: the initiator's log, naming both sides; it opens
    // the report as the planning messages open the plan.
    TGameEventStruc m;
    m.Kind = 223;
    m.FactionUID = initiator->GetUID();
    m.OtherFactionUID = initiator->GetUID();
    m.Value2 = target->GetUID();
    m.RegionUID = c.Region;
    m.DisplayType = 2;
    initiator->Events.Add(std::make_unique<TGameEvent>(m));
    return true;
}

}  // namespace

bool AddEndedCrises(TGameSim& game, const TScenarioDesc& d) {
    for (const TScenEndedCrisis& e : d.EndedCrises)
        if (!addEndedCrisis(game, e, d.Turn)) return false;
    return true;
}

void AddDemoEndedCrisis(TScenarioDesc& d) {
    constexpr int32_t TamrikVale = 11;
    // The options' UIDs: the sides' moves (delay 17, walls 18, charter 19,
    // banners 20, threat 21) and the third party's (shield 24, witness 25).
    constexpr int32_t Delay = 17, Walls = 18, Charter = 19, Banners = 20, Threat = 21;
    constexpr int32_t Shield = 24, Witness = 25;
    TScenEndedCrisis e;
    e.Crisis = {"KSH", "TAM", "VES", TamrikVale, 30, 14, 3, 2};
    e.Rounds = {{{Banners, Walls, Witness, -1}, 6, 3, 2, 15},
                {{Threat, Charter, -1, -1}, 9, 2, 4, 19},
                {{Delay, Walls, Shield, -1}, 12, 1, 5, 12}};
    e.Outcome = "KSH";
    e.InitiatorPrestige = 12;
    e.TargetPrestige = 30;
    d.EndedCrises.push_back(e);
}

}  // namespace scengen
