/*
 * Keeps one faction's integers, texts, asset stocks, tax rates and groups, and the list that owns
 * the factions and finds them by UID, tag, name or kind. Names, colours and pictures come from the
 * faction's override texts or, failing that, from its definition, looked up again at each call.
 * SetInt tells the owning list when the UID or the definition UID changes, so that its indexes
 * follow. A faction owns its groups, while regions, common records, window lists and the map
 * selection hold plain pointers to them: AdoptGroup enters a group in the region lists, and
 * KillGroup drops the outside pointers before the group is freed.
 */
#include "factions/UFaction.h"

#include <algorithm>

#include "factionmods/UDiplomacy.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UModel.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// InitObjects sizes facModRow_ and facModScoped_ by this, so the rows they can be asked for run
// from 0 to 268.
constexpr int32_t FacModRows = 269;
constexpr int32_t FacModColumns = 201;

// A definition with every default, for a faction whose definition UID
// names none.
const TFactionDef& noDefinition() {
    // Built at the first call and kept for the whole run, so references into it, such as the one
    // GetTag returns, do not dangle.
    static const TFactionDef def;
    return def;
}

// Lets the getters below read a field without a null test: a faction whose definition is not found
// answers with the default values.
const TFactionDef& definitionOf(const TFaction& f) {
    const TFactionDef* d = f.GetDefinition();
    return d ? *d : noDefinition();
}

// The text is a list separated by '|', and the callers count its fields from 1. A field without
// any '$' gets one in front before the lookup: NAME is looked up as $NAME, while $NAME is passed
// as it stands.
std::string localizedField(const std::string& text, int32_t field) {
    std::string key = ExtractField(text, field, '|', true);
    if (key.find('$') == std::string::npos) key = "$" + key;
    return Localize(key);
}

}  // namespace

// ---------------------------------------------------------------------------
// TFactionAtt

int32_t TFactionAtt::GetValueByCode(int32_t code) const {
    if (code == 120) return Kind;
    // The codes are the attribute's number times ten: 10 reads Attribs[0] and 110 reads
    // Attribs[10]. A code between the tens, such as 35, or one beyond 120 falls through to -1.
    if (code >= 10 && code <= 110 && code % 10 == 0)
        return Attribs[static_cast<size_t>(code / 10 - 1)];
    return -1;
}

// Takes the plain number from 1 to 11, not the code in tens of GetValueByCode: what is written
// with k 3 is read back with code 30. Other numbers are ignored, so the kind cannot be set here.
void TFactionAtt::SetAttribute(int32_t k, int32_t value) {
    if (k >= 1 && k <= 11) Attribs[static_cast<size_t>(k - 1)] = value;
}

// Eleven attributes, the kind and the closing mark make 13 fields. UnSerialize demands exactly
// that count, so a field added here must be counted there too.
std::string TFactionAtt::Serialize() const {
    std::string out;
    for (int32_t v : Attribs) out += std::to_string(v) + "|";
    return out + std::to_string(Kind) + "|PH1";
}

