/*
 * Grows research items, turns them to and from text, and hands a mastered item's effects to its
 * faction. An item holds no definition: it looks one up by UID in the game database at each use,
 * and finds its faction through Owner, so both can be absent and are checked. The list owns the
 * items, and a pointer it gave out dies with Remove, Clear or the next UnSerialize. Loading splits
 * the text on "&" and each piece on "|", and it restores the fields alone: ApplyEffects has to be
 * called separately.
 */
#include "factionmods/UResearch.h"

#include <algorithm>
#include <stdexcept>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "gamedb/UFactionMods.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UResearchDef.h"
#include "gamedb/UScriptService.h"
#include "settings/USettings.h"

bool TResearch::Enabled() {
    return Settings().Verbosity_Tech;
}

void TResearch::Log(const TLogValues& values) {
    if (Enabled()) AddToLog(values, lsInfo, loNone, HostChannel);
}

// ---------------------------------------------------------------------------
// Items

TResearchItem::TResearchItem(TResearchList* list) : Owner(list) {
    UID = -1;
    Kind = -1;
    Name = "RI";
}

void TResearchItem::SetProgress(int32_t value) {
    DiscoveryPerc = std::clamp(value, 0, 100);
}

// The sum goes through SaturatingAdd before the clamp: a plain int sum of 90 and 2147483647 would
// overflow before the clamp could bring it down to 100.
void TResearchItem::AddProgress(int32_t delta) {
    DiscoveryPerc = std::clamp(SaturatingAdd(DiscoveryPerc, delta), 0, 100);
}

void TResearchItem::SetProgressBounded(int32_t value) {
    const TResearchDef* def = GetDefinition();
    // Without a definition the bounds fall back to the full 0 to 100.
    const int32_t maxPerc = def ? def->MaxPerc : 100;
    const int32_t minPerc = def ? def->MinPerc : 0;
    // With MaxPerc 80, an item at 60 given 95 stops at 80, while one already at 85 keeps its 85. A
    // value below the current one is taken too: 60 given 30 becomes 30.
    if (DiscoveryPerc < maxPerc) DiscoveryPerc = std::min(value, maxPerc);
    DiscoveryPerc = std::min(std::max(DiscoveryPerc, minPerc), 100);
    DiscoveryPerc = std::max(DiscoveryPerc, 0);
}

TResearchDef* TResearchItem::GetDefinition() const {
    const TResearchDefs* defs = ResearchDefsOrNull();
    return defs ? defs->GetByUID(UID) : nullptr;
}

TFaction* TResearchItem::GetFaction() const {
    return Owner ? Owner->Faction : nullptr;
}

TGameSim* TResearchItem::GetGameSim(bool quiet) const {
    TGameSim* game = Owner ? Owner->GetGameSim(true) : nullptr;
    if (!game && !quiet)
        AddToLog({"TResearchItem.GetGameSim", "GameSim not found!"}, lsError, loPadFirst,
                 MainChannel);
    return game;
}

std::string TResearchItem::GetFacModDescription() const {
    std::string out;
    const TResearchDef* def = GetDefinition();
    const TFactionMods* mods = GameDB().FactionMods.get();
    if (!def || !mods) return out;
    // The texts are joined with nothing between them, and a UID without a modifier set adds
    // nothing.
    for (int32_t uid : def->FacModAdd)
        if (const TFactionMod* m = mods->At(uid)) out += m->GetDescription();
    return out;
}

void TResearchItem::ApplyEffects(bool runScript) {
    // The step number goes into the error line, so 10 there points at the modifiers and 20 at the
    // script event.
    int step = 10;
    try {
        TFaction* faction = GetFaction();
        const TResearchDef* def = GetDefinition();
        if (!faction || !def) return;
        if (!def->FacModAdd.empty() || !def->FacModRem.empty()) {
            faction->FM_UpdateFromResearchItem(*this);
            // The rebuild comes before the script event, so the script finds the faction with its
            // modifiers already recalculated. If the script then throws, the modifier change
            // stays.
            faction->RecalcFactionModifiers();
        }
        step = 20;
        if (runScript && !def->Triggers.empty()) {
            TDefScriptRun run;
            run.Caller = "TResearchItem.ApplyEffects";
            run.Game = faction->Game;
            run.Faction = faction;
            run.ScriptFile = def->TemplateFile;
            run.EventName = def->Triggers;
            run.ReportName = Name;
            TriggerDefScript(run);
        }
    } catch (const std::exception& e) {
        AddToLog({"TResearchItem.ApplyEffects", "Exception caught:", e.what(), "DebugStep:", step},
                 lsError, loPadFirst, MainChannel);
    }
}

