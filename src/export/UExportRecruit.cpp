// The older recruitment panel.
#include "export/UExportRecruit.h"

#include <algorithm>
#include <string>
#include <vector>

#include "export/UExportSteps.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "game/UGameSimRecruit.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UMerchandise.h"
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

constexpr const char* rcpWhere = "TGameSim.ExportMilSubMode_Recruit";
// A pool count of exactly this value is shown as "--" instead of a number.
constexpr int32_t rcpUnlimited = 999;
// Extra width of a double-length entry: it widens the room for the name and moves the unit's
// picture to the right by the same amount.
constexpr int32_t rcpDoubleWidth = 75;
constexpr const char* rcpFont = "6";
constexpr const char* rcpNameBack = "unit_name_bgd.png";

// Holds the failure text that GuardedOnce is given on each run of the step.
struct TRecruitStepState {
    std::string Failure;
};
TRecruitStepState& rcpState() {
    return plat::Global<TRecruitStepState>();
}

// The type filter buttons: the filter number, its point on "ECONWIN" and
// its picture's stem.
struct TRecruitKindButton {
    int32_t Filter;
    int32_t Point;
    const char* Picture;
};
// Filter is compared with the game's RecruitKindFilter and is also the index into
// RecruitFilterUIDs, so both uses must agree. Filters 2 to 4 have a hint below but no button here.
constexpr TRecruitKindButton rcpKindButtons[] = {
    {1, 27, "btnflt_all"}, {5, 31, "btnflt_inf"}, {6, 32, "btnflt_cav"},  {7, 33, "btnflt_art"},
    {8, 34, "btnflt_oth"}, {9, 35, "btnflt_nav"}, {10, 36, "btnflt_frt"},
};
// Indexed by filter number minus one: filter 5 takes entry 4, "strRecFilterInfantry". A new filter
// needs its hint at the matching place.
constexpr const char* rcpKindHints[] = {
    "strRecFilterAll",      "strRecFilterCorps",   "strRecFilterDivision",  "strRecFilterBrigade",
    "strRecFilterInfantry", "strRecFilterCavalry", "strRecFilterArtillery", "strRecFilterOther",
    "strRecFilterShip",     "strRecFilterStatic",
};

// The name shortened from its end until it fits the width in the font.
std::string rcpFitted(std::string name, int32_t width) {
    while (!name.empty() && GetTextWidth(name, rcpFont) > width) name.pop_back();
    // Empty when not even the first character fits, since the loop then removes everything.
    return name;
}

// Left edge that centres the text in the given width. With x0 10, width 100 and a text 40 wide the
// result is 10 + 60 / 2 = 40. A text wider than the room starts left of x0 by half the excess.
int32_t rcpCentred(int32_t x0, int32_t width, const std::string& text) {
    return x0 + (width - GetTextWidth(text, rcpFont)) / 2;
}

// The entry's hint: name with nation, counts, strength and cost lines.
std::vector<std::string> rcpHint(const TFaction& player, const TUnitDef& def) {
    std::string name = def.Name;
    // A nation tag without a definition leaves the plain unit name. Otherwise the language number
    // decides the order: a unit "Guards" with the adjective "French" reads "Guards [French]" in
    // languages 1, 2 and 5, and "French Guards" in the others.
    if (const TFactionDef* nation = FactionDefs().GetFactionByTag(def.NationTag)) {
        const int32_t language = Settings().Language;
        name = language == 1 || language == 2 || language == 5
                   ? def.Name + " [" + nation->AdjectiveM + "]"
                   : nation->AdjectiveM + " " + def.Name;
    }
    // Used twice below: shown as it is, and taken off the force pool to give what is still
    // available. A pool of 8 with 3 on the map shows 5.
    const int32_t onMap = player.GetUnitDefCount(def.UID);
    std::vector<std::string> lines = {
        name,
        " ",
        Localize("strRecOnMap") + std::to_string(onMap),
        Localize("strRecAvailable") + std::to_string(player.GetForcePool(def, false) - onMap),
        Localize("strOverallStrength") + std::to_string(def.GetCombatPower()),
        "\xA7" + Localize("strRecConstructionCosts"),
    };
    TAssets cost;
    player.GetUnitDefCost(def, cost);
    // Assets the unit does not cost are left out, so a unit without any cost ends with the bare
    // heading line.
    for (int32_t field = 0; field < AssetCount; ++field) {
        if (cost[field] == 0) continue;
        lines.push_back("  " + MerchandiseName(AssetMercOfField(field)) + ": @" +
                        std::to_string(cost[field]));
    }
    return lines;
}

