// The script language's vocabulary and the dispatcher: one table of
// keywords in the dispatcher's order, each with the block it runs in and
// its handler, and one hash index from the upper-cased name to its row.
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Global.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"

namespace {

using B = TKeywordBlock;
using P = plat::TStringList;
using R = TKeywordRow;

// The adapters from here on give engine members the one shape a row can hold: engine, parameters,
// row. They keep no state, so all they need comes from the engine handed in, and the result of the
// member goes back unchanged through callRow to dispatchRow. The row stays unnamed in them because
// only hCreate reads it.
int32_t hStartEvent(TScriptEngine& e, const P& p, const R&) {
    return e.StartEvent(p);
}
// Like StartEvent, this keyword stands in an Any row, so it is reached before dispatchRow looks at
// CurrentEvent or the flags. An event whose conditions failed can therefore still be closed and
// the next one opened.
int32_t hEndEvent(TScriptEngine& e, const P& p, const R&) {
    return e.EndEvent(p);
}
// The keyword takes no parameters, so text after it is split by dispatchRow and then ignored here.
// Its Event row lets it run whenever an event is open, whatever ConditionsFlag holds.
int32_t hConditions(TScriptEngine& e, const P&, const R&) {
    return e.Conditions();
}
// The one keyword of the ActionsLine block. dispatchRow lets it through when an event is open and
// ConditionsFlag is not 1, so a flag of 1 keeps the actions part from being opened.
int32_t hActions(TScriptEngine& e, const P&, const R&) {
    return e.Actions();
}
// Clears the unit alone: the current group, faction, element and selected region keep their
// values, so a later SelectUnit still searches the same group.
int32_t hResetSelUnit(TScriptEngine& e, const P&, const R&) {
    e.CurrentUnit = nullptr;
    return 0;
}
// The registry keywords down to hRegEvalNum all stand in Any rows: they run outside events too,
// and inside one even after its conditions failed. callRow treats them as changing no force, so
// the unique index and the cached conditions stay in place.
int32_t hRegActivate(TScriptEngine& e, const P& p, const R&) {
    return e.RegActivate(p);
}
int32_t hRegDeActivate(TScriptEngine& e, const P& p, const R&) {
    return e.RegDeActivate(p);
}
int32_t hRegInit(TScriptEngine& e, const P& p, const R&) {
    return e.RegInit(p);
}
int32_t hRegSum(TScriptEngine& e, const P& p, const R&) {
    return e.RegSum(p);
}
int32_t hRegRem(TScriptEngine& e, const P& p, const R&) {
    return e.RegRem(p);
}
int32_t hRegSumNum(TScriptEngine& e, const P& p, const R&) {
    return e.RegSumNum(p);
}
// RegEval and RegEvalNum share one engine member; the flag passed here is all that separates them.
int32_t hRegEval(TScriptEngine& e, const P& p, const R&) {
    return e.RegEval(p, false);
}
int32_t hRegEvalNum(TScriptEngine& e, const P& p, const R&) {
    return e.RegEval(p, true);
}
// From here down to hEvalRgnWeather the adapters serve Conditions rows. dispatchRow calls them
// only while InConditions is set and ConditionsFlag is not 1, so once the flag is 1 the remaining
// conditions of the event are not evaluated. Moving such a row to another block would also affect
// callRow, which keeps the index of unique units for Conditions rows without further tests.
int32_t hFixedDate(TScriptEngine& e, const P& p, const R&) {
    return e.FixedDate(p);
}
int32_t hMinDate(TScriptEngine& e, const P& p, const R&) {
    return e.MinDate(p);
}
int32_t hMaxDate(TScriptEngine& e, const P& p, const R&) {
    return e.MaxDate(p);
}
int32_t hProbability(TScriptEngine& e, const P& p, const R&) {
    return e.Probability(p);
}
int32_t hTurnIndex(TScriptEngine& e, const P& p, const R&) {
    return e.TurnIndex(p);
}
int32_t hCheckAILevel(TScriptEngine& e, const P& p, const R&) {
    return e.CheckAILevel(p);
}
int32_t hCheckIsPlayer(TScriptEngine& e, const P& p, const R&) {
    return e.CheckIsPlayer(p);
}
// Reaches EvalBlockadePerc, not a member of the keyword's own name; EvalBlockaded is a separate
// keyword with its own member. The index compares whole names, so the shared beginning causes no
// mix-up.
int32_t hEvalBlockade(TScriptEngine& e, const P& p, const R&) {
    return e.EvalBlockadePerc(p);
}
int32_t hEvalLoyalty(TScriptEngine& e, const P& p, const R&) {
    return e.EvalLoyalty(p);
}
int32_t hEvalControl(TScriptEngine& e, const P& p, const R&) {
    return e.EvalControl(p);
}
int32_t hEvalMilitancy(TScriptEngine& e, const P& p, const R&) {
    return e.EvalMilitancy(p);
}
int32_t hEvalContentment(TScriptEngine& e, const P& p, const R&) {
    return e.EvalContentment(p);
}
int32_t hEvalEducation(TScriptEngine& e, const P& p, const R&) {
    return e.EvalEducation(p);
}
int32_t hEvalTransportLvl(TScriptEngine& e, const P& p, const R&) {
    return e.EvalTransportLvl(p);
}
int32_t hEvalMorale(TScriptEngine& e, const P& p, const R&) {
    return e.EvalMorale(p);
}
int32_t hEvalMoney(TScriptEngine& e, const P& p, const R&) {
    return e.EvalMoney(p);
}
int32_t hEvalConscript(TScriptEngine& e, const P& p, const R&) {
    return e.EvalConscript(p);
}
int32_t hEvalWSU(TScriptEngine& e, const P& p, const R&) {
    return e.EvalWSU(p);
}
int32_t hEvalVP(TScriptEngine& e, const P& p, const R&) {
    return e.EvalVP(p);
}
int32_t hEvalEngagementPts(TScriptEngine& e, const P& p, const R&) {
    return e.EvalEngagementPts(p);
}
int32_t hEvalResource(TScriptEngine& e, const P& p, const R&) {
    return e.EvalResource(p);
}
int32_t hEvalForeignEntry(TScriptEngine& e, const P& p, const R&) {
    return e.EvalForeignEntry(p);
}
int32_t hEvalBattles(TScriptEngine& e, const P& p, const R&) {
    return e.EvalBattles(p);
}
// Not to be confused with SubUnitCount, whose row runs another member and stands in the Any block,
// so that one works outside the conditions as well.
int32_t hEvalSubUnitCount(TScriptEngine& e, const P& p, const R&) {
    return e.EvalSubUnitCount(p);
}
int32_t hEvalRgnWeather(TScriptEngine& e, const P& p, const R&) {
    return e.EvalRgnWeather(p);
}
// The row is of the Any block, so a faction can be selected before an event or a part of one is
// open. Much depends on it: SelectGroups, SelectUnitInArea, SelectSubUnits and SelMostNumGroup
// fail at once without CurrentFaction.
int32_t hSelectFaction(TScriptEngine& e, const P& p, const R&) {
    return e.SelectFaction(p);
}
// Its ConditionsActions row lets the same keyword pick a region both while conditions are tested
// and while actions run; a Conditions or Actions row would be ignored in the other part.
int32_t hSelectRegion(TScriptEngine& e, const P& p, const R&) {
    return e.SelectRegion(p);
}
// A handler that is one engine member taking the parameters.
template <int32_t (TScriptEngine::*Member)(const P&)>
int32_t hAct(TScriptEngine& e, const P& p, const R&) {
    // The member is a template argument, so each member gets a plain function of its own, and the
    // address of that function identifies the member. callRow relies on this: comparing
    // row.Handler with the hAct of SelUnqUnit recognises that keyword under both its spellings.
    return (e.*Member)(p);
}

// The creation keywords: the row carries the object's tag.
int32_t hCreate(TScriptEngine& e, const P& p, const R& row) {
    // One engine member serves all creation keywords; the tag from the row, such as "{Group}" or
    // "{Pop}", tells it which object is meant. CreateUnit and CustomUnit carry the same "{Unit}"
    // and differ only in the row's CustomUnit field.
    return e.CreateObject(row.ObjectKind, row.CustomUnit, p);
}

int32_t hSelectRegInArea(TScriptEngine& e, const P& p, const R&) {
    // Both flags are fixed to false for the two keywords that use this handler, SelectRegInArea
    // and its other spelling SelRegFromArea. The member takes more than the parameters, which is
    // why hAct cannot serve here.
    return e.SelectRegInArea(p, false, false);
}

// Accepted by the language and carried out by nothing.
constexpr const char* SilentKeywords[] = {"AddDIToAllFac",   "ChgDevelopment", "DescEvent",
                                          "EvalDIAttribute", "EvalDiploItem",  "GenName",
                                          "ObjectUID"};

// The upper-cased names in an open-addressed table of a power-of-two size
// at least four times their count, hashed and compared without regard to
// ASCII case: every line of every run looks its keyword up, as written,
// with no copy, and a probe ends after a slot or two.
class KeywordTable {
public:
    // Takes the smallest power of two that is at least 16 and at least four times the names: 100
    // names ask for 400 slots and get 512, with a mask of 511. The power of two is what lets "&
    // mask_" stand for a remainder; with another size some slots could not be reached.
    explicit KeywordTable(size_t names) {
        size_t size = 16;
        while (size < names * 4) size *= 2;
        slots_.resize(size);
        mask_ = size - 1;
    }
    // The first row given a name keeps it; a name past the count the table
    // was made for is not kept.
    void Add(std::string_view name, int32_t row) {
        // At most a quarter of the slots is ever filled, so the probe loops in Add and Find always
        // meet an empty slot and end; for an absent name they have no other stop. With 16 slots
        // the fourth name still fits, as 4 * 4 is not above 16, and the fifth is turned away.
        if ((count_ + 1) * 4 > slots_.size()) return;
        // Linear probing: a slot taken by another name sends the search to the next one, and the
        // mask wraps the last slot round to the first, as 511 + 1 gives 0 in a table of 512.
        for (size_t i = hash(name);; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (!slot.Used) {
                // The name is stored as an upper-cased copy, so the table does not depend on the
                // caller's text living on.
                slot = {plat::asciiUpper(name), row, true};
                ++count_;
                return;
            }
            // Because the first row wins, a second row with a name already in the table could not
            // be reached by that name; it would only show up once more in the list of names.
            if (same(slot, name)) return;
        }
    }
    // The row of the name; -2 when it names none.
    int32_t Find(std::string_view name) const {
        for (size_t i = hash(name);; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            // Find follows the same path as Add from the same start, so a stored name is met
            // before the first empty slot. That holds only while nothing is removed: emptying a
            // slot in the middle of a run would hide the names stored behind it.
            if (!slot.Used) return -2;
            if (same(slot, name)) return slot.Row;
        }
    }

private:
    // Used is needed to mark a filled slot, because the row number cannot do it: 0 is the first
    // keyword's row and -1 is taken by the silent names.
    struct Slot {
        std::string Name;
        int32_t Row = 0;
        bool Used = false;
    };
    // An FNV-1a hash over the upper-cased characters. Raising the case before mixing is required:
    // same ignores case, and two spellings it holds equal must start at the same slot, or Find
    // would miss the name. The multiplication wraps in 32 bits, which is well defined for unsigned
    // integers. The cast to unsigned char keeps characters above 127 from being sign-extended into
    // the upper bits.
    size_t hash(std::string_view s) const {
        uint32_t h = 2166136261u;
        for (const char c : s) {
            h ^= static_cast<unsigned char>(plat::asciiUpperChar(c));
            h *= 16777619u;
        }
        // The mask keeps the low bits of the hash, so the result is a valid slot number for any
        // input; an empty name simply takes its slot from the starting value.
        return h & mask_;
    }
    static bool same(const Slot& slot, std::string_view name) {
        return plat::sameText(slot.Name, name);
    }
    // Sized once in the constructor and not resized afterwards, since the place of each name
    // depends on mask_. Growing the table would mean placing all names again.
    std::vector<Slot> slots_;
    size_t mask_ = 0, count_ = 0;
};

// byName tells which row a keyword has; names lists the keywords in table order with the silent
// ones at the end. The views point to the static rows and to the literals of SilentKeywords, which
// last until the program ends, so the list needs no copies of the text.
struct KeywordIndex {
    // Name -> row, -1 for the silent names.
    KeywordTable byName;
    std::vector<std::string_view> names;
};

// Built on the first call and shared by the later ones; the language guarantees that a local
// static is initialised once even if several threads arrive together. After that the index is only
// read.
const KeywordIndex& keywordIndex() {
    static const KeywordIndex index = [] {
        const std::vector<R>& rows = KeywordRows();
        // The table is sized for the rows plus the silent names, so the limit in Add turns none of
        // them away. Names added from a further source would have to be counted here too.
        KeywordIndex k{KeywordTable(rows.size() + std::size(SilentKeywords)), {}};
        for (size_t i = 0; i < rows.size(); ++i) {
            // The value stored is the row's position in KeywordRows, which dispatchRow later uses
            // as a subscript.
            k.byName.Add(rows[i].Name, static_cast<int32_t>(i));
            k.names.emplace_back(rows[i].Name);
        }
        for (const char* n : SilentKeywords) {
            // Silent names get -1: IsKnownKeyword accepts them, since only -2 means unknown, while
            // dispatchRow finds no row for a negative index and runs no handler.
            k.byName.Add(n, -1);
            k.names.emplace_back(n);
        }
        return k;
    }();
    return index;
}

}  // namespace

