// The ledger's objectives page: the player's standing towards victory
// (morale, objectives and who holds them, victory points, prisoners,
// losses, the turns left) and every region that carries victory points
// with its controller.
#include <algorithm>
#include <string>
#include <vector>

#include "export/UExportLedgerPages.h"
#include "export/UExportSteps.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "game/UGameSimLedgerPages.h"
#include "gamedb/UFactionDef.h"
#include "settings/USettings.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace TGameSimExport {
namespace {

constexpr const char* eloWhere = "TGameSim.ExportLedger - Page2";

// A key without an alias is returned unchanged, so a plain text can be passed as well as an alias
// name.
std::string eloAlias(const std::string& key) {
    const std::string a = TFileParser::GetAlias(key, true);
    return a.empty() ? key : a;
}

// "¤" markers of the localised key replaced in order.
std::string eloText(const char* key, const std::vector<std::string>& values) {
    // The marker is given as the single byte A4, which is "¤" in Latin-1; typed directly in a
    // UTF-8 source it would become two bytes and match nothing in single-byte texts.
    return ReplaceMarkers(Localize(key), values, "\xA4");
}

// The men the faction lost in the game.
int32_t eloLosses(const TFaction* f) {
    // Counts a missing faction as 0 losses.
    return f ? f->GetTotalLosses() : 0;
}

// A writing position that moves down the page line by line. Drawing does not move it, only Next
// does, so eloRegionLine can place several things on one line and the caller ends the line. It
// refers to the screen's thing and must not outlive it.
struct TObjectivesPen {
    TThing& Thing;
    int32_t X = 0, Y = 0, H = 0;
    void Next() { Y += H; }
    void Text(const std::string& text, const char* font = "0", uint32_t c = ThingOpaqueBlack) {
        Thing.AddSimpleText(text, font, X, Y, c);
    }
    void Heading(const std::string& text) {
        Thing.AddText(text, "8", X, Y, ThingOpaqueBlack, false, ThingOpaqueBlack, 0, 100, true);
    }
};

// The place name of a region: its city's or main structure's name when it
// has one, else the region's.
std::string eloPlaceName(const TRegionCmns& cmns, int32_t region) {
    // Starts as null so that a region without a city goes on to the next choice. A city or main
    // structure with an empty name is passed over too, which leads to the region's own name.
    TStructure* city = nullptr;
    cmns.GetCityOwner(region, &city);
    if (city && !city->Name.empty()) return city->Name;
    if (const TStructure* main = cmns.GetMainStructure(region); main && !main->Name.empty())
        return main->Name;
    const TRegionDef* def = RegionDefs().At(region);
    return def ? def->Name : std::string();
}

// A listed region: place name, the holder's flag (clickable, the region's
// index as UID), and its area's box and name.
void eloRegionLine(TExportFrame& frame, const TFrontEndDef& def, TObjectivesPen& pen,
                   const TRegionCmns& cmns, int32_t region, const TFaction* holder,
                   const char* boxFont) {
    pen.Text(eloPlaceName(cmns, region));
    // No holder means contested: the caller passes null for a region that neither side is shown to
    // hold.
    const std::string flag = holder ? holder->GetMiniFlagImage() : "flag_contest.bmp";
    pen.Thing.AddBitmap(flag, pen.X + def.GetParam(0, false), pen.Y + def.GetParam(21, false), true,
                        region, false, 100, false, -1);
    // The flag's UID is the region's index, so a match with the hovered UID means the mouse is on
    // this flag. The hint waits until no map region is current.
    if (frame.Sim.CurRegion == -1 && frame.Sim.MouseOverUID == region)
        ShowToolTip(frame.Things, {Localize("strLEDClickToGoObjective")}, false, frame.View);
    if (const TArea* area = Areas().GetMidAreaOfRegion(region)) {
        const int32_t ax = pen.X + def.GetParam(1, false);
        // The box font only sets the height of the box, its size plus 6; the name itself is
        // written in font "0". The area's colour keeps its lower three bytes and gets an alpha of
        // 150.
        pen.Thing.AddRectangle(ax - 2, pen.Y, def.GetParam(4, false), GetFontSize(boxFont) + 6,
                               ThingOpaqueBlack, (area->Color & 0x00FFFFFFu) | (150u << 24), -1);
        pen.Thing.AddSimpleText(area->Name, "0", ax, pen.Y, ThingOpaqueBlack);
    }
}

}  // namespace

