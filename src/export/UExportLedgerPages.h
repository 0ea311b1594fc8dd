// The pages of the older ledger screen that ExportLedger hands the frame
// to, and what they share: the title and the page line. Each page draws
// into the "LEDGER" screen's thing of the frame and its definition; the
// caller has checked that the ledger is open and both exist.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/UGlobProcColours.h"

class TThing;
class TFrontEndDef;
struct TExportFrame;

namespace TGameSimExport {

inline constexpr uint32_t LedgerDarkBrown = MakeColor(74, 47, 30, 255);

// The page title at point 10 in the font, dark brown, centred in the span
// of parameter 6.
void LedgerTitle(TThing& thing, const TFrontEndDef& def, const std::string& key, const char* font);
// "strPage" page/pages at point 11, font "8", dark brown, centred as the
// title.
void LedgerPageLine(TThing& thing, const TFrontEndDef& def, int32_t page, int32_t pages);

// The forces list: units (ForcesListView -100) or groups (100).
void ExportLedgerUnits(TExportFrame& frame, TThing& thing, TFrontEndDef& def);
void ExportLedgerGroups(TExportFrame& frame, TThing& thing, TFrontEndDef& def);
// The player's replacements, in pages of the screen's capacity.
void ExportLedgerRpl(TExportFrame& frame, TThing& thing, TFrontEndDef& def);
// The standing towards victory and the victory regions.
void ExportLedgerObjectives(TExportFrame& frame, TThing& thing, TFrontEndDef& def);
// The option cards of the actor pools 5025 (military) and 5026
// (diplomatic).
// A card's picture spec: "name&dx&dy" (dx, dy 0 when not numbers), any
// other spec the whole picture name without offset.
void LedgerCardPicture(const std::string& spec, std::string& name, int32_t& dx, int32_t& dy);
void ExportLedger_ORB3_MilOptions(TExportFrame& frame, TThing& thing, TFrontEndDef& def);
void ExportLedger_ORB3_DipOptions(TExportFrame& frame, TThing& thing, TFrontEndDef& def);

}  // namespace TGameSimExport
