/*
 * Fills one form with three different tables, chosen by CustomReportKind in the game states: 1 for
 * leaders, 2 for the command hierarchy, 3 for faction modifiers. Control enters through Update,
 * which runs Init and forces a build and a sort when the window is not initialised, then calls the
 * matching update method. That method fills its list of sort items from the player's faction,
 * orders it, and draws the rows starting at the form's scroll position. Header, page, scroll and
 * promotion clicks change shared state and end in Update again, so a row is drawn in one place
 * only. Row buttons carry just their place on the page, and the item is found from that place plus
 * ScrollPos.
 */
#include "gui/UGUICustomReport.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>
#include <vector>

#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UFactionMods.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "gui/UGUIControls.h"
#include "shell/UGameStates.h"
#include "world/URegionDef.h"

namespace {

constexpr const char* custRepForm = "GUICustomReport";
constexpr const char* custRepIndicator = "@image=CustRepHierarchyIndic.png@";

// Turns a bare control name into this form's control name. The two helpers below add the row
// number, so row 2 of "btnPage" is looked up as "btnPage2", and data column 3 of row 7 as
// "lbData3_7".
constexpr TGUIControlNames custRepName{custRepForm};
std::string custRepRow(const char* control, int32_t n) {
    return custRepName(control + std::to_string(n));
}
std::string custRepData(int32_t column, int32_t n) {
    return custRepName("lbData" + std::to_string(column) + "_" + std::to_string(n));
}

// The fields of a promotion message's record, "&"-separated.
std::vector<std::string> custRepFields(const std::string& text) {
    // Starts with one empty field, so an empty record still gives one field. Empty parts are kept,
    // which holds the later ones at their positions: "a&&b" gives "a", "" and "b".
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '&')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

// Compares against the ASCII digits directly, so a negative char is simply no digit; std::isdigit
// would be undefined for it.
bool custRepDigit(char c) {
    return c >= '0' && c <= '9';
}

// One header: identifier, picture, hint key.
struct TCustRepHeader {
    // The identifier encodes what a click sorts on, and OnClickHeader decodes it. From -99 up it
    // names a numeric column, below that a text column offset by 100: -3 sorts on Nums[3], -103 on
    // Texts[3].
    int32_t Id;
    const char* Image;
    const char* Hint;
};

// Indexed by the same h as the header tables below, so entry h of a table always describes the
// control named here at h.
const char* const custRepHeaderNames[8] = {
    "btnHeadEntityIcon", "btnHeadEntityName", "btnHeadData1", "btnHeadData2",
    "btnHeadData3",      "btnHeadData4",      "btnHeadData5", "btnHeadData6",
};

// The identifiers follow the indexes of Nums and Texts, not the place on screen. The fourth header
// is Texts[3] and the fifth is Nums[2], so a new column must match both the item's index and the
// order of the data array in UpdatePromotions.
constexpr TCustRepHeader custRepLeaderHeads[8] = {
    {-101, "CustRep_FacTag.png", "strGUIcustRepNationEthnic"},
    {-102, "CustRep_LdrName.png", "strGUIcustRepName"},
    {-1, "CustRep_LdrRank.png", "strGUIcustRepRank"},
    {-103, "CustRep_LdrCommand.png", "strGUIcustRepLeaderCommand"},
    {-2, "CustRep_LdrSeniority.png", "strSeniority"},
    {-3, "CustRep_LdrStrategic.png", "strStrategic"},
    {-4, "CustRep_LdrOffensive.png", "strOffensive"},
    {-5, "CustRep_LdrDefensive.png", "strDefensive"},
};
// Both -101 and -1 decode to column 1, which UpdateHierarchy treats as the command order whichever
// of the two was clicked.
constexpr TCustRepHeader custRepHierarchyHeads[8] = {
    {-101, "CustRep_FacTag.png", "strGUIcustRepNationEthnic"},
    {-102, "CustRep_CmdStackName.png", "strGUIcustRepName"},
    {-1, "CustRep_LdrRank.png", "strGUIcustRepCmdLevel"},
    {-2, "CustRep_CmdPower.png", "strGUIcustRepCmdCbtPower"},
    {-103, "CustRep_CmdName.png", "strGUIcustRepCmdName"},
    {-3, "CustRep_CmdStaff.png", "strGUIcustRepSubLeaders"},
    {-4, "CustRep_CmdSubs.png", "strGUIcustRepChildStacks"},
    {-104, "CustRep_CmdRegion.png", "strGUIcustRepRegion"},
};
// Data headers 3 to 6 keep what the report shown before gave them.
constexpr TCustRepHeader custRepModifierHeads[4] = {
    {-101, "CustRep_FacTag.png", "strGUIcustRepFacModIcon"},
    {-102, "CustRep_FacModName.png", "strGUIcustRepName"},
    {-105, "CustRep_FacModKind.png", "strGUIcustRepFacModKind"},
    {-104, "CustRep_FacModText.png", "strGUIcustRepFacModText"},
};

// The player's faction, or null when no game exists. It is asked for at each use and not stored,
// so the callers test it every time.
TFaction* custRepFaction() {
    TGameSim* game = GameSim();
    return game ? game->PlayerFaction : nullptr;
}

// The banner belonging to the tag. A tag without a definition falls back to the player faction's
// own definition, and if that is missing too the result is an empty image name.
std::string custRepBanner(const std::string& tag, const TFaction& faction) {
    const TFactionDef* def = FactionDefs().GetFactionByTag(tag);
    if (!def) def = faction.GetDefinition();
    return def ? def->GetBannerImage() : std::string();
}

std::string custRepFacTitle(const TFaction& faction) {
    return ReplaceMarkers(Localize("strGUIcustRepHierarchyTitle"), {faction.GetName()});
}

// Sets colour, font and pulse together with the text because labels are reused from page to page
// and ClearRows empties only the caption. A row that skipped one of them would show the look of
// the item drawn there before. An alignment of -1 leaves the label's alignment alone, and a
// missing label is passed over.
void custRepLabel(const std::string& name, const std::string& text, uint32_t colour,
                  const std::string& font, uint8_t pulse, int32_t alignment = -1) {
    TOrbLabel* l = GUILabel(name, false);
    if (!l) return;
    l->FontColor = colour;
    l->FontId = font;
    l->ColourPulse = pulse;
    if (alignment >= 0) l->Alignment = static_cast<uint8_t>(alignment);
    l->SetCaption(text);
}

}  // namespace

