// Weighted random bags.
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "settings/USettings.h"

namespace {

// Turns weights into whole numbers of copies and draws at random in proportion to them. The slot
// variant keeps one count per slot plus a running total, while the two bags hand their copies to a
// run container, one for integers and one for object pointers. Weights that round to zero or less
// give no copies, and the caps bound what a single call can add. The integer bag also writes its
// contents to a dump file after a change, when one is named.
constexpr int32_t NormalCap = 256;
constexpr int32_t HighCapInts = 2560;
constexpr int32_t HighCapRefs = 4096;

void logTooManyCopies(const char* where) {
    AddToLog({where, "The bag is full, copies not added"}, lsError, loNone, MainChannel);
}

}  // namespace

namespace {

// The copies a weight gives in a bag.
int32_t copiesOf(double weight, bool highCap) {
    // A weight of 300 gives 256 copies normally and 300 with highCap; -2 gives 0.
    const int32_t n = RoundHalfEven(weight);
    return n <= 0 ? 0 : std::min(n, highCap ? HighCapInts : NormalCap);
}

}  // namespace

int32_t TRandomSlots::Add(double weight, bool highCap) {
    counts_.push_back(0);
    Set(static_cast<int32_t>(counts_.size()) - 1, weight, highCap);
    // The slot exists even when its weight gave no copies, so indexes keep matching the order of
    // the calls.
    return static_cast<int32_t>(counts_.size()) - 1;
}

void TRandomSlots::Set(int32_t slot, double weight, bool highCap) {
    if (slot < 0 || slot >= static_cast<int32_t>(counts_.size())) return;
    int32_t& count = counts_[static_cast<size_t>(slot)];
    const int32_t n = copiesOf(weight, highCap);
    // The old count leaves the total first, so a new weight competes only with the other slots. If
    // it doesn't fit, the slot stays at zero.
    total_ -= count;
    count = 0;
    if (total_ + n > INT32_MAX) {
        logTooManyCopies("TRandomSlots.Set");
        return;
    }
    count = n;
    total_ += n;
}

int32_t TRandomSlots::Draw() const {
    if (total_ <= 0) return -1;
    int64_t r = RandomInt(static_cast<int32_t>(total_));
    for (size_t i = 0; i < counts_.size(); ++i) {
        // With counts 2, 0, 3 and r = 3, slot 0 leaves r = 1, slot 1 can't match, and slot 2 is
        // returned.
        if (r < counts_[i]) return static_cast<int32_t>(i);
        r -= counts_[i];
    }
    return -1;
}

void TRandomBag::Add(int32_t value, double weight, bool highCap) {
    const int32_t n = copiesOf(weight, highCap);
    if (n == 0) return;
    if (!runs_.Append(value, n)) logTooManyCopies("TRandomBag.Add");
    dump();
}

int32_t TRandomBag::Draw(bool remove, bool all) {
    if (runs_.Count() == 0) return NoValue;
    // Picking by position among all copies makes a value with more copies likelier.
    int32_t value = runs_.At(RandomInt(runs_.Count()));
    if (remove) Remove(value, all);
    return value;
}

void TRandomBag::Remove(int32_t value, bool all) {
    runs_.Remove(value, all);
    dump();
}

void TRandomBag::ToStrings(plat::TStringList& list) const {
    list.Clear();
    runs_.ForEach([&](int32_t v) { list.Add(std::to_string(v)); });
}

std::vector<int32_t> TRandomBag::Entries() const {
    std::vector<int32_t> out;
    out.reserve(static_cast<size_t>(runs_.Count()));
    runs_.ForEach([&](int32_t v) { out.push_back(v); });
    return out;
}

void TRandomBag::dump() const {
    // An empty file name turns dumping off; otherwise the whole bag is rewritten each time.
    if (DumpFile.empty()) return;
    plat::TStringList list;
    ToStrings(list);
    if (!list.SaveToFile(DumpFile))
        AddToLog({"TRandomBag.Dump", "Unable to write", DumpFile}, lsWarning, loNone, MainChannel);
}

void TRandomPntBag::Add(void* object, double weight, bool highCap) {
    int32_t n = RoundHalfEven(weight);
    if (n <= 0) return;
    if (!highCap) {
        // The message depends on FullDebug, but the cap below applies regardless.
        if (n > NormalCap && Settings().FullDebug)
            AddToLog({"TRandomPntBag.Add: Too much occurences:", n, "max allowed:", NormalCap},
                     lsError, loNone, MainChannel);
        n = std::min(n, NormalCap);
    } else {
        n = std::min(n, HighCapRefs);
    }
    if (!runs_.Append(object, n)) logTooManyCopies("TRandomPntBag.Add");
}

void* TRandomPntBag::Draw(bool remove, bool all) {
    if (runs_.Count() == 0) return nullptr;
    void* object = runs_.At(RandomInt(runs_.Count()));
    if (remove) runs_.Remove(object, all);
    // Only the bag's entries are removed; the object itself isn't deleted here.
    return object;
}

std::vector<void*> TRandomPntBag::Entries() const {
    std::vector<void*> out;
    out.reserve(static_cast<size_t>(runs_.Count()));
    runs_.ForEach([&](void* v) { out.push_back(v); });
    return out;
}
