#include "foundation/UGlobProcGame.h"

#include <cstdlib>
#include <ctime>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "platform/Files.h"

namespace {

inline bool contains(const std::string& text, const char* tag) {
    return text.find(tag) != std::string::npos;
}

inline int compareInts(int32_t a, int32_t b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The fields CountFields counts, each as ExtractField with runs merged
// would give it: the non-empty fields in order, then empty ones.
std::vector<std::string> countedFields(const std::string& text, char separator) {
    std::vector<std::string> out = SplitFieldsMerged(text, separator);
    out.resize(static_cast<size_t>(CountFields(text, separator)));
    return out;
}

std::string withoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && plat::isSeparator(path.back())) path.pop_back();
    return path;
}

std::string envFolder(const char* variable, const char* fallbackUnderHome) {
    if (const char* v = std::getenv(variable); v && v[0] == '/') return withoutTrailingSeparator(v);
    const char* home = std::getenv("HOME");
    if (!home || !*home) return std::string();
    return withoutTrailingSeparator(std::string(home) + fallbackUnderHome);
}

}  // namespace

// ---- Draw commands

bool IsSlaveCommand(const std::string& text) {
    return !text.empty() && text[0] == '&';
}
bool IsTextCommand(const std::string& text) {
    return contains(text, "&Text&");
}
bool IsTextureCommand(const std::string& text) {
    return contains(text, "&Texture&");
}
bool IsRectangleCommand(const std::string& text) {
    return contains(text, "&Rectangle&");
}
bool IsSlavesBatchCommand(const std::string& text) {
    return contains(text, "&SlavesBatch&");
}
bool IsCooListCommand(const std::string& text) {
    return contains(text, "&CooList&");
}
bool IsSegmentListCommand(const std::string& text) {
    return contains(text, "&SegmentList&");
}
bool IsMapViewCommand(const std::string& text) {
    return contains(text, "&CmdMapView&");
}

std::string MapViewCommand(int32_t a, int32_t b, int32_t c, int32_t d) {
    return "&CmdMapView&|" + std::to_string(a) + "|" + std::to_string(b) + "|" + std::to_string(c) +
           "|" + std::to_string(d);
}

void ParseMapViewCommand(const std::string& text, int32_t& a, int32_t& b, int32_t& c, int32_t& d) {
    a = ExtractFieldInt(text, 2, '|', true, 0);
    b = ExtractFieldInt(text, 3, '|', true, 0);
    c = ExtractFieldInt(text, 4, '|', true, 0);
    d = ExtractFieldInt(text, 5, '|', true, 0);
}

// ---- Comparers

int CompareIntObjFirstAsc(const TIntObject& a, const TIntObject& b) {
    int r = compareInts(a.First, b.First);
    return r ? r : compareInts(a.Second, b.Second);
}
int CompareIntObjFirstDesc(const TIntObject& a, const TIntObject& b) {
    return CompareIntObjFirstAsc(b, a);
}
int CompareIntObjSecondAsc(const TIntObject& a, const TIntObject& b) {
    int r = compareInts(a.Second, b.Second);
    return r ? r : compareInts(a.First, b.First);
}
int CompareIntObjSecondDesc(const TIntObject& a, const TIntObject& b) {
    return CompareIntObjSecondAsc(b, a);
}
int CompareUIDs(const TUIDObject& a, const TUIDObject& b) {
    return compareInts(a.UID, b.UID);
}

// ---- Other operations

std::string JoinValues(const TLogValues& values) {
    std::string out;
    for (const TLogValue& v : values) out += " " + v.text;
    return out;
}

void PointsOfCooList(const TListCoo& coordinates, int32_t dx, int32_t dy, int32_t centreX,
                     int32_t centreY, int32_t shrink, int32_t scale, std::vector<TPoint>& points) {
    points.clear();
    points.reserve(static_cast<size_t>(coordinates.Count()));
    for (int i = 0; i < coordinates.Count(); ++i) {
        const TCoo* c = coordinates.Get(i);
        int32_t px = dx + c->X, py = dy + c->Y;
        if (scale != 100) {
            px = px * scale / 100;
            py = py * scale / 100;
        }
        if (shrink != 0) {
            if (c->X < centreX)
                px += shrink;
            else if (c->X > centreX)
                px -= shrink;
            if (c->Y < centreY)
                py += shrink;
            else if (c->Y > centreY)
                py -= shrink;
        }
        points.push_back(TPoint{px, py});
    }
}

