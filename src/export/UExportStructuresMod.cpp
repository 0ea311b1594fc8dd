// Look 2 of the "Structures" step: the modular settlement, one picture
// chosen from the city templates by the region's city style, the city's
// size class and the fort's level, every offset and threshold from the
// "inoCSE_" options so that a module fits its own artwork.
#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "export/UExportSpriteEdit.h"
#include "export/UExportSteps.h"
#include "export/UExportStructures.h"
#include "export/UGameSimExport.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UStrucDef.h"
#include "settings/USettings.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace TGameSimExport {
namespace {

// The city templates by city style: size class, then fort level.
constexpr std::array<const char*, 12> modularTemplates{
    "City\xA4_EuC_Lev\xA4.png",  "City\xA4_EuS_Lev\xA4.png", "City\xA4_Ori_Lev\xA4.png",
    "City\xA4_Scan_Lev\xA4.png", "City\xA4_Rus_Lev\xA4.png", "City\xA4_Blk_Lev\xA4.png",
    "City\xA4_Afri_Lev\xA4.png", "City\xA4_Ind_Lev\xA4.png", "City\xA4_SEA_Lev\xA4.png",
    "City\xA4_Chin_Lev\xA4.png", "City\xA4_Lat_Lev\xA4.png", "City\xA4_Ame_Lev\xA4.png"};
// A definition carrying this attribute is drawn by its own bitmap instead of a city template;
// modularWhole tests for it.
constexpr const char* NoModularDisplay = "*NoModularDisplay*";

// What the key of look 2 holds beyond the structures.
enum TModularValue : int {
    // These are indexes into the look values: ModularLookValues writes the slots and
    // BuildModularNames reads them back through n.Key.Look. A name that depends on a new condition
    // needs a slot here, filled in the first and read in the second.
    mvStyle,
    mvSizeClass,
    mvFortLevel,
    mvHarsh,
    mvHarbourDir,
    mvDepot,  // bit 0 the normal layer, bit 1 the low one
    mvPillage,
};

// A null structure or one without a definition counts as not whole, so callers can pass the result
// of a getter unchecked.
bool modularWhole(const TStructure* s) {
    const TStrucDef* d = s ? s->GetDefinition() : nullptr;
    return d && d->HasAttribute(NoModularDisplay);
}

std::string modularBitmap(const TStructure* s) {
    const TStrucDef* d = s ? s->GetDefinition() : nullptr;
    return d ? d->Bitmap : std::string();
}

// The bounds are inclusive: zoom 40 takes the Zoom40 offset, 41 takes Zoom60, and everything above
// 80 takes Zoom100.
int32_t modularTextOffset(int32_t zoom) {
    const TSettings& s = Settings();
    if (zoom <= 40) return s.inoCSE_VertOffsetNameZoom40;
    if (zoom <= 60) return s.inoCSE_VertOffsetNameZoom60;
    if (zoom <= 80) return s.inoCSE_VertOffsetNameZoom80;
    return s.inoCSE_VertOffsetNameZoom100;
}

// A centring the module's pictures cannot serve is switched off for the
// rest of the run (the option file keeps its value), and said once.
void modularStopCentring(const char* what) {
    // This writes to the shared settings, so code holding a reference to them sees the change at
    // once. When ExportModularRegion calls this for the city picture, the region at hand has
    // already been shifted, and its harbour measurement is then skipped.
    Settings().inoCSE_RecenterSprite = false;
    LogThingOnce({"TGameSim.ExportStructures_SplMod ", what}, lsError);
}

// The measured harbour picture, kept for every harbour once one was big
// enough to centre on.
void modularMeasureHarbour(TGameSim& sim, const std::string& picture) {
    const TSettings& s = Settings();
    // A width above 10 marks the size as measured. Until then each further harbour tries again
    // with its own picture, so one tiny picture does not settle the size for the rest.
    if (!s.inoCSE_RecenterSprite || sim.HarbourImageSize.Width > 10) return;
    StructureImageSize(picture, sim.HarbourImageSize.Width, sim.HarbourImageSize.Height);
    if (sim.HarbourImageSize.Width <= 10 && s.FullDebug)
        modularStopCentring(
            "Harbor centering requested, but Harbor image in .str file does not exist or is too "
            "small, please check entry 'Bitmap'.");
}

}  // namespace

