// The widget set's base and its one list.
//
// A widget is a plain object, not a system control: every frame each widget
// whose user-interface state is active adds display things and draw
// commands to the frame's things list, and polls the mouse from what the
// game object keeps (the thing under the cursor, the cursor, the held
// buttons). There is no message loop, no focus chain and no invalidation.
//
// The list owns every widget: the windows read from the module's text form
// files ("Name.dfm", with screen-width variants "Name@1280.dfm") and the
// widgets that windows build at run time. Windows find widgets by name
// ("Form.widget", case ignored) and bind their handlers to them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/UTrigo.h"

class TFrontEnd;
class TListThings;
class TThing;
class TOrbMainForm;
class TOrbDxComponentList;
class TOrbEditBox;

// How a widget's Left and Top are measured inside its form (or, for a form,
// on the screen): the column and the row of the corner or middle they count
// from.
enum TOrbAnchor : uint8_t {
    aaTopLeft = 0,
    aaTopCenter = 1,
    aaTopRight = 2,
    aaCenterLeft = 3,
    aaCenterCenter = 4,
    aaCenterRight = 5,
    aaDownLeft = 6,
    aaDownCenter = 7,
    aaDownRight = 8,
};

// The kinds of widget. Each kind's class answers its own; the list and the
// base use it where a kind must be told apart (the hover tag of buttons,
// the wheel's track bar, the focused edit box, the draw guard's class name).
enum class TOrbWidgetKind : uint8_t {
    Base,
    MainForm,
    Label,
    Image,
    GraphicButton,
    ComboBox,
    GripBar,
    CheckBox,
    EditBox,
    ScrollBar,
    StringGrid,
    Chart,
    RadioGroup,
    TrackBar,
};

// The class name of a kind ("TOrbLabel"), as the draw guard logs it.
const char* WidgetKindClassName(TOrbWidgetKind kind);

// "aaTopRight" and the other names, compared with case; any other text is
// aaTopLeft.
TOrbAnchor ParseAnchor(std::string_view text);
// "edtPassword" 1, "edtEmail" 2, any other text 0 (compared with case).
uint8_t ParseEditBoxType(std::string_view text);
// The class key of an object line: the text after its first ":", trimmed
// and unquoted, as written ("TOrbLabelD"); empty without ":".
std::string ExtractClassKey(std::string_view line);

// ---------------------------------------------------------------------------
// Reading one object of a form file

// The lines of one form file, each trimmed of blanks and control characters.
using TDfmLines = std::vector<std::string>;

// Whether a trimmed line opens an object ("object lbTitle: TOrbLabelD").
bool IsDfmObjectLine(std::string_view line);
// The value of a property line, unquoted: a leading double quote removes
// every double quote, then a leading single quote every single quote.
std::string UnquoteDfmValue(std::string_view value);

// One object of a form file as a kind's constructor reads it: the object's
// name and class key, and its property lines up to the next object line or
// the end of the file. A property value may hold ":"; only an object line
// ends the object.
class TDfmReader;
// A font number of a form's widget that the font table has no entry for
// (a negative one among them; -1 and an empty text mean none): said as the
// table says it, with the widget and its file, before the widget lays out
// a text in it; the table's look-ups say it no more.
void CheckFormFontId(const std::string& id, const TDfmReader& reader);

class TDfmReader {
public:
    // The object whose object line is at that index of the lines.
    TDfmReader(const TDfmLines& lines, int32_t objectLine);

    // The object's name ("lbTitle") and its class key, lower-cased
    // ("torblabeld").
    const std::string& ObjectName() const { return name_; }
    const std::string& ClassKey() const { return classKey_; }
    // The next "key = value" line of the object: the key trimmed and
    // lower-cased, the value trimmed and unquoted. Lines without "=" ("end",
    // blank lines) are passed over. False at the object's end.
    bool NextProperty(std::string& key, std::string& value);
    // The items of a list value ("items.strings"), read after its key's
    // line: each following line with its single quotes removed, up to the
    // line that holds ")" (which is removed; the rest of that line is still
    // an item) or the object's end.
    std::vector<std::string> ReadStrings();
    // The line read last (the object line before any property), and the
    // index of the line that ends the object (the next object line, or the
    // line count).
    int32_t LineIndex() const { return index_; }
    int32_t EndLine() const { return end_; }
    // The form file the object is read from (empty when none is named).
    void SetFile(const std::string& file) { file_ = file; }
    const std::string& File() const { return file_; }

private:
    const TDfmLines& lines_;
    std::string name_, classKey_, file_;
    int32_t index_ = 0, end_ = 0;
};

