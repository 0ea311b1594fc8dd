/*
 * Reads the button records of a folder's screen files into one list sorted by UID and answers
 * look-ups on it. The list constructor picks the files by width class, has each record turned into
 * a button, and sorts at the end, because the UID look-ups are binary searches. Nearly all of
 * those go through one private routine that decides whether a miss is logged. CreateListButtons
 * stores the list in a process-wide slot and hooks it up to the display list; FreeListButtons
 * undoes both.
 */
#include "shell/UButtonDef.h"

#include <algorithm>
#include <unordered_set>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "platform/Global.h"
#include "platform/Text.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UThing.h"

namespace {

void logButtons(const TLogValues& values, int severity) {
    AddToLog(values, severity, loPadFirst, MainChannel);
}

// The two fields of an "x|y|..." text as integers, 0 where one is not a
// number.
void readPair(const std::string& text, int32_t& x, int32_t& y) {
    // Missing fields also count as 0, and fields after the second are ignored: "10|20|0" gives 10
    // and 20, "10" gives 10 and 0.
    const std::vector<std::string_view> fields = SplitFieldsEach(text, '|');
    const auto field = [&](size_t i) {
        int32_t v = 0;
        if (i < fields.size()) StrToIntChecked(plat::trim(fields[i]), v, 0);
        return v;
    };
    x = field(0);
    y = field(1);
}

// The file name part, cut before its first "@".
std::string plainStem(const std::string& path) {
    std::string name = ExtractFileNameNoExt(path);
    const size_t at = name.find('@');
    return at == std::string::npos ? name : name.substr(0, at);
}

std::unique_ptr<TButtonDef> readButton(TStringList& record, const std::string& parentName) {
    auto button = std::make_unique<TButtonDef>();
    button->UID = MakeSystemUID(-2);
    button->ParentName = parentName;
    const auto value = [&](const char* key, const std::string& fallback) {
        return TFileParser::ReadListValue(record, key, fallback);
    };
    // Image has to be read first, because the hover and pressed looks fall back to it. The
    // disabled look falls back to NothingBitmap instead, so it never borrows the normal picture.
    button->Image = value("Image", InvalidBitmap);
    button->OverImage = value("OverImage", button->Image);
    button->DownImage = value("DownImage", button->Image);
    button->DisaImage = value("DisaImage", NothingBitmap);
    button->OverMask = value("OverMask", NothingBitmap);
    button->Hint = value("Hint", "");
    button->UpAction = value("UpAction", NoActionCoded);
    // A caption names a text of the module's tables, or is the text itself.
    button->Caption = Localize(value("Caption", ""));
    button->FontID = value("FontID", "");
    button->ClickSound = value("ClickSound", "-1");
    button->Name = button->Image;
    readPair(value("CapCoo", "0|0|0"), button->CapX, button->CapY);
    button->CapColor = ParseColor(value("CapColor", "0|0|0|255"));
    return button;
}

}  // namespace

// ---------------------------------------------------------------------------
// TButtonDef

TButtonDef::TButtonDef() {
    // A negative UID makes the look-ups treat the button as undefined until a real one is
    // assigned. The field initialisers have already run here, so Name starts as the invalid
    // picture's name.
    UID = -1;
    Name = Image;
}

const std::string& TButtonDef::GetImage(int32_t state) const {
    // The result is a reference, so the two fixed names are statics that outlive the call. The
    // other references point into the button and last only as long as it does.
    static const std::string nothing = NothingBitmap;
    static const std::string invalid = InvalidBitmap;
    switch (state) {
        case bsPressed:
            return DownImage;
        case bsNormal:
            return Image;
        case bsHover:
            return OverImage;
        case bsDisabled:
            return DisaImage;
        case bsHidden:
            return nothing;
        default:
            return invalid;
    }
}

// Width and height are both measured on the normal picture, so a button keeps its size whichever
// look is drawn.
int32_t TButtonDef::GetWidth() const {
    return GetImageWidth(Image);
}

int32_t TButtonDef::GetHeight() const {
    return GetImageHeight(Image);
}

// ---------------------------------------------------------------------------
// TListButtons

TListButtons::TListButtons(const std::string& folder, int32_t width, int32_t /*height*/) {
    TStringList files;
    SplitToListBySet(GetFileList(folder + "\\*.fte", false), files, "\r\n", true);
    // The set answers quickly whether a file's width variant is also in the folder.
    const std::unordered_set<std::string> listed(files.Lines().begin(), files.Lines().end());
    const std::string widthSuffix =
        "@" + std::to_string(TMediaLibrarian::WidthVariant(width)) + ".fte";
    int32_t records = 0;
    for (const std::string& file : files.Lines()) {
        // The variant of the window's width class stands in for its plain
        // file and for the variants of other widths.
        const std::string variant = ExtractFilePath(file) + plainStem(file) + widthSuffix;
        if (file != variant && listed.count(variant)) continue;
        ++FilesRead;
        // A false PreLoad alone does not skip the file: its lines are still used when the parser's
        // cache already holds that very file.
        if (!TFileParser::PreLoad(file) && TFileParser::CachedFileName() != file) continue;
        const std::string parent = plainStem(file);
        // The cache is the parser's: copy the lines before reading keys.
        const TStringList lines = TFileParser::GetCache();
        int line = 0;
        TStringList record;
        while (TFileParser::ReadNextRecord(lines, "{ButtonDef}", "{/ButtonDef}", line, record)) {
            ++line;
            std::unique_ptr<TButtonDef> button = readButton(record, parent);
            // A button without a picture is logged but still added, so every record keeps its
            // place in the reading order.
            if (button->Image == InvalidBitmap)
                logButtons({"TListButtons.Create", "Invalid Image for button:", button->OverImage,
                            button->Hint, button->Caption, button->UpAction},
                           lsError);
            Add(std::move(button));
            ++records;
        }
    }
    // FastFind needs ascending UIDs. The sort moves only the owning pointers, so the buttons
    // themselves stay at their addresses.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const auto& a, const auto& b) { return a->UID < b->UID; });
    logButtons({"TListButtons.Create ", records, " buttons definitions loaded, from", FilesRead,
                " frontend files."},
               lsInfo);
}

