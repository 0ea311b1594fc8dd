#include "export/UExportSelGroup.h"

namespace TGameSimExport {

bool ExportSelGroup(TExportFrame&, TUnit&) {
    return false;
}

bool ExportSelGroupTable(TExportFrame&, TUnit&) {
    return false;
}

}  // namespace TGameSimExport