bool TFactionAtt::UnSerialize(const std::string& text) {
    // An empty text is no error: it succeeds and leaves the present values as they are.
    if (text.empty()) return true;
    if (CountFields(text, '|') != 13) {
        // Attributes come from saved games: an error, never critical.
        AddToLog({"TFactionAtt.UnSerialize", "String items do not match the required number."},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    const std::vector<std::string_view> f = SplitFieldsEach(text, '|');
    auto field = [&f](size_t i) { return StrToIntSafe(std::string(f[i]), true, 0); };
    // The fields are written only after the count has been checked, so a refused text changes
    // nothing. The thirteenth field, the closing mark, is counted but not read.
    for (size_t i = 0; i < 11; ++i) Attribs[i] = field(i);
    Kind = field(11);
    return true;
}

// ---------------------------------------------------------------------------
// TFaction: creation

TFaction::TFaction(TFactions* owner)
    : PathFinder(12.0f / 220.0f, 3000, true), Owner(owner), Game(owner ? owner->Owner : nullptr) {
    // Both lists are given this faction's address, so the object must stay where it was built; the
    // two factories below make it on the heap. They also call InitObjects, which the constructor
    // does not.
    DiploOutgoing = std::make_unique<TDiploObjectList>(nullptr, this, false);
    DiploIncoming = std::make_unique<TDiploObjectList>(nullptr, this, false);
}

TFaction::~TFaction() = default;

// Brings a new faction to its starting state: no definition, no name, no kept colours and no
// modifier row assigned. The slots are written directly, without SetInt's notice to the owner, as
// neither factory has the faction in the list yet.
void TFaction::InitObjects() {
    ints_[fiDefUID] = -1;
    texts_[ftName].clear();
    Events.FactionUID = ints_[fiUID];
    ints_[fiAutoRaise] = 0;
    ints_[fiBlockadePerc] = 0;
    LossCause = 6;
    for (TColorCache& c : colorCache_) c = TColorCache();
    facMods_.clear();
    facModRow_.assign(static_cast<size_t>(FacModRows), -1);
    facModScoped_.assign(static_cast<size_t>(FacModRows), false);
}

std::unique_ptr<TFaction> TFaction::CreateForLoad(TFactions* owner, int32_t uid) {
    auto f = std::make_unique<TFaction>(owner);
    // The UID is set before InitObjects, which copies it into the events; in the other order the
    // events would carry the earlier value.
    f->ints_[fiUID] = MakeGameUID(uid, false);
    f->InitObjects();
    return f;
}

// Returns null when the definition UID names no definition or when the new UID is negative; a
// missing name is only logged. The new faction is not in the owner's list: that takes a call of
// TFactions::Add.
std::unique_ptr<TFaction> TFaction::Create(TFactions* owner, int32_t definitionUID) {
    auto f = std::make_unique<TFaction>(owner);
    f->InitObjects();
    // Definitions are numbered from 0 without gaps: the index is the UID.
    const TFactionDef* def = FactionDefs().At(definitionUID);
    if (!def) {
        AddToLog({"TFaction.Create", "Initialization failure on faction creation, DefType data",
                  definitionUID},
                 lsError, loPadFirst, MainChannel);
        return nullptr;
    }
    f->SetKind(def->Kind);
    f->ints_[fiKind] = def->Kind;
    f->ints_[fiDefUID] = definitionUID;
    f->texts_[ftName] = def->Text;
    // The events made from now on carry the faction's own UID.
    f->ints_[fiUID] = MakeGameUID(-2, false);
    // InitObjects copied the UID before this one existed, and the direct write above bypasses
    // SetInt, which would have refreshed the copy.
    f->Events.FactionUID = f->ints_[fiUID];
    if (f->GetName() == "InvalidString") {
        AddToLog({"TFaction.Create", "Incomplete initialization on faction creation, no name"},
                 lsWarning, loPadFirst, MainChannel);
    } else if (f->ints_[fiUID] < 0) {
        AddToLog({"TFaction.Create", "Initialization failure on faction creation, UID data"},
                 lsError, loPadFirst, MainChannel);
        return nullptr;
    }
    return f;
}

void TFaction::ResetPrecalcData(bool withHistory) {
    int step = 0;
    GuardedVoid(
        "TFaction.ResetPrecalcData", step,
        [&] {
            step = 5;
            // The order-of-battle pass computes the power values too: a
            // second pass would give the same values.
            if (withHistory) CalcPowerAndOOBHistory();
            step = 10;
            CommandsCalculated = false;
            // The pool getters read 0 as not computed, so their next call adds up the cities and
            // harbours again.
            railPoolCache_ = 0;
            transportPoolCache_ = 0;
            RailUsableRegions.clear();
            ControlledVP = HeldObjectives = -1;
            step = 15;
            CalcTransportUsage();
            StoreCohesionSnapshot();
            step = 20;
            // The naval-pool regions of the map come with the map; the list
            // is emptied here so that no region of a former map stays.
            if (Settings().rulEconomyMode == 2) NavalPoolRegions.Clear();
        },
        2);
}

// ---------------------------------------------------------------------------
// Integers and texts

int32_t TFaction::GetInt(int32_t index) const {
    // An index out of range reads as 0, so the caller cannot tell it from a slot that holds 0.
    return index >= 0 && index < FactionIntCount ? ints_[static_cast<size_t>(index)] : 0;
}

// The way to change a faction that is already listed: a direct write to the UID or definition slot
// would leave the events and the owner's indexes on the old value. Writing the value already there
// returns early and spares the index work.
void TFaction::SetInt(int32_t index, int32_t value) {
    if (index < 0 || index >= FactionIntCount) return;
    int32_t& slot = ints_[static_cast<size_t>(index)];
    if (slot == value) return;
    slot = value;
    if (index == fiUID) Events.FactionUID = value;
    // The definition UID counts as a key as well, because the tag the list indexes is read from
    // the definition.
    if ((index == fiUID || index == fiDefUID) && Owner) Owner->KeysChanged(this);
}

const std::string& TFaction::GetText(int32_t index) const {
    // The result is a reference, so an index out of range needs an empty text that outlives the
    // call.
    static const std::string empty;
    return index >= 0 && index < FactionTextCount ? texts_[static_cast<size_t>(index)] : empty;
}

void TFaction::SetText(int32_t index, const std::string& text) {
    if (index >= 0 && index < FactionTextCount) texts_[static_cast<size_t>(index)] = text;
    // What was decoded from the former text no longer holds.
    if (index == ftExploration) ExploredDecoded = false;
    // The kept lists of these texts follow a text set whole.
    if (index == ftActorList) ActorList.UnSerialize(text, false);
    if (index == ftActorPool) ActorPool.UnSerialize(text, false);
    if (index == ftPrisoners) Prisoners.Unserialize(text);
}

const TFactionDef* TFaction::GetDefinition() const {
    return FactionDefs().At(ints_[fiDefUID]);
}

// ---------------------------------------------------------------------------
// Names and colours

std::string TFaction::overrideName(int32_t textIndex, int32_t field,
                                   const std::string& fallback) const {
    // An override text of 10 characters or fewer counts as none, and the definition's name is
    // returned. A longer one is used even where the wanted field is empty. The localized field is
    // kept together with the whole text it came from, so a changed override is noticed by
    // comparison and needs no reset call.
    const std::string& ov = texts_[static_cast<size_t>(textIndex)];
    if (ov.size() <= 10) return fallback;
    // Display names take slots 0 to 5, force names 6 to 20.
    TNameCache& c =
        nameCache_[static_cast<size_t>((textIndex == ftNameOverride ? 0 : 6) + field - 1)];
    if (c.Set && c.Source == ov) return c.Value;
    c.Value = localizedField(ov, field);
    c.Source = ov;
    c.Set = true;
    return c.Value;
}

uint32_t TFaction::overrideColor(int32_t field, uint32_t fallback) const {
    const std::string& ov = texts_[ftColorOverride];
    if (ov.size() <= 10) return fallback;
    TColorCache& c = colorCache_[static_cast<size_t>(field - 1)];
    // The top byte of the colour doubles as the mark of a filled slot. A colour parsed with a top
    // byte of 0 is therefore never answered from the cache but parsed again at each call.
    if ((c.Value >> 24) != 0 && c.Source == ov) return c.Value;
    c.Value = ParseColor(localizedField(ov, field));
    c.Source = ov;
    return c.Value;
}

std::string TFaction::GetName() const {
    return overrideName(ftNameOverride, 1, definitionOf(*this).Name);
}
std::string TFaction::GetShortName() const {
    return overrideName(ftNameOverride, 2, definitionOf(*this).ShortName);
}
std::string TFaction::GetAdjectiveM() const {
    return overrideName(ftNameOverride, 4, definitionOf(*this).AdjectiveM);
}
std::string TFaction::GetAdjectiveF() const {
    return overrideName(ftNameOverride, 5, definitionOf(*this).AdjectiveF);
}
std::string TFaction::GetPopName() const {
    return overrideName(ftNameOverride, 6, definitionOf(*this).PopName);
}
std::string TFaction::GetHQStackName() const {
    return overrideName(ftForceOverride, 1, definitionOf(*this).HQStackName);
}
std::string TFaction::GetForceName() const {
    return overrideName(ftForceOverride, 2, definitionOf(*this).ForceName);
}
std::string TFaction::GetDetachName() const {
    return overrideName(ftForceOverride, 3, definitionOf(*this).DetachName);
}
std::string TFaction::GetFleetName() const {
    return overrideName(ftForceOverride, 4, definitionOf(*this).FleetName);
}
std::string TFaction::GetLeaderFleetName() const {
    return overrideName(ftForceOverride, 5, definitionOf(*this).LeaderFleetName);
}
std::string TFaction::GetLeader3ForceName() const {
    return overrideName(ftForceOverride, 6, definitionOf(*this).Leader3Force);
}
std::string TFaction::GetLeader2ForceName() const {
    return overrideName(ftForceOverride, 7, definitionOf(*this).Leader2Force);
}
std::string TFaction::GetLeader1ForceName() const {
    return overrideName(ftForceOverride, 8, definitionOf(*this).Leader1Force);
}
std::string TFaction::GetLeader3ColoForceName() const {
    return overrideName(ftForceOverride, 9, definitionOf(*this).Leader3ColoForce);
}
std::string TFaction::GetLeader2ColoForceName() const {
    return overrideName(ftForceOverride, 10, definitionOf(*this).Leader2ColoForce);
}
std::string TFaction::GetLeader1ColoForceName() const {
    return overrideName(ftForceOverride, 11, definitionOf(*this).Leader1ColoForce);
}
std::string TFaction::GetColoName() const {
    return overrideName(ftForceOverride, 12, definitionOf(*this).ColoName);
}
std::string TFaction::GetGarrisonPrefix() const {
    // The adjective is fetched with its override applied, so an override can bring in an adjective
    // the definition lacks; the short name stands in only when the result is empty.
    const std::string adjective = GetAdjectiveM();
    return adjective.empty() ? GetShortName() : adjective;
}
std::string TFaction::GetLargeCombiName() const {
    return overrideName(ftForceOverride, 15, definitionOf(*this).LargeCombiName);
}

uint32_t TFaction::GetColor() const {
    return overrideColor(1, definitionOf(*this).Color);
}
uint32_t TFaction::GetSecondaryColor() const {
    return overrideColor(2, definitionOf(*this).SecondaryColor);
}
uint32_t TFaction::GetMinimapColor() const {
    return overrideColor(3, definitionOf(*this).MinimapColor);
}

// ---------------------------------------------------------------------------
// Tags, pictures and definition values

const std::string& TFaction::GetTag() const {
    return definitionOf(*this).FactionTag;
}
std::string TFaction::GetFileID() const {
    return definitionOf(*this).FactionFileID;
}
const std::string& TFaction::GetNativeTag() const {
    return definitionOf(*this).NativeTag;
}
std::string TFaction::GetCoopTag() const {
    return definitionOf(*this).CoopTag;
}
std::string TFaction::GetDisplayTag() const {
    const std::string& ov = texts_[ftDisplayTag];
    // Only an override of exactly three characters is taken; a shorter or longer one is passed
    // over for the definition's tag. The automatic picture names are built on this answer, so an
    // override changes the pictures too.
    return ov.size() == 3 ? ov : definitionOf(*this).DisplayTag;
}

std::string TFaction::autoImage(const char* prefix, const std::string& fallback) const {
    // With the setting on, the prefix and the display tag make the name: Signature_ and the tag
    // ABC give Signature_ABC. The definition's own picture name is then not used, even if it is
    // filled in.
    return Settings().inoFactionAutocalcImgName ? prefix + GetDisplayTag() : fallback;
}

std::string TFaction::GetMiniFlagImage() const {
    if (!Settings().inoFactionAutocalcImgName) return definitionOf(*this).GetMiniFlagImage();
    // The larger flag is considered only under automatic naming, since the line above has already
    // returned otherwise. It reuses the banner picture, so no separate MiniFlag_ name is formed.
    if (Settings().inoUseLargerMiniFlag) return GetBottomLeftBannerImage();
    return "MiniFlag_" + GetDisplayTag();
}
std::string TFaction::GetFactionPickImage() const {
    return autoImage("FactionPick_", definitionOf(*this).FactionPickFlag);
}
std::string TFaction::GetFactionPickHLImage() const {
    return autoImage("FactionPickHL_", definitionOf(*this).FactionPickFlagHL);
}
std::string TFaction::GetBattleLeftFlagImage() const {
    return autoImage("Battle_LeftFlag_", definitionOf(*this).LeftFlagImg);
}
std::string TFaction::GetBattleRightFlagImage() const {
    return autoImage("Battle_RightFlag_", definitionOf(*this).RightFlagImg);
}
std::string TFaction::GetSignatureImage() const {
    return autoImage("Signature_", definitionOf(*this).LedgerSigImg);
}
std::string TFaction::GetSignatureSmallImage() const {
    return autoImage("SignatureSmall_", definitionOf(*this).LedgerSigImgSmall);
}
std::string TFaction::GetEventBackImage() const {
    return autoImage("EventBack_", definitionOf(*this).EventBackImg);
}
std::string TFaction::GetInspectorImage() const {
    return autoImage("InspectorImg_", definitionOf(*this).InspectorBmp);
}
std::string TFaction::GetTopLeftBannerImage() const {
    return autoImage("TopLeft_banner_", definitionOf(*this).InterfElt1);
}
std::string TFaction::GetBottomLeftBannerImage() const {
    return autoImage("BottomLeft_Banner_", definitionOf(*this).InterfElt2);
}
std::string TFaction::GetArmyBulletImage() const {
    return autoImage("ArmyBullet_", definitionOf(*this).ArmyBullet);
}
std::string TFaction::GetCounterImage() const {
    // Built from the display tag whatever the setting says, as the definition is not consulted for
    // a counter picture here.
    return "Counter_" + GetDisplayTag();
}
std::string TFaction::GetLeftFlagImage() const {
    // Reads the definition even under automatic naming, unlike GetBattleLeftFlagImage, which uses
    // this same field only as its fallback.
    return definitionOf(*this).LeftFlagImg;
}
std::string TFaction::GetRightFlagImage() const {
    return definitionOf(*this).RightFlagImg;
}

int32_t TFaction::GetGroupNumbering() const {
    return definitionOf(*this).GroupNumbering;
}
int32_t TFaction::GetUnitNumbering() const {
    return definitionOf(*this).UnitNumbering;
}
std::string TFaction::GetCSFlagImage() const {
    return definitionOf(*this).CSFlagImg;
}
int32_t TFaction::GetCSFlagNb() const {
    return definitionOf(*this).CSFlagNb;
}
std::string TFaction::GetLedgerImage() const {
    return definitionOf(*this).LedgerImage;
}
uint32_t TFaction::GetTooltipColor() const {
    return definitionOf(*this).TooltipColor;
}
std::string TFaction::GetCursor() const {
    return definitionOf(*this).Cursor;
}
const TListCoo* TFaction::GetBlockadeCoo() const {
    // Never null: without a definition it points into the shared default one. The list belongs to
    // the definition, not to the faction.
    return &definitionOf(*this).BlockadeCoo;
}
int32_t TFaction::GetMaxCapitalNb() const {
    return definitionOf(*this).MaxCapitalNb;
}
int32_t TFaction::GetForeignEntryKind() const {
    return definitionOf(*this).ForeignEntryKind;
}
int32_t TFaction::GetWarWeariness() const {
    return definitionOf(*this).WarWeariness;
}
std::string TFaction::GetCapitalSymbol() const {
    return definitionOf(*this).CapitalSymbol;
}
int32_t TFaction::GetRecoverRate() const {
    return definitionOf(*this).RecoverRate;
}

int32_t TFaction::GetNationResilience() const {
    const TFactionDef& d = definitionOf(*this);
    // Levels 2, 3 and 4 each have a resilience of their own in the definition; level 0, which is a
    // human player, level 1 and any other value take the plain one.
    switch (GetAILevel()) {
        case 2:
            return d.NationResilienceAIN;
        case 3:
            return d.NationResilienceAIH;
        case 4:
            return d.NationResilienceAIVH;
        default:
            return d.NationResilience;
    }
}

bool TFaction::IsHumanOrMajor() const {
    return GetAILevel() == 0 || definitionOf(*this).IsMajor;
}

int32_t TFaction::GetGHQCount(const std::string& name) const {
    return definitionOf(*this).CountGHQ(name);
}

bool TFaction::GetGHQ(int32_t index, std::string& first, std::string& second, std::string& third,
                      int32_t& value) const {
    return definitionOf(*this).GetGHQ(index, first, second, third, value);
}

int32_t TFaction::FindGHQ(const std::string& name) const {
    return definitionOf(*this).FindGHQ(name);
}

int32_t TFaction::GetMaxEntrenchLevel() const {
    // The modifier is added to the faction's own figure, and the sum stops at the integer limits
    // instead of wrapping round.
    return SaturatingAdd(FM_GetFacModValue(14, -1), ints_[fiMaxEntrench]);
}

int32_t TFaction::GetFacStyle() const {
    // A slot still at 0 reads as style 1, so callers do not meet a style below 1.
    return std::max(1, ints_[fiFacStyle]);
}

// ---------------------------------------------------------------------------
// Asset stocks

int32_t TFaction::GetAssetStock(int32_t assetField) const {
    // Fields 23 to 26 lie in four consecutive integer slots and not in the resource list: field 25
    // is slot fiExtraAsset1 + 2. The other fields are kept under their merchandise number, and one
    // that has no merchandise reads as 0.
    if (assetField >= 23 && assetField <= 26)
        return ints_[static_cast<size_t>(fiExtraAsset1 + assetField - 23)];
    const int32_t merc = AssetMercOfField(assetField);
    return merc < 0 ? 0 : ResourceStock.GetValue(merc);
}

// Stores the value whole, without adding to the old one. Fields 23 to 26 take any value, even a
// negative one, while a field without merchandise is ignored in silence.
void TFaction::SetAssetStock(int32_t assetField, int32_t value) {
    if (assetField >= 23 && assetField <= 26) {
        ints_[static_cast<size_t>(fiExtraAsset1 + assetField - 23)] = value;
        return;
    }
    const int32_t merc = AssetMercOfField(assetField);
    if (merc < 0) return;
    // The floor is applied before the comparison and the store below, so a request for -120 is
    // kept as -90.
    if (assetField == 8) value = std::max(value, -90);
    // Inflation, VP and foreign entry keep a stock below 1; the others drop
    // out of the list.
    const bool keepLow = assetField == 8 || assetField == 11 || assetField == 22;
    const int32_t index = ResourceStock.IndexOfKey(merc);
    // Writing 0 to field 3 deletes its entry, while writing 0 to field 8 stores the 0. Code that
    // walks the list thus meets no emptied stock of the ordinary kind from this method.
    if (!keepLow && value < 1) {
        if (index >= 0) ResourceStock.Delete(index);
        return;
    }
    if (index >= 0 && ResourceStock.Values.Items(index) == value) return;
    ResourceStock.SetValue(merc, value, false, false);
}

int32_t TFaction::GetDiplomats() const {
    const int32_t stock = GetAssetStock(9);
    // The floor of 10 applies to the answer only. AddAssets works on GetAssetStock(9), so the
    // extra diplomats are not written into the real stock.
    if (Settings().FullDebug && Settings().sysPlentifulDiplomats) return std::max(stock, 10);
    return stock;
}

// The advanced economy's pools, once a turn (0: not computed): the levels
// of the cities of regions with a transport level above 2 for the rail,
// those of every harbour for the river and sea transport, each scaled by
// its faction modifier.
int32_t TFaction::GetRailPool() {
    // Below economy mode 2 the pool is an ordinary stock; from mode 2 on it is derived from the
    // regions. The kept figure stays until ResetPrecalcData clears it, so a city that changes
    // level in between does not show. A pool that comes out as 0 is counted afresh at each call.
    if (Settings().rulEconomyMode < 2) return GetAssetStock(18);
    if (railPoolCache_ == 0) railPoolCache_ = poolOfLevels(true);
    return railPoolCache_;
}

int32_t TFaction::GetTransportPool() {
    if (Settings().rulEconomyMode < 2) return GetAssetStock(19);
    if (transportPoolCache_ == 0) transportPoolCache_ = poolOfLevels(false);
    return transportPoolCache_;
}

int32_t TFaction::poolOfLevels(bool rail) const {
    // Summed in 64 bits, so that many levels cannot overflow before the result is brought back
    // into range at the end.
    int64_t sum = 0;
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        const TRegion* region = Regions.Get(i);
        if (!region) continue;
        if (rail) {
            const TRegionCmn* common = region->GetCommon();
            const TStructure* city = region->GetCity();
            if (common && city && common->TransportLvl > 2) sum += city->Level;
        } else if (const TStructure* harbour = region->GetHarbor()) {
            sum += harbour->Level;
        }
    }
    // The modifier is a percentage on top of 100. Levels of 25 with a modifier of 10 give 25 * 110
    // / 100 = 27.5, rounded to 28; with -10 they give 22.5, rounded to the even 22. A modifier
    // below -100 would make the factor negative and is held at 0.
    const int32_t factor = std::max(0, SaturatingAdd(FM_GetFacModValue(rail ? 222 : 223, -1), 100));
    return Saturate32(RoundHalfEven(static_cast<double>(sum) * factor / 100.0));
}

int32_t TFaction::GetForeignEntry() {
    // A pending value above 0 replaces the stock the first time anyone asks, and is then cleared
    // so that it counts once. It goes straight to the stock, past the limits of SetForeignEntry.
    // GetAssetStock(22) alone does not apply it, so readers should come through here.
    if (ints_[fiPendingForeignEntry] > 0) {
        SetAssetStock(22, ints_[fiPendingForeignEntry]);
        ints_[fiPendingForeignEntry] = 0;
    }
    return GetAssetStock(22);
}

void TFaction::SetForeignEntry(int32_t value) {
    // -9999 is a command and not a value: it sets the stock to 0 whatever the limits are.
    if (value == -9999) {
        SetAssetStock(22, 0);
        return;
    }
    const int32_t low = GetForeignEntryMin(), high = GetForeignEntryMax();
    const int32_t stock = GetAssetStock(22);
    // A stock that has reached either limit is locked. With limits of 0 and 100, a stock of 100
    // stays there when 60 is asked for, while a stock of 40 asked to become 130 goes to 100 and is
    // locked from then on.
    if (stock <= low || stock >= high) return;
    SetAssetStock(22, Clamp(value, low, high));
}

// Not a pure read: GetForeignEntry may move a pending value into the stock, and the pools may be
// computed. Slots 15, 16, 17 and 20 are not written and keep what the caller's record held.
void TFaction::GetAssets(TAssets& record) {
    for (int32_t slot : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 18, 21})
        record[slot] = GetAssetStock(slot);
    // These lines must follow the loop: they replace the raw stocks of slots 9 and 18 with the
    // figures the getters answer, which can differ under the debug settings or the advanced
    // economy.
    record[9] = GetDiplomats();
    record[18] = GetRailPool();
    record[19] = GetTransportPool();
    record[22] = GetForeignEntry();
    for (int32_t slot = 23; slot <= 26; ++slot) record[slot] = GetAssetStock(slot);
}

