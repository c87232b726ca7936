// A typed change announcement with scoped subscriptions: the publisher calls
// every live subscriber with each message, in the order they subscribed.
// A subscription ends when it is destroyed or reset, also while a message is
// being delivered (the subscriber is then not called again), and it may
// outlive its publisher. A subscriber may publish again from its callback:
// the inner message reaches every subscriber before the outer one goes on.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Subscription {
public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : m_end(std::exchange(other.m_end, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_end = std::exchange(other.m_end, nullptr);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    // Ends the subscription; the subscriber is never called after this.
    void Reset()
    {
        if (m_end)
            std::exchange(m_end, nullptr)();
    }
    bool IsActive() const { return static_cast<bool>(m_end); }

private:
    template <typename Message>
    friend class Publisher;
    explicit Subscription(std::function<void()> end) : m_end(std::move(end)) {}
    std::function<void()> m_end;
};

template <typename Message>
class Publisher {
public:
    using Callback = std::function<void(const Message&)>;

    Publisher() = default;
    Publisher(const Publisher&) = delete;
    Publisher& operator=(const Publisher&) = delete;

    [[nodiscard]] Subscription Subscribe(Callback callback)
    {
        const auto id = ++m_state->last_id;
        m_state->entries.push_back(std::make_unique<Entry>(Entry{id, std::move(callback), true}));
        std::weak_ptr<State> state = m_state;
        return Subscription([state, id]() {
            if (auto alive = state.lock())
                alive->End(id);
        });
    }

    void Publish(const Message& message) const
    {
        // The state stays alive while a subscriber is called, even when
        // that subscriber destroys the publisher's owner.
        const std::shared_ptr<State> state = m_state;
        ++state->depth;
        // Subscribers added while the message is delivered wait for the next.
        // An entry is held on its own and stays until no message is being
        // delivered, so the callback is called in place, also when it ends
        // its own subscription or a new subscriber grows the list.
        const size_t count = state->entries.size();
        for (size_t i = 0; i < count; ++i) {
            const Entry& entry = *state->entries[i];
            if (entry.live)
                entry.callback(message);
        }
        if (--state->depth == 0)
            state->Compact();
    }

    size_t GetSubscriberCount() const
    {
        size_t n = 0;
        for (const std::unique_ptr<Entry>& entry : m_state->entries)
            n += entry->live ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        size_t id;
        Callback callback;
        bool live = true;
    };
    struct State {
        std::vector<std::unique_ptr<Entry>> entries;
        size_t last_id = 0;
        int depth = 0;
        bool ended = false;
        void End(size_t id)
        {
            for (const std::unique_ptr<Entry>& entry : entries) {
                if (entry->id == id && entry->live) {
                    entry->live = false;
                    ended = true;
                }
            }
            if (depth == 0)
                Compact();
        }
        // Ended entries go once no message is being delivered.
        void Compact()
        {
            if (std::exchange(ended, false))
                std::erase_if(entries, [](const std::unique_ptr<Entry>& entry) { return !entry->live; });
        }
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
