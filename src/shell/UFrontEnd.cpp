/*
 * Reads the screen files (*.fte) of a folder into screen definitions and, each frame, turns the
 * visible ones into drawable elements with their pictures, buttons and texts. A screen is known by
 * its UID and by a name from a fixed table, taken from its file name; buttons find their screen
 * through that name, so it must be bound before they are. ExportData builds the frame's elements
 * and keeps the list it fills, and ExportAllButtons and the element look-up work on that list, so
 * they find nothing before it has run. CreateFrontEnd sets up the one shared manager and hooks its
 * look-ups into the drawing and state code; FreeFrontEnd undoes both.
 */
#include "shell/UFrontEnd.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/Global.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "shell/UButtonDef.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbMainForm.h"

namespace {

// Indexed by the TFrontEndName value, so the order must follow that enumeration. The names are
// upper case because the look-ups upper-case the name they are given and then compare exactly. An
// entry left out at the end would be a null pointer, which the comparisons with std::string cannot
// take.
constexpr const char* frontEndNames[FrontEndNameCount] = {
    "MAINMAP",        "DETAILWIN",      "STACKWIN",         "MAINMENUBACK",     "MAINMENU",
    "MINIMAP",        "MAINBAR",        "ECONWIN",          "FACTIONPICK",      "VIRTUALSCR",
    "FILEPICK",       "MAPMENU",        "MESSAGES",         "MAPFRAME",         "ECODETAIL",
    "MSGDETAIL",      "MODELDETAIL",    "BATTLEREPORT",     "EVENTWINDOW",      "OPTIONS",
    "LEDGER",         "YESNODIALOG",    "STRINGEDIT",       "SCOREWIN",         "TUTORWIN",
    "HOSTSCALE",      "CREDITS",        "PROGRESS",         "REPLAY",           "COMMERCWIN",
    "COLONIALWIN",    "DIPLOWIN",       "SOCIALWIN",        "GUIASSETSBALANCE", "GUILANDTRADEBOX",
    "GUIRESEARCHWIN", "GUIREGISTERWIN", "MULTICHOICEEVENT", "GUIMULTIPSTATUS",
};

void logFrontEnd(const TLogValues& values, int severity) {
    AddToLog(values, severity, loPadFirst, MainChannel);
}

// A value with its "//" comment cut off, trimmed.
std::string cutComment(const std::string& value) {
    // "120|40 // left edge" gives "120|40"; a text without a comment is only trimmed.
    const size_t at = TFileParser::CommentStart(value);
    return plat::trim(at == std::string::npos ? std::string_view(value)
                                              : std::string_view(value).substr(0, at));
}

// A whole integer after trimming; false when the text is not one.
bool strictInt(const std::string& text, int32_t& value) {
    const std::string t = plat::trim(text);
    // A text refused here leaves value as it was, so callers that carry on after a failure set
    // their own default again (1 for MulScrollAmount, 255 for Opacity).
    if (t.empty() || !IsNumeric(t)) return false;
    return StrToIntChecked(t, value, 0);
}

// The n-th (0-based) "|" field as a trimmed integer; 0 when missing or not
// a number.
int32_t intField(const std::vector<std::string_view>& fields, size_t n) {
    int32_t v = 0;
    // For "12|x" field 0 gives 12, field 1 gives 0 because it is no number, and field 2 gives 0
    // because it is missing; a caller cannot tell these zeros from a written 0.
    if (n < fields.size() && !StrToIntChecked(plat::trim(fields[n]), v, 0)) v = 0;
    return v;
}

// Every "|" field of the text as an integer, 0 where one is not a number.
std::vector<int32_t> intFields(const std::string& text) {
    std::vector<int32_t> out;
    const std::vector<std::string_view> fields = SplitFieldsEach(text, '|');
    // A field that is not a number still takes its place in the result, so positions are kept:
    // "4|x|7" gives 4, 0, 7.
    for (size_t i = 0; i < fields.size(); ++i) out.push_back(intField(fields, i));
    return out;
}

}  // namespace

const char* FrontEndNameText(TFrontEndName name) {
    const auto i = static_cast<int32_t>(name);
    // The range check lets a value cast from any integer be asked for; outside the table the
    // answer is an empty text, not null.
    return i >= 0 && i < FrontEndNameCount ? frontEndNames[i] : "";
}

// ---------------------------------------------------------------------------
// TFrontEndDef

TFrontEndDef::TFrontEndDef(TFrontEnd* owner)
    : Owner(owner), Extra(std::make_unique<TClassGen>(0, 0, 0, 0)) {}

TFrontEndDef::~TFrontEndDef() = default;

// Index 0 is the place the file calls Coo1, since the loader counts those keys from 1. An index
// outside the list logs an error on every call and returns null, which the caller must test.
const TCoo* TFrontEndDef::GetCooElt(int32_t index) const {
    const TCoo* coo = EltCoo.Get(index);
    if (!coo)
        logFrontEnd({"TFrontEndDef.GetCooElt",
                     "Erroneous index value when retrieving elt coordinates on FrontEnd", UID, Name,
                     "Index : ", index},
                    lsError);
    return coo;
}

