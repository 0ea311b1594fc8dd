// Bringing a saved game and the player's orders into the game object.
//
// A load that fails (the text does not read, no player faction, a refused
// password, an order file that does not read) answers false, so that no
// caller goes on to end a turn with a half-read game; "LastPlayedGame"
// names only a game that loaded.
#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UOrbMessageDlg.h"
#include "foundation/UOrbZip.h"
#include "game/UGameSim.h"
#include "game/UGameSimLoad.h"
#include "game/UGameTextCheck.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"

namespace {

// The path with another extension (without the dot).
std::string withExtension(const std::string& path, const std::string& ext) {
    const size_t slash = path.find_last_of("\\/");
    const size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return path.substr(0, dot + 1) + ext;
    return path + "." + ext;
}

}  // namespace

bool ZipPasswordRefused(bool zipped, const TFaction& faction) {
    const std::string& pw = faction.GetText(ftPassword);
    if (!zipped || pw.empty() || pw == Settings().Password) return false;
    LocalMessage(ReplaceMarkers(Localize("strZipWarningMessage"), {Settings().Password}, "\xA4"));
    return true;
}

void RememberLastPlayedGame(const TGameSim& game, bool tagged) {
    std::string value = game.GameFile;
    if (tagged && game.PlayerFaction) value = game.PlayerFaction->GetTag() + "|" + value;
    Settings().LastPlayedGame = value;
    USettings::WriteSetting("General.opt", "LastPlayedGame");
}

void TGameSim::NoteReadRefusal(const std::string& refusal) {
    if (refusal.empty()) return;
    LoadFailure = refusal.find("bytes, more than") != std::string::npos ? TLoadFailure::TooLarge
                                                                        : TLoadFailure::Damaged;
}

void TGameSim::ShowGameNotLoaded(const std::string& path) {
    const char* reason = "strGUINS_GameNotAGame";
    if (LoadFailure == TLoadFailure::TooLarge) reason = "strGUINS_GameTooLarge";
    if (LoadFailure == TLoadFailure::Damaged) reason = "strGUINS_GameDamaged";
    SetStatusMessage(ReplaceMarkers(Localize("strGUINS_GameNotLoaded"),
                                    {ExtractFileName(path), Localize(reason)}, "\xA4"),
                     6000);
}

bool TGameSim::OnLoadGame_FilePicked(const std::string& path) {
    PushCursor("curWait");
    bool loaded = false;
    int step = 0;
    LoadFailure = TLoadFailure::None;
    Guarded("TGameSim.OnLoadGame_FilePicked", step, false, [&] {
        // Read from the file's bytes: only the block being read is split
        // into lines, never the whole text.
        std::string text, refusal;
        const bool zipped = LoadTextFromArchive(path, text, &refusal);
        NoteReadRefusal(refusal);
        AddToLog({"TGameSim.OnLoadGame_FilePicked", path,
                  " :Turn file loaded, # of entries:", static_cast<int64_t>(TextLineCount(text))},
                 lsInfo, loPadFirst, MainChannel);
        step = 10;
        // A file refused unread is not handed to the reader.
        if (!refusal.empty() || !UnSerializeText(text, path)) return false;
        step = 20;
        if (PlayerFaction && ZipPasswordRefused(zipped, *PlayerFaction)) {
            Flush();
            return false;
        }
        step = 30;
        FileMode = 2;
        GameFile = withExtension(path, GlobVar().TurnExt);
        if (!PlayerFaction) {
            LoadFailure = TLoadFailure::NotAGame;
            AddToLog({"TGameSim.OnLoadGame_FilePicked", "No player faction in", path}, lsError,
                     loPadFirst, MainChannel);
            return false;
        }
        step = 40;
        // With "sysNFS" the player picks a faction next.
        if (Settings().sysNFS) {
            loaded = true;
            return true;
        }
        PlayerFaction->SetAILevel(0);
        const std::string orders = withExtension(GameFile, "ord");
        if (plat::regularFileExists(orders)) LoadOrderFile(orders);
        step = 50;
        loaded = true;
        return true;
    });
    if (loaded)
        RememberLastPlayedGame(*this, false);
    else if (!IsBackgroundHosting() && LoadFailure != TLoadFailure::None)
        ShowGameNotLoaded(path);
    PopCursor(false);
    return loaded;
}

namespace {

// Whether the nested blocks of an order file do not read as a faction
// block's: a "{Group}" line that is not at the faction's indentation (none
// or tabs, which the block reader does not see), or no group at all while
// the faction has some (junk in place of the blocks). Read as it is, such
// a file would list none of the faction's groups and the merge would
// remove them all.
bool orderBlocksDamaged(const plat::TStringList& text, const TFaction& faction) {
    int32_t tagged = 0, indented = 0;
    for (const std::string& line : text.Lines()) {
        if (plat::trim(line) != "{Group}") continue;
        ++tagged;
        if (plat::trimRight(line) == "  {Group}") ++indented;
    }
    return tagged != indented || (indented == 0 && faction.GroupCount() > 0);
}

}  // namespace

