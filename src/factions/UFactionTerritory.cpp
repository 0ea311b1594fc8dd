// The faction's territory in political terms: national, claimed and front
// regions, and the religions that follow from them.
#include <algorithm>

#include "factions/UFaction.h"
#include "factions/UFactionFrontier.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UReligions.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// The key of the largest share (the first of equal ones); -1 without any.
int32_t mainShare(const TDoubleList& shares) {
    // Starting from the lowest integer lets a share of 0 win when there is nothing larger, so -1
    // is left for an empty list.
    int32_t best = -1, bestValue = INT32_MIN;
    for (int32_t i = 0; i < shares.Count(); ++i)
        if (shares.Values.Items(i) > bestValue) {
            bestValue = shares.Values.Items(i);
            best = shares.Keys.Items(i);
        }
    return best;
}

// Prefers the table of the list that owns the faction and falls back on the game's. Null comes
// back for a missing table or a UID outside it, which the callers test for.
const TRegionCmn* commonOf(const TFaction& f, int32_t uid) {
    const TRegionCmns* table = f.Owner ? f.Owner->RegionCmns : nullptr;
    if (!table && f.Game) table = f.Game->RegionCmns.get();
    return table && uid >= 0 && uid < table->Count() ? table->Get(uid) : nullptr;
}

// Gives -1 both without a common record and with no ethnic shares.
int32_t regionEthnic(const TFaction& f, int32_t uid) {
    const TRegionCmn* c = commonOf(f, uid);
    return c ? mainShare(c->EthnicShares) : -1;
}

int32_t regionCount() {
    return RegionDefs().Count();
}

// Tests land neighbours, so a region reached just by sea does not count as linked.
bool linkedToAny(int32_t region, const TIntList& set) {
    TIntList adj;
    RegionDefs().GetAdjLandRegionsList(region, adj, false);
    for (int32_t a : adj)
        if (set.IndexOf(a) >= 0) return true;
    return false;
}

}  // namespace

// The definition's StateEthnic wins over the capital's largest group. -1 is returned without a
// capital, but a capital with no known group gives 0, so callers that stop on -1 carry on in that
// case.
int32_t TFaction::GetMainEthnic() const {
    const TFactionDef* def = GetDefinition();
    if (def && def->StateEthnic != -1) return def->StateEthnic;
    const int32_t capital = GetCapitalRegion();
    if (capital < 0) return -1;
    const int32_t e = regionEthnic(*this, capital);
    return e < 0 ? 0 : e;
}

// Rebuilds the national list and, in the full social mode, also changes ColonialPen and ColStatus
// in the region records, so it is more than a query. Simple loyalty leaves the list empty; other
// social modes and kind 3 go by loyalty alone.
void TFaction::CalcNationalRgns() {
    std::string step = "Init";
    try {
        NationalRegions.Clear();
        const TSettings& s = Settings();
        if (s.rulSimpleLoyalty) return;
        if (s.rulSocialMode != 2 || GetKind() == 3) {
            for (int32_t i = 0; i < Regions.Count(); ++i)
                if (Regions.Get(i)->GetLoyalty() >= s.natMinPercNational)
                    NationalRegions.Add(Regions.Get(i)->UID);
            return;
        }
        const int32_t ethnic = GetMainEthnic();
        if (ethnic == -1) return;
        for (int32_t r : FixedNationalRegions)
            if (NationalRegions.IndexOf(r) < 0) NationalRegions.Add(r);
        step = "Capital";
        const int32_t capital = GetCapitalRegion();
        // The fixed regions and the capital must be in place before the candidates are tried,
        // since these join by being linked to them.
        if (capital >= 0 && NationalRegions.IndexOf(capital) < 0) NationalRegions.Add(capital);
        step = "Temp Adds";
        std::vector<int32_t> candidates;
        for (int32_t uid = 0; uid < regionCount(); ++uid) {
            if (NationalRegions.IndexOf(uid) >= 0) continue;
            TRegion* rec = Regions.Fetch(uid, false);
            if (!rec) continue;
            const bool sameEthnic = regionEthnic(*this, uid) == ethnic;
            // A fully loyal region of the main ethnic with a penetration of 95 or more is raised
            // to 101 here, which lets it pass the test below in the same run. At 94 it stays out.
            if (rec->GetLoyalty() == 100 && rec->ColonialPen > 94 && rec->ColStatus < 5 &&
                sameEthnic) {
                rec->ColonialPen = 101;
                rec->ColStatus = 5;
            }
            if (rec->ColonialPen != 101) continue;
            // Anything but 6 is set to 5, so a region that was national before keeps its status
            // for now.
            if (rec->ColStatus != 6) rec->ColStatus = 5;
            if (rec->GetLoyalty() >= s.natMinPercNational || sameEthnic) candidates.push_back(uid);
        }
        step = "Final Adds";
        // The national area grows outward: a candidate joins once it touches a region in the list,
        // which may then link the next one. In a chain next to the capital a bad order costs one
        // pass per region, hence the repeats, limited to 36. Candidates without a land link stay
        // out.
        for (int pass = 0; pass < 36 && !candidates.empty(); ++pass)
            for (int32_t i = static_cast<int32_t>(candidates.size()) - 1; i >= 0; --i) {
                // Walking backwards lets the erase below remove an entry without shifting those
                // still to be visited.
                const int32_t c = candidates[static_cast<size_t>(i)];
                if (!linkedToAny(c, NationalRegions)) continue;
                if (NationalRegions.IndexOf(c) < 0) NationalRegions.Add(c);
                candidates.erase(candidates.begin() + i);
            }
        // A national region is fully held: its penetration is the one a
        // record of status 6 is read back with.
        for (int32_t r : NationalRegions)
            if (TRegion* rec = Regions.Fetch(r, false)) {
                rec->ColStatus = 6;
                rec->ColonialPen = 101;
            }
    } catch (const std::exception& e) {
        // The step text tells which stage failed. Regions added before the exception stay in the
        // list.
        AddToLog({"TFaction.CalcNationalRgns", GetName(), "Exception caught:", e.what(), step},
                 lsError, loPadFirst, MainChannel);
    }
}

