// The stacks on the map: the "Military" step, the three counter styles and
// the indicator row.
#include "export/UExportMilitary.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "export/UExportSpriteEdit.h"
#include "export/UExportSteps.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGeometry.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/Global.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace TGameSimExport {
namespace {

// The MAINMAP points of a counter's parts (the screen's "Various" points
// from 20 on); the six indicator slots follow at 47.
enum TCounterRole : int32_t {
    // The parts without a value count on from 20, so crCount is 24 and crBullet 39. Each value is
    // the index of a point in the screen definition; a part inserted in the middle would shift all
    // later ones onto other points.
    crFrame = 20,
    crBack,
    crPortrait,
    crFlag,
    crCount,
    crStrength,
    crActivation,
    crLock,
    crOrderBadge,
    crNationBadge,
    crSize,
    crRank,
    crGaugeHealth,
    crGaugeCohesion,
    crGaugeSupply,
    crTrench,
    crBand,
    crPower,
    crPenalty,
    crBullet,
};

constexpr int32_t MilitaryMapFrameLayer = 3;
// Lies above the layers ExportMilitary hands out, the highest of which is 30 for the selected
// stack, so a dragged counter stays on top.
constexpr int32_t MilitaryDraggedLayer = 199;
constexpr int32_t MilitaryPulsePeriod = 25;
constexpr uint8_t MilitaryDragOverAlpha = 150;
constexpr uint8_t MilitaryShadeAlphaCap = 150;
// At or below this move ratio a stack shows the band of the weak mobility.
constexpr int32_t MilitarySlowMoveRatio = 35;

// Colours are packed with red in the lowest byte and alpha in the highest: 0x80FF4010 has red
// 0x10, green 0x40, blue 0xFF and alpha 0x80.
uint8_t militaryRed(uint32_t c) {
    return static_cast<uint8_t>(c & 0xFFu);
}
uint8_t militaryGreen(uint32_t c) {
    return static_cast<uint8_t>((c >> 8) & 0xFFu);
}
uint8_t militaryBlue(uint32_t c) {
    return static_cast<uint8_t>((c >> 16) & 0xFFu);
}
uint8_t militaryAlpha(uint32_t c) {
    return static_cast<uint8_t>((c >> 24) & 0xFFu);
}
// Replaces the top byte and leaves the three colour bytes as they are.
uint32_t militaryWithAlpha(uint32_t c, uint8_t a) {
    return (c & 0x00FFFFFFu) | (static_cast<uint32_t>(a) << 24);
}

// A counter part's point; a point the screen lacks is reported once and
// the part skipped, and -999 marks a point the screen does not use.
bool militaryPoint(const TFrontEndDef* screen, int32_t index, int32_t& x, int32_t& y) {
    // Cleared first, so a null screen leaves the point at 0, 0.
    x = y = 0;
    if (!screen || !StepPoint("TGameSim.ExportMilitary", *screen, index, x, y)) return false;
    return x != -999 && y != -999;
}

// A step's failure logged once while it repeats (the same text again is
// not logged), at severity 2: a frame's bad data never ends the program.
struct TMilitaryLastFailure {
    std::string Line;
};

void militaryLogOnce(const std::string& where, const std::string& label, const std::string& what) {
    // One line is kept for all callers, so a different failure in between makes an earlier one be
    // logged again.
    std::string& last = plat::Global<TMilitaryLastFailure>().Line;
    const std::string line = where + "|" + label + "|" + what;
    if (line == last) return;
    last = line;
    AddToLog({where, "Exception caught, ExportStep:", label, what}, lsError, loPadFirst,
             MainChannel);
}

// Falls back to the constant screen UID when there is no front end or its bound UID is not
// positive, so elements get the same screen in both cases.
int32_t mainMapUID() {
    const TFrontEnd* fe = FrontEnd();
    const int32_t uid = fe ? fe->BoundUID(fnMainMap) : -1;
    return uid > 0 ? uid : MainMapScreenUID;
}

const TFrontEndDef* mainMapDef() {
    const TFrontEnd* fe = FrontEnd();
    return fe ? fe->GetFEDByUID(mainMapUID(), true) : nullptr;
}

// True for the player's own faction alone. The own flag in ExportMilitary is wider: it also takes
// in factions on the same side, a busy host and the editor.
bool militaryOwn(const TGameSim& sim, const TGroup& g) {
    return sim.PlayerFaction && g.GetFaction() == sim.PlayerFaction;
}

// The shade of back and mask pictures.
uint32_t militaryShade(TGameSim& sim, TGroup& g, int32_t frameCount) {
    uint32_t shade = 0xFFFFFFFFu;
    TFaction* f = g.GetFaction();
    const TSubUnit* leader = g.GetLeader();
    const TModel* model = leader ? leader->GetModel() : nullptr;
    const TUnit* first = g.Get(0);
    const TUnitDef* def = first ? first->GetUnitDef() : nullptr;
    // The leader's model colour comes first, then the colour of the first unit's definition when
    // its nation tag is native to the faction, then the faction's colour. A stack with none of
    // these keeps opaque white.
    if (model)
        shade = model->Color;
    else if (def && f && f->IsNativeTag(def->NationTag))
        shade = def->Color;
    else if (f)
        shade = f->GetColor();
    TGroup* sel = sim.GetSelGroup();
    // Marks the chain of command around the selection: the stacks whose parent is the selected
    // one, and the army stack that is the selected one's parent. Red stays at 255 while green and
    // blue follow the pulse, so 50 percent gives 127 for both; alpha is kept.
    if (sel && (g.GetParentGHQ() == sel || (g.IsGHQStack() && sel->GetParentGHQ() == &g))) {
        const int32_t p = PulsePercent(frameCount, MilitaryPulsePeriod) * 255 / 100;
        shade =
            MakeColor(255, static_cast<uint8_t>(p), static_cast<uint8_t>(p), militaryAlpha(shade));
    }
    return shade;
}

bool militaryTransported(TGroup& g, bool mayMove) {
    const TSettings& s = Settings();
    // Naval stacks count as transported throughout, which is why the 2D counter asks for IsNaval
    // again before it swaps the portrait for a boat or a train.
    if (g.IsNaval()) return true;
    if (s.inoDoubleLengthRiverMove && g.HasSpecOrder(21) && RegionDefs().At(g.StartSubSpace) &&
        RegionDefs().IsWater(g.StartSubSpace))
        return true;
    // The rail look needs order 20, a stack on the move that may move, and a rail link its faction
    // can use between the start region and the next one; the order by itself is not enough.
    TFaction* f = g.GetFaction();
    return s.inoDoubleLengthRailMove && mayMove && g.IsMoving() && g.HasSpecOrder(20) && f &&
           f->CanUseRailLink(g.StartSubSpace, g.GetNextSubSpaceUID(), true);
}

std::string militaryPortrait(TGroup& g) {
    TUnit* leaderUnit = g.GetLeaderUnit();
    // A led stack whose first unit is a combined unit shows what it
    // combined: its first combination's definition.
    if (TUnit* first = g.Count() > 0 ? g.Get(0) : nullptr;
        first && leaderUnit && first->GetCombinedCount() > 0)
        if (const TUnitDef* combined = first->GetCombinationDef(0))
            return const_cast<TUnitDef*>(combined)->GetUnitPortraitName();
    if (Settings().LeaderOnTop && g.IsLand() && leaderUnit) {
        if (TUnitDef* d = const_cast<TUnitDef*>(leaderUnit->GetUnitDef()))
            return d->GetUnitPortraitName();
    }
    const int32_t mainDef = g.GetMainUnitDefUID(g.GetKind());
    if (TUnitDef* d = UnitDefs().At(mainDef)) return d->GetForcePortraitName();
    return NothingBitmapName;
}

int32_t militaryCellPattern(const TGroup& g) {
    // The cells count from 0: one displayed unit picks cell 0, twenty or more pick cell 19, and a
    // count of 0 stays on cell 0.
    return std::clamp(g.DisplayCount - 1, 0, 19);
}

// Bundles what the counter styles need to hang parts on one element. It holds references to the
// frame and the stack, so it must not outlive the call that builds it.
struct TCounterWork {
    TExportMapFrame& Frame;
    const TFrontEndDef* Screen;
    TGroup& G;
    TGameElt* Element = nullptr;
    uint32_t Color;
    uint32_t Shade;
    bool Own;
    bool Transported;

