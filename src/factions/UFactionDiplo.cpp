// Relations, war and treaty rights of a faction: the relationship value of
// a pair (the game's relation matrix), the tests built on it by diplomacy
// mode, wars and forced treaty items (objects of the game's global list),
// the rights of passage, supply, intelligence and investment with their
// cached partner lists, the ban on entering foreign regions, the foreign
// entry bounds and the diplomats gained each turn.
//
// "At war" in the relationship mode looks at every other faction's
// relationship; the rebel and none factions read -100 toward everybody,
// so they are left out of that scan, or every faction would always be at
// war.
#include <algorithm>
#include <string_view>

#include "factionmods/UColonialModule.h"
#include "factionmods/UDiplomacy.h"
#include "factions/UFaction.h"
#include "factions/UFactionPowerView.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UDefList.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UGameDB.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

constexpr int32_t NoRelation = -999;

TGameSim* gameOf(const TFaction& f) {
    if (f.Game) return f.Game;
    return f.Owner ? f.Owner->Owner : nullptr;
}

TDiploObjectList* globalList(const TFaction& f) {
    TGameSim* g = gameOf(f);
    return g ? g->DiploObjects.get() : nullptr;
}

const TDiplomacyDefList* optionsOf(const TFaction&) {
    return GameDB().DiplomacyDefs.get();
}

int32_t mode() {
    return Settings().rulDiplomacyMode;
}

// Compared as views: the tests of relations ask it twice a call, and a
// comparison with a C string measures the string first.
bool isSpecial(const TFaction& f) {
    const std::string_view tag = f.GetTag();
    return tag == std::string_view("REB") || tag == std::string_view("NON");
}

bool isTribal(const TFaction& f) {
    return f.GetKind() == 3;
}

// Objects between two factions (or from a to b) carrying any attribute of
// the list at the level.
bool objectsWith(const TFaction& a, const TFaction& b, const std::string& attribs, bool both,
                 int32_t level, std::vector<TDiploObject*>& out) {
    out.clear();
    const TDiploObjectList* list = globalList(a);
    if (!list) return false;
    if (both)
        list->FetchDiploObjectsBiDirAttribs(&a, &b, true, out, attribs);
    else
        list->FetchDiploObjectsUniDirAttribs(&a, &b, true, out, attribs);
    if (level != 1) {
        const auto items = TDiplomacyDef::ParseAttribList(attribs);
        std::erase_if(out, [&](const TDiploObject* o) {
            const TDiplomacyDef* d = o->GetDefinition();
            if (!d) return true;
            for (const auto& item : items)
                if (d->GetAttributeLevel(item.Name) >= level) return false;
            return true;
        });
    }
    return !out.empty();
}

}  // namespace

// ---------------------------------------------------------------------------
// Relationship

int32_t TFaction::GetRelationship(const TFaction* other, bool check) const {
    if (!other) return 0;
    if (other == this) return 100;
    if (isSpecial(*this) || isSpecial(*other)) return -100;
    if (Settings().rulSimpleLoyalty) {
        if (IsEnemy(other)) return -100;
        if (IsFriend(other)) return 100;
        return NoRelation;
    }
    TGameSim* g = gameOf(*this);
    if (!g) return 0;
    int32_t value = g->RelationMatrix->GetValueByUIDs(GetUID(), other->GetUID(), NoRelation);
    if (value == NoRelation) return 0;
    if (check && (value < -100 || value > 100))
        // The matrix comes from a saved game: reported, never fatal.
        AddToLog({"TFaction.GetRelationship", "Wrong relationship value:", value}, lsError,
                 loPadFirst, MainChannel);
    return value;
}

void TFaction::AlterRelationshipWithFaction(const TFaction* other, int32_t value, bool add) {
    if (!other || other->GetUID() == GetUID()) return;
    TGameSim* g = gameOf(*this);
    if (!g) return;
    const int32_t current = GetRelationship(other, true);
    int32_t next =
        add && current != NoRelation && value != NoRelation ? SaturatingAdd(current, value) : value;
    if (next != NoRelation) next = Clamp(next, -100, 100);
    TIntSymMatrix& m = *g->RelationMatrix;
    for (int32_t uid : {GetUID(), other->GetUID()})
        if (m.UIDs.IndexOf(uid) < 0) m.AddColumn(uid, NoRelation);
    m.SetValueByUIDs(next, GetUID(), other->GetUID());
}

