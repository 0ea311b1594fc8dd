/*
 * Shows the player faction's commanding stacks in expanded slots with portrait, badge and corps
 * buttons, or in compact slots with a name plate. Update counts and blanks the slots, adds and
 * drops stacks, places the new ones and draws. Entries outlives the updates and holds each stack's
 * state, so a choice to collapse or expand a stack persists. The Tag of a leader widget is an
 * index into Entries; since entries can shift, each redraw writes the tags anew. A star click
 * changes states and updates again, while leader and corps clicks select a stack and centre the
 * map on it.
 */
#include "gui/UGUIArmyOutliner.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "gui/UGUIControls.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"

namespace {

constexpr const char* aoForm = "GUIArmyOutliner";
// "GUIArmyOutliner.btCorps": the slot's two digits follow it, then the
// corps number's.
constexpr size_t aoCorpsPrefixLength = 23;
// The leader grade that makes a command without the chain of command.
constexpr int32_t aoCommandRank = 3;

std::string aoSlot(const char* control, int32_t slot) {
    return GUISlotName2(aoForm, control, slot);
}

// Slot 2, corps 7 gives GUIArmyOutliner.btCorps0207. OnClickCorps cuts the two numbers out of this
// name again, so both must keep two digits each.
std::string aoCorps(int32_t slot, int32_t corps) {
    return GUISlotName2(aoForm, "btCorps", slot) + (corps < 10 ? "0" : "") + std::to_string(corps);
}

// The number of slots of a family: names counted up to the first missing.
int32_t aoCountFamily(const std::function<std::string(int32_t)>& name) {
    // Numbering must have no gaps, or the slots after the gap are not counted. The limit of 99
    // fits the two digits in the names.
    int32_t n = 0;
    while (n < 99 && GUIFindWidget(name(n + 1), false)) ++n;
    return n;
}

void aoStarLooks(TOrbGraphicButton& b) {
    GUISetLooks(b, "LeaderFlagStar_OFF.png", "LeaderFlagStar_ON.png", "LeaderFlagStar_OFF.png",
                "LeaderFlagStar_OFF.png");
}

// A slot's button emptied: no picture, no caption, no hint, no entry.
void aoBlankButton(TOrbGraphicButton& b, const char* picture) {
    GUISetLooks(b, picture, picture, picture, picture);
    b.SetCaption("");
    b.SetHint("");
    // The handler stays on an emptied button; the negative tag is what makes a click on it do
    // nothing, as entryGroup and OnClickStar both reject it.
    b.Tag = -1;
}

// The hint of a stack: leader, stack and where it stands.
std::string aoStackHint(TSubUnit& leader, TGroup& g) {
    return leader.GetName() + ", " + g.GetName() + ", " + g.GetStartRegionName() +
           Localize("strGUIAO_ClickToJump");
}

// Null when there is no leader or the leader has no model; the caller then shows an empty caption.
const TModel* aoLeaderModel(TGroup& g) {
    TSubUnit* leader = g.GetLeader();
    return leader ? leader->GetModel() : nullptr;
}

// The outliner's failure line: the step it had reached.
void aoGuarded(const int& step, const std::function<void()>& body) {
    const auto log = [&](const char* message) {
        AddToLog({"TGUIArmyOutliner.Update", "Exception caught:", message, "DebugStep:", step},
                 lsError, loPadFirst, MainChannel);
    };
    try {
        body();
    } catch (const std::exception& e) {
        log(e.what());
    } catch (...) {
        log("unknown exception");
    }
}

// Update prunes lost stacks before it draws, so a drawing step should not meet an entry without
// its stack; this line records it if one does.
void aoLogLost() {
    AddToLog({"TGUIArmyOutliner.Update", "Erroneous logic in Expanded Display function"}, lsError,
             loPadFirst, MainChannel);
}

}  // namespace

// With the entries go the states the player chose, and the next Update places all stacks afresh.
void TGUIArmyOutliner::ClearGroups() {
    TGUIWindow::ClearGroups();
    Entries.clear();
}

int32_t TGUIArmyOutliner::IndexOfGroup(int32_t uid) const {
    for (size_t i = 0; i < Entries.size(); ++i)
        if (Entries[i].UID == uid) return static_cast<int32_t>(i);
    return -1;
}

// Counted from the entries each time instead of being stored, so the number cannot drift from the
// states.
int32_t TGUIArmyOutliner::CountExpanded() const {
    return static_cast<int32_t>(
        std::count_if(Entries.begin(), Entries.end(),
                      [](const TAOGroup& e) { return e.State == TAOGroup::Expanded; }));
}

