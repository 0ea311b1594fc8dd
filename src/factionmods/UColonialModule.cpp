// The colonial module: the areas of "ColonialAreas.ini", the colonial
// status rules of their masters, colonial upkeep, area transfers, the
// revolt risks of the regions; and each faction's revolt record.
#include "factionmods/UColonialModule.h"

#include <algorithm>
#include <cstdlib>

#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UStrucDef.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

void logColonial(const TLogValues& values, int severity) {
    AddToLog(values, severity, loPadFirst, MainChannel);
}

TRegionCmns* regionTable(const TGameSim* game) {
    return game ? game->RegionCmns.get() : nullptr;
}

TFactions* factionList(const TGameSim* game) {
    return game ? game->Factions.get() : nullptr;
}

// Kind 3 marks a tribe throughout this module. A null faction gives false, so a faction that
// passes this test can be dereferenced without a check of its own, as the city owner is in
// CalcColonialStatus.
bool isTribal(const TFaction* f) {
    return f && f->GetKind() == 3;
}

// The top colonial status of a region and the faction holding it; -2 and
// none for a region without record (or no region).
int32_t topStatus(const TRegionCmns* table, int32_t regionUID) {
    // The bounds test also covers an area without a capital: its CapitalRegionUID is -1, which
    // ends here as status -2 and, in topFaction, as no master.
    if (!table || regionUID < 0 || regionUID >= table->Count()) return -2;
    return table->GetTopColStatus(regionUID);
}

TFaction* topFaction(const TRegionCmns* table, int32_t regionUID) {
    if (!table || regionUID < 0 || regionUID >= table->Count()) return nullptr;
    return table->GetTopColStatusFaction(regionUID);
}

