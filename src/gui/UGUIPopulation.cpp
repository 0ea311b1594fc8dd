/*
 * Fills the population page for the player's faction: a sortable, scrolling table of regions, a
 * strip of reforms, six charts and a table of class needs. Opening, filtering, scrolling and
 * sorting all end in UpdatePopulation, which rebuilds the four parts from the simulation. The
 * table goes first, and when it fails the other parts are skipped. PopList is built anew each
 * time, while the sort column, scroll position and first reform last from one update to the next.
 * Texts reach the widgets mainly through data-set entries, and tags carry column and reform
 * numbers back to the click handlers.
 */
#include "gui/UGUIPopulation.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UEthnics.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UReligions.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIMultiChoiceWin.h"
#include "gui/UGUIOptionPages.h"
#include "shell/UThingState.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbStringGrid.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

constexpr const char* popForm = "GUIPopulation";
constexpr const char* popWhere = "TGUIPopulation.UpdatePopulation";
constexpr TGUIControlNames popName{popForm};

// The kinds of region the three filters stand for.
enum : uint32_t { popNational = 1, popColonial = 2, popOther = 4 };

constexpr uint32_t popGreen = MakeColor(0, 128, 0, 255);
constexpr uint32_t popRed = MakeColor(255, 0, 0, 255);
constexpr uint32_t popGrey = MakeColor(128, 128, 128, 255);
// Serviles, peasants, workers, middle class, upper class, aristocrats.
constexpr std::array<uint32_t, 6> popClassColours = {
    MakeColor(74, 47, 30, 255),    MakeColor(0, 92, 0, 255),     MakeColor(255, 0, 0, 255),
    MakeColor(230, 230, 230, 255), MakeColor(213, 172, 99, 255), MakeColor(0, 0, 255, 255)};
// In the same order as popClassColours, the class index given to GetAvgSocialPerc and the class
// index of ClassNeeds. Reordering one of them alone would put names and colours to the wrong
// figures.
constexpr std::array<const char*, 6> popClassKeys = {
    "strServiles", "strPeasants", "strWorkers", "strMiddle", "strUpper", "strAristocrats"};

// How a column sorts.
enum class TPopKey : uint8_t { Int, Real, Text };
// Less asks this first and then reads the matching key: popTextKey for Text, GrowthRate for Real,
// popIntKey for the rest. A new column whose key is not an integer needs a case here as well as in
// its key function.
TPopKey popKeyKind(int32_t column) {
    switch (column) {
        case 1:
        case 7:
        case 27:
        case 28:
        case 29:
            return TPopKey::Text;
        case 10:
            return TPopKey::Real;
        default:
            return TPopKey::Int;
    }
}

// The integer behind a column, used both to sort and, through Cell, as the text of the plain
// number columns. A column without a case gives 0 for every row, so sorting by it would leave the
// order unchanged.
int32_t popIntKey(const TGuiPopItem& r, int32_t column) {
    switch (column) {
        case 2:
            return r.Loyalty;
        case 3:
            return r.Control;
        case 4:
            return r.Contentment;
        case 5:
            return r.Behavior;
        case 6:
            return r.Militancy;
        case 8:
            return r.Development;
        case 9:
            return r.ColStatus;
        case 11:
            return r.Education;
        case 12:
            return r.Population;
        case 13:
            return r.Serviles;
        case 14:
            return r.Peasants;
        case 15:
            return r.Workers;
        case 16:
            return r.MiddleClass;
        case 17:
            return r.UpperClass;
        case 18:
            return r.Aristocrats;
        case 19:
            return r.CityLevel;
        case 20:
            return r.HarborLevel;
        case 21:
            return r.DepotLevel;
        case 22:
            return r.TransportLvl;
        case 23:
            return r.SubKind1Count;
        case 24:
            return r.SubKind2Count;
        case 25:
            return r.SubKind3Count;
        case 26:
            return r.StateReligionShare;
        default:
            return 0;
    }
}

// Columns 27 to 29 sort by the name alone; the share shown beside it plays no part. The default
// serves column 1. The reference points into the row, so it must not outlive it.
const std::string& popTextKey(const TGuiPopItem& r, int32_t column) {
    switch (column) {
        case 7:
            return r.RevoltRiskText;
        case 27:
            return r.ReligionName;
        case 28:
            return r.EthnicName;
        case 29:
            return r.Ethnic2Name;
        default:
            return r.Name;
    }
}

