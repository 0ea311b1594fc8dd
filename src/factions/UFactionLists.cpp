// The sorted unit and group lists that the force windows show: a filter
// code picks the units (groups), a sort key gives each a value, and the
// lists hold them by value, largest first, ties by UID, largest first.
#include <algorithm>
#include <cctype>
#include <utility>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcGame.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"

namespace {

// The value of the first three characters (blank-padded): the earlier in
// character order, the larger.
int32_t listsTextValue(const std::string& text) {
    // Padding makes the three reads below valid for short and empty names.
    std::string t = text;
    while (t.size() < 3) t += ' ';
    const auto c = [&](size_t i) { return static_cast<int32_t>(static_cast<unsigned char>(t[i])); };
    // 16776705 is 65535 * 255 + 255 * 255 + 255, the largest sum three characters can give, so the
    // result is never negative. "Abc" (65, 98, 99) gives 12491841 and "Abd" 12491840, so "Abc"
    // comes first in a list sorted largest first. Names that share their first three characters
    // tie.
    return 16776705 - (65535 * c(0) + 255 * c(1) + c(2));
}

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// accented letters can have in a plain char.
std::string listsUpper(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

bool listsIsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// The class set of a filter code: the code's own classes.
TByteSet listsClassSet(int32_t code) {
    TByteSet set;
    switch (code) {
        case 52:
            set.set(52);
            set.set(54);
            set.set(55);
            break;
        case 53:
            set.set(53);
            set.set(56);
            set.set(57);
            set.set(66);
            break;
        // 61 is a collective code: it stands for 62, 63 and 64 and is not itself in the set.
        case 61:
            set.set(62);
            set.set(63);
            set.set(64);
            break;
        case 92:
            set.set(92);
            set.set(96);
            set.set(98);
            break;
        case 93:
            set.set(93);
            set.set(97);
            break;
        case 94:
            set.set(94);
            set.set(99);
            break;
        case 95:
            set.set(95);
            set.set(100);
            break;
        // Other codes give an empty set, so a new code handled through this set in listsKeepUnit
        // needs its own case here, or it will match no unit.
        default:
            break;
    }
    return set;
}

// More than half of the unit's elements (the half rounded down) counted.
bool listsMostly(const TUnit& u, int32_t counted) {
    // With 5 elements 5 / 2 is 2, so 3 must count; with 4 it is also 3, as exactly half is not
    // enough. An empty unit fails, since 0 is not below 0.
    return u.Count() / 2 < counted;
}

// Decides whether a unit passes a window's filter code. Codes without a case keep the unit, so an
// unknown filter shows the full list instead of an empty one.
bool listsKeepUnit(TUnit& u, int32_t filter) {
    const TSubUnit* leader = u.GetLeader();
    switch (filter) {
        case -1:
            return true;
        case 0:
            return leader && leader->IsLandLeader();
        case 198:
            return leader && leader->IsNavalLeader();
        case 11:
            // What counts for this code depends on the command chain rule: under 2 a single
            // element of family 11 is enough, under 1 the leader's rank must be 3, and under other
            // settings the filter lets all units through.
            if (Settings().rulCommandChain == 2) return u.CountFamily(11) > 0;
            if (Settings().rulCommandChain == 1) return u.GetLeaderRank() == 3;
            return true;
        case 12:
            return u.IsFormationUnit();
        case 23:
        case 42:
            return listsMostly(u, u.CountFamily(filter));
        case 31:
            return u.GetSubType() == 1;
        case 91:
            return u.GetSubType() == 6;
        case 33:
        case 34:
        case 62:
        case 63:
        case 64:
        case 72:
        case 73:
        case 74:
        case 75:
        case 76:
            // These codes are compared with the family the unit reports as a whole; no elements
            // are counted here.
            return u.GetCommonFamily() == filter;
        case 52:
        case 53:
        case 61:
        case 93:
        case 94:
        case 95:
            // The families of the set are counted together: for 93, two elements of family 93 and
            // one of 97 make three, which is enough in a unit of five.
            return listsMostly(u, u.CountSubUnitsInFamilies(listsClassSet(filter)));
        case 92:
            // Unlike its neighbours, this code needs just one matching element, not a majority.
            return u.CountSubUnitsInFamilies(listsClassSet(92)) > 0;
        default:
            return true;
    }
}

// Type 0 sums supply, any other type ammunition; BuildUnitList passes its sort key less 7. The sum
// saturates, so a huge total cannot wrap round and sort last.
int32_t listsUnitSupplies(const TUnit& u, int32_t type) {
    int32_t sum = 0;
    for (int32_t i = 0; i < u.Count(); ++i)
        sum = SaturatingAdd(sum, type == 0 ? u.Get(i)->Supply : u.Get(i)->Ammo);
    return sum;
}

// Stock of all elements against their total room, so large stores weigh more than small ones: 30
// held of 120 gives 25. Type 0 is supply, any other ammunition.
int32_t listsGroupSupplyPercent(const TGroup& g, int32_t type) {
    int64_t held = 0, room = 0;
    for (int32_t i = 0; i < g.Count(); ++i)
        for (int32_t e = 0; e < g.Get(i)->Count(); ++e) {
            const TSubUnit* s = g.Get(i)->Get(e);
            held += type == 0 ? s->Supply : s->Ammo;
            room += type == 0 ? s->SupplyStore() : s->AmmoStore();
        }
    // A group with no room for stores counts as full, which keeps it out of the low supply filters
    // 503 and 504 and avoids a division by zero.
    if (room <= 0) return 100;
    return static_cast<int32_t>(std::min<int64_t>(held * 100 / room, INT32_MAX));
}

// The plain mean over the units, whatever their size, rounded down: 80 and 35 give 57. An empty
// group counts as 100 and so is not listed among the shaken ones by filter 506.
int32_t listsGroupCohesionPercent(const TGroup& g) {
    if (g.Count() == 0) return 100;
    int64_t sum = 0;
    for (int32_t i = 0; i < g.Count(); ++i) sum += g.Get(i)->GetCohesionPercent();
    return static_cast<int32_t>(sum / g.Count());
}

// Each unit's power is rounded before it is added, so the result can differ slightly from rounding
// the group's total once.
int32_t listsGroupPower(const TGroup& g) {
    int32_t sum = 0;
    for (int32_t i = 0; i < g.Count(); ++i)
        sum = SaturatingAdd(sum, RoundHalfEven(g.Get(i)->CalcPower()));
    return sum;
}

bool listsCommandStack(const TGroup& g) {
    for (int32_t i = 0; i < g.Count(); ++i)
        if (g.Get(i)->IsGHQUnit() || g.Get(i)->IsHQUnit()) return true;
    return false;
}

bool listsKeepGroup(TGroup& g, int32_t filter) {
    // True when at least one unit satisfies the test, so an empty group fails. Paired filters
    // built on it, such as 510 and 511, are not opposites: a group with both fixed and movable
    // units passes both.
    const auto any = [&](auto pred) {
        for (int32_t i = 0; i < g.Count(); ++i)
            if (pred(*g.Get(i))) return true;
        return false;
    };
    switch (filter) {
        case 501:
            return any([](TUnit& u) { return u.GetDomain() != 2 && !u.IsLoneLeader(); });
        case 502:
            return any([](TUnit& u) { return u.GetDomain() == 2 && !u.IsLoneLeader(); });
        case 503:
        case 504:
            // The code less 503 is the type for the percentage: 503 gives 0 for supply, 504 gives
            // 1 for ammunition. Groups made up only of lone leaders are left out however low they
            // stand.
            return listsGroupSupplyPercent(g, filter - 503) <= 30 && !g.IsLoneLeadersOnly();
        case 505:
            return g.GetHitsPercent(false) <= 30;
        case 506:
            return listsGroupCohesionPercent(g) <= 30;
        case 507:
            return TFaction::GroupCommandPenalty(g) >= 5;
        case 508:
            return listsCommandStack(g);
        case 509:
            // The exact opposite of 508, so a group without units passes here.
            return !listsCommandStack(g);
        case 510:
            return any([](TUnit& u) { return !u.IsFixed(); });
        case 511:
            return any([](TUnit& u) { return u.IsFixed(); });
        default:
            return true;
    }
}

// Sorts by value, then UID, both descending, and appends to the output, so the caller must have
// emptied it. The UID tie-break keeps the order the same from one rebuild to the next.
template <class T>
void listsSortInto(std::vector<std::pair<T*, int32_t>>& valued, std::vector<T*>& out) {
    std::stable_sort(valued.begin(), valued.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return a.first->UID > b.first->UID;
    });
    for (const auto& v : valued) out.push_back(v.first);
}

}  // namespace

