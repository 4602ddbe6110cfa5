#pragma once
// Material: how a surface is shaded. A shader kind, a colour, a main texture and named
// properties: floats such as "_Transparency" (1 opaque .. 0 invisible) and colours. A sky
// material ("Sky" shader) keeps its gradient in colours "_Zenith", "_Horizon", "_Ground",
// "_SunColor", "_CloudColor" and floats "_SunSize", "_SunGlow", "_Clouds".
#include <map>
#include <memory>
#include <string>

#include "platform/core/object.h"
#include "platform/render/render_frame.h"
#include "platform/render/texture.h"

namespace sj {

enum class MaterialShader { Lit, Unlit, Transparent, Additive, Sky };

class Material : public Object {
public:
    explicit Material(std::string name, MaterialShader shader = MaterialShader::Lit, Color color = Color::white());
    // A copy of another material (a renderer's own instance of a shared one).
    std::unique_ptr<Material> Clone(const std::string& name) const;
    static std::unique_ptr<Material> Sky(const std::string& name, const SkyGradient& sky);

    const std::string& name() const { return name_; }
    MaterialShader shader = MaterialShader::Lit;
    Color color = Color::white();
    Ref<Texture> mainTexture;
    float emission = 0;

    bool HasProperty(const std::string& property) const;
    float GetFloat(const std::string& property) const;  // 0 when absent ("_Transparency": 1)
    void SetFloat(const std::string& property, float value);
    Color GetColor(const std::string& property) const;  // clear when absent ("_Color": color)
    void SetColor(const std::string& property, const Color& value);

    SkyGradient ToSky() const;  // the gradient of a sky material
    std::string DebugName() const override { return name_ + " (Material)"; }

private:
    std::string name_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
};

}  // namespace sj
