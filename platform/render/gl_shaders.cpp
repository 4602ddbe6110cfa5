/*
 * Holds the GLSL sources for the scene, sky, water, particles, interface and final picture. None
 * of them has a version line, and several use names that only kCommon declares, such as
 * u_cameraPos, ShadowAt and LinearDepth, so a program has to be assembled as version, macros,
 * kCommon and then the stage. SHADOW_TAPS, TEXTURED and DEPTH_OF_FIELD choose code at compile
 * time. Vertex and fragment stages meet through their v_ names, which must agree in type. Water
 * and composite read depth textures, so the scene has to be drawn before them.
 */
#include "platform/render/gl_shaders.h"

namespace sj::shaders {

// Fog runs linearly from start to end: with 10 and 50, a point 30 away gets 0.5, and a zero in
// u_fog.z turns it off. In ShadowAt 1 means fully lit, which is also the answer outside the map.
// The depth bias grows from one texel size facing the sun to three at grazing angles, against
// surfaces shadowing themselves. LinearDepth undoes the perspective depth: 0 gives the near
// distance and 1 the far one, so u_nearFar must match the projection that wrote the depth.
const char* const kCommon = R"(
uniform vec3 u_cameraPos;
uniform vec3 u_fogColor;
uniform vec3 u_fog;            // start, end, on
// SHADOW_TAPS (0, 1, 4 or 9) is defined per program: the software rasteriser runs both sides of
// a branch, so each kind of shadow lookup gets a program of its own.
uniform sampler2DShadow u_shadowMap;
uniform mat4 u_shadowMatrix;
uniform float u_shadowTexel;
uniform vec2 u_nearFar;

vec3 ApplyFog(vec3 color, vec3 world) {
    float d = distance(world, u_cameraPos);
    float f = clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0) * u_fog.z;
    return mix(color, u_fogColor, f);
}

// `sp` is the position in the shadow map's space, from ShadowCoord() in the vertex shader: the
// map is orthographic, so it interpolates exactly.
vec4 ShadowCoord(vec3 world) { return u_shadowMatrix * vec4(world, 1.0); }

float ShadowAt(vec4 sp, float ndl) {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    vec3 p = sp.xyz;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    p.z -= u_shadowTexel * (1.0 + 2.0 * (1.0 - clamp(ndl, 0.0, 1.0)));
    float s = 0.0;
#if SHADOW_TAPS >= 9
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) s += texture(u_shadowMap, p + vec3(vec2(x, y) * u_shadowTexel, 0.0));
    s /= 9.0;
#elif SHADOW_TAPS >= 4
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) s += texture(u_shadowMap, p + vec3((vec2(x, y) - 0.5) * u_shadowTexel, 0.0));
    s *= 0.25;
#else
    s = texture(u_shadowMap, p);
#endif
    // Fade out towards the edge of the map instead of ending in a hard line.
    vec2 e = abs(p.xy - 0.5) * 2.0;
    return mix(s, 1.0, smoothstep(0.85, 1.0, max(e.x, e.y)));
#endif
}

float LinearDepth(float d) {
    float n = u_nearFar.x, f = u_nearFar.y;
    float z = d * 2.0 - 1.0;
    return 2.0 * n * f / (f + n - z * (f - n));
}
)";

// The model matrix arrives per instance as four columns, and the bone matrix applies before it.
// Adding 0.5 rounds the float bone index, and the clamp keeps it inside u_bones. With a scale of 2
// along x, the cofactors turn the normal (1, 1, 0) towards (1, 2, 0), as the stretched surface
// needs, where the plain matrix would give (2, 1, 0). Ambient light blends by n.y, from ground at
// -1 to sky at 1. Full emission makes ambient white and removes the sun, so such a surface shows
// its own colour even in shadow.
const char* const kSceneVert = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in float a_bone;
layout(location = 5) in vec4 i_model0;
layout(location = 6) in vec4 i_model1;
layout(location = 7) in vec4 i_model2;
layout(location = 8) in vec4 i_model3;
layout(location = 9) in vec4 i_color;
layout(location = 10) in vec4 i_params;

uniform mat4 u_viewProj;
uniform int u_skinned;
uniform mat4 u_bones[32];
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;

out vec3 v_world;
out vec4 v_color;
out vec2 v_uv;
out vec3 v_ambient;   // light that no shadow takes away (plus emission)
out vec3 v_sun;       // sunlight, to be shadowed per pixel
out float v_ndl;
out float v_fog;
out vec4 v_shadow;

