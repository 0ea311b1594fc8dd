// Faction replacements: the spare elements a faction holds by replacement
// family and element class, the maximum its army allows, the cost of one
// replacement and the purchase of a turn's share.
#include <algorithm>
#include <cmath>

#include "factions/UAIEconomyService.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"

namespace {

// Keeps two tables of counts per replacement family, the stock held and the ceiling, and turns the
// gap between them into purchase orders. Family names come from a model's nation tag and the
// column from its class, which a rule setting can fold into a few broad categories.
// BuildReplacements drives the flow: it rebuilds the ceiling with CalcMaxRempls, derives a target
// from it, draws the shortfalls from a bag, prices each with GetRemplCost and files it as a
// request that GetRemplRequest can read back. Computed prices are shared between calls through a
// cache on the faction, while the held stock is changed only through SetRemplNumber and
// ChangeRemplNumber.
constexpr int32_t RemplMax = 999;

// Guards the indexing of Values. The accessors test the class after RemplCategory has mapped it,
// because the category numbers 193 to 197 are used as columns of the same table.
bool remplClassOK(int32_t cls) {
    return cls >= 0 && cls < TRempls::FamilyCount;
}

// A class outside the table comes from a model or a script: reported, and
// the game goes on.
void remplBadClass(const char* where, const char* text, int32_t cls, const TFaction& f) {
    AddToLog({where, text, cls, "while retrieving remplacements for faction", f.GetName()}, lsError,
             loPadFirst, MainChannel);
}

// The flag current means the same throughout: true selects the stock held, false the ceiling built
// by CalcMaxRempls.
std::vector<TFaction::TReplacementRecord>& remplTable(TFaction& f, bool current) {
    return current ? f.Replacements : f.MaxReplacements;
}

const std::vector<TFaction::TReplacementRecord>& remplTable(const TFaction& f, bool current) {
    return current ? f.Replacements : f.MaxReplacements;
}

// The bar keeps family and class apart: without it family "A1" with class 2 and family "A" with
// class 12 would both give "A12".
std::string remplKey(const std::string& family, int32_t cls) {
    return family + "|" + std::to_string(cls);
}

}  // namespace

// Never returns an empty name, which matters because families are matched by substring search and
// an empty string would be found in every tag. Models without a nation share the family CMN.
std::string TFaction::RemplFamilyOf(const TModel& model) {
    return model.NationTag.empty() ? std::string("CMN") : model.NationTag;
}

// With the rule off the class is its own column. With it on, classes 22 and 42 both land in 193,
// for example, while a class outside the lists keeps its number. Mapping twice is harmless, since
// 193 to 197 match no case and come back unchanged; callers rely on this when they pass a column
// read from the table back in as a class.
int32_t TFaction::RemplCategory(int32_t cls) {
    if (!Settings().rulRPLCategories) return cls;
    switch (cls) {
        case 22:
        case 23:
        case 32:
        case 33:
        case 34:
        case 42:
            return 193;
        case 52:
        case 53:
        case 54:
        case 55:
        case 56:
        case 57:
            return 194;
        case 62:
        case 63:
        case 64:
        case 65:
        case 66:
            return 195;
        case 0:
        case 11:
        case 12:
        case 71:
        case 72:
        case 73:
        case 74:
        case 75:
        case 76:
            return 196;
        default:
            break;
    }
    if (cls >= 92 && cls <= 100) return 197;
    return cls;
}

// The pointer leads into the vector itself, so it stops being valid once SetRemplNumber adds a
// family or CalcMaxRempls clears the table. Null means that the family has no record yet.
TFaction::TReplacementRecord* TFaction::GetRemplRecord(const std::string& family, bool current) {
    for (TReplacementRecord& r : remplTable(*this, current))
        if (r.Name == family) return &r;
    return nullptr;
}

const TFaction::TReplacementRecord* TFaction::GetRemplRecord(const std::string& family,
                                                             bool current) const {
    for (const TReplacementRecord& r : remplTable(*this, current))
        if (r.Name == family) return &r;
    return nullptr;
}

