#pragma once
// A callback run later, like std::function<void()> but moved, never copied,
// and with room for 32 bytes of captures in place: a handle with a scale and
// a time (the flying and jumping slimes' ends, made every frame) needs no
// heap block, where std::function keeps in place only captures that copy as
// plain bytes (a handle does not). Bigger captures go to the heap.
//
// Made from any callable with no arguments; an empty std::function or a null
// function pointer makes an empty callback, which tests false.

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace slime {

class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}  // NOLINT: an empty one, as std::function takes it

    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, Callback> && std::is_invocable_r_v<void, D&>>>
    Callback(F&& f) {  // NOLINT: made from lambdas where std::function was
        if constexpr (std::is_constructible_v<bool, const D&>)
            if (!static_cast<bool>(f)) return;
        if constexpr (kInPlace<D>) {
            ::new (static_cast<void*>(room_)) D(std::forward<F>(f));
            ops_ = &kInPlaceOps<D>;
        } else {
            *reinterpret_cast<D**>(room_) = new D(std::forward<F>(f));
            ops_ = &kOnHeapOps<D>;
        }
    }

    Callback(Callback&& other) noexcept { Take(other); }
    Callback& operator=(Callback&& other) noexcept {
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;
    ~Callback() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    void operator()() { ops_->call(room_); }

private:
    static constexpr std::size_t kRoom = 32;
    struct Ops {
        void (*call)(void* room);
        void (*move)(void* from, void* to) noexcept;  // into empty room; `from` is left destroyed
        void (*destroy)(void* room) noexcept;
    };
    template <class D>
    static constexpr bool kInPlace = sizeof(D) <= kRoom && alignof(D) <= alignof(void*) &&
                                     std::is_nothrow_move_constructible_v<D>;
    template <class D>
    static constexpr Ops kInPlaceOps{
        [](void* room) { (*std::launder(reinterpret_cast<D*>(room)))(); },
        [](void* from, void* to) noexcept {
            D* f = std::launder(reinterpret_cast<D*>(from));
            ::new (to) D(std::move(*f));
            f->~D();
        },
        [](void* room) noexcept { std::launder(reinterpret_cast<D*>(room))->~D(); },
    };
    template <class D>
    static constexpr Ops kOnHeapOps{
        [](void* room) { (**reinterpret_cast<D**>(room))(); },
        [](void* from, void* to) noexcept { *reinterpret_cast<D**>(to) = *reinterpret_cast<D**>(from); },
        [](void* room) noexcept { delete *reinterpret_cast<D**>(room); },
    };

    void Take(Callback& other) noexcept {
        if (!other.ops_) return;
        other.ops_->move(other.room_, room_);
        ops_ = std::exchange(other.ops_, nullptr);
    }
    void Reset() noexcept {
        if (ops_) std::exchange(ops_, nullptr)->destroy(room_);
    }

    alignas(void*) unsigned char room_[kRoom];
    const Ops* ops_ = nullptr;
};

}  // namespace slime
