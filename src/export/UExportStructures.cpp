// The "Structures" step: harbours and settlements on the map in the looks
// 0 and 1, their group badges, and the rules the looks share.
#include "export/UExportStructures.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "export/UExportSpriteEdit.h"
#include "export/UExportSteps.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UGlobProcGame.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UStrucDef.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/Global.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace TGameSimExport {
namespace {

// The settlement's named point where its plate goes.
constexpr int32_t StructuresPlatePoint = 29;
// Used for both the docked harbour's pulse and the badges' glow, so they move in step.
constexpr int32_t StructuresPulsePeriod = 25;
constexpr uint32_t StructuresHoverRed = 0x7D0000FFu;     // 255, 0, 0, 125
constexpr uint32_t StructuresHarbourBlue = 0x7DFF0000u;  // 0, 0, 255, 125
// The unit sub-type the fort pictures count as artillery.
constexpr int32_t StructuresArtillerySubType = 4;

}  // namespace

// Red sits in the lowest byte and alpha in the highest: for 0x7D0000FF, shift 0 gives 255 and
// shift 24 gives 125.
uint8_t StructureByte(uint32_t c, int shift) {
    return static_cast<uint8_t>((c >> shift) & 0xFFu);
}

// Prefers the number the screen list gives for the main map and falls back to the fixed one when
// that is zero or negative.
int32_t StructureMainMapUID() {
    const int32_t uid = ScreenUID(fnMainMap);
    return uid > 0 ? uid : MainMapScreenUID;
}

const TFrontEndDef* StructureMainMapDef() {
    const TFrontEnd* fe = FrontEnd();
    return fe ? fe->GetFEDByUID(StructureMainMapUID(), true) : nullptr;
}

// No host counts as not busy, so a game without one follows the ordinary badge rules.
bool StructureHostBusy() {
    const THost* host = GameHost();
    return host && host->Busy();
}

// Without a media librarian both sizes become 0. Callers centre a picture by taking off half its
// size, so it would then hang from its point by its corner.
void StructureImageSize(const std::string& name, int32_t& w, int32_t& h) {
    TMediaLibrarian* media = MediaLibrarian();
    w = media ? media->GetImageWidth(name) : 0;
    h = media ? media->GetImageHeight(name) : 0;
}

// Adds one element to the frame's things on the main map, splitting the packed colour into the
// four channels AddGME takes. The region is passed along with the owner, and the UID is the
// structure's, which is what MouseOverUID is compared with for the tooltip.
TGameElt* StructureElement(TExportFrame& frame, int32_t uid, int32_t owner, int32_t region,
                           int32_t x, int32_t y, int32_t depth, const std::string& picture,
                           int32_t heading, uint32_t color) {
    return AddGME(frame.Things, x, y, uid, StructureByte(color, 0), StructureByte(color, 8),
                  StructureByte(color, 16), StructureByte(color, 24), true, -1,
                  StructureMainMapUID(), depth, region, heading, picture, "{Structure}", region,
                  owner);
}

// Lays a further picture on an element under a UID of its own, so one drawn town can carry layers
// belonging to different structures.
void StructureLayerOn(TGameElt& e, const std::string& picture, int32_t x, int32_t y, int32_t uid) {
    e.AddBitmap(picture, x, y, true, uid, false, 100, true, -1);
}

// A missing structure or definition falls back to layer 1, so it can still be given a depth.
int32_t StructureDefLayer(const TStructure* s) {
    const TStrucDef* d = s ? s->GetDefinition() : nullptr;
    return d ? d->Layer : 1;
}

// Null simply does not match. Callers rely on this to test a city that may be absent, and a true
// result also tells them the pointer can be used.
bool StructureDefIs(const TStructure* s, int32_t defUID) {
    return s && s->DefUID == defUID;
}

// Without a player faction every region counts as explored.
bool StructureExplored(const TGameSim& sim, int32_t region) {
    TFaction* player = sim.PlayerFaction;
    return !player || player->IsRegionExplored(region);
}

// Tells whether the stacks at a place must stay unseen. Ordinarily the player's side sees its own
// badges and others need a detection level above 0. While the host is busy the level decides
// alone, even for the player's own regions.
bool StructureBadgesHidden(const TGameSim& sim, const TFaction& owner, int32_t region,
                           bool harbour) {
    const TFaction* player = sim.PlayerFaction;
    if (!sim.RegionCmns) return true;
    // Harbours and settlements are asked about with different third arguments, so a region's port
    // and its town can give different answers.
    const int32_t level = sim.RegionCmns->GetDetectionLevel(region, player, harbour ? 2 : 0);
    if (StructureHostBusy()) return level <= 0;
    const bool own = !player || &owner == player || player->IsSameSide(&owner);
    return !own && level <= 0;
}

// ---------------------------------------------------------------------------
// Shared rules

TStructureDisplayFaction StructureDisplayFaction(TFaction& owner, int32_t regionUID) {
    // Gives the faction a region should appear to belong to. Another definition is used only if
    // the owner names one for this region and it is found; otherwise the owner's own values serve.
    // All fields come from the same source, so name, flag and colours stay matched.
    TStructureDisplayFaction d;
    const int32_t defUID = owner.GetRegionDisplayFaction(regionUID);
    // Equal UIDs skip the lookup, as the owner's live values already describe that faction.
    const TFactionDef* def =
        defUID != owner.GetDefUID() ? FactionDefs().GetFactionByUID(defUID, false) : nullptr;
    if (def) {
        d.Tag = def->FactionTag;
        d.Name = def->Name;
        d.FlagImg = def->CSFlagImg;
        d.FlagNb = def->CSFlagNb;
        d.Color = def->Color;
        d.SecondaryColor = def->SecondaryColor;
        d.TooltipColor = def->TooltipColor;
        return d;
    }
    d.Tag = owner.GetTag();
    d.Name = owner.GetName();
    d.FlagImg = owner.GetCSFlagImage();
    d.FlagNb = owner.GetCSFlagNb();
    d.Color = owner.GetColor();
    d.SecondaryColor = owner.GetSecondaryColor();
    d.TooltipColor = owner.GetTooltipColor();
    return d;
}

