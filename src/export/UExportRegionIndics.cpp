// The "Region Indics" step: the pictures over the regions in view and the
// hint of the one under the mouse.
#include "export/UExportRegionIndics.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "export/UExportSpriteEdit.h"
#include "export/UExportSteps.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/UStrucDef.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace TGameSimExport {
namespace {

// Markers give their depth relative to this base: pillage, destroyed railway, siege and decision
// markers stand at 2, the airfield and second flag at 3, the mini flag at 4, the pie chart at 5,
// blockades and constructions at 8.
constexpr int32_t IndicsBaseDepth = 3;
constexpr int32_t IndicsSlotStep = 36;
// An upper bound per region; the number of reserved indicator UIDs can lower it further.
constexpr int32_t IndicsMaxDecisionMarkers = 24;
constexpr uint32_t IndicsGreen = MakeColor(114, 172, 86, 255);

// What the export layer keeps between frames for the region markers: the
// marker UIDs of the game object they were made for, and the mark hints.
struct TRegionIndicsState {
    // Used only to tell by address whether the game object changed; it is not read through, so it
    // owns nothing and keeps nothing alive.
    const TGameSim* BoundTo = nullptr;
    TRegionMarkerUIDs UIDs;
    // Keyed by region UID. The end of an indicators pass empties the whole map, so a step that
    // draws marks has to set its keys again for the next pass.
    std::map<int32_t, std::vector<std::string>> MarkHints;
    // The width of "Airfield_ON", measured once (0 until then).
    int32_t AirfieldWidth = 0;
    // Per region: the decision text last read and its pairs.
    struct TDecisionPairs {
        // The text is the key of the cache: Pairs belongs to exactly this string. A fresh entry
        // has an empty text and no pairs, so a region without decisions is not parsed at all.
        std::string Text;
        std::vector<std::pair<int32_t, int32_t>> Pairs;
    };
    // Indexed by region UID and only ever grown. Growing may move the entries, which ends the
    // references handed out by RegionDecisionPairs.
    std::vector<TDecisionPairs> Decisions;
    // Per region: the stacking counters its last pass left and the frame of
    // that pass (-1 never), read by the later steps of the same frame.
    std::vector<TIndicatorStacking> Stacking;
    // Runs parallel to Stacking and is resized together with it; the counters mean something only
    // while the frame number here matches the one asked for.
    std::vector<int64_t> StackingFrame;
    // The failure line last written (a repeated one is not written again).
    std::string LastFailure;
};
TRegionIndicsState& indicsState() {
    return plat::Global<TRegionIndicsState>();
}

void indicsLogOnce(TLogValues values) {
    LogFrameFailureOnce(indicsState().LastFailure, std::move(values));
}

// The first structure of the region whose construction is not finished
// and which the test picks.
template <class Test>
const TStructure* indicsBuilding(const TStructureRefs& list, Test test) {
    for (const TStructure* s : list) {
        // Null entries and finished structures (no days left) are passed over, so the test only
        // sees structures still being built.
        if (!s || s->DaysLeft <= 0) continue;
        const TStrucDef* def = s->GetDefinition();
        if (def && test(*def)) return s;
    }
    return nullptr;
}

// The mini flag and name stand only on a region whose structures leave
// room: none exclusive but a harbour, no farm or mine.
bool indicsRoomForFlag(const TStructureRefs* list) {
    // No list counts as room.
    if (!list) return true;
    for (const TStructure* s : *list) {
        const TStrucDef* def = s ? s->GetDefinition() : nullptr;
        if (!def) continue;
        // An exclusive harbour is let through here, but the next line still applies to it.
        // Structures under construction count as well, since DaysLeft is not looked at.
        if (def->IsExclusive && !def->IsHarbor) return false;
        if (def->SubKind == 1 || def->SubKind == 2) return false;
    }
    return true;
}

// A harbour is frozen in when none of its waters can be sailed in their
// weather.
bool indicsHarborFrozen(const TGameSim& sim, int32_t region) {
    TIntList water;
    RegionDefs().GetAdjWaterRegionsList(region, water, false);
    // Without adjacent water or without weather the answer is no, and the caller then shows the
    // ordinary blockade picture and hint.
    if (water.Count() == 0 || !sim.Weather) return false;
    for (int32_t i = 0; i < water.Count(); ++i) {
        const int32_t w = water.Items(i);
        // One water region that fails this test settles it: with three waters of which two pass
        // and one does not, the harbour is not frozen.
        if (!RegionDefs().IsLandUnderWeather(w, sim.Weather->GetWeather(w))) return false;
    }
    return true;
}

}  // namespace

