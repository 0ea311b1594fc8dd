// The economy lever of the older screens.
#include "export/UExportEconomy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "export/UExportSteps.h"
#include "factions/UFaction.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "game/UGameSimPanelSlots.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace TGameSimExport {
namespace {

// These three names tag the points, log entries and guards of their own step, so a message can be
// traced to the body it came from.
constexpr const char* ecoPanelWhere = "TGameSim.ExportEconomicPanel";
constexpr const char* ecoBuildWhere = "TGameSim.ExportBuildList";
constexpr const char* ecoResWhere = "TGameSim.ExportResources";
constexpr const char* ecoFont = "6";
constexpr const char* ecoNameBack = "unit_name_bgd.png";
constexpr const char* ecoPlate = "unit_PowerValue_Plate.png";
// A remaining count at or above this is shown as "--": 998 prints as "998", 999 as "--".
constexpr int32_t ecoUnlimited = 999;
// Index into a definition's Cost array of the entry that BuildProgressDigits takes as the total
// build days.
constexpr int32_t ecoBuildDaysField = 20;
constexpr uint32_t ecoRed = MakeColor(255, 0, 0, 255);
constexpr uint32_t ecoGrey = MakeColor(192, 192, 192, 255);

// One string per guarded body, so what is kept about a failure in one does not mix with the other
// two.
struct TEconomyStepState {
    std::string PanelFailure, BuildFailure, ResourceFailure;
};
TEconomyStepState& ecoState() {
    return plat::Global<TEconomyStepState>();
}

// Half of the spare width goes to the left of the text: with width 100 and a text 40 wide it
// starts at x0 + 30. A text wider than the box gives a negative half and starts left of x0, so it
// still overhangs both sides about equally.
int32_t ecoCentred(int32_t x0, int32_t width, const std::string& text) {
    return x0 + (width - GetTextWidth(text, ecoFont)) / 2;
}

// A uid of -1 stands for a picture without one, and the flag passed beside it follows from that.
// The new picture is returned so that a caller can still change it, as the build list does when it
// tints a name plate.
TSlaveThing* ecoPicture(TThing& thing, const std::string& name, int32_t x, int32_t y,
                        int32_t uid = -1) {
    return thing.AddBitmap(name, x, y, uid != -1, uid, false, 100, false, -1);
}

// The social classes' table: the icons of the six rows, top to bottom.
constexpr const char* ecoClassIcons[6] = {"Servile_sm.png",  "Peasant_sm.png",
                                          "Worker_sm.png",   "MiddleClass_sm.png",
                                          "Business_sm.png", "Aristocrat_sm.png"};

// A structure's staff by class of the people themselves: serviles (in
// place of peasants and workers), peasants, workers, middle class.
std::array<int32_t, 4> ecoStaffOf(const TStructure& s) {
    // PA, WA, MA, WsP, SsP, PsW, SsW.
    const std::array<int32_t, 7> a = s.AllocateWorkforce();
    // The people who do the work are counted, not the posts they fill. With a = {5, 3, 2, 1, 4, 0,
    // 6} the result is 4 + 6 = 10 serviles, 5 + 0 = 5 peasants, 3 + 1 = 4 workers and 2 middle
    // class. The sums are made in 64 bits and then saturated, so large staffs cannot wrap round.
    return {Saturate32(int64_t{a[4]} + a[6]), Saturate32(int64_t{a[0]} + a[5]),
            Saturate32(int64_t{a[1]} + a[3]), a[2]};
}

// The table's title, its icons and the sum line; rows' columns are the
// caller's.
struct TClassTable {
    // Held by reference, so the table must not outlive the thing and the definition it was built
    // from; here it is a local of the drawing code.
    TThing& Thing;
    const TFrontEndDef& Def;
    const char* Where;
    // Column places are offsets from a row's icon, not positions of their own: row() adds them to
    // the row's point.
    int32_t Col1X = 0, Col1Y = 0, Col2X = 0, Col2Y = 0;
    // False when the definition has no such point; row() then leaves that column out and still
    // draws the icon.
    bool Col1 = false, Col2 = false;

