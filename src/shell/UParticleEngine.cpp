/*
 * Moves, ages and removes small animated pictures on the map, following definitions read from
 * files. SpawnParticle looks a definition up by UID and adds a particle to the engine; each engine
 * Update then lets every particle take one step along its trajectory and count its frames and
 * cycles. A particle that ends goes through Die, which may play a sound and either leaves it
 * dormant or queues it for removal, and the engine frees queued ones after its loop. The
 * definitions, the hooks and the shared trajectories are kept in global slots used by all engines.
 */
#include "shell/UParticleEngine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "foundation/UGlobProc.h"
#include "foundation/UMediaService.h"
#include "foundation/UPresentationRandom.h"
#include "foundation/UProfiler.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UThingState.h"

namespace {

constexpr double parDegToRad = 3.14159265358979323846 / 180.0;

// An empty function means that no hook is set, and the media library is used instead.
struct TParticleHooks {
    std::function<bool(const std::string&, int32_t&, int32_t&)> Lookup;
    std::function<void(int32_t)> Play;
};
TParticleHooks& parHooks() {
    return plat::Global<TParticleHooks>();
}

// The list sits behind a pointer so that it can be built on first use and replaced as a whole.
struct TParticlesDefSlot {
    std::unique_ptr<TParticlesDef> Defs;
};

// The shared trajectories: particles of any engine may point at them, so
// they live in a slot of their own, freed with every engine by ResetAll.
struct TParticleSharedTrajectories {
    TTrajectory Plain;
    // Many particles can share one drift because its Step keeps nothing here: heading and speed
    // belong to the particle. A TSplineEquation holds its own place on the path, so each particle
    // needs one to itself.
    TDriftEquation Drift;
    TParticleSharedTrajectories() {
        Drift.MinHeading = -20;
        Drift.MaxHeading = 20;
        Drift.StepRange = 100;
        Drift.ChangeOdds = 3;
        // With no acceleration, Step leaves the speed alone, so the two speed limits below have no
        // effect until this is changed.
        Drift.Acceleration = 0.0f;
        Drift.MaxSpeed = 5.0f;
        Drift.MinSpeed = 1.0f;
    }
};
TParticleSharedTrajectories& parShared() {
    return plat::Global<TParticleSharedTrajectories>();
}

// A whole number in 0..n-1 from the presentation generator (0 for n < 1).
int32_t parRandom(int32_t n) {
    return n > 0 ? PresentationDice(n) - 1 : 0;
}

// A hook replaces the media library entirely: when it answers false, the library is not asked.
bool parImageInfo(const std::string& name, int32_t& frames, int32_t& pace) {
    if (parHooks().Lookup) return parHooks().Lookup(name, frames, pace);
    TMediaLibrarian* media = MediaLibrarian();
    const TMediaInfo* info = media ? media->GetMediaInfo(name, true) : nullptr;
    if (!info) return false;
    frames = info->Frames;
    pace = info->Pace;
    return true;
}

// Both edges belong to the map: on a width of 100, x = 100 is still inside and 101 is out.
bool parIsOnMap(int32_t x, int32_t y) {
    const TSettings& s = Settings();
    return x >= 0 && x <= s.sysGameSimWidth && y >= 0 && y <= s.sysGameSimHeight;
}

}  // namespace

// ---------------------------------------------------------------------------
// Definitions

void TParticleDef::Init(const TParticleImages& images, int32_t uid) {
    UID = uid;
    if (uid == -1)
        AddToLog({"TParticleDef.Create", "Particle definition has no UID", images[0]}, lsCritical,
                 loPadFirst, MainChannel);
    ImageIDs = images;
    int32_t frames = 0, pace = 100;
    if (parImageInfo(images[0], frames, pace)) {
        // A pace outside 1..100 would divide by zero or stretch a cycle
        // without end: the catalogue's own bounds hold.
        pace = std::clamp(pace, 1, 100);
        // The number of moving updates in one cycle: 8 frames at pace 50 give 8 * 100 / 50 = 16,
        // at pace 100 they give 8. The division drops the remainder, and the floor of 1 covers a
        // picture with no frames.
        CycleLength = std::max(frames * 100 / pace, 1);
    } else {
        AddToLog({"TParticleDef.Create", "Particle definition has no image (UID/ImageID):", uid,
                  images[0]},
                 lsCritical, loPadFirst, MainChannel);
        // With a length of 0 the particle never takes a step: Update goes straight to counting
        // cycles.
        CycleLength = 0;
    }
}

