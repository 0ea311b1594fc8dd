// Apply: builds the object the creation template describes (a group, a
// unit with its elements and its special commitment, elements, a
// structure) and closes the template.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UStrucDef.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

using scriptact::Fail;

namespace {
// One line may ask for any number of elements; no unit holds more than
// this, and the rest would be made only to be thrown away.
constexpr int32_t MaxElementsPerLine = 1000;

// Gives every unnamed object the same fixed name, so the creation calls below never pass on an
// empty one.
std::string nameOr(const std::string& name) {
    return name.empty() ? std::string("_genName") : name;
}
}  // namespace

// Runs the one builder that matches the template's tag and returns its error count. The tag and
// the names are cleared whether or not the builder succeeded, so a second Apply without a new
// template ends in the failure above. A tag that matches none builds nothing, returns 0 and is
// cleared as well. The other fields are left to the builders, which reset them at different
// points.
int32_t TScriptEngine::Apply(const plat::TStringList&) {
    if (Template.ObjectTag.empty()) return Fail(*this, {"=> Apply command, but nothing to do"});
    int32_t result = 0;
    // A reference into the template, not a copy, so the tag may be cleared only after the last
    // comparison.
    const std::string& tag = Template.ObjectTag;
    if (tag == "{Group}")
        result = ApplyCreateGroup();
    else if (tag == "{Unit}")
        result = ApplyCreateUnit();
    else if (tag == "{SubUnit}")
        result = ApplyCreateSubUnit();
    else if (tag == "{Structure}")
        result = ApplyCreateStruc();
    Template.ObjectTag.clear();
    Template.Name.clear();
    Template.FlavorName.clear();
    Template.SUFlavorNames.clear();
    return result;
}

// Creates a group in the selected region for the current faction and makes it the current group,
// which the unit templates that follow will fill.
int32_t TScriptEngine::ApplyCreateGroup() {
    int32_t errors = 0;
    if (!CurrentFaction)
        errors += Fail(*this, {"=> ApplyCreateGroup command, no faction selected"});
    TRegion* region = SelectedRegion();
    // A missing region alone is reported but counts as no error; the value returned holds only
    // what the missing faction added. The script state is reset only when there is a region but no
    // faction.
    if (!region) {
        Report({"[REPORTING] ApplyCreateGroup command, no region selected"});
        return errors;
    }
    if (!CurrentFaction) {
        ResetScriptState();
        return 1;
    }
    const int32_t uid = TakeNewUID();
    // A kind left at -1 becomes 0, the kind that the settlement check below takes for a land
    // group.
    if (Template.UnitKind == -1) Template.UnitKind = 0;
    const std::string name = nameOr(Template.Name);
    TGroup* group =
        CurrentFaction->CreateGroup(region->UID, uid, name, Template.Posture, Template.UnitKind);
    // Stored even when null: after a failed creation a unit template finds no group and warns,
    // instead of adding its unit to the group selected before.
    CurrentGroup = group;
    if (group) {
        group->SetTrench(Template.Entrench);
        // A land group may stand inside the settlement, when there is one.
        if (Template.InCS && group->GetKind() == 0 && region->GetCityScape())
            group->SetInStructure(1);
    }
    // Reset before the failure check, so that the trench, settlement and posture settings of a
    // failed group do not pass to the next one.
    Template.Entrench = 0;
    Template.InCS = false;
    Template.Posture = 1;
    if (!group)
        return Fail(*this, {"=> ApplyCreateGroup command, failed to create group in region",
                            ScriptRegionName(region), "for faction", CurrentFaction->GetName()});
    group->CreatedByScript = true;
    Report({CurrentFaction->GetName(), group->GetName(), "created in region",
            ScriptRegionName(region)});
    Template.Level = 0;
    return 0;
}