// Costs are given as positive amounts. The margin must remain only for money and capital: a stock
// of 100 less a cost of 80 leaves 20, which fails a margin of 30. Slots 8, 11 and 22, the ones
// SetAssetStock lets stay below 1, are not tested, so a cost placed there does not refuse the
// change.
bool TFaction::CanChangeAssets(TAssets& cost, int32_t margin) {
    // Widened to 64 bits, since a large negative cost taken from a large stock would overflow 32.
    auto left = [](int32_t stock, int32_t amount) { return static_cast<int64_t>(stock) - amount; };
    if (left(GetMoney(), cost[0]) < margin || left(GetCapital(), cost[1]) < margin) return false;
    for (int32_t slot : {2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 14, 21})
        if (left(slot == 9 ? GetDiplomats() : GetAssetStock(slot), cost[slot]) < 0) return false;
    if (left(GetRailPool(), cost[18]) < 0 || left(GetTransportPool(), cost[19]) < 0) return false;
    for (int32_t slot = 23; slot <= 26; ++slot)
        if (left(GetAssetStock(slot), cost[slot]) < 0) return false;
    return true;
}

// Adds the record as signed amounts, so a payment must be passed as negative, the opposite sign
// from CanChangeAssets. Nothing is checked here for being affordable.
void TFaction::AddAssets(const TAssets& record) {
    TAssets r = record;
    auto add = [this, &r](int32_t slot) {
        // SetAssetStock applies its own rule to the sum: for a stock it does not keep low, 5 and
        // -8 leave no entry at all rather than -3.
        SetAssetStock(slot, SaturatingAdd(GetAssetStock(slot), r[slot]));
    };
    for (int32_t slot : {0, 1, 2, 3, 4, 5, 6, 7}) add(slot);
    // Slot 8 gathers in the pending inflation and leaves the stock alone. The floor holds for the
    // running sum: -70 pending and -40 more give -90, not -110.
    PendingInflation = std::max(SaturatingAdd(PendingInflation, r[8]), -90);
    if (GetInflation() < -90) SetInflation(-90);
    for (int32_t slot : {9, 10, 11, 12, 13, 14, 18, 19, 21, 23, 24, 25, 26}) add(slot);
    // Goes through the setter to respect its limits and its lock. GetForeignEntry, called first,
    // brings in a pending value, so the amount is added to the up-to-date figure.
    SetForeignEntry(SaturatingAdd(GetForeignEntry(), r[22]));
}