// The models of the selected unit in the detail window's places.
void rcpDetail(TExportFrame& frame, const TFaction& player, const TUnitDef& def,
               const std::string& shortName, int32_t& step) {
    TGameSim& g = frame.Sim;
    // Both the definition, which supplies points and parameters, and the live element, which
    // receives the pictures, are needed; if either is missing the detail is left out and the rest
    // of the panel still gets drawn.
    const TFrontEndDef* dd = ScreenDef(fnDetailWin);
    if (!dd) {
        LogThingOnce({rcpWhere, " Detail window definition not found"}, lsError);
        return;
    }
    auto* dt = dynamic_cast<TFrontEndElt*>(ScreenThing(fnDetailWin, true));
    if (!dt) {
        LogThingOnce({rcpWhere, " Detail window element not found"}, lsError);
        return;
    }
    step = 120;
    int32_t x = 0, y = 0;
    const std::string inspector = player.GetInspectorImage();
    if (!inspector.empty() && StepPoint(rcpWhere, *dd, 0, x, y))
        dt->AddBitmap(inspector, x, y, false, -1, false, 100, false, -1);
    int32_t offX = 0, offY = 0;
    // A unit with at least as many elements as parameter 1 gets an additional picture, and its
    // name plate and models are shifted by point 10. Smaller units, or a window without that
    // point, keep a shift of zero.
    if (def.GetElementCount() >= dd->GetParam(1, false)) {
        if (StepPoint(rcpWhere, *dd, 11, x, y))
            dt->AddBitmap(StepStrParam(rcpWhere, *dd, 0), x, y, false, -1, false, 100, false, -1);
        if (!StepPoint(rcpWhere, *dd, 10, offX, offY)) offX = offY = 0;
    }
    // The plate and its text share the same shifted origin; the text is centred over the plate
    // picture's own width, so a new picture size needs no change here.
    if (StepPoint(rcpWhere, *dd, 1, x, y)) {
        dt->AddBitmap(rcpNameBack, x + offX, y + offY, false, -1, false, 100, false, -1);
        dt->AddText(shortName, rcpFont, rcpCentred(x + offX, GetImageWidth(rcpNameBack), shortName),
                    y + offY, ThingOpaqueBlack, false, ThingOpaqueBlack, 0, 100, false);
    }
    step = 130;
    int32_t modelX = 0, modelY = 0, nameX = 0, nameY = 0;
    // Models are still drawn when point 3 is missing, just without the offset, whereas a missing
    // point 2 drops their names.
    if (!StepPoint(rcpWhere, *dd, 3, modelX, modelY)) modelX = modelY = 0;
    const bool named = StepPoint(rcpWhere, *dd, 2, nameX, nameY);
    const int32_t nameWidth = dd->GetParam(0, false);
    const TDoubleList models = player.GetUpgradedModelList(def);
    const int32_t detailUID = ScreenUID(fnDetailWin);
    // One slot per element: a model counted three times fills three slots,
    // until the slots run out.
    int32_t slot = 0;
    for (int32_t i = 0; i < models.Count() && slot < dt->ElementCoords.Count(); ++i) {
        // A model that cannot be found is passed over before the slot counter moves, so it leaves
        // no gap in the window.
        const TModel* m = Models().Get(models.Keys.Items(i));
        if (!m) continue;
        const int32_t elements = models.Values.Items(i);
        for (int32_t k = 0; k < elements && slot < dt->ElementCoords.Count(); ++k, ++slot) {
            const TCoo* place = dt->ElementCoords.Get(slot);
            // The element's origin is moved by modelX and modelY, and the model's picture is moved
            // back by the same amount. With a place at 100 and modelX 12 the element sits at 112
            // and the picture at 112 - 12 = 100, so the offset acts on the gauge picture alone.
            TGameElt* elt = AddGME(
                frame.Things, dt->X + place->X + offX + modelX, dt->Y + place->Y + offY + modelY,
                m->UID, 255, 255, 255, 255, true, -1, detailUID, dt->Z + 2, detailUID, 225,
                TGameSim::GetGaugeImage(100), "{SubModel}", def.UID, player.GetUID());
            elt->AddBitmap(m->GetImageID(), -modelX, -modelY, true, m->UID, false, 100, false, -1);
            if (named) {
                std::string name = m->Name;
                // The name is cut twice: first to nameWidth characters, then to nameWidth as
                // measured in the font. Leaders keep their full name, and so does everyone when
                // the parameter is zero or less.
                if (!m->IsLeader() && nameWidth > 0)
                    name = FitTextToWidth(name.substr(0, static_cast<size_t>(nameWidth)), rcpFont,
                                          nameWidth);
                elt->AddSimpleText(name, rcpFont, nameX, nameY, ThingOpaqueBlack);
            }
            // The four ratings use points 5 to 8 in the order of this table, each value 75 to the
            // right of its label. A missing point drops just that rating.
            if (m->IsLoneLeader()) {
                const std::pair<const char*, int32_t> ratings[] = {{"strStrategic", m->Strategic},
                                                                   {"strOffensive", m->Offensive},
                                                                   {"strDefensive", m->Defensive},
                                                                   {"strSeniority", m->Seniority}};
                for (int32_t r = 0; r < 4; ++r) {
                    if (!StepPoint(rcpWhere, *dd, 5 + r, x, y)) continue;
                    elt->AddSimpleText(Localize(ratings[r].first), rcpFont, x, y, ThingOpaqueBlack);
                    elt->AddSimpleText(std::to_string(ratings[r].second), rcpFont, x + 75, y,
                                       ThingOpaqueBlack);
                }
            }
        }
        // Tested after the slots of this model are filled, because all its copies share one UID:
        // hovering any of them gives one tooltip, not one for each copy.
        if (g.MouseOverUID != m->UID) continue;
        // Strength is stored per hit, so a model with 10 hits and 100 men per hit shows 1000 men.
        const auto count = [&](int32_t perHit, const char* label) {
            return std::to_string(m->Hits * perHit) + " " + Localize(label);
        };
        std::vector<std::string> lines = {
            m->Name,
            " ",
            count(m->MenPerHit, "strMen") + ", " + count(m->HorsesPerHit, "strHorses") + ", " +
                count(m->GunsPerHit, "strGuns"),
            Localize("strHits") + " " + std::to_string(m->Hits),
            Localize("strCohesion") + ": " + std::to_string(m->Cohesion),
            " ",
            "",
            Settings().inoModelDetailsStyle > 0 ? Localize("strClickForDetails") : "",
        };
        ShowToolTip(frame.Things, lines, false, frame.View);
    }
}

