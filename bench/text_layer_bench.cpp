// How long the text layer takes to draw a typical label: cold (a new layer, so the fonts
// are looked up through fontconfig and opened) and with its fonts cached.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/backends/font_table.h"
#include "engine/backends/text_layer.h"
#include "engine/log.h"

namespace {

struct Label {
    const char* language;
    const char* text;
};

const Label LABELS[] = {
    {"en", "Settings"},
    {"ar", "سياسة الخصوصية"},
    {"ja", "個人情報保護方針"},
    {"th", "การสั่นสะเทือน"},
};

// 24 pixels: a 48-pixel label of the 1080 x 1920 canvas in the default 540 x 960 window;
// 48 pixels: the same label full screen on a 1080p display.
void LabelArguments(benchmark::internal::Benchmark* bench) {
    for (int label = 0; label < 4; ++label) {
        bench->Args({label, 24});
        bench->Args({label, 48});
    }
}

void SetLabelName(benchmark::State& state, const Label& label) {
    state.SetLabel(std::string(label.language) + " " + std::to_string(state.range(1)) + "px");
}

void BM_RenderLabelCold(benchmark::State& state) {
    engine::SetLogEcho(false);
    const Label& label = LABELS[state.range(0)];
    const int pixelSize = static_cast<int>(state.range(1));
    std::string error;
    for (auto _ : state) {
        std::unique_ptr<engine::TextLayer> layer =
            engine::CreateTextLayer(engine::DefaultFontTable(), error);
        benchmark::DoNotOptimize(layer->Render(label.text, pixelSize, label.language));
    }
    SetLabelName(state, label);
}
BENCHMARK(BM_RenderLabelCold)->Apply(LabelArguments)->Unit(benchmark::kMicrosecond);

void BM_RenderLabelCached(benchmark::State& state) {
    engine::SetLogEcho(false);
    const Label& label = LABELS[state.range(0)];
    const int pixelSize = static_cast<int>(state.range(1));
    std::string error;
    std::unique_ptr<engine::TextLayer> layer =
        engine::CreateTextLayer(engine::DefaultFontTable(), error);
    layer->Render(label.text, pixelSize, label.language);
    for (auto _ : state)
        benchmark::DoNotOptimize(layer->Render(label.text, pixelSize, label.language));
    SetLabelName(state, label);
}
BENCHMARK(BM_RenderLabelCached)->Apply(LabelArguments)->Unit(benchmark::kMicrosecond);

}  // namespace
