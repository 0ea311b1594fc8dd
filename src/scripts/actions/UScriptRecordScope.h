// The scope of the conversion commands (unit types, structure types): the
// selected faction's records of the selected region ("REG"), of an area's
// regions ("AREA" and its UID as the option's second word) or of every
// region it holds (neither). AREA wins over REG.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/StringList.h"
#include "scripts/UScriptEngine.h"

class TFaction;
class TRegion;

namespace scriptact {

enum class TRecordScopeKind { All, Region, Area };

struct TRecordScope {
    TRecordScopeKind Kind = TRecordScopeKind::All;
    int32_t AreaUID = 0;
};

// Reads the scope options (the word list holds the AREA option's words
// afterwards).
TRecordScope ReadRecordScope(TScriptEngine& e, const plat::TStringList& params);

// The faction's records of the scope, in order: the selected region's
// record (none without one), the area's regions where the faction has a
// record (none for an area that does not exist), or every record.
std::vector<TRegion*> ScopeRecords(TScriptEngine& e, TFaction& faction, const TRecordScope& scope);

}  // namespace scriptact
