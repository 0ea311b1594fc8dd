// The definition lists of the game database: a folder of definition files
// of one kind read by that kind's loader, then every definition looked at
// through the list's accessors. Unit models and unit types are loaded twice
// with the cache on, the second time from the cache the first wrote: both
// must give the same list.
//
// Input: the first byte chooses the kind (modulo the number of kinds) and,
// above, the option "FullDebug" and the language; the rest holds the
// definition files, separated by lines "%%" (the fourth and later in a
// sub-folder).
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "FuzzSupport.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UAIAgentDef.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UAgendaDef.h"
#include "gamedb/UDoodadDef.h"
#include "gamedb/UEthnics.h"
#include "gamedb/UFacAttribs.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UFactionMods.h"
#include "gamedb/UMapAleaDef.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UModel.h"
#include "gamedb/UReligions.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/URulerDef.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UTerrainDef.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegionDef.h"

namespace {

// Every definition of a list, through its checked and unchecked getters
// and the name look-up.
template <class List>
void walk(const List& list) {
    for (int32_t i = -1; i <= list.Count(); ++i) {
        auto* d = list.At(i);
        if (d) list.FindByName(d->Name);
    }
    if (list.Count() > 0) list.Get(list.Count());
}

template <class List>
void walkPlain(const List& list) {
    for (int32_t i = 0; i < list.Count(); ++i) list.Fetch(i);
    list.Fetch(-1);
    list.Fetch(list.Count());
}

std::string cacheLines(const TModels& models) {
    plat::TStringList lines;
    models.Serialize(lines);
    return lines.Text();
}

std::string cacheLines(const TListUnitDefs& units) {
    plat::TStringList lines;
    units.Serialize(lines);
    return lines.Text();
}

// The list read from the files and the list read back from its cache
// must be the same.
void mustMatch(const std::string& fromFiles, const std::string& fromCache, const char* what) {
    if (fromFiles == fromCache) return;
    std::fprintf(stderr, "%s read from the cache differ from those read from the files\n", what);
    std::abort();
}

struct Kind {
    const char* folder;
    const char* extension;
    std::function<void(const std::string& folder, TGameSim& sim)> load;
};

const Kind kinds[] = {
    {"Terrains", "ter", [](const std::string& f, TGameSim&) { walk(CreateTerrainDefs(f)); }},
    {"Merchandises", "mer", [](const std::string& f, TGameSim&) { walk(TMerchandises(f)); }},
    {"Abilities", "abi", [](const std::string& f, TGameSim&) { walk(CreateAbiDefs(f)); }},
    {"Ethnics", "eth", [](const std::string& f, TGameSim&) { walk(TEthnics(f)); }},
    {"Religions", "rel", [](const std::string& f, TGameSim&) { walk(TReligions(f)); }},
    {"AI", "aia", [](const std::string& f, TGameSim&) { walk(TAIAgentDefs(f)); }},
    {"Structures", "str", [](const std::string& f, TGameSim&) { walk(CreateStrucDefs(f)); }},
    {"Factions", "fac",
     [](const std::string& f, TGameSim&) {
         TFactionDefs& defs = CreateFactionDefs(f);
         walk(defs);
         for (int32_t i = 0; i < defs.Count(); ++i) {
             defs.At(i)->GetMiniFlagImage();
             defs.At(i)->GetBannerImage();
             defs.GetFactionByUID(i, true);
         }
     }},
    {"FacMods", "fmd", [](const std::string& f, TGameSim& sim) { walk(TFactionMods(&sim, f)); }},
    {"FacAttribs", "att",
     [](const std::string& f, TGameSim& sim) { walk(TFacAttribDefs(&sim, f)); }},
    {"FacAttOverride", "fao",
     [](const std::string& f, TGameSim& sim) { walk(TFacAttribsOverrides(&sim, f)); }},
    {"Rulers", "rul",
     [](const std::string& f, TGameSim& sim) {
         Settings().rulDiplomacyMode = 2;
         walk(TRulerDefList(&sim, f, f + "102"));
     }},
    {"Doodads", "dod", [](const std::string& f, TGameSim&) { walkPlain(CreateDoodadDefs(f)); }},
    {"MapAleas", "ale", [](const std::string& f, TGameSim&) { walk(TMapAleaDefs(f)); }},
    {"RgnDecisions", "rgd",
     [](const std::string& f, TGameSim& sim) {
         TRgnDecisionDefs defs(&sim, f);
         walk(defs);
         std::string text;
         for (int32_t i = 0; i < defs.Count(); ++i) defs.At(i)->GetDescription(text);
         TIntList byKind;
         defs.ListByKind(1, &byKind);
         defs.IndexOfAttribute("*Fuzz*");
     }},
    {"Models", "mdl",
     [](const std::string& f, TGameSim&) {
         Settings().sysCachedModels = true;
         const std::string fromFiles = cacheLines(CreateModels(f));
         const std::string fromCache = cacheLines(CreateModels(f));
         mustMatch(fromFiles, fromCache, "Models");
         TModels& models = Models();
         models.CheckDatas();
         for (int32_t i = 0; i < models.Count(); ++i) models.GetLastTechModel(models.At(i));
         models.InjectModelImgRanks(models.ImageRanksToText());
     }},
    {"Units", "uni",
     [](const std::string& f, TGameSim&) {
         Settings().sysCachedModels = true;
         const std::string fromFiles = cacheLines(CreateUnitDefs(f));
         const std::string fromCache = cacheLines(CreateUnitDefs(f));
         mustMatch(fromFiles, fromCache, "Unit types");
         TListUnitDefs& units = UnitDefs();
         for (int32_t i = 0; i < units.Count() && i < 16; ++i) {
             units.FindSingleModelUnit(i);
             units.SetRegionCache(i, i, 1);
             units.GetRegionCache(i, 0);
         }
     }},
    {"Agendas", "orb",
     [](const std::string& f, TGameSim&) {
         TAgendaDefs defs(f);
         walk(defs);
         AgendaDesc desc;
         for (int32_t i = -1; i <= defs.Count(); ++i) {
             defs.ForGoal(i);
             defs.InitAIADesc(i, desc, 7);
         }
         defs.InitAIADesc("Attack_Region", desc, 7);
     }},
};
constexpr int kindCount = sizeof(kinds) / sizeof(kinds[0]);

std::string abilitiesFolder, modelsFolder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    abilitiesFolder = fuzzsup::KeepModuleFolder("GameData/Abilities", "Abilities");
    modelsFolder = fuzzsup::KeepModuleFolder("GameData/Models", "Models");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzsup::FreshProcess();
    fuzzsup::ClearDir();
    GlobVar().AliasesPath.clear();
    const Kind& kind = kinds[data[0] % kindCount];
    // The checks that "FullDebug" raises, and a language that strips accents.
    Settings().FullDebug = (data[0] / kindCount) & 1;
    if ((data[0] / kindCount) & 2) Settings().Language = 4;
    const bool units = std::string(kind.extension) == "uni";
    const bool models = std::string(kind.extension) == "mdl";

    // What the lists read besides their own files: areas, abilities and,
    // for the unit types, the demo module's models.
    for (int i = 0; i < 4; ++i) Areas().Add(std::make_unique<TArea>());
    if (models || units) {
        Settings().sysCachedModels = false;
        CreateAbiDefs(abilitiesFolder);
    }
    if (units) CreateModels(modelsFolder);

    const auto parts = fuzzsup::SplitParts(data + 1, size - 1);
    const std::string folder = fuzzsup::Dir() + kind.folder;
    for (size_t i = 0; i < parts.size() && i < 12; ++i) {
        const std::string sub = i < 3 ? "" : "Sub/";
        fuzzsup::Write(
            std::string(kind.folder) + "/" + sub + "D" + std::to_string(i) + "." + kind.extension,
            parts[i]);
    }

    TGameSim& sim = CreateGameSim();
    kind.load(folder, sim);

    return 0;
}
