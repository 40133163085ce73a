#pragma once
// What the tutorials tell the tools that watch a game (the run report, tests): a service of the
// App, so it lives and dies with the game that raised it.

#include "engine/core/App.h"
#include "engine/core/Event.h"

namespace lanefront {

class FtueManagerBase;
class FtuePart;

class FtueObserver : public engine::Service {
public:
    // A step starts: its tutorial, its index in the list and the step.
    engine::Event<const FtueManagerBase&, int, const FtuePart&> OnStepStarted;
    // A tutorial ran past its last step (its flag is written).
    engine::Event<const FtueManagerBase&> OnTutorialDone;

    static FtueObserver& Of(engine::App& app) {
        if (FtueObserver* observer = app.GetService<FtueObserver>()) {
            return *observer;
        }
        return app.EmplaceService<FtueObserver>();
    }
};

} // namespace lanefront
