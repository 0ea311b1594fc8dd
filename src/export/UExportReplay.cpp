// The "Replay" step: a resolved turn's days played again on the main map
// from the recorded snapshots. The recorded data comes from a file, so
// every UID and index read from it is looked up before it is used: a
// region the map lacks, a faction no definition has, a group the day did
// not record are skipped, never indexed.
#include "export/UExportReplay.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <vector>

#include "export/UExportSteps.h"
#include "export/UExportStructures.h"
#include "export/UGameSimExport.h"
#include "factionmods/UBattleSummary.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UStrucDef.h"
#include "host/UHostConsole.h"
#include "host/UReplay.h"
#include "host/UReplayShown.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UDrawRoutines.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace TGameSimExport {
namespace {

// Heads the log entries of this step, while replayModWhere below heads those of the modular
// cityscape, so a logged line tells which of the two drawing paths it came from.
constexpr const char* replayWhere = "TGameSim.ExportReplay";
constexpr const char* replayModWhere = "TGameSim.ExportStructures_SplMod";
// A region of this kind is never highlighted.
constexpr int32_t replayPlainKind = 1;
// Region coordinates: the cityscape, the flag and harbour, the battle.
constexpr int32_t replayCityPoint = 0, replayFlagPoint = 1, replayBattlePoint = 3;
// Slots of TRpGroup::Values that replayBest and replayCityScapeValues read. The drawing code reads
// the lower slots by plain number: 0 is the strength (-1 for unknown), 1 to 3 are the percentages
// of the health, cohesion and supply gauges, 4 is the penalty and 5 the rank. A change to the
// recorded order has to reach both.
constexpr int32_t replayArtillerySubTypes = 8, replayEntrenchment = 6, replayRange = 7;

// What the step keeps between frames beside the game object's clock.
struct TReplayExportState {
    // Compared by address only and never read through. When replayExport meets a replay at another
    // address it throws the whole state away, so neither the centring flag nor the fitted name
    // carries over from one replay to the next.
    const TReplay* Replay = nullptr;  // the replay the state is for
    // Set when IssueMapView accepts the jump to a battle, and cleared each time ReplayClock
    // reports a changed day. Without it the view would be pulled back to the battle in every frame
    // and the player could not scroll away.
    bool BattleCentred = false;
    // Filled by replayControlPanel the first time it finds this empty, so the text is measured
    // once and not in every frame.
    std::string Scenario;  // the scenario's name fitted to the panel
};

// Handed out by reference because replayExport and ResetReplayExport replace the whole struct in
// place; a copy would leave the kept state unchanged.
TReplayExportState& replayState() {
    return plat::Global<TReplayExportState>();
}

// Every colour of the recorded map goes through the map's brightness.
uint32_t replayMapColor(uint32_t color) {
    return AdjustColor(color, Settings().MapBrigthness, 0, false, 255);
}

// The cast keeps the low eight bits after the shift, so 0x11223344 gives 0x44 for shift 0 and 0x33
// for shift 8. The callers pass the shifts 0, 8, 16 and 24 in that order to spread one packed
// colour over four element arguments.
uint8_t replayByte(uint32_t color, int shift) {
    return static_cast<uint8_t>(color >> shift);
}

// Null stands both for no faction (a negative UID) and for a UID that no definition has. Callers
// that want to report only the second case must test for -1 themselves first, as
// replayRegionContents does with the owner.
const TFactionDef* replayFaction(int32_t uid) {
    return uid < 0 ? nullptr : FactionDefs().GetFactionByUID(uid, false);
}

bool replayPoint(const TRegionDef& def, int32_t index, int32_t& x, int32_t& y) {
    // Only the upper bound is tested, so the index must not be negative; the callers pass the
    // constants above. On false x and y keep what they held, so a caller has to skip the drawing
    // or set both itself.
    const TCoo* c = index < def.DisplayCoos.Count() ? def.DisplayCoos.Get(index) : nullptr;
    if (!c) return false;
    x = c->X;
    y = c->Y;
    return true;
}

// A "Various" point of the main map's definition; false (reported once)
// when the definition lacks it or leaves it unset.
bool replayVarious(const TFrontEndDef& def, int32_t index, int32_t& x, int32_t& y) {
    // Two kinds of absence end in false: a point the definition does not have, and one present but
    // left at UnsetVariousCoo. On false x and y may already have been overwritten, so they must
    // not be used.
    if (!StepPoint(replayWhere, def, index, x, y)) return false;
    return x != UnsetVariousCoo && y != UnsetVariousCoo;
}

// The group of the recorded region's best value among its recorded
// groups (the first wins a tie; a value of 0 or less counts for none).
const TRpGroup* replayBest(const TReplayItem& item, int32_t region, bool skipInside, size_t value) {
    const TRpGroup* best = nullptr;
    // The recorded list is checked again here: a UID without a group is passed over, and so is a
    // group whose own Region names another region. With skipInside, groups in a structure do not
    // count either.
    for (const int32_t uid : item.RegionGroupUIDs(region)) {
        const TRpGroup* g = item.FindGroup(uid);
        if (!g || g->Region != region || (skipInside && g->InStructure)) continue;
        // The strict comparison keeps the earlier group on a tie. With the values 3, 5 and 5 the
        // second group is returned, and with nothing above 0 the result is null, which the callers
        // must test.
        if (g->Values[value] > 0 && (!best || g->Values[value] > best->Values[value])) best = g;
    }
    return best;
}

TGameElt* replayStructureElement(TExportFrame& frame, int32_t uid, int32_t region, int32_t x,
                                 int32_t y, int32_t depth, const std::string& picture) {
    const int32_t mainMap = ScreenUID(fnMainMap);
    return AddGME(frame.Things, x, y, uid, 255, 255, 255, 255, true, -1, mainMap, depth, region,
                  225, picture, "{Structure}", region, mainMap);
}

std::string replayBitmap(const TStructure* s) {
    const TStrucDef* d = s ? s->GetDefinition() : nullptr;
    return d ? d->Bitmap : std::string();
}

// The level a plate and a flag show: the city's, else the fort's, else the
// depot's; -1 without any.
int32_t replayShownLevel(const TStructures& s) {
    // The choice goes by which structure exists, not by its level: a city of level 0 gives 0 even
    // when a fort of level 3 stands beside it.
    const TStructure* l = s.GetCity();
    if (!l) l = s.GetFort();
    if (!l) l = s.GetDepot();
    return l ? l->Level : -1;
}

std::string replayFlag(const TFactionDef& def, const TStructures& s) {
    const int32_t level = replayShownLevel(s);
    if (level < 0) return {};
    // The level is capped at CSFlagNb before it goes into the picture name. With a CSFlagNb of 3,
    // a level 5 city takes the picture for 3. The empty string returned above for a region without
    // city, fort or depot tells the callers to add no flag.
    return ReplaceMarkers(def.CSFlagImg, {IntToText(std::min(def.CSFlagNb, level))});
}

// Step 1 and 2 of the map: the background, then each region in view with
// its decorations, its picture or shape and the hover highlight.
void replayRegions(TExportFrame& frame, TThing& map, const TReplayItem& snapshot,
                   std::string& label) {
    TGameSim& sim = frame.Sim;
    const TSettings& s = Settings();
    TFrontEnd& fe = *FrontEnd();
    // The label belongs to replayExport, and its catch block logs it. It has to be set before the
    // work it names, or an exception would be blamed on the step before.
    label = "Fond";
    if (s.sysMapBackTexSize <= 0)
        LogThingOnce({replayWhere, "Map background tile size", s.sysMapBackTexSize,
                      "is not above 0: no background drawn"},
                     lsError);
    // The call is made even after the tile size has been logged; the test above only reports the
    // value and does not return, so the regions below are still drawn.
    fe.AddMapBackTiles(map, frame.View);
    TRegionDefs& defs = RegionDefs();
    // Winter pictures depend on two things, this switch for the whole frame and the weather code
    // recorded for each region. On land the codes 2 to 4 count as winter, at sea only 3. A region
    // without a usable record stays with its normal picture.
    const bool winterShown = ReplayShown().Active && !s.NoWinterBitmaps;
    static constexpr std::array<int32_t, 3> plainLimits = {768, 1024, 1512};
    const int32_t mainMap = ScreenUID(fnMainMap);
    for (const int32_t r : sim.VisibleRegions) {
        label = "Map Display (Region: " + IntToText(r) + ")";
        TRegionDef* def = defs.At(r);
        if (!def) continue;
        bool winter = false;
        if (winterShown)
            if (const TRpRegion* rec = ReplayRegionRecord(snapshot, r))
                winter =
                    defs.IsLand(r) ? rec->Weather >= 2 && rec->Weather <= 4 : rec->Weather == 3;
        // Counted as the live map counts the regions it draws.
        ++frame.Things.Marks.MapRegions;
        const std::string& bitmap = def->GetBitmap();
        bool plain = !s.UseTexOnly;
        // A TextureLevel outside 0 to 2 sets no size limit, and the test also keeps the index
        // inside the array.
        if (plain && s.TextureLevel >= 0 && s.TextureLevel <= 2) {
            const int32_t limit = plainLimits[static_cast<size_t>(s.TextureLevel)];
            // Both sides must be under the limit for the region's own picture to be used. At level
            // 1 the limit is 1024, so a region of 1200 by 600 is drawn as a textured shape
            // instead, while at level 2 (1512) it keeps its picture.
            plain = def->PolyWidth < limit && def->PolyHeight < limit;
        }
        fe.AddRegionDoodads(map, frame.Things, *def, winter);
        if (plain)
            map.AddSlaveAtColor(def->X, def->Y, winter ? "Winter_" + bitmap : bitmap,
                                replayMapColor(ThingOpaqueWhite));
        else
            map.AddTexture(def->X, def->Y, replayMapColor(defs.GetTerrainColor(r, false)),
                           def->Triangles, def->PolyMinX, def->PolyMinY, def->PolyMaxX,
                           def->PolyMaxY, fe.MapBackTile, 100, 100);
        // CurRegion alone is not enough, since it can name a region while the mouse is over
        // another screen; HoverUID must be the main map as well. The highlight reuses the region's
        // triangles with the second terrain colour and is added after the picture or shape it
        // covers.
        if (r == sim.CurRegion && fe.HoverUID == mainMap && def->Kind != replayPlainKind)
            map.AddTexture(def->X, def->Y, replayMapColor(defs.GetTerrainColor(r, true)),
                           def->Triangles, def->PolyMinX, def->PolyMinY, def->PolyMaxX,
                           def->PolyMaxY, NothingBitmap, 100, 100);
    }
}

// Flags, groups and cityscapes of the regions in view.
void replayRegionContents(TExportFrame& frame, TThing& map, const TReplayItem& current,
                          const TReplayItem& next, int32_t f, std::string& label) {
    TGameSim& sim = frame.Sim;
    int32_t position = 0;
    for (const int32_t r : sim.VisibleRegions) {
        // The number in this label is the place in VisibleRegions, not the region's UID; the two
        // labels set further down carry the UID. It is counted before the checks that skip a
        // region, so it stays in step with the list.
        label = "Structure & Groups (Region: " + IntToText(position++) + ")";
        const TRpRegion* rec = ReplayRegionRecord(current, r);
        const TRegionDef* def = RegionDefs().At(r);
        if (!rec || !def) continue;
        int32_t x = 0, y = 0;
        // An owner of -1 means nobody holds the region and is passed over in silence. Any other
        // value that finds no definition is reported once, and the region still gets its groups
        // and structures.
        if (rec->Owner != -1) {
            if (const TFactionDef* owner = replayFaction(rec->Owner)) {
                if (replayPoint(*def, replayFlagPoint, x, y))
                    map.AddSlaveAtColor(x, y, owner->GetMiniFlagImage(), ThingOpaqueWhite);
            } else {
                LogThingOnce({replayWhere, "Region", r, "recorded for unknown faction", rec->Owner},
                             lsError);
            }
        }
        // Hidden holds back the groups only. The flag above and the structures below are still
        // handled, and the structure methods make their own test with IsExplored.
        if (!rec->Hidden) {
            label = "Groups (Region: " + IntToText(r) + ")";
            ExportReplayGroups(frame, current, next, f, r);
        }
        label = "Structure (Region: " + IntToText(r) + ")";
        ExportReplayStructures(frame, *rec, current);
    }
}

// The battle under the mouse: where, when, which day and how it ended.
void replayBattleTooltip(TExportFrame& frame, const TReplayItem& current) {
    TGameSim& sim = frame.Sim;
    // The -1 test comes first because MouseOverUID could hold the same value with nothing under
    // the mouse, and the two would match. All battle icons share this one UID, so CurRegion is
    // what tells which battle is meant.
    if (sim.ReplaySummaryUID == -1 || sim.MouseOverUID != sim.ReplaySummaryUID) return;
    const TBattleSummary* b = current.GetByRegion(sim.CurRegion);
    if (!b) return;
    const TRpRegion* rec = ReplayRegionRecord(current, sim.CurRegion);
    std::string line =
        ReplaceMarkers(Localize("strBattleTitle"),
                       {rec ? rec->Name : std::string(), TurnToDateText(b->Rows[bsrTurn], true),
                        IntToText(current.Day)});
    // 1 is a victory, -1 a defeat, and any other value reads as a draw.
    const int32_t result = b->Rows[bsrResult];
    const char* key = result == 1    ? "strResultVictory"
                      : result == -1 ? "strResultDefeat"
                                     : "strResultDraw";
    // The side is the nation of the battle's leader model when a faction
    // carries its tag, else the summary's faction.
    const TFactionDef* side = nullptr;
    // A commander of -1 is not looked up. If the leader is unknown, has no tag, or has a tag no
    // faction carries, side stays null and the summary's own faction is tried next. Should that
    // fail too, the tooltip still appears, with the title line but without the result.
    if (const TModel* leader =
            b->Rows[bsrOwnCommander] != -1 ? Models().Find(b->Rows[bsrOwnCommander]) : nullptr;
        leader && !leader->NationTag.empty())
        side = FactionDefs().GetFactionByTag(leader->NationTag);
    if (!side) side = replayFaction(b->Rows[bsrOwnFaction]);
    if (side)
        line += ", " + ReplaceMarkers(Localize(key), {side->AdjectiveF});
    else
        LogThingOnce({replayWhere, "Battle in region", sim.CurRegion, "of unknown faction",
                      b->Rows[bsrOwnFaction]},
                     lsError);
    ShowToolTip(frame.Things, {line}, false, frame.View);
}

// Every recorded group as a square on the minimap, and one icon for each
// region's battles; the first battle met in region order centres the view
// once a day.
void replayMinimapAndBattles(TExportFrame& frame, TThing& map, const TReplay& replay,
                             const TReplayItem& current, std::string& label) {
    TGameSim& sim = frame.Sim;
    TRegionDefs& defs = RegionDefs();
    const TFrontEnd& fe = *FrontEnd();
    TReplayExportState& st = replayState();
    label = "Groups display on minimap";
    // The loop index serves both the recorded regions and the map's definitions, so it stops at
    // the shorter of the two. It runs over the whole map and not just the regions in view, so a
    // battle off the screen can still centre the view.
    const int32_t regions = std::min(static_cast<int32_t>(current.Regions.size()), defs.Count());
    for (int32_t k = 0; k < regions; ++k) {
        for (const int32_t uid : current.RegionGroupUIDs(k)) {
            const TRpGroup* g = current.FindGroup(uid);
            const TFactionDef* owner = g ? replayFaction(g->Faction) : nullptr;
            if (!owner) continue;
            // WorldToMinimap converts its arguments in place, hence these copies; the recorded
            // position is also the one the main map draws from and must stay as it is.
            int32_t x = g->X, y = g->Y;
            fe.WorldToMinimap(x, y);
            const uint32_t c = owner->MinimapColor;
            // Groups of the faction the replay was recorded for go on layer 93 and all others on
            // 92, so the player's own squares are not covered where several fall on the same spot.
            TGameElt* e =
                AddPlainGME(frame.Things, x - 2, y - 2, replayByte(c, 0), replayByte(c, 8),
                            replayByte(c, 16), replayByte(c, 24), -1, -1,
                            g->Faction == replay.Infos.Faction ? 93 : 92, "LilSquare.bmp");
            e->Heading = 225;
        }
        label = "Battles";
        const TBattleSummary* b = current.GetByRegion(k);
        const TRegionDef* def = defs.At(k);
        int32_t x = 0, y = 0;
        if (!b || !def) continue;
        // A region whose definition gives no battle point shows its
        // battles at its centre.
        if (!replayPoint(*def, replayBattlePoint, x, y)) {
            x = def->XC;
            y = def->YC;
        }
        // Only a result below 0 takes the lose picture; a draw shares the other one with a
        // victory. Each icon carries ReplaySummaryUID, which is what replayBattleTooltip compares
        // with the UID under the mouse.
        map.AddBitmap(b->Rows[bsrResult] < 0 ? "rpBattleLose.png" : "rpBattleWin.png", x - 32,
                      y - 32, true, sim.ReplaySummaryUID, false, 100, true, -1);
        if (Settings().ReplayCenterOnBattle && !st.BattleCentred) {
            // The view goes to the map position the battle recorded. The
            // step runs after the frame's "Map view" step, so it hands the
            // request over itself (again next frame when no screen took
            // it); the jump stays set for the rest of the frame.
            sim.MapJumpX = b->Rows[bsrViewX];
            sim.MapJumpY = b->Rows[bsrViewY];
            st.BattleCentred = IssueMapView({sim.MapJumpX, sim.MapJumpY, -1, -1});
        }
        label = "Groups display on minimap";
    }
}

// The older screens' control panel on the "REPLAY" screen.
void replayControlPanel(TExportFrame& frame, TThing& panel, const TFrontEndDef& def,
                        const TReplay& replay, const TReplayItem& current, int32_t lastDay) {
    TGameSim& sim = frame.Sim;
    const int32_t pos = sim.ReplayPos;
    // The same end that ReplayClock clamps to. Position 0 shows the base snapshot and position p
    // the item p - 1, so with a lastDay of 4 the clock runs through five day lengths and stops at
    // position 5.
    const bool atEnd = pos >= (lastDay + 1) * ReplayFramesPerDay;
    const bool atStart = pos <= 0;
    // Index selects the button's UID in ReplayBtnUIDs and Point its place among the definition's
    // points; the two numberings are unrelated. O, H and N are the pictures for lit, under the
    // mouse and normal. The first four buttons are never lit, so their empty O is not used.
    struct TButton {
        int32_t Index, Point;
        bool Shown;
        bool On;
        const char *O, *H, *N, *Hint;
    };
    // 0 is paused, 1 plays forward and 2 plays backward, the same values ReplayClock acts on. In
    // the table below the forward buttons vanish at the end and the rewind buttons at the start,
    // while pause stays.
    const int32_t mode = sim.ReplayPlay;
    const std::array<TButton, 7> buttons{{
        {0, 11, !atEnd, false, "", "RpFastForwardH.png", "RpFastForwardN.png",
         "strRpBtnFastForward"},
        {1, 12, !atStart, false, "", "RpFastRewindH.png", "RpFastRewindN.png",
         "strRpBtnFastRewind"},
        {2, 9, !atEnd, false, "", "RpForwardH.png", "RpForwardN.png", "strRpBtnForward"},
        {5, 10, !atStart, false, "", "RpRewindH.png", "RpRewindN.png", "strRpBtnRewind"},
        {3, 7, true, mode == 0, "RpPauseO.png", "RpPauseH.png", "RpPauseN.png", "strRpBtnPause"},
        {4, 6, !atEnd, mode == 1, "RpPlayO.png", "RpPlayH.png", "RpPlayN.png", "strRpBtnPlay"},
        {6, 8, !atStart, mode == 2, "RpRewindPlayO.png", "RpRewindPlayH.png", "RpRewindPlayN.png",
         "strRpBtnRewindPlay"},
    }};
    int32_t x = 0, y = 0;
    for (const TButton& b : buttons) {
        const int32_t uid = sim.ReplayBtnUIDs[b.Index];
        if (!b.Shown || uid == -1 || !StepPoint(replayWhere, def, b.Point, x, y)) continue;
        const char* picture = b.N;
        // Being lit goes before being under the mouse, so the button of the running mode keeps its
        // lit picture and shows no hint.
        if (b.On) {
            picture = b.O;
        } else if (sim.MouseOverUID == uid) {
            picture = b.H;
            ShowToolTip(frame.Things, {Localize(b.Hint)}, false, frame.View);
        }
        panel.AddBitmap(picture, x, y, true, uid, false, 100, true, -1);
    }
    TReplayExportState& st = replayState();
    if (st.Scenario.empty() && !replay.Infos.Scenario.empty())
        st.Scenario = FitTextToWidth(replay.Infos.Scenario, "0", 150);
    // The order matters: line i is written at point i of the definition, so these three belong to
    // the points 0, 1 and 2. Only the first ten characters of the creation text are kept, and a
    // shorter text is taken whole.
    const std::array<std::string, 3> lines{
        Localize("strRpScen") + ": " + st.Scenario,
        Localize("strRpSave") + ": " + ReplayDateText(replay.Infos.Created).substr(0, 10),
        Localize("strTurn") + ": " + TurnToDateText(replay.Infos.Turn, true)};
    for (int32_t i = 0; i < 3; ++i)
        if (StepPoint(replayWhere, def, i, x, y))
            panel.AddSimpleText(lines[static_cast<size_t>(i)], "0", x, y, ThingOpaqueBlack);
    TTextFormat day;
    InitTextFormat(day);
    day.VariousIndex = 3;
    // A snapshot with a negative day number is shown as day 0. The figure after the slash is the
    // number of recorded items, since lastDay is one less than their count.
    day.Text = Localize("strDay") + ": " + IntToText(std::max(current.Day, 0)) + "/" +
               IntToText(lastDay + 1);
    day.Font = "2";
    day.Color = ThingOpaqueBlack;
    day.Centred = true;
    panel.AddFEETextByFormat(day);
    if (const TFactionDef* own = replayFaction(replay.Infos.Faction))
        for (int32_t i : {4, 5})
            if (StepPoint(replayWhere, def, i, x, y))
                panel.AddBitmap(own->FactionPickFlag, x, y, false, -1, false, 100, true, -1);
}

// Both forms: the clock, the snapshots and the map; the older form adds
// its control panel, the new one says each new day on the status line.
void replayExport(TExportFrame& frame, bool newWindows) {
    TGameSim& sim = frame.Sim;
    if (!GameStates().IsReplay()) return;
    TReplayShown& shown = ReplayShown();
    // Leaving here, or at one of the checks below, comes before ReplayClock, so this step does not
    // advance the playback in a frame it cannot draw.
    if (!shown.Active || !shown.Replay) return;
    TFrontEnd* fe = FrontEnd();
    if (!fe) return;
    const int32_t mainMapUID = ScreenUID(fnMainMap);
    TThing* map = mainMapUID == -1 ? nullptr : fe->GetFEEByUID(mainMapUID, true);
    const TFrontEndDef* mapDef = mainMapUID == -1 ? nullptr : fe->GetFEDByUID(mainMapUID, false);
    if (!map || !mapDef) return;
    TThing* panel = nullptr;
    const TFrontEndDef* panelDef = nullptr;
    if (!newWindows) {
        const int32_t replayUID = ScreenUID(fnReplay);
        panel = replayUID == -1 ? nullptr : fe->GetFEEByUID(replayUID, true);
        panelDef = replayUID == -1 ? nullptr : fe->GetFEDByUID(replayUID, false);
        // The older form needs its panel as much as the map; without it nothing is drawn and the
        // clock stands. The new form leaves panel null, and that is what later skips the control
        // panel.
        if (!panel || !panelDef) return;
    }
    TReplay& replay = *shown.Replay;
    TReplayExportState& st = replayState();
    if (st.Replay != &replay) {
        st = TReplayExportState();
        st.Replay = &replay;
    }
    std::string label = "CalcRegionCommons";
    try {
        // An empty replay gives -1. ReplayClock then holds the position at 0 and the base snapshot
        // is shown.
        const int32_t lastDay = replay.Count() - 1;
        bool changed = false;
        const int32_t p = ReplayClock(sim, lastDay, changed);
        // The heavier work hangs on a changed day and not on each frame. Position 0, the base
        // snapshot, is announced as day 1 because of the lower bound of 1.
        if (changed) {
            st.BattleCentred = false;
            sim.CalcRegionCommons(TRegionCmns::UpdOther);
            if (newWindows)
                sim.SetStatusMessage(Localize("strDay") + " " + IntToText(std::max(1, p)), 0);
        }
        label = "CalcExportedRegions";
        // The items are indexed when read; one changed since is indexed
        // again before its look-ups are used.
        for (TReplayItem* item : {&replay.BaseItem, replay.Get(std::max(p - 1, 0)), replay.Get(p)})
            if (item && !item->Indexed()) item->IndexGroups();
        const TReplayItem& current = ReplaySnapshotAt(replay, p);
        const TReplayItem& next = ReplayNextSnapshotAt(replay, p);
        // The frames elapsed within the day. If a day had 20 frames, a clock of 47 would give p =
        // 2 and f = 7. At the clamped end f is 0, so the groups stand at their last recorded
        // places.
        const int32_t f = sim.ReplayPos - p * ReplayFramesPerDay;
        replayRegions(frame, *map, current, label);
        replayRegionContents(frame, *map, current, next, std::clamp(f, 0, 19), label);
        label = "Battle tooltip";
        replayBattleTooltip(frame, current);
        replayMinimapAndBattles(frame, *map, replay, current, label);
        if (panel) {
            label = "Control panel";
            replayControlPanel(frame, *panel, *panelDef, replay, current, lastDay);
        }
    } catch (const std::exception& e) {
        // Whatever was added before the exception stays in the frame, and the label names the part
        // that was being drawn. LogThingOnce keeps a fault that comes back with every frame from
        // filling the log.
        LogThingOnce({replayWhere, "Exception caught", e.what(), "ExportStep:", label}, lsError);
    }
}

// The older cityscape's values from the region's current record and the
// snapshot's groups.
TCityScapeValues replayCityScapeValues(const TRpRegion& record, const TReplayItem& snapshot) {
    TCityScapeValues v;
    const int32_t r = record.Region;
    const TGameSim* sim = GameSim();
    // Two sources are mixed here: the fort's supply comes from the snapshot's record, while town
    // supply, ammunition, works and conscripts come from the game object's RegionCmns. Without an
    // entry there, those four keep the defaults of TCityScapeValues.
    const TRegionCmn* rc = sim && sim->RegionCmns ? sim->RegionCmns->Get(r) : nullptr;
    const int32_t recorded = record.Values[5];
    // The steps lie at 20 and 40: a recorded 19 gives 0, 20 gives 1 and 40 gives 2. The town's
    // stock below uses the same steps.
    v.FortSupply = recorded > 39 ? 2 : recorded > 19 ? 1 : 0;
    if (rc) {
        v.TownSupply = rc->SupplyStock >= 40 ? 2 : rc->SupplyStock >= 20 ? 1 : 0;
        v.Ammo = rc->AmmoStock > 19;
        v.Works = rc->WSUProd > 10 ? 2 : rc->WSUProd > 0 ? 1 : 0;
        v.Conscripts = rc->ConsProd > 0;
    }
    if (const TRpGroup* t = replayBest(snapshot, r, true, replayEntrenchment))
        v.Trench = t->Values[replayEntrenchment];
    // Trench and reach look only at groups outside structures, each taking the best group for its
    // own value. A region may thus take its trench from one group and its range from another.
    const TRpGroup* reach = replayBest(snapshot, r, true, replayRange);
    v.Reaches = reach && reach->Values[replayRange] >= Settings().bmbRange;
    // Here groups inside structures count as well. The artillery is read from the most entrenched
    // group alone, so where no group has an entrenchment above 0 the result is false.
    const TRpGroup* any = replayBest(snapshot, r, false, replayEntrenchment);
    v.FortArtillery = any && any->Values[replayArtillerySubTypes] >= 1;
    return v;
}

}  // namespace

