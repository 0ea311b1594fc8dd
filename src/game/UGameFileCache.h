// What the file pickers, the saved-game browser and the scenario chooser
// know of the game files they list. One read of a file gives its header,
// its validity, its AI flag and the scenario probes; one read of the order
// file beside a saved game gives its turn. Both are kept until the file's
// size or modification time changes, so a list redrawn every frame and
// re-listed every 20 frames reads a file only when it changed.
//
// The folder listings themselves are kept by the file layer (a folder is
// read again only when its modification time changed), so the pickers list
// through ListFiles and look each listed file up here.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "foundation/UGlobTypes.h"

// A game, turn, host or scenario file, zipped or plain.
struct TGameFileFacts {
    bool Exists = false;
    bool Zipped = false;
    // More than 99 bytes and more than 100 lines (TGameSim::IsValidGameFile).
    bool Valid = false;
    // The file's faction is played by the computer, or the file names no
    // faction block of its own (TGameSim::IsAiFile).
    bool AI = true;
    // The header read (TGameSim::ReadScenInfos); Infos.FileName is the path.
    bool HasHeader = false;
    TScenInfos Infos;
    // The scenario probes of a plain file of 10 lines or more; true
    // otherwise, as TGameSim::IsTutorialScenario and its kin answer.
    bool Tutorial = true, Long = true, Short = true;
};

// The player's order file beside a saved game (same path, extension "ord").
struct TOrderFileFacts {
    bool Exists = false;
    // 17 lines or more, zipped or plain. A shorter file (half written, or
    // an archive that does not read) is kept as it is and never marks its
    // line; it is logged once per version of the file.
    bool Readable = false;
    // Line 17 (index 16) as an integer; INT32_MIN when no number.
    int32_t Turn = INT32_MIN;
};

class TGameFileCache {
public:
    // The facts of the file as it is now; a missing file gives facts with
    // Exists false. The reference holds until the next call.
    const TGameFileFacts& Facts(const std::string& path);
    // The order file of the saved game at gamePath.
    const TOrderFileFacts& OrderFacts(const std::string& gamePath);
    // Whether the saved game's orders for its current turn are written: its
    // order file reads and holds the header's current turn.
    bool OrdersWritten(const std::string& gamePath);
    // The order file's path of a game file: the extension becomes "ord".
    static std::string OrderFileOf(const std::string& gamePath);

    // Moves whenever an entry is read anew or dropped: a list built from
    // the cache is stale once it differs from the value seen at the build.
    uint64_t Generation() const { return generation_; }
    // Files read by the cache since it was made (tests, benchmark).
    int64_t Reads() const { return reads_; }
    void Clear();

private:
    // A file's size and modification time when it was read; -1 for a
    // missing file.
    struct TStamp {
        int64_t Size = -2, TimeNs = -2;
        bool operator==(const TStamp&) const = default;
    };
    template <class T>
    struct TEntry {
        TStamp Stamp;
        T Facts;
    };
    // The one home of invalidation: the stamp of the file now against the
    // one kept. True when the entry must be read again (and the stamp is
    // taken over).
    bool refresh(TStamp& kept, const std::string& path);
    void readGame(const std::string& path, int64_t size, TGameFileFacts& facts);
    void readOrders(const std::string& path, TOrderFileFacts& facts);

    std::unordered_map<std::string, TEntry<TGameFileFacts>> games_;
    std::unordered_map<std::string, TEntry<TOrderFileFacts>> orders_;
    // Kept from read to read, so a listing of many files reuses its room.
    std::string bytes_;
    uint64_t generation_ = 0;
    int64_t reads_ = 0;
};

// The process-wide cache (reset with every other global).
TGameFileCache& GameFileCache();
