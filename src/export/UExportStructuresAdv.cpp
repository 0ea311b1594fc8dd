// Look 3 of the "Structures" step: the economic map of the advanced
// economy. Each region shows its city by style and size, its industries
// and whether they work, its farms and mines, its harbour or anchorage, a
// base or fort where no city stands, the owner's mini flag, counters of
// the foreign factions owning structures there, the plate and a capital
// symbol that leads to diplomacy.
#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "export/UExportSpriteEdit.h"
#include "export/UExportSteps.h"
#include "export/UExportStructures.h"
#include "export/UGameSimExport.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UTerrainDef.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace TGameSimExport {
namespace {

// The map screen's points of the look, and its parameter 0 (the row step
// of a counter column).
enum TAdvPoint : int32_t {
    // The numbers index the map screen's own point list, so they have to agree with that screen's
    // definition. A point that cannot be read makes its picture drop out without stopping the
    // region.
    apCityLevel = 35,
    apCounters = 37,
    apMiniFlag = 38,
    // Serves two uses: the counters on the countryside and the harbour's level bar.
    apCountryCounters = 40,
    apMast = 43,
    apNavalFlag = 45,
    apLandFlag = 46,
};
constexpr size_t AdvMaxCounters = 6;

// The parts of a region whose names are kept (TStructureNames::Made); the
// regional bases follow the last, one each.
enum TAdvName : size_t {
    // Each value is an index into the kept names. A part with several pictures reserves a run, and
    // the next value has to skip it: anWorking holds 2 to 4, so anIndustryGround is 5. Overlapping
    // runs would make one part show another's picture.
    anBaseAlone,
    anIndustry,
    anWorking,  // three layers
    anIndustryGround = anWorking + 3,
    // R, M and L of a kind must stay consecutive and in this order, because the drawing adds a
    // place from 0 to 2 to the first of them.
    anFarmR,
    anFarmM,
    anFarmL,
    anMineR,
    anMineM,
    anMineL,
    anGround,  // r, m, l
    anGroundB = anGround + 3,
    anHarbour = anGroundB + 3,
    anHarbourLayers,  // building, ships, crane, animation
    anAnchorage = anHarbourLayers + 4,
    anAnchorageLayers,  // four
    anHarbourBase = anAnchorageLayers + 4,
    anCity,
    anFortOnCity,
    anDepotOnCity,
    anFort,
    anDepotAlone,
    // Has to stay last: the bases take as many slots from here on as the region has, so a value
    // after it would collide with the second base.
    anBases,
};

// Counter pictures of foreign factions, at most six, each once.
struct TAdvCounters {
    std::vector<std::string> Pictures;
    // Keeps the order of first appearance, which becomes the order down the column. A seventh
    // picture and a repeated one are dropped silently.
    void add(const std::string& picture) {
        if (Pictures.size() >= AdvMaxCounters) return;
        if (std::find(Pictures.begin(), Pictures.end(), picture) == Pictures.end())
            Pictures.push_back(picture);
    }
};

// A countryside kind: its definitions counted, most frequent first (the
// first met first among equals).
struct TAdvCounted {
    std::vector<std::pair<int32_t, int32_t>> Defs;  // definition UID, count
    void add(int32_t def) {
        for (auto& [d, n] : Defs)
            if (d == def) {
                ++n;
                return;
            }
        Defs.emplace_back(def, 1);
    }
    // Stable, so equal counts keep the order they were met in: counts 1, 3, 3 for A, B, C give B,
    // C, A. The rank decides which picture goes to which place, so ties must not swap.
    void sort() {
        std::stable_sort(Defs.begin(), Defs.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
    }
    // `part` fills the sprite's marker with the place letter. A rank past the end or an unknown
    // definition gives the nothing picture, so callers need no check.
    std::string sprite(size_t i, const char* part) const {
        const TStrucDef* d = i < Defs.size() ? StrucDefs().Get(Defs[i].first) : nullptr;
        return d ? ReplaceMarkers(d->Sprite, {part}) : std::string(NothingBitmapName);
    }
};

// 7 gives "07" and 12 gives "12". A negative number would get a zero before its sign, which is why
// the caller raises the city style to 0 first.
std::string advTwoDigits(int32_t v) {
    return v < 10 ? "0" + IntToText(v) : IntToText(v);
}

// Gives -1 without a structure or definition, which matches none of the sub-kinds 1 to 4 asked for
// here.
int32_t advSubKind(const TStructure* s) {
    const TStrucDef* d = s ? s->GetDefinition() : nullptr;
    return d ? d->SubKind : -1;
}

std::string advSprite(const TStructure* s) {
    const TStrucDef* d = s ? s->GetDefinition() : nullptr;
    return d ? d->Sprite : std::string(NothingBitmapName);
}

// The region's structures of the faction's record with the sub-kind.
int32_t advCountSubKind(const TRegion& record, int32_t subKind) {
    int32_t n = 0;
    for (int32_t i = 0; i < record.Structures.Count(); ++i)
        if (advSubKind(record.Structures.Get(i)) == subKind) ++n;
    return n;
}

// The faction style part of the base and fort pictures.
std::string advStyleSuffix(const TRegion& record, TFaction& owner) {
    // The two values read here are also in AdvancedLookValues, so a change of either rebuilds the
    // names. A pen of 100 still gives "01"; from 101 a faction style of 2 gives "02".
    return record.ColonialPen > 100 ? "0" + IntToText(owner.GetFacStyle()) : "01";
}

// What the step carries from one part of a region to the next.
struct TAdvRegion {
    // The fields up to Names are filled by position in ExportAdvancedRegion, so their order must
    // match that initialiser.
    TExportFrame& Frame;
    TGameSim& Sim;
    const TFrontEndDef& Screen;
    TRegion& Record;
    TFaction& Owner;
    int32_t Region = -1, OwnerUID = -1;
    int32_t Depth = 0;  // A
    TStructureNames& Names;
    // RawX and RawY are the settlement's centre point, Px and Py the top left corner of a
    // cityscape picture centred there, and Qx and Qy the same corner for the countryside.
    int32_t Px = 0, Py = 0, Qx = 0, Qy = 0, RawX = 0, RawY = 0;
    // The element drawn most recently by the helpers below. The mini flag falls back to it, so the
    // order of drawing matters.
    TGameElt* Last = nullptr;