void TFrontEndDef::GetEltXY(int32_t index, int32_t& x, int32_t& y) const {
    // With a wrong index x and y keep what the caller had in them, unlike GetVariousCoo, which
    // overwrites them first.
    if (const TCoo* coo = GetCooElt(index)) {
        x = coo->X;
        y = coo->Y;
    }
}

// Index 0 is the file's Btn1. The index is a place on the screen, not a button's UID; Buttons
// holds the UID bound to the same index.
const TCoo* TFrontEndDef::GetCooBtn(int32_t index) const {
    const TCoo* coo = BtnCoo.Get(index);
    if (!coo)
        logFrontEnd({"TFrontEndDef.GetCooBtn",
                     "Erroneous index value when retrieving btn coordinates on FrontEnd", UID, Name,
                     "Index : ", index},
                    lsError);
    return coo;
}

int32_t TFrontEndDef::GetParam(int32_t index, bool log) const {
    if (index >= 0 && index < static_cast<int32_t>(Params.size()))
        return Params[static_cast<size_t>(index)];
    // A missing parameter and one written as 0 both return 0. Callers for which the parameter is
    // optional pass log as false, as ExportMessages does.
    if (log)
        logFrontEnd(
            {"TFrontEndDef.GetParam", "Erroneous index value when retrieving param on Front End",
             UID, Name, "Index : ", index},
            lsError);
    return 0;
}

std::string TFrontEndDef::GetStrParam(int32_t index) const {
    if (index >= 0 && index < static_cast<int32_t>(StrParams.size()))
        return StrParams[static_cast<size_t>(index)];
    logFrontEnd(
        {"TFrontEndDef.GetStrParam", "Erroneous index value when retrieving param on FrontEnd", UID,
         Name, "Index : ", index},
        lsError);
    return std::string();
}

void TFrontEndDef::GetVariousCoo(int32_t index, int32_t& x, int32_t& y) const {
    // Set before any test, so a caller can recognise a missing place by comparing with
    // UnsetVariousCoo. An index of -1 means that no place is wanted and is not logged; any other
    // index outside the list is.
    x = y = UnsetVariousCoo;
    if (index == -1) return;
    if (const TCoo* coo = VariousCoo.Get(index)) {
        x = coo->X;
        y = coo->Y;
        return;
    }
    logFrontEnd(
        {"TFrontEndDef.GetVariousCoo", "Index out of bound, while trying to retrieve coordinate #",
         index, "on Front End", UID, Name},
        lsError);
}

int32_t TFrontEndDef::GetWidth() const {
    // Measured from the background picture, as the screen file gives no size of its own; the
    // anchoring in LoadFrontEnd therefore needs Bitmap set first.
    return GetImageWidth(Bitmap);
}

int32_t TFrontEndDef::GetHeight() const {
    return GetImageHeight(Bitmap);
}

void TFrontEndDef::SetCaller(int32_t callerUID, const std::string& flow) {
    CallerUID = callerUID;
    CallerFlow = flow;
}

// Hands out the screen's button places in the order of the button list: the first button whose
// parent is this screen gets Btn1's place, the next Btn2's. With three places and two buttons the
// third place stays -1 and is skipped when drawing. The screen's name must already be bound to its
// UID, or no button's ParentName leads here.
bool TFrontEndDef::BindButtons(TListButtons& buttons) {
    size_t slot = 0;
    for (int32_t b = 0; b < buttons.Count(); ++b) {
        TButtonDef* button = buttons.Items(b);
        // Written for each button passed, also those of other screens; a parent whose name has no
        // screen bound yet gives -1 and is resolved again when a later screen binds its buttons.
        button->ParentUID = Owner ? Owner->GetUIDByName(button->ParentName) : -1;
        if (button->ParentUID != UID) continue;
        // More buttons than places: the rest of the list stays unbound.
        if (slot >= Buttons.size()) break;
        Buttons[slot] = button->UID;
        // The button showing this picture marks where the minimap lies. Its rectangle is kept in
        // window coordinates (screen position plus place), which WorldToMinimap builds on, so it
        // must be taken after the screen was anchored. The place cannot be null here: BtnCoo and
        // Buttons are filled together and slot is below their size.
        if (button->GetImage(bsNormal) == "Minimap.bmp" && Owner) {
            const TCoo* place = BtnCoo.Get(static_cast<int>(slot));
            Owner->MinimapButtonUID = button->UID;
            Owner->MinimapLeft = place->X + X;
            Owner->MinimapTop = place->Y + Y;
            Owner->MinimapWidth = GetImageWidth(button->Image);
            Owner->MinimapHeight = GetImageHeight(button->Image);
            // The manager keeps the first minimap button it meets, while the UID and rectangle
            // above follow the latest one bound.
            if (!Owner->MinimapButton) Owner->MinimapButton = button;
            MinimapButton = button;
        }
        ++slot;
    }
    return true;
}

// ---------------------------------------------------------------------------
// TFrontEnd: start-up and screen files

TFrontEnd::TFrontEnd(int32_t width, int32_t height)
    : Components(std::make_unique<TOrbDxComponentList>(this, width, height, std::string())),
      Width(width),
      Height(height) {
    // -1 stands for a name without a screen, and GetUIDByName hands it on as such.
    bound_.fill(-1);
}

