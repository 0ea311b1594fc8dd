// The ledger's paged lists on the demo's factions: the replacements and
// the two option pages, their page lines, paging buttons and cards.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "export/SelGroupWorld.h"
#include "export/UExportLedgerPages.h"
#include "export/UGameSimExport.h"
#include "factions/UFaction.h"
#include "foundation/ULocalize.h"
#include "game/UGameSimLedgerPages.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"

namespace {

using namespace TGameSimExport;
using exporttest::ScreenRig;
using forcestest::Keshan;
using forcestest::Orvali;

constexpr int32_t lpLedgerUID = 7202;

struct LedgerPagesWorld : exporttest::SelGroupWorld {
    TFrontEndDef* def = nullptr;

    LedgerPagesWorld() {
        // Rows 0..4 at y = 100 + 50 r; points 27 and 28 the paging
        // buttons, 26 the text offset, 83 + r the cards, 90..93 their
        // title, description, signature and picture offsets.
        std::vector<std::pair<int32_t, int32_t>> places;
        for (int32_t r = 0; r < 5; ++r) places.emplace_back(10, 100 + 50 * r);
        std::vector<std::pair<int32_t, int32_t>> points(200, {0, 0});
        points[18] = {0, 14};
        points[19] = {100, 0};
        points[20] = {200, 0};
        points[21] = {300, 0};
        points[22] = {-30, 0};
        points[24] = {600, 50};
        points[25] = {-2, -2};
        points[26] = {30, 4};
        points[27] = {5, 600};
        points[28] = {400, 600};
        for (int32_t r = 0; r < 100; ++r) points[83 + static_cast<size_t>(r)] = {20 * r, 300};
        points[90] = {0, 1};
        points[91] = {0, 2};
        points[92] = {0, 3};
        points[93] = {0, 4};
        std::vector<int32_t> params(27, 0);
        params[6] = 200;
        params[26] = 4;
        def = &screen("LEDGER", lpLedgerUID, 0, 0, places, points, params,
                      {"", "", "", "", "", "", "", "", "Prev.png", "Next.png", "Row.png",
                       "Frame.png", "Switch.png"});
        def->Capacity = 5;
        game().BindSysObjects();
        // The pages start at their first, whatever a test before left.
        const TSysUIDRun uids = LedgerPages().PagingUIDs;
        LedgerPages() = TLedgerPages{};
        LedgerPages().PagingUIDs = uids;
    }
    TFaction& player() { return *game().PlayerFaction; }
    int32_t paging(TLedgerPagingSlot slot) { return LedgerPages().PagingUIDs[slot]; }
    TThing& draw(void (*page)(TExportFrame&, TThing&, TFrontEndDef&)) {
        TThing& t = *rig.shown(lpLedgerUID);
        t.Slaves.Clear();
        newFrame();
        page(rig.frame, t, *def);
        return t;
    }
    // The slaves carrying the UID.
    static std::vector<const TSlaveThing*> withUID(const TThing& t, int32_t uid) {
        std::vector<const TSlaveThing*> out;
        for (int i = 0; i < t.Slaves.Count(); ++i)
            if (uid != -1 && t.Slaves.Get(i)->UID == uid) out.push_back(t.Slaves.Get(i));
        return out;
    }
    static bool showsText(const TThing& t, const std::string& piece) {
        for (const auto& seen : ScreenRig::texts(t))
            if (seen.Text.find(piece) != std::string::npos) return true;
        return false;
    }
};

// ---- Replacements --------------------------------------------------------

// An entry of 57 shows its count and 40 counters, the 21st starting the
// second line at the row's x; all of them carry the one counter UID.
TEST_F(LedgerPagesWorld, ReplacementsShowAtMostFortyCountersOnTwoLines) {
    player().SetRemplNumber(player().GetTag(), 23, true, 57);
    const TThing& t = draw(ExportLedgerRpl);
    EXPECT_TRUE(showsText(t, player().GetTag() + " "));
    EXPECT_TRUE(showsText(t, ": 57"));
    const auto counters = withUID(t, paging(lpsRplCounter));
    ASSERT_EQ(counters.size(), 80u);  // a back and a picture each
    EXPECT_EQ(counters[40]->X, 10);   // the 21st counter's back
    EXPECT_NE(counters[40]->Y, counters[38]->Y);
    // A tag that names no faction takes the player's own flag.
    player().Replacements.clear();
    player().SetRemplNumber("QQQ", 23, true, 2);
    const std::vector<std::string> shown = pictures(draw(ExportLedgerRpl));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), player().GetDefinition()->GetMiniFlagImage());
}

