/*
 * Keeps one shared record per region and the table that holds them. A record has lasting data of
 * its own, such as population, stocks and dynamic graphics, which is saved and read as a tagged
 * block, and lists assembled from the factions' own region records, which are thrown away and
 * rebuilt by the updates. The assembled structures and groups decide the owner, which borders,
 * lanes and legitimate ownership then build on. Single updates can be deferred and merged, while
 * BaseUpdates rebuilds the whole table in a fixed order of phases.
 */
#include "world/URegionCommon.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UStrucDef.h"
#include "platform/Text.h"
#include "platform/TextWriter.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionDef.h"
#include "world/URegionMapFacts.h"
#include "world/UStructures.h"

namespace {

// The first and last line of a saved block. UnSerialize refuses a block whose tags differ, so a
// change here makes existing saves unreadable.
constexpr const char* BlockStart = "{GlobalRegionData}";
constexpr const char* BlockEnd = "{/GlobalRegionData}";
// Ends each dynamic graphic within the single line that holds them all.
constexpr char SectionSign = '\xA7';

int32_t tolerantInt(const std::string& text) {
    return StrToIntSafe(text, true, 0);
}

// Joins without a closing bar: 3, 0, 5 gives "3|0|5", and no values give an empty text.
// readSupplyFlow counts the bars, so an additional one would make it refuse the line.
std::string joinInts(const int32_t* values, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        if (i) out += '|';
        out += std::to_string(values[i]);
    }
    return out;
}

// Chooses a faction's record of a region for the updates: the player's
// faction and playable majors have one for every region; the others only
// where they have one.
bool wantsEveryRegion(const TFaction* faction, const TGameSim* game) {
    if (game && game->PlayerFaction == faction) return true;
    return faction->GetKind() == 0 && faction->IsPlayable();
}

// Adds one faction's part to a region: its groups, its structures and one entry with its standing.
// The groups and structures stay the property of the faction's record and are only pointed to, so
// the lists must be rebuilt after that record gains or loses one. The entry's numbers are copies
// taken now and do not follow later changes.
void buildEntry(TRegionCmn& common, TFaction* faction, TRegion& record) {
    for (int32_t i = 0; i < record.Groups.Count(); ++i) common.Groups.Add(record.Groups.Get(i));
    for (const auto& s : record.Structures.Items()) common.Structures.push_back(s.get());
    std::unique_ptr<TRegionInfos> info;
    // An entry given back by clearAssembled is used again before a new one is made; it is reset to
    // defaults so that nothing of its former region or faction remains.
    if (common.Table && !common.Table->SpareInfos.empty()) {
        info = std::move(common.Table->SpareInfos.back());
        common.Table->SpareInfos.pop_back();
        *info = TRegionInfos{};
    } else {
        // While this scope lasts, allocations come from the table's pool. It closes with the
        // branch, so only the entry itself is made inside it.
        const TPoolScope pooled(common.Table ? common.Table->InfoPool.Get() : nullptr);
        info = std::make_unique<TRegionInfos>();
    }
    info->Region = &common;
    info->RegionUID = record.UID;
    info->Faction = faction;
    info->Control = record.Control;
    info->HasDecision = faction->HasRgnDecisionAct(record.UID) ? 1 : 0;
    info->Loyalty = record.GetLoyalty();
    info->ColonialPen = record.ColonialPen;
    info->ColStatus = record.ColStatus;
    common.ControlList.push_back(std::move(info));
}

// Empties the assembled part of a record. The entries go to the table's spares instead of being
// freed, so a pointer to one must not be kept across an update: it may soon describe another
// region. Without a table they are freed.
void clearAssembled(TRegionCmn& common) {
    common.Groups.Clear();
    common.Structures.clear();
    if (common.Table)
        for (auto& info : common.ControlList) common.Table->SpareInfos.push_back(std::move(info));
    common.ControlList.clear();
}

}  // namespace

// ---------------------------------------------------------------------------
// TRegionInfos

int32_t TRegionInfos::GetDetectLand() {
    // Worked out on the first request and then kept, with -1 meaning not asked yet. The value
    // lasts until the region's entries are rebuilt. Without a faction or a record it stays -1 and
    // is tried again next time.
    if (DetectLand == -1 && Faction)
        if (TRegion* r = Faction->Regions.Fetch(RegionUID, true))
            DetectLand = r->GetDetectValue(0, true);
    return DetectLand;
}

int32_t TRegionInfos::GetDetectSea() {
    // Kept in the same way as the land value, but asks the record for value 2 instead of 0.
    if (DetectSea == -1 && Faction)
        if (TRegion* r = Faction->Regions.Fetch(RegionUID, true))
            DetectSea = r->GetDetectValue(2, true);
    return DetectSea;
}

int32_t TRegionInfos::GetSupplyUsers() {
    // Counting goes through all of the region's groups, so the count is kept like the detection
    // values above.
    if (SupplyUsers == -1 && Region && Faction)
        SupplyUsers = Region->GetSupplyUsers(Faction->GetUID());
    return SupplyUsers;
}

// ---------------------------------------------------------------------------
// TRegionCmn: construction and access

TRegionCmn::TRegionCmn(int32_t uid, TRegionCmns* table) : Table(table) {
    // The UID is set first, since the definition and the terrain are looked up by it. A UID
    // without a definition leaves the name empty.
    UID = uid;
    SetDevLevel(Settings().civDefaultLevel);
    if (const TRegionDef* def = RegionDefs().At(uid)) Name = def->Name;
    // The map's terrain seam reads the records of the game in play: one
    // made or dropped (a game loaded, freed or swapped back) may change
    // what it answers.
    TerrainOverridesChanged();
}

TRegionCmn::~TRegionCmn() {
    TerrainOverridesChanged();
}

TRegionDef* TRegionCmn::GetRegionDef() const {
    return RegionDefs().Get(UID);
}

// A group UID is taken to be unique within the region, so the search stops at the first match. The
// faction is a check on that match and not part of the key: a group of another faction gives null
// and an error in the log.
TGroup* TRegionCmn::GetGroupByUID(int32_t factionUID, int32_t groupUID) const {
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        TGroup* g = Groups.Get(i);
        if (g->UID != groupUID) continue;
        const TFaction* f = g->GetFaction();
        if (f && f->GetUID() == factionUID) return g;
        // Two groups of one UID come from a damaged save: an error, not a
        // stop.
        AddToLog({"TRegionCmn.GetGroupByUID", "Wrong faction reference in region (UID):", UID,
                  "Faction (UID):", factionUID, "Group (UID/Name):", g->UID, g->GetName()},
                 lsError, loPadFirst, MainChannel);
        return nullptr;
    }
    return nullptr;
}

int32_t TRegionCmn::GetSupplyUsers(int32_t factionUID) const {
    // The units that use general supply.
    int32_t n = 0;
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        const TGroup* g = Groups.Get(i);
        // A group whose faction is not resolved counts for nobody.
        if (!g->GetFaction() || g->GetFaction()->GetUID() != factionUID) continue;
        for (int32_t u = 0; u < g->Count(); ++u)
            if (g->Get(u)->GetTotalSupUsage(0) > 0) ++n;
    }
    return n;
}

// True when no structure here is of the sorts tested below, so an empty region gives true. Among
// exclusive structures a harbour does not count, while farms and mines count even when they are
// not exclusive.
bool TRegionCmn::HasNoMapStructure() const {
    for (const TStructure* s : Structures) {
        if (s->IsExclusive() && !s->IsHarbor()) return false;
        if (s->IsAgricultural() || s->IsMine()) return false;
    }
    return true;
}

// The last graphic that names a terrain wins, and -1 means that it names none. Terrains 4, 7, -1
// give 7. This is why the order of the graphics must survive saving and loading.
int32_t TRegionCmn::GetTerrainOverride() const {
    for (auto it = DynTerrains.rbegin(); it != DynTerrains.rend(); ++it)
        if (*it != -1) return *it;
    return -1;
}

// ---------------------------------------------------------------------------
// Setters and getters

void TRegionCmn::SetLoyalty(int32_t v) {
    // -1 is an allowed value below the usual range of 0 to 100, so the lower bound is not 0.
    Loyalty = Clamp(v, -1, 100);
}

int32_t TRegionCmn::GetLoyalty() {
    // The getter clamps and writes back because the readers of a saved block store Loyalty
    // directly, past the setter.
    Loyalty = Clamp(Loyalty, -1, 100);
    return Loyalty;
}

// Sets development from a level of 0 to 3: level 2 gives 60, and a level out of range takes the
// nearest, so 7 gives 80. GetDevelopmentLevel reads its limits from the settings, so it gives the
// same level back only where they fit these values.
void TRegionCmn::SetDevLevel(int32_t level) {
    static constexpr int32_t values[4] = {10, 35, 60, 80};
    Development = values[Clamp(level, 0, 3)];
}

