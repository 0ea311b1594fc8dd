// The screen files of a front-end folder with their button records: the
// button list read at three window widths, the screens read over it and
// bound, then every screen's look-ups asked inside and outside their lists
// and one frame exported with every screen shown.
//
// Input: "Options.fte", then (each after a line "%%") "Ledger.fte",
// "Ledger@1280.fte" and "StackWin.fte"; the input's size picks the window
// width.
#include <string>

#include "FuzzSupport.h"
#include "foundation/UFileParser.h"
#include "game/UGameSim.h"
#include "shell/UButtonDef.h"
#include "shell/UFrontEnd.h"
#include "shell/UThing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzzsup::FreshInput(data, size);
    const char* names[] = {"Options.fte", "Ledger.fte", "Ledger@1280.fte", "StackWin.fte"};
    for (size_t i = 0; i < parts.size() && i < 4; ++i)
        fuzzsup::Write(std::string("FrontEnd/") + names[i], parts[i]);
    const std::string folder = fuzzsup::Dir() + "FrontEnd";
    const int32_t widths[] = {800, 1100, 1300};
    const int32_t width = widths[size % 3];
    TFileParser::ForceReload() = true;
    {
        CreateGameSim();
        TListButtons& buttons = CreateListButtons(folder, width, 768);
        TFrontEnd& fe = CreateFrontEnd(folder, width, 768);
        for (int32_t i = 0; i < buttons.Count(); ++i) {
            const TButtonDef* b = buttons.Items(i);
            buttons.Fetch(b->UID);
            buttons.GetUIDFromAction(b->ParentUID, b->UpAction, bmUpAction);
            for (int32_t state = -1; state <= 5; ++state) b->GetImage(state);
        }
        for (int32_t i = 0; i < fe.Count(); ++i) {
            TFrontEndDef* def = fe.Items(i);
            def->Visible = true;
            int32_t x = 0, y = 0;
            for (int32_t k = -2; k <= def->VariousCoo.Count(); ++k) def->GetVariousCoo(k, x, y);
            def->GetCooElt(def->EltCoo.Count());
            def->GetStrParam(def->Params.size() > 0 ? 0 : 3);
            fe.CanScrollDown(def->UID);
        }
        TListThings things("fuzz");
        fe.ExportData(things);
        fe.ExportAllButtons();
        things.Sort();
        FreeFrontEnd();
        FreeListButtons();
        FreeGameSim();
    }
    TFileParser::ForceReload() = false;
    FreeFileParser();
    return 0;
}
