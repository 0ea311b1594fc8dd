// The description of one unit: the hint of a hovered entry of the stack
// window, and the hint text of the widget-set stack panel's unit button.
// The two nearly agree; where they differ the form decides.
#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include "export/UExportStackPanel.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"

namespace TGameSimExport {
namespace {

// The form is passed down to the shared line builder, so both hints come from one sequence; it
// changes the composition, the strength separator, the being-built line and the condition of the
// command cost.
enum class TUnitHintForm { Entry, Button };

// Puts the "@" mark before a whole number, sign included: 12 gives "@12" and -3 gives "@-3". The
// 64-bit parameter takes any int32_t, also after negation.
std::string uhAt(int64_t value) {
    return "@" + std::to_string(value);
}

// Two decimals with "." whatever the locale: the hint is the game's text,
// not the computer's.
std::string uhTwoDecimals(double value) {
    char buffer[64];
    // to_chars writes no terminating zero, so the string is built from the range up to r.ptr. 1.5
    // becomes "1.50".
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, r.ptr);
}

// Picks at most one line about the unit's fixing; the first matching case wins, and an empty
// string tells the caller to add no line.
std::string uhFixingLine(TUnit& unit, TUnitHintForm form) {
    const std::string& name = unit.GetName();
    const int32_t fixing = unit.Fixing;
    auto line = [&](const char* key, std::vector<std::string> values) {
        return ReplaceMarkers(Localize(key), values);
    };
    // The two sentinels must be tested before the signs: otherwise -999 would read as 999 turns
    // plus a rank, and 999 as a plain count of turns.
    if (fixing == -999) return line("strFixedFriend", {name, uhAt(unit.GetPowerRank())});
    if (fixing == 999) return line("strFixedPermanent", {name});
    // A negative value carries both conditions, its magnitude being the turns: -3 gives "@3".
    // Widening before the negation keeps even the lowest int32_t from overflowing.
    if (fixing < 0)
        return line("strFixedTurnsAndFriend",
                    {name, uhAt(-int64_t{fixing}), uhAt(unit.GetPowerRank())});
    if (fixing > 0) return line("strFixedTurns", {name, uhAt(fixing)});
    // From here on Fixing is 0, so these lines never hide a count of turns.
    if (form == TUnitHintForm::Button && unit.IsBuilding())
        return line("strFixedBeingBuilt", {name});
    if (unit.GetMinMoveRatio() == 0) return line("strStaticUnit", {name, "@0"});
    return std::string();
}

// Builds the hint from top to bottom, one string per line. The order of the pushes is the order
// shown, and a part that does not apply leaves no gap.
std::vector<std::string> uhLines(const TGameSim& sim, TUnit& unit, TUnitHintForm form) {
    const TSettings& s = Settings();
    std::vector<std::string> lines;
    // May be null, so each use below tests it first.
    const TUnitDef* def = unit.GetUnitDef();
    // Null for a unit without elements; the title code depends on this check.
    TSubUnit* first = unit.Count() > 0 ? unit.Get(0) : nullptr;
    const bool lone = unit.IsLoneLeader();
    const std::string& name = unit.GetName();
    // 1. The name, a lone leader's title before it, a formation's first
    // element after it.
    std::string title;
    if (lone && first) title = first->GetTitle() + " ";
    title += name;
    if (first && unit.IsFormationUnit()) {
        const std::string firstName = first->GetName();
        // The element's name is added only when it differs, so a formation "A" led by element "B"
        // reads "A(B)" and one led by "A" stays "A".
        if (firstName != name) title += "(" + firstName + ")";
    }
    lines.push_back(title);
    lines.push_back(" ");
    // 3. The composition.
    const int32_t count = unit.Count();
    // In the entry form a single element gets a line only when it is a headquarters, and an empty
    // unit gets none.
    if (form == TUnitHintForm::Entry) {
        if (count == 1) {
            if (unit.IsGHQUnit())
                lines.push_back(Localize("strFamGHQ"));
            else if (unit.HasHQSubUnit())
                lines.push_back(Localize("strFamHQDiv"));
        } else if (count > 1) {
            lines.push_back(uhAt(count) + " " + Localize("strElements") + " (" +
                            ModelTypeToText(unit.GetModelType()) + ")");
        }
    } else if (count >= 2) {
        // Here the brackets hold the definition's name, where the entry form gives the model type;
        // without a definition they stay empty.
        lines.push_back(uhAt(count) + " " + Localize("strElements") + " (" +
                        (def ? def->Name : std::string()) + ")");
    } else if (unit.IsGHQUnit()) {
        lines.push_back(Localize("strFamGHQ"));
    } else if (unit.HasHQSubUnit()) {
        lines.push_back(Localize("strFamHQDiv"));
    } else if (!unit.HasLeader() && def) {
        // Reached with fewer than two elements and no headquarters; a unit with a leader gets no
        // composition line.
        lines.push_back(def->Name);
    }
    // 4. The area of origin.
    if (def && def->Area != -1)
        if (const TArea* area = Areas().Get(def->Area))
            lines.push_back(Localize("strOriginArea") + " " + area->Name);
    // 5. The leader's ratings, or the unit's strength.
    if (TSubUnit* leader = unit.GetLeader()) {
        lines.push_back(Localize("strCmdRatings") + ": " + uhAt(leader->Strategic()) + " - " +
                        uhAt(leader->Offensive()) + " - " + uhAt(leader->Defensive()));
        lines.push_back(Localize("strSeniority") + " " + uhAt(leader->GetSeniority()));
        // 6. Whether it may activate its stack.
        lines.push_back(
            Localize(unit.GetActivation() == 0 ? "strLeaderNotActivable" : "strLeaderActivable"));
    } else {
        lines.push_back(Localize("strOverallStrength") +
                        (form == TUnitHintForm::Entry ? ": " : " ") + uhAt(unit.GetPower()));
    }
    // 7. The combined units, while nothing is dragged.
    if (unit.GetCombinedCount() > 0 && sim.DraggedEltUID == -1) {
        lines.push_back(" ");
        lines.push_back(ReplaceMarkers(Localize("strCombinedUnitsList"), {name}));
        for (int32_t i = 0; i < unit.GetCombinedCount(); ++i) {
            std::string entryName, elements, entryTitle;
            // Fills three strings, of which only the name is shown.
            unit.GetCombinedUnitInfos(i, entryName, elements, entryTitle);
            lines.push_back(" " + entryName);
        }
        lines.push_back(" ");
    }
    // 8. Fixing.
    if (std::string fixing = uhFixingLine(unit, form); !fixing.empty())
        lines.push_back(std::move(fixing));
    // A lone leader skips supplies, cohesion and command cost; transport and weight below still
    // apply to it.
    if (!lone) {
        // 9. Supplies.
        lines.push_back(Localize("strGenSupply") + " " + uhAt(unit.GetTotalCurrentSupplies(0)) +
                        ", " + Localize("strAmmoSupply") + " " +
                        uhAt(unit.GetTotalCurrentSupplies(1)) + " (@" +
                        Localize(unit.Supplied == 1 ? "strSupplied" : "strUnSupplied") + ")");
        // 10. Cohesion.
        if (s.rulCohesion) {
            // The first value joins two marked numbers, such as "@45/@60"; the gain gets its "@"
            // here because uhAt takes whole numbers only.
            lines.push_back(ReplaceMarkers(
                Localize("strAverageCohesionAndGain"),
                {uhAt(unit.GetAverageCohesion()) + "/" + uhAt(unit.GetAverageMaxCohesion()),
                 "@" + uhTwoDecimals(unit.GetAverageCohesionGain())}));
            if (unit.IsBuilding())
                lines.push_back(ReplaceMarkers(Localize("strCohesionTimeUnderBuilt"),
                                               {uhAt(unit.GetBuildTimeLeft())}));
        }
        // 11. The command cost.
        if (form == TUnitHintForm::Entry || s.ActivationLevel != 0)
            lines.push_back(Localize("strCommandCost") + ": " + uhAt(unit.GetCmdCost()));
    }
    // 12. Transport.
    if (const int32_t capacity = unit.GetTransportCapacity(); capacity > 0)
        lines.push_back(Localize("strTransportCap") + ": " + uhAt(capacity));
    // 13. Weight.
    const int32_t weight = unit.GetTransportWeight();
    // -999 marks a unit that cannot be transported and is tested apart from real weights; 0 or
    // another negative value adds no line.
    if (weight == -999)
        lines.push_back(Localize("strWeight") + " " + Localize("strNotTransportable"));
    else if (weight > 0)
        lines.push_back(Localize("strWeight") + uhAt(weight));
    return lines;
}

}  // namespace

std::vector<std::string> StackUnitHintLines(const TGameSim& sim, TUnit& unit) {
    return uhLines(sim, unit, TUnitHintForm::Entry);
}

std::string GetUnitHintText(const TGameSim& sim, TUnit& unit) {
    std::string text;
    // The byte A7 follows every line, the last one too: lines "A" and "B" give "A", A7, "B", A7.
    // Code that splits the text meets an empty piece at the end.
    for (const std::string& line : uhLines(sim, unit, TUnitHintForm::Button)) text += line + "\xA7";
    return text;
}

}  // namespace TGameSimExport
