// The sea side of a faction's region record: whether its harbour works or
// is blockaded, the margin of a blockade, the fleets that must leave a land
// region where they cannot dock, the shipping at hand; enemy control and
// detection; the queries over the faction's groups, units and leaders in
// the region; and the choices of the air reconnaissance phase.
#include <algorithm>
#include <bit>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "game/UGameSim.h"
#include "gamedb/UStrucDef.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/URegionMapFacts.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace {

// Null while no game is loaded; callers test for it before they use the table.
TRegionCmns* hbrTable() {
    TGameSim* game = GameSim();
    return game ? game->RegionCmns.get() : nullptr;
}

// A land group in a land region, a naval group in a water region.
bool hbrMatchesRegion(const TGroup& g, int32_t regionUID) {
    const int32_t kind = groupfacts::Kind(g);
    return mapfacts::IsLand(regionUID) ? kind == 0 : kind == 2;
}

// Counts the elements inside naval groups and not the groups, which is the measure
// GetBlockadeMargin sets against the blockade threshold.
int32_t hbrNavalElements(const TRegion& record) {
    int32_t n = 0;
    for (int32_t i = 0; i < record.Groups.Count(); ++i) {
        const TGroup* g = record.Groups.Get(i);
        if (groupfacts::Kind(*g) == 2) n += g->GetSubUnitCount();
    }
    return n;
}

}  // namespace

// ---------------------------------------------------------------------------
// Harbour and sea

void TRegion::CalcOperatingHarbor() {
    // Both flags are cleared first, so each early return and a caught exception leave the harbour
    // marked as not working.
    HarborOperating = 0;
    NoSeaAccess = 0;
    const TFaction* f = GetFaction();
    // Names the stage that is running; the handler at the end logs it to show where an exception
    // came from.
    std::string step = "Accessing structure";
    try {
        if (Structures.Count() == 0 || !f || !factionfacts::CanDock(*f, UID)) return;
        step = "Making Water regions List";
        TIntList water;
        RegionDefs().GetAdjWaterRegionsList(UID, water, false);
        // NoSeaAccess tells a harbour without any adjacent water from one that is merely
        // blockaded; both leave HarborOperating at 0.
        if (water.Count() == 0) {
            NoSeaAccess = 1;
            return;
        }
        step = "Calculating distant blockades";
        TRegionCmns* table = hbrTable();
        // A distant blockade closes the harbour at once, whatever the balance in the waters next
        // to it.
        if (!table || table->IsHarborBlockaded(UID)) return;
        step = "Calculating blockades";
        const TSettings& st = Settings();
        // One open water region is enough. With a threshold of 4 and no coastal guns, 6 enemy
        // against 3 friendly leaves 3, which is below 4, and the harbour works; the remaining
        // waters are not looked at.
        for (int32_t i = 0; i < water.Count(); ++i) {
            const int32_t w = water.Items(i);
            int32_t v = table->GetEnemyGroupsNb(2, f->GetUID(), true, 0, w) -
                        table->GetFriendlyGroupsNb(2, f->GetUID(), true, 0, w);
            if (TRegion* sea = Owner ? Owner->Fetch(w, true) : nullptr) {
                int32_t power = 0;
                if (sea->HasAdjFriendlyBombard(power)) v += st.bloAdjFriendlyFort;
                if (sea->HasAdjEnemyBombard(power)) v += st.bloAdjEnemyFort;
            }
            if (v < st.bloMinSUToBlockade) {
                HarborOperating = 1;
                return;
            }
        }
    } catch (const std::exception& e) {
        AddToLog({"TRegion.CalcOperatingHarbor", "Exception caught:", e.what(), step,
                  "Region:", Name, UID},
                 lsCritical, loPadFirst, MainChannel);
    }
}

// What the faction's ships here lack to reach the blockade threshold. With a threshold of 8 and 5
// naval elements the margin is 3; with 10 it is -2, so zero or less means that the threshold is
// met. Coastal guns next to the region shift the result by their settings.
int32_t TRegion::GetBlockadeMargin() const {
    const TSettings& st = Settings();
    int32_t power = 0;
    int32_t own = hbrNavalElements(*this);
    if (HasAdjFriendlyBombard(power)) own -= st.bloAdjFriendlyFort;
    if (HasAdjEnemyBombard(power)) own -= st.bloAdjEnemyFort;
    return st.bloMinSUToBlockade - own;
}

namespace {

// The membership test shared by blockade regions and naval pools.
bool hbrInFactionList(const TRegion& r, TDoubleList TFaction::*list) {
    // In commerce mode 2 the map's market flag decides for every faction, and neither list is
    // read.
    if (Settings().rulCommerceMode == 2) {
        const TRegionDef* def = RegionDefs().At(r.UID);
        return def && def->IsMarket;
    }
    const TFaction* f = r.GetFaction();
    if (!f) return false;
    if ((f->*list).ContainsKey(r.UID)) return true;
    // Regions on the list of the strongest enemy count as well, so a faction recognises the places
    // where its main opponent operates.
    const TFaction* other = f->StrongestEnemy;
    return other && other != f && (other->*list).ContainsKey(r.UID);
}

}  // namespace