// Creates a unit in the current group, fills it with the elements of its definition unless it is a
// custom unit, then runs the special commitment and refreshes the group. Errors that leave the
// unit usable are added up; the others return at once, which skips the template resets and the
// commitment further down.
int32_t TScriptEngine::ApplyCreateUnit() {
    if (!CurrentGroup) {
        Report({"[Warning] ApplyCreateUnit command, no group selected"});
        return 0;
    }
    if (Template.Type == -1)
        return Fail(*this, {"=> ApplyCreateUnit command, Unit creation aborted, invalid UnitDef "
                            "type (check if the alias was correct)."});
    const int32_t uid = TakeNewUID();
    TGroup* group = CurrentGroup;
    TUnit* unit = group->CreateUnit(Template.Type, uid, 0, nameOr(Template.Name));
    // A null result deselects the previous unit, so that element templates after a failed unit are
    // refused rather than added to the wrong one.
    CurrentUnit = unit;
    if (!unit)
        return Fail(*this, {"=> ApplyCreateUnit command, failed to create unit in group",
                            group->GetName()});
    int32_t errors = 0;
    unit->Fixing = Template.FixType;
    // The flavor name is the unit's title.
    if (!Template.FlavorName.empty()) unit->Title = Template.FlavorName;
    if (Owner && Owner->IsTutorial) unit->SetActivation(1);
    // With this setting on, a definition or model numbered 0 is counted as an error, but the
    // object stays and the work goes on.
    const bool erroneousZero = Settings().sysErroneousZero;
    if (erroneousZero && unit->UnitType == 0)
        errors += Fail(*this, {"=> ApplyCreateUnit command", unit->GetName(),
                               "is using Erroneous UnitDef of UID 0 at line", CurrentLine,
                               "(see ScriptPostParse.txt to identify this line)"});
    Report({unit->GetName(), "created in group", group->GetName()});
    if (!Template.CustomUnit) {
        if (!unit->CreateSubUnitsFromDef(Template.Count, Template.Health, Template.Level,
                                         Template.Cohesion))
            return errors + Fail(*this, {"=> ApplyCreateUnit command, failed to create all "
                                         "SubUnits from template"});
        // Fields are numbered from 1 and elements from 0. With "A|B|C" and a unit of two, the
        // elements become A and B and C is not used; elements beyond the last name keep the name
        // they have.
        const int32_t names = CountFields(Template.SUFlavorNames, '|');
        for (int32_t i = 1; i <= std::min(names, unit->Count()); ++i)
            unit->Get(i - 1)->SetName(ExtractField(Template.SUFlavorNames, i, '|', false));
    } else {
        // The 1 outlives this call when the unit is still empty, because the return below comes
        // before Count goes back to -1. ApplyCreateSubUnit reads the same field and refuses a
        // count below 1.
        if (Template.Count == -1) Template.Count = 1;
        Report({Template.Count, "SubUnit(s) created from template in unit", unit->GetName()});
    }
    if (unit->Count() == 0) {
        // A custom unit is made empty on purpose, to be filled by the
        // element templates that follow: a note, not an error.
        if (Template.CustomUnit) {
            Report({"ApplyCreateUnit command, the unit", unit->GetName(), "has not subunits yet"});
            return errors;
        }
        return errors + Fail(*this, {"=> ApplyCreateUnit command, the unit", unit->GetName(),
                                     "has not subunits"});
    }
    if (!erroneousZero) {
        CurrentSubUnit = unit->Get(0);
    } else {
        for (int32_t i = 0; i < unit->Count(); ++i)
            if (TSubUnit* e = unit->Get(i); e->ModelUID == 0)
                errors +=
                    Fail(*this, {"=> ApplyCreateUnit command", e->GetName(), "in", unit->GetName(),
                                 "is using Erroneous Model of UID 0 at line", CurrentLine,
                                 "(see ScriptPostParse.txt to identify this line)"});
    }
    Template.Count = -1;
    Template.Level = 0;
    // The leader must be worked out before the commitments, as both headquarters ones ask the
    // group for its leader and check the rank.
    group->CalcLeader();
    // Each commitment sets stop on entry and clears it only on success, so any refusal inside one
    // also skips the refresh of the group at the end.
    bool stop = false;
    switch (Template.SpecialCommit) {
        case 1:
            errors += commitGHQGroup(*unit, stop);
            break;
        case 2:
            errors += commitHQGroup(stop);
            break;
        case 3:
            errors += commitRecombination(*unit, stop);
            break;
        default:
            break;
    }
    // The selection is tested again after the commitment; without a current group, the group is
    // not refreshed.
    if (stop || !CurrentGroup) return errors;
    group->CalcKind();
    if (TriggeredMode) group->Update(4);
    group->SetName(group->GetName());
    return errors;
}

