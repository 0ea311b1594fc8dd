// A faction's region decisions: the plays it may still make of each, the
// decisions running in its regions (region -> "decision&start turn", in
// the order they were taken), the areas closed to it, the cost and gain of
// a decision in a region and the test whether it may be played there.
#include <algorithm>
#include <bitset>

#include "factionmods/UColonialModule.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/UStrucDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// Gives the definition for a decision index, or nullptr when the list is not loaded or the index
// lies outside it. Entries store the same number as their decision UID, so an unreadable entry,
// which reads as -1, also ends up as nullptr and the callers skip it.
const TRgnDecisionDef* decisionAt(int32_t index) {
    const TRgnDecisionDefs* defs = GameDB().RgnDecisionDefs.get();
    return defs && index >= 0 && index < defs->Count() ? defs->At(index) : nullptr;
}

// An entry value "12&5" holds decision 12 started on turn 5. Fields are numbered from 1, and -1
// stands for a field that cannot be read.
int32_t entryDecision(const std::string& value) {
    return ExtractFieldInt(value, 1, '&', false, -1);
}

int32_t entryTurn(const std::string& value) {
    return ExtractFieldInt(value, 2, '&', false, -1);
}

// The families of a "|" list of family classes.
std::bitset<256> familySet(const std::string& text) {
    // Turns "3|7|300" into a set with bits 3 and 7. Values outside 0 to 255 are dropped, since
    // bitset::set throws on a position beyond its size.
    std::bitset<256> set;
    const int32_t n = CountFields(text, '|');
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t v = ExtractFieldInt(text, i, '|', false, -1);
        if (v >= 0 && v < 256) set.set(static_cast<size_t>(v));
    }
    return set;
}

// Compares whole numbers field by field, so terrain 1 is not found in "12|3" as a plain text
// search would have it.
bool terrainListed(const std::string& text, int32_t terrain) {
    const int32_t n = CountFields(text, '|');
    for (int32_t i = 1; i <= n; ++i)
        if (ExtractFieldInt(text, i, '|', false, -1) == terrain) return true;
    return false;
}

}  // namespace

int32_t TFaction::gameTurn() const {
    return Game ? Game->Turn : 0;
}

// ---------------------------------------------------------------------------
// Plays, entries and exclusions

void TFaction::SetRgnDecisionPlays(int32_t decisionUID, int32_t plays) {
    RgnDecisionPlays.SetValue(decisionUID, plays, false, true);
}

// Raises or lowers the plays by variation. The sum saturates, so a very large allowance stops at
// the limit instead of wrapping to a negative count.
void TFaction::ChangeRgnDecisionAllowance(int32_t decisionUID, int32_t variation) {
    SetRgnDecisionPlays(decisionUID,
                        SaturatingAdd(RgnDecisionPlays.GetValue(decisionUID), variation));
}

// Plays the faction may still make of a decision. Unless ignorePending is set, every entry of that
// decision in any region takes one off, whatever its start turn: 3 plays with two entries leave 1.
// A decision without a record has none.
int32_t TFaction::GetRgnDecisionPlaysLeft(int32_t decisionUID, bool ignorePending) const {
    int32_t plays = 0;
    if (!RgnDecisionPlays.TryGetValue(decisionUID, plays, 0)) return 0;
    // An allowance of 999 or more is returned uncounted, so running entries never wear it down.
    if (ignorePending || plays >= 999) return plays;
    for (int32_t i = 0; i < RgnDecisionActs.Count(); ++i)
        if (entryDecision(RgnDecisionActs.Values[i]) == decisionUID) --plays;
    return plays;
}

// Keeps one entry per pair of region and decision: a second request returns false and leaves the
// first start turn as it was. Neither plays nor eligibility are tested here; mergeOrderedDecisions
// does that before it calls.
bool TFaction::AddRgnDecisionAct(int32_t regionUID, int32_t decisionUID, int32_t startTurn) {
    if (FindRgnDecisionAct(regionUID, decisionUID) >= 0) return false;
    RgnDecisionActs.Add(regionUID, std::to_string(decisionUID) + "&" + std::to_string(startTurn));
    return true;
}

bool TFaction::RemRgnDecisionAct(int32_t regionUID, int32_t decisionUID) {
    const int32_t i = FindRgnDecisionAct(regionUID, decisionUID);
    if (i < 0) return false;
    RgnDecisionActs.Delete(i);
    return true;
}

