// The hint of a stack on the map, as rich text for the tooltip window and as
// plain text for the old tooltip box.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "export/UExportMilitary.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UGlobProcGame.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "settings/USettings.h"

namespace TGameSimExport {
namespace {

// The transport load of a stack whose water terrain was not found.
constexpr int32_t GroupHintNoLoad = 2147483647;

// The stack tabs of the stack panel: hovering them never describes the
// selected stack in place of the hovered one.
bool groupHintOverStackTab(const std::string& picture) {
    // The list has to hold each tab picture exactly as the mouse-over image reports it. A tab
    // missing here would count as plain map, and the selected stack could then take the place of
    // the hovered one.
    static constexpr std::array<const char*, 6> tabs = {
        "GroupTab.png",        "GroupTabOn.png",     "GroupTab_Army.png",
        "GroupTab_ArmyOn.png", "GroupTab_Corps.png", "GroupTab_CorpsOn.png"};
    // Comparing a std::string with a const char* compares the text, not the pointers, so the match
    // is exact, including case and extension.
    return std::any_of(tabs.begin(), tabs.end(), [&](const char* t) { return picture == t; });
}

// Builds one colour switch for rich text. The builders follow coloured text with another switch
// back to the surrounding colour, so a new fragment should do the same or it may tint what comes
// after it.
std::string groupHintColor(uint32_t color) {
    return "@color=" + ColorToText(color) + "@";
}

// What both builders share: who is described, at what knowledge, and how
// figures and stars are written.
struct TGroupHintWriter {
    TGameSim& Sim;
    TFaction& Player;
    TGroup* G = nullptr;
    TFaction* FG = nullptr;
    bool Rich = false;
    bool Full = false;
    int32_t Level = 0;
    // S colours names, T is the base colour of the text and N colours figures. They stay empty
    // until groupHintBuild fills them, so fig and coded give correct rich text only after that.
    std::string S{}, T{}, N{};

