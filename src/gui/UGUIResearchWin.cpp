/*
 * Lists the player faction's research items a page at a time and lets the player filter, sort,
 * inspect and boost them. Show sorts the UIDs into Lists by kind and category; UpdateList then
 * builds the page from Lists, the filters, SortMode and the form's scroll position. The filter,
 * sort, scroll and boost handlers change one piece of that state and call UpdateList again,
 * without gathering anew. The hover detail runs apart from this, driven by the form's hovered tag.
 * UIDs are kept between calls, not item pointers, and each use looks them up in the current
 * faction.
 */
#include "gui/UGUIResearchWin.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "factionmods/UResearch.h"
#include "factions/UFaction.h"
#include "foundation/UFrontEndVars.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UResearchDef.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIResearchTreeWin.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbDataSet.h"

namespace {

constexpr TGUIControlNames rwName{"GUIResearch"};
constexpr const char* rwSound = "$sndResearchBoost";

// What one category needs on screen: the key of its name, its picture stem, its filter button and
// the two hints of that button.
struct TResearchCategoryRow {
    const char* NameKey;
    const char* ImageStem;
    const char* Button;
    const char* ShowHint;
    const char* MaskHint;
};

// The order is the numbering of TResearchDef::Category, which also indexes ShowCategory and each
// half of Lists. A new category needs its row here and a larger Categories; a row left out would
// hold null pointers.
constexpr TResearchCategoryRow rwCategories[TGUIResearchWin::Categories] = {
    {"$strResearchCatLand", "Tech_Army_Cat", "btnFieldArmy", "strResearchFilterCatLandShow",
     "strResearchFilterCatLandMask"},
    {"$strResearchCatNaval", "Tech_Naval_Cat", "btnFieldNaval", "strResearchFilterCatNavalShow",
     "strResearchFilterCatNavalMask"},
    {"$strResearchCatCommerce", "Tech_Commerce_Cat", "btnFieldCommerce",
     "strResearchFilterCatCommerceShow", "strResearchFilterCatCommerceMask"},
    {"$strResearchCatIndustry", "Tech_Industrial_Cat", "btnFieldIndustry",
     "strResearchFilterCatIndustryShow", "strResearchFilterCatIndustryMask"},
    {"$strResearchCatSocial", "Tech_Diplomacy_Cat", "btnFieldDiplomacy",
     "strResearchFilterCatSocialShow", "strResearchFilterCatSocialMask"},
};

// The filters by number: applied, theoretical, the five categories.
struct TResearchFilterRow {
    const char* Button;
    const char* ShowHint;
    const char* MaskHint;
};

TResearchFilterRow rwFilter(int32_t filter) {
    if (filter == TGUIResearchWin::FilterApplied)
        return {"btnFilterApp", "strResearchFilterAppliedShow", "strResearchFilterAppliedMask"};
    if (filter == TGUIResearchWin::FilterTheoretical)
        return {"btnFilterTheo", "strResearchFilterTheoreticalShow",
                "strResearchFilterTheoreticalMask"};
    // Filter 4 gives row 2, commerce. There is no range check, so filter must lie in 0 to 6.
    const TResearchCategoryRow& c = rwCategories[filter - TGUIResearchWin::FilterCategory];
    return {c.Button, c.ShowHint, c.MaskHint};
}

// Sort mode M has its button at M - 1, since mode 0 means unsorted and has no button.
constexpr const char* rwSortButtons[] = {"btnSortDate", "btnSortField", "btnSortProgress"};

TFaction* rwPlayer() {
    TGameSim* sim = GameSim();
    return sim ? sim->PlayerFaction : nullptr;
}

// The suffix goes after the row number; it tells apart the two "imgTech" buttons of a row, "a" for
// the category and "b" for the boost.
TOrbGraphicButton* rwButton(const std::string& control, int32_t row, const char* suffix = "") {
    return GUIButton(rwName(control, row) + suffix);
}

// "12.34" for 1234: the bonus in hundredths of a percentage point.
std::string rwHundredths(int32_t value) {
    // Widened first, because the absolute value of the lowest int32_t does not fit in 32 bits. The
    // sign is put on separately: -5 has a whole part of 0 and must still give "-0.05".
    const int64_t v = value;
    const int64_t a = std::llabs(v);
    std::string frac = std::to_string(a % 100);
    if (frac.size() < 2) frac.insert(0, "0");
    return (v < 0 ? "-" : "") + std::to_string(a / 100) + "." + frac;
}

// A row widget that opens or boosts a research: shown, its tag and hover
// tag the research, its hint and click.
void rwBindRow(TOrbGraphicButton* b, int32_t uid, const std::string& hint,
               TOrbDxComponent::TNotifyEvent click) {
    if (!b) return;
    b->Show();
    b->Tag = uid;
    b->ButtonTag = uid;
    b->SetHint(hint);
    b->OnClick = std::move(click);
}

// Sets both tags to -1, the value UpdateHoverDetail takes as nothing hovered. The click handler is
// left in place.
void rwClearRow(TOrbGraphicButton* b, bool hide) {
    if (!b) return;
    if (hide) b->Hide();
    b->Tag = -1;
    b->ButtonTag = -1;
}

}  // namespace