int32_t DiminishingCount(int32_t amount, int32_t step) {
    if (amount <= 0 || step <= 0) return 0;
    // Tier by tier rather than item by item: a huge amount stays quick.
    int64_t left = amount, count = 0;
    for (int64_t cost = 1;; ++cost) {
        int64_t tier = cost * step;
        if (left >= tier) {
            left -= tier;
            count += step;
        } else {
            count += left / cost;
            break;
        }
    }
    return static_cast<int32_t>(count);
}

int32_t FirstFreeNumber(const TIntList& list) {
    const int32_t n = list.Count();
    std::vector<bool> present(static_cast<size_t>(n) + 1, false);
    for (int32_t v : list)
        if (v >= 1 && v <= n) present[static_cast<size_t>(v)] = true;
    for (int32_t i = 1; i <= n; ++i)
        if (!present[static_cast<size_t>(i)]) return i;
    return n + 1;
}

int32_t ReducePercentGap(int32_t percent, int32_t factor) {
    return 100 - factor * (100 - percent) / 100;
}

void InterpolateOnSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t step,
                          int32_t steps, int32_t& x, int32_t& y) {
    if (steps == 0) {
        x = x1;
        y = y1;
        return;
    }
    auto along = [&](int32_t from, int32_t to) {
        int32_t product = (to - from) * step;  // 32 bits, as the callers' data expect
        return RoundHalfEven(static_cast<double>(product) / steps + from);
    };
    if (x1 == x2) {
        x = x1;
        y = y1 == y2 ? y1 : along(y1, y2);
    } else if (y1 == y2) {
        // Measured along y this divides zero by zero; along x it is a point
        // of the segment, as the animation wants.
        y = y1;
        x = along(x1, x2);
    } else {
        y = along(y1, y2);
        double slope = static_cast<double>(y2 - y1) / static_cast<double>(x2 - x1);
        x = RoundHalfEven(static_cast<double>(y - y1) / slope + x1);
    }
}

void GrowStrArray(TStrArray& array, int32_t n) {
    if (n > 0) array.resize(array.size() + static_cast<size_t>(n));
}

void AppendToStrArray(TStrArray& array, const std::string& text) {
    array.push_back(text);
}

namespace UGlobProc {
void WriteLast(TStrArray& array, const std::string& text, bool append) {
    if (array.empty()) {
        AddToLog({"UGlobProc.WriteLast", "Not enough memory allocated while trying to write", text},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    if (append)
        array.back() += text;
    else
        array.back() = text;
}
}  // namespace UGlobProc

void TextToByteSet(const std::string& text, TByteSet& set) {
    for (const std::string& f : countedFields(text, '|')) {
        int32_t v = ExtractFieldInt(f, 1, '|', true, -1);
        if (v >= 0 && v <= 255) set.set(static_cast<size_t>(v));
    }
}

bool TextToIntList(const std::string& text, TIntList& list, int32_t defaultValue, char separator) {
    bool all = true;
    for (const std::string& f : countedFields(text, separator)) {
        int32_t v;
        if (!StrToIntChecked(f, v, defaultValue)) all = false;
        list.Add(v);
    }
    return all;
}

std::string GetSpecialFolderPath(int32_t folderId) {
    switch (folderId) {
        case CSIDL_PERSONAL:
            return withoutTrailingSeparator(plat::documentsFolder());
        case CSIDL_APPDATA:
            return envFolder("XDG_CONFIG_HOME", "/.config");
        case CSIDL_LOCAL_APPDATA:
            return envFolder("XDG_DATA_HOME", "/.local/share");
        case CSIDL_PROFILE: {
            const char* home = std::getenv("HOME");
            return home ? withoutTrailingSeparator(home) : std::string();
        }
        default:
            return std::string();
    }
}

std::string FileDateText(const std::string& path) {
    int64_t ns = plat::fileTimeNs(path);
    if (ns < 0) return std::string();
    std::time_t t = static_cast<std::time_t>(ns / 1000000000);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return std::string();
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
    return buf;
}

bool RunningUnderDebugger() {
    std::string status;
    if (!plat::readFile("/proc/self/status", status)) return false;
    size_t p = status.find("TracerPid:");
    if (p == std::string::npos) return false;
    return ExtractFirstNumber(status.substr(p + 10, 16)) > 0;
}
