/*
 * Creates, saves and loads the structures of a region, works out what they consume and produce,
 * and applies the effects of their completion, loss or change of hands. A structure stores the UID
 * of its definition and looks the definition up when asked, so a failed lookup gives a neutral
 * answer such as false, zero or an empty list. TStructures owns its structures through unique
 * pointers and sets itself as their Owner, which is how a structure learns its region. The
 * structure's Faction and the owner of the region are separate: production follows the region's
 * owner, while paying for inputs falls to the structure's Faction. Loss effects have to run before
 * a structure leaves its list, because they read the region from Owner.
 */
#include "world/UStructures.h"

#include <algorithm>
#include <cmath>

#include "factionmods/UColonialModule.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UStrucDef.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// The definition of a UID without a log line: a UID read from a saved block
// is checked where it is read.
TStrucDef* definitionOf(int32_t defUID) {
    return StrucDefs().At(defUID);
}

// Gives null when there is no game, so callers have to test the result.
TFactions* gameFactions() {
    TGameSim* game = GameSim();
    return game ? game->Factions.get() : nullptr;
}

TRegionCmns* gameRegions() {
    TGameSim* game = GameSim();
    return game ? game->RegionCmns.get() : nullptr;
}

// Turn 1 stands in when no game exists, so history entries still get a turn number.
int32_t currentTurn() {
    const TGameSim* game = GameSim();
    return game ? game->Turn : 1;
}

// The owner's other finished structures of the record carrying one of the
// attributes are lost and removed.
void removeOwnWithAttributes(TRegion& record, const std::string& attributes,
                             const TStructure* keep) {
    // The structures are gathered first and removed afterwards, so the record's list is not walked
    // while entries leave it. OnLost comes before the removal because it still needs the
    // structure's Owner and Faction.
    std::vector<TStructure*> doomed;
    for (const auto& s : record.Structures.Items())
        if (s.get() != keep && s->IsBuilt() && s->HasAnyAttribute(attributes))
            doomed.push_back(s.get());
    for (TStructure* s : doomed) {
        s->OnLost(nullptr);
        record.RemoveStructure(s);
    }
}

// Every other faction's structure of the region carrying one of the
// attributes, from the last to the first, is lost and removed.
void removeOthersWithAttributes(TRegionCmns* regions, int32_t region, const TFaction* owner,
                                const std::string& attributes) {
    if (!regions || region < 0 || region >= regions->Count()) return;
    // This is a copy of the region's list, so removals inside the loop do not disturb the
    // iteration.
    const TStructureRefs all = regions->Get(region)->Structures;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        TStructure* s = *it;
        // Structures without a faction are passed over as well, since there is no faction record
        // to remove them from.
        if (s->Faction == owner || !s->Faction || !s->HasAnyAttribute(attributes)) continue;
        TRegion* holder = s->Faction->Regions.Fetch(region, false);
        s->OnLost(nullptr);
        if (holder) holder->RemoveStructure(s);
    }
}

int32_t roundPct(double v) {
    return RoundHalfEven(v);
}

// The entries of an attribute text: "|"-separated, each a name and an
// optional value.
bool findAttribute(const std::string& attributes, const std::string& name, std::string& value,
                   bool& hasValue) {
    // The first entry with the name wins and words after the second are ignored. On a miss, value
    // and hasValue keep what the caller put there, so they only mean something when the result is
    // true.
    for (const auto& entry : SplitFieldsEach(attributes, '|')) {
        const auto words = SplitFieldsMerged(plat::trim(entry), ' ');
        if (words.empty() || !plat::sameText(words[0], name)) continue;
        hasValue = words.size() > 1;
        value = hasValue ? words[1] : std::string();
        return true;
    }
    return false;
}

// Taking the flag as a member pointer lets one function serve all the yes/no questions below. A
// missing definition answers false.
bool defFlag(const TStructure& s, bool TStrucDef::*flag) {
    const TStrucDef* def = s.GetDefinition();
    return def && def->*flag;
}

// The fallback applies only when the definition is missing; a field that holds zero is returned as
// zero.
int32_t defInt(const TStructure& s, int32_t TStrucDefValues::*field, int32_t fallback = 0) {
    const TStrucDef* def = s.GetDefinition();
    return def ? def->*field : fallback;
}

// The reading code compares these tags after trimming, so the indentation added by nesting does
// not matter, but the text itself must match what was written.
constexpr const char* StructureStart = "{Structure}";
constexpr const char* StructureEnd = "{/Structure}";
constexpr const char* ListStart = "{StrucList}";
constexpr const char* ListEnd = "{/StrucList}";

// Taking the address of the dereferenced element makes this work for lists of plain pointers and
// of unique pointers alike. List order decides between several matches, and null means none.
template <class Range>
TStructure* firstWhere(const Range& list, auto pred) {
    for (const auto& s : list)
        if (pred(*s)) return &*s;
    return nullptr;
}

}  // namespace

// Fields other than these two keep the defaults of TStructureStruc.
TStructureStruc InitStructureStruc(int32_t defUID, int32_t factionUID) {
    TStructureStruc rec;
    rec.DefUID = defUID;
    rec.FactionUID = factionUID;
    return rec;
}

namespace structurequery {

TStructure* FirstOfKind(const std::vector<TStructure*>& list, int32_t kind) {
    return firstWhere(list, [kind](const TStructure& s) { return s.GetKind() == kind; });
}

// The order of preference is fort, city, depot, then simply the first entry.
// TStructures::GetMainStructure follows the same order but asks the definition's flags instead of
// its kind.
TStructure* MainStructure(const std::vector<TStructure*>& list) {
    if (TStructure* s = FirstOfKind(list, skFort)) return s;
    if (TStructure* s = FirstOfKind(list, skCity)) return s;
    if (TStructure* s = FirstOfKind(list, skDepot)) return s;
    return list.empty() ? nullptr : list.front();
}

}  // namespace structurequery

// ---------------------------------------------------------------------------
// TStructure: creation and saving

TStructure::TStructure() = default;

