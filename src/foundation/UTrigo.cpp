#include "foundation/UTrigo.h"

#include <cmath>
#include <numbers>

namespace {
constexpr double Pi = std::numbers::pi;
}

float DegToRad(float degrees) {
    return static_cast<float>(degrees * 2.0 * Pi / 360.0);
}

float RadToDeg(float radians) {
    return static_cast<float>(radians * 360.0 / (2.0 * Pi));
}

void NormalizeAngle(float& angle) {
    // Huge values would take for ever one turn at a time (or never move at
    // all once 360 is below their precision): fold them first. Inside the
    // fold's range the loops alone give the result.
    if (std::fabs(angle) > 1.0e6f) angle = std::fmod(angle, 360.0f);
    while (angle > 359.0f) angle -= 360.0f;
    while (angle < 0.0f) angle += 360.0f;
}

double Distance(double x1, double y1, double x2, double y2) {
    double dx = x2 - x1, dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

float AngleBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x1 == x2 && y1 == y2) return 0.0f;
    if (x1 == x2) return y1 < y2 ? 90.0f : 270.0f;
    if (y1 == y2) return x1 < x2 ? 180.0f : 0.0f;
    // Differences in 64 bits: far-apart points never wrap.
    double t =
        std::atan(static_cast<double>(int64_t(y1) - y2) / static_cast<double>(int64_t(x1) - x2));
    double r;
    if (x2 < x1 && y1 < y2)
        r = -t;
    else if (x2 > x1)
        r = Pi - t;
    else
        r = 2.0 * Pi - t;
    float deg = RadToDeg(static_cast<float>(r));
    NormalizeAngle(deg);
    return deg;
}

float OppositeAngle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    float a = AngleBetween(x1, y1, x2, y2) + 180.0f;
    NormalizeAngle(a);
    return a;
}

void MovePoint(float& x, float& y, float distance, float angle) {
    double rad = DegToRad(angle);
    x = static_cast<float>(x + distance * std::cos(rad));
    y = static_cast<float>(y - distance * std::sin(rad));
}

int32_t AngleToDirection(int32_t angle) {
    if (angle < 23 || angle > 337) return 0;
    return (angle - 23) / 45 + 1;
}

int32_t DirectionToAngle(int32_t code) {
    int32_t c = code & 0x7F;
    return (c >= 1 && c <= 7) ? c * 45 : 0;
}

bool PointInPolygon(const std::vector<TPoint>& points, TPoint p) {
    if (points.size() < 3) return false;
    bool inside = false;
    const TPoint* prev = &points.back();
    for (const TPoint& cur : points) {
        if ((cur.Y <= p.Y && p.Y < prev->Y) || (prev->Y <= p.Y && p.Y < cur.Y)) {
            // The product wraps in 32 bits as the stored outlines expect.
            int32_t num = (prev->X - cur.X) * (p.Y - cur.Y);
            double crossX = static_cast<double>(num) / static_cast<double>(prev->Y - cur.Y) + cur.X;
            if (p.X < crossX) inside = !inside;
        }
        prev = &cur;
    }
    return inside;
}
