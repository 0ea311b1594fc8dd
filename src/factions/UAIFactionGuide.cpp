/*
 * Holds the weights and requests that steer one faction's computer player and converts them to and
 * from a single text of marked sections. Setters write small key/value lists. Getters search those
 * lists and answer a neutral value or 0 when nothing is stored; only the regional interest goes
 * through a per-region cache, which has to be cleared whenever its map changes. Serialize and
 * UnSerialize must agree on the order of the sections. Reading logs damaged pieces and carries on
 * with the rest. Agents are owned here but tied to leaders by UID, so removing one also has to
 * undo the link on the leader.
 */
#include "factions/UAIFactionGuide.h"

#include <algorithm>
#include <stdexcept>

#include "factions/UFaction.h"
#include "forces/USubUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "platform/Text.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegionDef.h"

namespace {

// Stands before every section and once more after the last. No section's text may contain it,
// since the reader cuts at each occurrence; the agents' own "#AiA#" separator differs from it for
// that reason.
constexpr const char* Marker = "#Aifg#";

// Set or change one coefficient of a map, never leaving a stored one
// below 1.
void updateCoefficient(TDoubleList& map, int32_t key, int32_t value, bool change) {
    // A missing key takes the value itself, even when a change is asked for: +20 on an unknown key
    // stores 20, and a value of 0 or less stores nothing.
    const int32_t i = map.IndexOfKey(key);
    const bool stored = i >= 0;
    if (stored) {
        // Summed in 64 bits so that two large 32-bit numbers cannot overflow; Saturate32 brings
        // the result back into range.
        const int64_t next = change ? static_cast<int64_t>(map.Values.Items(i)) + value : value;
        if (next < 1)
            map.Delete(i);
        else
            map.Values.Put(i, Saturate32(next));
    } else if (value > 0) {
        map.Add(key, value);
    }
    // A stored key pushed below 1 was deleted above and comes back here with 1. For example 30
    // changed by -50 gives -20, is deleted, then stored as 1. Without this step the key would read
    // as neutral again instead of lowest.
    if (stored && !map.ContainsKey(key)) map.Add(key, 1);
}

// An empty map is written as the word NULL, which readMap and isEmptySection both recognise.
std::string mapText(const TDoubleList& map) {
    return map.Count() == 0 ? "NULL" : map.Serialize();
}

// Gives "key|value|" for each pair, the form readPairList takes apart. A value holding "|" would
// be split on reading and shift all pairs after it.
std::string pairsText(const TMixedDoubleList& list) {
    if (list.Count() == 0) return "NULL";
    std::string out;
    for (int32_t i = 0; i < list.Count(); ++i)
        out += std::to_string(list.Keys.Items(i)) + "|" + list.Values[i] + "|";
    return out;
}

bool isEmptySection(const std::string& text) {
    const std::string t = plat::trim(text);
    return t.empty() || t == "NULL";
}

// A damaged piece of a saved guide: logged, never fatal, since the text
// comes from a saved game or an order file.
void logDamagedGuide(std::initializer_list<TLogValue> values) {
    TLogValues line{"TAIFactionGuide.UnSerialize"};
    line.insert(line.end(), values);
    AddToLog(line, lsError, loPadFirst, MainChannel);
}

// A saved integer field; one that does not read is logged and gives the
// fallback.
bool readInt(const std::string& field, int32_t& value, int32_t fallback) {
    // Parses into a local first, so the caller's variable receives either a complete number or the
    // fallback. The fallback is passed by value, which lets a caller hand in the variable's own
    // current content to keep it.
    int32_t read = 0;
    if (StrToIntChecked(field, read, NoValue)) {
        value = read;
        return true;
    }
    logDamagedGuide({"Invalid integer in the saved guide:", field});
    value = fallback;
    return false;
}

// "key|value|" pairs; a pair whose key (or, with numeric values, value)
// does not read is left out, as is a key without its value.
template <class Add>
void readPairList(const std::string& text, bool numericValues, Add add) {
    // Fields are taken two at a time: "12|150|7" yields the pair 12 and 150, and the lone 7 is
    // only logged. The callback gets the value as text and as a number; the number stays 0 unless
    // numeric values were asked for.
    const std::vector<std::string> f = SplitFieldsMerged(text, '|');
    for (size_t i = 0; i + 1 < f.size(); i += 2) {
        int32_t key = 0, value = 0;
        if (!readInt(f[i], key, 0)) continue;
        if (numericValues && !readInt(f[i + 1], value, 0)) continue;
        add(key, f[i + 1], value);
    }
    if (f.size() % 2 != 0) logDamagedGuide({"Unpaired value in the saved guide:", text});
}

// The map is emptied before the text is looked at, so NULL, blank, "0" and "-1" all leave it
// empty. Values are stored as read, without the lower limit of 1 that updateCoefficient keeps.
void readMap(TDoubleList& map, const std::string& text) {
    map.Clear();
    const std::string t = plat::trim(text);
    if (t.empty() || t == "NULL" || t == "0" || t == "-1") return;
    readPairList(t, true,
                 [&](int32_t key, const std::string&, int32_t value) { map.Add(key, value); });
}

// An ally request's text: region + "/" + value, both integers; false when
// it is not one.
bool readAllyRequest(const std::string& text, int32_t& region, int32_t& value) {
    // "12/50" gives region 12 and value 50. Callers set both outputs to 0 beforehand and use them
    // only when the result is true.
    const size_t slash = text.find('/');
    return slash != std::string::npos && StrToIntChecked(text.substr(0, slash), region, NoValue) &&
           StrToIntChecked(text.substr(slash + 1), value, NoValue);
}

// With allyRequests set, each value is parsed merely to check it; the list still stores the
// original text, which GetAllyRequest parses again.
void readPairs(TMixedDoubleList& list, const std::string& text, bool allyRequests) {
    list.Clear();
    readPairList(text, false, [&](int32_t key, const std::string& value, int32_t) {
        int32_t region = 0, amount = 0;
        if (allyRequests && !readAllyRequest(value, region, amount)) {
            logDamagedGuide({"Invalid ally request in the saved guide:", value});
            return;
        }
        list.Add(key, value);
    });
}

// Sets rest to the index just after the blank, or to the text's length when there is none. The
// length is still a valid start for substr and gives an empty string, whereas anything larger
// would throw.
std::string firstWord(const std::string& text, size_t& rest) {
    const size_t blank = text.find(' ');
    rest = blank == std::string::npos ? text.size() : blank + 1;
    return text.substr(0, blank);
}

}  // namespace