TParticlesDef::TParticlesDef(const std::string& folder) : TDefList(Rules) {
    ScanFiles(ListDefinitionFiles(folder), [](TParticleDef& def, const TDefFile& f) {
        const int32_t uid = f.Int("UID", -1);
        // Init takes the timing from slot 0 alone, so the pictures in the other slots are shown at
        // the pace of the first.
        TParticleImages images;
        for (int32_t i = 0; i < ParticleImageSlots; ++i)
            images[static_cast<size_t>(i)] =
                f.Text("ImageID" + std::to_string(i), "NothingBitmap.bmp");
        def.Init(images, uid);
        // Zero, the default, repeats the cycle without end.
        def.NumCycles = f.Int("NumCycles", 0);
        // An index of -1 is silence, and a percentage of 100 plays the sound every time.
        def.SndBorn = f.Int("SndBorn", -1);
        def.SndBornPerc = f.Int("SndBornPerc", 100);
        def.SndDie = f.Int("SndDie", -1);
        def.SndDiePerc = f.Int("SndDiePerc", 100);
        def.Dormancy = f.Flag("Dormancy", "0");
        return true;
    });
    // The line is written whatever the scan met, the definitions in the
    // order of the listing.
    LogSummary();
    for (int32_t i = 0; i < Count(); ++i)
        if (TParticleDef* def = At(i)) index(*def);
}

// The list takes ownership, while the index holds plain pointers into it. The address is taken
// first because def is empty after the move.
void TParticlesDef::Append(std::unique_ptr<TParticleDef> def) {
    TParticleDef* added = def.get();
    Add(std::move(def));
    if (added) index(*added);
}

void TParticlesDef::index(TParticleDef& def) {
    // A definition without its UID (logged when made) is never asked for.
    if (def.UID < 0) return;
    // emplace does not overwrite, so the first definition of a UID keeps its place. The later one
    // stays in the list, but Fetch does not find it.
    if (!byUID_.emplace(def.UID, &def).second)
        AddToLog({"TParticlesDef.Create",
                  "Particle definition UID given twice, the first kept:", def.UID, def.ImageIDs[0]},
                 lsError, loPadFirst, MainChannel);
}

// Callers must test for null. Particles ask on each update, so an unknown UID is logged through
// LogThingOnce and does not fill the log.
TParticleDef* TParticlesDef::Fetch(int32_t uid) const {
    const auto it = byUID_.find(uid);
    if (it == byUID_.end()) {
        LogThingOnce({"TParticlesDef.Fetch", "Out of range particle definition UID:", uid},
                     lsError);
        return nullptr;
    }
    return it->second;
}

TParticlesDef& ParticlesDef() {
    std::unique_ptr<TParticlesDef>& defs = plat::Global<TParticlesDefSlot>().Defs;
    if (!defs) defs = std::make_unique<TParticlesDef>();
    return *defs;
}

// Frees the old list, so pointers fetched from it must not be used afterwards. Particles hold the
// UID and fetch again at each use, so they go on with the new definitions.
void CreateParticlesDef(const std::string& folder) {
    plat::Global<TParticlesDefSlot>().Defs = std::make_unique<TParticlesDef>(folder);
}

void SetParticleImageLookup(
    std::function<bool(const std::string& name, int32_t& frames, int32_t& pace)> lookup) {
    parHooks().Lookup = std::move(lookup);
}

void SetParticleSoundHook(std::function<void(int32_t index)> play) {
    parHooks().Play = std::move(play);
}

void PlayParticleSound(int32_t index) {
    if (index == -1) return;
    if (parHooks().Play)
        parHooks().Play(index);
    else
        PlayMediaSoundByIndex(index);
}

// ---------------------------------------------------------------------------
// Trajectories

TTrajectory& PlainTrajectory() {
    return parShared().Plain;
}

TDriftEquation& SharedDrift() {
    return parShared().Drift;
}

void InitTrajectories() {
    parShared();
}

// Changes only the particle, in a fixed order: speed, then heading, then position, so a turn
// already counts in the same step.
void TDriftEquation::Step(TParticle& p) {
    if (Acceleration != 0.0f)
        p.Speed = std::max(std::min(p.Speed + Acceleration, MaxSpeed), MinSpeed);
    // Equal limits mean a straight flight: the heading is then neither turned nor clamped.
    if (MinHeading != MaxHeading) {
        // Odds of 3 turn the particle in one step out of three on average. Odds below 1 make
        // parRandom return 0, which turns it at every step.
        if (parRandom(ChangeOdds) == 0) {
            // With a StepRange of 100, r is 0 to 99 and the turn is 1 to 10 degrees either way: r
            // = 57 gives 57 / 10 + 1 = 6.
            const int32_t r = parRandom(StepRange);
            const int32_t sign = parRandom(2) == 0 ? -1 : 1;
            p.Heading += (r / 10 + 1) * sign;
        }
        // std::clamp needs its lower bound first, so min and max let the two limits be given in
        // either order. This also runs without a turn, so a heading outside the limits is pulled
        // in at the first step.
        p.Heading = std::clamp(p.Heading, std::min(MinHeading, MaxHeading),
                               std::max(MinHeading, MaxHeading));
    }
    if (p.Speed != 0.0f) {
        const double a = p.Heading * parDegToRad;
        p.X += static_cast<float>(std::cos(a) * p.Speed);
        // Y is reduced for a positive sine, so a heading of 90 moves the particle towards smaller
        // Y, and a heading of 0 towards larger X.
        p.Y -= static_cast<float>(std::sin(a) * p.Speed);
    }
}

