/*
 * Lists the player's units one per row, with sorting keys, filters and a click that selects the
 * unit's stack on the map. TGUIMilitaryList holds what a military list shares: wiring, the common
 * cells of a row, clearing, and picking. TGUIUnitsList adds its own headers and filters, and its
 * rebuildRows turns units into rows of numbered keys, which fillRow and fillCommon later read by
 * the same numbers. A row stores UIDs instead of pointers to units, stacks or leaders. These are
 * looked up again on display or click, because the game may have changed since the rows were made.
 */
#include "gui/UGUIUnitsList.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UStackCohesion.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "gui/UGUIControls.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "world/UMap.h"
#include "world/URegionDef.h"

namespace {

constexpr const char* ulForm = "GUIUnitsList";
constexpr uint32_t ulPromotable = OrbRGBA(255, 0, 0, 255);

// The labels and images of a row, cleared alike by both lists.
constexpr const char* mlRowLabels[] = {
    "lbForceName", "lbRegionName", "lbGeneralData", "lbPower",       "lbPenalty",     "lbCohesion",
    "lbSupply",    "lbAmmo",       "lbAutonomy",    "lbNumElements", "lbTrenchLevel", "lbLockNum"};
// The images a cleared row hides. Each has to be set through mlImage when a row is filled, since
// that is what makes it visible again.
constexpr const char* mlRowImages[] = {"imgFacTagBack", "imgFacTag", "imgGeneralRank",
                                       "imgOrder",      "imgActive", "imgLock"};

// Field k (1-based) of a "|"-separated text.
std::string mlField(const std::string& text, int32_t k) {
    // For "a|b" field 1 is "a", field 2 is "b" and field 3 is empty. A text without a bar is
    // wholly field 1.
    size_t at = 0;
    for (int32_t i = 1; i < k; ++i) {
        const size_t bar = text.find('|', at);
        if (bar == std::string::npos) return "";
        at = bar + 1;
    }
    const size_t bar = text.find('|', at);
    return text.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
}

// "Dupont, Jean Marie" for "Jean Marie Dupont"; a name without a blank as
// it is.
std::string mlLastNameFirst(const std::string& name) {
    // The position counts from 1, with 0 or less for no blank found. In "Jean Marie Dupont" the
    // last blank is at 11, so index 10: "Dupont" follows it and the first ten characters are "Jean
    // Marie".
    const int p = LastCharPos(name, ' ');
    if (p <= 0) return name;
    const size_t blank = static_cast<size_t>(p - 1);
    return name.substr(blank + 1) + ", " + name.substr(0, blank);
}

void mlCaption(const std::string& name, const std::string& text) {
    if (TOrbLabel* l = GUILabel(name)) l->SetCaption(text);
}
// Visibility is set both ways, so a real picture also shows again an image that clearRow had
// hidden.
TOrbImage* mlImage(const std::string& name, const std::string& picture) {
    TOrbImage* i = GUIImage(name);
    if (i) {
        i->SetImage(picture);
        // The demo's blank picture is a tile: a row shows nothing there.
        i->Visible = !GUIBlankPicture(picture);
    }
    return i;
}

// The figure of an integer key, "--" for a key without a value.
std::string mlFigure(const TGUISortRow& row, int32_t key, const char* suffix = "") {
    // A missing key is asked for first, so that it is not shown as an ordinary number; the suffix
    // is left off the dashes too.
    if (row.Missing(key)) return "--";
    return std::to_string(row.IntKey(key)) + suffix;
}

}  // namespace

// ---- The common part ----------------------------------------------------------------------------

TFaction* TGUIMilitaryList::playerFaction() {
    TGameSim* sim = GameSim();
    return sim ? sim->PlayerFaction : nullptr;
}

