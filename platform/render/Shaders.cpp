#include "platform/render/Shaders.h"

namespace engine::shaders {

const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform vec4 u_uvRect;
out vec3 v_worldPosition;
out vec3 v_normal;
out vec2 v_uv;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_worldPosition = world.xyz;
  v_normal = u_normalMatrix * a_normal;
  v_uv = u_uvRect.xy + a_uv * u_uvRect.zw;
  gl_Position = u_viewProjection * world;
}
)";

// One directional light and ambient: Lambert diffuse plus a Blinn-Phong highlight.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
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
out vec4 o_colour;
void main() {
  vec4 base = u_colour;
  if (u_textured) base *= texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y));
  vec3 rgb = base.rgb;
  if (u_lit) {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    vec3 toLight = -u_lightDirection;
    float diffuse = max(dot(n, toLight), 0.0);
    vec3 toEye = normalize(u_cameraPosition - v_worldPosition);
    float highlight = diffuse > 0.0 ? pow(max(dot(n, normalize(toLight + toEye)), 0.0), u_shininess) : 0.0;
    rgb = rgb * (u_ambient + u_lightColour * diffuse) + u_lightColour * (u_specular * highlight);
  }
  o_colour = vec4(rgb, base.a);
}
)";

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