// Picks the flag by the level of the first structure found, in the order city, fort, depot. An
// empty result means no flag.
std::string StructureFlagImage(const TStructureDisplayFaction& shown, const TRegion& record) {
    const TStructure* s = record.GetCity();
    if (!s) s = record.GetFort();
    if (!s) s = record.GetDepot();
    if (!s) return {};
    // The level is capped by the number of flag pictures: with 3 pictures a level 5 city takes
    // number 3, and a level 2 city number 2.
    return ReplaceMarkers(shown.FlagImg, {std::to_string(std::min(shown.FlagNb, s->Level))});
}

// True when the player's selected stack stands in this region and the place is one it may use: the
// player's own, or, where passage is set, that of a faction granting passage rights. Both the
// hover hint and the harbour's pulse rest on it.
bool StructureSelectedHere(const TGameSim& sim, const TFaction* owner, int32_t regionUID,
                           bool passage) {
    const TFaction* player = sim.PlayerFaction;
    if (!player || !owner) return false;
    if (owner != player && !(passage && owner->HasPassageRightWith(player))) return false;
    const TGroup* g = sim.SelGroup;
    // A selected unit stands for its stack when no stack itself is selected.
    if (!g && sim.SelUnit) g = sim.SelUnit->GetGroup();
    return g && g->FactionUID == player->GetUID() && g->StartSubSpace == regionUID;
}

// While the selected stack is inside this region's structure the settlement goes to depth 1;
// otherwise it keeps the depth passed in.
int32_t StructureSettlementDepth(const TGameSim& sim, int32_t regionUID, int32_t z) {
    const TGroup* g = sim.SelGroup;
    return g && g->StartSubSpace == regionUID && g->InStructure == 1 ? 1 : z;
}

// Prepares the name plate and returns all that the caller needs to write on it. Plate stays null
// when there is no name or the filter hides plates, but font, name, colour and marks are filled in
// even then. Callers must test Plate before adding text.
TStructurePlate ExportStructurePlate(TExportFrame& frame, TRegion& record, TFaction& owner,
                                     const TStructureDisplayFaction& shown, int32_t x, int32_t y,
                                     int32_t depth, const TStructurePlateLook& look) {
    TStructurePlate p;
    TGameSim& sim = frame.Sim;
    // The font has to be settled first: the name's width is measured with it, and that width picks
    // the plate picture further down.
    if (look.Font.empty()) {
        GetZoomFont(frame.View.Zoom, p.Font, p.TextOffset);
    } else {
        p.Font = look.Font;
        p.TextOffset = look.TextOffset;
    }
    record.GetDisplayName(p.Name, p.Width, p.Font);
    const TFaction* player = sim.PlayerFaction;
    const int32_t region = record.UID;
    // Reads the owner's list of capitals, whereas points and objectives below are judged for the
    // player.
    p.Capital = owner.Capitals.IndexOfKey(region) >= 0;
    int32_t vp = 0;
    // Without the regions' table only the capital is known, and the plate takes its secondary
    // colour.
    if (sim.RegionCmns) {
        vp = sim.RegionCmns->GetOwnedVP(player, region);
        p.Held = sim.RegionCmns->IsHeldObjective(player, region, false);
        p.Marked =
            sim.RegionCmns->IsVPOrObjective(player, region) || (look.CapitalMarks && p.Capital);
    }
    // Places with points or an objective get the faction's main colour, and capitals do too if the
    // look asks for it; the rest take the secondary one. Brightness is separate and needs points
    // owned or an objective held.
    p.Color = p.Marked ? shown.Color : shown.SecondaryColor;
    p.Bright = vp > 0 || p.Held;
    if (p.Name.empty() || (GameStates().IsMilitary() && sim.MapFilter == 1)) return p;
    p.Plate = AddPlainGME(frame.Things, x, y, StructureByte(p.Color, 0), StructureByte(p.Color, 8),
                          StructureByte(p.Color, 16), StructureByte(p.Color, 24), -1, -1, depth,
                          sim.GetPlateImage(p.Width));
    p.Plate->Heading = 225;
    const bool objective = player && player->IsObjective(region);
    // The star picture is chosen by the same name width as the plate, so the two fit over each
    // other at offset 0.
    if (look.Stars && (objective || p.Capital))
        p.Plate->AddBitmap(sim.GetStarImage(p.Width, p.Held, p.Capital, true), 0, 0, false, -1,
                           false, 100, true, -1);
    return p;
}

// Width of the plate picture chosen for a name, not of the name itself; 0 if the media librarian
// is absent.
int32_t StructurePlateWidth(const TGameSim& sim, int32_t nameWidth) {
    int32_t w = 0, h = 0;
    StructureImageSize(sim.GetPlateImage(nameWidth), w, h);
    return w;
}