// Values beyond the range are cut, not refused: 130 becomes 100 and -5 becomes 0. The three
// setters below work alike.
void TRegionCmn::SetDevelopment(int32_t v) {
    if (v != Development) Development = Clamp(v, 0, 100);
}

void TRegionCmn::SetMilitancy(int32_t v) {
    if (v != Militancy) Militancy = Clamp(v, 0, 100);
}

void TRegionCmn::SetContentment(int32_t v) {
    if (v != Contentment) Contentment = Clamp(v, 0, 100);
}

void TRegionCmn::SetEducation(int32_t v) {
    if (v != Education) Education = Clamp(v, 0, 100);
}

// In social modes above 1 the total is derived from the six classes and stored again at each call.
// Code that changes a class therefore calls this just to refresh Population. In the other modes
// the stored number is the truth and the classes are not read.
int32_t TRegionCmn::GetPopulation() {
    if (Settings().rulSocialMode > 1)
        Population = Saturate32(static_cast<int64_t>(PopAristos) + PopUpper + PopMiddle +
                                PopWorkers + PopPeasants + PopServiles);
    return Population;
}

int32_t TRegionCmn::GetDevelopmentLevel() const {
    // The limits are tested from the highest down, and reaching a limit is enough. With limits of
    // 25, 50 and 75, development 50 gives level 2 and 49 gives level 1.
    const TSettings& s = Settings();
    if (Development >= s.devLvlCivilized) return 3;
    if (Development >= s.devLvlDeveloped) return 2;
    if (Development >= s.devLvlCleared) return 1;
    return 0;
}

// ---------------------------------------------------------------------------
// Population

int32_t TRegionCmn::classPerc(int32_t count) {
    // A share in whole percent of the present total, and 0 in an empty region, which avoids the
    // division. Small classes can round to 0: 1 person among 300 is 0.33 and gives 0, which
    // ChgPopClasses treats as a class that cannot be picked.
    const int32_t pop = GetPopulation();
    if (pop <= 0) return 0;
    return RoundHalfEven(static_cast<double>(count) * 100.0 / pop);
}

// Each class counts with a fixed urban percentage: upper in full, servile at a quarter, peasants
// not at all, the rest at 90. With 100 aristocrats, 200 middle and 400 servile people that is 90 +
// 180 + 100 = 370.
int32_t TRegionCmn::GetUrbanPopulation() const {
    const double sum = 90.0 * PopAristos + 100.0 * PopUpper + 90.0 * PopMiddle + 90.0 * PopWorkers +
                       0.0 * PopPeasants + 25.0 * PopServiles;
    return RoundHalfEven(sum / 100.0);
}

int32_t TRegionCmn::GetRuralPopulation() {
    return GetPopulation() - GetUrbanPopulation();
}

void TRegionCmn::ClearPopulation() {
    // The classes are cleared only in the modes where the total is derived from them; in the other
    // modes they keep their numbers.
    if (Settings().rulSocialMode > 1)
        PopAristos = PopUpper = PopMiddle = PopWorkers = PopPeasants = PopServiles = 0;
    Population = 0;
}

// Adds `amount` people to the switched classes, or removes them when it is negative, and returns
// true only if the full amount was placed. On false a part may already have been moved. An empty
// region refuses the change, as there are no shares to go by.
bool TRegionCmn::ChgPopClasses(int32_t amount, bool serviles, bool peasants, bool workers,
                               bool middle, bool upper, bool aristos) {
    if (amount == 0) return true;
    if (GetPopulation() == 0) return false;
    int32_t* fields[6] = {&PopServiles, &PopPeasants, &PopWorkers,
                          &PopMiddle,   &PopUpper,    &PopAristos};
    const bool on[6] = {serviles, peasants, workers, middle, upper, aristos};
    int32_t switched = 0, single = -1;
    // `single` ends as the last switched class, which is of use only when exactly one is switched.
    for (int32_t c = 0; c < 6; ++c)
        if (on[c]) {
            ++switched;
            single = c;
        }
    if (switched == 0) return false;
    // One class alone takes the whole amount without dice. Removing 50 from a class of 30 leaves 0
    // and returns false; the other 20 are not taken elsewhere.
    if (switched == 1) {
        const int64_t v = static_cast<int64_t>(*fields[single]) + amount;
        if (v < 0) {
            *fields[single] = 0;
            GetPopulation();
            return false;
        }
        *fields[single] = Saturate32(v);
        GetPopulation();
        return true;
    }

    // People move one at a time: in each pass every switched class is
    // tried once with a chance equal to its share. Passes that cannot
    // overshoot the amount are drawn together, each class's count of
    // successes being that of the chunk's rolls at the shares of the
    // chunk's start (RandomBinomial); a chunk is kept small against the population so the
    // shares barely move within it.
    int64_t n = amount;
    // Bounds the loop, because a pass may place nobody. An amount of 50 in a population of 2000
    // allows max(500, 2001) = 2001 passes. For a removal the first term is negative, so the
    // population decides.
    int64_t passesLeft =
        std::max(static_cast<int64_t>(amount) * 10, static_cast<int64_t>(GetPopulation()) + 1);
    while (n != 0 && passesLeft > 0) {
        const int64_t pop = GetPopulation();
        // One pass moves at most one person per class, so |n| / switched passes cannot overshoot.
        // With 600 people left, six classes and a population of 5000 the chunk is min(passes, 100,
        // 50) = 50. Near the end the quotient falls to 0 and the single pass below takes over.
        int64_t chunk =
            std::min({passesLeft, (n < 0 ? -n : n) / switched, std::max<int64_t>(1, pop / 100)});
        if (chunk <= 1) {
            // One pass exactly as the rule rolls it.
            bool any = false;
            // The loop stops as soon as n reaches 0, so a pass never takes too many. The classes
            // are tried in a fixed order, servile first. Each share is worked out afresh, so it
            // already reflects the people moved earlier in the same pass where the total is
            // derived.
            for (int32_t c = 0; c < 6 && n < 0; ++c) {
                // An empty class is skipped, which keeps the count from going below 0.
                if (!on[c] || *fields[c] < 1) continue;
                const int32_t perc = classPerc(*fields[c]);
                if (perc > 0) any = true;
                if (Dice(100) <= perc) {
                    --*fields[c];
                    ++n;
                }
            }
            for (int32_t c = 0; c < 6 && n > 0; ++c) {
                if (!on[c]) continue;
                const int32_t perc = classPerc(*fields[c]);
                if (perc > 0) any = true;
                if (Dice(100) <= perc) {
                    *fields[c] = SaturatingAdd(*fields[c], 1);
                    --n;
                }
            }
            --passesLeft;
            GetPopulation();
            // No class can change: every later pass would do nothing.
            if (!any) break;
            continue;
        }
        int32_t perc[6] = {};
        bool any = false;
        for (int32_t c = 0; c < 6; ++c) {
            if (!on[c]) continue;
            perc[c] = classPerc(*fields[c]);
            // An addition needs a class with a share above 0; a removal also needs someone left in
            // it. If there is none the chunk would move nobody, so the work ends.
            if (perc[c] > 0 && (n > 0 || *fields[c] > 0)) any = true;
        }
        if (!any) break;
        for (int32_t c = 0; c < 6; ++c) {
            if (!on[c] || perc[c] <= 0) continue;
            int64_t moved = RandomBinomial(chunk, perc[c]);
            if (n < 0) {
                // The drawn number can exceed what is left in a small class, so it is cut to the
                // class's size and only the people really taken count towards n.
                moved = std::min<int64_t>(moved, *fields[c]);
                *fields[c] = Saturate32(*fields[c] - moved);
                n += moved;
            } else {
                *fields[c] = Saturate32(static_cast<int64_t>(*fields[c]) + moved);
                n -= moved;
            }
        }
        passesLeft -= chunk;
        GetPopulation();
    }
    // False when the passes ran out or no class could change before the amount was used up.
    return n == 0;
}

// Changes the population over all six classes and then shifts the share of one religion and one
// ethnic group to match. A UID of -1 leaves that side alone.
void TRegionCmn::ChgPopulationByShare(int32_t amount, int32_t ethnicUID, int32_t religionUID) {
    // The newcomers' share is of the people actually placed, over the total
    // before the change plus them: an empty region, or one where no class
    // could change, moves no share, and a removal never divides by zero.
    const int64_t before = GetPopulation();
    auto classSum = [this] {
        return int64_t{PopAristos} + PopUpper + PopMiddle + PopWorkers + PopPeasants + PopServiles;
    };
    const int64_t classesBefore = classSum();
    ChgPopClasses(amount, true, true, true, true, true, true);
    // Measured on the classes and not on GetPopulation, because in social modes up to 1 the stored
    // total does not follow the classes. It may be less than `amount` when not everyone could be
    // placed.
    const int64_t placed = classSum() - classesBefore;
    const int64_t denominator = before + placed;
    if (placed == 0 || denominator <= 0) return;
    // With 900 people before and 100 placed, the share is 100 * 100 / 1000 = 10 percent. A removal
    // gives a negative share: 100 taken from 1000 is -10000 / 900, about -11.
    const int32_t p =
        RandomRound(static_cast<double>(placed) * 100.0 / static_cast<double>(denominator));
    // The shares are changed through the table, so a record that stands alone changes only its
    // people.
    if (!Table) return;
    if (religionUID != -1) Table->AddReligionShare(UID, religionUID, p);
    if (ethnicUID != -1) Table->AddEthnicShare(UID, ethnicUID, p);
}