// ---------------------------------------------------------------------------
// Tax rates

int32_t TFaction::GetMaxTaxLevel(int32_t code) const {
    // Indexed by the tax code, and not in numeric order: code 1 reads modifier 190 and code 4
    // reads 187. The range test below must stay in step with the six entries.
    static constexpr int32_t modifiers[] = {186, 190, 188, 189, 187, 191};
    if (code < 0 || code > 5) return 0;
    if (code == taxIncome && !IsAtTotalWar()) return 0;
    return std::max(0, FM_GetFacModValue(modifiers[code], -1));
}

// Not a pure read: a tax with no stored rate starts at a third of its maximum, and that rate is
// stored. A maximum of 50 gives 16, which later calls return even if the maximum changes.
int32_t TFaction::GetTaxLevel(int32_t code) {
    // Outside total war the income tax reads as 0, but a rate stored earlier is left in the list
    // and counts again once total war returns.
    if (code == taxIncome && !IsAtTotalWar()) return 0;
    int32_t rate = 0;
    if (TaxRates.TryGetValue(code, rate, 0)) return rate;
    rate = GetMaxTaxLevel(code) / 3;
    // A third that comes to 0, as with a maximum of 2, is not stored, so a maximum raised later
    // can still give the tax its starting rate.
    if (rate > 0) TaxRates.Add(code, rate);
    return rate;
}

