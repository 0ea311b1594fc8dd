// What a faction knows of the map and which links it may use: explored
// regions, the links of its path graph (a strait or river crossing can be
// cut by enemy fleets), the regions its rail and its free movement may use,
// and what its transport network yields.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UStackCohesion.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UTerrainDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace {

// The exploration text holds one character per region, at the position of the region's index. When
// it is decoded, a character other than this mark counts as unexplored.
constexpr char ExploredMark = '1';
constexpr char UnexploredMark = '0';

// Crossing terrains that enemy fleets can cut, and the water terrains from
// which they do it.
bool isCuttableCrossing(int32_t terrain) {
    switch (terrain) {
        case 18:
        case 21:
        case 22:
        case 24:
        case 27:
        case 28:
        case 42:
            return true;
        default:
            return false;
    }
}

bool isCuttingWater(int32_t terrain) {
    return terrain == 3 || terrain == 4 || terrain == CoastalTerrain;
}

// A region without a terrain definition gives -1, which matches no cutting water, so it can never
// cut a link.
int32_t exploreTerrainUID(int32_t region) {
    const TTerrainDef* t = RegionDefs().GetTerrainDef(region);
    return t ? t->UID : -1;
}

// The fixed roll of a link for a turn: (|turn| x (a+1) x (b+1) x (e+1)) mod
// 100 + 1, taken modulo 100 factor by factor so that no product overflows.
int32_t linkCutRoll(int32_t turn, int32_t a, int32_t b, int32_t e) {
    // The turn is widened to 64 bits before the absolute value, since the lowest 32-bit number has
    // no positive 32-bit counterpart. The floor of 1 keeps turn 0 from turning the whole product
    // into 0.
    const int64_t t = std::max<int64_t>(std::llabs(static_cast<int64_t>(turn)), 1);
    int64_t r = t % 100;
    // For turn 7, a = 4, b = 9 and e = 2, r goes 7, 35, 50 (350 mod 100), 50 (150 mod 100), and
    // the roll is 51. The order of a and b does not matter, so both directions of a link get the
    // same roll.
    for (int64_t f : {int64_t{a} + 1, int64_t{b} + 1, int64_t{e} + 1}) r = r * (f % 100) % 100;
    return static_cast<int32_t>(r) + 1;
}

bool isRailLevel(int32_t level) {
    return level == 3 || level == 4;
}

}  // namespace

// ---------------------------------------------------------------------------
// Exploration

bool TFaction::IsRegionExplored(int32_t regionIndex) {
    // With the exploration rule off every index counts as explored, even a negative one. With it
    // on, an index past the last region still counts as explored, while a negative one does not.
    if (Settings().rulExploration == 0 || regionIndex >= RegionDefs().Count()) return true;
    if (regionIndex < 0) return false;
    // The text is decoded on the first question after a change. Code that writes ftExploration
    // must clear ExploredDecoded, or this method goes on answering from the old table.
    if (!ExploredDecoded) {
        const std::string& text = GetText(ftExploration);
        ExploredRegions.assign(static_cast<size_t>(RegionDefs().Count()), false);
        // A text shorter than the map leaves the remaining regions unexplored, and characters
        // beyond the last region are ignored.
        const size_t n = std::min(text.size(), ExploredRegions.size());
        for (size_t i = 0; i < n; ++i) ExploredRegions[i] = text[i] == ExploredMark;
        ExploredDecoded = true;
    }
    return static_cast<size_t>(regionIndex) < ExploredRegions.size() &&
           ExploredRegions[static_cast<size_t>(regionIndex)];
}

namespace {

void markExplored(TFaction& f, int32_t regionIndex, char mark) {
    if (regionIndex < 0 || regionIndex >= RegionDefs().Count()) return;
    std::string text = f.GetText(ftExploration);
    // A short text grows: the regions it did not reach stay unexplored.
    if (text.size() <= static_cast<size_t>(regionIndex))
        text.resize(static_cast<size_t>(regionIndex) + 1, UnexploredMark);
    text[static_cast<size_t>(regionIndex)] = mark;
    f.SetText(ftExploration, text);
    // The decoded table is not patched here. The next IsRegionExplored decodes the whole text
    // again, so many single marks mixed with questions cost a full decode each time.
    f.ExploredDecoded = false;
}

}  // namespace

