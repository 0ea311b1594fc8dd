#include "game/UGameFileCache.h"

#include "foundation/OrbProcUtils.h"
#include "foundation/UOrbZip.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/StringList.h"
#include "platform/Text.h"

namespace {

// A game file needs more than this many bytes to be a game at all.
constexpr int64_t gfcMinGameBytes = 99;
// An order file's turn stands on its 17th line.
constexpr int gfcOrderTurnLine = 16;
// The room kept for the next file's bytes: a listing of scenarios reuses
// it, one very large saved game does not hold its size for good.
constexpr size_t gfcKeptRoom = size_t{8} << 20;

}  // namespace

bool TGameFileCache::refresh(TStamp& kept, const std::string& path) {
    TStamp now;
    plat::fileSizeAndTime(path, now.Size, now.TimeNs);
    if (now == kept) return false;
    kept = now;
    ++generation_;
    return true;
}

const TGameFileFacts& TGameFileCache::Facts(const std::string& path) {
    TEntry<TGameFileFacts>& entry = games_[path];
    if (refresh(entry.Stamp, path)) {
        entry.Facts = TGameFileFacts{};
        if (entry.Stamp.Size >= 0) readGame(path, entry.Stamp.Size, entry.Facts);
    }
    return entry.Facts;
}

void TGameFileCache::readGame(const std::string& path, int64_t size, TGameFileFacts& facts) {
    ++reads_;
    facts.Exists = true;
    // The bytes go into a room kept from file to file; only the header and
    // the faction blocks' first lines are made lines of.
    facts.Zipped = LoadTextFromArchive(path, bytes_);
    TGameSim::TGameTextPeek peek;
    TGameSim::PeekGameText(bytes_, peek);
    facts.Valid = size > gfcMinGameBytes && peek.Valid;
    facts.AI = peek.AI;
    facts.HasHeader = TGameSim::ReadScenInfos(peek.Head, facts.Infos);
    facts.Infos.FileName = path;
    // The scenario probes judge a plain file only.
    if (!facts.Zipped && peek.Head.Count() >= 10) {
        facts.Tutorial = TGameSim::IsTutorialText(peek.Head);
        facts.Long = TGameSim::IsLongText(peek.Head);
        facts.Short = TGameSim::IsShortText(peek.Head);
    }
    if (bytes_.capacity() > gfcKeptRoom) std::string().swap(bytes_);
}

std::string TGameFileCache::OrderFileOf(const std::string& gamePath) {
    return RemoveExtension(gamePath) + ".ord";
}

const TOrderFileFacts& TGameFileCache::OrderFacts(const std::string& gamePath) {
    const std::string path = OrderFileOf(gamePath);
    TEntry<TOrderFileFacts>& entry = orders_[path];
    if (refresh(entry.Stamp, path)) {
        entry.Facts = TOrderFileFacts{};
        if (entry.Stamp.Size >= 0) readOrders(path, entry.Facts);
    }
    return entry.Facts;
}

void TGameFileCache::readOrders(const std::string& path, TOrderFileFacts& facts) {
    plat::TStringList text;
    ++reads_;
    facts.Exists = true;
    // An archive is read through a private temporary file: nothing is
    // unpacked beside the game.
    LoadFromArchive(path, text);
    if (text.Count() <= gfcOrderTurnLine) {
        // A player's orders are never deleted here: the file may be half
        // copied, or meant for another version of the game.
        AddToLog({"TGameSim.ExportFilesList", "Order file unreadable or too short, kept:", path,
                  text.Count()},
                 lsError, loNone, MainChannel);
        return;
    }
    facts.Readable = true;
    facts.Turn = StrToIntSafe(plat::trim(text[gfcOrderTurnLine]), true, INT32_MIN);
}

bool TGameFileCache::OrdersWritten(const std::string& gamePath) {
    const TOrderFileFacts& orders = OrderFacts(gamePath);
    if (!orders.Readable) return false;
    const int32_t turn = orders.Turn;
    const TGameFileFacts& game = Facts(gamePath);
    return game.HasHeader && turn == game.Infos.CurrentTurn;
}

void TGameFileCache::Clear() {
    games_.clear();
    orders_.clear();
    ++generation_;
}

TGameFileCache& GameFileCache() {
    return plat::Global<TGameFileCache>();
}
