#pragma once
// Base of everything that lives in a scene (game objects and their components), and the weak
// handle `Ref<T>` that reads as empty once its target has been destroyed.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: same name, its own identity.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::uint64_t GetInstanceID() const { return instanceId_; }

    // The token every Ref to this object watches; it dies with the object.
    const std::shared_ptr<void>& AliveToken() const { return alive_; }

private:
    std::string name_;
    std::uint64_t instanceId_;
    std::shared_ptr<void> alive_;
};

class CloneContext;

// Untyped core of Ref<T>. While a clone is being made, every handle copied into the clone
// registers itself so that it can be re-pointed from the template's objects to the clone's.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Object* target) { Reset(target); }
    RefBase(const RefBase& other);
    RefBase(RefBase&& other) noexcept;
    RefBase& operator=(const RefBase& other);
    RefBase& operator=(RefBase&& other) noexcept;
    ~RefBase();

    Object* GetObject() const { return token_.expired() ? nullptr : target_; }
    bool IsAlive() const { return target_ != nullptr && !token_.expired(); }
    // Get() == object, for a live `object`, without looking at the token unless it is the one
    // assigned: a search through many handles for one object reads only their own bytes.
    bool Targets(const Object* object) const { return object && target_ == object && !token_.expired(); }
    // True for a handle that was set to an object at some point, alive or not.
    bool WasAssigned() const { return target_ != nullptr; }

protected:
    void Reset(Object* target) {
        target_ = target;
        token_ = target ? target->AliveToken() : std::weak_ptr<void>{};
    }

private:
    friend class CloneContext;
    void RegisterWithClone();
    Object* target_ = nullptr;
    std::weak_ptr<void> token_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : RefBase(other.Get()) {}

    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return IsAlive(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
};

} // namespace engine
