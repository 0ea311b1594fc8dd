// The faction's side of politics: filling an empty ruler position,
// deciding whether a ruler leaves office, the succession by seniority when
// the government holds no elections, and the elections themselves: the
// counter of each position, the candidates listed a few turns ahead, their
// fitness on nine criteria and the seat of the winner.
//
// The candidates (text 79) and the last results (text 80) are kept in
// their saved texts and read where used: an election touches them a few
// times a turn at most.
#include <algorithm>
#include <array>
#include <cmath>

#include "factionmods/UDiplomacy.h"
#include "factionmods/UGameModules.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URulerDef.h"
#include "settings/USettings.h"

namespace {

// The faction's name goes in front of each line, so the messages of several factions can be told
// apart in the shared channel.
void politicsLog(const TFaction& f, TLogValues values, int severity = lsInfo, bool flush = false) {
    TLogValues line{f.GetName()};
    for (const auto& v : values) line.push_back(v);
    AddToLog(line, severity, flush ? loFlushNow : loNone, HostChannel);
}

const TRulerDefList* rulerDefs() {
    return GameDB().RulerDefs.get();
}

// The list is read by UID as an index and can hold empty slots, so loops over it test each entry
// for null.
const TRulerDef* rulerDef(int32_t uid) {
    const TRulerDefList* defs = rulerDefs();
    return defs ? defs->At(uid) : nullptr;
}

// Falls back to the bare number, which keeps a log line readable when the definition is gone.
std::string rulerName(int32_t uid) {
    const TRulerDef* def = rulerDef(uid);
    return def ? def->Name : std::to_string(uid);
}

// A date left empty sets no bound: the turn given stands for it.
int32_t dateTurn(const std::string& date, int32_t none) {
    return date.empty() ? none : DateToTurn(date);
}

int32_t currentTurn(const TFaction& f) {
    return f.Game ? f.Game->Turn : 0;
}

bool validPosition(int32_t position) {
    return position >= 0 && position < TFaction::RulerPositions;
}

// Position 0 has a counter to itself and the other positions use the second one. A change made
// through one of those is seen by the rest of them.
int32_t counterIndex(int32_t position) {
    return position == 0 ? fiElectionCounter0 : fiElectionCounter1;
}

// A candidate's weight for a criterion: round(value / 100) when it lists
// the tag (a tag without value weighs 0), else 1.
int32_t electionWeight(const TRulerDef& def, const char* tag) {
    if (!def.HasElectionAttribute(tag)) return 1;
    // Halves go to the even neighbour: a value of 150 weighs 2, 250 also weighs 2, and 50 weighs
    // 0, which removes the criterion for this candidate.
    return RoundHalfEven(def.GetElectionAttributeValue(tag) / 100.0);
}

// Each tax scores by the third of its maximum that its level falls in: with a maximum of 30, level
// 10 gives 33, level 20 gives 66 and level 21 gives 100. The comparison multiplies instead of
// dividing, so a maximum of 0 does no harm. The divisor 600 stands for six taxes at 100 and must
// follow the range of codes.
int32_t taxScore(TFaction& f) {
    int32_t sum = 0;
    for (int32_t code = taxCensus; code <= taxMaritime; ++code) {
        const int64_t t = f.GetTaxLevel(code), m = f.GetMaxTaxLevel(code);
        sum += 3 * t <= m ? 33 : 3 * t <= 2 * m ? 66 : 100;
    }
    return RoundHalfEven(sum / 600.0 * 100.0);
}

int32_t freeTradeScore(const TFaction& f) {
    // The yardstick is the largest commerce fleet among the factions of kind 0.
    int32_t best = 0;
    if (f.Owner)
        for (int32_t i = 0; i < f.Owner->Count(); ++i)
            if (const TFaction* o = f.Owner->Get(i); o->GetKind() == 0)
                best = std::max(best, o->GetCommerceShipCount());
    // Nobody holding commerce ships scores nothing.
    if (best <= 0) return 0;
    return std::min(100, 100 * RoundHalfEven(static_cast<double>(f.GetCommerceShipCount()) / best));
}

// A stepped scale over the number of objects found: 4 of them score 50, and from 11 on the score
// stays at 100.
int32_t worldProjectionScore(const TFaction& f) {
    std::vector<TDiploObject*> list;
    f.GetTreatyAttribWithAny(list, "*Military*", 1);
    const auto n = list.size();
    if (n == 0) return 0;
    if (n <= 2) return 25;
    if (n <= 5) return 50;
    if (n <= 8) return 75;
    if (n <= 10) return 90;
    return 100;
}

// Status 0 is left out and statuses 2 to 4 count double. With 150 areas of status 1 and 100 of
// status 3 the sum is 350, and 3.5 rounds to 4. Without the colonial module the counts stay 0, and
// so does the score.
int32_t colonialismScore(const TFaction& f) {
    std::array<int32_t, 5> counts{};
    if (f.Game && f.Game->ColonialModule) f.Game->ColonialModule->CountAreasByStatus(&f, counts);
    const int64_t sum = counts[1] + 2LL * (counts[2] + counts[3] + counts[4]);
    return std::min<int64_t>(100, RoundHalfEven(sum / 100.0));
}

}  // namespace

