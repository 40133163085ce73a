/*
 * Nests clone contexts per thread through previous_, so they must finish in reverse order of
 * creation; Finish then moves tracked handles with mapped targets to the clone.
 */
#include "engine/core/Clone.h"

#include "engine/core/Object.h"

namespace engine {
namespace {
thread_local CloneContext* g_current = nullptr;
}

CloneContext::CloneContext() : previous_(g_current) {
    g_current = this;
}

CloneContext::~CloneContext() {
    if (!finished_) {
        Finish();
    }
}

CloneContext* CloneContext::Current() {
    return g_current;
}

Object* CloneContext::Find(const Object* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : it->second;
}

void CloneContext::Finish() {
    finished_ = true;
    g_current = previous_;
    for (RefBase* ref : refs_) {
        // A dead target's address may have been reused, so looking it up could match an unrelated
        // object.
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