// Positions match TuningKeys one for one and are also the order in the saved text: the fifth
// value, 300, belongs to aiLRV_FortValCoef. A value inserted in the middle would shift the meaning
// of texts already saved.
std::array<int32_t, TAIFactionGuide::TuningCount> TAIFactionGuide::DefaultTuning() {
    return {1,   10, 6,  10,  300, 100, 300, 5,   3,  75, 2, 4,  5,  8,
            150, 10, 25, 2,   5,   5,   2,   125, 66, 50, 6, 11, 16, 25,
            11,  3,  5,  150, 100, 250, 75,  100, 75, 7,  8, 90, 60, 1};
}

int32_t TAIFactionGuide::GetInterest(int32_t regionUID) const {
    // One slot per region of the map in play; built again when the map
    // changed size (a game loaded) or a look-up went outside it.
    const size_t regions = static_cast<size_t>(std::max(TMap::RegionCount(), 0));
    // A slot of 0 means "not looked up yet", so resizing also discards everything cached before.
    if (interestCache_.size() != regions) interestCache_.assign(regions, 0);
    if (regionUID < 0 || static_cast<size_t>(regionUID) >= regions) {
        AddToLog({"TAIFactionGuide.GetInterest", "Trouble in look-up area, RgnUID", regionUID,
                  "LO length", static_cast<int64_t>(regions)},
                 lsError, loPadFirst, MainChannel);
        interestCache_.assign(regions, 0);
        return NeutralInterest;
    }
    int32_t& cached = interestCache_[static_cast<size_t>(regionUID)];
    // The first look-up of a region fills its slot from LocalInterest; later calls return the slot
    // without searching the map.
    if (cached < 1) {
        cached = NeutralInterest;
        LocalInterest.TryGetValue(regionUID, cached, NeutralInterest);
        // A loaded map may hold 0 or less. The limit of 1 keeps such a value from being taken for
        // an unfilled slot and searched for again on every call.
        cached = std::max(cached, 1);
    }
    return cached;
}

