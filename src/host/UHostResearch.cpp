// The research phase: every definition for every faction that may research
// it, in definition order; items become known, grow, are boosted, given on
// their date, spread or fail, and are mastered. The figures a contribution
// reads of a faction (element counts, structure levels) are taken once per
// phase and dropped whenever a mastered item applies its effects, which may
// run a script; the factions that master a definition are counted once per
// definition and updated as the pass masters more.
#include <algorithm>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "factions/UFaction.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UResearchDef.h"
#include "gamedb/UStrucDef.h"
#include "host/UHost.h"
#include "host/UHostConsole.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "settings/USettings.h"

namespace {

// Start and stop of the phase timer must name the same slot.
constexpr int psResearch = 8;

// One faction's counts, taken at the first need.
struct TFactionFigures {
    // The flag is kept apart from the list because an empty list is a valid result. Without it, a
    // faction with no elements would be walked again at each request.
    bool ElementsTaken = false;
    // Each model of the faction's elements and how many elements use it.
    std::vector<std::pair<const TModel*, int32_t>> Models;
    // Sums worked out from Models on request, a result of 0 included, so each family or attribute
    // is added up once until the figures are dropped.
    std::map<int32_t, int32_t> FamilyCounts;
    std::map<std::string, int32_t> AttributeCounts;
    bool StructuresTaken = false;
    // Each structure's definition and level.
    std::vector<std::pair<const TStrucDef*, int32_t>> Structures;
};

bool inList(const std::vector<int32_t>& list, int32_t v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

bool tagInList(const std::vector<std::string>& list, const std::string& tag) {
    for (const std::string& t : list)
        if (plat::sameText(t, tag)) return true;
    return false;
}

}  // namespace

// The figures of every faction for one phase.
class TResearchFigures {
public:
    // Creates an empty entry at the first request. The key is the faction's address, so the
    // entries hold only while the faction objects stay where they are.
    TFactionFigures& Of(const TFaction& f) { return byFaction_[&f]; }
    // Clears every faction and not just the one that mastered an item, since a script may reach
    // further. References handed out earlier are dead after this call.
    void Drop() { byFaction_.clear(); }

    int32_t FamilyCount(const TFaction& f, int32_t family) {
        TFactionFigures& fig = elements(f);
        auto it = fig.FamilyCounts.find(family);
        if (it != fig.FamilyCounts.end()) return it->second;
        // Summed in 64 bits and limited to the 32-bit range only at the end, so large counts
        // cannot wrap around.
        int64_t n = 0;
        for (const auto& [model, count] : fig.Models)
            if (model->Family == family) n += count;
        return fig.FamilyCounts[family] = Saturate32(n);
    }

    int32_t AttributeCount(const TFaction& f, const std::string& attribute) {
        TFactionFigures& fig = elements(f);
        // The upper-case key lets spellings of one attribute that differ only in case share a
        // cached sum.
        const std::string key = plat::asciiUpper(attribute);
        auto it = fig.AttributeCounts.find(key);
        if (it != fig.AttributeCounts.end()) return it->second;
        int64_t n = 0;
        for (const auto& [model, count] : fig.Models)
            if (model->HasAttribute(attribute)) n += count;
        return fig.AttributeCounts[key] = Saturate32(n);
    }

