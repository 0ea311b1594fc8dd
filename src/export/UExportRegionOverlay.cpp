// The "Region Overlay" step: the overlay mark of each region in view (the
// map layer paints it at the start of the next frame), by what the player
// places or by the map filter, and the markers some filters add.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "export/UExportRegionIndics.h"
#include "export/UExportSteps.h"
#include "factionmods/UColonialModule.h"
#include "factionmods/UEconomy.h"
#include "factions/UBalanceRevision.h"
#include "factions/UFaction.h"
#include "factions/UFactionFrontier.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UEthnics.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace TGameSimExport {
namespace {

// The stacks and markers are layered relative to this depth, from base - 1 (2) to base + 5 (8).
// The label of filter 1 uses a fixed 5 instead, so changing this value shifts the markers against
// the labels.
constexpr int32_t OverlayBaseDepth = 3;
// Passed with the frame count to PulsePercent once per pass, so the pulsing regions of a frame are
// all in the same phase.
constexpr int32_t OverlayPulsePeriod = 25;
const char* const OverlayStripeA = "stripes-1a.bmp";

// Colours are packed with the alpha in the top byte, bits 24 to 31.
uint8_t overlayAlpha(uint32_t c) {
    return static_cast<uint8_t>(c >> 24);
}
// Replaces the alpha and keeps the three colour bytes. The clamp matters because callers pass
// computed values: 300 becomes 255, where a plain shift would lose the high bit and leave 44, and
// a negative value becomes 0.
uint32_t overlayWithAlpha(uint32_t c, int32_t a) {
    return (c & 0x00FFFFFFu) | (static_cast<uint32_t>(std::clamp(a, 0, 255)) << 24);
}

// The placement answers kept per region: valid while the placement (what
// is placed and where the player stands), the turn and the projected
// balance stay as they were. Every frame compares the key, so a change of
// any of them empties the answers before the first region is read.
struct TOverlayAnswerKey {
    // The default -1 matches none of the kinds asked for, so a default key stands for "no answers
    // kept".
    int32_t Kind = -1;  // 1 recruitment, 2 construction, 4 simple decision
    // Only the address is compared; it is not read through here.
    const void* Placed = nullptr;
    const TFaction* Player = nullptr;
    int32_t Turn = 0;
    uint64_t Balance = 0;  // ProjectedBalanceRevision()
    // The defaulted comparison covers every field, so a field added to the key takes part in the
    // validity check without further work.
    bool operator==(const TOverlayAnswerKey&) const = default;
};
// What has to outlive a frame. The values that hold for one frame only are in TOverlayPass, which
// is built again on each export.
struct TOverlayState {
    TOverlayAnswerKey Key;
    // Colours indexed by region UID. An entry counts only where Known holds 1, because 0 is itself
    // a possible colour and can't mean "not computed yet".
    std::vector<uint32_t> Answers;
    std::vector<uint8_t> Known;
    bool CacheOn = true;
    // The failure logged last, which keeps a fault that repeats every frame from filling the log.
    // A filter pass that gets through all its regions clears it.
    std::string LastFailure;
    // The decision overlay's colour of each region as last evaluated: the
    // regions are evaluated in turn over several frames and show it in
    // between.
    std::vector<uint32_t> DecisionColors;
};
TOverlayState& overlayState() {
    return plat::Global<TOverlayState>();
}

void overlayLogOnce(TLogValues values) {
    LogFrameFailureOnce(overlayState().LastFailure, std::move(values));
}

// The colour a faction shows for a region: its own, or with
// "inoSubfactionForMCOverlay" its display faction's there.
uint32_t overlayFactionColor(TFaction& f, int32_t region) {
    // Falls back to the faction's own colour in three cases: the setting is off, the display
    // faction is the faction itself, or its UID has no definition.
    if (!Settings().inoSubfactionForMCOverlay) return f.GetColor();
    const int32_t shown = f.GetRegionDisplayFaction(region);
    if (shown == f.GetDefUID()) return f.GetColor();
    const TFactionDef* d = FactionDefs().At(shown);
    return d ? d->Color : f.GetColor();
}

// The context of one export, handed to the filter helpers. It is filled by position in
// ExportRegionOverlay, so a field added, removed or moved here needs the same change in that
// initialiser.
struct TOverlayPass {
    TExportFrame& Frame;
    TGameSim& Sim;
    TRegionCmns& Cmns;
    TFaction& P;
    const TSettings& S;
    // A percentage: pulsed() scales it so that 100 gives an alpha of 255.
    int32_t Pulse;
    int32_t Screen;
    // The tool tip text gathered while the regions are walked. A later match replaces an earlier
    // one, and ExportRegionOverlay shows it once at the end.
    std::vector<std::string> Hint;

    // What the player's region lists say of a region, read once a pass:
    // the lists' look-ups walk a list (or build it again while it is
    // empty) on every call, and a filter asks them of every region in
    // view. `read` marks the regions (1 in the first list, 2 in the next).
    std::vector<uint8_t> Listed;
    bool ListedRead = false;
    // Only the first call of a pass runs `read`; later calls ignore theirs and use the marks
    // already made. This works because one pass serves one filter, so two different lists must not
    // be asked for through it in the same pass. A region outside the table gives 0, the same as an
    // unlisted one.
    uint8_t listed(int32_t region, const std::function<void(std::vector<uint8_t>&)>& read) {
        if (!ListedRead) {
            ListedRead = true;
            Listed.assign(static_cast<size_t>(std::max(RegionDefs().Count(), 0)), 0);
            read(Listed);
        }
        return region >= 0 && static_cast<size_t>(region) < Listed.size()
                   ? Listed[static_cast<size_t>(region)]
                   : 0;
    }
    // The first mark stays: a region in two lists keeps the mark of the list read first, so the
    // order of the calls sets the priority. UIDs outside the table are skipped.
    static void markListed(std::vector<uint8_t>& marks, const TIntList& list, uint8_t mark) {
        for (const int32_t r : list)
            if (r >= 0 && static_cast<size_t>(r) < marks.size() &&
                marks[static_cast<size_t>(r)] == 0)
                marks[static_cast<size_t>(r)] = mark;
    }

