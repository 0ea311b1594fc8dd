/*
 * Builds and shows a sortable table of the player faction's regions. rebuildRows turns each region
 * that passes the active filters into a row of numbered integer and text keys, and fillRow and
 * clearRow write such a row, or blanks, into the numbered widgets of the form. The key numbers
 * bind the parts together: rebuildRows sets them, rlLabels, fillRow and onRowPicked read them
 * back, and the column hints are named after them, so a number changed in one place must change in
 * the others. Picking a row hands the region's coordinates to the game as a map jump and closes
 * the list.
 */
#include "gui/UGUIRegionsList.h"

#include <string>
#include <utility>

#include "factions/UFaction.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UTerrainDef.h"
#include "gui/UGUIControls.h"
#include "shell/UGameStates.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

constexpr const char* rlForm = "GUIRegionsList";

// The row's labels with their integer keys; the last two are optional.
struct TRlLabel {
    const char* Control;
    int32_t Key;
    bool Required;
};
// These labels print their key as a bare number; name, terrain and development are formatted apart
// in fillRow. lbDepotLevel takes key 7, which rebuildRows fills with a sum of stocks and not with
// a structure's level.
constexpr TRlLabel rlLabels[] = {
    {"lbMilControl", 2, true},  {"lbLoyalty", 1, true},    {"lbMoney", 12, true},
    {"lbWSU", 14, true},        {"lbConscript", 13, true}, {"lbCityLevel", 5, true},
    {"lbHarborLevel", 6, true}, {"lbDepotLevel", 7, true}, {"lbPowerOwn", 9, true},
    {"lbVP", 15, true},         {"lbPowerEnm", 10, false}, {"lbGoods", 17, false}};

std::string rlName(const std::string& control) {
    return std::string(rlForm) + "." + control;
}

}  // namespace

TGUIRegionsList::TGUIRegionsList()
    : TGUISortableList(TSetup{rlForm, "TGUIRegionItems.Update", 16, "strGUI_RL_DescriptionAsc",
                              "strGUI_RL_DescriptionDesc", "strGUI_RL_iCol", "strGUI_RL_sCol", 1,
                              false, true, true}) {
    Order.PadOrdinals = false;
    // Key 11 is the region UID, so rebuildRows has to set it on each row for ties to be settled.
    Order.TieKey = 11;
    Form = GUIForm(rlForm);
}

void TGUIRegionsList::Init() {
    TGUIWindow::Init();
    // Cleared after the base call, so that whatever Init leaves in the flag, this opening counts
    // as not yet set up.
    Initialized = false;
}

void TGUIRegionsList::initOwn() {
    // Only the exact text "1" selects ammunition alone; other text makes rebuildRows add up
    // supply, ammunition and power stocks.
    StocksAmmoOnly = GUIStorageText(Form, 5) == "1";
    if (TOrbLabel* l = GUILabel(rlName("lbTitle"))) l->SetCaption(Localize("strGUI_RL_Title"));
    // The number in a hint's name is the key of the column: iCol for integer keys, sCol for text
    // keys. The transport header therefore explains key 4, the development that fillRow prints in
    // lbTransportLevel.
    const std::pair<const char*, const char*> heads[] = {
        {"btnHeadLoyalty", "strGUI_RL_iCol1"},      {"btnHeadMilControl", "strGUI_RL_iCol2"},
        {"btnHeadTransportLvl", "strGUI_RL_iCol4"}, {"btnHeadCityLevel", "strGUI_RL_iCol5"},
        {"btnHeadHarborLevel", "strGUI_RL_iCol6"},  {"btnHeadDepotLevel", "strGUI_RL_iCol7"},
        {"btnHeadOwnPower", "strGUI_RL_iCol9"},     {"btnHeadEnmPower", "strGUI_RL_iCol10"},
        {"btnHeadMoney", "strGUI_RL_iCol12"},       {"btnHeadConscript", "strGUI_RL_iCol13"},
        {"btnHeadWSU", "strGUI_RL_iCol14"},         {"btnHeadVP", "strGUI_RL_iCol15"},
        {"btnHeadTag", "strGUI_RL_iCol16"},         {"btnHeadGoods", "strGUI_RL_iCol17"},
        {"btnHeadRegionName", "strGUI_RL_sCol1"},   {"btnHeadTerrain", "strGUI_RL_sCol4"}};
    for (const auto& [control, hint] : heads)
        if (TOrbGraphicButton* b = GUIButton(rlName(control), false)) {
            b->OnClick = [this](TOrbDxComponent& s) { OnColumnHeaderClick(s); };
            b->SetHint(Localize(hint));
        }
    // The order matches the numbers that rebuildRows passes to FilterOn, from 1 for loyalty to 9
    // for harbours, so an entry moved here needs its test renumbered there.
    wireFilters({{"btnFilterLoyalty", "strGUI_RL_FilterLoyalty"},
                 {"btnFilterMilControl", "strGUI_RL_FilterMControl"},
                 {"btnFilterRailroad", "strGUI_RL_FilterRailroad"},
                 {"btnFilterHighSupply", "strGUI_RL_FilterSupply"},
                 {"btnFilterOwnCbtPower", "strGUI_RL_FilterFriendCbt"},
                 {"btnFilterEnmCbtPower", "strGUI_RL_FilterEnemyCbt"},
                 {"btnFilterProdStructures", "strGUI_RL_FilterProdStructures"},
                 {"btnFilterDepot", "strGUI_RL_FilterDepot"},
                 {"btnFilterHarbor", "strGUI_RL_FilterHarbor"}});
    // Every row's flag answers a click: one of a cleared row finds no row.
    for (int32_t n = 1; n <= PageRows; ++n)
        if (TOrbImage* i = GUIImage(RowName("imgFacTag", n))) {
            i->SetHint(Localize("strGUI_RL_OnClickRegion"));
            // Widget names count rows from 1 but the tag counts from 0: the flag of row 3 carries
            // 2.
            i->Tag = n - 1;
            i->OnClick = [this](TOrbDxComponent& s) { OnRowFlagClick(s); };
        }
}

