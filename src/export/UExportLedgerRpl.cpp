// The ledger's replacements page: one row per non-zero entry of the
// player's current replacement table (nationality, family, count), with a
// small counter per replacement, in pages of the screen's capacity.
#include <algorithm>
#include <string>

#include "export/UExportLedgerPages.h"
#include "export/UExportSteps.h"
#include "factions/UFaction.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "game/UGameSimLedgerPages.h"
#include "gamedb/UFactionDef.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"

namespace TGameSimExport {
namespace {

// Counters per line and lines per entry.
constexpr int32_t elrPerLine = 20, elrMostCounters = 40;

// The families whose counters take the nationality's second colour.
bool elrSecondColour(int32_t family) {
    return family == 32 || family == 33 || family == 34 || family == 42;
}

// The definition of the entry's nationality: the player's own for its own
// tag or a tag that names no faction.
const TFactionDef* elrNationality(const TFaction& player, const std::string& tag) {
    if (tag != player.GetTag())
        if (const TFactionDef* d = FactionDefs().GetFactionByTag(tag)) return d;
    return player.GetDefinition();
}

}  // namespace

// Draws the title even without a player, then counts the non-zero entries and draws those of the
// current page. CountRempls and GetNthRempl get the same flag, true, so that the count and the
// index k refer to the same list.
void ExportLedgerRpl(TExportFrame& frame, TThing& thing, TFrontEndDef& def) {
    TGameSim& sim = frame.Sim;
    LedgerTitle(thing, def, "strRPLsListTitle", "2");
    TFaction* player = sim.PlayerFaction;
    if (!player) return;
    def.SetScrollPos(0);
    // Takes the size of the whole table, while the paging below goes by n.
    def.ItemCount = static_cast<int32_t>(player->Replacements.size());
    const int32_t n = player->CountRempls(true);
    const int32_t perPage = def.Capacity;
    if (perPage <= 0) {
        // No rows to draw into and nothing to count pages by.
        LogThingOnce({"TGameSim.ExportLedger - RPL page", "Screen capacity is 0, page skipped"},
                     lsError);
        return;
    }
    TLedgerPages& pages = LedgerPages();
    // With 25 entries at 10 per page, page 3 goes back to 0 (25 < 30) and page 2 stays.
    if (int64_t{n} < int64_t{pages.RplPage} * perPage) pages.RplPage = 0;
    const int32_t first = pages.RplPage * perPage;
    LedgerPageLine(thing, def, pages.RplPage + 1, n / perPage + 1);

    int32_t textX = 0, raise = 0;
    // Point 26 serves two uses: its x is the text's offset from the row, its y the height by which
    // the flag is raised.
    StepPoint("TGameSim.ExportLedger - RPL page", def, 26, textX, raise);
    // Shared by the counters of all rows, so one tooltip answers for any of them.
    const int32_t counterUID = pages.PagingUIDs[lpsRplCounter];
    const int32_t last = std::min(n - 1, first + perPage - 1);
    for (int32_t k = first; k <= last; ++k) {
        // Places are numbered from 0 on each page, hence k - first. A missing place ends the rows,
        // but the tooltip, the text block and the paging buttons below still follow.
        const TCoo* row = def.EltCoo.Get(k - first);
        if (!row) {
            LogThingOnce({"TGameSim.ExportLedger - RPL page", "No element place for row", k - first,
                          "part skipped"},
                         lsError);
            break;
        }
        std::string tag;
        int32_t family = 0, value = 0;
        if (!player->GetNthRempl(k, true, tag, family, value)) break;
        const TFactionDef* nation = elrNationality(*player, tag);
        const uint32_t tint =
            !nation ? ThingOpaqueWhite
                    : (elrSecondColour(family) ? nation->SecondaryColor : nation->Color);
        const std::string picture = sim.GetFamilyImage(family);
        const int32_t w = GetImageWidth(picture), h = GetImageHeight(picture);
        int32_t x = row->X, y = row->Y;
        if (nation)
            thing.AddBitmap(nation->GetMiniFlagImage(), x, y - raise, false, -1, false, 100, false,
                            -1);
        thing.AddSimpleText(tag + " " + FamilyToText(family) + ": " + std::to_string(value), "0",
                            x + textX, y - 2, ThingOpaqueBlack);
        // The flag and the text have used the row's own y; the counters start one picture height
        // lower.
        y += h;
        // The cap allows two full lines of 20. The text above still gives the real value, and a
        // value of 0 or less draws no counters.
        const int32_t counters = std::min(value, elrMostCounters);
        for (int32_t c = 1; c <= counters; ++c) {
            // The tinted back goes in before the picture at the same place; the picture keeps its
            // own colours.
            if (TSlaveThing* back = thing.AddBitmap("BR-OTANBack.bmp", x, y - 3, true, counterUID,
                                                    false, 100, false, -1))
                back->Color = tint;
            thing.AddBitmap(picture, x, y - 3, true, counterUID, false, 100, false, -1);
            // Neighbours overlap by 5: a picture 30 wide puts the counters 25 apart.
            x += w - 5;
            // Counting from 1 makes the line break come after the 20th counter rather than before
            // the first.
            if (c % elrPerLine == 0) {
                x = row->X;
                y += h - 3;
            }
        }
    }
    if (counterUID != -1 && sim.MouseOverUID == counterUID)
        ShowToolTip(frame.Things, {Localize("strRemplToolTip")}, false, frame.View);
    AddTextBlock(frame.Things, {Localize("strTemp")}, thing.X + 50, thing.Y + 120, thing.Z + 1, "1",
                 ThingOpaqueBlack, 130, false, false, false, false);

    int32_t x = 0, y = 0;
    if (pages.RplPage > 0 && StepPoint("TGameSim.ExportLedger - RPL page", def, 27, x, y))
        thing.AddBitmap(def.GetStrParam(8), x, y, true, pages.PagingUIDs[lpsRplPrev], false, 100,
                        false, -1);
    // With 25 entries at 10 per page, the button shows on pages 0 and 1 and is absent on 2, the
    // last.
    if (pages.RplPage < n / perPage && StepPoint("TGameSim.ExportLedger - RPL page", def, 28, x, y))
        thing.AddBitmap(def.GetStrParam(9), x, y, true, pages.PagingUIDs[lpsRplNext], false, 100,
                        false, -1);
}

}  // namespace TGameSimExport
