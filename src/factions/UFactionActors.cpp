// The faction's game actors: the options it buys for its turn (the actor
// list) and their definitions (the actor pool), their text records, the
// rules of what may be requested together and what the requests cost.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"

namespace {

// Separates the fields of both record formats. Nothing here escapes it, so a name or text that
// goes into a record must not contain it, or every later field shifts by one position.
constexpr char ActorFieldSep = '&';
const std::string ActorNull = "NULL";

std::string actorText(const std::string& t) {
    return t.empty() ? ActorNull : t;
}

// The names as the records keep them: "NULL" stands for empty.
std::string actorName(const std::string& name) {
    // Undoes actorText, so a caller that passes "NULL" and one that passes an empty name end up
    // comparing the same value.
    return name == ActorNull ? std::string() : name;
}

int32_t actorInt(std::string_view field) {
    return StrToIntSafe(plat::trim(field), true, 0);
}

// round(x^0.8) of a non-negative amount, the scale of the measures' costs.
int32_t measureScale(int64_t x) {
    // Returning early also keeps negative amounts away from std::pow, which gives NaN for a
    // negative base with a fractional exponent. An amount of 32 scales to 16.
    if (x <= 0) return 0;
    return RoundHalfEven(std::pow(static_cast<double>(x), 0.8));
}

// A pool record's field of one of the 36 positions: an integer of the
// record or a text of it.
struct TPoolField {
    // Exactly one of the two pointers is set in each table row. Code that walks the table tests
    // Int and, when it is null, dereferences Text without a further check.
    int32_t* Int = nullptr;
    std::string* Text = nullptr;
};

// The order of the rows is the text format: row i is field i, for reading and writing alike, so
// moving a row changes the meaning of stored records. The order does not follow the arrays: b[3]
// and b[4] come before b[0], and IntsA[1] sits at position 26. Asset members without a row, such
// as RailPool and RiverPool, are not carried by the text. The pointers refer into r and are valid
// only while it lives.
std::array<TPoolField, 36> poolFields(TActorPoolRec& r) {
    TAssets& a = r.Assets;
    auto& b = r.TextsB;
    return {{{&r.IntsA[0]},
             {&r.IntsA[2]},
             {nullptr, &r.TextsA[0]},
             {nullptr, &r.TextsA[1]},
             {nullptr, &r.TextsA[2]},
             {nullptr, &r.TextsA[3]},
             {&r.IntsB[0]},
             {&r.IntsB[1]},
             {&r.IntsB[2]},
             {&a.Money},
             {&a.Inflation},
             {&a.Morale},
             {&a.VP},
             {&a.Conscript},
             {&a.WarSupply},
             {nullptr, &b[3]},
             {nullptr, &b[4]},
             {nullptr, &b[0]},
             {nullptr, &b[1]},
             {nullptr, &b[2]},
             {nullptr, &r.TextE},
             {&a.Capital},
             {&a.Steel},
             {&a.Coal},
             {&a.Goods},
             {&a.Minerals},
             {&r.IntsA[1]},
             {&a.Oil},
             {&a.Diplomat},
             {nullptr, &b[5]},
             {&a.EngagementPts},
             {nullptr, &b[6]},
             {nullptr, &b[7]},
             {nullptr, &b[8]},
             {nullptr, &b[9]},
             {nullptr, &b[10]}}};
}

bool inGroup(int32_t uid, const std::vector<int32_t>& group) {
    return std::find(group.begin(), group.end(), uid) != group.end();
}

}  // namespace

// ---------------------------------------------------------------------------
// Records

std::string TFaction::EncodeComplexActor(const TComplexActor& a) {
    // The layout must match the fixed positions in DecodeComplexActor: names at 0 and 1, IntsA
    // from 2, Texts from 4 and IntsB from 7, 13 fields in all.
    std::string out = actorText(a.Name1) + ActorFieldSep + actorText(a.Name2);
    for (int32_t v : a.IntsA) out += ActorFieldSep + std::to_string(v);
    for (const std::string& t : a.Texts) out += ActorFieldSep + actorText(t);
    for (int32_t v : a.IntsB) out += ActorFieldSep + std::to_string(v);
    return out;
}

