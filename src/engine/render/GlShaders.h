/*
 * Holds the shader sources that GlBackend::Init compiles. The attribute locations must match the
 * vertex layouts set up in GlBackend, and the uniform names must match the strings it looks up,
 * since a mismatch shows up only at run time. Each source starts directly after the opening
 * bracket because #version has to come first.
 */
#pragma once

// GLSL ES 3.00 sources of the renderer's three programs. Colours leave the fragment
// shaders premultiplied by alpha; blending is ONE, ONE_MINUS_SRC_ALPHA.

namespace engine::shaders {

// The four instance attributes are the columns of the model matrix. Normals use its inverse
// transpose so that they stay perpendicular under uneven scaling; the fragment shader restores
// their length.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vWorld = world.xyz;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Ambient light follows the normal: n.y = 1 takes the sky colour, -1 the ground colour and 0 an
// even mix. The highlight adds at most 0.18. Unlit objects skip both and show their base colour.
inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uEye;
uniform bool uUnlit;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec4 t = texture(uTexture, vUv);
    // The picture lies over the object's colour; where it is transparent the colour shows.
    vec3 base = vColor.rgb * (t.rgb + (1.0 - t.a));
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 toEye = normalize(uEye - vWorld);
    float spec = pow(max(dot(n, normalize(toEye + uToLight)), 0.0), 40.0) * 0.18;
    vec3 c = uUnlit ? base : base * (ambient + diffuse * uLightColor) + vec3(spec);
    fragColor = vec4(c * vColor.a, vColor.a);
}
)";

inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Draws a soft disc without a texture. The distance d is 0 at the quad's centre and 1 at the
// middle of an edge: full alpha up to 0.55, then a fade to nothing at 1. The corners, at about
// 1.41, stay clear.
inline constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float d = length(vUv * 2.0 - 1.0);
    float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, d));
    fragColor = vec4(vColor.rgb * a, a);
}
)";

// Maps pixels to the clip range -1 to 1: on a screen 720 wide, x = 0 gives -1, 360 gives 0 and 720
// gives 1.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture is premultiplied already, so the tint is too before they are multiplied. The factor
// keep scales all four channels to preserve that: a mask value of 0.25 leaves 0.75 of colour and
// alpha.
inline constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform sampler2D uMask;
uniform float uUseMask;
out vec4 fragColor;
void main() {
    // A scratch-off cover keeps what its mask has not erased (the mask's red: 1 erased).
    float keep = 1.0 - uUseMask * texture(uMask, vUv).r;
    fragColor = texture(uTexture, vUv) * vec4(vColor.rgb * vColor.a, vColor.a) * keep;
}
)";

}  // namespace engine::shaders