    // Building the table already draws its title, so construct one only when the table is to be
    // seen. Point 45 places the title, 46 to 51 the six rows, 52 and 53 the two columns, and 54
    // the sum line.
    TClassTable(TThing& thing, const TFrontEndDef& def, const char* where)
        : Thing(thing), Def(def), Where(where) {
        int32_t x = 0, y = 0;
        if (StepPoint(Where, Def, 45, x, y))
            Thing.AddText(Localize("strSocClassUsageTitle"), ecoFont, x, y, ThingOpaqueWhite, true,
                          ThingOpaqueBlack, 0, 100, false);
        Col1 = StepPoint(Where, Def, 52, Col1X, Col1Y);
        Col2 = StepPoint(Where, Def, 53, Col2X, Col2Y);
    }
    // k runs from 0 to 5 and is not checked: it picks both the icon and the point 46 + k, so k = 3
    // uses ecoClassIcons[3] and point 49. A missing row point drops the whole row, text included.
    // An empty second text leaves the second column blank, which the build list relies on.
    void row(int32_t k, const std::string& first, uint32_t firstColour, const std::string& second) {
        int32_t x = 0, y = 0;
        if (!StepPoint(Where, Def, 46 + k, x, y)) return;
        ecoPicture(Thing, ecoClassIcons[k], x, y);
        if (Col1) Thing.AddSimpleText(first, ecoFont, x + Col1X, y + Col1Y, firstColour);
        if (Col2 && !second.empty())
            Thing.AddSimpleText(second, ecoFont, x + Col2X, y + Col2Y, ThingOpaqueBlack);
    }
    // A total that is reached gets white text with a black backing; one that falls short is plain
    // red.
    void sum(const std::string& text, bool reached) {
        int32_t x = 0, y = 0;
        if (!StepPoint(Where, Def, 54, x, y)) return;
        if (reached)
            Thing.AddText(text, ecoFont, x, y, ThingOpaqueWhite, true, ThingOpaqueBlack, 0, 100,
                          false);
        else
            Thing.AddSimpleText(text, ecoFont, x, y, ecoRed);
    }
};

// ---- Economic panel ----------------------------------------------------------

// The staff of the hovered structure against its needs, and what the
// region has left of each class.
void ecoStaffTable(TThing& thing, const TFrontEndDef& def, const TStructure& s,
                   const TRegionCmn& region) {
    TClassTable table(thing, def, ecoPanelWhere);
    // needs has six classes and staff four. Both use the same order, so index c means the same
    // class in the two arrays for the rows below.
    const std::array<int32_t, 6> needs = s.GetClassNeeds();
    const std::array<int32_t, 4> staff = ecoStaffOf(s);
    // Employment is summed over all structures of the region, the hovered one included and whoever
    // owns them, because they draw on the same population.
    std::array<int64_t, 4> employed{};
    for (const TStructure* other : region.Structures) {
        if (!other) continue;
        const std::array<int32_t, 4> o = ecoStaffOf(*other);
        for (size_t c = 0; c < 4; ++c) employed[c] += o[c];
    }
    const int64_t people[4] = {region.PopServiles, region.PopPeasants, region.PopWorkers,
                               region.PopMiddle};
    // People not employed in any structure, never below zero: 100 people with 120 employed shows
    // 0, not -20.
    const auto free = [&](size_t c) {
        return std::to_string(Saturate32(std::max<int64_t>(0, people[c] - employed[c])));
    };
    // Serviles stand in for other classes, so their row shows a bare number without a need beside
    // it.
    table.row(0, std::to_string(staff[0]), ThingOpaqueBlack, free(0));
    for (size_t c = 1; c < 4; ++c) {
        const int32_t need = needs[c];
        // A class with no need stays black, even with nobody employed.
        const uint32_t colour = need > 0 && staff[c] < need ? ecoRed : ThingOpaqueBlack;
        table.row(static_cast<int32_t>(c), std::to_string(staff[c]) + "/" + std::to_string(need),
                  colour, free(c));
    }
    // The two upper classes have no place in the staff array, so their rows show "--" and the
    // region's whole population of the class.
    table.row(4, "--", ThingOpaqueBlack, std::to_string(region.PopUpper));
    table.row(5, "--", ThingOpaqueBlack, std::to_string(region.PopAristos));
    // The sum compares all staff with all six needs, so serviles make up for gaps elsewhere. If 10
    // peasants and 5 workers are needed and 4 serviles, 6 peasants and 5 workers are employed, the
    // peasant row is red at 6/10 while the sum reads 15/15 and counts as reached.
    int64_t total = 0, needed = 0;
    for (int32_t v : staff) total += v;
    for (int32_t v : needs) needed += v;
    table.sum(Localize("strSocClassUsageSummary") + " " + std::to_string(Saturate32(total)) + "/" +
                  std::to_string(Saturate32(needed)),
              total >= needed);
}

// The lines of an inputs or outputs section: the title, then each
// merchandise with its amount.
void ecoGoodsLines(std::vector<std::string>& lines, TDoubleList& goods, const char* title) {
    // An empty list adds nothing, not even the blank line and the title.
    if (goods.Count() == 0) return;
    lines.push_back(" ");
    lines.push_back("@" + Localize(title) + ": ");
    for (int32_t i = 0; i < goods.Count(); ++i)
        lines.push_back(MerchandiseName(goods.Keys.Items(i)) + ": @" +
                        std::to_string(goods.Values.Items(i)));
}

// Where the region's production goes: the region itself, or the name of a
// neighbour that is a collection point, else nowhere.
std::string ecoCollectLine(const TFaction* owner, int32_t region) {
    if (owner) {
        // All collection points are searched for the region itself before any neighbour is
        // considered, so a region that is collected directly is never reported as merely near one.
        for (const TFaction::TTradeAreaPoints& p : owner->CollectionPoints)
            if (p.Regions.Contains(region)) return Localize("strStrucProdCollectHere");
        for (const TFaction::TTradeAreaPoints& p : owner->CollectionPoints) {
            // Being listed as a neighbour is not enough: the region must also be linked to one of
            // the point's regions, and that region needs a definition to give its name. The first
            // that meets both is named, and the rest are not looked at.
            if (!p.Neighbours.Contains(region)) continue;
            for (int32_t i = 0; i < p.Regions.Count(); ++i)
                if (RegionDefs().RegionAreLinked(region, p.Regions.Items(i), false, false))
                    if (const TRegionDef* d = RegionDefs().At(p.Regions.Items(i)))
                        return Localize("strStrucProdCollectNearby") + " " + d->Name;
        }
    }
    // Also the answer for a structure without an owner.
    return Localize("strStrucProdNotCollect");
}

std::vector<std::string> ecoPanelHint(TStructure& s, const TFaction* player, int32_t region) {
    const TStrucDef* def = s.GetDefinition();
    std::vector<std::string> lines = {s.Name + " (" + (def ? def->Name : std::string()) + ")"};
    ecoGoodsLines(lines, s.GetInputs(true), "strInputRes");
    // Bound by reference and read again further down, where its count decides whether the
    // efficiencies are shown.
    TDoubleList& outputs = s.GetOutputs(true);
    ecoGoodsLines(lines, outputs, "strOutputRes");
    lines.push_back(" ");
    // A structure without outputs gets neither efficiencies nor a collection line, since both
    // describe its production.
    if (outputs.Count() > 0) {
        const std::pair<const char*, int32_t> rows[] = {
            {"strStrucWorkerEfficiency", s.GetWorkforceEfficiency()},
            {"strStrucTransportationEfficiency", s.GetTransportEfficiency()},
            {"strStrucPopulationEfficiency", s.GetPopulationEfficiency()},
            {"strStrucFacModifiersEfficiency", s.GetRulerEfficiency()},
            {"strStrucResAvailEfficiency", s.GetResourceEfficiency()},
            {"strStrucOverallEfficiency", s.GetOutputEfficiency()},
        };
        for (const auto& [key, value] : rows)
            lines.push_back(Localize(key) + " @" + std::to_string(value) + "%");
        lines.push_back(ecoCollectLine(s.Faction, region));
    }
    // The hint that it can be deleted appears just for the player's own structures.
    if (player && s.Faction == player && s.CanDeleteFromUI())
        lines.push_back(" " + Localize("strStrucCanDeleteFromUI"));
    return lines;
}

// The points of an entry that every structure entry reads.
struct TEntryPoints {
    // Each pair is an offset from the entry's corner and means something only if its flag below is
    // true. The build list fills in Status and Frame alone.
    int32_t StatusX = 0, StatusY = 0, FrameX = 0, FrameY = 0, CounterX = 0, CounterY = 0;
    int32_t LevelX = 0, LevelY = 0, SwitchX = 0, SwitchY = 0;
    bool Status = false, Frame = false, Counter = false, Level = false, Switch = false;
};

// Draws the region's structures as rows of the economic window. It settles the region and the
// selection first, then filters and publishes the list, then draws the visible rows while noting
// what the mouse is over, and shows the hover details last. step marks the stage reached, for the
// guard that runs this body.
void panelBody(TExportFrame& frame, int32_t& step) {
    TGameSim& g = frame.Sim;
    TGameStatesHandler& states = GameStates();
    // The military sub-state belongs to buildBody, which tests the opposite, so the two never fill
    // the same window in one state.
    if (!states.IsEconomy() || states.IsMilitarySubState() || !g.GetSelStructure()) return;
    // Without a selected region the current one is taken further down, so at least one of the two
    // must exist.
    if (!g.GetSelRegion() && g.CurRegion < 0) return;
    if (!g.RegionCmns || !g.PlayerFaction) return;
    auto* element = dynamic_cast<TFrontEndElt*>(ScreenThing(fnEconWin, true));
    TFrontEndDef* def = ScreenDef(fnEconWin);
    // Logged once rather than each frame, because this body runs again with every export.
    if (!element || !def) {
        LogThingOnce(
            {"TGameSim.ExportData", !element ? " Target front end element not found, seeking "
                                               "Economic Panel"
                                             : " Target front end definition not found, "
                                               "seeking Economic Panel"},
            lsError);
        return;
    }
    step = 10;
    // Capacity is taken afresh from the entry coordinates on each pass, since another list may
    // have written its own count there. It also keeps the row index k within ElementCoords in the
    // loop below.
    def->Capacity = element->ElementCoords.Count();
    int32_t x = 0, y = 0;
    if (StepPoint(ecoPanelWhere, *def, 13, x, y)) ecoPicture(*element, "EcoMode_Anim.png", x, y);
    step = 20;
    // This writes the game's selected region, not just a local: the choice stays for later frames.
    if (!g.GetSelRegion()) g.SetSelRegion(g.RegionCmns->Get(g.CurRegion));
    TRegionCmn* region = g.GetSelRegion();
    if (!region) return;
    const int32_t regionUID = region->UID;
    TFaction* owner = region->Owner;
    // The fallback selection below takes the first structure, so an empty list must stop here.
    if (!owner || region->Structures.empty()) return;
    TRegion* record = owner->Regions.Fetch(regionUID, true);
    const std::vector<TStructure*>& all = region->Structures;
    // The selection is tested by address before it is read: a structure
    // gone since the last frame is never dereferenced.
    step = 30;
    if (std::find(all.begin(), all.end(), g.GetSelStructure()) == all.end())
        g.SetSelStructure(all.front());
    TStructure* selected = g.GetSelStructure();
    // The banner needs a faction, a non-empty picture name and a point; if one is lacking it is
    // left out and the rest goes on.
    if (selected->Faction)
        if (const std::string banner = selected->Faction->GetBottomLeftBannerImage();
            !banner.empty() && StepPoint(ecoPanelWhere, *def, 17, x, y))
            ecoPicture(*element, banner, x, y);
    step = 40;
    // The longer title appears when the region has structures both in the town and in the
    // countryside. A city is named in it, so it is taken off the count: 4 in the city and 3
    // outside are given as 3 and 3. Without a city the town title gives the full 4.
    const int32_t inCity = g.RegionCmns->CountCityScapeStrucs(regionUID);
    const int32_t inCountry = g.RegionCmns->CountCountrySideStrucs(regionUID);
    std::string name;
    if (record) record->GetName(name);
    std::string title = Localize("strStructureinRgnTitle") + " " + name;
    if (inCity > 0 && inCountry > 0) {
        const TStructure* city = nullptr;
        // There is no early exit, so if several structures are cities the last one gives the name.
        for (const TStructure* s : all)
            if (s && s->IsCity()) city = s;
        if (city)
            title += " " + ReplaceMarkers(
                               Localize("strStructureInCityTitle"),
                               {city->Name, std::to_string(inCity - 1), std::to_string(inCountry)});
        else
            title += " " + ReplaceMarkers(Localize("strStructureInTownTitle"),
                                          {std::to_string(inCity), std::to_string(inCountry)});
    }
    if (StepPoint(ecoPanelWhere, *def, 0, x, y))
        element->AddText(title, "0", x, y, ThingOpaqueWhite, false, ThingOpaqueBlack, 0, 100,
                         false);
    step = 50;
    // The selected structure's definition filters the list. It always passes its own test, so the
    // filter cannot remove the selection from the rows.
    const TStrucDef* selDef = selected->GetDefinition();
    std::vector<TStructure*> listed;
    // Null entries and structures without a definition stop here, which is why the row loop can
    // dereference both unchecked.
    for (TStructure* s : all)
        if (s && s->GetDefinition() && PassesPlacement(*s->GetDefinition(), selDef))
            listed.push_back(s);
    // The rows in list order: a row's entry UIDs and the click handlers'
    // row index are the same number, whatever the scroll position.
    g.StrucPanelList.assign(listed.begin(), listed.end());
    def->ItemCount = static_cast<int32_t>(listed.size());
    // The offsets are the same for all rows, so they are looked up once before the loop.
    TEntryPoints at;
    at.Status = StepPoint(ecoPanelWhere, *def, 1, at.StatusX, at.StatusY);
    at.Frame = StepPoint(ecoPanelWhere, *def, 12, at.FrameX, at.FrameY);
    at.Counter = StepPoint(ecoPanelWhere, *def, 14, at.CounterX, at.CounterY);
    at.Level = StepPoint(ecoPanelWhere, *def, 15, at.LevelX, at.LevelY);
    at.Switch = StepPoint(ecoPanelWhere, *def, 16, at.SwitchX, at.SwitchY);
    const int32_t nameWidth = def->GetParam(2, false);
    const int32_t backWidth = GetImageWidth(ecoNameBack);
    const int32_t econUID = ScreenUID(fnEconWin);
    // A negative scroll position would give a negative list index.
    const int32_t first = std::max(0, def->ScrollPos);
    TFaction* player = g.PlayerFaction;
    // What the mouse is over is gathered in the loop and drawn after it, so that one tooltip at
    // most is chosen once all rows are placed.
    std::vector<std::string> hint;
    const TStructure* hovered = nullptr;
    int32_t hoveredSwitch = -1;
    std::string upgradeTip;
    step = 60;
    // k is the slot on screen and n the index in the list. With ScrollPos 3, the top slot k = 0
    // shows listed[3] under PanelRowUIDs[3] but at ElementCoords 0.
    for (int32_t k = 0; k < def->Capacity && first + k < def->ItemCount; ++k) {
        const int32_t n = first + k;
        // All four UID lists are indexed by n, so the shortest of them sets how many rows can be
        // drawn.
        if (n >= g.PanelRowUIDs.Count() || n >= g.RowWorkBtnUIDs.Count() ||
            n >= g.RowUpgrade1UIDs.Count() || n >= g.RowUpgrade2UIDs.Count()) {
            LogThingOnce({ecoPanelWhere, "Structure list longer than its", g.PanelRowUIDs.Count(),
                          "entries, rest not listed"},
                         lsError);
            break;
        }
        TStructure& s = *listed[static_cast<size_t>(n)];
        const TStrucDef& sd = *s.GetDefinition();
        const TCoo* place = element->ElementCoords.Get(k);
        const int32_t uid = g.PanelRowUIDs[n];
        const bool own = s.Faction == player;
        TGameElt* entry = AddGME(frame.Things, element->X + place->X, element->Y + place->Y, uid,
                                 255, 255, 255, 255, true, -1, econUID, element->Z + 1, econUID,
                                 225, "Unit_Back.png", "{Structure}", -1, -1);
        if (s.Faction)
            if (const TFactionDef* fd = s.Faction->GetDefinition()) entry->Color = fd->Color;
        // The picture carries the row's own UID, the one the hover test at the end of the loop
        // compares with MouseOverUID.
        ecoPicture(*entry, s.GetBitmapName(-1), 0, 0, uid);
        // Upgrade buttons start at the level plate's place; if a plate is drawn they move 12 down
        // to clear it.
        int32_t buttonX = at.LevelX, buttonY = at.LevelY;
        if (sd.MaxLevel >= 2 && at.Level) {
            ecoPicture(*entry, ecoPlate, at.LevelX, at.LevelY);
            const std::string level = std::to_string(s.Level);
            entry->AddSimpleText(level, ecoFont,
                                 ecoCentred(at.LevelX, GetImageWidth(ecoPlate), level), at.LevelY,
                                 ThingOpaqueBlack);
            buttonY += 12;
        }
        // Upgrades are offered just for the player's own obsolete structures, and they need the
        // level point even where no level plate is shown.
        if (own && at.Level && player->IsStrucObsolete(sd)) {
            int32_t secondX = buttonX;
            // The digit in the picture name is not the number of the upgrade: upgrade2.png marks
            // the choice already ordered, upgrade1.png one that is not. With UpgradeOrder 2, the
            // first button shows upgrade1.png and the second upgrade2.png.
            const auto button = [&](int32_t target, int32_t buttonUID, int32_t bx, int32_t which) {
                const TStrucDef* to = StrucDefs().At(target);
                AddGME(frame.Things, entry->X + bx, entry->Y + buttonY, buttonUID, 255, 255, 255,
                       255, true, -1, econUID, element->Z + 2, econUID, 225,
                       s.UpgradeOrder == which ? "upgrade2.png" : "upgrade1.png", "{Structure}", -1,
                       -1);
                if (g.MouseOverUID == buttonUID)
                    upgradeTip =
                        Localize("strStrucUpgrade") + " " + (to ? to->Name : std::string());
            };
            if (s.GetUpgradeTo1() != -1) {
                button(s.GetUpgradeTo1(), g.RowUpgrade1UIDs[n], buttonX, 1);
                // The second button moves right only if the first is there, so a lone second
                // choice takes the first place.
                secondX += 18;
            }
            if (s.GetUpgradeTo2() != -1)
                button(s.GetUpgradeTo2(), g.RowUpgrade2UIDs[n], secondX, 2);
        }
        // Cancelling and switching on or off share one UID per row. A click handler must therefore
        // look at the structure's state to tell which one was meant.
        const int32_t switchUID = g.RowWorkBtnUIDs[n];
        const auto switchElt = [&](const char* picture) {
            if (!at.Switch) return;
            AddGME(frame.Things, entry->X + at.SwitchX, entry->Y + at.SwitchY, switchUID, 255, 255,
                   255, 255, true, -1, econUID, element->Z + 2, econUID, 225, picture,
                   "{Structure}", -1, -1);
            // Set after the early return above, so a row without a drawn switch is never taken as
            // hovered.
            if (g.MouseOverUID == switchUID) hoveredSwitch = n;
        };
        // While building, the status picture shows progress: its name comes from parameter 5 with
        // the digits put in. Once built, the plain picture of parameter 1 takes its place.
        if (s.IsUnderConstruction() || s.IsNotStarted()) {
            if (at.Status)
                ecoPicture(
                    *entry,
                    ReplaceMarkers(StepStrParam(ecoPanelWhere, *def, 5),
                                   {BuildProgressDigits(sd.Cost[ecoBuildDaysField], s.DaysLeft)}),
                    at.StatusX, at.StatusY, uid);
            if (own) switchElt("Struct_cancel.png");
        } else {
            if (at.Status)
                ecoPicture(*entry, StepStrParam(ecoPanelWhere, *def, 1), at.StatusX, at.StatusY,
                           uid);
            // The active or inactive switch needs a producing structure of the player's with no
            // destroy request. A request of 1 gives the cancel picture instead, and other non-zero
            // values give no switch.
            if (!own || sd.IsNonProducing() || s.DestroyRequest != 0) {
                if (s.DestroyRequest == 1) switchElt("Struct_cancel.png");
            } else {
                switchElt(s.IsActive() ? "Struct_active.png" : "Struct_unactive.png");
            }
        }
        if (s.Faction && at.Counter)
            ecoPicture(*entry, s.Faction->GetCounterImage(), at.CounterX, at.CounterY);
        if (at.Status) {
            const std::string& fitted = s.GetFittedName(ecoFont, nameWidth);
            entry->AddSimpleText(fitted, ecoFont, ecoCentred(at.StatusX, backWidth, fitted),
                                 at.StatusY, ThingOpaqueBlack);
        }
        // The selection is read anew for each row, and hovering changes it only after this test. A
        // newly hovered row therefore gets its frame on the next pass.
        if (&s == g.GetSelStructure() && at.Frame)
            ecoPicture(*entry, StepStrParam(ecoPanelWhere, *def, 0), at.FrameX, at.FrameY);
        if (g.MouseOverUID != uid) continue;
        step = 70;
        // Hovering selects, and the selection drives the placement filter on the next pass.
        // Structures with IsSubKind7 show their hint but leave the selection as it was.
        if (!sd.IsSubKind7) g.SetSelStructure(&s);
        hovered = &s;
        hint = ecoPanelHint(s, player, regionUID);
        // Back to the row stage, so a failure in a later row is not put down to the hint.
        step = 60;
    }
    step = 80;
    // A hovered row comes before a switch, and a switch before an upgrade button; the staff table
    // is drawn for a hovered row alone.
    if (hovered) {
        ShowToolTip(frame.Things, hint, false, frame.View);
        ecoStaffTable(*element, *def, *hovered, *region);
    } else if (hoveredSwitch != -1) {
        const TStructure* s = listed[static_cast<size_t>(hoveredSwitch)];
        ShowToolTip(frame.Things,
                    {Localize(s->IsNotStarted() ? "strStrucClickCancel" : "strStrucClickUpgrade")},
                    false, frame.View);
    } else if (!upgradeTip.empty()) {
        ShowToolTip(frame.Things, {upgradeTip}, false, frame.View);
    }
}

// ---- Build list ---------------------------------------------------------------

// The build filters: their picture stems and hints, filter k at k - 1.
constexpr const char* ecoFilterStems[7] = {"btnflt_all",    "btnflt_agri", "btnflt_mine",
                                           "btnflt_indus",  "btnflt_colo", "btnflt_milit",
                                           "btnflt_various"};
constexpr const char* ecoFilterHints[7] = {"strBuildFilterAll",    "strBuildFilterAgricultural",
                                           "strBuildFilterMine",   "strBuildFilterIndustry",
                                           "strBuildFilterColony", "strBuildFilterMilitary",
                                           "strBuildFilterVarious"};

// Filter 1 takes sub-kinds 1 to 7 and filter 7 takes 6 and 7. Filters 2 to 6 take the single
// sub-kind one below their number, so filter 4 accepts sub-kind 3. A filter outside 1 to 7 accepts
// nothing, and so does a sub-kind outside that range.
bool ecoFilterAccepts(int32_t filter, int32_t subKind) {
    if (subKind < 1 || subKind > 7) return false;
    if (filter == 1) return true;
    if (filter == 7) return subKind == 6 || subKind == 7;
    return filter >= 2 && filter <= 6 && subKind == filter - 1;
}

std::vector<std::string> ecoBuildHint(TFaction& player, const TStrucDef& def) {
    std::vector<std::string> lines = {def.Name, " ", Localize("strStrucConstructionCost")};
    TDoubleList cost;
    player.GetStrucBuildCostList(def, -1, true, cost);
    lines.push_back(MerchListToText(cost));
    TDoubleList goods;
    // The same list serves for inputs and then outputs, so the second section depends on
    // GetOutputs replacing what is in it.
    def.GetInputs(goods);
    if (goods.Count() > 0) {
        lines.push_back(" ");
        lines.push_back(Localize("strStrucInputCost"));
        lines.push_back(MerchListToText(goods));
    }
    def.GetOutputs(goods);
    if (goods.Count() > 0) {
        lines.push_back(" ");
        lines.push_back(Localize("strStrucOutputCost"));
        lines.push_back(MerchListToText(goods));
    }
    return lines;
}

// Lists what the player can build, using sample structures from the catalogue in place of real
// ones. Filters come first, then the list and a valid selection, then the rows, with the hint and
// class table drawn as soon as the hovered row is reached.
void buildBody(TExportFrame& frame, int32_t& step) {
    TGameSim& g = frame.Sim;
    TGameStatesHandler& states = GameStates();
    if (!states.IsEconomy() || !states.IsMilitarySubState() || !g.PlayerFaction) return;
    auto* element = dynamic_cast<TFrontEndElt*>(ScreenThing(fnEconWin, true));
    TFrontEndDef* def = ScreenDef(fnEconWin);
    if (!element || !def || !g.StrucCatalogue) return;
    TFaction& player = *g.PlayerFaction;
    step = 10;
    int32_t x = 0, y = 0;
    // k counts from 1 like BuildFilter, so arrays take k - 1 and the points run from 20 to 26.
    // Filter 3 uses point 22 and entry 2.
    for (int32_t k = 1; k <= 7; ++k) {
        const int32_t uid = g.BuildFilterUIDs[k - 1];
        if (!StepPoint(ecoBuildWhere, *def, 19 + k, x, y)) continue;
        ecoPicture(
            *element,
            std::string(ecoFilterStems[k - 1]) + (g.BuildFilter == k ? "_on.png" : "_off.png"), x,
            y, uid);
        // Without the -1 test, a filter with no UID would count as hovered whenever MouseOverUID
        // is -1 too.
        if (uid != -1 && g.MouseOverUID == uid)
            ShowToolTip(frame.Things, {Localize(ecoFilterHints[k - 1])}, false, frame.View);
    }
    step = 20;
    // Emptied before the rebuild, so a failure on the way leaves no rows rather than those of the
    // other panel.
    g.StrucPanelList.clear();
    std::vector<TStructure*> listed;
    for (const auto& sample : g.StrucCatalogue->Items()) {
        const TStrucDef* sd = sample ? sample->GetDefinition() : nullptr;
        if (!sd || !ecoFilterAccepts(g.BuildFilter, sd->SubKind)) continue;
        // This call decides whether a type is listed. The rows later ask again with false for the
        // number shown, so a listed type may still have none left.
        if (player.GetStrucAvailable(*sd, true) <= 0) continue;
        // A plain pointer to a sample the catalogue owns; it must not be used after the catalogue
        // drops that sample.
        listed.push_back(sample.get());
    }
    g.StrucPanelList.assign(listed.begin(), listed.end());
    // A selection left from the other panel is a real structure, not a sample, so it is not found
    // here and the first sample replaces it. The search compares addresses and does not read the
    // old selection.
    if (listed.empty())
        g.ClearSelStructure();
    else if (std::find(listed.begin(), listed.end(), g.GetSelStructure()) == listed.end())
        g.SetSelStructure(listed.front());
    step = 30;
    if (StepPoint(ecoBuildWhere, *def, 0, x, y))
        element->AddText(Localize("strStructureListTitle"), "0", x - 30, y, ThingOpaqueWhite, false,
                         ThingOpaqueBlack, 0, 100, false);
    if (StepPoint(ecoBuildWhere, *def, 13, x, y))
        ecoPicture(*element, "BuildingMode_Anim.png", x, y);
    def->ItemCount = static_cast<int32_t>(listed.size());
    TEntryPoints at;
    at.Status = StepPoint(ecoBuildWhere, *def, 1, at.StatusX, at.StatusY);
    at.Frame = StepPoint(ecoBuildWhere, *def, 12, at.FrameX, at.FrameY);
    int32_t countX = 0, countY = 0;
    const bool count = StepPoint(ecoBuildWhere, *def, 18, countX, countY);
    const int32_t nameWidth = def->GetParam(2, false);
    const int32_t backWidth = GetImageWidth(ecoNameBack);
    const int32_t econUID = ScreenUID(fnEconWin);
    // Samples are pictured in the city style of the player's capital. Style 0 is used when the
    // capital's region cannot be found.
    int32_t capitalStyle = 0;
    if (const TRegionCmn* capital =
            g.RegionCmns ? g.RegionCmns->Get(player.GetCapitalRegion()) : nullptr)
        capitalStyle = capital->CityStyle;
    const int32_t first = std::max(0, def->ScrollPos);
    step = 40;
    // The file's capacity: the recruits' list writes its own visible count
    // into Capacity while the military lever shows it.
    for (int32_t j = 0; j < def->FileCapacity && first + j < def->ItemCount; ++j) {
        const int32_t n = first + j;
        // The coordinates are checked here as well because FileCapacity, unlike the panel's
        // Capacity, is not set from their count.
        if (n >= g.PanelRowUIDs.Count() || j >= element->ElementCoords.Count()) {
            LogThingOnce({ecoBuildWhere, "Front end", def->Name, "has no entry", n, "rows skipped"},
                         lsError);
            break;
        }
        TStructure& sample = *listed[static_cast<size_t>(n)];
        TStrucDef& sd = *sample.GetDefinition();
        const TCoo* place = element->ElementCoords.Get(j);
        const int32_t uid = g.PanelRowUIDs[n];
        TAssets cost;
        player.GetStrucBuildCost(sd, -1, cost, true);
        // The player's colour marks what the balance can pay for; grey marks what it cannot.
        const uint32_t tint = player.CanAffordFromBalance(cost) ? player.GetColor() : ecoGrey;
        TGameElt* entry = AddGME(frame.Things, element->X + place->X, element->Y + place->Y, uid,
                                 255, 255, 255, 255, true, -1, econUID, element->Z + 2, econUID,
                                 225, "Unit_Back.png", "{StructEco}", element->GetUID(), -1);
        entry->Color = tint;
        ecoPicture(*entry, sample.GetBitmapName(capitalStyle), 0, 0, uid);
        const int32_t left = player.GetStrucAvailable(sd, false);
        if (count) {
            ecoPicture(*entry, StepStrParam(ecoBuildWhere, *def, 6), countX, countY);
            const std::string text = left >= ecoUnlimited ? "--" : std::to_string(left);
            entry->AddSimpleText(text, ecoFont, ecoCentred(countX, GetImageWidth(ecoPlate), text),
                                 countY, ThingOpaqueBlack);
        }
        if (at.Status) {
            TSlaveThing* plate = ecoPicture(*entry, StepStrParam(ecoBuildWhere, *def, 1),
                                            at.StatusX, at.StatusY, uid);
            // A listed type with none left keeps its row, and its name plate turns red.
            if (left < 1) plate->Color = ecoRed;
            const std::string& fitted = sd.GetShortName(ecoFont, nameWidth);
            entry->AddSimpleText(fitted, ecoFont, ecoCentred(at.StatusX, backWidth, fitted),
                                 at.StatusY, ThingOpaqueBlack);
        }
        if (&sample == g.GetSelStructure() && at.Frame)
            ecoPicture(*entry, StepStrParam(ecoBuildWhere, *def, 0), at.FrameX, at.FrameY);
        if (g.MouseOverUID != uid) continue;
        step = 50;
        g.SetSelStructure(&sample);
        ShowToolTip(frame.Things, ecoBuildHint(player, sd), false, frame.View);
        // The table is built inside the hover branch because its constructor draws the title at
        // once.
        TClassTable table(*element, *def, ecoBuildWhere);
        table.row(0, "--", ThingOpaqueBlack, "");
        table.row(1, std::to_string(sd.Peasants), ThingOpaqueBlack, "");
        table.row(2, std::to_string(sd.Workers), ThingOpaqueBlack, "");
        table.row(3, std::to_string(sd.MiddleClass), ThingOpaqueBlack, "");
        table.row(4, "--", ThingOpaqueBlack, "");
        table.row(5, "--", ThingOpaqueBlack, "");
        // The first term is widened, so the whole chain adds in 64 bits. All six classes count,
        // also those whose rows show "--": 3 serviles, 10 peasants, 5 workers and 2 middle class
        // give 20.
        const int64_t needs = int64_t{sd.Serviles} + sd.Peasants + sd.Workers + sd.MiddleClass +
                              sd.UpperClass + sd.Aristocrats;
        // Drawn here rather than through sum(), which colours by whether a need is reached; a type
        // not yet built has no staff to compare.
        int32_t sx = 0, sy = 0;
        if (StepPoint(ecoBuildWhere, *def, 54, sx, sy))
            element->AddSimpleText(
                Localize("strSocClassUsageSummary") + " " + std::to_string(Saturate32(needs)),
                ecoFont, sx, sy, ThingOpaqueBlack);
        step = 40;
    }
}

// ---- Resource icons -------------------------------------------------------------

void resourcesBody(TExportFrame& frame, int32_t& step) {
    TGameSim& g = frame.Sim;
    if (!GameStates().IsEconomy() || !g.PlayerFaction || !g.RegionCmns) return;
    const TFrontEndDef* map = ScreenDef(fnMainMap);
    const TFrontEndDef* econ = ScreenDef(fnEconWin);
    if (!map || !econ) return;
    TPanelSlots& slots = PanelSlots();
    // Cleared before anything else can return, so no slot keeps the merchandise of an earlier
    // frame.
    std::fill(slots.ResourceMercs.begin(), slots.ResourceMercs.end(), -1);
    const TMerchandises* mercs = GameDB().Merchandises.get();
    if (!mercs) return;
    step = 10;
    int32_t rx = 0, ry = 0;
    // Without the point both radii are zero, and a region's icons all land on its centre.
    if (!StepPoint(ecoResWhere, *econ, 11, rx, ry)) rx = ry = 0;
    TFaction& player = *g.PlayerFaction;
    const int32_t mapUID = ScreenUID(fnMainMap);
    // Slot i pairs a UID with a merchandise, so the shorter of the two lists sets the limit.
    const int32_t icons =
        std::min(slots.ResourceUIDs.Count(), static_cast<int32_t>(slots.ResourceMercs.size()));
    // Runs on across regions, unlike j below, which starts again at 0 for each one.
    int32_t i = 0;
    step = 20;
    for (const int32_t region : g.VisibleRegions) {
        if (i >= icons) break;
        const TRegionCmn* rc = g.RegionCmns->Get(region);
        if (!rc || !player.IsRegionExplored(region)) continue;
        int32_t cx = 0, cy = 0;
        // The centre is asked for once per region, and not at all if the region has no icon to
        // show.
        bool centred = false;
        // The discovered sites: what the region holds of each merchandise,
        // less what its structures already work.
        const TDoubleList& sites = rc->DiscoveredSites;
        // k walks the sites and j counts the icons placed, so a skipped site leaves no gap in the
        // ring. Seven is the most that ResourceIconPlace can set apart: one in the centre and six
        // around it.
        for (int32_t k = 0, j = 0; k < sites.Count() && j < 7 && i < icons; ++k) {
            const int32_t merc = sites.Keys.Items(k);
            const int32_t level = g.RegionCmns->GetResourceLevel(region, merc);
            const TMerchandise* m = mercs->At(merc);
            if (level <= 0 || !m) continue;
            if (!centred) {
                g.GetCoo(&player, region, 13, cx, cy);
                centred = true;
            }
            int32_t x = 0, y = 0;
            ResourceIconPlace(j++, cx, cy, rx, ry, x, y);
            const int32_t uid = slots.ResourceUIDs[i];
            TGameElt* icon = AddGME(frame.Things, x, y, uid, 255, 255, 255, 255, true, -1, mapUID,
                                    map->Z + 1, region, 225, m->ImageSmall, "{Resource}", -1, -1);
            // The level becomes part of the picture name: level 3 gives "cadran_03".
            icon->AddBitmap("cadran_0" + std::to_string(level), 0, 0, false, -1, false, 100, false,
                            -1);
            slots.ResourceMercs[static_cast<size_t>(i)] = merc;
            ++i;
            // The click is cleared once acted on, so it does not open the ministry again on the
            // next frame.
            if (g.LastClickedUID == uid && uid != -1) {
                GameStates().SetMinistryIndus(true);
                g.LastClickedUID = -1;
            }
        }
    }
    step = 30;
    const int32_t hovered = slots.ResourceUIDs.IndexOf(g.MouseOverUID);
    // UIDs from i upwards were given to no icon in this pass, and their merchandise is still -1.
    if (hovered < 0 || hovered >= i) return;
    const int32_t merc = slots.ResourceMercs[static_cast<size_t>(hovered)];
    ShowToolTip(frame.Things,
                {MerchandiseName(merc) + ": @" +
                 std::to_string(g.RegionCmns->GetResourceLevel(g.CurRegion, merc))},
                false, frame.View);
}

}  // namespace