void TFaction::SetTaxLevel(int32_t code, int32_t rate) {
    // The rate is stored as given; keeping it within GetMaxTaxLevel is up to the caller.
    const int32_t index = TaxRates.IndexOfKey(code);
    if (index >= 0)
        TaxRates.Values.Put(index, rate);
    else if (rate > 0)
        TaxRates.Add(code, rate);
}

// ---------------------------------------------------------------------------
// Groups

TGroup* TFaction::GetGroup(int32_t index) const {
    if (index < 0 || index >= GroupCount()) return nullptr;
    return groups_[static_cast<size_t>(index)].get();
}

bool TFaction::HasGroup(const TGroup* group) const {
    // Compares addresses and reads nothing from the group asked about, so a pointer that may be
    // out of date can be tested.
    return std::any_of(groups_.begin(), groups_.end(),
                       [group](const std::unique_ptr<TGroup>& g) { return g.get() == group; });
}

TGroup* TFaction::CreateGroup(int32_t regionUID, int32_t uid, const std::string& name,
                              int32_t posture, int32_t kindHint) {
    TGroupStruc record;
    InitGroupStruc(record);
    record.UID = uid;
    // A faction without a game falls back on the main map's space. Start and end are given the
    // same space and region, so the group begins at rest.
    record.StartGameSpace = record.EndGameSpace = Game ? Game->MainGameSpace : MainMapGameSpace();
    record.StartSubSpace = regionUID;
    record.EndSubSpace = regionUID;
    record.FactionUID = GetUID();
    record.Posture = posture;
    record.Name = name;
    TPoolScope pools(Pools());
    std::unique_ptr<TGroup> group = TGroup::Create(record, kindHint, this);
    if (!group) return nullptr;
    // The group belongs to the faction from here on; the caller gets a borrowed pointer that holds
    // until KillGroup frees it.
    return AdoptGroup(std::move(group));
}

TGroup* TFaction::AdoptGroup(std::unique_ptr<TGroup> group) {
    if (!group) return nullptr;
    group->SetFaction(this);
    TGroup* raw = group.get();
    groups_.push_back(std::move(group));
    // Before the first lookup there is no index to maintain: GetGroupByUID builds it from the
    // whole list when it is first needed.
    if (groupUIDsBuilt_) {
        // The newest position is the largest: it goes after the UID's
        // earlier entries.
        const std::pair<int32_t, int32_t> entry{raw->UID, GroupCount() - 1};
        // The lookup is a binary search, so the order must hold. With (7,0) and (9,1) present, a
        // new group of UID 7 at position 2 goes between them as (7,2).
        groupUIDs_.insert(std::upper_bound(groupUIDs_.begin(), groupUIDs_.end(), entry), entry);
    }
    InvalidateGHQTable();
    for (int32_t u = 0; u < raw->Count(); ++u) NoteUnitNames(*raw->Get(u));
    const int32_t regionUID = raw->StartSubSpace;
    if (TRegion* record = Regions.Fetch(regionUID, true)) record->AttachGroup(raw, false);
    // The region's common record lists it at once, whether or not its
    // update has run.
    if (Owner && Owner->RegionCmns && regionUID >= 0 && regionUID < Owner->RegionCmns->Count())
        if (TRegionCmn* common = Owner->RegionCmns->Get(regionUID))
            if (common->Groups.IndexOf(raw) < 0) common->Groups.Add(raw);
    return raw;
}

