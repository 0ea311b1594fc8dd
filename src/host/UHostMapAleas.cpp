// The map hazards of the turn: which active hazards strike, in which
// regions of their areas, the announcement and the strike itself.
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "game/UMapAleas.h"
#include "gamedb/UMapAleaDef.h"
#include "gamedb/UScriptService.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "platform/Text.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"

namespace {

// The list holds turns of the year separated by '|', with fields counted from 1. With "3|15", turn
// 15 matches the second field and turn 4 none. The INT32_MIN default keeps a field that yields no
// number from matching a real turn.
bool strikesThisTurn(const std::string& turnIndexes, int32_t turnOfYear) {
    if (plat::trim(turnIndexes).empty()) return true;
    const int32_t n = CountFields(turnIndexes, '|');
    for (int32_t i = 1; i <= n; ++i)
        if (ExtractFieldInt(turnIndexes, i, '|', false, INT32_MIN) == turnOfYear) return true;
    return false;
}

}  // namespace

// Decides for each hazard whether it strikes, marks the regions where it may, tells the factions
// and then applies it. A hazard that does not strike is switched off explicitly, so no activity
// from an earlier turn remains.
bool THost::CheckMapAleas() {
    std::string step;
    return HostPhaseGuard("THost.CheckMapAleas", step, [&] {
        HostLog({"Starting CheckMapAleas"}, false, 0);
        TMapAleas* hazards = Game->MapAleas.get();
        if (!hazards || hazards->Count() == 0) {
            HostLog({"Ending CheckMapAleas - none defined."}, false, 0);
            return true;
        }
        const int32_t turnOfYear = TurnOfYear(Game->Turn);
        // Every group struck runs its hazard's effect event: prepared once.
        const TScriptTriggerBatch batch;
        for (int32_t i = 0; i < hazards->Count(); ++i) {
            TMapAlea* h = hazards->Get(i);
            const TMapAleaDef* def = h ? h->GetDef() : nullptr;
            if (!def) continue;
            // Every area the hazard list takes is played, area 0 included (a
            // value below -1 covers the whole map); a hazard whose area does
            // not exist is passed over and the turn goes on.
            const TArea* area =
                h->AreaUID >= 0 && h->AreaUID < Areas().Count() ? Areas().Get(h->AreaUID) : nullptr;
            // After this test a null area means the whole map, and the code below relies on that.
            if (h->AreaUID == -1 || (h->AreaUID >= 0 && !area)) {
                AddToLog({"CheckMapAleas", "Wrong Area UID", h->AreaUID}, lsError, loFlushNow,
                         MainChannel);
                h->SetActive(false);
                continue;
            }
            // The die is rolled only on a turn the list allows. With TurnProba 30, rolls up to 30
            // strike.
            if (!strikesThisTurn(def->TurnIndexes, turnOfYear) || Dice(100) > def->TurnProba) {
                h->SetActive(false);
                continue;
            }
            h->SetActive(true);
            std::vector<int32_t> regions;
            if (area) {
                regions = area->Values();
            } else {
                for (int32_t r = 0; r < TMap::RegionCount(); ++r) regions.push_back(r);
            }
            // Without a local attribute the marks per region are not touched here.
            if (!def->LocalEnable_Attrib.empty() && Game->RegionCmns) {
                const TFaction* own = h->GetOwnFaction();
                for (int32_t r : regions) {
                    if (!Game->RegionCmns->Get(r)) continue;
                    const int32_t v = Game->RegionCmns->GetStrucAttribSumAround(
                        r, def->LocalEnable_Attrib, own ? 1 : 4, own, def->LocalEnable_Range);
                    // Both limits belong to the range: with 2 and 5, sums of 2 and 5 enable the
                    // region and 6 does not. False is written as well, which clears an older mark.
                    h->SetActiveIn(
                        r, def->LocalEnable_MinAttrib <= v && v <= def->LocalEnable_MaxAttrib);
                }
            }
            // Texts of four characters or fewer, such as an empty one or "NULL", announce nothing.
            // Every faction gets the message, tied to the first region of the area, or to -1 when
            // there is none.
            if (def->Effect_AreaDesc.size() > 4 && Game->Factions) {
                const int32_t first = regions.empty() ? -1 : regions.front();
                for (int32_t k = 0; k < Game->Factions->Count(); ++k)
                    Game->Factions->Get(k)->Events.MakeTextEvent(def->Effect_AreaDesc, first, 0,
                                                                 area ? area->Name : std::string(),
                                                                 "", "", "");
            }
            // Last, so that the activity of the hazard and of its regions is settled before the
            // effects run.
            h->ApplyEffects(-1, nullptr);
        }
        ProcessMessages();
        HostLog({"Ending CheckMapAleas"}, false, 0);
        return true;
    });
}