void TFaction::SetRegionExplored(int32_t regionIndex) {
    markExplored(*this, regionIndex, ExploredMark);
}

// Replaces the whole text, so its length matches the region count again whatever it was before.
void TFaction::RevealAllRegions() {
    SetText(ftExploration, std::string(static_cast<size_t>(RegionDefs().Count()), ExploredMark));
    ExploredDecoded = false;
}

void TFaction::SetRegionUnexplored(int32_t regionIndex) {
    markExplored(*this, regionIndex, UnexploredMark);
}

void TFaction::ResetExploration() {
    SetText(ftExploration, std::string(static_cast<size_t>(RegionDefs().Count()), ExploredMark));
    ExploredDecoded = false;
}

// Sharing goes one way: this faction gains what the other has explored and the other's text stays
// as it is. To share both ways, call it on each of the two.
void TFaction::MergeExploration(TFaction& other) {
    if (Settings().rulExploration == 0) return;
    const int32_t n = RegionDefs().Count();
    // The text is what the faction block saves: the shared regions are
    // written into it, not only into the decoded table.
    std::string text = GetText(ftExploration);
    if (text.size() < static_cast<size_t>(n)) text.resize(static_cast<size_t>(n), UnexploredMark);
    bool changed = false;
    for (int32_t i = 0; i < n; ++i) {
        // Asking through IsRegionExplored also covers a short text of the other faction. With
        // "100" here and "011" there, the result is "111".
        if (!other.IsRegionExplored(i) || text[static_cast<size_t>(i)] == ExploredMark) continue;
        text[static_cast<size_t>(i)] = ExploredMark;
        changed = true;
    }
    // When nothing new was learned, the text is not rewritten and the decoded table stays valid.
    if (!changed) return;
    SetText(ftExploration, text);
    ExploredDecoded = false;
}

// ---------------------------------------------------------------------------
// Links of the path graph

namespace {

// Whether the link from a to b may ever be cut: a cuttable crossing between
// two regions of one kind (the map alone decides).
bool isCuttableLink(TRegionDefs& map, int32_t a, int32_t b) {
    if (a < 0 || b < 0 || a >= map.Count() || b >= map.Count()) return false;
    const TTerrainDef* crossing = map.GetCrossing(a, b);
    if (!crossing || !isCuttableCrossing(crossing->UID)) return false;
    // Both ends must be land, or both must be something else; a crossing between land and water is
    // never cuttable.
    return map.IsLand(a) == map.IsLand(b);
}

}  // namespace

// Looks for a region that touches both ends, is of the other kind than they are and has cutting
// water, then weighs the enemy groups there against the link's roll. The roll depends on the turn
// and the three regions alone, so repeated questions in a turn change their answer only when the
// enemy count or the settings do.
bool TFaction::IsLinkCut(int32_t a, int32_t b) const {
    TRegionDefs& map = RegionDefs();
    if (!isCuttableLink(map, a, b)) return false;
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    if (!table) return false;
    TIntList common;
    map.GetCommonRegion(a, b, common);
    const int32_t filter = Settings().rulAllowStaticFire ? 50 : 49;
    // The faction's own game gives the turn, then the global one; without either, turn 1 keeps the
    // roll defined.
    const int32_t turn = Game ? Game->Turn : (GameSim() ? GameSim()->Turn : 1);
    for (int32_t i = 0; i < common.Count(); ++i) {
        const int32_t e = common.Items(i);
        if (map.IsLand(e) == map.IsLand(a) || !isCuttingWater(exploreTerrainUID(e))) continue;
        const int32_t n = table->GetEnemyGroupsNb(2, GetUID(), false, filter, e);
        // The product is taken in 64 bits before the cap. With 3 groups, 20 per group and a cap of
        // 50, the 60 becomes 50, and the link is cut on a roll of 50 or less.
        const int64_t chance = std::min<int64_t>(int64_t{n} * Settings().bloValueBySU_LinkCut,
                                                 Settings().bloMaxPerc_LinkCut);
        // The roll is at least 1, so a chance of 0 never cuts. One region that succeeds is enough,
        // and the others are not examined.
        if (chance >= linkCutRoll(turn, a, b, e)) return true;
    }
    return false;
}