// The single source for what a keyword does: its name, the block that decides when dispatchRow
// runs it, and its handler, with a tag and a flag for the creation keywords. Several names may
// share a handler, as SetName, ShortName and Text do. A keyword added here enters the index and
// the list of names by itself. A row's position is its identity in the index, so the vector must
// not change once built; reordering the source is possible, because keywordIndex takes the
// positions from the table itself.
const std::vector<TKeywordRow>& KeywordRows() {
    // clang-format off
    static const std::vector<TKeywordRow> rows = {
        {"ScenName", B::Any, hAct<&TScriptEngine::ScenName>},
        {"ScenDispName", B::Any, hAct<&TScriptEngine::ScenDispName>},
        {"StartEvent", B::Any, hStartEvent},
        {"EndEvent", B::Any, hEndEvent},
        {"SelectFaction", B::Any, hSelectFaction},
        {"CountCtrlAreas", B::Any, hAct<&TScriptEngine::CountCtrlAreas>},
        {"CountVP", B::Any, hAct<&TScriptEngine::CountVP>},
        {"PickUnit", B::Any, hAct<&TScriptEngine::PickUnit>},
        {"MsgNeedRegion", B::Any, hAct<&TScriptEngine::MsgNeedRegion>},
        {"SubUnitCount", B::Any, hAct<&TScriptEngine::SubUnitCount>},
        {"RegActivate", B::Any, hRegActivate},
        {"RegDeActivate", B::Any, hRegDeActivate},
        {"RegInit", B::Any, hRegInit},
        {"RegSum", B::Any, hRegSum},
        {"RegRem", B::Any, hRegRem},
        {"RegSumNum", B::Any, hRegSumNum},
        {"RegEval", B::Any, hRegEval},
        {"RegEvalNum", B::Any, hRegEvalNum},
        {"ResetSelUnit", B::Event, hResetSelUnit},
        {"Conditions", B::Event, hConditions},
        {"FixedDate", B::Conditions, hFixedDate},
        {"MinDate", B::Conditions, hMinDate},
        {"MaxDate", B::Conditions, hMaxDate},
        {"Probability", B::Conditions, hProbability},
        {"CheckAILevel", B::Conditions, hCheckAILevel},
        {"CheckIsPlayer", B::Conditions, hCheckIsPlayer},
        {"EvalEvent", B::Conditions, hAct<&TScriptEngine::EvalEvent>},
        {"CountUnits", B::Conditions, hAct<&TScriptEngine::CountUnits>},
        {"CountUnitDef", B::Conditions, hAct<&TScriptEngine::CountUnitDef>},
        {"EvalUnqUnit", B::Conditions, hAct<&TScriptEngine::EvalUnqUnit>},
        {"EvalRgnOwned", B::Conditions, hAct<&TScriptEngine::EvalRgnOwned>},
        {"NotEnemy", B::Conditions, hAct<&TScriptEngine::NotEnemy>},
        {"EvalRgnVP", B::Conditions, hAct<&TScriptEngine::EvalRgnVP>},
        {"EvalRgnObj", B::Conditions, hAct<&TScriptEngine::EvalRgnObj>},
        {"EvalRgnStruc", B::Conditions, hAct<&TScriptEngine::EvalRgnStruc>},
        {"TurnIndex", B::Conditions, hTurnIndex},
        {"EvalBlockade", B::Conditions, hEvalBlockade},
        {"EvalLoyalty", B::Conditions, hEvalLoyalty},
        {"EvalControl", B::Conditions, hEvalControl},
        {"EvalTransportLvl", B::Conditions, hEvalTransportLvl},
        {"EvalMorale", B::Conditions, hEvalMorale},
        {"EvalVP", B::Conditions, hEvalVP},
        {"EvalConscript", B::Conditions, hEvalConscript},
        {"EvalRgnWeather", B::Conditions, hEvalRgnWeather},
        {"EvalSubUnitCount", B::Conditions, hEvalSubUnitCount},
        {"EvalMoney", B::Conditions, hEvalMoney},
        {"EvalWSU", B::Conditions, hEvalWSU},
        {"EvalForeignEntry", B::Conditions, hEvalForeignEntry},
        {"EvalFactionSel", B::Conditions, hAct<&TScriptEngine::EvalFactionSel>},
        {"EvalGroupSel", B::Conditions, hAct<&TScriptEngine::EvalGroupSel>},
        {"EvalUnitSel", B::Conditions, hAct<&TScriptEngine::EvalUnitSel>},
        {"EvalSubUnitSel", B::Conditions, hAct<&TScriptEngine::EvalSubUnitSel>},
        {"EvalRegionSel", B::Conditions, hAct<&TScriptEngine::EvalRegionSel>},
        {"ActorEnabled", B::Conditions, hAct<&TScriptEngine::ActorEnabled>},
        {"ActorDisabled", B::Conditions, hAct<&TScriptEngine::ActorDisabled>},
        {"ActorUnderUse", B::Conditions, hAct<&TScriptEngine::ActorUnderUse>},
        {"CheckOption", B::Conditions, hAct<&TScriptEngine::CheckOption>},
        {"CanPayOption", B::Conditions, hAct<&TScriptEngine::CanPayOption>},
        {"EvalReplacement", B::Conditions, hAct<&TScriptEngine::EvalReplacement>},
        {"EvalEngagementPts", B::Conditions, hEvalEngagementPts},
        {"EvalBattles", B::Conditions, hEvalBattles},
        {"EvalResource", B::Conditions, hEvalResource},
        {"EvalTechKnown", B::Conditions, hAct<&TScriptEngine::EvalTechKnown>},
        {"FacModifierExists", B::Conditions, hAct<&TScriptEngine::FacModifierExists>},
        {"EvalFacAttribute", B::Conditions, hAct<&TScriptEngine::EvalFacAttribute>},
        {"EvalIsAtWarWith", B::Conditions, hAct<&TScriptEngine::EvalIsAtWarWith>},
        {"EvalIsAtPeaceWith", B::Conditions, hAct<&TScriptEngine::EvalIsAtPeaceWith>},
        {"EvalHasThisTreatyAttrib", B::Conditions, hAct<&TScriptEngine::EvalHasThisTreatyAttrib>},
        {"IsObsoleteModelGen", B::Conditions, hAct<&TScriptEngine::IsObsoleteModelGen>},
        {"IsObsoleteStrucGen", B::Conditions, hAct<&TScriptEngine::IsObsoleteStrucGen>},
        {"EvalRuler", B::Conditions, hAct<&TScriptEngine::EvalRuler>},
        {"EvalColStatusArea", B::Conditions, hAct<&TScriptEngine::EvalColStatusArea>},
        {"EvalColStatus", B::Conditions, hAct<&TScriptEngine::EvalColStatus>},
        {"EvalSOI", B::Conditions, hAct<&TScriptEngine::EvalSOI>},
        {"EvalFacRelationships", B::Conditions, hAct<&TScriptEngine::EvalFacRelationships>},
        {"CheckPowerRatio", B::Conditions, hAct<&TScriptEngine::CheckPowerRatio>},
        {"EvalAreaPowerRatio", B::Conditions, hAct<&TScriptEngine::EvalAreaPowerRatio>},
        {"EvalStrucProduction", B::ConditionsActions, hAct<&TScriptEngine::EvalStrucProduction>},
        {"EvalStrucCount", B::ConditionsActions, hAct<&TScriptEngine::EvalStrucCount>},
        {"EvalHasCapital", B::Conditions, hAct<&TScriptEngine::EvalHasCapital>},
        {"EvalMilitancy", B::Conditions, hEvalMilitancy},
        {"EvalContentment", B::Conditions, hEvalContentment},
        {"EvalEducation", B::Conditions, hEvalEducation},
        {"EvalColPen", B::Conditions, hAct<&TScriptEngine::EvalColPen>},
        {"EvalInflation", B::Conditions, hAct<&TScriptEngine::EvalInflation>},
        {"EvalRgnOwnerKind", B::Conditions, hAct<&TScriptEngine::EvalRgnOwnerKind>},
        {"EvalMenuOption", B::Conditions, hAct<&TScriptEngine::EvalMenuOption>},
        {"SelectRegion", B::ConditionsActions, hSelectRegion},
        {"SelectRegInArea", B::ConditionsActions, hSelectRegInArea},
        {"SelRegFromArea", B::ConditionsActions, hSelectRegInArea},
        {"AddToRegList", B::ConditionsActions, hAct<&TScriptEngine::AddToRegList>},
        {"AddToRegListFromAreas", B::ConditionsActions, hAct<&TScriptEngine::AddToRegListFromAreas>},
        {"PickFromRegList", B::ConditionsActions, hAct<&TScriptEngine::PickFromRegList>},
        {"SelectGroup", B::ConditionsActions, hAct<&TScriptEngine::SelectGroups>},
        {"SelMostNumGroup", B::ConditionsActions, hAct<&TScriptEngine::SelMostNumGroup>},
        {"SelectUnit", B::ConditionsActions, hAct<&TScriptEngine::SelectUnits>},
        {"SelUnqUnit", B::ConditionsActions, hAct<&TScriptEngine::SelUnqUnit>},
        {"SelectUnqUnit", B::ConditionsActions, hAct<&TScriptEngine::SelUnqUnit>},
        {"SelUnqSubUnit", B::ConditionsActions, hAct<&TScriptEngine::SelUnqSubUnit>},
        {"SelUnitsInArea", B::ConditionsActions, hAct<&TScriptEngine::SelectUnitInArea>},
        {"SelectSubUnits", B::ConditionsActions, hAct<&TScriptEngine::SelectSubUnits>},
        {"SelectSubUnit", B::ConditionsActions, hAct<&TScriptEngine::SelectSubUnits>},
        {"EvalPrisoners", B::Conditions, hAct<&TScriptEngine::EvalPrisoners>},
        {"EvalRgnDecisionDef", B::Conditions, hAct<&TScriptEngine::EvalRgnDecisionDef>},
        {"EvalRgnDecisionAct", B::Conditions, hAct<&TScriptEngine::EvalRgnDecisionAct>},
        {"IsRgnDecisionActValid", B::Conditions, hAct<&TScriptEngine::IsRgnDecisionActValid>},
        {"EvalNatThreats", B::Conditions, hAct<&TScriptEngine::EvalNatThreats>},
        {"EvalBesieged", B::Conditions, hAct<&TScriptEngine::EvalBesieged>},
        {"EvalBlockaded", B::Conditions, hAct<&TScriptEngine::EvalBlockaded>},
        {"StoreFactionRef", B::ConditionsActions, hAct<&TScriptEngine::StoreFactionRef>},
        {"RestoreFactionRef", B::ConditionsActions, hAct<&TScriptEngine::RestoreFactionRef>},
        {"StoreRegionRef", B::ConditionsActions, hAct<&TScriptEngine::StoreRegionRef>},
        {"RestoreRegionRef", B::ConditionsActions, hAct<&TScriptEngine::RestoreRegionRef>},
        {"Actions", B::ActionsLine, hActions},
        {"RemoveCuUnit", B::Actions, hAct<&TScriptEngine::RemoveCuUnit>},
        {"RemoveCuSubUnit", B::Actions, hAct<&TScriptEngine::RemoveCuSubUnit>},
        {"RemoveUnqUnit", B::Actions, hAct<&TScriptEngine::RemoveUnqUnit>},
        {"RemUnqUnit", B::Actions, hAct<&TScriptEngine::RemoveUnqUnit>},
        {"RemoveSubUnits", B::Actions, hAct<&TScriptEngine::RemoveSubUnits>},
        {"GenMsg", B::Actions, hAct<&TScriptEngine::GenMsg>},
        {"GenTextMsg", B::Actions, hAct<&TScriptEngine::GenTextMsg>},
        {"GenMCEvent", B::Actions, hAct<&TScriptEngine::GenMCEvent>},
        {"PopUpText", B::Actions, hAct<&TScriptEngine::PopUpText>},
        {"PopUpAdvText", B::Actions, hAct<&TScriptEngine::PopUpAdvText>},
        {"CreateFaction", B::Actions, hAct<&TScriptEngine::CreateFaction>},
        {"CreateGroup", B::Actions, hCreate, "{Group}"},
        {"CreateUnit", B::Actions, hCreate, "{Unit}"},
        {"CustomUnit", B::Actions, hCreate, "{Unit}", true},
        {"UpgradeUnit", B::Actions, hAct<&TScriptEngine::UpgradeUnit>},
        {"CreateSubUnit", B::Actions, hCreate, "{SubUnit}"},
        {"CreateStruc", B::Actions, hCreate, "{Structure}"},
        {"CreatePop", B::Actions, hCreate, "{Pop}"},
        {"Apply", B::Actions, hAct<&TScriptEngine::Apply>},
        {"SetName", B::Actions, hAct<&TScriptEngine::SetName>},
        {"ShortName", B::Actions, hAct<&TScriptEngine::SetName>},
        {"FlavorName", B::Actions, hAct<&TScriptEngine::SetFlavorName>},
        {"SUFlavorName", B::Actions, hAct<&TScriptEngine::SetSUFlavorNames>},
        {"SetPromFlag", B::Actions, hAct<&TScriptEngine::SetPromFlag>},
        {"SetCapitals", B::Actions, hAct<&TScriptEngine::SetCapitals>},
        {"SetCapital", B::Actions, hAct<&TScriptEngine::SetCapitals>},
        {"ChangeForeignEntry", B::Actions, hAct<&TScriptEngine::ChangeForeignEntry>},
        {"Text", B::Actions, hAct<&TScriptEngine::SetName>},
        {"SetKind", B::Actions, hAct<&TScriptEngine::SetKind>},
        {"SetCommit", B::Actions, hAct<&TScriptEngine::SetSpecialCommit>},
        {"GMEParam", B::Actions, hAct<&TScriptEngine::SetGMEParams>},
        {"SetType", B::Actions, hAct<&TScriptEngine::SetType>},
        {"SetHealth", B::Actions, hAct<&TScriptEngine::SetHealth>},
        {"SetCohesion", B::Actions, hAct<&TScriptEngine::SetCohesion>},
        {"SetLevel", B::Actions, hAct<&TScriptEngine::SetLevel>},
        {"SetLoyalty", B::Actions, hAct<&TScriptEngine::SetLoyalty>},
        {"LoyaltyFac", B::Actions, hAct<&TScriptEngine::SetLoyalty>},
        {"Insurgent", B::Actions, hAct<&TScriptEngine::SetLoyalty>},
        {"LoyaltyEth", B::Actions, hAct<&TScriptEngine::LoyaltyEth>},
        {"SetControl", B::Actions, hAct<&TScriptEngine::SetControl>},
        {"Alliance", B::Actions, hAct<&TScriptEngine::Alliance>},
        {"Remplacement", B::Actions, hAct<&TScriptEngine::Remplacement>},
        {"Replacement", B::Actions, hAct<&TScriptEngine::Remplacement>},
        {"ChgAutoRaise", B::Actions, hAct<&TScriptEngine::ChgAutoRaise>},
        {"AutoRaise", B::Actions, hAct<&TScriptEngine::ChgAutoRaise>},
        {"SetAutoRaise", B::Actions, hAct<&TScriptEngine::SetAutoRaise>},
        {"CivLevel", B::Actions, hAct<&TScriptEngine::CivLevel>},
        {"RegionStyle", B::Actions, hAct<&TScriptEngine::RegionStyle>},
        {"CityStyle", B::Actions, hAct<&TScriptEngine::RegionStyle>},
        {"SetFacStyle", B::Actions, hAct<&TScriptEngine::SetFacStyle>},
        {"Transport", B::Actions, hAct<&TScriptEngine::Transport>},
        {"SetTransport", B::Actions, hAct<&TScriptEngine::Transport>},
        {"VP", B::Actions, hAct<&TScriptEngine::VP>},
        {"BlockState", B::Actions, hAct<&TScriptEngine::BlockState>},
        {"ColonialPen", B::Actions, hAct<&TScriptEngine::ColonialPen>},
        {"SetColonialPen", B::Actions, hAct<&TScriptEngine::ColonialPen>},
        {"ChgColonialPen", B::Actions, hAct<&TScriptEngine::ChgColonialPen>},
        {"SetColStatusArea", B::Actions, hAct<&TScriptEngine::SetColStatusArea>},
        {"Development", B::Actions, hAct<&TScriptEngine::Development>},
        {"PlannedCityName", B::Actions, hAct<&TScriptEngine::PlannedCityName>},
        {"SetPopTotalRaw", B::Actions, hAct<&TScriptEngine::SetPopTotalRaw>},
        {"PopMilitancyPerc", B::Actions, hAct<&TScriptEngine::PopMilitancyPerc>},
        {"ChgPopMilitancy", B::Actions, hAct<&TScriptEngine::ChgPopMilitancy>},
        {"ChgPopMilitancyEx", B::Actions, hAct<&TScriptEngine::ChgPopMilitancyEx>},
        {"PopContentPerc", B::Actions, hAct<&TScriptEngine::PopContentPerc>},
        {"ChgPopContent", B::Actions, hAct<&TScriptEngine::ChgPopContent>},
        {"ChgPopContentmentEx", B::Actions, hAct<&TScriptEngine::ChgPopContentmentEx>},
        {"ChgPopContentEx", B::Actions, hAct<&TScriptEngine::ChgPopContentmentEx>},
        {"ConvertSocClass", B::Actions, hAct<&TScriptEngine::ConvertSocClass>},
        {"ChgPopDataByEthnic", B::Actions, hAct<&TScriptEngine::ChgPopDataByEthnic>},
        {"ChgPopDataByReligion", B::Actions, hAct<&TScriptEngine::ChgPopDataByReligion>},
        {"SetAristosPercRaw", B::Actions, hAct<&TScriptEngine::SetAristosPercRaw>},
        {"ChgPopAristos", B::Actions, hAct<&TScriptEngine::ChgPopAristos>},
        {"SetUpperPercRaw", B::Actions, hAct<&TScriptEngine::SetUpperPercRaw>},
        {"ChgPopUpper", B::Actions, hAct<&TScriptEngine::ChgPopUpper>},
        {"SetMiddlePercRaw", B::Actions, hAct<&TScriptEngine::SetMiddlePercRaw>},
        {"ChgPopMiddle", B::Actions, hAct<&TScriptEngine::ChgPopMiddle>},
        {"SetWorkersPercRaw", B::Actions, hAct<&TScriptEngine::SetWorkersPercRaw>},
        {"ChgPopWorkers", B::Actions, hAct<&TScriptEngine::ChgPopWorkers>},
        {"SetPeasantsPercRaw", B::Actions, hAct<&TScriptEngine::SetPeasantsPercRaw>},
        {"ChgPopPeasants", B::Actions, hAct<&TScriptEngine::ChgPopPeasants>},
        {"SetServilesPercRaw", B::Actions, hAct<&TScriptEngine::SetServilesPercRaw>},
        {"ChgPopServiles", B::Actions, hAct<&TScriptEngine::ChgPopServiles>},
        {"PopEducationPerc", B::Actions, hAct<&TScriptEngine::PopEducationPerc>},
        {"ChgPopEducation", B::Actions, hAct<&TScriptEngine::ChgPopEducation>},
        {"ChgPopEducationEx", B::Actions, hAct<&TScriptEngine::ChgPopEducationEx>},
        {"ChgPopulation", B::Actions, hAct<&TScriptEngine::ChgPopulation>},
        {"ChgPopReligions", B::Actions, hAct<&TScriptEngine::ChgPopReligions>},
        {"ChgPopEthnics", B::Actions, hAct<&TScriptEngine::ChgPopEthnics>},
        {"ChgResSites", B::Actions, hAct<&TScriptEngine::ChgResSites>},
        {"DiscoverResSites", B::Actions, hAct<&TScriptEngine::DiscoverResSites>},
        {"SetUnknownRegions", B::Actions, hAct<&TScriptEngine::SetUnknownRegions>},
        {"SetKnownRegions", B::Actions, hAct<&TScriptEngine::SetKnownRegions>},
        {"SetRegionsAllKnown", B::Actions, hAct<&TScriptEngine::SetRegionsAllKnown>},
        {"SetAllRegionsToDefaultOwner", B::Actions, hAct<&TScriptEngine::SetAllRegionsToDefaultOwner>},
        {"SetLegitOwner", B::Actions, hAct<&TScriptEngine::SetLegitOwner>},
        {"AutoRaiseOn", B::Actions, hAct<&TScriptEngine::AutoRaiseOn>},
        {"NumCreate", B::Actions, hAct<&TScriptEngine::NumCreate>},
        {"SetEntrench", B::Actions, hAct<&TScriptEngine::SetEntrench>},
        {"Entranch", B::Actions, hAct<&TScriptEngine::SetEntrench>},
        {"InCS", B::Actions, hAct<&TScriptEngine::InCS>},
        {"FixType", B::Actions, hAct<&TScriptEngine::FixType>},
        {"Posture", B::Actions, hAct<&TScriptEngine::Posture>},
        {"MapOffSets", B::Actions, hAct<&TScriptEngine::MapOffSets>},
        {"MapBounds", B::Actions, hAct<&TScriptEngine::MapBounds>},
        {"ScenTurns", B::Actions, hAct<&TScriptEngine::ScenTurns>},
        {"ScenStart", B::Actions, hAct<&TScriptEngine::ScenStart>},
        {"ScenEnd", B::Actions, hAct<&TScriptEngine::ScenEnd>},
        {"ChgScenEnd", B::Actions, hAct<&TScriptEngine::ChgScenEnd>},
        {"ForceDateTo", B::Actions, hAct<&TScriptEngine::ForceDateTo>},
        {"TurnsPerYear", B::Actions, hAct<&TScriptEngine::TurnsPerYear>},
        {"ChgEvtOccurs", B::Actions, hAct<&TScriptEngine::ChgEvtOccurs>},
        {"SetEvtOccurs", B::Actions, hAct<&TScriptEngine::SetEvtOccurs>},
        {"ChgGroupFixing", B::Actions, hAct<&TScriptEngine::ChgGroupFixing>},
        {"SetFixing", B::Actions, hAct<&TScriptEngine::SetFixing>},
        {"ChangeFixing", B::Actions, hAct<&TScriptEngine::SetFixing>},
        {"MoveUnit", B::Actions, hAct<&TScriptEngine::MoveUnit>},
        {"OnAttack", B::Actions, hAct<&TScriptEngine::OnAttack>},
        {"SetWinLevel", B::Actions, hAct<&TScriptEngine::SetWinLevel>},
        {"ChangeVPCount", B::Actions, hAct<&TScriptEngine::ChangeVPCount>},
        {"ChgVPCount", B::Actions, hAct<&TScriptEngine::ChangeVPCount>},
        {"RulSuddenDeath", B::Actions, hAct<&TScriptEngine::RulSuddenDeath>},
        {"RulPettyWar", B::Actions, hAct<&TScriptEngine::RulPettyWar>},
        {"SetFacPassive", B::Actions, hAct<&TScriptEngine::SetFacPassive>},
        {"SetFacUnselect", B::Actions, hAct<&TScriptEngine::SetFacUnselect>},
        {"IsTutorial", B::Actions, hAct<&TScriptEngine::IsTutorial>},
        {"LoyaltyRule", B::Actions, hAct<&TScriptEngine::LoyaltyRule>},
        {"Objectives", B::Actions, hAct<&TScriptEngine::Objectives>},
        {"SetObjectives", B::Actions, hAct<&TScriptEngine::Objectives>},
        {"SetObjective", B::Actions, hAct<&TScriptEngine::Objectives>},
        {"ChgObjective", B::Actions, hAct<&TScriptEngine::ChgObjective>},
        {"WinParams", B::Actions, hAct<&TScriptEngine::WinParams>},
        {"WinParamsVP", B::Actions, hAct<&TScriptEngine::WinParamsVP>},
        {"LoseParams", B::Actions, hAct<&TScriptEngine::LoseParams>},
        {"LooseParams", B::Actions, hAct<&TScriptEngine::LoseParams>},
        {"LoseParamsVP", B::Actions, hAct<&TScriptEngine::LoseParamsVP>},
        {"LooseParamsVP", B::Actions, hAct<&TScriptEngine::LoseParamsVP>},
        {"ScenVictoryCond", B::Actions, hAct<&TScriptEngine::ScenVictoryCond>},
        {"ScenText", B::Actions, hAct<&TScriptEngine::ScenText>},
        {"Side1", B::Actions, hAct<&TScriptEngine::Side1>},
        {"Side2", B::Actions, hAct<&TScriptEngine::Side2>},
        {"ScenBackGround1", B::Actions, hAct<&TScriptEngine::ScenBackGround1>},
        {"ScenBackGround2", B::Actions, hAct<&TScriptEngine::ScenBackGround2>},
        {"ScenDuration", B::Actions, hAct<&TScriptEngine::ScenDuration>},
        {"ScenFavored", B::Actions, hAct<&TScriptEngine::ScenFavored>},
        {"ScenImageBox", B::Actions, hAct<&TScriptEngine::ScenImageBox>},
        {"AddSubFacRgn", B::Actions, hAct<&TScriptEngine::AddSubFacRgn>},
        {"RemSubFacRgn", B::Actions, hAct<&TScriptEngine::RemSubFacRgn>},
        {"AddLoyFacCoeff", B::Actions, hAct<&TScriptEngine::AddLoyFacCoeff>},
        {"ChangeLoyaltyFac", B::Actions, hAct<&TScriptEngine::ChangeLoyaltyFac>},
        {"ChangeLoyalty", B::Actions, hAct<&TScriptEngine::ChangeLoyalty>},
        {"ChangeSupply", B::Actions, hAct<&TScriptEngine::ChangeSupply>},
        {"ChangeAssetsProd", B::Actions, hAct<&TScriptEngine::ChangeAssetsProd>},
        {"ChangeResStock", B::Actions, hAct<&TScriptEngine::ChangeResStock>},
        {"ChangeIntrProd", B::Actions, hAct<&TScriptEngine::ChangeIntrProd>},
        {"ChangeResDiscovery", B::Actions, hAct<&TScriptEngine::ChangeResDiscovery>},
        {"ChangeRailPool", B::Actions, hAct<&TScriptEngine::ChangeRailPool>},
        {"ChangeRiverPool", B::Actions, hAct<&TScriptEngine::ChangeRiverPool>},
        {"ChangeUnitPool", B::Actions, hAct<&TScriptEngine::ChangeUnitPool>},
        {"ChangeUnitType", B::Actions, hAct<&TScriptEngine::ChangeUnitType>},
        {"ChangeUnitTypeByGen", B::Actions, hAct<&TScriptEngine::ChangeUnitTypeByGen>},
        {"ObsoleteModelGen", B::Actions, hAct<&TScriptEngine::ObsoleteModelGen>},
        {"ObsoleteStrucGen", B::Actions, hAct<&TScriptEngine::ObsoleteStrucGen>},
        {"ChangeStrucPool", B::Actions, hAct<&TScriptEngine::ChangeStrucPool>},
        {"ChangeStrucType", B::Actions, hAct<&TScriptEngine::ChangeStrucType>},
        {"ChangeStrucLevel", B::Actions, hAct<&TScriptEngine::ChangeStrucLevel>},
        {"RemoveStructure", B::Actions, hAct<&TScriptEngine::RemoveStructure>},
        {"SetStructureCustomNames", B::Actions, hAct<&TScriptEngine::SetStructureCustomNames>},
        {"ChangeActorPool", B::Actions, hAct<&TScriptEngine::ChangeActorPool>},
        {"SetActorPool", B::Actions, hAct<&TScriptEngine::ChangeActorPool>},
        {"ChangeConscriptPool", B::Actions, hAct<&TScriptEngine::ChangeConscriptPool>},
        {"ChgFacRelationships", B::Actions, hAct<&TScriptEngine::ChgFacRelationships>},
        {"SetFacRelationships", B::Actions, hAct<&TScriptEngine::SetFacRelationships>},
        {"ChangeWSUPool", B::Actions, hAct<&TScriptEngine::ChangeWSUPool>},
        {"ChangeMoneyPool", B::Actions, hAct<&TScriptEngine::ChangeMoneyPool>},
        {"ChgMoneyPool", B::Actions, hAct<&TScriptEngine::ChangeMoneyPool>},
        {"ChangeFacMorale", B::Actions, hAct<&TScriptEngine::ChangeFacMorale>},
        {"ChgFacEngagementPts", B::Actions, hAct<&TScriptEngine::ChgFacEngagementPts>},
        {"ChangePriceInc", B::Actions, hAct<&TScriptEngine::ChangePriceInc>},
        {"SetTrsAssetsInfos", B::Actions, hAct<&TScriptEngine::SetTrsAssetsInfos>},
        {"SetRevoltersInfos", B::Actions, hAct<&TScriptEngine::SetRevoltersInfos>},
        {"SetUprisingInfos", B::Actions, hAct<&TScriptEngine::SetUprisingInfos>},
        {"SetScorchEarthInfos", B::Actions, hAct<&TScriptEngine::SetScorchEarthInfos>},
        {"SetNavalPool", B::Actions, hAct<&TScriptEngine::SetNavalPool>},
        {"SetBlockades", B::Actions, hAct<&TScriptEngine::SetBlockades>},
        {"SetDistantBlockades", B::Actions, hAct<&TScriptEngine::SetDistantBlockades>},
        {"AddHarborNoBlock", B::Actions, hAct<&TScriptEngine::AddHarborNoBlock>},
        {"AddHarborBlockaded", B::Actions, hAct<&TScriptEngine::AddHarborBlockaded>},
        {"SetMoraleLevels", B::Actions, hAct<&TScriptEngine::SetMoraleLevels>},
        {"ChgMoraleLevels", B::Actions, hAct<&TScriptEngine::ChgMoraleLevels>},
        {"AI.SetPoolRatio", B::Actions, hAct<&TScriptEngine::AISetPoolRatio>},
        {"SetAIPoolRatios", B::Actions, hAct<&TScriptEngine::AISetPoolRatio>},
        {"SetUnitPoolInfos", B::Actions, hAct<&TScriptEngine::SetUnitPoolInfos>},
        {"ChgUnitPoolInfos", B::Actions, hAct<&TScriptEngine::ChgUnitPoolInfos>},
        {"AI.SetAggro", B::Actions, hAct<&TScriptEngine::AISetAggro>},
        {"AI.ChgAggro", B::Actions, hAct<&TScriptEngine::AIChgAggro>},
        {"AI.SetTheaPrev", B::Actions, hAct<&TScriptEngine::AISetTheaPrev>},
        {"AI.ChgTheaPrev", B::Actions, hAct<&TScriptEngine::AIChgTheaPrev>},
        {"AI.SetParams", B::Actions, hAct<&TScriptEngine::AISetParams>},
        {"AI.SetDiploRelBias", B::Actions, hAct<&TScriptEngine::AISetDiploRelBias>},
        {"AI.ChgDiploRelBias", B::Actions, hAct<&TScriptEngine::AIChgDiploRelBias>},
        {"AI.SetDiploItemBias", B::Actions, hAct<&TScriptEngine::AISetDiploItemBias>},
        {"AI.ChgLocalInterest", B::Actions, hAct<&TScriptEngine::AIChgLocalInterest>},
        {"AI.SetLocalInterest", B::Actions, hAct<&TScriptEngine::AISetLocalInterest>},
        {"AI.ChgAreaLocalInterest", B::Actions, hAct<&TScriptEngine::AIChgAreaLocalInterest>},
        {"AI.SetAreaLocalInterest", B::Actions, hAct<&TScriptEngine::AISetAreaLocalInterest>},
        {"AI.SetLandBuild", B::Actions, hAct<&TScriptEngine::AISetLandBuild>},
        {"AI.SetNavBuild", B::Actions, hAct<&TScriptEngine::AISetNavBuild>},
        {"SetFacMaxEntrench", B::Actions, hAct<&TScriptEngine::SetFacMaxEntrench>},
        {"AddXpToGroup", B::Actions, hAct<&TScriptEngine::AddXpToGroup>},
        {"AddXpToUnit", B::Actions, hAct<&TScriptEngine::AddXpToUnit>},
        {"ChgGroupHealth", B::Actions, hAct<&TScriptEngine::ChgGroupHealth>},
        {"ChgUnitHealth", B::Actions, hAct<&TScriptEngine::ChgUnitHealth>},
        {"SetBuildFlag", B::Actions, hAct<&TScriptEngine::SetBuildFlag>},
        {"ChgGroupCoh", B::Actions, hAct<&TScriptEngine::ChgGroupCoh>},
        {"ChgUnitCoh", B::Actions, hAct<&TScriptEngine::ChgUnitCoh>},
        {"AltercuSubUnit", B::Actions, hAct<&TScriptEngine::AltercuSubUnit>},
        {"AltercuSubUnits", B::Actions, hAct<&TScriptEngine::AltercuSubUnit>},
        {"SetLeaderActivity", B::Actions, hAct<&TScriptEngine::SetLeaderActivity>},
        {"SetCombiUnits", B::Actions, hAct<&TScriptEngine::SetCombiUnits>},
        {"SetFormedCmdMax", B::Actions, hAct<&TScriptEngine::SetFormedCmdMax>},
        {"ChgFormedCmdMax", B::Actions, hAct<&TScriptEngine::ChgFormedCmdMax>},
        {"ChgOption", B::Actions, hAct<&TScriptEngine::ChangeOption>},
        {"ChangeOption", B::Actions, hAct<&TScriptEngine::ChangeOption>},
        {"AddGarrison", B::Actions, hAct<&TScriptEngine::AddGarrison>},
        {"ClearGarrisons", B::Actions, hAct<&TScriptEngine::ClearGarrisons>},
        {"ChgOneTurnMod", B::Actions, hAct<&TScriptEngine::ChgOneTurnMod>},
        {"SetFactionAttribute", B::Actions, hAct<&TScriptEngine::SetFactionAttribute>},
        {"SetTechDiscovery", B::Actions, hAct<&TScriptEngine::SetTechDiscovery>},
        {"AddNationalRegions", B::Actions, hAct<&TScriptEngine::AddNationalRegions>},
        {"RemNationalRegions", B::Actions, hAct<&TScriptEngine::RemNationalRegions>},
        {"AddClaimedRegions", B::Actions, hAct<&TScriptEngine::AddClaimedRegions>},
        {"RemClaimedRegions", B::Actions, hAct<&TScriptEngine::RemClaimedRegions>},
        {"AddDeJureRegions", B::Actions, hAct<&TScriptEngine::AddDeJureRegions>},
        {"SetDeJure", B::Actions, hAct<&TScriptEngine::AddDeJureRegions>},
        {"RemDeJureRegions", B::Actions, hAct<&TScriptEngine::RemDeJureRegions>},
        {"SetSupplyMod", B::Actions, hAct<&TScriptEngine::SetSupplyMod>},
        {"CreateCrisis", B::Actions, hAct<&TScriptEngine::CreateCrisis>},
        {"ChangeSellTransaction", B::Actions, hAct<&TScriptEngine::ChangeSellTransaction>},
        {"ChangeBuyTransaction", B::Actions, hAct<&TScriptEngine::ChangeBuyTransaction>},
        {"AddFacModifiers", B::Actions, hAct<&TScriptEngine::AddFacModifiers>},
        {"RemFacModifiers", B::Actions, hAct<&TScriptEngine::RemFacModifiers>},
        {"EnableDiploItem", B::Actions, hAct<&TScriptEngine::EnableDiploItem>},
        {"MakeTechKnown", B::Actions, hAct<&TScriptEngine::MakeTechKnown>},
        {"AddRulerToFac", B::Actions, hAct<&TScriptEngine::AddRulerToFac>},
        {"ChangeLeadersPool", B::Actions, hAct<&TScriptEngine::ChangeLeadersPool>},
        {"AddProvLeaders", B::Actions, hAct<&TScriptEngine::AddProvLeaders>},
        {"RemProvLeaders", B::Actions, hAct<&TScriptEngine::RemProvLeaders>},
        {"SetAllFacTaxes", B::Actions, hAct<&TScriptEngine::SetAllFacTaxes>},
        {"SetTaxes", B::Actions, hAct<&TScriptEngine::SetTaxes>},
        {"AddDynGraphic", B::Actions, hAct<&TScriptEngine::AddDynGraphic>},
        {"RemDynGraphic", B::Actions, hAct<&TScriptEngine::RemDynGraphic>},
        {"ChgFacDisplayTag", B::Actions, hAct<&TScriptEngine::ChgFacDisplayTag>},
        {"ChgGameRules", B::Actions, hAct<&TScriptEngine::ChgGameRules>},
        {"AddDiploItem", B::Actions, hAct<&TScriptEngine::AddDiploItem>},
        {"RemDiploItem", B::Actions, hAct<&TScriptEngine::RemDiploItem>},
        {"SettleWhitePeace", B::Actions, hAct<&TScriptEngine::SettleWhitePeace>},
        {"ChgPrisoners", B::Actions, hAct<&TScriptEngine::ChgPrisoners>},
        {"ChangeRgnOwner", B::Actions, hAct<&TScriptEngine::ChangeRgnOwner>},
        {"ChgRgnOwner", B::Actions, hAct<&TScriptEngine::ChangeRgnOwner>},
        {"AbsorbFaction", B::Actions, hAct<&TScriptEngine::AbsorbFaction>},
        {"ChgSOIVals", B::Actions, hAct<&TScriptEngine::ChgSOIVals>},
        {"SetSOIVals", B::Actions, hAct<&TScriptEngine::SetSOIVals>},
        {"SetAdvRevolt", B::Actions, hAct<&TScriptEngine::SetAdvRevolt>},
        {"SetAdvRevoltFP", B::Actions, hAct<&TScriptEngine::SetAdvRevoltFP>},
        {"SetAdvRevoltLoc", B::Actions, hAct<&TScriptEngine::SetAdvRevoltLoc>},
        {"ChgRgnDecisionFP", B::Actions, hAct<&TScriptEngine::ChgRgnDecisionFP>},
        {"AddRgnDecisionAct", B::Actions, hAct<&TScriptEngine::AddRgnDecisionAct>},
        {"RemRgnDecisionAct", B::Actions, hAct<&TScriptEngine::RemRgnDecisionAct>},
        {"AddRgnDecisionExcl", B::Actions, hAct<&TScriptEngine::AddRgnDecisionExcl>},
        {"RemRgnDecisionExcl", B::Actions, hAct<&TScriptEngine::RemRgnDecisionExcl>},
        {"ColStatus", B::Actions, hAct<&TScriptEngine::ColStatus>},
        {"SetColStatus", B::Actions, hAct<&TScriptEngine::ColStatus>},
        {"TriggerTribalRevolt", B::Actions, hAct<&TScriptEngine::TriggerTribalRevolt>},
        {"SetFacDisplayNames", B::Actions, hAct<&TScriptEngine::SetFacDisplayNames>},
        {"SetFacDisplayFrcNames", B::Actions, hAct<&TScriptEngine::SetFacDisplayFrcNames>},
        {"SetFacDisplayColors", B::Actions, hAct<&TScriptEngine::SetFacDisplayColors>},
        {"Mobilize", B::Actions, hAct<&TScriptEngine::Mobilize>},
        {"Demobilize", B::Actions, hAct<&TScriptEngine::Demobilize>},
        {"SetPillage", B::Actions, hAct<&TScriptEngine::SetPillage>},
        {"SetNextElection", B::Actions, hAct<&TScriptEngine::SetNextElection>},
        {"SetRulerItemActiveState", B::Actions, hAct<&TScriptEngine::SetRulerItemActiveState>},
        {"SetFAOverride", B::Actions, hAct<&TScriptEngine::SetFAOverride>},
        {"RemFAOverride", B::Actions, hAct<&TScriptEngine::RemFAOverride>},
        {"ChangeFortBreach", B::Actions, hAct<&TScriptEngine::ChangeFortBreach>},
        {"AddMapAlea", B::Actions, hAct<&TScriptEngine::AddMapAlea>},
        {"RemMapAlea", B::Actions, hAct<&TScriptEngine::RemMapAlea>},
        {"AI.AddLeaderAgent", B::Actions, hAct<&TScriptEngine::AIAddLeaderAgent>},
        {"AI.RemAgent", B::Actions, hAct<&TScriptEngine::AIRemAgent>},
        {"PayOption", B::Actions, hAct<&TScriptEngine::PayOption>},
        {"MoveStruc", B::Actions, hAct<&TScriptEngine::MoveStruc>},
        {"TakeOverUnits", B::Actions, hAct<&TScriptEngine::TakeOverUnits>},
        {"GetBackUnits", B::Actions, hAct<&TScriptEngine::GetBackUnits>},
        {"TakeOverAllUnits", B::Actions, hAct<&TScriptEngine::TakeOverAllUnits>},
        {"GetBackAllUnits", B::Actions, hAct<&TScriptEngine::GetBackAllUnits>},
        {"AddToUnitSel", B::Actions, hAct<&TScriptEngine::AddToUnitSel>},
        {"SetForcedWeather", B::Actions, hAct<&TScriptEngine::SetForcedWeather>},
        {"ForcedWeather", B::Actions, hAct<&TScriptEngine::SetForcedWeather>},
        {"SetPrisonersRegion", B::Actions, hAct<&TScriptEngine::SetPrisonersRegion>},
        {"SetCSNoCrossing", B::Actions, hAct<&TScriptEngine::SetCSNoCrossing>},
        {"SetCustomMM", B::Actions, hAct<&TScriptEngine::SetCustomMM>},
        {"SetSatellite", B::Actions, hAct<&TScriptEngine::SetSatellite>},
        {"AlterComponent", B::Actions, hAct<&TScriptEngine::AlterComponent>},
        {"LockShortcut", B::Actions, hAct<&TScriptEngine::LockShortcut>},
        {"SetModelImage", B::Actions, hAct<&TScriptEngine::SetModelImage>},
        {"SetStartScripts", B::Actions, hAct<&TScriptEngine::SetStartScripts>},
    };
    // clang-format on
    return rows;
}

