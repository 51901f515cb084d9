#pragma once
/// The GLSL ES 3.00 sources of the renderer's mesh and contact shadow programs.

namespace rt::shaders {

inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aTangent;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormal;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vTangent;
void main() {
    vWorld = (uModel * vec4(aPosition, 1.0)).xyz;
    vNormal = uNormal * aNormal;
    vTangent = vec4(mat3(uModel) * aTangent.xyz, aTangent.w);
    vUv = aUv;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// The mesh fragment shader's body, compiled in variants: a "#version" line and defines go
// before it. LIT: shaded physically, else shown as is; BASE_TEX, METAL_ROUGH_TEX,
// NORMAL_TEX, OCCLUSION_TEX, EMISSIVE_TEX: the material has that texture; ALPHA_MASK: cut
// below the cutoff. (A software driver runs every instruction of a shader whatever the
// branches, and a discard anywhere stops its early depth test: variants keep plain surfaces
// cheap.) Texture units: 0 base colour, 1 metallic-roughness, 2 normal, 3 occlusion,
// 4 emissive, 5 the environment. Lit surfaces: GGX with a split-sum environment term,
// spherical harmonics for the diffuse part and one key light, tone mapped with a neutral
// curve and written as sRGB. Colours leave premultiplied by their alpha, for blending with
// (ONE, ONE_MINUS_SRC_ALPHA): a glass keeps its reflections.
inline constexpr const char* kMeshFragmentBody = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vTangent;
uniform vec4 uColor;
uniform sampler2D uBase;
uniform sampler2D uMetalRough;
uniform sampler2D uNormalMap;
uniform sampler2D uOcclusion;
uniform sampler2D uEmissiveMap;
uniform sampler2D uEnv;
uniform float uMetallic;
uniform float uRoughness;
uniform float uNormalScale;
uniform float uOcclusionStrength;
uniform vec3 uEmissive;
uniform int uAlphaMode;
uniform float uAlphaCutoff;
uniform vec3 uLight;
uniform vec3 uLightColor;
uniform vec3 uCamera;
uniform float uExposure;
uniform float uEnvIntensity;
uniform float uEnvMaxLod;
uniform vec3 uSh[9];
out vec4 outColor;

const float PI = 3.14159265;

#ifdef LIT
vec3 irradiance(vec3 d) {
    return uSh[0] * 0.282095
         + uSh[1] * (0.488603 * d.y) + uSh[2] * (0.488603 * d.z) + uSh[3] * (0.488603 * d.x)
         + uSh[4] * (1.092548 * d.x * d.y) + uSh[5] * (1.092548 * d.y * d.z)
         + uSh[6] * (0.315392 * (3.0 * d.z * d.z - 1.0)) + uSh[7] * (1.092548 * d.x * d.z)
         + uSh[8] * (0.546274 * (d.x * d.x - d.y * d.y));
}

vec3 environment(vec3 r, float roughness) {
    vec2 uv = vec2(0.5 + atan(r.x, r.z) / (2.0 * PI), acos(clamp(r.y, -1.0, 1.0)) / PI);
    return textureLod(uEnv, uv, roughness * uEnvMaxLod).rgb;
}

// The split-sum BRDF term as an analytic fit: scale and bias of F0.
vec2 environmentBrdf(float nv, float roughness) {
    const vec4 c0 = vec4(-1.0, -0.0275, -0.572, 0.022);
    const vec4 c1 = vec4(1.0, 0.0425, 1.04, -0.04);
    vec4 r = roughness * c0 + c1;
    float a004 = min(r.x * r.x, exp2(-9.28 * nv)) * r.x + r.y;
    return vec2(-1.04, 1.04) * a004 + r.zw;
}

// A neutral tone curve: colours below 0.76 pass unchanged (white stays white, gold gold),
// brighter ones are compressed towards 1 and slightly desaturated.
vec3 neutralTone(vec3 color) {
    const float start = 0.8 - 0.04;
    const float desaturation = 0.15;
    float x = min(color.r, min(color.g, color.b));
    float offset = x < 0.08 ? x - 6.25 * x * x : 0.04;
    color -= offset;
    float peak = max(color.r, max(color.g, color.b));
    if (peak < start) {
        return color;
    }
    const float d = 1.0 - start;
    float newPeak = 1.0 - d * d / (peak + d - start);
    color *= newPeak / peak;
    float g = 1.0 - 1.0 / (desaturation * (peak - newPeak) + 1.0);
    return mix(color, vec3(newPeak), g);
}

vec3 toSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}
#endif

void main() {
    vec4 base = uColor;
#ifdef BASE_TEX
    base *= texture(uBase, vUv);
#endif
#ifdef ALPHA_MASK
    if (base.a < uAlphaCutoff) {
        discard;
    }
    base.a = 1.0;
#endif
#ifndef LIT
    outColor = uAlphaMode == 1 ? vec4(base.rgb * base.a, base.a) : base;
#else
    float metallic = uMetallic;
    float roughness = uRoughness;
#ifdef METAL_ROUGH_TEX
    vec4 mr = texture(uMetalRough, vUv);
    roughness *= mr.g;
    metallic *= mr.b;
#endif
    roughness = clamp(roughness, 0.03, 1.0);
    vec3 v = normalize(uCamera - vWorld);
    vec3 n = normalize(vNormal);
#ifdef NORMAL_TEX
    vec3 t = vTangent.xyz - n * dot(n, vTangent.xyz);
    if (dot(t, t) > 1e-10) {
        t = normalize(t);
        vec3 b = cross(n, t) * (vTangent.w < 0.0 ? -1.0 : 1.0);
        vec3 m = texture(uNormalMap, vUv).xyz * 2.0 - 1.0;
        m.xy *= uNormalScale;
        n = normalize(mat3(t, b, n) * m);
    }
#endif
    // Surfaces are seen from both sides: a back face takes its normal mirrored to the view.
    float nv = dot(n, v);
    if (nv < 0.0) {
        n = normalize(n - 2.0 * nv * v);
        nv = -nv;
    }
    nv = max(nv, 1e-4);
    vec3 diffuseColor = base.rgb * (1.0 - metallic);
    vec3 f0 = mix(vec3(0.04), base.rgb, metallic);
    vec2 ab = environmentBrdf(nv, roughness);
    vec3 specular = environment(reflect(-v, n), roughness) * (f0 * ab.x + ab.y) * uEnvIntensity;
    vec3 diffuse = diffuseColor * max(irradiance(n), vec3(0.0)) * uEnvIntensity;
#ifdef OCCLUSION_TEX
    float ao = 1.0 + uOcclusionStrength * (texture(uOcclusion, vUv).r - 1.0);
    diffuse *= ao;
    specular *= ao;
#endif
    vec3 l = -uLight;
    float nl = max(dot(n, l), 0.0);
    vec3 h = normalize(v + l);
    float nh = max(dot(n, h), 0.0);
    float vh = max(dot(v, h), 0.0);
    float a = roughness * roughness;
    float a2 = a * a;
    float dn = nh * nh * (a2 - 1.0) + 1.0;
    float D = a2 / (PI * dn * dn);
    float vis = 0.5 / max(nl * sqrt(nv * nv * (1.0 - a2) + a2) + nv * sqrt(nl * nl * (1.0 - a2) + a2), 1e-6);
    vec3 F = f0 + (1.0 - f0) * pow(1.0 - vh, 5.0);
    diffuse += diffuseColor / PI * (1.0 - F) * uLightColor * nl;
    specular += D * vis * F * uLightColor * nl;
    vec3 emissive = uEmissive;
#ifdef EMISSIVE_TEX
    emissive *= texture(uEmissiveMap, vUv).rgb;
#endif
    float alpha = uAlphaMode == 1 ? base.a : 1.0;
    vec3 color = (diffuse * alpha + specular + emissive) * uExposure;
    // Reflections on glass count as cover too, so bright ones are not lost in blending.
    float cover = uAlphaMode == 1 ? clamp(alpha + dot(specular, vec3(0.33)), 0.0, 1.0) : 1.0;
    if (uAlphaMode == 1) {
        // Blending adds this layer to sRGB values, where a faint linear reflection would come
        // out several times too bright (the curve is steep near black). The layer is written
        // as the change it makes over a typical surface under it (0.2 linear, a lit screen's
        // mid-tones), which keeps glass over a screen a clear, dark film.
        const vec3 under = vec3(0.2);
        vec3 over = toSrgb(under * (1.0 - cover) + neutralTone(color)) - toSrgb(under) * (1.0 - cover);
        outColor = vec4(max(over, vec3(0.0)), cover);
    } else {
        outColor = vec4(toSrgb(neutralTone(color)), cover);
    }
#endif
}
)";

