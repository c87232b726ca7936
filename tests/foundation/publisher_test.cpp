#include "foundation/publisher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(Publisher, SubscribersHearEachMessageInOrderUntilTheirSubscriptionEnds)
{
    Publisher<int> publisher;
    std::vector<std::string> heard;
    Subscription a = publisher.Subscribe([&](const int& m) { heard.push_back("a" + std::to_string(m)); });
    Subscription b = publisher.Subscribe([&](const int& m) { heard.push_back("b" + std::to_string(m)); });
    publisher.Publish(1);
    b.Reset();
    publisher.Publish(2);
    {
        Subscription moved = std::move(a);
        EXPECT_FALSE(a.IsActive());
        publisher.Publish(3);
    }
    publisher.Publish(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2", "a3"}));
    EXPECT_EQ(publisher.GetSubscriberCount(), 0u);
}

TEST(Publisher, ChangesMadeWhileAMessageIsDeliveredAreSafe)
{
    Publisher<int> publisher;
    std::vector<std::string> heard;
    Subscription later;
    Subscription second;
    // The first subscriber ends the second's subscription, subscribes a
    // third and publishes again from inside the delivery.
    Subscription first = publisher.Subscribe([&](const int& m) {
        heard.push_back("1:" + std::to_string(m));
        if (m == 1) {
            second.Reset();
            later = publisher.Subscribe([&](const int& n) { heard.push_back("3:" + std::to_string(n)); });
            publisher.Publish(2);
        }
    });
    second = publisher.Subscribe([&](const int& m) { heard.push_back("2:" + std::to_string(m)); });
    publisher.Publish(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"1:1", "1:2", "3:2"}));
    EXPECT_EQ(publisher.GetSubscriberCount(), 2u);
}

TEST(Publisher, ASubscriptionMayOutliveItsPublisherAndASubscriberMayEndIt)
{
    Subscription kept;
    {
        auto publisher = std::make_unique<Publisher<int>>();
        int calls = 0;
        kept = publisher->Subscribe([&](const int&) { ++calls; });
        // A subscriber that destroys the publisher while it is heard.
        Subscription destroyer = publisher->Subscribe([&](const int&) { publisher.reset(); });
        publisher->Publish(7);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(publisher, nullptr);
    }
    kept.Reset();
    EXPECT_FALSE(kept.IsActive());
}

}  // namespace