int32_t ModularCityStyle(int32_t cityStyle) {
    // The cap itself is held within the table first, so a too large option cannot lead past the
    // last template. With the option at 20 the cap is 11; a city style of 15 then gives 11, and a
    // negative style gives 0.
    const int32_t cap = std::clamp(Settings().inoCSE_MaxCSStyle, 0,
                                   static_cast<int32_t>(modularTemplates.size()) - 1);
    return std::clamp(cityStyle, 0, cap);
}

// No city gives 0, which still fills the size marker for a fort without a city. The limits are
// inclusive and tested in ascending order: with limits 3, 6 and 9, level 6 is class 2 and level 10
// is class 4.
int32_t ModularSizeClass(const TStructure* city) {
    if (!city) return 0;
    const TSettings& s = Settings();
    if (city->Level <= s.inoCSE_MaxCityLvlSize1) return 1;
    if (city->Level <= s.inoCSE_MaxCityLvlSize2) return 2;
    if (city->Level <= s.inoCSE_MaxCityLvlSize3) return 3;
    return 4;
}

int32_t ModularFortLevel(const TStructure* fort) {
    // std::clamp needs its upper bound to be no less than its lower one, so a negative option is
    // raised to 0 before it is used.
    return fort ? std::clamp(fort->Level, 0, std::max(0, Settings().inoCSE_MaxFortLevel)) : 0;
}

std::string ModularTemplateName(int32_t style, int32_t sizeClass, int32_t fortLevel) {
    // The style picks the table entry and is clamped again here, so a raw style is accepted too.
    // Style 0 with size class 2 and fort level 3 gives "City2_EuC_Lev3.png".
    return ReplaceMarkers(modularTemplates[static_cast<size_t>(ModularCityStyle(style))],
                          {IntToText(sizeClass), IntToText(fortLevel)});
}

std::string ModularHarsh(const std::string& picture, bool harsh) {
    if (!harsh) return picture;
    // The prefix belongs to the file name, not the folder, and either slash may separate them:
    // "a/b.png" becomes "a/Harsh_b.png". Without a slash the prefix goes in front of the whole
    // string.
    const size_t name = picture.find_last_of("\\/");
    const size_t at = name == std::string::npos ? 0 : name + 1;
    return picture.substr(0, at) + "Harsh_" + picture.substr(at);
}

TStructureLookValues ModularLookValues(const TGameSim& sim, const TRegion& record,
                                       const TRegionCmn& rc) {
    const TSettings& s = Settings();
    TStructureLookValues v{};
    v[mvStyle] = ModularCityStyle(rc.CityStyle);
    v[mvSizeClass] = ModularSizeClass(record.GetCity());
    v[mvFortLevel] = ModularFortLevel(record.GetFort());
    v[mvHarsh] =
        s.inoCSE_HaveHarshStyleCS && sim.Weather && sim.Weather->GetWeather(record.UID) > 0;
    const TRegionDef* def = RegionDefs().At(record.UID);
    v[mvHarbourDir] = def ? def->SprFacing : 0;
    const bool above = rc.SupplyStock > s.inoCSE_SupplyThresoldLow;
    // Stock above the threshold sets the normal bit; stock at or below it sets the low bit. The
    // both option adds the low bit to a full depot as well. With a threshold of 5, stock 6 gives
    // 1, or 3 with the option, and stock 5 gives 2 either way.
    v[mvDepot] = (above ? 1 : 0) | (!above || s.inoCSE_ModDepotBoth ? 2 : 0);
    v[mvPillage] = s.inoPillageFlag && rc.Forage == 1;
    return v;
}