TComplexActor TFaction::DecodeComplexActor(const std::string& text) {
    TComplexActor a;
    const auto f = SplitFieldsEach(text, ActorFieldSep);
    // A field beyond the end of the text reads as empty, so a short or empty record still decodes,
    // with empty names and texts in the missing places.
    auto field = [&](size_t i) -> std::string_view { return i < f.size() ? f[i] : ""; };
    auto name = [&](size_t i) { return actorName(plat::trim(field(i))); };
    a.Name1 = name(0);
    a.Name2 = name(1);
    for (size_t i = 0; i < 2; ++i) a.IntsA[i] = actorInt(field(2 + i));
    for (size_t i = 0; i < 3; ++i) a.Texts[i] = name(4 + i);
    for (size_t i = 0; i < 6; ++i) a.IntsB[i] = actorInt(field(7 + i));
    return a;
}

std::string TFaction::WriteActorPoolRec(const TActorPoolRec& rec) {
    // poolFields hands out pointers that can be written through, so it needs a record that is not
    // const.
    TActorPoolRec copy = rec;
    std::string out;
    for (const TPoolField& p : poolFields(copy)) {
        // An empty output marks the first field. This works because row 0 is an integer, which
        // always writes at least one character.
        if (!out.empty()) out += ActorFieldSep;
        out += p.Int ? std::to_string(*p.Int) : actorText(*p.Text);
    }
    return out;
}

TActorPoolRec TFaction::ReadActorPoolRec(const std::string& text) {
    TActorPoolRec rec;
    ClearActorPoolRec(rec);
    const auto f = SplitFieldsEach(text, ActorFieldSep);
    const auto fields = poolFields(rec);
    for (size_t i = 0; i < fields.size(); ++i) {
        // Missing and empty fields are treated alike. Unlike a decoded complex actor, a pool
        // record keeps the word "NULL" in its empty texts, so code that tests them, TextE for
        // example, has to compare with ActorNull.
        const std::string value = i < f.size() ? plat::trim(f[i]) : std::string();
        if (fields[i].Int)
            *fields[i].Int = actorInt(value);
        else
            *fields[i].Text = value.empty() ? ActorNull : value;
    }
    // IntsA[1] is at least 1 in every record read from text, including a short one that ends
    // before position 26. Writing a record does not apply this floor.
    rec.IntsA[1] = std::max(1, rec.IntsA[1]);
    return rec;
}

// ---------------------------------------------------------------------------
// The actor list

bool TFaction::IsUnitDefActor(int32_t uid) {
    return uid >= 0 && uid < 5000 && UnitDefs().Get(uid) != nullptr;
}

// Returns the set of options that exclude one another, uid itself included. A group of one, such
// as 5011, still matters: it stops the option from being requested twice. Uids outside the table,
// such as 5015, 5016 and those from 5025 up, get an empty list, which callers read as no
// exclusion.
std::vector<int32_t> TFaction::ActorGroupOf(int32_t uid) {
    static const std::vector<std::vector<int32_t>> groups = {{5000, 5001, 5002, 5003},
                                                             {5004, 5005},
                                                             {5006, 5007},
                                                             {5008, 5009, 5010},
                                                             {5011},
                                                             {5012, 5013, 5014},
                                                             {5017, 5018, 5019},
                                                             {5020, 5021, 5022},
                                                             {5023},
                                                             {5024}};
    for (const auto& g : groups)
        if (inGroup(uid, g)) return g;
    return {};
}