// Returns null for an unknown definition, or when a generated name is wanted and the faction
// cannot be found. The checks at the end only write to the log: the structure is still handed
// back, so a non-null result does not prove that name, UID and faction are all valid.
std::unique_ptr<TStructure> TStructure::Create(TStructures* owner, const TStructureStruc& rec) {
    const char* where = "TStructure.Create";
    auto s = std::make_unique<TStructure>();
    s->InputsPaid = 1;
    s->Owner = owner;
    s->DefUID = rec.DefUID;
    TStrucDef* def = definitionOf(rec.DefUID);
    if (!def) {
        AddToLog({where, "Erroneous structure definition UID:", rec.DefUID}, lsError, loPadFirst,
                 MainChannel);
        return nullptr;
    }
    // DefUID has to be set by now, because SetLevel reads the maximum level from the definition.
    s->SetLevel(rec.Level);
    const int32_t dayCost = def->Cost.Day;
    // The built percentage is turned into remaining days: with a cost of 80 days and 25 percent
    // built, 75 * 80 / 100 leaves 60. A structure marked as not started keeps the full cost
    // whatever its percentage says.
    s->DaysLeft = rec.NotStarted ? dayCost : roundPct((100.0 - rec.PctBuilt) * dayCost / 100.0);
    s->Name = rec.Name;
    // This name is a marker that asks the faction for a new one. The faction is looked up from the
    // record here because the structure's own Faction is only set further down.
    if (rec.Name == "_genName") {
        TFactions* factions = gameFactions();
        TFaction* f = factions ? factions->GetFactionByUID(rec.FactionUID, true) : nullptr;
        if (!f) {
            // Nothing half-built is handed back: the caller gets none.
            AddToLog({where, "Faction not found, for UID", rec.FactionUID}, lsError, loPadFirst,
                     MainChannel);
            return nullptr;
        }
        s->Name = f->GetNewStrucName(*def);
    }
    s->Text = rec.Text;
    s->UID = MakeGameUID(rec.UID, false);
    s->SetFactionUID(rec.FactionUID);
    if (s->Name == "InvalidString")
        AddToLog({where, "Incomplete initialization on structure creation, no name"}, lsWarning,
                 loPadFirst, MainChannel);
    else if (s->UID < 0)
        AddToLog({where, "Initialization failure on structure creation, UID data"}, lsError,
                 loPadFirst, MainChannel);
    else if (s->FactionUID < 0)
        AddToLog({where, "Initialization failure on structure creation, FactionUID data"}, lsError,
                 loPadFirst, MainChannel);
    return s;
}

// Null comes back both for a block that cannot be read and for one whose definition is unknown.
// The list is set as Owner but does not hold the structure yet; the caller still has to add it.
std::unique_ptr<TStructure> TStructure::CreateFromBlock(TStructures* owner,
                                                        const plat::TStringList& lines) {
    auto s = std::make_unique<TStructure>();
    s->Owner = owner;
    if (!s->UnSerialize(lines)) return nullptr;
    if (!definitionOf(s->DefUID)) {
        AddToLog({"TStructure.CreateFromBlock", "Structure (UID, Name):", s->UID, s->Name,
                  "Erroneous structure definition UID:", s->DefUID},
                 lsError, loPadFirst, MainChannel);
        return nullptr;
    }
    return s;
}

// The copy goes through the saved form, so it carries just the fields that Serialize writes. Owner
// is not among them: the copy belongs to no list until it is added to one.
std::unique_ptr<TStructure> TStructure::CreateCopy(const TStructure& other) {
    plat::TStringList lines;
    other.Serialize(lines);
    auto s = std::make_unique<TStructure>();
    s->UnSerialize(lines);
    // The block brought the other structure's UID along, so it is replaced here to keep the two
    // apart.
    s->UID = MakeGameUID(-2, false);
    return s;
}

// The values are written without names, one per line, so their order is the format. It has to stay
// the same as the field table in UnSerialize, and a new number must be added to both at the same
// place.
bool TStructure::Serialize(plat::TStringList& lines) const {
    lines.Add(StructureStart);
    for (int32_t v : {UID, DefUID, Level, DaysLeft, FactionUID, Breaches, Active, InputsPaid,
                      FacStyle, FactionDefUID, UpgradeOrder, DestroyRequest})
        lines.Add(std::to_string(v));
    lines.Add(Name);
    lines.Add(Text);
    lines.Add(StructureEnd);
    return true;
}

bool TStructure::UnSerialize(const plat::TStringList& lines) {
    const char* where = "TStructure.UnSerialize";
    if (lines.Count() <= 1) {
        AddToLog({where, "Structure (UID, Name):", UID, Name, "Too few entries", lines.Count()},
                 lsWarning, loPadFirst, MainChannel);
        return false;
    }
    // This is the index of the end tag, and both reading loops stop before it.
    const int32_t last = lines.Count() - 1;
    if (plat::trim(lines[0]) != StructureStart) {
        AddToLog({where, "Structure (UID, Name):", UID, Name, "Wrong start tag, found:", lines[0],
                  "expected:", StructureStart},
                 lsWarning, loPadFirst, MainChannel);
        return false;
    }
    if (plat::trim(lines[last]) != StructureEnd) {
        AddToLog({where, "Structure (UID, Name):", UID, Name, "Wrong end tag, found:", lines[last],
                  "expected:", StructureEnd},
                 lsWarning, loPadFirst, MainChannel);
        return false;
    }
    // This has the same order as the list in Serialize. Fields the block does not reach keep the
    // values they had before the call.
    int32_t* fields[12] = {&UID,        &DefUID,        &Level,        &DaysLeft,
                           &FactionUID, &Breaches,      &Active,       &InputsPaid,
                           &FacStyle,   &FactionDefUID, &UpgradeOrder, &DestroyRequest};
    int32_t line = 1;
    for (int32_t k = 0; k < 12 && line < last; ++k, ++line) {
        int32_t v = 0;
        // A line that is no number ends the numeric part without being consumed, so the text loop
        // reads it next. A block with ten numbers followed by a name thus still gets its name, and
        // the last two fields stay as they were.
        if (!StrToIntChecked(plat::trim(lines[line]), v, NoValue)) break;
        *fields[k] = v;
    }
    // The two texts; the block's own lines are indented by its holders.
    std::string texts[2];
    for (int32_t t = 0; t < 2 && line < last; ++t, ++line) {
        const std::string text = plat::trim(lines[line]);
        // A brace marks a tag, so reading stops rather than taking it for a name or text.
        if (text.find('{') != std::string::npos) break;
        // The word NULL stands for an empty text in the saved form.
        texts[t] = text == "NULL" ? std::string() : text;
    }
    // Both texts are assigned even when the block held none, so the earlier ones are replaced by
    // empty strings.
    Name = texts[0];
    Text = texts[1];
    MakeGameUID(UID, false);
    const TGameSim* game = GameSim();
    // In replay mode the Faction pointer is left unresolved, and FactionDefUID keeps the value
    // from the block, which ResolveFaction could otherwise overwrite.
    if (!game || !game->ReplayMode) ResolveFaction();
    const int32_t language = Settings().Language;
    if (language == 4 || language == 6) Name = StripAccents(Name);
    return true;
}

// ---------------------------------------------------------------------------
// Accessors

TStrucDef* TStructure::GetDefinition() const {
    return definitionOf(DefUID);
}

// This is the record held by the structure's own faction, not that of the region's owner. A
// structure outside a list, or in a list without a region, quietly gives null; a missing record
// for a real region is logged as an error.
TRegion* TStructure::GetRegion() const {
    if (!Owner || Owner->RegionUID == -1) return nullptr;
    TRegion* r = Faction ? Faction->Regions.Fetch(Owner->RegionUID, false) : nullptr;
    if (!r)
        AddToLog({"TStructure.GetRegion", "Erroneous Logic, no region found"}, lsError, loPadFirst,
                 MainChannel);
    return r;
}