// Makes the current group a GHQ stack. One of its first two units must have an element of the
// leader family and the group's leader must have rank 3 or more; when rulCommandChain is 2, the
// group also needs two units and an element of family 11 in one of the first two.
int32_t TScriptEngine::commitGHQGroup(TUnit& unit, bool& stop) {
    // Cleared before any check, so a refused commitment is not tried again with the next unit.
    Template.SpecialCommit = 0;
    stop = true;
    TGroup& group = *CurrentGroup;
    TUnit* first = group.Get(0);
    TUnit* second = group.Get(1);
    // Both pointers are tested for null because, unless rulCommandChain is 2, a group with a
    // single unit gets this far.
    auto either = [&](int32_t family) {
        return (first && first->CountFamily(family) > 0) ||
               (second && second->CountFamily(family) > 0);
    };
    const bool chain2 = Settings().rulCommandChain == 2;
    if (chain2 && group.Count() < 2)
        return Fail(*this, {"=> ApplyCreateUnit command, not enough units declared for GHQGroup "
                            "subcommand"});
    if (chain2 && !either(11))
        return Fail(*this, {"=> ApplyCreateUnit command, First or second unit must have a GHQ, "
                            "for GHQGroup subcommand"});
    if (!either(FamilyLeader))
        return Fail(*this, {"=> ApplyCreateUnit command, First or Second unit must be a Leader, "
                            "for GHQGroup subcommand"});
    TSubUnit* leader = group.GetLeader();
    if (!leader || leader->GetLeaderRank() < 3)
        return Fail(*this, {"=> ApplyCreateUnit command, leader is of too low rank, for GHQGroup "
                            "subcommand"});
    TFaction* faction = group.GetFaction();
    const TFactionDef* def = faction ? faction->GetDefinition() : nullptr;
    if (!def)
        return Fail(*this, {"=> ApplyCreateUnit command, Unreferenced FactionDef, for GHQGroup "
                            "subcommand"});
    // Must run before AvailableGHQs is counted and searched below, so that both work on the
    // current list.
    faction->CalcAvailableGHQs();
    int32_t entry = def->FindGHQ(Template.GMEParam);
    if (entry < 0) {
        Report({"ApplyCreateUnit command, Fetching closest valid free GHQ info."});
        if (faction->AvailableGHQs.Count() == 0)
            return Fail(*this, {"=> ApplyCreateUnit command, No free GHQ for unit", unit.GetName(),
                                "for GHQGroup subcommand"});
        // The search starts from the selected region and takes the nation of the unit's first
        // element, so it needs both. Without either, entry stays negative and the failure below
        // follows.
        if (SelectedRegion() && unit.Count() > 0)
            entry =
                faction->FindNearestFreeGHQ(SelectedRegionUID(), unit.Get(0)->GetNationTag(false));
        if (entry < 0)
            return Fail(*this, {"=> ApplyCreateUnit command, Search failed, No valid free GHQ "
                                "for unit",
                                unit.GetName(), "for GHQGroup subcommand"});
    }
    if (!group.CreateGHQStack(entry, false))
        return Fail(*this, {"=> ApplyCreateUnit command, One or more error(s) occured when "
                            "creating the GHQ, for GHQGroup subcommand"});
    Report({"ApplyCreateUnit command, GHQStack Status", group.UID, group.GetName(),
            group.GetStartRegionName()});
    // Remembered for commitHQGroup, which passes it to CreateHQStack; a GHQ group therefore has to
    // be applied before the HQ groups meant to be placed under it.
    GHQStack = &group;
    stop = false;
    return 0;
}

