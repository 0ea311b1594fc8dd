// The tooltip of the structure under the mouse: the region, its owner and
// state, its structures, supply, victory points and objectives, and the
// stacks inside as far as the player sees them.
#include <exception>
#include <string>
#include <vector>

#include "export/UExportHoverKey.h"
#include "export/UExportSteps.h"
#include "export/UExportStructures.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UTerrainDef.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace TGameSimExport {
namespace {

// Builds the lines shown for the structure under the mouse and hands them to the tooltip drawing
// on each frame the hover lasts. ExportStructureTooltip turns away structures other than the
// hovered one, then asks a cache shared by all callers whether the hover key has changed. When it
// has, StructureTooltipLines picks the harbour or the settlement text and fills a fresh list, with
// TStrucTipTags supplying the colour marks. The frame number must be checked against the cache
// before the key is, because a gap in the hover drops what was kept.
constexpr int32_t StrucTipPulsePeriod = 25;

// The colour framing of the tooltip: rich-text colour tags for the tooltip
// window, the old box's "@" number marks without it.
struct TStrucTipTags {
    // Chooses between the two markups for the whole text; one tooltip does not mix them.
    bool Rich;
    uint32_t Faction, Secondary;
    std::string ft() const { return Rich ? ColorTag(Faction) : std::string(); }
    std::string st() const { return Rich ? ColorTag(Secondary) : std::string(); }
    // Without rich text the number mark is a bare "@", while the other colours vanish, so old-box
    // lines still set their numbers apart.
    std::string nt() const { return Rich ? ToolTipNumberColorTag() : std::string("@"); }
    // With rich text a null faction gives no tag and the name keeps the colour in force. Without
    // it the result is "@" whether or not there is a faction.
    std::string gt(const TFaction* f) const {
        return Rich && f ? ColorTag(f->GetTooltipColor()) : std::string(Rich ? "" : "@");
    }
    std::string ct(uint32_t c) const { return Rich ? ColorTag(c) : std::string(); }
    // Goes back to the tooltip's ordinary colour. Each coloured piece is followed by it, or the
    // next words would keep the piece's colour.
    std::string dt() const { return Rich ? ToolTipColorTag() : std::string(); }
};

std::string strucTipText(const char* key) {
    return Localize(key);
}

// Appends in a fixed order: the release hint, the region and its shown faction, the harbour's size
// or days left, the fleets in port, then the adjoining waters. The caller's list is only added to.
void strucTipHarbour(TExportFrame& frame, TFaction& owner, bool here, TStructure& x,
                     TRegion& record, const TStrucTipTags& t, std::vector<std::string>& lines) {
    TGameSim& sim = frame.Sim;
    const int32_t region = record.UID;
    if (here && record.HasDockedFleet()) {
        // The hint blinks by trading places with a single space, so the tooltip keeps its number
        // of lines. The test at 50 must match the one in strucTipSettingsKey, or the text would
        // not be rebuilt when the half changes.
        lines.push_back(PulsePercent(frame.View.FrameCount, StrucTipPulsePeriod) <= 50
                            ? " "
                            : strucTipText("strReleaseToLoadIntoFleet"));
        lines.push_back(" ");
    }
    const TStructureDisplayFaction shown = StructureDisplayFaction(owner, region);
    lines.push_back(record.Name + ", " + shown.Name + ": " +
                    (record.HarborOperating == 0 ? " " + strucTipText("strBlockaded") : ""));
    const TStrucDef* def = x.GetDefinition();
    // DaysLeft below 1 means the harbour is finished and has a size to show; from 1 upwards the
    // days remaining take the place of the size.
    if (x.DaysLeft < 1) {
        std::string line = t.ft() + x.Name + t.dt() + ", " + strucTipText("StrSizeStruc") + " " +
                           t.nt() + IntToText(x.Level) + t.dt();
        // The definition's name is added only where it differs from the harbour's own, which
        // avoids naming the same thing twice.
        if (def && x.Name != def->Name) line += ", " + t.st() + def->Name + t.dt();
        lines.push_back(line);
    } else {
        lines.push_back(t.ft() + x.Name + " " + t.nt() + DaysRemainingToText(x.DaysLeft) + t.dt());
    }
    // A missing table or region record merely leaves out the fleets; the exit points below still
    // appear.
    if (const TRegionCmn* rc = sim.RegionCmns ? sim.RegionCmns->Get(region) : nullptr) {
        bool first = true;
        for (int32_t i = 0; i < rc->Groups.Count(); ++i) {
            const TGroup* g = rc->Groups.Get(i);
            if (!g || !g->IsInPort()) continue;
            // The heading waits for the first stack in port, so a harbour without fleets shows no
            // empty section.
            if (first) {
                lines.push_back(" ");
                lines.push_back(strucTipText("strHarbored"));
                first = false;
            }
            lines.push_back("  " + t.ft() + g->GetName() + t.dt());
        }
    }
    lines.push_back(" ");
    lines.push_back(strucTipText("strHarborExitPoints"));
    TIntList water;
    RegionDefs().GetAdjWaterRegionsList(region, water, false);
    for (int32_t i = 0; i < water.Count(); ++i) {
        const int32_t w = water.Items(i);
        const TRegionDef* wd = RegionDefs().At(w);
        const TTerrainDef* terrain = RegionDefs().GetTerrainDef(w);
        // A water region without a terrain definition takes colour 0, and one without a region
        // definition an empty name, instead of reading through null.
        lines.push_back(t.ct(terrain ? terrain->Color : 0) + (wd ? wd->Name : std::string()) +
                        ", " + RegionDefs().GetTerrainName(w) + t.dt());
    }
}

// Writes the region's heading and supply first, then one line for each structure, and last the
// stacks inside. Victory points and objectives follow directly under the city line they belong to.
void strucTipSettlement(TExportFrame& frame, TFaction& owner, bool here, TStructure& x,
                        TRegion& record, const TStrucTipTags& t, std::vector<std::string>& lines) {
    TGameSim& sim = frame.Sim;
    const TSettings& s = Settings();
    const int32_t region = record.UID;
    TRegionCmns* table = sim.RegionCmns.get();
    TRegionCmn* rc = table ? table->Get(region) : nullptr;
    if (here && table && table->GetMainStructure(region)) {
        lines.push_back(PulsePercent(frame.View.FrameCount, StrucTipPulsePeriod) <= 50
                            ? " "
                            : strucTipText("strReleaseToEnterCS"));
        lines.push_back(" ");
    }
    // The unbesieged case yields a space, not an empty string, and is joined to the heading in the
    // same way.
    const std::string besieged =
        record.WasBesieged != 0 ? "  (" + strucTipText("strBesiegedNoUnit") + ")" : " ";
    // Under economy mode 2 the control wording is dropped and the faction name stands alone after
    // the region.
    const std::string control = s.rulEconomyMode == 2 ? "" : strucTipText("strControlBy");
    const std::string shown = StructureDisplayFaction(owner, region).Name;
    std::string head =
        t.ft() + record.Name + t.dt() + ", " + control + " " + t.ft() + shown + t.dt();
    // The shown faction may stand in for the real owner; the owner is then added in brackets,
    // judged by comparing names.
    if (shown != owner.GetName()) head += " (" + t.ft() + owner.GetName() + t.dt() + ")";
    lines.push_back(head + " " + besieged);
    TFaction* player = sim.PlayerFaction;
    // Rule 1 has one supply figure, shown for whoever owns the place. Higher values have separate
    // supply and ammunition stocks, shown only if the structure belongs to the player.
    if (rc && s.rulSupply == 1) {
        lines.push_back(strucTipText("strcuSupplyLevel") + ": " + t.nt() +
                        IntToText(record.GetAvailableSupply()) + t.dt());
    } else if (rc && s.rulSupply > 1 && player && x.Faction == player) {
        lines.push_back(ReplaceMarkers(strucTipText("strSupplyStocks"),
                                       {t.nt() + IntToText(rc->SupplyStock) + t.dt(),
                                        t.nt() + IntToText(rc->AmmoStock) + t.dt()}));
    }
    lines.push_back(" ");
    // All that follows reads the region's shared record, so without it the text ends after the
    // heading.
    if (!rc) return;
    for (TStructure* y : rc->Structures) {
        if (!y) continue;
        const TStrucDef* def = y->GetDefinition();
        const std::string defName = def ? def->Name : std::string();
        std::string line = t.ft() + y->Name + t.dt();
        if (!y->IsBuilt()) line += ": " + t.nt() + DaysRemainingToText(y->DaysLeft) + t.dt();
        // Three forms: cities, harbours, depots and forts give a size, a definition with a single
        // level gives just its name, and the rest give a level. A city of level 3 thus reads as
        // size 3 plus its definition's name.
        if (y->IsCity() || y->IsHarbor() || y->IsDepot() || y->IsFort())
            line += " (" + strucTipText("strSizeStruc") + " " + t.nt() + IntToText(y->Level) +
                    t.dt() + " " + t.st() + defName + t.dt() + ")";
        else if (def && def->MaxLevel == 1)
            line += " (" + t.ft() + defName + t.dt() + ")";
        else
            line += " (" + strucTipText("strLevelStruc") + " " + t.nt() + IntToText(y->Level) +
                    t.st() + " " + defName + t.dt() + ")";
        if (y->FactionUID != owner.GetUID() && y->Faction)
            line += ", " + t.gt(y->Faction) + y->Faction->GetName() + t.dt();
        lines.push_back(line);
        // Points and objectives hang on the player's own cities; other structures end with their
        // one line.
        if (!player || y->Faction != player || !y->IsCity()) continue;
        if (GameStates().IsMilitary() && rc->VP != 0) {
            if (table->GetOwnedVP(&owner, region) > 0)
                lines.push_back(strucTipText(s.rulPrestige ? "strPrestigeVal" : "strVictoryPts") +
                                ": " + t.st() + IntToText(rc->VP) + t.dt());
            else
                lines.push_back(strucTipText("strVictoryPtsNotOwned"));
        }
        // Each faction with an objective here gets its own line, worded by whether that faction
        // holds it.
        if (!sim.Factions) continue;
        for (int32_t i = 0; i < sim.Factions->Count(); ++i) {
            TFaction* g = sim.Factions->Get(i);
            if (!g || !g->IsObjective(region)) continue;
            const bool held = table->IsHeldObjective(g, region, false);
            lines.push_back(
                ReplaceMarkers(strucTipText(held ? "strObjective" : "strObjectiveNotReceived"),
                               {t.gt(g) + g->GetAdjectiveF() + t.dt()}));
        }
    }
    if (!x.IsExclusive()) return;
    bool first = true;
    for (int32_t i = 0; i < rc->Groups.Count(); ++i) {
        TGroup* g = rc->Groups.Get(i);
        if (!g || g->InStructure != 1) continue;
        // Without a player faction the level is 3, which passes both tests below and shows name,
        // unit count and power.
        const int32_t level = player ? player->GetGroupDetectionLevel(*g) : 3;
        if (first) {
            lines.push_back("");
            first = false;
        }
        std::string line;
        if (level >= 1) {
            const int32_t n = g->Count();
            line = t.gt(g->GetFaction()) + g->GetName() + t.dt() + " (" + t.nt() + IntToText(n) +
                   t.dt() + " " + strucTipText(n == 1 ? "strUnit" : "strUnits") + ")";
        }
        if (level >= 2) {
            const int32_t power = g->GetPower();
            // A power of 1 or less is left out.
            if (power > 1)
                line +=
                    ", " + strucTipText("strPowerAbr") + " " + t.nt() + IntToText(power) + t.dt();
        }
        if (!line.empty()) lines.push_back("  " + line);
    }
}

// The lines of the structure under the mouse, kept for the hover key and
// the last frame that showed them.
struct TStrucTipCache {
    THoverLines Tip;
    // Starts at -2 so that a first hover on frame 0 is neither the same frame nor the next one,
    // and the cache starts out forgotten.
    int32_t LastFrame = -2;
};

// What the lines read besides the hover key: their settings, the owner,
// the selected-here flag and, while it shows, the pulse's half.
uint64_t strucTipSettingsKey(const TFaction& owner, bool selectedHere, int32_t frameCount) {
    const TSettings& s = Settings();
    // Bits 0 to 31 hold the owner, 32 to 35 the flags, 40 to 47 the economy mode and 48 to 55 the
    // supply rule. The unsigned casts stop a negative value from spreading its sign over the
    // higher fields.
    uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(owner.GetUID()));
    key |= static_cast<uint64_t>(s.inoUseNewWindowsCW) << 32;
    key |= static_cast<uint64_t>(s.rulPrestige != 0) << 33;
    key |= static_cast<uint64_t>(selectedHere) << 34;
    // The pulse counts only while the hint can show; otherwise the lines would be rebuilt at each
    // half for nothing.
    if (selectedHere)
        key |= static_cast<uint64_t>(PulsePercent(frameCount, StrucTipPulsePeriod) > 50) << 35;
    key |= static_cast<uint64_t>(static_cast<uint8_t>(s.rulEconomyMode)) << 40;
    key |= static_cast<uint64_t>(static_cast<uint8_t>(s.rulSupply)) << 48;
    // The colours of the new windows' tags, folded in.
    return key ^ (static_cast<uint64_t>(s.colToolTip) * 0x9E3779B97F4A7C15ull) ^
           static_cast<uint64_t>(s.colToolTipNb);
}

}  // namespace

