#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/App.h"
#include "engine/render/Painter2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// A menu screen: a scroll list of `rows` cards (background, icon, two texts, a button), each
// laid out by a horizontal group inside a vertical list with a content size fitter.
struct MenuScene {
    explicit MenuScene(int rows) {
        RectTransform& canvas = CreateUiObject(app, "menu");
        canvas.GetGameObject().AddComponent<Canvas>();
        canvas.GetGameObject().AddComponent<CanvasScaler>();
        RectTransform& view = CreateUiObject(app, "scroll", &canvas);
        view.SetAnchors({0, 0}, {1, 1});
        view.SetSizeDelta({-80, -400});
        view.GetGameObject().AddComponent<Image>();
        view.GetGameObject().AddComponent<RectMask2D>();
        content = &CreateUiObject(app, "content", &view);
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        auto& list = content->GetGameObject().AddComponent<VerticalLayoutGroup>();
        list.spacing = 16;
        list.childForceExpandHeight = false;
        content->GetGameObject().AddComponent<ContentSizeFitter>().verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        view.GetGameObject().AddComponent<ScrollRect>().content = content;
        for (int i = 0; i < rows; ++i) {
            RectTransform& card = CreateUiObject(app, "card", content);
            card.GetGameObject().AddComponent<Image>().cornerRadius = 24;
            card.GetGameObject().AddComponent<LayoutElement>().preferredHeight = 180;
            auto& row = card.GetGameObject().AddComponent<HorizontalLayoutGroup>();
            row.padding = {20, 20, 20, 20};
            row.spacing = 12;
            CreateUiObject(app, "icon", &card).GetGameObject().AddComponent<Image>();
            Text& name = CreateUiObject(app, "name", &card).GetGameObject().AddComponent<Text>();
            name.text = "Rifleman " + std::to_string(i);
            Text& level = CreateUiObject(app, "level", &card).GetGameObject().AddComponent<Text>();
            level.text = "LEVEL 3";
            RectTransform& buy = CreateUiObject(app, "buy", &card);
            Image& buyImage = buy.GetGameObject().AddComponent<Image>();
            buy.GetGameObject().AddComponent<Button>().targetGraphic = &buyImage;
        }
        ui = app.GetService<UiSystem>();
        events = app.GetService<EventSystem>();
    }
    App app;
    RectTransform* content = nullptr;
    UiSystem* ui = nullptr;
    EventSystem* events = nullptr;
};

// Layout and drawing of one frame of the menu (what the Draw phase costs on top of the GPU).
void BM_UiLayoutAndDraw(benchmark::State& state) {
    MenuScene scene(static_cast<int>(state.range(0)));
    NullPainter2D painter;
    for (auto _ : state) {
        scene.ui->Draw(painter);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiLayoutAndDraw)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

// One tap: a press and a release, each laying out and hit-testing the whole screen.
void BM_UiTap(benchmark::State& state) {
    MenuScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.events->TapNow(Vector2{540, 1500}));
    }
}
BENCHMARK(BM_UiTap)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