// Applies a difference, not a new total. These entries hold a plain integer as their value, not a
// record with separators.
void TFaction::ChangeSimpleActorBuilt(int32_t uid, int32_t delta) {
    const int32_t i = ActorList.Keys.IndexOf(uid);
    if (i < 0) {
        // Taking away from an entry that is not there does nothing, so no negative count is ever
        // started.
        if (delta > 0) ActorList.Add(uid, std::to_string(delta));
        return;
    }
    // The sum saturates instead of wrapping, and an entry that drops to zero or below is removed.
    // With 3 held, a delta of -5 gives -2 and deletes the entry.
    const int32_t count = SaturatingAdd(ActorList.GetIntValue(i), delta);
    if (count <= 0)
        ActorList.Delete(i);
    else
        ActorList.Values[i] = std::to_string(count);
}

int32_t TFaction::GetSimpleActorBuilt(int32_t uid) const {
    const int32_t i = ActorList.Keys.IndexOf(uid);
    return i < 0 ? 0 : ActorList.GetIntValue(i);
}

// One uid may have several entries that differ in their names, so the key is the uid with both
// names. Stored names are trimmed when decoded but the arguments are not, so callers must pass
// them without surrounding spaces.
int32_t TFaction::FindComplexActorIndex(int32_t uid, const std::string& name1,
                                        const std::string& name2) const {
    const std::string n1 = actorName(name1), n2 = actorName(name2);
    for (int32_t i = 0; i < ActorList.Count(); ++i) {
        if (ActorList.Keys.Items(i) != uid) continue;
        const TComplexActor a = DecodeComplexActor(ActorList.Values[i]);
        if (a.Name1 == n1 && a.Name2 == n2) return i;
    }
    return -1;
}

void TFaction::ChangeComplexActorBuilt(int32_t uid, const TComplexActor& actor) {
    if (uid == -1) {
        AddToLog({"TFaction.ChangeComplexActorBuilt", "ActorUID is not initialized."}, lsError,
                 loPadFirst, MainChannel);
        return;
    }
    const int32_t i = FindComplexActorIndex(uid, actor.Name1, actor.Name2);
    if (i < 0) {
        if (actor.Count() > 0) ActorList.Add(uid, EncodeComplexActor(actor));
        return;
    }
    // Count and Active of the argument are differences added to the stored values, while its other
    // fields replace the stored ones. With 2 requested and 1 active, a change of -1 and 0 leaves 1
    // and 1.
    const TComplexActor old = DecodeComplexActor(ActorList.Values[i]);
    TComplexActor next = actor;
    next.Name1 = old.Name1;
    next.Name2 = old.Name2;
    next.Count() = SaturatingAdd(old.Count(), actor.Count());
    next.Active() = SaturatingAdd(old.Active(), actor.Active());
    if (next.Count() <= 0)
        ActorList.Delete(i);
    else
        ActorList.Values[i] = EncodeComplexActor(next);
}

TComplexActor TFaction::GetComplexActor(int32_t uid, const std::string& name1,
                                        const std::string& name2) const {
    const int32_t i = FindComplexActorIndex(uid, name1, name2);
    if (i >= 0) return DecodeComplexActor(ActorList.Values[i]);
    // A missing entry is not reported as such: the caller gets a cleared record with the names it
    // asked for, and tells the cases apart by testing Count().
    TComplexActor a;
    ClearComplexActor(a);
    a.Name1 = actorName(name1);
    a.Name2 = actorName(name2);
    return a;
}

// ---------------------------------------------------------------------------
// The actor pool

