/*
 * Runs the diplomacy window, which sets a viewed faction, at first the player's, against a target
 * picked from a filtered list. Both are kept as UIDs, and Update redraws the window from them and
 * from the list kind, the treaty view and the two scroll offsets. Filter, faction and flag clicks
 * change this state and call Update, while the arrows and the wheel redraw only their own list.
 * The first Update after opening builds the list, runs Init and then picks the target, in that
 * order. Widgets are looked up by name at each use, and most that a form lacks are simply passed
 * over.
 */
#include "gui/UGUIDiplomacy.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "factionmods/UDiplomacy.h"
#include "factionmods/URuler.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URulerDef.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIDiplomacyParts.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbMainForm.h"
#include "widgets/UOrbTrackBar.h"
#include "world/URegion.h"
#include "world/URegionDef.h"

using namespace diplogui;

namespace {

// The filter buttons and their codes (the code is also their "datasetidx").
struct TDiploFilter {
    const char* Control;
    // The codes are grouped by range: -1 to -4 are kinds, -5 to -7 relations, -8 to -12 areas, and
    // -13 and -14 stand alone. OnFilterClick relies on these ranges, so a new code has to fit
    // them.
    int32_t Code;
};
constexpr TDiploFilter DiploFilters[] = {
    {"btnFilterMajorO", -1},       {"btnFilterMinorO", -2},   {"btnFilterUnorga", -3},
    {"btnfilterTribal", -4},       {"btnFilterGoodRel", -5},  {"btnFilterNeutRel", -6},
    {"btnFilterBadRel", -7},       {"btnFilterAmericas", -8}, {"btnFilterEurope", -9},
    {"btnFilterAfrica", -10},      {"btnFilterAsia", -11},    {"btnFilterIndiaOceania", -12},
    {"btnFilterOurTreaties", -13}, {"btnFilterAllWars", -14},
};

// The setting an area filter compares a faction definition's AreaUIFilter
// with.
int32_t areaSetting(int32_t code) {
    const TSettings& s = Settings();
    // The default serves -12, but would answer for any other code too, so this is to be called
    // with area codes only. BuildFactionList asks only while AreaFilter is set.
    switch (code) {
        case -8:
            return s.UIFilterAmerica;
        case -9:
            return s.UIFilterEurope;
        case -10:
            return s.UIFilterAfrica;
        case -11:
            return s.UIFilterAsia;
        default:
            return s.UIFilterIndiaOceania;
    }
}

// Walks the widgets numbered from 0 up to the first gap and returns the last index found, or -1 if
// there is none. Loops over the result therefore include it. A null wire makes this a plain count.
int32_t countWidgets(const char* control,
                     const std::function<void(TOrbDxComponent&, int32_t)>& wire) {
    int32_t last = -1;
    for (int32_t i = 0;; ++i) {
        TOrbDxComponent* w = GUIFindWidget(DiploName(control, i), false);
        if (!w) break;
        if (wire) wire(*w, i);
        last = i;
    }
    return last;
}

}  // namespace