// Builds the graph on first use: first one node per region with the region index as its UID, then
// the links. UpdatePFLinks needs the nodes to be there, so this order matters.
TPathFinder& TFaction::GetPathFinder() {
    if (PathFinder.Count() == 0 && RegionDefs().Count() > 0) {
        for (int32_t r = 0; r < RegionDefs().Count(); ++r) {
            const TRegionDef* def = RegionDefs().At(r);
            // A region without a definition still gets a node, with no name and position 0,0, so
            // that the node count equals the region count, which ClearPFLinks and the quick relink
            // both check.
            PathFinder.AddNode(r, def ? def->Name : std::string(), def ? def->X : 0,
                               def ? def->Y : 0, false);
        }
        UpdatePFLinks();
    } else if (!PFLinked && GroupCount() > 0) {
        // Built while the faction had no stack: a stack raised since then
        // needs the links.
        UpdatePFLinks();
    }
    return PathFinder;
}

// Drops the nodes as well as the links, so the next GetPathFinder builds everything anew. The list
// of cuttable nodes goes too, since it belongs to the graph just dropped.
void TFaction::ReleasePathFinder() {
    PathFinder.Clear();
    PFLinked = false;
    PFCuttableNodes.clear();
}

void TFaction::ClearPFLinks() {
    // Cleared before the checks, so that even an early return makes the next UpdatePFLinks do a
    // full relink instead of the quick one.
    PFLinked = false;
    if (PathFinder.Count() == 0) return;
    if (PathFinder.Count() != RegionDefs().Count()) {
        AddToLog({"TFaction.ClearPFLinks",
                  "Pathfinder and RegionDefs dont have the same number of nodes/terrains, PF:",
                  PathFinder.Count(), "RD:", RegionDefs().Count()},
                 lsCritical, loPadFirst, MainChannel);
        return;
    }
    PathFinder.ClearLinks();
}

// Works in two ways. A full relink visits all regions and notes which have a cuttable link; later
// calls redo only the noted ones, because the presence of enemy fleets cannot change the links of
// the others.
void TFaction::UpdatePFLinks() {
    TRegionDefs& map = RegionDefs();
    // A node's neighbours in the order of the map's links, as a full
    // relink gives them (the order decides ties between routes).
    auto linkNode = [&](int32_t r) {
        const TRegionDef* def = map.At(r);
        TPathNode* node = PathFinder.NodeByUID(r);
        if (!def || !node) return false;
        // The quick relink runs on nodes that already have neighbours; without this clearing they
        // would be added a second time.
        node->ClearNeighbours();
        node->ReserveNeighbours(def->Links.Count());
        bool cuttable = false;
        for (int32_t i = 0; i < def->Links.Count(); ++i) {
            const int32_t target = def->Links.Get(i)->TargetUID;
            // Only a cuttable link can be cut (IsLinkCut asks the same first).
            const bool mayCut = isCuttableLink(map, r, target);
            // The node is noted as cuttable whether the link is cut or open right now. Otherwise a
            // link cut during the full relink might not be looked at again once the fleets leave.
            cuttable = cuttable || mayCut;
            if (!mayCut || !IsLinkCut(r, target)) node->AddNeighborByUID(target, false);
        }
        return cuttable;
    };
    // The quick way needs a graph that was fully linked before, at least one stack, and as many
    // nodes as the map has regions. If one of these fails, the code below starts over.
    if (PFLinked && GroupCount() > 0 && PathFinder.Count() == map.Count()) {
        for (const int32_t r : PFCuttableNodes) linkNode(r);
        return;
    }
    ClearPFLinks();
    PFLinked = false;
    PFCuttableNodes.clear();
    // A faction without stacks keeps an unlinked graph with PFLinked false, which is what
    // GetPathFinder tests when a stack appears later.
    if (PathFinder.Count() == 0 || GroupCount() == 0) return;
    PFLinked = true;
    for (int32_t r = 0; r < map.Count(); ++r)
        if (linkNode(r)) PFCuttableNodes.push_back(r);
}