// Appends to Rows and does not empty it. The step goes back to the caller by reference and tells
// how far the loop came: the thousands give the stage and the rest the region's index, so 3004
// means that index 4 has passed the first filters and its powers are being worked out.
void TGUIRegionsList::rebuildRows(int& step) {
    TGameSim* sim = GameSim();
    TFaction* f = sim ? sim->PlayerFaction : nullptr;
    if (!f || !sim->RegionCmns) return;
    const TRegionCmns& commons = *sim->RegionCmns;
    const TRegionDefs& defs = RegionDefs();
    for (int32_t i = 0; i < f->Regions.Count(); ++i) {
        step = 1000 + i;
        TRegion* r = f->Regions.Get(i);
        if (!r) continue;
        const int32_t uid = r->UID;
        const TRegionDef* def = defs.At(uid);
        // Either control or colonial penetration above 0 is enough: a region with control 0 and
        // penetration 5 is listed. River regions are left out whatever their values.
        if (!def || defs.IsRiverRegion(uid) || (r->Control <= 0 && r->ColonialPen <= 0)) continue;
        TRegionCmn* c = commons.Fetch(uid);
        if (!c) continue;
        step = 2000 + i;
        const int32_t loyalty = r->GetLoyalty();
        const int32_t transport = c->TransportLvl;
        TAssets made;
        r->GetCachedProduction(made);
        // The values 131 and 132 are 3 and 4 with 128 added, the same offset that key 8 takes off
        // again below.
        const bool rail = transport == 3 || transport == 4 || transport == 131 || transport == 132;
        // Each test is the reverse of what its filter shows, and a region must satisfy all the
        // active ones. The bounds differ: loyalty or control of exactly 50 is dropped, while a
        // supply of exactly 300 stays. The production filter keeps a region that makes money,
        // conscripts or war supply, any one of them being enough.
        if ((FilterOn(1) && loyalty >= 50) || (FilterOn(2) && r->Control >= 50) ||
            (FilterOn(3) && !rail) || (FilterOn(4) && r->GetAvailableSupply() < 300) ||
            (FilterOn(7) && made.Money <= 0 && made.Conscript <= 0 && made.WarSupply <= 0) ||
            (FilterOn(8) && !r->GetDepot()) || (FilterOn(9) && !r->GetHarbor()))
            continue;
        step = 3000 + i;
        // The powers of the region's own stacks, nothing around it.
        TIntList here;
        here.Add(uid);
        const int32_t friendly =
            commons.GetFriendlyPowerInArea(here, f->GetUID(), 100, 100, 100, 100, 100, 0);
        const int32_t enemy =
            commons.GetEnemyPowerInArea(here, f->GetUID(), 100, 100, 100, 100, 100, 0);
        // Equal powers pass both filters, so a region with 0 against 0 stays, and with both
        // filters on only regions of equal power remain.
        if ((FilterOn(5) && friendly < enemy) || (FilterOn(6) && friendly > enemy)) continue;
        step = 4000 + i;
        TGUISortRow row;
        row.RegionUID = uid;
        const TStructure* city = r->GetCity();
        const TStructure* harbour = r->GetHarbor();
        // Stays 0 for a region without structures, whatever its stock fields hold.
        int32_t stocks = 0;
        if (commons.HasStructures(uid))
            stocks = StocksAmmoOnly ? c->AmmoStock
                                    : SaturatingAdd(SaturatingAdd(c->SupplyStock, c->AmmoStock),
                                                    c->PowerStock);
        row.SetIntKey(1, loyalty);
        row.SetIntKey(2, r->Control);
        row.SetIntKey(4, c->Development);
        row.SetIntKey(5, city ? city->Level : 0);
        row.SetIntKey(6, harbour ? harbour->Level : 0);
        row.SetIntKey(7, stocks);
        // Brings offset values back to the plain scale for sorting: 132 becomes 4, the same as a
        // stored 4, while 5 and below are kept.
        row.SetIntKey(8, transport > 5 ? transport - 128 : transport);
        row.SetIntKey(9, friendly);
        row.SetIntKey(10, enemy);
        row.SetIntKey(11, uid);
        row.SetIntKey(12, made.Money);
        row.SetIntKey(13, made.Conscript);
        row.SetIntKey(14, made.WarSupply);
        row.SetIntKey(15, made.VP);
        // An unowned region gets -1, which fillRow tests before it looks up a faction.
        row.SetIntKey(16, c->Owner ? c->Owner->GetUID() : -1);
        row.SetIntKey(17, made.Goods);
        std::string name;
        r->GetName(name);
        row.SetTextKey(1, name);
        row.SetTextKey(3, GUIHundredthsText(r->GetColonialValue()));
        const TTerrainDef* terrain = TerrainDefs().At(def->GetTerrainType());
        row.SetTextKey(4, terrain ? terrain->Name : "");
        Rows.push_back(std::move(row));
    }
}

