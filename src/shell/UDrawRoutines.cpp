/*
 * Draws lines, rectangles and textured triangles, passing each colour through the brightness
 * setting on the way. Lines and rectangles go to two primitive drawers held in one shared binding,
 * so BindPrimitives has to run before them; until then they draw nothing. Triangles need no
 * binding: they are turned into a vertex list and sent straight to the given window.
 */
#include "shell/UDrawRoutines.h"

#include <utility>
#include <vector>

#include "foundation/OrbProcUtils.h"
#include "platform/Global.h"
#include "platform/front/Window.h"
#include "settings/USettings.h"

namespace {

struct TPrimitiveBinding {
    // Both pointers are borrowed: nothing here frees them, so unbind before the drawers are
    // destroyed.
    plat::front::TPrimitives* Outline = nullptr;
    plat::front::TPrimitives* Filled = nullptr;
    bool Bound = false;
};

TPrimitiveBinding& primitiveBinding() {
    return plat::Global<TPrimitiveBinding>();
}

uint32_t brightnessAdjusted(uint32_t color) {
    return AdjustColor(color, Settings().BrigthnessLevel, 0, false, 255);
}

// The texture coordinate of p along a rectangle side starting at origin
// with the given extent.
float textureCoordinate(double p, double origin, double extent) {
    // With origin 10 and extent 40, p = 30 gives 0.5. A zero extent gives 0 instead of dividing by
    // zero.
    return extent == 0 ? 0.0f : static_cast<float>((p - origin) / extent);
}

}  // namespace

void BindPrimitives(plat::front::TPrimitives* Outline, plat::front::TPrimitives* Filled) {
    TPrimitiveBinding& b = primitiveBinding();
    b.Outline = Outline;
    b.Filled = Filled;
    // Fill is set once here and not per call, so the two drawers must be separate objects.
    if (Outline) Outline->Fill = false;
    if (Filled) Filled->Fill = true;
    b.Bound = true;
}

void UnbindPrimitives() {
    primitiveBinding() = TPrimitiveBinding{};
}

bool PrimitivesBound() {
    return primitiveBinding().Bound;
}

void DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, uint32_t Color) {
    const TPrimitiveBinding& b = primitiveBinding();
    if (b.Bound && b.Outline) b.Outline->Line(X1, Y1, X2, Y2, brightnessAdjusted(Color));
}

void DrawRect(int32_t X, int32_t Y, int32_t Width, bool Filled, uint32_t Color, int32_t Height) {
    const TPrimitiveBinding& b = primitiveBinding();
    // The drawer is picked by Filled, and either may be null: that kind of rectangle is then
    // skipped while the other still draws.
    plat::front::TPrimitives* p = Filled ? b.Filled : b.Outline;
    if (b.Bound && p) p->Rectangle(X, Y, Width, Height, brightnessAdjusted(Color));
}

void MakeVertex(uint32_t Color, plat::front::TVertex& Vertex, float U, float V, float X, float Y) {
    Vertex.X = X;
    Vertex.Y = Y;
    Vertex.Z = 0;
    Vertex.Rhw = 1.0f;
    // Brightness is applied here, so callers pass the plain colour; adjusting it beforehand would
    // apply the setting twice.
    Vertex.Color = brightnessAdjusted(Color);
    Vertex.U = U;
    Vertex.V = V;
}

void DrawTriangles(plat::front::TWindow* Screen, const TTriangles& Triangles, uint32_t Color,
                   double DU, double DV, double U0, double V0, SDL_Texture* Texture) {
    if (!Screen || Triangles.Count() == 0) return;
    std::vector<plat::front::TVertex> vertices(static_cast<size_t>(Triangles.Count()) * 3);
    size_t n = 0;
    for (int i = 0; i < Triangles.Count(); ++i) {
        const TTriangle* t = Triangles.Get(i);
        for (auto [x, y] : {std::pair{t->X1, t->Y1}, {t->X2, t->Y2}, {t->X3, t->Y3}})
            MakeVertex(Color, vertices[n++], textureCoordinate(x, U0, DU),
                       textureCoordinate(y, V0, DV), x, y);
    }
    plat::front::DrawTriangleList(*Screen, Texture, vertices.data(), n);
}

uint32_t AdjustColor(uint32_t Color, int32_t Percent, int32_t Min, bool Additive, int32_t Max) {
    // Zero percent returns before the clamping, so Min and Max have no effect then.
    if (Percent == 0) return Color;
    // The top byte is kept as it is; at 20 percent 0x80C86400 becomes 0x80F07800.
    uint32_t result = Color & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const int64_t b = (Color >> shift) & 0xFF;
        const int64_t adjusted = Additive ? b + Percent : b * (int64_t{Percent} + 100) / 100;
        // Clamped to the range asked for and then to a byte, so that a
        // range wider than a byte never spills into the next colour.
        const int32_t v = Clamp(Clamp(Saturate32(adjusted), Min, Max), 0, 255);
        result |= static_cast<uint32_t>(v) << shift;
    }
    return result;
}
