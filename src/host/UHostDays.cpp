// The daily phases of a turn: path-finding links, construction, the
// orders that take days, movement, control of the land, structure owners,
// pillage, fleets, cohesion, the orders that end a stack and air
// reconnaissance. Each walks only the regions whose records hold groups
// where it looks at regions.
#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "factionmods/UGameModules.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UGroupMoveStep.h"
#include "forces/UStackCohesion.h"
#include "foundation/UGlobProc.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UScriptService.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UUnitDef.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/URegionMapFacts.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace {

// The land regions whose records hold groups, in UID order.
std::vector<int32_t> regionsWithGroups(const TRegionCmns& table, bool needStructures) {
    // The UIDs are copied out before the caller changes anything, so the caller may update records
    // while it walks the list. Callers use table.Get on each UID without a null check, which holds
    // because a region with no record or no groups is never put in the list.
    std::vector<int32_t> out;
    for (int32_t r = 0; r < table.Count(); ++r) {
        const TRegionCmn* c = table.Get(r);
        if (!c || c->Groups.Count() == 0) continue;
        if (needStructures && c->Structures.empty()) continue;
        out.push_back(r);
    }
    return out;
}

// What a faction's record is to hold for factionRegionsHolding.
enum class THolding { GroupsBesideStructures, Structures };

// Each faction's regions, by UID upward, whose record the region table
// last assembled with groups where a structure stands (or with
// structures), indexed as the factions' list: a walk over the factions'
// records visits only these instead of touching every record of every
// faction each day. The table is rebuilt wherever a record gains a group
// or a structure.
std::vector<std::vector<int32_t>> factionRegionsHolding(const TRegionCmns& table,
                                                        const TFactions& factions, THolding what) {
    // One list for each faction, empty ones included, so that the place of a faction in the
    // factions' list is also its place here. A caller that walks factions by index can take out[i]
    // without a search.
    std::vector<std::vector<int32_t>> out(static_cast<size_t>(factions.Count()));
    // Pointers with their place in the factions' list, sorted by address for the binary search in
    // add. The address order never shows in the result: only the place stored beside the pointer
    // does.
    std::vector<std::pair<const TFaction*, size_t>> index;
    index.reserve(out.size());
    for (int32_t i = 0; i < factions.Count(); ++i)
        index.emplace_back(factions.Get(i), static_cast<size_t>(i));
    std::sort(index.begin(), index.end());
    const auto add = [&](const TFaction* f, int32_t uid) {
        // A pair compares by pointer first and by place second, so the pair (f, 0) sorts no later
        // than the real entry of f and lower_bound lands on it if f is listed. A null or unlisted
        // faction lands on some other entry, or on the end, and is turned away by the next test.
        const auto at =
            std::lower_bound(index.begin(), index.end(), std::pair<const TFaction*, size_t>(f, 0));
        if (!f || at == index.end() || at->first != f) return;
        std::vector<int32_t>& list = out[at->second];
        // Regions are walked by rising UID, so repeats of a region follow each other and a look at
        // the last entry is enough. A faction with three groups in region 12 gets 12 once: the
        // second and third calls find it at the back.
        if (list.empty() || list.back() != uid) list.push_back(uid);
    };
    for (int32_t r = 0; r < table.Count(); ++r) {
        const TRegionCmn* c = table.Get(r);
        if (!c) continue;
        // Both kinds of question need a structure in the region, so a region without one is passed
        // over before its groups are read.
        if (c->Structures.empty()) continue;
        if (what == THolding::GroupsBesideStructures) {
            // The faction of each group is added, whoever owns the structures here.
            for (int32_t i = 0; i < c->Groups.Count(); ++i) add(c->Groups.Get(i)->GetFaction(), r);
            continue;
        }
        for (const TStructure* st : c->Structures) {
            // A structure of no known faction: every record here is looked
            // at.
            if (st->Faction) {
                add(st->Faction, r);
                continue;
            }
            // Every faction now has this region as its last entry, so the structures that remain
            // could add nothing and the walk over them ends. Some of these factions may have no
            // record of the region: the user of the list must stand a failed lookup.
            for (int32_t i = 0; i < factions.Count(); ++i) add(factions.Get(i), r);
            break;
        }
    }
    return out;
}

// The relations a phase asks of pairs of factions, each pair asked of the
// factions once per phase: the phases here change no relation, and a
// relation read through the treaties costs more than the rest of a
// region's visit.
class TPhaseRelations {
public:
    // The factions are fixed when the object is built, and an answer is kept as long as the object
    // lives. It must therefore be made anew for each phase, and not be kept across anything that
    // changes a relation.
    explicit TPhaseRelations(const TFactions& factions) {
        for (int32_t i = 0; i < factions.Count(); ++i)
            index_.emplace_back(factions.Get(i), static_cast<size_t>(i));
        std::sort(index_.begin(), index_.end());
        const size_t n = index_.size();
        // One cell for each ordered pair: with 10 factions each table has 100 cells. What f thinks
        // of o and what o thinks of f are two cells, so nothing here takes a relation to be
        // mutual.
        hostile_.assign(n * n, -1);
        enemy_.assign(n * n, -1);
    }
    // f->IsRelationshipAtMost(o, -25).
    bool Hostile(const TFaction* f, const TFaction* o) {
        return ask(hostile_, f, o, [](const TFaction* a, const TFaction* b) {
            return a->IsRelationshipAtMost(b, -25);
        });
    }
    // f->IsEnemy(o).
    bool Enemy(const TFaction* f, const TFaction* o) {
        return ask(enemy_, f, o,
                   [](const TFaction* a, const TFaction* b) { return a->IsEnemy(b); });
    }

private:
    std::vector<std::pair<const TFaction*, size_t>> index_;
    std::vector<int8_t> hostile_, enemy_;  // by pair; -1 not asked yet

    // Gives the row or column of a faction in the tables, or the size of the list for one that is
    // not in it. That value is outside the tables, so it must be tested before it is used as an
    // index, as ask does.
    size_t at(const TFaction* f) const {
        const auto it = std::lower_bound(index_.begin(), index_.end(),
                                         std::pair<const TFaction*, size_t>(f, 0));
        return it != index_.end() && it->first == f ? it->second : index_.size();
    }
    template <class Ask>
    bool ask(std::vector<int8_t>& cache, const TFaction* f, const TFaction* o, Ask&& rule) {
        const size_t a = at(f), b = at(o), n = index_.size();
        // A faction off the list (or none) is asked each time.
        if (a == n || b == n) return rule(f, o);
        // Row a, column b: with 10 factions, the pair (2, 7) is cell 27. The rule runs only while
        // the cell is negative, and afterwards the cell holds 0 or 1.
        int8_t& known = cache[a * n + b];
        if (known < 0) known = rule(f, o) ? 1 : 0;
        return known == 1;
    }
};

// The factions of the groups a region's record holds, each once.
void factionsOfGroups(const TRegionCmn& common, std::vector<TFaction*>& out) {
    // The caller hands in the same vector for region after region, so what the last region left is
    // thrown out first. The factions come out in the order in which their first group stands in
    // the record.
    out.clear();
    for (int32_t i = 0; i < common.Groups.Count(); ++i)
        if (TFaction* f = common.Groups.Get(i)->GetFaction();
            f && std::find(out.begin(), out.end(), f) == out.end())
            out.push_back(f);
}

// Whether a structure of the region belongs to an enemy of a faction with
// groups there: else no structure can change hands or be pillaged.
bool enemyOwnsAStructure(const TRegionCmn& common, const std::vector<TFaction*>& present,
                         TPhaseRelations& relations) {
    // Asked from the side of the faction present, and only about structures with an owner. With no
    // faction present, or with ownerless structures alone, the answer is no.
    for (const TFaction* f : present)
        for (const TStructure* st : common.Structures)
            if (st->Faction && relations.Enemy(f, st->Faction)) return true;
    return false;
}

// A structure of the faction's record razed by its own group's order.
void razeStructure(TFaction& f, TRegion& r, TStructure* s, const TGroup& g, int32_t day,
                   TRegionCmns* table) {
    // The event takes the structure's name and OnLost runs on the structure itself, so both come
    // before RemoveStructure; s is not touched after that. The event goes to f, the faction that
    // gave the order, while r is the region record that holds the structure.
    f.Events.MakeStrucDestroyedEvent(r.UID, g.GetName(), day, s->Name);
    s->OnLost(nullptr);
    r.RemoveStructure(s);
    // The region's record is brought up to date first, and the groups marked as being inside a
    // structure are checked after it, because what they were in may just have gone.
    if (table) {
        table->Update(r.UID, TRegionCmns::UpdOther);
        table->CheckGroupsInStructure(r.UID);
    }
}

// Whether the stack carries an order the daily check of orders that end a
// stack acts on.
bool carriesEndingOrder(const TGroup& g) {
    // The count is read first, so a stack with no order at all is done with after one test instead
    // of three lookups.
    return g.SpecOrders.Count() > 0 &&
           (g.HasSpecOrder(soDisband) || g.HasSpecOrder(soSurrender) || g.HasSpecOrder(soUnload));
}

// Whether the group may dig deeper: the same answer as comparing with
// GetMaxTrench, which lies between the lower of the faction's level and
// the cap without artillery and the faction's level; only between the two
// does it walk the elements.
bool belowFactionTrench(const TGroup& g) {
    const TFaction* f = g.GetFaction();
    // Uses only the stack's field and its faction's level, so it can stand in front of costlier
    // tests. Without a faction the limit is 0, and a stack with no entrenchment is then not below
    // it.
    return g.Trench < (f ? f->GetMaxEntrenchLevel() : 0);
}

// Answers from the two bounds first and asks GetMaxTrench only in between. With a faction level of
// 6 and a cap of 4, a trench of 6 is refused at once, 0 to 3 are accepted at once, and only 4 and
// 5 need the walk over the elements.
bool belowMaxTrench(TGroup& g) {
    const TFaction* f = g.GetFaction();
    const int32_t most = f ? f->GetMaxEntrenchLevel() : 0;
    if (g.Trench >= most) return false;
    if (g.Trench < std::min(most, Settings().cbtMaxEntrenchNotArt)) return true;
    return g.Trench < g.GetMaxTrench();
}

// The marks of air reconnaissance on the map, near the target: an air
// fight above and left of it, the region seen below and right.
constexpr int32_t reconFightMarkDef = 0, reconSeenMarkDef = 1, reconMarkDepth = 15;