bool TFaction::IsPositionEmpty(int32_t position) const {
    if (Rulers.GetByPosition(position)) return false;
    politicsLog(*this, {"Position", position, " is EMPTY!: "}, lsWarning, true);
    return true;
}

// Eligibility is not checked here; that is up to the caller. When SetRuler refuses, the method
// ends without a log line.
void TFaction::AssignRuler(int32_t rulerUID, int32_t position) {
    if (!Rulers.SetRuler(rulerUID, position, true, true)) return;
    politicsLog(*this, {"New RulerItem", rulerName(rulerUID),
                        " assigned to this faction on position: ", position});
}

// Without an entry for the ruler the state is stored whatever it is, 0 included. With an entry, a
// state below 1 removes it, and IsRulerActive then falls back on the definition's own IsActive.
void TFaction::OverrideActiveState(int32_t rulerUID, int32_t state) {
    politicsLog(*this, {"Overriding Active State for: ", rulerUID, "- new state:", state});
    const int32_t i = RulerActiveOverrides.IndexOfKey(rulerUID);
    if (i < 0)
        RulerActiveOverrides.Add(rulerUID, state);
    else if (state < 1)
        RulerActiveOverrides.Delete(i);
    else
        RulerActiveOverrides.SetValue(rulerUID, state, false, false);
}

// An override, where one exists, wins over the definition.
bool TFaction::IsRulerActive(const TRulerDef& def) const {
    int32_t state = def.IsActive;
    RulerActiveOverrides.TryGetValue(def.UID, state, def.IsActive);
    return state >= 1;
}

// Both date bounds are inclusive. An empty date becomes the current turn, which satisfies either
// comparison.
bool TFaction::IsRulerEligible(const TRulerDef& def, int32_t position) const {
    const int32_t turn = currentTurn(*this);
    return def.FactionTag == GetTag() && def.Position == position &&
           dateTurn(def.StartDate, turn) <= turn && dateTurn(def.AbsEndDate, turn) >= turn &&
           IsRulerActive(def);
}

