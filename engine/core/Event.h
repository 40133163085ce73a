#pragma once
// Multicast notifications without results, called synchronously in subscription order.
//
// A listener added while the event is being raised is first called on the next raise; a
// listener removed while it is being raised is not called any more, not even later in the
// same raise. Copying an event gives an event with no listeners (a cloned component starts
// with nobody listening to it).
//
// A Subscription (SubscribeScoped) unsubscribes itself when it goes, and does nothing when the
// event went first: a listener that may outlive its event, or die before it, holds one.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

// A listener that leaves its event when it goes. Movable, not copyable; empty when default-made.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<void> eventAlive, std::function<void()> unsubscribe)
        : eventAlive_(std::move(eventAlive)), unsubscribe_(std::move(unsubscribe)) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            eventAlive_ = std::move(other.eventAlive_);
            unsubscribe_ = std::move(other.unsubscribe_);
            other.unsubscribe_ = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Leaves the event now (when it still exists).
    void Reset() {
        if (unsubscribe_ && !eventAlive_.expired()) {
            unsubscribe_();
        }
        unsubscribe_ = nullptr;
        eventAlive_.reset();
    }
    bool Active() const { return unsubscribe_ && !eventAlive_.expired(); }

private:
    std::weak_ptr<void> eventAlive_;
    std::function<void()> unsubscribe_;
};

template <class... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) {
        Clear();
        return *this;
    }

    ListenerId Subscribe(std::function<void(Args...)> fn) { return Add(std::move(fn), nullptr, {}); }
    [[nodiscard]] Subscription SubscribeScoped(std::function<void(Args...)> fn) {
        ListenerId id = Subscribe(std::move(fn));
        return Subscription(alive_, [this, id] { Unsubscribe(id); });
    }

    // A member function subscription can be removed by naming the same object and member.
    template <class C>
    ListenerId Subscribe(C* object, void (C::*member)(Args...)) {
        return Add([object, member](Args... a) { (object->*member)(a...); }, object, KeyOf(member));
    }

    void Unsubscribe(ListenerId id) {
        RemoveIf([id](const Listener& l) { return l.id == id; });
    }
    template <class C>
    void Unsubscribe(C* object, void (C::*member)(Args...)) {
        MemberKey key = KeyOf(member);
        RemoveIf([object, key](const Listener& l) { return l.owner == object && l.key == key; });
    }
    // Removes every listener bound to `object` through Subscribe(object, member).
    void UnsubscribeAll(const void* object) {
        RemoveIf([object](const Listener& l) { return l.owner == object; });
    }
    void Clear() {
        RemoveIf([](const Listener&) { return true; });
    }

    void Invoke(Args... args) const {
        if (listeners_.empty()) {
            return;
        }
        // Snapshot: additions during the raise wait for the next one.
        std::vector<std::shared_ptr<Listener>> snapshot = listeners_;
        for (const auto& l : snapshot) {
            if (l->alive) {
                l->fn(args...);
            }
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    size_t Count() const { return listeners_.size(); }
    bool Empty() const { return listeners_.empty(); }

private:
    struct MemberKey {
        unsigned char bytes[2 * sizeof(void*)] = {};
        friend bool operator==(const MemberKey& a, const MemberKey& b) {
            return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
        }
    };
    struct Listener {
        ListenerId id;
        std::function<void(Args...)> fn;
        const void* owner;
        MemberKey key;
        bool alive = true;
    };

    template <class M>
    static MemberKey KeyOf(M member) {
        static_assert(sizeof(M) <= sizeof(MemberKey::bytes));
        MemberKey k;
        std::memcpy(k.bytes, &member, sizeof(M));
        return k;
    }

    ListenerId Add(std::function<void(Args...)> fn, const void* owner, MemberKey key) {
        ListenerId id = ++lastId_;
        listeners_.push_back(std::make_shared<Listener>(Listener{id, std::move(fn), owner, key}));
        return id;
    }

    template <class Pred>
    void RemoveIf(Pred pred) {
        for (auto it = listeners_.begin(); it != listeners_.end();) {
            if (pred(**it)) {
                (*it)->alive = false;
                it = listeners_.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::vector<std::shared_ptr<Listener>> listeners_;
    ListenerId lastId_ = 0;
    std::shared_ptr<char> alive_ = std::make_shared<char>(); // expires with this event, for Subscriptions
};

} // namespace engine
