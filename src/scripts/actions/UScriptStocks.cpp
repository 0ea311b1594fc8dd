// Stocks, productions and national pools: a region's supply stocks and
// external productions, a faction's resource stocks and its national pools,
// its engagement points; and the market commands: standing sales and
// purchases of a faction in an area, its intrinsic production coefficients
// and resource discovery chances. Every command adds a signed amount to
// the current value, in 64 bits and saturated, so a huge gain never wraps
// into a loss.
#include <algorithm>

#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

using namespace scriptact;

namespace {

// Carries out script commands that adjust economic values, either in a command's own body or
// through one of three shared runners driven by a small constant descriptor of texts and accessor
// pointers. A command checks its parameters, the rule settings it depends on and the current
// selection first, and a counted error returns before anything is written. It then stores the new
// value through the faction or region state and reads it back for the report, so the script log
// shows what was kept, not what was asked. Commands without faction tags act on the faction or
// region that earlier script commands selected. A return of 0 can also mean that the command was
// ignored with a report.
const TMerchandises* stockMercList() {
    return GameDB().Merchandises.get();
}

// Without a merchandise table the count is 0, so the range tests in the commands refuse any
// resource before a faction is touched.
int32_t stockMercCount() {
    const TMerchandises* m = stockMercList();
    return m ? m->Count() : 0;
}

// Serves report texts, so a missing table or definition gives an empty name and callers need no
// test of their own.
std::string stockMercName(int32_t merc) {
    const TMerchandises* m = stockMercList();
    const TMerchandise* def = m ? m->At(merc) : nullptr;
    return def ? def->Name : std::string();
}

// One national pool command: its texts, how it reads the pool and how it
// stores the new value.
struct TPoolCommand {
    const char* CountMessage;
    const char* NoFaction;
    const char* ReportName;
    const char* ReportText;
    // Plain function pointers accept only lambdas without captures, so the faction must come in as
    // an argument and one static descriptor can serve all calls.
    int32_t (*Get)(TFaction&);
    void (*Set)(TFaction&, int32_t);
    // The lowest value the command stores; INT32_MIN for none.
    int32_t Floor;
};

// Shared body of the pool commands: read, add, raise to the floor, store, report. With a pool of
// 30, an amount of -50 and a floor of 0, the sum is -20 and 0 is stored.
int32_t runPoolCommand(TScriptEngine& e, const plat::TStringList& p, const TPoolCommand& c) {
    if (p.Count() != 1) return Fail(e, {c.CountMessage});
    if (!e.CurrentFaction) return Fail(e, {c.NoFaction});
    TFaction& f = *e.CurrentFaction;
    const int32_t amount = IntOr(p[0]);
    // The floor is applied after the saturated addition and before the setter, so the setter is
    // not handed a value below it. With INT32_MIN the maximum changes nothing.
    c.Set(f, std::max(c.Floor, ScriptAdd(c.Get(f), amount)));
    // The pool is read again because a setter may keep something other than the value it was
    // given.
    e.Report({c.ReportName, f.GetName(), c.ReportText, c.Get(f)});
    return 0;
}

// The sell and the buy command differ by their list, their wording and the
// faction operation they call.
struct TTradeCommand {
    const char* Name;
    // Fits both report forms, "is sold by" and "is not sold anymore by", so it must be a past
    // participle.
    const char* Verb;  // "sold", "bought"
    // Picks the faction operation and also the lookup that follows it; the two must stay on the
    // same side of the market.
    bool Buy;
};

// Collects as many errors as it can before giving up, so a script writer sees them together. The
// order is changed only when none was counted, then looked up again to report what now stands.
int32_t runTradeCommand(TScriptEngine& e, const plat::TStringList& p, const TTradeCommand& c) {
    // A std::string is needed because the messages join it to literals with +, which two plain
    // char pointers cannot do.
    const std::string name = c.Name;
    int32_t errors = 0;
    if (p.Count() != 4)
        errors += Fail(
            e, {"=> " + name + " command, erroneous number of params (need 4), Syntax is: " + name +
                    " = <AreaUID>; <ResourceUID>; <Amount>; <Price_Or-1>",
                p.Count()});
    if (!e.CurrentFaction) errors += Fail(e, {"=> " + name + " command, no faction selected"});
    // With fewer than four parameters the reads of p[0] to p[3] below would run past the list.
    // With five or more the checks go on, and the error already counted stops the command later.
    if (p.Count() < 4) return errors;
    const int32_t areaUID = IntOr(p[0], -1);
    // An alias that does not resolve becomes -1, which the range test below refuses.
    const int32_t merc = IntOr(p[1], -1);
    // An amount that did not resolve would quietly take 999999 off the
    // order, and a price below -1 is no price: both are refused.
    int32_t amount = 0, price = -1;
    const TArea* area = Areas().At(areaUID);
    if (!area)
        errors +=
            Fail(e, {"=> " + name + " command",
                     "Area alias is not an integer (erroneous alias) or is not a valid area."});
    // Orders stand only in an area the market trades in: any other would be
    // refused at the next turn's merge and take the faction's orders along.
    const TGameSim* game = GameSim();
    // Tested only for an area that was found, so a wrong alias costs one error here and not two. A
    // missing game or economy module counts as no trade area.
    if (area && !(game && game->EcoModule && game->EcoModule->GetTradeAreaByUID(areaUID)))
        errors += Fail(e, {"=> " + name + " command",
                           "The area is no trade area of the market:", areaUID, area->Name});
    if (merc < 0 || merc >= stockMercCount())
        errors += Fail(
            e, {"=> " + name + " command",
                "Resource alias is not an integer (erroneous alias) or is not a valid resource."});
    // CheckedInt reports failure separately from the value, so no number has to be set aside to
    // mean "not an integer".
    if (!CheckedInt(p[2], amount))
        errors += Fail(e, {"=> " + name + " command", "Amount is not an integer:", p[2]});
    // -1 is both the fallback and the mark for the world price, so it passes the test below; -2 is
    // refused.
    price = IntOr(p[3], -1);
    if (price < -1)
        errors += Fail(e, {"=> " + name + " command",
                           "Price must be -1 (the world price) or more, found:", price});
    // Nothing has been written up to this point. Past it, the area pointer is known to be valid,
    // which the reports below rely on.
    if (errors || !e.CurrentFaction) return errors;
    TFaction& f = *e.CurrentFaction;
    if (c.Buy)
        f.ChangeResourceBought(areaUID, merc, amount, price, true);
    else
        f.ChangeResourceSold(areaUID, merc, amount, price, false);
    // Looked up after the change: a null entry means that no order is left for this area and
    // resource. The amount and price reported are those of the standing order, not the parameters.
    const TEcoResourceInfos* entry =
        c.Buy ? f.FindBuyRequest(areaUID, merc) : f.FindSellProposal(areaUID, merc);
    if (entry)
        e.Report({name, "This resource:", stockMercName(merc), std::string("is ") + c.Verb + " by",
                  f.GetName(), "in", areaUID, area->Name, "with this amount:", entry->Amount,
                  "and Price:", entry->GetValue()});
    else
        e.Report({name, "This resource:", stockMercName(merc),
                  std::string("is not ") + c.Verb + " anymore by", f.GetName(), "in", areaUID,
                  area->Name});
    return 0;
}

// ChangeIntrProd and ChangeResDiscovery: one per-resource value of the
// selected faction, or of the listed factions.
struct TResourceValueCommand {
    const char* Name;
    const char* Syntax;
    const char* ValueText;  // " coefficient changed to ", " % changed to "
    // Takes the resource UID first and the change second; both are int32_t, so swapped arguments
    // would compile.
    void (TFaction::*Change)(int32_t, int32_t);
    // Must read the value that Change alters, as its result is what the report shows.
    int32_t (TFaction::*Get)(int32_t) const;
};

// Two parameters address the selected faction. With more, the tags from the third on name the
// factions, and the selected one is left alone unless it is listed.
int32_t runResourceValueCommand(TScriptEngine& e, const plat::TStringList& p,
                                const TResourceValueCommand& c) {
    const std::string name = c.Name;
    int32_t errors = 0;
    if (Settings().rulEconomyMode < 2)
        errors += Fail(
            e, {"=> " + name + " command, Rule Advanced Economy is not active. Command ignored."});
    // A selected faction is needed only when no tag is given. The test also covers calls with too
    // few parameters, so such a call without a selection counts both errors.
    if (p.Count() <= 2 && !e.CurrentFaction)
        errors += Fail(e, {"=> " + name + " command, no faction selected."});
    // Returns at once because the two reads below need both parameters; the errors found so far
    // are added to the result.
    if (p.Count() < 2)
        return errors + Fail(e, {"=> " + name +
                                 " command, erroneous number of "
                                 "params, Syntax is: " +
                                 c.Syntax});
    const int32_t merc = IntOr(p[0], -1);
    const int32_t change = IntOr(p[1]);
    if (merc < 0 || merc >= stockMercCount())
        errors += Fail(e, {"=> " + name + " command, invalid resource UID, found:", merc});
    // Past this line the two-parameter branch can dereference CurrentFaction, since a missing one
    // was counted above.
    if (errors) return errors;
    if (p.Count() == 2) {
        TFaction& f = *e.CurrentFaction;
        (f.*c.Change)(merc, change);
        e.Report({name + " command (Single Faction), Resource", stockMercName(merc), c.ValueText,
                  (f.*c.Get)(merc)});
        return 0;
    }
    // A tag listed twice receives the change twice. An unknown tag does not stop the tags after
    // it.
    for (int32_t i = 2; i < p.Count(); ++i) {
        TFaction* f = e.FactionByTag(p[i]);
        if (!f) {
            // Counts nothing, but saves the report as every "=>" line does.
            e.Report({"=> [Warning] " + name + " command, Faction not found", p[i]});
            continue;
        }
        (f->*c.Change)(merc, change);
        e.Report({name + " command", f->GetName(), "Resource", stockMercName(merc), c.ValueText,
                  (f->*c.Get)(merc)});
    }
    return 0;
}

}  // namespace