TFrontEnd::TFrontEnd(const std::string& folder, int32_t width, int32_t height)
    : TFrontEnd(width, height) {
    // The forms bind their names before the screens do.
    Components = std::make_unique<TOrbDxComponentList>(this, width, height, folder);
    const TSettings& settings = Settings();
    try {
        TStringList files;
        SplitToListBySet(GetFileList(folder + "\\*.fte", false), files, "\r\n", true);
        // Counts the width variants too, so the log line at the end can show more files than
        // definitions.
        FilesListed = files.Count();
        for (const std::string& file : files.Lines()) {
            // A name with "@" is a variant of another file for one window width. LoadFrontEnd
            // picks it in place of its base file, so reading it here as well would load the screen
            // twice.
            if (ExtractFileName(file).find('@') != std::string::npos) continue;
            LoadFrontEnd(file, width, height);
            ++FilesLoaded;
        }
        // Done after the loop because the main map, the parent of all screens, may come anywhere
        // in the file list.
        SetParents();
        if (TFrontEndDef* back = GetFEDByUID(BoundUID(fnMainMenuBack), false);
            back && settings.sysMenuBackTexSize > 0 && !back->StrParams.empty())
            MenuBackTile = back->StrParams[0];
        TFrontEndDef* map = GetFEDByUID(BoundUID(fnMainMap), false);
        if (map && !map->StrParams.empty()) MapBackTile = map->StrParams[0];
        bool readMapLists = true;
        if (!settings.inoUseNewWindowsCW) {
            // Only the old stack window takes its number of places from a screen file. Without
            // that file the error is logged and the region lists below are not read either.
            if (TFrontEndDef* stack = GetFEDByUID(BoundUID(fnStackWin), false)) {
                StackCapacity = stack->Capacity;
                StackRows = 15;
            } else {
                logFrontEnd({"TFrontEnd.Create", "Unable to find StackPanel definition"},
                            lsCritical);
                readMapLists = false;
            }
        }
        if (readMapLists && map) {
            // StrParam2 of the main map holds the commerce regions as one "|" list.
            if (settings.rulCommerceMode == 2) CommerceRegions = intFields(map->GetStrParam(2));
            if (settings.rulColonialMode == 2 || settings.inoMAP_Animals)
                for (int32_t k = 0; k < static_cast<int32_t>(AnimalRegions.size()); ++k) {
                    // The animal lists follow the commerce list, so entry 0 comes from StrParam3
                    // and entry 1 from StrParam4. The text "NULL" leaves an entry as it was
                    // instead of turning it into a list holding a single 0.
                    const std::string list = map->GetStrParam(k + 3);
                    if (list != "NULL") AnimalRegions[static_cast<size_t>(k)] = intFields(list);
                }
        }
    } catch (const std::exception& e) {
        // An exception ends the reading but not the construction: the screens added before it stay
        // in use.
        logFrontEnd({"TFrontEnd.Create", "Exception caught:", e.what()}, lsCritical);
    }
    logFrontEnd({"TFrontEnd.Create ", FilesLoaded, " frontend definitions loaded, from",
                 FilesListed, " frontend files."},
                lsInfo);
}

TFrontEnd::~TFrontEnd() = default;

