// Particles: small animated pictures that live on the map for a while and
// move on their own (clouds drifting over the weather view, smoke over a
// battle, ships and trains on the trade lanes). Each owner keeps its own
// engine and decides when to spawn and when to update; the view export
// draws what is in view.
//
// Everything here is presentation: every draw comes from the presentation
// generator (foundation/UPresentationRandom.h), never the game's dice, and
// no game state is read for writing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/UGeometry.h"
#include "foundation/UGlobClasses.h"
#include "gamedb/UDefList.h"

class TRenderInfos;
class TParticle;
class TParticleEngine;

inline constexpr int32_t ParticleImageSlots = 6;
using TParticleImages = std::array<std::string, ParticleImageSlots>;

// One particle definition (one "par" file).
class TParticleDef : public TUIDObject {
public:
    TParticleDef() { UID = -1; }
    // Stores the UID and the pictures and measures the animation cycle on
    // the picture of slot 0; a UID of -1 and a picture the catalogue lacks
    // are logged (critical: module data read at start-up).
    void Init(const TParticleImages& images, int32_t uid);

    // Updates of one animation cycle: max(frames x 100 div pace, 1) of the
    // slot-0 picture; 0 when the picture is not in the catalogue.
    int32_t CycleLength = 0;
    int32_t NumCycles = 0;  // 0: endless
    bool Dormancy = false;  // a particle that ends its life stays, frozen
    TParticleImages ImageIDs;
    int32_t SndBorn = -1, SndBornPerc = 100;
    int32_t SndDie = -1, SndDiePerc = 100;
};

// The particle definitions of the module, addressed by their UIDs: the
// files are appended in listing order, whatever their names, and a UID
// given by two files keeps the first (the second is logged and never
// fetched).
class TParticlesDef : public TDefList<TParticleDef> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "par",
        .LoadTag = "TParticlesDef.Create",
        .LoadedText = " particles definitions loaded, out of ",
        .FilesText = " particles files.",
        .CheckNumbering = false,
        .ReadsUID = false,
    };
    TParticlesDef() : TDefList(Rules) {}
    // Loads every "par" file of the folder and its sub-folders.
    explicit TParticlesDef(const std::string& folder);

    // The definition of the UID. None: logged once per UID (severity 2:
    // particles ask every frame) and nullptr.
    TParticleDef* Fetch(int32_t uid) const;
    void Append(std::unique_ptr<TParticleDef> def);

private:
    // The one home of the UID look-up: every definition enters it as it is
    // appended.
    void index(TParticleDef& def);
    std::unordered_map<int32_t, TParticleDef*> byUID_;
};

// The process-wide definitions: empty until CreateParticlesDef loads them.
TParticlesDef& ParticlesDef();
void CreateParticlesDef(const std::string& folder);

// Tests: how the cycle length finds a picture's frames and pace (true when
// the picture is known); empty asks the media catalogue.
void SetParticleImageLookup(
    std::function<bool(const std::string& name, int32_t& frames, int32_t& pace)> lookup);
// Tests: the sounds that particles play (by index) go here instead of the
// sound library; empty restores it.
void SetParticleSoundHook(std::function<void(int32_t index)> play);

// The motion law of a particle; the plain one does not move.
class TTrajectory {
public:
    virtual ~TTrajectory() = default;
    // One step of the particle inside an animation cycle.
    virtual void Step(TParticle& particle) { (void)particle; }
};

// A drift: the speed accelerates within bounds and the heading wanders
// within [MinHeading, MaxHeading].
class TDriftEquation : public TTrajectory {
public:
    int32_t MinHeading = 0, MaxHeading = 0;
    int32_t StepRange = 0;
    int32_t ChangeOdds = 0;  // a change happens when a draw in 0..odds-1 is 0
    float Acceleration = 0.0f;
    float MaxSpeed = 0.0f, MinSpeed = 0.0f;
    void Step(TParticle& particle) override;
};

