// The game text: the header block "{Gamesim}" with its 51 lines (0 to 50),
// the blocks of the factions, the regions, the weather and the event
// states, and the closing "{/Gamesim}". Every scenario, saved game, host
// file and turn file is one such text.
//
// A read builds the new game in fresh model objects while the old ones are
// kept aside, with every process-wide value the reader touches (the
// settings the rules line sets, the calendar and turn names, the random
// seed, the UID counters): the new game replaces the old only when the
// whole text read and the derived state was computed; otherwise the old
// one is put back as it was.
#include <array>
#include <chrono>
#include <optional>

#include "factionmods/UDiplomacy.h"
#include "factionmods/UEconomy.h"
#include "factionmods/UGameModules.h"
#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobTypes.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UOrbZip.h"
#include "game/UEventStates.h"
#include "game/UFrontService.h"
#include "game/UGameFileCache.h"
#include "game/UGameSim.h"
#include "game/UGameTextCheck.h"
#include "game/UMapAleas.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "gamedb/UResearchDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "platform/TextWriter.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/UWeather.h"

namespace {

constexpr int HeaderLines = 51;  // lines 0 to 50
// A game text has more lines than this.
constexpr int32_t ValidGameLines = 100;
constexpr const char* DiploPlaceholder = "RSV-DIPLO";
constexpr const char* DiploObjectsPlaceholder =
    "You don't really want to know what should be there...";

// Header numbers: a line made only of digits and "-" gives its value,
// anything else 0.
int32_t headerInt(const std::string& line) {
    return StrToIntSafe(plat::trim(line), true, 0);
}

// ---------------------------------------------------------------------------
// The game rules line: 42 settings, then seven reserved fields.

enum class TRuleKind { Flag, Int, IntMin1, Text };
struct TRuleField {
    TRuleKind Kind;
    bool TSettings::*Flag;
    int32_t TSettings::*Int;
    std::string TSettings::*Text;
};
constexpr TRuleField ruleFlag(bool TSettings::*f) {
    return {TRuleKind::Flag, f, nullptr, nullptr};
}
constexpr TRuleField ruleInt(int32_t TSettings::*f, TRuleKind k = TRuleKind::Int) {
    return {k, nullptr, f, nullptr};
}

const std::array<TRuleField, 42>& ruleFields() {
    static const std::array<TRuleField, 42> fields{{
        ruleFlag(&TSettings::rulNewTrench),
        ruleFlag(&TSettings::rulCohesion),
        ruleInt(&TSettings::rulSupply),
        ruleFlag(&TSettings::rulBlockade),
        ruleInt(&TSettings::rulNationalMorale),
        ruleFlag(&TSettings::rulCaptureWSU),
        ruleFlag(&TSettings::rulPrisoners),
        ruleInt(&TSettings::rulOpReserve),
        ruleFlag(&TSettings::rulStraitBlockOn),
        ruleFlag(&TSettings::rulExtFortFiring),
        ruleInt(&TSettings::rulBreachForAssault),
        ruleFlag(&TSettings::rulRiverMove),
        ruleFlag(&TSettings::rulRailMove),
        ruleFlag(&TSettings::rulWindGauge),
        ruleFlag(&TSettings::rulROE),
        ruleFlag(&TSettings::rulRiverFreeTrpstSup),
        ruleInt(&TSettings::rulAutoGarrison),
        ruleFlag(&TSettings::rulCombi),
        ruleFlag(&TSettings::rulAutoInterceptLand),
        ruleFlag(&TSettings::rulAutoInterceptNav),
        ruleFlag(&TSettings::rulAutoInterceptAir),
        ruleFlag(&TSettings::rulHasSteamShips),
        ruleFlag(&TSettings::rulSimpleLoyalty),
        ruleFlag(&TSettings::rulShipsUseRepl),
        ruleInt(&TSettings::rulEngagementPts),
        ruleInt(&TSettings::rulEconomyMode),
        ruleInt(&TSettings::rulCommerceMode),
        ruleInt(&TSettings::rulColonialMode),
        ruleInt(&TSettings::rulDiplomacyMode),
        ruleInt(&TSettings::rulSocialMode),
        ruleInt(&TSettings::rulExploration),
        ruleFlag(&TSettings::rulResearches),
        ruleFlag(&TSettings::rulPrestige),
        ruleFlag(&TSettings::rulCrossNationGHQ),
        ruleFlag(&TSettings::rulGenericPromotions),
        ruleInt(&TSettings::rulSupplyFrequency, TRuleKind::IntMin1),
        ruleInt(&TSettings::rulUnitMaintainance),
        {TRuleKind::Text, nullptr, nullptr, &TSettings::rulProductionIndexes},
        ruleInt(&TSettings::rulCommandChain),
        ruleInt(&TSettings::rulAirRules),
        ruleFlag(&TSettings::rulSupplyDecay),
        ruleInt(&TSettings::rulPoliticalMode),
    }};
    return fields;
}

// The fields of a "|"-separated line, as many as the separators counted
// plus one when the text does not end with a separator.
std::vector<std::string> ruleLineFields(const std::string& line) {
    std::vector<std::string> out;
    for (std::string_view f : SplitFieldsEach(line, '|')) out.emplace_back(f);
    return out;
}

// ---------------------------------------------------------------------------
// Blocks

struct TBlockRange {
    int Start;  // the opening tag's line
    int End;    // the closing tag's line
    // Over a text's bytes: from the opening line's start to the closing
    // line's end (without its line end), in the text's piece Piece.
    size_t From = 0, To = 0;
    size_t Piece = 0;
};

// Views, so the many nested tags of a large text are told from these by
// their length before a byte is compared.
constexpr std::string_view blockTags[4][2] = {{"{Faction}", "{/Faction}"},
                                              {"{GlobalRegionData}", "{/GlobalRegionData}"},
                                              {"{Weather Patterns}", "{/Weather Patterns}"},
                                              {"{EventState}", "{/EventState}"}};

// A line without the two blanks the writer put in front of a block's lines.
std::string_view unindented(std::string_view l) {
    return l.size() >= 2 && l[0] == ' ' && l[1] == ' ' ? l.substr(2) : l;
}

}  // namespace

// The shape of a game text as the reader takes it: the lines from the
// first to the last that is not blank, the header's lines and the
// top-level blocks, each block's lines handed out when it is read. Over a
// string list the lines are the list's; over a text's bytes one pass finds
// the header and the blocks, and only the block being read is split, so no
// view of every line of a large file is held.
class TGameTextLines {
public:
    explicit TGameTextLines(const std::vector<std::string_view>& lines) : lines_(&lines) {
        int first = 0, last = static_cast<int>(lines.size()) - 1;
        while (first <= last && plat::trimView(lines[static_cast<size_t>(first)]).empty()) ++first;
        while (last >= first && plat::trimView(lines[static_cast<size_t>(last)]).empty()) --last;
        First = first;
        Last = last;
        if (first <= last) {
            FirstLine = lines[static_cast<size_t>(first)];
            LastLine = lines[static_cast<size_t>(last)];
        }
        for (int i = first; i < first + HeaderLines && i <= last; ++i)
            Head.push_back(lines[static_cast<size_t>(i)]);
        for (int i = first + HeaderLines; i < last; ++i)
            noteTag(i, lines[static_cast<size_t>(i)], 0, 0);
    }

    explicit TGameTextLines(std::string_view text) : TGameTextLines(std::vector{text}, Pieces) {}

