#include "engine/engine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/drawables.h"
#include "engine/tween.h"
#include "engine/ui.h"

namespace slime {

Engine::Engine(Options options)
    : resources_(std::move(options.assetsDir)),
      dataDir_(std::move(options.dataDir)),
      random_(options.seed),
      dateTime_(options.dateTime ? std::move(options.dateTime) : std::make_unique<SystemDateTime>()),
      tweens_(std::make_unique<Tweens>(*this)),
      sceneRoot_(std::make_unique<GameObject>(*this, "", nullptr)),
      keptRoot_(std::make_unique<GameObject>(*this, "", nullptr)) {}

Engine::~Engine() {
    // Routines first, so nothing resumes into a half-torn world; then the
    // objects with their hooks, scene before the kept ones.
    for (Component* c : components_)
        if (c) c->StopAllRoutines();
    for (auto* root : {sceneRoot_.get(), keptRoot_.get()})
        while (!root->children_.empty()) DestroyNow(*root->children_.back());
}

// ---- scenes -----------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneDefinition definition) {
    scenes_[std::move(name)] = std::move(definition);
}

void Engine::LoadScene(std::string_view name) {
    if (inFrame_)
        pendingScene_ = std::string(name);
    else
        PerformSceneLoad(std::string(name));
}

void Engine::PerformSceneLoad(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) throw StartError("Scene \"" + name + "\": no such scene");
    while (!sceneRoot_->children_.empty()) DestroyNow(*sceneRoot_->children_.back());
    registry_.Clear();
    sceneName_ = name;
    const SceneDefinition& definition = it->second;
    BeginDeferHooks();
    try {
        if (definition.build) definition.build(*this, *sceneRoot_);
        if (definition.install) definition.install(*this, registry_, *sceneRoot_);
    } catch (...) {
        // The start has failed; leave no half-made batch behind for the next load.
        created_.clear();
        deferDepth_ = 0;
        throw;
    }
    EndDeferHooks();
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    if (object.parent_ != sceneRoot_.get()) return;
    std::vector<const GameObject*> stack{&object};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        for (auto& c : o->components_) {
            if (c->extras_ && !c->extras_->injections.empty())
                throw StartError(ReadableTypeName(std::type_index(typeid(*c))) +
                                 " cannot be kept across scene loads: it takes Inject fields, which point into the "
                                 "scene that a load replaces");
        }
        for (auto& child : o->children_) stack.push_back(child.get());
    }
    object.SetParent(*keptRoot_);
}

bool Engine::IsKept(const GameObject& object) const {
    for (const GameObject* o = &object; o; o = o->parent_)
        if (o == keptRoot_.get()) return true;
    return false;
}

// Inject fields name the scene's services, which go with the scene: a kept
// component would keep a dangling pointer after the next load. It finds what
// it needs through the engine when it needs it.
void Engine::RefuseKeptInjection(const Component& component) const {
    if (!component.extras_ || component.extras_->injections.empty() || !IsKept(*component.owner_)) return;
    throw StartError(ReadableTypeName(std::type_index(typeid(component))) +
                     " is kept across scene loads and cannot take Inject fields: they point into the scene that a "
                     "load replaces");
}

// ---- objects ----------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    return (parent ? *parent : *sceneRoot_).AddChild(std::move(name));
}

GameObject& Engine::Instantiate(const Template& tmpl, GameObject* parent, Vec3 worldPosition) {
    // The whole tree is built before any of its components hears of it.
    BeginDeferHooks();
    GameObject& object = CreateObject(tmpl.name, parent);
    if (tmpl.build) tmpl.build(object);
    object.SetPosition(worldPosition);
    EndDeferHooks();
    return object;
}

void Engine::Destroy(GameObject& object) {
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    // Most objects destroyed (the flying slimes) have no children: no list for them.
    if (!object.children_.empty()) {
        std::vector<GameObject*> stack;
        for (auto& c : object.children_) stack.push_back(c.get());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->destroyRequested_ = true;
            for (auto& c : o->children_) stack.push_back(c.get());
        }
    }
    toDestroy_.push_back(object.Handle());
}