// Contact shadows, step 1: a model's meshes seen from below in an orthographic view of the
// floor; each fragment leaves its closeness to the floor (1 on it, fading with height).
inline constexpr const char* kCoverageVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uMvp;
uniform mat4 uModel;
out float vHeight;
void main() {
    vHeight = (uModel * vec4(aPosition, 1.0)).y;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kCoverageFragment = R"(#version 300 es
precision highp float;
in float vHeight;
uniform vec2 uFloor; // the floor's y, and the height over which parts fade
out vec4 outColor;
void main() {
    float t = clamp((vHeight - uFloor.x) / uFloor.y, 0.0, 1.0);
    outColor = vec4(mix(1.0, 0.3, t), 0.0, 0.0, 1.0);
}
)";

// Step 2: a separable Gaussian blur over the whole texture, one direction per pass.
inline constexpr const char* kBlurVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
out vec2 vUv;
void main() {
    vUv = aCorner;
    gl_Position = vec4(aCorner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kBlurFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uStep; // one sigma, in texture coordinates
out vec4 outColor;
void main() {
    float sum = 0.0;
    float weight = 0.0;
    for (int i = -6; i <= 6; ++i) {
        float x = float(i) / 2.0; // half-sigma steps out to three sigmas
        float w = exp(-0.5 * x * x);
        sum += texture(uTex, vUv + uStep * x).r * w;
        weight += w;
    }
    outColor = vec4(sum / weight, 0.0, 0.0, 1.0);
}
)";

// Step 3: the blurred texture laid dark on the floor, a square of the world's XZ plane.
inline constexpr const char* kShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform mat4 uMvp;
uniform vec4 uRect; // centre x, centre z, half side, floor y
out vec2 vUv;
void main() {
    vUv = aCorner;
    vec2 xz = uRect.xy + (aCorner * 2.0 - 1.0) * uRect.z;
    gl_Position = uMvp * vec4(xz.x, uRect.w, xz.y, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uTex;
uniform float uOpacity;
out vec4 outColor;
void main() {
    // The square's rim fades to nothing whatever the blur left there.
    vec2 e = min(vUv, 1.0 - vUv);
    float rim = smoothstep(0.0, 0.06, min(e.x, e.y));
    float a = texture(uTex, vUv).r * uOpacity * rim;
    outColor = vec4(0.0, 0.0, 0.0, a);
}
)";

// Edge smoothing of a finished picture (the screen, where it has no multisampling): along
// each edge found by the luma of the four diagonal neighbours, a blend of two or four
// samples taken along the edge's direction (fast approximate anti-aliasing). Flat areas are
// sampled at texel centres and keep their exact colours.
inline constexpr const char* kSmoothVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect; // the part smoothed, in texture coordinates: x0, y0, x1, y1
out vec2 vUv;
void main() {
    vUv = mix(uRect.xy, uRect.zw, aCorner);
    gl_Position = vec4(aCorner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kSmoothFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uTex;
uniform vec2 uTexel;
out vec4 outColor;
float luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}
void main() {
    vec4 m = texture(uTex, vUv);
    float lnw = luma(texture(uTex, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
    float lne = luma(texture(uTex, vUv + vec2(1.0, -1.0) * uTexel).rgb);
    float lsw = luma(texture(uTex, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
    float lse = luma(texture(uTex, vUv + vec2(1.0, 1.0) * uTexel).rgb);
    float lm = luma(m.rgb);
    float lmin = min(lm, min(min(lnw, lne), min(lsw, lse)));
    float lmax = max(lm, max(max(lnw, lne), max(lsw, lse)));
    if (lmax - lmin < max(0.03, lmax * 0.08)) {
        outColor = m; // no edge here
        return;
    }
    vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-2.0), vec2(2.0)) * uTexel;
    vec4 a = 0.5 * (texture(uTex, vUv + dir * (1.0 / 3.0 - 0.5)) +
                    texture(uTex, vUv + dir * (2.0 / 3.0 - 0.5)));
    vec4 b = a * 0.5 + 0.25 * (texture(uTex, vUv - dir * 0.5) + texture(uTex, vUv + dir * 0.5));
    float lb = luma(b.rgb);
    outColor = (lb < lmin || lb > lmax) ? a : b;
}
)";

} // namespace rt::shaders
