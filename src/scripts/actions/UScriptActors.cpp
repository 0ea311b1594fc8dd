// Game actors and paid options: an entry of the selected faction's game
// actor pool written, replaced or deleted, and the cost of an entry paid at
// once.
#include <algorithm>
#include <string_view>

#include "factions/UFaction.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"

using namespace scriptact;

namespace {

// Both ends are included. SetActorPool and PayOption test against the same two limits, so they
// accept the same UIDs.
constexpr int32_t FirstActorUID = 5000, LastActorUID = 9999;

// One identifier of a SetActorPool pair: an integer field or a text field
// of the entry.
struct TActorField {
    // The lookup compares this with an upper-cased identifier, so a name written here with a small
    // letter would never be found.
    std::string_view Name;  // upper case
    // Exactly one of Int and Text is set for an entry. ChangeActorPool tests Int and otherwise
    // calls Text without a check, so an entry with neither would crash.
    int32_t* (*Int)(TActorPoolRec&);
    std::string* (*Text)(TActorPoolRec&);
};

// The lambda captures nothing, which is what lets it turn into the plain function pointer of the
// table; expr can refer only to the record r.
#define ORB_ACTOR_INT(name, expr)                                           \
    {                                                                       \
        name, [](TActorPoolRec& r) -> int32_t* { return &(expr); }, nullptr \
    }
#define ORB_ACTOR_TEXT(name, expr)                                              \
    {                                                                           \
        name, nullptr, [](TActorPoolRec& r) -> std::string* { return &(expr); } \
    }

// Several names may lead to the same field: VP, PRESTIGE and VPTOTAL all write Assets.VP, so
// "VP;5;PRESTIGE;8" leaves 8, as the pairs are applied in order.
const TActorField actorFields[] = {
    ORB_ACTOR_INT("MAXUSE", r.IntsA[0]),
    ORB_ACTOR_INT("MAXCHOICES", r.IntsA[1]),
    ORB_ACTOR_INT("RESETFREQ", r.IntsA[2]),
    ORB_ACTOR_TEXT("IMAGEID", r.TextsA[0]),
    ORB_ACTOR_TEXT("TITLE", r.TextsA[1]),
    ORB_ACTOR_TEXT("MSGSTRING", r.TextsA[2]),
    ORB_ACTOR_TEXT("TOOLSTRING", r.TextsA[3]),
    ORB_ACTOR_INT("MONEY", r.Assets.Money),
    ORB_ACTOR_INT("INFLATION", r.Assets.Inflation),
    ORB_ACTOR_INT("PRICEINC", r.Assets.Inflation),
    ORB_ACTOR_INT("CONSCRIPT", r.Assets.Conscript),
    ORB_ACTOR_INT("WARSUPPLY", r.Assets.WarSupply),
    ORB_ACTOR_INT("WSU", r.Assets.WarSupply),
    ORB_ACTOR_INT("MORALE", r.Assets.Morale),
    ORB_ACTOR_INT("VP", r.Assets.VP),
    ORB_ACTOR_INT("PRESTIGE", r.Assets.VP),
    ORB_ACTOR_INT("VPTOTAL", r.Assets.VP),
    ORB_ACTOR_INT("CAPITAL", r.Assets.Capital),
    ORB_ACTOR_INT("STEEL", r.Assets.Steel),
    ORB_ACTOR_INT("COAL", r.Assets.Coal),
    ORB_ACTOR_INT("GOOD", r.Assets.Goods),
    ORB_ACTOR_INT("GOODS", r.Assets.Goods),
    ORB_ACTOR_INT("MINERAL", r.Assets.Minerals),
    ORB_ACTOR_INT("RARE", r.Assets.Rare),
    ORB_ACTOR_INT("OIL", r.Assets.Oil),
    ORB_ACTOR_INT("DIPLOMAT", r.Assets.Diplomat),
    ORB_ACTOR_INT("ENGAGEMENTPTS", r.Assets.EngagementPts),
    ORB_ACTOR_INT("EP", r.Assets.EngagementPts),
    ORB_ACTOR_INT("FOREIGNENTRY", r.Assets.ForeignEntry),
    ORB_ACTOR_INT("RAILPOOL", r.Assets.RailPool),
    ORB_ACTOR_INT("RIVERPOOL", r.Assets.RiverPool),
    ORB_ACTOR_INT("PARAM1", r.IntsB[0]),
    ORB_ACTOR_INT("PARAM2", r.IntsB[1]),
    ORB_ACTOR_INT("PARAM3", r.IntsB[2]),
    ORB_ACTOR_TEXT("SUBTYPE", r.TextE),
    ORB_ACTOR_TEXT("SPARAM1", r.TextsB[0]),
    ORB_ACTOR_TEXT("SPARAM2", r.TextsB[1]),
    ORB_ACTOR_TEXT("SPARAM3", r.TextsB[2]),
    ORB_ACTOR_TEXT("TEXTCHOICE1", r.TextsB[3]),
    ORB_ACTOR_TEXT("TOOLCHOICE1", r.TextsB[4]),
    ORB_ACTOR_TEXT("TEXTCHOICE2", r.TextsB[5]),
    ORB_ACTOR_TEXT("TOOLCHOICE2", r.TextsB[6]),
    ORB_ACTOR_TEXT("TEXTCHOICE3", r.TextsB[7]),
    ORB_ACTOR_TEXT("TOOLCHOICE3", r.TextsB[8]),
    ORB_ACTOR_TEXT("TEXTCHOICE4", r.TextsB[9]),
    ORB_ACTOR_TEXT("TOOLCHOICE4", r.TextsB[10]),
};

#undef ORB_ACTOR_INT
#undef ORB_ACTOR_TEXT

// Blanks around the identifier and its case do not matter: " MaxUse " is found as MAXUSE. The
// result points into the constant table and stays valid; an unknown name gives nullptr.
const TActorField* actorFieldNamed(const std::string& identifier) {
    const std::string key = plat::asciiUpper(plat::trim(identifier));
    for (const TActorField& f : actorFields)
        if (f.Name == key) return &f;
    return nullptr;
}

// What the stored entry does not keep of the line: the cost parts that the
// record has no field for, and a number of choices below 1.
std::string actorNotStored(const TActorPoolRec& rec) {
    // With Rare 5, RailPool 0 and MaxChoices 0 the text is "5 Rare, MaxChoices raised to 1". An
    // empty result means nothing was lost, and the caller then writes no warning.
    std::string out;
    auto add = [&](const char* what, int32_t value) {
        if (value == 0) return;
        if (!out.empty()) out += ", ";
        out += std::to_string(value) + " " + what;
    };
    add("Rare", rec.Assets.Rare);
    add("RailPool", rec.Assets.RailPool);
    add("RiverPool", rec.Assets.RiverPool);
    add("ForeignEntry", rec.Assets.ForeignEntry);
    if (rec.IntsA[1] < 1) {
        if (!out.empty()) out += ", ";
        out += "MaxChoices raised to 1";
    }
    return out;
}

}  // namespace

