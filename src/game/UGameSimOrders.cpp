// Orders the player gives from the panels by dragging a row onto the map
// (a structure to build, a unit to recruit, a region decision to play),
// their cancelling, and the orders that wait for a region picked on the
// map (strategic redeployment, distant unload). Nothing here spends: an
// order is recorded and the projected balance recomputed, so the next
// affordability test sees it; the turn's merge of orders pays.
#include <exception>
#include <memory>
#include <string>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UAssetRecords.h"
#include "foundation/ULocalize.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "game/UGameSimRecruit.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UModel.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// Special orders these flows set or clear.
constexpr int32_t orderDistantUnload = 14, orderRailMove = 20, orderStratRedeploy = 31;
// The player's least control of a region a unit is redeployed to.
constexpr int32_t redeployMinControl = 25;

// An unknown UID gives an empty name instead of a failure, so log lines and status texts can be
// built from a region number that was never checked.
std::string nameOfRegion(int32_t uid) {
    const TRegionDef* def = RegionDefs().At(uid);
    return def ? def->Name : std::string();
}

// Valid numbers run from 0 to Count() - 1: with 40 regions, 39 passes while 40 and -1 fail. The
// finalizing handlers test this before asking whether the region is land, which also turns away
// the -1 that PendingClickRegion holds when no pick is pending.
bool isMapRegion(int32_t uid) {
    return uid >= 0 && uid < RegionDefs().Count();
}

void logOrder(const TLogValues& values) {
    AddToLog(values, lsError, loPadFirst, MainChannel);
}

}  // namespace

// ---------------------------------------------------------------------------
// The common start of a drop: the player's record of the region under the
// mouse, or none (logged when the player has no record of it). A stale
// panel row or a region never met is bad input from a frame, not a broken
// module: an error, never a line that ends the program.

namespace {

// A non-null result also tells the caller that PlayerFaction is set and CurRegion is not negative.
// recruitIn and playDecisionIn dereference the player without a test of their own, so they must
// run only after this has succeeded.
TRegion* dropRegion(TGameSim& game, const char* where) {
    if (game.CurRegion < 0 || !game.PlayerFaction) return nullptr;
    TRegion* record = game.PlayerFaction->Regions.Find(game.CurRegion);
    if (!record)
        logOrder({where, "The faction (UID/Name)", game.PlayerFaction->GetUID(),
                  game.PlayerFaction->GetName(), "don't have a reference on region", game.CurRegion,
                  nameOfRegion(game.CurRegion)});
    return record;
}

void updateRegion(TGameSim& game, int32_t regionUID) {
    if (game.RegionCmns) game.RegionCmns->Update(regionUID, TRegionCmns::UpdOther);
}

}  // namespace