int32_t TGUIArmyOutliner::CountNameOnly() const {
    return static_cast<int32_t>(
        std::count_if(Entries.begin(), Entries.end(),
                      [](const TAOGroup& e) { return e.State == TAOGroup::NameOnly; }));
}

void TGUIArmyOutliner::MovePlate(int32_t slot, int32_t top) {
    TOrbGraphicButton* plate = GUIButton(aoSlot("btLeaderPlate", slot));
    TOrbGraphicButton* star = GUIButton(aoSlot("btLeaderStarRedux", slot));
    TOrbLabel* name = GUILabel(aoSlot("lbLeaderNameRedux", slot));
    if (!plate || !star || !name) return;
    // Must be taken before the plate moves. With the plate at 300 and a new top of 340, star and
    // name both go down 40 and keep their distance to it. A second call with the same top shifts
    // by 0, which matters because updates repeat the move.
    const int32_t shift = top - plate->Top;
    plate->Top = top;
    star->Top += shift;
    name->Top += shift;
}

void TGUIArmyOutliner::SetCorpsImage(TOrbGraphicButton& button, bool shown) {
    const char* picture = shown ? "AO_Corps.png" : "blank.bmp";
    GUISetLooks(button, picture, picture, picture, picture);
}

// Under the chain of command a GHQ stack counts whether or not it has a leader, so the drawing
// code tests for a leader itself. Without the chain the stack needs a leader, a leader unit and a
// rank of at least 3.
bool TGUIArmyOutliner::qualifies(TGroup& g) {
    if (Settings().rulCommandChain > 0) return g.IsGHQStack();
    TSubUnit* leader = g.GetLeader();
    return leader && g.GetLeaderUnit() && leader->GetLeaderRank() >= aoCommandRank;
}

// Covers the ways a tag can lead nowhere: -1 from an emptied button, an index past the end, or a
// stack that has gone. All of them give null.
TGroup* TGUIArmyOutliner::entryGroup(int32_t position) const {
    const TGameSim* game = GameSim();
    TFaction* faction = game ? game->PlayerFaction : nullptr;
    if (!faction || position < 0 || position >= static_cast<int32_t>(Entries.size()))
        return nullptr;
    return faction->GetGroupByUID(Entries[static_cast<size_t>(position)].UID);
}

// The map is given a target position in the game object; this method moves nothing itself.
void TGUIArmyOutliner::selectAndCentre(TGroup& g) {
    TGameSim* game = GameSim();
    if (!game) return;
    game->SetSelGroup(&g);
    GUIPlaySound("$sndTick");
    const auto at = g.GetMapStart();
    game->MapCenterTarget[0] = at.X;
    game->MapCenterTarget[1] = at.Y;
}

// ---------------------------------------------------------------------------
// The update

void TGUIArmyOutliner::countSlots() {
    // Counting again at each update restores the full number of expanded slots, which resetSlots
    // may have cut for a short screen the time before.
    ExpandedSlots = aoCountFamily([](int32_t s) { return aoSlot("btLeaderFace", s); });
    NameOnlySlots = aoCountFamily([](int32_t s) { return aoSlot("btLeaderPlate", s); });
    // Counted on slot 1 and used for all slots, so each slot needs the same number of corps
    // buttons.
    CorpsButtons = aoCountFamily([](int32_t c) { return aoCorps(1, c); });
}

