// The screens of the module's front-end files and their manager.
//
// A screen (TFrontEndDef) is a picture-based window: a background picture
// placed on the main window, numbered places for its list items, buttons,
// extra pictures and texts, and a few parameters. Each is one "fte" file of
// the module's "FrontEnd" folder, read once at start-up; the variant of the
// window's width class ("Name@1280.fte") is read in place of the plain file
// when it is there.
//
// The manager (TFrontEnd) holds the screens, binds the thirty-nine names
// the code knows to the screens' UIDs, and every frame turns the visible
// screens into front-end elements of the display list, then adds their
// buttons and captions after the widgets have drawn.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/UGeometry.h"
#include "foundation/UGlobClasses.h"
#include "shell/UThing.h"

class TButtonDef;
class TFrontEnd;
class TRenderInfos;
namespace plat {
class TStringList;
}
class TListButtons;
class TOrbDxComponentList;
class TRegionCmn;
class TRegionDef;

// The unset coordinate of a text place.
inline constexpr int32_t UnsetVariousCoo = UnsetCoord;
// The stack window takes at most this many element places.
inline constexpr int32_t StackWinMaxCapacity = 64;

// One screen.
class TFrontEndDef {
public:
    explicit TFrontEndDef(TFrontEnd* owner = nullptr);
    ~TFrontEndDef();
    TFrontEndDef(const TFrontEndDef&) = delete;
    TFrontEndDef& operator=(const TFrontEndDef&) = delete;

    TListCoo EltCoo;  // element places ("Coo" keys)
    TListCoo BtnCoo;  // button places ("Btn" keys, z = 0)
    // One per button place: the bound button's UID, -1 while unbound.
    std::vector<int32_t> Buttons;
    TListCoo SlaveCoo;  // places of the extra pictures
    std::vector<std::string> SlaveNames;
    TListCoo VariousCoo;  // text places ("Caption" / "Various" keys)
    std::vector<int32_t> Params;
    std::vector<std::string> StrParams;
    int32_t ScrollPos = 0;
    int32_t UID = -1;
    // The file name without folder, extension and width suffix.
    std::string Name;
    // The main map screen's UID, for every screen.
    int32_t ParentUID = -1;
    std::string Bitmap;
    int32_t Z = 0;
    std::string DragDrop;
    // The view export may change it at run time; FileCapacity restores it.
    int32_t Capacity = 0;
    int32_t FileCapacity = 0;
    int32_t Opacity = 255;  // 0 .. 255
    std::string Anchor;
    // The user-interface state the screen belongs to ("st" name), or
    // "NoActionCoded".
    std::string GameState = "NoActionCoded";
    TFrontEnd* Owner = nullptr;
    int32_t MulScrollAmount = 1;
    bool CanBeMoved = false;
    int32_t X = 0, Y = 0;  // corner after anchoring
    // The item count of the list shown in the places; none after loading.
    std::function<int32_t()> Contents;
    // Shown this frame.
    bool Visible = false;
    // The list shown in the places is rebuilt every frame (a picker while
    // it is open); off after loading.
    bool Live = false;
    // Items of the screen's list; with Capacity it bounds scrolling.
    int32_t ItemCount = 0;
    // The screen that opened this one (-1 none) and the flow it was opened
    // for ("NewGame", "LoadGame", "Replay"; "NoActionCoded" none).
    int32_t CallerUID = -1;
    std::string CallerFlow = "NoActionCoded";
    // Values a flow leaves for the screen (the file picker's chosen file).
    std::unique_ptr<TClassGen> Extra;
    // The screen's minimap button (not owned), none when it has none.
    TButtonDef* MinimapButton = nullptr;

    // Element place index (0-based); none, logged, outside the list.
    const TCoo* GetCooElt(int32_t index) const;
    // X and Y of the element place; unchanged when there is none.
    void GetEltXY(int32_t index, int32_t& x, int32_t& y) const;
    // Button place index; none, logged, outside the list.
    const TCoo* GetCooBtn(int32_t index) const;
    // 0 outside the list, logged only with log.
    int32_t GetParam(int32_t index, bool log) const;
    // Empty, logged, outside the list.
    std::string GetStrParam(int32_t index) const;
    // Text place index; -1 gives the unset coordinate quietly, any other
    // index outside the list the same with a log line.
    void GetVariousCoo(int32_t index, int32_t& x, int32_t& y) const;
    // Tile size of the background picture; 0, logged, when unknown.
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    void SetScrollPos(int32_t value) { ScrollPos = value; }
    void SetCaller(int32_t callerUID, const std::string& flow);
    // Takes the buttons whose parent name is this screen's, in reading
    // order, into the button places; true.
    bool BindButtons(TListButtons& buttons);
};

