#pragma once
// Base of the service components that live for the whole run (Data and the two ad managers):
// one shared Instance per derived class, found or made on demand, kept across scene loads; a
// copy that turns up later (the boot scene loaded again) removes its own object.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace Game {

template <class T>
class GenericSingletonClass : public engine::Component {
public:
    // The shared component: the stored one while it lives, else a running T found in the current
    // world, else a T on a new object named after the class.
    static T& Instance() {
        if (!instance) instance = FindOrCreate();
        return *instance;
    }

    // Forgets the shared component, so a fresh game looks for (or makes) its own.
    static void ResetStatics() { instance.reset(); }

    // The creation step. Derived classes that extend it call this first and stop if their object
    // was handed back for destruction (duplicate() tells).
    void Awake() override {
        engine::Application::KeepScreenAwake(true);
        T* self = static_cast<T*>(this);
        if (instance && instance.get() != self) {
            duplicate_ = true;
            world().Destroy(gameObject());
            return;
        }
        instance = self;
        world().DontDestroyOnLoad(gameObject());
    }

    // True when this component found another shared instance alive and is going away.
    bool duplicate() const { return duplicate_; }

protected:
    GenericSingletonClass() = default;

private:
    static T* FindOrCreate() {
        engine::World& world = engine::World::Current();
        if (T* found = world.FindObjectOfType<T>()) return found;
        // A new object is running, so AddComponent wakes T and the creation step stores it.
        return &world.CreateGameObject(ClassName()).template AddComponent<T>();
    }

    // The unqualified class name, as the scene would call the object ("MaxAdsManager").
    static std::string ClassName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string name = status == 0 ? demangled.get() : typeid(T).name();
        std::size_t scope = name.rfind("::");
        return scope == std::string::npos ? name : name.substr(scope + 2);
    }

    static inline engine::Ref<T> instance;
    bool duplicate_ = false;
};

}  // namespace Game