// Turns a name into a sort value in which the earlier name is the larger. Unit names are passed
// with dropParticles set, group names without it.
int32_t TFaction::ListNameValue(const std::string& name, bool dropParticles) {
    std::string n = name;
    if (dropParticles) {
        // The upper-case copy serves only the search; the value comes from the name as written, so
        // letter case still affects the order.
        const std::string up = listsUpper(n);
        size_t drop = 0;
        if (up.find("VON") != std::string::npos)
            drop = 4;
        else if (up.find("LORD") != std::string::npos)
            drop = 5;
        else if (up.find("SIR") != std::string::npos)
            drop = 4;
        // substr throws if it starts past the end, so a name shorter than the part to drop becomes
        // empty and is then padded with blanks.
        n = n.size() > drop ? n.substr(drop) : std::string();
    }
    while (n.size() < 3) n += ' ';
    // A number of one digit sorts before one of two: "5th" reads "005".
    if (n[0] >= '1' && n[0] <= '9' && !listsIsDigit(n[1])) n = "00" + n;
    return listsTextValue(n);
}

int32_t TFaction::GroupCommandPenalty(TGroup& group) {
    return group.GetCmdPenalty();
}

// Refills UnitList from the groups in the faction's region records. A sort key outside 0 to 15
// leaves it empty.
void TFaction::BuildUnitList(int32_t sortKey, int32_t filter) {
    UnitList.clear();
    if (sortKey < 0 || sortKey > 15) return;
    std::vector<std::pair<TUnit*, int32_t>> valued;
    for (int32_t r = 0; r < Regions.Count(); ++r) {
        TRegion* record = Regions.Get(r);
        if (!record) continue;
        for (int32_t gi = 0; gi < record->Groups.Count(); ++gi) {
            TGroup* g = record->Groups.Get(gi);
            if (!g) continue;
            for (int32_t ui = 0; ui < g->Count(); ++ui) {
                TUnit* u = g->Get(ui);
                if (!u || !listsKeepUnit(*u, filter)) continue;
                TSubUnit* first = u->Count() > 0 ? u->Get(0) : nullptr;
                int32_t value = 0;
                switch (sortKey) {
                    case 0: {
                        // The continue belongs to the loop over units: under this key a unit
                        // without elements is left out, while the other keys list it.
                        if (!first) continue;
                        std::string regionName;
                        record->GetName(regionName);
                        // Adding the rank places units with a higher-ranked first element ahead of
                        // others in the same region.
                        value = listsTextValue(regionName) + first->GetLeaderRank();
                        break;
                    }
                    case 1: {
                        std::string name = u->GetName();
                        // A led unit sorts under the model name of its first element, not under
                        // its own name.
                        if (u->HasLeader() && first && first->GetModel())
                            name = first->GetModel()->Name;
                        value = ListNameValue(name, true);
                        break;
                    }
                    case 2:
                        value = u->Count();
                        break;
                    case 3:
                        value = u->GetTotalHits(false);
                        break;
                    case 4:
                        value = u->GetSubType();
                        break;
                    case 5:
                        value = RoundHalfEven(u->CalcPower());
                        break;
                    case 6:
                        value = first ? first->GetXPLevel() : 0;
                        break;
                    case 7:
                    case 8:
                        value = listsUnitSupplies(*u, sortKey - 7);
                        break;
                    case 9:
                        // The rank dominates and a lower seniority number comes first within it:
                        // rank 2 with seniority 10 gives 510 - 10 + 100 = 600, rank 1 with
                        // seniority 1 gives 354.
                        value =
                            first ? 255 * first->GetLeaderRank() - first->GetSeniority() + 100 : 0;
                        break;
                    case 10:
                        value = first ? first->Strategic() : 0;
                        break;
                    case 11:
                        value = first ? first->Offensive() : 0;
                        break;
                    case 12:
                        value = first ? first->Defensive() : 0;
                        break;
                    case 13:
                        // The factor of 100 lifts led units above the rest: a value of 2 counts as
                        // 200 with a leader, but as 2 without.
                        value = first ? first->Assault(true) * (u->HasLeader() ? 100 : 1) : 0;
                        break;
                    case 14:
                        value = u->GetAverageCohesion();
                        break;
                    case 15: {
                        TAssets cost;
                        const TUnitDef* def = u->GetUnitDef();
                        // Only the returned figure is used; the assets object is there because the
                        // call takes one.
                        value = def ? def->GetCost(0, cost) : 0;
                        break;
                    }
                    default:
                        break;
                }
                valued.emplace_back(u, value);
            }
        }
    }
    listsSortInto(valued, UnitList);
}