// An unknown family reads as 0 and creates no record; only a bad class is reported.
int32_t TFaction::GetRemplNumber(const std::string& family, int32_t cls, bool current) const {
    cls = RemplCategory(cls);
    if (!remplClassOK(cls)) {
        remplBadClass("TFaction.GetRemplNumber", "Erroneous model family:", cls, *this);
        return 0;
    }
    const TReplacementRecord* r = GetRemplRecord(family, current);
    return r ? r->Values[static_cast<size_t>(cls)] : 0;
}

// Creates the family's record on first use, with all other classes at zero, even when the value
// written is 0. That may move the records of the table in memory.
void TFaction::SetRemplNumber(const std::string& family, int32_t cls, bool current, int32_t value) {
    cls = RemplCategory(cls);
    if (!remplClassOK(cls)) {
        remplBadClass("TFaction.SetRemplNumber", "Erroneous model family:", cls, *this);
        return;
    }
    TReplacementRecord* r = GetRemplRecord(family, current);
    if (!r) {
        remplTable(*this, current).push_back({family, {}});
        r = &remplTable(*this, current).back();
    }
    // Out of range values are trimmed, not refused: -3 is stored as 0 and 1200 as 999.
    r->Values[static_cast<size_t>(cls)] = std::clamp(value, 0, RemplMax);
}

void TFaction::ChangeRemplNumber(const std::string& family, int32_t cls, bool current,
                                 int32_t delta) {
    // The class is checked here first so that a bad one is logged once, under this method's name,
    // instead of once by the getter and again by the setter.
    const int32_t category = RemplCategory(cls);
    if (!remplClassOK(category)) {
        remplBadClass("TFaction.ChangeRemplNumber", "Erroneous family:", category, *this);
        return;
    }
    // The raw class is passed on, as both calls map it themselves. The saturating sum keeps a huge
    // delta from wrapping round before the setter trims it: 995 held plus 10 gives 1005, stored as
    // 999.
    SetRemplNumber(family, cls, current,
                   SaturatingAdd(GetRemplNumber(family, cls, current), delta));
}

bool TFaction::HasRempls(bool current) const {
    return CountRempls(current) > 0;
}

// Counts the filled family and class cells, not the elements in them: one cell of 40 and one of 3
// give 2. GetNthRempl uses the same measure for its index.
int32_t TFaction::CountRempls(bool current) const {
    int32_t n = 0;
    for (const TReplacementRecord& r : remplTable(*this, current))
        n += static_cast<int32_t>(
            std::count_if(r.Values.begin(), r.Values.end(), [](int32_t v) { return v != 0; }));
    return n;
}

// Walks the filled cells in table order, family by family and then by rising class. On false the
// output arguments are left untouched.
bool TFaction::GetNthRempl(int32_t n, bool current, std::string& family, int32_t& cls,
                           int32_t& value) const {
    if (n < 0) return false;
    // An index past the end gives the last filled cell: with three cells, 7 becomes 2. With an
    // empty table n becomes -1, the loop finds nothing to count and the result is false.
    n = std::min(n, CountRempls(current) - 1);
    for (const TReplacementRecord& r : remplTable(*this, current))
        for (int32_t c = 0; c < TRempls::FamilyCount; ++c) {
            if (r.Values[static_cast<size_t>(c)] == 0) continue;
            if (n-- == 0) {
                family = r.Name;
                cls = c;
                value = r.Values[static_cast<size_t>(c)];
                return true;
            }
        }
    return false;
}

// Reads the orders filed by BuildReplacements, which uses the same 5100 and the same pair of
// names. The class is not mapped to a category here, so the caller must pass the number under
// which the order was filed.
int32_t TFaction::GetRemplRequest(const std::string& family, int32_t cls) const {
    return GetComplexActor(5100, family, std::to_string(cls)).Count();
}

// Decides which models count towards the ceiling. Class 0 never does, and classes 92 to 100 need
// their own rule. The family is then searched for as a substring of the native tag, unless CMN is
// allowed outright.
bool TFaction::IsRemplModel(const TModel& model) const {
    const int32_t cls = model.Family;
    if (cls == 0) return false;
    if (cls >= 92 && cls <= 100 && !Settings().rulShipsUseRepl) return false;
    const std::string family = TFaction::RemplFamilyOf(model);
    if (family == "CMN" && Settings().repAlwaysAllowCMN) return true;
    return GetNativeTag().find(family) != std::string::npos;
}