    // The alpha follows the pulse but does not drop below half of the given one. For 200, a pulse
    // of 20 gives max(100, 51) = 100 and a pulse of 60 gives 153. A full pulse gives 255, above
    // the 200 asked for, so callers that want a ceiling add their own std::min.
    int32_t pulsed(int32_t alpha) const { return std::max(alpha / 2, Pulse * 255 / 100); }
    // Marks the region with a single layer (mode 1). The picture is written each time, so stripes
    // from an earlier frame don't stay under a plain tint. Gives null when the region gets no
    // mark.
    TRegionCmn* tint(int32_t region, uint32_t color, const std::string& picture = NothingBitmap) {
        TRegionCmn* rc = Cmns.MarkOverlay(region, 1);
        if (rc) {
            rc->OverlayColor = color;
            rc->OverlayBitmap = picture;
        }
        return rc;
    }
    // The map layer draws both layers of a mode-2 mark with its one
    // picture: the first stripe picture.
    TRegionCmn* stripe(int32_t region, uint32_t first, uint32_t second) {
        // Mode 2 marks two layers, so both colours are written here along with the shared picture.
        TRegionCmn* rc = Cmns.MarkOverlay(region, 2);
        if (rc) {
            rc->OverlayColor = first;
            rc->OverlayColor2 = second;
            rc->OverlayBitmap = OverlayStripeA;
        }
        return rc;
    }
    // A second layer over a first colour this filter does not choose: the
    // first layer is cleared rather than left to what an earlier frame
    // wrote there.
    void secondLayer(int32_t region, uint32_t second) { stripe(region, 0, second); }
    TGameElt* marker(int32_t uid, int32_t region, int32_t x, int32_t y, int32_t depth,
                     const std::string& picture) {
        return AddGME(Frame.Things, x, y, uid, 255, 255, 255, 255, true, -1, Screen, depth, region,
                      225, picture, "{None}", region, Screen);
    }
    // Keeps the text only when the mouse is over this very marker in the current region. The test
    // against -1 is needed because a marker without a UID would otherwise match a MouseOverUID of
    // -1.
    void hintOf(int32_t uid, int32_t region, const std::string& text) {
        if (region == Sim.CurRegion && Sim.MouseOverUID == uid && uid != -1) Hint = {text};
    }
};

// k / 100 written with two decimals ("0.00").
std::string overlayHundredths(int32_t k) {
    // Widened to 64 bits before the sign is dropped, since the smallest 32-bit value has no
    // positive counterpart.
    const int64_t v = k < 0 ? -static_cast<int64_t>(k) : k;
    // The sign is written separately and the cents are padded to two digits: 1234 gives "12.34"
    // and -5 gives "-0.05". Dividing -5 directly would give 0 and lose the minus.
    const std::string cents = std::to_string(v % 100);
    return (k < 0 ? "-" : "") + std::to_string(v / 100) + "." + (cents.size() < 2 ? "0" : "") +
           cents;
}

// The colour of a placement answer: refused, affordable or not.
uint32_t overlayPlacementColor(int32_t refusal, bool affordable) {
    const TSettings& s = Settings();
    // A refusal wins over the money question, so callers may pass any value for `affordable` once
    // the refusal is not 0.
    if (refusal != 0) return s.colEco_CanNotBeB;
    return affordable ? s.colEco_CanBeBuild : s.colEco_CanBuildNoMoney;
}

// The answer of a region for the placement, from the kept answers when
// they still hold.
uint32_t overlayAnswer(const TOverlayAnswerKey& key, int32_t region, auto&& compute) {
    TOverlayState& state = overlayState();
    // With the cache off, each call computes afresh and the kept answers are neither read nor
    // changed.
    if (!state.CacheOn) return compute();
    // The first region asked under a new key drops the answers of all regions. The remaining ones
    // are then computed one at a time as they come into view.
    if (!(state.Key == key)) {
        state.Key = key;
        state.Answers.assign(static_cast<size_t>(RegionDefs().Count()), 0);
        state.Known.assign(state.Answers.size(), 0);
    }
    // A region outside the table is still answered, but its answer isn't kept.
    if (region < 0 || region >= static_cast<int32_t>(state.Answers.size())) return compute();
    const auto i = static_cast<size_t>(region);
    // `compute` runs at most once per region under one key, so it must depend only on the region
    // and on what the key holds. Anything else it reads could change without the colour following.
    if (!state.Known[i]) {
        state.Answers[i] = compute();
        state.Known[i] = 1;
    }
    return state.Answers[i];
}

// Supply and ammunition stacks of filter 2 at kind 5's anchor.
void overlaySupplyStacks(TOverlayPass& pass, int32_t region, TRegion& record) {
    const TSettings& s = pass.S;
    TGameSim& sim = pass.Sim;
    const TRegionCmn* rc = pass.Cmns.Get(region);
    if (!rc) return;
    // A divider of 0 or less would divide by zero: it counts as its
    // default.
    const int32_t d = s.inoSupplyDividerSimpleMode > 0 ? s.inoSupplyDividerSimpleMode : 10;
    // The highest number the tile strip may show. It is at least 1, so the "- 1" that turns a
    // count into an animation phase can't give a negative phase from this side.
    const int32_t maxTile = std::max(1, s.gxSplAssetsNumsMax);
    int32_t x = 0, y = 0;
    sim.GetCoo(&pass.P, region, 5, x, y);
    TListThings& things = pass.Frame.Things;
    const auto plain = [&](int32_t px, int32_t py, int32_t depth, const char* picture) {
        return AddPlainGME(things, px, py, 255, 255, 255, 255, pass.Screen, -1, depth, picture);
    };
    // How many pictures a stock shows: none for a negative stock.
    const auto stackOf = [](int32_t stock) {
        // Besides showing nothing, this exit keeps std::pow away from a negative base with a
        // fractional exponent, which has no real result.
        if (stock < 0) return 0;
        // The exponent below 1 makes high stocks grow the stack more slowly. A stock of 100 gives
        // 110^0.85, about 54, and 54 / 20 = 2 pictures. A stock of 0 gives 7 / 20 = 0, and 1000
        // gives 358 / 20 = 17, cut to 15.
        const double v = std::pow(static_cast<double>(stock) + 10.0, 0.85);
        return std::min(RoundHalfEven(v) / 20, 15);
    };
    // Above rule 1, supply and ammunition are separate stocks of the region and show only if the
    // player's record has structures there. Rule 1 has a single supply amount and no ammunition,
    // and other values draw nothing.
    if (s.rulSupply > 1 && record.Structures.Count() > 0) {
        const int32_t sup = rc->SupplyStock, ammo = rc->AmmoStock;
        if (s.inoSupplyFilterConcatened) {
            // One picture with a number on it. With a divider of 10 a stock of 57 shows as 5,
            // phase 4. The test sup >= d ensures a quotient of at least 1, so the phase doesn't
            // fall below 0.
            if (sup >= d)
                plain(x + s.inoMAP_SupplyIndicOffsX, y + s.inoMAP_SupplyIndicOffsY,
                      OverlayBaseDepth + 1, "SupplyIndicator.bmp")
                    ->AddSlaveAtColor(0, 10, "Numbers_Big.png", ThingOpaqueWhite)
                    ->AnimPhase = std::min(maxTile, sup / d) - 1;
            // The same rule for ammunition, but drawn two depth steps away from the supply
            // picture.
            if (ammo >= d)
                plain(x + s.inoMAP_AmmoIndicOffsX, y + s.inoMAP_AmmoIndicOffsY,
                      OverlayBaseDepth - 1, "AmmoIndicator.bmp")
                    ->AddSlaveAtColor(0, 10, "Numbers_Big.png", ThingOpaqueWhite)
                    ->AnimPhase = std::min(maxTile, ammo / d) - 1;
        } else if (s.inoUseNewWindowsCW) {
            // The loop runs to n inclusive, one picture more than stackOf gives. A stock that has
            // just reached the divider, say 10, has stackOf 0 and still shows one picture.
            if (sup >= d)
                for (int32_t k = 0, n = stackOf(sup); k <= n; ++k)
                    plain(x + s.inoMAP_SupplyIndicOffsX,
                          y + s.inoMAP_SupplyIndicOffsY + k * s.inoMAP_SupplyAmmoShiftY,
                          OverlayBaseDepth + 1, "SupplyIndicator.bmp");
            if (ammo >= d)
                for (int32_t k = 0, n = stackOf(ammo); k <= n; ++k)
                    plain(x + s.inoMAP_AmmoIndicOffsX,
                          y + s.inoMAP_AmmoIndicOffsY + k * s.inoMAP_SupplyAmmoShiftY,
                          OverlayBaseDepth + 1, "AmmoIndicator.bmp");
        } else {
            // Here the loop stops before n and no divider applies, so small stocks show nothing:
            // the first picture appears at a stock of 23, where 33^0.85 rounds to 20.
            for (int32_t k = 0, n = stackOf(sup); k < n; ++k)
                plain(x - 90, y - 16 * k, OverlayBaseDepth + 1, "SupplyIndicator.bmp");
            for (int32_t k = 0, n = stackOf(ammo); k < n; ++k)
                plain(x - 75, y - 16 * k, OverlayBaseDepth + 1, "AmmoIndicator.bmp");
        }
    } else if (s.rulSupply == 1) {
        // Under rule 1 the amount comes from the player's own record, not from the region's common
        // data.
        const int32_t u = record.GetAvailableSupply();
        if (!s.inoSupplyFilterConcatened) {
            // Linear, unlike stackOf: with a divider of 10, a supply of 47 gives 4 pictures, and
            // 150 or more gives 15. A negative supply counts as 0.
            for (int32_t k = 0, n = std::min(15, std::max(0, u) / d); k < n; ++k)
                plain(x - 45, y - 16 * k, OverlayBaseDepth + 1, "SupplyIndicator.bmp");
        } else if (u > 0) {
            // The number is the supply itself, not divided as in the branch for higher rules. The
            // test u > 0 keeps the phase at 0 or more.
            plain(x, y, OverlayBaseDepth + 1, "SupplyIndicator.bmp")
                ->AddSlaveAtColor(0, 10, "Numbers_Big.png", ThingOpaqueWhite)
                ->AnimPhase = std::min(maxTile, u) - 1;
        }
    }
}

void overlaySupply(TOverlayPass& pass, int32_t region, int32_t zoom) {
    const TSettings& s = pass.S;
    TFaction& p = pass.P;
    // The player keeps a record of every region; a frame never makes one.
    TRegion* record = p.Regions.Find(region);
    if (!record) return;
    TFaction* owner = pass.Cmns.GetOwner(region);
    bool high = false, pulse = false;
    // Two ways to call a region well supplied. Under supply rule 1, or any diplomacy mode but 2,
    // the allied control in the player's record must reach the minimum for moving. Otherwise the
    // owner decides: the player, or a faction the player has supply rights with.
    if (s.rulSupply == 1 || s.rulDiplomacyMode != 2) {
        high = record->GetAlliedControl() >= s.supMinCtrlForMoving;
        // A depot makes the region pulse only if it is well supplied. Rule 1 asks the region's
        // common data for the depot, the other rules ask the player's record.
        pulse = high && (s.rulSupply == 1 ? pass.Cmns.GetDepot(region) != nullptr
                                          : record->GetDepot() != nullptr);
    } else {
        // A region without an owner counts as low here.
        high = owner && (owner == &p || p.HasSupplyRightWith(owner));
        pulse = high && pass.Cmns.GetDepot(region) != nullptr;
    }
    uint32_t color = overlayWithAlpha(high ? s.colOvlSupHigh : s.colOvlSupLow, 200);
    // pulsed(200) can reach 255, so the minimum holds the alpha between 100 and the 200 of the
    // regions that don't pulse.
    if (pulse) color = overlayWithAlpha(color, std::min(200, pass.pulsed(200)));
    // Comes last because an access ban overrides the supply colour and the pulse alike.
    if (p.GetRegionAccessBan(region, false, false) != 0) color = MakeColor(255, 255, 255, 200);
    pass.tint(region, color);
    if (zoom > 39) overlaySupplyStacks(pass, region, *record);
}

// Finds the two factions with the highest loyalty in one walk over the control list, then mixes
// their colours, each weighted by its loyalty.
void overlayLoyalty(TOverlayPass& pass, int32_t region) {
    const TRegionCmn* rc = pass.Cmns.Get(region);
    if (!rc) return;
    TFaction* first = nullptr;
    TFaction* second = nullptr;
    int32_t l1 = -1, l2 = -1;
    for (const auto& info : rc->ControlList) {
        TFaction* f = info ? info->Faction : nullptr;
        if (!f) continue;
        const TRegion* r = f->Regions.Find(region);
        // A faction without a record of the region gets -1, so it ranks behind one whose loyalty
        // is 0.
        const int32_t l = r ? r->Loyalty : -1;
        // The comparison is strict, so on equal loyalty the faction listed earlier stays in front.
        if (!first || l > l1) {
            // The former leader moves to second place before it is replaced; the other order would
            // lose it.
            second = first;
            l2 = l1;
            first = f;
            l1 = l;
        } else if (!second || l > l2) {
            second = f;
            l2 = l;
        }
    }
    if (!first) return;
    const uint32_t c1 = CapAlpha(first->GetColor(), 200);
    uint32_t c2 = 0;
    int32_t b = 0;
    if (pass.S.rulSimpleLoyalty) {
        // The simple rule mixes the leader with fully transparent white. At loyalty 60 a colour
        // byte of 100 becomes 0.6 * 100 + 0.4 * 255 = 162 and an alpha of 200 becomes 120, so low
        // loyalty looks pale and faint.
        c2 = MakeColor(255, 255, 255, 0);
        // An unknown loyalty (-1) gives white the full weight of 100, not 101.
        b = l1 == -1 ? 100 : 100 - l1;
    } else {
        // Without a second faction the leader stands alone, faded by its own loyalty.
        c2 = second ? CapAlpha(second->GetColor(), 200) : MakeColor(0, 0, 0, 0);
        b = second ? l2 : 0;
    }
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // Each byte, alpha included, is mixed on its own. The two weights need not add up to 100:
        // loyalties of 100 and 80 with both alphas at 200 give 360, hence the clamp to 255. A
        // loyalty of -1 adds a slightly negative share, which the clamp also catches.
        const double v = l1 / 100.0 * ((c1 >> shift) & 0xFF) + b / 100.0 * ((c2 >> shift) & 0xFF);
        out |= static_cast<uint32_t>(std::clamp(RoundHalfEven(v), 0, 255)) << shift;
    }
    pass.tint(region, out);
}