// A missing faction or a faction without a record in the region counts as penetration 0, so
// callers can use the result in arithmetic directly.
int32_t penOf(const TFaction* f, int32_t regionUID) {
    const TRegion* r = f ? f->Regions.Find(regionUID) : nullptr;
    return r ? r->ColonialPen : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// TAdvRevolts

void TAdvRevolts::Reset() {
    Active = false;
    RevoltStrength = RegenAmount = CurrentStrength = MaxRegen = Regenerated = 0;
    // LosePerc and WinPerc are not part of the saved text, so after UnSerialize they hold these
    // defaults whatever they were before.
    LosePerc = 10;
    WinPerc = 50;
    ForcePool.Clear();
    Locations.Clear();
    // -1 means that no uprising is set for the city or the countryside. CalcTribalRevoltRisks
    // passes over an owner as its own rebel when both are -1.
    CityUp = CountryUp = -1;
}

// Either condition is enough: a pool with nothing in it, or a pool that regenerates by 0.
bool TAdvRevolts::HasNoRevolt() const {
    return ForcePool.Count() == 0 || RegenAmount == 0;
}

std::string TAdvRevolts::Serialize() const {
    // Every number carries its own trailing bar. PH0 takes field 0, so the numbers sit in fields 1
    // to 7, and UnSerialize reads them by these positions; a new value must not shift them.
    auto n = [](int32_t v) { return std::to_string(v) + "|"; };
    return "#Revolt#PH0|" + n(RevoltStrength) + n(RegenAmount) + n(CurrentStrength) + n(MaxRegen) +
           n(Regenerated) + n(CityUp) + n(CountryUp) + "PH1|PH2|PH3|#Revolt#" +
           ForcePool.Serialize() + "#Revolt#" + Locations.Serialize() + "#Revolt#";
}

void TAdvRevolts::UnSerialize(const std::string& text) {
    // The reset comes before any test of the text, so an empty, "NULL", "0" or unmarked text
    // leaves a cleared record rather than the former one.
    Reset();
    const std::string t = plat::trim(text);
    if (t.empty() || t == "NULL" || t == "0" || t.find("#Revolt#") == std::string::npos) return;
    const std::string marker = "#Revolt#";
    std::vector<std::string> pieces;
    size_t at = t.find(marker);
    // The marker that closes one piece also opens the next, so "#Revolt#A#Revolt#B#Revolt#" gives
    // the pieces A and B. Text after the last marker is dropped, which is why Serialize ends with
    // a marker.
    while (at != std::string::npos) {
        const size_t from = at + marker.size();
        const size_t next = t.find(marker, from);
        if (next == std::string::npos) break;
        pieces.push_back(t.substr(from, next - from));
        at = next;
    }
    if (pieces.empty()) return;
    const std::vector<std::string_view> f = SplitFieldsEach(pieces[0], '|');
    // A field past the end of the piece reads as 0, so a shorter text still loads.
    auto field = [&](size_t i) {
        int32_t v = 0;
        if (i < f.size()) StrToIntChecked(f[i], v, 0);
        return v;
    };
    RevoltStrength = field(1);
    RegenAmount = field(2);
    CurrentStrength = field(3);
    MaxRegen = field(4);
    Regenerated = field(5);
    CityUp = field(6);
    CountryUp = field(7);
    // The two lists load only when their piece is there; otherwise they stay empty from the reset.
    if (pieces.size() > 1) ForcePool.UnSerialize(pieces[1], false);
    if (pieces.size() > 2) Locations.UnSerialize(pieces[2], false);
}

// ---------------------------------------------------------------------------
// Loading

TColonialModule::TColonialModule(TGameSim* game, const std::string& folder) : Game(game) {
    // Without a game nothing is loaded and the module has no areas. An empty folder selects the
    // path held by GlobVar.
    if (game) load(folder.empty() ? GlobVar().ColonialAreasPath : folder);
}

// Each usable line gives an area UID and a capital region, separated by "|". The regions
// themselves come from the area definition, so region and area definitions must be loaded before
// this runs.
void TColonialModule::load(const std::string& folder) {
    TRegionDefs& defs = RegionDefs();
    // The links of a former load go: this file alone says which region
    // lies in which area.
    for (int32_t r = 0; r < defs.Count(); ++r)
        if (TRegionDef* d = defs.At(r)) d->ColonialArea = -1;
    const std::string path = plat::resolvePath(folder + "\\ColonialAreas.ini");
    // With no file the links are already cleared, so every region then belongs to no colonial
    // area.
    if (!plat::fileExists(path)) return;
    plat::TStringList lines;
    lines.LoadFromFile(path);
    const TAreas& areas = Areas();
    for (std::string line : lines.Lines()) {
        if (plat::trim(line).empty()) continue;
        // Aliases are replaced over the whole line, before the comment is cut off and before the
        // fields are read as numbers.
        TFileParser::ReplaceAliasesInLine(line);
        const size_t comment = TFileParser::CommentStart(line);
        if (comment != std::string::npos) line.erase(comment);
        // The second test catches a line that held only a comment and is blank once that is
        // removed.
        if (plat::trim(line).empty()) continue;
        const std::vector<std::string_view> fields = SplitFieldsEach(line, '|');
        auto read = [&](size_t i, int32_t& v) {
            return i < fields.size() && StrToIntChecked(fields[i], v, NoValue);
        };
        int32_t areaUID = 0;
        // An area that is not a number, or is negative, names no area: the
        // line would otherwise turn into area 0.
        if (!read(0, areaUID) || areaUID < 0) {
            logColonial({"TColonialModule.Create",
                         "Unable to find the UID for Colonial Area of alias", line},
                        2);
            continue;
        }
        const TArea* area = areas.At(areaUID);
        if (!area || areaUID > areas.Count() - 1) {
            logColonial({"TColonialModule.Create", "This colonial area", areaUID,
                         "is not defined as an area, check that all Colonial Areas are correctly "
                         "defined.",
                         line},
                        2);
            continue;
        }
        // A capital that is missing or does not read becomes 0, the same value an unresolved alias
        // gives, so both take the branch for a doubtful capital below.
        int32_t capital = 0;
        if (!read(1, capital)) capital = 0;
        auto a = std::make_unique<TColonialArea>(this);
        a->UID = areaUID;
        a->Name = area->Name;
        // The regions are copied into the colonial area, so its list is its own and is what every
        // later calculation walks.
        for (int32_t i = 0; i < area->Count(); ++i) a->Regions.Add(area->Items(i));
        if (capital == 0) {
            logColonial({"TColonialModule.Create", "This colonial area", areaUID,
                         "don't have a proper capital identifier (Alias to 0).", line},
                        2);
            // Region 0 may well be the area's capital; any other area has
            // none.
            capital = a->Regions.IndexOf(0) >= 0 ? 0 : -1;
        } else if (a->Regions.IndexOf(capital) < 0) {
            logColonial({"TColonialModule.Create", "This colonial area", areaUID,
                         "names a capital that is not one of its regions:", capital, line},
                        2);
            // The area is kept without a capital. Its capital status is then -2 and it has no
            // master, so it costs nothing and cannot improve a sphere of influence, but look-ups
            // by area still find it.
            capital = -1;
        }
        a->CapitalRegionUID = capital;
        for (int32_t i = 0; i < a->Regions.Count(); ++i) {
            TRegionDef* d = defs.At(a->Regions.Items(i));
            if (!d) continue;
            // When two areas name the same region, the later one takes the link after the message.
            // Look-ups by region then lead to the later area, while the earlier area still has the
            // region in its list and still handles it in its loops.
            if (d->ColonialArea != -1)
                logColonial({"TColonialModule.Create", "This colonial area", areaUID,
                             "is trying to link region", d->UID, d->Name,
                             "but the region was already linked."},
                            2);
            d->ColonialArea = areaUID;
        }
        areas_.push_back(std::move(a));
    }
}

// ---------------------------------------------------------------------------
// Look-ups

TColonialArea* TColonialModule::Get(int32_t index) const {
    if (index < 0 || index >= Count()) {
        logColonial(
            {"TColonialModule.Get", "Index out of range (Index/MaxIndex):", index, Count() - 1}, 2);
        return nullptr;
    }
    // The module keeps ownership; the caller gets a plain pointer that must not be deleted and
    // must not outlive the module. The index is a position in the load order, not an area UID.
    return areas_[static_cast<size_t>(index)].get();
}

// Searches by UID in load order and returns the first match. Unlike Get it logs nothing, so null
// is an ordinary answer for an area that is not colonial.
TColonialArea* TColonialModule::GetByAreaUID(int32_t areaUID) const {
    for (const auto& a : areas_)
        if (a->UID == areaUID) return a.get();
    return nullptr;
}

// Goes through the link stored on the region definition by load, not through the region lists of
// the areas.
TColonialArea* TColonialModule::GetAreaOfRegion(int32_t regionUID) const {
    const TRegionDef* d = RegionDefs().At(regionUID);
    if (!d || d->ColonialArea == -1) return nullptr;
    return GetByAreaUID(d->ColonialArea);
}

int32_t TColonialModule::GetCapitalOfArea(int32_t areaUID) const {
    const TColonialArea* a = GetByAreaUID(areaUID);
    return a ? a->CapitalRegionUID : -1;
}

int32_t TColonialModule::GetCapitalOfRegion(int32_t regionUID) const {
    const TColonialArea* a = GetAreaOfRegion(regionUID);
    return a ? a->CapitalRegionUID : -1;
}

// Two negative answers differ here: -1 means the region lies in no colonial area, -2 that its area
// has no usable capital record.
int32_t TColonialModule::GetCapitalColStatusOfRegion(int32_t regionUID) const {
    const TColonialArea* a = GetAreaOfRegion(regionUID);
    return a ? a->GetCapitalColStatus() : -1;
}

TFaction* TColonialModule::GetCapitalColMasterOfRegion(int32_t regionUID) const {
    const TColonialArea* a = GetAreaOfRegion(regionUID);
    return a ? a->GetCapitalColMaster() : nullptr;
}

bool TColonialModule::IsColonialCapital(int32_t regionUID) const {
    const TColonialArea* a = GetAreaOfRegion(regionUID);
    return a && a->CapitalRegionUID == regionUID;
}

// ---------------------------------------------------------------------------
// Area values

int32_t TColonialArea::GetAverageInfluence(const TFaction* faction, int32_t weight) const {
    if (!faction) return 0;
    // The average is weighted, with the capital counted weight times and regions without a record
    // of the faction left out of the divisor. With weight 3, a capital at 40 and two regions at
    // 10, the sum is 120 + 20 = 140 over 5, giving 28.
    int64_t sum = 0, total = 0;
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        const int32_t r = Regions.Items(i);
        const TRegion* rec = faction->Regions.Find(r);
        if (!rec) continue;
        const int32_t w = r == CapitalRegionUID ? weight : 1;
        sum += static_cast<int64_t>(rec->ColonialPen) * w;
        total += w;
    }
    if (sum <= 0) return Saturate32(sum);
    // A positive sum gives at least 1 even where it would round to 0. GetColonialRanking treats 0
    // as no influence, so a small foothold still ranks.
    return std::max(1, RoundHalfEven(static_cast<double>(sum) /
                                     static_cast<double>(std::max<int64_t>(1, total))));
}

