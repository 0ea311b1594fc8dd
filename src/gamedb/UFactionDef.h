// Faction definitions: the static description of each faction of the
// module: kind and tags, names and adjectives, the names given to its
// forces, leaders and colonial forces, its flags, banners, ledger and event
// pictures, colours, general-headquarters entries and a few rule numbers.
//
// The one faction definition list of the process is created at start-up
// (and by background hosting) and lives until the program ends:
// FactionDefs(). The factions of a game are made from it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/UGeometry.h"
#include "foundation/UGlobClasses.h"
#include "gamedb/UDefList.h"

// Faction kinds.
enum TFactionKind : int32_t {
    fkMajor = 0,
    fkMinor = 1,
    fkUnorganized = 2,
    fkTribal = 3,
};

inline constexpr const char* NothingBitmapName = "NothingBitmap.bmp";

// The values a faction file gives and the definition takes over as they
// stand.
struct TFactionDefValues {
    std::string ArmyBullet = NothingBitmapName;
    std::string FleetBullet = NothingBitmapName;
    std::string MiniFlagImg = NothingBitmapName;
    int32_t GroupNumbering = 0;
    int32_t UnitNumbering = 0;
    std::string ShortName, FactionTag, FactionFileID, NativeTag, DisplayTag, CoopTag, AdjectiveF,
        AdjectiveM, PopName;
    std::string BackgroundBmp = NothingBitmapName;
    std::string CSFlagImg = NothingBitmapName;
    int32_t CSFlagNb = 0;
    std::string FactionPickFlag, FactionPickFlagHL;
    std::string LeftFlagImg = NothingBitmapName, RightFlagImg = NothingBitmapName,
                LedgerImage = NothingBitmapName, LedgerSigImg = NothingBitmapName,
                LedgerSigImgSmall = NothingBitmapName, LedgerFinancialsImg = NothingBitmapName,
                LedgerDraftsImg = NothingBitmapName, EventBackImg = NothingBitmapName,
                LedgerPoliticsImg = NothingBitmapName, InspectorBmp = NothingBitmapName;
    std::string HQStackName, ForceName, DetachName, LeaderForce, FleetName, LeaderFleetName,
        Leader3Force, Leader2Force, Leader1Force, Leader3ColoForce, Leader2ColoForce,
        Leader1ColoForce, ColoName, SmallCombiName, MedCombiName, LargeCombiName, LeaderRank1,
        LeaderRank2, LeaderRank3;
    uint32_t Color = 0;
    uint32_t SecondaryColor = 0;  // key "Secondary Color"
    uint32_t MinimapColor = 0;
    uint32_t CounterColor = 0xFFFFFFFFu;
    uint32_t CounterWkColor = 0xFF000000u;
    uint32_t TooltipColor = 0;
    bool ShadowCounterColor = true;
    std::string Cursor = "cursor_32.png";
    std::string HQStackBadge;
    int32_t HQStackBadNb = 0;
    bool LdrNameInHQ = false;
    int32_t MaxCapitalNb = 1;
    int32_t ForeignEntryKind = 0;
    int32_t NationResilience = 1;
    int32_t NationResilienceAIN = 3;
    int32_t NationResilienceAIH = 6;
    int32_t NationResilienceAIVH = 9;
    int32_t WarWeariness = 0;
    std::string CapitalSymbol = "Star1.png";
    std::string Anthem;
    bool IsMajor = true;
    int32_t AreaUIFilter = 0;
    std::string InterfElt1, InterfElt2, InterfElt3;
    int32_t RecoverRate = 100;
    int32_t StateEthnic = -1;
    bool IsVassal = false;
    std::string OnlySatellite;
};

// What the loader gathers from one faction file.
struct TFactionDefStruc : TFactionDefValues {
    int32_t UID = -1;
    int32_t Kind = 0;
    std::string Name;
    std::string Text;
    std::string GHQInfos;     // raw text, groups of four fields
    std::string BlockadeCoo;  // raw text, triples x|y|z
};

class TFactionDef : public TUIDObject, public TFactionDefValues {
public:
    TFactionDef();
    explicit TFactionDef(const TFactionDefStruc& values);
    // Takes over one file's values and builds the GHQ entries and the
    // blockade coordinates (an erroneous GHQ text is logged and still used).
    void Build(const TFactionDefStruc& values);

    // General-headquarters entries: three texts (the second is the name)
    // and one integer each.
    TListGen GHQInfos;
    TListCoo BlockadeCoo;
    // The description (the inherited Text stays empty).
    std::string Text;

    // With an empty name every entry; else those whose first text is it.
    int32_t CountGHQ(const std::string& name) const;
    // The texts and the integer of an entry; empty texts and 0, logged,
    // for an index outside the list. True for an entry found.
    bool GetGHQ(int32_t index, std::string& first, std::string& second, std::string& third,
                int32_t& value) const;
    // The first entry whose name matches without accents and case; -1.
    int32_t FindGHQ(const std::string& name) const;
    std::string GetMiniFlagImage() const;
    std::string GetCounterImage() const;
    std::string GetBannerImage() const;
    void SetArmyBullet(const std::string& image);
    void SetFleetBullet(const std::string& image);
};

class TFactionDefs : public TDefList<TFactionDef> {
public:
    static constexpr TDefListRules Rules{
        .Extension = "fac",
        .LoadTag = "TFactionDefs.LoadFromFile",
        .BadUIDMessage = "FactionDef UID is not a numeric in file",
        .BadValueMessage = "FactionDef value is not a numeric in file",
        .Pattern = TDefPattern::Early,
        .LoadedText = " FactionDef loaded, out of ",
        .FilesText = " FactionDef files.",
        .CheckNumbering = false,  // own message, below
        .GetTag = "TFactionDefs.Get",
        .RangeMessage = "FactionDefs Index out of range (Index/MaxIndex):",
    };
    static constexpr const char* DiscrepancyText =
        "FactionDef definitions have some discrepancies, make sure that 1 - the factions UID are "
        "numbered in sequence, 2 - Start from zero";

    TFactionDefs() : TDefList(Rules) {}
    explicit TFactionDefs(const std::string& folder);

    // The definition tagged "CMN", set by a load whose numbering held.
    TFactionDef* CommonFaction = nullptr;

    void LoadFromFile(const std::string& folder);

    // The first definition with the UID; none (logged when report is set)
    // when there is none.
    TFactionDef* GetFactionByUID(int32_t uid, bool report) const;
    // The first whose tag equals the text exactly.
    TFactionDef* GetFactionByTag(const std::string& tag) const;
    // From the last definition back, the first whose file id equals the
    // text; with ownOnly only one whose file id is its own tag.
    TFactionDef* GetFactionByFileID(const std::string& fileID, bool ownOnly) const;

private:
    bool readFaction(TFactionDef& def, const TDefFile& file) const;
};

// The process-wide faction definition list: empty until CreateFactionDefs.
TFactionDefs& FactionDefs();
TFactionDefs& CreateFactionDefs(const std::string& folder);