// Filter 1's label: the controller's mini flag (where the structures leave
// room) and the region's name with its city's or fort's own name.
void overlayLabel(TOverlayPass& pass, int32_t region, const TRegionDef& def, TFaction& c) {
    const TRegionCmn* rc = pass.Cmns.Get(region);
    bool room = true;
    if (rc)
        for (const TStructure* st : rc->Structures) {
            const TStrucDef* d = st ? st->GetDefinition() : nullptr;
            // One such structure is enough to take the flag away. An exclusive harbour alone
            // doesn't.
            if (d && ((d->IsExclusive && !d->IsHarbor) || d->SubKind == 1 || d->SubKind == 2))
                room = false;
        }
    // Without room the label element is still made, with the empty picture, because the text below
    // is attached to it.
    std::string flag = "NothingBitmap";
    if (room) {
        const int32_t shown = c.GetRegionDisplayFaction(region);
        const TFactionDef* d = shown == c.GetDefUID() ? nullptr : FactionDefs().At(shown);
        flag = d ? d->GetMiniFlagImage() : c.GetMiniFlagImage();
    }
    std::string text = def.Name;
    const TStructure* city = pass.Cmns.GetCity(region);
    const TStructure* fort = pass.Cmns.GetFort(region);
    // The city's name comes first. The fort's is used when there is no city or the city is named
    // like the region, so a region "A" with city "A" and fort "B" reads "A (B)".
    if (city && city->Name != def.Name)
        text += " (" + city->Name + ")";
    else if (fort && fort->Name != def.Name)
        text += " (" + fort->Name + ")";
    TGameElt* label =
        AddPlainGME(pass.Frame.Things, def.X, def.Y, 255, 255, 255, 255, pass.Screen, -1, 5, flag);
    label->AddText(text, "6", 0, 25, ThingOpaqueWhite, true, ThingOpaqueBlack, 0, 100, false);
}