void TFaction::buildGroupUIDs() const {
    // Each entry pairs a UID with the group's position in groups_. Sorting on both puts groups
    // that share a UID in list order, which the lookup relies on.
    groupUIDs_.clear();
    groupUIDs_.reserve(groups_.size());
    for (size_t i = 0; i < groups_.size(); ++i)
        groupUIDs_.emplace_back(groups_[i]->UID, static_cast<int32_t>(i));
    std::sort(groupUIDs_.begin(), groupUIDs_.end());
    groupUIDsBuilt_ = true;
}

TGroup* TFaction::GetGroupByUID(int32_t uid, bool quiet) const {
    if (!groupUIDsBuilt_) buildGroupUIDs();
    // INT32_MIN is below every position, so the search stops at the first entry of the UID. Of two
    // groups with the same UID, the one earlier in the list is answered, as a scan from the front
    // would do.
    const auto it = std::lower_bound(groupUIDs_.begin(), groupUIDs_.end(),
                                     std::pair<int32_t, int32_t>{uid, INT32_MIN});
    if (it != groupUIDs_.end() && it->first == uid)
        return groups_[static_cast<size_t>(it->second)].get();
    if (!quiet)
        AddToLog({"TFaction.GetGroupByUID", "The group of UID", uid, "was not found"}, lsError,
                 loPadFirst, MainChannel);
    return nullptr;
}

TUnit* TFaction::GetUnitByUID(int32_t uid, bool quiet) const {
    // Each group is asked quietly, since a miss in one group is normal; only a miss in all of them
    // may be logged.
    for (const auto& g : groups_)
        if (TUnit* u = g->GetUnitByUID(uid, true)) return u;
    if (!quiet)
        AddToLog({"TFaction.GetUnitByUID", "The unit of UID", uid, "was not found"}, lsError,
                 loPadFirst, MainChannel);
    return nullptr;
}

TSubUnit* TFaction::GetSubUnitByUID(int32_t uid) const {
    // Walks every unit of every group and logs nothing on a miss, so the caller must test for
    // null.
    for (const auto& g : groups_)
        for (int32_t u = 0; u < g->Count(); ++u)
            if (TSubUnit* e = g->Get(u)->GetByUID(uid, true)) return e;
    return nullptr;
}

int32_t TFaction::GetRulersImperialism() const {
    return Rulers.GetImperialism();
}