// Past AbsEndDate the ruler leaves for certain; between EndDate and AbsEndDate a roll decides.
// With EndDate on turn 10 and AbsEndDate on turn 20, turns 11 to 19 roll, turn 20 itself does not,
// and turn 21 ends the office.
bool TFaction::ShouldReplaceRuler(int32_t position) {
    politicsLog(*this, {"Checking if Ruler on Position: ", position, "should be replaced"});
    const TRulerItem* item = Rulers.GetByPosition(position);
    const TRulerDef* def = item ? item->GetDefinition() : nullptr;
    // An empty position is not reported as due for replacement; IsPositionEmpty answers that
    // question.
    if (!def) return false;
    const int32_t turn = currentTurn(*this);
    const int32_t absEnd = dateTurn(def->AbsEndDate, turn);
    bool leaves = absEnd < turn;
    if (absEnd > turn && dateTurn(def->EndDate, turn) < turn) {
        // Each call rolls anew, so asking twice in one turn gives the ruler two chances to go.
        const int32_t roll = Dice(100);
        politicsLog(*this, {"Probability evaluated:", "Probability", def->RemChanceEndDate,
                            "rolled", roll});
        leaves = roll <= def->RemChanceEndDate;
    }
    politicsLog(*this, {def->Name, leaves ? "dies" : "lives another turn"});
    return leaves;
}

// The eligible ruler with the lowest Seniority takes the office. The comparison is strict, so
// among equals the first in the list stays ahead, and a Seniority of 999 or more is not picked.
void TFaction::ReplaceRuler(int32_t position) {
    politicsLog(*this, {"Replacing RulerItem On Position: ", position});
    const TRulerDefList* defs = rulerDefs();
    const TRulerDef* winner = nullptr;
    int32_t best = 999;
    for (int32_t i = 0; defs && i < defs->Count(); ++i) {
        const TRulerDef* def = defs->At(i);
        if (!def || !IsRulerEligible(*def, position) || def->Seniority >= best) continue;
        best = def->Seniority;
        winner = def;
        politicsLog(*this, {"Winner for the moment:", def->Name, " Seniority: ", def->Seniority});
    }
    if (!winner) {
        politicsLog(*this,
                    {"We failed to find a suitable replacement for the current RulerItem on this "
                     "position: ",
                     position},
                    lsInfo, true);
        return;
    }
    // Done after the search has succeeded: without a successor the method has already returned,
    // and the current ruler keeps both office and state.
    if (const TRulerItem* current = Rulers.GetByPosition(position))
        OverrideActiveState(current->UID, 0);
    const int32_t winnerUID = winner->UID;
    if (!Rulers.SetRuler(winnerUID, position, true, true)) return;
    politicsLog(*this,
                {"New RulerItem", winner->Name, " took the place on this position: ", position});
    Events.MakeTextEvent("strRulerPositionReplaced", -1, 7, GetName(), winner->Title, winner->Name,
                         "");
}

int32_t TFaction::GetElectionCounter(int32_t position) const {
    return validPosition(position) ? GetInt(counterIndex(position)) : 0;
}

void TFaction::SetNextElection(int32_t position, int32_t turns) {
    if (!validPosition(position)) return;
    SetInt(counterIndex(position), turns);
    politicsLog(*this, {"SetNextElection for Position: ", position, ", Turns:", turns});
}

// The counter has no floor and runs on below 0. As IsElectionDue compares with exactly 0, the
// election has to be noticed, and the counter restarted, while it stands there.
void TFaction::ReduceElectionCounter(int32_t position) {
    if (!validPosition(position)) return;
    SetInt(counterIndex(position), GetElectionCounter(position) - 1);
    politicsLog(*this, {"Reduced Next Election Counter for Position: ", position,
                        " New value: ", GetElectionCounter(position)});
}

void TFaction::RestartElectionCounter(int32_t position) {
    if (!validPosition(position)) return;
    const TSettings& s = Settings();
    SetInt(counterIndex(position),
           position == 0 ? s.rulerElectionFrequencyRuler : s.rulerElectionFrequencyCabinet);
    politicsLog(*this, {"Restarted Next Election Counter for Position: ", position,
                        " New value: ", GetElectionCounter(position)});
}

