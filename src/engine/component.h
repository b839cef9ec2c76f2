#pragma once
// The base of every behaviour on a scene object.
//
// Life cycle, driven by the Engine:
//   injection  marked fields (Inject<T>) are filled from the service registry
//   OnCreate   once, when the object is first active (after injection)
//   OnEnable   each time it becomes active and enabled
//   OnStart    once, before its first update
//   OnUpdate   every frame while active and enabled
//   OnDisable  each time it stops being active and enabled; its routines are
//              cancelled first
//   OnDestroy  once, at the end of the frame in which its object was destroyed
//   OnAppPause when the app goes to the background (true) and back (false)
//   OnPointerDown / OnPointerUp / OnPointerUpAsButton: a press on the object's
//              collider, its release anywhere, its release over the collider.
//
// Components are owned by their GameObject and never move; hand out Handle()
// where a reference may outlive the frame.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/scene_memory.h"

namespace slime {

class Engine;
class GameObject;
class InjectionPoint;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;
    // Beside their objects (engine/scene_memory.h).
    static void* operator new(std::size_t size) { return scene_memory::Allocate(size); }
    static void operator delete(void* at, std::size_t size) noexcept { scene_memory::Free(at, size); }
    // A kind aligned past that (its hot part kept to cache lines) comes from the heap.
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* at, std::size_t size, std::align_val_t align) noexcept {
        ::operator delete(at, size, align);
    }

    GameObject& gameObject() const { return *owner_; }
    // Kept here, not asked of the object: a routine that wakes in a far frame
    // reads it from its component's first line instead of its object's.
    Engine& engine() const { return *engine_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Active in the hierarchy, enabled, and not destroyed.
    bool IsActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; it then belongs to this
    // component. Starting a routine on an inactive component does nothing.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

    template <class T = Component>
    Ref<T> Handle() {
        return Ref<T>(static_cast<T*>(this), aliveToken());
    }
    // A component dies only with its object, so its handles share the
    // object's token: one cell however many of its components hand out Refs.
    // One not attached yet (a Ref asked for in a constructor) makes its own.
    const AliveToken& aliveToken() const;
    // Rises with every component made; drawing breaks ties of order with it.
    uint64_t creationIndex() const { return creationIndex_; }

protected:
    virtual void OnCreate() {}
    virtual void OnStart() {}
    // The base does nothing and tells the engine so, which then takes the
    // component off its update list for good; an override must not call it.
    virtual void OnUpdate(float /*deltaTime*/) { wantsUpdate_ = false; }
    // A component that updates but has nothing to do for a while leaves the
    // update list (false) and comes back (true) in its place by creation order,
    // updated in this frame's walk if its turn is still to come.
    void SetUpdating(bool updating);
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnAppPause(bool /*paused*/) {}
    // The base's press and release hooks do nothing and tell the engine so: a
    // tap that met only them ran no game code between its press and its
    // release. An override must not call them.
    virtual void OnPointerDown();
    virtual void OnPointerUp();
    virtual void OnPointerUpAsButton() {}

private:
    friend class Engine;
    friend class GameObject;
    friend class InjectionPoint;
    friend class ServiceRegistry;

    GameObject* owner_ = nullptr;
    Engine* engine_ = nullptr;  // the owner's
    // What only some components have, kept apart so that the many plain ones
    // (sprites, labels, markers) stay small.
    struct Extras {
        std::vector<RoutineId> routines;
        std::vector<InjectionPoint*> injections;
        AliveToken alive;  // for handles asked for before the component was attached
    };
    Extras& extras() const;
    mutable std::unique_ptr<Extras> extras_;
    uint64_t creationIndex_ = 0;
    // Slots in the engine's lists; 32 bits keep the base at 64 bytes.
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    uint32_t engineSlot_ = kNoSlot;  // where the engine's list of components holds it
    uint32_t updateSlot_ = kNoSlot;  // where the engine's update list holds it, while there
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;  // OnEnable has run and OnDisable not since
    bool started_ = false;
    bool destroyed_ = false;
    bool awaitingStart_ = false;
    bool wantsUpdate_ = true;
};

}  // namespace slime