// The pointer to member chooses which list the shared test reads. In commerce mode 2 it is not
// read, and this gives the same answer as IsNavalPool.
bool TRegion::IsBlockadeRegion() const {
    return hbrInFactionList(*this, &TFaction::BlockadeRegions);
}

bool TRegion::IsNavalPool() const {
    return hbrInFactionList(*this, &TFaction::NavalPoolRegions);
}

bool TRegion::HasDockableHarbor() const {
    const TFaction* f = GetFaction();
    return f && mapfacts::IsLand(UID) && factionfacts::CanDock(*f, UID);
}

bool TRegion::HasDockedFleet() const {
    for (int32_t i = 0; i < Groups.Count(); ++i)
        if (groupfacts::IsInPort(*Groups.Get(i))) return true;
    return false;
}

bool TRegion::HasNavalGroup() const {
    for (int32_t i = 0; i < Groups.Count(); ++i)
        if (groupfacts::Kind(*Groups.Get(i)) == 2) return true;
    return false;
}

int32_t TRegion::GetTransportCapacity(bool onlyPool) const {
    // With onlyPool a region outside the naval pools has capacity 0, whatever ships are there.
    if (onlyPool && !IsNavalPool()) return 0;
    int64_t sum = 0;
    for (int32_t i = 0; i < Groups.Count(); ++i)
        if (groupfacts::Kind(*Groups.Get(i)) == 2) sum += Groups.Get(i)->GetTransportCapacity();
    return Saturate32(sum);
}

int32_t TRegion::GetCommerceShipsNb(bool onlyPool) const {
    if (onlyPool && !IsNavalPool()) return 0;
    int64_t sum = 0;
    for (int32_t i = 0; i < Groups.Count(); ++i)
        if (groupfacts::Kind(*Groups.Get(i)) == 2)
            sum += Groups.Get(i)->GetAttributeValueSum("*CommerceShip*");
    return Saturate32(sum);
}

int32_t TRegion::GetShippingCapacity(bool onlyPool) const {
    const int32_t ships = GetCommerceShipsNb(onlyPool);
    if (Settings().rulSupply <= 1) return ships;
    // The larger of the two figures and not their sum, so a ship that appears in both is not
    // counted twice: capacity 12 and 8 commerce ships give 12.
    return std::max(GetTransportCapacity(onlyPool), ships);
}

int32_t TRegion::GetNavalPower() const {
    return GetPowerOfKind(2);
}

namespace {

// The display position of a region for a moved fleet.
void hbrCentre(int32_t regionUID, int32_t& x, int32_t& y) {
    // A region without a definition gives -1 for both coordinates.
    const TRegionDef* def = RegionDefs().At(regionUID);
    x = def ? def->XC : -1;
    y = def ? def->YC : -1;
}

}  // namespace

// Clears fleets out of a land region with a structure where their faction cannot dock. Each fleet
// is captured if that is allowed and possible, else sent to an adjacent water region, else
// destroyed. Returns true when at least one group was dealt with.
bool TRegion::CheckEjectFleets(bool allowCapture) {
    TFaction* f = GetFaction();
    TRegionCmns* table = hbrTable();
    if (!f || !table || !HasNavalGroup()) return false;
    const TRegionCmn* common = GetCommon();
    if (!common || common->Structures.empty() || factionfacts::CanDock(*f, UID)) return false;
    // A canal lets ships stay on land, so one such structure ends the check.
    for (const TStructure* s : common->Structures)
        if (s->HasAttribute("*Is_Canal*")) return false;
    TIntList water;
    RegionDefs().GetAdjWaterRegionsList(UID, water, false);
    bool handled = false;
    if (water.Count() > 0) {
        // Walked from the end, because capturing or killing a fleet can take it out of this list,
        // and a forward walk would then step over the next group.
        for (int32_t i = Groups.Count() - 1; i >= 0; --i) {
            TGroup* fleet = Groups.Get(i);
            if (!fleet || groupfacts::Kind(*fleet) != 2) continue;
            handled = true;
            TFaction* owner = table->GetOwner(UID);
            TGroup* capturer = nullptr;
            // Only the region's owner captures, and only when it counts this faction as an enemy.
            // The first group in its own record of the region takes the fleet.
            if (allowCapture && owner && owner != f && owner->IsEnemyByUID(f->GetUID()))
                if (TRegion* ownerRecord = owner->Regions.Fetch(UID, false))
                    capturer = ownerRecord->Groups.Get(0);
            if (capturer && groupfacts::CanBeCaptured(*fleet)) {
                owner->Events.MakeFleetCapturedEvent(f->GetUID(), UID);
                capturer->AddGroup(fleet, true, true);
                // The fleet has just joined a stack that may hold land units, so the split has to
                // follow AddGroup.
                capturer->SplitNavFromLand(MainChannel);
                continue;
            }
            int32_t target = -1;
            // The first water in the map's order that the fleet may enter is taken; -1 afterwards
            // means that there is none.
            for (int32_t k = 0; k < water.Count() && target == -1; ++k)
                if (fleet->CanEnterRegion(water.Items(k), false)) target = water.Items(k);
            if (target != -1) {
                const bool inCreation = fleet->InCreation;
                // The flag is raised only around the change of place and then given back its
                // former value, so a fleet that was already in creation remains so.
                fleet->InCreation = true;
                fleet->SetEndSubSpace(target);
                hbrCentre(target, fleet->EndX, fleet->EndY);
                fleet->InCreation = inCreation;
                continue;
            }
            // The event takes the fleet's name, so it has to come before KillGroup.
            f->Events.MakeFleetDestroyedEvent(fleet->GetName(), UID);
            f->KillGroup(fleet, false);
        }
        return handled;
    }
    // No water touches the region, so there is nowhere to send a fleet and no capture is tried.
    // This walk also removes groups that have no units left, without an event.
    for (int32_t i = Groups.Count() - 1; i >= 0; --i) {
        TGroup* g = Groups.Get(i);
        if (!g) continue;
        if (g->Count() == 0) {
            f->KillGroup(g, false);
            handled = true;
        } else if (groupfacts::Kind(*g) == 2) {
            if (Settings().FullDebug)
                AddToLog({"TRegion.CheckEjectFleets", "Faction", f->GetName(),
                          "Fleet in landlocked region, check region adjacencies in:", UID, Name,
                          g->GetName(), "destroyed"},
                         lsInfo, loPadFirst, MainChannel);
            f->Events.MakeFleetDestroyedEvent(g->GetName(), UID);
            f->KillGroup(g, false);
            handled = true;
        }
    }
    return handled;
}