// The region comes from CurRegion, not from the target element. True means the drop was dealt
// with, which includes a refusal for lack of assets; false means the row, the region or the
// building rules turned it away.
bool TGameSim::DropStructure(const TGameMapElt& dragged, const TGameMapElt& target) {
    (void)target;
    // Declared outside the lambda and captured by reference, so the last value reached is still
    // there when an exception leaves the body. Keep the numbers rising with the stages below.
    int step = 0;
    return Guarded("TGameSim.DropStructure", step, false, [&] {
        const int32_t row = IndexOfPanelRowUID(dragged.UID);
        if (row < 0 || row >= static_cast<int32_t>(StrucPanelList.size())) return false;
        step = 10;
        // The panel's structure is only a pattern: it is tested and copied, never placed itself. A
        // null entry gives a null definition, so the one test below covers both cases.
        const TStructure* sample = StrucPanelList[static_cast<size_t>(row)];
        const TStrucDef* def = sample ? sample->GetDefinition() : nullptr;
        if (!def) {
            logOrder(
                {"TGameSim.DropStruc", "Widget structure of UID", dragged.UID, "was not found"});
            return false;
        }
        TRegion* record = dropRegion(*this, "TGameSim.DropStruc");
        if (!record) return false;
        TFaction& player = *PlayerFaction;
        const int32_t region = CurRegion;
        step = 20;
        // Zero means the structure may be built; another value is a reason for refusal, and this
        // path ends without a status message.
        if (player.CanBuildStruc(region, sample, false, true, def) != 0) return false;
        player.RefreshStrucCounts();
        // Puts a copy of the pattern in the region and returns it, or null when the region refuses
        // it. Both the editor and the normal order use it and differ only in the days left.
        const auto place = [&](int32_t daysLeft) -> TStructure* {
            std::unique_ptr<TStructure> copy = TStructure::CreateCopy(*sample);
            // The owner is held twice, as a UID and as a pointer, and both must name the player.
            // CancelOrStrikeSelStructure later compares the UID to decide whether the player may
            // touch the structure.
            copy->SetFactionUID(player.GetUID());
            copy->Faction = &player;
            copy->DaysLeft = daysLeft;
            copy->Name = player.GetNewStrucName(*def);
            // The plain pointer is taken before AddStructure, which can take the object out of the
            // unique_ptr; afterwards copy.get() could no longer be relied on.
            TStructure* placed = copy.get();
            if (!record->AddStructure(copy)) return nullptr;
            return placed;
        };
        step = 30;
        // In the editor the structure costs nothing and is finished at once: zero days left, then
        // switched on. No price is computed and the balance is not recomputed.
        if (Settings().EditorMode) {
            if (TStructure* built = place(0)) {
                built->SetActive(true);
                SelStructure = built;
                player.RefreshStrucCounts();
                FrontService().PlaySound("$sndConstruc");
            }
        } else {
            // Two prices are worked out: one for this region, and one with region -1 that serves
            // only to choose the refusal text. With 10 of an asset in the balance, a price of 12
            // here and 8 elsewhere gives the terrain message; with 5 in the balance both tests
            // fail and the general message is shown.
            TAssets here, anywhere;
            player.GetStrucBuildCost(*def, region, here, true);
            player.GetStrucBuildCost(*def, -1, anywhere, true);
            step = 40;
            if (player.CanAffordFromBalance(here)) {
                if (TStructure* ordered = place(def->Cost.Day)) {
                    SelStructure = ordered;
                    player.RefreshStrucCounts();
                    player.UpdateOverallBalance();
                    FrontService().PlaySound("$sndConstruc");
                }
            } else if (!player.CanAffordFromBalance(anywhere)) {
                SetStatusMessage(Localize("strNotEnoughAssetStruc"), 0);
            } else {
                SetStatusMessage(Localize("strNotEnoughAssetStrucTerrain"), 0);
            }
        }
        // Reached whether the order was placed or found too dear, so the region and the top bar
        // are refreshed in both cases.
        step = 50;
        updateRegion(*this, region);
        if (Settings().inoTopBarGUI) FrontService().RefreshWindow("TGUITopBarUpg");
        return true;
    });
}

namespace {

// What the status line says of a recruit ordered: the order and its price,
// which the turn takes from the treasury (the bar shows the stock until
// then).
std::string recruitOrderedText(const TUnitDef& def, const TAssets& cost) {
    std::string price;
    for (int32_t field = 0; field < AssetCount; ++field) {
        // Assets that cost nothing are left out. Costs of 0, 30, 0 and 5 give two entries joined
        // by one comma, and a unit that is wholly free gets no brackets at all.
        if (cost[field] == 0) continue;
        if (!price.empty()) price += ", ";
        price += MerchandiseName(AssetMercOfField(field)) + " " + std::to_string(cost[field]);
    }
    std::string text = Localize("strGUI_RP_NewUnitOrdered") + ": " + def.Name;
    if (!price.empty()) text += " (" + price + ")";
    return text;
}

// Both recruitment drops once the definition is known.
bool recruitIn(TGameSim& game, const TUnitDef& def, TRegion& record, bool newWindows) {
    // Dereferenced without a test because both callers have been through dropRegion first.
    TFaction& player = *game.PlayerFaction;
    const int32_t region = game.CurRegion;
    // Zero allows the recruitment. Any other code is handed to GetRecruitRefusalText, which uses
    // it as an index into its table of texts.
    const int32_t code = player.CanRecruitInRegion(region, def);
    if (code != 0) {
        int32_t room = 0, need = 0;
        // Only this reason's text carries numbers. Room is the region's build weight for the
        // unit's domain less what is already used there: a weight of 10 with 7 used leaves 3, so a
        // unit with a BuildWeight of 5 is reported as room 3, need 5.
        if (code == 8) {
            const int32_t domain = def.GetFirstModelDomain();
            room = record.GetBuildWeight(domain) - player.GetBuildCapacityUsed(region, domain);
            // The need of the row dropped: the selected row's may be
            // another definition's, or none.
            need = def.BuildWeight;
        }
        game.SetStatusMessage(TGameSim::GetRecruitRefusalText(code, room, need), 3000);
        return false;
    }
    TAssets cost;
    player.GetUnitDefCost(def, cost);
    if (player.CanAffordFromBalance(cost)) {
        if (TGroup* group = RecordRecruit(player, def, region)) {
            // The older interface selects the stack that received the recruit and empties the
            // cached recruit list. The newer one leaves the selection alone and refreshes its
            // panel by name.
            if (!newWindows) {
                game.SetSelGroup(group);
                game.RecruitListCache.clear();
            } else {
                FrontService().RefreshWindow("TGUIRecruitPanel");
            }
            // Both windows say what was ordered, and at what price.
            game.SetStatusMessage(recruitOrderedText(def, cost), 0);
        }
    } else {
        game.SetStatusMessage(Localize("strNotEnoughAssetsUnits"), 0);
    }
    // Done after a refusal for lack of assets too. The result is true from here on, since the
    // region itself accepted the unit.
    updateRegion(game, region);
    return true;
}

}  // namespace