// Returns the slot to 0 so that the next GetInterest reads the map again. Needed after every
// change of LocalInterest; a region outside the cache has nothing to forget.
void TAIFactionGuide::forgetInterest(int32_t regionUID) {
    if (regionUID >= 0 && static_cast<size_t>(regionUID) < interestCache_.size())
        interestCache_[static_cast<size_t>(regionUID)] = 0;
}

void TAIFactionGuide::SetLocalInterest(int32_t regionUID, int32_t value) {
    updateCoefficient(LocalInterest, regionUID, value, false);
    forgetInterest(regionUID);
}

void TAIFactionGuide::ChgLocalInterest(int32_t regionUID, int32_t delta) {
    updateCoefficient(LocalInterest, regionUID, delta, true);
    forgetInterest(regionUID);
}

int32_t TAIFactionGuide::GetAggro(int32_t theaterUID) const {
    int32_t v = NeutralInterest;
    TheaterAggro.TryGetValue(theaterUID, v, NeutralInterest);
    return v;
}

void TAIFactionGuide::SetAggro(int32_t theaterUID, int32_t value) {
    updateCoefficient(TheaterAggro, theaterUID, value, false);
}

void TAIFactionGuide::ChgAggro(int32_t theaterUID, int32_t delta) {
    updateCoefficient(TheaterAggro, theaterUID, delta, true);
}

// The list is keyed the other way round: the bias is the key and the tag the value. Finding a tag
// therefore means walking the values, and several tags may share one bias.
int32_t TAIFactionGuide::GetDiploRelBias(const std::string& tag) const {
    for (int32_t i = 0; i < DiploRelBias.Count(); ++i)
        if (DiploRelBias.Values[i] == tag) return DiploRelBias.Keys.Items(i);
    return NeutralInterest;
}

void TAIFactionGuide::SetDiploRelBias(const std::string& tag, int32_t value) {
    for (int32_t i = 0; i < DiploRelBias.Count(); ++i)
        if (DiploRelBias.Values[i] == tag) {
            // The bias is the pair's key, so a new bias is stored by dropping the old pair and
            // adding another. Leaving the old pair would let the search find the outdated bias.
            DiploRelBias.Delete(i);
            break;
        }
    DiploRelBias.Add(value, tag);
}

void TAIFactionGuide::ChgDiploRelBias(const std::string& tag, int32_t delta) {
    // A tag without a stored bias counts from 0 here, although GetDiploRelBias answers
    // NeutralInterest for it. So +20 on a new tag stores 20, and -80 on a stored 50 stores 0.
    int32_t bias = 0;
    for (int32_t i = 0; i < DiploRelBias.Count(); ++i)
        if (DiploRelBias.Values[i] == tag) {
            bias = DiploRelBias.Keys.Items(i);
            break;
        }
    SetDiploRelBias(tag, Saturate32(std::max<int64_t>(0, static_cast<int64_t>(bias) + delta)));
}

// Each value reads "tag attribute", with the bias as its key. The first word must equal the tag
// exactly and the second is compared through plat::sameText. Neither may contain a blank, or the
// words would be cut differently and the pair never found again.
int32_t TAIFactionGuide::itemBiasIndex(const std::string& tag, const std::string& attribute) const {
    for (int32_t i = 0; i < DiploItemBias.Count(); ++i) {
        size_t rest = 0;
        const std::string& text = DiploItemBias.Values[i];
        if (firstWord(text, rest) != tag) continue;
        size_t after = 0;
        if (plat::sameText(firstWord(text.substr(rest), after), attribute)) return i;
    }
    return -1;
}

int32_t TAIFactionGuide::GetDiploItemBias(const std::string& tag,
                                          const std::string& attribute) const {
    const int32_t i = itemBiasIndex(tag, attribute);
    return i >= 0 ? DiploItemBias.Keys.Items(i) : NeutralInterest;
}