// Finds the structure that is drawn by its own picture, or returns null with an empty picture when
// the template applies. The order matters: a city without the attribute keeps the fort from being
// considered, and the main structure counts just where there is no city, fort or depot. A lone
// depot needs no attribute.
const TStructure* ModularWholeStructure(const TStructures& structures, int32_t style,
                                        std::string& picture) {
    TStructure* c = structures.GetCity();
    TStructure* f = structures.GetFort();
    TStructure* d = structures.GetDepot();
    TStructure* m = structures.GetMainStructure();
    const std::string shown = IntToText(style);
    const TStructure* whole = nullptr;
    picture.clear();
    if (modularWhole(c)) {
        whole = c;
    } else if (!c && modularWhole(f)) {
        whole = f;
    } else if (d && !c && !f) {
        // A depot alone: its level, and the style where its picture has two
        // markers.
        const std::string b = modularBitmap(d);
        // With style 3 and level 2, a bitmap with two markers receives 3 and then 2, while a
        // bitmap with one marker receives the level 2 alone.
        picture = std::count(b.begin(), b.end(), '\xA4') >= 2
                      ? ReplaceMarkers(b, {shown, IntToText(d->Level)})
                      : ReplaceMarkers(b, {IntToText(d->Level)});
        return d;
    } else if (!c && !f && !d && modularWhole(m)) {
        whole = m;
    }
    if (whole) picture = ReplaceMarkers(modularBitmap(whole), {shown});
    return whole;
}

// Fills the picture names from the key's look values and the record. n.Key and n.Shown must be set
// beforehand, since the flag is derived from n.Shown.
void BuildModularNames(TStructureNames& n, const TRegion& record) {
    const TStructureNamesKey& k = n.Key;
    const bool harsh = k.Look[mvHarsh] != 0;
    TStructure* c = record.GetCity();
    TStructure* f = record.GetFort();
    TStructure* d = record.GetDepot();
    TStructure* m = record.Structures.GetMainStructure();
    if (const TStructure* h = record.GetHarbor()) {
        // The name without the harsh prefix is kept apart because modularMeasureHarbour measures
        // that one; its size then centres the harsh picture too.
        n.HarbourMeasured = ReplaceMarkers(modularBitmap(h), {IntToText(k.Look[mvHarbourDir])});
        n.Harbour = ModularHarsh(n.HarbourMeasured, harsh);
    }
    // A structure drawn whole, by its own picture; else the template.
    std::string picture;
    const TStructure* whole = ModularWholeStructure(record.Structures, k.Look[mvStyle], picture);
    if (whole) {
        n.Settlement = ModularHarsh(picture, harsh);
        n.SettlementFor = whole->UID;
        n.SettlementWhole = true;
    } else if ((c || f) && m) {
        // The template stands for city and fort together, so it is tied to the main structure's
        // UID rather than to either of them.
        n.Settlement = ModularHarsh(
            ModularTemplateName(k.Look[mvStyle], k.Look[mvSizeClass], k.Look[mvFortLevel]), harsh);
        n.SettlementFor = m->UID;
    }
    // The city's level goes before the fort's, and the fort's before the depot's. With none of the
    // three the level stays as it was, and an empty one puts no number on the plate.
    if (const TStructure* lv = c ? c : f ? f : d) n.Level = IntToText(lv->Level);
    if (n.SettlementFor >= 0 && (c || f || d)) {
        // The prefix goes onto a copy, because n.Shown is used again for the name plate and must
        // keep its plain flag image.
        TStructureDisplayFaction shown = n.Shown;
        if (k.Look[mvPillage]) shown.FlagImg = "Pillage_" + shown.FlagImg;
        n.Flag = StructureFlagImage(shown, record);
    }
}

