// The planner's analysis panel: the battle region (landscape, weather,
// terrain effects) and both sides (commander, power, main posture, make-up
// by arm, the other leaders present). Reads the model, changes nothing.
#include <algorithm>
#include <string>
#include <vector>

#include "export/UExportRegionToolTip.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFrontEndVars.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "gui/UGUIBattlePlanner.h"
#include "gui/UGUIControls.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "settings/USettings.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace {

constexpr const char* bpaForm = "GUIBattlePlanner";
// A single byte, 0xA7, placed between the parts of captions and hints. Written as an escape, it
// stays one byte whatever encoding the source is saved in.
constexpr const char* bpaBreak = "\xA7";

constexpr TGUIControlNames bpaName{bpaForm};

// One side of the battle as the panel shows it.
struct TBpaSide {
    // Total is the element count less the leaders. The other three are counted by family and may
    // overlap, so they need not add up to Total.
    int32_t Total = 0, Cavalry = 0, Artillery = 0, Armour = 0;
    // The posture of the side's largest stack; -1 without a stack.
    int32_t Posture = -1;
    int32_t Power = 0;
    // The side's leaders present, rank 3 first, then 2, then 1.
    std::vector<TSubUnit*> Others;
    // Clamped because the parts can overlap: with Total 10, Cavalry 6, Artillery 2 and Armour 4
    // the difference is -2 and the result 0.
    int32_t Infantry() const { return std::max(0, Total - Cavalry - Artillery - Armour); }
};

// Both ends are included, so bpaFamilies(52, 57) sets six entries.
TByteSet bpaFamilies(int32_t first, int32_t last) {
    TByteSet set;
    for (int32_t i = first; i <= last; ++i) set.set(static_cast<size_t>(i));
    return set;
}

// Armour families are also cavalry ones: an armoured element counts in
// both parts.
const TByteSet& bpaCavalry() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The two functions below work the same way.
    static const TByteSet set = bpaFamilies(52, 57);
    return set;
}
const TByteSet& bpaArtillery() {
    static const TByteSet set = bpaFamilies(62, 66);
    return set;
}
const TByteSet& bpaArmour() {
    static const TByteSet set = bpaFamilies(55, 57);
    return set;
}

// The side's land stacks in the region (relation 1 allies, 3 enemies of
// the faction), counted; `step` follows the stack reached.
TBpaSide bpaGather(const TRegionCmns& table, const TFaction& faction, int32_t regionUID,
                   int32_t relation, std::string& step) {
    TBpaSide side;
    const std::string label = relation == 1 ? "DebugStep: Own Group " : "DebugStep: Opp Group ";
    std::vector<TGroup*> groups;
    table.GetGroupsAround(groups, regionUID, true, 0, relation, &faction, 0);
    std::vector<TSubUnit*> leaders;
    int32_t largest = 0;
    for (TGroup* g : groups) {
        // Written to the caller's string before the stack is counted, so that a failure in the
        // calls below can be traced to this stack.
        step = label + std::to_string(g->UID) + " " + g->GetName();
        const int32_t elements = g->GetSubUnitCount();
        // Strictly greater: of two equally large stacks the first sets the posture, and a stack
        // without elements leaves it at -1.
        if (elements > largest) {
            largest = elements;
            side.Posture = g->Posture;
        }
        // Leaders count towards the size that picks the posture, but not towards the total that
        // the percentages are taken from.
        side.Total += elements - g->GetLeaderCount(-1, false);
        side.Cavalry += g->CountSubUnitsInFamilies(bpaCavalry());
        side.Artillery += g->CountSubUnitsInFamilies(bpaArtillery());
        side.Armour += g->CountSubUnitsInFamilies(bpaArmour());
        g->BuildSubUnitList();
        for (TSubUnit* e : g->SubUnitList())
            if (e && e->IsLandLeader()) leaders.push_back(e);
    }
    // With the setting on, Others stays empty and bpaOthers fills no slot. Otherwise the three
    // passes order the leaders by rank, and those of equal rank keep the order in which they were
    // gathered. A rank outside 1 to 3 is dropped.
    if (!Settings().inoDisableImpBattlePlanner)
        for (int32_t rank = 3; rank >= 1; --rank)
            for (TSubUnit* l : leaders)
                if (l->GetLeaderRank() == rank && l->IsLeader() && l->GetGroup())
                    side.Others.push_back(l);
    return side;
}