// Pages of the screen's capacity: ten entries at five a page count three
// pages, the next button still shows on the second, and a page past the
// entries goes back to the first.
TEST_F(LedgerPagesWorld, ReplacementPagesAndTheirButtons) {
    for (int32_t c = 0; c < 10; ++c) player().SetRemplNumber(player().GetTag(), 20 + c, true, 1);
    struct PageCase {
        int32_t page, shownPage;
        bool prev, next;
    };
    for (const PageCase& c : {PageCase{0, 1, false, true}, PageCase{1, 2, true, true},
                              PageCase{2, 3, true, false}, PageCase{9, 1, false, true}}) {
        SCOPED_TRACE(c.page);
        LedgerPages().RplPage = c.page;
        const TThing& t = draw(ExportLedgerRpl);
        EXPECT_TRUE(showsText(t, Localize("strPage") + " " + std::to_string(c.shownPage) + "/3"));
        EXPECT_EQ(withUID(t, paging(lpsRplPrev)).size(), c.prev ? 1u : 0u);
        EXPECT_EQ(withUID(t, paging(lpsRplNext)).size(), c.next ? 1u : 0u);
    }
    // The buttons turn the page, never below the first.
    LedgerPages().RplPage = 0;
    EXPECT_TRUE(OnLedgerPagingClick(paging(lpsRplNext)));
    EXPECT_EQ(LedgerPages().RplPage, 1);
    OnLedgerPagingClick(paging(lpsRplPrev));
    OnLedgerPagingClick(paging(lpsRplPrev));
    EXPECT_EQ(LedgerPages().RplPage, 0);
    EXPECT_FALSE(OnLedgerPagingClick(game().BookmarkUIDs[0]));

    // A screen without rows: no page and no division by its capacity.
    def->Capacity = 0;
    draw(ExportLedgerRpl);
    draw(ExportLedgerRpl);
    EXPECT_EQ(count("Screen capacity is 0"), 1);
}

// ---- Forces list -----------------------------------------------------------

// The player's listed units' names, in order.
std::vector<std::string> lpUnitNames(const TFaction& f) {
    std::vector<std::string> out;
    for (const TUnit* u : f.UnitList) out.push_back(u->GetName());
    return out;
}