// Icon 0 sits in the centre, the others 60 degrees apart on an ellipse, starting at the right.
// With both radii 20, j = 1 is at (cx + 20, cy) and j = 2 at (cx + 10, cy - 17). j = 7 would
// complete the circle and cover j = 1.
void ResourceIconPlace(int32_t j, int32_t cx, int32_t cy, int32_t rx, int32_t ry, int32_t& x,
                       int32_t& y) {
    x = cx;
    y = cy;
    if (j <= 0) return;
    const double angle = (j - 1) * 60.0 * 3.14159265358979323846 / 180.0;
    x = cx + RoundHalfEven(std::cos(angle) * rx);
    y = cy - RoundHalfEven(std::sin(angle) * ry);
}

// Gives the progress in tenths as two digits, "00" to "10". With 30 days to build and 12 left, 18
// are done, which is 60 percent and so "06". The percentage is rounded but the tenths are cut, so
// 97 percent is still "09". A build time of zero or less gives "00".
std::string BuildProgressDigits(int32_t buildDays, int32_t daysLeft) {
    int32_t tenths = 0;
    if (buildDays > 0) {
        const int64_t done = int64_t{buildDays} - daysLeft;
        tenths = RoundHalfEven(done * 100, int64_t{buildDays}) / 10;
    }
    // More days left than the build time would give a negative value and negative days left one
    // above 10; both are brought back into the range of the picture names.
    tenths = std::clamp(tenths, 0, 10);
    return (tenths < 10 ? "0" : "") + std::to_string(tenths);
}