    // The reference points into the cache and must not be kept across Drop. Levels are copied when
    // the list is taken, so a later change of level shows only after the next Drop.
    const std::vector<std::pair<const TStrucDef*, int32_t>>& Structures(const TFaction& f) {
        TFactionFigures& fig = Of(f);
        if (!fig.StructuresTaken) {
            fig.StructuresTaken = true;
            for (int32_t i = 0; i < f.Regions.Count(); ++i) {
                const TStructures& list = f.Regions.Get(i)->Structures;
                for (int32_t k = 0; k < list.Count(); ++k)
                    if (const TStructure* s = list.Get(k))
                        if (const TStrucDef* d = s->GetDefinition())
                            fig.Structures.emplace_back(d, s->Level);
            }
        }
        return fig.Structures;
    }

private:
    // Walks groups, units and elements once and sets the flag, after which both counting methods
    // work from Models alone.
    TFactionFigures& elements(const TFaction& f) {
        TFactionFigures& fig = Of(f);
        if (fig.ElementsTaken) return fig;
        fig.ElementsTaken = true;
        // Counting by model shortens the later sums: 40 elements of 3 models leave 3 entries to
        // test for a family or an attribute. Elements without a model are left out.
        std::unordered_map<const TModel*, int32_t> counts;
        for (int32_t g = 0; g < f.GroupCount(); ++g) {
            const TGroup* group = f.GetGroup(g);
            for (int32_t u = 0; u < group->Count(); ++u) {
                const TUnit* unit = group->Get(u);
                for (int32_t e = 0; e < unit->Count(); ++e)
                    if (const TModel* m = unit->Get(e)->GetModel()) ++counts[m];
            }
        }
        fig.Models.assign(counts.begin(), counts.end());
        // The walk order of the counts plays no part in a sum.
        return fig;
    }
    // References to the mapped values survive the insertion of other factions, so a caller may
    // hold one faction's figures while another's are taken.
    std::unordered_map<const TFaction*, TFactionFigures> byFaction_;
};

namespace {

void techLog(const TFaction& f, const TResearchItem& item, const TLogValues& rest) {
    // Returns before the line is put together, though the caller has already built the values in
    // rest.
    if (!TResearch::Enabled()) return;
    TLogValues v{"CheckResearch:", f.GetTag(), item.UID, item.Name};
    v.insert(v.end(), rest.begin(), rest.end());
    TResearch::Log(v);
}

}  // namespace

// Adds up what one turn contributes to the item, in percentage points, without changing the item.
// All three pointers may be null: without figures the counts are taken for this call alone,
// without masters the factions are searched, and without subStep no progress label is kept. Most
// factors are stored in hundredths, and each contribution is rounded separately before it is
// added, so the total is a sum of whole numbers.
int32_t ResearchProgressOf(TFaction& f, TResearchItem& item, TResearchFigures* figures,
                           const std::vector<int32_t>* masters, std::string* subStep) {
    const TResearchDef* def = item.GetDefinition();
    if (!def) return 0;
    TResearchFigures local;
    TResearchFigures& fig = figures ? *figures : local;
    auto label = [&](const char* text) {
        if (subStep) *subStep = text;
    };
    // Kept in 64 bits so that many contributions can be added, and saturated only on return.
    int64_t total = 0;
    auto add = [&](int32_t v) { total += v; };

    // 1. Other factions that master the item.
    label("ModByFaction/ModByMonopol");
    if (def->HasRelationMods()) {
        int32_t friends = 0, neutral = 0, enemies = 0;
        auto count = [&](const TFaction* other) {
            // The faction's own mastery must not count, or it would tip the monopoly cases below.
            if (other == &f) return;
            if (other->IsFriend(&f)) ++friends;
            if (other->IsNeutral(&f)) ++neutral;
            if (other->IsEnemy(&f)) ++enemies;
        };
        // The caller's list saves asking each faction about the item. UIDs that no longer lead to
        // a faction are passed over, and without an owner all three counts stay 0.
        if (masters && f.Owner) {
            for (int32_t uid : *masters)
                if (const TFaction* other = f.Owner->GetFactionByUID(uid, false)) count(other);
        } else if (f.Owner) {
            for (int32_t i = 0; i < f.Owner->Count(); ++i) {
                const TFaction* other = f.Owner->Get(i);
                if (other->Research.IsMastered(item.UID)) count(other);
            }
        }
        // The cap applies to the product before the division. Value 150 with 3 factions and Cap
        // 400 gives 450, cut to 400, and so 4 points. The 64-bit product keeps the multiplication
        // from overflowing.
        auto capped = [](const TResearchFacMod& m, int32_t n) {
            return RandomRound(std::min<int64_t>(static_cast<int64_t>(m.Value) * n, m.Cap) / 100.0);
        };
        int32_t v = 0;
        const char* what = "ModByFriendlyFaction + ModByNeutralFaction: Tech";
        // The single-master cases come first and demand that no other group holds the item. The
        // last branch takes all mixed cases, where enemies add nothing: 1 friend and 2 enemies
        // yield only the friendly part.
        if (friends == 1 && neutral == 0 && enemies == 0) {
            v = RandomRound(def->ModByFriendlyMonopol.Value / 100.0);
            what = "ModByFriendlyMonopol: Tech";
        } else if (friends == 0 && neutral == 1 && enemies == 0) {
            v = RandomRound(def->ModByNeutralMonopol.Value / 100.0);
            what = "ModByNeutralMonopol: Tech";
        } else if (friends == 0 && neutral == 0 && enemies == 1) {
            v = RandomRound(def->ModByHostileMonopol.Value / 100.0);
            what = "ModByHostileMonopol: Tech";
        } else if (friends == 0 && neutral == 0 && enemies >= 2) {
            v = capped(def->ModByHostileFactionOnly, enemies);
            what = "ModByHostileFactionOnly: Tech";
        } else {
            v = capped(def->ModByFriendlyFaction, friends);
            v = SaturatingAdd(v, capped(def->ModByNeutralFaction, neutral));
        }
        if (v != 0) techLog(f, item, {what, "Progress:", v});
        add(v);
    }
    // 2. Faction attributes.
    label("ModByFacAttribute");
    if (def->ModByFacAttribute.Any())
        for (int32_t slot = 0; slot < TResearchFacAttMod::AttributeCount; ++slot) {
            // Attribute codes run in tens from 10, so slot 2 reads code 30. A level outside the
            // slot's table adds nothing, which also keeps GetValue within its range.
            const int32_t level = f.Attributes.GetValueByCode((slot + 1) * 10);
            if (level < 0 || level >= TResearchFacAttMod::LevelCount(slot)) continue;
            const int32_t v = RandomRound(def->ModByFacAttribute.GetValue(slot, level) / 100.0);
            if (v != 0)
                techLog(f, item,
                        {std::string("ModByFacAttribute: ") + TResearchFacAttMod::ShortName(slot),
                         slot == 2 ? "Progress" : "Progress:", v});
            add(v);
        }
    // 3 - 6. Population.
    label("ModByEducation");
    // The average is multiplied by a factor in hundredths and scaled down by 10000. An average of
    // 40 with a factor of 250 gives 40 * 250 / 10000 = 1 point.
    if (def->ModByEducation != 0) {
        const int32_t v =
            RandomRound(static_cast<double>(f.GetAvgEducation(1)) * def->ModByEducation / 10000.0);
        if (v != 0) techLog(f, item, {"ModByEducation", "Progress:", v});
        add(v);
    }
    // One routine serves the three population lists. They differ only in the average callback,
    // which turns a key into the faction's percentage: 25 percent with factor 400 gives 1 point.
    // The step text doubles as failure label and log name.
    auto shares = [&](const char* step, const std::vector<TResearchFactor>& list,
                      const char* keyLabel, auto&& average) {
        label(step);
        for (const TResearchFactor& r : list) {
            const int32_t v = RandomRound(static_cast<double>(average(r.Key)) * r.Factor / 10000.0);
            if (v != 0) techLog(f, item, {step, keyLabel, r.Key, "Progress", v});
            add(v);
        }
    };
    shares("ModBySocialClass", def->ModBySocialClass,
           "Social class:", [&](int32_t k) { return f.GetAvgSocialPerc(k, 1); });
    shares("ModByEthnic", def->ModByEthnic,
           "EthnicUID:", [&](int32_t k) { return f.GetAvgEthnicPerc(k, 1); });
    shares("ModByReligion", def->ModByReligion,
           "ReligionUID:", [&](int32_t k) { return f.GetAvgReligionPerc(k, 1); });
    // 7. Structures.
    label("ModByStrucLevel/ModByMaxStruc");
    // The structure list is asked for only when a rule needs it, because the first request walks
    // all the faction's regions.
    if (!def->ModByStrucLevel.empty() || !def->ModByMaxStruc.empty()) {
        const auto& strucs = fig.Structures(f);
        for (const TResearchStrucLevel& r : def->ModByStrucLevel) {
            // X is paid per level of each matching structure of level Z or higher, and Y caps the
            // sum. With X 50, Z 2, Y 300 and levels 1, 3 and 4, the sum is 150 + 200 = 350, cut to
            // 300, which gives 3 points.
            int64_t sum = 0;
            for (const auto& [sdef, level] : strucs)
                if (level >= r.Z && sdef->HasAttribute(r.Attribute))
                    sum += static_cast<int64_t>(r.X) * level;
            const int32_t capped = Saturate32(std::min<int64_t>(r.Y, sum));
            techLog(f, item, {"ModByStrucLevel (%/100)", capped});
            add(RandomRound(capped / 100.0));
        }
        for (const TResearchFactor& r : def->ModByMaxStruc) {
            // Only the highest matching level counts, however many structures there are. Levels 2
            // and 5 with factor 100 give 500, or 5 points, and no match gives 0.
            int32_t highest = 0;
            for (const auto& [sdef, level] : strucs)
                if (level > highest && sdef->HasAttribute(r.Attribute)) highest = level;
            const int32_t value = Saturate32(static_cast<int64_t>(r.Factor) * highest);
            techLog(f, item, {"ModByMaxStrucLevel (%/100)", value});
            add(RandomRound(value / 100.0));
        }
    }
    // 8 - 11. Elements and their combat record.
    auto byCount = [&](const char* step, const char* keyLabel, const std::string& key,
                       int32_t count, int32_t factor) {
        // There is no cap on this kind of contribution. The product is formed as a double, so a
        // large count cannot overflow: 12 elements with factor 25 give 3 points.
        const int32_t v = RandomRound(static_cast<double>(count) * factor / 100.0);
        techLog(f, item, {step, keyLabel, key, "Progress:", v});
        add(v);
    };
    label("ModBySUFamily");
    for (const TResearchFactor& r : def->ModBySUFamilyNb)
        byCount("ModBySUFamilyNb", "Family:", std::to_string(r.Key), fig.FamilyCount(f, r.Key),
                r.Factor);
    label("ModBySUAttrNb");
    for (const TResearchFactor& r : def->ModBySUAttrNb)
        byCount("ModBySUAttrNb", "Attribute:", r.Attribute, fig.AttributeCount(f, r.Attribute),
                r.Factor);
    // Hits dealt are read from the faction's history at each call and are not part of the cached
    // figures.
    label("ModBySUAttribCbt");
    for (const TResearchFactor& r : def->ModBySUAttribCbt)
        byCount("ModBySUAttribCbt", "Attribute:", r.Attribute,
                f.History.GetHitsDealtByAttribute(r.Attribute), r.Factor);
    label("ModBySUFamilyCbt");
    for (const TResearchFactor& r : def->ModBySUFamilyCbt)
        byCount("ModBySUFamilyCbt", "Family:", std::to_string(r.Key),
                f.History.GetHitsDealtByFamily(r.Key), r.Factor);
    return Saturate32(total);
}

namespace {

// Checks the rules in a fixed order and stops at the first that fails. An empty list sets no
// condition. The name of the rule under test stays in sub, so an exception can be traced to it.
bool prerequisitesMet(const TResearchDef& def, TFaction& f, const TResearchItem* known,
                      std::string& sub) {
    // A log line needs an item to name, so a refusal is logged only when the faction already has
    // one.
    auto fail = [&](const TLogValues& what) {
        if (TResearch::Enabled() && known) techLog(f, *known, what);
        return false;
    };
    const int32_t kind = f.GetKind();
    const std::string tag = f.GetTag();
    sub = "FactionKindMustBe";
    if (!def.FactionKindMustBe.empty() && !inList(def.FactionKindMustBe, kind))
        return fail({"FactionKindMustBe = False"});
    sub = "FactionKindMustNotBe";
    if (!def.FactionKindMustNotBe.empty() && inList(def.FactionKindMustNotBe, kind))
        return fail({"FactionKindMustNotBe = False"});
    sub = "FactionTagMustBe";
    if (!def.FactionTagMustBe.empty() && !tagInList(def.FactionTagMustBe, tag))
        return fail({"FactionTagMustBe = False"});
    sub = "FactionTagMustNotBe";
    if (!def.FactionTagMustNotBe.empty() && tagInList(def.FactionTagMustNotBe, tag))
        return fail({"FactionTagMustNotBe = False"});
    // Each listed item must be mastered, while a single hit in either of the two lists that follow
    // is enough to refuse.
    sub = "RIMustMaster";
    for (int32_t uid : def.RIMustMaster)
        if (!f.Research.IsMastered(uid)) return fail({"RIMustMaster", uid, "= False"});
    sub = "RIMustNotMaster";
    for (int32_t uid : def.RIMustNotMaster)
        if (f.Research.IsMastered(uid)) return fail({"RIMustNotMaster", uid, "= False"});
    sub = "RIMustNotKnow";
    for (int32_t uid : def.RIMustNotKnow)
        if (f.Research.IsKnown(uid)) return fail({"RIMustNotKnow", uid, "= False"});
    return true;
}

// Marks the item mastered, tells the faction and applies the effects.
void master(TResearchItem& item, const TResearchDef& def, TFaction& f, int32_t turn,
            TResearchFigures& figures, std::string& sub) {
    sub = "RI Mastered";
    // The turn and the cleared boost are set before the effects are applied, so a script started
    // by them finds the item in its final state.
    item.TurnMastered = turn;
    item.ActiveBoost = false;
    techLog(f, item, {"Tech mastered!"});
    f.Events.MakeTextEvent(def.Kind == 0 ? "strTechInventionMastered" : "strTechTechnologyMastered",
                           -1, 5, def.Name, "", "", "");
    sub = "Apply Effects";
    item.ApplyEffects(true);
    // The effects may have changed the faction (modifier sets, a script).
    figures.Drop();
}

// Takes one definition through a turn for one faction. The order matters: an unknown item is added
// first, then gains progress, then may be boosted or given by date, and only then is the spread
// roll made and mastery tested. Prerequisites are tested again each turn, so an item already under
// way stands still while they are not met.
void researchOne(THost& host, TGameSim& game, const TResearchDef& def, TFaction& f,
                 std::vector<int32_t>& masters, TResearchFigures& figures, std::string& sub) {
    const int32_t turn = game.Turn;
    sub = "Faction dependent Prerequisites";
    TResearchItem* item = f.Research.GetByUID(def.UID);
    if (!prerequisitesMet(def, f, item, sub)) return;
    sub = "Requirements met";
    if (item) {
        sub = "RI is known";
        // Leaving here keeps the effects of a mastered item from being applied again on later
        // turns.
        if (item->IsMastered()) {
            techLog(f, *item, {"Requirements met, RI already mastered"});
            return;
        }
        techLog(f, *item,
                {"Requirements met, RI already known", "DiscoveryPerc:", item->DiscoveryPerc});
        // The spread roll below either removes such an item or raises it to 100 in the same call,
        // so one found unfinished is unexpected. It is logged and then handled like the rest.
        if (!def.Progressive)
            AddToLog({"CheckResearch",
                      "Erroneous logic, a Research Item was found but it is not Progressive and "
                      "not mastered",
                      def.UID, def.Name},
                     host.DebugHosting ? lsError : lsInfo, loNone, MainChannel);
        // An item that became known this turn before this call gets no further progress until the
        // next one.
        if (item->TurnKnown == turn) {
            techLog(f, *item, {"RI known in cuTurn"});
            return;
        }
    } else {
        sub = "RI is not known: Add item";
        item = f.Research.AddNew();
        // The UID must be set before the progress is worked out, since ResearchProgressOf uses it
        // to find the factions that master the item.
        item->UID = def.UID;
        item->Name = def.Name;
        item->Kind = def.Kind;
        techLog(f, *item, {"Requirements met, RI not known, will be added"});
        if (def.Progressive) f.Events.MakeTechKnownEvent(item->Name);
        // BasePerc is in whole percent, unlike the progress figures in hundredths. A new item
        // still goes on to earn this turn's progress on top of it.
        item->SetProgress(def.BasePerc);
        item->TurnKnown = turn;
        techLog(f, *item, {"Give BasePerc:", def.BasePerc});
    }
    sub = "Base progression";
    int32_t total = RandomRound(def.BaseProg / 100.0);
    techLog(f, *item, {"Give BaseProgression (%/100)", def.BaseProg});
    // A new item given 100 at once is mastered like any other that
    // reaches 100: its turn, its message and its effects.
    if (!item->IsMastered()) {
        total = SaturatingAdd(total, ResearchProgressOf(f, *item, &figures, &masters, &sub));
        sub = "MinProg";
        // The minimum replaces a lower total and is not added to it. A total of -3 with MinProg
        // 100 gives a gain of 1, so negative contributions slow research down to the minimum at
        // most.
        const int32_t minimum = RandomRound(def.MinProg / 100.0);
        const int32_t gain = std::max(total, minimum);
        techLog(f, *item,
                {"Give at least MinProg", "DiscProgress:", total,
                 "MinProg:", RoundHalfEven(def.MinProg / 100.0)});
        item->SetProgressBounded(SaturatingAdd(item->DiscoveryPerc, gain));

        sub = "ActiveBoost";
        // A boost is possible from the turn after the item became known. The wish is read from the
        // faction's counterpart in RequestFactions and copied anew each turn, so a boost without a
        // matching request there is switched off.
        if (item->TurnKnown < turn) {
            const TFaction* orders = host.RequestFactions
                                         ? host.RequestFactions->GetFactionByUID(f.GetUID(), false)
                                         : nullptr;
            const TResearchItem* asked = orders ? orders->Research.GetByUID(def.UID) : nullptr;
            item->ActiveBoost = asked && asked->ActiveBoost;
            if (item->ActiveBoost) {
                TAssets cost = def.BoostCost;
                // The means are checked before the bonus is given. A faction that cannot pay loses
                // the boost flag but keeps its ordinary progress.
                if (f.CanChangeAssets(cost, 0)) {
                    const int32_t bonus = RandomRound(def.BoostBonus / 100.0);
                    techLog(f, *item, {"ActiveBoost", bonus});
                    item->AddProgress(bonus);
                    f.PayAssets(cost, 0, false, false);
                } else {
                    techLog(f, *item, {"ActiveBoost requested but faction cannot pay!"});
                    item->ActiveBoost = false;
                }
            }
            techLog(f, *item, {"Discovery Percentage is now:", item->DiscoveryPerc});
        }
        sub = "AutoGiveDate";
        // The date only lifts an item whose prerequisites are met, as the others never get this
        // far. Setting 100 ahead of the spread roll also lets a non-progressive item pass it.
        if (DateToTurn(def.AutoGiveDate) <= turn) {
            techLog(f, *item, {"Date = AutoGiveDate"});
            item->SetProgress(100);
        }
        sub = "Spread";
        if (!def.Progressive) {
            const int32_t roll = Dice(100);
            // The progress is the chance in percent: at 30, a roll of 30 succeeds and 31 fails.
            if (item->DiscoveryPerc < roll) {
                techLog(f, *item, {"Tech failed to spread:", roll, ">", item->DiscoveryPerc});
                // A failed item is taken out with all its progress and must not be touched
                // afterwards. On a later turn it is added afresh and starts from BasePerc again.
                f.Research.Remove(item);
                return;
            }
            techLog(f, *item, {"Tech succeeded to spread:", roll, "<", item->DiscoveryPerc});
            item->SetProgress(100);
        }
    }
    // An item short of mastery stays with the faction and continues next turn.
    if (!item->IsMastered()) return;
    master(*item, def, f, turn, figures, sub);
    // Factions handled later in this pass already count this one among the masters, so the order
    // of factions has a bearing on their relation modifiers.
    masters.push_back(f.GetUID());
}

}  // namespace

bool THost::CheckResearch() {
    // Research switched off or no game loaded is reported as success, so it does not look like a
    // failed phase.
    if (!Settings().rulResearches || !Game || !Game->Factions) return true;
    // Declared outside the try block so that the handlers can report how far the phase had come.
    std::string step = "Init", sub;
    HostLog({"Starting CheckResearch"}, false, 0);
    ProfilerStart(psResearch);
    bool ok = false;
    try {
        const TResearchDefs* defs = ResearchDefsOrNull();
        TFactions& factions = *Game->Factions;
        TResearchFigures figures;
        const int32_t turn = Game->Turn;
        // Without definitions the loop is skipped, but the console queue and the closing script
        // step still run.
        const int32_t defCount = defs ? defs->Count() : 0;
        for (int32_t i = 0; i < defCount; ++i) {
            if (i % 10 == 0) ProcessMessages();
            step = "Browsing Research Definitions " + std::to_string(i);
            const TResearchDef* def = defs->At(i);
            sub = "MinDate";
            // Both ends of the date window are included: an item is open on the turn of MinDate
            // and still on the turn of MaxDate.
            const int32_t minTurn = DateToTurn(def->MinDate);
            if (turn < minTurn) {
                TResearch::Log(
                    {"CheckResearch:", def->UID, def->Name, "Date < MinDate", turn, "<", minTurn});
                continue;
            }
            sub = "MaxDate";
            const int32_t maxTurn = DateToTurn(def->MaxDate);
            if (maxTurn < turn) {
                TResearch::Log(
                    {"CheckResearch:", def->UID, def->Name, "Date > MaxDate", turn, ">", maxTurn});
                continue;
            }
            // By UID: a mastered item's script runs between two factions.
            std::vector<int32_t> masters;
            // The list is complete before the first faction is handled. Factions of kind 3 are
            // counted here as masters, although the loop below gives them no research.
            for (int32_t k = 0; k < factions.Count(); ++k)
                if (factions.Get(k)->Research.IsMastered(def->UID))
                    masters.push_back(factions.Get(k)->GetUID());
            for (int32_t k = 0; k < factions.Count(); ++k) {
                TFaction* f = factions.Get(k);
                if (!f || f->GetKind() == 3) continue;
                researchOne(*this, *Game, *def, *f, masters, figures, sub);
            }
        }
        step = "Console";
        std::vector<int32_t>& queue = Console().ConsoleTechQueue;
        // Console requests go to the player's faction only, at 100 and after the regular pass. The
        // queue is emptied even without a player, so old requests do not wait for one. If the pass
        // above throws, they remain queued.
        if (TFaction* player = Game->PlayerFaction)
            for (int32_t uid : queue) player->GiveResearch(uid, false, true, 100);
        queue.clear();
        step = "FinalizeParsing";
        // Done once for the whole phase, after the mastered items have applied their effects.
        GameScriptEngine(*Game).FinalizeParsing();
        // Set as the last statement of the block, so an exception at an earlier point leaves it
        // false.
        ok = true;
    } catch (const std::exception& e) {
        AddToLog({"THost.CheckResearch", "Exception caught:", e.what(), step, sub}, lsError,
                 loPadFirst, MainChannel);
    } catch (...) {
        AddToLog({"THost.CheckResearch", "Exception caught:", "unknown exception", step, sub},
                 lsError, loPadFirst, MainChannel);
    }
    // The slot is stopped on every path, so a failed phase leaves no timer
    // running into the next.
    ProfilerStop(psResearch, "Check Research", true);
    // What was changed before a failure stays changed, as nothing here rolls it back. The caller
    // learns of it through the result.
    if (!ok) return false;
    HostLog({"Ending CheckResearch"}, false, 0);
    ProcessMessages();
    return true;
}
