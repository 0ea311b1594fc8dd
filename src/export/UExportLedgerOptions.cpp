// The ledger's two pages of options from the player's actor pools, the
// military (game actor 5025) and the diplomatic (5026): cards with a title,
// a picture, a place to sign and a tooltip with the costs, in pages.
#include <algorithm>
#include <string>

#include "export/UExportLedgerPages.h"
#include "export/UExportSteps.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "game/UGameSimLedgerPages.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"

namespace TGameSimExport {
namespace {

// Draws one page of option cards for the player from one actor pool. Both export functions hand
// elpPage a constant record that sets the pool, the title, the UID range and the page number to
// use, so the drawing code is shared. Page numbers live in the shared LedgerPages() and may be
// reset here when the list has shrunk. A card's pictures and active areas carry a UID from
// sim.OptionBtnUIDs, and the option's subtype is stored in sim.OptionNames by list position. The
// same UID, compared with sim.MouseOverUID, brings up the card's tooltip.
struct TOptionsPage {
    int32_t Actor;
    const char* Title;
    // A pointer to member, so that elpPage can read and reset this page's number while the other
    // page keeps its own.
    int32_t TLedgerPages::*Page;
    // The card of list position i carries ActorPoolUIDs entry i + Offset.
    int32_t Offset;
    // Draws the record's message text with an active area of its own; point 91 is read just for
    // this case.
    bool Description;
    // Indexes into PagingUIDs for the two paging buttons.
    TLedgerPagingSlot Prev, Next;
    const char* Where;
};

constexpr TOptionsPage elpMilitary{5025,
                                   "strLedgerTitleDrafts",
                                   &TLedgerPages::MilOptionsPage,
                                   25,
                                   false,
                                   lpsMilPrev,
                                   lpsMilNext,
                                   "TGameSim.ExportLedger - ExportLedger_ORB3_MilOptions"};
// The UID ranges of the two pages overlap: entry 30 is military option 5 but diplomatic option 4,
// so a UID alone does not tell which page it belongs to.
constexpr TOptionsPage elpDiplomatic{5026,
                                     "strLedgerTitlePolitics",
                                     &TLedgerPages::DipOptionsPage,
                                     26,
                                     true,
                                     lpsDipPrev,
                                     lpsDipNext,
                                     "TGameSim.ExportLedger - ExportLedger_ORB3_DipOptions"};

// Both pages show as many options as the later offset leaves UIDs for
// (74 of the 100), so the two pages hold the same number of cards.
constexpr int32_t elpLastOffset = 26;

// Falls back to the key itself, so a text without an alias is shown as it stands.
std::string elpAlias(const std::string& key) {
    const std::string a = TFileParser::GetAlias(key, true);
    return a.empty() ? key : a;
}

void elpPage(const TOptionsPage& page, TExportFrame& frame, TThing& thing, TFrontEndDef& def) {
    TGameSim& sim = frame.Sim;
    TFaction* player = sim.PlayerFaction;
    LedgerTitle(thing, def, page.Title, "2");
    if (player) thing.AddSlave(23, player->GetLedgerImage(), ThingOpaqueWhite);
    if (!player) return;
    TLedgerPages& pages = LedgerPages();
    const int32_t perPage = def.GetParam(26, false);
    // Stored before the check below, so the shared state also takes a count of 0.
    pages.ActorRowsPerPage = perPage;
    if (perPage <= 0) {
        // Nothing to lay the cards out by, nor to count pages by.
        LogThingOnce({page.Where, "Cards per page (Param 26) is 0, page skipped"}, lsError);
        return;
    }
    // Receives positions in player->ActorPool.Values; the loop's i counts through this list, not
    // through the pool itself.
    TIntList indexes;
    player->GetActorPoolIndexes(page.Actor, indexes, true);
    int32_t& p = pages.*page.Page;
    const int32_t n = indexes.Count();
    // With 13 options at 6 per page, page 3 falls back to 0 (13 < 18) while page 2 stays. The
    // product is 64-bit so that a large page number cannot overflow it.
    if (int64_t{n} < int64_t{p} * perPage) p = 0;
    LedgerPageLine(thing, def, p + 1, n / perPage + 1);

    // The card UIDs run out past the end of the pool's UIDs: no more
    // options than they leave room for are shown.
    const int32_t shownMost = std::max(0, sim.OptionBtnUIDs.Count() - elpLastOffset);
    // Just the drawing is cut short; n keeps its full value for the page line and the paging
    // buttons.
    if (n > shownMost)
        LogThingOnce({page.Where, "More options than cards (shown/options):", shownMost, n},
                     lsError);
    // Offsets from a card's own place, in order: title, description, signature and picture.
    int32_t tx = 0, ty = 0, ddx = 0, ddy = 0, sx = 0, sy = 0, px = 0, py = 0;
    StepPoint(page.Where, def, 90, tx, ty);
    if (page.Description) StepPoint(page.Where, def, 91, ddx, ddy);
    StepPoint(page.Where, def, 92, sx, sy);
    StepPoint(page.Where, def, 93, px, py);
    const int32_t first = p * perPage;
    // Inclusive. With 100 UIDs, 80 options and 10 per page, page 7 starts at 70 and ends at
    // min(79, 79, 73) = 73. An empty list gives -1, so the loop does not run.
    const int32_t last = std::min({n - 1, first + perPage - 1, shownMost - 1});
    for (int32_t i = first; i <= last; ++i) {
        int32_t x = 0, y = 0;
        // Card places start at point 83, so an eighth card on a page would read point 90, the
        // title offset. A missing point skips that card alone.
        if (!StepPoint(page.Where, def, 83 + (i - first), x, y)) continue;
        // Stays in range because shownMost has already taken off the larger of the two offsets.
        const int32_t u = sim.OptionBtnUIDs[i + page.Offset];
        const TActorPoolRec rec =
            TFaction::ReadActorPoolRec(player->ActorPool.Values[indexes.Items(i)]);
        const std::string& name = rec.SubType();
        const bool inForce = player->GetComplexActor(page.Actor, name, "").Count() != 0;
        if (i < static_cast<int32_t>(sim.OptionNames.size()))
            sim.OptionNames[static_cast<size_t>(i)] = name;

        TTextFormat title;
        InitTextFormat(title);
        title.X = x + tx;
        title.Y = y + ty;
        title.Text = elpAlias(rec.Title());
        title.Font = "8";
        title.Color = LedgerDarkBrown;
        title.LightShadow = true;
        title.Centred = true;
        // Parameter 6 is the width of the span the title is centred in, counted from the title's
        // own x.
        title.RightEdge = x + tx + def.GetParam(6, false);
        thing.AddGMEText(title);
        if (page.Description) {
            // Text blocks go to the frame, so the thing's origin is added; the bitmaps below are
            // placed relative to the thing.
            AddTextBlock(frame.Things, {elpAlias(rec.MsgString())}, thing.X + x + ddx,
                         thing.Y + y + ddy, thing.Z + 1, "0", ThingOpaqueBlack, 80, false, false,
                         false, false);
            thing.AddBitmap("ActiveArea256x64.bmp", x + ddx, y + ddy, true, u, false, 100, false,
                            -1);
        }
        const std::string& spec = rec.TextsA[0];
        const bool noPicture = spec.empty() || spec == "NULL";
        if (!noPicture) {
            std::string picture;
            int32_t dx = 0, dy = 0;
            LedgerCardPicture(spec, picture, dx, dy);
            thing.AddBitmap(picture, x + px + dx, y + py + dy, true, u, false, 100, false, -1);
        }
        // An option in force shows the player's signature. Otherwise the prompt to sign appears
        // just on cards without a picture.
        if (inForce)
            thing.AddBitmap(player->GetSignatureImage(), x + sx, y + sy, true, u, false, 100, false,
                            -1);
        else if (noPicture)
            thing.AddSimpleText(Localize("strUTISignHere"), "5", x + sx, y + sy, ThingOpaqueBlack);
        // The prompt text carries no UID, so this area gives a card without a picture something
        // for the mouse to hit.
        if (noPicture)
            thing.AddBitmap("ActiveArea128x32.bmp", x + sx, y + sy, true, u, false, 100, false, -1);
        // Without the test for -1, a card without a UID would match a mouse that is over nothing
        // if that is also -1.
        if (u != -1 && sim.MouseOverUID == u) {
            std::string tip = elpAlias(rec.TextsA[3]);
            if (!(rec.Assets == TAssets{}))
                tip += "\xA7" + Localize("strCosts") + ": " + AssetsToText(rec.Assets, true, true);
            TAssets stocks;
            player->GetAssets(stocks);
            tip += "\xA7" + Localize("strCurrentAssets") + " " + AssetsToText(stocks, true, true);
            ShowToolTip(frame.Things, {tip}, false, frame.View);
        }
    }
    int32_t x = 0, y = 0;
    if (p > 0 && StepPoint(page.Where, def, 27, x, y))
        thing.AddBitmap(def.GetStrParam(8), x, y, true, pages.PagingUIDs[page.Prev], false, 100,
                        false, -1);
    // Agrees with the page count n / perPage + 1: with 13 options at 6 per page, the button shows
    // on pages 0 and 1 but not on 2.
    if (p < n / perPage && StepPoint(page.Where, def, 28, x, y))
        thing.AddBitmap(def.GetStrParam(9), x, y, true, pages.PagingUIDs[page.Next], false, 100,
                        false, -1);
}

}  // namespace

// Splits on exactly two ampersands: "Map&12&7" gives "Map", 12 and 7, while "Map&12" and
// "Map&1&2&3" stay whole. The whole-name result is set first so that the early returns leave it in
// place. The name must not be the same string as the spec, since it is cut before the offsets are
// read.
void LedgerCardPicture(const std::string& spec, std::string& name, int32_t& dx, int32_t& dy) {
    name = spec;
    dx = dy = 0;
    const size_t a = spec.find('&');
    if (a == std::string::npos) return;
    const size_t b = spec.find('&', a + 1);
    if (b == std::string::npos || spec.find('&', b + 1) != std::string::npos) return;
    name = spec.substr(0, a);
    dx = StrToIntSafe(spec.substr(a + 1, b - a - 1), true, 0);
    dy = StrToIntSafe(spec.substr(b + 1), true, 0);
}

void ExportLedger_ORB3_MilOptions(TExportFrame& frame, TThing& thing, TFrontEndDef& def) {
    elpPage(elpMilitary, frame, thing, def);
}

void ExportLedger_ORB3_DipOptions(TExportFrame& frame, TThing& thing, TFrontEndDef& def) {
    elpPage(elpDiplomatic, frame, thing, def);
}

}  // namespace TGameSimExport