bool TFaction::LinkingExists(int32_t a, int32_t b) {
    if (a == -1 || b == -1) {
        // A group's region comes from the saved game: a warning, not an end.
        AddToLog({"TRegionDefs.LinkingExsts", "Undefined regions: start", a, "end:", b}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    // The answer comes from the path graph, so a link that was cut at the last UpdatePFLinks does
    // not exist here. Only the neighbours of a are searched, so the question is about going from a
    // to b. The call may build the graph.
    const TPathNode* node = GetPathFinder().NodeByUID(a);
    if (!node) return false;
    for (const TPathNode* n : node->Neighbours())
        if (n && n->UID == b) return true;
    return false;
}

bool TFaction::IsLinkOpen(int32_t a, int32_t b) const {
    // With the directional rule off every link is open. With it on, the value from a to b must be
    // at least 1, and the order of the two regions counts. Cuts by fleets play no part in this
    // test.
    return !(Settings().rulDirectionalLinkON && RegionDefs().GetTransLink(a, b) < 1);
}

// ---------------------------------------------------------------------------
// Rail and free movement

namespace {

int32_t exploreTransportLevel(const TFaction& f, int32_t region) {
    const TRegionCmns* table = f.Owner ? f.Owner->RegionCmns : nullptr;
    // A missing table or an index outside it reads as level 0, which passes neither the strict nor
    // the loose rail test.
    if (!table || region < 0 || region >= table->Count()) return 0;
    const TRegionCmn* r = table->Get(region);
    return r ? r->TransportLvl : 0;
}

bool isLooseRailLevel(int32_t level) {
    return isRailLevel(level) || level == 131 || level == 132;
}

}  // namespace

// Fills the table from this faction's own region records; a region without a record stays
// unusable. It can be const because it writes only the stored table, which it rebuilds from
// scratch on each call.
void TFaction::CalcRailUsableRegions() const {
    const int32_t n = RegionDefs().Count();
    RailUsableRegions.assign(static_cast<size_t>(n), false);
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        const TRegion* rec = Regions.Get(i);
        if (!rec || rec->UID < 0 || rec->UID >= n) continue;
        // Both conditions must hold: a rail level of 3 or 4, and allied control that reaches the
        // minimum set for rail movement.
        if (isRailLevel(exploreTransportLevel(*this, rec->UID)) &&
            rec->GetAlliedControl() >= Settings().trsMinCtrlForRailMv)
            RailUsableRegions[static_cast<size_t>(rec->UID)] = true;
    }
}

bool TFaction::IsRailUsable(int32_t regionIndex) const {
    // The table is computed only while it is empty. Once filled, a change of control or transport
    // level does not show until CalcRailUsableRegions runs again or the table is emptied.
    if (RailUsableRegions.empty()) CalcRailUsableRegions();
    return regionIndex >= 0 && static_cast<size_t>(regionIndex) < RailUsableRegions.size() &&
           RailUsableRegions[static_cast<size_t>(regionIndex)];
}

// The strict form asks for control as well as rail in both regions. The loose form looks at levels
// alone, accepts 131 and 132 too, and lets a region link to itself even where IsLinkOpen refuses
// it.
bool TFaction::CanUseRailLink(int32_t a, int32_t b, bool strict) const {
    if (strict) return IsRailUsable(a) && IsRailUsable(b) && IsLinkOpen(a, b);
    return isLooseRailLevel(exploreTransportLevel(*this, a)) &&
           isLooseRailLevel(exploreTransportLevel(*this, b)) && (IsLinkOpen(a, b) || a == b);
}

// Rebuilds the table that IsFreeMoveRegion reads; regions without a record of this faction stay 0.
// When facts are given they supply the land test and the stakes, and are handed on to the enemy
// control and strait checks.
const std::vector<uint8_t>& TFaction::CalcFreeMoveRegions(TPhaseStackFacts* facts) {
    const int32_t n = RegionDefs().Count();
    FreeMoveRegions.assign(static_cast<size_t>(n), 0);
    // The relations do not change during the scan: each is asked once.
    std::vector<std::pair<const TFaction*, bool>> relations;
    const std::function<bool(const TFaction*)> isFriend = [&](const TFaction* other) {
        if (other == this) return true;
        for (const auto& [known, friendly] : relations)
            if (known == other) return friendly;
        relations.emplace_back(other, IsFriend(other));
        return relations.back().second;
    };
    TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    if (!table)
        if (TGameSim* game = GameSim()) table = game->RegionCmns.get();
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        const TRegion* rec = Regions.Get(i);
        if (!rec || rec->UID < 0 || rec->UID >= n) continue;
        bool free;
        if (facts ? facts->IsLand(rec->UID) : RegionDefs().IsLand(rec->UID)) {
            int32_t control = 0;
            // The control of a land region has three sources: the record's allied control when
            // there is no table or the record belongs to another faction, the table's friendly sum
            // when there are no facts, and otherwise the stakes from the facts.
            if (!table || rec->GetFaction() != this) {
                control = rec->GetAlliedControl();
            } else if (!facts) {
                control = table->GetFriendlyControl(rec->UID, isFriend);
            } else if (const TRegionCmn* common = table->Get(rec->UID)) {
                // Summed in 64 bits and limited once at the end. Friendly stakes of 60 and 30
                // beside a hostile 10 give a control of 90.
                int64_t sum = 0;
                for (const auto& [faction, stake] : facts->StakesOf(*common))
                    if (isFriend(faction)) sum += stake;
                control = Saturate32(sum);
            }
            free = control >= Settings().supMinCtrlForMoving &&
                   !rec->IsEnemyControlled(true, false, facts);
        } else {
            // Off land, a harbor counts as blockaded when it exists but does not operate; a region
            // with no harbor passes this test.
            const bool blockaded = rec->GetHarbor() != nullptr && rec->HarborOperating == 0;
            free = !rec->IsEnemyControlled(true, false, facts) && !blockaded &&
                   !rec->IsStraitBlocked(facts);
        }
        FreeMoveRegions[static_cast<size_t>(rec->UID)] = free ? 1 : 0;
    }
    return FreeMoveRegions;
}

