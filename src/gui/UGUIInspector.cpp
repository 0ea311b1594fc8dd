/*
 * Shows what is selected in one set of numbered slots, each a back picture, an element button and
 * a name. Update empties the slots, then the game state and the stack panel's clicked unit decide
 * whether a unit's elements, a stack's gauges or a unit definition's models fill them. As the
 * three views share the widgets, each sets the background and name font it needs, and ClearSlots
 * undoes the moves and tints of the stack view. Element and model buttons carry the identity of
 * what they show, which a press hands to the game for its detail.
 */
#include "gui/UGUIInspector.h"

#include <algorithm>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIStackPanel.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UOrbFonts.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"

namespace {

constexpr const char* inspectorForm = "GUIInspector";

constexpr TGUIControlNames inspectorName{inspectorForm};
// Fields 1 and 2 of a "|" storage value.
int32_t inspectorField(const std::string& text, int32_t field) {
    return ExtractFieldInt(text, field, '|', false, 0);
}

// A title label of the view (F4: a missing one is said once, then
// skipped), in font "5".
TOrbLabel* inspectorTitle(int32_t n) {
    TOrbLabel* l = GUILabel(inspectorName("lbTitle", n), true);
    if (l) l->FontId = "5";
    return l;
}
// Measures in the label's present font, so a title must come from inspectorTitle, which sets it,
// before it is tested here.
bool inspectorFits(const std::string& text, const TOrbLabel& label) {
    return GetTextWidth(text, label.FontId) <= label.Width;
}
// An element's name under its picture, as the label's box in its font
// holds it: the whole name where its lines fit, else the short name, else
// the short name a word a line, each word cut to the box with a dot and
// the words past the box's last line joined onto it. The element's hint
// keeps the whole name.
void inspectorSetName(TOrbLabel& label, const std::string& name, const std::string& shortName) {
    // The lines the box holds, in the font the caption is laid out in.
    const auto rows = [&label] {
        // A box 60 high with lines of 20 holds 3. An unknown line height counts as one line, and
        // the result is never below 1, which the word split below relies on.
        return std::max(label.LineHeight > 0 ? label.Height / label.LineHeight : 1, 1);
    };
    // Measured in the font the label lays its caption out in.
    TOrbFonts* fonts = OrbFonts();
    // May be null; then only the number of lines is tested, not their width.
    const TOrbFont* font = fonts ? fonts->Get(fonts->Resolve(label.FontId)) : nullptr;
    // Testing changes the label: the text is set as its caption so that the label breaks it into
    // lines. A text that fits is therefore already in place, and the callers below just return.
    const auto fits = [&label, &rows, font](const std::string& text) {
        label.SetCaption(text);
        if (static_cast<int32_t>(label.Lines.size()) > rows()) return false;
        // The right number of lines is not enough: one of them can still be wider than the box.
        for (const std::string& line : label.Lines)
            if (font && font->TextWidth(line) > label.Width) return false;
        return true;
    };
    if (fits(name)) return;
    // Without a short name the full one is used again and, having failed once, goes on to the word
    // split.
    const std::string& brief = shortName.empty() ? name : shortName;
    if (fits(brief)) return;
    std::vector<std::string> lines;
    // With room for 2 lines, four words A B C D become "A" and "B C D". The first word always
    // opens a line, so back() never meets an empty list.
    for (const std::string& word : SplitFieldsMerged(brief, ' ')) {
        if (static_cast<int32_t>(lines.size()) < rows())
            lines.push_back(word);
        else
            lines.back() += " " + word;
    }
    std::string caption;
    for (const std::string& line : lines)
        caption +=
            (caption.empty() ? "" : "\r\n") + FitTextToWidth(line, label.FontId, label.Width + 1);
    label.SetCaption(caption);
}

// Covers slots 0 to 6, the ones the stack's gauges use. The stack view wants font "5" there and
// the other two "6", so each view sets it again.
void inspectorNameFonts(const char* font) {
    for (int32_t i = 0; i <= 6; ++i)
        if (TOrbLabel* l = GUILabel(inspectorName("lbEltName", i), true)) l->FontId = font;
}

std::string inspectorDamageImage(int32_t p) {
    // Each limit belongs to the better picture: 80 percent gives the first, 79 the second, and
    // anything under 20 the fifth.
    if (p >= 80) return "Nato_damage1.bmp";
    if (p >= 60) return "Nato_damage2.bmp";
    if (p >= 40) return "Nato_damage3.bmp";
    if (p >= 20) return "Nato_damage4.bmp";
    return "Nato_damage5.bmp";
}

void inspectorSetButton(TOrbGraphicButton& b, const std::string& image, const std::string& hint) {
    b.SetAllImages(image);
    b.RawHint = true;
    b.SetHint(hint);
}

// An element's or a model's button asks the game for its detail, as a
// press on the element does on the map's screens (a second press on the
// element shown closes it).
void inspectorAskDetail(TOrbDxComponent& w) {
    TGameSim* game = GameSim();
    // The kind is tested before the cast below, which makes no check of its own.
    if (!game || w.Kind() != TOrbWidgetKind::GraphicButton) return;
    const auto& b = static_cast<const TOrbGraphicButton&>(w);
    // Rebuilt from what SetGameElement stored on the button when the slot was drawn.
    const TGameMapElt elt{b.ButtonUID, b.ElementTag, b.ElementParentUID, b.ElementFactionUID, ""};
    if (game->CanSelectGameElt(elt)) game->SelectGameElt(elt);
}

// The damage picture behind an element lies over it for the pointer: its
// press is the element's.
void inspectorAskDetailBehind(int32_t slot) {
    // The back picture is given no identity of its own, so the element button of the same number
    // is looked up at the moment of the press.
    if (TOrbGraphicButton* elt = GUIButton(inspectorName("btnElt", slot), false))
        inspectorAskDetail(*elt);
}

}  // namespace