int32_t TStructure::GetRegionUID() const {
    const TRegion* r = GetRegion();
    return r ? r->UID : -1;
}

// An unchanged UID returns early and leaves the Faction pointer as it is. Code that needs the
// pointer looked up again for the same UID has to call ResolveFaction itself.
void TStructure::SetFactionUID(int32_t uid) {
    if (uid == FactionUID) return;
    FactionUID = uid;
    ResolveFaction();
}

// UID 0 means the game's player faction; other UIDs go through the faction table. When nothing is
// found Faction becomes null, but FactionDefUID keeps its last value.
void TStructure::ResolveFaction() {
    TGameSim* game = GameSim();
    TFaction* f = nullptr;
    if (FactionUID == 0)
        f = game ? game->PlayerFaction : nullptr;
    else if (TFactions* factions = gameFactions())
        f = factions->GetFactionByUID(FactionUID, false);
    Faction = f;
    if (f) FactionDefUID = f->GetDefUID();
}

int32_t TStructure::GetKind() const {
    const TStrucDef* def = GetDefinition();
    return def ? def->Kind : -1;
}

bool TStructure::IsHarbor() const {
    return defFlag(*this, &TStrucDef::IsHarbor);
}
bool TStructure::IsFort() const {
    return defFlag(*this, &TStrucDef::IsFort);
}
bool TStructure::IsCity() const {
    return defFlag(*this, &TStrucDef::IsCity);
}
bool TStructure::IsDepot() const {
    return defFlag(*this, &TStrucDef::IsDepot);
}
bool TStructure::IsInCityScape() const {
    return defFlag(*this, &TStrucDef::InCityScape);
}
bool TStructure::IsInCountrySide() const {
    return defFlag(*this, &TStrucDef::InCountrySide);
}
bool TStructure::IsExclusive() const {
    return defFlag(*this, &TStrucDef::IsExclusive);
}
bool TStructure::CanDuplicate() const {
    return defFlag(*this, &TStrucDef::CanDuplicate);
}
bool TStructure::IsAgricultural() const {
    return defFlag(*this, &TStrucDef::IsAgricultural);
}
bool TStructure::IsMine() const {
    return defFlag(*this, &TStrucDef::IsMine);
}
bool TStructure::IsIndustry() const {
    return defFlag(*this, &TStrucDef::IsIndustry);
}
bool TStructure::IsColonial() const {
    return defFlag(*this, &TStrucDef::IsColonial);
}
bool TStructure::IsMilitary() const {
    return defFlag(*this, &TStrucDef::IsMilitary);
}
bool TStructure::IsSubKind6() const {
    return defFlag(*this, &TStrucDef::IsSubKind6);
}
bool TStructure::IsSubKind7() const {
    return defFlag(*this, &TStrucDef::IsSubKind7);
}

// A definition with a cost of zero days never counts as not started, because its remaining days
// equal the cost from the beginning. With a cost of 60, the answer is true at 60 days left and
// false at 59.
bool TStructure::IsNotStarted() const {
    const TStrucDef* def = GetDefinition();
    return def && def->Cost.Day > 0 && DaysLeft == def->Cost.Day;
}

// The limit itself is excluded: with a NoRazeLevel of 3, levels 1 and 2 can be razed and level 3
// cannot. A missing definition gives a limit of 0, which refuses level 1 and above.
bool TStructure::CanBeRazed() const {
    return Level < defInt(*this, &TStrucDefValues::NoRazeLevel);
}

// A fort holds until its breaches reach its level, while one breach is enough for other
// structures. A fort of level 3 with 2 breaches still stands, whereas a city of level 3 with 1
// breach is breached.
bool TStructure::IsBreached() const {
    return Breaches >= Level || (Breaches > 0 && !IsFort());
}

// Asking can change the state: a non-producing structure has Active put back to 1 here, which is
// why the method is not const.
bool TStructure::IsActive() {
    const TStrucDef* def = GetDefinition();
    if (def && def->IsNonProducing()) Active = 1;
    return Active == 1;
}

// Non-producing structures stay active whatever is asked. For the others, switching on is ignored
// until they are built, while switching off works at once.
void TStructure::SetActive(bool on) {
    const TStrucDef* def = GetDefinition();
    if (def && def->IsNonProducing()) {
        Active = 1;
        return;
    }
    if (on && !IsBuilt()) return;
    Active = on ? 1 : 0;
}

void TStructure::SetLevel(int32_t level) {
    // The inner maximum keeps the upper bound at 1 or more, so the range cannot turn upside down.
    // With a MaxLevel of 0 or a missing definition, the level becomes 1.
    Level = Clamp(level, 1, std::max(1, defInt(*this, &TStrucDefValues::MaxLevel, 1)));
}

// FacStyle is refreshed from the faction when one is known. In replay mode, or without a faction,
// the stored value answers, so a loaded structure keeps its saved style.
int32_t TStructure::GetFacStyle() {
    const TGameSim* game = GameSim();
    if (FactionUID != -1 && !(game && game->ReplayMode) && Faction)
        FacStyle = Faction->GetFacStyle();
    return FacStyle;
}

std::string TStructure::GetAttributes() const {
    const TStrucDef* def = GetDefinition();
    return def ? def->Attributes : std::string();
}

bool TStructure::HasAttribute(const std::string& name) const {
    const TStrucDef* def = GetDefinition();
    return def && def->HasAttribute(name);
}

// One match among the listed names is enough, and an empty list gives false.
bool TStructure::HasAnyAttribute(const std::string& names) const {
    for (const auto& n : SplitFieldsMerged(names, '|'))
        if (HasAttribute(plat::trim(n))) return true;
    return false;
}

// An attribute without a value counts as 1 and a missing one as 0. With the text "A 5|B", A gives
// 5, B gives 1 and C gives 0.
int32_t TStructure::GetAttribValue(const std::string& name) const {
    std::string value;
    bool hasValue = false;
    if (!findAttribute(GetAttributes(), name, value, hasValue)) return 0;
    return hasValue ? StrToIntSafe(value, true, 0) : 1;
}

int32_t TStructure::GetUpgradeTo1() const {
    return defInt(*this, &TStrucDefValues::UpgradeTo1, -1);
}

int32_t TStructure::GetUpgradeTo2() const {
    return defInt(*this, &TStrucDefValues::UpgradeTo2, -1);
}

// AllocateWorkforce reads positions 1, 2 and 3 of this array as peasants, workers and middle
// class, so the order must not change.
std::array<int32_t, 6> TStructure::GetClassNeeds() const {
    const TStrucDef* def = GetDefinition();
    if (!def) return {};
    return {def->Serviles,    def->Peasants,   def->Workers,
            def->MiddleClass, def->UpperClass, def->Aristocrats};
}

