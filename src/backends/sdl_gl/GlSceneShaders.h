// GLSL 3.30 sources of the scene passes: lit / unlit / blob-shadow instances, the sky gradient,
// particle billboards and the full-screen tint. Kept apart so the renderer reads as C++.
#pragma once

namespace engine::desktop::shaders {

// Instance matrices arrive as four columns; the unused bottom row carries the draw mode in the
// first column (0 lit, 1 unlit, 2 blob shadow, 3 + n lit ground with pattern n), so one batch
// needs no extra attribute.
// Lighting and the fog factor are worked out per vertex: the light is directional and most faces
// are flat, so this looks the same while the software rasteriser's vertex stage (single-threaded)
// does far less. The fog colour still comes per pixel, as it follows the sky gradient on screen.
// The scene sources are built once per family of draw modes, after a "#version" line and the
// family's defines (none: lit and unlit; BLOB_SHADOW; GROUND_PATTERN n), so each family's pixels
// pay only for their own: on the software rasteriser one shader holding every family's branches
// made the game scene's frame cost about a fifth more.
inline constexpr const char* SCENE_VS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iM0;
layout(location = 3) in vec4 iM1;
layout(location = 4) in vec4 iM2;
layout(location = 5) in vec4 iM3;
layout(location = 6) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uFogMode;
uniform vec2 uFogRange;
uniform float uFogDensity;
out vec4 vColor;
out float vFog;
#if defined(GROUND_PATTERN) || defined(BLOB_SHADOW)
out vec2 vLocal;
#endif
flat out int vMode;
float FogFactor(float d) {
    if (uFogMode == 0) return clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    if (uFogMode == 1) return exp(-uFogDensity * d);
    if (uFogMode == 2) { float k = uFogDensity * d; return exp(-k * k); }
    return 1.0;
}
void main() {
    vMode = int(iM0.w + 0.5);
    mat3 axes = mat3(iM0.xyz, iM1.xyz, iM2.xyz);
    vec3 world = axes * aPos + iM3.xyz;
    vec4 c = iColor;
    // Instances are rotation times scale, so the inverse transpose is the matrix with each axis
    // divided by its squared length: no per-vertex inverse.
    if (vMode == 0 || vMode >= 3) {
        vec3 lengths2 = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
        vec3 n = normalize(axes * (aNormal / max(lengths2, vec3(1e-8))));
        c.rgb *= uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
        // A rim of sky light on the sides turned away from the camera lifts shapes off the ground.
        float facing = max(dot(n, normalize(uCameraPos - world)), 0.0);
        c.rgb += uAmbient * (0.45 * (1.0 - abs(n.y)) * pow(1.0 - facing, 3.0));
    }
    vColor = c;
    vFog = uFogMode >= 0 ? FogFactor(distance(world, uCameraPos)) : 1.0;
    // Ground patterns are laid out in world units; blob shadows use their own square.
#if defined(GROUND_PATTERN)
    vLocal = world.xz;
#elif defined(BLOB_SHADOW)
    vLocal = aPos.xz;
#endif
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* SKY_FUNCTIONS = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyBottom;
uniform float uSkyOffset;
uniform vec4 uViewport;
vec3 SkyAt(float y) {
    float t = clamp((y - uSkyOffset) / max(1.0 - uSkyOffset, 0.001), 0.0, 1.0);
    return mix(uSkyBottom, uSkyTop, t);
}
float ScreenY() { return (gl_FragCoord.y - uViewport.y) / uViewport.w; }
)";

inline constexpr const char* SCENE_FS_HEAD = R"(
in vec4 vColor;
in float vFog;
#if defined(GROUND_PATTERN) || defined(BLOB_SHADOW)
in vec2 vLocal;
#endif
flat in int vMode;
out vec4 fragColor;
uniform vec3 uFogColor;
uniform int uSkyFog;
uniform vec4 uSilhouette;
)";

// Procedural ground, no textures: a brightness factor around 1 from world x-z, a few arithmetic
// operations a pixel. GROUND_PATTERN 0 grass (mown stripes, tufts), 1 sand (wind ripples), 2 snow
// (soft drifts), 3 paving (slabs with joints). The pattern fades out with the fog, where it would
// only shimmer.
inline constexpr const char* GROUND_FUNCTIONS = R"(
#if defined(GROUND_PATTERN)
float Hash(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}
float GroundPattern(vec2 p) {
#if GROUND_PATTERN == 0
    return (0.95 + 0.05 * step(0.5, fract(p.y / 30.0))) * (0.9 + 0.2 * Hash(floor(p / 4.0)));
#elif GROUND_PATTERN == 1
    return (0.93 + 0.07 * sin(p.x * 0.35 + 2.5 * sin(p.y * 0.04))) * (0.96 + 0.08 * Hash(floor(p / 3.0)));
#elif GROUND_PATTERN == 2
    return 0.9 + 0.1 * sin(p.x * 0.06 + p.y * 0.023) * sin(p.y * 0.05 - p.x * 0.01) + 0.04 * Hash(floor(p / 5.0));
#else
    vec2 f = fract(p / 10.0);
    return (0.78 + 0.22 * step(0.06, f.x) * step(0.06, f.y)) * (0.92 + 0.16 * Hash(floor(p / 10.0)));
#endif
}
#endif
)";

inline constexpr const char* SCENE_FS_BODY = R"(
void main() {
    vec4 c = vColor;
#if defined(BLOB_SHADOW)
    float r = length(vLocal) * 2.0;
    fragColor = vec4(c.rgb * 0.15, c.a * 0.7 * (1.0 - smoothstep(0.35, 1.0, r)));
#else
#if defined(GROUND_PATTERN)
    c.rgb *= mix(1.0, GroundPattern(vLocal), clamp(vFog * 1.5, 0.0, 1.0));
#endif
    if (vFog < 1.0) {
        vec3 fog = uFogColor;
        if (uSkyFog == 1) fog = mix(SkyAt(ScreenY()), uSilhouette.rgb, uSilhouette.a);
        c.rgb = mix(fog, c.rgb, vFog);
    }
    fragColor = c;
#endif
}
)";

// One triangle over the whole viewport at depth uDepth (0 unless set; the sky lies on the far
// plane, 1, so it is drawn behind the opaque scene).
inline constexpr const char* FULLSCREEN_VS = R"(#version 330 core
out vec2 vUv;
uniform float uDepth;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, uDepth, 1.0);
}
)";

inline constexpr const char* SKY_FS_HEAD = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
)";

inline constexpr const char* SKY_FS_BODY = R"(
void main() { fragColor = vec4(SkyAt(ScreenY()), 1.0); }
)";

inline constexpr const char* TINT_FS = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform vec4 uColor;
void main() { fragColor = uColor; }
)";

// A reduced-scale camera image stretched over the game area.
inline constexpr const char* STRETCH_FS = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uImage;
void main() { fragColor = vec4(texture(uImage, vUv).rgb, 1.0); }
)";

inline constexpr const char* PARTICLE_VS = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = iPosSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPosSize.w;
    vCorner = aCorner * 2.0;
    vColor = iColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* PARTICLE_FS = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, length(vCorner)));
    if (a <= 0.002) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

} // namespace engine::desktop::shaders