// ---------------------------------------------------------------------------
// Sort items

TGUISortItem* TGUISortItems::Get(int32_t index) const {
    // The range test comes before the cast, so a negative index gives null instead of turning into
    // a huge size_t.
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

// Items live behind unique_ptr, so the returned reference stays valid when the vector grows, and
// sorting moves pointers instead of whole rows of strings.
TGUISortItem& TGUISortItems::Add() {
    return *items_.emplace_back(std::make_unique<TGUISortItem>());
}

// Text comparison would put "7th" after "12th". With padding, "7th" becomes "007th" and sorts
// first, while "12th" is returned unchanged because its second character is a digit. A
// two-character name such as "7A", or one with a digit in third place such as "7 1st", gets a
// single zero. Names starting with 0 or with no digit are left alone.
std::string CustomReportSortName(const std::string& name) {
    if (name.size() < 2 || name[0] < '1' || name[0] > '9' || custRepDigit(name[1])) return name;
    if (name.size() >= 3 && !custRepDigit(name[2])) return "00" + name;
    return "0" + name;
}

// Orders the list in place. Column 2 holds names and goes through CustomReportSortName when sorted
// as text. A column outside the item's range gives the same key for all rows instead of reading
// past the arrays.
void TGUISortItems::SortBy(int32_t col, bool numeric, bool ascending) {
    auto key = [col](const TGUISortItem& i) -> std::string {
        if (col < 1 || col > 18) return {};
        return col == 2 ? CustomReportSortName(i.Texts[2]) : i.Texts[static_cast<size_t>(col)];
    };
    auto num = [col](const TGUISortItem& i) {
        return col >= 1 && col <= 15 ? i.Nums[static_cast<size_t>(col)] : 0;
    };
    // Descending order swaps the operands instead of negating the result: equal rows must compare
    // false both ways, or std::sort has undefined behaviour. The sort is not stable, so rows with
    // equal keys may come out in any order among themselves.
    std::sort(items_.begin(), items_.end(), [&](const auto& a, const auto& b) {
        if (numeric) return ascending ? num(*a) < num(*b) : num(*b) < num(*a);
        return ascending ? key(*a) < key(*b) : key(*b) < key(*a);
    });
}

// ---------------------------------------------------------------------------
// Window

TGUICustomReport::TGUICustomReport() {
    // The page size is not a constant: the loops count numbered controls until one is missing.
    // With imgEntityIcon1 to imgEntityIcon12 on the form, PageSize is 12. Numbering must therefore
    // run without gaps from 1, since rows after a gap would not be counted.
    Form = GUIForm(custRepForm);
    while (GUIImage(custRepRow("imgEntityIcon", PageSize + 1), false)) ++PageSize;
    while (GUIButton(custRepRow("btnPage", PageButtons + 1), false)) ++PageButtons;
    if (TOrbLabel* first = GUILabel(custRepRow("lbEntityName", 1), false)) {
        // The first name label supplies the normal look, so it has to be read here, before a row
        // is drawn with the highlight colour or the other font.
        NormalColour = first->FontColor;
        NormalFont = first->FontId;
    } else {
        AddToLog({"TGUICustomReport.Create", "Missing first label component!"}, lsError, loPadFirst,
                 MainChannel);
    }
    // Falls back to the normal font, which stays in force if there is no form or its second
    // storage text is empty.
    AltFont = NormalFont;
    if (Form) {
        Form->ScrollVisibleRows = PageSize;
        // The form's first storage text goes through Localize before it is parsed as a colour; the
        // second is used directly as a font identifier.
        HighlightColour = ParseColor(Localize(GUIStorageText(Form, 1)));
        if (!GUIStorageText(Form, 2).empty()) AltFont = GUIStorageText(Form, 2);
        Form->OnScrollUp = [this](TOrbDxComponent&) { OnScrollBack(); };
        Form->OnScrollDown = [this](TOrbDxComponent&) { OnScrollForward(); };
        Form->OnScrollChange = [this](TOrbDxComponent&) { OnScrollChanged(); };
    }
}

// Puts sorting back to names, ascending, as text, and wires the page buttons. Update calls it on
// each new build, so a sort order chosen by the player lasts only until the next one.
void TGUICustomReport::Init() {
    TGUIWindow::Init();
    SortColumn = 2;
    SortAscending = true;
    SortNumeric = false;
    TFaction* faction = custRepFaction();
    for (int32_t k = 1; k <= PageButtons; ++k) {
        TOrbGraphicButton* b = GUIButton(custRepRow("btnPage", k), false);
        if (!b) continue;
        b->Show();
        b->OnClick = [this](TOrbDxComponent& s) { OnClickPage(s); };
        // The tag is the report kind itself; OnClickPage compares it with CustomReportKind and
        // stores it there.
        b->Tag = k;
        // The title of page 2 contains the faction's name, so without a faction that button falls
        // through to the "unknown" hint.
        b->SetHint(k == 1              ? Localize("strGUIcustRepLeaderTitle")
                   : k == 2 && faction ? custRepFacTitle(*faction)
                   : k == 3            ? Localize("strGUIcustRepFacModTitle")
                                       : Localize("strUnknown"));
    }
}

// Only the flag is cleared. The lists keep their items until the next Update, which sees the flag,
// forces a rebuild and empties the list it is about to fill.
void TGUICustomReport::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    Initialised = false;
}