// Frees the group and sets the caller's pointer to null; on false both are left as they were. With
// checkEmpty a group that still has units is refused, without it the units go along with the
// group. Other copies of the pointer held by the caller are invalid after a success.
bool TFaction::KillGroup(TGroup*& group, bool checkEmpty) {
    if (!group) return false;
    if (checkEmpty && group->Count() > 0) {
        AddToLog({"TFaction.KillGroup", "Group is not empty (UID/Name/Count)", group->UID,
                  group->GetName(), group->Count()},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    auto it = std::find_if(groups_.begin(), groups_.end(),
                           [group](const std::unique_ptr<TGroup>& g) { return g.get() == group; });
    // A group that is not in this faction's list is turned away before any link has been touched.
    if (it == groups_.end()) return false;
    // The group stands in the record of its region; should it stand in
    // another, no region may keep it once it is freed.
    TGroup* g = group;
    TRegion* home = Regions.Fetch(g->StartSubSpace, false);
    if (home && home->Groups.IndexOf(g) >= 0) {
        home->DetachGroup(g, false);
    } else {
        for (int32_t i = 0; i < Regions.Count(); ++i) {
            TRegion* r = Regions.Get(i);
            if (r->Groups.IndexOf(g) < 0) continue;
            r->DetachGroup(g, false);
            // This refreshes the common record of a region other than the group's own;
            // forgetGroupLinks below clears only the common record of StartSubSpace.
            if (Owner && Owner->RegionCmns) Owner->RegionCmns->Update(r->UID, 4);
        }
    }
    // The names and links must be dropped while the group and its units still exist, hence before
    // the erase.
    for (int32_t u = 0; u < g->Count(); ++u) ForgetUnitNames(*g->Get(u));
    forgetGroupLinks(*g);
    // Taken now, because the erase frees the group and invalidates the iterator.
    const std::pair<int32_t, int32_t> entry{g->UID, static_cast<int32_t>(it - groups_.begin())};
    groups_.erase(it);
    if (groupUIDsBuilt_) {
        // The group's own entry goes; the later groups move up one place,
        // which keeps the order of the entries of each UID.
        const int32_t position = entry.second;
        std::erase(groupUIDs_, entry);
        // The index holds positions, so it must follow the shift in groups_: when position 1 of
        // four is removed, the entries for 2 and 3 become 1 and 2. Without this a lookup would
        // answer the neighbouring group or run past the end.
        for (auto& entry : groupUIDs_)
            if (entry.second > position) --entry.second;
    }
    ++groupsRemoved_;
    group = nullptr;
    return true;
}

// Every link to the group that outlives this call is dropped here: the
// other groups' transport and command links, the region's common list, the
// force windows' lists and the map selection.
void TFaction::forgetGroupLinks(const TGroup& gone) {
    InvalidateGHQTable();
    // Runs over all groups of this faction, as a group elsewhere in the list may name the dying
    // one in its transport or command links.
    for (const auto& other : groups_) other->ForgetGroup(gone);
    if (Owner && Owner->RegionCmns) {
        const int32_t region = gone.StartSubSpace;
        if (region >= 0 && region < Owner->RegionCmns->Count())
            if (TRegionCmn* common = Owner->RegionCmns->Get(region)) common->Groups.Remove(&gone);
    }
    std::erase(GroupList, &gone);
    // By address: an entry is never read, as a listed unit may be gone.
    for (int32_t i = 0; i < gone.Count(); ++i) std::erase(UnitList, gone.Get(i));
    if (TGameSim* game = GameSim(); game && game->SelGroup == &gone) game->SelGroup = nullptr;
}

void TFaction::ReportLosses() {
    // Goes from the last loss to the first, then empties the list so that a second call does not
    // report the same losses again.
    for (int32_t i = Losses.Count() - 1; i >= 0; --i) Events.MakeLossEvents(*Losses.Get(i));
    Losses.Clear();
}

// ---------------------------------------------------------------------------
// Relations and power, as far as they exist

bool FactionsAreFriends(const TFaction& a, const TFaction& b) {
    // A faction is not its own friend here, whatever IsFriend would answer. The relation is asked
    // of the first faction only, so the order of the arguments matters if the two sides differ.
    return &a != &b && a.IsFriend(&b);
}
bool FactionsAreEnemies(const TFaction& a, const TFaction& b) {
    return a.IsEnemy(&b);
}
bool FactionsAreNeutral(const TFaction& a, const TFaction& b) {
    // Neutral is what remains when the other two tests fail, so it cannot overlap with friend or
    // enemy for the same ordered pair.
    return !FactionsAreFriends(a, b) && !FactionsAreEnemies(a, b);
}

int32_t FactionPower(const TFaction& faction, int32_t powerKind) {
    const auto& p = faction.PowerValues;
    // The kind is not the index into PowerValues: kind 0 reads entry 2, kind 1 entry 3 and kind 2
    // the naval entry 1. An unknown kind gives 0, which FindStrongests takes as no power.
    switch (powerKind) {
        case -1:
            return SaturatingAdd(p[0], p[1]);  // land and air, naval
        case 0:
            return p[2];
        case 1:
            return p[3];
        case 2:
            return p[1];
        default:
            return 0;
    }
}

// ---------------------------------------------------------------------------
// TFactions

TFactions::~TFactions() {
    Clear();
}

TFaction* TFactions::Get(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<size_t>(index)].get();
}

int32_t TFactions::IndexOf(const TFaction* faction) const {
    // The faction is used only as a key and is not read; one that is not in the list, null
    // included, gives -1.
    auto it = positions_.find(faction);
    return it == positions_.end() ? -1 : it->second;
}

TFaction* TFactions::Add(std::unique_ptr<TFaction> faction) {
    if (!faction) return nullptr;
    faction->Owner = this;
    if (!faction->Game) faction->Game = Owner;
    TFaction* raw = faction.get();
    // The position must be recorded before the indexing, which sorts its buckets by position, and
    // before items_ grows, so that Count() is still the new faction's index.
    positions_[raw] = Count();
    items_.push_back(std::move(faction));
    indexFaction(raw);
    return raw;
}

void TFactions::Clear() {
    // The lists and indexes hold plain pointers, so they are emptied first and items_, which owns
    // the factions, last. With positions_ already empty, KeysChanged would ignore a faction that
    // is being destroyed.
    Majors.clear();
    Minors.clear();
    Unorganized.clear();
    Tribals.clear();
    RebelFaction = nullptr;
    byUID_.clear();
    byTag_.clear();
    upperTagsStale_ = true;
    keys_.clear();
    positions_.clear();
    items_.clear();
}

void TFactions::indexFaction(TFaction* faction) {
    TKeys k{faction->GetUID(), faction->GetTag(), plat::asciiUpper(faction->GetTag())};
    const int32_t pos = positions_[faction];
    auto place = [this, pos, faction](std::vector<TFaction*>& bucket) {
        // Buckets stay in list order, since the lookups answer the front entry. If the factions at
        // positions 0 and 3 share a tag and the one at 1 takes it too, the bucket becomes 0, 1, 3
        // and the answer is still 0.
        auto at = std::find_if(bucket.begin(), bucket.end(),
                               [this, pos](TFaction* f) { return positions_[f] > pos; });
        bucket.insert(at, faction);
    };
    place(byUID_[k.UID]);
    place(byTag_[k.Tag]);
    upperTagsStale_ = true;
    // Remembers the keys the faction was filed under; once its values have changed, they are the
    // only way back to its old buckets.
    keys_[faction] = std::move(k);
}

void TFactions::unindexFaction(TFaction* faction) {
    auto it = keys_.find(faction);
    if (it == keys_.end()) return;
    auto drop = [faction](auto& map, const auto& key) {
        auto b = map.find(key);
        if (b == map.end()) return;
        auto& bucket = b->second;
        bucket.erase(std::remove(bucket.begin(), bucket.end(), faction), bucket.end());
        // An emptied bucket must leave the map: the lookups take front() of any bucket they find,
        // without testing whether it holds anything.
        if (bucket.empty()) map.erase(b);
    };
    // Uses the remembered keys, because by the time of the call the faction already answers with
    // its new UID or tag.
    drop(byUID_, it->second.UID);
    drop(byTag_, it->second.Tag);
    upperTagsStale_ = true;
    keys_.erase(it);
}

void TFactions::KeysChanged(TFaction* faction) {
    // A faction that has an owner but has not been added yet has no position, and its changes need
    // no indexing: Add reads the keys afresh.
    if (positions_.find(faction) == positions_.end()) return;
    unindexFaction(faction);
    indexFaction(faction);
}

// Files every faction again under its present UID and tag, for changes that KeysChanged was not
// told of, such as another tag in a definition. The list and the positions stay as they are.
void TFactions::RebuildIndex() {
    byUID_.clear();
    byTag_.clear();
    upperTagsStale_ = true;
    keys_.clear();
    for (const auto& f : items_) indexFaction(f.get());
}

TFaction* TFactions::GetFactionByUID(int32_t uid, bool report) const {
    // A UID of 0 sounds the debug signal but is still looked up like any other.
    if (uid == 0) DebugBeep();
    auto it = byUID_.find(uid);
    if (it != byUID_.end()) return it->second.front();
    // A UID may come from a saved game or a script: an error, never
    // critical.
    if (report)
        AddToLog({"TFactions.GetFactionByUID", "The faction of UID", uid, "was not found"}, lsError,
                 loPadFirst, MainChannel);
    return nullptr;
}

TFaction* TFactions::GetFactionByTag(const std::string& tag, bool report) const {
    auto it = byTag_.find(tag);
    // The tag must match exactly, case included. Several factions may share one, and the first in
    // list order is answered.
    if (it != byTag_.end()) return it->second.front();
    if (report)
        AddToLog({"TFactions.GetFactionByTag", "The faction with Tag ", tag, "was not found"},
                 lsError, loPadFirst, MainChannel);
    return nullptr;
}

TFaction* TFactions::GetFactionByTagAnyCase(std::string_view tag) const {
    // Built at the first lookup after a change of the index, so a series of additions costs one
    // rebuild and not one each.
    if (upperTagsStale_) {
        upperTags_.clear();
        bool allUpper = true;
        for (const auto& f : items_)
            if (const auto k = keys_.find(f.get()); k != keys_.end()) {
                upperTags_.emplace_back(k->second.UpperTag, f.get());
                allUpper = allUpper && k->second.UpperTag == k->second.Tag;
            }
        // While every tag is written in capitals, the query in capitals
        // names exactly the factions it matches without regard to case, and
        // the tag index answers the first of them in list order: the scan's
        // list is kept only when a tag is written otherwise.
        if (allUpper) upperTags_.clear();
        upperTagsStale_ = false;
    }
    // Empty means that all indexed tags are in capitals: abc is raised to ABC and looked up in the
    // tag index. If one tag were written Abc, that lookup would miss it, and the list is scanned
    // instead.
    if (upperTags_.empty()) {
        std::string upper(tag);
        for (char& c : upper) c = plat::asciiUpperChar(c);
        const auto it = byTag_.find(upper);
        return it != byTag_.end() ? it->second.front() : nullptr;
    }
    for (const auto& [upper, faction] : upperTags_)
        if (plat::sameText(upper, tag)) return faction;
    return nullptr;
}

TFaction* TFactions::GetFactionByName(const std::string& name, bool report) const {
    // Compared with GetName, so an override name is what counts and the definition's own name no
    // longer finds the faction. Of several equal names the first in list order wins.
    const std::string wanted = plat::asciiUpper(name);
    for (const auto& f : items_)
        if (plat::asciiUpper(f->GetName()) == wanted) return f.get();
    if (report)
        AddToLog({"TFactions.GetFactionByName", "The faction with Name ", name, "was not found"},
                 lsError, loPadFirst, MainChannel);
    return nullptr;
}

TFaction* TFactions::GetFactionOfDef(const TFactionDef* definition) const {
    if (!definition) return nullptr;
    // Matched by UID and not by address, so a copy of the definition finds the faction too.
    for (const auto& f : items_)
        if (f->GetDefUID() == definition->UID) return f.get();
    return nullptr;
}

TGroup* TFactions::GetGroupByUID(int32_t groupUID) const {
    for (const auto& f : items_)
        if (TGroup* g = f->GetGroupByUID(groupUID)) return g;
    return nullptr;
}

TFaction* TFactions::GetRebelFaction() const {
    // A rebel faction that has been set wins. Otherwise the tags are tried in this order, starting
    // with the one from the settings, and the finding is not stored, so a later call searches
    // again.
    if (RebelFaction) return RebelFaction;
    for (const std::string& tag : {std::string(Settings().popDefaultTagLoyalty), std::string("SLV"),
                                   std::string("NON"), std::string("REB")})
        if (TFaction* f = GetFactionByTag(tag, false)) return f;
    return nullptr;
}

// Add and SetInt do not touch these four lists, so they must be rebuilt after factions are added
// or change kind. A kind that is none of the three named below is filed as major.
void TFactions::RebuildKindLists() {
    Majors.clear();
    Minors.clear();
    Unorganized.clear();
    Tribals.clear();
    for (const auto& f : items_) {
        switch (f->GetKind()) {
            case fkMinor:
                Minors.push_back(f.get());
                break;
            case fkUnorganized:
                Unorganized.push_back(f.get());
                break;
            case fkTribal:
                Tribals.push_back(f.get());
                break;
            default:
                Majors.push_back(f.get());
                break;
        }
    }
}

// Fills result with pairs of list index and power. Relation 1 keeps friends, 2 neutrals and 3
// enemies of the reference; another value, or no reference, keeps all. The limit counts candidates
// in list order before the sort, and -1 means no limit.
void TFactions::FindStrongests(TDoubleList& result, uint8_t relation, bool clear,
                               const TFaction* reference, int32_t powerKind, int32_t limit) const {
    if (clear) result.Clear();
    // A wrong kind is only logged and the loop still runs; FactionPower then gives 0 for each
    // faction, so nothing is added.
    if (powerKind < -1 || powerKind > 2)
        AddToLog({"TFactions.FindStrongests", "Erroneous entry parameter.", powerKind}, lsError,
                 loPadFirst, MainChannel);
    int32_t candidates = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        if (limit != -1 && candidates >= limit) break;
        const TFaction* f = Get(i);
        if (f == reference) continue;
        if (reference) {
            if (relation == 3 && !FactionsAreEnemies(*reference, *f)) continue;
            if (relation == 1 && !FactionsAreFriends(*reference, *f)) continue;
            if (relation == 2 && !FactionsAreNeutral(*reference, *f)) continue;
        }
        const std::string tag = f->GetTag();
        // With clear off, a faction from an earlier call is skipped: it is not entered twice and
        // does not use up the limit of this call.
        if (tag == "NON" || tag == "REB" || result.ContainsKey(i)) continue;
        // A faction without power is no candidate: it takes no place of the
        // limit.
        const int32_t power = FactionPower(*f, powerKind);
        if (power == 0) continue;
        result.Add(i, power);
        ++candidates;
    }
    result.Sort(true, true);
}