// Wires the form and the buttons once. The handlers capture this, so the window must stay at its
// address for as long as the widgets can call them. Form may be null, and the methods that use it
// test for that.
TGUIResearchWin::TGUIResearchWin() {
    UpdateSortButtons();
    Form = GUIForm(rwName.Form);
    if (Form) {
        Form->ScrollVisibleRows = PageRows;
        Form->OnScrollUp = [this](TOrbDxComponent&) { OnScrollUp(); };
        Form->OnScrollDown = [this](TOrbDxComponent&) { OnScrollDown(); };
        Form->OnScrollChange = [this](TOrbDxComponent&) { UpdateList(); };
    }
    for (int32_t filter = 0; filter < FilterCategory + Categories; ++filter)
        if (TOrbGraphicButton* b = GUIButton(rwName(rwFilter(filter).Button))) {
            b->OnClick = [this, filter](TOrbDxComponent& s) { OnFilterClick(s, filter); };
            // Matches the filter flags, which all start as true.
            b->Checked = true;
        }
    for (int32_t mode = 1; mode <= 3; ++mode)
        if (TOrbGraphicButton* b = GUIButton(rwName(rwSortButtons[mode - 1])))
            b->OnClick = [this, mode](TOrbDxComponent&) { OnSortClick(mode); };
}

std::string TGUIResearchWin::ProgressImage(int32_t progress) {
    // The nearest multiple of 5 (42 -> 40, 43 -> 45; halves to even).
    const int32_t v = RoundHalfEven(progress / 5.0) * 5;
    if (v <= 0) return "NothingBitmap.bmp";
    std::string digits;
    // Pads to three digits: 5 becomes "005" and 95 becomes "095"; values above 100 share the full
    // bar.
    if (v <= 9)
        digits = "00" + std::to_string(v);
    else if (v >= 100)
        digits = "100";
    else
        digits = "0" + std::to_string(v);
    return "ResearchProgress_" + digits + ".png";
}

std::string TGUIResearchWin::CategoryImage(const TResearchDef& def) {
    if (def.Category < 0 || def.Category >= Categories) return {};
    std::string stem = rwCategories[def.Category].ImageStem;
    // Kind 0 is theoretical: category 0 gives "Tech_Army_CatTheo", against "Tech_Army_Cat" for
    // applied research.
    if (def.Kind == 0) stem += "Theo";
    return stem;
}

bool TGUIResearchWin::filterOn(int32_t filter) const {
    if (filter == FilterApplied) return ShowApplied;
    if (filter == FilterTheoretical) return ShowTheoretical;
    return ShowCategory[static_cast<size_t>(filter - FilterCategory)];
}