// "%2.2f" without the locale.
std::string popReal2(double v) {
    // to_chars always writes a point as decimal sign, so 1.5 gives "1.50" on any system. A number
    // too long for the buffer comes back as an error and shows as "0.00".
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    return res.ec == std::errc() ? std::string(buf, res.ptr) : std::string("0.00");
}

// "%4.0f" of a whole number: right-aligned on four places.
std::string popPad4(int64_t v) {
    // 42 becomes two spaces and "42", while 12345 is already longer than four places and stays
    // whole.
    std::string s = std::to_string(v);
    if (s.size() < 4) s.insert(0, 4 - s.size(), ' ');
    return s;
}

// A negative share marks a row without such a group and shows "--"; a share of 0 is still printed
// with its name.
std::string popShareCell(const std::string& name, int32_t share) {
    return share < 0 ? std::string("--") : name + "\xA7" + std::to_string(share) + "%";
}

// Level 0 prints as "0"; only a missing structure, held as -1, prints as "--".
std::string popLevelCell(int32_t level) {
    return level < 0 ? std::string("--") : std::to_string(level);
}

// The hint key of a row's colonial status (max(-1, status) + 1): wild and
// unclaimed both fold to 0 there, which reads as unclaimed; vassals and the
// statuses past dominion have no key.
const char* popColStatusHint(int32_t colStatus) {
    switch (colStatus) {
        case 0:
            return "|$strPopHintColUnclaimed";
        case 1:
            return "|$strPopHintColInfluenced";
        case 2:
            return "|$strPopHintColProtectorat";
        case 3:
            return "|$strPopHintColColony";
        case 5:
            return "|$strPopHintColDominion";
        default:
            return "";
    }
}

// One slice of a chart as value, colour and label with "*" between them. The callers add the line
// breaks that separate the slices.
std::string popChartLine(int32_t value, uint32_t colour, const std::string& label) {
    return std::to_string(value) + "*" + ColorToText(colour) + "*" + label;
}

// A pool text key localised; "NULL" is no text.
std::string popPoolText(const std::string& key) {
    return key.empty() || key == "NULL" ? std::string() : Localize(key);
}

// The first ten characters of a definition's name; nil for a UID the list
// does not hold.
template <class TList>
const std::string* popPeopleName(const TList* list, int32_t uid) {
    // The name comes back whole and still belongs to the definition. The table cuts it with
    // popFirst10, while the hint of the state religion shows all of it.
    const auto* def = list ? list->At(uid) : nullptr;
    return def ? &def->Name : nullptr;
}

// Counts bytes, and a name of ten or fewer stays as it is.
std::string popFirst10(const std::string& name) {
    return name.substr(0, std::min<size_t>(10, name.size()));
}

}  // namespace

// ---- Rows -------------------------------------------------------------------

std::string TGuiPopItem::Cell(int32_t column) const {
    // The text of one table cell. A leading "@" names a picture and the part after "|" a hint key;
    // number columns without a case of their own fall to the default, which prints their sort key.
    // What is shown can therefore differ from what is sorted: column 27 shows name and share but
    // sorts by the name.
    switch (column) {
        case 1:
            return Name;
        case 5: {
            std::string c = "@PopBehavior" + std::to_string(Behavior) + "_sm.png";
            // Only 1 to 10 have a hint key. A Behavior of 4 gives
            // "@PopBehavior4_sm.png|$strPopBehavior4", one of 11 the picture name alone.
            if (Behavior >= 1 && Behavior <= 10) c += "|$strPopBehavior" + std::to_string(Behavior);
            return c;
        }
        case 7:
            return RevoltRiskText;
        case 9:
            return "@ColStatus" + std::to_string(ColStatus) + ".png" + popColStatusHint(ColStatus);
        case 10:
            return popReal2(GrowthRate);
        case 19:
        case 20:
        case 21:
            return popLevelCell(popIntKey(*this, column));
        case 27:
            return popShareCell(ReligionName, ReligionShare);
        case 28:
            return popShareCell(EthnicName, EthnicShare);
        case 29:
            return popShareCell(Ethnic2Name, Ethnic2Share);
        default:
            // The range test keeps column 0 and columns past the last one empty, where popIntKey
            // would have given a misleading "0".
            return column >= 2 && column <= PopColumns ? std::to_string(popIntKey(*this, column))
                                                       : std::string();
    }
}