// Averages the six changes by each class's share of the population and adds the result to `field`
// through its setter, which keeps it within 0 to 100. Servile +50 at 40 percent and peasants -20
// at 60 percent give 2000 - 1200 = 800, so 8 points, or 0.08 with `fine`.
void TRegionCmn::chgByClass(int32_t& field, void (TRegionCmn::*setter)(int32_t), int32_t serviles,
                            int32_t peasants, bool fine, int32_t aristos, int32_t upper,
                            int32_t middle, int32_t workers) {
    const double d = fine ? 10000.0 : 100.0;
    const double sum = static_cast<double>(serviles) * GetServilesPerc() +
                       static_cast<double>(peasants) * GetPeasantsPerc() +
                       static_cast<double>(aristos) * GetAristosPerc() +
                       static_cast<double>(upper) * GetUpperPerc() +
                       static_cast<double>(middle) * GetMiddlePerc() +
                       static_cast<double>(workers) * GetWorkersPerc();
    const int32_t delta = RandomRound(sum / d);
    (this->*setter)(SaturatingAdd(field, delta));
}

// Mind the order of the arguments here and in the next two methods: servile and peasants come
// first, then the `fine` switch, then the other classes from the top down.
void TRegionCmn::ChgMilitancyByClass(int32_t serviles, int32_t peasants, bool fine, int32_t aristos,
                                     int32_t upper, int32_t middle, int32_t workers) {
    chgByClass(Militancy, &TRegionCmn::SetMilitancy, serviles, peasants, fine, aristos, upper,
               middle, workers);
}

void TRegionCmn::ChgContentmentByClass(int32_t serviles, int32_t peasants, bool fine,
                                       int32_t aristos, int32_t upper, int32_t middle,
                                       int32_t workers) {
    chgByClass(Contentment, &TRegionCmn::SetContentment, serviles, peasants, fine, aristos, upper,
               middle, workers);
}

void TRegionCmn::ChgEducationByClass(int32_t serviles, int32_t peasants, bool fine, int32_t aristos,
                                     int32_t upper, int32_t middle, int32_t workers) {
    chgByClass(Education, &TRegionCmn::SetEducation, serviles, peasants, fine, aristos, upper,
               middle, workers);
}

namespace {

// Applies a change in proportion to the share one group has in the region. The changes are in
// hundredths of a point: 500 with a share of 40 percent is 500 / 100 * 40 / 100 = 2 points. A
// group without a share here changes nothing.
void chgPopData(TRegionCmn& r, const TDoubleList& shares, int32_t uid, int32_t contentment,
                int32_t militancy, int32_t education) {
    if (!shares.ContainsKey(uid)) return;
    const double s = shares.GetValue(uid);
    // The change is added before the rounding, so that a fraction is left to RandomRound instead
    // of being lost; the setters then limit the result.
    r.SetContentment(RandomRound(contentment / 100.0 * s / 100.0 + r.Contentment));
    r.SetEducation(RandomRound(education / 100.0 * s / 100.0 + r.Education));
    r.SetMilitancy(RandomRound(militancy / 100.0 * s / 100.0 + r.Militancy));
}

}  // namespace

void TRegionCmn::ChgPopDataByEthnic(int32_t ethnicUID, int32_t contentment, int32_t militancy,
                                    int32_t education) {
    chgPopData(*this, EthnicShares, ethnicUID, contentment, militancy, education);
}

void TRegionCmn::ChgPopDataByReligion(int32_t religionUID, int32_t contentment, int32_t militancy,
                                      int32_t education) {
    chgPopData(*this, ReligionShares, religionUID, contentment, militancy, education);
}

// Adds up one place of each structure's list of class needs: 1 for peasants here, 2 and 3 for
// workers and middle class in the next two methods. Structures of all factions count. The sum is
// 64 bits wide and is cut to 32 at the end.
int32_t TRegionCmn::GetPeasantJobs() const {
    int64_t n = 0;
    for (const TStructure* s : Structures) n += s->GetClassNeeds()[1];
    return Saturate32(n);
}

int32_t TRegionCmn::GetWorkerJobs() const {
    int64_t n = 0;
    for (const TStructure* s : Structures) n += s->GetClassNeeds()[2];
    return Saturate32(n);
}

int32_t TRegionCmn::GetMiddleJobs() const {
    int64_t n = 0;
    for (const TStructure* s : Structures) n += s->GetClassNeeds()[3];
    return Saturate32(n);
}

// Asks each structure to allocate its workforce and sums the seven places one by one, so the
// result keeps the order that AllocateWorkforce uses.
std::array<int32_t, 7> TRegionCmn::GetWorkforceTotals() const {
    std::array<int64_t, 7> sums{};
    for (const TStructure* s : Structures) {
        const auto w = s->AllocateWorkforce();
        for (size_t i = 0; i < 7; ++i) sums[i] += w[i];
    }
    std::array<int32_t, 7> out{};
    for (size_t i = 0; i < 7; ++i) out[i] = Saturate32(sums[i]);
    return out;
}

// Adds a part of the middle-class jobs, the city level and the harbour level, the latter two with
// a modifier each. With 200 jobs at 5 percent, a level 6 city with modifier 2 in a capital at 150
// percent, and a level 3 harbour with modifier 0, it is 10 + 12 + 3 = 25. The modifiers count even
// where there is no city or harbour.
int32_t TRegionCmn::GetUpperCapacity(bool capital) const {
    const TSettings& s = Settings();
    const double f = capital ? s.popSocMob_UpCapCityCoeff / 100.0 : 1.0;
    const int32_t city = Table ? Table->GetCityLevel(UID) : 0;
    const int32_t harbor = Table ? Table->GetHarborLevel(UID) : 0;
    return RoundHalfEven(static_cast<double>(GetMiddleJobs()) * s.popSocMob_MidToUpCoeff / 100.0) +
           RoundHalfEven((city + s.popSocMob_UpCityLvlMod) * f) + harbor +
           s.popSocMob_UpHarborLvlMod;
}

// A percentage of normal speed, 100 when the rule is off. The lower limit of 1 keeps the result
// positive when a setting is 0 or less.
int32_t TRegionCmn::GetDevMoveSpeed() const {
    const TSettings& s = Settings();
    if (!s.rulRgnDevMoveSpeed) return 100;
    switch (GetDevelopmentLevel()) {
        case 0:
            return std::max(1, s.devLvlSpeedWild);
        case 1:
            return std::max(1, s.devLvlSpeedCleared);
        case 2:
            return std::max(1, s.devLvlSpeedDeveloped);
        default:
            return std::max(1, s.devLvlSpeedCivilized);
    }
}

// Lowers the region's traffic weight: first by an amount that depends on development, transport,
// forage and depot, then to a kept percentage of the rest. With the traffic rule off the weight is
// simply cleared.
void TRegionCmn::RecoverTraffic() {
    const TSettings& s = Settings();
    if (TrafficWeight < 0) TrafficWeight = 0;
    if (s.rulTraffic == 0) TrafficWeight = 0;
    if (TrafficWeight == 0) return;
    bool moving = false;
    // One moving group of kind 0 is enough to bring in the slower recovery, so the search stops
    // there; groups of other kinds do not hold it back.
    for (int32_t i = 0; i < Groups.Count() && !moving; ++i) {
        const TGroup* g = Groups.Get(i);
        moving = groupfacts::Kind(*g) == 0 && groupfacts::IsMoving(*g);
    }
    int64_t r = 0;
    if (!moving) {
        // With nobody moving the recovery is the same everywhere and takes a weight of up to 65535
        // straight to 0.
        r = 65535;
    } else {
        if (Development >= s.devLvlCivilized)
            r += s.traCivilRecov;
        else if (Development >= s.devLvlDeveloped)
            r += s.traDevelopRecov;
        else if (Development >= s.devLvlCleared)
            r += s.traClearedRecov;
        else
            r += s.traWildRecov;
        // 131 and 132 take the amounts of 3 and 4 plus traDestRailRecov, which may be negative;
        // the sum r is therefore not limited until it is applied. Levels not listed add nothing.
        switch (TransportLvl) {
            case 1:
                r += s.traTrackRecov;
                break;
            case 2:
                r += s.traRoadRecov;
                break;
            case 5:
                r += s.traDRoadRecov;
                break;
            case 3:
                r += s.traRailRecov;
                break;
            case 4:
                r += s.traDRailRecov;
                break;
            case 131:
                r += static_cast<int64_t>(s.traRailRecov) + s.traDestRailRecov;
                break;
            case 132:
                r += static_cast<int64_t>(s.traDRailRecov) + s.traDestRailRecov;
                break;
            default:
                break;
        }
        if (Forage == 1) r += s.traPillageRecov;
        if (Table) r += static_cast<int64_t>(Table->GetDepotLevel(UID)) * s.traDepotRecov;
    }
    // The subtraction stops at 0 before the percentage is taken. A weight of 200 with a recovery
    // of 50 and 80 percent kept gives 150 and then 120.
    TrafficWeight = Saturate32(std::max<int64_t>(0, static_cast<int64_t>(TrafficWeight) - r));
    TrafficWeight = RoundHalfEven(static_cast<double>(TrafficWeight) * s.traKeepCoeffRecov / 100.0);
    AddToLog({Name, "After recovery: Traffic weight", TrafficWeight}, lsInfo, loNone, HostChannel);
}