// Counterpart of filterOn with the same numbering: filter 2 is ShowCategory[0], filter 6 is
// ShowCategory[4]. Other numbers would index outside the array.
void TGUIResearchWin::setFilter(int32_t filter, bool on) {
    if (filter == FilterApplied)
        ShowApplied = on;
    else if (filter == FilterTheoretical)
        ShowTheoretical = on;
    else
        ShowCategory[static_cast<size_t>(filter - FilterCategory)] = on;
}

// Checks the button of the current mode and unchecks the other two; with SortMode 0 none stays
// checked.
void TGUIResearchWin::UpdateSortButtons() {
    for (int32_t mode = 1; mode <= 3; ++mode)
        if (TOrbGraphicButton* b = GUIButton(rwName(rwSortButtons[mode - 1])))
            b->Checked = SortMode == mode;
}

void TGUIResearchWin::Show() {
    ++Updates;
    Shown = true;
    // Show may run many times, so the lists are emptied first; otherwise each opening would add
    // the same UIDs again.
    for (auto& list : Lists) list.clear();
    // The detail is built again for whatever is hovered once the page is.
    DetailTag = -2;
    if (const TFaction* f = rwPlayer())
        for (int32_t i = 0; i < f->Research.Count(); ++i) {
            const TResearchItem* item = f->Research.Get(i);
            const TResearchDef* def = item ? item->GetDefinition() : nullptr;
            // The category becomes a list index below, so one outside 0 to 4 must be dropped here.
            if (!def || def->Category < 0 || def->Category >= Categories) continue;
            if (def->Kind != 0 && def->Kind != 1) continue;
            // Applied research, Kind 1, takes lists 0 to 4 and theoretical research, Kind 0, lists
            // 5 to 9: a theoretical research of category 2 goes to list 7.
            const int32_t list = (def->Kind == 1 ? 0 : Categories) + def->Category;
            Lists[static_cast<size_t>(list)].push_back(item->UID);
        }
    UpdateList();
}