// Builds a whole new entry from the line and hands it to the faction. The record starts cleared
// and not from the entry stored before, so a script that wants to alter one field must give all
// the others again.
int32_t TScriptEngine::ChangeActorPool(const plat::TStringList& params) {
    // The UID plus full pairs always makes an odd count. As 0 is even, this also refuses an empty
    // list, so params[0] can be read below.
    if (params.Count() % 2 == 0)
        return Fail(*this,
                    {"=> SetActorPool, Specify an ActorUID and then a paired data (eg: an asset "
                     "identifier and a value). Valid identifiers are: MaxUse, MaxChoices, "
                     "ResetFreq, Title, ImageID, MsgString, Money, Conscript, WarSupply, Morale, "
                     "VP, TextChoice(1 to 4), ToolChoice(1 to 4), Param(1 to 3), SParam (1 to 3), "
                     "SubType"});
    if (!CurrentFaction) return Fail(*this, {"=> SetActorPool command, no faction selected"});
    const int32_t uid = IntOr(params[0]);
    if (uid < FirstActorUID || uid > LastActorUID)
        return Fail(*this, {"=> SetActorPool command, Erroneous Actor UID", uid});
    TActorPoolRec rec;
    ClearActorPoolRec(rec);
    for (int32_t i = 1; i + 1 < params.Count(); i += 2) {
        const TActorField* field = actorFieldNamed(params[i]);
        // An unknown identifier is skipped together with its value, without a line or a counted
        // error.
        if (!field) continue;
        const std::string& value = params[i + 1];
        if (field->Int) {
            *field->Int(rec) = IntOr(value);
            continue;
        }
        // The stored entry separates its fields with "&".
        if (value.find('&') != std::string::npos)
            return Fail(*this,
                        {"=> SetActorPool command, a text may not hold \"&\":", params[i], value});
        *field->Text(rec) = value;
    }
    TFaction& f = *CurrentFaction;
    f.SetActorPoolRec(uid, rec);
    // The record is handed over first in either case, so a line with MaxUse 0 is the way to delete
    // an entry; this test only chooses the report that fits.
    if (rec.MaxUse() <= 0) {
        Report({"SetActorPool", f.GetName(), "Actor Type:", uid, "SubType:", rec.TextE,
                "has been deleted"});
        return 0;
    }
    Report({"SetActorPool", f.GetName(), "New Actor settings for Actor Type", uid,
            "SubType:", rec.TextE, "are", "MaxUse:", rec.MaxUse(), "MaxChoices:", rec.MaxChoices(),
            "ResetFreq:", rec.ResetFreq(), "ImageID", rec.TextsA[0],
            "Cost:", AssetsToText(rec.Assets, false, false)});
    // The line above shows the line's values; say what PayOption will not
    // find in the stored entry.
    if (const std::string lost = actorNotStored(rec); !lost.empty())
        Report({"[Warning] SetActorPool, not kept in the stored entry:", lost});
    return 0;
}

