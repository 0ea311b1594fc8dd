/*
 * Turns the attribute texts of a diplomatic option into name-and-level items, answers queries on
 * them, words the option's costs and crisis effects, and fills the list of options from a folder.
 * Loading stores the texts raw; the first query on a text parses it and keeps the result in the
 * definition, and later queries reuse it until the text changes. Names are compared in capitals on
 * both sides, so spelling case does not matter. The list constructor checks the treaty mode first
 * and loads nothing below mode 2.
 */
#include "gamedb/UDiplomacyDef.h"

#include "foundation/OrbProcUtils.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "platform/Text.h"
#include "settings/USettings.h"

namespace {

// The order is a priority: GetMainAttribute returns the first entry the option carries, so one
// with both "*Peace*" and "*Commerce*" reports "*Peace*". Moving an entry changes that answer.
constexpr const char* MainAttributes[] = {
    "*Peace*", "*War*",    "*Military*", "*Commerce*", "*State*",
    "*CB*",    "*Supply*", "*Passage*",  "*Loan*",     "*InvestmentRight*"};

// "name [level]" of a query: the name in capitals and the level asked
// (1 without one, 0 when it is not a number).
TDiplomacyDef::TAttribItem parseItem(const std::string& text) {
    // Level starts at 1 from the struct, so a text without a blank keeps it. "*dow* 2" gives
    // "*DOW*" with level 2, "*dow*" gives level 1 and "*dow* x" gives level 0.
    TDiplomacyDef::TAttribItem item;
    const std::string t = plat::trim(text);
    const size_t blank = t.find(' ');
    // Without a blank, find gives npos and substr takes the whole text as the name.
    item.Name = plat::asciiUpper(t.substr(0, blank));
    if (blank != std::string::npos) {
        int32_t level = 0;
        // The rest is trimmed again, so several blanks between name and level do no harm.
        item.Level = StrToIntChecked(plat::trim(t.substr(blank + 1)), level, 0) ? level : 0;
    }
    return item;
}

}  // namespace

// Splits at "|" and keeps the order written, which the index-based getters depend on. "*War*|
// |*Loan* 5" yields two items, "*WAR*" level 1 and "*LOAN*" level 5.
std::vector<TDiplomacyDef::TAttribItem> TDiplomacyDef::ParseAttribList(const std::string& text) {
    std::vector<TAttribItem> items;
    if (text.empty()) return items;
    for (std::string_view piece : SplitFieldsEach(text, '|')) {
        TAttribItem item = parseItem(std::string(piece));
        // Blank pieces are dropped here and take no index; GetSubProposal has to skip the same
        // pieces when it counts.
        if (!item.Name.empty()) items.push_back(std::move(item));
    }
    return items;
}

// Parses again when the text differs from the one last parsed, so assigning a new value to the
// public text field needs no extra call. The four lists have their own source, items and flag,
// which must be passed together. The returned reference points into the definition, and a query
// after a text change replaces its contents. As const methods write here, queries on one
// definition from several threads need outside locking.
const std::vector<TDiplomacyDef::TAttribItem>& TDiplomacyDef::cached(
    const std::string& text, std::string& source, std::vector<TAttribItem>& items,
    bool& parsed) const {
    if (!parsed || source != text) {
        items = ParseAttribList(text);
        source = text;
        parsed = true;
    }
    return items;
}

const std::vector<TDiplomacyDef::TAttribItem>& TDiplomacyDef::attribs() const {
    return cached(Attributes, attribSource_, attribItems_, attribParsed_);
}

const std::vector<TDiplomacyDef::TAttribItem>& TDiplomacyDef::subProposals() const {
    return cached(SubProposals, subSource_, subItems_, subParsed_);
}

// Parses the question on each call; a caller asking the same thing of many definitions can parse
// it once and use the other overload.
bool TDiplomacyDef::HasAttribute(const std::string& nameAndLevel) const {
    return HasAttribute(parseItem(nameAndLevel));
}

// Goes on after an item whose level is too low, so a later duplicate can still match: "*DOW*
// 1|*DOW* 3" satisfies "*DOW* 2". An item with level 0 fails a question without a level, since
// that asks for 1.
bool TDiplomacyDef::HasAttribute(const TAttribItem& asked) const {
    for (const TAttribItem& item : attribs())
        if (item.Name == asked.Name && item.Level >= asked.Level) return true;
    return false;
}