bool TGameSim::DropUnit(const TGameMapElt& dragged, const TGameMapElt& target) {
    (void)target;
    int step = 0;
    return Guarded("TGameSim.DropUnit", step, false, [&] {
        const int32_t row = IndexOfPanelRowUID(dragged.UID);
        if (row < 0 || row >= static_cast<int32_t>(RecruitList.size())) return false;
        // The older panel needs two lookups: the widget gives a row, and the row gives the
        // definition's UID in RecruitList. DropUnitAdvGUI receives the definition's UID directly
        // in the dragged element.
        const int32_t uid = RecruitList[static_cast<size_t>(row)];
        const TUnitDef* def = UnitDefs().At(uid);
        if (!def) {
            logOrder({"TGameSim.DropUnit", "Widget unit of UID", uid, "was not found"});
            return false;
        }
        step = 10;
        TRegion* record = dropRegion(*this, "TGameSim.DropUnit");
        if (!record) return false;
        step = 20;
        return recruitIn(*this, *def, *record, false);
    });
}

bool TGameSim::DropUnitAdvGUI(const TGameMapElt& dragged, const TGameMapElt& target) {
    (void)target;
    int step = 0;
    return Guarded("TGameSim.DropUnitAdvGUI", step, false, [&] {
        // -1 stands for no unit and ends quietly, whereas a UID without a definition is logged
        // below as an error.
        if (dragged.UID == -1) return false;
        const TUnitDef* def = UnitDefs().At(dragged.UID);
        if (!def) {
            logOrder({"TGameSim.DropUnitAdvGUI", "Unit of UID", dragged.UID, "was not found"});
            return false;
        }
        step = 10;
        TRegion* record = dropRegion(*this, "TGameSim.DropUnitAdvGUI");
        if (!record) return false;
        step = 20;
        return recruitIn(*this, *def, *record, true);
    });
}

namespace {

bool playDecisionIn(TGameSim& game, const TRgnDecisionDef& def, bool newWindows) {
    TFaction& player = *game.PlayerFaction;
    const int32_t region = game.CurRegion;
    // A decision the rules forbid ends here without a message or a refresh. One that passes can
    // still be turned down by AddRgnDecisionAct, and only that case shows the "no drop" text.
    if (player.CanPlayRegionDecision(region, def.UID, true, game.Turn) != 0) return false;
    if (player.AddRgnDecisionAct(region, def.UID, game.Turn)) {
        player.UpdateOverallBalance();
        // The sound is drawn by the presentation, never with the game's
        // dice: a window must not change what a turn rolls.
        FrontService().PlayOneSoundOf(def.SoundsPlayed);
        if (newWindows) {
            game.SetStatusMessage(Localize("strGUI_RGDP_NewRGDOrdered"), 0);
            FrontService().RefreshWindow("TGUIDecisionsPanel");
        }
    } else {
        game.SetStatusMessage(Localize("strNoDropDecision"), 0);
    }
    // The region and the decision texts are brought up to date whether or not the act was added.
    updateRegion(game, region);
    game.RebuildDecisionTexts();
    return true;
}

}  // namespace

