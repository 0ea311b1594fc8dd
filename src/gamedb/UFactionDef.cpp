/*
 * Turns faction files into definitions and answers lookups on them by UID, tag or file id. The
 * reader gathers one file into a plain value struct, filling gaps from earlier fields of the same
 * file, and Build then copies the struct into the definition and splits its packed headquarters
 * and blockade texts. The list itself sits in a slot of GameDB(), reached through FactionDefs()
 * and replaced by CreateFactionDefs(). The image getters depend on the current settings, so their
 * result can change without a reload.
 */
#include "gamedb/UFactionDef.h"

#include <algorithm>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UProfiler.h"
#include "gamedb/UGameDB.h"
#include "platform/Text.h"
#include "settings/USettings.h"

namespace {

// Returns the owning pointer by reference, so that the two functions at the end of the file can
// fill or replace the list in place.
std::unique_ptr<TFactionDefs>& factionSlot() {
    return GameDB().FactionDefs;
}

std::string foldName(const std::string& text) {
    // Accents go first because the upper-casing handles ASCII letters only: "é" becomes "e" and
    // then "E". In the other order it would end as a lower-case "e" and miss its match.
    return plat::asciiUpper(StripAccents(text));
}

}  // namespace

// ---------------------------------------------------------------------------
// TFactionDef

TFactionDef::TFactionDef() {
    UID = -1;
    Kind = fkMajor;
}

TFactionDef::TFactionDef(const TFactionDefStruc& values) : TFactionDef() {
    Build(values);
}

void TFactionDef::Build(const TFactionDefStruc& v) {
    UID = v.UID;
    Kind = v.Kind;
    Name = v.Name;
    // Copies the whole shared base in one assignment, so a field added to TFactionDefValues
    // arrives here by itself. UID, Kind, Name and Text lie outside that base and need their own
    // lines.
    static_cast<TFactionDefValues&>(*this) = v;
    Text = v.Text;

    // GHQ entries: groups of four fields, a last incomplete group included.
    // Fields are taken one separator each, as they are counted.
    GHQInfos.Clear();
    const int count = CountFields(v.GHQInfos, '|');
    if (count % 4 != 0)
        AddToLog(
            {"TFactionDef.Create", "Erroneous FactionDef GHQ definitions :", UID, Name, v.GHQInfos},
            lsError, loPadFirst, MainChannel);
    // Field positions start at 1 and each entry takes four. A text of 6 fields is logged, since 6
    // % 4 is 2, and still gives two entries, from positions 1 and 5; the second lacks its last two
    // fields and its integer falls back to 0.
    for (int pos = 1; pos <= count; pos += 4) {
        auto entry = std::make_unique<TClassGen>(3, 1, 0, 0);
        for (int k = 0; k < 3; ++k)
            entry->Strs[static_cast<size_t>(k)] = ExtractField(v.GHQInfos, pos + k, '|', false);
        entry->Ints[0] = ExtractFieldInt(v.GHQInfos, pos + 3, '|', false, 0);
        // The list takes ownership of the entry; the local pointer is empty afterwards.
        GHQInfos.Add(std::move(entry));
    }

    BlockadeCoo.FromTriples(v.BlockadeCoo, 100);
}

// Matches the first text of an entry, exactly and with case, whereas FindGHQ searches the second
// text and ignores case and accents. A name that suits one is not a key for the other.
int32_t TFactionDef::CountGHQ(const std::string& name) const {
    if (name.empty()) return GHQInfos.Count();
    int32_t n = 0;
    for (int32_t i = 0; i < GHQInfos.Count(); ++i)
        if (GHQInfos.Get(i)->Strs[0] == name) ++n;
    return n;
}