// The list is built again when the sort or the filter asked for changes
// (back at its first row), not when neither does; a fixed unit of another
// nationality is never listed.
TEST_F(LedgerPagesWorld, ForcesListRebuildsOnSortAndFilterAndNeverListsForeignFixedUnits) {
    const std::string own = player().GetTag();
    int32_t ownDef = -1, foreignDef = -1;
    for (int32_t d = 0; d < UnitDefs().Count(); ++d)
        if (const TUnitDef* def = UnitDefs().At(d)) {
            if (ownDef < 0 && def->NationTag == own) ownDef = d;
            if (foreignDef < 0 && !def->NationTag.empty() && def->NationTag != own) foreignDef = d;
        }
    ASSERT_GE(ownDef, 0);
    ASSERT_GE(foreignDef, 0);
    TGroup* g = group(Keshan, 1);
    const char* names[] = {"Alder Foot", "Birch Foot", "Cedar Foot", "Foreign Guard"};
    for (int32_t i = 0; i < 4; ++i) {
        TUnit* u = unitOf(g, {forcestest::LineInfantry}, i == 3 ? foreignDef : ownDef);
        u->Name = names[i];
        u->Fixing = i >= 2 ? 1 : 0;  // a fixed unit of its own nation stays
    }
    TUnit* raiders = unitOf(g, {forcestest::LineInfantry}, foreignDef);
    raiders->Name = "Elm Raiders";
    game().LedgerTabs = {1, -1, 0, -1};  // by name
    draw(ExportLedgerUnits);
    EXPECT_EQ(lpUnitNames(player()),
              (std::vector<std::string>{"Alder Foot", "Birch Foot", "Cedar Foot", "Elm Raiders"}));
    // Fixed after the list was built: gone from the next frame.
    raiders->Fixing = 1;
    draw(ExportLedgerUnits);
    EXPECT_EQ(lpUnitNames(player()),
              (std::vector<std::string>{"Alder Foot", "Birch Foot", "Cedar Foot"}));
    // The same asks keep the list and the place in it.
    def->ScrollPos = 1;
    const TThing& t = draw(ExportLedgerUnits);
    EXPECT_EQ(def->ScrollPos, 1);
    EXPECT_EQ(def->ItemCount, 3);
    EXPECT_EQ(game().ForcesListScroll[1], 1);
    EXPECT_TRUE(showsText(t, "(2 -> 3  /3)"));
    // Another column: built again, from the first row.
    game().LedgerTabs[0] = 2;
    draw(ExportLedgerUnits);
    EXPECT_EQ(def->ScrollPos, 0);
    EXPECT_EQ(LedgerPages().UnitListSortColumn, 2);
    // A filter (leaders only) keeps none of these; cleared, all again.
    game().LedgerTabs[1] = 0;
    draw(ExportLedgerUnits);
    EXPECT_TRUE(player().UnitList.empty());
    game().LedgerTabs[1] = -1;
    draw(ExportLedgerUnits);
    EXPECT_EQ(player().UnitList.size(), 3u);
    // A filter or column the view does not have asks for none.
    game().LedgerTabs = {99, 40, 0, -1};
    draw(ExportLedgerUnits);
    EXPECT_EQ(LedgerPages().UnitListSortColumn, 0);
    EXPECT_EQ(LedgerPages().UnitListFilter, -1);
}

// Hovering the sorted column says so, another column names itself; the
// unit view's header under "Language" 4 ends after the last row shown, the
// group view's never does; a long name moves the first text and drops the
// health.
TEST_F(LedgerPagesWorld, ForcesListHeadersTooltipsAndLongNames) {
    TGroup* g = group(Keshan, 1, "First Host");
    TUnit* shortName = unitOf(g, {forcestest::LineInfantry, forcestest::LineInfantry});
    shortName->Name = "Foot";
    game().LedgerTabs = {1, -1, 1, -1};
    game().MouseOverUID = game().LedgerRowAUIDs[1];
    const TThing& units = draw(ExportLedgerUnits);
    EXPECT_TRUE(rig.frameShows(Localize("strAlreadySorting")));
    EXPECT_TRUE(showsText(units, Localize("strHealth")));
    game().MouseOverUID = game().LedgerRowAUIDs[3];
    draw(ExportLedgerUnits);
    EXPECT_TRUE(rig.frameShows(Localize("strSortColumn3")));
    // Any game UID with the mouse over the ledger gives the focus hint.
    game().MouseOverUID = 1000000 + 777;
    FrontEnd()->HoverUID = lpLedgerUID;
    draw(ExportLedgerUnits);
    EXPECT_TRUE(rig.frameShows(Localize("strLedgerUnitListFocus")));
    FrontEnd()->HoverUID = -1;
    draw(ExportLedgerUnits);
    EXPECT_FALSE(rig.frameShows(Localize("strLedgerUnitListFocus")));

    game().MouseOverUID = -1;
    Settings().Language = 4;
    EXPECT_TRUE(showsText(draw(ExportLedgerUnits), "(1 -> 1)"));
    EXPECT_TRUE(showsText(draw(ExportLedgerGroups), "(1 -> 1  /1)"));
    Settings().Language = 0;

    // Elements text: at V19 beside a short name, at V20 past a long one.
    auto elementsX = [&](const TThing& t) {
        for (const auto& seen : ScreenRig::texts(t))
            if (seen.Text.starts_with(Localize("strElements"))) return seen.X;
        return -1;
    };
    EXPECT_EQ(elementsX(draw(ExportLedgerUnits)), 10 + 100);
    shortName->Name = std::string(200, 'W');
    LedgerPages().UnitListSortColumn = -2;  // built again with the new name
    const TThing& longRow = draw(ExportLedgerUnits);
    EXPECT_EQ(elementsX(longRow), 10 + 200);
    EXPECT_FALSE(showsText(longRow, Localize("strHealth")));
}

