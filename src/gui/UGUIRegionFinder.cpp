/*
 * Turns typed text into a map position and a message. Each frame Update reads the edit text; when
 * it differs from the text last searched, the shared name index yields the matching regions,
 * RegionMatchesText words them and the first match's centre is kept. That centre is written to the
 * simulation's map target every frame while the text is not empty. Init has to run before a search
 * moves the map, as it saves the view that cancel restores.
 */
#include "gui/UGUIRegionFinder.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "platform/Global.h"
#include "platform/Text.h"
#include "shell/UFrontEnd.h"
#include "widgets/UOrbLabel.h"
#include "world/URegionDef.h"

// Matches are appended to the list, which is not cleared here. The index stores positions in the
// definition table, so it must be invalidated when that table changes.
void TRegionNameIndex::Find(const std::string& text, TMixedDoubleList& list) {
    const TRegionDefs& defs = RegionDefs();
    if (!built_) {
        names_.clear();
        names_.reserve(static_cast<size_t>(defs.Count()));
        for (int32_t r = 0; r < defs.Count(); ++r)
            if (const TRegionDef* d = defs.At(r)) names_.emplace_back(plat::asciiLower(d->Name), r);
        std::sort(names_.begin(), names_.end());
        // Set after the sort, so a build cut short by an exception starts over at the next search.
        built_ = true;
        ++Builds;
    }
    const std::string folded = plat::asciiLower(text);
    std::vector<int32_t> found;
    // Names with a common prefix are neighbours once sorted: "ba" over avon, baden, bari, bern
    // starts at baden and stops at bern. INT32_MIN places the start before all entries of an equal
    // name.
    for (auto it = std::lower_bound(names_.begin(), names_.end(),
                                    std::pair<std::string, int32_t>(folded, INT32_MIN));
         it != names_.end() && it->first.compare(0, folded.size(), folded) == 0; ++it)
        found.push_back(it->second);
    // Back from alphabetical to definition order, which decides the match the map centres on.
    std::sort(found.begin(), found.end());
    for (const int32_t r : found)
        if (const TRegionDef* d = defs.At(r)) list.Add(d->UID, d->Name);
}

TRegionNameIndex& RegionNameIndex() {
    return plat::Global<TRegionNameIndex>();
}

std::string RegionMatchesText(const TMixedDoubleList& matches, const std::string& oneKey,
                              const std::string& multiKey, int32_t limit, int32_t maxNames) {
    const int32_t n = matches.Count();
    if (n <= 0) return std::string();
    if (n == 1) return ReplaceMarkers(Localize(oneKey), {matches.Values[0]});
    std::string text = Localize(multiKey) + " ";
    const auto fits = [&](size_t more) {
        return static_cast<int64_t>(text.size() + more) < int64_t{limit};
    };
    int32_t listed = 0;
    for (int32_t i = 0; i + 1 < n; ++i) {
        const std::string& name = matches.Values[i];
        // The 2 is the separator. With limit 100 and 90 characters so far, an 8-letter name
        // reaches 100 and gives "..."; a last name of up to 6 letters still follows.
        if (!fits(name.size() + 2)) {
            text += "...";
            break;
        }
        text += name + ", ";
        // Stops without "...": 20 matches with maxNames 12 list the first twelve, then the
        // twentieth.
        if (maxNames > 0 && ++listed == maxNames) break;
    }
    const std::string& last = matches.Values[n - 1];
    if (fits(last.size())) text += last;
    return text;
}

TGUIRegionFinder::TGUIRegionFinder()
    : TGUITextEntry("GUIRegionFinder", "strGUI_RF_Title", "strGUI_RF_NoRegionFound",
                    &TGameStatesHandler::SetGUIRegionFinder) {}

void TGUIRegionFinder::Init() {
    TGUITextEntry::Init();
    // The view the cancel button goes back to.
    TGameSim* sim = GameSim();
    const TFrontEnd* fe = FrontEnd();
    if (sim && fe && fe->View) sim->SavedMapView = fe->View->KeptView();
    hasSearched_ = hasMatch_ = false;
    searched_.clear();
}

void TGUIRegionFinder::Update() {
    TGUIWindow::Update();
    try {
        if (!Initialised) Init();
        const std::string text = GameStates().GetEditText();
        if (TOrbLabel* l = textInput(false)) l->SetCaption(text);
        // An empty text would match every region. The kept match stays, but the map is left alone.
        if (text.empty()) return;
        if (!hasSearched_ || text != searched_) {
            // One search per change of the text, through the sorted index
            // of the names.
            ++Searches;
            TMixedDoubleList matches;
            RegionNameIndex().Find(text, matches);
            // Stored after Find returns, so a search that throws is repeated next frame.
            searched_ = text;
            hasSearched_ = true;
            hasMatch_ = matches.Count() > 0;
            if (hasMatch_)
                if (const TRegionDef* def = RegionDefs().At(matches.Keys.Items(0))) {
                    matchX_ = def->XC;
                    matchY_ = def->YC;
                }
            if (TOrbLabel* l = message(false))
                l->SetCaption(hasMatch_ ? RegionMatchesText(matches, "strDialogRegionFound",
                                                            "strDialogMultipleRegionFound", 100, 12)
                                        : Localize("strGUI_RF_NoRegionFound"));
        }
        // The map follows the kept match every frame while the dialog is
        // open, as the player may have scrolled it away.
        TGameSim* sim = GameSim();
        if (hasMatch_ && sim) {
            sim->MapCenterTarget[0] = matchX_;
            sim->MapCenterTarget[1] = matchY_;
        }
    } catch (const std::exception& e) {
        AddToLog({"TGUIRegionFinder.Update", "Exception caught:", e.what()}, lsError, loPadFirst,
                 MainChannel);
    }
}

void TGUIRegionFinder::OnClickAccept() {
    close();
}

void TGUIRegionFinder::OnClickCancel() {
    if (TGameSim* sim = GameSim()) sim->MapCenterTarget = sim->SavedMapView;
    close();
}