// The replay is known by its address only, so a new one placed where the old one was would look
// unchanged. Clearing the state makes the next frame start afresh in any case.
void ResetReplayExport() {
    replayState() = TReplayExportState();
}

int32_t ReplayClock(TGameSim& sim, int32_t lastDay, bool& changed) {
    // The clock moves one frame per call, so this must run once a frame. It comes before the
    // clamping below: forward play from 0 is already at 1 when the lower bound is tested, and so
    // is not stopped at once.
    if (sim.ReplayPlay == 1) ++sim.ReplayPos;
    if (sim.ReplayPlay == 2) --sim.ReplayPos;
    const int32_t before = sim.ReplayDay;
    // Rounds down for negative clocks too, where plain division would round towards 0. A clock of
    // -1 gives day -1 instead of day 0, so running below the start is seen as a change of day.
    int32_t p = sim.ReplayPos >= 0
                    ? sim.ReplayPos / ReplayFramesPerDay
                    : -((-sim.ReplayPos + ReplayFramesPerDay - 1) / ReplayFramesPerDay);
    // The clock's day differs from the one shown in the last frame, or a
    // control stepped the day.
    const bool differs = p != sim.ReplayDay;
    // While playing the clock leads and the day follows. While paused the clock does not move by
    // itself, so a difference is taken as a new ReplayDay, and the clock jumps to the first frame
    // of that day.
    if (differs && sim.ReplayPlay != 1 && sim.ReplayPlay != 2) {
        // A day stepped by a control: the clock follows it.
        p = sim.ReplayDay;
        sim.ReplayPos = p * ReplayFramesPerDay;
    }
    // The lower bound of -1 makes the end 0 for an empty replay, never negative.
    const int32_t end = (std::max(lastDay, -1) + 1) * ReplayFramesPerDay;
    // Reaching either end also stops the play mode, otherwise the next call would step out of the
    // range again. A step back from day 0 to -1 gives a negative clock and is brought back to 0
    // here.
    if (sim.ReplayPos < 1) {
        sim.ReplayPos = 0;
        p = 0;
        sim.ReplayPlay = 0;
    } else if (sim.ReplayPos >= end) {
        // The last position is one past the index of the last item. With a lastDay of 4 the day
        // becomes 5, for which ReplaySnapshotAt returns item 4.
        sim.ReplayPos = end;
        p = std::max(lastDay, -1) + 1;
        sim.ReplayPlay = 0;
    }
    // The day follows the clamped clock, so that a day stepped out of the
    // range is not found changed again in every frame.
    sim.ReplayDay = p;
    // Both tests are needed: differs was taken before the clamping and p may have been moved by
    // it. A clock of -5 with ReplayDay at -1 shows no difference at first, yet p ends at 0 and the
    // change must be reported.
    changed = differs || p != before;
    return p;
}