int32_t TStructure::GetTotalWorkforce() const {
    // The sum is kept in 64 bits and cut to the 32-bit range only at the end, so adding six large
    // needs cannot overflow.
    int64_t n = 0;
    for (int32_t v : GetClassNeeds()) n += v;
    return Saturate32(n);
}

int32_t TStructure::GetGarrison() const {
    return defInt(*this, &TStrucDefValues::Garrison);
}
int32_t TStructure::GetSupply() const {
    return defInt(*this, &TStrucDefValues::Supply);
}
int32_t TStructure::GetSupplyProd() const {
    return defInt(*this, &TStrucDefValues::SupplyProd);
}
int32_t TStructure::GetAmmoProd() const {
    return defInt(*this, &TStrucDefValues::AmmoProd);
}
int32_t TStructure::GetPowerProd() const {
    return defInt(*this, &TStrucDefValues::PowerProd);
}

std::string TStructure::GetBitmapName(int32_t cityStyle) {
    const TStrucDef* def = GetDefinition();
    if (!def) return std::string();
    int32_t style = cityStyle;
    // A style of -1 asks for the one of the region; if the region cannot be found, style 0 is
    // used.
    if (style == -1) {
        TRegionCmns* regions = gameRegions();
        const TRegionCmn* r =
            regions && Owner && Owner->RegionUID >= 0 && Owner->RegionUID < regions->Count()
                ? regions->Get(Owner->RegionUID)
                : nullptr;
        style = r ? r->CityStyle : 0;
    }
    // Styles below ten get a leading zero, so 4 becomes "04" and 12 stays "12".
    const std::string styleText = (style <= 9 ? "0" : "") + std::to_string(style);
    // Cities and harbors share one picture size over several levels: level 6 gives size 1, levels
    // 7 to 13 give size 2 and level 14 gives size 3. Other structures use the level itself.
    const int32_t size = (IsCity() || IsHarbor()) ? Level / 7 + 1 : Level;
    const std::string& templ = Settings().inoUseNewWindowsCW ? def->PanelImage : def->Bitmap;
    // The kind decides which values are handed over and in what order, so the templates have to
    // match. The city test comes first, so a definition that is also a harbor is given the city's
    // three values.
    if (IsCity())
        return ReplaceMarkers(templ,
                              {styleText, std::to_string(size), std::to_string(GetFacStyle())});
    if (IsFort()) return ReplaceMarkers(templ, {styleText});
    if (IsDepot() || IsHarbor()) return ReplaceMarkers(templ, {std::to_string(size)});
    return ReplaceMarkers(templ, {std::to_string(style)});
}

// The text is fitted once and then kept, so font and width only count while FittedName is empty.
const std::string& TStructure::GetFittedName(const std::string& font, int32_t width) {
    if (FittedName.empty()) FittedName = FitTextToWidth(Name, font, width);
    return FittedName;
}

// ---------------------------------------------------------------------------
// Economy

TFaction* TStructure::structureOwner() const {
    // This is the owner of the region, which may differ from the structure's Faction. Null comes
    // back when the structure is in no list or its region lies outside the table.
    TRegionCmns* regions = gameRegions();
    if (!regions || !Owner || Owner->RegionUID < 0 || Owner->RegionUID >= regions->Count())
        return nullptr;
    return regions->Get(Owner->RegionUID)->Owner;
}

// Works out who fills this structure's jobs, without changing the region. The seven results are,
// in order: peasants, workers and middle class in their own jobs, workers and then serviles in
// place of peasants, peasants and then serviles in place of workers. All are zero when the
// definition or the region is missing.
std::array<int32_t, 7> TStructure::AllocateWorkforce() const {
    std::array<int32_t, 7> out{};
    const TStrucDef* def = GetDefinition();
    TRegionCmns* regions = gameRegions();
    if (!def || !regions || !Owner || Owner->RegionUID < 0 || Owner->RegionUID >= regions->Count())
        return out;
    TRegionCmn& r = *regions->Get(Owner->RegionUID);
    const int64_t p = def->Peasants, w = def->Workers, m = def->MiddleClass;
    const int64_t pa = r.PopPeasants, wa = r.PopWorkers, ma = r.PopMiddle, sa = r.PopServiles;
    int64_t pd = 0, wd = 0, md = 0, nP = 0, nW = 0, nPW = 0;
    // Demand is summed over all structures listed for the region, because they compete for the
    // same people. The counts are the divisors for sharing out substitutes; a structure that needs
    // both peasants and workers counts once in nPW.
    for (const TStructure* s : r.Structures) {
        const auto needs = s->GetClassNeeds();
        pd += needs[1];
        wd += needs[2];
        md += needs[3];
        if (needs[1] > 0) ++nP;
        if (needs[2] > 0) ++nW;
        if (needs[1] > 0 || needs[2] > 0) ++nPW;
    }
    // With too few people, each structure gets its part in proportion to its need: a need of 40
    // with 60 people for a demand of 120 gives 20. Where supply covers demand the need is met in
    // full, so the division is only reached with demand above supply.
    auto share = [](int64_t need, int64_t avail, int64_t demand) -> int64_t {
        if (need == 0 || avail >= demand) return need;
        return RoundHalfEven(static_cast<double>(need) * avail / demand);
    };
    const int64_t PA = share(p, pa, pd), WA = share(w, wa, wd), MA = share(m, ma, md);
    int64_t WsP = 0, SsP = 0, PsW = 0, SsW = 0;
    // Spare workers fill the gap first and serviles take what remains, both split evenly between
    // the structures that could use them. With a need of 40 and 25 peasants allotted, 30 spare
    // workers over 3 structures give 10, and 80 serviles over 4 offer 20, of which 5 are taken.
    if (PA < p) {
        if (wa > wd && nP > 0)
            WsP = std::min<int64_t>(p - PA, RoundHalfEven(static_cast<double>(wa - wd) / nP));
        if (PA + WsP < p && nPW > 0)
            SsP = std::min<int64_t>(p - PA - WsP, RoundHalfEven(static_cast<double>(sa) / nPW));
    }
    // The same steps the other way round. Peasants are spare only when their own demand is met, so
    // workers replacing peasants and peasants replacing workers cannot both occur in one result.
    if (WA < w) {
        if (pa > pd && nW > 0)
            PsW = std::min<int64_t>(w - WA, RoundHalfEven(static_cast<double>(pa - pd) / nW));
        if (WA + PsW < w && nPW > 0)
            SsW = std::min<int64_t>(w - WA - PsW, RoundHalfEven(static_cast<double>(sa) / nPW));
    }
    const int64_t values[7] = {PA, WA, MA, WsP, SsP, PsW, SsW};
    for (size_t i = 0; i < 7; ++i) out[i] = Saturate32(values[i]);
    return out;
}

