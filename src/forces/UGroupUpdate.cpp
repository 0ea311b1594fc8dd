// A group's derived state and what it may be ordered to do: the update
// that recomputes its cached values after any change, its automatic name
// and map label, its posture and rules of engagement, the assault test,
// the 37 special orders with their availability, and the forced-march,
// ambush and entrenchment values.
#include <algorithm>
#include <cmath>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace {

// The war supply a railroad repair needs at least.
constexpr int32_t RailRepairMinWarSupply = -3;
// Whether an AI faction's strong commanders move by rail on their own.
constexpr bool AutoRailMoveSwitch = true;
// Forced-march terms.
constexpr int32_t FmPerTQ = 5, FmPerStrategic = 5, FmPartSupply = 15, FmNoSupply = 45,
                  FmHarshStart = 15, FmHarshEnd = 15;

// Gives 0 when there is no game, no weather or no such region, so callers may pass an unset region
// and simply get no weather term.
int32_t updHarshness(int32_t region) {
    TGameSim* g = GameSim();
    return g && g->Weather && RegionDefs().At(region) ? g->Weather->GetHarshness(region) : 0;
}

TRegionCmn* updRecord(int32_t region) {
    TGameSim* g = GameSim();
    // The region is checked against the table's bounds before Get, and callers test the result for
    // nullptr instead of checking the region themselves.
    if (!g || !g->RegionCmns || region < 0 || region >= g->RegionCmns->Count()) return nullptr;
    return g->RegionCmns->Get(region);
}

bool updFactionReading(const TGroup& g) {
    TFaction* f = g.GetFaction();
    return f && f->Loading;
}

bool updTribal(const TGroup& g) {
    TFaction* f = g.GetFaction();
    // A group without a faction counts as not tribal.
    return f && f->GetKind() == 3;
}

// The best ability of the kind that the commander carries; nullptr.
TAbiSubU* updCommanderAbility(TSubUnit* commander, int32_t kind) {
    if (!commander) return nullptr;
    TAbiSubU* best = nullptr;
    // Appliances 0 and 1 are both asked. On equal levels the find of appliance 0 stays, because
    // the later one must be strictly higher.
    for (int32_t appliance = 0; appliance < 2; ++appliance)
        if (TAbiSubU* a = commander->GetBestAbility(kind, appliance))
            if (!best || a->EffectiveLevel > best->EffectiveLevel) best = a;
    return best;
}

