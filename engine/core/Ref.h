#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Lifetime.h"

#include <type_traits>

namespace engine {

// A safe handle to a scene object or component: reads as empty once the target
// is destroyed (at the end of the frame in which Destroy was called). Never
// keep a raw pointer to an object past the current frame; keep a Ref.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) {
            watch_ = target->GetLifetime();
        }
    }
    Ref(T& target) : Ref(&target) {}
    // A handle to an interface (or base) of a component, watched through the
    // component itself: the interface needs no lifetime of its own.
    template <class Impl>
    requires(std::is_convertible_v<Impl*, T*> && !std::is_same_v<Impl, T>) Ref(Impl* target)
        : target_(target) {
        if (target) {
            watch_ = target->GetLifetime();
        }
    }
    template <class U> Ref(const Ref<U>& other) : target_(other.RawUnchecked()), watch_(other.Watch()) {}

    T* Get() const { return target_ && watch_.Alive() ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const {
        T* target = Get();
        FRUTTY_ASSERT(target, "dereferenced an empty or expired Ref; test it or use Get()");
        return *target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    // Runs `fn` with the target while it is alive; does nothing otherwise.
    template <class Fn> void With(Fn&& fn) const {
        if (T* target = Get()) {
            fn(*target);
        }
    }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    const Lifetime& Watch() const { return watch_; }
    T* RawUnchecked() const { return target_; }

private:
    T* target_ = nullptr;
    Lifetime watch_;
};

} // namespace engine