// Order matters here: the force pool is filled first, the nation tags and the filtered list are
// taken from it, then the selection and scroll position are settled against that list, and the
// entries are drawn last. The step numbers mark places in the code and do not run upwards; 60
// comes before 30.
void recruitBody(TExportFrame& frame, int32_t& step) {
    TGameSim& g = frame.Sim;
    TGameStatesHandler& states = GameStates();
    if (Settings().inoUseNewWindowsCW || !states.IsMilitary() || !states.IsMilitarySubState())
        return;
    if (!g.PlayerFaction) return;
    TFaction& player = *g.PlayerFaction;
    TFrontEndDef* econ = ScreenDef(fnEconWin);
    TFrontEndDef* stackDef = ScreenDef(fnStackWin);
    auto* stack = dynamic_cast<TFrontEndElt*>(ScreenThing(fnStackWin, true));
    if (!econ || !stackDef || !stack) {
        LogThingOnce({rcpWhere, !econ       ? " Economic window definition not found"
                                : !stackDef ? " Stack window definition not found"
                                            : " Stack window element not found"},
                     lsError);
        return;
    }
    step = 20;
    TRecruitPanel& panel = RecruitPanel();
    // The stack window's scroll position is the leading one and overwrites the economic window's
    // on each run, so a change made to the latter alone is lost.
    econ->ScrollPos = stackDef->ScrollPos;
    // The pool is read from the faction only while this cache is empty, so code that changes what
    // can be recruited has to clear the cache for the panel to follow. An empty pool leaves the
    // cache empty and is read again on the next run.
    if (g.RecruitListCache.empty()) {
        player.GetUnitsCurrentForcePool(panel.ForcePool, false);
        g.RecruitListCache.assign(panel.ForcePool.Keys.begin(), panel.ForcePool.Keys.end());
    }
    step = 60;
    // Reads the panel's ForcePool, so it has to come after the refill above.
    panel.RecruitNationTags = RecruitNationTagsOf(player);
    FilterRecruitList(g, panel.ForcePool, &panel.Recruits);
    const TDoubleList& list = panel.Recruits;
    g.RecruitList.assign(list.Keys.begin(), list.Keys.end());
    // With -1 meaning no selection, the first entry is chosen as soon as the list has one.
    if (list.Count() > 0 && panel.SelRecruit == -1) panel.SelRecruit = list.Keys.Items(0);
    step = 30;
    int32_t x = 0, y = 0;
    if (StepPoint(rcpWhere, *econ, 0, x, y))
        stack->AddText(Localize("strListAvailableUnits"), "0", x - 30, y, ThingOpaqueWhite, false,
                       ThingOpaqueBlack, 0, 100, false);
    step = 40;
    for (const TRecruitKindButton& b : rcpKindButtons) {
        if (!StepPoint(rcpWhere, *econ, b.Point, x, y)) continue;
        // With filter 5 active, button 5 uses "btnflt_inf_on.png" and the others their "_off.png"
        // picture.
        const std::string picture =
            std::string(b.Picture) + (g.RecruitKindFilter == b.Filter ? "_on.png" : "_off.png");
        stack->AddBitmap(picture, x, y, true, g.RecruitFilterUIDs[b.Filter], false, 100, false, -1);
    }
    step = 50;
    // The index found is the filter number itself. Index 0 and a UID that is not in the list have
    // no hint, and the upper bound keeps the lookup within the ten entries of rcpKindHints.
    const int32_t kindHovered = g.RecruitFilterUIDs.IndexOf(g.MouseOverUID);
    if (kindHovered >= 1 && kindHovered <= 10)
        ShowToolTip(frame.Things, {Localize(rcpKindHints[kindHovered - 1])}, false, frame.View);
    step = 70;
    const std::vector<std::string>& tags = panel.RecruitNationTags;
    // The smallest of the three limits wins, so neither the tags nor the UIDs are read past their
    // end: 12 tags, a setting of 8 and 10 UIDs give 8 buttons.
    const int32_t buttons =
        std::min({static_cast<int32_t>(tags.size()), Settings().inoMaxSubFactionFilterNumber,
                  g.SubFactionFilterUIDs.Count()});
    const TFactionDef* own = player.GetDefinition();
    for (int32_t i = 0; i < buttons; ++i) {
        if (!StepPoint(rcpWhere, *econ, 37 + i, x, y)) continue;
        const int32_t uid = g.SubFactionFilterUIDs[i];
        const bool on = g.RecruitNationFilter == i;
        std::string hint;
        std::string picture;
        // Entry 0 is the "ALL" that RecruitNationTagsOf puts in front; it is no faction tag and
        // must not be looked up.
        if (i == 0) {
            picture = on ? "btnnatflt_all_on.png" : "btnnatflt_all_off.png";
            hint = Localize("strRecFilterAllFactions");
        } else {
            // A tag without a definition borrows the player's own definition for picture and name,
            // while the hint still ends with the tag itself.
            const TFactionDef* d = FactionDefs().GetFactionByTag(tags[static_cast<size_t>(i)]);
            if (!d) d = own;
            const std::string tag = d ? d->FactionTag : tags[static_cast<size_t>(i)];
            picture = "btnnatflt_" + tag + (on ? "_on" : "_off") + ".png";
            hint = (d ? d->Name : tag) + " " +
                   Localize(tags[static_cast<size_t>(i)] == player.GetTag() ? "recUnitNational"
                                                                            : "recUnitSubFaction") +
                   ": " + tags[static_cast<size_t>(i)];
        }
        stack->AddBitmap(picture, x, y, true, uid, false, 100, false, -1);
        // Without the test for -1, a button lacking a UID would count as hovered whenever the
        // mouse is over nothing.
        if (g.MouseOverUID == uid && uid != -1)
            ShowToolTip(frame.Things, {hint}, false, frame.View);
    }
    step = 80;
    const int32_t total = list.Count();
    // Capacity still holds its earlier value here, as it is set further down. With 20 entries, a
    // position of 10 and a capacity of 12, 22 exceeds 20 and both windows go back to the top. The
    // cleared selection is filled again by the next run, or just below if the filter changed.
    if (stackDef->ScrollPos > 0 && total < stackDef->ScrollPos + stackDef->Capacity) {
        stackDef->ScrollPos = econ->ScrollPos = 0;
        panel.SelRecruit = -1;
    }
    // The flag is consumed here, so the selection jumps to the first entry once per filter change
    // and the player's later choice is kept.
    if (g.RecruitFilterChanged) {
        panel.SelRecruit = total > 0 ? list.Keys.Items(0) : -1;
        g.RecruitFilterChanged = false;
    }
    step = 90;
    const int32_t first = std::max(0, stackDef->ScrollPos);
    const int32_t visible = UnitDefs().CountFitting(list, first, econ->FileCapacity);
    // Both definitions get the same numbers, since the scroll check above reads them from the
    // stack window while the list itself is laid out with points of the economic one.
    for (TFrontEndDef* d : {econ, stackDef}) {
        d->Capacity = visible;
        d->ItemCount = total;
    }
    // Near the end fewer entries remain than fit: of 20 entries, starting at 14 with room for 8, 6
    // are drawn. An empty list draws none.
    const int32_t drawn = std::min(visible, total - first);
    step = 100;
    int32_t plateX = 0, plateY = 0, nameX = 0, nameY = 0, imageX = 0, imageY = 0, selX = 0,
            selY = 0;
    // The points are the same for each entry and are read once. A missing one drops its part from
    // all entries and leaves the others alone.
    const bool plate = StepPoint(rcpWhere, *econ, 18, plateX, plateY);
    const bool name = StepPoint(rcpWhere, *econ, 1, nameX, nameY);
    const bool image = StepPoint(rcpWhere, *econ, 19, imageX, imageY);
    const bool selFrame = StepPoint(rcpWhere, *econ, 12, selX, selY);
    const int32_t stackUID = ScreenUID(fnStackWin);
    const int32_t nameWidth = GetImageWidth(rcpNameBack);
    const int32_t plateWidth = GetImageWidth("unit_PowerValue_Plate.png");
    int32_t slot = 0;
    for (int32_t i = 0; i < drawn; ++i) {
        const int32_t n = first + i;
        // The entry UIDs and the window's places are fixed in number: an
        // entry past either would take another's UID or place.
        if (n >= g.PanelRowUIDs.Count()) {
            LogThingOnce({rcpWhere, "Recruit list longer than its", g.PanelRowUIDs.Count(),
                          "entries, rest not listed"},
                         lsError);
            break;
        }
        TUnitDef* def = UnitDefs().At(list.Keys.Items(n));
        // An unknown unit uses up its row UID but no place in the window, so the next entry closes
        // the gap.
        if (!def) continue;
        const bool dbl = def->DoubleLength;
        if (slot >= stack->ElementCoords.Count()) {
            LogThingOnce(
                {rcpWhere, "Front end", stackDef->Name, "has no place", slot, "entries skipped"},
                lsError);
            break;
        }
        const TCoo* place = stack->ElementCoords.Get(slot);
        // A double-length entry takes two places: drawn at slot 3, it leaves slot 5 for the next
        // one. Row and slot therefore drift apart, which is why they are counted separately.
        slot += dbl ? 2 : 1;
        // The UID follows the position in the whole list, not on the screen, so an entry keeps its
        // UID while the list scrolls.
        const int32_t uid = g.PanelRowUIDs[n];
        TGameElt* entry = AddGME(frame.Things, stack->X + place->X, stack->Y + place->Y, uid, 255,
                                 255, 255, 255, true, -1, stackUID, stack->Z + 2, stackUID, 225,
                                 dbl ? "Unit_Back_Double.png" : "Unit_Back.png", "{UnitDef}",
                                 stack->GetUID(), -1);
        if (const TFactionDef* nation = FactionDefs().GetFactionByTag(def->NationTag))
            entry->Color = nation->Color;
        entry->AddBitmap(def->GetUnitPortraitName(), 0, 0, true, uid, false, 100, false, -1);
        if (plate) {
            entry->AddBitmap(StepStrParam(rcpWhere, *econ, 7), plateX, plateY, false, -1, false,
                             100, false, -1);
            const int32_t pool = list.Values.Items(n);
            // The plate shows the count from the filtered list on top and the combat power 11
            // below it.
            const std::string text = pool == rcpUnlimited ? "--" : std::to_string(pool);
            entry->AddText(text, rcpFont, rcpCentred(plateX, plateWidth, text), plateY,
                           ThingOpaqueWhite, false, ThingOpaqueBlack, 0, 100, false);
            entry->AddBitmap(StepStrParam(rcpWhere, *econ, 6), plateX, plateY + 11, false, -1,
                             false, 100, false, -1);
            entry->AddSimpleText(std::to_string(def->GetCombatPower()), rcpFont, plateX,
                                 plateY + 11, ThingOpaqueBlack);
        }
        // Worked out even when the name point is missing, because rcpDetail takes the same
        // shortened name.
        const std::string shortName = rcpFitted(def->Name, nameWidth + (dbl ? rcpDoubleWidth : 0));
        if (name) {
            TAssets cost;
            player.GetUnitDefCost(*def, cost);
            // The name's background tells whether the faction can pay: parameter 1 of the economic
            // window if so, otherwise parameter 13 of the stack window with its placeholder
            // character replaced by "00".
            std::string back =
                player.CanAffordFromBalance(cost)
                    ? StepStrParam(rcpWhere, *econ, 1)
                    : ReplaceAll(StepStrParam(rcpWhere, *stackDef, 13), "\xA4", "00");
            // Both backgrounds need a second picture file whose name starts with "double_".
            if (dbl) back = "double_" + back;
            entry->AddBitmap(back, nameX, nameY, true, uid, false, 100, false, -1);
            entry->AddText(shortName, rcpFont,
                           rcpCentred(nameX, nameWidth + (dbl ? rcpDoubleWidth : 0), shortName),
                           nameY, ThingOpaqueBlack, false, ThingOpaqueBlack, 0, 100, false);
        }
        if (image)
            entry->AddBitmap(def->Bitmap, imageX + (dbl ? rcpDoubleWidth : 0), imageY, true, uid,
                             false, 100, false, -1);
        // The detail window is filled from inside this loop, so a selected unit that is scrolled
        // out of the drawn range shows no detail.
        if (def->UID == panel.SelRecruit) {
            if (selFrame)
                entry->AddBitmap(
                    dbl ? StepStrParam(rcpWhere, *stackDef, 17) : StepStrParam(rcpWhere, *econ, 0),
                    selX, selY, false, -1, false, 100, false, -1);
            step = 110;
            rcpDetail(frame, player, *def, shortName, step);
            // rcpDetail moves the step on to 120 and 130 through the reference; it is set back so
            // that a failure in a later entry is not put down to the detail window.
            step = 100;
        }
        if (g.MouseOverUID == uid)
            ShowToolTip(frame.Things, rcpHint(player, *def), false, frame.View);
    }
}

}  // namespace

