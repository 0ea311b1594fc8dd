// The system UIDs of the interface's repeated elements, bound once when a
// window's game object is made, and the picture sizes the map places its
// stacks and cities by.
#include <algorithm>

#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "game/UGameSimLedgerPages.h"
#include "game/UGameSimPanelSlots.h"
#include "gamedb/UStrucDef.h"
#include "settings/USettings.h"
#include "world/UStructures.h"

namespace {

// A count read from an option: a negative one (a hand-edited option file)
// binds nothing rather than stopping the program.
int32_t optionCount(const char* key, int32_t value) {
    // Zero passes as a valid count: it gives an empty run and logs nothing.
    if (value >= 0) return value;
    AddToLog({"TGameSim.BindSysObjects", "Negative count for", key, value, "none bound"}, lsError,
             loPadFirst, MainChannel);
    // The callers carry on with 0. A negative count must not get through, because the casts to
    // size_t in bindRun and for the report table would turn -1 into an enormous size.
    return 0;
}

// Fills the run with one fresh UID per entry, drawn by back-to-back calls, hence the stride of 1.
// The run is emptied first, so binding it again replaces its UIDs instead of adding to them. The
// count must not be negative; one read from the settings goes through optionCount first.
void bindRun(TSysUIDRun& run, int32_t count) {
    run.UIDs.clear();
    run.Stride = 1;
    run.UIDs.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) run.UIDs.push_back(MakeSystemUID(-2));
}

// Two runs whose UIDs are made in turn, entry by entry.
void bindPairwise(TSysUIDRun& a, TSysUIDRun& b, int32_t count) {
    a.UIDs.clear();
    b.UIDs.clear();
    // The draws alternate between the runs, so neighbours within one run are two draws apart. With
    // a count of 24, the first run takes draws 1, 3, 5 up to 47 and the second takes 2, 4, 6 up to
    // 48.
    a.Stride = b.Stride = 2;
    for (int32_t i = 0; i < count; ++i) {
        a.UIDs.push_back(MakeSystemUID(-2));
        b.UIDs.push_back(MakeSystemUID(-2));
    }
}

}  // namespace

// Draws the UIDs strictly in statement order, so adding, resizing or moving a bind changes which
// draw every later element gets. The step number is set before each group and shared with the
// guard by reference, so it tells how far the binding had come if something throws.
void TGameSim::BindSysObjects() {
    const TSettings& s = Settings();
    int step = 0;
    GuardedVoid(
        "TGameSim.BindSysObjects", step,
        [&] {
            step = 10;
            bindRun(SingleSlotUIDs, 29);
            step = 20;
            bindRun(BuildFilterUIDs, 8);
            step = 30;
            bindRun(RecruitFilterUIDs, 12);
            step = 40;
            bindRun(SubFactionFilterUIDs,
                    optionCount("inoMaxSubFactionFilterNumber", s.inoMaxSubFactionFilterNumber));
            step = 50;
            bindRun(FileRowUIDs, 128);
            // One record for each UID of the run above, so the two sizes must change together. The
            // same holds for UnitRowStates, OptionNames and ResourceMercs below.
            FileRows.assign(128, TFileRow{});
            step = 60;
            // Has to exist before step 200, where the sample structures are created against it and
            // handed over to it.
            StrucCatalogue = std::make_unique<TStructures>();
            step = 70;
            bindRun(PanelRowUIDs, 128);
            step = 80;
            bindRun(RowWorkBtnUIDs, 128);
            bindRun(RowUpgrade1UIDs, 128);
            bindRun(RowUpgrade2UIDs, 128);
            step = 90;
            bindRun(PostureBtnUIDs, 4);
            bindRun(ROEBtnUIDs, 4);
            step = 100;
            bindRun(UnitRowUIDs, 256);
            UnitRowStates.assign(256, 0);
            step = 110;
            bindRun(TopLeftIndicatorUIDs, 12);
            step = 120;
            bindPairwise(ReportSideAUIDs, ReportSideBUIDs, 24);
            step = 130;
            bindRun(ReportSlotUIDs, 16);
            step = 140;
            // The checked count is kept and sizes both the UIDs and the values, eight per column.
            // An option of 5 gives 40 of each; a negative one gives 0 columns and leaves both
            // empty.
            ReportModelCols = optionCount("cbtReportModelsNb", s.cbtReportModelsNb);
            bindRun(ReportModelUIDs, 8 * ReportModelCols);
            ReportModelValues.assign(static_cast<size_t>(8 * ReportModelCols), -1);
            step = 150;
            bindRun(SpecOrderBtnUIDs, 111);
            step = 160;
            bindRun(OptionRowUIDs, 12);
            step = 170;
            bindRun(LedgerRowAUIDs, 14);
            bindRun(LedgerRowBUIDs, 24);
            bindRun(LedgerRowCUIDs, 9);
            bindRun(LedgerRowDUIDs, 11);
            bindRun(ForcesListBtnUIDs, 2);
            step = 180;
            bindRun(LedgerLineBtnUIDs, 12);
            bindRun(ReplRowUIDs, 255);
            bindRun(OptionBtnUIDs, 100);
            OptionNames.assign(100, std::string());
            bindRun(Actor5102RowUIDs, 50);
            bindRun(Actor5101RowUIDs, 50);
            SelectorCount.assign(4, 0);
            SelectorChoice.assign(4, 0);
            step = 190;
            bindRun(ScrollBtnUIDs, 6);
            bindRun(BookmarkUIDs, optionCount("ledBookmarkNb", s.ledBookmarkNb));
            bindRun(MsgCategoryUIDs, 6);
            bindRun(EventChoiceUIDs, 5);
            bindRun(CreditsLineUIDs, 7);
            bindRun(ReplayBtnUIDs, 9);
            ReplaySummaryUID = MakeSystemUID(-2);
            bindRun(ReplayBtn2UIDs, 5);
            bindRun(NationIconUIDs, 24);
            step = 200;
            const TStrucDefs& defs = StrucDefs();
            for (int32_t d = 0; d < defs.Count(); ++d) {
                const TStrucDef* def = defs.At(d);
                // A gap in the definitions draws no UID and adds no sample, so a definition's
                // index need not be its place in the catalogue.
                if (!def) continue;
                TStructureStruc rec = InitStructureStruc(d, 0);
                rec.UID = MakeSystemUID(-2);
                rec.Name = def->Name;
                if (std::unique_ptr<TStructure> sample =
                        TStructure::Create(StrucCatalogue.get(), rec)) {
                    // Faction 0 reads as the player's, whom a flush frees:
                    // a sample keeps no link to any.
                    sample->Faction = nullptr;
                    // The catalogue owns the sample from here on, and the local pointer is empty
                    // afterwards.
                    StrucCatalogue->Add(std::move(sample));
                }
            }
            step = 210;
            bindRun(StackPlateUIDs, 64);
            bindRun(LegMarkerUIDs, 256);
            bindRun(StrucViewBtnUIDs, 3);
            StrucViewSlotUID = MakeSystemUID(-2);
            bindRun(MapAleaIconUIDs, 32);
            MapAleaSlotUID = MakeSystemUID(-2);
            bindRun(RegionIndicatorUIDs, 24);
            step = 220;
            bindRun(GeneralSlotUIDs, 32);
            // The run ends up with 35 entries: 32 drawn UIDs, then -1 at indexes 32 to 34. Code
            // that walks the whole run meets those three as well.
            GeneralSlotUIDs.UIDs.insert(GeneralSlotUIDs.UIDs.end(), 3, -1);
            step = 230;
            bindRun(PanelSlots().ModelSheetUIDs, 258);
            bindRun(LedgerPages().PagingUIDs, lpsCount);
            bindRun(PanelSlots().ResourceUIDs, 1024);
            PanelSlots().ResourceMercs.assign(1024, -1);
        },
        lsCritical);
}