int32_t TColonialArea::GetMaxColStatus() const {
    const TRegionCmns* table = regionTable(Module ? Module->Game : nullptr);
    // Starting from 0 hides the negative statuses: an area nobody has a claim on gives 0, not -1
    // or -2.
    int32_t best = 0;
    for (int32_t i = 0; i < Regions.Count(); ++i)
        best = std::max(best, topStatus(table, Regions.Items(i)));
    return best;
}

// Several factions may share the highest status in different regions. The given faction is
// preferred if it holds one of them; otherwise the holder in the last such region of the list is
// returned. With no region at status 0 or higher the result is null.
TFaction* TColonialArea::GetAreaMaster(const TFaction* faction) const {
    const TRegionCmns* table = regionTable(Module ? Module->Game : nullptr);
    const int32_t h = GetMaxColStatus();
    TFaction* found = nullptr;
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        const int32_t r = Regions.Items(i);
        if (topStatus(table, r) < h) continue;
        found = topFaction(table, r);
        if (found && found == faction) break;
    }
    return found;
}

int32_t TColonialArea::GetCapitalColStatus() const {
    return topStatus(regionTable(Module ? Module->Game : nullptr), CapitalRegionUID);
}

TFaction* TColonialArea::GetCapitalColMaster() const {
    return topFaction(regionTable(Module ? Module->Game : nullptr), CapitalRegionUID);
}

// The costs are gathered in hundredths and divided here. An empty list, for instance when the
// faction is not master of the area's capital, means a cost of 0.
int32_t TColonialModule::GetColonialCost(const TFaction* faction, int32_t areaUID) const {
    TDoubleList costs;
    CalcColonialCosts(costs, faction, areaUID);
    if (costs.Count() == 0) return 0;
    return RoundHalfEven(costs.Values.Items(0) / 100.0);
}

void TColonialModule::CalcColonialCosts(TDoubleList& out, const TFaction* faction,
                                        int32_t areaUID) const {
    // A null faction means all masters and area UID -1 means all areas. The cost of an area falls
    // on the master of its capital, whoever holds the single regions.
    out.Clear();
    TRegionCmns* table = regionTable(Game);
    if (!table) return;
    const TSettings& s = Settings();
    for (const auto& a : areas_) {
        if (areaUID != -1 && a->UID != areaUID) continue;
        const int32_t capStatus = a->GetCapitalColStatus();
        // The status of the capital decides first: outside 1 to 4 the whole area is free, even if
        // some of its regions have a chargeable status.
        if (capStatus < 1 || capStatus > 4) continue;
        TFaction* m = a->GetCapitalColMaster();
        if (!m || (faction && m != faction)) continue;
        if (m->GetKind() != 0 && m->GetKind() != 1) continue;
        // The floor of -100 keeps the factor below from turning negative; at -100 the cost is 0
        // and no lower.
        const int32_t modifier = std::max(-100, m->FM_GetFacModValue(208, -1));
        for (int32_t i = 0; i < a->Regions.Count(); ++i) {
            const int32_t r = a->Regions.Items(i);
            TRegionCmn* rc = r >= 0 && r < table->Count() ? table->Get(r) : nullptr;
            if (!rc || rc->BlockState != 0) continue;
            const int32_t st = table->GetTopColStatus(r);
            if (st < 1 || st > 4) continue;
            // The rate follows the region's own top status, not that of the capital. Statuses 3
            // and 4 share the dominion rates.
            const int32_t per100 = st == 1   ? s.colProtMoneyCostsPer100H
                                   : st == 2 ? s.colColMoneyCostsPer100H
                                             : s.colDomMoneyCostsPer100H;
            const int32_t perRegion = st == 1   ? s.colProtMoneyCostsPerRgnH
                                      : st == 2 ? s.colColMoneyCostsPerRgnH
                                                : s.colDomMoneyCostsPerRgnH;
            // With a population figure of 4000, a rate of 50 and 100 per region, the base is 4 *
            // 50 + 100 = 300. Development 50 leaves it at 300, development 100 halves it to 150. A
            // modifier of -20 then turns 300 into 240.
            const double base = RoundHalfEven(rc->GetPopulation() / 1000.0 * per100) +
                                static_cast<double>(perRegion);
            int32_t cost = RoundHalfEven(base * (150 - rc->Development) / 100.0);
            cost = RoundHalfEven(static_cast<double>(cost) * (modifier + 100) / 100.0);
            out.SetValue(m->GetUID(), cost, true, false);
        }
    }
}

