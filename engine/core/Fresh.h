#pragma once
// A component's run-time member that a copy starts afresh. Components are cloned (from templates,
// from scenes, from pools) through their copy constructor: with the run-time state in Fresh<>
// members, the default copy copies every authored field, one added later included, and starts
// the rest over, so no hand-written copy constructor lists the authored fields a second time.
//
//     engine::Ref<engine::Collider> mainCollider;    // authored: copied
//     engine::Fresh<bool> isDead_;                   // run time: false in every copy
//     engine::Fresh<std::unique_ptr<Handler>> handler_;
//
// A Fresh member reads and writes like the value it holds (a class type is its base, a scalar
// converts). Constructing a copy value-initialises it (a member that must start elsewhere than 0,
// false, null or empty is set where the component starts); assigning one Fresh to another assigns.

#include <type_traits>
#include <utility>

namespace engine {

namespace detail {

template <class T>
class FreshClass : public T {
public:
    using T::T;
    using T::operator=;
    FreshClass() = default;
    FreshClass(const T& value) : T(value) {}
    FreshClass(T&& value) : T(std::move(value)) {}
    FreshClass(const FreshClass&) : T() {}
    FreshClass(FreshClass&&) noexcept : T() {}
    // Assigning is not cloning: it assigns.
    FreshClass& operator=(const FreshClass& other) {
        T::operator=(static_cast<const T&>(other));
        return *this;
    }
    FreshClass& operator=(FreshClass&& other) noexcept {
        T::operator=(static_cast<T&&>(other));
        return *this;
    }
    FreshClass& operator=(const T& value) {
        T::operator=(value);
        return *this;
    }
    FreshClass& operator=(T&& value) {
        T::operator=(std::move(value));
        return *this;
    }
};

template <class T>
class FreshScalar {
public:
    FreshScalar() = default;
    FreshScalar(T value) : value_(value) {}
    FreshScalar(const FreshScalar&) {}
    FreshScalar& operator=(const FreshScalar& other) {
        value_ = other.value_;
        return *this;
    }
    FreshScalar& operator=(T value) {
        value_ = value;
        return *this;
    }
    operator T() const { return value_; }
    T operator->() const requires std::is_pointer_v<T> { return value_; }
    FreshScalar& operator++() requires std::is_arithmetic_v<T> {
        ++value_;
        return *this;
    }
    T operator++(int) requires std::is_arithmetic_v<T> { return value_++; }

private:
    T value_{};
};

} // namespace detail

template <class T>
using Fresh = std::conditional_t<std::is_class_v<T>, detail::FreshClass<T>, detail::FreshScalar<T>>;

} // namespace engine