// Faces are flat, so their light is the same at every corner: it is worked out here, per
// vertex, and the pixels only add the shadow and the texture.
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    if (u_skinned != 0) model = model * u_bones[clamp(int(a_bone + 0.5), 0, 31)];
    vec4 world = model * vec4(a_position, 1.0);
    // The cofactor matrix is the inverse transpose up to a scale, without a division.
    mat3 m = mat3(model);
    mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 n = normalize(cof * a_normal);
    float ndl = dot(n, u_toSun);
    float emission = i_params.x;
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    v_ambient = mix(ambient, vec3(1.0), emission);
    v_sun = u_sunColor * max(ndl, 0.0) * (1.0 - emission);
    v_ndl = ndl;
    v_world = world.xyz;
    v_color = a_color * i_color;
    v_uv = a_uv;
    float d = distance(world.xyz, u_cameraPos);
    v_fog = clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0) * u_fog.z;
    v_shadow = ShadowCoord(world.xyz);
    gl_Position = u_viewProj * world;
}
)";

// The shadow scales only the sun's part, so a shaded pixel keeps its ambient light: base 0.5,
// ambient 0.4 and sun 0.8 under half shadow give 0.5 * (0.4 + 0.4) = 0.4. Fog comes last and
// leaves alpha alone, so a transparent surface stays as transparent far away.
const char* const kSceneFrag = R"(
in vec3 v_world;
in vec4 v_color;
in vec2 v_uv;
in vec3 v_ambient;
in vec3 v_sun;
in float v_ndl;
in float v_fog;
in vec4 v_shadow;

uniform sampler2D u_mainTex;

out vec4 o_color;

void main() {
#if TEXTURED
    vec4 base = v_color * texture(u_mainTex, v_uv);
#else
    vec4 base = v_color;
#endif
    vec3 color = base.rgb * (v_ambient + v_sun * ShadowAt(v_shadow, v_ndl));
    o_color = vec4(mix(color, u_fogColor, v_fog), base.a);
}
)";

// Writes no colour; the depth of each fragment is still stored by the fixed pipeline, which is the
// only result wanted from it.
const char* const kDepthFrag = R"(
void main() {}
)";

// Makes one oversized triangle from gl_VertexID, so a draw of three vertices needs no vertex
// attributes. The corners (-1, -1), (3, -1) and (-1, 3) cover the whole screen, and v_uv runs over
// 0..1 in the visible part. With z equal to w it lies on the far plane: a less-or-equal depth test
// lets it fill only untouched pixels, while a strict one fails against a depth cleared to 1.
const char* const kFullscreenVert = R"(
out vec2 v_uv;
out vec2 v_ndc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_ndc = p;
    v_uv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFrag = R"(
in vec2 v_ndc;
uniform mat4 u_invViewProj;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_sunTint;
uniform vec3 u_toSun;
uniform vec3 u_sky;        // sun size (cos), glow, cloud cover
uniform vec3 u_cloudColor;
uniform float u_time;
uniform sampler2D u_clouds;   // tiling noise
out vec4 o_color;

void main() {
    vec4 w = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(w.xyz / w.w - u_cameraPos);
    float y = dir.y;
    vec3 color = y > 0.0 ? mix(u_horizon, u_zenith, pow(clamp(y, 0.0, 1.0), 0.55))
                         : mix(u_horizon, u_ground, pow(clamp(-y * 4.0, 0.0, 1.0), 0.6));
    float d = max(dot(dir, u_toSun), 0.0);
    color += u_sunTint * (pow(d, 12.0) * u_sky.y * 0.6 + pow(d, 200.0) * u_sky.y * 0.5);
    if (u_sky.z > 0.0 && y > 0.0) {
        vec2 uv = dir.xz / (y + 0.12) * 0.28 + vec2(u_time * 0.003, u_time * 0.001);
        float c = 0.7 * texture(u_clouds, uv).r + 0.3 * texture(u_clouds, uv * 2.3 + 0.37).r;
        float edge = 1.0 - u_sky.z;
        float cover = smoothstep(edge, edge + 0.12, c) * smoothstep(0.0, 0.18, y);
        float shade = 0.82 + 0.18 * smoothstep(edge, edge + 0.35, c);
        color = mix(color, u_cloudColor * shade + u_sunTint * pow(d, 6.0) * 0.15, cover * 0.92);
    }
    if (u_sky.x < 1.0) {
        float disc = smoothstep(u_sky.x, mix(u_sky.x, 1.0, 0.3), d);
        color = mix(color, u_sunTint * 1.2, disc);
    }
    o_color = vec4(color, 1.0);
}
)";