// Moves every group of the faction out of the structure, with its entrenchment lost and its order
// to leave dropped as already fulfilled. Returns whether any group was inside.
bool TRegion::ExpelFromStructure() {
    bool any = false;
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        TGroup* g = Groups.Get(i);
        if (g->InStructure != 1) continue;
        g->SetInStructure(0);
        g->SetTrench(0);
        const int32_t at = g->SpecOrders.IndexOf(soLeave);
        if (at >= 0) g->SpecOrders.Delete(at);
        any = true;
    }
    // Run once after the loop, since it can remove groups from the list the loop walks over.
    // Capture is allowed here.
    if (any) CheckEjectFleets(true);
    return any;
}

// ---------------------------------------------------------------------------
// Control and detection

namespace {

// Walks the groups standing on the land next to the sea region that could
// bombard it, in the order of the map's lists, until visit returns true:
// under "rulStraitBlockOn" only from a strait onto a strait, never from a
// blockaded region, and from inside a structure only onto water next to
// it. Only groups whose faction accept takes are tested for their guns.
// Each land region looked at goes to coasts when given.
template <class Accept, class Visit>
bool hbrVisitCoastBombarders(int32_t seaUID, TRegionCmns& table, Accept accept, Visit visit,
                             std::vector<int32_t>* coasts = nullptr) {
    const bool strait = Settings().rulStraitBlockOn;
    if (strait) {
        const TRegionDef* def = RegionDefs().At(seaUID);
        if (!def || def->StraitBlock == 0) return false;
    }
    TIntList land;
    RegionDefs().GetAdjLandRegionsList(seaUID, land, false);
    for (int32_t i = 0; i < land.Count(); ++i) {
        const int32_t l = land.Items(i);
        // Noted before any test, so a coast that is passed over for its block state is listed too.
        // CoastBombarders needs it there to check that coast again on later calls.
        if (coasts) coasts->push_back(l);
        const TRegionCmn* c = table.Get(l);
        if (!c || c->BlockState != 0) continue;
        if (strait) {
            const TRegionDef* def = RegionDefs().At(l);
            if (!def || def->StraitBlock == 0) break;
        }
        for (int32_t k = 0; k < c->Groups.Count(); ++k) {
            TGroup* g = c->Groups.Get(k);
            const TFaction* gf = g->GetFaction();
            // The faction is asked about before the guns, so a caller can rule out factions it has
            // already settled and save the test of each group.
            if (!gf || !accept(*gf)) continue;
            if (!groupfacts::CanBombard(*g)) continue;
            if (g->InStructure == 1) {
                TIntList water;
                RegionDefs().GetAdjWaterRegionsList(l, water, false);
                if (water.IndexOf(seaUID) < 0) continue;
            }
            // The walk returns true only when visit stopped it. A visitor that collects and
            // returns false must keep its own record of what it met.
            if (visit(*g)) return true;
        }
    }
    return false;
}

}  // namespace

// A group is counted once and the number kept under its UID for the life of this object, so later
// losses or gains of the group do not show.
int32_t TPhaseStackFacts::CombatUnits(const TGroup& group) {
    auto it = counts_.find(group.UID);
    if (it == counts_.end())
        it = counts_.emplace(group.UID, groupfacts::CombatUnitCount(group)).first;
    return it->second;
}

