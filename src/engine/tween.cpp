#include "engine/tween.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

#include "engine/drawables.h"
#include "engine/engine.h"
#include "engine/ui.h"

namespace slime {

namespace {

float CleanSeconds(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

// Exact at both ends: a finished tween must land on its end value, and
// a + (b - a) * 1 need not equal b in floats.
Vec3 Blend(Vec3 a, Vec3 b, float e) { return e == 1 ? b : a + (b - a) * e; }
float Blend(float a, float b, float e) { return e == 1 ? b : a + (b - a) * e; }

Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

constexpr int kSmoothSamples = 16;  // per segment; the curve is walked as this many straight pieces
// A running endless tween is looked at for being far every this many frames.
constexpr uint64_t kLookEvery = 8;
// Waiting ones are all looked at again once the camera has moved this far (world units).
constexpr float kLookAgainAfter = 0.5f;

// What a short step writes: a local move's field, or a scale's.
constexpr Vec3 GameObject::*kMovedField[2] = {&GameObject::localPosition, &GameObject::localScale};

bool OnScreenControl(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->layer == "UI" || o->GetComponent<Canvas>()) return true;
    return false;
}

}  // namespace

// ---- handles ----------------------------------------------------------------

bool TweenHandle::IsActive() const {
    Tweens* pool = pool_.Get();
    return pool && pool->IsActive(*this);
}

void TweenHandle::Kill(bool complete) {
    if (Tweens* pool = pool_.Get()) pool->Kill(*this, complete);
}

// ---- building a tween -------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay_ = CleanSeconds(seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopMode mode) {
    loops_ = count < 0 ? -1 : std::max(count, 1);
    loopMode_ = mode;
    fast_ = false;  // once started, only the full step knows a changed count
    return *this;
}

Tween& Tween::UseRealTime(bool realTime) {
    realTime_ = realTime;
    return *this;
}

Tween& Tween::From() {
    GameObject* target = target_.Get();
    if (!target || started_ || kind_ == Kind::Path || kind_ == Kind::Call) return *this;
    Vec3 now;
    switch (kind_) {
        case Kind::Move: now = target->Position(); break;
        case Kind::LocalMove: now = target->localPosition; break;
        case Kind::Scale: now = target->localScale; break;
        case Kind::Fade: now.x = colourOwner_ ? color_->a : end_.x; break;
        default: break;
    }
    start_ = end_;
    end_ = now;
    startGiven_ = true;
    SetStartValueNow();
    return *this;
}

Tween& Tween::From(Vec3 start) {
    if (started_ || (kind_ != Kind::Move && kind_ != Kind::LocalMove && kind_ != Kind::Scale)) return *this;
    start_ = start;
    startGiven_ = true;
    SetStartValueNow();
    return *this;
}

Tween& Tween::From(float startAlpha) {
    if (started_ || kind_ != Kind::Fade) return *this;
    start_.x = startAlpha;
    startGiven_ = true;
    SetStartValueNow();
    return *this;
}

void Tween::SetStartValueNow() {
    if (GameObject* target = target_.Get()) Tweens::Apply(*this, target, 0);
}

Tween& Tween::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

TweenHandle Tween::Handle() const {
    return TweenHandle(Ref<Tweens>(pool_, pool_->alive_), index_, alive_ ? generation_ : 0, false);
}

// ---- building a sequence ----------------------------------------------------

bool Sequence::Accepts(const Tween& tween) const {
    return alive_ && !started_ && tween.pool_ == pool_ && tween.alive_ && !tween.nested_ && !tween.started_;
}

