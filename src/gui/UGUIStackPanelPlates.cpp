// The stack panel's unit plates: emptied and filled from the scroll
// position, the selection frames, and what a plate does when clicked or
// hovered.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "export/UExportStackPanel.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UGlobProcGame.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "gui/UGUICombiUnits.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIInspector.h"
#include "gui/UGUIStackPanel.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"
#include "world/UArea.h"

namespace {

constexpr TGUIControlNames platesName{"GUIStackPanel"};
// Two digits, "_" and the ability position: "imgAbies03_1".
std::string platesAbilityName(const char* control, int32_t slot, int32_t k) {
    const std::string ss = (slot < 10 ? "0" : "") + std::to_string(slot);
    return std::string("GUIStackPanel.") + control + ss + "_" + std::to_string(k);
}

std::string platesSelectorName(int32_t slot) {
    // Slots below 10 get a leading zero, so slot 3 is imgSelector03 and slot 12 is imgSelector12.
    return "GUIStackPanel.imgSelector" + std::string(slot < 10 ? "0" : "") + std::to_string(slot);
}

// The model family of an element, -1 without one.
int32_t platesFamily(const TSubUnit* e) {
    const TModel* m = e ? e->GetModel() : nullptr;
    return m ? m->Family : -1;
}
// An element without a model has family -1 and so counts as not mounted; the callers then fall
// back to the infantry picture.
bool platesCavalry(const TSubUnit* e) {
    const int32_t f = platesFamily(e);
    return f == 52 || f == 53;
}

std::string platesSymbol(TUnit& u, const TUnitDef* d) {
    // A symbol set on the unit type wins over everything else. After it come the empty unit, the
    // single element, the formation unit, the general leading combat troops, and last the first
    // combat element or simply the first one.
    if (d && !d->SymbolID.empty()) return d->SymbolID;
    const int32_t n = u.Count();
    if (n == 0) return {};
    TSubUnit* first = u.Get(0);
    if (n == 1) return first->GetSymbolImage();
    TSubUnit* second = u.Get(1);
    const TSettings& s = Settings();
    if (u.IsFormationUnit())
        return platesCavalry(second) ? s.nato_FormedHQWithCav : s.nato_FormedHQWithInf;
    const bool combat = u.IsCombatUnit();
    if (first->IsLeader() && combat) {
        const int32_t r = first->GetLeaderRank();
        // The pictures exist here for ranks 1 to 3 only, so the rank is held in that range: rank 5
        // uses picture 3 and rank 0 uses picture 1.
        const int32_t shown = r >= 3 ? 3 : std::max(1, r);
        return std::string(platesCavalry(second) ? "symbol_MixedGeneralCav_"
                                                 : "symbol_MixedGeneral_") +
               std::to_string(shown) + ".png";
    }
    TSubUnit* lead = u.GetFirstCombatSubUnit();
    // The first combat element stands for the unit only if the unit is a combat unit and its first
    // element has a model family; otherwise the first element's own symbol is used.
    const int32_t family = platesFamily(first);
    if (combat && lead && family != -1) return lead->GetSymbolImage();
    return first->GetSymbolImage();
}

struct TPlatesFixedHint {
    const char* Key;
    std::vector<int32_t> Numbers;
};
TPlatesFixedHint platesFixedHint(int32_t v, int32_t q) {
    // The two special values must be tested before the signs, or -999 would be read as 999 turns.
    // An ordinary -3 with rank 2 gives the numbers 3 and 2, while 5 gives just 5.
    if (v == -999) return {"strFixedFriend", {q}};
    if (v == 999) return {"strFixedPermanent", {}};
    if (v < 0) return {"strFixedTurnsAndFriend", {-v, q}};
    if (v == 0) return {"strStaticUnit", {0}};
    return {"strFixedTurns", {v}};
}

}  // namespace

const TModel* GUIFirstModel(const TUnitDef* def) {
    return def && def->ModelCounts.Count() > 0 ? Models().Find(def->ModelCounts.Keys.Items(0))
                                               : nullptr;
}

