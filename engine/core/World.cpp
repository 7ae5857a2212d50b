#include "engine/core/World.h"

#include "engine/core/Assert.h"

#include <algorithm>

namespace engine {

World::World() = default;

World::~World() {
    // Tear down without hooks: the game is gone, only memory is left to free.
    for (HookList& list : hookLists_) {
        list.Clear();
    }
    for (auto& o : objects_) {
        o->life_.End();
    }
    objects_.clear();
    templates_.clear();
}

SceneObject& World::NewObject(std::string name, Transform* parent, Residence residence) {
    bool inTemplate = parent && parent->Object().IsTemplate();
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    if (inTemplate || residence == Residence::TEMPLATE) {
        templates_.push_back(std::move(object));
    } else {
        objects_.push_back(std::move(object));
    }
    ref.residence_ = residence;
    ref.creationOrder_ = ++objectsMade_;
    if (parent) {
        ref.transform_.SetParent(parent, false);
    }
    return ref;
}

SceneObject& World::Create(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent, Residence::SCENE);
}

SceneObject& World::CreateTemplate(std::string name, ObjectBuilder builder) {
    SceneObject& root = NewObject(std::move(name), nullptr, Residence::TEMPLATE);
    // No build batch is needed: the root is already marked TEMPLATE, so OnComponentAttached leaves
    // its components without hooks. The builder is stored afterwards, keyed by the root's address,
    // for Spawn to run again.
    builder(root);
    templateBuilders_[&root] = std::move(builder);
    return root;
}

SceneObject& World::Spawn(const SceneObject& templateObject, Transform* parent) {
    auto it = templateBuilders_.find(&templateObject);
    FRUTTY_ASSERT(it != templateBuilders_.end(), "Spawn takes a template from Resources::LoadTemplate");
    BeginBuild();
    SceneObject& root = NewObject(templateObject.Name(), parent, Residence::SCENE);
    // The copy comes from running the builder again, so only the name is read from the template
    // object itself. The batch holds the hooks back until the whole tree stands.
    it->second(root);
    EndBuild();
    return root;
}

SceneObject& World::Spawn(const SceneObject& templateObject, Transform* parent, const glm::vec3& position,
                          const glm::quat& rotation) {
    auto it = templateBuilders_.find(&templateObject);
    FRUTTY_ASSERT(it != templateBuilders_.end(), "Spawn takes a template from Resources::LoadTemplate");
    BeginBuild();
    SceneObject& root = NewObject(templateObject.Name(), parent, Residence::SCENE);
    it->second(root);
    // Placed before EndBuild, so OnCreate already sees the requested world position and rotation.
    root.GetTransform().SetPosition(position);
    root.GetTransform().SetRotation(rotation);
    EndBuild();
    return root;
}

void World::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children()) {
        CollectSubtree(child->Object(), out);
    }
}

void World::Destroy(SceneObject& object) {
    FRUTTY_ASSERT(!object.IsTemplate(), "templates live as long as the resources; destroy copies only");
    if (object.destroying_) {
        return;
    }
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    // The whole subtree is flagged now, so lookups and per-frame hooks skip it from here on; only
    // its top is queued, as FlushDestroyed walks down again.
    for (SceneObject* o : subtree) {
        o->destroying_ = true;
    }
    destroyQueue_.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroying_) {
        return;
    }
    component.destroying_ = true;
    componentDestroyQueue_.emplace_back(&component);
}

void World::KeepAcrossLoads(SceneObject& object) {
    SceneObject& root = object.GetTransform().Root().Object();
    FRUTTY_ASSERT(!root.IsTemplate(), "templates are never part of a scene");
    // Marks the root, so a kept child brings its whole tree across the load.
    root.residence_ = Residence::KEPT;
}

void World::BeginBuild() {
    ++buildDepth_;
}