// The pointer goes into Items and holds only until the next table update, which clears and refills
// the list.
const TGuiPopItem* TGUIPopList::GetItem(int32_t index) const {
    return index >= 0 && index < Count() ? &Items[static_cast<size_t>(index)] : nullptr;
}

bool TGUIPopList::Less(const TGuiPopItem& a, const TGuiPopItem& b, int32_t column) {
    switch (popKeyKind(column)) {
        case TPopKey::Text:
            // Byte by byte: "10.0" before "9.0".
            return popTextKey(a, column) < popTextKey(b, column);
        case TPopKey::Real:
            return a.GrowthRate < b.GrowthRate;
        default:
            return popIntKey(a, column) < popIntKey(b, column);
    }
}

// Direction 1 sorts upwards, any other value downwards. A column out of range leaves the list as
// it is.
void TGUIPopList::SortBy(int32_t column, int32_t direction) {
    if (column < 1 || column > PopColumns) return;
    // The downward sort swaps the arguments of Less instead of reversing the result. With a stable
    // sort, rows of equal key thus keep their region order in both directions.
    if (direction == 1)
        std::stable_sort(Items.begin(), Items.end(),
                         [column](const auto& a, const auto& b) { return Less(a, b, column); });
    else
        std::stable_sort(Items.begin(), Items.end(),
                         [column](const auto& a, const auto& b) { return Less(b, a, column); });
}

// ---- Window -----------------------------------------------------------------

TGUIPopulation::TGUIPopulation() {
    // Without the form no handler is attached, and the other methods test Form before they use it.
    Form = GUIForm(popForm);
    if (!Form) return;
    Form->ScrollVisibleRows = PageRows;
    for (int32_t n = 1; n <= PopColumns; ++n)
        if (TOrbGraphicButton* b = GUIButton(popName("imgRgnLstColHead", n), n == 26)) {
            // The tag is the column number, counted from 1, that OnColumnHeaderClick reads back.
            b->Tag = n;
            b->OnClick = [this](TOrbDxComponent& s) { OnColumnHeaderClick(s); };
        }
    Form->OnScrollUp = [this](TOrbDxComponent&) { ScrollUp(1); };
    Form->OnScrollDown = [this](TOrbDxComponent&) { ScrollDown(1); };
    // Refresh only reads the scroll position and corrects it if needed; the up and down handlers
    // move it by one row first.
    Form->OnScrollChange = [this](TOrbDxComponent&) { Refresh(); };
}

// Updates counts the openings and Refreshes the redraws asked for by filters and the scroll bar.
// Sorting and the scroll methods call UpdatePopulation directly and raise neither.
void TGUIPopulation::Update() {
    ++Updates;
    Shown = true;
    UpdatePopulation();
}

void TGUIPopulation::Refresh() {
    ++Refreshes;
    UpdatePopulation();
}

// Does nothing until there is a simulation with a player's faction and a form, so the parts below
// can take all three for granted.
void TGUIPopulation::UpdatePopulation() {
    TGameSim* sim = GameSim();
    TFaction* faction = sim ? sim->PlayerFaction : nullptr;
    if (!faction || !Form) return;
    // Shared by reference with the guard and with updateTable, it holds the number of the stage
    // being filled. It must be set before a stage starts, or a failure would be put down to the
    // stage before.
    int step = 0;
    GUIGuardedFill(popWhere, step, [&] {
        // A table that could not be built ends the whole update, so reforms, charts and needs keep
        // what they showed before.
        if (!updateTable(*faction, step)) return;
        step = 20;
        updateReforms(*faction);
        step = 30;
        updateStatistics(*faction);
        step = 40;
        updateNeeds(*faction);
    });
}