void ExportStructures_SplMod(TExportFrame& frame) {
    TGameSim& sim = frame.Sim;
    TGameStatesHandler& states = GameStates();
    TSettings& s = Settings();
    const int32_t zoom = frame.View.Zoom;
    if (!states.IsInAnyLever() || zoom < s.inoCSE_ZoomNoShow || !sim.RegionCmns) return;
    if (!sim.HasIndicatorSlot(states.CurrentLever(), 5)) return;
    TStructurePlateLook look;
    look.CapitalMarks = true;
    look.Stars = false;
    look.Font = zoom > s.inoCSE_NameZoomLevelVSmall ? "0" : "6";
    look.TextOffset = modularTextOffset(zoom);
    for (const int32_t region : sim.VisibleRegions) {
        TRegionCmn* rc = sim.RegionCmns->Get(region);
        // The test of the first structure also guards the fallback below, which reads its faction
        // when the region has no structure owner.
        if (!rc || rc->Structures.empty() || !rc->Structures.front()) continue;
        if (!StructureExplored(sim, region) || rc->BlockState == 2) continue;
        if (SpriteEditHidesRegion(sim, region)) continue;
        TFaction* owner = sim.RegionCmns->GetStrucOwner(region);
        if (!owner) owner = rc->Structures.front()->Faction;
        TRegion* record = StructureOwnerRecord(region, owner);
        if (!record) continue;
        try {
            ExportModularRegion(frame, *record, *rc, *owner, look);
        } catch (const std::exception& ex) {
            // One region's fault leaves the others drawn.
            LogThingOnce({"TGameSim.ExportStructures_SplMod", "Exception caught, ExportStep:",
                          "CityScape " + IntToText(region), "Region", IntToText(region), ex.what()},
                         lsError);
        }
    }
}

