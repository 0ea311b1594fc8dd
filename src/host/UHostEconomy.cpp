// The pre-turn economy phases that feed and charge the factions' stocks:
// structure scripts with the simple economy's regional production, the
// advanced economy's intrinsic production, and the military units' upkeep.
#include <algorithm>

#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UScriptService.h"
#include "gamedb/UStrucDef.h"
#include "host/UHost.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// Adds every stock, times sign, to the history series 800 + merchandise.
void recordStockSeries(TGameSim& game, int32_t sign) {
    // With no merchandise table the count is zero, so the faction loop runs but writes nothing.
    const TMerchandises* mercs = GameDB().Merchandises.get();
    const int32_t count = mercs ? mercs->Count() : 0;
    for (int32_t f = 0; f < game.Factions->Count(); ++f) {
        TFaction* faction = game.Factions->Get(f);
        // Called with -1 before production and +1 after, the two entries leave the net change: a
        // stock of 40 that ends at 55 gives -40 + 55 = 15. Merchandise 3 goes to series 803.
        for (int32_t m = 0; m < count; ++m)
            faction->History.SetOverTurnsData(800 + m, game.Turn, false,
                                              sign * faction->GetResource(m));
    }
}

}  // namespace

bool THost::CheckStructureScriptsAndSimpleProd() {
    int32_t step = 0;
    // The first history step runs inside the guard too: a failure there is
    // the phase's failure, logged like any other.
    return Guarded("THost.CheckStructureScriptsAndSimpleProd", step, false, [&]() {
        HostLog({"Starting CheckStructureScriptsAndSimpleProd"}, false, 0);
        // Having no game to work on counts as success. The return comes before the first history
        // step, so no opening entry is left without its closing one.
        if (!Game || !Game->Factions || !Game->RegionCmns) return true;
        TGameSim& game = *Game;
        // Must stay paired with the +1 call after the loop, with everything that moves stocks
        // between the two. Without its partner the series would hold a bare negative balance
        // instead of a gain.
        recordStockSeries(game, -1);
        step = 10;
        const bool simple = Settings().rulEconomyMode == 1;
        const TAssetMercs& mercs = AssetMercs();
        // Structures of a kind share their effect event: prepared once.
        const TScriptTriggerBatch batch;
        for (int32_t r = 0; r < RegionDefs().Count(); ++r) {
            // The same index r selects the region's definition, its common record and its owner,
            // and is passed to the script as the region UID.
            TRegionCmn* common = game.RegionCmns->Get(r);
            if (!common) continue;
            step = 20;
            // A script may change the region's structures, removing some:
            // walk a copy, and trigger a structure only while it still stands
            // in the region (its address in the current list, with the same
            // UID, so a freed one is never read).
            const TStructureRefs structures = common->Structures;
            // The UIDs are taken now, while each pointer is still known to be good; after a script
            // has run, a pointer may be followed only once it is found in the current list.
            std::vector<int32_t> uids;
            for (const TStructure* s : structures) uids.push_back(s->UID);
            for (size_t i = 0; i < structures.size(); ++i) {
                const TStructureRefs& now = common->Structures;
                // The search compares addresses and reads nothing through the pointer. A new
                // structure placed at a removed one's address would pass here, and the UID test
                // then stops it. Structures a script adds are not in the copy, so this pass does
                // not trigger them.
                if (std::find(now.begin(), now.end(), structures[i]) == now.end()) continue;
                const TStructure* s = structures[i];
                if (s->UID != uids[i]) continue;
                const TStrucDef* def = s->GetDefinition();
                if (!def || def->ScriptFileName.empty()) continue;
                TDefScriptRun run;
                run.Caller = "TStructure.TriggerScript";
                run.Game = &game;
                // The script runs for the structure's own faction, while the production further
                // down goes to the owner GetStrucOwner gives for the region.
                run.Faction = s->Faction;
                run.RegionUID = r;
                run.ScriptFile = def->ScriptFileName;
                run.EventName = def->ScriptName;
                run.ReportName = StripAccents(def->Name);
                TriggerDefScript(run);
            }
            // Outside mode 1 a region is finished once its scripts have run. Mode 2 is credited by
            // CheckIntrinsicProduction instead.
            if (!simple) continue;
            step = 30;
            // The owner is looked up after the region's scripts, so a change of hands they cause
            // already decides who is credited.
            TFaction* owner = game.RegionCmns->GetStrucOwner(r);
            TRegion* record = owner ? owner->Regions.Fetch(r, false) : nullptr;
            if (!record) continue;
            TAssets production;
            record->GetAssetsProduction(true, production);
            const std::pair<int32_t, int32_t> credits[] = {
                {mercs.MoneyAsset, production.Money},
                {mercs.WSUAsset, production.WarSupply},
                {mercs.ConscriptAsset, production.Conscript},
                {mercs.VPAsset, production.VP},
                {mercs.MfgAsset, production.Goods},
                {mercs.DiplomatAsset, production.Diplomat}};
            // A negative merchandise index is passed over, since it cannot address a stock. The
            // product is formed in 64 bits before it is narrowed: 1,500,000,000 over 2 turns makes
            // 3,000,000,000, which is held at 2,147,483,647 rather than wrapping.
            for (auto [merc, amount] : credits)
                if (merc >= 0 && amount != 0)
                    owner->ChangeResource(merc, Saturate32(int64_t{amount} * THost::NumTurnsInRow));
        }
        step = 40;
        recordStockSeries(game, 1);
        ProcessMessages();
        HostLog({"Ending CheckStructureScriptsAndSimpleProd"}, false, 0);
        return true;
    });
}

