#include "shell/UWidgetDump.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "game/UGameSim.h"
#include "gamedb/UUnitDef.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "host/UReplayShown.h"
#include "platform/Files.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "shell/UMain.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbFonts.h"
#include "shell/URenderer.h"
#include "shell/UThing.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbEditBox.h"
#include "widgets/UOrbGripBar.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"
#include "widgets/UOrbScrollBar.h"
#include "widgets/UOrbTrackBar.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// A field of the dump: its separators and line ends become blanks.
std::string dumpField(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return text;
}

// Where the widget drew in its last frame, on the screen: a form and a
// widget with a level offset are placed absolutely; any other widget
// relative to its form (and that form's own form).
void screenPlace(const TOrbDxComponent& w, int32_t& x, int32_t& y) {
    x = w.AbsX;
    y = w.AbsY;
    if (w.IsMainForm() || w.LevelOffset != 0 || !w.ParentForm) return;
    const TOrbDxComponent& form = *w.ParentForm;
    x += form.AbsX;
    y += form.AbsY;
    if (form.ParentForm) {
        x += form.ParentForm->AbsX;
        y += form.ParentForm->AbsY;
    }
}

// A text a thing drew, with the box its font lays it out in, so that a
// check sees a text that runs out of its widget or over another one: its
// owner (a widget's name, or "@" and the screen's name), its place on the
// screen, its width and height in the font that draws it, the font id and
// the text itself.
std::string textRecord(const std::string& owner, int32_t x, int32_t y, const TSlaveThing& s) {
    const std::string& text = s.S[0];
    const std::string& fontId = s.S[1];
    int32_t width = 0, height = 0;
    if (const TOrbFonts* fonts = OrbFonts(); fonts && fonts->Count() > 0) {
        // As the renderer picks the device font, without its report.
        int32_t n = StrToIntSafe(fontId, true, 0);
        if (n < 0 || n >= fonts->Count()) n = 0;
        if (const TOrbFont* font = fonts->Get(n)) {
            width = font->TextWidth(text);
            height = font->TextHeight(text);
        }
    }
    return "text\t" + dumpField(owner) + "\t" + std::to_string(x) + "\t" + std::to_string(y) +
           "\t" + std::to_string(width) + "\t" + std::to_string(height) + "\t" + dumpField(fontId) +
           "\t" + dumpField(text) + "\r\n";
}

// The values a check reads of a bar or a form; empty for other kinds.
std::vector<int32_t> dumpValues(const TOrbDxComponent& w) {
    switch (w.Kind()) {
        case TOrbWidgetKind::TrackBar: {
            const auto& bar = static_cast<const TOrbTrackBar&>(w);
            return {bar.Position, bar.Dragging};
        }
        case TOrbWidgetKind::ScrollBar: {
            // The bar shows its form's position; it keeps none itself.
            const auto& bar = static_cast<const TOrbScrollBar&>(w);
            return {bar.ParentForm ? bar.ParentForm->ScrollPos : 0, bar.Dragging};
        }
        case TOrbWidgetKind::GripBar: {
            const auto& bar = static_cast<const TOrbGripBar&>(w);
            return {bar.MouseOver, bar.Dragging};
        }
        case TOrbWidgetKind::MainForm: {
            const auto& form = static_cast<const TOrbMainForm&>(w);
            return {form.Left, form.Top, form.DragX, form.DragY, form.ScrollPos};
        }
        case TOrbWidgetKind::Label: {
            // A pulsing label draws its runs in a colour that comes and goes.
            const auto& label = static_cast<const TOrbLabel&>(w);
            if (label.ColourPulse == 0) return {};
            return {label.ColourPulse};
        }
        default:
            return {};
    }
}