// A walk along a polyline, from its first point to its last (or back when
// reversed). The points are copied: the walk never reaches into the map.
class TSplineEquation : public TTrajectory {
public:
    TSplineEquation(bool reverse, const TListCoo& points);
    int32_t CurPoint = 0;
    float Distance = 0.0f;  // travelled on the current segment
    bool Reverse = false;
    std::vector<TPoint> Points;
    int32_t StartX = 0, StartY = 0;
    void Step(TParticle& particle) override;

private:
    void headTowardsNext(TParticle& particle) const;
};

// The two trajectories every particle may share: the plain one (a new
// particle starts with it) and the common drift (-20..20 degrees, step
// range 100, odds 3, no acceleration, speed 1 to 5).
TTrajectory& PlainTrajectory();
TDriftEquation& SharedDrift();
// Makes the two shared trajectories (the start-up's first particle stage);
// they then live until the program ends.
void InitTrajectories();

class TParticle : public TUIDObject {
public:
    TParticleEngine* Engine = nullptr;
    int32_t DefUID = -1;
    int32_t FrameInCycle = 0;  // also the animation frame drawn
    int32_t CyclesDone = 0;
    bool Dormant = false;
    float X = 0.0f, Y = 0.0f;
    int32_t Depth = 0;
    int32_t Heading = 0;  // degrees; 0 towards growing x, positive towards smaller y
    float Speed = 0.0f;
    bool Finished = false;  // the polyline walk reached its end
    int32_t UpdatesLived = 0;
    TParticleImages ImageIDs;
    int32_t ImageSlot = 0;
    bool OutOfView = false;
    // The owner's two texts (the lanes: a vehicle's name and cargo).
    std::string Text1, Text2;

    // The trajectory in use: the shared plain one, the shared drift, or one
    // of the particle's own.
    TTrajectory* Trajectory() const { return trajectory_; }
    void SetTrajectory(TTrajectory& shared);
    void SetOwnTrajectory(std::unique_ptr<TTrajectory> own);

    // One update: life, visibility, animation and motion.
    void Update(const TRenderInfos& view);
    // The end of its life: the death sound when asked; a dormant definition
    // then keeps it frozen, otherwise it leaves at the end of the update.
    void Die(bool withSound);
    TParticleDef* GetDef() const;
    // The picture of the current slot.
    const std::string& GetPicture() const;

private:
    friend class TParticleEngine;
    TTrajectory* trajectory_ = &PlainTrajectory();
    std::unique_ptr<TTrajectory> ownTrajectory_;
    bool queued_ = false;  // in the engine's removal list
};

// An owning list of particles with spawning, culling and deferred removal.
class TParticleEngine {
public:
    // visibleLimit: the most particles in view for a spawn; -1 none.
    explicit TParticleEngine(int32_t visibleLimit = -1) : VisibleLimit(visibleLimit) {}
    TParticleEngine(const TParticleEngine&) = delete;
    TParticleEngine& operator=(const TParticleEngine&) = delete;

    int32_t VisibleLimit = -1;

    // A new particle of the definition at (x, y); x = -1 draws x in
    // 0..xRange-1, y = -1 likewise. uidRequest -2 gives a new system UID,
    // any other value is the UID. The birth sound by its chance. None, with
    // the definition's log line, for a UID without definition.
    TParticle* SpawnParticle(int32_t defUID, int32_t depth, int32_t yRange, int32_t xRange,
                             int32_t y, int32_t x, int32_t uidRequest);
    // Updates every particle, then frees those that ended in this update.
    void Update(const TRenderInfos& view);
    int32_t CountVisible() const;
    bool CanSpawn() const { return VisibleLimit == -1 || CountVisible() < VisibleLimit; }
    // Frees one particle: the first out of view when preferred and there is
    // one, else the oldest.
    void RemoveOne(bool preferOutOfView);
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    TParticle* Get(int32_t index) const {
        return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
    }
    TParticle* Add(std::unique_ptr<TParticle> particle);
    void Clear() { items_.clear(); }

private:
    friend class TParticle;
    void queueRemoval(TParticle& particle) { particle.queued_ = true; }
    std::vector<std::unique_ptr<TParticle>> items_;
};

// Plays a particle's sound (none for -1) through the hook or the catalogue.
void PlayParticleSound(int32_t index);
