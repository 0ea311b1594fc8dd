/*
 * Turns a unit into what the production windows draw and handles a click that changes a
 * replacement request. MakeUnitDisplay takes a snapshot of one unit for a card, while
 * GUIClearUnitDetails and GUIFillUnitDetails write straight into the named controls of a form.
 * Filling does not blank what it has no value for, so the block should be cleared before another
 * unit is shown. GUIChangeReplacements works out the allowed change from maximum, stock and open
 * requests, and its true result is the cue for GUIRefreshAfterReplacements.
 */
#include "gui/UGUIUnitDisplay.h"

#include <algorithm>
#include <string>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "gui/UGUIStackPanel.h"
#include "gui/UGUITopLeft.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbComponentManager.h"

namespace {

// What "blank" means to a picture here: nothing drawn.
constexpr const char* udBlank = "NothingBitmap.bmp";
// Open requests are both counted and changed under this number, so the two calls in
// GUIChangeReplacements have to agree on it.
constexpr int32_t udRequestActor = 5100;

void udCaption(const std::string& name, const std::string& text) {
    if (TOrbLabel* l = GUILabel(name)) l->SetCaption(text);
}

void udPicture(const std::string& name, const std::string& picture, bool required) {
    if (TOrbImage* img = GUIImage(name, required)) img->SetImage(picture);
}

}  // namespace

// Whatever cannot be looked up keeps the default of TUnitDisplay: no flag without an origin
// faction, no portrait for an unknown unit type, no region without a group. Column and Row stay -1
// for the page to set.
TUnitDisplay MakeUnitDisplay(TUnit& unit) {
    TUnitDisplay d;
    d.UID = unit.UID;
    if (const TFactionDef* origin = unit.GetOriginFactionDef())
        d.FlagImage = origin->GetBannerImage();
    if (TUnitDef* def = UnitDefs().Get(unit.UnitType)) {
        d.Double = def->DoubleLength;
        d.Portrait = Settings().inoUseNewWindowsCW ? def->GetForcePortraitName()
                                                   : def->GetUnitPortraitName();
    }
    if (const TGroup* g = unit.GetGroup()) d.RegionName = g->GetStartRegionName();
    // More than 360 turns a year leave a turn without days: no turns left
    // are counted then.
    const int32_t days = Calendar().DaysPerTurn;
    // With 30 days a turn, 40 days left give 1 turn and 50 days give 2, so a unit nearly finished
    // can show 0 while days remain.
    d.TurnsLeft = days > 0 ? RoundHalfEven(int64_t{unit.GetBuildTimeLeft()}, int64_t{days}) : 0;
    // The comparison is strict: with a maximum of 100, a cohesion of 51 counts and 50 does not.
    d.Laid =
        unit.GetModelType() == 2 && static_cast<double>(unit.GetAverageCohesion()) >
                                        static_cast<double>(unit.GetAverageMaxCohesion()) / 2.0;
    return d;
}

void GUIClearUnitDetails(const TGUIControlNames& names, int32_t elementRows,
                         const std::string& title) {
    udCaption(names("lbProdInfosTitle"), title);
    for (const char* name : {"lbUnitPower", "lbUnitInProd", "lbUnitInFP", "lbUnitOnMap"})
        udCaption(names(name), " ");
    // The hints go with the pictures, or an emptied portrait would still describe the last unit
    // under the mouse.
    for (const char* name : {"imgROPortrait", "imgROPortraitDouble"}) {
        if (TOrbImage* img = GUIImage(names(name))) {
            img->SetImage(udBlank);
            img->SetHint("");
        }
    }
    for (const char* name : {"imgROPortraitBg", "imgROPortraitDoubleBg"})
        udPicture(names(name), udBlank, false);
    for (int32_t i = 1; i <= elementRows; ++i) {
        udPicture(names("imgROBack", i), udBlank, true);
        if (TOrbImage* img = GUIImage(names("imgROSymbol", i))) {
            img->SetImage(udBlank);
            img->SetHint("");
        }
        udCaption(names("lbROName", i), " ");
    }
}