// Collects the regions the filters let through, builds a row for each, sorts them and writes the
// text of the grid. It returns false when the region records are missing or a region cannot be
// fetched; the grid's text is then not replaced, although PopList may already hold some of the new
// rows.
bool TGUIPopulation::updateTable(TFaction& faction, int& step) {
    TGameSim& sim = *GameSim();
    if (!sim.RegionCmns) return false;
    const TRegionCmns& commons = *sim.RegionCmns;
    const TRegionDefs& defs = RegionDefs();

    step = 2;
    uint32_t kinds = 0;
    const std::pair<const char*, const char*> filters[] = {
        {"btnRgnNatFilter", "strGUINationalRegions"},
        {"btnRgnColFilter", "strGUIColonialRegions"},
        {"btnRgnOtherFilter", "strGUIOtherRegions"}};
    for (size_t i = 0; i < std::size(filters); ++i)
        if (TOrbGraphicButton* b = GUIButton(popName(filters[i].first), false)) {
            // The position in filters gives the bit, so the order national, colonial, other must
            // match popNational, popColonial and popOther: the third button sets 1 << 2, which is
            // popOther.
            if (b->Checked) kinds |= 1u << i;
            b->OnClick = [this](TOrbDxComponent&) { Refresh(); };
            b->SetHint(Localize(filters[i].second));
        }

    step = 3;
    // The national regions as marks by UID: a table of 2,000 regions asks
    // for each of them.
    std::vector<uint8_t> national(static_cast<size_t>(std::max(0, commons.Count())), 0);
    // UIDs outside the record list are dropped here, and the lookup below repeats the test before
    // it indexes the marks.
    for (int32_t uid : faction.GetNationalRgns())
        if (uid >= 0 && uid < commons.Count()) national[static_cast<size_t>(uid)] = 1;
    std::vector<int32_t> uids;
    for (int32_t i = 0; i < faction.Regions.Count(); ++i) {
        const TRegion* r = faction.Regions.Get(i);
        if (!r || defs.IsRiverRegion(r->UID)) continue;
        // A region stays in when the faction has either some control or some colonial penetration
        // there; it drops out only when both are 0 or less.
        if (r->Control <= 0 && r->ColonialPen <= 0) continue;
        const bool isNational =
            r->UID >= 0 && r->UID < commons.Count() && national[static_cast<size_t>(r->UID)] != 0;
        // The national mark is asked first, so each region falls into exactly one kind and cannot
        // be listed twice.
        const uint32_t kind = isNational                      ? popNational
                              : commons.IsUncolonized(r->UID) ? popColonial
                                                              : popOther;
        // With all three filters off kinds is 0, no region passes and the table is empty.
        if (kinds & kind) uids.push_back(r->UID);
    }

    step = 4;
    const int32_t state = faction.GetStateReligion();
    const TReligions* religions = GameDB().Religions.get();
    const TEthnics* ethnics = GameDB().Ethnics.get();
    if (state != -1) {
        const std::string* name = popPeopleName(religions, state);
        if (TOrbGraphicButton* b = GUIButton(popName("imgRgnLstColHead26"))) {
            b->SetHint(Localize("strPopHintStateReligion") + "\xA7" + (name ? *name : ""));
        }
    } else {
        LogThingOnce({popWhere, "No State Religion found!!"}, lsError);
    }

    step = 5;
    // clear keeps the sort column and direction, which the sort below applies again to the new
    // rows.
    PopList.Items.clear();
    PopList.Items.reserve(uids.size());
    for (size_t p = 0; p < uids.size(); ++p) {
        const int32_t uid = uids[p];
        // The list was just walked by position; from here on each region is found by its UID, in
        // the faction's regions and in the common records alike.
        TRegion* r = faction.Regions.Fetch(uid, true);
        if (!r) {
            LogThingOnce({popWhere, "Cannot Fetch Item", static_cast<int32_t>(p)}, lsError);
            return false;
        }
        const TRegionCmn* c = commons.Fetch(uid);
        if (!c) {
            LogThingOnce({popWhere, "Cannot Fetch TRegionCmn", static_cast<int32_t>(p)}, lsError);
            return false;
        }
        TGuiPopItem row;
        row.RegionUID = uid;
        r->GetName(row.Name);
        row.Loyalty = r->GetLoyalty();
        row.Control = r->Control;
        row.Contentment = c->Contentment;
        // Shifted by 3 to match the numbering of the pictures and hints: a stored -2 becomes 1, a
        // stored 7 becomes 10.
        row.Behavior = c->PopBehavior + 3;
        row.Militancy = c->Militancy;
        // Kept as text because the column is both shown and sorted by it.
        row.RevoltRiskText = GUIHundredthsText(r->GetColonialValue());
        row.Development = c->Development;
        // All statuses below 0 fold to 0 and the others move up by one: -2 gives 0, and 2 gives 3,
        // the number of the colony hint.
        row.ColStatus = std::max(-1, r->ColStatus) + 1;
        row.GrowthRate = r->GetGrowthRate();
        row.Education = c->Education;
        row.Population = r->GetControlledPopulation();
        // Classes 1..6 of the record run from the aristocrats down.
        row.Serviles = r->GetClassPopulation(6);
        row.Peasants = r->GetClassPopulation(5);
        row.Workers = r->GetClassPopulation(4);
        row.MiddleClass = r->GetClassPopulation(3);
        row.UpperClass = r->GetClassPopulation(2);
        row.Aristocrats = r->GetClassPopulation(1);
        // A region without the structure gets -1, which sorts below level 0 and prints as "--".
        const auto level = [](const TStructure* s) { return s ? s->Level : -1; };
        row.CityLevel = level(r->GetCity());
        row.HarborLevel = level(r->GetHarbor());
        row.DepotLevel = level(r->GetDepot());
        // Values up to 5 are taken as they are, larger ones have 128 taken off: 3 stays 3 and 130
        // shows as 2.
        row.TransportLvl = c->TransportLvl > 5 ? c->TransportLvl - 128 : c->TransportLvl;
        row.SubKind1Count = r->CountAgriStructures();
        row.SubKind2Count = r->CountMineStructures();
        row.SubKind3Count = r->CountIndustryStructures();
        // Always the share of the state religion, for column 26, even where another religion is
        // the main one; column 27 takes its name and share from the main religion below.
        row.StateReligionShare = commons.GetReligionShare(uid, state);
        // Religion and ethnic UIDs come from the game's data: one the
        // module does not define counts as none.
        const int32_t religion = commons.GetMainReligion(uid, state);
        if (const std::string* name =
                religion >= 0 ? popPeopleName(religions, religion) : nullptr) {
            row.ReligionName = popFirst10(*name);
            row.ReligionShare = commons.GetReligionShare(uid, religion);
        }
        // Name and share are set together or not at all, so a group without a definition leaves
        // both at the defaults of the row.
        const int32_t ethnic = commons.GetMainEthnic(uid);
        if (const std::string* name = ethnic >= 0 ? popPeopleName(ethnics, ethnic) : nullptr) {
            row.EthnicName = popFirst10(*name);
            row.EthnicShare = commons.GetEthnicShare(uid, ethnic);
        }
        const int32_t ethnic2 = commons.GetSecondEthnic(uid);
        if (const std::string* name = ethnic2 >= 0 ? popPeopleName(ethnics, ethnic2) : nullptr) {
            row.Ethnic2Name = popFirst10(*name);
            row.Ethnic2Share = commons.GetEthnicShare(uid, ethnic2);
        }
        PopList.Items.push_back(std::move(row));
    }

    step = 6;
    // The rows were collected in region order, so the chosen sort has to be applied on each
    // update, and before the text is built from them.
    PopList.SortBy(SortColumn, SortDirection);

    step = 7;
    const int32_t rows = PopList.Count();
    Form->ScrollRowCount = rows;
    Form->ScrollVisibleRows = PageRows;
    // The filters may have shortened the list under the old position. With fewer rows than a page
    // the first correction aims below 0, so the test for a negative position has to come after it.
    if (Form->ScrollPos + PageRows > rows) Form->SetScrollPos(rows - PageRows);
    if (Form->ScrollPos < 0) Form->SetScrollPos(0);

    step = 8;
    std::string text;
    // A rough guess of 8 bytes a cell, with room for the filler rows; it only saves reallocations
    // and sets no limit on the text.
    text.reserve(static_cast<size_t>(std::max(0, rows - Form->ScrollPos) + 17) * PopColumns * 8);
    // The text starts at the scroll position, so the first row written is the top row of the grid.
    // Cells follow one per line, row by row, and each row must write all its columns or the ones
    // after it would shift.
    for (int32_t i = Form->ScrollPos; i < rows; ++i) {
        const TGuiPopItem& row = PopList.Items[static_cast<size_t>(i)];
        for (int32_t c = 1; c <= PopColumns; ++c) {
            text += row.Cell(c);
            text += "\r\n";
        }
    }
    // Short tables are filled up to 17 rows: 14 regions get 3 empty ones. Columns 5 and 9 hold
    // pictures, so their empty cells name a blank picture instead of an empty text.
    if (rows <= 16)
        for (int32_t i = 0; i < 17 - rows; ++i)
            for (int32_t c = 1; c <= PopColumns; ++c)
                text += c == 5 || c == 9 ? "@NothingBitmap.bmp| \r\n" : "\r\n";

    step = 9;
    DataSet().Set(PopTableSlot, std::move(text));

    step = 10;
    if (auto* grid =
            GUIFind<TOrbStringGrid>(popName("GRegionTable"), false, TOrbWidgetKind::StringGrid))
        for (std::vector<TOrbSGCellule>& cells : grid->Cells)
            for (size_t j = 0; j < cells.size(); ++j) {
                // Cells count from 0 and columns from 1, so the widths follow the column numbers
                // used by Cell: index 0 is the name column, 125 wide.
                const int32_t c = static_cast<int32_t>(j) + 1;
                cells[j].Width = c == 1                            ? 125
                                 : (c >= 12 && c <= 18) || c == 26 ? 29
                                 : c >= 27 && c <= 29              ? 62
                                                                   : grid->DefaultColWidth;
            }
    return true;
}