Sequence& Sequence::Add(Tween& tween, double at) {
    tween.nested_ = true;
    pool_->tweenLists_.Remove(tween.index_);
    if (tween.loops_ < 0) tween.loops_ = 1;  // an endless tween would never let the sequence go on
    Step step;
    step.at = at;
    step.tween = tween.index_;
    step.generation = tween.generation_;
    step.isTween = true;
    steps_.push_back(std::move(step));
    // Join may place a step before a later one's start; keep the list in time order.
    std::stable_sort(steps_.begin(), steps_.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
    lastAt_ = at;
    duration_ = std::max(duration_, at + tween.delay_ + double(tween.duration_) * tween.loops_);
    return *this;
}

Sequence& Sequence::Append(Tween& tween) { return Accepts(tween) ? Add(tween, duration_) : *this; }

Sequence& Sequence::Join(Tween& tween) { return Accepts(tween) ? Add(tween, lastAt_) : *this; }

Sequence& Sequence::AppendInterval(float seconds) {
    if (!alive_ || started_) return *this;
    lastAt_ = duration_;
    duration_ += CleanSeconds(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    if (!alive_ || started_) return *this;
    Step step;
    step.at = duration_;
    step.callback = std::move(callback);
    steps_.push_back(std::move(step));
    lastAt_ = duration_;
    return *this;
}

Sequence& Sequence::SetLoops(int count) {
    loops_ = count < 0 ? -1 : std::max(count, 1);
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    delay_ = CleanSeconds(seconds);
    return *this;
}

Sequence& Sequence::UseRealTime(bool realTime) {
    realTime_ = realTime;
    return *this;
}

Sequence& Sequence::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

TweenHandle Sequence::Handle() const {
    return TweenHandle(Ref<Tweens>(pool_, pool_->alive_), index_, alive_ ? generation_ : 0, true);
}

// ---- creating ---------------------------------------------------------------

template <class T>
uint32_t Tweens::Pool<T>::Acquire() {
    if (!free.empty()) {
        uint32_t index = free.back();
        free.pop_back();
        return index;
    }
    if ((size >> kChunkShift) == chunks.size()) chunks.push_back(std::make_unique<T[]>(kChunkSize));
    return size++;
}

Tween& Tweens::NewTween(Tween::Kind kind, GameObject* target, float seconds) {
    uint32_t index = tweens_.Acquire();
    Tween& t = tweens_[index];
    t.kind_ = kind;
    t.duration_ = CleanSeconds(seconds);
    t.alive_ = true;
    t.pool_ = this;
    t.index_ = index;
    t.bornFrame_ = engine_.clock().frame;
    t.fresh_ = true;
    if (target) {
        t.target_ = target->Handle();
        t.hasTarget_ = true;
    }
    tweenLists_.Add(index);
    return t;
}

Tween& Tweens::Move(GameObject& target, Vec3 to, float seconds) {
    Tween& t = NewTween(Tween::Kind::Move, &target, seconds);
    t.end_ = to;
    return t;
}

Tween& Tweens::LocalMove(GameObject& target, Vec3 to, float seconds) {
    Tween& t = NewTween(Tween::Kind::LocalMove, &target, seconds);
    t.end_ = to;
    return t;
}

Tween& Tweens::Scale(GameObject& target, Vec3 to, float seconds) {
    Tween& t = NewTween(Tween::Kind::Scale, &target, seconds);
    t.end_ = to;
    return t;
}

Tween& Tweens::Fade(GameObject& target, float alpha, float seconds) {
    Tween& t = NewTween(Tween::Kind::Fade, &target, seconds);
    t.end_.x = alpha;
    auto use = [&t](Component* c, Color& color) {
        t.colourOwner_ = c->Handle();
        t.color_ = &color;
    };
    if (auto* s = target.GetComponent<SpriteRenderer>())
        use(s, s->color);
    else if (auto* l = target.GetComponent<TextLabel>())
        use(l, l->color);
    else if (auto* i = target.GetComponent<UIImage>())
        use(i, i->color);
    else if (auto* x = target.GetComponent<UIText>())
        use(x, x->color);
    return t;
}

Tween& Tweens::Path(GameObject& target, std::vector<Vec3> points, float seconds, PathShape shape) {
    Tween& t = NewTween(Tween::Kind::Path, &target, seconds);
    t.path_ = std::make_unique<Tween::PathData>();
    t.path_->points = std::move(points);
    t.path_->shape = shape;
    return t;
}

Tween& Tweens::DelayedCall(float seconds, Callback callback, GameObject* owner) {
    Tween& t = NewTween(Tween::Kind::Call, owner, seconds);
    t.realTime_ = true;
    t.onComplete_ = std::move(callback);
    return t;
}

Sequence& Tweens::NewSequence(GameObject* owner) {
    uint32_t index = sequences_.Acquire();
    Sequence& s = sequences_[index];
    s.alive_ = true;
    s.pool_ = this;
    s.index_ = index;
    s.bornFrame_ = engine_.clock().frame;
    if (owner) {
        s.owner_ = owner->Handle();
        s.hasOwner_ = true;
    }
    sequenceLists_.Add(index);
    return s;
}

// ---- handles and kills ------------------------------------------------------

Tween* Tweens::Find(const TweenHandle& h) {
    if (h.sequence_ || h.index_ >= tweens_.size) return nullptr;
    Tween& t = tweens_[h.index_];
    return t.alive_ && t.generation_ == h.generation_ ? &t : nullptr;
}

Sequence* Tweens::FindSequence(const TweenHandle& h) {
    if (!h.sequence_ || h.index_ >= sequences_.size) return nullptr;
    Sequence& s = sequences_[h.index_];
    return s.alive_ && s.generation_ == h.generation_ ? &s : nullptr;
}

bool Tweens::IsActive(const TweenHandle& h) {
    if (Tween* t = Find(h)) return !t->hasTarget_ || t->target_.IsAlive();
    if (Sequence* s = FindSequence(h)) return !s->hasOwner_ || s->owner_.IsAlive();
    return false;
}

void Tweens::Kill(const TweenHandle& h, bool complete) {
    if (Tween* t = Find(h)) {
        GameObject* target = t->target_.Get();
        // A tween inside a sequence has no end of its own; one whose target is
        // gone has already ended, quietly.
        if (!complete || t->nested_ || (t->hasTarget_ && !target)) return Discard(*t);
        if (!t->started_) Start(*t, target);
        return Finish(*t, target);
    }
    if (Sequence* s = FindSequence(h)) {
        if (!complete || Orphaned(*s)) return Discard(*s);
        s->started_ = true;
        if (RunSteps(*s, s->duration_)) FinishSequence(*s);
    }
}

void Tweens::KillAll(GameObject& target, bool complete) {
    // Completing runs callbacks, which may add slots: walk by index.
    for (uint32_t i = 0; i < tweens_.size; ++i) {
        Tween& t = tweens_[i];
        if (t.alive_ && !t.nested_ && t.target_.Get() == &target) Kill(t.Handle(), complete);
    }
    for (uint32_t i = 0; i < sequences_.size; ++i) {
        Sequence& s = sequences_[i];
        if (s.alive_ && s.owner_.Get() == &target) Kill(s.Handle(), complete);
    }
}

size_t Tweens::WaitingCount() const {
    size_t count = 0;
    for (uint32_t i = 0; i < tweens_.size; ++i) count += tweens_[i].alive_ && tweens_[i].waiting_;
    for (uint32_t i = 0; i < sequences_.size; ++i) count += sequences_[i].alive_ && sequences_[i].waiting_;
    return count;
}

size_t Tweens::ActiveCount() const {
    size_t count = 0;
    for (uint32_t i = 0; i < tweens_.size; ++i) count += tweens_[i].alive_ && !tweens_[i].nested_;
    for (uint32_t i = 0; i < sequences_.size; ++i) count += sequences_[i].alive_;
    return count;
}

void Tweens::Discard(Tween& t) {
    if (!t.alive_) return;
    t.alive_ = false;
    ++t.generation_;  // handles go stale at once; the slot is reused after the walk
    tweenLists_.Remove(t.index_);
    tweens_.dead.push_back(t.index_);
}

void Tweens::Discard(Sequence& s) {
    if (!s.alive_) return;
    s.alive_ = false;
    ++s.generation_;
    sequenceLists_.Remove(s.index_);
    for (const auto& step : s.steps_) {
        if (!step.isTween) continue;
        Tween& t = tweens_[step.tween];
        if (t.alive_ && t.generation_ == step.generation) Discard(t);
    }
    sequences_.dead.push_back(s.index_);
}

void Tweens::ReleaseDead() {
    // Only here do ended slots lose their callbacks and become reusable, so a
    // callback never runs from a slot that is being torn down or refilled.
    for (uint32_t index : tweens_.dead) {
        Tween& t = tweens_[index];
        uint32_t generation = t.generation_;
        // Made anew in place: assigning a fresh one would build it on the
        // stack and move it over.
        std::destroy_at(&t);
        std::construct_at(&t);
        // A stale reference kept past its statement still names a stale slot.
        t.generation_ = generation;
        t.pool_ = this;
        t.index_ = index;
        tweens_.free.push_back(index);
    }
    tweens_.dead.clear();
    for (uint32_t index : sequences_.dead) {
        Sequence& s = sequences_[index];
        uint32_t generation = s.generation_;
        std::destroy_at(&s);
        std::construct_at(&s);
        s.generation_ = generation;
        s.pool_ = this;
        s.index_ = index;
        sequences_.free.push_back(index);
    }
    sequences_.dead.clear();
}

// ---- stepping a tween -------------------------------------------------------

void Tweens::Start(Tween& t, GameObject* target) {
    t.started_ = true;
    // Its settings are made in the statement that created it, so they hold
    // from here on: the walk may step it the short way. An endless one has
    // been looked at for being far before its first step.
    t.fast_ = (t.kind_ == Tween::Kind::LocalMove || t.kind_ == Tween::Kind::Scale) && t.duration_ > 0 && !t.nested_ &&
              (t.loops_ >= 0 || t.looked_);
    if (t.kind_ == Tween::Kind::Path) {
        auto& path = *t.path_;
        path.points.insert(path.points.begin(), target->Position());
        if (path.shape == PathShape::Smooth && path.points.size() > 2) {
            const auto& p = path.points;
            std::vector<Vec3> curve{p.front()};
            for (size_t i = 0; i + 1 < p.size(); ++i) {
                // The ends continue their first and last segments straight on.
                Vec3 before = i > 0 ? p[i - 1] : p[0] * 2 - p[1];
                Vec3 after = i + 2 < p.size() ? p[i + 2] : p[i + 1] * 2 - p[i];
                for (int k = 1; k <= kSmoothSamples; ++k)
                    curve.push_back(k == kSmoothSamples ? p[i + 1]
                                                        : CatmullRom(before, p[i], p[i + 1], after, float(k) / kSmoothSamples));
            }
            path.points = std::move(curve);
        }
        path.distance.assign(path.points.size(), 0);
        for (size_t i = 1; i < path.points.size(); ++i)
            path.distance[i] = path.distance[i - 1] + (path.points[i] - path.points[i - 1]).Length();
        return;
    }
    if (t.startGiven_) return;
    switch (t.kind_) {
        case Tween::Kind::Move: t.start_ = target->Position(); break;
        case Tween::Kind::LocalMove: t.start_ = target->localPosition; break;
        case Tween::Kind::Scale: t.start_ = target->localScale; break;
        case Tween::Kind::Fade: t.start_.x = t.colourOwner_ ? t.color_->a : t.end_.x; break;
        default: break;
    }
}

void Tweens::Apply(Tween& t, GameObject* target, float e) {
    switch (t.kind_) {
        case Tween::Kind::Move: target->SetPosition(Blend(t.start_, t.end_, e)); break;
        case Tween::Kind::LocalMove: target->localPosition = Blend(t.start_, t.end_, e); break;
        case Tween::Kind::Scale: target->localScale = Blend(t.start_, t.end_, e); break;
        case Tween::Kind::Fade:
            if (t.colourOwner_) t.color_->a = Blend(t.start_.x, t.end_.x, e);
            break;
        case Tween::Kind::Path: {
            const auto& path = *t.path_;
            if (path.distance.empty()) break;  // not started yet
            float total = path.distance.back();
            float along = std::clamp(e, 0.f, 1.f) * total;
            if (e >= 1 || total <= 0) {
                target->SetPosition(path.points.back());
                break;
            }
            size_t i = std::upper_bound(path.distance.begin(), path.distance.end(), along) - path.distance.begin();
            i = std::clamp<size_t>(i, 1, path.points.size() - 1);
            float span = path.distance[i] - path.distance[i - 1];
            float f = span > 0 ? (along - path.distance[i - 1]) / span : 1;
            target->SetPosition(Vec3::Lerp(path.points[i - 1], path.points[i], f));
            break;
        }
        case Tween::Kind::Call: break;
    }
}

float Tweens::FinalEased(const Tween& t) {
    // A back-and-forth tween with an even number of loops ends where it began.
    return t.loopMode_ == LoopMode::Yoyo && t.loops_ > 0 && t.loops_ % 2 == 0 ? 0.f : 1.f;
}

void Tweens::Finish(Tween& t, GameObject* target) {
    if (t.kind_ != Tween::Kind::Call) Apply(t, target, FinalEased(t));
    // Ended before the callback runs: it sees the tween inactive and may reuse
    // the target freely.
    auto callback = std::move(t.onComplete_);
    Discard(t);
    if (callback) callback();
}

inline float Tweens::Progress(const Tween& t, double timeInLoop, uint32_t loop) {
    float raw = t.duration_ > 0 ? float(timeInLoop / t.duration_) : 1;
    if (t.loopMode_ == LoopMode::Yoyo && (loop & 1)) raw = 1 - raw;
    return Evaluate(t.ease_, raw);
}

bool Tweens::BornIn(Tween& t, uint64_t frame) {
    if (!t.fresh_) return false;
    if (t.bornFrame_ == frame) return true;
    t.fresh_ = false;  // frames only go forwards
    return false;
}

// Only a back-and-forth tween needs its loop count, which lies outside the
// slot's first cache line.
inline float Tweens::ProgressNow(const Tween& t) {
    return Progress(t, t.time_, t.loopMode_ == LoopMode::Yoyo ? t.loopsDone_ : 0);
}

// The step of every running tween each frame; inlined into the walk, with the
// common case (started, inside its loop, moving or scaling) kept short.
inline void Tweens::StepTween(Tween& t, double dt) {
    GameObject* target = nullptr;
    if (t.hasTarget_) {
        target = t.target_.Get();
        if (!target) return Discard(t);
    }
    t.time_ += dt;
    if (t.started_ && t.time_ < t.duration_) {
        if (t.kind_ == Tween::Kind::LocalMove || t.kind_ == Tween::Kind::Scale) {
            Vec3& field = target->*kMovedField[t.kind_ == Tween::Kind::Scale];
            field = Blend(t.start_, t.end_, ProgressNow(t));
        } else if (t.kind_ != Tween::Kind::Call) {
            Apply(t, target, ProgressNow(t));
        }
        return;
    }
    AdvanceRest(t, target);
}

// The rest of a step, once the frame's time is added: the start after the
// delay, a loop's end and the tween's end.
void Tweens::AdvanceRest(Tween& t, GameObject* target) {
    if (!t.started_) {
        if (t.time_ < t.delay_) return;
        t.time_ -= t.delay_;
        Start(t, target);
    }
    if (t.time_ < t.duration_) {
        if (t.kind_ != Tween::Kind::Call) Apply(t, target, Progress(t, t.time_, t.loopsDone_));
        return;
    }
    if (t.loops_ < 0) {
        if (t.duration_ <= 0) {
            // Nothing to blend: one loop per frame, ending on the end value.
            ++t.loopsDone_;
            t.time_ = 0;
            if (t.kind_ != Tween::Kind::Call) Apply(t, target, Progress(t, 0, t.loopsDone_ + 1));
            return;
        }
        double loops = std::floor(t.time_ / t.duration_);
        t.time_ -= loops * t.duration_;
        // Only the parity of the count matters without an end.
        t.loopsDone_ += uint32_t(std::fmod(loops, 2.0));
        if (t.kind_ != Tween::Kind::Call) Apply(t, target, Progress(t, t.time_, t.loopsDone_));
        return;
    }
    double loops = t.duration_ > 0 ? std::floor(t.time_ / t.duration_) : double(t.loops_);
    if (t.loopsDone_ + loops >= double(t.loops_)) return Finish(t, target);
    t.loopsDone_ += uint32_t(loops);
    t.time_ -= loops * t.duration_;
    if (t.kind_ != Tween::Kind::Call) Apply(t, target, Progress(t, t.time_, t.loopsDone_));
}

// ---- stepping a sequence ----------------------------------------------------

bool Tweens::Orphaned(const Sequence& s) const {
    if (s.hasOwner_) return !s.owner_.IsAlive();
    bool anyTween = false;
    for (const auto& step : s.steps_) {
        if (!step.isTween) continue;
        anyTween = true;
        const Tween& t = tweens_[step.tween];
        if (t.alive_ && t.generation_ == step.generation && (!t.hasTarget_ || t.target_.IsAlive())) return false;
    }
    return anyTween;
}

bool Tweens::RunSteps(Sequence& s, double until) {
    const uint32_t generation = s.generation_;
    auto stillAlive = [&] { return s.alive_ && s.generation_ == generation; };
    // The step list does not change once the sequence has started, and slots are
    // released only after the walk, so callbacks run in place.
    for (size_t i = 0; i < s.steps_.size(); ++i) {
        Sequence::Step& step = s.steps_[i];
        if (step.at > until) break;
        if (step.done) continue;
        if (!step.isTween) {
            step.done = true;
            if (step.callback) step.callback();
            if (!stillAlive()) return false;
            continue;
        }
        Tween& t = tweens_[step.tween];
        if (!t.alive_ || t.generation_ != step.generation) {
            step.done = true;  // killed by itself
            continue;
        }
        double local = until - step.at - t.delay_;
        if (local < 0) continue;
        GameObject* target = t.hasTarget_ ? t.target_.Get() : nullptr;
        if (t.hasTarget_ && !target) continue;  // its target is gone; the rest goes on
        if (!t.started_) Start(t, target);
        double total = double(t.duration_) * t.loops_;
        if (local >= total) {
            step.done = true;
            if (t.kind_ != Tween::Kind::Call) Apply(t, target, FinalEased(t));
            if (t.onComplete_) {
                t.onComplete_();
                if (!stillAlive()) return false;
            }
            continue;
        }
        double loop = std::floor(local / t.duration_);
        if (t.kind_ != Tween::Kind::Call) Apply(t, target, Progress(t, local - loop * t.duration_, uint32_t(loop)));
    }
    return true;
}

void Tweens::Rewind(Sequence& s) {
    // Backwards, so that the first tween of each target has the last word.
    for (size_t i = s.steps_.size(); i-- > 0;) {
        Sequence::Step& step = s.steps_[i];
        step.done = false;
        if (!step.isTween) continue;
        Tween& t = tweens_[step.tween];
        if (!t.alive_ || t.generation_ != step.generation || !t.started_ || t.kind_ == Tween::Kind::Call) continue;
        if (GameObject* target = t.target_.Get()) Apply(t, target, 0);
    }
}

void Tweens::FinishSequence(Sequence& s) {
    auto callback = std::move(s.onComplete_);
    Discard(s);
    if (callback) callback();
}

void Tweens::Advance(Sequence& s, double dt) {
    if (Orphaned(s)) return Discard(s);
    s.time_ += dt;
    if (!s.started_) {
        if (s.time_ < s.delay_) return;
        s.time_ -= s.delay_;
        s.started_ = true;
    }
    for (;;) {
        if (!RunSteps(s, std::min(s.time_, s.duration_))) return;
        if (s.time_ < s.duration_) return;
        ++s.loopsDone_;
        if (s.loops_ >= 0 && s.loopsDone_ >= s.loops_) return FinishSequence(s);
        Rewind(s);
        if (s.duration_ <= 0) {
            s.time_ = 0;
            return;  // an empty timeline runs one loop a frame
        }
        // A long frame runs every loop it covers, callbacks included.
        s.time_ -= s.duration_;
    }
}

// ---- the frame --------------------------------------------------------------

template <class T>
void Tweens::Lists<T>::Add(uint32_t index) {
    if ((index >> 6) >= running.size()) running.resize((index >> 6) + 1, 0);
    running[index >> 6] |= uint64_t(1) << (index & 63);
}

GameObject* Tweens::Anchor(const Tween& t) const { return t.target_.Get(); }

GameObject* Tweens::Anchor(const Sequence& s) const {
    if (s.hasOwner_) return s.owner_.Get();
    for (const auto& step : s.steps_) {
        if (!step.isTween) continue;
        const Tween& t = tweens_[step.tween];
        if (t.alive_ && t.generation_ == step.generation) return t.target_.Get();
    }
    return nullptr;
}

template <class T>
bool Tweens::Far(T& item) {
    item.looked_ = true;
    GameObject* anchor = Anchor(item);
    if (!anchor) return false;
    if (item.screenSpace_ < 0) item.screenSpace_ = OnScreenControl(*anchor) ? 1 : 0;
    return item.screenSpace_ == 0 && engine_.IsFarFromView(anchor->Position().xy());
}

// Whether the anchors of the waiting ones about to be looked at are far,
// `count` entries from `first` on (round the end), found together: first
// every anchor, then their positions side by side, so that the looks' loads
// overlap instead of each waiting on the last. Nothing moves while they are
// looked at, so what is gathered is what each look would find. One with an
// anchor is not gone, and its anchor is no screen control.
template <class T>
void Tweens::Gather(Pool<T>& pool, std::vector<Entry>& waiting, size_t first, size_t count) {
    if (count == 0) return;  // most frames of a young game: not even the box
    ++lookStamp_;
    lookAnchors_.clear();
    lookSpots_.clear();
    for (size_t k = 0, at = first; k < count; ++k, ++at) {
        if (at >= waiting.size()) at = 0;
        const Entry& e = waiting[at];
        const T& item = pool[e.index];
        if (!item.alive_ || item.generation_ != e.generation || !item.waiting_ || item.screenSpace_ != 0) continue;
        if (const GameObject* anchor = Anchor(item)) {
            lookAnchors_.push_back(anchor);
            lookSpots_.push_back(uint32_t(at));
        }
    }
    lookPositions_.resize(lookAnchors_.size());
    GameObject::Positions(lookAnchors_.data(), lookAnchors_.size(), lookPositions_.data());
    // Engine::IsFarFromView, its box made once.
    const Engine::NearBox near = engine_.NearViewBox(Engine::kFarFromViewMargin);
    for (size_t i = 0; i < lookSpots_.size(); ++i) {
        Entry& e = waiting[lookSpots_[i]];
        e.stamp = lookStamp_;
        e.far = !near.Contains(lookPositions_[i].xy());
    }
}

template <class T>
void Tweens::LookAtWaiting(Pool<T>& pool, Lists<T>& lists, bool all) {
    auto& waiting = lists.waiting;
    // Ends one that is over, or wakes one that has come near; false keeps it waiting.
    auto settle = [&](const Entry& e) {
        T& item = pool[e.index];
        if (!item.alive_ || item.generation_ != e.generation || !item.waiting_) return true;
        if (e.stamp == lookStamp_) {
            if (e.far) return false;
        } else if (Gone(item)) {
            Discard(item);
            return true;
        } else if (Far(item)) {
            return false;
        }
        item.waiting_ = false;
        // One handed to a sequence while it waited is the sequence's now.
        if (!Nested(item)) lists.Add(e.index);
        return true;
    };
    if (all) {
        Gather(pool, waiting, 0, waiting.size());
        std::erase_if(waiting, settle);
        lists.cursor = 0;
        return;
    }
    // A few each frame, every one of them within kLookEvery frames.
    size_t count = std::min(waiting.size(), waiting.size() / kLookEvery + 1);
    size_t at = lists.cursor;
    // The ones that an ending one leaves in its place are looked at the
    // plain way.
    Gather(pool, waiting, at, count);
    for (size_t k = 0; k < count && !waiting.empty(); ++k) {
        if (at >= waiting.size()) at = 0;
        if (!settle(waiting[at])) {
            ++at;
            continue;
        }
        waiting[at] = waiting.back();
        waiting.pop_back();
    }
    lists.cursor = at;
}

template <class T, class Step>
void Tweens::WalkRunning(Pool<T>& pool, Lists<T>& lists, uint64_t frame, float gameDeltaTime, float realDeltaTime,
                         Step step) {
    static_assert(kChunkSize % 64 == 0, "a word of the running set lies within one chunk");
    // Words added during the walk hold only ones born in this frame, which
    // wait for the next one anyway.
    const size_t words = lists.running.size();
    // Far from the view: it leaves the running set and waits.
    auto rest = [&lists](T& item, uint32_t index) {
        item.waiting_ = true;
        lists.Remove(index);
        lists.waiting.push_back(Entry{index, item.generation_});
    };
    for (size_t w = 0; w < words; ++w) {
        T* slots = &pool.chunks[w >> (kChunkShift - 6)][(w << 6) & (kChunkSize - 1)];
        uint64_t bits = lists.running[w];
        while (bits != 0) {
            const uint32_t bit = uint32_t(std::countr_zero(bits));
            bits &= bits - 1;
            T& item = slots[bit];
            if constexpr (std::is_same_v<T, Tween>) {
                if (item.fast_) {
                    // The checks below and StepTween, for a started move or
                    // scale: it is not fresh, and an endless one has been
                    // looked at. Nothing here runs a callback but its end.
                    const uint32_t index = uint32_t(w << 6) + bit;
                    if (item.loops_ < 0 && (index + frame) % kLookEvery == 0 && Far(item)) {
                        rest(item, index);
                        continue;
                    }
                    GameObject* target = item.target_.Get();
                    if (!target) {
                        Discard(item);
                        continue;
                    }
                    item.time_ += item.realTime_ ? realDeltaTime : gameDeltaTime;
                    if (item.time_ < item.duration_) {
                        // Moves and scales are mixed at random along the
                        // slots: the field is picked by arithmetic, as a
                        // branch on the kind would be mispredicted.
                        Vec3& field = target->*kMovedField[item.kind_ == Tween::Kind::Scale];
                        // Progress() with its duration known to be above 0,
                        // and the default ease, most tweens' one, tried first.
                        float raw = float(item.time_ / item.duration_);
                        if (item.loopMode_ == LoopMode::Yoyo && (item.loopsDone_ & 1)) raw = 1 - raw;
                        float eased = item.ease_ == kDefaultEase ? Evaluate(kDefaultEase, raw) : Evaluate(item.ease_, raw);
                        field = Blend(item.start_, item.end_, eased);
                        continue;
                    }
                    AdvanceRest(item, target);
                    bits &= lists.running[w];  // its callback may have ended later ones
                    continue;
                }
            }
            const uint32_t index = uint32_t(w << 6) + bit;
            if (BornIn(item, frame)) continue;
            if (Endless(item) && (!item.looked_ || (index + frame) % kLookEvery == 0) && Far(item)) {
                rest(item, index);
                continue;
            }
            step(item);
            bits &= lists.running[w];  // a callback may have ended later ones
        }
    }
}

void Tweens::Update(float gameDeltaTime, float realDeltaTime) {
    const uint64_t frame = engine_.clock().frame;
    // Waiting ones first, so that one woken now runs in this very frame.
    const CameraView& camera = engine_.camera();
    bool moved = std::fabs(camera.position.x - lookedFrom_.x) > kLookAgainAfter ||
                 std::fabs(camera.position.y - lookedFrom_.y) > kLookAgainAfter || camera.orthographicSize != lookedSize_;
    if (moved) {
        lookedFrom_ = camera.position;
        lookedSize_ = camera.orthographicSize;
    }
    LookAtWaiting(tweens_, tweenLists_, moved);
    LookAtWaiting(sequences_, sequenceLists_, moved);
    WalkRunning(tweens_, tweenLists_, frame, gameDeltaTime, realDeltaTime,
                [&](Tween& t) { StepTween(t, t.realTime_ ? realDeltaTime : gameDeltaTime); });
    WalkRunning(sequences_, sequenceLists_, frame, gameDeltaTime, realDeltaTime,
                [&](Sequence& s) { Advance(s, s.realTime_ ? realDeltaTime : gameDeltaTime); });
    ReleaseDead();
}

}  // namespace slime
