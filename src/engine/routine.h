#pragma once
// Routines: the game's step-by-step behaviours, written as C++20 coroutines.
//
//   Routine Trip() {
//       co_await WaitSeconds(walkTime);      // game clock, scaled
//       co_await WaitRealSeconds(0.25f);     // real time, unscaled
//       co_await NextFrame();
//       co_await Unload();                   // another Routine, run nested
//       co_await WaitRoutine(otherId);       // a routine started elsewhere
//   }
//
// A Routine is lazy: nothing runs until a component starts it with
// Component::StartRoutine(), which runs it at once up to its first wait (as a
// player would expect: a tap acts in the frame it lands). From then on the
// Scheduler owns the coroutine frame. Waiting costs nothing per frame: a
// routine waiting on a clock sits in a timer queue ordered by wake time, and
// only the due ones are touched. Every wait lasts at least until the next
// frame, even a wait of 0 seconds.
//
// Lifetime: a routine belongs to the component that started it and is
// cancelled (its frame destroyed, nested routines with it) when that component
// is disabled or destroyed. A routine that cancels itself keeps running to its
// next wait and is destroyed there. Cleanup that must run even when a routine is
// cancelled mid-wait belongs in an OnExit guard inside the routine (below).

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace slime {

class Scheduler;

// Names one started routine; stays valid (and reports "not running") after the
// routine ended, because slots are reused with a new generation.
struct RoutineId {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 never names a routine
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        RoutineId id;                        // the top-level routine this frame runs under
        std::coroutine_handle<> continuation;  // the routine awaiting this one, when nested
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto next = h.promise().continuation) return next;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        // Frames are kept for reuse when they end (routine.cpp): the game
        // starts and ends thousands of short routines a second, a worker's
        // every walk and bar among them.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // `co_await child()` runs the child inside the caller and resumes the
    // caller when the child ends; an error in the child comes out here.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            auto& p = child.promise();
            p.scheduler = parent.promise().scheduler;
            p.id = parent.promise().id;
            p.continuation = parent;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{handle_}; }

private:
    friend class Scheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle Release() { return std::exchange(handle_, {}); }
    Handle handle_;
};

// Waits `seconds` of game time (the scaled clock).
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits `seconds` of real time, whatever the game clock's scale.
struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits `frames` frames (at least one), ending in the same turn among the
// frame waits as that many NextFrame waits in a row would, but without being
// resumed in between. It ends sooner, in its turn, in the first frame whose
// game frame time differs from the one it was started in, or after
// Scheduler::EndFrameWait. `co_await` gives the frames that passed, so the
// routine can catch up on the frames it was not resumed for.
struct WaitFrames {
    uint64_t frames;
    explicit WaitFrames(uint64_t n) : frames(n) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    uint64_t await_resume() const noexcept;
    Scheduler* scheduler = nullptr;
    uint64_t startFrame = 0;
};

// Waits until another started routine has ended (finished or cancelled);
// does not wait at all when it is not running.
struct WaitRoutine {
    RoutineId target;
    explicit WaitRoutine(RoutineId t) : target(t) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Cleanup that runs when the routine's frame goes, however it goes: at the
// end, at an early co_return, on an error, or when the routine is cancelled
// at a wait because its component was disabled or destroyed (code after that
// wait never runs). Make it right after what it undoes:
//
//   ShowProgress();
//   auto hideBar = OnExit([this] { HideProgress(); });
//   co_await FillProgress(time);
//
// It runs once, unless Dismiss() disarms it first. It runs inside the cancel,
// so it must not throw or start routines; when the component's object is
// being destroyed (gameObject().IsDestroyed()) there is usually nothing left
// to tidy.
template <class Cleanup>
class [[nodiscard]] OnExit {
public:
    explicit OnExit(Cleanup cleanup) : cleanup_(std::move(cleanup)) {}
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;
    ~OnExit() {
        if (armed_) cleanup_();
    }
    void Dismiss() { armed_ = false; }

private:
    Cleanup cleanup_;
    bool armed_ = true;
};

}  // namespace slime
