// Structures: one built thing in one region owned by one faction (a
// harbour, fort, city, depot, production site or other building), made from
// a structure definition. A structure knows its level, construction
// progress, breaches, owner and pending orders, and computes what depends
// on the region it stands in: picture, workforce, efficiencies, inputs and
// outputs, build weight, and the effects of being completed or lost.
//
// TStructures is the owning list of one faction's structures in one region
// (each faction's region record owns one), with the duplicate rule, the
// main structure and the look-ups by kind and attribute. Both are saved as
// text blocks ("{Structure}" inside "{StrucList}").
//
// A structure's script is triggered by the host's structure-script phase
// through the definition-script service (the script engine sits above this
// layer).
//
// The victory points a structure gives or takes on completion and loss are
// written to the factions' history as they change.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"
#include "platform/StringList.h"

class TFaction;
class TRegion;
class TStrucDef;
class TStructures;

// The creation record of a structure.
struct TStructureStruc {
    int32_t UID = -2;
    int32_t DefUID = -1;
    int32_t FactionUID = -1;
    int32_t Level = 1;
    std::string Name = "_genName";
    std::string Text;
    int32_t Reserved = 0;
    uint8_t NotStarted = 0;
    int32_t PctBuilt = 100;
};

// A record for the definition and the faction with the defaults.
TStructureStruc InitStructureStruc(int32_t defUID, int32_t factionUID);

class TStructure {
public:
    // Builds from a creation record; none when the record's generated name
    // finds no faction (logged).
    static std::unique_ptr<TStructure> Create(TStructures* owner, const TStructureStruc& rec);
    // A structure read from one "{Structure}" block; none when it fails.
    static std::unique_ptr<TStructure> CreateFromBlock(TStructures* owner,
                                                       const plat::TStringList& lines);
    // A copy with a new UID and no owning list.
    static std::unique_ptr<TStructure> CreateCopy(const TStructure& other);
    TStructure();
    TStructure(const TStructure&) = delete;
    TStructure& operator=(const TStructure&) = delete;

    TStructures* Owner = nullptr;
    int32_t UID = -1;
    int32_t DefUID = -1;
    int32_t Level = 1;
    int32_t DaysLeft = 0;
    int32_t FactionUID = -1;
    int32_t Breaches = 0;
    int32_t Active = 0;
    int32_t InputsPaid = 1;
    int32_t FacStyle = 0;
    int32_t FactionDefUID = -1;
    int32_t UpgradeOrder = 0;
    int32_t DestroyRequest = 0;
    std::string Name;
    std::string Text;
    TDoubleList Inputs;
    TDoubleList Outputs;
    TFaction* Faction = nullptr;
    std::string FittedName;
    uint8_t ToDestroy = 0;
    uint8_t JustBuilt = 0;

    bool Serialize(plat::TStringList& lines) const;
    bool UnSerialize(const plat::TStringList& lines);

    // --- Accessors
    TStrucDef* GetDefinition() const;
    TRegion* GetRegion() const;
    int32_t GetRegionUID() const;
    TStructures* GetStructures() const { return Owner; }
    void SetFactionUID(int32_t uid);
    void ResolveFaction();
    int32_t GetKind() const;
    bool IsHarbor() const;
    bool IsFort() const;
    bool IsCity() const;
    bool IsDepot() const;
    bool IsInCityScape() const;
    bool IsInCountrySide() const;
    bool IsExclusive() const;
    bool CanDuplicate() const;
    bool IsAgricultural() const;
    bool IsMine() const;
    bool IsIndustry() const;
    bool IsColonial() const;
    bool IsMilitary() const;
    bool IsSubKind6() const;
    bool IsSubKind7() const;
    bool IsBuilt() const { return DaysLeft == 0; }
    bool IsNotStarted() const;
    bool IsUnderConstruction() const { return !IsBuilt() && !IsNotStarted(); }
    bool CanBeRazed() const;
    bool CanDeleteFromUI() const { return CanBeRazed(); }
    bool IsBreached() const;
    bool IsActive();
    void SetActive(bool on);
    void SetLevel(int32_t level);
    bool IsInputsPaid() const { return InputsPaid == 1; }
    int32_t GetFacStyle();
    std::string GetAttributes() const;
    bool HasAttribute(const std::string& name) const;
    bool HasAnyAttribute(const std::string& names) const;
    int32_t GetAttribValue(const std::string& name) const;
    bool IsECC() const { return HasAttribute("*ECC*"); }
    int32_t GetUpgradeTo1() const;
    int32_t GetUpgradeTo2() const;
    // Serviles, peasants, workers, middle class, upper class, aristocrats.
    std::array<int32_t, 6> GetClassNeeds() const;
    int32_t GetTotalWorkforce() const;
    int32_t GetGarrison() const;
    int32_t GetSupply() const;
    int32_t GetSupplyProd() const;
    int32_t GetAmmoProd() const;
    int32_t GetPowerProd() const;
    std::string GetBitmapName(int32_t cityStyle);
    const std::string& GetFittedName(const std::string& font, int32_t width);

