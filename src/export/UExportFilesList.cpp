// The file picker "FILEPICK": the scenarios ("NewGame"), the saved games
// ("LoadGame") or the replays ("Replay") as clickable lines, with a
// description of the line under the mouse.
//
// The folders are listed at most every 20 frames (the file layer reads a
// folder again only when it changed); the files' headers, validity, AI
// flags and order marks come from the game-file cache, so the lines are
// rebuilt only when a listed file (or its order file) changed. The
// replay headers are the turn layer's objects and stay here: the game
// object cannot hold them.
#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "export/UExportSteps.h"
#include "export/UGameSimExport.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameFileCache.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "host/UHost.h"
#include "host/UReplay.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"

namespace TGameSimExport {
namespace {

// Lists the files of the picker's mode, turns them into numbered lines and draws the visible ones
// with a panel for the line under the mouse. ExportFilesList checks state and screen and runs
// eflBody under a guard; eflBody has eflRefresh bring the rows up to date before it reads them,
// then draws, calling eflDescribe for the hovered row. Paths and texts live in the game object's
// FileRows, while colours and replay headers live in TFilesListState. Both sides use the same row
// number, so they have to be filled together.
constexpr int32_t eflRows = TGameSim::FileRowCount;
constexpr int32_t eflRefreshFrames = 20;

// A replay's header as the list read it, with the file's stamp.
struct TFilesListReplay {
    std::string Path;
    // Size and time start at -1 and, together with the path, decide whether a header read earlier
    // may be used again.
    int64_t Size = -1, TimeNs = -1;
    // The header has one owner at a time. Reuse moves it from the old list into the new one and
    // leaves the old entry null.
    std::unique_ptr<TReplay> Replay;
};

struct TFilesListState {
    // The mode, the joined paths and the cache generation of the last rebuild. Rows are kept while
    // all three still match and no rebuild is asked for.
    std::string LastMode;
    std::string LastList;
    uint64_t CacheGeneration = 0;
    int32_t FileCount = 0;
    // Indexed by row like FileRows, so a colour has to be set whenever its row is filled.
    std::array<uint32_t, eflRows> Colors{};
    // The replay headers, one per listed replay in the list's order.
    std::vector<TFilesListReplay> Replays;
    // The file whose header the description panel shows.
    std::string DescribedFile;
    TScenInfos Described;
};

TFilesListState& eflState() {
    return plat::Global<TFilesListState>();
}

// "\Backup1", "/Backup2": a folder of the path whose name begins with
// "Backup", whichever separator precedes it.
bool eflIsBackupPath(const std::string& path) {
    // A separator must stand before the name and another somewhere after it, which tells a folder
    // from a file. "Saves\Backup1\a.trn" matches; "Saves\Backup.trn" and "Saves\MyBackup\a.trn" do
    // not. The search goes on after a miss, since a later folder may still match.
    for (size_t p = path.find("Backup"); p != std::string::npos; p = path.find("Backup", p + 1))
        if (p > 0 && plat::isSeparator(path[p - 1]) &&
            path.find_first_of("\\/", p) != std::string::npos)
            return true;
    return false;
}

std::vector<std::string> eflSplit(const std::string& joined) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < joined.size()) {
        // Either character ends a piece, so "\r\n" leaves an empty piece between the two, which is
        // dropped. A last piece without a line end is kept.
        size_t end = joined.find_first_of("\r\n", start);
        if (end == std::string::npos) end = joined.size();
        if (end > start) out.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The files of the mode, in the order the folders list them.
std::vector<std::string> eflListFiles(const std::string& mode) {
    const TGlobVar& g = GlobVar();
    const TSettings& s = Settings();
    std::vector<std::string> files;
    if (mode == "NewGame") {
        // The program's own scenarios come first and the extra folders follow, so the own ones get
        // the lowest line numbers.
        files = eflSplit(ListFiles(g.ScensPath + "\\*.scn", false));
        std::vector<std::string> masks;
        if (AddExtraScenarioFolders(masks))
            for (const std::string& mask : masks)
                for (std::string& f : eflSplit(ListFiles(mask, false))) files.push_back(f);
    } else if (mode == "LoadGame" || mode == "Replay") {
        // Replays always use rpl; for saved games the sysNFS setting chooses between hst and trn.
        // A mode other than the three known ones leaves the list empty.
        const std::string ext = mode == "Replay" ? "rpl" : s.sysNFS ? "hst" : "trn";
        for (std::string& f : eflSplit(ListFiles(g.SavesPath + "\\*." + ext, true)))
            if (!eflIsBackupPath(f)) files.push_back(std::move(f));
    }
    return files;
}

std::string eflJoin(const std::vector<std::string>& files) {
    std::string out;
    // Ends each path with a line break, so two lists give the same text only when they hold the
    // same paths in the same order. The refresh relies on that to notice a change.
    for (const std::string& f : files) out += f + "\r\n";
    return out;
}

// Each of red, green and blue times 135 / 100, kept within 150 .. 255.
uint32_t eflLighten(uint32_t color) {
    auto part = [&](int shift) {
        // A part of 100 gives 135 and is raised to 150, 160 gives 216, and 200 gives 270 and is
        // cut to 255. Even black therefore comes out as a mid grey.
        const int32_t v = static_cast<int32_t>((color >> shift) & 0xFF) * 135 / 100;
        return static_cast<uint32_t>(std::clamp(v, 150, 255)) << shift;
    };
    // The top byte is carried over unchanged, so lightening does not alter the opacity.
    return part(0) | part(8) | part(16) | (color & 0xFF000000u);
}

// A moment as the player's clock shows it: "dd/mm/yyyy hh:mm:ss".
std::string eflDateText(std::time_t t) {
    std::tm tm{};
    // A moment that cannot be turned into local time gives an empty text, not a half-filled one.
    if (!localtime_r(&t, &tm)) return {};
    char text[32];
    std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", &tm);
    return text;
}

std::string eflFileTime(const std::string& path) {
    const int64_t ns = plat::fileTimeNs(path);
    // A negative time means the file's time could not be had and gives an empty text. Otherwise
    // the nanoseconds are cut down to whole seconds.
    std::string text =
        ns < 0 ? std::string() : eflDateText(static_cast<std::time_t>(ns / 1000000000));
    // Ten characters leave the date alone, for languages 2 and 4; sixteen add the hours and
    // minutes. The seconds are dropped in both cases.
    const size_t cut = Settings().Language == 2 || Settings().Language == 4 ? 10 : 16;
    if (text.size() > cut) text.resize(cut);
    return text;
}

// The replay headers of the listed files: a header is read again only
// when its file changed; files without a valid header leave the list.
void eflReadReplays(std::vector<std::string>& files) {
    TFilesListState& st = eflState();
    // The old headers are set aside and the state's list is built anew. The clear that follows is
    // needed because a moved-from vector has no promised content.
    std::vector<TFilesListReplay> kept = std::move(st.Replays);
    st.Replays.clear();
    std::vector<std::string> valid;
    for (const std::string& f : files) {
        TFilesListReplay r;
        r.Path = f;
        plat::fileSizeAndTime(f, r.Size, r.TimeNs);
        for (TFilesListReplay& old : kept)
            if (old.Replay && old.Path == f && old.Size == r.Size && old.TimeNs == r.TimeNs) {
                r.Replay = std::move(old.Replay);
                break;
            }
        if (!r.Replay) {
            r.Replay = std::make_unique<TReplay>(nullptr);
            // A failed read is marked invalid explicitly, so whatever the header held before the
            // failure cannot let the file into the list.
            if (!r.Replay->LoadInfos(f)) r.Replay->Infos.Valid = false;
        }
        if (!r.Replay->Infos.Valid) continue;
        valid.push_back(f);
        st.Replays.push_back(std::move(r));
    }
    // The file list and the header list now have the same length and order. Row i of the replay
    // list relies on this when it takes header i.
    files = std::move(valid);
}

// Step 3: the list re-read, and the lines rebuilt when it changed.
void eflRefresh(TGameSim& sim, const std::string& mode, int32_t frameCount) {
    TFilesListState& st = eflState();
    // A new mode or a rebuild request is served at once; otherwise the folders are listed only on
    // frames divisible by 20.
    if (mode == st.LastMode && frameCount % eflRefreshFrames != 0 && !sim.FileListRebuild) return;
    std::vector<std::string> files = eflListFiles(mode);
    TGameFileCache& cache = GameFileCache();
    const bool replay = mode == "Replay";
    if (replay) {
        eflReadReplays(files);
    } else {
        // Replay mode left: its headers go.
        st.Replays.clear();
        // Invalid files and (unless shown) the computer's files leave the
        // list; the cache reads only files that changed.
        std::vector<std::string> kept;
        for (const std::string& f : files) {
            const TGameFileFacts& facts = cache.Facts(f);
            // Invalid files go in any case, the computer's files only while SeeAIFiles is off.
            if (!facts.Valid || (!sim.SeeAIFiles && facts.AI)) continue;
            // The result is not used here. The call has the cache look at the save's order file
            // before the generation is compared below, so changed orders can lead to a rebuild.
            if (mode == "LoadGame") cache.OrderFacts(f);
            kept.push_back(f);
        }
        files = std::move(kept);
    }
    const std::string text = eflJoin(files);
    // The joined paths show files that came, went or moved. The generation covers a file whose
    // content changed under the same path, which the text cannot show.
    if (text == st.LastList && mode == st.LastMode && !sim.FileListRebuild &&
        st.CacheGeneration == cache.Generation())
        return;
    // The request is cleared only here, once the rebuild is certain to go ahead.
    sim.FileListRebuild = false;
    st.LastList = text;
    st.LastMode = mode;
    st.CacheGeneration = cache.Generation();
    st.FileCount = static_cast<int32_t>(files.size());
    // Files beyond the fixed number of rows get no line. The scroll range uses this limited count
    // too, so scrolling cannot lead past the rows.
    const int32_t shown = std::min(eflRows, st.FileCount);
    if (TFrontEndDef* def = ScreenDef(fnFilePick)) def->ItemCount = shown;
    if (sim.FileRows.size() < static_cast<size_t>(eflRows)) sim.FileRows.resize(eflRows);
    const TSettings& s = Settings();
    // When an internet game is being loaded, the rows are left as they stand: this function
    // neither fills nor clears them.
    const bool keepRows = mode == "LoadGame" && sim.InternetGame;
    for (int32_t i = 0; i < eflRows; ++i) {
        TGameSim::TFileRow& row = sim.FileRows[static_cast<size_t>(i)];
        if (i >= shown) {
            // Rows past the end are emptied, so a shorter list leaves no old path or text behind.
            if (!keepRows) row = TGameSim::TFileRow{};
            continue;
        }
        if (keepRows) continue;
        const std::string& path = files[static_cast<size_t>(i)];
        row.Path = path;
        // Cleared for each filled row and set again only for saved games, so a mark from an
        // earlier mode does not stay on a scenario or replay.
        row.Flag1 = false;
        st.Colors[static_cast<size_t>(i)] = s.colFileList;
        const std::string number = std::to_string(i + 1) + ". ";
        if (replay) {
            const TReplayInfos& infos = st.Replays[static_cast<size_t>(i)].Replay->Infos;
            const TFactionDef* def = FactionDefs().GetFactionByUID(infos.Faction, false);
            // The faction's colour replaces the list colour set above. An unknown faction keeps
            // the list colour and an empty tag.
            if (def) st.Colors[static_cast<size_t>(i)] = def->Color;
            row.Text = number + (def ? def->DisplayTag : std::string()) + ", " + infos.Scenario;
            continue;
        }
        const TGameFileFacts& facts = cache.Facts(path);
        // Scenarios need only number and name; the faction, date and order mark below are for
        // saved games.
        if (sim.FileMode == 0) {
            row.Text = number + facts.Infos.DisplayName;
            continue;
        }
        const std::string fileID = THost::GetFileFactionID(path);
        const TFactionDef* def = FactionDefs().GetFactionByFileID(fileID, true);
        if (def) st.Colors[static_cast<size_t>(i)] = def->Color;
        if (s.sysNFS) {
            row.Text = number + facts.Infos.DisplayName;
        } else {
            std::string base = ExtractFileNameNoExt(path);
            // Keeps the part of the file name before '~': "Alpha~2" becomes "Alpha". Without a '~'
            // the whole name stays, since find then returns npos.
            base = base.substr(0, base.find('~'));
            // A file whose faction is not defined shows the raw id from its name in place of the
            // tag.
            row.Text = (def ? def->DisplayTag : fileID) + " - " + base + " - (" +
                       facts.Infos.CurrentDate + ")";
        }
        row.Text += ", " + eflFileTime(path);
        row.Flag1 = cache.OrdersWritten(path);
    }
}

// Step 4.4: the description of the line under the mouse.
void eflDescribe(TExportFrame& frame, const TThing& thing, const TFrontEndDef& def,
                 const std::string& mode, int32_t p) {
    TGameSim& sim = frame.Sim;
    TFilesListState& st = eflState();
    const std::string& path = sim.FileRows[static_cast<size_t>(p)].Path;
    // A picker screen without the panel's points shows no description.
    if (!def.VariousCoo.Get(0) || !def.VariousCoo.Get(1) || !def.VariousCoo.Get(2)) return;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    def.GetVariousCoo(0, x0, y0);
    def.GetVariousCoo(1, x1, y1);
    def.GetVariousCoo(2, x2, y2);
    // The caller's thing is not a const object, so the cast is valid; it is needed because adding
    // texts and pictures changes the thing.
    TThing& panel = const_cast<TThing&>(thing);
    const uint32_t black = ThingOpaqueBlack;
    if (mode == "Replay") {
        // The row number comes from the line count, so it is checked against the headers before
        // one is taken.
        if (p >= static_cast<int32_t>(st.Replays.size())) return;
        const TReplayInfos& infos = st.Replays[static_cast<size_t>(p)].Replay->Infos;
        panel.AddSimpleText(infos.Scenario, "8", x0, y1, black);
        const TFactionDef* fd = FactionDefs().GetFactionByUID(infos.Faction, false);
        if (fd)
            panel.AddBitmap(
                fd->GetMiniFlagImage(),
                x0 + GetTextWidth(infos.Scenario, "8") + x1 + (Settings().Language == 4 ? 60 : 0),
                y1, false, -1, false, 100, false, -1);
        AddTextBlock(frame.Things,
                     {Localize("strRpSave") + ": " + ReplayDateText(infos.Created) + "\xA7" +
                      Localize("strRpDate") + ": " + TurnToDateText(infos.Turn, true)},
                     thing.X + x0 + 10, thing.Y + y0, thing.Z + 1, "0", black, 88, false, false,
                     false, false);
        return;
    }
    // The facts are fetched only when the pointer moves to another file. While it rests on one
    // line, the copied infos serve every frame.
    if (st.DescribedFile != path) {
        st.Described = GameFileCache().Facts(path).Infos;
        st.DescribedFile = path;
    }
    const TScenInfos& infos = st.Described;
    // A save whose folder name does not contain "Saves" brings up an extra hint beside the panel.
    if (mode == "LoadGame" && ExtractLastFolder(path).find("Saves") == std::string::npos)
        ShowToolTip(frame.Things, {Localize("strSavePick")}, false, frame.View);
    // One flag step is taken off because the loops count from 1. With x0 = 100 and x1 = 40, b is
    // 52, so the first flag stands at 92 and the second at 132.
    const int32_t b = x0 - x1 - 8;
    const int32_t a = infos.Side1.empty() ? 0 : CountFields(infos.Side1, '|');
    const int32_t bCount = infos.Side2.empty() ? 0 : CountFields(infos.Side2, '|');
    // No first side and exactly one entry in the second is a special case: that entry is then a
    // picture name, drawn at point 3, and not a faction tag.
    if (bCount != 1 || a != 0) {
        for (int32_t k = 1; k <= a; ++k)
            panel.AddBitmap(sim.GetFactionFlagByTag(ExtractField(infos.Side1, k, '|', false)),
                            b + k * x1, y0, false, -1, false, 100, false, -1);
        if (a > 0)
            panel.AddSimpleText(Localize("strVS") + " ", "0", b + (a + 1) * x1 + x2, y0 + y2,
                                black);
        // The extra 1 leaves a slot for the text between the sides. With two flags on the first
        // side, b = 52 and a step of 40, that text starts from 172 and the second side at 212.
        for (int32_t k = 1; k <= bCount; ++k)
            panel.AddBitmap(sim.GetFactionFlagByTag(ExtractField(infos.Side2, k, '|', false)),
                            b + (k + a + 1) * x1, y0, false, -1, false, 100, false, -1);
    } else {
        int32_t x3 = 0, y3 = 0;
        if (StepPoint("TGameSim.ExportFilesList", def, 3, x3, y3))
            panel.AddBitmap(infos.Side2, x3, y3, false, -1, false, 100, false, -1);
    }
    panel.AddSimpleText(infos.DisplayName, "8", x0, y0 + 2 * y1, black);
    std::string turnText;
    if (mode == "NewGame") {
        turnText = infos.CurrentDate + " > " + infos.LastDate + " (" +
                   std::to_string(infos.TurnsLeft) + " " +
                   Localize(infos.TurnsLeft == 1 ? "strTurn" : "strTurns") + ")";
    } else {
        // A negative number of turns left means the game is over. Otherwise the current turn is
        // counted from 1: turn 7 of a game that started at turn 5 shows as 3.
        turnText = infos.TurnsLeft < 0
                       ? Localize("strGameEnded")
                       : ReplaceMarkers(Localize("strHintTurnRemaining"),
                                        {std::to_string(infos.CurrentTurn - infos.StartTurn + 1),
                                         std::to_string(infos.TurnsLeft)});
    }
    // A screen that sets parameter 0 to 0 gets the width 88.
    const int32_t width = def.GetParam(0, false) != 0 ? def.GetParam(0, false) : 88;
    // The height of font "0" is used for all five blocks, also for the turn text in font "8".
    const int32_t lineHeight = GetFontSize("0") + 3;
    int32_t y = thing.Y + y0 + 4 * y1;
    struct TBlock {
        // A reference, so the texts must be named objects that outlive the table. The infos in the
        // state and the local turn text do; a temporary string would not.
        const std::string& Text;
        const char* Font;
        int32_t Gap;
    };
    const TBlock blocks[] = {{infos.Description, "0", 10},
                             {turnText, "8", 10},
                             {infos.Side1Name, "0", 5},
                             {infos.Side2Name, "0", 10},
                             {infos.Favored, "0", 0}};
    for (const TBlock& block : blocks) {
        const TTextBlock laid =
            AddTextBlock(frame.Things, {block.Text}, thing.X + x0, y, thing.Z + 1, block.Font,
                         black, width, false, false, false, false);
        // Each block starts below the one before, however far that one wrapped: three lines of 15
        // and a gap of 10 move the pen by 55.
        y += laid.Lines * lineHeight + block.Gap;
    }
}

void eflBody(TExportFrame& frame, TThing& thing, const TFrontEndDef& def, int32_t& step) {
    TGameSim& sim = frame.Sim;
    TFilesListState& st = eflState();
    const std::string mode = def.CallerFlow;
    step = 10;
    // Has to come first, because the row limit, texts and colours used below are set by the
    // refresh.
    eflRefresh(sim, mode, frame.View.FrameCount);
    step = 20;
    const int32_t screenUID = ScreenUID(fnFilePick);
    // An empty list gives -1, so the first pass of the loop already stops.
    const int32_t last = std::min(eflRows - 1, st.FileCount - 1);
    const bool scenarios = sim.FileMode == 0;
    const char* font = scenarios ? "0" : "4";
    bool eventShown = false;
    for (int32_t k = 0; k < def.Capacity; ++k) {
        const int32_t p = def.ScrollPos + k;
        if (p < 0 || p > last) break;
        const TCoo* coo = def.GetCooElt(k);
        if (!coo) break;
        const int32_t x = thing.X + coo->X, y = thing.Y + coo->Y;
        const TGameSim::TFileRow& row = sim.FileRows[static_cast<size_t>(p)];
        // Flag1 marks a save whose orders are written. It changes the line's picture, which
        // differs again in an internet game.
        const char* picture = !row.Flag1         ? "FilePicker Line.bmp"
                              : sim.InternetGame ? "FilePicker Line internet.bmp"
                                                 : "FilePicker Line attach.bmp";
        // The uid belongs to the row and not to the place on the screen, so after scrolling it
        // still names the same entry.
        const int32_t uid = sim.FileRowUIDs[p];
        TGameElt* line = AddGME(frame.Things, x - 7, y, uid, 255, 255, 255, 255, true, -1,
                                screenUID, thing.Z + 2, screenUID, 225, picture, "{File}", -1, -1);
        // The event picture beside the list while no line is under the
        // mouse: drawn once, whatever the number of lines.
        if (!eventShown && sim.FilePosOfUID(sim.MouseOverUID) < 0 &&
            sim.ModalFrontEndUID == screenUID) {
            eventShown = true;
            const std::string picture = sim.GetEventImage(600);
            const int32_t w = frame.View.Width / 2, h = frame.View.Height / 2;
            TGameElt* back = AddPlainGME(frame.Things, w + 71, h - 107, 255, 255, 255, 255, -1, -1,
                                         thing.Z + 1, NothingBitmap);
            TMediaLibrarian* media = MediaLibrarian();
            // Without a media librarian the size counts as 0 and just the small frame remains.
            const int32_t pw = media ? media->GetImageWidth(picture) : 0;
            const int32_t ph = media ? media->GetImageHeight(picture) : 0;
            // The rectangle is two larger than the picture each way and the picture starts at 1,
            // 1, which leaves a border of one all round.
            back->AddRectangle(0, 0, pw + 2, ph + 2, ThingOpaqueWhite, ThingOpaqueBlack, -1);
            back->AddBitmap(picture, 1, 1, false, -1, false, 100, false, -1);
        }
        const int32_t dx = row.Flag1 ? 8 : 0;
        if (sim.MouseOverUID == uid) {
            line->AddText(row.Text, font, dx, -2, MakeColor(255, 0, 0, 255), true, ThingOpaqueBlack,
                          0, 100, false);
            step = 30;
            if (mode == "NewGame" || mode == "LoadGame" || mode == "Replay")
                eflDescribe(frame, thing, def, mode, p);
        } else {
            line->AddText(row.Text, font, dx, -2, eflLighten(st.Colors[static_cast<size_t>(p)]),
                          true, ThingOpaqueBlack, 0, 100, false);
        }
    }
}

}  // namespace

std::string ReplayDateText(double days) {
    // Day 25569 gives second 0 of the Unix clock, and the fraction is the time of day: 25570.5
    // gives 1.5 * 86400 = 129600 seconds. The text is then in local time.
    return eflDateText(static_cast<std::time_t>((days - 25569.0) * 86400.0));
}

bool AddExtraScenarioFolders(std::vector<std::string>& masks) {
    if (!Settings().inoScenMultiread) return false;
    // Three related programs of the same maker share their scenarios: each
    // lists the other two's.
    static constexpr const char* programs[3] = {"FEN", "KOR", "VAL"};
    std::string own = ExtractFileNameNoExt(plat::ParamStr(0));
    // The names are compared in capitals, so the program file may be spelled in any case. The cast
    // is needed because toupper is undefined for negative char values.
    for (char& c : own) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    int32_t self = -1;
    for (int32_t i = 0; i < 3; ++i)
        if (own == programs[i]) self = i;
    // A program file with another name shares nothing and adds no folder.
    if (self < 0) return false;
    // Row i holds the positions of the other two programs, in the order their folders are added.
    // That order decides how their scenarios follow each other in the list.
    static constexpr int32_t others[3][2] = {{1, 2}, {0, 2}, {1, 0}};
    bool added = false;
    for (const int32_t other : others[self]) {
        const std::string exe = std::string(programs[other]) + ".EXE";
        const std::string folder = ReadAppPath(exe);
        // No path was found for that program, so it is passed over and the other one still gets
        // its turn.
        if (folder.empty()) continue;
        masks.push_back(folder + "\\" + programs[other] + "\\Scens\\*.scn");
        added = true;
    }
    // True as soon as one mask was added. The masks are appended, so what the caller already had
    // in the list stays.
    return added;
}

void ExportFilesList(TExportFrame& frame) {
    if (!GameStates().IsFilePick()) return;
    TThing* thing = ScreenThing(fnFilePick, true);
    if (!thing) {
        // A module without the screen must not end the program.
        LogThingOnce({"TGameSim.ExportFilesList",
                      " Target front end definition not found, seeking front end UID:",
                      ScreenUID(fnFilePick)},
                     lsError);
        return;
    }
    const TFrontEndDef* def = ScreenDef(fnFilePick);
    // Returns before the cursor is pushed, so pushes and pops stay paired.
    if (!def) return;
    TGameSim& sim = frame.Sim;
    sim.PushCursor(std::to_string(Settings().curLoad));
    int step = 0;
    GuardedVoid("TGameSim.ExportFilesList", step, [&] { eflBody(frame, *thing, *def, step); });
    // Stands outside the guarded call, so the cursor is also restored when the body ends early.
    sim.PopCursor(false);
}

}  // namespace TGameSimExport
