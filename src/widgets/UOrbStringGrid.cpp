#include "widgets/UOrbStringGrid.h"

#include <utility>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UMediaService.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "platform/StringList.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UThing.h"
#include "widgets/UOrbDataSet.h"

namespace {

bool gridNamesPicture(const std::string& name) {
    return !name.empty() && name != NothingBitmap;
}

}  // namespace

TOrbStringGrid::TOrbStringGrid()
    : BgTexture(NothingBitmap), BgHeadTexture(NothingBitmap), UID(MakeSystemUID(-2)) {}

TOrbStringGrid::~TOrbStringGrid() = default;

uint8_t TOrbStringGrid::ParseCellAlign(const std::string& text) {
    if (text == "taRightJustify") return 1;
    if (text == "taCenter") return 2;
    return 0;
}

uint8_t TOrbStringGrid::ParseCellLayout(const std::string& text) {
    if (text == "tlCenter") return 1;
    if (text == "tlBottom") return 2;
    return 0;
}

std::unique_ptr<TOrbDxComponent> TOrbStringGrid::Create(TDfmReader& reader) {
    auto grid = std::make_unique<TOrbStringGrid>();
    TOrbStringGrid& g = *grid;
    g.SetName(reader.ObjectName());
    std::string key, value;
    while (reader.NextProperty(key, value)) {
        if (g.ReadCommonKey(key, value)) continue;
        if (key == "bgtexture")
            g.SetBgTexture(value);
        else if (key == "bgheadtexture")
            g.SetBgHeadTexture(value);
        else if (key == "text")
            g.Text = value;
        else if (key == "headers")
            g.Headers = DfmBool(value);
        else if (key == "colcount")
            g.ColCount = DfmInt(value);
        else if (key == "rowcount")
            g.RowCount = DfmInt(value);
        else if (key == "defaultcolwidth")
            g.DefaultColWidth = DfmInt(value);
        else if (key == "defaultrowheight")
            g.DefaultRowHeight = DfmInt(value);
        else if (key == "gridlinewidth")
            g.GridLineWidth = DfmInt(value);
        else if (key == "fontid")
            g.FontId = value;
        else if (key == "fontcolor")
            g.FontColor = ParseColor(value);
        else if (key == "cellalign")
            g.CellAlign = ParseCellAlign(value);
        else if (key == "celllayout")
            g.CellLayout = ParseCellLayout(value);
    }
    // A grid without a row or a column has no cells to build or draw; told
    // once, as the form is read once.
    if (g.ColCount < 1 || g.RowCount < 1)
        AddToLog({"TOrbStringGrid.Create", "Grid without cells: colcount", g.ColCount, "rowcount",
                  g.RowCount, "on", g.Name},
                 lsError, loPadFirst, MainChannel);
    g.BuildCells();
    return grid;
}

void TOrbStringGrid::takeTexture(std::string& texture, const std::string& other,
                                 const std::string& name, const char* method) {
    if (!gridNamesPicture(name)) return;
    const int32_t w = GetImageWidth(name), h = GetImageHeight(name);
    // The first texture of a known size sets the cells' size; the other
    // must then match it.
    if (w != 0 && h != 0) {
        if (other == NothingBitmap) {
            DefaultColWidth = w;
            DefaultRowHeight = h;
        } else if (w != DefaultColWidth || h != DefaultRowHeight) {
            AddToLog({method, "Incorrect Image Size !"}, lsError, loPadFirst, MainChannel);
        }
    }
    texture = name;
}

void TOrbStringGrid::SetBgTexture(const std::string& name) {
    takeTexture(BgTexture, BgHeadTexture, name, "TOrbStringGrid.SetBgTexture");
    ShowBackground = BgTexture != NothingBitmap && (!Headers || BgHeadTexture != NothingBitmap);
}

void TOrbStringGrid::SetBgHeadTexture(const std::string& name) {
    if (!Headers) return;
    takeTexture(BgHeadTexture, BgTexture, name, "TOrbStringGrid.SetBgHeadTexture");
    ShowBackground = BgTexture != NothingBitmap && BgHeadTexture != NothingBitmap;
}