// Rebuilds the whole page from the UIDs that Show gathered. A research the faction has gained
// since then appears after the next Show, and one it no longer has is passed over. Without a
// faction the item list is empty, the title reads "(0-0/0)" and all twelve rows are hidden.
void TGUIResearchWin::UpdateList() {
    const TFaction* f = rwPlayer();
    // 1. The items of the filters, in gathering order.
    std::vector<const TResearchItem*> items;
    // This kind is the half of Lists, 0 for applied and 1 for theoretical, the reverse of the
    // definition's Kind.
    for (int32_t kind = 0; kind < 2 && f; ++kind) {
        if (!(kind == 0 ? ShowApplied : ShowTheoretical)) continue;
        for (int32_t c = 0; c < Categories; ++c) {
            if (!ShowCategory[static_cast<size_t>(c)]) continue;
            for (int32_t uid : Lists[static_cast<size_t>(kind * Categories + c)])
                if (const TResearchItem* item = f->Research.GetByUID(uid)) items.push_back(item);
        }
    }
    // 2. The sort: none keeps the gathering order.
    const auto category = [](const TResearchItem* it) {
        const TResearchDef* d = it->GetDefinition();
        return d ? d->Category : 0;
    };
    if (SortMode == 1)
        std::sort(items.begin(), items.end(),
                  [](auto* a, auto* b) { return a->TurnKnown < b->TurnKnown; });
    else if (SortMode == 2)
        std::sort(items.begin(), items.end(),
                  [&](auto* a, auto* b) { return category(a) < category(b); });
    else if (SortMode == 3)
        std::sort(items.begin(), items.end(),
                  [](auto* a, auto* b) { return a->DiscoveryPerc < b->DiscoveryPerc; });

    // 3. The page: clamped so that it is full where it can be.
    const int32_t n = static_cast<int32_t>(items.size());
    int32_t first = 0;
    if (Form) {
        Form->ScrollRowCount = n;
        // The order of the two clamps matters. With 30 items and position 25 the first gives 18,
        // the last full page. With 5 items it gives -7, which the second brings back to 0.
        if (n < Form->ScrollPos + PageRows) Form->ScrollPos = n - PageRows;
        if (Form->ScrollPos < 0) Form->ScrollPos = 0;
        first = Form->ScrollPos;
    }
    // The row entries of neighbouring slots lie twelve apart, so they bound PageRows: a row 12 of
    // SlotName would be 401 + 12 = 413, the first entry of SlotProgress.
    TOrbDataSet& data = DataSet();
    // 4. The title.
    data.Set(SlotTitle, Localize("$strResearchList") + " (" + std::to_string(first) + "-" +
                            std::to_string(std::min(first + PageRows, n)) + "/" +
                            std::to_string(n) + ")");

    // 5. The rows.
    PageUIDs.clear();
    const std::string details = Localize("strCheckResearchDetails");
    const auto detailClick = [this](TOrbDxComponent& s) { OnDetailClick(s); };
    int32_t row = 0;
    // row counts from 0 for the data-set entries and r1 from 1 for the control names: the fourth
    // row is control 4 and name entry 404.
    for (int32_t i = first; i < n && row < PageRows; ++i, ++row) {
        const TResearchItem& item = *items[static_cast<size_t>(i)];
        const TResearchDef* def = item.GetDefinition();
        if (!def) continue;
        const int32_t r1 = row + 1, p = item.DiscoveryPerc, uid = def->UID;
        PageUIDs.push_back(uid);
        const std::string progressHint =
            ReplaceMarkers(Localize("$strDiscoveryPerc"), {"@" + std::to_string(p)}) + details;
        rwBindRow(rwButton("imgBgProgess", r1), uid, progressHint, detailClick);
        rwBindRow(rwButton("imgProgressBar", r1), uid, progressHint, detailClick);
        if (TOrbLabel* l = GUILabel(rwName("lbProgressText", r1))) {
            l->Show();
            l->FontColor = ClrBlack;
        }
        data.Set(SlotBarBack + row, "ResearchProgress.png");
        data.Set(SlotName + row, item.Name);
        data.Set(SlotProgress + row, ProgressImage(p));
        const std::string categoryName = def->Category >= 0 && def->Category < Categories
                                             ? Localize(rwCategories[def->Category].NameKey)
                                             : std::string();
        rwBindRow(rwButton("imgTech", r1, "a"), uid, categoryName + details, detailClick);
        // The boost button has a click of its own; the other buttons of the row open the detail.
        rwBindRow(
            rwButton("imgTech", r1, "b"), uid,
            ReplaceMarkers(Localize("$strResearchBoost"),
                           {std::to_string(def->BoostCost.Money), rwHundredths(def->BoostBonus)}),
            [this](TOrbDxComponent& s) { OnBoostClick(s); });
        data.Set(SlotCategory + row, CategoryImage(*def));
        data.Set(SlotBoost + row, def->IconImage + (item.ActiveBoost ? "_ON" : "_OFF") + "_48.png");
    }
    // 6. The rows left: hidden, their entries keep their texts.
    for (; row < PageRows; ++row) {
        const int32_t r1 = row + 1;
        rwClearRow(rwButton("imgBgProgess", r1), true);
        rwClearRow(rwButton("imgProgressBar", r1), true);
        rwClearRow(rwButton("imgTech", r1, "a"), true);
        if (TOrbLabel* l = GUILabel(rwName("lbProgressText", r1))) l->Hide();
        // The boost button also loses its handler, so a hidden row cannot mark a boost.
        if (TOrbGraphicButton* b = rwButton("imgTech", r1, "b")) {
            rwClearRow(b, true);
            b->OnClick = nullptr;
        }
    }
}

void TGUIResearchWin::UpdateHoverDetail() {
    const int32_t tag = Form ? Form->HoveredTag : -1;
    // Rebuilt only when the hovered row changes: this runs every frame.
    if (tag == DetailTag) return;
    // Stored before the detail is built, so a tag without a research is tried once and not again
    // on every frame. Show sets -2, which makes the next refresh differ from the usual -1 or a
    // UID.
    DetailTag = tag;
    ++DetailRebuilds;
    if (tag == -1)
        HideDetail();
    else
        ShowDetail(tag);
}