void TAIFactionGuide::SetDiploItemBias(const std::string& tag, const std::string& attribute,
                                       int32_t value) {
    if (const int32_t i = itemBiasIndex(tag, attribute); i >= 0) DiploItemBias.Delete(i);
    DiploItemBias.Add(value, tag + " " + attribute);
}

// An ally may have many requests, so the region has to match as well. It is compared as the text
// before the slash: region 12 matches "12/50" but not "120/50".
int32_t TAIFactionGuide::allyRequestIndex(int32_t allyUID, int32_t regionUID) const {
    const std::string region = std::to_string(regionUID);
    for (int32_t i = 0; i < AllyRequests.Count(); ++i) {
        if (AllyRequests.Keys.Items(i) != allyUID) continue;
        const std::string& text = AllyRequests.Values[i];
        if (text.substr(0, text.find('/')) == region) return i;
    }
    return -1;
}

// 0 stands for no request; AddAllyRequest never stores a value of 0 or less, so the two do not
// clash.
int32_t TAIFactionGuide::GetAllyRequest(int32_t allyUID, int32_t regionUID) const {
    const int32_t i = allyRequestIndex(allyUID, regionUID);
    if (i < 0) return 0;
    int32_t region = 0, value = 0;
    return readAllyRequest(AllyRequests.Values[i], region, value) ? value : 0;
}

bool TAIFactionGuide::RemoveAllyRequest(int32_t allyUID, int32_t regionUID) {
    const int32_t i = allyRequestIndex(allyUID, regionUID);
    if (i < 0) return false;
    AllyRequests.Delete(i);
    return true;
}

// Removing first keeps at most one request per ally and region. A value of 0 or less therefore
// just withdraws the request.
void TAIFactionGuide::AddAllyRequest(int32_t allyUID, int32_t regionUID, int32_t value) {
    RemoveAllyRequest(allyUID, regionUID);
    if (value > 0)
        AllyRequests.Add(allyUID, std::to_string(regionUID) + "/" + std::to_string(value));
}

void TAIFactionGuide::ApplyAllyRequest(int32_t allyUID, int32_t regionUID, int32_t value,
                                       int32_t mode) {
    if (mode == 1) {
        AddAllyRequest(allyUID, regionUID, value);
        return;
    }
    TRegionDefs& defs = RegionDefs();
    // Mode 2 covers the region and its neighbours of the same kind, land for land and water for
    // water. With neighbours 13 and 14, a value of 50 for region 12 sets three requests, and a
    // value of 0 withdraws those three.
    if (mode == 2) {
        AddAllyRequest(allyUID, regionUID, value);
        TIntList near;
        if (defs.IsLand(regionUID))
            defs.GetAdjLandRegionsList(regionUID, near, false);
        else
            defs.GetAdjWaterRegionsList(regionUID, near, false);
        for (int32_t i = 0; i < near.Count(); ++i) AddAllyRequest(allyUID, near.Items(i), value);
        return;
    }
    // Every mode other than 1 and 2 covers the regions listed in the area named by the region's
    // MidArea. An unknown region or area changes nothing.
    const TRegionDef* def = defs.At(regionUID);
    const TArea* area = def ? Areas().At(def->MidArea) : nullptr;
    if (!area) return;
    for (int32_t i = 0; i < area->Count(); ++i) AddAllyRequest(allyUID, area->Items(i), value);
}

bool TAIFactionGuide::ClearAllyRequests(int32_t allyUID) {
    bool any = false;
    // Runs backwards because a deletion moves the later pairs down one place; going forwards would
    // skip the pair after each deleted one.
    for (int32_t i = AllyRequests.Count() - 1; i >= 0; --i)
        if (AllyRequests.Keys.Items(i) == allyUID) {
            AllyRequests.Delete(i);
            any = true;
        }
    return any;
}