// The names the code binds to screens and forms, in the order of their
// slots.
enum TFrontEndName : int32_t {
    fnMainMap,
    fnDetailWin,
    fnStackWin,
    fnMainMenuBack,
    fnMainMenu,
    fnMinimap,
    fnMainBar,
    fnEconWin,
    fnFactionPick,
    fnVirtualScr,
    fnFilePick,
    fnMapMenu,
    fnMessages,
    fnMapFrame,
    fnEcoDetail,
    fnMsgDetail,
    fnModelDetail,
    fnBattleReport,
    fnEventWindow,
    fnOptions,
    fnLedger,
    fnYesNoDialog,
    fnStringEdit,
    fnScoreWin,
    fnTutorWin,
    fnHostScale,
    fnCredits,
    fnProgress,
    fnReplay,
    fnCommercWin,
    fnColonialWin,
    fnDiploWin,
    fnSocialWin,
    fnGUIAssetsBalance,
    fnGUILandTradeBox,
    fnGUIResearchWin,
    fnGUIRegisterWin,
    fnMultiChoiceEvent,
    fnGUIMultipStatus,
};
inline constexpr int32_t FrontEndNameCount = 39;
// The upper-case name of a slot ("MAINMAP").
const char* FrontEndNameText(TFrontEndName name);

// The manager of the screens.
class TFrontEnd {
public:
    // An empty manager of the window's client size (tests fill it).
    TFrontEnd(int32_t width, int32_t height);
    // The start-up: the widget list (with the folder's forms), every screen
    // file of the folder, the
    // parents, the stack window's capacity and the main map's lists.
    TFrontEnd(const std::string& folder, int32_t width, int32_t height);
    ~TFrontEnd();
    TFrontEnd(const TFrontEnd&) = delete;
    TFrontEnd& operator=(const TFrontEnd&) = delete;

    // Reads one screen file (its width variant when there is one), binds
    // its name and its buttons; false when the file was refused.
    bool LoadFrontEnd(const std::string& path, int32_t width, int32_t height);
    int32_t Add(std::unique_ptr<TFrontEndDef> def);
    // None outside the list.
    TFrontEndDef* Items(int32_t index) const;
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }

    // The screen of the UID; none when missing, logged (once per UID) with
    // log.
    TFrontEndDef* GetFEDByUID(int32_t uid, bool log) const;
    // The first thing of this frame's list with the UID; none when missing,
    // logged (once per UID) unless quiet.
    TThing* GetFEEByUID(int32_t uid, bool quiet) const;

    // Binds an upper-cased name of the table to the UID (the last binding
    // wins); false for any other name.
    bool BindFrontEnd(const std::string& name, int32_t uid);
    // The UID bound to a name (upper-cased first); -1 for a name outside
    // the table and for the four forms whose buttons are widgets.
    int32_t GetUIDByName(const std::string& name) const;
    // The UID bound to a slot, -1 while unbound.
    int32_t BoundUID(TFrontEndName name) const { return bound_[static_cast<size_t>(name)]; }

    // Every screen's ParentUID := the main map's UID; true.
    bool SetParents();
    void ResetScrollPositions();
    // A map position to its main-window position on the minimap.
    void WorldToMinimap(int32_t& x, int32_t& y) const;
    // Whether the main form of the widget list or else the screen of the
    // UID can scroll; false when neither exists.
    bool CanScrollUp(int32_t uid) const;
    bool CanScrollDown(int32_t uid) const;

    // The frame's export: the list emptied, an element for every visible
    // screen, then the status text, picture, progress bar and message line.
    void ExportData(TListThings& things);
    // The buttons and captions of every visible screen, after the widgets.
    void ExportAllButtons();
    void ExportButtons(TFrontEndDef& def, TThing& element);
    void ExportMessages();

    // The display list of the current frame (not owned).
    TListThings* Things = nullptr;
    // The widget list, made with the manager; the registry's windows, freed
    // before the manager, refer to its widgets.
    std::unique_ptr<TOrbDxComponentList> Components;
    int32_t Width = 0, Height = 0;
    int32_t StackCapacity = 0;
    int32_t StackRows = 0;
    TSegments BorderSegments, RailSegments, RailCopy;
    // The screen under the mouse, kept by the data parser.
    int32_t HoverUID = -1;
    std::string MapBackTile;
    std::string MenuBackTile;
    int32_t MinimapButtonUID = -1;
    int32_t MinimapLeft = 0, MinimapTop = 0;
    int32_t MinimapWidth = 0, MinimapHeight = 0;
    TButtonDef* MinimapButton = nullptr;
    std::vector<int32_t> CommerceRegions;
    std::array<std::vector<int32_t>, 13> AnimalRegions;
    // Files handed to LoadFrontEnd at start-up, and the files listed.
    int32_t FilesLoaded = 0, FilesListed = 0;
    // The view state of the frame (not owned); the data parser sets it, and
    // without it the map layer draws nothing.
    TRenderInfos* View = nullptr;
    // The debug console's count of random map jumps: while above 0 every
    // region counts as explored and the winter look alternates.
    int32_t RandomMapJumps = 0;

    // The map layer: the main map's element E gets the background tiles,
    // the regions, their decorations and highlights as slaves; things adds
    // the dynamic graphics, borders, railways, animals and sea-trade boxes
    // as game elements (UFrontEndMainMap.cpp).
    void ExportMainMap(TThing& element, TListThings& things);
    // The map background's tiles over the view, fixed to the window
    // whatever the scroll; false (nothing tiled) without a tile picture or
    // for a tile size ("sysMapBackTexSize") of 0 or below.
    bool AddMapBackTiles(TThing& element, const TRenderInfos& view) const;
    // A region's decorations: those with a depth as elements of their own,
    // the others on the map's element; their winter look with `winter`.
    void AddRegionDoodads(TThing& element, TListThings& things, const TRegionDef& def,
                          bool winter) const;