void TGUIArmyOutliner::resetSlots(int& step) {
    step = 5;
    const auto leader = [this](TOrbDxComponent& s) { OnClickLeader(s); };
    const auto star = [this](TOrbDxComponent& s) { OnClickStar(s); };
    const auto corps = [this](TOrbDxComponent& s) { OnClickCorps(s); };
    // Runs over the full count, before the short screen reduces it below, so that the slots to be
    // given up are emptied too.
    for (int32_t s = 1; s <= ExpandedSlots; ++s) {
        TOrbGraphicButton* face = GUIButton(aoSlot("btLeaderFace", s));
        TOrbGraphicButton* colour = GUIButton(aoSlot("btLeaderColor", s));
        TOrbGraphicButton* back = GUIButton(aoSlot("btLeaderBack", s));
        TOrbGraphicButton* starButton = GUIButton(aoSlot("btLeaderStar", s));
        TOrbLabel* name = GUILabel(aoSlot("lbLeaderName", s));
        TOrbImage* badge = GUIImage(aoSlot("imgLeaderBadge", s));
        // A missing widget ends the reset here, with the later slots and the short screen layout
        // left undone.
        if (!face || !colour || !back || !starButton || !name || !badge) return;
        for (TOrbGraphicButton* b : {face, colour, back, starButton})
            aoBlankButton(*b, "blank.bmp");
        face->OnClick = leader;
        back->OnClick = leader;
        starButton->OnClick = star;
        name->SetCaption(" ");
        // The image widget draws any name it is given: an empty badge is
        // cleared, not given the blank picture's name.
        badge->Clear();
        for (int32_t c = 1; c <= CorpsButtons; ++c) {
            TOrbGraphicButton* b = GUIButton(aoCorps(s, c));
            if (!b) return;
            aoBlankButton(*b, "NothingBitmap.bmp");
            b->OnClick = corps;
        }
    }
    for (int32_t s = 1; s <= NameOnlySlots; ++s) {
        TOrbGraphicButton* plate = GUIButton(aoSlot("btLeaderPlate", s));
        TOrbGraphicButton* starButton = GUIButton(aoSlot("btLeaderStarRedux", s));
        TOrbLabel* name = GUILabel(aoSlot("lbLeaderNameRedux", s));
        if (!plate || !starButton || !name) return;
        aoBlankButton(*plate, "NothingBitmap.bmp");
        aoBlankButton(*starButton, "NothingBitmap.bmp");
        plate->OnClick = leader;
        starButton->OnClick = star;
        name->SetCaption(" ");
    }
    step = 10;
    const TFrontEnd* fe = FrontEnd();
    // On a short screen the name plates start at the height of the fourth portrait: plate 1 level
    // with it, plate 3 two steps below. The cut in ExpandedSlots must come before place and
    // drawExpanded, which both go by it.
    if (fe && fe->Height <= ShortScreenHeight && ExpandedSlots > ShortScreenExpanded) {
        const TOrbGraphicButton* fourth = GUIButton(aoSlot("btLeaderFace", 4));
        if (fourth)
            for (int32_t u = 1; u <= NameOnlySlots; ++u)
                MovePlate(u, fourth->Top + ShortScreenPlateStep * (u - 1));
        ExpandedSlots = ShortScreenExpanded;
    }
}

void TGUIArmyOutliner::collect(TFaction& faction) {
    for (int32_t i = 0; i < faction.GroupCount(); ++i) {
        TGroup* g = faction.GetGroup(i);
        // The last test prevents a second entry for a stack already listed, which would take
        // another slot and lose its kept state.
        if (!g || g->GetKind() != 0 || !qualifies(*g) || IndexOfGroup(g->UID) >= 0) continue;
        // Appending leaves the order of the older entries alone, so stacks already shown keep
        // their sequence.
        Entries.push_back({g->UID, TAOGroup::New});
    }
}

void TGUIArmyOutliner::prune(TFaction& faction) {
    // Goes backwards because an erase shifts the entries behind it, which have been checked by
    // then. Testing before the decrement stops the unsigned index at 0: three entries are visited
    // as 2, 1, 0.
    for (size_t i = Entries.size(); i-- > 0;) {
        TGroup* g = faction.GetGroupByUID(Entries[i].UID);
        if (!g || !qualifies(*g)) Entries.erase(Entries.begin() + static_cast<ptrdiff_t>(i));
    }
}

// Entries placed earlier keep their state. With one expanded and two compact slots free, four new
// stacks become expanded, compact, compact and not shown, in that order. The counts are taken once
// and raised by hand, which saves counting again for each entry.
void TGUIArmyOutliner::place() {
    int32_t expanded = CountExpanded();
    int32_t nameOnly = CountNameOnly();
    for (TAOGroup& e : Entries) {
        if (e.State != TAOGroup::New) continue;
        if (expanded < ExpandedSlots) {
            e.State = TAOGroup::Expanded;
            ++expanded;
        } else if (nameOnly < NameOnlySlots) {
            e.State = TAOGroup::NameOnly;
            ++nameOnly;
        } else {
            e.State = TAOGroup::NotShown;
        }
    }
}