// The families of air models.
TByteSet airFamilies() {
    // Collects the family numbers of models whose domain is 1. A family outside 0 to 255 is left
    // out, so that the number can be used as a place in the set.
    TByteSet set;
    for (int32_t i = 0; i < Models().Count(); ++i)
        if (const TModel* m = Models().Get(i);
            m && m->Domain == 1 && m->Family >= 0 && m->Family < 256)
            set.set(static_cast<size_t>(m->Family));
    return set;
}

}  // namespace

// ---------------------------------------------------------------------------
// Path-finding links

bool THost::RebuildPathfindersNodes() {
    return HostPhaseGuard("THost.RebuildPathfindersNodes", "", [&]() {
        HostLog({"Starting RebuildPathfindersNodes"}, false, 0);
        for (int32_t i = 0; i < Game->Factions->Count(); ++i) {
            TFaction* f = Game->Factions->Get(i);
            // A faction without groups has nothing to move, so its links are left as they are, on
            // day 1 too.
            if (f->GroupCount() == 0) continue;
            // On day 1 every faction with groups gets new links. After that only days 5, 10, 15
            // and so on count, and only for human or major factions at war; the others keep the
            // links of day 1 for the whole turn.
            if (Day == 1 || (Day % 5 == 0 && f->IsAtWar() && f->IsHumanOrMajor()))
                f->UpdatePFLinks();
        }
        ProcessMessages();
        HostLog({"Ending RebuildPathfindersNodes"}, false, 0);
        return true;
    });
}

// ---------------------------------------------------------------------------
// Construction

namespace {

// What a finished structure does once by its attributes; true when the
// structure is then removed.
bool applyCompletionAttributes(TStructure& s, const TStrucDef& def, TRegion& r,
                               TRegionCmn* common) {
    bool remove = false;
    if (def.HasAttribute("*LevelUp*")) {
        // The first word after the attribute's name is itself an attribute: it picks which other
        // structures gain the level. An empty word picks none of them.
        const std::string mark = def.GetAttributeWord("*LevelUp*", 1);
        for (int32_t i = 0; i < r.Structures.Count(); ++i) {
            TStructure* t = r.Structures.Get(i);
            const TStrucDef* td = t->GetDefinition();
            // The new structure is left out, and so is one still being built. The level stops at
            // the maximum of the definition: with a maximum of 3, a structure of level 2 goes to 3
            // and one of level 3 stays there.
            if (t != &s && t->IsBuilt() && td && !mark.empty() && td->HasAttribute(mark))
                t->SetLevel(std::min(t->Level + 1, td->MaxLevel));
        }
        // The structure is used up by its effect, even where no other structure in the region
        // matched.
        remove = true;
    }
    if (def.HasAttribute("*ConvertOther*")) {
        const std::string mark = def.GetAttributeWord("*ConvertOther*", 1);
        const std::string target = def.GetAttributeWord("*ConvertOther*", 2);
        const TStrucDef* to = nullptr;
        // The search ends at the first definition with that name. When no definition has it,
        // nothing is converted, but the structure that asked for the conversion is still removed.
        for (int32_t i = 0; i < StrucDefs().Count() && !to; ++i)
            if (StrucDefs().Get(i) && StrucDefs().Get(i)->Name == target) to = StrucDefs().Get(i);
        if (to)
            for (int32_t i = 0; i < r.Structures.Count(); ++i) {
                TStructure* t = r.Structures.Get(i);
                const TStrucDef* td = t->GetDefinition();
                if (t == &s || !t->IsBuilt() || !td || mark.empty() || !td->HasAttribute(mark))
                    continue;
                // A name that is still the definition's own follows the change of definition. A
                // structure that was given a name of its own keeps it.
                if (t->Name == td->Name) t->Name = to->Name;
                t->DefUID = to->UID;
            }
        remove = true;
    }
    // Levels 3 and 4 are the two railroads. They are written into the region's common record, so
    // without a record neither attribute does anything or asks for removal. If a definition
    // carried both, only the first would count.
    if (common && def.HasAttribute("*Railroad1*")) {
        common->TransportLvl = 3;
        remove = true;
    } else if (common && def.HasAttribute("*Railroad2*")) {
        common->TransportLvl = 4;
        remove = true;
    }
    // Unlike the attributes above, this one does not ask for removal: the structure stays beside
    // its graphic. The words are not passed in their own order: 6 comes after 3, and 5 comes
    // before 4.
    if (common && def.HasAttribute("*AddDynGraphic*")) {
        auto word = [&](int32_t n) { return def.GetAttributeWord("*AddDynGraphic*", n); };
        auto num = [&](int32_t n) { return StrToIntSafe(word(n), true, 1); };
        common->AddDynGraphic(word(1), word(2), num(3), word(6), num(5), num(4), -1);
    }
    return remove;
}

}  // namespace

// Works in two passes. The first goes through each faction's regions and counts down building
// days, carries out upgrades, checks that structures may stay, and removes the ones that go. The
// second calls OnBuilt on what was finished and is still standing, region by region in drawn
// order, once every faction has been through the first.
bool THost::BuildStructures() {
    std::string context;
    // Where the phase is, made into the context's text only when it fails:
    // the text for every structure on every day costs more than its visit.
    int32_t atRegion = -1, atStruc = -1;
    // Only ever points at string literals, so keeping track of the step costs no allocation. Each
    // text starts with a space because it is put straight after the region and the structure.
    const char* atStep = "";
    return HostPhaseGuard("THost.BuildStructures", context, [&]() {
        try {
            HostLog({"Starting BuildStructures"}, false, 0);
            TRandomPntBag built;
            TRegionCmns* table = Game->RegionCmns.get();
            // Worked out once, before the first faction is visited. Without the table of common
            // records it is empty, and the walk below falls back on every region of the faction.
            const std::vector<std::vector<int32_t>> holding =
                table ? factionRegionsHolding(*table, *Game->Factions, THolding::Structures)
                      : std::vector<std::vector<int32_t>>();
            for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
                TFaction* f = Game->Factions->Get(fi);
                // The counts are refreshed on the first day of the turn, before the faction's
                // structures are looked at, so the checks of this phase start from fresh ones.
                if (Day == 1) f->RefreshStrucCounts();
                const size_t n = table ? holding[static_cast<size_t>(fi)].size()
                                       : static_cast<size_t>(f->Regions.Count());
                for (size_t ri = 0; ri < n; ++ri) {
                    // The list is made from the common records and may name a region of which this
                    // faction has no record, as happens around an ownerless structure. The test
                    // that follows lets such a region go.
                    TRegion* r = table ? f->Regions.Find(holding[static_cast<size_t>(fi)][ri])
                                       : f->Regions.Get(static_cast<int32_t>(ri));
                    if (!r || r->Structures.Count() == 0) continue;
                    std::vector<TStructure*> removal;
                    // Structures are only noted here and removed after the walk, because the walk
                    // goes by index over the list that a removal would shorten. One structure may
                    // be doomed twice, by failing the upkeep check and by a request to destroy it;
                    // noting it once keeps OnLost and the removal to one call each.
                    auto doomed = [&](TStructure* s) {
                        if (std::find(removal.begin(), removal.end(), s) == removal.end())
                            removal.push_back(s);
                    };
                    // Kept apart from the doomed ones because these have done their work and go
                    // without OnLost. No structure can be in both lists: one that finishes today
                    // leaves the loop body before any step that dooms.
                    std::vector<TStructure*> finishedAndGone;
                    for (int32_t si = r->Structures.Count() - 1; si >= 0; --si) {
                        TStructure* s = r->Structures.Get(si);
                        const TStrucDef* def = s ? s->GetDefinition() : nullptr;
                        if (!def) continue;
                        atRegion = r->UID;
                        atStruc = s->UID;
                        atStep = "";
                        if (!s->IsBuilt()) {
                            // An order of no build days is never counted down.
                            if (def->Cost.Day <= 0) continue;
                            // A structure with 3 days left goes to 2, then to 1, and on the third
                            // visit reaches 0 and is finished that same day. Until then it is kept
                            // inactive.
                            s->DaysLeft -= 1;
                            if (s->Active) s->SetActive(false);
                            if (s->DaysLeft > 0) continue;
                            atStep = " completion step";
                            s->DaysLeft = 0;
                            s->SetActive(true);
                            HostLog({"Faction, Region", f->GetName(), HostRegionName(r->UID),
                                     "Structure complete", def->Name},
                                    false, 0);
                            f->Events.MakeStrucFinishedEvent(r->UID, def->Name, Day);
                            built.Add(r, 1, false);
                            // Only a mark for the second pass. A structure that goes as soon as it
                            // is finished is taken out of the region before that pass, so OnBuilt
                            // is not called for it there.
                            s->JustBuilt = 1;
                            if (applyCompletionAttributes(*s, *def, *r,
                                                          table ? table->Get(r->UID) : nullptr))
                                finishedAndGone.push_back(s);
                            // Nothing below applies on the day of completion: upgrading, the check
                            // whether it may stay and a request to destroy it are looked at from
                            // the next day on. The same is true of a structure still being built,
                            // which has left the loop body earlier.
                            continue;
                        }
                        if (s->UpgradeOrder > 0 && f->IsStrucObsolete(*def)) {
                            atStep = " upgrading step";
                            const int32_t request = s->UpgradeOrder;
                            TAssets cost;
                            // A request of 1 or 2 picks the first or second upgrade, and counts
                            // only if the definition names a target for it. Any other value is
                            // treated as erroneous.
                            const bool known = (request == 1 && def->UpgradeTo1 >= 0)
                                                   ? f->GetUpgradeCost1(*s, cost)
                                               : (request == 2 && def->UpgradeTo2 >= 0)
                                                   ? f->GetUpgradeCost2(*s, cost)
                                                   : false;
                            // The request is cleared before its outcome is known. If the faction
                            // cannot pay, nothing is kept for later and the upgrade must be
                            // ordered again.
                            s->UpgradeOrder = 0;
                            if (!known) {
                                HostLog({"BuildStructures", "Erroneous value when upgrading",
                                         s->UID, s->Name},
                                        false, 2);
                                continue;
                            }
                            // The assets are checked before anything is changed, so the structure
                            // changes its definition only if the whole cost can be paid. The event
                            // below is written after the change and so carries the new name where
                            // the name followed the definition.
                            if (f->CanChangeAssets(cost, 0)) {
                                const TStrucDef* next = StrucDefs().Get(
                                    request == 1 ? def->UpgradeTo1 : def->UpgradeTo2);
                                if (s->Name == def->Name) s->Name = next->Name;
                                s->DefUID = next->UID;
                                f->PayAssets(cost, 0, false, false);
                                f->Events.MakeTextEvent("strStructureUpgradedMsg", r->UID, 6,
                                                        HostRegionName(r->UID), s->Name, "", "");
                            }
                        } else if (s->UpgradeOrder > 0) {
                            // A request on a structure that is not obsolete for this faction has
                            // no effect, and is dropped so that it does not fire on a later day.
                            s->UpgradeOrder = 0;
                        }
                        // From economy mode 2 up, a standing structure is put to the same question
                        // as one about to be built. A code of 0 lets it stay; any other code picks
                        // the text of the message and dooms it.
                        if (Settings().rulEconomyMode > 1) {
                            atStep = " Maintain step, part 1";
                            if (const int32_t code =
                                    f->CanBuildStruc(r->UID, s, false, false, nullptr)) {
                                f->Events.MakeTextEvent(TGameSim::GetStrucRefusalKey(code, true),
                                                        r->UID, def->SubKind == 4 ? 7 : 6,
                                                        HostRegionName(r->UID), s->Name, "", "");
                                doomed(s);
                            }
                        }
                        // Comes after the upkeep check, so a structure refused there can also be
                        // reported here as destroyed on request. It is still removed once.
                        if (s->DestroyRequest == 1) {
                            doomed(s);
                            f->Events.MakeTextEvent("strStructureRequestDestroyDone", r->UID, 6,
                                                    HostRegionName(r->UID), s->Name, "", "");
                        }
                    }
                    atStruc = -1;
                    atStep = " Maintain step, part 2";
                    // The walk by index over this region is over, so the list may shrink now. What
                    // finished and goes is removed first, then the doomed ones, each told by
                    // OnLost before it leaves the region.
                    for (TStructure* s : finishedAndGone) r->RemoveStructure(s);
                    for (TStructure* s : removal) {
                        s->OnLost(nullptr);
                        r->RemoveStructure(s);
                    }
                }
            }
            atRegion = atStruc = -1;
            atStep = " On Built step";
            // The regions come up in drawn order, so no faction's structures are served first
            // because of its place in the list. A region drawn once more finds no structure still
            // marked and is passed over.
            while (built.Count() > 0) {
                TRegion* r = built.DrawAs<TRegion>(true, true);
                if (!r) break;
                for (int32_t si = r->Structures.Count() - 1; si >= 0; --si) {
                    TStructure* s = r->Structures.Get(si);
                    if (s->JustBuilt != 1) continue;
                    // The mark is cleared before the call, so each completion leads to one
                    // OnBuilt.
                    s->JustBuilt = 0;
                    s->OnBuilt();
                }
            }
            ProcessMessages();
            HostLog({"Ending BuildStructures"}, false, 0);
            return true;
        } catch (...) {
            // The text for the log is put together only on this path, for example "Region 42 Struc
            // 7 upgrading step". A part whose number is still -1 is left out. The exception is
            // then passed on to the guard around the phase, which was given the context.
            if (atRegion >= 0) context = "Region " + std::to_string(atRegion);
            if (atStruc >= 0) context += " Struc " + std::to_string(atStruc);
            context += atStep;
            throw;
        }
    });
}

