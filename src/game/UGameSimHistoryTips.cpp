// The tooltips of the top-left bar's assets: how each stock of the player
// faction changed during the last turn, cause by cause, as the turn's
// phases recorded it in the faction's history. Each tooltip is a header
// and the lines of one table; the tables below are the whole of the rules.
#include <string>
#include <vector>

#include "factionmods/UFactionHistory.h"
#include "factions/UFaction.h"
#include "foundation/UAssetRecords.h"
#include "foundation/ULocalize.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"

namespace {

// One line of a tooltip: its template, its series (a fixed number, or the
// asset's merchandise index plus the offset), whether it reads this turn
// (else last turn), and whether a value of 0 still shows it.
struct TTipLine {
    const char* Key;
    int32_t Series;
    bool OfAsset;
    bool ThisTurn;
    bool Always;
};

// Short forms for the tables: a fixed series or one of the asset, read
// last turn or this turn, shown always or only when not 0.
constexpr TTipLine fixedLast(const char* key, int32_t series, bool always = false) {
    return {key, series, false, false, always};
}
constexpr TTipLine fixedThis(const char* key, int32_t series, bool always = false) {
    return {key, series, false, true, always};
}
constexpr TTipLine assetLast(const char* key, int32_t offset, bool always = false) {
    return {key, offset, true, false, always};
}
constexpr TTipLine assetThis(const char* key, int32_t offset, bool always = false) {
    return {key, offset, true, true, always};
}
constexpr bool Always = true;

constexpr TTipLine MoraleLines[] = {
    assetLast("strMoraleHistoryStart", 0, Always),
    fixedLast("strHistoryRPL", 1310),
    assetLast("strHistoryReinforcements", 650),
    fixedLast("strHistoryRGD", 1306),
    fixedLast("strHistoryObj", 1311),
    fixedLast("strHistoryLeaderProm", 1305),
    fixedLast("strHistorySurrenderDisband", 1307),
    fixedLast("strHistoryActorOptions", 1308),
    fixedLast("strHistoryBattles", 1301),
    assetLast("strHistoryEvents", 500),
    fixedThis("strHistoryEcoCrisis", 1309),
    fixedThis("strMoraleHistoryNatural", 1302),
    fixedThis("strMoraleHistoryResilience", 1303),
    fixedThis("strMoraleHistoryWeariness", 1304),
    fixedThis("strHistoryEnd", 1350, Always),
};

constexpr TTipLine MoneyLines[] = {
    fixedLast("strMoneyHistoryStart", 0, Always),
    fixedLast("strMoneyHistoryMoneyExtIncome", 800, Always),
    fixedLast("strHistoryRPL", 1106),
    fixedLast("strHistoryReinforcements", 650),
    fixedLast("strHistoryActorOptions", 1107),
    fixedLast("strHistoryRGD", 1105),
    fixedLast("strMoneyHistoryMoneyUpkeep", 1102),
    fixedLast("strMoneyHistoryOMBRunners", 1100),
    fixedLast("strMoneyHistoryOMBMerchants", 1101),
    fixedLast("strMoneyEvents", 500, Always),
    fixedThis("strHistoryEnd", 1104, Always),
};

constexpr TTipLine VPLines[] = {
    assetLast("strVPHistoryStart", 0, Always),
    fixedLast("strVPHistoryStrucProd", 1051),
    fixedLast("strHistoryRGD", 1052),
    fixedLast("strHistoryRPL", 1067),
    assetLast("strHistoryReinforcements", 650),
    fixedLast("strHistorySOI", 1053),
    fixedLast("strHistoryPettyWar", 1060),
    fixedLast("strHistoryLeaderProm", 1061),
    fixedLast("strHistorySurrenderDisband", 1062),
    fixedLast("strHistoryActorOptions", 1063),
    fixedLast("strHistoryDiplomacy", 1064),
    fixedLast("strHistoryUpkeepPenalties", 1065),
    fixedLast("strVPHistoryStrucLoss", 1054),
    fixedLast("strVPHistoryStrucBuilt", 1055),
    fixedLast("strHistoryBattles", 1056),
    fixedThis("strHistoryEvents", 1057),
    fixedThis("strHistoryObj", 1058),
    fixedThis("strVPHistoryDecay", 1059),
    fixedThis("strHistoryEnd", 1075, Always),
};

constexpr TTipLine ConscriptLines[] = {
    assetLast("strConscriptHistoryStart", 0, Always),
    assetLast("strConscriptHistoryExtIncome", 800, Always),
    fixedLast("strHistoryRPL", 1352),
    fixedLast("strHistoryTrickleBack", 1356),
    assetLast("strHistoryReinforcements", 650),
    assetLast("strConscriptAutoRaise", 1500),
    fixedLast("strHistoryRGD", 1353),
    fixedLast("strHistoryActorOptions", 1355),
    fixedLast("strConscriptHistoryUpkeep", 1354),
    assetLast("strConscriptEvents", 500, Always),
    fixedThis("strHistoryEnd", 1400, Always),
};

constexpr TTipLine EPLines[] = {
    assetLast("strEPHistoryStart", 0, Always), fixedLast("strEPHistoryMainIncome", 1202, Always),
    fixedLast("strEPHistoryOMBRunners", 1200), fixedLast("strEPHistoryOMBMerchants", 1201),
    fixedLast("strVPHistoryStrucLoss", 1205),  fixedLast("strHistoryRGD", 1204),
    assetLast("strEPEvents", 500, Always),     fixedThis("strHistoryEnd", 1203, Always),
};

// The war supply's first two lines take the victory points' templates.
constexpr TTipLine WSULines[] = {
    assetLast("strVPHistoryStart", 0, Always),  assetLast("strVPHistoryStrucProd", 800, Always),
    fixedLast("strHistoryRPL", 1402),           assetLast("strHistoryReinforcements", 650),
    assetLast("strHistoryAutoRaise", 1500),     fixedLast("strMoneyHistoryOMBRunners", 1405),
    fixedLast("strAssetHistoryCapture", 1404),  fixedLast("strMoneyHistoryOMBMerchants", 1406),
    fixedLast("strHistoryRGD", 1403),           assetLast("strHistoryActorOptions", 1600),
    assetLast("strHistoryEvents", 500, Always), fixedThis("strHistoryEnd", 1450, Always),
};

constexpr TTipLine GoodsLines[] = {
    assetLast("strVPHistoryStart", 0, Always), assetLast("strVPHistoryStrucProd", 800, Always),
    fixedLast("strHistoryRPL", 1652),          assetLast("strHistoryReinforcements", 650),
    assetLast("strHistoryAutoRaise", 1500),    fixedLast("strHistoryRGD", 1653),
    assetLast("strHistoryActorOptions", 1600), assetLast("strHistoryEvents", 500, Always),
    fixedThis("strHistoryEnd", 1660, Always),
};

// What every tooltip does first: nothing in editor mode or without a
// player faction (false); on the game's first turn only the "no history"
// text after the header given (false).
bool startTip(const TGameSim& game, std::string& text, const std::string& firstTurnHeader) {
    if (Settings().EditorMode) return false;
    if (!game.PlayerFaction) {
        text.clear();
        return false;
    }
    if (game.FirstTurn == game.Turn) {
        text = firstTurnHeader + Localize("strNoHistoryAvailable");
        return false;
    }
    return true;
}

// The lines of a table for an asset's merchandise index (unused by the
// fixed series). An asset no merchandise stands for has no series of its
// own: its tooltip keeps its header alone rather than read the series one
// below each offset.
template <size_t N>
void appendLines(const TGameSim& game, const TTipLine (&lines)[N], int32_t merc,
                 std::string& text) {
    bool ofAsset = false;
    for (const TTipLine& l : lines) ofAsset = ofAsset || l.OfAsset;
    if (ofAsset && merc < 0) return;
    const TFactionHistory& history = game.PlayerFaction->History;
    for (const TTipLine& l : lines) {
        const int32_t series = l.OfAsset ? merc + l.Series : l.Series;
        const int32_t value =
            history.GetOverTurnsData(series, l.ThisTurn ? game.Turn : game.Turn - 1);
        if (value == 0 && !l.Always) continue;
        text += ReplaceMarkers(Localize(l.Key), {std::to_string(value)});
    }
}

// "stock (+income)§§" and the title of the history.
std::string stockHeader(int32_t stock, int32_t income) {
    return std::to_string(stock) + " (+" + std::to_string(income) + ")\xA7\xA7" +
           Localize("strAssetHistoryTitle");
}

template <size_t N>
void stockTip(const TGameSim& game, std::string& text, const TTipLine (&lines)[N], int32_t merc,
              int32_t stock) {
    if (!startTip(game, text, {})) return;
    text = stockHeader(stock, game.PlayerFaction->GetProjectedBalance(merc));
    appendLines(game, lines, merc, text);
}

}  // namespace