namespace diplogui {

// The window keeps UIDs and resolves them here when needed, so a faction that cannot be found
// shows up as null. UID 0 is valid; -1, which stands for none, gives null without a search.
TFaction* DiploFaction(int32_t uid) {
    const TGameSim* game = GameSim();
    return game && game->Factions && uid >= 0 ? game->Factions->GetFactionByUID(uid, false)
                                              : nullptr;
}

TFaction* DiploPlayer() {
    const TGameSim* game = GameSim();
    return game ? game->PlayerFaction : nullptr;
}

// An option's UID is used as its index in the definition list, so it is checked against both ends
// first.
const TDiplomacyDef* DiploOption(int32_t uid) {
    const TDiplomacyDefList* defs = GameDB().DiplomacyDefs.get();
    return defs && uid >= 0 && uid < defs->Count() ? defs->At(uid) : nullptr;
}

// Sets the text of a label or a graphic button, whichever carries the name; other kinds are left
// alone. The test of Kind is what makes the static_cast valid.
void DiploCaption(const std::string& name, const std::string& text) {
    TOrbDxComponent* w = GUIFindWidget(name, false);
    if (!w) return;
    if (w->Kind() == TOrbWidgetKind::Label)
        static_cast<TOrbLabel*>(w)->SetCaption(text);
    else if (w->Kind() == TOrbWidgetKind::GraphicButton)
        static_cast<TOrbGraphicButton*>(w)->SetCaption(text);
}

void DiploPicture(const std::string& name, const std::string& picture) {
    TOrbDxComponent* w = GUIFindWidget(name, false);
    if (!w) return;
    if (w->Kind() == TOrbWidgetKind::Image)
        static_cast<TOrbImage*>(w)->SetImage(picture);
    else if (w->Kind() == TOrbWidgetKind::GraphicButton)
        static_cast<TOrbGraphicButton*>(w)->SetAllImages(picture);
}

void DiploShow(const std::string& name, bool visible) {
    if (TOrbDxComponent* w = GUIFindWidget(name, false)) {
        if (visible)
            w->Show();
        else
            w->Hide();
    }
}

TOrbTrackBar* DiploBar(const std::string& name) {
    return GUIFind<TOrbTrackBar>(name, false, TOrbWidgetKind::TrackBar);
}

// The sorting of treaties: the option's SortID, then its UID, both
// descending.
void SortTreaties(std::vector<TDiploObject*>& list) {
    // A treaty without a definition sorts as SortID 0. Pairs of SortID and OptionUID (5, 2), (9,
    // 1), (5, 7) come out as (9, 1), (5, 7), (5, 2); full ties keep their order, as the sort is
    // stable.
    std::stable_sort(list.begin(), list.end(), [](const TDiploObject* a, const TDiploObject* b) {
        const TDiplomacyDef* da = a->GetDefinition();
        const TDiplomacyDef* db = b->GetDefinition();
        const int32_t sa = da ? da->SortID : 0, sb = db ? db->SortID : 0;
        if (sa != sb) return sa > sb;
        return a->OptionUID > b->OptionUID;
    });
}

// Both directions are asked, since a war object held by one side alone already counts. A null
// faction is at war with nobody.
bool AtWar(const TFaction* a, const TFaction* b) {
    return a && b && (a->GetWarObject(b) || b->GetWarObject(a));
}

// Gives an empty text when the definition or either side cannot be found, so callers can append
// the result as it is. A reciprocal treaty reads "A <> B", any other "A > B" from sender to
// receiver. The war score appears only in the coloured form and only between factions at war.
std::string TreatyLine(const TDiploObject& o, bool colored) {
    const TDiplomacyDef* d = o.GetDefinition();
    const TFaction* s = o.GetSender();
    const TFaction* r = o.GetReceiver();
    if (!d || !s || !r) return {};
    const std::string sep = d->Reciprocal ? " <> " : " > ";
    if (!colored) return d->Name + " " + s->GetShortName() + sep + r->GetShortName() + "\xA7";
    const std::string w = AtWar(s, r) ? " (Ws: " + std::to_string(o.GetWarScore(r)) + ")" : "";
    const std::string tip = TGUIDiplomacy::DiploTooltipColorTag();
    // The tooltip tag after each short name ends that faction's colour, so the separator and the
    // score are in the normal one.
    return d->Name + " " + TGUIDiplomacy::DiploFactionColorTag(*s) + s->GetShortName() + tip + sep +
           TGUIDiplomacy::DiploFactionColorTag(*r) + r->GetShortName() + tip + w + "\xA7";
}

}  // namespace diplogui

// ---------------------------------------------------------------------------
// Creation and the window's life

TGUIDiplomacy::TGUIDiplomacy() {
    if (TOrbMainForm* f = GUIForm(DiploForm)) {
        // The handlers set in the constructor are set once; those in Init are set anew at each
        // opening.
        f->OnScrollChange = [this](TOrbDxComponent&) { Update(); };
        f->ScrollVisibleRows = 7;
        f->SetScrollPos(0);
        // The form decides by its storage text 1 whether hints carry colour tags; only "1" turns
        // them on.
        ColoredHints = GUIStorageText(f, 1) == "1";
    }
    routeWheel(true);
    // One pass both wires the rows and finds the index of the last one, which bounds the loops
    // that clear and fill the list.
    LastListRow = countWidgets("btnListImg", [this](TOrbDxComponent& w, int32_t) {
        w.OnClick = [this](TOrbDxComponent& s) { OnFactionClick(s); };
        w.OnMouseEnter = [this](TOrbDxComponent&) { OnFactionListEnter(); };
    });
    // The icons of row 0 are counted for all the rows, so the rows should have equally many.
    LastTreatyIcon = countWidgets("imgListTreaty0_", nullptr);
    LastTreatyRow = countWidgets("btnTreaty", [this](TOrbDxComponent& w, int32_t) {
        w.OnMouseEnter = [this](TOrbDxComponent&) { OnTreatyListEnter(); };
    });
    LastPropTab = countWidgets("btnPropTab", [this](TOrbDxComponent& w, int32_t i) {
        w.OnClick = [this](TOrbDxComponent& s) { OnPropTabClick(s); };
        w.Tag = i;
    });
    for (const char* c : {"btnListItemsNext", "btnListItemsPrev"})
        if (TOrbDxComponent* w = GUIFindWidget(DiploName(c), false))
            w->OnMouseEnter = [this](TOrbDxComponent&) { OnFactionListEnter(); };
    for (const char* c : {"btnListDINext", "btnListDIPrev"})
        if (TOrbDxComponent* w = GUIFindWidget(DiploName(c), false))
            w->OnMouseEnter = [this](TOrbDxComponent&) { OnTreatyListEnter(); };
    // The parameter labels and bars are set 10 to the right of the plate's left edge, so they
    // follow when the layout moves the plate. Without a plate they keep the layout's own places.
    if (const TOrbImage* plate = GUIImage(DiploName("imgCuProposalPlate")))
        for (const char* c : {"lbParamInt0", "lbParamInt1", "lbParamInt2", "tbParamInt0",
                              "tbParamInt1", "tbParamInt2"})
            if (TOrbDxComponent* w = GUIFindWidget(DiploName(c), true)) w->Left = plate->Left + 10;
    if (TOrbImage* i = GUIImage(DiploName("imgViewRulerPortrait")))
        i->OnClick = [this](TOrbDxComponent&) { OnViewRulerClick(); };
    if (TOrbImage* i = GUIImage(DiploName("imgOtherRulerPortrait")))
        i->OnClick = [this](TOrbDxComponent&) { OnOtherRulerClick(); };
    ResetProposalParams();
}