// The picture names come from the form's own storage texts, two to a text with a bar between them
// for the moving and active pairs. Form must already be set, which the constructor of the list
// does.
void TGUIMilitaryList::readImages() {
    MovingImage = mlField(GUIStorageText(Form, 1), 1);
    StillImage = mlField(GUIStorageText(Form, 1), 2);
    ActiveImage = mlField(GUIStorageText(Form, 3), 1);
    InactiveImage = mlField(GUIStorageText(Form, 3), 2);
    LockImage = GUIStorageText(Form, 4);
    // Every row's flags answer a click: one of a cleared row finds no row.
    for (int32_t n = 1; n <= PageRows; ++n) wireRowFlags(n);
}

std::string TGUIMilitaryList::LeaderHintLine(const TSubUnit& leader, bool older) {
    std::string star = "@image=XPLevel4.png@", dim = "@image=XPLevel3.png@";
    std::string nameColor, tipColor, numColor = "@";
    const TSettings& s = Settings();
    // The older form has no colours or pictures: a lit leader of rank 2 with values 4, 2 and 3
    // reads as his name, then "**  (@4-@2-@3)". The newer one puts a colour mark before each part
    // and draws the stars as pictures.
    if (older) {
        star = "*";
        dim = "\xA4";
    } else {
        const TFaction* f = leader.GetFaction();
        nameColor = "@color=" + ColorToText(f ? f->GetSecondaryColor() : s.colToolTip) + "@";
        tipColor = "@color=" + ColorToText(s.colToolTip) + "@";
        numColor = "@color=" + ColorToText(s.colToolTipNb) + "@";
    }
    const TUnit* unit = leader.GetUnit();
    const bool lit = unit && unit->GetActivation() == 1;
    std::string stars;
    // The rank sets the number of stars, at most ten. They are all lit or all dim together,
    // depending on whether the leader's unit is active.
    for (int32_t r = 0, rank = std::min(leader.GetLeaderRank(), 10); r < rank; ++r)
        stars += lit ? star : dim;
    return nameColor + leader.GetName() + tipColor + " " + stars + "  (" + numColor +
           std::to_string(leader.Strategic()) + tipColor + "-" + numColor +
           std::to_string(leader.Offensive()) + tipColor + "-" + numColor +
           std::to_string(leader.Defensive()) + tipColor + ")";
}

void TGUIMilitaryList::wireMilitaryFilters(const std::string& hintPrefix) {
    // The fourteen filters both lists have, hinted by the list's keys.
    static constexpr std::pair<const char*, const char*> filters[] = {
        {"btnFilterLand", "FilterLand"},
        {"btnFilterAir", "FilterAir"},
        {"btnFilterNav", "FilterNav"},
        {"btnFilterFixed", "FilterFixed"},
        {"btnFilterUnactive", "FilterUnactive"},
        {"btnFilterGHQStack", "FilterGHQStack"},
        {"btnFilterHQStack", "FilterHQSTack"},
        {"btnFilterIndepStack", "FilterIndepStack"},
        {"btnFilterNoLeader", "FilterLeaderless"},
        {"btnFilterHaveLeader", "FilterLeader"},
        {"btnFilterHighHealth", "FilterHealth"},
        {"btnFilterHighCohesion", "FilterCohesion"},
        {"btnFilterHighSupply", "FilterSupply"},
        {"btnFilterHighAmmo", "FilterAmmo"}};
    std::vector<std::pair<const char*, std::string>> wired;
    // The hint key is the list's prefix plus the suffix, so "strGUI_UL_" and "FilterLand" give
    // "strGUI_UL_FilterLand". The suffixes must match the text keys letter for letter,
    // "FilterHQSTack" included.
    for (const auto& [button, suffix] : filters) wired.emplace_back(button, hintPrefix + suffix);
    wireFilters(wired);
}

void TGUIMilitaryList::wireRowFlags(int32_t n) {
    for (const char* c : {"imgFacTagBack", "imgFacTag"})
        if (TOrbImage* i = GUIImage(RowName(c, n))) {
            i->SetHint(Localize("strLedgerUnitListFocus"));
            // Rows are numbered from 1 but the tag from 0: the flag of row 3 carries 2.
            i->Tag = n - 1;
            i->OnClick = [this](TOrbDxComponent& s) { OnRowFlagClick(s); };
        }
}