// ---------------------------------------------------------------------------
// Orders that take days

bool THost::CheckTimeUsingSpecOrders() {
    std::string context;
    return HostPhaseGuard("THost.CheckTimeUsingSpecOrders", context, [&]() {
        HostLog({"Starting CheckTimeUsingSpecOrders"}, false, 0);
        TRegionCmns* table = Game->RegionCmns.get();
        const int32_t days = DaysPerTurn();
        // Each stack takes one of two ways through the visit. With no delay running, it may start
        // an order, which sets the delay, and the visit ends. With a delay running, the order
        // takes effect when 1 is left, and the delay goes down by one. A delay of 5 set on day 1
        // reads 1 on day 6, and the order takes effect then.
        ForEachGroupLastFirst(*Game->Factions, context, [&](TFaction* f, TGroup* g) {
            // Holds for one day only: it is cleared at each visit and set again at the end if the
            // delay runs out today.
            g->OrderFinished = false;
            TRegion* r = f->Regions.Fetch(g->StartSubSpace, true);
            if (!r) return;
            // An offensive land group outside forces the matter: the stack comes out now, in
            // posture 0, and its order to leave is spent.
            if (g->HasSpecOrder(soLeave) && r->HasOffensiveLandGroupOutside()) {
                DropSpecOrder(*g, soLeave);
                g->SetInStructure(0);
                g->SetPosture(0);
            }
            // Orders 3 and 4 are the ones that build a fort and a depot, going by the events sent
            // further down. One that the stack can no longer carry out is dropped before it can
            // start or interrupt the digging.
            for (const int32_t o : {3, 4})
                if (g->HasSpecOrder(o) && !g->CanBuildStruc(o, true)) DropSpecOrder(*g, o);
            // A stack on the move cannot dig in, lie in ambush or stand sentry. These are dropped
            // before the delay is looked at, so no work on them is counted for a day of marching.
            if (g->IsMoving()) {
                DropSpecOrder(*g, soEntrench);
                DropSpecOrder(*g, soAmbush);
                g->Sentry = 0;
            }
            if (g->HasSpecOrder(soEntrench) && g->SpecOrderDelay > days / 2)
                for (const int32_t o : {3, 4, 22, 9, 10})
                    if (g->HasSpecOrder(o)) {
                        // Digging gives way to another order only while more than half a turn of
                        // it is left. With 15 days in a turn the half is 7: at 8 days left the
                        // digging is given up, at 7 it is finished first. The delay is set to 0 so
                        // that the other order can start in this same visit.
                        DropSpecOrder(*g, soEntrench);
                        g->SpecOrderDelay = 0;
                        break;
                    }
            if (g->SpecOrderDelay <= 0) {
                // Remembers that building used up all the units. The empty stack is still read by
                // the tests below, so it is removed only at the end of the branch.
                bool builtAway = false;
                for (const int32_t o : {3, 4}) {
                    // CanBuildStruc is asked again here with its other flag, just before the work
                    // starts. Only one order starts in a visit, and 3 is tried before 4.
                    if (g->Count() == 0 || !g->HasSpecOrder(o) || !g->CanBuildStruc(o, false))
                        continue;
                    g->MarkUnitsMoved();
                    f->Events.MakeTextEvent(o == 3 ? "strStrucFortStarted" : "strStrucDepotStarted",
                                            r->UID, 4, HostRegionName(r->UID), "", "", "");
                    g->BuildStructure(o);
                    DropSpecOrder(*g, o);
                    const TStrucDef* def = StrucDefs().GetSpecOpStruc(o);
                    // The stack is held for the days that the definition takes to build. Without a
                    // definition the delay is 0, and the tests below may then start something
                    // else.
                    g->SpecOrderDelay = def ? def->Cost.Day : 0;
                    builtAway = g->Count() == 0;
                    break;
                }
                if (g->SpecOrderDelay > 0) {
                    // an order started
                } else if (g->HasSpecOrder(soDestroyFort)) {
                    g->MarkUnitsMoved();
                    // The order itself stays on the stack while the days run: it is what tells,
                    // when 1 day is left, which work is being finished.
                    g->SpecOrderDelay = 15;
                } else if (g->HasSpecOrder(soDestroyDepot)) {
                    g->MarkUnitsMoved();
                    g->SpecOrderDelay = 5;
                } else if (g->HasSpecOrder(soRebuildRail) && g->CanUseSpecOrder(soRebuildRail)) {
                    g->MarkUnitsMoved();
                    bool engineer = false;
                    for (int32_t u = 0; u < g->Count() && !engineer; ++u)
                        engineer = g->Get(u)->HasAttribute("*ConstEngineer*") ||
                                   g->Get(u)->CountFamily(75) > 0;
                    // A single unit with the attribute, or with an element of family 75, is enough
                    // to halve the time from 10 days to 5. The loop ends at the first one found.
                    g->SpecOrderDelay = engineer ? 5 : 10;
                } else if (g->Count() > 0 && !g->IsMoving() && g->InterceptUnitUID == -1 &&
                           // What walks units or reads the map is asked last;
                           // most stacks stand at their faction's deepest
                           // entrenchment, which the stack's own fields tell.
                           belowFactionTrench(*g) && g->IsLand() && belowMaxTrench(*g) &&
                           RegionDefs().IsLand(g->StartSubSpace) && !g->IsLeadersOnly()) {
                    // No order was given: an idle land stack that can still dig deeper starts to
                    // do so by itself. One with an intercept target, one that moves and one made
                    // up of leaders alone are left out.
                    g->SetSpecOrder(soEntrench, true, false);
                    g->SpecOrderDelay = g->GetEntrenchTime();
                }
                // Removing the stack is the last thing done in the visit, since every line above
                // still reads it.
                if (builtAway) {
                    TGroup* empty = g;
                    f->KillGroup(empty, true);
                }
                return;
            }
            TRegionCmn* common = table ? table->Get(g->StartSubSpace) : nullptr;
            // Removing the last time-using order clears the delay: the
            // count goes on from the value the day started with.
            int32_t delay = g->SpecOrderDelay;
            if (g->SpecOrderDelay == 1 && g->HasSpecOrder(soEntrench)) {
                // One level for each finished spell of digging, up to the stack's own maximum:
                // from 3 with a maximum of 4 it goes to 4. The order is dropped after it, and on a
                // later day the branch above can start the next level.
                g->SetTrench(std::min(g->Trench + 1, g->GetMaxTrench()));
                DropSpecOrder(*g, soEntrench);
            } else if (g->SpecOrderDelay == 1 && g->HasSpecOrder(soRebuildRail) &&
                       g->CanUseSpecOrder(soRebuildRail)) {
                // Levels 131 and 132 are railroad levels 3 and 4 with 128 added, which marks them
                // as broken. Taking 128 away gives back the level that was there before. On any
                // other level nothing is repaired, no war supplies are taken, and the order is
                // dropped all the same.
                if (common && (common->TransportLvl == 131 || common->TransportLvl == 132)) {
                    common->TransportLvl -= 128;
                    f->Events.MakeTextEvent("strStrucRailRepaired", r->UID, 4,
                                            HostRegionName(r->UID), "", "", "");
                    f->SetWSU(f->GetWSU() - 3);
                }
                DropSpecOrder(*g, soRebuildRail);
            } else if (g->SpecOrderDelay == 1 && g->HasSpecOrder(soDestroyFort)) {
                DropSpecOrder(*g, soDestroyFort);
                TStructure* fort = table ? table->GetFort(g->StartSubSpace) : nullptr;
                // The fort may belong to another faction, so the region record it is removed from
                // is asked of the fort itself and is not taken from f. Without a fort that can be
                // razed and has an owner, the order is spent without effect or cost.
                if (fort && fort->CanBeRazed() && fort->Faction)
                    if (TRegion* holder = fort->GetRegion()) {
                        razeStructure(*f, *holder, fort, *g, Day, table);
                        f->SetVP(f->GetVP() - 3);
                        f->History.SetOverTurnsData(1051, Game->Turn, false, -3);
                    }
            } else if (g->SpecOrderDelay == 1 && g->HasSpecOrder(soDestroyDepot)) {
                DropSpecOrder(*g, soDestroyDepot);
                TStructure* target = table ? table->GetDepot(g->StartSubSpace) : nullptr;
                // The depot is the first choice, and the city is tried only where there is none.
                if (!target && table) target = table->GetCity(g->StartSubSpace);
                if (target && target->CanBeRazed())
                    if (TRegion* holder = target->GetRegion()) {
                        razeStructure(*f, *holder, target, *g, Day, table);
                        // With the place gone, stocks cannot stay above what the groups of this
                        // faction's region record use: a stock of 40 with a usage of 12 falls to
                        // 12, and a stock of 8 stays at 8. The usages are asked by number: 0 for
                        // supply, 1 for ammunition, 2 for power.
                        if (Settings().rulSupply > 1 && common) {
                            common->SetSupplyStock(
                                std::min(common->SupplyStock, r->GetGroupsSupplyUsage(0)));
                            common->SetAmmoStock(
                                std::min(common->AmmoStock, r->GetGroupsSupplyUsage(1)));
                            common->SetPowerStock(
                                std::min(common->PowerStock, r->GetGroupsSupplyUsage(2)));
                        }
                    }
            } else if (!g->HasTimeUsingSpecOrder()) {
                // The delay no longer belongs to an order that takes time, as when that order was
                // withdrawn. Setting it to 1 ends it today, whatever was left, and the stack can
                // start something new tomorrow.
                delay = 1;
            }
            // Uses the value kept from before the orders were dropped. With the field cleared by a
            // drop the result would be -1, and the day the order ends would not be marked as
            // finished.
            g->SpecOrderDelay = delay - 1;
            if (g->SpecOrderDelay == 0) g->OrderFinished = true;
        });
        ProcessMessages();
        HostLog({"Ending CheckTimeUsingSpecOrders"}, false, 0);
        return true;
    });
}