    void add(int32_t role, const std::string& picture, uint32_t color, int32_t dx = 0) {
        int32_t x = 0, y = 0;
        // A part whose point is missing or unused is dropped without disturbing the others, so
        // callers need not test for it. dx is added to the screen's point, which lets one set of
        // points serve the shifted layout as well.
        if (!Element || !militaryPoint(Screen, role, x, y)) return;
        Element->AddSlaveAtColor(x + dx, y, picture, color);
    }
};

// The counter's colour: dragged, drag-over and selection pulse.
uint32_t militaryCounterColor(TExportMapFrame& frame, TGroup& g, uint32_t color, int32_t& layer,
                              bool& mergeTarget) {
    TGameSim& sim = frame.Sim;
    mergeTarget = false;
    // The dragged stack goes to the top layer through the layer reference. Over another stack of
    // the player it also turns translucent, and it becomes a merge target unless it is locked; the
    // counter styles read that to change the cursor.
    if (sim.DraggedEltUID == g.UID) {
        layer = MilitaryDraggedLayer;
        if (sim.MouseOverUID != -1 && sim.MouseOverUID != g.UID && sim.PlayerFaction &&
            sim.PlayerFaction->GetGroupByUID(sim.MouseOverUID, true)) {
            color = militaryWithAlpha(color, MilitaryDragOverAlpha);
            mergeTarget = !g.IsLocked();
        }
    }
    // Each channel is three quarters itself and one quarter pulse: 255 runs from 191 at 0 percent
    // to 255 at 100, and a channel of 0 reaches 63. Alpha is left alone, so a drag-over
    // transparency set above survives.
    if (&g == sim.GetSelGroup()) {
        const int32_t p = PulsePercent(frame.View.FrameCount, MilitaryPulsePeriod);
        const auto pulse = [p](uint8_t c) {
            return static_cast<uint8_t>((p * 255 / 100 + 3 * c) / 4);
        };
        color = MakeColor(pulse(militaryRed(color)), pulse(militaryGreen(color)),
                          pulse(militaryBlue(color)), militaryAlpha(color));
    }
    return color;
}

// What every counter style works out first: its colour and layer
// (dragged, drag-over, selection pulse), the transported look, and whether
// the stack is the player's.
struct TCounterStart {
    uint32_t Color;
    bool Merge;
    bool Own;
};

TCounterStart militaryCounterStart(TExportMapFrame& frame, TGroup& g, bool mayMove, uint32_t color,
                                   int32_t& layer, bool& transported) {
    TCounterStart start{color, false, militaryOwn(frame.Sim, g)};
    // May raise layer through the reference, so a style has to call this before it creates
    // elements with that layer.
    start.Color = militaryCounterColor(frame, g, color, layer, start.Merge);
    transported = militaryTransported(g, mayMove);
    return start;
}

TGameElt* militaryElement(TExportMapFrame& frame, TGroup& g, int32_t regionUID, int32_t x,
                          int32_t y, int32_t layer, uint32_t color, const std::string& picture,
                          int32_t heading) {
    const int32_t screen = mainMapUID();
    TFaction* f = g.GetFaction();
    // The element carries the stack's UID, which is what lets MouseOverUID and DraggedEltUID be
    // compared with g.UID elsewhere.
    return AddGME(frame.Things, x, y, g.UID, militaryRed(color), militaryGreen(color),
                  militaryBlue(color), militaryAlpha(color), true, -1, screen, layer, regionUID,
                  heading, picture, "{Group}", f ? f->GetUID() : -1, regionUID);
}

TGameElt* militaryCounter3D(TExportMapFrame& frame, const TFrontEndDef* screen, TGroup& g,
                            bool mayMove, int32_t regionUID, int32_t x, int32_t y, int32_t layer,
                            uint32_t color, bool& transported) {
    // Builds the counter from two main elements: the back on the given layer with the shaded mask
    // on it, and the flag one layer above. The flag is the element returned, and the other parts
    // added through w hang on it.
    TGameSim& sim = frame.Sim;
    const TCounterStart start = militaryCounterStart(frame, g, mayMove, color, layer, transported);
    color = start.Color;
    const bool own = start.Own;
    const TFactionDef* nd = g.GetNationDef();
    std::string flag = transported
                           ? "fleet.png"
                           : (nd ? plat::asciiLower(nd->FactionTag) + ".png" : NothingBitmapName);
    // The flag is turned a quarter back from the drawing angle and wrapped to stay in range: an
    // angle of 30 gives -60 and so 300.
    int32_t heading = g.DrawAngle - 90;
    if (heading < 0) heading += 360;
    // While the host is idle, another faction's flag takes a heading from its place, steady as
    // long as the place is: 1200 and 845 multiply to 1014000, which leaves 240. The product is
    // taken in 64 bits so that large coordinates do not overflow.
    if (!own && !frame.HostBusy)
        heading = static_cast<int32_t>(
            (static_cast<int64_t>(g.GetMapStart().X) * g.GetMapStart().Y) % 360);
    int32_t fx = 0, fy = 0;
    militaryPoint(screen, crFlag, fx, fy);
    TGameElt* element =
        militaryElement(frame, g, regionUID, x + fx, y + fy - (transported ? 10 : 0), layer + 1,
                        color, flag, heading);
    TCounterWork w{frame,   screen,     g,
                   element, color,      militaryShade(sim, g, frame.View.FrameCount),
                   own,     transported};
    int32_t bx = 0, by = 0;
    if (militaryPoint(screen, crBack, bx, by)) {
        TGameElt* back = militaryElement(frame, g, regionUID, x + bx, y + by, layer, color,
                                         "Army_Back_3D.png", g.DrawAngle);
        // The mask takes the lowest of three alphas, so it is at most 150 and follows a fainter
        // counter colour: a shade of 255 with a counter at 120 gives 120.
        const uint32_t shade = militaryWithAlpha(
            w.Shade,
            std::min({militaryAlpha(w.Shade), MilitaryShadeAlphaCap, militaryAlpha(color)}));
        back->AddSlaveAtColor(0, 0, "Army_Mask_3D.png", shade);
    }
    w.add(crStrength, TGameSim::GetStrengthImage3D(g), ThingOpaqueWhite);
    const bool dragging = sim.DraggedEltUID != -1;
    // During a drag the number is left out for the selected stack, and for every stack when none
    // is selected. It is an element of its own and not a slave of the flag, so it has to be
    // skipped here.
    if (!(dragging && (!sim.GetSelGroup() || sim.GetSelGroup() == &g))) {
        int32_t cx = 0, cy = 0;
        if (militaryPoint(screen, crCount, cx, cy)) {
            TGameElt* count = AddPlainGME(frame.Things, x + cx, y + cy, 255, 255, 255, 255, -1,
                                          militaryCellPattern(g), layer + 1, "numbers3D.png");
            (void)count;
        }
    }
    if (own && g.Sentry == 0 && g.IsActivated())
        w.add(crActivation, "active.png", ThingOpaqueWhite);
    if (own && g.IsFixed()) w.add(crLock, "lock3D.png", ThingOpaqueWhite);
    w.add(crOrderBadge,
          g.IsGHQStack()  ? "order_army.png"
          : g.IsHQStack() ? "order_corp.png"
                          : "order_back.png",
          ThingOpaqueWhite);
    TFaction* f = g.GetFaction();
    if (g.IsLand())
        w.add(crBullet, f ? f->GetArmyBulletImage() : NothingBitmapName, ThingOpaqueWhite);
    else
        w.add(crBullet, nd ? nd->FleetBullet : NothingBitmapName, ThingOpaqueWhite);
    if (start.Merge) sim.SetCursorOverElt(true);
    return element;
}

TGameElt* militaryCounter2D(TExportMapFrame& frame, const TFrontEndDef* screen, TGroup& g,
                            bool mayMove, int32_t regionUID, int32_t x, int32_t y, int32_t layer,
                            uint32_t color, bool& transported) {
    TGameSim& sim = frame.Sim;
    const TCounterStart start = militaryCounterStart(frame, g, mayMove, color, layer, transported);
    color = start.Color;
    const bool own = start.Own;
    const bool hovered = sim.MouseOverUID == g.UID;
    // The shadow is a separate element one layer below the counter; a stack being dragged leaves
    // it out.
    if (sim.DraggedEltUID != g.UID)
        AddPlainGME(frame.Things, x, y, 255, 255, 255, 255, -1, -1, layer - 1,
                    transported ? "Fleet_Shadow.png" : "Army_Shadow.png");
    const std::string framePic = hovered
                                     ? (transported ? "Fleet_Frame_HL.png" : "Army_Frame_HL.png")
                                     : (transported ? "Fleet_Frame.png" : "Army_Frame.png");
    TGameElt* element = militaryElement(frame, g, regionUID, x, y, layer, color, framePic, 225);
    TCounterWork w{frame,   screen,     g,
                   element, color,      militaryShade(sim, g, frame.View.FrameCount),
                   own,     transported};
    w.add(crBack, transported ? "Fleet_Back.png" : "Army_Back.png", w.Shade);
    std::string asset = militaryPortrait(g);
    // River transport is tested first, so a transported land stack with order 21 shows the boat
    // and the remaining transported land stacks the locomotive. Naval stacks keep their own
    // portrait.
    if (g.HasSpecOrder(21) && transported && !g.IsNaval())
        asset = "GrpAsset_River1.png";
    else if (transported && !g.IsNaval())
        asset = "GrpAsset_Loco.png";
    w.add(crPortrait, asset, ThingOpaqueWhite);
    // Placed at 55, 77 in the code and not at a point of the screen, so a module's screen does not
    // move this badge.
    if (g.IsGHQStack() || g.IsHQStack())
        element->AddSlaveAtColor(55, 77, g.IsGHQStack() ? "Army_Indic.png" : "Corps_Indic.png",
                                 ThingOpaqueWhite);
    const TFactionDef* nd = g.GetNationDef();
    w.add(crBullet, nd ? (g.IsLand() ? nd->ArmyBullet : nd->FleetBullet) : NothingBitmapName,
          ThingOpaqueWhite);
    int32_t cx = 0, cy = 0;
    // numbers.png holds the figures as cells, and AnimPhase on the new slave picks the one for the
    // displayed count.
    if (militaryPoint(screen, crCount, cx, cy))
        element->AddSlaveAtColor(cx, cy, "numbers.png", ThingOpaqueWhite)->AnimPhase =
            militaryCellPattern(g);
    w.add(crStrength, TGameSim::GetStrengthImage(g), ThingOpaqueWhite);
    if (own && g.Sentry == 0)
        w.add(crActivation, g.IsActivated() ? "Activable.png" : "ActivableOFF.png",
              ThingOpaqueWhite);
    if (own && g.IsFixed()) w.add(crLock, "lock.png", ThingOpaqueWhite);
    if (start.Merge) sim.SetCursorOverElt(true);
    return element;
}

// The side frame of the NATO counter: the stacks allied to the factions
// tagged "FRA" and "GBR" show their side.
std::string militarySideFrame(TGameSim& sim, TGroup& g) {
    TFaction* f = g.GetFaction();
    if (!f || !sim.Factions || sim.Loading) return std::string();
    std::string side;
    // The first match wins, so a faction allied to both shows the "FRA" side. A corps stack on the
    // other side that is not the player's ends up with "frame_CorpsIndic_COA_3D_Silver.png".
    if (TFaction* fra = sim.Factions->GetFactionByTag("FRA", false);
        fra && f->IsMilitaryAlly(fra, true))
        side = "FRA";
    else if (TFaction* gbr = sim.Factions->GetFactionByTag("GBR", false);
             gbr && f->IsMilitaryAlly(gbr, true))
        side = "COA";
    if (side.empty()) return std::string();
    const char* kind = g.IsGHQStack()  ? "frame_ArmyIndic_"
                       : g.IsHQStack() ? "frame_CorpsIndic_"
                                       : "frame_GeneralIndic_";
    std::string name = kind + side + "_3D";
    if (f != sim.PlayerFaction) name += "_Silver";
    return name + ".png";
}

TGameElt* militaryCounterNATO(TExportMapFrame& frame, const TFrontEndDef* screen, TGroup& g,
                              bool mayMove, int32_t regionUID, int32_t x, int32_t y, int32_t layer,
                              uint32_t color, bool& transported) {
    TGameSim& sim = frame.Sim;
    const TSettings& s = Settings();
    const TCounterStart start = militaryCounterStart(frame, g, mayMove, color, layer, transported);
    color = start.Color;
    const bool own = start.Own;
    const uint32_t shade = militaryShade(sim, g, frame.View.FrameCount);
    const int32_t power = g.GetPower();
    // The symbol mode replaces the whole counter with a background and one symbol in three sizes
    // by power: 600 takes "100", 300 takes "75" and 100 takes "50". Nothing further down applies
    // to it.
    if (s.inoNATOMode) {
        const char* size = power >= 500 ? "100" : power < 250 ? "50" : "75";
        TGameElt* element = militaryElement(frame, g, regionUID, x, y, layer, color,
                                            std::string("Background_Symbol") + size + ".png", 225);
        element->Color = shade;
        const uint32_t symbol = g.IsHQStack()       ? ThingOpaqueWhite
                                : g.IsSimpleStack() ? ThingOpaqueBlack
                                                    : MakeColor(244, 226, 171, 255);
        element->AddSlaveAtColor(0, 0, std::string("Infantry_Symbol") + size + ".png", symbol);
        if (start.Merge) sim.SetCursorOverElt(true);
        return element;
    }
    // In the levers other than the military one the back is the empty picture and the counter ends
    // after frame and portrait. The element is still made, so the stack keeps its UID under the
    // cursor.
    const bool nonMilitary = GameStates().IsInAnyLever() && !GameStates().IsMilitary();
    const int32_t shift = transported ? 75 : 0;
    // The picture number is held within 1 to 5: seven displayed units still use
    // "Counter_back05.png".
    const std::string back = nonMilitary
                                 ? NothingBitmapName
                                 : std::string(transported ? "Counter2_back0" : "Counter_back0") +
                                       IntToText(std::clamp(g.DisplayCount, 1, 5)) + ".png";
    TGameElt* element = militaryElement(frame, g, regionUID, x, y, layer, color, back, 225);
    TCounterWork w{frame, screen, g, element, color, shade, own, transported};
    const bool hovered = sim.MouseOverUID == g.UID;
    w.add(crFrame,
          std::string(transported ? "Counter2_leftpanel" : "Counter_leftpanel") +
              (hovered ? "_HL" : "") + ".png",
          ThingOpaqueWhite);
    w.add(crPortrait, militaryPortrait(g), ThingOpaqueWhite);
    if (nonMilitary) return element;
    // A stack of lone leaders has no size: its class 0 has no symbol.
    if (const int32_t size = g.IsLand() ? g.GetNatoSizeClass() : 0; size > 0)
        w.add(crSize, "Counter_NATOsize48x12_" + IntToText(size), ThingOpaqueWhite);
    const std::string side = militarySideFrame(sim, g);
    if (!side.empty()) element->AddSlaveAtColor(0, 0, side, ThingOpaqueWhite);
    // Decides how much of the stack is told: from 2 on its power, gauges and weakness, from 3 on
    // also the bands. Without a player faction everything counts as known.
    const int32_t level = sim.PlayerFaction ? sim.PlayerFaction->GetGroupDetectionLevel(g) : 3;
    if (level >= 3) {
        // A fixed stack, else one whose slowest element (or a unit still
        // being built) keeps it to a crawl.
        if (g.IsFixed())
            w.add(crBand, "Fixed_Band.png", MakeColor(128, 0, 0, 255));
        else if (g.GetMinMoveRatio() <= MilitarySlowMoveRatio)
            w.add(crBand, "alt_Fixed_Band.png", MakeColor(74, 47, 30, 255));
    }
    const bool weak = level >= 2 && power < s.inoIsWeakStack;
    const TFactionDef* fd = g.GetFaction() ? g.GetFaction()->GetDefinition() : nullptr;
    if (frame.View.Zoom >= 70) {
        int32_t px = 0, py = 0;
        if (militaryPoint(screen, crPower, px, py)) {
            std::string text = "??";
            if (level >= 2) {
                int64_t figure = power;
                // For a stack that is not the player's the figure is the allied strength of its
                // kind in the region, not its own power; the weak mark still goes by the stack's
                // own power.
                if (!own && sim.RegionCmns)
                    figure = sim.RegionCmns->GetAlliedStrength(g.GetFaction(), g.StartSubSpace,
                                                               g.GetKind());
                text = figure == 0 ? "--" : IntToText(figure);
            }
            // The larger square counter names its leader beside the power.
            if (s.inoLargerSquareCounter)
                if (TSubUnit* leader = g.GetLeader())
                    if (const TModel* model = leader->GetModel()) text += " " + model->CounterName;
            TTextFormat format;
            format.X = px;
            format.Y = py;
            format.Text = text;
            format.Font = weak ? "6" : "0";
            format.Color = fd ? (weak ? fd->CounterWkColor : fd->CounterColor) : ThingOpaqueWhite;
            format.DarkShadow = !weak && fd && fd->ShadowCounterColor;
            format.Centred = !s.inoLargerSquareCounter;
            // The transported edge lies 75 further right, the same distance as shift, so the text
            // keeps its room beside the shifted parts.
            format.RightEdge = transported ? 140 : 65;
            element->AddGMEText(format);
        }
    }
    if (fd)
        w.add(crNationBadge, fd->GetCounterImage(),
              militaryWithAlpha(ThingOpaqueWhite, weak ? 110 : 255), shift);
    // Stacks of lone leaders have no gauges, and neither have stacks detected below level 2.
    // Weakness fades the gauges to the same 110 as the nation badge.
    if (level >= 2 && !g.IsLoneLeadersOnly()) {
        const uint8_t a = weak ? 110 : 255;
        // Turns a percentage into one of eleven two-digit endings: 87 gives "08.png", 5 gives
        // "00.png", and 100 or more gives "10.png".
        const auto gauge = [](int32_t percent) {
            const int32_t v = std::clamp(percent / 10, 0, 10);
            return std::string(v < 10 ? "0" : "") + IntToText(v) + ".png";
        };
        w.add(crGaugeHealth, "Counter_gaugehealth_" + gauge(g.HitsPercentShown()),
              militaryWithAlpha(ThingOpaqueWhite, a), shift);
        w.add(crGaugeCohesion, "Counter_gaugecohesion_" + gauge(g.CohesionPercentShown()),
              militaryWithAlpha(ThingOpaqueWhite, a), shift);
        w.add(crGaugeSupply, "Counter_gaugesupply_" + gauge(g.SupplyPercentShown()),
              militaryWithAlpha(ThingOpaqueWhite, a), shift);
        if (g.CmdPenaltyShown() > 0)
            w.add(crPenalty, "Counter_penalty.png", ThingOpaqueWhite, shift);
    }
    if (TSubUnit* leader = g.GetLeader())
        w.add(crRank,
              "Counter_rank" + IntToText(std::clamp(leader->GetLeaderRank(), 1, 3)) + ".png",
              ThingOpaqueWhite, shift);
    if (own && g.Sentry == 0)
        w.add(crActivation, g.IsActivated() ? "Activable.png" : "ActivableOFF.png",
              ThingOpaqueWhite);
    if (g.Trench > 0 && !g.HasSpecOrder(20)) {
        // Two trench levels share a picture: 1 and 2 give 1, 3 and 4 give 2, 5 and 6 give 3, and 7
        // and up give 4. A stack with order 20 shows no trench.
        const int32_t t = g.Trench <= 2 ? 1 : g.Trench <= 4 ? 2 : g.Trench <= 6 ? 3 : 4;
        w.add(crTrench, "CounterTrench" + IntToText(t) + ".png", ThingOpaqueWhite);
    }
    if (start.Merge) sim.SetCursorOverElt(true);
    return element;
}

}  // namespace

