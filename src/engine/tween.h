#pragma once
// Tweens: a value of a scene object driven from a start to an end over time.
//
// A tween is a function of its progress t in [0, 1]: each frame it turns the
// time it has run into t, lets its easing curve (ease.h) remap t, and blends
// its start and end values by the result. The Engine owns one Tweens, which
// steps every running tween once per frame after the routines.
//
//   tweens.Scale(panel, {1, 1, 1}, 0.25f).From({0.85f, 0.85f, 1}).OnComplete(open);
//   TweenHandle fade = tweens.Fade(slime, 0, 0.5f).Handle();  // kept across frames
//   Sequence& pulse = tweens.NewSequence(&arrow);
//   pulse.Append(tweens.Scale(arrow, big, 0.5f)).Append(tweens.Scale(arrow, small, 0.5f)).SetLoops(-1);
//   tweens.DelayedCall(1.0f, reopenGate);                     // real time
//
// Timing. A tween does nothing in the frame it is created in (like a routine's
// wait, it counts the time that passes after it exists). Its clock is the game
// clock unless it uses real time. After its delay it starts: that is when it
// reads its start value from the target (a From value is set at once instead).
// When its time is up it sets the exact end value, ends, and only then calls
// its completion callback, once. Loops: a count, or -1 for endless; each loop
// restarts from the start value, or runs back and forth (Yoyo).
//
// Lifetime. A tween holds its target as a Ref and ends quietly, without its
// callback, once the target is destroyed. Creating returns a reference for
// chaining in the same statement; anything kept longer must be a TweenHandle,
// which reports a tween that has ended. Slots of ended tweens are reused only
// after the frame's walk, so callbacks may create and kill tweens (themselves
// included) while the tweens are being stepped.
//
// Sequences. A sequence is a list of steps on its own timeline: tweens (one
// after another with Append, alongside the previous step with Join), waits and
// callbacks. A tween handed to a sequence no longer runs by itself; the
// sequence drives it. Each new loop rewinds the sequence's tweens to their
// start values. A sequence ends quietly when its owner (if it has one) is
// destroyed, or, without an owner, once every target of its tweens is gone.
// Steps are added before the sequence starts; a started one takes no more.
// Tweens outlive scene loads, so a delayed call or a callback-only sequence
// that reaches into scene objects should be given one of them as its owner.
//
// Cost. Stepping a tween is a blend and a store, with no allocation, no map
// and no callback call until it completes; what it reads sits in the first
// cache line of its slot. Only running tweens and sequences are walked, in
// slot order: a set of their own (a bit per slot) marks them, apart from the
// ended and the waiting ones.
//
// Far from the view. An endless tween or sequence whose target (a sequence's
// owner, else its first tween's target) lies far outside the camera's view
// (Engine::IsFarFromView) waits where it is: its clock stops, and it goes on
// from the same point once its target comes near again, so nothing jumps.
// Ones on screen controls never wait. Running ones are looked at every few
// frames and waiting ones as soon as the camera moves or, a few at a time,
// every frame; finite tweens always run to their end.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/ease.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace slime {

class Component;
class Engine;
class GameObject;
class Tweens;

enum class LoopMode : uint8_t { Restart, Yoyo };
// Through the points on straight segments, or on a smooth curve through them.
enum class PathShape : uint8_t { Linear, Smooth };

// Names a tween or a sequence across frames; harmless once it has ended.
class TweenHandle {
public:
    TweenHandle() = default;
    // Running, or waiting for its delay, and its target still there.
    bool IsActive() const;
    // Ends it now. With `complete`, it first jumps to its end value (a sequence
    // runs the rest of its current loop) and calls its completion callback.
    void Kill(bool complete = false);

private:
    friend class Tween;
    friend class Sequence;
    friend class Tweens;
    TweenHandle(Ref<Tweens> pool, uint32_t index, uint32_t generation, bool sequence)
        : pool_(pool), index_(index), generation_(generation), sequence_(sequence) {}
    Ref<Tweens> pool_;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
    bool sequence_ = false;
};

// Aligned so that what a step reads is one cache line.
class alignas(64) Tween {
public:
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // `count` loops in all; -1 loops without end.
    Tween& SetLoops(int count, LoopMode mode = LoopMode::Restart);
    Tween& UseRealTime(bool realTime = true);
    // Start at the end value given at creation and end at the target's value
    // now. The target takes the start value at once.
    Tween& From();
    // Start at `start` (a position or scale) instead of the target's value
    // when it starts; the target takes it at once. Ignored by fades and paths.
    Tween& From(Vec3 start);
    // The alpha a fade starts at; ignored by the other kinds.
    Tween& From(float startAlpha);
    Tween& OnComplete(Callback callback);
    TweenHandle Handle() const;