void TGameSim::MeasureSprites() {
    ArmySpriteSize = {GetImageWidth("Army_Frame.png"), GetImageHeight("Army_Frame.png")};
    FleetSpriteSize = {GetImageWidth("Fleet_Frame.png"), GetImageHeight("Fleet_Frame.png")};
    UnitNameBgdWidth = GetImageWidth("unit_name_bgd.png");
    GroupTabWidth = GetImageWidth("GroupTab.png");
    MvtStopSize = {GetImageWidth("mvt-stop.png"), GetImageHeight("mvt-stop.png")};
    // A city's picture is named by its style, size and faction style; the
    // first template names the standard one when its plain form exists.
    int32_t width = 0, height = 0;
    // GetCity is asked only when there are definitions. Without a city definition both sizes stay
    // 0.
    if (const TStrucDef* city = StrucDefs().Count() > 0 ? StrucDefs().GetCity() : nullptr) {
        const std::string& templ =
            GetMediaInfo(ReplaceMarkers(city->Bitmap, {"1", "1", "1"}), false) ? city->Bitmap
                                                                               : city->Sprite;
        const std::string standard = ReplaceMarkers(templ, {"01", "1", "1"});
        width = GetImageWidth(standard);
        height = GetImageHeight(standard);
    }
    CityScapeWidth = width;
    CityScapeHeight = height;
    // A width under 10 is only reported: the measured value, possibly 0, has already been stored
    // and stays in use.
    if (width < 10)
        AddToLog({"TGameSim.Create", "No sprite found to calculate standard cityscape width!"},
                 lsInfo, loPadFirst, MainChannel);
}

// Replaces the icon list and rebuilds the lookup from UID to list position, keeping the two in
// step. If a UID occurs twice, emplace keeps its first position: 7, 9, 7 gives 7 at 0 and 9 at 1.
void TGameSim::SetDecisionIconUIDs(std::vector<int32_t> uids) {
    decisionIconUIDs_ = std::move(uids);
    // Without this, UIDs of the former list would still be found, and emplace would leave their
    // old positions in place.
    decisionIconIndex_.clear();
    for (size_t i = 0; i < decisionIconUIDs_.size(); ++i)
        decisionIconIndex_.emplace(decisionIconUIDs_[i], static_cast<int32_t>(i));
}