TGUIInspector* GUIInspectorWindow() {
    TOrbComponentManager* reg = OrbComponents();
    // Null when there is no manager, no window, or a window of another class in that place.
    return reg ? dynamic_cast<TGUIInspector*>(reg->GUIInspector.get()) : nullptr;
}

TGUIInspector::TGUIInspector() {
    Form = GUIForm(inspectorForm);
    DoubleThreshold = StrToIntSafe(GUIStorageText(Form, 3), true, 9);
    TOrbLabel* first = GUILabel(inspectorName("lbEltName0"), true);
    const std::string& colour = GUIStorageText(Form, 4);
    // A text shorter than 12 characters is not read as a colour; the first name label's own colour
    // is kept instead. It must be remembered here because the stack view can turn that label red.
    NameColor = colour.size() >= 12 ? ParseColor(colour) : first ? first->FontColor : 0;
}

void TGUIInspector::Update() {
    TGUIWindow::Update();
    if (!Initialised) {
        Init();
        Initialised = true;
    }
    // Done before the view is chosen, so a view that fills fewer slots, or a state with no view at
    // all, leaves nothing of the last one behind.
    ClearSlots();
    const TGameStatesHandler& states = GameStates();
    const TGUIStackPanel* panel = GUIStackPanelWindow();
    // Unit and stack share one state; only the panel's clicked unit tells them apart, so this test
    // has to come first.
    if (states.IsState(stGUIStackPanel) && panel && panel->ClickedUnit)
        ShowUnit();
    else if (states.IsState(stGUIStackPanel))
        ShowStack();
    else if (states.IsState(stGUIRecruitPanel))
        ShowUnitDef();
}

