// The values of an element computed on demand: fire and combat values,
// detection, maxima, air values, power ratings, experience, the leader
// ratings and rules, and cohesion regain. Nothing is cached but the
// experience level, so every getter here stays free of allocation on its
// usual path.
#include <algorithm>
#include <cmath>

#include "factions/UFaction.h"
#include "forces/UAbilityScratch.h"
#include "forces/UGroup.h"
#include "forces/UStackCohesion.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace {

// The home area of an element of the model in the unit: the model's, else
// the unit's definition's; -1 for none or one the map does not have.
int32_t homeAreaOfModel(const TModel* m, const TUnit* u) {
    // Only the exact value -1 hands over to the unit's definition. A model area beyond the map's
    // count is not replaced by the definition's area: it fails the range check below and ends as
    // -1.
    int32_t area = m ? m->HomeArea : -1;
    if (area == -1 && u)
        if (const TUnitDef* def = u->GetUnitDef()) area = def->HomeArea;
    return area >= 0 && area < Areas().Count() ? area : -1;
}

// Turns a range kind into the index of a row of CombatBands. Any kind other than close, short and
// long lands on the medium row, so an unknown kind still gives a valid index.
int32_t bandOf(int32_t rangeKind) {
    switch (rangeKind) {
        case RangeClose:
            return bdClose;
        case RangeShort:
            return bdShort;
        case RangeLong:
            return bdLong;
        default:
            return bdMedium;
    }
}

