/*
 * Object gives every instance a fresh id and a liveness token, and RefBase pairs a raw pointer
 * with a weak reference to that token. Copying, moving and destroying a handle also tells the
 * current CloneContext, if there is one.
 */
#include "engine/core/Object.h"

#include "engine/core/Clone.h"

namespace engine {
namespace {
std::uint64_t g_nextInstanceId = 1;
}

Object::Object() : instanceId_(g_nextInstanceId++), alive_(std::make_shared<char>(0)) {}
Object::Object(std::string name) : Object() {
    name_ = std::move(name);
}
// Delegating gives the copy its own token; sharing alive_ would keep handles to the original
// reading as alive after its death.
Object::Object(const Object& other) : Object() {
    name_ = other.name_;
}
Object::~Object() = default;

void RefBase::RegisterWithClone() {
    if (CloneContext* ctx = CloneContext::Current()) {
        ctx->Track(this);
    }
}

RefBase::RefBase(const RefBase& other) : target_(other.target_), token_(other.token_) {
    RegisterWithClone();
}
RefBase::RefBase(RefBase&& other) noexcept : target_(other.target_), token_(std::move(other.token_)) {
    RegisterWithClone();
}
RefBase& RefBase::operator=(const RefBase& other) {
    target_ = other.target_;
    token_ = other.token_;
    RegisterWithClone();
    return *this;
}
RefBase& RefBase::operator=(RefBase&& other) noexcept {
    target_ = other.target_;
    token_ = std::move(other.token_);
    RegisterWithClone();
    return *this;
}
RefBase::~RefBase() {
    if (CloneContext* ctx = CloneContext::Current()) {
        ctx->Untrack(this);
    }
}

} // namespace engine