// Ratings of 4, 3 and 2 give "4-3-2".
std::string bpaRatings(const TSubUnit& leader) {
    return std::to_string(leader.Strategic()) + "-" + std::to_string(leader.Offensive()) + "-" +
           std::to_string(leader.Defensive());
}

// The leader's picture: "Army" or "Fleet" and the model's portrait from
// its first "_" on (the whole name when it has none).
std::string bpaPortrait(const TModel& model) {
    const std::string portrait = model.GetPortrait();
    // The cut keeps the "_": for Kind 0, "abc_12.png" becomes "Army_12.png", while "x12.png" has
    // no "_" and becomes "Armyx12.png".
    const size_t cut = portrait.find('_');
    return std::string(model.Kind == 0 ? "Army" : "Fleet") +
           (cut == std::string::npos ? portrait : portrait.substr(cut));
}

// A leader model's biography is shown only when it says more than a line.
std::string bpaBiography(const TModel& model) {
    // The size is in bytes, and a text of exactly 50 still counts as too short.
    return model.Text.size() > 50 ? model.Text : std::string();
}

// Without a running game the text is empty, and the hints that use it end after the stack's or
// unit's name.
std::string bpaTOE(const TGroup& group) {
    std::string toe;
    if (const TGameSim* game = GameSim())
        game->GetTOEFormatedString(static_cast<const TGroup*>(&group), false, toe, true);
    return toe;
}

// The commander's portrait with its hint.
void bpaMainPortrait(TOrbImage& img, TSubUnit& leader) {
    const TModel* model = leader.GetModel();
    // Without a model the image keeps its earlier picture, hint and visibility.
    if (!model) return;
    img.SetImage(bpaPortrait(*model));
    std::string hint = leader.GetName() + bpaBreak + bpaBiography(*model);
    if (const TGroup* g = leader.GetGroup())
        hint += bpaBreak + Localize("strGUI_BP_StackCommand") + g->GetName() + ", " + bpaTOE(*g);
    // Tables of organisation and biographies may hold "|": the hint whole.
    img.RawHint = true;
    img.SetHint(hint);
    img.Show();
}

// One of the other leaders in a portrait slot.
void bpaOtherPortrait(TOrbImage& img, TSubUnit& leader) {
    const TModel* model = leader.GetModel();
    TGroup* g = leader.GetGroup();
    if (!model || !g) return;
    img.SetImage(bpaPortrait(*model));
    std::string hint = leader.GetName() + " " + " (" + bpaRatings(leader) + ")" + bpaBreak;
    if (!bpaBiography(*model).empty()) hint += model->Text + bpaBreak;
    const TUnit* unit = leader.GetUnit();
    // The table of organisation is that of the whole stack, whichever role is found below. The
    // stack is tested first, so a leader who commands both the stack and a unit in it is shown as
    // the stack's commander.
    const std::string toe = bpaTOE(*g);
    if (g->GetLeader() == &leader)
        hint += Localize("strGUI_BP_StackCommand") + g->GetName() + ", " + toe;
    else if (unit && unit->GetLeader() == &leader)
        hint += Localize("strGUI_BP_UnitCommand") + unit->GetName() + ", " + toe;
    else
        hint += Localize("strGUI_BP_StaffOfficer") + g->GetName() + ", " + toe;
    img.RawHint = true;
    img.SetHint(hint);
    img.Show();
}