// Reads one screen into a definition of its own and touches the manager's lists and bindings only
// after the last check. A refused file therefore logs the reason, returns false and leaves the
// screens read earlier as they were.
bool TFrontEnd::LoadFrontEnd(const std::string& path, int32_t width, int32_t height) {
    const std::string name = ExtractFileNameNoExt(path);
    std::string file = path;
    const std::string variant = ExtractFilePath(path) + name + "@" +
                                std::to_string(TMediaLibrarian::WidthVariant(width)) + ".fte";
    // The variant replaces the whole file, not single keys. The screen's name still comes from the
    // base file, so it binds to the same table entry, and error messages keep naming the base
    // path.
    if (plat::fileExists(variant)) file = variant;

    const auto refuse = [&](const TLogValues& values) {
        logFrontEnd(values, lsCritical);
        return false;
    };
    // Tells a key that is absent from one with an empty value; the numbered lists below rely on it
    // to find their end.
    const auto has = [&](const std::string& key) { return TFileParser::KeyExists(file, key); };
    const auto value = [&](const std::string& key, const std::string& fallback) {
        return TFileParser::ReadValue(file, key, fallback, false);
    };
    const auto cut = [&](const std::string& key) { return cutComment(value(key, "")); };

    auto def = std::make_unique<TFrontEndDef>(this);
    def->Name = name;
    if (!has("UID") || !strictInt(value("UID", ""), def->UID))
        return refuse({"TFrontEnd.Create", "Failed to retrieve key ", "UID", "in file", path});
    def->Bitmap = plat::trim(value("Bitmap", ""));
    if (def->Bitmap.empty())
        return refuse({"TFrontEnd.Create", "Failed to retrieve key ", "Bitmap", "in file", path});
    for (const char* letter : {"x", "y", "z"})
        if (!has(letter))
            return refuse({"TFrontEnd.Create", "Failed to retrieve key", letter, "in file", path});
    if (!strictInt(value("x", ""), def->X) || !strictInt(value("y", ""), def->Y) ||
        !strictInt(value("z", ""), def->Z))
        return refuse({"TFrontEnd.Create", "x,y or z is not a numeric in file", path});
    if (!has("Capacity") || !strictInt(value("Capacity", ""), def->Capacity))
        return refuse({"TFrontEnd.Create", "Capacity is not a numeric in file", path});
    def->FileCapacity = def->Capacity;
    if (!strictInt(value("MulScrollAmount", "1"), def->MulScrollAmount)) def->MulScrollAmount = 1;
    def->CanBeMoved = value("CanBeMoved", "0") == "1";
    def->DragDrop = value("DragDrop", "");
    // Every place up to Capacity must exist: a Capacity of 3 needs Coo1, Coo2 and Coo3, and a gap
    // refuses the file. The numbered lists further down simply end at their first gap. A Capacity
    // of 0 needs no place at all.
    for (int32_t i = 1; i <= def->Capacity; ++i) {
        const std::string key = "Coo" + std::to_string(i);
        if (!has(key))
            return refuse({"TFrontEnd.Create", "Undefined Coordinate #", i, "into file", path});
        // The fields are views: the text they point into must outlive them.
        const std::string text = cut(key);
        const std::vector<std::string_view> f = SplitFieldsEach(text, '|');
        def->EltCoo.AddXYZ(intField(f, 0), intField(f, 1), intField(f, 2));
    }
    int32_t opacity = 255;
    if (!strictInt(value("Opacity", "255"), opacity)) opacity = 255;
    // exportScreen narrows this to a byte, so it has to stay within 0 to 255: 300 becomes 255 and
    // -5 becomes 0, where the cast alone would wrap them round.
    def->Opacity = std::clamp(opacity, 0, 255);
    def->GameState = plat::trim(value("GameState", NoActionCoded));
    // A key that is present but blank counts the same as a missing one.
    if (def->GameState.empty()) def->GameState = NoActionCoded;
    // Numbered from 1, and the first missing number ends the list: Btn1, Btn2 and Btn4 give two
    // places.
    for (int32_t n = 1; has("Btn" + std::to_string(n)); ++n) {
        const std::string text = cut("Btn" + std::to_string(n));
        const std::vector<std::string_view> f = SplitFieldsEach(text, '|');
        def->BtnCoo.AddXYZ(intField(f, 1), intField(f, 2), 0);
        // One unbound entry for each place keeps Buttons and BtnCoo the same length; BindButtons
        // and ExportButtons use one index for both.
        def->Buttons.push_back(-1);
    }
    def->Anchor = value("Anchor", "");
    // Numbered from 0, each as picture name, x and y. Name and place are added together, also for
    // an empty name, so that an index fits both lists.
    for (int32_t n = 0; has("Slave" + std::to_string(n)); ++n) {
        const std::string text = cut("Slave" + std::to_string(n));
        const std::vector<std::string_view> f = SplitFieldsEach(text, '|');
        def->SlaveNames.push_back(f.empty() ? std::string() : plat::trim(f[0]));
        def->SlaveCoo.AddXYZ(intField(f, 1), intField(f, 2), 0);
    }
    // CaptionN and VariousN share one numbering and one list, and the caption wins when both are
    // present. Caption0 followed by Various1 gives places 0 and 1; the first number for which both
    // are empty ends the list.
    for (int32_t n = 0;; ++n) {
        const std::string caption = cut("Caption" + std::to_string(n));
        const std::string various = caption.empty() ? cut("Various" + std::to_string(n)) : caption;
        if (various.empty()) break;
        const std::vector<std::string_view> f = SplitFieldsEach(various, '|');
        def->VariousCoo.AddXYZ(intField(f, 0), intField(f, 1), 0);
    }
    for (int32_t n = 0; has("Param" + std::to_string(n)); ++n) {
        int32_t v = 0;
        // A parameter that is not a number is kept as 0 rather than dropped, so that those after
        // it keep their index.
        if (!strictInt(cut("Param" + std::to_string(n)), v)) v = 0;
        def->Params.push_back(v);
    }
    for (int32_t n = 0; has("StrParam" + std::to_string(n)); ++n)
        def->StrParams.push_back(cut("StrParam" + std::to_string(n)));

    const std::string upper = plat::asciiUpper(name);
    const auto slot = std::find_if(std::begin(frontEndNames), std::end(frontEndNames),
                                   [&](const char* n) { return upper == n; });
    // The file name alone decides which table entry the screen fills, so a new screen file needs
    // its name in frontEndNames as well.
    if (slot == std::end(frontEndNames))
        return refuse({"TFrontEnd.Create", "Failed to bind the front end to a variable, wrong name",
                       "for file", path});
    // Tested before anything is replaced or bound: a refused stack window
    // leaves the screen read earlier in place.
    if (upper == "STACKWIN" && def->Capacity > StackWinMaxCapacity)
        return refuse({"TFrontEnd.Create", "Stack panel can't have a capacity greater than",
                       StackWinMaxCapacity});

    // Anchoring against the window's client size.
    const int32_t w = def->GetWidth(), h = def->GetHeight();
    // With Right or Bottom the file's x or y is the gap to that edge: in a window 1,024 wide a
    // picture of 200 with x = 10 ends up at 814. With HCenter or VCenter it is a shift from the
    // centred position, here 512 - 100 + 10 = 422. The words are searched for in their exact case
    // and can be combined.
    if (def->Anchor.find("Right") != std::string::npos) def->X = width - w - def->X;
    if (def->Anchor.find("Bottom") != std::string::npos) def->Y = height - h - def->Y;
    if (def->Anchor.find("HCenter") != std::string::npos) def->X += width / 2 - w / 2;
    if (def->Anchor.find("VCenter") != std::string::npos) def->Y += height / 2 - h / 2;

    // Only the backgrounds and the virtual screen start out shown; after that ExportData lets the
    // game state decide.
    def->Visible = upper == "MAINMAP" || upper == "MAINMENUBACK" || upper == "VIRTUALSCR";
    // A later file with the same UID replaces the earlier screen.
    if (auto it = byUID_.find(def->UID); it != byUID_.end()) {
        TFrontEndDef* old = it->second;
        // items_ owns the screen, so this destroys it. Its entry in byUID_ then holds a dangling
        // pointer and must go before anything looks the UID up.
        items_.erase(std::find_if(items_.begin(), items_.end(),
                                  [&](const auto& item) { return item.get() == old; }));
        byUID_.erase(it);
    }
    // Must come before BindButtons, which resolves each button's parent through this binding, and
    // before the move below, which empties def.
    BindFrontEnd(upper, def->UID);
    TFrontEndDef* added = items_[static_cast<size_t>(Add(std::move(def)))].get();
    // Without a button list yet the places stay at -1 and BindButtons has to be called later.
    if (TListButtons* buttons = ListButtons()) added->BindButtons(*buttons);
    return true;
}