// Each class gives a percentage, and a class that is not needed counts as 100. Substitutes count
// at the definition's replacement rate: with a need of 40, 25 peasants and 15 substitutes at 50
// give (2500 + 750) / 40, rounded to 81.
int32_t TStructure::GetWorkforceEfficiency() const {
    const TStrucDef* def = GetDefinition();
    if (!def) return 0;
    const auto a = AllocateWorkforce();
    const double p = def->Peasants, w = def->Workers, m = def->MiddleClass;
    const double ep =
        p == 0 ? 100 : roundPct((a[0] * 100.0 + (a[3] + a[4]) * double(def->ReplPeasants)) / p);
    const double ew =
        w == 0 ? 100 : roundPct((a[1] * 100.0 + (a[5] + a[6]) * double(def->ReplWorkers)) / w);
    // The middle class has no substitutes but a lower limit instead: 3 of 10 gives 30, and a
    // MinEffMiddleClass of 40 lifts it to 40.
    const double em = m == 0 ? 100 : std::max(roundPct(a[2] * 100.0 / m), def->MinEffMiddleClass);
    // The percentages multiply, so shortages add to each other: 80, 50 and 100 give 40.
    return roundPct(ep / 100.0 * ew / 100.0 * em);
}

// A supply source counts its own coefficient twice, which keeps it on the same scale as the sum of
// a region and its best neighbour. A coefficient of 45 gives 90 at a source, and 75 beside a
// source with 30. Without a source next to it the factor is 0.
int32_t TStructure::transportFactorOf(TRegion* record) const {
    if (!record) return 0;
    if (record->IsSupplySource()) return 2 * record->GetTransportProdCoeff();
    const TRegion* h = record->GetBestAdjSupplySource();
    return h ? record->GetTransportProdCoeff() + h->GetTransportProdCoeff() : 0;
}

// This goes by the record of the region's owner, whereas GetInputTransportFactor goes by the
// record of the structure's own faction. The two can differ when the region belongs to someone
// else.
int32_t TStructure::GetTransportEfficiency() const {
    TFaction* o = structureOwner();
    if (!o || !Owner) return 0;
    return transportFactorOf(o->Regions.Fetch(Owner->RegionUID, true));
}

int32_t TStructure::GetInputTransportFactor() const {
    return transportFactorOf(GetRegion());
}

// Starts from 100, adds the faction's modifier for the structure's family and then the ruler's
// distance from the neutral value times a setting. A modifier of 5 and a ruler 2 points above
// neutral at 3 per point give 111. The sum is made in 64 bits and does not go below 0.
int32_t TStructure::GetRulerEfficiency() const {
    TFaction* o = structureOwner();
    if (!o) return 0;
    const TSettings& s = Settings();
    const int64_t v =
        static_cast<int64_t>(o->FM_GetFacModValue(79, defInt(*this, &TStrucDefValues::Family))) +
        static_cast<int64_t>(o->GetRulersAdministration() - s.rulerNoChangeValue) *
            s.rulerChangeStrucsOutput +
        100;
    return Saturate32(std::max<int64_t>(0, v));
}

// The faction's modifier is added to 100, so 10 gives 110 and -120 stops at 0, which keeps input
// amounts from turning negative.
int32_t TStructure::GetInputModifier() const {
    TFaction* o = structureOwner();
    if (!o) return 0;
    return std::max(
        0, SaturatingAdd(o->FM_GetFacModValue(78, defInt(*this, &TStrucDefValues::Family)), 100));
}

int32_t TStructure::GetPopulationEfficiency() const {
    TFaction* o = structureOwner();
    TRegionCmns* regions = gameRegions();
    if (!o || !regions || !Owner) return 0;
    const int32_t uid = Owner->RegionUID;
    // National regions take their percentage from the settings by population behaviour; the others
    // fall through to the colonial formula at the end.
    if (o->NationalRegions.IndexOf(uid) >= 0) {
        const TSettings& s = Settings();
        const TRegionCmn* r = regions->Get(uid);
        // A missing region counts as behaviour 0, while a value outside -2 to 7 yields 0 percent
        // and so stops output.
        switch (r ? r->PopBehavior : 0) {
            case -2:
                return s.PopBhv_ProdEnthusiast;
            case -1:
                return s.PopBhv_ProdContent;
            case 0:
                return s.PopBhv_ProdNormal;
            case 1:
                return s.PopBhv_ProdDemonstration;
            case 2:
                return s.PopBhv_ProdStrikeLight;
            case 3:
                return s.PopBhv_ProdStrikeSevere;
            case 4:
                return s.PopBhv_ProdRiotLight;
            case 5:
                return s.PopBhv_ProdRiotSevere;
            case 6:
                return s.PopBhv_ProdRevoltLight;
            case 7:
                return s.PopBhv_ProdRevoltSevere;
            default:
                return 0;
        }
    }
    const TRegion* ro = o->Regions.Fetch(uid, true);
    const int32_t c = ro ? ro->GetColonialValue() : 0;
    // Each 10 points of colonial value cost one percent, so a value of 30 gives 97. The result
    // does not fall under 15.
    return std::max(15, 100 + roundPct(c * -10.0 / 100.0));
}

int32_t TStructure::GetResourceEfficiency() const {
    const int32_t need = defInt(*this, &TStrucDefValues::ResourceNeed, -1);
    // A definition that needs no resource, or a missing definition, is not affected and gives 100.
    if (need == -1) return 100;
    TRegionCmns* regions = gameRegions();
    const int32_t level = regions && Owner ? regions->GetResourceLevel(Owner->RegionUID, need) : 0;
    // Level 2 is neutral and each step is worth 5 percent: level 5 gives 115 and level 0 gives 90.
    return (level - 2) * 5 + 100;
}

int32_t TStructure::GetOutputEfficiency() const {
    TFaction* o = structureOwner();
    if (!o || !Owner) return 0;
    const TSettings& s = Settings();
    // Factors that the current rules leave out stay at 100 and so have no effect on the product.
    double f = 100, ly = 100, pe = 100, tr = 100, rs = 100;
    // The social mode chooses between two ways to rate the people: morale and loyalty below mode
    // 2, population efficiency from mode 2 on. They are not combined.
    if (s.rulSocialMode < 2) {
        f = o->GetMoraleEfficiency();
        const TRegion* ro = o->Regions.Fetch(Owner->RegionUID, true);
        ly = (ro ? ro->GetLoyalty() : 0) + s.aseLoyaltyModToProd;
    } else {
        pe = GetPopulationEfficiency();
    }
    if (s.rulEconomyMode == 2) {
        tr = GetTransportEfficiency();
        rs = GetResourceEfficiency();
    }
    const double ru = GetRulerEfficiency();
    const double wk = GetWorkforceEfficiency();
    // Seven percentages multiplied give 1e14 when all are 100, so dividing by 1e12 brings the
    // result back to a percentage. With one factor at 50 and the rest at 100 it is 50. A factor
    // added to the product needs the divisor raised by 100 as well.
    return roundPct(wk * f * ly * pe * tr * ru * rs / 1e12);
}

