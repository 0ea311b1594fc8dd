// The ledger's pages, and the requests its option pages record in the
// player's actor list: the merge of orders checks them and the host's
// options phase carries them out when the turn is resolved.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "game/UGameSimLedgerPages.h"
#include "gamedb/UUnitDef.h"
#include "platform/Global.h"
#include "settings/USettings.h"

namespace {

// The exclusive groups each selector of an option page shows.
using TSelectorGroups = std::vector<std::vector<int32_t>>;

// The groups of a page stand in selector order, and the options within each are consecutive actor
// numbers, so a choice is the option's offset from the first of its group.
TSelectorGroups selectorGroups(int32_t page) {
    const TSettings& s = Settings();
    if (page < 0) return {};
    if (page == s.ledDrafts) return {{5000, 5001, 5002, 5003}, {5004, 5005}, {5006, 5007}};
    if (page == s.ledFinancials) return {{5008, 5009, 5010}, {5011}, {5012, 5013, 5014}};
    if (page == s.ledPolitics) return {{5017, 5018, 5019}, {5020, 5021, 5022}, {5023}, {5024}};
    return {};
}

void tick() {
    FrontService().PlaySound("$sndTick");
}

// A whole request of the actor and names withdrawn.
void withdrawAll(TFaction& f, int32_t uid, const std::string& name1, const std::string& name2) {
    // The change is a signed amount, so taking back the whole count leaves none; a request not on
    // record gives 0 and changes nothing.
    const int32_t count = f.GetComplexActor(uid, name1, name2).Count();
    if (count > 0) f.ChangeComplexActorBuilt(uid, MakeComplexActor(-count, name1, name2));
}

}  // namespace

TLedgerPages& LedgerPages() {
    return plat::Global<TLedgerPages>();
}

bool OnLedgerPagingClick(int32_t uid) {
    // By paging slot: the page it turns and which way (the counters' slot
    // turns none).
    struct TPaging {
        int32_t TLedgerPages::*Page;
        int32_t Step;
    };
    // Entries stand in the order of TLedgerPagingSlot, since the slot found for a UID indexes this
    // table directly.
    static constexpr std::array<TPaging, lpsCount> paging = {{{&TLedgerPages::RplPage, -1},
                                                              {&TLedgerPages::RplPage, 1},
                                                              {nullptr, 0},
                                                              {&TLedgerPages::MilOptionsPage, -1},
                                                              {&TLedgerPages::MilOptionsPage, 1},
                                                              {&TLedgerPages::DipOptionsPage, -1},
                                                              {&TLedgerPages::DipOptionsPage, 1}}};
    TLedgerPages& p = LedgerPages();
    const int32_t slot = p.PagingUIDs.IndexOf(uid);
    // The range is tested before the table is read. The counters' slot passes it but has no page,
    // so a click there is reported as not handled.
    if (slot < 0 || slot >= lpsCount || !paging[static_cast<size_t>(slot)].Page) return false;
    const TPaging& turn = paging[static_cast<size_t>(slot)];
    // Stepping back from page 0 stays at 0. The upper end is not checked here, and the click
    // counts as handled even when the page did not move.
    p.*turn.Page = std::max(0, p.*turn.Page + turn.Step);
    return true;
}

void TGameSim::SetLedgerPage(int32_t page) {
    // With six bookmarks page 9 becomes 5. The inner max keeps the upper bound at 0 when there are
    // none, as std::clamp needs its bounds in order.
    LedgerPage = std::clamp(page, 0, std::max(0, Settings().ledBookmarkNb - 1));
    // Cleared before the faction is looked at, so a page opened without a player has its choices
    // at 0. It also gives SelectorChoice the four places the loop below writes to.
    ClearSelectors();
    if (!PlayerFaction) return;
    const TSelectorGroups groups = selectorGroups(LedgerPage);
    for (size_t k = 0; k < groups.size() && k < SelectorChoice.size(); ++k) {
        int32_t requested = -1, active = -1;
        PlayerFaction->FindActiveActor(groups[k], "", "", requested, active);
        // An option in force outranks a mere request. In the group 5012 to 5014 an active 5013
        // gives choice 1; with neither, the choice stays 0.
        const int32_t shown = active >= 0 ? active : requested;
        if (shown >= 0) SelectorChoice[k] = shown - groups[k].front();
    }
}