void TGUICustomReport::Hide() {
    TGUIWindow::Hide();
    UnInit();
}

// Both arguments are requests: they are raised to true when the window is not initialised, since
// the list may then be empty or out of date. A kind other than 1, 2 or 3 draws nothing.
void TGUICustomReport::Update(bool rebuild, bool sort) {
    ++Updates;
    Shown = true;
    const TGameSim* game = GameSim();
    const int32_t turn = game ? game->Turn : -1;
    // The game pointer is only compared, not followed, so it does no harm if that game is gone. A
    // report built on turn 12 and updated on turn 13 is built again.
    if (Initialised && (game != builtGame_ || turn != builtTurn_)) Initialised = false;
    const int32_t kind = GameStates().CustomReportKind;
    if (!Initialised) {
        Init();
        rebuild = sort = true;
        // Must come after Init, which has just set column 2. The hierarchy opens in command order,
        // the other two reports by name.
        if (kind == 2) SortColumn = 1;
    }
    if (kind == 1) UpdatePromotions(rebuild, sort);
    if (kind == 2) UpdateHierarchy(rebuild, sort);
    if (kind == 3) UpdateFacMods(rebuild, sort);
    // The game and turn are recorded only after a build, so they describe the data in the list and
    // not the latest redraw.
    if (!Initialised) {
        Initialised = true;
        builtGame_ = game;
        builtTurn_ = turn;
    }
}