// Refills the Inputs member and returns a reference to it, so the next call overwrites what an
// earlier caller still holds. Asking for full amounts leaves out the transport factor but keeps
// the input modifier. An amount of 10 at 80 and 110 percent on level 2 gives 17.6, rounded to 18.
TDoubleList& TStructure::GetInputs(bool full) {
    Inputs.Clear();
    const TStrucDef* def = GetDefinition();
    if (!def) return Inputs;
    def->GetInputs(Inputs);
    const double a = full ? 100.0 : GetInputTransportFactor();
    const double b = GetInputModifier();
    for (int32_t i = 0; i < Inputs.Count(); ++i)
        Inputs.Values.Put(i, roundPct(Inputs.Values.Items(i) * a / 100.0 * b / 100.0 * Level));
    return Inputs;
}

// Works like GetInputs on the Outputs member, with the same limit on how long the result stays
// valid. Full amounts leave out the whole efficiency but still grow with the level: 10 at 70
// percent on level 3 gives 21, and 30 when full.
TDoubleList& TStructure::GetOutputs(bool full) {
    Outputs.Clear();
    const TStrucDef* def = GetDefinition();
    if (!def) return Outputs;
    def->GetOutputs(Outputs);
    const double e = full ? 100.0 : GetOutputEfficiency();
    for (int32_t i = 0; i < Outputs.Count(); ++i)
        Outputs.Values.Put(i, roundPct(Outputs.Values.Items(i) * e / 100.0 * Level));
    return Outputs;
}

// This is the full amount, without the output efficiency.
int32_t TStructure::GetOutput(int32_t merchandiseUID) {
    return GetOutputs(true).GetValue(merchandiseUID);
}

bool TStructure::CanPayInputs() {
    const TDoubleList& inputs = GetInputs(false);
    // Without inputs there is nothing to pay, so the answer is true before occupation, activity or
    // trade are considered.
    if (inputs.Count() == 0) return true;
    TRegion* r = GetRegion();
    if (!r || r->Occupied || !IsActive()) return false;
    // Inputs come through the region's trade area.
    const TRegionDef* def = RegionDefs().At(r->UID);
    if (!def || !def->TradeArea) return false;
    if (!Faction || !Faction->CanPayResources(inputs)) return false;
    // Being able to afford the inputs is not enough: the faction must also reach a collection
    // point from this region.
    return Faction->ReachesCollectionPoint(r->UID);
}

bool TStructure::PayInputs() {
    if (!CanPayInputs()) return false;
    // Inputs still holds the amounts that CanPayInputs has just worked out and checked. Nothing
    // may call GetInputs between the two, or another amount would be paid than was tested.
    Faction->PayResources(Inputs);
    return true;
}

int32_t TStructure::GetBuildWeight(int32_t kind) const {
    const TStrucDef* def = GetDefinition();
    if (!def) return 0;
    // Kind 0 reads the land weight, 1 the air weight, and other values the naval weight.
    const int32_t w = kind == 0   ? def->BuildWeightLand
                      : kind == 1 ? def->BuildWeightAir
                                  : def->BuildWeightNaval;
    // The level counts through a power given in hundredths: with a setting of 50, a weight of 10
    // on level 4 becomes 10 * 2 = 20. A setting of 100 makes the weight grow in step with the
    // level.
    return roundPct(w *
                    std::pow(static_cast<double>(Level), Settings().bldStrucLevelPowerH / 100.0));
}

// ---------------------------------------------------------------------------
// Events

void TStructure::OnBuilt() {
    const TStrucDef* def = GetDefinition();
    TFaction* f = Faction;
    // The structure must already be in its region's list and have a faction; otherwise none of the
    // effects below take place.
    if (!def || !f || !Owner) return;
    const int32_t uid = Owner->RegionUID;
    TRegion* r = f->Regions.Fetch(uid, true);
    TRegionCmns* regions = gameRegions();
    TGameSim* game = GameSim();
    TColonialModule* colonial = game ? game->ColonialModule.get() : nullptr;
    // Without the colonial module, or with the colonial mode at 0, there is no area, and the steps
    // that need one are skipped, including the removals over the area.
    TColonialArea* area =
        colonial && Settings().rulColonialMode > 0 ? colonial->GetAreaOfRegion(uid) : nullptr;
    // 1. Victory points, and the faction's history of them.
    if (def->VPGainOnStcBuilt != 0) {
        f->SetVP(SaturatingAdd(f->GetVP(), def->VPGainOnStcBuilt));
        f->History.SetOverTurnsData(1055, currentTurn(), false, def->VPGainOnStcBuilt);
    }
    // A penetration of 101 is left untouched in the steps here. For the faction's own record, one
    // already at or above the cap is skipped, so the cap cannot lower a higher value. With a cap
    // of 40 and a change of 10, 35 rises to 40.
    if (Settings().rulColonialMode > 0 && r) {
        // 2. Own penetration, up to the cap.
        if (def->OnBuildColCPChgSelf != 0 && r->ColonialPen < def->ColCPChgCap &&
            r->ColonialPen != 101)
            r->SetColonialPen(std::min(def->ColCPChgCap,
                                       SaturatingAdd(r->ColonialPen, def->OnBuildColCPChgSelf)));
        // 3. The others' penetration.
        std::vector<TFaction*> penetrating;
        // The list is gathered once, before the others' values change, and the area step below
        // uses it again. A faction whose penetration step 3 alters is therefore still included
        // there.
        if ((def->OnBuildColCPChgOther != 0 || (area && def->OnBuildColCPChgOtherArea != 0)) &&
            regions)
            regions->GetColPenList(uid, &penetrating);
        if (def->OnBuildColCPChgOther != 0)
            for (TFaction* other : penetrating) {
                if (other == f) continue;
                TRegion* ro = other->Regions.Fetch(uid, def->OnBuildColCPChgOther > 0);
                if (ro && ro->ColonialPen != 101)
                    ro->SetColonialPen(SaturatingAdd(ro->ColonialPen, def->OnBuildColCPChgOther));
            }
        // 4. The same over the area's other regions.
        if (area && def->OnBuildColCPChgSelfArea != 0)
            area->RaiseColonialPen(f, def->OnBuildColCPChgSelfArea, true, uid, def->ColCPChgCap);
        if (area && def->OnBuildColCPChgOtherArea != 0)
            for (TFaction* other : penetrating) {
                if (other == f) continue;
                // A reduction over the area only reaches factions that have a record of this
                // region; an increase has no such condition.
                if (def->OnBuildColCPChgOtherArea <= 0 && !other->Regions.Find(uid)) continue;
                area->RaiseColonialPen(other, def->OnBuildColCPChgOtherArea, true, uid,
                                       def->ColCPChgCap);
            }
    }
    // 5. Structures removed by this one, in its region and, for the area
    // forms, over every region of the colonial area (the owner's existing
    // records, and the others' structures).
    if (!def->OnBuildRemTheseAttribsSelf.empty() && r)
        removeOwnWithAttributes(*r, def->OnBuildRemTheseAttribsSelf, this);
    if (!def->OnBuildRemTheseAttribsOther.empty())
        removeOthersWithAttributes(regions, uid, f, def->OnBuildRemTheseAttribsOther);
    // The loop does not start without an area. This structure is passed as the one to keep, so it
    // stays even when it carries an attribute on its own removal list.
    for (int32_t i = 0; area && i < area->Regions.Count(); ++i) {
        const int32_t other = area->Regions.Items(i);
        if (!def->OnBuildRemTheseAttribsSelfArea.empty())
            if (TRegion* own = f->Regions.Find(other))
                removeOwnWithAttributes(*own, def->OnBuildRemTheseAttribsSelfArea, this);
        if (!def->OnBuildRemTheseAttribsOtherArea.empty())
            removeOthersWithAttributes(regions, other, f, def->OnBuildRemTheseAttribsOtherArea);
    }
    // 6. A structure that lifts the capital's colonial status.
    if (Settings().rulColonialMode > 0 && area && r && def->OnBuildChangeColStatusTo != -1 &&
        area->CapitalRegionUID == uid &&
        area->GetCapitalColStatus() < def->OnBuildChangeColStatusTo &&
        area->GetCapitalColMaster() == f) {
        // The conditions above let the status only rise, and only in the area's capital region
        // when this faction is its colonial master. The area is calculated again afterwards
        // because its capital has changed. Having an area implies that the colonial module exists,
        // so it needs no further test.
        r->SetColStatus(def->OnBuildChangeColStatusTo);
        colonial->CalcColonialStatus(area->UID, false);
    }
    // 7.
    if (regions) regions->Update(uid, TRegionCmns::UpdOther);
}

