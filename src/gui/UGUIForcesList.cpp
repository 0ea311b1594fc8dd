/*
 * Fills and drives a list window of the player faction's groups, one row per group. rebuildRows
 * turns the groups that pass the checked filters into sort rows holding UIDs and integer and text
 * keys; fillRow later draws a row from those keys and looks up the live group and leader again by
 * UID. The key numbers are therefore a contract between the two: integer key 2 carries the order
 * code and integer key 13 the leader's UID. Most entry points fetch the player faction anew and
 * tolerate having none.
 */
#include "gui/UGUIForcesList.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcGame.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gui/UGUIControls.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"

namespace {

constexpr const char* flForm = "GUIForcesList";

// The special orders a row shows, in the order they are asked for.
constexpr int32_t flOrders[] = {31, 14, 21, 20, 7};

// Codes 0 and 1 stand for a group without a special order, standing or moving, and take their
// pictures from the list itself. A code added to flOrders needs a case here too, or its row shows
// the still image.
std::string flOrderImage(int32_t code, const TGUIMilitaryList& list) {
    switch (code) {
        case 31:
            return "Roster_Redeploy.png";
        case 14:
        case 21:
            return "Roster_Riverine.png";
        case 20:
            return "Roster_Rail.png";
        case 7:
            return "Roster_FM.png";
        case 1:
            return list.MovingImage;
        default:
            return list.StillImage;
    }
}

}  // namespace

TGUIForcesList::TGUIForcesList()
    : TGUIMilitaryList(TSetup{flForm, "TGUIGroupItems.Update", 16, "strGUIFL_DescriptionAsc",
                              "strGUIFL_DescriptionDesc", "strGUIFL_iCol", "strGUIFL_sCol"}) {
    Form = GUIForm(flForm);
}

std::string TGUIForcesList::nationTags() const {
    const TFaction* f = playerFaction();
    return f ? f->GetGroupNationTags() : "";
}

void TGUIForcesList::initOwn() {
    if (TOrbLabel* l = GUILabel(std::string(flForm) + ".lbTitle"))
        l->SetCaption(Localize("$strGUIFL_MainTitle"));
    if (TOrbLabel* l = GUILabel(std::string(flForm) + ".lbSubfactionsTitle"))
        l->SetCaption(Localize("$strGUIFL_FacTitle"));
    readImages();
    wireHeaders({"btnHeadTag", "btnHeadRegionName", "btnHeadGeneral"}, true);
    wireHeaders({"btnHeadForceName", "btnHeadPower", "btnHeadPenalty", "btnHeadCohesion",
                 "btnHeadSupply", "btnHeadAmmo", "btnHeadAutonomy", "btnHeadElts", "btnHeadTrench",
                 "btnHeadActive", "btnHeadLock", "btnHeadOrder"},
                false);
    wireMilitaryFilters("strGUIFL_");
    // The handler captures this, so the list has to stay alive for as long as the button can be
    // clicked.
    if (TOrbGraphicButton* b = GUIButton(std::string(flForm) + ".btnSwitchGUI", false)) {
        b->OnClick = [this](TOrbDxComponent&) { OnSwitchClick(); };
        b->SetHint(Localize("strGUIFL_Switch"));
    }
}

// Held as a replaceable function pointer, so beforeUpdate can be run with a different answer
// without a debugger present.
bool (*TGUIForcesList::DebuggerAttached)() = &RunningUnderDebugger;

void TGUIForcesList::beforeUpdate() {
    const TSettings& s = Settings();
    // All three conditions must hold before the fronts lists are built, so an ordinary update does
    // none of this work.
    if (!DebuggerAttached() || !s.FullDebug || !s.aiUsesFronts) return;
    if (TFaction* f = playerFaction()) {
        std::vector<TIntList> fronts;
        f->AIGuide.CreateFrontsLists(*f, fronts);
    }
}

