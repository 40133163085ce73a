#include "app/common/TutorialReporter.h"

#include <string>

#include "app/common/RunReporter.h"
#include "tutorials/FtueManagerBase.h"
#include "tutorials/FtueObserver.h"

namespace app {

TutorialReporter::~TutorialReporter() {
    Stop();
}

void TutorialReporter::Watch(engine::App& game) {
    lanefront::FtueObserver& tutorials = lanefront::FtueObserver::Of(game);
    stepListener_ = tutorials.OnStepStarted.SubscribeScoped(
        [this](const lanefront::FtueManagerBase& tutorial, int index, const lanefront::FtuePart& part) {
            reporter_.Write("tutorial_step", "\"tutorial\":\"" + std::string(tutorial.FtuePlayerPrefsKey()) +
                                                 "\",\"index\":" + std::to_string(index) + ",\"kind\":\"" +
                                                 part.TypeName() + "\"");
        });
    doneListener_ =
        tutorials.OnTutorialDone.SubscribeScoped([this](const lanefront::FtueManagerBase& tutorial) {
            reporter_.Write("tutorial_done",
                            "\"tutorial\":\"" + std::string(tutorial.FtuePlayerPrefsKey()) + "\"");
        });
}

void TutorialReporter::Stop() {
    stepListener_.Reset();
    doneListener_.Reset();
}

} // namespace app