void TAIFactionGuide::CopyAllyRequests(int32_t fromAllyUID, int32_t toAllyUID) {
    // The source's requests are gathered before the target's are cleared, because both live in the
    // same list. This also lets an ally be copied onto itself without losing its readable
    // requests.
    std::vector<std::pair<int32_t, int32_t>> copied;
    for (int32_t i = 0; i < AllyRequests.Count(); ++i) {
        if (AllyRequests.Keys.Items(i) != fromAllyUID) continue;
        int32_t region = 0, value = 0;
        if (readAllyRequest(AllyRequests.Values[i], region, value))
            copied.emplace_back(region, value);
    }
    ClearAllyRequests(toAllyUID);
    for (const auto& [region, value] : copied) ApplyAllyRequest(toAllyUID, region, value, 1);
}

void TAIFactionGuide::ClearAllAllyRequests() {
    AllyRequests.Clear();
}

// Replaces the whole list without checking the texts; a request that does not parse later reads as
// 0 in GetAllyRequest.
void TAIFactionGuide::SetAllyRequests(const TMixedDoubleList& requests) {
    AllyRequests = requests;
}

std::string TAIFactionGuide::Serialize() const {
    std::string tuning;
    for (int32_t v : Tuning) tuning += "|" + std::to_string(v);
    tuning += "|";
    // A section's index here is the index UnSerialize reads it from, so a new section can only go
    // at the end, together with SectionCount and a matching read.
    const std::string sections[10] = {
        LandingOps.Serialize(),
        mapText(TheaterAggro),
        mapText(LocalInterest),
        std::to_string(LandBuildCoeff) + "|" + std::to_string(NavBuildCoeff),
        mapText(TheaterPrevalence),
        tuning,
        pairsText(DiploRelBias),
        pairsText(DiploItemBias),
        Agents.Count() == 0 ? std::string("NULL") : Agents.Serialize(),
        pairsText(AllyRequests),
    };
    std::string out;
    for (const std::string& s : sections) out += Marker + s;
    return out + Marker;
}

void TAIFactionGuide::UnSerialize(const std::string& text) {
    std::vector<std::string> sections;
    // The marker that closes one section opens the next. A section without a closing marker is
    // dropped: "#Aifg#A#Aifg#B" yields only "A".
    size_t pos = text.find(Marker);
    while (pos != std::string::npos) {
        // 6 is the length of Marker and has to change with it.
        const size_t start = pos + 6;
        const size_t next = text.find(Marker, start);
        if (next == std::string::npos) break;
        sections.push_back(text.substr(start, next - start));
        pos = next;
    }
    // A wrong number of sections is logged, yet those found are still read by position. A blank
    // text is accepted silently and leaves the guide as it is.
    if (sections.size() != SectionCount && !plat::trim(text).empty())
        logDamagedGuide({"Found", static_cast<int32_t>(sections.size()),
                         "sections, expected:", static_cast<int32_t>(SectionCount)});
    if (sections.empty()) return;
    // A section the text does not hold keeps what the guide has.
    const auto has = [&](size_t n) { return n < sections.size(); };
    LandingOps.UnSerialize(sections[0]);
    // Sections 1 and 2 go to readMap even when they say NULL, which empties the map. From section
    // 3 on, a blank or NULL section leaves the present content alone.
    if (has(1)) readMap(TheaterAggro, sections[1]);
    if (has(2)) {
        readMap(LocalInterest, sections[2]);
        // Slots filled from the previous map would otherwise keep answering with its interests.
        ResetInterestCache();
    }
    if (has(3) && !isEmptySection(sections[3])) {
        const std::vector<std::string> f = SplitFieldsMerged(sections[3], '|');
        if (f.size() != 2) logDamagedGuide({"Invalid build coefficients:", sections[3]});
        // Both start from the default, so a text with a single number sets the land coefficient
        // and leaves the naval one at the default.
        LandBuildCoeff = NavBuildCoeff = DefaultBuildCoeff;
        if (f.size() > 0) readInt(f[0], LandBuildCoeff, DefaultBuildCoeff);
        if (f.size() > 1) readInt(f[1], NavBuildCoeff, DefaultBuildCoeff);
    }
    if (has(4) && !isEmptySection(sections[4])) readMap(TheaterPrevalence, sections[4]);
    if (has(5) && !isEmptySection(sections[5])) {
        const std::vector<std::string> f = SplitFieldsMerged(sections[5], '|');
        if (f.size() != TuningCount)
            logDamagedGuide(
                {"Found", static_cast<int32_t>(f.size()), "tuning values, expected:", TuningCount});
        // Starting from the defaults means that a short list or an unreadable field leaves the
        // default in that position. With 40 readable fields, the last two stay at 60 and 1.
        // Surplus fields are ignored.
        Tuning = DefaultTuning();
        for (size_t i = 0; i < f.size() && i < Tuning.size(); ++i)
            readInt(f[i], Tuning[i], Tuning[i]);
    }
    if (has(6) && !isEmptySection(sections[6])) readPairs(DiploRelBias, sections[6], false);
    if (has(7) && !isEmptySection(sections[7])) readPairs(DiploItemBias, sections[7], false);
    if (has(8) && !isEmptySection(sections[8])) Agents.UnSerialize(sections[8]);
    if (has(9) && !isEmptySection(sections[9])) readPairs(AllyRequests, sections[9], true);
}

