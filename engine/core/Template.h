#pragma once
// A template object: a named factory that builds a fresh object tree each time it is
// instantiated (not a copy of a live object).

#include <functional>
#include <string>

namespace engine {

class GameObject;

class Template {
public:
    using Builder = std::function<void(GameObject& root)>;
    Template() = default;
    // `build` receives the new root, already named, and adds its components and children.
    Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return bool(build_); }
    void Build(GameObject& root) const { build_(root); }

private:
    std::string name_;
    Builder build_;
};

}  // namespace engine