// Removes the first entry in the region, in the order taken, whose decision has the attribute. It
// returns right after the deletion, so the loop never runs on over shifted indexes, and further
// matches need further calls.
bool TFaction::RemRgnDecisionActByAttrib(int32_t regionUID, const std::string& attribute) {
    for (int32_t i = 0; i < RgnDecisionActs.Count(); ++i) {
        if (RgnDecisionActs.Keys.Items(i) != regionUID) continue;
        const TRgnDecisionDef* d = decisionAt(entryDecision(RgnDecisionActs.Values[i]));
        if (d && d->HasAttribute(attribute)) {
            RgnDecisionActs.Delete(i);
            return true;
        }
    }
    return false;
}

// The region is not a unique key, as several decisions may run in one region. The scan therefore
// has to match both the key and the decision inside the value; -1 means no such entry.
int32_t TFaction::FindRgnDecisionAct(int32_t regionUID, int32_t decisionUID) const {
    for (int32_t i = 0; i < RgnDecisionActs.Count(); ++i)
        if (RgnDecisionActs.Keys.Items(i) == regionUID &&
            entryDecision(RgnDecisionActs.Values[i]) == decisionUID)
            return i;
    return -1;
}

// Returns -1 when the decision is not running in the region. CanPlayRegionDecision relies on this
// and takes any turn from 0 up as a running entry.
int32_t TFaction::GetRgnDecisionActTurn(int32_t regionUID, int32_t decisionUID) const {
    const int32_t i = FindRgnDecisionAct(regionUID, decisionUID);
    return i < 0 ? -1 : entryTurn(RgnDecisionActs.Values[i]);
}

// Walks the entries by position and returns the region. Both outputs are reset before the range
// test, so an index out of range gives -1 as region and decision and 0 as turn, not values of an
// earlier call.
int32_t TFaction::GetRgnDecisionActAt(int32_t index, int32_t& decisionUID,
                                      int32_t& startTurn) const {
    decisionUID = -1;
    startTurn = 0;
    if (index < 0 || index >= RgnDecisionActs.Count()) return -1;
    decisionUID = entryDecision(RgnDecisionActs.Values[index]);
    startTurn = entryTurn(RgnDecisionActs.Values[index]);
    return RgnDecisionActs.Keys.Items(index);
}

// With thisTurnOnly an entry counts only if it was started on the current game turn.
bool TFaction::IsRgnDecisionActive(int32_t regionUID, int32_t decisionUID,
                                   bool thisTurnOnly) const {
    const int32_t i = FindRgnDecisionAct(regionUID, decisionUID);
    return i >= 0 && (!thisTurnOnly || entryTurn(RgnDecisionActs.Values[i]) == gameTurn());
}

bool TFaction::HasRgnDecisionAct(int32_t regionUID) const {
    return RgnDecisionActs.ContainsKey(regionUID);
}

// Tells whether a decision with the attribute runs in the region. Both filters compare the start
// with turn, where a negative value means the current game turn: for turn 5, skipThisTurn passes
// over an entry "12&5" but still counts "12&4". Setting both filters together matches nothing.
bool TFaction::HasRgnDecisionActWithAttrib(int32_t regionUID, const std::string& attribute,
                                           bool skipThisTurn, bool thisTurnOnly,
                                           int32_t turn) const {
    if (turn < 0) turn = gameTurn();
    for (int32_t i = 0; i < RgnDecisionActs.Count(); ++i) {
        if (RgnDecisionActs.Keys.Items(i) != regionUID) continue;
        const int32_t start = entryTurn(RgnDecisionActs.Values[i]);
        if (skipThisTurn && start == turn) continue;
        if (thisTurnOnly && start != turn) continue;
        const TRgnDecisionDef* d = decisionAt(entryDecision(RgnDecisionActs.Values[i]));
        if (d && d->HasAttribute(attribute)) return true;
    }
    return false;
}

// Draws one region among the entries whose decision has the attribute, or returns -1 when there is
// none.
int32_t TFaction::PickRgnDecisionRegionWithAttrib(const std::string& attribute, bool thisTurnOnly,
                                                  bool skipThisTurn) const {
    const int32_t turn = gameTurn();
    std::vector<int32_t> regions;
    for (int32_t i = 0; i < RgnDecisionActs.Count(); ++i) {
        const int32_t start = entryTurn(RgnDecisionActs.Values[i]);
        if ((thisTurnOnly && start != turn) || (skipThisTurn && start == turn)) continue;
        const TRgnDecisionDef* d = decisionAt(entryDecision(RgnDecisionActs.Values[i]));
        // A region is added once for each matching entry, so one with two such decisions is twice
        // as likely to be drawn as one with a single decision.
        if (d && d->HasAttribute(attribute)) regions.push_back(RgnDecisionActs.Keys.Items(i));
    }
    // Must come before the draw, which would otherwise index an empty vector.
    if (regions.empty()) return -1;
    return regions[static_cast<size_t>(Dice(static_cast<int32_t>(regions.size())) - 1)];
}