TOrbMainForm* TGUIDiplomacy::form() const {
    return GUIFind<TOrbMainForm>(DiploForm, false, TOrbWidgetKind::MainForm);
}

TFaction* TGUIDiplomacy::ViewedFaction() const {
    return DiploFaction(ViewedFactionUID);
}

TFaction* TGUIDiplomacy::TargetFaction() const {
    return DiploFaction(TargetFactionUID);
}

void TGUIDiplomacy::Hide() {
    // Closing the window un-initialises it, so the next Update starts from the player's faction
    // again.
    TGUIWindow::Hide();
    UnInit();
}

void TGUIDiplomacy::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    // The base class is told in any case; the window's own state is reset only once per opening.
    if (!Initialised) return;
    Initialised = false;
    TargetFactionUID = -1;
}

void TGUIDiplomacy::Init() {
    TGUIWindow::Init();
    // Forgets the last logged line, so a condition that persists is logged again at the next
    // opening.
    lastError_.clear();
    DiploCaption(DiploName("lbTitle"), Localize("strGUIDip_Title"));
    ResetProposalParams();
    DiploShow(DiploName("btReplyRejectTreaty"), false);
    // The button's Tag holds the step, 1 or -1, which the click hands on. The lambda captures step
    // by value because the parameter is gone by the time the button is clicked.
    auto wireArrow = [](const char* control, int32_t tag, std::function<void(int32_t)> step) {
        if (TOrbGraphicButton* b = GUIButton(DiploName(control), false)) {
            b->Tag = tag;
            b->OnClick = [step](TOrbDxComponent& s) { step(s.Tag); };
        }
    };
    wireArrow("btnListItemsNext", 1, [this](int32_t s) { OnListItemsArrowClick(s); });
    wireArrow("btnListItemsPrev", -1, [this](int32_t s) { OnListItemsArrowClick(s); });
    wireArrow("btnListDINext", 1, [this](int32_t s) { OnTreatyListArrowClick(s); });
    wireArrow("btnListDIPrev", -1, [this](int32_t s) { OnTreatyListArrowClick(s); });
    // views and captions go by the same index, which also becomes the button's Tag, so the order
    // of both arrays has to stay in step.
    const char* views[] = {"btViewTreatyInEffect", "btTreatyAvailable", "btTreatyToReply",
                           "btTreatySent"};
    const char* captions[] = {"strGUIDIP_HintViewTreatyInEffect",
                              "strGUIDIP_HintViewTreatyAvailable",
                              "strGUIDIP_HintViewTreatyToReply", "strGUIDIP_HintViewTreatySent"};
    for (int32_t v = 0; v < 4; ++v)
        if (TOrbGraphicButton* b = GUIButton(DiploName(views[v]), false)) {
            b->SetCaption(Localize(captions[v]));
            b->Tag = v;
            b->OnClick = [this](TOrbDxComponent& s) { OnViewTreatyClick(s); };
        }
    TargetFactionUID = -1;
    ListKind = ListFactions;
    if (TOrbGraphicButton* b = GUIButton(DiploName("btValidateSend"), false)) {
        b->OnClick = [this](TOrbDxComponent&) { OnTreatySendClick(); };
        b->SetHint(Localize("strGUIDIP_btValidateSend"));
    }
    if (TOrbGraphicButton* b = GUIButton(DiploName("btReplyAcceptTreaty"), false)) {
        b->OnClick = [this](TOrbDxComponent&) { OnReplyAcceptClick(); };
        b->SetHint(Localize("strGUIDIP_btReplyAcceptTreaty"));
    }
    if (TOrbGraphicButton* b = GUIButton(DiploName("btReplyRejectTreaty"), false)) {
        b->OnClick = [this](TOrbDxComponent&) { OnReplyRejectClick(); };
        b->SetHint(Localize("strGUIDIP_btReplyRejectTreaty"));
    }
    ResetProposalPanel();
    // The hint first gives the bar's range, 0 to 50, and from the first hover on the current
    // position instead. The lambda holds the bar's raw pointer, which is valid there because it
    // belongs to the bar's own handler.
    auto marginBar = [](const char* control, const char* hintKey) {
        TOrbTrackBar* t = DiploBar(DiploName(control));
        if (!t) return;
        t->SetPosition(0);
        t->SetMin(0);
        t->SetMax(50);
        t->SetHint(
            ReplaceMarkers(Localize(hintKey), {std::to_string(t->Min), std::to_string(t->Max)}));
        t->OnHover = [t](TOrbDxComponent&) {
            t->SetHint(
                ReplaceMarkers(Localize("strGUIDIP_MarginHint"), {std::to_string(t->Position)}));
        };
    };
    marginBar("tbSendMargin", "strGUIDIP_HintTrackBarSend");
    marginBar("tbReplyMargin", "strGUIDIP_HintTrackBarAccept");
    for (const TDiploFilter& f : DiploFilters)
        if (TOrbGraphicButton* b = GUIButton(DiploName(f.Control), false)) {
            b->OnClick = [this](TOrbDxComponent& s) { OnFilterClick(s); };
            b->SetFontColor(MakeColor(128, 128, 128, 255));
        }
}