// ---- Objectives --------------------------------------------------------------

std::string lpMarked(const char* key, const std::vector<std::string>& values) {
    return ReplaceMarkers(Localize(key), values, "\xA4");
}

// One objective short of all, no main enemy, prisoners under the own tag
// and an unknown one, three of five victory regions listed (Param 3 = 2);
// then every objective held, and the game past its last turn.
TEST_F(LedgerPagesWorld, ObjectivesStandingAndVictoryRegions) {
    def->Params[2] = 16;
    def->Params[3] = 2;
    TFaction& f = player();
    f.StrongestEnemy = nullptr;
    f.SetObjective(2, 5);
    f.SetObjective(3, 4);
    unitOf(group(Keshan, 2), {forcestest::LineInfantry});
    for (int32_t r = 1; r <= 5; ++r) game().RegionCmns->Get(r)->VP = r;
    game().FirstTurn = 1;
    game().Turn = 3;
    game().LastTurn = 10;
    Settings().rulPrisoners = 1;
    f.ChangePrisoners("QQQ", 5);
    f.ChangePrisoners(faction(Orvali)->GetTag(), 2);

    const TThing& t = draw(ExportLedgerObjectives);
    EXPECT_TRUE(showsText(t, Localize("strLedgerObjNotOk")));
    EXPECT_TRUE(showsText(t, lpMarked("strLedgerObj_TotalLossesNoNmy", {"0"})));
    EXPECT_TRUE(showsText(t, lpMarked("strLEDCurrentVP", {std::to_string(f.GetVP()), "0"})));
    const std::string prisoners = faction(Orvali)->GetDefinition()->Name + "  " +
                                  std::to_string(2 * Settings().cbtMenPerConscriptPt);
    EXPECT_TRUE(showsText(t, lpMarked("strLedgerObj_Prisoners", {prisoners})));
    EXPECT_FALSE(showsText(t, "QQQ"));
    EXPECT_TRUE(showsText(t, lpMarked("strHintTurnRemaining", {"3", "7"})));
    // The objectives' flags (held by the player, else contested), then the
    // victory regions 1 to 3: every flag carries its region as UID.
    EXPECT_EQ(withUID(t, 1).size(), 1u);
    EXPECT_EQ(withUID(t, 2).size(), 2u);
    EXPECT_EQ(withUID(t, 3).size(), 2u);
    EXPECT_TRUE(withUID(t, 4).empty());
    EXPECT_EQ(withUID(t, 2).front()->Name, f.GetMiniFlagImage());
    EXPECT_EQ(withUID(t, 3).front()->Name, "flag_contest.bmp");

    // The victory regions' controllers are listed once a turn: a region
    // taken shows its new flag from the next turn on.
    game().RegionCmns->Get(1)->Owner = faction(Orvali);
    EXPECT_EQ(withUID(draw(ExportLedgerObjectives), 1).front()->Name, "flag_contest.bmp");
    unitOf(group(Keshan, 3), {forcestest::LineInfantry});
    game().Turn = 11;
    const TThing& after = draw(ExportLedgerObjectives);
    EXPECT_TRUE(showsText(after, Localize("strLedgerObjOk")));
    EXPECT_TRUE(showsText(after, Localize("strGameEnded")));
    EXPECT_EQ(withUID(after, 1).front()->Name, faction(Orvali)->GetMiniFlagImage());
}

// ---- Option pages ---------------------------------------------------------

