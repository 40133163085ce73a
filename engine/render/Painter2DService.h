#pragma once
// Gives screen UI the painter of the current frame. Headless it is a NullPainter2D (measures
// text, draws nothing). With a window, OnPaint is raised in the Draw phase after the 3-D scene
// and before the frame is shown; Draw-phase hooks added after the window opened, and
// end-of-frame coroutines, may paint too.

#include "engine/core/App.h"
#include "engine/core/Event.h"
#include "engine/render/Painter2D.h"

namespace engine {

class Painter2DService : public Service {
public:
    // The service of the current App, created on first use.
    static Painter2DService& Get();

    Painter2D& Painter() { return painter_ ? *painter_ : null_; }
    // The window installs its painter here (null restores the NullPainter2D).
    void SetPainter(Painter2D* painter) { painter_ = painter; }
    bool IsNull() const { return painter_ == nullptr; }

    Event<Painter2D&> OnPaint;

private:
    NullPainter2D null_;
    Painter2D* painter_ = nullptr;
};

} // namespace engine
