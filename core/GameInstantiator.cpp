/*
 * Keeps the first live instance as the shared one across scene loads; a later one destroys its
 * object, and only the holder clears the pointer.
 */
#include "core/GameInstantiator.h"

namespace lanefront {

GameInstantiator::~GameInstantiator() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void GameInstantiator::Awake() {
    if (instance_ && instance_ != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    instance_ = this;
    engine::App::Get().DontDestroyOnLoad(GetGameObject());
}

void GameInstantiator::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

} // namespace lanefront
