/*
 * Stores a material's named properties in two maps and converts between them and a SkyGradient.
 * The name "_Color" is routed to the color field, so the map of colours never holds it. Sky writes
 * the gradient into the maps and ToSky reads it back.
 */
#include "platform/render/material.h"

namespace sj {

Material::Material(std::string name, MaterialShader s, Color c) : shader(s), color(c), name_(std::move(name)) {}

std::unique_ptr<Material> Material::Clone(const std::string& name) const {
    auto m = std::make_unique<Material>(name, shader, color);
    m->mainTexture = mainTexture;
    m->emission = emission;
    m->floats_ = floats_;
    m->colors_ = colors_;
    return m;
}

// The horizon colour also becomes the material's main colour; ToSky reads only "_Horizon", so
// changing color later leaves the gradient alone.
std::unique_ptr<Material> Material::Sky(const std::string& name, const SkyGradient& sky) {
    auto m = std::make_unique<Material>(name, MaterialShader::Sky, sky.horizon);
    m->SetColor("_Zenith", sky.zenith);
    m->SetColor("_Horizon", sky.horizon);
    m->SetColor("_Ground", sky.ground);
    m->SetColor("_SunColor", sky.sun);
    m->SetColor("_CloudColor", sky.cloud);
    m->SetFloat("_SunSize", sky.sunSize);
    m->SetFloat("_SunGlow", sky.sunGlow);
    m->SetFloat("_Clouds", sky.clouds);
    return m;
}

// The three built-in names count as present even when nothing was set, matching the getters'
// special cases.
bool Material::HasProperty(const std::string& p) const {
    return p == "_Color" || p == "_MainTex" || p == "_Transparency" || floats_.count(p) || colors_.count(p);
}

float Material::GetFloat(const std::string& p) const {
    const auto it = floats_.find(p);
    if (it != floats_.end()) return it->second;
    return p == "_Transparency" ? 1.0f : 0.0f;
}

void Material::SetFloat(const std::string& p, float value) { floats_[p] = value; }

Color Material::GetColor(const std::string& p) const {
    if (p == "_Color") return color;
    const auto it = colors_.find(p);
    return it != colors_.end() ? it->second : Color::clear();
}

void Material::SetColor(const std::string& p, const Color& value) {
    if (p == "_Color") color = value;
    else colors_[p] = value;
}

// Tests for presence instead of calling GetColor or GetFloat, so a missing entry keeps
// SkyGradient's own default rather than turning clear or 0.
SkyGradient Material::ToSky() const {
    SkyGradient s;
    auto pick = [&](const char* p, Color& out) {
        if (colors_.count(p)) out = colors_.at(p);
    };
    pick("_Zenith", s.zenith);
    pick("_Horizon", s.horizon);
    pick("_Ground", s.ground);
    pick("_SunColor", s.sun);
    pick("_CloudColor", s.cloud);
    if (floats_.count("_SunSize")) s.sunSize = floats_.at("_SunSize");
    if (floats_.count("_SunGlow")) s.sunGlow = floats_.at("_SunGlow");
    if (floats_.count("_Clouds")) s.clouds = floats_.at("_Clouds");
    return s;
}

}  // namespace sj