    // Over a text's bytes in pieces (the text is their concatenation), each
    // piece whole lines and each top-level block within one piece, the
    // header within the first (TGameTextPieces cuts a text so): read as the
    // text they make.
    struct TOverPieces {};
    static constexpr TOverPieces Pieces{};
    TGameTextLines(std::vector<std::string_view> pieces, TOverPieces) : pieces_(std::move(pieces)) {
        if (pieces_.empty()) pieces_.emplace_back();
        const std::string_view text = pieces_.front();
        // The header: the first line that is not blank and the lines after
        // it, counted from the start.
        size_t pos = 0;
        std::string_view line;
        int i = 0;
        First = -1;
        while (static_cast<int>(Head.size()) < HeaderLines && plat::nextLineView(text, pos, line)) {
            if (First < 0 && !plat::trimView(line).empty()) {
                First = i;
                FirstLine = line;
            }
            if (First >= 0) Head.push_back(line);
            ++i;
        }
        const size_t bodyFrom = std::min(pos, text.size());
        // The last line that is not blank, found from the end (of the last
        // piece, which holds it).
        const std::string_view tail = pieces_.back();
        const size_t lastPiece = pieces_.size() - 1;
        size_t end = tail.size();
        while (end > 0 && static_cast<unsigned char>(tail[end - 1]) <= 32) --end;
        size_t lastFrom = end;
        while (lastFrom > 0 && tail[lastFrom - 1] != '\n' && tail[lastFrom - 1] != '\r') --lastFrom;
        if (First < 0 || end == 0) {
            // No line but blanks: none counts.
            First = 0;
            Last = -1;
            Head.clear();
            return;
        }
        while (end < tail.size() && tail[end] != '\n' && tail[end] != '\r') ++end;
        LastLine = tail.substr(lastFrom, end - lastFrom);
        // Lines are counted only where the count matters: a short text, and
        // the line numbers of messages.
        if (lastPiece == 0 && lastFrom < bodyFrom) {
            Last = lineOfByte(0, lastFrom);
            while (static_cast<int>(Head.size()) > Count()) Head.pop_back();
            return;
        }
        // More lines than the header's: a bound, which is all that is compared.
        Last = First + HeaderLines + 1;
        // The tags: lines from the body's start up to the last line whose
        // first character that is not blank is "{".
        for (size_t p = 0; p < pieces_.size(); ++p) {
            const std::string_view bytes = pieces_[p];
            const size_t start = p == 0 ? bodyFrom : 0;
            const size_t stop = p == lastPiece ? lastFrom : bytes.size();
            for (size_t at = start; at < stop;) {
                const void* brace = std::memchr(bytes.data() + at, '{', stop - at);
                if (!brace) break;
                const size_t b =
                    static_cast<size_t>(static_cast<const char*>(brace) - bytes.data());
                size_t from = b;
                while (from > start && bytes[from - 1] != '\n' && bytes[from - 1] != '\r' &&
                       static_cast<unsigned char>(bytes[from - 1]) <= 32)
                    --from;
                size_t to = b;
                while (to < bytes.size() && bytes[to] != '\n' && bytes[to] != '\r') ++to;
                const bool lineStart =
                    from == start || bytes[from - 1] == '\n' || bytes[from - 1] == '\r';
                if (lineStart) noteTag(-1, bytes.substr(from, to - from), from, to, p);
                at = to;
            }
        }
    }

    // The line a block starts on, counted from the first that is not blank.
    int LineOf(const TBlockRange& r) const {
        return (r.Start >= 0 ? r.Start : lineOfByte(r.Piece, r.From)) - First;
    }

    // The line of the text a byte of a piece is on (over a text's bytes).
    int lineOfByte(size_t piece, size_t byte) const {
        int i = 0;
        for (size_t p = 0; p <= piece && p < pieces_.size(); ++p) {
            size_t pos = 0;
            std::string_view line;
            while (plat::nextLineView(pieces_[p], pos, line) && (p < piece || pos <= byte)) ++i;
        }
        return i;
    }

    int Count() const { return Last - First + 1; }

    // Finds the blocks of the four kinds between the header and the last
    // line; false (logged) when one is not closed. Anything between blocks
    // is passed over, and so is whatever a block holds.
    bool FindBlocks(std::vector<TBlockRange> (&blocks)[4], const std::string& name) const {
        for (size_t t = 0; t < tags_.size(); ++t) {
            const TTag& open = tags_[t];
            if (!open.Opens) continue;
            size_t c = t + 1;
            while (c < tags_.size() && !(!tags_[c].Opens && tags_[c].Kind == open.Kind)) ++c;
            if (c >= tags_.size() || tags_[c].Piece != open.Piece) {
                AddToLog({"TGameSim.UnSerialize",
                          "Block not closed:", std::string(blockTags[open.Kind][0]), "at line",
                          LineOf({open.Line, open.Line, open.From, open.To, open.Piece}), name},
                         lsError, loPadFirst, MainChannel);
                return false;
            }
            blocks[open.Kind].push_back(
                {open.Line, tags_[c].Line, open.From, tags_[c].To, open.Piece});
            t = c;
        }
        return true;
    }

    // A block's lines without the two blanks the writer put in front.
    void Views(const TBlockRange& r, std::vector<std::string_view>& out) const {
        out.clear();
        out.reserve(static_cast<size_t>(r.End - r.Start + 1));
        if (lines_) {
            for (int i = r.Start; i <= r.End; ++i)
                out.push_back(unindented((*lines_)[static_cast<size_t>(i)]));
            return;
        }
        const std::string_view bytes = Bytes(r);
        size_t pos = 0;
        std::string_view line;
        while (plat::nextLineView(bytes, pos, line)) out.push_back(unindented(line));
    }

    // The first lines (at most count, without the writer's two blanks) of
    // each block of the kind, in the order they stand. A block is passed
    // over up to its closing tag (one left open runs to the end), so a tag
    // of the kind inside it starts no block. Nothing else is split.
    void BlockHeads(int kind, int count, std::vector<std::vector<std::string_view>>& out) const {
        out.clear();
        for (size_t t = 0; t < tags_.size(); ++t) {
            const TTag& open = tags_[t];
            if (open.Kind != kind || !open.Opens) continue;
            std::vector<std::string_view>& head = out.emplace_back();
            // Up to the count, or to the block's closing line.
            const auto add = [&](std::string_view line) {
                head.push_back(unindented(line));
                return static_cast<int>(head.size()) < count &&
                       plat::trimView(line) != blockTags[kind][1];
            };
            if (lines_) {
                for (int i = open.Line; i < static_cast<int>(lines_->size()); ++i)
                    if (!add((*lines_)[static_cast<size_t>(i)])) break;
            } else {
                const std::string_view bytes = pieces_[open.Piece];
                size_t pos = open.From;
                std::string_view line;
                while (plat::nextLineView(bytes, pos, line) && add(line)) {
                }
            }
            while (t + 1 < tags_.size() && !(tags_[t + 1].Kind == kind && !tags_[t + 1].Opens)) ++t;
            ++t;
        }
    }

    bool OverBytes() const { return lines_ == nullptr; }

    // Every line of the text, fed to the checker in order.
    void Check(TGameTextChecker& checker) const {
        if (lines_) {
            for (std::string_view l : *lines_) checker.Feed(l);
            return;
        }
        for (std::string_view piece : pieces_) checker.Feed(piece);
    }
    // Over a text's bytes: the block's bytes, from its opening line's start
    // to its closing line's end.
    std::string_view Bytes(const TBlockRange& r) const {
        return pieces_[r.Piece].substr(r.From, r.To - r.From);
    }