bool TGameSim::DropDecision(const TGameMapElt& dragged, const TGameMapElt& target) {
    (void)target;
    int step = 0;
    return Guarded("TGameSim.DropDecision", step, false, [&] {
        const int32_t row = IndexOfPanelRowUID(dragged.UID);
        if (row < 0 || row >= static_cast<int32_t>(DecisionList.size())) return false;
        const int32_t uid = DecisionList[static_cast<size_t>(row)];
        // A database without a decision table gives the same null as an unknown UID, so one test
        // and one log line serve both.
        const TRgnDecisionDef* def =
            GameDB().RgnDecisionDefs ? GameDB().RgnDecisionDefs->At(uid) : nullptr;
        if (!def) {
            logOrder({"TGameSim.DropDecision", "Widget Decision of UID", uid, "was not found"});
            return false;
        }
        step = 10;
        // The record is needed only as proof that the player knows the region; playDecisionIn
        // works from CurRegion.
        if (!dropRegion(*this, "TGameSim.DropDecision")) return false;
        step = 20;
        return playDecisionIn(*this, *def, false);
    });
}

bool TGameSim::DropDecisionAdvGUI(const TGameMapElt& dragged, const TGameMapElt& target) {
    (void)target;
    int step = 0;
    return Guarded("TGameSim.DropDecisionAdvGUI", step, false, [&] {
        if (dragged.UID == -1) return false;
        const TRgnDecisionDef* def =
            GameDB().RgnDecisionDefs ? GameDB().RgnDecisionDefs->At(dragged.UID) : nullptr;
        if (!def) {
            logOrder(
                {"TGameSim.DropDecisionAdvGUI", "Decision of UID", dragged.UID, "was not found"});
            return false;
        }
        step = 10;
        if (!dropRegion(*this, "TGameSim.DropDecisionAdvGUI")) return false;
        step = 20;
        return playDecisionIn(*this, *def, true);
    });
}

bool TGameSim::CancelNewRecruits(TGroup* group) {
    int step = 0;
    return Guarded("TGameSim.CancelNewRecruits", step, false, [&] {
        // Only a stack of the player's own, made up wholly of new recruits, can be cancelled. A
        // stack that also holds older units is left untouched and the result is false.
        if (!group || !PlayerFaction || group->FactionUID != PlayerFaction->GetUID() ||
            !group->IsAllNewRecruits())
            return false;
        TFaction& player = *PlayerFaction;
        // The selection is dropped before the stack is killed, so that SelGroup does not go on
        // pointing at a stack that is gone.
        if (group == SelGroup) UnSelectGameElt();
        step = 10;
        if (!player.KillGroup(group, false)) return false;
        player.UpdateOverallBalance();
        FrontService().PlaySound("$sndSoldierRecruit");
        if (Settings().inoUseNewWindowsCW) {
            FrontService().RefreshWindow("TGUIRecruitPanel");
            SetStatusMessage(Localize("strGUI_RP_NewUnitCancelled"), 0);
        }
        return true;
    });
}

// One command with two effects: an order not yet started is withdrawn from the region, while a
// structure already begun is switched between active and inactive.
void TGameSim::CancelOrStrikeSelStructure() {
    int step = 0;
    GuardedVoid("TGameSim.CancelOrStrikeSelStructure", step, [&] {
        TFaction* player = PlayerFaction;
        TStructure* structure = SelStructure;
        if (!SelRegion || !structure || !player || structure->FactionUID != player->GetUID() ||
            !structure->CanDeleteFromUI())
            return;
        const int32_t region = structure->GetRegionUID();
        step = 10;
        // Whoever owns the region's structures comes first; the military controller is asked only
        // when there is no such owner. If neither exists, the hostility test below is passed over.
        TFaction* owner = RegionCmns ? RegionCmns->GetStrucOwner(region) : nullptr;
        if (!owner && RegionCmns) owner = RegionCmns->GetMilitaryController(region, player);
        if (owner && !owner->IsNotHostile(player)) {
            // Under a hostile owner the player may still withdraw an order that has not started,
            // but can switch a begun structure only if the region is among the player's own.
            const bool owned = player->GetOwnedRgns().IndexOf(region) >= 0;
            if (!owned && !structure->IsNotStarted()) return;
        }
        step = 20;
        if (structure->IsNotStarted()) {
            // The record is checked before anything changes, so without one the structure stays
            // both selected and in place.
            TRegion* record = structure->GetRegion();
            if (!record) return;
            FrontService().PlaySound("$sndDestroyRailOrder");
            // Cleared before the removal, because the selected structure is the very one the
            // region is about to give up.
            SelStructure = nullptr;
            record->RemoveStructure(structure);
            player->UpdateOverallBalance();
            player->RefreshStrucCounts();
            return;
        }
        step = 30;
        // The state is read before the switch because the sound depends on what it was: one for
        // stopping a working structure, another for starting it again.
        const bool working = structure->IsActive();
        structure->SetActive(!working);
        FrontService().PlaySound(working ? "$sndDestroyRailOrder" : "$sndTick");
    });
}