void TFaction::AlterRelationship(const std::string& tag, int32_t value, bool add) {
    const TFaction* other = Owner ? Owner->GetFactionByTag(tag, false) : nullptr;
    if (other) AlterRelationshipWithFaction(other, value, add);
}

// ---------------------------------------------------------------------------
// Tests

bool TFaction::IsHostile(const TFaction* other) const {
    if (!other || other == this) return false;
    if (Settings().rulSimpleLoyalty) return Side != other->Side;
    if (isSpecial(*this) || isSpecial(*other)) return true;
    const int32_t m = mode();
    if (m <= 0) return true;
    if (m == 1) return GetRelationship(other, false) < 0;
    const TDiploObjectList* list = globalList(*this);
    if (list && list->PairAtWar(this, other)) return true;
    return (isTribal(*this) || isTribal(*other)) && GetRelationship(other, false) < 0;
}

bool TFaction::IsEnemy(const TFaction* other) const {
    return IsHostile(other);
}

bool TFaction::IsEnemyByUID(int32_t uid) const {
    if (uid == GetUID()) return false;
    return IsEnemy(Owner ? Owner->GetFactionByUID(uid, false) : nullptr);
}

bool TFaction::IsFriend(const TFaction* other) const {
    if (!other) return false;
    if (other == this) return true;
    if (Settings().rulSimpleLoyalty) return Side == other->Side;
    if (mode() <= 0) return false;
    return !IsHostile(other) && GetRelationship(other, false) >= 25;
}

bool TFaction::IsFriendByUID(int32_t uid) const {
    if (uid == GetUID()) return true;
    return IsFriend(Owner ? Owner->GetFactionByUID(uid, false) : nullptr);
}

bool TFaction::IsOtherFriend(const TFaction* other) const {
    return other != this && IsFriend(other);
}

bool TFaction::IsNeutral(const TFaction* other) const {
    if (!other || other == this) return false;
    if (Settings().rulSimpleLoyalty) return Side == other->Side;
    if (mode() <= 0) return false;
    const int32_t rel = GetRelationship(other, false);
    return !IsHostile(other) && rel > -25 && rel < 25;
}

bool TFaction::IsRelationshipAtMost(const TFaction* other, int32_t limit) const {
    if (!other || other == this) return false;
    if (Settings().rulSimpleLoyalty) return Side != other->Side;
    if (mode() <= 0) return true;
    return GetRelationship(other, false) <= limit;
}

bool TFaction::IsMilitaryAlly(const TFaction* other, bool countSelf) const {
    if (!other) return false;
    if (Settings().rulSimpleLoyalty) return Side == other->Side;
    const int32_t m = mode();
    if (other == this) return m == 1 || (m >= 2 && countSelf);
    if (m <= 0) return false;
    if (m == 1) return GetRelationship(other, false) >= 25;
    return HasTreatyAttribWith(other, "*Military*", true, 1);
}

bool TFaction::SharesCommandWith(const TFaction* other) const {
    return other && (other == this || IsMilitaryAlly(other, false));
}

bool TFaction::HasMilitaryTreaty() const {
    std::vector<TDiploObject*> list;
    return GetTreatyAttribWithAny(list, "*Military*", 1);
}

bool TFaction::HasCBAgainst(const TFaction* other) const {
    if (!other || other == this || mode() < 2) return false;
    return HasTreatyAttribWith(other, "*CB*", true, 1);
}

// ---------------------------------------------------------------------------
// Treaty look-ups

bool TFaction::GetTreatyAttribWith(std::vector<TDiploObject*>& list, const TFaction* other,
                                   int32_t level, bool both, const std::string& attribs) const {
    list.clear();
    if (!other) return false;
    return objectsWith(*this, *other, attribs, both, level, list);
}

