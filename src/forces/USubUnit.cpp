/*
 * Builds one element of a unit from a creation record or a saved block, writes it back, and
 * answers what the rules ask of it. Both ways in set ModelUID, the faction and the parent unit
 * first and then run BuildAbilities, which copies the model's abilities into holders the element
 * owns. Later questions go through the model, or through the unit and faction found by UID, with
 * the unit kept in unitRef_. GetAbilities refreshes the holders' effective values at each ask, and
 * the best ability and the terrain bonus are chosen from its list. The abilities, the terrain
 * cache and XPLevel_ derive from other fields, so a change of model has to renew them, as
 * ChangeModelType does.
 */
#include "forces/USubUnit.h"

#include <algorithm>
#include <cmath>

#include "factions/UAIAgents.h"
#include "factions/UFaction.h"
#include "forces/UAbilityScratch.h"
#include "forces/UForceLinks.h"
#include "forces/UForcesText.h"
#include "forces/UGroup.h"
#include "forces/UScriptedEvents.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "platform/TextWriter.h"
#include "settings/USettings.h"

namespace {

using forcestext::GenName;

}  // namespace

// The order here is the order of the integers in a saved block: SerializeTo writes through these
// pointers and ApplyBlock stores through them by index. Moving or inserting an entry would shift
// the later values of blocks already saved. The faction and parent unit are absent because the
// reader is handed them by its caller.
std::array<int32_t*, SubUnitSavedIntCount> TSubUnit::savedInts(TSubUnit& s) {
    return {&s.UID,
            &s.ModelUID,
            &s.Hits,
            &s.XP,
            &s.BuildFlag,
            &s.Supply,
            &s.Ammo,
            &s.Power,
            &s.NoSupplyCount,
            &s.Cohesion.value_,
            &s.StrategicBonus,
            &s.OffensiveBonus,
            &s.DefensiveBonus,
            &s.SeniorityOffset,
            &s.POLBonus,
            &s.Promotable,
            &s.StrategicVar,
            &s.OffensiveVar,
            &s.DefensiveVar,
            &s.DeathChanceOffset,
            &s.Promotions,
            &s.RefitFlag,
            &s.AirMissions,
            &s.OffspringCount,
            &s.SpawnerUID,
            &s.LenderFactionUID,
            &s.AuxValue};
}

namespace {

// The first word of an attribute item, and whether two items' first words
// match (without regard to case).
std::string_view firstWord(std::string_view item) {
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    const size_t blank = item.find(' ');
    // An item without a blank is its own first word; "Foo 2" gives "Foo".
    return blank == std::string_view::npos ? item : item.substr(0, blank);
}

}  // namespace

// Makes a text fit for one line of a saved block. Each carriage return or line feed becomes one
// blank, so the length stays the same and "\r\n" leaves two blanks.
std::string OneLineText(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    // A text that would read back as the tag of a block it sits in opens
    // with "(" instead; any other "{" stays as written.
    static const char* const tags[] = {"{Group}", "{/Group}",  "{Unit}",
                                       "{/Unit}", "{SubUnit}", "{/SubUnit}"};
    const size_t start = out.find_first_not_of(" \t");
    if (start != std::string::npos && out[start] == '{')
        for (const char* tag : tags) {
            const std::string_view t(tag);
            // Only the opening of the text is compared, without regard to case, so "{unit} A"
            // becomes "(unit} A". The length test keeps a text shorter than the tag out of the
            // comparison.
            if (out.size() - start >= t.size() &&
                plat::sameText(std::string_view(out).substr(start, t.size()), t)) {
                out[start] = '(';
                break;
            }
        }
    return out;
}

// Gives nil for a negative UID and while there is no game or no faction list, so callers must be
// ready for an element without a faction.
TFaction* FactionOfUID(int32_t uid) {
    if (uid < 0) return nullptr;
    TGameSim* game = GameSim();
    if (!game || !game->Factions) return nullptr;
    return game->Factions->GetFactionByUID(uid, false);
}

// ---------------------------------------------------------------------------
// Creation

TSubUnit::TSubUnit() {
    init();
}

// ModelUID is set in the initialiser list because init() already reads the model, for the number
// of air missions.
TSubUnit::TSubUnit(int32_t uid, int32_t modelUID) : ModelUID(modelUID), UID(uid) {
    init();
}

TSubUnit::~TSubUnit() {
    ForgetFreedSubUnit(*this);
}

// Puts the derived state back to empty. It does not build the abilities: the ways that fill an
// element call BuildAbilities once its fields are known.
void TSubUnit::init() {
    XPLevel_ = -1;
    terrainAbiCache_.clear();
    Abilities.clear();
    AbiParamList.Clear();
    HostedAgents.clear();
    StrategicVar = OffensiveVar = DefensiveVar = 0;
    const TModel* m = GetModel();
    AirMissions = m ? m->AirMissionNb : 0;
}