// Gives the tags of the nation buttons in button order. With native tags "AAA|BBB|CCC", the player
// being AAA and no CCC unit in the pool, the result is ALL, AAA, BBB. The panel's ForcePool must
// be filled beforehand, or just "ALL" and the faction's own tag come back.
std::vector<std::string> RecruitNationTagsOf(const TFaction& faction) {
    const TDoubleList& pool = RecruitPanel().ForcePool;
    const auto offered = [&](const std::string& tag) {
        for (int32_t i = 0; i < pool.Count(); ++i) {
            const TUnitDef* def = UnitDefs().At(pool.Keys.Items(i));
            if (def && def->NationTag == tag) return true;
        }
        return false;
    };
    std::vector<std::string> tags;
    for (const std::string& tag : SplitFieldsMerged(faction.GetNativeTag(), '|'))
        if (!tag.empty() && offered(tag)) tags.push_back(tag);
    // The faction's own tag is present even when the pool holds none of its units; if the native
    // tags already gave it, it keeps its place there and is not added twice.
    if (std::find(tags.begin(), tags.end(), faction.GetTag()) == tags.end())
        tags.insert(tags.begin(), faction.GetTag());
    // Inserted last so that it ends up at index 0, where recruitBody expects the button for all
    // factions.
    tags.insert(tags.begin(), "ALL");
    return tags;
}

void ExportMilSubMode_Recruit(TExportFrame& frame) {
    int32_t step = 0;
    GuardedOnce(rcpWhere, rcpState().Failure, step, [&] { recruitBody(frame, step); });
}

}  // namespace TGameSimExport