// The words of a text, split at blanks.
std::vector<std::string> updWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char ch : text) {
        if (ch == ' ') {
            // Several blanks in a row give no empty words. The last word has no blank after it, so
            // it is added once the loop has ended.
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += ch;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// A besieged group may surrender to besiegers whose prevailing land
// commander does not pillage; besiegers without a commander are not taken
// to accept a surrender.
bool updCanSurrender(TGroup& g) {
    TRegionCmn* rec = updRecord(g.StartSubSpace);
    TFaction* f = g.GetFaction();
    if (!rec || !f) return false;
    TSubUnit* prevailing = nullptr;
    for (int32_t i = 0; i < rec->Groups.Count(); ++i) {
        TGroup* other = rec->Groups.Get(i);
        TFaction* owner = other ? other->GetFaction() : nullptr;
        // Groups without an owner, the group's own side and factions that are not its enemy have
        // no say in whether a surrender is accepted.
        if (!owner || owner == f || !f->IsEnemy(owner)) continue;
        TSubUnit* l = other->GetLeader();
        if (l && l->IsLandLeader() && (!prevailing || l->LeaderIsPrevalent(prevailing, 0, false)))
            prevailing = l;
    }
    if (!prevailing) return false;
    return !prevailing->HasAttribute("*pillage*") && !prevailing->HasAttribute("*fullpillage*");
}

}  // namespace

void GetOfferedSpecOrders(int32_t kind, TByteSet& set) {
    set.reset();
    const auto& options = GlobVar().SpecOrderSettings;
    for (int32_t n = 0; n < TGroup::SpecOrderCount; ++n) {
        // A setting of -1 withdraws the order from the offer. A settings list shorter than the
        // table leaves the remaining orders offered, and a kind other than 0 or 2 ends with an
        // empty set.
        if (static_cast<size_t>(n) < options.size() && options[static_cast<size_t>(n)] == -1)
            continue;
        const TSpecOrderRow& row = SpecOrderTable[static_cast<size_t>(n)];
        if ((kind == 0 && row.Land) || (kind == 2 && row.Naval)) set.set(static_cast<size_t>(n));
    }
}

void GetInactiveAllowedSpecOrders(TByteSet& set) {
    // Filled by the row's own number and without a look at the settings, so an order withdrawn
    // there can still appear in this set.
    set.reset();
    for (const TSpecOrderRow& row : SpecOrderTable)
        if (row.WhileInactive) set.set(static_cast<size_t>(row.Number));
}

// ---------------------------------------------------------------------------
// Update

std::string TGroup::ghqStanding() const {
    // The text joins the stack index and the non-empty tags in unit order, such as "2|A|B".
    // Reordering tagged units therefore changes it just as a new tag does, and Update then has the
    // faction's table rebuilt.
    std::string signature = std::to_string(ghqStackIndex_);
    for (const auto& u : units_)
        if (!u->GHQTag.empty()) signature += "|" + u->GHQTag;
    return signature;
}

// Works in stages by level: 0 does nothing, 1 and 2 stop after kind, commander and move type,
// higher levels go on to unit order, special orders and the chain of command, and 4 also repairs
// the path. Each stage reads what the one before has settled, so the order of the steps matters.
void TGroup::Update(int32_t level) {
    // An empty group must stop here, since later steps read units_.front() without a further test.
    if (level == 0 || LinkMergeBusy || UpdateSuspended || units_.empty()) return;
    int step = 1;
    GuardedVoid(
        "TGroup.Update", step,
        [&] {
            leaderValid_ = false;
            kindCache_ = -1;
            ResetValueCaches();
            for (const auto& u : units_) u->ResetCaches();
            BuildSubUnitList();
            // The commander is chosen once the kind is known (below), and
            // the units' terrain caches are reset with the stack's.
            step = 2;
            ResetMoveBonusCaches();
            ResetValueCaches();
            InvalidateLegCosts();
            step = 3;
            mainUnitDef_.fill(-1);
            step = 4;
            CalcKind();
            CalcLeader();
            // A move type is worked out for kind 0 alone; the other kinds hold -1. CalcKind must
            // have run before this.
            MoveTypeCache = GetKind() == 0 ? GetMoveType() : -1;
            step = 5;
            // The assault order does not outlast a posture other than 0. AdjustPosture decides the
            // same conflict the other way round and lets the order change the posture.
            if (Posture != 0) SetSpecOrder(soAssault, false, true);
            step = 6;
            maxRange_ = -1;
            echelonCache_ = -1;
            // This leaves the lambda for levels 1 and 2, so the shown percentages reset in step 13
            // keep their earlier values after such an update.
            if (level <= 2) return;
            step = 7;
            if (!InUnSerialize) ValidateROE();
            step = 8;
            // Puts the highest leader rank first and units without a leader last. Ranks 1, none,
            // 3, 3 become 3, 3, 1, none, and the stable sort keeps the two 3s in their former
            // order.
            std::stable_sort(units_.begin(), units_.end(), [](const auto& a, const auto& b) {
                TSubUnit* la = a->GetLeader();
                TSubUnit* lb = b->GetLeader();
                if (!la || !lb) return la != nullptr && lb == nullptr;
                return la->GetLeaderRank() > lb->GetLeaderRank();
            });
            // The sort has changed the order of the units, so the list of sub-units is built again
            // to match it.
            BuildSubUnitList();
            step = 9;
            for (const auto& u : units_) u->ResetAbilityCache();
            SpecOrderCacheValid = false;
            RecheckSpecOrders();
            step = 10;
            TFaction* f = GetFaction();
            // The first pass may clear a GHQ tag or detach the stack from its GHQ. The second
            // works out index, regions, parent and children again from that result, which would
            // otherwise still describe the old standing.
            for (int pass = 0; pass < 2; ++pass) {
                CalcGHQStackIndex();
                // A GHQ tag set or changed on this stack since the table was
                // built makes it stale; otherwise it answers as it stands.
                if (f) {
                    std::string signature = ghqStanding();
                    if (signature != ghqSignature_) {
                        ghqSignature_ = std::move(signature);
                        f->InvalidateGHQTable();
                    }
                    f->EnsureGHQTable();
                }
                CalcGHQRegions();
                CalcParentGHQ(true);
                CalcChildHQs();
                // While a saved game is being read the validity tests are skipped, so no tag is
                // cleared and no HQ detached at that time.
                if (!InUnSerialize) {
                    if (TUnit* ghq = GetGHQUnit(); ghq && IsGHQStack() && !ghq->IsValidGHQ()) {
                        ghq->ClearGHQTag();
                        ghqStackIndex_ = -1;
                    }
                    if (IsHQStack()) {
                        TUnit* hq = GetHQUnit();
                        if (hq && !hq->IsValidHQ()) DetachFromGHQ();
                    }
                }
            }
            step = 11;
            // RecheckSpecOrders may have filled the cache before the chain of command was settled.
            // Forming or dismissing a GHQ, attaching or detaching an HQ, disbanding and surrender
            // depend on that chain, so the answers must be worked out anew.
            SpecOrderCacheValid = false;
            CalcCommands();
            ResetValueCaches();
            ResetVisibilityCaches();
            step = 12;
            TGameSim* game = GameSim();
            if (game && f && game->PlayerFaction == f && !game->HostRunning &&
                !game->BackgroundHost)
                UpdateName();
            step = 13;
            // A value of -1 means not yet worked out; the four Shown methods fill these in when
            // first asked.
            hitsPercentShown_ = cohesionPercentShown_ = supplyPercentShown_ = cmdPenaltyShown_ = -1;
            step = 15;
            step = 16;
            if (level == 4 && !InUnSerialize && units_.front()->Count() > 0) {
                // A new path is sought in three cases: the group moves without a path, the path
                // does not begin where the group stands, or its cost has reached ImpassableCost.
                // In the last case the move is cancelled if no other way is found.
                if (IsMoving() && Path.Count() == 0)
                    PathExists(EndSubSpace, true, false, 0);
                else if (Path.Count() > 0 && Path.Items(0) != StartSubSpace)
                    PathExists(EndSubSpace, true, false, 0);
                else if (Path.Count() > 0 && GetPathCost(true, 0) >= ImpassableCost &&
                         !PathExists(EndSubSpace, true, false, 0))
                    CancelMove(false);
                // The path has the last word on the destination: where its final region differs
                // from EndSubSpace, the end is moved to that region. InCreation is raised for the
                // length of the SetEndSubSpace call.
                if (Path.Count() > 0 && Path.Items(Path.Count() - 1) != EndSubSpace) {
                    InCreation = true;
                    SetEndSubSpace(Path.Items(Path.Count() - 1));
                    InCreation = false;
                }
            }
        },
        2);
}

// This and the three methods after it compute their value on the first request and then repeat it
// until the field is set to -1 again. A change to the units alone does not alter the answer.
int32_t TGroup::HitsPercentShown() {
    if (hitsPercentShown_ == -1) hitsPercentShown_ = GetHitsPercent(true);
    return hitsPercentShown_;
}

int32_t TGroup::CohesionPercentShown() {
    if (cohesionPercentShown_ == -1) cohesionPercentShown_ = GetCohesionPercent();
    return cohesionPercentShown_;
}

int32_t TGroup::SupplyPercentShown() {
    if (supplyPercentShown_ == -1) supplyPercentShown_ = GetSupplyPercent(0);
    return supplyPercentShown_;
}

int32_t TGroup::CmdPenaltyShown() {
    if (cmdPenaltyShown_ == -1) cmdPenaltyShown_ = GetCmdPenalty();
    return cmdPenaltyShown_;
}

// ---------------------------------------------------------------------------
// Naming

void TGroup::UpdateName() {
    // A custom name is never replaced here, and an empty group returns before units_.front() is
    // read.
    if (units_.empty() || !CustomName.empty()) return;
    TGameSim* game = GameSim();
    if (IsGHQStack()) {
        SetName(GetGHQName());
    } else {
        bool fromMemo = false;
        if (!NameMemo.empty() && NameMemo != "NULL") {
            TSubUnit* l = GetLeader();
            const std::string leaderName = l ? l->GetName() : std::string("NULL");
            // Scores how well the remembered name still fits. The same leader gives 50, each 50 of
            // distance costs 1 up to 80, each unit of difference in count costs 10, and 50 is
            // added at the end. Same leader, distance 500 and one unit fewer give 50 - 10 - 10 +
            // 50 = 80, so the name is kept.
            int32_t score = ExtractField(NameMemo, 2, '|', false) == leaderName ? 50 : 0;
            const int32_t memoRegion =
                StrToIntSafe(ExtractField(NameMemo, 3, '|', false), true, -1);
            if (RegionDefs().At(memoRegion) && RegionDefs().At(StartSubSpace))
                score -=
                    std::min(80, RegionDefs().GetDistance(memoRegion, StartSubSpace, true) / 50);
            const int32_t memoCount = StrToIntSafe(ExtractField(NameMemo, 4, '|', false), true, 0);
            score -= 10 * std::abs(memoCount - Count());
            score += 50;
            // A score of exactly 0 is not enough: another leader, distance 1000 and three units of
            // difference give 0 - 20 - 30 + 50 = 0, and a new name is made.
            if (score > 0) {
                Name = OneLineText(ExtractField(NameMemo, 1, '|', false));
                fromMemo = true;
            }
        }
        if (!fromMemo) {
            TUnit* lu = GetLeaderUnit();
            const TUnitDef* def = lu ? lu->GetUnitDef() : nullptr;
            TFaction* f = GetFaction();
            // A stack that is no HQ takes the army names of its leader's unit type if there are
            // some. Otherwise an HQ or a stack of several units gets a name made by the faction,
            // and what remains is called after its first unit.
            if (!IsHQStack() && lu && def && !def->ArmyNames.empty())
                SetName(def->ArmyNames);
            else if ((IsHQStack() || Count() > 1) && f)
                SetName(f->MakeGroupName(*this, false));
            else
                SetName(units_.front()->GetName());
        }
    }
    if (!(game && game->BackgroundHost)) SplitNameInLines();
}

void TGroup::SplitNameInLines() {
    TGameSim* game = GameSim();
    // Without a game the label is taken to be 64 wide, so a name measuring up to 59 stays on one
    // line, or up to 56 when Language is 4.
    int32_t width = game ? game->LabelWidth : 64;
    if (Settings().Language == 4) width -= 3;
    const std::string font = "6";
    const std::string name = GetName();
    NameLine1 = name;
    NameLine2.clear();
    if (GetTextWidth(name, font) <= width - 5) return;
    const std::vector<std::string> words = updWords(name);
    // Two words go one to a line. This test counts characters, while the loops at the end of the
    // method cut each line by its measured width.
    if (words.size() == 2 && static_cast<int32_t>(words[0].size()) < width - 5 &&
        static_cast<int32_t>(words[1].size()) < width - 5) {
        NameLine1 = words[0];
        NameLine2 = words[1];
    } else {
        NameLine1.clear();
        size_t i = 0;
        for (; i < words.size(); ++i) {
            const std::string candidate = NameLine1.empty() ? words[i] : NameLine1 + " " + words[i];
            if (!NameLine1.empty() && GetTextWidth(candidate, font) >= width - 4) break;
            // When even the first word is too wide, the first line stays empty and the whole name
            // goes to the second, where it is shortened letter by letter.
            if (NameLine1.empty() && GetTextWidth(candidate, font) >= width - 4) break;
            NameLine1 = candidate;
        }
        for (; i < words.size(); ++i) NameLine2 += (NameLine2.empty() ? "" : " ") + words[i];
    }
    NameLine1 = plat::trim(NameLine1);
    NameLine2 = plat::trim(NameLine2);
    // A label narrower than any letter gives empty lines, not an endless
    // loop.
    while (!NameLine1.empty() && GetTextWidth(NameLine1, font) > width - 5) NameLine1.pop_back();
    while (!NameLine2.empty() && GetTextWidth(NameLine2, font) > width - 5) NameLine2.pop_back();
}

// ---------------------------------------------------------------------------
// Rules of engagement and posture

bool TGroup::IsROEAllowed(int32_t roe) const {
    // Posture 2 accepts nothing but 3, and posture 0 accepts 0 and 1 only for an activated group.
    // Posture 1 takes any value.
    if (Posture == 2 && roe != 3) return false;
    if (Posture == 0 && roe < 2 && !const_cast<TGroup*>(this)->IsActivated()) return false;
    return true;
}

// Keeps a permitted value and otherwise tries 1, then 2, then 3. A group in posture 0 that is not
// activated and holds 1 ends at 2, while posture 2 ends at 3. The last step needs no test, since
// no posture refuses 3.
void TGroup::ValidateROE() {
    if (IsROEAllowed(ROE)) return;
    for (int32_t roe : {1, 2}) {
        if (IsROEAllowed(roe)) {
            SetROE(roe);
            return;
        }
    }
    SetROE(3);
}

namespace {

// Makes the group offensive when it holds units other than lone leaders and
// units of sub-types 1 and 3.
void updMakeOffensive(TGroup& g) {
    // One qualifying unit is enough to change the whole group; if there is none, posture and rules
    // of engagement stay as they were.
    for (int32_t i = 0; i < g.Count(); ++i) {
        TUnit* u = g.Get(i);
        const int32_t st = u->GetSubType();
        if (!u->IsLoneLeader() && st != 1 && st != 3) {
            g.SetPosture(0);
            g.SetROE(1);
            return;
        }
    }
}

int32_t updAlliedControl(TGroup& g) {
    TFaction* f = g.GetFaction();
    TRegion* r = f ? f->Regions.Fetch(g.StartSubSpace, false) : nullptr;
    // A missing faction or region record reads as 0, which callers compare with their thresholds
    // like any other degree of control.
    return r ? r->GetAlliedControl() : 0;
}

}  // namespace

// Applies its rules one after the other, and a later rule may overturn an earlier one: a group
// resting in a structure is settled first, then landings, the assault order, garrisons in the
// open, and last regions under too little allied control.
void TGroup::AdjustPosture() {
    const TSettings& s = Settings();
    if (InStructure == 1 && !IsMoving() && Posture == 0) {
        SetPosture(1);
        // The assault order has to go together with the posture, or the assault rule further down
        // would set the posture straight back to 0.
        SetSpecOrder(soAssault, false, true);
    }
    const bool landRegion = RegionDefs().IsLand(StartSubSpace);
    if (Posture != 0 && landRegion) {
        const int32_t landing = GetLandingState();
        if ((landing == 7 || landing == 8) && updAlliedControl(*this) < s.ctlNoBeachHead)
            updMakeOffensive(*this);
    }
    if (HasSpecOrder(soAssault) && Posture != 0) {
        SetPosture(0);
        SetROE(1);
    }
    // Outside a structure or on the move, one unit of the group's own kind whose garrison region
    // is this very region is enough to bring the group to posture 0. Lone leaders do not count.
    if ((InStructure == 0 || IsMoving()) && Posture != 0) {
        const int32_t kind = GetKind();
        for (const auto& u : units_)
            if (!u->IsLoneLeader() && u->GetModelType() == kind &&
                u->GarrisonRegion == StartSubSpace) {
                SetPosture(0);
                SetROE(1);
                break;
            }
    }
    // Posture 0 passes this test as well, so such a group has its rules of engagement put back to
    // 1 even though its posture does not change.
    if (landRegion && updAlliedControl(*this) < s.ctlContested && CountCombatUnits() > 0 &&
        Posture != 2 && InStructure == 0)
        updMakeOffensive(*this);
}

// Answers 0 when nothing stands against the assault or there is nothing to test, 1 for a fort not
// yet breached, 2 for too little cohesion and 3 for too many troops that skip assaults. Each
// answer other than 0 also removes the assault order.
int32_t TGroup::CheckAssault(int32_t fortRegion) {
    if (!HasSpecOrder(soAssault) || (IsMoving() && GetROE() != 0)) return 0;
    const TSettings& s = Settings();
    // A negative region or a setting of 0 or less leaves out the fort test. If the region's list
    // holds more than one fort, the last one decides.
    if (fortRegion >= 0 && s.rulBreachForAssault > 0) {
        TRegionCmn* rec = updRecord(fortRegion);
        TStructure* fort = nullptr;
        if (rec)
            for (TStructure* st : rec->Structures)
                if (st && st->IsFort()) fort = st;
        if (fort && !fort->IsBreached() && fort->Level >= s.rulBreachForAssault) {
            TSubUnit* l = GetLeader();
            // A commander with this attribute may assault an unbreached fort; the group must still
            // pass the cohesion and troop tests below.
            if (!(l && l->HasAttribute("*Assault*"))) {
                SetSpecOrder(soAssault, false, true);
                return 1;
            }
        }
    }
    TSubUnit* l = GetLeader();
    // A better commander can lead an assault with less cohesion. Offensive 4 lowers the threshold
    // to 50 - 20 = 30, and a cohesion of exactly 30 still passes.
    const int32_t threshold = l ? 50 - 5 * l->Offensive() : 50;
    int32_t result = 0;
    if (GetCohesionPercent() < threshold) {
        result = 2;
    } else {
        int32_t troops = 0;
        for (const auto& u : units_)
            if (!u->IsLoneLeader()) troops += u->Count();
        // Multiplying both sides keeps the three-quarters test free of division. Of 8 troops 6 are
        // enough to refuse, as 600 >= 600, while 5 give 500 and do not.
        if (troops > 0 && GetAttributeValueSum("*SkipAssault*") * 100 >= 75 * troops) result = 3;
    }
    if (result >= 2) SetSpecOrder(soAssault, false, true);
    return result;
}

// ---------------------------------------------------------------------------
// Special orders

bool TGroup::HasSpecOrder(int32_t order) const {
    // Most stacks carry no order: the daily phases ask each stack for
    // several, and an empty list answers without the search's call.
    if (!SpecOrders.Empty() && SpecOrders.Contains(order, false)) return true;
    // Rail can be in force without standing in the list, so this answer and SpecOrders may differ
    // for soRail. Code that changes the list must look at the list itself.
    return order == soRail && HasAutoRailMove();
}

bool TGroup::HasAutoRailMove() const {
    // Applies to land groups of an AI faction that are not fixed and whose leader has a value of
    // at least 9 or a rank of exactly 3. A missing faction or leader gives false.
    if (!Settings().rulRailMove || !AutoRailMoveSwitch) return false;
    TFaction* f = GetFaction();
    if (!f || f->GetAILevel() < 1 || GetKind() != 0 || IsFixed()) return false;
    TSubUnit* l = const_cast<TGroup*>(this)->GetLeader();
    return l && (l->GetLeaderValue() >= 9 || l->GetLeaderRank() == 3);
}

bool TGroup::HasAnySpecOrder() const {
    return SpecOrders.Count() > 0 || HasAutoRailMove();
}

bool TGroup::HasTimeUsingSpecOrder() const {
    // Looks at the listed orders alone; an automatic rail move is not taken into account.
    for (const TSpecOrderRow& row : SpecOrderTable)
        if (row.TimeUsing && SpecOrders.Contains(row.Number, false)) return true;
    return false;
}

bool TGroup::IsFixedAllowedOrder(int32_t order) {
    // An order number without a row in the table is answered with false, here and in
    // IsInactiveAllowedOrder.
    const TSpecOrderRow* row = SpecOrderRow(order);
    return row && row->WhileFixed;
}

bool TGroup::IsInactiveAllowedOrder(int32_t order) {
    const TSpecOrderRow* row = SpecOrderRow(order);
    return row && row->WhileInactive;
}

// Adds or removes one order without asking whether it is available; that is for the caller to
// check with CanUseSpecOrder. If nothing changes it returns the requested state. After a change it
// returns whether an order that takes time remains, and if none does the running delay is set to
// 0.
bool TGroup::SetSpecOrder(int32_t order, bool on, bool recompute) {
    const bool present = SpecOrders.Contains(order, false);
    if (on == present) return on ? true : present;
    if (on) {
        SpecOrders.Add(order);
    } else {
        for (int32_t i = 0; i < SpecOrders.Count(); ++i)
            if (SpecOrders.Items(i) == order) {
                SpecOrders.Delete(i);
                break;
            }
    }
    TFaction* f = GetFaction();
    // Rail and river orders alter the group's move costs and draw on capacity shared across the
    // faction, so both are worked out again. The old costs must be forgotten before the path is
    // priced anew. While the faction is being loaded this is left out.
    if (recompute && !updFactionReading(*this) && (order == soRail || order == soRiver)) {
        forgetMoveCosts();
        if (f) {
            f->CalcTransportUsage();
            f->GetAllPowerUsage();
        }
        UpdatePathCosts();
        if (GetPathCost(true, 0) >= ImpassableCost / 2) CancelMove(false);
    }
    if (HasTimeUsingSpecOrder()) return true;
    SpecOrderDelay = 0;
    return false;
}

bool TGroup::ResetSpecOrders(const TByteSet& keepSet) {
    if (keepSet.none()) {
        SpecOrders.Clear();
    } else {
        // Runs from the end because Delete moves the later entries down. Numbers outside 0 to 255
        // cannot be looked up in the set and are dropped.
        for (int32_t i = SpecOrders.Count() - 1; i >= 0; --i) {
            const int32_t n = SpecOrders.Items(i);
            if (n < 0 || n > 255 || !keepSet.test(static_cast<size_t>(n))) SpecOrders.Delete(i);
        }
    }
    if (HasTimeUsingSpecOrder()) return true;
    SpecOrderDelay = 0;
    return false;
}

// Works out the availability of all orders in one go and answers from that table until
// SpecOrderCacheValid is cleared. Whatever changes the group's posture, units, place or standing
// must clear it, or the old answers remain.
bool TGroup::CanUseSpecOrder(int32_t order) {
    if (order < 0 || order >= SpecOrderCount) return false;
    if (SpecOrderCacheValid) return SpecOrderCache[static_cast<size_t>(order)];
    int step = 0;
    const bool ok = Guarded(
        "TGroup.CanUseSpecOrder", step, false,
        [&] {
            const TSettings& s = Settings();
            TFaction* f = GetFaction();
            const int32_t kind = GetKind();
            const bool land = kind == 0, naval = kind == 2;
            const bool fixed = IsFixed();
            const bool active = IsActivated();
            const bool tribal = updTribal(*this);
            const bool combat = CountCombatUnits() > 0;
            const bool besieged = IsBesieged();
            // Two conditions shared by most orders: a fixed group and an inactive one are each
            // limited to the orders their table column permits, and a group that is both needs
            // both columns.
            auto gates = [&](int32_t n) {
                if (fixed && !IsFixedAllowedOrder(n)) return false;
                if (!active && !IsInactiveAllowedOrder(n)) return false;
                return true;
            };
            auto holdsSubType4 = [&] {
                for (const auto& u : units_)
                    for (int32_t i = 0; i < u->Count(); ++i)
                        if (!u->Get(i)->IsLoneLeader() && u->Get(i)->GetSubType() == 4) return true;
                return false;
            };
            const int32_t transport = RegionDefs().At(StartSubSpace) && updRecord(StartSubSpace)
                                          ? updRecord(StartSubSpace)->TransportLvl
                                          : 0;
            bool hasNaval = false, hasLand = false;
            for (const auto& u : units_) {
                if (u->IsLoneLeader()) continue;
                (u->GetModelType() == 2 ? hasNaval : hasLand) = true;
            }
            const bool mixed = hasNaval && hasLand;
            // Starts with all entries false, so an order whose block below is skipped, such as
            // rail when the rule is off, counts as unavailable.
            std::array<bool, SpecOrderCount> c{};
            step = 10;
            c[soEnter] = gates(soEnter) && land;
            c[soEntrench] = gates(soEntrench) && land && holdsSubType4();
            c[soFort] = !tribal && CanBuildStruc(soFort, false);
            c[soDepot] = !tribal && CanBuildStruc(soDepot, false);
            c[soLeave] = gates(soLeave) && land && InStructure == 1;
            c[soAssault] = gates(soAssault);
            c[soForcedMarch] = gates(soForcedMarch) && land && GetForcedMarchChance() > 0;
            c[soAmbush] = gates(soAmbush) && land && GetAmbushChance() > 0;
            c[soDestroyFort] = gates(soDestroyFort) && land && combat && !besieged;
            c[soDestroyDepot] = gates(soDestroyDepot) && land && combat;
            step = 20;
            if (kind == 1) {
                c[soBombard] = false;
            } else if (naval) {
                c[soBombard] = gates(soBombard) && GetMaxRange() >= s.bmbRange;
            } else {
                // A land group resting in a fort may not bombard out of it; a structure that is
                // not a fort does not prevent it.
                bool insideFort = false;
                if (InStructure == 1)
                    if (TRegionCmn* rec = updRecord(StartSubSpace))
                        for (TStructure* st : rec->Structures)
                            if (st && st->IsFort()) insideFort = true;
                c[soBombard] = gates(soBombard) && CanBombard() && !insideFort;
            }
            c[soSynchMove] = gates(soSynchMove) && land;
            c[soUnload] = gates(soUnload) && naval;
            step = 30;
            if (IsGHQStack() || (f && f->AvailableGHQs.Count() > 0))
                c[soFormGHQ] = gates(soFormGHQ) && land && !tribal && f &&
                               f->AvailableGHQs.Count() > 0 && CanCreateGHQ(IsGHQStack());
            c[soDismissGHQ] =
                gates(soDismissGHQ) && land && !tribal && IsGHQStack() && GetTransportState() != 5;
            TSubUnit* l = GetLeader();
            c[soAttachHQ] =
                gates(soAttachHQ) && l && land && !tribal && CanCreateHQ(false) && f &&
                f->FindNearestHQStack(StartSubSpace, l->GetNationTag(true), false) != nullptr;
            c[soDetachHQ] = gates(soDetachHQ) && land && !tribal && IsHQStack();
            step = 40;
            if (s.rulRailMove && LinkedGroupUID == -1 && f) {
                // A group already under the order weighs 0, as its load is taken to be part of the
                // usage. With capacity 100, 80 in use and a weight of 20 the order is allowed, and
                // at 100 in use it remains so because 0 >= 0. If capacity then falls, the
                // difference turns negative and RecheckSpecOrders removes the order.
                const int32_t weight = HasSpecOrder(soRail) ? 0 : GetTransportWeightNoRail(100);
                c[soRail] = gates(soRail) && land && !tribal &&
                            f->GetRailCapacity() - f->GetRailTransportInUse() >= weight;
            }
            if (s.rulRiverMove && LinkedGroupUID == -1 && f) {
                const int32_t weight = HasSpecOrder(soRiver) ? 0 : GetTransportWeight();
                c[soRiver] = gates(soRiver) && land &&
                             f->GetRiverCapacity() - f->GetRiverTransportInUse() >= weight;
            }
            c[soRebuildRail] = gates(soRebuildRail) && land && !tribal && !besieged &&
                               (combat || GetAttributeValueSum("*CanBuildRail*") > 0) &&
                               (transport == 131 || transport == 132) && f &&
                               f->GetWSU() >= RailRepairMinWarSupply;
            // These three are open to any group, even a fixed or inactive one, as are soPrivate
            // and soExpForce further down.
            c[soCombine] = c[soDetachCombined] = c[soReserved25] = true;
            c[soPromote] = gates(soPromote) && !tribal && l && l->CanBePromoted();
            c[soDestroyRail] = gates(soDestroyRail) && land && !besieged &&
                               (combat || GetAttributeValueSum("*CanDestroyRail*") > 0) &&
                               (transport == 3 || transport == 4);
            c[soEvade] = gates(soEvade);
            c[soPrivate] = true;
            c[soRedeploy] = gates(soRedeploy) && f && f->CanStratRedeployGroup(this);
            c[soIntercept] = gates(soIntercept) && Posture == 0 && combat;
            step = 50;
            const bool chain = IsGHQStack() || IsHQStack();
            c[soDisband] = gates(soDisband) && !chain && !mixed && !besieged;
            // Disbanding and surrender exclude each other: the first needs a group that is not
            // besieged, the second one that is. Neither is open to a stack in the chain of command
            // or to a mixed one.
            c[soSurrender] =
                gates(soSurrender) && !chain && !mixed && besieged && updCanSurrender(*this);
            c[soExpForce] = true;
            SpecOrderCache = c;
            // Set last, so that a calculation broken off halfway leaves the cache invalid and the
            // next call starts again.
            SpecOrderCacheValid = true;
            return c[static_cast<size_t>(order)];
        },
        2);
    return ok;
}

void TGroup::RecheckSpecOrders() {
    SpecOrderCacheValid = false;
    // During loading the cache is merely cleared and the listed orders stay untouched.
    if (updFactionReading(*this)) return;
    // Just these three are withdrawn when no longer available; other listed orders stay. For an
    // order still available the SetSpecOrder call changes nothing.
    for (int32_t n : {soRail, soRiver, soAssault})
        if (SpecOrders.Contains(n, false)) SetSpecOrder(n, CanUseSpecOrder(n), true);
}

// Clears the flag of each given unit and, when switched on, sets it where the leader can be
// promoted. If none can, the unit of the group's leader is flagged instead. Units outside the list
// keep their flags, and ApplyPromoteOrder then turns the flags into the order.
void TGroup::MarkPromotions(const std::vector<TUnit*>& units, bool on) {
    bool any = false;
    for (TUnit* u : units) {
        if (!u) continue;
        u->PromoteFlag = 0;
        if (!on) continue;
        TSubUnit* l = u->GetLeader();
        if (l && l->CanBePromoted()) {
            u->PromoteFlag = 1;
            any = true;
        }
    }
    if (on && !any)
        if (TUnit* lu = GetLeaderUnit()) lu->PromoteFlag = 1;
}

void TGroup::ApplyPromoteOrder() {
    const bool any = std::any_of(units_.begin(), units_.end(),
                                 [](const auto& u) { return u->PromoteFlag == 1; });
    // No recomputation is requested, since promotion affects neither move costs nor transport.
    SetSpecOrder(soPromote, any, false);
}

// ---------------------------------------------------------------------------
// Forced march, ambush and entrenchment

int32_t TGroup::GetForcedMarchChance() {
    // The test for an empty first unit also protects the Get(0) further down, which supplies the
    // nation for the faction's modifier.
    if (units_.empty() || IsLoneLeadersOnly() || units_.front()->Count() == 0) return 0;
    const TRegionDef* def = RegionDefs().At(StartSubSpace);
    if (!def || def->MidArea < 0) return 0;
    // A mean of 6 gives 30 and a commander with Strategic 3 adds 15; supply status 1 and harsh
    // weather at the start take 15 each, leaving 15. The limits apply at the end, so a faction
    // bonus can still make up for a sum below 0.
    int32_t chance = FmPerTQ * GetMeanMaxTQ();
    if (TSubUnit* l = GetLeader()) chance += FmPerStrategic * l->Strategic();
    const int32_t status = GetSupplyStatus();
    if (status == 1) chance -= FmPartSupply;
    if (status == 2) chance -= FmNoSupply;
    if (updHarshness(StartSubSpace) != 0) chance -= FmHarshStart;
    if (updHarshness(EndSubSpace) != 0) chance -= FmHarshEnd;
    if (TFaction* f = GetFaction())
        chance += f->GetForcedMarchMod(units_.front()->Get(0)->GetNationTag(true), def->MidArea);
    return std::clamp(chance, 0, 100);
}

int32_t TGroup::GetAmbushChance() {
    if (units_.empty() || IsLoneLeadersOnly()) return 0;
    // A single unit of another sub-type rules out an ambush for the whole group; lone leaders do
    // not matter.
    for (const auto& u : units_)
        if (!u->IsLoneLeader() && u->GetSubType() != 1) return 0;
    const TRegionDef* def = RegionDefs().At(StartSubSpace);
    const TTerrainDef* t = def ? TerrainDefs().Get(def->GetTerrainType()) : nullptr;
    if (!t || t->GetIsOpenTerrain() || InStructure == 1 || IsFixed()) return 0;
    // The fewer days the group needs to move in its own region, the better the chance. With 30
    // days per turn and a cost of 10 this gives 25 + 30 = 55; with a cost of 50 it gives 25 - 30 =
    // -5, which ends at 0 unless the terms below raise it.
    int32_t chance =
        25 + 150 * (Calendar().DaysPerTurn - GetMoveCost(StartSubSpace, StartSubSpace, 0)) / 100;
    TSubUnit* l = GetLeader();
    if (l) chance += 3 * l->Strategic();
    if (TAbiSubU* a = updCommanderAbility(l, 10))
        if (a->Definition->Params[0] == 1) chance += 10 * a->EffectiveLevel;
    // Harsh weather helps an ambush, whereas it lowers the chance of a forced march.
    if (updHarshness(StartSubSpace) != 0) chance += 15;
    return std::clamp(chance, 0, 100);
}

int32_t TGroup::GetAmbushAbilityChance() {
    TAbiSubU* a = updCommanderAbility(GetLeader(), 10);
    // The same ability kind serves GetAmbushChance through Params[0]; here Params[1] must be 1.
    // Level 3 gives 30, and from level 10 on the result stays at 100.
    if (!a || a->Definition->Params[1] != 1) return 0;
    return std::clamp(10 * a->EffectiveLevel, 0, 100);
}

int32_t TGroup::GetMaxTrench() {
    TFaction* f = GetFaction();
    const int32_t most = f ? f->GetMaxEntrenchLevel() : 0;
    for (const auto& u : units_)
        for (int32_t i = 0; i < u->Count(); ++i)
            if (!u->Get(i)->IsLoneLeader() && u->Get(i)->GetSubType() == 4) return most;
    return std::min(most, Settings().cbtMaxEntrenchNotArt);
}

int32_t TGroup::GetEntrenchTime() {
    const TSettings& s = Settings();
    double t = s.spoBaseTimeEntrench;
    if (updHarshness(StartSubSpace) != 0) t += s.spoHarshWeatherEntrench;
    const TRegionDef* def = RegionDefs().At(StartSubSpace);
    if (def && def->GetTerrainType() != 0) t += s.spoNonClearEntrench;
    bool applied = false;
    std::vector<TAbiSubU*> all, own;
    for (const auto& u : units_)
        for (int32_t i = 0; i < u->Count(); ++i) {
            u->Get(i)->GetAbilities(9, 1, true, own);
            all.insert(all.end(), own.begin(), own.end());
        }
    // The commander's best ability of this kind joins those gathered from the sub-units.
    if (TAbiSubU* a = updCommanderAbility(GetLeader(), 9)) all.push_back(a);
    for (TAbiSubU* a : all) {
        const int32_t p3 = a->Definition->Params[3];
        if (p3 <= 0) continue;
        // Each ability scales the time left by the one before. From 20, a parameter of 80 at level
        // 3 gives 80 - 10 = 70 percent, so 14; a second with 50 at level 1 makes it 7. No single
        // ability goes below 25 percent.
        t = RoundHalfEven(std::max(25, p3 - (a->EffectiveLevel - 1) * 5) * t / 100.0);
        applied = true;
    }
    // Deeper trenches take longer: with Trench at 2 the time is tripled.
    t = t * (Trench + 1);
    // Engineers help just where no ability has shortened the time, and they take off 5 without
    // going below 1.
    if (!applied && (GetAttributeValueSum("*ConstEngineer*") > 0 || HasFamily(75)))
        t = std::max(1.0, t - 5);
    if (TSubUnit* l = GetLeader()) t += l->Strategic() * s.spoStrategicEntrench;
    TFaction* f = GetFaction();
    const int32_t mod = f ? f->FM_GetFacModValue(228, -1) : 0;
    // A faction modifier of -20 leaves 80 percent. At -100 or less the time would be 0, and the
    // final limit makes it 1.
    t = RoundHalfEven(std::max(0, 100 + mod) * t / 100.0);
    return std::max(static_cast<int32_t>(t), 1);
}

// ---------------------------------------------------------------------------
// Unit counts

int32_t TGroup::CountCombatUnits() const {
    // Counts units, not their sub-units, and leaves out lone leaders, so a group of leaders alone
    // gives 0 and fails the tests for combat strength in AdjustPosture and CanUseSpecOrder.
    return static_cast<int32_t>(std::count_if(units_.begin(), units_.end(), [](const auto& u) {
        return !u->IsLoneLeader() && u->IsCombatUnit();
    }));
}

int32_t TGroup::CountSupportUnits() const {
    return static_cast<int32_t>(std::count_if(units_.begin(), units_.end(), [](const auto& u) {
        return !u->IsLoneLeader() && u->IsSupportUnit();
    }));
}