// The factions with control above or below zero in the region, read from the control list on the
// first request. The reference points into a vector that grows with higher region UIDs, so it
// should not be held across another call.
const TPhaseStackFacts::TStakes& TPhaseStackFacts::StakesOf(const TRegionCmn& region) {
    static const TStakes none;
    if (region.UID < 0) return none;
    const auto at = static_cast<size_t>(region.UID);
    if (at >= stakes_.size()) {
        stakes_.resize(at + 1);
        stakesRead_.resize(at + 1, 0);
    }
    // A separate flag is needed because a region where nobody has control keeps an empty list,
    // which would otherwise look unread and be read again each time.
    if (!stakesRead_[at]) {
        stakesRead_[at] = 1;
        for (const auto& info : region.ControlList)
            if (info->Faction && info->Control != 0)
                stakes_[at].emplace_back(info->Faction, info->Control);
    }
    return stakes_[at];
}

// Has to be called before facts are gathered for a region where the group stands, since Kept reads
// the list of left-out groups only while gathering.
void TPhaseStackFacts::LeaveOut(int32_t groupUID) {
    if (std::find(leftOut_.begin(), leftOut_.end(), groupUID) == leftOut_.end())
        leftOut_.push_back(groupUID);
}

bool TPhaseStackFacts::IsLand(int32_t region) {
    if (region < 0) return mapfacts::IsLand(region);
    const auto at = static_cast<size_t>(region);
    // Three states share one value per region: 0 not asked yet, 1 water, 2 land. Negative UIDs
    // cannot be an index and are passed straight to the map.
    if (at >= land_.size()) land_.resize(at + 1, 0);
    if (land_[at] == 0) land_[at] = mapfacts::IsLand(region) ? 2 : 1;
    return land_[at] == 2;
}

// Gives each faction a bit by its place in factions_, adding it when it is new; the third one
// registered gets 1 << 2 = 4. Past MaxFactionBits the result is 0, which callers take as the sign
// that masks no longer suffice.
uint64_t TPhaseStackFacts::bitOf(const TFaction* faction) {
    auto it = std::find(factions_.begin(), factions_.end(), faction);
    if (it == factions_.end()) it = factions_.insert(factions_.end(), faction);
    const auto i = it - factions_.begin();
    return i < MaxFactionBits ? uint64_t{1} << i : 0;
}

// Facts about the groups in a region, gathered once and then reused. Null tells the caller to look
// at the groups itself, either because a faction had no bit or because the number of groups no
// longer matches.
const TPhaseStackFacts::TRegionFacts* TPhaseStackFacts::Kept(const TRegionCmn& region) {
    if (region.UID < 0) return nullptr;
    const auto at = static_cast<size_t>(region.UID);
    if (at >= facts_.size()) {
        facts_.resize(at + 1);
        factsRead_.resize(at + 1, 0);
    }
    TRegionFacts& kept = facts_[at];
    if (!factsRead_[at]) {
        factsRead_[at] = 1;
        const int32_t kindHere = IsLand(region.UID) ? 0 : 2;
        for (int32_t i = 0; i < region.Groups.Count(); ++i) {
            const TGroup* g = region.Groups.Get(i);
            if (std::find(leftOut_.begin(), leftOut_.end(), g->UID) != leftOut_.end()) continue;
            // Counted before the faction is looked at, so groups without a faction are included;
            // the total is later compared with the full length of the list.
            ++kept.Members;
            const TFaction* other = g->GetFaction();
            if (!other) continue;
            const uint64_t bit = bitOf(other);
            kept.Wide = kept.Wide || bit == 0;
            // A faction already found needs no count of this group's units.
            const int32_t kind = groupfacts::Kind(*g);
            if (!(kept.Holding & bit) && g->Posture != 2 && kind == kindHere && CombatUnits(*g) > 0)
                kept.Holding |= bit;
            // Land takes passive groups and those without combat units too, because the loyalty
            // test in IsEnemyControlled asks only whether a land group is present.
            if (kind == 0) kept.Land |= bit;
        }
    }
    // The groups kept never leave: another count means a left-out one is
    // here now.
    return !kept.Wide && region.Groups.Count() == kept.Members ? &kept : nullptr;
}

