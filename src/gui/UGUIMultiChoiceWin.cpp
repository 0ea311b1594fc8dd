#include "gui/UGUIMultiChoiceWin.h"

#include <algorithm>
#include <array>
#include <string>

#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIMilitaryProduction.h"
#include "gui/UGUIMinistryIndustry.h"
#include "gui/UGUIOptionPages.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbDataSet.h"

namespace {

constexpr const char* multiChoiceForm = "GUIMultiChoiceWin";
// The looks of a choice button when the form gives none of the new windows.
constexpr const char* multiChoiceOldLooks = "btn_close_OFF.png;btn_close_ON;btn_close_HL";
constexpr const char* multiChoiceBack = "MCChoiceBg.png";

constexpr TGUIControlNames multiChoiceName{multiChoiceForm};
std::string multiChoiceRow(const char* control, int32_t n) {
    return multiChoiceName(control) + std::to_string(n);
}

// Where the text and the hint key of choice n (1..4) stand among the pool
// entry's free texts.
struct TMultiChoiceKeys {
    size_t Text, Hint;
};
constexpr std::array<TMultiChoiceKeys, MultiChoiceMaxChoices> multiChoiceKeys = {
    {{3, 4}, {5, 6}, {7, 8}, {9, 10}}};

int32_t multiChoiceCount(const TActorPoolRec& rec) {
    return rec.MaxChoices();
}

// The picture: the entry's second free text, its image when that is empty.
const std::string& multiChoicePicture(const TActorPoolRec& rec) {
    return rec.SParam(2) == "NULL" ? rec.TextsA[0] : rec.SParam(2);
}

// The name under which the pick is kept: the entry's name.
const std::string& multiChoicePickName(const TActorPoolRec& rec) {
    return rec.SubType();
}

}  // namespace

TGUIMultiChoiceWin::TGUIMultiChoiceWin() {
    Form = GUIForm(multiChoiceForm);
    DefaultChoiceImage = GUIStorageText(Form, 1);
}

void TGUIMultiChoiceWin::Open(int32_t actorUID, const std::string& actorName) {
    ActorUID = actorUID;
    ActorName = actorName;
    GameStates().ToState(stMultiChEvt);
    Update();
}

void TGUIMultiChoiceWin::Update() {
    ++Updates;
    Shown = true;
    TGameSim* game = GameSim();
    TFaction* faction = game ? game->PlayerFaction : nullptr;
    if (!faction) return;
    faction->UpdateOverallBalance();
    const TActorPoolRec rec = faction->GetActorPoolRec(ActorUID, ActorName);
    const int32_t count = multiChoiceCount(rec);
    if (count < 2) {
        GameStates().OutState(stMultiChEvt);
        return;
    }
    const std::string& pickName = multiChoicePickName(rec);
    const int32_t pick = faction->GetComplexActor(ActorUID, pickName, "NULL").Count();
    TOrbDataSet& slots = DataSet();
    slots.Set(MultiChoiceTitleSlot, Localize(rec.Title()));
    slots.Set(MultiChoicePictureSlot, multiChoicePicture(rec));
    if (TOrbImage* photo = GUIImage(multiChoiceName("imgPhotoEvent")))
        photo->SetHint(Localize(rec.TextsA[3]));
    if (TOrbLabel* text = GUILabel(multiChoiceName("tzMultiChoiceText")))
        text->SetCaption(Localize(rec.MsgString()));

    const std::string signature = faction->GetSignatureSmallImage();
    const bool signatureKnown = GetMediaInfo(signature, true) != nullptr;
    const std::string otherLooks =
        Settings().inoUseNewWindowsCW ? DefaultChoiceImage : std::string(multiChoiceOldLooks);
    for (int32_t i = 1; i <= MultiChoiceMaxChoices; ++i) {
        TOrbGraphicButton* button = GUIButton(multiChoiceRow("btnChoice", i), false);
        TOrbImage* back = GUIImage(multiChoiceRow("imgChoiceBg", i), false);
        if (i > count) {
            slots.Set(MultiChoiceBackSlot + i, "");
            slots.Set(MultiChoiceTextSlot + i, "");
            slots.Set(MultiChoiceButtonSlot + i, "");
            if (button) {
                button->Tag = -1;
                button->OnClick = nullptr;
                button->SetHint("");
                // An emptied slot leaves a button's looks as they were: the
                // button of an earlier entry's choice would stay in sight.
                button->ResetImages();
                button->DataSetText.clear();
            }
            if (back) back->SetHint("");
            continue;
        }
        const TMultiChoiceKeys& keys = multiChoiceKeys[static_cast<size_t>(i - 1)];
        const std::string hint = Localize(rec.TextsB[keys.Hint]);
        slots.Set(MultiChoiceBackSlot + i, multiChoiceBack);
        slots.Set(MultiChoiceTextSlot + i, Localize(rec.TextsB[keys.Text]));
        slots.Set(MultiChoiceButtonSlot + i, i == pick && signatureKnown ? signature : otherLooks);
        if (button) {
            button->Tag = i - 1;
            button->OnClick = [this](TOrbDxComponent& s) { OnClickChoice(&s); };
            button->SetHint(hint);
        }
        if (back) back->SetHint(hint);
    }
}

