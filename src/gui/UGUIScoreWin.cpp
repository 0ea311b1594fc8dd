/*
 * Fills the score window from the running game each time it is updated, in a fixed order: event,
 * prestige, overall rank with flags, game areas, ruler portrait. Scores come from CalcScores as
 * one flat record, which the area table indexes for both the score and the rank. Controls are
 * looked up by name as they are needed, and a required one that is absent ends the whole update,
 * so later sections then keep what they showed before. Sections whose rule or data is absent are
 * skipped instead.
 */
#include "gui/UGUIScoreWin.h"

#include <array>
#include <memory>
#include <string>

#include "factionmods/UGameEvent.h"
#include "factionmods/URuler.h"
#include "factions/UFaction.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/URulerDef.h"
#include "gui/UGUIControls.h"
#include "settings/USettings.h"

namespace {

constexpr const char* scoreWinForm = "GUIScoreWin";

constexpr TGUIControlNames scoreWinName{scoreWinForm};

// Positions in a faction's score record: the total, seven area scores,
// the overall rank and the seven area ranks, areas in this order.
enum TScoreArea : size_t {
    // These values are indices into the record, so they must match the layout CalcScores writes.
    // The numbering skips 4, so a new entry cannot simply be counted on from the one before.
    scoreMilitary = 1,
    scoreEconomy = 2,
    scoreCommerce = 3,
    scoreColonial = 5,
    scoreSocial = 6,
    scoreDiplomacy = 7,
};
// An area's rank stands this many places after its score: Colonial has its score at 5 and its rank
// at 8 + 5 = 13. The highest area, 7, gives 15, the last entry of the 16-entry record.
constexpr size_t scoreWinRank = 8;

// A game area of the window: the rule that shows it (at 2), its controls'
// name, its picture and its hint key. Military follows the social rule and
// economy the commerce rule.
struct TScoreWinArea {
    int32_t TSettings::*Rule;
    // One word builds four names: "Colonial" gives the controls "imgColonial" and
    // "lbColonialTitle", the picture "EndScreen_Colonial.png" and the key
    // "strGUI_Score_ColonialHint". Changing it means changing the form, the picture and the text
    // as well.
    const char* Control;
    TScoreArea Score;
};
constexpr std::array<TScoreWinArea, 6> scoreWinAreas = {{
    {&TSettings::rulColonialMode, "Colonial", scoreColonial},
    {&TSettings::rulCommerceMode, "Commerce", scoreCommerce},
    {&TSettings::rulSocialMode, "Social", scoreSocial},
    {&TSettings::rulSocialMode, "Military", scoreMilitary},
    {&TSettings::rulCommerceMode, "Economy", scoreEconomy},
    {&TSettings::rulDiplomacyMode, "Diplomacy", scoreDiplomacy},
}};

std::string scoreWinText(int32_t value) {
    return std::to_string(value);
}

}  // namespace

TGUIScoreWin::TGUIScoreWin() {
    Form = GUIForm(scoreWinForm);
}

