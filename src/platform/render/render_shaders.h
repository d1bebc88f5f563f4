// GLSL sources of the renderer, written to compile both as desktop GL 3.3 and as GL ES 3.0.
#pragma once

namespace baize::shaders {

// Lit meshes: a directional light and a hemisphere of the ambient horizon colour from the
// vertices, then a vignette; glossy variants add a highlight, a clear-coat reflection of a room
// with one lamp over the table and sheen, and spheres a smooth outline. Variants are chosen by
// defining UNLIT, GLOSSY or GLOSSY and SPHERE_EDGE before both sources, and TEXTURED and VIGNETTE
// for the surfaces that have them: a software rasteriser pays for every texture read and every
// step of arithmetic at every pixel, so a surface without a picture or a vignette skips them.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uInflate;
uniform float uInflatePixels;
uniform vec2 uPixelScale;
uniform vec3 uEye;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vLight;
#ifdef VIGNETTE
// Darkening toward the edge of a rectangle about the world origin: strength, half extents.
uniform vec3 uVignette;
// Where the vertex lies in that rectangle's half extents (linear, so exact when interpolated).
out vec2 vVignette;
#endif
void main() {
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec4 world = uModel * vec4(aPosition, 1.0);
  // uPixelScale: a pixel's size per unit of distance, and how orthographic the view is.
  float pixel = uPixelScale.x * mix(distance(world.xyz, uEye), 1.0, uPixelScale.y);
  world.xyz += n * (uInflate + uInflatePixels * pixel);
  vWorld = world.xyz;
  vNormal = n;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vLight = uAmbient * (0.7 + 0.3 * n.y) + uLightColor * max(dot(n, uLightDir), 0.0);
#ifdef VIGNETTE
  vVignette = world.xz / uVignette.yz;
#endif
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vLight;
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
uniform float uEdgeRadius;
uniform float uInflate;
out vec4 fragColor;
#ifdef VIGNETTE
uniform vec3 uVignette;
in vec2 vVignette;
#endif

#ifdef GLOSSY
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
#endif

void main() {
#ifdef TEXTURED
  vec4 albedo = uColor * texture(uMainTex, vUv);
#else
  vec4 albedo = uColor;
#endif
#ifdef UNLIT
  fragColor = albedo;
#else
  // Diffuse light comes from the vertices; only glossy surfaces pay for per-pixel shading.
  vec3 color = albedo.rgb * vLight;
  float alpha = albedo.a;
#ifdef GLOSSY
  vec3 n = normalize(vNormal);
  vec3 v = normalize(uEye - vWorld);
  vec3 h = normalize(uLightDir + v);
  color += uLightColor * (uSpecular * pow(max(dot(n, h), 0.0), uShininess));
  // Schlick's fifth power by multiplying: a software rasteriser's pow is a log and an exp.
  float facing = 1.0 - clamp(dot(n, v), 0.0, 1.0);
  float facing2 = facing * facing;
  float fresnel = facing2 * facing2 * facing;
  color += room(reflect(-v, n)) * uReflection * mix(0.08, 0.9, fresnel);
  color += uAmbient * (uSheen * fresnel);
#ifdef SPHERE_EDGE
  // A sphere drawn a little larger than it is: how far this pixel's ray passes from the centre
  // gives the true outline, smoothed over one pixel.
  float miss = (uEdgeRadius + uInflate) * length(cross(n, v));
  alpha *= clamp((uEdgeRadius - miss) / max(fwidth(miss), 1e-5) + 0.5, 0.0, 1.0);
#endif
#endif
#ifdef VIGNETTE
  color *= 1.0 - uVignette.x * smoothstep(0.35, 1.25, length(vVignette));
#endif
  fragColor = vec4(color, alpha);
#endif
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