std::vector<const TAbiDef*> GUIModelAbilitiesShown(const TModel& model, int32_t slots) {
    std::vector<const TAbiDef*> all;
    for (const auto& a : model.Abilities)
        if (a && a->Definition) all.push_back(a->Definition);
    const bool many = slots <= static_cast<int32_t>(all.size());
    // The positive parameters of a kind-21 ability are read as the UIDs of other abilities, which
    // that one stands for; they are collected from the whole list first, so the order of the
    // abilities does not matter.
    std::vector<int32_t> excluded;
    for (const TAbiDef* a : all)
        if (a->Kind == 21)
            for (int32_t p = 0; p < AbiParamCount; ++p)
                if (a->GetParam(p) > 0) excluded.push_back(a->GetParam(p));
    std::vector<const TAbiDef*> shown;
    const int32_t n = std::min(static_cast<int32_t>(all.size()), std::max(0, slots));
    for (int32_t i = 0; i < n; ++i) {
        const TAbiDef* a = all[static_cast<size_t>(i)];
        const bool hidden = std::find(excluded.begin(), excluded.end(), a->UID) != excluded.end();
        // A hidden ability leaves a null at its position instead of being skipped, because the
        // caller uses the index as the place on the plate. Callers have to test each entry.
        shown.push_back((!many || a->Kind == 21) && !hidden ? a : nullptr);
    }
    return shown;
}

std::string GUIShortenCaption(std::string text, const std::string& font, int32_t width) {
    // The margin applies only once cutting starts: in a label of 100, a text 98 wide is kept
    // whole, but one 103 wide is cut until it measures 94 or less.
    if (GetTextWidth(text, font) <= width) return text;
    // Stops at an empty caption: a label narrower than the margin never
    // loops.
    while (!text.empty() && GetTextWidth(text, font) > width - 6) text.pop_back();
    return text;
}

// Empties every slot, passing over controls the form lacks. It has to run before the plates are
// filled, since filling writes gauges, chevrons, power and band only for units that have them and
// would otherwise leave the last unit's behind.
void TGUIStackPanel::ClearPlates() {
    for (int32_t s = 0; s < PlateSlots; ++s) {
        for (const char* c :
             {"btnBack", "btnUnitPlate", "btnGaugeA", "btnGaugeB", "btnNATO", "btnNATOBack"})
            if (TOrbGraphicButton* b = GUIButton(platesName(c, s), false)) b->Clear();
        if (TOrbGraphicButton* b = GUIButton(platesName("btnUnit", s), false)) {
            b->Clear();
            // The portrait also carries the game element it stands for; this sets it back to none,
            // so an empty slot no longer refers to the unit shown before.
            b->SetGameElement(MakeSystemUID(-2), "{None}", -1, -1);
        }
        if (TOrbLabel* l = GUILabel(platesName("lbUnit", s), false)) l->SetCaption(" ");
        for (const char* c : {"imgLock", "imgXP", "imgChevronBack", "imgChevron"})
            if (TOrbImage* i = GUIImage(platesName(c, s), false)) i->Clear();
        if (TOrbGraphicButton* b = GUIButton(platesName("btnPower", s), false)) {
            b->Clear();
            b->SetCaption("");
        }
        for (int32_t k = 0; k < AbilitySlots; ++k)
            for (const char* c : {"imgAbiesBack", "imgAbies"})
                if (TOrbImage* i = GUIImage(platesAbilityName(c, s, k), false)) i->Clear();
    }
}

void TGUIStackPanel::ExportUnit() {
    int step = 0;
    GuardedVoid(
        "TGUIStackPanel.ExportUnit", step,
        [&] {
            // The plates are cleared before the stack is tested, so a stack that is gone leaves an
            // empty row.
            TGroup* group = GetGroup();
            ClearPlates();
            if (!group || !Form) return;
            TMediaLibrarian* media = MediaLibrarian();
            // The height of the plain infantry symbol is the yardstick by which each plate later
            // picks its symbol background.
            const int32_t h = media ? media->GetImageHeight("symbol_inf") : 0;
            step = 10;
            const int32_t n = group->Count();
            const int32_t page = Form->ScrollVisibleRows;
            Form->ScrollRowCount = n;
            // Keeps the scroll position valid when the stack has shrunk. With 12 units and 10
            // rows, position 5 becomes 2; with 4 units the upper limit is -6 and the outer bound
            // makes it 0.
            Form->ScrollPos = std::max(0, std::min(Form->ScrollPos, n - page));
            int32_t s = 0;
            for (int32_t j = Form->ScrollPos; j < n && s < page; ++j) {
                TUnit* u = group->Get(j);
                if (!u) continue;
                bool advance = false;
                fillUnit(*u, s, h, step, advance);
                // The slot moves on only when the plate got its essential controls; otherwise the
                // next unit is tried in the same slot.
                if (advance) ++s;
            }
        },
        2);
    // The selection frames depend on the scroll position and row count set above, so they are
    // drawn last.
    UpdateSelectors();
}