const TReplayItem& ReplaySnapshotAt(const TReplay& replay, int32_t position) {
    // Positions are one ahead of the items: 0 is the state before the first recorded day and 3 is
    // item 2. Past the end the last item is given, and in an empty replay the base, so the caller
    // always gets a snapshot.
    if (position <= 0) return replay.BaseItem;
    if (const TReplayItem* item = replay.Get(position - 1)) return *item;
    if (const TReplayItem* last = replay.Get(replay.Count() - 1)) return *last;
    return replay.BaseItem;
}

const TReplayItem& ReplayNextSnapshotAt(const TReplay& replay, int32_t position) {
    // The item at the same number as the position is the following day: from position 0 the groups
    // glide from the base towards item 0. After the last day the current snapshot is returned, so
    // start and goal agree and nothing moves.
    if (const TReplayItem* item = replay.Get(std::max(position, 0))) return *item;
    return ReplaySnapshotAt(replay, position);
}

const TRpRegion* ReplayRegionRecord(const TReplayItem& item, int32_t region) {
    // A negative region returns null in silence; one beyond the recorded list is reported as well.
    // Callers must test for null in either case.
    if (region < 0 || static_cast<size_t>(region) >= item.Regions.size()) {
        if (region >= 0)
            LogThingOnce({replayWhere, "Snapshot of day", item.Day, "holds",
                          static_cast<int32_t>(item.Regions.size()), "regions, not region", region},
                         lsError);
        return nullptr;
    }
    const TRpRegion& rec = item.Regions[static_cast<size_t>(region)];
    // The list is read by index, which holds only while each record sits at the place of its own
    // region number. A record found elsewhere is refused rather than drawn for the wrong region.
    if (rec.Region == region) return &rec;
    LogThingOnce({replayWhere, "Snapshot of day", item.Day, "records region", rec.Region,
                  "in the place of region", region},
                 lsError);
    return nullptr;
}