bool TFaction::HasTreatyAttribWith(const TFaction* other, const std::string& attribs, bool both,
                                   int32_t level) const {
    if (!other) return false;
    if (level == 1) {
        const TDiploObjectList* list = globalList(*this);
        return list && list->PairCarries(this, other, both, attribs);
    }
    std::vector<TDiploObject*> scratch;
    return GetTreatyAttribWith(scratch, other, level, both, attribs);
}

bool TFaction::GetTreatyAttribWithAny(std::vector<TDiploObject*>& list,
                                      const std::string& attribute, int32_t level) const {
    list.clear();
    const TDiploObjectList* global = globalList(*this);
    if (!global || !global->UsesLookup()) return false;
    return global->FetchAllDiploObjectsAtLevel(this, list, attribute, level) > 0;
}

bool TFaction::HasTreatyAttribWithAny(const std::string& attribute, int32_t level) const {
    const TDiploObjectList* global = globalList(*this);
    return global && global->AnyCarries(this, attribute, level);
}

TDiploObject* TFaction::GetWarObject(const TFaction* other) const {
    std::vector<TDiploObject*> wars;
    if (!GetTreatyAttribWith(wars, other, 1, true, "*War*")) return nullptr;
    if (wars.size() > 1) {
        AddToLog({"TFaction.GetWarObject",
                  "At least two wars exist between these factions:", GetName(), other->GetName()},
                 DefCheckSeverity(), loPadFirst, MainChannel);
        TDiploObjectList* global = globalList(*this);
        while (wars.size() > 1) {
            global->Remove(wars.front());
            GetTreatyAttribWith(wars, other, 1, true, "*War*");
        }
    }
    return wars.empty() ? nullptr : wars.front();
}

int32_t TFaction::CountNonWarItemsWith(const TFaction* other) const {
    const TDiploObjectList* global = globalList(*this);
    if (!global || !other) return 0;
    std::vector<TDiploObject*> all;
    global->FetchDiploObjectsBiDir(this, other, true, all);
    return static_cast<int32_t>(std::count_if(all.begin(), all.end(), [](const TDiploObject* o) {
        const TDiplomacyDef* d = o->GetDefinition();
        return d && !d->HasAttribute("*War*");
    }));
}

// ---------------------------------------------------------------------------
// Declarations and forced items

namespace {

// A record of the option from sender to receiver, passed through the
// receiver's incoming list and applied against the global list.
bool declare(TFaction& self, TFaction& other, const char* attribute, const char* where,
             const char* missing) {
    const TDiplomacyDefList* options = optionsOf(self);
    const TDiplomacyDef* d = options ? options->GetByAttribute(attribute) : nullptr;
    TDiploObjectList* global = globalList(self);
    if (!d || !global || !other.DiploIncoming) {
        AddToLog({where, missing}, lsError, loPadFirst, MainChannel);
        return false;
    }
    TDiploObjectStruc r;
    r.SenderUID = self.GetUID();
    r.ReceiverUID = other.GetUID();
    r.OptionUID = d->UID;
    r.State = dsNew;
    TDiploObject* o = other.DiploIncoming->AddByStruc(r);
    if (!o) return false;
    o->ApplyGameEffects(*global);
    other.DiploIncoming->Remove(o);
    return true;
}

TDiploObject* forceItem(TFaction& self, TFaction& other, const std::string& attribute,
                        const char* where, const char* missing, const char* joining) {
    const TDiplomacyDefList* options = optionsOf(self);
    const TDiplomacyDef* d = options ? options->GetByAttribute(attribute) : nullptr;
    TDiploObjectList* global = globalList(self);
    if (!d || !global) {
        AddToLog({where, missing}, lsError, loPadFirst, MainChannel);
        return nullptr;
    }
    TDiploObjectStruc r;
    r.SenderUID = self.GetUID();
    r.ReceiverUID = other.GetUID();
    r.StartTurn = global->CurrentTurn();
    r.EndTurn = SaturatingAdd(r.StartTurn, d->DIDuration);
    r.OptionUID = d->UID;
    r.State = dsInEffect;
    TDiploObject* o = global->AddByStruc(r);
    if (!o) return nullptr;
    o->Name = d->Name;
    AddToLog({where, "Adding", o->Name, ":", self.GetName(), joining, other.GetName()}, lsInfo,
             loPadFirst, HostChannel);
    return o;
}

}  // namespace