void TGameSim::ShiftLedgerPage(int32_t step) {
    SetLedgerPage(LedgerPage + step);
}

void TGameSim::ClearSelectors() {
    // Choices return to 0 while counts already held are kept, because CycleSelector needs them as
    // the limit of each choice.
    SelectorChoice.assign(4, 0);
    if (SelectorCount.size() != 4) SelectorCount.resize(4, 0);
}

void TGameSim::CycleSelector(int32_t selector) {
    if (SelectorChoice.size() != 4 || SelectorCount.size() != 4) ClearSelectors();
    if (selector < 0 || selector > 3) return;
    int32_t& choice = SelectorChoice[static_cast<size_t>(selector)];
    const int32_t count = SelectorCount[static_cast<size_t>(selector)];
    if (MouseButton == 0) {
        // With a count of 3 the choice runs 0, 1, 2 and back to 0; a count of 0 leaves it as it
        // is.
        if (count > 0) choice = choice >= count - 1 ? 0 : choice + 1;
    } else if (MouseButton == 1) {
        choice = choice <= 0 ? count - 1 : choice - 1;
    }
}

bool TGameSim::IsOptionPageButton(int32_t uid) const {
    if (uid < 1) return false;
    // Unit definitions use the UIDs from 1 to their count directly; the other buttons are looked
    // up in their UID runs, the same ones OnOptionPageClick goes through.
    return uid <= UnitDefs().Count() || ReplRowUIDs.IndexOf(uid) >= 0 ||
           Actor5102RowUIDs.IndexOf(uid) >= 0 || Actor5101RowUIDs.IndexOf(uid) >= 0 ||
           OptionBtnUIDs.IndexOf(uid) >= 0;
}