// Integers and Booleans of property values: digits and "-" only, anything
// else 0; true only for the exact text "True".
int32_t DfmInt(const std::string& value);
bool DfmBool(const std::string& value);

// ---------------------------------------------------------------------------
// The widget base

class TOrbDxComponent {
public:
    using TNotifyEvent = std::function<void(TOrbDxComponent& sender)>;
    // A drag from the start point to the current point; both may be changed
    // by the handler.
    using TMouseDragEvent =
        std::function<void(TOrbDxComponent& sender, TPoint& start, TPoint& current)>;

    // The defaults of every field below.
    TOrbDxComponent() = default;
    explicit TOrbDxComponent(std::string name) : Name(std::move(name)) {}
    virtual ~TOrbDxComponent() = default;
    TOrbDxComponent(const TOrbDxComponent&) = delete;
    TOrbDxComponent& operator=(const TOrbDxComponent&) = delete;

    virtual TOrbWidgetKind Kind() const { return TOrbWidgetKind::Base; }
    bool IsMainForm() const { return Kind() == TOrbWidgetKind::MainForm; }

    void Show() { Visible = true; }
    void Hide() { Visible = false; }
    // The hint as a title and a text separated by "|" (a "$" key localised
    // first); with RawHint the whole text is the title.
    void SetHint(const std::string& text);
    void SetHintRaw(const std::string& text) { HintTitle = text; }
    void SetHintText(const std::string& text);
    void SetName(const std::string& text);
    // Joins the widget to its form: the widget's name gets the form's name
    // and "." in front unless it holds the form's name already. A nil form
    // is ignored.
    void SetParent(TOrbMainForm* form);
    void SetWidth(int32_t n);
    void SetLayer(int32_t n);
    void SetGrabOffset(const TPoint& point);
    // Hidden (or shown again) by an event script; only a change acts.
    void SetScriptHidden(bool flag);
    // Disabled by an event script: only graphic buttons take it; any other
    // widget changes nothing.
    virtual void SetDisabled(bool flag);

    // The user-interface state the widget is drawn in. Written through the
    // setter so that the list's per-state draw buckets follow it.
    uint8_t GameState() const { return gameState_; }
    void SetGameState(uint8_t state);
    bool IsInActiveState() const;

    // AbsX, AbsY from the anchor, Left, Top and the form (its size, its
    // design size, and its position when the widget has a level offset).
    void UpdatePosition();
    // The text as tooltip lines (split at its line breaks), shown after the
    // hover delay at the mouse.
    void ShowHintTooltip(TListThings& things, const std::string& text);
    // Draws the widget by its kind while it is visible. A failure of the
    // kind's draw is logged (once while it repeats) and the frame goes on.
    void Draw(TListThings& things);

    // The keys most kinds read alike: "top", "left", "width", "height",
    // "datasetidx", "leveloffset", "orbanchors" and "hint"; false for any
    // other key.
    bool ReadCommonKey(const std::string& key, const std::string& value);
    // The sub-widgets a composite widget owns and draws (a radio group's
    // title, item buttons and labels), each once, in drawing order; the
    // widget tree lists them after their owner.
    virtual void ForEachPart(const std::function<void(const TOrbDxComponent&)>&) const {}

    // Wheel and focus questions the list asks of every widget; the track
    // bar and the edit box answer them. TakeFocus is what a button that an
    // edit box owns calls on it when clicked.
    virtual bool CheckOver() const { return false; }
    virtual bool HasFocus() const { return false; }
    virtual void ReleaseFocus() {}
    virtual void TakeFocus() {}
    // What windows and the widget dump read of any kind: the checked state
    // of two-state kinds and the caption of the kinds that show one; false
    // and empty for the others.
    virtual bool IsChecked() const { return false; }
    virtual const std::string& GetCaption() const;

    // With StayOnScreen, once UpdatePosition has run: when the thing the
    // widget draws into lies left of or above the screen, the widget moves
    // right or down by as much, so that it stays where its form file puts
    // it on the screen.
    void KeepOnScreen();