// Lists the decisions running in a region both as numbers and as text such as "12|7|", with a
// separator after the last one too. The list may be null when only the text is wanted.
void TFaction::GetRgnDecisionActsIn(int32_t regionUID, TIntList* list, std::string& text,
                                    bool thisTurnOnly, int32_t kind) const {
    if (list) list->Clear();
    text.clear();
    const int32_t turn = gameTurn();
    for (int32_t i = 0; i < RgnDecisionActs.Count(); ++i) {
        if (RgnDecisionActs.Keys.Items(i) != regionUID) continue;
        const int32_t uid = entryDecision(RgnDecisionActs.Values[i]);
        if (thisTurnOnly && entryTurn(RgnDecisionActs.Values[i]) != turn) continue;
        // Kind -1 switches the filter off, and then entries whose definition cannot be found are
        // listed as well. With any other kind they are left out, as they have no kind to compare.
        if (kind != -1) {
            const TRgnDecisionDef* d = decisionAt(uid);
            if (!d || d->Kind != kind) continue;
        }
        if (list) list->Add(uid);
        text += std::to_string(uid) + "|";
    }
}

// Loads the plays, the entries and the closed areas from the faction's text fields;
// writeRgnDecisionTexts is the way back.
void TFaction::readRgnDecisionTexts() {
    RgnDecisionPlays.UnSerialize(texts_[ftRgnDecisionPlays], false);
    RgnDecisionActs.UnSerialize(texts_[ftActiveDecisions], false);
    RgnDecisionExcl.Clear();
    const std::string& excl = texts_[ftRgnDecisionExcl];
    const int32_t n = CountFields(excl, '|');
    for (int32_t i = 1; i <= n; ++i) {
        // INT32_MIN marks an unreadable field, so that every other number is kept. An area named
        // twice is stored once.
        const int32_t area = ExtractFieldInt(excl, i, '|', false, INT32_MIN);
        if (area != INT32_MIN && RgnDecisionExcl.IndexOf(area) < 0) RgnDecisionExcl.Add(area);
    }
}

// Takes over the decisions of an order file one by one. What it refuses is logged with the reason
// and the rest goes on; entries the game holds but the file lacks are not removed.
void TFaction::mergeOrderedDecisions(const std::string& ordered) {
    TMixedDoubleList claimed;
    claimed.UnSerialize(ordered, false);
    const int32_t turn = gameTurn();
    auto refuse = [&](int32_t r, const std::string& value, const char* why) {
        AddToLog({"TFaction.MergeOrdersFrom", "Faction (UID, Name):", GetUID(), GetName(),
                  "Region decision dropped from the order file:", r, value, why},
                 lsError, loPadFirst, HostChannel);
    };
    // The game's entries stay as they are, start turns included; an entry
    // the game does not hold is a new order of this turn and must pass the
    // checks a new request passes.
    for (int32_t i = 0; i < claimed.Count(); ++i) {
        const int32_t r = claimed.Keys.Items(i);
        const std::string& value = claimed.Values[i];
        // The order of the tests matters: region and decision are checked for existence before the
        // plays are counted and the full eligibility test runs.
        const int32_t uid = entryDecision(value);
        if (FindRgnDecisionAct(r, uid) >= 0) continue;
        if (entryTurn(value) != turn) {
            refuse(r, value, "(not started this turn)");
        } else if (r < 0 || r >= RegionDefs().Count() || !decisionAt(uid)) {
            refuse(r, value, "(no such region or decision)");
        } else if (GetRgnDecisionPlaysLeft(uid, false) < 1) {
            refuse(r, value, "(no play left)");
        } else if (const int32_t code = CanPlayRegionDecision(r, uid, true, turn); code != 0) {
            // The temporary string behind c_str() lives until the refuse call is over, which is
            // long enough because the text is logged inside that call.
            refuse(r, value, ("(code " + std::to_string(code) + ")").c_str());
        } else {
            // Added at once, so the next claim already sees it. With one play left and two regions
            // claiming the same decision, the first is accepted and the second finds no play left.
            AddRgnDecisionAct(r, uid, turn);
        }
    }
    writeRgnDecisionTexts();
}

// The methods that add, remove or change plays and entries touch the lists only. The text fields
// follow when this runs, so it has to be called after such changes if the texts are to match.
void TFaction::writeRgnDecisionTexts() {
    texts_[ftRgnDecisionPlays] = RgnDecisionPlays.Serialize();
    texts_[ftActiveDecisions] = RgnDecisionActs.Serialize(false);
    std::string excl;
    for (int32_t a : RgnDecisionExcl) excl += std::to_string(a) + "|";
    texts_[ftRgnDecisionExcl] = excl;
}