// A command of the request: a data-set slot written ("slot", the number,
// the text with "\n" for a line break) or a form given rows to scroll
// ("rows", the form, the rows, the rows visible), each as a window's code
// would do it. A form given rows without arrow events of its own steps its
// ScrollPos by one within the range on each arrow, as a list window does.
void dumpCommand(std::string_view line, TOrbDxComponentList& widgets) {
    const std::vector<std::string_view> f = SplitFieldsEach(line, '\t');
    if (f.empty()) return;
    if (f[0] == "slot" && f.size() == 3) {
        std::string text;
        for (size_t i = 0; i < f[2].size(); ++i) {
            if (f[2][i] == '\\' && i + 1 < f[2].size() && f[2][i + 1] == 'n') {
                text += "\r\n";
                ++i;
            } else {
                text += f[2][i];
            }
        }
        DataSet().Set(StrToIntSafe(f[1], true, 0), text);
    } else if (f[0] == "recruit" && f.size() == 2) {
        // What the recruitment panel does when a unit type is chosen: the
        // type selected, the military lever on its second page.
        TGameSim* game = GameSim();
        const int32_t uid = StrToIntSafe(f[1], true, -1);
        if (!game || uid < 0 || uid >= UnitDefs().Count()) return;
        game->SelUnitDef = UnitDefs().At(uid);
        TGameStatesHandler& states = GameStates();
        if (states.IsMilitary() && !states.IsMilitarySubState()) states.ToState(stMilitary);
    } else if (f[0] == "hold" && f.size() == 2) {
        // The host's pause: the turn being resolved waits (1), its frames
        // drawn on, until it is let go (0).
        GameStates().SetHostScale(StrToIntSafe(f[1], true, 0) != 0);
    } else if (f[0] == "rows" && f.size() == 4) {
        TOrbMainForm* form = widgets.FindMainForm(std::string(f[1]));
        if (!form) return;
        form->ScrollRowCount = StrToIntSafe(f[2], true, 0);
        form->ScrollVisibleRows = StrToIntSafe(f[3], true, 0);
        const auto step = [form](int32_t by) {
            const int32_t range = form->ScrollRowCount - form->ScrollVisibleRows;
            form->SetScrollPos(std::clamp(form->ScrollPos + by, 0, std::max(range, 0)));
        };
        if (!form->OnScrollUp) form->OnScrollUp = [step](TOrbDxComponent&) { step(-1); };
        if (!form->OnScrollDown) form->OnScrollDown = [step](TOrbDxComponent&) { step(1); };
    }
}

std::string hexColour(const TSlaveThing& s) {
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", unsigned(s.P[0] & 0xFF),
                  unsigned(s.P[1] & 0xFF), unsigned(s.P[2] & 0xFF), unsigned(s.P[3] & 0xFF));
    return text;
}

// The game's progress and the map's stack counters of the last frame
// (see the header).
std::string dumpGame(const TMain::TMainForm& f, const TListThings* things) {
    const TGameSim* game = GameSim();
    if (!game || !f.Renderer) return std::string();
    const TRenderInfos& view = f.Renderer->RenderInfos;
    const THost* host = GameHost();
    std::string out = "game\t" + std::to_string(view.FrameCount) + "\t" +
                      std::to_string(host ? host->Day : 0) + "\t" + std::to_string(game->Turn) +
                      "\t" + dumpField(game->StatusMessage) + "\r\n";
    out += "view\t" + std::to_string(view.OffsetX) + "\t" + std::to_string(view.OffsetY) + "\t" +
           std::to_string(view.Zoom) + "\t" + std::to_string(f.Renderer->Width) + "\t" +
           std::to_string(f.Renderer->Height) + "\r\n";
    if (const TFaction* player = game->PlayerFaction)
        out += "player\t" + dumpField(player->GetTag()) + "\r\n";
    out += "replay\t" + std::string(ReplayShown().Active ? "1" : "0") + "\t" +
           std::to_string(game->ReplayDay) + "\t" + std::to_string(game->ReplayPos) + "\t" +
           std::to_string(game->ReplayPlay) + "\r\n";
    TMediaLibrarian* media = MediaLibrarian();
    const int32_t zoom = std::max(view.Zoom, 1);
    for (int i = 0; things && media && i < things->Count(); ++i) {
        const auto* e = dynamic_cast<const TGameElt*>(things->GetThing(i));
        if (!e || e->ElementType != "{Group}" || e->Z >= MapLayerLimit ||
            e->GetBitmap() == NothingBitmap)
            continue;
        const bool own = game->PlayerFaction && e->ParentUID == game->PlayerFaction->GetUID();
        const TGroup* selected = game->GetSelGroup();
        const TGroup* group = game->Factions ? game->Factions->GetGroupByUID(e->GetUID()) : nullptr;
        out += "stack\t" + std::to_string(e->GetUID()) + "\t" +
               std::to_string((e->X + view.OffsetX) * zoom / 100) + "\t" +
               std::to_string((e->Y + view.OffsetY) * zoom / 100) + "\t" +
               std::to_string(media->GetImageWidth(e->GetBitmap()) * zoom / 100) + "\t" +
               std::to_string(media->GetImageHeight(e->GetBitmap()) * zoom / 100) + "\t" +
               (own ? "1" : "0") + "\t" + (selected && selected->UID == e->GetUID() ? "1" : "0") +
               "\t" + dumpField(e->GetBitmap()) + "\t" +
               dumpField(group ? group->GetName() : std::string()) + "\r\n";
    }
    return out;
}