    Tween() = default;  // slots are made by Tweens only

private:
    friend class Sequence;
    friend class Tweens;
    enum class Kind : uint8_t { Move, LocalMove, Scale, Fade, Path, Call };
    struct PathData {
        std::vector<Vec3> points;     // through these, the target's position first
        std::vector<float> distance;  // along the path to each point
        PathShape shape = PathShape::Linear;
    };
    void SetStartValueNow();

    // Read by every step of a running tween: the slot's first cache line.
    Ref<GameObject> target_;
    Vec3 start_, end_;  // a fade keeps its alpha in x
    double time_ = 0;   // in the delay until started, then in the current loop
    float duration_ = 0;
    int32_t loops_ = 1;  // -1: endless
    Kind kind_ = Kind::Call;
    Ease ease_ = kDefaultEase;
    LoopMode loopMode_ = LoopMode::Restart;
    bool started_ = false;
    bool realTime_ = false;
    bool hasTarget_ = false;
    bool fresh_ = false;  // not yet met by a walk of a later frame than bornFrame_
    bool fast_ = false;   // a started move or scale, stepped the short way
    // Read at a tween's start, end and loops, by sequences and far looks.
    bool alive_ = false;
    bool nested_ = false;  // driven by a sequence
    bool startGiven_ = false;
    bool waiting_ = false;      // endless and far from the view: its clock stands
    bool looked_ = false;       // endless, and looked at for being far at least once
    int8_t screenSpace_ = -1;   // on a screen control: never waits (-1: not yet known)
    uint32_t loopsDone_ = 0;
    float delay_ = 0;
    uint64_t bornFrame_ = 0;
    Color* color_ = nullptr;  // in colourOwner_, for fades
    Ref<Component> colourOwner_;
    Tweens* pool_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 1;
    Callback onComplete_;
    std::unique_ptr<PathData> path_;
};

class Sequence {
public:
    // After everything added so far.
    Sequence& Append(Tween& tween);
    // At the same time as the step added last.
    Sequence& Join(Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback callback);
    // `count` loops in all, each restarting from the start; -1 loops without end.
    Sequence& SetLoops(int count);
    Sequence& SetDelay(float seconds);
    Sequence& UseRealTime(bool realTime = true);
    Sequence& OnComplete(Callback callback);
    TweenHandle Handle() const;

    Sequence() = default;  // slots are made by Tweens only

private:
    friend class Tweens;
    struct Step {
        double at = 0;  // on the sequence's timeline
        uint32_t tween = 0;
        uint32_t generation = 0;
        bool isTween = false;
        bool done = false;  // in the current loop
        Callback callback;
    };
    bool Accepts(const Tween& tween) const;
    Sequence& Add(Tween& tween, double at);

    std::vector<Step> steps_;  // ordered by `at`
    Ref<GameObject> owner_;
    double time_ = 0;
    double duration_ = 0;
    double lastAt_ = 0;
    float delay_ = 0;
    int32_t loops_ = 1;
    int32_t loopsDone_ = 0;
    uint64_t bornFrame_ = 0;
    bool alive_ = false;
    bool started_ = false;
    bool realTime_ = false;
    bool hasOwner_ = false;
    bool waiting_ = false;
    bool looked_ = false;
    int8_t screenSpace_ = -1;
    Tweens* pool_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 1;
    Callback onComplete_;
};

class Tweens {
public:
    explicit Tweens(Engine& engine) : engine_(engine) {}
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // World position.
    Tween& Move(GameObject& target, Vec3 to, float seconds);
    Tween& LocalMove(GameObject& target, Vec3 to, float seconds);
    // Local scale.
    Tween& Scale(GameObject& target, Vec3 to, float seconds);
    // The alpha of the object's colour: its SpriteRenderer, else its TextLabel,
    // UIImage or UIText. On an object with none of them the tween only keeps time.
    Tween& Fade(GameObject& target, float alpha, float seconds);
    // World position, from where the target is when the tween starts through
    // `points`, at constant speed along the way (before easing).
    Tween& Path(GameObject& target, std::vector<Vec3> points, float seconds, PathShape shape = PathShape::Linear);
    // Calls `callback` after `seconds` of real time; with an owner, ends
    // quietly if the owner is destroyed first.
    Tween& DelayedCall(float seconds, Callback callback, GameObject* owner = nullptr);
    // With an owner, the sequence ends quietly when the owner is destroyed.
    Sequence& NewSequence(GameObject* owner = nullptr);

    // Every tween of `target` and every sequence or delayed call it owns.
    void KillAll(GameObject& target, bool complete = false);
    // Tweens and sequences that run by themselves (not those inside sequences),
    // waiting ones included.
    size_t ActiveCount() const;
    // Endless ones that wait because they are far from the view.
    size_t WaitingCount() const;