// Fills the cells both lists have, by key number. The numbers have to mean the same here as where
// the rows are built: 3 is the region, 9 the turns locked, 13 the leader's UID. The group may be
// null when the stack has gone, and then only the size badge is lost.
void TGUIMilitaryList::fillCommon(int32_t n, const TGUISortRow& row, TGroup* group) {
    const TSettings& s = Settings();
    std::string size = " ";
    // A stack made up of nothing but lone leaders gets no size badge: two units that are both lone
    // leaders show none, while three units with two lone leaders among them do.
    if (group && s.inoForcesListNatoSize && group->GetKind() != 2 &&
        group->GetLoneLeaderCount() != group->Count())
        size = "Counter_NATOsize48x12_" + std::to_string(group->GetNatoSizeClass());
    mlImage(RowName("imgFacTagBack", n), size);
    // A nation without a definition shows no banner.
    mlImage(RowName("imgFacTag", n), row.NationDef ? row.NationDef->GetBannerImage() : "blank");
    wireRowFlags(n);
    const TRegionDef* region = RegionDefs().At(row.IntKey(3));
    mlCaption(RowName("lbRegionName", n), region ? region->Name : "--");
    mlCaption(RowName("lbPower", n), mlFigure(row, 1));
    mlCaption(RowName("lbCohesion", n), mlFigure(row, 5, "%"));
    mlCaption(RowName("lbPenalty", n), mlFigure(row, 10, "%"));
    mlCaption(RowName("lbSupply", n), mlFigure(row, 6));
    mlCaption(RowName("lbAmmo", n), mlFigure(row, 7));
    mlCaption(RowName("lbAutonomy", n), mlFigure(row, 8));
    mlCaption(RowName("lbNumElements", n), mlFigure(row, 15));
    mlCaption(RowName("lbTrenchLevel", n), mlFigure(row, 12));
    mlImage(RowName("imgActive", n), row.IntKey(11) == 1 ? ActiveImage : InactiveImage);
    // A lock of 0 shows dashes and no picture, so only units held for at least one turn stand out.
    if (row.IntKey(9) >= 1) {
        mlImage(RowName("imgLock", n), LockImage);
        mlCaption(RowName("lbLockNum", n), std::to_string(row.IntKey(9)));
    } else {
        mlImage(RowName("imgLock", n), "blank");
        mlCaption(RowName("lbLockNum", n), "--");
    }
    // The leader shown: looked up again, he may have died since the rows
    // were made.
    TOrbImage* rank = GUIImage(RowName("imgGeneralRank", n));
    if (rank) rank->RawHint = true;
    const TFaction* f = playerFaction();
    const TSubUnit* leader =
        row.IntKey(13) >= 1 && f ? f->GetSubUnitByUID(row.IntKey(13)) : nullptr;
    // Without a leader the picture, hint and figures are all reset, as the row may have shown one
    // on the page before.
    if (!leader) {
        mlImage(RowName("imgGeneralRank", n), "blank");
        if (rank) rank->SetHintRaw("");
        mlCaption(RowName("lbGeneralData", n), "--");
        return;
    }
    const TModel* model = leader->GetModel();
    mlImage(RowName("imgGeneralRank", n),
            TGameSim::GetLeaderSymbolImage(model && model->LandLeader, leader->GetLeaderRank()));
    mlCaption(RowName("lbGeneralData", n), std::to_string(leader->Strategic()) + "-" +
                                               std::to_string(leader->Offensive()) + "-" +
                                               std::to_string(leader->Defensive()));
}