// Lists the units being built, soonest finished first and ties by lowest UID.
void TFaction::GetUnitsInProduction(std::vector<TUnit*>& list) {
    list.clear();
    // This replaces whatever UnitList held with all units, ordered by element count; a caller that
    // still needs its earlier list must build it again.
    BuildUnitList(2, -1);
    std::vector<std::pair<int32_t, TUnit*>> building;
    for (TUnit* u : UnitList)
        if (u && u->IsBuilding()) building.emplace_back(u->GetBuildTimeLeft(), u);
    std::sort(building.begin(), building.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->UID < b.second->UID;
    });
    for (const auto& entry : building) list.push_back(entry.second);
}

// Lists leaders from the top down: for each GHQ stack its GHQ leader, then each attached HQ's
// leader followed by the leaders inside that HQ's stack, then those of the GHQ stack's own units.
// Leaders of simple stacks come last. Entries are appended as met, without a check for repeats.
void TFaction::GetCommandHierarchy(std::vector<TSubUnit*>& list) {
    list.clear();
    // Only units with a formation level other than 0 contribute their leader.
    auto unitLeaders = [&list](TGroup& g) {
        for (int32_t i = 0; i < g.Count(); ++i) {
            TUnit* u = g.Get(i);
            if (u && u->FormationLevel != 0)
                if (TSubUnit* l = u->GetLeader()) list.push_back(l);
        }
    };
    for (int32_t i = 0; i < GroupCount(); ++i) {
        TGroup* g = GetGroup(i);
        if (!g || g->GetKind() == 2 || !g->IsGHQStack()) continue;
        TSubUnit* ghq = g->GetGHQLeader();
        if (!ghq) continue;
        list.push_back(ghq);
        for (TGroup* child : g->GetChildHQs()) {
            if (!child) continue;
            if (TSubUnit* hq = child->GetLeader()) list.push_back(hq);
            unitLeaders(*child);
        }
        unitLeaders(*g);
    }
    // A second pass, so that these stacks follow the complete chain of every GHQ.
    for (int32_t i = 0; i < GroupCount(); ++i) {
        TGroup* g = GetGroup(i);
        if (!g || g->GetKind() == 2 || !g->IsSimpleStack() || !g->GetLeader()) continue;
        unitLeaders(*g);
    }
}

