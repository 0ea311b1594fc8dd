// The text-entry step and the progress step of the view export.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "export/UExportSteps.h"
#include "export/UGameSimExport.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "foundation/UPresentationRandom.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gui/UGUIRegionFinder.h"
#include "host/UGameFlows.h"
#include "host/UGameLoading.h"
#include "host/UHost.h"
#include "platform/Global.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "world/UMap.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace TGameSimExport {
namespace {

constexpr char eseBackspace = 8;
constexpr uint32_t eseRed = MakeColor(255, 0, 0, 255);

// Letters, digits, the blank, "!", "-" and "_".
bool eseNameChar(unsigned char c) {
    // Takes an unsigned char so that bytes above 127 stay positive; they fall in none of these
    // ranges and are refused.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '!' || c == '-' || c == '_';
}

// Letters, digits, the blank and the punctuation and accented letters a
// group's name may hold (Western code page).
bool eseGroupNameChar(unsigned char c) {
    // Single bytes, not UTF-8. A hex escape swallows any hex digits that follow it, so a plain
    // letter from a to f or a digit must not be put directly after one.
    static constexpr std::string_view extra = "!\"#'*-./:[\\]_\xB0\xE0\xE8\xE9\xEA\xEE\xEF\xF4";
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
           extra.find(static_cast<char>(c)) != std::string_view::npos;
}

// Decides whether a byte may be appended to a text that already holds `len` bytes, so "len < 30"
// lets the text grow to 30. Languages 4 and 6 additionally admit every byte from '0' up, often
// with a tighter limit. In mode 8 of the older screen such a byte is refused once 20 are there,
// while a plain 'a' still fits until 30.
bool eseAccepts(unsigned char c, int32_t mode, size_t len, bool newWindows, int32_t language) {
    const bool extended = c >= '0' && (language == 4 || language == 6);
    switch (mode) {
        case 4:
            // For whole lengths "< 29" and "<= 28" are the same limit, so mode 4 behaves alike in
            // both window sets: a byte admitted only by language must find at most 28 there, a
            // name character at most 29.
            return newWindows ? (extended && len < 29) || (eseNameChar(c) && len < 30)
                              : (extended && len <= 28) || (eseNameChar(c) && len < 30);
        case 8:
            return newWindows ? (extended || eseNameChar(c)) && len < 30
                              : (extended && len < 20) || (eseNameChar(c) && len < 30);
        case 9:
            // No length limit here; only the control codes below the blank are refused.
            return c >= ' ';
        case 10:
            return newWindows ? (extended || eseGroupNameChar(c)) && len < 30
                              : (extended && len < 20) || (eseGroupNameChar(c) && len < 30);
        default:
            return false;
    }
}

// The modes that take typing. Keep the list in step with the cases of eseAccepts: a mode missing
// here never gets its key, and one missing there refuses every character but still obeys the
// backspace.
bool eseEditMode(int32_t mode) {
    return mode == 4 || mode == 8 || mode == 9 || mode == 10;
}

// The last region search of the older screen: a frame whose text did not
// change since reuses it (the names are definitions).
struct TStringEditSearch {
    std::string Text;
    // The name index's generation at the time of the search; a different one means the index has
    // changed and the kept matches no longer count.
    uint64_t Generation = 0;
    // Tells "never searched" from a kept search for the empty text at generation 0, which would
    // otherwise look the same.
    bool Valid = false;
    TMixedDoubleList Matches;
};

// Returns the kept list itself, so a later call with another text rewrites what the caller holds.
// Use it within the frame and do not store the reference.
const TMixedDoubleList& eseMatches(const std::string& text) {
    auto& kept = plat::Global<TStringEditSearch>();
    TRegionNameIndex& index = RegionNameIndex();
    if (!kept.Valid || kept.Text != text || kept.Generation != index.Generation) {
        // Emptied first so that matches of the previous text cannot mix with the new ones.
        kept.Matches.Clear();
        index.Find(text, kept.Matches);
        kept.Text = text;
        kept.Generation = index.Generation;
        kept.Valid = true;
    }
    return kept.Matches;
}

// Modes 3 and 6 have a title but take no typing. Null means no title, and the caller must test for
// it before localizing.
const char* eseTitleKey(int32_t mode) {
    switch (mode) {
        case 3:
            return "strDialogTitleDeleteSave";
        case 4:
            return "strDialogTitleRenameSave";
        case 6:
            return "strDialogTitleRestoreSave";
        case 8:
            return "strDialogTitleNameNewGame";
        case 9:
            return "strDialogTitleRgnLocator";
        case 10:
            return "strDialogTitleGroupRename";
        default:
            return nullptr;
    }
}

// Mode 0 with the entry showing: nothing invoked it.
bool eseUninvoked(const char* step, TGameStatesHandler& states) {
    // True tells the caller to stop for this frame, since there is no purpose to draw or type for.
    if (states.TextEntryPurpose != 0) return false;
    // A dialog state that stays on would say this every frame: once is
    // enough.
    LogThingOnce({step, "String Edit Dialog visible, but in uninvoked state"}, lsError);
    states.SetStringEdit(false);
    return true;
}

// Applies at most one key per call. A TypedKey of 0 means no key and leaves the text as it is;
// clearing it afterwards keeps one key press from being added again in the next frame.
void eseTyped(TGameStatesHandler& states, bool newWindows) {
    const std::string text =
        EditTypedText(states.GetEditText(), states.TypedKey, states.TextEntryPurpose, newWindows,
                      Settings().Language);
    states.SetEditText(text);
    states.TypedKey = 0;
}

void eseStringEdit(TExportFrame& frame) {
    TGameStatesHandler& states = GameStates();
    if (!states.IsStringEdit()) return;
    if (eseUninvoked("TGameSim.ExportStringEdit", states)) return;
    const int32_t mode = states.TextEntryPurpose;
    if (mode == 1) return;
    TThing* thing = ScreenThing(fnStringEdit, true);
    const TFrontEndDef* def = ScreenDef(fnStringEdit);
    if (!thing || !def) return;
    // Has to come before the drawing, so that the text shown below already holds this frame's key.
    // A mode without typing drops the key, which could otherwise land in a later entry.
    if (eseEditMode(mode))
        eseTyped(states, false);
    else
        states.TypedKey = 0;
    TGameSim& sim = frame.Sim;
    if (const char* key = eseTitleKey(mode))
        thing->AddFEEText(0, Localize(key), "8", ThingOpaqueBlack, true, true, 0, 100, false, false,
                          0, 0);
    const int32_t okUID = sim.SingleSlotUIDs[TGameSim::slotStringEditOK];
    int32_t x = 0, y = 0;
    if (StepPoint("TGameSim.ExportStringEdit", *def, 1, x, y))
        thing->AddBitmap(def->GetStrParam(0), x, y, true, okUID, false, 100, false, 0);
    if (eseEditMode(mode)) {
        if (StepPoint("TGameSim.ExportStringEdit", *def, 2, x, y))
            thing->AddBitmap(def->GetStrParam(1), x, y, false, -1, false, 100, false, 0);
        const std::string& t = states.GetEditText();
        // The underscore shows in one frame out of ten: at frame count 20, but not from 21 to 29.
        // It is added to a copy, so it never enters the edited text.
        const std::string shown = t + (frame.View.FrameCount % 10 == 0 ? "_" : "");
        uint32_t colour = mode == 10 ? ThingOpaqueWhite : ThingOpaqueBlack;
        bool drawText = true;
        if (mode == 9) {
            // An empty locator draws nothing, not even the blinking underscore, and starts no
            // search.
            drawText = !t.empty();
            if (drawText) {
                const TMixedDoubleList& matches = eseMatches(t);
                if (matches.Count() == 0) {
                    colour = eseRed;
                } else {
                    int32_t bx = 0, by = 0;
                    if (StepPoint("TGameSim.ExportStringEdit", *def, 4, bx, by)) {
                        const bool several = matches.Count() > 1;
                        // The block goes into the frame's things rather than through the window's
                        // own methods, so the window's position is added here, and Z + 1 puts it
                        // one layer off the window.
                        AddTextBlock(frame.Things,
                                     {RegionMatchesText(matches, "strDialogRegionFound",
                                                        "strDialogMultipleRegionFound", 100, 0)},
                                     thing->X + bx, thing->Y + by, thing->Z + 1, "0",
                                     several ? ThingOpaqueBlack : ThingOpaqueWhite,
                                     several ? 50 : 55, false, false, false, false);
                    }
                    // The first match is used whether there is one or several. This runs in each
                    // frame while the text matches, so the map's target is set again every time,
                    // even when the screen lacks point 4.
                    if (const TRegionDef* rd = RegionDefs().At(matches.Keys.Items(0))) {
                        sim.MapCenterTarget[0] = rd->XC;
                        sim.MapCenterTarget[1] = rd->YC;
                    }
                }
            }
        }
        // drawText is tested first, so a missing point is not reported for a text that would not
        // be drawn.
        if (drawText && StepPoint("TGameSim.ExportStringEdit", *def, 3, x, y))
            thing->AddText(shown, "0", x, y, colour, true, ThingOpaqueBlack, 0, 100, false);
    }
    // The UID is checked for being set before the comparison, so an unset one cannot equal a
    // mouse-over value that is negative too.
    if (mode >= 3 && okUID >= 0 && sim.MouseOverUID == okUID)
        ShowToolTip(frame.Things, {Localize("strValidate")}, false, frame.View);
}

void eseAdvGUIStringEdit(TExportFrame&) {
    TGameStatesHandler& states = GameStates();
    // The user-path window opens without an edit mode: it shows a folder,
    // it takes no typing, and is no entry left half open.
    const bool userPathEntry = states.IsState(stGUIChangeUserPath) && states.TextEntryPurpose != 0;
    if (!states.IsGUIRenameGame() && !states.IsGUIRenameGroup() && !states.IsGUIRegionFinder() &&
        !userPathEntry && !states.IsState(stGUINameNewGame))
        return;
    if (eseUninvoked("TGameSim.ExportAdvGUIStringEdit", states)) return;
    const int32_t mode = states.TextEntryPurpose;
    if (!eseEditMode(mode)) return;
    // Typing is applied before the dialogs are looked up, so the key is used up even when there is
    // no component manager.
    eseTyped(states, true);
    TOrbComponentManager* reg = OrbComponents();
    if (!reg) return;
    // Only modes 4, 8, 9 and 10 get this far, so the last branch is mode 8. The dialog follows
    // from the mode, not from the state that is on, and may be null.
    TGUIWindow* dialog = mode == 4    ? reg->GUIRenameGame.get()
                         : mode == 9  ? reg->GUIRegionFinder.get()
                         : mode == 10 ? reg->GUIRenameGroup.get()
                                      : reg->GUINameNewGame.get();
    // The name-copy dialog follows the typing like the others.
    if (dialog) dialog->Update();
}

// An exception stopped here does not reach GuardedStep, which then takes the step as run without
// failure. Anything not derived from std::exception passes through to the handler there.
void eseGuarded(const char* name, void (*body)(TExportFrame&), TExportFrame& frame) {
    try {
        body(frame);
    } catch (const std::exception& e) {
        AddToLog({name, "Exception caught", e.what(), "ExportStep:", 0}, lsError, loPadFirst,
                 MainChannel);
    }
}

// ---------------------------------------------------------------------------
// Progress

void eseProgressWindow() {
    // Makes the window follow the host: busy and closed opens it, busy and open updates it, idle
    // and open closes it. The first busy frame only opens; updates begin with the next one. No
    // host counts as idle.
    TGameStatesHandler& states = GameStates();
    const THost* host = GameHost();
    const bool busy = host && host->Busy();
    if (busy && !states.IsProgress()) {
        states.SetProgress(true);
    } else if (busy) {
        if (TOrbComponentManager* reg = OrbComponents(); reg && reg->GUIProgress)
            reg->GUIProgress->Update();
    } else if (states.IsProgress()) {
        states.SetProgress(false);
    }
}

// The region's picture made into a texture now, so that the map does not
// stall on it later.
void esePreload(const TGameSim& sim, int32_t regionUID) {
    TMediaLibrarian* media = MediaLibrarian();
    TRegionDef* def = RegionDefs().At(regionUID);
    if (!media || !def) return;
    // Without weather data the value is 0, which selects the ordinary picture; 2, 3 and 4 select
    // the winter one.
    const int32_t weather = sim.Weather ? sim.Weather->GetWeather(regionUID) : 0;
    const std::string& picture =
        weather >= 2 && weather <= 4 ? def->GetWinterBitmap() : def->GetBitmap();
    if (TMediaInfo* info = media->GetMediaInfo(picture, true)) info->LoadTexture();
}

bool eseEndsWith(const std::string& text, const char* tail) {
    const std::string t = tail;
    // The size test must come first: for a text shorter than the tail the unsigned subtraction
    // would wrap, and substr would throw.
    return text.size() >= t.size() && plat::sameText(text.substr(text.size() - t.size()), t);
}

// Loads a slice of at most ten regions per frame, so the bar can move between slices. With 25
// regions the first frame handles indices 0 to 9 and shows 42%, the second 10 to 19 and 83%, the
// third 20 to 23 and 100%, and then loading ends.
void eseLoadingScreen(TExportFrame& frame) {
    TGameStatesHandler& states = GameStates();
    if (!states.IsProgress()) return;
    TThing* thing = ScreenThing(fnProgress, true);
    const TFrontEndDef* def = ScreenDef(fnProgress);
    if (!thing || !def) return;
    TGameSim& sim = frame.Sim;
    TGameLoading& loading = GameLoading();
    const auto count = static_cast<int32_t>(loading.TexRegions.size());
    // An empty list leaves TexPos at -1, which this brings back to 0 before it is used as an
    // index.
    const int32_t from = std::max(0, loading.TexPos);
    const int32_t done = std::min(from + 10, count - 1);
    for (int32_t k = from; k < done; ++k)
        esePreload(sim, loading.TexRegions[static_cast<size_t>(k)]);
    loading.TexPos = done;
    const int32_t percent = LoadingPercent(done, count);

    const std::string segment = def->GetStrParam(0);
    const int32_t segmentWidth = GetImageWidth(segment);
    int32_t x = 0, y = 0;
    if (StepPoint("TGameSim.ExportProgressBar", *def, 1, x, y))
        for (int32_t k = 0; k < percent; ++k)
            AddPlainGME(frame.Things, thing->X + x + k * segmentWidth, thing->Y + y, 255, 255, 255,
                        255, 225, k, thing->Z + 1, segment);
    thing->AddFEEText(0, Localize("strLoadingProgress") + "  " + std::to_string(percent) + "%", "8",
                      ThingOpaqueBlack, false, true, 0, 100, false, false, 0, 0);

    // A reference into the loading state, so the chosen name lasts across frames. Once its media
    // is found the dice are not thrown again, and the picture does not change from frame to frame.
    std::string& picture = loading.LoadingPicture;
    if (!GetMediaInfo(picture, true)) {
        picture = def->GetStrParam(1);
        // A base name gets one of the screen's numbered pictures, from the
        // presentation's own dice: the game's are not the screen's to draw.
        if (!eseEndsWith(picture, ".png") && !eseEndsWith(picture, ".jpg"))
            picture += std::to_string(PresentationDice(def->GetParam(0, false))) + ".png";
    }
    if (StepPoint("TGameSim.ExportProgressBar", *def, 2, x, y))
        thing->AddBitmap(picture, x, y, false, -1, false, 100, false, 0);

    // True once the position has reached the last index. The full bar has already been drawn in
    // this frame; clearing the progress state makes the next call return at once.
    if (count == done + 1 || count == 0) {
        states.OutState(stMainMenu);
        states.SetProgress(false);
        states.ToState(stMilitary);
        loading.LoadingDone = true;
    }
}

void eseProgressBar(TExportFrame& frame) {
    if (ProgressInWindow())
        eseProgressWindow();
    else
        eseLoadingScreen(frame);
}

}  // namespace

