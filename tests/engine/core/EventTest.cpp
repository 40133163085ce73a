/*
 * Checks how an event calls, adds and drops its listeners, and how Format fills its placeholders.
 * Listeners join as an object with a method, as a lambda with an id, or through a Subscription
 * that removes them when it goes. Each way has its own way out, and the logs show who was called
 * in which raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Format.h"

using namespace engine;

namespace {

// The object's address and the method together identify this listener, so Unsubscribe needs the
// same pair that Subscribe was given.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
};

TEST(EventTest, ListenersRunInSubscriptionOrderAndChangesDuringARaiseAreSafe) {
    std::vector<std::string> log;
    Event<int> e;
    Listener a{&log, "a"}, b{&log, "b"};
    ListenerId third = 0;
    e.Subscribe(&a, &Listener::OnValue);
    e.Subscribe([&](int v) {
        log.push_back("lambda" + std::to_string(v));
        // Added during a raise: first called next time. Removed during a raise: not called again.
        third = e.Subscribe([&](int w) { log.push_back("late" + std::to_string(w)); });
        e.Unsubscribe(&b, &Listener::OnValue);
    });
    e.Subscribe(&b, &Listener::OnValue);
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "lambda1"}));
    log.clear();
    // The id is that of the listener added in the first raise, so "late" is gone before the
    // second. That raise adds another one, which again is not called yet, and finds b already
    // removed.
    e.Unsubscribe(third);
    e.Unsubscribe(&a, &Listener::OnValue);
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"lambda2"}));

    Event<int> copy = e;
    EXPECT_TRUE(copy.Empty()) << "a copy starts with nobody listening";
}

// A placeholder without an argument, such as {5}, stays as written, and {{ gives a plain brace. D2
// pads with zeros: 65 seconds become 65 / 60 = 1 and 65 % 60 = 5, so "1:05".
TEST(FormatTest, CompositeFormatting) {
    struct Case {
        std::string expected, actual;
    };
    Case cases[] = {
        {"LEVEL 3", Format("LEVEL {0}", 3)},
        {"2-5", Format("{0}-{1}", 2, 5)},
        {"100/150", Format("{0}/{1}", 100, 150)},
        {"1:05", Format("{0}:{1:D2}", 65 / 60, 65 % 60)},
        {"99.2", Format("{0}", 99.2f)},
        {"100000 12.5 0.00125 0", Format("{0} {1} {2} {3}", 100000.0f, 12.5, 0.00125f, 0.0f)},
        {"1e+20 -1e-07", Format("{0} {1}", 1e20, -1e-7f)},
        {"3.14", Format("{0:F2}", 3.14159)},
        {"1,234,567.0", Format("{0:N1}", 1234567.0)},
        {"{0} 7 {5}", Format("{{0}} {0} {5}", 7)},
        {"x2 MAX", Format("x{0} {1}", 2, "MAX")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(EventTest, AScopedListenerLeavesWhenItGoesAndOutlivesItsEventSafely) {
    std::vector<int> heard;
    Event<int> event;
    {
        Subscription first = event.SubscribeScoped([&](int v) { heard.push_back(v); });
        // Moving hands the listener over: only the new holder is active, and the listener leaves
        // at the end of this block.
        Subscription moved = std::move(first);
        EXPECT_FALSE(first.Active());
        EXPECT_TRUE(moved.Active());
        event(1);
    }
    event(2);
    EXPECT_EQ(heard, std::vector<int>{1}) << "gone with the subscription that held it";
    EXPECT_TRUE(event.Empty());

    // Declared outside the block so that it is still there when the event has been destroyed.
    Subscription late;
    {
        Event<int> shortLived;
        late = shortLived.SubscribeScoped([&](int v) { heard.push_back(v); });
        shortLived(3);
    }
    EXPECT_FALSE(late.Active()) << "the event went first";
    late.Reset(); // and leaving it then touches nothing
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
}

} // namespace