    // With 12, the rich form is N, "12", T, which leaves the base colour in force. The plain form
    // is "@12" with no closing mark, so callers that add text straight after it append their own
    // "@".
    std::string fig(int64_t x) const { return Rich ? N + IntToText(x) + T : "@" + IntToText(x); }
    std::string stars(int32_t r, bool inactive) const {
        // The lower bound matters as well as the upper one: the plain branch converts r to size_t,
        // where a negative rank would become a huge string length. A rank of 8 shows six stars,
        // and -1 shows none.
        r = std::clamp(r, 0, 6);
        if (Rich) {
            std::string out;
            for (int32_t i = 0; i < r; ++i)
                out += inactive ? "@image=XPLevel3.png@" : "@image=XPLevel4.png@";
            return out;
        }
        return std::string(static_cast<size_t>(r), inactive ? '\xA4' : '*');
    }
    std::string coded(const std::string& text) const { return Rich ? S + text + T : text; }
};

// Picks the stack that the whole hint describes. The selected stack wins when it starts on the
// same map point as the hovered one or at grid distance 1. With no selection, a larger distance or
// the mouse over a stack tab, it is the hovered stack.
TGroup* groupHintDescribed(TGameSim& sim, TGroup& group) {
    TGroup* sel = sim.GetSelGroup();
    if (!sel || groupHintOverStackTab(sim.MouseOverImage)) return &group;
    const TGroup::TMapPoint a = group.GetMapStart(), b = sel->GetMapStart();
    if (TGameSim::GetGridDistance(a.X, a.Y, b.X, b.Y) <= 1) return sel;
    return &group;
}

// Returns text to append to the header, starting with its own comma. It is empty for the player's
// own stack, for a stack without a faction and in a game of two factions or fewer.
std::string groupHintRelation(const TGameSim& sim, TFaction& player, TFaction* fg) {
    if (!fg || fg == &player || !sim.Factions || sim.Factions->Count() <= 2) return std::string();
    std::string out = ", " + fg->GetName();
    const char* key = nullptr;
    // The first matching test wins, so the order is part of the result: hostility hides a military
    // treaty, and a treaty hides neutrality. If none matches, key stays null and the faction's
    // name stands without brackets.
    if (fg->IsHostile(&player))
        key = "strRelAtWarYou";
    else if (fg->HasTreatyAttribWith(&player, "*Military*", true, 1))
        key = "strRelAlly";
    else if (fg->IsNeutral(&player))
        key = "strRelNeutral";
    else if (fg->IsEnemy(&player))
        key = "strRelPeaceBad";
    else if (fg->IsFriend(&player))
        key = "strRelFriendlyYou";
    if (key) out += " (" + Localize(key) + ")";
    return out;
}

// Names one unit as far as the player knows it. Above level 0 this is the first subunit's name,
// the unit's name or both; at 0 or below it is only the word for a lone leader or the model type,
// so no proper name leaks out.
std::string groupHintUnitName(const TGroupHintWriter& w, TUnit& u) {
    if (w.Full || w.Level > 0) {
        TSubUnit* first = u.Get(0);
        const std::string e = w.coded(first ? first->GetName() : std::string());
        if (u.HasLeaderAndTroops()) {
            // A leader with troops shows the leader first and the troops in brackets. A formation,
            // or exactly one combined element, gives the unit's own name; no combined element
            // gives the leader alone; otherwise the first combination's name is used.
            const int32_t combined = u.GetCombinedCount();
            if (u.FormationLevel != 0 || combined == 1) return e + " (" + u.GetName() + ") ";
            if (combined == 0) return e;
            return e + " (" + u.GetFirstCombinationName() + ") ";
        }
        if (u.HasLeader()) return e;
        return u.GetName();
    }
    if (u.IsLoneLeader()) return w.coded(Localize("strLeader"));
    return ModelTypeToText(u.GetCachedSubType());
}

// Adds what follows a unit's name, in two independent steps: the leader's stars and ratings, then
// the power. Each has its own knowledge threshold, so a unit can show either, both or neither.
std::string groupHintUnitMarks(const TGroupHintWriter& w, TUnit& u) {
    std::string marks;
    if (w.Level >= 0 && u.HasLeader()) {
        const TSubUnit* leader = u.GetLeader();
        // The inactive star is used only under full knowledge, so a foreign leader with activation
        // 0 still looks active to the player.
        marks += " " + w.stars(leader->GetLeaderRank(), w.Full && u.GetActivation() == 0);
        const int32_t s = leader->Strategic(), o = leader->Offensive(), d = leader->Defensive();
        // The two hints differ here: the rich one needs Full, while the plain one also accepts
        // level 3, which its seen margin can reach without Full. Ratings 3, 2 and 1 read
        // "(3-2-1)".
        if (w.Rich && w.Full)
            marks += "  (" + w.N + IntToText(s) + "-" + w.N + IntToText(o) + "-" + w.N +
                     IntToText(d) + w.T + ")";
        else if (!w.Rich && (w.Full || w.Level >= 3))
            marks += "  (" + w.fig(s) + "-" + w.fig(o) + "-" + w.fig(d) + ")";
    }
    if (w.Full || w.Level >= 2) {
        const int32_t p = u.GetPower();
        if (p > 1) {
            // The second figure is the full strength, but never less than the current power: power
            // 30 with full strength 50 gives 30/50, and 60 with 50 gives 60/60. A unit with
            // combined elements repeats its current power.
            const int32_t q = u.GetCombinedCount() != 0 ? p : std::max(p, u.GetFullStrengthPower());
            if (w.Rich)
                marks += " (" + w.N + IntToText(p) + "/" + w.N + IntToText(q) + w.T + ")";
            else
                marks += " (" + w.fig(p) + "/" + w.fig(q) + "@" + ")";
        }
    }
    return marks;
}

// Indents units to show who stands under whom. With one leader, his unit is flush and the others
// get two spaces. With several, a leader in slot 0 is flush, further leaders get two and
// leaderless units four. Without leaders nothing is indented.
std::string groupHintIndent(int32_t leaders, bool hasLeader, int32_t index) {
    if (leaders == 1) return hasLeader ? "" : "  ";
    if (leaders > 1) return !hasLeader ? "    " : index == 0 ? "" : "  ";
    return "";
}

// A listed stack H of "strAlsoHere", judged by the player's detection
// level of H itself in both builders: judged by the described stack's, a
// foreign stack listed beside the player's own would be shown in full.
std::string groupHintListed(const TGroupHintWriter& w, TGroup& h) {
    const int32_t n = h.Count();
    const std::string units = Localize(n == 1 ? "strUnit" : "strUnits");
    const int32_t lh = w.Player.GetGroupDetectionLevel(h);
    const bool fh = lh == 3;
    // An empty string tells the caller to leave the stack out. Level 1 gives name and unit count;
    // the power, and in the rich form the leader, need level 2.
    if (!(fh || lh >= 1)) return std::string();
    TFaction* hf = h.GetFaction();
    if (w.Rich) {
        // The entry is written in the listed stack's own faction colour, so each figure returns to
        // c. w.fig would return to the described stack's colour instead.
        const std::string c = groupHintColor(hf ? hf->GetTooltipColor() : 0);
        std::string entry = c + (hf ? hf->GetTag() : std::string()) + ": " + h.GetName() + " (" +
                            w.N + IntToText(n) + c + " " + units + ")";
        if ((fh || lh >= 2) && h.GetPower() > 1) {
            if (TSubUnit* lead = h.GetLeader())
                entry += ", " + lead->GetName() + " " + IntToText(lead->GetLeaderRank()) +
                         "@image=XPLevel4.png@" + c;
            entry += ", " + Localize("strPowerAbr") + " " + w.N + IntToText(h.GetPower()) + c;
        }
        return entry;
    }
    std::string entry = h.GetName() + " (" + w.fig(n) + "@" + " " + units + ")";
    if ((fh || lh >= 2) && h.GetPower() > 1)
        entry += ", " + Localize("strPowerAbr") + " " + w.fig(h.GetPower());
    return entry;
}

void groupHintBuild(TGameSim& sim, TGroup& group, const TListGroups* groups,
                    std::vector<std::string>& lines, bool rich) {
    TFaction* player = sim.PlayerFaction;
    // Without a player there is no viewpoint to judge from, and lines keeps whatever the caller
    // had in it, since the clearing comes afterwards.
    if (!player) return;
    lines.clear();
    const TSettings& s = Settings();
    TGroupHintWriter w{sim, *player};
    w.Rich = rich;
    w.G = groupHintDescribed(sim, group);
    // From here on everything is read from g, which may be the selected stack and not the group
    // argument.
    TGroup& g = *w.G;
    w.FG = g.GetFaction();
    const int32_t weather = g.GetWeather();
    // The rich hint takes its level from detection alone, with 3 meaning full. The plain one first
    // grants full knowledge for editor mode, SeeAll, the player's own stacks and his side, and
    // only otherwise measures the seen margin. Full always comes with level 3, so tests on the
    // level alone hold for it too.
    if (rich) {
        w.Level = player->GetGroupDetectionLevel(g);
        w.Full = w.Level == 3;
    } else {
        w.Full = s.EditorMode || sim.SeeAll || (w.FG && player->GetUID() == w.FG->GetUID()) ||
                 player->IsSameSide(w.FG);
        w.Level = w.Full ? 3 : g.GetSeenMargin(player, weather);
    }
    const TFactionDef* nd = g.GetNationDef();
    w.S = groupHintColor(nd ? nd->SecondaryColor : 0);
    w.T = groupHintColor(nd ? nd->TooltipColor : 0);
    w.N = groupHintColor(s.colToolTipNb);
    const bool full = w.Full;
    const int32_t level = w.Level;

    // Header.
    std::string name = level > 0          ? g.GetName()
                       : !w.FG            ? std::string()
                       : g.GetKind() == 2 ? w.FG->GetFleetName()
                                          : w.FG->GetForceName();
    std::string header = name + " (" + g.GetStartRegionName() + ")";
    if (rich) header = w.S + header + w.T;
    if (full && g.IsMoving())
        header +=
            ReplaceMarkers(Localize("strMovingTo"), {g.GetStartRegionName(), g.GetEndRegionName()});
    header += groupHintRelation(sim, *player, w.FG);
    lines.push_back(header);

    // Leader.
    if (TSubUnit* ldr = g.GetLeader()) {
        if (full || level >= 1) {
            lines.push_back(
                w.coded(ReplaceMarkers(Localize("strLedBy"), {ldr->GetTitle(), ldr->GetName()})));
        } else if (level == 0) {
            // At level 0 the leader's rank takes the place of his name in the text, as a figure
            // with one star picture or as a row of stars. Below 0 no leader line is written at
            // all.
            const int32_t r = ldr->GetLeaderRank();
            if (rich)
                lines.push_back(
                    w.S + ReplaceMarkers(Localize("strLedBy"), {ldr->GetTitle(), IntToText(r)}) +
                    "@image=XPLevel4.png@" + w.T);
            else
                lines.push_back(ReplaceMarkers(Localize("strLedBy"),
                                               {ldr->GetTitle(), " " + w.stars(r, false)}));
        }
    }

    // Command.
    if (full || level >= 3) {
        lines.push_back(ReplaceMarkers(Localize("strCurrentCommand"), {w.fig(g.GetCmdUsed())}));
        const int32_t p = g.GetCmdPenalty();
        if (p < 1)
            lines.push_back(ReplaceMarkers(Localize("strMaxCommand"), {w.fig(g.GetCmdCapacity())}));
        else
            lines.push_back(ReplaceMarkers(Localize("strMaxCommandPenalty"),
                                           {w.fig(g.GetCmdCapacity()), w.fig(p)}));
    }
    lines.push_back(" ");

    // Units.
    const int32_t leaders = g.GetLeaderCount(-1, false);
    for (int32_t i = 0; i < g.Count(); ++i) {
        TUnit* u = g.Get(i);
        // A skipped null slot still counts in i, so the flush indent belongs to slot 0 itself and
        // not to the first unit found.
        if (!u) continue;
        lines.push_back(groupHintIndent(leaders, u->HasLeader(), i) + groupHintUnitName(w, *u) +
                        groupHintUnitMarks(w, *u));
    }
    lines.push_back(" ");

    if (rich && (full || level >= 2) && g.GetPower() > 1)
        lines.push_back(Localize("strPowerAbr") + " " + w.fig(g.GetPower()));

    // Transport.
    const int32_t load = g.GetLocalCarriedWeight();
    const int32_t capacity = g.GetTransportCapacity();
    // GroupHintNoLoad is not 0, so a stack with an unknown load keeps its line even at capacity 0,
    // with "-" in place of the load.
    if (full && (load != 0 || capacity != 0)) {
        const std::string a = load == GroupHintNoLoad ? "-"
                              : rich                  ? w.N + IntToText(load)
                                                      : "@" + IntToText(load);
        lines.push_back(ReplaceMarkers(Localize("strTransportCapacity"), {a, w.fig(capacity)}));
    }

    // Detection.
    const int32_t land = g.GetDetectLand(), sea = g.GetDetectSea();
    const int32_t hide = g.GetHideValue(weather);
    if (rich) {
        if (full || level >= 1) {
            std::string line;
            // A land stack shows its land detection even at 0, and a fleet its sea detection; the
            // other figure appears only when it is not 0.
            if (g.GetKind() == 0 || land != 0)
                line += Localize("strDetectLand") + " " + w.fig(land);
            if (g.GetKind() == 2 || sea != 0)
                line += " -  " + Localize("strDetectSea") + " " + w.fig(sea);
            line += " -  " + Localize("strHideValue") + " " + w.fig(hide);
            lines.push_back(line);
        }
        lines.push_back(" ");
    } else {
        if (full || level >= 1) {
            if (land != 0) lines.push_back(Localize("strDetectLand") + " " + w.fig(land));
            if (sea != 0) lines.push_back(Localize("strDetectSea") + " " + w.fig(sea));
        }
        lines.push_back(Localize("strHideValue") + " " + w.fig(hide));
    }

    // Weight.
    const int32_t weight = g.GetTransportWeight();
    // A weight of -999 means there is none to show; 0 is still written.
    if (full && weight != -999) lines.push_back(Localize("strWeight") + " " + w.fig(weight));

    // Also here.
    if ((full || level >= 1) && groups && groups->Count() > 1) {
        lines.push_back(" ");
        lines.push_back(Localize("strAlsoHere"));
        for (int32_t i = 0; i < groups->Count(); ++i) {
            TGroup* h = groups->Get(i);
            // The stack left out is the described one. When the selected stack replaced the
            // hovered one, the hovered stack can therefore appear in this list.
            if (!h || h == &g) continue;
            const std::string entry = groupHintListed(w, *h);
            if (!entry.empty()) lines.push_back("  " + entry);
        }
    }

    // The AI's note, and in the rich hint the agent the stack's leader
    // carries, for whoever debugs the computer player.
    if (s.FullDebug &&
        (rich ? RunningUnderDebugger() : s.aiFlushOnCalc || RunningUnderDebugger())) {
        lines.push_back(" ");
        lines.push_back(g.AINote);
        if (rich && w.FG)
            if (const TAIAgent* agent = w.FG->AIGuide.Agents.GetAgentHostedBy(g))
                lines.push_back(agent->Describe(*w.FG));
    }
}

}  // namespace

void GetGroupHintLines(TGameSim& sim, TGroup& group, const TListGroups* groups,
                       std::vector<std::string>& lines) {
    groupHintBuild(sim, group, groups, lines, true);
}

void GetGroupHintLinesPlain(TGameSim& sim, TGroup& group, const TListGroups* groups,
                            std::vector<std::string>& lines) {
    groupHintBuild(sim, group, groups, lines, false);
}

}  // namespace TGameSimExport