// Adds to the three supply stocks of the selected region, after checks that are all made before
// the first write. A region that is not land is reported and returns 0, so it does not count as a
// script error.
int32_t TScriptEngine::ChangeSupply(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() != 3)
        errors += Fail(*this, {"=> Change Supply command, erroneous number of params, Syntax is: "
                               "ChangeSupply = GenSupply; Ammo; Power"});
    if (Settings().rulSupply != 2)
        errors += Fail(*this, {"=> Change Supply command, not in advanced supply."});
    if (!SelectedRegion()) errors += Fail(*this, {"=> Change Supply command, no region selected"});
    std::array<int32_t, 3> amounts{};
    // Guards the three reads. A call with four parameters also gets its amounts checked, although
    // its count error already stops it below.
    if (params.Count() >= 3) {
        bool ok = true;
        // CheckedInt stands left of && so that it runs for all three parameters; the other way
        // round, the first bad one would skip the rest.
        for (int32_t i = 0; i < 3; ++i) ok = CheckedInt(params[i], amounts[i]) && ok;
        if (!ok)
            errors +=
                Fail(*this, {"=> Change Supply command", "One or more amount is not an integer"});
    }
    if (errors) return errors;
    const TRegion* r = SelectedRegion();
    const std::string name = ScriptRegionName(r);
    TRegionCmn* s = RegionState(*this, r);
    if (!IsLandRegion(r->UID) || !s) {
        Report({"Change Supply Command ignored:", name, "is a non land region"});
        return 0;
    }
    // Pairs the field to read with the setter that stores it, so the loop below can treat the
    // three stocks alike.
    struct TStock {
        int32_t TRegionCmn::*Field;
        void (TRegionCmn::*Set)(int32_t);
        const char* Label;
    };
    // The order must follow the parameters GenSupply; Ammo; Power, because entry i is paired with
    // amounts[i].
    static const std::array<TStock, 3> stocks{{
        {&TRegionCmn::SupplyStock, &TRegionCmn::SetSupplyStock, "SupplyStock in "},
        {&TRegionCmn::AmmoStock, &TRegionCmn::SetAmmoStock, "AmmoStock in "},
        {&TRegionCmn::PowerStock, &TRegionCmn::SetPowerStock, "PowerStock in "},
    }};
    for (size_t i = 0; i < stocks.size(); ++i) {
        // A zero leaves the stock unwritten and unreported: "0; 50; 0" touches and reports the
        // ammo alone.
        if (amounts[i] == 0) continue;
        (s->*stocks[i].Set)(ScriptAdd(s->*stocks[i].Field, amounts[i]));
        Report({stocks[i].Label, name, "set to", s->*stocks[i].Field});
    }
    return 0;
}