const char* const kWaterVert = R"(
layout(location = 0) in vec2 a_grid;   // -1..1, denser in the middle
uniform mat4 u_viewProj;
uniform vec4 u_rect;                   // centre x, z; half size x, z
uniform float u_level;
uniform vec3 u_wave;                   // height, length, speed
uniform float u_time;
out vec3 v_world;
out vec4 v_shadow;
out float v_fog;

float Wave(vec2 p) {
    float k = 6.2831853 / max(u_wave.y, 0.1);
    float t = u_time * u_wave.z;
    return u_wave.x * (0.55 * sin(dot(p, vec2(0.8, 0.6)) * k + t * 1.3) +
                       0.3 * sin(dot(p, vec2(-0.5, 0.86)) * k * 1.7 + t * 1.9) +
                       0.15 * sin(dot(p, vec2(0.2, -0.98)) * k * 2.9 + t * 2.7));
}

void main() {
    vec2 xz = u_rect.xy + a_grid * u_rect.zw;
    vec3 w = vec3(xz.x, u_level + Wave(xz), xz.y);
    v_world = w;
    v_shadow = ShadowCoord(w);
    float d = distance(w, u_cameraPos);
    v_fog = clamp((d - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0) * u_fog.z;
    gl_Position = u_viewProj * vec4(w, 1.0);
}
)";

// The water's depth is the gap between scene and surface along the view axis, not straight down.
// u_sceneDepth must therefore hold the scene without the water, or the gap would be 0 and foam
// would cover everything. A gap equal to the fade distance gives 1 - exp(-1), about 0.63 of the
// deep colour. With foam width 1 and wobble 1 the edge is 1.2: foam is full up to 0.66 and gone at
// 1.2, while the weaker second band ends at 1.92 and shows only while wobble is at least 0.6. Foam
// also raises alpha, so it covers thin water.
const char* const kWaterFrag = R"(
in vec3 v_world;
in vec4 v_shadow;
in float v_fog;
uniform sampler2D u_sceneDepth;
uniform vec2 u_viewport;
uniform vec4 u_shallow;
uniform vec4 u_deep;
uniform vec3 u_foam;
uniform vec2 u_depthFoam;      // depth fade, foam width
uniform float u_time;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
uniform vec3 u_ambientSky;
uniform vec3 u_skyHorizon;
out vec4 o_color;

void main() {
    // Faceted water: one normal per triangle, from the screen-space slope of the surface.
    vec3 n = normalize(cross(dFdx(v_world), dFdy(v_world)));
    if (n.y < 0.0) n = -n;
    float sceneZ = LinearDepth(texture(u_sceneDepth, gl_FragCoord.xy / u_viewport).r);
    float waterZ = LinearDepth(gl_FragCoord.z);
    float depth = max(sceneZ - waterZ, 0.0);
    float t = 1.0 - exp(-depth / max(u_depthFoam.x, 0.01));
    vec4 water = mix(u_shallow, u_deep, t);

    vec3 v = normalize(u_cameraPos - v_world);
    float ndl = max(dot(n, u_toSun), 0.0);
    float shadow = ShadowAt(v_shadow, ndl);
    vec3 color = water.rgb * (u_ambientSky * 0.9 + u_sunColor * (0.35 + 0.45 * ndl) * (0.6 + 0.4 * shadow));
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 4.0);
    color = mix(color, u_skyHorizon, fresnel * 0.55);
    float specular = pow(max(dot(reflect(-u_toSun, n), v), 0.0), 90.0) * shadow;
    color += u_sunColor * specular * 1.2;

    // Foam where the water is shallow against a shore, breathing with the waves.
    float wobble = 0.5 + 0.5 * sin(u_time * 1.7 + v_world.x * 0.9 + v_world.z * 0.6);
    float foamEdge = u_depthFoam.y * (0.6 + 0.6 * wobble);
    float foam = 1.0 - smoothstep(foamEdge * 0.55, foamEdge, depth);
    foam = max(foam, (1.0 - smoothstep(foamEdge * 1.4, foamEdge * 1.6, depth)) * step(0.6, wobble) * 0.8);
    color = mix(color, u_foam, foam);
    float alpha = clamp(max(water.a + fresnel * 0.3 + specular, foam), 0.0, 1.0);
    o_color = vec4(mix(color, u_fogColor, v_fog), alpha);
}
)";