const std::vector<std::string_view>& ScriptKeywords() {
    // The views remain valid for the whole run, since the index and the rows behind them are
    // static. Silent keywords are included, so a name in this list need not have a row.
    return keywordIndex().names;
}

// Names the rows that have no handler, which callRow reports as not built. Silent keywords do not
// appear, as they have no row at all. The names are copied, unlike those of ScriptKeywords, so the
// caller owns the result.
std::vector<std::string> StubKeywords() {
    std::vector<std::string> out;
    for (const R& r : KeywordRows())
        if (!r.Handler) out.emplace_back(r.Name);
    return out;
}

namespace {
// Gives the hook a type of its own, so plat::Global is instantiated for this purpose and not for
// just any std::function of the same signature.
struct DispatchHook {
    std::function<void(TScriptEngine&, const TKeywordRow&)> hook;
};
}  // namespace

// Returns the stored function itself by reference, so a caller installs a hook by assigning to it
// and removes it by assigning an empty one. While it is empty, callRow skips it.
std::function<void(TScriptEngine&, const TKeywordRow&)>& ScriptDispatchHook() {
    return plat::Global<DispatchHook>().hook;
}

// True for silent keywords as well, since only -2 means that a name is unknown. The name is
// trimmed here, which KeywordRowIndex does not do: " SetName " with its blanks is known to this
// check but gives -2 there.
bool TScriptEngine::IsKnownKeyword(const std::string& keyword) {
    const KeywordIndex& k = keywordIndex();
    return k.byName.Find(plat::trimView(keyword)) != -2;
}