void TGUIForcesList::rebuildRows(int& step) {
    TFaction* f = playerFaction();
    if (!f) return;
    // The count is clamped at zero because a negative value cast to size_t would become a huge
    // reservation. It is an upper bound, as null and filtered groups add no row.
    Rows.reserve(static_cast<size_t>(std::max(f->GroupCount(), 0)));
    for (int32_t i = 0; i < f->GroupCount(); ++i) {
        // The thousands tell the caller which stage was reached and the rest which group: 3007
        // means group 7 had passed the filters and its nation was about to be read.
        step = 1000 + i;
        TGroup* g = f->GetGroup(i);
        if (!g) continue;
        step = 2000 + i;
        const int32_t kind = g->GetKind();
        const int32_t elements = g->GetSubUnitCount();
        TSubUnit* leader = g->GetLeader();
        // Only the checked filters are asked.
        const auto removes = [&](int32_t n) {
            switch (n) {
                case 1:
                    return kind == 0 && g->GetSubUnitCountByDomain(1) < elements / 2.0;
                case 2:
                    return g->GetSubUnitCountByDomain(1) >= elements / 2.0;
                case 3:
                    return kind == 2;
                case 4:
                    return g->IsFixed(true, 0);
                default:
                    return stackFilterRemoves(n, *g, *g, leader, [&] { return kind; });
            }
        };
        if (filteredOut(removes)) continue;
        step = 3000 + i;
        const TFactionDef* nation = g->GetNationDef();
        if (flagExcludes("", nation)) continue;
        step = 4000 + i;
        TGUISortRow row;
        row.GroupUID = g->UID;
        row.RegionUID = g->StartSubSpace;
        row.NationDef = nation;
        // A special order outranks movement, and the first match in flOrders wins: a moving group
        // with orders 7 and 14 gets 14, not 1.
        int32_t order = g->IsMoving() ? 1 : 0;
        for (const int32_t o : flOrders)
            if (g->HasSpecOrder(o)) {
                order = o;
                break;
            }
        row.SetIntKey(1, g->GetPower());
        row.SetIntKey(2, order);
        row.SetIntKey(3, g->StartSubSpace);
        row.SetIntKey(4, 1);
        row.SetIntKey(5, g->GetAverageCohesion());
        row.SetIntKey(6, g->GetTotalSupplies(0));
        row.SetIntKey(7, g->GetTotalSupplies(1));
        row.SetIntKey(8, RoundHalfEven(g->GetSupplyAutonomy(0)));
        row.SetIntKey(9, g->GetMaxFixation());
        row.SetIntKey(10, g->GetStackCmdPenalty(false));
        row.SetIntKey(11, g->IsActivated() ? 1 : 0);
        row.SetIntKey(12, g->Trench);
        row.SetIntKey(15, elements);
        row.SetIntKey(16, g->EndSubSpace);
        row.SetTextKey(1, nation ? nation->FactionTag : "");
        row.SetTextKey(2, g->GetName());
        row.SetTextKey(3, g->GetStartRegionName());
        step = 5000 + i;
        // Without a leader, keys 13 and 14 and text key 4 are left unset, which is why fillRow
        // tests key 13 before using it as a UID.
        if (leader) {
            row.SetIntKey(13, leader->UID);
            row.SetIntKey(14, leader->Strategic() + leader->Offensive() + leader->Defensive());
            row.SetTextKey(4, leader->GetName());
        }
        Rows.push_back(std::move(row));
    }
}

// Puts the given leader's line first, then adds one for each other unit leader in the same group.
// Comparing UIDs keeps the given leader from appearing twice. A leader with no unit or group gets
// just the single line.
std::string TGUIForcesList::StackLeaderHint(const TSubUnit& leader) {
    const bool older = !Settings().inoUseNewWindowsCW;
    std::string hint = LeaderHintLine(leader, older);
    const TUnit* own = leader.GetUnit();
    const TGroup* g = own ? own->GetGroup() : nullptr;
    if (!g) return hint;
    for (int32_t i = 0; i < g->Count(); ++i) {
        const TUnit* u = g->Get(i);
        const TSubUnit* other = u ? u->GetLeader() : nullptr;
        if (other && other->UID != leader.UID) hint += "\xA7  " + LeaderHintLine(*other, older);
    }
    return hint;
}

void TGUIForcesList::fillRow(int32_t n, const TGUISortRow& row) {
    TFaction* f = playerFaction();
    // The group may come back null, and it is handed to fillCommon in that state.
    TGroup* g = f ? f->GetGroupByUID(row.GroupUID) : nullptr;
    if (TOrbLabel* name = GUILabel(RowName("lbForceName", n))) name->SetCaption(row.TextKey(2));
    fillCommon(n, row, g);
    if (TOrbImage* i = GUIImage(RowName("imgOrder", n))) {
        i->SetImage(flOrderImage(row.IntKey(2), *this));
        // Visibility is judged from the image name, so this has to follow SetImage.
        i->Visible = !GUIBlankPicture(i->ImageName);
    }
    if (TOrbImage* rank = GUIImage(RowName("imgGeneralRank", n)))
        if (const TSubUnit* leader =
                row.IntKey(13) >= 1 && f ? f->GetSubUnitByUID(row.IntKey(13)) : nullptr)
            rank->SetHintRaw(StackLeaderHint(*leader));
}

void TGUIForcesList::closeList() {
    GameStates().SetForcesList(false);
}

// Flips the remembered choice between the two lists before closing this one and opening the units
// list. With the setting off, a click does nothing, not even the sound.
void TGUIForcesList::OnSwitchClick() {
    if (!Settings().inoUseNewWindowsCW) return;
    TGameStatesHandler& states = GameStates();
    states.SetForcesListChosen(!states.IsForcesListChosen());
    states.SetForcesList(false);
    states.SetGUIUnitsList(true);
    GUIPlaySound("$sndTick");
}
