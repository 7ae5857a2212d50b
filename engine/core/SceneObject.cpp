#include "engine/core/SceneObject.h"

#include "engine/core/Assert.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {
}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    FRUTTY_ASSERT(layer >= 0 && layer < 32, "render layers are 0..31");
    layer_ = layer;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    const Transform* parent = transform_.Parent();
    RefreshActiveInHierarchy(parent ? parent->Object().ActiveInHierarchy() : true);
}

Residence SceneObject::GetResidence() const {
    const Transform* t = &transform_;
    while (t->Parent()) {
        t = t->Parent();
    }
    // Only the root's value counts, since KeepAcrossLoads marks the root and leaves its
    // descendants as they are.
    return t->Object().residence_;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    FRUTTY_ASSERT(!destroying_, "do not add components to an object that is being destroyed");
    Component& c = *component;
    c.owner_ = this;
    components_.push_back(std::move(component));
    world_.OnComponentAttached(c);
}

void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
    bool now = activeSelf_ && parentActive;
    // No change here means none below, as children derive from this state. Setting an object
    // active under an inactive parent stops here.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    // Index loops: a hook may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        world_.OnActivityChanged(c, now && c.enabled_);
    }
    const auto& children = transform_.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        // Passes the field rather than the local value, as a component hook above may have
        // switched this object again.
        children[i]->Object().RefreshActiveInHierarchy(activeInHierarchy_);
    }
}

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

World& Component::GetWorld() const {
    return owner_->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    owner_->GetWorld().OnActivityChanged(*this, enabled && owner_->ActiveInHierarchy());
}

bool Component::ActiveAndEnabled() const {
    return enabled_ && owner_->ActiveInHierarchy();
}

} // namespace engine