// Bright plates get white lettering with black as its second colour, the others plain black. Level
// and name both go through here and so always match.
void AddStructurePlateText(TGameElt& plate, const std::string& text, const TStructurePlate& p,
                           int32_t x, int32_t y) {
    if (p.Bright)
        plate.AddText(text, p.Font, x, y, ThingOpaqueWhite, true, ThingOpaqueBlack, 0, 100, false);
    else
        plate.AddSimpleText(text, p.Font, x, y, ThingOpaqueBlack);
}

// Returns the owner's own record of the region, or null, which callers take as a reason to skip
// the region. An absent owner is logged once, as an error under full debugging and as information
// otherwise.
TRegion* StructureOwnerRecord(int32_t region, TFaction* owner) {
    if (!owner) {
        LogThingOnce({"TGameSim.ExportStructures", "Unknown faction in region", IntToText(region)},
                     Settings().FullDebug ? lsError : lsInfo);
        return nullptr;
    }
    return owner->Regions.Find(region);
}

// For failures in a badge, which end that badge alone; the region and its owner are written out so
// that the place can be found.
void LogStructureBadgeFailure(const char* method, const TFaction& owner, const TRegion& record,
                              const std::string& message) {
    LogThingOnce({method, "Exception caught:", message, "DebugStep:",
                  IntToText(owner.GetUID()) + " " + owner.GetName() + " " + IntToText(record.UID) +
                      " " + record.Name},
                 lsError);
}

// For failures that end a whole look for the frame; the label names the stage that was under way.
void LogStructureFailure(const std::string& label, int32_t regionUID, const std::string& message) {
    LogThingOnce({"TGameSim.ExportData", "Exception caught, ExportStep:", label, "Region",
                  IntToText(regionUID), message},
                 lsError);
}

// Puts together look 0's single picture for a settlement. Special small places are answered first
// with complete names; the rest are built from a fort part, a city part and a depot part, in that
// order, so the order decides which file is asked for.
std::string CityScapePictureName(const TRegion& record) {
    const TStructure* f = record.GetFort();
    const TStructure* c = record.GetCity();
    const TStructure* d = record.GetDepot();
    const TLocStrings& l = LocStrings();
    using L = TLocStrings;
    // Definition 4 wins over everything, so a fort or depot beside it does not alter the picture.
    if (StructureDefIs(c, 4)) return l[L::strgx_Native];
    // Only level 1 has the village pictures. From level 2 the same definition falls through to the
    // assembled names below.
    if (StructureDefIs(c, 3) && c->Level == 1) {
        if (f && d) return l[L::strgx_VillageFortDepot];
        if (f) return l[L::strgx_VillageFort];
        if (d) return l[L::strgx_VillageDepot];
        return l[L::strgx_Village];
    }
    if (StructureDefIs(c, 5) && c->Level == 1) return l[L::strgx_Settlement];
    if (StructureDefIs(c, 6) && c->Level == 1) return l[L::strgx_Stockade];
    std::string name;
    if (f) {
        const TStrucDef* fd = f->GetDefinition();
        // A picture named by the fort's definition takes precedence; only a blank one leads to the
        // three names chosen by level.
        name = fd ? plat::trim(fd->Bitmap) : std::string();
        if (name.empty())
            name = f->Level == 1   ? l[L::strgx_Fort]
                   : f->Level == 2 ? l[L::strgx_Fort2]
                                   : l[L::strgx_Fortress];
    }
    // A fort above level 2 gets the city part even without a city. A level 3 fort with a depot
    // therefore joins the fort, city and depot parts, while a level 2 fort with a depot joins just
    // fort and depot.
    if (c || (f && f->Level > 2)) name += l[L::strgx_City];
    if (d) name += l[L::strgx_Depot];
    if (name.find("png") == std::string::npos) name += ".png";
    return name;
}

// ---------------------------------------------------------------------------
// The step

