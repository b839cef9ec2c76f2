#include "engine/game_object.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace slime {

// Fifty-odd objects in every farm: keep each in a 112-byte heap chunk.
static_assert(sizeof(GameObject) <= 104);

namespace {

// Every layer name the game has used, numbered; never shrinks.
std::vector<std::string>& LayerNames() {
    static auto* names = new std::vector<std::string>{"Default", "UI"};
    return *names;
}

}  // namespace

LayerName::LayerName(std::string_view name) {
    auto& names = LayerNames();
    size_t i = 0;
    while (i < names.size() && names[i] != name) ++i;
    if (i == names.size()) {
        if (i > UINT8_MAX) throw std::length_error("more than 256 layer names");
        names.emplace_back(name);
    }
    index_ = static_cast<uint8_t>(i);
}

LayerName::operator std::string_view() const { return LayerNames()[index_]; }

GameObject::GameObject(Engine& engine, std::string name, GameObject* parent)
    : engine_(&engine), name_(engine.names_.Acquire(std::move(name))), parent_(parent) {
    activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
}

GameObject::~GameObject() {
    // Handles of the object and of its components go dead before any of them
    // is freed.
    alive_.reset();
    // Components first, then children, as the members would go; the name last,
    // so that a hook that runs in either still reads it.
    components_.clear();
    children_.clear();
    engine_->names_.Release(name_);
}

void GameObject::SetName(std::string name) {
    const std::string* named = engine_->names_.Acquire(std::move(name));
    engine_->names_.Release(name_);
    name_ = named;
}

std::string GameObject::Path() const {
    if (!parent_ || !parent_->parent_) return *name_;
    return parent_->Path() + "/" + *name_;
}

namespace {

// One level's step from an object's own space into its parent's.
inline Vec3 ToParent(const GameObject& o, Vec3 p) {
    Vec3 scaled{p.x * o.localScale.x, p.y * o.localScale.y, p.z * o.localScale.z};
    if (o.localEuler.z == 0) return o.localPosition + scaled;  // most objects are not turned: no sine and cosine
    float c = std::cos(Radians(o.localEuler.z)), s = std::sin(Radians(o.localEuler.z));
    return {o.localPosition.x + c * scaled.x - s * scaled.y, o.localPosition.y + s * scaled.x + c * scaled.y,
            o.localPosition.z + scaled.z};
}

// The step back from the parent's space into the object's own.
inline Vec3 FromParent(const GameObject& o, Vec3 inParent) {
    Vec3 d = inParent - o.localPosition;
    Vec3 unrotated = d;
    if (o.localEuler.z != 0) {
        float c = std::cos(Radians(o.localEuler.z)), s = std::sin(Radians(o.localEuler.z));
        unrotated = {c * d.x + s * d.y, -s * d.x + c * d.y, d.z};
    }
    auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    return {div(unrotated.x, o.localScale.x), div(unrotated.y, o.localScale.y), div(unrotated.z, o.localScale.z)};
}

}  // namespace

// The walks up the parent chain are loops: the same steps in the same order
// as one object at a time, without a call per level.
Vec3 GameObject::TransformPoint(Vec3 p) const {
    for (const GameObject* at = this; at; at = at->parent_) p = ToParent(*at, p);
    return p;
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    // Root first: gather the chain, then step down it.
    constexpr size_t kShallow = 16;
    const GameObject* chain[kShallow];
    size_t depth = 0;
    const GameObject* at = this;
    for (; at && depth < kShallow; at = at->parent_) chain[depth++] = at;
    // Deeper than any scene so far: the rest of the chain the long way.
    Vec3 p = at ? at->InverseTransformPoint(world) : world;
    while (depth > 0) p = FromParent(*chain[--depth], p);
    return p;
}

Vec3 GameObject::Position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void GameObject::Positions(const GameObject* const* objects, size_t count, Vec3* out) {
    constexpr size_t kSideBySide = 32;
    const GameObject* at[kSideBySide];
    for (size_t first = 0; first < count; first += kSideBySide) {
        const size_t n = std::min(kSideBySide, count - first);
        Vec3* p = out + first;
        for (size_t i = 0; i < n; ++i) {
            p[i] = objects[first + i]->localPosition;
            at[i] = objects[first + i]->parent_;
        }
        // Each chain takes Position()'s steps in Position()'s order.
        for (bool more = true; more;) {
            more = false;
            for (size_t i = 0; i < n; ++i) {
                if (!at[i]) continue;
                p[i] = ToParent(*at[i], p[i]);
                at[i] = at[i]->parent_;
                more |= at[i] != nullptr;
            }
        }
    }
}

void GameObject::SetPosition(Vec3 world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

Vec3 GameObject::LossyScale() const {
    Vec3 s = localScale;
    for (const GameObject* p = parent_; p; p = p->parent_) s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

float GameObject::WorldRotationZ() const {
    float z = localEuler.z;
    for (const GameObject* p = parent_; p; p = p->parent_) z += p->localEuler.z;
    return z;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    engine_->RefreshLive(*this);
    // Hooks may add children: walk by index.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
}

GameObject& GameObject::AddChild(std::string name) {
    children_.push_back(std::make_unique<GameObject>(*engine_, std::move(name), this));
    return *children_.back();
}

GameObject* GameObject::Child(std::string_view name) const {
    for (auto& c : children_)
        if (*c->name_ == name && !c->destroyRequested_) return c.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        at = at->Child(head);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

size_t GameObject::SiblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    size_t from = SiblingIndex();
    index = std::min(index, siblings.size() - 1);
    if (from == index) return;
    std::unique_ptr<GameObject> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + std::ptrdiff_t(from));
    siblings.insert(siblings.begin() + std::ptrdiff_t(index), std::move(self));
}

void GameObject::SetParent(GameObject& newParent, bool keepWorldPosition) {
    if (&newParent == parent_ || &newParent == this) return;
    for (GameObject* p = &newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    Vec3 world = Position();
    auto& siblings = parent_->children_;
    std::unique_ptr<GameObject> self;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
        if (it->get() == this) {
            self = std::move(*it);
            siblings.erase(it);
            break;
        }
    parent_ = &newParent;
    newParent.children_.push_back(std::move(self));
    if (keepWorldPosition) SetPosition(world);
    UpdateActiveInHierarchy(newParent.activeInHierarchy_);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    component->engine_ = engine_;
    Component& ref = *component;
    components_.push_back(std::move(component));
    engine_->OnComponentAdded(ref);
}

}  // namespace slime