// ---------------------------------------------------------------------------
// Dynamic graphics

void TRegionCmn::AddDynGraphic(const std::string& image, const std::string& altImage, int32_t param,
                               const std::string& tooltip, int32_t y, int32_t x, int32_t terrain) {
    // Twelve fields, so eleven bars, the number DynGraphicsFromText insists on; none of the texts
    // may contain a bar. The arguments come as y, x but the entry holds x before y.
    const std::string entry = image + "|" + altImage + "|" + std::to_string(terrain) + "|" +
                              std::to_string(x) + "|" + std::to_string(y) + "|" + tooltip + "|" +
                              std::to_string(param) + "|PH1|PH2|PH3|PH4|PH5";
    // An entry that matches in every field is not added again, so repeating the call has no
    // effect.
    for (const std::string& e : DynGraphics.Lines())
        if (e == entry) return;
    DynGraphics.Add(entry);
    // The parallel lists are derived from the entries, so each change to DynGraphics has to be
    // followed by a parse.
    ParseDynGraphics();
}

// Drops each entry that contains `text` anywhere, in the image names as well as in the tooltip or
// the numbers. An empty text is found in every entry and so clears them all.
void TRegionCmn::RemDynGraphic(const std::string& text) {
    auto& lines = DynGraphics.Lines();
    lines.erase(
        std::remove_if(lines.begin(), lines.end(),
                       [&](const std::string& e) { return e.find(text) != std::string::npos; }),
        lines.end());
    ParseDynGraphics();
}

std::string TRegionCmn::DynGraphicsToText() const {
    // The word NULL stands for no graphics, so the saved line is never blank; the reader knows the
    // same word.
    if (DynGraphics.Empty()) return "NULL";
    std::string out;
    // Written last first, with a separator after each one, the last included. DynGraphicsFromText
    // turns the order round again.
    for (int i = DynGraphics.Count() - 1; i >= 0; --i) {
        out += DynGraphics[i];
        out += SectionSign;
    }
    return out;
}