// The map's layers of the last frame (see the header): the filter, each
// region in view with its overlay mark, each structure drawn.
std::string dumpMapLayers(const TMain::TMainForm& f, const TListThings* things) {
    TGameSim* game = GameSim();
    if (!game || !f.Renderer) return std::string();
    const TRenderInfos& view = f.Renderer->RenderInfos;
    const int32_t zoom = std::max(view.Zoom, 1);
    const auto sx = [&](int32_t x) { return std::to_string((x + view.OffsetX) * zoom / 100); };
    const auto sy = [&](int32_t y) { return std::to_string((y + view.OffsetY) * zoom / 100); };
    std::string out = "filter\t" + std::to_string(game->MapFilter) + "\r\n";
    const TRegionCmns* commons = game->RegionCmns.get();
    TRegionDefs& defs = RegionDefs();
    for (const int32_t r : game->VisibleRegions) {
        TRegionDef* def = defs.At(r);
        const TRegionCmn* rec =
            commons && r >= 0 && r < commons->Count() ? commons->Get(r) : nullptr;
        if (!def || !rec) continue;
        char colour[24];
        std::snprintf(colour, sizeof colour, "%08X\t%08X",
                      unsigned(rec->OverlayColor & 0xFF) << 24 |
                          unsigned(rec->OverlayColor >> 8 & 0xFF) << 16 |
                          unsigned(rec->OverlayColor >> 16 & 0xFF) << 8 |
                          unsigned(rec->OverlayColor >> 24),
                      unsigned(rec->OverlayColor2 & 0xFF) << 24 |
                          unsigned(rec->OverlayColor2 >> 8 & 0xFF) << 16 |
                          unsigned(rec->OverlayColor2 >> 16 & 0xFF) << 8 |
                          unsigned(rec->OverlayColor2 >> 24));
        out +=
            "region\t" + std::to_string(r) + "\t" + sx(def->PolyMinX) + "\t" + sy(def->PolyMinY) +
            "\t" + std::to_string((def->PolyMaxX - def->PolyMinX) * zoom / 100) + "\t" +
            std::to_string((def->PolyMaxY - def->PolyMinY) * zoom / 100) + "\t" +
            std::to_string(def->GetTerrainType()) + "\t" + std::to_string(rec->GetOverlayMode()) +
            "\t" + colour + "\t" + dumpField(def->Name) + "\r\n";
    }
    TMediaLibrarian* media = MediaLibrarian();
    for (int i = 0; things && media && i < things->Count(); ++i) {
        const auto* e = dynamic_cast<const TGameElt*>(things->GetThing(i));
        const bool editSprite =
            e && e->ElementType == "{None}" && e->GetBitmap().rfind("Edit_", 0) == 0;
        if (!e || (e->ElementType != "{Structure}" && !editSprite) || e->Z >= MapLayerLimit ||
            e->GetBitmap() == NothingBitmap)
            continue;
        // The structure's own name, from the region the element names.
        std::string name;
        const TRegionCmn* rec = commons && e->ParentUID >= 0 && e->ParentUID < commons->Count()
                                    ? commons->Get(e->ParentUID)
                                    : nullptr;
        for (const TStructure* s : rec ? rec->Structures : TStructureRefs())
            if (s && s->UID == e->GetUID()) name = s->Name;
        out += "structure\t" + std::to_string(e->GetUID()) + "\t" + sx(e->X) + "\t" + sy(e->Y) +
               "\t" + std::to_string(media->GetImageWidth(e->GetBitmap()) * zoom / 100) + "\t" +
               std::to_string(media->GetImageHeight(e->GetBitmap()) * zoom / 100) + "\t" +
               dumpField(e->GetBitmap()) + "\t" + std::to_string(e->ParentUID) + "\t" +
               dumpField(name) + "\r\n";
    }
    return out;
}