void TGUIDiplomacy::Update() {
    TGUIWindow::Update();
    try {
        TGameSim* game = GameSim();
        TFaction* player = DiploPlayer();
        if (!Initialised) {
            // Has to be known before BuildFactionList, which leaves the viewed faction out and
            // gives an empty list without one.
            ViewedFactionUID = player ? player->GetUID() : -1;
            BuildFactionList();
            Init();
            // Comes after Init, which sets the target to -1 and would wipe an earlier choice.
            TargetFactionUID = FactionList.empty() ? -1 : FactionList.front();
            // Set here and not in Init, so an exception on the way makes the next Update start
            // over.
            Initialised = true;
            TreatyPage = 0;
            ListPage = 0;
        }
        // Comes before the early return below, so without a target the panel is blank instead of
        // showing the last one.
        ClearTargetPanel();
        // Collected anew at each Update; without a player the list stays empty.
        SentProposals.clear();
        if (player) player->GetProposalsInFlight(SentProposals);
        // The faction picked on the map while the window was closed; UID 0
        // is a faction too.
        if (game && game->DiplomacyTargetUID >= 0) {
            // A UID that matches no faction is ignored, but the request is used up either way, so
            // it takes effect once at most.
            if (DiploFaction(game->DiplomacyTargetUID)) TargetFactionUID = game->DiplomacyTargetUID;
            game->DiplomacyTargetUID = -1;
        }
        TFaction* viewed = ViewedFaction();
        // Only a target that cannot be found is replaced. One that the filters have taken out of
        // the list remains the target.
        if (!TargetFaction()) TargetFactionUID = FactionList.empty() ? -1 : FactionList.front();
        TFaction* target = TargetFaction();
        if (!target || !viewed) return;
        if (viewed) {
            // Outgoing proposals tie up diplomats: 5 of them with proposals costing 1 and 2 leave
            // 2. A proposal without a definition costs nothing.
            int32_t free = viewed->GetDiplomats();
            if (viewed->DiploOutgoing)
                for (int32_t i = 0; i < viewed->DiploOutgoing->GetCount(); ++i)
                    if (const TDiplomacyDef* d = viewed->DiploOutgoing->Get(i)->GetDefinition())
                        free -= d->DiplomatCost;
            const std::string& word =
                LocStrings()[free > 1 ? TLocStrings::strDiplomats : TLocStrings::strDiplomat];
            DiploCaption(DiploName("lbDiplomats"), std::to_string(free) + " " + word);
            showPanel(*viewed, true);
        }
        // Draws whichever list ListKind names. With an unknown kind the refresh ends here, before
        // the target's panel and treaties are filled.
        if (!redrawLeftList()) {
            logOnce("TGUIDiplomacy.Update", "This type of list",
                    std::to_string(ListKind) + " is not handled yet");
            return;
        }
        showPanel(*target, false);
        DiploShow(DiploName("btTreatyAvailable"), true);
        // ClearTargetPanel has blanked the treaty rows, and the view in TreatyView fills them
        // again.
        if (TreatyView == ViewAvailable) ShowTreatiesAvailable();
        if (TreatyView == ViewInEffect) ShowTreatiesInEffect();
        if (TreatyView == ViewToReply) ShowTreatiesToReply();
        if (TreatyView == ViewSent) ShowTreatiesSent();
    } catch (const std::exception& e) {
        // An exception ends this refresh only; what was drawn before it stays on the screen until
        // the next one.
        AddToLog({"TGUIDiplomacy.Update", "Exception caught:", e.what()}, lsError, loPadFirst,
                 MainChannel);
    }
}

void TGUIDiplomacy::logOnce(const char* where, const std::string& text, const std::string& value) {
    const std::string line = std::string(where) + text + value;
    // Update may meet the same condition at every refresh, so a line equal to the last one is
    // dropped. Only one line is remembered: A, A, B, A is logged as A, B, A.
    if (line == lastError_) return;
    lastError_ = line;
    AddToLog({where, text, value}, lsError, loPadFirst, MainChannel);
}

// ---------------------------------------------------------------------------
// Faction panels

std::string TGUIDiplomacy::DiploFactionColorTag(const TFaction& faction) {
    // Both tag functions give an empty text while inoUseNewWindowsCW is off, so callers can join
    // the tags into a text without asking for the setting.
    if (!Settings().inoUseNewWindowsCW) return {};
    return "@color=" + ColorToText(faction.GetTooltipColor()) + "@";
}

std::string TGUIDiplomacy::DiploTooltipColorTag() {
    if (!Settings().inoUseNewWindowsCW) return {};
    return "@color=" + ColorToText(Settings().colToolTip) + "@";
}

