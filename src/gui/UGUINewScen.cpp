/*
 * Lists the scenario files the current filter keeps, shows the selected one with its sides, and
 * turns the choice into a running game. ListItems copies each scenario's facts from the game file
 * cache into Items_; the rows, the details and the start all index that list, with Sel as the
 * chosen scenario and SelSide as the chosen side. The start has a fixed order: the file is loaded,
 * the player's faction is looked up among the factions then in the game, and StartNewGame gets
 * that faction's UID.
 */
#include "gui/UGUINewScen.h"

#include <exception>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameFileCache.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gui/UGUIControls.h"
#include "host/UGameFlows.h"
#include "platform/StringList.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"

namespace {

// The faction the new game is played with: the chosen side's, else the
// first faction (the second when the first is kept from play).
TFaction* newScenPlayer(TGameSim& game, int32_t selSide) {
    TFactions* list = game.Factions.get();
    if (!list || list->Count() == 0) return nullptr;
    TFaction* first = list->Get(0);
    if (selSide < 0) {
        // A passive first faction gives way to the second only when there is one: of two factions,
        // index 1 is returned, while a lone passive faction is still the player's.
        if (first && first->GetInt(fiPassive) == 1 && list->Count() > 1) return list->Get(1);
        return first;
    }
    // selSide is the UID of a faction definition, not a faction's UID or a list index, so it is
    // resolved through the definition. When the definition is unknown, or no faction in the game
    // has it, the first faction is used without the passive test above.
    const TFactionDef* def = FactionDefs().GetFactionByUID(selSide, false);
    TFaction* chosen = def ? list->GetFactionOfDef(def) : nullptr;
    return chosen ? chosen : first;
}

}  // namespace

TGUINewScen::TGUINewScen() : TGUIScenList("GUINewScen") {}

void TGUINewScen::ResetChoices() {
    if (TGameSim* game = GameSim()) game->PlayerFaction = nullptr;
}

void TGUINewScen::ListItems() {
    TGameSim* game = GameSim();
    // Cleared before the game is checked, so without a game the list ends up empty instead of
    // keeping old entries.
    Items_.clear();
    if (!game) return;
    WithLoadCursor([this, game] {
        plat::TStringList files;
        files.SetText(ListFiles(GlobVar().ScensPath + "\\*.scn", false));
        std::vector<std::string> kept;
        // Walking backwards and inserting at the front leaves the names in their listed order:
        // from a, b, c the list grows as c, then b c, then a b c.
        for (int32_t i = files.Count() - 1; i >= 0; --i) {
            const std::string& f = files[i];
            if (f.empty()) continue;
            const bool tutorial = game->IsTutorialScenario(f);
            // The long and short tests run only under the filter that needs them; under other
            // filters their arguments are simply false.
            if (FilterKeeps(Filter, tutorial, Filter == FilterCampaigns && game->IsLongScenario(f),
                            Filter == FilterScenarios && game->IsShortScenario(f)))
                kept.insert(kept.begin(), f);
        }
        for (const std::string& f : kept) {
            auto item = std::make_unique<TScenInfosObj>();
            static_cast<TScenInfos&>(*item) = GameFileCache().Facts(f).Infos;
            item->FileName = f;
            Items_.push_back(std::move(item));
        }
    });
}

// The row numbers the widgets, while the index points into Items_ and must be in range, as it is
// not checked here. Index 4 of 20 scenarios is shown as 5/20.
void TGUINewScen::FillRow(int32_t row, int32_t index) {
    const TScenInfosObj& item = *Items_[static_cast<size_t>(index)];
    const std::string n = std::to_string(row);
    const std::string count = std::to_string(Items_.size());
    const std::string number = std::to_string(index + 1);
    if (TOrbGraphicButton* b = GUIButton(Name("btnFile" + n))) {
        GUISetLooks(*b, item.ImageOff, item.ImageHL, item.ImageOn, item.ImageOff);
        b->RawHint = true;
        // A tutorial takes colour 4 whatever its length; otherwise 12 turns or more take 6, and 11
        // or fewer take 5.
        const int32_t colour = item.IsTutorial ? 4 : item.TurnsLeft > 11 ? 6 : 5;
        const std::string c = "@color=" + GUIStorageText(Form, colour) + "@";
        b->SetHintRaw(c + number + "/" + count + c + " " + item.DisplayName + ToolTipColorTag() +
                      "\xA7" + Localize("strGUINS_Complexity") + " " +
                      std::to_string(item.Difficulty) + "/5");
        // The tag holds the list index, not the row, because the click handler passes it straight
        // to OnClickRow.
        b->Tag = index;
        b->OnClick = [this](TOrbDxComponent& w) { OnClickRow(w.Tag); };
    }
    if (TOrbImage* diff = GUIImage(Name("imgDiff" + n)))
        diff->SetImage("NewGame_difficulty_" + std::to_string(item.Difficulty) + ".png");
    if (TOrbLabel* label = GUILabel(Name("lbFile" + n)))
        label->SetCaption(number + "/" + count + " " + item.DisplayName);
}

