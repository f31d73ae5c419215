/*
 * Stores a material's settings by property name. The main colour and main texture are routed to
 * their public fields, and other names go to one table per value type. Reading a name that was
 * never set gives a default and adds no entry.
 */
#include "engine/graphics/Material.h"

namespace engine {

Material::Material(std::string n, Color c) : name(std::move(n)), color(c) {}

MaterialPtr Material::Create(std::string n, Color c) { return std::make_shared<Material>(std::move(n), c); }

void Material::SetColor(const std::string& property, Color c) {
    // The main colour is never put in the table, so setting it by name and writing the field
    // directly cannot disagree.
    if (property == kColor)
        color = c;
    else
        colors_[property] = c;
}

Color Material::GetColor(const std::string& property) const {
    if (property == kColor) return color;
    auto it = colors_.find(property);
    return it == colors_.end() ? Color{} : it->second;
}

void Material::SetFloat(const std::string& property, float v) { floats_[property] = v; }

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetTexture(const std::string& property, std::string textureId) {
    if (property == kMainTexture)
        mainTexture = std::move(textureId);
    else
        textures_[property] = std::move(textureId);
}

std::string Material::GetTexture(const std::string& property) const {
    if (property == kMainTexture) return mainTexture;
    auto it = textures_.find(property);
    return it == textures_.end() ? std::string() : it->second;
}

bool Material::HasProperty(const std::string& property) const {
    // The two built-in names are present from the start; another name counts once it is set, even
    // to 0 or an empty texture id.
    return property == kColor || property == kMainTexture || colors_.count(property) ||
           floats_.count(property) || textures_.count(property);
}

MaterialPtr Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    // Cloning a clone adds the suffix again, as in "Box (Instance) (Instance)".
    copy->name = name + " (Instance)";
    return copy;
}

}  // namespace engine