// Stops at the first item of that name, whatever its level, so "*DOW* 1|*DOW* 3" gives 1. The
// argument must be a bare name: a level in it would become part of the compared text.
int32_t TDiplomacyDef::GetAttributeLevel(const std::string& name) const {
    const std::string wanted = plat::asciiUpper(plat::trim(name));
    for (const TAttribItem& item : attribs())
        if (item.Name == wanted) return item.Level;
    return 0;
}

// One match is enough, and an empty list gives false. The asked list is parsed on each call, while
// the option's own attributes come from the cache.
bool TDiplomacyDef::HasAnyAttribute(const std::string& list) const {
    for (const TAttribItem& asked : ParseAttribList(list))
        for (const TAttribItem& item : attribs())
            if (item.Name == asked.Name && item.Level >= asked.Level) return true;
    return false;
}

// Returns the spelling of the table, not the capitals of the parsed items. The entries carry no
// level, so the option's item needs level 1 or more.
std::string TDiplomacyDef::GetMainAttribute() const {
    for (const char* a : MainAttributes)
        if (HasAttribute(a)) return a;
    return {};
}

int32_t TDiplomacyDef::GetSubProposalCount() const {
    return static_cast<int32_t>(subProposals().size());
}

// Goes back to the raw text because a parsed item holds the value as a number and would lose
// wording that is not numeric.
std::string TDiplomacyDef::GetSubProposal(int32_t index) const {
    const auto& items = subProposals();
    if (index < 0 || index >= static_cast<int32_t>(items.size())) return {};
    const TAttribItem& item = items[static_cast<size_t>(index)];
    // The item as written, in capitals: the name and its value.
    std::string text = item.Name;
    const std::vector<std::string_view> raw = SplitFieldsEach(SubProposals, '|');
    // Counts non-blank pieces from 0 to stay in step with the parsed list: in "*AskLoan*
    // 500||*GiveClaim*" index 1 is "*GIVECLAIM*", not the blank piece.
    int32_t seen = -1;
    for (std::string_view piece : raw) {
        if (plat::trim(piece).empty()) continue;
        if (++seen == index) return plat::asciiUpper(plat::trim(piece));
    }
    return text;
}

bool TDiplomacyDef::HasSubProposal(const std::string& term) const {
    return IndexOfSubProposal(term) >= 0;
}

// Compares with the name alone, so the term must come without a value: "*askloan*" finds
// "*AskLoan* 500", but "*askloan* 500" does not. Among duplicates the first index is returned.
int32_t TDiplomacyDef::IndexOfSubProposal(const std::string& term) const {
    const std::string wanted = plat::asciiUpper(plat::trim(term));
    const auto& items = subProposals();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Name == wanted) return static_cast<int32_t>(i);
    return -1;
}

// The ask and give forms of a term share one text key. Matching uses the name without its value,
// so "*ASKLOAN* 500" still gives "strProposalLoan". An unlisted term comes back as its own text in
// capitals, value included, so the result is not necessarily a key.
std::string TDiplomacyDef::GetSubProposalTextKey(int32_t index) const {
    const auto& items = subProposals();
    if (index < 0 || index >= static_cast<int32_t>(items.size())) return {};
    const std::string& n = items[static_cast<size_t>(index)].Name;
    if (n == "*ASKREPARATIONS*" || n == "*GIVEREPARATIONS*") return "strProposalReparations";
    if (n == "*ASKCLAIM*" || n == "*GIVECLAIM*") return "strProposalClaimed";
    if (n == "*ASKCOLONY*" || n == "*GIVECOLONY*") return "strProposalColony";
    if (n == "*ASKTODEMOBILIZE*" || n == "*SELFDEMOBILIZE*") return "strProposalDemobilize";
    if (n == "*ASKFREENATION*" || n == "*GIVEFREENATION*") return "strProposalLiberate";
    if (n == "*ASKLOAN*") return "strProposalLoan";
    if (n == "*COMMERCE*") return "strProposalComAgree";
    return GetSubProposal(index);
}

