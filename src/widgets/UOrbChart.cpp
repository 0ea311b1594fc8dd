/*
 * Turns lines of value, colour and hint into a pie and finds the slice under the cursor. DrawKind
 * drives it each frame: when the change stamp of the bound slot moves, the slot's text becomes
 * ChartText and BuildItems makes Items, Radius and Sections from it. ItemAt adds up Items in the
 * order in which Sections was filled, so the three must come from the same build. Code that fills
 * ChartText itself has to call BuildItems before the change shows.
 */
#include "widgets/UOrbChart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "shell/UGameSimDisplay.h"
#include "widgets/UOrbDataSet.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbMainForm.h"

TOrbChart::TOrbChart() : ChartUID(MakeSystemUID(-2)), EdgeColor(ThingOpaqueWhite) {}

std::unique_ptr<TOrbDxComponent> TOrbChart::CreateFromDefinition(TDfmReader& reader) {
    auto made = std::make_unique<TOrbChart>();
    TOrbChart& c = *made;
    c.SetName(reader.ObjectName());
    std::string key, value;
    while (reader.NextProperty(key, value)) {
        if (c.ReadCommonKey(key, value)) continue;
        if (key == "edgecolor")
            c.EdgeColor = ParseColor(value);
        else if (key == "trianglescount")
            c.TrianglesCount = DfmInt(value);
        else if (key == "edgewidth")
            c.EdgeWidth = DfmInt(value);
    }
    // Fewer than three triangles make no circle; very many add nothing
    // that shows but cost every frame.
    const int32_t sane = PieTrianglesPerCircle(c.TrianglesCount);
    if (sane != c.TrianglesCount) {
        AddToLog({"TOrbChart.CreateFromDefinition", c.Name, "trianglescount", c.TrianglesCount,
                  "is out of range, takes", sane},
                 lsError, loPadFirst, MainChannel);
        c.TrianglesCount = sane;
    }
    return made;
}

void TOrbChart::BuildItems() {
    ++builds_;
    Items.clear();
    // Half the shorter side, rounded down: a chart of 101 by 80 gets a radius of 40.
    Radius = std::min(Width, Height) / 2;
    size_t from = 0;
    // The test includes the end of the text, so a last line without a line break still counts, and
    // an empty text gives one pass with an empty line.
    while (from <= ChartText.size()) {
        size_t at = ChartText.find_first_of("\r\n", from);
        if (at == std::string::npos) at = ChartText.size();
        const std::string line = ChartText.substr(from, at - from);
        // A CR LF pair is skipped as one break. At the end of the text the step of 1 moves past
        // the size and ends the loop.
        from = at + (ChartText.compare(at, 2, "\r\n") == 0 ? 2 : 1);
        auto item = std::make_unique<TChartItem>();
        if (CountFields(line, '*') < 2) {
            item->Value = StrToIntSafe(line, true, 0);
            item->Colour = ThingOpaqueWhite;
        } else {
            item->Value = StrToIntSafe(ExtractField(line, 1, '*', false), true, 0);
            item->Colour = ParseColor(ExtractField(line, 2, '*', false));
            item->Hint = ExtractField(line, 3, '*', false);
        }
        if (item->Value > 0) Items.push_back(std::move(item));
    }
    // Equal values keep their lines' order, so that a text always gives
    // the same pie.
    std::stable_sort(Items.begin(), Items.end(),
                     [](const auto& a, const auto& b) { return a->Value < b->Value; });
    Sections.clear();
    for (const auto& item : Items)
        Sections.push_back({item->Colour, static_cast<float>(item->Value) / 100.0f});
}

// The item returned belongs to Items and is destroyed by the next BuildItems, so it must not be
// kept across frames.
const TChartItem* TOrbChart::ItemAt(int32_t mouseX, int32_t mouseY) const {
    if (Radius <= 0) return nullptr;
    const float r = static_cast<float>(Radius);
    // Zero lies left of the centre and the angle grows clockwise on the screen: a point straight
    // above gives f = 0.25, one to the right 0.5. The distance from the centre plays no part;
    // DrawKind asks only once the pick UID is the chart's.
    float angle = std::atan2(static_cast<float>(Radius + AbsY - mouseY) / r,
                             static_cast<float>(AbsX + Radius - mouseX) / r);
    if (angle < 0) angle += 2 * std::numbers::pi_v<float>;
    const float f = std::clamp(angle / (2 * std::numbers::pi_v<float>), 0.0f, 1.0f);
    float sum = 0;
    for (const auto& item : Items) {
        sum += static_cast<float>(item->Value) / 100.0f;
        // With values 10 and 40, an f of 0.25 passes the first sum, 0.1, and stops at the second,
        // 0.5. An f beyond the last sum hits no slice.
        if (!(f > sum)) return item.get();
    }
    return nullptr;
}

void TOrbChart::DrawKind(TListThings& things) {
    if (!IsInActiveState()) return;
    // The slot is read only when its change stamp moved; a slot never
    // written (stamp 0) leaves the chart as code built it.
    if (DataSetIdx > 0 && TOrbDataSet::Binds(DataSetIdx)) {
        const uint64_t stamp = DataSet().Changes(DataSetIdx);
        if (stamp != shownStamp_) {
            shownStamp_ = stamp;
            ChartText = DataSet().Get(DataSetIdx);
            BuildItems();
        }
    }
    UpdatePosition();
    if (Sections.empty()) return;
    Thing = AddGME(things, AbsX, AbsY, ChartUID, 255, 255, 255, 255, FormUID >= 0, -1, FormUID,
                   Layer + LevelOffset, FormUID, 225, NothingBitmap, "{None}", -1, -1);
    Thing->AddPieChart(ChartUID, Radius, Radius, Radius, EdgeColor, Sections, EdgeWidth,
                       TrianglesCount);
    const TOrbPointerState mouse = OrbPointerState();
    if (mouse.PickedUID != ChartUID) return;
    if (const TChartItem* item = ItemAt(mouse.X, mouse.Y); item && !item->Hint.empty())
        ShowHintTooltip(things, Localize(item->Hint));
}
