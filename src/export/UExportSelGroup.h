// The detail window of the stack panel ("DETAILWIN"): the elements of the
// unit the player picked in the selected stack, each a clickable element
// with its symbol, hits gauge and (list layout) its name, the leader's
// ratings for a lone leader, and the tooltip of the element under the
// mouse. Two layouts, chosen by "inoEltsDisplayTableFormat": the list, and
// the table that lays a large unit out in one column per combined unit.
#pragma once

class TUnit;
struct TExportFrame;

namespace TGameSimExport {

// The list layout. Nothing with "inoUseNewWindowsCW" on. While the unit is
// large ("DETAILWIN" integer parameter 1 elements or more) the army
// outliner is left, else entered (with "inoArmyOutlinerDefined", and not
// while the ledger shows). A missing screen is logged once (severity 2);
// rows beyond the window's element coordinates are not drawn. A failure
// is logged at once and once while it repeats. False when nothing was
// drawn.
bool ExportSelGroup(TExportFrame& frame, TUnit& unit);
// The table layout: a large unit shows its leader row and one column per
// combined-unit entry; any other unit one column of every element.
bool ExportSelGroupTable(TExportFrame& frame, TUnit& unit);

}  // namespace TGameSimExport
