// Leaders and command of a group: the commander, the command capacity that
// its leaders give and the units use up, the penalty of an overloaded
// stack, the chain of command (a GHQ stack commands the HQ stacks attached
// to it within its radius), the activation of the turn and synchronised
// moves.
#include <algorithm>
#include <cmath>

#include "factions/UFaction.h"
#include "forces/UAIPathContext.h"
#include "forces/UGroup.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// Fixed rules of the chain of command.
constexpr int32_t GHQLeaderRank = 3;
// A commander below this rank gives the stack no place in the chain: CalcParentGHQ clears its
// parent and CanCreateHQ refuses it.
constexpr int32_t HQLeaderRank = 2;
// Upper limit on both radii from GetGHQRadius; it also wins over a configured minimum that is
// larger.
constexpr int32_t MaxGHQRadius = 8;
// Multiplies the command cost of a unit whose nation the commander can't lead: a cost of 3 uses 12
// points.
constexpr int32_t ForeignCommandFactor = 4;

// The first leader of the unit, when it can lead the kind.
TSubUnit* cmdUnitLeaderForKind(const TUnit& u, int32_t kind) {
    TSubUnit* leader = u.GetLeader();
    return leader && leader->IsLeaderForKind(kind) ? leader : nullptr;
}

// The unit definition's nation wins over that of the first element. A unit with neither yields an
// empty tag, which cmdTagListed never matches.
std::string cmdNationTag(const TUnit& u) {
    const TUnitDef* def = u.GetUnitDef();
    if (def) return def->NationTag;
    TSubUnit* first = u.Get(0);
    return first ? first->GetNationTag(true) : std::string();
}