void ReplayGlide(const TRpGroup& from, const TRpGroup& to, int32_t f, int32_t& x, int32_t& y) {
    // Widened to 64 bits because the lines below multiply coordinates with each other, which could
    // overflow 32 bits.
    const int64_t x1 = from.X, y1 = from.Y, x2 = to.X, y2 = to.Y;
    // y goes first because the sloped case reads x off the straight line at the rounded y. From
    // (0, 0) to (100, 50), halfway through the day y is 25 and x is 25 * 100 / 50 = 50. The two
    // cases in between handle ways along one axis, and the level one keeps the last division from
    // having a divisor of 0.
    y = RoundHalfEven(y1 * ReplayFramesPerDay + (y2 - y1) * f, ReplayFramesPerDay);
    if (x2 == x1)
        x = from.X;
    else if (y2 == y1)
        x = RoundHalfEven(x1 * ReplayFramesPerDay + (x2 - x1) * f, ReplayFramesPerDay);
    else
        x = RoundHalfEven(x1 * (y2 - y1) + (y - y1) * (x2 - x1), y2 - y1);
}

std::string ReplayStrengthText(const TRpGroup& group) {
    // -1 marks a strength that was not known when the day was recorded. It must not reach the
    // screen as a number.
    return group.Values[0] == -1 ? std::string("??") : IntToText(group.Values[0]);
}