void TGUIScoreWin::Update() {
    ++Updates;
    Shown = true;
    const TSettings& s = Settings();
    // The update count and the shown flag are set before this test, so they change even when the
    // settings leave the window unfilled.
    if (s.inoHasORBComponents != 2 || !s.inoNewScoreWindow) return;
    TGameSim* game = GameSim();
    TFaction* player = game ? game->PlayerFaction : nullptr;
    if (!player) return;
    const int32_t prestige = player->GetVP();

    // The event: nothing of it without one.
    if (const std::shared_ptr<const TGameEvent> event = game->SelMessage) {
        // There may be no enemy to find; the text then gets 0 as the second number.
        const TFaction* enemy = player->FindStrongestEnemy(-1);
        TOrbLabel* title = GUILabel(scoreWinName("lbScoreWinTitle"));
        TOrbLabel* text = GUILabel(scoreWinName("lbGameDescriptionTitle"));
        TOrbImage* image = GUIImage(scoreWinName("imgEvent"));
        if (!title || !text || !image) return;
        title->SetCaption(Localize(event->Title));
        text->SetCaption(
            ReplaceMarkers(Localize(event->FlavorText),
                           {scoreWinText(prestige), scoreWinText(enemy ? enemy->GetVP() : 0)}));
        image->SetImage(event->Name1);
    }
    TOrbLabel* prestigeLabel = GUILabel(scoreWinName("lbPrestigeLabel"));
    TOrbImage* hitBox = GUIImage(scoreWinName("imgPrestigeHitBox"));
    if (!prestigeLabel || !hitBox) return;
    prestigeLabel->SetCaption(scoreWinText(prestige));
    hitBox->SetHint(Localize("strGUI_Score_PrestigeTotal") + " " + scoreWinText(prestige));

    std::array<int32_t, 16> scores{};
    player->CalcScores(scores);
    // The rank title is optional, and the flags are filled inside its branch, so a form without
    // the title gets neither.
    if (TOrbLabel* rank = GUILabel(scoreWinName("lbRankTitle"), false)) {
        rank->SetCaption(Localize("strGUI_Score_OwnRank") + " " +
                         scoreWinText(scores[scoreWinRank]));
        const TFactions* factions = game->Factions.get();
        for (int32_t i = 0; factions && i < factions->Count(); ++i) {
            TFaction* f = factions->Get(i);
            if (!f || f->GetTag() == "NON") continue;
            std::array<int32_t, 16> theirs{};
            f->CalcScores(theirs);
            const int32_t r = theirs[scoreWinRank];
            // Ranks outside 1 to 3 are dropped before the button's name is built, so a "btRank4"
            // is not looked for. If two factions hold the same rank, the later one in the list
            // keeps the flag.
            if (r < 1 || r > 3) continue;
            TOrbGraphicButton* flag = GUIButton(scoreWinName("btRank" + scoreWinText(r)));
            if (!flag) return;
            flag->SetDefaultImage(f->GetMiniFlagImage());
            flag->SetHint(f->GetName() + " " + Localize("strGUI_Score_Total") +
                          scoreWinText(theirs[0]));
        }
    }

    // The labels are blanked first because the next loop skips areas whose rule is not 2; without
    // this they would go on showing the rank from an earlier showing.
    for (const TScoreWinArea& area : scoreWinAreas)
        if (TOrbLabel* l =
                GUILabel(scoreWinName(std::string("lb") + area.Control + "Title"), false))
            l->SetCaption(" ");
    for (const TScoreWinArea& area : scoreWinAreas) {
        if (s.*area.Rule != 2) continue;
        TOrbImage* image = GUIImage(scoreWinName(std::string("img") + area.Control));
        TOrbLabel* label = GUILabel(scoreWinName(std::string("lb") + area.Control + "Title"));
        if (!image || !label) return;
        image->SetImage(std::string("EndScreen_") + area.Control + ".png");
        // The hint carries the area's score and the label below its rank, both from the same
        // record: for Commerce entries 3 and 11.
        image->SetHint(
            ReplaceMarkers(Localize(std::string("strGUI_Score_") + area.Control + "Hint"),
                           {scoreWinText(scores[area.Score])}));
        label->SetCaption(scoreWinText(scores[scoreWinRank + area.Score]));
    }

    if (s.rulDiplomacyMode != 2) return;
    TOrbImage* general = GUIImage(scoreWinName("imgGeneral"));
    if (!general) return;
    // Three cases fall back to the blank picture: no rulers, a null first ruler, and a ruler
    // without a definition.
    const TRulerItem* ruler = player->Rulers.Count() > 0 ? player->Rulers.Get(0) : nullptr;
    const TRulerDef* def = ruler ? ruler->GetDefinition() : nullptr;
    if (!def) {
        general->SetImage("blank");
        return;
    }
    general->SetImage(def->ImageLarge);
    std::string hint = def->Title + " " + def->Name;
    // A text that contains "_TXT_" is left out, and the hint is then just title and name.
    // Otherwise byte 0xA7 separates the name from the text.
    if (def->Text.find("_TXT_") == std::string::npos) hint += "\xA7" + def->Text;
    general->SetHint(hint);
}
