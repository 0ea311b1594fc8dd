// Sub-units (elements): the smallest pieces of a force, one regiment,
// battery, ship or leader each, an instance of a unit model that carries
// what changes during a game (hits, cohesion, supply).
//
// Provisional: the fields and look-ups that the map hazards use. The
// forces fill in the rest (the saved block, abilities, the faction's
// modifiers in the maxima) when they are built.
#pragma once

#include <cstdint>
#include <string>

class TModel;
class TUnit;

class TSubUnit {
public:
    TSubUnit() = default;
    TSubUnit(int32_t uid, int32_t modelUID) : UID(uid), ModelUID(modelUID) {}

    int32_t UID = -1;
    int32_t ModelUID = 0;
    int32_t Hits = 0;      // current hits, never below 0
    int32_t Supply = 0;    // general supply carried (supply type 0)
    int32_t Cohesion = 0;  // the element's own cohesion
    std::string Name;

    // The model of ModelUID from the process-wide list; the model at
    // position 0 for a UID outside it; nullptr without models.
    const TModel* GetModel() const;
    // The unit holding the element (not owned); nullptr outside a unit.
    TUnit* GetUnit() const { return unit_; }
    void SetUnitRef(TUnit* unit) { unit_ = unit; }
    // Name, or the model's name while it has none of its own.
    std::string GetName() const;

    // The model's "Attributes": "|"-separated items, each a name and an
    // optional value after a blank. The value of the first item named so
    // (without regard to case): 1 without a value, 0 when absent.
    int32_t GetAttributeValue(const std::string& name) const;

    // Leader rank above 0 and a land or naval leader model.
    bool IsLeader() const;
    // The model's hits.
    int32_t MaxHits() const;
    // 1 with the cohesion rule off, else the model's cohesion.
    int32_t MaxCohesion() const;
    int32_t GetCohesion() const;
    // A leader always keeps its maximum; otherwise at least 0.
    void SetCohesion(int32_t value);
    void SetHits(int32_t value);
    bool IsDestroyed() const { return Hits <= 0; }

private:
    TUnit* unit_ = nullptr;
};
