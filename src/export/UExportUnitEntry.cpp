// One unit entry of the stack window.
#include "export/UExportUnitEntry.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "export/UExportSteps.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"

namespace TGameSimExport {
namespace {

// An entry's game elements lead a click back to its unit as the map's do:
// parent = the selected stack, super-parent = its faction.

// What the entries keep from frame to frame: the picture names read from
// the stack window the first time they are needed, their widths, and the
// abilities shown this frame (the tooltip finds the one under the mouse by
// its place), with the failure line last written.
struct TUnitEntryState {
    // Cleared by ResetUnitEntryNames; the next entry with a front-end definition then reads the
    // names and widths again.
    bool NamesRead = false;
    std::string SelMark, SelMarkDouble, PowerBack;
    int32_t SelMarkWidth = 0, SelMarkDoubleWidth = 0;
    // Borrowed pointers: the sub-units own the abilities, so an entry here must not outlive them.
    // An ability's index here is also its index in GeneralSlotUIDs.
    std::vector<const TAbiModel*> Shown;
    std::string Failure;
};
// One instance serves all entries, so what one entry appends to Shown moves the places of the
// next.
TUnitEntryState& uenState() {
    return plat::Global<TUnitEntryState>();
}

// The abilities a kind-21 ability hides: its parameters above 0.
void uenHiddenBy(const TAbiModel& ability, std::vector<int32_t>& hidden) {
    // The parameters are matched against ability UIDs, so one of 0 or below names no ability and
    // is passed over.
    const TAbiDef* def = ability.Definition;
    if (!def || def->Kind != 21) return;
    for (int32_t p = 0; p < AbiParamCount; ++p)
        if (def->Params[static_cast<size_t>(p)] > 0)
            hidden.push_back(def->Params[static_cast<size_t>(p)]);
}

bool uenContains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Whether the ability takes effect in the unit's activation state.
bool uenEffective(const TAbiDef& def, int32_t activation) {
    // At 1 the ability needs a non-zero activation, at -1 it needs activation 0; with another
    // value it takes effect in both states.
    const int32_t e = def.Params[AbiEffectivityParam];
    return !((e == 1 && activation == 0) || (e == -1 && activation != 0));
}

// The symbol of a live unit with elements: the first rule that applies.
std::string uenLiveSymbol(TUnit& unit, const TUnitDef* def) {
    // The order of the tests matters: a symbol set in the definition wins over what the elements
    // would give. Element 0 must exist, which ExportUnit ensures by turning away empty units.
    const TSettings& s = Settings();
    if (def && !def->SymbolID.empty()) return def->SymbolID;
    TSubUnit* first = unit.Get(0);
    // This return must come before the read of element 1 below, which a unit of one element lacks.
    if (unit.Count() == 1) return first->GetSymbolImage();
    const TModel* second = unit.Get(1)->GetModel();
    // A missing model gives -1, which matches none of the families tested, so the unit counts as
    // neither cavalry nor headquarters.
    const int32_t secondFamily = second ? second->Family : -1;
    const bool cavalry = secondFamily == 52 || secondFamily == 53;
    if (unit.IsFormationUnit()) return cavalry ? s.nato_FormedHQWithCav : s.nato_FormedHQWithInf;
    const TModel* firstModel = first->GetModel();
    const int32_t firstFamily = firstModel ? firstModel->Family : -1;
    const bool headquarters = firstFamily == 11 || firstFamily == 12;
    if (first->IsLeader() && unit.IsCombatUnit()) {
        // Pictures are asked for ranks 1 to 3 alone: rank 5 gives symbol_MixedGeneral_3.png and
        // rank 0 gives symbol_MixedGeneral_1.png.
        const int32_t rank = std::clamp(first->GetLeaderRank(), 1, 3);
        return std::string(cavalry ? "symbol_MixedGeneralCav_" : "symbol_MixedGeneral_") +
               std::to_string(rank) + ".png";
    }
    // A combat unit led by a headquarters shows its first combat element; when none is found, the
    // next line falls back to the headquarters' own symbol.
    if (headquarters && unit.IsCombatUnit())
        if (TSubUnit* combat = unit.GetFirstCombatSubUnit()) return combat->GetSymbolImage();
    if (headquarters) return first->GetSymbolImage();
    if (unit.IsCombatUnit())
        if (TSubUnit* combat = unit.GetFirstCombatSubUnit()) return combat->GetSymbolImage();
    return first->GetSymbolImage();
}

// Draws one entry. ExportUnit fills it by position, so the order of the fields is part of its use.
// The caller sets Frame, Entry, Unit, the wish for Double and Step; run() works out the rest
// before the other methods read it.
struct TUnitEntryDraw {
    TExportFrame& Frame;
    const TUIUnitInfos& Entry;
    TUnit& Unit;
    const TUnitDef* Def = nullptr;
    const TModel* FirstModel = nullptr;
    bool Live = true;
    bool Double = false;
    int32_t Offset = 0;
    bool Dragged = false;
    TGameElt* Element = nullptr;
    // Refers to ExportUnit's local variable, which GuardedOnce also receives, so the last number
    // set here marks how far the drawing came.
    int32_t& Step;