// Shows one page of the reform pool. Each slot gets its picture through the data set and, where
// the image exists, its hint, click and tag. Slots without a reform are emptied, so nothing of an
// earlier page stays visible.
void TGUIPopulation::updateReforms(TFaction& faction) {
    faction.GetActorPoolIndexes(PopReformActor, ReformIndexes, true);
    ReformCount = ReformIndexes.Count();
    // Moves the page back when the list has become shorter than its end; with fewer reforms than
    // slots the result is negative and the next line sets it to 0.
    if (FirstReform + ReformsPerPage > ReformCount) FirstReform = ReformCount - ReformsPerPage;
    if (FirstReform < 0) FirstReform = 0;
    TOrbDataSet& slots = DataSet();
    const auto empty = [&](int32_t k) {
        slots.Set(PopReformSlot + k - 1, "");
        if (TOrbImage* slot = GUIImage(popName("imgReformItem", k), false)) {
            slot->SetHint("");
            slot->Clear();
        }
    };
    int32_t k = 1;
    for (int32_t i = FirstReform; i < ReformCount && k <= ReformsPerPage; ++i, ++k) {
        const int32_t index = ReformIndexes.Items(i);
        // A position outside the pool leaves its slot empty and the loop goes on, so the reforms
        // after it keep their places.
        if (index < 0 || index >= faction.ActorPool.Count()) {
            empty(k);
            continue;
        }
        const TActorPoolRec rec = TFaction::ReadActorPoolRec(faction.ActorPool.Values[index]);
        const bool on = faction.GetComplexActor(PopReformActor, rec.SubType(), "NULL").Count() != 0;
        const std::string picture = GetReformImage(rec.TextsA[0], on);
        slots.Set(PopReformSlot + k - 1, picture);
        if (TOrbImage* slot = GUIImage(popName("imgReformItem", k), false)) {
            slot->SetHint(popPoolText(rec.Title()) + "\xA7" + popPoolText(rec.MsgString()) +
                          "\xA7" + popPoolText(rec.TextsA[3]));
            slot->OnClick = [this](TOrbDxComponent& s) { OnReformClick(s); };
            // The tag is the place in ReformIndexes, not the slot number: with FirstReform at 3
            // the first slot carries 3. OnReformClick looks it up in the same list.
            slot->Tag = i;
            slot->SetImage(picture);
        }
    }
    for (; k <= ReformsPerPage; ++k) empty(k);
}