// Stops at the first error instead of collecting them as ChangeSupply does, and also requires a
// structure in the region. A region that does not qualify is reported without counting an error.
int32_t TScriptEngine::ChangeAssetsProd(const plat::TStringList& params) {
    if (params.Count() != 6)
        return Fail(*this, {"=> Change Assets Production command, erroneous number of params, "
                            "Syntax is: ChangeAssetsProd = Supply; Ammo; Power; Money; WSU; "
                            "Conscript"});
    if (!SelectedRegion())
        return Fail(*this, {"=> Change Assets Production command, no region selected"});
    std::array<int32_t, 6> amounts{};
    bool ok = true;
    for (int32_t i = 0; i < 6; ++i) ok = CheckedInt(params[i], amounts[i]) && ok;
    if (!ok)
        return Fail(
            *this, {"=> Change Assets Production command", "One or more amount is not an integer"});
    const TRegion* r = SelectedRegion();
    const std::string name = ScriptRegionName(r);
    TRegionCmn* s = RegionState(*this, r);
    if (!IsLandRegion(r->UID) || !s || !Owner->RegionCmns->HasStructures(r->UID)) {
        Report({"Change Assets Production Command ignored:", name,
                "has no structure or is a water region"});
        return 0;
    }
    struct TProd {
        int32_t TRegionCmn::*Field;
        // nullptr: a plain field without bound.
        void (TRegionCmn::*Set)(int32_t);
        const char* Label;
    };
    // The order must follow the six parameters, Supply to Conscript. Entries with a null setter
    // are written directly.
    static const std::array<TProd, 6> prods{{
        {&TRegionCmn::SupplyProd, nullptr, "(External) Supply Generation in "},
        {&TRegionCmn::AmmoProd, nullptr, "(External) Ammo Production in "},
        {&TRegionCmn::PowerProd, nullptr, "(External) Power Points in "},
        {&TRegionCmn::MoneyProd, &TRegionCmn::SetMoneyProd, "(External) Money Generation in "},
        {&TRegionCmn::WSUProd, &TRegionCmn::SetWSUProd, "(External) War Supply Production in "},
        {&TRegionCmn::ConsProd, &TRegionCmn::SetConsProd, "(External) Conscripts Points in "},
    }};
    for (size_t i = 0; i < prods.size(); ++i) {
        if (amounts[i] == 0) continue;
        // For the entries without a setter this sum is stored as it is and may be negative: a
        // supply production of 10 changed by -25 becomes -15.
        const int32_t value = ScriptAdd(s->*prods[i].Field, amounts[i]);
        if (prods[i].Set)
            (s->*prods[i].Set)(value);
        else
            s->*prods[i].Field = value;
        Report({prods[i].Label, name, "changed to", s->*prods[i].Field});
    }
    return 0;
}

