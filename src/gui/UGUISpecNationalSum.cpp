/*
 * Fills the data-set entries, pictures and hints that show the player's faction, and handles
 * clicks on its option buttons. UpdateNationalSum passes the faction and the shared data set
 * through four fillers: rulers, missions, options, attributes. The mission and option fillers
 * first pull their scroll positions back into range, then draw one page. An option click is
 * resolved through the button's tag and the index list the last update left in the state; when it
 * succeeds, the whole page is filled again. The constructor must run first, since it sets the page
 * sizes, and with sizes of zero both lists draw nothing.
 */
#include "gui/UGUISpecNationalSum.h"

#include <algorithm>
#include <string>
#include <vector>

#include "factionmods/URuler.h"
#include "factions/UFaction.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UFacAttribs.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URulerDef.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIOptionPages.h"
#include "widgets/UOrbDataSet.h"

namespace {

constexpr TGUIControlNames nsName{"GUINationalSum"};
// Separates missions and the parts of a hint. It is a single byte, so one pop_back in nsMissions
// takes off the last one.
constexpr const char* nsLine = "\xA7";
// 12 x 4 = 48 entries: slots 680 to 727, ending just below the title's slot 728.
constexpr int32_t nsAttributeKinds = 12, nsAttributeLevels = 4;

TFaction* nsPlayer() {
    TGameSim* sim = GameSim();
    return sim ? sim->PlayerFaction : nullptr;
}

const TRulerItem* nsRuler(const TFaction& f, int32_t index) {
    return index < f.Rulers.Count() ? f.Rulers.Get(index) : nullptr;
}

// The ruler's own name wins; the definition's name serves only when the own one is empty. With
// neither, the result is empty.
std::string nsRulerName(const TRulerItem& r) {
    const TRulerDef* def = r.GetDefinition();
    return !r.Name.empty() || !def ? r.Name : def->Name;
}

void nsRulers(const TFaction& f, TOrbDataSet& data) {
    const TRulerItem* first = nsRuler(f, 0);
    const TRulerItem* second = nsRuler(f, 1);
    data.Set(NationalSumSlotFrame, first ? "Rulers_TwinFrame.png" : "");
    data.Set(NationalSumSlotTitle, first ? f.GetName() : "$strNationalSummary");
    // Writes three slots in a row (title, portrait, name): 670 to 672 for the first ruler, 673 to
    // 675 for the second. A null ruler writes blanks, so the values of an earlier update do not
    // stay.
    const auto ruler = [&](int32_t slot, const TRulerItem* r) {
        const TRulerDef* def = r ? r->GetDefinition() : nullptr;
        data.Set(slot, def ? def->Title : "");
        data.Set(slot + 1, def ? def->ImageLarge : "");
        data.Set(slot + 2, r ? nsRulerName(*r) : "");
    };
    ruler(NationalSumSlotRuler1, first);
    ruler(NationalSumSlotRuler2, second);
    // The sums below read the first ruler without a test, so the work must end here when there is
    // none.
    if (!first) {
        for (int32_t k = 0; k < 3; ++k) data.Set(NationalSumSlotTotals + k, "0");
        return;
    }
    // Imperialism, administration, diplomacy: the sums of the first two.
    const struct {
        int32_t TRulerItem::*Rating;
        const char* Key;
        const char* Image;
        const char* NoSecond;
    } stats[] = {
        {&TRulerItem::Imperialism, "strRulerStatImperialism", "img_cmd_stat1", "--"},
        {&TRulerItem::Administration, "strRulerStatAdministration", "img_cmd_stat2", "--"},
        {&TRulerItem::Diplomacy, "strRulerStatDiplomacy", "img_cmd_stat3", "-- "},
    };
    for (int32_t k = 0; k < 3; ++k) {
        const auto& s = stats[k];
        // Ratings 3 and 2 give 5; a ruler alone gives his own rating.
        const int32_t sum = first->*s.Rating + (second ? second->*s.Rating : 0);
        data.Set(NationalSumSlotTotals + k, std::to_string(sum));
        // The order matters to the localized text: sum, first name, first rating, second name,
        // second rating.
        const std::vector<std::string> values = {std::to_string(sum), nsRulerName(*first),
                                                 std::to_string(first->*s.Rating),
                                                 second ? nsRulerName(*second) : s.NoSecond,
                                                 second ? std::to_string(second->*s.Rating) : "0"};
        if (TOrbImage* i = GUIImage(nsName(s.Image)))
            i->SetHint(ReplaceMarkers(Localize(s.Key), values));
    }
}

void nsMissions(const TFaction& f, NationalSumState& state, TOrbDataSet& data) {
    std::vector<std::string> texts, hints;
    // Both lists are read with the same index below, so they must run in step.
    f.GetMissions(texts, hints);
    const int32_t count = static_cast<int32_t>(texts.size());
    int32_t first = 0, page = 0;
    if (TOrbMainForm* form = state.Form) {
        form->ScrollRowCount = count;
        page = form->ScrollVisibleRows;
        // With 10 missions, a page of 6 and position 7, the position becomes 4. With 4 missions it
        // becomes -2, which the next test raises to 0; the two tests must keep this order.
        if (count < form->ScrollPos + page) form->ScrollPos = count - page;
        if (form->ScrollPos < 0) form->ScrollPos = 0;
        first = form->ScrollPos;
    }
    // All pictures are blanked first, so rows after the last mission keep nothing from an earlier
    // page.
    for (int32_t n = 1; n <= NationalSumMissionImages; ++n)
        if (TOrbImage* i = GUIImage(nsName("imgMission", n), false)) {
            GUISetPicture(*i, "blank");
            i->SetHint(" ");
        }
    std::string text;
    for (int32_t n = 1; n <= page && first + n - 1 < count; ++n) {
        // Rows count from 1, missions from 0: row 1 at scroll position 4 is mission 4.
        const size_t m = static_cast<size_t>(first + n - 1);
        text += texts[m] + nsLine;
        if (TOrbImage* i = GUIImage(nsName("imgMission", n), false)) {
            GUISetPicture(*i, "MissionActiveArea.png");
            i->SetHint(hints[m]);
        }
    }
    if (!text.empty()) text.pop_back();
    data.Set(NationalSumSlotMissions, count == 0 ? "$strFactionMissionEmpty" : text);
}

void nsOptions(TFaction& f, NationalSumState& state, TOrbDataSet& data) {
    TIntList indexes;
    f.GetActorPoolIndexes(NationalSumOptionsActor, indexes, true);
    state.OptionIndexes.clear();
    for (int32_t i = 0; i < indexes.Count(); ++i) state.OptionIndexes.push_back(indexes.Items(i));
    state.OptionCount = indexes.Count();
    // With 10 options, 4 buttons and a first option of 8, the page moves back to 6. Fewer options
    // than buttons give a negative value, raised to 0 below.
    if (state.FirstOption + state.OptionSlots > state.OptionCount)
        state.FirstOption = state.OptionCount - state.OptionSlots;
    state.FirstOption = std::max(0, state.FirstOption);
    int32_t d = 0;
    for (int32_t i = state.FirstOption; i < state.OptionCount && d < state.OptionSlots; ++i, ++d) {
        TGUIOption o;
        // d stays at the first unfilled button, so the loop after this one blanks the rest.
        if (!GUIReadOptionAt(f, state.OptionIndexes, i, o)) break;
        const bool on = GUIOptionBuilt(f, NationalSumOptionsActor, o.ActorName()) != 0;
        data.Set(NationalSumSlotOptions + d, GetNationalOptionImage(o.ImageName(), on));
        if (TOrbGraphicButton* b = GUIButton(nsName("img_Faction_opt", d + 1))) {
            b->SetHint(Localize(o.TitleKey()) + nsLine + Localize(o.TextKey()) + nsLine +
                       Localize(o.DescKey()));
            // The tag is a position in OptionIndexes, not the button's number, so it holds on a
            // scrolled page too.
            b->Tag = i;
            // The handler keeps a reference: the state must live as long as the button can be
            // clicked.
            b->OnClick = [&state](TOrbDxComponent& s) { OnFactionOptionClick(state, s); };
        }
    }
    for (; d < state.OptionSlots; ++d) {
        data.Set(NationalSumSlotOptions + d, "");
        if (TOrbGraphicButton* b = GUIButton(nsName("img_Faction_opt", d + 1))) {
            b->HintTitle.clear();
            b->HintText.clear();
            // Without a handler, an empty button cannot act on the tag of an earlier option.
            b->OnClick = nullptr;
        }
    }
}

void nsAttributes(const TFaction& f, TOrbDataSet& data) {
    const TFacAttribDefs* defs = GameDB().FacAttribDefs.get();
    for (int32_t k = 0; k < nsAttributeKinds; ++k) {
        // Kinds have the codes 10, 20 up to 120; the value found is the level (0 to 3) to light.
        const int32_t chosen = f.Attributes.GetValueByCode(10 * (k + 1));
        for (int32_t i = 0; i < nsAttributeLevels; ++i) {
            // Kind 2, level 3 is slot 680 + 8 + 3 = 691.
            const int32_t slot = NationalSumSlotAttributes + nsAttributeLevels * k + i;
            TOrbImage* item =
                GUIImage(nsName("imgNationalAtbItem" + std::to_string(k) + std::to_string(i)));
            const TFacAttribDef* def = defs ? defs->GetByKindAndSubType(10 * (k + 1), i) : nullptr;
            if (def) {
                data.Set(slot, GetNationalOptionImage(def->ImageLarge, i == chosen));
                if (item) item->SetHint(def->Name + nsLine + nsLine + def->Text);
                continue;
            }
            data.Set(slot, k == 0 ? "" : "AttributeBack_OFF.png");
            if (item) {
                item->HintTitle.clear();
                item->HintText.clear();
            }
        }
    }
}

}  // namespace