bool THost::CheckIntrinsicProduction() {
    int32_t step = 0;
    return Guarded("THost.CheckIntrinsicProduction", step, false, [&]() {
        if (Settings().rulEconomyMode != 2 || !Game || !Game->Factions) return true;
        HostLog({"Starting CheckIntrinsicProduction"}, false, 0);
        // One list serves all the factions, so the crediting relies on GetIntrinsicProds replacing
        // what the previous faction left in it.
        TDoubleList list;
        for (int32_t f = 0; f < Game->Factions->Count(); ++f) {
            step = 10;
            TFaction* faction = Game->Factions->Get(f);
            faction->GetIntrinsicProds(list);
            // The list is read once and added once per turn played in a row, so with three turns
            // the faction receives the same amounts three times. An empty list ends the loop at
            // once.
            for (int32_t n = 0; n < THost::NumTurnsInRow && list.Count() > 0; ++n)
                faction->AddResources(list);
        }
        ProcessMessages();
        HostLog({"Ending CheckIntrinsicProduction"}, false, 0);
        return true;
    });
}

namespace {

// Whether this turn charges the units' upkeep.
bool upkeepTurn(const THost& host, const TGameSim& game) {
    const TSettings& s = Settings();
    // A zero in either the rule or the frequency switches upkeep off, and is tested before
    // FrequencyIsRight is asked about that frequency.
    if (game.IsTutorial || s.rulUnitMaintainance == 0 || s.milMilitaryUnitUpkeepFrequency == 0 ||
        !host.FrequencyIsRight(s.milMilitaryUnitUpkeepFrequency))
        return false;
    // The production frequency is a second condition: at 4, turn 8 of the year is charged and turn
    // 9 is not. Zero or less drops the condition, and testing it first also keeps the remainder
    // from dividing by zero.
    return s.aseTurnFreqProd <= 0 || TurnOfYear(game.Turn) % s.aseTurnFreqProd == 0;
}

// The shortage of a pair of stocks in percent of their upkeep, and the
// penalty's magnitude from its size.
void shortage(int32_t d1, int32_t d2, int32_t u1, int32_t u2, int32_t& percent,
              int32_t& magnitude) {
    // d1 and d2 are zero or negative, so missing is zero or more. Doubles keep the sums from
    // overflowing. For d1 = -30, d2 = -20 and upkeeps of 100 each, missing is 50 of 200: 25
    // percent, magnitude 5 if the setting allows it.
    const double missing = -static_cast<double>(d1) - d2;
    const double upkeep = static_cast<double>(u1) + u2;
    percent = upkeep >= 1 ? RandomRound(missing / upkeep * 100) : 0;
    // Halves go to the even number: 25 missing gives 2.5 and so 2, 35 gives 3.5 and so 4. The
    // setting caps the magnitude only, not the percentage.
    magnitude = std::min(RoundHalfEven(missing / 10), Settings().milMilitaryUnitUpkeepMaxAttrition);
}

}  // namespace

