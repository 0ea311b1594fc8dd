/*
 * Runs the bar of message category buttons, each with a number beside it, and opens or closes the
 * message list on a click. Update is the way in: it wires the buttons on first use, then recounts
 * the player faction's events and refreshes captions, hints and check marks. A click stores the
 * chosen category in the game, switches the GUI states and ends in Update again. Buttons are
 * numbered from 1, categories and counts from 0. Hide forgets the wiring and the open button, so
 * the next Update starts afresh.
 */
#include "gui/UGUIMsgBar.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gui/UGUIControls.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"

namespace {

constexpr const char* msgBarForm = "GUIMsgBar";

constexpr TGUIControlNames msgBarName{msgBarForm};

}  // namespace

std::array<int32_t, MsgBarMaxCategories> MsgCategoryCounts(int32_t categoryCount) {
    std::array<int32_t, MsgBarMaxCategories> counts{};
    const TGameSim* game = GameSim();
    const TFaction* faction = game ? game->PlayerFaction : nullptr;
    if (!faction) return counts;
    // Categories outside the bar are counted at its ends instead of being lost. With 4 buttons the
    // last index is 3, so an event of category 7 adds to the fourth button and a negative one to
    // the first. The clamp also keeps the index inside the array.
    const int32_t last = std::clamp(categoryCount, 1, MsgBarMaxCategories) - 1;
    for (int32_t i = 0; i < faction->Events.Count(); ++i) {
        const TGameEvent* e = faction->Events.Get(i);
        if (!e) continue;
        const int32_t index = std::clamp(e->GetCategory(), 0, last);
        ++counts[static_cast<size_t>(index)];
    }
    return counts;
}

// Keeps the count usable as a loop bound and array size: 0 becomes 1. A warning with the caller's
// name is logged only when the value had to change.
int32_t MsgClampCategoryCount(int32_t value, const char* where) {
    const int32_t count = std::clamp(value, 1, MsgBarMaxCategories);
    if (count != value)
        AddToLog({where, "Category count out of range (1 to 6), taken as:", count}, lsWarning,
                 loPadFirst, MainChannel);
    return count;
}

// Larger numbers are capped, so 150 messages read "99".
std::string MsgCountCaption(int32_t count) {
    return std::to_string(std::min(99, count));
}

// Compares contents and not addresses, so a separate copy of an event still matches its entry in
// the list.
bool MsgSameMessage(const TGameEvent& a, const TGameEvent& b) {
    return a.UID == b.UID && a.Kind == b.Kind && a.RegionUID == b.RegionUID && a.Title == b.Title &&
           a.FlavorText == b.FlavorText && a.Name1 == b.Name1 && a.Detail == b.Detail;
}

// Returns the first match, so of two entries with equal fields the earlier position is given.
// Without a game, a faction or a selection the result is -1, as it is when nothing matches.
int32_t MsgSelectedPosition() {
    const TGameSim* game = GameSim();
    const TFaction* faction = game ? game->PlayerFaction : nullptr;
    if (!faction || !game->SelMessage) return -1;
    for (int32_t i = 0; i < faction->Events.Count(); ++i)
        if (const TGameEvent* e = faction->Events.Get(i);
            e && MsgSameMessage(*e, *game->SelMessage))
            return i;
    return -1;
}

TGUIMsgBar::TGUIMsgBar() {
    Form = GUIForm(msgBarForm);
    CategoryCount = MsgClampCategoryCount(GUIStorageInt(Form, 1), "TGUIMsgBar.Create");
}

void TGUIMsgBar::Init() {
    TGUIWindow::Init();
    for (int32_t n = 1; n <= CategoryCount; ++n) {
        // A missing button ends the wiring, so later buttons get no handler. Update still marks
        // the bar as initialised and does not retry until it has been hidden.
        TOrbGraphicButton* b = GUIButton(msgBarName("btnMsgCat", n));
        if (!b) return;
        // The button's number lives in its tag: a positive data-set index
        // would bind the button to a slot other windows write.
        b->Tag = n;
        b->OnClick = [this](TOrbDxComponent& s) { OnClickCategory(s); };
    }
}

void TGUIMsgBar::Hide() {
    TGUIWindow::Hide();
    // A bar that was never initialised, or is already hidden, has nothing to reset.
    if (!Initialised) return;
    OpenCategory = -1;
    Initialised = false;
}

void TGUIMsgBar::Update() {
    ++Updates;
    Shown = true;
    if (!Initialised) {
        Init();
        Initialised = true;
    }
    UpdateCounts();
}

void TGUIMsgBar::UpdateCounts() {
    const std::array<int32_t, MsgBarMaxCategories> counts = MsgCategoryCounts(CategoryCount);
    const bool listOpen = GameStates().IsGUIMsgCat();
    for (int32_t n = 1; n <= CategoryCount; ++n) {
        TOrbGraphicButton* category = GUIButton(msgBarName("btnMsgCat", n));
        if (!category) return;
        // The mark needs both conditions, so it goes out once the list is closed even if
        // OpenCategory still holds the button's number.
        category->Checked = n == OpenCategory && listOpen;
        category->SetHint(GetCategoryHint(n - 1));
        TOrbGraphicButton* number = GUIButton(msgBarName("btnNumMsg", n));
        if (!number) return;
        // Button 3 shows counts[2] and takes the hint of category 2.
        number->SetCaption(MsgCountCaption(counts[static_cast<size_t>(n - 1)]));
    }
}

std::string TGUIMsgBar::GetCategoryHint(int32_t category) {
    // Categories 0 to 7 have their own text, whatever the number of buttons; another value gets
    // the general one.
    if (category >= 0 && category <= 7)
        return Localize("strMsgFilter" + std::to_string(category) + "Hint");
    return Localize("strMsgNoFilterHint");
}

std::string TGUIMsgBar::GetCategoryTitle(int32_t category) {
    if (category >= 0 && category <= 7) return Localize("strGUIMsgCat" + std::to_string(category));
    return Localize("strGUIMsgCatAll");
}

void TGUIMsgBar::OnClickCategory(TOrbDxComponent& sender) {
    TGameSim* game = GameSim();
    if (!game) return;
    TGameStatesHandler& states = GameStates();
    const int32_t n = std::abs(sender.Tag);
    // Kept before the assignment below, since the choice between opening and closing depends on
    // the button that was open before.
    const int32_t former = OpenCategory;
    OpenCategory = n;
    if (former == -1 || former != n) {
        // The category is set before the list state is entered, so code that runs on the change
        // already finds the new one.
        game->MsgCategory = n - 1;
        states.SetGUIMsgCat(true);
        if (TOrbComponentManager* reg = OrbComponents(); reg && reg->GUIMsgCat)
            reg->GUIMsgCat->ClosedByUser = false;
        // Entering the list leaves the bar's state, which forgets the open
        // button: the list just opened is this button's.
        if (states.IsGUIMsgCat()) OpenCategory = n;
    } else {
        // A click on the button already open closes the list instead.
        states.SetGUIMsgCat(false);
    }
    game->MsgCategory = std::min(n - 1, 5);
    if (states.IsGUIMsgCat()) states.SetGUIMsgBar(false);
    // Redraws the check marks for the new state. If leaving the bar's state has hidden the bar,
    // this call also wires the buttons again.
    Update();
}