TGameElt* ExportGroupCounter(TExportMapFrame& frame, const TFrontEndDef* screen, TGroup& group,
                             bool mayMove, int32_t regionUID, int32_t x, int32_t y, int32_t layer,
                             uint32_t color, bool& transported) {
    const TSettings& s = Settings();
    // Reset here because a style without a counter returns without writing it. Use3D wins over the
    // image style, and a style other than 0 or 1 returns null, which callers must test for.
    transported = false;
    if (s.Use3D)
        return militaryCounter3D(frame, screen, group, mayMove, regionUID, x, y, layer, color,
                                 transported);
    if (s.inoGroupImageStyle == 0)
        return militaryCounter2D(frame, screen, group, mayMove, regionUID, x, y, layer, color,
                                 transported);
    if (s.inoGroupImageStyle == 1)
        return militaryCounterNATO(frame, screen, group, mayMove, regionUID, x, y, layer, color,
                                   transported);
    return nullptr;
}

// Collects the pictures in order of importance, since the row is cut at its end: posture and
// trench come first, the special orders after them.
std::vector<std::string> GroupIndicatorPictures(const TGameSim& sim, TGroup& g) {
    std::vector<std::string> row;
    const bool own = militaryOwn(sim, g);
    if (own) {
        // The assault order takes the place of the posture picture, so a stack of the player has
        // exactly one of the four in front.
        if (g.HasSpecOrder(6))
            row.emplace_back("GrpInd_Assaut_3D.png");
        else
            row.emplace_back(g.Posture == 0   ? "GrpInd_Offensive_3D.png"
                             : g.Posture == 1 ? "GrpInd_Defensive_3D.png"
                                              : "GrpInd_Passive_3D.png");
    }
    // Added before the ownership test below, so entrenchment shows on stacks of other factions
    // too.
    if (g.Trench > 0)
        row.emplace_back(g.Trench <= Settings().cbtMaxEntrenchNotArt
                             ? "GrpInd_Entrench_3D.png"
                             : "GrpInd_EntrenchArty_3D.png");
    // Orders of other factions' stacks stay out of the row unless SeeAll is set.
    if (!own && !sim.SeeAll) return row;
    const auto order = [&](int32_t o, const char* picture) {
        if (g.HasSpecOrder(o)) row.emplace_back(picture);
    };
    order(1, "GrpInd_EnterCS_3D.png");
    order(7, "GrpInd_ForceMove_3D.png");
    order(20, "GrpInd_RailMove_3D.png");
    order(21, "GrpInd_RiverMove_3D.png");
    if (g.InterceptFactionUID != -1) row.emplace_back("GrpInd_Intercept_3D.png");
    order(5, "GrpInd_SortieCS_3D.png");
    if (g.IsInStructureOrPort())
        row.emplace_back(g.IsLand() ? "GrpInd_InCS_3D.png" : "FleetInHarbor_3D.png");
    order(8, "GrpInd_Ambush_3D.png");
    // Linked for transport: carrying another stack (3, 4) or carried (5, 6).
    if (const int32_t transport = g.GetTransportState(); transport >= 3 && transport <= 6)
        row.emplace_back("GrpInd_Load_3D.png");
    if (g.HasSpecOrder(3) || g.HasSpecOrder(4) || g.HasSpecOrder(22))
        row.emplace_back("GrpInd_Build_3D.png");
    if (g.HasSpecOrder(9) || g.HasSpecOrder(10) || g.HasSpecOrder(27))
        row.emplace_back("GrpInd_Destroy_3D.png");
    if (g.IsNaval()) order(12, "GrpInd_NavalBomb_3D.png");
    if (g.HasSpecOrder(29))
        row.emplace_back(g.IsLand() ? "GrpInd_Evade_3D.png" : "GrpInd_EvadeNav_3D.png");
    order(13, "GrpInd_SynchMove_3D.png");
    order(32, "GrpInd_NavIntercept_3D.png");
    // ExportGroupIndicatorsOnMap uses the position in this row to index an array of six slots, so
    // a longer row would read past its end.
    if (row.size() > 6) row.resize(6);
    return row;
}