// The parameter count decides who is addressed: two for the selected faction, three for all
// factions of a kind, four or more for a list of tags.
int32_t TScriptEngine::ChangeResStock(const plat::TStringList& params) {
    if (params.Count() < 2)
        return Fail(*this, {"=> ChangeResStock command, erroneous number of params, Syntax is: "
                            "ChangeResStock = ResAlias; Amount<;FAC1><;FAC2> .."});
    const int32_t merc = IntOr(params[0], -1);
    const int32_t amount = IntOr(params[1]);
    if (merc < 0 || merc >= stockMercCount())
        return Fail(*this, {"=> ChangeResStock command, invalid resource UID, found:", merc});
    // Shared by the kind and the tag branches; it reports the stock as read back after the change.
    auto addTo = [&](TFaction& f) {
        f.ChangeResource(merc, amount);
        Report({"ChangeResStock command", f.GetName(), "Resource", stockMercName(merc),
                "changed to", f.GetResource(merc)});
    };
    if (params.Count() == 2) {
        if (!CurrentFaction) return Fail(*this, {"=> ChangeResStock command, no faction selected"});
        CurrentFaction->ChangeResource(merc, amount);
        Report({"ChangeResStock command (Single Faction), Resource", stockMercName(merc),
                "changed to", CurrentFaction->GetResource(merc)});
        return 0;
    }
    if (params.Count() == 3) {
        // With exactly three parameters the last one is read as a faction kind number, not as a
        // tag.
        const int32_t kind = IntOr(params[2], -1);
        if (kind == -1)
            return Fail(*this, {"=> ChangeResStock command, Erroneous faction kind", params[2]});
        // A kind that no faction has changes nothing, reports nothing and still returns 0.
        ForEachFaction(*this, [&](TFaction& f) {
            if (f.GetKind() == kind) addTo(f);
        });
        return 0;
    }
    // Reached with at least two tags. Unknown ones are reported and passed over, and a repeated
    // tag adds the amount again.
    for (int32_t i = 2; i < params.Count(); ++i) {
        if (TFaction* f = FactionByTag(params[i]))
            addTo(*f);
        else
            Report({"=> [Warning] ChangeResStock command, Faction not found", params[i]});
    }
    return 0;
}