const TRegionMarkerUIDs& RegionMarkerUIDs(const TGameSim& sim) {
    TRegionIndicsState& state = indicsState();
    // As long as the same game object asks, the same UIDs come back, so a marker keeps its UID
    // from frame to frame and can be matched with the one under the mouse.
    if (state.BoundTo != &sim) {
        state.BoundTo = &sim;
        TRegionMarkerUIDs& u = state.UIDs;
        // A kind added to TRegionMarkerUIDs must be added to this list too; left at -1 it would
        // get no hint, because hintOf refuses that UID.
        for (int32_t* uid :
             {&u.Siege, &u.RailConstr, &u.Pillage, &u.Blockade, &u.DestroyedRail, &u.PieChart,
              &u.Airfield, &u.MiniFlag, &u.PopBehavior, &u.RevoltRisk, &u.ColonialCapital})
            *uid = MakeSystemUID(-2);
        // The marks start at 0, not at -1, so they need real UIDs before the pass searches them
        // for the UID under the mouse.
        for (int32_t& uid : u.Marks) uid = MakeSystemUID(-2);
    }
    return state.UIDs;
}

// Replaces the region's whole list rather than adding to it; the position of a key is the number
// of its mark.
void SetRegionMarkHints(int32_t region, std::vector<std::string> keys) {
    indicsState().MarkHints[region] = std::move(keys);
}

// Null means that no list was set, while an empty list still gives a pointer. The pointer refers
// into the kept map and ends when the indicators pass clears it.
const std::vector<std::string>* RegionMarkHints(int32_t region) {
    const auto& hints = indicsState().MarkHints;
    const auto it = hints.find(region);
    return it == hints.end() ? nullptr : &it->second;
}

const std::vector<std::pair<int32_t, int32_t>>& RegionDecisionPairs(const TGameSim& sim,
                                                                    int32_t region) {
    // Gives the out-of-range case something lasting to return by reference.
    static const std::vector<std::pair<int32_t, int32_t>> none;
    const auto& texts = sim.RegionDecisionIndex;
    if (region < 0 || region >= static_cast<int32_t>(texts.size())) return none;
    auto& kept = indicsState().Decisions;
    if (kept.size() < texts.size()) kept.resize(texts.size());
    auto& entry = kept[static_cast<size_t>(region)];
    const std::string& text = texts[static_cast<size_t>(region)];
    // Comparing the whole string costs less than splitting it each frame, and it catches any
    // change of the text without the writer having to report it.
    if (entry.Text != text) {
        entry.Text = text;
        entry.Pairs.clear();
        // Fields are numbered from 1: four fields give n = 2, read as fields 1 and 2, then 3 and
        // 4. A fifth field without a partner is left out.
        const int32_t n = CountFields(text, '|') / 2;
        for (int32_t j = 0; j < n; ++j)
            entry.Pairs.emplace_back(ExtractFieldInt(text, 2 * j + 1, '|', false, -1),
                                     ExtractFieldInt(text, 2 * j + 2, '|', false, -1));
    }
    return entry.Pairs;
}

int32_t TIndicatorStacking::Take(int32_t slot) {
    if (slot < 0 || slot > 32) return 0;
    // The index is shifted by one, so slot 32 uses the last of the 34 counters. The increment
    // comes after the read: the first Take(5) returns 0, the second returns 1, and the counter
    // then holds 2.
    return counts_[static_cast<size_t>(slot + 1)]++;
}

int32_t TIndicatorStacking::Count(int32_t slot) const {
    // The same bounds as in Take, so a slot that Take does not count also reads as empty here.
    if (slot < 0 || slot > 32) return 0;
    return counts_[static_cast<size_t>(slot + 1)];
}

