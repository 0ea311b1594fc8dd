/*
 * Draws a marker for each stack that passes the sight and filter tests over a reduced map picture,
 * and lights the region under the cursor with its neighbours. Scale, in map units per picture
 * pixel, ties the two together: map positions are divided by it for drawing, and the cursor is
 * multiplied by it to find a region. Show replaces the markers, calling Init first when needed,
 * and Hide ends in UnInit, so each opening starts afresh. In between, the sim's UnitFilter is
 * borrowed: Init saves it, OnFilterClick changes it and UnInit puts it back. The highlight images
 * are made once, in the constructor, and reused.
 */
#include "gui/UGUIWarmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "export/UExportMilitary.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "gui/UGUIControls.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"
#include "widgets/UOrbFrontEndRules.h"
#include "world/URegionDef.h"

namespace {

constexpr const char* wmForm = "GUIWarmap";
// The most regions lit at once. The constructor makes this many images or none, so once the vector
// is known not to be empty, indexes below this number are valid.
constexpr int32_t wmHighlights = 64;
constexpr uint32_t wmOpaqueBlack = MakeColor(0, 0, 0, 255);
// An unlit highlight draws nothing (a module's "blank" may be a drawn tile).
constexpr const char* wmCleared = "NothingBitmap.bmp";

std::string wmName(const std::string& control) {
    return std::string(wmForm) + "." + control;
}

TOrbDxComponentList* wmWidgets() {
    TFrontEnd* fe = FrontEnd();
    return fe ? fe->Components.get() : nullptr;
}

// A widget the window makes: the form as parent, with its UID, state and
// level, one level above it.
void wmAdopt(TOrbDxComponent& w, TOrbMainForm* form) {
    if (!form) return;
    w.SetParent(form);
    w.FormUID = form->FormUID;
    w.SetGameState(form->GameState());
    w.Layer = form->Layer;
    w.LevelOffset = 1;
}

}  // namespace

TGUIWarmap::TGUIWarmap() {
    Form = GUIForm(wmForm);
    TOrbDxComponentList* widgets = wmWidgets();
    // HighlightImages then stays empty, which UpdateHighlights tests before it indexes the vector.
    if (!Settings().inoWarmapTools || !widgets) return;
    HighlightImages.reserve(wmHighlights);
    for (int32_t k = 0; k < wmHighlights; ++k) {
        auto image = std::make_unique<TOrbImage>("ImgTools" + std::to_string(k));
        wmAdopt(*image, Form);
        image->SetImage(wmCleared);
        image->ImageColor = wmOpaqueBlack;
        // The widget list owns the image after the next line; this vector only points to it.
        // UnInit does not remove these images, so the pointers serve every later opening.
        HighlightImages.push_back(image.get());
        widgets->AddComponent(std::move(image), false);
    }
    widgets->SortByName();
}

double TGUIWarmap::StorageScale(const TOrbMainForm* form) {
    const int32_t value = GUIStorageInt(form, 1);
    // F3: the scale divides every position.
    if (value <= 0) {
        LogThingOnce({"TGUIWarmap.Init", "za_storageval1 gives no scale:", GUIStorageText(form, 1),
                      "1 used"},
                     lsError);
        return 1.0;
    }
    // The form stores thousandths: 2500 gives 2.5 map units per pixel.
    return value / 1000.0;
}

void TGUIWarmap::Init() {
    TGameSim* sim = GameSim();
    // The map picture's own width; the widget's when the catalogue does not
    // know the picture. A picture of no known width counts as missing: the
    // form's storage value gives the scale.
    int32_t width = 0;
    if (const auto* picture = GUIImage(wmName("imgWarmap"), false)) {
        if (TMediaLibrarian* media = MediaLibrarian())
            width = media->GetImageWidth(picture->ImageName);
        if (width <= 0) width = picture->Width;
    }
    // A map 10000 units wide on a picture 1000 pixels wide gives 10. An unknown picture width
    // gives 0 and so leads to the form's value on the next line.
    Scale = width > 0 ? static_cast<double>(Settings().sysGameSimWidth) / width : 0.0;
    if (Scale <= 0) Scale = StorageScale(Form);
    MarkerCount = 0;
    if (TOrbLabel* title = GUILabel(wmName("lbTitle")))
        title->SetCaption(Localize("$strGUIWM_MainTitle"));
    InitFilterButtons();
    if (sim) {
        // Saved once per opening, since Show skips Init while Initialised is set. Saving again
        // after a filter click would make UnInit restore this window's filter instead of the
        // map's. GroupFilter outlives the closing, so the last choice comes back here.
        SavedGroupFilter = sim->UnitFilter;
        sim->UnitFilter = GroupFilter;
    }
    Initialised = true;
}

