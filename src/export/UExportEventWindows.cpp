// The event, score, multiple-choice and tutorial windows of the older
// screens.
#include "export/UExportEventWindows.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "export/UExportSteps.h"
#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/Global.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace TGameSimExport {
namespace {

// Draws four message windows of the older screens from the selected message: event, score,
// multiple choice and tutorial. Each exported function runs its body under a guard, and the body
// checks the game state, finds its screen and definition, and returns early when one is missing.
// Titles, pictures and text blocks then go through the small evw helpers, which place them at
// numbered points of the screen definition. The bodies share the selected message of the game
// object; the tutorial body may also replace it when the player turns a page. The event and choice
// windows close the tutorial state before they draw.
constexpr int32_t evwReinforcements = 28;
constexpr int32_t evwVictory = 65;
constexpr int32_t evwChoiceActor = 5049;
constexpr int32_t evwMaxChoices = 4;
// ReplaceMarkers fills the \xA4 character in this name, so the name cannot be looked up as a
// picture before that call.
constexpr const char* evwPlaceholder = "Event-img_CMN_NoImage\xA4.bmp";

// One string for each window, handed to its guard, so what the guard keeps for one window does not
// mix with the others.
struct TEventWindowsState {
    std::string Event, Score, Choice, Tutor;
};
TEventWindowsState& evwState() {
    return plat::Global<TEventWindowsState>();
}

// Message data may spell a missing picture as the word NULL as well as leave it empty, so both
// count as none.
bool evwNoPicture(const std::string& name) {
    return name.empty() || name == "NULL";
}

// A name can be filled in and still have no media entry. Callers that need a drawable picture test
// with this, while evwNoPicture alone tells whether the message named one.
bool evwKnown(const std::string& name) {
    return !evwNoPicture(name) && GetMediaInfo(name, true) != nullptr;
}

// The flag in front of the uid is on just when a uid is given. A picture without one keeps -1 and
// so takes no part in the tests against MouseOverUID.
TSlaveThing* evwPicture(TThing& thing, const std::string& name, int32_t x, int32_t y,
                        int32_t uid = -1) {
    return thing.AddBitmap(name, x, y, uid != -1, uid, false, 100, false, -1);
}

void evwTitle(TThing& thing, int32_t point, const std::string& text, uint32_t color) {
    thing.AddFEEText(point, text, "2", color, false, true, 0, 100, false, false, 0, 0);
}

// A text block at a point of the window, on the layer above it; the
// number of lines it took (0 when the screen lacks the point).
int32_t evwBlock(TExportFrame& frame, const char* step, TThing& thing, const TFrontEndDef& def,
                 int32_t point, const std::string& text, int32_t width, const char* font,
                 int32_t dx = 0, int32_t dy = 0) {
    // The point is relative to the window, while text blocks are placed on the screen, so the
    // window's own position is added. The returned line count lets a caller move its pen below a
    // wrapped text.
    int32_t x = 0, y = 0;
    if (!StepPoint(step, def, point, x, y)) return 0;
    return AddTextBlock(frame.Things, {text}, thing.X + x + dx, thing.Y + y + dy, thing.Z + 1, font,
                        ThingOpaqueBlack, width, false, false, false, false)
        .Lines;
}

void evwTip(TExportFrame& frame, const std::string& text) {
    ShowToolTip(frame.Things, {text}, false, frame.View);
}

// ---- Event window ----------------------------------------------------------

struct TEventWindow {
    // All five members are references, so the object must not outlive the body that builds it. The
    // message is kept alive by the shared pointer that body holds.
    TExportFrame& Frame;
    TThing& Thing;
    TFrontEndDef& Def;
    const TGameEvent& Event;
    // Refers to the body's step counter, so progress made inside these methods is visible to the
    // guard around the body.
    int32_t& Step;

    static constexpr const char* Where = "TGameSim.ExportEventWindow";

