#include "export/UExportSpecialOrders.h"

namespace TGameSimExport {

void ExportSpecialOrders(TExportFrame&, TGroup&, TThing&, const TFrontEndDef&) {}

}  // namespace TGameSimExport
