// The string grid: a fixed grid of ColCount x RowCount cells over optional
// background tiles and grid lines, each cell a text (a label) or a picture
// ("@picture|hint"). The cells come from a text of one line per cell in row
// order: the "text" key, or the grid's data set slot, which a window writes
// to fill the grid.
//
// A window writes the whole grid's text at once (a list of thousands of
// cells): the grid reads the slot only when its change stamp moved, and
// lays out again only the cells whose line changed. Every cell keeps its
// label, picture and UID for the grid's life.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"

// One cell of the grid.
struct TOrbSGCellule {
    // Made on the cell's first text or picture line, then kept whatever
    // later lines say.
    std::unique_ptr<TOrbLabel> Label;
    std::unique_ptr<TOrbImage> Image;
    int32_t Width = 0, Height = 0;
    // Pick UID of the cell's background tile; given once.
    int32_t UID = -1;
    // The cell's line as last applied.
    std::string Line;
    // Where the picture sits inside the cell (from the alignment and
    // layout).
    int32_t ImageX = 0, ImageY = 0;
};

class TOrbStringGrid : public TOrbDxComponent {
public:
    TOrbStringGrid();
    ~TOrbStringGrid() override;
    // The grid of a form file's object: defaults, keys, then the cells.
    static std::unique_ptr<TOrbDxComponent> Create(TDfmReader& reader);
    TOrbWidgetKind Kind() const override { return TOrbWidgetKind::StringGrid; }

    // The tile of ordinary and of header cells. The first texture of a
    // known size sets the cell size; a later one of another size is logged
    // ("Incorrect Image Size !") and kept all the same.
    void SetBgTexture(const std::string& name);
    void SetBgHeadTexture(const std::string& name);
    // The cells again from Text: nothing when Text has fewer lines than
    // cells; otherwise only the cells whose line changed.
    void BuildCells();
    // The sum of the widths of the first n cells of row 0.
    int32_t ColumnOffset(int32_t n) const;
    static uint8_t ParseCellAlign(const std::string& text);
    static uint8_t ParseCellLayout(const std::string& text);

    std::string BgTexture, BgHeadTexture;
    std::string Text;
    std::string FontId;
    uint32_t FontColor = 0;
    bool ShowBackground = false;
    // Pick UID of the grid's own thing (a grid outside a form's thing).
    int32_t UID = -1;
    // [RowCount][ColCount]; empty when either count is below 1.
    std::vector<std::vector<TOrbSGCellule>> Cells;
    int32_t ColCount = 5, RowCount = 5;
    int32_t DefaultColWidth = 64, DefaultRowHeight = 24;
    int32_t GridLineWidth = 1;
    bool Headers = true;
    uint8_t CellAlign = 0;   // 0 left, 1 right, 2 centre
    uint8_t CellLayout = 0;  // 0 top, 1 centre, 2 bottom

    // Captions given to cell labels so far (each one a layout): a slot
    // written with one line changed gives one.
    int64_t CaptionsSet() const { return captionsSet_; }

protected:
    void DrawKind(TListThings& things) override;

private:
    // One of the two textures takes the name (see SetBgTexture); method
    // names the setter in the size message.
    void takeTexture(std::string& texture, const std::string& other, const std::string& name,
                     const char* method);
    void applyLine(int32_t row, int32_t col, std::string_view line);
    void placePicture(TOrbSGCellule& cell);

    // The form the cell labels measure from: it stands where the grid
    // stands, inside the grid's own form, so a label finds its place as in
    // a nested form.
    TOrbMainForm cellForm_;
    uint64_t slotStamp_ = 0;
    bool slotRead_ = false;
    int64_t captionsSet_ = 0;
};
