// The population rules a faction's region record answers (growth rate,
// police repression, the religion and ethnic class toward its faction) and
// the structure attribute sum around a region.
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionAreaVisit.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// 0 the faction's own, 1 one it accepts, 2 any other (also no main value).
int32_t classOf(int32_t main, int32_t state, const TIntList& accepted) {
    // A missing main value is caught before the comparison, so a negative main that happens to
    // equal a negative state value still gives 2, not 0.
    if (main < 0) return 2;
    if (main == state) return 0;
    return accepted.IndexOf(main) >= 0 ? 1 : 2;
}

}  // namespace

int32_t TRegion::GetReligionClass() const {
    TFaction* f = GetFaction();
    const TRegionCmn* c = GetCommon();
    if (!f || !c || !c->Table) return 2;
    // An empty list is taken as not worked out yet, so the first query fills it. If the
    // calculation leaves it empty, the next call runs it again.
    if (f->NationalReligions.Count() == 0) f->CalcNationalReligions();
    return GetReligionClass(f->NationalReligions);
}

// The caller's list is used as it stands and nothing is calculated here, so an empty list turns
// every religion but the state one into class 2.
int32_t TRegion::GetReligionClass(const TIntList& nationalReligions) const {
    const TFaction* f = GetFaction();
    const TRegionCmn* c = GetCommon();
    if (!f || !c || !c->Table) return 2;
    return classOf(c->Table->GetMainReligion(UID, -1), f->GetStateReligion(), nationalReligions);
}

int32_t TRegion::GetEthnicClass() const {
    TFaction* f = GetFaction();
    const TRegionCmn* c = GetCommon();
    if (!f || !c || !c->Table) return 2;
    if (f->NationalEthnics.Count() == 0) f->CalcNationalEthnics();
    return GetEthnicClass(f->NationalEthnics);
}

int32_t TRegion::GetEthnicClass(const TIntList& nationalEthnics) const {
    const TFaction* f = GetFaction();
    const TRegionCmn* c = GetCommon();
    if (!f || !c || !c->Table) return 2;
    return classOf(c->Table->GetMainEthnic(UID), f->GetStateEthnic(), nationalEthnics);
}

double TRegion::GetGrowthRate() const {
    if (!GetFaction() || !GetCommon()) return 0.0;
    const int32_t religionClass = GetReligionClass();
    return GetGrowthRate(religionClass, GetEthnicClass());
}

// The four ratings count by their distance below 100: with a loyalty of 70 and
// popGR_LoyaltyModPer10 at -2, the rate changes by 30 * -2 / 10 = -6 points. The sum is in percent
// and the result is a fraction, so 3 percent comes back as 0.03.
double TRegion::GetGrowthRate(int32_t religionClass, int32_t ethnicClass) const {
    const TFaction* f = GetFaction();
    const TRegionCmn* c = GetCommon();
    if (!f || !c) return 0.0;
    const TSettings& s = Settings();
    double rate = s.popGR_BasePerc;
    rate += (100.0 - GetLoyalty()) * s.popGR_LoyaltyModPer10 / 10.0;
    rate += (100.0 - c->Education) * s.popGR_EducationModPer10 / 10.0;
    rate += (100.0 - c->Contentment) * s.popGR_ContentmentModPer10 / 10.0;
    rate += (100.0 - c->Development) * s.popGR_DevelopmentModPer10 / 10.0;
    if (c->Forage == 1) rate += s.popGR_PillageMod;
    // The class is an offset into consecutive codes, 87 to 89 for religion and 90 to 92 for ethnic
    // class. Both classes must stay within 0 to 2: a religion class of 3 would read the first
    // ethnic code.
    rate += f->FM_GetFacModValue(87 + religionClass, -1);
    rate += f->FM_GetFacModValue(90 + ethnicClass, -1);
    return rate / 100.0;
}

bool TRegion::PoliceApplies() const {
    const TFaction* f = GetFaction();
    const TRegionCmn* c = GetCommon();
    if (!f || !c) return false;
    // The attribute lowers the militancy needed: 5 is enough only with value 3, 10 with 2 or 3,
    // and 30 with any value.
    switch (f->Attributes.GetValueByCode(30)) {
        case 3:
            return c->Militancy > 0;
        case 2:
            return c->Militancy >= 10;
        default:
            return c->Militancy >= 30;
    }
}

int32_t TRegionCmns::GetStrucAttribSumAround(int32_t regionUID, const std::string& name,
                                             int32_t relation, const TFaction* faction,
                                             int32_t steps) const {
    if (!Get(regionUID)) return 0;
    TIntList around;
    RegionDefs().GetRegionsList(regionUID, around, std::max(0, steps), true, nullptr);
    // The region itself must count, and exactly once, whether or not the list of surrounding
    // regions already holds it.
    if (around.IndexOf(regionUID) < 0) around.Add(regionUID);
    int64_t sum = 0;
    for (int32_t i = 0; i < around.Count(); ++i) {
        const TRegionCmn* r = Get(around.Items(i));
        if (!r) continue;
        for (const TStructure* st : r->Structures)
            if (st && regionarea::InRelation(st->Faction, faction, relation))
                sum += st->GetAttribValue(name);
    }
    return Saturate32(sum);
}
