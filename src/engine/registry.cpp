/*
 * Keeps one instance per type key and hands it to components through their injection points.
 * Bindings come first, since InjectInto resolves each point at once and stops at the first type it
 * cannot find.
 */
#include "engine/registry.h"

namespace slime {

void ServiceRegistry::Add(std::type_index type, const std::string& name, void* instance, std::shared_ptr<void> owned) {
    // Checked before either container changes, so a refused binding leaves the first one in place.
    if (bindings_.count(type)) throw StartError("Service " + name + ": bound twice");
    bindings_.emplace(type, Binding{instance, std::move(owned)});
    order_.push_back(name);
}

void* ServiceRegistry::Find(std::type_index type) const {
    auto it = bindings_.find(type);
    return it == bindings_.end() ? nullptr : it->second.instance;
}

void ServiceRegistry::InjectInto(Component& component) const {
    // Without extras there are no injection points to fill.
    if (!component.extras_) return;
    for (InjectionPoint* point : component.extras_->injections) {
        void* instance = Find(point->type());
        if (!instance)
            throw StartError("Service " + ReadableTypeName(point->type()) + ": no binding (needed by " +
                             ReadableTypeName(std::type_index(typeid(component))) + ")");
        point->Fill(instance);
    }
}

void ServiceRegistry::Clear() {
    bindings_.clear();
    order_.clear();
}

}  // namespace slime