// Rebuilds the ceiling from nothing, so it can be called repeatedly without counts piling up. Each
// sum goes through ChangeRemplNumber and therefore stops at 999.
void TFaction::CalcMaxRempls() {
    MaxReplacements.clear();
    const auto addRPLs = [this](const TUnit* unit, const TUnitDef* def) {
        // Remembers the families the definition fields, so that the unit's own elements of those
        // families are not added on top of the definition's numbers.
        std::vector<std::string> families;
        if (def)
            for (int32_t i = 0; i < def->ModelCounts.Count(); ++i) {
                const TModel* m = Models().Find(def->ModelCounts.Keys.Items(i));
                if (!m || !IsRemplModel(*m)) continue;
                if (m->Family < 0) {
                    AddToLog({"TFaction.CalcMaxRempls.AddRPLs", "Erroneous Family"}, lsError,
                             loPadFirst, MainChannel);
                    continue;
                }
                families.push_back(TFaction::RemplFamilyOf(*m));
                // A definition with 8 models of class 22 adds 8 to the family's column 22, or to
                // column 193 when categories are in use.
                ChangeRemplNumber(TFaction::RemplFamilyOf(*m), m->Family, false,
                                  def->ModelCounts.Values.Items(i));
            }
        // Elements of a family the definition does not field at all count
        // one each.
        if (!unit || unit->Spare != 0) return;
        for (int32_t i = 0; i < unit->Count(); ++i) {
            const TModel* m = unit->Get(i)->GetModel();
            if (!m || !IsRemplModel(*m) || m->Family < 0) continue;
            const std::string family = TFaction::RemplFamilyOf(*m);
            if (std::find(families.begin(), families.end(), family) != families.end()) continue;
            ChangeRemplNumber(family, m->Family, false, 1);
        }
    };
    for (int32_t g = 0; g < GroupCount(); ++g) {
        const TGroup* group = GetGroup(g);
        for (int32_t u = 0; u < group->Count(); ++u) {
            const TUnit* unit = group->Get(u);
            addRPLs(unit, unit->GetUnitDef());
            // The null unit limits this call to the definition's numbers; otherwise the unit's
            // elements would be counted again for each combination.
            for (int32_t c = 0; c < unit->GetCombinedCount(); ++c)
                addRPLs(nullptr, unit->GetCombinationDef(c));
        }
    }
    for (TReplacementRecord& r : MaxReplacements)
        for (int32_t& v : r.Values)
            if (v != 0) v = std::max(1, RoundHalfEven(v * 100.0 / 100.0));
}

// Lists the families of the ceiling table, each followed by a bar, so the text is empty until
// CalcMaxRempls has found something.
std::string TFaction::GetRemplFamilies() const {
    std::string out;
    for (const TReplacementRecord& r : MaxReplacements) out += r.Name + "|";
    return out;
}