void TColonialModule::CountAreasByStatus(const TFaction* faction,
                                         std::array<int32_t, 5>& counts) const {
    // Cleared before the null test, so a missing faction gives five zeros. Areas count by the
    // status of their capital; a status above 4 has no slot and is left out.
    counts.fill(0);
    if (!faction) return;
    for (const auto& a : areas_) {
        if (a->GetCapitalColMaster() != faction) continue;
        const int32_t st = a->GetCapitalColStatus();
        if (st >= 0 && st <= 4) ++counts[static_cast<size_t>(st)];
    }
}

// ---------------------------------------------------------------------------
// Colonial status

void TColonialModule::CalcColonialStatus(int32_t areaUID, bool decay) {
    // Brings the status of every faction in an area into line with the capital's holder. Area UID
    // -1 handles all areas. Decay lowers rivals and is asked for separately, so that TransferTo
    // can refresh an area without wearing anyone down.
    TRegionCmns* table = regionTable(Game);
    TFactions* factions = factionList(Game);
    if (!table || !factions) return;
    const TSettings& s = Settings();
    const TStrucDefs& strucs = StrucDefs();
    // Indexed by colonial status. Statuses 0 and 3 have no structure, and a definition that is not
    // found is null as well, so each use must test the entry.
    const TStrucDef* byStatus[5] = {nullptr, strucs.GetByAttribute("*ColProtectorate*"),
                                    strucs.GetByAttribute("*ColColony*"), nullptr,
                                    strucs.GetByAttribute("*ColDominion*")};
    // Tribes hold no colonial penetration.
    for (int32_t i = 0; i < factions->Count(); ++i) {
        TFaction* f = factions->Get(i);
        if (!isTribal(f)) continue;
        for (int32_t k = 0; k < f->Regions.Count(); ++k) {
            TRegion* rec = f->Regions.Get(k);
            if (rec->ColonialPen > 0) rec->SetColonialPen(0);
            if (rec->ColStatus > 0) rec->SetColStatus(0);
        }
    }
    std::vector<TFaction*> inRegion;
    for (const auto& a : areas_) {
        if (areaUID != -1 && a->UID != areaUID) continue;
        const int32_t cap = a->CapitalRegionUID;
        // Status and master are read once, before the loop changes any record, so all regions of
        // the area are judged by the same capital situation.
        const int32_t t = topStatus(table, cap);
        // The master is looked up by UID after each change of hands below.
        TFaction* master = topFaction(table, cap);
        const int32_t masterUID = master ? master->GetUID() : -1;
        TRegion* mc = master ? master->Regions.Fetch(cap, true) : nullptr;
        bool legitChanged = false;
        for (int32_t i = 0; i < a->Regions.Count(); ++i) {
            const int32_t r = a->Regions.Items(i);
            if (r < 0 || r >= table->Count()) continue;
            // The list is taken before any change in this region, so the loop runs over a fixed
            // set of factions even if a structure changes hands inside it.
            table->GetControlFactions(r, inRegion);
            for (TFaction* f : inRegion) {
                TRegion* rec = f->Regions.Find(r);
                if (!rec) continue;
                // Penetration and status go together: any penetration gives at least status 0, and
                // penetration 0 means status -1 with nothing further to do for that faction here.
                if (rec->ColonialPen > 0 && rec->ColStatus < 0) rec->SetColStatus(0);
                if (rec->ColonialPen == 0) {
                    rec->SetColStatus(-1);
                    continue;
                }
                const bool isMaster = master && f->GetUID() == masterUID && f == master;
                // This is the faction's own status in the capital, not in the region at hand. It
                // stays -1 when the capital has no master, which limits everyone to status 0
                // further down.
                int32_t own = -1;
                if (master) {
                    const TRegion* capRec = f->Regions.Fetch(cap, true);
                    own = capRec ? capRec->ColStatus : -1;
                }
                // The master gets the structure matching its status in the capital, provided
                // CanBuildStruc answers 0. This stands before the capital is skipped below,
                // because it concerns the capital alone.
                if (isMaster && r == cap && own >= 0 && own <= 4 && byStatus[own] &&
                    f->CanBuildStruc(cap, nullptr, false, true, byStatus[own]) == 0)
                    f->CreateStructure(*byStatus[own], cap, "_genName", true, false, 100, 1);
                // A protectorate or colony master with enough penetration takes over structures in
                // a region whose city belongs to a tribe. It applies in the capital too, but not
                // while scripts are being parsed.
                if (isMaster && !isTribal(f) && !ScriptsParsing && mc &&
                    (mc->ColStatus == 1 || mc->ColStatus == 2) &&
                    rec->ColonialPen >= s.colMinCPOtherProtec) {
                    TFaction* cityOwner = table->GetCityOwner(r);
                    if (isTribal(cityOwner)) {
                        TRegionCmns::TTransferOptions o;
                        o.FromFactionUID = cityOwner->GetUID();
                        o.Value = Game->HostDay;
                        table->TransfertStruc(f, r, o);
                    }
                }
                // The master's status in the capital is the measure for the other regions, so it
                // must not be derived from itself here.
                if (isMaster && r == cap) continue;
                // Penetration 101 is full possession. A rival that holds a region this way keeps
                // its status and does not decay.
                if (!isMaster && rec->ColonialPen == 101) continue;
                if (isMaster) {
                    // Without a real status in the capital the master has nothing to extend, so
                    // its other regions can be at most 0.
                    if (t <= 0) {
                        rec->SetColStatus(std::min(rec->ColStatus, 0));
                        continue;
                    }
                    // Short of full possession, a region may not stand higher than the capital. If
                    // the capital falls from 2 to 1, a region at 2 drops to 1 here, before the
                    // thresholds are tried.
                    if (rec->ColonialPen < 101) rec->SetColStatus(std::min(rec->ColStatus, t));
                    // A region reaches the capital's status once its penetration meets the
                    // threshold; until then it gains one point per call. With colMinCPOtherColo at
                    // 50 and the capital at 2, penetration 49 becomes 50 now and the status
                    // becomes 2 on the next call. Capital statuses such as 3 or 5 change nothing
                    // and clear the flag.
                    bool applied = true;
                    if (t == 1 && rec->ColonialPen >= s.colMinCPOtherProtec)
                        rec->SetColStatus(1);
                    else if (t == 2 && rec->ColonialPen >= s.colMinCPOtherColo)
                        rec->SetColStatus(2);
                    else if (t == 4 && rec->ColonialPen >= s.colMinCPOtherDomi)
                        rec->SetColStatus(4);
                    else if (t == 1 || t == 2 || t == 4)
                        rec->SetColonialPen(rec->ColonialPen + 1);
                    else if (t == 6)
                        rec->SetColStatus(6);
                    else
                        applied = false;
                    if (applied) {
                        TRegionCmn* rc = table->Get(r);
                        // The master is entered even when the region only gained a point, so it
                        // can be named before the region has its status. The flag is set only on a
                        // real change, which spares the recalculation of the owners.
                        if (rc->ColMasterUID != masterUID) {
                            rc->ColMasterUID = masterUID;
                            legitChanged = true;
                        }
                    }
                    continue;
                }
                // A rival may keep status 1 in the regions only if it has status 1 in the capital
                // itself; any other rival is held to 0.
                rec->SetColStatus(std::min(rec->ColStatus, own == 1 ? 1 : 0));
                if (decay && own != 1 && mc && t >= 1 && rec->ColonialPen > 0) {
                    const int32_t keep = t == 1   ? s.colCPFractionKeepProt
                                         : t == 2 ? s.colCPFractionKeepCol
                                                  : s.colCPFractionKeepDom;
                    // The share a rival may keep shrinks as the master's penetration grows. With a
                    // fraction of 50 and a master at 60 it is 50 * 40 / 100 = 20, so a rival at 30
                    // is changed and one at 20 is left. The speed is added, so it takes
                    // penetration away only when its setting is negative.
                    const int32_t k = RoundHalfEven(keep * (100 - penOf(master, r)) / 100.0);
                    if (k < rec->ColonialPen)
                        rec->SetColonialPen(rec->ColonialPen + (t == 1 ? s.colCPFracSpeedDecayProt
                                                                : t == 2
                                                                    ? s.colCPFracSpeedDecayCol
                                                                    : s.colCPFracSpeedDecayDom));
                }
            }
        }
        // The legitimate owners follow the colonial masters: once per area
        // rather than once per region that changed.
        if (legitChanged) table->CalcLegitOwners();
    }
}