void TGUIInspector::ClearSlots() {
    for (int32_t n = 1; n <= 3; ++n)
        if (TOrbLabel* l = GUILabel(inspectorName("lbTitle", n), false)) l->SetCaption("");
    const std::string& place = GUIStorageText(Form, 2);
    // Ends at the first missing widget of any of the three kinds, so a gap in the numbers would
    // leave later slots uncleared.
    for (int32_t i = 0;; ++i) {
        TOrbGraphicButton* back = GUIButton(inspectorName("btnBack", i), false);
        if (!back) break;
        back->Clear();
        TOrbGraphicButton* elt = GUIButton(inspectorName("btnElt", i), false);
        if (!elt) break;
        elt->Clear();
        // Takes away the tint a gauge gave the button, which would otherwise colour the next
        // element's symbol.
        elt->SetImageColor(0xFFFFFFFFu);
        // ShowStack moves slot 0 to the place in storage 1; this brings it back to the one in
        // storage 2 for the other views.
        if (i == 0) {
            elt->Left = inspectorField(place, 1);
            elt->Top = inspectorField(place, 2);
        }
        // Replaces the identity of the last element, which a press would otherwise still hand to
        // the game.
        elt->SetGameElement(MakeSystemUID(-2), "{None}", -1, -1);
        TOrbLabel* name = GUILabel(inspectorName("lbEltName", i), false);
        if (!name) break;
        name->SetCaption(" ");
    }
    if (TOrbImage* header = GUIImage(inspectorName("imgHeader"), false)) {
        header->Clear();
        // The hint names the GHQ or HQ stacks of the stack it was drawn for;
        // left behind, it would describe them over a blank header.
        header->SetHintRaw("");
        header->HintText.clear();
    }
}

void TGUIInspector::ShowUnit() {
    TGameSim* game = GameSim();
    if (!game) return;
    // An empty selection shows nothing and asks nothing: the selection's
    // accessor would report the index as too high at every refresh.
    TUnit* u = game->SelUnit                 ? game->SelUnit
               : game->GetSelUnitCount() > 0 ? game->GetSelUnits(0)
                                             : nullptr;
    if (!u) return;
    // The threshold itself already takes the double background: at 9, a unit of 8 elements has the
    // single one and a unit of 9 the double.
    if (Form)
        Form->BackImage =
            u->Count() < DoubleThreshold ? "Inspector_Back.png" : "Inspector_Back_double.png";
    inspectorNameFonts("6");
    // Undoes the red that a command penalty in the stack view leaves on this label.
    if (TOrbLabel* l = GUILabel(inspectorName("lbEltName0"), true)) l->FontColor = NameColor;
    TOrbLabel* t1 = inspectorTitle(1);
    if (t1) t1->SetCaption(inspectorFits(u->GetName(), *t1) ? u->GetName() : u->GetShortName());
    if (TOrbLabel* t2 = inspectorTitle(2)) {
        const TUnitDef* d = u->GetUnitDef();
        std::string text = d ? (inspectorFits(d->Name, *t2) ? d->Name : d->ShortName) : " ";
        // When the definition's name is the same as the unit's, the second title is left blank
        // instead of saying it twice.
        if (t1 && text == t1->Caption) text = " ";
        t2->SetCaption(text);
    }
    if (TOrbLabel* t3 = inspectorTitle(3)) t3->SetCaption(" ");

    // In these two language settings the hint names the model where it would otherwise give the
    // element's own name.
    const bool modelNames = Settings().Language == 4 || Settings().Language == 6;
    for (int32_t i = 0; i < u->Count(); ++i) {
        TSubUnit* e = u->Get(i);
        // The slot number is the element's index, so a missing element leaves its slot blank and
        // the others keep theirs.
        if (!e) continue;
        const TModel* m = e->GetModel();
        const std::string modelName = m ? m->Name : std::string();
        std::string line;
        // A leader's line is his name alone. Others read "Name [Model], Combination, Unit",
        // without the middle part when the element is in no combination.
        if (e->IsLeader()) {
            line = modelNames ? modelName : e->GetName();
        } else {
            const std::string b = modelNames ? modelName : e->GetName() + " [" + modelName + "]";
            line = u->IsInCombination(e->UID)
                       ? b + ", " + u->GetCombinationNameOf(e->UID) + ", " + u->GetName()
                       : b + ", " + u->GetName();
        }
        std::string toe;
        game->GetTOEFormatedString(static_cast<const TSubUnit*>(e), true, toe, true);
        const std::string hint =
            line + "\xA7" + toe + "\xA7" + Localize("strHits") + " " + std::to_string(e->Hits) +
            "/" + std::to_string(e->MaxHits()) + "\xA7" + Localize("strCohesion") + ": " +
            std::to_string(e->GetCohesion()) + "/" + std::to_string(e->MaxCohesion()) + "\xA7\xA7" +
            Localize("strClickForDetails");
        TOrbGraphicButton* back = GUIButton(inspectorName("btnBack", i), false);
        // A unit with more elements than the form has slots shows the first ones only.
        if (!back) break;
        inspectorSetButton(*back, inspectorDamageImage(e->GetHitsPercent()), hint);
        back->OnClick = [i](TOrbDxComponent&) { inspectorAskDetailBehind(i); };
        TOrbGraphicButton* elt = GUIButton(inspectorName("btnElt", i), false);
        if (!elt) break;
        inspectorSetButton(*elt, e->GetSymbolImage(), hint);
        elt->SetGameElement(e->UID, "{SubUnit}", u->FactionUID, u->UID);
        elt->OnClick = inspectorAskDetail;
        TOrbLabel* name = GUILabel(inspectorName("lbEltName", i), false);
        if (!name) break;
        inspectorSetName(*name, e->GetName(), m ? m->ShortName : std::string());
    }
}

