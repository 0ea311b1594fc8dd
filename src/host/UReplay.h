// The replay recorder: for every faction a person plays, what it saw of the
// map before the first day and on each day of the turn (regions, the groups
// it could see, the battles it fought), saved at the end of the turn as a
// binary file "Replay_<file ID>.rpl" in the game folder.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "factionmods/UBattleSummary.h"

class TWeather;
class TFaction;
class TGameSim;
class TStructures;
class THost;

struct TReplayInfos {
    int32_t Version = 2;
    bool Valid = false;  // not saved: the reader found version 2
    double Created = 0;  // days since 30 December 1899, time as fraction
    int32_t Turn = 0;
    std::string Scenario;
    int32_t Faction = -1;
    int32_t ViewX = 0, ViewY = 0;
    std::array<int32_t, 10> Spare{};
    std::array<std::string, 10> SpareTexts;
};

struct TRpRegion {
    TRpRegion();
    ~TRpRegion();
    TRpRegion(TRpRegion&&) noexcept;
    TRpRegion& operator=(TRpRegion&&) noexcept;
    int32_t Region = -1;
    int32_t Owner = -1;
    int32_t Weather = 0;
    std::string Name;
    bool VP = false, Objective = false, Capital = false;
    // The region's structures as their "{StrucList}" block, and as read
    // back into a list.
    std::string StructuresText;
    std::unique_ptr<TStructures> Structures;
    bool Hidden = false;  // not saved
    // Explored, development, city style, sprite facing, war-supply
    // production, supply stock, ammunition stock, consumer-goods
    // production, two spares.
    std::array<int32_t, 10> Values{};
    std::array<std::string, 10> SpareTexts;
    bool IsExplored() const { return Values[0] == 1; }
    void SetExplored(bool on) { Values[0] = on ? 1 : 0; }
};

struct TRpGroup {
    int32_t UID = -1;
    std::string Name;
    int32_t X = 0, Y = 0;
    int32_t Region = -1;
    std::string Portrait;
    int32_t PileCount = 0;
    int32_t Kind = 0;
    int32_t Faction = -1;
    bool InStructure = false;
    // Power, hits, cohesion, supply, command penalty, leader rank,
    // entrenchment, range, sub-type 4 units, stack kind.
    std::array<int32_t, 10> Values{};
    std::array<std::string, 10> Texts;
    int32_t SortKey() const;
};

class TReplay;

class TReplayItem {
public:
    explicit TReplayItem(TReplay* replay) : Replay(replay) {}
    TReplay* Replay;
    int32_t Day = -1;
    std::array<int32_t, 10> Spare{};
    std::array<std::string, 10> SpareTexts;
    std::vector<TRpRegion> Regions;
    std::vector<TRpGroup> Groups;
    // The battles of the day, as saved battle-summary texts.
    std::vector<std::string> Battles;
    // A loaded replay's battles read into summaries (one per text, in
    // order); the texts stay what the file is written from.
    std::vector<std::unique_ptr<TBattleSummary>> Summaries;

    // Fills the item with the faction's view of the map on the day. The
    // regions' battle records are read, not emptied: the host empties them
    // once the day's last recorder took its shot.
    void TakeShot(int32_t day, TFaction& faction);

    std::vector<int32_t> GetGroupUIDsInRegion(int32_t region) const;
    const TRpGroup* GetByUID(int32_t uid) const;
    const TRpGroup* GetMostEntrenched(int32_t region, bool skipInside) const;
    const TRpGroup* GetLongestRange(int32_t region, bool skipInside) const;
    // The day's first battle summary of the region; none without one.
    const TBattleSummary* GetByRegion(int32_t region) const;

    // The viewer's look-ups, built by IndexGroups from the groups and the
    // summaries (the reader and the recorder index every item they fill;
    // whoever changes them afterwards indexes again): each group UID's last
    // record, the UIDs recorded in each region in record order, and the
    // first summary of each region.
    void IndexGroups();
    bool Indexed() const {
        return indexedGroups_ == Groups.size() && indexedBattles_ == Summaries.size();
    }
    const TRpGroup* FindGroup(int32_t uid) const;
    // Empty for a region without recorded groups.
    const std::vector<int32_t>& RegionGroupUIDs(int32_t region) const;

private:
    std::unordered_map<int32_t, size_t> byUID_;
    std::unordered_map<int32_t, std::vector<int32_t>> byRegion_;
    std::unordered_map<int32_t, size_t> battleByRegion_;
    size_t indexedGroups_ = static_cast<size_t>(-1), indexedBattles_ = static_cast<size_t>(-1);
};

