// The window of the widget set: the top-level widget of one form file. Its
// widgets carry its name as prefix, its front-end UID, its user-interface
// state and its depth, and add their draw commands to its thing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "widgets/UOrbDxComponents.h"

class TOrbMainForm : public TOrbDxComponent {
public:
    TOrbMainForm() = default;
    explicit TOrbMainForm(std::string name) : TOrbDxComponent(std::move(name)) {}
    TOrbWidgetKind Kind() const override { return TOrbWidgetKind::MainForm; }

    void SetScrollPos(int32_t n) { ScrollPos = n; }

    // First visible row (or offset) of the window's scrolled content.
    int32_t ScrollPos = 0;
    std::string BackImage;
    // The background picture last applied; the form's size follows it.
    std::string ShownBackImage;
    int32_t OffsetX = 0, OffsetY = 0;
    // Shift while the window is dragged by its grip bar.
    int32_t DragX = 0, DragY = 0;
    std::string Bg1024, Bg1280, Bg1440, Bg1600, Bg1920;
    // FormUIDs of the windows that move with this one.
    std::vector<int32_t> LinkedForms;
    std::string StorageVal[16];
    // Rows of the scrolled content, and rows visible at once.
    int32_t ScrollRowCount = 0;
    int32_t ScrollVisibleRows = 0;
    bool SolidBack = false;
    uint32_t BackColor = 0, BackColor2 = 0;
    int32_t BackAlpha = 0;
    // The size that right and bottom anchors of the form's widgets measure
    // from.
    int32_t DesignWidth = 0, DesignHeight = 0;
};