void TFaction::SetActorPoolRec(int32_t uid, const TActorPoolRec& rec) {
    // Without a TextE the first entry of the uid is the target. With one, only an entry of the
    // same TextE matches, which lets several subtypes of one uid stand side by side in the pool.
    const bool anySubType = rec.TextE.empty() || rec.TextE == ActorNull;
    int32_t found = -1;
    for (int32_t i = 0; i < ActorPool.Count() && found < 0; ++i) {
        if (ActorPool.Keys.Items(i) != uid) continue;
        if (anySubType || ReadActorPoolRec(ActorPool.Values[i]).TextE == rec.TextE) found = i;
    }
    if (found < 0) {
        // A MaxUse of zero or less means removal: an existing entry is deleted below, and an
        // absent one is not added.
        if (rec.MaxUse() > 0) ActorPool.Add(uid, WriteActorPoolRec(rec));
        return;
    }
    if (rec.MaxUse() <= 0)
        ActorPool.Delete(found);
    else
        ActorPool.Values[found] = WriteActorPoolRec(rec);
}

// The first match in pool order wins, and an empty or "NULL" subType accepts any. The found
// pointer is optional, but it is the direct way to tell a miss from a real record, since a miss
// returns a cleared one.
TActorPoolRec TFaction::GetActorPoolRec(int32_t uid, const std::string& subType,
                                        bool* found) const {
    const bool anySubType = subType.empty() || subType == ActorNull;
    for (int32_t i = 0; i < ActorPool.Count(); ++i) {
        if (ActorPool.Keys.Items(i) != uid) continue;
        TActorPoolRec rec = ReadActorPoolRec(ActorPool.Values[i]);
        if (!anySubType && rec.TextE != subType) continue;
        if (found) *found = true;
        return rec;
    }
    if (found) *found = false;
    TActorPoolRec rec;
    ClearActorPoolRec(rec);
    return rec;
}

// Passing false for clear appends, so the indexes of several uids can be gathered in one list.
// They are positions in ActorPool and go stale once entries are added or deleted.
void TFaction::GetActorPoolIndexes(int32_t uid, TIntList& out, bool clear) const {
    if (clear) out.Clear();
    for (int32_t i = 0; i < ActorPool.Count(); ++i)
        if (ActorPool.Keys.Items(i) == uid) out.Add(i);
}

// The two lists run in parallel: hints[i] belongs to texts[i], in pool order. Earlier contents of
// both are dropped.
void TFaction::GetMissions(std::vector<std::string>& texts, std::vector<std::string>& hints) const {
    texts.clear();
    hints.clear();
    for (int32_t i = 0; i < ActorPool.Count(); ++i) {
        if (ActorPool.Keys.Items(i) != MissionsActor) continue;
        const TActorPoolRec rec = ReadActorPoolRec(ActorPool.Values[i]);
        texts.push_back(Localize(rec.Title()));
        hints.push_back(Localize(rec.TextsA[3]));
    }
}

bool TFaction::HasActorPool(const std::vector<int32_t>& uids) const {
    return std::any_of(uids.begin(), uids.end(), [&](int32_t uid) {
        bool found = false;
        // Only the first pool entry of each uid is looked at, whatever its subtype. An empty uid
        // list gives false.
        const TActorPoolRec rec = GetActorPoolRec(uid, ActorNull, &found);
        return found && rec.MaxUse() > 0;
    });
}

bool TFaction::CanRequestActor(int32_t uid, const std::string& name1,
                               const std::string& name2) const {
    bool found = false;
    // name1 doubles as the subtype of the pool record, so a named option is judged by the record
    // of its own name.
    const TActorPoolRec rec = GetActorPoolRec(uid, name1.empty() ? ActorNull : name1, &found);
    if (!found || rec.MaxUse() <= 0) return false;
    auto taken = [&](int32_t member) { return GetComplexActor(member, "", "").Count() > 0; };
    // Options 5025 to 5050 are limited per pair of names and not by group. A MaxChoices below 1
    // still permits one request.
    if (uid >= 5025 && uid <= 5050)
        return GetComplexActor(uid, name1, name2).Count() < std::max(1, rec.MaxChoices());
    const std::vector<int32_t> group = ActorGroupOf(uid);
    // One requested member blocks the whole group, itself included: after 5004 is requested, both
    // 5004 and 5005 are refused. For a uid without a group the list is empty and none_of returns
    // true.
    return std::none_of(group.begin(), group.end(), taken);
}