// ---------------------------------------------------------------------------
// Penetration and transfers

void TColonialArea::RaiseColonialPen(TFaction* faction, int32_t amount, bool force,
                                     int32_t skipRegion, int32_t cap) {
    if (!faction) return;
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        const int32_t r = Regions.Items(i);
        // The region to skip is compared by UID; a value that is no region, such as -1, skips
        // none.
        if (r == skipRegion) continue;
        TRegion* rec = faction->Regions.Fetch(r, true);
        if (!rec) continue;
        const int32_t pen = rec->ColonialPen;
        // A fully held region, at 101, is not touched by a zero or negative amount.
        if (!(amount > 0 || pen != 101)) continue;
        // Without force, a raise that would pass 100 is skipped rather than cut: 95 plus 10 leaves
        // 95. With force and a cap of 100 the same raise gives 100.
        if (!(force || SaturatingAdd(amount, pen) <= 100)) continue;
        // A region already at the cap gets no raise, but reductions still go through.
        if (!(pen < cap || amount <= 0)) continue;
        rec->SetColonialPen(std::min(cap, SaturatingAdd(amount, pen)));
    }
}

// Moves the giver's position in every region of the area to the receiver, then settles the
// statuses of the whole area. Nothing happens when both are the same faction, since the steps
// below would add to and clear the same record.
void TColonialArea::TransferTo(TFaction* receiver, TFaction* giver) {
    TGameSim* game = Module ? Module->Game : nullptr;
    TRegionCmns* table = regionTable(game);
    if (!receiver || !giver || receiver == giver || !table) return;
    bool legitChanged = false;
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        const int32_t r = Regions.Items(i);
        if (r < 0 || r >= table->Count()) continue;
        TRegion* to = receiver->Regions.Fetch(r, true);
        TRegion* from = giver->Regions.Fetch(r, true);
        if (!to || !from) continue;
        // A region the giver holds fully, or at status 5 or higher, stays with it, structures
        // included.
        if (from->ColonialPen == 101 || from->ColStatus >= 5) continue;
        // At most 5 points of loyalty move, and no more than the giver has. The same amount is
        // added and taken away: from 3 all 3 move, from 20 only 5.
        const int32_t l = std::min(5, from->Loyalty);
        to->SetLoyalty(to->Loyalty + l);
        from->SetLoyalty(from->Loyalty - l);
        // Control is added and cut at 100: 70 and 50 give 100, and the giver is left with 0.
        to->SetControl(std::min(100, SaturatingAdd(to->Control, from->Control)));
        from->SetControl(0);
        // A receiver that holds the region fully keeps it so: adding the
        // giver's share would bring 101 down to 100.
        if (to->ColonialPen != 101)
            to->SetColonialPen(std::min(100, SaturatingAdd(to->ColonialPen, from->ColonialPen)));
        from->SetColonialPen(0);
        // The receiver takes the better of the two statuses, so a transfer cannot lower a position
        // it already had.
        to->SetColStatus(std::max(to->ColStatus, from->ColStatus));
        from->SetColStatus(-1);
        TRegionCmn* rc = table->Get(r);
        // The recorded colonial master changes only where it was the giver; a third faction's
        // entry stays.
        if (rc->ColMasterUID == giver->GetUID()) {
            rc->ColMasterUID = receiver->GetUID();
            legitChanged = true;
        }
        TRegionCmns::TTransferOptions o;
        o.FromFactionUID = giver->GetUID();
        o.Value = game->HostDay;
        table->TransfertStruc(receiver, r, o);
        table->Update(r, TRegionCmns::UpdOther);
    }
    // The owners are recalculated once, after all regions have moved, and before the statuses,
    // which are worked out last because the capital may now have a new master. No decay is
    // applied, so rivals lose nothing through a transfer.
    if (legitChanged) table->CalcLegitOwners();
    if (Module) Module->CalcColonialStatus(UID, false);
}