// ---------------------------------------------------------------------------
// Costs and gains

int32_t TFaction::GetRgnDecisionRelBase(int32_t regionUID, int32_t index) {
    // Builds the percentage by which the relative part of a decision's cost or gain is scaled:
    // flat value, plus city levels, then weighted by loyalty. Flat 200 and an own city of level 3
    // give 203; at an average loyalty of 50 that is 101.5, rounded half to even to 102.
    const TRgnDecisionDef* d = decisionAt(index);
    if (!d) return 0;
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    const TRegionDef* def = RegionDefs().Get(regionUID);
    // NoValue means that no flat value is set and counts as 0. The sum is kept in 64 bits and cut
    // to 32 only on return.
    int64_t base = d->RelBaseFlatValue == NoValue ? 0 : d->RelBaseFlatValue;
    if (d->RelBaseOwnRgnCityLevel)
        if (const TRegion* rec = Regions.Find(regionUID))
            if (const TStructure* city = rec->GetCity()) base += city->Level;
    if (d->RelBaseOwnAreaCityLevel && def) {
        // The grand area is used if the decision demands its head region, otherwise the mid area,
        // even when no head is demanded at all.
        const int32_t areaUID = d->MustBeHeadOfHighHierarchy ? def->GrandArea : def->MidArea;
        if (const TArea* area = areaUID >= 0 ? Areas().At(areaUID) : nullptr)
            for (int32_t i = 0; i < area->Count(); ++i) {
                const int32_t r = area->Items(i);
                const TRegionCmn* c = table ? table->Fetch(r) : nullptr;
                // Regions the table does not know and those with BlockState 2 add nothing. Of the
                // others, only those where this faction's own record has a city count.
                if (!c || c->BlockState == 2) continue;
                if (const TRegion* rec = Regions.Find(r))
                    if (const TStructure* city = rec->GetCity()) base += city->Level;
            }
    }
    // Runs after the city levels are added, so loyalty scales them too. Here the area is used only
    // when a head region is demanded; otherwise the loyalty of the region itself applies.
    if (d->RelBaseUseLoyCoeff && def) {
        const int32_t areaUID = d->MustBeHeadOfHighHierarchy  ? def->GrandArea
                                : d->MustBeHeadOfMidHierarchy ? def->MidArea
                                                              : -1;
        if (areaUID >= 0 && table) {
            int32_t high = 0, low = 0, average = 0, highest = 0, lowest = 0;
            table->GetLoyaltyInfos(GetUID(), areaUID, high, low, average, highest, lowest);
            base = RoundHalfEven(static_cast<double>(base) * average / 100.0);
        } else {
            const TRegion* rec = Regions.Find(regionUID);
            // Without a region record loyalty counts as 0. The base then becomes 0 and only the
            // absolute part of the cost or gain remains.
            base = RoundHalfEven(static_cast<double>(base) * (rec ? rec->GetLoyalty() : 0) / 100.0);
        }
    }
    return Saturate32(base);
}

// Fills out with the absolute assets plus the relative ones times base / 100: a base of 150 adds
// one and a half times the relative record. For an unknown decision out is left cleared.
void TFaction::rgnDecisionRecord(int32_t regionUID, int32_t index, bool gain, TAssets& out) {
    ClearAssets(out);
    const TRgnDecisionDef* d = decisionAt(index);
    if (!d) return;
    out = gain ? d->OutputAbs : d->InputAbs;
    // A copy, because scaling changes it in place and the definition is shared by all regions and
    // factions.
    TAssets rel = gain ? d->OutputRel : d->InputRel;
    ScaleAssets(rel, true, GetRgnDecisionRelBase(regionUID, index) / 100.0);
    ::AddAssets(out, rel);
}

void TFaction::GetRgnDecisionCost(int32_t regionUID, int32_t index, TAssets& cost) {
    rgnDecisionRecord(regionUID, index, false, cost);
}

void TFaction::GetRgnDecisionGain(int32_t regionUID, int32_t index, TAssets& gain) {
    rgnDecisionRecord(regionUID, index, true, gain);
}

// Sums what the decisions started on the current turn cost. The costs are worked out afresh from
// present city levels and loyalty, not read from what was charged, so they can move when those
// change.
void TFaction::GetRgnDecisionCostsThisTurn(TDoubleList& list) {
    list.Clear();
    const int32_t turn = gameTurn();
    for (int32_t i = 0; i < RgnDecisionActs.Count(); ++i) {
        if (entryTurn(RgnDecisionActs.Values[i]) != turn) continue;
        TAssets cost;
        GetRgnDecisionCost(RgnDecisionActs.Keys.Items(i), entryDecision(RgnDecisionActs.Values[i]),
                           cost);
        TDoubleList one;
        AssetsToDoubleList(cost, one, true);
        for (int32_t k = 0; k < one.Count(); ++k)
            list.SetValue(one.Keys.Items(k), one.Values.Items(k), true, false);
    }
}