// The steps depend on each other: model, faction and unit come first because the abilities, the
// maxima, the name and the stocks are worked out from them. Any failure returns nil and the
// half-built element is freed with its pointer.
std::unique_ptr<TSubUnit> TSubUnit::Create(TUnit* unit, const TSubUnitStruc& record) {
    auto su = std::make_unique<TSubUnit>();
    auto fail = [&](const char* text) {
        AddToLog({"TSubUnit.Create", text}, lsError, loPadFirst, MainChannel);
        return std::unique_ptr<TSubUnit>();
    };
    su->UID = MakeGameUID(record.UID, false);
    if (su->UID < 0) return fail("Initialization failure on SubUnit creation, UID data");
    // The model is set directly: the element has no model of its own yet, so
    // the leader conversion rules of SetModelUID do not apply.
    const TModel* model = Models().Find(record.ModelUID);
    if (!model || record.ModelUID < 0 || record.ModelUID >= Models().Count())
        return fail("Initialization failure on SubUnit creation, Model data");
    su->ModelUID = record.ModelUID;
    su->AirMissions = record.AirMissions;
    su->FactionUID = record.FactionUID;
    // The faction is needed below for the generated name and the stores, so a record without one
    // is refused.
    if (su->FactionUID == -1)
        return fail("Initialization failure on SubUnit creation, FactionUID data");
    su->ParentUnitUID = record.ParentUnitUID;
    // Lent for the time of creation, so that look-ups made meanwhile reach this unit directly
    // instead of searching for it by UID.
    su->unitRef_ = unit;
    su->BuildAbilities();
    const int32_t maxHits = su->MaxHits();
    // -1 asks for full hits; any other percentage leaves at least 1. With a maximum of 20, 33
    // percent is 6.6 and gives 7 hits, and 0 percent gives 1.
    su->Hits = record.HitsPct == -1 ? maxHits
                                    : std::max(1, RoundHalfEven(maxHits * record.HitsPct / 100.0));
    const int32_t maxCoh = su->MaxCohesion();
    // For a leader SetCohesion ignores the value passed and stores the maximum, so the record's
    // percentage counts for other elements only.
    su->SetCohesion(record.CohesionPct == -1
                        ? maxCoh
                        : std::max(1, RoundHalfEven(maxCoh * record.CohesionPct / 100.0)));
    // The maxima above may have worked out a level already; it is dropped before the record's
    // experience is set.
    su->XPLevel_ = -1;
    su->SetXP(record.XP);
    // A record either brings its own name or asks for a generated one. The generated name comes
    // from the faction, by the model and the first custom name key of the unit's definition (-1
    // when there is none); without a faction the model's name serves.
    if (record.Name != GenName) {
        su->SetName(record.Name);
    } else {
        TFaction* faction = su->GetFaction();
        int32_t key = -1;
        if (unit)
            if (const TUnitDef* def = unit->GetUnitDef())
                key = def->CustomNames.Keys.Count() > 0 ? def->CustomNames.Keys.Items(0) : -1;
        su->SetName(faction ? faction->GetNewElementName(*model, key) : model->Name);
    }
    // For these three stocks -1 means a full store. Another value is taken as it stands and is not
    // held to the store's size.
    su->Supply = record.Supply == -1 ? su->SupplyStore() : record.Supply;
    su->Ammo = record.Ammo == -1 ? su->AmmoStore() : record.Ammo;
    su->Power = record.Power == -1 ? su->PowerStore() : record.Power;
    su->NoSupplyCount = record.NoSupplyCount;
    su->SeniorityOffset = record.SeniorityOffset;
    su->DeathChanceOffset = record.DeathChanceOffset;
    su->Promotable = record.Promotable;
    if (ScriptedEventsRunning()) su->RandomizeLeader();
    // The loan ends here: from now on GetUnit finds the unit by ParentUnitUID and keeps what it
    // finds.
    su->unitRef_ = nullptr;
    return su;
}

// Gives nil when the block cannot be read. No unit is passed along, so the element looks its unit
// up by UID when first asked.
std::unique_ptr<TSubUnit> TSubUnit::CreateFromBlock(int32_t factionUID, int32_t parentUnitUID,
                                                    const TStringList& lines) {
    auto su = std::make_unique<TSubUnit>();
    const std::vector<std::string_view> views = plat::lineViewsOf(lines);
    if (!su->UnSerializeLines(factionUID, parentUnitUID, views)) return nullptr;
    return su;
}

// ---------------------------------------------------------------------------
// Saved block

bool TSubUnit::Serialize(TStringList* lines) const {
    if (!lines) {
        AddToLog({"SubUnit (UID, Name):", UID, Name, "Uninialized container data"}, lsCritical,
                 loPadFirst, MainChannel);
        return false;
    }
    std::string text;
    plat::TTextWriter out(text);
    SerializeTo(out);
    // The views point into the local text, so each line is copied into the list. Lines already in
    // the list stay, and the block is appended after them.
    for (std::string_view l : plat::splitLineViews(text)) lines->Add(std::string(l));
    return true;
}

void TSubUnit::SerializeTo(plat::TTextWriter& out) const {
    out.Line("{SubUnit}");
    // The cast is needed because savedInts hands out writable pointers, the same ones ApplyBlock
    // stores through; here they serve only for writing the values out.
    out.Ints(savedInts(const_cast<TSubUnit&>(*this)));
    // An empty name is written as a word so that the block keeps its name line.
    out.Line(Name.empty() ? std::string_view("NULL") : std::string_view(Name));
    out.Line("{/SubUnit}");
}

bool TSubUnit::UnSerialize(int32_t factionUID, int32_t parentUnitUID, TStringList* lines) {
    if (!lines) {
        AddToLog({"TSubUnit.UnSerialize", "SubUnit (UID, Name):", UID, Name,
                  "Uninialized container data"},
                 3, loPadFirst, MainChannel);
        return false;
    }
    const std::vector<std::string_view> views = plat::lineViewsOf(*lines);
    return UnSerializeLines(factionUID, parentUnitUID, views);
}

