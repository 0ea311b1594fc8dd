// The widget pass's labels: a form of 300 labels, half of them rich (colour
// codes, a picture, a font switch), drawn into a fresh display list every
// frame, as DrawAll draws them over the main menu. Fonts are the font
// table's real faces (DejaVu through SDL_ttf). The steady frame replays the
// labels' kept layouts; the reference is the same frame with every caption
// set again before it is drawn, so each label wraps and measures its text
// every frame, as it would without a kept layout. Prints the ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UMediaService.h"
#include "platform/Global.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "shell/UOrbFonts.h"
#include "shell/UThing.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"

namespace {

constexpr int32_t FullLabels = 300;

// The front end, the font table, a form and its labels; made once.
struct LabelForm {
    TRenderInfos view;
    std::unique_ptr<TOrbMainForm> form;
    std::vector<std::unique_ptr<TOrbLabel>> labels;

    LabelForm() {
        plat::GlobalSlot<TFrontEnd>() = std::make_unique<TFrontEnd>(1920, 1080);
        view.Width = 1920;
        view.Height = 1080;
        FrontEnd()->View = &view;
        CreateOrbFonts("", "");
        for (int32_t size : {10, 12, 9}) {
            auto font = std::make_unique<TOrbFont>();
            font->FontName = "DejaVu Sans";
            font->FontSize = size;
            font->OpenFace("", OrbFonts()->InstalledFonts());
            OrbFonts()->Add(std::move(font));
        }
        MediaService().GetImageWidth = [](const std::string&) { return 16; };
        SetBitmapCheckSuspended(true);
        form = std::make_unique<TOrbMainForm>("GUIGazette");
        form->SetWidth(1200);
        form->Height = 900;
        form->SetGameState(stMainMenu);
        const int32_t count = orbbench::Size(FullLabels, 10);
        for (int32_t i = 0; i < count; ++i) {
            auto label = std::make_unique<TOrbLabel>();
            label->SetName("lbRow" + std::to_string(i));
            label->SetParent(form.get());
            label->SetGameState(stMainMenu);
            label->Left = (i % 3) * 400;
            label->Top = (i / 3) * 9;
            label->SetWidth(380);
            label->FontId = std::to_string(i % 3);
            label->FontColor = 0xFFC0D0E0;
            label->MultiLines = i % 5 == 0;
            label->Shadow = i % 4 == 0;
            label->AdvText = i % 2 == 1;
            label->SetCaption(caption(i));
            labels.push_back(std::move(label));
        }
    }

    static std::string caption(int32_t i) {
        const std::string n = std::to_string(i);
        if (i % 2 == 0)
            return "Granary " + n + " holds @" + std::to_string(i * 37) +
                   " bushels of barley and rye\xA7"
                   "for the winter of the river towns";
        return "Ferry " + n + " @color=114|172|086|255@open@color=coltooltip@ to carts, " +
               "@image=seal.png@ toll @fontid=1@" + std::to_string(i * 3) +
               "@fontid=0@ pence a wheel";
    }

    void frame(bool relayout) {
        TListThings things("Lst DataParser");
        form->Draw(things);
        for (auto& label : labels) {
            if (relayout) label->SetCaption(label->Caption);
            label->Draw(things);
        }
        ++view.FrameCount;
        benchmark::DoNotOptimize(things.Count());
    }
};

LabelForm& labelForm() {
    static LabelForm form;
    return form;
}

template <bool Relayout>
void labelsFrame(benchmark::State& state) {
    LabelForm& f = labelForm();
    f.frame(Relayout);
    for (auto _ : state) f.frame(Relayout);
    state.counters["labels"] = static_cast<double>(f.labels.size());
}

BENCHMARK(labelsFrame<false>)
    ->Name("LabelsSteadyFrame")
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(orbbench::MinTime(0.3));
BENCHMARK(labelsFrame<true>)
    ->Name("LabelsRelaidFrame")
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(orbbench::MinTime(0.3));

// Collects the processor time of a frame of each run: the plain runs, or
// with repetitions their medians.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> cpu;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            cpu[r.run_name.function_name] = r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double steady = reporter.cpu["LabelsSteadyFrame"];
    const double relaid = reporter.cpu["LabelsRelaidFrame"];
    if (steady > 0 && relaid > 0)
        std::printf("\n%d labels a frame: steady %.1f us, re-laid %.1f us, steady / re-laid %.3f\n",
                    static_cast<int>(labelForm().labels.size()), steady, relaid, steady / relaid);
    benchmark::Shutdown();
    return 0;
}