void TGUINewScen::UpdateDetails() {
    // The details and the sides show whatever the file naming: a chooser
    // that started the first side without a word left the player no
    // choice of side at all.
    if (Sel < 0 || Sel >= static_cast<int32_t>(Items_.size())) return;
    const TScenInfosObj& item = *Items_[static_cast<size_t>(Sel)];
    if (TOrbLabel* l = GUILabel(Name("lbScenChoosen"))) l->SetCaption(item.DisplayName);
    if (TOrbLabel* l = GUILabel(Name("lbDesc"))) l->SetCaption(item.Description);
    if (TOrbLabel* l = GUILabel(Name("lbDuration")))
        l->SetCaption(item.CurrentDate + " - " + item.LastDate + " (" +
                      std::to_string(item.TurnsLeft) + " " +
                      Localize(item.TurnsLeft == 1 ? "strTurn" : "strTurns") + ")");
    ShowSidePrompt();
    const int32_t chosenRow = FillSides(item, true, [this](const TSideCell& cell) {
        const TFactionDef& def = *cell.Def;
        // Short texts are left out of the hints: a victory text needs at least 11 bytes and a
        // side's description at least 31.
        const bool victoryShown = VictoryInHint && cell.Victory->size() > 10;
        const bool textShown = def.Text.size() > 30;
        TOrbGraphicButton* b = cell.Portrait;
        // The portrait is preferred and the small button is the fallback. If the cell has neither,
        // b ends up null and nothing is bound.
        if (b) {
            SetPortraitLooks(*b, def);
            std::string hint = def.Name + "\xA7\xA7";
            if (victoryShown) hint += *cell.Victory;
            if (textShown) hint += def.Text;
            b->SetHintRaw(hint);
        } else if ((b = cell.Small)) {
            b->SetAllImages(SideImagePrefix + def.DisplayTag + ".png");
            std::string hint;
            if (victoryShown) hint = def.Name + "\xA7" + *cell.Victory;
            if (textShown) hint += def.Text;
            b->SetHintRaw(hint);
        }
        if (b) BindSide(*b, def);
    });
    SetGOEnabled(SelSide >= 0);
    // The label is filled only when the hints do not already carry the victory conditions. Row 1
    // takes the first side's text, any other value the second's.
    if (TOrbLabel* v = GUILabel(Name("lbVictoryConditions"), false); v && !VictoryInHint)
        v->SetCaption(chosenRow == 1 ? item.Side1Name : item.Side2Name);
}

void TGUINewScen::OnValidateChoice() {
    HideFilters();
    TGameSim* game = GameSim();
    if (!game || Sel < 0 || Sel >= static_cast<int32_t>(Items_.size())) return;
    GUIPlaySound("$sndGUIObjSmallClick");
    // A copy of the path, so it does not depend on Items_ staying unchanged while the game is
    // loaded.
    const std::string path = Items_[static_cast<size_t>(Sel)]->FileName;
    WithLoadCursor([this, game, &path] {
        game->GameRunning = false;
        // The turn layer's steps read the scenario, build the game and run
        // its start events.
        if (!OnNewGame_FilePicked(*game, path)) return;
        // Must follow the load, since the side is searched for among the game's factions.
        TFaction* player = newScenPlayer(*game, SelSide);
        if (!player) return;
        PlayAnthemOf(*player);
        // No name is typed here: the game keeps the scenario's.
        game->EditText.clear();
        if (!StartNewGame(*game, player->GetUID(), path, stGUINewScen, true)) {
            // The player stays in the chooser, told why.
            AddToLog({"TGUINewScen.OnValidateChoice", "Unable to get save directory"}, lsError,
                     loPadFirst, MainChannel);
            game->SetStatusMessage("Unable to get save directory", 3000);
        }
    });
}