// ---------------------------------------------------------------------------
// Ranking

void TColonialModule::GetColonialRanking(const TFaction* faction, TDoubleList& own,
                                         TDoubleList& first, TDoubleList& second) const {
    // The three lists run in step: entry k of each concerns the same area. Only areas where the
    // faction has a positive sphere of influence value appear.
    own.Clear();
    first.Clear();
    second.Clear();
    TFactions* factions = factionList(Game);
    if (!faction || !factions) return;
    for (int32_t i = 0; i < Count(); ++i) {
        const TColonialArea* a = areas_[static_cast<size_t>(i)].get();
        const int32_t soi = faction->GetSOIValue(a->CapitalRegionUID);
        // For the moment the key is the position in areas_ and the value is the sorting weight,
        // the sphere of influence value times the number of regions.
        if (soi > 0) own.Add(i, Saturate32(static_cast<int64_t>(soi) * a->Regions.Count()));
    }
    own.Sort(true, true);
    for (int32_t k = 0; k < own.Count(); ++k) {
        const TColonialArea* a = areas_[static_cast<size_t>(own.Keys.Items(k))].get();
        const int32_t weight = a->Regions.Count();
        // Only after sorting is the key replaced by the area UID and the value by the average
        // influence. The order therefore still reflects the weight, not the values the caller
        // sees. The area must be fetched before its position is overwritten.
        own.Keys.Put(k, a->UID);
        own.Values.Put(k, a->GetAverageInfluence(faction, weight));
        // Keeps the two strongest rivals in one pass. For 30, 50 and 40 the best is first 30, then
        // 50 with 30 as runner-up, and 40 finally replaces 30. On equal values the earlier faction
        // stays best.
        const TFaction *best = nullptr, *runner = nullptr;
        int32_t bestValue = 0, runnerValue = 0;
        for (int32_t i = 0; i < factions->Count(); ++i) {
            const TFaction* f = factions->Get(i);
            if (f == faction || isTribal(f)) continue;
            // The weight is the number of regions, so in an area of 5 the capital counts 5 times
            // and the other four once each.
            const int32_t v = a->GetAverageInfluence(f, weight);
            if (v == 0) continue;
            if (!best) {
                best = f;
                bestValue = v;
            } else if (v > bestValue) {
                runner = best;
                runnerValue = bestValue;
                best = f;
                bestValue = v;
            } else if (v < bestValue ? (!runner || runnerValue < v) : (runner && runnerValue < v)) {
                runner = f;
                runnerValue = v;
            }
        }
        // An entry is added even without a rival, as UID -1 and value 0; leaving it out would
        // shift the lists against each other.
        first.Add(best ? best->GetUID() : -1, best ? bestValue : 0);
        second.Add(runner ? runner->GetUID() : -1, runner ? runnerValue : 0);
    }
}

