#include "gui/UGUIOptionButtons.h"

#include <algorithm>
#include <string>

#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIMultiChoiceWin.h"
#include "widgets/UOrbDataSet.h"

std::string GUIOptionImage(const std::string& image, bool on) {
    // "_ON.png" gives way to ".png" (taken away whole, it would leave a
    // name without extension: "Drill_ON.png" off would be "Drill_OFF").
    std::string name = image;
    for (size_t at = name.find("_ON.png"); at != std::string::npos; at = name.find("_ON.png"))
        name.erase(at, 3);
    std::string extension;
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        extension = name.substr(dot);
        name.erase(dot);
    }
    return name + (on ? "_ON" : "_OFF") + extension;
}

void TGUIOptionRow::Fill(TFaction& faction, TIntList& indexes, int32_t& first, int32_t& count,
                         const std::function<void(TOrbDxComponent&)>& onClick) const {
    faction.GetActorPoolIndexes(PoolUID, indexes, true);
    count = indexes.Count();
    if (count < first + Slots) first = count - Slots;
    first = std::max(first, 0);
    TOrbDataSet& data = DataSet();
    int32_t d = 0;
    for (int32_t i = first; i < count && d < Slots; ++i, d = i - first) {
        const TActorPoolRec rec =
            TFaction::ReadActorPoolRec(faction.ActorPool.Values[indexes.Items(i)]);
        const TComplexActor actor = faction.GetComplexActor(PoolUID, rec.SubType(), "NULL");
        data.Set(FirstSlot + d, GUIOptionImage(rec.TextsA[0], actor.Count() != 0));
        if (TOrbGraphicButton* b = GUIButton(ButtonName + std::to_string(d + 1))) {
            b->RawHint = true;
            b->SetHint(Localize(rec.TextsA[1]) + "\xA7" + Localize(rec.TextsA[2]) + "\xA7" +
                       Localize(rec.TextsA[3]));
            b->OnClick = onClick;
            b->Tag = i;
        }
    }
    for (d = std::max(0, count - first); d < Slots; ++d) {
        data.Set(FirstSlot + d, "blank");
        if (TOrbGraphicButton* b = GUIButton(ButtonName + std::to_string(d + 1))) {
            b->SetHintRaw("");
            b->HintText.clear();
            b->OnClick = nullptr;
        }
    }
}

bool TGUIOptionRow::Click(TFaction& faction, const TIntList& indexes, int32_t i) const {
    if (i < 0 || i >= indexes.Count()) return false;
    const int32_t at = indexes.Items(i);
    if (at < 0 || at >= faction.ActorPool.Count()) return false;
    const TActorPoolRec rec = TFaction::ReadActorPoolRec(faction.ActorPool.Values[at]);
    const std::string& name = rec.SubType();
    if (rec.MaxChoices() < 2) {
        const int32_t change = faction.CanRequestActor(PoolUID, name, "NULL") ? 1 : -1;
        faction.ChangeComplexActorBuilt(PoolUID, MakeComplexActor(change, name));
    } else {
        OpenMultiChoiceWindow(PoolUID, name);
    }
    return true;
}