class TReplay {
public:
    explicit TReplay(TWeather* weather) : Weather(weather), BaseItem(this) {}

    int32_t CurrentItem = -1;
    TWeather* Weather;
    TReplayInfos Infos;
    TReplayItem BaseItem;
    // The daily items. Those of a file read are made from its bytes when
    // first asked for: use Get, which reads them (an entry may be empty
    // until then).
    mutable std::vector<std::unique_ptr<TReplayItem>> Items;
    // The faction recorded and the file ID its replay is saved under (not
    // saved): a faction that leaves the game during the turn still gets
    // the days it was recorded.
    int32_t FactionUID = -1;
    std::string FileID;

    void Clear() {
        Items.clear();
        CurrentItem = -1;
        bytes_.clear();
        dayStarts_.clear();
    }
    TReplayItem* Get(int32_t index) const;
    int32_t Count() const { return static_cast<int32_t>(Items.size()); }

    // Writes the file through a temporary sibling; false (logged) when it
    // could not be written, the old file then unchanged.
    bool Save(const std::string& fileName) const;
    bool Load(const std::string& fileName);
    bool LoadInfos(const std::string& fileName);

    // The bytes of the file, and reading them back (no file involved).
    std::string ToBytes() const;
    // A file is checked whole here (every count and length within it);
    // its days are kept as bytes and each is read into its item when Get
    // first asks for it, so that opening a replay reads what it shows.
    bool FromBytes(std::string bytes, bool infosOnly, const std::string& fileName);

private:
    // The bytes of the file read and where each day begins in them; only
    // FromBytes and Clear write them.
    std::string bytes_;
    std::vector<size_t> dayStarts_;
};

// Where the replay opens: the view its header recorded, else the centre of
// the replay faction's capital in the initial snapshot, else of the first
// region it owned there; false when none is known (a header of 0,0 is a
// view never recorded: hosting in the background has no window's view).
bool ReplayStartView(const TReplay& replay, int32_t& x, int32_t& y);
// The centre of the faction's capital in the snapshot (else of its first
// region); false when the snapshot gives it no region the map has.
bool ReplayFactionHome(const TReplayItem& item, int32_t faction, int32_t& x, int32_t& y);

// A replay control (index 0 to 6) on the replay shown: the last day, the
// first, one day on (at most the last + 1), pause, play, one day back (at
// least -1), play backward. The day and the play mode are the game
// object's (ReplayDay, ReplayPlay); with no replay shown nothing changes.
void OnReplayButton(TGameSim& game, const TReplay* shown, int32_t index);

// The longest text or list a replay file may announce (a damaged or hostile
// file could announce any length).
constexpr int32_t ReplayMaxLength = 16 * 1024 * 1024;

// The recorders of the turn being resolved, one per recorded faction in
// faction-list order, and the last daily item of the replay built or loaded.
struct TReplayRecorders {
    std::vector<std::unique_ptr<TReplay>> Recorders;
    int32_t LastReplayDay = 0;
};
TReplayRecorders& ReplayRecorders();

// The host's use of the recorders: created with their base shots before the
// first day, one shot per day for each, saved and freed at the end.
void StartReplayRecorders(THost& host);
// The day's shots, one for each recorder whose faction is still in the
// game; every recorder sees the day's battles (the host empties the battle
// records after the last one).
void TakeReplayShots(THost& host, int32_t day);
void SaveReplayRecorders(THost& host, const std::string& folder);
void ClearReplayRecorders();

// The replay file a faction's player gets in a game's folder (the folder
// with its separator): "Replay_", the faction's file ID and the replay
// extension. The recorder writes it; the flows and the chooser read it.
std::string ReplayFileName(const std::string& folder, const std::string& fileID);
