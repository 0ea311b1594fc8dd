/*
 * Lays a page of the player's options over a fixed row of slots and passes clicks on them to the
 * option rules. Init turns the page setting into a pool, measures the form once and gathers the
 * positions of the pool's entries. Update then draws as many entries as there are slots, starting
 * at FirstOption. The arrows only move FirstOption and a click only changes the faction, so both
 * end in Update, which also puts FirstOption back in range. Every picture carries its entry's
 * position in Tag, the one link from a widget back to its option.
 */
#include "gui/UGUIGameOptions.h"

#include <string>

#include "factions/UFaction.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIOptionPages.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UThingState.h"

namespace {

// Called with a base name and a slot number, it gives the widget name that the lookups below
// search for.
constexpr TGUIControlNames goName{"GUIGameOptions"};
constexpr const char* goBlank = "blank";
// Goes between the parts of a hint; the title is followed by two.
constexpr const char* goLine = "\xA7";

// Page titles of the pools 5025 .. 5039.
constexpr const char* goTitles[] = {
    "$strGUIGMO_TitleMilitary",   "$strGUIGMO_TitleVarious",    "$strGUIGMO_TitleDiplomacy",
    "$strGUIGMO_TitleColonial",   "$strGUIGMO_TitleTechnology", "$strGUIGMO_TitleTrade",
    "$strGUIGMO_TitleGovernment", "$strGUIGMO_TitleSocial",     "$strGUIGMO_TitleReligious",
    "$strGUIGMO_TitleIndustrial", "$strGUIGMO_TitleNaval",      "$strGUIGMO_TitlePopulation",
    "$strGUIGMO_TitleReinforce",  "$strGUIGMO_TitlePolitical",  "$strGUIGMO_TitleFinance",
};

// The sections of a rich hint and the colour names of their titles.
constexpr const char* goSections[][2] = {
    {"strAT_Effects", "$colAlmondGreen2"}, {"strAT_Desc", "$colPeachPuff3"},
    {"strAT_Background", "$colSienna2"},   {"strAT_Costs", "$colTomato"},
    {"strAT_Various", "$colCyan4"},        {"strAT_Conditions", "$colOrchid"},
};
constexpr uint32_t goHintText = MakeColor(244, 226, 171, 255);

// Null both without a game and without a player faction, so callers need one test for the two
// cases.
TFaction* goPlayer() {
    TGameSim* sim = GameSim();
    return sim ? sim->PlayerFaction : nullptr;
}

void goCaption(const std::string& name, const std::string& text) {
    if (TOrbLabel* l = GUILabel(name)) l->SetCaption(text);
}

// An image of the slot emptied: blank, no hint, no click.
void goBlankImage(TOrbImage* image) {
    // Null is accepted because slots are looked up without a check: one may lack its portrait
    // widget or its seal.
    if (!image) return;
    GUISetPicture(*image, goBlank);
    image->HintTitle.clear();
    image->HintText.clear();
    // Without this a press on the blank picture would still act on the entry left in Tag.
    image->OnClick = nullptr;
}

// Joins title and description, then the optional parts: the text, the costs when they are not all
// zero, and the faction's present assets. The window's three storage settings decide what goes in.
std::string goHint(const TGUIGameOptions& w, const TGUIOption& o, TFaction& f) {
    std::string hint = Localize(o.TitleKey()) + goLine + goLine + Localize(o.DescKey());
    if (w.TextInHint && o.TextKey() != "NULL")
        hint = Localize(hint) + goLine + goLine + Localize(o.TextKey());
    if (!AssetsAreZero(o.Costs()))
        hint += goLine + Localize("strCosts") + ": " + AssetsToText(o.Costs(), true, w.RichHints);
    if (w.ShowCurrentAssets) {
        TAssets current;
        f.GetAssets(current);
        hint +=
            goLine + Localize("strCurrentAssets") + " " + AssetsToText(current, true, w.RichHints);
    }
    // Done last, when all parts are joined, because each section title is searched for in the
    // finished hint in the player's language.
    if (w.RichHints)
        for (const auto& [section, colour] : goSections)
            hint = HighlightText(hint, Localize(section), ParseColor(Localize(colour)), goHintText);
    return hint;
}

}  // namespace

