// The cache files "Models.Cached" and "Units.Cached". A cache is used only
// when its header matches the folder it stands for, so the target writes
// the input's lines as the records of a cache with the right header (the
// one the loader wrote for the demo module's files) and loads the folder:
// the records' reader runs on whatever the lines hold. The raw input is
// also read as a whole cache file, header included.
//
// Input: the first byte chooses the models (even) or the unit types (odd);
// the rest are the record lines.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "platform/Global.h"
#include "platform/StringList.h"
#include "settings/USettings.h"
#include "world/UArea.h"

namespace {

struct CacheHeader {
    std::string magic, fingerprint;
};

std::string modelsFolder, unitsFolder, fuzzModelsFolder;
CacheHeader modelsHeader, unitsHeader, fuzzModelsHeader;

// The magic word and fingerprint of the cache the loader wrote.
CacheHeader headerOf(const std::string& cacheFile) {
    std::string data;
    if (!plat::readFile(cacheFile, data)) std::abort();
    std::vector<std::string_view> fields;
    const std::string first = plat::splitLines(data).at(0);
    if (!modelcache::SplitLine(first, fields) || fields.size() != 5) std::abort();
    return {std::string(fields[0]), std::string(fields[3])};
}

// The same settings and lists at every load, so that the fingerprints hold.
void standardState() {
    plat::GlobalSlot<TSettings>().reset();
    FreeFileParser();
    Settings().sysCachedModels = true;
    GlobVar().AliasesPath.clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    standardState();
    for (int i = 0; i < 4; ++i) Areas().Add(std::make_unique<TArea>());
    CreateAbiDefs(fuzzsup::KeepModuleFolder("GameData/Abilities", "Abilities"));
    modelsFolder = fuzzsup::KeepModuleFolder("GameData/Models", "Models");
    fuzzModelsFolder = fuzzsup::KeepModuleFolder("GameData/Models", "FuzzModels");
    unitsFolder = fuzzsup::KeepModuleFolder("GameData/Units", "Units");
    CreateModels(fuzzModelsFolder);
    fuzzModelsHeader = headerOf(fuzzModelsFolder + "/" + modelcache::ModelsCacheName);
    CreateModels(modelsFolder);
    modelsHeader = headerOf(modelsFolder + "/" + modelcache::ModelsCacheName);
    CreateUnitDefs(unitsFolder);
    unitsHeader = headerOf(unitsFolder + "/" + modelcache::UnitsCacheName);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzsup::QuietLog();
    standardState();
    const bool units = data[0] & 1;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    plat::TStringList records;
    records.Lines() = plat::splitLines(text);

    // The raw text as a whole cache file.
    {
        const std::string raw = fuzzsup::Write("Raw.Cached", text);
        plat::TStringList read;
        std::string reason;
        modelcache::ReadCache(raw, units ? unitsHeader.magic : modelsHeader.magic,
                              units ? unitsHeader.fingerprint : modelsHeader.fingerprint, read,
                              reason);
    }

    if (!units) {
        const std::string cache = fuzzModelsFolder + "/" + modelcache::ModelsCacheName;
        if (records.Count() > 0)
            modelcache::WriteCache(cache, fuzzModelsHeader.magic, fuzzModelsHeader.fingerprint,
                                   records);
        TModels& models = CreateModels(fuzzModelsFolder);
        for (int32_t i = 0; i < models.Count(); ++i) models.GetLastTechModel(models.At(i));
        models.InjectModelImgRanks(models.ImageRanksToText());
        // Left in place of the process-wide list, the fuzzed models would
        // change the unit types' fingerprint.
        CreateModels(modelsFolder);
    } else {
        const std::string cache = unitsFolder + "/" + modelcache::UnitsCacheName;
        if (records.Count() > 0)
            modelcache::WriteCache(cache, unitsHeader.magic, unitsHeader.fingerprint, records);
        TListUnitDefs& list = CreateUnitDefs(unitsFolder);
        for (int32_t i = 0; i < list.Count() && i < 16; ++i) {
            list.FindSingleModelUnit(i);
            list.GetRegionCache(i, 0);
        }
    }
    FreeFileParser();
    return 0;
}