// Two lines are the least that can hold a start and an end tag. The tags are split off first and
// the integers and the name are read from what lies between; whether the tags are the right ones
// is tested by ApplyBlock.
bool TSubUnit::UnSerializeLines(int32_t factionUID, int32_t parentUnitUID, plat::TLineSpan l) {
    const int32_t count = static_cast<int32_t>(l.size());
    if (count < 2) {
        AddToLog(
            {"TSubUnit.UnSerialize", "SubUnit (UID, Name):", UID, Name, "Too few entries", count},
            1, loPadFirst, MainChannel);
        return false;
    }
    TSubUnitBlock block;
    forcestext::TLineCursor lines(l);
    lines.SplitEnds(block.StartLine, block.EndLine);
    block.IntsRead = forcestext::readBlockHead(lines, BlockHead(block), forcestext::noTagEnds);
    return ApplyBlock(factionUID, parentUnitUID, block);
}

forcestext::TBlockHead TSubUnit::BlockHead(TSubUnitBlock& block) {
    // Without a name line the end tag follows the integers and the name
    // stays empty; any other line is the name, "{" included.
    return {block.Ints, std::span<std::string>(&block.Name, 1), {}, {}};
}

// Takes over a block already split into tags, integers and name. Both tags are tested before any
// field is written, so a wrong tag leaves the element as it was. The name is moved out of the
// block, which should not be used for it again.
bool TSubUnit::ApplyBlock(int32_t factionUID, int32_t parentUnitUID, TSubUnitBlock& block,
                          TUnit* unit) {
    int step = 0;
    auto log = [&](TLogValues values, int severity) {
        TLogValues head = {"TSubUnit.UnSerialize", "SubUnit (UID, Name):", UID, Name};
        head.insert(head.end(), values.begin(), values.end());
        AddToLog(head, severity, loPadFirst, MainChannel);
    };
    return Guarded(
        "TSubUnit.UnSerialize", step, false,
        [&] {
            if (plat::trimView(block.StartLine) != "{SubUnit}") {
                log({"Wrong start tag, found:", std::string(block.StartLine),
                     "expected:", "{SubUnit}"},
                    1);
                return false;
            }
            if (plat::trimView(block.EndLine) != "{/SubUnit}") {
                log({"Wrong end tag, found:", std::string(block.EndLine),
                     "expected:", "{/SubUnit}"},
                    1);
                return false;
            }
            step = 20;
            auto fields = savedInts(*this);
            // Only the integers that were read are stored; the other fields keep their values.
            // With three read, UID, ModelUID and Hits are set and XP stays. IntsRead must not
            // exceed the number of pointers in savedInts.
            for (size_t i = 0; i < block.IntsRead; ++i) *fields[i] = block.Ints[i];
            Name = std::move(block.Name);
            MakeGameUID(UID, false);
            FactionUID = factionUID;
            ParentUnitUID = parentUnitUID;
            XPLevel_ = -1;
            unitRef_ = unit;
            // Runs after the integers are stored, since ModelUID chooses the abilities and XP
            // decides their levels. The terrain bonuses cached from earlier abilities go with
            // them.
            BuildAbilities();
            ClearTerrainAbiCache();
            return true;
        },
        2);
}

// ---------------------------------------------------------------------------
// Look-ups

namespace {

// The model of a UID that is not at its own index: a list whose numbering
// failed is searched; model 0 for a UID outside the list.
[[gnu::noinline]] const TModel* modelOutOfPlace(int32_t modelUID) {
    const TModels& models = Models();
    if (modelUID >= 0 && modelUID < models.Count())
        if (const TModel* found = models.Find(modelUID)) return found;
    return models.At(0);
}

}  // namespace

const TModel* TSubUnit::findModel() const {
    // The model at the index of its UID is kept; everything else is left to
    // a call of its own and found again at each ask. Kept, the campaign's
    // hosted turn takes 7.3 % fewer instructions (callgrind): the battles
    // 12.8 %, the phases 10.4 %, the AI 7.4 %.
    const auto& objects = Models().Objects();
    const auto at = static_cast<size_t>(ModelUID);  // a negative UID falls outside
    // The slot must also hold a model whose own UID matches, because a list whose numbering failed
    // can have another model at that index.
    if (at < objects.size()) [[likely]]
        if (const auto* m = static_cast<const TModel*>(objects[at].get()); m && m->UID == ModelUID)
            [[likely]] {
            // The pointer is kept together with the UID it was found for, so that it can be told
            // whether it still belongs to the present ModelUID.
            model_ = m;
            modelFor_ = ModelUID;
            return m;
        }
    return modelOutOfPlace(ModelUID);
}

// A model pointer alone does not prove the UID valid, because findModel falls back on model 0 for
// a UID outside the list. This test looks at the UID itself.
bool TSubUnit::HasValidModel() const {
    return ModelUID >= 0 && ModelUID < Models().Count() && Models().Find(ModelUID) != nullptr;
}

TAssets TSubUnit::GetCost() const {
    const TModel* m = GetModel();
    // A copy is taken, so the faction's modifiers change this answer and not the cost held by the
    // model, which other elements share.
    TAssets cost = m ? m->Cost : TAssets{};
    if (TFaction* f = GetFaction()) f->ApplyModelCostMods(*m, cost);
    return cost;
}

int32_t TSubUnit::GetModelType() const {
    const TModel* m = GetModel();
    return m ? m->Kind : 0;
}

