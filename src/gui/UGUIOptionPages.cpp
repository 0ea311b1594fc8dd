/*
 * Reads options out of a faction's actor pool, counts what is built of them, and carries out
 * clicks. The readers check a position before they use it, so a stale one gives false and leaves
 * the caller's option untouched. GUIOptionClick works on the record already read and passes on the
 * actor's name, not its pool position.
 */
#include "gui/UGUIOptionPages.h"

#include "factions/UFaction.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIMultiChoiceWin.h"

bool GUIReadOption(const TFaction& faction, int32_t poolIndex, TGUIOption& option) {
    if (poolIndex < 0 || poolIndex >= faction.ActorPool.Count()) return false;
    option.Rec = TFaction::ReadActorPoolRec(faction.ActorPool.Values[poolIndex]);
    return true;
}

bool GUIReadOptionAt(const TFaction& faction, const std::vector<int32_t>& indexes, int32_t i,
                     TGUIOption& option) {
    return i >= 0 && i < static_cast<int32_t>(indexes.size()) &&
           GUIReadOption(faction, indexes[static_cast<size_t>(i)], option);
}

int32_t GUIOptionBuilt(const TFaction& faction, int32_t pool, const std::string& name) {
    return faction.GetComplexActor(pool, name, "NULL").Count();
}

bool GUIOptionClick(TFaction& faction, int32_t pool, const TGUIOption& option, bool sound) {
    if (GUIHostBusy()) return false;
    if (option.ChoiceCount() >= 2) {
        OpenMultiChoiceWindow(pool, option.ActorName());
        return true;
    }
    // The answer alone picks the sign: 1 is added when the actor can be requested, 1 taken away
    // when it cannot.
    const bool adopt = faction.CanRequestActor(pool, option.ActorName(), "NULL");
    faction.ChangeComplexActorBuilt(pool, MakeComplexActor(adopt ? 1 : -1, option.ActorName()));
    if (sound) GUIPlaySound("$sndTick");
    return true;
}

std::string GUIOptionImage(const std::string& image, bool on) {
    // "_ON.png" gives way to ".png" (taken away whole, it would leave a
    // name without extension: "Drill_ON.png" off would be "Drill_OFF").
    std::string name = image;
    // Three characters go, "_ON", so the ".png" behind them stays.
    for (size_t p = name.find("_ON.png"); p != std::string::npos; p = name.find("_ON.png"))
        name.erase(p, 3);
    std::string ext;
    const size_t dot = name.rfind('.');
    // A dot ahead of a slash belongs to a folder: "a.b/Drill" has no extension and gives
    // "a.b/Drill_ON".
    if (dot != std::string::npos && name.find_first_of("/\\", dot) == std::string::npos) {
        ext = name.substr(dot);
        name.erase(dot);
    }
    return name + (on ? "_ON" : "_OFF") + ext;
}