// Writes six charts, each as a title key and a text of slices in data-set entries of the same
// offset. Contentment, militancy and education are split in two, classes get six fixed slices, and
// religions and ethnic groups one slice for each defined group.
void TGUIPopulation::updateStatistics(TFaction& faction) {
    TOrbDataSet& slots = DataSet();
    // Two slices of one label: green, then red the rest of 100.
    const auto split = [](int32_t green, const std::string& label) {
        // Both slices carry the same label, and together they make 100: a green of 65 leaves a red
        // of 35.
        return popChartLine(green, popGreen, label) + "\r\n" +
               popChartLine(100 - green, popRed, label);
    };
    const auto filled = [](const char* key, int32_t value) {
        return ReplaceMarkers(Localize(key), {std::to_string(value)});
    };

    slots.Set(PopChartTitleSlot, "$strPSContent");
    const int32_t content = faction.GetAvgContentment(1);
    slots.Set(PopChartSlot, split(content, filled("strGUIPop_Contentment", content)));

    slots.Set(PopChartTitleSlot + 1, "$strPSSocClasses");
    std::string classes;
    for (size_t c = 0; c < popClassKeys.size(); ++c) {
        // The loop index is the class number, counted from the serviles at 0, unlike
        // GetClassPopulation above, which counts from the aristocrats at 1.
        const int32_t share = faction.GetAvgSocialPerc(static_cast<int32_t>(c), 1);
        if (c > 0) classes += "\r\n";
        classes += popChartLine(share, popClassColours[c],
                                Localize(popClassKeys[c]) + ": " + std::to_string(share) + "%");
    }
    slots.Set(PopChartSlot + 1, std::move(classes));

    slots.Set(PopChartTitleSlot + 2, "$strPSMilitantism");
    const int32_t militancy = faction.GetAvgMilitancy(1);
    // Militancy is drawn the other way round, so that red stands for the militant part: 30 gives a
    // green slice of 70 and a red one of 30, both labelled with 30.
    slots.Set(PopChartSlot + 2, split(100 - militancy, filled("strGUIPop_Militantism", militancy)));

    slots.Set(PopChartTitleSlot + 3, "$strPSEducation");
    const int32_t education = faction.GetAvgEducation(1);
    slots.Set(PopChartSlot + 3, split(education, filled("strGUIPop_Education", education)));

    // Religions and ethnic groups: a slice each, the rest grey.
    const auto people = [](const TIntList& uids, const auto* list, const auto& share,
                           const std::string& other) {
        std::string text;
        int32_t sum = 0;
        for (int32_t uid : uids) {
            const auto* def = list ? list->At(uid) : nullptr;
            if (!def) continue;  // a UID the module does not define: in the rest
            const int32_t s = share(uid);
            sum += s;
            text +=
                popChartLine(s, def->Color, def->Name + ": " + std::to_string(s) + "%") + "\r\n";
        }
        // Shares of 60 and 25 leave a grey slice of 15. When the rounded shares already reach 100
        // or more there is no rest slice, so no slice of 0 or less is written.
        if (sum < 100)
            text +=
                popChartLine(100 - sum, popGrey, other + ": " + std::to_string(100 - sum) + "%") +
                "\r\n";
        return text;
    };
    slots.Set(PopChartTitleSlot + 4, "$strPSReligions");
    // Has to run before NationalReligions is read on the next lines; the ethnic chart keeps the
    // same order with CalcNationalEthnics.
    faction.CalcNationalReligions();
    slots.Set(PopChartSlot + 4,
              people(
                  faction.NationalReligions, GameDB().Religions.get(),
                  [&](int32_t uid) { return faction.GetAvgReligionPerc(uid, 1); }, "Other"));
    slots.Set(PopChartTitleSlot + 5, "$strPSEthnics");
    faction.CalcNationalEthnics();
    slots.Set(PopChartSlot + 5, people(
                                    faction.NationalEthnics, GameDB().Ethnics.get(),
                                    [&](int32_t uid) { return faction.GetAvgEthnicPerc(uid, 1); },
                                    Localize("strGUIPop_Other")));
}