// Filters 12 to 14 after their first colour: the colonial capital
// pulses, the stripes go over it, and where a faction holds a colonial
// status the region shows one layer and the capital its marker for the
// top-penetration faction t.
void overlayColonial(TOverlayPass& pass, int32_t region, TFaction* t) {
    TRegionCmns& cmns = pass.Cmns;
    const TColonialModule* colonial = pass.Sim.ColonialModule.get();
    const bool capital = colonial && colonial->IsColonialCapital(region);
    // The caller must have tinted the region already: the colour it wrote is read back below and
    // stays as the first layer.
    TRegionCmn* rc = cmns.MarkOverlay(region, 2);
    if (!rc) return;
    if (capital) {
        // Half of an alpha is at most 127 and the other side starts at 150, so a capital pulses
        // between 150 and 200 whatever alpha the filter chose, even if that was 0.
        const int32_t a = overlayAlpha(rc->OverlayColor);
        rc->OverlayColor =
            overlayWithAlpha(rc->OverlayColor, std::max(a / 2, pass.Pulse * 50 / 100 + 150));
    }
    // The second layer starts out fully transparent; only its picture marks the region as a
    // two-layer one.
    rc->OverlayColor2 = MakeColor(255, 255, 255, 0);
    rc->OverlayBitmap = OverlayStripeA;
    TFaction* s = cmns.GetTopColStatusFaction(region);
    if (!s || cmns.GetTopColStatus(region) <= 0) return;
    // Back to a single layer. The stripe picture set above has to be taken off as well, or it
    // would be drawn with the first colour.
    cmns.MarkOverlay(region, 1);
    rc->OverlayBitmap = NothingBitmap;
    // Past this point `capital` is true, which also means `colonial` isn't null; the area look-up
    // below relies on that.
    if (!t || !capital) return;
    const int32_t uid = RegionMarkerUIDs(pass.Sim).ColonialCapital;
    const TRegionDef* def = RegionDefs().At(region);
    pass.marker(uid, region, def ? def->X : 0, def ? def->Y : 0, OverlayBaseDepth + 5,
                t->GetFactionPickHLImage());
    const TColonialArea* area = colonial->GetAreaOfRegion(region);
    // A capital outside any colonial area still gets its text, with an empty area name.
    pass.hintOf(uid, region,
                ColonialStatusText(area ? area->Name : std::string(), cmns.GetTopColStatus(region),
                                   s->GetAdjectiveF(), s->GetAdjectiveM()));
}