std::string EditTypedText(const std::string& text, char c, int32_t mode, bool newWindows,
                          int32_t language) {
    // A pure function: the caller stores the result and clears the key. With "abc", a 'd' gives
    // "abcd" and a backspace gives "ab"; a refused character returns the text unchanged.
    if (!eseEditMode(mode) || c == 0) return text;
    if (eseAccepts(static_cast<unsigned char>(c), mode, text.size(), newWindows, language))
        return text + c;
    // No mode accepts code 8, so testing it second is enough, and it still works when the text is
    // at its full length. On an empty text it does nothing.
    if (c == eseBackspace && !text.empty()) return text.substr(0, text.size() - 1);
    return text;
}

int32_t LoadingPercent(int32_t done, int32_t count) {
    // One region (or none) is the whole list: no division by a count of 0.
    if (count <= 1) return 100;
    // `done` is an index, so the divisor is the last index: 10 of 25 gives 1000 / 24, about 41.7,
    // shown as 42. The clamp turns -1 into 0, and the 64-bit product cannot overflow on a large
    // index.
    return RoundHalfEven(int64_t{std::clamp(done, 0, count - 1)} * 100, count - 1);
}

void ExportStringEdit(TExportFrame& frame) {
    eseGuarded("TGameSim.ExportStringEdit", eseStringEdit, frame);
}

void ExportAdvGUIStringEdit(TExportFrame& frame) {
    eseGuarded("TGameSim.ExportAdvGUIStringEdit", eseAdvGUIStringEdit, frame);
}

// Exactly one of the two forms runs per frame. Both use the same typed key and edit text, so
// running both would let the first one take the key from the second.
void ExportStringEditStep(TExportFrame& frame) {
    if (Settings().inoUseNewWindowsCW)
        ExportAdvGUIStringEdit(frame);
    else
        ExportStringEdit(frame);
}

void ExportProgressBar(TExportFrame& frame) {
    eseGuarded("TGameSim.ExportProgressBar", eseProgressBar, frame);
}

}  // namespace TGameSimExport
