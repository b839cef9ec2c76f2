#pragma once
// Multicast events: a list of callbacks called in subscription order.
//
// The same callback subscribed twice runs twice. A dispatch calls the handlers
// that were subscribed when it began, so a handler may unsubscribe itself or
// others, or subscribe new ones, while it runs. A handler subscribed with an
// owner is skipped once the owner is gone, even within a dispatch that began
// before, so a dying object is never called back.
//
// Subscribe() returns an id for Unsubscribe(); a Subscription member object
// does the unsubscribing by itself when it dies, and outliving the event is
// harmless.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/handle.h"

namespace slime {

using SubscriptionId = uint64_t;

class Subscription {
public:
    Subscription() = default;
    Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}  // NOLINT
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    // Whether this holds a connection (one that was made and not reset).
    explicit operator bool() const { return static_cast<bool>(cancel_); }
    void Reset() {
        if (cancel_) std::exchange(cancel_, nullptr)();
    }

private:
    std::function<void()> cancel_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    SubscriptionId Subscribe(Handler handler) { return Add(std::move(handler), {}, false); }
    // The handler is skipped once `owner`'s token has expired.
    SubscriptionId Subscribe(const AliveToken& owner, Handler handler) { return Add(std::move(handler), owner, true); }

    // Removes the most recent subscription with this id; false when there is none.
    bool Unsubscribe(SubscriptionId id) { return state_->Remove(id); }

    // A subscription that ends when the returned object dies.
    [[nodiscard]] Subscription Connect(Handler handler) {
        SubscriptionId id = Subscribe(std::move(handler));
        std::weak_ptr<State> weak = state_;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
    }

    void Invoke(Args... args) const {
        if (state_->slots->empty()) return;
        // Held so that changes made by handlers do not disturb this dispatch:
        // a change made while it is held goes to a copy.
        std::shared_ptr<const SlotList> snapshot = state_->slots;
        for (const Slot& slot : *snapshot) {
            if (slot.hasOwner && slot.owner.expired()) continue;
            slot.handler(args...);
        }
    }

    void Clear() { state_->Writable().clear(); }
    size_t Count() const { return state_->slots->size(); }
    bool Empty() const { return state_->slots->empty(); }

private:
    struct Slot {
        SubscriptionId id;
        Handler handler;
        WeakAliveToken owner;
        bool hasOwner;
    };
    // The slots lie side by side, so a dispatch to many handlers (two hundred
    // seats hear every commit) walks one block; a change made during a
    // dispatch copies them.
    using SlotList = std::vector<Slot>;
    struct State {
        // Shared with the dispatches under way, which keep the list they began with.
        std::shared_ptr<SlotList> slots = std::make_shared<SlotList>();
        SubscriptionId nextId = 1;
        SlotList& Writable() {
            if (slots.use_count() > 1) slots = std::make_shared<SlotList>(*slots);
            return *slots;
        }
        bool Remove(SubscriptionId id) {
            for (size_t i = slots->size(); i-- > 0;) {
                if ((*slots)[i].id == id) {
                    SlotList& list = Writable();
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                    return true;
                }
            }
            return false;
        }
    };

    SubscriptionId Add(Handler handler, const AliveToken& owner, bool hasOwner) {
        SubscriptionId id = state_->nextId++;
        state_->Writable().push_back(Slot{id, std::move(handler), owner, hasOwner});
        return id;
    }

    std::shared_ptr<State> state_;
};

}  // namespace slime