// Empties a row that has nothing to show. The labels get a blank, and the images are hidden as
// well as blanked.
void TGUIMilitaryList::clearRow(int32_t n) {
    for (const char* c : mlRowLabels) mlCaption(RowName(c, n), " ");
    for (const char* c : mlRowImages)
        if (TOrbImage* i = GUIImage(RowName(c, n))) {
            i->SetImage("blank");
            // The demo's blank picture is a tile: a cleared row shows none.
            i->Visible = false;
        }
}

// Goes to the stack of the clicked row. If the stack no longer exists nothing happens and the list
// stays open.
void TGUIMilitaryList::onRowPicked(const TGUISortRow& row) {
    TGameSim* sim = GameSim();
    TFaction* f = playerFaction();
    TGroup* group = f ? f->GetGroupByUID(row.GroupUID) : nullptr;
    if (!sim || !group) return;
    // The jump is aimed at the centre stored for the stack's start region. Without a region the
    // map is not moved, but the stack is still selected.
    if (const TRegionDef* def = RegionDefs().At(group->StartSubSpace)) {
        sim->MapJumpX = def->XC;
        sim->MapJumpY = def->YC;
    }
    // The stack has been looked up by now and the row is not read after this point, so closing the
    // list may drop its rows.
    closeList();
    sim->SetSelGroup(group);
}

// ---- The units list -----------------------------------------------------------------------------

TGUIUnitsList::TGUIUnitsList()
    : TGUIMilitaryList(TSetup{ulForm, "TGUIUnitItems.Update", 24, "strGUI_UL_DescriptionAsc",
                              "strGUI_UL_DescriptionDesc", "strGUI_UL_iCol", "strGUI_UL_sCol"}) {
    Form = GUIForm(ulForm);
}

std::string TGUIUnitsList::nationTags() const {
    const TFaction* f = playerFaction();
    return f ? f->GetUnitNationTags() : "";
}

void TGUIUnitsList::initOwn() {
    mlCaption(std::string(ulForm) + ".lbTitle", Localize("strGUI_UL_Title"));
    mlCaption(std::string(ulForm) + ".lbSubfactionsTitle", Localize("strGUI_UL_FacTitle"));
    readImages();
    // The four headers here stand in the order of text keys 1 to 4 as rebuildRows sets them: tag,
    // name, region, leader. The ten after them are columns of figures.
    wireHeaders({"btnHeadTag", "btnHeadForceName", "btnHeadRegionName", "btnHeadGeneral"}, true);
    wireHeaders(
        {"btnHeadPower", "btnHeadPenalty", "btnHeadCohesion", "btnHeadSupply", "btnHeadAmmo",
         "btnHeadAutonomy", "btnHeadElts", "btnHeadTrench", "btnHeadActive", "btnHeadLock"},
        false);
    wireMilitaryFilters("strGUI_UL_");
    wireFilters(
        {{"btnFilterIsLeader", "strGUI_UL_Leader"}, {"btnFilterOnlyLeader", "strGUI_UL_NoLeader"}});
    // The switch button is optional: a form without it simply offers no way to the other list from
    // here.
    if (TOrbGraphicButton* b = GUIButton(std::string(ulForm) + ".btnSwitchGUI", false)) {
        b->OnClick = [this](TOrbDxComponent&) { OnSwitchClick(); };
        b->SetHint(Localize("strGUI_UL_SwitchToForces"));
    }
}

