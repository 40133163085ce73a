#include "engine/core/Clone.h"

#include "engine/core/Object.h"

namespace engine {
namespace {
thread_local CloneContext* g_currentClone = nullptr;
}

CloneContext::CloneContext() : previous_(g_currentClone) {
    g_currentClone = this;
}

CloneContext::~CloneContext() {
    if (!finished_) {
        Finish();
    }
}

CloneContext* CloneContext::Current() {
    return g_currentClone;
}

Object* CloneContext::Find(const Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
}

void CloneContext::Finish() {
    finished_ = true;
    g_currentClone = previous_;
    for (RefBase* ref : refs_) {
        if (ref->token_.expired()) {
            continue;
        }
        if (Object* replacement = Find(ref->target_)) {
            ref->target_ = replacement;
            ref->token_ = replacement->AliveToken();
        }
    }
    refs_.clear();
}

} // namespace engine
