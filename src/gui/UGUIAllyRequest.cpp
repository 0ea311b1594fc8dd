/*
 * Turns clicks in the window into changes of the player faction's AI guide. The constructor wires
 * the buttons, Init settles the selected ally and wires the flags, and Update redraws the window
 * and rebuilds the list that flag clicks index. Allies are held as UIDs and looked up again at
 * each use; when a lookup finds nothing, painting, copying, pasting and clearing one nation do
 * nothing. Painting itself arrives through PaintRegion, which combines the selected ally with the
 * current paint mode.
 */
#include "gui/UGUIAllyRequest.h"

#include <algorithm>
#include <string>
#include <vector>

#include "factionmods/URuler.h"
#include "factions/UFaction.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/URulerDef.h"
#include "gui/UGUIControls.h"

namespace {

constexpr const char* arForm = "GUIAllyRequest";

std::string arName(const std::string& control) {
    return std::string(arForm) + "." + control;
}

TFaction* arPlayer() {
    TGameSim* game = GameSim();
    return game ? game->PlayerFaction : nullptr;
}

// A negative UID means no ally chosen and is turned away before the lookup, so callers can pass
// the stored UIDs unchecked.
TFaction* arFaction(int32_t uid) {
    const TGameSim* game = GameSim();
    return game && game->Factions && uid >= 0 ? game->Factions->GetFactionByUID(uid, false)
                                              : nullptr;
}

// Null entries are removed here, which lets the callers use each pointer without a test. Without a
// player faction the list is empty.
std::vector<TFaction*> arMilitaryAllies() {
    std::vector<TFaction*> allies;
    if (const TFaction* player = arPlayer()) player->GetMilitaryAllies(allies);
    allies.erase(std::remove(allies.begin(), allies.end(), nullptr), allies.end());
    return allies;
}

std::string arRoundel(const TFaction& f) {
    return "Roundel_" + f.GetDisplayTag() + ".png";
}

// Null when the faction has no rulers or the first item is null; Update then falls back to the
// roundel and the plain name.
const TRulerDef* arFirstRuler(const TFaction& f) {
    const TRulerItem* ruler = f.Rulers.Count() > 0 ? f.Rulers.Get(0) : nullptr;
    return ruler ? ruler->GetDefinition() : nullptr;
}

}  // namespace

TGUIAllyRequest::TGUIAllyRequest() {
    GUIForm(arForm);
    if (TOrbLabel* title = GUILabel(arName("lbTitle")))
        title->SetCaption(Localize("strGUI_AIR_Title"));
    const struct {
        const char* Control;
        const char* Hint;
        void (TGUIAllyRequest::*Click)();
    } buttons[] = {
        {"btnPaintSingle", "strGUI_AIR_PaintSingle", &TGUIAllyRequest::OnClickPaintSingle},
        {"btnPaintAdjacent", "strGUI_AIR_PaintAdjacent", &TGUIAllyRequest::OnClickPaintAdjacent},
        {"btnPaintArea", "strGUI_AIR_PaintArea", &TGUIAllyRequest::OnClickPaintArea},
        {"btnCopy", "strGUI_AIR_CopyNation", &TGUIAllyRequest::OnClickCopy},
        {"btnPaste", "strGUI_AIR_Paste", &TGUIAllyRequest::OnClickPaste},
        {"btnClearNation", "strGUI_AIR_Clear", &TGUIAllyRequest::OnClickClearNation},
        {"btnClearAll", "strGUI_AIR_ClearAll", &TGUIAllyRequest::OnClickClearAll},
    };
    for (const auto& b : buttons)
        if (TOrbGraphicButton* button = GUIButton(arName(b.Control))) {
            button->SetHint(Localize(b.Hint));
            // The member pointer is copied into the handler because the table it comes from ends
            // with the constructor. The handler also holds this, so the window must live as long
            // as its buttons can be clicked.
            button->OnClick = [this, click = b.Click](TOrbDxComponent&) { (this->*click)(); };
        }
    PaintMode = 1;
    RequestFactionUID = -1;
}

TFaction* TGUIAllyRequest::SelectedAlly() const {
    return arFaction(RequestFactionUID);
}

TFaction* TGUIAllyRequest::CopiedAlly() const {
    return arFaction(CopiedAllyUID);
}