// ---------------------------------------------------------------------------
// Movement

bool THost::MoveGroups() {
    return HostPhaseGuard("THost.MoveGroups", "", [&]() {
        // The hazards met on the way run their effect events in one batch.
        const TScriptTriggerBatch batch;
        TIntList refresh;
        for (int32_t i = 0; i < Game->Factions->Count(); ++i) {
            TFaction* f = Game->Factions->Get(i);
            // Done for each faction right before its own moves. The factions move one after
            // another in list order, so a later one finds the map as the earlier ones left it.
            f->CalcTransportUsage();
            // Headless nothing waits on arriving enemies: no map focus.
            if (!MoveFactionGroups(*f, Day, DaysPerTurn(), refresh)) return false;
        }
        // The regions noted by the moves are updated together after the last faction. If the moves
        // of a faction return false, the phase ends above with false and this step does not run.
        if (TRegionCmns* table = Game->RegionCmns.get())
            for (int32_t i = 0; i < refresh.Count(); ++i)
                table->Update(refresh.Items(i), TRegionCmns::UpdOther);
        HostLog({"Ending MoveGroups"}, false, 0);
        ProcessMessages();
        return true;
    });
}

// ---------------------------------------------------------------------------
// Control, structure owners and pillage

bool THost::CheckControl() {
    // Runs on days 3, 6, 9 and so on. On the other days it reports success without opening the
    // phase, so nothing is logged.
    if (Day % 3 != 0) return true;
    std::string context;
    return HostPhaseGuard("THost.ChangeControl", context, [&]() {
        HostLog({"Starting CheckControl"}, false, 0);
        const TSettings& s = Settings();
        TRegionCmns* table = Game->RegionCmns.get();
        // Takes a region that nobody strong enough can claim. The second tag is tried only if the
        // first is not in the game, and the result may still be null.
        TFaction* rebels = Game->Factions->GetFactionByTag("REB", false);
        if (!rebels) rebels = Game->Factions->GetFactionByTag("NON", false);
        std::vector<TFaction*> list, present;
        TPhaseRelations relations(*Game->Factions);
        // The rule of overrunning patrols works only if the last day is one of the days this phase
        // runs on, since the test for every third day comes first.
        const bool lastDay = Day == DaysPerTurn();
        for (const int32_t uid :
             table ? regionsWithGroups(*table, false) : std::vector<int32_t>{}) {
            if (!RegionDefs().IsLand(uid)) continue;
            context = "in region " + std::to_string(uid);
            // Every faction with a record here (a newcomer gains control
            // too), and whether any holds control, in one walk.
            bool controlled = false;
            list.clear();
            for (const auto& info : table->Get(uid)->ControlList) {
                // An entry without a faction counts neither as a candidate nor as control, so a
                // region held only by such an entry is treated as held by no one.
                if (!info->Faction) continue;
                controlled |= info->Control > 0;
                if (std::find(list.begin(), list.end(), info->Faction) == list.end())
                    list.push_back(info->Faction);
            }
            if (!controlled) {
                AddToLog({"THost.CheckControl",
                          "This region is controlled by no one, trying to fix...", uid},
                         lsInfo, loPadFirst, MainChannel);
                // The strongest faction gets the whole region, and the fallback faction gets it if
                // there is none. The loop then goes on to the next region: no other change of
                // control is worked out here today.
                TFaction* to = table->GetStrongestFaction(0, uid, false, nullptr, 0);
                if (!to) to = rebels;
                if (!to) {
                    // Nobody may hold it: left as it is.
                    AddToLog({"THost.CheckControl", "No faction to take control of region", uid},
                             lsError, loPadFirst, MainChannel);
                    continue;
                }
                if (TRegion* r = to->Regions.Fetch(uid, true)) r->SetControl(100);
                table->Update(uid, TRegionCmns::UpdOther);
                AddToLog({"...Fixed", "Using faction", to->GetUID(), to->GetName()}, lsInfo,
                         loPadFirst, MainChannel);
                continue;
            }
            // Only a faction with groups here can be a hostile occupier or
            // an enemy patrol: without one, the walks over the region's
            // units for either are known to find nothing.
            factionsOfGroups(*table->Get(uid), present);
            // Reads the relation from f towards each other faction present, at -25 or below. The
            // faction itself is left out, so the record of its own groups never makes it hostile
            // to itself.
            const auto hostileHere = [&](const TFaction* f) {
                for (const TFaction* o : present)
                    if (o != f && relations.Hostile(f, o)) return true;
                return false;
            };
            // Stricter than the test above, as it asks for an enemy rather than a bad relation. It
            // is used only to decide whether the rule of the last day can apply.
            const auto enemyHere = [&](const TFaction* f) {
                for (const TFaction* o : present)
                    if (relations.Enemy(f, o)) return true;
                return false;
            };
            // The region's record is rebuilt only when control here changed:
            // what else it holds is kept by the operations that change it.
            bool changed = false;
            auto setControl = [&changed](TRegion* x, int32_t v) {
                // The control is read before and after the call, and only a real difference
                // counts. Setting the value that is already there does not cause the record to be
                // rebuilt.
                const int32_t before = x->Control;
                x->SetControl(v);
                changed |= x->Control != before;
            };
            for (TFaction* f : list) {
                // Without groups here, nobody hostile to take control from
                // it and no enemy patrol, a faction's control stays: its
                // record is not looked at (most factions in most regions).
                if (std::find(present.begin(), present.end(), f) == present.end() &&
                    !hostileHere(f) && !(lastDay && enemyHere(f)))
                    continue;
                // The record is not created here: a faction that has none in this region has no
                // control to lose.
                TRegion* r = f->Regions.Fetch(uid, false);
                if (!r) continue;
                // Turned off when the rule of the last day finds no one to take the control, so
                // that the minimum at the end is not applied to a half-handled case.
                bool settled = true;
                const int32_t before = r->Control;
                // The three branches exclude each other. A faction loses control to an enemy in
                // charge, or gains it where it stands without enemy groups, or on the last day is
                // worn down by much stronger patrols.
                if (r->Control > 0 && hostileHere(f) && r->IsEnemyControlled(false, false)) {
                    // The product is made in 64 bits, so a large patrol value times the
                    // coefficient cannot overflow.
                    int64_t p =
                        static_cast<int64_t>(table->GetPatrolValue(uid, f->GetUID(), true)) *
                        s.ctlChgControlCoeff;
                    int32_t c = r->Control;
                    // Each 100 points, and any remainder, give one roll of Dice(3). With 250
                    // points the loop runs at 250, 150 and 50, so three rolls are taken off.
                    // Control does not go below 0.
                    while (p > 0) {
                        c = std::max(0, c - Dice(3));
                        p -= 100;
                    }
                    const int32_t loss = before - c;
                    if (loss > 0) {
                        // All the control lost goes to one faction: that of an enemy unit drawn at
                        // random in the region.
                        TUnit* u = table->PickRandomEnemyUnit(f->GetUID(), uid, 0, true);
                        TFaction* gainer = u ? u->GetFaction() : nullptr;
                        if (!gainer) {
                            HostLog({"Region", uid, HostRegionName(uid),
                                     "No enemy unit found but some expected", f->GetName(),
                                     f->GetUID()},
                                    false, 2);
                            // Nothing has been stored yet at this point, so leaving here keeps the
                            // faction's control as it was.
                            continue;
                        }
                        setControl(r, c);
                        // The gainer may get its first record here.
                        changed = true;
                        // The gainer stops at 100 and anything above is not handed on: with 95 and
                        // a loss of 9 it ends at 100, while the loser is still 9 down.
                        if (TRegion* gr = gainer->Regions.Fetch(uid, true))
                            setControl(gr, std::min(100, SaturatingAdd(gr->Control, loss)));
                        HostLog({"Region", uid, HostRegionName(uid), f->GetName(), "lost", loss,
                                 "Control, gained by", gainer->GetName()},
                                false, 0);
                    }
                } else if (r->HasLandGroup() && r->GetAlliedControl() < 100 &&
                           table->GetEnemyGroupsNb(0, f->GetUID(), false, 0, uid) == 0) {
                    int64_t p =
                        static_cast<int64_t>(table->GetPatrolValue(uid, f->GetUID(), false)) *
                        s.ctlChgControlCoeff;
                    int32_t c = r->Control;
                    while (p > 0) {
                        // The first roll lifts control at least to ctlContested. If that were 25,
                        // a faction at 0 would go to 25 whatever the roll, and a second roll of 3
                        // would bring 28. With no patrol value there is no roll and control stays.
                        c = std::max(s.ctlContested, c + Dice(3));
                        p -= 100;
                    }
                    if (c > before)
                        HostLog({"Region", uid, HostRegionName(uid), f->GetName(), "gained",
                                 c - before, "Control"},
                                false, 0);
                    setControl(r, std::min(100, c));
                } else if (lastDay && r->Control > 0) {
                    // At least 1, which keeps the division below from dividing by zero and means
                    // that an enemy value under 5 is never enough.
                    const int32_t po = std::max(1, table->GetPatrolValue(uid, f->GetUID(), false));
                    const int32_t pe = table->GetPatrolValue(uid, f->GetUID(), true);
                    // With 4 against 20 the test passes and the ratio is 5, so 5 points go over.
                    // With 4 against 19 nothing happens. The loss is held to 15 and to what the
                    // faction has: 1 against 40 takes 15, or 8 if only 8 are left.
                    if (pe >= 5 * po) {
                        TUnit* u = table->PickRandomEnemyUnit(f->GetUID(), uid, 0, true);
                        TFaction* gainer = u ? u->GetFaction() : nullptr;
                        if (!gainer) {
                            settled = false;
                        } else {
                            const int32_t d = std::min(
                                {r->Control, RandomRound(static_cast<double>(pe) / po), 15});
                            setControl(r, r->Control - d);
                            changed = true;
                            if (TRegion* gr = gainer->Regions.Fetch(uid, true))
                                setControl(gr, std::min(100, SaturatingAdd(gr->Control, d)));
                            HostLog({"Patrol overrun - Region", uid, HostRegionName(uid),
                                     f->GetName(), "% lost", d, "gained by", gainer->GetName()},
                                    false, 0);
                            f->Events.MakeTextEvent("strControlLostByPatrol", uid, 4,
                                                    std::to_string(d), HostRegionName(uid), "", "");
                            gainer->Events.MakeTextEvent("strControlGainByPatrol", uid, 4,
                                                         std::to_string(d), HostRegionName(uid), "",
                                                         "");
                        }
                    }
                }
                // Applies after all three branches, to a faction with a group of kind 0 here.
                // Control that fell below ctlContested just now is raised back to it, without
                // taking anything from the gainer.
                if (settled && r->Control < s.ctlContested && r->PickRandomGroup(0))
                    setControl(r, s.ctlContested);
            }
            // One update for the region after all factions are done. The list of candidates was
            // copied out before, so nothing above depended on the record staying the same.
            if (changed) table->Update(uid, TRegionCmns::UpdOther);
        }
        ProcessMessages();
        HostLog({"Ending CheckControl"}, false, 0);
        return true;
    });
}

