#pragma once

// Frame stepping for the tests that drive a headless App frame by frame.

#include "engine/core/App.h"

namespace enginetest {

inline void StepFrames(engine::App& app, int n) {
    for (int i = 0; i < n; ++i) {
        app.Step();
    }
}

// Frames stepped until `pred` holds after a frame; -1 if it does not within `maxFrames`.
template <class P>
int StepFramesUntil(engine::App& app, P pred, int maxFrames = 1000) {
    for (int i = 1; i <= maxFrames; ++i) {
        app.Step();
        if (pred()) {
            return i;
        }
    }
    return -1;
}

} // namespace enginetest