// Blanks the page before it is drawn, so that rows past the end of a short list, and leaders who
// are gone, show nothing of the previous page. The loop has no upper bound of its own and ends at
// the first row that lacks one of its controls.
void TGUICustomReport::ClearRows() {
    for (int32_t n = 1;; ++n) {
        TOrbImage* icon = GUIImage(custRepRow("imgEntityIcon", n), false);
        TOrbGraphicButton* action = GUIButton(custRepRow("btnAction", n), false);
        TOrbLabel* name = GUILabel(custRepRow("lbEntityName", n), false);
        if (!icon || !action || !name) return;
        icon->SetImage("blank");
        // Only UpdatePromotions shows these buttons again, so the other two reports have none.
        action->Hide();
        name->SetCaption("");
        for (int32_t c = 1; c <= 6; ++c) {
            TOrbLabel* d = GUILabel(custRepData(c, n), false);
            if (!d) return;
            d->SetCaption("");
            // UpdateFacMods sets data column 1 to alignment 0. Putting it back here keeps that
            // from carrying over into the other reports.
            if (c != 2) d->Alignment = 2;
        }
    }
}

// Dresses the eight header buttons for one report. The identifier goes into DataSetIdx, where
// OnClickHeader reads it.
void TGUICustomReport::setHeaders(int32_t kind) {
    const TCustRepHeader* heads = kind == 1   ? custRepLeaderHeads
                                  : kind == 2 ? custRepHierarchyHeads
                                              : custRepModifierHeads;
    const int32_t count = kind == 3 ? 4 : 8;
    for (int32_t h = 0; h < 8; ++h) {
        TOrbGraphicButton* b = GUIButton(custRepName(custRepHeaderNames[h]), false);
        if (!b) continue;
        b->SetCaption("");
        if (h >= count) {
            b->SetAllImages("blank");
            continue;
        }
        b->SetAllImages(heads[h].Image);
        b->SetHint(Localize(heads[h].Hint));
        b->DataSetIdx = heads[h].Id;
        // The leaders report leaves its icon header without a click: a
        // nation tag is no order a player asks of promotion candidates.
        if (kind == 1 && h == 0)
            b->OnClick = nullptr;
        else
            b->OnClick = [this](TOrbDxComponent& s) { OnClickHeader(s); };
    }
}

// Brings the scroll position into range for the list about to be drawn and writes it back, because
// rowItem later reads the same value. With 25 items and 10 rows, position 20 becomes 15; with 4
// items the upper limit is -6 and the result is 0.
int32_t TGUICustomReport::clampScroll(const TGUISortItems& items) {
    if (!Form) return 0;
    Form->ScrollPos = std::max(0, std::min(Form->ScrollPos, items.Count() - PageSize));
    return Form->ScrollPos;
}

// Finds the item behind a clicked row from the scroll position and the row's zero-based tag: at
// ScrollPos 5 the third row has tag 2 and gives item 7. This holds only while drawing starts at
// ScrollPos and each row takes the next item. A place past the end of the list gives null, which
// the click handlers test.
TGUISortItem* TGUICustomReport::rowItem(const TOrbDxComponent& sender) const {
    const int32_t first = Form ? Form->ScrollPos : 0;
    const int32_t kind = GameStates().CustomReportKind;
    const TGUISortItems& items = kind == 1 ? Leaders : kind == 2 ? Hierarchy : Modifiers;
    return items.Get(first + sender.Tag);
}