// The item at index, or none outside the list.
const TDiplomacyDef::TAttribItem* TDiplomacyDef::itemAt(const std::vector<TAttribItem>& items,
                                                        int32_t index) {
    // The pointer leads into the cached vector and must not be held across a change of the source
    // text.
    return index >= 0 && index < static_cast<int32_t>(items.size())
               ? &items[static_cast<size_t>(index)]
               : nullptr;
}

int32_t TDiplomacyDef::GetMustHaveCount() const {
    return static_cast<int32_t>(
        cached(MustHaveAttribs, mustSource_, mustItems_, mustParsed_).size());
}
std::string TDiplomacyDef::GetMustHaveName(int32_t index) const {
    const TAttribItem* item =
        itemAt(cached(MustHaveAttribs, mustSource_, mustItems_, mustParsed_), index);
    return item ? item->Name : std::string();
}
int32_t TDiplomacyDef::GetMustHaveLevel(int32_t index) const {
    const TAttribItem* item =
        itemAt(cached(MustHaveAttribs, mustSource_, mustItems_, mustParsed_), index);
    return item ? item->Level : 0;
}
int32_t TDiplomacyDef::GetMustNotHaveCount() const {
    return static_cast<int32_t>(
        cached(MustNotHaveAttribs, mustNotSource_, mustNotItems_, mustNotParsed_).size());
}
std::string TDiplomacyDef::GetMustNotHaveName(int32_t index) const {
    const TAttribItem* item =
        itemAt(cached(MustNotHaveAttribs, mustNotSource_, mustNotItems_, mustNotParsed_), index);
    return item ? item->Name : std::string();
}
int32_t TDiplomacyDef::GetMustNotHaveLevel(int32_t index) const {
    const TAttribItem* item =
        itemAt(cached(MustNotHaveAttribs, mustNotSource_, mustNotItems_, mustNotParsed_), index);
    return item ? item->Level : 0;
}

// Victory points pay the prestige cost. Having exactly the cost is enough: with costs of 5 and 1,
// holdings of 5 and 1 pass, while 9 and 0 fail.
bool TDiplomacyDef::CanAfford(int32_t victoryPoints, int32_t diplomats) const {
    return victoryPoints >= PrestigeCost && diplomats >= DiplomatCost;
}

std::string TDiplomacyDef::GetCostText() const {
    // Two zero costs end the text here, so a free option never shows the success formula.
    if (DiplomatCost == 0 && PrestigeCost == 0) return Localize("strDiploCostIsFree");
    std::string text;
    auto add = [&text](const char* key, std::vector<std::string> values) {
        text += ReplaceMarkers(Localize(key), values);
    };
    if (DiplomatCost == 1)
        add("strDiploCostOneDiplomat", {std::to_string(DiplomatCost)});
    else if (DiplomatCost > 1)
        add("strDiploCostSeveralDiplomats", {std::to_string(DiplomatCost)});
    if (PrestigeCost > 0) add("strDiploCostPrestige", {std::to_string(PrestigeCost)});
    // The formula appears when all three values are below 100; one value left at its loading
    // default of 100 suppresses it.
    if (SuccessImperialism < 100 && SuccessDiplomacy < 100 && SuccessAdministration < 100)
        add("strDiploCostSuccessFormula",
            {std::to_string(SuccessImperialism), std::to_string(SuccessDiplomacy),
             std::to_string(SuccessAdministration)});
    return text;
}