    // --- Fields (32-bit signed integers unless said otherwise)
    TOrbMainForm* ParentForm = nullptr;  // not owned
    // The data set slot shown or edited; 0 binds nothing.
    int32_t DataSetIdx = 0;
    // On forms: the ButtonTag of the graphic button under the cursor this
    // frame, else -1.
    int32_t HoveredTag = -1;
    std::string HintTitle;
    std::string HintText;
    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TMouseDragEvent OnMouseDrag;
    // A press that began on the widget has left it / was released over it.
    TNotifyEvent OnDragLeave;
    TNotifyEvent OnDragEnd;
    // Forms: the wheel over the form and its scroll bar's arrows; the scroll
    // bar moved the form's scroll position.
    TNotifyEvent OnScrollUp;
    TNotifyEvent OnScrollDown;
    TNotifyEvent OnScrollChange;
    std::string Name;
    // The cursor was over the widget in the previous frame.
    bool Hovered = false;
    int32_t Width = 0, Height = 0;
    int32_t Tag = 0;
    std::string TagString;
    int32_t GrabX = 0, GrabY = 0;
    int32_t Layer = 90;
    bool ScriptHidden = false;
    bool ScriptDisabled = false;
    // While loading: the list index of the form read before the widget.
    int32_t ParentIndex = 0;
    int32_t FormUID = -1;
    int32_t Top = 0, Left = 0;
    TOrbAnchor Anchor = aaTopLeft;
    bool Visible = true;
    bool ShowHint = false;
    // The thing the widget draws into this frame (not owned).
    TThing* Thing = nullptr;
    int32_t AbsX = 0, AbsY = 0;
    int32_t LevelOffset = 0;
    bool StayOnScreen = false;
    bool RawHint = false;
    // Percent; 0 and 100 leave an image's picture at its natural size.
    int32_t Scale = 0;

protected:
    // The kind's own drawing; the base draws nothing.
    virtual void DrawKind(TListThings& things);
    // The list that owns the widget; nil for a widget of no list (the
    // parts of composite widgets, widgets of tests).
    TOrbDxComponentList* OwnerList() const { return owner_; }
    // For a graphic button under the cursor: its tag goes to the outermost
    // form's HoveredTag (forms draw before their widgets, so the form reset
    // it earlier in the frame).
    void SetOuterHoveredTag(int32_t buttonTag);

private:
    friend class TOrbDxComponentList;
    uint8_t gameState_ = 0;
    // The list that owns the widget (not owned), told when its state changes.
    TOrbDxComponentList* owner_ = nullptr;
    // Waiting to be removed at the end of the widget pass: no longer drawn.
    bool removing_ = false;
    // The kind's draw failed in the last frame it ran (logged once, F1).
    std::string drawFailure_;
};

// ---------------------------------------------------------------------------
// The widget list

// How the loader makes the widget of one class key. Main forms are matched
// by the key's first nine characters ("tmainform..."); the form data object
// fills the form read last in the file instead of making a widget.
struct TOrbWidgetKindEntry {
    std::string ClassKey;  // lower-case
    bool KeyIsPrefix = false;
    // The kind's text in the loader's error lines ("ORB LABEL").
    std::string KindText;
    std::function<std::unique_ptr<TOrbDxComponent>(TDfmReader&)> Create;
    std::function<void(TOrbMainForm&, TDfmReader&)> ReadFormData;
};

// The kinds of the widget set, each by its class key: filled into a new
// list by the constructor that loads the forms (UOrbWidgetKinds.cpp, one
// row per kind).
void RegisterWidgetKinds(TOrbDxComponentList& list);

// The largest of 1024, 1152, 1280, 1440, 1600 not above the width; 1024
// below 1152.
int32_t FormVariantWidth(int32_t clientWidth);
// Names compared as the list sorts them: ASCII letters lower-cased, then
// byte by byte as unsigned characters; -1, 0 or 1.
int CompareComponentNames(std::string_view a, std::string_view b);

class TOrbDxComponentList {
public:
    // An empty list with no kind registered (tests, and the front end
    // without a folder).
    explicit TOrbDxComponentList(TFrontEnd* frontEnd);
    // The list of the front end (not owned): every kind registered, then
    // every form file of the folder read for the main window's client width
    // (the height is not used), sorted by name.
    TOrbDxComponentList(TFrontEnd* frontEnd, int32_t clientWidth, int32_t clientHeight,
                        const std::string& folder);
    ~TOrbDxComponentList();
    TOrbDxComponentList(const TOrbDxComponentList&) = delete;
    TOrbDxComponentList& operator=(const TOrbDxComponentList&) = delete;