// Applies the loyalty and control part of a decision, which is not in the asset records. Gains and
// costs share the code: both are stored as plain amounts, and sign makes a cost count downwards.
void TFaction::rgnDecisionSpecial(int32_t regionUID, int32_t index, bool gain) {
    const TRgnDecisionDef* d = decisionAt(index);
    TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    if (!d || !table || !table->Get(regionUID)) return;
    const int32_t loyalty = gain ? d->SpecialOutputGain_Loyalty : d->SpecialInputCost_Loyalty;
    const int32_t control = gain ? d->SpecialOutputGain_Control : d->SpecialInputCost_Control;
    const bool onArea = gain ? d->SpecialOutputGain_OnArea : d->SpecialInputCost_OnArea;
    const int32_t ownKind = gain ? d->SpecialOutputGain_OwnKind : d->SpecialInputCost_OwnKind;
    const int32_t sign = gain ? 1 : -1;
    std::vector<int32_t> regions;
    if (!onArea) {
        regions.push_back(regionUID);
    } else {
        const TRegionDef* def = RegionDefs().Get(regionUID);
        const int32_t areaUID = !def                           ? -1
                                : d->MustBeHeadOfMidHierarchy  ? def->MidArea
                                : d->MustBeHeadOfHighHierarchy ? def->GrandArea
                                                               : -1;
        const TArea* area = areaUID >= 0 ? Areas().At(areaUID) : nullptr;
        // A decision that works on an area but finds none changes nothing, not even its own
        // region.
        if (!area) return;
        for (int32_t i = 0; i < area->Count(); ++i) {
            const int32_t r = area->Items(i);
            if (!table->Fetch(r)) continue;
            const TFaction* owner = table->GetOwner(r);
            // Regions without an owner always qualify. For the others ownKind 0 asks for a
            // friendly owner, 1 for an enemy and 2 takes any.
            const bool qualifies = !owner || ownKind == 2 || (ownKind == 1 && IsEnemy(owner)) ||
                                   (ownKind == 0 && IsFriend(owner));
            if (qualifies) regions.push_back(r);
        }
    }
    for (int32_t r : regions) {
        // The change falls on this faction's own record of the region, also where another faction
        // owns it.
        TRegion* rec = Regions.Fetch(r, true);
        if (!rec) continue;
        // NoValue and 0 both leave the figure alone. NoValue has to be caught, or the marker
        // itself would be added as an amount.
        if (loyalty != NoValue && loyalty != 0)
            rec->SetLoyalty(SaturatingAdd(rec->GetLoyalty(), sign * loyalty));
        // Control is held between 0 and 100: 90 plus a gain of 20 stays at 100, and 10 less a cost
        // of 20 stops at 0.
        if (control != NoValue && control != 0)
            rec->SetControl(std::clamp(SaturatingAdd(rec->Control, sign * control), 0, 100));
        table->Update(regionUID, TRegionCmns::UpdOther);
    }
}

void TFaction::PayRgnDecisionSpecialCosts(int32_t regionUID, int32_t index) {
    rgnDecisionSpecial(regionUID, index, false);
}

void TFaction::ApplyRgnDecisionSpecialGains(int32_t regionUID, int32_t index) {
    rgnDecisionSpecial(regionUID, index, true);
}

// ---------------------------------------------------------------------------
// Eligibility