namespace {

// The region's counters for this frame's pass, zeroed.
TIndicatorStacking& indicsFreshStacking(int32_t region, int32_t frameNo) {
    TRegionIndicsState& state = indicsState();
    const auto at = static_cast<size_t>(region);
    if (state.Stacking.size() <= at) {
        // Growing to the full region count at once avoids a reallocation for each new region; at +
        // 1 covers a region UID beyond that count. The region must not be negative, since it is
        // used as an unsigned index.
        const size_t regions = std::max(at + 1, static_cast<size_t>(RegionDefs().Count()));
        state.Stacking.resize(regions);
        state.StackingFrame.resize(regions, -1);
    }
    // Only regions the pass reaches get the new frame number. The others keep their old counters,
    // which IndicatorsInSlot ignores because the number no longer matches.
    state.StackingFrame[at] = frameNo;
    state.Stacking[at].Reset();
    return state.Stacking[at];
}

}  // namespace

int32_t IndicatorsInSlot(int32_t region, int32_t slot, int32_t frameNo) {
    const TRegionIndicsState& state = indicsState();
    if (region < 0 || static_cast<size_t>(region) >= state.Stacking.size()) return 0;
    const auto at = static_cast<size_t>(region);
    // The caller must pass the same View.FrameCount the pass used. A region the pass reached but
    // then skipped as hidden or unexplored has zeroed counters and gives 0 as well.
    return state.StackingFrame[at] == frameNo ? state.Stacking[at].Count(slot) : 0;
}

void LogFrameFailureOnce(std::string& last, TLogValues values) {
    std::string line;
    // The separator after each value keeps different splits apart: "ab", "c" and "a", "bc" give
    // different lines. This must happen before the values are moved into the log.
    for (const TLogValue& v : values) line += v.text + "|";
    // Only the latest line is remembered, so the sequence A, B, A is written three times, while A,
    // A, A is written once.
    if (line == last) return;
    last = line;
    AddToLog(std::move(values), lsError, loPadFirst, MainChannel);
}

int32_t MainMapUID() {
    const TFrontEnd* fe = FrontEnd();
    const int32_t uid = fe ? fe->BoundUID(fnMainMap) : -1;
    // Falls back to the fixed screen UID when there is no front end or it has no positive UID
    // bound for the main map.
    return uid > 0 ? uid : MainMapScreenUID;
}

std::string DaysLeftToText(int32_t days) {
    if (days == 0) return Localize("strIsActive");
    if (days == 1) return "1 " + Localize("strDay") + " " + Localize("strRemain");
    // Negative counts also end up here and are written with their sign.
    return IntToText(days) + " " + Localize("strDays") + " " + Localize("strRemain");
}

namespace {

// One region's pass.
struct TIndicsPass {
    TExportFrame& Frame;
    TGameSim& Sim;
    const TSettings& S;
    const TRegionMarkerUIDs& UIDs;
    int32_t Screen;
    // Region, Hovered and Stacking are set anew for each region and must be set before the helpers
    // below are used.
    int32_t Region = -1;
    bool Hovered = false;
    TIndicatorStacking* Stacking = nullptr;
    // One hint serves the whole pass and is shown after the last region. A later marker that
    // matches overwrites an earlier one, so the order of the steps decides which text wins.
    std::vector<std::string> Hint;
    bool HintNewWindow = false;

    // The anchor of the kind, moved right past the indicators already in
    // its slot.
    void anchor(int32_t kind, int32_t& x, int32_t& y) {
        // Each call counts one indicator in the kind's slot, so call it once for each thing
        // placed. If two kinds share a slot, the first stays on the anchor and the second stands
        // 36 pixels further right; the order of the steps is thus the order on the map.
        x = y = 0;
        Sim.GetCoo(Sim.PlayerFaction, Region, kind, x, y);
        // The kind's slot setting ("riHarbor" for 4 ...), whatever lever shows.
        x += IndicsSlotStep *
             Stacking->Take(Sim.GetIndicatorSlot(Sim.PlayerFaction, Region, kind, 0));
    }
    TGameElt* marker(int32_t uid, int32_t x, int32_t y, int32_t depth, const std::string& picture) {
        return AddGME(Frame.Things, x, y, uid, 255, 255, 255, 255, true, -1, Screen, depth, Region,
                      225, picture, "{None}", Region, Screen);
    }
    // Takes no UID, so a picture placed this way cannot be matched with the mouse and has no hint
    // of its own.
    TGameElt* plain(int32_t x, int32_t y, int32_t depth, const std::string& picture) {
        return AddPlainGME(Frame.Things, x, y, 255, 255, 255, 255, Screen, -1, depth, picture);
    }
    // A one-line hint of the marker under the mouse.
    void hintOf(int32_t uid, const std::string& text) {
        // The hover test is needed because a kind's UID is the same in all regions; without it the
        // last region drawn would supply the text.
        if (Hovered && Sim.MouseOverUID == uid && uid != -1) {
            Hint = {text};
            HintNewWindow = false;
        }
    }
};

}  // namespace

