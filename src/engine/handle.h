#pragma once
// Handles that report a destroyed object instead of dangling.
//
// Every scene object and component owns a small "alive" token (made on the
// first Handle()). A Ref<T> keeps
// the raw pointer together with a weak reference to that token; Get() hands
// the pointer out only while the token lives. Routines, tweens, timers and
// events hold Refs, never raw pointers, wherever they can outlive the target.

#include <memory>

namespace slime {

using AliveToken = std::shared_ptr<const char>;
inline AliveToken MakeAliveToken() { return std::make_shared<const char>(0); }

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
    std::weak_ptr<const char> alive_;
};

}  // namespace slime