// Whether the tag is one entry of a "|"-separated list.
bool cmdTagListed(const std::string& list, const std::string& tag) {
    // Lists can hold empty entries: CalcCommands builds one that starts with "|" when there is no
    // commander. Without this test a unit with no nation would match such an entry.
    if (tag.empty()) return false;
    size_t start = 0;
    // Whole entries are compared, so "US" doesn't match "USA". For "A|BC" the entries start at 0
    // and 2, then start becomes 5, past the length of 4, and the loop ends. A start equal to the
    // length is still valid for find and compare.
    while (start <= list.size()) {
        size_t end = list.find('|', start);
        if (end == std::string::npos) end = list.size();
        if (list.compare(start, end - start, tag) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// The commander

void TGroup::CalcLeader() {
    // The first leader able to lead the group's kind is the starting candidate; after that each
    // further leader is weighed against the current holder by LeaderIsPrevalent, which is given
    // the kind as well.
    const int32_t kind = GetKind();
    leader_ = nullptr;
    for (const auto& u : units_) {
        for (int32_t i = 0; i < u->Count(); ++i) {
            TSubUnit* e = u->Get(i);
            if (!e->IsLeader()) continue;
            if (!leader_) {
                if (e->IsLeaderForKind(kind)) leader_ = e;
            } else if (e->LeaderIsPrevalent(leader_, kind, true)) {
                leader_ = e;
            }
        }
    }
    // A leader travelling alone commands its own group even when it can't lead the group's kind.
    // With a second unit present this fallback doesn't apply and the group stays without a
    // commander.
    if (!leader_ && units_.size() == 1 && units_.front()->IsLoneLeader())
        leader_ = units_.front()->Get(0);
    // Set even when no leader was found, so a null result is cached too and isn't searched for
    // again at each call.
    leaderValid_ = true;
}

// Returns the cached commander. Code that removes units has to call CalcLeader, as MakeDamage does
// after DeleteUnit, or the pointer may refer to an element that has gone.
TSubUnit* TGroup::GetLeader() {
    if (!leaderValid_) CalcLeader();
    return leader_;
}

// A group without a commander has rank 0, which fails the rank tests of the chain of command and
// counts as lowest in ApplySynchMove.
int32_t TGroup::GetLeaderRank() {
    TSubUnit* l = GetLeader();
    return l ? l->GetLeaderRank() : 0;
}

TUnit* TGroup::GetLeaderUnit() {
    TSubUnit* l = GetLeader();
    return l ? l->GetUnit() : nullptr;
}

// ---------------------------------------------------------------------------
// Command capacity and use

int32_t TGroup::GetCommandCap() {
    // Only a kind 0 stack outside the chain has its ceiling scaled: a cap of 120 with a
    // coefficient of 75 gives 90.
    const TSettings& s = Settings();
    if (GetKind() == 0 && IsSimpleStack())
        return RoundHalfEven(static_cast<double>(s.ldrCommandCap) * s.ldrOutOfChainCmdCoeff /
                             100.0);
    return s.ldrCommandCap;
}

// Works out capacity and use together in locals and stores them after the guarded part. The order
// of the steps matters: scaling and the cap touch only what the leaders give, while ability and
// GHQ bonuses are added on top.
void TGroup::CalcCommands() {
    int step = 0;
    int32_t capacity = 0, used = 0;
    const TSettings& s = Settings();
    GuardedVoid(
        "TGroup.CalcCommands", step,
        [&] {
            const int32_t kind = GetKind();
            TFaction* f = GetFaction();
            for (const auto& u : units_)
                if (TSubUnit* l = cmdUnitLeaderForKind(*u, kind))
                    capacity = SaturatingAdd(capacity, l->GetCommand());
            step = 10;
            // The same coefficient is applied to the leaders' sum here and to the ceiling in
            // GetCommandCap, so both sides of the following minimum are on one scale.
            if (kind == 0 && IsSimpleStack())
                capacity =
                    RoundHalfEven(static_cast<double>(capacity) * s.ldrOutOfChainCmdCoeff / 100.0);
            step = 20;
            // With leaders worth 50, a cap of 40 and an ability bonus of 4, the result is 44: the
            // bonus isn't cut by the cap.
            capacity = std::min(capacity, GetCommandCap());
            step = 30;
            capacity = SaturatingAdd(capacity, GetAbiCommandBonus(false, -1));
            step = 40;
            if (!NoChainBonus && (IsGHQStack() || IsHQStack())) {
                // A GHQ stack draws the bonus from its own leader, an HQ stack from the stack it
                // is attached to.
                TGroup* g = IsGHQStack() ? this : GetParentGHQ();
                if (g) {
                    // Refreshes the cached commander of the GHQ stack, which GetAbiCommandBonus
                    // compares with each element below. The regions are rebuilt for the same
                    // reason before they are searched.
                    g->CalcLeader();
                    if (TSubUnit* ghqLeader = g->GetGHQLeader()) {
                        g->CalcGHQRegions();
                        // The bonus needs this stack to stand within the GHQ's movement radius. A
                        // GHQ leader with a strategic value of 3 and a modifier of 1 adds 4
                        // points.
                        if (g->GetGHQRegions().Contains(StartSubSpace, false)) {
                            capacity += ghqLeader->Strategic() + s.ldrGHQCommandModifier;
                            TSubUnit* deputy = g->GetGHQDeputy();
                            // The deputy gives a fixed bonus once the threshold is reached; a
                            // higher strategic value adds nothing more.
                            if (deputy && deputy->Strategic() >= s.ldrCommandGHQBonusCoSLvl)
                                capacity += s.ldrCommandGHQBonusCoSVal;
                            // Skipped for the GHQ stack itself, whose own abilities were already
                            // counted in step 30.
                            if (g != this) capacity += g->GetAbiCommandBonus(true, StartSubSpace);
                        }
                    }
                }
            }
            step = 50;
            std::string commandable;
            if (GetLeader()) commandable = GetCommandableNations();
            // Without a commander the faction's cooperation tag is the only entry that can make a
            // nation commandable; with one it is added only if the setting allows it.
            if ((s.cmdCoopTagForLeader || !GetLeader()) && f) commandable += "|" + f->GetCoopTag();
            // Collects the distinct nations of the units that count. With a single nation the
            // foreign surcharge below is dropped, even if that nation isn't commandable.
            std::vector<std::string> nations;
            for (const auto& u : units_) {
                if (u->GetModelType() != kind && !(kind == 0 && u->GetModelType() == 0)) continue;
                const std::string tag = cmdNationTag(*u);
                if (std::find(nations.begin(), nations.end(), tag) == nations.end())
                    nations.push_back(tag);
            }
            step = 60;
            for (const auto& u : units_) {
                // Units of another model type use up no command at all.
                if (u->GetModelType() != kind) continue;
                const int32_t cost = u->GetCmdCost();
                const std::string tag = cmdNationTag(*u);
                // In a stack of two nations where only the first is commandable, a unit of the
                // second with cost 3 uses 12 points. One with cost 0 uses 2, since multiplying
                // would leave it free. Support units pay their plain cost whatever their nation.
                if (cmdTagListed(commandable, tag) || u->IsSupportUnit() || nations.size() <= 1)
                    used = SaturatingAdd(used, cost);
                else
                    used = SaturatingAdd(used, cost == 0 ? 2 : ForeignCommandFactor * cost);
            }
            step = 1000;
        },
        s.FullDebug ? 2 : 0);
    cmdCapacity_ = capacity;
    cmdUsed_ = used;
}

// The value -1 marks a total that hasn't been worked out. Either getter runs the same calculation,
// which fills both fields.
int32_t TGroup::GetCmdCapacity() {
    if (cmdCapacity_ == -1) CalcCommands();
    return cmdCapacity_;
}

int32_t TGroup::GetCmdUsed() {
    if (cmdUsed_ == -1) CalcCommands();
    return cmdUsed_;
}

bool TGroup::IsCmdOverflow() {
    // Compares use with the larger of the ceiling and the actual capacity. A stack using 30 with a
    // capacity of 12 and a ceiling of 40 doesn't overflow here, though GetStackCmdPenalty can
    // still penalise it.
    return GetCmdUsed() > std::max(GetCommandCap(), GetCmdCapacity());
}

// Takes the leaders' plain sum, without the cap, the out-of-chain scaling or the bonuses, so it
// can differ from capacity minus use. The result is negative when the units need more than the
// leaders give.
int32_t TGroup::GetFreeCommand() {
    const int32_t kind = GetKind();
    int32_t sum = 0;
    for (const auto& u : units_)
        if (TSubUnit* l = cmdUnitLeaderForKind(*u, kind)) sum = SaturatingAdd(sum, l->GetCommand());
    return sum - GetCmdUsed();
}

// Counts plain costs whatever the unit's kind or nation, leaving out formation units, so it isn't
// the figure that GetCmdUsed gives.
int32_t TGroup::GetTotalCmdCost() const {
    int32_t sum = 0;
    for (const auto& u : units_)
        if (!u->IsFormationUnit()) sum = SaturatingAdd(sum, u->GetCmdCost());
    return sum;
}

int32_t TGroup::GetStackCmdPenalty(bool aiExtra) {
    int step = 0;
    return Guarded(
        "TGroup.GetStackCmdPenalty", step, 0,
        [&] {
            TFaction* f = GetFaction();
            if (f && f->GetTag() == "REB") return 0;
            // Kept in 64 bits because the difference and the factor of 5 below could leave the
            // 32-bit range.
            int64_t c = GetCmdCapacity();
            if (aiExtra) c += AIPathContext().GetExtraCommand(UID);
            const int64_t u = GetCmdUsed();
            // Leaving on zero use also protects the division below.
            if (u == 0 || c >= u) return 0;
            const int64_t m = f ? f->GetMaxStackCmdPenalty() : Settings().ldrMaxStackCmdPenalty;
            // The lowest of three values counts: the percentage lacking, 5 per missing point, and
            // the maximum. With capacity 8 and use 10 these are 20 and 10, giving 10; with 90 and
            // 100 they are 10 and 50, again giving 10, unless the maximum is lower.
            if (c > 0)
                return static_cast<int32_t>(std::min<int64_t>(
                    {RoundHalfEven(100.0 - static_cast<double>(c) * 100.0 / u), 5 * (u - c), m}));
            // With no capacity the percentage would be a flat 100, so only the points count: a use
            // of 4 gives 20, up to the maximum.
            return static_cast<int32_t>(std::min<int64_t>(m, 5 * u));
        },
        0);
}

// Adds up the abilities of kind 19 in the stack. Parameter 0 is the amount; the other parameters
// read here are conditions. In hqMode the group is a GHQ stack asked what it passes on to a
// subordinate standing in the given region, and parameter 1 decides whether the ability is passed
// on.
int32_t TGroup::GetAbiCommandBonus(bool hqMode, int32_t region) {
    TSubUnit* commander = GetLeader();
    std::vector<TAbiSubU*> own;
    int64_t sum = 0;
    bool any = false;
    for (const auto& u : units_)
        for (int32_t i = 0; i < u->Count(); ++i) {
            TSubUnit* e = u->Get(i);
            // An element without a command ability (most) gives nothing.
            if (std::none_of(e->Abilities.begin(), e->Abilities.end(),
                             [](const auto& h) { return h->Definition->Kind == 19; }))
                continue;
            // Appliance 0: what the commander gives its troops; 1: the stack.
            for (int32_t appliance = 0; appliance < 2; ++appliance) {
                e->GetAbilities(19, appliance, true, own);
                for (TAbiSubU* a : own) {
                    any = true;
                    const auto& p = a->Definition->Params;
                    if (appliance == 1) {
                        if (!hqMode || p[1] == 1) sum += p[0];
                        continue;
                    }
                    // Abilities of appliance 0 work only through the current commander; other
                    // leaders in the stack add nothing by them.
                    if (e != commander) continue;
                    if (hqMode && p[1] == 0) continue;
                    if (p[2] == 1) {
                        const TRegionDef* def = RegionDefs().At(StartSubSpace);
                        TFaction* f = GetFaction();
                        const int32_t area = def ? def->MidArea : -1;
                        const int32_t theater = def ? def->GrandArea : -1;
                        // With parameter 2 set, the commander must also be the faction's commander
                        // for the theater where the stack stands.
                        if (!f || f->GetTheaterCommander(theater) != commander) continue;
                        // A region of -1 skips this test. Otherwise the subordinate's region must
                        // share the middle-level area of this stack's region.
                        if (region >= 0) {
                            const TRegionDef* other = RegionDefs().At(region);
                            if (!other || other->MidArea != area) continue;
                        }
                    }
                    if (p[4] == 1 && GetGHQLeader() != e) continue;
                    if (p[5] == 1 && GetHQLeader() != e) continue;
                    sum += p[0];
                }
            }
        }
    // The sum is held in 64 bits and clamped only here, so positive and negative amounts offset
    // each other before any limit applies.
    return any ? Saturate32(sum) : 0;
}

// ---------------------------------------------------------------------------
// Leader counts and picks

int32_t TGroup::GetLeaderCount(int32_t rank, bool loneOnly) const {
    // Looks only at the first element of each unit, so a unit adds at most one and a leader
    // further down isn't counted. A rank of -1 accepts any rank.
    int32_t n = 0;
    for (const auto& u : units_) {
        TSubUnit* first = u->Get(0);
        if (!first || !first->IsLeader()) continue;
        if (rank != -1 && first->GetLeaderRank() != rank) continue;
        if (loneOnly && !u->IsLoneLeader()) continue;
        ++n;
    }
    return n;
}

// Gathers the units that pass the filters and draws one at random, with the leader's value as
// weight when weighted is set and 1 otherwise. A rank or kind of -1 switches that filter off; the
// result is null when no unit qualifies.
TUnit* TGroup::PickLeaderUnit(int32_t rank, bool excludeOwn, bool weighted, bool allowWithTroops,
                              int32_t kind, bool excludeChain) {
    TRandomBag bag;
    TUnit* own = GetLeaderUnit();
    for (const auto& u : units_) {
        TSubUnit* l = u->GetLeader();
        if (!l || (rank != -1 && l->GetLeaderRank() != rank)) continue;
        if (kind != -1 && !l->IsLeaderForKind(kind)) continue;
        if (!allowWithTroops && !u->IsLoneLeader()) continue;
        // excludeOwn spares the units that hold the GHQ or HQ role, while excludeChain spares the
        // commander's unit and units with a command tag.
        if (excludeOwn && (u.get() == GetGHQUnit() || u.get() == GetHQUnit())) continue;
        if (excludeChain && (u.get() == own || u->IsCommandTagged())) continue;
        bag.Add(u->UID, weighted ? l->GetLeaderValue() : 1, false);
    }
    if (bag.Count() == 0) return nullptr;
    return GetUnitByUID(bag.Draw(false, false), true);
}

// The same draw as PickLeaderUnit, except that the leader needs at least minCommand points of
// command instead of an exact rank; -1 drops the requirement.
TUnit* TGroup::PickLeaderUnitByCommand(int32_t minCommand, bool excludeOwn, bool weighted,
                                       bool allowWithTroops, int32_t kind, bool excludeChain) {
    TRandomBag bag;
    TUnit* own = GetLeaderUnit();
    for (const auto& u : units_) {
        TSubUnit* l = u->GetLeader();
        if (!l || (minCommand != -1 && l->GetCommand() < minCommand)) continue;
        if (kind != -1 && !l->IsLeaderForKind(kind)) continue;
        if (!allowWithTroops && !u->IsLoneLeader()) continue;
        if (excludeOwn && (u.get() == GetGHQUnit() || u.get() == GetHQUnit())) continue;
        if (excludeChain && (u.get() == own || u->IsCommandTagged())) continue;
        bag.Add(u->UID, weighted ? l->GetLeaderValue() : 1, false);
    }
    if (bag.Count() == 0) return nullptr;
    return GetUnitByUID(bag.Draw(false, false), true);
}

// ---------------------------------------------------------------------------
// Activation

bool TGroup::IsActivated() {
    // Groups of kind 2 are never held back, and neither is a group without a commander.
    if (GetKind() == 2) return true;
    TUnit* u = GetLeaderUnit();
    return !u || u->GetActivation() == 1;
}

int32_t TGroup::GetActivationChance() {
    const TSettings& s = Settings();
    int32_t loyalty = 0;
    if (GameSim() && GameSim()->RegionCmns)
        if (TRegionCmn* r = GameSim()->RegionCmns->Get(StartSubSpace)) loyalty = r->GetLoyalty();
    // Loyalty lowers the chance: loyalty 40 with a coefficient of 50 gives 100 - 20 = 80, before
    // the deductions for supply. A region without data counts as loyalty 0. The result isn't
    // clamped, so it can fall below zero.
    int32_t chance = 100 - loyalty * s.fixHARuleChanceMC / 100;
    const int32_t status = GetSupplyStatus();
    if (status == 1) chance -= s.fixHARuleChancePartSupply;
    if (status == 2) chance -= s.fixHARuleChanceNoSupply;
    return chance;
}

void TGroup::CalcActivation(bool keep) {
    const TSettings& s = Settings();
    TGameSim* game = GameSim();
    const bool tutorial = game && game->IsTutorialScenario();
    const bool landRegion = RegionDefs().IsLand(StartSubSpace);
    TFaction* f = GetFaction();
    for (const auto& u : units_) {
        TSubUnit* l = u->GetLeader();
        // Only units with a land leader roll, and only on land, outside the tutorial, with the
        // rule on and keep unset. The rest become active outright, which also clears an inactive
        // state from an earlier turn.
        if (l && l->IsLandLeader() && landRegion && !tutorial && s.ActivationLevel > 0 && !keep)
            u->RollActivation(false);
        else
            u->SetActivation(1);
        // Clears the mark that MarkUnitsMoved sets.
        u->Spare = 0;
        if (u->FormationLevel >= 1 && u->FormationLevel <= 3) {
            // The formation cost is paid once: the flag blocks a second payment while the level
            // stays within 1 to 3. All three stocks must suffice before any is charged. Units draw
            // on the same faction stocks in turn, so an early unit can leave too little for a
            // later one, whose flag stays 0 until a later call can pay.
            if (u->FormationFlag == 0 && f && f->GetMoney() >= s.combCostMoney &&
                f->GetWSU() >= s.combCostWSU && f->GetConscripts() >= s.combCostConsc) {
                f->SetMoney(f->GetMoney() - s.combCostMoney);
                f->SetWSU(f->GetWSU() - s.combCostWSU);
                f->SetConscripts(f->GetConscripts() - s.combCostConsc);
                u->FormationFlag = 1;
            }
        } else {
            // Leaving the range forgets the payment, so coming back to it costs again.
            u->FormationFlag = 0;
        }
    }
    // Runs after the loop because IsActivated reads the activation just given to the commander's
    // unit. The die is thrown only when the other conditions hold, and units already fixed keep
    // their value.
    if (s.ActivationLevel == 2 && GetKind() == 0 && !IsActivated() &&
        GetActivationChance() >= Dice(100))
        for (const auto& u : units_)
            if (u->Fixing == 0) u->Fixing = 1;
}

void TGroup::MarkUnitsMoved() {
    for (const auto& u : units_) u->Spare = 1;
}

// ---------------------------------------------------------------------------
// GHQ and HQ stacks

std::string TGroup::GetGHQNameTag() {
    TFaction* f = GetFaction();
    std::string tag = f ? f->GetTag() : std::string();
    // With the family 11 element or under rule 1, the GHQ takes the nation of the first family 0
    // element; if there is none, the faction's tag stands.
    if (HasFamily(11) || Settings().rulCommandChain == 1)
        for (const auto& u : units_)
            for (int32_t i = 0; i < u->Count(); ++i)
                if (u->Get(i)->GetFamily() == 0) return u->Get(i)->GetNationTag(true);
    return tag;
}

void TGroup::CalcGHQStackIndex() {
    // The index follows from the GHQ unit's tag and must be worked out again when that tag
    // changes, as CreateGHQStack does. It stays -1 without a GHQ unit or a faction.
    ghqStackIndex_ = -1;
    TUnit* u = GetGHQUnit();
    TFaction* f = GetFaction();
    if (u && f) ghqStackIndex_ = f->FindGHQ(u->GHQTag);
}

bool TGroup::IsHQStack() {
    // A parent alone isn't enough: a stack that has lost its leader stops counting as an HQ stack,
    // and GetParentGHQ then returns null even while parentGHQ_ is set.
    return parentGHQ_ != nullptr && GetLeader() != nullptr;
}

TGroup* TGroup::GetParentGHQ() {
    return IsHQStack() ? parentGHQ_ : nullptr;
}

std::string TGroup::GetGHQInfo(int32_t n) const {
    TFaction* f = GetFaction();
    if (!IsGHQStack() || !f) return std::string();
    std::string a, b, c;
    int32_t value = 0;
    f->GetGHQ(ghqStackIndex_, a, b, c, value);
    // The entry's name is its second text.
    return n == 0 ? b : n == 1 ? a : n == 2 ? c : std::to_string(value);
}

TUnit* TGroup::GetGHQUnit() const {
    for (const auto& u : units_)
        if (u->IsGHQUnit()) return u.get();
    return nullptr;
}

TSubUnit* TGroup::GetGHQLeader() const {
    if (!IsGHQStack()) return nullptr;
    TUnit* u = GetGHQUnit();
    return u ? u->GetLeader() : nullptr;
}

TUnit* TGroup::GetHQUnit() {
    // Tagged units count only while the stack really is attached to a GHQ and has a commander.
    if (!IsHQStack()) return nullptr;
    for (const auto& u : units_)
        if (u->IsHQTagged()) return u.get();
    return nullptr;
}

TSubUnit* TGroup::GetHQLeader() {
    TUnit* u = GetHQUnit();
    return u ? u->GetLeader() : nullptr;
}

TSubUnit* TGroup::GetGHQDeputy() {
    TSubUnit* ghq = GetGHQLeader();
    if (!ghq) return nullptr;
    const int32_t kind = GetKind();
    TSubUnit* best = nullptr;
    for (const auto& u : units_) {
        TSubUnit* l = u->GetLeader();
        // The deputy is the leader with the lowest seniority number, the GHQ's own leader aside:
        // of 12 and 7, the 7 is taken. Equal numbers keep the earlier unit, and 999 or more rules
        // a leader out.
        if (!l || l == ghq || !l->IsLeaderForKind(kind) || l->GetSeniority() >= 999) continue;
        if (!best || l->GetSeniority() < best->GetSeniority()) best = l;
    }
    return best;
}

int32_t TGroup::GetGHQRadius(bool movement) const {
    TSubUnit* l = GetGHQLeader();
    if (!l) return 0;
    const TSettings& s = Settings();
    const int32_t minimum = movement ? s.ldrGHQStackMinRange : s.ldrGHQStackActnMinRange;
    const int32_t coeff = movement ? s.ldrGHQStackCoeffRange : s.ldrGHQStackActnCoeffRange;
    const int32_t bonus = movement ? s.ldrGHQStackBonusRange : s.ldrGHQStackActnBonusRange;
    // A strategic value of 5 with a coefficient of 50 gives 2.5, rounded to the even 2; a bonus of
    // 1 makes the radius 3, if the minimum isn't higher.
    const int32_t r = RoundHalfEven(static_cast<double>(l->Strategic()) * coeff / 100.0) + bonus;
    return std::min(std::max(minimum, r), MaxGHQRadius);
}

void TGroup::CalcGHQRegions() {
    // Cleared before the tests so that a stack that is no longer a GHQ keeps no regions from
    // before.
    ghqRegions_.Clear();
    if (!IsGHQStack() || !RegionDefs().At(StartSubSpace)) return;
    RegionDefs().GetRegionsList(StartSubSpace, ghqRegions_, GetGHQRadius(true), true, nullptr);
}

void TGroup::setParentGHQ(TGroup* parent) {
    if (parent == parentGHQ_) return;
    // The faction is told before the field changes and receives both the old and the new parent.
    // Setting the same parent again does nothing, so no false change is reported.
    if (TFaction* f = GetFaction()) f->NoteParentGHQChange(*this, parentGHQ_, parent);
    parentGHQ_ = parent;
}

// Turns the tag on the commander's unit into the parent pointer. A missing commander, too low a
// rank, no tag or no faction ends the attachment.
void TGroup::CalcParentGHQ(bool refresh) {
    TUnit* lu = GetLeaderUnit();
    if (!lu) {
        setParentGHQ(nullptr);
        return;
    }
    // When a new commander's unit has no tag, it takes over the first one found in the stack, so a
    // change of commander doesn't break the link.
    if (lu->HQTag.empty())
        for (const auto& u : units_)
            if (u.get() != lu && !u->HQTag.empty()) {
                lu->HQTag = u->HQTag;
                break;
            }
    TFaction* f = GetFaction();
    if (GetLeaderRank() < HQLeaderRank || lu->HQTag.empty() || !f) {
        setParentGHQ(nullptr);
        return;
    }
    // The faction's command table knows which stack holds the GHQ unit.
    setParentGHQ(f->FindGHQHolder(lu->HQTag, this));
    if (refresh && parentGHQ_) parentGHQ_->CalcChildHQs();
}

void TGroup::CalcChildHQs() {
    // Emptied before the tests, so a stack that stops being a GHQ lists no children.
    childHQs_.clear();
    TFaction* f = GetFaction();
    if (!f || !IsGHQStack()) return;
    f->GetAttachedStacks(*this, childHQs_);
}

int32_t TGroup::GetMaxChildHQs() {
    TSubUnit* l = GetLeader();
    if (!IsGHQStack() || !l) return 0;
    // Each strategic point gives two places. A free bonus of 1, a strategic value of 3 and a
    // seniority of 2 make 1 + 6 + 2 = 9.
    int32_t n = Settings().ldrFreeBonusChildHQ + l->Strategic() * 200 / 100;
    if (l->GetSeniority() <= 2) n += 2;
    return n;
}

int32_t TGroup::GetFreeChildHQSlots() {
    // Counts the list as CalcChildHQs last left it. More children than places gives 0, not a
    // negative number.
    return std::max(0, GetMaxChildHQs() - static_cast<int32_t>(childHQs_.size()));
}

bool TGroup::CanCreateGHQ(bool force) {
    TSubUnit* l = GetLeader();
    TFaction* f = GetFaction();
    if (!l || !f) return false;
    const std::string tag = GetGHQNameTag();
    bool free = false;
    for (int32_t i = 0; i < f->AvailableGHQs.Count(); ++i) {
        std::string a, name, c;
        int32_t value = 0;
        // Needs a free entry whose first text equals the stack's name tag. AvailableGHQs must be
        // up to date, which is why CreateGHQStack recalculates it before calling this.
        if (f->GetGHQ(f->AvailableGHQs.Items(i), a, name, c, value) && a == tag) free = true;
    }
    if (!free) return false;
    if (!force && GetGHQUnit()) return false;
    const TModel* m = l->GetModel();
    if (GetKind() != 0 || !m || !m->CanBeGHQStack) return false;
    if (!HasFamily(11) && Settings().rulCommandChain != 1) return false;
    if (f->GetFreeFormedCmd(false) <= 0 || (!force && IsGHQStack())) return false;
    // Force doesn't help here: an HQ stack has to be detached before it can become a GHQ.
    if (IsHQStack()) return false;
    // Lets a stack that is already a GHQ be formed again under rule 1 although its high-ranking
    // leader has troops.
    const bool withTroops = force && IsGHQStack() && Settings().rulCommandChain == 1;
    for (const auto& u : units_) {
        TSubUnit* ul = u->GetLeader();
        if (ul && ul->GetLeaderRank() >= GHQLeaderRank && (!u->HasLeaderAndTroops() || withTroops))
            return true;
    }
    return false;
}

bool TGroup::CreateGHQStack(int32_t entry, bool force) {
    TUnit* lu = GetLeaderUnit();
    TFaction* f = GetFaction();
    if (!lu || !f) return false;
    // Cleared ahead of the search below, which passes over GHQ units, so that the same unit can be
    // chosen again.
    if (TUnit* old = GetGHQUnit()) old->ClearGHQTag();
    const int32_t kind = GetKind();
    TUnit* ghqClass = nullptr;
    TUnit* leaderUnit = nullptr;
    for (const auto& u : units_) {
        // Finds the first leaderless unit with a GHQ element and, separately, the first unit with
        // a leader of sufficient rank for the kind. Which one becomes the GHQ depends on the chain
        // rule.
        if (!ghqClass && u->HasGHQSubUnit() && !u->HasLeader() && !u->IsGHQUnit())
            ghqClass = u.get();
        TSubUnit* l = u->GetLeader();
        if (!leaderUnit && !u->HasGHQSubUnit() && l && l->GetLeaderRank() >= GHQLeaderRank &&
            l->IsLeaderForKind(kind))
            leaderUnit = u.get();
    }
    bool created = false;
    if (ghqClass || leaderUnit || force) {
        ghqBusy_ = true;
        const bool chain2 = Settings().rulCommandChain == 2;
        // Rule 2 needs both units, even when forced; the steps below rely on this when they use
        // the two pointers.
        if (chain2 && !(ghqClass && leaderUnit)) {
            AddToLog({"TGroup.CreateGHQStack",
                      "Erroneous logic while creating the GHQ in group (1)", UID, GetName()},
                     Settings().FullDebug ? 2 : 0, loPadFirst, MainChannel);
        } else {
            if (chain2) ghqClass->SetActivation(leaderUnit->Activation);
            // Refreshed first because CanCreateGHQ and the choice of entry both read this list.
            f->CalcAvailableGHQs();
            if (f->AvailableGHQs.Count() > 0 && (CanCreateGHQ(force) || force)) {
                int32_t chosen = -1;
                // The requested entry is used only if it is still free; otherwise the nearest one
                // with the stack's tag is looked up.
                if (entry >= 0 && f->AvailableGHQs.Contains(entry, false)) chosen = entry;
                if (chosen == -1) chosen = f->FindNearestFreeGHQ(StartSubSpace, GetGHQNameTag());
                // Under rule 2 the GHQ element's unit carries the tag. Otherwise the qualified
                // leader's unit does, or the commander's unit when a forced call finds none.
                TUnit* target = chain2 ? ghqClass : leaderUnit ? leaderUnit : lu;
                std::string a, name, c;
                int32_t value = 0;
                if (chosen >= 0 && target && f->GetGHQ(chosen, a, name, c, value)) {
                    target->GHQTag = name;
                    f->InvalidateGHQTable();
                    target->SetName(name);
                    SetName(name);
                    created = true;
                }
            }
        }
        ghqBusy_ = false;
    }
    if (created) {
        // Has to follow the tagging, since the index is looked up by the new tag; the list of free
        // entries is rebuilt because one has just been taken.
        CalcGHQStackIndex();
        f->CalcAvailableGHQs();
    }
    return created;
}

void TGroup::DissolveGHQ() {
    TUnit* u = GetGHQUnit();
    if (!u) return;
    u->ClearGHQTag();
    // The unit was named after the GHQ, so it takes its first element's name back.
    if (TSubUnit* first = u->Get(0)) u->SetName(first->GetName());
    Update(3);
}

bool TGroup::CanCreateHQ(bool force) {
    TSubUnit* l = GetLeader();
    TFaction* f = GetFaction();
    if (!l || !f || GetKind() != 0 || IsGHQStack() || IsHQStack()) return false;
    if (f->GetFreeFormedCmd(true) <= 0) return false;
    const TModel* m = l->GetModel();
    if (!m || !m->CanBeHQStack || l->GetLeaderRank() < HQLeaderRank) return false;
    TUnit* lu = GetLeaderUnit();
    // Unless forced, the commander's unit must have an empty CombiList.
    return force || (lu && lu->CombiList.empty());
}

// Returns 0 when attached, 1 when the stack may not become an HQ and 2 when no GHQ was found. A
// null ghq means that the nearest one is looked for.
int32_t TGroup::CreateHQStack(TGroup* ghq, bool force, bool sameNation) {
    int step = 0;
    return Guarded(
        "TGroup.CreateHQStack", step, 3,
        [&] {
            if (!CanCreateHQ(force)) return 1;
            step = 10;
            TFaction* f = GetFaction();
            TSubUnit* l = GetLeader();
            if (!ghq) ghq = f->FindNearestHQStack(StartSubSpace, l->GetNationTag(true), sameNation);
            if (!ghq) return 2;
            step = 20;
            // Only the tag is written here; CalcParentGHQ is what resolves it to a parent stack.
            GetLeaderUnit()->HQTag = ghq->GetGHQName();
            Update(3);
            if (!InUnSerialize) UpdateName();
            return 0;
        },
        2);
}

void TGroup::DetachFromGHQ() {
    // Fetched before the tags go, since the link is needed at the end to rebuild the former
    // parent's list of children.
    TGroup* former = GetParentGHQ();
    if (!former) return;
    for (const auto& u : units_)
        if (u->HasLeader()) u->HQTag.clear();
    Update(3);
    former->CalcChildHQs();
}

void TGroup::GetChildHQStackListInRadius(int32_t region, std::vector<TGroup*>& list, bool clear,
                                         int32_t radius) {
    int step = 0;
    GuardedVoid("TGroup.GetChildHQStackListInRadius", step, [&] {
        // Works from the given region, which needn't be the stack's own. A stack that isn't a GHQ
        // returns before the clearing, so the caller's list stays as it was.
        if (!IsGHQStack()) return;
        if (clear) list.clear();
        TFaction* f = GetFaction();
        if (!f || !RegionDefs().At(region)) return;
        TIntList near;
        RegionDefs().GetRegionsList(region, near, radius, true, nullptr);
        for (int32_t i = 0; i < f->GroupCount(); ++i) {
            TGroup* g = f->GetGroup(i);
            if (g && g != this && g->GetParentGHQ() == this &&
                near.Contains(g->StartSubSpace, false))
                list.push_back(g);
        }
    });
}

int32_t TGroup::GetPowerWithChildHQs(int32_t radius) {
    int32_t power = GetPower();
    if (!IsGHQStack()) return power;
    std::vector<TGroup*> children;
    // Attached stacks beyond the radius add no power.
    GetChildHQStackListInRadius(StartSubSpace, children, true, radius);
    for (TGroup* g : children) power = SaturatingAdd(power, g->GetPower());
    return power;
}

bool TGroup::ShareParentGHQ(TGroup* other) {
    // Both must be HQ stacks; otherwise two unattached stacks would match by having null parents.
    return other && IsHQStack() && other->IsHQStack() && GetParentGHQ() == other->GetParentGHQ();
}

bool TGroup::HasCommandLinkInRegion(int32_t region) {
    TFaction* f = GetFaction();
    if (!f) return false;
    for (int32_t i = 0; i < f->GroupCount(); ++i) {
        TGroup* g = f->GetGroup(i);
        // Only stacks of the same faction count. Simple stacks have no place in the chain, and two
        // GHQ stacks are never linked to each other.
        if (!g || g == this || g->StartSubSpace != region || g->IsSimpleStack()) continue;
        if (g->IsGHQStack() && IsGHQStack()) continue;
        TGroup* mine = GetParentGHQ();
        TGroup* theirs = g->GetParentGHQ();
        // Three links count: a common GHQ, the other stack being this one's GHQ, or this one being
        // the other's. The test on mine keeps two null parents from matching.
        if ((mine && theirs == mine) || g == mine || theirs == this) return true;
    }
    return false;
}

void TGroup::ApplySynchMove() {
    const int32_t mode = Settings().rulOpReserve;
    // In mode 2 only a GHQ stack can lead a synchronised move, and it takes along only its own HQ
    // stacks. In mode 1 the others need a commander of strictly lower rank: a rank 3 leader takes
    // rank 2 stacks but not rank 3 ones.
    if (!HasSpecOrder(soSynchMove) || (mode == 2 && !IsGHQStack())) return;
    TFaction* f = GetFaction();
    if (!f) return;
    const int32_t rank = GetLeaderRank();
    for (int32_t i = 0; i < f->GroupCount(); ++i) {
        TGroup* g = f->GetGroup(i);
        if (!g || g == this || g->StartSubSpace != StartSubSpace) continue;
        if (mode == 2 && g->GetParentGHQ() != this) continue;
        if (mode == 1 && g->GetLeaderRank() >= rank) continue;
        // Fixed groups stay behind and keep their own orders.
        if (g->IsFixed()) continue;
        g->EndGameSpace = EndGameSpace;
        g->EndX = EndX;
        g->EndY = EndY;
        g->InCreation = true;
        g->SetEndSubSpace(EndSubSpace);
        g->InCreation = false;
        g->Path.AssignIntList(Path);
        g->PathText = PathText;
        // A group without combat units keeps its own posture.
        if (g->CountCombatUnits() > 0) g->SetPosture(Posture);
        g->SetSpecOrder(soSynchMove, true, false);
        // A value of -1 means there is no interception target, in which case the other group's own
        // target is left alone.
        if (InterceptFactionUID != -1) {
            g->InterceptFactionUID = InterceptFactionUID;
            g->InterceptUnitUID = InterceptUnitUID;
        }
    }
}