// The text of one side's label.
std::string bpaSideText(const TBpaSide& own, const TBpaSide& other, TSubUnit* leader,
                        TOrbImage* portrait, const char* leaderKey, const char* powerKey) {
    std::string text = Localize(leaderKey);
    // A leader with UID -1 counts as no leader. The portrait is then hidden, so the face from an
    // earlier battle does not stay beside the "no leader" text.
    if (!leader || leader->UID == -1) {
        text += Localize("strGUI_BP_InfoNoLeader") + bpaBreak;
        if (portrait) portrait->Hide();
    } else {
        text += leader->GetName() + " (" + bpaRatings(*leader) + ")" + bpaBreak;
        if (portrait) bpaMainPortrait(*portrait, *leader);
    }
    text += Localize(powerKey) + std::to_string(own.Power) + bpaBreak;
    text += bpaBreak + TGUIBattlePlanner::PostureImage(own.Posture) + " ";
    // Each row pairs this side's count with the other side's for the same arm, so the loop can
    // compare like with like.
    const struct {
        int32_t Own, Other;
        std::string Image;
    } parts[] = {
        {own.Infantry(), other.Infantry(), TGUIBattlePlanner::SoldierImage()},
        {own.Cavalry, other.Cavalry, TGUIBattlePlanner::HorseImage()},
        {own.Artillery, other.Artillery, TGUIBattlePlanner::GunImage()},
        {own.Armour, other.Armour, TGUIBattlePlanner::ArmorImage()},
    };
    for (const auto& p : parts) {
        // An arm this side lacks gets no entry, even when the other side has it.
        if (p.Own <= 0) continue;
        // A side of leaders only has no total to share: its parts show 0 %.
        const int32_t share = own.Total > 0 ? p.Own * 100 / own.Total : 0;
        // The percentage is cut, not rounded: 7 of 30 elements is 700 / 30 = 23, shown as
        // "23%(7)". The colour compares the counts, not the percentages, and equal counts take the
        // "not better" colour.
        text += p.Image + " " +
                TGUIBattlePlanner::ColourComparison(
                    p.Own > p.Other, std::to_string(share) + "%(" + std::to_string(p.Own) + ")  ");
    }
    return text;
}

// The other leaders into the numbered slots, the commander left out; a
// leader that fails is skipped.
void bpaOthers(const TBpaSide& side, const TSubUnit* commander, const char* control) {
    // Counts the slots used, not the leaders passed, so leaving out the commander makes no gap in
    // the row.
    int32_t k = 0;
    for (TSubUnit* l : side.Others) {
        if (l == commander) continue;
        TOrbImage* img = GUIImage(bpaName(control + std::to_string(k)), false);
        // The form decides how many leaders are shown: the first slot number without a control
        // ends the row.
        if (!img) return;
        // Advanced before the portrait is tried, so a leader that fails still uses up its slot.
        ++k;
        int step = 0;
        GuardedVoid("TGUIBattlePlanner.ShowBattleAnalysis", step,
                    [&] { bpaOtherPortrait(*img, *l); });
    }
}

}  // namespace

std::string TGUIBattlePlanner::PostureImage(int32_t posture) {
    // The picture is named inside the text: posture 2 gives "@image=GrpInd_Posture2.png@". The -1
    // of a side without a stack goes into the name unchanged.
    return "@image=GrpInd_Posture" + std::to_string(posture) + ".png@";
}

std::string TGUIBattlePlanner::ColourComparison(bool better, const std::string& text) {
    // Ends by switching back to the tooltip colour, otherwise the text appended after it would
    // stay green or red.
    return ColorTag(better ? ClrGreen : ClrRed) + text + ColorTag(Settings().colToolTip);
}

std::string TGUIBattlePlanner::WeatherImageName(int32_t weather) const {
    if (weather < 0 || weather > 4) return {};
    // The field number is one above the weather, so weather 0 reads field 1. Weather outside 0 to
    // 4 gives an empty name, which ShowRegion takes as "keep the picture".
    return ExtractField(GUIStorageText(Form, 1), weather + 1, '|', false);
}