namespace {

// The stock of every tradeable merchandise summed over the factions that
// are not tribal.
std::unordered_map<int32_t, int32_t> tradableTotals(
    const std::vector<std::unique_ptr<TFaction>>& items, const TGameSim* game) {
    std::unordered_map<int32_t, int32_t> totals;
    for (const auto& f : items) {
        if (f->GetKind() == fkTribal) continue;
        const TDoubleList& stock = f->ResourceStock;
        for (int32_t i = 0; i < stock.Count(); ++i) {
            const int32_t merc = stock.Keys.Items(i), amount = stock.Values.Items(i);
            if (amount == 0) continue;
            const TMerchandise* m = nullptr;
            // Without a game or a merchandise table m stays null, so nothing is counted and both
            // callers answer -1.
            if (game && GameDB().Merchandises) m = GameDB().Merchandises->At(merc);
            if (!m || !m->CanTrade) continue;
            totals[merc] = SaturatingAdd(totals[merc], amount);
        }
    }
    return totals;
}

}  // namespace

int32_t TFactions::GetMostStockedTradeGood() const {
    int32_t best = -1, bestTotal = 0;
    for (const auto& [merc, total] : tradableTotals(items_, Owner)) {
        if (total < 1) continue;
        // An unordered map gives its entries in no fixed order, so ties need a rule of their own
        // to make the answer repeatable. With totals of 40 for both 3 and 7, this picks 7.
        if (best < 0 || total > bestTotal || (total == bestTotal && merc > best)) {
            best = merc;
            bestTotal = total;
        }
    }
    return best;
}

int32_t TFactions::GetScarcestTradableMerchandise() const {
    const std::unordered_map<int32_t, int32_t> totals = tradableTotals(items_, Owner);
    // The smallest positive total; of equal totals the lowest merchandise.
    int32_t best = -1, bestTotal = 0;
    for (const auto& [merc, total] : totals) {
        // Merchandise nobody holds is not counted as scarce; at least one unit must be in stock
        // somewhere. If none qualifies, the answer is -1.
        if (total < 1) continue;
        if (best < 0 || total < bestTotal || (total == bestTotal && merc < best)) {
            best = merc;
            bestTotal = total;
        }
    }
    return best;
}

bool TFactions::IsSingleHumanGame() const {
    int32_t humans = 0;
    for (const auto& f : items_)
        if (f->GetAILevel() == 0 && !f->IsPassive() && ++humans > 1) return false;
    return true;
}

// ---------------------------------------------------------------------------
// Rulers, playability and deferred removals

int32_t TFaction::GetRulersAdministration() const {
    return Rulers.GetAdministration();
}

bool TFaction::IsPlayable() const {
    const TFactionDef* def = GetDefinition();
    // A faction whose definition is not found is not playable.
    return def && def->IsMajor;
}

void TFaction::KillGroupOrDefer(TGroup*& group) {
    if (!group) return;
    // While a removal list is set, the group is only noted in it: it stays alive, its links stay
    // in place and the caller's pointer is not cleared. The killing is then left to whoever set
    // the list. With no list, the group goes at once along with any units it still has, and the
    // pointer becomes null.
    if (MoveStepRemovals) {
        auto& list = *MoveStepRemovals;
        // Each group is noted once, since a second entry would still point at the group after the
        // first had led to its removal.
        if (std::find(list.begin(), list.end(), group) == list.end()) list.push_back(group);
        return;
    }
    KillGroup(group, false);
}
