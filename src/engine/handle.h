#pragma once
// Handles that report a destroyed object instead of dangling.
//
// Every scene object owns a small "alive" token (made on the first Handle()),
// which its components share, as they die only with it. A Ref<T> keeps the
// raw pointer together with a weak reference to that token; Get() hands the
// pointer out only while the token lives. Components, routines, tweens,
// timers and events hold Refs, never raw pointers, wherever they can outlive
// the target.
//
// A token is one 8-byte cell counting its owners and its watchers, taken from
// a pool: a scene of twenty thousand farms makes half a million of them. Like
// the rest of the engine, tokens and Refs belong to the game's thread.

#include <cstdint>
#include <utility>

namespace slime {

namespace detail {
struct AliveCell {
    uint32_t owners;    // AliveTokens: the owner lives while there is one
    uint32_t watchers;  // WeakAliveTokens (and so Refs)
};
AliveCell* NewAliveCell();
void FreeAliveCell(AliveCell* cell);
}  // namespace detail

// Held by whatever it tells about; copies share it. It expires when the last
// copy goes.
class AliveToken {
public:
    AliveToken() = default;
    AliveToken(const AliveToken& other) : cell_(other.cell_) {
        if (cell_) ++cell_->owners;
    }
    AliveToken(AliveToken&& other) noexcept : cell_(std::exchange(other.cell_, nullptr)) {}
    AliveToken& operator=(AliveToken other) noexcept {
        std::swap(cell_, other.cell_);
        return *this;
    }
    ~AliveToken() { reset(); }

    void reset() {
        if (!cell_) return;
        if (--cell_->owners == 0 && cell_->watchers == 0) detail::FreeAliveCell(cell_);
        cell_ = nullptr;
    }
    explicit operator bool() const { return cell_ != nullptr; }
    friend bool operator==(const AliveToken& a, const AliveToken& b) { return a.cell_ == b.cell_; }

private:
    friend class WeakAliveToken;
    friend AliveToken MakeAliveToken();
    explicit AliveToken(detail::AliveCell* cell) : cell_(cell) {}
    detail::AliveCell* cell_ = nullptr;
};

inline AliveToken MakeAliveToken() {
    detail::AliveCell* cell = detail::NewAliveCell();
    cell->owners = 1;
    cell->watchers = 0;
    return AliveToken(cell);
}

// Watches a token without keeping it alive.
class WeakAliveToken {
public:
    WeakAliveToken() = default;
    WeakAliveToken(const AliveToken& token) : cell_(token.cell_) {  // NOLINT: watches what it is given
        if (cell_) ++cell_->watchers;
    }
    WeakAliveToken(const WeakAliveToken& other) : cell_(other.cell_) {
        if (cell_) ++cell_->watchers;
    }
    WeakAliveToken(WeakAliveToken&& other) noexcept : cell_(std::exchange(other.cell_, nullptr)) {}
    WeakAliveToken& operator=(WeakAliveToken other) noexcept {
        std::swap(cell_, other.cell_);
        return *this;
    }
    ~WeakAliveToken() {
        if (cell_ && --cell_->watchers == 0 && cell_->owners == 0) detail::FreeAliveCell(cell_);
    }

    bool expired() const { return !cell_ || cell_->owners == 0; }
    // The token itself while it lives, else an empty one.
    AliveToken lock() const {
        if (expired()) return {};
        ++cell_->owners;
        return AliveToken(cell_);
    }

private:
    detail::AliveCell* cell_ = nullptr;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object, const AliveToken& token) : object_(object), alive_(token) {}
    template <class U>
    Ref(const Ref<U>& other) : object_(other.object_), alive_(other.alive_) {}  // NOLINT: upcast

    T* Get() const { return alive_.expired() ? nullptr : object_; }
    bool IsAlive() const { return !alive_.expired(); }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    friend bool operator==(const Ref& a, const Ref& b) { return a.object_ == b.object_; }

private:
    template <class U> friend class Ref;
    T* object_ = nullptr;
    WeakAliveToken alive_;
};

}  // namespace slime