// Copies the points, so the caller's list need not outlive the walk. An empty list walked in
// reverse leaves CurPoint at -1, which Step takes as arrived.
TSplineEquation::TSplineEquation(bool reverse, const TListCoo& points) : Reverse(reverse) {
    Points.reserve(static_cast<size_t>(points.Count()));
    for (int32_t i = 0; i < points.Count(); ++i) {
        const TCoo* c = points.Get(i);
        Points.push_back({c->X, c->Y});
    }
    CurPoint = reverse ? static_cast<int32_t>(Points.size()) - 1 : 0;
    if (!Points.empty()) {
        StartX = Points[static_cast<size_t>(CurPoint)].X;
        StartY = Points[static_cast<size_t>(CurPoint)].Y;
    }
}

// Reads the next point without a check, so callers make sure that one exists in the walking
// direction.
void TSplineEquation::headTowardsNext(TParticle& p) const {
    const int32_t d = Reverse ? -1 : 1;
    const TPoint& a = Points[static_cast<size_t>(CurPoint)];
    const TPoint& b = Points[static_cast<size_t>(CurPoint + d)];
    p.Heading = RoundHalfEven(static_cast<double>(OppositeAngle(a.X, a.Y, b.X, b.Y)));
}

void TSplineEquation::Step(TParticle& p) {
    const int32_t n = static_cast<int32_t>(Points.size());
    const int32_t d = Reverse ? -1 : 1;
    const int32_t next = CurPoint + d;
    // A walk with no segment left (fewer than two points, or a point list
    // that ended) has arrived.
    if (CurPoint < 0 || CurPoint >= n || next < 0 || next >= n) {
        p.Finished = true;
        return;
    }
    // A distance of 0 marks the start of a segment. The first step needs this call, since no
    // earlier step has set the heading.
    if (Distance == 0.0f) headTowardsNext(p);
    const TPoint& a = Points[static_cast<size_t>(CurPoint)];
    const TPoint& b = Points[static_cast<size_t>(next)];
    const float length = static_cast<float>(::Distance(a.X, a.Y, b.X, b.Y));
    // The step is cut at the end of the segment and the rest is not carried over. On a length of
    // 10 at speed 4 the distance goes 4, 8, 10, and the next segment starts from 0.
    Distance = std::min(Distance + p.Speed, length);
    // Two equal points make a segment of length 0: the vehicle stands on
    // its end at once rather than dividing by nothing.
    const float share = length > 0.0f ? Distance / length : 1.0f;
    p.X = static_cast<float>(a.X) + static_cast<float>(b.X - a.X) * share;
    p.Y = static_cast<float>(a.Y) + static_cast<float>(b.Y - a.Y) * share;
    if (Distance >= length) {
        CurPoint = next;
        Distance = 0.0f;
        // Turns the particle on the corner itself, in the same step. The last point has no next
        // one, so the heading is kept there.
        if (Reverse ? CurPoint > 0 : CurPoint < n - 1) headTowardsNext(p);
    }
    // TParticle::Update reads this right after the step and ends the particle. With three points
    // walked forwards it is set on reaching point 2, in reverse on reaching point 0.
    p.Finished = Reverse ? CurPoint == 0 : CurPoint == n - 1;
}

// ---------------------------------------------------------------------------
// Particle

void TParticle::SetTrajectory(TTrajectory& shared) {
    // The particle does not own this trajectory, so it must outlive the particle or be replaced
    // first.
    trajectory_ = &shared;
    ownTrajectory_.reset();
}

void TParticle::SetOwnTrajectory(std::unique_ptr<TTrajectory> own) {
    ownTrajectory_ = std::move(own);
    // A null argument falls back to the plain trajectory, because Update calls trajectory_ without
    // a test.
    trajectory_ = ownTrajectory_ ? ownTrajectory_.get() : &PlainTrajectory();
}

TParticleDef* TParticle::GetDef() const {
    return ParticlesDef().Fetch(DefUID);
}

const std::string& TParticle::GetPicture() const {
    return ImageIDs[static_cast<size_t>(std::clamp(ImageSlot, 0, ParticleImageSlots - 1))];
}