// The screen files' windows of the last frame (see the header): each
// window drawn, its clickable parts that carry a UID, and the game elements
// on screen layers. Places are where picking finds them.
std::string dumpScreens(const TListThings* things) {
    TMediaLibrarian* media = MediaLibrarian();
    std::string out;
    const auto box = [&](int32_t x, int32_t y, const std::string& picture) {
        return std::to_string(x) + "\t" + std::to_string(y) + "\t" +
               std::to_string(media->GetImageWidth(picture)) + "\t" +
               std::to_string(media->GetImageHeight(picture)) + "\t" + dumpField(picture);
    };
    for (int i = 0; things && media && i < things->Count(); ++i) {
        const TThing* t = things->GetThing(i);
        const std::string& picture = t ? t->GetBitmap() : std::string();
        if (!t || t->Z < MapLayerLimit || t->Z == DragLayer || picture.empty() || picture == "." ||
            t->X == UnsetCoord || t->Y == UnsetCoord)
            continue;
        // The texts a screen's window or element draws, each after its own
        // record and named by its UID, so that a check measures them
        // against its picture.
        const auto texts = [&out](const TThing& thing) {
            for (int j = 0; j < thing.Slaves.Count(); ++j)
                if (const TSlaveThing* part = thing.Slaves.Get(j);
                    part && part->Kind() == TSlaveKind::Text && part->X != UnsetCoord &&
                    part->Y != UnsetCoord)
                    out += textRecord("@" + std::to_string(thing.GetUID()), thing.X + part->X,
                                      thing.Y + part->Y, *part);
        };
        if (const auto* e = dynamic_cast<const TGameElt*>(t)) {
            out += "element\t" + dumpField(e->ElementType) + "\t" + std::to_string(e->GetUID()) +
                   "\t" + box(e->X, e->Y, picture) + "\r\n";
            // A widget's texts stand on pictureless elements: they are its own.
            if (picture != NothingBitmap) texts(*e);
            continue;
        }
        const auto* screen = dynamic_cast<const TFrontEndElt*>(t);
        if (!screen) continue;
        out += "screen\t" + std::to_string(screen->GetUID()) + "\t" +
               box(screen->X, screen->Y, picture) + "\t" + dumpField(screen->ScreenName) + "\r\n";
        texts(*screen);
        for (int j = 0; j < screen->Slaves.Count(); ++j) {
            const TSlaveThing* part = screen->Slaves.Get(j);
            if (!part || !part->Clickable || part->UID < 0 || part->Kind() != TSlaveKind::Picture ||
                part->X == UnsetCoord || part->Y == UnsetCoord)
                continue;
            out += "part\t" + std::to_string(screen->GetUID()) + "\t" + std::to_string(part->UID) +
                   "\t" + box(screen->X + part->X, screen->Y + part->Y, part->Name) + "\r\n";
        }
    }
    return out;
}

}  // namespace