    void Update(float gameDeltaTime, float realDeltaTime);

private:
    friend class TweenHandle;
    friend class Tween;
    friend class Sequence;
    static constexpr uint32_t kChunkShift = 8;
    static constexpr uint32_t kChunkSize = 1u << kChunkShift;

    // Slots live in fixed chunks, so a reference to one never moves.
    template <class T>
    struct Pool {
        std::vector<std::unique_ptr<T[]>> chunks;
        std::vector<uint32_t> free;
        std::vector<uint32_t> dead;  // ended, released after the walk
        uint32_t size = 0;
        T& operator[](uint32_t i) { return chunks[i >> kChunkShift][i & (kChunkSize - 1)]; }
        const T& operator[](uint32_t i) const { return chunks[i >> kChunkShift][i & (kChunkSize - 1)]; }
        uint32_t Acquire();
    };

    Tween& NewTween(Tween::Kind kind, GameObject* target, float seconds);
    Tween* Find(const TweenHandle& handle);
    Sequence* FindSequence(const TweenHandle& handle);
    bool IsActive(const TweenHandle& handle);
    void Kill(const TweenHandle& handle, bool complete);

    void Start(Tween& tween, GameObject* target);
    static void Apply(Tween& tween, GameObject* target, float eased);
    static float Progress(const Tween& tween, double timeInLoop, uint32_t loop);
    static float ProgressNow(const Tween& tween);
    static float FinalEased(const Tween& tween);
    void Finish(Tween& tween, GameObject* target);
    void Discard(Tween& tween);

    void Advance(Sequence& sequence, double dt);
    bool RunSteps(Sequence& sequence, double until);
    void Rewind(Sequence& sequence);
    bool Orphaned(const Sequence& sequence) const;
    void FinishSequence(Sequence& sequence);
    void Discard(Sequence& sequence);
    void ReleaseDead();

    // A waiting one, by slot and generation; an entry whose slot has ended
    // or moved on is dropped when it is next looked at.
    struct Entry {
        uint32_t index;
        uint32_t generation;
        // Gathered for the look under way (lookStamp_): whether its anchor
        // is far from the view.
        uint64_t stamp = 0;
        bool far = false;
    };
    template <class T>
    struct Lists {
        // One bit per slot that runs by itself (not waiting, not in a
        // sequence): walking the set bits walks them in slot order.
        std::vector<uint64_t> running;
        std::vector<Entry> waiting;
        size_t cursor = 0;  // where the next look at waiting ones begins
        void Add(uint32_t index);
        void Remove(uint32_t index) {
            if ((index >> 6) < running.size()) running[index >> 6] &= ~(uint64_t(1) << (index & 63));
        }
    };
    template <class T>
    bool Far(T& item);
    template <class T>
    void Gather(Pool<T>& pool, std::vector<Entry>& waiting, size_t first, size_t count);
    template <class T>
    void LookAtWaiting(Pool<T>& pool, Lists<T>& lists, bool all);
    template <class T, class Step>
    void WalkRunning(Pool<T>& pool, Lists<T>& lists, uint64_t frame, float gameDeltaTime, float realDeltaTime, Step step);
    void StepTween(Tween& tween, double dt);
    void AdvanceRest(Tween& tween, GameObject* target);
    static bool BornIn(Tween& tween, uint64_t frame);
    static bool BornIn(const Sequence& sequence, uint64_t frame) { return sequence.bornFrame_ == frame; }
    GameObject* Anchor(const Tween& tween) const;
    GameObject* Anchor(const Sequence& sequence) const;
    static bool Endless(const Tween& tween) { return tween.loops_ < 0 && !tween.nested_; }
    static bool Endless(const Sequence& sequence) { return sequence.loops_ < 0; }
    static bool Nested(const Tween& tween) { return tween.nested_; }
    static bool Nested(const Sequence&) { return false; }
    static bool Gone(const Tween& tween) { return tween.hasTarget_ && !tween.target_.IsAlive(); }
    bool Gone(const Sequence& sequence) const { return Orphaned(sequence); }

    Engine& engine_;
    AliveToken alive_ = MakeAliveToken();
    Pool<Tween> tweens_;
    Pool<Sequence> sequences_;
    Lists<Tween> tweenLists_;
    Lists<Sequence> sequenceLists_;
    Vec2 lookedFrom_{1e30f, 1e30f};  // the camera when waiting ones were all looked at
    float lookedSize_ = 0;
    // Gather's own, kept from frame to frame.
    uint64_t lookStamp_ = 0;
    std::vector<const GameObject*> lookAnchors_;
    std::vector<Vec3> lookPositions_;
    std::vector<uint32_t> lookSpots_;
};

}  // namespace slime
