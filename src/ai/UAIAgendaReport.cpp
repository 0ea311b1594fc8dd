#include "ai/UAIEngine.h"

// Appends the faction's groups' agendas to the turn's agenda dump.
void TAIEngine::DumpAgendas(const std::string&, TFaction&) {}
