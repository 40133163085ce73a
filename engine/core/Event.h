#pragma once
// Multicast notifications without results, called synchronously in subscription order.
//
// A listener added while the event is being raised is first called on the next raise; a
// listener removed while it is being raised is not called any more, not even later in the
// same raise. Copying an event gives an event with no listeners (a cloned component starts
// with nobody listening to it).

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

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
};

} // namespace engine