// An active member ends the search at once and is reported in both outputs. Otherwise requested is
// the last member in list order with a positive count, and active stays -1. Both are -1 when
// nothing is requested.
void TFaction::FindActiveActor(const std::vector<int32_t>& uids, const std::string& name1,
                               const std::string& name2, int32_t& requested,
                               int32_t& active) const {
    requested = -1;
    active = -1;
    for (int32_t uid : uids) {
        const TComplexActor a = GetComplexActor(uid, name1, name2);
        if (a.Active() > 0) {
            requested = active = uid;
            return;
        }
        if (a.Count() > 0) requested = uid;
    }
}

// ---------------------------------------------------------------------------
// Gains and costs

int32_t TFaction::GetMobilizationGain(int32_t param) {
    const int32_t c =
        Owner && Owner->RegionCmns ? Owner->RegionCmns->GetCitiesLevelSum(GetUID(), true) : 0;
    if (c == 0) return 0;
    // The city levels are turned into a percentage gain, and a negative sum of param and morale
    // counts as 0. With 40 levels, a param of 20 and a morale of 55, the result is 40 * 75 / 100 =
    // 30.
    const double x = static_cast<double>(c) * std::max(param + GetMorale(), 0) / 100.0;
    // 5007 is tried before 5006 and only the first one requested counts. Its Param(1) is a
    // percentage on top of the already rounded gain: 30 with a param of 10 becomes 33.
    for (int32_t minority : {5007, 5006}) {
        if (GetComplexActor(minority, "", "").Count() < 1) continue;
        const int32_t p = GetActorPoolRec(minority, ActorNull).Param(1);
        return RoundHalfEven(static_cast<double>(RoundHalfEven(x)) * (p + 100) / 100.0);
    }
    return RoundHalfEven(x);
}

int32_t TFaction::GetFinancialGain(int32_t param1, int32_t param2) {
    const int32_t cities =
        Owner && Owner->RegionCmns ? Owner->RegionCmns->GetCitiesLevelSum(GetUID(), true) : 0;
    const int32_t c = SaturatingAdd(cities, GetVPAccrual());
    if (c == 0) return 0;
    // Victory points are floored at 0 before the power, since a negative base would give NaN.
    const double vp = RoundHalfEven(std::pow(static_cast<double>(std::max(0, GetVP())), 0.8));
    const double e = (vp + GetMorale()) / std::max(param1, 1);
    // The share of c is capped at param2 percent. With c at 50, VP at 32 (scaled to 16), morale at
    // 64 and param1 at 200, e is 80 / 200 = 0.4; a param2 of 30 caps it at 0.3, so the gain is 15.
    return RoundHalfEven(c * std::min(param2 / 100.0, e));
}

void TFaction::GetRegionalMeasureCost(int32_t areaUID, int32_t count, TAssets& cost) {
    ClearAssets(cost);
    const int64_t s = Owner && Owner->RegionCmns
                          ? Owner->RegionCmns->GetCitiesLevelSumInArea(GetUID(), areaUID, true)
                          : 0;
    // The product is taken in 64 bits and cut to a whole number before it is scaled. A count of 1
    // with 30 city levels gives 33, scaled to 16 before inflation, and 45 for war supply, scaled
    // to 21. Inflation enters the money only.
    cost.Money = AddPercent(measureScale(int64_t{count} * s * 110 / 100), GetInflation());
    cost.WarSupply = measureScale(int64_t{count} * s * 150 / 100);
}

int32_t TFaction::GetRelationshipByTag(const std::string& tag, bool check) const {
    const TFaction* other = Owner ? Owner->GetFactionByTag(tag, false) : nullptr;
    // -999 stands for no faction with this tag, or no Owner to ask. Callers have to test for it
    // before using the result as a relationship.
    return other ? GetRelationship(other, check) : -999;
}

