// The model detail: the sheet of one element (or model) that the player
// asked for. "inoModelDetailsStyle" 0 draws the element's sheet on the
// screen "MODELDETAIL"; 1 to 3 hand the element or model to the model
// detail window of the window registry, which draws itself.
#pragma once

class TModel;
class TSubUnit;
struct TExportFrame;

namespace TGameSimExport {

// The driver's "Model Detail" row: the selected element's detail, then the
// selected model's.
void ExportModelDetailStep(TExportFrame& frame);
// The element's sheet (style 0) or its hand-over to the window (1 to 3).
// Without an element the model detail closes.
void ExportUnitDetail(TExportFrame& frame, TSubUnit* element);
// The model's hand-over to the window (styles 1 to 3, while the model
// detail is open); nothing with style 0.
void ExportModelDetail(TExportFrame& frame, const TModel* model);

}  // namespace TGameSimExport
