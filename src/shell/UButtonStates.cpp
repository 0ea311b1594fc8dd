// The look of every screen button, asked for each button of every shown
// screen every frame: a button's action is read into a rule once, and the
// answer then takes a few comparisons and no allocation.
#include <charconv>
#include <string_view>

#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "shell/UButtonDef.h"
#include "shell/UFrontEnd.h"

namespace {

// The values are stored in the button's int8_t StateRule, where -1 means not yet read, so no rule
// may be negative.
enum TStateRule : int8_t {
    srOther,
    srScrollLeft,
    srScrollRight,
    srSeeAIFiles,
    srToFilter,  // StateNumber: the filter, or INT32_MIN when no number follows
    srInternetGame,
    srPolMiniMapClick,
    srMiniMapClick,
    srSeeTutoFiles,
    srOptionTab,       // "ChangeOptionTab" and a number (StateNumber)
    srOptionTabOther,  // another action containing "ChangeOptionTab"
};

// The number that follows a prefix; INT32_MIN when the rest is no number.
int32_t numberAfter(std::string_view action, std::string_view prefix) {
    // The action must start with the prefix, as substr throws when the prefix is longer than the
    // text. The whole rest must be a number that fits: "ToFilter5" gives 5, while "ToFilter",
    // "ToFilter5x" and an overflowing number give INT32_MIN.
    std::string_view rest = action.substr(prefix.size());
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    return ec == std::errc() && end == rest.data() + rest.size() && !rest.empty() ? value
                                                                                  : INT32_MIN;
}

// Writes to a const button through its mutable fields. The result is kept, so a later change of
// UpAction takes effect only if StateRule is set back to -1.
void resolveRule(const TButtonDef& button) {
    const std::string_view a = button.UpAction;
    button.StateNumber = 0;
    auto is = [&](std::string_view name) { return a == name; };
    if (is("ScrollLeft")) {
        button.StateRule = srScrollLeft;
    } else if (is("ScrollRight")) {
        button.StateRule = srScrollRight;
    } else if (is("SeeAIFiles")) {
        button.StateRule = srSeeAIFiles;
    } else if (a.starts_with("ToFilter")) {
        button.StateRule = srToFilter;
        button.StateNumber = numberAfter(a, "ToFilter");
    } else if (is("InternetGame")) {
        button.StateRule = srInternetGame;
    } else if (is("PolMiniMapClick")) {
        button.StateRule = srPolMiniMapClick;
    } else if (is("MiniMapClick")) {
        button.StateRule = srMiniMapClick;
    } else if (is("SeeTutoFiles")) {
        button.StateRule = srSeeTutoFiles;
    } else if (a.find("ChangeOptionTab") != std::string_view::npos) {
        // "ChangeOptionTab2" becomes srOptionTab with number 2; "ChangeOptionTabNext", or the name
        // further inside the text, becomes srOptionTabOther.
        const int32_t n =
            a.starts_with("ChangeOptionTab") ? numberAfter(a, "ChangeOptionTab") : INT32_MIN;
        button.StateRule = n == INT32_MIN ? srOptionTabOther : srOptionTab;
        button.StateNumber = n;
    } else {
        button.StateRule = srOther;
    }
}

// Pressed, under the mouse or normal; a disabled or hidden button stays so.
int32_t hover(int32_t state, const TGameSim* sim, int32_t uid) {
    if (state == bsDisabled || state == bsHidden) return state;
    // A button shows as pressed only while the mouse is over it; without a simulation it is
    // normal.
    if (!sim || sim->MouseOverUID != uid) return bsNormal;
    return sim->PressedUID == uid ? bsPressed : bsHover;
}

int32_t refused(const TListButtons* buttons, int32_t uid) {
    // insert reports false for a UID already in the set, which keeps the per-frame question from
    // flooding the log. The set belongs to the list, so without a list each call logs.
    if (buttons && !buttons->StateRefusalsLogged.insert(uid).second) return bsDisabled;
    if (uid < 0)
        AddToLog({"TGameSim.GetBtnState", "Erroneous Button UID"}, lsError, loPadFirst,
                 MainChannel);
    else
        AddToLog({"TGameSim.GetBtnState", "Not a Button (UID):", uid}, lsError, loPadFirst,
                 MainChannel);
    return bsDisabled;
}

}  // namespace