GameObject* Engine::Find(std::string_view path) const {
    if (auto* o = sceneRoot_->Find(path)) return o;
    return keptRoot_->Find(path);
}

void Engine::OnComponentAdded(Component& component) {
    component.creationIndex_ = ++nextCreationIndex_;
    component.engineSlot_ = static_cast<uint32_t>(components_.size());
    components_.push_back(&component);
    if (typeid(component) == typeid(Collider)) {
        colliders_.push_back({component.Handle<Collider>(), static_cast<const Collider*>(&component), component.owner_});
        collidersGrouped_ = false;
    }
    created_.push_back(&component);
    if (deferDepth_ == 0) {
        ++deferDepth_;
        EndDeferHooks();
    }
}

void Engine::EndDeferHooks() {
    if (--deferDepth_ > 0) return;
    while (!created_.empty()) {
        std::vector<Component*> batch = std::move(createdSpare_);
        batch.swap(created_);
        for (Component* c : batch) {
            RefuseKeptInjection(*c);
            registry_.InjectInto(*c);
        }
        for (Component* c : batch) RefreshLive(*c);
        batch.clear();
        createdSpare_ = std::move(batch);
    }
}

void Engine::RefreshLive(GameObject& object) {
    // Held back: every component would return at once (and none runs a hook
    // that could end the hold).
    if (deferDepth_ > 0) return;
    for (size_t i = 0; i < object.components_.size(); ++i) RefreshLive(*object.components_[i]);
}

void Engine::RefreshLive(Component& c) {
    if (deferDepth_ > 0 || c.destroyed_) return;
    // Still waiting for its injection in a batch that is being flushed.
    if (std::find(created_.begin(), created_.end(), &c) != created_.end()) return;
    bool active = c.owner_->activeInHierarchy();
    if (active && !c.created_) {
        c.created_ = true;
        c.OnCreate();
        if (c.destroyed_) return;
    }
    bool live = active && c.enabled_ && c.owner_->activeInHierarchy();
    if (live == c.live_) return;
    c.live_ = live;
    if (live) {
        c.OnEnable();
        if (!c.started_ && !c.awaitingStart_) {
            c.awaitingStart_ = true;
            toStart_.push_back(&c);
        }
        if (c.started_ && c.live_) JoinUpdates(c);
    } else {
        LeaveUpdates(c);
        c.StopAllRoutines();
        c.OnDisable();
    }
}

void Engine::DestroyNow(GameObject& object) {
    // Parents before children; an object without children (the usual flying
    // slime) is its own list.
    GameObject* const lone[] = {&object};
    std::vector<GameObject*> tree;
    std::span<GameObject* const> order = lone;
    object.destroyRequested_ = true;
    if (!object.children_.empty()) {
        std::vector<GameObject*> stack{&object};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->destroyRequested_ = true;
            tree.push_back(o);
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
        }
        order = tree;
    }
    for (GameObject* o : order)
        for (auto& c : o->components_) c->StopAllRoutines();
    for (GameObject* o : order)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroyed_) continue;
            c.destroyed_ = true;
            LeaveUpdates(c);
            if (c.live_) {
                c.live_ = false;
                c.OnDisable();
            }
            if (c.created_) c.OnDestroy();
            c.StopAllRoutines();  // in case a hook started one
        }
    for (GameObject* o : order)
        for (auto& c : o->components_) {
            // Its slot in the frame's list goes empty at once; the list closes
            // up later, in one pass, once enough slots are empty.
            if (c->engineSlot_ < components_.size() && components_[c->engineSlot_] == c.get()) {
                components_[c->engineSlot_] = nullptr;
                ++emptySlots_;
            }
            if (c->awaitingStart_) std::erase(toStart_, c.get());
            if (typeid(*c) == typeid(Collider)) colliderDied_ = true;
            if (!created_.empty()) std::erase(created_, c.get());
        }
    if (pressedObject_ == object.Handle()) pressedObject_ = {};
    auto& siblings = object.parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
        if (it->get() == &object) {
            std::unique_ptr<GameObject> doomed = std::move(*it);
            siblings.erase(it);
            break;  // `doomed` dies here, and the whole subtree with it
        }
}