// Filters 12 to 15 and the rows after them.
// Filter rows; false ends the pass for the frame.
bool overlayFilter(TOverlayPass& pass, int32_t region, int32_t filter, int32_t zoom) {
    // The result says whether the pass may go on, not whether the region was tinted. A region with
    // nothing to show gives true; only the two data failures of filter 1 give false.
    const TSettings& s = pass.S;
    TFaction& p = pass.P;
    TRegionCmns& cmns = pass.Cmns;
    const TRegionDef* def = RegionDefs().At(region);
    if (!def) return true;
    const bool land = RegionDefs().IsLand(region);
    const bool explored = p.IsRegionExplored(region);
    TRegionCmn* rc = cmns.Get(region);
    // True only with common data present, so the cases that test `playable` first may use `rc`
    // without another check.
    const bool playable = rc && rc->BlockState == 0;
    // Handled before the exploration test because the supply filter also colours sea, blocked and
    // unexplored regions, with its lowest colour. The other filters leave unexplored regions
    // alone.
    if (filter == 2) {
        if (land && playable && explored)
            overlaySupply(pass, region, zoom);
        else
            pass.tint(region, s.colOvlSupVLow);
        return true;
    }
    if (!explored) return true;
    TFaction* owner = rc ? rc->Owner : nullptr;
    const auto capped = [](uint32_t c, int32_t a) { return CapAlpha(c, static_cast<uint8_t>(a)); };
    switch (filter) {
        case 0: {
            if (!s.inoBordersAsColor || !playable) break;
            // Collects the player's frontier regions; listed() runs it once per pass, not once per
            // region.
            const auto frontier = [&p](std::vector<uint8_t>& marks) {
                TIntList list;
                GetFrontierRgns(p, list);
                TOverlayPass::markListed(marks, list, 1);
            };
            if (pass.listed(region, frontier) == 1)
                pass.tint(region, capped(overlayFactionColor(p, region), s.ovlMaxFilterOpacity));
            break;
        }
        case 1: {
            // Regions of this kind leave before the common data is required, so they can't raise
            // the failure below.
            if (def->Kind == 1) break;
            if (!rc) {
                overlayLogOnce({"TGameSim.ExportRegionOverlay",
                                "While exporting ALLCONTROLS filter, Region Common not found for "
                                "region of UID",
                                region});
                return false;
            }
            TFaction* c = cmns.GetMilitaryController(region, nullptr);
            if (!c) break;
            // A controller without a record of the region it controls is inconsistent data: it is
            // logged once and the pass ends for this frame.
            if (!c->Regions.Find(region)) {
                overlayLogOnce(
                    {"TGameSim.ExportRegionOverlay",
                     "While exporting ALLCONTROLS filter, Region reference not found for "
                     "region ",
                     def->Name, "for faction", c->GetName()});
                return false;
            }
            pass.tint(region, capped(overlayFactionColor(*c, region), s.ovlMaxFilterOpacity));
            // The label needs land and a zoom of at least 80.
            if (land && zoom > 79) overlayLabel(pass, region, *def, *c);
            break;
        }
        case 3: {
            if (!land || !playable) break;
            uint32_t color = 0;
            bool marked = true, pulse = true;
            TFaction* vpOwner = cmns.GetVPOwner(region);
            // The first match decides: an objective the owner holds, then an objective of the
            // player, then one of the owner. These three pulse, while the victory point colours
            // further down are steady.
            if (owner && cmns.IsHeldObjective(owner, region, false))
                color = owner->GetColor();
            else if (p.IsObjective(region))
                color = p.GetColor();
            else if (owner && owner->IsObjective(region))
                color = owner->GetColor();
            else {
                pulse = false;
                // Without victory points the region is marked only if another faction is its
                // victory point owner. With points it takes the secondary colour of its owner, or
                // of the player if it has none.
                if (rc->VP < 1) {
                    marked = vpOwner && vpOwner != &p;
                    if (marked) color = vpOwner->GetColor();
                } else {
                    color = (owner ? owner : &p)->GetSecondaryColor();
                }
            }
            if (!marked) break;
            color = capped(color, 200);
            // The alpha was capped at 200 above, so the pulse runs from half of the capped value
            // up to 200 and no higher.
            if (pulse)
                color = overlayWithAlpha(color, std::min(200, pass.pulsed(overlayAlpha(color))));
            pass.tint(region, color);
            break;
        }
        case 4:
            if (s.inoReplaceOverlayFour) {
                const TArea* area = land ? Areas().At(def->OtherHierarchyArea) : nullptr;
                if (area) pass.tint(region, capped(area->Color, 150));
            } else if (pass.Sim.LoyaltyRule && land) {
                // Only reached with the loyalty rule on; without it, and without the replacing
                // setting, filter 4 shows nothing.
                overlayLoyalty(pass, region);
            }
            break;
        case 5:
            if (const TArea* area = Areas().At(def->MidArea))
                pass.tint(region, capped(area->Color, 150));
            break;
        case 6:
            if (const TArea* area = Areas().At(def->GrandArea))
                pass.tint(region, capped(area->Color, 150));
            break;
        case 7:
            if (s.inoReplaceOverlaySeven)
                pass.tint(region, RegionDefs().GetTerrainColor(region, false));
            break;
        case 8: {
            if (def->WeatherArea < 0 || !pass.Sim.Weather) break;
            static constexpr uint32_t weatherColors[5] = {
                MakeColor(145, 185, 104, 175), MakeColor(250, 216, 143, 175),
                MakeColor(249, 244, 232, 175), MakeColor(255, 107, 57, 175),
                MakeColor(255, 74, 7, 175)};
            const int32_t w = pass.Sim.Weather->GetWeather(region);
            // A region without weather this turn is left untinted.
            if (w >= 0 && w <= 4) pass.tint(region, weatherColors[w]);
            break;
        }
        case 9: {
            if (!land) break;
            const int32_t link = GetRegionLinkState(p, region);
            // The link states 2 and 1 have their own colours and any other state falls into the
            // last one. The full alpha is cut to 175 below.
            const uint32_t c = link == 2   ? MakeColor(145, 185, 104, 255)
                               : link == 1 ? MakeColor(250, 216, 143, 255)
                                           : MakeColor(255, 74, 7, 255);
            pass.tint(region, capped(c, 175));
            break;
        }
        case 10:
        case 11: {
            auto* area = static_cast<TTradeAreaInfo*>(def->TradeArea);
            if (!area) break;
            if (filter == 10) {
                const int32_t state = p.GetTradeAreaState(area->AreaUID);
                const uint32_t levels[5] = {s.colTradeStLvl0, s.colTradeStLvl1, s.colTradeStLvl2,
                                            s.colTradeStLvl3, s.colTradeStLvl4};
                // A state outside 0 to 4 leaves the region untinted and keeps the index inside the
                // table.
                if (state >= 0 && state <= 4) pass.tint(region, levels[state]);
                break;
            }
            // An area without a definition gives colour 0, which is still marked.
            const TArea* tradeArea = Areas().Get(area->AreaUID);
            const uint32_t c = capped(tradeArea ? tradeArea->Color : 0, 175);
            if (area->IsAccessibleBy(p))
                pass.tint(region, c);
            else
                pass.stripe(region, c, overlayWithAlpha(c, 0));
            break;
        }
        case 12:
        case 13:
        case 14: {
            if (!land || def->ColonialArea < 0) break;
            // May be null, when no faction leads in penetration. Filter 12 then tints with 0, and
            // overlayColonial adds no marker.
            TFaction* t = cmns.GetTopColPenRival(region, nullptr);
            if (filter == 12) {
                // The alpha is twice the leader's penetration: 60 gives 120, and from 128 on it
                // stays at 255. The empty tint in the other case is needed because overlayColonial
                // reads the first colour back.
                const TRegion* pen = t ? t->Regions.Find(region) : nullptr;
                if (t && pen)
                    pass.tint(region, overlayWithAlpha(t->GetColor(), 2 * pen->ColonialPen));
                else
                    pass.tint(region, 0);
            } else if (filter == 13) {
                const TArea* area = Areas().At(def->ColonialArea);
                pass.tint(region, capped(area ? area->Color : 0, 200));
            } else {
                // The bands are -3 and below, -2 to -1, 0, 1 to 2, 3 to 4, and 5 and above. The
                // tests run from low to high, so each one needs only its upper bound.
                const int32_t v = p.GetSOIValue(region);
                pass.tint(region, v <= -3   ? s.colSOIFilterColorVLow
                                  : v <= -1 ? s.colSOIFilterColorLow
                                  : v == 0  ? s.colSOIFilterColorAvg
                                  : v <= 2  ? s.colSOIFilterColorAbAvg
                                  : v <= 4  ? s.colSOIFilterColorHigh
                                            : s.colSOIFilterColorVHigh);
            }
            // Must follow the tint of whichever filter ran, since it builds on that first colour.
            overlayColonial(pass, region, t);
            break;
        }
        case 15: {
            const TColonialModule* colonial = pass.Sim.ColonialModule.get();
            if (!land || !colonial ||
                region >= static_cast<int32_t>(colonial->RevoltFaction.size()))
                break;
            const int32_t k = colonial->GetRevoltRisk(region);
            // A region with no revolt faction, or with a risk of 0, gets neither marker nor tint.
            TFaction* v = pass.Sim.Factions
                              ? pass.Sim.Factions->GetFactionByUID(
                                    colonial->RevoltFaction[static_cast<size_t>(region)], false)
                              : nullptr;
            if (!v || k == 0) break;
            const int32_t uid = RegionMarkerUIDs(pass.Sim).RevoltRisk;
            int32_t x = 0, y = 0;
            pass.Sim.GetCoo(&p, region, 15, x, y);
            pass.marker(uid, region, x, y - 24, OverlayBaseDepth + 3, "RevoltRisk");
            // The risk is counted in hundredths, so 250 reads "2.50" in the text.
            pass.hintOf(
                uid, region,
                ReplaceMarkers(Localize("strRevoltRisk"), {v->GetName(), overlayHundredths(k)}));
            // The alpha starts at 100 and grows by a quarter of the risk: 250 gives 62.5, rounded
            // to the even 62, so 162. From 620 on it stays at 255.
            pass.tint(region,
                      capped(v->GetColor(), std::min(100 + RoundHalfEven(k * 25 / 100.0), 255)),
                      "White32.bmp");
            break;
        }
        case 16: {
            if (!land || !GameDB().Ethnics) break;
            const int32_t e = cmns.GetMainEthnic(region);
            const TEthnic* main = GameDB().Ethnics->At(e);
            if (!main) break;
            pass.tint(region, capped(main->Color, 125), "White32.bmp");
            // With a second ethnic group the stripes replace the plain tint just made, picture
            // included; without one the tint stays.
            if (const TEthnic* second = GameDB().Ethnics->At(cmns.GetSecondEthnic(region))) {
                pass.stripe(region, capped(main->Color, 125), capped(second->Color, 125));
            }
            // The population marker appears only where the region is among the owner's own
            // national regions, whoever the player is.
            if (owner && owner->GetNationalRgns().Contains(region)) {
                const int32_t uid = RegionMarkerUIDs(pass.Sim).PopBehavior;
                int32_t x = 0, y = 0;
                pass.Sim.GetCoo(&p, region, 15, x, y);
                pass.marker(uid, region, x, y - 24, OverlayBaseDepth - 1,
                            pass.Sim.GetPopBehaviorImage(region));
                pass.hintOf(uid, region, pass.Sim.GetPopBehaviorText(region));
            }
            break;
        }
        case 17: {
            TFaction* l = rc ? rc->LegitOwner : nullptr;
            if (!land || !l) break;
            // The player's legitimate regions are tinted whole. Those of others get only a second
            // layer, and only where the player isn't banned from access.
            if (l == &p)
                pass.tint(region, capped(l->GetColor(), 150));
            else if (p.GetRegionAccessBan(region, false, false) == 0)
                pass.secondLayer(region, capped(l->GetColor(), 150));
            break;
        }
        case 18: {
            if (!land) break;
            const uint32_t c = capped(p.GetColor(), 175);
            // National regions are marked before claimed ones, so a region in both lists counts as
            // national and is tinted whole, not striped.
            const uint8_t mark = pass.listed(region, [&p](std::vector<uint8_t>& marks) {
                TOverlayPass::markListed(marks, p.GetNationalRgns(), 1);
                TOverlayPass::markListed(marks, p.GetClaimedRgns(), 2);
            });
            if (mark == 1)
                pass.tint(region, c);
            else if (mark == 2)
                pass.stripe(region, c, overlayWithAlpha(p.GetColor(), 0));
            break;
        }
        case 19: {
            if (!land || pass.listed(region, [&p](std::vector<uint8_t>& marks) {
                    TOverlayPass::markListed(marks, p.GetDeJureRgns(), 1);
                }) != 1)
                break;
            const uint32_t c = capped(p.GetColor(), 175);
            const TRegion* record = p.Regions.Find(region);
            // Stripes show a de jure region that an enemy controls; without a record the region
            // counts as not enemy controlled.
            if (record && record->IsEnemyControlled(false, false))
                pass.stripe(region, c, overlayWithAlpha(c, 0));
            else
                pass.tint(region, c);
            break;
        }
        case 20: {
            TFaction* c = land ? cmns.GetMilitaryController(region, nullptr) : nullptr;
            if (!c) break;
            // Clamped so the colour runs evenly from red to green: -100 gives red 250 and green 0,
            // 0 gives 125 each, 40 gives 75 and 175, and 100 gives 0 and 250.
            const int32_t r = std::clamp(p.GetRelationship(c, true), -100, 100);
            const auto component = [](double v) {
                return static_cast<uint8_t>(std::clamp(RoundHalfEven(v), 0, 255));
            };
            const uint32_t color =
                MakeColor(component(125 - 1.25 * r), component(125 + 1.25 * r), 50, 175);
            // Hostility only adds the stripes; the colour still follows the relationship.
            if (p.IsHostile(c))
                pass.stripe(region, color, overlayWithAlpha(color, 0));
            else
                pass.tint(region, color);
            break;
        }
        default:
            break;
    }
    return true;
}

}  // namespace