    bool point(int32_t index, int32_t& x, int32_t& y) const {
        return StepPoint(Where, Def, index, x, y);
    }
    void draw();
    void reinforcements();
    std::string regionText(int32_t region) const;
};

void TEventWindow::draw() {
    TGameSim& g = Frame.Sim;
    Step = 20;
    // The faction's background goes in first, at the window's corner, before the picture and texts
    // that stand on it.
    if (g.PlayerFaction)
        if (const std::string back = g.PlayerFaction->GetEventBackImage(); !back.empty())
            evwPicture(Thing, back, 0, 0);
    const std::string text = TFileParser::GetAlias(Event.FlavorText);
    const std::string own = TFileParser::GetAlias(Event.Name1);
    Step = 30;
    std::string picture = own;
    // A message other than a reinforcement list falls back to the placeholder when its own picture
    // is unknown. The number put into the name is the text length in tens: 234 characters give 23.
    // A reinforcement list without a known picture shows none.
    if (Event.Kind != evwReinforcements && !evwKnown(picture))
        picture = ReplaceMarkers(evwPlaceholder, {std::to_string(text.size() / 10)});
    int32_t x = 0, y = 0;
    if (evwKnown(picture) && point(6, x, y)) evwPicture(Thing, picture, x, y);
    Step = 40;
    Thing.AddFEEText(7, TurnToDateText(g.Turn, true), "0", ThingOpaqueBlack, false, false, 0, 100,
                     false, false, 0, 0);
    // Without a text only a reinforcement list has something to show. Another kind is logged once
    // and keeps just the background, picture and date drawn so far.
    if (text.empty()) {
        if (Event.Kind == evwReinforcements)
            reinforcements();
        else
            LogThingOnce({Where, "this event type", Event.Kind, "is not handled as of now"},
                         lsError);
        return;
    }
    Step = 50;
    evwTitle(Thing, 0, TFileParser::GetAlias(Event.Title), ThingOpaqueBlack);
    // Portrait is judged on the picture really chosen, which may be the placeholder, but a message
    // that named no picture never counts as portrait.
    const bool portrait = !evwNoPicture(own) && GetImageHeight(picture) > GetImageWidth(picture);
    if (portrait) Def.Bitmap = "EvtBack-Medium.png";
    // The text moves with the picture: point 2 without one, point 4 beside a tall one, point 3
    // with a wide one. The block width changes too, parameter 1 for portrait and 0 otherwise.
    const int32_t at = evwNoPicture(own) ? 2 : portrait ? 4 : 3;
    evwBlock(Frame, Where, Thing, Def, at, text, Def.GetParam(portrait ? 1 : 0, false), "0");
    Step = 60;
    const auto length = static_cast<int32_t>(text.size());
    const std::string illustration = StepStrParam(Where, Def, 0);
    // Parameters 4, 5 and 6 are the longest, medium and large limits, in that order. An empty size
    // means the text leaves no room and the illustration is skipped.
    const std::string size = EventIllustrationSize(length, Def.GetParam(4, false),
                                                   Def.GetParam(5, false), Def.GetParam(6, false));
    if (!illustration.empty() && !size.empty() && point(8, x, y)) {
        const std::string name = ReplaceMarkers(illustration, {size});
        // Point 8 marks the lower left corner, so the height is taken off: with y at 400 and a
        // picture 150 high, the top stands at 250.
        evwPicture(Thing, name, x, y - GetImageHeight(name));
    }
}

// Gives "City (Region): " where the region has a city and "Region: " otherwise. An unknown region
// leaves the name empty instead of failing.
std::string TEventWindow::regionText(int32_t region) const {
    const TRegionDef* def = RegionDefs().At(region);
    const std::string name = def ? def->Name : std::string();
    const TGameSim& g = Frame.Sim;
    const TStructure* city = g.RegionCmns ? g.RegionCmns->GetCity(region) : nullptr;
    return city ? city->Name + " (" + name + "): " : name + ": ";
}

void TEventWindow::reinforcements() {
    TGameSim& g = Frame.Sim;
    Step = 70;
    evwTitle(Thing, 1, Event.GetText(), ThingOpaqueBlack);
    std::vector<std::string> lines;
    // The list mixes two sorts of line: a region number alone, and a unit line holding '&'. A unit
    // line belongs to the nearest region line above it, so the order of the lines matters.
    Event.GetRenforcementList(lines);
    const int32_t visible = Def.GetParam(8, false);
    const int32_t lineHeight = Def.GetParam(2, false);
    const int32_t width = Def.GetParam(3, false);
    const bool flags = Def.GetParam(7, false) == 1;
    // Capacity and count are in list lines, blank ones included, because ScrollPos is used below
    // as an index into the same list.
    Def.Capacity = visible;
    Def.ItemCount = static_cast<int32_t>(lines.size());
    int32_t penX = 0, penY = 0, flagX = 0, flagY = 0, textX = 0, textY = 0, unitX = 0, unitY = 0;
    // The list needs its start point and its text point. The flag point is required only when
    // flags are on, and a missing unit point merely drops the unit pictures.
    if (!point(5, penX, penY) || !point(10, textX, textY)) return;
    if (flags && !point(9, flagX, flagY)) return;
    const bool unitPictures = point(11, unitX, unitY);
    const auto isUnitLine = [](const std::string& line) {
        return line.find('&') != std::string::npos;
    };
    // The clamp keeps the index within the list after it became shorter. A position past the end
    // becomes the list size, and then nothing is drawn.
    const int32_t first = std::clamp(Def.ScrollPos, 0, static_cast<int32_t>(lines.size()));
    // A list scrolled to a unit line takes that unit's region from the
    // nearest region line above it.
    int32_t region = -1;
    // With the lines "12", "5&A", "6&B" and a scroll position of 2, the search passes the unit
    // line at 1 and finds region 12 at 0. Without it the units at the top would have no region and
    // be skipped.
    for (int32_t n = first - 1; n >= 0 && region == -1; --n) {
        const std::string& line = lines[static_cast<size_t>(n)];
        if (!line.empty() && !isUnitLine(line)) region = StrToIntSafe(line, true, -1);
    }
    Step = 80;
    for (int32_t n = first; n < static_cast<int32_t>(lines.size()) && n < first + visible; ++n) {
        const std::string& line = lines[static_cast<size_t>(n)];
        if (line.empty()) continue;
        if (!isUnitLine(line)) {
            region = StrToIntSafe(line, true, -1);
            // A region line of 0 draws no heading and takes no height. The region is then 0 and
            // not -1, so unit lines below it are still drawn.
            if (region == 0) continue;
            penY += 5;
            if (flags) {
                const TFaction* owner = nullptr;
                if (g.RegionCmns) {
                    const TStructure* city = g.RegionCmns->GetCity(region);
                    // The faction holding the city decides the flag. The region's owner is asked
                    // when there is no city or no faction list.
                    owner = city && g.Factions
                                ? g.Factions->GetFactionByUID(city->FactionUID, false)
                                : g.RegionCmns->GetOwner(region);
                }
                if (owner)
                    evwPicture(Thing, owner->GetMiniFlagImage(), penX + flagX, penY + flagY,
                               region);
            }
            const TTextBlock block =
                AddTextBlock(Frame.Things, {regionText(region)}, Thing.X + penX + textX,
                             Thing.Y + penY + textY - 4, Thing.Z + 1, "2", ThingOpaqueBlack, width,
                             false, false, false, false);
            // The pen moves by the lines really laid, so a heading wrapped to two lines of 14
            // pushes the rest down by 28.
            penY += block.Lines * lineHeight;
            continue;
        }
        // No region line has been met yet, so there is no region to give the unit pictures as
        // their uid.
        if (region == -1) continue;
        // The first field is the unit definition's number and the second the text to show. A first
        // field that is no number gives -1, and the line then appears without a picture.
        const std::vector<std::string> fields = SplitFieldsMerged(line, '&');
        const int32_t defUID = fields.empty() ? -1 : StrToIntSafe(plat::trim(fields[0]), true, -1);
        const TUnitDef* unitDef = defUID >= 0 ? UnitDefs().At(defUID) : nullptr;
        if (unitDef && unitPictures) {
            const int32_t ux = penX + unitX, uy = penY + unitY;
            // The backdrop and the model's picture share one place and both take the unit's
            // colour. The region serves as uid, which is what the hover test of the window body
            // looks for.
            evwPicture(Thing, "BR-OTANBack.bmp", ux, uy, region)->Color = unitDef->Color;
            if (const TModel* model = unitDef->GetFirstModel())
                evwPicture(Thing, model->GetImageID(), ux, uy, region)->Color = unitDef->Color;
        }
        const std::string text = "     " + (fields.size() > 1 ? fields[1] : std::string());
        const TTextBlock block =
            AddTextBlock(Frame.Things, {text}, Thing.X + penX + textX, Thing.Y + penY + textY,
                         Thing.Z + 1, "0", ThingOpaqueBlack, width, false, false, false, false);
        penY += block.Lines * lineHeight;
    }
}

void eventWindowBody(TExportFrame& frame, int32_t& step) {
    TGameSim& g = frame.Sim;
    TGameStatesHandler& states = GameStates();
    if (!states.IsEvtWindow()) return;
    TThing* thing = ScreenThing(fnEventWindow, true);
    TFrontEndDef* def = ScreenDef(fnEventWindow);
    if (!thing || !def) return;
    if (states.IsTutorWin()) states.OutState(stTutorWin);
    step = 10;
    // The window is drawn whatever is under the pointer; only a missing
    // message stops it, told once while it stays missing.
    const std::shared_ptr<const TGameEvent> event = g.SelMessage;
    if (!event) {
        LogThingOnce({TEventWindow::Where, "No event selected"}, lsError);
        return;
    }
    TEventWindow window{frame, *thing, *def, *event, step};
    window.draw();
    step = 90;
    const int32_t hovered = g.MouseOverUID;
    // The flags and unit pictures carry region numbers as uids, so a uid within the region table
    // brings up the hint. The -1 of no hit fails the first test.
    if (hovered >= 0 && hovered < RegionDefs().Count())
        evwTip(frame, Localize("strLedgerUnitListFocus"));
}

// ---- Score window ----------------------------------------------------------

void scoreWindowBody(TExportFrame& frame, int32_t& step) {
    TGameSim& g = frame.Sim;
    const TSettings& s = Settings();
    const THost* host = GameHost();
    // The window waits while the host is busy or running, and shows once both are over.
    if (!GameStates().IsScoreWin() || (host && host->Busy()) || g.HostRunning) return;
    // Both settings together turn this window off; one of them alone does not.
    if (s.inoHasORBComponents == 2 && s.inoNewScoreWindow) return;
    TThing* thing = ScreenThing(fnScoreWin, true);
    const TFrontEndDef* def = ScreenDef(fnScoreWin);
    if (!thing || !def) return;
    const std::shared_ptr<const TGameEvent> event = g.SelMessage;
    if (!event) {
        LogThingOnce({"TGameSim.ExportTutorWindow", "No event selected"}, lsError);
        return;
    }
    step = 10;
    evwTitle(*thing, 0, TFileParser::GetAlias(event->Title), ThingOpaqueBlack);
    // Both scores stay 0 without a player faction, and the enemy's stays 0 when no strongest enemy
    // is found, so the text still gets two numbers.
    int32_t own = 0, enemy = 0;
    if (const TFaction* player = g.PlayerFaction) {
        own = player->GetVP();
        if (const TFaction* strongest = player->FindStrongestEnemy(-1)) enemy = strongest->GetVP();
    }
    step = 20;
    // The player's points come first and the enemy's second, so the message text has to name them
    // in that order.
    const std::string text = ReplaceMarkers(TFileParser::GetAlias(event->FlavorText),
                                            {std::to_string(own), std::to_string(enemy)});
    evwBlock(frame, "TGameSim.ExportScoreWindow", *thing, *def, 1, text, def->GetParam(0, false),
             "5");
    int32_t x = 0, y = 0;
    if (StepPoint("TGameSim.ExportScoreWindow", *def, 2, x, y))
        evwPicture(*thing, TFileParser::GetAlias(event->Name1), x, y);
    if (StepPoint("TGameSim.ExportScoreWindow", *def, 3, x, y))
        evwPicture(*thing, event->Kind == evwVictory ? "scores_victory.png" : "scores_defeat.png",
                   x, y);
}

// ---- Multiple-choice window ------------------------------------------------

void multiChoiceBody(TExportFrame& frame, int32_t& step) {
    constexpr const char* where = "TGameSim.ExportMultiChEvent";
    TGameSim& g = frame.Sim;
    TGameStatesHandler& states = GameStates();
    if (!states.IsMultiChEvt() || Settings().inoMultiChoiceGUI) return;
    TThing* thing = ScreenThing(fnMultiChoiceEvent, true);
    const TFrontEndDef* def = ScreenDef(fnMultiChoiceEvent);
    if (!thing || !def) return;
    if (states.IsTutorWin()) states.OutState(stTutorWin);
    const std::shared_ptr<const TGameEvent> event = g.SelMessage;
    if (!event) {
        LogThingOnce({where, "No event selected"}, lsError);
        return;
    }
    TFaction* player = g.PlayerFaction;
    if (!player) return;
    step = 10;
    // The answer a click gives goes to the actor this window shows.
    const std::string actor = TFileParser::GetAlias(event->Name1);
    // Set before anything is drawn, so the name is in place by the time an answer can be clicked.
    g.ChoiceEventName = actor;
    const TActorPoolRec rec = player->GetActorPoolRec(evwChoiceActor, actor);
    // The actor's count doubles as the number of the answer already given. Answers count from 1,
    // so a count of 0 marks none of them.
    const int32_t chosen = player->GetComplexActor(evwChoiceActor, actor, "NULL").Count();
    // Slot 0 is the main picture and slots 1 to 4 are the answers. The test against -1 is needed
    // because an unset slot would otherwise match a pointer that is over nothing.
    const auto hovered = [&](int32_t slot) {
        const int32_t uid = g.EventChoiceUIDs[slot];
        return uid != -1 && g.MouseOverUID == uid;
    };
    evwTitle(*thing, 3, TFileParser::GetAlias(rec.Title()), ThingOpaqueBlack);
    int32_t x = 0, y = 0;
    if (StepPoint(where, *def, 1, x, y))
        evwPicture(*thing, rec.TextsA[0], x, y, g.EventChoiceUIDs[0]);
    if (hovered(0)) evwTip(frame, TFileParser::GetAlias(rec.TextsA[3]));
    evwBlock(frame, where, *thing, *def, 2, TFileParser::GetAlias(rec.MsgString()),
             def->GetParam(0, false), "0");
    step = 20;
    // Keeps the number of answers between 1 and 4: a record asking for 0 still shows one, and one
    // asking for 7 shows four.
    const int32_t choices = std::min(std::max(1, rec.MaxChoices()), evwMaxChoices);
    int32_t textX = 0, textY = 0, signX = 0, signY = 0;
    const bool texts = StepPoint(where, *def, 0, textX, textY);
    const bool signs = StepPoint(where, *def, 4, signX, signY);
    for (int32_t k = 1; k <= choices; ++k) {
        // Answer k stands at place k - 1 of the definition. The first missing place ends the loop,
        // so the later answers are not drawn either.
        const TCoo* button = def->EltCoo.Get(k - 1);
        if (!button) {
            LogThingOnce({where, "Front end", def->Name, "has no place", k - 1, "choices skipped"},
                         lsError);
            break;
        }
        const int32_t uid = g.EventChoiceUIDs[k];
        evwPicture(*thing, StepStrParam(where, *def, 0), button->X, button->Y, uid);
        // Texts come in pairs from field 3 on, the answer and then its tooltip: answer 1 uses
        // fields 3 and 4, answer 4 uses 9 and 10.
        const auto field = static_cast<size_t>(3 + 2 * (k - 1));
        if (texts)
            AddTextBlock(frame.Things, {TFileParser::GetAlias(rec.TextsB[field])},
                         thing->X + button->X + textX, thing->Y + button->Y + textY, thing->Z + 1,
                         "0", ThingOpaqueBlack, def->GetParam(1, false), false, false, false,
                         false);
        if (hovered(k)) evwTip(frame, TFileParser::GetAlias(rec.TextsB[field + 1]));
        // The signature gets the answer's own uid, so pointing at it still counts as pointing at
        // the answer beneath.
        if (k == chosen && signs)
            evwPicture(*thing, player->GetSignatureSmallImage(), button->X + signX,
                       button->Y + signY, uid);
    }
}

// ---- Tutorial window -------------------------------------------------------

bool evwTutorialPage(int32_t kind) {
    return kind == 67 || kind == 125;
}

void tutorWindowBody(TExportFrame& frame, int32_t& step) {
    constexpr const char* where = "TGameSim.ExportTutorWindow";
    TGameSim& g = frame.Sim;
    TGameStatesHandler& states = GameStates();
    // The tutorial gives way to the event and score windows, so it never draws in a call where one
    // of their states is on.
    if (Settings().inoUseNewWindowsCW || !states.IsTutorWin() || states.IsEvtWindow() ||
        states.IsScoreWin())
        return;
    const std::shared_ptr<const TGameEvent> selected = g.SelMessage;
    // The pages are the messages the list shows: the list opens a page
    // with the window scrolled to its row.
    const TIntList& pages = g.MsgIndexes;
    if (!selected || !evwTutorialPage(selected->Kind) || pages.Empty() || !g.PlayerFaction) return;
    TThing* thing = ScreenThing(fnTutorWin, true);
    TFrontEndDef* def = ScreenDef(fnTutorWin);
    if (!thing || !def) return;
    step = 10;
    // One page shows at a time, so the scroll position is the page number and the scroll range is
    // the number of pages.
    def->ItemCount = pages.Count();
    def->Capacity = 1;
    // The empty list was turned away above; with no pages the upper bound would be -1, below the
    // lower one, which std::clamp does not allow.
    const int32_t page = std::clamp(def->ScrollPos, 0, pages.Count() - 1);
    step = 20;
    const std::string pointer = selected->Name1;
    if (!evwNoPicture(pointer)) {
        const std::vector<std::string> fields = SplitFieldsMerged(pointer, ' ');
        // A pointer needs three fields parted by blanks, the last two being its place. A name with
        // another number of fields draws no pointer.
        if (fields.size() == 3) {
            int32_t x = StrToIntSafe(fields[1], true, 0), y = StrToIntSafe(fields[2], true, 0);
            // A negative coordinate counts from the right or bottom edge: -100 on a view 1024 wide
            // becomes 924.
            if (x < 0) x += frame.View.Width;
            if (y < 0) y += frame.View.Height;
            AddPlainGME(frame.Things, x, y, 255, 255, 255, 255, ScreenUID(fnTutorWin), -1, 201,
                        pointer);
        }
    }
    step = 30;
    const TTutorPlace place = TutorWindowPlace(
        StrToIntSafe(selected->Name3, true, 0), frame.View.Width, frame.View.Height,
        GetImageWidth(def->Bitmap), GetImageHeight(def->Bitmap));
    // The window is moved before its title and text are added, because evwBlock works out screen
    // positions from the thing's X and Y. The definition gets the same place so the two agree.
    def->X = thing->X = place.X;
    def->Y = thing->Y = place.Y;
    step = 40;
    const TGameEvent* event = g.PlayerFaction->Events.Get(pages.Items(page));
    if (!event) {
        LogThingOnce({where, "No event selected"}, lsError);
        return;
    }
    // The list may hold messages of other kinds. Scrolling to one of them closes the tutorial
    // instead of showing it here.
    if (!evwTutorialPage(event->Kind)) {
        states.OutState(stTutorWin);
        return;
    }
    // Makes the shown page the selected message, so the next call takes pointer and placement from
    // it. The game object gets its own copy, not a pointer into the faction's list, and an
    // unchanged page costs no new copy.
    if (event->UID != selected->UID || event->Title != selected->Title ||
        event->FlavorText != selected->FlavorText)
        g.SelMessage = std::make_shared<const TGameEvent>(*event);
    evwTitle(*thing, 0, TFileParser::GetAlias(event->Title), Settings().colTutorWinTitle);
    evwBlock(frame, where, *thing, *def, 1, TFileParser::GetAlias(event->FlavorText),
             def->GetParam(1, false), "0");
}

}  // namespace