void TGUIInspector::ShowStack() {
    TGameSim* game = GameSim();
    // The selection is tested before its group is asked for, so an empty one leaves the panel
    // cleared.
    if (!game || game->GetSelUnitCount() == 0 || !game->GetSelUnits(0)) return;
    TGroup* g = game->GetSelGroup();
    if (!g) return;
    // Seven gauges fit the single background, but the unit view may have left the double one.
    if (Form) Form->BackImage = "Inspector_Back.png";
    if (TOrbLabel* t1 = inspectorTitle(1)) t1->SetCaption(g->GetName());
    if (TOrbLabel* t2 = inspectorTitle(2)) t2->SetCaption(" ");
    if (TOrbLabel* t3 = inspectorTitle(3)) {
        // The leader's three ratings in a row, such as "3 - 2 - 4"; blank for a stack without a
        // leader.
        TSubUnit* l = g->GetLeader();
        t3->SetCaption(l ? std::to_string(l->Strategic()) + " - " + std::to_string(l->Offensive()) +
                               " - " + std::to_string(l->Defensive())
                         : " ");
    }
    inspectorNameFonts("5");

    TOrbImage* header = GUIImage(inspectorName("imgHeader"), false);
    const bool hq = g->IsHQStack();
    if (header && (g->IsGHQStack() || hq)) {
        header->SetImage(g->IsGHQStack() ? "Inspector_Army.png" : "Inspector_Corps.png");
        header->RawHint = true;
        if (!hq) {
            // One line for each HQ stack under this one, with its name and start region.
            std::string hint = ReplaceMarkers(Localize("strChildStackLocations"), {g->GetName()});
            for (TGroup* h : g->GetChildHQs())
                if (h) hint += "\xA7" + h->GetName() + " - " + h->GetStartRegionName();
            header->SetHint(hint);
        } else if (TGroup* parent = g->GetParentGHQ()) {
            // An HQ stack with no parent GHQ or no leader keeps its picture but gets no hint;
            // ClearSlots has already removed the last stack's.
            if (TSubUnit* l = g->GetLeader()) {
                const int32_t b1 = l->StrategicBonus, b2 = l->OffensiveBonus,
                              b3 = l->DefensiveBonus;
                header->SetHint(
                    b1 + b2 + b3 != 0
                        ? ReplaceMarkers(Localize("strParentGHQVariousInfos"),
                                         {parent->GetName(), parent->GetStartRegionName(),
                                          "@" + std::to_string(b1), "@" + std::to_string(b2),
                                          "@" + std::to_string(b3)})
                        : ReplaceMarkers(Localize("strParentGHQNoBonusYet"),
                                         {parent->GetName(), parent->GetStartRegionName()}));
            }
        }
    }

    // All seven gauges are worked out together from the stack; the loop only copies gauge i to
    // slot i.
    const TStackStatus st = TStackStatus::Of(*g, GUIPulse());
    const std::string& place = GUIStorageText(Form, 1);
    for (int32_t i = 0; i < 7; ++i) {
        const TStackStatus::TGauge& gauge = st.Gauges[i];
        TOrbGraphicButton* elt = GUIButton(inspectorName("btnElt", i), true);
        TOrbLabel* name = GUILabel(inspectorName("lbEltName", i), true);
        if (elt) {
            // Only the first gauge has a place of its own in this view; the others stay where the
            // form puts them.
            if (i == 0) {
                elt->Left = inspectorField(place, 1);
                elt->Top = inspectorField(place, 2);
            }
            inspectorSetButton(*elt, gauge.Image, gauge.Hint);
            elt->SetImageColor(gauge.Tint);
        }
        if (!name) continue;
        if (i == 0) {
            // Set to the normal colour first, so that red shows only while there is a penalty.
            // With 12 used, a capacity of 10 and a penalty of 5 the caption is "12 (10) 5%";
            // without a penalty it ends after the bracket.
            name->FontColor = NameColor;
            std::string caption =
                std::to_string(st.CmdUsed) + " (" + std::to_string(st.CmdCapacity) + ") ";
            if (st.CmdPenalty > 0) {
                name->FontColor = MakeColor(255, 0, 0, 255);
                caption += std::to_string(st.CmdPenalty) + "%";
            }
            name->SetCaption(caption);
        } else if (i < 6) {
            // The last gauge has a picture and a hint only; its label keeps the blank ClearSlots
            // gave it.
            name->SetCaption(gauge.Caption);
        }
    }
}