bool THost::CalcUpkeepCosts() {
    int32_t step = 0;
    return Guarded("THost.CalcUpkeepCosts", step, false, [&]() {
        if (!Game || !Game->Factions || !upkeepTurn(*this, *Game)) return true;
        HostLog({"Starting CalcUpkeepCosts"}, false, 0);
        // The frequency that decides whether this turn charges also scales the amounts charged.
        const int32_t times = FrequencyMultiplier(Settings().milMilitaryUnitUpkeepFrequency);
        const bool advanced = Settings().rulEconomyMode == 2;
        for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
            step = 10;
            TFaction* f = Game->Factions->Get(fi);
            if (f->GetKind() == 3 || f->GetTag() == "REB") continue;
            int32_t m = 0, g = 0, c = 0, o = 0;
            f->GetUnitUpkeep(m, g, c, o);
            m = Saturate32(int64_t{m} * times);
            g = Saturate32(int64_t{g} * times);
            c = Saturate32(int64_t{c} * times);
            o = Saturate32(int64_t{o} * times);
            HostLog({f->GetName(), "UnitUpkeep:", m, "Money,", g, "Goods,", c, "Conscripts,", o,
                     "Officers"},
                    false, 0);
            step = 20;
            // Zero when the stock covers the upkeep, otherwise the gap as a negative number: 80
            // money against 100 gives -20, 150 against 100 gives 0. All four are measured before
            // any stock is charged, because the penalty and the events depend on them.
            const int32_t dM = std::min<int64_t>(0, int64_t{f->GetMoney()} - m);
            const int32_t dG = std::min<int64_t>(0, int64_t{f->GetMfg()} - g);
            const int32_t dC = std::min<int64_t>(0, int64_t{f->GetConscripts()} - c);
            const int32_t dO = std::min<int64_t>(0, int64_t{f->GetOfficers()} - o);
            if (dM < 0 || dG < 0 || dC < 0 || dO < 0) {
                step = 30;
                HostLog({f->GetName(), "Differentials:", dM, "money,", dG, "goods,", dC,
                         "conscripts,", dO, "officers"},
                        false, 0);
                HostLog({f->GetName(), "Not enough resources to pay upkeep, creating penalty."},
                        false, 0);
                int32_t pmg = 0, kmg = 0, pco = 0, kco = 0;
                // Money is pooled with goods and conscripts with officers, so a lack of one is
                // weighed against the upkeep of both.
                shortage(dM, dG, m, g, pmg, kmg);
                shortage(dC, dO, c, o, pco, kco);
                // The magnitudes go first, money and goods leading, then the percentages with
                // conscripts and officers leading. All four are plain integers, so the compiler
                // would not notice a swap.
                const int32_t n = f->ApplyUpkeepPenalty(kmg, kco, pco, pmg);
                f->Events.MakeTextEvent("strUnitsNotEnoughUpkeep", -1, 6, std::to_string(n), "", "",
                                        "");
                HostLog({f->GetName(), "Total number of units affected:", n}, false, 0);
            }
            step = 40;
            // A stock that cannot cover its upkeep stops at zero; the shortfall is not carried
            // over as a debt.
            f->SetMoney(std::max<int64_t>(0, int64_t{f->GetMoney()} - m));
            f->SetMfg(std::max<int64_t>(0, int64_t{f->GetMfg()} - g));
            f->SetConscripts(std::max<int64_t>(0, int64_t{f->GetConscripts()} - c));
            f->SetOfficers(std::max<int64_t>(0, int64_t{f->GetOfficers()} - o));
            // The missing part is zero or negative, so the sum is what was really paid: 100 due
            // with -20 missing reads 80.
            auto paid = [](int32_t upkeep, int32_t missing) {
                return std::to_string(SaturatingAdd(upkeep, missing));
            };
            // Only the advanced economy reports goods and officers, though the four charges above
            // are made in either mode.
            if (advanced)
                f->Events.MakeTextEvent("strUnitsUpkeepCost", -1, 3, paid(m, dM), paid(g, dG),
                                        paid(c, dC), paid(o, dO));
            else
                f->Events.MakeTextEvent("strUnitsUpkeepCost", -1, 3, paid(m, dM), paid(c, dC), "",
                                        "");
            // The series takes the full upkeep due, not the part paid: 100 due from a stock of 80
            // is written as -100. A zero upkeep writes no entry.
            if (m != 0) f->History.SetOverTurnsData(1102, Game->Turn, false, -m);
            if (c != 0) f->History.SetOverTurnsData(1354, Game->Turn, false, -c);
        }
        ProcessMessages();
        HostLog({"Ending CalcUpkeepCosts"}, false, 0);
        return true;
    });
}
