// The text operations of display things: plain texts with their shadows,
// texts on the thing's own screen, and texts laid out from a format record.
#include <algorithm>

#include "foundation/UGlobProcColours.h"
#include "settings/USettings.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "shell/UTooltips.h"

namespace {

// The screen whose UID is the thing's, with its text place; logged (once
// per UID) when there is none.
bool thingScreen(int32_t uid, int32_t variousIndex, TThingScreen& screen) {
    const auto& find = ThingLookups().Screen;
    // An empty Screen function means no front end is set up yet. It is tested first because
    // calling an empty std::function throws, and it ends like an unknown UID: logged, false, and
    // no text from the caller.
    if (find && find(uid, variousIndex, screen)) return true;
    LogThingOnce({"TThing.AddFEEText",
                  " Target front end definition not found, seeking front end UID:", uid},
                 lsError);
    return false;
}

// The hint strips come in widths of 16 pixels, up to 320.
constexpr int32_t HintStripStep = 16;
constexpr int32_t HintStripMax = 320;

}  // namespace

void InitTextFormat(TTextFormat& format) {
    // Assigning a fresh record also puts X, Y and BoxWidth back to UnsetCoord, so a reused record
    // carries no old position into the next text.
    format = TTextFormat{};
}

TSlaveThing* TThing::AddText(const std::string& text, const std::string& font, int32_t x, int32_t y,
                             uint32_t color, bool darkShadow, uint32_t /*shadowColor*/,
                             int32_t paramA, int32_t paramB, bool lightShadow) {
    // A shadow of the text's own colour would not show.
    if (color == ThingOpaqueWhite) lightShadow = false;
    if (color == ThingOpaqueBlack) darkShadow = false;
    // The text colour travels split into P0 to P3, and the slave's own Color field keeps its
    // default.
    const auto addOne = [&](int32_t sx, int32_t sy, uint32_t c) {
        TSlaveThing* slave = AddSlaveAt(sx, sy, "&Text&");
        uint8_t r, g, b, a;
        SplitColor(c, r, g, b, a);
        slave->P[0] = r;
        slave->P[1] = g;
        slave->P[2] = b;
        slave->P[3] = a;
        slave->P[4] = paramA;
        slave->P[5] = paramB;
        slave->S.Set(0, text);
        slave->S.Set(1, font);
        return slave;
    };
    // Slaves are drawn in the order added, so the shadows must come before the text. Both share
    // one spot, where the dark one covers the light one.
    if (lightShadow) addOne(x + 1, y + 1, ThingTranslucentWhite);
    if (darkShadow) addOne(x + 1, y + 1, ThingOpaqueBlack);
    return addOne(x, y, color);
}

TSlaveThing* TThing::AddSimpleText(const std::string& text, const std::string& font, int32_t x,
                                   int32_t y, uint32_t color) {
    return AddText(text, font, x, y, color, false, ThingOpaqueBlack, 0, 100, false);
}

TSlaveThing* TThing::AddFEEText(int32_t variousIndex, const std::string& text,
                                const std::string& font, uint32_t color, bool darkShadow,
                                bool centred, int32_t paramA, int32_t paramB, bool lightShadow,
                                bool rightAligned, int32_t dx, int32_t dy) {
    TThingScreen screen;
    if (!thingScreen(GetUID(), variousIndex, screen)) return nullptr;
    // This must come before the arithmetic below: UnsetCoord is INT32_MIN, and subtracting a width
    // from it would overflow.
    if (screen.X == UnsetCoord) return nullptr;
    int32_t x = screen.X;
    const int32_t width = GetTextWidth(text, font);
    if (centred) x = (screen.Width - width) / 2 - x;
    if (rightAligned) x -= width;
    return AddText(text, font, x + dx, screen.Y + dy, color, darkShadow, ThingOpaqueBlack, paramA,
                   paramB, lightShadow);
}

TSlaveThing* TThing::AddFEETextByFormat(const TTextFormat& format) {
    TThingScreen screen;
    if (!thingScreen(GetUID(), format.VariousIndex, screen)) return nullptr;
    int32_t x = format.X, y = format.Y;
    // One missing coordinate discards the other too: the position is taken whole from the format
    // or whole from the screen's text place.
    if (x == UnsetCoord || y == UnsetCoord) {
        x = screen.X;
        y = screen.Y;
    }
    if (x == UnsetCoord) return nullptr;
    const int32_t width = GetTextWidth(format.Text, format.Font);
    if (format.Centred) {
        int32_t right = format.RightEdge != 0 ? format.RightEdge : screen.Width;
        // A given BoxWidth wins over both RightEdge and the screen width. With x 100, text width
        // 200 and a screen 800 wide, the text starts at 350; with BoxWidth 300 the right edge is
        // 400 and it starts at 150.
        if (format.BoxWidth != UnsetCoord) right = x + format.BoxWidth;
        x += (right - x - width) / 2;
    }
    if (format.RightAligned) x -= width;
    TSlaveThing* text =
        AddText(format.Text, format.Font, x, y, format.Color, format.DarkShadow, format.ShadowColor,
                format.ParamA, format.ParamB, format.LightShadow);
    if (!format.Hint.empty()) {
        // The pool holds a frame's first texts with tooltips; later ones
        // go without.
        TTooltips& tips = Tooltips();
        // When the pool gives no tooltip, only the strip is left out; the text is already added
        // and is still returned.
        if (TToolTip* tip = tips.Get(tips.NextIndex())) {
            tip->Text = format.Hint;
            // Rounds up to the next step above the text width: 50 gives 64, an exact 48 also gives
            // 64, and 400 is capped at 320.
            const int32_t strip =
                std::min((width / HintStripStep + 1) * HintStripStep, HintStripMax);
            // The strip is clickable and carries the tooltip's UID, so picking the strip leads to
            // the hint. It follows the text in the slave list, so the returned text is not the
            // last slave.
            AddBitmap("LineSupport" + std::to_string(strip) + ".bmp", x, y, true, tip->UID, false,
                      100, false, -1);
        }
    }
    return text;
}

TSlaveThing* TThing::AddGMEText(const TTextFormat& format) {
    // Unlike AddFEETextByFormat, there is no screen place to fall back on.
    if (format.X == UnsetCoord || format.Y == UnsetCoord) {
        if (Settings().FullDebug)
            LogThingOnce({"TThing.AddGMEText",
                          "Unspecified coordinates for TextFormat struc, string name", format.Text},
                         lsError);
        return nullptr;
    }
    int32_t x = format.X;
    const int32_t width = GetTextWidth(format.Text, format.Font);
    if (format.Centred) x += (format.RightEdge - x - width) / 2;
    // Here RightEdge is a width counted from X, not a position: X 100, RightEdge 200 and text
    // width 80 start the text at 160.
    if (format.BoxCentred) x += (format.RightEdge - width) / 2;
    if (format.RightAligned) x -= width;
    return AddText(format.Text, format.Font, x, format.Y, format.Color, format.DarkShadow,
                   format.ShadowColor, format.ParamA, format.ParamB, format.LightShadow);
}