// Makes the current group an HQ stack under the remembered GHQ. Rank 2 is enough for the leader
// here, where a GHQ group asks for 3.
int32_t TScriptEngine::commitHQGroup(bool& stop) {
    Template.SpecialCommit = 0;
    stop = true;
    TGroup& group = *CurrentGroup;
    if (group.Count() == 0)
        return Fail(*this, {"=> ApplyCreateUnit command, not enough units declared for HQGroup "
                            "subcommand"});
    TSubUnit* leader = group.GetLeader();
    if (!leader)
        return Fail(*this,
                    {"=> ApplyCreateUnit command, no leader declared, for HQGroup subcommand"});
    if (leader->GetLeaderRank() < 2)
        return Fail(*this, {"=> ApplyCreateUnit command, leader is of too low rank, for HQGroup "
                            "subcommand"});
    const int32_t result = group.CreateHQStack(GHQStack, false, false);
    if (result != 0) {
        // Indexed by the result code. 0 is success and never gets here, so its text is empty; a
        // code outside 1 to 3 returns the error without a message.
        static const char* const why[] = {"", "Can't be HQ Stack", "No GHQ found", "Update Error"};
        if (result >= 1 && result <= 3)
            Report({std::string("=> ApplyCreateUnit command, Error when creating the HQ, for "
                                "HQGroup subcommand: ") +
                    why[result]});
        return 1;
    }
    Report({"ApplyCreateUnit command, HQStack Status", group.UID, group.GetName(),
            group.GetStartRegionName(), "subordinated to", group.GetGHQName()});
    stop = false;
    return 0;
}

// Merges the last n units of the current group into the first of them, n being the number in
// GMEParam. In a group of five with n = 3, the target is the unit at index 2 and those at 3 and 4
// are merged into it.
int32_t TScriptEngine::commitRecombination(TUnit& unit, bool& stop) {
    Template.SpecialCommit = 0;
    stop = true;
    TGroup& group = *CurrentGroup;
    // A number larger than the group is cut to its size: 9 in a group of four gives 4. Below 2
    // there is nothing to merge.
    const int32_t n = std::min(StrToIntSafe(plat::trim(Template.GMEParam), true, 0), group.Count());
    if (n < 2)
        return Fail(*this, {"=> ApplyCreateUnit command, not enough units declared or possible "
                            "for the recombination:",
                            n});
    // Overwrites the used number, so that a later recombination without a number of its own reads
    // a value far below 2 and is refused.
    Template.GMEParam = std::to_string(INT32_MIN);
    TUnit* target = group.Get(group.Count() - n);
    int32_t errors = 0;
    int32_t total = target->Count();
    // A unit that would make the target too large stays as it is.
    std::vector<TUnit*> merged;
    for (int32_t i = group.Count() - n + 1; i < group.Count(); ++i) {
        TUnit* u = group.Get(i);
        // The total grows only by units that were accepted, so a smaller one may still fit after a
        // refusal. With a limit of 20, a target of 10 and units of 6, 5 and 3: 16 fits, 21 does
        // not, 19 does.
        if (u->Count() + total > Settings().subMaxNbPerUnit) {
            errors += Fail(*this, {"=> ApplyCreateUnit command, the unit", unit.GetName(),
                                   "can't be merged with unit", u->GetName(),
                                   "the total SU exceeds the max number allowed."});
            continue;
        }
        total += u->Count();
        merged.push_back(u);
    }
    // The units were gathered first, so the group's indices are used only while nothing has been
    // merged yet.
    if (!merged.empty()) target->Combine(merged, true, true);
    // n includes the target, so this asks for at least two other units named for the merge.
    if (Settings().rulCombi && target->HasLeader() && n > 2) {
        target->FormationLevel = 3;
        target->FormationFlag = 1;
        if (!target->Title.empty()) target->CombiName = target->Title;
    }
    // The selected unit may have been merged away; the target stands for it.
    CurrentUnit = target;
    if (CurrentSubUnit && CurrentSubUnit->GetUnit() != target) CurrentSubUnit = nullptr;
    stop = false;
    return errors;
}

