// GLSL sources of the renderer, written to compile both as desktop GL 3.3 and as GL ES 3.0.
#pragma once

namespace baize::shaders {

// Lit meshes: a directional light, a hemisphere of the ambient horizon colour, a highlight, a
// clear-coat reflection of a room with one lamp over the table, sheen, vignette and contact
// shadows of spheres on receiving surfaces.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec3 uEye;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uSpecular;
uniform float uShininess;
uniform float uReflection;
uniform float uSheen;
uniform vec3 uVignette;
uniform float uUnlit;
uniform float uReceiveShadows;
uniform int uShadowCount;
uniform vec4 uShadowSpheres[24];
out vec4 fragColor;

// The room seen in a polished surface: dark walls, a brighter ceiling and a long lamp above.
vec3 room(vec3 r) {
  float up = clamp(r.y * 0.5 + 0.5, 0.0, 1.0);
  vec3 c = mix(vec3(0.03, 0.04, 0.06), vec3(0.30, 0.32, 0.37), up * up);
  if (r.y > 0.05) {
    vec2 p = r.xz / r.y;
    float lamp = (1.0 - smoothstep(0.28, 0.36, abs(p.x))) * (1.0 - smoothstep(0.62, 0.72, abs(p.y)));
    c += vec3(1.6, 1.55, 1.45) * lamp;
  }
  return c;
}

// x: ambient occlusion, y: the light's shadow, both 1 where nothing is near.
vec2 contactShadows(vec3 p) {
  vec2 light = vec2(1.0);
  for (int i = 0; i < 24; ++i) {
    if (i >= uShadowCount) break;
    vec4 s = uShadowSpheres[i];
    vec3 d = s.xyz - p;
    float r2 = s.w * s.w;
    if (d.y <= 0.0 || dot(d.xz, d.xz) > 16.0 * r2) continue;
    float l2 = dot(d, d);
    float occlusion = clamp(d.y * r2 / (l2 * sqrt(l2)), 0.0, 1.0);
    vec2 centre = s.xz - uLightDir.xz * (d.y / max(uLightDir.y, 0.25));
    float disc = 1.0 - smoothstep(s.w * 0.35, s.w * 1.25, length(p.xz - centre));
    light *= vec2(1.0 - 0.7 * occlusion, 1.0 - 0.6 * disc);
  }
  return light;
}

void main() {
  vec4 albedo = uColor * texture(uMainTex, vUv);
  if (uUnlit > 0.5) {
    fragColor = albedo;
    return;
  }
  vec3 n = normalize(vNormal);
  vec3 v = normalize(uEye - vWorld);
  vec2 shade = uReceiveShadows > 0.5 ? contactShadows(vWorld) : vec2(1.0);
  float diffuse = max(dot(n, uLightDir), 0.0);
  vec3 ambient = uAmbient * (0.7 + 0.3 * n.y);
  vec3 color = albedo.rgb * (ambient * shade.x + uLightColor * diffuse * shade.y);
  vec3 h = normalize(uLightDir + v);
  color += uLightColor * (uSpecular * pow(max(dot(n, h), 0.0), uShininess) * shade.y);
  float fresnel = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 5.0);
  color += room(reflect(-v, n)) * uReflection * mix(0.08, 0.9, fresnel);
  color += uAmbient * (uSheen * fresnel);
  if (uVignette.x > 0.0) {
    vec2 q = vWorld.xz / uVignette.yz;
    color *= 1.0 - uVignette.x * smoothstep(0.35, 1.25, length(q));
  }
  fragColor = vec4(color, albedo.a);
}
)";

// A full-screen triangle sampling a picture along one direction with a Gaussian kernel; a zero
// direction copies.
inline constexpr const char* kBlurVertex = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kBlurFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
out vec4 fragColor;
void main() {
  vec4 sum = texture(uSource, vUv) * 0.227027;
  sum += (texture(uSource, vUv + uStep * 1.384615) + texture(uSource, vUv - uStep * 1.384615)) * 0.316216;
  sum += (texture(uSource, vUv + uStep * 3.230769) + texture(uSource, vUv - uStep * 3.230769)) * 0.070270;
  fragColor = vec4(sum.rgb, 1.0);
}
)";

}  // namespace baize::shaders