    // --- Loading
    void RegisterKind(TOrbWidgetKindEntry kind);
    // Reads every "*.dfm" of the folder except the width variants (which
    // are read in place of their base file), sorts the list, logs the count
    // line; the number of files read.
    int32_t LoadFolder(const std::string& folder, int32_t clientWidth, int32_t clientHeight);
    // Reads one file (or its variant for the width); false when it is empty
    // or failed.
    bool dfmLoadFrontEnd(const std::string& file, int32_t clientWidth, int32_t clientHeight);
    // Makes what the object at LineIndex stands for; false when it failed.
    bool ParseObject(const std::string& file);

    // --- The widgets
    // Takes a widget into the list: appended, or put in its sorted place
    // when asked (after widgets of an equal name); its index.
    int32_t AddComponent(std::unique_ptr<TOrbDxComponent> widget, bool sort = true);
    // Removes and frees the widget. Asked during the widget pass (a click
    // handler runs inside it), it is no longer drawn and goes at the pass's
    // end.
    void RemoveComponent(TOrbDxComponent& widget);
    // Removes many at once: each leaves the name index at once, and the
    // list is compacted in one pass (at the pass's end during one).
    void RemoveComponents(const std::vector<TOrbDxComponent*>& widgets);
    // Removes every widget of the form (the widgets whose ParentForm it
    // is), then the form, the same way.
    void RemoveFormComponents(TOrbMainForm& form);
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // The widget at the index; out of range raises std::out_of_range.
    TOrbDxComponent& GetItem(int32_t index) const;
    // Every widget, in the list's order.
    const std::vector<std::unique_ptr<TOrbDxComponent>>& AllComponents() const { return items_; }
    // Stable sort by CompareComponentNames: equal names keep their order.
    void SortByName();
    // The widget of that name, case ignored: the first in list order when
    // names repeat; nil when none.
    TOrbDxComponent* FastFind(const std::string& name) const;
    // FastFind; a missing name is logged ("is missing.") when report is on.
    TOrbDxComponent* GetComponentByName(const std::string& name, bool report) const;
    // The first main form in list order of that UID; nil when none.
    TOrbMainForm* GetMainFormByUID(int32_t uid) const;
    // The main form of that name (case ignored); nil when none is.
    TOrbMainForm* FindMainForm(const std::string& name) const;
    // The first track bar in list order under the cursor, among the
    // visible bars of an active state; nil when none.
    TOrbDxComponent* GetTrackBarUnderMouse() const;
    // The first edit box in list order that has the focus; nil when none.
    TOrbEditBox* FocusedEditBox() const;
    // Takes the focus from the focused edit box (every mouse-up).
    void ReleaseFocus();
    // Draws every widget of an active state, in list order (forms before
    // their widgets).
    void DrawAll(TListThings& things);
    // Releases every script-forced hidden and disabled state.
    void ClearForcedStates();

    // --- Fields
    TFrontEnd* FrontEnd = nullptr;  // not owned
    // The line being read while a file loads; -1 before its first line.
    int32_t LineIndex = -1;
    // The lines of the file being read; empty after it.
    TDfmLines Lines;
    // The list index of the main form read last in the current file; -1
    // before one.
    int32_t CurrentFormIndex = -1;

private:
    friend class TOrbDxComponent;
    const TOrbWidgetKindEntry* findKind(const std::string& classKey) const;
    const std::vector<TOrbMainForm*>& mainForms() const;
    void stateChanged() { bucketsDirty_ = true; }
    void indexWidget(TOrbDxComponent& widget);
    void unindexWidget(TOrbDxComponent& widget);
    void eraseMarked();
    void rebuildBuckets();
    void reportDuplicates() const;

    std::vector<std::unique_ptr<TOrbDxComponent>> items_;
    std::vector<TOrbWidgetKindEntry> kinds_;
    // Lower-case name -> the widgets of that name, in list order.
    std::unordered_map<std::string, std::vector<TOrbDxComponent*>> byName_;
    // Per user-interface state, its widgets with their list positions, in
    // list order.
    std::array<std::vector<std::pair<size_t, TOrbDxComponent*>>, 128> buckets_;
    bool bucketsDirty_ = true;
    // The main forms in list order, rebuilt after the list changes.
    mutable std::vector<TOrbMainForm*> forms_;
    mutable bool formsDirty_ = true;
    // The list index of the first widget of the file being read.
    int32_t fileFirstIndex_ = 0;
    bool inPass_ = false;
    // Some widget waits to be removed at the pass's end.
    bool pendingRemoval_ = false;
};
