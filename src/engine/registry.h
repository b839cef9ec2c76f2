#pragma once
// The service registry: one shared instance per type, handed to components
// through marked fields.
//
//   class FarmController : public Component {
//       Inject<SaveDirector> _saveDirector{this};
//   };
//
// An Inject<T> member registers itself with its component when constructed.
// When the scene is set up, the installer binds the services, and the Engine
// fills every marked field of every component before any creation hook runs
// (and, later, those of objects instantiated from templates). A field whose
// type has no binding, a type bound twice, or a scene type found other than
// exactly once stops the start with a StartError naming the type.
//
// Types are keyed by their pointer type, so a marked field may name a
// service that is only forward-declared where the field is.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/type_name.h"

namespace slime {

class GameObject;

// Thrown when the game cannot start: one message that says why.
class StartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
std::type_index ServiceKey() {
    return std::type_index(typeid(T*));
}

class InjectionPoint {
public:
    InjectionPoint(Component* owner, std::type_index type) : type_(type) { owner->extras().injections.push_back(this); }
    InjectionPoint(const InjectionPoint&) = delete;
    InjectionPoint& operator=(const InjectionPoint&) = delete;
    std::type_index type() const { return type_; }
    void Fill(void* instance) { instance_ = instance; }

protected:
    void* instance_ = nullptr;

private:
    std::type_index type_;
};

template <class T>
class Inject : public InjectionPoint {
public:
    explicit Inject(Component* owner) : InjectionPoint(owner, ServiceKey<T>()) {}
    T* get() const { return static_cast<T*>(instance_); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return instance_ != nullptr; }
};

class ServiceRegistry {
public:
    // A plain object that the registry constructs and owns.
    template <class T, class... Args>
    T& BindNew(Args&&... args) {
        auto owned = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Add(ServiceKey<T>(), TypeName<T>(), &ref, std::move(owned));
        return ref;
    }
    // An instance owned elsewhere that outlives the scene.
    template <class T>
    void BindInstance(T& instance) {
        Add(ServiceKey<T>(), TypeName<T>(), &instance, nullptr);
    }
    // The one component of type T in the scene below `root`.
    template <class T>
    T& BindFromScene(const GameObject& root);

    bool Has(std::type_index type) const { return bindings_.count(type) != 0; }
    template <class T>
    T* Resolve() const {
        return static_cast<T*>(Find(ServiceKey<T>()));
    }
    void* Find(std::type_index type) const;
    // Fills the marked fields of `component`; throws StartError for a field with no binding.
    void InjectInto(Component& component) const;
    std::vector<std::string> BoundNames() const { return order_; }
    void Clear();

private:
    struct Binding {
        void* instance;
        std::shared_ptr<void> owned;
    };
    void Add(std::type_index type, const std::string& name, void* instance, std::shared_ptr<void> owned);
    std::unordered_map<std::type_index, Binding> bindings_;
    std::vector<std::string> order_;
};

}  // namespace slime

#include "engine/game_object.h"

namespace slime {

template <class T>
T& ServiceRegistry::BindFromScene(const GameObject& root) {
    std::vector<T*> found;
    root.GetComponentsInChildren<T>(found);
    if (found.size() != 1)
        throw StartError("Service " + TypeName<T>() + ": the scene must hold exactly one, found " +
                         std::to_string(found.size()));
    BindInstance<T>(*found.front());
    return *found.front();
}

}  // namespace slime
