// A small world for drawing widgets in process: a front end of 1280 x 1024
// at the main menu, a view whose frame counter the test sets, a font table
// of two measured entries without faces (entry 0 size 10: 6 pixels a
// character, lines 13 high; entry 1 size 20) and a picture catalogue that
// knows "seal.png" (16 x 12) and the form backgrounds "bg_*.png" (by the
// width in the name).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UMediaService.h"
#include "platform/Global.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "shell/UOrbFonts.h"
#include "shell/UThing.h"
#include "support/TestSupport.h"

namespace widgettest {

// One drawn text of a frame, placed on the screen.
struct DrawnText {
    std::string Text, Font;
    int32_t X = 0, Y = 0;
    uint32_t Colour = 0;
    int32_t Depth = 0;
};

inline int32_t pictureWidth(const std::string& name) {
    if (name == "seal.png") return 16;
    if (name.rfind("bg_", 0) == 0) return std::atoi(name.c_str() + 3);
    return 0;
}

inline int32_t pictureHeight(const std::string& name) {
    if (name == "seal.png") return 12;
    if (name.rfind("bg_", 0) == 0) return 300;
    return 0;
}

struct WidgetWorld {
    orbtest::FreshProcess fresh;
    orbtest::LogCapture log;
    TRenderInfos view;
    std::unique_ptr<TListThings> things = std::make_unique<TListThings>("frame");

    explicit WidgetWorld(int32_t width = 1280, int32_t height = 1024) {
        plat::GlobalSlot<TFrontEnd>() = std::make_unique<TFrontEnd>(width, height);
        view.Width = width;
        view.Height = height;
        FrontEnd()->View = &view;
        CreateOrbFonts("", "");
        auto big = std::make_unique<TOrbFont>();
        big->FontSize = 20;
        OrbFonts()->Add(std::make_unique<TOrbFont>());
        OrbFonts()->Add(std::move(big));
        MediaService().GetImageWidth = pictureWidth;
        MediaService().GetImageHeight = pictureHeight;
    }
    ~WidgetWorld() {
        FreeOrbFonts();
        plat::GlobalSlot<TFrontEnd>().reset();
    }

    void newFrame() { things = std::make_unique<TListThings>("frame"); }

    std::vector<DrawnText> drawnTexts() const {
        std::vector<DrawnText> out;
        for (int i = 0; i < things->Count(); ++i) {
            const TThing* t = things->GetThing(i);
            for (int s = 0; s < t->Slaves.Count(); ++s) {
                const TSlaveThing* slave = t->Slaves.Get(s);
                if (slave->Kind() != TSlaveKind::Text) continue;
                out.push_back(
                    {slave->S[0], slave->S[1], t->X + slave->X, t->Y + slave->Y,
                     MakeColor(static_cast<uint8_t>(slave->P[0]), static_cast<uint8_t>(slave->P[1]),
                               static_cast<uint8_t>(slave->P[2]),
                               static_cast<uint8_t>(slave->P[3])),
                     t->Z});
            }
        }
        return out;
    }

    static std::vector<std::string> texts(const std::vector<DrawnText>& drawn) {
        std::vector<std::string> out;
        for (const auto& d : drawn) out.push_back(d.Text);
        return out;
    }

    // Text measurements asked of the font table so far.
    static int64_t measureCalls() {
        int64_t n = 0;
        for (int i = 0; i < OrbFonts()->Count(); ++i) n += OrbFonts()->Get(i)->MeasureCalls();
        return n;
    }

    // Captured lines of the main channel that hold the text.
    int countLines(const std::string& text) const { return log.count(text); }
};

}  // namespace widgettest