std::string TGameSim::GetRecruitRefusalText(int32_t reason, int32_t room, int32_t need) {
    // The position in this table is the reason code, so the order must match the codes of
    // CanRecruitInRegion. Inserting a key in the middle would shift every later text.
    static const char* const keys[] = {
        "strUnitCanBuild",    "strUnitForcePool",    "strUnitOnWater",  "strUnitBlocked",
        "strUnitStructure",   "strUnitMilControl",   "strUnitLoyalty",  "strUnitEnemy",
        "strUnitWeight",      "strUnitArea",         "strUnitCity",     "strUnitHarbor",
        "strUnitWild",        "strUnitCap",          "strUnitObj",      "strUnitIndustry",
        "strUnitHarborIndus", "strUnitSpecificStrc", "strUnitLocalPop",
    };
    constexpr int32_t count = static_cast<int32_t>(sizeof(keys) / sizeof(keys[0]));
    // With the 19 keys above, codes 0 to 18 have a text; -1 or 19 falls back to the unknown
    // reason.
    if (reason < 0 || reason >= count) return Localize("strUnitUnknown");
    const std::string text = Localize(keys[reason]);
    if (reason != 8) return text;
    return ReplaceMarkers(text, {std::to_string(room), std::to_string(need)});
}

// ---------------------------------------------------------------------------
// Orders finished by a region picked on the map.

namespace {

// The group the unit goes with: its own when it is alone there, else a new
// "_genName" group of the same posture and kind in its region. None when
// no group can be made (the unit stays).
TGroup* groupAlone(TFaction& faction, TGroup& group, TUnit& unit) {
    // No new stack is made for a lone unit, so the result can be the very stack passed in. The
    // rollback compares the two pointers for this reason.
    if (group.Count() == 1) return &group;
    TGroup* single =
        faction.CreateGroup(group.StartSubSpace, -2, "_genName", group.Posture, group.GetKind());
    if (!single) return nullptr;
    // The unit changes hands as a unique_ptr while the callers keep their plain pointer to it and
    // go on using it after the move. Each failure path must therefore leave the unit owned by one
    // of the stacks.
    std::unique_ptr<TUnit> moved = group.RemoveUnit(&unit);
    if (!moved) {
        faction.KillGroup(single, false);
        return nullptr;
    }
    // The way back relies on a refusing AddUnit leaving the unit in the variable, from where it
    // can be given to the first stack again.
    if (!single->AddUnit(moved, 4)) {
        // Refused: back where it came from, and no empty stack is left.
        group.AddUnit(moved, 4);
        faction.KillGroup(single, false);
        return nullptr;
    }
    return single;
}

// The faction's record of the region, made when it has none.
TRegion* recordOf(TFaction& faction, int32_t regionUID) {
    return faction.Regions.Fetch(regionUID, true);
}

}  // namespace