// Turns the corner by an angle in degrees, then spreads it along the camera's right and up vectors
// so the quad faces the viewer. At 90 degrees the corner (1, 0) goes to (0, 1). v_corner passes on
// unturned, so the shape drawn from it, such as a diamond or a highlight, rotates with the
// particle. The shape number is flat because integers cannot be interpolated.
const char* const kParticleVert = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_posSize;
layout(location = 2) in vec4 i_color;
layout(location = 3) in vec2 i_rotShape;
uniform mat4 u_viewProj;
uniform vec3 u_camRight;
uniform vec3 u_camUp;
out vec2 v_corner;
out vec4 v_color;
out vec3 v_world;
flat out int v_shape;

void main() {
    float a = radians(i_rotShape.x);
    vec2 c = vec2(cos(a) * a_corner.x - sin(a) * a_corner.y, sin(a) * a_corner.x + cos(a) * a_corner.y);
    vec3 w = i_posSize.xyz + (u_camRight * c.x + u_camUp * c.y) * i_posSize.w;
    v_corner = a_corner;
    v_color = i_color;
    v_world = w;
    v_shape = int(i_rotShape.y + 0.5);
    gl_Position = u_viewProj * vec4(w, 1.0);
}
)";

// Alpha reaches 0 at radius 1, or at |x| + |y| = 1 for the diamond, so the quad's corners never
// show. An unknown shape number draws the soft puff, which is at half strength at radius 0.575. In
// additive mode the colour is already multiplied by alpha, so the blend must add it as it is;
// weighting it by alpha again would fade it twice.
const char* const kParticleFrag = R"(
in vec2 v_corner;
in vec4 v_color;
in vec3 v_world;
flat in int v_shape;
uniform int u_additive;
out vec4 o_color;

void main() {
    float r = length(v_corner);
    float a;
    vec3 c = v_color.rgb;
    if (v_shape == 1) {          // a drop: hard disc with a highlight
        a = 1.0 - smoothstep(0.85, 1.0, r);
        c *= 0.85 + 0.3 * clamp(0.6 - distance(v_corner, vec2(-0.35, 0.35)), 0.0, 1.0);
    } else if (v_shape == 2) {   // a shard: a diamond
        a = 1.0 - smoothstep(0.85, 1.0, abs(v_corner.x) + abs(v_corner.y));
    } else {                     // soft puff
        a = 1.0 - smoothstep(0.15, 1.0, r);
    }
    a *= v_color.a;
    if (a <= 0.003) discard;
    c = ApplyFog(c, v_world);
    o_color = u_additive != 0 ? vec4(c * a, a) : vec4(c, a);
}
)";

// Shape, fill and outline travel as vertex attributes instead of uniforms, so rectangles with
// different looks can share one draw call. The vertices of a rectangle must carry equal values for
// these, since interpolation then leaves them constant across it; only position, texture
// coordinates and a_local should differ from corner to corner, besides a colour gradient.
const char* const kUiVert = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;     // from the rect's centre, y up, canvas units
layout(location = 4) in vec4 a_shape;     // half width, half height, corner radius, outline width
layout(location = 5) in vec4 a_fill;      // method, amount, origin, clockwise
layout(location = 6) in vec4 a_outline;
layout(location = 7) in float a_mode;     // 0 image, 1 text
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec4 v_shape;
out vec4 v_fill;
out vec4 v_outline;
flat out int v_mode;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_local = a_local;
    v_shape = a_shape;
    v_fill = a_fill;
    v_outline = a_outline;
    v_mode = int(a_mode + 0.5);
    gl_Position = u_matrix * vec4(a_pos, 0.0, 1.0);
}
)";

// d is the signed distance to a rounded rectangle, negative inside. For half size 50 by 20 and
// radius 10, the point (50, 0) gives q = (10, -10) and d = 10 + 0 - 10 = 0, the edge, where
// coverage is 0.5. fwidth keeps that edge about a pixel wide at any scale, and the outline fills
// the band from -v_shape.w to 0. Radial fills measure the turn from the origin side, 0 bottom, 1
// right, 2 top, 3 left: amount 0.25 from the bottom, counterclockwise, fills the lower right
// quarter. Text takes only alpha from the font texture and skips the shape.
const char* const kUiFrag = R"(
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec4 v_shape;
in vec4 v_fill;
in vec4 v_outline;
flat in int v_mode;
uniform sampler2D u_tex;
uniform sampler2D u_font;   // on a unit of its own, so text never splits a batch
out vec4 o_color;