// Adds elements of one model to the current unit, usually a custom unit that was created empty.
// Unlike a unit without a group, which is only a warning, an element without a unit resets the
// script state and counts as an error.
int32_t TScriptEngine::ApplyCreateSubUnit() {
    if (!CurrentUnit) {
        Report({"=> ApplyCreateSubUnit command, no unit selected"});
        ResetScriptState();
        return 1;
    }
    if (Template.Type == -1)
        return Fail(*this, {"=> ApplyCreateSubUnit command, SubUnit creation aborted, invalid "
                            "Model type (check if the alias was correct)."});
    const std::string name = nameOr(Template.Name);
    int32_t count = Template.Count;
    if (count > MaxElementsPerLine) {
        Report({"[Warning] ApplyCreateSubUnit command, count", count, "capped at",
                MaxElementsPerLine});
        count = MaxElementsPerLine;
    }
    TUnit* unit = CurrentUnit;
    // A count of 0 or less, including the -1 that a finished unit leaves behind, creates nothing
    // and ends in the failure below.
    const TSubUnit* made = count > 0 ? unit->CreateSubUnits(Template.Type, count, Template.Health,
                                                            Template.Cohesion, name)
                                     : nullptr;
    if (!made) return Fail(*this, {"=> ApplyCreatSubUnit command, failed to create all SubUnits"});
    Report({count, "SubUnit(s) created in unit", unit->GetName()});
    Template.Level = 0;
    int32_t errors = 0;
    // Goes over the whole unit, so elements from earlier templates are checked along with the new
    // ones.
    if (Settings().sysErroneousZero)
        for (int32_t i = 0; i < unit->Count(); ++i)
            if (TSubUnit* e = unit->Get(i); e->ModelUID == 0)
                errors +=
                    Fail(*this, {"=> ApplyCreateSubUnit command", e->GetName(), "in",
                                 unit->GetName(), "is using Erroneous Model of UID 0 at line",
                                 CurrentLine, "(see ScriptPostParse.txt to identify this line)"});
    return errors;
}