// Applies only the consequences of a loss; taking the structure out of its list or giving it a new
// faction is left to the caller. It must run while Owner and Faction still show the old state. A
// null capturer means the structure is destroyed rather than taken.
void TStructure::OnLost(TFaction* capturer) {
    const TStrucDef* def = GetDefinition();
    TFaction* f = Faction;
    if (!def || !Owner) return;
    const int32_t uid = Owner->RegionUID;
    // Capturing a fort adds 5 points per level to both sides of the victory point change below, so
    // 15 at level 3. A destroyed fort adds nothing.
    const int32_t k = (IsFort() && capturer) ? 5 * Level : 0;
    if (def->CPLossOnStcLost > 0 && Settings().rulColonialMode > 0 && f) {
        TRegion* r = f->Regions.Fetch(uid, false);
        if (r && r->ColonialPen < 101) {
            const int32_t before = r->ColonialPen;
            r->SetColonialPen(r->ColonialPen - def->CPLossOnStcLost);
            // The change is read back from the record instead of taken from the definition, so it
            // reflects what SetColonialPen really stored.
            const int32_t change = r->ColonialPen - before;
            // Only a capturer's record changes with it: a destroyed
            // structure has none.
            if (capturer)
                if (TRegion* rc = capturer->Regions.Fetch(uid, true))
                    rc->SetColonialPen(SaturatingAdd(rc->ColonialPen, change));
        }
    }
    if (def->VPLossOnStcLost != 0) {
        const int32_t turn = currentTurn();
        if (f) {
            // With a loss of 10 in the definition, a captured fort of level 3 costs its faction 25
            // points. The history gets the same amount as a negative number.
            const int32_t loss = SaturatingAdd(def->VPLossOnStcLost, k);
            f->SetVP(SaturatingAdd(f->GetVP(), -loss));
            f->History.SetOverTurnsData(1054, turn, false, -loss);
        }
        if (capturer) {
            const int32_t gain = SaturatingAdd(def->VPGainOnStcBuilt, k);
            capturer->SetVP(SaturatingAdd(capturer->GetVP(), gain));
            capturer->History.SetOverTurnsData(1054, turn, false, gain);
        }
    }
    if (TRegionCmns* regions = gameRegions()) regions->Update(uid, TRegionCmns::UpdOther);
}

// OnLost runs first because it charges the faction that still holds the structure. The structure
// is not moved to another list here. Passing null treats it as destroyed and leaves it with a
// faction UID of -1.
void TStructure::ChangeOwner(TFaction* faction) {
    if (faction == Faction && faction) return;
    OnLost(faction);
    Faction = faction;
    FactionUID = faction ? faction->GetUID() : -1;
}

// ---------------------------------------------------------------------------
// TStructures

TStructure* TStructures::Get(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<size_t>(index)].get();
}

// Takes ownership without a duplicate check, which is addStruc's task, and needs a structure that
// is not null. The returned pointer stays valid when the list grows, because the vector moves only
// the unique pointers.
TStructure* TStructures::Add(std::unique_ptr<TStructure> structure) {
    structure->Owner = this;
    items_.push_back(std::move(structure));
    return items_.back().get();
}

// The pointer is taken by reference so that a refusal leaves the structure with the caller. After
// success the caller's pointer is empty.
bool TStructures::AddStruc(std::unique_ptr<TStructure>& structure, bool report) {
    return addStruc(structure, report, true);
}

bool TStructures::addStruc(std::unique_ptr<TStructure>& structure, bool report, bool update) {
    if (!structure) return false;
    // One structure per definition is the rule unless the definition allows duplicates. The search
    // covers this list alone, not those of other factions in the region.
    if (!structure->CanDuplicate() && GetByDef(structure->DefUID)) {
        if (report)
            AddToLog({"TStructure.AddStruc", "A structure of kind", structure->DefUID,
                      "is already in the region of UID", RegionUID, "and don't accept duplicates."},
                     lsError, loPadFirst, MainChannel);
        return false;
    }
    Add(std::move(structure));
    // Loading passes update as false, so the region is not refreshed for each structure read. A
    // list with region UID -1 belongs to no region and has nothing to refresh.
    if (update && RegionUID != -1)
        if (TRegionCmns* regions = gameRegions()) regions->Update(RegionUID, TRegionCmns::UpdOther);
    return true;
}

// Compares addresses, so another structure with the same UID is not a match.
int32_t TStructures::IndexOf(const TStructure* structure) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == structure) return static_cast<int32_t>(i);
    return -1;
}

// Hands ownership to the caller and clears Owner, so the structure no longer points to a list that
// does not hold it. Later entries move down by one, so indexes kept from before are no longer
// valid.
std::unique_ptr<TStructure> TStructures::Extract(const TStructure* structure) {
    const int32_t i = IndexOf(structure);
    if (i < 0) return nullptr;
    auto out = std::move(items_[static_cast<size_t>(i)]);
    items_.erase(items_.begin() + i);
    out->Owner = nullptr;
    return out;
}

bool TStructures::Remove(const TStructure* structure) {
    // The extracted pointer is a temporary, so the structure is destroyed at the end of this
    // statement and pointers to it must not be used afterwards. OnLost is not called here; callers
    // who want its effects run it first.
    return Extract(structure) != nullptr;
}

