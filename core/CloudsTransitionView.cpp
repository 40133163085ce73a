#include "core/CloudsTransitionView.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Painter2DService.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace lanefront {

void CloudsTransitionView::OnEnable() {
    // The clouds cover the screen UI too: draw hooks run in the order they were added, so the
    // UI's own hook must exist before this one, even when no canvas has been loaded yet.
    engine::App& app = engine::App::Get();
    engine::UiSystem::Ensure(app);
    drawHook_ = app.AddPhaseHook(engine::FramePhase::Draw,
                                 [this] { Paint(engine::Painter2DService::Get().Painter()); });
}

void CloudsTransitionView::OnDisable() {
    if (drawHook_) {
        engine::App::Get().RemovePhaseHook(drawHook_);
        drawHook_ = 0;
    }
}

float CloudsTransitionView::Cover() const {
    const engine::Animator* animator = GetComponent<engine::Animator>();
    if (!animator) {
        return 1;
    }
    // Roll in over the first fifth of the state, roll out over its last sixth.
    float t = animator->GetCurrentNormalizedTime();
    float in = std::clamp(t / 0.2f, 0.0f, 1.0f);
    float out = std::clamp((1.0f - t) / 0.16f, 0.0f, 1.0f);
    float c = std::min(in, out);
    return c * c * (3 - 2 * c); // smooth at both ends
}

void CloudsTransitionView::Paint(engine::Painter2D& painter) {
    float cover = Cover();
    if (cover <= 0) {
        return;
    }
    float w = static_cast<float>(engine::Screen::Width());
    float h = static_cast<float>(engine::Screen::Height());
    painter.FillRect({0, 0, w, h}, engine::Color{0.62f, 0.80f, 0.98f, cover});
    // Rows of puffs that slide in from alternate sides and meet in the middle.
    const int rows = 7;
    float rowHeight = h / (rows - 1);
    for (int row = 0; row < rows; ++row) {
        float side = row % 2 == 0 ? -1.0f : 1.0f;
        float shift = side * (1 - cover) * w;
        for (int puff = -1; puff < 5; ++puff) {
            float size = rowHeight * (0.85f + 0.2f * static_cast<float>((row + puff + 4) % 3));
            float x =
                shift + static_cast<float>(puff) * w / 4 + static_cast<float>(row % 2) * w / 8 - size / 2;
            float y = static_cast<float>(row) * rowHeight - size / 2;
            float shade = 0.93f + 0.07f * static_cast<float>(row % 2);
            painter.FillRect({x, y, size, size}, engine::Color{shade, shade, 1, 1}, size / 2);
        }
    }
}

} // namespace lanefront
