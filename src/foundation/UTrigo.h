// Angles and distances on the map. Degrees everywhere unless a routine says
// otherwise; the map's y axis points down, so angle 0 points to smaller x,
// 90 down the map, 180 to larger x and 270 up.
#pragma once

#include <cstdint>
#include <vector>

// A two-dimensional integer point (outlines, hit tests).
struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

float DegToRad(float degrees);
float RadToDeg(float radians);
// Brings the angle into 0..360 (exclusive): values above 359 lose 360,
// negative ones gain 360.
void NormalizeAngle(float& angle);
double Distance(double x1, double y1, double x2, double y2);
// The direction from the first point to the second.
float AngleBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
float OppositeAngle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Moves the point by distance along the angle.
void MovePoint(float& x, float& y, float distance, float angle);
// The direction code 0..7 of an angle (each code covers 45 degrees centred
// on DirectionToAngle of the code); 0 outside 0..359.
int32_t AngleToDirection(int32_t angle);
int32_t DirectionToAngle(int32_t code);
// The even-odd crossing rule; false for fewer than three points.
bool PointInPolygon(const std::vector<TPoint>& points, TPoint p);