// Builds the leader list from the faction's event messages, not from its units; the unit is looked
// up only when a row is drawn or clicked.
void TGUICustomReport::UpdatePromotions(bool rebuild, bool sort) {
    try {
        if (TOrbLabel* t = GUILabel(custRepName("lbTitle"), false))
            t->SetCaption(Localize("strGUIcustRepLeaderTitle"));
        TFaction* faction = custRepFaction();
        if (rebuild) Leaders.Clear();
        ClearRows();
        setHeaders(1);
        if (rebuild && faction) {
            for (int32_t i = 0; i < faction->Events.Count(); ++i) {
                const TGameEvent* e = faction->Events.Get(i);
                // Other kinds of event are passed over, because only these carry the record that
                // is split below.
                if (!e || e->Kind != 97) continue;
                TGUISortItem& item = Leaders.Add();
                // A promotion message's title is the leader's name.
                item.Texts[2] = e->Name1;
                item.UnitUID = e->Value2;
                item.RegionUID = e->RegionUID;
                const std::vector<std::string> f = custRepFields(e->Name3);
                // A record with too few parts yields empty strings here instead of an access past
                // the vector.
                auto field = [&f](size_t k) { return k < f.size() ? f[k] : std::string(); };
                // The record's order differs from the columns. In "FR&5&3&4&2&7&1" the tag is FR,
                // then 5, 3 and 4 go to Nums[3] to Nums[5], 2 to Nums[1], 7 to Nums[2], and the
                // last 1 is the command code for Texts[3].
                item.Texts[1] = field(0);
                item.Nums[3] = StrToIntSafe(field(1), true, 0);
                item.Nums[4] = StrToIntSafe(field(2), true, 0);
                item.Nums[5] = StrToIntSafe(field(3), true, 0);
                item.Nums[1] = StrToIntSafe(field(4), true, 0);
                item.Nums[2] = StrToIntSafe(field(5), true, 0);
                item.Texts[3] = field(6);
                item.Banner = custRepBanner(item.Texts[1], *faction);
            }
        }
        if (Form) Form->ScrollRowCount = Leaders.Count();
        if (sort) Leaders.SortBy(SortColumn, SortNumeric, SortAscending);
        // Comes after the list is filled and sorted, since the limit depends on the number of
        // items.
        int32_t index = clampScroll(Leaders);
        // The index advances in the loop header and n in the body. Both paths that go on to
        // another row step n once, which keeps the two together as rowItem needs.
        for (int32_t n = 1; n <= PageSize && faction; ++index) {
            TGUISortItem* item = Leaders.Get(index);
            if (!item) break;
            TUnit* unit = faction->GetUnitByUID(item->UnitUID);
            // A leader gone leaves his row blank: every row stays the item
            // at its place, which is the one its buttons act for.
            if (!unit) {
                ++n;
                continue;
            }
            // Read from the unit at each draw, so a request set or removed by a click shows at the
            // next redraw without a rebuild.
            const bool requested = unit->PromoteFlag != 0;
            custRepLabel(custRepRow("lbEntityName", n), item->Texts[2],
                         requested ? HighlightColour : NormalColour,
                         requested ? AltFont : NormalFont, requested ? 4 : 0);
            const std::string& code = item->Texts[3];
            item->Texts[3] = Localize(code == "3"   ? "strGUIcustRepLeaderBoth"
                                      : code == "2" ? "strGUIcustRepLeaderNaval"
                                      : code == "1" ? "strGUIcustRepLeaderLand"
                                                    : "strGUIcustRepLeaderNone");
            if (TOrbImage* icon = GUIImage(custRepRow("imgEntityIcon", n), false)) {
                icon->SetImage(item->Banner);
                icon->Tag = n - 1;
                icon->OnClick = [this](TOrbDxComponent& s) { OnClickLeaderGoto(s); };
                icon->SetHint(Localize("strGUIcustRepLeaderGoto"));
            }
            // In header order, which is why the text comes second and Nums[2] third.
            const std::string data[6] = {
                std::to_string(item->Nums[1]), item->Texts[3],
                std::to_string(item->Nums[2]), std::to_string(item->Nums[3]),
                std::to_string(item->Nums[4]), std::to_string(item->Nums[5]),
            };
            for (int32_t c = 1; c <= 6; ++c)
                if (TOrbLabel* d = GUILabel(custRepData(c, n), false)) d->SetCaption(data[c - 1]);
            TOrbGraphicButton* action = GUIButton(custRepRow("btnAction", n), false);
            if (!action) break;
            action->Show();
            action->Tag = n - 1;
            action->OnClick = [this](TOrbDxComponent& s) { OnClickPromote(s); };
            action->SetHint(Localize("strGUIcustRepPromoteCancel"));
            ++n;
        }
    } catch (const std::exception& e) {
        // The error is logged and goes no further, so Update still marks the window as
        // initialised. Rows drawn before the exception stay on the page.
        AddToLog({"TGUICustomReport.UpdatePromotions", "Exception caught:", e.what()}, lsError,
                 loPadFirst, MainChannel);
    }
}

