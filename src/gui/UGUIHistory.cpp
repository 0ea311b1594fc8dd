/*
 * Draws one faction's statistic as ten captions and ten bars, with a row of flags to change the
 * faction. The window's whole state is ShownFactionUID and Statistic: a type button or a flag
 * changes one of them and calls Show, which finds the faction again by UID and redraws. Init puts
 * the player's faction back but leaves Statistic alone. ShowHistory reads the series twice, as no
 * bar can be scaled before the largest of the ten values is known.
 */
#include "gui/UGUIHistory.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "factions/UFaction.h"
#include "foundation/UGlobClasses.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gui/UGUIControls.h"

namespace {

constexpr TGUIControlNames hiName{"GUIHistory"};
// The most candidates of each kind the flag row takes.
constexpr int32_t hiCandidates = 8;

void hiCaption(const std::string& name, const std::string& text) {
    if (TOrbLabel* l = GUILabel(name)) l->SetCaption(text);
}

TGameSim* hiGame() {
    return GameSim();
}

}  // namespace

TGUIHistory::TGUIHistory() {
    // The buttons are numbered from 0 and the first missing number ends the search, so a gap would
    // leave later buttons without a handler.
    for (int32_t i = 0;; ++i) {
        TOrbGraphicButton* b = GUIButton(hiName("btnHistory", i), false);
        if (!b) break;
        b->OnClick = [this](TOrbDxComponent& s) { OnHistoryTypeClick(s); };
        // The size of DataSetIdx, whatever its sign, names the series; OnHistoryTypeClick reads it
        // the same way.
        b->SetHint(Localize("strGUIHistoryType" + std::to_string(std::abs(b->DataSetIdx))));
    }
}

void TGUIHistory::Init() {
    ++Inits;
    TGameSim* sim = hiGame();
    // With no game or no player the UID is -1 and Show looks for a faction under that.
    ShownFactionUID = sim && sim->PlayerFaction ? sim->PlayerFaction->GetUID() : -1;
    hiCaption(hiName("lbTitle"), Localize("$strGUIHistoryMainTitle"));
}

void TGUIHistory::Show() {
    ++Updates;
    Shown = true;
    // Lets Show be called without Init before it. Later calls must skip this, or the faction
    // picked with a flag would be replaced by the player's at once.
    if (!Initialised) {
        Init();
        Initialised = true;
    }
    TGameSim* sim = hiGame();
    TFaction* f =
        sim && sim->Factions ? sim->Factions->GetFactionByUID(ShownFactionUID, false) : nullptr;
    if (f) ShowHistory(*f, Statistic);
}

int64_t TGUIHistory::Value(const TFaction& faction, int32_t statistic, int32_t turn) {
    // The first figure is widened before the addition, so the sum is made in 64 bits.
    if (statistic == SumStatistic)
        return static_cast<int64_t>(faction.History.GetOverTurnsData(1708, turn)) +
               faction.History.GetOverTurnsData(1709, turn);
    return faction.History.GetOverTurnsData(statistic, turn);
}

std::string TGUIHistory::BarImage(int64_t value, int64_t largest) {
    // In 64 bits: a value near the 32-bit limit times 500 does not wrap.
    const int64_t d = value * 500 / std::max<int64_t>(1, largest);
    // Bars come in steps of 25. A value of 32 against 100 gives 160, then 170 / 25 = 6 and picture
    // 150; a value of 33 gives 165, then 175 / 25 = 7 and picture 175. The largest value itself
    // gives 500.
    return "HistoryBar" + std::to_string((d + 10) / 25 * 25) + ".png";
}

void TGUIHistory::ShowHistory(TFaction& faction, int32_t statistic) {
    TGameSim* sim = hiGame();
    if (!sim) return;
    const int32_t current = sim->Turn;
    // Turns before the game's first are held at the first: on turn 3 of a game begun at 0, i = -9
    // reads turn 0, not -6.
    const auto turnOf = [&](int32_t i) { return std::max(current + i, sim->FirstTurn); };
    int64_t largest = 1;
    for (int32_t i = -(Turns - 1); i <= 0; ++i) {
        const int32_t t = turnOf(i);
        const int64_t v = Value(faction, statistic, t);
        // The largest magnitude, not the largest value: a series below 0
        // in every turn shown (a running cost) would otherwise be drawn
        // against 1, its bars far past the longest picture there is.
        largest = std::max(largest, v < 0 ? -v : v);
        // Widgets count back from the present: suffix 0 is the current turn and 9 the oldest.
        hiCaption(hiName("lbValue", -i), std::to_string(v));
        hiCaption(hiName("lbTurn", -i),
                  t == current ? "Current" : Localize("strTurn") + std::to_string(i));
    }
    // A second pass, since every bar needs the final value of largest.
    for (int32_t i = -(Turns - 1); i <= 0; ++i)
        if (TOrbImage* bar = GUIImage(hiName("imgTurn", -i)))
            bar->SetImage(BarImage(Value(faction, statistic, turnOf(i)), largest));
    hiCaption(hiName("lbStatTitle"), Localize("$strGUIHistoryTitle" + std::to_string(Statistic)));

    // The flags: the player's, then the strongest enemies, friends and
    // neutrals by power.
    TFaction* player = sim->PlayerFaction;
    TFactions* factions = sim->Factions.get();
    int32_t slots = 0;
    while (GUIImage(hiName("imgNationFlag", slots + 1), false)) ++slots;
    if (!player || !factions || slots == 0) return;
    TDoubleList strongest;
    // The order of the relations is the order of the flags, so when there are too few slots the
    // last kinds are cut first.
    for (uint8_t relation : {uint8_t{3}, uint8_t{1}, uint8_t{2}})
        factions->FindStrongests(strongest, relation, false, player, -1, hiCandidates);
    // One more than the factions found, for the player in slot 1.
    const int32_t count = std::min(strongest.Count() + 1, slots);
    for (int32_t k = 1; k <= slots; ++k) {
        TOrbImage* flag = GUIImage(hiName("imgNationFlag", k), false);
        // The flags past the count are cleared: they would show and answer
        // for the factions of the last opening, perhaps of another game.
        if (k > count) {
            GUISetPicture(*flag, "blank");
            flag->HintTitle.clear();
            flag->HintText.clear();
            flag->Tag = -1;
            flag->OnClick = nullptr;
            continue;
        }
        // Slot 2 takes key 0 of the list, hence k - 2.
        TFaction* g = k == 1 ? player : factions->Get(strongest.Keys.Items(k - 2));
        if (!g) continue;
        GUISetPicture(*flag, g->GetBottomLeftBannerImage());
        flag->SetHint(g->GetName() + ", " + Localize("strGUIObj_Relations") + " " +
                      std::to_string(player->GetRelationship(g, false)));
        flag->Tag = g->GetUID();
        flag->OnClick = [this](TOrbDxComponent& s) { OnNationFlagClick(s); };
    }
}

void TGUIHistory::OnHistoryTypeClick(TOrbDxComponent& sender) {
    Statistic = std::abs(sender.DataSetIdx);
    Show();
}

void TGUIHistory::OnNationFlagClick(TOrbDxComponent& sender) {
    TGameSim* sim = hiGame();
    // The UID was stored when the flag was drawn, so the faction is looked up again before it
    // becomes the one shown.
    if (!sim || !sim->Factions || !sim->Factions->GetFactionByUID(sender.Tag, false)) return;
    ShownFactionUID = sender.Tag;
    Show();
}