// Unlike IsRailUsable, this never computes the table itself. CalcFreeMoveRegions must have run
// before, or every region is answered with false.
bool TFaction::IsFreeMoveRegion(int32_t regionIndex) const {
    return regionIndex >= 0 && static_cast<size_t>(regionIndex) < FreeMoveRegions.size() &&
           FreeMoveRegions[static_cast<size_t>(regionIndex)] != 0;
}

// ---------------------------------------------------------------------------
// Transport yield and stacks

int32_t TFaction::GetTransportProdCoeff(int32_t level) const {
    struct Row {
        int32_t modifier;
        int32_t TSettings::*option;
    };
    // The row's position is the transport level, so the order must stay. Level 5 uses modifier 171
    // although it comes after 173; sorting by modifier would shift levels 3 to 5.
    static const Row rows[] = {
        {168, &TSettings::trsProdCoeffNone},      {169, &TSettings::trsProdCoeffTrack},
        {170, &TSettings::trsProdCoeffRoad},      {172, &TSettings::trsProdCoeffRailRoad},
        {173, &TSettings::trsProdCoeffDRailRoad}, {171, &TSettings::trsProdCoeffMajorRoad},
    };
    if (level < 0 || level > 5) return 0;
    const Row& r = rows[level];
    // The larger of the faction's modifier and the general setting wins: a modifier of 40 against
    // a setting of 25 gives 40.
    return std::max(FM_GetFacModValue(r.modifier, -1), Settings().*(r.option));
}