// Lists the faction's leaders in the order GetCommandHierarchy gives them. The calculated figures
// are stored at build time, so a plain redraw while scrolling shows them as they were then.
void TGUICustomReport::UpdateHierarchy(bool rebuild, bool sort) {
    try {
        TFaction* faction = custRepFaction();
        if (TOrbLabel* t = GUILabel(custRepName("lbTitle"), false))
            t->SetCaption(faction ? custRepFacTitle(*faction) : std::string());
        // Column 1 is the command order itself: sorting on it builds the
        // list again instead.
        if (sort && SortColumn == 1) rebuild = true;
        if (rebuild) Hierarchy.Clear();
        ClearRows();
        setHeaders(2);
        if (rebuild && faction) {
            std::vector<TSubUnit*> leaders;
            faction->GetCommandHierarchy(leaders);
            const std::string indent = SortColumn == 1 ? custRepIndicator : "  ";
            for (TSubUnit* l : leaders) {
                TGroup* g = l->GetGroup();
                TUnit* u = l->GetUnit();
                // An element without a stack or unit gets no row, so the list may be shorter than
                // the hierarchy returned.
                if (!g || !u) continue;
                TGUISortItem& item = Hierarchy.Add();
                const std::string unitName = u->Name.empty() ? u->GetName() : u->Name;
                // Tested first, so a leader who also meets the next condition still counts as
                // level 1. Levels 1 and 2 show the power of the whole stack, levels 3 and 4 that
                // of the leader's own unit.
                if (l == g->GetGHQLeader()) {
                    item.Nums[1] = 1;
                    item.Nums[2] = g->GetPower();
                    item.Nums[4] = static_cast<int32_t>(g->GetChildHQs().size());
                    item.Texts[2] = g->GetName();
                } else if (g->IsHQStack() && l == g->GetLeader()) {
                    item.Nums[1] = 2;
                    item.Nums[2] = g->GetPower();
                    int32_t levelled = 0;
                    // For an HQ stack the subordinate count is the number of its units with a
                    // formation level other than 0; empty places are passed over.
                    for (int32_t i = 0; i < g->Count(); ++i)
                        if (g->Get(i) && g->Get(i)->FormationLevel != 0) ++levelled;
                    item.Nums[4] = levelled;
                    item.Texts[2] = indent + " " + g->GetName();
                } else {
                    const bool simple = g->IsSimpleStack();
                    item.Nums[1] = simple ? 4 : 3;
                    item.Nums[2] = u->GetPower();
                    item.Nums[4] = u->Count();
                    item.Texts[2] = simple ? unitName : "  " + indent + " " + unitName;
                }
                int32_t withLeader = 0;
                for (int32_t i = 0; i < g->Count(); ++i)
                    if (g->Get(i) && g->Get(i)->HasLeader()) ++withLeader;
                // Counted over the whole stack, less one for the leader this row is about: three
                // units with leaders give 2.
                item.Nums[3] = withLeader - 1;
                const TModel* model = l->GetModel();
                item.Texts[3] = model ? model->Name : std::string();
                item.Texts[4] = g->GetStartRegionName();
                item.Texts[1] = l->GetNationTag(false);
                item.Banner = custRepBanner(item.Texts[1], *faction);
                item.StackUID = g->UID;
            }
            if (Form) Form->ScrollRowCount = Hierarchy.Count();
        }
        // Command order is the order of building, so sorting on column 1 here would destroy it.
        // For the same reason the ascending flag has no effect on that column.
        if (sort && SortColumn != 1) Hierarchy.SortBy(SortColumn, SortNumeric, SortAscending);
        int32_t index = clampScroll(Hierarchy);
        for (int32_t n = 1; n <= PageSize; ++n, ++index) {
            const TGUISortItem* item = Hierarchy.Get(index);
            if (!item) break;
            // The level from 1 to 4 picks both the localised level text and the font: names use
            // the other font for levels 1 and 2, data columns only for level 1.
            const int32_t level = item->Nums[1];
            custRepLabel(custRepRow("lbEntityName", n), item->Texts[2], NormalColour,
                         level <= 2 ? AltFont : NormalFont, 0);
            if (TOrbImage* icon = GUIImage(custRepRow("imgEntityIcon", n), false)) {
                icon->SetImage(item->Banner);
                icon->Tag = n - 1;
                icon->OnClick = [this](TOrbDxComponent& s) { OnClickStackGoto(s); };
                icon->SetHint(Localize("strGUIcustRepGoto"));
            }
            const std::string data[6] = {
                Localize("strGUIcustRepHier" + std::to_string(level)),
                std::to_string(item->Nums[2]),
                item->Texts[3],
                std::to_string(item->Nums[3]),
                std::to_string(item->Nums[4]),
                item->Texts[4],
            };
            for (int32_t c = 1; c <= 6; ++c)
                custRepLabel(custRepData(c, n), data[c - 1], NormalColour,
                             level == 1 ? AltFont : NormalFont, 0);
        }
    } catch (const std::exception& e) {
        AddToLog({"TGUICustomReport.UpdateHierarchy", "Exception caught:", e.what()}, lsError,
                 loPadFirst, MainChannel);
    }
}