// The same product that orders the areas in GetColonialRanking, widened to 64 bits before it is
// cut to the 32-bit range.
int32_t TColonialArea::GetSOIWeight(TFaction* faction) const {
    if (!faction) return 0;
    return Saturate32(static_cast<int64_t>(faction->GetSOIValue(CapitalRegionUID)) *
                      Regions.Count());
}

void TColonialModule::CheckSOIImprovements() {
    TRegionCmns* table = regionTable(Game);
    if (!table) return;
    // The setting may be negative; its absolute value is the level at which improvement by chance
    // stops.
    const int32_t ceiling = std::abs(Settings().colSOIValDefault);
    for (const auto& a : areas_) {
        const int32_t cap = a->CapitalRegionUID;
        if (a->GetCapitalColStatus() < 0) continue;
        TFaction* m = a->GetCapitalColMaster();
        if (!m) continue;
        const int32_t v = m->GetSOIValue(cap);
        if (v >= ceiling || (m->GetKind() != 0 && m->GetKind() != 1)) continue;
        // Each structure of the master in the capital adds to the chance: a tenth of MinCP for a
        // colonial one, 5 for any other. One colonial structure with MinCP 75 and two others give
        // 7 + 5 + 5 = 17, and the roll out of 1000 must not exceed that.
        int64_t w = 0;
        if (const TRegion* rec = m->Regions.Find(cap))
            for (const auto& st : rec->Structures.Items()) {
                const TStrucDef* d = st ? st->GetDefinition() : nullptr;
                w += d && d->ColonialStructure ? d->MinCP / 10 : 5;
            }
        if (Dice(1000) > w) continue;
        // SOIValues is keyed by area UID, whereas GetSOIValue is asked with a region, so
        // CalcSOIValues has to follow the change.
        m->SOIValues.SetValue(a->UID, v + 1, false, false);
        m->CalcSOIValues();
        const TRegionDef* capDef = RegionDefs().At(cap);
        m->Events.MakeTextEvent("strSOIImproved", cap, 7, a->Name, capDef ? capDef->Name : "",
                                std::to_string(v + 1), "");
    }
}

// ---------------------------------------------------------------------------
// Revolt risks

int32_t TColonialModule::GetRevoltRisk(int32_t regionUID) const {
    // The risks are empty until CalcTribalRevoltRisks has run, so any region gives 0 before that.
    if (regionUID < 0 || regionUID >= static_cast<int32_t>(RevoltRisk.size())) return 0;
    return RevoltRisk[static_cast<size_t>(regionUID)];
}

