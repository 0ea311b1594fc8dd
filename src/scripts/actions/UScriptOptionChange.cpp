// ChangeOption: a script changes how often a game actor's option has been
// requested.
#include <string>

#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"

using scriptact::Fail;
using scriptact::IntOr;

int32_t TScriptEngine::ChangeOption(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 3)
        errors += Fail(*this, {"=> ChangeOption, syntax is: ChangeOption / ChgOption = "
                               "GameActorUID ; OptionUID ; ValueChange"});
    if (!CurrentFaction) errors += Fail(*this, {"=> ChangeOption: No faction selected"});
    if (errors > 0) return errors;
    const int32_t uid = IntOr(params[0]);
    const std::string& option = params[1];
    const int32_t change = IntOr(params[2]);
    if (uid < 5000 || uid > 9999)
        return Fail(*this, {"=> ChangeOption: Erroneous value for the Actor UID, the correct range "
                            "is",
                            5000, "to", 9999, "and the parameter was:", uid,
                            "if you get a 0, then the alias can be incorrect."});
    // The entry is stored as "&"-separated fields.
    if (option.find('&') != std::string::npos)
        return Fail(*this, {"=> ChangeOption: an option name may not hold \"&\":", option});
    // Only the request count changes: the change carries the entry's own
    // texts and numbers and adds nothing to its in-use count.
    TComplexActor request = CurrentFaction->GetComplexActor(uid, option, "NULL");
    request.Count() = change;
    request.Active() = 0;
    CurrentFaction->ChangeComplexActorBuilt(uid, request);
    Report({"ChangeOption", "ActorUID", uid, "of subtype", option, "Changed by", change});
    return 0;
}