private:
    // What the map layer keeps from frame to frame, so that a frame
    // allocates as little as it can: the per-region picture names of the
    // winter and period looks, the regions of each animal kind and the
    // sea-trade boxes as per-region marks, the selected land stack's
    // neighbours, and the scratch lists of the segment rebuilds.
    void buildMapMarks(int32_t regionCount);
    const std::string& prefixedName(std::vector<std::string>& cache, const char* prefix,
                                    int32_t region, const std::string& name);
    std::vector<std::string> winterNames_, flavorNames_;
    std::vector<uint16_t> animalMarks_;
    std::vector<uint8_t> tradeBoxMarks_;
    TIntList adjRegions_;
    int32_t adjGroupUID_ = -1, adjRegion_ = -1;
    std::unique_ptr<plat::TStringList> borderDuplicates_;
    std::vector<uint8_t> laneMarks_;
    std::vector<int32_t> railLanes_;
    bool tooltipShown_ = false;
    // The overlay marks of the last frame, by region. A mark whose alpha
    // alone changes from frame to frame pulses: it is painted on an element
    // of its own right after the map's, so that the map with its steady
    // tints stays as the renderer last drew it and only the pulsing shapes
    // are drawn each frame. It pulses until its mode, picture or colours
    // change.
    struct TOverlaySeen {
        int32_t Mode = 0;
        uint32_t Color = 0, Color2 = 0;
        std::string Bitmap;
        bool Pulsing = false;
    };
    bool overlayPulses(int32_t region, const TRegionCmn& rec);
    std::vector<TOverlaySeen> overlaySeen_;
    // The pulsing marks' element: reserved once, a system UID above every
    // screen's, so that it sorts right after the map on the map's layer.
    int32_t pulseElementUID_ = -1;

    void exportScreen(TFrontEndDef& def, TListThings& things);
    void exportSlaves(TFrontEndDef& def, TThing& element);

    std::vector<std::unique_ptr<TFrontEndDef>> items_;
    std::unordered_map<int32_t, TFrontEndDef*> byUID_;
    std::array<int32_t, FrontEndNameCount> bound_;
    // UIDs whose miss was reported (a frame asks again every frame).
    mutable std::unordered_set<int32_t> reportedFED_, reportedFEE_;
};

class TFaction;
// The tint of a region while the ally-request window shows the requests
// of requester to the player: the requester's second colour where the
// player asked little of it (below 100) or it cares little for the region,
// else its first colour, more opaque for a stronger request; false where
// the request is none or plain (0 or 100) and the interest neutral.
bool AllyRequestTint(const TFaction& player, const TFaction& requester, int32_t region,
                     uint32_t& color);

// The process-wide manager; none until created (never in background
// hosting).
TFrontEnd* FrontEnd();
TFrontEnd& CreateFrontEnd(const std::string& folder, int32_t width, int32_t height);
void FreeFrontEnd();