void ExportGroupIndicatorsOnMap(TExportMapFrame& frame, TGroup& g, TGameElt& counter) {
    if (!Settings().Use3D) return;
    // Caught here and not in ExportMilitary, so a failing indicator row costs one stack its
    // pictures and the loop over the stacks goes on.
    try {
        std::array<std::pair<int32_t, int32_t>, 6> slots{};
        frame.Sim.GetIndicatorSlots(mainMapUID(), slots);
        const std::vector<std::string> row = GroupIndicatorPictures(frame.Sim, g);
        for (size_t i = 0; i < row.size(); ++i) {
            const auto [x, y] = slots[i];
            // INT32_MIN marks a slot without a place; its picture is dropped and the next ones
            // keep their own slots.
            if (x == INT32_MIN) continue;
            counter.AddSlaveAtColor(x, y, row[i], ThingOpaqueWhite);
        }
    } catch (const std::exception& e) {
        militaryLogOnce("TGameSim.ExportGroupIndicatorsOnMap", IntToText(g.UID), e.what());
    }
}

void ExportMilitary(TExportFrame& frame) {
    const THost* host = GameHost();
    // Adds the host's state to the step's frame. Without a host it counts as idle on day 0, so
    // stacks are drawn at rest.
    TExportMapFrame map{frame.Sim, frame.View, frame.Things, host && host->Busy(),
                        host ? host->Day : 0};
    ExportMilitary(map);
}