void TGUIDiplomacy::showPanel(TFaction& f, bool viewed) {
    // The controls of both sides share their endings, so side completes the names: "View" gives
    // imgViewRulerPortrait, "Other" gives imgOtherRulerPortrait. The flags and faction names do
    // not follow this pattern and are chosen one by one.
    const std::string side = viewed ? "View" : "Other";
    if (TOrbGraphicButton* flag =
            GUIButton(DiploName(viewed ? "btnViewerFlag" : "btnTargetFlag"), false)) {
        flag->SetAllImages(Settings().inoUseNewWindowsCW ? "Roundel_" + f.GetTag()
                                                         : f.GetFactionPickImage());
        flag->Tag = f.GetUID();
        // Either flag swaps the two sides, so the handler does not need to know which was clicked.
        flag->OnClick = [this](TOrbDxComponent&) { OnFlagClick(); };
        flag->SetHint(Localize("strGUIDIP_FlagHint"));
    }
    DiploCaption(DiploName(viewed ? "lbViewFactionName" : "lbTargetFactionName"), f.GetName());
    // Only the target's portrait gets this hint: one entry for each matter between it and the
    // viewed faction, then the result of GetChanceDOWAgainst.
    if (!viewed) {
        TDoubleList matters;
        TIntList thirds;
        TFaction* v = ViewedFaction();
        f.GetContentiousMatters(v, matters, thirds);
        const int32_t chance = f.GetChanceDOWAgainst(v);
        TOrbImage* portrait = GUIImage(DiploName("imgOtherRulerPortrait"), false);
        if (f.Rulers.Count() > 0 && portrait) {
            const std::string tip = DiploTooltipColorTag();
            std::string hint;
            portrait->RawHint = true;
            for (int32_t k = 0; k < matters.Count(); ++k) {
                std::string third;
                // thirds runs beside matters but may be shorter. A matter without an entry, or
                // with -1, involves no third faction and leaves that marker's text empty.
                const int32_t uid = k < thirds.Count() ? thirds.Items(k) : -1;
                if (const TFaction* t = uid == -1 ? nullptr : DiploFaction(uid))
                    third = DiploFactionColorTag(*t) + t->GetName() + tip;
                // The matter's key chooses the text: key 4 looks up strContentiousComment4. The
                // target is passed as the first marker and the third faction as the second.
                hint += "\xA7" +
                        ReplaceMarkers(Localize("strContentiousComment" +
                                                std::to_string(matters.Keys.Items(k))) +
                                           " (" + std::to_string(matters.Values.Items(k)) + ")\xA7",
                                       {DiploFactionColorTag(f) + f.GetName() + tip, third});
            }
            hint +=
                "\xA7" + ReplaceMarkers(Localize("strAnimosityPoints"), {std::to_string(chance)});
            portrait->SetHint(hint);
        }
    }
    // Entry 0 fills the controls named Ruler and entry 1 those named PM; later entries are not
    // shown. An entry without a definition is skipped without stopping the other.
    for (int32_t n = 0; n < 2 && n < f.Rulers.Count(); ++n) {
        const TRulerItem* item = f.Rulers.Get(n);
        const TRulerDef* def = item ? item->GetDefinition() : nullptr;
        if (!def) continue;
        const std::string role = n == 0 ? "Ruler" : "PM";
        DiploPicture(DiploName("img" + side + role + "Portrait"), def->ImageSmall);
        DiploCaption(DiploName("lb" + side + role + "Title"), def->Title);
        DiploCaption(DiploName("lb" + side + role + "Name"), def->Name);
    }
    // icons, pictures, hints and values go by the same index, so a change of order has to be made
    // in all four.
    const char* icons[] = {"Imp", "Adm", "Dip"};
    const char* pictures[] = {"Ruler_Imperialism.png", "Ruler_Administration.png",
                              "Ruler_Diplomacy.png"};
    const char* hints[] = {"strGUIDIP_HintImperialism", "strGUIDIP_HintAdministration",
                           "strGUIDIP_HintDiplomacy"};
    const int32_t values[] = {f.GetRulersImperialism(), f.GetRulersAdministration(),
                              f.GetRulersDiplomacy()};
    for (int32_t k = 0; k < 3; ++k) {
        if (TOrbImage* i = GUIImage(DiploName("img" + side + "StatIcon" + icons[k]), false)) {
            i->SetImage(pictures[k]);
            i->SetHint(Localize(hints[k]));
        }
        DiploCaption(DiploName("lb" + side + "Stat" + icons[k]), std::to_string(values[k]));
    }
}