void TGUIStackPanel::fillUnit(TUnit& u, int32_t s, int32_t symbolHeight, int& step, bool& advance) {
    TGameSim* game = GameSim();
    TGroup* group = GetGroup();
    TFaction* faction = GetFaction();
    // Returning before the end leaves advance false, which tells the caller that this slot was not
    // taken. The same holds for each essential control found missing below.
    if (!game || !group || !faction) return;
    const TSettings& settings = Settings();
    TUnitDef* d = const_cast<TUnitDef*>(u.GetUnitDef());
    const TModel* m = GUIFirstModel(d);
    auto clickUnit = [this](TOrbDxComponent& w) { OnClickUnit(w); };

    step = 30;
    TOrbGraphicButton* back = GUIButton(platesName("btnBack", s), false);
    if (!back) return;
    back->SetAllImages("Unit_Back.png");
    back->OnClick = clickUnit;
    // Each control carries the unit's UID in its tag. The handlers find the unit again through it,
    // so no pointer to the unit outlives this call.
    back->Tag = u.UID;
    // A unit type whose nation tag is native to the faction shows the type's own colour; any other
    // unit shows the faction's.
    back->SetImageColor(d && faction->IsNativeTag(d->NationTag) ? d->Color : faction->GetColor());

    step = 40;
    TSubUnit* first = u.Count() > 0 ? u.Get(0) : nullptr;
    bool commander = false;
    std::string theaterName;
    if (first && first->IsLeader()) {
        const TArea* theater = Areas().GetGrandAreaOfRegion(group->StartSubSpace);
        // The unit counts as the commander's only if its first element is the very leader the
        // faction names for the theater holding the stack's region.
        commander = theater && faction->GetTheaterCommander(theater->UID) == first;
        if (theater) theaterName = theater->Name;
    }
    TOrbGraphicButton* portrait = GUIButton(platesName("btnUnit", s), false);
    if (!portrait) return;
    portrait->SetAllImages(u.GetPortrait());
    portrait->OnClick = clickUnit;
    std::string hint = TGameSimExport::GetUnitHintText(*game, u);
    if (commander)
        hint += ReplaceMarkers(
            Localize(first->IsLandLeader() ? "strLandCicIndicator" : "strNavalCicIndicator"),
            {first->GetName(), theaterName});
    portrait->RawHint = true;
    portrait->SetHint(hint);
    portrait->Tag = u.UID;
    portrait->SetGameElement(u.UID, "{Unit}", group->FactionUID, group->UID);

    step = 50;
    portrait->SetImageColor(group->HasSpecOrder(33) || group->HasSpecOrder(34)
                                ? MakeColor(255, 0, 0, 255)
                                : MakeColor(255, 255, 255, 255));
    step = 60;
    const bool dragged = game->DraggedEltUID == u.UID;
    // While a unit of an unlocked stack is dragged over another stack of the same faction, its
    // portrait turns translucent: the lower 24 bits keep the colour and the top byte becomes alpha
    // 150.
    if (dragged && !group->IsLocked()) {
        const TGroup* over = faction->GetGroupByUID(game->MouseOverUID, true);
        if (over && over != group) {
            portrait->SetImageColor((portrait->ImageColor & 0x00FFFFFFu) | (150u << 24));
            game->SetCursorOverElt(true);
        }
    }

    step = 70;
    TOrbGraphicButton* plate = GUIButton(platesName("btnUnitPlate", s), false);
    if (!plate) return;
    // The combined plate is used for units with combined parts and for formation levels 1 to 3.
    const std::string plateImage = GUIUnitPlateImage(
        u, u.GetCombinedCount() > 0 || (u.FormationLevel >= 1 && u.FormationLevel <= 3));
    plate->SetAllImages(plateImage);
    plate->OnClick = clickUnit;
    plate->Tag = u.UID;

    step = 75;
    TOrbLabel* name = GUILabel(platesName("lbUnit", s), false);
    if (!name) return;
    name->AdvText = true;
    std::string caption;
    if (ShowTOE)
        game->GetTOEFormatedString(static_cast<const TUnit*>(&u), false, caption, true);
    else
        caption = GUIShortenCaption(u.GetName(), name->FontId, name->Width);
    name->FontColor = MakeColor(0, 0, 0, 255);
    name->ColourPulse = 0;
    // The plus sign is added after the name was cut to the label, so the cut cannot remove it. A
    // possible promotion takes precedence over the commander's colour; both make the text pulse.
    if (first && first->CanBePromoted()) {
        caption += " +";
        name->ColourPulse = 4;
    } else if (settings.inoShowCiCOnPanel && commander) {
        name->FontColor =
            first->IsLandLeader() ? MakeColor(128, 64, 0, 255) : MakeColor(0, 0, 255, 255);
        name->ColourPulse = 4;
    }
    name->SetCaption(caption);

    step = 80;
    TOrbGraphicButton* gaugeA = GUIButton(platesName("btnGaugeA", s), false);
    TOrbGraphicButton* gaugeB = GUIButton(platesName("btnGaugeB", s), false);
    const int32_t subType = u.GetCachedSubType();
    auto gauge = [&](TOrbGraphicButton* b, const std::string& image) {
        if (!b) return;
        b->SetAllImages(image);
        b->OnClick = clickUnit;
        b->Tag = u.UID;
    };
    // Ordinary units show hits and cohesion. Subtype 5 shows a single gauge, and only if it holds
    // elements of family 72: supply when it can store any, else ammunition. A lone leader of
    // another subtype keeps both gauges empty.
    if (!u.IsLoneLeader() && subType != 5) {
        gauge(gaugeA, TGameSim::GetUnitGaugeImage(u.GetHitsPercent()));
        gauge(gaugeB,
              TGameSim::GetCohesionImage(u.GetAverageCohesion(), u.GetAverageMaxCohesion()));
    } else if (subType == 5) {
        TByteSet supply;
        supply.set(72);
        if (u.CountSubUnitsInFamilies(supply) > 0)
            gauge(gaugeA, TGameSim::GetSupplyGaugeImage(u.GetTotalSuppliesStorage(0) > 0
                                                            ? u.GetSupplyPercent(0)
                                                            : u.GetSupplyPercent(1)));
    }

    step = 90;
    const std::string symbol = platesSymbol(u, d);
    TMediaLibrarian* media = MediaLibrarian();
    const int32_t height = media && !symbol.empty() ? media->GetImageHeight(symbol) : 0;
    // Only a symbol taller than the infantry one gets the combined background; an equal or missing
    // one keeps the plain back.
    const std::string symbolBack = height > symbolHeight ? "OTANBackCombi" : "BR-OTANBack";
    // The symbol and its background get the same handlers and tag, so it makes no difference which
    // of the two the mouse meets.
    auto natoEvents = [this, &u](TOrbGraphicButton& b) {
        b.OnClick = [this](TOrbDxComponent& w) { OnClickNatoSymbol(w); };
        b.OnMouseEnter = [this](TOrbDxComponent& w) { OnEnterNatoSymbol(w); };
        b.OnMouseLeave = [this](TOrbDxComponent&) { OnLeaveNatoSymbol(); };
        b.Tag = u.UID;
        b.SetHint(Localize("strNATOClick"));
    };
    TOrbGraphicButton* nato = GUIButton(platesName("btnNATO", s), false);
    if (!nato) return;
    nato->SetAllImages(symbol);
    natoEvents(*nato);
    if (TOrbGraphicButton* natoBack = GUIButton(platesName("btnNATOBack", s), false)) {
        natoBack->SetAllImages(symbolBack);
        natoEvents(*natoBack);
    }

    step = 100;
    if (settings.inoBulletSUNbAndXPStyle == 2 && !u.IsLoneLeader()) {
        // The ratio is held at 1 or more, which rules out a division by zero.
        const int32_t ratio = std::max(1, settings.inoChevronRatio);
        auto chevron = [ratio](int32_t count) {
            // Turns a number of elements into 0 to 10 chevrons. At ratio 4, 7 elements give 1.75
            // and so 2 chevrons, while 50 give 12.5 and are capped at 10.
            return std::min(10, static_cast<int32_t>(std::nearbyint(
                                    static_cast<double>(std::max(1, count)) / ratio)));
        };
        std::string white, black;
        // The white chevrons count the elements the unit type provides for and the black ones
        // those present, so the difference shows what the unit lacks. Without a type both use the
        // present number.
        TGameSim::GetChevronImages(chevron(d ? d->GetElementCount() : u.Count()),
                                   chevron(u.Count()), white, black);
        if (TOrbImage* xp = GUIImage(platesName("imgXP", s), false))
            xp->SetImage(TGameSim::GetXPLevelImage(u.GetAverageXPLevel()));
        if (TOrbImage* i = GUIImage(platesName("imgChevronBack", s), false)) i->SetImage(white);
        if (TOrbImage* i = GUIImage(platesName("imgChevron", s), false)) i->SetImage(black);
    }

    step = 110;
    auto showAbility = [&](int32_t k, const TAbiDef& a, uint32_t colour,
                           const std::string& abilityHint) {
        TOrbImage* circle = GUIImage(platesAbilityName("imgAbiesBack", s, k), false);
        TOrbImage* picture = GUIImage(platesAbilityName("imgAbies", s, k), false);
        // Reports failure when either control is missing, so that the caller does not count the
        // position as used.
        if (!circle || !picture) return false;
        circle->SetImage("abi_circle.png");
        circle->ImageColor = colour;
        circle->Tag = u.UID;
        picture->SetImage(a.ImageID);
        picture->Tag = u.UID;
        circle->RawHint = picture->RawHint = true;
        circle->SetHint(abilityHint);
        picture->SetHint(abilityHint);
        return true;
    };
    // A dragged unit shows the abilities of its type's first model, without hints. Otherwise the
    // abilities are gathered from the unit's own elements.
    if (dragged) {
        if (m) {
            const std::vector<const TAbiDef*> shown = GUIModelAbilitiesShown(*m, AbilitySlots);
            for (size_t i = 0; i < shown.size(); ++i)
                if (shown[i]) showAbility(static_cast<int32_t>(i), *shown[i], shown[i]->Color, "");
        }
    } else {
        step = 120;
        // Remembers the abilities already placed, so one shared by several elements takes a single
        // position. The first element holding it therefore decides the level in the hint.
        std::vector<int32_t> done;
        const int32_t activation = u.GetActivation();
        int32_t k = 0;
        for (int32_t e = 0; e < u.Count() && k < AbilitySlots; ++e) {
            TSubUnit* element = u.Get(e);
            if (!element) continue;
            // Judged for each element by itself: one with more abilities than the plate has
            // positions contributes only those of kind 21, while another in the same unit may show
            // all kinds.
            const bool many = AbilitySlots < static_cast<int32_t>(element->Abilities.size());
            std::vector<int32_t> excluded;
            for (const auto& a : element->Abilities)
                if (a && a->Definition && a->Definition->Kind == 21)
                    for (int32_t p = 0; p < AbiParamCount; ++p)
                        if (a->Definition->GetParam(p) > 0)
                            excluded.push_back(a->Definition->GetParam(p));
            for (const auto& held : element->Abilities) {
                if (k >= AbilitySlots) break;
                const TAbiDef* a = held ? held->Definition : nullptr;
                if (!a) continue;
                if (std::find(done.begin(), done.end(), a->UID) != done.end()) continue;
                if (many && a->Kind != 21) continue;
                if (std::find(excluded.begin(), excluded.end(), a->UID) != excluded.end()) continue;
                // The parameter ties an ability to the activation state: 1 makes it ineffective at
                // activation 0, and -1 makes it ineffective at activation 1. Other values have no
                // such effect.
                const int32_t eff = a->Params[AbiEffectivityParam];
                const bool ineffective =
                    (activation == 0 && eff == 1) || (activation == 1 && eff == -1);
                uint8_t r = 0, g = 0, b = 0, alpha = 0;
                SplitColor(a->Color, r, g, b, alpha);
                // Only one colour channel is raised and the others stay: an ineffective ability of
                // colour 40, 60, 80 becomes 255, 60, 80. Red comes before the commander's green,
                // so the warning is not hidden on a commander's unit.
                if ((element->IsOutsideHome() && a->Kind == 4) || ineffective)
                    r = 255;
                else if (commander)
                    g = 255;
                std::string abilityHint = a->Name + "  (" + Localize("strLevel") + "@" +
                                          std::to_string(held->Level) + ")\xA7" + a->Text;
                if (ineffective) abilityHint += Localize("strNonEffective");
                abilityHint += "\xA7" + ApplianceToText(a->GetAppliance());
                if (showAbility(k, *a, MakeColor(r, g, b, alpha), abilityHint)) {
                    done.push_back(a->UID);
                    ++k;
                }
            }
        }
    }

    step = 130;
    // Without combat power the button stays as the clearing left it, empty.
    if (u.CalcPower() > 0)
        if (TOrbGraphicButton* power = GUIButton(platesName("btnPower", s), false)) {
            power->SetAllImages("unit_back_combat.png");
            power->SetHint(Localize("strMilProdPower") + std::to_string(u.GetPower()));
            power->SetCaption(std::to_string(u.GetPower()));
            power->OnMouseEnter = [this](TOrbDxComponent& w) { OnEnterNatoSymbol(w); };
            power->OnMouseLeave = [this](TOrbDxComponent&) { OnLeaveNatoSymbol(); };
            power->Tag = u.UID;
        }
    // The slot is the unit's from here on, whether or not it has a band.
    advance = true;
    // A unit that is neither fixed nor slow has no band and is finished here. Since the slot was
    // claimed just above, this return and the next do not hand it to another unit.
    if (!u.IsFixed() && u.GetMinMoveRatio() > 35) return;
    TOrbImage* lock = GUIImage(platesName("imgLock", s), false);
    if (!lock) return;
    const bool fixed = u.IsFixed();
    lock->SetImage(fixed ? "Fixed_Band.png" : "alt_Fixed_Band.png");
    lock->ImageColor = fixed ? MakeColor(128, 0, 0, 255) : MakeColor(74, 47, 30, 255);
    // A slow unit that is not fixed passes 0, which selects the text for static units; a fixed one
    // passes its own value.
    const TPlatesFixedHint fh = platesFixedHint(fixed ? u.Fixing : 0, u.GetPowerRank());
    // The unit's name is the first value and the numbers follow in the order the hint lists them;
    // each number is coloured and then the text returns to white.
    std::vector<std::string> values = {u.GetName()};
    for (int32_t v : fh.Numbers)
        values.push_back("@Color=255|069|000|255@" + std::to_string(v) + "@Color=255|255|255|255@");
    lock->RawHint = true;
    lock->SetHint("@Color=255|255|255|255@" + ReplaceMarkers(Localize(fh.Key), values));
}