std::string TDiplomacyDef::GetCrisisMoveText() const {
    std::string text;
    // Phrases are joined without a separator, so spacing or line breaks have to come from the
    // localized texts.
    auto add = [&text](const char* key, int32_t value) {
        text += ReplaceMarkers(Localize(key), {std::to_string(value)});
    };
    if (CrisisControl != 0) add("strCrisisCCR", CrisisControl);
    if (CrisisControlOth != 0) add("strCrisisCCROther", CrisisControlOth);
    if (CrisisIntensity != 0) add("strCrisisCI", CrisisIntensity);
    // Gain and loss have separate texts, so the loss receives the amount without its sign: -5
    // shows the loss text with 5. Zero adds nothing.
    if (CrisisDominance > 0) add("strCrisisDominanceGain", CrisisDominance);
    if (CrisisDominance < 0) add("strCrisisDominanceLoss", -CrisisDominance);
    if (CrisisPrestige > 0) add("strCrisisPrestigeAdd", CrisisPrestige);
    if (CrisisPrestige < 0) add("strCrisisPrestigeSyphon", -CrisisPrestige);
    if (CrisisPrestigeOth > 0) add("strCrisisPrestigeAddOther", CrisisPrestigeOth);
    if (CrisisJustCause > 0) add("strCrisisJCGain", CrisisJustCause);
    if (CrisisJustCause < 0) add("strCrisisJCLoss", -CrisisJustCause);
    if (CrisisJustCauseProt > 0) add("strCrisisJCShield", CrisisJustCauseProt);
    if (CrisisDominanceProt > 0) add("strCrisisDomShield", CrisisDominanceProt);
    if (CrisisInstantOOC > 0) add("strCrisisOOC", CrisisInstantOOC);
    // The row order is the order of display, and a new switch needs a row here to be shown.
    const std::pair<bool, const char*> switches[] = {
        {CrisisJCifDom, "strCrisisJCIfDom"},
        {CrisisDomifJC, "strCrisisDomIfJC"},
        {CrisisDOWOnOOC, "strCrisisDOWonOOC"},
        {CrisisBreakMilitary, "strCrisisBreakMilitary"},
        {CrisisBreakCommercial, "strCrisisBreakCommerce"},
        {CrisisMustHaveTroops, "strCrisisManoeuver"},
        {CrisisMustHaveShips, "strCrisisNavalManoeuver"},
        {CrisisMobilize, "strCrisisPartialMobilize"},
    };
    for (const auto& [on, key] : switches)
        if (on) text += Localize(key);
    return text;
}

// ---------------------------------------------------------------------------

TDiplomacyDefList::TDiplomacyDefList(TGameSim* owner, const std::string& folder) : TDefList(Rules) {
    // Leaving here keeps Owner null and Label empty as well as the list. The settings must hold
    // the mode before the list is constructed, as it is tested just this once.
    if (Settings().rulDiplomacyMode < 2) return;
    Owner = owner;
    Label = "Diplomatic Options Definitions";
    LoadFromFile(folder);
}