void TGUIDiplomacy::ClearLeftList() {
    // All the rows are blanked because a fill can end early: 3 entries in 7 rows would otherwise
    // leave 4 rows with old names.
    for (int32_t i = 0; i <= LastListRow; ++i) {
        if (TOrbGraphicButton* b = GUIButton(DiploName("btnListImg", i), false)) {
            b->SetAllImages("blank");
            b->Tag = 0;
            b->Checked = false;
            b->SetHint("");
        }
        DiploCaption(DiploName("lbListName", i), " ");
        DiploCaption(DiploName("lbListvalue", i), " ");
        for (int32_t j = 0; j <= LastTreatyIcon; ++j) {
            // The row is part of the control's name and the icon its number, so icon 1 of row 2 is
            // number 1 of "imgListTreaty2_".
            const std::string icon = DiploName("imgListTreaty" + std::to_string(i) + "_", j);
            DiploPicture(icon, "blank");
            if (TOrbDxComponent* w = GUIFindWidget(icon, false)) w->SetHint("");
        }
    }
}

void TGUIDiplomacy::ClearTargetPanel() {
    ClearLeftList();
    for (int32_t i = 0; i <= LastTreatyRow; ++i) {
        if (TOrbGraphicButton* b = GUIButton(DiploName("btnTreaty", i), false)) {
            b->SetAllImages("blank");
            // The handler goes along with the picture, so an empty row does not act on a treaty it
            // no longer shows.
            b->OnClick = nullptr;
            b->SetHint("");
        }
        DiploCaption(DiploName("lbTreaty", i), " ");
    }
    for (const char* c :
         {"lbTargetFactionName", "lbOtherRulerTitle", "lbOtherRulerName", "lbOtherStatDip",
          "lbOtherStatAdm", "lbOtherStatImp", "lbOtherPMTitle", "lbOtherPMName"})
        DiploCaption(DiploName(c), " ");
    for (const char* c : {"btnTargetFlag", "imgOtherRulerPortrait", "imgOtherStatIconImp",
                          "imgOtherStatIconAdm", "imgOtherStatIconDip", "imgOtherPMPortrait"})
        DiploPicture(DiploName(c), "blank");
}

// ---------------------------------------------------------------------------
// The faction list

void TGUIDiplomacy::BuildFactionList() {
    FactionList.clear();
    // A changed list may be shorter than the old offset, so it is shown from the top.
    ListPage = 0;
    const TGameSim* game = GameSim();
    const TFaction* viewed = ViewedFaction();
    if (!game || !game->Factions || !viewed) return;
    struct TRow {
        std::string Name;
        TFaction* Faction;
    };
    std::vector<TRow> rows;
    for (int32_t i = 0; i < game->Factions->Count(); ++i) {
        TFaction* f = game->Factions->Get(i);
        if (!f || f == viewed || f->GetTag() == "NON" || f->GetTag() == "REB") continue;
        const int32_t kind = f->GetKind();
        const int32_t relation = viewed->GetRelationship(f, false);
        const int32_t treaties = viewed->CountNonWarItemsWith(f);
        const bool owns = f->HasOwnedRegion();
        // A faction without a region of its own stays only if it is hostile to the viewed one, has
        // a treaty other than war with it, or has a relation of 25 or more and is not of kind 3.
        // With neither hostility nor treaties, a landless faction at 30 is kept if its kind is 0
        // and dropped if it is 3.
        if (!owns && !f->IsHostile(viewed) && treaties <= 0 && !(relation >= 25 && kind != 3))
            continue;
        // The filter groups add up: a faction has to pass each one that is set, and 0 means that a
        // group is off.
        if (AreaFilter != 0) {
            const TFactionDef* def = f->GetDefinition();
            if (!def || def->AreaUIFilter != areaSetting(AreaFilter)) continue;
        }
        // Relations of exactly 25 and -25 still count as good and bad. For the neutral filter
        // IsNeutral decides, not these limits.
        if (RelationFilter == -5 && relation < 25) continue;
        if (RelationFilter == -7 && relation > -25) continue;
        if (RelationFilter == -6 && !viewed->IsNeutral(f)) continue;
        if (KindFilter == -1 && kind != 0) continue;
        if (KindFilter == -2 && kind != 1) continue;
        // -3 keeps kind 2 and also any faction that owns no region, whatever its kind.
        if (KindFilter == -3 && kind != 2 && owns) continue;
        if (KindFilter == -4 && kind != 3) continue;
        if (OurTreatiesFilter == -13 && treaties <= 0) continue;
        // Asks about peace in general, not only with the viewed faction; kind 3 is left out even
        // when at war.
        if (AllWarsFilter == -14 && (kind == 3 || f->IsAtPeace())) continue;
        rows.push_back({f->GetName(), f});
    }
    // By name without regard to case; two factions of one name are both
    // listed (by UID), so either can be chosen.
    std::stable_sort(rows.begin(), rows.end(), [](const TRow& a, const TRow& b) {
        return plat::asciiUpper(a.Name) < plat::asciiUpper(b.Name);
    });
    // Kinds 0 and 2 come first and the others after them, each group by name: B of kind 1, C of
    // kind 0 and D of kind 2 give C, D, B.
    for (int32_t pass = 0; pass < 2; ++pass)
        for (const TRow& r : rows) {
            const int32_t kind = r.Faction->GetKind();
            const bool first = kind == 0 || kind == 2;
            if (first == (pass == 0)) FactionList.push_back(r.Faction->GetUID());
        }
}