// Writes the page from top to bottom with one pen: morale, objectives, victory points, prisoners,
// losses and turns. Then it moves the pen to point 13 for the list of victory regions. Each block
// leaves the pen where the next one starts, so a Next added or removed shifts all that follows in
// the same column.
void ExportLedgerObjectives(TExportFrame& frame, TThing& thing, TFrontEndDef& def) {
    TGameSim& sim = frame.Sim;
    LedgerTitle(thing, def, "strVPCountTitle", "7");
    TFaction* f = sim.PlayerFaction;
    if (!f || !sim.RegionCmns) return;
    TRegionCmns& cmns = *sim.RegionCmns;
    const TSettings& s = Settings();
    thing.AddSlave(23, f->GetLedgerImage(), ThingOpaqueWhite);
    thing.AddFEEText(14, eloAlias(sim.ScenName), "8", ThingOpaqueBlack, false, false, 0, 100, false,
                     false, 0, 0);
    TObjectivesPen pen{thing};
    StepPoint(eloWhere, def, 15, pen.X, pen.Y);
    pen.H = def.GetParam(2, false);
    // May be null. The texts below then drop the enemy's line, show 0 for him or use a key without
    // him.
    const TFaction* enemy = f->StrongestEnemy;

    // The whole morale block, its spacing included, is skipped unless the rule is 1, and the
    // objectives move up.
    if (s.rulNationalMorale == 1) {
        pen.Heading(
            Localize("strLEDMoraleTitle") + " (" +
            Localize(f->GetInt(fiSuddenDeath) == 1 ? "strSuddenDeathON" : "strSuddenDeathOFF") +
            ")");
        pen.Next();
        // The levels follow the morale, as the objectives window gives them:
        // a text with one marker shows the morale alone.
        pen.Text(eloText("strLEDCurrentMorale", {std::to_string(f->GetMorale()),
                                                 std::to_string(f->GetInt(fiWinMoraleLevel)),
                                                 std::to_string(f->GetInt(fiLoseMoraleLevel))}));
        if (enemy) {
            pen.Next();
            pen.Text(eloText("strLEDEnemyMorale",
                             {enemy->GetAdjectiveM(), std::to_string(enemy->GetMorale())}));
        }
        pen.Next();
    }
    pen.Heading(Localize("strLedgerObjControl"));
    pen.Next();
    const int32_t objectives = f->GetObjectiveCount();
    int32_t held = 0;
    for (int32_t i = 0; i < objectives; ++i) {
        const int32_t region = f->GetObjectiveAt(i);
        if (region < 0 || region >= cmns.Count()) {
            // An objective of the saved game naming no region: left out,
            // not looked up (and logged) in every frame.
            LogThingOnce({eloWhere, "Objective region out of range:", region}, lsError);
            continue;
        }
        const TRegionCmn* record = cmns.Get(region);
        // Three cases: the player when he holds the objective, the owner when that is someone
        // else, and null when there is no record or the player owns the region without holding it.
        // Null is drawn as the contested flag.
        const TFaction* holder = nullptr;
        if (cmns.IsHeldObjective(f, region, false)) {
            holder = f;
            ++held;
        } else if (record && record->Owner != f) {
            holder = record->Owner;
        }
        eloRegionLine(frame, def, pen, cmns, region, holder, "0");
        // The objective's value stands right behind the flag, so the flag's width is added to its
        // offset.
        const int32_t flagWidth = GetImageWidth(f->GetMiniFlagImage());
        thing.AddSimpleText("  (" + std::to_string(f->GetObjectiveValueAt(i)) + ")", "0",
                            pen.X + def.GetParam(0, false) + flagWidth, pen.Y, ThingOpaqueBlack);
        pen.Next();
    }
    pen.Next();
    // The text takes held, listed and needed. Here all objectives are needed, so the count is
    // given twice: 3 held of 5 gives 3, 5, 5.
    pen.Text(eloText("strLedgerStratSummary", {std::to_string(held), std::to_string(objectives),
                                               std::to_string(objectives)}),
             "1");
    pen.Next();
    // With no objectives at all, 0 < 0 is false and the page reports them as met.
    if (held < objectives)
        pen.Text(Localize("strLedgerObjNotOk"), "1");
    else
        pen.Text(Localize("strLedgerObjOk"), "8");

    pen.Next();
    pen.Heading(Localize("strLEDVPTitle"));
    pen.Next();
    TFaction* enemyMut = f->StrongestEnemy;
    pen.Text(eloText("strLEDCurrentVP",
                     {std::to_string(f->GetVP()), std::to_string(enemy ? enemy->GetVP() : 0)}));
    pen.Next();
    pen.Text(eloText("strLEDAccruedVP", {std::to_string(f->GetVPAccrual()),
                                         std::to_string(enemyMut ? enemyMut->GetVPAccrual() : 0)}));
    pen.Next();
    if (s.rulPrisoners && f->GetTotalPrisoners() > 0 && sim.Factions) {
        std::string list;
        const std::string own = f->GetDisplayTag();
        for (int32_t i = 0; i < f->Prisoners.Count(); ++i) {
            const std::string tag = f->Prisoners.GetKeyFromIndex(i);
            // The player's own tag is left out of the list, and so is a tag for which no faction
            // or definition is found.
            if (tag == own) continue;
            const TFaction* other = sim.Factions->GetFactionByTag(tag, false);
            const TFactionDef* d = other ? other->GetDefinition() : nullptr;
            if (!d) continue;
            if (!list.empty()) list += " ";
            // Prisoners are kept in points and shown as men: 200 points at 100 men each give
            // 20000. The product is formed in 64 bits before Saturate32 brings it to 32, so a
            // large count cannot overflow on the way.
            list +=
                d->Name + "  " +
                std::to_string(Saturate32(int64_t{f->GetPrisoners(tag)} * s.cbtMenPerConscriptPt));
        }
        pen.Next();
        pen.Text(eloText("strLedgerObj_Prisoners", {list}));
    }
    pen.Next();
    if (enemy)
        pen.Text(eloText("strLedgerObj_TotalLosses",
                         {std::to_string(eloLosses(f)), std::to_string(eloLosses(enemy))}));
    else
        pen.Text(eloText("strLedgerObj_TotalLossesNoNmy", {std::to_string(eloLosses(f))}));
    pen.Next();
    // The last turn itself still counts as running: with LastTurn 10 the game has ended at turn
    // 11, while turn 10 shows 0 turns remaining. The turn number shown starts at 1 on the first
    // turn.
    if (sim.LastTurn < sim.Turn)
        pen.Text(Localize("strGameEnded"));
    else
        pen.Text(Localize("strScenarioEnd") + " " + TurnToDateText(sim.LastTurn, false) + " " +
                 eloText("strHintTurnRemaining", {std::to_string(sim.Turn - sim.FirstTurn + 1),
                                                  std::to_string(sim.LastTurn - sim.Turn)}));

    TTextFormat second;
    InitTextFormat(second);
    second.VariousIndex = 12;
    second.Text = Localize("StrLedgerStratTownsControl");
    second.Font = "8";
    second.Color = ThingOpaqueBlack;
    second.LightShadow = true;
    second.Centred = true;
    thing.AddFEETextByFormat(second);

    // The victory regions with their controllers: listed again each turn
    // (control changes only while a turn is resolved) and when emptied.
    TLedgerPages& pages = LedgerPages();
    // The turn is stored with the list, so one that is filled and of this turn is reused in later
    // frames. An empty one is built again in each frame.
    if (cmns.VPInfos.empty() || pages.VPListTurn != sim.Turn) {
        cmns.BuildVPInfos();
        pages.VPListTurn = sim.Turn;
    }
    StepPoint(eloWhere, def, 13, pen.X, pen.Y);
    // The last index to draw, limited by the screen's parameter: a limit of 40 with 12 entries
    // gives 11. An empty list gives -1 and the loop does not run.
    const int32_t highest =
        std::min(def.GetParam(3, false), static_cast<int32_t>(cmns.VPInfos.size()) - 1);
    int32_t shown = 0;
    for (int32_t i = 0; i <= highest; ++i) {
        const auto& info = cmns.VPInfos[static_cast<size_t>(i)];
        const TRegionCmn* record = cmns.Get(info->RegionUID);
        // A region without a record, or one that is blocked and has no owner, takes no line and is
        // not counted in shown.
        if (!record || (record->BlockState != 0 && info->OwnerUID == -1)) continue;
        ++shown;
        // An owner of -1 leaves the holder null, and the line gets the contested flag.
        const TFaction* holder =
            info->OwnerUID >= 0 && sim.Factions ? sim.Factions->Get(info->OwnerUID) : nullptr;
        eloRegionLine(frame, def, pen, cmns, info->RegionUID, holder, "1");
        pen.Next();
    }
    pen.Next();
    // The same summary text as for the objectives, but here the third value is the faction's own
    // threshold and not the number of lines listed.
    const int32_t controlled = f->GetControlledVP(), target = f->GetVictoryVPThreshold();
    pen.Text(eloText("strLedgerStratSummary",
                     {std::to_string(controlled), std::to_string(shown), std::to_string(target)}));
    pen.Next();
    // Reaching the threshold exactly is enough: 15 controlled against a target of 15 gives the
    // second text.
    if (controlled < target)
        pen.Text(Localize("strLedgerStratNotOk"));
    else
        pen.Text(Localize("strLedgerStratOk"), "8");
}

}  // namespace TGameSimExport