void ExportStructuresStep(TExportFrame& frame) {
    // Values outside 0 to 3 draw no structures at all.
    switch (Settings().inoStructureExportStyle) {
        case 0:
            ExportHarborsAndCityScapes(frame);
            break;
        case 1:
            ExportStructures(frame);
            break;
        case 2:
            ExportStructures_SplMod(frame);
            break;
        case 3:
            ExportStructures_AdvMod(frame);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------
// Look 0

namespace {

// Look 0's flag offset on its settlement, or false for no flag.
bool structuresFlagX(const TRegion& record, int32_t& x) {
    const TStructure* f = record.GetFort();
    const TStructure* c = record.GetCity();
    const TStructure* d = record.GetDepot();
    // Returning false leaves x untouched. A lone city of definition 4 gets no flag, though a fort
    // or depot beside it brings one.
    if (!f && !d && (!c || StructureDefIs(c, 4))) return false;
    // The first match wins, so the order matters. A level 2 fort with a village takes 42 here and
    // does not reach the village's 39; a level 1 fort with a city and depot takes the later 42. A
    // plain city or a lone depot ends at 40.
    if (f && f->Level >= 2 && (c || d))
        x = 42;
    else if (f && f->Level >= 2)
        x = 39;
    else if (StructureDefIs(c, 3) && c->Level == 1)
        x = 39;
    else if (f && c && d)
        x = 42;
    else if (c && d)
        x = 32;
    else if (f && f->Level == 1 && !c)
        x = 39;
    else
        x = 40;
    return true;
}

// The kept names of every region, by region UID.
struct TStructureNamesCache {
    // Indexed directly by region UID and grown on demand. Growing can move the entries, so a
    // reference from StructureNames should not be held across another call for a different region.
    std::vector<TStructureNames> Regions;
    // Counts rebuilds, not requests, so a steady map should leave it unchanged.
    int64_t Built = 0;
    // What a region without a number gets, empty each time.
    TStructureNames None;
};

// An absent structure is written as -1 three times, which makes building or losing one change the
// key. The level is included since it selects pictures.
void structuresPart(int32_t (&part)[3], const TStructure* s) {
    part[0] = s ? s->UID : -1;
    part[1] = s ? s->DefUID : -1;
    part[2] = s ? s->Level : -1;
}

// Look 1's values of the stacks inside: the prewar fort's artillery, or the
// town's entrenchment with the reach of its longest range.
int32_t structuresTrenchKey(TRegion& record, bool prewarFort) {
    // For a fort without a city the answer is a single bit, 1 when the most entrenched stack holds
    // at least one artillery unit.
    if (prewarFort) {
        TByteSet artillery;
        artillery.set(StructuresArtillerySubType);
        TGroup* g = record.GetMostEntrenchedGroup(false);
        return g && g->GetUnitCountBySubTypes(artillery, false) >= 1 ? 1 : 0;
    }
    const TGroup* t = record.GetMostEntrenchedGroup(true);
    TGroup* r = record.GetLongestRangeGroup(true);
    const int32_t reaches = r && r->GetMaxRange() >= Settings().bmbRange ? 1 : 0;
    // The trench level sits above a one-bit reach flag: trench 3 with reach gives 3 * 2 + 1 = 7,
    // which the reader splits back into 3 and 1. No stack counts as trench 0, and levels beyond 6
    // count as 6.
    return (t ? std::clamp(t->Trench, 0, 6) : 0) * 2 + reaches;
}

// Gathers everything the kept names depend on, so that equal keys mean the names can be reused.
// Any new input to the pictures must be added here too, or the map would go on showing the old
// ones. The Look part is filled in by StructureNames.
TStructureNamesKey structuresNamesKey(TRegion& record, const TRegionCmn& rc, TFaction& owner,
                                      int32_t style) {
    TStructureNamesKey k;
    k.Style = style;
    k.Owner = owner.GetUID();
    k.Shown = owner.GetRegionDisplayFaction(record.UID);
    const TStructure* c = record.GetCity();
    const TStructure* f = record.GetFort();
    const TStructure* d = record.GetDepot();
    structuresPart(k.Parts[0], c);
    structuresPart(k.Parts[1], f);
    structuresPart(k.Parts[2], d);
    structuresPart(k.Parts[3], record.GetHarbor());
    structuresPart(k.Parts[4], record.Structures.GetMainStructure());
    structuresPart(k.Parts[5], record.GetCityScape());
    // Style 3 also depends on every structure in the region and on its faction's style, not just
    // on the main kinds above.
    if (style == 3) {
        k.Each.reserve(rc.Structures.size() * 5);
        for (TStructure* s : rc.Structures) {
            if (!s) continue;
            k.Each.insert(k.Each.end(),
                          {s->UID, s->DefUID, s->Level, s->FactionUID, s->GetFacStyle()});
        }
    }
    if (style != 1) return k;
    // Stocks are cut into the bands the pictures tell apart. Supply moving from 21 to 39 keeps the
    // key, while reaching 40 changes it and rebuilds the names.
    const int32_t supply = rc.SupplyStock >= 40 ? 2 : rc.SupplyStock >= 20 ? 1 : 0;
    const int32_t works = rc.WSUProd > 10 ? 2 : rc.WSUProd > 0 ? 1 : 0;
    // Bits 0 and 1 hold supply, bit 2 ammunition, bits 3 and 4 works and bit 5 conscripts. Supply
    // 25, ammunition 20, works output 5 and no conscripts give 1 + 4 + 8 = 13.
    k.Stocks = supply | (rc.AmmoStock >= 20 ? 4 : 0) | works << 3 | (rc.ConsProd > 0 ? 32 : 0);
    // The condition must agree with the fort branch of CityScapeElements, because it decides what
    // the low bit means.
    k.Trench = structuresTrenchKey(record, !c && f);
    return k;
}

// Fills in look 0's names and sizes so that drawing need not ask for them each frame. Harbour
// fields stay at their defaults without a harbour, and RegionFlag stays empty when no flag is due,
// which is the sign the drawing code tests.
void structuresNamesLookZero(TStructureNames& n, const TRegion& record) {
    n.Settlement = CityScapePictureName(record);
    StructureImageSize(n.Settlement, n.SettlementWidth, n.SettlementHeight);
    if (const TStructure* h = record.GetHarbor()) {
        const TStrucDef* hd = h->GetDefinition();
        n.Harbour = hd ? hd->Bitmap : std::string(NothingBitmapName);
        StructureImageSize(n.Harbour, n.HarbourWidth, n.HarbourHeight);
    }
    if (structuresFlagX(record, n.RegionFlagX)) n.RegionFlag = "RegionFlag_" + n.Shown.Tag;
    const TStructure* c = record.GetCity();
    const TStructure* f = record.GetFort();
    const TStructure* d = record.GetDepot();
    // The level shown is that of the city, else the fort, else the depot; with none of them the
    // text stays empty.
    if (const TStructure* lv = c ? c : f ? f : d) n.Level = IntToText(lv->Level);
}

// Unpacks the key's bands instead of reading the stocks again, so the pictures cannot depend on
// anything the key leaves out. A Stocks value of 13 gives supply 1, ammunition set, works 1 and no
// conscripts.
void structuresNamesLookOne(TStructureNames& n, TRegion& record, const TStructureNamesKey& k) {
    TCityScapeValues v;
    v.FortSupply = v.TownSupply = k.Stocks & 3;
    v.Ammo = (k.Stocks & 4) != 0;
    v.Works = k.Stocks >> 3 & 3;
    v.Conscripts = (k.Stocks & 32) != 0;
    v.Trench = k.Trench >> 1;
    v.Reaches = (k.Trench & 1) != 0;
    // The low bit goes to both fields because only one is read: the fort branch looks at
    // FortArtillery, the town branch at Reaches.
    v.FortArtillery = (k.Trench & 1) != 0;
    CityScapeElements(record.Structures, v, n);
    n.Flag = StructureFlagImage(n.Shown, record);
}

}  // namespace

// Turns a region's structures into look 1's elements and layers. There are four shapes: definition
// 4, a fort without a city, a harbour alone, and the town for everything else. Receiver is the
// index of the element that later takes flag, badges and text; ShownFor is the structure whose
// tooltip it answers for.
void CityScapeElements(const TStructures& structures, const TCityScapeValues& v,
                       TStructureNames& n) {
    TStructure* m = structures.GetMainStructure();
    // With no main structure the elements stay empty, and ExportStructures skips the region.
    if (!m) return;
    TStructure* c = structures.GetCity();
    TStructure* f = structures.GetFort();
    TStructure* dp = structures.GetDepot();
    TStructure* h = structures.GetHarbor();
    std::vector<TStructureElement>& out = n.Elements;
    n.ShownFor = m->UID;
    if (StructureDefIs(c, 4)) {
        out.push_back({"City.png", c->UID, 0, {}});
        out.push_back({"CS_Teepees.png", c->UID, 1, {}});
        // The second element, at one depth more, receives the flag and badges here, unlike in the
        // other shapes.
        n.Receiver = 1;
        n.ShownFor = c->UID;
    } else if (!c && f) {
        out.push_back({"PrewarFort_Base.png", f->UID, 0, {}});
        n.Receiver = 0;
        n.ShownFor = f->UID;
        if (v.FortSupply == 2)
            out[0].Layers.push_back({"PrewarFort_supply2.png", f->UID});
        else if (v.FortSupply == 1)
            out[0].Layers.push_back({"PrewarFort_supply1.png", f->UID});
        if (v.FortArtillery) out[0].Layers.push_back({"PrewarFort_arty.png", f->UID});
        // The harbour is an element with its own UID, so the mouse can pick it apart from the
        // fort.
        if (h) out.push_back({"PrewarFort_Harbor.png", h->UID, 1, {}});
    } else if (!c && !f && !dp && h) {
        out.push_back({"Anchorage.png", h->UID, 0, {}});
        n.Receiver = 0;
        n.ShownFor = h->UID;
    } else {
        out.push_back({"City.png", m->UID, 0, {}});
        n.Receiver = 0;
        std::vector<TStructureLayer>& layers = out[0].Layers;
        const auto layer = [&](std::string picture) {
            // All town layers answer to the main structure, so pointing at any of them means the
            // same place.
            layers.push_back({std::move(picture), m->UID});
        };
        // Layers are stacked in the order they are added here; moving a call changes which picture
        // lies over which.
        layer("CS_accessories.png");
        if (v.Works) layer(v.Works == 2 ? "CS_Factory1.png" : "CS_Factory2.png");
        if (c) layer("CS_City" + IntToText(std::clamp(c->Level, 1, 7)) + ".png");
        // A depot shows supply through its own picture, so the loose supply and ammunition
        // pictures are for towns without one. Ammunition appears only when supply is below its top
        // band.
        if (dp)
            layer(v.TownSupply == 2   ? "CS_Depot3.png"
                  : v.TownSupply == 1 ? "CS_Depot2.png"
                                      : "CS_Depot1.png");
        else if (v.TownSupply == 2)
            layer("CS_supply.png");
        else if (v.Ammo)
            layer("CS_ammo.png");
        const bool reaches = v.Reaches;
        // Trench 1 draws nothing. Trench 3 with reach gives CS_TrenchArty2.png, and trench 6
        // becomes 5 and is then held at 4, the last picture.
        if (v.Trench > 1)
            layer(std::string(reaches ? "CS_TrenchArty" : "CS_Trench") +
                  IntToText(std::clamp(v.Trench - 1, 1, 4)) + ".png");
        if (f) {
            const bool one = f->Level == 1;
            layer(reaches ? (one ? "CS_FortArty1.png" : "CS_FortArty2.png")
                          : (one ? "CS_Fort1.png" : "CS_Fort2.png"));
        }
        if (v.Conscripts) layer("CS_Conscript1.png");
        // Comes last because adding an element can move out[0], after which the layers reference
        // above would no longer be valid. A layer added later has to go before this point.
        if (h)
            out.push_back({h->Level > 5 ? "CS_Harbor2.png" : "CS_Harbor1.png", h->UID, 1, {}});
        else
            layer("CS_chariot.png");
    }
}

// Returns the region's kept names, rebuilding them only when the key differs. The reference points
// into the shared cache. Styles 0, 1 and 2 have builders; for any other, just the key and the
// shown faction are filled.
TStructureNames& StructureNames(TRegion& record, const TRegionCmn& rc, TFaction& owner,
                                int32_t style, const TStructureLookValues& look) {
    TStructureNamesCache& cache = plat::Global<TStructureNamesCache>();
    if (record.UID < 0) {
        // The shared empty entry is reset on each request, so whatever an earlier caller wrote
        // into it is gone.
        cache.None = TStructureNames();
        return cache.None;
    }
    // UID 40 needs 41 entries; the size is compared first, so the list does not shrink for a
    // smaller UID.
    if (static_cast<size_t>(record.UID) >= cache.Regions.size())
        cache.Regions.resize(static_cast<size_t>(record.UID) + 1);
    TStructureNames& n = cache.Regions[static_cast<size_t>(record.UID)];
    TStructureNamesKey key = structuresNamesKey(record, rc, owner, style);
    key.Look = look;
    if (n.Valid && n.Key == key) return n;
    // Clearing first matters: the builders set only what applies, and a harbour or flag since lost
    // would otherwise linger.
    n = TStructureNames();
    n.Key = key;
    n.Valid = true;
    n.Shown = StructureDisplayFaction(owner, record.UID);
    ++cache.Built;
    if (style == 0)
        structuresNamesLookZero(n, record);
    else if (style == 1)
        structuresNamesLookOne(n, record, key);
    else if (style == 2)
        BuildModularNames(n, record);
    return n;
}

int64_t StructureNamesBuilt() {
    return plat::Global<TStructureNamesCache>().Built;
}

// Draws look 0: for each visible, explored region first the harbour, then the settlement with
// badge, tooltip, flag and plate. The two parts obey separate indicator slots, so either can show
// without the other.
void ExportHarborsAndCityScapes(TExportFrame& frame) {
    TGameSim& sim = frame.Sim;
    TGameStatesHandler& states = GameStates();
    if (!states.IsInAnyLever() || !sim.RegionCmns || !sim.Factions) return;
    const int32_t lever = states.CurrentLever();
    const bool harbours = sim.HasIndicatorSlot(lever, 4);
    const bool settlements = sim.HasIndicatorSlot(lever, 5);
    const int32_t pulse = PulsePercent(frame.View.FrameCount, StructuresPulsePeriod);
    for (const int32_t region : sim.VisibleRegions) {
        TRegionCmn* rc = sim.RegionCmns->Get(region);
        if (!rc || rc->Structures.empty() || !rc->Structures.front()) continue;
        // The sprite editor's region shows its sprites in place of the town.
        if (!StructureExplored(sim, region) || SpriteEditHidesRegion(sim, region)) continue;
        // A structure naming no faction skips its region alone.
        TFaction* owner = sim.Factions->GetFactionByUID(rc->Structures.front()->FactionUID, false);
        if (!owner) continue;
        TRegion* record = owner->Regions.Find(region);
        if (!record) continue;
        // Kept up to date through the loop so that the log tells whether the harbour or the
        // settlement failed.
        std::string label = "Harbors";
        try {
            const TStructureNames& names = StructureNames(*record, *rc, *owner, 0);
            if (TStructure* h = record->GetHarbor(); h && harbours) {
                int32_t x = 0, y = 0;
                sim.GetCoo(owner, region, 4, x, y);
                const std::string& picture = names.Harbour;
                const int32_t w = names.HarbourWidth, hh = names.HarbourHeight;
                const TRegionDef* def = RegionDefs().At(region);
                const bool here =
                    record->HasDockedFleet() &&
                    StructureSelectedHere(sim, h->Faction ? h->Faction : owner, region, true);
                uint32_t color = ThingOpaqueWhite;
                if (here) {
                    if (sim.MouseOverUID == h->UID) color = StructuresHoverRed;
                    // Only the alpha pulses. Hover red has alpha 125, so a pulse of 40 gives 125 *
                    // 40 / 100 = 50, and the colour bytes are put back unchanged.
                    const uint32_t a = (color >> 24) * static_cast<uint32_t>(pulse) / 100;
                    color = (color & 0x00FFFFFFu) | (a << 24);
                }
                TGameElt* e = StructureElement(frame, h->UID, owner->GetUID(), region, x - w / 2,
                                               y - hh / 2, StructureDefLayer(h), picture,
                                               def ? def->GetSpriteAngle() : 0, color);
                ExportStructureGroupBadge(frame, *e, *record, *owner, true);
                ExportStructureTooltip(frame, *owner, here, h, *record);
            }
            label = "CityScape";
            TStructure* cs = record->GetCityScape();
            // The harbour, if any, is already drawn by now, so this leaves out the settlement
            // only.
            if (!cs || !settlements) continue;
            int32_t ix = 0, iy = 0;
            sim.GetCoo(owner, region, 5, ix, iy);
            const int32_t w = names.SettlementWidth, hh = names.SettlementHeight;
            const int32_t depth = StructureSettlementDepth(sim, region, StructureDefLayer(cs));
            // The coordinates are the settlement's centre, hence half the picture's size is taken
            // off. The plate below is placed from the centre itself, not from this corner.
            TGameElt* e = StructureElement(frame, cs->UID, owner->GetUID(), region, ix - w / 2,
                                           iy - hh / 2, depth, names.Settlement);
            ExportStructureGroupBadge(frame, *e, *record, *owner, false);
            ExportStructureTooltip(frame, *owner, StructureSelectedHere(sim, owner, region, true),
                                   cs, *record);
            const TStructureDisplayFaction& shown = names.Shown;
            if (!names.RegionFlag.empty())
                e->AddBitmap(names.RegionFlag, names.RegionFlagX, -10, false, -1, false, 100, true,
                             -1);
            const TFrontEndDef* screen = StructureMainMapDef();
            // Without the map's screen no plate can be placed this frame.
            if (!screen) return;
            int32_t px = 0, py = 0;
            if (!StepPoint("TGameSim.ExportHarborsAndCityScapes", *screen, StructuresPlatePoint, px,
                           py))
                continue;
            const TStructure* f = record->GetFort();
            const TStructure* c = record->GetCity();
            const TStructure* d = record->GetDepot();
            // With no city, fort or depot there is no level to show; the name goes straight onto
            // the element without a plate.
            if (!f && !c && !d) {
                std::string font;
                int32_t v = 0;
                GetZoomFont(frame.View.Zoom, font, v);
                std::string name;
                int32_t width = 0;
                record->GetDisplayName(name, width, font);
                e->AddSimpleText(name, font, 3, v, ThingOpaqueBlack);
                continue;
            }
            const TStructurePlate p = ExportStructurePlate(frame, *record, *owner, shown, ix + px,
                                                           iy + py, depth, TStructurePlateLook());
            if (!p.Plate) continue;
            // Level and name are both measured from the plate's corner, the level at 7 and the
            // name at 24, on one line.
            AddStructurePlateText(*p.Plate, names.Level, p, 7, p.TextOffset + 3);
            AddStructurePlateText(*p.Plate, p.Name, p, 24, p.TextOffset + 3);
        } catch (const std::exception& ex) {
            LogStructureFailure(label, region, ex.what());
            // A failure ends the look for this frame; regions already drawn stay.
            return;
        }
    }
}

// Marks the stacks at a place with a badge, a pulsing glow and a number, and for settlements adds
// the bullets picture. Below zoom 50, or where the stacks must stay hidden, the element is left as
// it was.
void ExportStructureGroupBadge(TExportFrame& frame, TGameElt& element, TRegion& record,
                               TFaction& owner, bool harbour) {
    TGameSim& sim = frame.Sim;
    const int32_t region = record.UID;
    if (record.Structures.Count() == 0 || frame.View.Zoom < 50) return;
    if (StructureBadgesHidden(sim, owner, region, harbour)) return;
    int32_t n = 0;
    for (int32_t i = 0; i < record.Groups.Count(); ++i) {
        const TGroup* g = record.Groups.Get(i);
        if (!g) continue;
        // The harbour counts every stack in port, while the town counts land stacks inside that
        // PassGroupFilter does not take out.
        if (harbour ? g->IsInPort()
                    : g->InStructure == 1 && g->IsLand() && !sim.PassGroupFilter(*g))
            ++n;
    }
    if (n == 0) return;
    // The offsets suit a town without a fort; the branches below shift the badge for a harbour, a
    // fort above level 1, or a level 1 fort, which changes x alone.
    int32_t x = -16, y = 48;
    if (harbour) {
        x = -22;
        y = 28;
    } else if (const TStructure* f = record.GetFort(); f && f->Level > 1) {
        x = -26;
        y = 40;
    } else if (f) {
        x = -21;
    }
    // Map filter 2 drops badge, glow and number, but the bullets further down are still added.
    if (sim.MapFilter != 2) {
        const TStructure* h = record.GetHarbor();
        // A harbour's badge carries the harbour's UID, so that pointing at it picks the harbour.
        const int32_t uid = harbour && h ? h->UID : element.GetUID();
        element.AddBitmap(harbour ? "GrpInd_FleetNumber.png" : "GrpInd_ArmyNumber.png", x, y, true,
                          uid, false, 100, true, -1);
        const int32_t pulse = PulsePercent(frame.View.FrameCount, StructuresPulsePeriod);
        const uint32_t tint = harbour ? StructuresHarbourBlue : StructuresHoverRed;
        const uint32_t a = (tint >> 24) * static_cast<uint32_t>(pulse) / 100;
        TSlaveThing* glow =
            element.AddBitmap(Settings().gxGrpPulseIndic, x, y, false, -1, false, 100, true, -1);
        // The added bitmap has no colour argument, so the tint is set afterwards. At half pulse
        // alpha 125 becomes 62, as the division drops the fraction.
        if (glow) glow->Color = (tint & 0x00FFFFFFu) | (a << 24);
        // The number needs zoom 60, ten more than the badge, and changes font at 80.
        if (frame.View.Zoom >= 60)
            element.AddText(IntToText(n), frame.View.Zoom >= 80 ? "0" : "6", x + 7, y + 6,
                            ThingOpaqueWhite, true, ThingOpaqueBlack, 0, 100, true);
    }
    // Bullets belong to settlements; a harbour is finished here.
    if (harbour) return;
    const TFrontEndDef* screen = StructureMainMapDef();
    if (!screen) return;
    const std::string bullets = sim.GetCityBulletsImage(&owner, region, true);
    // Both an empty name and the "nothing" picture mean there are no bullets to add.
    if (bullets.empty() || bullets == NothingBitmapName) return;
    int32_t px = 0, py = 0;
    if (!StepPoint("TGameSim.ExportStructureGroupBadge", *screen, StructuresPlatePoint, px, py))
        return;
    element.AddBitmap(bullets, px + 48, py + 40, false, -1, false, 100, true, -1);
}

// ---------------------------------------------------------------------------
// Look 1

void ExportStructures(TExportFrame& frame) {
    // Look 1 draws the town from layered elements kept by StructureNames, then hangs flag, stack
    // badges, tooltips and plate on one receiving element. It needs zoom 30 or more and the
    // settlement slot of the current lever; harbours have no slot of their own here.
    TGameSim& sim = frame.Sim;
    TGameStatesHandler& states = GameStates();
    if (!states.IsInAnyLever() || frame.View.Zoom < 30 || !sim.RegionCmns) return;
    if (!sim.HasIndicatorSlot(states.CurrentLever(), 5)) return;
    for (const int32_t region : sim.VisibleRegions) {
        TRegionCmn* rc = sim.RegionCmns->Get(region);
        if (!rc || rc->Structures.empty() || !rc->Structures.front()) continue;
        // The sprite editor's region shows its sprites in place of the town.
        if (!StructureExplored(sim, region) || SpriteEditHidesRegion(sim, region)) continue;
        TFaction* owner = rc->Structures.front()->Faction;
        TRegion* record = StructureOwnerRecord(region, owner);
        if (!record) continue;
        const std::string label = "CityScape " + IntToText(region);
        try {
            const TStructureNames& names = StructureNames(*record, *rc, *owner, 1);
            if (names.Elements.empty()) continue;
            const TStructure* m = record->Structures.GetMainStructure();
            int32_t px = 0, py = 0;
            sim.GetCoo(owner, region, 5, px, py);
            // Every picture of a town shares one size and one corner, so this shift is made once
            // and the layers line up at offset 0.
            px -= sim.CityScapeWidth / 2;
            py -= sim.CityScapeHeight / 2;
            const int32_t d = StructureSettlementDepth(sim, region, StructureDefLayer(m));
            const int32_t ownerUID = owner->GetUID();
            TGameElt* e = nullptr;
            for (size_t i = 0; i < names.Elements.size(); ++i) {
                const TStructureElement& el = names.Elements[i];
                // DepthPlus keeps the second element apart from the base in the drawing order,
                // relative to whatever depth the selection gave the town.
                TGameElt* made = StructureElement(frame, el.UID, ownerUID, region, px, py,
                                                  d + el.DepthPlus, el.Picture);
                for (const TStructureLayer& l : el.Layers)
                    StructureLayerOn(*made, l.Picture, 0, 0, l.UID);
                // The receiver has to be caught while the elements are made, since flag, badges
                // and text are added to it only afterwards.
                if (static_cast<int32_t>(i) == names.Receiver) e = made;
            }
            if (!e) continue;
            TStructure* c = record->GetCity();
            TStructure* f = record->GetFort();
            TStructure* dp = record->GetDepot();
            TStructure* h = record->GetHarbor();
            TStructure* shownFor = record->Structures.GetStrucByUID(names.ShownFor, true);
            if (!names.Flag.empty())
                e->AddBitmap(names.Flag, 0, -16, true, names.ShownFor, false, 100, true, -1);
            // Land stacks and fleets are counted in separate calls, each tied to a structure that
            // can hold them. A town with a harbour may get both.
            if (c || f || dp) ExportGroupsInStructure_ORB2(frame, e, *record, *owner, true);
            if (h) ExportGroupsInStructure_ORB2(frame, e, *record, *owner, false);
            const bool here = StructureSelectedHere(sim, owner, region, false);
            ExportStructureTooltip(frame, *owner, here, shownFor, *record);
            // The harbour is a separate target within the same town. When it stands alone it is
            // already the shown structure, and asking again would add the tooltip twice.
            if (h && h != shownFor) ExportStructureTooltip(frame, *owner, here, h, *record);
            TStructurePlateLook look;
            look.CapitalMarks = true;
            // The plate is set from the town's corner, not its centre, which is why these offsets
            // are larger than a label's.
            const TStructurePlate p = ExportStructurePlate(frame, *record, *owner, names.Shown,
                                                           px + 40, py + 100, d, look);
            if (p.Plate) AddStructurePlateText(*p.Plate, p.Name, p, 3, p.TextOffset + 3);
        } catch (const std::exception& ex) {
            LogStructureFailure(label, region, ex.what());
            return;
        }
    }
}

// Adds look 1's flag with the number of stacks and its bullets for their units, on land or in
// port. Nothing is added without an element, below zoom 50 or under unit filter 3.
void ExportGroupsInStructure_ORB2(TExportFrame& frame, TGameElt* element, TRegion& record,
                                  TFaction& owner, bool land) {
    TGameSim& sim = frame.Sim;
    const int32_t region = record.UID;
    if (record.Structures.Count() == 0 || sim.UnitFilter == 3 || !element || frame.View.Zoom < 50)
        return;
    if (StructureBadgesHidden(sim, owner, region, !land)) return;
    try {
        int32_t n = 0, units = 0;
        for (int32_t i = 0; i < record.Groups.Count(); ++i) {
            const TGroup* g = record.Groups.Get(i);
            if (!g || sim.PassGroupFilter(*g)) continue;
            // Stacks give the flag's number and units the bullets, so both are summed in one pass
            // over the same filtered stacks.
            if (land ? g->InStructure == 1 && g->IsLand() : g->IsInPort()) {
                ++n;
                units += g->Count();
            }
        }
        if (n == 0) return;
        const TStructure* h = record.GetHarbor();
        const int32_t uid = !land && h ? h->UID : element->GetUID();
        // The flag pictures end at 10, so 14 stacks show the same one as 10.
        element->AddBitmap(std::string(land ? "CS_Flag_unit" : "CS_Flag_fleet") +
                               IntToText(std::min(n, 10)) + ".png",
                           0, -16, true, uid, false, 100, true, -1);
        // One bullet for every three units, held between 1 and 8: 2 units give 0, raised to 1; 14
        // give 4; 30 give 10, lowered to 8.
        element->AddBitmap(std::string(land ? "CityBullets_Green_" : "CityBullets_Blue_") +
                               IntToText(std::max(1, std::min(units / 3, 8))) + ".png",
                           0, 0, true, uid, false, 100, true, -1);
    } catch (const std::exception& ex) {
        // The failure stops here, so the town's tooltip and plate still follow.
        LogStructureBadgeFailure("TGameSim.ExportGroupsInStructure_ORB2", owner, record, ex.what());
    }
}

}  // namespace TGameSimExport