void Engine::FlushDestroyed() {
    while (!toDestroy_.empty()) {
        std::vector<Ref<GameObject>> batch = std::move(toDestroySpare_);
        batch.swap(toDestroy_);
        for (auto& ref : batch)
            if (GameObject* o = ref.Get()) DestroyNow(*o);
        batch.clear();
        toDestroySpare_ = std::move(batch);
    }
    // Closing up costs a pass over every component, so it waits until a
    // quarter of the slots are empty; the frame's walk skips empty ones.
    if (emptySlots_ > 64 && emptySlots_ * 4 > components_.size()) {
        size_t kept = 0;
        for (Component* c : components_)
            if (c) {
                c->engineSlot_ = static_cast<uint32_t>(kept);
                components_[kept++] = c;
            }
        components_.resize(kept);
        emptySlots_ = 0;
    }
}

// ---- the frame --------------------------------------------------------------

void Engine::Step(float realSeconds) {
    inFrame_ = true;
    clock_.frame++;
    clock_.unscaledDeltaTime = realSeconds;
    clock_.deltaTime = realSeconds * clock_.timeScale;
    clock_.realTime += realSeconds;
    clock_.time += clock_.deltaTime;
    dateTime_->Advance(realSeconds);
    scheduler_.BeginFrame(clock_.frame, clock_.time, clock_.realTime, clock_.deltaTime);

    ApplyInput();
    RunStarts();
    RunUpdates(clock_.deltaTime);
    scheduler_.Tick();
    tweens_->Update(clock_.deltaTime, realSeconds);
    FlushDestroyed();
    inFrame_ = false;
    if (!pendingScene_.empty()) PerformSceneLoad(std::exchange(pendingScene_, {}));
}

void Engine::RunStarts() {
    while (!toStart_.empty()) {
        std::vector<Component*> batch = std::move(toStartSpare_);
        batch.swap(toStart_);
        for (Component* c : batch) {
            c->awaitingStart_ = false;
            if (c->started_ || c->destroyed_) continue;
            if (!c->live_) continue;  // starts when it is next enabled
            c->started_ = true;
            c->OnStart();
            if (c->live_ && !c->destroyed_) JoinUpdates(*c);
        }
        batch.clear();
        toStartSpare_ = std::move(batch);
    }
}

void Engine::JoinUpdates(Component& c) {
    if (c.updateSlot_ != Component::kNoSlot || !c.wantsUpdate_) return;
    const uint64_t order = c.creationIndex_;
    // Components mostly join in the order they were made: the end of the list.
    auto at = updaters_.end();
    if (!updaters_.empty() && updaters_.back().order > order)
        at = std::lower_bound(updaters_.begin(), updaters_.end(), order,
                              [](const Updater& u, uint64_t o) { return u.order < o; });
    size_t slot = static_cast<size_t>(at - updaters_.begin());
    updaters_.insert(at, Updater{order, &c});
    for (size_t i = slot; i < updaters_.size(); ++i)
        if (Component* moved = updaters_[i].component) moved->updateSlot_ = static_cast<uint32_t>(i);
    // One that joins before the entry being updated keeps the walk in place.
    if (updateWalkAt_ != SIZE_MAX && slot <= updateWalkAt_) ++updateWalkAt_;
}

void Engine::LeaveUpdates(Component& c) {
    if (c.updateSlot_ == Component::kNoSlot) return;
    updaters_[c.updateSlot_].component = nullptr;
    c.updateSlot_ = Component::kNoSlot;
    ++updaterHoles_;
}