// Whether an ability passes the moving and entrenched restrictions: for the
// leader's ability any non-zero Param5 / Param6 restricts, for stack
// abilities only a value of exactly 1.
bool abilityApplies(const TAbiDef& def, const TGroup& group, bool stack) {
    const int32_t p5 = def.Params[5], p6 = def.Params[6];
    const bool r5 = stack ? p5 == 1 : p5 != 0;
    const bool r6 = stack ? p6 == 1 : p6 != 0;
    if (r5 && !group.IsMoving()) return false;
    if (r6 && group.Trench <= 0) return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Modifier helpers

int32_t TSubUnit::fm(int32_t n) const {
    // Every missing link yields 0, which callers add or treat as "no percentage", so they need not
    // test for a faction first. An element without a model asks with family -1.
    TFaction* f = GetFaction();
    if (!f) return 0;
    const TModel* m = GetModel();
    return f->FM_GetFacModValue(n, m ? m->Family : -1);
}

// Applies faction modifier n as a percentage on top of 100: 40 with a modifier of 10 becomes 40 *
// 110 / 100 = 44. A modifier of 0 returns the value untouched and skips the floating point step.
int32_t TSubUnit::timesFm(int32_t value, int32_t n) const {
    const int32_t mod = fm(n);
    if (mod == 0) return value;
    return RoundHalfEven(static_cast<double>(value) * (mod + 100) / 100.0);
}

// The modifier belongs to a theater, not to the element: the group's StartSubSpace selects the
// theater and its UID selects the faction's value. No group, faction or theater gives 0.
int32_t TSubUnit::cic(int32_t n) const {
    TGroup* g = GetGroup();
    if (!g) return 0;
    TFaction* f = GetFaction();
    if (!f) return 0;
    const TArea* theater = Theaters().GetTheaterOfRegion(g->StartSubSpace);
    return theater ? f->GetCiCAbiMod(theater->UID, n) : 0;
}

// The parameters run land, naval, air, while the domain numbers are 2 for naval and 1 for air.
// Swapping the last two arguments at a call would compile and silently exchange the two modifiers.
int32_t TSubUnit::cicByDomain(int32_t land, int32_t naval, int32_t air) const {
    const int32_t d = GetDomain();
    return cic(d == 2 ? naval : d == 1 ? air : land);
}

// The setting is in hundredths of a point per level: level 4 with a setting of 50 adds 2, and
// level 3 with 40 gives 1.2, rounded to 1.
int32_t TSubUnit::xpBonus(int32_t setting) const {
    const int32_t level = GetXPLevel();
    if (level == 0) return 0;
    return RoundHalfEven(static_cast<double>(level) * setting / 100.0);
}

// The log entry only reports a doubtful call; the classification still runs. Each limit belongs to
// the nearer kind: with a short range of 2 and a medium range of 5, distance 0 is close, 1 and 2
// are short, 3 to 5 are medium and 6 is long.
int32_t TSubUnit::GetRangeKind(int32_t distance) const {
    const TModel* m = GetModel();
    if (!Settings().mdlAdvCbtDataSet || distance < 0)
        AddToLog({"TSubUnit.GetRangeKind", "Erroneous data", distance, "for", UID, Name},
                 Settings().FullDebug ? 2 : 0, loPadFirst, MainChannel);
    if (distance == 0 || !m) return RangeClose;
    if (distance <= m->CombatBands[bdShort][bvRange]) return RangeShort;
    if (distance > m->CombatBands[bdMedium][bvRange]) return RangeLong;
    return RangeMedium;
}

// A negative range is taken as a range kind already worked out, any other as a distance to
// classify. Without the advanced data set the plain value comes back unmodified, but a missing
// model gives 0 whatever plain holds.
int32_t TSubUnit::bandValue(int32_t range, int32_t value, int32_t plain) const {
    const TModel* m = GetModel();
    if (!m) return 0;
    if (!Settings().mdlAdvCbtDataSet) return plain;
    const int32_t kind = range < 0 ? range : GetRangeKind(range);
    return m->CombatBands[static_cast<size_t>(bandOf(kind))][static_cast<size_t>(value)];
}

// The shared path of most fire values. With the advanced data set the band supplies both the base
// value and the faction modifier number; otherwise plain and plainFm do. An entry of -1 in bandFm
// means that band takes no faction modifier, and bandFm must follow the order of the band
// constants, since the band indexes it directly.
int32_t TSubUnit::fireValue(int32_t range, int32_t value, int32_t plain, int32_t plainFm,
                            const std::array<int32_t, 4>& bandFm, int32_t xpSetting) const {
    int32_t v = 0;
    if (Settings().mdlAdvCbtDataSet) {
        const int32_t kind = range < 0 ? range : GetRangeKind(range);
        const int32_t band = bandOf(kind);
        v = bandValue(kind, value, plain);
        const int32_t modifier = bandFm[static_cast<size_t>(band)];
        if (modifier >= 0) v = timesFm(v, modifier);
    } else {
        v = timesFm(plain, plainFm);
    }
    // INT32_MIN as the setting switches the experience bonus off, for values that take none or add
    // it themselves. The bonus comes after the faction percentage, so it is not scaled by it.
    return xpSetting == INT32_MIN ? v : SaturatingAdd(v, xpBonus(xpSetting));
}

// ---------------------------------------------------------------------------
// Fire values

int32_t TSubUnit::OffFire(int32_t range) const {
    const TModel* m = GetModel();
    return fireValue(range, bvAttack, m ? m->OffFire : 0, 52, {36, 53, 52, 51},
                     Settings().expGainPtsOffFire);
}

int32_t TSubUnit::DefFire(int32_t range) const {
    const TModel* m = GetModel();
    return fireValue(range, bvDefence, m ? m->DefFire : 0, 55, {37, 56, 55, 54},
                     Settings().expGainPtsDefFire);
}

// Experience is kept out of fireValue with INT32_MIN and added here together with the theater
// modifier, because both count only for an element in a group. Without one, the value stops at the
// model and faction terms.
int32_t TSubUnit::Initiative(int32_t range) const {
    const TModel* m = GetModel();
    int32_t v =
        fireValue(range, bvInitiative, m ? m->Initiative : 0, 48, {50, 49, 48, 47}, INT32_MIN);
    if (GetGroup()) v = SaturatingAdd(v, cicByDomain(6, 7, 8) + xpBonus(Settings().expGainPtsInit));
    return v;
}

// The -1 in the first slot leaves that band's range without a faction modifier, whereas the plain
// data set always uses modifier 45.
int32_t TSubUnit::Range(int32_t range) const {
    const TModel* m = GetModel();
    return fireValue(range, bvRange, m ? m->Range : 0, 45, {-1, 46, 45, 44},
                     Settings().expGainPtsRange);
}

int32_t TSubUnit::ROF(int32_t range) const {
    const TModel* m = GetModel();
    return fireValue(range, bvROF, m ? m->ROF : 0, 41, {43, 42, 41, 40}, Settings().expGainPtsROF);
}

// This does not go through fireValue because it needs a flat faction modifier as well as a
// percentage one. It takes no experience bonus.
int32_t TSubUnit::Penetration(int32_t range) const {
    const TModel* m = GetModel();
    if (!m) return 0;
    int32_t base = m->Penetration, add = fm(253), mult = fm(25);
    if (Settings().mdlAdvCbtDataSet) {
        const int32_t kind = range < 0 ? range : GetRangeKind(range);
        const int32_t band = bandOf(kind);
        base = bandValue(kind, bvPenetration, m->Penetration);
        static constexpr std::array<int32_t, 4> multipliers{27, 26, 25, 24};
        add = band == bdClose ? fm(27) : fm(253);
        mult = fm(multipliers[static_cast<size_t>(band)]);
    }
    // The flat part is added before the percentage: base 10, flat 2 and 50 percent give 12 * 150 /
    // 100 = 18, where the reverse order would give 17.
    return RoundHalfEven((mult + 100) * static_cast<double>(SaturatingAdd(base, add)) / 100.0);
}

int32_t TSubUnit::DmgDone(int32_t range) const {
    const TModel* m = GetModel();
    return fireValue(range, bvDmgDone, m ? m->DmgDone : 0, 31, {28, 32, 31, 30}, INT32_MIN);
}

int32_t TSubUnit::CohDone(int32_t range) const {
    const TModel* m = GetModel();
    return fireValue(range, bvCohDone, m ? m->CohDone : 0, 34, {29, 35, 34, 33}, INT32_MIN);
}

// ---------------------------------------------------------------------------
// Other combat values

int32_t TSubUnit::Protection() const {
    const TModel* m = GetModel();
    if (!m) return 0;
    return RoundHalfEven((fm(39) + 100) *
                         static_cast<double>(SaturatingAdd(m->Protection, fm(252))) / 100.0);
}

// The advanced data set has separate attack and defence values in the close band; the plain one
// uses a single value for both. The order of terms matters: base 6 at level 5 gains 5 / 2 = 2, a
// flat modifier of 2 makes 10, and 50 percent makes 15. Only then comes the experience setting, so
// half the level is scaled by the faction but that bonus is not.
int32_t TSubUnit::Assault(bool attacking) const {
    const TModel* m = GetModel();
    if (!m) return 0;
    const bool adv = Settings().mdlAdvCbtDataSet;
    int32_t v = adv ? m->CombatBands[bdClose][attacking ? bvAttack : bvDefence] : m->Assault;
    v = SaturatingAdd(v, GetXPLevel() / 2);
    if (GetFaction()) {
        v = SaturatingAdd(v, fm(attacking ? 255 : 256));
        // The city's modifier, when the faction has one, where the region
        // holds a city structure: the power of every element asks this
        // twice, and most factions have none, which adds nothing.
        const TUnit* unit = GetUnit();
        const TGroup* g = unit ? unit->GetGroup() : nullptr;
        const TGameSim* game = GameSim();
        if (const int32_t city = fm(attacking ? 260 : 261);
            city != 0 && g && game && game->RegionCmns &&
            game->RegionCmns->HasCityScapeStruc(g->StartSubSpace))
            v = SaturatingAdd(v, city);
        v = timesFm(v, attacking ? 36 : 37);
    }
    return SaturatingAdd(v, xpBonus(Settings().expGainPtsAslt));
}

// The range never selects a value here: assault damage is taken from the close band, or from the
// plain field. With the advanced data set, a range that is neither RangeClose nor distance 0 is
// logged and then answered the same way.
int32_t TSubUnit::AsltDmgDone(int32_t range) const {
    const TModel* m = GetModel();
    if (!m) return 0;
    const bool adv = Settings().mdlAdvCbtDataSet;
    if (adv && range != RangeClose && range != 0)
        AddToLog({"TSubUnit.AsltDmgDone", "Erroneous data", range, "for element", UID, Name},
                 Settings().FullDebug ? 2 : 0, loPadFirst, MainChannel);
    return timesFm(adv ? m->CombatBands[bdClose][bvDmgDone] : m->AsltDmgDone, 28);
}

int32_t TSubUnit::AsltCohDone(int32_t range) const {
    const TModel* m = GetModel();
    if (!m) return 0;
    const bool adv = Settings().mdlAdvCbtDataSet;
    if (adv && range != RangeClose && range != 0)
        AddToLog({"TSubUnit.AsltCohDone", "Erroneous data", range, "for element", UID, Name},
                 Settings().FullDebug ? 2 : 0, loPadFirst, MainChannel);
    return timesFm(adv ? m->CombatBands[bdClose][bvCohDone] : m->AsltCohDone, 29);
}

// A caller walking a whole stack passes the facts so that the maximum is not built afresh for each
// element. GetMoralePercent relies on this value, so a change here also moves fire efficiency and
// the cohesion test.
int32_t TSubUnit::TQ(const TStackCohesionFacts* facts) const {
    const TModel* m = GetModel();
    if (!m) return 0;
    int32_t v = m->TQ;
    if (GetUnit()) {
        if (IsOutsideHome()) v = SaturatingAdd(v, Settings().areaOutsideHomeTQ);
        // The shares are compared by cross multiplication in 64 bits, which avoids both division
        // by the maximum and rounding at the borders. With a maximum of 80, cohesion up to 20
        // costs 2 points, 21 to 40 costs 1, and 41 or more costs nothing.
        const int64_t c = static_cast<int64_t>(GetCohesion()) * 100;
        const int64_t maximum = facts ? MaxCohesion(*facts) : MaxCohesion();
        if (c <= 25 * maximum)
            v -= 2;
        else if (c <= 50 * maximum)
            v -= 1;
    }
    // The faction percentage covers everything gathered so far, including the cohesion penalty,
    // but not the experience bonus after it. The floor of 1 holds only for elements in a group;
    // outside one the result can drop below it.
    if (GetGroup()) {
        v = SaturatingAdd(v, cicByDomain(9, 10, 11));
        v = timesFm(v, 38);
        v = SaturatingAdd(v, xpBonus(Settings().expGainPtsDisc));
        v = std::max(1, v);
    }
    return v;
}

int32_t TSubUnit::Police() const {
    const TModel* m = GetModel();
    if (!m) return 0;
    int32_t v = SaturatingAdd(m->Police, fm(22));
    // Experience improves an existing police value but cannot create one: an element at 0 or below
    // stays there.
    if (v > 0) v = SaturatingAdd(v, xpBonus(Settings().expGainPtsPolice));
    return v;
}

// The body of Patrol and Evasion; param picks the slot of ability 20 that holds the percentage.
// Percentages multiply one after another, flat modifiers follow, and the share of cohesion scales
// the whole. Base 10 with an ability of 120 gives 12, a flat 1 gives 13, and cohesion 60 of 80
// leaves 9.75, rounded to 10. Without a group the base is returned as it is, unscaled and without
// the floor of 0.
int32_t TSubUnit::patrolLike(int32_t base, int32_t param, int32_t cicLand, int32_t cicNaval,
                             int32_t cicAir, int32_t fmAdd, int32_t xpSetting,
                             const TStackCohesionFacts* facts) const {
    int32_t v = base;
    TGroup* g = GetGroup();
    if (!g) return v;
    if (TAbiSubU* a = g->GetBestLeaderAbility(20, this);
        a && abilityApplies(*a->Definition, *g, false))
        v = RoundHalfEven(static_cast<double>(v) * a->Definition->Params[param] / 100.0);
    // The cheap test comes first so that most calls never gather a list. The list is a shared
    // scratch vector named by its site, not a local one, so nothing called inside the loop may use
    // the same site again.
    if (g->HasAbility(20)) {
        std::vector<TAbiSubU*>& list = AbilityScratch(TAbilityScratchSite::PatrolValue);
        g->GetAllAbilities(20, this, list);
        for (TAbiSubU* a : list)
            if (abilityApplies(*a->Definition, *g, true))
                v = RoundHalfEven(static_cast<double>(v) * a->Definition->Params[param] / 100.0);
    }
    v = SaturatingAdd(v, cicByDomain(cicLand, cicNaval, cicAir));
    v = SaturatingAdd(v, fm(fmAdd));
    if (v > 0) v = SaturatingAdd(v, xpBonus(xpSetting));
    // The lower bound of 1 protects the division below.
    const int32_t maximum = std::max(1, facts ? MaxCohesion(*facts) : MaxCohesion());
    v = RoundHalfEven(static_cast<double>(GetCohesion()) * v / maximum);
    return std::max(0, v);
}

// Support elements have no patrol value at all, whatever their model says. Evasion makes no such
// exception, and gives 1 instead of 0 when there is no model.
int32_t TSubUnit::Patrol(const TStackCohesionFacts* facts) const {
    const TModel* m = GetModel();
    if (!m || IsSupport()) return 0;
    return patrolLike(m->Patrol, 4, 12, 13, 14, 21, Settings().expGainPtsPatrol, facts);
}

int32_t TSubUnit::Evasion() const {
    const TModel* m = GetModel();
    if (!m) return 1;
    return patrolLike(m->Evasion, 3, 15, 16, 17, 20, Settings().expGainPtsEvade);
}

// The body of DetectLand and DetectSea. Unlike patrolLike it adds the ability parameters instead
// of multiplying by them, ignores cohesion, and grants the experience bonus even on a value of 0.
// Base 3 with an ability of 1 and a flat modifier of 1 gives 5, 20 percent makes that 6, and
// experience is added last.
int32_t TSubUnit::detectLike(int32_t base, int32_t param, int32_t cicLand, int32_t cicNaval,
                             int32_t cicAir, int32_t fmAdd, int32_t fmTimes,
                             int32_t xpSetting) const {
    int32_t v = base;
    TGroup* g = GetGroup();
    if (!g) return std::max(0, v);
    if (TAbiSubU* a = g->GetBestLeaderAbility(20, this);
        a && abilityApplies(*a->Definition, *g, false))
        v = SaturatingAdd(v, a->Definition->Params[param]);
    if (g->HasAbility(20)) {
        std::vector<TAbiSubU*>& list = AbilityScratch(TAbilityScratchSite::DetectValue);
        g->GetAllAbilities(20, this, list);
        for (TAbiSubU* a : list)
            if (abilityApplies(*a->Definition, *g, true))
                v = SaturatingAdd(v, a->Definition->Params[param]);
    }
    v = SaturatingAdd(v, cicByDomain(cicLand, cicNaval, cicAir));
    v = timesFm(SaturatingAdd(v, fm(fmAdd)), fmTimes);
    v = SaturatingAdd(v, xpBonus(xpSetting));
    return std::max(0, v);
}

int32_t TSubUnit::DetectLand() const {
    const TModel* m = GetModel();
    return m ? detectLike(m->DetectLand, 1, 18, 19, 20, 59, 60, Settings().expGainPtsDetect) : 0;
}

int32_t TSubUnit::DetectSea() const {
    const TModel* m = GetModel();
    return m ? detectLike(m->DetectSea, 2, 21, 22, 23, 61, 62, Settings().expGainPtsDetect) : 0;
}

// Leader and stack abilities count through Params[0], with the same restrictions as in detection.
// The floor of 0 applies before the faction modifiers and only in a group. The faction and
// experience terms count without a group too, so the value returned may be negative.
int32_t TSubUnit::HideValue() const {
    const TModel* m = GetModel();
    if (!m) return 0;
    int32_t v = m->HideValue;
    if (TGroup* g = GetGroup()) {
        if (TAbiSubU* a = g->GetBestLeaderAbility(20, this);
            a && abilityApplies(*a->Definition, *g, false))
            v = SaturatingAdd(v, a->Definition->Params[0]);
        if (g->HasAbility(20)) {
            std::vector<TAbiSubU*>& list = AbilityScratch(TAbilityScratchSite::HideValue);
            g->GetAllAbilities(20, this, list);
            for (TAbiSubU* a : list)
                if (abilityApplies(*a->Definition, *g, true))
                    v = SaturatingAdd(v, a->Definition->Params[0]);
        }
        v = SaturatingAdd(v, cic(GetModelType() == 2 ? 25 : 24));
        v = std::max(0, v);
    }
    v = timesFm(SaturatingAdd(v, fm(63)), 64);
    return SaturatingAdd(v, xpBonus(Settings().expGainPtsHide));
}

int32_t TSubUnit::MaxHits() const {
    const TModel* m = GetModel();
    return m ? timesFm(m->Hits, 19) : 0;
}

// The three overloads feed one another: this one finds the theater, the next the morale
// efficiency, and the last fills the structure. A caller with many elements of one stack builds
// the facts once and hands them to MaxCohesion, TQ and the like.
TStackCohesionFacts TSubUnit::StackCohesionFacts(TGroup& g) {
    return StackCohesionFacts(g, Theaters().GetTheaterOfRegion(g.StartSubSpace));
}

TStackCohesionFacts TSubUnit::StackCohesionFacts(TGroup& g, const TArea* theater) {
    const TFaction* f = g.GetFaction();
    // A negative national morale setting means the rule is off; 100 then stands for no effect.
    return StackCohesionFacts(
        g, theater, f && Settings().rulNationalMorale >= 0 ? f->GetMoraleEfficiency() : 100);
}

TStackCohesionFacts TSubUnit::StackCohesionFacts(TGroup& g, const TArea* theater,
                                                 int32_t moraleEfficiency) {
    // The rule is tested again here, so morale passed in by a caller is ignored when the rule is
    // off or the group has no faction, and the structure keeps its own default.
    TStackCohesionFacts facts;
    facts.Group = &g;
    facts.Theater = theater;
    if (g.GetFaction() && Settings().rulNationalMorale >= 0)
        facts.MoraleEfficiency = moraleEfficiency;
    return facts;
}

// An element whose group has no faction keeps the model's bare cohesion. Otherwise the facts are
// built from the element's own group, which is what keeps the two overloads from calling each
// other endlessly: the other one returns here only when the facts belong to a different group.
int32_t TSubUnit::MaxCohesion() const {
    if (!Settings().rulCohesion) return 1;
    const TModel* m = GetModel();
    if (!m) return 1;
    TUnit* unit = GetUnit();
    TGroup* g = unit ? unit->GetGroup() : nullptr;
    if (!g || !g->GetFaction()) return m->Cohesion;
    return MaxCohesion(StackCohesionFacts(*g));
}

int32_t TSubUnit::MaxCohesion(const TStackCohesionFacts& facts) const {
    // A result worked out earlier answers before anything else, even before the rule is tested, so
    // whoever sets Known is responsible for it matching the current state.
    if (facts.Known) return facts.Known->Of(*this);
    if (!Settings().rulCohesion) return 1;
    const TModel* m = GetModel();
    if (!m) return 1;
    int32_t v = m->Cohesion;
    TUnit* unit = GetUnit();
    TGroup* g = unit ? unit->GetGroup() : nullptr;
    TFaction* groupFaction = g ? g->GetFaction() : nullptr;
    if (!groupFaction) return v;
    // Facts of another stack than this element's are not its own.
    if (g != facts.Group) return MaxCohesion();
    const TSettings& s = Settings();
    // The element's faction and home area are looked up once here: the daily
    // cohesion walk asks this of every element on every day.
    TFaction* own = GetFaction();
    // These two repeat fm and timesFm on the faction already looked up. A change to the rounding
    // or to the family lookup there must be made here as well, or cohesion will drift from the
    // other values.
    const auto facMod = [&](int32_t n) { return own ? own->FM_GetFacModValue(n, m->Family) : 0; };
    const auto timesFacMod = [&](int32_t value, int32_t n) {
        const int32_t mod = facMod(n);
        return mod == 0 ? value : RoundHalfEven(static_cast<double>(value) * (mod + 100) / 100.0);
    };
    if (own) {
        // Modifier 0 is for land, 1 for naval and 2 for air, the same choice as cicByDomain(0, 1,
        // 2), but with the theater taken from the facts instead of looked up for each element.
        const int32_t n = m->Domain == 2 ? 1 : m->Domain == 1 ? 2 : 0;
        if (facts.Theater) v = SaturatingAdd(v, own->GetCiCAbiMod(facts.Theater->UID, n));
    }
    // Each ability adds its flat part first and then applies its percentage to the running total,
    // so the order of the list can change the outcome. 80 with a flat 10 and 110 percent becomes
    // 99. A percentage of 0 means none, not a total of zero.
    auto applyStack = [&](const std::vector<TAbiSubU*>& list) {
        for (TAbiSubU* a : list) {
            if (!abilityApplies(*a->Definition, *g, true)) continue;
            v = SaturatingAdd(v, a->Definition->Params[0]);
            if (a->Definition->Params[1] > 0)
                v = RoundHalfEven(static_cast<double>(v) * a->Definition->Params[1] / 100.0);
        }
    };
    // One scratch list serves every lookup in this method. Each result must be used up before the
    // next lookup, because the next one may refill the same vector.
    std::vector<TAbiSubU*>& list = AbilityScratch(TAbilityScratchSite::MaxCohesion);
    // The stack's abilities as this element finds them: from the stack's
    // memo when the facts carry one.
    const auto stackAbilities = [&](int32_t kind) -> const std::vector<TAbiSubU*>& {
        if (facts.Abilities) return facts.Abilities->StackAbilities(kind, *this);
        g->GetAllAbilities(kind, this, list);
        return list;
    };
    if (g->HasAbility(17)) applyStack(stackAbilities(17));
    // Abilities of the unit itself are applied after those of the stack, and straight from the
    // unit even when the facts carry a memo, since the memo is asked only for stack abilities.
    if (unit->HasAbilityKind(17)) {
        unit->GetUnitAbilities(17, list, this);
        applyStack(list);
    }
    // Whether the element stands in its home area, asked of the area's
    // list once: both terms below read it.
    const int32_t area = homeAreaOfModel(m, unit);
    const bool inHomeArea = area >= 0 && Areas().RegionInList(area, unit->StartSubSpace);
    // The same test as IsInHomeArea, and outsideHome below matches IsOutsideHome; they are written
    // out here to save repeated lookups and have to stay in step with those methods.
    const bool inHome = inHomeArea && unit->StartSubSpace >= 0;
    if (inHome && g->HasAbility(6))
        for (TAbiSubU* a : stackAbilities(6)) v = SaturatingAdd(v, a->Definition->Params[3]);
    // Morale scales everything gathered above but none of the terms below, so moving a term across
    // this line changes its weight. The 64-bit product avoids overflow, and the division drops the
    // fraction: 90 at 95 percent is 85, not 85.5.
    if (s.rulNationalMorale >= 0)
        v = static_cast<int32_t>(static_cast<int64_t>(facts.MoraleEfficiency) * v / 100);
    const bool outsideHome = area >= 0 && own && !own->Loading && !inHomeArea;
    if (outsideHome)
        v = SaturatingAdd(v, 5 * s.areaOutsideHomeTQ);
    else if (inHome)
        v = SaturatingAdd(v, s.cohLocalAreaBonus);
    // Posture 0 uses flat modifier 15 with percentage 17, every other posture 16 with 18. The flat
    // part is added first: 85 plus 5, then 10 percent, gives 99. The home modifier 264 comes
    // afterwards and is not scaled.
    if (own) {
        if (g->Posture == 0)
            v = timesFacMod(SaturatingAdd(v, facMod(15)), 17);
        else
            v = timesFacMod(SaturatingAdd(v, facMod(16)), 18);
        if (inHome) v = SaturatingAdd(v, facMod(264));
    }
    v = SaturatingAdd(v, xpBonus(s.expGainPtsCoh));
    // The result never falls below 1, so a heavily penalised element still has a maximum that can
    // be divided by.
    return std::max(1, v);
}

// Here experience works downwards: the bonus is taken off the cohesion spent on a move, and the
// floor of 0 keeps a veteran from gaining cohesion by moving.
int32_t TSubUnit::CohMove() const {
    const TModel* m = GetModel();
    if (!m) return 0;
    return std::max(0, timesFm(m->CohMove, 57) - xpBonus(Settings().expGainPtsCoh));
}

int32_t TSubUnit::AtrMove() const {
    const TModel* m = GetModel();
    if (!m) return 0;
    // The same experience setting counts half as much as in CohMove: at level 4 with a setting of
    // 50 this takes off 200 / 200 = 1, where CohMove takes off 2.
    return std::max(0, timesFm(m->AtrMove, 58) -
                           RoundHalfEven(GetXPLevel() * Settings().expGainPtsCoh / 200.0));
}

int32_t TSubUnit::Blockade() const {
    const TModel* m = GetModel();
    return m ? std::max(0, timesFm(m->Blockade, 71)) : 0;
}

int32_t TSubUnit::GetCbtSignature() const {
    const TModel* m = GetModel();
    return m ? std::max(1, m->CbtSignature) : 1;
}

// ---------------------------------------------------------------------------
// Air values

int32_t TSubUnit::GetAceBonus() const {
    const TSettings& s = Settings();
    const int32_t level = GetXPLevel();
    // Once the threshold is reached the whole level counts, not just the part above it. With a
    // threshold of 5 and a setting of 20, level 4 gives 0, level 5 gives 1 and level 10 gives 2.
    return level < s.airCombatAceLevel ? 0
                                       : RoundHalfEven(level * s.airCombatModPerAceLevelH / 100.0);
}

int32_t TSubUnit::AirCombat() const {
    const TModel* m = GetModel();
    if (!m) return 0;
    const TSettings& s = Settings();
    const int32_t level = GetXPLevel();
    // The ace bonus comes on top of the ordinary experience gain. In the air war test the minimum
    // of 6 is applied after both, whereas AirBombing raises its base to 5 first and then adds
    // experience.
    int32_t v = m->AirCombat + RoundHalfEven(level * s.expGainPtsAirCbt / 100.0) + GetAceBonus();
    if (s.sysTestAirWar) v = std::max(6, v);
    return v;
}

int32_t TSubUnit::AirRecon() const {
    const TModel* m = GetModel();
    return m ? m->AirRecon + xpBonus(Settings().expGainPtsAirRec) : 0;
}

int32_t TSubUnit::AirSpotting() const {
    const TModel* m = GetModel();
    return m ? m->AirSpotting + xpBonus(Settings().expGainPtsAirRec) : 0;
}

int32_t TSubUnit::AirBombing() const {
    const TModel* m = GetModel();
    if (!m) return 0;
    int32_t v = m->AirBombing;
    if (Settings().sysTestAirWar) v = std::max(5, v);
    return v + xpBonus(Settings().expGainPtsAirBmb);
}

int32_t TSubUnit::AirBestValue() const {
    return std::max({AirCombat(), AirRecon(), AirSpotting(), AirBombing()});
}

int32_t TSubUnit::AirTacRange() const {
    const TModel* m = GetModel();
    if (!m) return 0;
    return Settings().sysTestAirWar ? std::max(3, m->AirTacRange) : m->AirTacRange;
}

int32_t TSubUnit::AirMissionCount() const {
    const TModel* m = GetModel();
    if (!m) return 0;
    return Settings().sysTestAirWar ? std::max(4, m->AirMissionNb) : m->AirMissionNb;
}

// Scales the remaining missions by the weather at the unit's region and then by the share of
// cohesion: 4 missions in weather of 75 percent make 3, and cohesion 40 of 60 leaves 2. Without a
// valid region or weather data the first step has no effect.
int32_t TSubUnit::GetAvailableMissions() const {
    double x = AirMissions;
    int32_t factor = 100;
    const int32_t region = GetUnitStartRegion();
    if (region >= 0) {
        const TGameSim* game = GameSim();
        if (game && game->Weather) factor = game->Weather->GetAirMissionPercent(region);
        x = x * factor / 100.0;
    }
    const int32_t maximum = std::max(1, MaxCohesion());
    int32_t result = RoundHalfEven(GetCohesion() * x / maximum);
    // Rounding alone does not ground an element whose missions are still at their full count: it
    // keeps one, unless the weather percentage is 0.
    if (result == 0 && factor > 0 && AirMissions == AirMissionCount()) result = 1;
    return result;
}

// Grades run from 1, the best, to 4, unsuitable. Too few available missions ends in 4 at once, so
// everything below may assume that available is at least needed. A mission type outside 0 to 6 is
// judged by air combat and has no matching attribute.
int32_t TSubUnit::GetMissionGrade(int32_t missionType, int32_t needed) const {
    const int32_t available = GetAvailableMissions();
    if (available < needed) return 4;
    int32_t value = 0;
    const char* attribute = nullptr;
    switch (missionType) {
        case 0:
            value = AirCombat(), attribute = "*AirFighter*";
            break;
        case 1:
            value = AirRecon(), attribute = "*AirLandReco*";
            break;
        case 2:
            value = AirRecon(), attribute = "*AirNavalReco*";
            break;
        case 3:
            value = AirSpotting(), attribute = "*AirSpotter*";
            break;
        case 4:
            value = AirBombing(), attribute = "*AirStratBomber*";
            break;
        case 5:
            value = AirBombing(), attribute = "*AirLandBomber*";
            break;
        case 6:
            value = AirBombing(), attribute = "*AirNavalBomber*";
            break;
        default:
            value = AirCombat();
            break;
    }
    const TSettings& s = Settings();
    // A specialist, known by its attribute, is graded on missions alone. With 3 needed and a
    // setting of 150, five available give 500 against 450 and grade 1; four give 400 and grade 2.
    // The air war test treats every element this way.
    const int64_t missions = static_cast<int64_t>(available) * 100;
    if (s.sysTestAirWar || (attribute && HasAttribute(attribute)))
        return missions >= static_cast<int64_t>(s.air2ndNbMissionMinPerc) * needed ? 1 : 2;
    // Others are measured against their own best air value, so an element is not graded well for
    // something it does poorly. Grade 2 also asks for twice the needed missions: a value of 4
    // against a best of 6 passes a 60 percent setting with 400 against 360.
    const int64_t best = AirBestValue();
    if (int64_t{value} * 100 >= s.air2ndStatMinPerc * best && missions >= 200LL * needed) return 2;
    if (int64_t{value} * 100 >= s.air3rdStatMinPerc * best &&
        missions >= static_cast<int64_t>(s.air3rdNbMissionMinPerc) * needed)
        return 3;
    return 4;
}

// ---------------------------------------------------------------------------
// Home area

int32_t TSubUnit::GetHomeArea() const {
    return homeAreaOfModel(GetModel(), GetUnit());
}

// Not the opposite of IsInHomeArea: both are false for an element without a home area, and this
// one is also false without a faction or while the faction is loading. Do not replace one by
// negating the other.
bool TSubUnit::IsOutsideHome() const {
    const int32_t area = GetHomeArea();
    if (area < 0) return false;
    TFaction* f = GetFaction();
    if (!f || f->Loading) return false;
    TUnit* u = GetUnit();
    if (!u) return false;
    return !Areas().RegionInList(area, u->StartSubSpace);
}

bool TSubUnit::IsInHomeArea() const {
    const int32_t area = GetHomeArea();
    if (area < 0) return false;
    const int32_t region = GetUnitStartRegion();
    return region >= 0 && Areas().RegionInList(area, region);
}

// ---------------------------------------------------------------------------
// Men and equipment

int32_t TSubUnit::perHitCount(int32_t perHit) const {
    // Turns hits into a number for display. A perHit of 1 is reported exactly; larger ones lose a
    // random part drawn from a twentieth of the total, so 100 per hit with 10 hits starts at 1000
    // and has SeededRandom(50) taken off. The call overwrites the seed of the shared random state,
    // although the method is const.
    if (perHit < 1) return 0;
    const int64_t total = static_cast<int64_t>(perHit) * std::max(0, Hits);
    int32_t count = Saturate32(total);
    if (perHit > 1 && total > 0) {
        // The display spread is seeded per element, so it repeats.
        RandomState().SeededRandomSeed = static_cast<uint32_t>(UID) * 10u;
        count = Saturate32(total - SeededRandom(Saturate32(total / 20)));
        // Keeps the spread from pushing the figure too low: with 100 per hit, at least 6 are shown
        // while any hit remains.
        count = std::max(count, perHit / 20 + 1);
    }
    return std::max(count, 0);
}

int32_t TSubUnit::GetMenCount() const {
    const TModel* m = GetModel();
    return m ? perHitCount(m->MenPerHit) : 0;
}
int32_t TSubUnit::GetGunCount() const {
    const TModel* m = GetModel();
    return m ? perHitCount(m->GunsPerHit) : 0;
}
int32_t TSubUnit::GetHorseCount() const {
    const TModel* m = GetModel();
    return m ? perHitCount(m->HorsesPerHit) : 0;
}
int32_t TSubUnit::GetPlaneCount() const {
    const TModel* m = GetModel();
    return m ? perHitCount(m->PlanesPerHit) : 0;
}
int32_t TSubUnit::GetArmorCount() const {
    const TModel* m = GetModel();
    return m ? perHitCount(m->ArmouredPerHit) : 0;
}
int32_t TSubUnit::GetTruckCount() const {
    const TModel* m = GetModel();
    return m ? perHitCount(m->VehiclesPerHit) : 0;
}
int32_t TSubUnit::GetShipCount() const {
    const TModel* m = GetModel();
    if (!m || m->HitsPerShip == 0) return 0;
    // A unit of ships worn down to a fraction still shows one: 30 hits at 100 per ship round to 0
    // and are raised to 1.
    return std::max(1, RoundHalfEven(static_cast<double>(Hits) / m->HitsPerShip));
}

// ---------------------------------------------------------------------------
// Power ratings

double TSubUnit::GetCombatPower(const TStackCohesionFacts* facts) const {
    // Power is the product of two sums, a for striking and protective strength and b for
    // initiative, quality and reach, scaled afterwards by remaining hits. Supply elements and
    // leaders with a single hit count for nothing.
    const TModel* m = GetModel();
    if (!m || m->Family == FamilySupply || (IsLeader() && Hits == 1)) return 0.0;
    // A model without hits has no strength to scale by.
    if (m->Hits <= 0) return 0.0;
    const TSettings& s = Settings();
    const double assaultDiv = std::max(1, s.cbtPowerFormulaAssaultDiv);
    const double fireDiv = std::max(1, s.cbtPowerFormulaFireDiv);
    const double protection = Protection();
    double a = (Assault(true) + Assault(false)) / assaultDiv + OffFire(RangeMedium) / fireDiv +
               DefFire(RangeMedium) / fireDiv + protection / 2.0 + m->Hits / 10.0;
    if (HasAttribute("*ArmoredShip*")) a += 5;
    double b = Initiative(RangeMedium) / 8.0 + TQ(facts) / 4.0 + Range(RangeMedium) / 4.0 +
               protection / 6.0 + m->Hits / 20.0;
    // Cohesion scales only b, but since the two sums are multiplied it lowers the product in the
    // same proportion.
    if (s.rulCohesion)
        b = b * const_cast<TSubUnit*>(this)->GetCohesionPercent(false, facts) / 100.0;
    double p = a * b;
    // Abilities of kind 0 and 9 to 11 each add a flat 2 after the product, so cohesion does not
    // reduce them, though lost hits and ammunition do. GetLeaderPower picks the same kinds.
    for (const auto& h : Abilities) {
        const int32_t k = h->Definition->Kind;
        if (k == 0 || (k >= 9 && k <= 11)) p += 2;
    }
    // The half hit means an element at full strength is rated slightly above p: 10 of 10 hits
    // gives a factor of 1.05, and 0 hits still leaves a small remainder.
    double power = p * (Hits + 0.5) / m->Hits;
    // For models of kind 2, missing ammunition costs up to half the power: with a store of 10 and
    // 4 left, 6 / 10 * 50 takes off 30 percent. A model without a store or without usage is
    // exempt, which also guards the division.
    if (m->Kind == 2) {
        const int32_t storage = AmmoStore();
        if (storage > 0 && m->AmmoUsage > 0)
            power = power * (100.0 - static_cast<double>(storage - Ammo) / storage * 10.0 * 5.0) /
                    100.0;
    }
    return power;
}

int32_t TSubUnit::GetLeaderPower() const {
    const int32_t bonus = Settings().cbtLeaderBonus;
    // The rating starts at 100. Ratings totalling 10 with a bonus setting of 5 give 50 / 2.5 = 20
    // and so 120, and each matching ability below adds another 5.
    int32_t power = RoundHalfEven((Strategic() + Offensive() + Defensive()) * bonus / 2.5 + 100.0);
    for (const auto& h : Abilities) {
        const int32_t k = h->Definition->Kind;
        if (k == 0 || (k >= 9 && k <= 11)) power += bonus;
    }
    return power;
}

int32_t TSubUnit::GetLeaderValue() const {
    return IsLeader() ? Strategic() + Offensive() + Defensive() : 0;
}

// ---------------------------------------------------------------------------
// Battle operations

int32_t TSubUnit::GetHitsEfficiency() const {
    // Efficiency moves in steps, not in proportion: up to 25 percent of hits gives 50, 26 to 50
    // gives 75, and anything higher gives 100.
    const int32_t p = GetHitsPercent();
    if (p <= 25) return 50;
    if (p > 50) return 100;
    return 75;
}

int32_t TSubUnit::GetSupplyCombatPenalty() const {
    const TModel* m = GetModel();
    return m ? m->SupCbtPen : 0;
}

int32_t TSubUnit::GetEffCohesionPercent(int32_t bonus) const {
    if (!Settings().rulCohesion || GetFamily() == 0) return 100;
    // The bonus is added to both the current and the maximum cohesion, so it softens a shortfall
    // without exceeding 100: 30 of 60 is 50 percent, and with a bonus of 20 it becomes 50 of 80,
    // cut to 62.
    const int64_t current = int64_t{GetCohesion()} + bonus;
    const int64_t most = std::max<int64_t>(1, int64_t{MaxCohesion()} + bonus);
    return static_cast<int32_t>(std::clamp<int64_t>(100 * current / most, 0, 100));
}

int32_t TSubUnit::GetCohesionCombatCoeff(int32_t range, int32_t bonus) const {
    if (!Settings().rulCohesion) return 100;
    if (GetCohesion() <= 0) return 0;
    const int32_t p = GetEffCohesionPercent(bonus);
    // At a range of 0 or less the loss begins below 60 percent, otherwise below 40, and each
    // missing point costs half a point. At 40 percent and range 0 the result is 100 - 20 / 2 = 90.
    // Only exhausted cohesion, tested above, gives 0.
    const int32_t floor = range > 0 ? 40 : 60;
    return p < floor ? 100 - (floor - p) / 2 : 100;
}

// Losses and quality shift cohesion before it is set against the maximum, with a TQ of 5 as the
// neutral point. Cohesion 40 of 80 with a fifth of the hits left drops to 30, a TQ of 7 brings it
// back to 40, and the result is 50. The base is added to both sides, as the bonus is in
// GetEffCohesionPercent.
int32_t TSubUnit::GetMoralePercent(int32_t base) const {
    if (!Settings().rulCohesion || GetFamily() == FamilyLeader) return 100;
    const int32_t maxHits = MaxHits();
    int32_t c = SaturatingAdd(base, GetCohesion());
    const int64_t hits100 = static_cast<int64_t>(Hits) * 100;
    if (hits100 < 15LL * maxHits)
        c -= 20;
    else if (hits100 < 30LL * maxHits)
        c -= 10;
    c += (TQ() - 5) * 5;
    // The group's terrain battle bonus joins with the battle hooks.
    const int32_t m = SaturatingAdd(base, MaxCohesion());
    return Clamp(static_cast<int32_t>(static_cast<int64_t>(c) * 100 / std::max(1, m)), 0, 100);
}

int32_t TSubUnit::GetFireEfficiency(int32_t side, int32_t base) const {
    if (!Settings().rulCohesion) return 100;
    if (GetCohesion() == 0) return 0;
    const int32_t p = GetMoralePercent(base);
    // The same half-point scale as GetCohesionCombatCoeff, but driven by morale, so losses and
    // quality count as well. A side below 1 uses the stricter threshold of 60.
    const int32_t threshold = side < 1 ? 60 : 40;
    return p < threshold ? 100 - (threshold - p) / 2 : 100;
}

bool TSubUnit::PassesCohesionTest(int32_t base) const {
    if (!Settings().rulCohesion) return true;
    const int32_t p = GetMoralePercent(base);
    // At 100 the test passes without a roll, so no random number is used up; below that the roll
    // must not exceed the morale percentage.
    return p >= 100 || p >= Dice(100);
}

// ---------------------------------------------------------------------------
// Experience

int32_t TSubUnit::progRateFor(int32_t rate) const {
    // A negative rate is a marker and passes through unchanged. Otherwise the theater percentage
    // is applied first, then the flat modifier, then the faction percentage: a rate of 10 with 20
    // percent makes 12, a flat 2 makes 14, and 50 percent makes 21.
    if (rate < 0) return rate;
    if (!GetFaction() || !GetGroup()) return rate;
    const int32_t withCic =
        RoundHalfEven(static_cast<double>(rate) * (cicByDomain(26, 27, 28) + 100) / 100.0);
    return std::max(0, RoundHalfEven((fm(66) + 100) *
                                     static_cast<double>(SaturatingAdd(withCic, fm(65))) / 100.0));
}

int32_t TSubUnit::GetProgRate() const {
    const TModel* m = GetModel();
    return m ? progRateFor(m->ProgRate) : -1;
}

// Reaching level n costs n times the rate, scaled by the setting, and each cost is paid out of
// what is left. With a rate of 10 and a coefficient of 100 the steps cost 10, 20 and 30, so 35 XP
// gives level 2 with 5 left over. A rate of 0 or less means the element never gains levels.
int32_t TSubUnit::calcXPLevel() const {
    const int32_t rate = GetProgRate();
    if (rate <= 0) return 0;
    const TSettings& s = Settings();
    int64_t rest = XP;
    int32_t level = 0;
    while (level < s.expMaxLevel) {
        const int64_t cost = static_cast<int64_t>(rate) * (level + 1) * s.expProgCoeff / 100;
        if (rest < cost) break;
        rest -= cost;
        ++level;
    }
    return level;
}

// The result is the total XP from zero, not the amount still missing: at level 2 with a rate of 10
// and a coefficient of 100 it is 10 + 20 + 30 = 60. The sum must use the same cost per level as
// calcXPLevel. When there is no next level, 10000 is returned.
int32_t TSubUnit::GetNextLevelXP() const {
    const int32_t rate = GetProgRate();
    const int32_t level = GetXPLevel();
    if (rate <= 0 || level >= Settings().expMaxLevel) return 10000;
    int64_t sum = 0;
    for (int32_t k = 1; k <= level + 1; ++k)
        sum += static_cast<int64_t>(k) * rate * Settings().expProgCoeff / 100;
    return Saturate32(sum);
}

// The level is cached, so XP must be changed through here or followed by ResetXPLevel; otherwise
// getters keep using the old level. Elements that cannot progress keep their XP, and negative
// values are stored as 0.
void TSubUnit::SetXP(int32_t value) {
    if (GetProgRate() <= 0 || value == XP) return;
    XP = std::max(0, value);
    ResetXPLevel();
}

// ---------------------------------------------------------------------------
// Leaders

bool TSubUnit::IsLeader() const {
    const TModel* m = GetModel();
    // The model's kind first: most elements are no leaders, and their
    // promotions lie outside the lines a walk over elements reads.
    return m && (m->LandLeader || m->NavalLeader) && m->LeaderRank + Promotions > 0;
}

bool TSubUnit::IsLoneLeader() const {
    const TModel* m = GetModel();
    return m && m->IsLoneLeader();
}

bool TSubUnit::IsLeaderForKind(int32_t groupKind) const {
    if (groupKind == 0) return IsLandLeader();
    if (groupKind == 2) return IsNavalLeader();
    return false;
}

// Leading a GHQ is a matter of the unit's present state: it must be in a group, be valid as a GHQ,
// and have exactly this element as its leader.
bool TSubUnit::IsGHQLeader() const {
    TUnit* u = GetUnit();
    return u && u->GetGroup() && u->IsValidGHQ() && u->GetLeader() == this;
}

int32_t TSubUnit::Strategic() const {
    const TModel* m = GetModel();
    if (!m) return 0;
    // The cap of 7 covers only the model's rating and the random variation. The AI, bonus and
    // theater terms come afterwards and may carry the result beyond 7.
    int32_t v = std::min(7, SaturatingAdd(m->Strategic, StrategicVar));
    TFaction* f = GetFaction();
    if (f && f->GetAILevel() == 3) v += 1;
    if (f && f->GetAILevel() == 4) v += 2;
    v = SaturatingAdd(v, StrategicBonus);
    if (IsOutsideHome()) v = SaturatingAdd(v, Settings().areaOutsideHomeStr);
    TUnit* u = GetUnit();
    // An element outside a group stops here, so the command penalties and the final floor of 0
    // apply only in a group. Offensive and Defensive stop at the same point.
    if (!u || !u->GetGroup()) return v;
    if (u->FormationLevel >= 1 && u->FormationLevel <= 3 && u->FormationFlag == 0) v -= 2;
    v = SaturatingAdd(v, cic(IsLandLeader() ? 29 : 30));
    if (u->RedeployFrom != -1) v -= 2;
    v = timesFm(v, 67);
    // This test reads the rating after the faction percentage. An experienced leader gains a point
    // only while below 6, so it never lifts a high rating further.
    if (v < 6 && GetXPLevel() > 4) v += 1;
    return std::max(0, v);
}

int32_t TSubUnit::Offensive() const {
    const TModel* m = GetModel();
    if (!m) return 0;
    // Experience counts inside the cap of 7, unlike StrategicBonus and its counterparts. Level 3
    // adds 1 here but 2 in Defensive, which rounds the half level up.
    int32_t v =
        std::min(7, SaturatingAdd(SaturatingAdd(m->Offensive, GetXPLevel() / 2), OffensiveVar));
    v = SaturatingAdd(v, OffensiveBonus);
    if (IsOutsideHome()) v = SaturatingAdd(v, Settings().areaOutsideHomeOff);
    TUnit* u = GetUnit();
    if (!u || !u->GetGroup()) return v;
    if (u->FormationLevel >= 1 && u->FormationLevel <= 3 && u->FormationFlag == 0) v -= 2;
    v = SaturatingAdd(v, cic(IsLandLeader() ? 31 : 32));
    if (u->RedeployFrom != -1) v -= 2;
    return std::max(0, timesFm(v, 68));
}

int32_t TSubUnit::Defensive() const {
    const TModel* m = GetModel();
    if (!m) return 0;
    // The first level already adds a point, since (1 + 1) / 2 is 1. The formation and redeployment
    // penalties are 1 each here, where Strategic and Offensive take 2.
    int32_t v = std::min(
        7, SaturatingAdd(SaturatingAdd(m->Defensive, (GetXPLevel() + 1) / 2), DefensiveVar));
    v = SaturatingAdd(v, DefensiveBonus);
    if (IsOutsideHome()) v = SaturatingAdd(v, Settings().areaOutsideHomeDef);
    TUnit* u = GetUnit();
    if (!u || !u->GetGroup()) return v;
    if (u->FormationLevel >= 1 && u->FormationLevel <= 3 && u->FormationFlag == 0) v -= 1;
    v = SaturatingAdd(v, cic(IsLandLeader() ? 33 : 34));
    if (u->RedeployFrom != -1) v -= 1;
    return std::max(0, timesFm(v, 69));
}

// This overload writes: when model rank and promotions together exceed 3 it removes one promotion
// per call. The const overload only caps the result, so which one runs depends on whether the
// object is const at the call.
int32_t TSubUnit::GetLeaderRank() {
    const TModel* m = GetModel();
    if (!m) return 0;
    if (m->LeaderRank + Promotions > 3 && Promotions > 0) --Promotions;
    return std::min(3, m->LeaderRank + Promotions);
}

int32_t TSubUnit::GetLeaderRank() const {
    const TModel* m = GetModel();
    return m ? std::min(3, m->LeaderRank + Promotions) : 0;
}

// Repairs the stored offset so that the sum is at least 1: a model seniority of 3 with an offset
// of -5 stores -2 and returns 1. The const overload returns the same number without storing
// anything.
int32_t TSubUnit::GetSeniority() {
    const TModel* m = GetModel();
    if (!m) return 1;
    if (SaturatingAdd(m->Seniority, SeniorityOffset) < 1) SeniorityOffset = 1 - m->Seniority;
    return m->Seniority + SeniorityOffset;
}

int32_t TSubUnit::GetSeniority() const {
    const TModel* m = GetModel();
    return m ? std::max(1, SaturatingAdd(m->Seniority, SeniorityOffset)) : 1;
}

// Works like the writing GetSeniority: an offset that would take the chance below 1 is itself
// corrected, so later reads of the offset see the new value.
int32_t TSubUnit::GetDeathChance() {
    const TModel* m = GetModel();
    if (!m) return 1;
    if (SaturatingAdd(m->DeathChance, DeathChanceOffset) < 1)
        DeathChanceOffset = 1 - m->DeathChance;
    return m->DeathChance + DeathChanceOffset;
}

int32_t TSubUnit::POLValue() const {
    const TModel* m = GetModel();
    if (!m) return 0;
    const int32_t a = std::max(0, SaturatingAdd(m->POLValue, POLBonus));
    // Each point by which seniority lies below the model's adds 5 percent, and each point above
    // takes 5 off. A value of 20 with model seniority 6 and current seniority 2 gains 20 percent,
    // giving 24.
    const double x = static_cast<double>(a) * (m->Seniority - GetSeniority()) * 5.0 / 100.0;
    int32_t v = SaturatingAdd(a, RoundHalfEven(x));
    if (GetFaction()) v = std::max(0, timesFm(v, 70));
    return v;
}

// The const GetLeaderRank caps at 3, so only a negative rank can reach the default branch. Theater
// and faction modifiers count only in a group; the faction's number follows the rank, 265 for rank
// 1 up to 267 for rank 3.
int32_t TSubUnit::GetCommand() const {
    const int32_t rank = GetLeaderRank();
    const TSettings& s = Settings();
    int32_t v = 0;
    switch (rank) {
        case 0:
            return 0;
        case 1:
            v = s.ldrCommandMaximaRank1;
            break;
        case 2:
            v = s.ldrCommandMaximaRank2;
            break;
        case 3:
            v = s.ldrCommandMaximaRank3;
            break;
        default:
            AddToLog({"TSubUnit.GetCommand", UID, Name, "has an unknown command rank:", rank},
                     lsError, loPadFirst, MainChannel);
            return rank;
    }
    if (GetGroup()) {
        v = SaturatingAdd(v, cic(IsLandLeader() ? 35 : 36));
        v = SaturatingAdd(v, fm(264 + rank));
    }
    return v;
}

// Decides step by step and stops at the first difference: being a leader, suiting the group's
// kind, holding the GHQ at equal rank if asked, rank, and last the lower seniority number. At
// equal rank, seniority 3 beats 5. A complete tie is false in both directions, so a caller must
// not read false as proof that the other leads.
bool TSubUnit::LeaderIsPrevalent(TSubUnit* other, int32_t groupKind, bool ghq) {
    int step = 0;
    return Guarded(
        "TSubUnit.LeaderIsPrevalent", step, false,
        [&] {
            if (!other) {
                TGroup* g = GetGroup();
                AddToLog({"While checking", UID, GetName(), "Other leader was found nil", "for",
                          g ? g->UID : -1, g ? g->GetName() : std::string(),
                          g ? g->StartSubSpace : -1, g ? g->FactionUID : -1},
                         Settings().FullDebug ? 2 : 0, loPadFirst, MainChannel);
                return false;
            }
            step = 10;
            const bool mine = IsLeader(), theirs = other->IsLeader();
            if (!mine && !theirs)
                AddToLog({"TSubUnit.LeaderIsPrevalent", "this subunit", UID, GetName(),
                          "is not a leader in", other->UID, other->GetName()},
                         lsError, loPadFirst, MainChannel);
            if (!mine) return false;
            if (!theirs) return true;
            step = 20;
            if (!IsLeaderForKind(groupKind)) return false;
            if (!other->IsLeaderForKind(groupKind)) return true;
            // Neither element is const here, so these calls and the seniority calls below use the
            // overloads that correct promotions and offsets; a comparison can therefore change
            // both elements.
            const int32_t rank = GetLeaderRank(), otherRank = other->GetLeaderRank();
            if (ghq && rank == otherRank) {
                const bool mineGHQ = IsGHQLeader(), theirsGHQ = other->IsGHQLeader();
                if (mineGHQ && !theirsGHQ) return true;
                if (!mineGHQ && theirsGHQ) return false;
            }
            if (rank != otherRank) return rank > otherRank;
            return GetSeniority() < other->GetSeniority();
        },
        2);
}

bool TSubUnit::HasPromotionPath() const {
    const TModel* m = GetModel();
    if (!m) return false;
    if (Settings().rulGenericPromotions && m->GenPromotable >= GetLeaderRank() + 1) return true;
    return m->TechUpg != -1 || m->TrainUpg != -1;
}

// Combines the flag, the rank limit and an available path with a seniority test, and changes
// nothing itself; Promote does not repeat these checks beyond IsLeader and the rank limit of its
// generic branch.
bool TSubUnit::CanBePromoted() const {
    const TModel* m = GetModel();
    if (!m || !IsLeader() || Promotable != 1) return false;
    const int32_t rank = GetLeaderRank();
    if (rank >= 3 || !HasPromotionPath()) return false;
    int32_t needed = 4;
    if (TFaction* f = GetFaction()) {
        if (rank == 1) needed += f->FM_GetFacModValue(262, -1);
        if (rank == 2) needed += f->FM_GetFacModValue(263, -1);
    }
    needed = std::max(1, needed);
    const int32_t seniority = GetSeniority();
    // Leaders of seniority 1 or 2 pass outright. Others must have risen far enough from the
    // model's seniority: at 3 with 4 needed, a model seniority of 7 passes and 6 does not.
    if (seniority > 2 && m->Seniority < needed + seniority) return false;
    return true;
}

// There are two ways up. A model with an upgrade changes type, TechUpg before TrainUpg, and if
// that change fails the generic way is not tried. Otherwise a promotion is counted while the rank
// is below 3.
bool TSubUnit::Promote() {
    const TModel* m = GetModel();
    if (!m || !IsLeader()) return false;
    bool promoted = false;
    if (m->TechUpg != -1 || m->TrainUpg != -1) {
        const int32_t target = m->TechUpg != -1 ? m->TechUpg : m->TrainUpg;
        promoted = ChangeModelType(target, true);
        // The new model brings its own seniority, so the old offset is dropped. The generic way
        // keeps the model and sets the offset to 4 instead, replacing any offset gained before.
        if (promoted) SeniorityOffset = 0;
    } else if (GetLeaderRank() < 3) {
        ++Promotions;
        SeniorityOffset = 4;
        promoted = true;
    }
    // Success costs half the experience. This runs after a model change, so SetXP works with the
    // progress rate of the new model and leaves XP alone if that rate is not positive.
    if (promoted) SetXP(RoundHalfEven(XP * 0.5));
    return promoted;
}

void TSubUnit::RandomizeLeader() {
    const int32_t n = Settings().rulRandomGenerals;
    const TModel* m = GetModel();
    if (n <= 0 || !m || !IsLeader()) return;
    // The setting is also the spread: 2 and 3 mean up to that many points either way, and any
    // other positive value means 1. For a spread of 2 the roll is a die of 5 less 3, so from -2 to
    // 2.
    const int32_t b = n == 2 ? 2 : n == 3 ? 3 : 1;
    auto roll = [b] { return Dice(2 * b + 1) - b - 1; };
    // Returns the variation, not the rating, since Strategic, Offensive and Defensive add it to
    // the model's value themselves. A model rating of 7 with a roll of -3 would be 4, is held at
    // 5, and yields -2. The last two loops keep the sum within 0 to 7, so a roll of 1 on a 7
    // yields 0.
    auto vary = [&](int32_t model) {
        int32_t v = roll();
        int32_t r = model + v;
        if (model == 7)
            r = Clamp(r, 5, 8);
        else if (model == 6)
            r = Clamp(r, 5, 9);
        else if (model >= 0 && model <= 2)
            r = Clamp(r, 0, 9);
        v = r - model;
        while (model + v < 0) ++v;
        while (model + v > 7) --v;
        return v;
    };
    StrategicVar = vary(m->Strategic);
    OffensiveVar = vary(m->Offensive);
    DefensiveVar = vary(m->Defensive);
    // The roll counts in tenths: a roll of 2 on a value of 30 gives a bonus of 6. POLValue reads
    // the old POLBonus while the new one is worked out, so calling this twice does not start from
    // the bare model value.
    POLBonus = RoundHalfEven(roll() * POLValue() / 10.0);
    DeathChanceOffset = RoundHalfEven(roll() * m->DeathChance / 10.0);
}

// ---------------------------------------------------------------------------
// Cohesion regain and build

int32_t TSubUnit::GetBuildRate() const {
    // A cost of no build days counts as one day here; the shared model keeps
    // its own value.
    const int32_t days = std::max(1, GetCost().Day);
    // The share of the build time covered by one turn, in percent with the fraction dropped: 7
    // days per turn against 30 build days gives 23.
    return static_cast<int32_t>(static_cast<int64_t>(Calendar().DaysPerTurn) * 100 / days);
}

int32_t TSubUnit::GetReadyCohesion() const {
    const int32_t percent = GetModelType() == 2 ? 75 : 50;
    return RoundHalfEven(MaxCohesion() * percent / 100.0);
}

namespace {

// The facts' memo, when they carry one of this element's stack, answers
// the stack's abilities: the daily cohesion walk asks them for every kind
// of element of every unit.
int32_t regainFactorOf(const TSubUnit& e, const TStackCohesionFacts* facts) {
    if (!Settings().rulCohesion) return 100;
    TUnit* unit = e.GetUnit();
    TGroup* g = unit ? unit->GetGroup() : nullptr;
    if (!g) return 100;
    // Parameters are added to 100, not multiplied: a stack ability of 20 and a unit ability of 10
    // give 130. Unlike in MaxCohesion, the moving and entrenched restrictions are not consulted
    // here.
    int32_t factor = 100;
    std::vector<TAbiSubU*>& list = AbilityScratch(TAbilityScratchSite::RegainFactor);
    // A memo belongs to one stack. If the facts describe another group, the abilities are gathered
    // from this element's own group instead.
    TStackMaxCohesion* memo = facts && facts->Group == g ? facts->Abilities : nullptr;
    const auto stackAbilities = [&](int32_t kind) -> const std::vector<TAbiSubU*>& {
        if (memo) return memo->StackAbilities(kind, e);
        g->GetAllAbilities(kind, &e, list);
        return list;
    };
    if (g->HasAbility(17))
        for (TAbiSubU* a : stackAbilities(17))
            factor = SaturatingAdd(factor, a->Definition->Params[3]);
    if (g->HasAbility(6) && e.IsInHomeArea())
        for (TAbiSubU* a : stackAbilities(6))
            factor = SaturatingAdd(factor, a->Definition->Params[4]);
    if (unit->HasAbilityKind(17)) {
        unit->GetUnitAbilities(17, list, &e);
        for (TAbiSubU* a : list) factor = SaturatingAdd(factor, a->Definition->Params[3]);
    }
    return std::max(0, factor);
}

}  // namespace

int32_t TSubUnit::GetRegainFactor() const {
    return regainFactorOf(*this, nullptr);
}

double TSubUnit::GetCohesionRegain() const {
    if (!Settings().rulCohesion) return 0.0;
    return GetCohesionRegain(MaxCohesion());
}

// Returns cohesion points as a fraction, not rounded. Inside, base is a sum in hundredths of a
// point, so a base of 100 stands for one point before the later factors. Only a supplied element
// in a group with a faction, and below maxCoh, regains anything.
double TSubUnit::GetCohesionRegain(int32_t maxCoh, const TStackCohesionFacts* facts) const {
    const TSettings& s = Settings();
    if (!s.rulCohesion) return 0.0;
    TUnit* unit = GetUnit();
    TGroup* g = unit ? unit->GetGroup() : nullptr;
    TFaction* f = g ? g->GetFaction() : nullptr;
    if (!unit || !g || !f || !unit->IsSupplied()) return 0.0;
    if (GetCohesion() >= maxCoh) return 0.0;
    const bool building = BuildFlag == 1;
    const bool landModel = GetModelType() != 2;
    const int32_t groupKind = g->GetKind();
    const bool landGroup = groupKind == 0;
    const bool navalGroup = groupKind == 2;
    double base = 0;
    if (building) {
        const double e = landModel ? 100.0 / 75.0 : 100.0 / 50.0;
        base = RoundHalfEven(maxCoh * 100.0 / (Calendar().DaysPerTurn * e));
        // A ship on the stocks needs a yard.
        if (s.bldNavalBaseNeeds > 0 && !landModel) {
            const TGameSim* game = GameSim();
            const TRegionCmn* rc =
                game && game->RegionCmns ? game->RegionCmns->Get(g->StartSubSpace) : nullptr;
            // Only the best yard in the region counts; several do not add up. Each point is worth
            // 5 percent, so a yard of 4 adds a fifth to base. With the setting at 2, having no
            // yard stops the regain of base altogether.
            int32_t yard = 0;
            if (rc)
                for (const TStructure* st : rc->Structures)
                    if (st && st->IsBuilt())
                        yard = std::max(yard, st->GetAttribValue("*NavalBuild*"));
            if (s.bldNavalBaseNeeds == 2 && yard == 0) base = 0;
            if (yard > 0) base += RoundHalfEven(yard * 0.05 * base);
        }
    } else {
        // Land groups start at 100, all others at 0, and the conditions add or subtract from
        // there. The trench bonus excludes groups in a structure, which get the larger bonus
        // instead. Subtractions can leave a negative sum, and nothing below raises it to 0.
        base = landGroup ? 100 : 0;
        if (g->Trench > 0 && g->InStructure == 0) base += 50;
        if (g->InStructure == 1) base += 100;
        if (g->Posture == 0) base -= 50;
        if (g->IsInPort()) base += 200;
        if (landModel && (g->Posture == 2 || g->InStructure == 1 || unit->IsBuilding()))
            base += 100;
        // Loyalty helps only above 50: a value of 80 adds 30 and one of 20 adds nothing. A region
        // the faction has no record of is skipped.
        if (landGroup)
            if (const TRegion* record = f->Regions.Fetch(g->StartSubSpace, false))
                base += std::max(0, record->GetLoyaltyValue() - 50);
        base += fm(199);
        if (f->GetKind() == 3) base += 200;
        if (navalGroup && HasAttribute("*CommerceShip*"))
            if (const TRegionDef* def = RegionDefs().At(g->StartSubSpace); def && def->IsMarket)
                base += 100;
    }
    const TGameSim* game = GameSim();
    const TRegionCmns* table = game ? game->RegionCmns.get() : nullptr;
    // From here to the ruler's term, the adjustments apply to elements being built as well as to
    // finished ones.
    if (landGroup && g->IsBesieged()) base -= 100;
    if (g->Posture != 2 && table && table->HasEnemyStructure(g->StartSubSpace, f, false))
        base -= 50;
    if (landModel && navalGroup) base -= 50;
    const TModel* m = GetModel();
    if (m && m->SubType == 1) base += 50;
    // Naval engineers of the faction in the region tend its ships.
    if (!landModel && table) {
        // The set holds the single family 76. One such element is enough, and more do not raise
        // the bonus.
        TByteSet navalBaseFamilies;
        navalBaseFamilies.set(76);
        if (table->GetNumOfSubUnitsFamilies(navalBaseFamilies, g->StartSubSpace, 0, f) > 0)
            base += 50;
    }
    if (landGroup) {
        switch (f->GetAILevel()) {
            case 1:
                base -= 25;
                break;
            case 2:
                base += 50;
                break;
            case 3:
                base += 75;
                break;
            case 4:
                base += 100;
                break;
            default:
                break;
        }
    }
    if (game && game->IsTutorialScenario() && f->GetAILevel() == 0)
        base += 5.0 * s.cohMoveCoeffMilContr;
    // The ruler's imperialism counts by its distance from the neutral setting, so it can lower the
    // regain as well as raise it.
    double mod = base + static_cast<double>(f->GetRulersImperialism() - s.rulerNoChangeValue) *
                            s.rulerChangeCohesionRegain;
    // Abilities, national morale and the mood of the population affect finished elements only.
    // They multiply in turn: 150 with a factor of 120 becomes 180, and morale of 90 makes it 162.
    if (!building) {
        mod = regainFactorOf(*this, facts) * mod / 100.0;
        if (s.rulNationalMorale >= 0) {
            // Morale from the facts is used only when they describe this very group; otherwise the
            // group's faction is asked directly.
            const int32_t morale =
                facts && facts->Group == g ? facts->MoraleEfficiency : f->GetMoraleEfficiency();
            mod = morale * mod / 100.0;
        }
        if (s.rulSocialMode > 1) {
            const TRegionCmn* rc = table ? table->Get(g->StartSubSpace) : nullptr;
            const int32_t behaviour = rc ? rc->PopBehavior : 0;
            if (behaviour == -2) mod = RoundHalfEven(mod * s.PopBhv_ProdEnthusiast / 100.0);
            if (behaviour == -1) mod = RoundHalfEven(mod * s.PopBhv_ProdContent / 100.0);
        }
    }
    double r = mod / 100.0;
    // For an element being built, the sum is further reduced to the share of the build covered per
    // turn: 600 becomes 6 points, and a build rate of 20 leaves 1.2.
    if (building) r = GetBuildRate() * r / 100.0;
    // The theater percentage comes last and applies to both cases. The arguments are land, naval,
    // air, so naval elements use modifier 5 and air elements 4.
    return r * (cicByDomain(3, 5, 4) + 100) / 100.0;
}