// Paint modes and copy, paste and clear reports share this one label. After a copy the mode's text
// is gone from it, though PaintMode still holds.
void TGUIAllyRequest::message(const std::string& text) {
    if (TOrbLabel* l = GUILabel(arName("lbPaintModeTitle"))) l->SetCaption(text);
}

// Works on the flags Init has counted, so before the first Init it does nothing.
void TGUIAllyRequest::clearFlags() {
    for (int32_t n = 1; n <= FlagCount; ++n)
        if (TOrbImage* flag = GUIImage(arName("imgFlag" + std::to_string(n)), false))
            flag->SetImage("blank");
}

void TGUIAllyRequest::Init() {
    TGUIWindow::Init();
    const std::vector<TFaction*> allies = arMilitaryAllies();
    // The selection of an earlier opening stays only while it is still an
    // ally (another game may have other allies under the same UIDs).
    const TFaction* kept = SelectedAlly();
    if (!kept || std::find(allies.begin(), allies.end(), kept) == allies.end()) {
        const TFaction* player = arPlayer();
        const TFaction* main = player ? player->GetActiveAlly() : nullptr;
        // Without an active ally the window opens with nobody selected, and painting has no effect
        // until a flag is clicked.
        RequestFactionUID = main ? main->GetUID() : -1;
    }
    // This first list still contains the selected ally; Update rebuilds it without that one before
    // it draws the flags.
    Allies.clear();
    for (const TFaction* f : allies) Allies.push_back(f->GetUID());
    CopiedAllyUID = -1;
    FlagCount = 0;
    // Flags must be numbered from 1 without a gap, as the first missing name ends the count. With
    // imgFlag1 to imgFlag5 on the form, FlagCount becomes 5 and the tags run from 0 to 4, matching
    // the indices of Allies.
    for (int32_t n = 1;; ++n) {
        TOrbImage* flag = GUIImage(arName("imgFlag" + std::to_string(n)), false);
        if (!flag) break;
        flag->OnClick = [this](TOrbDxComponent& w) { OnClickFlag(w); };
        flag->Tag = n - 1;
        FlagCount = n;
    }
    if (static_cast<int32_t>(Allies.size()) > FlagCount)
        Allies.resize(static_cast<size_t>(FlagCount));
    clearFlags();
    Initialised = true;
}

void TGUIAllyRequest::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    // Makes the next Update run Init again, which drops the copied ally and checks the selection
    // against the current allies.
    Initialised = false;
}

void TGUIAllyRequest::Update() {
    if (!Initialised) Init();
    TGUIWindow::Update();
    const TFaction* ally = SelectedAlly();
    TOrbImage* picture = GUIImage(arName("imgCurrentFaction"));
    TOrbLabel* name = GUILabel(arName("lbcuFaction"));
    if (!ally) {
        if (picture) picture->SetImage("blank");
        if (name) name->SetCaption(" ");
    } else {
        const TRulerDef* ruler = arFirstRuler(*ally);
        if (picture) picture->SetImage(ruler ? ruler->ImageSmall : arRoundel(*ally));
        if (name)
            name->SetCaption(ally->GetName() +
                             (ruler ? "\xA7" + ruler->Title + " " + ruler->Name : std::string()));
    }
    // The other allies behind the flags, as many as there are flags.
    Allies.clear();
    for (const TFaction* f : arMilitaryAllies())
        if (f != ally) Allies.push_back(f->GetUID());
    // All flags are blanked first, since the list may now be shorter than the one last drawn.
    clearFlags();
    for (int32_t n = 1; n <= FlagCount && n <= static_cast<int32_t>(Allies.size()); ++n)
        if (TOrbImage* flag = GUIImage(arName("imgFlag" + std::to_string(n)), false))
            if (const TFaction* f = arFaction(Allies[static_cast<size_t>(n - 1)]))
                flag->SetImage(arRoundel(*f));
    if (TOrbLabel* prompt = GUILabel(arName("lbNationTitle")))
        prompt->SetCaption(
            Allies.empty() || !ally
                ? std::string()
                : ReplaceMarkers("In selection: \xA4, select another nation:", {ally->GetName()}));
}