int32_t TFaction::CanPlayRegionDecision(int32_t r, int32_t index, bool newRequest, int32_t t) {
    // Returns 0 if the decision may be played in region r on turn t, otherwise the code of the
    // first test that fails, so moving a test can change the code a caller sees. With newRequest
    // false it examines a decision already running. An unknown decision gives -1.
    const TRgnDecisionDef* d = decisionAt(index);
    if (!d) return -1;
    TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    TRegionCmn* rc = table ? table->Fetch(r) : nullptr;
    const TRegionDef* def = RegionDefs().Get(r);
    if (!rc || !def) return 3;
    // A blocked region is closed to all decisions but one that names this very region.
    if (rc->BlockState != 0 && r != d->MustBeThisRgnUID) return 3;
    const int32_t start = GetRgnDecisionActTurn(r, d->UID);
    // A start on turn 5 with a duration of 3 still runs on turn 7 and has ended on turn 8, as 5 +
    // 3 <= 8. Duration 999 never runs out.
    if (!newRequest && d->Duration != 999 && start + d->GetDuration() <= t) return 1;
    // Shares code 23 with the excluded attribute further down: the decision already runs here.
    if (newRequest && start >= 0) return 23;
    if (RgnDecisionExcl.Count() > 0) {
        for (int32_t a = 0; a < RgnDecisionExcl.Count(); ++a) {
            const TArea* area = Areas().At(RgnDecisionExcl.Items(a));
            if (area && area->IndexOf(r) >= 0) return 2;
        }
    }
    if (!d->Effect_RevealUnknownRgn && !IsRegionExplored(r)) return 3;
    // The head of an area is its most valuable region as the table gives it. A region outside any
    // such area, with a negative index, cannot be a head.
    if (d->MustBeHeadOfMidHierarchy &&
        (def->MidArea < 0 || table->GetMostValuableRegion(def->MidArea) != r))
        return 6;
    if (d->MustBeHeadOfHighHierarchy &&
        (def->GrandArea < 0 || table->GetMostValuableRegion(def->GrandArea) != r))
        return 6;
    TFactions* factions = Owner;
    // The capital of any faction will do, not just that of this one.
    if (d->MustBeCapital) {
        bool capital = false;
        for (int32_t i = 0; factions && i < factions->Count() && !capital; ++i)
            capital = factions->Get(i)->IsCapital(r);
        if (!capital) return 7;
    }
    TColonialModule* colonial = Game ? Game->ColonialModule.get() : nullptr;
    // Stays null without a colonial module or when the region lies in no colonial area. Each test
    // below that needs it checks for this first and returns 8 or 2.
    TColonialArea* colArea = colonial ? colonial->GetAreaOfRegion(r) : nullptr;
    if (d->MustBeColCapital && (!colArea || colArea->CapitalRegionUID != r)) return 8;
    TFaction* owner = table->GetOwner(r);
    if (d->MustBeOwnedRegion && owner != this) return 9;
    if (d->MustNotBeOwnedRegion && owner == this) return 39;
    const bool land = RegionDefs().IsLand(r);
    if (d->MustBeLand && !land) return 10;
    if (d->MustBeWater && land) return 11;
    {
        TAssets cost;
        GetRgnDecisionCost(r, index, cost);
        // A new request is tested against the assets while the host runs and against the balance
        // otherwise. A running decision is tested only on its start turn; later turns ask for no
        // payment.
        if (newRequest) {
            if (Game && Game->HostRunning ? !CanChangeAssets(cost, 0) : !CanAffordFromBalance(cost))
                return 12;
        } else if (start == t && !CanChangeAssets(cost, 0)) {
            return 12;
        }
    }
    TRegion* rec = Regions.Fetch(r, true);
    const int32_t allied = table->GetFriendlyControl(this, r);
    // Bounds are inclusive, and here 0 means no bound: with MinControl 50 a control of 50 passes
    // and 49 gives 13. Loyalty works the same way.
    if ((d->MinControl > 0 && allied < d->MinControl) ||
        (d->MaxControl > 0 && allied > d->MaxControl))
        return 13;
    const int32_t loyalty = rec ? rec->GetLoyalty() : 0;
    if ((d->MinLoyalty > 0 && loyalty < d->MinLoyalty) ||
        (d->MaxLoyalty > 0 && loyalty > d->MaxLoyalty))
        return 14;
    const int32_t pen = rec ? rec->ColonialPen : 0;
    if (d->MinCP > 0 && pen < d->MinCP) return 15;
    if (d->MaxCP > 0) {
        if (pen > d->MaxCP) return 15;
        // A maximum below 101 also looks at everyone in the control list: a single faction with a
        // ColonialPen of 101 or more closes the region, however low our own value is.
        if (d->MaxCP < 101)
            for (const auto& info : rc->ControlList)
                if (info->Faction && info->ColonialPen >= 101) return 15;
    }
    if ((d->DevLevelMin > 0 && rc->Development < d->DevLevelMin) ||
        (d->DevLevelMax > 0 && rc->Development > d->DevLevelMax))
        return 16;
    // The upper bounds of transport and city level are switched off by a high value, 4 and 999,
    // not by 0. A maximum of 0 is thus a real limit.
    if ((d->TrsptLevelMin > 0 && rc->TransportLvl < d->TrsptLevelMin) ||
        (d->TrsptLevelMax < 4 && rc->TransportLvl > d->TrsptLevelMax))
        return 17;
    const int32_t cityLevel = table->GetCityLevel(r);
    if ((d->CityMinLevel > 0 && cityLevel < d->CityMinLevel) ||
        (d->CityMaxLevel < 999 && cityLevel > d->CityMaxLevel))
        return 18;
    if (d->AvgCPColonialArea > 0) {
        if (!colArea) return 2;
        if (colArea->GetAverageInfluence(this, 1) < d->AvgCPColonialArea) return 19;
    }
    if (d->OwnerMustBeThisKind != -1 && (!owner || owner->GetKind() != d->OwnerMustBeThisKind))
        return 20;
    if (d->MustBeUnderRevolt) {
        if (!owner) return 20;
        if (!owner->AdvRevolts.Active) return 21;
    }
    // Entries started on turn t do not count, so the needed decision must come from another turn:
    // started on turn 4 it serves a request on turn 5, started on turn 5 it does not. The
    // exclusion below skips the same entries.
    if (!d->NeedThisAttribSelf.empty() &&
        !HasRgnDecisionActWithAttrib(r, d->NeedThisAttribSelf, true, false, t))
        return 22;
    if (!d->ExcludeThisAttribSelf.empty() &&
        HasRgnDecisionActWithAttrib(r, d->ExcludeThisAttribSelf, true, false, t))
        return 23;
    // One other faction from the region's control list is enough to meet the need, and one is
    // enough to trigger the exclusion. The need is judged first, so 24 comes before 25.
    if (!d->NeedThisAttribOther.empty() || !d->ExcludeThisAttribOther.empty()) {
        bool needFound = false, excludeFound = false;
        for (const auto& info : rc->ControlList) {
            const TFaction* o = info->Faction;
            if (!o || o == this) continue;
            if (!d->NeedThisAttribOther.empty() &&
                o->HasRgnDecisionActWithAttrib(r, d->NeedThisAttribOther, true, false, t))
                needFound = true;
            if (!d->ExcludeThisAttribOther.empty() &&
                o->HasRgnDecisionActWithAttrib(r, d->ExcludeThisAttribOther, true, false, t))
                excludeFound = true;
        }
        if (!d->NeedThisAttribOther.empty() && !needFound) return 24;
        if (!d->ExcludeThisAttribOther.empty() && excludeFound) return 25;
    }
    auto master = [&]() { return colArea ? colArea->GetCapitalColMaster() : nullptr; };
    // Colony status demands: a minimum of -6 or less and a maximum of 7 or more mean no demand.
    // Once either is set, this faction must be master of the colonial capital before the status is
    // compared.
    if (d->MinMustHaveThisColAreaSelf > -6) {
        if (!colArea) return 2;
        if (master() != this) return 26;
        if (colArea->GetCapitalColStatus() < d->MinMustHaveThisColAreaSelf) return 27;
    }
    if (d->MaxMustHaveThisColAreaSelf < 7) {
        if (!colArea) return 2;
        if (master() != this) return 26;
        if (colArea->GetCapitalColStatus() > d->MaxMustHaveThisColAreaSelf) return 28;
    }
    if (d->ExcludeThisColAreaStatusOther < 7) {
        if (!colArea) return 2;
        const TFaction* m = master();
        // Another master blocks the decision only from the given status upwards. An area without a
        // master, or one that is ours, passes.
        if (m && m != this && colArea->GetCapitalColStatus() >= d->ExcludeThisColAreaStatusOther)
            return 29;
    }
    if (d->MustBeThisRgnUID > 0 && r != d->MustBeThisRgnUID) return 30;
    // An area index beyond the list is ignored instead of closing the decision everywhere.
    if (d->MustBeThisAreaUID != -1 && d->MustBeThisAreaUID < Areas().Count()) {
        const TArea* area = Areas().At(d->MustBeThisAreaUID);
        if (area && area->IndexOf(r) < 0) return 31;
    }
    if (d->Effect_StartStructure != -1) {
        // A decision that starts a structure is only open where CanBuildStruc reports 0 for it. A
        // missing definition closes it too.
        const TStrucDef* sd = StrucDefs().At(d->Effect_StartStructure);
        if (!sd || CanBuildStruc(r, nullptr, false, true, sd) != 0) return 32;
    }
    if (d->HasAttribute("*Prospector*") && !table->HasFreeResource(r)) return 33;
    const int32_t terrain = def->GetTerrainType();
    if (d->MustBeThisTerrain != -1 && terrain != d->MustBeThisTerrain) return 34;
    if (!d->MustBeTheseTerrains.empty() && !terrainListed(d->MustBeTheseTerrains, terrain))
        return 34;
    // An AI level of 2 or more with a loyalty of at least 76 waives the unit presence tests, codes
    // 4 and 5. All other tests still apply.
    const bool trusted = GetAILevel() > 1 && loyalty > 75;
    // At least one unit is required even if the definition gives 0.
    const int32_t need = std::max(1, d->MustHaveNumQualify);
    // Adds up matching units over the region and those within the given steps. The region itself
    // is counted exactly once, whether or not GetRegionsList returned it.
    auto countAround = [&](int32_t steps, bool families, const std::string& what) {
        TIntList around;
        if (steps > 0) RegionDefs().GetRegionsList(r, around, steps, true, nullptr);
        if (around.IndexOf(r) < 0) around.Add(r);
        const std::bitset<256> set = families ? familySet(what) : std::bitset<256>();
        int64_t n = 0;
        for (int32_t i = 0; i < around.Count(); ++i)
            n += families ? table->GetNumOfSubUnitsFamilies(set, around.Items(i), 0, this)
                          : table->CountSubUnitsWithAttribute(what, around.Items(i), 0, this);
        return n;
    };
    struct TPresence {
        // Refers to the string in the definition and does not copy it. This holds because the
        // definition outlives the loop.
        const std::string& what;
        int32_t steps;
        bool families;
        int32_t code;
    };
    const int32_t range = std::max(0, d->MustBeWithinRange);
    for (const TPresence p : {TPresence{d->MustHaveInThisSUFamily, 0, true, 4},
                              TPresence{d->MustHaveInThisSUAttrib, 0, false, 5},
                              TPresence{d->MustHaveAdjThisSUFamily, 1, true, 4},
                              TPresence{d->MustHaveAdjThisSUAttrib, 1, false, 5},
                              TPresence{d->MustHaveRngThisSUFamily, range, true, 4},
                              TPresence{d->MustHaveRngThisSUAttrib, range, false, 5}}) {
        if (p.what.empty() || trusted) continue;
        // The total over all regions counts, not each region alone. If 3 are needed, one unit here
        // and two next door pass the adjacent test but fail the one for this region.
        if (countAround(p.steps, p.families, p.what) < need) return p.code;
    }
    if (d->MustNotBePillaged && rc->Forage == 1) return 38;
    if (!d->NeedThisStrucAttribAny.empty() &&
        !table->HasStrucAttribute(r, d->NeedThisStrucAttribAny, nullptr, 4))
        return 40;
    if (!d->NeedThisStrucAttribAdjSelf.empty() &&
        !strucAttribAround(r, d->NeedThisStrucAttribAdjSelf, 1))
        return 40;
    if (!d->NeedThisStrucAttribAdjAny.empty() &&
        !strucAttribAround(r, d->NeedThisStrucAttribAdjAny, 4))
        return 40;
    if (d->MustNotBeBesieged && table->GetSiegeState(r) != 0) return 41;
    if (d->OwnMustBeBesieged) {
        // Our own record must hold at least one structure while the region is under enemy control.
        const bool besieged =
            rec && rec->Structures.Count() > 0 && rec->IsEnemyControlled(false, false);
        if (!besieged) return 42;
    }
    if (d->OppMustBeBesieged) {
        TFaction* holder = table->GetStrucOwner(r);
        // The siege is read from the structure owner's record, so it is control hostile to that
        // owner that counts, whoever exerts it. The owner must also be our enemy.
        const TRegion* held = holder ? holder->Regions.Find(r) : nullptr;
        if (!holder || !IsEnemy(holder) || !held || !held->IsEnemyControlled(false, false))
            return 43;
    }
    return 0;
}