void TGameSim::OnOptionPageClick(int32_t uid) {
    TFaction* f = PlayerFaction;
    if (!f || uid < 1) return;
    const bool left = MouseButton == 0, right = MouseButton == 1;

    // A capped unit request: the room the merge of orders will also allow.
    if (uid <= UnitDefs().Count()) {
        if (!UnitDefs().Get(uid)) return;
        const int32_t count = f->GetSimpleActorBuilt(uid);
        // A cap of 5 with 3 asked leaves room for 2. If the cap falls below the count the room is
        // 0, and a right click can still take requests back.
        const int32_t room = std::max(0, f->GetUnitRequestCap(uid) - count);
        if (left && room > 0) {
            f->ChangeSimpleActorBuilt(uid, 1);
            tick();
        } else if (right && count > 0) {
            f->ChangeSimpleActorBuilt(uid, -1);
            tick();
        }
        return;
    }

    if (const int32_t row = ReplRowUIDs.IndexOf(uid); row >= 0) {
        // GetNthRempl answers the last family for a row past the list.
        if (row >= f->CountRempls(false)) return;
        std::string family;
        int32_t cls = 0, most = 0;
        if (!f->GetNthRempl(row, false, family, cls, most)) return;
        const std::string clsText = std::to_string(cls);
        const int32_t asked = f->GetRemplRequest(family, cls);
        // With a limit of 10, a number of 6 and 3 already asked, one more fits.
        const int32_t room = std::max(0, most - f->GetRemplNumber(family, cls, true) - asked);
        const std::string& tag = f->GetTag();
        // An empty tag would be found in any family name, so it is ruled out separately. Taking a
        // request back needs no match with the tag.
        if (left && room > 0 && !tag.empty() && family.find(tag) != std::string::npos) {
            f->ChangeComplexActorBuilt(5100, MakeComplexActor(1, family, clsText));
            tick();
        } else if (right && asked > 0) {
            f->ChangeComplexActorBuilt(5100, MakeComplexActor(-1, family, clsText));
            tick();
        }
        return;
    }

    const int32_t row5102 = Actor5102RowUIDs.IndexOf(uid);
    const int32_t row5101 = Actor5101RowUIDs.IndexOf(uid);
    if (row5102 >= 0 || row5101 >= 0) {
        if (f->AreaList.Count() == 0) f->RebuildAreaList();
        const int32_t row = row5102 >= 0 ? row5102 : row5101;
        if (row >= f->AreaList.Count()) return;
        const int32_t actor = row5102 >= 0 ? 5102 : 5101;
        // The highest level of each is one below its maximum (4 and 3).
        const int32_t below = actor == 5102 ? 3 : 2;
        const std::string area = std::to_string(f->AreaList.Items(row));
        const int32_t count = f->GetComplexActor(actor, area, "").Count();
        if (left && count < below) {
            f->ChangeComplexActorBuilt(actor, MakeComplexActor(1, area));
            // The count was read before the change, so 2 means this click made the third and last
            // request of 5102.
            FrontService().PlaySound(actor == 5102 && count == 2 ? "$sndUIFoundry" : "$sndTick");
        } else if (right && count > 0) {
            f->ChangeComplexActorBuilt(actor, MakeComplexActor(-1, area));
            tick();
        }
        return;
    }

    const int32_t i = OptionBtnUIDs.IndexOf(uid);
    if (i < 0) return;
    if (i == 15 || i == 16) {
        // Actors 5015 and 5016 are counted, one more or less per click, unlike the exclusive
        // options below.
        const int32_t actor = 5000 + i;
        if (left && f->CanRequestActor(actor, "", "")) {
            f->ChangeSimpleActorBuilt(actor, 1);
            tick();
        } else if (right && f->GetSimpleActorBuilt(actor) > 0) {
            f->ChangeSimpleActorBuilt(actor, -1);
            tick();
        }
        return;
    }
    if (i < 25) {
        const int32_t wanted = 5000 + i;
        const std::vector<int32_t> group = TFaction::ActorGroupOf(wanted);
        if (group.empty()) return;
        int32_t requested = -1, active = -1;
        f->FindActiveActor(group, "", "", requested, active);
        // An option carried out already stays until it expires.
        if (active >= 0) return;
        bool changed = requested >= 0;
        // The options of a group exclude each other, so the earlier request goes before the new
        // one is tested. Clicking the option already asked for therefore just withdraws it, with
        // either mouse button.
        if (requested >= 0) withdrawAll(*f, requested, "", "");
        if (wanted != requested && f->CanRequestActor(wanted, "", "")) {
            // The turn it was asked in goes with the request.
            TComplexActor request = MakeComplexActor(1);
            request.IntsB[0] = Turn;
            f->ChangeComplexActorBuilt(wanted, request);
            changed = true;
        }
        if (changed) tick();
        return;
    }
    // A named option of the military or the various options page. Another
    // page has none: recording it under 5000 + i would be another option.
    const TSettings& s = Settings();
    // Both pages use the same run of buttons with different starts: button 27 is name 2 on the
    // military page and name 1 on the other. Button 25 gives -1 on the other page and is dropped
    // below.
    int32_t actor = -1, name = -1;
    if (LedgerPage >= 0 && LedgerPage == s.ledMilOptions) {
        actor = 5025;
        name = i - 25;
    } else if (LedgerPage >= 0 && LedgerPage == s.ledVarOptions) {
        actor = 5026;
        name = i - 26;
    } else {
        // Unpadded: the padded first column would cut the message.
        AddToLog({"Historical Options: Erroneous logic on index", i}, lsError, loNone, MainChannel);
        return;
    }
    if (name < 0 || name >= static_cast<int32_t>(OptionNames.size())) return;
    const std::string& option = OptionNames[static_cast<size_t>(name)];
    if (option.empty()) return;
    // Asking comes first; the withdrawal is reached only when CanRequestActor refuses and the
    // option is on record.
    if (f->CanRequestActor(actor, option, "")) {
        f->ChangeComplexActorBuilt(actor, MakeComplexActor(1, option));
        tick();
    } else if (f->GetComplexActor(actor, option, "").Count() > 0) {
        withdrawAll(*f, actor, option, "");
        tick();
    }
}

void TGameSim::OnEventChoice(int32_t uid) {
    const int32_t choice = IndexOfEventChoiceUID(uid);
    if (!PlayerFaction || choice < 1 || ChoiceEventName.empty()) return;
    // The earlier answer goes first: a record holds one answer.
    PlayerFaction->ChangeComplexActorBuilt(5049, MakeComplexActor(-999, ChoiceEventName));
    // The count of the record is the answer itself, so adding 2 on top of an earlier 1 would read
    // as answer 3.
    PlayerFaction->ChangeComplexActorBuilt(5049, MakeComplexActor(choice, ChoiceEventName));
    tick();
}