bool TFaction::DeclareWarTo(TFaction* other) {
    if (!other || IsHostile(other)) return false;
    return declare(*this, *other, "*DOW*", "TFaction.DeclareWarTo",
                   "Unable to find Declaration of War in DB.");
}

bool TFaction::DeclarePeaceTo(TFaction* other) {
    if (!other || !GetWarObject(other)) return false;
    return declare(*this, *other, "*PeaceIE*", "TFaction.DeclarePeaceTo",
                   "Unable to find a Peace in effect item in DB.");
}

bool TFaction::GiveCBAgainst(TFaction* other, const std::string& attribute) {
    if (!other || HasCBAgainst(other) || IsHostile(other)) return false;
    return forceItem(*this, *other, attribute, "TFaction.GiveCBAgainst",
                     "Unable to find the Auto CB item in DB.", "against") != nullptr;
}

bool TFaction::GiveDefTreatyWith(TFaction* other, const std::string& attribute) {
    if (!other || IsMilitaryAlly(other, false)) return false;
    if (!forceItem(*this, *other, attribute, "TFaction.GiveDefTreatyWith",
                   "Unable to find the basic defensive treaty item in DB.", "with"))
        return false;
    other->refreshPassageGivers();
    return true;
}

bool TFaction::ForceGivePassageRightTo(TFaction* other) {
    if (!other || other->MayPassThrough(this)) return false;
    if (!forceItem(*this, *other, "*PassageIE*", "TFaction.ForceGivePassageRightTo",
                   "Unable to find the PassageIE item in DB.", ">"))
        return false;
    other->refreshPassageGivers();
    return true;
}

bool TFaction::ForceGiveSupplyRightTo(TFaction* other) {
    if (!other || other->MayDrawSupplyFrom(this)) return false;
    if (!forceItem(*this, *other, "*SupplyIE*", "TFaction.ForceGiveSupplyRightTo",
                   "Unable to find the SupplyIE item in DB.", ">"))
        return false;
    other->refreshSupplyGivers();
    return true;
}

// ---------------------------------------------------------------------------
// Lists of partners

namespace {

// Every object of the faction with the attribute at the level.
std::vector<TDiploObject*> itemsWith(const TFaction& f, const char* attribute, int32_t level) {
    std::vector<TDiploObject*> list;
    f.GetTreatyAttribWithAny(list, attribute, level);
    return list;
}

}  // namespace

void TFaction::GetDipSupporters(std::vector<TFaction*>& list) const {
    list.clear();
    for (TDiploObject* o : itemsWith(*this, "*DipSupport*", 1))
        if (o->GetReceiver() == this && o->GetSender()) list.push_back(o->GetSender());
}

void TFaction::GetDipSupported(std::vector<TFaction*>& list) const {
    list.clear();
    for (TDiploObject* o : itemsWith(*this, "*DipSupport*", 1))
        if (o->GetSender() == this && o->GetReceiver()) list.push_back(o->GetReceiver());
}

void TFaction::GetMilitaryAllies(std::vector<TFaction*>& list) const {
    list.clear();
    for (TDiploObject* o : itemsWith(*this, "*Military*", 1))
        if (TFaction* other = o->GetSender() == this ? o->GetReceiver() : o->GetSender())
            list.push_back(other);
}

void TFaction::GetWarPartners(std::vector<TFaction*>& list, bool declaredOnly) const {
    list.clear();
    for (TDiploObject* o : itemsWith(*this, "*War*", 1)) {
        if (declaredOnly && o->GetSender() != this) continue;
        if (TFaction* other = o->GetSender() == this ? o->GetReceiver() : o->GetSender())
            list.push_back(other);
    }
}

