// Messages and event occurrences: the event's own message (GenMsg), messages
// described by their lines (GenTextMsg, PopUpText, PopUpAdvText), the link
// to a multiple-choice event, the changes of an event's occurrence counters,
// and MsgNeedRegion, which makes GenMsg refuse a message without a region.
#include "factions/UFaction.h"
#include "foundation/ULocalize.h"
#include "game/UEventStates.h"
#include "game/UGameSim.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "world/URegion.h"

using namespace scriptact;

// Builds message events in the Events of one faction or, for a broadcast, of those ForEachFaction
// visits. GenMsg ignores its parameters: it reads the Msg fields, which must be set before it
// runs, and then clears the display type, so a repeat posts nothing until that is set again.
// GenTextMsg and the pop-ups take their texts from their own parameters and leave those fields
// alone. The two occurrence commands share one helper that looks an event up by name and edits its
// counters in place.
int32_t TScriptEngine::GenMsg(const plat::TStringList&) {
    if (!CurrentFaction && !MsgToAll) {
        Report({"[WARNING] GenMsg: No Selected Faction and not a broadcast, exiting."});
        return 0;
    }
    const TRegion* r = SelectedRegion();
    const int32_t focus = r ? r->UID : -1;
    const std::string marker = r ? ScriptRegionName(r) : std::string();
    // This runs before any field is touched, so a refused message keeps its display type and a
    // later GenMsg can still send it once a region is selected.
    if (MsgNeedsRegion && focus == -1) {
        Report(
            {"[WARNING] Message generation ignored, no focus region and flag MsgNeedRegion "
             "set to ON."});
        return 0;
    }
    // Stored even when the display type is 0 and nothing is posted; -1 means no region.
    MsgRegionFocus = focus;
    if (MsgDisplayType != 0) {
        const std::string title = ReplaceMarkers(MsgTitle, {marker});
        auto post = [&](TFaction& f) {
            f.Events.MakeFlavorMsgEvent(title, MsgFlavor, MsgImage, MsgDisplayType, focus, MsgSound,
                                        false, "", "", "", "", 0);
        };
        if (MsgToAll) {
            ForEachFaction(*this, post);
        } else {
            // The guard at the top makes this dereference valid: without MsgToAll a faction must
            // be selected.
            post(*CurrentFaction);
            if (focus == -1)
                Report({"Flavor Message Generated:", MsgTitle, "no focus region"});
            else
                Report({"Flavor Message Generated:", MsgTitle, "Region", focus, marker});
        }
    }
    // The event's message is sent once.
    MsgDisplayType = 0;
    return 0;
}

int32_t TScriptEngine::GenTextMsg(const plat::TStringList& params) {
    // A selected faction tagged "CMN" counts as a broadcast, just like no selection at all.
    const bool single = CurrentFaction && CurrentFaction->GetTag() != "CMN";
    if (!single) Report({"GenTextMsg: This is a broadcast."});
    const TRegion* r = SelectedRegion();
    const int32_t region = r ? r->UID : -1;
    const std::string name = r ? ScriptRegionName(r) : std::string();
    if (params.Count() < 5)
        return Fail(*this, {"=> GenTextMsg need 5 params: Title, DisplayType, FlavorText, "
                            "ImageID, SoundID ;[ForcedMsgCat]"});
    // "NULL" and an empty text both become -1 instead of going through the number reader.
    const int32_t sound = params[4] == "NULL" || params[4].empty() ? -1 : IntOr(params[4]);
    // The sixth parameter is optional; with exactly five the category is -1.
    const int32_t category = params.Count() > 5 ? IntOr(params[5]) : -1;
    // The title is localized first, so region markers inside the translated text are filled too.
    const std::string title = ReplaceMarkers(Localize(params[0]), {name});
    const int32_t displayType = IntOr(params[1]);
    auto post = [&](TFaction& f) {
        f.Events.MakeFlavorMsgEvent(title, params[2], params[3], displayType, region, sound, false,
                                    "", "", "", "", category);
    };
    if (single) {
        post(*CurrentFaction);
        Report({"GenTextMsg Message Generated:", params[0]});
    } else {
        ForEachFaction(*this, post);
        Report({"GenTextMsg Message Broadcasted:", params[0]});
    }
    return 0;
}