// A military option of the pool: name, title, picture spec, tooltip, cost.
void lpAddOption(TFaction& f, int32_t actor, const std::string& name, const std::string& picture,
                 int32_t money) {
    TActorPoolRec rec;
    rec.IntsA = {1, 1, 0};
    rec.TextsA = {picture, "Title " + name, "About " + name, "Tip " + name};
    rec.TextE = name;
    rec.Assets.Money = money;
    f.ActorPool.Add(actor, TFaction::WriteActorPoolRec(rec));
}

TEST(LedgerCardPicture, ASpecOfThreeFieldsCarriesAnOffset) {
    struct Case {
        const char* spec;
        const char* name;
        int32_t dx, dy;
    };
    for (const Case& c :
         {Case{"Flag.png&4&-3", "Flag.png", 4, -3}, Case{"Flag.png&4", "Flag.png&4", 0, 0},
          Case{"Flag.png&x&y", "Flag.png", 0, 0}, Case{"Flag.png", "Flag.png", 0, 0},
          Case{"a&1&2&3", "a&1&2&3", 0, 0}}) {
        std::string name;
        int32_t dx = 9, dy = 9;
        LedgerCardPicture(c.spec, name, dx, dy);
        EXPECT_EQ(name, c.name) << c.spec;
        EXPECT_EQ(dx, c.dx) << c.spec;
        EXPECT_EQ(dy, c.dy) << c.spec;
    }
}

// A card: an option in force shows the signature; one without a picture
// and not in force asks to be signed over a clickable area; the tooltip
// has a cost line only for a cost.
TEST_F(LedgerPagesWorld, OptionCardsSignaturesAndTooltips) {
    lpAddOption(player(), 5025, "Levy", "", 0);
    lpAddOption(player(), 5025, "Muster", "Muster.png", 30);
    player().ChangeComplexActorBuilt(5025, MakeComplexActor(1, "Muster"));
    const int32_t levy = game().OptionBtnUIDs[25], muster = game().OptionBtnUIDs[26];

    const TThing& t = draw(ExportLedger_ORB3_MilOptions);
    EXPECT_EQ(game().OptionNames[0], "Levy");
    EXPECT_EQ(game().OptionNames[1], "Muster");
    std::vector<std::string> levyPictures, musterPictures;
    for (const TSlaveThing* s : withUID(t, levy)) levyPictures.push_back(s->Name);
    for (const TSlaveThing* s : withUID(t, muster)) musterPictures.push_back(s->Name);
    EXPECT_EQ(levyPictures, std::vector<std::string>{"ActiveArea128x32.bmp"});
    EXPECT_EQ(musterPictures,
              (std::vector<std::string>{"Muster.png", player().GetSignatureImage()}));
    EXPECT_TRUE(showsText(t, Localize("strUTISignHere")));

    game().MouseOverUID = levy;
    draw(ExportLedger_ORB3_MilOptions);
    EXPECT_TRUE(rig.frameShows("Tip Levy"));
    EXPECT_FALSE(rig.frameShows(Localize("strCosts")));
    game().MouseOverUID = muster;
    draw(ExportLedger_ORB3_MilOptions);
    EXPECT_TRUE(rig.frameShows(Localize("strCosts")));
}