void TGUIWarmap::InitFilterButtons() {
    for (int32_t n = 1; n <= 4; ++n) {
        TOrbDxComponent* button = GUIFindWidget(wmName("btnFilter" + std::to_string(n)), false);
        if (!button) continue;
        button->OnClick = [this](TOrbDxComponent& b) { OnFilterClick(b); };
        // The widgets count from 1 and the filters from 0: btnFilter1 carries 0 and btnFilter4
        // carries 3, which OnFilterClick reads back.
        button->DataSetIdx = n - 1;
        button->SetHint(Localize("strGUIWM_Filter" + std::to_string(n - 1) + "Hint"));
    }
}

void TGUIWarmap::ShowFilterLabel(int32_t n) {
    TOrbLabel* label = GUILabel(wmName("lbFilterSelected"), false);
    if (!label) return;
    // OnFilterClick stores -1 when a filter is switched off, which leads to the fallback text.
    label->SetCaption(n >= 0 && n <= 3 ? Localize("strMapFilter" + std::to_string(n) + "Hint")
                                       : std::string("No filter selected"));
}

const char* TGUIWarmap::MarkerImage(int32_t kind, double power, double strongest) {
    // The empty name tells Show to set no picture on the marker.
    if (kind == 1) return "";
    const bool land = kind == 0;
    // The limits are shares of the strongest shown stack. With a strongest of 200 they are 132 and
    // 66: power 132 gives picture 3, 66 up to just under 132 gives picture 2, and less gives
    // picture 1. If the strongest is 0, a power of 0 passes this first test and gives picture 3.
    if (power >= strongest * 66 / 100) return land ? "WarmapLnd3.png" : "WarmapNav3.png";
    if (power < strongest * 33 / 100) return land ? "WarmapLnd1.png" : "WarmapNav1.png";
    return land ? "WarmapLnd2.png" : "WarmapNav2.png";
}

void TGUIWarmap::Show() {
    ++Updates;
    Shown = true;
    if (!Initialised) Init();
    // Must come before the count is cleared, because RemoveMarkers walks up to MarkerCount. Both
    // come before the early return below, which then leaves the picture without markers rather
    // than with old ones.
    RemoveMarkers();
    MarkerCount = 0;
    ShowFilterLabel(GroupFilter);
    TGameSim* sim = GameSim();
    TOrbDxComponentList* widgets = wmWidgets();
    const TOrbImage* picture = GUIImage(wmName("imgWarmap"));
    if (!sim || !sim->Factions || !widgets || !picture) return;
    TFaction* player = sim->PlayerFaction;
    // The stacks shown, in faction and stack order, and the strongest of
    // each family.
    std::vector<TGroup*> shown;
    const bool everyStack = plat::Global<TWarmapStackHook>().ShowEveryStack;
    double strongestLand = 0, strongestOther = 0;
    const TFactions& factions = *sim->Factions;
    for (int32_t f = 0; f < factions.Count(); ++f) {
        const TFaction* faction = factions.Get(f);
        if (!faction) continue;
        for (int32_t g = 0; g < faction->GroupCount(); ++g) {
            TGroup* stack = faction->GetGroup(g);
            // ShowEveryStack skips the sight test but not the filter. A true from PassGroupFilter
            // leaves the stack out.
            if (!stack || (!everyStack && !stack->IsSeenBy(player, -1)) ||
                sim->PassGroupFilter(*stack))
                continue;
            shown.push_back(stack);
            const double power = stack->GetPower();
            // A reference, so the next line raises the maximum of the right family. Both maxima
            // must be final before MarkerImage compares against them, which is why the markers are
            // made in a second loop.
            double& strongest = stack->GetKind() == 0 ? strongestLand : strongestOther;
            strongest = std::max(strongest, power);
        }
    }
    const bool raw = Settings().inoUseNewWindowsCW;
    int32_t i = 0;
    for (TGroup* stack : shown) {
        // Numbers run from 1 without a gap, and the count rises with each marker; RemoveMarkers
        // relies on both.
        MarkerCount = ++i;
        const std::string name = "Img" + std::to_string(i);
        auto* marker = dynamic_cast<TOrbImage*>(widgets->FastFind(wmName(name)));
        // An image already found under this name is used again; otherwise one is made and handed
        // to the list, and marker stays as a plain pointer to it.
        if (!marker) {
            auto made = std::make_unique<TOrbImage>(name);
            marker = made.get();
            wmAdopt(*marker, Form);
            widgets->AddComponent(std::move(made), false);
        }
        const TGroup::TMapPoint at = stack->GetMapStart();
        // With a Scale of 10 and the picture at Left 20, map X 5000 lands at 520. UpdateHighlights
        // does the reverse for the cursor.
        marker->Left = RoundHalfEven(at.X / Scale) + picture->Left;
        marker->Top = RoundHalfEven(at.Y / Scale) + picture->Top;
        marker->Tag = stack->UID;
        marker->OnClick = [this](TOrbDxComponent& w) { OnMarkerClick(w); };
        marker->RawHint = raw;
        const int32_t kind = stack->GetKind();
        const char* look =
            MarkerImage(kind, stack->GetPower(), kind == 0 ? strongestLand : strongestOther);
        if (*look) marker->SetImage(look);
        const TFaction* owner = stack->GetFaction();
        marker->ImageColor = owner ? owner->GetMinimapColor() : wmOpaqueBlack;
        marker->OnMouseEnter = [this](TOrbDxComponent& w) { OnMarkerEnter(w); };
        // Left empty here; OnMarkerEnter builds the text for the marker the pointer enters.
        marker->HintTitle.clear();
        marker->HintText.clear();
    }
    widgets->SortByName();
}