// Mask of the factions with guns that reach this sea region, gathered on the first call. Null
// means that the kept facts cannot answer, and IsStraitBlocked then walks the coast itself.
const uint64_t* TPhaseStackFacts::CoastBombarders(const TRegion& sea) {
    TRegionCmns* table = hbrTable();
    const TRegionCmn* common = sea.GetCommon();
    if (!table || !common || !Kept(*common)) return nullptr;
    // Kept has just succeeded, so the UID is not negative and facts_ has an entry at this index.
    const auto at = static_cast<size_t>(common->UID);
    if (!facts_[at].CoastsRead) {
        TRegionFacts& kept = facts_[at];
        kept.CoastsRead = true;
        std::vector<int32_t> coasts;
        hbrVisitCoastBombarders(
            common->UID, *table,
            [&](const TFaction& other) {
                const uint64_t bit = bitOf(&other);
                kept.Wide = kept.Wide || bit == 0;
                // A faction already found needs no further gun tests. One seen only through a
                // left-out group has no bit set and goes on being tested.
                return !(kept.Bombarding & bit);
            },
            [&](TGroup& g) {
                if (std::find(leftOut_.begin(), leftOut_.end(), g.UID) == leftOut_.end())
                    kept.Bombarding |= bitOf(g.GetFaction());
                // Returning false keeps the walk going, so the mask covers all bombarding factions
                // and not just the first.
                return false;
            },
            &coasts);
        // The coasts of all sea regions share one vector; each region remembers its own stretch,
        // from CoastsFrom up to but not including CoastsTo.
        kept.CoastsFrom = static_cast<int32_t>(coasts_.size());
        coasts_.insert(coasts_.end(), coasts.begin(), coasts.end());
        kept.CoastsTo = static_cast<int32_t>(coasts_.size());
    }
    // Reading a coast's facts may grow the list: the sea's are found again.
    for (int32_t i = facts_[at].CoastsFrom; i < facts_[at].CoastsTo; ++i)
        if (const TRegionCmn* c = table->Get(coasts_[static_cast<size_t>(i)]); c && !Kept(*c))
            return nullptr;
    // Read last, because the walk along the coast can have set Wide as well.
    return facts_[at].Wide ? nullptr : &facts_[at].Bombarding;
}

// Whether asker has the relation to at least one faction in the mask. Known marks the factions
// already asked about and Holds those where the answer was yes, for each asker and relation, so a
// faction is asked about once.
bool TPhaseStackFacts::AnyRelation(const TFaction& asker, uint64_t factions, TRelation relation) {
    if (factions == 0) return false;
    const auto a = static_cast<size_t>(std::find(factions_.begin(), factions_.end(), &asker) -
                                       factions_.begin());
    // The asker is indexed by its place in factions_ and not by a bit, so one beyond
    // MaxFactionBits can still ask.
    if (a == factions_.size()) factions_.push_back(&asker);
    if (a >= relations_.size()) relations_.resize(a + 1);
    uint64_t& known = relations_[a].Known[relation];
    uint64_t& holds = relations_[a].Holds[relation];
    // Visits the unknown bits from the lowest up, each step clearing the lowest one set: 0b110
    // goes to 0b100 and then to 0. It does not stop at the first yes, so later calls find every
    // answer ready.
    for (uint64_t unknown = factions & ~known; unknown != 0; unknown &= unknown - 1) {
        const int i = std::countr_zero(unknown);
        const TFaction* other = factions_[static_cast<size_t>(i)];
        const bool answer = relation == relAtMostHostile ? asker.IsRelationshipAtMost(other, -25)
                            : relation == relFriend      ? asker.IsFriend(other)
                                                         : asker.IsEnemy(other);
        known |= uint64_t{1} << i;
        if (answer) holds |= uint64_t{1} << i;
    }
    // Holds can carry bits from earlier questions, so it is cut down to the factions asked about
    // now.
    return (factions & holds) != 0;
}

// The tests run in order: an active own force in the open denies enemy control, a hostile active
// force then proves it, and low loyalty can prove it when withLoyalty is set. facts spares
// repeated counts when many regions are asked about.
bool TRegion::IsEnemyControlled(bool withLoyalty, bool ignoreOwn, TPhaseStackFacts* facts) const {
    const TRegionCmn* common = GetCommon();
    const TFaction* f = GetFaction();
    // A region where nobody stands is not enemy controlled, even with low loyalty, because this
    // return comes before the loyalty test.
    if (!common || !f || common->Groups.Count() == 0) return false;
    const auto combatUnits = [facts](const TGroup& g) {
        return facts ? facts->CombatUnits(g) : groupfacts::CombatUnitCount(g);
    };
    if (!ignoreOwn)
        for (int32_t i = 0; i < Groups.Count(); ++i) {
            const TGroup* g = Groups.Get(i);
            if (g->InStructure != 1 && hbrMatchesRegion(*g, UID) && g->Posture != 2 &&
                combatUnits(*g) > 0)
                return false;
        }
    const TPhaseStackFacts::TRegionFacts* kept = facts ? facts->Kept(*common) : nullptr;
    if (kept) {
        // A faction's own groups stand in no relation to it that counts.
        if (facts->AnyRelation(*f, kept->Holding, TPhaseStackFacts::relAtMostHostile)) return true;
    } else {
        for (int32_t i = 0; i < common->Groups.Count(); ++i) {
            const TGroup* g = common->Groups.Get(i);
            const TFaction* other = g->GetFaction();
            if (!other || other == f || g->Posture == 2) continue;
            if (combatUnits(*g) == 0 || !hbrMatchesRegion(*g, UID)) continue;
            if (f->IsRelationshipAtMost(other, -25)) return true;
        }
    }
    if (withLoyalty) {
        const TGameSim* game = GameSim();
        // Under the loyalty rule a land region below the threshold counts as enemy held, unless a
        // land group of the faction or of a friend is there.
        if (game && game->LoyaltyRule != 0 && mapfacts::IsLand(UID) &&
            GetLoyaltyValue() < Settings().popLoyaltyStratControl) {
            bool friendlyLand = false;
            if (kept) {
                // A faction is its own friend.
                friendlyLand = facts->AnyRelation(*f, kept->Land, TPhaseStackFacts::relFriend);
            } else {
                for (int32_t i = 0; i < common->Groups.Count() && !friendlyLand; ++i) {
                    const TGroup* g = common->Groups.Get(i);
                    const TFaction* other = g->GetFaction();
                    friendlyLand =
                        groupfacts::Kind(*g) == 0 && other && (other == f || f->IsFriend(other));
                }
            }
            if (!friendlyLand) return true;
        }
    }
    return false;
}