void TGUIBattlePlanner::ShowRegion() {
    const TRegionDef* def = RegionDefs().At(RegionID);
    const TGameSim* game = GameSim();
    if (!def || !game) return;
    // Checked at both ends before Get. Without a valid terrain the landscape keeps its picture and
    // the terrain labels are emptied.
    const int32_t terrainUID = def->GetTerrainType();
    const TTerrainDef* terrain = terrainUID >= 0 && terrainUID < TerrainDefs().Count()
                                     ? TerrainDefs().Get(terrainUID)
                                     : nullptr;
    const int32_t weather = game->Weather ? game->Weather->GetWeather(RegionID) : 0;
    std::vector<std::string> lines;
    TGameSimExport::GetRegionTerrainInfos(lines, RegionID);
    std::string hint;
    for (const std::string& line : lines) hint += line + bpaBreak;
    // An empty image name keeps the picture already there, but the control is still shown and
    // given the hint. Both controls carry the same terrain hint.
    const auto picture = [&](const char* control, const std::string& image) {
        TOrbImage* img = GUIImage(bpaName(control), false);
        if (!img) return;
        if (!image.empty()) img->SetImage(image);
        img->Show();
        img->RawHint = true;
        img->SetHint(hint);
    };
    picture("imgLandscape", terrain ? terrain->GetImageName(weather) : std::string());
    picture("imgRegion_Weather", WeatherImageName(weather));
    for (const char* control : {"lbRegion_Terrain", "lbRegion_Terrain_Shadow"})
        if (TOrbLabel* l = GUILabel(bpaName(control), false))
            l->SetCaption(terrain ? terrain->Name : std::string());
}

void TGUIBattlePlanner::ShowBattleAnalysis() {
    const TRegionDef* def = RegionDefs().At(RegionID);
    const THost* host = GameHost();
    std::string step = "DebugStep: Init in " + std::to_string(RegionID) + " " +
                       (def ? def->Name : "") + "Day " + std::to_string(host ? host->Day : 0);
    // The lambda changes step in place as it goes, and the guard is given the same string, so it
    // can tell the stage or stack that was reached.
    GuardedAt<bool>("TBattleEngine.ShowBattleAnalysis", step, false, [&] {
        const TGameSim* game = GameSim();
        const TRegionCmns* table = game ? game->RegionCmns.get() : nullptr;
        TFaction* f = faction();
        if (!table || !f) return false;
        TIntList regions;
        regions.Add(RegionID);
        step = "DebugStep: Own Groups";
        TBpaSide own = bpaGather(*table, *f, RegionID, 1, step);
        step = "DebugStep: Opp Groups";
        TBpaSide enemy = bpaGather(*table, *f, RegionID, 3, step);
        // Each side's text compares its counts with the other's, so both sides are gathered and
        // both powers set before any text is built. The two calls take the same arguments, which
        // keeps the figures comparable.
        own.Power = table->GetFriendlyPowerInArea(regions, f->GetUID(), 10, 25, 50, 75, 100, 0);
        enemy.Power = table->GetEnemyPowerInArea(regions, f->GetUID(), 10, 25, 50, 75, 100, 0);
        step = "DebugStep: Own Leader Infos";
        const std::string ownText =
            bpaSideText(own, enemy, PlayerLeader, GUIImage(bpaName("imgLeftPortrait"), true),
                        "strGUI_BP_InfoYourLeader", "strGUI_BP_InfoYourCbtPwr");
        step = "DebugStep: Own Data";
        if (TOrbLabel* l = GUILabel(bpaName("lbOwnAnalysis"), true)) l->SetCaption(ownText);
        step = "DebugStep: Own others leaders";
        bpaOthers(own, PlayerLeader, "imgLeftLeader");
        step = "DebugStep: Opp Leader infos";
        // The sides are swapped here, so green on this label means that the enemy has more of that
        // arm.
        const std::string enemyText =
            bpaSideText(enemy, own, EnemyLeader, GUIImage(bpaName("imgRightPortrait"), false),
                        "strGUI_BP_InfoEnemyLeader", "strGUI_BP_InfoEnemyCbtPwr");
        step = "DebugStep: Opp Data";
        if (TOrbLabel* l = GUILabel(bpaName("lbEnmAnalysis"), false)) l->SetCaption(enemyText);
        step = "DebugStep: Opp others Leaders";
        bpaOthers(enemy, EnemyLeader, "imgRightLeader");
        return true;
    });
}