void TGUIArmyOutliner::drawExpanded(TFaction& faction, int& step) {
    // Counts slots while x counts entries; they part as soon as an entry in another state is
    // passed over.
    int32_t s = 0;
    for (size_t x = 0; x < Entries.size(); ++x) {
        if (Entries[x].State != TAOGroup::Expanded) continue;
        TGroup* g = faction.GetGroupByUID(Entries[x].UID);
        if (!g) {
            aoLogLost();
            continue;
        }
        TUnit* leaderUnit = g->GetLeaderUnit();
        TSubUnit* leader = g->GetLeader();
        // Skipped before the slot count rises, so a stack without a leader leaves no gap on
        // screen.
        if (!leaderUnit || !leader) continue;
        // More expanded entries than slots (the screen shrank since they
        // were placed): the rest wait for a slot.
        if (++s > ExpandedSlots) return;
        step = 50 + s;
        TOrbGraphicButton* back = GUIButton(aoSlot("btLeaderBack", s));
        TOrbGraphicButton* star = GUIButton(aoSlot("btLeaderStar", s));
        TOrbGraphicButton* face = GUIButton(aoSlot("btLeaderFace", s));
        TOrbGraphicButton* colour = GUIButton(aoSlot("btLeaderColor", s));
        TOrbLabel* name = GUILabel(aoSlot("lbLeaderName", s));
        TOrbImage* badge = GUIImage(aoSlot("imgLeaderBadge", s));
        if (!back || !star || !face || !colour || !name || !badge) return;
        // The entry's position, not the slot number, goes into the tags, since the click handlers
        // look up Entries with it.
        const int32_t index = static_cast<int32_t>(x);
        back->SetAllImages("LeaderFlag.png");
        back->Tag = index;
        aoStarLooks(*star);
        star->Tag = index;
        star->SetHint(Localize("strGUIAO_ClickToCollapse"));
        // A unit type without a definition gets the blank portrait, while the rest of the slot is
        // still filled.
        TUnitDef* def = UnitDefs().At(leaderUnit->UnitType);
        face->SetAllImages(def ? def->GetForcePortraitName() : std::string("blank.bmp"));
        face->Tag = index;
        face->SetHint(aoStackHint(*leader, *g));
        colour->SetAllImages("LeaderFlagBack.png");
        const TModel* model = leader->GetModel();
        colour->SetImageColor(model ? model->Color : 0xFFFFFFFFu);
        name->SetCaption(model ? model->ShortName : std::string(" "));
        const TFactionDef* nation = g->GetNationDef();
        // Without a nation the badge stays as resetSlots cleared it.
        if (nation) badge->SetImage(nation->GetMiniFlagImage());
        // The subordinates are worked out just before they are read. OnClickCorps does the same,
        // so button and click go by the same kind of list.
        g->CalcChildHQs();
        const std::vector<TGroup*>& subordinates = g->GetChildHQs();
        for (int32_t c = 1; c <= CorpsButtons; ++c) {
            TOrbGraphicButton* b = GUIButton(aoCorps(s, c));
            if (!b) return;
            // Button c stands for subordinate c - 1: with three subordinates, buttons 1 to 3 are
            // shown and the others get the blank picture. A stack that is not a GHQ stack shows
            // none.
            const bool shown = g->IsGHQStack() && static_cast<int32_t>(subordinates.size()) >= c;
            SetCorpsImage(*b, shown);
            if (!shown) continue;
            TGroup* sub = subordinates[static_cast<size_t>(c - 1)];
            if (TSubUnit* subLeader = sub ? sub->GetLeader() : nullptr)
                b->SetHint(aoStackHint(*subLeader, *sub));
        }
    }
}

void TGUIArmyOutliner::drawCompact(TFaction& faction, int& step) {
    int32_t s = 0;
    // Can be settled once, as drawing changes no states.
    const bool canExpand = CountExpanded() < ExpandedSlots;
    for (size_t x = 0; x < Entries.size(); ++x) {
        if (Entries[x].State != TAOGroup::NameOnly) continue;
        TGroup* g = faction.GetGroupByUID(Entries[x].UID);
        if (!g) {
            aoLogLost();
            continue;
        }
        // Entries beyond the available plates are not drawn in this pass.
        if (++s > NameOnlySlots) return;
        step = 100 + s;
        TOrbGraphicButton* plate = GUIButton(aoSlot("btLeaderPlate", s));
        TOrbGraphicButton* star = GUIButton(aoSlot("btLeaderStarRedux", s));
        TOrbLabel* name = GUILabel(aoSlot("lbLeaderNameRedux", s));
        if (!plate || !star || !name) return;
        const int32_t index = static_cast<int32_t>(x);
        plate->SetAllImages("LeaderFlagNameOnly.png");
        plate->Tag = index;
        TSubUnit* leader = g->GetLeader();
        if (leader) plate->SetHint(aoStackHint(*leader, *g));
        // With no expanded slot free, the star keeps the empty picture and the tag of -1 from
        // resetSlots, so it cannot be used to expand.
        if (canExpand) {
            aoStarLooks(*star);
            star->Tag = index;
            star->SetHint(Localize("strGUIAO_ClickToExpand"));
        }
        const TModel* model = aoLeaderModel(*g);
        name->SetCaption(model ? model->ShortName : std::string(" "));
    }
}

