#include "widgets/UOrbDxComponents.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "foundation/UTextDamage.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UOrbFonts.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbEditBox.h"
#include "widgets/UOrbFrontEndRules.h"
#include "widgets/UOrbMainForm.h"

// ---------------------------------------------------------------------------
// Kinds, anchors and the text of object lines

const char* WidgetKindClassName(TOrbWidgetKind kind) {
    switch (kind) {
        case TOrbWidgetKind::Base:
            return "TOrbDxComponent";
        case TOrbWidgetKind::MainForm:
            return "TOrbMainForm";
        case TOrbWidgetKind::Label:
            return "TOrbLabel";
        case TOrbWidgetKind::Image:
            return "TOrbImage";
        case TOrbWidgetKind::GraphicButton:
            return "TOrbGraphicButton";
        case TOrbWidgetKind::ComboBox:
            return "TOrbComboBox";
        case TOrbWidgetKind::GripBar:
            return "TOrbGripBar";
        case TOrbWidgetKind::CheckBox:
            return "TOrbCheckBox";
        case TOrbWidgetKind::EditBox:
            return "TOrbEditBox";
        case TOrbWidgetKind::ScrollBar:
            return "TOrbScrollBar";
        case TOrbWidgetKind::StringGrid:
            return "TOrbStringGrid";
        case TOrbWidgetKind::Chart:
            return "TOrbChart";
        case TOrbWidgetKind::RadioGroup:
            return "TOrbRadioGroup";
        case TOrbWidgetKind::TrackBar:
            return "TOrbTrackBar";
    }
    return "TOrbDxComponent";
}

TOrbAnchor ParseAnchor(std::string_view text) {
    static constexpr std::string_view names[] = {"aaTopLeft",    "aaTopCenter",    "aaTopRight",
                                                 "aaCenterLeft", "aaCenterCenter", "aaCenterRight",
                                                 "aaDownLeft",   "aaDownCenter",   "aaDownRight"};
    for (size_t i = 0; i < std::size(names); ++i)
        if (text == names[i]) return static_cast<TOrbAnchor>(i);
    return aaTopLeft;
}

uint8_t ParseEditBoxType(std::string_view text) {
    if (text == "edtPassword") return 1;
    if (text == "edtEmail") return 2;
    return 0;
}

std::string UnquoteDfmValue(std::string_view value) {
    std::string out(plat::trimView(value));
    if (!out.empty() && out.front() == '"') std::erase(out, '"');
    if (!out.empty() && out.front() == '\'') std::erase(out, '\'');
    return plat::trim(out);
}

std::string ExtractClassKey(std::string_view line) {
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return {};
    return UnquoteDfmValue(line.substr(colon + 1));
}

bool IsDfmObjectLine(std::string_view line) {
    if (line.find(':') == std::string_view::npos) return false;
    return plat::asciiLower(plat::trimView(line.substr(0, 6))) == "object";
}

int32_t DfmInt(const std::string& value) {
    return StrToIntSafe(value, true, 0);
}

bool DfmBool(const std::string& value) {
    return value == "True";
}