// Hides structures from the opposite side of the selected one: with a countryside structure
// selected, one that stands just in the city fails. A type marked for both places or for neither
// always passes, and so does everything when nothing is selected.
bool PassesPlacement(const TStrucDef& shown, const TStrucDef* selected) {
    if (shown.InCityScape == shown.InCountrySide || !selected) return true;
    if (shown.InCityScape && selected->InCountrySide) return false;
    if (shown.InCountrySide && selected->InCityScape) return false;
    return true;
}

// Gives for example "@5 A, @3 B". Zero amounts and merchandise without a name are left out, and
// the comma depends on text already written, so a skipped first entry leaves no stray separator.
// An empty list gives an empty string.
std::string MerchListToText(const TDoubleList& list) {
    std::string out;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const int32_t amount = list.Values.Items(i);
        const std::string name = MerchandiseName(list.Keys.Items(i));
        if (amount == 0 || name.empty()) continue;
        if (!out.empty()) out += ", ";
        out += "@" + std::to_string(amount) + " " + name;
    }
    return out;
}

// The result is true even when the body returned early, so it does not tell a caller whether
// anything was drawn.
bool ExportEconomicPanel(TExportFrame& frame) {
    int32_t step = 0;
    GuardedOnce(ecoPanelWhere, ecoState().PanelFailure, step, [&] { panelBody(frame, step); });
    return true;
}

void ExportBuildList(TExportFrame& frame) {
    int32_t step = 0;
    GuardedOnce(ecoBuildWhere, ecoState().BuildFailure, step, [&] { buildBody(frame, step); });
}

void ExportResources(TExportFrame& frame) {
    int32_t step = 0;
    GuardedOnce(ecoResWhere, ecoState().ResourceFailure, step, [&] { resourcesBody(frame, step); });
    // Called outside the guard above, so the panel is still drawn when the resource body stops
    // early. Whoever calls this function gets the economic panel with it and need not call that
    // separately.
    ExportEconomicPanel(frame);
}

}  // namespace TGameSimExport
