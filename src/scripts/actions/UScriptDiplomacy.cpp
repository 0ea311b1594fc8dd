// Diplomacy commands: a diplomatic object put into force or taken out of it
// at once, wars ended by a white peace, and the selected faction's prisoner
// points changed. They bypass the proposal and answer cycle; the messages
// they post are those of that cycle, so the players read them the same way.
#include <exception>

#include "factionmods/UDiplomacy.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UGameDB.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"

using namespace scriptact;

namespace {

constexpr int32_t DiploCategory = 7;
constexpr int32_t NoRegion = -1;

// The checks AddDiploItem and RemDiploItem share after their count: a
// selected faction, a target and a definition UID inside the list.
struct TDiploTarget {
    int32_t Errors = 0;
    TFaction* Target = nullptr;
    const TDiplomacyDef* Def = nullptr;
};

TDiploTarget checkDiploTarget(TScriptEngine& e, const plat::TStringList& p,
                              const std::string& name) {
    TDiploTarget t;
    if (!e.CurrentFaction) {
        t.Errors += Fail(e, {"=> " + name + ": No Selected faction"});
        return t;
    }
    t.Target = e.FactionByTag(p[0]);
    if (!t.Target) {
        t.Errors += Fail(e, {"=> " + name + ": No target faction"});
        return t;
    }
    if (!IsNumeric(p[1])) {
        t.Errors += Fail(e, {"=> " + name + ": DIDefUID: Not a number:", p[1]});
        return t;
    }
    const TDiplomacyDefList* defs = GameDB().DiplomacyDefs.get();
    const int32_t uid = IntOr(p[1]);
    t.Def = defs && uid >= 0 && uid < defs->Count() ? defs->At(uid) : nullptr;
    if (!t.Def)
        t.Errors += Fail(e, {"=> " + name + ": DIDefUID: DI definition not found! UID:", p[1]});
    return t;
}

bool postsMessages(const TScriptEngine& e) {
    return e.Owner && e.Owner->FileMode != 0;
}

// To one faction, with up to three texts.
void tell(TFaction& to, const char* key, const std::string& a, const std::string& b,
          const std::string& c = "") {
    to.Events.MakeTextEvent(key, NoRegion, DiploCategory, a, b, c, "");
}

// The messages of an object come into force, as the diplomacy cycle posts them.
void postInForce(TScriptEngine& e, TFaction& self, TFaction& target, const TDiplomacyDef& def) {
    const TFactions& all = *e.Owner->Factions;
    TGameEvents& events = self.Events;
    const std::string selfName = self.GetName(), targetName = target.GetName();
    if (!def.Unilateral) {
        events.MakeTextEventForOthers(all, "strCMNDiploObjGenericAnswerYes", NoRegion,
                                      DiploCategory, self.GetUID(), target.GetUID(), def.Name,
                                      selfName, targetName, "", false);
        tell(self, "strOurDiploObjGenericAnswerYes", targetName, def.Name);
        tell(target, "strOtherDiploObjGenericAnswerYes", selfName, def.Name);
    } else if (def.HasAttribute("*War*")) {
        events.MakeTextEventForAll(all, "strCMNDOWInEffect", NoRegion, DiploCategory, selfName,
                                   targetName, "", "");
    } else {
        events.MakeTextEventForOthers(all, "strCMNDiploObjUnilateralInEffect", NoRegion,
                                      DiploCategory, self.GetUID(), target.GetUID(), targetName,
                                      def.Name, selfName, "", false);
        tell(self, "strOurDiploObjUnilateralInEffect", targetName, def.Name);
        tell(target, "strOtherDiploObjUnilateralInEffect", selfName, def.Name);
    }
}

// The passage lists always refill here, tribal factions and minors at peace
// included: the object changed without the cycle that would refresh them.
void refreshPassage(TFaction& first, TFaction& second) {
    first.RefreshRightLists(true);
    second.RefreshRightLists(true);
}

// Removes the first object of the definition from sender to receiver, free
// of cost, and tells both.
void removeOne(TScriptEngine& e, TFaction& sender, TFaction& receiver, const TDiplomacyDef& def) {
    TDiploObjectList& list = *e.Owner->DiploObjects;
    TDiploObject* object = list.FetchDiploObjectUniDir(&sender, &receiver, def.UID);
    if (!object) return;
    list.RemoveAndPay(&sender, object, false);
    if (postsMessages(e)) {
        tell(sender, "strOurDiploObjPastTurnAborted", receiver.GetName(), def.Name);
        tell(receiver, "strOtherDiploObjPastTurnAborted", sender.GetName(), def.Name);
    }
    refreshPassage(e.CurrentFaction == &sender ? sender : receiver,
                   e.CurrentFaction == &sender ? receiver : sender);
}

}  // namespace