// The best detection among the faction's groups here, not their sum. On land, control or loyalty
// of at least 51 gives 2 even without groups: control 60 with a group of detection 1 yields 2,
// with one of 4 it yields 4.
int32_t TRegion::GetDetectValue(int32_t kind, bool withSubjects) const {
    int32_t d = 0;
    if (kind == 0) {
        const TGameSim* game = GameSim();
        if (Control >= 51 || (game && game->LoyaltyRule != 0 && GetLoyaltyValue() >= 51)) d = 2;
        for (int32_t i = 0; i < Groups.Count(); ++i)
            d = std::max(d, groupfacts::DetectLand(*Groups.Get(i)));
    } else if (kind == 2) {
        for (int32_t i = 0; i < Groups.Count(); ++i)
            d = std::max(d, groupfacts::DetectSea(*Groups.Get(i)));
    } else {
        AddToLog({"TRegion.GetDetectValue", "The fonction only handle Land and Sea groups."},
                 lsError, loPadFirst, MainChannel);
        return 0;
    }
    // Subjects are asked with false, so the search goes one level down and cannot run in circles
    // between factions.
    if (withSubjects)
        if (const TFaction* f = GetFaction())
            for (TFaction* subject : factionfacts::Subjects(*f))
                if (const TRegion* r = subject->Regions.Fetch(UID, false))
                    d = std::max(d, r->GetDetectValue(kind, false));
    return d;
}

// Without a table there is no detection at all, so the region counts as unwatched.
bool TRegion::IsUnwatched(int32_t kind) const {
    TRegionCmns* table = hbrTable();
    TFaction* f = GetFaction();
    return !table || table->GetDetectionLevel(UID, f, kind) <= 0;
}

namespace {

// With firstOnly the search stops at the first such group, its power left
// uncounted: for a caller that asks only whether one stands there.
bool hbrAdjBombard(const TRegion& record, bool enemies, int32_t& power, bool firstOnly = false) {
    power = 0;
    const TFaction* f = record.GetFaction();
    TRegionCmns* table = hbrTable();
    if (!f || !table) return false;
    bool any = false;
    // While power is being summed the visitor returns false and any carries the answer; with
    // firstOnly the walk itself returns true at the first group.
    return hbrVisitCoastBombarders(
               record.UID, *table,
               [&](const TFaction& gf) {
                   return enemies ? f->IsEnemy(&gf) : (&gf == f || f->IsFriend(&gf));
               },
               [&](TGroup& g) {
                   if (firstOnly) return true;
                   power = SaturatingAdd(power, g.GetPower());
                   any = true;
                   return false;
               }) ||
           any;
}

}  // namespace

bool TRegion::HasAdjEnemyBombard(int32_t& power) const {
    return hbrAdjBombard(*this, true, power);
}

bool TRegion::HasAdjFriendlyBombard(int32_t& power) const {
    return hbrAdjBombard(*this, false, power);
}

// A strait is blocked when an enemy of this faction can bombard it; land regions are never
// blocked. The kept mask answers if it can, and otherwise the coast is walked until the first
// enemy group with guns.
bool TRegion::IsStraitBlocked(TPhaseStackFacts* facts) const {
    if (facts ? facts->IsLand(UID) : RegionDefs().IsLand(UID)) return false;
    if (facts)
        if (const uint64_t* bombarding = facts->CoastBombarders(*this)) {
            const TFaction* f = GetFaction();
            return f && facts->AnyRelation(*f, *bombarding, TPhaseStackFacts::relEnemy);
        }
    int32_t power = 0;
    return hbrAdjBombard(*this, true, power, true);
}

// False for a region without an owner and for the faction's own, so true means that another
// faction holds it and is not hostile.
bool TRegion::IsOwnedByNonHostile() const {
    const TRegionCmn* c = GetCommon();
    const TFaction* f = GetFaction();
    return c && f && c->Owner && c->Owner != f && !f->IsHostile(c->Owner);
}