// An empty list is taken as not yet worked out, so a faction without national regions runs the
// calculation on each call. The reference is to the live list.
TIntList& TFaction::GetNationalRgns() {
    if (NationalRegions.Count() == 0) CalcNationalRgns();
    return NationalRegions;
}

// Gathers claims from several sources, then takes out the national regions and those out of reach.
// The removals come last so that they apply to fixed and de jure claims as well.
void TFaction::CalcClaimedRgns() {
    std::string step = "Init";
    try {
        const TSettings& s = Settings();
        ClaimedRegions.Clear();
        for (int32_t r : FixedClaimedRegions)
            if (ClaimedRegions.IndexOf(r) < 0) ClaimedRegions.Add(r);
        for (int32_t r : DeJureRegions)
            if (ClaimedRegions.IndexOf(r) < 0) ClaimedRegions.Add(r);
        step = "Secondary adds";
        const int32_t ethnic = GetMainEthnic();
        for (int32_t uid = 0; uid < regionCount(); ++uid) {
            if (ClaimedRegions.IndexOf(uid) >= 0) continue;
            const TRegion* rec = Regions.Fetch(uid, false);
            // One reason is enough, tried in order: loyalty, the share of the main ethnic, then an
            // objective. Simple loyalty switches off the first but not the others.
            bool claim = !s.rulSimpleLoyalty && rec && rec->GetLoyalty() >= s.natMinPercClaimed;
            if (!claim && ethnic >= 0)
                if (const TRegionCmn* c = commonOf(*this, uid)) {
                    int32_t share = 0;
                    claim = c->EthnicShares.TryGetValue(ethnic, share, 0) &&
                            share >= s.natMinPercEthClaimed;
                }
            if (!claim) claim = Objectives.ContainsKey(uid);
            if (claim) ClaimedRegions.Add(uid);
        }
        // This extension claims the land neighbours of the owned regions, whatever their loyalty
        // or population.
        if (s.rulUIExtClaims > 0)
            for (int32_t owned : OwnedRegions) {
                TIntList adj;
                RegionDefs().GetAdjLandRegionsList(owned, adj, false);
                for (int32_t a : adj)
                    if (ClaimedRegions.IndexOf(a) < 0) ClaimedRegions.Add(a);
            }
        // This may calculate the national list first, with its changes to the region records.
        // Afterwards no region is both national and claimed.
        const TIntList& national = GetNationalRgns();
        for (int32_t i = ClaimedRegions.Count() - 1; i >= 0; --i)
            if (national.IndexOf(ClaimedRegions.Items(i)) >= 0) ClaimedRegions.Delete(i);
        for (int32_t i = ClaimedRegions.Count() - 1; i >= 0; --i) {
            TIntList adj;
            RegionDefs().GetAdjLandRegionsList(ClaimedRegions.Items(i), adj, false);
            // A region with at most one land neighbour, such as an island, keeps its claim without
            // contact. With two or more, one of them must be owned by the faction.
            if (adj.Count() <= 1) continue;
            if (!std::any_of(adj.begin(), adj.end(),
                             [&](int32_t a) { return OwnedRegions.IndexOf(a) >= 0; }))
                ClaimedRegions.Delete(i);
        }
    } catch (const std::exception& e) {
        AddToLog({"TFaction.CalcClaimedRgns", GetName(), "Exception caught:", e.what(), step},
                 lsError, loPadFirst, MainChannel);
    }
}