int32_t TOrbStringGrid::ColumnOffset(int32_t n) const {
    if (Cells.empty()) return 0;
    const std::vector<TOrbSGCellule>& row0 = Cells.front();
    int32_t sum = 0;
    for (int32_t j = 0; j < n && j < static_cast<int32_t>(row0.size()); ++j)
        sum += row0[static_cast<size_t>(j)].Width;
    return sum;
}

void TOrbStringGrid::BuildCells() {
    if (ColCount < 1 || RowCount < 1) {
        Cells.clear();
        return;
    }
    Cells.resize(static_cast<size_t>(RowCount));
    for (std::vector<TOrbSGCellule>& row : Cells) {
        const size_t before = row.size();
        row.resize(static_cast<size_t>(ColCount));
        // A cell's UID is given once: a new UID per cell at every refill
        // would run through the system UID range.
        for (size_t j = before; j < row.size(); ++j) row[j].UID = MakeSystemUID(-2);
    }
    // Views into the text: a refill compares 2,900 lines and copies only
    // the changed ones.
    const std::vector<std::string_view> lines = plat::splitLineViews(Text);
    if (static_cast<int64_t>(lines.size()) < static_cast<int64_t>(ColCount) * RowCount) return;
    for (int32_t i = 0; i < RowCount; ++i)
        for (int32_t j = 0; j < ColCount; ++j) {
            TOrbSGCellule& cell = Cells[static_cast<size_t>(i)][static_cast<size_t>(j)];
            if (cell.Width == 0) cell.Width = DefaultColWidth;
            if (cell.Height == 0) cell.Height = DefaultRowHeight;
            applyLine(i, j,
                      lines[static_cast<size_t>(i) * static_cast<size_t>(ColCount) +
                            static_cast<size_t>(j)]);
        }
}

void TOrbStringGrid::applyLine(int32_t row, int32_t col, std::string_view line) {
    TOrbSGCellule& cell = Cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
    // The same line again leaves the cell as it is: its label keeps its
    // layout.
    if (cell.Line == line && (cell.Label || cell.Image)) return;
    cell.Line = line;
    if (line.empty() || line[0] != '@') {
        if (!cell.Label) {
            cell.Label = std::make_unique<TOrbLabel>();
            TOrbLabel& l = *cell.Label;
            l.FontId = FontId;
            l.FontColor = FontColor;
            l.MultiLines = true;
            l.Alignment = CellAlign;
            l.TextLayout = CellLayout;
            l.Left = ColumnOffset(col);
            l.Top = row * DefaultRowHeight + 1;
            l.SetWidth(cell.Width);
            l.DefinedWidth = cell.Width;
            l.Height = DefaultRowHeight;
            l.SetParent(&cellForm_);
            l.FormUID = FormUID;
            l.SetGameState(GameState());
        }
        cell.Label->SetCaption(cell.Line);
        ++captionsSet_;
        return;
    }
    std::string picture(line);
    std::erase(picture, '@');
    std::string hint;
    if (CountFields(picture, '|') >= 2) {
        hint = ExtractField(picture, 2, '|', false);
        picture = ExtractField(picture, 1, '|', false);
    }
    if (!cell.Image) cell.Image = std::make_unique<TOrbImage>();
    TOrbImage& image = *cell.Image;
    image.LevelOffset = 1;
    image.SetImage(picture.empty() ? std::string(NothingBitmap) : picture);
    image.SetHint(hint);
    image.SetLayer(Layer + 1);
    if (gridNamesPicture(picture)) {
        placePicture(cell);
        image.Left = ColumnOffset(col) + cell.ImageX;
        image.Top = row * DefaultRowHeight + cell.ImageY;
    }
}

void TOrbStringGrid::placePicture(TOrbSGCellule& cell) {
    const int32_t w = cell.Image->Width, h = cell.Image->Height;
    // Aligned inside the cell's own width (a picture centred in a 64-wide
    // cell sits (64 - w) / 2 from the cell's left, whatever the grid's
    // width).
    cell.ImageX = CellAlign == 1 ? cell.Width - w : CellAlign == 2 ? (cell.Width - w) / 2 : 0;
    cell.ImageY = CellLayout == 1   ? (DefaultRowHeight - h) / 2
                  : CellLayout == 2 ? DefaultRowHeight - h
                                    : 0;
}