// Prices one replacement by the first source that applies: the fixed category prices, the cache,
// the fixed price for classes 92 to 100, and last an average over the faction's units.
void TFaction::GetRemplCost(const std::string& family, int32_t cls, TAssets& cost) {
    ClearAssets(cost);
    const TSettings& s = Settings();
    // Category prices come straight from the settings and bypass the cache. Assets other than the
    // four set here stay at zero.
    if (s.rulRPLCategories) {
        const int32_t category = RemplCategory(cls);
        const auto set = [&cost](int32_t money, int32_t conscript, int32_t goods, int32_t wsu) {
            cost.Money = money;
            cost.Conscript = conscript;
            cost.Goods = goods;
            cost.WarSupply = wsu;
        };
        switch (category) {
            case 193:
                set(s.rplCatInfMoney, s.rplCatInfConscript, s.rplCatInfGoods, s.rplCatInfWSU);
                break;
            case 194:
                set(s.rplCatCavMoney, s.rplCatCavConscript, s.rplCatCavGoods, s.rplCatCavWSU);
                break;
            case 195:
                set(s.rplCatArtMoney, s.rplCatArtConscript, s.rplCatArtGoods, s.rplCatArtWSU);
                break;
            case 196:
                set(s.rplCatSvcMoney, s.rplCatSvcConscript, s.rplCatSvcGoods, s.rplCatSvcWSU);
                break;
            // Takes in 197 and also a class that belongs to no category.
            default:
                set(s.rplCatShpMoney, s.rplCatShpConscript, s.rplCatShpGoods, s.rplCatShpWSU);
                break;
        }
        return;
    }
    // A miss also clears cost, so the steps below start from zero.
    if (GetCachedRemplCost(family, cls, cost)) return;
    if (cls >= 92 && cls <= 100 && s.repShipHardcodedCost >= 1) {
        cost.Money = s.repShipHardcodedCost;
        return;
    }
    // Two separate sums: what the definitions still lack, at the price of the upgraded model, and
    // what stands in the units, at the model's own cost.
    TAssets missingSum, presentSum;
    int32_t missingCount = 0, presentCount = 0;
    for (int32_t g = 0; g < GroupCount(); ++g) {
        const TGroup* group = GetGroup(g);
        for (int32_t u = 0; u < group->Count(); ++u) {
            const TUnit* unit = group->Get(u);
            int32_t present = 0;
            for (int32_t i = 0; i < unit->Count(); ++i) {
                const TModel* m = unit->Get(i)->GetModel();
                if (!m || m->Family != cls || TFaction::RemplFamilyOf(*m) != family) continue;
                ++present;
                ++presentCount;
                ::AddAssets(presentSum, m->Cost);
            }
            const TUnitDef* def = unit->GetUnitDef();
            if (!def) continue;
            for (int32_t i = 0; i < def->ModelCounts.Count(); ++i) {
                const TModel* m = Models().Find(def->ModelCounts.Keys.Items(i));
                if (!m || m->Family != cls || TFaction::RemplFamilyOf(*m) != family) continue;
                // Elements present are set against the matching models in turn and the surplus
                // carries over. With 8 present and a definition of 6 of one model and 4 of
                // another, the first lacks -2, so nothing is added and 2 carry over, and the
                // second lacks 2.
                const int32_t missing = def->ModelCounts.Values.Items(i) - present;
                present = std::max(0, present - def->ModelCounts.Values.Items(i));
                for (int32_t k = 0; k < missing; ++k) {
                    // Works on a copy, so the cost modifiers do not alter the model record.
                    TAssets c = GetUpgradedModel(*m).Cost;
                    ApplyModelCostMods(*m, c);
                    ::AddAssets(missingSum, c);
                    ++missingCount;
                }
            }
        }
    }
    // Takes the sum by value and divides by n, which must be above zero; the branches below see to
    // that. Inflation is held at -90 or higher.
    const auto average = [](TAssets sum, int32_t n) {
        ScaleAssets(sum, true, 1.0 / n);
        sum.Inflation = std::max(sum.Inflation, -90);
        return sum;
    };
    // Both averages weigh the same whatever their counts: a mean of 100 for one missing element
    // and 60 for fifty present ones give 80. If neither count is above zero, cost stays cleared.
    if (missingCount > 0 && presentCount > 0) {
        const TAssets a = average(missingSum, missingCount), b = average(presentSum, presentCount);
        for (int32_t i = 0; i < 27; ++i) cost[i] = RoundHalfEven((a[i] + b[i]) / 2.0);
    } else if (missingCount > 0) {
        cost = average(missingSum, missingCount);
    } else if (presentCount > 0) {
        cost = average(presentSum, presentCount);
    }
    // Above AI level 1 these two classes cost no more than a small share of the stocks: with 5000
    // money the price is capped at 50. The capped figure is what gets cached, so it reflects the
    // stocks at the time of this calculation.
    if (GetAILevel() > 1 && (cls == 72 || cls == 74)) {
        cost.Money = std::min(cost.Money, RoundHalfEven(GetMoney() / 100.0));
        cost.WarSupply = std::min(cost.WarSupply, RoundHalfEven(GetWSU() / 200.0));
        cost.Conscript = std::min(cost.Conscript, RoundHalfEven(GetConscripts() / 100.0));
    }
    SetCachedRemplCost(family, cls, cost);
}

