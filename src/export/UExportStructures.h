// The structures on the map: the "Structures" step in the look that
// "inoStructureExportStyle" chooses, the group badges on the settlements
// and harbours, the structure tooltip, and the rules every look shares
// (label font, name plate, stars, flag, selection, failure log), which the
// modular and advanced looks call as well.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class TFaction;
class TFrontEndDef;
class TGameElt;
class TGameSim;
class TRegion;
class TRegionCmn;
class TStructure;
class TStructures;
struct TExportFrame;

namespace TGameSimExport {

// Helpers every look draws with.
uint8_t StructureByte(uint32_t color, int shift);
int32_t StructureMainMapUID();
const TFrontEndDef* StructureMainMapDef();
bool StructureHostBusy();
void StructureImageSize(const std::string& name, int32_t& w, int32_t& h);
// A structure element: the structure's UID, clickable, on the map screen,
// in the region's subspace, owned by the region and the faction.
TGameElt* StructureElement(TExportFrame& frame, int32_t uid, int32_t owner, int32_t region,
                           int32_t x, int32_t y, int32_t depth, const std::string& picture,
                           int32_t heading = 225, uint32_t color = 0xFFFFFFFFu);
// A layer of the element that selects the structure when clicked.
void StructureLayerOn(TGameElt& e, const std::string& picture, int32_t x, int32_t y, int32_t uid);
// The layer (z) of the structure's definition, 1 without one.
int32_t StructureDefLayer(const TStructure* s);
bool StructureDefIs(const TStructure* s, int32_t defUID);
// The player's explored test (a region the player never explored draws no
// structure, in every look).
bool StructureExplored(const TGameSim& sim, int32_t region);
// Groups of a faction hidden by what the player sees of them: while the
// host runs the region's detection decides; foreign groups also need the
// player's detection outside it.
bool StructureBadgesHidden(const TGameSim& sim, const TFaction& owner, int32_t region,
                           bool harbour);

// The faction a region's structures are shown for: the owner, or the
// faction definition its record names for the region (a sub-faction
// pair), whose own tag, name and colours are read then.
struct TStructureDisplayFaction {
    std::string Tag, Name, FlagImg;
    int32_t FlagNb = 0;
    uint32_t Color = 0, SecondaryColor = 0, TooltipColor = 0;
};
TStructureDisplayFaction StructureDisplayFaction(TFaction& owner, int32_t regionUID);

// The flag picture of a region's settlement: the display faction's
// "CSFlagImg" with its marker filled by the smaller of "CSFlagNb" and the
// level of the record's city, else fort, else depot; empty without any.
std::string StructureFlagImage(const TStructureDisplayFaction& shown, const TRegion& record);

// Whether the player's selected stack (or the selected unit's stack)
// stands in the region of a structure of `owner`: the owner must be the
// player's faction or, with `passage`, have passage rights with it.
bool StructureSelectedHere(const TGameSim& sim, const TFaction* owner, int32_t regionUID,
                           bool passage);
// The settlement's depth: 1 while the selected stack stands inside the
// region's structure, else the definition's layer z.
int32_t StructureSettlementDepth(const TGameSim& sim, int32_t regionUID, int32_t z);

// The name plate of a region at (x, y) on the depth: nothing while the
// military lever shows overlay filter 1, nor for an empty name. The
// plate's picture is sized by the name's width in the label font (the
// zoom's, or the look's own); stars show for an objective of the player
// (or one of the owner's capitals) unless the look puts its own symbol;
// `CapitalMarks` also colours the plate for a capital (the composed
// looks). Gives the plate element (none when not drawn), the name, the
// marks it was drawn for, and whether its texts are bright (white with
// shadow: the player owns victory points there or holds it as objective).
struct TStructurePlateLook {
    bool CapitalMarks = false;
    bool Stars = true;
    std::string Font;  // empty: the zoom's label font and offset
    int32_t TextOffset = 0;
};
struct TStructurePlate {
    TGameElt* Plate = nullptr;
    std::string Name;
    int32_t Width = 0;
    bool Bright = false, Held = false, Marked = false, Capital = false;
    uint32_t Color = 0;
    std::string Font;
    int32_t TextOffset = 0;
};
TStructurePlate ExportStructurePlate(TExportFrame& frame, TRegion& record, TFaction& owner,
                                     const TStructureDisplayFaction& shown, int32_t x, int32_t y,
                                     int32_t depth, const TStructurePlateLook& look);
// A plate text: white with a black shadow when bright, else black.
void AddStructurePlateText(TGameElt& plate, const std::string& text, const TStructurePlate& p,
                           int32_t x, int32_t y);

// The owner's record of a region whose structures are drawn; none (and,
// without an owner, the unknown faction logged once) when it has none.
TRegion* StructureOwnerRecord(int32_t region, TFaction* owner);
// A failure of a look's group badges, written once.
void LogStructureBadgeFailure(const char* method, const TFaction& owner, const TRegion& record,
                              const std::string& message);

// A look's failure in a region: written once while it repeats (severity
// 2: a bad region in a saved game must not end the program every frame).
void LogStructureFailure(const std::string& label, int32_t regionUID, const std::string& message);

// The driver's row: the look of "inoStructureExportStyle".
void ExportStructuresStep(TExportFrame& frame);
// Look 0: one harbour picture and one settlement picture per region.
void ExportHarborsAndCityScapes(TExportFrame& frame);
void ExportStructureGroupBadge(TExportFrame& frame, TGameElt& element, TRegion& record,
                               TFaction& owner, bool harbour);
// Look 1: the settlement composed of "CS_" layers.
void ExportStructures(TExportFrame& frame);
void ExportGroupsInStructure_ORB2(TExportFrame& frame, TGameElt* element, TRegion& record,
                                  TFaction& owner, bool land);

// The settlement picture of look 0 for a record's fort, city and depot
// (the localised "strgx_" names).
std::string CityScapePictureName(const TRegion& record);

// What a region's structures are drawn with in looks 0 and 1, kept per
// region: the picture names, their sizes and the faction shown.
//
// The key holds every value of the model the names are built from, and is
// the names' one home of invalidation: it is read again in every frame, so
// a write to any of them, by whatever path (an order, a hosted day, a
// script, a test), is seen in the next frame and the names are built anew.
// Definitions and localised texts are fixed once a game runs; the plate's
// picture follows the name's width in every frame and is not kept here.
struct TStructureNamesKey {
    int32_t Style = -1;
    int32_t Owner = -1, Shown = -1;
    // UID, definition and level of the record's city, fort, depot, harbour,
    // main structure and settlement structure (-1 when none).
    int32_t Parts[6][3] = {};
    // Look 1: the bands of the supply and ammunition stocks, works and
    // conscripts; the entrenchment inside and the artillery's reach.
    int32_t Stocks = 0, Trench = 0;
    // Looks 2 and 3: the values their names are built from, worked out
    // from the model and the options in every frame.
    std::array<int32_t, 8> Look{};
    // Look 3: UID, definition, level, faction and faction style of every
    // structure of the region, whoever owns it.
    std::vector<int32_t> Each;
    bool operator==(const TStructureNamesKey&) const = default;
};
struct TStructureLayer {
    std::string Picture;
    int32_t UID = -1;
};
// An element of look 1: the structure it stands for, above the main
// structure's depth by DepthPlus, with its layers.
struct TStructureElement {
    std::string Picture;
    int32_t UID = -1;
    int32_t DepthPlus = 0;
    std::vector<TStructureLayer> Layers;
};
struct TStructureNames {
    TStructureNamesKey Key;
    bool Valid = false;
    TStructureDisplayFaction Shown;
    // Look 0: the settlement's and the harbour's pictures and sizes, the
    // region flag and its offset (none: empty), the plate's level text.
    std::string Settlement, Harbour;
    int32_t SettlementWidth = 0, SettlementHeight = 0;
    int32_t HarbourWidth = 0, HarbourHeight = 0;
    std::string RegionFlag;
    int32_t RegionFlagX = 0;
    std::string Level;
    // Look 1: the elements in drawing order; Receiver the one given the
    // flag and badges, ShownFor the structure its tooltip stands for.
    std::vector<TStructureElement> Elements;
    int32_t Receiver = -1, ShownFor = -1;
    std::string Flag;
    // Look 2: the harbour's picture before its harsh form (what its size is
    // measured on), and the structure the settlement stands for, drawn
    // whole by its own picture or from a city template.
    std::string HarbourMeasured;
    int32_t SettlementFor = -1;
    bool SettlementWhole = false;
    // Look 3: its names by the part they stand for, each made the first
    // time a frame needs it (the key holds what each is made from), with
    // the picture's size where it is drawn centred.
    struct TMadeName {
        std::string Name;
        int32_t Width = 0, Height = 0;
        bool Made = false, Measured = false;
    };
    // A deque: making one name may ask for a later part's name, which grows
    // the list while the first is being filled, and growing a deque at its
    // end keeps every name already in it where it is.
    std::deque<TMadeName> Made;
};
// What look 1's settlement is composed of besides its structures: the
// supply band (0 below 20, 1 from 20, 2 from 40) a fort without city and a
// town read, ammunition from 20, the works band (0 none, 1 some, 2 above
// 10), conscripts, the entrenchment inside (0 to 6), whether the longest
// range reaches "bmbRange", and a prewar fort's artillery.
struct TCityScapeValues {
    int32_t FortSupply = 0, TownSupply = 0;
    bool Ammo = false;
    int32_t Works = 0;
    bool Conscripts = false;
    int32_t Trench = 0;
    bool Reaches = false, FortArtillery = false;
};
// Look 1's elements, receiver and structure shown for, from the
// structures and the values (the live map and the replay both).
void CityScapeElements(const TStructures& structures, const TCityScapeValues& values,
                       TStructureNames& names);
using TStructureLookValues = std::array<int32_t, 8>;
// The names of the region for this frame, built again only when the key
// read from the model differs from the one they were built for.
TStructureNames& StructureNames(TRegion& record, const TRegionCmn& rc, TFaction& owner,
                                int32_t style, const TStructureLookValues& look = {});
// How many times names were built since the start (to see the cache hold).
int64_t StructureNamesBuilt();

// Look 2: the modular settlement (src/export/UExportStructuresMod.cpp).
void ExportStructures_SplMod(TExportFrame& frame);
void ExportModularRegion(TExportFrame& frame, TRegion& record, TRegionCmn& rc, TFaction& owner,
                         const TStructurePlateLook& look);
// Flags and unit bullets of the stacks inside (land) or in port (naval),
// on the settlement; `color` is the region's plate colour.
void ExportGroupsInStructure_SplMod(TExportFrame& frame, TGameElt* element, uint32_t color,
                                    TRegion& record, TFaction& owner, bool land);
// The city template's parts: the style capped by "inoCSE_MaxCSStyle" and
// the table's last style, the size class of the city's level (0 without a
// city), the fort level capped by "inoCSE_MaxFortLevel" (0 without a fort).
int32_t ModularCityStyle(int32_t cityStyle);
int32_t ModularSizeClass(const TStructure* city);
int32_t ModularFortLevel(const TStructure* fort);
std::string ModularTemplateName(int32_t style, int32_t sizeClass, int32_t fortLevel);
// The harsh-weather form of a picture: "Harsh_" before its file name (a
// folder it is named with stays in front), or the picture itself.
std::string ModularHarsh(const std::string& picture, bool harsh);
TStructureLookValues ModularLookValues(const TGameSim& sim, const TRegion& record,
                                       const TRegionCmn& rc);
// The structure look 2 draws whole by its own picture (a
// "*NoModularDisplay*" city, else such a fort without city, a depot alone,
// else such a main structure without city, fort or depot) and that picture
// with the style (and a depot's level) filled; none when the settlement is
// composed from a template.
const TStructure* ModularWholeStructure(const TStructures& structures, int32_t style,
                                        std::string& picture);
void BuildModularNames(TStructureNames& names, const TRegion& record);
// Look 3: the economic map (src/export/UExportStructuresAdv.cpp).
void ExportStructures_AdvMod(TExportFrame& frame);
void ExportAdvancedRegion(TExportFrame& frame, const TFrontEndDef& screen, TRegion& record,
                          TRegionCmn& rc, TFaction& owner);
// The flag of the stacks inside (land) or in port (naval) at the map
// screen's point for them, moved by (dx, dy).
void ExportGroupsInStructure_AdvMod(TExportFrame& frame, TGameElt* element, int32_t dy, int32_t dx,
                                    bool base, TRegion& record, TFaction& owner, bool land);
// The values of the region and its owner look 3's names are made from.
TStructureLookValues AdvancedLookValues(const TRegion& record, const TRegionCmn& rc,
                                        TFaction& owner);
// The city's size class (levels up to 6, up to 13, above), the industry
// picture's size by the region's industries, and the working layers by
// the industries at work.
int32_t AdvancedSizeClass(int32_t cityLevel);
int32_t AdvancedIndustrySize(int32_t industries);
int32_t AdvancedWorkingLayers(int32_t working);

// The pixel width of the plate picture for a name's width.
int32_t StructurePlateWidth(const TGameSim& sim, int32_t nameWidth);

// The tooltip of the structure under the mouse: its lines go to the
// tooltip; true when `structure` is the thing under the mouse (even while
// the hover delay holds the tooltip back), false (and nothing) otherwise.
bool ExportStructureTooltip(TExportFrame& frame, TFaction& owner, bool selectedHere,
                            TStructure* structure, TRegion& record);
// The tooltip's lines (no hover test).
std::vector<std::string> StructureTooltipLines(TExportFrame& frame, TFaction& owner,
                                               bool selectedHere, TStructure& structure,
                                               TRegion& record);

}  // namespace TGameSimExport