bool TRegion::CanUseRail() const {
    const TRegionCmn* c = GetCommon();
    return c && (c->TransportLvl == 3 || c->TransportLvl == 4) &&
           GetAlliedControl() >= Settings().trsMinCtrlForRailMv;
}

bool TRegion::HasGarrisonInside() const {
    if (Structures.Count() == 0) return false;
    for (int32_t i = 0; i < Groups.Count(); ++i)
        if (groupfacts::Kind(*Groups.Get(i)) == 0 && Groups.Get(i)->InStructure == 1) return true;
    return false;
}

// ---------------------------------------------------------------------------
// The faction's groups, units and elements here

TGroup* TRegion::PickRandomGroup(int32_t flags) const {
    // The low bits of flags filter: 1 drops passive groups, 2 keeps offensive ones, 4 keeps those
    // outside the structure and 8 those inside. 4 and 8 together leave nobody and give null. The
    // high bits set the chances of the draw.
    if (Groups.Count() == 0) return nullptr;
    TRandomBag bag;
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        const TGroup* g = Groups.Get(i);
        if ((flags & 1) && g->Posture == 2) continue;
        if ((flags & 2) && g->Posture != 0) continue;
        if ((flags & 4) && g->InStructure == 1) continue;
        if ((flags & 8) && g->InStructure != 1) continue;
        int32_t leaderless = 0;
        for (int32_t k = 0; k < g->Count(); ++k)
            if (!g->Get(k)->HasLeader()) ++leaderless;
        // This filter applies even when 0x2000 sets the weight, so the two combined draw by combat
        // units among groups that have a unit without a leader.
        if ((flags & 0x1000) && leaderless == 0) continue;
        int32_t weight = 1;
        if (flags & 0x2000) {
            weight = groupfacts::CombatUnitCount(*g);
        } else if (flags & 0x1000) {
            weight = leaderless;
        } else if (flags & 0x4000) {
            weight = 0;
            for (int32_t k = 0; k < g->Count(); ++k)
                if (g->Get(k)->IsHQUnit()) ++weight;
        }
        // A weight of 0 leaves the group out, so under 0x4000 a group without HQ units cannot be
        // drawn.
        if (weight > 0) bag.Add(g->UID, weight, false);
    }
    if (bag.Count() == 0) return nullptr;
    const int32_t uid = bag.Draw(false, false);
    const TFaction* f = GetFaction();
    // The bag holds UIDs and not places in the list, so the winner has to be looked up again,
    // through the faction where there is one.
    if (f) return f->GetGroupByUID(uid, true);
    for (int32_t i = 0; i < Groups.Count(); ++i)
        if (Groups.Get(i)->UID == uid) return Groups.Get(i);
    return nullptr;
}

TUnit* TRegion::PickRandomUnit(int32_t subType, bool noLoneLeaders) const {
    std::vector<TUnit*> units;
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        const TGroup* g = Groups.Get(i);
        for (int32_t k = 0; k < g->Count(); ++k) {
            TUnit* u = g->Get(k);
            if (noLoneLeaders && u->IsLoneLeader()) continue;
            if (subType != -1 && u->GetCachedSubType() != subType) continue;
            units.push_back(u);
        }
    }
    if (units.empty()) return nullptr;
    // Every unit has the same chance, whatever group it is in. The die counts from 1, hence the
    // step down to an index.
    return units[static_cast<size_t>(Dice(static_cast<int32_t>(units.size())) - 1)];
}

int32_t TRegion::CountUnitsOfSubTypes(const TByteSet& subTypes) const {
    int32_t n = 0;
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        const TGroup* g = Groups.Get(i);
        for (int32_t k = 0; k < g->Count(); ++k) {
            TUnit* u = g->Get(k);
            if (u->IsLoneLeader()) continue;
            const int32_t st = u->GetCachedSubType();
            // Bit 255 stands for every sub type, even one outside the set's range. Otherwise the
            // range is checked before the bit is asked for.
            if (subTypes.test(255) ||
                (st >= 0 && st < 256 && subTypes.test(static_cast<size_t>(st))))
                ++n;
        }
    }
    return n;
}

// Counts the elements inside the units. A modelType of -1 takes all models, and noFixed leaves out
// whole groups that are fixed.
int32_t TRegion::CountElements(int32_t modelType, bool noSupport, bool noFixed) const {
    int32_t n = 0;
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        const TGroup* g = Groups.Get(i);
        if (noFixed && g->IsFixed()) continue;
        for (int32_t k = 0; k < g->Count(); ++k) {
            const TUnit* u = g->Get(k);
            for (int32_t e = 0; e < u->Count(); ++e) {
                const TSubUnit* s = u->Get(e);
                if (noSupport && s->IsSupport()) continue;
                if (modelType != -1 && s->GetModelType() != modelType) continue;
                ++n;
            }
        }
    }
    return n;
}