// The group counterpart of BuildUnitList, filling GroupList. Keys run from 0 to 8; 6 has no value
// here and, like a key out of range, leaves the list empty.
void TFaction::BuildGroupList(int32_t sortKey, int32_t filter) {
    GroupList.clear();
    if (sortKey < 0 || sortKey > 8 || sortKey == 6) return;
    std::vector<std::pair<TGroup*, int32_t>> valued;
    for (int32_t r = 0; r < Regions.Count(); ++r) {
        TRegion* record = Regions.Get(r);
        if (!record) continue;
        for (int32_t gi = 0; gi < record->Groups.Count(); ++gi) {
            TGroup* g = record->Groups.Get(gi);
            if (!g || !listsKeepGroup(*g, filter)) continue;
            int32_t value = 0;
            switch (sortKey) {
                case 0: {
                    // As in the unit list, continue skips the group itself, so empty groups are
                    // missing only when sorting by region.
                    if (g->Count() == 0) continue;
                    std::string regionName;
                    record->GetName(regionName);
                    value = listsTextValue(regionName);
                    break;
                }
                case 1:
                    value = ListNameValue(g->GetName(), false);
                    break;
                case 2:
                    value = g->Count();
                    break;
                case 3:
                    value = g->GetHitsPercent(false);
                    break;
                case 4:
                    value = listsGroupPower(*g);
                    break;
                case 5:
                    // Largest first puts the best supplied groups on top, along with those that
                    // have no room for supply, which count as 100.
                    value = listsGroupSupplyPercent(*g, 0);
                    break;
                case 7:
                    value = listsGroupCohesionPercent(*g);
                    break;
                case 8:
                    value = GroupCommandPenalty(*g);
                    break;
                default:
                    break;
            }
            valued.emplace_back(g, value);
        }
    }
    listsSortInto(valued, GroupList);
}