// Builds one row for each modifier of the faction that has a definition; numbers without one are
// left out. Only three of the table's columns beside the icon are filled.
void TGUICustomReport::UpdateFacMods(bool rebuild, bool sort) {
    try {
        if (TOrbLabel* t = GUILabel(custRepName("lbTitle"), false))
            t->SetCaption(Localize("strGUIcustRepFacModTitle"));
        TFaction* faction = custRepFaction();
        if (rebuild) Modifiers.Clear();
        ClearRows();
        setHeaders(3);
        const TFactionMods* mods = GameDB().FactionMods.get();
        if (rebuild && faction) {
            for (int32_t i = 0; i < faction->GetFacModifiers().Count(); ++i) {
                const int32_t uid = faction->GetFacModifiers().Items(i);
                const TFactionMod* m = mods ? mods->At(uid) : nullptr;
                if (!m) continue;
                TGUISortItem& item = Modifiers.Add();
                item.Texts[3] = m->ImageSmall;
                item.Texts[2] = m->Name;
                item.Texts[4] = m->Text;
                // Kept as a localisation key and translated when drawn, so sorting on this column
                // follows the keys and not the displayed words.
                item.Texts[5] = m->DisplayKind;
                item.ModifierUID = uid;
            }
            if (Form) Form->ScrollRowCount = faction->GetFacModifierCount();
        }
        if (sort) Modifiers.SortBy(SortColumn, SortNumeric, SortAscending);
        int32_t index = clampScroll(Modifiers);
        for (int32_t n = 1; n <= PageSize; ++n, ++index) {
            const TGUISortItem* item = Modifiers.Get(index);
            if (!item) break;
            if (TOrbImage* icon = GUIImage(custRepRow("imgEntityIcon", n), false)) {
                icon->SetImage(item->Texts[3]);
                // Looked up again by number at each draw, since the item holds no pointer to the
                // modifier. If it is not found, the row keeps its stored texts and the hint is
                // empty.
                const TFactionMod* m = mods ? mods->At(item->ModifierUID) : nullptr;
                icon->SetHint(m ? m->GetDescription() : std::string());
                // Icons are shared with the other two reports, so a handler left from one of them
                // has to be removed here.
                icon->OnClick = nullptr;
            }
            custRepLabel(custRepRow("lbEntityName", n), item->Texts[2], NormalColour, NormalFont, 0,
                         0);
            custRepLabel(custRepData(1, n), Localize(item->Texts[5]), NormalColour, NormalFont, 0,
                         0);
            custRepLabel(custRepData(2, n), item->Texts[4], NormalColour, NormalFont, 0, 0);
        }
    } catch (const std::exception& e) {
        AddToLog({"TGUICustomReport.UpdateFacMods", "Exception caught:", e.what()}, lsError,
                 loPadFirst, MainChannel);
    }
}

// ---------------------------------------------------------------------------
// Clicks and scrolling

void TGUICustomReport::OnClickHeader(TOrbDxComponent& sender) {
    const int32_t id = sender.DataSetIdx;
    // Decodes the header's identifier: -4 gives numeric column 4, while -104 gives 104, less 100,
    // so text column 4. SortBy needs the flag to choose between Nums and Texts.
    SortNumeric = id >= -99;
    int32_t column = id < 0 ? -id : id;
    if (column > 100) column -= 100;
    // The direction is reversed only when the column stays the same; a newly chosen column keeps
    // the direction in force.
    if (column == SortColumn) SortAscending = !SortAscending;
    SortColumn = column;
    GUIPlaySound("$sndTick");
    // Sorts the existing items without building them again, except for the hierarchy's column 1,
    // where UpdateHierarchy turns the sort into a rebuild.
    Update(false, true);
}