    TStructureNames::TMadeName& slot(size_t at) {
        if (at >= Names.Made.size()) Names.Made.resize(at + 1);
        return Names.Made[at];
    }
    // The kept name of a part, made by `make` the first time it is asked.
    template <class F>
    const std::string& name(size_t at, F&& make) {
        // `make` may itself call name() for a later slot, as a farm's place does for its ground,
        // so this reference has to outlive the growth of the list.
        TStructureNames::TMadeName& n = slot(at);
        if (!n.Made) {
            n.Name = make();
            // Set after `make` returns: if it throws, the slot stays unmade and is tried again in
            // the next frame.
            n.Made = true;
        }
        return n.Name;
    }
    // The kept part's picture size.
    void size(size_t at, int32_t& w, int32_t& h) {
        // Measures whatever name the slot holds and keeps the result, so name() must have run for
        // the slot before. Otherwise the size of an empty name would be kept until the names are
        // rebuilt.
        TStructureNames::TMadeName& n = slot(at);
        if (!n.Measured) {
            StructureImageSize(n.Name, n.Width, n.Height);
            n.Measured = true;
        }
        w = n.Width;
        h = n.Height;
    }

    TGameElt* element(const TStructure* s, int32_t x, int32_t y, int32_t depth,
                      const std::string& picture, const char* tag = "{Structure}") {
        // Without a structure the element is still drawn, with UID -1.
        const int32_t uid = s ? s->UID : -1;
        TGameElt* e =
            AddGME(Frame.Things, x, y, uid, 255, 255, 255, 255, true, -1, StructureMainMapUID(),
                   depth, Region, 225, picture, tag, Region, OwnerUID);
        Last = e;
        return e;
    }
    TGameElt* plain(int32_t x, int32_t y, int32_t depth, const std::string& picture) {
        TGameElt* e = AddPlainGME(Frame.Things, x, y, 255, 255, 255, 255, -1, -1, depth, picture);
        e->Heading = 225;
        Last = e;
        return e;
    }
    // The kept part's picture at its centre on (x, y).
    TGameElt* centred(const TStructure* s, int32_t x, int32_t y, int32_t depth, size_t at) {
        // A picture 50 by 31 centred on (200, 100) is placed at (175, 85), as the halves are
        // rounded down. The slot's name must already be made.
        int32_t w = 0, h = 0;
        size(at, w, h);
        return element(s, x - w / 2, y - h / 2, depth, Names.Made[at].Name);
    }
    bool point(int32_t index, int32_t& x, int32_t& y) const {
        return StepPoint("TGameSim.ExportStructures_AdvMod", Screen, index, x, y);
    }
    // The level bar: one tile a level up to 20, scaled with the zoom.
    void levelBar(TGameElt* e, const char* picture, const TStructure* s, int32_t index,
                  int32_t dx) const {
        int32_t x = 0, y = 0;
        if (!e || !s || !point(index, x, y)) return;
        // The last argument is the capped level less one: level 7 passes 6, level 25 is cut to 20
        // and passes 19.
        e->AddBitmap(picture, x + dx, y, true, s->UID, false, Frame.View.Zoom, true,
                     std::min(20, s->Level) - 1);
    }
    void counters(TGameElt* e, const TAdvCounters& c, int32_t index, int32_t dx) const {
        int32_t x = 0, y = 0;
        if (!e || c.Pictures.empty() || !point(index, x, y)) return;
        // The counters run down from the point by this step: with y 40 and a step of 12 they stand
        // at 40, 52 and 64.
        const int32_t step = Screen.GetParam(0, false);
        for (size_t i = 0; i < c.Pictures.size(); ++i)
            e->AddBitmap(c.Pictures[i], x + dx, y + static_cast<int32_t>(i) * step, false, -1,
                         false, 100, true, -1);
    }
};

void advCounter(TAdvCounters& c, const TStructure& s, const TFaction& owner,
                const TFaction* player) {
    // A foreign owner's counter goes in at once. The region owner's own counter goes in only when
    // the owner is not the player and a foreign one is already listed, so the order of the
    // structures counts: A, B, A with owner A lists B and A, while A, A, B lists B alone.
    if (!s.Faction) return;
    if (s.Faction != &owner || (&owner != player && !c.Pictures.empty()))
        c.add(s.Faction->GetCounterImage());
}

void advLayer(TGameElt* e, const std::string& picture, int32_t x, int32_t y, const TStructure* s) {
    // Accepts a missing element, so callers can add layers without testing whether the part was
    // drawn.
    if (e) StructureLayerOn(*e, picture, x, y, s ? s->UID : -1);
}

// The capital symbol and, while it is under the mouse, the diplomacy
// partner it leads to.
void advCapital(TAdvRegion& r, const TStructurePlate& plate, int32_t plateX) {
    TGameSim& sim = r.Sim;
    const TFaction* player = sim.PlayerFaction;
    const bool objective = player && player->IsObjective(r.Region);
    // A region that is both capital and objective shows the owner's capital symbol; the star is
    // for an objective that is no capital.
    if (!objective && !plate.Capital) return;
    const std::string picture = plate.Capital ? r.Owner.GetCapitalSymbol() : "Star1.png";
    // Starts from the same point as the name plate, (Px + 20, Py + 90), and moves right by the
    // plate's width, so the symbol follows the length of the name.
    AddGME(r.Frame.Things, r.Px + 20 + plateX, r.Py + 90, sim.CapitalMarkerUID, 255, 255, 255, 255,
           true, -1, StructureMainMapUID(), r.Depth + 1, r.Region, 225, picture, "{Capital}",
           r.Region, r.OwnerUID);
    // The test for -1 keeps an unset marker from matching when the mouse's UID is -1 too.
    if (sim.MouseOverUID != sim.CapitalMarkerUID || sim.CapitalMarkerUID == -1) return;
    // Comes before the tooltip because the text depends on DiplomacyTargetUID: above 0 it is
    // "strCapitalClick", otherwise "strToDiplomacyMode".
    sim.SetDiplomacyTarget();
    ShowToolTip(r.Frame.Things,
                {Localize(sim.DiplomacyTargetUID > 0 ? "strCapitalClick" : "strToDiplomacyMode")},
                true, r.Frame.View);
}

}  // namespace

int32_t AdvancedSizeClass(int32_t cityLevel) {
    // The bounds belong to the lower class: 6 gives 1, 7 and 13 give 2, 14 gives 3.
    return cityLevel <= 6 ? 1 : cityLevel <= 13 ? 2 : 3;
}

int32_t AdvancedIndustrySize(int32_t industries) {
    // 3 gives 1, 4 and 7 give 2, 8 gives 3. Unlike the working layers, there is no size 0.
    return industries < 4 ? 1 : industries <= 7 ? 2 : 3;
}

int32_t AdvancedWorkingLayers(int32_t working) {
    // 0 gives no layer, 1 to 3 one, 4 to 7 two, and 8 or more three. It must not exceed 3, the
    // number of slots and name endings the caller has for them.
    return working <= 0 ? 0 : working <= 3 ? 1 : working <= 7 ? 2 : 3;
}

TStructureLookValues AdvancedLookValues(const TRegion& record, const TRegionCmn& rc,
                                        TFaction& owner) {
    const TRegionDef* def = RegionDefs().At(record.UID);
    // Whatever the name-making code reads has to be here or elsewhere in the key, or a kept name
    // goes stale. The count of working industries can stay out: each working layer has its own
    // slot, and the count decides just how many are asked for.
    TStructureLookValues v{};
    v[0] = rc.CityStyle;
    // Kept as a yes or no at the threshold the harbour uses, so a rise from 80 to 90 rebuilds
    // nothing while 74 to 75 does. Changing the threshold in one place requires changing it in the
    // other; the same holds for the pen in the next value.
    v[1] = rc.Development > 74;
    v[2] = record.ColonialPen > 100;
    v[3] = owner.GetFacStyle();
    v[4] = def ? def->SprFacing : 0;
    v[5] = TGameSim::GetTerrainClass(def ? def->GetTerrainType() : -1);
    v[6] = record.Structures.Count();
    return v;
}

void ExportStructures_AdvMod(TExportFrame& frame) {
    TGameSim& sim = frame.Sim;
    TGameStatesHandler& states = GameStates();
    // The region list is read through RegionCmns below, so the step ends here without it.
    if (!states.IsInAnyLever() || frame.View.Zoom <= 40 || !sim.RegionCmns) return;
    const TFrontEndDef* screen = StructureMainMapDef();
    if (!screen || !sim.HasIndicatorSlot(states.CurrentLever(), 5)) return;
    for (const int32_t region : sim.VisibleRegions) {
        TRegionCmn* rc = sim.RegionCmns->Get(region);
        if (!rc || rc->Structures.empty() || !StructureExplored(sim, region) ||
            SpriteEditHidesRegion(sim, region))
            continue;
        // The region's main structure decides whose record is drawn, even where other factions own
        // structures beside it.
        const TStructure* main = sim.RegionCmns->GetMainStructure(region);
        TFaction* owner = main ? main->Faction : nullptr;
        TRegion* record = StructureOwnerRecord(region, owner);
        // A missing owner also ends here, since it yields no record. This is what allows `*owner`
        // to be dereferenced below.
        if (!record) continue;
        try {
            ExportAdvancedRegion(frame, *screen, *record, *rc, *owner);
        } catch (const std::exception& ex) {
            // One region's fault leaves the others drawn.
            LogThingOnce({"TGameSim.ExportStructures_AdvMod", "Exception caught, ExportStep:",
                          "CityScape " + IntToText(region), "Region", IntToText(region), ex.what()},
                         lsError);
        }
    }
}

void ExportAdvancedRegion(TExportFrame& frame, const TFrontEndDef& screen, TRegion& record,
                          TRegionCmn& rc, TFaction& owner) {
    TGameSim& sim = frame.Sim;
    const int32_t region = record.UID;
    // This is the main structure within the owner's record; its definition gives the base depth
    // for the region.
    TStructure* m = record.Structures.GetMainStructure();
    if (!m) return;
    const TFaction* player = sim.PlayerFaction;
    // Must come before TAdvRegion, which keeps a reference to these names and fills their slots as
    // parts are drawn.
    TStructureNames& names =
        StructureNames(record, rc, owner, 3, AdvancedLookValues(record, rc, owner));
    TAdvRegion r{frame, sim, screen, record, owner, region, owner.GetUID(), 0, names};
    sim.GetCoo(&owner, region, 5, r.RawX, r.RawY);
    sim.GetCoo(&owner, region, 7, r.Qx, r.Qy);
    const int32_t halfW = sim.CityScapeWidth / 2, halfH = sim.CityScapeHeight / 2;
    // With a cityscape 100 wide and a centre at 300, the left edge is 250. The raw centre is kept
    // as well for pictures of other sizes, which are centred by their own measure.
    r.Px = r.RawX - halfW;
    r.Py = r.RawY - halfH;
    r.Qx -= halfW;
    r.Qy -= halfH;
    // The other depths of the region are mostly offsets from this one, so the settlement moves as
    // a whole when a stack standing inside is selected.
    const int32_t a = StructureSettlementDepth(sim, region, StructureDefLayer(m));
    r.Depth = a;
    // These four are looked up for the region, not in the owner's record, so one of them may
    // belong to another faction.
    TStructure* c = sim.RegionCmns->GetCity(region);
    TStructure* f = sim.RegionCmns->GetFort(region);
    TStructure* d = sim.RegionCmns->GetDepot(region);
    TStructure* h = sim.RegionCmns->GetHarbor(region);
    // Counted in the owner's record, whereas the loops below walk all structures of the region.
    // The counts decide whether a part is drawn and the industry's size; the loops also take in
    // foreign structures for working layers, counters and selection.
    const int32_t ni = advCountSubKind(record, 3), nb = advCountSubKind(record, 4);
    const TRegionDef* def = RegionDefs().At(region);
    const int32_t g = TGameSim::GetTerrainClass(def ? def->GetTerrainType() : -1);
    const std::string gs = IntToText(g);
    // A style of 3 gives "03"; a negative one is treated as 0 and gives "00".
    const std::string st = advTwoDigits(std::max(0, rc.CityStyle));
    const bool uncolonised = sim.RegionCmns->IsUncolonized(region);
    const TStructure* selected = sim.GetSelStructure();
    const TStructureRefs& all = rc.Structures;

    // Uncolonised land.
    if (uncolonised) {
        // Depot and city together need the absence of a base to show the depot picture; with a
        // base, neither this nor the following cases apply.
        if (nb == 0 && d && c)
            r.element(d, r.Px, r.Py, 1, "depot2_only.png");
        else if (d && !c)
            r.element(d, r.Px, r.Py, 1, "RearCircle1.png");
        else if (c && !d)
            r.element(c, r.Px, r.Py, 1, "RearCircle1.png");
    }
    // The regional base.
    TStructure* b = nullptr;
    // Beside a city, fort or depot the bases lie at the fixed depth 2: the first is the element,
    // the others are layers on it that select their own structure.
    if (nb > 0 && (c || f || d)) {
        TGameElt* first = nullptr;
        // Slots go by order of appearance. That holds because the key lists every structure of the
        // region, so a changed list starts the names anew.
        size_t nth = anBases;
        for (TStructure* x : all) {
            if (advSubKind(x) != 4) continue;
            const std::string& pic = r.name(nth++, [&] {
                return ReplaceMarkers(advSprite(x),
                                      {IntToText(x->Level), IntToText(x->GetFacStyle())});
            });
            if (!first)
                first = r.element(x, r.Px, r.Py, 2, pic);
            else
                advLayer(first, pic, 0, 0, x);
            // Ends as the last base met, which is the one offered to the tooltip.
            b = x;
        }
    } else if (nb > 0) {
        for (int32_t i = 0; i < record.Structures.Count(); ++i) {
            TStructure* x = record.Structures.Get(i);
            // Of several bases standing alone, the one with the highest definition UID is drawn;
            // among equals the first stays.
            if (advSubKind(x) == 4 && (!b || x->DefUID > b->DefUID)) b = x;
        }
        const TStrucDef* bd = b ? b->GetDefinition() : nullptr;
        // Called for its effect of filling the slot; size() and centred() below read the name from
        // there.
        r.name(anBaseAlone, [&] {
            return ReplaceMarkers(bd ? bd->SpriteAlone : std::string(), {IntToText(rc.CityStyle)});
        });
        int32_t w = 0, hh = 0;
        r.size(anBaseAlone, w, hh);
        TGameElt* e = r.centred(b, r.RawX, r.RawY, a + 1, anBaseAlone);
        if (b && b->Faction)
            e->AddBitmap(b->Faction->GetCounterImage(), -((w / 2) / 2), hh / 2, false, -1, false,
                         100, true, -1);
    }
    // Industry.
    TStructure* ind = nullptr;
    TGameElt* industry = nullptr;
    TAdvCounters industryCounters, countryCounters;
    bool industrySelected = false;
    if (ni > 0) {
        int32_t working = 0;
        for (TStructure* x : all) {
            if (advSubKind(x) != 3) continue;
            if (x->IsActive()) ++working;
            // The last industry met stands for all of them: its UID, faction style and tooltip are
            // used for the one picture.
            ind = x;
            industrySelected = industrySelected || x == selected;
            // Gathered here but drawn later, on the city or, without one, on a fort drawn by
            // itself.
            advCounter(industryCounters, *x, owner, player);
        }
        if (ind) {
            const std::string k = IntToText(AdvancedIndustrySize(ni));
            // Runs only while a name is being made, after the loop has settled which industry
            // `ind` is.
            const auto style = [&] { return IntToText(ind->GetFacStyle()); };
            industry = r.element(ind, r.Px, r.Py, a,
                                 r.name(anIndustry,
                                        [&] {
                                            // The literal is split because a hex escape takes
                                            // every hex digit that follows, so the 0 would
                                            // otherwise become part of the marker. Size 2 with
                                            // style 1 gives "Industry_0201.png".
                                            return ReplaceMarkers(
                                                "Industry_0\xA4"
                                                "0\xA4.png",
                                                {k, style()});
                                        }),
                                 "{StructEco}");
            const char* parts[] = {"_A.png", "_B.png", "_C.png"};
            // Five industries at work give two layers, "_A.png" and "_B.png". Here the style comes
            // before the size, the reverse of the base picture: style 1 and size 2 give
            // "IndustryWorking01_02_A.png".
            for (int32_t j = 0; j < AdvancedWorkingLayers(working); ++j)
                advLayer(industry,
                         r.name(anWorking + static_cast<size_t>(j),
                                [&] {
                                    return ReplaceMarkers("IndustryWorking0\xA4_0\xA4",
                                                          {style(), k}) +
                                           parts[j];
                                }),
                         0, 0, ind);
            if (!c)
                advLayer(industry,
                         r.name(anIndustryGround,
                                [&] { return ReplaceMarkers("Cityscape_ground\xA4.png", {gs}); }),
                         0, 0, ind);
        }
    }
    // The countryside.
    TStructure* k = nullptr;
    // Index 0 holds sub-kind 1 (farms) and index 1 sub-kind 2 (mines).
    TAdvCounted kinds[2];
    bool countrySelected = false;
    for (int32_t kind = 1; kind <= 2; ++kind)
        for (TStructure* x : all) {
            if (advSubKind(x) != kind) continue;
            advCounter(countryCounters, *x, owner, player);
            countrySelected = countrySelected || x == selected;
            kinds[kind - 1].add(x->DefUID);
            // The mines are walked after the farms, so `k` is the last mine when there is one,
            // otherwise the last farm. Clicks and the tooltip of the whole countryside go to it.
            k = x;
        }
    TGameElt* country = nullptr;
    const char* places[] = {"r", "m", "l"};
    // The ground of a place (0 to 2), under the fields (b) or the farms.
    const auto ground = [&](bool b, size_t place) -> const std::string& {
        // For terrain class 2 and place 1 the name is "Groundb2_m.png" with `b` and
        // "Ground2_m.png" without. The farms and the mines can share these slots, since the name
        // depends on nothing else.
        return r.name((b ? anGroundB : anGround) + place, [&] {
            return ReplaceMarkers(b ? "Groundb\xA4_\xA4.png" : "Ground\xA4_\xA4.png",
                                  {gs, places[place]});
        });
    };
    // A kind's place: its sprite of that rank, else (but the first) ground.
    const auto place = [&](const TAdvCounted& kc, size_t first, bool b,
                           size_t at) -> const std::string& {
        // With a single farm definition, place 0 shows its sprite and places 1 and 2 show ground.
        // The ground's name is copied into the part's own slot, so the choice is kept until the
        // key changes.
        return r.name(first + at, [&] {
            return at == 0 || kc.Defs.size() > at ? kc.sprite(at, places[at]) : ground(b, at);
        });
    };
    TAdvCounted& farms = kinds[0];
    TAdvCounted& mines = kinds[1];
    // Both kinds are sorted before the first name is made, because a name made from an unsorted
    // rank would be kept.
    farms.sort();
    mines.sort();
    // The second and third places of a kind: its other sprites, else ground.
    const auto fill = [&](TGameElt* e, const TAdvCounted& kc, size_t first, bool b) {
        // Place 0 is missing here because the caller uses it as the element's own picture.
        advLayer(e, place(kc, first, b, 1), 0, 0, k);
        advLayer(e, place(kc, first, b, 2), 0, 0, k);
    };
    if (!farms.Defs.empty()) {
        // Any countryside fills two depths, a + 2 for farms and a + 1 for mines. When one kind is
        // missing, ground pictures take its depth in the branches below.
        country =
            r.element(k, r.Qx, r.Qy, a + 2, place(farms, anFarmR, false, 0), "{CountryScape}");
        fill(country, farms, anFarmR, false);
    }
    if (!mines.Defs.empty()) {
        if (farms.Defs.empty()) {
            // Mines without farms: the upper depth gets the three plain grounds, and the leading
            // mine's sprite is laid over them as well as being drawn at a + 1.
            country = r.element(k, r.Qx, r.Qy, a + 2, ground(false, 0), "{CountryScape}");
            advLayer(country, ground(false, 1), 0, 0, k);
            advLayer(country, ground(false, 2), 0, 0, k);
            advLayer(country, place(mines, anMineR, true, 0), 0, 0, k);
        }
        country = r.element(k, r.Qx, r.Qy, a + 1, place(mines, anMineR, true, 0), "{CountryScape}");
        fill(country, mines, anMineR, true);
    } else if (!farms.Defs.empty()) {
        country = r.element(k, r.Qx, r.Qy, a + 1, ground(true, 0), "{CountryScape}");
        advLayer(country, ground(true, 1), 0, 0, k);
        advLayer(country, ground(true, 2), 0, 0, k);
    }
    // By now `country` is the element at a + 1, whichever kinds exist, so the selection frame and
    // the counters go there.
    if (country && countrySelected) advLayer(country, "SelCityscape.png", -8, -8, k);
    r.counters(country, countryCounters, apCountryCounters, 0);
    // No industry.
    if (!uncolonised && ni == 0 && c) {
        // The depot is preferred, then the countryside, so that a click on the empty industry area
        // selects something; with neither, the picture carries no structure.
        if (d)
            r.element(d, r.Px, r.Py, a, "depot2_only.png", "{CountryScape}");
        else if (k)
            r.element(k, r.Px, r.Py, a, "NoIndustry.png", "{CountryScape}");
        else
            r.plain(r.Px, r.Py, a, "NoIndustry.png");
    } else if (ni == 0 && nb == 0 && !c && d && !f) {
        // One depth below the depot's own picture, which is drawn at `a` further down for a depot
        // standing alone.
        r.element(d, r.Px, r.Py, a - 1, "NoIndustry.png");
    }
    // Harbour, anchorage or base.
    TGameElt* harbour = nullptr;
    if (h && (c || f || d || nb > 0)) {
        const std::string dir = IntToText(def ? def->SprFacing : 0);
        int32_t hx = 0, hy = 0;
        sim.GetCoo(&owner, region, 4, hx, hy);
        const auto sail = [&] { return h->GetFacStyle() < 2; };
        // A full harbour needs a development of 75 or more and no base in the owner's record; any
        // other case shows the anchorage.
        if (nb == 0 && rc.Development > 74) {
            r.name(anHarbour, [&] { return ReplaceMarkers(advSprite(h), {dir}); });
            harbour = r.centred(h, hx, hy, a + 1, anHarbour);
            const auto layer = [&](size_t j) {
                // The picture number falls as the level rises: levels up to 2 give "3", 3 and 4
                // give "2", higher ones "1". Level 3 with facing 2 gives "building2_2.png".
                const char* size = h->Level <= 2 ? "3" : h->Level <= 4 ? "2" : "1";
                if (j == 0) return ReplaceMarkers("building\xA4_\xA4.png", {size, dir});
                const char* forms[] = {
                    sail() ? "harbor_sailships\xA4.png" : "harbor_steamships\xA4.png",
                    "Crane_\xA4.png", "harbor_anim\xA4.png"};
                return ReplaceMarkers(forms[j - 1], {dir});
            };
            for (size_t j = 0; j < 4; ++j)
                advLayer(harbour, r.name(anHarbourLayers + j, [&] { return layer(j); }), 0, 0, h);
        } else {
            r.name(anAnchorage, [&] { return ReplaceMarkers("anchorage_base\xA4.png", {dir}); });
            // Where a fort exists the anchorage itself stands for the fort, while its layers still
            // select the harbour, so both can be reached by clicking.
            harbour = r.centred(f ? f : h, hx, hy, a + 1, anAnchorage);
            const auto layers = [&] {
                return std::array<const char*, 4>{
                    "anchor\xA4.png", "anchorage_hangar\xA4.png", "coaling_station\xA4.png",
                    sail() ? "anchorage_sailships\xA4.png" : "anchorage_steamships\xA4.png"};
            };
            for (size_t j = 0; j < 4; ++j)
                advLayer(harbour,
                         r.name(anAnchorageLayers + j,
                                [&] { return ReplaceMarkers(layers()[j], {dir}); }),
                         0, 0, h);
        }
        r.levelBar(harbour, "Harbor_lvl.png", h, apCountryCounters, 0);
    } else if (h) {
        // A harbour with no city, fort, depot or base takes the settlement's centre instead of the
        // harbour point. Style 3 with suffix "01" gives "Base_03_01.png".
        r.name(anHarbourBase,
               [&] { return "Base_" + st + "_" + advStyleSuffix(record, owner) + ".png"; });
        harbour = r.centred(h, r.RawX, r.RawY, a + 1, anHarbourBase);
    }
    // The city.
    TGameElt* city = nullptr;
    // A city of definition 4 gets no picture here, and none of the branches below either, as they
    // all require that there is no city.
    if (c && c->DefUID != 4) {
        city = r.element(c, r.Px, r.Py, a + 1, r.name(anCity, [&] {
            return ReplaceMarkers(advSprite(c), {st, IntToText(AdvancedSizeClass(c->Level)),
                                                 IntToText(c->GetFacStyle())});
        }));
        // A selected industry is marked on the city as well.
        if (c == selected || industrySelected) advLayer(city, "SelCityscape.png", -8, -8, c);
        int32_t shift = 0;
        // A fort of level 0 is left out, and then the shift stays 0.
        if (const int32_t fl = f ? std::clamp(f->Level, 0, 3) : 0; fl > 0) {
            advLayer(city, r.name(anFortOnCity, [&] { return ReplaceMarkers(advSprite(f), {st}); }),
                     -9, 3, f);
            // Moves the level bar and the counters left by the same amount when the fort's layer
            // is on the city.
            shift = -8;
        }
        r.levelBar(city, "City_lvl.png", c, apCityLevel, shift);
        // Without an industry the depot already has its own picture from the branches above, so
        // the layer would show it twice.
        if (d && ni > 0)
            advLayer(
                city,
                r.name(anDepotOnCity,
                       [&] { return ReplaceMarkers("depot\xA4.png", {d->Level > 1 ? "2" : "1"}); }),
                -9, 3, d);
        r.counters(city, industryCounters, apCounters, shift);
    } else if (f && !c && !h) {
        // A fort beside a harbour does not come here: the harbour branch has already drawn the
        // place, and as an anchorage it stands for the fort.
        r.name(anFort, [&] { return "Fort_" + st + "_" + advStyleSuffix(record, owner) + ".png"; });
        TGameElt* fort = r.centred(f, r.RawX, r.RawY, a + 1, anFort);
        if (d) advLayer(fort, "Base_Depot.png", 0, 0, d);
        r.counters(fort, industryCounters, apCounters, 0);
    } else if (d && !c && !f) {
        TGameElt* depot =
            r.element(d, r.Px, r.Py, a,
                      r.name(anDepotAlone, [&] { return ReplaceMarkers(advSprite(d), {""}); }));
        r.levelBar(depot, "City_lvl.png", d, apCityLevel, 0);
    }
    // The mini flag.
    const TStructure* flagBy = c ? c : h ? h : f ? f : d ? d : ind ? ind : k;
    // An industry without a city takes the flag, then the harbour of a fort without a city;
    // otherwise it is the last element drawn. Drawing a new element between the city and this line
    // would therefore move the flag.
    TGameElt* flagOn = industry && !c ? industry : f && h && !c ? harbour : r.Last;
    TFaction* flagFaction = flagBy ? flagBy->Faction : nullptr;
    // A harbour with neither city nor fort gets no mini flag.
    if (flagBy && flagOn && flagFaction && (c || f || !h)) {
        const int32_t dx = f && !c ? -20 : 0;
        const int32_t shown = flagFaction->GetRegionDisplayFaction(region);
        // Stays null when the faction is shown as itself or the other definition is not found;
        // both cases fall back to the faction's own mini flag.
        const TFactionDef* sd = shown != flagFaction->GetDefUID()
                                    ? FactionDefs().GetFactionByUID(shown, false)
                                    : nullptr;
        int32_t x = 0, y = 0;
        if (r.point(apMast, x, y))
            flagOn->AddBitmap("Miniflag_Mast32.png", x + dx, y, false, -1, false, 100, true, -1);
        if (r.point(apMiniFlag, x, y))
            flagOn->AddBitmap(sd ? sd->GetMiniFlagImage() : flagFaction->GetMiniFlagImage(), x + dx,
                              y, false, -1, false, 100, true, -1);
    }
    // The stacks inside and in port.
    if (c || f || d)
        ExportGroupsInStructure_AdvMod(frame, flagOn, 0, 0, false, record, owner, true);
    if (h) {
        // For a fort with a harbour and no city, the land flag may share the harbour's element, so
        // the fleet flag is moved by -5 across and -10 down. Note that the vertical offset comes
        // first in the call.
        const bool offset = f && !c;
        ExportGroupsInStructure_AdvMod(frame, harbour, offset ? -10 : 0, offset ? -5 : 0, true,
                                       record, owner, false);
    }
    // The tooltip of the first structure under the mouse.
    const bool here = StructureSelectedHere(sim, flagFaction ? flagFaction : &owner, region, false);
    // The order is the priority when several match: the search ends at the first structure that is
    // under the mouse, even if its tooltip is still held back.
    for (TStructure* x : {ind, k, c, d, h, f, b})
        if (x && ExportStructureTooltip(frame, owner, here, x, record)) break;
    // The plate and the capital symbol.
    TRegion* named = &record;
    // The plate takes its name from the record of the city's faction, else the fort's, which may
    // differ from the region owner's. If that faction has no record of the region, the owner's is
    // used.
    if (c && c->Faction)
        named = c->Faction->Regions.Find(region);
    else if (f && f->Faction)
        named = f->Faction->Regions.Find(region);
    if (!named) named = &record;
    TStructurePlateLook look;
    look.CapitalMarks = true;
    // The plate draws no stars because advCapital puts the objective star or the capital symbol
    // beside it.
    look.Stars = false;
    const TStructurePlate p =
        ExportStructurePlate(frame, *named, owner, StructureDisplayFaction(owner, region),
                             r.Px + 20, r.Py + 90, a, look);
    if (p.Plate) AddStructurePlateText(*p.Plate, p.Name, p, 4, p.TextOffset + 3);
    // Called even when no plate was drawn, since the symbol has its own conditions.
    advCapital(r, p, StructurePlateWidth(sim, p.Width));
}

void ExportGroupsInStructure_AdvMod(TExportFrame& frame, TGameElt* element, int32_t dy, int32_t dx,
                                    bool base, TRegion& record, TFaction& owner, bool land) {
    TGameSim& sim = frame.Sim;
    const int32_t region = record.UID;
    (void)base;
    const TFrontEndDef* screen = StructureMainMapDef();
    // The look itself starts above zoom 40, so from 41 to 50 the settlements are drawn without
    // these flags.
    if (record.Structures.Count() == 0 || sim.UnitFilter == 3 || !element || !screen ||
        frame.View.Zoom <= 50)
        return;
    // The harbour rule applies to the fleet flag, the settlement rule to the land flag.
    if (StructureBadgesHidden(sim, owner, region, !land)) return;
    const TRegionCmn* rc = sim.RegionCmns ? sim.RegionCmns->Get(region) : nullptr;
    if (!rc) return;
    try {
        int32_t n = 0;
        for (int32_t i = 0; i < rc->Groups.Count(); ++i) {
            const TGroup* g = rc->Groups.Get(i);
            // A group for which PassGroupFilter is true is left out of the count.
            if (!g || sim.PassGroupFilter(*g)) continue;
            // Counts the region's groups of every faction, as no owner is compared.
            if (land ? g->InStructure == 1 && g->IsLand() : g->IsInPort()) ++n;
        }
        if (n == 0) return;
        int32_t x = 0, y = 0;
        if (!StepPoint("TGameSim.ExportGroupsInStructure_AdvMod", *screen,
                       land ? apLandFlag : apNavalFlag, x, y))
            return;
        const TStructure* h = record.GetHarbor();
        // A click on the fleet flag goes to the harbour of the record, if it has one; the land
        // flag uses the UID of the element it sits on.
        const int32_t uid = !land && h ? h->UID : element->GetUID();
        // The count is part of the file name and stops at 10: three stacks give
        // "CS_Flag_unit3.png", fourteen fleets "CS_Flag_fleet10.png".
        element->AddBitmap(std::string(land ? "CS_Flag_unit" : "CS_Flag_fleet") +
                               IntToText(std::min(n, 10)) + ".png",
                           x + dx, y + dy, true, uid, false, 100, true, -1);
    } catch (const std::exception& ex) {
        // Caught here and not left to the step, so that the region's tooltip, plate and capital
        // symbol are still drawn after a failed flag.
        LogStructureBadgeFailure("TGameSim.ExportGroupsInStructure_AdvMod", owner, record,
                                 ex.what());
    }
}

}  // namespace TGameSimExport