void TGUIWarmap::RemoveMarkers() {
    TOrbDxComponentList* widgets = wmWidgets();
    if (!widgets) return;
    std::vector<TOrbDxComponent*> markers;
    markers.reserve(static_cast<size_t>(std::max(0, MarkerCount)));
    for (int32_t i = 1; i <= MarkerCount; ++i) {
        TOrbDxComponent* marker = widgets->FastFind(wmName("Img" + std::to_string(i)));
        // As the numbers have no gaps, the first missing name ends the search.
        if (!marker) break;
        markers.push_back(marker);
    }
    widgets->RemoveComponents(markers);
}

void TGUIWarmap::UnInit(bool) {
    ++UnInits;
    // A repeated call must not reach the filter line below: the saved value belongs to the last
    // opening, and the map's filter may have changed since.
    if (!Initialised) return;
    RemoveMarkers();
    MarkerCount = 0;
    // The map gets its own filter back, whether or not a marker was
    // hovered while the window was open.
    if (TGameSim* sim = GameSim()) sim->UnitFilter = SavedGroupFilter;
    Initialised = false;
}

void TGUIWarmap::Hide() {
    ++Hides;
    Shown = false;
    UnInit();
}

std::string TGUIWarmap::GetGroupHint(TGroup& stack) {
    TGameSim* sim = GameSim();
    if (!sim) return {};
    std::vector<std::string> lines;
    // The same setting drives RawHint in Show, so the kind of text and the marker's way of taking
    // it change together.
    if (Settings().inoUseNewWindowsCW)
        TGameSimExport::GetGroupHintLines(*sim, stack, nullptr, lines);
    else
        TGameSimExport::GetGroupHintLinesPlain(*sim, stack, nullptr, lines);
    std::string hint;
    // Each line is followed by the mark, the last one too: lines A and B give A, mark, B, mark,
    // and then the focus text as a part of its own.
    for (const std::string& line : lines) hint += line + "\xA7";
    return hint + Localize("strLedgerUnitListFocus");
}

void TGUIWarmap::OnMarkerEnter(TOrbDxComponent& widget) {
    TGameSim* sim = GameSim();
    TGroup* stack = sim && sim->Factions ? sim->Factions->GetGroupByUID(widget.Tag) : nullptr;
    if (!stack) return;
    widget.SetHint(GetGroupHint(*stack));
}

void TGUIWarmap::OnMarkerClick(TOrbDxComponent& widget) {
    // The state change below removes this marker with the others: nothing
    // of it is read after.
    const int32_t uid = widget.Tag;
    TGameSim* sim = GameSim();
    TGroup* stack = sim && sim->Factions ? sim->Factions->GetGroupByUID(uid) : nullptr;
    if (!stack) return;
    FrontService().PlaySound("$sndTick");
    // The jump target is set before the state changes. If the stack's region is unknown, the
    // earlier target stays and the window still closes.
    if (const TRegionDef* region = RegionDefs().At(stack->StartSubSpace)) {
        sim->MapJumpX = region->XC;
        sim->MapJumpY = region->YC;
    }
    GameStates().SetWarmap(false);
    // Another faction's stack moves the map but is not selected. The stack belongs to the
    // factions, not to this window, so it can still be used after the markers are gone.
    if (stack->GetFaction() == sim->PlayerFaction) sim->SetSelGroup(stack);
}