// Builds a structure in the selected region for the current faction. The region's existing
// structures are dealt with first: old harbours make way and a standing duplicate stops the work.
// Only then is the new one made and added, and conflicting exclusive owners are looked for last,
// with the new structure in place.
int32_t TScriptEngine::ApplyCreateStruc() {
    int32_t errors = 0;
    if (!CurrentFaction)
        errors += Fail(*this, {"=> ApplyCreateStruc command, no faction selected"});
    TRegion* region = SelectedRegion();
    if (!region) {
        Report({"ApplyCreateStruc command, no region selected"});
        return errors;
    }
    if (!CurrentFaction) {
        ResetScriptState();
        return 1;
    }
    // Taken first: a refused structure still uses up its pending name.
    const int32_t uid = TakeNewUID();
    const TStrucDef* def = StrucDefs().At(Template.Type);
    if (!def)
        return Fail(*this, {"=> ApplyCreateStruc command", " This type:", Template.Type,
                            "don't exists as a structure"});
    const int32_t regionUID = region->UID;
    // A region that is not land gives a warning and no error, though the UID has been taken by
    // then.
    if (!scriptact::IsLandRegion(regionUID)) {
        Report({"[WARNING] ApplyCreateStruc command", Localize("strPhysicalNoStrucAtSea")});
        return 0;
    }
    // Without an owner or its region records, common stays null and the harbour, duplicate and
    // exclusive checks are all skipped.
    TRegionCmns* commons = Owner ? Owner->RegionCmns.get() : nullptr;
    TRegionCmn* common = commons ? commons->Fetch(regionUID) : nullptr;
    if (common && def->IsHarbor) {
        // One harbour a region: the new one replaces any other, whoever
        // owns it. Gathered first, as each removal rebuilds the list.
        std::vector<TStructure*> harbours;
        for (auto it = common->Structures.rbegin(); it != common->Structures.rend(); ++it)
            if ((*it)->IsHarbor()) harbours.push_back(*it);
        for (TStructure* old : harbours) {
            TFaction* owner = Owner->Factions->GetFactionByUID(old->FactionUID, false);
            // Reported before the removal, while the old harbour's owner can still be read from
            // it.
            Report({"[WARNING] ApplyCreateStruc command",
                    "An harbor is already there, owner:", owner ? owner->GetName() : std::string(),
                    "keeping harbor for faction", old->FactionUID, "fixing issue."});
            if (TStructures* list = old->GetStructures()) list->Remove(old);
            commons->Update(regionUID, TRegionCmns::UpdOther);
        }
    }
    if (common)
        for (const TStructure* t : common->Structures) {
            // Compares the structures already standing with one another; the new one is not among
            // them yet and is judged by AddStruc below.
            if (t->CanDuplicate() || !commons->StrucHasDuplicate(regionUID, *t)) continue;
            const TStrucDef* td = t->GetDefinition();
            return Fail(*this, {"=> ApplyCreateStruc command", "Duplicate issue when adding",
                                Template.Type, def->Name, "while testing", t->Name,
                                td ? td->Name : std::string(), "Check Kind, Family, IsDuplicate"});
        }
    // Level is put back to 0 after each structure, so a template that sets none builds at level 1.
    if (Template.Level < 1) Template.Level = 1;
    TStructureStruc record = InitStructureStruc(Template.Type, CurrentFaction->GetUID());
    record.UID = uid;
    record.Level = Template.Level;
    // Health serves as the percentage built. At 60 the structure starts 60 percent built and
    // inactive; at 100 the record keeps its initial value and the structure is active.
    if (Template.Health != 100) record.PctBuilt = Template.Health;
    record.Name = nameOr(Template.Name);
    std::unique_ptr<TStructure> made = TStructure::Create(&region->Structures, record);
    if (!made)
        return Fail(*this,
                    {"=> ApplyCreateStruc command, the structure could not be made:", def->Name});
    made->SetActive(Template.Health == 100);
    // made is passed by reference and may be empty after a successful call, so the report below
    // reads def and the template instead.
    if (!region->Structures.AddStruc(made, false))
        // Refused as a second structure of a definition that allows none:
        // it is freed here, and the line says it was not created.
        return Fail(*this,
                    {"=> ApplyCreateStruc command, not created:", def->Name, "is already in region",
                     ScriptRegionName(region), "and allows no duplicate"});
    Report({CurrentFaction->GetName(), ",", def->Name, Template.Name, "created in region",
            ScriptRegionName(region)});
    // Fetched again, as the removals and the addition may have changed the region's record since
    // the first fetch.
    common = commons ? commons->Fetch(regionUID) : nullptr;
    if (common && common->Structures.size() > 1) {
        // -1 stands for no exclusive structure seen yet. With exclusive owners 3, 3 and 5, the
        // first sets 3, the second agrees and the third fails. The failure only reports the
        // conflict; the new structure stays in the region.
        int32_t firstOwner = -1;
        for (const TStructure* t : common->Structures) {
            if (!t->IsExclusive()) continue;
            if (firstOwner == -1) {
                firstOwner = t->FactionUID;
            } else if (t->FactionUID != firstOwner) {
                return Fail(*this, {"=> ApplyCreateStruc command",
                                    "2 factions have exclusive "
                                    "structures",
                                    "Latest addition", t->Name, "UID of Owner", t->FactionUID,
                                    "Conflicting with (UID of Owner)", firstOwner,
                                    "Check also between the Setup tab and the primary controler "
                                    "in the Cities Tab"});
            }
        }
    }
    Template.Level = 0;
    return 0;
}
