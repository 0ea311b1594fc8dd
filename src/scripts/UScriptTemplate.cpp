// The creation template: the creation keywords open it for one kind of
// object, the setters fill its fields one line at a time, and Apply
// (UScriptApply.cpp) builds the object and closes it.
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UStrucDef.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"

using scriptact::Fail;
using scriptact::IntOr;

int32_t TScriptEngine::CreateObject(const std::string& objectTag, bool customUnit,
                                    const plat::TStringList& params) {
    if (objectTag == "{Unit}") Template.CustomUnit = customUnit;
    // Switching objects keeps the old template's fields; the line is an
    // error line that counts nothing.
    if (!Template.ObjectTag.empty())
        Report({"=> CreateObject, was working on a", Template.ObjectTag,
                "switching to another object"});
    Template.ObjectTag = objectTag;
    if (params.Empty()) return 0;
    if (objectTag == "{SubUnit}") {
        // A count that is no whole number reads as 1.
        Template.Count = IsNumeric(params[0]) ? StrToIntSafe(plat::trim(params[0]), true, 1) : 1;
        return 0;
    }
    // The name resolves to the object's UID before and after it is built;
    // the UID travels with the pending entry, so a name bound a second
    // time still gives its second object a UID of its own.
    RenewPendingUIDs();
    const int32_t uid = MakeGameUID(-2, false);
    AddBind(params[0], {std::to_string(uid)});
    PendingBindNames.Add(params[0]);
    PendingBindUIDs.push_back(uid);
    return 0;
}

void TScriptEngine::RenewPendingUIDs() {
    const uint32_t now = UIDCounters().Generation;
    if (PendingBindGeneration == now) return;
    PendingBindGeneration = now;
    for (size_t i = 0;
         i < PendingBindUIDs.size() && i < static_cast<size_t>(PendingBindNames.Count()); ++i) {
        const std::string old = std::to_string(PendingBindUIDs[i]);
        PendingBindUIDs[i] = MakeGameUID(-2, false);
        const std::string& name = PendingBindNames[static_cast<int32_t>(i)];
        for (const auto& bind : Binds)
            if (bind->Name == name)
                for (int32_t k = 0; k < bind->Count(); ++k)
                    if ((*bind)[k] == old) (*bind)[k] = std::to_string(PendingBindUIDs[i]);
    }
}

int32_t TScriptEngine::TakeNewUID() {
    RenewPendingUIDs();
    if (PendingBindNames.Empty()) return MakeGameUID(-2, false);
    int32_t uid = PendingBindUIDs.empty() ? BindUID(PendingBindNames[0]) : PendingBindUIDs.front();
    PendingBindNames.Delete(0);
    if (!PendingBindUIDs.empty()) PendingBindUIDs.erase(PendingBindUIDs.begin());
    // A name that resolves to nothing gets a UID of its own, never -1.
    if (uid < 0) uid = MakeGameUID(-2, false);
    return uid;
}

namespace {
// A setter of one parameter: its count line with the count, else true.
bool oneParam(TScriptEngine& e, const plat::TStringList& params, const char* countLine,
              int32_t& errors) {
    if (params.Count() == 1) return true;
    errors = Fail(e, {countLine, params.Count()});
    return false;
}
}  // namespace

#define ORB_SETTER(Method, Line, Body)                               \
    int32_t TScriptEngine::Method(const plat::TStringList& params) { \
        int32_t errors = 0;                                          \
        if (!oneParam(*this, params, Line, errors)) return errors;   \
        const std::string& p = params[0];                            \
        Body;                                                        \
        return 0;                                                    \
    }

ORB_SETTER(SetName, "=> SetName command, erroneous number of params", Template.Name = p)
ORB_SETTER(SetFlavorName, "=> SetFlavorName command, erroneous number of params",
           Template.FlavorName = p)
ORB_SETTER(SetSpecialCommit, "=> SetSpecialCommit command, erroneous number of params",
           Template.SpecialCommit = IntOr(plat::trim(p)))