int32_t TFaction::GetWarEnemies(std::vector<TFaction*>& list, bool asSender, int32_t level,
                                bool asReceiver) const {
    list.clear();
    for (TDiploObject* o : itemsWith(*this, "*War*", level)) {
        if (o->GetSender() == this && asSender && o->GetReceiver())
            list.push_back(o->GetReceiver());
        else if (o->GetReceiver() == this && asReceiver && o->GetSender())
            list.push_back(o->GetSender());
    }
    return static_cast<int32_t>(list.size());
}

int32_t TFaction::GetDipSupportersLandPower() const {
    std::vector<TFaction*> list;
    GetDipSupporters(list);
    int64_t sum = 0;
    for (const TFaction* f : list) sum += FactionPower(*f, 0);
    return Saturate32(sum);
}

int32_t TFaction::GetMilitaryAlliesLandPower() const {
    std::vector<TFaction*> list;
    GetMilitaryAllies(list);
    int64_t sum = 0;
    for (const TFaction* f : list) sum += FactionPower(*f, 0);
    return Saturate32(sum);
}

int32_t TFaction::GetWarPartnersPower(int32_t& land, int32_t& naval) const {
    std::vector<TFaction*> list;
    GetWarPartners(list, false);
    int64_t l = 0, n = 0;
    for (const TFaction* f : list) {
        l += FactionPower(*f, 0);
        n += FactionPower(*f, 2);
    }
    land = Saturate32(l);
    naval = Saturate32(n);
    return static_cast<int32_t>(list.size());
}

int32_t TFaction::GetMilitaryAlliesPower(int32_t& land, int32_t& naval, bool withSelf) const {
    std::vector<TFaction*> list;
    GetMilitaryAllies(list);
    int64_t l = withSelf ? FactionPower(*this, 0) : 0, n = withSelf ? FactionPower(*this, 2) : 0;
    for (const TFaction* f : list) {
        l += FactionPower(*f, 0);
        n += FactionPower(*f, 2);
    }
    land = Saturate32(l);
    naval = Saturate32(n);
    return static_cast<int32_t>(list.size());
}

// ---------------------------------------------------------------------------
// War states

namespace {

// Some other faction (the rebel and none factions left out) whose
// relationship with the faction is negative and that passes the filter.
template <class Filter>
bool anyNegative(const TFaction& self, Filter filter) {
    if (!self.Owner) return false;
    for (int32_t i = 0; i < self.Owner->Count(); ++i) {
        const TFaction* f = self.Owner->Get(i);
        if (!f || f == &self || isSpecial(*f)) continue;
        if (self.GetRelationship(f, false) < 0 && filter(*f)) return true;
    }
    return false;
}

}  // namespace

bool TFaction::IsAtWar() const {
    const int32_t m = mode();
    if (m <= 0) return true;
    if (m == 1 || isTribal(*this)) return anyNegative(*this, [](const TFaction&) { return true; });
    return HasTreatyAttribWithAny("*War*", 1);
}

bool TFaction::IsAtPeaceWithTribes() const {
    if (IsAtWar()) return false;
    const bool tribal = isTribal(*this);
    return !anyNegative(*this, [tribal](const TFaction& f) { return tribal || isTribal(f); });
}

bool TFaction::IsAtLimitedWar() const {
    const int32_t m = mode();
    if (m <= 0) return true;
    if (m == 1) return anyNegative(*this, [](const TFaction&) { return true; });
    if (isTribal(*this)) return false;
    return HasTreatyAttribWithAny("*LimitedWar*", 1);
}

bool TFaction::IsAtTotalWar() const {
    const int32_t m = mode();
    if (m <= 0) return true;
    if (m == 1) return anyNegative(*this, [](const TFaction&) { return true; });
    if (isTribal(*this)) return false;
    return HasTreatyAttribWithAny("*TotalWar*", 1);
}