// Appends without sorting. A button added after construction needs a UID no lower than the last
// one, or the binary search can miss entries.
int32_t TListButtons::Add(std::unique_ptr<TButtonDef> button) {
    items_.push_back(std::move(button));
    return Count() - 1;
}

TButtonDef* TListButtons::Items(int32_t index) const {
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

TButtonDef* TListButtons::lookup(int32_t uid, const char* operation, int severity,
                                 bool quiet) const {
    // A negative UID is refused before the search and gets its own log text; quiet silences both
    // kinds of miss.
    if (uid < 0) {
        if (!quiet) logButtons({operation, "Undefined button (unknown UID:", uid, ")"}, severity);
        return nullptr;
    }
    const int32_t index = FastFind(items_, uid);
    if (index < 0) {
        if (!quiet) logButtons({operation, "Button UID", uid, "not found"}, severity);
        return nullptr;
    }
    return items_[static_cast<size_t>(index)].get();
}

TButtonDef* TListButtons::Fetch(int32_t uid) const {
    return lookup(uid, "TListButtons.Fetch", lsError, false);
}

TButtonDef* TListButtons::Find(int32_t uid) const {
    // The operation name has no effect here, since a quiet look-up logs nothing.
    return lookup(uid, "TListButtons.Fetch", lsError, true);
}

bool TListButtons::IsButton(int32_t uid) const {
    // Only a negative UID is logged; an unknown one from 0 up simply answers false.
    if (uid < 0) {
        logButtons({"TListButtons.IsButton", "Undefined button UID"}, lsError);
        return false;
    }
    return FastFind(items_, uid) >= 0;
}

int32_t TListButtons::GetUIDFromAction(int32_t parentUID, const std::string& text,
                                       int32_t kind) const {
    // Actions and hints are not sorted, so this is a linear scan. A kind other than the two match
    // kinds finds nothing and ends in the logged -1. A parentUID of -1 searches the buttons not
    // bound to a screen.
    for (const auto& button : items_) {
        if (button->ParentUID != parentUID) continue;
        const std::string& field = kind == bmHint ? button->Hint : button->UpAction;
        if ((kind == bmUpAction || kind == bmHint) && field == text) return button->UID;
    }
    logButtons({"TListButtons.GetUIDFromAction", "action", text, "has no button attached"},
               lsError);
    return -1;
}

std::string TListButtons::GetHint(int32_t uid) const {
    const TButtonDef* button = lookup(uid, "TListButtons.GetHint", lsError, false);
    return button ? button->Hint : std::string();
}

std::string TListButtons::GetUpAction(int32_t uid, bool quiet) const {
    const TButtonDef* button = lookup(uid, "TListButtons.GetUpAction", lsError, quiet);
    return button ? button->UpAction : std::string();
}

int32_t TListButtons::GetParent(int32_t uid) const {
    const TButtonDef* button = lookup(uid, "TListButtons.GetParent", lsError, false);
    return button ? button->ParentUID : -1;
}

// ---------------------------------------------------------------------------
// The process-wide list

TListButtons* ListButtons() {
    return plat::GlobalSlot<TListButtons>().get();
}

TListButtons& CreateListButtons(const std::string& folder, int32_t width, int32_t height) {
    auto& slot = plat::GlobalSlot<TListButtons>();
    // The new list is complete before it replaces an earlier one, whose buttons are then
    // destroyed, so no button pointer may be kept across this call.
    slot = std::make_unique<TListButtons>(folder, width, height);
    // The display list draws a button by its UID and look.
    ThingLookups().Button = [](int32_t uid, int32_t state, TThingButton& look) {
        // The list is fetched on each call instead of captured, so the hook follows a replaced
        // list. On a miss it answers false and leaves look unchanged.
        const TListButtons* list = ListButtons();
        const TButtonDef* button = list ? list->Find(uid) : nullptr;
        if (!button) return false;
        look.Image = button->GetImage(state);
        look.OverMask = button->OverMask;
        return true;
    };
    return *slot;
}

void FreeListButtons() {
    ThingLookups().Button = nullptr;
    plat::GlobalSlot<TListButtons>().reset();
}
