// A canvas that draws nothing, for the renderer's checks that look at what
// it does with the view, the picking or the kept picture rather than at
// pixels: it knows no picture (a check gives it the sizes it needs) and
// lets the mouse through everywhere.
#pragma once

#include <string>

#include "shell/URenderCanvas.h"

namespace orbtest {

class TNullCanvas : public TRenderCanvas {
public:
    bool Ready() override { return true; }
    void BeginFrame() override {}
    void Present() override {}
    void SetFiltering(bool) override {}
    bool CreateDeviceFont(int32_t, const std::string&, uint8_t, int32_t) override { return false; }
    void DrawPicture(const std::string&, int32_t, int32_t, uint32_t, int32_t, int32_t, int32_t,
                     bool) override {}
    void DrawText(int32_t, int32_t, int32_t, uint32_t, const std::string&) override {}
    void DrawLine(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
    void DrawRect(int32_t, int32_t, int32_t, bool, uint32_t, int32_t) override {}
    void DrawTriangles(const TTriangles&, uint32_t, double, double, double, double,
                       const std::string&) override {}
    void DrawSegments(const TSegments&, int32_t, bool) override {}
    void DrawPoly(const std::string&, const TListCoo&, int32_t, uint32_t, int32_t, int32_t,
                  int32_t) override {}
    void GetOffset(const std::string&, int32_t& x, int32_t& y) override { x = y = 0; }
    int32_t ImageWidth(const std::string&) override { return 0; }
    int32_t ImageHeight(const std::string&) override { return 0; }
    bool IsTransparentAt(const std::string&, int32_t, int32_t, int32_t, int32_t) override {
        return true;
    }
};

}  // namespace orbtest
