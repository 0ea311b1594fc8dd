// Four particle definitions (UIDs 0 to 3, the weather's, the ships', one
// spare and the trains') whose pictures are "part0" .. "part3", each known
// to the catalogue with cycles of 100 updates, so that vehicles and clouds
// move every update of a test.
#pragma once

#include <memory>
#include <string>

#include "shell/UParticleEngine.h"

namespace shelltest {

inline void DefineFourParticles() {
    SetParticleImageLookup([](const std::string&, int32_t& frames, int32_t& pace) {
        frames = 100;
        pace = 100;
        return true;
    });
    for (int32_t uid = 0; uid < 4; ++uid) {
        auto def = std::make_unique<TParticleDef>();
        TParticleImages images;
        images.fill("part" + std::to_string(uid));
        def->Init(images, uid);
        ParticlesDef().Append(std::move(def));
    }
}

}  // namespace shelltest