// In each region with groups and structures, finds the strongest faction, a structure there that
// belongs to an enemy of it, and then whether anyone may take it. Each test that fails leaves the
// region as it is, and a region changes hands at most once a day here.
bool THost::ChangeStrucOwner() {
    std::string context;
    return HostPhaseGuard("THost.ChangeStrucOwner", context, [&]() {
        HostLog({"Starting Check Structure Owner"}, false, 0);
        TRegionCmns* table = Game->RegionCmns.get();
        const TSettings& s = Settings();
        std::vector<TFaction*> present;
        TPhaseRelations relations(*Game->Factions);
        for (const int32_t uid : table ? regionsWithGroups(*table, true) : std::vector<int32_t>{}) {
            // The strongest is one of the factions with groups here. Where no
            // structure can change hands, only what weighing the strongest
            // leaves behind is done: each land stack's power is computed
            // now if it is not known, as later readers of it expect.
            const TRegionCmn& here = *table->Get(uid);
            factionsOfGroups(here, present);
            if (!enemyOwnsAStructure(here, present, relations)) {
                for (int32_t i = 0; i < here.Groups.Count(); ++i)
                    if (TGroup* g = here.Groups.Get(i); groupfacts::Kind(*g) == 0) g->GetPower();
                continue;
            }
            context = "in region " + std::to_string(uid);
            TFaction* strongest = table->GetStrongestFaction(0, uid, false, nullptr, 0);
            if (!strongest) continue;
            // From here on the owner of this one structure, o, is the side whose defence is
            // weighed. An owner that has no record of the region is passed over.
            TStructure* st = table->GetEnemyOwnedStructure(uid, strongest);
            TFaction* o = st ? st->Faction : nullptr;
            TRegion* own = o ? o->Regions.Fetch(uid, false) : nullptr;
            if (!own) continue;
            const TStrucDef* def = st->GetDefinition();
            // When this is true, units that cannot capture do not count. It takes a definition
            // that keeps pillagers from capturing and, if the loyalty rule is on, loyalty towards
            // the owner at or above the threshold. Below it, any unit that counts as a threat can
            // take the structure.
            const bool filter =
                def && !def->PillagerCanCapture &&
                (Game->LoyaltyRule == 0 || own->GetLoyaltyValue() >= s.popLoyaltyStratControl);
            // The enemies of O that may take the structure, the threat of
            // those that may not.
            int32_t capturers = 0;
            bool threat = false;
            const TRegionCmn* common = table->Get(uid);
            for (int32_t i = 0; i < common->Groups.Count(); ++i) {
                const TGroup* g = common->Groups.Get(i);
                // Stacks in posture 2 take no part, nor do those of factions that the owner does
                // not see as enemies.
                if (g->Posture == 2 || !o->IsEnemyByUID(g->FactionUID)) continue;
                for (int32_t u = 0; u < g->Count(); ++u) {
                    TUnit* unit = g->Get(u);
                    // Lone leaders and support units count neither as capturers nor as a threat.
                    if (unit->IsLoneLeader() || unit->IsSupportUnit()) continue;
                    threat = true;
                    // The unit has already been counted as a threat: it can bring about a siege,
                    // though it cannot take the structure.
                    if (filter && unit->CannotCapture()) continue;
                    ++capturers;
                }
            }
            // Stands before the test for capturers, because a region with a threat and no capturer
            // is to be marked as besieged as well.
            if (filter && threat) table->Get(uid)->SiegeFlag = 1;
            if (capturers == 0) continue;
            // Any unit or friendly group of the owner that these two counts find keeps the
            // structure in its hands.
            if (table->GetOwnedUnitsNb(0, o->GetUID(), false, 32, uid) > 0) continue;
            if (table->GetFriendlyGroupsNb(0, o->GetUID(), false, 0, uid) > 0) continue;
            // The strongest is asked for again, this time with the owner passed in, so it need not
            // be the one found above. It must be an enemy of the owner, or nothing is handed over.
            TFaction* gainer = table->GetStrongestFaction(0, uid, false, o, 0);
            if (gainer && !o->IsEnemy(gainer)) gainer = nullptr;
            if (!gainer) {
                HostLog({"Region", uid, HostRegionName(uid),
                         "While retrieving gaining faction: erroneous logic"},
                        false, 2);
                continue;
            }
            TRegionCmns::TTransferOptions opt;
            opt.Value = Day;
            table->TransfertStruc(gainer, uid, opt);
        }
        ProcessMessages();
        HostLog({"Ending Check Structure Owner"}, false, 0);
        return true;
    });
}