int32_t TRegion::GetPowerOfKind(int32_t kind) const {
    int64_t sum = 0;
    for (int32_t i = 0; i < Groups.Count(); ++i)
        if (groupfacts::Kind(*Groups.Get(i)) == kind) sum += Groups.Get(i)->GetPower();
    return Saturate32(sum);
}

int32_t TRegion::GetTransportWeightOfKind(int32_t kind) const {
    int64_t sum = 0;
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        TGroup* g = Groups.Get(i);
        if (groupfacts::Kind(*g) == kind && !g->IsFixed()) sum += g->GetTransportWeight();
    }
    return Saturate32(sum);
}

// Differs from GetTransportWeightOfKind only in the arguments to IsFixed, so the two can disagree
// about which groups are left out as fixed.
int32_t TRegion::GetGroupsTransportWeight(int32_t kind) const {
    int64_t sum = 0;
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        TGroup* g = Groups.Get(i);
        if (groupfacts::Kind(*g) == kind && !g->IsFixed(true, 20)) sum += g->GetTransportWeight();
    }
    return Saturate32(sum);
}

std::string TRegion::GetLocationName(bool cityOnly) const {
    const TStructure* s = cityOnly ? GetCity() : Structures.GetMainStructure();
    return s ? s->Name : Name;
}

// Takes the name of the city, else of the fort, else of the depot. A structure that still bears
// the name of its definition counts as unnamed and gives an empty name of width 0.
void TRegion::GetDisplayName(std::string& name, int32_t& width, const std::string& font) {
    const TStructure* s = GetCity();
    if (!s) s = GetFort();
    if (!s) s = GetDepot();
    const TStrucDef* def = s ? s->GetDefinition() : nullptr;
    name = s && (!def || s->Name != def->Name) ? s->Name : std::string();
    width = 0;
    if (name.empty()) return;
    TExtra& extra = Extra();
    // The text is measured again only when the name or the font changes. Both are part of the
    // test, since the same name has another width in another font.
    if (extra.LocationName != name || extra.LocationFont != font) {
        extra.LocationName = name;
        extra.LocationFont = font;
        extra.LocationNameWidth = GetTextWidth(name, font);
    }
    width = extra.LocationNameWidth;
}

// ---------------------------------------------------------------------------
// Air reconnaissance

TRegion* TRegion::PickAirReconTarget(int32_t key, int32_t steps) {
    TRegionCmns* table = hbrTable();
    const TGameSim* game = GameSim();
    const TWeather* weather = game ? game->Weather.get() : nullptr;
    auto airFactor = [weather](int32_t region) {
        return weather ? weather->GetAirMissionPercent(region) : 100;
    };
    if (!table || !Owner) return nullptr;
    // The region itself comes first when hostile groups are in it, the weather lets aircraft fly
    // and it does not already carry this key; the neighbours are then not looked at.
    if (LastAirReconKey != key && table->HasHostileGroups(UID, false) && airFactor(UID) > 0)
        return this;
    TIntList around;
    RegionDefs().GetRegionsList(UID, around, steps, true, nullptr);
    const TRegionDef* def = RegionDefs().At(UID);
    const int32_t faces = def ? def->Links.Count() : 0;
    TRegion* best = nullptr;
    int32_t top = 0;
    for (int32_t i = 0; i < around.Count(); ++i) {
        const int32_t uid = around.Items(i);
        const TRegionCmn* c = table->Get(uid);
        if (!c || c->BlockState == 2) continue;
        // The range is longer over water: 3 * 192 = 576 for a land region against 3 * 384 = 1152
        // for a sea region.
        const int32_t limit = mapfacts::IsLand(uid) ? 3 * 192 : 3 * 384;
        if (RegionDefs().GetDistance(UID, uid, true) > limit) continue;
        TRegion* r = Owner->Fetch(uid, true);
        if (!r || r->LastAirReconKey == key || airFactor(uid) == 0) continue;
        const int32_t strength = table->GetEnemyStrength(GetFaction(), uid, false, 0, -1);
        // The strongest enemy wins, and the first of equals stays: strengths 5, 8, 8 choose the
        // second region. Any strength above 0 also replaces an empty region taken by chance.
        if (strength > top) {
            top = strength;
            // Empty regions have a chance only until an enemy has been found. With six links each
            // is taken on one roll in six, and a later success replaces an earlier one.
            best = r;
        } else if (top == 0 && strength == 0 && faces > 0 && Dice(faces) == 1) {
            // A die of no faces is never rolled: a region without links
            // takes no empty neighbour by chance.
            best = r;
        }
    }
    return best;
}

// The own region costs 1, another one 2, or 3 when the weather there holds the air mission
// percentage below 100. Without weather data the percentage is taken as 100.
int32_t TRegion::GetAirReconCost(int32_t regionUID) const {
    if (regionUID == UID) return 1;
    const TGameSim* game = GameSim();
    const int32_t factor =
        game && game->Weather ? game->Weather->GetAirMissionPercent(regionUID) : 100;
    return factor < 100 ? 3 : 2;
}