void TAIFactionGuide::ResetInterestCache() {
    interestCache_.assign(static_cast<size_t>(std::max(TMap::RegionCount(), 0)), 0);
}

// ---------------------------------------------------------------------------
// Landing operations

void TAILandingOps::ClearLists() {
    PlannedLandingRegions.clear();
    LandingRegions2.clear();
    LandingRegions3.clear();
}

void TAILandingOps::Reset() {
    ClearLists();
    OpsCount = 0;
}

// Only the count is saved. The three region lists are written as NULL, which keeps the four fields
// UnSerialize insists on.
std::string TAILandingOps::Serialize() const {
    return std::to_string(OpsCount) + "&NULL&NULL&NULL&";
}

void TAILandingOps::UnSerialize(const std::string& text) {
    // Clears the lists as well, so they are empty after every load, and a text with the wrong
    // number of fields leaves a count of 0.
    Reset();
    if (plat::trim(text).empty()) return;
    const std::vector<std::string_view> f = SplitFieldsEach(text, '&');
    if (f.size() != 4) {
        logDamagedGuide({"Invalid landing operations:", text});
        return;
    }
    readInt(std::string(f[0]), OpsCount, 0);
}

// Names for the entries of Tuning, index by index; reordering them would make TuningIndex point at
// another value.
const std::array<const char*, TAIFactionGuide::TuningCount>& TAIFactionGuide::TuningKeys() {
    static const std::array<const char*, TuningCount> keys = {
        "aiLRV_RegionBaseVal",
        "aiLRV_OwnStrucVal",
        "aiLRV_OppStrucVal",
        "aiLRV_MaxLevel",
        "aiLRV_FortValCoef",
        "aiLRV_HarborValCoef",
        "aiLRV_DepotValCoef",
        "aiLRV_OwnPopVal",
        "aiLRV_OppPopVal",
        "aiLRV_VPValue",
        "aiLRV_ValSupply",
        "aiLRV_Conscript",
        "aiLRV_Money",
        "aiLRV_WSU",
        "aiLRV_ObjValue",
        "aiLRV_VPTurnBonusStart",
        "aiLRV_VPEndBonus",
        "aiLRV_ControlVal",
        "aiLRV_HighControl",
        "aiLRV_FullControl",
        "aiLRV_AdjBonusVal",
        "aiLRV_OppControlPerc",
        "aiLRV_NoAdjPerc",
        "aiLRV_PrevalMaxReducPerc",
        "aiLRV_TrackVal",
        "aiLRV_RoadVal",
        "aiLRV_MRoadVal",
        "aiLRV_RailVal",
        "aiLRV_DestRailVal",
        "aiCLR_LocalDistance",
        "aiCLR_StdDistance",
        "aiCLR_AutonomyStd",
        "aiCLR_AutonomyHarsh",
        "aiCLR_AutonomyVHarsh",
        "aiCLR_AutonomyNoGrowth",
        "aiCLR_AutonomyNoSupply",
        "aiCLR_AutonomyNoCloseGoal",
        "aiCLR_BigCity",
        "aiCLR_BigGroup",
        "aiCLR_SupplyPerc",
        "aiCLR_LoyMCPerc",
        "aiCLR_WinterQuarters",
    };
    return keys;
}

