// Definition lists of the game whose own work is still to come: the AI
// agendas. Each is an empty named list that the game object creates in its place
// of the creation order; their issues give them their files and fields.
#pragma once

#include <cstdint>

class TAgendaDefs {
public:
    int32_t Count() const { return 0; }
};
