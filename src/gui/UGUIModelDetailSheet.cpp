// The model detail's older sheet "ModelDetail": nearly every value goes
// through a data-set slot that the module's form binds to a label or a
// picture; style 2 adds the slide, the close button and the per-range
// combat table.
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIModelDetail.h"
#include "gui/UGUIModelDetailParts.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbFrontEndRules.h"

namespace {

using namespace modeldetail;

constexpr TGUIControlNames mdsName{"ModelDetail"};
// Differs from an empty slot text: the sheet uses this picture for unused places of an element,
// while a bare model often gets "" instead.
constexpr const char* mdsNothing = "NothingBitmap.bmp";
// A banner this wide or wider does not fit: the small flag shows instead.
constexpr int32_t mdsWideBanner = 101;
// The limit is inclusive: a portrait exactly this wide still uses the small frame.
constexpr int32_t mdsSmallPortrait = 161;

std::string mdsPair(int32_t a, int32_t b) {
    return std::to_string(a) + "/" + std::to_string(b);
}

// "a/b" with the cohesion rule, "a" without.
std::string mdsWithCohesion(int32_t damage, int32_t cohesion) {
    return Settings().rulCohesion ? mdsPair(damage, cohesion) : std::to_string(damage);
}

void mdsSlot(int32_t slot, const std::string& text) {
    DataSet().Set(slot, text);
}

// Slot 2's leader line and the places' slots: the table of equipment.
void mdsEquipment(const TSubUnit* e, const TModel& m, bool leader) {
    for (int32_t n = 0; n < 3; ++n) {
        mdsSlot(569 + n, "blank");
        mdsSlot(431 + n, "");
    }
    if (leader) {
        std::string line = Localize(LeaderKindKey(m)) + "  (" + Localize("strSeniority") + " ";
        if (e) {
            // An element shows its own seniority with the model's in brackets, such as "5[3]"; a
            // bare model shows just the one number. The political value is left out at 0 or below.
            line += std::to_string(e->GetSeniority()) + "[" + std::to_string(m.Seniority) + "]";
            if (e->POLValue() > 0)
                line += ", " + Localize("strPolitic") + std::to_string(e->POLValue());
        } else {
            line += std::to_string(m.Seniority);
        }
        mdsSlot(2, line + ")");
        return;
    }
    // With native names off the model's name is omitted here, and the family stands alone without
    // brackets.
    mdsSlot(2, NativeNamesOff() ? FamilyToText(m.Family)
                                : m.Name + " (" + FamilyToText(m.Family) + ")");
    int32_t n = 0;
    // Passing false fixes the order with horses before guns, whatever the year. The model's kinds
    // arrive in the same order as the element's, so both sheets fill their places alike.
    for (const TEquipment& kind : EquipmentKinds(e, m, false)) {
        // A kind with a current count of 0 is skipped even if its full count is higher. The place
        // number n rises only for a shown kind, so men, guns and vehicles take places 0, 1 and 2
        // without gaps, and a fourth kind is dropped.
        if (kind.Current < 1 || n >= 3) continue;
        mdsSlot(431 + n, e ? mdsPair(kind.Current, kind.Full) : std::to_string(kind.Current));
        mdsSlot(569 + n, kind.Silhouette);
        if (TOrbDxComponent* place = GUIFindWidget(mdsName("ImgRoster", n), true))
            place->SetHint(Localize(kind.Key));
        ++n;
    }
    // Continues from the first unused place, so what was filled above stays. If three kinds were
    // shown, the loop does nothing.
    for (; n < 3; ++n) {
        mdsSlot(431 + n, "");
        mdsSlot(569 + n, e ? mdsNothing : "");
    }
}

// Ten experience marks in slots 3 to 12 and forty hit marks in slots 590 to 629 are written on
// each call, so marks of a stronger element shown earlier do not remain.
void mdsExperienceAndHits(const TSubUnit* e, const TModel& m) {
    for (int32_t n = 0; n < 10; ++n) {
        if (!e) {
            mdsSlot(3 + n, "ModelDetails XpNo.png");
            continue;
        }
        // Level 3 lights n = 0, 1 and 2, which are slots 3, 4 and 5. A level above 10 looks the
        // same as 10.
        mdsSlot(3 + n, n < e->GetXPLevel() ? "ModelDetails XpYes.png" : "ModelDetails XpNo.png");
        if (TOrbDxComponent* star = GUIFindWidget(mdsName("Exp", n), false))
            star->SetHint(Localize("strExperienceDetail") + ": " +
                          mdsPair(e->XP, e->GetNextLevelXP()));
    }
    const int32_t hits = e ? e->Hits : m.Hits;
    // A model has no losses to show, and a maximum of 0 makes sure that no grey mark appears for
    // it. An element with 6 of 10 hits gets marks 0 to 5 in colour, 6 to 9 in grey and the rest
    // blank. Hits beyond 40 have no mark.
    const int32_t maxHits = e ? e->MaxHits() : 0;
    for (int32_t n = 0; n < 40; ++n)
        mdsSlot(590 + n, n < hits ? "Hits_Man.png" : n < maxHits ? "Hits_Man_grey.png" : "blank");
}

void mdsNation(const TSubUnit* e, const TModel& m) {
    // The background takes the colour of the element's faction. A bare model belongs to no faction
    // object here, so the player's colour is used, and white when there is no game or no faction.
    const TFaction* colourOf = e ? e->GetFaction() : nullptr;
    if (!e) {
        const TGameSim* sim = GameSim();
        colourOf = sim ? sim->PlayerFaction : nullptr;
    }
    mdsSlot(430, "BR-OTANBack.bmp;" + ColorToText(colourOf ? colourOf->GetColor() : 0xFFFFFFFFu));
    mdsSlot(46, e ? e->GetSymbolImage() : m.GetImageID());
    // The tag decides the flag below, while the colour above comes from the faction object; for a
    // model the two can therefore belong to different nations.
    const std::string tag = e ? e->GetNationTag(false) : m.NationTag;
    mdsSlot(50, tag);
    const TFactionDef* nation = FactionDefs().GetFactionByTag(tag);
    if (!nation) {
        // No definition: no flag, rather than the flag of the last sheet.
        mdsSlot(51, "");
        return;
    }
    std::string flag = nation->GetBannerImage();
    // The width limit applies to an element only: a banner 101 wide gives way to the small flag
    // there but stays on a model's sheet. An empty banner name is replaced on both.
    if (flag.empty() || (e && GetImageWidth(flag) >= mdsWideBanner))
        flag = nation->GetMiniFlagImage();
    mdsSlot(51, flag);
}

// Picks one place for the portrait: 49 for a leader, 48 for a double-length unit, 47 otherwise,
// and 631 for a wide portrait of an element. The leader's portrait name is used unchanged, unlike
// in ComboPortraits.
void mdsPortraits(const TSubUnit* e, const TModel& m) {
    for (int32_t s : {49, 47, 48}) mdsSlot(s, "");
    const std::string portrait = m.GetPortrait();
    const auto set = [&](int32_t at, bool all) {
        // The portrait in one of 49, 47, 48; the element sheet also sets
        // its frame and clears the others.
        for (int32_t s : {49, 47, 48, 631}) {
            // A bare model's sheet does not touch slot 631, nor the three backgrounds after the
            // loop, so those keep whatever they held.
            if (s == 631 && !all) continue;
            mdsSlot(s, s == at ? portrait : mdsNothing);
        }
        if (!all) return;
        // The background belongs to the place: 588 goes with 47, 589 with 48 and 630 with 631. A
        // leader in 49 has none, so all three are cleared.
        mdsSlot(588, at == 47 ? "mdl_SoldierBack.png" : mdsNothing);
        mdsSlot(589, at == 48 ? "mdl_NavalBack.png" : mdsNothing);
        mdsSlot(630, at == 631 ? "mdl_LargeUnitBack.png" : mdsNothing);
    };
    if (e) {
        const TUnit* unit = e->GetUnit();
        const TUnitDef* type = unit ? unit->GetUnitDef() : nullptr;
        // The leader test comes first, so a leader attached to a double-length unit still appears
        // in the leader's place. The portrait's width is measured only when neither earlier case
        // applies.
        if (e->IsLeader())
            set(49, true);
        else if (type && type->DoubleLength)
            set(48, true);
        else
            set(GetImageWidth(portrait) > mdsSmallPortrait ? 631 : 47, true);
        return;
    }
    const TGameSim* sim = GameSim();
    // A bare model has no unit to ask for its length, so the currently selected unit definition
    // decides. Without a game or a selection the model counts as single length.
    const TUnitDef* selected = sim ? sim->SelUnitDef : nullptr;
    if (m.IsLeader())
        set(49, false);
    else if (selected && selected->DoubleLength)
        set(48, false);
    else
        set(47, false);
}

void mdsValues(const TSubUnit* e, const TModel& m) {
    const TSettings& o = Settings();
    // The combat bands are used for a bare model alone, and only with the setting on. An element
    // computes its own figures and ignores them.
    const bool bands = !e && o.mdlAdvCbtDataSet;
    const auto band = [&](int32_t row, int32_t column) { return m.CombatBands[row][column]; };
    // Chooses one of three sources: the element, the model's band or the model's plain field. The
    // arguments are evaluated before the choice, so the callers must still guard each call on e
    // themselves.
    const auto value = [&](int32_t slot, int32_t element, int32_t plain, int32_t banded) {
        mdsSlot(slot, std::to_string(e ? element : bands ? banded : plain));
    };
    value(52, e ? e->OffFire(RangeShort) : 0, m.OffFire, band(bdShort, bvAttack));
    value(53, e ? e->DefFire(RangeShort) : 0, m.DefFire, band(bdShort, bvDefence));
    value(54, e ? e->Initiative(RangeShort) : 0, m.Initiative, band(bdShort, bvInitiative));
    value(55, e ? e->Range(RangeLong) : 0, m.Range, band(bdShort, bvRange));
    value(56, e ? e->ROF(RangeShort) : 0, m.ROF, band(bdShort, bvROF));
    mdsSlot(57, std::to_string(e ? e->Protection() : m.Protection));
    mdsSlot(58, std::to_string(e ? e->TQ() : m.TQ));
    // An element and a banded model give two assault figures, "attack/defence" in the banded case;
    // a plain model has a single one and shows no slash.
    mdsSlot(59, e       ? mdsPair(e->Assault(true), e->Assault(false))
                : bands ? mdsPair(band(bdClose, bvAttack), band(bdClose, bvDefence))
                        : std::to_string(m.Assault));
    // With the cohesion rule, damage 4 and cohesion 6 read "4/6"; without it just "4". Slot 61
    // does the same for assault, taking the close band where slot 60 takes the short one.
    mdsSlot(60, e       ? mdsWithCohesion(e->DmgDone(RangeShort), e->CohDone(RangeShort))
                : bands ? mdsWithCohesion(band(bdShort, bvDmgDone), band(bdShort, bvCohDone))
                        : mdsWithCohesion(m.DmgDone, m.CohDone));
    mdsSlot(61, e       ? mdsWithCohesion(e->AsltDmgDone(RangeClose), e->AsltCohDone(RangeClose))
                : bands ? mdsWithCohesion(band(bdClose, bvDmgDone), band(bdClose, bvCohDone))
                        : mdsWithCohesion(m.AsltDmgDone, m.AsltCohDone));
    // The label must be shown again explicitly, because an earlier fill with the rule off may have
    // hidden it. A bare model counts as full, so its cohesion stands on both sides of the slash.
    if (o.rulCohesion) {
        mdsSlot(62,
                e ? mdsPair(e->GetCohesion(), e->MaxCohesion()) : mdsPair(m.Cohesion, m.Cohesion));
        if (TOrbDxComponent* label = GUIFindWidget(mdsName("LbCohesionVal"), false)) label->Show();
    } else {
        mdsSlot(62, "");
        if (TOrbDxComponent* label = GUIFindWidget(mdsName("LbCohesionVal"), true)) label->Hide();
    }
    // The first number differs in meaning: an element shows the ammunition it holds, a model the
    // amount it uses. The second is the store in both cases. Slot 71 treats supply the same way.
    mdsSlot(63, e ? mdsPair(e->Ammo, e->AmmoStore()) : mdsPair(m.AmmoUsage, m.AmmoStore));
    mdsSlot(64, std::to_string(e ? e->Police() : m.Police));
    mdsSlot(65, e ? mdsPair(e->Patrol(), e->Evasion()) : mdsPair(m.Patrol, m.Evasion));
    mdsSlot(66, std::to_string(e ? e->GetMoveRatio() : m.MoveRatio));
    mdsSlot(67, Localize((e ? e->IsSupport() : m.IsSupport) ? "strYes" : "strNo"));
    mdsSlot(68, std::to_string(e ? e->DetectLand() : m.DetectLand));
    // The movement type is read from the model even for an element, unlike the neighbouring
    // values.
    mdsSlot(69, MoveTypeToText(m.MoveType));
    mdsSlot(70, WeightText(e ? e->GetWeight() : m.Weight));
    mdsSlot(71, e ? mdsPair(e->Supply, e->SupplyStore()) : mdsPair(m.SupplyUsage, m.SupplyStore));
    mdsSlot(72, std::to_string(e ? e->DetectSea() : m.DetectSea));
    mdsSlot(73, std::to_string(e ? e->HideValue() : m.HideValue));
}

void mdsAbilities(const TSubUnit* e, const TModel& m) {
    const std::vector<TAbilityShown> shown = ShownAbilities(e, m);
    // Runs over all slots and not just the filled ones, so pictures and hints of a longer list
    // shown before are wiped. Controls count from 1 and the list from 0: with 3 abilities, slot 3
    // takes entry 2 and slot 4 is blanked.
    for (int32_t n = 1; n <= MaxAbilitySlot; ++n) {
        TOrbImage* back = GUIImage(mdsName("ImgAbiBg", n));
        TOrbImage* picture = GUIImage(mdsName("ImgAbi", n));
        const bool filled = n <= static_cast<int32_t>(shown.size());
        const TAbilityShown* a = filled ? &shown[static_cast<size_t>(n - 1)] : nullptr;
        if (back) {
            back->SetImage(a ? "abi_circle.png" : "blank");
            // The tint stays on the control between fills, so an empty slot is put back to white.
            // The background and the picture carry the same hint, whichever of them the mouse
            // meets.
            back->ImageColor = a ? a->Definition->Color : MakeColor(255, 255, 255, 255);
            back->SetHint(a ? a->Hint : std::string());
        }
        if (picture) {
            picture->SetImage(a ? a->Definition->ImageID : std::string("blank"));
            picture->SetHint(a ? a->Hint : std::string());
        }
    }
}

void mdsLeaderRatings(const TSubUnit* e, const TModel& m, bool leader) {
    static const std::pair<const char*, const char*> labels[] = {
        {"lbCommandRating", "strCmdRatings"},
        {"lbStrategic", "strStrategic"},
        {"lbOffensive", "strOffensive"},
        {"lbDefensive", "strDefensive"}};
    // The captions are emptied for a non-leader, since the same labels stay on the form when the
    // next element is shown.
    for (const auto& [control, key] : labels)
        if (TOrbLabel* label = GUILabel(mdsName(control)))
            label->SetCaption(leader ? Localize(key) : "");
    if (!leader) {
        for (int32_t s = 74; s <= 77; ++s) mdsSlot(s, "");
        return;
    }
    // Strategic, offensive and defensive ratings come from the element's methods when there is
    // one, otherwise from the model's fields.
    mdsSlot(75, std::to_string(e ? e->Strategic() : m.Strategic));
    mdsSlot(76, std::to_string(e ? e->Offensive() : m.Offensive));
    mdsSlot(77, std::to_string(e ? e->Defensive() : m.Defensive));
}

// Slots 80 to 87 hold the names of the goods and slots 88 to 95 their amounts, paired by position.
// Entries past the eighth are not shown.
void mdsCost(const TModel& m) {
    const TMerchandises* goods = GameDB().Merchandises.get();
    const int32_t count = m.CostList.Count();
    for (int32_t n = 0; n < 8; ++n) {
        // Unused pairs are emptied, otherwise a model with two goods would still show the third of
        // the model before it.
        if (n >= count) {
            mdsSlot(80 + n, "");
            mdsSlot(88 + n, "");
            continue;
        }
        // The key of a cost entry is the index of the merchandise, and its value the amount.
        const int32_t index = m.CostList.Keys.Items(n);
        const TMerchandise* good = goods ? goods->At(index) : nullptr;
        // An unknown index, or a missing merchandise table, is logged and the fill goes on: the
        // name stays empty but the amount is still written, so the later pairs keep their places.
        if (!good)
            LogThingOnce(
                {"TGUIModelDetail.UpdateModelSheet", "Cost merchandise out of range:", index},
                lsError);
        mdsSlot(80 + n, good ? good->Name : "");
        mdsSlot(88 + n, std::to_string(m.CostList.Values.Items(n)));
    }
}

// The per-range table as the sheet's grid reads it.
std::string mdsRangeTable(const TModel& m, bool element) {
    static const std::pair<const char*, const char*> heads[] = {
        {"Offensive Fire.png", "strOffFire"},
        {"Defensive Fire.png", "strDefFire"},
        {"Range.png", "strRange"},
        {"Initiative.png", "strInitiative"},
        {"Rate of Fire.png", "strROF"},
        {"Penetration.png", "strPenetration"},
        {"Damage Done.png", "strDmgDone"},
        {"Cohesion Done.png", "strCohDone"}};
    // Each cell starts with a line break, so the text begins with an empty first line. Eight heads
    // follow, then for each band one row head and BandValueCount values. The heads must keep the
    // column order of CombatBands, as nothing else ties a value to its head.
    std::string text;
    for (const auto& [picture, key] : heads)
        text += "\r\n@" + std::string(picture) + "|" + Localize(key);
    for (int32_t row : {bdLong, bdMedium, bdShort, bdClose}) {
        const std::string name = BandPrefixes[row];
        // Only the row head depends on the kind of sheet: a picture named after the band for an
        // element, the plain band name for a model. The numbers come from the model's bands in
        // both cases.
        text += element ? "\r\n@" + name + ".png" : "\r\n" + name;
        for (int32_t column = 0; column < BandValueCount; ++column) {
            const int32_t v = m.CombatBands[row][column];
            // A 0 at long, medium or short range is written as "--"; in the close row it stays
            // "0".
            text += "\r\n" + (v == 0 && row != bdClose ? std::string("--") : std::to_string(v));
        }
    }
    return text;
}

}  // namespace