void TParticle::Update(const TRenderInfos& view) {
    ++UpdatesLived;
    // Worked out before the move, so it describes the position left by the last update. It comes
    // before the dormant test, so that dormant particles keep a fresh value for CountVisible and
    // RemoveOne.
    OutOfView = view.IsPointOutside(RoundHalfEven(X), RoundHalfEven(Y));
    if (Dormant) return;
    const TParticleDef* def = GetDef();
    if (!def) {
        // A particle whose definition is gone cannot live: it leaves
        // quietly (Fetch logged the UID once).
        if (Engine) Engine->queueRemoval(*this);
        return;
    }
    // A cycle of length 8 takes nine updates: eight that move the particle and one, below, that
    // only counts the cycle and starts again.
    if (FrameInCycle < def->CycleLength) {
        ++FrameInCycle;
        trajectory_->Step(*this);
        // Leaving the map ends the particle without its sound and without dormancy, both of which
        // need Die(true).
        if (!parIsOnMap(RoundHalfEven(X), RoundHalfEven(Y))) Die(false);
        if (Finished) Die(true);
        return;
    }
    // With NumCycles at 3, the cycles counted as 0 and 1 lead to another one, and the end of the
    // third goes to Die.
    if (def->NumCycles == 0 || CyclesDone < def->NumCycles - 1) {
        ++CyclesDone;
        FrameInCycle = 0;
    } else {
        Die(true);
    }
}

void TParticle::Die(bool withSound) {
    const TParticleDef* def = GetDef();
    if (withSound && def) {
        // The roll is 1 to 100, so 100 always plays, 0 never does and 30 plays for the rolls 1 to
        // 30.
        if (def->SndDiePerc >= PresentationDice(100)) PlayParticleSound(def->SndDie);
        if (def->Dormancy) {
            // A dormant particle stays in the engine and no longer moves or ages; RemoveOne can
            // still take it away.
            Dormant = true;
            return;
        }
    }
    // It is queued and not erased here, because Die runs while the engine is still looping over
    // its particles.
    if (Engine) Engine->queueRemoval(*this);
}

// ---------------------------------------------------------------------------
// Engine

TParticle* TParticleEngine::SpawnParticle(int32_t defUID, int32_t depth, int32_t yRange,
                                          int32_t xRange, int32_t y, int32_t x,
                                          int32_t uidRequest) {
    // Mind the parameter order: the Y range and Y come before the X range and X. An unknown
    // definition gives null and nothing is added.
    const TParticleDef* def = ParticlesDef().Fetch(defUID);
    if (!def) return nullptr;
    auto p = std::make_unique<TParticle>();
    p->UID = MakeSystemUID(uidRequest);
    p->Engine = this;
    p->DefUID = defUID;
    // A coordinate of -1 asks for a random one from 0 to the range minus 1, so -1 itself cannot be
    // given as a position.
    p->X = static_cast<float>(x == -1 ? parRandom(xRange) : x);
    p->Y = static_cast<float>(y == -1 ? parRandom(yRange) : y);
    p->Depth = depth;
    p->ImageIDs = def->ImageIDs;
    if (def->SndBornPerc >= PresentationDice(100)) PlayParticleSound(def->SndBorn);
    return Add(std::move(p));
}

// The engine owns the particle; the pointer returned is good until the particle is removed.
// Growing the list does not change the particle's address, since only its owner pointer is moved.
TParticle* TParticleEngine::Add(std::unique_ptr<TParticle> particle) {
    if (!particle) return nullptr;
    particle->Engine = this;
    items_.push_back(std::move(particle));
    return items_.back().get();
}

void TParticleEngine::Update(const TRenderInfos& view) {
    bool any = false;
    for (const auto& p : items_) {
        p->Update(view);
        any |= p->queued_;
    }
    // Freed only once every particle has moved: a particle queued twice in
    // one update (it left the map as its walk ended) leaves once.
    if (any) std::erase_if(items_, [](const std::unique_ptr<TParticle>& p) { return p->queued_; });
}

// Counts by the flag set in each particle's last Update, so it lags behind any move made since.
int32_t TParticleEngine::CountVisible() const {
    return static_cast<int32_t>(
        std::count_if(items_.begin(), items_.end(),
                      [](const std::unique_ptr<TParticle>& p) { return !p->OutOfView; }));
}

// Takes the particle out at once, without Die, so there is no sound and no dormancy. Add appends
// at the end, so the first entry is the one added longest ago; it is also the choice when no
// particle is out of view.
void TParticleEngine::RemoveOne(bool preferOutOfView) {
    if (items_.empty()) return;
    auto victim = items_.begin();
    if (preferOutOfView) {
        auto out = std::find_if(items_.begin(), items_.end(),
                                [](const std::unique_ptr<TParticle>& p) { return p->OutOfView; });
        if (out != items_.end()) victim = out;
    }
    items_.erase(victim);
}