    // --- Economy
    // PA, WA, MA, WsP, SsP, PsW, SsW.
    std::array<int32_t, 7> AllocateWorkforce() const;
    int32_t GetWorkforceEfficiency() const;
    int32_t GetTransportEfficiency() const;
    int32_t GetInputTransportFactor() const;
    int32_t GetRulerEfficiency() const;
    int32_t GetPopulationEfficiency() const;
    int32_t GetResourceEfficiency() const;
    int32_t GetOutputEfficiency() const;
    int32_t GetInputModifier() const;
    TDoubleList& GetInputs(bool full);
    TDoubleList& GetOutputs(bool full);
    int32_t GetOutput(int32_t merchandiseUID);
    bool HasInputs() { return GetInputs(true).Count() > 0; }
    bool HasOutputs() { return GetOutputs(true).Count() > 0; }
    bool CanPayInputs();
    bool PayInputs();
    int32_t GetBuildWeight(int32_t kind) const;

    // --- Events
    void OnBuilt();
    void OnLost(TFaction* capturer);
    // Passes the structure to the faction; the former owner loses what the
    // structure gave it. With nullptr it belongs to nobody.
    void ChangeOwner(TFaction* faction);

private:
    TFaction* structureOwner() const;
    int32_t transportFactorOf(TRegion* record) const;
};

class TStructures {
public:
    // An owning list of one region (-1: of no region).
    explicit TStructures(int32_t regionUID = -1) : RegionUID(regionUID) {}
    TStructures(const TStructures&) = delete;
    TStructures& operator=(const TStructures&) = delete;

    int32_t RegionUID = -1;

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // The structure at index; nullptr outside the list.
    TStructure* Get(int32_t index) const;
    const std::vector<std::unique_ptr<TStructure>>& Items() const { return items_; }
    // Plain append.
    TStructure* Add(std::unique_ptr<TStructure> structure);
    // The duplicate rule, then append and update the region record (16).
    // Refused: the structure comes back through `structure` (not null).
    bool AddStruc(std::unique_ptr<TStructure>& structure, bool report);
    // Takes the structure out without freeing it; none when not held.
    std::unique_ptr<TStructure> Extract(const TStructure* structure);
    // Takes the structure out and frees it; false when not held.
    bool Remove(const TStructure* structure);
    void Clear() { items_.clear(); }
    int32_t IndexOf(const TStructure* structure) const;

    TStructure* GetStrucByUID(int32_t uid, bool quiet) const;
    TStructure* GetByDef(int32_t defUID) const;
    TStructure* GetHarbor() const;
    TStructure* GetFort() const;
    TStructure* GetCity() const;
    TStructure* GetDepot() const;
    TStructure* GetCityScape() const;
    TStructure* GetExclusive() const;
    TStructure* GetMainStructure() const;
    TStructure* GetColonialStruc() const;
    bool HasKind(int32_t kind) const;
    bool HasAttribute(const std::string& name, bool finishedOnly) const;
    bool HasAnyAttribute(const std::string& names, bool finishedOnly) const;
    int32_t GetMaxAttribValue(const std::string& name, bool finishedOnly) const;
    TStructure* CollectWithAttribute(const std::string& name, std::vector<TStructure*>& list,
                                     bool finishedOnly) const;
    TStructure* CollectWithAnyAttribute(const std::string& names, std::vector<TStructure*>& list,
                                        bool finishedOnly) const;
    int32_t CountInCountrySide() const;
    int32_t CountSubKind(int32_t subKind) const;

    bool Serialize(plat::TStringList& lines) const;
    // Adds the structures of the block to the list (not emptied first). A
    // list being read asks for no region update: whoever reads a game
    // recomputes the regions afterwards.
    bool UnSerialize(const plat::TStringList& lines);

private:
    bool addStruc(std::unique_ptr<TStructure>& structure, bool report, bool update);
    std::vector<std::unique_ptr<TStructure>> items_;
};

// Look-ups shared by a faction's list and a region record's references.
namespace structurequery {
TStructure* FirstOfKind(const std::vector<TStructure*>& list, int32_t kind);
TStructure* MainStructure(const std::vector<TStructure*>& list);
}  // namespace structurequery