// Recalculates consumption and purchases first, then writes 18 numbers, one per line: six classes
// for foods, six for goods, six for luxuries. The hints of the column and row images follow the
// same order.
void TGUIPopulation::updateNeeds(TFaction& faction) {
    faction.CalcPopConsumption();
    faction.CalcPopBuyAllMarkets(0);
    std::string text;
    // Foods, goods, luxuries; in each the classes from the serviles up:
    // the national and the colonial need together.
    for (size_t group = 0; group < 3; ++group)
        for (size_t c = 0; c < 6; ++c)
            text +=
                popPad4(int64_t{faction.ClassNeeds[group][c]} + faction.ClassNeeds[3 + group][c]) +
                "\r\n";
    DataSet().Set(PopNeedsSlot, std::move(text));
    for (size_t c = 0; c < popClassKeys.size(); ++c)
        if (TOrbImage* i = GUIImage(popName("imgPopNeedCol", static_cast<int32_t>(c) + 1)))
            i->SetHint(Localize(popClassKeys[c]));
    const char* rows[] = {"strGUIPop_HintFoodGroup", "strGUIPop_HintGoodGroup",
                          "strGUIPop_HintLuxuryGroup"};
    for (int32_t n = 1; n <= 3; ++n)
        if (TOrbImage* i = GUIImage(popName("imgPopNeedRow", n))) i->SetHint(Localize(rows[n - 1]));
}