// A stack razes enemy structures that no stack of the owner's side protects. It needs a leader fit
// for it, or no leader at all, and at least one pillaging unit. Each structure razed updates the
// region's record at once, so the next stack finds only what is left.
bool THost::CheckPillagers() {
    std::string context;
    return HostPhaseGuard("THost.CheckPillagers", context, [&]() {
        HostLog({"Starting CheckPillagers"}, false, 0);
        TRegionCmns* table = Game->RegionCmns.get();
        std::vector<TFaction*> present;
        std::vector<TGroup*> groups;
        TPhaseRelations relations(*Game->Factions);
        for (const int32_t uid : table ? regionsWithGroups(*table, true) : std::vector<int32_t>{}) {
            TRegionCmn* common = table->Get(uid);
            factionsOfGroups(*common, present);
            if (!enemyOwnsAStructure(*common, present, relations)) {
                // Only what looking at the stacks leaves behind: each one's
                // commander is found now if it is not known.
                for (int32_t i = 0; i < common->Groups.Count(); ++i)
                    if (TGroup* g = common->Groups.Get(i); g->Posture != 2 && g->GetFaction())
                        g->GetLeader();
                continue;
            }
            // The stacks are copied out because the region's record is updated inside the walk,
            // after each structure razed. The walk then does not hang on the record's own list.
            groups.clear();
            for (int32_t i = 0; i < common->Groups.Count(); ++i)
                groups.push_back(common->Groups.Get(i));
            for (TGroup* g : groups) {
                if (g->Posture == 2) continue;
                TFaction* gf = g->GetFaction();
                if (!gf) continue;
                // A stack under a leader pillages only if the leader's model has a raider or a
                // skirmisher role; a leader without a model counts as unfit. A stack with no
                // leader is not held back here.
                if (const TSubUnit* leader = g->GetLeader()) {
                    const TModel* m = leader->GetModel();
                    if (!m || (m->AIRole_Raider == 0 && m->AIRole_Skirmisher == 0)) continue;
                }
                for (int32_t si = static_cast<int32_t>(common->Structures.size()) - 1; si >= 0;
                     --si) {
                    // The size is read again because razing a structure may have shortened the
                    // list by more than one. If it went from 5 to 3 while index 4 was handled,
                    // index 3 is skipped and the walk goes on at 2.
                    if (si >= static_cast<int32_t>(common->Structures.size())) continue;
                    TStructure* s = common->Structures[static_cast<size_t>(si)];
                    TFaction* owner = s->Faction;
                    if (!owner || !s->CanBeRazed() || !gf->IsEnemy(owner)) continue;
                    // Lone leaders on the owner's side do not protect a structure, any other
                    // friendly group here does.
                    if (table->GetFriendlyGroupsNb(0, owner->GetUID(), false,
                                                   TRegionCmns::SkipLoneLeaders, uid) > 0)
                        continue;
                    context = std::to_string(g->UID) + " " + g->GetName() + " " +
                              std::to_string(s->UID) + " " + s->Name;
                    // One pillaging unit is enough, and the loop ends with it, so the stocks are
                    // burnt once for a structure and not once for each unit.
                    bool done = false;
                    for (int32_t u = 0; u < g->Count() && !done; ++u) {
                        TUnit* unit = g->Get(u);
                        if (!unit->IsPillager()) continue;
                        // In this supply mode the stocks burn along with the structure. Without a
                        // main structure in the region the unit is passed over, and the structure
                        // then stands.
                        if (Settings().rulSupply == 2) {
                            const TStructure* main = table->GetMainStructure(uid);
                            if (!main) continue;
                            // The event is made before the stocks are cut, because it works out
                            // its figures from them: of 50 supply it reports 45 burnt, and 5 are
                            // left. Razing a second structure burns nine tenths of that rest.
                            gf->Events.MakeSupplyBurnedEvent(main->Name,
                                                             common->SupplyStock * 9 / 10,
                                                             common->AmmoStock * 9 / 10, uid);
                            common->SetSupplyStock(common->SupplyStock / 10);
                            common->SetAmmoStock(common->AmmoStock / 10);
                            common->SetPowerStock(common->PowerStock / 10);
                        }
                        done = true;
                    }
                    if (!done) continue;
                    // Both sides get the event, and both before the removal, since it takes the
                    // structure's name.
                    gf->Events.MakeStrucDestroyedEvent(uid, g->GetName(), Day, s->Name);
                    owner->Events.MakeStrucDestroyedEvent(uid, g->GetName(), Day, s->Name);
                    if (TRegion* holder = s->GetRegion()) holder->RemoveStructure(s);
                    table->Update(uid, TRegionCmns::UpdOther);
                }
            }
        }
        ProcessMessages();
        HostLog({"Ending CheckPillagers"}, false, 0);
        return true;
    });
}

// ---------------------------------------------------------------------------
// Fleets and cohesion

bool THost::CheckFleets() {
    return HostPhaseGuard("THost.CheckFleets", "", [&]() {
        HostLog({"Starting CheckFleets"}, false, 0);
        // A fleet is put out only where a structure stands: the regions
        // the table holds both in are enough.
        TRegionCmns* table = Game->RegionCmns.get();
        const std::vector<std::vector<int32_t>> holding =
            table ? factionRegionsHolding(*table, *Game->Factions, THolding::GroupsBesideStructures)
                  : std::vector<std::vector<int32_t>>();
        // Without the table there is no list of regions, and nothing is done.
        for (int32_t i = 0; table && i < Game->Factions->Count(); ++i) {
            TFaction* f = Game->Factions->Get(i);
            for (const int32_t uid : holding[static_cast<size_t>(i)]) {
                // The list only tells where the faction had groups beside a structure when the
                // record was assembled. The faction's own region is asked again, because putting
                // out a fleet may have emptied it since.
                if (TRegion* r = f->Regions.Find(uid); r && r->Groups.Count() > 0)
                    r->CheckEjectFleets(true);
            }
        }
        ProcessMessages();
        HostLog({"Ending CheckFleets"}, false, 0);
        return true;
    });
}

// Goes through each stack twice. The first walk raises the cohesion of elements in supplied units
// and notes which units are still being raised; the second completes those units. A completed unit
// either joins the stack for good or is turned into replacements, which can leave the stack
// without units and end it.
bool THost::UpdateDailyCohesion() {
    return HostPhaseGuard("THost.UpdateDailyCohesion", "", [&]() {
        HostLog({"Starting UpdateDailyCohesion"}, true, 0);
        const bool lastDay = Day == DaysPerTurn();
        // The maxima worked out in the unit being walked, by model, faction
        // and experience level: within one unit an element's maximum reads
        // nothing else, and setting an element's cohesion changes none of
        // it. Rebuilt for every unit of every day.
        struct TKindMax {
            int32_t ModelUID, FactionUID, XPLevel, Value;
        };
        std::vector<TKindMax> maxima;
        // The daily gains worked out in the unit being walked: what a gain
        // reads of an element is its model's, its faction's, its
        // experience's and its raising flag, so within one unit's walk
        // elements alike gain alike. Rebuilt with the maxima.
        struct TRegainKind {
            int32_t ModelUID, FactionUID, XPLevel;
            bool Building;
            int32_t Max;
            double Value;
        };
        std::vector<TRegainKind> regains;
        // Per unit of the stack, what the cohesion walk learnt of its
        // raising: 1 an element is being raised, 0 none, -1 not walked. The
        // raising check then reads the elements of walked units only when
        // one is raised: a day's walk over every element costs its memory
        // traffic, and doing it twice doubles it.
        std::vector<int8_t> raisedOf;
        // The theater of each region met this day, looked up once: the map's
        // theaters are definitions no phase changes.
        const TRegionDefs& map = RegionDefs();
        std::vector<const TArea*> theaterOf(static_cast<size_t>(std::max(0, map.Count())));
        std::vector<bool> theaterKnown(theaterOf.size());
        const auto theaterOfRegion = [&](int32_t region) -> const TArea* {
            // A region outside the map has no place in the two lists and is looked up each time.
            if (region < 0 || static_cast<size_t>(region) >= theaterOf.size())
                return Theaters().GetTheaterOfRegion(region);
            const size_t at = static_cast<size_t>(region);
            // Known is kept apart from the answer, because a region may have no theater: a null
            // answer is remembered too and not looked up again.
            if (!theaterKnown[at]) {
                theaterOf[at] = Theaters().GetTheaterOfRegion(region);
                theaterKnown[at] = true;
            }
            return theaterOf[at];
        };
        // The morale efficiency of the faction whose stacks are walked,
        // taken once for a run of its stacks: storing an element's cohesion
        // changes no faction's stocks, and what else a visit may change (a
        // raising completed) drops it, so that the next stack takes it anew.
        const TFaction* moraleOf = nullptr;
        int32_t morale = 100;
        const auto stackFacts = [&](TGroup& g) {
            const TFaction* owner = g.GetFaction();
            // Taken anew only when the owner changes or when the remembered one was dropped after
            // a completion. Stacks of one faction follow each other, so this is mostly once a
            // faction.
            if (owner && owner != moraleOf) {
                morale = owner->GetMoraleEfficiency();
                moraleOf = owner;
            }
            return TSubUnit::StackCohesionFacts(g, theaterOfRegion(g.StartSubSpace), morale);
        };
        for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
            TFaction* f = Game->Factions->Get(fi);
            // The stacks are walked by place, from the last, while the list
            // is as the walk found it; before a visit may change it (a raised
            // unit completes) the UIDs of the stacks still to walk are taken,
            // and the walk goes on by UID (GroupOfLastFirstEntry).
            const size_t count = static_cast<size_t>(f->GroupCount());
            std::vector<int32_t> uids;
            for (size_t gi = 0; gi < count; ++gi) {
                // The place is counted from the end: with 3 stacks, the walk takes places 2, 1 and
                // 0. This holds only while no stack is added or removed, which is why the walk
                // changes to UIDs once that may happen.
                TGroup* g = uids.empty() ? f->GetGroup(static_cast<int32_t>(count - 1 - gi))
                                         : GroupOfLastFirstEntry(*f, uids, gi);
                if (!g) continue;
                // All units start as not walked. If the cohesion rule is off they stay so, and the
                // second walk reads the elements of every unit itself.
                raisedOf.assign(static_cast<size_t>(g->Count()), -1);
                if (Settings().rulCohesion) {
                    // A moving stack, or one none of whose units is supplied,
                    // neither gains nor ends a raising; the walk below finds
                    // the supplied units without a walk of its own.
                    if (g->IsMoving()) continue;
                    bool supplied = false;
                    FetchUnitsAhead(*g);
                    // The next stack can be named by its place only while the list is unchanged;
                    // once the UIDs are in use, this is left out.
                    if (uids.empty() && gi + 1 < count)
                        if (const TGroup* next = f->GetGroup(static_cast<int32_t>(count - 2 - gi)))
                            FetchUnitsAhead(*next);
                    // Setting an element's cohesion changes none of the facts;
                    // they are taken for a stack with a supplied unit only.
                    std::optional<TStackCohesionFacts> facts;
                    const TFaction* stackFaction = g->GetFaction();
                    // The stack's cohesion abilities as each sub-type and
                    // family of element finds them, gathered once for this
                    // walk (it changes none of what they read), for a stack
                    // that has some. Taken where the first maximum asks
                    // whether the stack has them, so that this is asked as
                    // before.
                    std::optional<TStackMaxCohesion> abilities;
                    bool abilitiesAsked = false;
                    for (int32_t u = 0; u < g->Count(); ++u) {
                        TUnit* unit = g->Get(u);
                        if (u == 0) FetchElementsAhead(*unit);
                        if (u + 1 < g->Count()) FetchElementsAhead(*g->Get(u + 1));
                        // An unsupplied unit gains nothing, and its mark stays at -1. If another
                        // unit of the stack is supplied, the second walk therefore still looks for
                        // elements being raised in this one.
                        if (!unit->IsSupplied()) continue;
                        supplied = true;
                        if (!facts) facts = stackFacts(*g);
                        bool raised = false;
                        maxima.clear();
                        regains.clear();
                        for (int32_t k = 0; k < unit->Count(); ++k) {
                            TSubUnit* e = unit->Get(k);
                            const bool building = e->BuildFlag == 1;
                            raised |= building;
                            const int32_t cohesion = e->GetCohesion(stackFaction);
                            const int32_t level = e->GetXPLevel();
                            auto known =
                                std::find_if(maxima.begin(), maxima.end(), [&](const TKindMax& m) {
                                    return m.ModelUID == e->ModelUID &&
                                           m.FactionUID == e->FactionUID && m.XPLevel == level;
                                });
                            if (known == maxima.end() && !abilitiesAsked && stackFaction &&
                                e->GetModel()) {
                                abilitiesAsked = true;
                                if (g->HasAbility(17)) {
                                    // The facts keep a plain pointer to the object made here, so
                                    // it must stay in place as long as the stack's units are
                                    // walked. Both belong to this one stack and are made anew for
                                    // the next.
                                    abilities.emplace(*g);
                                    facts->Abilities = &*abilities;
                                }
                            }
                            if (known == maxima.end())
                                known = maxima.insert(
                                    maxima.end(),
                                    {e->ModelUID, e->FactionUID, level, e->MaxCohesion(*facts)});
                            const int32_t max = known->Value;
                            // An element at its maximum or above is left alone, so cohesion above
                            // the maximum is not cut down here.
                            if (cohesion >= max) continue;
                            double gain = 0.0;
                            // An element still being raised gains only on the last day. On the
                            // other days its gain is 0.
                            if (!building || lastDay) {
                                auto same = std::find_if(
                                    regains.begin(), regains.end(), [&](const TRegainKind& r) {
                                        return r.ModelUID == e->ModelUID &&
                                               r.FactionUID == e->FactionUID &&
                                               r.XPLevel == level && r.Building == building &&
                                               r.Max == max;
                                    });
                                if (same == regains.end())
                                    same = regains.insert(
                                        regains.end(), {e->ModelUID, e->FactionUID, level, building,
                                                        max, e->GetCohesionRegain(max, &*facts)});
                                // On the last day an element being raised gets the whole turn at
                                // once: with 15 days and a daily gain of 2 it gains 30. Starting
                                // at 50 with a maximum of 60, it then stops at 60.
                                gain = building ? same->Value * DaysPerTurn() : same->Value;
                            }
                            // (A leader's rule reads the stack's facts taken above.)
                            e->SetCohesion(std::min(max, cohesion + RandomRound(gain)), *facts);
                        }
                        raisedOf[static_cast<size_t>(u)] = raised ? 1 : 0;
                    }
                    if (!supplied) continue;
                }
                bool emptied = false;
                // From the last unit down, so that deleting the current one does not shift those
                // still to come.
                for (int32_t u = g->Count() - 1; u >= 0 && !emptied; --u) {
                    TUnit* unit = g->Get(u);
                    const int8_t known = static_cast<size_t>(u) < raisedOf.size()
                                             ? raisedOf[static_cast<size_t>(u)]
                                             : -1;
                    // Known to have no element being raised, so its elements are not read a second
                    // time. A mark of -1, or none at all, means that they must be read.
                    if (known == 0) continue;
                    bool raised = known == 1;
                    for (int32_t k = 0; k < unit->Count() && !raised; ++k)
                        raised |= unit->Get(k)->BuildFlag == 1;
                    if (!raised) continue;
                    // Filled once for the faction, before CompleteBuild can touch the list. Only
                    // the stacks still to come are noted: with 5 stacks and the second one in
                    // hand, entries 2 to 4 get the UIDs at places 2, 1 and 0, and the entries
                    // before them stay at -1.
                    if (uids.empty()) {
                        uids.assign(count, -1);
                        for (size_t k = gi + 1; k < count; ++k)
                            uids[k] = f->GetGroup(static_cast<int32_t>(count - 1 - k))->UID;
                    }
                    // Dropped even if the unit turns out not to be complete, because the call
                    // itself may change what morale is worked out from.
                    moraleOf = nullptr;
                    // The raising goes on: nothing is reported, and the unit is looked at again
                    // the next day.
                    if (!unit->CompleteBuild()) continue;
                    const TUnitDef* def = unit->GetUnitDef();
                    // An ordinary unit stays in its stack. The two events differ only by the
                    // unit's sub-type, 6 being reported as built and the rest as trained, and the
                    // stack is put in posture 1.
                    if (!def || !def->HasAttribute("*RPLWhenBuilt*")) {
                        if (unit->GetSubType() == 6)
                            f->Events.MakeUnitBuiltEvent(unit->GetName(), g->StartSubSpace);
                        else
                            f->Events.MakeUnitTrainedEvent(unit->GetName(), g->StartSubSpace);
                        g->SetPosture(1);
                        continue;
                    }
                    // Each element that has a model adds one replacement to the pool of its nation
                    // and family. A model without a nation tag goes to the pool named CMN.
                    for (int32_t k = 0; k < unit->Count(); ++k)
                        if (const TModel* m = unit->Get(k)->GetModel())
                            f->ChangeRemplNumber(m->NationTag.empty() ? "CMN" : m->NationTag,
                                                 m->Family, true, 1);
                    // Made before the unit is deleted, because it takes the unit's name and its
                    // number of elements.
                    f->Events.MakeTextEvent("strUnitConvertRPL", g->StartSubSpace, 3,
                                            std::to_string(unit->Count()),
                                            HostRegionName(g->StartSubSpace), unit->GetName(), "");
                    g->DeleteUnit(unit, false);
                    // The stack has lost its last unit and is removed. The flag then ends the loop
                    // before its condition can lead to another read of the stack.
                    if (g->Count() == 0) {
                        TGroup* empty = g;
                        f->KillGroup(empty, false);
                        emptied = true;
                    } else {
                        g->Update(4);
                        // The update sorts the units again: what was learnt
                        // by index no longer holds.
                        raisedOf.clear();
                    }
                }
            }
        }
        ProcessMessages();
        HostLog({"Ending UpdateDailyCohesion"}, false, 0);
        return true;
    });
}