void TGUICustomReport::OnClickPage(TOrbDxComponent& sender) {
    GUIPlaySound("$sndGUIObjSmallClick");
    TGameStatesHandler& states = GameStates();
    const int32_t k = sender.Tag;
    if (k == states.CustomReportKind) {
        states.SetGUICustomReport(false);
    } else {
        // The state is switched off before the kind changes and on again afterwards, so the old
        // report is left under its own kind and the new one is entered under its own.
        states.SetGUICustomReport(false);
        states.CustomReportKind = static_cast<uint8_t>(k);
        states.SetGUICustomReport(true);
    }
    Update(false, false);
}

// Centres the map on the region stored with the promotion message, not on the unit's present
// place. An unknown region leaves the map where it is.
void TGUICustomReport::OnClickLeaderGoto(TOrbDxComponent& sender) {
    const TGUISortItem* item = rowItem(sender);
    TGameSim* game = GameSim();
    if (!item || !game) return;
    if (const TRegionDef* def = RegionDefs().At(item->RegionUID)) {
        game->MapCenterTarget[0] = def->XC;
        game->MapCenterTarget[1] = def->YC;
    }
    GUIPlaySound("$sndGUIObjSmallClick");
    if (game->MouseButton == 0) GameStates().SetGUICustomReport(false);
}

void TGUICustomReport::OnClickStackGoto(TOrbDxComponent& sender) {
    const TGUISortItem* item = rowItem(sender);
    TGameSim* game = GameSim();
    TFaction* faction = custRepFaction();
    // The stack is looked up by number at the time of the click, so one that has gone since the
    // list was built gives null and the click does nothing.
    TGroup* g = item && faction ? faction->GetGroupByUID(item->StackUID) : nullptr;
    if (!g || !game) return;
    if (const TRegionDef* def = RegionDefs().At(g->StartSubSpace)) {
        game->MapCenterTarget[0] = def->XC;
        game->MapCenterTarget[1] = def->YC;
    }
    GUIPlaySound("$sndGUIObjSmallClick");
    if (game->ButtonsDown & 2) GameStates().SetGUICustomReport(false);
}

// Switches the promotion request of the leader in the clicked row on or off. If the unit no longer
// exists, only the click sound is heard.
void TGUICustomReport::OnClickPromote(TOrbDxComponent& sender) {
    GUIPlaySound("$sndGUIObjSmallClick");
    const TGUISortItem* item = rowItem(sender);
    TFaction* faction = custRepFaction();
    TUnit* unit = item && faction ? faction->GetUnitByUID(item->UnitUID) : nullptr;
    if (!unit) return;
    // Remembered before the flag changes, because both the status text and the new value depend on
    // the old state.
    const bool wasSet = unit->PromoteFlag != 0;
    FrontService().StatusLine(ReplaceMarkers(Localize(wasSet ? "strGUIcustRepPromoteRequestRemoved"
                                                             : "strGUIcustRepPromoteRequestSet"),
                                             {item->Texts[2]}),
                              0);
    unit->PromoteFlag = wasSet ? 0 : 1;
    // Called after the flag is set, so the stack acts on the new value. A unit without a stack
    // keeps the flag alone.
    if (TGroup* g = unit->GetGroup()) g->ApplyPromoteOrder();
    Update(false, false);
}

// At position 0 nothing happens, not even the sound. Otherwise the position moves one row and the
// page is redrawn from the existing list.
void TGUICustomReport::OnScrollBack() {
    if (!Form || Form->ScrollPos <= 0) return;
    --Form->ScrollPos;
    GUIPlaySound("$sndGUIObjSmallClick");
    refresh();
}

void TGUICustomReport::OnScrollForward() {
    if (!Form || Form->ScrollPos > Form->ScrollRowCount - PageSize) return;
    ++Form->ScrollPos;
    GUIPlaySound("$sndGUIObjSmallClick");
    refresh();
}

// The form has already changed its position here, so a redraw is enough; clampScroll brings the
// value into range on the way.
void TGUICustomReport::OnScrollChanged() {
    refresh();
}