    TGameSim& sim() { return Frame.Sim; }
    // The colour sums below count on 0 to 100; a higher value would overflow their 8-bit channels.
    int32_t pulse() const { return PulsePercent(Frame.View.FrameCount, 25); }

    void run();
    void statePicture();
    void gauges();
    void symbol();
    void experience();
    void abilities();
    void powerAndLock();
    void name();
};

// Settles the shared fields first, then creates Element, then calls the part methods, which hang
// their pictures and texts on it. None of them may run before Element exists.
void TUnitEntryDraw::run() {
    TUnitEntryState& st = uenState();
    const TSettings& s = Settings();
    TGameSim& g = sim();
    Step = 10;
    // A DefUID of -1 marks a unit in play; another value makes this a definition entry, drawn from
    // UnitDefs and without gauges, experience, power or lock.
    Live = Entry.DefUID == -1;
    Def = Live ? Unit.GetUnitDef() : UnitDefs().At(Entry.DefUID);
    FirstModel = Def ? Def->GetFirstModel() : nullptr;
    // An entry without a front-end definition leaves the flag unset, so a later one can still
    // supply the names.
    if (!st.NamesRead && Entry.Def) {
        st.SelMark = Entry.Def->GetStrParam(0);
        st.SelMarkDouble = Entry.Def->GetStrParam(17);
        st.PowerBack = Entry.Def->GetStrParam(14);
        st.SelMarkWidth = GetImageWidth(st.SelMark);
        st.SelMarkDoubleWidth = GetImageWidth(st.SelMarkDouble);
        st.NamesRead = true;
    }
    // The caller's flag is just a wish: a unit with no definition, or one not of double length, is
    // drawn at single width.
    Double = Double && Def && Def->DoubleLength;
    Offset = Double ? UnitEntryDoubleOffset : 0;
    // The test for -1 keeps a unit from counting as dragged when no drag is under way.
    Dragged = g.DraggedEltUID != -1 && g.DraggedEltUID == Unit.UID;
    Step = 20;
    const std::string back = Double ? "Unit_Back_Double.png" : "Unit_Back.png";
    Step = 30;
    TFaction* faction = Unit.GetFaction();
    // The faction's colour is the rule, opaque white stands in when there is no faction, and a
    // nation tag native to the faction gives way to the definition's own colour.
    uint32_t color = faction ? faction->GetColor() : ThingOpaqueWhite;
    if (Def && faction && faction->IsNativeTag(Def->NationTag)) color = Def->Color;
    Step = 40;
    TGroup* sel = g.GetSelGroup();
    const int32_t thingUID = Entry.Thing ? Entry.Thing->GetUID() : -1;
    const int32_t depth = Entry.Thing ? Entry.Thing->Z : 0;
    // Without a selected stack the parent, super-parent and sub-space are all -1. Depth is the
    // window's plus 2; the ability circles take plus 3.
    Element = AddGME(Frame.Things, Entry.X, Entry.Y, Unit.UID, 255, 255, 255, 255, true, -1,
                     thingUID, depth + 2, sel ? sel->StartSubSpace : -1, 225, back, "{Unit}",
                     sel ? sel->UID : -1, sel ? sel->FactionUID : -1);
    Element->SetColor(color);
    Step = 50;
    std::string portrait;
    // A definition entry takes its portrait from the definition, a unit led by a leader with a
    // model takes that model's, and the rest ask the unit.
    if (!Live)
        portrait = Def ? const_cast<TUnitDef*>(Def)->GetUnitPortraitName() : std::string();
    else if (Unit.Get(0)->IsLeader() && Unit.Get(0)->GetModel())
        portrait = Unit.Get(0)->GetModel()->GetPortrait();
    else
        portrait = Unit.GetPortrait();
    TSlaveThing* face = Element->AddBitmap(portrait, 0, 0, true, Unit.UID, false, 100, false, -1);
    // The tint must be set before the drag block, which changes just the top byte and so keeps the
    // red.
    if (sel && (sel->HasSpecOrder(33) || sel->HasSpecOrder(34)))
        face->Color = MakeColor(255, 0, 0, 255);
    if (Dragged) {
        // Replaces the top byte with 125 and keeps the other three: 0xFF102030 becomes 0x7D102030.
        face->Color = (face->Color & 0x00FFFFFFu) | (uint32_t{125} << 24);
        // Over another stack of the player's faction the face turns less faint, 150 in place of
        // 125, and the cursor changes; a locked stack gets neither.
        if (Live && sel && !sel->IsLocked() && g.PlayerFaction && g.MouseOverUID != sel->UID)
            if (g.PlayerFaction->GetGroupByUID(g.MouseOverUID)) {
                face->Color = (face->Color & 0x00FFFFFFu) | (uint32_t{150} << 24);
                g.SetCursorOverElt(true);
            }
    }
    Step = 70;
    statePicture();
    Step = 90;
    if (Live) gauges();
    Step = 100;
    symbol();
    Step = 110;
    if (Live) experience();
    Step = 120;
    abilities();
    Step = 130;
    if (Live) powerAndLock();
    Step = 140;
    name();
    Step = 150;
    // Comes after the other parts so that the mark is added to the element last.
    if (Live && !Dragged && g.IndexOfSelUnit(&Unit) >= 0) {
        const std::string& mark =
            Def && Def->DoubleLength && Double ? st.SelMarkDouble : st.SelMark;
        Element->AddBitmap(mark, Entry.SelMarkX, Entry.SelMarkY, false, -1, false, 100, false, -1);
    }
    (void)s;
}

// The first case that fits decides: under construction, headquarters, combined or at formation
// level 1 to 3, then plain. A building headquarters therefore shows its progress.
void TUnitEntryDraw::statePicture() {
    const TFrontEndDef* def = Entry.Def;
    std::string picture;
    if (Unit.IsBuilding()) {
        // Whole tenths, written with two digits: 57 % gives 05, and 100 % or more gives 10.
        const int32_t tenth = std::clamp(Unit.GetBuildPercent(), 0, 100) / 10;
        const std::string digits = (tenth < 10 ? "0" : "") + std::to_string(tenth);
        picture = ReplaceMarkers(def ? def->GetStrParam(13) : std::string(), {digits});
    } else if ((Live && Unit.IsGHQUnit()) || Unit.IsHQTagged()) {
        picture = def ? def->GetStrParam(11) : std::string();
    } else if (Unit.GetCombinedCount() > 0 ||
               (Unit.FormationLevel >= 1 && Unit.FormationLevel <= 3)) {
        picture = def ? def->GetStrParam(12) : std::string();
    } else {
        picture = def ? def->GetStrParam(1) : std::string();
    }
    if (Double) picture = "double_" + picture;
    Step = 80;
    // A combined unit's definition entry has no reserved UIDs of its own:
    // its state and symbol take none, so that a press on them does not act
    // on the unit of the page's first row.
    const int32_t uid = Live ? sim().UnitRowUIDs[Entry.FirstRow + Entry.Row] : -1;
    Element->AddBitmap(picture, Entry.StateX, Entry.StateY, uid != -1, uid, false, 100, false, -1);
}

void TUnitEntryDraw::gauges() {
    const TSettings& s = Settings();
    const bool lone = Unit.IsLoneLeader();
    const int32_t subType = Unit.GetCachedSubType();
    // Without the cohesion rule one gauge shows the hits of all live units. With it, hits and
    // cohesion get a gauge each, and lone leaders and sub-type 5 have neither.
    if (!s.rulCohesion) {
        Element->AddBitmap(TGameSim::GetGaugeImage(Unit.GetHitsPercent()), Entry.GaugeX + Offset,
                           Entry.GaugeY, false, -1, false, 100, false, -1);
    } else if (!lone && subType != 5) {
        Element->AddBitmap(UnitHitsPicture(Unit.GetHitsPercent()), Entry.HitsX + Offset,
                           Entry.HitsY, false, -1, false, 100, false, -1);
        Element->AddBitmap(
            UnitCohesionPicture(Unit.GetAverageCohesion(), Unit.GetAverageMaxCohesion()),
            Entry.CohesionX + Offset, Entry.CohesionY, false, -1, false, 100, false, -1);
    }
    // Independent of the cohesion rule: sub-type 5 shows its supply here if it holds at least one
    // supply element.
    if (subType == 5 && Unit.CountFamily(FamilySupply) > 0)
        Element->AddBitmap(UnitSupplyGaugePicture(Unit.GetSupplyPercent(0)), Entry.SupplyX + Offset,
                           Entry.SupplyY, false, -1, false, 100, false, -1);
}

void TUnitEntryDraw::symbol() {
    TGameSim& g = sim();
    // A definition entry has no elements to judge by, so it shows its first model's picture, or an
    // empty name without a model.
    const std::string picture =
        Live ? uenLiveSymbol(Unit, Def) : (FirstModel ? FirstModel->GetImageID() : std::string());
    // Indexed by the row on the page alone, unlike UnitRowUIDs in statePicture, which also counts
    // FirstRow.
    const int32_t uid = Live ? g.StackPlateUIDs[Entry.Row] : -1;
    TSlaveThing* sym = Element->AddBitmap(picture, Entry.SymbolX + Offset, Entry.SymbolY, uid != -1,
                                          uid, false, 100, false, -1);
    // The symbol's alpha swings between 100 and 255 while the first element can be promoted: a
    // pulse of 50 gives 77 + 100 = 177.
    if (Live && Unit.Get(0)->CanBePromoted())
        sym->Color = MakeColor(255, 255, 255, static_cast<uint8_t>(pulse() * 155 / 100 + 100));
    // Without the test for -1, an entry with no UID would match a MouseOverUID of -1 and show the
    // tooltip.
    if (uid != -1 && g.MouseOverUID == uid)
        ShowToolTip(Frame.Things, {Localize("strNATOClick")}, false, Frame.View);
}

void TUnitEntryDraw::experience() {
    const TSettings& s = Settings();
    const int32_t level = Unit.GetAverageXPLevel();
    const int32_t count = Unit.Count();
    // With no definition the full strength is taken to be the present one, so no element shows as
    // missing.
    const int32_t defCount = Def ? Def->GetElementCount() : count;
    switch (s.inoBulletSUNbAndXPStyle) {
        case 2: {
            // White chevrons for full strength go down first and black ones for present strength
            // over them at the same place, so the white left showing is the loss.
            Element->AddBitmap("ChevronWhite" + std::to_string(ChevronCount(defCount)) + ".png",
                               Entry.BulletX, Entry.BulletY, false, -1, false, 100, false, -1);
            Element->AddBitmap("ChevronBlack" + std::to_string(ChevronCount(count)) + ".png",
                               Entry.BulletX, Entry.BulletY, false, -1, false, 100, false, -1);
            // Level 0 draws the nothing bitmap; above it the picture number is one higher than the
            // level, up to 5: level 1 gives XPLevel2.png.
            Element->AddBitmap(
                level > 0 ? "XPLevel" + std::to_string(std::min(level + 1, 5)) + ".png"
                          : std::string(NothingBitmap),
                Entry.BulletX + 1, Entry.BulletY + 38, false, -1, false, 100, false, -1);
            break;
        }
        case 1: {
            // One step per two elements, limited by the setting and then held to 1 to 12: 7
            // elements give 3 if the setting allows it, and a single element still gives 1.
            const int32_t n = std::clamp(std::min(count / 2, s.subUIMaxNbPerUnit), 1, 12);
            Element->AddBitmap("Unit_XP" + std::to_string(std::min(level + 1, 3)) + "_SU" +
                                   std::to_string(n) + ".png",
                               Entry.BulletX, Entry.BulletY, false, -1, false, 100, false, -1);
            break;
        }
        default: {
            if (!Unit.IsLoneLeader()) {
                // Green dots for elements present, white for those missing: 3 of 5 gives three
                // green and two white. A unit above its defined strength gets green dots alone.
                for (int32_t i = 1; i <= std::max(count, defCount); ++i)
                    Element->AddBitmap(i <= count ? "unit-dot_green.png" : "unit-dot_white.png",
                                       Entry.SymbolX + 2 + 5 * i, Entry.SymbolY - 3, false, -1,
                                       false, 100, false, -1);
            }
            // One star per level, 8 apart going down; a level of 0 draws none.
            if (!Dragged)
                for (int32_t k = 1; k <= level; ++k)
                    Element->AddBitmap("xp-star.png", Entry.BulletX,
                                       Entry.BulletY + 10 + 8 * (k - 1), false, -1, false, 100,
                                       false, -1);
        }
    }
}

void TUnitEntryDraw::abilities() {
    TGameSim& g = sim();
    TUnitEntryState& st = uenState();
    const TFrontEndDef* def = Entry.Def;
    if (!def) return;
    // Parameter 1 is the distance from one circle to the next, parameter 2 how many circles the
    // entry may show.
    const int32_t stepY = def->GetParam(1, false);
    int32_t allowance = def->GetParam(2, false);
    int32_t cx = 0, cy = 0;
    // Step point 20 gives the place of the first circle; if it can't be had, the entry shows no
    // abilities.
    if (!StepPoint("TGameSim.ExportUnit", *def, 20, cx, cy)) return;
    int32_t offset = 0;
    std::vector<int32_t> hidden;
    if (Live && !Dragged) {
        // UIDs already drawn for this unit, so that an ability shared by several elements appears
        // once.
        std::vector<int32_t> shownHere;
        TFaction* faction = Unit.GetFaction();
        const uint32_t fc = faction ? faction->GetColor() : ThingOpaqueWhite;
        const int32_t activation = Unit.GetActivation();
        const int32_t p = pulse();
        const int32_t thingUID = Entry.Thing ? Entry.Thing->GetUID() : -1;
        const int32_t depth = Entry.Thing ? Entry.Thing->Z : 0;
        TGroup* sel = g.GetSelGroup();
        // Shown already holds the circles of earlier entries; this unit's run starts here, which
        // the tooltip test below needs.
        const int32_t firstPlace = static_cast<int32_t>(st.Shown.size());
        // The allowance belongs to the whole unit: what the first elements use up is gone for the
        // later ones.
        for (int32_t e = 0; e < Unit.Count() && allowance > 0; ++e) {
            TSubUnit* element = Unit.Get(e);
            // An element with more abilities than places left shows just its kind-21 ones: with 6
            // abilities and 4 places, the other kinds are dropped.
            const bool crowded = static_cast<int32_t>(element->Abilities.size()) > allowance;
            // Emptied for each element, because a kind-21 ability hides abilities of its own
            // element and not those of the next.
            hidden.clear();
            for (const auto& a : element->Abilities) uenHiddenBy(*a, hidden);
            for (const auto& a : element->Abilities) {
                if (allowance <= 0) break;
                const TAbiDef* ad = a->Definition;
                if (!ad) continue;
                // A skipped ability uses up neither allowance nor place, so the circles stay
                // evenly spaced.
                if (uenContains(shownHere, ad->UID) || (crowded && ad->Kind != 21) ||
                    uenContains(hidden, ad->UID))
                    continue;
                shownHere.push_back(ad->UID);
                // Must be read before the push, so that it is the new ability's own index.
                const int32_t place = static_cast<int32_t>(st.Shown.size());
                st.Shown.push_back(a.get());
                uint32_t color = ad->Color;
                uint8_t r = 0, gr = 0, b = 0, alpha = 0, fr = 0, fg = 0, fb = 0, fa = 0;
                SplitColor(color, r, gr, b, alpha);
                SplitColor(fc, fr, fg, fb, fa);
                // Away from home a kind-4 circle pulses from dark red (128, 0, 0) at 0 to full red
                // with the faction's green and blue at 100.
                if (ad->Kind == 4 && element->IsOutsideHome())
                    color = MakeColor(static_cast<uint8_t>(p * 127 / 100 + 128),
                                      static_cast<uint8_t>(fg * p / 100),
                                      static_cast<uint8_t>(fb * p / 100), alpha);
                // Comes after the kind-4 colour and overrides it: an ability without effect pulses
                // in grey from 160 to 224, for instance 192 at a pulse of 50.
                if (!uenEffective(*ad, activation)) {
                    const auto v = static_cast<uint8_t>(p * 64 / 100 + 160);
                    color = MakeColor(v, v, v, alpha);
                }
                const int32_t uid = g.GeneralSlotUIDs[place];
                // Each circle is an element of its own, not a bitmap of the entry, so it carries
                // its own UID for the mouse and needs the entry's position added.
                TGameElt* circle = AddGME(
                    Frame.Things, Entry.X + cx, Entry.Y + cy + offset, uid, 255, 255, 255, 255,
                    uid != -1, -1, thingUID, depth + 3, sel ? sel->StartSubSpace : -1, 225,
                    "abi_circle.png", "{Ability}", sel ? sel->UID : -1, sel ? sel->FactionUID : -1);
                circle->SetColor(color);
                circle->AddBitmap(ad->ImageID, 0, 0, uid != -1, uid, false, 100, false, -1);
                offset += stepY;
                --allowance;
            }
        }
        // The tooltip of the circle under the mouse, by the entry that drew it.
        const int32_t under = g.GeneralSlotUIDs.IndexOf(g.MouseOverUID);
        // An index below firstPlace belongs to another entry, one past the end to a slot not in
        // use; neither may show a tooltip from here.
        if (under >= firstPlace && under < static_cast<int32_t>(st.Shown.size()) &&
            !GameStates().IsModelDetail()) {
            const TAbiModel& a = *st.Shown[static_cast<size_t>(under)];
            if (const TAbiDef* ad = a.Definition) {
                std::string tip = ad->Name + "  (" + Localize("strLevel") + "@" +
                                  std::to_string(a.Level) + ")\xA7" + ad->Text;
                if (!uenEffective(*ad, activation)) tip += Localize("strNonEffective");
                tip += "\xA7" + ApplianceToText(ad->GetAppliance());
                ShowToolTip(Frame.Things, {tip}, false, Frame.View);
            }
        }
        return;
    }
    // A definition entry, or the dragged unit: its first model's abilities,
    // drawn on the entry without UIDs.
    if (!FirstModel) return;
    // Measured against the full allowance, since a single model is drawn here and nothing has been
    // used up yet.
    const bool crowded = static_cast<int32_t>(FirstModel->Abilities.size()) > allowance;
    for (const auto& a : FirstModel->Abilities) uenHiddenBy(*a, hidden);
    int32_t drawn = 0;
    for (const auto& a : FirstModel->Abilities) {
        if (drawn >= allowance) break;
        const TAbiDef* ad = a->Definition;
        if (!ad || (crowded && ad->Kind != 21) || uenContains(hidden, ad->UID)) continue;
        // Bitmaps of the entry are placed relative to it, so Entry.X and Entry.Y are not added.
        // Nothing goes into Shown, hence these circles take no slot and have no tooltip.
        TSlaveThing* circle =
            Element->AddBitmap("abi_circle.png", cx, cy + offset, false, -1, false, 100, false, -1);
        circle->Color = ad->Color;
        Element->AddBitmap(ad->ImageID, cx, cy + offset, false, -1, false, 100, false, -1);
        offset += stepY;
        ++drawn;
    }
}

void TUnitEntryDraw::powerAndLock() {
    TUnitEntryState& st = uenState();
    const int32_t power = Unit.GetPower();
    // A power of 0 or less draws neither the plate nor the number.
    if (power > 0) {
        Element->AddBitmap(st.PowerBack, Entry.PowerBackX + Offset, Entry.PowerBackY, false, -1,
                           false, 100, false, -1);
        TTextFormat text;
        InitTextFormat(text);
        text.X = Entry.PowerX + 2 + Offset;
        text.Y = Entry.PowerY;
        text.Text = std::to_string(power);
        text.Font = "6";
        text.Color = ThingOpaqueBlack;
        text.RightAligned = true;
        Element->AddGMEText(text);
    }
    if (Unit.IsFixed()) {
        const int32_t w = Def && Def->DoubleLength ? st.SelMarkDoubleWidth : st.SelMarkWidth;
        // The lock's place is counted back from the right end of the selection mark: a mark 120
        // wide puts it at 90.
        Element->AddBitmap("lock.png", w - 30, 9, false, -1, false, 100, false, -1);
    }
}

// Chooses the text, then drops characters from its end until it fits width plus Offset, or nothing
// is left.
void TUnitEntryDraw::name() {
    const int32_t width = sim().UnitNameBgdWidth;
    std::string text;
    if (Live) {
        // A live name that is too wide is swapped for the short one for a lone leader alone; other
        // units keep the full name and have it cut below.
        if (Dragged || GetTextWidth(Unit.GetName(), "6") < width)
            text = Unit.GetName();
        else
            text = Unit.IsLoneLeader() ? Unit.GetShortName() : Unit.GetName();
    } else {
        // A definition entry prefers its leader's name if its first model is a leader, then the
        // caption, then the definition's name; failing all three the text stays empty.
        TSubUnit* leader = Unit.GetLeader();
        if (FirstModel && FirstModel->IsLeader() && leader)
            text = leader->GetName();
        else if (!Entry.Caption.empty())
            text = Entry.Caption;
        else if (Def)
            text = Def->Name;
    }
    while (!text.empty() && GetTextWidth(text, "6") > width + Offset) text.pop_back();
    TTextFormat format;
    InitTextFormat(format);
    format.X = Entry.StateX - 4;
    format.Y = Entry.StateY;
    format.Text = text;
    format.Font = "6";
    format.Color = ThingOpaqueBlack;
    format.BoxCentred = true;
    // A double entry centres its name in a box twice as wide.
    format.RightEdge = Double ? 2 * width : width;
    Element->AddGMEText(format);
}

}  // namespace

// Has to run before the frame's first entry, so that places start again at 0 and pointers from the
// last frame are dropped.
void ClearShownAbilities() {
    uenState().Shown.clear();
}

// Counts the circles of all live entries since the last clear, not those of one unit.
int32_t ShownAbilityCount() {
    return static_cast<int32_t>(uenState().Shown.size());
}

// Just the flag is dropped: the old names and widths stay in use until an entry with a front-end
// definition overwrites them.
void ResetUnitEntryNames() {
    TUnitEntryState& st = uenState();
    st.NamesRead = false;
}

std::string UnitHitsPicture(int32_t percent) {
    // Values outside the bands keep 5, so a negative percentage shows the full gauge just as 80
    // and above do; 35 gives 2.
    int32_t n = 5;
    if (percent >= 0 && percent <= 10)
        n = 0;
    else if (percent >= 11 && percent <= 19)
        n = 1;
    else if (percent >= 20 && percent <= 39)
        n = 2;
    else if (percent >= 40 && percent <= 59)
        n = 3;
    else if (percent >= 60 && percent <= 79)
        n = 4;
    return "Unit_Gauge_" + std::to_string(n) + ".png";
}

std::string UnitCohesionPicture(int32_t cohesion, int32_t maxCohesion) {
    // At least 1, so that a maximum of 0 still gives one notch.
    const int32_t m = std::max(1, maxCohesion);
    // One notch for each 20 begun, up to 5: a maximum of 60 gives 3, 61 gives 4.
    const int32_t notches = std::min(5, (m - 1) / 20 + 1);
    // Cohesion above the maximum counts as the maximum and so fills the gauge.
    const int32_t c = std::min(cohesion, maxCohesion);
    int32_t fill = notches;
    // At 90 % of the maximum or more the gauge is full.
    if (int64_t{c} * 10 < int64_t{maxCohesion} * 9) {
        // The bands are fixed, not scaled to the maximum: 45 of 60 is below 54, falls in the band
        // up to 50 and gives Unit_Cohesion3_2.png, while 54 of 60 is full.
        int32_t g = 5;
        if (c <= 10)
            g = 0;
        else if (c <= 30)
            g = 1;
        else if (c <= 50)
            g = 2;
        else if (c <= 70)
            g = 3;
        else if (c <= 90)
            g = 4;
        // Keeps the fill from passing the notches the gauge has: 50 of 20 can't occur, but 17 of
        // 20 gives band 1 on 1 notch.
        fill = std::min(notches, g);
    }
    return "Unit_Cohesion" + std::to_string(notches) + "_" + std::to_string(fill) + ".png";
}

std::string UnitSupplyGaugePicture(int32_t percent) {
    // Stays at 100 for 90 and above, and for negative values too; 45 gives 40.
    int32_t band = 100;
    if (percent >= 0 && percent <= 10)
        band = 0;
    else if (percent >= 11 && percent <= 25)
        band = 20;
    else if (percent >= 26 && percent <= 49)
        band = 40;
    else if (percent >= 50 && percent <= 69)
        band = 60;
    else if (percent >= 70 && percent <= 89)
        band = 80;
    return "supply-gauge_" + std::to_string(band) + ".png";
}

int32_t ChevronCount(int32_t elements) {
    // A ratio below 1 would divide by nothing: it counts as 1.
    const int32_t ratio = std::max(1, Settings().inoChevronRatio);
    const int32_t n = std::max(1, elements);
    const int32_t q = n / ratio, r = n % ratio;
    // Rounds to the nearest chevron, and a tie goes to the even number: at a ratio of 4, 10
    // elements give 2 and 14 give 4. A single element then gives 0.
    int32_t rounded = q;
    if (2 * r > ratio || (2 * r == ratio && q % 2 == 1)) rounded = q + 1;
    return std::min(rounded, 10);
}

void ExportUnit(TExportFrame& frame, const TUIUnitInfos& entry, bool doubleFlag) {
    // An empty unit draws nothing; the methods above read element 0 without asking again.
    if (!entry.Unit || entry.Unit->Count() == 0) return;
    // Declared outside the guarded call, so its value is still there if run() breaks off with an
    // exception.
    int32_t step = 0;
    TUnitEntryDraw draw{frame,      entry, *entry.Unit, nullptr, nullptr, true,
                        doubleFlag, 0,     false,       nullptr, step};
    GuardedOnce("TGameSim.ExportUnit", uenState().Failure, step, [&] { draw.run(); });
}

}  // namespace TGameSimExport