void TGUIRegionsList::fillRow(int32_t n, const TGUISortRow& row) {
    // The owner looked up quietly: a region nobody owns is no error.
    const TGameSim* sim = GameSim();
    const TFaction* owner = sim && sim->Factions && row.IntKey(16) >= 0
                                ? sim->Factions->GetFactionByUID(row.IntKey(16), false)
                                : nullptr;
    // Visibility is assigned for each filled row, not just when there is no flag, because clearRow
    // hides this same image and a row used again must show it.
    if (TOrbImage* i = GUIImage(RowName("imgFacTag", n))) {
        const std::string banner = owner ? owner->GetBottomLeftBannerImage() : "blank";
        i->SetImage(banner);
        // The demo's blank picture is a tile: a row shows nothing there.
        i->Visible = !GUIBlankPicture(banner);
    }
    const auto caption = [&](const char* control, const std::string& text, bool required = true) {
        if (TOrbLabel* l = GUILabel(RowName(control, n), required)) l->SetCaption(text);
    };
    caption("lbRegionName", row.TextKey(1));
    caption("lbTerrainType", row.TextKey(4));
    // The level appears as words and number together, a development of 3 giving its text followed
    // by "(3)".
    caption("lbTransportLevel",
            CivLevelToText(row.IntKey(4)) + "(" + std::to_string(row.IntKey(4)) + ")");
    for (const TRlLabel& l : rlLabels)
        caption(l.Control, std::to_string(row.IntKey(l.Key)), l.Required);
}

// Blanks the labels fillRow writes, and three images besides the flag that fillRow does not touch.
// A label added to rlLabels is handled by both methods; one captioned separately in fillRow must
// be added here too, or its old text would stay on empty rows.
void TGUIRegionsList::clearRow(int32_t n) {
    for (const char* c : {"lbRegionName", "lbTerrainType", "lbTransportLevel"})
        if (TOrbLabel* l = GUILabel(RowName(c, n))) l->SetCaption(" ");
    for (const TRlLabel& l : rlLabels)
        if (TOrbLabel* w = GUILabel(RowName(l.Control, n), l.Required)) w->SetCaption(" ");
    for (const char* c : {"imgFacTagBack", "imgFacTag", "imgWeatherType", "imgLock"})
        if (TOrbImage* i = GUIImage(RowName(c, n))) {
            i->SetImage("blank");
            // The demo's blank picture is a tile: a cleared row shows none.
            i->Visible = false;
        }
}

// Without a game nothing happens and the list stays open. With one it closes even if the UID has
// no definition, and then the jump coordinates keep their former values.
void TGUIRegionsList::onRowPicked(const TGUISortRow& row) {
    TGameSim* sim = GameSim();
    if (!sim) return;
    if (const TRegionDef* def = RegionDefs().At(row.IntKey(11))) {
        sim->MapJumpX = def->XC;
        sim->MapJumpY = def->YC;
    }
    GameStates().SetGUIRegionsList(false);
}
