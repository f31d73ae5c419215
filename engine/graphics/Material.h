#pragma once
// A material: how a surface looks. Materials are shared and mutable: every renderer holding the
// same MaterialPtr shows a change at once (the packing boxes all take a new texture together).
// Renderer::material() gives a renderer its own copy when only it should change.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"

namespace engine {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    // How the renderer blends the surface with what is behind it.
    enum class RenderMode { Opaque, Transparent, Additive };

    // Property names with a field of their own; the others live in the property tables.
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kMainTexture = "_MainTex";

    explicit Material(std::string name = "Material", Color color = {});
    // A new shared material.
    static MaterialPtr Create(std::string name, Color color = {});

    std::string name;
    Color color;
    // The texture's id; empty draws the colour alone. The renderer resolves ids to images.
    std::string mainTexture;
    vec2 mainTextureOffset{0, 0};
    vec2 mainTextureScale{1, 1};
    RenderMode renderMode = RenderMode::Opaque;

    // Named colours ("_Color" is `color`; others such as "_EmissionColor" are for the renderer).
    void SetColor(const std::string& property, Color c);
    // The colour under `property`; white when it was never set.
    Color GetColor(const std::string& property) const;
    void SetFloat(const std::string& property, float v);
    // The number under `property`; 0 when it was never set.
    float GetFloat(const std::string& property) const;
    // Named textures ("_MainTex" is `mainTexture`).
    void SetTexture(const std::string& property, std::string textureId);
    std::string GetTexture(const std::string& property) const;
    bool HasProperty(const std::string& property) const;

    // A separate material with the same settings, named "<name> (Instance)".
    MaterialPtr Clone() const;

private:
    std::unordered_map<std::string, Color> colors_;
    std::unordered_map<std::string, float> floats_;
    std::unordered_map<std::string, std::string> textures_;
};

}  // namespace engine