// The header's tag is checked before use, since SortColumn is kept and would affect every later
// update.
void TGUIPopulation::OnColumnHeaderClick(TOrbDxComponent& sender) {
    const int32_t n = sender.Tag;
    if (n < 1 || n > PopColumns) {
        LogThingOnce({"TGUIPopulation.OnColumnHeaderClick", "Column out of range:", n, sender.Name},
                     lsError);
        return;
    }
    // A second click on the same header turns the direction round, 1 to 0 and back; a new column
    // starts upwards.
    if (n == SortColumn) {
        SortDirection = SortDirection == 1 ? 0 : 1;
    } else {
        SortColumn = n;
        SortDirection = 1;
    }
    UpdatePopulation();
}

// Scrolled adds up the rows asked for, even without a form or when the list is already at its end,
// so it is not the scroll position.
void TGUIPopulation::ScrollDown(int32_t rows) {
    Scrolled += rows;
    if (!Form) return;
    // The inner limit stops at the last full page: 40 rows with a page of 16 stop at 24. The outer
    // one gives 0 when the list is shorter than a page.
    Form->SetScrollPos(
        std::max(0, std::min(Form->ScrollPos + rows, Form->ScrollRowCount - PageRows)));
    UpdatePopulation();
}

void TGUIPopulation::ScrollUp(int32_t rows) {
    Scrolled -= rows;
    if (!Form) return;
    // Only the top needs a limit here, as updateTable corrects a position that lies too far down.
    Form->SetScrollPos(std::max(0, Form->ScrollPos - rows));
    UpdatePopulation();
}

void TGUIPopulation::OnReformClick(TOrbDxComponent& sender) {
    TGameSim* sim = GameSim();
    TFaction* faction = sim ? sim->PlayerFaction : nullptr;
    if (!faction) return;
    // The tag and the pool as the last update saw them: checked, since the
    // pool may have changed since.
    const int32_t i = sender.Tag;
    // -1 stands for a tag outside the list and fails the next test together with positions the
    // pool lacks. The key is compared as well, because a changed pool may hold an entry of another
    // actor at that position.
    const int32_t index = i >= 0 && i < ReformIndexes.Count() ? ReformIndexes.Items(i) : -1;
    if (index < 0 || index >= faction->ActorPool.Count() ||
        faction->ActorPool.Keys.Items(index) != PopReformActor) {
        LogThingOnce({"TGUIPopulation.OnReformClick", "No reform at slot tag", i}, lsError);
        return;
    }
    // A click that was not carried out changes nothing, so the page is rebuilt only after one that
    // was.
    if (!GUIActorOptionClick(*faction, PopReformActor,
                             TFaction::ReadActorPoolRec(faction->ActorPool.Values[index])))
        return;
    UpdatePopulation();
}

// Reforms name their pictures by the same rule as the option pages, so "Vote_ON.png" gives
// "Vote_OFF.png" while the reform is off.
std::string TGUIPopulation::GetReformImage(const std::string& name, bool on) {
    return GUIOptionImage(name, on);
}