void TGUIModelDetail::UpdateElementSheet(TSubUnit* element) {
    // Counted before the tests, so the number includes calls that are turned away because the
    // sheet is not open or there is no element.
    ++ElementShows;
    if (!GameStates().IsModelDetail() || !element) return;
    guardedFill("TGUIModelDetail.UpdateElementSheet", [&] { fillSheet(element, nullptr); });
}

void TGUIModelDetail::UpdateModelSheet(const TModel* model) {
    ++ModelShows;
    if (!GameStates().IsModelDetail() || !model) return;
    guardedFill("TGUIModelDetail.UpdateModelSheet", [&] { fillSheet(nullptr, model); });
}

// The callers pass either an element or a model and null for the other; the element's model is
// looked up here. Both kinds then run through the same steps, each of which treats a null element
// as a bare model.
void TGUIModelDetail::fillSheet(TSubUnit* e, const TModel* given) {
    // Read once, so the slide button here and the table at the end follow the same style. The
    // button's handler is assigned anew on each fill in style 2.
    const int32_t style = Settings().inoModelDetailsStyle;
    // 1. The slide button; the cost's title.
    if (style == 2)
        if (TOrbDxComponent* move = GUIFindWidget(mdsName("BtnMove"), true))
            move->OnClick = [this](TOrbDxComponent& w) { OnBtnMoveClick(w); };
    if (e)
        if (TOrbLabel* title = GUILabel(mdsName("lbCostTitle")))
            title->SetCaption(Localize("strModelCost"));
    const TModel* mp = e ? e->GetModel() : given;
    if (!mp) return;
    const TModel& m = *mp;
    // True when elements may carry their own names, the reverse of NativeNamesOff. When false, the
    // model's name is used and custom names are left out.
    const bool native = !NativeNamesOff();
    // 2. The name line.
    TOrbLabel* shortName = GUILabel(mdsName("LbShortName"), false);
    // A leader with a single hit is shown by the model's short name and without a place in the
    // unit. A leader whose model has more hits is named like an ordinary element.
    if (e && e->IsLeader() && m.Hits == 1) {
        if (shortName) shortName->SetCaption(m.ShortName);
        // The element shown before must not leave its caption here.
        if (TOrbLabel* title = GUILabel(mdsName("UnitTitle"), false)) title->SetCaption("");
    } else if (e) {
        // Gives for example the name followed by "3/18". LbShortName is preferred, and UnitTitle
        // takes the line only on a form that lacks it.
        const std::string line = (native ? e->GetName() : m.Name) + " " + PositionText(*e);
        if (shortName)
            shortName->SetCaption(line);
        else if (TOrbLabel* title = GUILabel(mdsName("UnitTitle")))
            title->SetCaption(line);
    } else if (shortName) {
        std::string line = m.Name;
        // A single-hit leader gets the title in front and, if there is one, the first custom name
        // behind. Other models keep the bare name.
        if (m.IsLeader() && m.Hits == 1) {
            line = m.Title + " " + m.Name;
            if (native && m.CustomNames.Count() > 0) line += " " + m.CustomNames.Values[0];
        }
        shortName->SetCaption(line);
    }
    // Decided once and handed to both the equipment and the ratings, so the two parts cannot
    // disagree on whether a leader is shown.
    const bool leader = e ? e->IsLeader() : m.IsLeader();
    // 3. to 11.
    mdsEquipment(e, m, leader);
    mdsExperienceAndHits(e, m);
    mdsNation(e, m);
    mdsPortraits(e, m);
    mdsValues(e, m);
    mdsAbilities(e, m);
    mdsLeaderRatings(e, m, leader);
    mdsCost(m);
    // 12. The per-range table (style 2), or the portraits' hints.
    if (style == 2) {
        // Style 2 carries the model's text in its own slot 111, so the portraits' hints are left
        // alone; the other styles have the text in those hints.
        mdsSlot(112, mdsRangeTable(m, e != nullptr));
        mdsSlot(111, m.Text);
    } else {
        const std::string hint = ModelHint(m);
        for (const char* control : {"imgUnit", "imgBigUnit", "imgDoubleLength", "imgCommand"})
            if (TOrbDxComponent* w = GUIFindWidget(mdsName(control), true)) w->SetHint(hint);
    }
}

