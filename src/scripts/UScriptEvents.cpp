// Event blocks: StartEvent, Conditions, Actions and EndEvent move the
// engine through an event; occurrences are counted in the game's event
// states, and forced events are revived after a failed condition.
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "game/UEventStates.h"
#include "game/UGameSim.h"
#include "host/UHostConsole.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "world/UMap.h"
#include "world/URegion.h"

namespace {

// Gives a borrowed pointer, or null when there is no game or it holds no event states, so callers
// test the result before use.
TEventStates* eventStates(TGameSim* game) {
    return game ? game->EventStates.get() : nullptr;
}

}  // namespace

// Returns the number of errors, but a nonzero result does not always mean the event was refused. A
// wrong parameter count or an event still open returns before any event state is set, while a bad
// region focus is counted and the event still opens.
int32_t TScriptEngine::StartEvent(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 7) {
        Report({"=> Start event command, erroneous number of params, found:", params.Count(),
                "need: 7. Format is StartEvent "
                "GUIDTitle|Occurs|DisplayType|FlavorText|ImageID|RegionFocus|SoundID. Use NULL "
                "for FlavorText, ImageID, RegionFocus, SoundID as null values"});
        ++errors;
    }
    if (!CurrentEvent.empty()) {
        Report({"=> Start event command, there is already an event being parsed:", CurrentEvent,
                "continuing on it."});
        ++errors;
        authorMistake(eventStartLine_,
                      "Event " + CurrentEvent + " has no EndEvent before line " +
                          std::to_string(CurrentLine) + " (" + originText(CurrentLine) + ")",
                      true);
    }
    // The parameters are indexed up to 6 below, so a wrong count must leave here.
    if (errors > 0) return errors;
    eventStartLine_ = CurrentLine;

    CurrentEvent = params[0];
    EventFired = false;
    ConditionsFlag = 0;
    Template.SpecialCommit = 0;
    // Most events give "NULL" for all three: only a text holding the
    // aliases' prefix is looked through.
    const auto aliased = [](const std::string& param) {
        std::string text = param;
        if (text.find(TFileParser::AliasPrefix) != std::string::npos)
            TFileParser::ReplaceAliasesInLine(text);
        return text;
    };
    // Aliases are replaced before the comparison with "NULL", so an alias that yields NULL also
    // counts as no value. The flavor text is taken as written.
    std::string image = aliased(params[4]);
    const std::string focus = aliased(params[5]), sound = aliased(params[6]);
    // Zero closes a new event at once, since CheckOccurrences then tests 0 >= 0.
    AllowedOccurs = ScriptInt(params[1], 0);
    int32_t displayType = ScriptInt(params[2], 0);
    const std::string flavor = params[3] == "NULL" ? "" : params[3];
    image = image == "NULL" ? "" : image;
    int32_t regionFocus = focus == "NULL" ? -1 : ScriptInt(focus, -1);
    const int32_t soundID = sound == "NULL" ? -1 : ScriptInt(sound, -1);

    // A focus outside the map would make the faction a record of a region
    // that does not exist, saved with the game: refused, the event goes on
    // without a focus.
    if (regionFocus != -1 && (regionFocus < 0 || regionFocus >= TMap::RegionCount())) {
        Report({"=> Start event command, region focus outside the map:", regionFocus,
                "the event has no focus."});
        ++errors;
        regionFocus = -1;
    }

    RegionList.Clear();
    SelectedSubUnits.clear();
    if (CurrentFaction && regionFocus != -1) {
        SetSelectedRegion(CurrentFaction->Regions.Fetch(regionFocus, true));
        RegionList.Add(regionFocus);
    } else if (!TriggeredMode) {
        // In triggered mode the region selected earlier stays selected.
        SetSelectedRegion(nullptr);
    }
    // Type 2 needs a flavor text: with "NULL" as the flavor, a 2 is handled as a 1.
    if (flavor.empty() && displayType == 2) displayType = 1;
    if (displayType == 0) {
        ClearMessage();
    } else {
        MsgTitle = params[0];
        MsgFlavor = flavor;
        MsgImage = image;
        MsgDisplayType = displayType;
        MsgRegionFocus = regionFocus;
        MsgSound = soundID;
        // The audience is settled here, and Actions later posts by this flag.
        MsgToAll = CurrentFaction == nullptr;
    }
    Report({"Started processing event:", CurrentEvent});
    TEventStates* states = eventStates(Owner);
    TEventState* state = states ? states->FindByName(CurrentEvent) : nullptr;
    // A Conditions or Actions line right after this one takes the record
    // found here rather than searching again.
    startedState_ = {states, state, CurrentLine};
    if (!state)
        Report(
            {"This event is not yet referenced, base number of allowed occurences", AllowedOccurs});
    else
        Report({"Event already referenced, current occurences", state->Occurences,
                "Max allowed:", state->MaxOccurs,
                state->Occurences >= state->MaxOccurs ? "  >>Sleeping<<" : "  <<Active>>"});
    return errors;
}