int32_t TScriptEngine::ChangeRailPool(const plat::TStringList& params) {
    // Filled by position: count error, selection error, report name, report text, reader, writer,
    // floor. The four texts share a type, so swapping two would compile unnoticed.
    static const TPoolCommand c{
        "=> ChangeRailPool, need to have exactly one parameter: Amount of RailPool points given "
        "(or substracted)",
        "=> ChangeRailPool command, no faction selected",
        "ChangeRailPool",
        "New rail pool is",
        [](TFaction& f) { return f.GetRailPool(); },
        [](TFaction& f, int32_t v) { f.SetRailPool(v); },
        0};
    return runPoolCommand(*this, params, c);
}

// The river pool of the script is the faction's transport pool, so both accessors must name that
// one.
int32_t TScriptEngine::ChangeRiverPool(const plat::TStringList& params) {
    static const TPoolCommand c{
        "=> ChangeRiverPool, need to have exactly one parameter: Amount of Riverpool points given "
        "(or substracted)",
        "=> ChangeRiverPool command, no faction selected",
        "ChangeRiverPool",
        "New river pool is",
        [](TFaction& f) { return f.GetTransportPool(); },
        [](TFaction& f, int32_t v) { f.SetTransportPool(v); },
        0};
    return runPoolCommand(*this, params, c);
}

int32_t TScriptEngine::ChangeMoneyPool(const plat::TStringList& params) {
    // No floor of its own: the stock drops a value below 1 (no money).
    static const TPoolCommand c{
        "=> ChangeMoneyPool, need to have exactly one parameter: Amount of Money points given (or "
        "substracted) to the current faction",
        "=> ChangeMoneyPool command, no faction selected",
        "ChangeMoneyPool",
        "New money reserve is",
        [](TFaction& f) { return f.GetMoney(); },
        [](TFaction& f, int32_t v) { f.SetMoney(v); },
        INT32_MIN};
    return runPoolCommand(*this, params, c);
}

int32_t TScriptEngine::ChangeWSUPool(const plat::TStringList& params) {
    static const TPoolCommand c{
        "=> ChangeWSUPool, need to have exactly one parameter: Amount of WSU points given (or "
        "substracted) to the current faction",
        "=> ChangeWSUPool command, no faction selected",
        "ChangeWSUPool",
        "New WSU pool is",
        [](TFaction& f) { return f.GetWSU(); },
        [](TFaction& f, int32_t v) { f.SetWSU(v); },
        0};
    return runPoolCommand(*this, params, c);
}

int32_t TScriptEngine::ChangeConscriptPool(const plat::TStringList& params) {
    static const TPoolCommand c{
        "=> ChangeConscriptPool, need to have exactly one parameter: Amount of Conscripts points "
        "given (or substracted) to the current faction",
        "=> ChangeConscriptPool command, no faction selected",
        "ChangeConscriptPool",
        "New Conscripts pool is",
        [](TFaction& f) { return f.GetConscripts(); },
        [](TFaction& f, int32_t v) { f.SetConscripts(v); },
        0};
    return runPoolCommand(*this, params, c);
}

// Works on the faction's inflation, which may be negative down to the floor: an index of -85
// changed by -10 would be -95 and is stored as -90.
int32_t TScriptEngine::ChangePriceInc(const plat::TStringList& params) {
    static const TPoolCommand c{
        "=> ChangePriceInc, need to have exactly one parameter: Amount of Price Increase points "
        "given (or substracted) to the current faction",
        "=> ChangePriceInc command, no faction selected",
        "ChangePriceInc",
        "New Price Increase index is",
        [](TFaction& f) { return f.GetInflation(); },
        [](TFaction& f, int32_t v) { f.SetInflation(v); },
        -90};
    return runPoolCommand(*this, params, c);
}