TGUIGameOptions::TGUIGameOptions() {
    Form = GUIForm(goName.Form);
}

int32_t TGUIGameOptions::PagePool(int32_t value) {
    // Both ends count: 5025 and 5039 pass, 5040 does not.
    if (value >= FirstPool && value <= LastPool) return value;
    // Any other pool (missions 5050, replacement orders 5100 ...) would be
    // edited by the option rule: the page shows nothing instead.
    if (value != -1)
        LogThingOnce({"TGUIGameOptions.Init", "Option pool outside the option pages:", value},
                     lsError);
    return -1;
}

void TGUIGameOptions::Init() {
    ++Inits;
    TGameStatesHandler& states = GameStates();
    PoolUID = PagePool(states.GameOptionsPageValue(states.GameOptionsPage));
    if (PoolUID == -1) {
        AddToLog({"TGUIGameOptions.Init",
                  "Initialization error, a page has been defined for a type of option not "
                  "defined."},
                 lsError, loPadFirst, MainChannel);
        // The options state is switched off and Init stops here, before the slots are counted or
        // drawn.
        states.SetGameOptions(false);
        return;
    }
    FirstOption = 0;
    // The form is measured on the first valid opening only. Slots are found by asking for
    // imgMainImage 1, 2, 3 and so on until one is missing, so their numbers must have no gap.
    if (!Initialized) {
        TextInHint = GUIStorageText(Form, 1) == "1";
        RichHints = GUIStorageText(Form, 3) == "1";
        ShowCurrentAssets = GUIStorageText(Form, 4) == "1";
        SlotCount = 0;
        while (GUIImage(goName("imgMainImage", SlotCount + 1), false)) ++SlotCount;
        PortraitSlots.assign(static_cast<size_t>(SlotCount), false);
        Initialized = true;
    }
    // Collected anew at each opening. The Update after a click or an arrow reuses these positions
    // and does not ask the faction again.
    OptionIndexes.clear();
    if (const TFaction* f = goPlayer()) {
        TIntList indexes;
        f->GetActorPoolIndexes(PoolUID, indexes, true);
        for (int32_t i = 0; i < indexes.Count(); ++i) OptionIndexes.push_back(indexes.Items(i));
    }
    Update();
}