TIntList& TFaction::GetClaimedRgns() {
    if (ClaimedRegions.Count() == 0) CalcClaimedRgns();
    return ClaimedRegions;
}

TIntList& TFaction::GetFrontRegions() {
    // Returns the stored list while it has entries, so after control changes it must be emptied
    // elsewhere to be worked out anew. A region counts as held from a Control of 50.
    if (FrontRegions.Count() > 0) return FrontRegions;
    const TRegionDefs& defs = RegionDefs();
    TIntList adj;
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        const TRegion* rec = Regions.Get(i);
        if (rec->Control < 50) continue;
        const int32_t uid = rec->UID;
        // Most held regions lie among held ones: one whose every neighbour
        // the faction holds is no front, whatever their terrain and
        // crossings, which are looked at only for the others.
        if (const TRegionDef* def = defs.At(uid)) {
            // The shortcut looks at links of whatever kind, so it skips a region only if the other
            // side of every link is held.
            bool allHeld = true;
            for (int32_t k = 0; k < def->Links.Count() && allHeld; ++k) {
                const TRegion* other = Regions.Fetch(def->Links.Get(k)->TargetUID, false);
                allHeld = other && other->Control >= 50;
            }
            if (allHeld) continue;
        }
        defs.GetAdjLandRegionsList(uid, adj, false);
        // A region the faction keeps no record of is one it does not
        // control; no record is made here, as that would grow the list
        // being walked.
        for (int32_t a : adj) {
            const TRegion* other = Regions.Fetch(a, false);
            if (!other || other->Control < 50) {
                FrontRegions.Add(uid);
                break;
            }
        }
    }
    return FrontRegions;
}

// The capital's largest religion stands for the state. As in GetMainEthnic, -1 means no capital
// and 0 stands in for a capital without known shares.
int32_t TFaction::GetStateReligion() const {
    const int32_t capital = GetCapitalRegion();
    if (capital < 0) return -1;
    const TRegionCmn* c = commonOf(*this, capital);
    const int32_t r = c ? mainShare(c->ReligionShares) : -1;
    return r < 0 ? 0 : r;
}

void TFaction::CalcNationalReligions() {
    NationalReligions.Clear();
    // Takes the main religion of each national region once; minorities are not listed.
    for (int32_t r : GetNationalRgns()) {
        const TRegionCmn* c = commonOf(*this, r);
        // Regions without shares are skipped, or mainShare's -1 would enter the list.
        if (!c || c->ReligionShares.Count() == 0) continue;
        const int32_t rel = mainShare(c->ReligionShares);
        if (NationalReligions.IndexOf(rel) < 0) NationalReligions.Add(rel);
    }
}

// Reads NationalReligions as it stands, so CalcNationalReligions has to run first. Religions
// already listed are not added again.
void TFaction::CalcOtherReligions() {
    const TReligions* religions = GameDB().Religions.get();
    if (!religions) return;
    for (int32_t i = 0; i < religions->Count(); ++i) {
        const int32_t rel = religions->At(i)->UID;
        if (NationalReligions.IndexOf(rel) < 0 && OtherReligions.IndexOf(rel) < 0)
            OtherReligions.Add(rel);
    }
}

// Lists held regions with a link to one below 50 Control. Unlike GetFrontRegions it follows links
// of whatever kind, not just land ones, and fills the caller's list afresh.
void GetFrontierRgns(const TFaction& faction, TIntList& list) {
    list.Clear();
    const auto control = [&faction](int32_t region) {
        // A region without a record counts as Control 0, which makes its held neighbour a
        // frontier.
        const TRegion* r = faction.Regions.Find(region);
        return r ? r->Control : 0;
    };
    for (int32_t i = 0; i < faction.Regions.Count(); ++i) {
        const TRegion* r = faction.Regions.Get(i);
        if (!r || r->Control < 50) continue;
        const TRegionDef* def = RegionDefs().At(r->UID);
        if (!def) continue;
        for (int32_t k = 0; k < def->Links.Count(); ++k)
            if (control(def->Links.Get(k)->TargetUID) < 50) {
                list.Add(r->UID);
                break;
            }
    }
}