void TGUIDiplomacy::ShowFactionList() {
    ClearLeftList();
    if (TOrbMainForm* f = form()) f->ScrollRowCount = static_cast<int32_t>(FactionList.size());
    const TGameSim* game = GameSim();
    TFaction* viewed = ViewedFaction();
    // ListPage counts entries, not whole pages: at 3, row 0 shows entry 3. Row and entry advance
    // together, so a UID without a faction leaves its row blank.
    for (int32_t i = 0, n = ListPage;
         i <= LastListRow && n < static_cast<int32_t>(FactionList.size()); ++i, ++n) {
        TFaction* f = DiploFaction(FactionList[static_cast<size_t>(n)]);
        if (!f) continue;
        TOrbGraphicButton* b = GUIButton(DiploName("btnListImg", i), false);
        std::vector<TDiploObject*> treaties;
        if (game && game->DiploObjects) game->DiploObjects->FetchAllDiploObjects(f, treaties, true);
        SortTreaties(treaties);
        std::string hint = treaties.empty() ? Localize("strGUIDip_NoEntry")
                           : treaties.size() == 1
                               ? Localize("strGUIDip_OneEntry")
                               : ReplaceMarkers(Localize("strGUIDip_MoreEntries"),
                                                {std::to_string(treaties.size())});
        // The hint names this faction's treaties with others in general, while the icons further
        // down show only those with the viewed faction.
        for (const TDiploObject* o : treaties)
            if (o->GetOtherSide(f)) hint += " " + TreatyLine(*o, ColoredHints);
        if (b) {
            b->SetAllImages(f->GetBottomLeftBannerImage());
            b->OnClick = [this](TOrbDxComponent& s) { OnFactionClick(s); };
            b->Tag = f->GetUID();
            b->RawHint = ColoredHints;
            b->SetHint(hint);
        }
        DiploCaption(DiploName("lbListName", i), f->GetName());
        DiploCaption(DiploName("lbListvalue", i),
                     std::to_string(viewed ? viewed->GetRelationship(f, false) : 0));
        int32_t j = 0;
        for (const TDiploObject* o : treaties) {
            if (j > LastTreatyIcon) break;
            // Treaties without the viewed faction are skipped before j advances, so the icons fill
            // up from 0 without gaps. As the list is sorted, those that find no icon are the last
            // in SortID.
            if (o->SenderUID != ViewedFactionUID && o->ReceiverUID != ViewedFactionUID) continue;
            const TDiplomacyDef* d = o->GetDefinition();
            const std::string icon = DiploName("imgListTreaty" + std::to_string(i) + "_", j);
            if (TOrbImage* img = GUIImage(icon, false)) {
                img->SetImage(d ? d->ImageSmall : "blank");
                img->RawHint = ColoredHints;
                img->SetHint(TreatyLine(*o, ColoredHints));
            }
            ++j;
        }
    }
    // Tells Update and the arrows that the left list holds factions, so the next refresh draws
    // this list again.
    ListKind = ListFactions;
}

void TGUIDiplomacy::OnFilterClick(TOrbDxComponent& sender) {
    GUIPlaySound("$sndTick");
    const int32_t code = sender.DataSetIdx;
    const int32_t m = code < 0 ? -code : code;
    // Read before group runs, as that unchecks all the buttons of the range, the sender among
    // them.
    const bool on = sender.IsChecked();
    // Makes a range of codes exclusive. Checking btnFilterAsia, code -11, gives m = 11, unchecks 8
    // to 12, checks the sender again and sets AreaFilter to -11. Unchecking it sets the filter to
    // 0, and the whole range is off.
    auto group = [&](int32_t from, int32_t to, int32_t& filter) {
        for (const TDiploFilter& f : DiploFilters) {
            const int32_t a = -f.Code;
            if (a < from || a > to) continue;
            if (TOrbGraphicButton* b = GUIButton(DiploName(f.Control), false)) b->Checked = false;
        }
        if (sender.Kind() == TOrbWidgetKind::GraphicButton)
            static_cast<TOrbGraphicButton&>(sender).Checked = on;
        filter = on ? -m : 0;
    };
    if (m >= 1 && m <= 4)
        group(1, 4, KindFilter);
    else if (m >= 5 && m <= 7)
        group(5, 7, RelationFilter);
    else if (m >= 8 && m <= 12)
        group(8, 12, AreaFilter);
    else if (m == 13)
        OurTreatiesFilter = on ? -13 : 0;
    else if (m == 14)
        AllWarsFilter = on ? -14 : 0;
    // Update does not rebuild the list once the window is initialised, so it is done here.
    // ShowFactionList also sets ListKind, which makes Update draw factions even if another list
    // was on show.
    BuildFactionList();
    ShowFactionList();
    Update();
}

void TGUIDiplomacy::OnFactionClick(TOrbDxComponent& sender) {
    if (!DiploFaction(sender.Tag)) return;
    // The Tag is the UID that ShowFactionList put on the row, so the choice does not depend on the
    // scroll offset.
    TargetFactionUID = sender.Tag;
    GUIPlaySound("$sndTick");
    ResetProposalPanel();
    Update();
}

