#include "engine/platform/Haptics.h"

namespace engine {

Haptics& Haptics::Get() {
    App& app = App::Get();
    if (auto* haptics = app.GetService<Haptics>()) {
        return *haptics;
    }
    return app.EmplaceService<Haptics>();
}

void Haptics::SetRequestHandler(const void* owner, std::function<void()> handler) {
    owner_ = owner;
    handler_ = std::move(handler);
}

void Haptics::ClearRequestHandler(const void* owner) {
    if (owner_ == owner) {
        owner_ = nullptr;
        handler_ = nullptr;
    }
}

void Haptics::Request() {
    if (handler_) {
        // A copy: the handler may replace itself (a scene change destroying its owner).
        std::function<void()> handler = handler_;
        handler();
    }
}

void Haptics::Pulse() {
    OnPulse.Invoke();
}

} // namespace engine