void ExportRegionPathColor(TExportFrame& frame) {
    const THost* host = GameHost();
    // Takes the host's state in the same way as the military step, so both see the same busy flag
    // and day.
    TExportMapFrame map{frame.Sim, frame.View, frame.Things, host && host->Busy(),
                        host ? host->Day : 0};
    ExportRegionPathColor(map);
}

// Walks the factions and their displayed stacks. Each stack is filtered, given its map points,
// recorded in FrameMapGroups and, unless hidden, drawn with path, counter, indicators and hint.
// Points must be set before drawing, as the counter styles read them back from the stack.
void ExportMilitary(TExportMapFrame& frame) {
    TGameSim& sim = frame.Sim;
    const TSettings& s = Settings();
    TGameStatesHandler& states = GameStates();
    // Zoom 30 still draws nothing; the counters start at 31.
    if (!states.IsInAnyLever() || frame.View.Zoom <= 30 || !sim.Factions) return;
    const TFrontEndDef* screen = mainMapDef();
    // An element with the empty picture on a low layer, stored in the frame before any stack is
    // handled, so that calls given the frame find it set.
    frame.MapElement = AddPlainGME(frame.Things, 0, 0, 255, 255, 255, 255, -1, -1,
                                   MilitaryMapFrameLayer, NothingBitmapName);
    frame.MapElement->Heading = 225;
    TFaction* player = sim.PlayerFaction;
    TGroup* sel = sim.GetSelGroup();
    const bool nonMilitary = !states.IsMilitary();
    const TRegionDefs& map = RegionDefs();
    std::vector<char> visible(static_cast<size_t>(std::max(0, map.Count())), 0);
    for (int32_t r : sim.VisibleRegions)
        if (r >= 0 && r < map.Count()) visible[static_cast<size_t>(r)] = 1;
    // Checks the range itself, because a stack's start or end region may be no valid index into
    // the table.
    const auto inView = [&](int32_t r) {
        return r >= 0 && r < static_cast<int32_t>(visible.size()) &&
               visible[static_cast<size_t>(r)];
    };
    // Declared outside the try block so that the handler can still name the faction, the stack and
    // the stage reached.
    std::string label = "Init", context = "Unknown", factionName;
    TListGroups cell;
    // The fleet slots this step claims are the map's own (see TMapPlacing).
    const TGameSim::TMapPlacing placing(sim);
    // One block covers the whole walk, so a failure leaves the remaining stacks of this frame
    // undrawn; the next frame starts afresh.
    try {
        for (int32_t fi = 0; fi < sim.Factions->Count(); ++fi) {
            TFaction* f = sim.Factions->Get(fi);
            if (!f) continue;
            factionName = f->GetName();
            const bool own =
                frame.HostBusy || f == player || (player && player->IsSameSide(f)) || s.EditorMode;
            f->RefreshDisplayGroups(sel, own);
            // Copied after the refresh, so the walk keeps its own list even if a call inside the
            // loop changes DisplayGroups.
            std::vector<TGroup*> list;
            for (int32_t i = 0; i < f->DisplayGroups.Count(); ++i)
                list.push_back(f->DisplayGroups.Get(i));
            for (TGroup* gp : list) {
                label = "Init";
                context = "Unknown";
                if (!gp || gp->Count() == 0) continue;
                TGroup& g = *gp;
                context = IntToText(g.UID) + " " + g.GetName();
                if (!s.EditorMode && player && !player->IsRegionExplored(g.StartSubSpace)) continue;
                if (g.IsHiddenFromMap() || sim.IsRegionFogged(g.StartSubSpace)) continue;
                if (!s.EditorMode && !(!frame.HostBusy && sim.Turn != sim.FirstTurn) &&
                    !g.IsSeenBy(player, g.GetWeather()))
                    continue;
                // The selected stack is exempt from the filter, so choosing a filter does not make
                // it vanish.
                if (&g != sel && sim.PassGroupFilter(g)) continue;
                // The region sprite editor draws its own army sprites in the
                // regions it works on.
                const bool hidden =
                    g.DisplayHidden || SpriteEditHidesRegion(sim, g.StartSubSpace) ||
                    (!inView(g.StartSubSpace) && !inView(g.EndSubSpace) && &g != sel);
                label = "GetCoo";
                // The map's own place of the stack (never its stored one):
                // the stored point, or the region's when unset, with the
                // counter centred on it.
                int32_t cdx = 0, cdy = 0;
                sim.GetCounterCentring(g.GetKind(), cdx, cdy);
                // The point is worked out when the stack does not hold one already, so the
                // centring is not added a second time. A stored point with a negative part, such
                // as -1, counts as unset and the region's point is used.
                if (!g.HoldsMapEnd()) {
                    int32_t x = g.EndX, y = g.EndY;
                    if (x < 0 || y < 0) sim.GetCoo(f, g.EndSubSpace, g.GetKind(), x, y);
                    g.SetMapEnd(x + cdx, y + cdy);
                }
                if (!g.HoldsMapStart()) {
                    int32_t x = g.StartX, y = g.StartY;
                    if (x < 0 || y < 0) sim.GetCoo(f, g.StartSubSpace, g.GetKind(), x, y);
                    g.SetMapStart(x + cdx, y + cdy);
                }
                TGroup::TMapPoint at = g.GetMapStart();
                int32_t mx = at.X, my = at.Y;
                // While the host plays the moves, a marching stack is drawn between its regions at
                // mx, my. Once arrived it is treated like a resting one.
                const bool movingNow = frame.HostBusy && g.IsMoving() && !g.Arrived;
                if (movingNow) {
                    label = "GetMovingPos";
                    g.GetMovingPos(g.GetNextSubSpaceUID(), mx, my);
                } else {
                    label = "GroupAutoUpdate";
                    sim.GroupAutoUpdate(g, false, frame.View.FrameCount, frame.HostBusy);
                    // Read again, since the update just made may have changed the stack's map
                    // start.
                    at = g.GetMapStart();
                }
                const TGroup::TMapPoint endAt = g.GetMapEnd();
                // Recorded before the hidden test, so a stack outside the view still has its map
                // points and its entry for this frame.
                sim.FrameMapGroups.push_back(g.UID);
                if (hidden) continue;
                // Land stacks rise with rank, simple 14, corps 15 and army 16, so a headquarters
                // covers its units; naval stacks use 13. The selection goes to 30, and other
                // factions drop by 2, which puts their army stacks at 14, level with the player's
                // simple ones.
                int32_t layer = 12;
                if (g.IsNaval())
                    layer = 13;
                else if (g.IsLand() && g.IsGHQStack())
                    layer = 16;
                else if (g.IsLand() && g.IsHQStack())
                    layer = 15;
                else if (g.IsLand() && g.IsSimpleStack())
                    layer = 14;
                if (&g == sel) layer = 30;
                if (f != player) layer -= 2;

                if (&g == sel && sim.DraggedEltUID == -1 && frame.View.ShiftDown && !g.IsGHQStack())
                    ExportSelectedGroupLinks(frame, g);

                const std::string portrait = militaryPortrait(g);
                // The path is drawn while the host is idle, in the military lever, and for a path
                // of more than one entry.
                if (!frame.HostBusy && g.Path.Count() > 1 && !nonMilitary) {
                    label = "Move trajectory";
                    ExportMoveLegs(frame, screen, g, portrait, layer, endAt.Y, endAt.X, at.Y, at.X);
                }
                label = "groups on virtual grid";
                // Fills cell with the stacks sharing this one's place; the first of them leads.
                // The count is tested before cell.Get(0), so an empty cell has no leader. The hint
                // below uses the same list.
                const int32_t n = f->GetGridListGroups(&g, cell);
                const bool leading = n >= 1 && cell.Get(0) == &g;
                label = "Group Image";
                TGameElt* counter = nullptr;
                bool transported = false;
                // Needs day 1 or later; before that a marching stack falls through to the branches
                // below and stands at its start. In 3D just the leader of a cell is drawn on the
                // march, in the other styles every stack.
                if (movingNow && frame.HostDay >= 1) {
                    if (!s.Use3D || leading)
                        counter = ExportGroupCounter(frame, screen, g, true, g.EndSubSpace, mx, my,
                                                     layer, ThingOpaqueWhite, transported);
                } else if (&g != sel && (n < 1 || !leading) && g.IsInStructureOrPort()) {
                    // A stack inside a structure that does not lead its cell gets the empty
                    // picture under its own UID, so the cursor can find it although no counter is
                    // drawn.
                    AddGME(frame.Things, at.X, at.Y, g.UID, 255, 255, 255, 255, true, -1,
                           mainMapUID(), layer, g.StartSubSpace, 225, NothingBitmapName, "{Group}",
                           f->GetUID(), g.StartSubSpace);
                } else if (&g != sel && g.IsInStructureOrPort()) {
                } else {
                    counter = ExportGroupCounter(frame, screen, g, true, g.StartSubSpace, at.X,
                                                 at.Y, layer, ThingOpaqueWhite, transported);
                }
                label = "Group Indicator";
                // counter is null for stacks drawn without one and for an unknown image style;
                // these get no indicators.
                if (counter) ExportGroupIndicatorsOnMap(frame, g, *counter);
                label = "Group hint";
                if (sim.MouseOverUID == g.UID) {
                    std::vector<std::string> lines;
                    TListGroups around;
                    const TListGroups* with = &cell;
                    // For stacks outside the player's side the hint lists those of the same kind
                    // in the region instead of the cell. Without region data the list stays empty.
                    if (!own) {
                        with = &around;
                        if (const TRegionCmn* rc =
                                sim.RegionCmns ? sim.RegionCmns->Get(g.StartSubSpace) : nullptr)
                            for (int32_t i = 0; i < rc->Groups.Count(); ++i)
                                if (TGroup* h = rc->Groups.Get(i); h && h->GetKind() == g.GetKind())
                                    around.Add(h);
                    }
                    if (s.inoUseNewWindowsCW)
                        GetGroupHintLines(sim, g, with, lines);
                    else
                        GetGroupHintLinesPlain(sim, g, with, lines);
                    ShowToolTip(frame.Things, lines, s.inoUseNewWindowsCW, frame.View);
                }
            }
        }
    } catch (const std::exception& e) {
        militaryLogOnce("TGameSim.ExportMilitary", label,
                        factionName + " " + context + " " + e.what());
    }
}

}  // namespace TGameSimExport