bool TFactionDef::GetGHQ(int32_t index, std::string& first, std::string& second, std::string& third,
                         int32_t& value) const {
    // The outputs are reset before the range check, so a refused index cannot leave values of an
    // earlier call in the caller's variables.
    first.clear();
    second.clear();
    third.clear();
    value = 0;
    // Every index outside the list is refused here, below -1 too.
    if (index < 0 || index >= GHQInfos.Count()) {
        AddToLog({"TFactionDef.GetGHQ", "Too Low/ Too high GHQ index for Faction (UID/Name)", UID,
                  Name, "Index:", index},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    const TClassGen* e = GHQInfos.Get(index);
    first = e->Strs[0];
    second = e->Strs[1];
    third = e->Strs[2];
    value = e->Ints[0];
    return true;
}

// The result can be handed to GetGHQ, but test for -1 first, as GetGHQ logs an error for it. When
// several entries share a name the lowest index is returned.
int32_t TFactionDef::FindGHQ(const std::string& name) const {
    const std::string wanted = foldName(name);
    for (int32_t i = 0; i < GHQInfos.Count(); ++i)
        if (foldName(GHQInfos.Get(i)->Strs[1]) == wanted) return i;
    return -1;
}

// The larger-flag setting counts only while names are computed. With DisplayTag "FRA" the result
// is then "BottomLeft_Banner_FRA", or "MiniFlag_FRA" without that setting; with computed names off
// it is the picture named in the file.
std::string TFactionDef::GetMiniFlagImage() const {
    if (!Settings().inoFactionAutocalcImgName) return MiniFlagImg;
    if (Settings().inoUseLargerMiniFlag) return GetBannerImage();
    return "MiniFlag_" + DisplayTag;
}

// Unlike the flag and banner names, this one is built from the tag whatever the settings say.
std::string TFactionDef::GetCounterImage() const {
    return "Counter_" + DisplayTag;
}

std::string TFactionDef::GetBannerImage() const {
    if (Settings().inoFactionAutocalcImgName) return "BottomLeft_Banner_" + DisplayTag;
    return InterfElt2;
}

void TFactionDef::SetArmyBullet(const std::string& image) {
    if (ArmyBullet != image) ArmyBullet = image;
}

void TFactionDef::SetFleetBullet(const std::string& image) {
    if (FleetBullet != image) FleetBullet = image;
}

// ---------------------------------------------------------------------------
// TFactionDefs

TFactionDefs::TFactionDefs(const std::string& folder) : TDefList(Rules) {
    LoadFromFile(folder);
}

void TFactionDefs::LoadFromFile(const std::string& folder) {
    Clear();
    // CommonFaction points at a record of this list, so it must be dropped together with the old
    // records, or it would outlive them when the new load finds no common faction.
    CommonFaction = nullptr;
    ScanFolder(folder, [this](TFactionDef& def, const TDefFile& f) { return readFaction(def, f); });
    LogSummary();
    SortByUID();
    // The faction list's message names no index.
    const bool numbered = CheckNumbering([](int32_t, const TUIDObject&) {
        AddToLog({Rules.LoadTag, DiscrepancyText}, lsCritical, loPadFirst, MainChannel);
        return false;
    });
    // A numbering fault keeps the loaded definitions in the list but leaves CommonFaction null. It
    // is also null when no definition has the tag "CMN", so users of it must allow for that.
    if (!numbered) return;
    CommonFaction = GetFactionByTag("CMN");
}

bool TFactionDefs::readFaction(TFactionDef& def, const TDefFile& f) const {
    // A fresh record for every file: no name of the previous file carries
    // over (the leader force names default to this file's own values).
    TFactionDefStruc r;
    // The UID is already in the definition when the reader is called. Build overwrites it from the
    // struct, so without this copy every faction would go back to -1.
    r.UID = def.UID;

    auto required = [&f](const char* key, const char* message) {
        int32_t value = NoValue;
        if (!StrToIntChecked(f.Text(key), value, NoValue)) {
            AddToLog({Rules.LoadTag, message, f.Path()}, lsError, loPadFirst, MainChannel);
            // Falls back to 0 rather than the no-value marker. For Kind that means fkMajor, which
            // in turn makes IsMajor default to true.
            return 0;
        }
        return value;
    };
    r.Kind = required("Kind", "FactionDef kind is not a numeric in file");
    r.GroupNumbering = required("GroupNumbering", "Group numbering is not a numeric in file");
    r.UnitNumbering = required("UnitNumbering", "Unit numbering is not a numeric in file");

    const std::string nothing = NothingBitmapName;
    r.Name = f.Text("Name");
    r.ShortName = f.Text("ShortName");
    r.AdjectiveF = f.Text("AdjectiveF");
    r.AdjectiveM = f.Text("AdjectiveM");
    r.Text = f.Text("Text");
    r.PopName = f.Text("PopName");
    r.BackgroundBmp = f.Text("BackgroundBmp", nothing);
    r.MiniFlagImg = f.Text("MiniFlagImg", nothing);
    r.CSFlagImg = f.Text("CSFlagImg", nothing);
    // A picture index: a value that is no number is logged and gives 0.
    if (f.Has("CSFlagNb") && !StrToIntChecked(f.Text("CSFlagNb"), r.CSFlagNb, NoValue)) {
        f.LogBadValue("CSFlagNb");
        r.CSFlagNb = 0;
    }
    r.FactionPickFlag = f.Text("FactionPickFlag");
    r.FactionPickFlagHL = f.Text("FactionPickFlagHL", r.FactionPickFlag);
    r.RightFlagImg = f.Text("RightFlagImg", nothing);
    r.LeftFlagImg = f.Text("LeftFlagImg", nothing);
    r.ForceName = f.Text("ForceName");
    // Order matters from here on, because a name serves as the default of later ones. With only
    // ForceName "Army" given, DetachName becomes "Army" and Leader1ColoForce then takes it from
    // DetachName; read before it, Leader1ColoForce would default to an empty text.
    r.DetachName = f.Text("DetachName", r.ForceName);
    r.LeaderForce = f.Text("LeaderForce");
    r.HQStackName = f.Text("HQStackName", r.ForceName);
    r.FleetName = f.Text("FleetName");
    r.LeaderFleetName = f.Text("LeaderFleetName", r.FleetName);
    r.Leader3Force = f.Text("Leader3Force", r.LeaderForce);
    r.Leader2Force = f.Text("Leader2Force", r.LeaderForce);
    r.Leader1Force = f.Text("Leader1Force", r.LeaderForce);
    r.Leader3ColoForce = f.Text("Leader3ColoForce", r.ForceName);
    r.Leader2ColoForce = f.Text("Leader2ColoForce", r.ForceName);
    r.Leader1ColoForce = f.Text("Leader1ColoForce", r.DetachName);
    r.ColoName = f.Text("ColoName", r.ForceName);
    r.InspectorBmp = f.Text("InspectorBmp", nothing);
    r.ArmyBullet = f.Text("ArmyBullet", nothing);
    r.FleetBullet = f.Text("FleetBullet", nothing);
    r.LedgerImage = f.Text("LedgerImage", nothing);
    r.LedgerSigImg = f.Text("LedgerSigImg", nothing);
    r.LedgerSigImgSmall = f.Text("LedgerSigImgSmall", nothing);
    r.LedgerFinancialsImg = f.Text("LedgerFinancialsImg", nothing);
    r.LedgerDraftsImg = f.Text("LedgerDraftsImg", nothing);
    r.LedgerPoliticsImg = f.Text("LedgerPoliticsImg", nothing);
    r.EventBackImg = f.Text("EventBackImg", nothing);
    r.LargeCombiName = f.Text("LargeCombiName");
    r.MedCombiName = f.Text("MedCombiName");
    r.SmallCombiName = f.Text("SmallCombiName");
    r.LeaderRank1 = f.Text("LeaderRank1");
    r.LeaderRank2 = f.Text("LeaderRank2");
    r.LeaderRank3 = f.Text("LeaderRank3");
    r.FactionTag = f.Text("FactionTag");
    r.FactionFileID = f.Text("FactionFileID");
    if (r.FactionFileID.empty()) r.FactionFileID = r.FactionTag;
    r.NativeTag = f.Text("NativeTag");
    r.CoopTag = f.Text("CoopTag");
    if (r.CoopTag.empty()) r.CoopTag = r.FactionTag;
    r.DisplayTag = f.Text("DisplayTag");
    if (r.DisplayTag.empty()) r.DisplayTag = r.FactionTag;

    r.Color = f.Color("Color", "0");
    r.SecondaryColor = f.Color("Secondary Color", "0");
    r.MinimapColor = f.Color("MinimapColor", "0");
    r.CounterColor = f.Color("CounterColor", "255|255|255|255");
    r.CounterWkColor = f.Color("CounterWkColor", "0|0|0|255");
    // The common tooltip colour of the settings overrides the file's own key. Otherwise the key
    // defaults to the faction colour, which therefore has to be read earlier.
    if (Settings().inoCommonTTColor)
        r.TooltipColor = Settings().colToolTip;
    else
        r.TooltipColor = f.Color("TooltipColor", ColorToText(r.Color));
    r.ShadowCounterColor = f.Flag("ShadowCounterColor", "1");
    r.Cursor = f.Text("Cursor", "cursor_32.png");

    r.GHQInfos = f.Text("GHQInfos");
    // Done before Build splits the text, so the stored entries and what GetGHQ returns have no
    // accents either. FindGHQ is unaffected, since it strips both sides itself.
    if (Settings().Language == 4 || Settings().Language == 6) r.GHQInfos = StripAccents(r.GHQInfos);
    r.HQStackBadge = f.Text("HQStackBadge");
    r.HQStackBadNb = StrToIntSafe(f.Text("HQStackBadNb"), true, 0);
    r.LdrNameInHQ = f.Flag("LdrNameInHQ");
    r.BlockadeCoo = f.Text("BlockadeCoo");

    r.RecoverRate = f.Int("RecoverRate", 100);
    r.MaxCapitalNb = f.Int("MaxCapitalNb", 1);
    r.ForeignEntryKind = f.Int("ForeignEntryKind", 0);
    r.NationResilience = f.Int("NationResilience", 1);
    // The three floors shape the defaults only. A NationResilience of 5 gives 5, 6 and 9 when the
    // AI keys are absent, and 12 gives 12 for each of them.
    r.NationResilienceAIN = f.Int("NationResilienceAIN", std::max(r.NationResilience, 3));
    r.NationResilienceAIH = f.Int("NationResilienceAIH", std::max(r.NationResilience, 6));
    r.NationResilienceAIVH = f.Int("NationResilienceAIVH", std::max(r.NationResilience, 9));
    // The second spelling of the key is consulted when the first is missing or holds no number; 0
    // is the last resort.
    if (!StrToIntChecked(f.Text("WarWeariness"), r.WarWeariness, NoValue))
        r.WarWeariness = f.Int("WarWearyness", 0);
    r.CapitalSymbol = f.Text("CapitalSymbol");
    if (r.CapitalSymbol.empty()) r.CapitalSymbol = "Star1.png";
    // Kind only supplies the default, so a file may set IsMajor differently from its kind.
    r.IsMajor = f.Flag("IsMajor", r.Kind == fkMajor ? "1" : "0");
    r.AreaUIFilter = f.Int("AreaUIFilter", 0);
    r.Anthem = f.Text("Anthem");
    r.InterfElt1 = f.Text("InterfElt1");
    r.InterfElt2 = f.Text("InterfElt2");
    r.InterfElt3 = f.Text("InterfElt3");
    r.StateEthnic = f.Int("StateEthnic", -1);
    r.IsVassal = f.Flag("IsVassal", "0");
    r.OnlySatellite = f.Text("OnlySatellite");

    def.Build(r);
    return true;
}

// Compares UIDs instead of using the UID as an index, so it also works on a list whose numbering
// check failed.
TFactionDef* TFactionDefs::GetFactionByUID(int32_t uid, bool report) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (At(i)->UID == uid) return At(i);
    if (report)
        AddToLog({"TFactionDefs.GetFactionByUID", "The faction of UID", uid, "was not found"},
                 lsCritical, loPadFirst, MainChannel);
    return nullptr;
}

TFactionDef* TFactionDefs::GetFactionByTag(const std::string& tag) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (At(i)->FactionTag == tag) return At(i);
    return nullptr;
}

// Where definitions share a file id the last one wins. If "USA" is followed by "US2" with file id
// "USA", the search for "USA" returns "US2", or "USA" itself when ownOnly is set.
TFactionDef* TFactionDefs::GetFactionByFileID(const std::string& fileID, bool ownOnly) const {
    for (int32_t i = Count() - 1; i >= 0; --i) {
        TFactionDef* d = At(i);
        if (d->FactionFileID != fileID) continue;
        if (ownOnly && d->FactionFileID != d->FactionTag) continue;
        return d;
    }
    return nullptr;
}

// Creates an empty list on first use, so callers need no null check. Do not keep the reference
// across CreateFactionDefs, which destroys the list it refers to.
TFactionDefs& FactionDefs() {
    auto& slot = factionSlot();
    if (!slot) slot = std::make_unique<TFactionDefs>();
    return *slot;
}

TFactionDefs& CreateFactionDefs(const std::string& folder) {
    auto& slot = factionSlot();
    // The old list is destroyed before the new one loads. While the constructor runs the slot is
    // empty, so a call to FactionDefs() from the loading code would get a separate empty list that
    // is then replaced.
    slot.reset();
    slot = std::make_unique<TFactionDefs>(folder);
    return *slot;
}