void TGUIArmyOutliner::Update() {
    TGUIWindow::Update();
    TGameSim* game = GameSim();
    TFaction* faction = game ? game->PlayerFaction : nullptr;
    // Without the outliner's setting or a player faction, slots and entries stay untouched.
    if (!Settings().inoArmyOutlinerDefined || !faction) return;
    int step = 0;
    aoGuarded(step, [&] {
        countSlots();
        resetSlots(step);
        step = 15;
        collect(*faction);
        step = 20;
        // Must come before place, so that the slots of dropped stacks are free for new ones in the
        // same update.
        prune(*faction);
        step = 30;
        place();
        step = 50;
        drawExpanded(*faction, step);
        step = 100;
        drawCompact(*faction, step);
    });
}

// ---------------------------------------------------------------------------
// Clicks

void TGUIArmyOutliner::OnClickLeader(TOrbDxComponent& sender) {
    // The entry may have gone, or its stack: then there is nothing to
    // select.
    if (TGroup* g = entryGroup(sender.Tag)) selectAndCentre(*g);
}

// Corps buttons carry no entry index, so the slot and corps numbers are read from the widget's
// name: btCorps0207 gives slot 2 and corps 7.
void TGUIArmyOutliner::OnClickCorps(TOrbDxComponent& sender) {
    const std::string& name = sender.Name;
    // The name must hold the prefix of 23 characters and four digits. A shorter one is refused, as
    // substr throws when its start lies past the end.
    if (name.size() < aoCorpsPrefixLength + 4) return;
    const int32_t slot = StrToIntSafe(name.substr(aoCorpsPrefixLength, 2), true, 0);
    const int32_t c = StrToIntSafe(name.substr(aoCorpsPrefixLength + 2, 2), true, 0);
    if (slot < 1 || c < 1) return;
    // The portrait's tag leads from the slot to the entry, because the two are numbered
    // differently. An emptied slot holds -1 and ends the click below.
    const TOrbGraphicButton* face = GUIButton(aoSlot("btLeaderFace", slot));
    TGroup* g = face ? entryGroup(face->Tag) : nullptr;
    if (!g || !g->IsGHQStack()) return;
    g->CalcChildHQs();
    const std::vector<TGroup*>& subordinates = g->GetChildHQs();
    // The stack may have lost subordinates since the button was drawn.
    if (c > static_cast<int32_t>(subordinates.size())) return;
    if (TGroup* sub = subordinates[static_cast<size_t>(c - 1)]) selectAndCentre(*sub);
}

void TGUIArmyOutliner::OnClickStar(TOrbDxComponent& sender) {
    const int32_t p = sender.Tag;
    if (p < 0 || p >= static_cast<int32_t>(Entries.size())) return;
    TAOGroup& entry = Entries[static_cast<size_t>(p)];
    if (entry.State == TAOGroup::Expanded) {
        if (CountNameOnly() < NameOnlySlots) {
            entry.State = TAOGroup::NameOnly;
        } else {
            // Every compact slot is taken: the entry swaps with the first
            // compact one.
            const auto first = std::find_if(Entries.begin(), Entries.end(), [](const TAOGroup& e) {
                return e.State == TAOGroup::NameOnly;
            });
            // Nothing is found when the form has no compact slots at all; the entry then stays
            // expanded.
            if (first != Entries.end()) {
                first->State = TAOGroup::Expanded;
                entry.State = TAOGroup::NameOnly;
            }
        }
    } else if (entry.State == TAOGroup::NameOnly && CountExpanded() < ExpandedSlots) {
        // Unlike collapsing, expanding does not swap: it needs a free expanded slot.
        entry.State = TAOGroup::Expanded;
    }
    // Comes after the last use of entry, since the update may add or erase entries and leave that
    // reference dangling.
    Update();
    GUIPlaySound("$sndTick");
}