void TGUIAllyRequest::OnClickFlag(TOrbDxComponent& sender) {
    const int32_t n = sender.Tag;
    // A blanked flag keeps its tag and handler, so a click can come from a flag with no ally
    // behind it.
    if (n < 0 || n >= FlagCount || n >= static_cast<int32_t>(Allies.size())) return;
    RequestFactionUID = Allies[static_cast<size_t>(n)];
    // The redraw puts the ally selected before back among the flags and takes the new one out, so
    // the flags may change places.
    Update();
}

// The bands are up to 25, 26 to 89, 90 to 140, 141 to 250, and above. Each value of ValueOfLevel
// must fall in its own band, or a painted region would read back at another level: 250 is level 3
// only because that limit is inclusive.
int32_t TGUIAllyRequest::LevelOf(int32_t value) {
    if (value <= 25) return 0;
    if (value <= 89) return 1;
    if (value <= 140) return 2;
    if (value <= 250) return 3;
    return 4;
}

int32_t TGUIAllyRequest::ValueOfLevel(int32_t level) {
    // No level paints 0, because PaintRegion takes 0 to mean that no guideline is set.
    static constexpr int32_t values[] = {1, 35, 100, 250, 900};
    return values[std::clamp(level, 0, 4)];
}

// With no guideline and an ally's interest of 100, the start is level 2: raising writes 250,
// lowering writes 35. At either end the clamp holds the level, so raising level 4 writes 900
// again.
void TGUIAllyRequest::PaintRegion(int32_t regionUID, bool raise) {
    TFaction* player = arPlayer();
    TFaction* ally = SelectedAlly();
    if (!player || !ally || regionUID < 0) return;
    int32_t value = player->AIGuide.GetAllyRequest(ally->GetUID(), regionUID);
    // An unset guideline starts from the ally's own interest, so the first click moves one step
    // from there.
    if (value == 0) value = ally->AIGuide.GetInterest(regionUID);
    const int32_t level = std::clamp(LevelOf(value) + (raise ? 1 : -1), 0, 4);
    // One value, worked out from the clicked region, is handed over together with the mode.
    player->AIGuide.ApplyAllyRequest(ally->GetUID(), regionUID, ValueOfLevel(level), PaintMode);
}

void TGUIAllyRequest::OnClickPaintSingle() {
    // The mode takes effect at the next PaintRegion; regions already painted stay as they are.
    PaintMode = 1;
    message("Painting one region at a time.");
}

void TGUIAllyRequest::OnClickPaintAdjacent() {
    PaintMode = 2;
    message("Painting selected region and all adjacent ones.");
}

void TGUIAllyRequest::OnClickPaintArea() {
    PaintMode = 3;
    message("Painting selected region and regions part of the same area.");
}

void TGUIAllyRequest::OnClickCopy() {
    const TFaction* ally = SelectedAlly();
    if (!ally) return;
    // Only the UID is kept. A paste therefore takes the guidelines as they stand at that moment,
    // including changes made after the copy.
    CopiedAllyUID = ally->GetUID();
    message(ReplaceMarkers("\xA4 guidelines stored in memory.", {ally->GetName()}));
}

void TGUIAllyRequest::OnClickPaste() {
    TFaction* player = arPlayer();
    const TFaction* from = CopiedAlly();
    const TFaction* to = SelectedAlly();
    if (!player || !from || !to) return;
    // The copied UID is left in place, so the same guidelines can be pasted to several allies in
    // turn.
    player->AIGuide.CopyAllyRequests(from->GetUID(), to->GetUID());
    message(ReplaceMarkers("\xA4 guidelines applied on the map to \xA4.",
                           {from->GetName(), to->GetName()}));
}

void TGUIAllyRequest::OnClickClearNation() {
    TFaction* player = arPlayer();
    const TFaction* ally = SelectedAlly();
    if (!player || !ally) return;
    player->AIGuide.ClearAllyRequests(ally->GetUID());
    message(ReplaceMarkers("\xA4 guidelines cleared.", {ally->GetName()}));
}

void TGUIAllyRequest::OnClickClearAll() {
    // Works without a selected ally, unlike clearing one nation.
    if (TFaction* player = arPlayer()) player->AIGuide.ClearAllAllyRequests();
    message("All allies guidelines cleared.");
}
