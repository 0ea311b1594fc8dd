// Localised strings: "LocalStrings*.csv" files read for a language column,
// their game strings turned into aliases, the tips and turn names, and the
// look-ups that follow.
//
// Input: "LocalStrings.csv", then (after a line "%%") "LocalStringsB.csv".
// The last byte chooses the language column and the turns per year.
#include <string>

#include "FuzzSupport.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "settings/USettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzzsup::FreshInput(data, size);
    fuzzsup::Write("LocalStrings.csv", parts[0]);
    if (parts.size() > 1) fuzzsup::Write("LocalStringsB.csv", parts[1]);
    const uint8_t last = size > 0 ? data[size - 1] : 0;
    static const int32_t languages[] = {0, 1, 2, 3, -1, NoValue, 7, 1000000};
    static const int32_t turns[] = {12, 4, 24, 48, 0, 7, -12, 1000};
    Settings().Language = languages[last & 7];
    SetTurnsPerYear(turns[(last >> 3) & 7]);
    LocStrings().TipCount = (last & 0x40) ? 3 : 31;

    GlobVar().LocalStringsMask = fuzzsup::Dir() + "LocalStrings*.csv";
    LoadLocalStrings();

    for (const auto& key : fuzzsup::KeysOf(parts[0], 16)) Localize(key);
    Localize("$strUnknown");
    for (int32_t n : {4, 12, 24, 48}) {
        SetTurnsPerYear(n);
        LoadTurnNames();
        for (int32_t t = -1; t <= n + 1; ++t) {
            TurnName(t);
            TurnYear(t);
        }
    }
    ReplaceMarkers(LocStrings()[TLocStrings::strUnknown], {"a", "b"});
    return 0;
}