// ---------------------------------------------------------------------------
// Orders that end a stack

bool THost::CheckSpecOrdersByStep() {
    std::string context;
    int32_t step = 0;
    return HostPhaseGuard("THost.CheckSpecOrdersByStep", context, [&]() {
        HostLog({"Starting CheckSpecOrdersByStep"}, false, 0);
        TRegionCmns* table = Game->RegionCmns.get();
        const int32_t turn = Game->Turn;
        // Looks at disbanding, then surrender, then unloading. Each order is first dropped if the
        // stack may no longer use it. Disbanding and surrender end the visit, since the stack is
        // gone after them.
        const auto visit = [&](TFaction* f, TGroup* g) {
            // Only the three orders below act here.
            if (!carriesEndingOrder(*g)) return;
            context += " ExportStep: ";
            const int32_t region = g->StartSubSpace;
            TRegion* r = f->Regions.Fetch(region, true);
            step = 10;
            if (g->HasSpecOrder(soDisband) && !g->CanUseSpecOrder(soDisband))
                DropSpecOrder(*g, soDisband);
            if (g->HasSpecOrder(soDisband)) {
                context += "10";
                // The roll is made again each day, and the stack goes once the day has reached it.
                // With 15 days and a roll of 9, it stays on day 8 and would go on day 9. Until
                // then the order is kept, and the other two are not looked at.
                if (Day < Dice(std::max(1, DaysPerTurn()))) return;
                // The siege, the control and the political cost are taken here, while the stack
                // still exists as it was. The payment and the refund below both work from these
                // values.
                const int32_t allied = r ? r->GetAlliedControl() : 0;
                const bool besieged = g->IsBesieged();
                const TAssets pol = g->GetPoliticalCost();
                // From economy mode 2 up, disbanding is free of political cost for a stack that is
                // not besieged and stands where allied control is at least 51. Under the simpler
                // modes it always costs.
                const bool pays = Settings().rulEconomyMode <= 1 || besieged || allied < 51;
                if (pays) {
                    f->SetVP(SaturatingAdd(f->GetVP(), -pol.VP));
                    f->SetMorale(SaturatingAdd(f->GetMorale(), -pol.Morale));
                    f->History.SetOverTurnsData(1062, turn, false, -pol.VP);
                    f->History.SetOverTurnsData(1307, turn, false, -pol.Morale);
                }
                DropSpecOrder(*g, soDisband);
                for (int32_t u = 0; u < g->Count(); ++u) {
                    TUnit* unit = g->Get(u);
                    // The first test that fits decides: a unit of model type 2 is reported as
                    // scuttled even if it has a leader. The last case is left for units with
                    // troops of sub-type 4.
                    if (unit->GetModelType() == 2)
                        f->Events.MakeShipsScuttledEvent(unit->GetName(), region);
                    else if (unit->HasLeader())
                        f->Events.MakeGeneralDismissedEvent(unit->GetName(), region);
                    else if (unit->CountTroopsOfSubTypes(TByteSet().set(4)) == 0)
                        f->Events.MakeUnitDisbandedEvent(unit->GetName(), region);
                    else
                        f->Events.MakeGunsSpikedEvent(unit->GetName(), region);
                }
                // Only a stack in a structure or a port, not besieged and with allied control of
                // at least 51, gets something back. A quarter of the war supplies and money and
                // three quarters of the conscripts return. Halves go to the even number: 10 war
                // supplies give 2.5 and so 2, and 14 give 3.5 and so 4.
                if ((g->InStructure == 1 || g->IsInPort()) && !besieged && allied >= 51) {
                    const TAssets cost = g->GetBuildCost();
                    f->SetWSU(SaturatingAdd(f->GetWSU(), RoundHalfEven(cost.WarSupply * 0.25)));
                    f->SetConscripts(
                        SaturatingAdd(f->GetConscripts(), RoundHalfEven(cost.Conscript * 0.75)));
                    f->SetMoney(SaturatingAdd(f->GetMoney(), RoundHalfEven(cost.Money * 0.25)));
                    HostLog({"Faction", f->GetName(), "Group", g->GetName(),
                             "disbanded under cover, refund: war supplies",
                             RoundHalfEven(cost.WarSupply * 0.25), "conscripts",
                             RoundHalfEven(cost.Conscript * 0.75), "money",
                             RoundHalfEven(cost.Money * 0.25)},
                            false, 0);
                }
                // Comes last, because the events, the refund and the log all read the stack.
                f->KillGroup(g, false);
                return;
            }
            step = 20;
            if (g->HasSpecOrder(soSurrender) && !g->CanUseSpecOrder(soSurrender))
                DropSpecOrder(*g, soSurrender);
            if (g->HasSpecOrder(soSurrender)) {
                context += "20";
                const TAssets pol = g->GetPoliticalCost();
                f->SetVP(SaturatingAdd(f->GetVP(), -pol.VP));
                f->SetMorale(SaturatingAdd(f->GetMorale(), -pol.Morale));
                std::vector<TGroup*> besiegers, defenders;
                std::vector<TFaction*> receivers;
                // Each besieging faction is listed once, however many stacks it has here. Without
                // the table or without a siege the list stays empty: the stack still surrenders
                // and its faction still pays, but no one gains.
                if (table && table->GetSiegeGroups(region, besiegers, defenders))
                    for (TGroup* b : besiegers)
                        if (TFaction* bf = b->GetFaction();
                            bf &&
                            std::find(receivers.begin(), receivers.end(), bf) == receivers.end())
                            receivers.push_back(bf);
                for (int32_t u = 0; u < g->Count(); ++u) {
                    f->Events.MakeSurrenderEvent(g->Get(u)->GetName(), region);
                    for (TFaction* rf : receivers)
                        rf->Events.MakeAcceptSurrenderEvent(g->Get(u)->GetName(), region);
                }
                // The gain is not shared out: with a cost of 5 victory points and two besieging
                // factions, each of them gets 5, while the surrendering faction loses 5 once.
                for (TFaction* rf : receivers) {
                    rf->SetVP(SaturatingAdd(rf->GetVP(), pol.VP));
                    rf->SetMorale(SaturatingAdd(rf->GetMorale(), pol.Morale));
                    rf->History.SetOverTurnsData(1062, turn, false, pol.VP);
                    rf->History.SetOverTurnsData(1307, turn, false, pol.Morale);
                    rf->Events.MakeAcceptSurrenderAssetsEvent(region, pol.VP, pol.Morale);
                }
                f->KillGroup(g, false);
                return;
            }
            step = 30;
            if (g->HasSpecOrder(soUnload) && !g->CanUseSpecOrder(soUnload))
                DropSpecOrder(*g, soUnload);
            if (g->HasSpecOrder(soUnload)) {
                context += "30";
                TIntList adj;
                RegionDefs().GetAdjLandRegionsList(region, adj, false);
                // The target is not a land region next to the fleet, so nothing is unloaded. The
                // order and the target are both kept, and the next day tries again.
                if (adj.IndexOf(g->RedeployRegion) < 0) return;
                DropSpecOrder(*g, soUnload);
                // The land units become a stack of their own, which is linked to the fleet and
                // sent to the target. Without such a stack only the order and the target are
                // cleared.
                if (TGroup* land = g->SplitLandFromNav(HostChannel)) {
                    g->MakeLinking(land);
                    land->EndGameSpace = -1;
                    land->SetDestination(g->RedeployRegion);
                }
                g->RedeployRegion = -1;
            }
        };
        // Every stack is looked at every day: an order that ends a stack
        // may be given at any time (a script, a merge, a split), so no day
        // can rely on what the day before found. A faction none of whose
        // stacks carries one now has nothing for the walk to do.
        for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
            TFaction* f = Game->Factions->Get(fi);
            bool any = false;
            // Only looks for the first stack with such an order. The walk that may remove stacks
            // starts after this one is over, so the list cannot change under the index.
            for (int32_t i = 0; i < f->GroupCount() && !any; ++i)
                any = carriesEndingOrder(*f->GetGroup(i));
            if (any) ForEachFactionGroupLastFirst(f, context, visit);
        }
        ProcessMessages();
        HostLog({"Ending CheckSpecOrders"}, false, 0);
        return true;
    });
}