void TGUIDiplomacy::OnFlagClick() {
    // Without a target there is nothing to swap with: the player would be
    // both sides.
    if (!TargetFaction() || !ViewedFaction()) return;
    GUIPlaySound("$sndTick");
    std::swap(ViewedFactionUID, TargetFactionUID);
    // Has to follow the swap, because the list leaves out the viewed faction: when 4 facing 9
    // becomes 9 facing 4, 9 drops out and 4 can be listed.
    BuildFactionList();
    ListPage = 0;
    TreatyPage = 0;
    const TFaction* player = DiploPlayer();
    // Seen from any side but the player's, the window turns to the treaties in effect. Back on the
    // player's side the view is left as it is.
    if (!player || ViewedFactionUID != player->GetUID()) TreatyView = ViewInEffect;
    ResetProposalPanel();
    Update();
}

namespace {

// A ruler's portrait clicked: the map jumps to the faction's capital.
void centreOnCapital(TFaction* f) {
    TGameSim* game = GameSim();
    const TRegion* capital = f ? f->GetCapital(false, false) : nullptr;
    // The capital's UID serves as the index of its definition, which holds the coordinates.
    // Without a faction, a capital or a definition the map stays where it is and no sound is
    // played.
    const TRegionDef* def = capital ? RegionDefs().At(capital->UID) : nullptr;
    if (!game || !def) return;
    game->MapJumpX = def->X;
    game->MapJumpY = def->Y;
    GUIPlaySound("$sndGUIObjSmallClick");
}

}  // namespace

void TGUIDiplomacy::OnViewRulerClick() {
    centreOnCapital(ViewedFaction());
}

void TGUIDiplomacy::OnOtherRulerClick() {
    centreOnCapital(TargetFaction());
}

// ---------------------------------------------------------------------------
// Scrolling

void TGUIDiplomacy::routeWheel(bool leftList) {
    // The form has a single pair of wheel handlers for two lists, so the list the mouse enters
    // takes them over. Without this the wheel would go on moving the list entered before.
    TOrbMainForm* f = form();
    if (!f) return;
    // The wheel up steps back, down steps on.
    if (leftList) {
        f->OnScrollUp = [this](TOrbDxComponent&) { OnListItemsArrowClick(-1); };
        f->OnScrollDown = [this](TOrbDxComponent&) { OnListItemsArrowClick(1); };
    } else {
        f->OnScrollUp = [this](TOrbDxComponent&) { OnTreatyListArrowClick(-1); };
        f->OnScrollDown = [this](TOrbDxComponent&) { OnTreatyListArrowClick(1); };
    }
}

void TGUIDiplomacy::OnFactionListEnter() {
    routeWheel(true);
}

void TGUIDiplomacy::OnTreatyListEnter() {
    routeWheel(false);
}

int32_t TGUIDiplomacy::leftListCount() const {
    switch (ListKind) {
        case ListFactions:
            return static_cast<int32_t>(FactionList.size());
        case ListClaimed:
            return ClaimedRegions.Count();
        case ListColonies:
            return static_cast<int32_t>(ColonyList.size());
        case ListNations:
            return static_cast<int32_t>(NationList.size());
        default:
            // -1 marks an unknown kind, since 0 is a proper count for an empty list.
            return -1;
    }
}

bool TGUIDiplomacy::redrawLeftList() {
    // A new kind of list needs a case here and in leftListCount: without the one it is not drawn,
    // without the other it cannot be scrolled.
    switch (ListKind) {
        case ListFactions:
            ShowFactionList();
            break;
        case ListClaimed:
            ShowListClaimed();
            break;
        case ListColonies:
            ShowListColonies();
            break;
        case ListNations:
            ShowListLiberate();
            break;
        default:
            return false;
    }
    return true;
}

void TGUIDiplomacy::OnListItemsArrowClick(int32_t step) {
    if (ListPage + step < 0) return;
    const int32_t count = leftListCount();
    if (count < 0) {
        logOnce("TGUIDiplomacy.OnListItemsArrowClick", "This type of list",
                std::to_string(ListKind) + " is not handled yet");
        return;
    }
    // Stops when the last row would pass the end. With 10 entries and LastListRow 6, the 7 rows
    // start at 3 at most: one more step would need 3 + 1 + 6 + 1 = 11 entries. Steps back are not
    // held up by a short list.
    if (step > 0 && count < ListPage + step + LastListRow + 1) return;
    GUIPlaySound("$sndTick");
    // Changed before the redraw, which starts at ListPage. Only the left list is drawn again, not
    // the panels.
    ListPage += step;
    redrawLeftList();
    if (TOrbMainForm* f = form()) f->SetScrollPos(ListPage);
}

void TGUIDiplomacy::OnTreatyListArrowClick(int32_t step) {
    if (TreatyPage + step < 0) return;
    // The same limit as for the left list, with the count taken from the treaty view on show: 5
    // treaties in 4 rows allow one step down.
    if (step > 0 && treatyViewCount() < TreatyPage + step + LastTreatyRow + 1) return;
    GUIPlaySound("$sndTick");
    TreatyPage += step;
    refillTreatyView();
    if (TOrbMainForm* f = form()) f->SetScrollPos(TreatyPage);
}