void TDiplomacyDefList::LoadFromFile(const std::string& folder) {
    // Runs for one definition file at a time. The defaults given for absent keys repeat the member
    // initialisers in the class, so change both together.
    LoadFolder(folder, [](TDiplomacyDef& d, const TDefFile& f) {
        d.Kind = f.IntRequired("Kind", 0);
        d.Unilateral = f.Flag("Unilateral");
        d.Bidirectional = f.Flag("Bidirectional");
        d.Reciprocal = f.Flag("Reciprocal");
        d.HasMargin = f.Flag("HasMargin");
        d.Name = f.Text("Name");
        // A short name is logged, but the option is still read to the end and accepted.
        if (d.Name.size() < 3)
            AddToLog({"TDiplomacyDefList.LoadFromFile",
                      "Incorrect entry for database object (Name): Length < 3", f.Path()},
                     DefCheckSeverity(), loPadFirst, MainChannel);
        d.ShortName = f.Text("ShortName");
        d.Text = f.Text("Text");
        d.ImageSmall = f.Text("ImageSmall");
        d.ImageMedium = f.Text("ImageMedium");
        d.ImageLarge = f.Text("ImageLarge");
        d.MinImperialism = f.Int("MinImperialism", 0);
        d.MinDiplomacy = f.Int("MinDiplomacy", 0);
        d.MinAdministration = f.Int("MinAdministration", 0);
        d.MinRelSecure = f.Int("MinRelSecure", -100);
        d.MinRelMaintainStart = f.Int("MinRelMaintainStart", 0);
        d.MinRelMaintainDec = f.Int("MinRelMaintainDec", 0);
        d.MustBeThisFacTag = f.Text("MustBeThisFacTag");
        d.MustNotBeThisFacTag = f.Text("MustNotBeThisFacTag");
        d.PrestigeCost = f.Int("PrestigeCost", 0);
        d.DiplomatCost = f.Int("DiplomatCost", 0);
        d.PrestigePercCostEnd = f.Int("PrestigePercCostEnd", 0);
        d.PrestigeChgSuccess = f.Int("PrestigeChgSuccess", 0);
        d.SuccessImperialism = f.Int("SuccessImperialism", 100);
        d.SuccessDiplomacy = f.Int("SuccessDiplomacy", 100);
        d.SuccessAdministration = f.Int("SuccessAdministration", 100);
        d.MessageSelfSucceed = f.Text("MessageSelfSucceed");
        d.MessageSelfFail = f.Text("MessageSelfFail");
        d.MessageOtherSucceed = f.Text("MessageOtherSucceed");
        d.MessageOtherFail = f.Text("MessageOtherFail");
        d.IsAbortedBy = f.Int("IsAbortedBy", -1);
        d.DIDuration = f.Int("DIDuration", 0);
        d.MinWarscore = f.Int("MinWarscore", -1000);
        d.MaxWarscore = f.Int("MaxWarscore", 1000);
        d.SubProposals = f.Text("SubProposals");
        d.Attributes = f.Text("Attributes");
        d.MustHaveAttribs = f.Text("MustHaveAttribs");
        d.MustNotHaveAttribs = f.Text("MustNotHaveAttribs");
        d.AddByAttribs = f.Text("AddByAttribs");
        d.RemByAttribs = f.Text("RemByAttribs");
        d.RelChangeInitial = f.Int("RelChangeInitial", 0);
        d.RelChangeRecurring = f.Int("RelChangeRecurring", 0);
        d.SortID = f.Int("SortID", 0);
        d.CrisisType = f.Int("CrisisType", 0);
        d.CrisisControl = f.Int("CrisisControl", 0);
        d.CrisisControlOth = f.Int("CrisisControlOth", 0);
        d.CrisisIntensity = f.Int("CrisisIntensity", 0);
        d.CrisisDominance = f.Int("CrisisDominance", 0);
        d.CrisisPrestige = f.Int("CrisisPrestige", 0);
        d.CrisisPrestigeOth = f.Int("CrisisPrestigeOth", 0);
        d.CrisisJustCause = f.Int("CrisisJustCause", 0);
        d.CrisisJustCauseProt = f.Int("CrisisJustCauseProt", 0);
        d.CrisisDominanceProt = f.Int("CrisisDominanceProt", 0);
        d.CrisisInstantOOC = f.Int("CrisisInstantOOC", 0);
        d.Crisis3PSide = f.Int("Crisis3PSide", -2);
        d.CrisisRelChange = f.Int("CrisisRelChange", 0);
        d.CrisisRelChangeAll = f.Int("CrisisRelChangeAll", 0);
        d.CrisisJCifDom = f.Flag("CrisisJCifDom");
        d.CrisisDomifJC = f.Flag("CrisisDomifJC");
        d.CrisisDOWOnOOC = f.Flag("CrisisDOWOnOOC");
        d.CrisisBreakMilitary = f.Flag("CrisisBreakMilitary");
        d.CrisisBreakCommercial = f.Flag("CrisisBreakCommercial");
        d.CrisisMustHaveTroops = f.Flag("CrisisMustHaveTroops");
        d.CrisisMustHaveShips = f.Flag("CrisisMustHaveShips");
        d.CrisisMobilize = f.Flag("CrisisMobilize");
        d.AIAcceptMod = f.Int("AIAcceptMod", 0);
        d.AIProposeMod = f.Int("AIProposeMod", 0);
        d.AIRange = f.Int("AIRange", 0);
        d.ScriptFileName = f.Text("ScriptFileName");
        d.ScriptName = f.Text("ScriptName");
        d.ScriptFileNameR = f.Text("ScriptFileNameR");
        d.ScriptNameR = f.Text("ScriptNameR");
        return true;
    });
}

// List order decides between several carriers, and an option whose level is too low is passed
// over. The list keeps ownership of the result.
const TDiplomacyDef* TDiplomacyDefList::GetByAttribute(const std::string& nameAndLevel) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (At(i)->HasAttribute(nameAndLevel)) return At(i);
    return nullptr;
}