void TFaction::GetRequestedActorsCosts(std::array<int32_t, 8>& subtypeCounts, TAssets& cost) {
    ClearAssets(cost);
    subtypeCounts.fill(0);
    const TSettings& s = Settings();
    // Combis and the transport in use are charged even when the actor list is empty; the entries
    // of the list are added on top.
    const int32_t combis = CountNativeCombis();
    cost.Money = combis * s.combCostMoney;
    cost.WarSupply = combis * s.combCostWSU;
    cost.Conscript = combis * s.combCostConsc;
    cost.RailPool = GetRailTransportInUse();
    cost.RiverPool = GetRiverTransportInUse();
    // An entry that cannot be costed is skipped: the sum of the others
    // still shows, and a look at the balance never changes the requests.
    auto skip = [&](const char* what, int32_t uid, const char* why, int32_t n) {
        AddToLog({"TFaction.GetRequestedActorsCosts", what, uid, why, n}, lsError, loPadFirst,
                 MainChannel);
    };
    // Copies the parts that are taken from the pool record as they are. Money, war supply and
    // conscripts are left to the branches below, which may scale them or turn them into income.
    auto copyCommon = [](TAssets& part, const TActorPoolRec& rec) {
        part.Morale = rec.Assets.Morale;
        part.RailPool = rec.Assets.RailPool;
        part.RiverPool = rec.Assets.RiverPool;
        part.VP = rec.Assets.VP;
        part.Inflation = rec.Assets.Inflation;
    };
    for (int32_t i = 0; i < ActorList.Count(); ++i) {
        const int32_t uid = ActorList.Keys.Items(i);
        TAssets part;
        ClearAssets(part);
        // Unit entries here, and 5015 and 5016 below, hold a plain count. Both cases must be dealt
        // with before the value is decoded as a complex record.
        if (IsUnitDefActor(uid)) {
            const int32_t n = ActorList.GetIntValue(i);
            if (n < 1) {
                skip("This Simple Game Actor", uid, "is referenced but requested number is", n);
                continue;
            }
            const TUnitDef* def = UnitDefs().Get(uid);
            const TModel* model = def->GetFirstModel();
            if (!model) {
                skip("This Simple Game Actor", uid, "has no model", n);
                continue;
            }
            // SubType indexes the eight counters directly, so it has to be within 0 to 7 before it
            // is used.
            if (model->SubType < 0 || model->SubType > 7) {
                skip("This Simple Game Actor", uid, "has a model with an unknown subtype",
                     model->SubType);
                continue;
            }
            subtypeCounts[static_cast<size_t>(model->SubType)] =
                SaturatingAdd(subtypeCounts[static_cast<size_t>(model->SubType)], n);
            TAssets one;
            GetUnitDefCost(*def, one);
            ScaleAssets(one, true, n);
            ::AddAssets(cost, one);
            continue;
        }
        if (uid == 5015 || uid == 5016) {
            const int32_t c = ActorList.GetIntValue(i);
            int32_t money = 0, wsu = 0;
            if (uid == 5015)
                GetRailAssetCost(money, wsu);
            else
                GetRiverAssetCost(money, wsu);
            // The product is formed in 64 bits and clamped, so a large count ends at the int32_t
            // limit instead of overflowing.
            part.Money =
                static_cast<int32_t>(std::clamp<int64_t>(int64_t{money} * c, INT32_MIN, INT32_MAX));
            part.WarSupply =
                static_cast<int32_t>(std::clamp<int64_t>(int64_t{wsu} * c, INT32_MIN, INT32_MAX));
            ::AddAssets(cost, part);
            continue;
        }
        const TComplexActor a = DecodeComplexActor(ActorList.Values[i]);
        if (a.Count() < 1) {
            skip("This Complex Game Actor", uid, "is referenced but requested number is",
                 a.Count());
            continue;
        }
        if (uid >= 5000 && uid <= 5024) {
            const std::vector<int32_t> group = ActorGroupOf(uid);
            int32_t requested = -1, active = -1;
            FindActiveActor(group, "", "", requested, active);
            // Once a member of the group is active, the group's entries add nothing to the cost
            // and are not reported as errors.
            if (active >= 0) continue;
            // FindActiveActor names a single member, the last one requested in group order. If two
            // members of a group are in the list, only that one is costed and the other is logged.
            if (requested != uid) {
                skip("Erroneous logic while checking cost of Actor", uid, "requested", requested);
                continue;
            }
            const TActorPoolRec rec = GetActorPoolRec(uid, ActorNull);
            if (uid <= 5007) {
                const int32_t gain = uid <= 5005 ? GetMobilizationGain(rec.Param(1)) : 1;
                // A negative cost is a gain to the faction. With a mobilization gain of 33 and a
                // pool price of 2 money, the entry costs -33 conscripts and 66 money. For 5006 and
                // 5007 the factor is 1, so the pool prices apply unchanged.
                if (uid <= 5005) part.Conscript = -gain;
                part.Money = gain * rec.Assets.Money;
                part.WarSupply = gain * rec.Assets.WarSupply;
            } else if (uid <= 5014) {
                // Options 5008 to 5014 bring in money, so the gain is entered as a negative cost.
                part.Money = -GetFinancialGain(rec.Param(1), rec.Param(2));
            } else {
                part.Money = rec.Assets.Money;
            }
            copyCommon(part, rec);
        } else if (uid >= 5025 && uid <= 5050) {
            // The whole asset set of the record is charged once; the requested count does not
            // multiply it.
            part = GetActorPoolRec(uid, a.Name1.empty() ? ActorNull : a.Name1).Assets;
        } else if (uid == 5100) {
            // Here Name2 carries a number, and the cost found is multiplied by the count.
            GetRemplCost(a.Name1, StrToIntSafe(a.Name2, true, 0), part);
            ScaleAssets(part, true, a.Count());
        } else if (uid == 5102) {
            // Name1 carries the area's uid. The count goes into the calculation, where it is
            // scaled by the power, so the result must not be multiplied by it again. A uid that no
            // branch handles adds an empty part.
            GetRegionalMeasureCost(StrToIntSafe(a.Name1, true, -1), a.Count(), part);
        }
        ::AddAssets(cost, part);
    }
}