// Draws one region: harbour, settlement with depot layers and flag, tooltips, name plate, group
// badges, and last the plate's symbol and texts. The plate comes before the badges because they
// use its colour.
void ExportModularRegion(TExportFrame& frame, TRegion& record, TRegionCmn& rc, TFaction& owner,
                         const TStructurePlateLook& look) {
    TGameSim& sim = frame.Sim;
    const TSettings& s = Settings();
    const int32_t region = record.UID;
    TStructure* m = record.Structures.GetMainStructure();
    if (!m) return;
    int32_t px = 0, py = 0;
    sim.GetCoo(&owner, region, 5, px, py);
    if (s.inoCSE_RecenterSprite) {
        // The shift moves the picture's middle onto the region's point: a city picture 120 wide
        // moves 60 to the left. A width of 0 or 1 halves to 0, which is taken as no usable
        // picture.
        const int32_t half = sim.CityScapeWidth / 2;
        px -= half;
        py -= sim.CityScapeHeight / 2;
        if (half < 1 && s.FullDebug)
            modularStopCentring(
                "City centering requested, but city image in .str file does not exist or is too "
                "small, please check entry 'Bitmap'.");
    }
    // This is the base depth: a template settlement is drawn at it, while the harbour and a
    // settlement with its own picture go one above.
    const int32_t a = StructureSettlementDepth(sim, region, StructureDefLayer(m));
    const TStructureNames& names =
        StructureNames(record, rc, owner, 2, ModularLookValues(sim, record, rc));
    TStructure* c = record.GetCity();
    TStructure* f = record.GetFort();
    TStructure* d = record.GetDepot();
    TStructure* h = record.GetHarbor();
    const int32_t ownerUID = owner.GetUID();
    if (h) {
        int32_t qx = 0, qy = 0;
        sim.GetCoo(&owner, region, 4, qx, qy);
        // The measuring has to come before the element is placed, since the next call halves the
        // size it stores.
        modularMeasureHarbour(sim, names.HarbourMeasured);
        StructureElement(frame, h->UID, ownerUID, region, qx - sim.HarbourImageSize.Width / 2,
                         qy - sim.HarbourImageSize.Height / 2, a + 1, names.Harbour);
    }
    TGameElt* settlement = nullptr;
    if (names.SettlementFor >= 0) {
        settlement = StructureElement(frame, names.SettlementFor, ownerUID, region, px, py,
                                      names.SettlementWhole ? a + 1 : a, names.Settlement);
        // A picture of its own gets no depot layers; they are laid over the template. With both
        // bits set, the normal layer is added first and the low one after it.
        if (d && !names.SettlementWhole) {
            const int32_t depot = names.Key.Look[mvDepot];
            if (depot & 1) StructureLayerOn(*settlement, s.inoCSE_ModDepotNorm, 0, 0, d->UID);
            if (depot & 2) StructureLayerOn(*settlement, s.inoCSE_ModDepotLow, 0, 0, d->UID);
        }
        if (!names.Flag.empty())
            settlement->AddBitmap(names.Flag, s.inoCSE_CSFlagOffsetX, s.inoCSE_CSFlagOffsetY, true,
                                  m->UID, false, 100, true, StructureHostBusy() ? 0 : -1);
    }
    const bool here = StructureSelectedHere(sim, &owner, region, true);
    ExportStructureTooltip(frame, owner, here, m, record);
    // Where the harbour is itself the main structure, the call above has already made its tooltip.
    if (h && h != m) ExportStructureTooltip(frame, owner, here, h, record);
    int32_t ox = s.inoCSE_PlateNameOffsX, oy = s.inoCSE_PlateNameOffsY;
    if (const TStrucDef* md = m->GetDefinition(); md && md->AltPlateNameOffs) {
        ox = s.inoCSE_PlateNameOffsAltX;
        oy = s.inoCSE_PlateNameOffsAltY;
    }
    // px and py carry the centring shift by now, so the plate moves together with the settlement
    // picture.
    const TStructurePlate p =
        ExportStructurePlate(frame, record, owner, names.Shown, px + ox, py + oy, a, look);
    // The badges are drawn before the return for a missing plate, so a region without a plate can
    // still show them. Where no settlement was drawn, the null element makes both calls return
    // without drawing.
    if (c || f || d)
        ExportGroupsInStructure_SplMod(frame, settlement, p.Color, record, owner, true);
    if (h) ExportGroupsInStructure_SplMod(frame, settlement, p.Color, record, owner, false);
    if (!p.Plate) return;
    std::string symbol = "blank";
    // Capital goes before held, and held before marked. The generic capital picture steps in where
    // the faction's own symbol is "blank"; with none of the three the plate still gets the "blank"
    // bitmap.
    if (p.Capital) {
        symbol = owner.GetCapitalSymbol();
        if (symbol == "blank") symbol = s.inoCSE_GenericCapitalImg;
    } else if (p.Held) {
        symbol = s.inoCSE_ObjReceiveImg;
    } else if (p.Marked) {
        symbol = s.inoCSE_SmthNotReceiveImg;
    }
    p.Plate->AddBitmap(symbol, StructurePlateWidth(sim, p.Width), 0, false, -1, false, 100, true,
                       -1);
    // The level is left off when the flag image's name still holds a marker, or when the region
    // has no city, fort or depot to take a level from.
    if (names.Shown.FlagImg.find('\xA4') == std::string::npos && !names.Level.empty())
        AddStructurePlateText(*p.Plate, names.Level, p, s.inoCSE_StrucLevelOnPlateOffsX,
                              p.TextOffset);
    AddStructurePlateText(*p.Plate, p.Name, p, s.inoCSE_StrucNameOnPlateOffsX, p.TextOffset);
}