void TGameSim::MainBarAssetText(int32_t merc, std::string& text) const {
    text.clear();
    if (!PlayerFaction) return;
    const TAssetMercs& a = AssetMercs();
    TAssets produced{};
    PlayerFaction->GetAssetsProduction(-1, produced);
    const auto gain = [&](const char* key, int32_t value) {
        return Localize(key) + " " + std::to_string(value);
    };
    if (merc == a.EPAsset) {
        text = gain("strAssetsGainPerTurn", PlayerFaction->GetProjectedBalance(a.EPAsset));
    } else if (merc == a.VPAsset) {
        VPHistoryText(text);
    } else if (merc == a.MoneyAsset) {
        const std::string header = gain("strMoneyGainPerTurn", produced[0]) + "\xA7\xA7";
        if (!startTip(*this, text, header)) return;
        text = header;
        appendLines(*this, MoneyLines, a.MoneyAsset, text);
    } else if (merc == a.MoraleAsset) {
        MoraleHistoryText(text);
    } else if (merc == a.ConscriptAsset) {
        text = gain("strAssetsGainPerTurn", produced[12]);
    } else if (merc == a.WSUAsset) {
        text = gain("strAssetsGainPerTurn", produced[14]);
    }
}

void TGameSim::MoraleHistoryText(std::string& text) const {
    if (!startTip(*this, text, {})) return;
    text.clear();
    appendLines(*this, MoraleLines, AssetMercs().MoraleAsset, text);
}