void TGUIStackPanel::UpdateSelectors() {
    int step = 0;
    GuardedVoid("TGUIStackPanel.UpdateSelectors", step, [&] {
        step = 10;
        // Old frames are removed before the stack is looked up, so none remains when the stack is
        // gone.
        for (int32_t ss = 0; ss <= PlateSlots; ++ss)
            if (TOrbImage* i = GUIImage(platesSelectorName(ss), false)) i->Clear();
        step = 20;
        TGameSim* game = GameSim();
        TGroup* group = GetGroup();
        if (!game || !group || !Form) return;
        step = 140;
        int32_t slot = 0;
        for (int32_t s = 0; s < Form->ScrollVisibleRows; ++s) {
            const int32_t j = Form->ScrollPos + s;
            // Relies on the row count and scroll position left by the last filling of the plates.
            // The stack may have lost units since, so the index is also tested against its present
            // count before a unit is fetched.
            if (j >= Form->ScrollRowCount) break;
            if (j >= group->Count() || game->IndexOfSelUnit(group->Get(j)) == -1) {
                ++slot;
                continue;
            }
            const std::string name = platesSelectorName(slot);
            // A slot without its frame hands the mark to the next selected
            // unit, in the same slot.
            if (TOrbImage* frame = GUIImage(name, false)) {
                frame->SetImage("Unit_Selector.png");
                ++slot;
            }
        }
    });
}