int32_t TSubUnit::GetDomain() const {
    const TModel* m = GetModel();
    return m ? m->Domain : 0;
}

// The stack's faction is tried first because it is at hand, but it counts only when its UID is the
// element's own. Otherwise the game's list is searched by UID.
TFaction* TSubUnit::GetFaction() const {
    if (FactionUID < 0) return nullptr;
    if (TUnit* u = GetUnit())
        if (TGroup* g = u->GetGroup())
            if (TFaction* f = g->GetFaction(); f && f->GetUID() == FactionUID) return f;
    return FactionOfUID(FactionUID);
}

// The unit found is kept in unitRef_ and answered from there until that is reset, while a failed
// search leaves nil and is repeated at the next ask. A parent UID of -1 means no unit, even if a
// pointer is still held.
TUnit* TSubUnit::GetUnit() const {
    if (ParentUnitUID == -1) return nullptr;
    if (unitRef_) return unitRef_;
    // FactionOfUID is used rather than GetFaction, because GetFaction asks for the unit first and
    // the two would call each other without end.
    TFaction* f = FactionOfUID(FactionUID);
    if (!f) return nullptr;
    unitRef_ = f->GetUnitByUID(ParentUnitUID, true);
    return unitRef_;
}

TGroup* TSubUnit::GetGroup() const {
    TUnit* u = GetUnit();
    return u ? u->GetGroup() : nullptr;
}

// -1 stands for an element without a unit.
int32_t TSubUnit::GetUnitStartRegion() const {
    TUnit* u = GetUnit();
    return u ? u->StartSubSpace : -1;
}

// This overload stores the model's name in an unnamed element. From then on the name is written to
// saved blocks and outlives a change of model made without renaming; the const overload below
// answers with a copy and stores nothing.
const std::string& TSubUnit::GetName() {
    if (Name.empty())
        if (const TModel* m = GetModel()) Name = m->Name;
    return Name;
}

std::string TSubUnit::GetName() const {
    if (!Name.empty()) return Name;
    const TModel* m = GetModel();
    return m ? m->Name : std::string();
}

void TSubUnit::SetName(const std::string& name) {
    // The name takes one line of the saved block, so line ends and a leading block tag must not
    // get into it.
    Name = OneLineText(name);
    // Only a unit already held is told; no search is started just to report a new name.
    if (unitRef_) unitRef_->NoteNames();
}

std::string TSubUnit::GetNationTag(bool raw) const {
    const TModel* m = GetModel();
    if (!m) return std::string();
    // A model tagged "CMN" answers with the tag of the element's faction. The raw form, or an
    // element without a faction, keeps "CMN".
    if (m->NationTag == "CMN" && !raw)
        if (TFaction* f = GetFaction()) return f->GetTag();
    return m->NationTag;
}

std::string TSubUnit::GetTitle() const {
    const TModel* m = GetModel();
    if (!m) return std::string();
    // Only a leader promoted at least once has a title by rank; others show the model's own.
    if (!IsLeader() || Promotions <= 0) return m->Title;
    const int32_t rank = GetLeaderRank();
    if (rank <= 0) return "General";
    TFaction* f = GetFaction();
    const TFactionDef* def = f ? f->GetDefinition() : nullptr;
    if (!def) return m->Title;
    // Ranks 1 and 2 have titles of their own and any higher rank shares the third, so rank 5 reads
    // LeaderRank3.
    return rank == 1 ? def->LeaderRank1 : rank == 2 ? def->LeaderRank2 : def->LeaderRank3;
}

std::string TSubUnit::GetSymbolImage() const {
    const TModel* m = GetModel();
    if (!m) return std::string();
    // The unit definition's own symbol and the promoted leader's rank symbol
    // come with the view's picture services; until then the model's image.
    return m->GetImageID();
}

const std::string& TSubUnit::GetAttributes() const {
    static const std::string empty;
    const TModel* m = GetModel();
    return m ? m->Attributes : empty;
}

bool TSubUnit::HasAttribute(const std::string& text) const {
    const TModel* m = GetModel();
    return m && m->HasAttribute(text);
}

// Reads the number behind a named item of the "|" list: with "Foo 2|Bar", Foo gives 2, Bar gives 1
// because it stands without a number, and a name not in the list gives 0. Names match without
// regard to case, and the first match decides.
int32_t TSubUnit::GetAttributeValue(std::string_view name) const {
    const std::string& attributes = GetAttributes();
    std::string_view rest = attributes;
    while (!rest.empty()) {
        const size_t bar = rest.find('|');
        std::string_view item = rest.substr(0, bar);
        rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        const size_t blank = item.find(' ');
        const std::string_view itemName = item.substr(0, blank);
        if (!plat::sameText(itemName, name)) continue;
        if (blank == std::string_view::npos) return 1;
        const std::string value = plat::trim(std::string(item.substr(blank + 1)));
        if (value.empty()) return 1;
        return StrToIntSafe(value, true, 0);
    }
    return 0;
}

