#pragma once
// Short vibrations. Two halves meet here so that the engine and the utility package can ask for
// a pulse without knowing who throttles it:
//   Request()  asks the game's haptics player (its cooldown, the player's setting) for a pulse;
//              without a player nothing happens.
//   Pulse()    plays one: the platform vibrates where it can (Android and iOS builds carry their
//              own calls; a desktop has nothing to vibrate) and OnPulse tells whoever watches
//              (the --report line "haptic").

#include <functional>

#include "engine/core/App.h"
#include "engine/core/Event.h"

namespace engine {

class Haptics : public Service {
public:
    static Haptics& Get();

    void SetRequestHandler(const void* owner, std::function<void()> handler);
    // Only the owner that set the handler can clear it.
    void ClearRequestHandler(const void* owner);
    void Request();
    bool HasRequestHandler() const { return static_cast<bool>(handler_); }

    void Pulse();
    Event<> OnPulse;

private:
    const void* owner_ = nullptr;
    std::function<void()> handler_;
};

} // namespace engine