TUnit* TGUIStackPanel::plateUnit(const TOrbDxComponent& sender, const char* where) const {
    // The tag is the UID written when the plate was filled, and it is looked up in the stack shown
    // now. A plate still standing for a unit that has left yields null, and every handler must
    // test for it.
    TGroup* group = GetGroup();
    TUnit* u = group ? group->GetUnitByUID(sender.Tag, true) : nullptr;
    if (!u) AddToLog({where, "Unable to fetch unit"}, lsWarning, loPadFirst, MainChannel);
    return u;
}

void TGUIStackPanel::OnClickUnit(TOrbDxComponent& sender) {
    TUnit* u = plateUnit(sender, "TGUIStackPanel.OnClickUnit");
    TGameSim* game = GameSim();
    if (!u || !game) return;
    FrontService().PlaySound("$sndGUIObjSmallClick");
    Inspecting = true;
    // With this bit of the shift state set, the click leaves the selection alone; the frames,
    // orders and inspector are refreshed in both cases.
    if ((game->ShiftState & 4) == 0) game->SelectSingleUnit(u);
    UpdateSelectors();
    UpdateOrders();
    if (TGUIInspector* inspector = GUIInspectorWindow()) inspector->Update();
}

void TGUIStackPanel::OnClickNatoSymbol(TOrbDxComponent& sender) {
    TUnit* u = plateUnit(sender, "TGUIStackPanel.OnClickNatoSymbol");
    TGameSim* game = GameSim();
    if (!u || !game || u->Count() == 0) return;
    FrontService().PlaySound("$sndGUIObjSmallClick");
    TGameStatesHandler& states = GameStates();
    TSubUnit* e = game->GetSelSubUnit();
    const bool open = states.IsModelDetail();
    // The detail state is switched off and on again because it is already open while the element
    // it shows has changed.
    auto reopen = [&] {
        states.SetModelDetail(false);
        states.SetModelDetail(true);
    };
    const TUnit* owner = e ? e->GetUnit() : nullptr;
    // Repeated clicks walk through the unit. With three elements and LeftClicked not set, the
    // first click opens element 0, the next two show 1 and 2, and the fourth closes the detail,
    // since the last element is excluded here.
    if (open && e && owner == u && e != u->Get(u->Count() - 1)) {
        for (int32_t i = 0; i + 1 < u->Count(); ++i)
            if (u->Get(i) == e) {
                game->SetSelSubUnit(u->Get(i + 1));
                break;
            }
        reopen();
        return;
    }
    // The detail is open on an element of another unit, or on none: the clicked unit becomes the
    // selected one and its first element is shown. The unit is selected before its element, and
    // the panel is refreshed before the detail reopens.
    if (open && owner != u) {
        game->SelectSingleUnit(u);
        game->SetSelSubUnit(u->Get(0));
        UpdateSelectors();
        UpdateOrders();
        if (TGUIInspector* inspector = GUIInspectorWindow()) inspector->Update();
        reopen();
        return;
    }
    if (game->LeftClicked || (e && e == u->Get(u->Count() - 1))) {
        states.SetModelDetail(false);
        // Clearing the element with the detail lets the next click start again at the first
        // element.
        game->SetSelSubUnit(nullptr);
    } else if (!open) {
        game->SetSelSubUnit(u->Get(0));
        states.SetModelDetail(true);
    }
}

void TGUIStackPanel::OnEnterNatoSymbol(TOrbDxComponent& sender) {
    TUnit* u = plateUnit(sender, "TGUIStackPanel.OnEnterNatoSymbol");
    // A unit with a single element has no make-up to list, so neither the window nor the longer
    // plate texts are shown.
    if (!u || u->Count() == 1) return;
    if (TGUICombiUnits* combi = GUICombiUnitsWindow()) {
        // The window is told its unit before the state opens it; it is handed the UIDs and no
        // pointer.
        combi->UnitUID = u->UID;
        combi->FactionUID = u->FactionUID;
    }
    GameStates().SetGUICombiUnits(true);
    // The flag makes every plate's label show its unit's composition instead of the name, so the
    // panel has to be updated to redraw them.
    ShowTOE = true;
    Update();
}

void TGUIStackPanel::OnLeaveNatoSymbol() {
    // Both settings are reset without looking at the unit, so leaving works even if the unit is
    // gone by now or entering stopped early.
    GameStates().SetGUICombiUnits(false);
    ShowTOE = false;
    Update();
}