// An unknown key gives -1, which SetTuning ignores, so the result can be passed on unchecked.
int32_t TAIFactionGuide::TuningIndex(const std::string& key) {
    const std::string wanted = plat::trim(key);
    const auto& keys = TuningKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (plat::sameText(wanted, keys[i])) return static_cast<int32_t>(i);
    return -1;
}

void TAIFactionGuide::SetTuning(int32_t index, int32_t value) {
    if (index < 0 || index >= TuningCount) return;
    Tuning[static_cast<size_t>(index)] = value;
}

// A theater without an entry has prevalence 0, unlike the aggro and interest look-ups, which fall
// back to NeutralInterest.
int32_t TAIFactionGuide::GetTheaPrev(int32_t theaterUID) const {
    int32_t v = 0;
    TheaterPrevalence.TryGetValue(theaterUID, v, 0);
    return v;
}

void TAIFactionGuide::SetTheaPrev(int32_t theaterUID, int32_t value) {
    TheaterPrevalence.SetValue(theaterUID, value, false, true);
}

void TAIFactionGuide::ChgTheaPrev(int32_t theaterUID, int32_t delta) {
    const int32_t i = TheaterPrevalence.IndexOfKey(theaterUID);
    if (i < 0) {
        if (delta > 0) TheaterPrevalence.Add(theaterUID, delta);
    } else {
        // Falling below 1 removes the entry for good, where updateCoefficient would keep it at 1:
        // a stored 30 changed by -40 is deleted and then reads as 0.
        const int64_t next = static_cast<int64_t>(TheaterPrevalence.Values.Items(i)) + delta;
        if (next < 1)
            TheaterPrevalence.Delete(i);
        else
            TheaterPrevalence.Values.Put(i, Saturate32(next));
    }
}

void TAIFactionGuide::SetLandBuildCoeff(int32_t value) {
    LandBuildCoeff = value;
}

void TAIFactionGuide::SetNavBuildCoeff(int32_t value) {
    NavBuildCoeff = value;
}

// A leader may carry one agent per definition, whatever that agent's state. The check goes through
// the UIDs in the leader's HostedAgents, and a UID that Agents no longer knows is passed over.
bool TAIFactionGuide::CanAddAgent(const TSubUnit* leader, int32_t defUID) const {
    if (!leader) return false;
    for (int32_t uid : leader->HostedAgents)
        if (const TAIAgent* a = Agents.FindByUID(uid); a && a->DefUID == defUID) return false;
    return true;
}

TAIAgent* TAIFactionGuide::AddLeaderAgent(TSubUnit* leader, int32_t defUID, int32_t turn) {
    if (!CanAddAgent(leader, defUID)) return nullptr;
    // Agents owns the new object; the pointer returned is borrowed and ends with the agent's
    // deletion. The leader is recorded by UID only, and CalcAllHosts makes the link in the
    // leader's list that CanAddAgent reads.
    TAIAgent* agent = Agents.Add(std::make_unique<TAIAgent>(leader->UID, defUID));
    agent->StartTurn = turn;
    return agent;
}

bool TAIFactionGuide::RemAgent(TFaction& faction, TSubUnit* leader, int32_t defUID,
                               bool recompute) {
    // CanAddAgent is used in reverse: false for a real leader means it carries such an agent. The
    // null test must come first, because CanAddAgent is false for a null leader too.
    if (!leader || CanAddAgent(leader, defUID)) return false;
    // Has to run before the loop, since it may delete agents whose definition is gone and so shift
    // the indexes.
    if (recompute) Agents.CalcAllHosts(faction);
    for (int32_t i = 0; i < Agents.Count(); ++i) {
        TAIAgent* a = Agents.At(i);
        if (a->HostUID != leader->UID || a->DefUID != defUID) continue;
        // The leader's link goes first, while the agent and its UID still exist; Delete destroys
        // the object that a points to. Returning at once avoids going on with indexes that have
        // moved.
        leader->RemoveHostedAgent(a->UID);
        Agents.Delete(i);
        return true;
    }
    return false;
}
