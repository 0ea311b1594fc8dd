// The ledger's forces list: the player's units or stacks, one entry a row
// of three lines, with a column of filter buttons, sortable columns (each
// text sits on a hover zone carrying its column's UID), paging through the
// screen's scroll position and a switch to the other view.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "export/UExportLedgerPages.h"
#include "export/UExportSteps.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "game/UGameSimLedgerPages.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"
#include "shell/UGameSimDisplay.h"
#include "shell/URenderer.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "world/URegionDef.h"

namespace TGameSimExport {
namespace {

constexpr const char* elfWhere = "TGameSim.ExportLedger - Page0";
constexpr uint32_t elfGrey = MakeColor(192, 192, 192, 110);
// The hover zone under every column text.
constexpr const char* elfZone = "StringSupport80x15";

// The unit family behind each filter button, by button position. Positions are what the tabs and
// the built filter hold; only BuildUnitList and the picture and name lookups get the code.
// Position 3, for example, stands for code 12. The length must match the 24 filters elfForces sets
// for the unit view, since it indexes this array without a further check.
constexpr std::array<int32_t, 24> elfUnitFilterCodes = {
    0, 198, 11, 12, 23, 31, 33, 34, 42, 52, 61, 62, 63, 64, 72, 73, 74, 75, 76, 91, 92, 93, 94, 95};
struct TGroupFilterLook {
    const char* Picture;
    const char* Name;
};
// Position i here goes with filter code 501 + i in elfForces, so the last entry, position 10, goes
// with 511. Reordering the entries would put a picture and name on another code.
constexpr std::array<TGroupFilterLook, 11> elfGroupFilters = {{
    {"symbol_GLLandForces.png", "strFilLand"},
    {"symbol_GLNavalForces.png", "strFilNaval"},
    {"symbol_GLLowSupply.png", "strFilLowSupply"},
    {"symbol_GLLowAmmo.png", "strFilLowAmmo"},
    {"symbol_GLLowHealth.png", "strFilLowHealth"},
    {"symbol_GLLowCohesion.png", "strFilLowCohesion"},
    {"symbol_GLCPPenalty.png", "strFilCPPenalty"},
    {"symbol_GLInCommandChain.png", "strFilInCommandChain"},
    {"symbol_GLIndependent.png", "strFilIndependent"},
    {"symbol_GLUnFixed.png", "strFilUnfixed"},
    {"symbol_GLFixed.png", "strFilFixed"},
}};
// Title keys of the stack view's columns, by column number. The unit view needs no such table, as
// elfColumnName forms its keys from the number itself.
constexpr std::array<const char*, 9> elfGroupColumns = {
    "strSortColumn0", "strSortColumn1", "strSortColumnGL2", "strSortColumn3",  "strSortColumn5",
    "strSortColumn7", "strSortColumn8", "strSortColumnGL7", "strSortColumnGL8"};

// What differs between the two views.
struct TForcesView {
    bool Units;
    int32_t Columns, Filters;
    // These refer to the UID runs of the game object and are not copies, so a view may not outlive
    // it; elfForces makes a new one on each call.
    const TSysUIDRun& ColumnUIDs;
    const TSysUIDRun& FilterUIDs;
    // Taken from the ledger tabs as they stand and not yet checked against Columns and Filters.
    // elfForces brings both into range before it uses them.
    int32_t SortAsked, FilterAsked;
};

// A column outside the view gives an empty text, which also keeps the index inside
// elfGroupColumns. Column 3 of the unit view gives the text of "strSortColumn3".
std::string elfColumnName(const TForcesView& v, int32_t col) {
    if (col < 0 || col >= v.Columns) return std::string();
    return Localize(v.Units ? "strSortColumn" + std::to_string(col)
                            : elfGroupColumns[static_cast<size_t>(col)]);
}

// Places read from the screen's definition, named after their point numbers. Point 18 is the step
// from one line of an entry to the next, and in the filter column from one button to the next; 19
// to 21 are offsets within a line, 22 is the entry's picture, and 24 and 25 place the filter
// buttons and their frames.
struct TForcesPlaces {
    int32_t v18x = 0, v18y = 0, v19x = 0, v19y = 0, v20x = 0, v20y = 0, v21x = 0, v21y = 0;
    int32_t v22x = 0, v22y = 0, v24x = 0, v24y = 0, v25x = 0, v25y = 0;
};

// A text on its column's hover zone (none for a column of -1).
void elfText(TThing& thing, const TForcesView& v, const std::string& text, int32_t x, int32_t y,
             int32_t col, uint32_t color = ThingOpaqueBlack, bool shadow = false) {
    // The zone carries the column's UID, by which the end of elfForces finds the column under the
    // mouse.
    if (col >= 0) thing.AddBitmap(elfZone, x, y, true, v.ColumnUIDs[col], false, 100, false, -1);
    thing.AddText(text, "0", x, y, color, shadow, ThingOpaqueBlack, 0, 100, false);
}

// A region without a definition gives an empty text. elfUnitRow passes -1 for a unit that is in no
// stack.
std::string elfRegionName(int32_t region) {
    const TRegionDef* def = RegionDefs().At(region);
    return def ? def->Name : std::string();
}

// Maps a pulse of 0 to 100 percent onto an alpha of 100 to 255, so a pulsing thing never fades out
// fully and the value fits the byte the callers cast it to. A pulse of 50 gives 50 * 155 / 100 +
// 100 = 177.
int32_t elfPulseAlpha(int32_t frame) {
    return PulsePercent(frame, 25) * 155 / 100 + 100;
}

void elfBackground(TThing& thing, const TFrontEndDef& def, const TFaction& player, bool tinted,
                   int32_t x, int32_t y) {
    const TFactionDef* d = player.GetDefinition();
    uint32_t color = elfGrey;
    // Keeps the lower three bytes of the faction's colour and puts an alpha of 110 in the top
    // byte, so the definition's own alpha has no effect. Without a definition the box stays grey.
    if (tinted && d) color = (d->Color & 0x00FFFFFFu) | (uint32_t{110} << 24);
    if (TSlaveThing* s =
            thing.AddBitmap(def.GetStrParam(10), x - 3, y - 3, false, -1, false, 100, false, -1))
        s->Color = color;
}

// Draws one entry of the unit view on three lines. The flag L decides between a leader's texts
// (rank, seniority, ratings) and a unit's (elements, health, cohesion, supply). The filter passed
// in is the one the list was built with, as a position and not a family code. Each text names the
// sort column it belongs to.
void elfUnitRow(TExportFrame& frame, TThing& thing, const TFrontEndDef& def, const TForcesView& v,
                const TForcesPlaces& p, const TFaction& player, TUnit& u, int32_t builtFilter,
                int32_t x, int32_t y) {
    const int32_t pulse = elfPulseAlpha(frame.View.FrameCount);
    TSubUnit* first = u.Count() > 0 ? u.Get(0) : nullptr;
    TSubUnit* leader = u.GetLeader();
    // An entry reads as a leader when the unit is a lone leader, or when the list was built with
    // filter position 0 and the unit has a leader. With no filter (-1) a led unit that is not a
    // lone leader still reads as a unit.
    const bool L = u.IsLoneLeader() || (builtFilter == 0 && leader);
    elfBackground(thing, def, player, leader != nullptr, x, y);
    thing.AddBitmap("BR-OTANBackAllTransp.bmp", x + p.v22x, y + p.v22y, true, u.UID, false, 100,
                    false, -1);
    const TUnitDef* unitDef = u.GetUnitDef();
    // The definition's own picture comes first, then the symbol of the first element. A unit with
    // neither keeps just the back added above, which carries its UID too.
    if (unitDef && !unitDef->Bitmap.empty()) {
        thing.AddBitmap(unitDef->Bitmap, x + p.v22x, y + p.v22y, true, u.UID, false, 100, false,
                        -1);
    } else if (first) {
        // The symbol pulses while the first element can be promoted; otherwise its colour is left
        // alone.
        if (TSlaveThing* s = thing.AddBitmap(first->GetSymbolImage(), x + p.v22x, y + p.v22y, true,
                                             u.UID, false, 100, false, -1);
            s && first->CanBePromoted())
            s->Color = MakeColor(255, 255, 255, static_cast<uint8_t>(pulse));
    }
    std::string name = u.GetName();
    // The leader's name replaces the unit's under filter positions 0 to 2 only. With no filter
    // (-1) even a lone leader is listed under the unit's name.
    if (L && leader && builtFilter >= 0 && builtFilter < 3) name = leader->GetName();
    if (L) {
        const uint32_t color = leader && leader->CanBePromoted()
                                   ? MakeColor(255, 0, 0, static_cast<uint8_t>(pulse))
                                   : ThingOpaqueWhite;
        elfText(thing, v, name, x, y, 1, color, true);
    } else {
        elfText(thing, v, name, x, y, 1);
    }
    // L can come from IsLoneLeader alone, so the leader is tested for null here and below, and the
    // rank falls back to 0.
    const int32_t grade = leader ? leader->GetLeaderRank() : 0;
    // A name that reaches the offset of point 19 would run into the next text, so that text moves
    // to point 20. With an offset of 120, a name 130 wide moves it and one 100 wide does not.
    const bool longName = GetTextWidth(name, "0") >= p.v19x;
    const int32_t fx = longName ? p.v20x : p.v19x, fy = longName ? p.v20y : p.v19y;
    if (L) {
        elfText(thing, v, Localize("strLeaderRank") + " " + std::to_string(grade), x + fx, y + fy,
                9);
    } else {
        elfText(thing, v,
                Localize(u.Count() > 1 ? "strElements" : "strElement") + " " +
                    std::to_string(u.Count()),
                x + fx, y + fy, 2);
        // Health stands at point 20, which a long name has already given to the element count, so
        // it is left out then.
        if (!longName) {
            std::string health =
                Localize("strHealth") + " " + std::to_string(u.GetTotalHits(false));
            // The maximum follows the hits only for a unit with no combined elements.
            if (u.GetCombinedCount() == 0) health += "/" + std::to_string(u.GetDefMaxHits());
            elfText(thing, v, health, x + p.v20x, y + p.v20y, 3);
        }
    }
    // Each further line starts one step of point 18 from the line before: the second at x + v18x,
    // the third at x + 2 * v18x, and likewise for y.
    const int32_t x2 = x + p.v18x, y2 = y + p.v18y;
    const TGroup* group = u.GetGroup();
    elfText(thing, v, elfRegionName(group ? group->StartSubSpace : -1), x2, y2, 0);
    elfText(thing, v, L ? Localize("strLeader") : ModelTypeToText(u.GetModelType()), x2 + p.v19x,
            y2 + p.v19y, 4);
    if (L)
        elfText(
            thing, v,
            Localize("strSeniority") + " " + std::to_string(leader ? leader->GetSeniority() : 0),
            x2 + p.v20x, y2 + p.v20y, 9);
    else  // column 14 has no UID: the cohesion text has no zone
        elfText(thing, v, Localize("strCohesion") + ": " + std::to_string(u.GetAverageCohesion()),
                x2 + p.v20x, y2 + p.v20y, -1);
    const int32_t x3 = x2 + p.v18x, y3 = y2 + p.v18y;
    // A leader's entry ends with the three ratings and returns. One marked as a leader but without
    // a leader object goes on to the supply texts instead.
    if (L && leader) {
        elfText(thing, v, Localize("strStrategic") + " " + std::to_string(leader->Strategic()), x3,
                y3, 10);
        elfText(thing, v, Localize("strOffensive") + " " + std::to_string(leader->Offensive()),
                x3 + p.v19x, y3 + p.v19y, 11);
        elfText(thing, v, Localize("strDefensive") + " " + std::to_string(leader->Defensive()),
                x3 + p.v20x, y3 + p.v20y, 12);
        return;
    }
    // Stocks and storage room are summed over the elements in 64 bits, so that the totals cannot
    // overflow. A unit without elements shows 0/0.
    int64_t supply = 0, supplyRoom = 0, ammo = 0, ammoRoom = 0;
    for (int32_t e = 0; e < u.Count(); ++e) {
        const TSubUnit* s = u.Get(e);
        supply += s->Supply;
        supplyRoom += s->SupplyStore();
        ammo += s->Ammo;
        ammoRoom += s->AmmoStore();
    }
    elfText(
        thing, v,
        Localize("strGenSupply") + " " + std::to_string(supply) + "/" + std::to_string(supplyRoom),
        x3, y3, 7);
    // This text and the next take only the x of their points, so supply, ammunition and strength
    // stand at one height.
    elfText(thing, v,
            Localize("strAmmoSupply") + " " + std::to_string(ammo) + "/" + std::to_string(ammoRoom),
            x3 + p.v19x, y3, 8);
    elfText(thing, v,
            Localize("strCbtStrength") + " " + std::to_string(RoundHalfEven(u.CalcPower())),
            x3 + p.v21x, y3, 5);
}

// Draws one entry of the stack view on three lines, with the same places as elfUnitRow. The column
// handed to elfText is the one the value sorts by and does not follow the order on screen: health
// is column 3 and the cohesion beside it column 7.
void elfGroupRow(TExportFrame& frame, TThing& thing, const TFrontEndDef& def, const TForcesView& v,
                 const TForcesPlaces& p, const TFaction& player, TGroup& g, int32_t x, int32_t y) {
    // The player's colour marks an activated stack; others get the grey box.
    elfBackground(thing, def, player, g.IsActivated(), x, y);
    // A stack without units has no unit to stand for it: no picture.
    if (TUnit* firstUnit = g.Count() > 0 ? g.Get(0) : nullptr) {
        // The picture carries the UID of the first unit and not of the stack, so the mouse picks
        // that unit here.
        thing.AddBitmap("BR-OTANBackAllTransp.bmp", x + p.v22x, y + p.v22y, true, firstUnit->UID,
                        false, 100, false, -1);
        if (firstUnit->Count() > 0)
            thing.AddBitmap(firstUnit->Get(0)->GetSymbolImage(), x + p.v22x, y + p.v22y, true,
                            firstUnit->UID, false, 100, false, -1);
    }
    // The leader's three ratings follow his name in the order strategic, offensive, defensive,
    // such as "4-2-1".
    if (TSubUnit* leader = g.GetLeader()) {
        elfText(thing, v,
                g.GetName() + " (" + leader->GetName() + " " + std::to_string(leader->Strategic()) +
                    "-" + std::to_string(leader->Offensive()) + "-" +
                    std::to_string(leader->Defensive()) + ")",
                x, y, 1, ThingOpaqueWhite, true);
    } else {
        elfText(thing, v, g.GetName(), x, y, 1);
    }
    if (const int32_t penalty = g.GetCmdPenalty(); penalty > 0) {
        // Green and blue swing together from 0 to 255 while red stays full, so the text pulses
        // between red and white. A pulse of 50 percent gives 127.
        const auto gb = static_cast<uint8_t>(PulsePercent(frame.View.FrameCount, 50) * 255 / 100);
        elfText(thing, v, std::to_string(penalty) + "%", x + p.v21x, y + p.v21y, 8,
                MakeColor(255, gb, gb, 255));
    }
    const int32_t x2 = x + p.v18x, y2 = y + p.v18y;
    elfText(thing, v, elfRegionName(g.StartSubSpace), x2, y2, 0);
    elfText(thing, v, Localize("strHealth") + " " + std::to_string(g.GetHitsPercent(false)) + "%",
            x2 + p.v21x, y2 + p.v21y, 3);
    elfText(thing, v, Localize("strCohesion") + " " + std::to_string(g.GetCohesionPercent()) + "%",
            x2 + p.v19x, y2 + p.v19y, 7);
    const int32_t x3 = x2 + p.v18x, y3 = y2 + p.v18y;
    elfText(thing, v,
            std::to_string(g.Count()) + " " + Localize(g.Count() > 1 ? "strUnits" : "strUnit"), x3,
            y3, 2);
    elfText(thing, v, Localize("strCbtStrength") + " " + std::to_string(g.GetPower()), x3 + p.v19x,
            y3 + p.v19y, 4);
    elfText(thing, v, Localize("strSupply") + " " + std::to_string(g.GetSupplyPercent(0)) + "%",
            x3 + p.v21x, y3 + p.v21y, 5);
}

// A fixed entry of another nationality is never listed: taken out every
// frame, so that one fixed after the list was built goes too.
bool elfForeignFixed(const TUnit& u, const std::string& tag) {
    // A unit without a definition cannot be compared and stays in the list.
    const TUnitDef* d = u.GetUnitDef();
    return u.IsFixed() && d && d->NationTag != tag;
}
bool elfForeignFixed(TGroup& g, const std::string& tag) {
    // The stack's nation is looked up only when the stack is fixed; one that is not fixed, or has
    // no nation definition, stays listed.
    const TFactionDef* d = g.IsFixed() ? g.GetNationDef() : nullptr;
    return d && d->FactionTag != tag;
}

// Draws either view. It brings the asked column and filter into range, has the faction build the
// list when needed, removes foreign fixed entries and only then counts and clamps the scroll
// position. After that come the filter buttons, the header, the visible rows and at most one
// tooltip for a column or entry. Without a player faction only the title appears.
void elfForces(TExportFrame& frame, TThing& thing, TFrontEndDef& def, bool units) {
    TGameSim& sim = frame.Sim;
    LedgerTitle(thing, def, units ? "strUnitListTitle" : "strForcesListTitle", "2");
    TFaction* player = sim.PlayerFaction;
    if (!player) return;
    // Tabs 0 and 1 hold the unit view's column and filter, 2 and 3 the stack view's, so each view
    // keeps its own choice. The counts must match the tables above.
    const TForcesView v{units,
                        units ? 14 : 9,
                        units ? 24 : 11,
                        units ? sim.LedgerRowAUIDs : sim.LedgerRowCUIDs,
                        units ? sim.LedgerRowBUIDs : sim.LedgerRowDUIDs,
                        sim.LedgerTabs[units ? 0 : 2],
                        sim.LedgerTabs[units ? 1 : 3]};
    // A column or filter the view does not have asks for the first column
    // or no filter.
    const int32_t sort = v.SortAsked >= 0 && v.SortAsked < v.Columns ? v.SortAsked : 0;
    const int32_t filter = v.FilterAsked >= 0 && v.FilterAsked < v.Filters ? v.FilterAsked : -1;
    TLedgerPages& pages = LedgerPages();
    // References into the state LedgerPages keeps, so the writes below last into the next frame
    // and tell it what the list was built for.
    int32_t& builtSort = units ? pages.UnitListSortColumn : pages.GroupListSortColumn;
    int32_t& builtFilter = units ? pages.UnitListFilter : pages.GroupListFilter;
    int32_t& remembered = sim.ForcesListScroll[units ? 1 : 0];
    const std::string& tag = player->GetTag();
    const bool empty = units ? player->UnitList.empty() : player->GroupList.empty();
    // The list is built again only when the column or filter changed or when it is empty. An empty
    // result is therefore tried again in each frame, and units that appear later still get in.
    if (empty || builtSort != sort || builtFilter != filter) {
        if (units)
            player->BuildUnitList(
                sort, filter < 0 ? -1 : elfUnitFilterCodes[static_cast<size_t>(filter)]);
        else
            player->BuildGroupList(sort, filter < 0 ? -1 : 501 + filter);
        builtSort = sort;
        builtFilter = filter;
        // A scroll position of the old order means nothing in the new one, so both the screen's
        // and the remembered one start over.
        def.SetScrollPos(0);
        remembered = 0;
    }
    // This must come before the count: the row loop below dereferences the entries without a null
    // test and relies on empty ones being gone.
    if (units)
        std::erase_if(player->UnitList,
                      [&](const TUnit* u) { return !u || elfForeignFixed(*u, tag); });
    else
        std::erase_if(player->GroupList, [&](TGroup* g) { return !g || elfForeignFixed(*g, tag); });
    const int32_t count =
        static_cast<int32_t>(units ? player->UnitList.size() : player->GroupList.size());
    // The list can shrink under a scroll position, so it is held to the last entry: with 5 entries
    // a position of 9 becomes 4. An empty list gives 0.
    const int32_t s = std::clamp(def.ScrollPos, 0, std::max(0, count - 1));
    remembered = s;
    def.ItemCount = count;

    TForcesPlaces p;
    StepPoint(elfWhere, def, 18, p.v18x, p.v18y);
    StepPoint(elfWhere, def, 19, p.v19x, p.v19y);
    StepPoint(elfWhere, def, 20, p.v20x, p.v20y);
    StepPoint(elfWhere, def, 21, p.v21x, p.v21y);
    StepPoint(elfWhere, def, 22, p.v22x, p.v22y);
    // Without either point the filters and the view switch are left out, while the header and rows
    // are still drawn.
    const bool hasFilters = StepPoint(elfWhere, def, 24, p.v24x, p.v24y) &&
                            StepPoint(elfWhere, def, 25, p.v25x, p.v25y);
    const int32_t hovered = sim.MouseOverUID;
    if (hasFilters) {
        const std::string frameName = def.GetStrParam(11);
        const int32_t fx = p.v24x + p.v18x;
        for (int32_t i = 0; i < v.Filters; ++i) {
            const int32_t uid = v.FilterUIDs[i];
            // Buttons stand one step of point 18 apart: with point 24 at y 100 and a step of 30,
            // button 2 is at 160.
            const int32_t fy = p.v24y + i * p.v18y;
            const int32_t code = units ? elfUnitFilterCodes[static_cast<size_t>(i)] : 501 + i;
            // Frame and picture carry the same UID, so the mouse over either one counts as the
            // button.
            thing.AddBitmap(frameName, fx + p.v25x, fy + p.v25y, true, uid, false, 100, false, -1);
            thing.AddBitmap(units ? sim.GetFamilyImage(code)
                                  : std::string(elfGroupFilters[static_cast<size_t>(i)].Picture),
                            fx, fy, true, uid, false, 100, false, -1);
            // A button without a UID holds -1, which would match a hovered value of -1 and show
            // its hint.
            if (uid != -1 && hovered == uid) {
                const std::string name =
                    units ? FamilyToText(code)
                          : Localize(elfGroupFilters[static_cast<size_t>(i)].Name);
                ShowToolTip(frame.Things,
                            {ReplaceMarkers(Localize("strLedgerFilterHint"), {name}, "\xA4")},
                            false, frame.View);
            }
        }
        // The switch to the other view, below the filters.
        const int32_t n = v.Filters;
        // The UID belongs to the view being shown, while the hint below names the view it leads
        // to.
        const int32_t uid = sim.ForcesListBtnUIDs[units ? 0 : 1];
        const int32_t sy = units ? p.v24y + n * p.v18y + p.v25y - 2 : p.v24y + n * p.v18y - 2;
        thing.AddBitmap(frameName, fx + p.v25x, p.v24y + n * p.v18y + p.v25y, true, uid, false, 100,
                        false, -1);
        thing.AddBitmap(def.GetStrParam(12), fx + 6, sy, true, uid, false, 100, false, -1);
        if (uid != -1 && hovered == uid)
            ShowToolTip(frame.Things,
                        {Localize(units ? "strLedgerOpenGroupList" : "strLedgerOpenUnitList")},
                        false, frame.View);
    }

    // The last visible row: with 20 entries, s = 5 and a capacity of 8 this is min(19, 12) = 12.
    // An empty list gives -1, so no row is drawn and the header reads "1 -> 0".
    const int32_t e = std::min(count - 1, s + std::max(0, def.Capacity) - 1);
    TTextFormat header;
    InitTextFormat(header);
    header.VariousIndex = 11;
    header.Text =
        elfColumnName(v, builtSort) + " (" + std::to_string(s + 1) + " -> " + std::to_string(e + 1);
    // Leaves the total out of the header only in the unit view under language 4.
    if (!units || Settings().Language != 4) header.Text += "  /" + std::to_string(count);
    header.Text += ")";
    header.Font = "8";
    header.Color = LedgerDarkBrown;
    thing.AddFEETextByFormat(header);

    for (int32_t i = s; i <= e; ++i) {
        // Places are counted from the top of the visible part, entries from the start of the list,
        // hence i - s. When the places run out the loop stops, so the error is not raised for each
        // row left.
        const TCoo* coo = def.EltCoo.Get(i - s);
        if (!coo) {
            LogThingOnce({elfWhere, "No element place for row", i - s, "part skipped"}, lsError);
            break;
        }
        if (units) {
            TUnit* u = player->UnitList[static_cast<size_t>(i)];
            elfUnitRow(frame, thing, def, v, p, *player, *u, builtFilter, coo->X, coo->Y);
        } else {
            TGroup* g = player->GroupList[static_cast<size_t>(i)];
            elfGroupRow(frame, thing, def, v, p, *player, *g, coo->X, coo->Y);
        }
    }
    // Column zones are tested first, so a text's own zone wins over the general hint for an entry.
    // The column the list is sorted by says so instead of giving its name.
    if (const int32_t col = v.ColumnUIDs.IndexOf(hovered); col >= 0)
        ShowToolTip(frame.Things,
                    {col == builtSort ? Localize("strAlreadySorting") : elfColumnName(v, col)},
                    false, frame.View);
    else if (const TFrontEnd* fe = FrontEnd();
             hovered > 1000000 && fe && fe->HoverUID != -1 && fe->HoverUID == ScreenUID(fnLedger))
        ShowToolTip(frame.Things, {Localize("strLedgerUnitListFocus")}, false, frame.View);
}

}  // namespace

// The unit view; ExportLedger picks it for a sub-view of -100.
void ExportLedgerUnits(TExportFrame& frame, TThing& thing, TFrontEndDef& def) {
    elfForces(frame, thing, def, true);
}

// The stack view; ExportLedger picks it for a sub-view of 100.
void ExportLedgerGroups(TExportFrame& frame, TThing& thing, TFrontEndDef& def) {
    elfForces(frame, thing, def, false);
}

}  // namespace TGameSimExport