void TOrbStringGrid::DrawKind(TListThings& things) {
    if (!IsInActiveState()) return;
    if (DataSetIdx > 0 && TOrbDataSet::Binds(DataSetIdx)) {
        const uint64_t stamp = DataSet().Changes(DataSetIdx);
        if (!slotRead_ || stamp != slotStamp_) {
            slotRead_ = true;
            slotStamp_ = stamp;
            const std::string& slot = DataSet().Get(DataSetIdx);
            if (slot != Text) {
                Text = slot;
                BuildCells();
            }
        }
    }
    if (Cells.empty()) return;

    TOrbMainForm* form = ParentForm;
    Thing = form && form->Thing ? form->Thing : nullptr;
    UpdatePosition();
    const int32_t x = AbsX, y = AbsY;
    // Commands on the form's thing are placed from the form's origin; on a
    // thing of the grid's own, from the grid's.
    int32_t ox = x, oy = y;
    if (!Thing) {
        Thing = AddGME(things, x, y, UID, 255, 255, 255, 255, FormUID >= 0, -1, FormUID, Layer,
                       FormUID, 225, NothingBitmap, "{None}", FormUID, FormUID);
        ox = oy = 0;
    }

    if (GridLineWidth != 0) {
        for (int32_t k = 0; k <= ColCount; ++k) {
            const int32_t lx = ox + ColumnOffset(k);
            Thing->AddLine(lx, oy, lx, oy + Height, FontColor, 1, "", 1.0f);
        }
        for (int32_t k = 0; k <= RowCount; ++k) {
            const int32_t ly = oy + k * DefaultRowHeight;
            Thing->AddLine(ox, ly, ox + Width, ly, FontColor, 1, "", 1.0f);
        }
    }

    if (ShowBackground)
        for (int32_t i = 0; i < RowCount; ++i)
            for (int32_t j = 0; j < ColCount; ++j) {
                const bool head = Headers && (i == 0 || j == 0);
                Thing->AddBitmap(head ? BgHeadTexture : BgTexture, ox + j * DefaultColWidth,
                                 oy + i * DefaultRowHeight, true,
                                 Cells[static_cast<size_t>(i)][static_cast<size_t>(j)].UID, false,
                                 100, false, -1);
            }

    // The cell labels measure from a form that stands where the grid
    // stands (inside the grid's form, when the grid draws on its thing).
    cellForm_.ParentForm = LevelOffset == 0 ? form : nullptr;
    cellForm_.AbsX = x;
    cellForm_.AbsY = y;
    cellForm_.SetWidth(Width);
    cellForm_.Height = Height;
    for (int32_t i = 0; i < RowCount; ++i)
        for (int32_t j = 0; j < ColCount; ++j) {
            TOrbSGCellule& cell = Cells[static_cast<size_t>(i)][static_cast<size_t>(j)];
            // The cells take the grid's window, UID and state every frame:
            // the form's data reaches the grid after its cells were made.
            if (cell.Label) {
                TOrbLabel& l = *cell.Label;
                l.FormUID = FormUID;
                l.SetGameState(GameState());
                l.Left = ColumnOffset(j);
                // Above the grid, whatever its depth: a fixed depth would hide
                // the cells under a window drawn higher.
                l.SetLayer(Layer + 1);
                l.Draw(things);
            }
            if (cell.Image) {
                TOrbImage& image = *cell.Image;
                // Placed from the form's origin, or from the screen's when
                // the grid's own place is already absolute.
                image.ParentForm = LevelOffset == 0 ? form : nullptr;
                image.FormUID = FormUID;
                image.SetGameState(GameState());
                image.SetLayer(Layer + 1);
                placePicture(cell);
                image.Left = x + ColumnOffset(j) + cell.ImageX;
                image.Top = y + i * DefaultRowHeight + cell.ImageY;
                image.Draw(things);
            }
        }

    const TGameSim* sim = GameSim();
    if (!HintTitle.empty() && sim && sim->MouseOverUID == UID) ShowHintTooltip(things, HintTitle);
}
