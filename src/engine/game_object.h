#pragma once
// Scene objects: a transform, an active flag, children and owned components.
//
// The transform is 2D at heart: positions are Vec3 (z orders nothing; drawing
// order comes from the renderers), scale is per axis, and of the Euler angles
// only the one about z turns the children; x and y are kept for the game to
// read back. World values are computed through the parent chain on demand.
//
// Objects are created by the Engine (scene building, Instantiate) or as
// children of another object, and destroyed with Engine::Destroy at the end of
// the frame. Children and components are owned here; Handle() gives a Ref that
// reports the object's destruction.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/scene_memory.h"
#include "engine/small_list.h"

namespace slime {

class Engine;

// A layer's name ("UI", "Default") in one byte: the few names a game uses are
// numbered in one table for the whole run, and compared by text.
class LayerName {
public:
    LayerName(std::string_view name);  // NOLINT: assigned from literals
    LayerName(const char* name) : LayerName(std::string_view(name)) {}  // NOLINT
    operator std::string_view() const;  // NOLINT
    friend bool operator==(LayerName a, std::string_view b) { return std::string_view(a) == b; }

private:
    uint8_t index_;
};

class GameObject {
public:
    GameObject(Engine& engine, std::string name, GameObject* parent);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();
    static void* operator new(std::size_t size) { return scene_memory::Allocate(size); }
    static void operator delete(void* at, std::size_t size) noexcept { scene_memory::Free(at, size); }

    const std::string& name() const { return *name_; }
    void SetName(std::string name);
    // The names from the scene root down, joined by '/'.
    std::string Path() const;
    Engine& engine() const { return *engine_; }
    GameObject* parent() const { return parent_; }
    Ref<GameObject> Handle() const { return Ref<GameObject>(const_cast<GameObject*>(this), aliveToken()); }
    // Made when first asked for: most objects never hand out a Ref.
    const AliveToken& aliveToken() const {
        if (!alive_) alive_ = MakeAliveToken();
        return alive_;
    }
    bool IsDestroyed() const { return destroyRequested_; }

    // Transform.
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    Vec3 localEuler;  // degrees

    // "Default" unless set; screen controls live on "UI".
    LayerName layer = "Default";

private:
    // Beside the floats and the layer, in the padding before the pointers.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;

public:
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec3 LossyScale() const;
    float WorldRotationZ() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // The Position() of each of `count` objects into `out`, the same values:
    // their parent chains are walked side by side, a level at a time, so
    // that the objects' loads overlap instead of waiting on one another.
    static void Positions(const GameObject* const* objects, size_t count, Vec3* out);

    // Active flag.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Children, in creation order.
    GameObject& AddChild(std::string name);
    const SmallList<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* Child(std::string_view name) const;
    // "a/b/c" below this object.
    GameObject* Find(std::string_view path) const;
    void SetParent(GameObject& newParent, bool keepWorldPosition = true);
    size_t SiblingIndex() const;
    // Moves this object to place `index` among its siblings (clamped): earlier ones draw first.
    void SetSiblingIndex(size_t index);

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& child : children_) child->GetComponentsInChildren(out);
    }
    const SmallList<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);

    // 104 bytes in all, so that an object takes a 112-byte heap chunk: there
    // are some fifty in every farm.
    Engine* engine_;
    const std::string* name_;  // in the engine's pool of names
    GameObject* parent_;
    mutable AliveToken alive_;
    SmallList<std::unique_ptr<GameObject>> children_;
    SmallList<std::unique_ptr<Component>> components_;
};

}  // namespace slime