namespace {
// Runs one row that dispatchRow has let through, in a fixed order: observers first, then the
// dropping of caches, then the handler. The caches go whatever the handler will return, so an
// action that changes something and then reports an error leaves no outdated values behind.
int32_t callRow(TScriptEngine& e, const R& row, const P& params) {
    if (e.OnHandler || ScriptDispatchHook()) e.ForgetStartedEvent();
    // Both observers hear of the row before the handler acts, and they are told even of a row that
    // has no handler. OnHandler belongs to this engine, while the hook is global and therefore
    // gets the engine passed along.
    if (e.OnHandler) e.OnHandler(row);
    if (const auto& hook = ScriptDispatchHook()) hook(e, row);
    // Conditions, the look-up itself, the keywords of any line and the
    // actions that reach no unit keep the index of unique units.
    if (row.Block != B::Conditions && row.Block != B::Any && row.Block != B::Event &&
        row.Handler != hAct<&TScriptEngine::SelUnqUnit> && TScriptEngine::MayChangeForces(row))
        e.DropUniqueIndex();
    // An action may change what the measuring conditions keep for the run;
    // the keywords of any line (registries, selections, event blocks)
    // change no force.
    if (e.InActions && row.Block != B::Any && row.Block != B::Event) e.DropCondCachesFor(row);
    // A row may stand in the table without a handler; the run then goes on with a warning and a
    // result of 0. Without this test a null function would be called.
    if (!row.Handler) {
        e.Report({std::string("[Warning] ") + row.Name + " not built"});
        return 0;
    }
    return row.Handler(e, params, row);
}
}  // namespace