std::string TResearchItem::Serialize() {
    if (Name.empty()) Name = "RI";
    // The record's own separators cannot stand in a name.
    std::replace(Name.begin(), Name.end(), '&', '_');
    std::replace(Name.begin(), Name.end(), '|', '_');
    // Item 7 of kind 2 gives "7|2|Steel|100|3|9|0|PH1|PH2|PH3|PH4". The four fixed fields at the
    // end bring the separators to the ten that UnSerialize insists on, so a field added here has
    // to be matched there.
    return std::to_string(UID) + "|" + std::to_string(Kind) + "|" + Name + "|" +
           std::to_string(DiscoveryPerc) + "|" + std::to_string(TurnKnown) + "|" +
           std::to_string(TurnMastered) + "|" + (ActiveBoost ? "1" : "0") + "|PH1|PH2|PH3|PH4";
}

bool TResearchItem::UnSerialize(const std::string& line) {
    const std::vector<std::string_view> f = SplitFieldsEach(line, '|');
    // A last empty field is dropped by the split: count the separators.
    if (std::count(line.begin(), line.end(), '|') != 10 || f.size() < 7) return false;
    // A field that is no number reads as 0 and does not fail the record. By then the shape has
    // been checked, so a refused line has changed no field.
    auto num = [](std::string_view t) {
        int32_t v = 0;
        return StrToIntChecked(t, v, 0) ? v : 0;
    };
    UID = num(f[0]);
    Kind = num(f[1]);
    Name = std::string(f[2]);
    DiscoveryPerc = std::clamp(num(f[3]), 0, 100);
    TurnKnown = num(f[4]);
    TurnMastered = num(f[5]);
    ActiveBoost = num(f[6]) == 1;
    return true;
}

// ---------------------------------------------------------------------------
// The list

TResearchItem* TResearchList::AddNew() {
    // The new item still has UID -1, so the caller has to fill it in. Its address holds while the
    // list grows, because the vector moves the owning pointers and not the items.
    items_.push_back(std::make_unique<TResearchItem>(this));
    return items_.back().get();
}

void TResearchList::Add(std::unique_ptr<TResearchItem> item) {
    if (!item) return;
    item->Owner = this;
    items_.push_back(std::move(item));
}

TResearchItem* TResearchList::Get(int32_t index) const {
    if (index >= 0 && index < Count()) return items_[static_cast<size_t>(index)].get();
    // An empty list answers null without an error line.
    if (items_.empty()) return nullptr;
    AddToLog(
        {"TResearchList.Get", "Research Index out of range (Index/MaxIndex):", index, Count() - 1},
        lsError, loPadFirst, MainChannel);
    return nullptr;
}

// Gives the first match. UnSerialize refuses a second item of one UID, but AddNew and Add don't
// check for one.
TResearchItem* TResearchList::GetByUID(int32_t uid) const {
    for (const auto& item : items_)
        if (item->UID == uid) return item.get();
    return nullptr;
}

bool TResearchList::IsMastered(int32_t uid) const {
    const TResearchItem* item = GetByUID(uid);
    return item && item->IsMastered();
}

// Compares addresses, not UIDs, so null or an item of another list removes nothing. The caller's
// pointer is dangling afterwards.
void TResearchList::Remove(const TResearchItem* item) {
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [item](const auto& p) { return p.get() == item; }),
                 items_.end());
}

void TResearchList::Clear() {
    items_.clear();
}

TGameSim* TResearchList::GetGameSim(bool quiet) const {
    TGameSim* game = Faction ? Faction->Game : nullptr;
    if (!game && !quiet)
        AddToLog({"TResearchList.GetGameSim", "GameSim not found!"}, lsError, loPadFirst,
                 MainChannel);
    return game;
}

std::string TResearchList::Serialize() {
    std::string out;
    for (const auto& item : items_) out += item->Serialize() + "&";
    return out;
}

bool TResearchList::UnSerialize(const std::string& text) {
    Clear();
    bool all = true;
    for (std::string_view field : SplitFieldsEach(text, '&')) {
        auto item = std::make_unique<TResearchItem>(this);
        const std::string line(field);
        // One bad item costs only itself: the faction keeps the rest of
        // its research.
        if (!item->UnSerialize(line)) {
            AddToLog({"TResearchList.UnSerialize",
                      "Unable to unserialize the Research item, string: ", line},
                     lsError, loPadFirst, MainChannel);
            all = false;
            continue;
        }
        if (GetByUID(item->UID)) {
            AddToLog({"TResearchList.UnSerialize", "Research item read twice, left out:", line},
                     lsError, loPadFirst, MainChannel);
            all = false;
            continue;
        }
        // A finished item has nothing left to boost, so a saved flag is dropped. This has to
        // follow the read, which sets the percentage that IsMastered tests.
        if (item->IsMastered()) item->ActiveBoost = false;
        items_.push_back(std::move(item));
    }
    return all;
}