void TGUIWarmap::OnFilterClick(TOrbDxComponent& button) {
    TGameSim* sim = GameSim();
    if (!sim) return;
    const int32_t n = std::abs(button.DataSetIdx);
    // A click on the active filter switches it off: with 2 active, button 2 gives -1, while button
    // 0 gives 0.
    sim->UnitFilter = sim->UnitFilter == n ? -1 : n;
    GroupFilter = sim->UnitFilter;
    FrontService().PlaySound("$sndTick");
    // Initialised is still set, so this rebuilds the markers without running Init and the saved
    // map filter is kept.
    Show();
}

void TGUIWarmap::ClearHighlights() {
    // With -1 the next UpdateHighlights over a region builds its set anew, even if it is the
    // region lit before.
    litRegion_ = -1;
    litCount_ = 0;
    for (TOrbImage* image : HighlightImages) {
        image->SetImage(wmCleared);
        image->ImageColor = wmOpaqueBlack;
    }
}

void TGUIWarmap::UpdateHighlights() {
    ++Refreshes;
    if (!Settings().inoWarmapTools || HighlightImages.empty()) return;
    const TFrontEnd* fe = FrontEnd();
    const TOrbImage* picture = GUIImage(wmName("imgWarmap"));
    if (!fe || !fe->View || !picture) return;
    const TRenderInfos& view = *fe->View;
    const int32_t formLeft = Form ? Form->AbsX : 0, formTop = Form ? Form->AbsY : 0;
    // Takes off the form's and the picture's offsets, then scales up: cursor 620, form at 100,
    // picture at 20 and Scale 10 give map X 5000.
    const int32_t x = RoundHalfEven((view.CursorX - formLeft - picture->Left) * Scale);
    const int32_t y = RoundHalfEven((view.CursorY - formTop - picture->Top) * Scale);
    TRegionDefs& map = RegionDefs();
    // HoverRegion follows the cursor, even to -1, while litRegion_ keeps the region whose set is
    // drawn. Coming back to that region therefore needs no rebuild.
    HoverRegion = map.GetRegionAtPoint(x, y);
    // Over no region the last highlights stay.
    if (HoverRegion == -1) return;
    // Turns a percentage into an alpha value: 50 gives 127.
    const auto alpha = static_cast<uint8_t>(PulsePercent(view.FrameCount, 25) * 255 / 100);
    const uint32_t pulse = MakeColor(255, 0, 0, alpha);
    if (HoverRegion != litRegion_) {
        // Only the images lit before need clearing.
        for (int32_t k = 0; k < litCount_; ++k) {
            HighlightImages[static_cast<size_t>(k)]->SetImage(wmCleared);
            HighlightImages[static_cast<size_t>(k)]->ImageColor = wmOpaqueBlack;
        }
        TIntList regions;
        if (map.IsLand(HoverRegion))
            map.GetAdjLandRegionsList(HoverRegion, regions, false);
        else
            map.GetAdjWaterRegionsList(HoverRegion, regions, false);
        // Added so that the hovered region lights up together with its neighbours.
        regions.Add(HoverRegion);
        litCount_ = 0;
        const int32_t count = std::min<int32_t>(regions.Count(), wmHighlights);
        for (int32_t k = 0; k < count; ++k) {
            TRegionDef* region = map.At(regions.Items(k));
            if (!region) continue;
            // litCount_ grows only for a region that was found, so a nil entry leaves no gap and
            // the lit images are the first litCount_ of the vector. The cap on count keeps the
            // index within it.
            TOrbImage& image = *HighlightImages[static_cast<size_t>(litCount_++)];
            // The stamp's name comes from the region's own bitmap: "a.bmp" gives "aStamp.bmp".
            image.SetImage(RemoveExtension(region->GetBitmap()) + "Stamp.bmp");
            image.Left = RoundHalfEven(region->X / Scale) + picture->Left;
            image.Top = RoundHalfEven(region->Y / Scale) + picture->Top;
        }
        litRegion_ = HoverRegion;
    }
    // Outside the rebuild on purpose: the colour has to change at each call for the pulse to show
    // while the cursor rests on one region.
    for (int32_t k = 0; k < litCount_; ++k)
        HighlightImages[static_cast<size_t>(k)]->ImageColor = pulse;
}