void GUIFillUnitDetails(const TGUIControlNames& names, TFaction& faction, TUnit& unit,
                        int32_t inProduction, int32_t elementRows) {
    TUnitDef* def = UnitDefs().Get(unit.UnitType);
    // An unknown unit type leaves the whole block as it was, title included.
    if (!def) return;
    udCaption(names("lbProdInfosTitle"), unit.GetName() + ", " + def->Name);
    udCaption(names("lbUnitPower"),
              Localize("strMilProdPower") + std::to_string(def->GetCombatPower()));
    const TModel* firstModel = def->GetFirstModel();
    udCaption(names("lbUnitInProd"),
              Localize(firstModel && firstModel->Kind != 0 ? "strMilProdConstruction"
                                                           : "strMilProdFormation") +
                  std::to_string(inProduction));
    // The control named for the force pool carries the count on the map,
    // and the one named for the map the pool's remainder.
    const int32_t onMap = faction.GetUnitDefCount(def->UID);
    udCaption(names("lbUnitInFP"), Localize("strMilProdOnMap") + std::to_string(onMap));
    // A pool of 10 with 6 on the map shows 4 here.
    udCaption(names("lbUnitOnMap"), Localize("strMilProdInFP") +
                                        std::to_string(faction.GetForcePool(*def, false) - onMap));

    TSubUnit* firstElement = unit.Count() > 0 ? unit.Get(0) : nullptr;
    if (const TModel* model = firstElement ? firstElement->GetModel() : nullptr) {
        const std::string portrait = model->GetPortrait();
        TMediaLibrarian* media = MediaLibrarian();
        const int32_t w = media ? media->GetImageWidth(portrait) : 0;
        const int32_t h = media ? media->GetImageHeight(portrait) : 0;
        // A picture of 200 by 100 goes to the double frame and one of 100 by 200 to the single
        // one, unless the model's Kind is 2. Square pictures count as wide, and so does the 0 by 0
        // of a missing librarian. Both frames are blanked first, since the unit shown before may
        // have used the other one.
        const bool wide = w >= h || model->Kind == 2;
        TOrbImage* single = GUIImage(names("imgROPortrait"));
        TOrbImage* twice = GUIImage(names("imgROPortraitDouble"));
        if (single) single->SetImage(udBlank);
        if (twice) twice->SetImage(udBlank);
        if (TOrbImage* shown = wide ? twice : single) {
            shown->SetImage(portrait);
            shown->SetHint(def->Description);
        }
        udPicture(names("imgROPortraitBg"), wide ? udBlank : "MilScreenUnitBack.png", false);
        udPicture(names("imgROPortraitDoubleBg"), wide ? "MilScreenUnitBack_dbl.png" : udBlank,
                  false);
    }
    // Row k shows the unit's element k - 1: the rows count from 1.
    const int32_t shown = std::min(unit.Count(), elementRows);
    for (int32_t k = 1; k <= shown; ++k) {
        TSubUnit* e = unit.Get(k - 1);
        const TModel* m = e ? e->GetModel() : nullptr;
        if (!m) continue;
        TOrbImage* symbol = GUIImage(names("imgROSymbol", k));
        if (TOrbImage* back = GUIImage(names("imgROBack", k))) {
            back->SetImage("symbol_Back26x18_" + std::to_string(m->natoSize));
            back->ImageColor = m->Color;
            // The back starts 3 above its symbol, so it is placed from the symbol's own position
            // and stays put when the row has none.
            if (symbol) back->Top = symbol->Top - 3;
        }
        if (symbol) {
            symbol->SetImage(m->GetImageID());
            symbol->SetHint(Localize(m->Name));
        }
        udCaption(names("lbROName", k), e->GetName());
    }
}

// The change is signed: positive for a request, negative for one taken back. A step below 1 is
// refused, as it would turn that sign round.
bool GUIChangeReplacements(TFaction& faction, const std::string& tag, int32_t family,
                           int32_t step) {
    // The host checks every request again; while it resolves a turn none is
    // taken.
    if (GUIHostBusy() || step < 1) return false;
    const std::string code = std::to_string(family);
    const int32_t most = faction.GetRemplNumber(tag, family, false);
    const int32_t stock = faction.GetRemplNumber(tag, family, true);
    const int32_t asked = faction.GetComplexActor(udRequestActor, tag, code).Count();
    // With a maximum of 10, a stock of 4 and 3 already asked, there is room for 3, and a step of 5
    // is cut to that. A stock above the maximum gives 0, not a negative room.
    const int32_t room = std::max(0, most - stock - asked);
    const TOrbPointerState mouse = OrbPointerState();
    int32_t change = 0;
    if (mouse.Left && room > 0) {
        const int32_t n = std::min(room, step);
        TAssets cost;
        faction.GetRemplCost(tag, family, cost);
        ScaleAssets(cost, false, n);
        // The lot is all or nothing: if the balance cannot pay for n, no smaller number is tried
        // and the request stays as it was.
        if (faction.CanAffordFromBalance(cost)) change = n;
    } else if (mouse.Right && asked > 0) {
        // Only what is still on request can be taken back: with 3 asked and a step of 5 the change
        // is -3. The stock itself is never reduced.
        change = -std::min(asked, step);
    }
    if (change == 0) return false;
    faction.ChangeComplexActorBuilt(udRequestActor, MakeComplexActor(change, tag, code));
    GUIPlaySound("$sndGUIMilProdRplClick");
    return true;
}

void GUIRefreshAfterReplacements() {
    TOrbComponentManager* reg = OrbComponents();
    if (!reg) return;
    if (GameStates().IsAssetsBalance() && reg->GUIAssetsBalance) reg->GUIAssetsBalance->Update();
    // The cast skips the refresh when the slot is empty or holds some other kind of window.
    if (Settings().inoUseNewWindowsCW)
        if (auto* topLeft = dynamic_cast<TGUITopLeft*>(reg->GUITopLeft.get()))
            topLeft->Update(false);
}

int32_t GUIMissingHits(const std::vector<TFaction::TMissingElements>& list, const std::string& tag,
                       int32_t family) {
    // The first entry with the tag decides, even when it lacks the family: a later entry with the
    // same tag is not searched or added.
    for (const TFaction::TMissingElements& m : list)
        if (m.Family == tag) {
            int32_t value = 0;
            m.Hits.TryGetValue(family, value, 0);
            return value;
        }
    return 0;
}

void GUISetStockButtons(TOrbGraphicButton* button, TOrbGraphicButton* flag, const std::string& hint,
                        int32_t index, bool chosen,
                        const std::function<void(TOrbDxComponent&)>& onClick) {
    for (TOrbGraphicButton* b : {button, flag}) {
        if (!b) continue;
        b->SetHint(hint);
        b->HintWhenDisabled = true;
        b->OnClick = onClick;
        // The index travels in Tag, so one handler can serve all the stocks and tell them apart by
        // its sender.
        b->Tag = index;
        b->Checked = chosen;
    }
    if (button && flag) flag->SetLinkedButton(button);
}
