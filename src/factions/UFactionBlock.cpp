// The faction block: "{Faction}", 60 integers, 85 texts, the groups, the
// region records and the events of the faction, "{/Faction}". The same
// block alone in a file is the faction's order file.
#include <algorithm>
#include <climits>
#include <cstring>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UStackCohesion.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "platform/TextWriter.h"
#include "settings/USettings.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

constexpr const char* StartTag = "{Faction}";
constexpr const char* EndTag = "{/Faction}";

// A text holding "{" or a line break would end the texts of the block (or
// split its line): such a text is written behind this marker with "%",
// "{", CR and LF as "%25", "%7B", "%0D", "%0A". Any other text is written
// byte for byte, and a text that begins with the marker is escaped too so
// that reading stays unambiguous.
constexpr std::string_view EscMarker = "%ESC%";

bool needsEscape(const std::string& t) {
    return t.find_first_of("{\r\n") != std::string::npos || t.rfind(EscMarker, 0) == 0;
}

std::string escapeText(const std::string& t) {
    if (!needsEscape(t)) return t;
    std::string out(EscMarker);
    for (char c : t) {
        switch (c) {
            case '%':
                out += "%25";
                break;
            case '{':
                out += "%7B";
                break;
            case '\r':
                out += "%0D";
                break;
            case '\n':
                out += "%0A";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string unescapeText(const std::string& line) {
    std::string out;
    for (size_t i = EscMarker.size(); i < line.size(); ++i) {
        if (line[i] == '%' && i + 2 < line.size()) {
            const std::string code = line.substr(i + 1, 2);
            const char c = code == "25"   ? '%'
                           : code == "7B" ? '{'
                           : code == "0D" ? '\r'
                           : code == "0A" ? '\n'
                                          : 0;
            if (c) {
                out += c;
                i += 2;
                continue;
            }
        }
        out += line[i];
    }
    return out;
}

bool wholeInt(std::string_view text, int32_t& value) {
    return StrToIntChecked(plat::trimView(text), value, 0);
}

int32_t peekLine(const plat::TStringList& block, int line) {
    int32_t v = 0;
    if (line >= block.Count() || !wholeInt(block[line], v)) return INT_MIN;
    return v;
}

// A line without the blanks the writer put in front of a faction's lines:
// two in a game text, none in an order file.
std::string_view unindented(std::string_view l, size_t indent) {
    for (size_t k = 0; k < indent; ++k)
        if (k >= l.size() || l[k] != ' ') return l;
    return l.substr(indent);
}

// A nested block at the faction's indentation: from the start tag to its
// own end tag, as views of the faction's lines, or (over a game text's
// bytes) as the bytes of its lines, split only when the block is read.
struct TNested {
    std::string_view Tag;
    plat::TLineSpan Lines;
    std::string_view Bytes;
    // The blanks in front of the faction's own lines in Bytes.
    size_t Indent = 0;
    // The block's lines; over bytes split into `scratch` without the
    // blanks of the faction's indentation, as the faction's own lines.
    plat::TLineSpan Views(std::vector<std::string_view>& scratch) const {
        if (Bytes.empty()) return Lines;
        scratch.clear();
        size_t pos = 0;
        std::string_view line;
        while (plat::nextLineView(Bytes, pos, line)) scratch.push_back(unindented(line, Indent));
        return scratch;
    }
    // A copy for the readers that take a list: the two blanks of the
    // indentation taken off.
    plat::TStringList List() const {
        std::vector<std::string_view> scratch;
        const plat::TLineSpan lines = Views(scratch);
        plat::TStringList out;
        out.Lines().reserve(lines.size());
        for (std::string_view l : lines)
            out.Lines().emplace_back(
                l.size() >= 2 && l[0] == ' ' && l[1] == ' ' ? l.substr(2) : plat::trimView(l));
        return out;
    }
};

constexpr const char* const NestedTags[] = {"Group", "Region", "Event"};

std::vector<TNested> nestedBlocks(plat::TLineSpan source, int from, int to) {
    std::vector<TNested> out;
    for (int i = from; i < to; ++i) {
        const std::string_view line = plat::trimRightView(source[static_cast<size_t>(i)]);
        // "  {Tag}": the faction's own nesting, nothing deeper.
        if (line.size() < 5 || line.substr(0, 3) != "  {") continue;
        const std::string_view name = line.substr(3, line.size() - 4);
        if (line.back() != '}') continue;
        for (const char* tag : NestedTags) {
            if (name != tag) continue;
            const std::string close = std::string("  {/") + tag + "}";
            int j = i;
            while (j < to && plat::trimRightView(source[static_cast<size_t>(j)]) != close) ++j;
            if (j < to)
                out.push_back(
                    {tag,
                     source.subspan(static_cast<size_t>(i), static_cast<size_t>(j - i + 1)),
                     {}});
            else
                AddToLog({"TFaction.UnSerialize", "Nested block without its end tag:", tag},
                         lsError, loPadFirst, MainChannel);
            i = j;
            break;
        }
    }
    return out;
}

// The same over the bytes of a faction's lines (each line `indent` blanks
// further in: two in a game text, none in an order file), from byte `from`
// (a line's start) to byte `to` (the start of the block's last line). Only
// the lines holding "{" are looked at, so the groups' number lines are
// passed over at the speed of a byte search.
std::vector<TNested> nestedBlocksInBytes(std::string_view bytes, size_t from, size_t to,
                                         size_t indent) {
    std::vector<TNested> out;
    // A "{" that starts a tag line at the faction's nesting: two blanks
    // past the faction's indentation from the line's start. The tag line's
    // text, right-trimmed, when so.
    const size_t in = indent + 2;
    auto tagAt = [&](size_t b) -> std::string_view {
        if (b < from + in) return {};
        for (size_t k = b - in; k < b; ++k)
            if (bytes[k] != ' ') return {};
        if (b - in != from && bytes[b - in - 1] != '\n' && bytes[b - in - 1] != '\r') return {};
        size_t e = b;
        while (e < bytes.size() && bytes[e] != '\n' && bytes[e] != '\r') ++e;
        return plat::trimRightView(bytes.substr(b, e - b));
    };
    auto nextBrace = [&](size_t at) -> size_t {
        if (at >= to) return std::string_view::npos;
        const void* p = std::memchr(bytes.data() + at, '{', to - at);
        return p ? static_cast<size_t>(static_cast<const char*>(p) - bytes.data())
                 : std::string_view::npos;
    };
    // The byte after the line holding byte b.
    auto lineEnd = [&](size_t b) {
        while (b < bytes.size() && bytes[b] != '\n' && bytes[b] != '\r') ++b;
        return b;
    };
    for (size_t b = nextBrace(from); b != std::string_view::npos; b = nextBrace(b + 1)) {
        const std::string_view t = tagAt(b);
        if (t.size() < 3 || t.back() != '}') continue;
        const std::string_view name = t.substr(1, t.size() - 2);
        for (const char* tag : NestedTags) {
            if (name != tag) continue;
            const std::string close = std::string("{/") + tag + "}";
            size_t c = nextBrace(lineEnd(b));
            while (c != std::string_view::npos && tagAt(c) != close) c = nextBrace(c + 1);
            if (c == std::string_view::npos) {
                AddToLog({"TFaction.UnSerialize", "Nested block without its end tag:", tag},
                         lsError, loPadFirst, MainChannel);
                return out;
            }
            const size_t start = b - in;
            const size_t end = lineEnd(c);
            out.push_back({tag, {}, bytes.substr(start, end - start), indent});
            b = end;
            break;
        }
    }
    return out;
}

}  // namespace

// A faction block's lines as its reader takes them. Over a list or a span
// every line is in Head. Over a game text's bytes Head holds the lines up
// to the nested blocks and Last the closing line; the nested blocks are
// found in the bytes and each is split only when it is read.
struct TFactionBlockLines {
    plat::TLineSpan Head;
    std::string_view Last;
    // The lines, or over bytes a bound past the head.
    int Count = 0;
    std::string_view Bytes;
    // Over bytes: the first byte of each line of Head, and of Last.
    std::vector<size_t> HeadStarts;
    size_t LastFrom = 0;
    // Over bytes: the blanks in front of the faction's own lines.
    size_t Indent = 2;
};

namespace {

// The diplomatic objects of a list text: each "#DO#" ... "#DO#" record.
std::vector<std::string> diploRecords(const std::string& text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (true) {
        const size_t a = text.find("#DO#", pos);
        if (a == std::string::npos) break;
        const size_t b = text.find("#DO#", a + 4);
        if (b == std::string::npos) break;
        out.push_back(text.substr(a, b + 4 - a));
        pos = b + 4;
    }
    return out;
}

int32_t diploField(const std::string& record, int n) {
    const std::string inner = record.substr(4, record.size() - 8);
    return StrToIntSafe(ExtractField(inner, n, '|', false), true, INT_MIN);
}

// Sender, receiver, start turn, option: what names one request.
bool sameRequest(const std::string& a, const std::string& b) {
    for (int n : {1, 2, 3, 5})
        if (diploField(a, n) != diploField(b, n)) return false;
    return true;
}

// The record with its state field (6) and, when given, its offered
// margin (8) replaced.
std::string withAnswer(const std::string& record, int32_t state, int32_t margin) {
    std::string inner = record.substr(4, record.size() - 8);
    std::vector<std::string_view> f = SplitFieldsEach(inner, '|');
    std::string out = "#DO#";
    for (size_t i = 0; i < f.size(); ++i) {
        if (i + 1 == f.size() && f[i].empty()) break;
        if (i == 5)
            out += std::to_string(state);
        else if (i == 7 && margin != INT_MIN)
            out += std::to_string(margin);
        else
            out += std::string(f[i]);
        out += '|';
    }
    return out + "#DO#";
}

}  // namespace

int32_t TFaction::PeekUID(const plat::TStringList& block) {
    return peekLine(block, 1);
}

int32_t TFaction::PeekAILevel(const plat::TStringList& block) {
    return peekLine(block, 6);
}

std::string TFaction::PeekText(const plat::TStringList& block, int32_t n) {
    const int32_t line = 1 + FactionIntCount + n;
    if (n < 0 || n >= FactionTextCount || line >= block.Count()) return std::string();
    const std::string t = plat::trim(block[line]);
    if (t.rfind(EscMarker, 0) == 0) return unescapeText(t);
    return t == "NULL" ? std::string() : t;
}

TDoubleList TFaction::SeaZones(const std::string& text, std::vector<int32_t>& dropped) {
    TDoubleList zones, sea;
    zones.UnSerialize(text, false);
    const TRegionDefs& map = RegionDefs();
    for (int32_t i = 0; i < zones.Count(); ++i) {
        const int32_t region = zones.Keys.Items(i);
        if (region >= 0 && region < map.Count() && map.At(region) && map.GetTerrainDef(region) &&
            !map.IsLand(region))
            sea.Add(region, zones.Values.Items(i));
        else
            dropped.push_back(region);
    }
    return sea;
}

const std::vector<int32_t>& TFaction::OrderMergeTexts() {
    static const std::vector<int32_t> texts = {19, 34, 35, 31, 53, 55, 65, 78, 68, 40, 75, 76};
    return texts;
}

// ---------------------------------------------------------------------------
// The list texts

void TFaction::refreshListTexts() {
    WriteDiploLists();
    // The guide is written whole every time, its defaults too: a faction
    // whose text was "NULL" gets its ten sections.
    texts_[ftAIGuide] = AIGuide.Serialize();
    std::string repl;
    for (const TReplacementRecord& r : Replacements) {
        if (std::all_of(r.Values.begin(), r.Values.end(), [](int32_t v) { return v == 0; }))
            continue;
        repl += r.Name + "|";
        for (int32_t v : r.Values) repl += std::to_string(v) + "|";
    }
    texts_[ftReplacements] = repl;
    texts_[ftForcePool] = ForcePool.Serialize();
    // A read sorts the objectives (largest value first, then largest
    // region); written in that order, a list a script added to out of order
    // reads back as it was written.
    TDoubleList objectives = Objectives;
    objectives.Sort(true, true);
    texts_[ftObjectives] = objectives.Serialize();
    texts_[ftCapitals] = Capitals.Serialize();
    texts_[ftStrucCustNames] = mdlStrucCustName.Serialize(false);
    texts_[ftStrucPool] = StrucPool.Serialize();
    texts_[ftObsoleteStrucGens] = ObsoleteStrucGens;
    texts_[14] = NavalPoolRegions.Serialize();
    texts_[15] = BlockadeRegions.Serialize();
    texts_[16] = HarborBlockadedAdj.Serialize();
    texts_[17] = HarborNoBlockAdj.Serialize();
    texts_[62] = SOIValues.Serialize();
    texts_[53] = MarketReleasePercs.Serialize();
    texts_[78] = ConversionPercs.Serialize();
    texts_[44] = IntrinsicProdCoeffs.Serialize();
    texts_[66] = ResDiscoveryPercs.Serialize();
    texts_[ftTaxRates] = TaxRates.Serialize();
    texts_[ftResourceStock] = ResourceStock.Serialize();
    texts_[ftProduction] = Production.Serialize();
    texts_[ftSellProposals] = SellProposals.Serialize();
    texts_[ftBuyRequests] = BuyRequests.Serialize();
    texts_[ftProductionRecord] = ProductionRecord.Serialize();
    texts_[ftAttributes] = Attributes.Serialize();
    texts_[ftHistory] = History.Serialize();
    texts_[ftResearch] = Research.Serialize();
    texts_[ftNationalRegions] = FixedNationalRegions.ToText();
    texts_[50] = FixedClaimedRegions.ToText();
    texts_[77] = DeJureRegions.ToText();
    texts_[ftRulers] = Rulers.Serialize();
    texts_[ftFacModifiers] = FacModifiers.ToText();
    texts_[ftFAOverrides] = FAOverrides.ToText();
    texts_[ftDeadLeaders] = DeadLeaders.Serialize();
    texts_[ftPrisoners] = Prisoners.Serialize();
    texts_[ftActorList] = ActorList.Serialize(false);
    texts_[ftActorPool] = ActorPool.Serialize(false);
    texts_[ftAdvRevolts] = AdvRevolts.Serialize();
    writeRgnDecisionTexts();
    texts_[ftPowerValues] = std::to_string(PowerValues[0]) + "|" + std::to_string(PowerValues[1]) +
                            "|" + std::to_string(PowerValues[2]) + "|" +
                            std::to_string(PowerValues[3]);
}

void TFaction::readListTexts() {
    const TFactions* factions = Owner;
    auto has = [&](int32_t t) { return !plat::trim(texts_[static_cast<size_t>(t)]).empty(); };
    auto text = [&](int32_t t) -> const std::string& { return texts_[static_cast<size_t>(t)]; };
    if (has(6)) {
        Objectives.UnSerialize(text(6), false);
        Objectives.Sort(true, true);
    }
    if (has(ftCapitals)) Capitals.UnSerialize(text(ftCapitals), false);
    if (has(ftStrucCustNames)) mdlStrucCustName.UnSerialize(text(ftStrucCustNames), false);
    if (has(ftStrucPool)) StrucPool.UnSerialize(text(ftStrucPool), false);
    if (has(ftObsoleteStrucGens)) ObsoleteStrucGens = text(ftObsoleteStrucGens);
    if (has(14)) NavalPoolRegions.UnSerialize(text(14), false);
    if (has(15)) BlockadeRegions.UnSerialize(text(15), false);
    if (has(16)) HarborBlockadedAdj.UnSerialize(text(16), false);
    if (has(17)) HarborNoBlockAdj.UnSerialize(text(17), false);
    if (has(62)) SOIValues.UnSerialize(text(62), false);
    if (has(53)) MarketReleasePercs.UnSerialize(text(53), false);
    if (has(78)) ConversionPercs.UnSerialize(text(78), false);
    if (has(44)) IntrinsicProdCoeffs.UnSerialize(text(44), false);
    if (has(66)) ResDiscoveryPercs.UnSerialize(text(66), false);
    if (has(ftTaxRates)) TaxRates.UnSerialize(text(ftTaxRates), false);
    if (has(ftResourceStock)) ResourceStock.UnSerialize(text(ftResourceStock), false);
    if (has(ftProduction)) Production.UnSerialize(text(ftProduction), factions);
    if (has(ftSellProposals)) SellProposals.UnSerialize(text(ftSellProposals), factions);
    if (has(ftBuyRequests)) BuyRequests.UnSerialize(text(ftBuyRequests), factions);
    if (has(ftProductionRecord)) ProductionRecord.UnSerialize(text(ftProductionRecord), factions);
    if (has(ftNationalRegions)) FixedNationalRegions.FromText(text(ftNationalRegions));
    if (has(50)) FixedClaimedRegions.FromText(text(50));
    if (has(77)) DeJureRegions.FromText(text(77));
    if (has(ftRulers)) Rulers.UnSerialize(text(ftRulers));
    if (has(ftFacModifiers)) FacModifiers.FromText(text(ftFacModifiers));
    if (has(ftFAOverrides)) FAOverrides.FromText(text(ftFAOverrides));
    if (has(ftDeadLeaders)) {
        DeadLeaders.Clear();
        DeadLeaders.UnSerialize(text(ftDeadLeaders), false);
    }
    ReadForcePool();
    // Always given their text.
    Prisoners.Unserialize(text(ftPrisoners));
    ActorList.UnSerialize(text(ftActorList), false);
    ActorPool.UnSerialize(text(ftActorPool), false);
    Attributes.UnSerialize(text(ftAttributes));
    AdvRevolts.UnSerialize(text(ftAdvRevolts));
    readRgnDecisionTexts();
    History.UnSerialize(text(ftHistory));
    Research.UnSerialize(text(ftResearch));
    LoadPowerValues();
    ReadDiploLists();
    AIGuide.UnSerialize(text(ftAIGuide));
    ExploredDecoded = false;
}

void TFaction::LoadPowerValues() {
    const std::string& t = texts_[ftPowerValues];
    for (int i = 0; i < 4; ++i)
        PowerValues[static_cast<size_t>(i)] = ExtractFieldInt(t, i + 1, '|', false, 0);
    PowerValues[4] = PowerValues[1];
}

// A unit's power counts in the total and in its domain's column (land and
// air also in the land-and-air sum); gives the power counted.
int32_t TFaction::AddUnitPower(TUnit& u, TStackMaxCohesion& stack) {
    const int32_t p = RoundHalfEven(stack.UnitPower(u));
    u.SetSavedPower(p);
    return AddUnitPower(u, p);
}

int32_t TFaction::AddUnitPower(const TUnit& u, int32_t p) {
    switch (u.GetDomain()) {
        case 0:
            PowerValues[0] = SaturatingAdd(PowerValues[0], p);
            PowerValues[2] = SaturatingAdd(PowerValues[2], p);
            break;
        case 1:
            PowerValues[0] = SaturatingAdd(PowerValues[0], p);
            PowerValues[3] = SaturatingAdd(PowerValues[3], p);
            break;
        case 2:
            PowerValues[1] = SaturatingAdd(PowerValues[1], p);
            break;
        default:
            AddToLog({"TFaction.CalcPowerValues", "Domain not properly set for", u.UID, u.Name},
                     Settings().FullDebug ? 2 : 0, loPadFirst, MainChannel);
    }
    return p;
}

void TFactions::CalcPowerValues() {
    for (int32_t i = 0; i < Count(); ++i)
        if (TFaction* f = Get(i)) f->CalcPowerValues();
}

void TFactions::LoadPowerValues() {
    for (int32_t i = 0; i < Count(); ++i)
        if (TFaction* f = Get(i)) f->LoadPowerValues();
}

void TFaction::CalcPowerValues() {
    PowerValues.fill(0);
    for (const auto& g : groups_) {
        // The stack's facts are worked out once for all its units.
        TStackMaxCohesion stack(*g);
        for (int32_t i = 0; i < g->Count(); ++i) AddUnitPower(*g->Get(i), stack);
    }
    PowerValues[4] = PowerValues[1];
}

// ---------------------------------------------------------------------------
// Writing

namespace {
// Whether another faction's turn file shows the group: every group on a sea
// region of the world market, else those the viewer sees in the weather of
// the group's region.
bool groupSeenInTurnFile(TGroup& group, const TFaction& viewer, TGameTextShare* share) {
    const int32_t region = group.StartSubSpace;
    bool market = false;
    if (share) {
        std::vector<uint8_t>& markets = share->MarketRegions;
        if (markets.empty()) {
            const TRegionDefs& map = RegionDefs();
            markets.resize(static_cast<size_t>(map.Count()));
            for (int32_t r = 0; r < map.Count(); ++r)
                markets[static_cast<size_t>(r)] = map.At(r) && map.At(r)->IsMarket ? 1 : 0;
        }
        market = region >= 0 && region < static_cast<int32_t>(markets.size()) &&
                 markets[static_cast<size_t>(region)] != 0;
    } else {
        const TRegionDef* def = RegionDefs().At(region);
        market = def && def->IsMarket;
    }
    return market || group.IsSeenBy(&viewer, -1);
}
}  // namespace

bool TFaction::Serialize(plat::TStringList& target) {
    std::string text;
    plat::TTextWriter out(text);
    target.Clear();
    if (!SerializeTo(out)) return false;
    target.SetText(text);
    return true;
}

bool TFaction::SerializeTo(plat::TTextWriter& out, TGameTextShare* share) {
    int step = 0;
    const size_t mark = out.Written();
    const int indent = out.Indent();
    const bool ok = Guarded("TFaction.Serialize", step, false, [&] {
        step = 10;
        TGameSim* game = Game;
        const bool hosting = game && game->HostRunning;
        const int32_t current = game ? game->HostCurrentFactionUID : -1;
        step = 20;
        // The derived texts do not change while one turn's files are
        // written: refreshed once for all of them.
        if (!share || share->Prepared.insert(this).second) {
            // The turn of the game's files: a turn the console forced
            // stands in for it only once the host applies it.
            if (game) ints_[fiTurnWritten] = game->FilesTurn();
            texts_[ftName] = GetName();
            // Without a reload between turns the written turn is where the
            // history records the order of battle; otherwise the power
            // values are written as the last change of the forces left them.
            if (Settings().sysNFS) CalcPowerAndOOBHistory();
            refreshListTexts();
        }
        step = 30;
        // The password: the player's own, written into the player's faction
        // only. A turn file written for one faction carries no other
        // faction's password; the host file keeps every one.
        std::string password = texts_[ftPassword];
        if (game && game->PlayerFaction == this)
            texts_[ftPassword] = password = Settings().Password;
        const bool othersFile =
            hosting && !game->HostWritingHostFile && current > 0 && current != GetUID();
        if (othersFile) password.clear();
        step = 40;
        auto writeHead = [&](plat::TTextWriter& w) {
            w.Line(StartTag);
            w.Ints(ints_);
            for (int32_t i = 0; i < FactionTextCount; ++i) {
                const std::string& t = i == ftPassword ? password : texts_[static_cast<size_t>(i)];
                if (t.empty())
                    w.Line("NULL");
                else if (needsEscape(t))
                    w.Line(escapeText(t));
                else
                    w.Line(t);
            }
        };
        if (share && othersFile) {
            // Without its password the head reads the same in every other
            // faction's file of the turn.
            const std::string* text = share->Block(&texts_, [&](std::string& text) {
                plat::TTextWriter w(text, out.Indent());
                writeHead(w);
                return true;
            });
            out.Shared(*text);
        } else {
            writeHead(out);
        }
        step = 50;
        out.Nest();
        // A nested block that cannot be written fails the faction's block:
        // a group, region or event is never dropped from it in silence.
        auto nestedFailed = [&](const char* tag, int32_t uid) {
            AddToLog({"TFaction.Serialize", "Faction (UID, Name):", GetUID(), GetName(),
                      "The block could not be written:", tag, uid},
                     lsError, loPadFirst, MainChannel);
            return false;
        };
        // In another faction's turn file only the groups that faction sees.
        const TFaction* viewer =
            othersFile && Owner ? Owner->GetFactionByUID(current, false) : nullptr;
        // Without a share the blocks go through the writer itself (which
        // passes its buffer to its file as it fills); with one, each is
        // kept whole for the other files of the turn.
        for (const auto& g : groups_) {
            if (viewer && !groupSeenInTurnFile(*g, *viewer, share)) continue;
            if (!share) {
                g->SerializeTo(out);
                continue;
            }
            const std::string* text = share->Block(g.get(), [&](std::string& text) {
                plat::TTextWriter w(text, out.Indent());
                g->SerializeTo(w);
                return true;
            });
            if (!text) return nestedFailed("{Group}", g->UID);
            out.Shared(*text);
        }
        step = 60;
        auto writeRegions = [&](plat::TTextWriter& w) {
            for (int32_t i = 0; i < Regions.Count(); ++i) {
                TRegion* r = Regions.Get(i);
                if (r && !r->IsEmpty()) r->SerializeTo(w);
            }
        };
        if (share) {
            const std::string* text = share->Block(&Regions, [&](std::string& text) {
                plat::TTextWriter w(text, out.Indent());
                writeRegions(w);
                return true;
            });
            if (!text) return nestedFailed("{Region}", -1);
            out.Shared(*text);
        } else {
            writeRegions(out);
        }
        step = 70;
        const TFaction* observer =
            hosting && current > 0 && Owner ? Owner->GetFactionByUID(current, false) : nullptr;
        const bool allEvents = !hosting || game->HostWritingHostFile;
        for (int32_t i = 0; i < Events.Count(); ++i) {
            const TGameEvent* e = Events.Get(i);
            if (!allEvents && (!observer || e->FactionUID != observer->GetUID())) continue;
            plat::TStringList lines;
            if (!e->Serialize(lines)) return nestedFailed("{Event}", e->UID);
            out.Lines(lines);
        }
        out.Unnest();
        out.Line(EndTag);
        return true;
    });
    if (!ok) {
        // Streamed past the mark, the text is lost anyway: its writer
        // fails it whole.
        out.RollBack(mark);
        out.SetIndent(indent);
    }
    return ok;
}

// ---------------------------------------------------------------------------
// Reading

bool TFaction::UnSerialize(plat::TStringList& source) {
    const std::vector<std::string_view> views = plat::lineViewsOf(source);
    return UnSerializeLines(views);
}

bool TFaction::UnSerializeLines(plat::TLineSpan source) {
    // Blank lines after the block do not count.
    while (!source.empty() && plat::trimView(source.back()).empty())
        source = source.first(source.size() - 1);
    TFactionBlockLines lines;
    lines.Head = source;
    lines.Count = static_cast<int>(source.size());
    if (!source.empty()) lines.Last = source.back();
    return unSerializeBlock(lines);
}

bool TFaction::UnSerializeBytes(std::string_view bytes, int indent) {
    const size_t in = indent > 0 ? static_cast<size_t>(indent) : 0;
    // The lines up to the nested blocks: the tag, the integers, the texts
    // and one more (the texts end early at a line holding "{").
    constexpr size_t HeadLines = 1 + FactionIntCount + FactionTextCount + 1;
    std::vector<std::string_view> head;
    std::vector<size_t> starts;
    head.reserve(HeadLines);
    starts.reserve(HeadLines);
    size_t pos = 0;
    std::string_view line;
    while (head.size() < HeadLines) {
        const size_t start = pos;
        if (!plat::nextLineView(bytes, pos, line)) break;
        starts.push_back(start);
        head.push_back(unindented(line, in));
    }
    // The last line that is not blank, found from the end.
    size_t end = bytes.size();
    while (end > 0 && static_cast<unsigned char>(bytes[end - 1]) <= 32) --end;
    size_t lastFrom = end;
    while (lastFrom > 0 && bytes[lastFrom - 1] != '\n' && bytes[lastFrom - 1] != '\r') --lastFrom;
    if (head.size() < HeadLines || lastFrom < pos) {
        // A block no longer than its head: every line split.
        std::vector<std::string_view> all;
        pos = 0;
        while (plat::nextLineView(bytes, pos, line)) all.push_back(unindented(line, in));
        return UnSerializeLines(all);
    }
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    TFactionBlockLines lines;
    lines.Head = head;
    lines.Last = unindented(bytes.substr(lastFrom, end - lastFrom), in);
    // A bound past the head: the readers of the head stop before it.
    lines.Count = static_cast<int>(HeadLines) + 1;
    lines.Bytes = bytes;
    lines.HeadStarts = std::move(starts);
    lines.LastFrom = lastFrom;
    lines.Indent = in;
    return unSerializeBlock(lines);
}

bool TFaction::unSerializeBlock(const TFactionBlockLines& source) {
    int step = 0;
    Loading = true;
    // The stacks, units and elements read lie in the faction's pools in
    // the order the block lists them.
    TPoolScope pools(Pools());
    const bool ok = Guarded("TFaction.UnSerialize", step, false, [&] {
        auto fail = [&](TLogValues values, int severity) {
            TLogValues head = {"TFaction.UnSerialize", "Faction (UID, Name):", GetUID(), GetName()};
            head.insert(head.end(), values.begin(), values.end());
            AddToLog(head, severity, loPadFirst, MainChannel);
            return false;
        };
        step = 10;
        if (OrderFileMode) {
            SetUID(0);
            ints_[fiKind] = 0;
            SetDefUID(0);
        }
        const int count = source.Count;
        auto at = [&](int i) {
            return i == count - 1 ? source.Last : source.Head[static_cast<size_t>(i)];
        };
        if (count <= 1) return fail({"Too few entries", count}, 1);
        if (plat::trimView(at(0)) != StartTag)
            return fail({"Wrong start tag, found:", std::string(at(0)), "expected:", StartTag}, 1);
        if (plat::trimView(at(count - 1)) != EndTag)
            return fail({"Wrong end tag, found:", std::string(at(count - 1)), "expected:", EndTag},
                        1);
        step = 20;
        const int last = count - 1;
        int line = 1;
        for (int32_t k = 0; k < FactionIntCount && line < last; ++k, ++line) {
            int32_t v = 0;
            if (!wholeInt(at(line), v)) break;
            SetInt(k, v);
        }
        step = 30;
        for (int32_t s = 0; s < FactionTextCount && line < last; ++s, ++line) {
            const std::string t = plat::trim(at(line));
            if (t.rfind(EscMarker, 0) == 0) {
                texts_[static_cast<size_t>(s)] = unescapeText(t);
                continue;
            }
            if (t.find('{') != std::string::npos) {
                texts_[static_cast<size_t>(s)].clear();
                break;
            }
            texts_[static_cast<size_t>(s)] = t == "NULL" ? std::string() : t;
        }
        step = 40;
        // A game's factions are made before their forces, so a faction's
        // UID lies below the forces of the factions read before it: it is
        // registered without the order check.
        MakeGameUID(GetUID(), false);
        Events.FactionUID = GetUID();
        Attributes.SetKind(ints_[fiKind]);
        if (GetMaxEntrenchLevel() == 0) ints_[fiMaxEntrench] = Settings().cbtMaxEntrenchLevel;
        step = 50;
        Replacements.clear();
        const std::string repl = plat::trim(texts_[ftReplacements]);
        if (!repl.empty()) {
            const std::vector<std::string_view> f = SplitFieldsEach(repl, '|');
            size_t h = f.size();
            if (h > 0 && f.back().empty()) --h;
            if (h % 201 != 0) {
                AddToLog({"TFaction.UnSerialize: Unexpected number of records in the replacement "
                          "field:",
                          texts_[ftReplacements], "Remplacements ignored for faction", GetName()},
                         lsWarning, loPadFirst, MainChannel);
                texts_[ftReplacements].clear();
            } else {
                for (size_t r = 0; r < h / 201; ++r) {
                    TReplacementRecord rec;
                    rec.Name = std::string(f[r * 201]);
                    for (size_t i = 0; i < 200; ++i)
                        rec.Values[i] = StrToIntSafe(std::string(f[r * 201 + 1 + i]), true, 0);
                    Replacements.push_back(std::move(rec));
                }
            }
        }
        step = 60;
        readListTexts();
        RecalcFactionModifiers();
        step = 70;
        // Nested records: each one that fails to read is skipped on its own.
        std::vector<TNested> nested =
            source.Bytes.empty()
                ? nestedBlocks(source.Head, line, last)
                : nestedBlocksInBytes(source.Bytes, source.HeadStarts[static_cast<size_t>(line)],
                                      source.LastFrom, source.Indent);
        Regions.Clear();
        for (const TNested& n : nested) {
            if (n.Tag != "Region") continue;
            std::unique_ptr<TRegion> r = TRegion::CreateFromText(n.List(), &Regions);
            if (!r) continue;
            if (TRegion* old = Regions.Fetch(r->UID, false)) Regions.Remove(old);
            Regions.Add(r);
        }
        step = 80;
        InvalidateGHQTable();
        groups_.clear();
        groupUIDs_.clear();
        groupUIDsBuilt_ = false;
        ++groupsRemoved_;
        {
            // Each region the groups enter is updated once, after the last.
            TRegionCmns* table = (Owner && Owner->RegionCmns) ? Owner->RegionCmns
                                 : GameSim()                  ? GameSim()->RegionCmns.get()
                                                              : nullptr;
            struct Deferred {
                TRegionCmns* table;
                explicit Deferred(TRegionCmns* t) : table(t) {
                    if (table) table->DeferUpdates();
                }
                ~Deferred() {
                    if (table) table->FlushUpdates();
                }
            } deferred(table);
            // Over bytes each group is read in one pass over its bytes.
            for (const TNested& n : nested) {
                if (n.Tag != "Group") continue;
                std::unique_ptr<TGroup> g = n.Bytes.empty() ? TGroup::CreateFromLines(n.Lines)
                                                            : TGroup::CreateFromBytes(n.Bytes);
                if (!g) continue;
                TGroup* raw = AdoptGroup(std::move(g));
                if (raw) raw->BindUnits();
            }
        }
        for (int32_t i = GroupCount() - 1; i >= 0; --i) {
            TGroup* g = GetGroup(i);
            if (g->Count() == 0) KillGroup(g, true);
        }
        // The command table is built once for the groups as read; a group's
        // update rebuilds it only when the group's own GHQ standing changes,
        // rather than at every group's first update.
        EnsureGHQTable();
        for (const auto& g : groups_) g->NoteGHQStandingSeen();
        // Units that came back without an element leave their group once
        // it is updated. By index, the count read again each time: no
        // iterator of the list is held across an update, so the walk stays
        // sound should an update ever change the faction's groups.
        for (size_t i = 0; i < groups_.size(); ++i) {
            TGroup* g = groups_[i].get();
            g->Update(4);
            for (int32_t u = g->Count() - 1; u >= 0; --u)
                if (g->Get(u)->Count() == 0) g->DeleteUnit(g->Get(u), false);
        }
        step = 90;
        Events.Clear();
        for (const TNested& n : nested)
            if (n.Tag == "Event") Events.AddFromBlock(n.List());
        step = 100;
        // The game's load takes the order of battle once every faction is
        // read and the harbours' blockades are known.
        ResetPrecalcData(false);
        step = 110;
        addLoadSummaries();
        return true;
    });
    Loading = false;
    return ok;
}

// The summaries a player reads on loading the turn: the army hierarchy (the
// GHQ stacks, the other HQ stacks and the formation units, none naval) and
// the active faction modifier sets. The groups were updated, so their
// command roles are known.
void TFaction::addLoadSummaries() {
    if (Settings().EditorMode || !Settings().inoCustomReports) return;
    if (GetAILevel() != 0 && GetKind() != 0) return;
    if (!Game || Game->IsTutorialScenario() || Game->Turn == Game->FirstTurn) return;
    int32_t ghq = 0, hq = 0, formations = 0;
    for (const auto& g : groups_) {
        if (g->GetKind() == 2) continue;
        for (int32_t i = 0; i < g->Count(); ++i)
            if (g->Get(i)->FormationLevel != 0) ++formations;
        if (g->IsGHQStack())
            ++ghq;
        else if (g->IsHQStack())
            ++hq;
    }
    if (ghq + hq + formations > 0) Events.MakeArmyHierarchySummaryEvent(ghq, hq, formations);
    if (GetFacModifierCount() > 0) Events.MakeFacModSummaryEvent(GetFacModifierCount());
}

// ---------------------------------------------------------------------------
// The order merge

std::string TFaction::boundedOrderPairs(int32_t text, const std::string& ordered,
                                        const std::function<bool(int32_t, int32_t)>& inRange) {
    TDoubleList asked, result;
    asked.UnSerialize(ordered, false);
    result.UnSerialize(texts_[static_cast<size_t>(text)], false);
    bool refused = false;
    for (int32_t i = 0; i < asked.Count(); ++i) {
        const int32_t key = asked.Keys.Items(i), value = asked.Values.Items(i);
        if (inRange(key, value)) {
            result.SetValue(key, value, false, false);
            continue;
        }
        refused = true;
        AddToLog({"TFaction.MergeOrdersFrom", "Faction (UID, Name):", GetUID(), GetName(),
                  "Order out of range refused, text", text, "key", key, "value", value},
                 lsError, loPadFirst, HostChannel);
    }
    // An order within its ranges is taken as written; with a refusal the
    // faction's values stand, changed by the orders that are in range.
    return refused ? result.Serialize() : ordered;
}

std::string TFaction::clampedTaxOrders(const std::string& ordered) {
    TDoubleList asked, result;
    asked.UnSerialize(ordered, false);
    result.UnSerialize(TaxRates.Serialize(), false);
    bool changed = false;
    for (int32_t i = 0; i < asked.Count(); ++i) {
        const int32_t code = asked.Keys.Items(i), rate = asked.Values.Items(i);
        if (code < 0 || code > 5) {
            changed = true;
            AddToLog({"TFaction.MergeOrdersFrom", "Faction (UID, Name):", GetUID(), GetName(),
                      "Tax rate of no tax dropped, code", code, "rate", rate},
                     lsError, loPadFirst, HostChannel);
            continue;
        }
        // Within 0 and the tax's maximum; a rate the faction already has
        // stands even where the maximum has fallen below it since.
        int32_t current = 0;
        TaxRates.TryGetValue(code, current, 0);
        const int32_t most = std::max(GetMaxTaxLevel(code), current);
        const int32_t clamped = std::clamp(rate, 0, std::max(0, most));
        if (clamped != rate) {
            changed = true;
            AddToLog({"TFaction.MergeOrdersFrom", "Faction (UID, Name):", GetUID(), GetName(),
                      "Tax rate out of range clamped, code", code, "rate", rate, "to", clamped},
                     lsError, loPadFirst, HostChannel);
        }
        result.SetValue(code, clamped, false, false);
    }
    return changed ? result.Serialize() : ordered;
}

std::string TFaction::clampedConversionOrders(const std::string& ordered) {
    TDoubleList asked, result;
    asked.UnSerialize(ordered, false);
    result.UnSerialize(ConversionPercs.Serialize(), false);
    const TMerchandises* mercs = GameDB().Merchandises.get();
    bool changed = false;
    for (int32_t i = 0; i < asked.Count(); ++i) {
        const int32_t merc = asked.Keys.Items(i), perc = asked.Values.Items(i);
        const TMerchandise* def = mercs ? mercs->At(merc) : nullptr;
        if (!def) {
            changed = true;
            AddToLog(
                {"TFaction.MergeOrdersFrom", "Faction (UID, Name):", GetUID(), GetName(),
                 "Conversion of no merchandise dropped, merchandise", merc, "percentage", perc},
                lsError, loPadFirst, HostChannel);
            continue;
        }
        const int32_t clamped = std::clamp(perc, 0, std::max(0, def->MaxConversionPerc));
        if (clamped != perc) {
            changed = true;
            AddToLog({"TFaction.MergeOrdersFrom", "Faction (UID, Name):", GetUID(), GetName(),
                      "Conversion percentage out of range clamped, merchandise", merc, "percentage",
                      perc, "to", clamped},
                     lsError, loPadFirst, HostChannel);
        }
        result.SetValue(merc, clamped, false, false);
    }
    return changed ? result.Serialize() : ordered;
}

void TFaction::MergeOrdersFrom(const TFaction& orders) {
    const auto percent = [](int32_t key, int32_t value) {
        return key >= 0 && value >= 0 && value <= 100;
    };
    for (int32_t t : OrderMergeTexts()) {
        if (t == ftDiploOutgoing || t == ftDiploIncoming || t == ftActiveDecisions ||
            t == ftAIGuide)
            continue;
        const std::string& ordered = orders.texts_[static_cast<size_t>(t)];
        std::string taken = ordered;
        if (t == ftTaxRates) {
            taken = clampedTaxOrders(ordered);
        } else if (t == 78) {
            taken = clampedConversionOrders(ordered);
        } else if (t == 53) {
            taken = boundedOrderPairs(t, ordered, percent);
        } else if (t == ftSellProposals || t == ftBuyRequests) {
            taken = SoundTradeOrders(t, ordered);
        } else if (t == ftActorList) {
            taken = CheckedActorOrders(ordered);
        } else if (t == 65) {
            std::vector<int32_t> dropped;
            const TDoubleList sea = SeaZones(ordered, dropped);
            if (!dropped.empty()) {
                std::string keys;
                for (int32_t r : dropped) keys += std::to_string(r) + "|";
                AddToLog({"TFaction.MergeOrdersFrom", "Faction (UID, Name):", GetUID(), GetName(),
                          "Commerce-warfare zones that are no sea region of the map dropped, "
                          "text 65 keys",
                          keys},
                         lsError, loPadFirst, HostChannel);
                taken = sea.Count() > 0 ? sea.Serialize() : std::string();
            }
        }
        texts_[static_cast<size_t>(t)] = taken;
    }
    mergeOrderedDecisions(orders.texts_[ftActiveDecisions]);
    // Proposals: only what this faction sends, new or as a crisis plan, of
    // an option it may send (checked once the lists are read again).
    std::string outgoing;
    for (const std::string& rec : diploRecords(orders.texts_[ftDiploOutgoing])) {
        const int32_t state = diploField(rec, 6);
        if (diploField(rec, 1) == GetUID() && (state == 0 || state == 8)) {
            outgoing += rec;
            continue;
        }
        AddToLog({"TFaction.MergeOrdersFrom", "Faction (UID, Name):", GetUID(), GetName(),
                  "Diplomatic proposal dropped from the order file:", rec},
                 lsError, loPadFirst, HostChannel);
    }
    texts_[ftDiploOutgoing] = outgoing;
    // Answers: the requests this faction holds, each taking a Yes or No and
    // the offered margin of the order file; nothing else of the order
    // file's list is taken.
    const std::vector<std::string> held = diploRecords(texts_[ftDiploIncoming]);
    std::vector<std::string> result = held;
    for (const std::string& rec : diploRecords(orders.texts_[ftDiploIncoming])) {
        const int32_t state = diploField(rec, 6);
        auto it = std::find_if(held.begin(), held.end(),
                               [&](const std::string& h) { return sameRequest(h, rec); });
        if (it != held.end() && diploField(rec, 2) == GetUID()) {
            if (state == 4 || state == 5) {
                result[static_cast<size_t>(it - held.begin())] =
                    withAnswer(*it, state, diploField(rec, 8));
                continue;
            }
            if (state == diploField(*it, 6)) continue;
        }
        AddToLog({"TFaction.MergeOrdersFrom", "Faction (UID, Name):", GetUID(), GetName(),
                  "Diplomatic answer dropped from the order file:", rec},
                 lsError, loPadFirst, HostChannel);
    }
    std::string incoming;
    for (const std::string& r : result) incoming += r;
    texts_[ftDiploIncoming] = incoming;
    // Refill the lists of the texts copied.
    const TFactions* factions = Owner;
    TaxRates.UnSerialize(texts_[ftTaxRates], false);
    MarketReleasePercs.UnSerialize(texts_[53], false);
    ConversionPercs.UnSerialize(texts_[78], false);
    SellProposals.UnSerialize(texts_[ftSellProposals], factions);
    BuyRequests.UnSerialize(texts_[ftBuyRequests], factions);
    RefreshRightLists();
    ReadDiploLists();
    CheckOrderedProposals();
    WriteDiploLists();
    // The order file's guide carries the player's requests to allies; its
    // tuning, biases and agents stay the game's.
    const std::string& orderedGuide = orders.texts_[ftAIGuide];
    if (orderedGuide.find("#Aifg#") != std::string::npos) {
        TAIFactionGuide ordered;
        ordered.AllyRequests = AIGuide.AllyRequests;
        ordered.UnSerialize(orderedGuide);
        AIGuide.SetAllyRequests(ordered.AllyRequests);
    }
}