void ExportRegionIndicators(TExportFrame& frame) {
    TGameSim& sim = frame.Sim;
    const TSettings& s = Settings();
    // Leaving here stamps no region, so IndicatorsInSlot answers 0 for this frame, and the mark
    // hints stay as they are.
    if (!GameStates().IsInAnyLever() || frame.View.Zoom <= 39 || !sim.RegionCmns) return;
    TIndicsPass pass{frame,   sim, s,    RegionMarkerUIDs(sim), MainMapUID(), -1, false,
                     nullptr, {},  false};
    TFaction* player = sim.PlayerFaction;
    const int32_t filter = sim.MapFilter;
    // Hides blockades, pillage, destroyed railways and sieges under filter 16, and under filter 2
    // when the pie charts take their place. Constructions, flags, airfields and decisions do not
    // depend on it.
    const bool guard = filter != 16 && !(filter == 2 && s.inoShowSimpleAssetsPieChart);
    const int32_t zoom = frame.View.Zoom;
    // Step and context exist for the log line in the catch block, where they name the part of the
    // pass and the region UID that failed.
    int32_t step = 0;
    std::string context;
    // Turns false when a region's record is missing. Without it the remembered failure line would
    // be cleared at the end of each pass and the same failure written every frame.
    bool clean = true;
    // The try block encloses the whole loop: an exception in one region also drops the regions
    // after it and the tooltip of this frame.
    try {
        for (const int32_t o : sim.VisibleRegions) {
            step = 10;
            context = IntToText(o);
            TRegionCmn* rc = sim.RegionCmns->Get(o);
            const TRegionDef* def = RegionDefs().At(o);
            if (!rc || !def) continue;
            pass.Region = o;
            pass.Hovered = o == sim.CurRegion;
            TFaction* owner = rc->Owner;
            // The owner keeps a record of every region (the region states
            // make them); a frame never makes one.
            TRegion* record = owner ? owner->Regions.Find(o) : nullptr;
            // Only an owned region must have a record. One without an owner goes on with a null
            // record and simply lacks the harbour, pie chart and mark parts.
            if (owner && !record) {
                indicsLogOnce({"TGameSim.ExportRegionIndicators",
                               "Erroneous logic, the Region of UID", o,
                               "is not referenced for faction (UID/Name)", owner->GetUID(),
                               owner->GetName()});
                clean = false;
                continue;
            }
            step = 20;
            // Has to come before the first anchor call, which counts into these counters, and
            // before the skips below, so that a skipped region reads as empty.
            pass.Stacking = &indicsFreshStacking(o, frame.View.FrameCount);
            step = 30;
            if (SpriteEditHidesRegion(sim, o)) continue;
            step = 40;
            // Without a player faction no region is held back as unexplored.
            if (player && !player->IsRegionExplored(o)) continue;
            const TStructureRefs* structures = &rc->Structures;
            const bool pillaged = rc->Forage == 1;
            int32_t x = 0, y = 0;

            step = 50;  // blockaded or frozen harbour
            if (guard && record && record->GetHarbor() && record->HarborOperating == 0) {
                const bool frozen = indicsHarborFrozen(sim, o);
                pass.anchor(14, x, y);
                pass.marker(pass.UIDs.Blockade, x, y, IndicsBaseDepth + 5,
                            frozen ? "map_navalfrozen.png" : "map_navalblock.png");
                pass.hintOf(pass.UIDs.Blockade,
                            Localize(frozen ? "strBlockadeFrozenHint" : "strBlockadeHarborHint"));
            }
            step = 60;  // pillage
            // With inoPillageFlag set, pillage is shown by the "Pillage_" variant of the mini flag
            // instead of a picture of its own.
            if (guard && !s.inoPillageFlag && pillaged) {
                pass.anchor(8, x, y);
                pass.marker(pass.UIDs.Pillage, x, y, IndicsBaseDepth - 1, "map_pillage.png");
                pass.hintOf(pass.UIDs.Pillage, Localize("strPillagedHint"));
            }
            step = 70;  // destroyed railway
            if (guard && (rc->TransportLvl == 131 || rc->TransportLvl == 132)) {
                pass.anchor(11, x, y);
                pass.marker(pass.UIDs.DestroyedRail, x, y, IndicsBaseDepth - 1, "map_destrail.png");
                pass.hintOf(pass.UIDs.DestroyedRail, Localize("strRailDestroyHint"));
            }
            step = 80;  // constructions
            // SubKind 7 is left out because it gets its own picture and hint further down.
            if (indicsBuilding(*structures, [](const TStrucDef& d) {
                    return d.InCityScape && d.SubKind != 7;
                })) {
                pass.anchor(5, x, y);
                pass.plain(x, y, IndicsBaseDepth + 5, "IndusConstr.png");
            }
            if (indicsBuilding(*structures, [](const TStrucDef& d) { return d.SubKind == 2; })) {
                pass.anchor(7, x, y);
                pass.plain(x, y, IndicsBaseDepth + 5, "MineConstr.png");
            }
            // Shares anchor kind 7 with the block above, so when both are under construction the
            // second picture moves along the slot instead of covering the first.
            if (indicsBuilding(*structures, [](const TStrucDef& d) { return d.SubKind == 1; })) {
                pass.anchor(7, x, y);
                pass.plain(x, y, IndicsBaseDepth + 5, "AgriConstr.png");
            }
            if (const TStructure* rail = indicsBuilding(
                    *structures, [](const TStrucDef& d) { return d.SubKind == 7; })) {
                pass.anchor(11, x, y);
                pass.plain(x, y, IndicsBaseDepth + 5, "RailConstr.png");
                // The picture above has no UID. This marker at the same place carries one, so that
                // the mouse can find it and the hint can appear.
                pass.marker(pass.UIDs.RailConstr, x, y, IndicsBaseDepth + 5, NothingBitmap);
                const TStructure* first = nullptr;
                for (const TStructure* st : *structures)
                    if (const TStrucDef* d = st ? st->GetDefinition() : nullptr;
                        d && d->SubKind == 7) {
                        first = st;
                        break;
                    }
                if (!first) first = rail;
                pass.hintOf(pass.UIDs.RailConstr,
                            first->Name + " @" + DaysLeftToText(first->DaysLeft));
            }
            if (indicsBuilding(*structures, [](const TStrucDef& d) { return d.IsHarbor; })) {
                pass.anchor(4, x, y);
                pass.plain(x, y, IndicsBaseDepth + 5, "IndusConstr.png");
            }
            step = 90;  // siege
            if (guard) {
                const TStructure* main = sim.RegionCmns->GetMainStructure(o);
                // Without a main structure the state counts as 0 and the block below is passed
                // over, which is why main can be used there without another test.
                const int32_t siege = main ? sim.RegionCmns->GetSiegeState(o) : 0;
                // The picture follows the breaches, held to 0 to 3 (5 breaches still show
                // "map_siege3"), while the hint follows the siege state.
                if (siege >= 1 && siege <= 3) {
                    pass.anchor(10, x, y);
                    pass.marker(pass.UIDs.Siege, x, y, IndicsBaseDepth - 1,
                                "map_siege" + IntToText(std::clamp(main->Breaches, 0, 3)));
                    const char* key = siege == 1   ? "strBesiegedHint"
                                      : siege == 2 ? "strBreachingHint"
                                                   : "strBreachedHint";
                    pass.hintOf(pass.UIDs.Siege, ReplaceMarkers(Localize(key), {main->Name}));
                }
            }
            step = 100;  // mini flag and name
            const int32_t weather = sim.Weather ? sim.Weather->GetWeather(o) : -1;
            if (zoom > 30 && owner && RegionDefs().IsLand(o) && rc->BlockState != 2 &&
                def->Kind == 0 && filter != 1 && indicsRoomForFlag(structures)) {
                const std::string prefix = s.inoPillageFlag && pillaged ? "Pillage_" : "";
                const int32_t shown = owner->GetRegionDisplayFaction(o);
                // The displayed faction can differ from the owner. The owner's own image is used
                // when the UIDs agree, otherwise that of the definition, and the owner's again
                // when the UID has no definition.
                const auto flagOf = [&](const TFaction* f, int32_t defUID) {
                    if (defUID == f->GetDefUID()) return f->GetMiniFlagImage();
                    const TFactionDef* d = FactionDefs().At(defUID);
                    return d ? d->GetMiniFlagImage() : f->GetMiniFlagImage();
                };
                const std::string flag =
                    weather == -1 ? "blank.png" : prefix + flagOf(owner, shown);
                // One call serves both flags: the second is offset from the same anchor and does
                // not take a place in the slot.
                pass.anchor(9, x, y);
                const TFaction* legit = rc->LegitOwner;
                // The second flag appears only if the legitimate owner is someone else and its
                // flag is not already the one shown. It lies 9 right and 6 down, one depth lower,
                // and shares the UID, so both flags give the same hint.
                if (s.inoDoubleRegionFlag && legit && legit != owner && legit->GetDefUID() != shown)
                    pass.marker(pass.UIDs.MiniFlag, x + 9, y + 6, IndicsBaseDepth,
                                prefix + legit->GetMiniFlagImage());
                TGameElt* element =
                    pass.marker(pass.UIDs.MiniFlag, x, y, IndicsBaseDepth + 1, flag);
                if (zoom > 79)
                    element->AddSimpleText(def->Name, "6", 0, 25,
                                           weather == -1 ? ThingOpaqueWhite : ThingOpaqueBlack);
                if (pass.Hovered && sim.MouseOverUID == pass.UIDs.MiniFlag) {
                    // In this mode the supply figures replace the pillage hint, even on a pillaged
                    // region; the decay line is added only when there is some.
                    if (s.rulColonialMode > 1 && filter == 2 && player) {
                        std::string text =
                            "\xA7" +
                            ReplaceMarkers(
                                Localize("strcolSSL"),
                                {"@" + IntToText(sim.RegionCmns->GetSupplyCapacity(o, 0, player))});
                        const int32_t decay = sim.RegionCmns->GetSupplyDecay(o, 0, player);
                        if (decay > 0)
                            text += "\xA7" + ReplaceMarkers(Localize("strcolSSLDecayPerc"),
                                                            {"@" + IntToText(decay)});
                        pass.Hint = {text};
                        pass.HintNewWindow = false;
                    } else if (s.inoPillageFlag && pillaged) {
                        pass.hintOf(pass.UIDs.MiniFlag, Localize("strPillagedHint"));
                    }
                }
            }
            step = 110;  // the production pie chart
            if (s.inoShowSimpleAssetsPieChart && filter == 2 && record) {
                TAssets produced;
                record->GetCachedProduction(produced);
                // This order is shared by the tile places and the hint's markers below, so the
                // three must change together.
                const int32_t figures[4] = {produced.Money, produced.Conscript, produced.WarSupply,
                                            produced.VP};
                if (!AssetsAreZero(produced)) {
                    // Reads the anchor directly instead of through pass.anchor, so the pie chart
                    // neither moves aside nor counts in the slot. An anchor at 200, 300 puts it at
                    // 260, 260.
                    sim.GetCoo(player, o, 5, x, y);
                    TGameElt* pie = pass.marker(pass.UIDs.PieChart, x + 60, y - 40,
                                                IndicsBaseDepth + 2, "Assets_PieChart.png");
                    const std::pair<int32_t, int32_t> places[4] = {
                        {s.inoMAP_Piechart1X, s.inoMAP_Piechart1Y},
                        {s.inoMAP_Piechart2X, s.inoMAP_Piechart2Y},
                        {s.inoMAP_Piechart3X, s.inoMAP_Piechart3Y},
                        {s.inoMAP_Piechart4X, s.inoMAP_Piechart4Y}};
                    // The figures picture holds one tile per number from 1 up
                    // to its last; a larger figure shows the last tile.
                    const int32_t tiles = std::max(1, s.gxSplAssetsNumsMax);
                    // AnimPhase counts from 0: with 12 tiles a figure of 7 shows phase 6 and a
                    // figure of 40 shows phase 11. Figures of 0 or less get no tile, but the hint
                    // lists all four at their full value.
                    for (int i = 0; i < 4; ++i)
                        if (figures[i] > 0)
                            pie->AddSlaveAtColor(places[i].first, places[i].second,
                                                 "Numbers_Big.png", ThingOpaqueWhite)
                                ->AnimPhase = std::min(figures[i], tiles) - 1;
                    pass.hintOf(pass.UIDs.PieChart,
                                ReplaceMarkers(Localize("strSplAssetsPieHint"),
                                               {IntToText(figures[0]), IntToText(figures[1]),
                                                IntToText(figures[2]), IntToText(figures[3])}));
                }
            }
            step = 120;  // region marks
            if (record && pass.Hovered) {
                const auto& marks = pass.UIDs.Marks;
                const auto it = std::find(marks.begin(), marks.end(), sim.MouseOverUID);
                const std::vector<std::string>* keys = RegionMarkHints(o);
                if (it != marks.end() && keys) {
                    const auto k = static_cast<size_t>(it - marks.begin());
                    // A mark beyond the end of the key list has no hint.
                    if (k < keys->size()) {
                        pass.Hint = {Localize((*keys)[k])};
                        pass.HintNewWindow = false;
                    }
                }
            }
            step = 130;  // airfield
            const int32_t airfield = def->InterfaceLookup;
            // An InterfaceLookup of -1 means no airfield marker; 0 gives the OFF picture and any
            // other value the ON picture.
            if (zoom > 30 && owner && (filter == 0 || filter == 1) && airfield != -1) {
                pass.anchor(16, x, y);
                int32_t& width = indicsState().AirfieldWidth;
                // The width serves for both axes, so a picture 40 wide moves 20 left and 20 up to
                // centre on the anchor. A measured width of 0 is not kept and is asked for again.
                if (width == 0) width = GetImageWidth("Airfield_ON");
                const int32_t half = width / 2;
                pass.marker(pass.UIDs.Airfield, x - half, y - half, IndicsBaseDepth,
                            airfield == 0 ? "Airfield_OFF" : "Airfield_ON");
                pass.hintOf(pass.UIDs.Airfield, sim.GetAirfieldInfo(o));
            }
            step = 140;  // regional decisions
            const auto& pairs = RegionDecisionPairs(sim, o);
            const auto n = static_cast<int32_t>(pairs.size());
            if (n > 0) {
                // The whole row of decisions counts as one indicator in its slot, however many
                // markers it has.
                pass.anchor(12, x, y);
                const auto& markers = sim.RegionIndicatorUIDs;
                // The smallest limit wins: 30 pairs with 40 reserved UIDs show 24 markers, with 10
                // UIDs only 10.
                const int32_t shown = std::min({n, IndicsMaxDecisionMarkers, markers.Count()});
                for (int32_t j = 0; j < shown; ++j) {
                    const auto [factionIndex, decisionUID] = pairs[static_cast<size_t>(j)];
                    TFaction* f = sim.Factions ? sim.Factions->Get(factionIndex) : nullptr;
                    const TRgnDecisionDef* d = GameDB().RgnDecisionDefs
                                                   ? GameDB().RgnDecisionDefs->At(decisionUID)
                                                   : nullptr;
                    // A saved pair naming no faction or no decision shows
                    // nothing.
                    if (!f || !d) continue;
                    // The place follows j, not the number drawn, so a pair skipped above leaves a
                    // gap of 18 pixels and the others keep their places and UIDs.
                    TGameElt* m = pass.marker(markers[j], x + 18 * j, y, IndicsBaseDepth - 1,
                                              d->GetImageMap());
                    m->AddSlaveAtColor(s.inoMAP_RGD_FlagX, s.inoMAP_RGD_FlagY, f->GetCounterImage(),
                                       ThingOpaqueWhite);
                    // The texts below are costly to build and are made only for the marker under
                    // the mouse.
                    if (!pass.Hovered || sim.MouseOverUID != markers[j]) continue;
                    const int32_t t = sim.Turn;
                    const int32_t added = f->GetRgnDecisionActTurn(o, decisionUID);
                    // A decision without a recorded turn counts as taken this turn. With turn 50,
                    // added 44 and duration 10, the hint tells 6 turns gone and 44 + 10 - 50 = 4
                    // left.
                    const int32_t a = added < 0 ? t : added;
                    const int32_t duration = d->GetDuration();
                    std::vector<std::string> lines;
                    if (s.inoUseNewWindowsCW) {
                        const uint32_t tip = s.colToolTip, nb = s.colToolTipNb;
                        lines.push_back(ColorTag(f->GetColor()) + f->GetName() + ": " + d->Name +
                                        "@color=" + ColorToText(tip) + "@" + "\xA7");
                        // A duration of 999 stands for no end, so only the turns gone by are told.
                        if (duration == 999)
                            lines.push_back(ReplaceMarkers(Localize("rgd_Desc_TurnAddedIndefinite"),
                                                           {IntToText(t - a)}));
                        else
                            lines.push_back(ReplaceMarkers(
                                Localize("rgd_Desc_TurnAddedDurationNewTT"),
                                {ColorTag(nb) + IntToText(t - a) + ColorTag(tip),
                                 ColorTag(nb) + IntToText(a + duration - t) + ColorTag(tip)}));
                        // The line about removal appears on the turn the decision was added, and
                        // later only if the definition allows it.
                        if (a == t || d->CanAbortPostRequest) {
                            const std::string key = Localize("rgd_Msg_DecisionCanRemove");
                            lines.push_back(HighlightText(ReplaceMarkers(key, {IntToText(t - a)}),
                                                          key, IndicsGreen, tip));
                        }
                        // Works on a copy, so the colour tags do not reach the definition's text.
                        // The headings are found by their localized wording.
                        std::string text = d->Text;
                        for (const char* k : {"strAT_Effects", "strAT_Desc", "strAT_Background"})
                            text = HighlightText(text, Localize(k), IndicsGreen, tip);
                        text = HighlightText(text, Localize("strAT_Costs"),
                                             ParseColor(Localize("$colTomato")), tip);
                        text = HighlightText(text, Localize("strAT_Various"),
                                             ParseColor(Localize("$colCyan4")), tip);
                        lines.push_back(text);
                    } else {
                        lines.push_back(f->GetName() + ": " + d->Name + "\xA7");
                        if (duration == 999)
                            lines.push_back(ReplaceMarkers(Localize("rgd_Desc_TurnAddedIndefinite"),
                                                           {IntToText(t - a)}));
                        else
                            lines.push_back(
                                ReplaceMarkers(Localize("rgd_Desc_TurnAddedDuration"),
                                               {IntToText(t - a), IntToText(a + duration - t)}));
                        lines.push_back("\xA7" + d->Text);
                        lines.push_back(" ");
                        std::string description;
                        d->GetDescription(description);
                        lines.push_back("\xA7" + description);
                    }
                    // Replaces whatever hint an earlier step left, as the decision markers come
                    // last in a region.
                    pass.Hint = std::move(lines);
                    pass.HintNewWindow = true;
                }
            }
        }
        step = 150;
        // Waits until all regions are done, so at most one tooltip is shown in a pass.
        if (!pass.Hint.empty())
            ShowToolTip(frame.Things, pass.Hint, pass.HintNewWindow, frame.View);
        // A failure that comes back after a clean pass is written again.
        if (clean) indicsState().LastFailure.clear();
    } catch (const std::exception& e) {
        // The step, region and message are all part of the compared line, so the same exception in
        // another region is written as a new failure.
        indicsLogOnce({"TGameSim.ExportRegionInfos", "Exception caught", step, context, e.what()});
    }
    // Stands after the catch block so that the keys are dropped even when the pass broke off.
    indicsState().MarkHints.clear();
}

}  // namespace TGameSimExport