// Appends one row for each unit that passes the filters and the nation flags. The step tells the
// caller how far the work got: the thousands give the stage and the rest the unit, so 4007 means
// the eighth unit had reached the making of its row. Units left out are counted too, so this is
// not a row number.
void TGUIUnitsList::rebuildRows(int& step) {
    TFaction* f = playerFaction();
    if (!f) return;
    // At least 1, because the build time is divided by it below and a turn can have 0 days.
    const int32_t days = std::max(1, Calendar().DaysPerTurn);
    // Nations by tag, looked up once each.
    std::unordered_map<std::string, const TFactionDef*> nations;
    // Room for every unit at once: the rows are large and many.
    size_t units = 0;
    for (int32_t gi = 0; gi < f->GroupCount(); ++gi)
        if (const TGroup* g = f->GetGroup(gi))
            units += static_cast<size_t>(std::max(g->Count(), 0));
    Rows.reserve(units);
    int32_t i = 0;
    for (int32_t gi = 0; gi < f->GroupCount(); ++gi) {
        TGroup* g = f->GetGroup(gi);
        // Empty stacks are passed over before their leader and penalty are asked for.
        if (!g || g->Count() == 0) continue;
        // The stack's own figures, once for all its units.
        TSubUnit* stackLeader = g->GetLeader();
        const int32_t fixation = g->GetMaxFixation();
        const int32_t penalty = g->GetStackCmdPenalty(false);
        const std::string start = g->GetStartRegionName();
        // The stack's memo works out each kind of element of a unit once for
        // the units' power, as the stack's own power does.
        TStackMaxCohesion memo(*g);
        for (int32_t ui = 0; ui < g->Count(); ++ui, ++i) {
            step = 1000 + i;
            TUnit* u = g->Get(ui);
            if (!u) continue;
            step = 2000 + i;
            TSubUnit* own = u->GetLeader();
            // Only the checked filters are asked.
            const auto removes = [&](int32_t n) {
                switch (n) {
                    case 1:
                    case 2:
                    case 3:
                        // Filters 1 to 3 remove domains 0 to 2: filter 2 takes out the units of
                        // domain 1.
                        return u->GetDomain() == n - 1;
                    case 4:
                        return u->IsFixed();
                    case 16:
                        return u->IsLoneLeader() || u->HasLeaderAndTroops();
                    case 17:
                        // The exact opposite of filter 16, so every unit is removed by one of the
                        // two.
                        return !(u->IsLoneLeader() || u->HasLeaderAndTroops());
                    default:
                        return stackFilterRemoves(n, *g, *u, own,
                                                  [&] { return u->GetModelType(); });
                }
            };
            if (filteredOut(removes)) continue;
            step = 3000 + i;
            const TUnitDef* def = u->GetUnitDef();
            const std::string tag = def ? def->NationTag : "";
            // Tested before the row is made, which spares the costly figures for units of a nation
            // switched off.
            if (flagExcludes(tag, nullptr)) continue;
            step = 4000 + i;
            TGUISortRow row;
            row.UnitUID = u->UID;
            row.GroupUID = g->UID;
            row.RegionUID = u->StartSubSpace;
            // The tag goes in with a null first and only a new entry is looked up. A tag that has
            // no definition is therefore remembered as null as well and not searched again for the
            // next unit.
            const auto [known, added] = nations.try_emplace(tag, nullptr);
            if (added) known->second = FactionDefs().GetFactionByTag(tag);
            row.NationDef = known->second;
            row.SetIntKey(1, RoundHalfEven(memo.UnitPower(*u)));
            row.SetIntKey(2, u->HasMoved() ? 1 : 0);
            row.SetIntKey(3, u->StartSubSpace);
            row.SetIntKey(4, 1);
            row.SetIntKey(5, u->GetAverageCohesion());
            row.SetIntKey(6, u->GetTotalCurrentSupplies(0));
            row.SetIntKey(7, u->GetTotalCurrentSupplies(1));
            // A unit that uses no supplies has no autonomy to show: "--",
            // after every other unit whichever the direction.
            const double usage = u->GetTotalSupUsage(0);
            if (usage > 0)
                row.SetIntKey(8, RoundHalfEven(u->GetTotalSuppliesStorage(0) / usage));
            else
                row.MissingKeys |= 1u << 7;
            // The longer of two waits: the stack's fixation and the unit's own build time in whole
            // turns. With 75 days left at 30 a turn the division gives 2, so a fixation of 1 shows
            // 2 and a fixation of 3 shows 3. The rest is cut off: 20 days left count as 0.
            row.SetIntKey(9, std::max(fixation, u->GetBuildTimeLeft() / days));
            row.SetIntKey(10, penalty);
            row.SetIntKey(11, u->GetActivation());
            // The penalty, the trench level and the destination belong to the stack, so all its
            // units carry the same values.
            row.SetIntKey(12, g->Trench);
            row.SetIntKey(15, u->GetCombinedCount());
            row.SetIntKey(16, g->EndSubSpace);
            row.SetTextKey(1, tag);
            // While filter 9 is on, a unit with a leader goes under his name, surname first, and
            // so sorts by it.
            row.SetTextKey(2, FilterOn(9) && own ? mlLastNameFirst(own->GetName()) : u->GetName());
            row.SetTextKey(3, start);
            step = 5000 + i;
            // The leader shown: the unit's own, else the stack's.
            TSubUnit* shown = own ? own : stackLeader;
            if (shown) {
                row.SetIntKey(13, shown->UID);
                // Leaders sort by the sum of their three values: 4-2-3 counts as 9.
                row.SetIntKey(14, shown->Strategic() + shown->Offensive() + shown->Defensive());
                // This is 1 whenever the leader shown is the stack's, whether he was found in the
                // unit itself or taken over from the stack. fillRow reads it to put the stack
                // leader's text in front of the hint.
                row.SetIntKey(17, stackLeader && stackLeader->UID == shown->UID ? 1 : 0);
                row.SetTextKey(4, shown->GetName());
            }
            Rows.push_back(std::move(row));
        }
    }
}