int32_t TFaction::GetGroupInfoLevel(TGroup& stack) const {
    const TFaction* owner = stack.GetFaction();
    // The editor, the faction's own stacks and the stacks of a faction it has intel on get the
    // full level at once, without weather or margin being asked.
    if (Settings().EditorMode || owner == this || (owner && HasIntelOn(owner))) return 3;
    if (stack.Count() > 0 && stack.IsLoneLeadersOnly()) return 1;
    const TGameSim* game = Game ? Game : GameSim();
    const int32_t weather =
        game && game->Weather ? game->Weather->GetWeather(stack.StartSubSpace) : 0;
    int32_t margin = stack.GetSeenMargin(this, weather);
    // One step is taken off a full margin when this faction has AI level 0 and the stack's owner
    // has AI level 4. Lower margins stay as they are.
    if (margin == 3 && GetAILevel() == 0 && owner && owner->GetAILevel() == 4) margin = 2;
    return std::min(margin, 3);
}

void TFaction::DisembarkInHarbors(int32_t value) {
    // Splitting adds groups: only the stacks there are now are visited.
    std::vector<TGroup*> stacks;
    for (const auto& g : groups_) stacks.push_back(g.get());
    for (TGroup* g : stacks) {
        if (!RegionDefs().IsLand(g->StartSubSpace)) continue;
        // Only a stack holding both model types has something to separate. The remaining checks
        // also demand a land region where this faction's own record has a dockable harbor.
        if (!g->HasUnitOfModelType(2, true) || !g->HasUnitOfModelType(0, true)) continue;
        if (g->IsLoneLeadersOnly()) continue;
        const TRegion* rec = Regions.Fetch(g->StartSubSpace, false);
        if (!rec || !rec->HasDockableHarbor()) continue;
        g->SplitLandFromNav(value);
    }
}

// Rebuilds the list that GetTheaterIntelMods searches. The commanders can be handed in ready made;
// otherwise each theater's commander is looked up one by one.
void TFaction::CalcTheaterIntelMods(const TTheaterCommanders* commanders) {
    TheaterIntelMods.clear();
    const TTheaters& theaters = Theaters();
    for (int32_t t = 0; t < theaters.Count(); ++t) {
        const TArea* theater = theaters.Get(t);
        const TSubUnit* commander = nullptr;
        if (theater && !commanders) {
            // The given table is indexed by the theater's position in the list, while this look-up
            // uses the theater's UID. The two must not be mixed up.
            commander = GetTheaterCommander(theater->UID);
        } else if (theater && t < static_cast<int32_t>(commanders->size())) {
            for (const auto& [uid, leader] : (*commanders)[static_cast<size_t>(t)])
                if (uid == GetUID()) commander = leader;
        }
        const TAbiSubU* best = commander ? commander->GetBestAbility(12, apLeader) : nullptr;
        // A theater without a commander, or whose commander lacks ability 12, gets no entry.
        if (!best) continue;
        std::array<int32_t, 7> mods{};
        for (int32_t k = 0; k < 7; ++k)
            mods[static_cast<size_t>(k)] = best->Definition->GetParam(k);
        TheaterIntelMods.emplace_back(theater->UID, mods);
    }
}

std::array<int32_t, 7> TFaction::GetTheaterIntelMods(int32_t theaterUID) const {
    for (const auto& [uid, mods] : TheaterIntelMods)
        if (uid == theaterUID) return mods;
    // No entry means seven zeros, so the caller need not tell a theater without a commander from
    // one without modifiers.
    return {};
}

void TFaction::StoreCohesionSnapshot() {
    for (const auto& g : groups_) {
        // The stack's facts once for all its elements, and each kind of
        // element's maximum once per unit.
        TStackMaxCohesion most(*g);
        for (int32_t i = 0; i < g->Count(); ++i) g->Get(i)->SnapshotCohesion(&most.Facts());
    }
}
