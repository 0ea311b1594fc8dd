#include "shell/UFrameBenchTable.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "gamedb/UUnitDef.h"
#include "platform/Files.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "shell/UMain.h"
#include "shell/UMediaLibrarian.h"
#include "shell/URenderer.h"
#include "shell/UThing.h"
#include "world/URegionDef.h"

namespace {

// ---- This table's entries: the map's stacks ---------------------------------------

bool fbTableStacks100(TFrameBenchScene& scene, std::string& why) {
    return FrameBenchShowPlayerStacks(scene.Form, 100, why);
}

bool fbTableStacks50(TFrameBenchScene& scene, std::string& why) {
    return FrameBenchShowPlayerStacks(scene.Form, 50, why);
}

// The pointer goes over a stack in the opening frame's list, and the
// frames after it show the stack's hint.
bool fbTableStackHint(TFrameBenchScene& scene, std::string& why) {
    scene.Value = 0;
    return FrameBenchShowPlayerStacks(scene.Form, 100, why);
}

void fbTableStackHintFrame(TFrameBenchScene& scene) {
    FrameBenchHoverPlayerStack(scene.Form, scene.Value);
}

bool fbTableStackHovered(TFrameBenchScene& scene, std::string& why) {
    if (FrameBenchHoverPlayerStack(scene.Form, scene.Value)) return true;
    why = "no stack of the player came under the pointer";
    return false;
}

// The map at zoom 50 under one overlay filter (the player's view of the
// stacks' region, the pointer off the map's scrolling band).
template <int32_t Filter>
bool fbTableFilter50(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 50, why)) return false;
    GameSim()->MapFilter = Filter;
    return true;
}

// The map at zoom 50 in the military lever's second page with a unit type
// chosen for recruitment: every explored land region tinted by whether it
// may be raised there.
bool fbTableRecruit50(TFrameBenchScene& scene, std::string& why) {
    if (!FrameBenchShowPlayerStacks(scene.Form, 50, why)) return false;
    TGameSim* sim = GameSim();
    if (!GameStates().IsMilitarySubState()) GameStates().EnterMilitary();
    sim->SelUnitDef = UnitDefs().Count() > 0 ? UnitDefs().At(0) : nullptr;
    if (!sim->SelUnitDef) {
        why = "the game has no unit type";
        return false;
    }
    return true;
}

// One line per entry (name, game, what it measures, how it enters the
// state, what it replays before each frame, what must still hold after).
constexpr std::array<TFrameBenchEntry, 8> fbTableEntries{{
    {"stacks100", TFrameBenchGame::Large,
     "the map in the military lever with the player's stacks, zoom 100", fbTableStacks100, nullptr,
     nullptr},
    {"stacks50", TFrameBenchGame::Large,
     "the map in the military lever with the player's stacks, zoom 50", fbTableStacks50, nullptr,
     nullptr},
    {"stackhint", TFrameBenchGame::Large,
     "the map at zoom 100 with the pointer over a player's stack and its hint", fbTableStackHint,
     fbTableStackHintFrame, fbTableStackHovered},
    {"filter1_50", TFrameBenchGame::Large, "the map at zoom 50 under overlay filter 1 (control)",
     fbTableFilter50<1>, nullptr, nullptr},
    {"filter2_50", TFrameBenchGame::Large,
     "the map at zoom 50 under overlay filter 2 (supply, stacks, pie charts)", fbTableFilter50<2>,
     nullptr, nullptr},
    {"filter8_50", TFrameBenchGame::Large, "the map at zoom 50 under overlay filter 8 (weather)",
     fbTableFilter50<8>, nullptr, nullptr},
    {"filter16_50", TFrameBenchGame::Large,
     "the map at zoom 50 under overlay filter 16 (ethnic groups)", fbTableFilter50<16>, nullptr,
     nullptr},
    {"recruit50", TFrameBenchGame::Large,
     "the map at zoom 50 with a unit type chosen for recruitment", fbTableRecruit50, nullptr,
     nullptr},
}};