// Fills the description and picture for one research. If the faction lacks the item or the item
// has no definition, nothing is touched and the panel stays as it was.
void TGUIResearchWin::ShowDetail(int32_t uid) {
    const TFaction* f = rwPlayer();
    const TResearchItem* item = f ? f->Research.GetByUID(uid) : nullptr;
    const TResearchDef* def = item ? item->GetDefinition() : nullptr;
    if (!def) return;
    if (TOrbImage* i = GUIImage(rwName("imgTextZone"))) i->Show();
    if (TOrbLabel* l = GUILabel(rwName("lbDetailedText"))) l->Show();
    TOrbDataSet& data = DataSet();
    data.Set(SlotDetailText,
             ReplaceMarkers(Localize("$strResearchDetailsDesc"),
                            {def->Name, "@" + std::to_string(item->DiscoveryPerc), def->Text}) +
                 "\xA7" + item->GetFacModDescription());
    if (TOrbImage* i = GUIImage(rwName("imgTechDetail"))) i->Show();
    data.Set(SlotDetailPicture, def->ImageRI);
}

void TGUIResearchWin::HideDetail() {
    if (TOrbImage* i = GUIImage(rwName("imgTextZone"))) i->Hide();
    if (TOrbLabel* l = GUILabel(rwName("lbDetailedText"))) l->Hide();
    if (TOrbImage* i = GUIImage(rwName("imgTechDetail"))) i->Hide();
}

void TGUIResearchWin::OnFilterClick(TOrbDxComponent& sender, int32_t filter) {
    const bool on = !filterOn(filter);
    setFilter(filter, on);
    const TResearchFilterRow row = rwFilter(filter);
    // The hint names what the next click will do: a filter just switched on offers to mask, one
    // switched off offers to show.
    sender.SetHint(Localize(on ? row.MaskHint : row.ShowHint));
    UpdateList();
}

void TGUIResearchWin::OnSortClick(int32_t mode) {
    // Clicking the current mode clears it: from 3, a click on 3 gives 0 and a click on 1 gives 1.
    SortMode = SortMode == mode ? 0 : mode;
    UpdateSortButtons();
    UpdateList();
}

void TGUIResearchWin::OnScrollUp() {
    // Stops at 0; the page is refilled even when the position did not move.
    if (Form) Form->ScrollPos = std::max(0, Form->ScrollPos - 1);
    UpdateList();
}

void TGUIResearchWin::OnScrollDown() {
    // May go negative for a short list: the refill puts it back to 0.
    if (Form) Form->ScrollPos = std::min(Form->ScrollRowCount - PageRows, Form->ScrollPos + 1);
    UpdateList();
}

// Opens the technology detail on the clicked row. The selection has to be made before the state is
// entered, because entering fills the detail from it. If the registry holds no such window the
// state is still requested, without a new selection.
void TGUIResearchWin::OnDetailClick(TOrbDxComponent& sender) {
    const TFaction* f = rwPlayer();
    if (!f || !f->Research.GetByUID(sender.Tag)) return;
    TOrbComponentManager* reg = OrbComponents();
    if (auto* tree =
            reg ? dynamic_cast<TGUIResearchTreeWin*>(reg->GUIResearchTreeWin.get()) : nullptr)
        tree->SelectResearch(sender.Tag);
    // Already open: the state is not entered again, the detail not refilled.
    GameStates().SetResearchTreeWin(true);
    GUIPlaySound(rwSound);
}

void TGUIResearchWin::OnBoostClick(TOrbDxComponent& sender) {
    TFaction* f = rwPlayer();
    // A boost is paid by the turn's research phase: none is marked while
    // that turn is being resolved.
    if (!f || GUIHostBusy()) return;
    // A mastered research cannot be marked. The flag is flipped before UpdateList, which picks the
    // "_ON" or "_OFF" picture from it.
    if (TResearchItem* item = f->Research.GetByUID(sender.Tag); item && !item->IsMastered()) {
        item->ActiveBoost = !item->ActiveBoost;
        UpdateList();
        GUIPlaySound(rwSound);
    }
    f->UpdateOverallBalance();
}