int32_t TScriptEngine::AddDiploItem(const plat::TStringList& params) {
    try {
        const int32_t n = params.Count();
        if (n < 2 || n > 4)
            return Fail(*this,
                        {"=> AddDiploItem: Wrong numbers of parameters. Syntax: AddDiploItem "
                         "= TargetFac; DIDefUID [; StartDate] [;Warscore]"});
        const TDiploTarget t = checkDiploTarget(*this, params, "AddDiploItem");
        if (t.Errors) return t.Errors;
        if (!Owner || !Owner->DiploObjects || !Owner->Factions) return 0;
        TFaction& self = *CurrentFaction;
        TFaction& target = *t.Target;
        const TDiplomacyDef& def = *t.Def;
        int32_t start = Owner->Turn;
        if (n >= 3 && params[2].size() == 10) {
            start = DateToTurn(params[2]);
        } else {
            Report({"AddDiploItem: Using current turn."});
        }
        TDiploObjectStruc record;
        InitDiploObjectStruc(record);
        record.SenderUID = self.GetUID();
        record.ReceiverUID = target.GetUID();
        record.StartTurn = start;
        record.EndTurn = SaturatingAdd(start, def.DIDuration);
        record.OptionUID = def.UID;
        record.State = dsInEffect;
        TDiploObjectList& list = *Owner->DiploObjects;
        if (const int32_t code = list.CheckDiploStruc(record); code != dstSound) {
            Report({"AddDiploItem: Can't add this Diplo Object", def.UID, def.Name, "error code",
                    code});
            return 0;
        }
        TDiploObject* object = list.AddByStruc(record);
        if (postsMessages(*this)) postInForce(*this, self, target, def);
        refreshPassage(self, target);
        Report({"AddDiploItem: This Diplo Object", def.UID, def.Name, "has been added"});
        if (object && n == 4 && def.HasAttribute("*War*")) object->WarScore = IntOr(params[3]);
    } catch (const std::exception& ex) {
        AddToLog({"TScriptEngine.AddDiploItem", "Exception caught:", ex.what()}, lsError,
                 loPadFirst, MainChannel);
    }
    return 0;
}

int32_t TScriptEngine::RemDiploItem(const plat::TStringList& params) {
    try {
        if (params.Count() != 2)
            return Fail(*this,
                        {"=> RemDiploItem: Wrong numbers of parameters. Syntax: RemDiploItem "
                         "= TargetFac; DIDefUID"});
        const TDiploTarget t = checkDiploTarget(*this, params, "RemDiploItem");
        if (t.Errors) return t.Errors;
        if (!Owner || !Owner->DiploObjects) return 0;
        // The target is looked up again: a removal runs no effects, but the
        // faction is not held across it.
        const int32_t targetUID = t.Target->GetUID();
        removeOne(*this, *CurrentFaction, *t.Target, *t.Def);
        TFaction* target = FactionByTag(params[0]);
        if (target && target->GetUID() == targetUID && CurrentFaction)
            removeOne(*this, *target, *CurrentFaction, *t.Def);
    } catch (const std::exception& ex) {
        AddToLog({"TScriptEngine.RemDiploItem", "Exception caught:", ex.what()}, lsError,
                 loPadFirst, MainChannel);
    }
    return 0;
}

int32_t TScriptEngine::SettleWhitePeace(const plat::TStringList& params) {
    if (params.Count() != 1)
        return Fail(*this, {"=> SettleWhitePeace: Wrong numbers of parameters . Syntax: "
                            "SettleWhitePeace = <TargetFac_or_ALL>"});
    if (!CurrentFaction) return Fail(*this, {"=> SettleWhitePeace: No Selected faction"});
    if (plat::asciiUpper(params[0]) == "ALL") {
        // By UID: a peace may change the list's objects, never its factions,
        // but nothing is held across the call.
        std::vector<int32_t> uids;
        ForEachFaction(*this, [&](TFaction& f) { uids.push_back(f.GetUID()); });
        for (int32_t uid : uids) {
            TFaction* f = Owner->Factions->GetFactionByUID(uid, false);
            if (f && CurrentFaction && CurrentFaction->DeclarePeaceTo(f))
                Report({"SettleWhitePeace: Peace settled with", f->GetName()});
        }
        return 0;
    }
    TFaction* target = FactionByTag(params[0]);
    if (!target) return Fail(*this, {"=> SettleWhitePeace: No target faction"});
    if (CurrentFaction->DeclarePeaceTo(target))
        Report({"SettleWhitePeace: Peace settled with", target->GetName()});
    else
        Report({"SettleWhitePeace: Peace could not be settled with", target->GetName(),
                "a formal War must exist."});
    return 0;
}

int32_t TScriptEngine::ChgPrisoners(const plat::TStringList& params) {
    if (params.Count() != 2)
        return Fail(*this, {"=> ChgPrisoners, need to have exactly two parameters: ChgPrisoners = "
                            "FactionTag (or XXX for all) and Amount of Prisoners points given (or "
                            "substracted) to the current faction"});
    if (!CurrentFaction) return Fail(*this, {"=> ChgPrisoners command, no faction selected"});
    // The ledger separates its entries and fields with these: a tag holding
    // one would split its entry.
    const std::string& tag = params[0];
    if (tag.empty() || tag.find_first_of("&|") != std::string::npos)
        return Fail(*this, {"=> ChgPrisoners command, invalid faction tag:", tag});
    CurrentFaction->ChangePrisoners(tag, IntOr(params[1]));
    Report({"ChangePrisoners", CurrentFaction->GetName(), "New prisoners total is",
            CurrentFaction->GetTotalPrisoners()});
    return 0;
}