void ExportReplay(TExportFrame& frame) {
    if (Settings().inoUseNewWindowsCW) {
        ExportReplayAdvGUI(frame);
        return;
    }
    replayExport(frame, false);
}

void ExportReplayAdvGUI(TExportFrame& frame) {
    replayExport(frame, true);
}

void ExportReplayStructures(TExportFrame& frame, const TRpRegion& record,
                            const TReplayItem& snapshot) {
    if (Settings().inoUseNewWindowsCW) {
        ExportReplayStructures_SplMod(frame, record);
        return;
    }
    TGameSim& sim = frame.Sim;
    const TStructures* structures = record.Structures.get();
    TStructure* m = structures ? structures->GetMainStructure() : nullptr;
    const TRegionDef* def = RegionDefs().At(record.Region);
    int32_t x = 0, y = 0;
    // Past this line the structures, the definition and the city point are all there. A region the
    // record does not call explored shows neither cityscape nor name plate.
    if (!m || !def || !record.IsExplored() || !replayPoint(*def, replayCityPoint, x, y)) return;
    const int32_t r = record.Region;
    x -= sim.CityScapeWidth / 2;
    y -= sim.CityScapeHeight / 2;
    const int32_t z = StructureDefLayer(m);
    TStructureNames names;
    CityScapeElements(*structures, replayCityScapeValues(record, snapshot), names);
    std::vector<TGameElt*> drawn;
    // Each element becomes its own map element at the same spot, kept apart in depth by DepthPlus,
    // and its layers are hung onto it. The first one drawn becomes the base that carries the flag.
    for (const TStructureElement& e : names.Elements) {
        TGameElt* element =
            replayStructureElement(frame, e.UID, r, x, y, z + e.DepthPlus, e.Picture);
        for (const TStructureLayer& l : e.Layers)
            StructureLayerOn(*element, l.Picture, 0, 0, l.UID);
        drawn.push_back(element);
    }
    if (drawn.empty()) return;
    TGameElt* base = drawn.front();
    const TFactionDef* controller = replayFaction(record.Owner);
    if (controller && names.ShownFor >= 0) {
        const std::string flag = replayFlag(*controller, *structures);
        if (!flag.empty())
            base->AddBitmap(flag, 0, -16, true, names.ShownFor, false, 100, true, -1);
    }
    // The name plate.
    const TStructure* shownLevel = structures->GetCity();
    if (!shownLevel) shownLevel = structures->GetFort();
    if (!shownLevel) shownLevel = structures->GetDepot();
    std::string font;
    int32_t offset = 0;
    GetZoomFont(frame.View.Zoom, font, offset);
    const int32_t width = GetTextWidth(record.Name, font);
    const bool marked = record.VP || record.Objective;
    // Without a known controller the plate is white. A controller gives its main colour to regions
    // with victory points or an objective and its second colour to the rest.
    const uint32_t color = !controller ? ThingOpaqueWhite
                           : marked    ? controller->Color
                                       : controller->SecondaryColor;
    TGameElt* plate = AddPlainGME(frame.Things, x + 40, y + 100, replayByte(color, 0),
                                  replayByte(color, 8), replayByte(color, 16),
                                  replayByte(color, 24), -1, -1, z, sim.GetPlateImage(width));
    plate->Heading = 225;
    TStructurePlate look;
    look.Font = font;
    look.Bright = marked;
    if (marked)
        plate->AddBitmap(
            sim.GetStarImage(width, record.Objective && !record.Capital, record.Capital, true), 0,
            0, false, -1, false, 100, true, -1);
    if (shownLevel)
        AddStructurePlateText(*plate, IntToText(shownLevel->Level), look, 7, offset + 3);
    AddStructurePlateText(*plate, record.Name, look, 24, offset + 3);
}