// Hands out the kept vector itself, not a copy, so what a caller writes is what the decision
// overlay shows until the region's next evaluation.
std::vector<uint32_t>& OverlayDecisionColors() {
    return overlayState().DecisionColors;
}

// Resetting the key in both directions means that answers from before a switch are not used again:
// the default key matches no placement, so the next one starts empty.
void SetOverlayAnswerCache(bool on) {
    TOverlayState& state = overlayState();
    state.CacheOn = on;
    state.Key = {};
}

void ExportRegionOverlay(TExportFrame& frame) {
    TGameSim& sim = frame.Sim;
    TGameStatesHandler& states = GameStates();
    // The pass below holds references to the common data and the player's faction, so both must
    // exist before it is built.
    if (!states.IsInAnyLever() || !sim.RegionCmns || !sim.PlayerFaction) return;
    const TSettings& s = Settings();
    TFaction& p = *sim.PlayerFaction;
    TOverlayPass pass{frame,
                      sim,
                      *sim.RegionCmns,
                      p,
                      s,
                      PulsePercent(frame.View.FrameCount, OverlayPulsePeriod),
                      MainMapUID(),
                      {},
                      {},
                      false};
    const bool sub = states.IsMilitarySubState();
    const TUnitDef* unitDef = sim.SelUnitDef;
    TStructure* structure = sim.GetSelStructure();
    const TRgnDecisionDef* decision = sim.GetSelDecision();
    // Kind and Placed are set by the branch that uses the key; the rest is the same for all
    // placements of a frame.
    TOverlayAnswerKey key{-1, nullptr, &p, sim.Turn, ProjectedBalanceRevision()};
    // The branches are tried in order and the first match wins: unit, structure, decision, and the
    // map filter only when none of them applies.
    if (unitDef &&
        ((states.IsMilitary() && sub) || (s.inoUseNewWindowsCW && states.IsGUIRecruitPanel()))) {
        key.Kind = 1;
        key.Placed = unitDef;
        for (const int32_t r : sim.VisibleRegions) {
            if (!RegionDefs().IsLand(r) || !p.IsRegionExplored(r)) continue;
            pass.tint(r, overlayAnswer(key, r, [&] {
                          // The refusal is asked first, so the cost is worked out only for regions
                          // that accept the unit.
                          const int32_t refusal = p.CanRecruitInRegion(r, *unitDef);
                          if (refusal != 0) return overlayPlacementColor(refusal, false);
                          TAssets cost;
                          p.GetUnitDefCost(*unitDef, cost);
                          return overlayPlacementColor(0, p.CanAffordFromBalance(cost));
                      }));
        }
    } else if (structure && states.IsEconomy() && sub) {
        key.Kind = 2;
        key.Placed = structure;
        TStrucDef* def = structure->GetDefinition();
        for (const int32_t r : sim.VisibleRegions) {
            // A structure without a definition leaves all regions untinted, although the map
            // filter is still held back.
            if (!def || !RegionDefs().IsLand(r) || !p.IsRegionExplored(r)) continue;
            pass.tint(r, overlayAnswer(key, r, [&] {
                          const int32_t refusal = p.CanBuildStruc(r, structure, false, true, def);
                          if (refusal != 0) return overlayPlacementColor(refusal, false);
                          TAssets cost;
                          // The cost is asked per region, unlike a unit's, so one affordable
                          // region says nothing about the next.
                          p.GetStrucBuildCost(*def, r, cost, true);
                          return overlayPlacementColor(0, p.CanAffordFromBalance(cost));
                      }));
        }
    } else if (decision && ((states.IsDiplomacy() && sub) ||
                            (s.inoUseNewWindowsCW && states.IsGUIDecisionsPanel()))) {
        // The checks are spread over frames: each region is evaluated once
        // every 3 x "MustBeWithinRange" + 1 frames, phased by its UID, and
        // shows its last colour in between.
        const int32_t period = 3 * std::max(0, decision->MustBeWithinRange) + 1;
        std::vector<uint32_t>& kept = overlayState().DecisionColors;
        // Growing keeps the colours already there. New entries start at 0 and are shown like that
        // until the region's first turn.
        kept.resize(static_cast<size_t>(std::max(0, RegionDefs().Count())), 0);
        for (const int32_t r : sim.VisibleRegions) {
            if (r < 0 || r >= static_cast<int32_t>(kept.size())) continue;
            uint32_t& color = kept[static_cast<size_t>(r)];
            // The sum is taken in 64 bits so a high frame count can't overflow it. With a range of
            // 2 the period is 7, and region 10 is evaluated at frames 4, 11, 18 and so on. A range
            // of 0 or less gives a period of 1, every frame.
            if ((static_cast<int64_t>(r) + frame.View.FrameCount) % period == 0) {
                // The pulse is stored with the colour, so its alpha moves only when the region is
                // evaluated again.
                if (p.CanPlayRegionDecision(r, decision->UID, true, sim.Turn) != 0)
                    color = s.colEco_CanNotBeB;
                else
                    color = overlayWithAlpha(s.colEco_CanBeBuild,
                                             pass.pulsed(overlayAlpha(s.colEco_CanBeBuild)));
            }
            pass.tint(r, color);
        }
    } else if (decision && sub && (states.IsColonial() || states.IsSocial())) {
        key.Kind = 4;
        key.Placed = decision;
        for (const int32_t r : sim.VisibleRegions) {
            // Exploration isn't asked here, unlike for units and structures; only sea regions are
            // left out.
            if (!RegionDefs().IsLand(r)) continue;
            // Money plays no separate part for these decisions: the colour is either refused or
            // allowed, without a pulse, which lets it be kept.
            pass.tint(r, overlayAnswer(key, r, [&] {
                          return p.CanPlayRegionDecision(r, decision->UID, true, sim.Turn) != 0
                                     ? s.colEco_CanNotBeB
                                     : s.colEco_CanBeBuild;
                      }));
        }
    } else {
        const int32_t filter = sim.MapFilter;
        bool whole = true;
        for (const int32_t r : sim.VisibleRegions)
            if (!overlayFilter(pass, r, filter, frame.View.Zoom)) {
                // The regions after the failing one stay unmarked for this frame, and the logged
                // failure is kept so the next frame doesn't write it again.
                whole = false;
                break;
            }
        // A failure that comes back after a clean pass is written again.
        if (whole) overlayState().LastFailure.clear();
    }
    // Shown after the walk, so at most one tool tip comes from a pass.
    if (!pass.Hint.empty()) ShowToolTip(frame.Things, pass.Hint, false, frame.View);
}

}  // namespace TGameSimExport