// Works in three passes: scripted revolt locations, then risks from loyalty, then the strongest
// candidate of each region. The results go to RevoltFaction and RevoltRisk, both indexed by region
// UID.
bool TColonialModule::CalcTribalRevoltRisks() {
    // Names the stage reached, for the message if an exception ends the calculation.
    std::string step = "Init";
    try {
        TRegionCmns* table = regionTable(Game);
        TFactions* factions = factionList(Game);
        const int32_t count = RegionDefs().Count();
        // Both results are sized and cleared before the early return, so risks of an earlier call
        // do not linger when there is no region table.
        RevoltFaction.assign(static_cast<size_t>(std::max(0, count)), -1);
        RevoltRisk.assign(static_cast<size_t>(std::max(0, count)), 0);
        if (!table || !factions) return true;
        const TSettings& s = Settings();
        struct TCandidate {
            TFaction* Faction;
            int32_t Probability;
        };
        // Candidates only where some faction may rise: most regions have
        // none, so the lists are kept by region on demand.
        std::vector<std::vector<TCandidate>> candidates(RevoltFaction.size());
        auto find = [&](int32_t r, const TFaction* f) -> TCandidate* {
            for (TCandidate& c : candidates[static_cast<size_t>(r)])
                if (c.Faction == f) return &c;
            return nullptr;
        };
        step = "Reference scripted revolts factions & probabilities";
        for (int32_t i = 0; i < factions->Count(); ++i) {
            TFaction* f = factions->Get(i);
            const TAdvRevolts& rv = f->AdvRevolts;
            if (rv.Locations.Count() == 0 || rv.RevoltStrength == 0) continue;
            for (int32_t k = 0; k < rv.Locations.Count(); ++k) {
                const int32_t r = rv.Locations.Keys.Items(k);
                if (r < 0 || r >= count || r >= table->Count()) {
                    logColonial({"THost.CheckTribalRevolts", "Revolt location is not a region:", r,
                                 f->GetName()},
                                2);
                    continue;
                }
                // Scripted candidates go in first, because the next pass looks for them to adjust
                // their probability.
                candidates[static_cast<size_t>(r)].push_back({f, rv.Locations.Values.Items(k)});
            }
        }
        step = "Completing revolts with non scripted risks";
        std::vector<TFaction*> inRegion;
        const int32_t regions = std::min(count, table->Count());
        for (int32_t r = 0; r < regions; ++r) {
            TFaction* owner = table->GetOwner(r);
            if (!owner) continue;
            table->GetControlFactions(r, inRegion);
            for (TFaction* f : inRegion) {
                // A faction that does not own the region needs forces in its pool to rise; the
                // owner instead needs an uprising set for its city or countryside.
                if (f != owner && f->AdvRevolts.ForcePool.Count() == 0) continue;
                if (f == owner && f->AdvRevolts.CityUp == -1 && f->AdvRevolts.CountryUp == -1)
                    continue;
                TRegion* rec = f->Regions.Fetch(r, true);
                if (!rec) continue;
                const int32_t loyalty = rec->GetLoyalty();
                // A scripted candidate that fails here, or in one of the tests above, is not
                // removed; it keeps its scripted probability unadjusted.
                if (loyalty == 0 || rec->Control >= 95) continue;
                // Loyalty scaled by the faction's modifier: 20 and a loyalty of 50 give 120 * 50 /
                // 100 = 60. A scripted probability of 40 is then taken as a percentage of that,
                // giving 24.
                const int32_t p =
                    RoundHalfEven((f->FM_GetFacModValue(209, -1) + 100.0) * loyalty / 100.0);
                if (TCandidate* c = find(r, f))
                    c->Probability = RoundHalfEven(c->Probability / 100.0 * p);
                else
                    candidates[static_cast<size_t>(r)].push_back({f, p});
            }
        }
        step = "Determining highest revolts risks";
        for (int32_t r = 0; r < regions; ++r) {
            auto& list = candidates[static_cast<size_t>(r)];
            if (list.empty()) continue;
            TFaction* owner = table->GetOwner(r);
            if (!owner) continue;
            const TRegionCmn* rc = table->Get(r);
            const bool uncolonized = table->IsUncolonized(r);
            // Garrison strength and police weigh the same for every candidate.
            int32_t suppression = -1;
            int32_t structures = 0;
            bool structuresDone = false;
            TFaction* best = nullptr;
            int32_t bestRisk = 0;
            for (const TCandidate& c : list) {
                TFaction* f = c.Faction;
                const bool tribal = isTribal(f);
                const TRegion* rec = f->Regions.Find(r);
                const int32_t loyalty = rec ? rec->GetLoyalty() : 0;
                // Tribes rise only in uncolonized regions and all other factions only in colonized
                // ones, so the two kinds do not compete in one region.
                if (tribal && !uncolonized) continue;
                if (tribal && f == owner) continue;
                // A tribe rises against another tribe only when their relationship is negative.
                if (tribal && isTribal(owner) && f->GetRelationship(owner, false) >= 0) continue;
                if (loyalty == 0) continue;
                if (!tribal && uncolonized) continue;
                if (!tribal && loyalty < s.popAdvRevoltMinLoyalty) continue;
                // The owner as its own rebel stands for unrest among its population: it takes
                // social mode 2 or higher and population behaviour 6 or 7.
                if (f == owner && s.rulSocialMode < 2) continue;
                if (f == owner && rc->PopBehavior != 6 && rc->PopBehavior != 7) continue;
                const int32_t rel = f == owner ? 0 : f->GetRelationship(owner, false);
                int64_t risk = s.popAdvRevoltBaseChanceH;
                // Good and bad relations have separate factors, and the bad one works on the
                // absolute value. For the owner itself the relationship is 0, which leaves the
                // base chance.
                risk += rel > 0 ? static_cast<int64_t>(rel) * s.popAdvRevoltModRelPosH
                                : static_cast<int64_t>(std::abs(rel)) * s.popAdvRevoltModRelNegH;
                // Behaviour 6 halves the owner's own risk. A chance of 250 with probability 60
                // gives 150 normally and 75 in that case.
                const double divisor = f == owner && rc->PopBehavior == 6 ? 200.0 : 100.0;
                risk = RoundHalfEven(static_cast<double>(risk) * c.Probability / divisor);
                if (suppression < 0)
                    suppression = std::max(table->GetAlliedStrength(owner, r, 0),
                                           table->GetPoliceValue(r, owner->GetUID(), false));
                // Suppression is added, so it lowers the risk only when its setting is negative.
                // It comes after the probability and is not scaled by it.
                risk += static_cast<int64_t>(suppression) * s.popAdvRevoltModCbtSupprH;
                if (!structuresDone) {
                    structuresDone = true;
                    int64_t sum = 0;
                    // Only structures of factions the owner counts as friends weigh in, each by
                    // its change value times its level. The sum does not depend on the candidate
                    // and is worked out once per region.
                    for (const TStructure* st : rc->Structures) {
                        const TStrucDef* d = st ? st->GetDefinition() : nullptr;
                        if (!d || d->ColRRChange == 0) continue;
                        const TFaction* so = factions->GetFactionByUID(st->FactionUID, false);
                        if (so && owner->IsFriend(so))
                            sum += static_cast<int64_t>(d->ColRRChange) * st->Level;
                    }
                    structures = Saturate32(sum);
                }
                risk += structures;
                const int32_t value = Saturate32(risk);
                // Only a positive risk counts, and on equal risks the earlier candidate stays,
                // which puts scripted ones first. With no positive risk the region keeps faction
                // -1 and risk 0.
                if (value > 0 && value > bestRisk) {
                    best = f;
                    bestRisk = value;
                }
            }
            if (best) {
                RevoltFaction[static_cast<size_t>(r)] = best->GetUID();
                RevoltRisk[static_cast<size_t>(r)] = bestRisk;
            }
        }
        step = "Finalize";
        return true;
    } catch (const std::exception& e) {
        // Regions already decided before the exception keep their results; the false return tells
        // the caller that the calculation did not finish.
        logColonial({"THost.CheckTribalRevolts", "Exception caught:", e.what(), step}, 2);
        return false;
    }
}