void ExportReplayStructures_SplMod(TExportFrame& frame, const TRpRegion& record) {
    TGameSim& sim = frame.Sim;
    // Not const on purpose: the harbour code below may switch inoCSE_RecenterSprite off.
    TSettings& s = Settings();
    const int32_t r = record.Region;
    try {
        const TStructures* structures = record.Structures.get();
        TStructure* m = structures ? structures->GetMainStructure() : nullptr;
        const TRegionDef* def = RegionDefs().At(r);
        if (frame.View.Zoom < s.inoCSE_ZoomNoShow || Console().RegionSpriteEdit || !m || !def ||
            !record.IsExplored())
            return;
        int32_t x = 0, y = 0;
        if (!replayPoint(*def, replayCityPoint, x, y)) return;
        const int32_t zoom = frame.View.Zoom;
        // Each offset covers the zooms up to its bound, so a zoom of 55 takes the value for 60 and
        // anything above 80 the value for 100. It is the height of the text on the plate further
        // down.
        const int32_t f = zoom <= 40   ? s.inoCSE_VertOffsetNameZoom40
                          : zoom <= 60 ? s.inoCSE_VertOffsetNameZoom60
                          : zoom <= 80 ? s.inoCSE_VertOffsetNameZoom80
                                       : s.inoCSE_VertOffsetNameZoom100;
        const std::string font = zoom > s.inoCSE_NameZoomLevelVSmall ? "0" : "6";
        // The setting governs only the sideways shift; the upward shift by half the height is made
        // in any case.
        if (s.inoCSE_RecenterSprite) x -= sim.CityScapeWidth / 2;
        y -= sim.CityScapeHeight / 2;
        const int32_t z = StructureDefLayer(m);
        const TRegionCmn* rc = sim.RegionCmns ? sim.RegionCmns->Get(r) : nullptr;
        const bool harsh =
            s.inoCSE_HaveHarshStyleCS && sim.Weather && sim.Weather->GetWeather(r) > 0;
        TStructure* c = structures->GetCity();
        TStructure* fo = structures->GetFort();
        TStructure* d = structures->GetDepot();
        TStructure* h = structures->GetHarbor();
        // Holds the element drawn last, which receives the flag. The harbour is drawn first so
        // that a city or fort replaces it here, and the harbour carries the flag only when nothing
        // else was drawn.
        TGameElt* last = nullptr;
        if (h) {
            const std::string picture =
                ReplaceMarkers(replayBitmap(h), {IntToText(def->SprFacing)});
            // A width of 10 or less counts as not yet measured. The size is kept in the game
            // object, so once a proper one is found later regions do not measure again. With
            // FullDebug a failed measurement turns the centring off for the regions that follow;
            // this region's x has already been shifted.
            if (s.inoCSE_RecenterSprite && sim.HarbourImageSize.Width <= 10) {
                StructureImageSize(picture, sim.HarbourImageSize.Width,
                                   sim.HarbourImageSize.Height);
                if (sim.HarbourImageSize.Width <= 10 && s.FullDebug) {
                    s.inoCSE_RecenterSprite = false;
                    LogThingOnce({replayModWhere,
                                  "Harbor centering requested, but Harbor image in .str file does "
                                  "not exist or is too small, please check entry 'Bitmap'."},
                                 lsWarning);
                }
            }
            // Centred on its point once, as the live map draws it (taking
            // half its size off twice left it a whole picture up and left).
            int32_t hx = 0, hy = 0;
            if (replayPoint(*def, replayFlagPoint, hx, hy)) {
                const int32_t w = sim.HarbourImageSize.Width, hh = sim.HarbourImageSize.Height;
                last = replayStructureElement(frame, h->UID, r, hx - w / 2, hy - hh / 2, z + 1,
                                              ModularHarsh(picture, harsh));
            }
        }
        const int32_t style = ModularCityStyle(rc ? rc->CityStyle : 0);
        std::string picture;
        // A fitting whole picture takes the place of the city, fort and depot composition
        // altogether. Only when there is none does the code below build the template name from
        // style, city size and fort level.
        const TStructure* whole = ModularWholeStructure(*structures, style, picture);
        if (whole) {
            last = replayStructureElement(frame, whole->UID, r, x, y, z + 1,
                                          ModularHarsh(picture, harsh));
        } else if (c || fo) {
            last = replayStructureElement(
                frame, m->UID, r, x, y, z,
                ModularHarsh(ModularTemplateName(style, ModularSizeClass(c), ModularFortLevel(fo)),
                             harsh));
            if (d) {
                // A stock exactly at the threshold counts as low, and so does a region without an
                // entry in RegionCmns. With inoCSE_ModDepotBoth a well supplied depot gets both
                // layers, the low one added second.
                const bool above = rc && rc->SupplyStock > s.inoCSE_SupplyThresoldLow;
                if (above) StructureLayerOn(*last, s.inoCSE_ModDepotNorm, 0, 0, d->UID);
                if (!above || s.inoCSE_ModDepotBoth)
                    StructureLayerOn(*last, s.inoCSE_ModDepotLow, 0, 0, d->UID);
            }
        }
        const TFactionDef* controller = replayFaction(record.Owner);
        if (last && controller) {
            const std::string flag = replayFlag(*controller, *structures);
            if (!flag.empty())
                last->AddBitmap(flag, s.inoCSE_CSFlagOffsetX, s.inoCSE_CSFlagOffsetY, true, m->UID,
                                false, 100, true, StructureHostBusy() ? 0 : -1);
        }
        // The name plate.
        if (record.Name.empty() || (GameStates().IsMilitary() && sim.MapFilter == 1)) return;
        const int32_t width = GetTextWidth(record.Name, font);
        const bool marked = record.VP || record.Objective || record.Capital;
        const uint32_t color = !controller ? ThingOpaqueWhite
                               : marked    ? controller->Color
                                           : controller->SecondaryColor;
        const TStrucDef* md = m->GetDefinition();
        const bool alt = md && md->AltPlateNameOffs;
        TGameElt* plate = AddPlainGME(
            frame.Things, x + (alt ? s.inoCSE_PlateNameOffsAltX : s.inoCSE_PlateNameOffsX),
            y + (alt ? s.inoCSE_PlateNameOffsAltY : s.inoCSE_PlateNameOffsY), replayByte(color, 0),
            replayByte(color, 8), replayByte(color, 16), replayByte(color, 24), -1, -1, z,
            sim.GetPlateImage(width));
        plate->Heading = 225;
        std::string symbol;
        // One symbol at most, chosen in the order capital, objective, victory points. A capital
        // whose controller is unknown or has no symbol of its own takes the generic picture.
        if (record.Capital) {
            symbol = controller ? controller->CapitalSymbol : std::string();
            if (symbol.empty()) symbol = s.inoCSE_GenericCapitalImg;
        } else if (record.Objective) {
            symbol = s.inoCSE_ObjReceiveImg;
        } else if (record.VP) {
            symbol = s.inoCSE_SmthNotReceiveImg;
        }
        if (!symbol.empty())
            plate->AddBitmap(symbol, StructurePlateWidth(sim, width), 0, false, -1, false, 100,
                             true, -1);
        TStructurePlate look;
        look.Font = font;
        look.Bright = record.Objective;
        const int32_t level = replayShownLevel(*structures);
        // The level is written on the plate only for a known controller whose flag picture name
        // lacks this byte, and only when a city, fort or depot supplies a level. The name is
        // written in either case.
        if (controller && controller->CSFlagImg.find('\xA4') == std::string::npos && level >= 0)
            AddStructurePlateText(*plate, IntToText(level), look, s.inoCSE_StrucLevelOnPlateOffsX,
                                  f);
        AddStructurePlateText(*plate, record.Name, look, s.inoCSE_StrucNameOnPlateOffsX, f);
    } catch (const std::exception& e) {
        // One region's fault leaves the others drawn.
        LogThingOnce({replayModWhere, "Exception caught, ExportStep:", "CityScape " + IntToText(r),
                      "Region", IntToText(r), e.what()},
                     lsError);
    }
}