// The setting chooses the model. With 1 the selected unit is moved to the picked region at once;
// with 2 the whole stack stays where it is and receives a rail order with a destination. Other
// values do neither.
void TGameSim::OnFinalizeStratRedeployOrder() {
    int step = 0;
    GuardedVoid("TGameSim.OnFinalizeStratRedeployOrder", step, [&] {
        // Copied first, because endPick resets the pending region while the messages and the
        // placing still need it.
        const int32_t region = PendingClickRegion;
        const int32_t model = Settings().rulStratRedeploy;
        const auto endPick = [&] {
            PendingClickKind = 0;
            PendingClickRegion = -1;
        };
        TFaction* player = PlayerFaction;
        const bool onMap = isMapRegion(region) && RegionDefs().IsLand(region);
        if (model == 1) {
            TUnit* unit = GetSelUnitCount() > 0 ? GetSelUnits(0) : nullptr;
            const TRegion* target = player && onMap ? player->Regions.Find(region) : nullptr;
            // A region of which the player holds no record has none of the
            // player's control: as illegal as a sea region.
            const bool legal = unit && SelGroup && target && target->Control >= redeployMinControl;
            step = 10;
            // Stays null when the region is illegal or the unit could not be separated; the
            // selection is then simply cleared at the end.
            TGroup* moved = nullptr;
            if (!legal) {
                SetStatusMessage(Localize("strIllegalRegionChoosen"), 0);
            } else {
                SetStatusMessage(ReplaceMarkers(Localize("strFinalizeRedeploy"),
                                                {unit->GetName(), nameOfRegion(region)}),
                                 0);
                // Read before the move: a unit alone in its stack travels with that same stack,
                // whose position would no longer tell where it came from.
                const int32_t from = SelGroup->StartSubSpace;
                step = 20;
                moved = groupAlone(*player, *SelGroup, *unit);
                if (moved) {
                    // The origin is what the rollback reads to send the unit home, and the count
                    // raised below is what it lowers again. The two belong together.
                    unit->RedeployFrom = from;
                    player->SetRedeploymentsUsed(player->GetRedeploymentsUsed() + 1);
                    if (TRegion* dest = recordOf(*player, region)) dest->PlaceGroup(moved, true);
                }
            }
            step = 30;
            endPick();
            // The old selection is cleared before the moved stack is selected; in the other order
            // the new selection would be lost.
            UnSelectGameElt();
            if (moved) SetSelGroup(moved);
            return;
        }
        if (model != 2) return;
        TGroup* group = SelGroup;
        // Gathers the conditions that make the dereference in the next test possible; the stack
        // and the player must both exist before CanRedeployGroupTo is asked.
        const bool legal = onMap && group && group->Count() > 0 && player;
        step = 40;
        if (legal && player->CanRedeployGroupTo(*group, region)) {
            group->SetSpecOrder(orderRailMove, true, true);
            SetStatusMessage(ReplaceMarkers(Localize("strFinalizeRedeploy"),
                                            {group->GetName(), nameOfRegion(region)}),
                             0);
            group->RedeployRegion = region;
        } else {
            SetStatusMessage(Localize("strIllegalRegionChoosen"), 0);
            // A stack that passed the first test but may not go to this region loses its order in
            // both interfaces. After a click on a sea region the order is dropped only with the
            // newer windows; the older interface leaves it set.
            if (group && (legal || Settings().inoUseNewWindowsCW))
                group->SetSpecOrder(orderStratRedeploy, false, true);
        }
        step = 50;
        endPick();
        if (Settings().inoUseNewWindowsCW) {
            FrontService().RefreshWindow("TGUIStackPanel");
            FrontService().RefreshWindow("TGUITopLeft");
        }
    });
}

void TGameSim::OnRollBackStratRedeployOrder() {
    int step = 0;
    GuardedVoid("TGameSim.OnRollBackStratRedeployOrder", step, [&] {
        TFaction* player = PlayerFaction;
        if (!player) return;
        const int32_t model = Settings().rulStratRedeploy;
        if (model == 1) {
            TUnit* unit = SelUnit;
            TGroup* group = SelGroup;
            // A negative RedeployFrom marks a unit that was not redeployed, so there is nothing to
            // take back.
            if (!unit || !group || unit->RedeployFrom < 0 || !player->IsUnitRedeployable(*unit))
                return;
            const int32_t origin = unit->RedeployFrom;
            step = 10;
            SetStatusMessage(ReplaceMarkers(Localize("strAbortedRedeploy"), {unit->GetName()}), 0);
            TGroup* moved = groupAlone(*player, *group, *unit);
            if (!moved) return;
            // Gives back the redeployment counted when the order was finalized. The lower bound
            // keeps the count from going below zero.
            player->SetRedeploymentsUsed(std::max(0, player->GetRedeploymentsUsed() - 1));
            if (TRegion* back = recordOf(*player, origin)) back->PlaceGroup(moved, true);
            unit->RedeployFrom = -1;
            // When the unit had to be split off there are two stacks, and the order is cleared on
            // both. For a lone unit they are the same stack and one call is enough.
            group->SetSpecOrder(orderStratRedeploy, false, true);
            if (moved != group) moved->SetSpecOrder(orderStratRedeploy, false, true);
            step = 20;
            UnSelectGameElt();
            SetSelGroup(moved);
            return;
        }
        if (model != 2) return;
        TGroup* group = SelGroup;
        if (!group || !group->HasSpecOrder(orderStratRedeploy)) return;
        SetStatusMessage(ReplaceMarkers(Localize("strAbortedRedeploy"), {group->GetName()}), 0);
        // Under this model the stack has not left its region, so undoing means forgetting the
        // destination and clearing both orders; nothing is moved.
        group->RedeployRegion = -1;
        group->SetSpecOrder(orderStratRedeploy, false, true);
        group->SetSpecOrder(orderRailMove, false, true);
    });
}