bool TSubUnit::MatchesAttribute(const std::string& list) const {
    const std::string wanted = plat::trim(list);
    // An empty wish matches any element, even one without attributes, so this is tested before the
    // attributes are looked at.
    if (wanted.empty()) return true;
    const std::string& attributes = GetAttributes();
    if (attributes.empty()) return false;
    // A short cut for a single wanted word that opens the attributes. A wanted list with "|"
    // normally falls through to the item by item comparison below.
    if (plat::sameText(firstWord(attributes), wanted)) return true;
    for (std::string_view item : SplitFieldsEach(attributes, '|')) {
        const std::string_view a = firstWord(item);
        // Without this an empty item among the attributes would match an empty item in the wanted
        // list.
        if (a.empty()) continue;
        // One common item is enough: attributes "A 2|B" match the list "B|C" through B, and
        // numbers behind the names are ignored.
        for (std::string_view other : SplitFieldsEach(list, '|'))
            if (plat::sameText(a, firstWord(other))) return true;
    }
    return false;
}

// The two attributes add up, and one without a number counts as 1: "*Winterized*|*WeatherResist1*
// 2" gives 3. The tropic and desert values work the same way.
int32_t TSubUnit::GetWinterResist() const {
    return GetAttributeValue("*Winterized*") + GetAttributeValue("*WeatherResist1*");
}
int32_t TSubUnit::GetTropicResist() const {
    return GetAttributeValue("*Tropicalized*") + GetAttributeValue("*WeatherResist2*");
}
int32_t TSubUnit::GetDesertResist() const {
    return GetAttributeValue("*DesertTrained*") + GetAttributeValue("*WeatherResist3*");
}

// ---------------------------------------------------------------------------
// Abilities

void TSubUnit::BuildAbilities() {
    // The old holders are destroyed here, so pointers to them obtained from GetAbilities must not
    // be used after a rebuild. The counters start again at 0 as well.
    Abilities.clear();
    AbiParamList.Clear();
    const TModel* m = GetModel();
    if (!m) return;
    Abilities.reserve(m->Abilities.size());
    for (const auto& entry : m->Abilities) {
        // Entries without a definition are left out, so code that walks Abilities may use
        // Definition without testing it.
        if (!entry || !entry->Definition) continue;
        auto holder = std::make_unique<TAbiSubU>();
        holder->AbilityUID = entry->AbilityUID;
        holder->Definition = entry->Definition;
        holder->ModelAbility = entry.get();
        holder->Name = entry->Definition->Name;
        holder->Level = entry->Level;
        holder->MaxUse = entry->MaxUse;
        holder->ProgRate = entry->ProgRate;
        holder->Counter = 0;
        // Worked out last, from the level, the use limit and the rate just copied. These are
        // starting values without the outside-home term; GetAbilities renews them when the ability
        // is asked for.
        holder->EffectiveLevel = GetAbiLevel(*holder);
        holder->EffectiveMaxUse = GetAbiUses(*holder);
        Abilities.push_back(std::move(holder));
    }
    for (const auto& holder : Abilities) {
        // Abilities of kind 21 contribute their parameters to one common list, each up to its
        // first -1: parameters 4, 7, -1 add 4 and 7.
        if (holder->Definition->Kind != 21) continue;
        for (int32_t p = 0; p < AbiParamCount; ++p) {
            const int32_t v = holder->Definition->Params[static_cast<size_t>(p)];
            if (v == -1) break;
            AbiParamList.Add(v);
        }
    }
}

// The level grows by one for every ProgRate experience levels: level 2 with a rate of 3 at
// experience level 7 gives 2 + 7 / 3 = 4. A rate of 0 means no growth and must be caught before
// the division.
int32_t TSubUnit::GetAbiLevel(const TAbiSubU& holder) const {
    if (holder.ProgRate == 0) return holder.Level;
    return SaturatingAdd(holder.Level, GetXPLevel() / holder.ProgRate);
}

// Grows like the level, except that a limit of 0 stays 0 whatever the experience: a limit of 1
// with a rate of 2 at experience level 5 gives 3.
int32_t TSubUnit::GetAbiUses(const TAbiSubU& holder) const {
    if (holder.ProgRate == 0 || holder.MaxUse == 0) return holder.MaxUse;
    return SaturatingAdd(holder.MaxUse, GetXPLevel() / holder.ProgRate);
}

// Lists the holders that match and apply now. Although const, it writes the effective level and
// uses into the holders, so a later ask can change the values seen through pointers handed out
// earlier. The pointers stay owned by the element.
void TSubUnit::GetAbilities(int32_t kind, int32_t appliance, bool clear,
                            std::vector<TAbiSubU*>& list) const {
    // Without clear the matches are appended, which lets a caller gather several kinds or elements
    // in one list.
    if (clear) list.clear();
    if (Abilities.empty()) return;
    // Asked for any appliance, each ability takes the outside-home term as
    // it would asked for its own. Where the element stands is looked up
    // only once an ability matches: most asks find none.
    const bool any = appliance == AbiAnyAppliance;
    // Three states: -1 not looked up yet, 0 no outside-home term, 1 outside home. Kind 4 and
    // appliances from 2 upward do not take the term, so for them the answer is settled at 0 from
    // the start.
    int32_t away = kind != 4 && (any || appliance < 2) ? -1 : 0;
    const TUnit* unit = GetUnit();
    for (const auto& holder : Abilities) {
        const TAbiDef* def = holder->Definition;
        if (def->Kind != kind || (!any && def->Appliance != appliance)) continue;
        if (away < 0) away = IsOutsideHome() ? 1 : 0;
        // Tested again for each ability, because an ask for any appliance can mix those that take
        // the term with those that do not.
        const bool outside = away == 1 && def->Appliance < 2;
        holder->EffectiveLevel =
            GetAbiLevel(*holder) + (outside ? Settings().areaOutsideHomeAbi : 0);
        holder->EffectiveMaxUse = GetAbiUses(*holder);
        // The outside-home term can use up a level: level 1 with a setting of -1 gives 0, and the
        // ability is not listed.
        if (holder->EffectiveLevel <= 0) continue;
        const int32_t effectivity = def->Params[AbiEffectivityParam];
        // An effectivity of 1 works only while the unit's activation is 1, and -1 only while it is
        // 0; other values do not depend on it. An element without a unit skips both tests.
        if (unit && effectivity == 1 && unit->GetActivation() != 1) continue;
        if (unit && effectivity == -1 && unit->GetActivation() != 0) continue;
        list.push_back(holder.get());
    }
}