void TGUIModelDetail::OnBtnMoveClick(TOrbDxComponent&) {
    if (Sliding) return;
    // From the closed position 0 the sheet moves by +2 for each update, from another position by
    // -2 back towards 0. The button stays disabled until UpdateSlide reaches an end.
    SlideStep = SlidePos != 0 ? -2 : 2;
    Sliding = true;
    if (TOrbGraphicButton* move = GUIButton(mdsName("BtnMove"), false)) move->Disable();
}

void TGUIModelDetail::UpdateSlide() {
    ++Slides;
    if (!Sliding) return;
    // The step is added before the ends are tested: the first call from 0 gives 2, so the test for
    // 0 or less does not stop the slide at once. The position advances even if the form is not
    // found.
    SlidePos += SlideStep;
    // The kind is checked because static_cast does not verify the type, and OffsetX is accessed as
    // a member of the main form.
    if (TOrbDxComponent* w = GUIFindWidget("ModelDetail", false);
        w && w->Kind() == TOrbWidgetKind::MainForm)
        static_cast<TOrbMainForm*>(w)->OffsetX = SlidePos;
    if (SlidePos >= SlideEnd || SlidePos <= 0) {
        if (TOrbGraphicButton* move = GUIButton(mdsName("BtnMove"), false)) move->Enable();
        Sliding = false;
    }
}