void TGameSim::OnFinalizeDistantUnloadOrder() {
    int step = 0;
    GuardedVoid("TGameSim.OnFinalizeDistantUnloadOrder", step, [&] {
        // The pick is copied and ended at once, so each way out below leaves no click pending.
        const int32_t region = PendingClickRegion;
        PendingClickKind = 0;
        PendingClickRegion = -1;
        TGroup* fleet = SelGroup;
        TFaction* player = PlayerFaction;
        if (!fleet || !player) {
            SetStatusMessage(Localize("strIllegalRegionChoosen"), 0);
            return;
        }
        TFaction* owner = fleet->GetFaction();
        if (!owner) owner = player;
        fleet->RedeployRegion = region;
        step = 10;
        // The land units are split off before the region is judged, because CanEnterRegion is
        // asked of the land stack itself. From here on a path must either put them back aboard or
        // link the two stacks.
        TGroup* land = fleet->SplitLandFromNav(0);
        if (!land) {
            if (Settings().FullDebug)
                AddToLog({"TGameSim.OnFinalizeDistantUnloadOrder: SplitLandFromNav: LandGroup is "
                          "nil!"},
                         lsWarning, loPadFirst, MainChannel);
            return;
        }
        // The land units go back aboard, last first, and the emptied land
        // stack goes with its faction, record and order file entry: no
        // empty stack is left behind.
        const auto backAboard = [&] {
            for (int32_t i = land->Count() - 1; i >= 0; --i) {
                std::unique_ptr<TUnit> u = land->RemoveUnit(land->Get(i));
                // A unit the fleet refuses returns to the land stack. That stack then still holds
                // a unit and is not killed below.
                if (u && !fleet->AddUnit(u, 4)) land->AddUnit(u, 4);
            }
            if (land->Count() == 0) owner->KillGroup(land, false);
        };
        step = 20;
        const int32_t from = fleet->StartSubSpace;
        TIntList adjacent;
        RegionDefs().GetAdjLandRegionsList(from, adjacent, false);
        // The range test comes first so that the land and coast lookups get a valid number. The
        // region must be coastal land that the split-off stack may enter.
        const bool legal = isMapRegion(region) && RegionDefs().IsLand(region) &&
                           RegionDefs().IsCoastal(region) && land->CanEnterRegion(region, false);
        if (!legal) {
            SetStatusMessage(Localize("strIllegalRegionChoosen"), 0);
            backAboard();
            fleet->RedeployRegion = -1;
            fleet->SetSpecOrder(orderDistantUnload, false, true);
            return;
        }
        step = 30;
        SetStatusMessage(
            ReplaceMarkers(Localize("strDistUnloadRegionChoosen"), {nameOfRegion(region)}), 0);
        // A legal region that does not touch the fleet's own is kept as a goal: the units go back
        // aboard, while RedeployRegion and the fleet's special order stay as they are.
        if (adjacent.IndexOf(region) < 0) {
            backAboard();
            return;
        }
        step = 40;
        // The region is next to the fleet, so the standing order ends here, even if the link test
        // below then refuses the landing.
        fleet->SetSpecOrder(orderDistantUnload, false, true);
        // -1 means no linked stack. A fleet already linked to one cannot take a second, so the
        // land units return aboard and the destination is forgotten.
        if (fleet->LinkedGroupUID != -1) {
            SetStatusMessage(Localize("strOnlyOneNavGrpOp"), 2000);
            fleet->RedeployRegion = -1;
            backAboard();
            return;
        }
        fleet->MakeLinking(land);
        // The link is made first, then the land stack gets its own destination: the main map, the
        // picked region and the point to draw there. That point is looked up with the fleet's
        // kind, not the land stack's.
        land->EndGameSpace = MainMapScreenUID;
        land->EndSubSpace = region;
        int32_t x = 0, y = 0;
        GetCoo(owner, region, fleet->GetKind(), x, y);
        land->EndX = x;
        land->EndY = y;
        land->Update(4);
        // The destination now lives in the land stack's EndSubSpace, so the fleet no longer needs
        // to hold it.
        fleet->RedeployRegion = -1;
    });
}
