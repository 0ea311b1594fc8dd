#include "export/UExportUnitEntry.h"

namespace TGameSimExport {

// The entry's drawing follows; until then an entry draws nothing.
void ExportUnit(TExportFrame&, const TUIUnitInfos&, bool) {}

}  // namespace TGameSimExport
