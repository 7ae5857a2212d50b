#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Lifetime.h"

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
    template <class U> Ref(const Ref<U>& other) : target_(other.RawUnchecked()), watch_(other.Watch()) {}

    T* Get() const { return target_ && watch_.Alive() ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const {
        T* target = Get();
        FRUTTY_ASSERT(target, "dereferenced an empty or expired Ref; test it or use Get()");
        return *target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    const Lifetime& Watch() const { return watch_; }
    T* RawUnchecked() const { return target_; }

private:
    T* target_ = nullptr;
    Lifetime watch_;
};

} // namespace engine