    // The same as a list of their own.
    void Lines(const TBlockRange& r, plat::TStringList& out) {
        Views(r, scratch_);
        out.Clear();
        auto& lines = out.Lines();
        lines.reserve(scratch_.size());
        for (std::string_view l : scratch_) lines.emplace_back(l);
    }

    // Over a text's bytes, Last is a bound once the text holds more lines
    // than its header, and blocks carry no line numbers (LineOf counts them).
    int First = 0, Last = -1;
    std::string_view FirstLine, LastLine;
    std::vector<std::string_view> Head;

private:
    struct TTag {
        int Line;
        int Kind;
        bool Opens;
        size_t From, To;
        size_t Piece;
    };

    // Notes a line that is one of the blocks' tags.
    void noteTag(int i, std::string_view line, size_t from, size_t to, size_t piece = 0) {
        const std::string_view t = plat::trimView(line);
        if (t.size() < 2 || t[0] != '{') return;
        const bool closes = t[1] == '/';
        for (int k = 0; k < 4; ++k)
            if (t == blockTags[k][closes ? 1 : 0]) {
                tags_.push_back({i, k, !closes, from, to, piece});
                return;
            }
    }

    const std::vector<std::string_view>* lines_ = nullptr;
    std::vector<std::string_view> pieces_;
    std::vector<TTag> tags_;
    std::vector<std::string_view> scratch_;
};

namespace {

// What a read changes beyond the model objects, put back after a failure.
struct TProcessValues {
    TSettings Settings_;
    TCalendar Calendar_;
    std::array<std::string, 48> TurnNames;
    uint32_t Seed;
    TUIDCounters UIDs;
    bool Tutorial;
    std::vector<int32_t> ImageRanks;