void Engine::RunUpdates(float deltaTime) {
    // Components that start during the walk update from the next frame on;
    // one enabled again during it is updated this frame if its turn is still
    // to come, as it would be in a walk over every component.
    for (updateWalkAt_ = 0; updateWalkAt_ < updaters_.size(); ++updateWalkAt_) {
        Component* c = updaters_[updateWalkAt_].component;
        if (!c) continue;
        c->OnUpdate(deltaTime);
        if (!c->wantsUpdate_) LeaveUpdates(*c);
    }
    updateWalkAt_ = SIZE_MAX;
    if (updaterHoles_ == 0) return;
    size_t kept = 0;
    for (const Updater& u : updaters_)
        if (u.component) {
            u.component->updateSlot_ = static_cast<uint32_t>(kept);
            updaters_[kept++] = u;
        }
    updaters_.resize(kept);
    updaterHoles_ = 0;
}

void Engine::SetAppPaused(bool paused) {
    paused_ = paused;
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->live_) c->OnAppPause(paused);
    }
}

void Engine::SetScreen(int width, int height, Rect safeArea) {
    Screen next{std::max(1, width), std::max(1, height), safeArea};
    bool changed = next.width != screen_.width || next.height != screen_.height || next.safeArea.x != screen_.safeArea.x ||
                   next.safeArea.y != screen_.safeArea.y || next.safeArea.w != screen_.safeArea.w ||
                   next.safeArea.h != screen_.safeArea.h;
    screen_ = next;
    if (changed) onScreenChanged.Invoke();
}

// ---- input ------------------------------------------------------------------

void Engine::ApplyInput() {
    input_.keysThisFrame_.swap(input_.pendingKeys_);
    input_.pendingKeys_.clear();
    input_.downThisFrame_ = input_.upThisFrame_ = false;
    // Worked through from a buffer of their own, which keeps its room: a
    // press pushed by a hook waits for the next frame.
    auto& events = input_.applying_;
    events.clear();
    events.swap(input_.pending_);
    for (const auto& e : events) {
        input_.position_ = e.position;
        if (e.kind == Input::Kind::Down && !input_.held_) {
            input_.downThisFrame_ = true;
            PointerDown(e.position);
        } else if (e.kind == Input::Kind::Up && input_.held_) {
            input_.upThisFrame_ = true;
            PointerUp(e.position);
        }
    }
}

namespace {
GameObject* ControlHandling(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        if (o->GetComponent<UIButton>() || o->GetComponent<UIPointerEvents>()) return o;
    return nullptr;
}

// How many it called.
template <class Hook>
size_t ForEachLiveComponent(GameObject& object, Hook hook) {
    size_t called = 0;
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (c->IsActiveAndEnabled()) {
            hook(*c);
            ++called;
        }
    }
    return called;
}
}  // namespace

void Engine::PointerDown(Vec2 position) {
    input_.held_ = true;
    auto hits = RaycastUI(position);
    GameObject* control = hits.empty() ? nullptr : ControlHandling(hits.front());
    pressedControl_ = control ? control->Handle() : Ref<GameObject>{};
    if (control) {
        if (auto* button = control->GetComponent<UIButton>(); button && button->interactable) button->pressed_ = true;
        if (auto* events = control->GetComponent<UIPointerEvents>()) events->onPointerDown.Invoke();
    }
    // Colliders hear every press; world taps ask the tap guard themselves.
    GameObject* hit = HitCollider(position);
    pressedObject_ = hit ? hit->Handle() : Ref<GameObject>{};
    quietPress_ = false;
    if (hit) {
        const uint64_t quietBefore = quietPointerHooks_;
        const size_t called = ForEachLiveComponent(*hit, [](Component& c) { c.OnPointerDown(); });
        quietPress_ = !control && quietPointerHooks_ - quietBefore == called;
        quietPressAt_ = position;
        quietPressFrame_ = clock_.frame;
    }
}