bool TFaction::IsElectionDue(int32_t position) {
    // The position is tested here as well, because GetElectionCounter answers 0 for an invalid one
    // and 0 means due.
    const bool due = validPosition(position) && GetElectionCounter(position) == 0;
    politicsLog(*this, {"Checking Election Trigger Conditions for Position: ", position,
                        due ? "True" : "False"});
    return due;
}

// True at a single value of the counter: with an advance of 3 turns it holds at 3, not at 2 or 4.
bool TFaction::IsElectionPreAdvise(int32_t position) {
    const bool due = validPosition(position) &&
                     GetElectionCounter(position) == Settings().rulerElectionPreAdvise;
    politicsLog(*this,
                {"Checking Election Pre Advise for Position: ", position, due ? "True" : "False"});
    return due;
}

// Keys are positions and values are ruler UIDs. The caller gets a parsed copy, so changes last
// only if they are written back with SetText.
TDoubleList TFaction::GetCandidates() const {
    TDoubleList list;
    list.UnSerialize(GetText(ftElectionCandidates), false);
    return list;
}

// Here the keys are ruler UIDs, and the values are the percentages TriggerElection stored.
TDoubleList TFaction::GetLastElection() const {
    TDoubleList list;
    list.UnSerialize(GetText(ftLastElection), false);
    return list;
}

// Appends to what the saved text already holds. ClearCandidatesList is the method that empties a
// position first.
void TFaction::FillCandidatesList(int32_t position) {
    politicsLog(*this, {"Filling candidates list for position: ", position});
    TDoubleList list = GetCandidates();
    const TRulerDefList* defs = rulerDefs();
    for (int32_t i = 0; defs && i < defs->Count(); ++i) {
        const TRulerDef* def = defs->At(i);
        if (!def || !IsRulerEligible(*def, position)) continue;
        list.Add(position, def->UID);
        politicsLog(*this, {"Added to the candidates list: ", def->Name});
    }
    SetText(ftElectionCandidates, list.Serialize());
}

void TFaction::ClearCandidatesList(int32_t position) {
    politicsLog(*this, {"Clearing Candidates List for position: ", position});
    TDoubleList list = GetCandidates();
    // Backwards, so a deletion does not shift the entries still to be visited.
    for (int32_t i = list.Count() - 1; i >= 0; --i)
        if (list.Keys.Items(i) == position) list.Delete(i);
    SetText(ftElectionCandidates, list.Serialize());
}

void TFaction::ClearLastElectionList(int32_t position) {
    politicsLog(*this, {"Clearing Last Election List for position: ", position});
    TDoubleList list = GetLastElection();
    for (int32_t i = list.Count() - 1; i >= 0; --i) {
        // The results carry no position of their own, so it is looked up through the ruler. An
        // entry whose definition is not found stays in the list.
        const TRulerDef* def = rulerDef(list.Keys.Items(i));
        if (def && def->Position == position) list.Delete(i);
    }
    SetText(ftLastElection, list.Serialize());
}