// Passing quiet suits callers for whom a missing UID is a normal outcome, as it keeps the miss out
// of the log.
TStructure* TStructures::GetStrucByUID(int32_t uid, bool quiet) const {
    if (TStructure* s = firstWhere(items_, [uid](const TStructure& x) { return x.UID == uid; }))
        return s;
    if (!quiet)
        AddToLog({"TStructures.GetStrucByUID", "Struc UID", uid, "not found"}, lsError, loPadFirst,
                 MainChannel);
    return nullptr;
}

TStructure* TStructures::GetByDef(int32_t defUID) const {
    return firstWhere(items_, [defUID](const TStructure& s) { return s.DefUID == defUID; });
}

TStructure* TStructures::GetHarbor() const {
    return firstWhere(items_, [](const TStructure& s) { return s.IsHarbor(); });
}
TStructure* TStructures::GetFort() const {
    return firstWhere(items_, [](const TStructure& s) { return s.IsFort(); });
}
TStructure* TStructures::GetCity() const {
    return firstWhere(items_, [](const TStructure& s) { return s.IsCity(); });
}
TStructure* TStructures::GetDepot() const {
    return firstWhere(items_, [](const TStructure& s) { return s.IsDepot(); });
}
TStructure* TStructures::GetCityScape() const {
    return firstWhere(items_, [](const TStructure& s) { return s.IsInCityScape(); });
}
TStructure* TStructures::GetExclusive() const {
    return firstWhere(items_, [](const TStructure& s) { return s.IsExclusive(); });
}

TStructure* TStructures::GetMainStructure() const {
    if (TStructure* s = GetFort()) return s;
    if (TStructure* s = GetCity()) return s;
    if (TStructure* s = GetDepot()) return s;
    return items_.empty() ? nullptr : items_.front().get();
}

// The colonial structure with the highest definition UID wins; with equal UIDs the earlier one
// stays.
TStructure* TStructures::GetColonialStruc() const {
    TStructure* best = nullptr;
    for (const auto& s : items_)
        if (s->IsColonial() && (!best || s->DefUID > best->DefUID)) best = s.get();
    return best;
}

bool TStructures::HasKind(int32_t kind) const {
    return firstWhere(items_, [kind](const TStructure& s) { return s.GetKind() == kind; });
}

bool TStructures::HasAttribute(const std::string& name, bool finishedOnly) const {
    return firstWhere(items_, [&](const TStructure& s) {
        return (!finishedOnly || s.IsBuilt()) && s.HasAttribute(name);
    });
}

bool TStructures::HasAnyAttribute(const std::string& names, bool finishedOnly) const {
    for (const auto& n : SplitFieldsMerged(names, '|'))
        if (HasAttribute(plat::trim(n), finishedOnly)) return true;
    return false;
}

// Gives INT32_MIN when no structure qualifies. A structure that lacks the attribute takes part
// with 0, so a result of 0 does not prove that one carries it.
int32_t TStructures::GetMaxAttribValue(const std::string& name, bool finishedOnly) const {
    int32_t best = INT32_MIN;
    for (const auto& s : items_)
        if (!finishedOnly || s->IsBuilt()) best = std::max(best, s->GetAttribValue(name));
    return best;
}

// Walks from the last structure to the first and returns the one added last, which is the earliest
// match in the list. If the first and third of three carry the attribute, the list holds the third
// and then the first, and the first is returned. The caller's list is emptied beforehand, and null
// means no match.
TStructure* TStructures::CollectWithAttribute(const std::string& name,
                                              std::vector<TStructure*>& list,
                                              bool finishedOnly) const {
    list.clear();
    TStructure* lastAdded = nullptr;
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if ((!finishedOnly || (*it)->IsBuilt()) && (*it)->HasAttribute(name)) {
            list.push_back(it->get());
            lastAdded = it->get();
        }
    return lastAdded;
}

TStructure* TStructures::CollectWithAnyAttribute(const std::string& names,
                                                 std::vector<TStructure*>& list,
                                                 bool finishedOnly) const {
    list.clear();
    TStructure* lastAdded = nullptr;
    // Each structure is tested once against all the names, so one that carries several of them
    // still appears a single time.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if ((!finishedOnly || (*it)->IsBuilt()) && (*it)->HasAnyAttribute(names)) {
            list.push_back(it->get());
            lastAdded = it->get();
        }
    return lastAdded;
}

int32_t TStructures::CountInCountrySide() const {
    return static_cast<int32_t>(std::count_if(items_.begin(), items_.end(),
                                              [](const auto& s) { return s->IsInCountrySide(); }));
}

int32_t TStructures::CountSubKind(int32_t subKind) const {
    return static_cast<int32_t>(std::count_if(items_.begin(), items_.end(), [&](const auto& s) {
        const TStrucDef* def = s->GetDefinition();
        return def && def->SubKind == subKind;
    }));
}

bool TStructures::Serialize(plat::TStringList& lines) const {
    lines.Add(ListStart);
    // The region UID comes directly after the start tag, where UnSerialize expects it.
    lines.Add(std::to_string(RegionUID));
    for (const auto& s : items_) {
        plat::TStringList block;
        s->Serialize(block);
        lines.AddNested(block);
    }
    lines.Add(ListEnd);
    return true;
}

// The structures read are added to those already in the list, which is not cleared first. A wrong
// frame fails before anything changes, while a bad block inside is just left out and the result
// stays true.
bool TStructures::UnSerialize(const plat::TStringList& lines) {
    const char* where = "TStructures.UnSerialize";
    if (lines.Count() <= 1) {
        AddToLog({where, "Struc List of Rgn UID:", RegionUID, "Too few entries", lines.Count()},
                 lsWarning, loPadFirst, MainChannel);
        return false;
    }
    const int32_t last = lines.Count() - 1;
    if (plat::trim(lines[0]) != ListStart) {
        AddToLog({where, "Struc List of Rgn UID:", RegionUID, "Wrong start tag, found:", lines[0],
                  "expected:", ListStart},
                 lsWarning, loPadFirst, MainChannel);
        return false;
    }
    if (plat::trim(lines[last]) != ListEnd) {
        AddToLog({where, "Struc List of Rgn UID:", RegionUID, "Wrong end tag, found:", lines[last],
                  "expected:", ListEnd},
                 lsWarning, loPadFirst, MainChannel);
        return false;
    }
    // The region UID is only read if there is a line between the two tags; otherwise the list
    // keeps the one it had.
    if (last > 1) RegionUID = StrToIntSafe(plat::trim(lines[1]), true, 0);
    int index = 0;
    plat::TStringList block;
    while (TFileParser::ReadNextRecord(lines, StructureStart, StructureEnd, index, block)) {
        ++index;
        auto s = TStructure::CreateFromBlock(this, block);
        // A duplicate that the definition does not allow is logged and dropped, so the first one
        // in the block stays. The region refresh is left out here.
        if (s) addStruc(s, true, false);
    }
    return true;
}
