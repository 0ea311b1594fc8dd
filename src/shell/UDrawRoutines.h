// The process-wide drawing routines of the front end: lines and rectangles
// through the two primitives bound at start-up, textured triangle lists,
// and the brightness adjustment of every drawn colour. Colours are 32-bit
// with red in the lowest byte; the adjustment changes the three colour
// bytes and keeps alpha.
#pragma once

#include <cstdint>

#include "foundation/UGeometry.h"
#include "platform/front/Primitives.h"

struct SDL_Texture;

namespace plat::front {
class TWindow;
}

// Binds the outline primitive (its fill switched off) and the filled one
// (switched on); until then, and after UnbindPrimitives, DrawLine and
// DrawRect draw nothing. The primitives stay the caller's.
void BindPrimitives(plat::front::TPrimitives* Outline, plat::front::TPrimitives* Filled);
// Forgets the primitives (before their window goes).
void UnbindPrimitives();
bool PrimitivesBound();

// A one-pixel line in the colour adjusted by "BrigthnessLevel".
void DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, uint32_t Color);
// The rectangle with top-left corner (X, Y), filled or outlined, in the
// colour adjusted as for lines.
void DrawRect(int32_t X, int32_t Y, int32_t Width, bool Filled, uint32_t Color, int32_t Height);

// A vertex at (X, Y) with texture coordinates (U, V) in the colour adjusted
// by "BrigthnessLevel".
void MakeVertex(uint32_t Color, plat::front::TVertex& Vertex, float U, float V, float X, float Y);

// Draws every triangle of Triangles on Screen, each corner (x, y) mapped to
// the texture at ((x - U0) / DU, (y - V0) / DV): the renderer passes the
// texture rectangle's left and top as U0, V0 and its extents as DU, DV. An
// extent of 0 gives the coordinate 0. Without Texture the triangles are
// drawn in the colour alone; with it the texture is tinted by the colour.
// Any number of triangles is drawn.
void DrawTriangles(plat::front::TWindow* Screen, const TTriangles& Triangles, uint32_t Color,
                   double DU, double DV, double U0, double V0, SDL_Texture* Texture);

// Brightens or darkens the colour bytes: percent 0 keeps the colour bit for
// bit; otherwise each byte becomes b + Percent (Additive) or
// b * (Percent + 100) div 100, clamped to Min .. Max and to a byte. Alpha
// stays.
uint32_t AdjustColor(uint32_t Color, int32_t Percent, int32_t Min, bool Additive, int32_t Max);