// Equal levels keep the first: of 2, 3 and 3 the second is chosen. The working list is a shared
// scratch list, but the holder returned is the element's own.
TAbiSubU* TSubUnit::GetBestAbility(int32_t kind, int32_t appliance) const {
    if (Abilities.empty()) return nullptr;
    std::vector<TAbiSubU*>& list = AbilityScratch(TAbilityScratchSite::SubUnitBestAbility);
    GetAbilities(kind, appliance, true, list);
    TAbiSubU* best = nullptr;
    for (TAbiSubU* h : list)
        if (!best || h->EffectiveLevel > best->EffectiveLevel) best = h;
    return best;
}

TAbiSubU* TSubUnit::GetAbiForList(int32_t kind, int32_t value) const {
    // Kinds 2 and 3 count only while the element stands in a stack that has ability 1.
    if (kind == 2 || kind == 3) {
        TGroup* g = GetGroup();
        if (!g || !g->HasAbility(1)) return nullptr;
    }
    // The list is tested against the best ability of the kind alone, unlike the terrain bonus
    // below, which picks the best among those that match.
    TAbiSubU* best = GetBestAbility(kind, 1);
    if (best && best->Definition->MatchesListParam0(value)) return best;
    return nullptr;
}

int32_t TSubUnit::GetTerrainAbiBonus(int32_t terrain) const {
    // Most elements have no ability at all: they need no room for a cache.
    if (Abilities.empty()) return 0;
    // One slot for each terrain, marked as not worked out. The bonus rests on effective levels,
    // which follow experience, place and activation, so ClearTerrainAbiCache has to be called when
    // one of these changes.
    if (terrainAbiCache_.empty())
        terrainAbiCache_.assign(static_cast<size_t>(std::max(0, TerrainDefs().Count())),
                                TerrainAbiStale);
    // A terrain outside the list has no slot: its bonus is worked out at each ask and not kept.
    const bool cached = terrain >= 0 && terrain < static_cast<int32_t>(terrainAbiCache_.size());
    if (cached && terrainAbiCache_[static_cast<size_t>(terrain)] != TerrainAbiStale)
        return terrainAbiCache_[static_cast<size_t>(terrain)];
    int32_t bonus = 0;
    std::vector<TAbiSubU*>& list = AbilityScratch(TAbilityScratchSite::SubUnitTerrainBonus);
    GetAbilities(0, 1, true, list);
    const TAbiSubU* best = nullptr;
    for (const TAbiSubU* h : list)
        if (h->Definition->MatchesListParam0(terrain) &&
            (!best || h->EffectiveLevel > best->EffectiveLevel))
            best = h;
    // Level 1 gives the parameter as it stands and each further level adds 5: a parameter of 10 at
    // level 3 gives 10 + 2 * 5 = 20.
    if (best) bonus = best->Definition->Params[0] + (best->EffectiveLevel - 1) * 5;
    if (cached) terrainAbiCache_[static_cast<size_t>(terrain)] = bonus;
    return bonus;
}

void TSubUnit::ClearTerrainAbiCache() {
    // Sized again at its next use.
    terrainAbiCache_.clear();
}

// An agent is held once; false tells that it was there already. This is why RemoveHostedAgent may
// stop after erasing one entry.
bool TSubUnit::AddHostedAgent(int32_t agentUID) {
    if (std::find(HostedAgents.begin(), HostedAgents.end(), agentUID) != HostedAgents.end())
        return false;
    HostedAgents.push_back(agentUID);
    return true;
}

bool TSubUnit::RemoveHostedAgent(int32_t agentUID) {
    auto it = std::find(HostedAgents.begin(), HostedAgents.end(), agentUID);
    if (it == HostedAgents.end()) return false;
    HostedAgents.erase(it);
    return true;
}

// The hosted UIDs are looked up among the agents of the element's own faction, and those not found
// or not active are passed over. With equal priorities the agent hosted first stays on top.
TAIAgent* TSubUnit::GetTopActiveAgent() const {
    const TFaction* faction = GetFaction();
    if (!faction) return nullptr;
    TAIAgent* top = nullptr;
    for (int32_t uid : HostedAgents) {
        TAIAgent* a = faction->AIGuide.Agents.FindByUID(uid);
        if (a && a->State == TAIAgent::asActive && (!top || a->Priority > top->Priority)) top = a;
    }
    return top;
}

bool TSubUnit::HostsActiveAgent() const {
    return GetTopActiveAgent() != nullptr;
}

// ---------------------------------------------------------------------------
// Hits and cohesion

void TSubUnit::SetHits(int32_t value) {
    // Limited below only: a value above the maximum is stored as it is. Unlike the percentage
    // setters this can leave 0 hits.
    Hits = std::max(0, value);
}