int32_t TScriptEngine::Conditions() {
    if (InActions) {
        Report({"=> Conditions command, the Actions block is already being parsed."});
        return 1;
    }
    InConditions = true;
    // Must come before CheckOccurrences, which may lower the flag to 1; set afterwards, the 2
    // would reopen an event that has used up its occurrences.
    ConditionsFlag = 2;
    CheckOccurrences();
    return 0;
}

// Sets EventState for the open event and closes the event when its limit is reached. Without event
// states it changes nothing, so no limit applies.
void TScriptEngine::CheckOccurrences() {
    TEventStates* states = eventStates(Owner);
    if (!states) return;
    // The record StartEvent found on the line just before, when it found
    // one (nothing ran between the two lines that could add or free a
    // record); otherwise searched by name.
    TEventState* state = startedState_.States == states && startedState_.Line + 1 == CurrentLine
                             ? startedState_.State
                             : nullptr;
    startedState_ = {};
    if (!state) state = states->FindByName(CurrentEvent);
    if (!state) {
        auto made = std::make_unique<TEventState>();
        made->Name = CurrentEvent;
        made->Occurences = 0;
        // The limit is copied only when the record is made. A later StartEvent with another Occurs
        // value does not change an existing record.
        made->MaxOccurs = AllowedOccurs;
        state = states->Add(std::move(made));
    }
    EventState = state;
    // With a limit of 1, the first run tests 0 >= 1 and goes on; EndEvent raises the count to 1,
    // and the next run tests 1 >= 1 and is stopped.
    if (state->Occurences >= state->MaxOccurs) {
        ConditionsFlag = 1;
        Report({"Too many occurences for event", CurrentEvent, "further processing aborted."});
    }
}

// Turns only a 1 into a 2, whatever set the 1, so an event that has reached its limit is revived
// too. Only the event's name is put in upper case, so the entries in ForcedEvents must already be
// so to match.
void TScriptEngine::CheckForcedEvent() {
    if (ConditionsFlag != 1) return;
    const std::string name = plat::asciiUpper(CurrentEvent);
    for (const std::string& forced : Console().ForcedEvents)
        if (forced == name) {
            ConditionsFlag = 2;
            Report({"Switched Forced Event To True:", CurrentEvent});
            return;
        }
}

int32_t TScriptEngine::Actions() {
    // EventState is still null when no Conditions block came first, so the limit is checked here
    // instead.
    if (!EventState) CheckOccurrences();
    ResetTemplate(false);
    // The flag stays 1, which keeps EndEvent from counting this run.
    if (ConditionsFlag == 1) return 0;
    InConditions = false;
    InActions = true;
    ConditionsFlag = 0;
    EventFired = true;
    // A message needs a region focus as well as a display type; without a focus none is posted.
    if (MsgDisplayType != 0 && MsgRegionFocus != -1) {
        auto post = [&](TFaction& f) {
            f.Events.MakeFlavorMsgEvent(MsgTitle, MsgFlavor, MsgImage, MsgDisplayType,
                                        MsgRegionFocus, MsgSound, false, "", "", "", "", 0);
        };
        if (!MsgToAll) {
            if (CurrentFaction) post(*CurrentFaction);
        } else if (Owner && Owner->Factions) {
            for (int32_t i = 0; i < Owner->Factions->Count(); ++i)
                if (TFaction* f = Owner->Factions->Get(i)) post(*f);
        }
    }
    Report({"Entering triggered actions for event", CurrentEvent});
    return 0;
}

int32_t TScriptEngine::EndEvent(const plat::TStringList& params) {
    if (params.Count() > 0)
        Report({"=> Notice: End event command, you don't need to name the ended event."});
    if (CurrentEvent.empty()) {
        Report({"=> End event command, no event was being parsed."});
        return 1;
    }
    // A 0 means Actions was entered or no check failed, and a 2 means the conditions still held;
    // both count as an occurrence, even if no Actions block followed.
    if ((ConditionsFlag == 0 || ConditionsFlag == 2) && EventState) {
        // A count of 999 under a limit of 999 stays put, which matters when a forced event runs
        // past its limit. Under other limits a forced run still adds one, such as 1 to 2 with a
        // limit of 1.
        if (!(EventState->MaxOccurs == 999 && EventState->Occurences >= 999))
            EventState->Occurences = ScriptAdd(EventState->Occurences, 1);
    }
    Report({"Finished processing event:", CurrentEvent});
    Report({"------------------------------"});
    // An empty name lets the next StartEvent in, and the null EventState below makes the next
    // event look up its own record.
    CurrentEvent.clear();
    EventState = nullptr;
    InConditions = false;
    InActions = false;
    ConditionsFlag = 0;
    return 0;
}