std::string EventIllustrationSize(int32_t length, int32_t longest, int32_t medium, int32_t large) {
    // The longest limit is tested first and wins over the others. With limits 900, 600 and 300, a
    // length of 299 gives Large, 300 gives Medium, 600 gives Small and 900 gives none.
    if (length >= longest) return std::string();
    return length < large ? "Large" : length < medium ? "Medium" : "Small";
}

TTutorPlace TutorWindowPlace(int32_t code, int32_t width, int32_t height, int32_t w, int32_t h) {
    // The codes 8 down to 4 run from the middle of the left edge along the bottom to the middle of
    // the right edge. On a 1024 x 768 view a 300 x 200 window with code 5 stands at 724, 568.
    switch (code) {
        case 8:
            return {0, height / 2 - h / 2};
        case 7:
            return {0, height - h};
        case 6:
            return {width / 2 - w / 2, height - h};
        case 5:
            return {width - w, height - h};
        case 4:
            return {width - w, height / 2 - h / 2};
        case 3:
            return {width - w, h / 2};
        case 2:
            return {width / 2 - w / 2, h / 2};
        default:
            return {0, h / 2};
    }
}

void ExportEventWindow(TExportFrame& frame) {
    // The counter lives outside the guarded call, so the last step reached is still known when the
    // body ends early. The other three exporters work the same way.
    int32_t step = 0;
    GuardedOnce("TGameSim.ExportEventWindow", evwState().Event, step,
                [&] { eventWindowBody(frame, step); });
}

void ExportScoreWindow(TExportFrame& frame) {
    int32_t step = 0;
    GuardedOnce("TGameSim.ExportScoreWindow", evwState().Score, step,
                [&] { scoreWindowBody(frame, step); });
}

void ExportMultiChEvent(TExportFrame& frame) {
    int32_t step = 0;
    GuardedOnce("TGameSim.ExportMultiChEvent", evwState().Choice, step,
                [&] { multiChoiceBody(frame, step); });
}

void ExportTutorWindow(TExportFrame& frame) {
    int32_t step = 0;
    GuardedOnce("TGameSim.ExportTutorWindow", evwState().Tutor, step,
                [&] { tutorWindowBody(frame, step); });
}

}  // namespace TGameSimExport
