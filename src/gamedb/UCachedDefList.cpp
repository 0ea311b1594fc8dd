/*
 * Fills a definition list from its cache file when the fingerprint still matches, and from the
 * definition files otherwise. LoadCached drives both routes and shares info_ with loadFromCache
 * and writeCache, while the derived list supplies the reading, the checks and the line format
 * through virtual methods. Both routes pass through FinishLoad.
 */
#include "gamedb/UCachedDefList.h"

#include "foundation/UProfiler.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"

template <class TDef>
void TCachedDefList<TDef>::LoadCached(const std::string& folder) {
    this->Clear();
    info_ = TModelLoadInfo{};
    const bool cacheOn = Settings().sysCachedModels;
    ProfilerStart(ModelLoadProfilerSlot);
    const std::vector<std::string> files = this->ListDefinitionFiles(folder);
    info_.FileCount = static_cast<int32_t>(files.size());
    // Taken once: the same fingerprint checks the cache and heads the one
    // written after a load from the files.
    std::string fingerprint;
    if (cacheOn) {
        fingerprint = modelcache::Fingerprint(cache_.Kind, folder, files, FingerprintExtra());
        if (loadFromCache(folder, fingerprint)) return;
    }
    ReadFiles(files);
    // Comes before writeCache, which tests ChecksPassed and writes the list in the order it has by
    // then.
    FinishLoad(false);
    if (cacheOn) {
        ResolveDisplayTexts(Settings().Language);
        writeCache(folder, fingerprint);
    }
}

template <class TDef>
bool TCachedDefList<TDef>::loadFromCache(const std::string& folder,
                                         const std::string& fingerprint) {
    const int32_t records =
        modelcache::LoadRecords(cache_.Tag, folder, cache_.CacheName, cache_.Magic, fingerprint,
                                [this](const plat::TStringList& lines, std::string* reason) {
                                    return Unserialize(lines, reason);
                                });
    // A negative count means no usable cache. The profiler slot is not stopped here, so it keeps
    // running into the load from the files.
    if (records < 0) return false;
    const int64_t us = ProfilerStop(ModelLoadProfilerSlot, "", false);
    AddToLog({std::string(cache_.Tag) + " ", records,
              std::string(" (Cached) ") + cache_.Kind + " loaded in",
              static_cast<long long>(us / 1000), "ms"},
             lsInfo, loPadFirst, MainChannel);
    info_.FromCache = true;
    info_.LoadedCount = this->Count();
    FinishLoad(true);
    return true;
}

template <class TDef>
void TCachedDefList<TDef>::writeCache(const std::string& folder, const std::string& fingerprint) {
    // A cache is written only for a sound, non-empty list: an empty or
    // failed load is read again from the files at the next start.
    if (!info_.ChecksPassed || this->Count() == 0) return;
    plat::TStringList lines;
    Serialize(lines);
    info_.CacheWritten = modelcache::StoreRecords(cache_.Tag, cache_.What, folder, cache_.CacheName,
                                                  cache_.Magic, fingerprint, lines);
}

// The template bodies live in this source file, so a further definition type that uses LoadCached
// needs its own instantiation here, or the program will not link.
template class TCachedDefList<TModel>;
template class TCachedDefList<TUnitDef>;
