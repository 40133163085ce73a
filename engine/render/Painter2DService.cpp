/*
 * Finds the current App's painter service, adding one when the lookup finds none.
 */
#include "engine/render/Painter2DService.h"

namespace engine {

Painter2DService& Painter2DService::Get() {
    App& app = App::Get();
    if (auto* s = app.GetService<Painter2DService>()) {
        return *s;
    }
    return app.EmplaceService<Painter2DService>();
}

} // namespace engine