bool TFaction::GetCachedRemplCost(const std::string& family, int32_t cls, TAssets& cost) const {
    const auto it = remplCostCache_.find(remplKey(family, cls));
    if (it == remplCostCache_.end()) {
        ClearAssets(cost);
        return false;
    }
    cost = it->second;
    return true;
}

void TFaction::SetCachedRemplCost(const std::string& family, int32_t cls, const TAssets& cost) {
    // A zero cost is not kept, so a pair with no elements to price yet is worked out afresh on the
    // next call.
    if (AssetsAreZero(cost)) return;
    remplCostCache_[remplKey(family, cls)] = cost;
}

// Sums up damage rather than lost elements: the figures are hits below the maximum, grouped by
// family and by category. Buildings and undamaged elements are left out.
std::vector<TFaction::TMissingElements> TFaction::GetMissingElements(
    const std::string& familyFilter) const {
    std::vector<TMissingElements> out;
    for (int32_t g = 0; g < GroupCount(); ++g) {
        const TGroup* group = GetGroup(g);
        for (int32_t u = 0; u < group->Count(); ++u) {
            const TUnit* unit = group->Get(u);
            if (unit->IsBuilding()) continue;
            for (int32_t i = 0; i < unit->Count(); ++i) {
                const TSubUnit* e = unit->Get(i);
                const TModel* m = e->GetModel();
                if (!m || !remplClassOK(m->Family)) continue;
                const int32_t missing = e->MaxHits() - e->Hits;
                if (missing <= 0) continue;
                const std::string family = TFaction::RemplFamilyOf(*m);
                // The filter is searched as plain text, so a list joined with bars, like the one
                // from GetRemplFamilies, works. An empty filter matches no family.
                if (familyFilter.find(family) == std::string::npos) continue;
                auto it = std::find_if(out.begin(), out.end(),
                                       [&](const auto& r) { return r.Family == family; });
                if (it == out.end()) it = out.insert(out.end(), {family, {}});
                it->Hits.SetValue(RemplCategory(m->Family), missing, true, false);
            }
        }
    }
    return out;
}