    TProcessValues()
        : Settings_(Settings()),
          Calendar_(Calendar()),
          Seed(RandomState().RandSeed),
          UIDs(UIDCounters()),
          Tutorial(GameDB().TutorialScenario),
          ImageRanks(Models().ImageRanks()) {
        for (size_t i = 0; i < TurnNames.size(); ++i) TurnNames[i] = LocStrings().TurnNames[i];
    }
    void Restore() const {
        Settings() = Settings_;
        Calendar() = Calendar_;
        for (size_t i = 0; i < TurnNames.size(); ++i) LocStrings().TurnNames[i] = TurnNames[i];
        RandomState().RandSeed = Seed;
        UIDCounters() = UIDs;
        GameDB().TutorialScenario = Tutorial;
        Models().SetImageRanks(ImageRanks);
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// Rules line

void TGameSim::WriteRulesLine(std::string& line) {
    TSettings& s = Settings();
    if (s.rulProductionIndexes.empty()) s.rulProductionIndexes = "A";
    line.clear();
    for (const TRuleField& f : ruleFields()) {
        switch (f.Kind) {
            case TRuleKind::Flag:
                line += s.*(f.Flag) ? "1" : "0";
                break;
            case TRuleKind::Int:
            case TRuleKind::IntMin1:
                line += std::to_string(s.*(f.Int));
                break;
            case TRuleKind::Text:
                line += s.*(f.Text);
                break;
        }
        line += '|';
    }
    for (int i = 0; i < 7; ++i) line += i < 6 ? "999|" : "999";
}

void TGameSim::ReadRulesLine(const std::string& line) {
    TSettings& s = Settings();
    const std::vector<std::string> fields = ruleLineFields(line);
    if (fields.size() < 40 || !s.rulReadFromScen) return;
    // A line of 40 or 41 fields sets the settings it holds; the others keep
    // their values.
    const auto& table = ruleFields();
    for (size_t i = 0; i < table.size() && i < fields.size(); ++i) {
        const TRuleField& f = table[i];
        const std::string text = plat::trim(fields[i]);
        int32_t v = 0;
        if (!StrToIntChecked(text, v, 0)) v = 0;
        switch (f.Kind) {
            case TRuleKind::Flag:
                s.*(f.Flag) = v == 1;
                break;
            case TRuleKind::Int:
                s.*(f.Int) = v;
                break;
            case TRuleKind::IntMin1:
                s.*(f.Int) = std::max(1, v);
                break;
            case TRuleKind::Text:
                s.*(f.Text) = fields[i] == "A" ? std::string() : fields[i];
                break;
        }
    }
    // A game that switches research on reads the module's definitions,
    // which the game object did not load under the option files' rule.
    TResearchDefs* research = GameDB().ResearchDefs.get();
    if (s.rulResearches && research && research->Count() == 0)
        research->LoadFromFile(GlobVar().ResearchPath);
}

// ---------------------------------------------------------------------------
// Writing

bool TGameSim::serializeHeader(plat::TStringList& list, TFaction* faction) {
    list.Clear();
    const TSettings& s = Settings();
    TFaction* target = faction ? faction : PlayerFaction;
    auto sideName = [&](const std::string& tags) -> std::string {
        TFaction* f = FindFactionByTag(tags.substr(0, 3));
        return f ? f->GetText(1) : std::string("--");
    };
    auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    const bool diplo = s.rulDiplomacyMode > 0;
    list.Add("{Gamesim}");
    list.Add(std::to_string(target ? target->GetUID() : -1));
    list.Add(std::to_string(Turn));
    list.Add(std::to_string(LastTurn));
    if (FileMode == 0) {
        std::string name = GameFile;
        const size_t slash = name.find_last_of("\\/");
        if (slash != std::string::npos) name.erase(0, slash + 1);
        const size_t dot = name.find_last_of('.');
        if (dot != std::string::npos) name.erase(dot);
        list.Add(name);
    } else {
        list.Add(GameName);
    }
    list.Add(ScenName);
    list.Add(ScenText);
    list.Add(Side1Tags);
    list.Add(Side2Tags);
    list.Add(flag(IsTutorial));
    list.Add(ScenFavored);
    list.Add(ScenBGround1);
    list.Add(ScenBGround2);
    list.Add(sideName(Side1Tags));
    list.Add(sideName(Side2Tags));
    list.Add(flag(LoyaltyRule != 0));
    list.Add(LocStrings().VersionText);
    list.Add(std::to_string(Calendar().TurnsPerYear));
    list.Add(std::to_string(FileMode == 0 ? Turn : FirstTurn));
    list.Add(std::to_string(GameSeed));
    list.Add(std::to_string(MapLimit.Left) + "|" + std::to_string(MapLimit.Top) + "|" +
             std::to_string(MapLimit.Right) + "|" + std::to_string(MapLimit.Bottom));
    list.Add(LoadingText);
    list.Add("GlobSupplyMod|" + std::to_string(GlobSupplyProdMod) + "|" +
             std::to_string(GlobSupplyConsMod));
    list.Add(EcoModule ? EcoModule->PricesToText() : std::string("NULL"));
    list.Add(diplo ? RelationMatrix->Serialize() : DiploPlaceholder);
    list.Add(diplo ? TreatyMatrix->Serialize() : DiploPlaceholder);
    list.Add(diplo ? std::to_string(Diplomacy ? Diplomacy->Value : 0) : DiploPlaceholder);
    std::string rules;
    WriteRulesLine(rules);
    list.Add(rules);
    list.Add(diplo ? DiploObjects->Serialize() : DiploObjectsPlaceholder);
    list.Add(MapAleas ? MapAleas->Serialize() : std::string("NULL"));
    list.Add(ScenImageBox);
    list.Add(RegionLinkPairs.Serialize());
    std::string forced;
    if (Weather)
        for (const std::string& w : Weather->ForcedWeathers.Lines()) forced += w + "&";
    list.Add(forced.empty() ? std::string("<ForcedWeather>") : forced);
    if (CustomMM.Name.empty()) CustomMM.Name = "NULL";
    if (CustomMM.Scale < 100) CustomMM.Scale = 100;
    list.Add("ScenMM|" + CustomMM.Name + "|" + std::to_string(CustomMM.Scale) + "|" +
             std::to_string(CustomMM.X) + "|" + std::to_string(CustomMM.Y));
    // The windows build the text once per save; without them it stays as
    // read.
    FrontService().ForcedComponentsText(ForcedComponents);
    list.Add(ForcedComponents);
    list.Add(LockedKeysToText());
    list.Add(Models().ImageRanksToText());
    list.Add(StartScripts);
    for (int i = 0; i <= 12; ++i) list.Add("Placeholder" + std::to_string(i));

    return true;
}

bool TGameSim::Serialize(plat::TStringList& list, TFaction* faction) {
    std::string text;
    list.Clear();
    if (!SerializeText(text, faction)) return false;
    list.SetText(text);
    return true;
}

bool TGameSim::blockFailed(const char* block, int32_t index) {
    AddToLog({"TGameSim.Serialize", "The block could not be written:", block, index}, lsError,
             loPadFirst, MainChannel);
    return false;
}

bool TGameSim::writeFactionBlock(TFaction& f, plat::TTextWriter& w, TGameTextShare* share) {
    bool ok = false;
    if (FactionBlockWriter) {
        plat::TStringList block;
        ok = FactionBlockWriter(f, block);
        if (ok) w.Lines(block);
    } else {
        ok = f.SerializeTo(w, share);
    }
    return ok || blockFailed("{Faction}", f.GetUID());
}

bool TGameSim::writeRegionsAndWeather(plat::TTextWriter* direct, int indent,
                                      TGameTextShare* share) {
    // Without a share straight through the text's own writer; with one, kept
    // in pieces every file of the turn takes.
    std::optional<plat::TTextWriter> pieces;
    if (share) {
        share->Scratch.clear();
        share->RegionsAndWeather.clear();
        pieces.emplace(share->Scratch, indent);
    }
    if (!share && !direct) return false;
    plat::TTextWriter& rw = share ? *pieces : *direct;
    const auto keepPiece = [&](size_t least) {
        if (!share) return;
        std::string& into = share->Scratch;
        if (into.size() < least || into.empty()) return;
        share->RegionsAndWeather.emplace_back(into);
        into.clear();
    };
    plat::TStringList block;
    if (RegionCmns)
        for (int32_t r = 0; r < RegionCmns->Count(); ++r) {
            RegionCmns->Get(r)->SerializeTo(rw);
            keepPiece(share ? share->PieceSize : 0);
        }
    if (Weather) {
        if (!Weather->Serialize(block)) return blockFailed("{Weather Patterns}", -1);
        rw.Lines(block);
    }
    keepPiece(1);
    if (share) share->HaveRegions = true;
    return true;
}

bool TGameSim::writeEventStates(plat::TTextWriter& w) {
    if (EventStates)
        for (int32_t i = 0; i < EventStates->Count(); ++i) {
            plat::TStringList block;
            if (!EventStates->Get(i)->Serialize(block)) return blockFailed("{EventState}", i);
            w.Lines(block);
        }
    return true;
}

bool TGameSim::SerializeText(std::string& out, TFaction* faction, TGameTextShare* share,
                             plat::TFileSink* sink) {
    out.clear();
    plat::TStringList header;
    if (!serializeHeader(header, faction)) return false;
    if (!sink && lastTextBytes_ > out.capacity()) out.reserve(lastTextBytes_ + lastTextBytes_ / 16);
    plat::TTextWriter w(out, sink);
    w.Lines(header);
    // A block whose writer fails fails the whole text: a file never
    // receives a game with a block missing or cut short.
    const auto failed = [&] {
        out.clear();
        return false;
    };
    w.Nest();
    if (Factions)
        for (int32_t i = 0; i < Factions->Count(); ++i)
            if (!writeFactionBlock(*Factions->Get(i), w, share)) return failed();
    // The regions and the weather read the same in every file of a turn:
    // without a share straight into the text; with one, kept in pieces.
    if ((!share || !share->HaveRegions) && !writeRegionsAndWeather(&w, w.Indent(), share))
        return failed();
    if (share)
        for (const std::string& piece : share->RegionsAndWeather) w.Shared(piece);
    if (!faction && !writeEventStates(w)) return failed();
    w.Unnest();
    w.Line("{/Gamesim}");
    if (!sink) lastTextBytes_ = out.size();
    return w.Flush();
}

TGameSim::TFilesWritten TGameSim::SerializeTexts(std::vector<TGameFileOut>& files,
                                                 TGameTextShare& share,
                                                 const std::function<void(const TFaction*)>& select,
                                                 size_t& failedFile) {
    failedFile = 0;
    std::string buffer;
    // A piece of one file: a writer at the file's indentation into the
    // buffer on its way to the file's sink, or into the kept text.
    const auto piece = [&](size_t i, int indent, const auto& write) {
        TGameFileOut& file = files[i];
        failedFile = i;
        select(file.Viewer);
        plat::TTextWriter w(buffer, file.Sink);
        w.SetIndent(indent);
        if (!write(w)) {
            buffer.clear();
            return TFilesWritten::BlockFailed;
        }
        return w.Flush() ? TFilesWritten::Ok : TFilesWritten::FileFailed;
    };
    const auto eachFile = [&](int indent, const auto& write) {
        for (size_t i = 0; i < files.size(); ++i)
            if (const TFilesWritten r = piece(i, indent, write); r != TFilesWritten::Ok) return r;
        return TFilesWritten::Ok;
    };
    TFilesWritten r = TFilesWritten::Ok;
    plat::TStringList header;
    for (size_t i = 0; i < files.size() && r == TFilesWritten::Ok; ++i) {
        r = piece(i, 0, [&](plat::TTextWriter& w) {
            if (!serializeHeader(header, files[i].Viewer)) return false;
            w.Lines(header);
            return true;
        });
    }
    // Faction by faction: each block of a faction (its groups, its region
    // records) is made once for every file and goes once all have it, so
    // that no more than one faction's blocks is ever held.
    if (Factions)
        for (int32_t f = 0; f < Factions->Count() && r == TFilesWritten::Ok; ++f) {
            r = eachFile(2, [&](plat::TTextWriter& w) {
                return writeFactionBlock(*Factions->Get(f), w, &share);
            });
            share.Blocks.clear();
        }
    if (r == TFilesWritten::Ok && !share.HaveRegions) {
        select(files.empty() ? nullptr : files.front().Viewer);
        if (!writeRegionsAndWeather(nullptr, 2, &share)) r = TFilesWritten::BlockFailed;
    }
    if (r == TFilesWritten::Ok)
        r = eachFile(2, [&](plat::TTextWriter& w) {
            for (const std::string& p : share.RegionsAndWeather) w.Shared(p);
            return true;
        });
    for (size_t i = 0; i < files.size() && r == TFilesWritten::Ok; ++i)
        r = piece(i, 2, [&](plat::TTextWriter& w) {
            if (!files[i].Viewer && !writeEventStates(w)) return false;
            w.Unnest();
            w.Line("{/Gamesim}");
            return true;
        });
    return r;
}

// ---------------------------------------------------------------------------
// Reading

namespace {

// The model objects a read replaces, kept aside while it runs.
struct TModelStash {
    std::unique_ptr<TFactions> Factions;
    std::unique_ptr<TRegionCmns> RegionCmns;
    std::unique_ptr<TEventStates> EventStates;
    std::unique_ptr<TIntSymMatrix> RelationMatrix;
    std::unique_ptr<TTreatyMatrix> TreatyMatrix;
    std::unique_ptr<TDiploObjectList> DiploObjects;
    std::unique_ptr<TMapAleas> MapAleas;
    TIntList Weathers;
    plat::TStringList ForcedWeathers;
    TDoubleList WorldPrices;
    int32_t DiplomacyValue = 0;
    TFaction* Player = nullptr;
    TFaction* Leader = nullptr;
    TFaction* RunnerUp = nullptr;
    bool Loaded = false;
};

}  // namespace

bool TGameSim::UnSerialize(plat::TStringList& list, const std::string& source) {
    const std::vector<std::string_view> views = plat::lineViewsOf(list);
    TGameTextLines lines(views);
    return unSerializeLines(lines, source);
}

void TGameSim::startEmptyGame() {
    ResetGameUIDs();
    PlayerFaction = VPLeader = VPRunnerUp = nullptr;
    GameLoaded = false;
    Factions = std::make_unique<TFactions>(this);
    RegionCmns = std::make_unique<TRegionCmns>(this);
    Factions->RegionCmns = RegionCmns.get();
    EventStates = std::make_unique<TEventStates>();
    RelationMatrix = std::make_unique<TIntSymMatrix>();
    TreatyMatrix = std::make_unique<TTreatyMatrix>(this);
    DiploObjects = std::make_unique<TDiploObjectList>(this, nullptr, true);
    MapAleas = std::make_unique<TMapAleas>(this);
}

void TGameSim::FreeGame() {
    PlayerFaction = VPLeader = VPRunnerUp = nullptr;
    // In the order a read frees the game it replaces.
    MapAleas.reset();
    DiploObjects.reset();
    TreatyMatrix.reset();
    RelationMatrix.reset();
    EventStates.reset();
    RegionCmns.reset();
    Factions.reset();
    startEmptyGame();
}

bool TGameSim::UnSerializeText(const std::string& text, const std::string& source,
                               bool keepPrevious) {
    TGameTextLines lines{std::string_view(text)};
    return unSerializeLines(lines, source, keepPrevious);
}

bool TGameSim::UnSerializeTextPieces(const std::vector<std::string>& pieces,
                                     const std::string& source, bool keepPrevious) {
    TGameTextLines lines(std::vector<std::string_view>(pieces.begin(), pieces.end()),
                         TGameTextLines::Pieces);
    return unSerializeLines(lines, source, keepPrevious);
}

namespace {

// Whether an ended line of a game text opens a top-level block, pairing the
// tags as the reader does (past the header, whose lines hold no tags for
// the reader). headerLeft counts the header's lines still to come (-1
// until the first line that is not blank), openKind the kind of the block
// open (-1: none); both are moved on by the line.
bool opensTopBlock(std::string_view line, int& headerLeft, int& openKind) {
    if (headerLeft == 0) {
        // Most lines hold values: one byte tells them from a tag.
        const size_t b = plat::leadingBlanks(line);
        if (b + 1 >= line.size() || line[b] != '{') return false;
    }
    const std::string_view t = plat::trimView(line);
    if (headerLeft < 0 && !t.empty()) headerLeft = HeaderLines;
    if (headerLeft > 0) {
        --headerLeft;
        return false;
    }
    if (headerLeft != 0 || t.size() < 2 || t[0] != '{') return false;
    const bool closes = t[1] == '/';
    for (int k = 0; k < 4; ++k) {
        if (t != blockTags[k][closes ? 1 : 0]) continue;
        if (!closes && openKind < 0) {
            openKind = k;
            return true;
        }
        if (closes && openKind == k) openKind = -1;
        return false;
    }
    return false;
}

}  // namespace

void TGameTextPieces::Add(std::string_view chunk) {
    size_t at = 0;
    if (pendingCR_ && !chunk.empty()) {
        // A CR at the end of the chunk before: CR LF, or a line end alone.
        pendingCR_ = false;
        if (chunk[0] == '\n') {
            endLine("\r\n");
            at = 1;
        } else {
            endLine("\r");
        }
    }
    // The end of a line begun in the chunk before.
    if (!line_.empty() && at < chunk.size()) {
        size_t pos = at;
        std::string_view line;
        plat::nextLineView(chunk, pos, line);
        const size_t e = at + line.size();
        line_.append(line);
        if (e == chunk.size()) return;
        if (chunk[e] == '\r' && e + 1 == chunk.size()) {
            pendingCR_ = true;
            return;
        }
        endLine(chunk.substr(e, pos - e));
        at = pos;
    }
    // The whole lines of the chunk go to the piece in runs, cut only
    // before a line that opens a new piece.
    if (Pieces.empty()) Pieces.emplace_back();
    size_t run = at;
    while (at < chunk.size()) {
        size_t pos = at;
        std::string_view line;
        plat::nextLineView(chunk, pos, line);
        const size_t e = at + line.size();
        if (e == chunk.size() || (chunk[e] == '\r' && e + 1 == chunk.size())) {
            // Its end (or whether its CR is a CR LF) is in the next chunk.
            line_.assign(line);
            pendingCR_ = e < chunk.size();
            break;
        }
        if (opensTopBlock(line, headerLeft_, openKind_) &&
            Pieces.back().size() + (at - run) >= minPiece_) {
            Pieces.back().append(chunk.substr(run, at - run));
            Pieces.emplace_back();
            run = at;
        }
        at = pos;
    }
    Pieces.back().append(chunk.substr(run, at - run));
}

void TGameTextPieces::Finish() {
    if (pendingCR_) {
        pendingCR_ = false;
        endLine("\r");
    } else if (!line_.empty()) {
        endLine({});
    }
    if (Pieces.empty()) Pieces.emplace_back();
}

// A line ends: a piece is cut before it where it opens a top-level block
// once the current piece holds minPiece bytes.
void TGameTextPieces::endLine(std::string_view lineEnd) {
    if (opensTopBlock(line_, headerLeft_, openKind_) && !Pieces.empty() &&
        Pieces.back().size() >= minPiece_)
        Pieces.emplace_back();
    if (Pieces.empty()) Pieces.emplace_back();
    Pieces.back().append(line_).append(lineEnd);
    line_.clear();
}

namespace {

// Checks the whole text once before anything of it is read: damage is
// logged in one line; a text whose bytes are no text or whose blocks do
// not pair is not read at all.
bool damageAllowsReading(const TGameTextLines& text, const std::string& name) {
    TGameTextChecker checker(true);
    text.Check(checker);
    const TTextDamage& damage = checker.Finish();
    ReportTextDamage("TGameSim.UnSerialize", name, damage, lsError,
                     damage.Unreadable() ? "; it is not read" : "; it is read as it stands");
    return !damage.Unreadable();
}

}  // namespace

bool TGameSim::unSerializeLines(TGameTextLines& text, const std::string& source,
                                bool keepPrevious) {
    const auto started = std::chrono::steady_clock::now();
    Loading = true;
    PushCursor("curLoad");
    bool result = false;
    int step = 0;
    const std::string name = source.empty() ? std::string("(text)") : source;

    const int count = text.Count();
    LoadFailure = TLoadFailure::NotAGame;

    if (count <= 1) {
        AddToLog({"TGameSim.UnSerialize", "Too few entries", count, name}, lsError, loPadFirst,
                 MainChannel);
    } else if (count < HeaderLines + 1) {
        // The header is read by position: a shorter text cannot be a game.
        AddToLog({"TGameSim.UnSerialize", "Too few entries", count, name}, lsError, loPadFirst,
                 MainChannel);
    } else if (plat::trimView(text.FirstLine) != "{Gamesim}") {
        AddToLog({"TGameSim.UnSerialize", "Wrong start tag, found:", std::string(text.FirstLine),
                  "expected:", "{Gamesim}"},
                 lsWarning, loPadFirst, MainChannel);
    } else if (plat::trimView(text.LastLine) != "{/Gamesim}") {
        AddToLog({"TGameSim.UnSerialize", "Wrong end tag, found:", std::string(text.LastLine),
                  "expected:", "{/Gamesim}"},
                 lsWarning, loPadFirst, MainChannel);
    } else if (!damageAllowsReading(text, name)) {
        // Logged: nothing of the file is used, the game stays as it was.
        LoadFailure = TLoadFailure::Damaged;
    } else {
        LoadFailure = TLoadFailure::None;
        const TProcessValues process;
        const TGameHeader header = *this;
        const uint8_t loyaltyRule = LoyaltyRule;
        TModelStash old;
        old.Factions = std::move(Factions);
        old.RegionCmns = std::move(RegionCmns);
        old.EventStates = std::move(EventStates);
        old.RelationMatrix = std::move(RelationMatrix);
        old.TreatyMatrix = std::move(TreatyMatrix);
        old.DiploObjects = std::move(DiploObjects);
        old.MapAleas = std::move(MapAleas);
        if (Weather) {
            old.Weathers = Weather->RegionWeathers;
            old.ForcedWeathers.Assign(Weather->ForcedWeathers);
        }
        if (EcoModule) old.WorldPrices = EcoModule->WorldPrices;
        if (Diplomacy) old.DiplomacyValue = Diplomacy->Value;
        old.Player = PlayerFaction;
        old.Leader = VPLeader;
        old.RunnerUp = VPRunnerUp;
        old.Loaded = GameLoaded;

        // The new game starts empty, with game UIDs from 1,000,001.
        step = 10;
        startEmptyGame();
        // Freed now, the old game and the new one are never in memory
        // together.
        if (!keepPrevious) {
            // In the order the stash itself would free them.
            old.MapAleas.reset();
            old.DiploObjects.reset();
            old.TreatyMatrix.reset();
            old.RelationMatrix.reset();
            old.EventStates.reset();
            old.RegionCmns.reset();
            old.Factions.reset();
            old.Player = old.Leader = old.RunnerUp = nullptr;
        }

        const bool read = Guarded("TGameSim.UnSerialize", step, false, [&] {
            // The header's lines, read by position.
            std::vector<std::string> head;
            head.reserve(HeaderLines);
            for (int n = 0; n < HeaderLines; ++n)
                head.emplace_back(text.Head[static_cast<size_t>(n)]);
            auto line = [&](int n) -> const std::string& { return head[static_cast<size_t>(n)]; };
            TSettings& s = Settings();
            step = 20;
            // Line 17 first: the turns per year the calendar accepts (4, 12,
            // 24 or 48; any other value counts as 12), then the days.
            {
                int32_t tpy = headerInt(line(17));
                if (tpy != 4 && tpy != 12 && tpy != 24 && tpy != 48) tpy = 12;
                const int32_t days = Calendar().DaysPerTurn;
                SetTurnsPerYear(tpy);
                if (Calendar().DaysPerTurn != days) LoadTurnNames();
            }
            // Line 27 before the lines whose reading its modes decide.
            if (s.rulReadFromScen) ReadRulesLine(line(27));

            Turn = headerInt(line(2));
            LastTurn = headerInt(line(3));
            GameName = line(4);
            ScenName = line(5);
            ScenText = line(6);
            Side1Tags = line(7);
            Side2Tags = line(8);
            IsTutorial = line(9) == "1";
            ScenFavored = line(10);
            ScenBGround1 = line(11);
            ScenBGround2 = line(12);
            LoyaltyRule = line(15) == "1" ? 1 : 0;
            FileVersionText = line(16);
            FirstTurn = headerInt(line(18));
            if (s.RenewSeed)
                GameSeed = static_cast<int32_t>(RandomState().RandSeed) % 2048 + 10000;
            else
                GameSeed = headerInt(line(19));
            {
                const TMapLimit whole{-s.sysGameSimBorder, -s.sysGameSimBorder,
                                      s.sysGameSimWidth + s.sysGameSimBorder,
                                      s.sysGameSimHeight + s.sysGameSimBorder};
                MapLimit = whole;
                WholeMap = true;
                if (s.LimitMapScen && line(20).size() > 10) {
                    const auto f = ruleLineFields(line(20));
                    auto field = [&](size_t i, int32_t def) {
                        return i < f.size() ? StrToIntSafe(plat::trim(f[i]), true, def) : def;
                    };
                    MapLimit = {field(0, whole.Left), field(1, whole.Top), field(2, whole.Right),
                                field(3, whole.Bottom)};
                    WholeMap = false;
                }
            }
            LoadingText = line(21);
            {
                const auto f = ruleLineFields(line(22));
                GlobSupplyProdMod = GlobSupplyConsMod = 100;
                if (f.size() == 3 && f[0] == "GlobSupplyMod") {
                    GlobSupplyProdMod = headerInt(f[1]);
                    GlobSupplyConsMod = headerInt(f[2]);
                }
            }
            if (s.rulCommerceMode == 2 && EcoModule) EcoModule->PricesFromText(line(23));
            if (s.rulDiplomacyMode > 0) {
                // A placeholder (a file written without diplomacy) gives
                // empty matrices.
                if (plat::trim(line(24)) != DiploPlaceholder) RelationMatrix->Unserialize(line(24));
                if (plat::trim(line(25)) != DiploPlaceholder &&
                    !TreatyMatrix->UnSerialize(line(25)))
                    TreatyMatrix = std::make_unique<TTreatyMatrix>(this);
                if (Diplomacy)
                    Diplomacy->Value =
                        plat::trim(line(26)) == DiploPlaceholder ? 0 : headerInt(line(26));
            }
            DiploObjects->SetUseLookup(false);
            if (s.rulDiplomacyMode > 1 && plat::trim(line(28)) != DiploObjectsPlaceholder)
                DiploObjects->UnSerialize(line(28));
            MapAleas->UnSerialize(line(29));
            ScenImageBox = line(30);
            if (Weather) {
                Weather->ForcedWeathers.Clear();
                if (plat::trim(line(32)) != "<ForcedWeather>")
                    for (std::string_view w : SplitFieldsEach(line(32), '&'))
                        if (!w.empty()) Weather->ForcedWeathers.Add(std::string(w));
            }
            {
                const auto f = ruleLineFields(line(33));
                CustomMM = TCustomMM{};
                if (!f.empty() && f[0] == "ScenMM") {
                    if (f.size() > 1) CustomMM.Name = f[1];
                    if (f.size() > 2) CustomMM.Scale = StrToIntSafe(plat::trim(f[2]), true, 100);
                    if (f.size() > 3) CustomMM.X = StrToIntSafe(plat::trim(f[3]), true, 0);
                    if (f.size() > 4) CustomMM.Y = StrToIntSafe(plat::trim(f[4]), true, 0);
                }
            }
            ForcedComponents = line(34);
            FrontService().ApplyForcedComponents(ForcedComponents);
            InjectLockedKeys(line(35));
            // The ranks belong to the process-wide model list: a game read
            // after another starts from the definitions' rank.
            Models().ResetImageRanks();
            Models().InjectModelImgRanks(line(36));
            StartScripts = line(37);

            // The blocks, found in one pass.
            std::vector<TBlockRange> blocks[4];
            if (!text.FindBlocks(blocks, name)) return false;
            // A text cut at a block's end and closed again would read as a
            // smaller game: every region of the map and the weather must
            // have their blocks. (Event states cannot be counted: a host
            // file holds any number.)
            const int32_t regionsWanted = RegionCmns->Count();
            const bool weatherWanted = Weather != nullptr;
            if (static_cast<int32_t>(blocks[1].size()) < regionsWanted ||
                (weatherWanted && blocks[2].empty())) {
                AddToLog({"TGameSim.UnSerialize", "Blocks missing, regions found:",
                          static_cast<int64_t>(blocks[1].size()), "of", regionsWanted,
                          "weather found:", blocks[2].empty() ? "no" : "yes", name},
                         lsError, loPadFirst, MainChannel);
                return false;
            }
            plat::TStringList block;
            step = 30;
            for (const TBlockRange& r : blocks[1]) {
                text.Lines(r, block);
                RegionCmns->UnSerializeRegion(block);
            }
            step = 40;
            if (!blocks[2].empty() && Weather) {
                text.Lines(blocks[2].front(), block);
                Weather->UnSerialize(block);
            }
            step = 50;
            std::vector<std::string_view> views;
            for (const TBlockRange& r : blocks[0]) {
                TFaction* f = Factions->Add(TFaction::CreateForLoad(Factions.get(), -1));
                bool read = false;
                if (f && text.OverBytes()) {
                    // Walked once: the faction finds its nested blocks in
                    // the bytes and splits each as it reads it.
                    read = f->UnSerializeBytes(text.Bytes(r));
                } else if (f) {
                    text.Views(r, views);
                    read = f->UnSerializeLines(views);
                }
                if (!read) {
                    AddToLog({"TGameSim.UnSerialize", "Faction block not read, at line",
                              text.LineOf(r), name},
                             lsError, loPadFirst, MainChannel);
                    return false;
                }
            }
            if (s.rulDiplomacyMode > 1) DiploObjects->SetUseLookup(true);
            step = 60;
            for (const TBlockRange& r : blocks[3]) {
                text.Lines(r, block);
                auto state = std::make_unique<TEventState>();
                state->UnSerialize(block);
                EventStates->Add(std::move(state));
            }
            step = 70;
            // A scenario is written for no faction (-1); any other UID must
            // name one.
            const int32_t playerUID = headerInt(line(1));
            PlayerFaction = Factions->GetFactionByUID(playerUID, false);
            if (!PlayerFaction && playerUID != -1)
                AddToLog({"TGameSim.UnSerialize", "No current faction"}, lsError, loPadFirst,
                         MainChannel);
            step = 80;
            // The factions keep the ranks and the leaders that the victory
            // threshold reads; the game keeps the same two leaders.
            Factions->StoreVPRanks(PlayerFaction);
            VPLeader = Factions->VPLeader;
            VPRunnerUp = Factions->VPRunnerUp;
            GameDB().TutorialScenario = IsTutorial;
            step = 90;
            return FinalizeLoading();
        });
        step = 100;
        if (!read) LoadFailure = TLoadFailure::Damaged;
        if (read) {
            result = true;
            // The old game goes with the stash, and the turn the console
            // forced on it: it never reaches the game read now.
            ClearForcedTurn();
        } else if (!keepPrevious) {
            // Nothing to put back: no game is loaded.
            startEmptyGame();
            ClearForcedTurn();
            if (Weather) {
                Weather->RegionWeathers = old.Weathers;
                Weather->ForcedWeathers.Assign(old.ForcedWeathers);
            }
            if (EcoModule) EcoModule->WorldPrices = old.WorldPrices;
            if (Diplomacy) Diplomacy->Value = old.DiplomacyValue;
            static_cast<TGameHeader&>(*this) = header;
            LoyaltyRule = loyaltyRule;
            process.Restore();
        } else {
            // Put the old game back whole.
            PlayerFaction = nullptr;
            Factions = std::move(old.Factions);
            RegionCmns = std::move(old.RegionCmns);
            EventStates = std::move(old.EventStates);
            RelationMatrix = std::move(old.RelationMatrix);
            TreatyMatrix = std::move(old.TreatyMatrix);
            DiploObjects = std::move(old.DiploObjects);
            MapAleas = std::move(old.MapAleas);
            if (Weather) {
                Weather->RegionWeathers = old.Weathers;
                Weather->ForcedWeathers.Assign(old.ForcedWeathers);
            }
            if (EcoModule) EcoModule->WorldPrices = old.WorldPrices;
            if (Diplomacy) Diplomacy->Value = old.DiplomacyValue;
            PlayerFaction = old.Player;
            VPLeader = old.Leader;
            VPRunnerUp = old.RunnerUp;
            GameLoaded = old.Loaded;
            static_cast<TGameHeader&>(*this) = header;
            LoyaltyRule = loyaltyRule;
            process.Restore();
        }
    }
    Loading = false;
    PopCursor(false);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
    AddToLog({"Gamesim data", "(excluding DBs) loaded in:", static_cast<int64_t>(ms), "ms"}, lsInfo,
             loPadFirst, MainChannel);
    return result;
}

bool TGameSim::FinalizeLoading() {
    int step = 0;
    const bool background = IsBackgroundHosting();
    return Guarded("TGameSim.FinalizeLoading", step, false, [&] {
        if (!background) {
            CalcVisibleRegions(false);
            MapRefresh1 = MapRefresh2 = true;
        }
        step = 20;
        ResetVariables();
        GameLoaded = true;
        SelRegion = nullptr;
        SelStructure = nullptr;
        SelDecision = nullptr;
        step = 30;
        DiploObjects->SetUseLookup(true);
        // The right lists are not saved: every faction rebuilds them after a
        // read, whatever its kind or state.
        if (Factions)
            for (int32_t i = 0; i < Factions->Count(); ++i)
                Factions->Get(i)->RefreshRightLists(true);
        step = 35;
        // Agents link to their leaders (hosts are not saved).
        if (Factions)
            for (int32_t i = 0; i < Factions->Count(); ++i) {
                TFaction* f = Factions->Get(i);
                f->AIGuide.Agents.CalcAllHosts(*f);
            }
        step = 40;
        // The lanes' traffic weighs the harbours in operation, which the
        // region tables work out first.
        CalcRegionCommons(TRegionCmns::UpdOther);
        if (RegionCmns) RegionCmns->OrbLanesUpdates();
        step = 45;
        // The order of battle of each faction, now that the region tables
        // know which harbours are blockaded (the history's blockaded naval
        // power reads them).
        if (Factions)
            for (int32_t i = 0; i < Factions->Count(); ++i)
                Factions->Get(i)->CalcPowerAndOOBHistory();
        step = 50;
        if (TFaction* p = PlayerFaction) {
            p->UpdatePFLinks();
            p->CalcTradeAreas();
            p->CalcPopConsumption();
            p->CalcPopBuyAllMarkets(0);
            p->UpdateOverallBalance();
            p->PowerUsage = p->GetAllPowerUsage();
        }
        step = 60;
        // A turn's dice depend only on its files.
        RandomState().RandSeed = static_cast<uint32_t>(GameSeed > 0 ? GameSeed : Turn);
        step = 70;
        if (!background) {
            CalcVisibleRegions(false);
            CalcUserInterfaceLookups();
            TurnStartPending = true;
        }
        step = 90;
        if (Factions)
            for (int32_t i = 0; i < Factions->Count(); ++i) {
                TFaction* f = Factions->Get(i);
                f->StrongestEnemy = f->FindStrongestEnemy(-1);
                f->BuildColonialRegionIndex();
                f->CalcSOIValues();
            }
        step = 110;
        if (ColonialModule) ColonialModule->CalcTribalRevoltRisks();
        RebuildDecisionTexts();
        step = 120;
        if (Factions) Factions->RebuildKindLists();
        step = 130;
        // The unit types' recruitment caches belong to the game just read.
        if (GameDB().UnitDefs) GameDB().UnitDefs->ClearRecruitCaches();
        step = 140;
        if (!background) FrontService().ResetWindowsAfterLoad();
        return true;
    });
}

// ---------------------------------------------------------------------------
// Header summaries and probes

namespace {

// The text of a file, unzipped when it is an archive.
bool loadGameText(const std::string& path, plat::TStringList& text) {
    text.Clear();
    if (!plat::fileExists(path)) return false;
    LoadFromArchive(path, text);
    return true;
}

std::string aliasOf(const std::string& key) {
    const std::string a = TFileParser::GetAlias(key, true);
    return a.empty() ? key : a;
}

}  // namespace

bool TGameSim::ReadScenInfos(const plat::TStringList& text, TScenInfos& infos) {
    infos = TScenInfos{};
    if (text.Count() < HeaderLines) return false;
    auto line = [&](int n) -> const std::string& { return text[n]; };
    infos.DisplayName = aliasOf(line(5));
    infos.Description = aliasOf(line(6));
    infos.Side1 = ExtractField(line(7), 1, '&', false);
    infos.Side1More = ExtractField(line(7), 2, '&', false);
    infos.Side2 = ExtractField(line(8), 1, '&', false);
    infos.Side2More = ExtractField(line(8), 2, '&', false);
    if (!infos.Side2More.empty() && infos.Side1More.empty()) {
        infos.Side1More = infos.Side2More;
        infos.Side2More.clear();
    }
    infos.IsTutorial = line(9) == "1";
    infos.Favored = aliasOf(line(10));
    infos.CurrentTurn = headerInt(line(2));
    infos.TurnsLeft = headerInt(line(3)) - infos.CurrentTurn;
    infos.StartTurn = headerInt(line(18));
    infos.Side1Name = aliasOf(line(13));
    infos.Side2Name = aliasOf(line(14));
    int32_t tpy = headerInt(line(17));
    if (tpy != 4 && tpy != 12 && tpy != 24 && tpy != 48) tpy = 12;
    infos.TurnsPerYear = tpy;
    if (Calendar().TurnsPerYear != tpy) {
        SetTurnsPerYear(tpy);
        LoadTurnNames();
    }
    infos.CurrentDate = TurnToDateText(infos.CurrentTurn, false);
    infos.LastDate = TurnToDateText(headerInt(line(3)), false);
    infos.ImageOn = ExtractField(line(30), 1, '|', false);
    infos.ImageHL = ExtractField(line(30), 2, '|', false);
    infos.ImageOff = ExtractField(line(30), 3, '|', false);
    infos.Difficulty = StrToIntSafe(ExtractField(line(30), 4, '|', false), true, 0);
    return true;
}

bool TGameSim::ReadScenInfosFromFile(const std::string& path, TScenInfos& infos) {
    plat::TStringList text;
    if (!loadGameText(path, text)) return false;
    const bool ok = ReadScenInfos(text, infos);
    infos.FileName = path;
    return ok;
}

bool TGameSim::IsValidGameFile(const std::string& path) {
    int step = 0;
    return Guarded("TGameSim.IsValidGameFile", step, false,
                   [&] { return GameFileCache().Facts(path).Valid; });
}

bool TGameSim::IsAiFile(const std::string& path) {
    int step = 0;
    return Guarded("TGameSim.IsAiFile", step, true, [&] { return GameFileCache().Facts(path).AI; });
}

void TGameSim::PeekGameText(std::string_view text, TGameTextPeek& peek) {
    peek = TGameTextPeek{};
    size_t pos = 0;
    std::string_view line;
    int32_t count = 0;
    auto& head = peek.Head.Lines();
    while (count <= ValidGameLines && plat::nextLineView(text, pos, line)) {
        if (count < HeaderLines) head.emplace_back(line);
        ++count;
    }
    peek.Valid = count > ValidGameLines;
    if (head.size() < 2) return;
    // The faction blocks are found as the loader finds them; of each, only
    // its UID (line 1) and AI level (line 6) are read.
    const int32_t uid = GetFileFactionUID(peek.Head);
    const TGameTextLines lines(text);
    std::vector<std::vector<std::string_view>> blocks;
    lines.BlockHeads(0, 7, blocks);
    plat::TStringList block;
    for (const std::vector<std::string_view>& b : blocks) {
        block.Lines().assign(b.begin(), b.end());
        if (TFaction::PeekUID(block) == uid) {
            peek.AI = TFaction::PeekAILevel(block) != 0;
            return;
        }
    }
}

bool TGameSim::IsTutorialText(const plat::TStringList& text) {
    return text.Count() >= 10 && text[9] == "1";
}

bool TGameSim::IsLongText(const plat::TStringList& text) {
    return text.Count() >= 10 && headerInt(text[3]) - headerInt(text[2]) >= 12;
}

bool TGameSim::IsShortText(const plat::TStringList& text) {
    return text.Count() >= 10 && headerInt(text[3]) - headerInt(text[2]) < 12;
}

bool TGameSim::IsTutorialScenario(const std::string& path) {
    int step = 0;
    return Guarded("TGameSim.IsTutorialScenario", step, true,
                   [&] { return GameFileCache().Facts(path).Tutorial; });
}

bool TGameSim::IsLongScenario(const std::string& path) {
    int step = 0;
    return Guarded("TGameSim.IsLongScenario", step, true,
                   [&] { return GameFileCache().Facts(path).Long; });
}

bool TGameSim::IsShortScenario(const std::string& path) {
    int step = 0;
    return Guarded("TGameSim.IsShortScenario", step, true,
                   [&] { return GameFileCache().Facts(path).Short; });
}

int32_t TGameSim::GetFileFactionUID(const plat::TStringList& text) {
    if (text.Count() < 2) return INT32_MIN;
    return StrToIntSafe(plat::trim(text[1]), true, INT32_MIN);
}

TFaction* TGameSim::FindFactionByTag(const std::string& tag) const {
    if (tag.size() != 3 || !Factions) return nullptr;
    return Factions->GetFactionByTag(tag, false);
}