void TGUIMultiChoiceWin::OnClickChoice(TOrbDxComponent* sender) {
    if (!sender || sender->Tag == -1) return;
    TGameSim* game = GameSim();
    TFaction* faction = game ? game->PlayerFaction : nullptr;
    // A pick is an order for the coming turn: none while one is resolved.
    if (!faction || GUIHostBusy()) return;
    const TActorPoolRec rec = faction->GetActorPoolRec(ActorUID, ActorName);
    const int32_t count = multiChoiceCount(rec);
    if (count < 2) {
        GameStates().OutState(stMultiChEvt);
        return;
    }
    const int32_t choice = sender->Tag + 1;
    // A button of the form beyond the entry's choices has nothing to pick.
    if (choice < 1 || choice > std::min(count, MultiChoiceMaxChoices)) return;
    const std::string& pickName = multiChoicePickName(rec);
    const int32_t pick = faction->GetComplexActor(ActorUID, pickName, "NULL").Count();
    // The record holds one answer: the earlier one goes first.
    faction->ChangeComplexActorBuilt(ActorUID, MakeComplexActor(-999, pickName));
    if (choice != pick)
        faction->ChangeComplexActorBuilt(ActorUID, MakeComplexActor(choice, pickName));
    GUIPlaySound("$sndTick");
    Update();

    // The windows that show the faction's economy follow the pick.
    TOrbComponentManager* reg = OrbComponents();
    if (!reg) return;
    const TGameStatesHandler& states = GameStates();
    const auto refresh = [](std::unique_ptr<TGUIWindow>& window) {
        if (window) window->Update();
    };
    if (states.IsNationalSum()) refresh(reg->GUINationalSum);
    if (states.IsMilitaryProd()) {
        const int32_t screen = Settings().inoNewMilitaryProdScreen;
        // The ledger's page redraws from what it kept (its options among it).
        if (screen == 1) {
            if (auto* page = dynamic_cast<TGUIMilitaryProd*>(reg->GUIMilitaryProd.get()))
                page->UpdateDisplay();
            else
                refresh(reg->GUIMilitaryProd);
        }
        if (screen == 2) refresh(reg->GUIReinforceReplace);
    }
    // The ministry redraws from what it computed (its options among it).
    if (states.IsMinistryIndus()) {
        if (auto* ministry = dynamic_cast<TGUIMinistryIndustry*>(reg->GUIMinistryIndustry.get()))
            ministry->UpdateDisplay();
        else
            refresh(reg->GUIMinistryIndustry);
    }
    if (states.IsGameOptions()) refresh(reg->GUIGameOptions);
    if (states.IsPopulation()) refresh(reg->GUIPopulation);
}

bool OpenMultiChoiceWindow(int32_t actorUID, const std::string& actorName) {
    TOrbComponentManager* reg = OrbComponents();
    auto* window = reg ? dynamic_cast<TGUIMultiChoiceWin*>(reg->GUIMultiChoiceWin.get()) : nullptr;
    if (!window) return false;
    window->Open(actorUID, actorName);
    return true;
}

bool GUIActorOptionClick(TFaction& faction, int32_t actorUID, const TActorPoolRec& entry) {
    if (!GUIOptionClick(faction, actorUID, TGUIOption{entry}, false)) return false;
    GUIPlaySound("$sndTick");
    return true;
}