int32_t TScriptEngine::GenMCEvent(const plat::TStringList& params) {
    if (params.Count() != 2) return Fail(*this, {"=> GenMCEvent need 2 params: Title, EventID"});
    // Unlike GenMsg, which warns and returns 0 here, a missing faction goes through Fail.
    if (!CurrentFaction) return Fail(*this, {"[Warning] GenMCEvent: No Selected Faction"});
    CurrentFaction->Events.MakeChoiceEvent(params[0], params[1]);
    Report({"MC Event linked to message panel", params[0], params[1]});
    return 0;
}

namespace {

// Shared body of both pop-up commands; name goes into the messages and advanced picks the event
// maker. The faction is checked before the count, so one line yields at most one complaint.
int32_t popUp(TScriptEngine& e, const plat::TStringList& p, const std::string& name,
              bool advanced) {
    if (!e.CurrentFaction) return Fail(e, {"[Warning] " + name + ": No Selected Faction"});
    if (p.Count() != 6)
        return Fail(e, {"=> " + name +
                        " need 6 params: Title, DisplayType, Verbosity, FlavorText, ImageID, "
                        "SoundID"});
    // The verbosity only counts towards the six.
    TGameEvents& events = e.CurrentFaction->Events;
    if (advanced)
        events.MakePopUpAdvTextEvent(p[0], p[1], p[2], p[3], p[4], IntOr(p[5]), true);
    else
        events.MakePopUpTextEvent(p[0], p[1], p[2], p[3], p[4], IntOr(p[5]), true);
    e.Report({name + " Message Generated:", p[0]});
    return 0;
}

// Sets or changes one counter of a named event. With change false the amount replaces the counter,
// so 2 gives 2 whatever it held; with change true it is combined with the old value through
// ScriptAdd.
int32_t eventOccurs(TScriptEngine& e, const plat::TStringList& p, const std::string& label,
                    const std::string& keyword, const std::string& amountName, bool change) {
    if (p.Count() != 3)
        return Fail(e,
                    {"=> " + label + " command, erroneous number of params", p.Count(),
                     "you need 3: " + keyword + " <Name>;MaxOccurs/CuOccurs;<" + amountName + ">"});
    const int32_t amount = IntOr(p[2]);
    // Without an owner or its event states the lookup gives null and ends as an unknown event.
    TEventState* state =
        e.Owner && e.Owner->EventStates ? e.Owner->EventStates->FindByName(p[0]) : nullptr;
    if (!state) {
        // An event with no state yet is a warning and not an error, and no state is created for
        // it.
        e.Report({"[Warning] Event", p[0], "not yet referenced"});
        return 0;
    }
    // CuOccurs is matched in any letter case, and every other word selects MaxOccurs. The
    // reference makes the next assignment write straight into the stored state.
    int32_t& counter = plat::asciiUpper(p[1]) == "CUOCCURS" ? state->Occurences : state->MaxOccurs;
    counter = change ? ScriptAdd(counter, amount) : amount;
    e.Report({label + " command:", p[0], "Max Occurences:", state->MaxOccurs,
              "Current Occurences:", state->Occurences});
    return 0;
}

}  // namespace

int32_t TScriptEngine::PopUpText(const plat::TStringList& params) {
    return popUp(*this, params, "PopUpText", false);
}

int32_t TScriptEngine::PopUpAdvText(const plat::TStringList& params) {
    return popUp(*this, params, "PopUpAdvText", true);
}

int32_t TScriptEngine::ChgEvtOccurs(const plat::TStringList& params) {
    return eventOccurs(*this, params, "Change Event Occurs", "ChgEvtOccurs", "ChangeAmount", true);
}

int32_t TScriptEngine::SetEvtOccurs(const plat::TStringList& params) {
    return eventOccurs(*this, params, "Set Event Occurs", "SetEvtOccurs", "SetAmount", false);
}

// Sets a flag that GenMsg reads and does not clear, so it holds for later messages too. GenTextMsg
// does not consult it.
int32_t TScriptEngine::MsgNeedRegion(const plat::TStringList& params) {
    if (params.Count() != 1)
        return Fail(*this, {"=> MsgNeedRegion: Syntax is MsgNeedRegion = [1 or 0]"});
    // Exactly "1": "true" or " 1" switch the flag off.
    MsgNeedsRegion = params[0] == "1";
    Report({"MsgNeedRegion set to ", MsgNeedsRegion});
    return 0;
}