void TGUIGameOptions::Update() {
    ++Updates;
    Shown = true;
    TFaction* f = goPlayer();
    if (!f) return;
    // Comes before the slots are drawn, as their hints can quote the faction's assets.
    f->UpdateOverallBalance();
    const int32_t count = static_cast<int32_t>(OptionIndexes.size());
    // Keeps the last screen full: with 10 entries and 4 slots, going on from 4 gives 8, which is
    // pulled back to 6, so entries 7 to 10 show. With 3 entries the result is -1, which the next
    // line lifts to 0; the two steps must stay in this order.
    if (FirstOption + SlotCount > count) FirstOption = count - SlotCount;
    if (FirstOption < 0) FirstOption = 0;
    if (TOrbGraphicButton* b = GUIButton(goName("btLeftArrow"))) {
        b->OnClick = [this](TOrbDxComponent&) { PagePrev(); };
        // Checked tells whether there are entries left in the arrow's direction.
        b->Checked = FirstOption > 0;
    }
    if (TOrbGraphicButton* b = GUIButton(goName("btRightArrow"))) {
        b->OnClick = [this](TOrbDxComponent&) { PageNext(); };
        b->Checked = FirstOption < count - SlotCount;
    }
    // Pool 5027 takes title 2. The test keeps the index inside the table when Update runs while
    // PoolUID is -1.
    if (PoolUID >= FirstPool && PoolUID <= LastPool)
        goCaption(goName("lbTitle"), Localize(goTitles[PoolUID - FirstPool]));

    // Declared outside the loop because the clearing loop further down goes on from the first slot
    // not drawn, also after an entry that could not be read.
    int32_t n = 1;
    for (; n <= SlotCount && FirstOption + n - 1 < count; ++n) {
        const int32_t i = FirstOption + n - 1;
        TGUIOption o;
        if (!GUIReadOptionAt(*f, OptionIndexes, i, o)) break;
        const int32_t built = GUIOptionBuilt(*f, PoolUID, o.ActorName());
        goCaption(goName("lbOptTitle", n), std::to_string(i + 1) + "/" + std::to_string(count) +
                                               " " + Localize(o.TitleKey()));
        TOrbImage* wide = GUIImage(goName("imgMainImage", n), false);
        TOrbImage* tall = GUIImage(goName("imgMainImagePortrait", n), false);
        // Both widgets are emptied before one is filled, or the slot's last entry could stay
        // visible in the other shape.
        for (TOrbImage* image : {wide, tall}) goBlankImage(image);
        // Only a picture narrower than it is high counts as tall; a square one goes to the wide
        // widget.
        const bool portrait = GetImageWidth(o.ImageName()) < GetImageHeight(o.ImageName());
        PortraitSlots[static_cast<size_t>(n - 1)] = portrait;
        if (TOrbImage* picture = portrait ? tall : wide) {
            picture->RawHint = RichHints;
            picture->SetHint(goHint(*this, o, *f));
            GUISetPicture(*picture, o.ImageName());
            // The position in OptionIndexes, not the slot: slot 2 of a screen starting at 6
            // carries 7.
            picture->Tag = i;
            picture->OnClick = [this](TOrbDxComponent& s) { OnOptionClick(s); };
        }
        if (TOrbImage* seal = GUIImage(goName("imgSeal", n), false)) {
            // Emptied first, since the slot may have held an adopted option at the last drawing.
            goBlankImage(seal);
            if (built >= 1) {
                seal->SetHint(Localize(o.DescKey()));
                GUISetPicture(*seal, f->GetSignatureSmallImage());
                seal->Tag = i;
                seal->OnClick = [this](TOrbDxComponent& s) { OnOptionClick(s); };
            }
        }
        if (!TextInHint) goCaption(goName("lbText", n), Localize(o.TextKey()));
    }
    for (; n <= SlotCount; ++n) {
        goCaption(goName("lbOptTitle", n), " ");
        goCaption(goName("lbText", n), " ");
        goBlankImage(GUIImage(goName("imgMainImage", n), false));
        goBlankImage(GUIImage(goName("imgMainImagePortrait", n), false));
        goBlankImage(GUIImage(goName("imgSeal", n), false));
    }
    // Must follow the clearing loop, which would blank this message in slot 1.
    if (count == 0) goCaption(goName("lbOptTitle", 1), Localize("$strGUIGMO_NoOptions"));
}

void TGUIGameOptions::OnOptionClick(TOrbDxComponent& sender) {
    TFaction* f = goPlayer();
    const int32_t i = sender.Tag;
    TGUIOption o;
    // Nothing is redrawn when the position can't be read or GUIOptionClick returns false.
    if (!f || !GUIReadOptionAt(*f, OptionIndexes, i, o) || !GUIOptionClick(*f, PoolUID, o)) return;
    Update();
    TOrbComponentManager* reg = OrbComponents();
    if (Settings().inoUseNewWindowsCW && reg && reg->GUITopLeft) reg->GUITopLeft->Update();
}

void TGUIGameOptions::PagePrev() {
    // May fall below 0 here; Update brings it back before it is used as a position.
    FirstOption -= SlotCount;
    GUIPlaySound("$sndTick");
    Update();
}

void TGUIGameOptions::PageNext() {
    FirstOption += SlotCount;
    GUIPlaySound("$sndTick");
    Update();
}
