// The chart: a pie drawn from the text of its data-set slot, one slice a
// line ("40*255|0|0|255*strHintKey": percent, colour, hint key), and the
// hint of the slice under the cursor. Values are percents of the circle:
// nothing scales them to fill it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/UThing.h"
#include "widgets/UOrbDxComponents.h"

class TChartItem {
public:
    int32_t Value = 0;
    uint32_t Colour = 0;
    std::string Hint;
};
using TChartItemList = std::vector<std::unique_ptr<TChartItem>>;
using TPieSectionsMetrics = std::vector<TThing::TPieSlice>;

class TOrbChart : public TOrbDxComponent {
public:
    TOrbChart();
    TOrbWidgetKind Kind() const override { return TOrbWidgetKind::Chart; }

    static std::unique_ptr<TOrbDxComponent> CreateFromDefinition(TDfmReader& reader);

    // Items, Radius and Sections from ChartText.
    void BuildItems();
    // The item under a point of the screen, or nil outside every slice.
    const TChartItem* ItemAt(int32_t mouseX, int32_t mouseY) const;
    // How many times the items were built (a slot that does not change
    // builds nothing).
    int64_t Builds() const { return builds_; }

    std::string ChartText;
    int32_t ChartUID = -1;
    TChartItemList Items;
    int32_t Radius = 0;
    int32_t EdgeWidth = 2;
    uint32_t EdgeColor = 0;
    int32_t TrianglesCount = PieDefaultTriangles;
    TPieSectionsMetrics Sections;

protected:
    void DrawKind(TListThings& things) override;

private:
    int64_t builds_ = 0;
    // The change stamp of the slot text last built from.
    uint64_t shownStamp_ = 0;
};