namespace {

// The groups of region r to draw this frame, each with its place on the
// day's way: skipped when the day did not record it, when no faction
// definition has its faction, or while its status flag hides it.
template <class Draw>
void replayEachGroup(TExportFrame& frame, const TReplayItem& current, const TReplayItem& next,
                     int32_t f, int32_t r, Draw&& draw) {
    // Groups inside a structure are left out unless this is on. It is read once before the loop,
    // so it holds for the whole region.
    const bool showAll = GameStates().ReplayInfoShown;
    for (const int32_t uid : current.RegionGroupUIDs(r)) {
        const TRpGroup* g = current.FindGroup(uid);
        if (!g || (g->InStructure && !showAll)) continue;
        const TFactionDef* owner = replayFaction(g->Faction);
        if (!owner) {
            LogThingOnce({replayWhere, "Group", uid, "recorded for unknown faction", g->Faction},
                         lsError);
            continue;
        }
        // A group missing from the next snapshot has no goal, so it glides to its own place and
        // stands still for the day, then disappears when the day changes.
        const TRpGroup* partner = next.FindGroup(uid);
        int32_t x = 0, y = 0;
        ReplayGlide(*g, partner ? *partner : *g, f, x, y);
        // The draw object must offer both this call and a Hint method. The tooltip is added after
        // the group is drawn, and only for the group whose UID is under the mouse.
        draw(*g, *owner, x, y);
        if (frame.Sim.MouseOverUID == uid)
            ShowToolTip(frame.Things, {draw.Hint(*g)}, false, frame.View);
    }
}

}  // namespace