namespace {

// Blanks and control characters at both ends go.
std::string trimDfmLine(std::string_view line) {
    size_t b = 0, e = line.size();
    while (b < e && static_cast<unsigned char>(line[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(line[e - 1]) <= ' ') --e;
    return std::string(line.substr(b, e - b));
}

}  // namespace

TDfmReader::TDfmReader(const TDfmLines& lines, int32_t objectLine)
    : lines_(lines), index_(objectLine), end_(static_cast<int32_t>(lines.size())) {
    const std::string& line = lines_.at(static_cast<size_t>(objectLine));
    const size_t colon = line.find(':');
    // "object lbTitle: TOrbLabelD": the word "object" and its blank go.
    std::string head = plat::trim(std::string_view(line).substr(0, colon));
    const size_t blank = head.find(' ');
    head = blank == std::string::npos ? std::string() : head.substr(blank + 1);
    name_ = UnquoteDfmValue(head);
    classKey_ = plat::asciiLower(ExtractClassKey(line));
    for (int32_t i = objectLine + 1; i < end_; ++i)
        if (IsDfmObjectLine(lines_[static_cast<size_t>(i)])) {
            end_ = i;
            break;
        }
}

bool TDfmReader::NextProperty(std::string& key, std::string& value) {
    while (index_ + 1 < end_) {
        const std::string& line = lines_[static_cast<size_t>(++index_)];
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        key = plat::asciiLower(plat::trimView(std::string_view(line).substr(0, eq)));
        value = UnquoteDfmValue(std::string_view(line).substr(eq + 1));
        return true;
    }
    return false;
}

std::vector<std::string> TDfmReader::ReadStrings() {
    std::vector<std::string> items;
    while (index_ + 1 < end_) {
        std::string item = lines_[static_cast<size_t>(++index_)];
        std::erase(item, '\'');
        const size_t close = item.find(')');
        if (close != std::string::npos) {
            item.erase(close, 1);
            items.push_back(plat::trim(item));
            break;
        }
        items.push_back(plat::trim(item));
    }
    return items;
}

// ---------------------------------------------------------------------------
// The widget base

void TOrbDxComponent::SetHint(const std::string& text) {
    if (RawHint) {
        HintTitle = text;
        return;
    }
    const std::string hint = !text.empty() && text[0] == '$' ? Localize(text) : text;
    if (CountFields(hint, '|') < 2) {
        HintTitle = hint;
        HintText.clear();
    } else {
        HintTitle = ExtractField(hint, 1, '|', false);
        HintText = ExtractField(hint, 2, '|', false);
    }
}

bool TOrbDxComponent::ReadCommonKey(const std::string& key, const std::string& value) {
    if (key == "top")
        Top = DfmInt(value);
    else if (key == "left")
        Left = DfmInt(value);
    else if (key == "width")
        SetWidth(DfmInt(value));
    else if (key == "height")
        Height = DfmInt(value);
    else if (key == "datasetidx")
        DataSetIdx = ReadDataSetIdx(value, Name);
    else if (key == "leveloffset")
        LevelOffset = DfmInt(value);
    else if (key == "orbanchors")
        Anchor = ParseAnchor(value);
    else if (key == "hint")
        SetHint(value);
    else
        return false;
    return true;
}

void TOrbDxComponent::SetHintText(const std::string& text) {
    HintText = !text.empty() && text[0] == '$' ? Localize(text) : text;
}

void TOrbDxComponent::SetName(const std::string& text) {
    if (Name == text) return;
    // The list finds widgets by name: it re-files a widget it owns.
    if (owner_) owner_->unindexWidget(*this);
    Name = text;
    if (owner_) owner_->indexWidget(*this);
}

void TOrbDxComponent::SetParent(TOrbMainForm* form) {
    if (!form) return;
    ParentForm = form;
    if (Name.find(form->Name) == std::string::npos) SetName(form->Name + "." + Name);
}

void TOrbDxComponent::SetWidth(int32_t n) {
    if (Width != n) Width = n;
}

void TOrbDxComponent::SetLayer(int32_t n) {
    if (Layer != n) Layer = n;
}

void TOrbDxComponent::SetGrabOffset(const TPoint& point) {
    GrabX = point.X;
    GrabY = point.Y;
}

void TOrbDxComponent::SetScriptHidden(bool flag) {
    if (flag == ScriptHidden) return;
    ScriptHidden = flag;
    Visible = !flag;
}

void TOrbDxComponent::SetDisabled(bool) {
    DebugBeep();
}

void TOrbDxComponent::SetGameState(uint8_t state) {
    state &= 0x7F;
    if (state == gameState_) return;
    gameState_ = state;
    if (owner_) owner_->stateChanged();
}

bool TOrbDxComponent::IsInActiveState() const {
    return GameStates().IsShown(gameState_);
}

namespace {

// The screen size of the frame's view; the front end's size before the
// renderer lends its view.
void screenSize(int32_t& width, int32_t& height) {
    width = height = 0;
    if (const TFrontEnd* fe = FrontEnd()) {
        if (fe->View) {
            width = fe->View->Width;
            height = fe->View->Height;
        } else {
            width = fe->Width;
            height = fe->Height;
        }
    }
}

// One axis of a position: the anchor's column (or row) 0 near, 1 centre,
// 2 far, in an area of size area; a far edge measures from the design size
// when the form has one.
int32_t anchoredCoordinate(int column, int32_t area, int32_t size, int32_t offset, int32_t design) {
    switch (column) {
        case 0:
            return offset;
        case 1:
            return area / 2 - size / 2 + offset;
        default:
            return design != 0 ? area - size - (design - offset) : area - size - offset;
    }
}

}  // namespace

void TOrbDxComponent::UpdatePosition() {
    int32_t sw = 0, sh = 0;
    screenSize(sw, sh);
    int32_t ox = 0, oy = 0, aw = sw, ah = sh, dw = 0, dh = 0;
    if (const TOrbMainForm* p = ParentForm) {
        if (LevelOffset != 0) {
            ox = p->AbsX;
            oy = p->AbsY;
        }
        aw = std::min(sw, p->Width);
        ah = std::min(sh, p->Height);
        dw = p->DesignWidth;
        dh = p->DesignHeight;
    }
    // An anchor outside the nine (written by a window, never parsed) is
    // measured from the top left: adding the form's place to the last
    // frame's position would move the widget a little further every frame.
    const int anchor = Anchor > aaDownRight ? aaTopLeft : Anchor;
    AbsX = anchoredCoordinate(anchor % 3, aw, Width, Left, dw) + ox;
    AbsY = anchoredCoordinate(anchor / 3, ah, Height, Top, dh) + oy;
}

const std::string& TOrbDxComponent::GetCaption() const {
    static const std::string none;
    return none;
}

void TOrbDxComponent::KeepOnScreen() {
    if (!StayOnScreen || !Thing) return;
    if (Thing->X < 0) AbsX -= Thing->X;
    if (Thing->Y < 0) AbsY -= Thing->Y;
}

void TOrbDxComponent::ShowHintTooltip(TListThings& things, const std::string& text) {
    TFrontEnd* fe = FrontEnd();
    if (!fe || !fe->View) return;
    std::vector<std::string> lines;
    size_t from = 0;
    while (true) {
        const size_t at = text.find_first_of("\r\n", from);
        lines.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + (text.compare(at, 2, "\r\n") == 0 ? 2 : 1);
    }
    // A widget's hint belongs to the newer windows: the tooltip window shows
    // it where there is one; a raw hint keeps its "@" in the old box.
    ShowToolTip(things, lines, true, *fe->View, RawHint);
}

void TOrbDxComponent::DrawKind(TListThings&) {}

void TOrbDxComponent::SetOuterHoveredTag(int32_t buttonTag) {
    TOrbDxComponent* outer = this;
    if (ParentForm) outer = ParentForm->ParentForm ? ParentForm->ParentForm : ParentForm;
    outer->HoveredTag = buttonTag;
}

namespace {

TLogValues drawFailureLine(const std::string& message, TOrbWidgetKind kind,
                           const std::string& name) {
    return {"TOrbDxComponent.Draw",    "Exception caught:", message, "Class:",
            WidgetKindClassName(kind), "Component:",        name};
}

}  // namespace

void TOrbDxComponent::Draw(TListThings& things) {
    if (!Visible) return;
    std::string failure;
    try {
        if (IsMainForm()) HoveredTag = -1;
        DrawKind(things);
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown exception";
    }
    // F1: a draw that fails every frame is written once and its repeats
    // counted; once it draws again (or fails otherwise) a failure is news.
    if (failure != drawFailure_ && !drawFailure_.empty())
        RearmThingLog(drawFailureLine(drawFailure_, Kind(), Name));
    drawFailure_ = failure;
    if (!failure.empty()) LogThingOnce(drawFailureLine(failure, Kind(), Name), lsError);
}

// ---------------------------------------------------------------------------
// The widget list

int32_t FormVariantWidth(int32_t clientWidth) {
    for (int32_t w : {1600, 1440, 1280, 1152})
        if (clientWidth >= w) return w;
    return 1024;
}

int CompareComponentNames(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(plat::asciiLowerChar(a[i]));
        const auto cb = static_cast<unsigned char>(plat::asciiLowerChar(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

TOrbDxComponentList::TOrbDxComponentList(TFrontEnd* frontEnd) : FrontEnd(frontEnd) {}

TOrbDxComponentList::TOrbDxComponentList(TFrontEnd* frontEnd, int32_t clientWidth,
                                         int32_t clientHeight, const std::string& folder)
    : FrontEnd(frontEnd) {
    RegisterWidgetKinds(*this);
    if (!folder.empty()) LoadFolder(folder, clientWidth, clientHeight);
}

TOrbDxComponentList::~TOrbDxComponentList() = default;

void TOrbDxComponentList::RegisterKind(TOrbWidgetKindEntry kind) {
    kinds_.push_back(std::move(kind));
}

const TOrbWidgetKindEntry* TOrbDxComponentList::findKind(const std::string& classKey) const {
    for (const TOrbWidgetKindEntry& kind : kinds_)
        if (kind.KeyIsPrefix ? classKey.starts_with(kind.ClassKey) : classKey == kind.ClassKey)
            return &kind;
    return nullptr;
}

int32_t TOrbDxComponentList::LoadFolder(const std::string& folder, int32_t clientWidth,
                                        int32_t clientHeight) {
    int32_t loaded = 0, listed = 0;
    try {
        TStringList found;
        SplitToListBySet(GetFileList(folder + "\\*.dfm", false), found, "\r\n", true);
        listed = found.Count();
        // Equal names keep the order of their files: read the files in one
        // fixed order, whatever the file system lists.
        std::vector<std::string> files(found.Lines().begin(), found.Lines().end());
        std::sort(files.begin(), files.end());
        for (const std::string& path : files) {
            // A width variant ("Name@1280.dfm") is read only in place of its base.
            if (ExtractFileName(path).find('@') != std::string::npos) continue;
            dfmLoadFrontEnd(path, clientWidth, clientHeight);
            ++loaded;
        }
        SortByName();
        reportDuplicates();
    } catch (const std::exception& e) {
        LogCaught("TOrbDxComponentList.Create", e.what(), 0);
    }
    AddToLog({"TOrbDxComponentList.Create ", loaded, " frontend definitions loaded, from", listed,
              " frontend files."},
             lsInfo, loPadFirst, MainChannel);
    return loaded;
}

void TOrbDxComponentList::reportDuplicates() const {
    for (size_t i = 1; i < items_.size(); ++i)
        if (CompareComponentNames(items_[i - 1]->Name, items_[i]->Name) == 0 &&
            (i < 2 || CompareComponentNames(items_[i - 2]->Name, items_[i]->Name) != 0))
            AddToLog({"TOrbDxComponentList.Create", "Duplicate component name:", items_[i]->Name,
                      "(the first in file order is used)"},
                     lsError, loPadFirst, MainChannel);
}

namespace {

// What a form file holds that its writer never writes: control bytes, an
// "object" without its "end" (a file cut short) or an "end" without its
// object, and a whole number that no integer holds.
TTextDamage dfmDamage(const std::string& text, const std::vector<std::string>& lines) {
    TTextDamage damage = ControlDamage(text);
    std::vector<int64_t> open;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const int64_t at = static_cast<int64_t>(i) + 1;
        if (IsDfmObjectLine(l)) {
            open.push_back(at);
            continue;
        }
        if (plat::sameText(l, "end")) {
            if (open.empty()) {
                damage.TagsUnpaired = true;
                damage.Note(at, l);
            } else {
                open.pop_back();
            }
            continue;
        }
        const size_t eq = l.find('=');
        if (eq == std::string::npos) continue;
        std::string_view v = plat::trimView(std::string_view(l).substr(eq + 1));
        if (!v.empty() && v[0] == '-') v.remove_prefix(1);
        if (v.size() < 10 || v.find_first_not_of("0123456789") != std::string_view::npos) continue;
        int64_t n = 0;
        bool tooLarge = v.size() > 11;
        for (char c : v) {
            if (tooLarge) break;
            n = n * 10 + (c - '0');
        }
        if (tooLarge || n > INT32_MAX) damage.Note(at, l);
    }
    for (int64_t at : open) {
        damage.TagsUnpaired = true;
        damage.Note(at, lines[static_cast<size_t>(at - 1)]);
    }
    return damage;
}

}  // namespace

void CheckFormFontId(const std::string& id, const TDfmReader& reader) {
    TOrbFonts* fonts = OrbFonts();
    if (!fonts || id.empty() || id == "-1") return;
    const std::string_view digits = id[0] == '-' ? std::string_view(id).substr(1) : id;
    if (digits.empty() || digits.size() > 9 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return;
    const int32_t index = std::stoi(id);
    if (index >= 0 && index < fonts->Count()) return;
    AddToLog({"TOrbFonts.Get", "Object index", index, "too high", "component:", reader.ObjectName(),
              "file:", reader.File()},
             lsError, loPadFirst, MainChannel);
    fonts->NoteReported(id);
}

bool TOrbDxComponentList::dfmLoadFrontEnd(const std::string& file, int32_t clientWidth, int32_t) {
    struct TLinesScope {
        TOrbDxComponentList& list;
        ~TLinesScope() {
            list.Lines.clear();
            list.LineIndex = -1;
        }
    } scope{*this};
    try {
        // A form file stands on its own: widgets of a file without a main
        // form never join another file's form.
        CurrentFormIndex = -1;
        fileFirstIndex_ = Count();
        std::string path = file;
        const std::string variant = ExtractFilePath(file) + ExtractFileNameNoExt(file) + "@" +
                                    std::to_string(FormVariantWidth(clientWidth)) + ".dfm";
        if (plat::fileExists(variant)) path = variant;
        LineIndex = -1;
        Lines.clear();
        std::string text;
        if (plat::readFile(path, text)) {
            size_t from = 0;
            while (from < text.size()) {
                size_t at = text.find('\n', from);
                if (at == std::string::npos) at = text.size();
                Lines.push_back(trimDfmLine(std::string_view(text).substr(from, at - from)));
                from = at + 1;
            }
        }
        if (Lines.empty()) {
            AddToLog({"TOrbDxComponentList.dfmLoadFrontEnd", "Incorrect File:", path}, lsError,
                     loPadFirst, MainChannel);
            return false;
        }
        ReportTextDamage("TOrbDxComponentList.dfmLoadFrontEnd", path, dfmDamage(text, Lines),
                         lsWarning);
        bool orphans = false;
        while (LineIndex + 1 < static_cast<int32_t>(Lines.size())) {
            ++LineIndex;
            if (!IsDfmObjectLine(Lines[static_cast<size_t>(LineIndex)])) continue;
            const int32_t before = Count();
            ParseObject(path);
            if (CurrentFormIndex == -1 && Count() > before) orphans = true;
        }
        if (orphans)
            AddToLog({"TOrbDxComponentList.dfmLoadFrontEnd",
                      "Components read before any main form keep no form, in", path},
                     lsError, loPadFirst, MainChannel);
        return true;
    } catch (const std::exception& e) {
        AddToLog({"TOrbDxComponentList.dfmLoadFrontEnd", "Exception caught:", e.what()}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
}

bool TOrbDxComponentList::ParseObject(const std::string& file) {
    const int32_t objectLine = LineIndex;
    const std::string& line = Lines.at(static_cast<size_t>(objectLine));
    TDfmReader reader(Lines, objectLine);
    reader.SetFile(file);
    // The loop of the file goes on at the line that ends the object, which
    // is never the object line itself (a file's last line is read once).
    LineIndex = reader.EndLine() - 1;
    const TOrbWidgetKindEntry* kind = findKind(reader.ClassKey());
    if (!kind) return true;
    try {
        if (kind->ReadFormData) {
            if (CurrentFormIndex == -1) return true;
            auto& form = static_cast<TOrbMainForm&>(GetItem(CurrentFormIndex));
            kind->ReadFormData(form, reader);
            if (FrontEnd) FrontEnd->BindFrontEnd(form.Name, form.FormUID);
            for (int32_t i = fileFirstIndex_; i < Count(); ++i) {
                TOrbDxComponent& w = *items_[static_cast<size_t>(i)];
                if (w.ParentIndex != CurrentFormIndex) continue;
                w.FormUID = form.FormUID;
                w.SetGameState(form.GameState());
                w.SetLayer(form.Layer);
                w.Thing = form.Thing;
                if (&w != &form) w.SetParent(&form);
            }
        } else if (kind->Create) {
            std::unique_ptr<TOrbDxComponent> made = kind->Create(reader);
            if (!made) return true;
            const bool isForm = made->IsMainForm();
            if (isForm) {
                made->ParentIndex = Count();
            } else if (CurrentFormIndex != -1) {
                made->ParentIndex = CurrentFormIndex;
            }
            const int32_t at = AddComponent(std::move(made), false);
            if (isForm) CurrentFormIndex = at;
        }
        return true;
    } catch (const std::exception& e) {
        AddToLog({"TOrbDxComponentList.ParseObject", "Exception caught:",
                  std::string(e.what()) + file + " " + line + " " + kind->KindText},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
}

void TOrbDxComponentList::indexWidget(TOrbDxComponent& widget) {
    // A widget waiting for the pass's end is out of the index for good: a
    // look-up never finds it, so a window makes a fresh one in its place.
    if (widget.removing_) return;
    std::vector<TOrbDxComponent*>& same = byName_[plat::asciiLower(widget.Name)];
    same.push_back(&widget);
    // An appended widget comes after its namesakes; a renamed one or one
    // put in its sorted place is filed by its list position, so a look-up
    // answers the first in list order without sorting again. Only names
    // that repeat pay for the walk.
    if (same.size() == 1 || items_.back().get() == &widget) return;
    std::vector<TOrbDxComponent*> ordered;
    ordered.reserve(same.size());
    for (const auto& w : items_)
        if (std::find(same.begin(), same.end(), w.get()) != same.end()) ordered.push_back(w.get());
    same = std::move(ordered);
}

void TOrbDxComponentList::unindexWidget(TOrbDxComponent& widget) {
    const auto it = byName_.find(plat::asciiLower(widget.Name));
    if (it == byName_.end()) return;
    std::erase(it->second, &widget);
    if (it->second.empty()) byName_.erase(it);
}

int32_t TOrbDxComponentList::AddComponent(std::unique_ptr<TOrbDxComponent> widget, bool sort) {
    TOrbDxComponent& w = *widget;
    w.owner_ = this;
    auto at = items_.end();
    if (sort)
        at = std::upper_bound(
            items_.begin(), items_.end(), w.Name,
            [](const std::string& name, const std::unique_ptr<TOrbDxComponent>& x) {
                return CompareComponentNames(name, x->Name) < 0;
            });
    at = items_.insert(at, std::move(widget));
    indexWidget(w);
    bucketsDirty_ = formsDirty_ = true;
    return static_cast<int32_t>(at - items_.begin());
}

void TOrbDxComponentList::eraseMarked() {
    bool formGone = false;
    for (const auto& w : items_)
        if (w->removing_) {
            unindexWidget(*w);
            formGone = formGone || w->IsMainForm();
        }
    // A widget that stays never keeps a link to its removed form.
    if (formGone)
        for (const auto& w : items_)
            if (!w->removing_ && w->ParentForm && w->ParentForm->removing_) w->ParentForm = nullptr;
    // One pass over the list, however many go (the war map drops many).
    std::erase_if(items_, [](const std::unique_ptr<TOrbDxComponent>& w) { return w->removing_; });
    bucketsDirty_ = formsDirty_ = true;
    pendingRemoval_ = false;
}

void TOrbDxComponentList::RemoveComponent(TOrbDxComponent& widget) {
    if (widget.owner_ != this) return;
    // Out of the name index at once; freed when the pass ends.
    if (!widget.removing_) unindexWidget(widget);
    widget.removing_ = true;
    pendingRemoval_ = true;
    if (!inPass_) eraseMarked();
}

void TOrbDxComponentList::RemoveComponents(const std::vector<TOrbDxComponent*>& widgets) {
    for (TOrbDxComponent* w : widgets) {
        if (!w || w->owner_ != this || w->removing_) continue;
        unindexWidget(*w);
        w->removing_ = true;
        pendingRemoval_ = true;
    }
    if (pendingRemoval_ && !inPass_) eraseMarked();
}

void TOrbDxComponentList::RemoveFormComponents(TOrbMainForm& form) {
    if (form.owner_ != this) return;
    for (const auto& w : items_)
        if (w->ParentForm == &form && !w->removing_) {
            unindexWidget(*w);
            w->removing_ = true;
        }
    RemoveComponent(form);
}

TOrbDxComponent& TOrbDxComponentList::GetItem(int32_t index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return *items_[static_cast<size_t>(index)];
}

void TOrbDxComponentList::SortByName() {
    std::stable_sort(
        items_.begin(), items_.end(),
        [](const std::unique_ptr<TOrbDxComponent>& a, const std::unique_ptr<TOrbDxComponent>& b) {
            return CompareComponentNames(a->Name, b->Name) < 0;
        });
    byName_.clear();
    for (const auto& w : items_)
        if (!w->removing_) byName_[plat::asciiLower(w->Name)].push_back(w.get());
    bucketsDirty_ = formsDirty_ = true;
}

TOrbDxComponent* TOrbDxComponentList::FastFind(const std::string& name) const {
    const auto it = byName_.find(plat::asciiLower(name));
    if (it == byName_.end() || it->second.empty()) return nullptr;
    return it->second.front();
}

TOrbDxComponent* TOrbDxComponentList::GetComponentByName(const std::string& name,
                                                         bool report) const {
    if (TOrbDxComponent* w = FastFind(name)) return w;
    // F4: a window asking every frame for a control its form lacks is
    // told once.
    if (report)
        LogThingOnce({"TOrbDxComponentList.GetComponentByName", name, "is missing."}, lsError);
    return nullptr;
}

const std::vector<TOrbMainForm*>& TOrbDxComponentList::mainForms() const {
    // Asked every frame: the forms alone are walked, not the thousands of
    // widgets beside them.
    if (formsDirty_) {
        forms_.clear();
        for (const auto& w : items_)
            if (w->IsMainForm()) forms_.push_back(static_cast<TOrbMainForm*>(w.get()));
        formsDirty_ = false;
    }
    return forms_;
}

TOrbMainForm* TOrbDxComponentList::GetMainFormByUID(int32_t uid) const {
    for (TOrbMainForm* form : mainForms())
        if (form->FormUID == uid) return form;
    return nullptr;
}

TOrbMainForm* TOrbDxComponentList::FindMainForm(const std::string& name) const {
    const auto it = byName_.find(plat::asciiLower(name));
    if (it == byName_.end()) return nullptr;
    for (TOrbDxComponent* w : it->second)
        if (w->IsMainForm()) return static_cast<TOrbMainForm*>(w);
    return nullptr;
}

TOrbDxComponent* TOrbDxComponentList::GetTrackBarUnderMouse() const {
    // Only a bar drawn this frame may take the wheel: a hidden bar or one
    // of a state that is not shown keeps its cursor's last hover.
    for (const auto& w : items_)
        if (w->Kind() == TOrbWidgetKind::TrackBar && w->Visible && !w->removing_ &&
            w->IsInActiveState() && w->CheckOver())
            return w.get();
    return nullptr;
}

TOrbEditBox* TOrbDxComponentList::FocusedEditBox() const {
    for (const auto& w : items_)
        if (w->Kind() == TOrbWidgetKind::EditBox && w->HasFocus())
            return static_cast<TOrbEditBox*>(w.get());
    return nullptr;
}

void TOrbDxComponentList::ReleaseFocus() {
    if (TOrbEditBox* box = FocusedEditBox()) box->ReleaseFocus();
}

void TOrbDxComponentList::rebuildBuckets() {
    for (auto& bucket : buckets_) bucket.clear();
    for (size_t i = 0; i < items_.size(); ++i)
        buckets_[items_[i]->GameState()].push_back({i, items_[i].get()});
    bucketsDirty_ = false;
}

void TOrbDxComponentList::DrawAll(TListThings& things) {
    if (bucketsDirty_) rebuildBuckets();
    // Only the buckets of the active states are walked, merged back into
    // list order so that forms draw before their widgets. The buckets stay
    // as they are during the pass: widgets added or re-stated by a handler
    // join them in the next frame, and removals wait for the pass's end.
    const TGameStatesHandler& states = GameStates();
    struct TCursor {
        const std::vector<std::pair<size_t, TOrbDxComponent*>>* bucket;
        size_t next;
    };
    std::vector<TCursor> active;
    for (size_t state = 0; state < buckets_.size(); ++state)
        if (!buckets_[state].empty() && states.IsShown(static_cast<int32_t>(state)))
            active.push_back({&buckets_[state], 0});
    // A widget's thing lives one frame: a form not drawn in this one
    // (hidden, or of a state that is off) gives its widgets none to draw
    // into, and a widget that draws nothing this frame (an image without
    // its picture) keeps no pointer to a thing the last frame freed, which
    // a new thing may have taken the place of.
    for (const auto& w : items_) w->Thing = nullptr;
    if (active.empty()) return;
    inPass_ = true;
    while (true) {
        TCursor* pick = nullptr;
        for (TCursor& c : active) {
            if (c.next >= c.bucket->size()) continue;
            if (!pick || (*c.bucket)[c.next].first < (*pick->bucket)[pick->next].first) pick = &c;
        }
        if (!pick) break;
        TOrbDxComponent* w = (*pick->bucket)[pick->next++].second;
        // A handler earlier in the pass may have left the widget's state.
        if (!w->removing_ && w->IsInActiveState()) w->Draw(things);
    }
    inPass_ = false;
    if (pendingRemoval_) eraseMarked();
}

void TOrbDxComponentList::ClearForcedStates() {
    for (const auto& w : items_) {
        if (w->ScriptHidden) w->SetScriptHidden(false);
        if (w->ScriptDisabled) w->SetDisabled(false);
    }
}