// The order of the tests decides the answer. Rules that return in the first switch are not
// affected by an open modal screen; the second switch is reached only after the modal test.
int32_t GetButtonState(int32_t uid) {
    const TListButtons* buttons = ListButtons();
    const TButtonDef* button = uid >= 0 && buttons ? buttons->Find(uid) : nullptr;
    if (!button) return refused(buttons, uid);
    if (button->StateRule < 0) resolveRule(*button);
    const TGameSim* sim = GameSim();
    const TSettings& s = Settings();
    TFrontEnd* fe = FrontEnd();
    const TFrontEndDef* own = fe ? fe->GetFEDByUID(button->ParentUID, false) : nullptr;
    const auto rule = static_cast<TStateRule>(button->StateRule);
    const bool scroll = rule == srScrollLeft || rule == srScrollRight;
    // On the LEDGER screen the scroll buttons show only while the page is the one set in
    // ledForcesList.
    if (scroll && fe && button->ParentUID == fe->GetUIDByName("LEDGER") && sim &&
        sim->LedgerPage != s.ledForcesList)
        return bsHidden;
    const int32_t mapFilter = sim ? sim->MapFilter : -1;
    switch (rule) {
        case srScrollLeft:
            return hover(own && own->ScrollPos == 0 ? bsDisabled : bsNormal, sim, uid);
        case srScrollRight: {
            const int32_t items = own ? (own->Contents ? own->Contents() : own->ItemCount) : 0;
            // With ScrollPos 5 and Capacity 10, 15 items give 0 and the button is disabled; 16
            // give -1 and it can still scroll. Without a screen it is disabled too.
            const bool lastShown = !own || own->ScrollPos + own->Capacity - items >= 0;
            return hover(lastShown ? bsDisabled : bsNormal, sim, uid);
        }
        case srSeeAIFiles: {
            const TFrontEndDef* picker =
                fe ? fe->GetFEDByUID(fe->GetUIDByName("FILEPICK"), false) : nullptr;
            if (!picker || picker->CallerFlow != "LoadGame") return bsHidden;
            return sim && sim->SeeAIFiles ? bsPressed : bsNormal;
        }
        case srToFilter:
            // With map filter 5, "ToFilter5" is pressed even under a modal screen, while
            // "ToFilter3" goes on to the modal test and the mouse.
            if (button->StateNumber == mapFilter) return bsPressed;
            break;
        case srInternetGame:
            return bsHidden;
        case srPolMiniMapClick:
            // This rule and the next complement each other: for any setting and filter exactly one
            // of the two mini-map actions is shown.
            return s.inoUseNewWindowsCW || (mapFilter != 5 && mapFilter != 6) ? bsHidden : bsNormal;
        case srMiniMapClick:
            return !s.inoUseNewWindowsCW && (mapFilter == 5 || mapFilter == 6) ? bsHidden
                                                                               : bsNormal;
        default:
            break;
    }
    // A modal screen open disables every other screen's buttons.
    if (sim && sim->ModalFrontEndUID != -1 && sim->ModalFrontEndUID != button->ParentUID)
        return bsDisabled;
    switch (rule) {
        case srSeeTutoFiles:
            if (own && own->CallerFlow == "Replay") return bsHidden;
            return sim && sim->SeeTutoFiles ? bsPressed : bsNormal;
        case srOptionTab:
            // Like the file toggles, a tab shows its selected state as pressed and ignores the
            // mouse.
            return sim && button->StateNumber == sim->OptionsTab ? bsPressed : bsNormal;
        case srOptionTabOther:
            return bsNormal;
        default:
            return hover(bsNormal, sim, uid);
    }
}