// The product is taken in 64 bits so that large hits cannot overflow, and the division cuts off: 2
// of 3 hits are 66 percent. Without a maximum, any hits at all count as 100.
int32_t TSubUnit::GetHitsPercent() const {
    const int32_t maxHits = MaxHits();
    if (maxHits <= 0) return Hits > 0 ? 100 : 0;
    return Clamp(static_cast<int32_t>(static_cast<int64_t>(Hits) * 100 / maxHits), 0, 100);
}

void TSubUnit::SetHitsPercent(int32_t percent) {
    // At least 1 hit remains even at 0 percent, and more than 100 percent is not held to the
    // maximum.
    Hits = std::max(1, RoundHalfEven(percent * static_cast<double>(MaxHits()) / 100.0));
}

void TSubUnit::AddHitsPercent(int32_t percent) {
    const int32_t maxHits = MaxHits();
    const int32_t gained = RoundHalfEven(percent * static_cast<double>(maxHits) / 100.0);
    // A negative percentage takes hits away but cannot take the last one: 5 hits of 20 with -50
    // percent would be -5 and become 1. A gain stops at the maximum.
    Hits = std::max(1, std::min(maxHits, SaturatingAdd(Hits, gained)));
}

int32_t TSubUnit::GetCohesion() const {
    return GetCohesion(nullptr);
}

// A caller walking a stack passes its faction to save a look-up for each element; it is used only
// when the element belongs to it.
int32_t TSubUnit::GetCohesion(const TFaction* stackFaction) const {
    // The faction's battle modifier (its guard committed or broken) lifts
    // or lowers what the rules read; the stored value never holds it.
    const TFaction* f = stackFaction && FactionUID >= 0 && stackFaction->GetUID() == FactionUID
                            ? stackFaction
                            : GetFaction();
    const int32_t mod = f ? f->BattleCohesionMod : 0;
    // A lowering modifier stops at 0: a stored 10 with -15 reads as 0, while the stored value
    // stays 10.
    return std::max<int32_t>(0, SaturatingAdd(Cohesion, mod));
}

void TSubUnit::SetCohesion(int32_t value) {
    // A leader stands at its maximum, so whatever value is passed is ignored.
    if (IsLeader()) {
        const int32_t m = MaxCohesion();
        if (Cohesion != m) StoreCohesion(m);
        return;
    }
    StoreCohesion(std::max(0, value));
}

// The same rule for callers that already hold the stack's facts, so a leader's maximum is worked
// out from them.
void TSubUnit::SetCohesion(int32_t value, const TStackCohesionFacts& facts) {
    if (IsLeader()) {
        const int32_t m = MaxCohesion(facts);
        if (Cohesion != m) StoreCohesion(m);
        return;
    }
    StoreCohesion(std::max(0, value));
}

void TSubUnit::StoreCohesion(int32_t value) {
    // No limit is applied here: a caller has to bound the value first.
    Cohesion.value_ = value;
}

// With atStart the answer compares the cohesion and the maximum of the start. That maximum is
// noted at the first such ask, 0 meaning not noted yet, so a later change of the maximum does not
// move it: 40 of 50 at the start stays 80 percent.
int32_t TSubUnit::GetCohesionPercent(bool atStart, const TStackCohesionFacts* facts) {
    if (!Settings().rulCohesion || IsLoneLeader()) return 100;
    int32_t maximum = facts ? MaxCohesion(*facts) : MaxCohesion();
    if (atStart && MaxCohesionAtStart == 0) MaxCohesionAtStart = maximum;
    if (atStart) maximum = MaxCohesionAtStart;
    const int32_t c = atStart ? CohesionAtStart : GetCohesion();
    if (maximum <= 0) return 100;
    // The current cohesion includes the battle modifier and may exceed the maximum; 55 of 50 still
    // reads as 100.
    return Clamp(static_cast<int32_t>(static_cast<int64_t>(c) * 100 / maximum), 0, 100);
}

void TSubUnit::SetCohesionPercent(int32_t percent) {
    if (!Settings().rulCohesion) return;
    SetCohesion(RoundHalfEven(percent * static_cast<double>(MaxCohesion()) / 100.0));
    // A percentage of 0, or one that rounds to 0, still leaves a cohesion of 1.
    if (Cohesion < 1) StoreCohesion(1);
}

void TSubUnit::AddCohesionPercent(int32_t percent) {
    if (!Settings().rulCohesion) return;
    const int32_t maximum = MaxCohesion();
    const int32_t gained = RoundHalfEven(percent * static_cast<double>(maximum) / 100.0);
    // Works on the stored cohesion, so the battle modifier is not built into it. With a maximum of
    // 40 and 38 stored, 10 percent adds 4, and 42 is cut to 40.
    StoreCohesion(Clamp(SaturatingAdd(Cohesion, gained), 1, maximum));
}

// ---------------------------------------------------------------------------
// Model mirrors