// Returns true when the body runs through, including on a turn without production, so true does
// not mean that something was ordered. The variable step records the stage reached and is shared
// with Guarded.
bool TFaction::BuildReplacements(TDoubleList* budget) {
    int32_t step = 0;
    return Guarded("TAIEngine.BuildReplacements", step, false, [&]() {
        AddToLog({"Entering BuildReplacements (_RPL_)"}, lsInfo, loNone, AIChannel);
        if (const TGameSim* g = GameSim(); g && !g->IsProductionTurn()) {
            AddToLog({"Ended BuildReplacements, not a production turn."}, lsInfo, loNone,
                     AIChannel);
            return true;
        }
        const TSettings& s = Settings();
        const int32_t mode = s.rulEconomyMode;
        std::array<int32_t, 3> levels{0, 0, 0};
        // The levels matter only in modes 0 and 1 or below, where orders are checked against the
        // stocks; higher modes spend the budget instead.
        if (mode <= 1) levels = GetEconomyLevels(*this);
        step = 10;
        // Must come before the targets, which are percentages of this table.
        CalcMaxRempls();
        const TGameSim* game = GameSim();
        const int32_t turn = game ? game->Turn : 1;
        const int32_t first = game ? game->FirstTurn : 1;
        struct TWanted {
            std::string Family;
            int32_t Class;
        };
        std::vector<TWanted> wanted;
        TRandomBag bag;
        const std::string native = GetNativeTag();
        for (const TReplacementRecord& r : MaxReplacements) {
            // The table can hold CMN merely because a setting allows it; here a family must also
            // appear in the native tag to be ordered.
            if (native.find(r.Name) == std::string::npos) continue;
            for (int32_t c = 0; c < TRempls::FamilyCount; ++c) {
                const int32_t maximum = r.Values[static_cast<size_t>(c)];
                if (maximum == 0) continue;
                int32_t target;
                // The share grows over the opening turns. For a maximum of 200 the target is 8 on
                // the first turn, 14 on the second and then 20, or 30 for classes 23 and 42. On
                // the first turn a small maximum may give 0; afterwards at least 1 is aimed for.
                if (turn <= first) {
                    target = std::max(0, RoundHalfEven(4.0 * maximum / 100.0));
                } else if (turn == first + 1) {
                    target = std::max(1, RoundHalfEven(7.0 * maximum / 100.0));
                } else {
                    int32_t rate = (c == 23 || c == 42) ? 15 : 10;
                    // At AI level 0 each step of the help setting above 1 adds five points: a
                    // value of 3 turns 10 percent into 20.
                    if (GetAILevel() == 0 && s.rulUIHelpReplace >= 1)
                        rate += (s.rulUIHelpReplace - 1) * 5;
                    target = std::max(1, RoundHalfEven(1.0 * maximum * rate / 100.0));
                }
                const int32_t need = target - GetRemplNumber(r.Name, c, true);
                if (need <= 0) continue;
                wanted.push_back({r.Name, c});
                // The bag holds the position in wanted, with the shortfall as its amount, up to
                // 255. A larger shortfall thus gets more draws.
                bag.Add(static_cast<int32_t>(wanted.size()) - 1, std::min(255, need), false);
            }
        }
        step = 20;
        // A purchase is an order: the options phase pays for it when it
        // delivers the replacement, as for the orders a player gives. Here
        // the orders of this call together must stay within the stocks.
        TAssets ordered;
        ClearAssets(ordered);
        int32_t bought = 0;
        // Each pass files one order at most. The loop's end depends on Draw taking an entry out,
        // so a draw skipped by continue is given up, not retried.
        while (bag.Count() > 0) {
            const int32_t j = bag.Draw(true, false);
            if (j < 0 || j >= static_cast<int32_t>(wanted.size())) break;
            const TWanted& w = wanted[static_cast<size_t>(j)];
            TAssets cost;
            GetRemplCost(w.Family, w.Class, cost);
            if (mode > 1) {
                // The budget is keyed by merchandise: each asset of the cost
                // is looked up under the merchandise standing for it.
                if (!budget || !StockDeductAssets(*budget, cost)) continue;
            } else {
                const int32_t cls = w.Class;
                // From the twelfth order on, the listed classes need both of the first two levels
                // at 2 or more. With levels 2, 1, 1 class 63 passes at first and is then dropped,
                // while class 64 is dropped from the start by the next test.
                if (bought >= 12 &&
                    (cls == 63 || cls == 64 || cls == 92 || cls == 93 || cls == 96 || cls == 98 ||
                     cls == 99 || cls == 100) &&
                    !(levels[0] >= 2 && levels[1] >= 2))
                    continue;
                if ((cls == 12 || cls == 64 || cls == 75 || cls == 76) && levels[0] < 4) continue;
                if (levels[0] < 2 || levels[1] < 1 || levels[2] < 1) continue;
                // The new cost is tried on a copy, and ordered changes only if the whole sum fits.
                // With 100 in stock and 90 ordered, a cost of 20 is refused, yet a later one of 10
                // still fits.
                TAssets total = ordered;
                ::AddAssets(total, cost);
                if (!CanChangeAssets(total, 100)) continue;
                ordered = total;
                ++bought;
                // The levels are a snapshot, read again after every fifth order.
                if (bought % 5 == 0) levels = GetEconomyLevels(*this);
            }
            // One order of a single replacement, named by family and class. The held stock is not
            // raised here.
            TComplexActor request;
            ClearComplexActor(request);
            request.Name1 = w.Family;
            request.Name2 = std::to_string(w.Class);
            request.Count() = 1;
            ChangeComplexActorBuilt(5100, request);
            AddToLog({"RPL", "Buying a replacement for", w.Family, w.Class}, lsInfo, loNone,
                     AIChannel);
        }
        step = 30;
        AddToLog({"Ended BuildReplacements"}, lsInfo, loNone, AIChannel);
        // Only the branch that checks the stocks counts into bought, so the message reports those
        // orders alone.
        if (GetAILevel() == 0 && bought > 0)
            Events.MakeTextEvent("strReplacementHelper", -1, 3, std::to_string(bought), "", "", "");
        return true;
    });
}