void Engine::PointerUp(Vec2 position) {
    input_.held_ = false;
    bool quiet = std::exchange(quietPress_, false);
    if (GameObject* control = pressedControl_.Get()) {
        pressedControl_ = {};
        if (auto* events = control->GetComponent<UIPointerEvents>()) events->onPointerUp.Invoke();
        if (auto* button = control->GetComponent<UIButton>()) {
            bool wasPressed = std::exchange(button->pressed_, false);
            auto hits = RaycastUI(position);
            bool over = !hits.empty() && ControlHandling(hits.front()) == control;
            if (wasPressed && over && button->interactable && button->IsActiveAndEnabled()) button->onClick.Invoke();
        }
    }
    if (GameObject* pressed = pressedObject_.Get()) {
        pressedObject_ = {};
        Ref<GameObject> keep = pressed->Handle();
        const uint64_t quietBefore = quietPointerHooks_;
        const size_t called = ForEachLiveComponent(*pressed, [](Component& c) { c.OnPointerUp(); });
        // Released where it was pressed with no game code run since the press's
        // hit test, within the frame's input (so no routine, tween or update ran
        // either) and with nothing left to settle: the scene is the one that
        // test saw, so its answer stands.
        quiet = quiet && quietPointerHooks_ - quietBefore == called && position == quietPressAt_ &&
                quietPressFrame_ == clock_.frame && Settled();
        if (keep && (quiet || HitCollider(position) == pressed))
            ForEachLiveComponent(*pressed, [](Component& c) { c.OnPointerUpAsButton(); });
    }
}

std::vector<Canvas*> Engine::Canvases() const {
    std::vector<Canvas*> canvases = canvases_;
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

std::vector<GameObject*> Engine::RaycastUI(Vec2 screenPoint) const {
    std::vector<GameObject*> hits;
    for (Canvas* canvas : Canvases()) {
        std::vector<GameObject*> mine;
        UIRect::CollectHits(canvas->gameObject(), screenPoint, mine);
        hits.insert(hits.end(), mine.begin(), mine.end());
    }
    std::reverse(hits.begin(), hits.end());  // drawn last is on top
    return hits;
}

namespace {
// Where a collider comes in a walk of the scene, then the kept root: parents'
// components before their children, siblings in order.
std::vector<std::pair<int, size_t>> WalkPlace(const Collider& c, const GameObject* sceneRoot) {
    std::vector<std::pair<int, size_t>> place;
    const GameObject& owner = c.gameObject();
    const auto& components = owner.components();
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == &c) place.emplace_back(0, i);
    const GameObject* o = &owner;
    for (; o->parent(); o = o->parent()) {
        const auto& siblings = o->parent()->children();
        for (size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == o) place.emplace_back(1, i);
    }
    place.emplace_back(0, o == sceneRoot ? 0 : 1);
    std::reverse(place.begin(), place.end());
    return place;
}

const GameObject* RootOf(const GameObject& object) {
    const GameObject* o = &object;
    while (o->parent()) o = o->parent();
    return o;
}
}  // namespace

GameObject* Engine::HitCollider(Vec2 screenPoint) const {
    GameObject* hit = nullptr;
    HitColliders({&screenPoint, 1}, {&hit, 1});
    return hit;
}