bool TGameSim::ReadOrderText(const std::string& path, const TFaction& faction,
                             plat::TStringList& text, std::string& reason) {
    if (keptOrderVerdict_ && keptOrderVerdict_->Path == plat::resolvePath(path)) {
        // It serves once: the file is the host's to read from then on.
        const std::unique_ptr<TOrderVerdict> kept = std::move(keptOrderVerdict_);
        int64_t size = -1, time = -1;
        plat::fileSizeAndTime(path, size, time);
        if (kept->Size == size && kept->TimeNs == time && kept->Turn == Turn &&
            kept->FactionUID == faction.GetUID() && kept->Password == faction.GetText(ftPassword) &&
            kept->HadGroups == (faction.GroupCount() > 0)) {
            text = std::move(kept->Text);
            reason = kept->Reason;
            return kept->Accepted;
        }
    }
    return judgeOrderText(path, faction, text, reason);
}

bool TGameSim::judgeOrderText(const std::string& path, const TFaction& faction,
                              plat::TStringList& text, std::string& reason) {
    text.Clear();
    std::string data;
    bool zipped = false;
    if (!ReadPlayerFile(path, data, zipped, reason)) return false;
    text.SetText(data);
    const auto refuse = [&](const std::string& why) {
        reason = why;
        text.Clear();
        return false;
    };
    // Line 16 is the turn of the faction block: an empty, binary or short
    // file has none.
    if (text.Count() <= 16 || StrToIntSafe(plat::trim(text[16]), true, INT32_MIN) != Turn)
        return refuse("not an order file of this turn");
    if (TFaction::PeekUID(text) != faction.GetUID())
        return refuse("the order file of another faction");
    // Damage of any kind leaves the faction's own state as its orders.
    if (const TTextDamage damage = CheckGameText(data, false); damage.Damaged())
        return refuse("the file is damaged: " + damage.Describe());
    data.clear();
    data.shrink_to_fit();
    // The game's password of the faction, never the one the file carries.
    const std::string& password = faction.GetText(ftPassword);
    if (!password.empty() && TFaction::PeekText(text, ftPassword) != password)
        return refuse("the faction's password does not match");
    if (orderBlocksDamaged(text, faction)) return refuse("its blocks do not read as the faction's");
    // The whole block is read once into a scratch faction.
    const TUIDCounters uids = UIDCounters();
    TFactions scratchList(this);
    TFaction* scratch = scratchList.Add(TFaction::CreateForLoad(&scratchList, -1));
    plat::TStringList copy;
    copy.Assign(text);
    const bool ok = scratch && scratch->UnSerialize(copy) &&
                    !(faction.GroupCount() > 0 && scratch->GroupCount() == 0);
    UIDCounters() = uids;
    if (!ok) return refuse("the faction's block does not read");
    return true;
}

bool TGameSim::LoadOrderFile(const std::string& path) {
    OrderFileRefused = false;
    RefusedOrderFile.clear();
    if (!PlayerFaction) return false;
    plat::TStringList text;
    std::string reason;
    auto refuse = [&](const std::string& why) {
        AddToLog({"TGameSim.LoadOrderFile",
                  "The order file is refused; the turn file's orders stand:", path, why},
                 lsError, loPadFirst, MainChannel);
        OrderFileRefused = true;
        RefusedOrderFile = plat::resolvePath(path);
        return false;
    };
    // The file's identity is taken before it is read: a file changed after
    // the look is judged again by the host.
    auto verdict = std::make_unique<TOrderVerdict>();
    verdict->Path = plat::resolvePath(path);
    plat::fileSizeAndTime(path, verdict->Size, verdict->TimeNs);
    const bool accepted = judgeOrderText(path, *PlayerFaction, text, reason);
    if (IsBackgroundHosting()) {
        // The host judges the same file next, against the host file's game.
        verdict->Accepted = accepted;
        verdict->Turn = Turn;
        verdict->FactionUID = PlayerFaction->GetUID();
        verdict->Password = PlayerFaction->GetText(ftPassword);
        verdict->HadGroups = PlayerFaction->GroupCount() > 0;
        verdict->Reason = reason;
        verdict->Text.Assign(text);
        keptOrderVerdict_ = std::move(verdict);
    }
    if (!accepted) return refuse(reason);
    if (!PlayerFaction->UnSerialize(text)) return refuse("the faction's block does not read");
    CalcRegionCommons(TRegionCmns::UpdOther);
    PlayerFaction->UpdatePFLinks();
    PlayerFaction->CalcTradeAreas();
    PlayerFaction->CalcPopConsumption();
    PlayerFaction->CalcPopBuyAllMarkets(0);
    PlayerFaction->UpdateOverallBalance();
    RebuildDecisionTexts();
    if (!IsBackgroundHosting()) CalcVisibleRegions(false);
    return true;
}
