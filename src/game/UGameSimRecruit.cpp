/*
 * Narrows the pool of units the player may raise to what the older panel lists, and carries out a
 * recruit. FilterRecruitList tests each offered definition by kind and then by nationality. The
 * filter numbers come from the game object but the nationality tags from the shared RecruitPanel
 * record, so the tags must be filled before a nationality filter can match. RecordRecruit uses
 * neither list: it makes the group, refreshes the balance and picks the sound from the
 * definition's first model.
 */
#include "game/UGameSimRecruit.h"

#include "factions/UFaction.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "platform/Global.h"
#include "settings/USettings.h"

TRecruitPanel& RecruitPanel() {
    return plat::Global<TRecruitPanel>();
}

namespace {

// Model sub-types below this are infantry; cavalry and artillery follow.
constexpr int32_t recruitCavalrySubType = 3, recruitArtillerySubType = 4;
// Models that move at this ratio or slower count as static.
constexpr int32_t recruitStaticMoveRatio = 35;
// Model families whose recruits sound like guns.
constexpr int32_t recruitGunFamilyFirst = 54, recruitGunFamilyLast = 66;

// The recruit's sound by its first model: ships, planes, guns, soldiers.
const char* recruitSoundOf(const TUnitDef& def) {
    // The first match wins, so the kind test outranks the domain test. The family range includes
    // both ends: 54 and 66 give the gun, 67 falls through to the soldier.
    if (def.GetFirstModelKind() == 2) return "$sndShipRecruit";
    if (def.GetFirstModelDomain() == 1) return "$sndAirRecruit";
    if (const TModel* m = def.GetFirstModel();
        m && m->Family >= recruitGunFamilyFirst && m->Family <= recruitGunFamilyLast)
        return "$sndGunRecruit";
    return "$sndSoldierRecruit";
}

}  // namespace

bool PassRecruitKindFilter(const TUnitDef& def, int32_t filter) {
    const TSettings& st = Settings();
    // Filters 2 to 4 split definitions by this cost, each lower bound included: with bounds of 2
    // and 4, a cost of 1 is small, 2 and 3 are medium and 4 is large.
    const int32_t size = def.CmdCost;
    // Only the filters that look at models ask for them (a definition
    // without models is logged when asked).
    const auto first = [&] { return def.GetFirstModel(); };
    const auto second = [&] { return def.GetSecondModel(); };
    // A missing model gives -1, which equals neither sub-type constant. Filter 5 can't use this,
    // since -1 is below 3 and would pass as infantry, so it tests the pointers itself.
    const auto subTypeOf = [](const TModel* m) { return m ? m->SubType : -1; };
    switch (filter) {
        case 1:
            return true;
        case 2:
            return size >= st.cmdLargeUnit;
        case 3:
            return size >= st.cmdMediumUnit && size < st.cmdLargeUnit;
        case 4:
            return size < st.cmdMediumUnit;
        case 5: {
            const TModel* a = first();
            const TModel* b = second();
            return (a && a->SubType < recruitCavalrySubType) ||
                   (b && b->SubType < recruitCavalrySubType);
        }
        case 6:
            return subTypeOf(first()) == recruitCavalrySubType ||
                   subTypeOf(second()) == recruitCavalrySubType;
        case 7:
            return subTypeOf(first()) == recruitArtillerySubType;
        case 8: {
            const TModel* a = first();
            return a && a->Kind != 2 && def.IsSupportOnly() &&
                   a->SubType != recruitArtillerySubType;
        }
        case 9: {
            const TModel* a = first();
            return a && a->Kind == 2;
        }
        case 10: {
            const TModel* a = first();
            return a && a->Kind != 2 && a->MoveRatio <= recruitStaticMoveRatio;
        }
        case 11: {
            const TModel* b = second();
            return b && b->Domain == 1;
        }
        default:
            return false;
    }
}

void FilterRecruitList(const TGameSim& game, const TDoubleList& offered, TDoubleList* out) {
    if (!out) return;
    // Cleared before any other exit, so a refused filter leaves an empty list, not last frame's.
    // For the same reason out must not be the offered list itself.
    out->Clear();
    const std::vector<std::string>& tags = RecruitPanel().RecruitNationTags;
    const int32_t nation = game.RecruitNationFilter;
    const bool byNation = nation != 0;
    // Index 0 means no nationality filter, so it is never looked up. With three tags, 1 and 2 find
    // one; 3 or a negative index gives null and the list stays empty.
    const std::string* tag = nation > 0 && nation < static_cast<int32_t>(tags.size())
                                 ? &tags[static_cast<size_t>(nation)]
                                 : nullptr;
    if (byNation && !tag) return;
    for (int32_t i = 0; i < offered.Count(); ++i) {
        const TUnitDef* def = UnitDefs().At(offered.Keys.Items(i));
        if (!def || !PassRecruitKindFilter(*def, game.RecruitKindFilter)) continue;
        if (byNation && def->NationTag != *tag) continue;
        out->Add(offered.Keys.Items(i), offered.Values.Items(i));
    }
}

TGroup* RecordRecruit(TFaction& faction, const TUnitDef& def, int32_t region) {
    TGroup* group = faction.CreateSingleUnitGroup(region, def.UID, true, true);
    if (!group) return nullptr;
    faction.UpdateOverallBalance();
    FrontService().PlaySound(recruitSoundOf(def));
    return group;
}