namespace {
// A box decides a hit as its floats put it (Collider::WorldBounds: the
// object's chain of parents worked up point by point, TransformPoint and
// LossyScale), and that is dear for every box of a long scene at every tap.
// So the boxes are first placed roughly: each object's chain composed once in
// doubles, from the root down and shared by siblings, with a bound on how far
// the floats' rounding can have moved the real box from it. A box whose rough
// place misses the point by more than that bound cannot hold it in floats
// either; only the few that come near are worked out exactly.
//
// The bound. With u the floats' unit rounding (2^-24), a level with offset t,
// stretch n (the most its turn and scale lengthen a vector, max norm) and
// input x rounds its output by at most 2u(|t| + 2n|x|) (a turn's four
// operations; fewer without one). Carried up through the stretch of the
// levels above and summed over a chain of k levels that comes to at most
// 2u(2k+1)(reach + stretch |point|), where `reach` sums each level's offset
// stretched by the levels above it. The scale product is off by at most ku
// relatively, and making the corners and comparing adds two more roundings.
// The margin takes four times all of that, plus a term for tiny numbers,
// whose rounding is absolute. Inputs that overflow or are not numbers give a
// rough place that compares false, so such a box is worked out exactly.
struct ChainMap {
    double a, b, c, d;  // world = (a x + b y + tx, c x + d y + ty)
    double tx, ty;
    double sx, sy;      // the scales multiplied up the chain
    double stretch;     // bounds how far the linear part lengthens a vector
    double reach;       // each level's offset, stretched by the levels above
    double mostAbove;   // the largest stretch above any level
    int depth;
    // The parts of the margin of a box on an object below this chain (a
    // chain of k = depth + 1 levels, so 16u(k+1) times its reach, stretch
    // and size, see above) that come from this chain.
    double fixed;          // from the reach
    double perLength;      // times the box's own offsets
    double perSize;        // times the box's world size
    double tiny, tinyPerStretch;
};

constexpr double kRound = 0x1p-24, kTiny = 0x1p-140;

constexpr void FillMargins(ChainMap& m) {
    const double k = m.depth + 2;
    m.fixed = 16 * kRound * k * m.reach;
    m.perLength = 16 * kRound * k * m.stretch;
    m.perSize = 16 * kRound * k;
    m.tiny = kTiny * k * (std::max(m.mostAbove, m.stretch) + 1);
    m.tinyPerStretch = kTiny * k * m.stretch;
}

// Above the roots: nothing moves, turns or scales.
constexpr ChainMap kWorld = [] {
    ChainMap m{1, 0, 0, 1, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0};
    FillMargins(m);
    return m;
}();

// A turned object's turn: the cosine and sine its transform works with.
void TurnOf(const GameObject& o, double& cz, double& sz) {
    const float radians = Radians(o.localEuler.z);
    cz = std::cos(radians);
    sz = std::sin(radians);
}

double MaxAbs(double x, double y) { return std::max(std::fabs(x), std::fabs(y)); }

// `m` is `up` with the object's own level below it; the two must differ.
void Compose(const ChainMap& up, const GameObject& o, ChainMap& m) {
    const Vec3 t = o.localPosition, s = o.localScale;
    double turn = 1;
    if (o.localEuler.z == 0) {
        m.a = up.a * s.x;
        m.b = up.b * s.y;
        m.c = up.c * s.x;
        m.d = up.d * s.y;
    } else {
        double cz, sz;
        TurnOf(o, cz, sz);
        // This level's linear part: the scale, then the turn.
        const double la = cz * s.x, lb = -sz * s.y, lc = sz * s.x, ld = cz * s.y;
        m.a = up.a * la + up.b * lc;
        m.b = up.a * lb + up.b * ld;
        m.c = up.c * la + up.d * lc;
        m.d = up.c * lb + up.d * ld;
        turn = std::fabs(cz) + std::fabs(sz);
    }
    m.tx = up.a * t.x + up.b * t.y + up.tx;
    m.ty = up.c * t.x + up.d * t.y + up.ty;
    m.sx = up.sx * s.x;
    m.sy = up.sy * s.y;
    m.stretch = up.stretch * turn * MaxAbs(s.x, s.y);
    m.reach = up.reach + up.stretch * MaxAbs(t.x, t.y);
    m.mostAbove = std::max(up.mostAbove, up.stretch);
    m.depth = up.depth + 1;
    FillMargins(m);
}

// The chain of parents above the box last looked at, composed level by level
// from the root down: the next box reuses the levels it shares with it, all
// of them when it has the same parent. The boxes are kept grouped by their
// chains (GroupByChain), so most share nearly everything.
class ChainStack {
public:
    const ChainMap& Above(const GameObject& o) {
        if (o.parent() != parent_) Climb(o.parent());
        return *top_;
    }

private:
    void Climb(const GameObject* parent) {
        parent_ = parent;
        // Up from the parent to the first object still held: the levels
        // above it are the same objects, so the same maps.
        pending_.clear();
        const GameObject* p = parent;
        for (; p; p = p->parent()) {
            size_t at = held_;
            while (at > 0 && chain_[at - 1] != p) --at;
            if (at > 0) {
                held_ = at;
                break;
            }
            pending_.push_back(p);
        }
        if (!p) held_ = 0;
        if (chain_.size() < held_ + pending_.size()) {
            chain_.resize(held_ + pending_.size());
            maps_.resize(held_ + pending_.size());
        }
        for (size_t i = pending_.size(); i-- > 0; ++held_) {
            chain_[held_] = pending_[i];
            Compose(held_ ? maps_[held_ - 1] : kWorld, *pending_[i], maps_[held_]);
        }
        top_ = held_ ? &maps_[held_ - 1] : &kWorld;
    }

