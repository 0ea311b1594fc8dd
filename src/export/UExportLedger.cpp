// The ledger screen of the older interface: the row of bookmarks, one per
// page, and the page the player has open.
#include <algorithm>
#include <string>

#include "export/UExportLedgerPages.h"
#include "export/UExportSteps.h"
#include "export/UGameSimExport.h"
#include "factions/UFaction.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"

namespace TGameSimExport {
namespace {

// A background text this short or shorter is not drawn.
constexpr size_t eldBackgroundMinLength = 5;

// The failure lines last written, one per part (empty while frames run
// cleanly).
struct TLedgerStepState {
    std::string Bookmarks, Background, Forces, Rpl, Objectives, MilOptions, DipOptions;
};

TLedgerStepState& eldState() {
    return plat::Global<TLedgerStepState>();
}

// The bookmarks: those up to the current page from template 0 at point 0
// (step point 1), the later ones from template 4 at point 4 (step point 5).
void eldBookmarks(TExportFrame& frame, TThing& thing, const TFrontEndDef& def) {
    TGameSim& sim = frame.Sim;
    // No more bookmarks than UIDs were made for them.
    const int32_t count = std::min(Settings().ledBookmarkNb, sim.BookmarkUIDs.Count());
    const std::string before = def.GetStrParam(0), after = def.GetStrParam(4);
    int32_t bx[2] = {}, by[2] = {}, sx[2] = {}, sy[2] = {};
    bool has[2] = {};
    for (int32_t part = 0; part < 2; ++part) {
        const int32_t base = part == 0 ? 0 : 4;
        has[part] = StepPoint("TGameSim.ExportLedger", def, base, bx[part], by[part]) &&
                    StepPoint("TGameSim.ExportLedger", def, base + 1, sx[part], sy[part]);
    }
    for (int32_t i = 0; i < count; ++i) {
        const int32_t part = i > sim.LedgerPage ? 1 : 0;
        if (!has[part]) continue;
        const std::string name =
            ReplaceMarkers(part == 0 ? before : after, {std::to_string(i + 1)}, "\xA4");
        thing.AddBitmap(name, bx[part] + i * sx[part], by[part] + i * sy[part], true,
                        sim.BookmarkUIDs[i], false, 100, false, -1);
    }
}

void eldBackground(TExportFrame& frame, TThing& thing, const TFrontEndDef& def) {
    TGameSim& sim = frame.Sim;
    if (sim.PlayerFaction)
        thing.AddSlave(23, sim.PlayerFaction->GetLedgerImage(), ThingOpaqueWhite);
    LedgerTitle(thing, def, "strLedgerTitleBackground", "2");
    const int32_t width = def.GetParam(5, false);
    const std::string* parts[2] = {&sim.ScenBGround1, &sim.ScenBGround2};
    for (int32_t k = 0; k < 2; ++k) {
        const std::string a = TFileParser::GetAlias(*parts[k], true);
        const std::string text = a.empty() ? *parts[k] : a;
        if (text.size() <= eldBackgroundMinLength) continue;
        int32_t x = 0, y = 0;
        if (!StepPoint("TGameSim.ExportLedger - Page3", def, 16 + k, x, y)) continue;
        AddTextBlock(frame.Things, {text}, thing.X + x, thing.Y + y, thing.Z + 1, "0",
                     ThingOpaqueBlack, width, false, false, false, false);
    }
}

}  // namespace

void LedgerTitle(TThing& thing, const TFrontEndDef& def, const std::string& key, const char* font) {
    TTextFormat title;
    InitTextFormat(title);
    title.VariousIndex = 10;
    title.Text = Localize(key);
    title.Font = font;
    title.Color = LedgerDarkBrown;
    title.Centred = true;
    title.BoxWidth = def.GetParam(6, false);
    thing.AddFEETextByFormat(title);
}

void LedgerPageLine(TThing& thing, const TFrontEndDef& def, int32_t page, int32_t pages) {
    TTextFormat line;
    InitTextFormat(line);
    line.VariousIndex = 11;
    line.Text = Localize("strPage") + " " + std::to_string(page) + "/" + std::to_string(pages);
    line.Font = "8";
    line.Color = LedgerDarkBrown;
    line.Centred = true;
    line.BoxWidth = def.GetParam(6, false);
    thing.AddFEETextByFormat(line);
}

void ExportLedger(TExportFrame& frame) {
    if (!GameStates().IsLedger()) return;
    TThing* thing = ScreenThing(fnLedger, false);
    TFrontEndDef* def = ScreenDef(fnLedger);
    if (!thing || !def) return;
    TLedgerStepState& state = eldState();
    int32_t step = 0;
    GuardedOnce("TGameSim.ExportLedger", state.Bookmarks, step,
                [&] { eldBookmarks(frame, *thing, *def); });
    // The first page that matches wins: a page number two settings share
    // shows the earlier one.
    const TSettings& s = Settings();
    TGameSim& sim = frame.Sim;
    const int32_t page = sim.LedgerPage;
    // No page open: a page setting of -1 (no such page) must not match it.
    if (page < 0) return;
    TFrontEndDef& d = *def;
    auto run = [&](const char* where, std::string& failure, auto body) {
        GuardedOnce(where, failure, step, [&] { body(frame, *thing, d); });
    };
    if (page == s.ledForcesList) {
        if (sim.LedgerSubView == 100)
            run("TGameSim.ExportLedger - Page0", state.Forces, ExportLedgerGroups);
        else if (sim.LedgerSubView == -100)
            run("TGameSim.ExportLedger - Page0", state.Forces, ExportLedgerUnits);
    } else if (page == s.ledReplacements) {
        run("TGameSim.ExportLedger - RPL page", state.Rpl, ExportLedgerRpl);
    } else if (page == s.ledMilOptions) {
        run("TGameSim.ExportLedger - ExportLedger_ORB3_MilOptions", state.MilOptions,
            ExportLedger_ORB3_MilOptions);
    } else if (page == s.ledVarOptions) {
        run("TGameSim.ExportLedger - ExportLedger_ORB3_DipOptions", state.DipOptions,
            ExportLedger_ORB3_DipOptions);
    } else if (page == s.ledObjectives) {
        run("TGameSim.ExportLedger - Page2", state.Objectives, ExportLedgerObjectives);
    } else if (page == s.ledBackground) {
        run("TGameSim.ExportLedger - Page3", state.Background,
            [](TExportFrame& f, TThing& t, const TFrontEndDef& df) { eldBackground(f, t, df); });
    }
}

}  // namespace TGameSimExport