// The nine scores describe the faction, not the candidate, so rivals in one election differ
// through their weights alone. A tax score of 66 adds 132 for a candidate with weight 2, 66 for
// one who does not list the tag, and 0 for one who lists it without a value.
int32_t TFaction::CalcElectionFitness(int32_t rulerUID) {
    const TRulerDef* def = rulerDef(rulerUID);
    if (!def) return 0;
    const int32_t militancy = GetAvgMilitancy(1), contentment = GetAvgContentment(1);
    int32_t landFill = 0, navalFill = 0;
    GetForcePoolFillRatios(landFill, navalFill);
    const int32_t mainEthnic = GetMainEthnic();
    // The averages use the faction's national regions. The last two scores mirror each other:
    // militancy 30 and contentment 60 give (30 + 100 - 60) / 2 = 35 for the opposition and 65 for
    // the official candidate. Without a main ethnic group the minorities score is the full 100.
    const std::pair<const char*, int64_t> scores[9] = {
        {"*eaTaxes*", taxScore(*this)},
        {"*eaAntiSlavery*", GetAvgSocialPerc(0, 1)},
        {"*eaMilitarism*",
         std::min<int64_t>(100,
                           RoundHalfEven((static_cast<double>(landFill) + navalFill) / 1000.0))},
        {"*eaFreeTrade*", freeTradeScore(*this)},
        {"*eaMinorities*", 100 - (mainEthnic >= 0 ? GetAvgEthnicPerc(mainEthnic, 1) : 0)},
        {"*eaWorldProjection*", worldProjectionScore(*this)},
        {"*eaColonialism*", colonialismScore(*this)},
        {"*eaOfficialOpposition*", RoundHalfEven((militancy + 100.0 - contentment) / 2.0)},
        {"*eaOfficialCandidate*", RoundHalfEven((100.0 - militancy + contentment) / 2.0)},
    };
    int64_t total = 0;
    for (int32_t step = 0; step < 9; ++step) {
        total += scores[step].second * electionWeight(*def, scores[step].first);
        politicsLog(*this,
                    {" Step " + std::to_string(step + 1) + "\xB0:", Saturate32(total), def->Name});
    }
    return Saturate32(total);
}

void TFaction::TriggerElection(int32_t position) {
    politicsLog(*this, {"Triggering new election: ", position});
    // Must come before GetLastElection, which reads the text this call rewrites. Otherwise the
    // previous results of the position would be mixed into the new shares.
    ClearLastElectionList(position);
    const TDoubleList candidates = GetCandidates();
    TDoubleList last = GetLastElection();
    int64_t sum = 0;
    // The low start lets a negative fitness be recorded as the best, to be turned down further on.
    // Among equals the candidate listed first wins.
    int32_t best = -999, winnerUID = -1;
    for (int32_t i = 0; i < candidates.Count(); ++i) {
        if (candidates.Keys.Items(i) != position) continue;
        const int32_t uid = candidates.Values.Items(i);
        politicsLog(*this, {"Calculating fitness for: ", rulerName(uid)});
        const int32_t fitness = CalcElectionFitness(uid);
        sum += fitness;
        if (fitness > best) {
            best = fitness;
            winnerUID = uid;
        }
        politicsLog(*this, {"Candidate Election Fitness: ", fitness});
        last.Add(uid, fitness);
    }
    politicsLog(*this, {"Candidates Fitness for Position: ", position});
    // A second pass, because the shares need the finished sum: fitnesses of 300 and 100 become 75
    // and 25. Results of other positions are in the same list and are passed over. Shares are
    // rounded one by one, so three equal candidates show 33 each.
    for (int32_t i = last.Count() - 1; i >= 0; --i) {
        const TRulerDef* def = rulerDef(last.Keys.Items(i));
        if (!def || def->Position != position) continue;
        // Fitness summing to 0 gives every candidate a share of 0, not a
        // division by zero; the best of them is still seated below.
        const int32_t share =
            sum == 0 ? 0 : RoundHalfEven(static_cast<double>(last.Values.Items(i)) / sum * 100.0);
        last.Values.Put(i, share);
        politicsLog(*this, {def->Name, " > ", " > Percentage: ", share, "%"});
    }
    SetText(ftLastElection, last.Serialize());
    // Reached with no candidate at all or with negative fitnesses only. The results are already
    // saved by then, but the office does not change hands. A best fitness of 0 still wins.
    if (best < 0) {
        politicsLog(
            *this,
            {"No valid candidate to win the election. Something is suspicious! MaxFitness =", best},
            lsInfo, true);
        return;
    }
    const TRulerDef* winner = rulerDef(winnerUID);
    if (!winner || !Rulers.SetRuler(winnerUID, position, true, true)) return;
    politicsLog(*this, {"Winner of the election:", winner->Name, "with fitness: ", best});
    Events.MakeTextEvent("strElectionWinner", -1, 7, GetName(), winner->Title, winner->Name, "");
}
