// The debug console's commands and the values they leave for the turn.
#include "host/UHostConsole.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string_view>

#include "factionmods/UDiplomacy.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UResearchDef.h"
#include "host/UGameFlows.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

// Turns typed debug lines into immediate changes to the game and settings, or into values kept in
// one process-wide object for other code to read. EnterLine hands the text to ExecuteCommand,
// which upper-cases it, picks a row of the keyword table and runs that row's case. Map editing
// commands switch a flag on after clearing the others, and the free functions at the end report
// the flag's index. REVEALTI both acts at once and leaves its region behind, while DIPLOADD only
// queues numbers that ApplyDiploAdds later turns into entries. Window may be null throughout, so
// output and caption are stored first and the window is told afterwards.
TConsole& Console() {
    return plat::Global<TConsole>();
}

namespace {

// Tried in this order; the first that occurs anywhere in the line runs.
enum class ConsoleCommand {
    Stop,
    RgnCoo,
    Doodad,
    DynGx,
    Harbor,
    RegionSprite,
    AutoTurn,
    AIFlush,
    ForceDateTo,
    ForceEvent,
    Tech,
    NoRetreat,
    SwitchFaction,
    ChangeFaction,
    GenerateScen,
    SpeedHosting,
    LoadReplay,
    QuitReplay,
    RndMapJump,
    RevealTI,
    DiploAdd,
    ResetMilitancy,
    CleanUpLoyalty,
    TestSound,
};

// Word must be upper case, because ExecuteCommand upper-cases the line before searching it.
struct TKeyword {
    std::string_view Word;
    ConsoleCommand Command;
};

// Row order decides between words that occur in the same line: "FORCEEVENT TECHFAIR" contains both
// FORCEEVENT and TECH, and runs the former because its row comes first. Keep the array size equal
// to the number of rows, since a spare row would hold an empty word, which find() reports in every
// line.
constexpr std::array<TKeyword, 24> keywords{{
    {"STOP", ConsoleCommand::Stop},
    {"RGNCOO", ConsoleCommand::RgnCoo},
    {"DOODAD", ConsoleCommand::Doodad},
    {"DYNGX", ConsoleCommand::DynGx},
    {"HARBOR", ConsoleCommand::Harbor},
    {"REGIONSPRITE", ConsoleCommand::RegionSprite},
    {"AUTOTURN", ConsoleCommand::AutoTurn},
    {"AIFLUSH", ConsoleCommand::AIFlush},
    {"FORCEDATETO", ConsoleCommand::ForceDateTo},
    {"FORCEEVENT", ConsoleCommand::ForceEvent},
    {"TECH", ConsoleCommand::Tech},
    {"NORETREAT", ConsoleCommand::NoRetreat},
    {"SWITCHFACTION", ConsoleCommand::SwitchFaction},
    {"CHANGEFACTION", ConsoleCommand::ChangeFaction},
    {"GENERATESCEN", ConsoleCommand::GenerateScen},
    {"SPEEDHOSTING", ConsoleCommand::SpeedHosting},
    {"LOADREPLAY", ConsoleCommand::LoadReplay},
    {"QUITREPLAY", ConsoleCommand::QuitReplay},
    {"RNDMAPJUMP", ConsoleCommand::RndMapJump},
    {"REVEALTI", ConsoleCommand::RevealTI},
    {"DIPLOADD", ConsoleCommand::DiploAdd},
    {"RESETMILITANCY", ConsoleCommand::ResetMilitancy},
    {"CLEANUPLOYALTY", ConsoleCommand::CleanUpLoyalty},
    {"TESTSOUND", ConsoleCommand::TestSound},
}};

// The size must match the rows here too: a spare slot would be a null pointer, from which append()
// cannot build a string.
constexpr std::array<const char*, 29> helpLines{{
    "--------------------",
    "Quit : Quit the Console",
    "Stop: Stop current command",
    "Clear : Clear the Console if its text.",
    "--------------------",
    "RgnCoo#: Alter Region Coordinate # (0 to xxx)",
    "Doodad#: Alter Doodad Coordinate # (0 to xxx)",
    "Doodad: Alter Doodad0 Coordinate",
    "DynGx#: Alter Dyn Gx Coordinate # (0 to xxx)",
    "Harbor: Rotate the harbor sprite",
    "AutoTurn #: Set AutoTurn to this value (0 = Halt)",
    "'AIFlush ON' or 'AIFlush OFF': Set AI Flush On Calc to ON or OFF",
    "ForceDateTo YYYY/MM/DD: Set the date.",
    "ForceEvent <EventName>: Event will trigger next turn.",
    "Tech <TechUID>: Tech will trigger next turn.",
    "NoRetreat <Round>: Prevent retreat until Round+1",
    "SwitchFaction <FacTag>: Switch to this faction next turn.",
    "ChangeFaction <FacTag>: Instant change to this faction (don't host!).",
    "SpeedHosting <0, 1 or 2>: Debug mode only!",
    "RndMapJump <Int Value>: Debug mode only!",
    "RevealTI <0 or RgnUID>: Reveal a region or all (with 0).",
    "DiploAdd <FacTag1 FacTag2 DiploUID>: Add a diplo entry.",
    "ResetMilitancy <-1 or 0 to 100>: If not -1, reset militancy to this value, all regions.",
    "CleanupLoyalty : Activate or disable the cleaning up of odd loyalties on all regions.",
    "Regionsprite : Activate Region sprite edition",
    "LoadReplay <FullPath>",
    "QuitReplay",
    "TestSound <SndIdx> : Test a sound, index are specifieds in Sounds\\Sounds.ini.",
    "--------------------",
}};

// The text from the line's first blank to its end, trimmed; the whole line
// when it has no blank.
std::string argumentOf(const std::string& line) {
    // The caller has already trimmed the line, so the first blank ends the first word. "TECH 12"
    // gives "12", while a bare "AUTOTURN" gives "AUTOTURN", which numberOf then reads as 0.
    const size_t blank = line.find(' ');
    return plat::trim(blank == std::string::npos ? std::string_view(line)
                                                 : std::string_view(line).substr(blank));
}

// The digit right after the keyword; anything else counts as 0.
int32_t indexAfter(const std::string& line, std::string_view keyword) {
    // The keyword must occur in the line, as find() is not checked; ExecuteCommand passes only the
    // word it just matched. One digit is read and it must touch the keyword: "DOODAD3" gives 3,
    // "DOODAD 3" gives 0 and "RGNCOO12" gives 1. The result therefore stays within 0 to 9 and fits
    // the ten edit slots.
    const size_t at = line.find(keyword) + keyword.size();
    const char c = at < line.size() ? line[at] : '\0';
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// Text that is no number becomes 0 instead of an error. REVEALTI, where 0 means every region, uses
// StrToIntChecked for that reason.
int32_t numberOf(const std::string& text) {
    return StrToIntSafe(text, true, 0);
}

// "YYYY/MM/DD" with a month and a day in range; anything else would be
// read as some other turn.
bool isConsoleDate(const std::string& text) {
    // The length is tested first, so the fixed positions used here and below exist in the string.
    if (text.size() != 10 || text[4] != '/' || text[7] != '/') return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    const int32_t month = numberOf(text.substr(5, 2));
    const int32_t day = numberOf(text.substr(8, 2));
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// A typed name is a file of the Scripts folder itself, never a path.
bool isScriptFileName(const std::string& name) {
    // The caller joins the name to ScriptsPath, so separators, a drive colon and ".." are refused:
    // "MAP.INI" passes, "SUB/MAP.INI" does not.
    return !name.empty() && name.find_first_of("/\\:") == std::string::npos &&
           name.find("..") == std::string::npos;
}

void message(const std::string& text) {
    plat::Dialogs().ShowMessage(text);
}

// Also null when there is no game or no faction list, so a caller that gets a faction may use game
// without testing it again.
TFaction* factionOfTag(TGameSim* game, const std::string& tag) {
    // Every argument arrives upper-cased, so a tag is matched in any case.
    return game && game->Factions ? game->Factions->GetFactionByTagAnyCase(tag) : nullptr;
}

// The array length is deduced, so one function serves all three flag arrays. Index 0 is a real
// slot, hence -1 for none.
template <size_t N>
int32_t lowestOn(const std::array<bool, N>& flags) {
    for (size_t i = 0; i < N; ++i)
        if (flags[i]) return static_cast<int32_t>(i);
    return -1;
}

// Whether the global list may take the entry: two distinct factions, and
// no entry of that option between them in either direction, whatever its
// state (in effect or pending).
bool canAddEntry(const TDiploObjectList& list, const TFaction* sender, const TFaction* receiver,
                 int32_t optionUID) {
    if (!sender || !receiver || sender == receiver) return false;
    return !list.FetchDiploObjectUniDir(sender, receiver, optionUID) &&
           !list.FetchDiploObjectUniDir(receiver, sender, optionUID);
}

}  // namespace

// Reset assigns a fresh console, so the banner comes back then; CLEAR empties the output without
// restoring it.
TConsole::TConsole() {
    Output.push_back(Banner);
}

void TConsole::setCaption(const std::string& text) {
    Caption = text;
    if (Window) Window->Changed();
}

void TConsole::append(const std::string& line) {
    Output.push_back(line);
    if (Window) Window->Changed();
}

// Each editing command calls this before setting its own flag, which is what keeps at most one
// mode on. DynGxStatus goes too, or the renderer would go on drawing the text of an edit that has
// ended.
void TConsole::stopEditing() {
    RegionCooEdit.fill(false);
    DoodadEdit.fill(false);
    DynGxEdit.fill(false);
    HarborEdit = false;
    RegionSpriteEdit = false;
    DynGxStatus.clear();
}

void TConsole::ShowWindow() {
    // Kept apart from the window so that IsWindowVisible answers even when none is installed.
    visible_ = true;
    if (Window) Window->SetVisible(true);
}

void TConsole::HideWindow() {
    visible_ = false;
    if (Window) Window->SetVisible(false);
}

void TConsole::FormKeyDown(int32_t& key) {
    // Either console key closes it, as either opens it: on a keyboard whose
    // console key is the backquote (192) the console would otherwise keep
    // the keyboard, taking that key as typing.
    if (key != 222 && key != 192) return;
    HideWindow();
    // Set on this path alone: QUIT and LOADREPLAY hide the window through HideWindow and leave the
    // flag as it was.
    JustClosed = true;
    key = 0;
}

// The command runs before its echo, so "?" lists the help first and then shows "?", and CLEAR
// leaves its own echo as the only line. The text is echoed as typed, and QUIT is recognised with
// the same trimming and upper-casing that ExecuteCommand applies.
void TConsole::EnterLine(const std::string& text) {
    if (!ExecuteCommand(text))
        append("Unknown Command");
    else if (plat::asciiUpper(plat::trim(text)) != "QUIT")
        append(text);
}

// Both scalars go back to -1, not 0, because 0 as a reveal region means all of them. Speed
// hosting, map jumps and the edit modes are left alone; Reset clears those.
void TConsole::ClearPending() {
    ConsoleSwitchFaction = -1;
    ConsoleRevealRegion = -1;
    QueuedDiplomacy.clear();
    ConsoleTechQueue.clear();
}

void TConsole::Reset() {
    // The assignment below replaces every field, Window included, so the pointer is saved around
    // it; otherwise the front end's window would be cut off from later changes.
    IConsoleWindow* window = Window;
    *this = TConsole();
    Window = window;
    if (Window) Window->Changed();
}

// True means that a command was recognised, not that it took effect: "TECH 0" returns true and
// queues nothing.
bool TConsole::ExecuteCommand(const std::string& typed) {
    // Arguments are cut from this upper-cased copy, so event names, tags and script names all
    // reach their users in capitals.
    const std::string line = plat::asciiUpper(plat::trim(typed));
    // QUIT, CLEAR and "?" are compared with the whole line. A substring test would let QUIT
    // swallow QUITREPLAY.
    if (line == "QUIT") {
        HideWindow();
        return true;
    }
    if (line == "CLEAR") {
        Output.clear();
        if (Window) Window->Changed();
        return true;
    }
    if (line == "?") {
        for (const char* help : helpLines) append(help);
        return true;
    }
    const auto found = std::find_if(keywords.begin(), keywords.end(), [&](const TKeyword& k) {
        return line.find(k.Word) != std::string::npos;
    });
    if (found == keywords.end()) return false;

    // May be null when no game is loaded; the cases that need a game test it themselves or through
    // factionOfTag.
    TGameSim* game = GameSim();
    TSettings& settings = Settings();
    const std::string arg = argumentOf(line);
    const std::string index = std::to_string(indexAfter(line, found->Word));
    switch (found->Command) {
        // Ends editing only. Forced events, queued techs, a pending faction switch and the like
        // survive it.
        case ConsoleCommand::Stop:
            stopEditing();
            setCaption("Console");
            break;
        case ConsoleCommand::RgnCoo:
            stopEditing();
            RegionCooEdit[static_cast<size_t>(indexAfter(line, found->Word))] = true;
            setCaption("Editing Region Coordinate " + index + "(Use 2-4-6-8 on NUMPAD)");
            break;
        case ConsoleCommand::Doodad:
            stopEditing();
            DoodadEdit[static_cast<size_t>(indexAfter(line, found->Word))] = true;
            setCaption("Editing Doodad of index " + index);
            break;
        case ConsoleCommand::DynGx:
            stopEditing();
            DynGxEdit[static_cast<size_t>(indexAfter(line, found->Word))] = true;
            setCaption("Editing Dyn Graphics " + index + " (Use 2-4-6-8 on NUMPAD)");
            // Has to follow setCaption, whose text it copies, and stopEditing, which empties it.
            DynGxStatus = Caption;
            break;
        case ConsoleCommand::Harbor:
            stopEditing();
            HarborEdit = true;
            setCaption("Rotating Harbors (Use 0-3 on NUMPAD)");
            break;
        case ConsoleCommand::RegionSprite:
            stopEditing();
            RegionSpriteEdit = true;
            setCaption("Regional Sprite Edition is ON");
            break;
        case ConsoleCommand::AutoTurn: {
            // The setting and the running countdown are set together: "AUTOTURN 5" puts 5 in both,
            // and a missing or unreadable number puts 0 in both.
            const int32_t turns = numberOf(arg);
            settings.aiAutoTurn = turns;
            settings.AutoTurnsLeft = turns;
            setCaption("Set AutoTurn to a value");
            break;
        }
        case ConsoleCommand::AIFlush:
            // The whole line is searched, which works because the letters of AIFLUSH do not
            // contain "on". A line without "on" switches the flush off, so "AIFLUSH" alone does
            // the same as "AIFLUSH OFF".
            settings.aiFlushOnCalc = plat::asciiLower(line).find("on") != std::string::npos;
            setCaption(std::string("Set AI Flush on Calc to ") +
                       (settings.aiFlushOnCalc ? "ON" : "OFF"));
            break;
        case ConsoleCommand::ForceDateTo: {
            // The 12 is the eleven letters of FORCEDATETO plus one separator. With "FORCEDATETO
            // 1850/03/15" the date starts at index 12; with the bare word that index lies past the
            // end, where substr would throw, so the date is left empty.
            const size_t at = line.find(found->Word) + 12;
            const std::string date = at < line.size() ? plat::trim(line.substr(at)) : std::string();
            // DateToTurn is called only for a well-formed date. A malformed one becomes turn 0 and
            // is refused just below, together with any date whose turn is under 1.
            const int32_t turn = isConsoleDate(date) ? DateToTurn(date) : 0;
            if (turn < 1 || !game) {
                setCaption("Date not understood: " + date + " (YYYY/MM/DD)");
                break;
            }
            game->ForceTurn(turn);
            setCaption("Date forced to: " + date + ", = turn number " + std::to_string(turn));
            break;
        }
        case ConsoleCommand::ForceEvent:
            ForcedEvents.push_back(arg);
            setCaption("Forcing " + arg + " Num Forced: " + std::to_string(ForcedEvents.size()));
            break;
        case ConsoleCommand::Tech: {
            // An argument starting with '$' goes through Localize, whose text is then read as the
            // number; others are read directly.
            const int32_t uid = numberOf(!arg.empty() && arg[0] == '$' ? Localize(arg) : arg);
            const TResearchDefs* defs = ResearchDefsOrNull();
            // Entry 0 is never accepted: with a Count of 50, UIDs 1 to 49 pass. A refused UID
            // leaves queue and caption as they were, and the test must precede Get.
            if (!defs || uid < 1 || uid > defs->Count() - 1) break;
            ConsoleTechQueue.push_back(uid);
            setCaption("Tech " + defs->Get(uid)->Name + " will be discovered next turn.");
            break;
        }
        case ConsoleCommand::NoRetreat:
            // "NORETREAT 3" stores 3, the last round without retreat, and the caption names round
            // 4 as the first that allows it.
            NoRetreatRound = numberOf(arg);
            setCaption("No Retreat before Round " + std::to_string(NoRetreatRound + 1));
            break;
        case ConsoleCommand::SwitchFaction: {
            TFaction* f = factionOfTag(game, arg);
            if (!f) {
                message("Sorry no faction found with tag " + arg);
                break;
            }
            // Records the UID and touches nothing in the game yet; typing the command again
            // replaces the earlier choice.
            ConsoleSwitchFaction = f->GetUID();
            setCaption("Switching next turn to faction " + f->GetName());
            break;
        }
        case ConsoleCommand::ChangeFaction: {
            TFaction* f = factionOfTag(game, arg);
            if (!f) {
                message("Sorry no faction found with tag " + arg);
                break;
            }
            // Unlike SWITCHFACTION this takes effect at once, so the new faction's trade areas,
            // production and balance are recomputed here. A switch that is already pending stays
            // pending.
            game->PlayerFaction = f;
            f->CalcTradeAreas();
            f->CollectProduction(f->Production, -1, false, true);
            f->UpdateOverallBalance();
            setCaption("Instant change of faction to " + f->GetName() + " (don't host!)");
            break;
        }
        case ConsoleCommand::GenerateScen: {
            // Tested on the line because argumentOf returns the whole line when there is no blank,
            // which would make the command word the file name.
            const std::string name = line.find(' ') == std::string::npos ? "script.ini" : arg;
            setCaption("Generating scenario " + name);
            if (!game) break;
            if (!isScriptFileName(name)) {
                game->SetStatusMessage("A scenario script is a file of the Scripts folder: " + name,
                                       0);
                break;
            }
            const std::string path = GlobVar().ScriptsPath + "\\" + name;
            if (!plat::fileExists(path)) break;
            const bool built = GenerateScenario(*game, path, {.FlushBeforeParse = true});
            // Outside editor mode the save command would write the player's
            // orders into whatever game was last loaded.
            if (built && settings.EditorMode) OnSaveGame(*game, false);
            break;
        }
        case ConsoleCommand::SpeedHosting:
            SpeedHosting = numberOf(arg);
            setCaption("Speed hosting " + arg);
            break;
        case ConsoleCommand::LoadReplay:
            setCaption("Loading Replay ");
            // The window is hidden only when OnToReplay reports success; otherwise the console
            // stays open.
            if (game && OnToReplay(*game)) HideWindow();
            break;
        case ConsoleCommand::QuitReplay:
            setCaption("Quitting Replay ");
            if (game) OnReplayStop(*game);
            break;
        case ConsoleCommand::RndMapJump:
            RandomMapJumps = numberOf(arg);
            setCaption("Random map jump " + arg);
            break;
        case ConsoleCommand::RevealTI: {
            // A word that is no number would read as 0, which reveals every
            // region: refused, the caption says so.
            int32_t region = -1;
            if (!StrToIntChecked(arg, region, NoValue)) {
                setCaption("The specified region is unknown " + arg);
                break;
            }
            // Region 0 passes as "all", so the accepted range is 0 to Count() - 1.
            if (region < 0 || region > RegionDefs().Count() - 1) {
                message("The specified region is unknown " + arg);
                break;
            }
            setCaption("Revealing this region (0 = all) ");
            ApplyRevealTI(region);
            ConsoleRevealRegion = region;
            break;
        }
        case ConsoleCommand::DiploAdd: {
            // Splits at blanks in the order sender, receiver, item; further words are ignored.
            std::istringstream words(arg);
            std::string tag1, tag2, item;
            words >> tag1 >> tag2 >> item;
            TFaction* f1 = factionOfTag(game, tag1);
            if (!f1) {
                message("Sorry no faction found with tag " + tag1);
                break;
            }
            TFaction* f2 = factionOfTag(game, tag2);
            if (!f2) {
                message("Sorry no faction found with tag " + tag2);
                break;
            }
            const int32_t uid = numberOf(Localize(item));
            const TDiplomacyDefList* defs = GameDB().DiplomacyDefs.get();
            if (!defs || uid < 1 || uid > defs->Count() - 1) {
                message("Sorry this diplomacy item is not recognized" + item);
                break;
            }
            const TDiplomacyDef* def = defs->Get(uid);
            // The three numbers are added in one call because ApplyDiploAdds reads the queue in
            // groups of three. UIDs are stored instead of pointers, and are looked up again when
            // the entry is made.
            QueuedDiplomacy.insert(QueuedDiplomacy.end(), {f1->GetUID(), f2->GetUID(), def->UID});
            setCaption(f1->GetName() + " > " + def->Name + " > " + f2->GetName());
            break;
        }
        case ConsoleCommand::ResetMilitancy: {
            const int32_t value = numberOf(arg);
            // Militancy is a percentage; -1 turns the reset off.
            if (value < -1 || value > 100) break;
            settings.twkMilitancyResetTo = value;
            setCaption("Militancy will be reset to " + arg);
            break;
        }
        case ConsoleCommand::CleanUpLoyalty: {
            if (!game || !game->RegionCmns) break;
            // A reference, so the toggle writes into the game's regions. The flag is not a console
            // value, and neither Reset nor ClearPending changes it.
            bool& flag = game->RegionCmns->CleanUpLoyalty;
            flag = !flag;
            setCaption(std::string("Clean up loyalty ") + (flag ? "Active" : "Disabled"));
            break;
        }
        case ConsoleCommand::TestSound:
            setCaption("Testing Sound (as an index) " + arg);
            // The catalogue plays only the indexes it holds.
            PlayMediaSoundByIndex(numberOf(arg));
            break;
    }
    return true;
}

void TConsole::ApplyRevealTI(int32_t regionUID) {
    if (Settings().rulExploration != 1) {
        message("ApplyRevealTI only handle simple exploration mode.");
        return;
    }
    TGameSim* game = GameSim();
    // A negative UID, such as the -1 that stands for no pending reveal, ends here without a
    // message.
    if (!game || !game->Factions || regionUID < 0) return;
    for (int32_t i = 0; i < game->Factions->Count(); ++i) {
        TFaction* f = game->Factions->Get(i);
        if (!f) continue;
        if (regionUID == 0)
            f->RevealAllRegions();
        else
            f->SetRegionExplored(regionUID);
    }
}

void TConsole::ApplyDiploAdds(TGameSim& game) {
    const TDiplomacyDefList* defs = GameDB().DiplomacyDefs.get();
    size_t next = 0;
    // Only whole triples are consumed. Six values give two rounds, with next at 0 and 3; seven
    // give none, since 7 % 3 is 1 and the grouping cannot be trusted. The subtraction cannot wrap,
    // because next grows by 3 only while at least 3 values remain.
    while (game.DiploObjects && game.Factions && defs && QueuedDiplomacy.size() - next >= 3 &&
           (QueuedDiplomacy.size() - next) % 3 == 0) {
        const int32_t senderUID = QueuedDiplomacy[next];
        const int32_t receiverUID = QueuedDiplomacy[next + 1];
        const int32_t optionUID = QueuedDiplomacy[next + 2];
        // Advanced before the checks, so that the continue below moves on to the next triple
        // instead of repeating this one.
        next += 3;
        TFaction* sender = game.Factions->GetFactionByUID(senderUID, false);
        TFaction* receiver = game.Factions->GetFactionByUID(receiverUID, false);
        const TDiplomacyDef* def = defs->At(optionUID);
        // Accepted entries go straight into the list, so a second identical or reversed triple in
        // the same queue is found there and skipped.
        if (!def || !canAddEntry(*game.DiploObjects, sender, receiver, optionUID)) continue;
        TDiploObjectStruc record;
        // Gives the fields not assigned below their starting values.
        InitDiploObjectStruc(record);
        record.SenderUID = senderUID;
        record.ReceiverUID = receiverUID;
        record.StartTurn = game.Turn;
        // On turn 40 with a DIDuration of 12 the entry ends on turn 52.
        record.EndTurn = game.Turn + def->DIDuration;
        record.OptionUID = optionUID;
        record.State = dsInEffect;
        game.DiploObjects->AddByStruc(record);
    }
    // Refused triples are dropped as well, and so is the whole queue when a needed list was
    // missing; nothing is retried on a later turn.
    QueuedDiplomacy.clear();
}

int32_t GetRegionCooEditIndex() {
    return lowestOn(Console().RegionCooEdit);
}
int32_t GetDoodadEditIndex() {
    return lowestOn(Console().DoodadEdit);
}
int32_t GetDynGxEditIndex() {
    return lowestOn(Console().DynGxEdit);
}
bool IsRegionCooEditing() {
    // Slot 0 counts as editing, hence >= 0.
    return GetRegionCooEditIndex() >= 0;
}
bool IsDoodadEditing() {
    return GetDoodadEditIndex() >= 0;
}
bool IsDynGxEditing() {
    return GetDynGxEditIndex() >= 0;
}