void TGUIInspector::ShowUnitDef() {
    TGameSim* game = GameSim();
    const TUnitDef* d = game ? game->SelUnitDef : nullptr;
    if (!d) return;
    // The limit is fixed here, not read from the form: 8 elements take the single background, 9
    // the double.
    if (Form)
        Form->BackImage =
            d->GetElementCount() > 8 ? "Inspector_Back_double.png" : "Inspector_Back.png";
    inspectorNameFonts("6");
    if (TOrbLabel* l = GUILabel(inspectorName("lbEltName0"), true)) l->FontColor = NameColor;
    if (TOrbLabel* t1 = inspectorTitle(1))
        t1->SetCaption(inspectorFits(d->Name, *t1) ? d->Name : d->ShortName);
    if (TOrbLabel* t2 = inspectorTitle(2)) t2->SetCaption("");
    if (TOrbLabel* t3 = inspectorTitle(3)) t3->SetCaption("");
    // A definition belongs to no faction in play, so its models are marked with the player's, or
    // -1 when there is none.
    const int32_t player = game->PlayerFaction ? game->PlayerFaction->GetUID() : -1;
    // Counts slots across all models: 2 of the first and 3 of the second fill slots 0 to 1 and 2
    // to 4.
    int32_t s = 0;
    for (int32_t k = 0; k < d->ModelCounts.Count(); ++k) {
        const TModel* m = Models().Find(d->ModelCounts.Keys.Items(k));
        // A model that can't be found uses up no slot.
        if (!m) continue;
        std::string toe;
        game->GetTOEFormatedString(m, true, toe, true);
        // Built once for each model, since all its copies show the same text.
        const std::string hint = m->Name + "\xA7" + toe + "\xA7" + Localize("strClickForDetails");
        for (int32_t c = 0; c < d->ModelCounts.Values.Items(k); ++c) {
            TOrbGraphicButton* back = GUIButton(inspectorName("btnBack", s), false);
            // Leaves only the inner loop. As s has not moved, the next model stops at the same
            // missing slot.
            if (!back) break;
            // A definition has no hits to lose, so the picture for the best condition is used.
            inspectorSetButton(*back, "Nato_damage1.bmp", hint);
            back->OnClick = [s](TOrbDxComponent&) { inspectorAskDetailBehind(s); };
            TOrbGraphicButton* elt = GUIButton(inspectorName("btnElt", s), false);
            if (!elt) break;
            inspectorSetButton(*elt, m->GetImageID(), hint);
            // The parent is the definition, where the unit view gives the unit, and the tag marks
            // a model instead of an element.
            elt->SetGameElement(m->UID, "{SubModel}", player, d->UID);
            elt->OnClick = inspectorAskDetail;
            TOrbLabel* name = GUILabel(inspectorName("lbEltName", s), false);
            if (!name) break;
            inspectorSetName(*name, m->Name, m->ShortName);
            ++s;
        }
    }
}