void TRegionCmn::DynGraphicsFromText(const std::string& text) {
    DynGraphics.Clear();
    if (text == "NULL") {
        ParseDynGraphics();
        return;
    }
    std::vector<std::string> read;
    size_t start = 0;
    // Running up to and including the text's size lets the rest after the last separator be looked
    // at as well. For a text that ends in a separator this rest is empty and is thrown out by the
    // count of bars.
    while (start <= text.size()) {
        size_t end = text.find(SectionSign, start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        // A piece without exactly twelve fields is left out silently, and the others are still
        // read.
        if (std::count(piece.begin(), piece.end(), '|') == 11) read.push_back(std::move(piece));
        start = end + 1;
    }
    // The text holds the entries last first: they come back in the order
    // they had, so the last terrain override stays the last.
    for (auto it = read.rbegin(); it != read.rend(); ++it) DynGraphics.Add(*it);
    ParseDynGraphics();
}

// Rebuilds seven lists from the entries. They run in parallel: index i means the same graphic in
// each of them, so they must be filled together. Calling it again without a change gives the same
// lists.
void TRegionCmn::ParseDynGraphics() {
    DynImages.clear();
    DynAltImages.clear();
    DynTerrains.clear();
    DynX.clear();
    DynY.clear();
    DynTooltips.clear();
    DynParams.clear();
    for (const std::string& entry : DynGraphics.Lines()) {
        const auto f = SplitFieldsEach(entry, '|');
        // A field that an entry lacks reads as an empty text, so a short entry still fills its
        // place in all seven lists.
        auto field = [&](size_t i) { return i < f.size() ? std::string(f[i]) : std::string(); };
        const std::string image = plat::trim(field(0));
        int32_t x = tolerantInt(field(3));
        int32_t y = tolerantInt(field(4));
        mapfacts::PlaceDynGraphic(UID, x, y);
        DynImages.push_back(image);
        DynAltImages.push_back(plat::trim(field(1)));
        DynTerrains.push_back(tolerantInt(field(2)));
        DynX.push_back(x);
        DynY.push_back(y);
        DynTooltips.push_back(field(5));
        DynParams.push_back(tolerantInt(field(6)));
        // The size stays 0 by 0 unless the image lookup fills it in. The box is widened so that
        // the region is also found for views that only meet the graphic.
        int32_t w = 0, h = 0;
        mapfacts::ImageSize(image, w, h);
        mapfacts::WidenDrawBox(UID, x, y, w, h);
    }
    // DynTerrains feeds GetTerrainOverride, so answers taken from it before this point may be out
    // of date.
    TerrainOverridesChanged();
}

// ---------------------------------------------------------------------------
// The saved block

namespace {

// The keys of the keyed form, lines 1 to 17, read by position.
constexpr const char* PositionalKeys[17] = {
    "UID",          "Development", "Forage",    "Loyalty",    "VP",         "BlockState",
    "TransportLvl", "SupplyStock", "AmmoStock", "PowerStock", "SupplyProd", "AmmoProd",
    "PowerProd",    "MoneyProd",   "WSUProd",   "ConsProd",   "CityStyle"};

}  // namespace

// Writes the block in one of two forms between the same tags. The order of the lines is the file
// format: the readers take the first 17 lines of the keyed form, and all of the plain form, by
// position.
void TRegionCmn::SerializeTo(plat::TTextWriter& out) {
    std::string line;
    auto keyed = [&](const char* key, std::string_view v) {
        // One string is used for all lines, so its storage is kept from line to line.
        line.assign(key).append(1, '=').append(v);
        out.Line(line);
    };
    auto keyedInt = [&](const char* key, int32_t v) {
        // The longest 32-bit number, -2147483648, takes 11 characters, so the conversion cannot
        // run out of room and its error code need not be tested.
        char buf[16];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        keyed(key, std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
    };
    out.Line(BlockStart);
    // UnSerialize asks the same setting and does not detect the form, so a block has to be read
    // under the setting it was written with.
    if (Settings().sysOldLoading) {
        // Must stay in the order of PositionalKeys, which supplies the key for the same index.
        const int32_t values[17] = {UID,        Development,  Forage,      Loyalty,   VP,
                                    BlockState, TransportLvl, SupplyStock, AmmoStock, PowerStock,
                                    SupplyProd, AmmoProd,     PowerProd,   MoneyProd, WSUProd,
                                    ConsProd,   CityStyle};
        for (int i = 0; i < 17; ++i) keyedInt(PositionalKeys[i], values[i]);
        keyed("SupplyFlow", joinInts(SupplyFlow.data(), SupplyFlow.size()));
        keyed("DynGraphics", DynGraphicsToText());
        // Everything else the plain form holds, in the same keyed way, after
        // the lines a reader takes by position.
        keyedInt("PopBehavior", PopBehavior);
        keyed("PlannedCityName", PlannedCityName);
        keyedInt("Population", GetPopulation());
        keyedInt("Militancy", Militancy);
        keyedInt("PopAristos", PopAristos);
        keyedInt("PopUpper", PopUpper);
        keyedInt("PopMiddle", PopMiddle);
        keyedInt("PopWorkers", PopWorkers);
        keyedInt("PopPeasants", PopPeasants);
        keyedInt("PopServiles", PopServiles);
        keyedInt("Education", Education);
        keyed("ReligionShares", ReligionShares.Serialize());
        keyed("EthnicShares", EthnicShares.Serialize());
        keyed("ResourceSites", ResourceSites.Serialize());
        keyedInt("Contentment", Contentment);
        keyed("DiscoveredSites", DiscoveredSites.Serialize());
        keyedInt("LegitOwnerUID", LegitOwnerUID);
        keyedInt("MaxTrench", MaxTrench);
        keyedInt("TrafficWeight", TrafficWeight);
        keyed("CrossingRegions", joinInts(CrossingRegions.data(), CrossingRegions.size()));
    } else {
        const int32_t head[18] = {UID,        PopBehavior,  Forage,      Loyalty,   VP,
                                  BlockState, TransportLvl, SupplyStock, AmmoStock, PowerStock,
                                  SupplyProd, AmmoProd,     PowerProd,   MoneyProd, WSUProd,
                                  ConsProd,   CityStyle,    Development};
        out.Ints(head);
        out.Line(PlannedCityName);
        // GetPopulation brings the stored total up to date with the classes before both are
        // written.
        const int32_t people[9] = {GetPopulation(), Militancy,   PopAristos,  PopUpper, PopMiddle,
                                   PopWorkers,      PopPeasants, PopServiles, Education};
        out.Ints(people);
        out.Line(ReligionShares.Serialize());
        out.Line(EthnicShares.Serialize());
        out.Line(ResourceSites.Serialize());
        out.Int(Contentment);
        out.Line(DiscoveredSites.Serialize());
        out.Line(joinInts(SupplyFlow.data(), SupplyFlow.size()));
        out.Line(DynGraphicsToText());
        const int32_t tail[3] = {LegitOwnerUID, MaxTrench, TrafficWeight};
        out.Ints(tail);
        out.Line(joinInts(CrossingRegions.data(), CrossingRegions.size()));
        for (int i = 40; i <= 45; ++i) {
            line.assign("PH").append(std::to_string(i));
            out.Line(line);
        }
    }
    out.Line(BlockEnd);
}

bool TRegionCmn::Serialize(plat::TStringList& lines) {
    std::string text;
    plat::TTextWriter out(text);
    SerializeTo(out);
    lines.SetText(text);
    return true;
}

void TRegionCmn::readSupplyFlow(const std::string& text) {
    const auto fields = SplitFieldsEach(text, '|');
    // The line is taken whole or not at all: with any other number of fields the flow keeps its
    // present values.
    if (fields.size() != 12 || CountChar(text, '|') != 11) return;
    for (size_t i = 0; i < 12; ++i) SupplyFlow[i] = tolerantInt(std::string(fields[i]));
}

void TRegionCmn::readKeyed(const plat::TStringList& lines, int32_t last) {
    // Lines 1 to 17 by position: a line of another key reads 0; a line the
    // block lacks leaves its field as it was.
    int32_t* targets[17] = {nullptr,     nullptr,       &Forage,      &Loyalty,   &VP,
                            &BlockState, &TransportLvl, &SupplyStock, &AmmoStock, &PowerStock,
                            &SupplyProd, &AmmoProd,     &PowerProd,   &MoneyProd, &WSUProd,
                            &ConsProd,   &CityStyle};
    for (int32_t i = 1; i <= 17; ++i) {
        // `last` is the end tag's line, so a short block stops here and the tag is never read as a
        // value.
        if (i >= last) break;
        const int32_t v = TFileParser::ReadLineInt(PositionalKeys[i - 1], lines[i]);
        if (i == 2)
            SetDevelopment(v);
        else if (i > 2)
            *targets[i - 1] = v;
    }
    // Through the setters where the record has one.
    SetSupplyStock(SupplyStock);
    SetAmmoStock(AmmoStock);
    SetPowerStock(PowerStock);
    SetMoneyProd(MoneyProd);
    SetWSUProd(WSUProd);
    SetConsProd(ConsProd);

    // The later lines by key, wherever they stand: each key is found once
    // in the table of keys and read by its place there.
    enum TKeyed {
        kSupplyFlow,
        kDynGraphics,
        kPopBehavior,
        kPlannedCityName,
        kPopulation,
        kMilitancy,
        kPopAristos,
        kPopUpper,
        kPopMiddle,
        kPopWorkers,
        kPopPeasants,
        kPopServiles,
        kEducation,
        kReligionShares,
        kEthnicShares,
        kResourceSites,
        kContentment,
        kDiscoveredSites,
        kLegitOwnerUID,
        kMaxTrench,
        kTrafficWeight,
        kCrossingRegions,
        kKeyedCount
    };
    // Must be in the order of the enum, since the place found in this table is the case that is
    // run.
    static constexpr std::string_view KeyedNames[kKeyedCount] = {
        "SupplyFlow",    "DynGraphics",    "PopBehavior",     "PlannedCityName", "Population",
        "Militancy",     "PopAristos",     "PopUpper",        "PopMiddle",       "PopWorkers",
        "PopPeasants",   "PopServiles",    "Education",       "ReligionShares",  "EthnicShares",
        "ResourceSites", "Contentment",    "DiscoveredSites", "LegitOwnerUID",   "MaxTrench",
        "TrafficWeight", "CrossingRegions"};
    bool classesRead = false;
    // Starts right after the lines read by position. These lines may stand in any order, and one
    // that is missing leaves its field alone.
    for (int32_t i = 18; i < last; ++i) {
        const std::string& line = lines[i];
        const size_t eq = line.find('=');
        // Only the first equals sign divides key from value, so a value may contain more of them.
        // Lines without one, and below also those with an unknown key, are passed over without an
        // error.
        if (eq == std::string::npos) continue;
        const std::string_view key = plat::trimView(std::string_view(line).substr(0, eq));
        int keyed = 0;
        while (keyed < kKeyedCount && KeyedNames[keyed] != key) ++keyed;
        if (keyed == kKeyedCount) continue;
        const std::string raw = line.substr(eq + 1);
        const std::string value = plat::trim(raw);
        const int32_t n = tolerantInt(value);
        switch (keyed) {
            case kSupplyFlow:
                readSupplyFlow(value);
                break;
            case kDynGraphics:
                // Takes the untrimmed text, so the entries come back exactly as written and
                // AddDynGraphic can still recognise a repeated one.
                DynGraphicsFromText(raw);
                break;
            case kPopBehavior:
                PopBehavior = n;
                break;
            case kPlannedCityName:
                PlannedCityName = value;
                break;
            case kPopulation:
                // In social modes above 1 this number is replaced by the sum of the classes at the
                // end, whichever of the lines came first.
                SetPopulation(n);
                break;
            case kMilitancy:
                SetMilitancy(n);
                break;
            case kPopAristos:
                SetPopAristos(n), classesRead = true;
                break;
            case kPopUpper:
                SetPopUpper(n), classesRead = true;
                break;
            case kPopMiddle:
                SetPopMiddle(n), classesRead = true;
                break;
            case kPopWorkers:
                SetPopWorkers(n), classesRead = true;
                break;
            case kPopPeasants:
                SetPopPeasants(n), classesRead = true;
                break;
            case kPopServiles:
                SetPopServiles(n), classesRead = true;
                break;
            case kEducation:
                SetEducation(n);
                break;
            case kReligionShares:
                ReligionShares.UnSerialize(value, false);
                break;
            case kEthnicShares:
                EthnicShares.UnSerialize(value, false);
                break;
            case kResourceSites:
                ResourceSites.UnSerialize(value, false);
                break;
            case kContentment:
                SetContentment(n);
                break;
            case kDiscoveredSites:
                DiscoveredSites.UnSerialize(value, false);
                break;
            case kLegitOwnerUID:
                LegitOwnerUID = n;
                break;
            case kMaxTrench:
                MaxTrench = n;
                break;
            case kTrafficWeight:
                TrafficWeight = n;
                break;
            case kCrossingRegions:
                // ExtractField is given places 1 to 3 for the elements 0 to 2.
                for (int f = 0; f < 3; ++f)
                    CrossingRegions[static_cast<size_t>(f)] =
                        tolerantInt(ExtractField(value, f + 1, '|', false));
                break;
            default:
                break;
        }
    }
    // Done once after the loop, since the class lines may come in any order and a sum taken
    // earlier would miss some of them.
    if (classesRead) GetPopulation();
}

// Reads the plain form, in which the line number alone says what a value is. `has` is asked for
// each line, so a block that ends early leaves the remaining fields as they were.
void TRegionCmn::readPlain(const plat::TStringList& lines, int32_t last) {
    auto has = [&](int32_t i) { return i < last; };
    auto at = [&](int32_t i) { return tolerantInt(lines[i]); };
    int32_t* direct[] = {nullptr,  nullptr, &PopBehavior, &Forage,
                         &Loyalty, &VP,     &BlockState,  &TransportLvl};
    for (int32_t i = 2; i <= 7; ++i)
        if (has(i)) *direct[i] = at(i);
    if (has(8)) SetSupplyStock(at(8));
    if (has(9)) SetAmmoStock(at(9));
    if (has(10)) SetPowerStock(at(10));
    if (has(11)) SupplyProd = at(11);
    if (has(12)) AmmoProd = at(12);
    if (has(13)) PowerProd = at(13);
    if (has(14)) SetMoneyProd(at(14));
    if (has(15)) SetWSUProd(at(15));
    if (has(16)) SetConsProd(at(16));
    if (has(17)) CityStyle = at(17);
    if (has(18)) SetDevelopment(at(18));
    if (has(19)) PlannedCityName = plat::trim(lines[19]);
    if (has(20)) SetPopulation(at(20));
    if (has(21)) SetMilitancy(at(21));
    void (TRegionCmn::*classSetters[6])(int32_t) = {
        &TRegionCmn::SetPopAristos, &TRegionCmn::SetPopUpper,    &TRegionCmn::SetPopMiddle,
        &TRegionCmn::SetPopWorkers, &TRegionCmn::SetPopPeasants, &TRegionCmn::SetPopServiles};
    bool classesRead = false;
    for (int32_t i = 22; i <= 27; ++i)
        if (has(i)) {
            (this->*classSetters[i - 22])(at(i));
            classesRead = true;
        }
    if (classesRead) GetPopulation();
    if (has(28)) SetEducation(at(28));
    if (has(29)) ReligionShares.UnSerialize(lines[29], false);
    if (has(30)) EthnicShares.UnSerialize(lines[30], false);
    if (has(31)) ResourceSites.UnSerialize(lines[31], false);
    if (has(32)) SetContentment(at(32));
    if (has(33)) DiscoveredSites.UnSerialize(lines[33], false);
    if (has(34)) readSupplyFlow(lines[34]);
    if (has(35)) DynGraphicsFromText(lines[35]);
    // Only the UID is read here. The pointer and the faction's list of owned regions follow when
    // CalcLegitOwners runs.
    if (has(36)) LegitOwnerUID = at(36);
    if (has(37)) MaxTrench = at(37);
    if (has(38)) TrafficWeight = at(38);
    if (has(39))
        for (int f = 0; f < 3; ++f)
            CrossingRegions[static_cast<size_t>(f)] =
                tolerantInt(ExtractField(lines[39], f + 1, '|', false));
}

// Checks the block before reading it: too few lines, a wrong tag or another region's UID is logged
// and gives false, with the record still unchanged. Past these checks it returns true, however few
// lines the block holds.
bool TRegionCmn::UnSerialize(const plat::TStringList& lines) {
    const char* where = "TRegionCmn.UnSerialize";
    if (lines.Count() < 2) {
        AddToLog({where, "Region (UID):", UID, "Too few entries", lines.Count()}, lsWarning,
                 loPadFirst, MainChannel);
        return false;
    }
    if (plat::trim(lines[0]) != BlockStart) {
        AddToLog({where, "Region (UID):", UID, "Wrong start tag, found:", lines[0],
                  "expected:", BlockStart},
                 lsWarning, loPadFirst, MainChannel);
        return false;
    }
    const int32_t last = lines.Count() - 1;
    if (plat::trim(lines[last]) != BlockEnd) {
        AddToLog({where, "Region (UID):", UID, "Wrong end tag, found:", lines[last],
                  "expected:", BlockEnd},
                 lsWarning, loPadFirst, MainChannel);
        return false;
    }
    const bool keyed = Settings().sysOldLoading;
    // Two tags with nothing between them hold no UID to compare, and pass.
    if (last > 1) {
        const int32_t uid =
            keyed ? TFileParser::ReadLineInt("UID", lines[1]) : tolerantInt(lines[1]);
        // A block of another region would break the table's order.
        if (uid != UID) {
            AddToLog({where, "Region (UID):", UID, "Block of another region, UID:", uid}, lsError,
                     loPadFirst, MainChannel);
            return false;
        }
    }
    // A block shorter than its form reads what it holds; the fields it
    // lacks keep their values.
    if (keyed)
        readKeyed(lines, last);
    else
        readPlain(lines, last);
    // Regions of kind 1 have block state 2 whatever the block said, so this has to come after the
    // reading.
    if (mapfacts::RegionKind(UID) == 1) BlockState = 2;
    return true;
}

// ---------------------------------------------------------------------------
// Updates of one record

bool TRegionCmn::Update(int32_t code) {
    // While updates are suspended nothing is rebuilt, and the assembled lists stay as they were;
    // the caller still gets true.
    if (Table && Table->UpdatesSuspended) return true;
    // The step's text is made only for the log: a record is updated for
    // every group that enters its region.
    const char* step = "init";
    TFaction* stepFaction = nullptr;
    try {
        // Only a change of groups or the general code rebuilds the lists and the owner. Other
        // codes, and a record without a table, just parse the graphics again.
        if ((code & (TRegionCmns::UpdGroups | TRegionCmns::UpdOther)) != 0 && Table) {
            // The old lists go first, as buildEntry only adds; without this each update would list
            // the same groups and structures again.
            clearAssembled(*this);
            if (TFactions* factions = Table->GetFactions()) {
                // The siege marks come after every faction's entry; building
                // an entry makes or drops no record, so the records found
                // for the entries are the ones marked.
                std::vector<std::pair<TFaction*, TRegion*>> held;
                held.reserve(static_cast<size_t>(factions->Count()));
                for (int32_t i = 0; i < factions->Count(); ++i) {
                    TFaction* f = factions->Get(i);
                    step = "BaseUpd ";
                    stepFaction = f;
                    TRegion* record = f->Regions.Fetch(UID, wantsEveryRegion(f, Table->Game));
                    // A faction that neither has a record here nor wants one for every region gets
                    // no entry in the control list.
                    if (!record) continue;
                    buildEntry(*this, f, *record);
                    held.emplace_back(f, record);
                }
                step = "Siege ";
                for (const auto& [f, record] : held) {
                    stepFaction = f;
                    record->UpdateOccupied();
                }
            }
            // Comes after the entries and siege marks, since the owner is found from the assembled
            // structures and, failing that, from who controls the region by force.
            CalcOwner();
        }
    } catch (const std::exception& e) {
        // The faction's name is added only here. An exception is logged and not passed on, so the
        // graphics below are still parsed.
        const std::string stepText = stepFaction ? step + stepFaction->GetName() : step;
        AddToLog(
            {"TRegionCmn.Update", "Exception caught:", e.what(), "Step:", stepText, "Region:", UID},
            lsError, loPadFirst, MainChannel);
    }
    ParseDynGraphics();
    return true;
}

void TRegionCmn::CalcOwner() {
    // The structure owner comes first, and military control counts only where there is none. The
    // former owner is remembered so that the factions' cached build tests are dropped only on a
    // real change.
    TFaction* before = Owner;
    Owner = Table ? Table->GetStrucOwner(UID) : nullptr;
    if (!Owner && Table) Owner = Table->GetMilitaryController(UID, nullptr);
    // Whether a unit may be raised here depends on the owner.
    if (Owner != before) TFaction::ClearBuildTestCaches();
}

// Makes one entry per side of the region's outline, in the order of the adjacency list. BorderKind
// is 0 for a side with no neighbour or with no owner on either side, 1 where water is involved, 2
// between regions of one owner and 3 between different ones.
void TRegionCmn::CalcBorders(bool force) {
    if (Table && Table->UpdatesSuspended) return;
    // Borders are kept once made, so after a change of owner here or next door they are renewed
    // only when `force` is set.
    if (!force && !Borders.empty()) return;
    try {
        Borders.clear();
        TFaction* o = Owner;
        const std::vector<int32_t> a = mapfacts::Adjacency(UID);
        const bool selfWater = !mapfacts::IsLand(UID);
        // Outline edges come from the heap, whatever pool is being drawn from.
        const TPoolScope heap(nullptr);
        for (size_t i = 0; i < a.size(); ++i) {
            auto info = std::make_unique<TRegionInfos>();
            info->Region = this;
            info->RegionUID = UID;
            info->BorderKind = 0;
            if (a[i] != -1) {
                // m is the neighbour on the following side, with the last side wrapping round to
                // the first. A side between two land regions still counts as water when the next
                // neighbour is water, because the two sides share a corner.
                int32_t m = -1;
                if (i + 1 < a.size()) {
                    if (a[i + 1] != -1) m = a[i + 1];
                } else if (a[0] != -1) {
                    m = a[0];
                }
                if (selfWater || !mapfacts::IsLand(a[i]) || (m != -1 && !mapfacts::IsLand(m))) {
                    info->BorderKind = 1;
                } else {
                    TFaction* on = Table ? Table->GetOwner(a[i]) : nullptr;
                    if (!o && !on) {
                        info->BorderKind = 0;
                    } else if (o == on) {
                        info->BorderKind = 2;
                        info->Faction = o;
                    } else {
                        info->BorderKind = 3;
                        // Where just one of the two regions has an owner the side carries that
                        // faction; where both have one it carries this region's.
                        info->Faction = o ? o : on;
                    }
                }
            }
            Borders.push_back(std::move(info));
        }
    } catch (const std::exception& e) {
        AddToLog({"TRegionCmn.CalcBorders", "Exception caught:", e.what(), "Step:", "Borders",
                  "Region:", UID},
                 lsError, loPadFirst, MainChannel);
    }
}

// ---------------------------------------------------------------------------
// TRegionCmns

TRegionCmns::TRegionCmns(TGameSim* game) : Game(game) {
    if (game) Factions = game->Factions.get();
    Build(RegionDefs().Count());
}

TRegionCmns::TRegionCmns(TGameSim* game, int32_t count) : Game(game) {
    if (game) Factions = game->Factions.get();
    Build(count);
}

TRegionCmns::~TRegionCmns() = default;

// Makes the records with UIDs 0 to count - 1, so that a record's index equals its UID. Much of
// this table indexes items_ by UID directly and depends on that.
void TRegionCmns::Build(int32_t count) {
    items_.clear();
    overlayMarked_.clear();
    for (int32_t i = 0; i < count; ++i) Add(std::make_unique<TRegionCmn>(i, this));
}

// Takes over the record and keeps the list sorted by UID. A record with a UID already present goes
// in after it, which would push later ones off their index. Returns the place where it was put.
int32_t TRegionCmns::Add(std::unique_ptr<TRegionCmn> record) {
    record->Table = this;
    const int32_t uid = record->UID;
    auto pos = std::upper_bound(
        items_.begin(), items_.end(), uid,
        [](int32_t u, const std::unique_ptr<TRegionCmn>& r) { return u < r->UID; });
    const auto index = static_cast<int32_t>(pos - items_.begin());
    items_.insert(pos, std::move(record));
    return index;
}

// Logs a UID that lies outside the table and gives null, so that callers test the pointer and the
// program goes on.
TRegionCmn* TRegionCmns::regionOutside(int32_t regionUID) const {
    AddToLog({"TRegionCmns.Get", "Region UID out of range (UID/MaxIndex):", regionUID, Count() - 1},
             lsError, loPadFirst, MainChannel);
    return nullptr;
}

TRegionCmn* TRegionCmns::Fetch(int32_t regionUID) const {
    TRegionCmn* record = Get(regionUID);
    // A check for full debugging that the record at this index really has this UID; it guards the
    // rule that index and UID agree.
    if (record && Settings().FullDebug && record->UID != regionUID) {
        AddToLog({"TRegionCmns.Fetch", "Erroneous logic, please verify."}, lsError, loPadFirst,
                 MainChannel);
        return nullptr;
    }
    return record;
}

// Factions is taken from the game in the constructor. If it was null then, the game's present list
// is used instead.
TFactions* TRegionCmns::GetFactions() const {
    if (Factions) return Factions;
    return Game ? Game->Factions.get() : nullptr;
}

int32_t TRegionCmns::GetUIDFromSerializedRegion(const plat::TStringList& lines) const {
    const std::string line = lines.Get(1);
    const int32_t uid = Settings().sysOldLoading ? TFileParser::ReadLineInt("UID", line)
                                                 : StrToIntSafe(line, true, 0);
    // In a table of 12 records the highest UID is 11, so 12 is refused. The -1 tells
    // UnSerializeRegion to leave all records alone.
    if (lines.Count() < 2 || uid < 0 || uid > Count() - 1) {
        // A saved entry of no region is refused; region 0 keeps its data.
        AddToLog({"TRegionCmns.GetUIDFromSerializedRegion",
                  "Erroneous data for a Region common, UID:", uid},
                 lsError, loPadFirst, MainChannel);
        return -1;
    }
    return uid;
}

bool TRegionCmns::UnSerializeRegion(const plat::TStringList& lines) {
    const int32_t uid = GetUIDFromSerializedRegion(lines);
    if (uid < 0) return false;
    TRegionCmn* record = Fetch(uid);
    return record && record->UnSerialize(lines);
}

// While updates are deferred a request is only noted, with one entry per region: asking for region
// 5, then 7, then 5 again leaves two entries, 5 with both codes and then 7. Otherwise the record
// is updated at once.
void TRegionCmns::Update(int32_t regionUID, int32_t code) {
    if (deferDepth_ > 0) {
        // A UID outside the table is kept as asked: its update logs it.
        const bool inTable = regionUID >= 0 && regionUID < Count();
        // deferredAt_ holds, for each region, its place in deferred_, or -1 when it has none. This
        // finds an earlier request without a search, and it has to be as long as the table.
        if (inTable && deferredAt_.size() < items_.size()) deferredAt_.resize(items_.size(), -1);
        if (inTable && deferredAt_[static_cast<size_t>(regionUID)] >= 0) {
            deferred_[static_cast<size_t>(deferredAt_[static_cast<size_t>(regionUID)])].second |=
                code;
            return;
        }
        if (inTable)
            deferredAt_[static_cast<size_t>(regionUID)] = static_cast<int32_t>(deferred_.size());
        deferred_.emplace_back(regionUID, code);
        return;
    }
    TRegionCmn* record = (regionUID >= 0 && regionUID < Count()) ? Fetch(regionUID) : nullptr;
    if (!record) {
        AddToLog({"TRegionCmns.Update", "Region common infos not found for region UID:", regionUID},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    record->Update(code);
}

void TRegionCmns::DeferUpdates() {
    // Calls may be nested; each one needs its own FlushUpdates.
    ++deferDepth_;
}

void TRegionCmns::FlushUpdates() {
    // A flush with no deferral open does nothing. In nested pairs only the outermost one goes on
    // to run the updates.
    if (deferDepth_ == 0 || --deferDepth_ > 0) return;
    // The list is taken out and its marks are cleared before the first update runs. Deferral is
    // over by then, so an update asked for from inside the run goes through at once, and a new
    // deferral starts with an empty list.
    std::vector<std::pair<int32_t, int32_t>> asked;
    asked.swap(deferred_);
    for (const auto& [uid, codes] : asked)
        if (uid >= 0 && static_cast<size_t>(uid) < deferredAt_.size())
            deferredAt_[static_cast<size_t>(uid)] = -1;
    // The playable factions' records of the regions are made in one pass
    // per faction before the updates, which would otherwise make them one
    // at a time (a region's update reads only that region's records).
    if (TFactions* factions = GetFactions(); factions && !UpdatesSuspended) {
        std::vector<int32_t> entered;
        entered.reserve(asked.size());
        for (const auto& [uid, codes] : asked)
            if ((codes & (UpdGroups | UpdOther)) != 0 && uid >= 0 && uid < Count())
                entered.push_back(uid);
        for (int32_t i = 0; i < factions->Count(); ++i) {
            TFaction* f = factions->Get(i);
            if (wantsEveryRegion(f, Game)) f->Regions.FetchEach(entered);
        }
    }
    // In the order in which the regions were first asked for. UIDs outside the table are still in
    // the list and get their error here.
    for (const auto& [uid, codes] : asked) Update(uid, codes);
}

// Rebuilds the assembled part of all regions. The phases build on each other: the factions'
// records, the entries, the siege marks, the owners, the graphics and the legitimate owners. An
// exception ends the work where it stands and gives false, so the later phases are then missing.
bool TRegionCmns::BaseUpdates() {
    if (UpdatesSuspended) return true;
    std::string step = "init";
    try {
        for (auto& r : items_) clearAssembled(*r);
        // Every entry is made anew (see InfoPool).
        SpareInfos.clear();
        TFactions* factions = GetFactions();
        const int32_t nf = factions ? factions->Count() : 0;
        for (int32_t i = 0; i < nf; ++i) {
            TFaction* f = factions->Get(i);
            step = f->GetName() + " - I";
            // All wanted records are made before the entries, because the next phase uses Find and
            // takes only what exists.
            if (wantsEveryRegion(f, Game)) f->Regions.FetchAll(Count());
        }
        // Region by region, each region's entries in faction-list order.
        step = "Entries";
        for (int32_t uid = 0; uid < Count(); ++uid)
            for (int32_t i = 0; i < nf; ++i) {
                TFaction* f = factions->Get(i);
                if (TRegion* record = f->Regions.Find(uid))
                    buildEntry(*items_[static_cast<size_t>(uid)], f, *record);
            }
        for (int32_t i = 0; i < nf; ++i) {
            TFaction* f = factions->Get(i);
            step = f->GetName() + " - Siege";
            // Runs when the entries of all regions are complete, as Update does for a single
            // region.
            for (int32_t k = 0; k < f->Regions.Count(); ++k) f->Regions.Get(k)->UpdateOccupied();
        }
        step = "CalcOwner";
        for (auto& r : items_) r->CalcOwner();
        step = "Dynamic Region Graphic";
        for (auto& r : items_) r->ParseDynGraphics();
        step = "Legit Owner";
        // Last, because it also clears and refills the factions' lists of owned regions.
        CalcLegitOwners();
        return true;
    } catch (const std::exception& e) {
        AddToLog({"TRegionCmns.BaseUpdates", "Exception caught:", e.what(), "Step:", step}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
}

// Rebuilds who blockades whom from the game's list of pairs and then recalculates the harbours,
// which therefore comes after all pairs have been entered.
bool TRegionCmns::BlockadeUpdates() {
    if (UpdatesSuspended) return true;
    std::string step = "init";
    try {
        for (auto& r : items_) {
            r->BlockadeTargets.Clear();
            r->BlockadeSources.Clear();
        }
        if (Game)
            for (const auto& [a, b] : Game->DistantBlockades) {
                // Both ends are checked because they index items_ directly below. A wrong pair is
                // logged and left out, and the rest still count.
                if (a < 0 || a >= Count() || b < 0 || b >= Count()) {
                    AddToLog({"TRegionCmns.BlockadeUpdates", "Erroneous blockade pair:", a, b},
                             lsError, loPadFirst, MainChannel);
                    continue;
                }
                // Each pair is entered twice, as a target at the blockading region and as a source
                // at the blockaded one.
                items_[static_cast<size_t>(a)]->BlockadeTargets.Add(b);
                items_[static_cast<size_t>(b)]->BlockadeSources.Add(a);
            }
        if (TFactions* factions = GetFactions())
            for (int32_t i = 0; i < factions->Count(); ++i) {
                TFaction* f = factions->Get(i);
                step = f->GetName() + " - I";
                for (int32_t k = 0; k < f->Regions.Count(); ++k) {
                    TRegion* record = f->Regions.Get(k);
                    // Empty records are passed over, so their harbour state is not recalculated
                    // here.
                    if (record->IsEmpty()) continue;
                    step = "Unblock harbor calc phase, for " + f->GetName();
                    record->CalcOperatingHarbor();
                }
            }
        return true;
    } catch (const std::exception& e) {
        AddToLog({"TRegionCmns.BlockadeUpdates", "Exception caught:", e.what(), "Step:", step},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
}

// Rebuilds the lanes and lane traffic of the regions from the map's lanes. It reads Owner and
// HarborOperating as they stand, so the owners and the harbours have to be up to date before it
// runs.
bool TRegionCmns::OrbLanesUpdates() {
    if (UpdatesSuspended) return true;
    try {
        for (auto& r : items_) {
            r->LanesOut.Clear();
            r->LanesIn.Clear();
            r->LaneTraffic = 0;
            r->RailLaneTraffic = 0;
        }
        const int32_t lanes = mapfacts::LaneCount();
        for (int32_t i = 0; i < lanes; ++i) {
            const int32_t o = mapfacts::LaneOrigin(i);
            const int32_t d = mapfacts::LaneDestination(i);
            // A lane whose end lies on no region carries nothing; the other
            // lanes are read on.
            if (o < 0 || o >= Count() || d < 0 || d >= Count()) continue;
            TRegionCmn& co = *items_[static_cast<size_t>(o)];
            TRegionCmn& cd = *items_[static_cast<size_t>(d)];
            // A lane needs an owner at both ends, as each end's weight is read from the owner's
            // record of the region.
            if (!co.Owner || !cd.Owner) continue;
            TRegion* ro = co.Owner->Regions.Fetch(o, true);
            TRegion* rd = cd.Owner->Regions.Fetch(d, true);
            if (!ro || !rd) continue;
            const int32_t kind = mapfacts::LaneKind(i);
            // The traffic one end can give. A lane of kind 0 takes the level of an operating
            // harbour. Kind 1 needs transport level 3 or 4 and takes the city's level plus 1, else
            // the main structure's level plus 1, else 1: a level 3 city gives 4. Other kinds give
            // 0.
            auto weight = [&](const TRegionCmn& c, const TRegion& r) -> int32_t {
                if (kind == 0) {
                    if (!r.HarborOperating) return 0;
                    const TStructure* h = r.Structures.GetHarbor();
                    return h ? h->Level : 0;
                }
                if (kind == 1) {
                    if (c.TransportLvl != 3 && c.TransportLvl != 4) return 0;
                    if (const TStructure* city = r.Structures.GetCity()) return city->Level + 1;
                    if (const TStructure* m = r.Structures.GetMainStructure()) return m->Level + 1;
                    return 1;
                }
                return 0;
            };
            const int32_t wo = weight(co, *ro);
            const int32_t wd = weight(cd, *rd);
            // A lane works only if both ends can serve it. With weights of 4 and 0 neither region
            // gets traffic or lists the lane.
            if (wo > 0 && wd > 0) {
                co.LaneTraffic = SaturatingAdd(co.LaneTraffic, wo);
                cd.LaneTraffic = SaturatingAdd(cd.LaneTraffic, wd);
                if (kind == 1) co.RailLaneTraffic = SaturatingAdd(wo, wd);
                co.LanesOut.Add(i);
                cd.LanesIn.Add(i);
            }
        }
        return true;
    } catch (const std::exception& e) {
        AddToLog({"TRegionCmns.OrbLanesUpdates", "Exception caught:", e.what(), "Step:", ""},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
}

// Works out LegitOwner and the factions' OwnedRegions from LegitOwnerUID, the value that is saved.
// The lists are cleared first, so repeated calls do not add a region twice.
void TRegionCmns::CalcLegitOwners() {
    TFactions* factions = GetFactions();
    if (factions)
        for (int32_t i = 0; i < factions->Count(); ++i) factions->Get(i)->OwnedRegions.Clear();
    for (auto& r : items_) {
        r->LegitOwner = nullptr;
        TFaction* f = nullptr;
        if (r->LegitOwnerUID >= 1 && factions)
            f = factions->GetFactionByUID(r->LegitOwnerUID, false);
        if (f) {
            f->OwnedRegions.Add(r->UID);
            r->LegitOwner = f;
        } else if (r->LegitOwnerUID != -1) {
            // A UID that matches no faction is reset to -1, none. Run without a list of factions,
            // this would therefore clear all legitimate owners.
            r->LegitOwnerUID = -1;
        }
    }
}

// Regions without an owner keep the legitimate owner they had.
void TRegionCmns::SetLegitOwnersFromOwners() {
    for (auto& r : items_)
        if (r->Owner) r->LegitOwnerUID = r->Owner->GetUID();
    CalcLegitOwners();
}

TFaction* TRegionCmns::GetOwner(int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    return r ? r->Owner : nullptr;
}

// Sets a region's overlay mode and returns its record, or null outside the table. Regions are
// noted when the mode leaves 0, so that ClearOverlays need not visit the whole table.
TRegionCmn* TRegionCmns::MarkOverlay(int32_t regionUID, int32_t mode) {
    if (regionUID < 0 || regionUID >= Count()) return nullptr;
    TRegionCmn& record = *items_[static_cast<size_t>(regionUID)];
    if (record.overlayMode_ == 0 && mode != 0) overlayMarked_.push_back(regionUID);
    record.overlayMode_ = mode;
    return &record;
}

void TRegionCmns::ClearOverlays() {
    // Only the regions marked since the last frame can hold an overlay.
    for (const int32_t r : overlayMarked_)
        if (r < Count()) items_[static_cast<size_t>(r)]->overlayMode_ = 0;
    overlayMarked_.clear();
}

// The error path for a UID outside the table: logged, then null.
TRegionInfos* TRegionCmns::regionInfosOutside(int32_t regionUID) {
    AddToLog(
        {"TRegionCmns.GetRegionInfos", "Region common infos not found for region UID:", regionUID},
        lsError, loPadFirst, MainChannel);
    return nullptr;
}

// ---------------------------------------------------------------------------
// Turn-start services

bool TRegionCmns::HasCityScapeStruc(int32_t regionUID) const {
    // Harbours are left out here, while CountCityScapeStrucs below includes those that pass its
    // test; the two answers can therefore differ for a region with only a harbour.
    const TRegionCmn* r = Get(regionUID);
    if (!r) return false;
    for (const TStructure* s : r->Structures)
        if (s && s->IsInCityScape() && !s->IsHarbor()) return true;
    return false;
}

namespace {
// The region's structures (all owners) that pass the structure test.
int32_t regionCommonCountStrucs(const TRegionCmn* r, bool (TStructure::*test)() const) {
    // `test` is a member function of TStructure, so the counts for city and countryside share this
    // loop. An unknown region counts 0.
    if (!r) return 0;
    return static_cast<int32_t>(
        std::count_if(r->Structures.begin(), r->Structures.end(),
                      [test](const TStructure* s) { return s && (s->*test)(); }));
}
}  // namespace

int32_t TRegionCmns::CountCityScapeStrucs(int32_t regionUID) const {
    return regionCommonCountStrucs(Get(regionUID), &TStructure::IsInCityScape);
}

int32_t TRegionCmns::CountCountrySideStrucs(int32_t regionUID) const {
    return regionCommonCountStrucs(Get(regionUID), &TStructure::IsInCountrySide);
}

void TRegionCmns::ResetTurnMark() {
    for (auto& r : items_)
        if (r) r->TurnMark = 0;
}

// Lets each region recover separately, as no region's recovery reads another's weight. The
// argument is not used and the result is always true.
bool TRegionCmns::RecoverFromTraffic(int32_t) {
    for (auto& r : items_)
        if (r) r->RecoverTraffic();
    return true;
}
