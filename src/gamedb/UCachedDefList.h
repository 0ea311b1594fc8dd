// A definition list kept in a cache file beside its definition files: the
// unit models ("Models.Cached") and the unit types ("Units.Cached").
//
// Both load the same way, here once: list the folder's definition files;
// with the cache on, take the fingerprint of those files (and of what else
// the cached values derive from) once, and fill the list from the cache
// when it matches; otherwise read the files, resolve the display texts the
// cache keeps as written, and write the cache with that same fingerprint.
// What differs stays with each list: how its files are read, what its
// fingerprint adds, which texts it shows, its checks after the load, and
// the fields of its cache lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedb/UDefList.h"
#include "platform/StringList.h"

namespace modelcache {
inline constexpr const char* ModelsCacheName = "Models.Cached";
inline constexpr const char* UnitsCacheName = "Units.Cached";
}  // namespace modelcache

// How the last load of a model or unit-type list went.
struct TModelLoadInfo {
    bool FromCache = false;     // filled from the cache file
    bool CacheWritten = false;  // the cache file was written afterwards
    bool ChecksPassed = true;   // the numbering check held
    int32_t FileCount = 0;      // definition files listed
    int32_t LoadedCount = 0;    // definitions loaded from them (or the cache)
};

// The names and messages of one list's cache.
struct TCacheRules {
    // First value of the cache's log lines ("TModels.Create").
    const char* Tag = "";
    // The fingerprint's kind and the word of the cached-load line
    // ("<Tag> ", count, " (Cached) <Kind> loaded in", ms, "ms").
    const char* Kind = "";
    const char* CacheName = "";  // the file in the definition folder
    const char* Magic = "";      // first field of its header
    const char* What = "";       // "The <What> cache could not be written:"
};

template <class TDef>
class TCachedDefList : public TDefList<TDef> {
public:
    const TModelLoadInfo& LoadInfo() const { return info_; }

    // The cache lines: one per definition, in list order (no header).
    virtual void Serialize(plat::TStringList& lines) const = 0;
    // Fills the list from cache lines; false (list emptied, reason set) at
    // the first line that is not a well-formed record.
    virtual bool Unserialize(const plat::TStringList& lines, std::string* reason = nullptr) = 0;

protected:
    TCachedDefList(const TDefListRules& rules, const TCacheRules& cache)
        : TDefList<TDef>(rules), cache_(cache) {}

    // The load of the folder, from its cache or its files (above).
    void LoadCached(const std::string& folder);

    // What besides the listed files the cached values derive from.
    virtual std::string FingerprintExtra() const = 0;
    // Reads the definition files and logs the summary.
    virtual void ReadFiles(const std::vector<std::string>& files) = 0;
    // The shown texts, kept as written while the cache is on, resolved
    // through the aliases once the files are read.
    virtual void ResolveDisplayTexts(int32_t language) = 0;
    // The checks and the sort that follow either way of filling the list
    // (a cached definition gets the checks of one read from its file).
    virtual void FinishLoad(bool fromCache) = 0;

    TModelLoadInfo info_;

private:
    bool loadFromCache(const std::string& folder, const std::string& fingerprint);
    void writeCache(const std::string& folder, const std::string& fingerprint);

    const TCacheRules& cache_;
};
