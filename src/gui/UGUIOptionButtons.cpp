/*
 * Fills one page of option buttons from a faction's pool and turns a click back into the option
 * behind it. Fill writes pool positions into the caller's list and gives each button its index in
 * that list as tag; Click needs the same list to find the option again. Pictures go through
 * data-set entries, hints and handlers straight to the buttons.
 */
#include "gui/UGUIOptionButtons.h"

#include <algorithm>
#include <string>

#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIMultiChoiceWin.h"
#include "widgets/UOrbDataSet.h"

void TGUIOptionRow::Fill(TFaction& faction, TIntList& indexes, int32_t& first, int32_t& count,
                         const std::function<void(TOrbDxComponent&)>& onClick) const {
    faction.GetActorPoolIndexes(PoolUID, indexes, true);
    count = indexes.Count();
    // With 10 options, 4 slots and first at 8, first goes back to 6; with 3 options it becomes -1,
    // which the next line lifts to 0.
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
            b->Show();
        }
    }
    // With 3 options on 4 slots this starts at 3, just past the last filled button.
    for (d = std::max(0, count - first); d < Slots; ++d) {
        data.Set(FirstSlot + d, "blank");
        if (TOrbGraphicButton* b = GUIButton(ButtonName + std::to_string(d + 1))) {
            b->SetHintRaw("");
            b->HintText.clear();
            b->OnClick = nullptr;
            // The module's "blank" tile is a plain square: a button left
            // over is hidden rather than drawn as one.
            b->Hide();
        }
    }
}

bool TGUIOptionRow::Click(TFaction& faction, const TIntList& indexes, int32_t i) const {
    if (i < 0 || i >= indexes.Count()) return false;
    TGUIOption option;
    // A position that the pool no longer has fails here, before anything is changed.
    if (!GUIReadOption(faction, indexes.Items(i), option)) return false;
    return GUIOptionClick(faction, PoolUID, option, false);
}