// Gives the position in KeywordRows, -1 for a silent keyword or -2 for an unknown one. The look-up
// depends on nothing but the name, so the number can be kept and handed to dispatchRow again
// instead of searching by name each time the line runs.
int32_t TScriptEngine::KeywordRowIndex(const std::string& keyword) {
    const KeywordIndex& k = keywordIndex();
    return k.byName.Find(keyword);
}

// Looks the keyword up and dispatches it in one step, with the parameters still unsplit. An
// unknown name raises no error here: its -2 goes on to dispatchRow like any other negative index.
int32_t TScriptEngine::ExecuteLine(const std::string& keyword, const std::string& paramText) {
    return dispatchRow(KeywordRowIndex(keyword), paramText);
}

// Decides whether a row may run in the present state of the event, and with which parameters. The
// gates go from the blocks with the fewest demands to those with the most, and each reads the
// engine's flags afresh, because a handler called further up may have changed them. When split is
// given, it is used as it stands and paramText is ignored. The result is the handler's, or 0 when
// none ran.
int32_t TScriptEngine::dispatchRow(int32_t rowIndex, const std::string& paramText,
                                   const plat::TStringList* split) {
    // Silent and unknown keywords both end up without a row here. They run nothing, but a line of
    // theirs inside the conditions still brings about CheckForcedEvent below.
    const R* row = rowIndex >= 0 ? &KeywordRows()[static_cast<size_t>(rowIndex)] : nullptr;
    // The parameters are split only for a handler that runs: most lines of
    // a long script stand in events whose conditions failed.
    auto call = [&] {
        if (split) return callRow(*this, *row, *split);
        // If a handler leads to another dispatched line, it still holds a reference to lineParams_
        // at that moment. The inner call then gets a list of its own; splitting into the shared
        // one would replace the outer handler's parameters while it is using them.
        if (lineParamsBusy_) return callRow(*this, *row, SplitScriptParams(paramText));
        lineParamsBusy_ = true;
        // The destructor resets the flag on every way out, an exception from the handler included.
        // If the flag stayed set, later lines would still run, but each would build a fresh list
        // instead of using the shared one.
        struct Release {
            bool& busy;
            ~Release() { busy = false; }
        } release{lineParamsBusy_};
        // The list is a member that is filled anew for each line, so its contents are valid only
        // until the next line is split.
        SplitScriptParamsInto(paramText, lineParams_);
        return callRow(*this, *row, lineParams_);
    };
    // Every gate in the dispatcher's order.
    if (row && row->Block == B::Any) return call();
    // Outside an event nothing but an Any row does anything; the line is passed over with 0 and
    // without a report.
    if (CurrentEvent.empty()) return 0;
    // Event rows need an open event but no particular part of it, so the Conditions keyword can be
    // reached before either part has begun.
    if (row && row->Block == B::Event) return call();
    int32_t result = 0;
    // ConditionsFlag gates in three ways: at 1 neither the conditions nor the Actions keyword run,
    // at 0 whatever the current part allows does, and any other value lets conditions and the
    // Actions keyword through but holds the actions themselves back.
    if (InConditions && ConditionsFlag != 1) {
        if (row && (row->Block == B::Conditions || row->Block == B::ConditionsActions))
            result = call();
        // Called after each line met in this state, also one without a matching row, and only
        // after the handler, so it sees what the condition has done. The tests below read
        // ConditionsFlag again and so respect a change made by either.
        CheckForcedEvent();
    }
    // Not tied to InConditions, so an event whose conditions part was not opened can still begin
    // its actions.
    if (ConditionsFlag != 1 && row && row->Block == B::ActionsLine) return call();
    // A condition's result from above leaves the function here. Take SelectRegion among the
    // conditions, with InActions false: the first block calls it, the ActionsLine test does not
    // fit, and the value it returned is handed back at this point.
    if (!InActions || ConditionsFlag != 0) return result;
    // Conditions rows are left out, so EvalMoney among the actions does nothing and gives 0, while
    // a ConditionsActions row such as SelectSubUnits runs here just as it does among the
    // conditions.
    if (row && (row->Block == B::Actions || row->Block == B::ConditionsActions)) result = call();
    return result;
}