void World::EndBuild() {
    FRUTTY_ASSERT(buildDepth_ > 0, "EndBuild without BeginBuild");
    if (--buildDepth_ > 0) {
        return;
    }
    std::vector<Ref<Component>> batch;
    // Swapped out because a hook may build again and fill pendingAwake_ while this loop runs. A
    // component destroyed before its turn never gets OnCreate, and so no OnDestroy either.
    batch.swap(pendingAwake_);
    for (const Ref<Component>& c : batch) {
        if (Component* component = c.Get(); component && !component->destroying_) {
            Awaken(*component);
        }
    }
}

SceneObject* World::FindByTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o->ActiveInHierarchy() && !o->destroying_ && o->Tag() == tag) {
            return o.get();
        }
    }
    return nullptr;
}

SceneObject* World::FindByName(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o->ActiveInHierarchy() && !o->destroying_ && o->Name() == name) {
            return o.get();
        }
    }
    return nullptr;
}

void World::OnComponentAttached(Component& component) {
    if (component.Object().IsTemplate()) {
        return; // templates are only read and copied
    }
    component.addOrder_ = ++componentsAdded_;
    if (Building()) {
        pendingAwake_.emplace_back(&component);
    } else {
        Awaken(component);
    }
}

void World::Awaken(Component& component) {
    // Set before the hook: if OnCreate toggles the component, OnActivityChanged then handles it
    // and may send OnEnable itself. The enableSent_ test below prevents a second one.
    component.created_ = true;
    component.OnCreate();
    if (!component.destroying_ && component.enabled_ && component.Object().ActiveInHierarchy() &&
        !component.enableSent_) {
        component.enableSent_ = true;
        component.OnEnable();
        if (!component.started_) {
            pendingStart_.emplace_back(&component);
        }
    }
}

void World::OnActivityChanged(Component& component, bool nowActive) {
    if (!component.created_ || component.Object().IsTemplate()) {
        return; // Awaken sends the first OnEnable
    }
    if (nowActive && !component.enableSent_ && !component.destroying_) {
        component.enableSent_ = true;
        if (component.started_) {
            StartVisiting(component);
        }
        component.OnEnable();
        if (!component.started_) {
            pendingStart_.emplace_back(&component);
        }
    } else if (!nowActive && component.enableSent_) {
        component.enableSent_ = false;
        StopVisiting(component);
        component.OnDisable();
    }
}

HookList::Order World::OrderOf(const Component& component) {
    return {component.owner_->creationOrder_, component.addOrder_};
}

HookList& World::ListOf(unsigned char hook) {
    switch (hook) {
    case Component::UPDATE_HOOK:
        return hookLists_[0];
    case Component::AFTER_UPDATE_HOOK:
        return hookLists_[1];
    case Component::PHYSICS_STEP_HOOK:
        return hookLists_[2];
    default:
        FRUTTY_ASSERT(hook == Component::GUI_HOOK, "ListOf takes one per-frame hook bit");
        return hookLists_[3];
    }
}

void World::StartVisiting(Component& component) {
    for (unsigned char hook : {Component::UPDATE_HOOK, Component::AFTER_UPDATE_HOOK,
                               Component::PHYSICS_STEP_HOOK, Component::GUI_HOOK}) {
        if (!(component.unusedHooks_ & hook)) {
            ListOf(hook).Add(component, OrderOf(component));
        }
    }
}

void World::StopVisiting(Component& component) {
    for (HookList& list : hookLists_) {
        list.Remove(component, OrderOf(component));
    }
}

template <class Fn> void World::ForEachLiveComponent(unsigned char hook, Fn&& fn) {
    // Components made by a hook start before their first pass, so they join
    // the next one; destroys wait for the frame's end, so every listed
    // component outlives the pass.
    HookList& list = ListOf(hook);
    list.ForEach([&](Component& c) {
        if (c.destroying_ || c.owner_->destroying_) {
            return;
        }
        fn(c);
        // The default hook says that the component has none: visited no more.
        if (c.unusedHooks_ & hook) {
            list.Remove(c, OrderOf(c));
        }
    });
}

void World::RunPhysicsStepHooks() {
    ForEachLiveComponent(Component::PHYSICS_STEP_HOOK, [](Component& c) { c.OnPhysicsStep(); });
}

