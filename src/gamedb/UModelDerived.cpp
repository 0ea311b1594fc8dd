// The values the rest of the game derives from a unit model, and the image
// ranks kept in saved games.
#include <algorithm>

#include "foundation/OrbProcUtils.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "platform/Text.h"
#include "settings/USettings.h"

int32_t TModel::GetLeaderRating() const {
    return IsLeader() ? Strategic + Offensive + Defensive : 0;
}

double TModel::GetCombatPower() const {
    // Supply and lone leaders do not fight; a model without hits (only the
    // model of UID 0 can keep none) has no power to spread over them.
    if (Family == FamilySupply || IsLoneLeader() || Hits <= 0) return 0.0;
    const TSettings& s = Settings();
    auto d = [](int32_t v) { return static_cast<double>(v); };
    double a;
    if (!s.mdlAdvCbtDataSet) {
        const double f = std::max(1, s.cbtPowerFormulaFireDiv);
        const double sd = std::max(1, s.cbtPowerFormulaAssaultDiv);
        a = d(OffFire) / f + d(DefFire) / f + d(Assault) / sd + d(Protection) / 2 +
            d(Penetration) / 2 + d(Hits) / 10;
    } else {
        const auto& close = CombatBands[bdClose];
        a = d(OffFire) / 8 + d(DefFire) / 8 + (d(close[bvAttack]) + d(close[bvDefence])) / 20 +
            d(Protection) / 2 + d(Penetration) / 2 + d(Hits) / 10;
    }
    if (HasAttribute("*ArmoredShip*")) a += 5;
    const double def = d(TQ) / 8 + d(Initiative) / 8 + d(Range) / 4 + d(Protection) / 6 +
                       d(Penetration) / 6 + d(Hits) / 20;
    double p = a * def;
    for (const auto& holder : Abilities) {
        if (!holder->Definition) continue;
        const int32_t k = holder->Definition->Kind;
        if (k == 0 || k == 9 || k == 10 || k == 11) p += 2;
    }
    return p * (d(Hits) + 0.5) / d(Hits);
}

int32_t TModel::GetDayCost(int32_t terrain, int32_t weather) const {
    if (MoveRatio <= 0) return ImpassableCost;
    const TTerrainDef* t = TerrainDefs().Get(terrain);
    if (!t) return ImpassableCost;
    const int32_t c = t->GetDayCost(weather, MoveType);
    if (c == ImpassableCost) return c;
    return std::max(1, RoundHalfEven(static_cast<double>(c) * 100.0 / MoveRatio));
}

std::string TModel::GetPortrait() const {
    if (Portrait.find('|') == std::string::npos) return Portrait;
    if (ImageRank < 1) return std::string();
    return ExtractField(Portrait, ImageRank, '|', true);
}

std::string TModel::GetUnitPortraitName() const {
    const std::string p = GetPortrait();
    const size_t u = p.find('_');
    if (u == std::string::npos) return "Unit" + p;
    return "Unit" + p.substr(u, 255);
}

bool TModel::HasAttribute(const std::string& tag) const {
    if (tag.empty()) return false;
    return plat::findText(Attributes, tag) != std::string::npos;
}

int32_t TModel::GetShips() const {
    if (HitsPerShip == 0) return 0;
    return RoundHalfEven(static_cast<double>(Hits) / HitsPerShip);
}

// ---------------------------------------------------------------------------
// Image ranks in saved games

std::string TModels::ImageRanksToText() const {
    std::string out;
    for (const auto& item : items_) {
        const auto& m = static_cast<const TModel&>(*item);
        if (m.ImageRank <= 1) continue;
        out += std::to_string(m.UID) + "|" + std::to_string(m.ImageRank) + "|";
    }
    return out.empty() ? "NoImageRanksChanged" : out;
}

void TModels::ResetImageRanks() {
    for (auto& item : items_) static_cast<TModel&>(*item).ImageRank = 1;
}

std::vector<int32_t> TModels::ImageRanks() const {
    std::vector<int32_t> ranks;
    ranks.reserve(items_.size());
    for (const auto& item : items_) ranks.push_back(static_cast<const TModel&>(*item).ImageRank);
    return ranks;
}

void TModels::SetImageRanks(const std::vector<int32_t>& ranks) {
    for (size_t i = 0; i < items_.size() && i < ranks.size(); ++i)
        static_cast<TModel&>(*items_[i]).ImageRank = ranks[i];
}

void TModels::InjectModelImgRanks(const std::string& text) {
    const int n = CountFields(text, '|');
    if (n <= 1) return;
    const TSettings& s = Settings();
    for (int k = 0; k < n / 2; ++k) {
        const int32_t u = ExtractFieldInt(text, 2 * k + 1, '|', true, 0);
        const int32_t r = ExtractFieldInt(text, 2 * k + 2, '|', true, 0);
        if (u == 0 && s.sysErroneousZero && s.FullDebug)
            AddToLog({"TModels", "InjectModelImgRanks", "Invalid entry, Alias parsed to 0"},
                     lsError, loPadFirst, MainChannel);
        // Every rank the script command can set is restored, model 1's
        // too; 0 only where it is a model and not an alias that failed.
        if (u == 0 && s.sysErroneousZero) continue;
        // The text comes from a saved game: a UID outside the list is
        // ignored without a message.
        if (u < 0 || u > Count() - 1) continue;
        if (TModel* m = Find(u)) m->ImageRank = r;
    }
}