    const GameObject* parent_ = nullptr;  // at first none: the world above the roots, as climbed
    const ChainMap* top_ = &kWorld;
    size_t held_ = 0;                        // how many levels of the chain are composed
    std::vector<const GameObject*> chain_;   // the parents, root first
    std::vector<ChainMap> maps_;             // each one's level composed
    std::vector<const GameObject*> pending_;
};

// Orders the boxes by their chains of parents, root first, so that boxes
// below the same objects come together. Only the hit test's speed rests on it.
template <class Entry>
void GroupByChain(std::vector<Entry>& colliders) {
    std::vector<std::pair<std::vector<const GameObject*>, size_t>> keyed;
    keyed.reserve(colliders.size());
    for (size_t i = 0; i < colliders.size(); ++i) {
        std::vector<const GameObject*> chain;
        for (const GameObject* p = colliders[i].owner->parent(); p; p = p->parent()) chain.push_back(p);
        std::reverse(chain.begin(), chain.end());
        keyed.emplace_back(std::move(chain), i);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
        return std::lexicographical_compare(x.first.begin(), x.first.end(), y.first.begin(), y.first.end(),
                                            std::less<const GameObject*>());
    });
    std::vector<Entry> grouped;
    grouped.reserve(colliders.size());
    for (auto& keyedEntry : keyed) grouped.push_back(std::move(colliders[keyedEntry.second]));
    colliders.swap(grouped);
}

// Asks for a box's memory a few boxes before it is read.
template <class Entry>
void FetchAhead(const Entry& e) {
    const auto* collider = reinterpret_cast<const char*>(e.collider);
    const auto* owner = reinterpret_cast<const char*>(e.owner);
    __builtin_prefetch(collider);
    __builtin_prefetch(collider + 64);
    __builtin_prefetch(owner);
    __builtin_prefetch(owner + 63);
}

// Where a collider's box lies, roughly: its centre, and half its size grown
// by the bound on the floats' rounding.
struct RoughBox {
    double cx, cy, hw, hh;
};

RoughBox RoughBoxOf(const Collider& collider, const GameObject& o, const ChainMap& up) {
    const Vec3 t = o.localPosition, s = o.localScale;
    const double qx = collider.offset.x, qy = collider.offset.y;
    double lx, ly, turn;
    if (o.localEuler.z == 0) {
        lx = t.x + double(s.x) * qx;
        ly = t.y + double(s.y) * qy;
        turn = 1;
    } else {
        double cz, sz;
        TurnOf(o, cz, sz);
        lx = t.x + cz * s.x * qx - sz * s.y * qy;
        ly = t.y + sz * s.x * qx + cz * s.y * qy;
        turn = std::fabs(cz) + std::fabs(sz);
    }
    const double w = std::fabs(collider.size.x * s.x * up.sx), h = std::fabs(collider.size.y * s.y * up.sy);
    const double stretch = turn * MaxAbs(s.x, s.y);
    const double margin = up.fixed + up.perLength * (MaxAbs(t.x, t.y) + stretch * MaxAbs(qx, qy)) +
                          up.perSize * std::max(w, h) +
                          (up.tiny + up.tinyPerStretch * stretch) * (MaxAbs(collider.size.x, collider.size.y) + 1);
    return {up.a * lx + up.b * ly + up.tx, up.c * lx + up.d * ly + up.ty, w / 2 + margin, h / 2 + margin};
}