bool TSubUnit::IsSupport() const {
    const TModel* m = GetModel();
    return m && m->IsSupport;
}
int32_t TSubUnit::GetWeight() const {
    const TModel* m = GetModel();
    return m ? m->Weight : 0;
}
bool TSubUnit::IsLandLeader() const {
    const TModel* m = GetModel();
    return m && m->LandLeader;
}
bool TSubUnit::IsNavalLeader() const {
    const TModel* m = GetModel();
    return m && m->NavalLeader;
}
int32_t TSubUnit::GetFamily() const {
    const TModel* m = GetModel();
    return m ? m->Family : FamilyNone;
}
int32_t TSubUnit::GetSubType() const {
    const TModel* m = GetModel();
    return m ? m->SubType : 0;
}
int32_t TSubUnit::GetMoveType() const {
    const TModel* m = GetModel();
    return m ? m->MoveType : 2;
}
int32_t TSubUnit::GetMoveRatio() const {
    const TModel* m = GetModel();
    return m ? m->MoveRatio : 0;
}
int32_t TSubUnit::GetCombatDeathChance() const {
    const TModel* m = GetModel();
    return m ? m->CombatDeathChance : 0;
}
// A negative value in the model counts as 0, so a loss cannot turn into a gain; the attrition
// below is treated alike.
int32_t TSubUnit::GetBaseCohLoss() const {
    const TModel* m = GetModel();
    return m ? std::max(0, m->BaseCohLoss) : 0;
}
int32_t TSubUnit::GetBaseAttrition() const {
    const TModel* m = GetModel();
    return m ? std::max(0, m->BaseAttrition) : 0;
}

// ---------------------------------------------------------------------------
// Model changes

bool TSubUnit::SetModelUID(int32_t model) {
    // Only the UID changes here. ChangeModelType tests the new UID before calling and renews the
    // abilities and cached values afterwards, so other callers have to see to both themselves.
    if (model == ModelUID) return true;
    const TModel* current = GetModel();
    const TModel* next = Models().Find(model);
    const bool currentLeader = current && current->IsLeader();
    const bool nextLeader = next && next->IsLeader();
    if (currentLeader && !nextLeader) {
        AddToLog({"TSubUnit.SetModelUID",
                  "Conversion of a leader into a non leader is for now prohibited. If this is not "
                  "an error, contact the Team to lift the restriction.",
                  ModelUID, model},
                 lsWarning, loPadFirst, MainChannel);
        return false;
    }
    // An element still at model 0 is exempt and may become a leader.
    if (ModelUID != 0 && !currentLeader && nextLeader) {
        AddToLog({"TSubUnit.SetModelUID",
                  "Conversion of a non leader into a leader is for now prohibited. If this is not "
                  "an error, contact the Team to lift the restriction.",
                  ModelUID, model},
                 lsWarning, loPadFirst, MainChannel);
        return false;
    }
    ModelUID = model;
    return true;
}

// The full change of model: the UID is tested, then the leader rules of SetModelUID, and a refusal
// by either leaves the element as it was. Hits, cohesion and stocks are not adjusted to the new
// model.
bool TSubUnit::ChangeModelType(int32_t model, bool rename) {
    if (model < 0 || model >= Models().Count() || !Models().Find(model)) {
        AddToLog({"TSubUnit.ChangeModelType", "Erroneous model type when altering SubUnit", UID,
                  Name, "parameter:", model},
                 lsWarning, loPadFirst, MainChannel);
        return false;
    }
    if (!SetModelUID(model)) return false;
    if (rename)
        if (const TModel* m = GetModel()) SetName(m->Name);
    BuildAbilities();
    // The cached bonuses came from the old model's abilities.
    ClearTerrainAbiCache();
    XPLevel_ = -1;
    return true;
}

// ---------------------------------------------------------------------------
// Stocks

int32_t TSubUnit::SupplyStore() const {
    const TModel* m = GetModel();
    if (!m) return 0;
    if (!GetFaction()) return std::max(0, m->SupplyStore);
    int32_t v = m->SupplyStore;
    if (IsGHQLeader() && Settings().supGHQLeaderGenBonus > 0) v += Settings().supGHQLeaderGenBonus;
    return std::max(0, timesFm(v, 75));
}

int32_t TSubUnit::AmmoStore() const {
    const TModel* m = GetModel();
    if (!m) return 0;
    if (!GetFaction()) return std::max(0, m->AmmoStore);
    int32_t v = m->AmmoStore;
    if (IsGHQLeader() && Settings().supGHQLeaderAmmoBonus > 0)
        v += Settings().supGHQLeaderAmmoBonus;
    return std::max(0, timesFm(v, 76));
}

int32_t TSubUnit::PowerStore() const {
    const TModel* m = GetModel();
    if (!m) return 0;
    if (!GetFaction()) return std::max(0, m->PowerStore);
    int32_t v = m->PowerStore;
    if (IsGHQLeader() && Settings().supGHQLeaderPowerBonus > 0)
        v += Settings().supGHQLeaderPowerBonus;
    return std::max(0, timesFm(v, 77));
}

// ---------------------------------------------------------------------------
// TSubUnits

int32_t TSubUnits::Add(std::unique_ptr<TSubUnit> element) {
    // The list owns the element from here on; the index returned is its place for Get and Put.
    items_.push_back(std::move(element));
    return Count() - 1;
}

// Nil can mean an index out of range or an empty place. The pointer is only lent and ends with the
// element.
TSubUnit* TSubUnits::Get(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<size_t>(index)].get();
}

// The element that stood there is destroyed, so pointers to it end here. With an index out of
// range the list stays as it is and the element passed in is destroyed on return, since it was
// taken by value.
void TSubUnits::Put(int32_t index, std::unique_ptr<TSubUnit> element) {
    if (index < 0 || index >= Count()) return;
    items_[static_cast<size_t>(index)] = std::move(element);
}

// An empty list gives 0, and empty places are passed over.
int32_t TSubUnits::GetMaxLongRange() const {
    int32_t best = 0;
    for (const auto& e : items_)
        if (e) best = std::max(best, e->Range(RangeLong));
    return best;
}