// The stacks' region of the player: where it has the most groups (the
// lowest region UID among equals).
int32_t fbTablePlayerStacksRegion(const TFaction& player) {
    std::map<int32_t, int32_t> count;
    for (int32_t i = 0; i < player.GroupCount(); ++i)
        if (const TGroup* g = player.GetGroup(i); g && g->Count() > 0) ++count[g->StartSubSpace];
    int32_t best = -1, most = 0;
    for (const auto& [region, n] : count)
        if (n > most) best = region, most = n;
    return best;
}

}  // namespace

std::span<const TFrameBenchEntry> FrameBenchEntries() {
    return fbTableEntries;
}

const TFrameBenchEntry* FindFrameBenchEntry(const std::string& name) {
    for (const TFrameBenchEntry& e : fbTableEntries)
        if (name == e.Name) return &e;
    return nullptr;
}

bool FrameBenchLoadGame(std::string& why) {
    TGameSim* sim = GameSim();
    const char* game = std::getenv("ORB_FRAME_BENCH_GAME");
    if (!sim || !game || !*game) {
        why = "no game (ORB_FRAME_BENCH_GAME)";
        return false;
    }
    const std::string path = plat::resolvePath(GlobVar().SavesPath + "\\" + game);
    if (!sim->OnLoadGame_FilePicked(path)) {
        why = "the game " + path + " could not be loaded";
        return false;
    }
    return true;
}

bool FrameBenchShowPlayerStacks(TMain::TMainForm& form, int32_t zoom, std::string& why) {
    TGameSim* sim = GameSim();
    if (!sim || !form.Renderer) {
        why = "no game object or renderer";
        return false;
    }
    GameStates().EnterMilitary();
    const TRegionDefs& defs = RegionDefs();
    const TRegionDef* centre =
        sim->PlayerFaction ? defs.At(fbTablePlayerStacksRegion(*sim->PlayerFaction)) : nullptr;
    if (!centre) {
        why = "the game has no player with stacks";
        return false;
    }
    const int32_t cx = centre->PolyMinX + centre->PolyWidth / 2;
    const int32_t cy = centre->PolyMinY + centre->PolyHeight / 2;
    TRenderer& r = *form.Renderer;
    TRenderInfos& view = r.RenderInfos;
    view.Zoom = zoom;
    view.OffsetX = -(cx - r.Width * 50 / zoom);
    view.OffsetY = -(cy - r.Height * 50 / zoom);
    view.ZoomChanged = view.OffsetsChanged = view.ViewChanged = 1;
    view.MapActive = 1;
    r.MouseX = r.Width - 8;
    r.MouseY = r.Height - 8;
    return true;
}

bool FrameBenchHoverPlayerStack(TMain::TMainForm& form, int32_t& candidate) {
    TGameSim* sim = GameSim();
    TRenderer* r = form.Renderer.get();
    TMediaLibrarian* media = MediaLibrarian();
    if (!sim || !r || !r->Things || !media || !sim->PlayerFaction) return false;
    if (sim->MouseOverUID != -1 && sim->PlayerFaction->GetGroupByUID(sim->MouseOverUID, true))
        return true;
    const TRenderInfos& view = r->RenderInfos;
    const int32_t zoom = std::max(view.Zoom, 1);
    // Away from the window's edges, where the pointer scrolls the map.
    constexpr int32_t margin = 48;
    int32_t seen = 0;
    for (int i = 0; i < r->Things->Count(); ++i) {
        const auto* e = dynamic_cast<const TGameElt*>(r->Things->GetThing(i));
        if (!e || e->ElementType != "{Group}" || e->Z >= MapLayerLimit ||
            !sim->PlayerFaction->GetGroupByUID(e->GetUID(), true))
            continue;
        const std::string& picture = e->GetBitmap();
        const int32_t w = media->GetImageWidth(picture), h = media->GetImageHeight(picture);
        if (w <= 0 || h <= 0) continue;
        const int32_t x = (e->X + w / 2 + view.OffsetX) * zoom / 100;
        const int32_t y = (e->Y + h / 2 + view.OffsetY) * zoom / 100;
        if (x < margin || y < margin || x >= r->Width - margin || y >= r->Height - margin) continue;
        if (seen++ < candidate) continue;
        ++candidate;
        r->MouseX = x;
        r->MouseY = y;
        return false;
    }
    candidate = 0;  // round again: a counter may have moved under another
    return false;
}