// At war and either demoralised or outweighed: the power of the groups
// standing within two steps of the national regions (each region once),
// the military allies' against the hostile factions', the allies needing
// a quarter more.
bool TFaction::IsAtWarThreatened() const {
    if (IsAtPeace()) return false;
    if (GetMorale() <= 50) return true;
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    if (!table) return false;
    std::vector<bool> counted(static_cast<size_t>(std::max(0, table->Count())), false);
    int64_t allied = 0, hostile = 0;
    TIntList near;
    for (int32_t i = 0; i < NationalRegions.Count(); ++i) {
        const int32_t home = NationalRegions.Items(i);
        if (!RegionDefs().At(home)) continue;
        RegionDefs().GetRegionsList(home, near, 2, true, nullptr);
        for (int32_t k = 0; k < near.Count(); ++k) {
            const int32_t r = near.Items(k);
            if (r < 0 || r >= table->Count() || counted[static_cast<size_t>(r)]) continue;
            counted[static_cast<size_t>(r)] = true;
            const TRegionCmn* common = table->Get(r);
            if (!common) continue;
            for (int32_t g = 0; g < common->Groups.Count(); ++g) {
                TGroup* group = common->Groups.Get(g);
                const TFaction* owner = group ? group->GetFaction() : nullptr;
                if (!owner) continue;
                if (IsMilitaryAlly(owner, false))
                    allied += group->GetPower();
                else if (IsHostile(owner))
                    hostile += group->GetPower();
            }
        }
    }
    return allied * 4 < hostile * 5;
}

bool TFaction::IsSubduedMinor() const {
    // The subdued flag is the faction's satellite integer, which the
    // "SetSatellite" script command sets and the faction block keeps.
    return GetKind() == 1 && GetInt(fiSatellite) == 1;
}

bool TFaction::IsSubduedMinorOf(const TFaction* other) const {
    if (!IsSubduedMinor()) return false;
    if (!other) return HasMilitaryTreaty();
    return (other->GetKind() == 0 || other->GetKind() == 2) && IsMilitaryAlly(other, false);
}

TFaction* TFaction::GetOverlord() const {
    if (!IsSubduedMinor()) return nullptr;
    std::vector<TFaction*> allies;
    GetMilitaryAllies(allies);
    return allies.empty() ? nullptr : allies.front();
}

int32_t TFaction::GetFirstCapitalRegion() const {
    return Capitals.Count() > 0 ? Capitals.Keys.Items(0) : -1;
}

// ---------------------------------------------------------------------------
// Treaty rights

bool TFaction::HasPassageRightWith(const TFaction* other) const {
    if (other == this) return true;
    if (!other) return false;
    const int32_t m = mode();
    if (m <= 0) return false;
    if (m == 1) return GetRelationship(other, false) >= Settings().relPassage;
    return HasTreatyAttribWith(other, "*GivePassageRight*", false, 1) ||
           other->HasTreatyAttribWith(this, "*GetPassageRight*", false, 1) || isTribal(*other);
}

bool TFaction::HasSupplyRightWith(const TFaction* other) const {
    if (other == this) return true;
    if (!other) return false;
    const int32_t m = mode();
    if (m <= 0) return false;
    if (m == 1) return GetRelationship(other, false) >= Settings().relSupply;
    return (isTribal(*this) && GetRelationship(other, false) >= 25) ||
           HasTreatyAttribWith(other, "*GiveSupplyRight*", false, 1) ||
           other->HasTreatyAttribWith(this, "*GetSupplyRight*", false, 1);
}

bool TFaction::HasIntelRightWith(const TFaction* other) const {
    if (other == this) return true;
    if (!other) return false;
    const int32_t m = mode();
    if (m <= 0) return false;
    if (m == 1) return GetRelationship(other, false) >= Settings().relIntel;
    return HasTreatyAttribWith(other, "*GiveIntelRight*", false, 1) ||
           other->HasTreatyAttribWith(this, "*GetIntelRight*", false, 1);
}

bool TFaction::HasInvestmentRightWith(const TFaction* other) const {
    if (other == this) return true;
    if (!other) return false;
    if (other->GetKind() == 2 || other->GetKind() == 3) return true;
    const int32_t m = mode();
    if (m <= 0) return false;
    if (m == 1) return GetRelationship(other, false) > 24;
    return HasTreatyAttribWith(other, "*GetInvestmentRight*", false, 1) ||
           other->HasTreatyAttribWith(this, "*GiveInvestmentRight*", false, 1);
}

