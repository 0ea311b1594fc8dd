// The first step of a faction's run of the computer player: the faction's
// per-turn AI state reset, its theaters set up and ordered by prevalence,
// the threat map of its regions, the land values, needs and pick values of
// each land theater, the naval values map, the special regions of each
// land theater and the data dump of every region. Every later phase reads
// what is worked out here.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "ai/UAIAgendaReport.h"
#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "forces/UAIPathContext.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "platform/Files.h"
#include "platform/SysInfo.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

int64_t msSince(int64_t started) {
    return RoundHalfEven(static_cast<double>(plat::perfCounter() - started) / 1e6);
}

// The dump's columns: texts and numbers padded on the right with blanks.
void appendPadded(std::string& out, std::string_view text, size_t width) {
    out += text;
    if (text.size() < width) out.append(width - text.size(), ' ');
}

void appendPadded(std::string& out, int32_t value, size_t width) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    appendPadded(out, std::string_view(buf, static_cast<size_t>(r.ptr - buf)), width);
}

void appendPadded(std::string& out, double value, size_t width) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
    appendPadded(out, std::string_view(buf, static_cast<size_t>(r.ptr - buf)), width);
}

std::string regionName(int32_t uid) {
    const TRegionDef* def = RegionDefs().At(uid);
    return def ? def->Name : std::string();
}

}  // namespace

// ---------------------------------------------------------------------------
// The map's neighbours

std::span<const int32_t> TAIEngine::neighbours(int32_t regionUID) {
    const int32_t count = RegionDefs().Count();
    if (static_cast<int32_t>(neighbourStart_.size()) != count + 1) {
        // The one-step sets the map keeps, once per engine: links never
        // change during a game.
        neighbourStart_.assign(1, 0);
        neighbourList_.clear();
        TIntList around;
        for (int32_t r = 0; r < count; ++r) {
            RegionDefs().GetRegionsList(r, around, 1, true, nullptr);
            for (int32_t n : around)
                if (n != r) neighbourList_.push_back(n);
            neighbourStart_.push_back(static_cast<int32_t>(neighbourList_.size()));
        }
    }
    if (regionUID < 0 || regionUID >= count) return {};
    const auto from = static_cast<size_t>(neighbourStart_[static_cast<size_t>(regionUID)]);
    const auto to = static_cast<size_t>(neighbourStart_[static_cast<size_t>(regionUID) + 1]);
    return std::span<const int32_t>(neighbourList_.data() + from, to - from);
}

bool TAIEngine::inFrontZone(TFaction& faction, int32_t regionUID) const {
    if (!Settings().aiUsesFronts) return false;
    const TRegion* r = faction.Regions.Find(regionUID);
    return r && r->AIValues().AINearFront != 0;
}

// ---------------------------------------------------------------------------
// Threats

void TAIEngine::CalcBaseThreats(TFaction& faction) {
    for (int32_t i = 0; i < faction.Regions.Count(); ++i) {
        TRegion* r = faction.Regions.Get(i);
        if (IsAtFullPeace) {
            r->AI().AIBaseThreat = 0;
        } else if (RegionDefs().IsLand(r->UID)) {
            r->AI().AIBaseThreat =
                RoundHalfEven(static_cast<double>(GetRegionBaseThreat(faction, *r)) * 50.0 / 100.0);
        }
    }
}

void TAIEngine::SpreadThreats(TFaction& faction) {
    TListRegions& records = faction.Regions;
    // The faction's land records with their land neighbours' records,
    // looked up once for the four rounds.
    struct TLand {
        TRegion* Record;
        std::vector<TRegion*> Next;
    };
    std::vector<TLand> land;
    land.reserve(static_cast<size_t>(records.Count()));
    for (int32_t i = 0; i < records.Count(); ++i) {
        TRegion* r = records.Get(i);
        TRegion::TAIValues& v = r->AI();
        v.AIThreat = v.AIBaseThreat;
        v.AIThreatSpread = 0;
        if (!RegionDefs().IsLand(r->UID)) continue;
        TLand entry{r, {}};
        for (int32_t n : neighbours(r->UID))
            if (RegionDefs().IsLand(n))
                if (TRegion* next = records.Fetch(n, true)) entry.Next.push_back(next);
        land.push_back(std::move(entry));
    }
    // Each round spreads the threats as they stood at its start.
    double share = 100;
    for (int round = 0; round < 4; ++round) {
        share = 40 * share / 100;
        for (int32_t i = 0; i < records.Count(); ++i) records.Get(i)->AI().AIThreatSpread = 0;
        for (const TLand& l : land) {
            const int32_t c = RoundHalfEven(share * l.Record->AIValues().AIThreat / 100.0);
            if (c <= 0) continue;
            for (TRegion* n : l.Next)
                n->AI().AIThreatSpread = SaturatingAdd(n->AIValues().AIThreatSpread, c);
        }
        for (int32_t i = 0; i < records.Count(); ++i) {
            TRegion::TAIValues& v = records.Get(i)->AI();
            if (v.AIThreatSpread > 0) v.AIThreat = SaturatingAdd(v.AIThreat, v.AIThreatSpread);
        }
    }
    // What the faction does not see may hide anything: a floor of threat
    // on its theaters' own regions, higher where it is weak.
    const TRegionCmns* table = GameSim ? GameSim->RegionCmns.get() : nullptr;
    if (!table) return;
    for (int32_t t = 0; t < Theaters.Count(); ++t) {
        const TArea* theater = theaterRecord(faction, t);
        if (!theater) continue;
        const double m = std::min(theater->LandRatio, 1.0);
        for (int32_t uid : theater->CoreRegions) {
            if (!RegionDefs().IsLand(uid)) continue;
            TRegion* r = records.Fetch(uid, true);
            if (!r) continue;
            const int32_t seen = table->GetDetectionLevel(uid, &faction, 0);
            int32_t floor = 0;
            if (seen == 0)
                floor = RoundHalfEven(160.0 / m);
            else if (seen == 1)
                floor = RoundHalfEven(80.0 / m);
            else
                continue;
            r->AI().AIThreat = std::max(floor, r->AIValues().AIThreat);
        }
    }
}
