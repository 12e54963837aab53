/*
 * Holds the GLSL for four vertex and fragment pairs: meshes, the light's depth pass, flat quads
 * and camera-facing billboards. Two of them meet in the shadow map: the depth pair draws casters
 * through u_lightViewProjection, and the mesh pair projects its surface with that matrix and
 * compares depths, so both need the same value. The outputs of a vertex stage match the inputs of
 * its fragment stage by name and type; change them together. Each literal starts with #version,
 * which must come first in the source.
 */
#include "platform/render/Shaders.h"

namespace engine::shaders {

// Moves the vertex to world space once and derives the other positions from that point. u_uvRect
// picks a part of the texture as offset and size: with (0.5, 0, 0.5, 1) a u of 0.5 becomes 0.5 +
// 0.5 * 0.5 = 0.75. v_shadowCoord stays in clip space; the fragment stage divides by w and maps
// -1..1 to 0..1 before the depth test. v_normal may have any length above zero, since it is
// normalised after interpolation. v_colour is multiplied with u_colour, so a mesh with its full
// colours per vertex needs a white u_colour.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform vec4 u_uvRect;
uniform mat4 u_lightViewProjection;
out vec3 v_worldPosition;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_shadowCoord;
out vec4 v_colour;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_colour = a_colour;
  v_worldPosition = world.xyz;
  v_shadowCoord = u_lightViewProjection * world;
  v_normal = u_normalMatrix * a_normal;
  v_uv = u_uvRect.xy + a_uv * u_uvRect.zw;
  gl_Position = u_viewProjection * world;
}
)";

// One directional light and a sky/ground ambient: Lambert diffuse plus a Blinn-Phong highlight. Surface
// patterns shade the base colour from the world position, projected on the plane the face lies in.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_shadowCoord;
in vec4 v_colour;
uniform vec4 u_colour;
uniform bool u_lit;
uniform bool u_textured;
uniform sampler2D u_texture;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColour;
uniform vec3 u_ambient;
uniform vec3 u_cameraPosition;
uniform float u_specular;
uniform float u_shininess;
uniform int u_pattern;
uniform float u_patternScale;
uniform bool u_shadows;
uniform highp sampler2DShadow u_shadowMap;
uniform float u_shadowStrength;
out vec4 o_colour;

// 1 in the light, 0 in full shadow: one tap of the light's depth map, which the comparison sampler's
// linear filter blends over the four nearest texels.
float Lightness(float facing) {
  if (!u_shadows) return 1.0;
  vec3 c = v_shadowCoord.xyz / v_shadowCoord.w * 0.5 + 0.5;
  if (c.x <= 0.0 || c.y <= 0.0 || c.x >= 1.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  c.z -= 0.0008 + 0.002 * (1.0 - facing);
  return mix(1.0, texture(u_shadowMap, c), u_shadowStrength);
}

// Arithmetic hash (no trigonometry: the software renderer pays dearly for sin per pixel).
float Hash(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}
float Noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0)), f.x), f.y);
}
// 1 inside, falling to 0 on a line of `width` (in cell units) round every cell.
float Seam(vec2 cell, float width) {
  vec2 d = min(fract(cell), 1.0 - fract(cell));
  return smoothstep(0.0, width, min(d.x, d.y));
}
// The face's own plane: (along, up) for walls, the ground plane for floors.
vec2 PlaneCoordinates(vec3 p, vec3 n) {
  vec3 a = abs(n);
  if (a.y >= a.x && a.y >= a.z) return p.xz;
  return a.x >= a.z ? vec2(p.z, p.y) : vec2(p.x, p.y);
}
vec3 Pattern(vec3 rgb, vec3 n) {
  vec3 p = v_worldPosition;
  vec2 q = PlaneCoordinates(p, n) / max(u_patternScale, 0.01);
  float grain = Noise(q * 9.0);
  if (u_pattern == 1) {  // tiles: grout lines, each tile a little lighter or darker
    float tile = Hash(floor(q));
    return rgb * (0.92 + 0.12 * tile + 0.05 * grain) * mix(0.72, 1.0, Seam(q, 0.03));
  }
  if (u_pattern == 2) {  // planks: boards along x or z with their grain, offset ends
    vec2 b = q;
    float row = floor(b.y * 4.0);
    float board = Hash(vec2(row, floor(b.x * 0.5 + Hash(vec2(row, 1.0)))));
    float streak = Noise(vec2(b.x * 1.5, b.y * 40.0));
    float seam = Seam(vec2(b.x * 0.5 + Hash(vec2(row, 1.0)), b.y * 4.0), 0.04);
    return rgb * (0.82 + 0.18 * board + 0.14 * streak) * mix(0.65, 1.0, seam);
  }
  if (u_pattern == 3) {  // grass: patches of light and dark, dry spots, blades
    float patches = Noise(q * 0.5);
    float blades = Noise(q * 23.0);
    vec3 dry = rgb * vec3(1.18, 1.08, 0.7);
    return mix(rgb, dry, smoothstep(0.62, 0.85, patches)) * (0.78 + 0.3 * patches + 0.16 * blades);
  }
  if (u_pattern == 4) {  // wall panels: seams, a darker dado with its rail, darker near the floor
    float seam = Seam(vec2(q.x, 0.5), 0.015);
    float dado = p.y < 1.0 ? 0.86 : 1.0;
    float rail = 1.0 - 0.25 * (1.0 - smoothstep(0.0, 0.04, abs(p.y - 1.0)));
    float foot = mix(0.78, 1.0, smoothstep(0.0, 0.35, p.y));
    return rgb * (0.94 + 0.08 * grain) * mix(0.8, 1.0, seam) * dado * rail * foot;
  }
  if (u_pattern == 5) {  // speckle: gravel, stone, foliage
    return rgb * (0.8 + 0.45 * grain);
  }
  return rgb;
}