void TFaction::refreshPassageGivers() {
    PassageGivers.clear();
    if (!Owner) return;
    for (int32_t i = 0; i < Owner->Count(); ++i) {
        const TFaction* f = Owner->Get(i);
        if (f != this && f->HasPassageRightWith(this)) PassageGivers.push_back(f);
    }
}

bool TFaction::IsInPartnerList(const TFaction* other) const {
    if (!other) return false;
    return other == this ||
           std::find(SupplyGivers.begin(), SupplyGivers.end(), other) != SupplyGivers.end();
}

void TFaction::refreshSupplyGivers() {
    SupplyGivers.clear();
    if (!Owner) return;
    for (int32_t i = 0; i < Owner->Count(); ++i) {
        const TFaction* f = Owner->Get(i);
        if (f != this && f->HasSupplyRightWith(this)) SupplyGivers.push_back(f);
    }
}

void TFaction::RefreshRightLists(bool force) {
    if (!force && (isTribal(*this) || (!IsHumanOrMajor() && IsAtPeace()))) return;
    IntelGivers.clear();
    IntelReceivers.clear();
    if (Owner)
        for (int32_t i = 0; i < Owner->Count(); ++i) {
            const TFaction* f = Owner->Get(i);
            if (f == this) continue;
            if (f->HasIntelRightWith(this)) IntelGivers.push_back(f);
            if (HasIntelRightWith(f)) IntelReceivers.push_back(f);
        }
    refreshPassageGivers();
    refreshSupplyGivers();
}

bool TFaction::MayPassThrough(const TFaction* other) const {
    return other == this ||
           std::find(PassageGivers.begin(), PassageGivers.end(), other) != PassageGivers.end();
}

bool TFaction::MayDrawSupplyFrom(const TFaction* other) const {
    return other == this ||
           std::find(SupplyGivers.begin(), SupplyGivers.end(), other) != SupplyGivers.end();
}

bool TFaction::HasIntelOn(const TFaction* other) const {
    return other == this ||
           std::find(IntelGivers.begin(), IntelGivers.end(), other) != IntelGivers.end();
}

template <class Hostile>
int32_t TFaction::regionAccessBan(int32_t regionUID, bool flagA, bool flagB,
                                  Hostile&& isHostile) const {
    if (Loading) return 0;
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    const TRegionCmn* region = table ? table->Fetch(regionUID) : nullptr;
    if (!region) return 0;
    // The ban of the owner first: most regions (all the seas among them)
    // have none, and the colonial exception below only lifts a ban.
    const auto ownerBan = [&]() -> int32_t {
        if (mode() >= 2) {
            const TFaction* o = region->LegitOwner;
            if (!o || o == this || isTribal(*o) || isHostile(o) || MayPassThrough(o)) return 0;
            if (MayDrawSupplyFrom(o) && (flagA || flagB)) return 0;
            int32_t ownerControl = 0;
            int64_t enemyControl = 0;
            for (const auto& info : region->ControlList) {
                if (!info->Faction) continue;
                if (info->Faction == o) ownerControl = info->Control;
                // An enemy is a hostile faction.
                if (isHostile(info->Faction)) enemyControl += info->Control;
            }
            return ownerControl > 49 || enemyControl < 50 ? 6 : 0;
        }
        const TFaction* o = region->Owner;
        if (!o || o == this) return 0;
        const int32_t rel = o->GetRelationship(this, false);
        return rel >= 0 && rel < Settings().relPassage ? 6 : 0;
    };
    const int32_t ban = ownerBan();
    if (ban == 0) return 0;
    // Uncolonised land of an area nobody holds is open to all.
    if (Settings().rulColonialMode > 0 && table->IsUncolonized(regionUID)) {
        const TGameSim* game = Game ? Game : GameSim();
        const TColonialModule* colonial = game ? game->ColonialModule.get() : nullptr;
        if (colonial && colonial->GetAreaOfRegion(regionUID) &&
            colonial->GetCapitalColStatusOfRegion(regionUID) <= 0)
            return 0;
    }
    return ban;
}

int32_t TFaction::GetRegionAccessBan(int32_t regionUID, bool flagA, bool flagB) const {
    return regionAccessBan(regionUID, flagA, flagB,
                           [this](const TFaction* other) { return IsHostile(other); });
}