bool Filled(vec2 p, vec2 h) {
    int method = int(v_fill.x + 0.5);
    float amount = v_fill.y;
    int origin = int(v_fill.z + 0.5);
    if (method == 0) return true;
    if (amount <= 0.0) return false;
    if (amount >= 1.0) return true;
    if (method == 1) {
        float x = p.x / (2.0 * h.x) + 0.5;
        return origin == 0 ? x <= amount : x >= 1.0 - amount;
    }
    if (method == 2) {
        float y = p.y / (2.0 * h.y) + 0.5;
        return origin == 0 ? y <= amount : y >= 1.0 - amount;
    }
    vec2 o = origin == 0 ? vec2(0, -1) : origin == 1 ? vec2(1, 0) : origin == 2 ? vec2(0, 1) : vec2(-1, 0);
    float ccw = atan(o.x * p.y - o.y * p.x, dot(o, p));
    float a = v_fill.w > 0.5 ? -ccw : ccw;
    float turn = mod(a, 6.2831853) / 6.2831853;
    return turn <= amount;
}

void main() {
    if (v_mode == 1) {
        float a = texture(u_font, v_uv).r;
        o_color = vec4(v_color.rgb, v_color.a * a);
        if (o_color.a <= 0.003) discard;
        return;
    }
    vec2 h = v_shape.xy;
    float r = min(v_shape.z, min(h.x, h.y));
    vec2 q = abs(v_local) - (h - vec2(r));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float aa = max(fwidth(d), 1e-4);
    float coverage = clamp(0.5 - d / aa, 0.0, 1.0);
    if (coverage <= 0.0 || !Filled(v_local, h)) discard;
    vec4 c = texture(u_tex, v_uv) * v_color;
    if (v_shape.w > 0.0) c = mix(c, v_outline, clamp(0.5 + (d + v_shape.w) / aa, 0.0, 1.0));
    o_color = vec4(c.rgb, c.a * coverage);
}
)";

// Shrinks the scene to a quarter of its size and blurs it in the same pass: nine bilinear taps,
// each already the mean of four texels, spread over about eight texels of the source.
const char* const kBlurFrag = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform vec2 u_texel;   // one texel of the source
out vec4 o_color;
void main() {
    vec4 c = vec4(0.0);
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) {
            float w = (x == 0 ? 2.0 : 1.0) * (y == 0 ? 2.0 : 1.0);
            c += texture(u_source, v_uv + vec2(x, y) * u_texel * 3.0) * w;
        }
    o_color = c / 16.0;
}
)";

// Blur grows outside the focus range: with distance 10 and range 2, depths 8 to 12 stay sharp, and
// 14 gives (4 - 2) / 4 = 0.5 of the maximum. The floor of 0.5 avoids dividing by a zero range. The
// tint goes over the blurred picture, so an alpha of 1 hides it completely, and the vignette then
// darkens the tint as well. Its measure is 0 in the centre and 1 in the corners, so full darkening
// is reached shortly before them.
const char* const kCompositeFrag = R"(
in vec2 v_uv;
uniform sampler2D u_scene;
uniform sampler2D u_blurred;
uniform sampler2D u_depth;
uniform vec3 u_focus;        // distance, range, max blur
uniform vec4 u_tint;
uniform float u_vignette;
out vec4 o_color;
void main() {
    vec3 c = texture(u_scene, v_uv).rgb;
#if DEPTH_OF_FIELD
    float z = LinearDepth(texture(u_depth, v_uv).r);
    float blur = clamp((abs(z - u_focus.x) - u_focus.y) / max(u_focus.y * 2.0, 0.5), 0.0, 1.0) * u_focus.z;
    c = mix(c, texture(u_blurred, v_uv).rgb, blur);
#endif
    c = mix(c, u_tint.rgb, u_tint.a);
    vec2 e = v_uv - 0.5;
    c *= 1.0 - u_vignette * smoothstep(0.2, 0.75, dot(e, e) * 2.0);
    o_color = vec4(c, 1.0);
}
)";

}  // namespace sj::shaders
