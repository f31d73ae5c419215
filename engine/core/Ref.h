#pragma once
// Weak handles to engine objects: a Ref reads as empty once its object is really destroyed,
// so game code can hold references across frames and test them the way it tests for null.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/ObjectMemory.h"

namespace engine {

// Shared between an object and every Ref to it; flipped when the object is destroyed.
struct Lifetime {
    bool alive = true;
};

// Thrown when a Ref to a destroyed (or never set) object is dereferenced.
class MissingReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Anything that can be referenced weakly: GameObject and Component.
class Object {
public:
    Object() : life_(std::allocate_shared<Lifetime>(ObjectAllocator<Lifetime>())) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    // Objects come from ObjectMemory's recycled blocks.
    static void* operator new(std::size_t bytes) { return ObjectMemory::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { ObjectMemory::Free(block, bytes); }

    // The token Refs watch; alive until the object is destroyed.
    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }
    // False once the object has been destroyed (end of frame after Destroy).
    bool alive() const { return life_->alive; }

private:
    std::shared_ptr<Lifetime> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Object*>(p)->lifetime();
    }
    Ref(T& p) : Ref(&p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {}

    // The object, or nullptr once it has been destroyed.
    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <class U>
    friend class Ref;

    T& deref() const {
        T* p = get();
        if (!p) throw MissingReference(ptr_ ? "the object behind this reference has been destroyed"
                                            : "the reference was never set");
        return *p;
    }

    std::shared_ptr<Lifetime> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