// ---------------------------------------------------------------------------
// Air reconnaissance

bool THost::CheckAirRecons() {
    // A single day of the turn is given to reconnaissance. On other days, or with the air rules
    // off, nothing is done and the levels already reached stay.
    if (Settings().rulAirRules <= 0 || Day != AirReconDay) return true;
    std::string context = "ExportStep: 10000";
    return HostPhaseGuard("THost.CheckAirRecons", context, [&]() {
        const TSettings& s = Settings();
        if (s.Verbosity_Air) HostLog({"Starting Air Recons at day", Day}, false, 0);
        HostLog({"Starting CheckAirRecons"}, false, 0);
        TRegionCmns* table = Game->RegionCmns.get();
        if (!table) return true;
        // Must come before the common records are read, because the walk below finds its regions
        // through their lists of air factions.
        if (Game->AirModule) Game->AirModule->CalcAirFactionsList();
        // What was seen by the last reconnaissance is wiped for every faction first, so that the
        // levels after this phase come from today alone.
        for (int32_t i = 0; i < Game->Factions->Count(); ++i) {
            TFaction* f = Game->Factions->Get(i);
            for (int32_t ri = 0; ri < f->Regions.Count(); ++ri)
                f->Regions.Get(ri)->SetReconLevel(0);
        }
        context = "ExportStep: 20000";
        TRandomBag regions;
        for (int32_t r = 0; r < table->Count(); ++r) {
            const TRegionCmn* c = table->Get(r);
            if (!c || c->AirFactions.empty()) continue;
            const int32_t planes = table->GetNumOfSubUnitsFamilies(airFamilies(), r, 4, nullptr);
            // The weight grows with the planes, one for every three: 10 planes weigh 3. It is
            // never below 1, so a region with one or two planes still gets its turn.
            regions.Add(r, std::max(1, planes / 3), true);
        }
        while (regions.Count() > 0) {
            const int32_t uid = regions.Draw(true, false);
            context = "ExportStep: " + std::to_string(uid);
            const TRegionCmn* c = table->Get(uid);
            TRandomPntBag factions;
            for (TFaction* f : c->AirFactions) factions.Add(f, 1, false);
            // Within the region every air faction has the same weight, and the order in which they
            // fly is drawn. That order matters, as an earlier battle can change the planes a later
            // faction has to meet.
            while (factions.Count() > 0) {
                TFaction* f = factions.DrawAs<TFaction>(true, false);
                if (!f) break;
                if (s.Verbosity_Air)
                    HostLog({"Faction Pick:", f->GetName(), "in region", uid, "picked."}, false, 0);
                TRegion* origin = f->Regions.Fetch(uid, true);
                TRegion* target = nullptr;
                std::vector<TSubUnit*> planes;
                // A target is looked for with 3 steps first. If there is none, or no planes can go
                // to it, the search is repeated with 1 step. The loop ends early only when both a
                // target and planes are found.
                for (const int32_t steps : {3, 1}) {
                    target = origin->PickAirReconTarget(Game->Turn, steps);
                    if (!target) continue;
                    origin->GetAirReconPlanes(target->UID, planes);
                    if (!planes.empty()) break;
                }
                if (!target || planes.empty()) continue;
                int32_t strength = 0;
                for (const TSubUnit* p : planes) strength += p->AirCombat();
                // Depends on the way from origin to target, and is charged to each plane further
                // down.
                const int32_t cost = origin->GetAirReconCost(target->UID);
                std::vector<TSubUnit*> counter;
                TIntList around;
                RegionDefs().GetRegionsList(target->UID, around, 2, true, nullptr);
                int32_t counterTotal = 0;
                // Enemy planes are gathered region by region until they pass twice the strength of
                // the flight: with a strength of 10 the search goes on up to 20 and ends at 21. A
                // region once begun is gone through to its last faction, so the total can end
                // higher.
                for (int32_t i = 0; i < around.Count() && counterTotal <= 2 * strength; ++i) {
                    const TRegionCmn* ac = table->Get(around.Items(i));
                    if (!ac) continue;
                    for (TFaction* e : ac->AirFactions)
                        if (f->IsEnemy(e))
                            if (TRegion* er = e->Regions.Fetch(around.Items(i), false))
                                counterTotal += er->AddAirCounterPlanes(counter, strength);
                }
                const TRegionDef* targetDef = RegionDefs().Get(target->UID);
                if (!counter.empty() && Game->AirModule) {
                    if (targetDef)
                        FrontService().SpawnMapParticle(reconFightMarkDef, reconMarkDepth,
                                                        targetDef->X, targetDef->Y, -50, -26);
                    Game->AirModule->MakeAirBattle(target->UID, Game->Turn, 0, counter, planes,
                                                   Day);
                }
                // The battle was given this list, and with no plane left in it there is no one to
                // bring back a report.
                if (planes.empty()) continue;
                int32_t points = 0;
                for (TSubUnit* p : planes) {
                    // Paid by every plane that got through, before it is known whether anything
                    // was seen. With a rate of 5 and a cost of 3, a plane at 40 goes to 25;
                    // cohesion stops at 0.
                    p->SetCohesion(
                        std::max(0, p->GetCohesion() - s.airCohCostPerMissionCost * cost));
                    points += p->GetReconValue();
                }
                // The threshold is held to at least 1, so the die has a side to fall on.
                const int32_t roll = Dice(std::max(1, s.airReconFirstThreshold));
                const std::string day = std::to_string(Day);
                std::string targetName, originName;
                target->GetName(targetName);
                origin->GetName(originName);
                if (points < roll) {
                    f->Events.MakeTextEvent("strAirRecoFail", target->UID, 1, day, targetName,
                                            originName, "");
                } else {
                    // The same roll decides both grades. With a roll of 6 and a second threshold
                    // of 10, 5 points fail, 6 to 15 are a plain success, and 16 or more a major
                    // one.
                    const bool major = points >= roll + s.airReconModSecThreshold;
                    // The flying faction's own record of the target gets the level, and the flag
                    // lets it be created if the faction had none. The target found above is used
                    // only for its place and name.
                    TRegion* seen = f->Regions.Fetch(target->UID, true);
                    seen->SetReconLevel(major ? 2 : 1);
                    seen->LastAirReconKey = Game->Turn;
                    f->Events.MakeTextEvent(major ? "strAirRecoMajorSuccess" : "strAirRecoSuccess",
                                            target->UID, 1, day, targetName, originName, "");
                    if (targetDef)
                        FrontService().SpawnMapParticle(reconSeenMarkDef, reconMarkDepth,
                                                        targetDef->X, targetDef->Y, 26, 50);
                }
            }
        }
        ProcessMessages();
        HostLog({"Ending CheckAirRecons"}, false, 0);
        return true;
    });
}
