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
// The element's sheet (style 0; without an element the model detail
// closes), or for styles 1 to 3 the window's slide and, while it is open,
// its fill when the element changed or the window was closed since.
void ExportUnitDetail(TExportFrame& frame, TSubUnit* element);
// The model's step (styles 1 to 3, while the model detail is open): the
// slide again, and the fill when the model changed; nothing with style 0.
void ExportModelDetail(TExportFrame& frame, const TModel* model);

}  // namespace TGameSimExport