int32_t TFrontEnd::Add(std::unique_ptr<TFrontEndDef> def) {
    def->Owner = this;
    // byUID_ only borrows the screen that items_ owns; the pointer stays good when the vector
    // grows, since only the unique_ptr moves. A UID already present is not removed here:
    // LoadFrontEnd does that first.
    byUID_[def->UID] = def.get();
    items_.push_back(std::move(def));
    return Count() - 1;
}

TFrontEndDef* TFrontEnd::Items(int32_t index) const {
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

// ---------------------------------------------------------------------------
// Look-ups

TFrontEndDef* TFrontEnd::GetFEDByUID(int32_t uid, bool log) const {
    if (auto it = byUID_.find(uid); it != byUID_.end()) return it->second;
    // insert reports true only for a UID not seen before, so a look-up repeated in each frame logs
    // its error once. ExportMessages notes the message strip in the same set.
    if (log && reportedFED_.insert(uid).second)
        logFrontEnd({"TFrontEnd.GetFEDByUID", "FrontEndDef UID", uid, "not found"}, lsError);
    return nullptr;
}

TThing* TFrontEnd::GetFEEByUID(int32_t uid, bool quiet) const {
    // Searches the elements of the list last given to ExportData, not the definitions: a screen
    // that was not visible then is not found, and before the first export nothing is.
    TThing* thing = Things ? Things->FindByUID(uid, true) : nullptr;
    if (!thing && !quiet && reportedFEE_.insert(uid).second)
        logFrontEnd({"TFrontEnd.GetFEEByUID", "FrontEndElt UID", uid, "not found"}, lsError);
    return thing;
}

bool TFrontEnd::BindFrontEnd(const std::string& name, int32_t uid) {
    const std::string upper = plat::asciiUpper(name);
    for (int32_t i = 0; i < FrontEndNameCount; ++i)
        if (upper == frontEndNames[i]) {
            // The last binding wins, so a screen file takes over a name that a form bound before
            // it.
            bound_[static_cast<size_t>(i)] = uid;
            return true;
        }
    return false;
}

// Returns -1 for an unknown name, for a known one with nothing bound, and for the widget forms
// skipped below, even when those are bound.
int32_t TFrontEnd::GetUIDByName(const std::string& name) const {
    const std::string upper = plat::asciiUpper(name);
    for (int32_t i = 0; i < FrontEndNameCount; ++i) {
        // The forms whose buttons are widgets are not asked for by name.
        if (i >= fnGUIAssetsBalance && i <= fnGUIRegisterWin) continue;
        if (upper == frontEndNames[i]) return bound_[static_cast<size_t>(i)];
    }
    return -1;
}

bool TFrontEnd::SetParents() {
    const int32_t mainMap = BoundUID(fnMainMap);
    // The main map gets itself as parent. A screen loaded after this call has no parent set until
    // it is called again.
    for (const auto& def : items_) def->ParentUID = mainMap;
    return true;
}

void TFrontEnd::ResetScrollPositions() {
    for (const auto& def : items_) def->ScrollPos = 0;
}

// Turns a map position into a window position on the minimap, in place. With the minimap 200 wide
// at left 800, a map 4,000 wide, a Scale of 100 and no offset, x = 1,000 gives 200 * 1 * 1,000 /
// 4,000 + 800 = 850. BindButtons must have found the minimap button first.
void TFrontEnd::WorldToMinimap(int32_t& x, int32_t& y) const {
    const TGameSim* sim = GameSim();
    const TCustomMM mm = sim ? sim->CustomMM : TCustomMM{};
    // Whole multiples only: a Scale of 200 gives 2, and 250 gives 2 as well. The 64-bit type keeps
    // the products below from overflowing.
    const int64_t k = mm.Scale / 100;
    const TSettings& settings = Settings();
    // A map size of 0 has no minimap scale: the minimap's corner.
    x = settings.sysGameSimWidth != 0
            ? static_cast<int32_t>(static_cast<int64_t>(MinimapWidth) * k * (x - mm.X) /
                                   settings.sysGameSimWidth) +
                  MinimapLeft
            : MinimapLeft;
    y = settings.sysGameSimHeight != 0
            ? static_cast<int32_t>(static_cast<int64_t>(MinimapHeight) * k * (y - mm.Y) /
                                   settings.sysGameSimHeight) +
                  MinimapTop
            : MinimapTop;
}

bool TFrontEnd::CanScrollUp(int32_t uid) const {
    // A UID may belong to a form or to a screen file; the form is asked first and, when there is
    // one, decides alone.
    if (const TOrbMainForm* form = Components ? Components->GetMainFormByUID(uid) : nullptr)
        return form->ScrollPos > 0;
    const TFrontEndDef* def = GetFEDByUID(uid, false);
    return def && def->ScrollPos > 0;
}

bool TFrontEnd::CanScrollDown(int32_t uid) const {
    // With 20 rows of which 15 show, the last position is 5: 4 can still scroll, 5 cannot. When
    // everything fits the difference is 0 or less and position 0 cannot scroll.
    if (const TOrbMainForm* form = Components ? Components->GetMainFormByUID(uid) : nullptr)
        return form->ScrollPos < form->ScrollRowCount - form->ScrollVisibleRows;
    const TFrontEndDef* def = GetFEDByUID(uid, false);
    return def && def->ScrollPos < def->ItemCount - def->Capacity;
}

// ---------------------------------------------------------------------------
// The frame's export

void TFrontEnd::ExportData(TListThings& things) {
    // The list is borrowed and must outlive the calls that use it after this one, such as
    // ExportAllButtons and GetFEEByUID.
    Things = &things;
    TGameStatesHandler& states = GameStates();
    for (const auto& item : items_) {
        TFrontEndDef& def = *item;
        // 1 shows the screen, 2 hides it, and any other answer leaves it as it was in the frame
        // before.
        switch (states.FrontEndVisibility(def.UID)) {
            case 1:
                def.Visible = true;
                break;
            case 2:
                def.Visible = false;
                break;
            default:
                break;
        }
        if (def.Visible) exportScreen(def, things);
    }
    // Comes after the loop because the messages are attached to elements the loop has just added.
    ExportMessages();
}

void TFrontEnd::exportScreen(TFrontEndDef& def, TListThings& things) {
    auto element = std::make_unique<TFrontEndElt>(
        MakeThingStruc(&things, def.X, def.Y, def.UID, def.ParentUID, def.ParentUID, 0, def.Bitmap,
                       def.Z, -1, true, 255, 255, 255, static_cast<uint8_t>(def.Opacity)));
    element->Capacity = def.Capacity;
    element->AcceptedTypes = def.DragDrop;
    element->ElementCoords.CopyFrom(def.EltCoo, true);
    element->Exported = true;
    element->Contents = def.Contents;
    element->ScreenName = def.Name;
    const TSettings& settings = Settings();
    if (settings.UseTexOnly) MapBackTile = NothingBitmap;
    // Tiles smaller than 16 pixels would take hundreds of thousands of
    // draw commands a frame: the background is then drawn untiled.
    const int32_t tile = settings.sysMenuBackTexSize;
    // One column and row more than needed to cover the remainder: a window 1,024 wide with tiles
    // of 256 gets columns 0 to 5. The bound of 16 also keeps a size of 0 out of the division.
    if (def.UID == BoundUID(fnMainMenuBack) && tile >= 16 && !MenuBackTile.empty())
        for (int32_t c = 0; c <= Width / tile + 1; ++c)
            for (int32_t r = 0; r <= Height / tile + 1; ++r)
                element->AddSlaveAt(c * tile, r * tile, MenuBackTile);
    if (def.UID == BoundUID(fnMainMap) && !GameStates().IsReplay()) ExportMainMap(*element, things);
    exportSlaves(def, *element);
    // Last, as the list takes the element over and the local pointer is empty afterwards.
    things.Add(std::move(element));
}

void TFrontEnd::exportSlaves(TFrontEndDef& def, TThing& element) {
    bool hideLogo = false;
    if (def.UID == BoundUID(fnMainMenu)) {
        const TFrontEndDef* files = GetFEDByUID(BoundUID(fnFilePick), false);
        const TFrontEndDef* factions = GetFEDByUID(BoundUID(fnFactionPick), false);
        // The main menu drops its logo while the file or the faction picker is open.
        hideLogo = (files && files->Visible) || (factions && factions->Visible);
    }
    for (size_t i = 0; i < def.SlaveNames.size(); ++i) {
        const std::string& name = def.SlaveNames[i];
        if (hideLogo && plat::asciiLower(name) == "logo.png") continue;
        // Never null, as the loader adds a place with every name.
        const TCoo* place = def.SlaveCoo.Get(static_cast<int>(i));
        element.AddBitmap(name, place->X, place->Y, false, -1, false, 100, false, -1);
    }
}

void TFrontEnd::ExportAllButtons() {
    if (!Things) return;
    for (const auto& item : items_) {
        if (!item->Visible) continue;
        // Looked up by the screen's UID, which exportScreen gave its element; a visible screen
        // without an element is logged once and skipped.
        if (TThing* element = GetFEEByUID(item->UID, false)) ExportButtons(*item, *element);
    }
}

void TFrontEnd::ExportButtons(TFrontEndDef& def, TThing& element) {
    const TListButtons* buttons = ListButtons();
    const TGameSim* sim = GameSim();
    const bool options = GameStates().IsOptions();
    for (size_t i = 0; i < def.Buttons.size(); ++i) {
        const int32_t uid = def.Buttons[i];
        // A place no button was bound to.
        if (uid == -1) continue;
        const TCoo* place = def.BtnCoo.Get(static_cast<int>(i));
        element.AddButton(uid, place->X, place->Y, sim ? sim->GetBtnState(uid) : bsNormal);
        const TButtonDef* button = buttons ? buttons->Find(uid) : nullptr;
        // The button itself is already added; without a caption there is no text to place on it.
        if (!button || plat::trim(button->Caption).empty()) continue;
        const int32_t textWidth = GetTextWidth(button->Caption, button->FontID);
        uint32_t color = button->CapColor;
        bool highlighted = false;
        // The first number in the button's action is compared with the open options tab or the
        // current map filter: an action with "ToFilter" and the number 3 is highlighted while
        // MapFilter is 3.
        const int32_t number = ExtractFirstNumber(button->UpAction);
        if (options && button->UpAction.find("ChangeOptionTab") != std::string::npos) {
            highlighted = sim && number == sim->OptionsTab;
        } else if (button->UpAction.find("ToFilter") != std::string::npos) {
            highlighted = sim && number == sim->MapFilter;
        }
        if (highlighted) color = Settings().colToolTip;
        // Centres the text on the button and then applies the caption's own shift: a button 100
        // wide with a text of 60 starts it 20 in. The height below is centred with a fixed text
        // height of 10, whatever the font.
        const int32_t x = place->X + (button->GetWidth() - textWidth) / 2 + button->CapX;
        const int32_t y = place->Y + (button->GetHeight() - 10) / 2 + button->CapY;
        element.AddText(button->Caption, button->FontID, x, y, color, highlighted, ThingOpaqueBlack,
                        0, 100, false);
    }
}

// Shows the status in one of three ways: through the status window when the new windows are on, as
// a box and picture placed from the virtual screen while the host is idle, or as progress bar and
// phase text while it works on a turn. Needs the list and elements of this frame, so ExportData
// calls it last.
void TFrontEnd::ExportMessages() {
    TGameSim* sim = GameSim();
    if (!sim || !Things) return;
    const TSettings& settings = Settings();
    TGameStatesHandler& states = GameStates();
    // Before anything reads the message, so that the tests below see the state after expiry.
    sim->ExpireStatusMessage();
    if (settings.inoUseNewWindowsCW) {
        const bool shown = !sim->StatusMessage.empty() || !sim->StatusPicture.empty();
        // An open window follows the text every frame: a message that
        // replaces another shows at once.
        TOrbComponentManager* windows = OrbComponents();
        if (shown && states.IsState(stGUIStatusMsg) && windows && windows->GUIStatusMsg)
            windows->GUIStatusMsg->Update();
        else
            states.SetGUIStatusMsg(shown);
        return;
    }
    const THost* host = GameHost();
    if (!host || !host->Busy()) {
        if (sim->StatusMessage.empty() && sim->StatusPicture.empty()) return;
        TThing* element = GetFEEByUID(BoundUID(fnVirtualScr), false);
        if (!element) return;
        const int32_t top = element->GetHeight() + element->Y;
        if (!sim->StatusMessage.empty()) {
            const int32_t w = GetTextWidth(sim->StatusMessage, "0");
            const int32_t h = GetFontSize("0");
            // Relative to the element, hence its X is taken off. In a window 1,000 wide a text of
            // 200 starts the box at 400; the box is 210 wide and the text sits 5 inside it.
            const int32_t x = (Width - w) / 2 - element->X;
            element->AddRectangle(x, top + 80, w + 10, h + 7, settings.colToolTip, ThingOpaqueBlack,
                                  60);
            element->AddSimpleText(sim->StatusMessage, "0", x + 5, top + 81, ThingOpaqueWhite);
        }
        if (!sim->StatusPicture.empty())
            element->AddBitmap(sim->StatusPicture,
                               (Width - GetImageWidth(sim->StatusPicture)) / 2 - element->X,
                               top + 150, false, -1, false, 100, false, -1);
        return;
    }

    // A negative Progress means that no explicit progress is given; only then does a status
    // message take the place of the phase text.
    const std::string& text =
        sim->Progress < 0 && !sim->StatusMessage.empty() ? sim->StatusMessage : sim->PhaseText;
    const int32_t days = host->DaysPerTurn();
    // Without explicit progress the days done are used: day 3 of 7 gives 42.86, rounded to 43. A
    // turn of 0 days gives 0 instead of a division by zero.
    int32_t percent = sim->Progress >= 0 ? sim->Progress
                      : days > 0 ? static_cast<int32_t>(std::lround(host->Day * 100.0 / days))
                                 : 0;
    percent = std::clamp(percent, 0, 100);
    if (!states.IsInAnyLever() || settings.inoUseNewMsgWindows) return;
    const int32_t messagesUID = BoundUID(fnMessages);
    // Asked quietly, because the error below is logged under this method's own name.
    TThing* element = GetFEEByUID(messagesUID, true);
    const TFrontEndDef* messages = GetFEDByUID(messagesUID, false);
    if (!element || !messages) {
        // Every frame of the turn would ask again: said once.
        if (reportedFEE_.insert(messagesUID).second)
            logFrontEnd(
                {"TGameSim.ExportMessages",
                 "Target front end definition not found, seeking front end UID", messagesUID},
                lsError);
        return;
    }

    // The progress bar's places, text places 16 and 17 of the strip. A
    // screen file without them (the places are read up to the first one
    // missing) draws no bar, and says so once: asked in every frame of the
    // turn, two errors a frame would soon bring up the question whether to
    // stop the program.
    int32_t ax = UnsetVariousCoo, ay = 0, dx = UnsetVariousCoo, dy = 0;
    if (messages->VariousCoo.Count() > 17) {
        messages->GetVariousCoo(16, ax, ay);
        messages->GetVariousCoo(17, dx, dy);
    } else if (reportedFED_.insert(messagesUID).second) {
        // Called only for the error it logs, about the first of the two places that is missing: 17
        // when place 16 exists, otherwise 16. ax is unset afterwards so that no bar is drawn from
        // half the data.
        messages->GetVariousCoo(messages->VariousCoo.Count() > 16 ? 17 : 16, ax, ay);
        ax = UnsetVariousCoo;
    }
    if (ax != UnsetVariousCoo && dx != UnsetVariousCoo) {
        int32_t cx = (Width - GetImageWidth("ProgressBackAlone.png")) / 2 + ax;
        int32_t cy = ay;
        if (percent > 0)
            element->AddBitmap("ProgressBackAlone.png", cx, cy, false, -1, false, 100, false, -1);
        // Place 17 is an offset from the bar's background, not a position of its own.
        cx += dx;
        cy += dy;
        const int32_t piece = GetImageWidth("ProgressBar2.png");
        // One piece for each percent, side by side: with pieces 2 pixels wide, 40 percent gives a
        // bar of 80. The pieces go into the frame's list and not into the element, so the
        // element's position is added to theirs.
        for (int32_t i = 0; i < percent; ++i)
            AddPlainGME(*Things, cx + element->X + i * piece, cy + element->Y, 255, 255, 255, 255,
                        -1, -1, element->Z + 1, "ProgressBar2.png");
    }

    TThing* target = element;
    // In the host scale state the text moves to that screen, while the bar above stays on the
    // message strip. If the host scale screen was not exported, no text is drawn at all.
    if (settings.InoCombatGauge <= 1 && states.IsHostScale() && settings.HostScaleDelay != 0) {
        target = GetFEEByUID(BoundUID(fnHostScale), true);
        if (!target) return;
    }
    const auto* screen = dynamic_cast<const TFrontEndElt*>(target);
    if (!screen || screen->ElementCoords.Count() == 0) return;
    const TCoo place = screen->GetCooElt(0);
    // A first place of -1, -1 in the screen file means that it shows no text.
    if (place.X == -1 && place.Y == -1) return;
    const int32_t perLine = settings.Language == 4 || settings.Language == 6 ? 10 : 8;
    // Param0 of the message strip gives the line figure even when the text goes to the host scale
    // screen: 400 becomes 50, or 40 with the divisor 10. A missing Param0 counts as 0 and is not
    // logged.
    AddTextBlock(*Things, {text}, place.X + target->X + 10, place.Y + target->Y + 2, target->Z + 1,
                 "5", ThingOpaqueBlack, messages->GetParam(0, false) / perLine, false, false, false,
                 false);
}

// ---------------------------------------------------------------------------
// The process-wide manager

TFrontEnd* FrontEnd() {
    // Null before CreateFrontEnd and after FreeFrontEnd, so callers have to test it.
    return plat::GlobalSlot<TFrontEnd>().get();
}

TFrontEnd& CreateFrontEnd(const std::string& folder, int32_t width, int32_t height) {
    auto& slot = plat::GlobalSlot<TFrontEnd>();
    // The new manager is built completely before it enters the slot. While its files are read,
    // FrontEnd() still gives the earlier manager, or null when there was none.
    slot = std::make_unique<TFrontEnd>(folder, width, height);
    // Captures nothing and asks FrontEnd() at each call, so the hook stays valid when the manager
    // is replaced. False tells the caller that the screen is unknown, and screen is then left
    // untouched.
    ThingLookups().Screen = [](int32_t uid, int32_t variousIndex, TThingScreen& screen) {
        const TFrontEnd* manager = FrontEnd();
        const TFrontEndDef* def = manager ? manager->GetFEDByUID(uid, false) : nullptr;
        if (!def) return false;
        screen.Width = def->GetWidth();
        def->GetVariousCoo(variousIndex, screen.X, screen.Y);
        return true;
    };
    GameStates().ScreenUIDByName = [](const std::string& name) {
        const TFrontEnd* manager = FrontEnd();
        return manager ? manager->GetUIDByName(name) : -1;
    };
    return *slot;
}

void FreeFrontEnd() {
    // The hooks go first, so that no look-up reaches the manager while it is being destroyed.
    ThingLookups().Screen = nullptr;
    GameStates().ScreenUIDByName = nullptr;
    plat::GlobalSlot<TFrontEnd>().reset();
}