void main() {
  vec4 base = u_colour * v_colour;
  if (u_textured) base *= texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y));
  vec3 rgb = base.rgb;
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  if (u_pattern != 0) rgb = Pattern(rgb, n);
  if (u_lit) {
    vec3 toLight = -u_lightDirection;
    float facing = max(dot(n, toLight), 0.0);
    float lightness = facing > 0.0 ? Lightness(facing) : 1.0;
    float diffuse = facing * lightness;
    vec3 toEye = normalize(u_cameraPosition - v_worldPosition);
    float highlight = diffuse > 0.0 ? pow(max(dot(n, normalize(toLight + toEye)), 0.0), u_shininess) : 0.0;
    // Light from the sky above and a warmer, dimmer bounce from the ground below.
    vec3 ambient = u_ambient * mix(vec3(0.72, 0.68, 0.62), vec3(1.22, 1.24, 1.3), 0.5 + 0.5 * n.y);
    rgb = rgb * (ambient + u_lightColour * diffuse) + u_lightColour * (u_specular * highlight * lightness);
  }
  o_colour = vec4(rgb, base.a);
}
)";

// The light's depth map: positions only.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_lightViewProjection;
void main() {
  gl_Position = u_lightViewProjection * (u_model * vec4(a_position, 1.0));
}
)";

// Has no output because the pass keeps depth alone, which GL writes from the rasterised position.
// The stage must still exist, since an ES program does not link without a fragment shader.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// The corner runs from 0 to 1 and serves as position, local coordinate and UV at once. v_local
// stays apart from v_uv so that the fill cut follows the rectangle whatever part of the texture
// u_uvRect selects. In the radial fill atan(d.x, d.y) takes x first, which puts angle 0 at the top
// and grows clockwise: the middle of the right edge gives 0.25 of a turn, the middle of the left
// edge -0.25, lifted to 0.75. A u_fillAmount of 0.5 thus keeps the right half.
const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec2 a_corner;
uniform mat4 u_transform;
uniform vec4 u_uvRect;
out vec2 v_local;
out vec2 v_uv;
void main() {
  v_local = a_corner;
  v_uv = u_uvRect.xy + a_corner * u_uvRect.zw;
  gl_Position = u_transform * vec4(a_corner, 0.0, 1.0);
}
)";

// Fill modes clip the rectangle itself (not the texture): 1 horizontal from the left, 2 vertical from the
// bottom, 3 radial over 360 degrees clockwise from the top.
const char* const kQuadFragment = R"(#version 300 es
precision highp float;
in vec2 v_local;
in vec2 v_uv;
uniform vec4 u_colour;
uniform bool u_textured;
uniform sampler2D u_texture;
uniform int u_fillMode;
uniform float u_fillAmount;
out vec4 o_colour;
const float TWO_PI = 6.28318530718;
void main() {
  if (u_fillMode == 1 && v_local.x > u_fillAmount) discard;
  if (u_fillMode == 2 && v_local.y > u_fillAmount) discard;
  if (u_fillMode == 3) {
    vec2 d = v_local - vec2(0.5);
    float angle = atan(d.x, d.y);
    if (angle < 0.0) angle += TWO_PI;
    if (u_fillAmount <= 0.0 || angle / TWO_PI > u_fillAmount) discard;
  }
  vec4 colour = u_colour;
  if (u_textured) colour *= texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y));
  o_colour = colour;
}
)";

// Builds the square in world space along the camera's axes, so it faces the view however the
// camera turns. Subtracting 0.5 centres it: with a_size 2 the corner (1, 1) lies one unit right
// and one unit up from a_centre. This holds only while u_cameraRight and u_cameraUp have unit
// length.
const char* const kBillboardVertex = R"(#version 300 es
layout(location = 0) in vec3 a_centre;
layout(location = 1) in vec2 a_corner;
layout(location = 2) in float a_size;
layout(location = 3) in vec4 a_colour;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  vec3 world = a_centre + (u_cameraRight * (a_corner.x - 0.5) + u_cameraUp * (a_corner.y - 0.5)) * a_size;
  v_uv = a_corner;
  v_colour = a_colour;
  gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// The vertex colour tints the texture, or fills the whole square when u_textured is off. Nothing
// is discarded, so see-through pixels still reach blending, and the depth buffer too if depth
// writes are on.
const char* const kBillboardFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_colour;
uniform bool u_textured;
uniform sampler2D u_texture;
out vec4 o_colour;
void main() {
  vec4 colour = v_colour;
  if (u_textured) colour *= texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y));
  o_colour = colour;
}
)";

}  // namespace engine::shaders