void TGameSim::MoneyHistoryText(std::string& text) const {
    if (!startTip(*this, text, {})) return;
    TFaction& f = *PlayerFaction;
    const int32_t money = f.GetMoney();
    const int32_t income = f.GetProjectedBalance(AssetMercs().MoneyAsset);
    // What the top-left window has already spent in its ongoing choices.
    const int32_t ongoing = FrontService().OngoingMoney();
    if (ongoing != 0)
        text = std::to_string(static_cast<int64_t>(money) - ongoing) + " (+" +
               std::to_string(income) + ")\xA7" + Localize("strHistoryOngoingMoney") +
               std::to_string(-static_cast<int64_t>(ongoing)) + "\xA7\xA7";
    else
        text = std::to_string(money) + " (+" + std::to_string(income) + ")\xA7\xA7";
    text += Localize("strAssetHistoryTitle");
    appendLines(*this, MoneyLines, AssetMercs().MoneyAsset, text);
    text += "\xA7" + Localize("strInflation") + ": " + std::to_string(f.GetInflation()) + "%";
}

void TGameSim::VPHistoryText(std::string& text) const {
    if (Settings().EditorMode) return;
    if (!PlayerFaction) {
        text.clear();
        return;
    }
    const std::string header = Localize("strVPGainPerTurn") + " " +
                               std::to_string(PlayerFaction->GetVPAccrual()) + "\xA7\xA7";
    if (!startTip(*this, text, header)) return;
    text = header + Localize("strVPTooltip") + "\xA7\xA7" + Localize("strAssetHistoryTitle");
    appendLines(*this, VPLines, AssetMercs().VPAsset, text);
}

void TGameSim::ConscriptHistoryText(std::string& text) const {
    if (PlayerFaction)
        stockTip(*this, text, ConscriptLines, AssetMercs().ConscriptAsset,
                 PlayerFaction->GetConscripts());
    else
        startTip(*this, text, {});
}

void TGameSim::EPHistoryText(std::string& text) const {
    if (!startTip(*this, text, {})) return;
    text = std::to_string(PlayerFaction->GetEP()) + "\xA7\xA7" + Localize("strAssetHistoryTitle");
    appendLines(*this, EPLines, AssetMercs().EPAsset, text);
}

void TGameSim::WSUHistoryText(std::string& text) const {
    if (PlayerFaction)
        stockTip(*this, text, WSULines, AssetMercs().WSUAsset, PlayerFaction->GetWSU());
    else
        startTip(*this, text, {});
}

void TGameSim::GoodsHistoryText(std::string& text) const {
    if (PlayerFaction)
        stockTip(*this, text, GoodsLines, AssetMercs().MfgAsset, PlayerFaction->GetMfg());
    else
        startTip(*this, text, {});
}