void ExportReplayGroups(TExportFrame& frame, const TReplayItem& current, const TReplayItem& next,
                        int32_t f, int32_t r) {
    if (Settings().inoUseNewWindowsCW) {
        ExportReplayCounters(frame, current, next, f, r);
        return;
    }
    const int32_t mainMap = ScreenUID(fnMainMap);
    const TFrontEndDef* def = mainMap == -1 ? nullptr : FrontEnd()->GetFEDByUID(mainMap, false);
    if (!def) return;
    const int32_t layer = def->Z;
    // Holds references to the frame and the definition, so it must not outlive the call that makes
    // it. It is handed straight to replayEachGroup, which uses it before returning.
    struct TEmblem {
        TExportFrame& Frame;
        const TFrontEndDef& Def;
        int32_t Layer, MainMap, Region;
        std::string Hint(const TRpGroup& g) const { return g.Name; }
        void operator()(const TRpGroup& g, const TFactionDef& owner, int32_t x, int32_t y) const {
            const bool naval = g.Kind == 2;
            const auto element = [&](int32_t depth, const char* picture) {
                return AddGME(Frame.Things, x, y, g.UID, 255, 255, 255, 255, true, -1, MainMap,
                              depth, Region, -1, picture, "{Group}", Region, Region);
            };
            // The shadow lies one layer below the frame. Both carry the group's UID, so the mouse
            // finds the group over either; the pictures added below hang on the frame.
            element(Layer + 51, naval ? "Fleet_Shadow.png" : "Army_Shadow.png");
            TGameElt* frame = element(Layer + 52, naval ? "Fleet_Frame.png" : "Army_Frame.png");
            int32_t bx = 0, by = 0, px = 0, py = 0;
            if (replayVarious(Def, 6, bx, by)) {
                if (TSlaveThing* back = frame->AddBitmap(naval ? "Fleet_Back.png" : "Army_Back.png",
                                                         bx, by, false, -1, false, 100, true, -1))
                    back->Color = owner.SecondaryColor;
                // The portrait's point is relative to the back's, which is why it sits inside this
                // block: a definition without point 6 shows neither.
                if (replayVarious(Def, 12, px, py))
                    frame->AddBitmap(g.Portrait, bx + px, by + py, true, g.UID, false, 100, true,
                                     -1);
            }
            if (replayVarious(Def, naval ? 11 : 10, px, py))
                frame->AddBitmap(g.Kind == 0 ? owner.ArmyBullet : owner.FleetBullet, px, py, true,
                                 g.UID, false, 100, true, -1);
            if (replayVarious(Def, 30, px, py))
                AddPlainGME(Frame.Things, x + px, y + py, 255, 255, 255, 255, -1,
                            std::clamp(g.PileCount - 1, 0, 19), Layer + 51, "numbers.png");
            if (replayVarious(Def, naval ? 8 : 9, px, py))
                frame->AddBitmap(
                    "Strength_" + IntToText(std::clamp(g.Values[1] / 10, 0, 10)) + ".png", px, py,
                    true, g.UID, false, 100, true, -1);
        }
    };
    replayEachGroup(frame, current, next, f, r, TEmblem{frame, *def, layer, mainMap, r});
}

void ExportReplayCounters(TExportFrame& frame, const TReplayItem& current, const TReplayItem& next,
                          int32_t f, int32_t r) {
    const int32_t mainMap = ScreenUID(fnMainMap);
    const TFrontEndDef* def = mainMap == -1 ? nullptr : FrontEnd()->GetFEDByUID(mainMap, false);
    if (!def) return;
    struct TCounter {
        TExportFrame& Frame;
        const TFrontEndDef& Def;
        int32_t Layer, MainMap, Region;
        std::string Hint(const TRpGroup& g) const {
            return g.Name + ", " + Localize("strPowerAbr") + " " + ReplayStrengthText(g);
        }
        void operator()(const TRpGroup& g, const TFactionDef& owner, int32_t x, int32_t y) const {
            int32_t cx = 0, cy = 0, px = 0, py = 0;
            // The counter's own place is required, while each part below is merely left out when
            // its point is missing or unset.
            if (!replayVarious(Def, 6, cx, cy)) return;
            // The element itself has an empty picture and serves as the carrier. The visible parts
            // are layers on it, each given the group's UID so that the whole counter answers to
            // the mouse.
            TGameElt* counter =
                AddGME(Frame.Things, x + cx, y + cy, g.UID, 255, 255, 255, 255, true, -1, MainMap,
                       Layer + 4, Region, -1, NothingBitmap, "{Group}", Region, Region);
            const auto layer = [&](const std::string& picture, int32_t lx, int32_t ly) {
                return counter->AddBitmap(picture, lx, ly, true, g.UID, false, 100, true, -1);
            };
            const int32_t n = g.PileCount;
            // Piles of 1 to 4 have their own back; everything else, 0 included, takes the one
            // numbered 5.
            layer("Counter_back0" + IntToText(n >= 1 && n <= 4 ? n : 5) + ".png", 0, 0);
            if (TSlaveThing* panel = layer("Counter_leftpanel.png", 0, 0))
                panel->Color = owner.Color;
            if (replayVarious(Def, 12, px, py)) layer(g.Portrait, px, py);
            if (replayVarious(Def, 28, px, py)) layer("Counter_NATOsize48x12_7", px, py);
            if (replayVarious(Def, 29, px, py)) {
                TTextFormat text;
                InitTextFormat(text);
                text.X = px;
                text.Y = py;
                text.Text = IntToText(n) + "/" + ReplayStrengthText(g);
                text.Font = "6";
                text.Color = ThingOpaqueBlack;
                text.ParamB = Frame.View.Zoom;
                counter->AddGMEText(text);
            }
            if (replayVarious(Def, 10, px, py)) layer(owner.GetCounterImage(), px, py);
            if (replayVarious(Def, 30, px, py)) {
                const auto gauge = [](int32_t percent) {
                    // Clamped before the division, so the names run from 00 to 10: 57 gives
                    // 05.png, 100 gives 10.png and a negative value 00.png.
                    const int32_t tenth = std::clamp(percent, 0, 100) / 10;
                    return std::string(tenth < 10 ? "0" : "") + IntToText(tenth) + ".png";
                };
                layer("Counter_gaugehealth_" + gauge(g.Values[1]), px, py);
                layer("Counter_gaugecohesion_" + gauge(g.Values[2]), px + 5, py);
                layer("Counter_gaugesupply_" + gauge(g.Values[3]), px + 10, py);
            }
            if (g.Values[4] > 0 && replayVarious(Def, 31, px, py))
                layer("Counter_penalty.png", px, py);
            if (replayVarious(Def, 32, px, py)) {
                // Only ranks 1 to 3 have a picture. Any other recorded value gets the empty one,
                // so no picture name is built from an unchecked number.
                const int32_t rank = g.Values[5];
                layer(rank >= 1 && rank <= 3 ? "Counter_rank" + IntToText(rank) + ".png"
                                             : std::string(NothingBitmap),
                      px, py);
            }
        }
    };
    replayEachGroup(frame, current, next, f, r, TCounter{frame, *def, def->Z, mainMap, r});
}

}  // namespace TGameSimExport