// Pages of Param 26 cards: the same place on the next page carries a UID k
// entries on; 80 options show no more than the 74 the UIDs leave room for;
// a Param 26 of 0 draws no page.
TEST_F(LedgerPagesWorld, OptionPagesAndTheirLimits) {
    for (int32_t i = 0; i < 80; ++i) lpAddOption(player(), 5026, "Opt" + std::to_string(i), "", 0);
    const TThing& first = draw(ExportLedger_ORB3_DipOptions);
    EXPECT_TRUE(showsText(first, Localize("strPage") + " 1/21"));
    EXPECT_EQ(withUID(first, game().OptionBtnUIDs[26]).size(), 2u);  // area and sign area
    EXPECT_EQ(withUID(first, paging(lpsDipNext)).size(), 1u);
    OnLedgerPagingClick(paging(lpsDipNext));
    const TThing& second = draw(ExportLedger_ORB3_DipOptions);
    EXPECT_EQ(withUID(second, game().OptionBtnUIDs[26]).size(), 0u);
    EXPECT_EQ(withUID(second, game().OptionBtnUIDs[30]).size(), 2u);
    EXPECT_EQ(game().OptionNames[4], "Opt4");

    def->Params[26] = 100;
    LedgerPages().DipOptionsPage = 0;
    const TThing& all = draw(ExportLedger_ORB3_DipOptions);
    EXPECT_EQ(withUID(all, game().OptionBtnUIDs[99]).size(), 2u);
    EXPECT_EQ(game().OptionNames[73], "Opt73");
    EXPECT_EQ(game().OptionNames[74], "");
    EXPECT_EQ(count("More options than cards"), 1);

    def->Params[26] = 0;
    draw(ExportLedger_ORB3_DipOptions);
    draw(ExportLedger_ORB3_DipOptions);
    EXPECT_EQ(count("Cards per page (Param 26) is 0"), 1);
}

// ---- The demo's screen ------------------------------------------------------

// The demo's "LEDGER" screen gives every page the places, parameters and
// pictures it reads: each page draws with none missing.
struct LedgerDemoWorld : forcestest::ForcesWorld {
    TRenderInfos view;
    TListThings screens{"screens"};
    TListThings things{"frame"};
    TExportFrame frame{game(), view, things};

    LedgerDemoWorld() {
        game().PlayerFaction = faction(Keshan);
        plat::GlobalSlot<TFrontEnd>() =
            std::make_unique<TFrontEnd>(forcestest::demo("FrontEnd"), 1024, 768);
        FrontEnd()->Things = &screens;
        FrontEnd()->View = &view;
        view.Width = 1024;
        view.Height = 768;
        const int32_t uid = FrontEnd()->BoundUID(fnLedger);
        screens.Add(std::make_unique<TFrontEndElt>(MakeThingStruc(
            &screens, 100, 50, uid, uid, uid, 0, NothingBitmap, 10, -1, true, 255, 255, 255, 255)));
        game().BindSysObjects();
        GameStates().ToState(stLedger);
    }
    ~LedgerDemoWorld() override { plat::GlobalSlot<TFrontEnd>().reset(); }
};

TEST_F(LedgerDemoWorld, EveryPageDrawsWithoutAMissingPlace) {
    TSettings& s = Settings();
    s.ledForcesList = 0;
    s.ledReplacements = 1;
    s.ledMilOptions = 2;
    s.ledVarOptions = 3;
    s.ledObjectives = 4;
    s.ledBackground = 5;
    TFaction& f = *faction(Keshan);
    f.SetRemplNumber(f.GetTag(), 23, true, 25);
    lpAddOption(f, 5025, "Levy", "", 10);
    lpAddOption(f, 5026, "Pact", "", 0);
    TGroup* g = group(Keshan, 2);
    unitOf(g, {forcestest::FieldCommander, forcestest::LineInfantry});
    f.SetObjective(2, 5);
    game().ScenBGround1 = "A long background text";
    ASSERT_NE(ScreenDef(fnLedger), nullptr);
    for (int32_t page = 0; page <= 5; ++page)
        for (const int32_t view : {100, -100}) {
            game().LedgerPage = page;
            game().LedgerSubView = view;
            things.Clear();
            FrontEnd()->GetFEEByUID(FrontEnd()->BoundUID(fnLedger), true)->Slaves.Clear();
            ExportLedger(frame);
            // Ten bookmarks, and the page's own things (the background
            // page's texts are blocks of the frame).
            const int32_t drawn =
                FrontEnd()->GetFEEByUID(FrontEnd()->BoundUID(fnLedger), true)->Slaves.Count();
            EXPECT_GT(drawn + things.Count(), 10) << page;
        }
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("part skipped"), std::string::npos) << line;
        EXPECT_EQ(line.find("Exception"), std::string::npos) << line;
        EXPECT_EQ(line.find("out of bound"), std::string::npos) << line;
    }
}

}  // namespace