// Looks for a structure with the attribute one step around the region. The region itself counts as
// well, so a structure inside it meets an adjacency demand.
bool TFaction::strucAttribAround(int32_t regionUID, const std::string& attribute,
                                 int32_t relation) {
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    if (!table) return false;
    TIntList around;
    RegionDefs().GetRegionsList(regionUID, around, 1, true, nullptr);
    if (around.IndexOf(regionUID) < 0) around.Add(regionUID);
    for (int32_t i = 0; i < around.Count(); ++i)
        if (table->HasStrucAttribute(around.Items(i), attribute, this, relation)) return true;
    return false;
}

// Returns 35 when hostile natives stop the decision, else 0. It applies only where our record is
// under enemy control and the owner is of kind 3.
int32_t TFaction::CheckHostileNatives(int32_t regionUID, int32_t index) {
    if (!decisionAt(index)) return 0;
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    const TRegion* rec = Regions.Find(regionUID);
    const TFaction* owner = table ? table->GetOwner(regionUID) : nullptr;
    if (!rec || !rec->IsEnemyControlled(false, false) || !owner || owner->GetKind() != 3) return 0;
    // A setting of 30 stops about 30 tries in 100. The dice are rolled on each call, so asking
    // twice for the same region can give different answers.
    return Settings().rgdRemChanceAgainstHostile >= Dice(100) ? 35 : 0;
}
