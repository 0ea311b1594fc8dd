// The options window of the older interface: a click on a row advances the
// row's option to its next value, applies it to the running program where
// that is needed, and writes that one key back into its option file.
#include <cstdint>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "factions/UFaction.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"

namespace {

// How a row's value moves on a click.
enum class TStep : uint8_t {
    Toggle,    // a flag turned over
    Cycle,     // the next of Lo..Hi, after Hi (or outside) Lo
    Language,  // the next language, the third being "ThirdLanguage"
    MemUsage,  // 10, 25, 50, 75, and any other value back to 10
};

struct TOptionRow {
    const char* Key;
    TStep Step;
    int32_t Lo = 0, Hi = 0;
};

constexpr TOptionRow toggle(const char* key) {
    return {key, TStep::Toggle};
}
constexpr TOptionRow cycle(const char* key, int32_t lo, int32_t hi) {
    return {key, TStep::Cycle, lo, hi};
}

// Tab 1, in TGameSim::TRuleOption order.
constexpr TOptionRow ruleRows[TGameSim::RuleOptionCount] = {
    toggle("FoWActivated"),           cycle("ActivationLevel", 0, 2),
    cycle("DelayedCommit", 0, 3),     cycle("RandomGenerals", 0, 3),
    cycle("ForeignEntry", 0, 3),      cycle("OMBHandling", 0, 3),
    cycle("HardAttrition", 0, 2),     cycle("rulUIExtForcePool", 0, 3),
    cycle("rulUIExtStrucPool", 0, 3), cycle("rulUIExtSOI", 0, 1),
    cycle("rulUIExtClaims", 0, 1),
};

constexpr TOptionRow aiRows[] = {
    toggle("AIActivated"),        cycle("AIDetectBonus", 0, 4), cycle("AIDiffLevel", 1, 4),
    cycle("AIAgressivity", 0, 2), toggle("AIFullLib"),          toggle("AIExtendTime"),
    cycle("AIActiveLevel", 0, 3),
};

constexpr TOptionRow displayRows[] = {
    toggle("FullDebug"),           toggle("NoWinterBitmaps"), toggle("CPUSleepMode"),
    {"MemUsage", TStep::MemUsage}, toggle("TexAtStart"),      cycle("TextureLevel", 0, 3),
    toggle("fntUse120DPI"),        toggle("RegionsBorders"),
};

// Tab 0's rows as the window numbers them: the language row only when a
// language can be chosen, "Use3D" only where 3D can be used.
std::vector<TOptionRow> generalRows(const TSettings& s) {
    std::vector<TOptionRow> rows = {cycle("MusicDelay", 0, 3), toggle("LoadSounds")};
    if (TGameSim::OptionsLanguageRow(s)) rows.push_back({"Language", TStep::Language});
    rows.insert(rows.end(),
                {toggle("RegroupArmies"), toggle("PauseAfterBattle"), cycle("ToolTipDelay", 0, 3),
                 cycle("HostScaleDelay", 0, 3), cycle("FocusDelay", 0, 3)});
    if (s.inoCanUse3DStuff) rows.push_back(toggle("Use3D"));
    rows.insert(rows.end(), {toggle("UseZip"), toggle("inoReplay")});
    return rows;
}

int32_t nextValue(const TOptionRow& row, int32_t value, const TSettings& s) {
    switch (row.Step) {
        case TStep::Toggle:
            return value ? 0 : 1;
        case TStep::Cycle:
            return value < row.Lo || value >= row.Hi ? row.Lo : value + 1;
        case TStep::Language:
            if (value + 1 > 2 || value + 1 < 0) return 0;
            return value + 1 == 2 ? s.ThirdLanguage : value + 1;
        case TStep::MemUsage:
            switch (value) {
                case 10:
                    return 25;
                case 25:
                    return 50;
                case 50:
                    return 75;
                default:
                    return 10;
            }
    }
    return value;
}

// The row's value moved in the settings store; false for a key the store
// does not hold as a flag or an integer.
bool advance(const TOptionRow& row, TSettings& s, int32_t& value) {
    const TSettingKey* key = FindSettingKey(row.Key);
    if (!key) return false;
    if (const auto* flag = std::get_if<bool TSettings::*>(&key->Field)) {
        value = nextValue(row, s.**flag ? 1 : 0, s);
        s.** flag = value != 0;
        return true;
    }
    if (const auto* number = std::get_if<int32_t TSettings::*>(&key->Field)) {
        value = nextValue(row, s.**number, s);
        s.** number = value;
        return true;
    }
    return false;
}

}  // namespace

bool TGameSim::HasThirdLanguage(const TSettings& s) {
    return s.ThirdLanguage >= 0;
}

bool TGameSim::OptionsLanguageRow(const TSettings& s) {
    return s.Language != 4 && HasThirdLanguage(s);
}

void TGameSim::OnOptionClick(int32_t uid) {
    const int32_t row = IndexOfOptionRowUID(uid);
    if (row < 0) return;
    FrontService().PlaySound("$sndTick");
    TSettings& s = Settings();
    const TOptionRow* option = nullptr;
    std::vector<TOptionRow> general;
    switch (OptionsTab) {
        case 0:
            general = generalRows(s);
            if (row < static_cast<int32_t>(general.size())) option = &general[size_t(row)];
            break;
        case 1:
            for (int32_t i = 0; i < RuleOptionCount && !option; ++i)
                if (RuleOptionRows[size_t(i)] == row) option = &ruleRows[i];
            break;
        case 2:
            if (row < static_cast<int32_t>(std::size(aiRows))) option = &aiRows[row];
            break;
        case 3:
            if (row < static_cast<int32_t>(std::size(displayRows))) option = &displayRows[row];
            break;
        default:
            break;
    }
    int32_t value = 0;
    if (!option || !advance(*option, s, value)) return;
    const std::string key = option->Key;

    if (key == "MusicDelay") {
        s.MusicEnabled = value >= 1;
        if (!s.MusicEnabled) StopMediaMusics();
        // Only switching the music on starts a track; the other delays
        // leave the one playing.
        if (value == 1) {
            const std::string tag = PlayerFaction && s.inoFactionMusics == 1
                                        ? PlayerFaction->GetDisplayTag()
                                        : std::string();
            const int32_t track = PickMediaMusic(tag);
            if (track >= 0) {
                PlayMediaMusic(track, s.inoMusicVolume);
                if (s.inoShowMusicNameWhenPlayed)
                    SetStatusMessage(ReplaceMarkers(Localize("strNowPlayingMusic"),
                                                    {MediaMusicName(track)}, "\xA4"),
                                     0);
            }
        }
    } else if (key == "RegroupArmies") {
        if (value && PlayerFaction) PlayerFaction->RegroupGroupRegions();
    } else if (key == "PauseAfterBattle") {
        AutoPopUpIndex = value ? 0 : -1;
    } else if (key == "FullDebug") {
        // The error policy of the start-up, at once.
        TLogService& log = LogService();
        log.FullDebugLevel = value ? 1 : 3;
        log.CriticalEndsProgram = !value;
    } else if (key == "RegionsBorders") {
        VisibleRegionsChanged = true;
        GameRunning = false;
    }
    USettings::WriteSetting(key == "fntUse120DPI" ? "Display.opt" : "General.opt", key);
}