void World::DispatchTriggerEnter(SceneObject& receiver, Collider& other) {
    if (receiver.destroying_ || !receiver.activeInHierarchy_) {
        return;
    }
    for (size_t j = 0; j < receiver.components_.size(); ++j) {
        Component* c = receiver.components_[j].get();
        if (c->enableSent_ && !c->destroying_) {
            c->OnTriggerEntered(other);
        }
    }
}

void World::RunStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Ref<Component>> batch;
        batch.swap(pendingStart_);
        for (const Ref<Component>& ref : batch) {
            Component* c = ref.Get();
            if (c && c->enableSent_ && !c->started_ && !c->destroying_) {
                c->started_ = true;
                StartVisiting(*c);
                c->OnStart();
            }
        }
    }
}

void World::RunUpdates() {
    ForEachLiveComponent(Component::UPDATE_HOOK, [](Component& c) { c.OnUpdate(); });
}

void World::RunAfterUpdates() {
    ForEachLiveComponent(Component::AFTER_UPDATE_HOOK, [](Component& c) { c.OnAfterUpdate(); });
}

void World::RunGui(Gui& gui) {
    ForEachLiveComponent(Component::GUI_HOOK, [&gui](Component& c) { c.OnGui(gui); });
}

void World::NotifyCameraRender(SceneObject& cameraObject, Camera& camera, bool before) {
    // By index: a hook may add components to the object.
    for (size_t j = 0; j < cameraObject.components_.size(); ++j) {
        Component* c = cameraObject.components_[j].get();
        if (c->enableSent_ && !c->destroying_) {
            if (before) {
                c->OnBeforeCameraRender(camera);
            } else {
                c->OnAfterCameraRender(camera);
            }
        }
    }
}

void World::DestroyComponentNow(Component& component) {
    if (component.enableSent_) {
        component.enableSent_ = false;
        StopVisiting(component);
        component.OnDisable();
    }
    if (component.created_) {
        component.OnDestroy();
    }
    component.life_.End();
}

void World::FlushDestroyed() {
    FRUTTY_ASSERT(!flushing_, "FlushDestroyed is the loop's end-of-frame step; queue destroys with Destroy");
    flushing_ = true;
    bool removedObjects = false;
    // Hooks may queue more destroys: keep going until the queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(componentDestroyQueue_);
        for (const Ref<Component>& ref : components) {
            Component* c = ref.Get();
            if (!c) {
                continue;
            }
            DestroyComponentNow(*c);
            if (!c->Object().destroying_) {
                auto& list = c->Object().components_;
                list.erase(std::remove_if(list.begin(), list.end(),
                                          [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                           list.end());
            }
        }

        std::vector<Ref<SceneObject>> roots;
        roots.swap(destroyQueue_);
        for (const Ref<SceneObject>& ref : roots) {
            SceneObject* root = ref.Get();
            if (!root) {
                continue;
            }
            std::vector<SceneObject*> subtree;
            CollectSubtree(*root, subtree);
            // Parents before children, as for activation.
            for (SceneObject* o : subtree) {
                o->destroying_ = true;
                for (size_t j = 0; j < o->components_.size(); ++j) {
                    Component& c = *o->components_[j];
                    if (c.enableSent_) {
                        c.enableSent_ = false;
                        StopVisiting(c);
                        c.OnDisable();
                    }
                }
            }
            for (SceneObject* o : subtree) {
                for (size_t j = 0; j < o->components_.size(); ++j) {
                    Component* c = o->components_[j].get();
                    if (c->created_ && !c->life_.Ended()) {
                        c->OnDestroy();
                    }
                    c->life_.End();
                }
                o->life_.End();
            }
            root->GetTransform().DetachFromParent();
            removedObjects = true;
        }
    }
    if (removedObjects) {
        std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->life_.Ended(); });
    }
    flushing_ = false;
}

void World::DestroySceneObjects() {
    for (const auto& o : objects_) {
        // Only roots are tested, so everything under a kept root stays. Destroy just queues, so
        // objects_ does not change during this loop.
        if (!o->GetTransform().Parent() && o->residence_ == Residence::SCENE) {
            Destroy(*o);
        }
    }
    FlushDestroyed();
}

} // namespace engine