// Builds the text anew on each call, without touching the cache. Tags take the real owner's
// colours, not those of a shown faction.
std::vector<std::string> StructureTooltipLines(TExportFrame& frame, TFaction& owner,
                                               bool selectedHere, TStructure& structure,
                                               TRegion& record) {
    const TStrucTipTags tags{Settings().inoUseNewWindowsCW, owner.GetTooltipColor(),
                             owner.GetSecondaryColor()};
    std::vector<std::string> lines;
    if (structure.IsHarbor())
        strucTipHarbour(frame, owner, selectedHere, structure, record, tags, lines);
    else
        strucTipSettlement(frame, owner, selectedHere, structure, record, tags, lines);
    return lines;
}

// Returns true when the structure is the hovered one, even if its lines failed to build and
// nothing is drawn; false means it was passed over.
bool ExportStructureTooltip(TExportFrame& frame, TFaction& owner, bool selectedHere,
                            TStructure* structure, TRegion& record) {
    TGameSim& sim = frame.Sim;
    if (!structure || structure->UID != sim.MouseOverUID) return false;
    TStrucTipCache& cache = plat::Global<TStrucTipCache>();
    // A frame between this one and the last that showed the lines: the
    // mouse left the structure meanwhile, and whatever was done then (a
    // stack dropped inside) is read afresh.
    const int32_t now = frame.View.FrameCount;
    // After frame 100, another call in 100 or one in 101 keeps the lines, while 102 drops them.
    // The same frame is allowed because a step may ask more than once.
    if (now != cache.LastFrame && now != cache.LastFrame + 1) cache.Tip.Forget();
    cache.LastFrame = now;
    if (cache.Tip.Stale(CurrentHoverKey(sim, strucTipSettingsKey(owner, selectedHere, now)))) {
        try {
            cache.Tip.Lines = StructureTooltipLines(frame, owner, selectedHere, *structure, record);
        } catch (const std::exception& e) {
            // Nothing is shown while the same key holds; written once.
            cache.Tip.Lines.clear();
            LogThingOnce({"TGameSim.ExportStructureTooltip", "Exception caught:", e.what(),
                          "Structure:", structure->UID},
                         lsError);
        }
    }
    if (!cache.Tip.Lines.empty()) ShowToolTip(frame.Things, cache.Tip.Lines, true, frame.View);
    return true;
}

}  // namespace TGameSimExport