std::string GetNationalOptionImage(const std::string& image, bool on) {
    return GUIOptionImage(image, on);
}

void UpdateNationalSum(NationalSumState& state) {
    TFaction* f = nsPlayer();
    // Without a player faction the page keeps what it showed.
    if (!f) return;
    TOrbDataSet& data = DataSet();
    nsRulers(*f, data);
    nsMissions(*f, state, data);
    nsOptions(*f, state, data);
    nsAttributes(*f, data);
}

void OnFactionOptionClick(NationalSumState& state, TOrbDxComponent& button) {
    TFaction* f = nsPlayer();
    const int32_t i = button.Tag;
    TGUIOption o;
    // The option is read before it is clicked; if either step fails there is neither sound nor
    // refill.
    if (!f || !GUIReadOptionAt(*f, state.OptionIndexes, i, o) ||
        !GUIOptionClick(*f, NationalSumOptionsActor, o, false))
        return;
    GUIPlaySound("$sndTick");
    UpdateNationalSum(state);
}

TGUISpecNationalSum::TGUISpecNationalSum() {
    // The option buttons are numbered from 1 and counted up to the first number the form does not
    // have, so a gap would end the count.
    State.Form = GUIForm(nsName.Form);
    while (GUIButton(nsName("img_Faction_opt", State.OptionSlots + 1), false)) ++State.OptionSlots;
    // The mission rows a page: the form's first storage value.
    if (State.Form) State.Form->ScrollVisibleRows = std::max(0, GUIStorageInt(State.Form, 1));
}

void TGUISpecNationalSum::Update() {
    TGUIWindow::Update();
    UpdateNationalSum(State);
}