// Draws one row from its keys. Stack and unit are looked up again and either may be gone: the
// stored figures are still shown, and just what needs the live object falls back to a default.
void TGUIUnitsList::fillRow(int32_t n, const TGUISortRow& row) {
    TFaction* f = playerFaction();
    TGroup* g = f ? f->GetGroupByUID(row.GroupUID) : nullptr;
    const TUnit* u = g ? g->GetUnitByUID(row.UnitUID, true) : nullptr;
    // The normal colour is taken from the table's title, since a name label may still be red from
    // the page before. It is read at row 1 and reused for the rest, so row 1 has to be filled
    // first.
    if (n == 1)
        if (const TOrbLabel* title = GUILabel(std::string(ulForm) + ".lbTableTitle"))
            DefaultColor = title->FontColor;
    if (TOrbLabel* name = GUILabel(RowName("lbForceName", n))) {
        const TSubUnit* leader = u ? u->GetLeader() : nullptr;
        // The colour is set either way, because the same label serves another unit after a scroll
        // or a sort.
        name->FontColor = leader && leader->CanBePromoted() ? ulPromotable : DefaultColor;
        name->SetCaption(row.TextKey(2));
    }
    fillCommon(n, row, g);
    mlImage(RowName("imgOrder", n), g && g->IsMoving() ? MovingImage : StillImage);
    // Comes after fillCommon, which marks the image's hint as raw and has already emptied it for a
    // row without a leader. The text built here carries its own colour and picture marks.
    if (TOrbImage* rank = GUIImage(RowName("imgGeneralRank", n)))
        if (const TSubUnit* leader =
                row.IntKey(13) >= 1 && f ? f->GetSubUnitByUID(row.IntKey(13)) : nullptr)
            rank->SetHintRaw((row.IntKey(17) == 1 ? Localize("strGUI_UL_StackLeader") : "") +
                             LeaderHintLine(*leader, false));
}

void TGUIUnitsList::closeList() {
    GameStates().SetGUIUnitsList(false);
}

// Goes over to the other list. The choice is flipped before either window state changes, so it
// already holds when SetForcesList is called; this list is closed before the other is asked for.
void TGUIUnitsList::OnSwitchClick() {
    TGameStatesHandler& states = GameStates();
    states.SetForcesListChosen(!states.IsForcesListChosen());
    states.SetGUIUnitsList(false);
    states.SetForcesList(true);
    GUIPlaySound("$sndTick");
}