// Adds the group count icon and the bullets to the settlement element. With land true it counts
// land groups inside the structure, otherwise groups in port.
void ExportGroupsInStructure_SplMod(TExportFrame& frame, TGameElt* element, uint32_t color,
                                    TRegion& record, TFaction& owner, bool land) {
    TGameSim& sim = frame.Sim;
    const TSettings& s = Settings();
    const int32_t region = record.UID;
    const int32_t zoom = frame.View.Zoom;
    const TFaction* player = sim.PlayerFaction;
    if (record.Structures.Count() == 0 || sim.UnitFilter == 3 || !element || !player) return;
    // The two thresholds are independent: with 50 for the icon and 70 for the bullets, zoom 60
    // shows the icon alone and zoom 40 shows neither.
    if (zoom < s.inoCSE_GpIconNoShowZoom && zoom < s.inoCSE_UnitBulletNoShowZoom) return;
    if (StructureBadgesHidden(sim, owner, region, !land)) return;
    const TRegionCmn* rc = sim.RegionCmns ? sim.RegionCmns->Get(region) : nullptr;
    if (!rc) return;
    try {
        int32_t n = 0;
        bool own = false, garrison = false, naval = false;
        for (int32_t i = 0; i < rc->Groups.Count(); ++i) {
            const TGroup* g = rc->Groups.Get(i);
            if (!g) continue;
            const bool inside = g->IsLand() && g->InStructure == 1;
            // Both flags are set before the filter is applied, so a filtered garrison still
            // influences where the fleet's bullets go, while n and own cover just the groups that
            // pass.
            garrison = garrison || inside;
            naval = naval || !g->IsLand();
            if (sim.PassGroupFilter(*g) || !(land ? inside : g->IsInPort())) continue;
            ++n;
            own = own || g->FactionUID == player->GetUID();
        }
        if (n == 0) return;
        const TStructure* h = sim.RegionCmns->GetHarbor(region);
        // A fleet icon carries the harbour's UID where the region has one, otherwise that of the
        // settlement element.
        const int32_t uid = !land && h ? h->UID : element->GetUID();
        // The number in the file name is capped: with a maximum of 9, twelve land groups give
        // "CS_Flag_unit9.png".
        if (zoom >= s.inoCSE_GpIconNoShowZoom)
            element->AddBitmap(std::string(land ? "CS_Flag_unit" : "CS_Flag_fleet") +
                                   IntToText(std::min(n, s.inoCSE_GPIconMaxVal)) + ".png",
                               land ? s.inoCSE_GPLandIconOffsetX : s.inoCSE_GPNavIconOffsetX,
                               land ? s.inoCSE_GPLandIconOffsetY : s.inoCSE_GPNavIconOffsetY, true,
                               uid, false, 100, true, -1);
        if (zoom < s.inoCSE_UnitBulletNoShowZoom) return;
        if (GameStates().IsMilitary() && sim.MapFilter == 1) return;
        if (land ? !garrison : !naval) return;
        // Take land offsets of 10, 20 and naval offsets of 5, 8. Unstacked fleet bullets sit at 5,
        // 8; stacked above a garrison they sit at 15, 28; stacked without a garrison they take the
        // land place at 10, 20.
        int32_t x = s.inoCSE_UnitLandBulletsOffsX, y = s.inoCSE_UnitLandBulletsOffsY;
        if (!land && !s.inoCSE_UnitBulletsStacked) {
            x = s.inoCSE_UnitNavBulletsOffsX;
            y = s.inoCSE_UnitNavBulletsOffsY;
        } else if (!land && garrison) {
            x += s.inoCSE_UnitNavBulletsOffsX;
            y += s.inoCSE_UnitNavBulletsOffsY;
        }
        // The backing goes on before the bullets at the same spot, so that they lie over it. It
        // has the player's colour if any counted group is the player's, otherwise the colour
        // passed in from the name plate.
        if (!s.inoCSE_UnitBulletsPlate.empty())
            if (TSlaveThing* back = element->AddBitmap(s.inoCSE_UnitBulletsPlate, x, y, false, -1,
                                                       false, 100, true, -1))
                back->Color = own ? player->GetColor() : color;
        element->AddBitmap(sim.GetCityBulletsImage(&owner, region, land), x, y, false, -1, false,
                           100, true, -1);
    } catch (const std::exception& ex) {
        LogStructureBadgeFailure("TGameSim.ExportGroupsInStructure_SplMod", owner, record,
                                 ex.what());
    }
}

}  // namespace TGameSimExport