ORB_SETTER(SetGMEParams, "=> SetGMEParams command, erroneous number of params",
           Template.GMEParam = p)
ORB_SETTER(SetHealth, "=> SetHealth command, erroneous number of params",
           Template.Health = IntOr(plat::trim(p)))
ORB_SETTER(SetCohesion, "=> SetCohesion command, erroneous number of params",
           Template.Cohesion = IntOr(plat::trim(p)))
ORB_SETTER(SetLevel, "=> SetLevel command, erroneous number of params",
           Template.Level = IntOr(plat::trim(p)))
ORB_SETTER(NumCreate, "=> SetNumCreate command, erroneous number of params",
           Template.Count = IntOr(plat::trim(p)))
ORB_SETTER(InCS, "=> SetInCS command, erroneous number of params", Template.InCS = p == "1")
#undef ORB_SETTER

int32_t TScriptEngine::SetSUFlavorNames(const plat::TStringList& params) {
    Template.SUFlavorNames.clear();
    for (const std::string& p : params.Lines()) Template.SUFlavorNames += p + "|";
    return 0;
}

int32_t TScriptEngine::SetKind(const plat::TStringList& params) {
    int32_t errors = 0;
    if (!oneParam(*this, params, "=> SetKind command, erroneous number of params", errors))
        return errors;
    bool error = false;
    const int32_t kind = ParseUnitKind(plat::trim(params[0]), error);
    if (error) return 1;
    Template.UnitKind = kind;
    return 0;
}

int32_t TScriptEngine::SetType(const plat::TStringList& params) {
    int32_t errors = 0;
    if (!oneParam(*this, params, "=> SetType command, erroneous number of params", errors))
        return errors;
    const std::string& p = params[0];
    if (IsNumeric(p)) {
        Template.Type = IntOr(plat::trim(p));
        return 0;
    }
    if (Template.ObjectTag == "{Structure}") {
        const TStrucDefs& defs = StrucDefs();
        for (int32_t i = 0; i < defs.Count(); ++i)
            if (const TStrucDef* d = defs.At(i); d && plat::sameText(d->Name, p)) {
                Template.Type = d->UID;
                return 0;
            }
        return Fail(*this, {"=> SetType command, unable to convert the string", p,
                            "into a valid structure identifier"});
    }
    return Fail(*this, {"=> SetType command", "Unknown identifier (check if Alias is OK):", p,
                        "This kind of object", Template.ObjectTag,
                        "must have his identifier specified as a numeric"});
}

int32_t TScriptEngine::SetEntrench(const plat::TStringList& params) {
    int32_t errors = 0;
    if (!oneParam(*this, params, "=> SetEntranch command, erroneous number of params", errors))
        return errors;
    // Each trench level multiplies a bonus per shot: a level from a script
    // stays within what the game's own entrenching reaches.
    const int32_t level = IntOr(plat::trim(params[0]));
    if (level < 0 || level > 99)
        return Fail(*this, {"=> SetEntranch command, level outside 0..99:", level});
    Template.Entrench = level;
    return 0;
}

int32_t TScriptEngine::Posture(const plat::TStringList& params) {
    if (params.Count() != 1)
        return Fail(*this, {"=> Posture command, erroneous number of params", params.Count(),
                            "you need to enter posture as an integer (or alias)"});
    const int32_t posture = IntOr(plat::trim(params[0]));
    if (posture < 0 || posture > 2)
        return Fail(*this, {"=> Posture command, posture outside 0..2:", posture});
    Template.Posture = posture;
    return 0;
}

int32_t TScriptEngine::FixType(const plat::TStringList& params) {
    int32_t errors = 0;
    if (!oneParam(*this, params, "=> SetFixType command, erroneous number of params", errors))
        return errors;
    const std::string p = plat::trim(params[0]);
    if (p.find('/') == std::string::npos) {
        Template.FixType = IntOr(p);
        return 0;
    }
    // The turns from now until the date (negative for a date gone by).
    Template.FixType = ScriptSub(DateToTurn(p), Owner ? Owner->Turn : 0);
    return 0;
}