// Pays the cost of a stored entry from the selected faction's assets. Errors count only wrong
// parameters or a missing faction; an option that is not found, costs nothing or cannot be
// afforded is told in the report and adds no error.
int32_t TScriptEngine::PayOption(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() < 1 || params.Count() > 3)
        errors += Fail(*this, {"=> PayOption, syntax is: PayOption = <GameActorUID> [;<SubType>] "
                               "[;ForceSpend]"});
    if (!CurrentFaction) errors += Fail(*this, {"=> PayOption: No faction selected"});
    // The code below reads params[0] and dereferences the faction, so these two failures have to
    // end the command here.
    if (params.Count() == 0 || !CurrentFaction) return errors;
    TFaction& f = *CurrentFaction;
    const int32_t uid = IntOr(params[0]);
    // Without a second parameter the entry is looked up under the literal subtype "NULL".
    const std::string subType = params.Count() >= 2 ? params[1] : std::string("NULL");
    const bool force = HasOption("FORCESPEND", params);
    if (uid < FirstActorUID || uid > LastActorUID)
        errors += Fail(*this, {"=> PayOption: Erroneous value for the Actor UID, the correct range "
                               "is",
                               FirstActorUID, "to", LastActorUID, "and the parameter was:", uid,
                               "if you get a 0, then the alias can be incorrect."});
    TActorPoolRec rec = f.GetActorPoolRec(uid, subType);
    // A missing entry and one that costs nothing look the same here, which is why the warning
    // names both; nothing is paid in either case.
    if (AssetsAreZero(rec.Assets)) {
        Report(
            {"[WARNING] PayOption: Actor Pool not found or is a zero cost actor, so "
             "suspicious."});
        return errors;
    }
    const char* wording = "was NOT paid by faction";
    // There are three outcomes: the full cost is paid when the faction can afford it, a part is
    // paid when it cannot but ForceSpend was given, and otherwise nothing is taken and the first
    // wording stands.
    if (f.CanChangeAssets(rec.Assets, 0)) {
        f.PayAssets(rec.Assets, 0, false, false);
        wording = "was paid by faction";
    } else if (force) {
        f.PayAssets(rec.Assets, 0, true, false);
        wording = "was paid partially (ForceSpent ON) by faction";
    }
    // The stocks are read after the payment, so the report shows what the faction has left, next
    // to the full cost of the option even when only a part was paid.
    TAssets stocks;
    DoubleListToAssets(f.GetResources(), stocks);
    Report({"PayOption :", rec.Title(), wording, f.GetUID(), f.GetName(),
            "Faction assets are:", AssetsToText(stocks, false, false),
            "Option costs are:", AssetsToText(rec.Assets, false, false)});
    return errors;
}