// Errors and reports carry the name ChangeMorale, which is the one to look for in a script log.
// The command sets a floor of 0 and no ceiling.
int32_t TScriptEngine::ChangeFacMorale(const plat::TStringList& params) {
    static const TPoolCommand c{
        "=> ChangeMorale, need to have exactly one parameter: Amount of National Morale points "
        "given (or substracted) to the current faction",
        "=> ChangeMorale command, no faction selected",
        "ChangeMorale",
        "New National Morale is",
        [](TFaction& f) { return f.GetMorale(); },
        [](TFaction& f, int32_t v) { f.SetMorale(v); },
        0};
    return runPoolCommand(*this, params, c);
}

// With one parameter the change is that number. With two it is a percentage of an exposed script
// variable, so the award can follow a value known only while the script runs.
int32_t TScriptEngine::ChgFacEngagementPts(const plat::TStringList& params) {
    int32_t errors = 0;
    if (Settings().rulEngagementPts == 0)
        errors += Fail(
            *this, {"=> ChgFacEngagementPts command, game rule not activated, command ignored"});
    if (params.Count() != 1 && params.Count() != 2)
        errors += Fail(*this, {"=> ChgFacEngagementPts: Wrong number of Parameters. Syntax: "
                               "ChgFacEngagementPts = Value or ChgFacEngagementPts = esvIntVar; "
                               "Modifier in per cent"});
    if (!CurrentFaction)
        errors += Fail(*this, {"=> ChgFacEngagementPts command, no faction selected"});
    if (errors) return errors;
    int32_t change = 0;
    if (params.Count() == 1) {
        change = IntOr(params[0]);
    } else {
        // Checked before the variable is read, so an unknown name ends in an error and not in a
        // change based on it.
        if (!IsExposedVar(params[0]))
            return Fail(
                *this,
                {"=> ChgFacEngagementPts: Parameter not recognized as an exposed var", params[0]});
        const double percentage = IntOr(params[1]);
        // Computed in double so that the fraction reaches RandomRound: a variable of 50 at 25 per
        // cent gives 12.5, which is then turned into a whole number.
        change = RandomRound(static_cast<double>(GetExposedVar(params[0])) * percentage / 100.0);
    }
    TFaction& f = *CurrentFaction;
    // The points stop at 0: a faction with 5 that loses 8 ends with 0.
    f.SetEP(std::max(0, ScriptAdd(f.GetEP(), change)));
    Report({"ChgFacEngagementPts", f.GetName(), "New Nb. of Engagement Points are", f.GetEP()});
    return 0;
}

int32_t TScriptEngine::ChangeSellTransaction(const plat::TStringList& params) {
    return runTradeCommand(*this, params, {"ChangeSellTransaction", "sold", false});
}

int32_t TScriptEngine::ChangeBuyTransaction(const plat::TStringList& params) {
    return runTradeCommand(*this, params, {"ChangeBuyTransaction", "bought", true});
}

// Both member pointers must name the same coefficient, since the runner changes through one and
// reports through the other.
int32_t TScriptEngine::ChangeIntrProd(const plat::TStringList& params) {
    static const TResourceValueCommand c{
        "ChangeIntrProd", "ChangeIntrProd = ResAlias; Coeff<;FAC1><;FAC2> ..",
        " coefficient changed to ", &TFaction::ChangeIntrinsicProdCoeff,
        &TFaction::GetIntrinsicProdCoeff};
    return runResourceValueCommand(*this, params, c);
}

// Shares the runner with ChangeIntrProd, so it too is refused while the economy mode is below 2.
int32_t TScriptEngine::ChangeResDiscovery(const plat::TStringList& params) {
    static const TResourceValueCommand c{
        "ChangeResDiscovery", "ChangeResDiscovery = ResAlias; Perc<;FAC1><;FAC2> ..",
        " % changed to ", &TFaction::ChangeResDiscoveryPerc, &TFaction::GetResDiscoveryPerc};
    return runResourceValueCommand(*this, params, c);
}