// False only when the box cannot hold the point (a comparison with a value
// that is not a number is false, so such a box is kept).
bool MayHold(const RoughBox& box, Vec2 p) {
    return !(std::fabs(p.x - box.cx) > box.hw || std::fabs(p.y - box.cy) > box.hh);
}
}  // namespace

void Engine::HitColliders(std::span<const Vec2> screenPoints, std::span<GameObject*> hits) const {
    Settle();
    std::vector<Vec2> world(screenPoints.size());
    for (size_t i = 0; i < screenPoints.size(); ++i) world[i] = ScreenToWorld(screenPoints[i]);
    // A box dies only with its object, in DestroyNow, which says so: while none
    // has, the entries' own pointers are good.
    if (colliderDied_) {
        std::erase_if(colliders_, [](const ColliderEntry& e) { return !e.ref; });
        colliderDied_ = false;
    }
    if (!collidersGrouped_) {
        GroupByChain(colliders_);
        collidersGrouped_ = true;
    }
    // At each point the highest sorting order wins; of equals, the one met last in a walk of the scene.
    std::vector<const Collider*> best(screenPoints.size(), nullptr);
    std::vector<int> bestOrder(screenPoints.size(), 0);
    ChainStack chains;
    constexpr size_t kAhead = 6;
    for (size_t e = 0, n = colliders_.size(); e < n; ++e) {
        if (e + kAhead < n) FetchAhead(colliders_[e + kAhead]);
        const Collider* c = colliders_[e].collider;
        const GameObject& owner = *c->owner_;
        if (!c->enabled_ || c->destroyed_ || !owner.activeInHierarchy_ || owner.destroyRequested_) continue;
        const RoughBox rough = RoughBoxOf(*c, owner, chains.Above(owner));
        bool worked = false;
        Rect box;
        for (size_t i = 0; i < world.size(); ++i) {
            if (!MayHold(rough, world[i])) continue;
            if (!worked) box = c->WorldBounds();  // once for all the points
            worked = true;
            if (!box.Contains(world[i])) continue;
            const GameObject* root = RootOf(c->gameObject());
            if (root != sceneRoot_.get() && root != keptRoot_.get()) continue;
            auto* sprite = c->gameObject().GetComponent<SpriteRenderer>();
            int order = sprite ? sprite->sortingOrder : 0;
            if (best[i] && order < bestOrder[i]) continue;
            if (best[i] && order == bestOrder[i] && WalkPlace(*c, sceneRoot_.get()) < WalkPlace(*best[i], sceneRoot_.get()))
                continue;
            best[i] = c;
            bestOrder[i] = order;
        }
    }
    for (size_t i = 0; i < hits.size() && i < best.size(); ++i) hits[i] = best[i] ? &best[i]->gameObject() : nullptr;
}

// ---- camera -----------------------------------------------------------------

float Engine::PixelsPerWorldUnit() const { return screen_.height / (2 * camera_.orthographicSize); }

Vec2 Engine::ScreenToWorld(Vec2 s) const {
    float ppu = PixelsPerWorldUnit();
    return {camera_.position.x + (s.x - screen_.width / 2.f) / ppu,
            camera_.position.y - (s.y - screen_.height / 2.f) / ppu};
}

Engine::NearBox Engine::NearViewBox(float margin) const {
    float halfHeight = camera_.orthographicSize;
    float halfWidth = halfHeight * screen_.width / static_cast<float>(screen_.height);
    return {camera_.position, halfWidth + margin, halfHeight + margin};
}

Vec2 Engine::WorldToScreen(Vec2 w) const {
    float ppu = PixelsPerWorldUnit();
    return {screen_.width / 2.f + (w.x - camera_.position.x) * ppu,
            screen_.height / 2.f - (w.y - camera_.position.y) * ppu};
}

nlohmann::json Engine::ReportState() {
    Settle();
    nlohmann::json state = nlohmann::json::object();
    state["scene"] = sceneName_;
    state["frame"] = clock_.frame;
    state["time"] = clock_.time;
    onReportState.Invoke(state);
    return state;
}

}  // namespace slime