int32_t TFaction::GetRegionAccessBan(int32_t regionUID, bool flagA, bool flagB,
                                     TFactionStances& stances) const {
    if (&stances.Faction() != this) return GetRegionAccessBan(regionUID, flagA, flagB);
    return regionAccessBan(regionUID, flagA, flagB,
                           [&stances](const TFaction* other) { return stances.IsEnemy(other); });
}

bool TFaction::HasOwnedRegion() const {
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    if (!table) return false;
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        const TRegionCmn* r = table->Fetch(Regions.Get(i)->UID);
        if (r && r->Owner == this) return true;
    }
    return false;
}

int32_t TFaction::GetGrandAreaLoyaltyPercent(int32_t regionUID) const {
    const TArea* area = Areas().GetGrandAreaOfRegion(regionUID);
    if (!area) return 100;
    TDoubleList map;
    map.UnSerialize(GetText(12), false);
    int32_t value = 100;
    return map.TryGetValue(area->UID, value, 100) ? value : 100;
}

TFaction* TFaction::GetPatron() const {
    return PatronUID >= 0 && Owner ? Owner->GetFactionByUID(PatronUID, false) : nullptr;
}

int32_t TFaction::GetMinForeignEntry() const {
    switch (Settings().rulForeignEntry) {
        case 0:
            return -150;
        case 1:
            return -100;
        case 2:
            return -50;
        default:
            return -1000;
    }
}

int32_t TFaction::GetMaxForeignEntry() const {
    switch (Settings().rulForeignEntry) {
        case 0:
            return 75;
        case 1:
            return 100;
        case 2:
            return 125;
        default:
            return 1000;
    }
}

int32_t TFaction::GetDiplomatsGain() {
    // The rank in the seventh score component (victory points); the first
    // four ranks bring diplomats.
    std::array<int32_t, 16> scores{};
    CalcScores(scores);
    const int32_t rank = scores[15] > 0 ? scores[15] : 5;
    const float gain =
        static_cast<float>(FM_GetFacModValue(154, -1)) / 100.0f +
        static_cast<float>(FM_GetFacModValue(155, -1)) *
            static_cast<float>(Rulers.GetDiplomacy() - Settings().rulerChangeDiplomatGain) /
            100.0f +
        static_cast<float>(std::max(0, 5 - rank));
    const int32_t high = std::max(0, SaturatingAdd(GetMaxDiplomats(), -GetDiplomats()));
    return Clamp(RoundHalfEven(gain), 0, high);
}

// ---------------------------------------------------------------------------
// Proposal lists

void TFaction::ReadDiploLists() {
    if (!DiploOutgoing) DiploOutgoing = std::make_unique<TDiploObjectList>(nullptr, this, false);
    if (!DiploIncoming) DiploIncoming = std::make_unique<TDiploObjectList>(nullptr, this, false);
    DiploOutgoing->UnSerialize(GetText(ftDiploOutgoing));
    DiploIncoming->UnSerialize(GetText(ftDiploIncoming));
}

void TFaction::WriteDiploLists() {
    if (DiploOutgoing) SetText(ftDiploOutgoing, DiploOutgoing->Serialize());
    if (DiploIncoming) SetText(ftDiploIncoming, DiploIncoming->Serialize());
}

TFaction* TFaction::FindStrongestEnemy(int32_t mode) const {
    if (!Owner) return nullptr;
    TFaction* best = nullptr;
    int32_t bestPower = -1;
    for (int32_t i = 0; i < Owner->Count(); ++i) {
        TFaction* f = Owner->Get(i);
        if (!f || !f->IsEnemyByUID(GetUID())) continue;
        int32_t power = 0;
        if (mode >= -1 && mode <= 2) {
            power = FactionPower(*f, mode);
        } else {
            AddToLog({"TFaction.FindStrongestEnemy", "Erroneous entry parameter.", mode}, lsError,
                     loPadFirst, MainChannel);
        }
        if (power > bestPower) {
            bestPower = power;
            best = f;
        }
    }
    return best;
}