std::string WidgetTreeText(const TOrbDxComponentList& widgets, const TGameStatesHandler& states,
                           const TListThings* frameThings) {
    std::string out = "states\t";
    bool first = true;
    for (int32_t s = 0; s < GameStateCount; ++s)
        if (states.IsState(s)) {
            out += (first ? "" : " ") + std::to_string(s);
            first = false;
        }
    out += "\r\n";
    // A widget's thing may be left from an older frame: only things of
    // this frame's list are read.
    std::unordered_set<const TThing*> live;
    if (frameThings)
        for (int i = 0; i < frameThings->Count(); ++i) live.insert(frameThings->GetThing(i));
    const auto widgetLine = [&out](const TOrbDxComponent& w) {
        int32_t x = 0, y = 0;
        screenPlace(w, x, y);
        out += "widget\t" + dumpField(w.Name) + "\t" + std::to_string(x) + "\t" +
               std::to_string(y) + "\t" + std::to_string(w.Width) + "\t" +
               std::to_string(w.Height) + "\t" + (w.Visible ? "1" : "0") + "\t" +
               std::to_string(w.GameState()) + "\t" + (w.IsInActiveState() ? "1" : "0") + "\t" +
               WidgetKindClassName(w.Kind()) + "\t" + (w.IsChecked() ? "1" : "0") + "\t" +
               std::to_string(w.DataSetIdx) + "\t" + dumpField(w.GetCaption()) + "\r\n";
    };
    for (const std::unique_ptr<TOrbDxComponent>& item : widgets.AllComponents()) {
        const TOrbDxComponent& w = *item;
        widgetLine(w);
        if (const std::vector<int32_t> values = dumpValues(w); !values.empty()) {
            out += "value\t" + dumpField(w.Name);
            for (int32_t v : values) out += "\t" + std::to_string(v);
            out += "\r\n";
        }
        // The parts of a composite widget (item buttons and the like) are
        // listed after it, so a check can click one and read its state.
        w.ForEachPart(widgetLine);
        // A form's thing holds its widgets' commands too: runs are read
        // only from a widget's own thing.
        if (w.IsMainForm() || !w.Thing || !live.count(w.Thing)) continue;
        if (w.ParentForm && w.Thing == w.ParentForm->Thing) continue;
        for (int i = 0; i < w.Thing->Slaves.Count(); ++i) {
            const TSlaveThing* s = w.Thing->Slaves.Get(i);
            if (!s || s->Kind() != TSlaveKind::Text) continue;
            out += "run\t" + dumpField(w.Name) + "\t" + std::to_string(w.Thing->X + s->X) + "\t" +
                   std::to_string(w.Thing->Y + s->Y) + "\t" + hexColour(*s) + "\t" +
                   dumpField(s->S[0]) + "\r\n";
            // A widget that did not draw this frame may still name a thing
            // another widget drew into.
            if (w.Visible && w.IsInActiveState())
                out += textRecord(w.Name, w.Thing->X + s->X, w.Thing->Y + s->Y, *s);
        }
    }
    if (frameThings) {
        out += "map\t" + std::to_string(frameThings->Marks.MapRegions) + "\r\n";
        if (const TFrameMarks& m = frameThings->Marks; m.ToolTip) {
            std::string text;
            for (const std::string& line : m.ToolTipLines) text += line + "\xA7";
            out += "tip\t" + std::string(m.ToolTipWindow ? "1" : "0") + "\t" +
                   std::to_string(m.ToolTipX) + "\t" + std::to_string(m.ToolTipY) + "\t" +
                   std::to_string(m.ToolTipWidth) + "\t" + std::to_string(m.ToolTipHeight) + "\t" +
                   std::to_string(m.ToolTipPicked) + "\t" + dumpField(text) + "\r\n";
        }
    }
    for (int32_t slot = 1; slot < TOrbDataSet::SlotCount; ++slot)
        if (const std::string& text = DataSet().Get(slot); !text.empty())
            out += "slot\t" + std::to_string(slot) + "\t" + dumpField(text) + "\r\n";
    if (const TOrbEditBox* box = widgets.FocusedEditBox())
        out += "focus\t" + dumpField(box->Name) + "\r\n";
    return out;
}

bool WidgetDumpHook(bool insideStep) {
    const char* folder = std::getenv("ORB_WIDGET_DUMP");
    if (!folder || !*folder) return true;
    const std::string base = std::string(folder) + "/";
    struct stat info;
    if (::stat((base + "widgets.request").c_str(), &info) != 0) return true;
    TFrontEnd* frontEnd = FrontEnd();
    if (!frontEnd || !frontEnd->Components) return false;
    std::string request;
    plat::readFile(base + "widgets.request", request);
    if (insideStep)
        for (std::string_view line : SplitFieldsEach(request, '\n')) {
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (!line.empty() && line != "tree") return true;
        }
    for (std::string_view line : SplitFieldsEach(request, '\n')) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        dumpCommand(line, *frontEnd->Components);
    }
    TMain::TMainForm& f = TMain::Form();
    const TListThings* things = f.Renderer ? f.Renderer->Things : nullptr;
    // The cursor and the thing picked under it, so that a test sees its
    // click go through picking.
    const TGameSim* game = GameSim();
    const std::string pointer = "cursor\t" + std::to_string(f.MouseX) + "\t" +
                                std::to_string(f.MouseY) + "\t" +
                                std::to_string(game ? game->MouseOverUID : -1) + "\t" +
                                std::to_string(game ? int{game->ButtonsDown} : 0) + "\r\n";
    const bool written = plat::writeFileAtomic(
        base + "widgets.txt", pointer + dumpGame(f, things) +
                                  WidgetTreeText(*frontEnd->Components, GameStates(), things) +
                                  dumpMapLayers(f, things) + dumpScreens(things));
    ::unlink((base + "widgets.request").c_str());
    return written;
}
