// The message list of the older screens ("MESSAGES").
#include "export/UExportMessages.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "export/UExportSteps.h"
#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"

namespace TGameSimExport {
namespace {

// The kinds' categories as runs: each entry is the last kind of a run and
// the run's category (6 and 7 fold to 5 when read).
struct TMsgListRun {
    int16_t Last;
    int8_t Category;
};
// Searched from the front, and the first run whose Last is not below the kind wins, so Last must
// rise through the table. Kind 9 passes 4, 6 and 8 and stops at {10, 2}, which makes it category
// 2.
constexpr TMsgListRun msgListRuns[] = {
    {4, 0},   {6, 3},   {8, 5},   {10, 2},  {16, 4},  {25, 1},  {26, 4},  {27, 0},  {28, 3},
    {32, 1},  {35, 5},  {36, 3},  {39, 2},  {55, 1},  {58, 2},  {59, 3},  {63, 5},  {64, 1},
    {67, 0},  {71, 1},  {73, 4},  {76, 2},  {78, 1},  {80, 5},  {82, 1},  {83, 3},  {84, 5},
    {90, 1},  {97, 5},  {105, 4}, {107, 1}, {109, 4}, {118, 3}, {119, 2}, {121, 1}, {122, 5},
    {123, 1}, {124, 3}, {125, 0}, {132, 1}, {137, 3}, {140, 1}, {142, 5}, {143, 2}, {146, 6},
    {149, 2}, {152, 1}, {155, 2}, {158, 1}, {160, 2}, {163, 1}, {165, 6}, {168, 5}, {171, 1},
    {174, 7}, {177, 5}, {178, 6}, {180, 7}, {183, 6}, {184, 0}, {190, 7}, {191, 0}, {192, 1},
    {193, 2}, {194, 3}, {195, 4}, {196, 5}, {197, 6}, {199, 7}, {219, 1}, {223, 7}, {229, 1},
    {230, 0}, {231, 1}, {233, 2},
};

constexpr int32_t msgListCategories = 6;
// The filter value that lets every category through; it lies outside 0 to 5, so it lights no
// button.
constexpr int32_t msgListAll = 8;
constexpr int32_t msgListScriptedKind = 27;
constexpr int32_t msgListDebugKind = 9;
constexpr const char* msgListShortened = " (..)";
// Indexed by category, like counts and MsgCategoryUIDs, so the order must stay that of the numbers
// MessageListCategory returns.
constexpr std::array<const char*, msgListCategories> msgListButtons{
    "msg-event", "msg-combat", "msg-move", "msg-renfort", "msg-control", "msg-various"};

struct TMessagesState {
    std::string Failure;
};
TMessagesState& msgListState() {
    return plat::Global<TMessagesState>();
}

// Works in stages: it counts and filters the events into MsgIndexes, draws the category buttons,
// then draws the rows from the filtered indexes. step rises from 10 to 60 along the way and so
// tells which stage a failure came from.
void messagesBody(TExportFrame& frame, int32_t& step) {
    TGameSim& g = frame.Sim;
    const TSettings& s = Settings();
    const THost* host = GameHost();
    if ((host && host->Busy()) || g.HostRunning) return;
    if (s.inoUseNewMsgWindows || !IsMessageListShown(g) || !g.PlayerFaction) return;
    step = 10;
    const int32_t uid = ScreenUID(fnMessages);
    TThing* thing = ScreenThing(fnMessages, true);
    TFrontEndDef* def = ScreenDef(fnMessages);
    if (!thing || !def) {
        // A screen the module lacks would otherwise be reported every frame.
        LogThingOnce({"TGameSim.ExportMessages",
                      "Target front end definition not found, seeking front end UID:", uid},
                     lsError);
        return;
    }
    step = 20;
    TGameEvents& events = g.PlayerFaction->Events;
    std::array<int32_t, msgListCategories> counts{};
    g.MsgIndexes.Clear();
    for (int32_t i = 0; i < events.Count(); ++i) {
        const TGameEvent* event = events.Get(i);
        const int32_t k = MessageListCategory(event->Kind);
        // Counted ahead of the filter, so each button knows whether its category has messages even
        // while another one is selected.
        ++counts[static_cast<size_t>(k)];
        if (event->Kind == msgListDebugKind && !s.FullDebug) continue;
        if (g.MsgCategory == msgListAll || g.MsgCategory == k) g.MsgIndexes.Add(i);
    }
    step = 30;
    for (int32_t k = 0; k < msgListCategories; ++k) {
        int32_t x = 0, y = 0;
        if (!StepPoint("TGameSim.ExportMessages", *def, k, x, y)) continue;
        // An empty category shows its no-message picture even while it is the selected filter.
        const char* suffix = counts[static_cast<size_t>(k)] == 0 ? "_no-msg.bmp"
                             : g.MsgCategory == k                ? "_on.bmp"
                                                                 : "_off.bmp";
        const int32_t button = g.MsgCategoryUIDs[k];
        thing->AddBitmap(std::string(msgListButtons[static_cast<size_t>(k)]) + suffix, x, y,
                         button != -1, button, false, 100, false, -1);
        if (button != -1 && g.MouseOverUID == button)
            ShowToolTip(
                frame.Things,
                {Localize(g.MsgCategory == k ? std::string("strMsgNoFilterHint")
                                             : "strMsgFilter" + std::to_string(k) + "Hint")},
                false, frame.View);
    }
    step = 40;
    const int32_t shown = g.MsgIndexes.Count();
    def->ItemCount = shown;
    // MsgUIDs runs parallel to the events; a differing count means it is out of step, and it must
    // be rebuilt before the rows look up their UIDs.
    if (static_cast<int32_t>(g.MsgUIDs.size()) != events.Count()) g.RebuildMsgUIDs();
    const auto* element = dynamic_cast<const TFrontEndElt*>(thing);
    // A screen that is not a TFrontEndElt counts as having no places, so the row loop breaks
    // before the null element would be used.
    const int32_t places = element ? element->ElementCoords.Count() : 0;
    const int32_t width = def->GetParam(0, false);
    const std::string back = StepStrParam("TGameSim.ExportMessages", *def, 0);
    const int32_t first = std::max(0, def->ScrollPos);
    step = 50;
    for (int32_t r = 0; r < def->Capacity; ++r) {
        const int32_t j = first + r;
        if (j >= shown) break;
        // Rows past the screen's places are not drawn over each other.
        if (r >= places) {
            LogThingOnce({"TGameSim.ExportMessages", "Front end", def->Name, "has no place", r,
                          "rows skipped"},
                         lsError);
            break;
        }
        const int32_t index = g.MsgIndexes.Items(j);
        TGameEvent* event = events.Get(index);
        if (!event || index >= static_cast<int32_t>(g.MsgUIDs.size())) continue;
        // Must come before AddSimpleText below, which takes the cached text and font.
        CacheMessageLine(*event, width);
        // A line carries its message's UID, so a click names the message
        // whatever the filter and the scroll have become since.
        const int32_t lineUID = g.MsgUIDs[static_cast<size_t>(index)];
        const TCoo* place = element->ElementCoords.Get(r);
        TGameElt* line =
            AddGME(frame.Things, thing->X + place->X, thing->Y + place->Y, lineUID, 255, 255, 255,
                   255, true, -1, uid, thing->Z + 2, uid, 225, back, "{Message}", uid, -1);
        line->AddSimpleText(
            std::to_string(j + 1) + "/" + std::to_string(shown) + ".  " + event->CachedText,
            event->CachedFontID, 10, 0, TGameSim::GetMessageColor(*event));
        if (g.MouseOverUID != lineUID || event->Kind != msgListScriptedKind) continue;
        step = 60;
        const std::string text = event->GetText();
        const std::string description = MessageDescription(*event);
        // With a description this short the hint serves the message text itself, and appears just
        // when the cached line differs from the full text.
        if (description.size() < 7) {
            if (event->CachedText != text)
                ShowToolTip(frame.Things, {text, description}, false, frame.View);
        } else {
            ShowToolTip(frame.Things, {text, "\xA7\xA7" + description}, false, frame.View);
        }
    }
}

}  // namespace

std::string MessageDescription(const TGameEvent& event) {
    const std::string& key = event.Title;
    // The key "evt_123Name" gives "evt_DescName", and "evt_12" gives "evt_Desc". The size test
    // keeps substr from throwing on a key shorter than 7 characters.
    const std::string name = key.substr(0, std::min<size_t>(4, key.size())) + "Desc" +
                             (key.size() > 7 ? key.substr(7) : std::string());
    return TFileParser::GetAlias(name, true);
}

int32_t MessageListCategory(int32_t kind) {
    if (kind < 0) return msgListCategories - 1;
    for (const TMsgListRun& run : msgListRuns) {
        if (kind <= run.Last) return std::min<int32_t>(run.Category, msgListCategories - 1);
    }
    return msgListCategories - 1;
}

bool IsMessageListShown(const TGameSim& sim) {
    TGameStatesHandler& states = GameStates();
    // Tested ahead of the levers, so the sub-state hides the list even where IsMilitary holds as
    // well.
    if (states.IsMilitarySubState() || Settings().inoUseNewMsgWindows) return false;
    if (states.IsMilitary() || states.IsCommercial() || states.IsColonial() ||
        states.IsDiplomacy() || states.IsSocial())
        return !sim.GetSelGroup();
    if (states.IsEconomy()) return !sim.GetSelStructure();
    return false;
}

void CacheMessageLine(TGameEvent& event, int32_t lineWidth) {
    // Once filled, the line stays as it was cut even if a later call brings another width; it is
    // measured again when CachedText has been emptied.
    if (!event.CachedText.empty()) return;
    const int32_t w = GetTextWidth(msgListShortened, "0");
    // A line narrower than the closing mark is taken to be as wide as the mark, so even a text cut
    // down to nothing leaves room for it.
    const int32_t m = std::max(lineWidth, w);
    std::string t = event.GetText();
    event.CachedFontID = GetTextWidth(t, "0") > m ? "6" : "0";
    const std::string& font = event.CachedFontID;
    // With m at 100 and the mark 20 wide, the text loses its end piece by piece until it measures
    // 80 or less.
    if (GetTextWidth(t, font) > m) {
        while (!t.empty() && GetTextWidth(t, font) + w > m) t.pop_back();
        event.CachedText = t + msgListShortened;
    } else {
        event.CachedText = t;
    }
}

void ExportMessages(TExportFrame& frame) {
    int32_t step = 0;
    GuardedOnce("TGameSim.ExportMessages", msgListState().Failure, step,
                [&] { messagesBody(frame, step); });
}

}  // namespace TGameSimExport