// ---------------------------------------------------------------------------
// An order file's requests

int32_t TFaction::GetUnitRequestCap(int32_t unitDefUID) const {
    const TUnitDef* def = UnitDefs().Get(unitDefUID);
    // What the force pool still leaves open after the units already counted, never below 0. An
    // unknown definition allows none.
    return def ? std::max(0, GetForcePool(*def, false) - GetUnitDefCount(unitDefUID)) : 0;
}

std::string TFaction::CheckedActorOrders(const std::string& ordered) {
    TMixedDoubleList asked;
    asked.UnSerialize(ordered, false);
    // Has to be taken before the list is cleared: it is the only source here for the Active values
    // restored further down.
    const TMixedDoubleList held = ActorList;
    // The result is built in the list itself, so the group rules see the
    // requests taken so far.
    ActorList.Clear();
    // Only writes the log entry. Dropping the request is up to the code that calls it, and the
    // clamped count below is logged yet still kept.
    auto refuse = [&](int32_t uid, const std::string& value, const char* why) {
        AddToLog({"TFaction.MergeOrdersFrom", "Faction (UID, Name):", GetUID(), GetName(),
                  "Game actor request refused:", why, "UID", uid, "value", value},
                 lsError, loPadFirst, HostChannel);
    };
    const std::string tag = GetTag();
    for (int32_t i = 0; i < asked.Count(); ++i) {
        const int32_t uid = asked.Keys.Items(i);
        const std::string& value = asked.Values[i];
        if (uid < 0) {
            refuse(uid, value, "no such actor");
            continue;
        }
        if (uid < 5000) {
            const TUnitDef* def = UnitDefs().Get(uid);
            const int32_t count = StrToIntSafe(value, true, -1);
            if (!def) {
                refuse(uid, value, "no such actor");
            } else if (count < 0) {
                refuse(uid, value, "below 0");
            } else if (count > GetUnitRequestCap(uid)) {
                refuse(uid, value, "beyond the units the faction may request");
            } else if (count > 0) {
                // A count of 0 is neither refused nor stored, so it passes without a log entry.
                ChangeSimpleActorBuilt(uid, count);
            }
            continue;
        }
        if (uid == 5015 || uid == 5016) {
            bool found = false;
            GetActorPoolRec(uid, ActorNull, &found);
            if (!found) {
                refuse(uid, value, "no pool record");
                continue;
            }
            const int32_t count = StrToIntSafe(value, true, 0);
            // Out of range counts are corrected here instead of refused: 1200 is logged and stored
            // as 999. A result of 0 creates no entry.
            const int32_t clamped = std::clamp(count, 0, 999);
            if (clamped != count) refuse(uid, value, "count clamped");
            ChangeSimpleActorBuilt(uid, clamped);
            continue;
        }
        TComplexActor a = DecodeComplexActor(value);
        bool found = false;
        // Only for 5025 to 5050 does Name1 select the pool subtype. Other options use their names
        // for other data, such as the area of 5102, so they are looked up by uid alone.
        const bool named = uid >= 5025 && uid <= 5050;
        const TActorPoolRec rec =
            GetActorPoolRec(uid, named && !a.Name1.empty() ? a.Name1 : ActorNull, &found);
        if (!found) {
            refuse(uid, value, "no pool record");
            continue;
        }
        if (a.Count() < 0) {
            refuse(uid, value, "below 0");
            continue;
        }
        // 5101 and 5102 have fixed maximums of their own instead of the record's MaxUse, and the
        // check below leaves 5100 without an upper limit.
        const int32_t most = uid == 5101 ? 2 : uid == 5102 ? 3 : rec.MaxUse();
        if (uid != 5100 && a.Count() > most) {
            refuse(uid, value, "level above the option's maximum");
            continue;
        }
        // Name1 has to contain the faction's tag. The test for an empty tag is needed because find
        // would locate an empty string in any name and let every request pass.
        if (uid == 5100 && (tag.empty() || a.Name1.find(tag) == std::string::npos)) {
            refuse(uid, value, "replacements of another faction");
            continue;
        }
        // The first request in the file wins. The same uid with the same names is refused a second
        // time, and so is another member of a group already taken. Options without a group, such
        // as 5102, may appear repeatedly if their names differ.
        if (FindComplexActorIndex(uid, a.Name1, a.Name2) >= 0 ||
            (!named && !ActorGroupOf(uid).empty() && !CanRequestActor(uid, "", ""))) {
            refuse(uid, value, "a second request of an exclusive option");
            continue;
        }
        // What the game carried out is the game's, whatever the file says.
        a.Active() = 0;
        // Active is taken over from the earlier entry with the same uid and names. A request that
        // had no such entry starts with 0.
        for (int32_t j = 0; j < held.Count(); ++j) {
            if (held.Keys.Items(j) != uid) continue;
            const TComplexActor h = DecodeComplexActor(held.Values[j]);
            if (h.Name1 == a.Name1 && h.Name2 == a.Name2) a.Active() = h.Active();
        }
        ActorList.Add(uid, EncodeComplexActor(a));
    }
    // The accepted requests also remain in ActorList, so the call replaces the faction's list as
    // well as returning its text.
    TMixedDoubleList copy = ActorList;
    return copy.Serialize(false);
}
